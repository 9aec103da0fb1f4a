/*
 * Converts quotations into sales and checks both sides of the books: the quantities carried into
 * the sales lines, and the sl_yr of the quotation lines with the header's bj_bs that sums them up.
 * A conversion takes the sale by number and the quotation by row id, and reports a refusal by
 * throwing ConversionRefused. The tests call the functions directly, race them from two
 * connections, undo them by deleting or voiding, and drive them through the windows. In the
 * function tests the sale's header must exist before the conversion, and typed() works only after
 * quotation() has filled lineIds_.
 */
#include "SalesVoucherFixture.h"

#include "sales/QuotationConversion.h"
#include "sales/SalesIssue.h"
#include "sales/SalesLines.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/TForm_xsgl_xsd_jd.h"
#include "sales/TForm_xsgl_xsd_jd_bj.h"
#include "sales/TForm_xsgl_xsd_jd_mx.h"
#include "sales/TForm_xsgl_xslscx.h"
#include "vouchers/CodeIcons.h"

#include <QLabel>

#include <QTabWidget>
#include <QTest>

#include <barrier>
#include <thread>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;
using vouchers::CarriedQuantity;

// The SQL texts in these tests spell the same numbers out as literals, so a change here has to be
// made there as well.
const QString kQuote = u"BJ-0001"_s;
const QString kSale = u"XS-0001"_s;
const QString kOtherSale = u"XS-0002"_s;

// A quotation line before the conversion.
struct QuoteLine {
    double sl;
    // The part of sl already carried into sales. What is left to convert is sl - sl_yr, so {4, 1}
    // leaves 3.
    double sl_yr;
};

struct ConversionCase {
    const char* name;
    std::vector<QuoteLine> lines;
    // One quantity per quotation line, in line order. A value selects convertQuotationPart, its
    // absence convertWholeQuotation.
    std::optional<std::vector<double>> typed;  // none: whole conversion
    QString refusal;                           // empty: converted
    std::vector<double> carried;               // the sales lines' quantities
    std::vector<double> sl_yr;                 // the quotation lines' carried quantities after
    // The header's carry state afterwards: "0" nothing carried, "1" part, "2" everything. The
    // fixture starts the quotation at "0" whatever its lines say, so a refused case keeps "0" even
    // when a line has sl_yr 1, because nothing is written.
    const char* bj_bs;
};

const std::vector<ConversionCase>& cases()
{
    // In the first case the remainders are 4-1=3, 3-3=0 and 2-0=2. The line with nothing left
    // produces no sales line, hence two carried quantities for three quotation lines. In the short
    // partial case 3 and 1 are typed: the first line is complete at 4, the second stands at 1 of
    // 2, and the state becomes "1". One bad quantity refuses the whole conversion, including the
    // valid 3 typed beside a -1.
    static const std::vector<ConversionCase> c{
        {"whole of a partly carried quotation carries the remainders", {{4, 1}, {3, 3}, {2, 0}}, std::nullopt, {},
         {3, 2}, {4, 3, 2}, "2"},
        {"partial: every remainder exactly", {{4, 1}, {2, 0}}, std::vector<double>{3, 2}, {}, {3, 2}, {4, 2}, "2"},
        {"partial: one line short", {{4, 1}, {2, 0}}, std::vector<double>{3, 1}, {}, {3, 1}, {4, 1}, "1"},
        {"partial: nothing typed", {{4, 0}}, std::vector<double>{0}, kNothingToCarryText, {}, {0}, "0"},
        {"partial: a negative quantity", {{4, 0}, {2, 0}}, std::vector<double>{3, -1},
         u"配件【后灯】的本次待转数不能小于零或大于未转数量,不能转入销售单!"_s, {}, {0, 0}, "0"},
        {"partial: above what is left", {{4, 1}, {2, 0}}, std::vector<double>{4, 0},
         u"配件【前灯0】的本次待转数不能小于零或大于未转数量,不能转入销售单!"_s, {}, {1, 0}, "0"},
        {"whole of a quotation with nothing left", {{2, 2}}, std::nullopt,
         u"报价单号为【BJ-0001】的单据中的配件已经全部转入销售单!"_s, {}, {2}, "0"},
    };
    return c;
}

