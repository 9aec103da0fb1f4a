/*
 * Checks the history windows for receipts and orders, from the search filters to the detail view
 * and the reprint. The fixture writes headers and lines into current and archived tables, with
 * states, payments and a tenant chosen so that each filter has rows to keep and rows to drop. Each
 * test opens a window, sets its fields, triggers a query by button or F1 and compares the grid
 * with the expected numbers in order. The kind has to be set on the receipt window before a query,
 * otherwise its grids stay empty, whereas the order window is used without setting one.
 */
#include "purchasing/TForm_jhgl_pjmx.h"
#include "support/SourceTree.h"
#include "purchasing/TForm_jhgl_rkd_jd_mx.h"
#include "purchasing/TForm_jhgl_rklscx.h"

#include "common/Settings.h"
#include "support/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using purchasing::TForm_jhgl_dhlscx;
using purchasing::TForm_jhgl_rklscx;

// Headers and lines of receipts, returns and orders, current and archived,
// and a receipt of another tenant.
class PurchaseHistoryTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The windows derive their preset range from today, so it is fixed before a window opens.
        platform().setToday(QDate(2024, 3, 20));
        // States 2 and 4 count as booked and appear in the header history; 1 and 3 do not. The
        // last two amounts are the total and the part already paid, which the payment filter
        // compares: 100 of 100, 50 of 200 and 0 of 300.
        voucher(u"JHGL001"_s, u"RK-0001"_s, u"2"_s, u"2024-03-01"_s, u"华通配件"_s, u"HTPJ"_s, 100, 100);  // paid
        voucher(u"JHGL001"_s, u"RK-0002"_s, u"4"_s, u"2024-03-05"_s, u"华通配件"_s, u"HTPJ"_s, 200, 50);   // part
        voucher(u"JHGL001"_s, u"RK-0003"_s, u"2"_s, u"2024-03-10"_s, u"远大汽配"_s, u"YDQP"_s, 300, 0);    // open
        voucher(u"JHGL001"_s, u"RK-0004"_s, u"1"_s, u"2024-03-10"_s, u"华通配件"_s, u"HTPJ"_s, 50, 0);     // parked
        voucher(u"JHGL001"_s, u"RK-0005"_s, u"3"_s, u"2024-03-10"_s, u"华通配件"_s, u"HTPJ"_s, 50, 0);     // submitted
        voucher(u"JHGL001"_s, u"RT-0001"_s, u"2"_s, u"2024-03-10"_s, u"华通配件"_s, u"HTPJ"_s, 10, 0);
        // JHGL004 and JHGL005 hold the archived headers and lines, JHGL001 and JHGL002 the current
        // ones.
        voucher(u"JHGL004"_s, u"RK-0090"_s, u"4"_s, u"2023-01-10"_s, u"华通配件"_s, u"HTPJ"_s, 90, 90);
        voucher(u"JHGL001"_s, u"RK-0099"_s, u"2"_s, u"2024-03-10"_s, u"华通配件"_s, u"HTPJ"_s, 1, 0, u"OTHER"_s);
        line(u"JHGL002"_s, u"RK-0001"_s, u"P-1"_s, u"刹车片"_s, u"SCP"_s);
        // Belongs to a parked receipt, which the header search hides but the line search shows.
        line(u"JHGL002"_s, u"RK-0004"_s, u"P-2"_s, u"机油滤芯"_s, u"JYLX"_s);
        line(u"JHGL005"_s, u"RK-0090"_s, u"P-9"_s, u"火花塞"_s, u"HHS"_s);
        line(u"JHGL002"_s, u"RK-0099"_s, u"P-1"_s, u"刹车片"_s, u"SCP"_s, u"OTHER"_s);
    }

    void voucher(const QString& table, const QString& ywdh, const QString& state, const QString& date,
                 const QString& supplier, const QString& initials, double total, double paid,
                 const QString& tenant = kTenantCode, const QString& takenOver = u"0"_s)
    {
        // The table name is joined into the statement because a bind can stand for a value only.
        // The column sl is fixed at 13 here, whereas line() stores 2 in its own sl and the 13 in
        // zzsl.
        db().exec(u"INSERT INTO "_s + table
                      + u" (ywdh, rk_bs, ywrq, ywsj, gysmc, gysmc_jm, zjje, sfje, sl, dh_bs, SOFT_ZFDMC) "
                        u"VALUES (:ywdh, :state, :date, '09:30:00', :supplier, :initials, :total, :paid, 13, :dh, :tenant)"_s,
                  {{u"ywdh"_s, ywdh}, {u"state"_s, state}, {u"date"_s, QDate::fromString(date, Qt::ISODate)},
                   {u"supplier"_s, supplier}, {u"initials"_s, initials}, {u"total"_s, total}, {u"paid"_s, paid},
                   {u"dh"_s, takenOver}, {u"tenant"_s, tenant}});
    }

    void line(const QString& table, const QString& ywdh, const QString& pjbm, const QString& pjmc, const QString& jm,
              const QString& tenant = kTenantCode)
    {
        // Each line has a quantity of 2 at 10, with 12 in ycdj, so the computed columns can be
        // worked out by hand.
        db().exec(u"INSERT INTO "_s + table
                      + u" (ywdh, pjbm, pjmc, pjmc_jm, sl, jhdj, ycdj, zzsl, SOFT_ZFDMC) "
                        u"VALUES (:ywdh, :pjbm, :pjmc, :jm, 2, 10, 12, 13, :tenant)"_s,
                  {{u"ywdh"_s, ywdh}, {u"pjbm"_s, pjbm}, {u"pjmc"_s, pjmc}, {u"jm"_s, jm}, {u"tenant"_s, tenant}});
    }

    static QStringList numbers(const DataGrid& grid)
    {
        // Keeps the order of the grid, so a comparison checks the sorting too.
        QStringList result;
        for (int row = 0; row < grid.recordCount(); ++row) result << grid.value(row, u"ywdh"_s).toString();
        return result;
    }
};

