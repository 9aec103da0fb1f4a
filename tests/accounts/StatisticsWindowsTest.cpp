#include "StatisticsFixture.h"

#include "accounts/StatisticsCommands.h"
#include "accounts/TForm_tjbb_rktjbb.h"
#include "accounts/TForm_tjbb_xstjbb.h"
#include "common/LookupList.h"
#include "purchasing/TForm_jhgl_pjmx.h"
#include "sales/TForm_xsgl_pjmx.h"
#include "shell/MenuCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

class StatisticsWindowsTest : public StatisticsTest {
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        db().exec(u"UPDATE SJWH003 SET printpreview = 'N'"_s);
        reloadParameters();
        registerStatisticsCommands();
    }
    void TearDown() override
    {
        registerMenuCommand(u"T7_1"_s, {});
        registerMenuCommand(u"T7_2"_s, {});
        StatisticsTest::TearDown();
    }
    static int column(const DataGrid& grid, const char* field) { return grid.columnOf(QString::fromLatin1(field)); }
};

TEST_P(StatisticsWindowsTest, SalesStatisticsListPrintAndExportBothPages)
{
    bool shown = false;
    platform().onModal<TForm_tjbb_xstjbb>([&](TForm_tjbb_xstjbb& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), u"销售统计报表"_s);
        EXPECT_TRUE(w.R_all->isChecked() && w.R_all_mx->isChecked() && w.R_xsd_1->isChecked() && w.R_xsmx_1->isChecked());
        EXPECT_EQ(w.rq1->date(), QDate(2024, 2, 20));
        EXPECT_FALSE(w.rq1_bs->isChecked());
        EXPECT_EQ(LookupTargets::openTarget(u"xstjbb_khmc_mx"_s), w.khmc_mx);

        QTest::mouseClick(w.Btn_2, Qt::LeftButton);  // nothing searched: nothing printed
        EXPECT_TRUE(platform().reports().empty());
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(numbers(*w.GridEh_xsd), (QStringList{u"TH-0001"_s, u"DB-0001"_s, u"XS-0002"_s, u"XS-0001"_s}));
        EXPECT_EQ(w.GridEh_xsd->footerText(column(*w.GridEh_xsd, "ywrq")), u"记录数(4)"_s);
        EXPECT_EQ(w.GridEh_xsd->footerText(column(*w.GridEh_xsd, "zjje")), u"560.00"_s);
        w.R_xsd_3->setChecked(true);
        w.R_xs->setChecked(true);
        QTest::mouseClick(w.Btn_search, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.GridEh_xsd), (QStringList{u"XS-0002"_s, u"XS-0001"_s, u"XS-0090"_s}));
        // "明细" opens the lines of the current voucher.
        QString shownVoucher;
        platform().onModal<sales::TForm_xsgl_pjmx>([&](sales::TForm_xsgl_pjmx& viewer) {
            shownVoucher = viewer.LinesVoucherNo;
            viewer.reject();
        });
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(shownVoucher, w.GridEh_xsd->value(u"ywdh"_s).toString());
        QTest::mouseClick(w.Btn_2, Qt::LeftButton);
        ASSERT_EQ(platform().reports().size(), 1u);
        EXPECT_TRUE(platform().reports().back().plainText.contains(u"XS-0090"_s));

        w.PageControl->setCurrentWidget(w.TabSheet2);
        w.pjmc->setText(u"scp"_s);
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(numbers(*w.GridEh_xsd_mx), (QStringList{u"TH-0001"_s, u"XS-0001"_s}));
        EXPECT_EQ(w.GridEh_xsd_mx->footerText(column(*w.GridEh_xsd_mx, "lr_mx")), u"30.00"_s);
        QTest::mouseClick(w.Btnmx_2, Qt::LeftButton);
        ASSERT_EQ(platform().reports().size(), 2u);
        EXPECT_TRUE(platform().reports().back().plainText.contains(u"销售明细单"_s));

        QTemporaryDir folder;
        platform().answerFile(folder.filePath(u"明细"_s), 4);  // CSV
        QTest::mouseClick(w.Btnmx_3, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), u"数据导出成功！"_s);
        QFile file(folder.filePath(u"明细.csv"_s));
        EXPECT_TRUE(file.exists());
        w.reject();
    });
    menuCommand(u"T7_1"_s)({});
    EXPECT_TRUE(shown);
}

TEST_P(StatisticsWindowsTest, ReceiptStatisticsShowLinesAndClearFilters)
{
    bool shown = false;
    platform().onModal<TForm_tjbb_rktjbb>([&](TForm_tjbb_rktjbb& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), u"入库统计报表"_s);
        w.R_rkd_2->setChecked(true);
        w.gysmc->setText(u"dfpj"_s);
        QTest::mouseClick(w.Btn_search, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.GridEh_rkd), (QStringList{u"RK-0001"_s, u"RK-0090"_s}));
        w.GridEh_rkd->setCurrentRow(1);
        platform().onModal<purchasing::TForm_jhgl_pjmx>([](purchasing::TForm_jhgl_pjmx& viewer) {
            EXPECT_EQ(viewer.LinesVoucherNo, u"RK-0090"_s);
            viewer.reject();
        });
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        QTest::mouseClick(w.Btn_2, Qt::LeftButton);
        EXPECT_EQ(platform().reports().size(), 1u);

        w.rq1_bs->setChecked(true);
        w.rq1->setDate(QDate(2024, 1, 1));
        w.rqmx_2_bs->setChecked(true);
        QTest::mouseClick(w.Btn_clear, Qt::LeftButton);
        EXPECT_TRUE(w.gysmc->text().isEmpty());
        EXPECT_FALSE(w.rq1_bs->isChecked());
        EXPECT_EQ(w.rq1->date(), QDate(2024, 2, 20));
        EXPECT_TRUE(w.rqmx_2_bs->isChecked());  // the line page's ticks stay
        EXPECT_TRUE(w.R_rkd_2->isChecked());

        w.PageControl->setCurrentWidget(w.TabSheet2);
        w.R_rk_mx->setChecked(true);
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(numbers(*w.GridEh_rkd_mx), QStringList{u"RK-0001"_s});
        QTest::mouseClick(w.Btnmx_2, Qt::LeftButton);
        EXPECT_EQ(platform().reports().size(), 2u);
        w.reject();
    });
    menuCommand(u"T7_2"_s)({});
    EXPECT_TRUE(shown);
}

AXLE_ON_BOTH_ENGINES(StatisticsWindowsTest);

}  // namespace
}  // namespace axle::test