class QuotationConversionTest : public SalesVoucherTest {
protected:
    // The quotation (quoted, customer 华通汽修) and the sale it goes into.
    qint64 quotation(const std::vector<QuoteLine>& lines, const QString& bj_bs = u"0"_s)
    {
        const qint64 id = header(kQuote, u"2"_s, {{"khmc", "华通汽修"}, {"khmc_jm", "HTQX"}, {"khdm", "K01"},
                                                  {"fkfs", "欠款"}, {"fkfs_bs", "0"}, {"fplx", "普通发票"},
                                                  {"sl", 0}, {"bj_bs", bj_bs}, {"ywrq", "2024-03-15"}});
        // All lines of the quotation share this one stock row.
        const qint64 row = stock(10);
        // The second line alone gets ck_dd "1" and the name 后灯; the others are 前灯 with their
        // index, which is how the refusal texts and later lookups tell them apart. The lines carry
        // rk_bs "1" so that a carried line found unposted must have been reset by the conversion.
        for (std::size_t i = 0; i < lines.size(); ++i)
            lineIds_.push_back(line(kQuote, lines[i].sl, 10,
                                    {{"sl_yr", lines[i].sl_yr}, {"glkc_id", row}, {"ck_dd", i == 1 ? "1" : "0"},
                                     {"pjmc", i == 1 ? u"后灯"_s : u"前灯"_s + QString::number(i)},
                                     {"pjbm_dd", "B-1"}, {"rk_bs", "1"}}));
        return id;
    }

    // Pairs quantities with line ids by position, so there may be fewer quantities than lines but
    // not more.
    std::vector<CarriedQuantity> typed(const std::vector<double>& quantities) const
    {
        std::vector<CarriedQuantity> q;
        for (std::size_t i = 0; i < quantities.size(); ++i) q.push_back({lineIds_[i], Money::fromDouble(quantities[i])});
        return q;
    }

    // A NULL reads as 0, so a missing value and a stored zero look alike here. The caller's SQL
    // has to fix the row order.
    std::vector<double> column(const QString& sql, const QString& field)
    {
        std::vector<double> values;
        for (const Row& r : db().rows(sql)) values.push_back(r.value(field).toDouble());
        return values;
    }

    std::vector<qint64> lineIds_;
};

