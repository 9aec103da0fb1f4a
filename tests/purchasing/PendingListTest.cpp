/*
 * Checks the lists of vouchers waiting for audit or parked, first as bare queries and then through
 * their windows. The fixture stores a small set of headers and lines that differ in kind, state,
 * date, supplier and tenant, so that each expected list names the rows that must stay and the
 * others must drop out. The query tests run the SQL with its binds straight on the test database;
 * the window tests press keys and buttons and read the grids. One window is opened through its
 * registered menu command, so the commands must be registered first.
 */
#include "purchasing/PendingListCommands.h"
#include "vouchers/PendingListQuery.h"
#include "purchasing/TForm_jhgl_rklscx_dsh.h"
#include "purchasing/TForm_jhgl_rklscx_zc.h"

#include "catalogue/PartsPartnersFixture.h"
#include "shell/MenuCommands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using vouchers::PendingHeaderSearch;
using vouchers::PendingState;

// Receipts submitted for audit, one parked and one posted, an inbound
// transfer, a parked order inquiry, and a submitted receipt of another
// tenant; lines of two receipts.
class PendingListTest : public PartsPartnersTest {
protected:
    void SetUp() override
    {
        PartsPartnersTest::SetUp();
        // Today is fixed before a window is created, because the windows preset their dates from
        // it: 2024-03-20 gives a range from 2024-02-20 to 2024-03-20.
        platform().setToday(QDate(2024, 3, 20));
        header(u"RK-0001"_s, u"3"_s, u"2024-03-01"_s, u"华通配件"_s, u"HTPJ"_s, u"张三"_s);
        header(u"RK-0002"_s, u"3"_s, u"2024-03-05"_s, u"远大汽配"_s, u"YDQP"_s, u"李四"_s);
        header(u"RK-0003"_s, u"3"_s, u"2024-03-10"_s, u"华通配件"_s, u"HTPJ"_s, u"张三"_s);
        header(u"RK-0004"_s, u"1"_s, u"2024-03-05"_s, u"华通配件"_s, u"HTPJ"_s, u"张三"_s);
        header(u"RK-0005"_s, u"2"_s, u"2024-03-05"_s, u"华通配件"_s, u"HTPJ"_s, u"张三"_s);
        header(u"RD-0001"_s, u"3"_s, u"2024-03-05"_s, u"华通配件"_s, u"HTPJ"_s, u"张三"_s);
        header(u"DH-0001"_s, u"1"_s, u"2024-03-05"_s, u"华通配件"_s, u"HTPJ"_s, u"张三"_s);
        header(u"RK-0099"_s, u"3"_s, u"2024-03-05"_s, u"华通配件"_s, u"HTPJ"_s, u"张三"_s, kOtherTenant);
        // The lines of RK-0001 and RK-0002 are stored interleaved, so row numbers within RK-0001
        // cannot be mistaken for the order of insertion over the whole table. P-9 carries the same
        // voucher number under another tenant.
        line(u"RK-0001"_s, u"P-1"_s);
        line(u"RK-0002"_s, u"P-2"_s);
        line(u"RK-0001"_s, u"P-3"_s);
        line(u"RK-0001"_s, u"P-9"_s, kOtherTenant);
    }

    void header(const QString& ywdh, const QString& state, const QString& date, const QString& supplier,
                const QString& initials, const QString& clerk, const QString& tenant = kTenantCode)
    {
        // The clerk fills both zdy and ywy, so either filter can be tested with the same names.
        // Each header amounts to 100, which makes a footer sum a plain count of the rows.
        insert(u"JHGL001"_s, {{u"ywdh"_s, ywdh},       {u"rk_bs"_s, state},        {u"ywrq"_s, QDate::fromString(date, Qt::ISODate)},
                              {u"gysmc"_s, supplier},  {u"gysmc_jm"_s, initials},  {u"zdy"_s, clerk},
                              {u"ywy"_s, clerk},       {u"zjje"_s, 100},           {u"SOFT_ZFDMC"_s, tenant}});
    }

