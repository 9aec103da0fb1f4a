/*
 * Checks the lists of pending sales vouchers, their lines and the sales history of a part, first
 * as queries run straight against the database and then through the windows built on them. One set
 * of vouchers, prepared in SetUp, serves all the tests, so the expected lists depend on its
 * numbers, dates, stores and order of insertion. Window tests queue a handler on platform() before
 * the call that opens a modal window, and the handler must close it. Menu commands and the history
 * opener are registered globally, so the tests that register them also reset them at the end.
 */
#include "SalesListFixture.h"

#include "stock/StockPopups.h"
#include "vouchers/VoucherHistory.h"
#include "common/Passwords.h"
#include "vouchers/PendingListQuery.h"
#include "sales/SalesListCommands.h"
#include "sales/TForm_xsgl_pjmx.h"
#include "sales/TForm_xsgl_xsd_lscx.h"
#include "sales/TForm_xsgl_xslscx_dsh.h"
#include "sales/TForm_xsgl_xslscx_zc.h"
#include "shell/MenuCommands.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using vouchers::PendingHeaderSearch;
using vouchers::PendingState;

// Sales awaiting audit, one parked, one posted, a quotation, a parked
// return, the other tenant's submitted sale of the same number; lines of
// two sales; an archived sale with its lines.
class SalesPendingListTest : public SalesListFixture {
protected:
    void SetUp() override
    {
        SalesListFixture::SetUp();
        // Fixes the current day, so that nothing derived from it changes with the day of the run.
        platform().setToday(QDate(2024, 3, 20));
        // State 3 is what the awaiting list selects and 1 what the parked list selects; XS-0004 in
        // state 2 must appear in neither.
        sale(u"XS-0001"_s, u"3"_s, QDate(2024, 3, 1), u"华通汽修"_s, u"HTQX"_s, u"张三"_s);
        sale(u"XS-0002"_s, u"3"_s, QDate(2024, 3, 5), u"远大车行"_s, u"YDCH"_s, u"李四"_s);
        sale(u"XS-0003"_s, u"1"_s, QDate(2024, 3, 5), u"华通汽修"_s, u"HTQX"_s, u"张三"_s);
        sale(u"XS-0004"_s, u"2"_s, QDate(2024, 3, 5), u"华通汽修"_s, u"HTQX"_s, u"张三"_s);
        sale(u"BJ-0001"_s, u"3"_s, QDate(2024, 3, 5), u"华通汽修"_s, u"HTQX"_s, u"张三"_s);
        sale(u"TH-0001"_s, u"1"_s, QDate(2024, 3, 5), u"华通汽修"_s, u"HTQX"_s, u"张三"_s);
        // Shares its number with the tenant's own sale. A query that matched by number alone would
        // list XS-0001 twice, or show line P-9 among its lines.
        salesHeader(u"XS-0001"_s, u"3"_s, {{u"ywrq"_s, QDate(2024, 3, 1)}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
        salesLine(u"XS-0001"_s, u"P-1"_s, {{u"ck"_s, u"总库"_s}, {u"cx"_s, u"捷达"_s}});
        salesLine(u"XS-0002"_s, u"P-2"_s);
        // Inserted after a line of XS-0002, so the lines of XS-0001 are not adjacent and a query
        // cannot pass by taking a run of neighbouring rows.
        salesLine(u"XS-0001"_s, u"P-3"_s);
        salesLine(u"XS-0001"_s, u"P-9"_s, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
        salesLine(u"BJ-0001"_s, u"P-1"_s, {{u"ck"_s, u"分库"_s}, {u"cx"_s, u"捷达"_s}});
        // The final true sends the header and its line to the archive tables, so XS-0050 is found
        // only by queries that read those as well.
        salesHeader(u"XS-0050"_s, u"4"_s, {{u"ywrq"_s, QDate(2023, 1, 2)}, {u"khmc"_s, u"远大车行"_s}}, true);
        salesLine(u"XS-0050"_s, u"P-1"_s, {{u"ck"_s, u"总库"_s}}, true);
    }

    // Puts the clerk in both zdy and ywy and gives no tenant, so the header belongs to the
    // signed-in one.
    void sale(const QString& ywdh, const QString& state, const QDate& date, const QString& customer,
              const QString& initials, const QString& clerk)
    {
        salesHeader(ywdh, state, {{u"ywrq"_s, date}, {u"khmc"_s, customer}, {u"khmc_jm"_s, initials},
                                  {u"zdy"_s, clerk}, {u"ywy"_s, clerk}, {u"zjje"_s, 100}});
    }
};

TEST_P(SalesPendingListTest, HeaderQueryListsTheTenantsSalesOfTheKindInTheStateNarrowedByEachFilter)
{
    // Fills the fields common to the cases first and applies set last, so a case states just the
    // filter it is about.
    const auto search = [](const QString& kind, PendingState state, bool exact,
                           const std::function<void(PendingHeaderSearch&)>& set = {}) {
        PendingHeaderSearch s;
        s.family = VoucherFamily::Sales;
        s.kind = kind;
        s.state = state;
        s.exact = exact;
        if (set) set(s);
        return s;
    };
    const PendingState awaiting = PendingState::AwaitingAudit;
    struct Case {
        const char* name;
        PendingHeaderSearch search;
        QStringList expected;
    };
    // Each filter is chosen to separate vouchers that are otherwise alike. The number 0001 also
    // occurs in BJ-0001 and TH-0001, but the kind keeps it to XS-0001. Lower-case htqx matches the
    // stored HTQX, while in exact mode part of a name finds nothing. A from date alone means that
    // single day: 1 March leaves out XS-0002 of 5 March. With both dates the end day counts, so 2
    // to 5 March includes it.
    const std::vector<Case> cases = {
        {"awaiting sales of the tenant, newest first", search(u"XS"_s, awaiting, false), {u"XS-0002"_s, u"XS-0001"_s}},
        {"parked sales", search(u"XS"_s, PendingState::Parked, false), {u"XS-0003"_s}},
        {"awaiting quotations", search(u"BJ"_s, awaiting, false), {u"BJ-0001"_s}},
        {"parked returns", search(u"TH"_s, PendingState::Parked, false), {u"TH-0001"_s}},
        {"exact customer by its initials", search(u"XS"_s, awaiting, true, [](auto& s) { s.gysmc = u"htqx"_s; }),
         {u"XS-0001"_s}},
        {"exact customer: a part finds nothing", search(u"XS"_s, awaiting, true, [](auto& s) { s.gysmc = u"华通"_s; }),
         {}},
        {"fuzzy customer by a part of the name", search(u"XS"_s, awaiting, false, [](auto& s) { s.gysmc = u"远大"_s; }),
         {u"XS-0002"_s}},
        {"fuzzy number", search(u"XS"_s, awaiting, false, [](auto& s) { s.ywdh = u"0001"_s; }), {u"XS-0001"_s}},
        {"exact clerk", search(u"XS"_s, awaiting, true, [](auto& s) { s.zdy = u"李四"_s; }), {u"XS-0002"_s}},
        {"only from: that day", search(u"XS"_s, awaiting, false, [](auto& s) { s.dates.from = QDate(2024, 3, 1); }),
         {u"XS-0001"_s}},
        {"both dates: the range", search(u"XS"_s, awaiting, false,
                                         [](auto& s) { s.dates = {QDate(2024, 3, 2), QDate(2024, 3, 5)}; }),
         {u"XS-0002"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vouchers::HistoryQuery query = vouchers::pendingHeaderQuery(context(), c.search);
        // The query's text and binds are repacked as a BoundCondition so that the fixture's
        // values() can run them.
        EXPECT_EQ(values({query.sql, query.binds}, u"ywdh"_s), c.expected);
    }
}

TEST_P(SalesPendingListTest, VoucherLinesComeFromTheCurrentOrTheArchivedLinesOfTheTenant)
{
    // The caller does not say whether a voucher is archived: XS-0050 is found by number alone. An
    // unknown number gives an empty list, not an error, and P-9 of the other tenant stays out.
    const struct {
        QString ywdh;
        QStringList expected;
    } cases[] = {{u"XS-0001"_s, {u"P-1"_s, u"P-3"_s}}, {u"XS-0050"_s, {u"P-1"_s}}, {u"XS-9999"_s, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ywdh.toStdString());
        EXPECT_EQ(values(vouchers::voucherLinesQuery(context(), c.ywdh, VoucherFamily::Sales), u"pjbm"_s),
                  c.expected);
    }
}

TEST_P(SalesPendingListTest, PartHistoryListsEveryKindAndStateCurrentAndArchivedByEachPreset)
{
    // The part is P-1 in each case; an empty customer, store or model leaves that condition out.
    const auto presets = [](const QString& customer, const QString& store, const QString& model) {
        return stock::HistoryPresets{customer, u"P-1"_s, {}, model, {}, store};
    };
    // The archived line is the first in its own table, so it sorts next to the first current line
    // and ahead of BJ-0001, whose line was the fifth inserted. XS-0002 has the customer of the
    // third case but sold P-2, so only XS-0050 remains. XS-0050 has no model and drops out of the
    // last case.
    const struct {
        const char* name;
        stock::HistoryPresets presets;
        QStringList expected;
    } cases[] = {
        {"every customer, by id (current before archived)", presets({}, {}, {}), {u"XS-0001"_s, u"XS-0050"_s, u"BJ-0001"_s}},
        {"the store", presets({}, u"总库"_s, {}), {u"XS-0001"_s, u"XS-0050"_s}},
        {"the customer", presets(u"远大车行"_s, {}, {}), {u"XS-0050"_s}},
        {"the model", presets({}, {}, u"捷达"_s), {u"XS-0001"_s, u"BJ-0001"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundCondition query =
            vouchers::purchaseHistoryQuery(context(), c.presets, std::nullopt, std::nullopt, VoucherFamily::Sales);
        EXPECT_EQ(values(query, u"ywdh"_s), c.expected);
    }
}

TEST_P(SalesPendingListTest, AwaitingListFromTheMenuFollowsTheHeaderWithItsLinesAndParkedListHasNoClear)
{
    sales::registerSalesListCommands();
    MenuPass pass;
    // The pass comes from the menu table itself, so the command receives what that menu entry
    // defines.
    for (const MenuItem& item : mainMenuItems())
        if (item.name == u"X4_2_2"_s) pass = item.pass;
    platform().onModal<sales::TForm_xsgl_xslscx_dsh>([&](sales::TForm_xsgl_xslscx_dsh& w) {
        EXPECT_EQ(w.windowTitle(), u"待审核出库单据"_s);
        EXPECT_EQ(w.VoucherKind, u"XS"_s);
        // Nothing is queried on opening; the grid stays closed until F1 or the search button.
        EXPECT_FALSE(w.headerGrid->isOpen());
        EXPECT_EQ(LookupTargets::openTarget(u"xslscx_dsh_khmc"_s), w.partner);
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(values(*w.headerGrid, u"ywdh"_s), (QStringList{u"XS-0002"_s, u"XS-0001"_s}));
        // A search makes the first header current and loads its lines at once, without a click.
        EXPECT_EQ(values(*w.lineGrid, u"pjbm"_s), QStringList{u"P-2"_s});
        w.headerGrid->setCurrentRow(1);
        EXPECT_EQ(values(*w.lineGrid, u"pjbm"_s), (QStringList{u"P-1"_s, u"P-3"_s}));
        // The fixture sets no xh, so these numbers are counted within the voucher: 1 and 2,
        // although a line of another sale was inserted between the two.
        EXPECT_EQ(values(*w.lineGrid, u"xh"_s), (QStringList{u"1"_s, u"2"_s}));
        w.partner->setText(u"nobody"_s);
        QTest::mouseClick(w.searchButton, Qt::LeftButton);
        // With no header found the line grid is closed, so lines of the previously selected
        // voucher do not linger.
        EXPECT_FALSE(w.lineGrid->isOpen());
        ASSERT_NE(w.clearButton, nullptr);
        QTest::mouseClick(w.clearButton, Qt::LeftButton);
        EXPECT_TRUE(w.partner->text().isEmpty());
        // Ends the modal window; without it the menu command below would not return.
        w.reject();
    });
    menuCommand(u"X4_2_2"_s)(pass);
    EXPECT_EQ(platform().shownWindows().size(), 1u);

    sales::TForm_xsgl_xslscx_zc parked;
    // The window serves several kinds of voucher, so its kind is set before it is shown and
    // searched.
    parked.VoucherKind = u"TH"_s;
    parked.show();
    // The parked list has no such button, so code working on either list must check the pointer
    // before using it.
    EXPECT_EQ(parked.clearButton, nullptr);
    EXPECT_EQ(LookupTargets::openTarget(u"xslscx_zc_khmc"_s), parked.partner);
    QTest::mouseClick(parked.searchButton, Qt::LeftButton);
    EXPECT_EQ(values(*parked.headerGrid, u"ywdh"_s), QStringList{u"TH-0001"_s});
    for (const char* item : {"X4_2_2", "X4_4_2", "X4_6_2", "X4_8_2", "X4_2_3", "X4_4_3", "X4_6_3", "X4_8_3", "X4_9"}) {
        EXPECT_TRUE(static_cast<bool>(menuCommand(QString::fromLatin1(item)))) << item;
        // An empty command replaces each one just checked, so later tests do not inherit the
        // registrations.
        registerMenuCommand(QString::fromLatin1(item), {});
    }
    stock::salesHistoryOpener.install({});
}

// The cost columns of both lists' lines are hidden at every show; Space
// shows them behind the cost-price password (a wrong one shows nothing) and
// hides them again.
TEST_P(SalesPendingListTest, CostColumnsOfTheLinesAreBehindTheCostPricePassword)
{
    context().Parameters.cbjmm_bs = u"1"_s;
    // The parameter holds a hash, while the answers given below are plain text.
    context().Parameters.cbjmm = hashPassword(u"secret"_s);
    // SetUp gives the only parked sale no lines, and without one the row check below would fail
    // for the parked list. It is added here because another P-1 line would change the part history
    // results.
    salesLine(u"XS-0003"_s, u"P-1"_s, {{u"jhdj"_s, 6}});
    sales::TForm_xsgl_xslscx_dsh awaiting;
    sales::TForm_xsgl_xslscx_zc parked;
    // Both windows are handled through their common base, so one sequence of steps covers the two.
    const struct {
        sales::SalesPendingList* list;
        QString kind;
    } cases[] = {{&awaiting, u"XS"_s}, {&parked, u"XS"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list->metaObject()->className());
        sales::SalesPendingList& w = *c.list;
        w.VoucherKind = c.kind;
        w.show();
        QTest::mouseClick(w.searchButton, Qt::LeftButton);
        DataGrid& lines = *w.lineGrid;
        ASSERT_GT(lines.recordCount(), 0);
        // Also checks that jhdj and jhje are shown or hidden together, since either one would
        // reveal the cost.
        const auto costShown = [&] {
            const bool price = lines.isColumnVisible(lines.columnOf(u"jhdj"_s));
            EXPECT_EQ(lines.isColumnVisible(lines.columnOf(u"jhje"_s)), price);
            return price;
        };
        EXPECT_FALSE(costShown());
        platform().answerPassword(u"wrong"_s);
        QTest::keyClick(lines.view(), Qt::Key_Space);
        EXPECT_FALSE(costShown());
        platform().answerPassword(u"secret"_s);
        QTest::keyClick(lines.view(), Qt::Key_Space);
        EXPECT_TRUE(costShown());
        // Showing the window again must hide the columns, even though the right password was given
        // a moment ago.
        w.hide();
        w.show();
        EXPECT_FALSE(costShown());
        // One answer for two Spaces: the first uses it to show the columns, the second hides them
        // without asking.
        platform().answerPassword(u"secret"_s);
        QTest::keyClick(lines.view(), Qt::Key_Space);
        QTest::keyClick(lines.view(), Qt::Key_Space);
        EXPECT_FALSE(costShown());
        w.close();
    }
}

TEST_P(SalesPendingListTest, LineListShowsTheArchivedVoucherLines)
{
    platform().onModal<sales::TForm_xsgl_pjmx>([&](sales::TForm_xsgl_pjmx& w) {
        EXPECT_EQ(values(*w.GridEh_pjmx, u"pjbm"_s), QStringList{u"P-1"_s});
        // The call below returns only when the window closes, so the handler has to end it.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    sales::showSalesVoucherLines(u"XS-0050"_s);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
}

TEST_P(SalesPendingListTest, PartHistoryFromTheStockQueryIsQueriedBeforeShowingAndKeepsTheOpenersCustomer)
{
    sales::registerSalesListCommands();
    platform().onModal<sales::TForm_xsgl_xsd_lscx>([&](sales::TForm_xsgl_xsd_lscx& w) {
        // Rows are present before any key is sent. BJ-0001 also contains P-1 but lies in another
        // store than the opener asked for.
        EXPECT_EQ(values(*w.GridEh_pjmx, u"ywdh"_s), (QStringList{u"XS-0001"_s, u"XS-0050"_s}));
        EXPECT_FALSE(w.GridEh_pjmx->isColumnVisible(w.GridEh_pjmx->columnOf(u"jhdj"_s)));
        EXPECT_FALSE(w.rq1_bs->isChecked());
        // F1 puts back the opener's customer, here none, before it queries. The emptied field is
        // what proves this, since XS-0050 belongs to the typed customer and would be found either
        // way.
        w.khmc->setText(u"远大车行"_s);
        w.rq2_bs->setChecked(true);
        // The end date alone drops XS-0001 of March 2024 and keeps XS-0050 of January 2023; the
        // start date stays unticked.
        w.rq2->setDate(QDate(2023, 12, 31));
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_TRUE(w.khmc->text().isEmpty());  // the opener gave no customer
        EXPECT_EQ(values(*w.GridEh_pjmx, u"ywdh"_s), QStringList{u"XS-0050"_s});
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    // Only the part and the store are given, in second and last place; the opener works here
    // because registering the commands installed it.
    EXPECT_NO_THROW(stock::salesHistoryOpener.open({{}, u"P-1"_s, {}, {}, {}, u"总库"_s}));
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    // Undoes both effects of registering: the opener first, then the nine menu commands.
    stock::salesHistoryOpener.install({});
    for (const char* item : {"X4_2_2", "X4_4_2", "X4_6_2", "X4_8_2", "X4_2_3", "X4_4_3", "X4_6_3", "X4_8_3", "X4_9"})
        registerMenuCommand(QString::fromLatin1(item), {});
}

AXLE_ON_BOTH_ENGINES(SalesPendingListTest);

}  // namespace
}  // namespace axle::test
