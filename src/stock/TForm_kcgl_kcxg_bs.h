#pragma once

// "配件报损": writes part of a stock row off.

#include "stock/StockMoveDialog.h"

namespace axle::stock {

class TForm_kcgl_kcxg_bs : public StockMoveDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcxg_bs(QWidget* parent = nullptr);
};

}  // namespace axle::stock
