#pragma once

// The list of sales-family vouchers parked (state "1") of the kind its
// opener sets.

#include "sales/SalesPendingList.h"

namespace axle::sales {

class TForm_xsgl_xslscx_zc : public SalesPendingList {
    Q_OBJECT
public:
    explicit TForm_xsgl_xslscx_zc(QWidget* parent = nullptr);
};

}  // namespace axle::sales
