/*
 * Checks the storage and search rules for parts, part names and partners directly against the
 * database, without dialogs, and the parsing of top-up amounts and tax rates without a database.
 * The database tests seed rows, call the catalogue function and read the tables back, mostly with
 * a second tenant's row present to show that it is neither found nor changed. Search tests put the
 * condition built by the catalogue code into their own SELECT, so text and bound values are tested
 * together. Expected values differ by engine only where SQLite's floating-point storage cannot
 * hold what PostgreSQL can.
 */
#include "PartsPartnersFixture.h"

#include "common/TextRoutines.h"
#include "catalogue/PartCatalogue.h"
#include "catalogue/Partners.h"
#include "catalogue/Dictionary.h"
#include "support/MoneyPrinter.h"
#include "support/NumberTexts.h"

namespace axle::test {
namespace {

using namespace axle::catalogue;

// ---------------------------------------------------------------- parts

class PartRulesTest : public PartsPartnersTest {
protected:
    // The builder supplies only the WHERE text and its binds; both must come from the same
    // BoundCondition. Ordering by name and then id gives a fixed sequence, which the comparison
    // with the expected list depends on.
    QStringList foundCodes(const PartSearchFields& fields, bool exact)
    {
        const BoundCondition c = partSearchCondition(context(), fields, exact);
        return column(QStringLiteral("SELECT pjbm FROM JCDA001 WHERE ") + c.text + QStringLiteral(" ORDER BY pjmc, id"),
                      QStringLiteral("pjbm"), c.binds);
    }
};

TEST_P(PartRulesTest, SaveAddsThenUpdatesTheSameRow)
{
    PartRecord part;
    part.pjbm = QStringLiteral("P-1");
    part.pjmc = QStringLiteral("配件");
    part.pjmc_jm = QStringLiteral("PJ");
    part.pjmc_wbjm = QStringLiteral("sw");
    part.cx = QStringLiteral("奥迪");
    // The thousands separator is deliberate: the text must arrive in the numeric column as 1250.5,
    // not be cut at the comma or refused.
    part.ckjj = QStringLiteral("1,250.50");
    // An id of "0" asks for a new row; the later call passes the stored id and must change that
    // row instead of adding one.
    savePart(db(), context(), QStringLiteral("0"), part);
    ASSERT_EQ(count(QStringLiteral("JCDA001")), 1);
    const qint64 id = db().scalar(QStringLiteral("SELECT id FROM JCDA001")).toLongLong();
    Row r = row(QStringLiteral("JCDA001"), id);
    // The record never sets cx_jm, so the save has to derive it from cx: 奥迪 gives AD, and after
    // the edit 宝马 gives BM. The Wubi initials of the part name, by contrast, are kept as the
    // caller supplied them.
    EXPECT_EQ(r.value("cx_jm").toString(), QStringLiteral("AD"));
    EXPECT_EQ(r.value("pjmc_wbjm").toString(), QStringLiteral("sw"));
    EXPECT_DOUBLE_EQ(r.value("ckjj").toDouble(), 1250.5);
    EXPECT_EQ(r.value("soft_zfdmc").toString(), context().TenantCode);
    EXPECT_EQ(r.value("sys_name").toString(), context().CurrentUserName);

    part.cx = QStringLiteral("宝马");
    part.pjbm = QStringLiteral("P-2");
    savePart(db(), context(), QString::number(id), part);
    EXPECT_EQ(count(QStringLiteral("JCDA001")), 1);
    r = row(QStringLiteral("JCDA001"), id);
    EXPECT_EQ(r.value("pjbm").toString(), QStringLiteral("P-2"));
    // The initials must follow the changed model. A save that derived them only on insert would
    // still show AD here.
    EXPECT_EQ(r.value("cx_jm").toString(), QStringLiteral("BM"));
}

TEST_P(PartRulesTest, SearchByCodeNameInitialsAndModelInTheTenantOnly)
{
    auto part = [this](const char* code, const char* name, const char* initials, const char* model, const QString& tenant) {
        insert(QStringLiteral("JCDA001"), {{QStringLiteral("pjbm"), QString::fromUtf8(code)},
                                           {QStringLiteral("pjmc"), QString::fromUtf8(name)},
                                           {QStringLiteral("pjmc_jm"), QString::fromUtf8(initials)},
                                           {QStringLiteral("cx"), QString::fromUtf8(model)},
                                           {QStringLiteral("SOFT_ZFDMC"), tenant}});
    };
    part("P-100", "配件", "PJ", "奥迪", context().TenantCode);
    part("P-1001", "刹车片", "SCP", "宝马", context().TenantCode);
    // This row repeats the name, initials and model of P-100, so a condition without the tenant
    // filter would add X-100 to several of the results below.
    part("X-100", "配件", "PJ", "奥迪", kOtherTenant);

    // An exact search needs the whole value: 配 finds nothing, while the loose search finds 配件. The
    // name field also matches the initials, ignoring case, so "c" reaches SCP. Filled fields must
    // all match: "P-1" fits both codes, but 刹车 leaves only P-1001. Blank text sets no restriction,
    // and "%" in a loose search matches both rows although neither code contains it.
    const struct {
        const char *code, *name, *model;
        bool exact;
        QStringList found;
    } cases[] = {
        {"P-100", "", "", true, {"P-100"}},
        {"P-100", "", "", false, {"P-1001", "P-100"}},
        {"", "配件", "", true, {"P-100"}},
        {"", "PJ", "", true, {"P-100"}},
        {"", "pj", "", true, {"P-100"}},
        {"", "配", "", true, {}},
        {"", "配", "", false, {"P-100"}},
        {"", "c", "", false, {"P-1001"}},
        {"", "", "宝马", true, {"P-1001"}},
        {"", "", "马", false, {"P-1001"}},
        {"P-1", "刹车", "", false, {"P-1001"}},
        {"  ", "", "", true, {"P-1001", "P-100"}},
        {"%", "", "", false, {"P-1001", "P-100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3|%4").arg(QString::fromUtf8(c.code), QString::fromUtf8(c.name),
                                                       QString::fromUtf8(c.model), c.exact ? "J" : "M")
                         .toStdString());
        // The lists are compared in order as well as content. P-1001 comes before P-100 because
        // sorting is by name, where 刹车片 precedes 配件, and not by code.
        EXPECT_EQ(foundCodes({QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.model)}, c.exact),
                  c.found);
    }
}

TEST_P(PartRulesTest, DeleteLogsThePartsNameAndNeverTouchesAnotherTenant)
{
    const qint64 own = insert(QStringLiteral("JCDA001"), {{QStringLiteral("pjmc"), QStringLiteral("配件")}});
    const qint64 foreign = insert(QStringLiteral("JCDA001"), {{QStringLiteral("pjmc"), QStringLiteral("外件")},
                                                              {QStringLiteral("SOFT_ZFDMC"), kOtherTenant}});
    EXPECT_TRUE(deletePart(db(), context(), own));
    // For another tenant's row the delete reports false instead of throwing, and the row is still
    // there in the next check.
    EXPECT_FALSE(deletePart(db(), context(), foreign));
    EXPECT_EQ(column(QStringLiteral("SELECT pjmc FROM JCDA001"), QStringLiteral("pjmc")), QStringList{QStringLiteral("外件")});
    // Comparing the whole log proves two things: the deleted part's name was captured for the
    // entry, and the refused delete wrote no entry.
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("删除:删除配件资料,配件名称为[配件]")});
}

