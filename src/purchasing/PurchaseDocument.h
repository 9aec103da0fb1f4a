#pragma once

// The purchase family's part of the voucher document: the rules of each
// purchase kind over the window-free purchase functions (the entry-row line
// save and edit, the return lines, the header save, the issue with the
// kind's posting, void and close), and the header as both hold it.

#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "vouchers/VoucherDocument.h"

namespace axle::purchasing {

// The rules of the kind (one object per kind, for the program's life).
const vouchers::VoucherKindRules& documentRules(const PurchaseVoucherKind& kind);

}  // namespace axle::purchasing
