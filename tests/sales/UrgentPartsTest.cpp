/*
 * Tests the rules and database writes behind urgent parts without any window. An entry is first
 * checked, then saved as a voucher line in XSGL002 together with a fetch record in XSGL003; the
 * two are written together or not at all. Afterwards they go separate ways: an edit changes the
 * line alone, while the record can be stocked in, which puts the surplus of fetched over sold into
 * KCGL001, or be deleted. Saves and edits are run both directly and through the voucher document,
 * and two threads race to stock in one record.
 */
#include "SalesVoucherFixture.h"

#include "sales/SalesDocument.h"
#include "sales/SalesIssue.h"
#include "sales/UrgentParts.h"

#include <thread>

namespace axle::test {
namespace {

using namespace axle::sales;

// A complete urgent entry in which only the quantities and the name vary. Cost 40 and price 55
// differ, so swapped amounts would show up in the checks.
vouchers::LineValues entry(double fetched, double sold, const QString& name = QStringLiteral("水泵"))
{
    vouchers::LineValues e;
    e.pjbm = QStringLiteral("SB-9");
    e.pjmc = name;
    e.cx = QStringLiteral("捷达");
    e.cd = QStringLiteral("长春");
    e.dw = QStringLiteral("个");
    e.sl = Money::fromDouble(sold);
    e.price = Money::fromDouble(55);
    // The apostrophe would end a string literal if the note were pasted into the SQL text, so it
    // must come back from the database unchanged.
    e.note = QStringLiteral("客户's 急用");
    // This flag marks the entry as urgent; the document test below relies on it to get a fetch
    // record written along with the line.
    e.urgent = true;
    e.fetched.quantity = Money::fromDouble(fetched);
    e.fetched.cost = Money::fromDouble(40);
    e.fetched.payment = QStringLiteral("现金");
    e.fetched.fetcher = QStringLiteral("张三");
    e.fetched.date = QDate(2024, 3, 14);
    e.fetched.time = QTime(9, 5, 7);
    e.fetched.supplier = QStringLiteral("通达配件");
    return e;
}

// ---- the checks of the urgent dialog, in their order --------------------------

struct CheckCase {
    const char* kind;  // "XS", "BJ", "DB"
    const char* name;
    double fetched, sold;
    const char* refusal;  // "" when the entry passes
};

class UrgentPartCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The check returns only the first refusal, so each case also fixes the order: name, fetched
// quantity, sold quantity, and last the comparison of the two. An accepted entry returns nothing,
// which is compared as an empty text.
TEST_P(UrgentPartCheckTest, RefusesInOrder)
{
    const CheckCase& c = GetParam();
    const SalesVoucherKind* kind = salesKindOf(QString::fromLatin1(c.kind));
    ASSERT_NE(kind, nullptr);
    const UrgentPartKind* urgent = urgentPartKindOf(*kind);
    ASSERT_NE(urgent, nullptr);
    const auto check = urgentPartCheck(*urgent, entry(c.fetched, c.sold, QString::fromUtf8(c.name)));
    EXPECT_EQ(check ? check->text : QString(), QString::fromUtf8(c.refusal));
}

// Several cases break more than one rule on purpose. A blank name with both quantities zero
// reports the name, and -1 with -1 reports the fetched quantity. Sold 3 against fetched 2 is
// refused for XS alone; BJ and DB let it pass, and BJ calls the sold quantity by another caption.
INSTANTIATE_TEST_SUITE_P(, UrgentPartCheckTest,
                         ::testing::Values(CheckCase{"XS", "  ", 0, 0, "[配件名称]不能为空!"},
                                           CheckCase{"XS", "水泵", 0, 0, "[拿货数量]不能为零!"},
                                           CheckCase{"XS", "水泵", -1, -1, "[拿货数量]不能小于零!"},
                                           CheckCase{"XS", "水泵", 2, 0, "[销售数量]不能为零!"},
                                           CheckCase{"BJ", "水泵", 2, 0, "[报价数量]不能为零!"},
                                           CheckCase{"DB", "水泵", 2, 0, "[销售数量]不能为零!"},
                                           CheckCase{"XS", "水泵", 2, -1, "[销售数量]不能小于零!"},
                                           CheckCase{"XS", "水泵", 2, 3, "[销售数量]不能大于[拿货数量]!"},
                                           CheckCase{"BJ", "水泵", 2, 3, ""},
                                           CheckCase{"DB", "水泵", 2, 3, ""},
                                           CheckCase{"XS", "水泵", 3, 3, ""}));

TEST(UrgentPartKindTest, TheReturnHasNoUrgentParts)
{
    // A kind without urgent parts gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(urgentPartKindOf(salesReturnKind()), nullptr);
}

// ---- the writes ----------------------------------------------------------------

class UrgentPartsTest : public SalesVoucherTest {
protected:
    // Dereferenced without a test, which holds because the sale is a kind that has urgent parts.
    const UrgentPartKind& sale() { return *urgentPartKindOf(salesKind()); }

