#pragma once

// The take-over dialog "旧单转入" of a purchase voucher window: its page
// "暂存转入" reopens a parked or awaiting-audit voucher of the window's kind
// in place of the open voucher, under the voucher open-lock, its optional
// page "Excel转入" imports lines into the open voucher; what was taken is
// left behind for the window to show. The dialogs the system names
// (TForm_jhgl_rkd_jd, TForm_jhgl_dbd_jd, ...) are thin classes over it; the
// receipt's adds the order page.

#include "platform/DataGrid.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "vouchers/VoucherDocument.h"

#include <memory>

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace axle::purchasing {

class ExcelImportPage;

struct PurchaseTakeOverPages {
    bool excel = true;           // the page "Excel转入"
    bool stripedParked = false;  // the parked list drawn in the stripe colours
};

class PurchaseTakeOverDialog : public QDialog {
    Q_OBJECT
public:
    QTabWidget* PageControl;

    // ---- "暂存转入"
    QLineEdit* gysmc;
    QLineEdit* ywdh;
    QCheckBox* rq1_check;
    QDateEdit* rq1;
    QCheckBox* rq2_check;
    QDateEdit* rq2;
    QRadioButton* R_zc;   // "暂存"
    QRadioButton* R_wsh;  // "未审核"
    QPushButton* Btn_save;
    DataGrid* GridEh_zc;

    // ---- "Excel转入" (null when the kind has none)
    ExcelImportPage* Page_excel = nullptr;

    // The voucher chosen, for the window to show; none when nothing was taken.
    std::optional<vouchers::TakenVoucher> taken;

    virtual void FormShow();
    void Btn_saveClick();
    void GridEh_zcDblClick();

protected:
    // Over the window's kind and its open voucher.
    PurchaseTakeOverDialog(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                           PurchaseTakeOverPages pages, QWidget* parent);

    // F1: the search of the shown page; by default always the parked search.
    virtual void searchShownPage();
    // Leaves the header row taken behind for the window and closes.
    void hand(const Row& header, HeaderShown how);

    void showEvent(QShowEvent* event) override;

    const PurchaseVoucherKind& kind_;
    vouchers::VoucherDocument& voucher_;

private:
    vouchers::TakeOverFilterControls parkedFilter_;
    std::unique_ptr<vouchers::TakeOverChoiceRadios> choiceRadios_;
};

}  // namespace axle::purchasing
