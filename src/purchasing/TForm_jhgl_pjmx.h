#pragma once

// The lines of one purchase voucher "单据配件明细", current or archived,
// read-only. The opener sets LinesVoucherNo before showing it.

#include "vouchers/VoucherLinesViewer.h"

namespace axle::purchasing {

class TForm_jhgl_pjmx : public vouchers::VoucherLinesViewer {
    Q_OBJECT
public:
    explicit TForm_jhgl_pjmx(QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
