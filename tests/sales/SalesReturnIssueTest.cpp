#include "SalesVoucherFixture.h"
#include "support/HistoryMove.h"

#include "sales/SalesReturnIssue.h"
#include "sales/SalesReturnLines.h"
#include "vouchers/VoucherIssue.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;
using vouchers::IssueMode;
using vouchers::IssueRefused;

const QString kSale = u"XS-0001"_s;
const QString kReturn = u"TH-0001"_s;

// A booked sale of 5 from a stock row of 10, and a return being written.
class SalesReturnIssueTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        platform().setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30, 0)));
        stockRow = stock(10);
        header(kSale, u"2"_s, {{"khmc", u"华通汽修"_s}, {"ywrq", u"2024-03-10"_s}});
        sold = soldLine(kSale, 5);
        header(kReturn, u"0"_s);
    }

    qint64 soldLine(const QString& ywdh, double sl, const QString& state = u"1"_s)
    {
        return line(ywdh, sl, 20,
                    {{"glkc_id", stockRow}, {"ck_dd", u"0"_s}, {"ck", u"总库"_s}, {"jhdj", 12}, {"sl_kt", sl},
                     {"sl_yk", sl}, {"rk_bs", state}, {"pjbm", u"P-1"_s}});
    }

    vouchers::VoucherHeader returnHeader()
    {
        vouchers::VoucherHeader h = voucherHeader(kReturn);
        h.repayment.reset();
        h.reason = u"质量问题"_s;
        return h;
    }

    void add(double sl, const QString& store = u"总库"_s, const QString& kind = u"0"_s, qint64 line = 0)
    {
        addSalesReturnLine(db(), context(), returnHeader(), line ? line : sold, {Money::fromDouble(sl), 18_money, store, kind, u"坏了"_s}, clockTime());
    }

    QStringList soldNumbers(const SoldLinesFilter& filter)
    {
        const BoundCondition q = soldLinesQuery(context(), filter);
        QStringList found;
        for (const Row& r : db().rows(q.text, q.binds)) found << r.value("ywdh").toString();
        return found;
    }

    qint64 stockRow = 0;
    qint64 sold = 0;
};

// Only posted lines of booked sales are offered; the tick adds transfers,
// never quotations or returns; another tenant's never.
TEST_P(SalesReturnIssueTest, SoldLinesQueryOffersWhatCanComeBack)
{
    header(u"XS-0002"_s, u"1"_s);  // parked
    soldLine(u"XS-0002"_s, 1, u"0"_s);
    header(u"XS-0003"_s, u"3"_s);  // awaiting audit
    soldLine(u"XS-0003"_s, 1, u"0"_s);
    header(u"XS-0004"_s, u"4"_s);  // audited
    soldLine(u"XS-0004"_s, 1);
    header(u"DB-0001"_s, u"2"_s);
    soldLine(u"DB-0001"_s, 1);
    header(u"BJ-0001"_s, u"2"_s);
    soldLine(u"BJ-0001"_s, 1);
    header(u"TH-0009"_s, u"2"_s);
    soldLine(u"TH-0009"_s, 1);
    insert(u"XSGL001"_s, {{"ywdh", u"XS-0005"_s}, {"rk_bs", u"2"_s}, {"SOFT_ZFDMC", u"别家"_s}});
    insert(u"XSGL002"_s, {{"ywdh", u"XS-0005"_s}, {"rk_bs", u"1"_s}, {"sl", 1}, {"SOFT_ZFDMC", u"别家"_s}});

    EXPECT_EQ(soldNumbers({}), (QStringList{u"XS-0004"_s, kSale}));
    SoldLinesFilter withTransfers;
    withTransfers.transfers = true;
    EXPECT_EQ(soldNumbers(withTransfers), (QStringList{u"XS-0004"_s, kSale, u"DB-0001"_s}));
    SoldLinesFilter byCustomer;
    byCustomer.partner = u"华通"_s;
    EXPECT_EQ(soldNumbers(byCustomer), QStringList{kSale});
}

