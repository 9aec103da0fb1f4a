/*
 * Exercises return vouchers end to end: a receipt is posted into the database, a return of part of
 * it is parked, and issuing, auditing or the dialog then acts on that return. Before each test,
 * SetUp leaves the fixture's voucher object describing the return, with matching header and line
 * rows in the database. The tests pass th_stock_js as the posting step and read back header,
 * lines, stock, returnable quantities and suppliers. Because these change together, a test that
 * needs a second return calls makeReturn again first.
 */
#include "PurchaseVoucherFixture.h"

#include "purchasing/PurchaseIssue.h"
#include "purchasing/ReturnPosting.h"
#include "purchasing/TForm_jhgl_thd_js.h"

#include <QTest>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;
using namespace axle::vouchers;

using Dialog = TForm_jhgl_thd_js;

// The fixture's receipt, posted; then a parked return of part of both its
// lines: 3 brake pads back from store A, 1 oil filter from store B, where
// no oil filter is stocked.
class ReturnIssueTest : public PurchaseVoucherTest {
protected:
    void SetUp() override
    {
        PurchaseVoucherTest::SetUp();
        makeReturn();
    }

    // The receipt has to be issued before the return rows are inserted, because the return lines
    // are copied from its lines and the update of returnable quantities has no WHERE clause.
    void makeReturn()
    {
        makeVoucher();
        // On a repeated call the voucher may still carry the previous return's reason, which does
        // not belong on the receipt.
        voucher.reason.reset();
        db().exec(u"UPDATE JHGL002 SET sl_yk = sl, sl_kt = sl"_s);
        issuePurchaseVoucher(db(), context(), voucher, {}, IssueMode::Direct, clockTime());
        // Clears what issuing the receipt registered, so a supplier found later comes from issuing
        // the return.
        db().exec(u"DELETE FROM KHGL002"_s);

        // A reference, so these assignments turn the fixture's own voucher into the return. The
        // total is 3 x 5 + 1 x 25 = 40 and must agree with the lines added below.
        vouchers::VoucherHeader& h = voucher;
        h.ywdh = kReturn;
        h.total = 40_money;
        h.transport = u"汽运"_s;
        h.packing = u"纸箱"_s;
        h.reason = u"质量问题"_s;
        db().exec(u"INSERT INTO JHGL001 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) "
                  "VALUES (:ywdh, '1', 40, :tenant, 'X', '别人')"_s,
                  {{u"ywdh"_s, kReturn}, {u"tenant"_s, kTenantCode}});
        returnLine(u"刹车片"_s, u"A"_s, 3, 5);
        returnLine(u"机油滤芯"_s, u"B"_s, 1, 25);
    }

    // Copies the receipt line named pjmc and links it back through ywdh_dh and glth_id. ck is the
    // store the goods leave, while ck_y_th keeps the receipt's store. A name that matches no
    // receipt line inserts nothing, without an error.
    void returnLine(const QString& pjmc, const QString& ck, double sl, double jhdj)
    {
        db().exec(u"INSERT INTO JHGL002 (ywdh, ywdh_dh, glth_id, pjbm, pjmc, cx, cd, dw, ck, ck_y_th, hw, sl, sl_yk, "
                  "jhdj, SOFT_ZFDMC, sys_Code, sys_Name) SELECT :ywdh, ywdh, id, pjbm, pjmc, cx, cd, dw, :ck, ck, hw, "
                  ":sl, sl, :jhdj, SOFT_ZFDMC, 'X', '别人' FROM JHGL002 WHERE ywdh = :source AND pjmc = :pjmc"_s,
                  {{u"ywdh"_s, kReturn}, {u"ck"_s, ck}, {u"sl"_s, sl}, {u"jhdj"_s, jhdj},
                   {u"source"_s, kReceiptNumber}, {u"pjmc"_s, pjmc}});
    }

