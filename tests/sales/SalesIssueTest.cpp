#include "SalesVoucherFixture.h"

#include "vouchers/VoucherIssue.h"
#include "sales/SalesIssue.h"
#include "sales/SalesStockDeduction.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;
using namespace axle::vouchers;

const QString kNumber = u"XS-0001"_s;

// A line as it stands before the issue.
struct LineAt {
    int stock;  // index into the case's stock rows; -1: an urgent part (no row)
    double sl;
    double sl_1 = 0;  // taken by an earlier posting
    bool posted = false;
};

struct DeductionCase {
    const char* name;
    std::vector<double> stock;       // the rows' quantities before
    std::vector<LineAt> lines;
    int runs;                        // issues in a row
    std::vector<double> expected;    // the rows' quantities after
};

const DeductionCase kDeductions[] = {
    {"plain issue", {10, 8}, {{0, 4}, {1, 3}, {0, 1}}, 1, {5, 5}},
    // A reopened voucher: one posted line raised from 5 to 7, a new line of 3 on the same row.
    {"reopened 5 to 7 plus 3", {10}, {{0, 7, 5, true}, {0, 3}}, 1, {5}},
    {"a lowered line gives the difference back", {10}, {{0, 2, 5, true}}, 1, {13}},
    {"running twice takes nothing more", {10}, {{0, 4}}, 2, {6}},
    {"urgent parts move no stock", {10}, {{-1, 4}, {-1, 1}}, 1, {10}},
};

class SalesIssueTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        platform().setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30, 0)));
    }

    qint64 voucherLine(qint64 stockId, const LineAt& l, const QString& ywdh = kNumber)
    {
        Binds more{{"sl_1", l.sl_1}, {"rk_bs", l.posted ? u"1"_s : u"0"_s}};
        if (l.stock < 0) {
            more.insert("glkc_id", 0);
            more.insert("ck_dd", u"2"_s);
        } else {
            more.insert("glkc_id", stockId);
            more.insert("ck_dd", u"0"_s);
        }
        return line(ywdh, l.sl, 10, more);
    }

    void issue(IssueMode mode = IssueMode::Direct, SalesIssueAmounts amounts = issueAmounts(40, 0, 0, 40, 0))
    {
        issueSalesVoucher(db(), context(), salesKind(), voucherHeader(kNumber), amounts, mode, clockTime());
    }
};

// The outbound transfer takes stock as a sale does.
TEST_P(SalesIssueTest, DeductionCases)
{
    for (const SalesVoucherKind* kind : {&salesKind(), &outboundTransferKind()})
    for (const DeductionCase& c : kDeductions) {
        SCOPED_TRACE(kind->prefix.toStdString() + " " + c.name);
        const QString number = kind->prefix + u"-0001"_s;
        db().exec(u"DELETE FROM KCGL001"_s);
        db().exec(u"DELETE FROM XSGL001"_s);
        db().exec(u"DELETE FROM XSGL002"_s);
        std::vector<qint64> rows;
        for (double quantity : c.stock) rows.push_back(stock(quantity));
        header(number, u"1"_s);
        for (const LineAt& l : c.lines) voucherLine(l.stock < 0 ? 0 : rows[l.stock], l, number);
        for (int i = 0; i < c.runs; ++i)
            issueSalesVoucher(db(), context(), *kind, voucherHeader(number), issueAmounts(40, 0, 0, 40, 0), IssueMode::Direct, clockTime());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_DOUBLE_EQ(stockOf(rows[i]), c.expected[i]) << i;
        for (const Row& l : db().rows(u"SELECT rk_bs, sl, sl_1, sl_x, zzsl FROM XSGL002"_s)) {
            EXPECT_EQ(l.value("rk_bs").toString(), u"1"_s);
            EXPECT_DOUBLE_EQ(l.value("sl_1").toDouble(), l.value("sl").toDouble());
            EXPECT_DOUBLE_EQ(l.value("sl_x").toDouble(), 0);
            EXPECT_DOUBLE_EQ(l.value("zzsl").toDouble(), 17);
        }
        EXPECT_EQ(headerRow(number).value("rk_bs").toString(), u"2"_s);
    }
}

