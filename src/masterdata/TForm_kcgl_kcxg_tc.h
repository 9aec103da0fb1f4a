#pragma once

// "配件调仓": moves part of a stock row into another store.

#include "masterdata/StockMoveDialog.h"

namespace axle::masterdata {

class TForm_kcgl_kcxg_tc : public StockMoveDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcxg_tc(QWidget* parent = nullptr);
};

}  // namespace axle::masterdata
