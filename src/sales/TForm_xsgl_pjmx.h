#pragma once

// The lines of one sales-family voucher "单据配件明细", current or archived,
// read-only. The opener sets LinesVoucherNo before showing it.

#include "vouchers/VoucherLinesViewer.h"

namespace axle::sales {

class TForm_xsgl_pjmx : public vouchers::VoucherLinesViewer {
    Q_OBJECT
public:
    explicit TForm_xsgl_pjmx(QWidget* parent = nullptr);
};

// Opens the list of a voucher's lines modally.
void showSalesVoucherLines(const QString& voucherNo);

}  // namespace axle::sales