// The submit books "3" and registers the customer; no stock moves and the
// lines stay unposted until the audit.
TEST_P(SalesIssueTest, SubmitMovesNoStock)
{
    const qint64 row = stock(10);
    header(kNumber, u"1"_s);
    voucherLine(row, {0, 4});
    issue(IssueMode::Submit);
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
    const Row l = db().rows(u"SELECT rk_bs, sl_1, zzsl FROM XSGL002"_s).front();
    EXPECT_EQ(l.value("rk_bs").toString(), u"0"_s);
    EXPECT_DOUBLE_EQ(l.value("sl_1").toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.value("zzsl").toDouble(), 17);
    EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), u"3"_s);
    EXPECT_EQ(count(u"KHGL001"_s, u"mc = :mc"_s, {{"mc", u"华通汽修"_s}}), 1);
}

// The header takes the window's fields and the dialog's amounts; the cost
// total and the printed total come from the lines.
TEST_P(SalesIssueTest, WritesTheHeader)
{
    const qint64 row = stock(10);
    header(kNumber, u"1"_s);
    line(kNumber, 2, 50, {{"glkc_id", row}, {"jhdj", 30}, {"ck_dd", u"0"_s}});
    line(kNumber, 1, 100, {{"glkc_id", row}, {"jhdj", 60}, {"ck_dd", u"1"_s}, {"sl_dd", 1}, {"xsdj_dd", 120}});
    issue(IssueMode::Direct, issueAmounts(200, 20, 5, 150, 35));
    const Row h = headerRow(kNumber);
    const std::pair<const char*, double> amounts[] = {
        {"zjje", 200}, {"yhje", 20}, {"yfyf", 5}, {"ysje", 185}, {"yisje", 150}, {"dsjke", 150},
        {"hxje", 35},  {"jhje", 120}, {"zjje_dd", 220}, {"sl", 17},
    };
    for (const auto& [column, value] : amounts) EXPECT_DOUBLE_EQ(h.value(column).toDouble(), value) << column;
    const std::pair<const char*, QString> texts[] = {
        {"ywrq", u"2024-03-14"_s}, {"ywsj", u"10:30:00"_s}, {"khmc", u"华通汽修"_s}, {"khdm", u"K01"_s},
        {"lxr", u"王五"_s}, {"fkfs", u"现金"_s}, {"hkbs", u"1"_s}, {"hkrq", u"2024-03-18"_s},
        {"ysfs", u"自提"_s}, {"sys_name", context().CurrentUserName},
    };
    for (const auto& [column, value] : texts)
        EXPECT_EQ(h.value(column).toString().left(10), value.left(10)) << column;
}

// A reopened booked voucher keeps what the settlement booked: the amount
// received moves by the difference to the last issue.
TEST_P(SalesIssueTest, ReissueKeepsWhatSettlementsBooked)
{
    const qint64 row = stock(10);
    header(kNumber, u"2"_s, {{"zjje", 40}, {"dsjke", 10}, {"yisje", 30}});
    voucherLine(row, {0, 4, 4, true});
    issue(IssueMode::Direct, issueAmounts(40, 0, 0, 15, 0));
    const Row h = headerRow(kNumber);
    EXPECT_DOUBLE_EQ(h.value("yisje").toDouble(), 35);
    EXPECT_DOUBLE_EQ(h.value("dsjke").toDouble(), 15);
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
}

struct RefusalCase {
    const char* name;
    SalesIssueAmounts amounts;
    QString text;
};

