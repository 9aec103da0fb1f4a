/*
 * Tests the opening balance functions directly on the database, with no window involved: entries
 * from adding to deletion, the list and search queries, the partner and settler lookups, and the
 * close-out. Table and column names come from balanceColumns, so one loop can run the same steps
 * on either side. The functions receive the context along with the database and take from it the
 * tenant and the current user. Its parameters are a copy in memory, which has to be reloaded after
 * a close-out before openingClosedOut can see the new flags.
 */
#include "catalogue/PartsPartnersFixture.h"

#include "common/TextRoutines.h"
#include "accounts/OpeningBalances.h"
#include "accounts/OpeningCloseOut.h"
#include "accounts/Settlement.h"

#include <functional>

namespace axle::test {
namespace {

using namespace axle::catalogue;
using namespace axle::accounts;

class OpeningBalancesTest : public PartsPartnersTest {
protected:
    // The code is C- plus the first character of the name, so 车行 gets C-车, which the search by
    // code relies on. Salesman and note are the same for every entry, so a search for them matches
    // all entries made here.
    OpeningEntry entry(const QString& name, double amount, const QDate& date = QDate(2024, 1, 5))
    {
        return {QStringLiteral("C-") + name.left(1), name, Money::fromDouble(amount), date, QStringLiteral("王五"),
                QStringLiteral("旧账")};
    }

    // The ids and names a list statement selects, in its order.
    QStringList listed(const BoundCondition& query, const QString& nameColumn)
    {
        // Runs the statement with its own binds and returns the values of nameColumn alone.
        return column(query.text, nameColumn, query.binds);
    }

    static OpeningSettlement settlement(double discount, double paid, const QDate& date, const QString& settler)
    {
        // Filled by position: discount first, then the amount paid. Swapping the two would still
        // compile.
        return {Money::fromDouble(discount), Money::fromDouble(paid), date, settler};
    }

