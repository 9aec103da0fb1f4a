#pragma once

// The history query of purchase vouchers: the shared two-page history window
// with the purchase side's tables and control names. The purchase history
// (receipts, inbound transfers, returns) and the order-inquiry history are
// this window with other data (PurchaseHistoryKind).

#include "vouchers/VoucherHistoryWindow.h"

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

class PurchaseHistoryWindow : public vouchers::VoucherHistoryWindow {
    Q_OBJECT

public:
    // header page
    QLineEdit*& gysmc{partner};
    QRadioButton*& R_jq{exactHeaders};
    QRadioButton*& R_mh{fuzzyHeaders};
    QRadioButton*& R_rkd_1{currentHeaders};
    QRadioButton*& R_rkd_2{archivedHeaders};
    QRadioButton*& R_rkd_3{bothHeaders};
    QPushButton*& BtnQuery{headerQuery};
    QPushButton*& BtnDetail{headerDetail};
    QPushButton*& BtnPrint{headerPrint};
    QPushButton*& BtnXls{headerExport};
    QPushButton*& BtnClear{headerClear};
    DataGrid*& GridEh_rkd{headerGrid};

    // line page
    QLineEdit*& gysmc_mx{linePartner};
    QRadioButton*& Rmx_jq{exactLines};
    QRadioButton*& Rmx_mh{fuzzyLines};
    QRadioButton*& R_rkmx_1{currentLines};
    QRadioButton*& R_rkmx_2{archivedLines};
    QRadioButton*& R_rkmx_3{bothLines};
    QPushButton*& BtnQueryMx{lineQuery};
    QPushButton*& BtnPrintMx{linePrint};
    QPushButton*& BtnXlsMx{lineExport};
    QPushButton*& BtnDetailMx{lineDetail};
    DataGrid*& GridEh_rkd_mx{lineGrid};

protected:
    PurchaseHistoryWindow(const PurchaseHistoryKind& kind, QWidget* parent);
    void reprint(const QString& number, bool archived, bool finance) override;
};

}  // namespace axle::purchasing
