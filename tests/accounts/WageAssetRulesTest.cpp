/*
 * Calls the wage and asset rules straight on the database, with no window between. Each test lays
 * down rows through the fixture's makers, runs one or more rules with db() and context(), then
 * reads the tables, the returned outcome or the log back. Rows under kOtherTenant stand beside the
 * tenant's own in most tests, so a rule that forgot its tenant condition would change a count or a
 * list. The tests lean on exact row counts, so a row added to a test's setup usually means new
 * expected figures further down.
 */
#include "WageAssetFixture.h"

#include "accounts/Assets.h"
#include "accounts/Wages.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

class WageAssetRulesTest : public WageAssetTest {
protected:
    // The pay date, time, method and payer are fixed; just the year and month paid for vary. The
    // two are independent: month(2025, 3) is a payment for March 2025 still dated 15 March 2024.
    WagePayment month(int year, int month) const
    {
        return {QDate(2024, 3, 15), QTime(10, 30, 5), year, month, u"现金"_s, u"管理员"_s};
    }
    // Counts the signed-in tenant's rows alone, so a payment of another tenant with the same name
    // and month does not add to the figure.
    int paymentsOf(const QString& name, int year, int month)
    {
        return count(u"ZYGL002"_s, u"ygxm = :n AND nf = :y AND yf = :m AND SOFT_ZFDMC = :t"_s,
                     {{u"n"_s, name}, {u"y"_s, year}, {u"m"_s, month}, {u"t"_s, context().TenantCode}});
    }
};