TEST_P(PurchaseHistoryTest, HeaderSearchListsBookedVouchersOfTheKindFromTheChosenSource)
{
    TForm_jhgl_rklscx w;
    w.VoucherKind = u"RK"_s;
    w.show();
    EXPECT_EQ(LookupTargets::openTarget(u"rklscx_pjmc"_s), w.pjmc);
    EXPECT_EQ(w.rq1->date(), QDate(2024, 2, 20));
    EXPECT_EQ(w.rq2->date(), QDate(2024, 3, 20));
    QTest::mouseClick(w.headerQuery, Qt::LeftButton);
    // newest first; no parked, submitted, return or other tenant's voucher
    EXPECT_EQ(numbers(*w.headerGrid), (QStringList{u"RK-0003"_s, u"RK-0002"_s, u"RK-0001"_s}));
    // 300 + 200 + 100, the totals of the three listed receipts.
    EXPECT_EQ(w.headerGrid->footerText(w.headerGrid->columnOf(u"zjje"_s)), u"600.00"_s);

    w.archivedHeaders->setChecked(true);
    QTest::mouseClick(w.headerQuery, Qt::LeftButton);
    EXPECT_EQ(numbers(*w.headerGrid), QStringList{u"RK-0090"_s});
    w.bothHeaders->setChecked(true);
    QTest::mouseClick(w.headerQuery, Qt::LeftButton);
    // Three current receipts and one archived.
    EXPECT_EQ(numbers(*w.headerGrid).size(), 4);

    // "明细" shows the lines of the current voucher, also of an archived one
    w.headerGrid->setCurrentRow(3);
    // The viewer is modal, so its checks are handed over before the click that opens it, and it
    // has to be dismissed there for the click to return.
    platform().onModal<purchasing::TForm_jhgl_pjmx>([](purchasing::TForm_jhgl_pjmx& viewer) {
        EXPECT_EQ(viewer.LinesVoucherNo, u"RK-0090"_s);
        EXPECT_EQ(viewer.GridEh_pjmx->recordCount(), 1);
        viewer.reject();
    });
    QTest::mouseClick(w.headerDetail, Qt::LeftButton);

    // the line page: lines of vouchers in any state, by number
    w.PageControl->setCurrentWidget(w.TabSheet2);
    // F1 searches the page that is in front, so the line page is selected first.
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(numbers(*w.lineGrid), (QStringList{u"RK-0001"_s, u"RK-0004"_s}));
    // 2 × 12, the quantity times ycdj.
    EXPECT_EQ(w.lineGrid->value(0, u"ycje"_s).toDouble(), 24);
    w.archivedLines->setChecked(true);
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(numbers(*w.lineGrid), QStringList{u"RK-0090"_s});
    w.bothLines->setChecked(true);
    w.pjmc->setText(u"hhs"_s);  // fuzzy by the initials, any letter case
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(numbers(*w.lineGrid), QStringList{u"RK-0090"_s});
}

