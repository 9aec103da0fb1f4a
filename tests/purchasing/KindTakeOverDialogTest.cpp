/*
 * Drives a voucher window and its take-over dialog through the user interface, then checks the
 * window, the stored header and the locks. One template carries the whole course for three pairs
 * of window and dialog: it stores a parked voucher, opens the window under a number of its own,
 * answers the dialog and compares what the window shows with what was stored.
 */
#include "ReceiptVoucherFixture.h"

#include "purchasing/ExcelImportPage.h"
#include "purchasing/TForm_jhgl_dbd.h"
#include "purchasing/TForm_jhgl_dbd_jd.h"
#include "purchasing/TForm_jhgl_dhd.h"
#include "purchasing/TForm_jhgl_dhd_jd.h"
#include "purchasing/TForm_jhgl_thd.h"
#include "purchasing/TForm_jhgl_thd_jd.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;

// The take-over dialogs of the inbound transfer, the order inquiry and the
// return: each lists the parked vouchers of its own kind and reopens one in
// its window.
class KindTakeOverDialogTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        ReceiptVoucherTest::SetUp();
        dictionaryItem(u"发票类型"_s, u"普通发票"_s, u"3"_s);
        dictionaryItem(u"付款方式"_s, u"月结"_s, u"0"_s);
        dictionaryItem(u"仓库"_s, u"总库"_s, u"0"_s, u"1"_s);
        header(u"RK-20240314-008"_s, u"1"_s, {{"ywrq", "2024-03-14"}, {"gysmc", "华通配件"}});
    }

    // Parks a voucher of the prefix (the parked receipt is not to be listed),
    // opens the window, takes the voucher over in its dialog.
    template <class Window, class Dialog>
    void takeOver(const QString& prefix, bool excelPage)
    {
        SCOPED_TRACE(prefix.toStdString());
        const QString parked = prefix + u"-20240314-007"_s;
        header(parked, u"1"_s,
               {{"ywrq", "2024-03-14"}, {"gysmc", "华通配件"}, {"gysdm", "G02"}, {"fplx", "普通发票"}, {"sl", 5},
                {"fkfs", "月结"}, {"fkfs_bs", "0"}, {"bz", "急件"}, {"ysfs", "汽运"}, {"bzfs", "纸箱"},
                {"thyy", "质量问题"}});
        line(parked, u"刹车片"_s, 2, 3);

        Window window;
        window.show();
        // Kept now because ywdh shows the parked number after the take-over, and the later checks
        // on the dropped header and the released lock need the old one.
        const QString own = window.ywdh->text();
        ASSERT_TRUE(own.startsWith(prefix));
        // The handler must be in place before Btn_6 is clicked, since the dialog runs inside that
        // click.
        platform().onModal<Dialog>([&](Dialog& d) {
            EXPECT_EQ(d.Page_excel != nullptr, excelPage);
            EXPECT_EQ(d.PageControl->count(), excelPage ? 2 : 1);
            EXPECT_EQ(d.rq1->date(), QDate(2024, 3, 14));
            QTest::mouseClick(d.Btn_save, Qt::LeftButton);
            // One row shows that RK-20240314-008, parked for the same day and supplier, was left
            // out.
            ASSERT_EQ(d.GridEh_zc->recordCount(), 1);
            platform().answer(MessageAnswer::Yes, u"是否确定转入业务单号为【"_s + parked + u"】的单据?"_s);
            d.GridEh_zcDblClick();
            EXPECT_FALSE(d.isVisible());
        });
        QTest::mouseClick(window.Btn_6, Qt::LeftButton);

        EXPECT_EQ(window.ywdh->text(), parked);
        EXPECT_EQ(window.partnerName->text(), u"华通配件"_s);
        EXPECT_EQ(window.picked.code, u"G02"_s);
        EXPECT_EQ(window.fkfs->currentText(), u"月结"_s);
        // 5 is the sl stored with the parked header, while the dictionary item of its invoice type
        // holds 3, so the stored value has to win.
        EXPECT_EQ(window.document().header().taxRate, 5_money);
        EXPECT_EQ(window.bz->text(), u"急件"_s);
        EXPECT_EQ(window.lineGrid->recordCount(), 1);
        EXPECT_EQ(window.takeOverCaption(), u"取消转入"_s);
        EXPECT_TRUE(headerRow(own).isEmpty());
        EXPECT_EQ(lockHolder(parked), context().WorkstationIP);
        EXPECT_EQ(lockHolder(own), QString());
        // The branch depends on Window and is discarded for the other two types, which therefore
        // need not have these three members.
        if constexpr (std::is_same_v<Window, TForm_jhgl_thd>) {
            EXPECT_EQ(window.ysfs->currentText(), u"汽运"_s);
            EXPECT_EQ(window.bzfs->currentText(), u"纸箱"_s);
            EXPECT_EQ(window.thyy->currentText(), u"质量问题"_s);
        }
        window.close();
    }
};

TEST_P(KindTakeOverDialogTest, EachKindReopensItsOwnParkedVoucher)
{
    // A failed ASSERT in takeOver ends that call alone, so the next kinds still run, and the
    // traced prefix tells which one failed.
    takeOver<TForm_jhgl_dbd, TForm_jhgl_dbd_jd>(u"RD"_s, true);
    takeOver<TForm_jhgl_dhd, TForm_jhgl_dhd_jd>(u"DH"_s, true);
    takeOver<TForm_jhgl_thd, TForm_jhgl_thd_jd>(u"RT"_s, false);
}

}  // namespace

AXLE_ON_BOTH_ENGINES(KindTakeOverDialogTest);

}  // namespace axle::test
