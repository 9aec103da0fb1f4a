#pragma once

// The take-over dialog "旧单转入" of a sales voucher window: its page
// "暂存转入" lists the kind's earlier vouchers by the state radios of the
// kind (parked, awaiting audit, booked; the last two by right) and reopens
// the one double-clicked in place of the open voucher, under its open-lock,
// leaving its header row behind for the window to show. The
// dialogs the system names (TForm_xsgl_xsd_jd, TForm_xsgl_bjd_jd,
// TForm_xsgl_dbd_jd, TForm_xsgl_thd_jd) are thin classes over it; the sale's
// adds the page of the quotation conversion.

#include "platform/DataGrid.h"
#include "sales/SalesTakeOver.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace axle::sales {

class SalesTakeOverDialog : public QDialog {
    Q_OBJECT
public:
    QTabWidget* PageControl;

    // ---- "暂存转入"
    QLineEdit* khmc;
    QLineEdit* ywdh;
    QCheckBox* rq1_check;
    QDateEdit* rq1;
    QCheckBox* rq2_check;
    QDateEdit* rq2;
    QRadioButton* R_zc;   // "己暂存"
    QRadioButton* R_ck;   // booked: "己销售", "己报价", "己调拨"; none on the return
    QRadioButton* R_wsh;  // "未审核"
    QPushButton* Btn_save;
    DataGrid* GridEh_zc;

    // The voucher chosen, for the window to show; none when nothing was taken.
    std::optional<vouchers::TakenVoucher> taken;

    virtual void FormShow();
    void Btn_saveClick();
    void GridEh_zcDblClick();

protected:
    // Over the window's kind and its open voucher.
    SalesTakeOverDialog(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, const QString& name,
                        QWidget* parent);

    // F1: the search of the page shown; by default the parked search.
    virtual void searchShownPage();
    // Leaves the row taken behind for the window and closes.
    void hand(const Row& row, vouchers::HeaderShown how);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    const SalesVoucherKind& kind_;
    vouchers::VoucherDocument& voucher_;

private:
    vouchers::TakeOverFilterControls filter_;
    std::unique_ptr<vouchers::TakeOverChoiceRadios> radios_;
};

// The quotation's take-over: parked, submitted and quoted quotations.
class TForm_xsgl_bjd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    TForm_xsgl_bjd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

// The outbound transfer's take-over: parked, submitted and booked transfers.
class TForm_xsgl_dbd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    TForm_xsgl_dbd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

// The sales return's take-over: parked and submitted returns only; a booked
// return is never reopened. A return taken over brings its return reason.
class TForm_xsgl_thd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    TForm_xsgl_thd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent);
};

}  // namespace axle::sales
