#include "ReceiptVoucherFixture.h"
#include "WorkbookFiles.h"

#include "common/StockMatch.h"
#include "purchasing/ExcelImportPage.h"
#include "purchasing/TForm_jhgl_dbd.h"
#include "purchasing/TForm_jhgl_dbd_jd.h"
#include "purchasing/TForm_jhgl_dbd_js.h"
#include "purchasing/TForm_jhgl_dhd.h"
#include "purchasing/TForm_jhgl_dhd_jd.h"
#include "purchasing/TForm_jhgl_dhd_js.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_jd.h"
#include "purchasing/TForm_jhgl_rkd_js.h"
#include "purchasing/ReturnLineDialogs.h"
#include "purchasing/ReturnLines.h"
#include "purchasing/TForm_jhgl_thd.h"
#include "purchasing/TForm_jhgl_thd_js.h"
#include "purchasing/TForm_jhgl_thd_pjcx.h"
#include "platform/DataGrid.h"
#include "stock/OpeningStockTexts.h"

#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::purchasing;

class ExcelImportReceiptTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        ReceiptVoucherTest::SetUp();
        dictionaryItem(QStringLiteral("仓库"), QStringLiteral("总库"), QStringLiteral("0"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("付款方式"), QStringLiteral("欠款"), QStringLiteral("0"), QStringLiteral("1"));
        dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("增值税发票"), QStringLiteral("17"), QStringLiteral("1"));
        SystemParameters& p = context().Parameters;
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc, MatchField::ck});
        writeWorkbook(WorkbookFormat::Xlsx, path_,
                      {{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("仓库"), QStringLiteral("数量"),
                        QStringLiteral("进价")},
                       {QStringLiteral("P-7"), QStringLiteral("火花塞"), QStringLiteral("总库"), 4.0, 2.5},
                       {QStringLiteral("P-8"), QStringLiteral("皮带"), QStringLiteral("总库"), 1.0, 10.0}});
    }

    // Opens the window's take-over dialog, imports the sheet on its Excel
    // page, its store column mapped or not.
    template <class TakeOverDialog>
    void importThroughTheWindow(PurchaseVoucherWindow& w, bool storeMapped = true)
    {
        platform().onModal<TakeOverDialog>([&](TakeOverDialog& d) {
            EXPECT_EQ(d.parentWidget(), &w);
            d.PageControl->setCurrentWidget(d.Page_excel);
            platform().answerFile(path_);
            QTest::mouseClick(d.Page_excel->SpeedButton1, Qt::LeftButton);
            QTest::mouseClick(d.Page_excel->Btn_sc_dr, Qt::LeftButton);
            d.Page_excel->combo(QStringLiteral("pjbm"))->setEditText(QStringLiteral("编码"));
            d.Page_excel->combo(QStringLiteral("pjmc"))->setEditText(QStringLiteral("名称"));
            if (storeMapped) d.Page_excel->combo(QStringLiteral("ck"))->setEditText(QStringLiteral("仓库"));
            d.Page_excel->combo(QStringLiteral("sl"))->setEditText(QStringLiteral("数量"));
            d.Page_excel->combo(QStringLiteral("jhdj"))->setEditText(QStringLiteral("进价"));
            QTest::mouseClick(d.Page_excel->Btn_sc_dr, Qt::LeftButton);
        });
        QTest::mouseClick(w.Btn_6, Qt::LeftButton);
    }

    // "pjbm|ck|sl" of every stock row, by code and store.
    QStringList stockRows()
    {
        QStringList rows;
        for (const Row& r : db().rows(QStringLiteral("SELECT pjbm, ck, sl FROM KCGL001 ORDER BY pjbm, ck")))
            rows << r.value("pjbm").toString() + u'|' + r.value("ck").toString() + u'|'
                    + QString::number(r.value("sl").toDouble());
        return rows;
    }

    // The window of the kind, an import through its take-over dialog, then F1
    // and the direct button of its issue dialog.
    template <class Window, class TakeOverDialog, class IssueDialog>
    void importAndIssue(const char* stockAfter, bool firstReceipt = false)
    {
        for (const char* table : {"KCGL001", "JHGL001", "JHGL002", "TempTable"}) db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        Window w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const QString number = w.ywdh->text();
        EXPECT_EQ(headerRow(number).value("rk_bs").toString(), QStringLiteral("0"));
        w.partnerName->setText(QStringLiteral("东风配件"));
        importThroughTheWindow<TakeOverDialog>(w);
        EXPECT_EQ(w.lineGrid->recordCount(), 2);
        EXPECT_EQ(w.lineGrid->value(0, QStringLiteral("pjmc")).toString(), QStringLiteral("火花塞"));
        EXPECT_EQ(w.takeOverCaption(), QStringLiteral("取消转入"));
        EXPECT_FALSE(w.partnerList->isVisible());
        // The header moved as a hand-saved line moves it, with the lines' total.
        EXPECT_EQ(headerRow(number).value("rk_bs").toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(headerRow(number).value("zjje").toDouble(), 20.0);

        platform().onModal<IssueDialog>([](IssueDialog& d) {
            EXPECT_EQ(d.zjje->text(), QStringLiteral("20.00"));
            QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        });
        if (firstReceipt) platform().answer(MessageAnswer::Yes, stock::kFirstPostingQuestion);  // no stock yet
        const size_t messagesBefore = platform().messages().size();
        QTest::keyClick(w.pjmc, Qt::Key_F1);
        EXPECT_EQ(platform().messageTexts().mid(int(messagesBefore)).filter(QStringLiteral("不能再开单")), QStringList());
        EXPECT_EQ(headerRow(number).value("rk_bs").toString(), QStringLiteral("2"));
        QStringList stock;
        for (const Row& r : db().rows(QStringLiteral("SELECT pjbm, sl FROM KCGL001 ORDER BY pjbm")))
            stock << r.value("pjbm").toString() + QLatin1Char('/') + QString::number(r.value("sl").toDouble());
        EXPECT_EQ(stock.join(QLatin1Char(' ')), QString::fromLatin1(stockAfter));
        EXPECT_NE(w.ywdh->text(), number);
        w.close();
    }

    QTemporaryDir folder_;
    const QString path_ = folder_.filePath(QStringLiteral("parts.xlsx"));
};

