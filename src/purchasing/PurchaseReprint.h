#pragma once

// The reprint of a booked purchase voucher from the history queries: the
// voucher print with the header values as stored, the current voucher's
// lines, or the archived lines of a voucher found only in the archive.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/VoucherDocument.h"
#include "purchasing/PurchaseVoucherPrint.h"

namespace axle::purchasing {

// The amounts and the stored moment the print takes, read from a stored header row.
PurchasePrintAmounts storedPrintAmounts(const Row& row);
StoredVoucher storedVoucher(const Row& row, bool archived);

// Prints the tenant's voucher of that number; nothing when it exists neither
// now nor in the archive. Database errors reach the caller.
void reprintPurchaseVoucher(Database& db, const UserContext& context, const QString& ywdh);

}  // namespace axle::purchasing
