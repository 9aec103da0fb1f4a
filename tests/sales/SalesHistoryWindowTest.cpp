// The sales and quotation history windows headless on both engines: opened
// from their menu items, the searches of both pages, the reprints of a
// current and an archived voucher (business and finance copy) and the line
// list print titled by the row's prefix.

#include "SalesListFixture.h"

#include "platform/ReportRenderer.h"
#include "sales/TForm_xsgl_xsd_jd_mx.h"
#include "sales/SalesListCommands.h"
#include "sales/TForm_xsgl_xslscx.h"
#include "shell/MenuCommands.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

class SalesHistoryWindowTest : public SalesListFixture {
protected:
    void SetUp() override
    {
        SalesListFixture::SetUp();
        context().Parameters.dysz = u"BG"_s;
        registerSalesListCommands();
        const Binds sale{{u"ywrq"_s, QDate(2024, 3, 5)}, {u"khmc"_s, u"华通汽修"_s}, {u"zjje"_s, 100},
                         {u"zjje_dd"_s, 120}, {u"ywsj"_s, u"10:11:12"_s}};
        salesHeader(u"XS-0001"_s, u"2"_s, sale);
        Binds paid = sale;
        paid.insert(u"yisje"_s, 100);
        salesHeader(u"XS-0002"_s, u"4"_s, paid);
        salesHeader(u"XS-0003"_s, u"1"_s, sale);  // parked
        // A virtual-billing line: the billed part on the voucher, the real one in stock.
        salesLine(u"XS-0001"_s, u"REAL-1"_s,
                  {{u"ck_dd"_s, u"1"_s}, {u"pjbm_dd"_s, u"BILL-1"_s}, {u"sl_dd"_s, 2}, {u"xsdj_dd"_s, 12}});
        salesLine(u"XS-0003"_s, u"P-3"_s);
        // Archived only, with its archived lines.
        salesHeader(u"XS-0050"_s, u"4"_s, sale, true);
        salesLine(u"XS-0050"_s, u"ARCH-1"_s, {}, true);
        Binds quote = sale;
        quote.insert(u"bj_bs"_s, u"1"_s);
        salesHeader(u"BJ-0001"_s, u"2"_s, quote);
        quote.insert(u"bj_bs"_s, u"2"_s);
        salesHeader(u"BJ-0002"_s, u"2"_s, quote);
    }

    void TearDown() override
    {
        for (const char* key : {"X4_2_1", "X4_6_1", "X4_8_1", "X4_4_1", "X4_2_2", "X4_4_2", "X4_6_2", "X4_8_2",
                                "X4_2_3", "X4_4_3", "X4_6_3", "X4_8_3", "X4_9"})
            registerMenuCommand(QString::fromLatin1(key), {});
        SalesListFixture::TearDown();
    }

    QString lastReport() { return platform().reports().empty() ? QString() : platform().reports().back().plainText; }
};

TEST_P(SalesHistoryWindowTest, SalesHistoryListsReprintsAndPrintsLines)
{
    platform().onModal<TForm_xsgl_xslscx>([&](TForm_xsgl_xslscx& w) {
        EXPECT_EQ(w.windowTitle(), u"己销售历史查询"_s);
        EXPECT_EQ(w.VoucherKind, u"XS"_s);
        EXPECT_FALSE(w.headerGrid->isOpen());
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(values(*w.headerGrid, u"ywdh"_s), (QStringList{u"XS-0002"_s, u"XS-0001"_s}));
        w.stateCombo->setCurrentText(u"尚未结款"_s);
        QTest::mouseClick(w.headerQuery, Qt::LeftButton);
        ASSERT_EQ(values(*w.headerGrid, u"ywdh"_s), QStringList{u"XS-0001"_s});

        // The business copy prints the billed part, the finance copy the real one.
        platform().answer(MessageAnswer::Yes, u"您确认要打印单号为[XS-0001]的业务单据吗?"_s);
        QTest::mouseClick(w.headerPrint, Qt::LeftButton);
        EXPECT_TRUE(lastReport().contains(u"BILL-1"_s));
        EXPECT_FALSE(lastReport().contains(u"REAL-1"_s));
        platform().answer(MessageAnswer::Yes, u"您确认要打印单号为[XS-0001]的财务单据吗?"_s);
        QTest::mouseClick(w.headerFinancePrint, Qt::LeftButton);
        EXPECT_TRUE(lastReport().contains(u"REAL-1"_s));
        EXPECT_TRUE(lastReport().contains(u"销售财务单"_s));

        // An archived voucher reprints its archived lines.
        w.stateCombo->setCurrentText(QString());
        w.archivedHeaders->setChecked(true);
        QTest::mouseClick(w.headerQuery, Qt::LeftButton);
        ASSERT_EQ(values(*w.headerGrid, u"ywdh"_s), QStringList{u"XS-0050"_s});
        platform().answer(MessageAnswer::Yes, u"您确认要打印单号为[XS-0050]的业务单据吗?"_s);
        QTest::mouseClick(w.headerPrint, Qt::LeftButton);
        EXPECT_TRUE(lastReport().contains(u"ARCH-1"_s));

        // The line page lists lines of every state; its print is titled by the row's prefix.
        w.PageControl->setCurrentWidget(w.TabSheet2);
        QTest::mouseClick(w.lineQuery, Qt::LeftButton);
        EXPECT_EQ(values(*w.lineGrid, u"pjbm"_s), (QStringList{u"REAL-1"_s, u"P-3"_s}));
        EXPECT_FALSE(w.lineGrid->isColumnVisible(w.lineGrid->columnOf(u"jhje"_s)));
        const auto reports = platform().reports().size();
        QTest::mouseClick(w.linePrint, Qt::LeftButton);
        ASSERT_EQ(platform().reports().size(), reports + 1);
        EXPECT_TRUE(lastReport().contains(u"销售明细单"_s));
        w.reject();
    });
    MenuPass pass;
    pass.VoucherKind = u"XS"_s;
    pass.Caption = u"己销售历史查询"_s;
    menuCommand(u"X4_2_1"_s)(pass);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
}