TEST_P(SalesIssueTest, RefusesAndWritesNothing)
{
    const qint64 row = stock(10);
    header(kNumber, u"1"_s);
    voucherLine(row, {0, 4});
    const RefusalCase amounts[] = {
        {"received negative", issueAmounts(40, 0, 0, -1, 0), vouchers::kReceivedNowTexts.negative},
        {"discount above total", issueAmounts(40, 41, 5, 0, 0), kDiscountAboveTotalText},
        {"received above due", issueAmounts(40, 0, 0, 40.01, 0), vouchers::kReceivedNowTexts.aboveDue},
    };
    for (const RefusalCase& c : amounts) {
        SCOPED_TRACE(c.name);
        try {
            issue(IssueMode::Direct, c.amounts);
            ADD_FAILURE() << "not refused";
        } catch (const IssueRefused& refused) {
            EXPECT_EQ(refused.text(), c.text);
        }
    }
    // A stopped customer is refused at the issue too, though the name was typed without a pick.
    customer(u"华通汽修"_s, {{"tzwl_bs", u"己停止"_s}});
    try {
        issue();
        ADD_FAILURE() << "not refused";
    } catch (const IssueRefused& refused) {
        EXPECT_EQ(refused.text(), kStoppedCustomerText);
    }
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
    EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), u"1"_s);
}

TEST_P(SalesIssueTest, RefusesLinesThatCannotBePosted)
{
    struct Case {
        const char* name;
        double sl;
        bool rowGone;
        QString text;
    };
    const Case cases[] = {
        {"stock row gone", 4, true, stockRowGoneText(u"刹车片"_s)},
        {"negative quantity", -2, false, negativeQuantityText(u"刹车片"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"DELETE FROM XSGL001"_s);
        db().exec(u"DELETE FROM XSGL002"_s);
        const qint64 kept = stock(10);
        const qint64 other = stock(10);
        header(kNumber, u"1"_s);
        voucherLine(kept, {0, 3});
        voucherLine(other, {0, c.sl});
        if (c.rowGone) db().exec(u"DELETE FROM KCGL001 WHERE id = :id"_s, {{"id", other}});
        try {
            issue();
            ADD_FAILURE() << "not refused";
        } catch (const IssueRefused& refused) {
            EXPECT_EQ(refused.text(), c.text);
        }
        EXPECT_DOUBLE_EQ(stockOf(kept), 10);
        EXPECT_EQ(count(u"XSGL002"_s, u"rk_bs = '1'"_s), 0);
        EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), u"1"_s);
    }
}

// Two vouchers whose lines were both entered against the same stock, issued
// one after the other: the second finds the rows as the first left them.
struct SecondVoucherLine {
    int stock;
    double sl;
    double sl_1 = 0;  // taken by an earlier issue of the second voucher
    const char* pjmc = "刹车片";
};

struct SecondVoucherCase {
    const char* name;
    const char* ckslsz;
    std::vector<double> stock;
    std::vector<SecondVoucherLine> first, second;
    const char* refusedPart;  // nullptr: the second issues too
    std::vector<double> expected;
};

const SecondVoucherCase kSecondVouchers[] = {
    {"the last units twice", "N", {5}, {{0, 3}}, {{0, 3}}, "刹车片", {2}},
    {"the last units twice, zero stock allowed", "Y", {5}, {{0, 3}}, {{0, 3}}, nullptr, {-1}},
    {"one short row refuses every row", "N", {10, 4}, {{1, 3}}, {{0, 2}, {1, 1}, {1, 1, 0, "机油滤清器"}},
     "刹车片", {10, 1}},
    {"the part of the short row is named", "N", {10, 4}, {{1, 3}}, {{0, 2}, {1, 2, 0, "机油滤清器"}},
     "机油滤清器", {10, 1}},
    {"exactly what is left, in hundredths", "N", {1}, {{0, 0.9}}, {{0, 0.04}, {0, 0.06}}, nullptr, {0}},
    {"a reopened line raised past what is left", "N", {5}, {{0, 3}}, {{0, 5, 2}}, "刹车片", {2}},
    {"a reopened line lowered gives back below zero", "N", {-3}, {}, {{0, 1, 2}}, nullptr, {-2}},
};