    static constexpr BalanceSide kSides[] = {BalanceSide::Receivable, BalanceSide::Payable};
};

TEST_P(OpeningBalancesTest, EntriesAreSavedEditedSettledAndDeletedOnEitherSide)
{
    for (BalanceSide side : kSides) {
        const BalanceColumns& c = balanceColumns(side);
        SCOPED_TRACE(c.table.toStdString());
        addOpeningEntry(db(), context(), side, entry(QStringLiteral("配件城"), 100));
        const qint64 id = db().scalar(QStringLiteral("SELECT max(id) FROM %1").arg(c.table)).toLongLong();
        Row saved = row(c.table, id);
        EXPECT_EQ(saved.value(c.name).toString(), QStringLiteral("配件城"));
        // The initials are derived from the name on saving: 配件城 becomes PJC.
        EXPECT_EQ(saved.value(c.nameJm).toString(), QStringLiteral("PJC"));
        // Calculated by the routine rather than written out, since the result is looked up through
        // the database.
        EXPECT_EQ(saved.value(c.nameWbjm).toString(), WubiInitials(db(), QStringLiteral("配件城")));
        EXPECT_EQ(saved.value("fsrq").toString().left(10), QStringLiteral("2024-01-05"));
        EXPECT_EQ(saved.value("sys_name").toString(), context().CurrentUserName);
        EXPECT_EQ(saved.value("soft_zfdmc").toString(), context().TenantCode);

        // Changes name, amount and date together; the initials must follow the new name, from PJC
        // to QXC.
        updateOpeningEntry(db(), context(), side, id, entry(QStringLiteral("汽修厂"), -20, QDate(2024, 2, 1)));
        saved = row(c.table, id);
        EXPECT_EQ(saved.value(c.nameJm).toString(), QStringLiteral("QXC"));
        EXPECT_DOUBLE_EQ(saved.value(c.amount).toDouble(), -20);  // negative amounts stand
        // Back to a positive 100, the amount that the settlement figures below start from.
        updateOpeningEntry(db(), context(), side, id, entry(QStringLiteral("汽修厂"), 100));

        // Settling overwrites, it does not add up; the outstanding amount follows.
        settleOpeningEntry(db(), context(), side, id, settlement(30, 70, QDate(2024, 3, 1), QStringLiteral("收银员")));
        settleOpeningEntry(db(), context(), side, id, settlement(10, 40, QDate(2024, 3, 2), QStringLiteral("会计")));
        saved = row(c.table, id);
        EXPECT_DOUBLE_EQ(saved.value("yhje").toDouble(), 10);
        EXPECT_DOUBLE_EQ(saved.value(c.paid).toDouble(), 40);
        // Only the second settlement counts: 100 - 10 - 40 = 50. Adding both up would give 100 -
        // 40 - 110 = -50.
        EXPECT_DOUBLE_EQ(saved.value("sqje").toDouble(), 50);
        EXPECT_EQ(saved.value(c.settleDate).toString().left(10), QStringLiteral("2024-03-02"));
        EXPECT_EQ(saved.value(c.settler).toString(), QStringLiteral("会计"));

        EXPECT_TRUE(deleteOpeningEntry(db(), context(), side, id));
        // The row is already gone, so the second call returns false. It logs nothing either, as
        // the check after the loop expects one deletion per side.
        EXPECT_FALSE(deleteOpeningEntry(db(), context(), side, id));
        EXPECT_EQ(count(c.table), 0);
    }
    // The log holds the two deletions and nothing else, so adding, editing and settling leave no
    // entry. The name is the one at the time of deletion, not the 配件城 first saved.
    EXPECT_EQ(logDescriptions(), (QStringList{QStringLiteral("删除:删除期初应收款,客户名称为[汽修厂]"),
                                              QStringLiteral("删除:删除期初应付款,供应商名称为[汽修厂]")}));
}

TEST_P(OpeningBalancesTest, EntriesNeedANameAndAnAmount)
{
    // A name of blanks counts as empty. For the amount zero alone is refused; -5 passes, in line
    // with the negative amount stored in the previous test.
    const struct {
        const char* name;
        double amount;
        EntryProblem problem;
    } cases[] = {
        {"", 10, EntryProblem::NameEmpty},
        {"  ", 10, EntryProblem::NameEmpty},
        {"配件城", 0, EntryProblem::AmountZero},
        {"配件城", -5, EntryProblem::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkOpeningEntry(entry(QString::fromUtf8(c.name), c.amount)), c.problem) << c.name << c.amount;
    EXPECT_EQ(entryProblemText(BalanceSide::Receivable, EntryProblem::NameEmpty), QStringLiteral("[客户名称]不能为空!"));
    EXPECT_EQ(entryProblemText(BalanceSide::Payable, EntryProblem::AmountZero), QStringLiteral("[应付帐款]不能为零!"));
}

TEST_P(OpeningBalancesTest, TheListShowsOpenEntriesAndTheSearchAlsoSettledOnes)
{
    const BalanceSide side = BalanceSide::Receivable;
    addOpeningEntry(db(), context(), side, entry(QStringLiteral("配件城"), 100, QDate(2024, 1, 5)));
    addOpeningEntry(db(), context(), side, entry(QStringLiteral("汽修厂"), 50, QDate(2024, 1, 9)));
    addOpeningEntry(db(), context(), side, entry(QStringLiteral("车行"), 80, QDate(2024, 1, 12)));
    // Inserted directly, because addOpeningEntry would store it under the current tenant. It must
    // turn up neither in the list nor in a search.
    insert(QStringLiteral("JCDA005"), {{QStringLiteral("khmc"), QStringLiteral("外商")}, {QStringLiteral("yszk"), 9},
                                       {QStringLiteral("SOFT_ZFDMC"), kOtherTenant}});
    const qint64 settled = db().scalar(QStringLiteral("SELECT id FROM JCDA005 WHERE khmc = '汽修厂'")).toLongLong();
    // Pays the full 50 without discount, so nothing is outstanding and 汽修厂 leaves the open list
    // but stays searchable.
    settleOpeningEntry(db(), context(), side, settled, settlement(0, 50, QDate(2024, 2, 1), QStringLiteral("会计")));

    // The open list runs from the newest entry to the oldest, the search the other way round, as
    // the order of the names in all shows.
    EXPECT_EQ(listed(openEntriesQuery(side, context()), "khmc"), (QStringList{QStringLiteral("车行"), QStringLiteral("配件城")}));

    const auto search = [&](OpeningEntrySearch s) { return listed(openingEntrySearchQuery(side, context(), s), "khmc"); };
    const QStringList all{QStringLiteral("配件城"), QStringLiteral("汽修厂"), QStringLiteral("车行")};
    using S = OpeningEntrySearch;
    // Each fill sets just the criteria of its case and leaves the rest at their defaults, which do
    // not filter. The lower-case qx finds 汽修厂 through its stored initials QXC. Both ends of a date
    // range are included: from the 5th to the 9th returns the entries of both days.
    const struct {
        const char* name;
        std::function<void(S&)> fill;
        QStringList expected;
    } cases[] = {
        {"nothing typed", [](S&) {}, all},
        {"name by initials", [](S& s) { s.name = QStringLiteral("qx"); }, {QStringLiteral("汽修厂")}},
        {"code contained", [](S& s) { s.code = QStringLiteral("C-车"); }, {QStringLiteral("车行")}},
        {"salesman and note", [](S& s) { s.ywy = QStringLiteral("王"), s.bz = QStringLiteral("旧"); }, all},
        {"from and to", [](S& s) { s.from = QDate(2024, 1, 5), s.to = QDate(2024, 1, 9); },
         {QStringLiteral("配件城"), QStringLiteral("汽修厂")}},
        {"from alone is that day", [](S& s) { s.from = QDate(2024, 1, 9); }, {QStringLiteral("汽修厂")}},
        {"to alone is up to it", [](S& s) { s.to = QDate(2024, 1, 9); }, {QStringLiteral("配件城"), QStringLiteral("汽修厂")}},
    };
    for (const auto& c : cases) {
        // A new object per case, so no criterion carries over into the next.
        S criteria;
        c.fill(criteria);
        EXPECT_EQ(search(criteria), c.expected) << c.name;
    }
}

TEST_P(OpeningBalancesTest, PartnerContactAndSettlersComeFromTheTenantsRows)
{
    insert(QStringLiteral("KHGL002"), {{QStringLiteral("mc"), QStringLiteral("配件城")}, {QStringLiteral("xm"), QStringLiteral("张三")},
                                       {QStringLiteral("dh"), QStringLiteral("0571-1")}});
    insert(QStringLiteral("KHGL002"), {{QStringLiteral("mc"), QStringLiteral("外商")}, {QStringLiteral("SOFT_ZFDMC"), kOtherTenant}});
    const auto contact = openingPartnerContact(db(), context(), BalanceSide::Payable, QStringLiteral("配件城"));
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->value("xm").toString(), QStringLiteral("张三"));
    // Part of a name is not enough. The next two lookups fail because the row belongs to another
    // tenant, and because the receivable side does not look in KHGL002.
    EXPECT_FALSE(openingPartnerContact(db(), context(), BalanceSide::Payable, QStringLiteral("配件")));
    EXPECT_FALSE(openingPartnerContact(db(), context(), BalanceSide::Payable, QStringLiteral("外商")));
    EXPECT_FALSE(openingPartnerContact(db(), context(), BalanceSide::Receivable, QStringLiteral("配件城")));

    // The first user has zhty set to Y and must be missing from the settlers; the second leaves it
    // unset and must be offered.
    insert(QStringLiteral("SJWH004"), {{QStringLiteral("yhmc"), QStringLiteral("停用者")}, {QStringLiteral("zhty"), QStringLiteral("Y")}});
    insert(QStringLiteral("SJWH004"), {{QStringLiteral("yhmc"), QStringLiteral("收银员")}});
    const QStringList settlers = settlerNames(db(), context());
    EXPECT_TRUE(settlers.contains(context().CurrentUserName));
    EXPECT_TRUE(settlers.contains(QStringLiteral("收银员")));
    EXPECT_FALSE(settlers.contains(QStringLiteral("停用者")));
    // The administrator's name is read from the table, so the check does not depend on how the
    // fixture calls that user.
    const QString admin = db().scalar(QStringLiteral("SELECT yhmc FROM SJWH004 WHERE nzgly = 'Y'")).toString();
    EXPECT_FALSE(settlers.contains(admin));
}

TEST_P(OpeningBalancesTest, CloseOutSetsTheTicksFlagsAndDateOnTheNewestRow)
{
    // Gets the highest id and so becomes rows[0] below, while the row that was there before moves
    // to rows[1].
    insert(QStringLiteral("SJWH003"), {{QStringLiteral("rkppbz"), context().Parameters.rkppbz}});  // the newest row
    // Payables are named before stock, yet the log lists stock first: its order does not follow
    // the order given here.
    closeOutOpening(db(), context(), {OpeningPart::Payables, OpeningPart::Stock}, QDate(2024, 4, 1));
    const auto rows = db().rows(QStringLiteral("SELECT csh_kc, csh_ysk, csh_yfk, csh_jzrq FROM SJWH003 ORDER BY id DESC"));
    // Both rows are indexed below, so the test stops here if one is missing.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("csh_kc").toString(), QStringLiteral("Y"));
    EXPECT_NE(rows[0].value("csh_ysk").toString(), QStringLiteral("Y"));
    EXPECT_EQ(rows[0].value("csh_yfk").toString(), QStringLiteral("Y"));
    EXPECT_EQ(rows[0].value("csh_jzrq").toString(), QStringLiteral("2024-04-01"));
    // The older row stays as it was; the close-out writes to the newest one alone.
    EXPECT_NE(rows[1].value("csh_kc").toString(), QStringLiteral("Y"));
    EXPECT_EQ(logDescriptions(), (QStringList{QStringLiteral("初始数据:执行[期初库存]初始数据"),
                                              QStringLiteral("初始数据:执行[期初应付款]初始数据")}));
    // With no part given nothing is written, so the date remains 2024-04-01 instead of moving to
    // 2024-05-01.
    closeOutOpening(db(), context(), {}, QDate(2024, 5, 1));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT csh_jzrq FROM SJWH003 ORDER BY id DESC LIMIT 1")).toString(),
              QStringLiteral("2024-04-01"));

    // The close-out changed the table; the parameters in memory are read again before the flags
    // are tested through them.
    reloadParameters();
    EXPECT_TRUE(openingClosedOut(BalanceSide::Payable, context().Parameters));
    EXPECT_FALSE(openingClosedOut(BalanceSide::Receivable, context().Parameters));
}

AXLE_ON_BOTH_ENGINES(OpeningBalancesTest);

}  // namespace
}  // namespace axle::test
