#pragma once

// The history query of purchase vouchers: the shared two-page history window
// with the purchase side's tables and control (object) names. The purchase
// history (receipts, inbound transfers, returns) and the order-inquiry
// history are this window with other data (PurchaseHistoryKind).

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

protected:
    PurchaseHistoryWindow(const PurchaseHistoryKind& kind, QWidget* parent);
    void reprint(const QString& number, bool archived, bool finance) override;
};

}  // namespace axle::purchasing