TEST_P(SalesIssueTest, ASecondVoucherTakesOnlyWhatTheFirstLeft)
{
    for (const SecondVoucherCase& c : kSecondVouchers) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"KCGL001", "XSGL001", "XSGL002"}) db().exec(u"DELETE FROM "_s + QLatin1String(table));
        context().Parameters.ckslsz = QString::fromLatin1(c.ckslsz);
        std::vector<qint64> rows;
        for (double quantity : c.stock) rows.push_back(stock(quantity));
        const QString first = u"XS-0001"_s, second = u"XS-0002"_s;
        const auto write = [&](const QString& ywdh, const std::vector<SecondVoucherLine>& lines) {
            header(ywdh, u"1"_s);
            for (const SecondVoucherLine& l : lines)
                line(ywdh, l.sl, 10, {{"glkc_id", rows[l.stock]}, {"ck_dd", u"0"_s}, {"sl_1", l.sl_1},
                                      {"rk_bs", l.sl_1 > 0 ? u"1"_s : u"0"_s}, {"pjmc", QString::fromUtf8(l.pjmc)}});
        };
        write(first, c.first);
        write(second, c.second);
        issueSalesVoucher(db(), context(), salesKind(), voucherHeader(first), {}, IssueMode::Direct, clockTime());
        const QString lines = u"SELECT count(*) FROM XSGL002 WHERE ywdh = :n AND rk_bs = '1' AND sl_1 = sl"_s;
        const Binds ofSecond{{"n", second}};
        const int postedBefore = db().scalar(lines, ofSecond).toInt();
        try {
            issueSalesVoucher(db(), context(), salesKind(), voucherHeader(second), {}, IssueMode::Direct, clockTime());
            EXPECT_EQ(c.refusedPart, nullptr) << "not refused";
            EXPECT_EQ(headerRow(second).value("rk_bs").toString(), u"2"_s);
            EXPECT_EQ(db().scalar(lines, ofSecond).toInt(), static_cast<int>(c.second.size()));
        } catch (const IssueRefused& refused) {
            ASSERT_NE(c.refusedPart, nullptr) << refused.text().toStdString();
            EXPECT_EQ(refused.text(), u"配件["_s + QString::fromUtf8(c.refusedPart) + u"]的出库数量大于库存数量,不能出库!"_s);
            EXPECT_EQ(headerRow(second).value("rk_bs").toString(), u"1"_s);
            EXPECT_EQ(db().scalar(lines, ofSecond).toInt(), postedBefore);
        }
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(stockOf(rows[i]), c.expected[i], 1e-9) << i;
    }
}

TEST_P(SalesIssueTest, AVoucherGoneMeanwhileIsRefused)
{
    EXPECT_THROW(issue(), IssueRefused);
}

// A failure after the stock was taken leaves nothing changed: the claim, the
// deduction and the rest are one transaction.
TEST_P(SalesIssueTest, AFailureAfterTheDeductionLeavesNothing)
{
    const qint64 row = stock(10);
    header(kNumber, u"1"_s);
    voucherLine(row, {0, 4});
    vouchers::VoucherIssueStep step;
    step.family = VoucherFamily::Sales;
    step.move = kIssue;
    step.post = [&] { SalesStockDeduction(db(), context(), kNumber, 17_money); };
    step.registerPartner = [] { throw DbError(u"injected"_s); };
    EXPECT_THROW(vouchers::issueVoucher(db(), context(), kNumber, step), DbError);
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
    EXPECT_EQ(count(u"XSGL002"_s, u"rk_bs = '1'"_s), 0);
    EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), u"1"_s);
}

// The give-back returns what the posted lines took, row by row.
TEST_P(SalesIssueTest, GiveBackIsTheReverse)
{
    const qint64 a = stock(10), b = stock(5);
    header(kNumber, u"1"_s);
    voucherLine(a, {0, 4});
    voucherLine(b, {0, 2});
    voucherLine(a, {0, 1});
    voucherLine(0, {-1, 3});
    issue();
    EXPECT_DOUBLE_EQ(stockOf(a), 5);
    SalesStockGiveBack(db(), context(), kNumber);
    EXPECT_DOUBLE_EQ(stockOf(a), 10);
    EXPECT_DOUBLE_EQ(stockOf(b), 5);
}

AXLE_ON_BOTH_ENGINES(SalesIssueTest);

}  // namespace
}  // namespace axle::test