    void line(const QString& ywdh, const QString& pjbm, const QString& tenant = kTenantCode)
    {
        insert(u"JHGL002"_s, {{u"ywdh"_s, ywdh}, {u"pjbm"_s, pjbm}, {u"sl"_s, 2}, {u"jhdj"_s, 5}, {u"SOFT_ZFDMC"_s, tenant}});
    }

    QStringList column(const vouchers::HistoryQuery& query, const QString& field)
    {
        // Values are kept in the order the database returns them, so comparing the list checks the
        // sorting as well as the selection.
        QStringList values;
        for (const Row& r : db().rows(query.sql, query.binds)) values << r.value(field).toString();
        return values;
    }

    static QStringList column(const DataGrid& grid, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < grid.recordCount(); ++row) values << grid.value(row, field).toString();
        return values;
    }
};

TEST_P(PendingListTest, HeaderQueryListsTheTenantsVouchersOfTheKindInTheStateNarrowedByEachFilter)
{
    const auto search = [](const QString& kind, PendingState state, bool exact = false) {
        PendingHeaderSearch s;
        s.kind = kind;
        s.state = state;
        s.exact = exact;
        return s;
    };
    const PendingHeaderSearch rk = search(u"RK"_s, PendingState::AwaitingAudit);
    const PendingHeaderSearch rkExact = search(u"RK"_s, PendingState::AwaitingAudit, true);
    // The search is taken by value, so a case changes its own copy and rk and rkExact stay
    // unfiltered for the next one.
    const auto with = [](PendingHeaderSearch s, const std::function<void(PendingHeaderSearch&)>& set) {
        set(s);
        return s;
    };
    struct Case {
        const char* name;
        PendingHeaderSearch search;
        QStringList expected;
    };
    // The fuzzy cases match anywhere in the text: "tp" is found inside HTPJ. The exact ones
    // compare the whole value but still ignore letter case, as "htpj" finds HTPJ while "HTP" finds
    // nothing. A lone from date means that single day, so 2024-03-05 leaves out RK-0003 of
    // 2024-03-10; a lone to date is an open range that includes its end.
    const std::vector<Case> cases = {
        {"no filter: every awaiting receipt, newest first", rk, {u"RK-0003"_s, u"RK-0002"_s, u"RK-0001"_s}},
        {"parked receipts", search(u"RK"_s, PendingState::Parked), {u"RK-0004"_s}},
        {"RD is another kind", search(u"RD"_s, PendingState::AwaitingAudit), {u"RD-0001"_s}},
        {"parked orders", search(u"DH"_s, PendingState::Parked), {u"DH-0001"_s}},
        {"no kind lists nothing", search({}, PendingState::AwaitingAudit), {}},
        {"exact supplier by the whole initials", with(rkExact, [](auto& s) { s.gysmc = u"htpj"_s; }),
         {u"RK-0003"_s, u"RK-0001"_s}},
        {"exact supplier: a part finds nothing", with(rkExact, [](auto& s) { s.gysmc = u"HTP"_s; }), {}},
        {"fuzzy supplier by a part of the initials", with(rk, [](auto& s) { s.gysmc = u"tp"_s; }),
         {u"RK-0003"_s, u"RK-0001"_s}},
        {"fuzzy supplier by a part of the name", with(rk, [](auto& s) { s.gysmc = u"远大"_s; }), {u"RK-0002"_s}},
        {"exact number", with(rkExact, [](auto& s) { s.ywdh = u"RK-0002"_s; }), {u"RK-0002"_s}},
        {"exact number: a part finds nothing", with(rkExact, [](auto& s) { s.ywdh = u"0002"_s; }), {}},
        {"fuzzy clerk", with(rk, [](auto& s) { s.zdy = u"李"_s; }), {u"RK-0002"_s}},
        {"exact salesman", with(rkExact, [](auto& s) { s.ywy = u"张三"_s; }), {u"RK-0003"_s, u"RK-0001"_s}},
        {"only from: that day", with(rk, [](auto& s) { s.dates.from = QDate(2024, 3, 5); }), {u"RK-0002"_s}},
        {"only to: up to it", with(rk, [](auto& s) { s.dates.to = QDate(2024, 3, 5); }), {u"RK-0002"_s, u"RK-0001"_s}},
        {"both: the range with both ends", with(rk, [](auto& s) { s.dates = {QDate(2024, 3, 5), QDate(2024, 3, 10)}; }),
         {u"RK-0003"_s, u"RK-0002"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(column(vouchers::pendingHeaderQuery(context(), c.search), u"ywdh"_s), c.expected);
    }
}

TEST_P(PendingListTest, LinesAreTheTenantsLinesOfTheVoucherInIdOrderWithTheirRowNumbers)
{
    const vouchers::HistoryQuery query = vouchers::pendingLinesQuery(context(), u"RK-0001"_s);
    // P-9 is missing because it belongs to the other tenant, and P-2 because it belongs to
    // RK-0002.
    EXPECT_EQ(column(query, u"pjbm"_s), (QStringList{u"P-1"_s, u"P-3"_s}));
    // P-3 was the third line stored but is the second of its voucher, so it is numbered 2.
    EXPECT_EQ(column(query, u"xh"_s), (QStringList{u"1"_s, u"2"_s}));
}

TEST_P(PendingListTest, AwaitingAuditListFromTheMenuQueriesFollowsTheHeaderWithItsLinesAndClears)
{
    // Gives the supplier lookup a partner to find when 华通 is typed further down.
    insert(u"KHGL002"_s, {{u"mc"_s, u"华通配件"_s}, {u"mc_jm"_s, u"HTPJ"_s}});
    purchasing::registerPendingListCommands();
    // The command receives the pass of its own menu item, as it would from the menu; without an
    // item of that name the pass stays as constructed.
    MenuPass pass;
    for (const MenuItem& item : mainMenuItems())
        if (item.name == u"J3_2_2"_s) pass = item.pass;
    // These checks run while the menu command further down is still executing, so the handler has
    // to be set before that call.
    platform().onModal<purchasing::TForm_jhgl_rklscx_dsh>([&](purchasing::TForm_jhgl_rklscx_dsh& w) {
        EXPECT_EQ(w.windowTitle(), u"未审核入库单据"_s);
        EXPECT_EQ(w.VoucherKind, u"RK"_s);
        EXPECT_FALSE(w.headerGrid->isOpen());  // empty until the first query
        EXPECT_TRUE(w.R_mh->isChecked());       // jqmhsz is not "J"
        EXPECT_EQ(w.rq1->date(), QDate(2024, 2, 20));
        EXPECT_FALSE(w.rq1_bs->isChecked());
        EXPECT_EQ(LookupTargets::openTarget(u"rklscx_dsh_gysmc"_s), w.partner);

        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(column(*w.headerGrid, u"ywdh"_s), (QStringList{u"RK-0003"_s, u"RK-0002"_s, u"RK-0001"_s}));
        // Three listed headers of 100 each.
        EXPECT_EQ(w.headerGrid->footerText(w.headerGrid->columnOf(u"zjje"_s)), u"300.00"_s);
        EXPECT_EQ(w.lineGrid->recordCount(), 0);  // RK-0003 has no lines
        // Row 2 is RK-0001, the oldest, since the list starts with the newest.
        w.headerGrid->setCurrentRow(2);
        EXPECT_EQ(column(*w.lineGrid, u"pjbm"_s), (QStringList{u"P-1"_s, u"P-3"_s}));
        w.headerGrid->setCurrentRow(1);
        EXPECT_EQ(column(*w.lineGrid, u"pjbm"_s), QStringList{u"P-2"_s});
        // Before sorting, RK-0002 was current and P-2 was shown. Sorting by number puts RK-0001
        // first, and the line grid must follow although no row was picked by hand.
        w.headerGrid->sortByColumn(w.headerGrid->columnOf(u"ywdh"_s));  // the first row is current again
        EXPECT_EQ(column(*w.lineGrid, u"pjbm"_s), (QStringList{u"P-1"_s, u"P-3"_s}));
        QTemporaryDir folder;
        // The answer to the file dialog is prepared before the click, because the export asks for
        // the name during it.
        platform().answerFile(folder.filePath(u"lines.csv"_s), 4);  // csv
        QTest::mouseClick(w.exportLinesButton, Qt::LeftButton);              // the lines, not the headers
        QFile exported(folder.filePath(u"lines.csv"_s));
        // P-3 is a line of RK-0001, the current header, so finding it in the file shows that the
        // export follows the selection.
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(exported.readAll());
        EXPECT_TRUE(text.contains(u"配件编码"_s) && text.contains(u"P-3"_s)) << text.toStdString();

        // No number contains this text. The line grid has to close with the empty header list, or
        // it would go on showing the lines of a voucher that is no longer listed.
        w.ywdh->setText(u"nothing"_s);
        QTest::mouseClick(w.searchButton, Qt::LeftButton);
        EXPECT_EQ(w.headerGrid->recordCount(), 0);
        EXPECT_FALSE(w.lineGrid->isOpen());  // no header, no lines

        // Puts values into several fields so that the clearing below has something to undo; the
        // number still holds the text of the last search.
        w.partner->setText(u"华通"_s);
        w.zdy->setEditText(u"张三"_s);
        w.rq1_bs->setChecked(true);
        w.rq2->setDate(QDate(2024, 1, 1));
        QCoreApplication::sendPostedEvents();  // the lookup runs from the event loop
        EXPECT_TRUE(lookupListVisible());
        // Escape works in two steps: with the lookup list open it closes that list, and the next
        // press, after clearing, closes the window.
        QTest::keyClick(&w, Qt::Key_Escape);  // hides the lookup list only
        EXPECT_FALSE(lookupListVisible());
        EXPECT_TRUE(w.isVisible());

        QTest::mouseClick(w.clearButton, Qt::LeftButton);
        for (const QString& text : {w.ywdh->text(), w.partner->text(), w.zdy->currentText()}) EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(w.rq1_bs->isChecked());
        EXPECT_EQ(w.rq1->date(), QDate(2024, 2, 20));
        // Clearing brings back the preset date, not an empty one: rq2 was moved to 2024-01-01 and
        // returns to today.
        EXPECT_EQ(w.rq2->date(), QDate(2024, 3, 20));
        QTest::keyClick(&w, Qt::Key_Escape);  // closes
        EXPECT_FALSE(w.isVisible());
    });
    menuCommand(u"J3_2_2"_s)(pass);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    // The commands are registered through free functions and do not belong to the fixture, so each
    // is replaced by an empty one after its check and does not carry over into later tests.
    for (const char* item : {"J3_2_2", "J3_6_2", "J3_4_2", "J3_8_2", "J3_2_3", "J3_6_3", "J3_4_3", "J3_8_3"}) {
        EXPECT_TRUE(static_cast<bool>(menuCommand(QString::fromLatin1(item)))) << item;
        registerMenuCommand(QString::fromLatin1(item), {});
    }
}

TEST_P(PendingListTest, ParkedListHasNoClearButtonAndListsParkedVouchers)
{
    purchasing::TForm_jhgl_rklscx_zc w;
    // Opened directly instead of from the menu, so the kind has to be set by hand before
    // searching; a search without a kind lists nothing.
    w.VoucherKind = u"DH"_s;
    w.show();
    // Looks for the button both through the member and by object name, so one that exists without
    // being assigned to the member would be noticed too.
    EXPECT_EQ(w.clearButton, nullptr);
    EXPECT_EQ(w.findChild<QPushButton*>(u"BtnClear"_s), nullptr);
    EXPECT_EQ(LookupTargets::openTarget(u"rklscx_zc_gysmc"_s), w.partner);
    QTest::mouseClick(w.searchButton, Qt::LeftButton);
    // RK-0004 is parked as well but is of another kind.
    EXPECT_EQ(column(*w.headerGrid, u"ywdh"_s), QStringList{u"DH-0001"_s});
}

AXLE_ON_BOTH_ENGINES(PendingListTest);

}  // namespace
}  // namespace axle::test
