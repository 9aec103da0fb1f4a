#pragma once

// The list of purchase vouchers submitted for audit (state "3") of the kind
// its opener sets, with the clear button.

#include "purchasing/PurchasePendingList.h"

namespace axle::purchasing {

class TForm_jhgl_rklscx_dsh : public PurchasePendingList {
    Q_OBJECT
public:
    explicit TForm_jhgl_rklscx_dsh(QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
