#pragma once

// The sold-lines query dialog "销售退货查询" of the sales return: filters
// over the customer's earlier sales lines (vouchers/ReturnSourceDialog.h).

#include "vouchers/ReturnSourceDialog.h"

namespace axle::sales {

class TForm_xsgl_thd_pjcx : public vouchers::ReturnSourceDialog {
    Q_OBJECT
public:
    // The customer is the return window's; the list is its sold-lines list.
    TForm_xsgl_thd_pjcx(const QString& customer, DataGrid& soldLines, QWidget* parent = nullptr);

    QLineEdit* khmc;  // the partner edit
};

}  // namespace axle::sales