TEST_P(PartRulesTest, PartNamesAreWrittenForTheTenantOnly)
{
    addPartName(db(), context(), QStringLiteral("刹车片"), QStringLiteral("SCP"));
    addPartName(db(), context(), QStringLiteral("刹车片"), QStringLiteral("x"));  // names may repeat
    const qint64 foreign = insert(QStringLiteral("JCDA003"), {{QStringLiteral("pjmc"), QStringLiteral("外件")},
                                                              {QStringLiteral("SOFT_ZFDMC"), kOtherTenant}});
    // Both own rows have the same name, so the lowest id is what identifies the one added first.
    const qint64 first = db().scalar(QStringLiteral("SELECT min(id) FROM JCDA003")).toLongLong();
    updatePartName(db(), context(), first, QStringLiteral("火花塞"), QStringLiteral("HHS"));
    // Neither foreign call has its result checked here; the proof is that 外件 is still listed
    // unchanged afterwards.
    updatePartName(db(), context(), foreign, QStringLiteral("改"), QStringLiteral("G"));
    deletePartName(db(), context(), foreign);
    EXPECT_EQ(column(QStringLiteral("SELECT pjmc, pjmc_jm FROM JCDA003 ORDER BY id"), QStringLiteral("pjmc")),
              (QStringList{QStringLiteral("火花塞"), QStringLiteral("刹车片"), QStringLiteral("外件")}));
    EXPECT_EQ(row(QStringLiteral("JCDA003"), first).value("pjmc_jm").toString(), QStringLiteral("HHS"));
    EXPECT_EQ(row(QStringLiteral("JCDA003"), first).value("sys_code").toString(), context().CurrentUserCode);
    deletePartName(db(), context(), first);
    // What remains is the second 刹车片 and the foreign row; the delete goes by id and not by name,
    // or the duplicate could have gone too.
    EXPECT_EQ(count(QStringLiteral("JCDA003")), 2);
}

