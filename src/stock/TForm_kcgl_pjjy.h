#pragma once

// "配件积压": the tenant's stock rows above their upper limit.

#include "stock/StockLimitWindow.h"

namespace axle::stock {

class TForm_kcgl_pjjy : public StockLimitWindow {
    Q_OBJECT
public:
    explicit TForm_kcgl_pjjy(QWidget* parent = nullptr);
};

}  // namespace axle::stock