// Pay-all makes one unpaid row per employee of the tenant; run again for the
// same month it pays nobody twice and names whom it skipped; a new employee
// and another month are paid.
TEST_P(WageAssetRulesTest, PayAllTwiceForOneMonthPaysOnce)
{
    // Amount due 3000 + 500 - 100 = 3400, the figure expected in yfje and sqje below.
    const qint64 zhang = employee(u"张三"_s, 3000, 500, 100);
    employee(u"李四"_s, 2000);
    // Belongs to the other tenant, so pay-all must pass him over: that is why the first run pays 2
    // and not 3.
    employee(u"王五"_s, 9000, 0, 0, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    // Same name and month as the tenant's own 李四 in the May run further down. If the check for an
    // existing payment ignored the tenant, he would be skipped there.
    payment(u"李四"_s, 2024, 5, 2000, 0, {{u"SOFT_ZFDMC"_s, kOtherTenant}});  // another shop's payment

    PayAllOutcome first = payAllWages(db(), context(), month(2024, 3));
    EXPECT_EQ(first.paid, 2);
    EXPECT_TRUE(first.skipped.isEmpty());
    // With nobody skipped there is nothing to tell the user, and the message is absent rather than
    // empty.
    EXPECT_EQ(payAllSkippedMessage(month(2024, 3), first), std::nullopt);
    const auto rows = db().rows(u"SELECT * FROM ZYGL002 WHERE ygxm = '张三'"_s);
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows.front();
    EXPECT_EQ(r.value(u"zfsj"_s).toString(), u"10:30:05"_s);
    EXPECT_EQ(r.value(u"nf"_s).toInt(), 2024);
    EXPECT_EQ(r.value(u"yf"_s).toInt(), 3);
    EXPECT_EQ(r.value(u"zffs"_s).toString(), u"现金"_s);
    EXPECT_EQ(r.value(u"jbr"_s).toString(), u"管理员"_s);
    // Pay-all records what is owed and pays nothing yet: due 3400, paid 0, and the rest still owed
    // is 3400 - 0 = 3400.
    EXPECT_DOUBLE_EQ(r.value(u"yfje"_s).toDouble(), 3400);
    EXPECT_DOUBLE_EQ(r.value(u"sfje"_s).toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value(u"sqje"_s).toDouble(), 3400);
    EXPECT_EQ(r.value(u"soft_zfdmc_bs"_s).toString(), u"@"_s + context().TenantCode + u"@"_s);
    EXPECT_EQ(r.value(u"sys_code"_s).toString(), context().CurrentUserCode);

    // The rows of the first run have sfje 0, yet both employees are skipped: a row for the month
    // is what counts, not whether money was paid.
    const PayAllOutcome again = payAllWages(db(), context(), month(2024, 3));
    EXPECT_EQ(again.paid, 0);
    // Both sides are sorted because the order of the skipped names is not part of the rule.
    EXPECT_EQ(sorted(again.skipped), sorted({u"张三"_s, u"李四"_s}));
    EXPECT_EQ(paymentsOf(u"张三"_s, 2024, 3), 1);
    EXPECT_EQ(payAllSkippedMessage(month(2024, 3), again),
              u"年份:2024   月份:3\n\n所有员工本月已有支付记录,没有再支付!"_s);

    // Added after two runs, so the third run has one employee to pay and two to skip. This gives
    // the mixed message, with the number paid and then the names skipped.
    employee(u"赵六"_s, 1500);
    const PayAllOutcome third = payAllWages(db(), context(), month(2024, 3));
    EXPECT_EQ(third.paid, 1);
    EXPECT_EQ(paymentsOf(u"赵六"_s, 2024, 3), 1);
    // Counts over all tenants: two rows of the first run and one of the third. The other tenant's
    // row is for May and falls outside.
    EXPECT_EQ(count(u"ZYGL002"_s, u"nf = 2024 AND yf = 3"_s), 3);
    // Dereferenced without a check, since two employees were skipped and a message must exist.
    // Just its beginning is compared, which leaves the order of the names after it open.
    const QString skippedMessage = *payAllSkippedMessage(month(2024, 3), third);
    EXPECT_TRUE(skippedMessage.startsWith(u"年份:2024   月份:3\n\n已支付1名员工;以下员工本月已有支付记录,没有再支付:\n"_s))
        << skippedMessage.toStdString();

    // A single payment counts as a payment of its month; another shop's does not.
    payOneWage(db(), context(), month(2024, 5), zhang, Money::fromDouble(1000), {});
    // 张三 got 1000 of his 3400 for May and is still skipped, as a part payment also occupies the
    // month. 李四 and 赵六 make the 2 paid.
    const PayAllOutcome may = payAllWages(db(), context(), month(2024, 5));
    EXPECT_EQ(may.paid, 2);
    EXPECT_EQ(may.skipped, QStringList{u"张三"_s});
    EXPECT_EQ(paymentsOf(u"李四"_s, 2024, 5), 1);
    // The year belongs to the match as well: all three have a row for March 2024, and all three
    // are paid for March 2025.
    EXPECT_EQ(payAllWages(db(), context(), month(2025, 3)).paid, 3);
}

// A single payment stores the amount and the memo typed; an edit changes
// only those two; a payment of a gone employee or an edit of a gone payment
// is refused.
TEST_P(WageAssetRulesTest, SinglePaymentAndEdit)
{
    const qint64 zhang = employee(u"张三"_s, 3000, 500, 100);
    const qint64 other = employee(u"王五"_s, 9000, 0, 0, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    // A negative amount is accepted at this level, and the third decimal is rounded away from
    // zero: -12.345 is stored as -12.35. The amount due still comes from the employee's record
    // (3400), whatever is typed as paid.
    payOneWage(db(), context(), month(2024, 3), zhang, Money::fromDouble(-12.345), u"预支"_s);
    // The table held no other payment, so the highest id is the row just written.
    const qint64 id = db().scalar(u"SELECT max(id) FROM ZYGL002"_s).toLongLong();
    Row r = row(u"ZYGL002"_s, id);
    EXPECT_EQ(r.value(u"ygxm"_s).toString(), u"张三"_s);
    EXPECT_DOUBLE_EQ(r.value(u"yfje"_s).toDouble(), 3400);
    EXPECT_DOUBLE_EQ(r.value(u"sfje"_s).toDouble(), -12.35);
    EXPECT_EQ(r.value(u"bz"_s).toString(), u"预支"_s);
    EXPECT_EQ(r.value(u"yf"_s).toInt(), 3);

    // The amount still owed follows the edit: 3400 - 3400 = 0. The method 现金 from the first save
    // must survive, because an edit carries just the amount and the memo.
    editWagePayment(db(), context(), id, Money::fromDouble(3400), u"付清"_s);
    r = row(u"ZYGL002"_s, id);
    EXPECT_DOUBLE_EQ(r.value(u"sfje"_s).toDouble(), 3400);
    EXPECT_DOUBLE_EQ(r.value(u"sqje"_s).toDouble(), 0);
    EXPECT_EQ(r.value(u"bz"_s).toString(), u"付清"_s);
    EXPECT_EQ(r.value(u"zffs"_s).toString(), u"现金"_s);

    // The employee exists, but under the other tenant, and is refused like one who is gone.
    EXPECT_THROW(payOneWage(db(), context(), month(2024, 3), other, Money::fromDouble(10), {}), DbError);
    EXPECT_THROW(editWagePayment(db(), context(), id + 100, Money::fromDouble(10), {}), DbError);
    // Neither refused call may leave a row behind.
    EXPECT_EQ(count(u"ZYGL002"_s), 1);
}

// The payment query: state, year, month range, names, dates and branches.
TEST_P(WageAssetRulesTest, PaymentQueryFilters)
{
    // The months, dates and names are chosen so that neighbouring cases give different lists: 张三
    // is contained in 张三丰 and 小王 in 小王子, and the dates are month ends that serve as range limits
    // below.
    payment(u"张三"_s, 2024, 1, 100, 100, {{u"zfrq"_s, u"2024-01-31"_s}, {u"jbr"_s, u"小王"_s}});
    payment(u"李四"_s, 2024, 9, 100, 50.005, {{u"zfrq"_s, u"2024-09-30"_s}});
    payment(u"王五"_s, 2024, 10, 100, 0, {{u"zfrq"_s, u"2024-10-31"_s}, {u"jbr"_s, u"小王子"_s}});
    payment(u"赵六"_s, 2023, 10, 100, 0, {{u"zfrq"_s, u"2023-10-31"_s}});
    payment(u"张三丰"_s, 2024, 11, 100, 150, {{u"zfrq"_s, u"2024-11-30"_s}});  // overpaid: neither state
    // Unpaid and in month 10, so it would turn up as an extra 张三 in several cases if the query
    // left the tenant out.
    payment(u"张三"_s, 2024, 10, 100, 0, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    const QString tenant = context().TenantCode;
    const auto none = std::nullopt;
    // A lower limit alone means that one month or day: month 10 alone leaves out November's 张三丰.
    // An upper limit alone means everything up to it, and both limits are included. As texts, '10'
    // sorts before '9' and the range 9 to 10 would be empty. Unless exact is set, the year matches
    // by containment, so 23 finds 2023. Naming the other tenant among the branches does not bring
    // in its rows, an unknown state does not filter, and a quote as name must give an empty list
    // and not an SQL error.
    const struct {
        const char* what;
        WageSearch search;
        QStringList listed;
    } cases[] = {
        {"everything", {}, {u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"张三丰"_s}},
        {"paid in full", {.gzzt = kWagePaidInFull}, {u"张三"_s}},
        {"paid in part", {.gzzt = kWagePaidInPart}, {u"李四"_s}},
        {"unpaid", {.gzzt = kWageUnpaid}, {u"王五"_s, u"赵六"_s}},
        {"other state text", {.gzzt = u"全部"_s}, {u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"张三丰"_s}},
        {"months 9 to 10, not as texts", {.yf1 = 9, .yf2 = 10}, {u"李四"_s, u"王五"_s, u"赵六"_s}},
        {"month 10 alone", {.yf1 = 10, .yf2 = none}, {u"王五"_s, u"赵六"_s}},
        {"up to month 9", {.yf1 = none, .yf2 = 9}, {u"张三"_s, u"李四"_s}},
        {"year exact", {.nf = 2024, .yf1 = 9, .yf2 = 12, .exact = true}, {u"李四"_s, u"王五"_s, u"张三丰"_s}},
        {"year contained", {.nf = 23}, {u"赵六"_s}},
        {"name exact", {.ygxm = u"张三"_s, .exact = true}, {u"张三"_s}},
        {"name contained", {.ygxm = u"张三"_s}, {u"张三"_s, u"张三丰"_s}},
        {"payer contained", {.jbr = u"小王"_s}, {u"张三"_s, u"王五"_s}},
        {"payer exact", {.jbr = u"小王"_s, .exact = true}, {u"张三"_s}},
        {"date range", {.from = QDate(2024, 9, 30), .to = QDate(2024, 10, 31)}, {u"李四"_s, u"王五"_s}},
        {"date alone", {.from = QDate(2024, 9, 30)}, {u"李四"_s}},
        {"up to a date", {.to = QDate(2024, 1, 31)}, {u"张三"_s, u"赵六"_s}},
        {"own branch exact", {.gzzt = kWageUnpaid, .branches = tenant, .exact = true}, {u"王五"_s, u"赵六"_s}},
        {"other branch", {.branches = kOtherTenant, .exact = true}, {}},
        {"branches listed", {.gzzt = kWageUnpaid, .branches = kOtherTenant + u","_s + tenant, .exact = true},
         {u"王五"_s, u"赵六"_s}},
        {"branch fuzzy", {.gzzt = kWageUnpaid, .branches = tenant}, {u"王五"_s, u"赵六"_s}},
        {"a quote", {.ygxm = u"'"_s}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoundCondition query = wagePaymentQuery(c.search, context());
        // The binds must travel with the text, since the query keeps its values outside the SQL.
        // Sorting keeps duplicates, so a row listed twice would also fail.
        EXPECT_EQ(sortedColumn(query.text, u"ygxm"_s, query.binds), sorted(c.listed));
    }
}

// A payment's delete logs the employee's name, in the pay window and the
// query alike; a payment already gone logs nothing.
TEST_P(WageAssetRulesTest, DeletesLogWhatTheyRemove)
{
    const qint64 pay = payment(u"张三"_s, 2024, 3, 100, 0);
    // Same name and month as the payment above; the tenant alone tells them apart. Its delete by
    // id returns false and the row stays.
    const qint64 other = payment(u"张三"_s, 2024, 3, 100, 0, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    const qint64 machine = asset(u"叉车"_s);
    EXPECT_TRUE(deleteWagePayment(db(), context(), pay));
    EXPECT_FALSE(deleteWagePayment(db(), context(), pay));
    EXPECT_FALSE(deleteWagePayment(db(), context(), other));
    // The computer is disposed of in the same statement that creates it, so it lives on just as a
    // disposal record, whose delete is tested below.
    disposeAsset(db(), context(), asset(u"电脑"_s), {QDate(2024, 3, 15), u"卖出"_s, Money::fromDouble(800), {}});
    const qint64 disposal = db().scalar(u"SELECT max(id) FROM ZYGL004"_s).toLongLong();
    EXPECT_TRUE(deleteAsset(db(), context(), machine));
    EXPECT_TRUE(deleteDisposal(db(), context(), disposal));
    EXPECT_FALSE(deleteDisposal(db(), context(), disposal));
    // Six deletes are called and three lines appear: the three that returned false add none, and
    // neither does the disposal itself.
    EXPECT_EQ(logDescriptions(), (QStringList{u"删除:删除工资支付中员工姓名为[张三]记录"_s,
                                              u"删除:删除资产列表中资产名称为[叉车]记录"_s,
                                              u"删除:删除资产减少中资产名称为[电脑]记录"_s}));
    // The one payment left is the other tenant's.
    EXPECT_EQ(count(u"ZYGL002"_s), 1);
    EXPECT_EQ(count(u"ZYGL003"_s) + count(u"ZYGL004"_s), 0);
}

// Saving an asset inserts it or changes its nine columns; an asset gone is
// refused.
TEST_P(WageAssetRulesTest, AssetSaveInsertsOrChanges)
{
    // The values are given by position, so a change in the order of AssetEntry's fields would put
    // them in the wrong columns. The price 45000.456 is stored as 45000.46.
    const AssetEntry entry{QDate(2024, 3, 1), u"ZC-01"_s, u"叉车"_s, u"3吨"_s, Money::fromDouble(45000.456), u"仓库部"_s,
                           u"在用"_s,        u"一号库"_s, u"新购"_s};
    // Id 0 asks for an insert; another id asks for a change of that row.
    saveAsset(db(), context(), 0, entry);
    const qint64 id = db().scalar(u"SELECT max(id) FROM ZYGL003"_s).toLongLong();
    Row r = row(u"ZYGL003"_s, id);
    EXPECT_EQ(r.value(u"zcmc"_s).toString(), u"叉车"_s);
    EXPECT_DOUBLE_EQ(r.value(u"gjje"_s).toDouble(), 45000.46);
    // The date part alone is compared, so a time behind it would not matter.
    EXPECT_EQ(r.value(u"rzrq"_s).toString().left(10), u"2024-03-01"_s);
    EXPECT_EQ(r.value(u"sys_name"_s).toString(), context().CurrentUserName);
    // A copy with two fields changed. The save writes the whole entry, so cfwz is checked below to
    // keep its value.
    AssetEntry changed = entry;
    changed.dqzk = u"己损"_s;
    changed.zcmc = u"旧叉车"_s;
    saveAsset(db(), context(), id, changed);
    r = row(u"ZYGL003"_s, id);
    EXPECT_EQ(r.value(u"zcmc"_s).toString(), u"旧叉车"_s);
    EXPECT_EQ(r.value(u"dqzk"_s).toString(), u"己损"_s);
    EXPECT_EQ(r.value(u"cfwz"_s).toString(), u"一号库"_s);
    // An id with no row must throw and not fall back to an insert; the count of 1 confirms it.
    EXPECT_THROW(saveAsset(db(), context(), id + 10, changed), DbError);
    EXPECT_EQ(count(u"ZYGL003"_s), 1);
}

// A disposal writes its record and removes the asset together: a failing
// record leaves the asset, an asset gone (or another shop's) writes nothing.
TEST_P(WageAssetRulesTest, DisposalMovesTheAssetWholeOrNotAtAll)
{
    const qint64 forklift = asset(u"叉车"_s, {{u"zcbh"_s, u"ZC-01"_s}, {u"ggxh"_s, u"3吨"_s}});
    const qint64 foreign = asset(u"电脑"_s, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    const AssetDisposal sold{QDate(2024, 3, 20), u"卖出"_s, Money::fromDouble(12000.5), u"旧车处理"_s};

    // With its table renamed, the disposal record cannot be written. The asset must then still be
    // in the register, whichever of the two steps the rule does first.
    db().exec(u"ALTER TABLE ZYGL004 RENAME TO ZYGL004_away"_s);
    EXPECT_THROW(disposeAsset(db(), context(), forklift, sold), DbError);
    db().exec(u"ALTER TABLE ZYGL004_away RENAME TO ZYGL004"_s);
    EXPECT_EQ(count(u"ZYGL003"_s, u"id = :id"_s, {{u"id"_s, forklift}}), 1);

    // The same disposal goes through once the table is back, so the failed try left nothing that
    // blocks it.
    disposeAsset(db(), context(), forklift, sold);
    EXPECT_EQ(count(u"ZYGL003"_s, u"id = :id"_s, {{u"id"_s, forklift}}), 0);
    const auto records = db().rows(u"SELECT * FROM ZYGL004"_s);
    ASSERT_EQ(records.size(), 1u);
    const Row& r = records.front();
    // Number, name and model are copied from the asset's row before it goes; date, manner, amount
    // and memo come from the AssetDisposal.
    EXPECT_EQ(r.value(u"zcbh"_s).toString(), u"ZC-01"_s);
    EXPECT_EQ(r.value(u"zcmc"_s).toString(), u"叉车"_s);
    EXPECT_EQ(r.value(u"ggxh"_s).toString(), u"3吨"_s);
    EXPECT_EQ(r.value(u"jsrq"_s).toString().left(10), u"2024-03-20"_s);
    EXPECT_EQ(r.value(u"jsfs"_s).toString(), u"卖出"_s);
    EXPECT_DOUBLE_EQ(r.value(u"sdje"_s).toDouble(), 12000.5);
    EXPECT_EQ(r.value(u"bz"_s).toString(), u"旧车处理"_s);
    EXPECT_EQ(r.value(u"soft_zfdmc"_s).toString(), context().TenantCode);

    EXPECT_THROW(disposeAsset(db(), context(), forklift, sold), DbError);
    EXPECT_THROW(disposeAsset(db(), context(), foreign, sold), DbError);
    EXPECT_EQ(count(u"ZYGL004"_s), 1);
    // The asset left is the other tenant's computer, untouched by the refused disposal.
    EXPECT_EQ(count(u"ZYGL003"_s), 1);
}

// TEST_P bodies run only once their suite is instantiated, so this line has to stay with the
// class.
AXLE_ON_BOTH_ENGINES(WageAssetRulesTest);

}  // namespace
}  // namespace axle::test
