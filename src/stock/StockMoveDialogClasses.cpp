/*
 * Gives the shared move dialog its two concrete classes, each fixing the kind and setting its own
 * object name once the base is built.
 */
#include "stock/TForm_kcgl_kcxg_bs.h"
#include "stock/TForm_kcgl_kcxg_tc.h"

namespace axle::stock {

TForm_kcgl_kcxg_tc::TForm_kcgl_kcxg_tc(QWidget* parent) : StockMoveDialog(StockMoveKind::Transfer, parent)
{
    setObjectName(QStringLiteral("Form_kcgl_kcxg_tc"));
}

TForm_kcgl_kcxg_bs::TForm_kcgl_kcxg_bs(QWidget* parent) : StockMoveDialog(StockMoveKind::Loss, parent)
{
    setObjectName(QStringLiteral("Form_kcgl_kcxg_bs"));
}

}  // namespace axle::stock
