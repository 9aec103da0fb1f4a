#pragma once

// The list of sales-family vouchers submitted for audit (state "3") of the kind its
// opener sets.

#include "sales/SalesPendingList.h"

namespace axle::sales {

class TForm_xsgl_xslscx_dsh : public SalesPendingList {
    Q_OBJECT
public:
    explicit TForm_xsgl_xslscx_dsh(QWidget* parent = nullptr);
};

}  // namespace axle::sales