TEST_P(QuotationConversionTest, ConversionCases)
{
    for (const ConversionCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same voucher numbers, so rows left by the previous case would be
        // counted again. TempTable is emptied too, to start without locks.
        for (const char* table : {"XSGL001", "XSGL002", "TempTable", "KCGL001"})
            db().exec(u"DELETE FROM "_s + QLatin1String(table));
        // quotation() appends, so without this typed() would hand out the ids of lines deleted
        // above.
        lineIds_.clear();
        header(kSale, u"3"_s);  // a voucher awaiting audit goes back to parked
        const qint64 id = quotation(c.lines);
        // Both outcomes are judged against the refusal. A conversion that succeeds although one
        // was expected fails the emptiness check, and an unexpected refusal fails the comparison
        // with the empty text.
        try {
            const Row q = c.typed ? convertQuotationPart(db(), context(), kSale, id, typed(*c.typed))
                                  : convertWholeQuotation(db(), context(), kSale, id);
            EXPECT_TRUE(c.refusal.isEmpty());
            EXPECT_EQ(q.value("ywdh").toString(), kQuote);
        } catch (const ConversionRefused& refused) {
            EXPECT_EQ(refused.text(), c.refusal);
        }
        EXPECT_EQ(column(u"SELECT sl FROM XSGL002 WHERE ywdh = 'XS-0001' ORDER BY id"_s, u"sl"_s), c.carried);
        EXPECT_EQ(column(u"SELECT sl_yr FROM XSGL002 WHERE ywdh = 'BJ-0001' ORDER BY id"_s, u"sl_yr"_s), c.sl_yr);
        EXPECT_EQ(headerRow(kQuote).value("bj_bs").toString(), QString::fromLatin1(c.bj_bs));
        // The lock on the quotation has to be gone after a refusal as well as after a success.
        EXPECT_EQ(lockHolder(kQuote), QString());
        if (!c.refusal.isEmpty()) {
            // A refusal leaves the sale awaiting audit; the step back to parked belongs to a
            // conversion that succeeds.
            EXPECT_EQ(headerRow(kSale).value("rk_bs").toString(), u"3"_s);
            continue;
        }
        const Row sale = headerRow(kSale);
        EXPECT_EQ(sale.value("rk_bs").toString(), u"1"_s);
        // Sale and quotation point at each other through the same column, ywdh_bj, on their own
        // headers.
        EXPECT_EQ(sale.value("ywdh_bj").toString(), kQuote);
        EXPECT_EQ(sale.value("khmc").toString(), u"华通汽修"_s);
        EXPECT_EQ(sale.value("fkfs").toString(), u"欠款"_s);
        EXPECT_EQ(headerRow(kQuote).value("ywdh_bj").toString(), kSale);
        // Carried with their kind, billing fields, stock row and source, unposted.
        EXPECT_EQ(count(u"XSGL002"_s,
                        u"ywdh = 'XS-0001' AND ywdh_bj = 'BJ-0001' AND pjbm_dd = 'B-1' AND glkc_id IS NOT NULL "
                        "AND COALESCE(rk_bs, '0') = '0' AND COALESCE(sl_1, 0) = 0"_s),
                  int(c.carried.size()));
        // quotation() marks just the 后灯 line with ck_dd "1", so equal counts mean the mark
        // travelled with its line.
        EXPECT_EQ(count(u"XSGL002"_s, u"ywdh = 'XS-0001' AND ck_dd = '1'"_s),
                  count(u"XSGL002"_s, u"ywdh = 'XS-0001' AND pjmc = '后灯'"_s));
        // No quotation line may be left with a pending sl_bc once the conversion has ended.
        EXPECT_EQ(count(u"XSGL002"_s, u"ywdh = 'BJ-0001' AND COALESCE(sl_bc, 0) <> 0"_s), 0);
    }
}

TEST_P(QuotationConversionTest, AQuotationHeldElsewhereOrNotBookedIsNotConverted)
{
    header(kSale, u"1"_s);
    const qint64 id = quotation({{4, 0}});
    lockElsewhere(kQuote);
    try {
        convertWholeQuotation(db(), context(), kSale, id);
        ADD_FAILURE() << "converted while held elsewhere";
    } catch (const ConversionRefused& refused) {
        EXPECT_EQ(refused.text(), u"客户名称:华通汽修\n\n业务单号:BJ-0001\n\n的单据己经被其它用户转入,你不能再转入!"_s);
    }
    EXPECT_EQ(lines(kSale), 0);
    // The refused attempt must not remove the lock that belongs to the other workstation.
    EXPECT_EQ(lockHolder(kQuote), QString::fromLatin1(kOtherIp));
    // Clears the foreign lock, so that the next refusal can come only from the quotation's state.
    db().exec(u"DELETE FROM TempTable"_s);

    // Reopened (parked again by a line edit): off the list and not converted until issued again.
    db().exec(u"UPDATE XSGL001 SET rk_bs = '1' WHERE ywdh = :n"_s, {{"n", kQuote}});
    // The condition holds SQL text and binds, not rows, so the same object can be queried again
    // after the state changes: no row at "1", one row at "4".
    const BoundCondition listed = quotationListCondition(context(), {});
    EXPECT_EQ(db().rows(u"SELECT ywdh FROM XSGL001 WHERE "_s + listed.text, listed.binds).size(), 0u);
    EXPECT_THROW(convertQuotationPart(db(), context(), kSale, id, typed({1})), ConversionRefused);
    db().exec(u"UPDATE XSGL001 SET rk_bs = '4' WHERE ywdh = :n"_s, {{"n", kQuote}});
    EXPECT_EQ(db().rows(u"SELECT ywdh FROM XSGL001 WHERE "_s + listed.text, listed.binds).size(), 1u);
}

