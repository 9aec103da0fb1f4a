#pragma once

// "配件调仓查询": the transfer records, their restore and delete.

#include "stock/StockRecordWindow.h"

namespace axle::stock {

class TForm_kcgl_pjtccx : public StockRecordWindow {
    Q_OBJECT
public:
    explicit TForm_kcgl_pjtccx(QWidget* parent = nullptr);
};

}  // namespace axle::stock