AXLE_ON_BOTH_ENGINES(PartRulesTest);

// ---------------------------------------------------------------- partners

class PartnerRulesTest : public PartsPartnersTest {
protected:
    // One condition serves both partner tables, and kind only selects the table. Sorting by
    // descending id puts the newest row first, so 汽配行, inserted second, leads wherever both
    // partners match.
    QStringList foundNames(PartnerKind kind, const PartnerSearchFields& fields, bool exact)
    {
        const BoundCondition c = partnerSearchCondition(context(), fields, exact);
        return column(QStringLiteral("SELECT mc FROM %1 WHERE ").arg(partnerTable(kind)) + c.text
                          + QStringLiteral(" ORDER BY id DESC"),
                      QStringLiteral("mc"), c.binds);
    }
};

TEST_P(PartnerRulesTest, SaveStoresMarksWubiInitialsAndTheMirrorPartner)
{
    for (PartnerKind kind : {PartnerKind::Customer, PartnerKind::Supplier}) {
        const QString table = partnerTable(kind);
        const QString other = partnerTable(kind == PartnerKind::Customer ? PartnerKind::Supplier : PartnerKind::Customer);
        SCOPED_TRACE(table.toStdString());
        // The previous pass leaves a partner in one table and its mirror in the other. Both must
        // be emptied, or the single-row assertions below would fail for the supplier pass.
        db().exec(QStringLiteral("DELETE FROM KHGL001"));
        db().exec(QStringLiteral("DELETE FROM KHGL002"));
        PartnerRecord r;
        r.bm = QStringLiteral("K01");
        r.mc = QStringLiteral("配件城");
        r.mc_jm = QStringLiteral("PJC");
        r.xm = QStringLiteral("张三");
        r.xyed = QStringLiteral("1,000");
        r.yck = QStringLiteral("50");
        r.creditLimitOn = true;
        r.dealingsStopped = true;
        // This tick makes one save write two rows: the partner in its own table and a counterpart
        // in the other, each marked "1" in khgys_bs.
        r.alsoOtherSide = true;
        savePartner(db(), context(), kind, QStringLiteral("0"), r);

        const auto saved = db().rows(QStringLiteral("SELECT * FROM %1").arg(table));
        ASSERT_EQ(saved.size(), 1u);
        const Row& s = saved.front();
        EXPECT_EQ(s.value("mc_wbjm").toString(), WubiInitials(db(), QStringLiteral("配件城")));
        // Comparing with WubiInitials alone would also pass if both sides were empty, for instance
        // with no lookup data loaded, so a non-empty result is required separately.
        EXPECT_FALSE(s.value("mc_wbjm").toString().isEmpty());
        EXPECT_EQ(s.value("tzwl_bs").toString(), QStringLiteral("己停止"));
        EXPECT_EQ(s.value("khgys_bs").toString(), QStringLiteral("1"));
        // The credit limit, its mark and the prepaid balance are checked for customers only; the
        // supplier pass makes no statement about them.
        if (kind == PartnerKind::Customer) {
            EXPECT_EQ(s.value("xyed_bs").toString(), QStringLiteral("己启用"));
            EXPECT_DOUBLE_EQ(s.value("xyed").toDouble(), 1000);
            // A new customer takes its opening balance from the record. Editing an existing one is
            // different: the stored balance then stays, as the top-up test below shows.
            EXPECT_DOUBLE_EQ(s.value("yck").toDouble(), 50);
        }
        const auto mirror = db().rows(QStringLiteral("SELECT mc, xm, khgys_bs FROM %1").arg(other));
        ASSERT_EQ(mirror.size(), 1u);
        EXPECT_EQ(mirror.front().value("mc").toString(), QStringLiteral("配件城"));
        EXPECT_EQ(mirror.front().value("xm").toString(), QStringLiteral("张三"));
        EXPECT_EQ(mirror.front().value("khgys_bs").toString(), QStringLiteral("1"));

        // Editing with every tick cleared stores empty marks and "0".
        PartnerRecord edited = partnerFromRow(s);
        // The limit mark must survive the round trip through the row for a customer; for a
        // supplier either value is accepted.
        EXPECT_TRUE(edited.creditLimitOn || kind == PartnerKind::Supplier);
        EXPECT_TRUE(edited.dealingsStopped);
        EXPECT_TRUE(edited.alsoOtherSide);
        edited.creditLimitOn = edited.dealingsStopped = edited.alsoOtherSide = false;
        savePartner(db(), context(), kind, s.value("id").toString(), edited);
        const Row after = row(table, s.value("id").toLongLong());
        // A null QString equals an empty one in Qt, so this accepts both NULL and empty text in
        // the column.
        EXPECT_EQ(after.value("tzwl_bs").toString(), QString());
        EXPECT_EQ(after.value("khgys_bs").toString(), QStringLiteral("0"));
        if (kind == PartnerKind::Customer) {
            EXPECT_EQ(after.value("xyed_bs").toString(), QString());
        }
    }
}

