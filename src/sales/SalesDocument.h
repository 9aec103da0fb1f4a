#pragma once

// The sales family's part of the voucher document: the rules of each sales
// kind over the window-free sales functions (the line writes and checks of
// SalesLines.h and SalesReturnLines.h, the header save, the issue, void and
// close).

#include "sales/SalesLines.h"
#include "sales/SalesVoucherKind.h"
#include "sales/SalesVoucherRules.h"
#include "vouchers/VoucherDocument.h"

namespace axle::sales {

// The rules of the kind (one object per kind, for the program's life).
const vouchers::VoucherKindRules& documentRules(const SalesVoucherKind& kind);

}  // namespace axle::sales