TEST_P(QuotationConversionTest, TwoPartialConversionsIntoTwoSalesAndTheViewerListsBoth)
{
    header(kSale, u"1"_s);
    header(kOtherSale, u"1"_s);
    const qint64 id = quotation({{4, 0}, {2, 0}});
    // The first sale takes 1 and 2, the second 3 and 0. That makes 4 of 4 and 2 of 2, so the
    // quotation counts as carried whole. The typed 0 adds no line, which leaves three sales lines
    // for the viewer.
    convertQuotationPart(db(), context(), kSale, id, typed({1, 2}));
    convertQuotationPart(db(), context(), kOtherSale, id, typed({3, 0}));
    // The quotation header remembers just the latest sale, so this field alone could not lead the
    // viewer to both.
    EXPECT_EQ(headerRow(kQuote).value("ywdh_bj").toString(), kOtherSale);
    EXPECT_EQ(headerRow(kQuote).value("bj_bs").toString(), u"2"_s);
    TForm_xsgl_xsd_jd_mx viewer;
    // The number is set before show(), because the grids are checked right after it.
    viewer.QuotationDetailNo = kQuote;
    viewer.show();
    EXPECT_EQ(viewer.windowTitle(), u"报价配件明细"_s);
    EXPECT_EQ(viewer.GridEh_bjmx->recordCount(), 2);
    ASSERT_EQ(viewer.GridEh_xsmx->recordCount(), 3);
    EXPECT_EQ(viewer.GridEh_xsmx->value(0, u"ywdh"_s).toString(), kSale);
    EXPECT_EQ(viewer.GridEh_xsmx->value(2, u"ywdh"_s).toString(), kOtherSale);
}

// The customer that came with a quotation is checked at the issue of the sale.
TEST_P(QuotationConversionTest, TheSaleChecksTheCustomerThatCameWithTheQuotation)
{
    customer(u"华通汽修"_s, {{"tzwl_bs", "己停止"}});
    header(kSale, u"1"_s);
    const qint64 id = quotation({{4, 0}});
    // The conversion itself goes through although the customer is stopped; the refusal comes at
    // the issue.
    convertWholeQuotation(db(), context(), kSale, id);
    vouchers::VoucherHeader h = voucherHeader(kSale);
    try {
        // 40 is the carried quantity 4 at the price of 10.
        issueSalesVoucher(db(), context(), salesKind(), h, issueAmounts(40, 0, 0, 0, 0), vouchers::IssueMode::Direct, clockTime());
        ADD_FAILURE() << "a stopped customer was sold to";
    } catch (const vouchers::IssueRefused& refused) {
        EXPECT_EQ(refused.text(), kStoppedCustomerText);
    }
    // After the refused issue the sale is still parked.
    EXPECT_EQ(headerRow(kSale).value("rk_bs").toString(), u"1"_s);
}

