#pragma once

// The Excel import on a purchase voucher window: the target that hands the
// imported lines back to the window, for the page "Excel转入" of its
// take-over dialog.

#include "purchasing/ExcelImportPage.h"

namespace axle::purchasing {

class PurchaseVoucherWindow;

// Imports into the window's current number; afterwards the window reloads
// its lines, hides its supplier list and shows the take-over caption "取消转入".
ExcelImportTarget excelImportTarget(PurchaseVoucherWindow& window);

}  // namespace axle::purchasing