TEST_P(PartnerRulesTest, SearchMatchesNameOrItsInitialsAndEachOtherFieldInTheTenantOnly)
{
    // Each partner goes into both tables with identical values, so the same expected lists hold
    // for customers and suppliers.
    auto partner = [this](const char* name, const char* jm, const char* wbjm, const char* code, const QString& tenant) {
        for (const char* table : {"KHGL001", "KHGL002"})
            insert(QString::fromLatin1(table), {{QStringLiteral("mc"), QString::fromUtf8(name)},
                                                {QStringLiteral("mc_jm"), QString::fromUtf8(jm)},
                                                {QStringLiteral("mc_wbjm"), QString::fromUtf8(wbjm)},
                                                {QStringLiteral("bm"), QString::fromUtf8(code)},
                                                {QStringLiteral("xm"), QStringLiteral("李四")},
                                                {QStringLiteral("dh"), QStringLiteral("0571-1234")},
                                                {QStringLiteral("lb"), QStringLiteral("批发")},
                                                {QStringLiteral("qy"), QStringLiteral("杭州")},
                                                {QStringLiteral("SOFT_ZFDMC"), tenant}});
    };
    partner("配件城", "PJC", "swf", "K01", context().TenantCode);
    partner("汽配行", "QPH", "isw", "K02", context().TenantCode);
    // An exact copy of the first partner under another tenant: if the tenant filter were lost, 配件城
    // would appear twice in the results.
    partner("配件城", "PJC", "swf", "K01", kOtherTenant);

    // The first field matches the name or either kind of initials: loose "sw" finds both partners,
    // since it occurs in "swf" and "isw". Separate fields are combined with AND, so QPH with K01
    // finds nothing, as they belong to different partners. An exact search for "1234" misses the
    // phone number 0571-1234 because only a part of it matches.
    const struct {
        PartnerSearchFields fields;
        bool exact;
        QStringList found;
    } cases[] = {
        {{"配件城", "", "", "", "", ""}, true, {"配件城"}},
        {{"PJC", "", "", "", "", ""}, true, {"配件城"}},
        {{"swf", "", "", "", "", ""}, true, {"配件城"}},
        {{"配件", "", "", "", "", ""}, true, {}},
        {{"配", "", "", "", "", ""}, false, {"汽配行", "配件城"}},
        {{"sw", "", "", "", "", ""}, false, {"汽配行", "配件城"}},
        {{"", "", "", "K02", "", ""}, true, {"汽配行"}},
        {{"", "", "", "K0", "", ""}, false, {"汽配行", "配件城"}},
        {{"", "李四", "0571-1234", "", "批发", "杭州"}, true, {"汽配行", "配件城"}},
        {{"", "李", "", "", "", "州"}, false, {"汽配行", "配件城"}},
        {{"", "", "1234", "", "", ""}, true, {}},
        {{"QPH", "", "", "K01", "", ""}, true, {}},
    };
    for (PartnerKind kind : {PartnerKind::Customer, PartnerKind::Supplier}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString(partnerTable(kind) + c.fields.mc + '|' + c.fields.bm + '|' + c.fields.xm).toStdString());
            EXPECT_EQ(foundNames(kind, c.fields, c.exact), c.found);
        }
    }
}