// Money shows to the cent, as the voucher windows show it: the headers' net
// amount and tax, the lines' net price, unit tax and tax, and their sums.
TEST_P(PurchaseHistoryTest, MoneyShowsToTheCent)
{
    TForm_jhgl_rklscx w;
    w.VoucherKind = u"RK"_s;
    w.show();
    // Reads the display text from the grid's model, since value() was used above for the raw
    // number and would not show the rounding. The footer text is added as the last entry.
    const auto shown = [](const DataGrid& grid, const char* field) {
        QStringList texts;
        const int column = grid.columnOf(QString::fromLatin1(field));
        for (int row = 0; row < grid.recordCount(); ++row) texts << grid.model().index(row, column).data().toString();
        return texts << grid.footerText(column);
    };
    // At 13%: 300, 200 and 100 are net 265.4867, 176.9912 and 88.4956.
    QTest::mouseClick(w.headerQuery, Qt::LeftButton);
    ASSERT_EQ(numbers(*w.headerGrid), (QStringList{u"RK-0003"_s, u"RK-0002"_s, u"RK-0001"_s}));
    // The footer rounds the sum and does not add up rounded rows: 600 / 1.13 is 530.9735, shown as
    // 530.97, while the three texts above it would add up to 530.98.
    EXPECT_EQ(shown(*w.headerGrid, "bhsje"), (QStringList{u"265.49"_s, u"176.99"_s, u"88.50"_s, u"530.97"_s}));
    // The same holds for the tax: the exact sum is 69.0265, shown as 69.03, though the rows as
    // shown give 69.02.
    EXPECT_EQ(shown(*w.headerGrid, "zzs"), (QStringList{u"34.51"_s, u"23.01"_s, u"11.50"_s, u"69.03"_s}));
    EXPECT_EQ(shown(*w.headerGrid, "yfje"), (QStringList{u"300.00"_s, u"200.00"_s, u"100.00"_s, u"600.00"_s}));
    // Two at 10: net price 8.8496, unit tax 1.1504, tax 2.3009.
    w.PageControl->setCurrentWidget(w.TabSheet2);
    QTest::keyClick(&w, Qt::Key_F1);
    ASSERT_EQ(numbers(*w.lineGrid), (QStringList{u"RK-0001"_s, u"RK-0004"_s}));
    // The last entry is empty because the prices and taxes per unit have no sum in the footer.
    EXPECT_EQ(shown(*w.lineGrid, "bhsje"), (QStringList{u"8.85"_s, u"8.85"_s, QString()}));
    EXPECT_EQ(shown(*w.lineGrid, "zzs"), (QStringList{u"1.15"_s, u"1.15"_s, QString()}));
    // Twice 2.3009 is 4.6018, shown as 4.60.
    EXPECT_EQ(shown(*w.lineGrid, "se"), (QStringList{u"2.30"_s, u"2.30"_s, u"4.60"_s}));
}