    // The column list serves both as SQL and as lookup keys, so names must be separated by exactly
    // a comma and one space. Non-text values go through double, so 17 prints as "17" whatever
    // numeric type the driver returns, and NULL prints as "0".
    QStringList linesOf(const QString& ywdh, const char* columns)
    {
        QStringList lines;
        for (const Row& r : db().rows(u"SELECT %1 FROM JHGL002 WHERE ywdh = :ywdh ORDER BY id"_s.arg(QLatin1String(columns)),
                                      {{u"ywdh"_s, ywdh}})) {
            QStringList values;
            for (const QString& column : QString::fromLatin1(columns).split(u", "_s)) {
                const QVariant v = r.value(column);
                values << (v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble()));
            }
            lines << values.join(u'/');
        }
        return lines;
    }
    // "rk_bs/zzsl" of the return's lines; sl_kt of the receipt's.
    QStringList returnLines() { return linesOf(kReturn, "rk_bs, zzsl"); }
    QStringList returnable() { return linesOf(kReceiptNumber, "sl_kt"); }

    int run(const std::function<void(Dialog&)>& drive) { return runDialog<Dialog>(drive); }

    const QString kReceiptNumber = u"RK-240315-0001"_s;
    const QString kReturn = u"RT-240315-0001"_s;
    // The posted receipt's stock and returnable quantities, and after the return.
    const QStringList receivedStock{u"刹车片 20@4.5"_s, u"机油滤芯 2@25"_s};
    // Returning 3 at 5 takes 15 from 20 x 4.5 = 90, leaving 75 / 17 = 4.41. Store B had no oil
    // filter, so it gets its own row of -1 and store A keeps its 2.
    const QStringList returnedStock{u"刹车片 17@4.41"_s, u"机油滤芯 2@25"_s, u"机油滤芯 -1@25"_s};
    const QStringList fullyReturnable{u"10"_s, u"2"_s};
    // 10 - 3 and 2 - 1.
    const QStringList partlyReturnable{u"7"_s, u"1"_s};
};