// Two workstations convert one quotation at the same moment, each on its own
// connection: every quantity is carried once.
TEST_P(QuotationConversionTest, TwoConnectionsConvertingOneQuotationCarryEachQuantityOnce)
{
    header(kSale, u"1"_s);
    header(kOtherSale, u"1"_s);
    const qint64 id = quotation({{5, 0}, {3, 0}});
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole" : "partial");
        // Both rounds use the same quotation, so the sales lines are removed and the carried
        // quantities and state reset, while the quotation lines and their ids stay valid for
        // typed().
        db().exec(u"DELETE FROM XSGL002 WHERE ywdh <> 'BJ-0001'"_s);
        db().exec(u"UPDATE XSGL002 SET sl_yr = 0"_s);
        db().exec(u"UPDATE XSGL001 SET bj_bs = '0' WHERE ywdh = 'BJ-0001'"_s);
        // Every thread writes its own slot and the slots are read after both joins, so they need
        // no mutex. Failures are collected as text because an exception leaving a thread function
        // would end the whole program.
        std::array<int, 2> converted{};
        std::array<QString, 2> failures;
        std::barrier together(2);
        const auto workstation = [&](int ws) {
            try {
                // The connection is opened before the barrier, so that the time it takes does not
                // separate the two conversions. With one connection per thread, it is the database
                // that has to keep them apart.
                auto conn = scratch().connect();
                // A copy of the context with its own address, so that the two threads appear as
                // different workstations to the locking.
                UserContext own = context();
                own.WorkstationIP = ws == 0 ? u"192.168.1.10"_s : u"192.168.1.11"_s;
                const QString sale = ws == 0 ? kSale : kOtherSale;
                together.arrive_and_wait();
                try {
                    if (whole) convertWholeQuotation(*conn, own, sale, id);
                    else convertQuotationPart(*conn, own, sale, id, typed({3, 2}));
                    converted[ws] = 1;
                } catch (const ConversionRefused&) {
                }
            } catch (const DbError& e) {
                failures[ws] = e.text();
            }
        };
        std::thread first(workstation, 0);
        std::thread second(workstation, 1);
        first.join();
        second.join();
        EXPECT_TRUE(failures[0].isEmpty() && failures[1].isEmpty())
            << failures[0].toStdString() << failures[1].toStdString();
        const double carried =
            db().scalar(u"SELECT COALESCE(SUM(sl), 0) FROM XSGL002 WHERE ywdh_bj = 'BJ-0001'"_s).toDouble();
        const double marked = db().scalar(u"SELECT SUM(sl_yr) FROM XSGL002 WHERE ywdh = 'BJ-0001'"_s).toDouble();
        // What arrived in the sales must equal what the quotation lines say was carried; a lost
        // update or a double carry would break this.
        EXPECT_DOUBLE_EQ(carried, marked);
        if (whole) {
            EXPECT_EQ(converted[0] + converted[1], 1);
            // All of 5 + 3, carried by the single winner.
            EXPECT_DOUBLE_EQ(carried, 8);
        } else {
            // 3 of 5 and 2 of 3 fit once; the second asks 3 of what is left (2) and is refused.
            EXPECT_EQ(converted[0] + converted[1], 1);
            EXPECT_DOUBLE_EQ(carried, 5);
        }
        EXPECT_EQ(lockHolder(kQuote), QString());
    }
}