TEST_P(PurchaseHistoryTest, HeaderFiltersNarrowTheList)
{
    TForm_jhgl_rklscx w;
    w.VoucherKind = u"RK"_s;
    w.show();
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList expected;
    };
    // The setters capture the window by reference and run later in the loop, not while the table
    // is built. An exact supplier has to equal the whole name or the whole initials, so 华通 finds
    // nothing while HTPJ finds two. An unknown state text is ignored and leaves all three
    // receipts.
    const std::vector<Case> cases = {
        {"fuzzy supplier by initials", [&] { w.partner->setText(u"ydq"_s); }, {u"RK-0003"_s}},
        {"exact supplier needs the whole name", [&] { w.exactHeaders->setChecked(true); w.partner->setText(u"华通"_s); }, {}},
        {"exact by whole initials", [&] { w.exactHeaders->setChecked(true); w.partner->setText(u"HTPJ"_s); },
         {u"RK-0002"_s, u"RK-0001"_s}},
        {"paid in full", [&] { w.stateCombo->setEditText(u"全部付清"_s); }, {u"RK-0001"_s}},
        {"part paid", [&] { w.stateCombo->setEditText(u"部分付款"_s); }, {u"RK-0002"_s}},
        {"not paid", [&] { w.stateCombo->setEditText(u"尚未付款"_s); }, {u"RK-0003"_s}},
        {"another state text adds nothing", [&] { w.stateCombo->setEditText(u"随便"_s); },
         {u"RK-0003"_s, u"RK-0002"_s, u"RK-0001"_s}},
        {"only from: that one day", [&] { w.rq1_bs->setChecked(true); w.rq1->setDate(QDate(2024, 3, 5)); }, {u"RK-0002"_s}},
        {"only to: up to it", [&] { w.rq2_bs->setChecked(true); w.rq2->setDate(QDate(2024, 3, 5)); },
         {u"RK-0002"_s, u"RK-0001"_s}},
        {"both: the range", [&] {
             w.rq1_bs->setChecked(true);
             w.rq1->setDate(QDate(2024, 3, 5));
             w.rq2_bs->setChecked(true);
             w.rq2->setDate(QDate(2024, 3, 10));
         },
         {u"RK-0003"_s, u"RK-0002"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all cases, so each starts by clearing the fields of the one before;
        // fuzzy matching is chosen again because some cases switch to exact.
        QTest::mouseClick(w.headerClear, Qt::LeftButton);
        w.fuzzyHeaders->setChecked(true);
        c.set();
        QTest::mouseClick(w.headerQuery, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.headerGrid), c.expected);
    }
}

TEST_P(PurchaseHistoryTest, WithoutAKindNothingIsListed)
{
    // VoucherKind is left unset on purpose: both pages must then come back empty instead of
    // listing vouchers of every kind.
    TForm_jhgl_rklscx w;
    w.show();
    QTest::mouseClick(w.headerQuery, Qt::LeftButton);
    EXPECT_EQ(w.headerGrid->recordCount(), 0);
    QTest::mouseClick(w.lineQuery, Qt::LeftButton);
    EXPECT_EQ(w.lineGrid->recordCount(), 0);
}

TEST_P(PurchaseHistoryTest, ReprintAsksAndPrintsTheStoredVoucherWithItsOwnLines)
{
    db().exec(u"UPDATE SJWH003 SET dysz = 'BG', printpreview = 'N'"_s);
    // The UPDATE goes straight to the table, so the parameters have to be read again for the
    // window to work with them.
    reloadParameters();
    const QString programFolderBefore = programFolder();
    setProgramFolder(axle::test::sourceTree());  // the shipped templates
    // The program folder is shared by the whole process. The guard puts it back even when a failed
    // ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { setProgramFolder(programFolderBefore); });
    TForm_jhgl_rklscx w;
    w.VoucherKind = u"RK"_s;
    w.show();
    QTest::mouseClick(w.headerPrint, Qt::LeftButton);  // nothing listed: nothing asked
    EXPECT_TRUE(platform().messages().empty());

    // With the archive as the only source RK-0090 is the single row and so the current one.
    w.archivedHeaders->setChecked(true);
    QTest::mouseClick(w.headerQuery, Qt::LeftButton);
    // Each click asks again, so an answer is prepared for each; No must leave the list of reports
    // empty.
    platform().answer(MessageAnswer::No, u"您确认要打印单号为[RK-0090]的业务单据吗?"_s);
    QTest::mouseClick(w.headerPrint, Qt::LeftButton);
    EXPECT_TRUE(platform().reports().empty());
    platform().answer(MessageAnswer::Yes, u"您确认要打印单号为[RK-0090]的业务单据吗?"_s);
    QTest::mouseClick(w.headerPrint, Qt::LeftButton);
    ASSERT_EQ(platform().reports().size(), 1u);
    // 火花塞 is stored only in the archived line table, so its presence shows that the reprint reads
    // the lines from the same source as the header. The time printed joins ywrq and ywsj, and the
    // amount has four decimals here, unlike the two in the grid.
    const QString printed = platform().reports().front().plainText;
    for (const QString& text : {u"RK-0090"_s, u"火花塞"_s, u"2023-01-10 09:30:00"_s, u"￥90.0000"_s})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString();
}

