#pragma once

// The history query of purchase vouchers on two pages: booked headers on
// "业务单号" and lines on "业务明细", each from the current tables, the
// archive or both. The purchase history (receipts, inbound transfers,
// returns) and the order-inquiry history are this window with other data:
// the header columns, the state filter, the viewer behind "明细", the line
// list print. It writes nothing.

#include "common/LookupList.h"
#include "platform/DataGrid.h"
#include "vouchers/HistoryPagesWindow.h"
#include "vouchers/VoucherHistoryQuery.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace axle::purchasing {

struct PurchaseHistoryKind {
    QString className;     // the window's own class name (lookup hosts)
    QString keyPrefix;     // lookup caller keys: prefix + "_gysmc", "_gysmc_mx", "_pjmc"
    QString caption;
    QString stateCaption;  // "付款状态:" or "状态:"
    QString stateName;     // the state combo's name: "fkzt" or "djzt"
    QStringList stateItems;
    bool takeOverState = false;  // the state filters dh_bs (orders) instead of the payment
    bool linePrint = true;       // the line page prints its list with "jhls_mx.grf"
    QList<GridColumn> headerColumns;
    QList<GridColumn> lineColumns;
};

class PurchaseHistoryWindow : public vouchers::HistoryPagesWindow {
    Q_OBJECT

public:
    // The voucher kind listed: every number holding it; empty lists nothing.
    QString VoucherKind;

    // header page
    QLineEdit* gysmc;
    QLineEdit* ywdh;
    QComboBox* fkfs;
    QComboBox* fplx;
    QComboBox* ywy;
    QComboBox* zdy;
    QComboBox* stateCombo;  // fkzt or djzt
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QRadioButton* R_rkd_1;
    QRadioButton* R_rkd_2;
    QRadioButton* R_rkd_3;
    QPushButton* BtnQuery;
    QPushButton* BtnDetail;
    QPushButton* BtnPrint;
    QPushButton* BtnXls;
    QPushButton* BtnClear;
    DataGrid* GridEh_rkd;

    // line page
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QLineEdit* gysmc_mx;
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* ck;
    QCheckBox* rqmx_1_bs;
    QDateEdit* rqmx_1;
    QCheckBox* rqmx_2_bs;
    QDateEdit* rqmx_2;
    QRadioButton* Rmx_jq;
    QRadioButton* Rmx_mh;
    QRadioButton* R_rkmx_1;
    QRadioButton* R_rkmx_2;
    QRadioButton* R_rkmx_3;
    QPushButton* BtnQueryMx;
    QPushButton* BtnPrintMx;
    QPushButton* BtnXlsMx;
    QPushButton* BtnDetailMx;  // hidden, no action
    DataGrid* GridEh_rkd_mx;

    void BtnQueryClick();
    void BtnQueryMxClick();
    void BtnDetailClick();
    void BtnPrintClick();
    void BtnPrintMxClick();
    void BtnClearClick();

    // Reprints the voucher of the current header row.
    void rk_print_ywdj();

    vouchers::HistoryHeaderSearch headerSearch() const;
    vouchers::HistoryLineSearch lineSearch() const;

protected:
    PurchaseHistoryWindow(const PurchaseHistoryKind& kind, QWidget* parent);
    // "明细" on a listed header: the viewer of its voucher.
    virtual void openDetails(const QString& number) = 0;

    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeaderPage();
    QWidget* buildLinePage();
    // Both pairs of dates as at show, unticked.
    void setDefaultDates();
    void runSearch(DataGrid* grid, const vouchers::HistoryQuery& query);

    PurchaseHistoryKind kind_;
    std::vector<LookupTargets::Guard> lookups_;
};

}  // namespace axle::purchasing