// The quantity must be above zero and at most what is returnable as stored;
// the same sold line twice on one return is refused, on two returns allowed.
TEST_P(SalesReturnIssueTest, LineChecks)
{
    const struct {
        double sl;
        QString text;
    } refused[] = {
        {0, u"[退货数量不能为零,请输入退货数量!"_s},
        {-1, u"[退货数量不能小于零,请输入退货数量!"_s},
        {5.5, u"[退货数量:5.5] 大于 [可退数量:5],不能退货!"_s},
    };
    for (const auto& c : refused) {
        try {
            add(c.sl);
            ADD_FAILURE() << "not refused: " << c.sl;
        } catch (const SalesReturnLineRefused& refusal) {
            EXPECT_EQ(refusal.text(), c.text);
        }
    }
    EXPECT_EQ(lines(kReturn), 0);
    add(5);
    EXPECT_EQ(lines(kReturn), 1);
    try {
        add(1);
        ADD_FAILURE() << "the same sold line twice";
    } catch (const SalesReturnLineRefused& refusal) {
        EXPECT_EQ(refusal.text(), u"此配件己经退货,您只能修改此配件!"_s);
    }
    header(u"TH-0002"_s, u"0"_s);
    addSalesReturnLine(db(), context(), [&] {
        vouchers::VoucherHeader h = returnHeader();
        h.ywdh = u"TH-0002"_s;
        return h;
    }(), sold, {5_money, 18_money, u"总库"_s, u"0"_s, {}}, clockTime());
    EXPECT_EQ(lines(u"TH-0002"_s), 1);
}

// The line copies the sold line, takes the chosen store and its kind; the
// header is parked with the reason and the total.
TEST_P(SalesReturnIssueTest, LineAndHeaderAsWritten)
{
    add(2, u"残次库"_s, u"CCK"_s);
    const Row l = db().rows(u"SELECT * FROM XSGL002 WHERE ywdh = :n"_s, {{"n", kReturn}}).front();
    const std::pair<const char*, QVariant> expected[] = {
        {"glkc_id", stockRow}, {"glth_id", sold},     {"ck_dd", u"1"_s},    {"ywdh_bj", kSale},
        {"ck", u"残次库"_s},   {"ck_bs", u"CCK"_s},   {"ck_y_th", u"总库"_s}, {"sl", 2},
        {"sl_yk", 5},          {"jhdj", 12},          {"xsdj", 18},        {"pjbz", u"坏了"_s},
        {"rk_bs", u"0"_s},     {"jhje", 24},          {"xsje", 36},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(l.value(column).toString(), value.toString()) << column;
    const Row h = headerRow(kReturn);
    EXPECT_EQ(h.value("rk_bs").toString(), u"1"_s);
    EXPECT_EQ(h.value("thyy").toString(), u"质量问题"_s);
    EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 36);
    EXPECT_TRUE(h.value("hkrq").isNull());

    const qint64 lineId = l.value("id").toLongLong();
    editSalesReturnLine(db(), context(), returnHeader(), lineId, {3_money, 20_money, u"总库"_s, u"0"_s, u"好的"_s}, clockTime());
    const Row edited = db().rows(u"SELECT ck_dd, ck, sl, xsdj, jhdj FROM XSGL002 WHERE id = :id"_s, {{"id", lineId}}).front();
    EXPECT_EQ(edited.value("ck_dd").toString(), u"0"_s);
    EXPECT_DOUBLE_EQ(edited.value("jhdj").toDouble(), 12);
    EXPECT_DOUBLE_EQ(headerRow(kReturn).value("zjje").toDouble(), 60);
    EXPECT_THROW(editSalesReturnLine(db(), context(), returnHeader(), lineId, {6_money, 20_money, u"总库"_s, u"0"_s, {}}, clockTime()),
                 SalesReturnLineRefused);
}

// A sale moved to history still gives its line, within what it can return
// as the archive has it.
TEST_P(SalesReturnIssueTest, ALineFromASaleMovedToHistory)
{
    moveToHistory(db(), VoucherFamily::Sales, kSale);
    EXPECT_THROW(add(6), SalesReturnLineRefused);
    add(5);
    const auto written = db().rows(u"SELECT glth_id, glkc_id, ywdh_bj, sl, jhdj FROM XSGL002 WHERE ywdh = :n"_s, {{"n", kReturn}});
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].value("glth_id").toLongLong(), sold);
    EXPECT_EQ(written[0].value("glkc_id").toLongLong(), stockRow);
    EXPECT_EQ(written[0].value("ywdh_bj").toString(), kSale);
    EXPECT_EQ(Money::fromVariant(written[0].value("sl")), 5_money);
    EXPECT_EQ(Money::fromVariant(written[0].value("jhdj")), 12_money);
    EXPECT_DOUBLE_EQ(headerRow(kReturn).value("zjje").toDouble(), 90);
}