// The direct issue posts the return, lowers the receipt's returnable
// quantities and books the header "2" with the return's own columns; the
// submit books "3" and leaves stock and returnable quantities to the audit.
TEST_P(ReturnIssueTest, DirectAndSubmit)
{
    const struct {
        IssueMode mode;
        const char* state;
        QStringList lines;
        QStringList stock;
        QStringList returnable;
    } cases[] = {
        {IssueMode::Direct, "2", {u"1/17"_s, u"1/17"_s}, returnedStock, partlyReturnable},
        {IssueMode::Submit, "3", {u"0/17"_s, u"0/17"_s}, receivedStock, fullyReturnable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case needs a parked return; the direct case leaves its own one posted.
        makeReturn();
        // 10000 units make 1, so the amounts are 5, 20 and 25; the last two are read back as sfje
        // and hxje.
        issuePurchaseVoucher(db(), context(), voucher, {Money::fromUnits(50000), Money::fromUnits(200000), Money::fromUnits(250000)}, c.mode, clockTime(), th_stock_js);
        const Row h = headerRow();
        EXPECT_EQ(h.value("rk_bs").toString(), QString::fromLatin1(c.state));
        EXPECT_EQ(h.value("ysfs").toString(), u"汽运"_s);
        EXPECT_EQ(h.value("bzfs").toString(), u"纸箱"_s);
        EXPECT_EQ(h.value("thyy").toString(), u"质量问题"_s);
        EXPECT_DOUBLE_EQ(h.value("zjje").toDouble(), 40);
        EXPECT_DOUBLE_EQ(h.value("sfje").toDouble(), 20);
        EXPECT_DOUBLE_EQ(h.value("hxje").toDouble(), 25);
        // Both modes write 17 to the lines, but only the direct issue marks them as posted with
        // "1".
        EXPECT_EQ(returnLines(), c.lines);
        EXPECT_EQ(stockRows(), c.stock);
        EXPECT_EQ(returnable(), c.returnable);
        EXPECT_EQ(suppliers(), registeredSupplier);
    }
}

// The audit of a submitted return later posts it once.
TEST_P(ReturnIssueTest, ASubmittedReturnIsPostedByTheAudit)
{
    issuePurchaseVoucher(db(), context(), voucher, {}, IssueMode::Submit, clockTime(), th_stock_js);
    // The audit's own 13 replaces the 17 that the submit wrote to the lines.
    th_stock_js(db(), context(), kReturn, 13_money);
    EXPECT_EQ(stockRows(), returnedStock);
    EXPECT_EQ(returnable(), partlyReturnable);
    EXPECT_EQ(returnLines(), (QStringList{u"1/13"_s, u"1/13"_s}));
}

// Header state, returnable quantities and stock move together: a return is
// posted once, and a refused return changes none of them.
TEST_P(ReturnIssueTest, OneTransactionWithTheHeader)
{
    issuePurchaseVoucher(db(), context(), voucher, {}, IssueMode::Direct, clockTime(), th_stock_js);
    // Had the second issue posted again, the returnable quantities would fall to 4 and 0.
    EXPECT_THROW(issuePurchaseVoucher(db(), context(), voucher, {}, IssueMode::Direct, clockTime(), th_stock_js), IssueRefused);
    EXPECT_EQ(returnable(), partlyReturnable);
    EXPECT_EQ(stockRows(), returnedStock);

    // Another workstation returned the brake pads meanwhile.
    makeReturn();
    // 2 is less than the 3 being returned, while the oil filter could still be returned.
    db().exec(u"UPDATE JHGL002 SET sl_kt = 2 WHERE ywdh = :ywdh AND pjmc = '刹车片'"_s, {{u"ywdh"_s, kReceiptNumber}});
    try {
        issuePurchaseVoucher(db(), context(), voucher, {}, IssueMode::Direct, clockTime(), th_stock_js);
        ADD_FAILURE() << "issued";
    } catch (const ReturnRefused& refused) {
        EXPECT_EQ(refused.text(), u"业务单号[RK-240315-0001]中配件[刹车片]的[退货数量:3] 大于 [可退数量:2],不能退货!"_s);
    }
    EXPECT_EQ(headerRow().value("rk_bs").toString(), u"1"_s);
    EXPECT_EQ(returnLines(), (QStringList{u"0/0"_s, u"0/0"_s}));
    // The oil filter stays at 2 although its own line was valid: one refused line holds back the
    // whole return.
    EXPECT_EQ(returnable(), (QStringList{u"2"_s, u"2"_s}));
    EXPECT_EQ(stockRows(), receivedStock);
    EXPECT_TRUE(suppliers().isEmpty());
}

TEST_P(ReturnIssueTest, DialogTextsAndNames)
{
    // With this flag the dialog starts with the full receivable as the received amount.
    voucher.paymentFlag = u"1"_s;
    run([&](Dialog& d) {
        EXPECT_EQ(d.objectName(), u"Form_jhgl_thd_js"_s);
        EXPECT_EQ(d.windowTitle(), u"入库退货开单"_s);
        EXPECT_EQ(d.Btn_1->text(), u"入库退货[F1]"_s);
        EXPECT_EQ(d.Btn_2->text(), u"审核退货[F1]"_s);
        EXPECT_EQ(d.ysje->objectName(), u"ysje"_s);
        EXPECT_EQ(d.bcsk->objectName(), u"bcsk"_s);
        EXPECT_FALSE(d.ysje->isReadOnly());
        EXPECT_EQ(d.bcsk->text(), u"40.00"_s);  // received on the spot
        // The 5 typed here raises the receivable from 40 to 45, and the received amount follows.
        type(d.yfyf, "5");
        EXPECT_EQ(d.ysje->text(), u"45.00"_s);
        EXPECT_EQ(d.bcsk->text(), u"45.00"_s);
    });
}

// F1 with the direct button offered posts the return; a received amount
// above the receivable and an over-return are refused in information boxes
// and the dialog stays open.
TEST_P(ReturnIssueTest, DialogIssuesAndRefuses)
{
    // Set before the dialog opens, so that F1 issues directly instead of submitting.
    context().Parameters.rksfsh = u"0"_s;
    const int result = run([&](Dialog& d) {
        type(d.bcsk, "40.01");
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.bcsk);

        // 40 passes the amount check, so the next refusal comes from the returnable quantity.
        db().exec(u"UPDATE JHGL002 SET sl_kt = 0 WHERE ywdh = :ywdh AND pjmc = '机油滤芯'"_s,
                  {{u"ywdh"_s, kReceiptNumber}});
        type(d.bcsk, "40");
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());

        db().exec(u"UPDATE JHGL002 SET sl_kt = 2 WHERE ywdh = :ywdh AND pjmc = '机油滤芯'"_s,
                  {{u"ywdh"_s, kReceiptNumber}});
        // Succeeds only because the refused attempt left the header parked.
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_FALSE(d.isVisible());
    });
    const auto& messages = platform().messages();
    // Exactly two messages: the successful issue shows none. ASSERT stops the test before the
    // indexing below.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, u"本次收款不能大于应收金额!"_s);
    EXPECT_EQ(messages[1].text, u"业务单号[RK-240315-0001]中配件[机油滤芯]的[退货数量:1] 大于 [可退数量:0],不能退货!"_s);
    for (const auto& message : messages) EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(headerRow().value("rk_bs").toString(), u"2"_s);
    EXPECT_EQ(stockRows(), returnedStock);
    EXPECT_EQ(returnable(), partlyReturnable);
}

// TEST_P bodies run only once instantiated, so the SQL above has to work on both engines.
AXLE_ON_BOTH_ENGINES(ReturnIssueTest);

}  // namespace
}  // namespace axle::test
