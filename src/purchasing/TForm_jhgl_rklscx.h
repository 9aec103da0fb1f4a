#pragma once

// The purchase history query "己入库历史查询": receipts, inbound transfers or
// purchase returns by the kind its opener sets.

#include "purchasing/PurchaseHistoryWindow.h"

namespace axle::purchasing {

class TForm_jhgl_rklscx : public PurchaseHistoryWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_rklscx(QWidget* parent = nullptr);

protected:
    void openDetails(const QString& number) override;
};

// The order-inquiry history query "己订货历史查询" (kind "DH").
class TForm_jhgl_dhlscx : public PurchaseHistoryWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_dhlscx(QWidget* parent = nullptr);

protected:
    void openDetails(const QString& number) override;
};

// The grid columns of the purchase history's two pages (the receipt
// statistics list the same).
QList<GridColumn> purchaseHeaderColumns();
QList<GridColumn> purchaseLineColumns();

// The menu items of the two history queries.
void registerPurchaseHistoryCommands();

}  // namespace axle::purchasing