TEST_P(PartnerRulesTest, TopUpAddsToTheStoredBalanceAndAnEditNeverOverwritesIt)
{
    const qint64 id = insert(QStringLiteral("KHGL001"), {{QStringLiteral("mc"), QStringLiteral("配件城")},
                                                         {QStringLiteral("yck"), 50}});
    // This snapshot is kept on purpose while the balance changes underneath it; it plays the
    // dialog opened before the other changes.
    const PartnerRecord shown = partnerFromRow(row(QStringLiteral("KHGL001"), id));
    EXPECT_EQ(shown.yck, QStringLiteral("50.00"));

    // A settlement on another workstation meanwhile.
    auto other = scratch().connect();
    other->exec(QStringLiteral("UPDATE KHGL001 SET yck = yck + 30 WHERE id = :id"), {{QStringLiteral("id"), id}});

    // The result must start from the stored balance and not from the 50 in the snapshot: 50 + 30 +
    // 100 = 180. The negative amount then takes 20.5 off, leaving 159.5.
    EXPECT_EQ(topUpPrepaid(db(), context(), id, 100_money), 180_money);
    EXPECT_EQ(topUpPrepaid(db(), context(), id, -20.5_money), 159.5_money);
    // Saving the dialog that still shows the old balance keeps the stored one.
    savePartner(db(), context(), PartnerKind::Customer, QString::number(id), shown);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("KHGL001"), id).value("yck").toDouble(), 159.5);

    const qint64 foreign = insert(QStringLiteral("KHGL001"), {{QStringLiteral("mc"), QStringLiteral("外")},
                                                              {QStringLiteral("SOFT_ZFDMC"), kOtherTenant}});
    // Here a foreign row raises DbError, unlike the deletes, which return false; callers of the
    // two need different handling.
    EXPECT_THROW(topUpPrepaid(db(), context(), foreign, 10_money), DbError);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("KHGL001"), foreign).value("yck").toDouble(), 0);
}

// A top-up whose result passes the stored range is refused with the
// program's message and the balance stays; one up to the top of the range is
// stored: to the last place on PostgreSQL, on SQLite as far as its REAL adds
// (there a sum that rounds to 10^14 is refused).
TEST_P(PartnerRulesTest, ATopUpPastTheStoredRangeIsRefusedAndTheBalanceStays)
{
    // Adding 9 to 99999999999990 stays below 10^14 on both engines. Adding 9.9999 gives
    // 99999999999999.9999, which a decimal column can hold, but doubles of this size lie 1/64
    // apart, so on SQLite the sum becomes 10^14 and is refused. Adding 1 to 99999999999999 reaches
    // 10^14 exactly and is refused on both. The negative cases mirror the limit.
    const struct {
        const char* balance;
        const char* amount;
        bool stored;
        bool storedOnSqlite;
    } cases[] = {
        {"99999999999990", "9", true, true},
        {"99999999999990", "9.9999", true, false},
        {"99999999999999", "1", false, false},
        {"-99999999999990", "-9", true, true},
        {"-99999999999999", "-1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const bool stored = engine() == Engine::Sqlite ? c.storedOnSqlite : c.stored;
        const Money balance = *Money::parse(QString::fromLatin1(c.balance));
        const Money amount = *Money::parse(QString::fromLatin1(c.amount));
        // Every case gets a row of its own, so a balance stored by one case cannot influence the
        // next.
        const qint64 id = insert(QStringLiteral("KHGL001"), {{QStringLiteral("mc"), QString::fromLatin1(c.amount)},
                                                             {QStringLiteral("yck"), balance.bound()}});
        if (stored) {
            EXPECT_EQ(topUpPrepaid(db(), context(), id, amount), balance + amount);
        } else {
            // A try block is used because the message itself is compared; ADD_FAILURE covers the
            // case where the call returns without throwing.
            try {
                topUpPrepaid(db(), context(), id, amount);
                ADD_FAILURE() << "stored";
            } catch (const DbError& error) {
                EXPECT_EQ(error.text(), QStringLiteral("[预存款]超出可保存的范围,数据没有改变!"));
            }
        }
        // The value is read as text because a double would turn 99999999999999.9999 into 10^14 and
        // hide an error in the last places. Text is compared with all kPlaces decimals, so
        // trailing zeros count. After a refusal the expected value is the untouched balance.
        if (engine() == Engine::Postgres) {
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT CAST(yck AS TEXT) FROM KHGL001 WHERE id = :id"), {{"id", id}}).toString(),
                      (stored ? balance + amount : balance).text(Money::kPlaces));
        } else {
            EXPECT_EQ(Money::fromVariant(row(QStringLiteral("KHGL001"), id).value("yck")), stored ? balance + amount : balance);
        }
    }
}

