#pragma once

// "配件调仓": moves part of a stock row into another store.

#include "stock/StockMoveDialog.h"

namespace axle::stock {

class TForm_kcgl_kcxg_tc : public StockMoveDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcxg_tc(QWidget* parent = nullptr);
};

}  // namespace axle::stock
