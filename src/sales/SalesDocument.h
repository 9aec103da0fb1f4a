#pragma once

// The sales family's part of the voucher document: the rules of each sales
// kind over the window-free sales functions (the line writes and checks of
// SalesLines.h and SalesReturnLines.h, the issue, void and close), and the
// header as both hold it.

#include "sales/SalesVoucherKind.h"
#include "sales/SalesVoucherRules.h"
#include "vouchers/VoucherDocument.h"

namespace axle::sales {

// The rules of the kind (one object per kind, for the program's life).
const vouchers::VoucherKindRules& documentRules(const SalesVoucherKind& kind);

SalesVoucherHeader salesHeaderOf(const vouchers::VoucherHeader& header);
vouchers::VoucherHeader documentHeaderOf(const SalesVoucherHeader& header);

}  // namespace axle::sales