// A sales line carried from a quotation gives what it carried back when it
// is deleted or its voucher voided, in the same transaction, so that the
// quotation can be converted again.
TEST_P(QuotationConversionTest, DeletingOrVoidingWhatWasCarriedGivesItBackToTheQuotation)
{
    header(kSale, u"1"_s);
    header(kOtherSale, u"1"_s);
    const qint64 id = quotation({{4, 0}, {2, 0}});
    convertQuotationPart(db(), context(), kSale, id, typed({3, 2}));
    convertQuotationPart(db(), context(), kOtherSale, id, typed({1, 0}));
    // These helpers query the database at every call, so each check sees the state after the step
    // before it.
    const auto carried = [&] { return column(u"SELECT sl_yr FROM XSGL002 WHERE ywdh = 'BJ-0001' ORDER BY id"_s, u"sl_yr"_s); };
    const auto carryState = [&] { return headerRow(kQuote).value("bj_bs").toString(); };
    const auto carriedLine = [&](const QString& sale, const QString& pjmc) {
        return db().scalar(u"SELECT id FROM XSGL002 WHERE ywdh = :n AND pjmc = :m"_s, {{"n", sale}, {"m", pjmc}})
            .toLongLong();
    };
    // 3 + 1 on the first line and 2 + 0 on the second: everything is carried at the start.
    ASSERT_EQ(carried(), (std::vector<double>{4, 2}));
    ASSERT_EQ(carryState(), u"2"_s);

    // Deleting the 后灯 line returns its 2, so the second line falls to 0 and the state to part
    // carried.
    EXPECT_TRUE(deleteSalesLine(db(), context(), salesKind(), kSale, carriedLine(kSale, u"后灯"_s)));
    EXPECT_EQ(carried(), (std::vector<double>{4, 0}));
    EXPECT_EQ(carryState(), u"1"_s);

    // A line changed after the carry gives back what it carried, not what it holds now.
    const vouchers::LineValues raised{{.pjmc = u"前灯0"_s, .sl = 3_money, .price = 10_money}};
    // The line carried 1 and is raised to 3. The void below has to return the 1, which takes the
    // first line from 4 to 3; returning 3 would leave 1.
    editSalesLine(db(), context(), salesKind(), voucherHeader(kOtherSale), carriedLine(kOtherSale, u"前灯0"_s), raised);
    voidSalesVoucher(db(), context(), salesKind(), kOtherSale);
    EXPECT_EQ(carried(), (std::vector<double>{3, 0}));
    EXPECT_EQ(carryState(), u"1"_s);

    // The void of the issued sale gives stock and carry back together: the
    // quotation is listed again and converts whole.
    issueSalesVoucher(db(), context(), salesKind(), voucherHeader(kSale), issueAmounts(30, 0, 0, 0, 0), vouchers::IssueMode::Direct, clockTime());
    // The stock row is looked up through the sale's line, so this has to happen before the sale is
    // voided.
    const qint64 row = db().scalar(u"SELECT glkc_id FROM XSGL002 WHERE ywdh = :n"_s, {{"n", kSale}}).toLongLong();
    // The remaining line of 3 went out at the issue: 10 - 3 = 7.
    ASSERT_DOUBLE_EQ(stockOf(row), 7);
    voidSalesVoucher(db(), context(), salesKind(), kSale);
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
    EXPECT_EQ(carried(), (std::vector<double>{0, 0}));
    EXPECT_EQ(carryState(), u"0"_s);
    const BoundCondition listed = quotationListCondition(context(), {});
    EXPECT_EQ(db().rows(u"SELECT ywdh FROM XSGL001 WHERE "_s + listed.text, listed.binds).size(), 1u);
    const QString third = u"XS-0003"_s;
    header(third, u"1"_s);
    // With everything given back, a whole conversion carries the full 4 and 2 again.
    convertWholeQuotation(db(), context(), third, id);
    EXPECT_EQ(column(u"SELECT sl FROM XSGL002 WHERE ywdh = 'XS-0003' ORDER BY id"_s, u"sl"_s), (std::vector<double>{4, 2}));

    // A void that fails half-way gives nothing back.
    db().exec(u"DROP TABLE SJWH005"_s);
    // The dropped table makes the void fail with a DbError. That the lines and carried quantities
    // are unchanged afterwards shows that the steps already done were rolled back. The table stays
    // missing, so this has to be the last part of the test.
    EXPECT_THROW(voidSalesVoucher(db(), context(), salesKind(), third), DbError);
    EXPECT_EQ(carried(), (std::vector<double>{4, 2}));
    EXPECT_EQ(carryState(), u"2"_s);
    EXPECT_EQ(lines(third), 2);
}

// The partial dialog shows a line's numbers in full, as stored.
TEST_P(QuotationConversionTest, ThePartialDialogShowsTheLinesNumbersInFull)
{
    // The quantity is chosen with seven significant digits, and times the price of 10 it gives
    // 1234565. Formatting with the usual six digits would round it or switch to an exponent.
    const qint64 id = quotation({{123456.5, 0}});
    TForm_xsgl_xsd_jd_bj dialog(u"XS-0001"_s, id, kQuote);
    // Calling FormShow directly fills the grid without opening the dialog modally.
    dialog.FormShow();
    ASSERT_EQ(dialog.GridEh_bjpj->rowCount(), 1);
    EXPECT_EQ(dialog.GridEh_bjpj->item(0, 3)->text(), u"123456.5"_s);  // 数量
    EXPECT_EQ(dialog.GridEh_bjpj->item(0, 8)->text(), u"1234565"_s);   // 销售金额
}