TEST_P(ExcelImportReceiptTest, ImportedLinesAreIssuedThroughEachKindsWindow)
{
    {
        SCOPED_TRACE("receipt");
        importAndIssue<TForm_jhgl_rkd, TForm_jhgl_rkd_jd, TForm_jhgl_rkd_js>("P-7/4 P-8/1", true);
    }
    {
        SCOPED_TRACE("inbound transfer");
        importAndIssue<TForm_jhgl_dbd, TForm_jhgl_dbd_jd, TForm_jhgl_dbd_js>("P-7/4 P-8/1");
    }
    {
        SCOPED_TRACE("order inquiry: ordered, no stock moved");
        importAndIssue<TForm_jhgl_dhd, TForm_jhgl_dhd_jd, TForm_jhgl_dhd_js>("");
    }
}

TEST_P(ExcelImportReceiptTest, CancellingTheTakeOverLeavesTheImportedLinesWithTheirNumber)
{
    TForm_jhgl_rkd w;
    w.show();
    const QString number = w.ywdh->text();
    importThroughTheWindow<TForm_jhgl_rkd_jd>(w);
    EXPECT_EQ(lines(number), 2);
    QTest::mouseClick(w.Btn_6, Qt::LeftButton);
    EXPECT_NE(w.ywdh->text(), number);
    EXPECT_EQ(w.takeOverCaption(), QStringLiteral("旧单转入"));
    EXPECT_EQ(lines(number), 2);
}

