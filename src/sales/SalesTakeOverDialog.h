#pragma once

// The take-over dialog "旧单转入" of a sales voucher window: its page
// "暂存转入" lists the window kind's earlier vouchers by the state radios of
// the kind (parked, awaiting audit, booked; the last two by right) and
// reopens the one double-clicked in the window, under its open-lock. The
// dialogs the system names (TForm_xsgl_xsd_jd, TForm_xsgl_bjd_jd,
// TForm_xsgl_dbd_jd, TForm_xsgl_thd_jd) are thin classes over it; the sale's
// adds the page of the quotation conversion.

#include "platform/DataGrid.h"
#include "sales/SalesTakeOver.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace axle::sales {

class SalesVoucherWindow;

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

    virtual void FormShow();
    void Btn_saveClick();
    void GridEh_zcDblClick();

protected:
    SalesTakeOverDialog(SalesVoucherWindow& window, const QString& name);

    // F1: the search of the page shown; by default the parked search.
    virtual void searchShownPage();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    SalesVoucherWindow& window_;

private:
    vouchers::TakeOverFilterControls filter_;
    std::unique_ptr<vouchers::TakeOverChoiceRadios> radios_;
};

// The quotation's take-over: parked, submitted and quoted quotations.
class TForm_xsgl_bjd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_jd(SalesVoucherWindow& window);
};

// The outbound transfer's take-over: parked, submitted and booked transfers.
class TForm_xsgl_dbd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_jd(SalesVoucherWindow& window);
};

// The sales return's take-over: parked and submitted returns only; a booked
// return is never reopened. A return taken over brings its return reason.
class TForm_xsgl_thd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_thd_jd(SalesVoucherWindow& window);
};

}  // namespace axle::sales