// The window: the take-over's second page lists the quotation, the partial
// dialog keeps what is typed across its tick, and the window shows the sale.
TEST_P(QuotationConversionTest, ThePartialDialogCarriesWhatIsTypedIntoTheWindowsVoucher)
{
    dictionaryItem(u"发票类型"_s, u"普通发票"_s, u"0"_s, u"1"_s);
    dictionaryItem(u"付款方式"_s, u"欠款"_s, u"0"_s, u"1"_s);
    // The first line has 3 left and the second nothing, so the partial dialog starts with a single
    // row.
    quotation({{4, 1}, {2, 2}});
    auto w = std::make_unique<TForm_xsgl_xsd>();
    w->show();
    const QString number = w->ywdh->text();
    // The handlers nest as the dialogs do: this one waits for Ctrl+Z below, and the inner one has
    // to be registered before the button that opens the partial dialog is clicked.
    platform().onModal<TForm_xsgl_xsd_jd>([&](TForm_xsgl_xsd_jd& d) {
        d.PageControl->setCurrentIndex(1);
        QTest::keyClick(&d, Qt::Key_F1);
        // Inside a handler a failed ASSERT leaves just the lambda, not the test.
        ASSERT_EQ(d.GridEh_bj->recordCount(), 1);
        platform().onModal<TForm_xsgl_xsd_jd_bj>([&](TForm_xsgl_xsd_jd_bj& p) {
            EXPECT_EQ(p.windowTitle(), u"报价单待转销售单"_s);
            ASSERT_EQ(p.GridEh_bjpj->rowCount(), 1);  // the line carried whole is not shown
            p.GridEh_bjpj->item(0, 6)->setText(u"2"_s);
            // Ticking the box brings the fully carried line into view and changes the rows, so the
            // 2 typed before it must be kept.
            p.C_show->click();
            ASSERT_EQ(p.GridEh_bjpj->rowCount(), 2);
            EXPECT_EQ(p.GridEh_bjpj->item(0, 6)->text(), u"2"_s);
            // The answer has to be waiting before the click, since the question appears while the
            // click is still being handled.
            platform().answer(MessageAnswer::Yes, u"您确定要将配件转入销售单吗？"_s);
            p.Btn_1->click();
        });
        d.RzBitBtn1->click();
        EXPECT_FALSE(d.isVisible());
    });
    QTest::keyClick(w->partnerName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ywdh->text(), number);
    // After the take-over the window holds the lock on its own voucher number.
    EXPECT_EQ(lockHolder(number), context().WorkstationIP);
    EXPECT_EQ(w->partnerName->text(), u"华通汽修"_s);
    EXPECT_EQ(w->fkfs->currentText(), u"欠款"_s);
    EXPECT_EQ(w->lineGrid->recordCount(), 1);
    EXPECT_EQ(w->takeOverCaption(), u"取消转入"_s);
    // 1 was carried before and 2 now, so 3 of 4 is still a partial carry.
    EXPECT_EQ(headerRow(kQuote).value("bj_bs").toString(), u"1"_s);
}