// A sheet without a store column, imported on the receipt's page under a
// stock match without the store, issued, and one of its lines returned: the
// lines take the window's default store, so the receipt joins the part's row
// in that store and the return takes from it; no stock row without a store.
TEST_P(ExcelImportReceiptTest, LinesOfASheetWithoutAStoreColumnStayInTheDefaultStoreThroughIssueAndReturn)
{
    SystemParameters& p = context().Parameters;
    p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc});
    p.rkjgbz = QStringLiteral("XRWZ");
    p.csh_kc = QStringLiteral("Y");  // the opening stock is closed
    dictionaryItem(QStringLiteral("仓库"), QStringLiteral("副库"));
    dictionaryItem(QStringLiteral("退货原因"), QStringLiteral("质量问题"));
    insert(QStringLiteral("KCGL001"),
           {{"pjbm", QStringLiteral("BP001")},
            {"pjmc", QStringLiteral("刹车片")},
            {"ck", QStringLiteral("总库")},
            {"sl", 7},
            {"jhdj", 5}});
    writeWorkbook(WorkbookFormat::Xlsx, path_,
                  {{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("进价")},
                   {QStringLiteral("BP001"), QStringLiteral("刹车片"), 1.0, 5.0},
                   {QStringLiteral("AF004"), QStringLiteral("空滤"), 2.0, 10.0}});

    TForm_jhgl_rkd receipt;
    receipt.show();
    const QString number = receipt.ywdh->text();
    receipt.partnerName->setText(QStringLiteral("东风配件"));
    importThroughTheWindow<TForm_jhgl_rkd_jd>(receipt, false);
    QStringList lineStores;
    for (const Row& r :
         db().rows(QStringLiteral("SELECT ck FROM JHGL002 WHERE ywdh = :n ORDER BY id"), {{"n", number}}))
        lineStores << r.value("ck").toString();
    EXPECT_EQ(lineStores, (QStringList{QStringLiteral("总库"), QStringLiteral("总库")}));
    platform().onModal<TForm_jhgl_rkd_js>([](TForm_jhgl_rkd_js& d) { QTest::mouseClick(d.Btn_1, Qt::LeftButton); });
    QTest::keyClick(receipt.pjmc, Qt::Key_F1);
    EXPECT_EQ(headerRow(number).value("rk_bs").toString(), QStringLiteral("2"));
    EXPECT_EQ(stockRows(), (QStringList{QStringLiteral("AF004|总库|2"), QStringLiteral("BP001|总库|8")}));
    receipt.close();

    TForm_jhgl_thd ret;
    ret.show();
    const QString returnNumber = ret.ywdh->text();
    ret.partnerName->setText(QStringLiteral("东风配件"));
    platform().onModal<TForm_jhgl_thd_pjcx>(
        [](TForm_jhgl_thd_pjcx& d) { QTest::mouseClick(d.Btn_cx, Qt::LeftButton); });
    QTest::keyClick(ret.GridEh_source->view(), Qt::Key_Insert);
    ASSERT_EQ(ret.GridEh_source->recordCount(), 2);
    for (int row = 0; row < ret.GridEh_source->recordCount(); ++row)
        if (ret.GridEh_source->value(row, QStringLiteral("pjbm")).toString() == QLatin1String("BP001"))
            ret.GridEh_source->setCurrentRow(row);
    platform().answer(MessageAnswer::Yes, storeQuestionText(QStringLiteral("总库"), QStringLiteral("0")));
    platform().onModal<TForm_jhgl_thd_add>([](TForm_jhgl_thd_add& d) {
        EXPECT_EQ(d.ck->currentText(), QStringLiteral("总库"));
        d.sl->setText(QStringLiteral("1"));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    QTest::keyClick(ret.GridEh_source->view(), Qt::Key_Return);
    ret.thyy->setCurrentText(QStringLiteral("质量问题"));
    platform().onModal<TForm_jhgl_thd_js>([](TForm_jhgl_thd_js& d) { QTest::mouseClick(d.Btn_1, Qt::LeftButton); });
    QTest::keyClick(&ret, Qt::Key_F1);
    EXPECT_EQ(headerRow(returnNumber).value("rk_bs").toString(), QStringLiteral("2"));
    EXPECT_EQ(stockRows(), (QStringList{QStringLiteral("AF004|总库|2"), QStringLiteral("BP001|总库|7")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM KCGL001 WHERE COALESCE(ck, '') = ''")).toInt(), 0);
    ret.close();
}

AXLE_ON_BOTH_ENGINES(ExcelImportReceiptTest);

}  // namespace
}  // namespace axle::test