TEST_P(PartnerRulesTest, DeleteLogsThePartnersName)
{
    const qint64 customer = insert(QStringLiteral("KHGL001"), {{QStringLiteral("mc"), QStringLiteral("甲")}});
    const qint64 supplier = insert(QStringLiteral("KHGL002"), {{QStringLiteral("mc"), QStringLiteral("乙")}});
    EXPECT_TRUE(deletePartner(db(), context(), PartnerKind::Customer, customer));
    EXPECT_TRUE(deletePartner(db(), context(), PartnerKind::Supplier, supplier));
    // The row went with the previous call, so a repeated delete returns false, and the log
    // comparison below shows that it adds no entry.
    EXPECT_FALSE(deletePartner(db(), context(), PartnerKind::Supplier, supplier));
    EXPECT_EQ(count(QStringLiteral("KHGL001")) + count(QStringLiteral("KHGL002")), 0);
    // The wording depends on the kind: 客户 for a customer and 供应商 for a supplier. The order of the
    // entries follows the order of the deletes.
    EXPECT_EQ(logDescriptions(), (QStringList{QStringLiteral("删除:删除客户档案中客户名称为[甲]的记录"),
                                              QStringLiteral("删除:删除供应商档案中供应商名称为[乙]的记录")}));
}

AXLE_ON_BOTH_ENGINES(PartnerRulesTest);

TEST(TopUpAmount, ReadsNumbersOnly)
{
    // Surrounding blanks are ignored and zero is a valid amount, so callers must tell 0 from
    // nullopt. Text with a numeric start such as "12元" is refused as a whole, not read as 12.
    // "1e400" lies beyond the range of a double, and empty text means no amount, not zero.
    const struct {
        const char* text;
        std::optional<Money> amount;
    } cases[] = {
        {"100", 100_money}, {" -20.5 ", -20.5_money}, {"0", 0_money}, {"abc", std::nullopt}, {"12元", std::nullopt},
        {"1e400", std::nullopt}, {"nan", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(topUpAmount(QString::fromUtf8(c.text)), c.amount);
    }
    for (const QString& text : kRefusedNumberTexts) EXPECT_EQ(topUpAmount(text), std::nullopt) << text.toStdString();
    // The accepted spellings are listed with double values, so they are converted to Money before
    // the comparison.
    for (const auto& [text, value] : kReadNumberTexts)
        EXPECT_EQ(topUpAmount(text), Money::fromDouble(value)) << text.toStdString();
}

TEST(TaxRate, IsANumberFromZeroToAHundred)
{
    // Both ends of the range are included, and a tiny positive value is accepted however many
    // decimals it has.
    for (const char* text : {"0", "13", "100", " 6.5 ", "0.00000000000000000001"})
        EXPECT_TRUE(isValidTaxRate(QString::fromUtf8(text))) << text;
    // Just above the upper end is already refused, and so is empty text, which does not count as a
    // rate of zero. The percent sign is not stripped, so "13%" fails where "13" passes.
    for (const char* text : {"-1", "100.0001", "", "13%"}) EXPECT_FALSE(isValidTaxRate(QString::fromUtf8(text))) << text;
    for (const QString& text : kRefusedNumberTexts) EXPECT_FALSE(isValidTaxRate(text)) << text.toStdString();
}

}  // namespace
}  // namespace axle::test