TEST_P(PurchaseHistoryTest, OrderHistoryFiltersByTakeOverState)
{
    // The last argument sets dh_bs: 0, 1 and 2 match the three state texts searched below, in that
    // order.
    voucher(u"JHGL001"_s, u"DH-0001"_s, u"2"_s, u"2024-03-01"_s, u"华通配件"_s, u"HTPJ"_s, 10, 0, kTenantCode, u"0"_s);
    voucher(u"JHGL001"_s, u"DH-0002"_s, u"4"_s, u"2024-03-02"_s, u"华通配件"_s, u"HTPJ"_s, 10, 0, kTenantCode, u"1"_s);
    voucher(u"JHGL001"_s, u"DH-0003"_s, u"2"_s, u"2024-03-03"_s, u"华通配件"_s, u"HTPJ"_s, 10, 0, kTenantCode, u"2"_s);
    // Parked, with dh_bs left at 0: it must not appear among the orders not yet taken over,
    // because the header search lists booked ones only.
    voucher(u"JHGL001"_s, u"DH-0004"_s, u"1"_s, u"2024-03-04"_s, u"华通配件"_s, u"HTPJ"_s, 10, 0);
    line(u"JHGL002"_s, u"DH-0004"_s, u"P-3"_s, u"雨刮"_s, u"YG"_s);
    TForm_jhgl_dhlscx w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"己订货历史查询"_s);
    EXPECT_EQ(LookupTargets::openTarget(u"dhlscx_gysmc_mx"_s), w.linePartner);
    // The last text is no known state, so it filters nothing and leaves all three booked orders
    // listed, newest first, for the detail check that follows.
    for (const auto& [state, expected] : std::vector<std::pair<QString, QStringList>>{
             {u"全部未入"_s, {u"DH-0001"_s}},
             {u"部分转入"_s, {u"DH-0002"_s}},
             {u"全部己入"_s, {u"DH-0003"_s}},
             {u"别的"_s, {u"DH-0003"_s, u"DH-0002"_s, u"DH-0001"_s}}}) {
        SCOPED_TRACE(state.toStdString());
        w.stateCombo->setEditText(state);
        QTest::mouseClick(w.headerQuery, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.headerGrid), expected);
    }
    platform().onModal<purchasing::TForm_jhgl_rkd_jd_mx>([](purchasing::TForm_jhgl_rkd_jd_mx& viewer) {
        EXPECT_EQ(viewer.OrderDetailNumber, u"DH-0003"_s);
        viewer.reject();
    });
    // DH-0003 is the newest order and heads that last list.
    QTest::mouseClick(w.headerDetail, Qt::LeftButton);  // the current row: the last search's first
    QTest::mouseClick(w.lineQuery, Qt::LeftButton);  // the lines of an order in any state
    EXPECT_EQ(numbers(*w.lineGrid), QStringList{u"DH-0004"_s});
    QTest::mouseClick(w.linePrint, Qt::LeftButton);  // the order lines have no list print
    EXPECT_TRUE(platform().reports().empty());
}

AXLE_ON_BOTH_ENGINES(PurchaseHistoryTest);

}  // namespace
}  // namespace axle::test