    // Saves as a sale unless another kind is given. The tax rate of 17 comes from the voucher and
    // not from the entry, and is looked for again in the saved line.
    UrgentPartSaved save(const QString& ywdh, const vouchers::LineValues& e, const UrgentPartKind* kind = nullptr)
    {
        return saveUrgentPart(db(), context(), kind ? *kind : sale(), {.ywdh = ywdh, .taxRate = 17_money}, e);
    }

    // A fetch record of the tenant written directly.
    qint64 record(double fetched, double sold, Binds more = {})
    {
        more.insert(QStringLiteral("pjmc"), QStringLiteral("水泵"));
        more.insert(QStringLiteral("pjbm"), QStringLiteral("SB-9"));
        more.insert(QStringLiteral("sl_nh"), fetched);
        more.insert(QStringLiteral("sl"), sold);
        more.insert(QStringLiteral("jhdj"), 40);
        more.insert(QStringLiteral("xsdj"), 55);
        if (!more.contains(QStringLiteral("sys_Name"))) more.insert(QStringLiteral("sys_Name"), QStringLiteral("李四"));
        more.insert(QStringLiteral("sys_Code"), QStringLiteral("U7"));
        return insert(QStringLiteral("XSGL003"), more);
    }

    int urgentStockRows() { return count(QStringLiteral("KCGL001"), QStringLiteral("jjkc_bs = '1'")); }
    QString stateOf(qint64 recordId) { return row(QStringLiteral("XSGL003"), recordId).value("rk_bs").toString(); }
    // One text for each log row, message and action joined by a bar, in the order the rows were
    // written.
    QStringList logs()
    {
        QStringList texts;
        for (const Row& r : db().rows(QStringLiteral("SELECT ms, cz FROM SJWH005 ORDER BY id")))
            texts << r.value("ms").toString() + QLatin1Char('|') + r.value("cz").toString();
        return texts;
    }
};

// Saves 3 fetched and 2 sold, then issues the voucher. The ordinary stock row is there to show
// that neither step touches it.
TEST_P(UrgentPartsTest, SaveWritesOneLineAndOneRecordAndTheIssueMovesNoStock)
{
    header(QStringLiteral("XS-000001"), QStringLiteral("1"), {{"khmc", "华通汽修"}});
    const qint64 untouched = stock(5);
    const UrgentPartSaved saved = save(QStringLiteral("XS-000001"), entry(3, 2));

    const Row line = row(QStringLiteral("XSGL002"), saved.lineId);
    // No stock row stands behind an urgent line: its link is 0, and ck_dd is 2 where the ordinary
    // line in the edit test below has 0.
    EXPECT_EQ(line.value("glkc_id").toLongLong(), 0);
    EXPECT_EQ(line.value("ck_dd").toString(), QStringLiteral("2"));
    EXPECT_EQ(line.value("ck").toString(), QStringLiteral("急件库"));
    EXPECT_EQ(line.value("hw").toString(), QStringLiteral("*JJ*"));
    // All three quantity columns start from the sold quantity, not from the fetched one.
    for (const char* column : {"sl", "sl_yk", "sl_kt"}) EXPECT_DOUBLE_EQ(line.value(column).toDouble(), 2) << column;
    EXPECT_DOUBLE_EQ(line.value("jhdj").toDouble(), 40);
    EXPECT_DOUBLE_EQ(line.value("xsdj").toDouble(), 55);
    EXPECT_DOUBLE_EQ(line.value("zzsl").toDouble(), 17);
    EXPECT_EQ(line.value("pjmc_jm").toString(), QStringLiteral("SB"));
    EXPECT_EQ(line.value("cx_jm").toString(), QStringLiteral("JD"));
    EXPECT_EQ(line.value("gysmc_jj").toString(), QStringLiteral("通达配件"));
    EXPECT_EQ(line.value("gysmc_jj_jm").toString(), QStringLiteral("TDPJ"));
    EXPECT_EQ(line.value("pjbz").toString(), QStringLiteral("客户's 急用"));
    EXPECT_EQ(line.value("rk_bs").toString(), QStringLiteral("0"));

    const Row fetch = row(QStringLiteral("XSGL003"), saved.recordId);
    EXPECT_EQ(fetch.value("ywdh").toString(), QStringLiteral("XS-000001"));
    EXPECT_EQ(fetch.value("nhrq").toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(fetch.value("nhsj").toString(), QStringLiteral("09:05:07"));
    EXPECT_EQ(fetch.value("nhr").toString(), QStringLiteral("张三"));
    EXPECT_DOUBLE_EQ(fetch.value("sl_nh").toDouble(), 3);
    EXPECT_DOUBLE_EQ(fetch.value("sl").toDouble(), 2);
    // The cost amount counts what was fetched, 3 times 40, and the sales amount what was sold, 2
    // times 55.
    EXPECT_DOUBLE_EQ(fetch.value("jhje").toDouble(), 120);
    EXPECT_DOUBLE_EQ(fetch.value("xsje").toDouble(), 110);
    EXPECT_EQ(fetch.value("rk_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(fetch.value("sys_name").toString(), context().CurrentUserName);
    // The header is the window's business.
    EXPECT_EQ(headerRow(QStringLiteral("XS-000001")).value("rk_bs").toString(), QStringLiteral("1"));

    // The amount of 110 is the line's 2 times 55. The issue moves the header from 1 to 2 and the
    // line from 0 to 1, while KCGL001 keeps its single row.
    issueSalesVoucher(db(), context(), salesKind(), voucherHeader(QStringLiteral("XS-000001")), issueAmounts(110, 0, 0, 110, 0),
                      IssueMode::Direct, clockTime());
    EXPECT_EQ(headerRow(QStringLiteral("XS-000001")).value("rk_bs").toString(), QStringLiteral("2"));
    EXPECT_EQ(row(QStringLiteral("XSGL002"), saved.lineId).value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(stockOf(untouched), 5);
    EXPECT_EQ(count(QStringLiteral("KCGL001")), 1);
}

// Two saves are refused by the rules, one for selling more than was fetched and one for a missing
// voucher number. The third passes them and fails in the database, hence the different exception.
TEST_P(UrgentPartsTest, ARefusedOrFailedSaveWritesNeitherLineNorRecord)
{
    EXPECT_THROW(save(QStringLiteral("XS-000001"), entry(2, 3)), UrgentPartRefused);
    EXPECT_THROW(save(QString(), entry(3, 2)), UrgentPartRefused);
    // The record's insert fails after the line's: the line goes with it.
    db().exec(engine() == Engine::Sqlite
                  ? QStringLiteral("CREATE TRIGGER no_records BEFORE INSERT ON XSGL003 BEGIN SELECT RAISE(ABORT, 'full'); END")
                  : QStringLiteral("ALTER TABLE XSGL003 ADD CONSTRAINT no_records CHECK (pjmc <> '水泵')"));
    // The name 水泵 is the default of entry, so this otherwise valid save is the one that the
    // constraint rejects.
    EXPECT_THROW(save(QStringLiteral("XS-000001"), entry(3, 2)), DbError);
    EXPECT_EQ(count(QStringLiteral("XSGL002")), 0);
    EXPECT_EQ(count(QStringLiteral("XSGL003")), 0);
}

// The same 2 fetched and 3 sold that a sale refuses is written for a quotation, and the record
// keeps the larger figure.
TEST_P(UrgentPartsTest, TheQuotationSavesMoreQuotedThanFetched)
{
    const UrgentPartSaved saved = save(QStringLiteral("BJ-000001"), entry(2, 3), urgentPartKindOf(quotationKind()));
    EXPECT_DOUBLE_EQ(row(QStringLiteral("XSGL003"), saved.recordId).value("sl").toDouble(), 3);
}

// The edit replaces the part's texts, the quantity and the price. The fetched values are left
// unset in the new entry, so the cost of 40 must survive from the save.
TEST_P(UrgentPartsTest, EditChangesTheUrgentLineOnly)
{
    const UrgentPartSaved saved = save(QStringLiteral("XS-000001"), entry(3, 2));
    const qint64 ordinary = line(QStringLiteral("XS-000001"), 1, 10, {{"ck_dd", "0"}});
    vouchers::LineValues e{{.pjbm = QStringLiteral("SB-10"),
                            .pjmc = QStringLiteral("水泵总成"),
                            .cx = QStringLiteral("桑塔纳"),
                            .cd = QStringLiteral("上海"),
                            .dw = QStringLiteral("套"),
                            .sl = Money::fromDouble(5),
                            .price = Money::fromDouble(60)}};
    e.urgent = true;
    // Quantity 5 is accepted although only 3 were fetched: an edit is not measured against the
    // fetch record.
    editUrgentLine(db(), context(), QStringLiteral("XS-000001"), saved.lineId, e);
    const Row changed = row(QStringLiteral("XSGL002"), saved.lineId);
    EXPECT_EQ(changed.value("pjmc").toString(), QStringLiteral("水泵总成"));
    EXPECT_EQ(changed.value("dw").toString(), QStringLiteral("套"));
    for (const char* column : {"sl", "sl_yk", "sl_kt"}) EXPECT_DOUBLE_EQ(changed.value(column).toDouble(), 5) << column;
    EXPECT_DOUBLE_EQ(changed.value("xsdj").toDouble(), 60);
    EXPECT_DOUBLE_EQ(changed.value("jhdj").toDouble(), 40);
    EXPECT_EQ(changed.value("pjmc_jm").toString(), QStringLiteral("SB"));
    // The register keeps the quantities of the fetch.
    EXPECT_DOUBLE_EQ(row(QStringLiteral("XSGL003"), saved.recordId).value("sl").toDouble(), 2);

    // Not an urgent line, another voucher's line, a zero quantity: refused.
    EXPECT_THROW(editUrgentLine(db(), context(), QStringLiteral("XS-000001"), ordinary, e), UrgentPartRefused);
    EXPECT_THROW(editUrgentLine(db(), context(), QStringLiteral("XS-000002"), saved.lineId, e), UrgentPartRefused);
    e.sl = Money();
    EXPECT_THROW(editUrgentLine(db(), context(), QStringLiteral("XS-000001"), saved.lineId, e), UrgentPartRefused);
    // Still 5, so none of the three refused edits has written part of its values.
    EXPECT_DOUBLE_EQ(row(QStringLiteral("XSGL002"), saved.lineId).value("sl").toDouble(), 5);
}

// The voucher's document writes the urgent line through its add and edit.
TEST_P(UrgentPartsTest, TheDocumentAddsAndEditsTheUrgentLine)
{
    header(QStringLiteral("XS-000001"), QStringLiteral("1"));
    vouchers::VoucherDocument doc(db(), context(), documentRules(salesKind()), voucherHeader(QStringLiteral("XS-000001")));
    // The urgent entry goes through the ordinary addLine, yet must leave a fetch record as well as
    // the line. The refusal further down comes out of the same call.
    doc.addLine(entry(3, 2), clockTime());
    ASSERT_EQ(doc.lines().size(), 1u);
    const qint64 lineId = doc.lines().front().id;
    EXPECT_EQ(doc.lines().front().ck, kUrgentStore);
    EXPECT_EQ(count(QStringLiteral("XSGL003")), 1);
    EXPECT_THROW(doc.addLine(entry(2, 3), clockTime()), UrgentPartRefused);

    // The fetched quantity of 0 would be refused when adding a line. The edit does not look at it
    // and takes the 4.
    vouchers::LineValues edited = entry(0, 4, QStringLiteral("水泵总成"));
    doc.editLine(lineId, edited, clockTime());
    EXPECT_EQ(doc.line(lineId)->pjmc, QStringLiteral("水泵总成"));
    EXPECT_EQ(doc.line(lineId)->sl, 4_money);
    // The fetch record stays as it was fetched.
    EXPECT_EQ(count(QStringLiteral("XSGL003")), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sl FROM XSGL003")).toDouble(), 2);
}

// ---- the stock-in ---------------------------------------------------------------

TEST_P(UrgentPartsTest, StockInMakesOneUrgentRowOfTheSurplusOnce)
{
    const qint64 id = record(3, 2, {{"cx", "捷达"}, {"dw", "个"}});
    EXPECT_EQ(stockInUrgentPart(db(), context(), id, QStringLiteral("总库")), UrgentStockIn::Stocked);
    const Row made = db().rows(QStringLiteral("SELECT * FROM KCGL001")).front();
    EXPECT_DOUBLE_EQ(made.value("sl").toDouble(), 1);
    EXPECT_EQ(made.value("ck").toString(), QStringLiteral("总库"));
    EXPECT_EQ(made.value("jjkc_bs").toString(), QStringLiteral("1"));
    EXPECT_EQ(made.value("ck_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(made.value("pjbm").toString(), QStringLiteral("SB-9"));
    EXPECT_EQ(made.value("cx_jm").toString(), QStringLiteral("JD"));
    EXPECT_DOUBLE_EQ(made.value("jhdj").toDouble(), 40);
    EXPECT_DOUBLE_EQ(made.value("xsdj").toDouble(), 55);
    // The row is the recorder's, not the stocker's.
    EXPECT_EQ(made.value("sys_name").toString(), QStringLiteral("李四"));
    EXPECT_EQ(made.value("sys_code").toString(), QStringLiteral("U7"));
    EXPECT_EQ(stateOf(id), QStringLiteral("1"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("配件名称为[水泵]的急件作入库处理|急件入库")});

    // The repeated call reports the earlier stock-in instead of failing, and the count shows that
    // no second row was made.
    EXPECT_EQ(stockInUrgentPart(db(), context(), id, QStringLiteral("总库")), UrgentStockIn::AlreadyStocked);
    EXPECT_EQ(urgentStockRows(), 1);
}

// The row count is that of the whole stock table and the cases share one database, so a case that
// made a row would also raise the count expected of those after it.
struct SurplusCase {
    double fetched, sold;
    UrgentStockIn result;
    const char* state;
    int rows;
};

TEST_P(UrgentPartsTest, ASurplusOfNothingMakesNoRowAndANegativeOneIsRefused)
{
    // With 3 fetched and 3 sold nothing is left, and the record is still marked as done. With 2
    // fetched and 3 sold it is refused and stays open, so it can be tried again.
    const SurplusCase cases[] = {{3, 3, UrgentStockIn::NothingLeft, "1", 0}, {2, 3, UrgentStockIn::MoreSold, "0", 0}};
    for (const SurplusCase& c : cases) {
        const qint64 id = record(c.fetched, c.sold);
        EXPECT_EQ(stockInUrgentPart(db(), context(), id, QStringLiteral("总库")), c.result) << c.fetched << c.sold;
        EXPECT_EQ(stateOf(id), QString::fromLatin1(c.state));
        EXPECT_EQ(count(QStringLiteral("KCGL001")), c.rows);
    }
    // An unknown id and another shop's record get the same answer, and the foreign record keeps
    // its state.
    EXPECT_EQ(stockInUrgentPart(db(), context(), 9999, QStringLiteral("总库")), UrgentStockIn::Gone);
    // Another shop's record is not this tenant's to stock in.
    const qint64 foreign = record(3, 1, {{"SOFT_ZFDMC", "分店"}});
    EXPECT_EQ(stockInUrgentPart(db(), context(), foreign, QStringLiteral("总库")), UrgentStockIn::Gone);
    EXPECT_EQ(stateOf(foreign), QStringLiteral("0"));
}

// Both threads try to stock in the same record at once. Exactly one may succeed, whichever comes
// first, and the surplus of 5 less 1 must be in stock once.
TEST_P(UrgentPartsTest, TwoWorkstationsStockingInOneRecordMakeOneRow)
{
    const qint64 id = record(5, 1);
    // Sized in advance so that each thread writes only to its own element, which needs no lock.
    std::vector<UrgentStockIn> results(2);
    auto stockIn = [&](int i) {
        // Each thread opens its own connection, as a second workstation would; sharing one would
        // not test the race between them.
        auto conn = scratch().connect();
        results[i] = stockInUrgentPart(*conn, context(), id, QStringLiteral("总库"));
    };
    std::thread a(stockIn, 0), b(stockIn, 1);
    a.join();
    b.join();
    // Either thread can win, so the results are sorted before comparing. This relies on Stocked
    // being declared before AlreadyStocked.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<UrgentStockIn>{UrgentStockIn::Stocked, UrgentStockIn::AlreadyStocked}));
    EXPECT_EQ(urgentStockRows(), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sl FROM KCGL001")).toDouble(), 4);
}

// The second delete finds nothing and returns false. The stock row made earlier stays, and the log
// text is the remaining trace of the quantities 3 and 2.
TEST_P(UrgentPartsTest, DeleteLeavesLinesAndStockAndLogsPartAndQuantities)
{
    const qint64 id = record(3, 2);
    ASSERT_EQ(stockInUrgentPart(db(), context(), id, QStringLiteral("总库")), UrgentStockIn::Stocked);
    EXPECT_TRUE(deleteUrgentRecord(db(), context(), id));
    EXPECT_FALSE(deleteUrgentRecord(db(), context(), id));
    EXPECT_EQ(count(QStringLiteral("XSGL003")), 0);
    EXPECT_EQ(urgentStockRows(), 1);
    EXPECT_EQ(logs().last(), QStringLiteral("删除急件处理中配件名称为[水泵]的配件,拿货数量为[3],销售数量为[2]|删除"));
}

// Three records belong to this shop, one of them stocked in. The fourth belongs to another shop
// and has no voucher number, so if it slipped into a result it would show up as an empty entry.
TEST_P(UrgentPartsTest, RegisterSearchFiltersByStateTextAndDates)
{
    record(3, 2, {{"nhrq", "2024-03-01"}, {"gysmc", "通达配件"}, {"gysmc_jm", "TDPJ"}, {"ywdh", "XS-000001"}});
    record(3, 2, {{"nhrq", "2024-03-10"}, {"rk_bs", "1"}, {"ywdh", "BJ-000001"}});
    record(3, 2, {{"nhrq", "2024-03-20"}, {"pjmc_jm", "SB"}, {"ywdh", "DB-000001"}});
    record(3, 2, {{"nhrq", "2024-03-05"}, {"SOFT_ZFDMC", "分店"}});
    // Runs the built query as it stands and keeps the voucher numbers in the order they come back,
    // so the expected lists fix the order too.
    const auto numbers = [&](const UrgentRegisterSearch& search) {
        const BoundCondition q = urgentRegisterQuery(context(), search);
        QStringList found;
        for (const Row& r : db().rows(q.text, q.binds)) found << r.value("ywdh").toString();
        return found;
    };
    const QStringList all{QStringLiteral("XS-000001"), QStringLiteral("BJ-000001"), QStringLiteral("DB-000001")};
    UrgentRegisterSearch s;
    s.state = UrgentStockState::All;
    EXPECT_EQ(numbers(s), all);
    s.state = UrgentStockState::Stocked;
    EXPECT_EQ(numbers(s), QStringList{QStringLiteral("BJ-000001")});
    s.state = UrgentStockState::NotStocked;
    EXPECT_EQ(numbers(s), (QStringList{QStringLiteral("XS-000001"), QStringLiteral("DB-000001")}));
    s.state = UrgentStockState::All;
    s.to = QDate(2024, 3, 10);
    // The end date is inclusive: the record of 10 March is found, that of 20 March is not.
    EXPECT_EQ(numbers(s), (QStringList{QStringLiteral("XS-000001"), QStringLiteral("BJ-000001")}));
    s.from = QDate(2024, 3, 10);
    s.to.reset();
    // A start date without an end date means that single day. The record of 20 March is later, yet
    // is not found.
    EXPECT_EQ(numbers(s), QStringList{QStringLiteral("BJ-000001")});
    s.from.reset();
    s.gysmc = QStringLiteral("tdp");
    // The lower-case start of TDPJ matches through the initials column. An exact search wants the
    // full supplier name, so the same text then finds nothing.
    EXPECT_EQ(numbers(s), QStringList{QStringLiteral("XS-000001")});
    s.exact = true;
    EXPECT_EQ(numbers(s), QStringList{});
    s.gysmc = QStringLiteral("通达配件");
    EXPECT_EQ(numbers(s), QStringList{QStringLiteral("XS-000001")});
}

AXLE_ON_BOTH_ENGINES(UrgentPartsTest);

}  // namespace
}  // namespace axle::test
