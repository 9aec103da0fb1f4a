#pragma once

// The source query dialog "入库退货查询" of the purchase return: filters over
// the supplier's earlier purchase lines (vouchers/ReturnSourceDialog.h).

#include "vouchers/ReturnSourceDialog.h"

namespace axle::purchasing {

class TForm_jhgl_thd_pjcx : public vouchers::ReturnSourceDialog {
    Q_OBJECT
public:
    // The supplier is the return window's; the list is its source list.
    TForm_jhgl_thd_pjcx(const QString& supplier, DataGrid& sourceList, QWidget* parent = nullptr);

    QLineEdit* gysmc;  // the partner edit
};

}  // namespace axle::purchasing