// The take-over's quotation list shows the carry state as its picture, with
// the pictures' legend, as the quotation history does.
TEST_P(QuotationConversionTest, TheQuotationListShowsTheCarryStateAsItsPicture)
{
    // The state "1" is passed in to agree with the line, of which 1 of 4 is already carried.
    quotation({{4, 1}}, u"1"_s);
    auto w = std::make_unique<TForm_xsgl_xsd>();
    w->show();
    platform().onModal<TForm_xsgl_xsd_jd>([&](TForm_xsgl_xsd_jd& d) {
        d.PageControl->setCurrentIndex(1);
        QTest::keyClick(&d, Qt::Key_F1);
        ASSERT_EQ(d.GridEh_bj->recordCount(), 1);
        // The cell keeps the code as its value; the picture affects just how it is displayed.
        EXPECT_EQ(d.GridEh_bj->value(0, u"bj_bs"_s).toString(), u"1"_s);
        EXPECT_TRUE(vouchers::showsCodeIcons(*d.GridEh_bj, u"bj_bs"_s));
        QStringList legend;
        // A legend entry is recognised by a label with a picture whose parent holds the text as
        // its second label. value(1) gives a null pointer when there is none, which the ASSERT
        // catches.
        for (const QLabel* label : d.PageControl->currentWidget()->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                const auto* text = label->parentWidget()->findChildren<QLabel*>().value(1);
                ASSERT_NE(text, nullptr);
                legend << text->text();
            }
            // The legend must not also spell the codes out as text beside the pictures.
            EXPECT_FALSE(label->text().startsWith(u"0 "_s) || label->text().startsWith(u"1 "_s)) << label->text().toStdString();
        }
        EXPECT_EQ(legend, (QStringList{u"- 单据全部未成交(未转入)"_s, u"- 单据部分成交(部分转入)"_s}));
        d.reject();
    });
    QTest::keyClick(w->partnerName, Qt::Key_Z, Qt::ControlModifier);
    // The quotation history pictures the same column.
    TForm_xsgl_bjlscx history;
    // The history window is never shown, so the pictures have to be in place once it is
    // constructed.
    EXPECT_TRUE(vouchers::showsCodeIcons(*history.headerGrid, u"bj_bs"_s));
}

// A converted quotation brings its customer as a pick does: the window shows
// the customer's arrears (the booked sales less what was received; the
// quotation itself owes nothing).
TEST_P(QuotationConversionTest, AConversionShowsTheCustomersArrearsAsAPickDoes)
{
    dictionaryItem(u"发票类型"_s, u"普通发票"_s, u"0"_s, u"1"_s);
    dictionaryItem(u"付款方式"_s, u"欠款"_s, u"0"_s, u"1"_s);
    customer(u"华通汽修"_s, {{"bm", "K01"}, {"mc_jm", "HTQX"}});
    // The expected arrears are 1234.5 - 1000 = 234.50. The second voucher belongs to another
    // customer and would raise the sum by 50 if the customer were not filtered.
    header(u"XS-OLD"_s, u"2"_s, {{"khmc", "华通汽修"}, {"zjje", 1234.5}, {"yisje", 1000}});
    header(u"XS-OTHER"_s, u"4"_s, {{"khmc", "华南欠款"}, {"zjje", 50}});
    quotation({{4, 0}});
    auto w = std::make_unique<TForm_xsgl_xsd>();
    w->show();
    // Empty before the conversion, so the amount seen later must come from the take-over.
    ASSERT_EQ(w->L_qkze->text(), QString());
    platform().onModal<TForm_xsgl_xsd_jd>([&](TForm_xsgl_xsd_jd& d) {
        d.PageControl->setCurrentIndex(1);
        QTest::keyClick(&d, Qt::Key_F1);
        ASSERT_EQ(d.GridEh_bj->recordCount(), 1);
        platform().answer(MessageAnswer::Yes, u"您确定要将报价单号为【BJ-0001】单据中的配件全部转成销售单吗?"_s);
        d.Btn_6->click();
        EXPECT_FALSE(d.isVisible());
    });
    QTest::keyClick(w->partnerName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->partnerName->text(), u"华通汽修"_s);
    EXPECT_EQ(w->lineGrid->recordCount(), 1);
    EXPECT_EQ(w->L_qkze->text(), u"￥234.50"_s);
    // The question answered above is the one message; taking over the customer raises no other.
    EXPECT_EQ(platform().messageTexts().size(), 1u);
}

}  // namespace

// Instantiates the suite, the concurrent conversion included, so the locking is exercised for each
// parameter the macro supplies.
AXLE_ON_BOTH_ENGINES(QuotationConversionTest);

}  // namespace axle::test