// The direct refund posts stock back; the stored due is the due shown (a
// typed due becomes the discount); a posted return is never posted again.
TEST_P(SalesReturnIssueTest, DirectRefundPostsOnceAndStoresWhatWasShown)
{
    add(2);
    issueSalesReturn(db(), context(), returnHeader(), {36_money, 4_money, 38_money, 30_money, 8_money}, IssueMode::Direct, clockTime());
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 12);
    const Row h = headerRow(kReturn);
    const std::pair<const char*, double> amounts[] = {
        {"zjje", 36}, {"yfyf", 4}, {"yhje", 2}, {"ysje", 38}, {"yisje", 30}, {"dsjke", 30},
        {"hxje", 8},  {"jhje", 24}, {"zjje_dd", 36}, {"sl", 17},
    };
    for (const auto& [column, value] : amounts) EXPECT_DOUBLE_EQ(h.value(column).toDouble(), value) << column;
    EXPECT_EQ(h.value("rk_bs").toString(), u"2"_s);
    EXPECT_EQ(h.value("thyy").toString(), u"质量问题"_s);
    EXPECT_EQ(h.value("ywsj").toString(), u"10:30:00"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE id = :id"_s, {{"id", sold}}).toDouble(), 3);
    EXPECT_EQ(count(u"KHGL001"_s, u"mc = :mc"_s, {{"mc", u"华通汽修"_s}}), 1);

    EXPECT_THROW(issueSalesReturn(db(), context(), returnHeader(), {36_money, 4_money, 38_money, 30_money, 8_money}, IssueMode::Direct, clockTime()), IssueRefused);
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 12);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl_kt FROM XSGL002 WHERE id = :id"_s, {{"id", sold}}).toDouble(), 3);
}

// Paid out above the due or below zero is refused; the submit moves no stock.
TEST_P(SalesReturnIssueTest, RefusalAndSubmit)
{
    add(2);
    const std::pair<double, QString> refused[] = {{36.01, u"本次付款不能大于应付金额!"_s}, {-0.01, u"本次付款不能小于零!"_s}};
    for (const auto& [paidOut, text] : refused) {
        SCOPED_TRACE(paidOut);
        try {
            issueSalesReturn(db(), context(), returnHeader(), {36_money, 0_money, 36_money, Money::fromDouble(paidOut), 0_money}, IssueMode::Direct, clockTime());
            ADD_FAILURE() << "not refused";
        } catch (const IssueRefused& refusal) {
            EXPECT_EQ(refusal.text(), text);
        }
        EXPECT_EQ(headerRow(kReturn).value("rk_bs").toString(), u"1"_s);
        EXPECT_DOUBLE_EQ(stockOf(stockRow), 10);
    }
    issueSalesReturn(db(), context(), returnHeader(), {36_money, 0_money, 36_money, 36_money, 0_money}, IssueMode::Submit, clockTime());
    EXPECT_EQ(headerRow(kReturn).value("rk_bs").toString(), u"3"_s);
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 10);
    EXPECT_EQ(db().scalar(u"SELECT rk_bs FROM XSGL002 WHERE ywdh = :n"_s, {{"n", kReturn}}).toString(), u"0"_s);
}

// A refusal of the posting (the sold line was returned elsewhere meanwhile)
// leaves the header as it was.
TEST_P(SalesReturnIssueTest, APostingRefusedLeavesTheHeader)
{
    add(4);
    db().exec(u"UPDATE XSGL002 SET sl_kt = 3 WHERE id = :id"_s, {{"id", sold}});
    EXPECT_THROW(issueSalesReturn(db(), context(), returnHeader(), {72_money, 0_money, 72_money, 0_money, 0_money}, IssueMode::Direct, clockTime()), IssueRefused);
    EXPECT_EQ(headerRow(kReturn).value("rk_bs").toString(), u"1"_s);
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 10);
}

AXLE_ON_BOTH_ENGINES(SalesReturnIssueTest);

}  // namespace
}  // namespace axle::test
