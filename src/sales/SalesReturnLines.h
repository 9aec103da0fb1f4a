#pragma once

// The lines of a sales return, window-free: each is taken from one line sold
// earlier (its sold line) with the quantity that comes back, the refund
// price and the store it goes back to with that store's kind. The sold-lines
// query, the checks and writes of the add and edit dialogs.

#include "sales/SalesVoucherRules.h"

#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/ReturnLineParts.h"
#include "vouchers/ReturnSourceDialog.h"

#include <optional>

namespace axle::sales {

// The filters of the sold-lines query dialog (the partner is the customer);
// empty texts add no condition. With virtualBilling code, name, model and
// origin also match the billed ones.
using SoldLinesFilter = vouchers::ReturnSourceFields;

inline const QString kCustomerFirstText = QStringLiteral("必须先填写要退货的[客户名称]才能查询!");

// The tenant's current lines that can be returned: posted lines of booked
// (state "2" or "4") sales, with the tick also of outbound transfers, never
// of quotations or earlier returns, that the filters contain; newest voucher
// first and its lines in id order.
BoundCondition soldLinesQuery(const UserContext& context, const SoldLinesFilter& filter);

// What the add and edit dialogs take: the price is the refund price xsdj.
using SalesReturnEntry = vouchers::ReturnLineEntry;

// "您退回的仓库为[..],此仓库的标识为:.." with the store kinds and the question.
QString returnStoreQuestionText(const QString& store, const QString& storeKind);

// A line the dialogs refuse to write; nothing was written.
using SalesReturnLineRefused = vouchers::ReturnLineRefused;

// The returnable quantity of a sold line as stored now, current or moved to
// the archive tables: 0 for one that cannot be returned (gone, not posted,
// of a voucher not booked).
Money soldLineReturnable(Database& db, const UserContext& context, qint64 soldId);

// Adds the sold line to the return in one transaction: refused when it is on
// the return already or the quantity is refused against its returnable
// quantity as stored now; then the line row and the header save with the
// business time given.
void addSalesReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 soldId,
                        const SalesReturnEntry& entry, const QTime& time);

// Changes quantity, price, store, its kind and note of a return line with
// the same quantity check, and saves the header with the business time
// given; one transaction.
void editSalesReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 lineId,
                         const SalesReturnEntry& entry, const QTime& time);

}  // namespace axle::sales