TEST_P(SalesHistoryWindowTest, QuotationHistoryFiltersByCarryState)
{
    platform().onModal<TForm_xsgl_bjlscx>([&](TForm_xsgl_bjlscx& w) {
        EXPECT_EQ(w.windowTitle(), u"报价历史查询"_s);
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(values(*w.headerGrid, u"ywdh"_s), (QStringList{u"BJ-0002"_s, u"BJ-0001"_s}));
        w.stateCombo->setCurrentText(u"部分转入"_s);
        QTest::mouseClick(w.headerQuery, Qt::LeftButton);
        EXPECT_EQ(values(*w.headerGrid, u"ywdh"_s), QStringList{u"BJ-0001"_s});
        // "明细" shows the quotation's lines beside what was carried from them.
        platform().onModal<TForm_xsgl_xsd_jd_mx>([&](TForm_xsgl_xsd_jd_mx& viewer) {
            EXPECT_EQ(viewer.QuotationDetailNo, u"BJ-0001"_s);
            EXPECT_EQ(viewer.windowTitle(), u"报价配件明细"_s);
            viewer.reject();
        });
        QTest::mouseClick(w.headerDetail, Qt::LeftButton);

        // On the line page a virtual-billing line is red up to the tax column.
        w.PageControl->setCurrentWidget(w.TabSheet2);
        QTest::mouseClick(w.lineQuery, Qt::LeftButton);
        ASSERT_EQ(values(*w.lineGrid, u"pjbm"_s), (QStringList{u"REAL-2"_s, u"P-4"_s}));
        const auto colour = [&](int row, const char* field) {
            const int column = w.lineGrid->columnOf(QString::fromLatin1(field));
            return w.lineGrid->model().index(row, column).data(Qt::ForegroundRole).value<QColor>();
        };
        for (const char* field : {"ywrq", "pjbm", "xsje", "se"}) EXPECT_EQ(colour(0, field), QColor(Qt::red)) << field;
        for (const char* field : {"pjbm_dd", "pjbz"}) EXPECT_FALSE(colour(0, field).isValid()) << field;
        EXPECT_FALSE(colour(1, "pjbm").isValid());
        w.reject();
    });
    salesLine(u"BJ-0001"_s, u"REAL-2"_s, {{u"ck_dd"_s, u"1"_s}, {u"pjbm_dd"_s, u"BILL-2"_s}});
    salesLine(u"BJ-0002"_s, u"P-4"_s);
    menuCommand(u"X4_4_1"_s)(MenuPass{});
    EXPECT_EQ(platform().shownWindows().size(), 2u);
}

// Money in the grids of both histories shows to the cent, as the voucher
// windows show it: the headers' discount, net amount and tax, the lines' tax,
// and their sums.
TEST_P(SalesHistoryWindowTest, MoneyShowsToTheCentInBothHistories)
{
    salesLine(u"BJ-0001"_s, u"REAL-2"_s);
    salesLine(u"BJ-0002"_s, u"P-4"_s);
    // Net 97.5 / 1.17 = 83.3333, tax 14.1667; a line's tax 20 - 20 / 1.17 = 2.9060.
    db().exec(u"UPDATE XSGL001 SET sl = 17, yhje = 2.5"_s);
    db().exec(u"UPDATE XSGL002 SET zzsl = 17"_s);
    const auto expectCents = [](const DataGrid& grid, const std::vector<std::pair<const char*, const char*>>& shown,
                                const std::vector<std::pair<const char*, const char*>>& sums) {
        ASSERT_EQ(grid.recordCount(), 2);
        for (const auto& [field, text] : shown) {
            const int column = grid.columnOf(QString::fromLatin1(field));
            for (int row = 0; row < 2; ++row)
                EXPECT_EQ(grid.model().index(row, column).data().toString(), QString::fromLatin1(text)) << field;
        }
        for (const auto& [field, text] : sums)
            EXPECT_EQ(grid.footerText(grid.columnOf(QString::fromLatin1(field))), QString::fromUtf8(text)) << field;
    };
    const auto check = [&](auto& w) {
        QTest::keyClick(&w, Qt::Key_F1);
        expectCents(*w.headerGrid, {{"yhje", "2.50"}, {"bhsje", "83.33"}, {"zzs", "14.17"}, {"ysje", "97.50"}},
                    {{"bhsje", "￥166.67"}, {"zzs", "￥28.33"}});
        w.PageControl->setCurrentWidget(w.TabSheet2);
        QTest::mouseClick(w.lineQuery, Qt::LeftButton);
        expectCents(*w.lineGrid, {{"se", "2.91"}, {"xsje", "20.00"}}, {{"se", "￥5.81"}});
        w.reject();
    };
    platform().onModal<TForm_xsgl_xslscx>([&](TForm_xsgl_xslscx& w) { check(w); });
    MenuPass pass;
    pass.VoucherKind = u"XS"_s;
    menuCommand(u"X4_2_1"_s)(pass);
    platform().onModal<TForm_xsgl_bjlscx>([&](TForm_xsgl_bjlscx& w) { check(w); });
    menuCommand(u"X4_4_1"_s)(MenuPass{});
    EXPECT_EQ(platform().shownWindows().size(), 2u);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(SalesHistoryWindowTest);

}  // namespace axle::test
