#pragma once

// The take-over dialog "旧单转入" of a purchase voucher window: its page
// "暂存转入" reopens a parked or awaiting-audit voucher of the window's kind
// under the voucher open-lock, its optional page "Excel转入" imports lines
// into the window's voucher. The dialogs the system names (TForm_jhgl_rkd_jd,
// TForm_jhgl_dbd_jd, ...) are thin classes over it; the receipt's adds the
// order page.

#include "platform/DataGrid.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace axle::purchasing {

class ExcelImportPage;
class PurchaseVoucherWindow;
struct TakeOverFilter;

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

    virtual void FormShow();
    void Btn_saveClick();
    void GridEh_zcDblClick();

protected:
    PurchaseTakeOverDialog(PurchaseVoucherWindow& window, PurchaseTakeOverPages pages, QWidget* parent);

    // F1: the search of the shown page; by default always the parked search.
    virtual void searchShownPage();
    // The header fields of a taken voucher (or of an order) into the window:
    // supplier, payment and invoice kinds, salesman, note and the kind's own
    // fields; then the lines, the hidden supplier list and "取消转入".
    void loadHeader(const QVariantMap& header);

    // The parts of a page's filter row, for the pages of the thin classes.
    struct FilterControls {
        QLineEdit* supplier;
        QLineEdit* number;
        QCheckBox* fromTicked;
        QDateEdit* from;
        QCheckBox* toTicked;
        QDateEdit* to;
    };
    static FilterControls makeFilterControls(QWidget* page, const QString& suffix);
    static QWidget* filterRow(QWidget* page, const FilterControls& controls, QPushButton* search);
    static TakeOverFilter filterOf(const FilterControls& controls);
    static DataGrid* listGrid(QWidget* parent, const QString& name, bool striped);
    static QList<GridColumn> headerColumns();

    void showEvent(QShowEvent* event) override;

    PurchaseVoucherWindow& window_;

private:
    FilterControls parkedFilter_;
};

}  // namespace axle::purchasing
