#include "ReceiptVoucherFixture.h"
#include "WorkbookFiles.h"

#include "purchasing/ExcelImportPage.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_jd.h"

#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::purchasing;

class ExcelImportReceiptTest : public ReceiptVoucherTest {};

TEST_P(ExcelImportReceiptTest, TheReceiptsTakeOverButtonImportsIntoItsVoucher)
{
    dictionaryItem(QStringLiteral("仓库"), QStringLiteral("总库"), QStringLiteral("0"), QStringLiteral("1"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.xlsx"));
    writeWorkbook(WorkbookFormat::Xlsx, path,
                  {{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("数量")},
                   {QStringLiteral("P-7"), QStringLiteral("火花塞"), 4.0},
                   {QStringLiteral("P-8"), QStringLiteral("皮带"), 1.0}});
    TForm_jhgl_rkd w;
    w.show();
    const QString number = w.ywdh->text();
    platform().onModal<TForm_jhgl_rkd_jd>([&](TForm_jhgl_rkd_jd& d) {
        EXPECT_EQ(d.parentWidget(), &w);
        d.PageControl->setCurrentIndex(2);
        platform().answerFile(path);
        QTest::mouseClick(d.Page_excel->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(d.Page_excel->Btn_sc_dr, Qt::LeftButton);
        d.Page_excel->combo(QStringLiteral("pjbm"))->setEditText(QStringLiteral("编码"));
        d.Page_excel->combo(QStringLiteral("pjmc"))->setEditText(QStringLiteral("名称"));
        d.Page_excel->combo(QStringLiteral("sl"))->setEditText(QStringLiteral("数量"));
        QTest::mouseClick(d.Page_excel->Btn_sc_dr, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_6, Qt::LeftButton);
    EXPECT_EQ(w.lineGrid->recordCount(), 2);
    EXPECT_EQ(w.lineGrid->value(0, QStringLiteral("pjmc")).toString(), QStringLiteral("火花塞"));
    EXPECT_EQ(w.takeOverCaption(), QStringLiteral("取消转入"));
    EXPECT_FALSE(w.partnerList->isVisible());
    EXPECT_EQ(lines(number), 2);

    // Cancelling gives the window a new number; the imported lines stay with the earlier one.
    QTest::mouseClick(w.Btn_6, Qt::LeftButton);
    EXPECT_NE(w.ywdh->text(), number);
    EXPECT_EQ(w.takeOverCaption(), QStringLiteral("旧单转入"));
    EXPECT_EQ(lines(number), 2);
}

AXLE_ON_BOTH_ENGINES(ExcelImportReceiptTest);

}  // namespace
}  // namespace axle::test
