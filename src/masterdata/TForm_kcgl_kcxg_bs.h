#pragma once

// "配件报损": writes part of a stock row off.

#include "masterdata/StockMoveDialog.h"

namespace axle::masterdata {

class TForm_kcgl_kcxg_bs : public StockMoveDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcxg_bs(QWidget* parent = nullptr);
};

}  // namespace axle::masterdata
