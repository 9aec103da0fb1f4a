#pragma once

// The list of parked purchase vouchers (state "1") of the kind its opener
// sets.

#include "purchasing/PurchasePendingList.h"

namespace axle::purchasing {

class TForm_jhgl_rklscx_zc : public PurchasePendingList {
    Q_OBJECT
public:
    explicit TForm_jhgl_rklscx_zc(QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
