#pragma once

// "配件缺货": the tenant's stock rows below their lower limit.

#include "stock/StockLimitWindow.h"

namespace axle::stock {

class TForm_kcgl_pjqh : public StockLimitWindow {
    Q_OBJECT
public:
    explicit TForm_kcgl_pjqh(QWidget* parent = nullptr);
};

}  // namespace axle::stock
