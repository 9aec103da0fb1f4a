#pragma once

// The lines of a purchase return, window-free: each is a copy of one earlier
// purchase line (its source line) with the quantity that goes back, the
// return price and the store the goods leave from. The source query over the
// tenant's purchase lines, the store kinds recorded on a line, and the checks
// and writes of the add and edit dialogs.

#include "common/UserContext.h"
#include "stock/StockQueries.h"
#include "platform/Database.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/ReturnLineParts.h"

#include <optional>
#include <vector>

namespace axle::purchasing {

// ---- store kinds -------------------------------------------------------------

using vouchers::returnQuantityRefusal;
using vouchers::returnStores;
using vouchers::returnStoreKind;
using vouchers::storeKindOf;
using vouchers::StoreChoice;

// The question before a line is written.
QString storeQuestionText(const QString& store, const QString& storeKind);

// ---- source query ------------------------------------------------------------

// The filters of the source query dialog; empty texts add no condition.
struct ReturnSourceFilter {
    QString gysmc, ywdh, pjbm, pjmc, cx, cd;
    stock::DateFilter dates;  // on ywrq
    bool transfers = false;        // "查询调拨单": every kind but order inquiries, else receipts only
};

// "必须先填写要退货的[供应商名称]才能查询!" when the supplier is blank.
std::optional<QString> sourceQueryRefusal(const QString& supplierName);

// The tenant's current purchase lines (VIEW_JHGL001_JOIN_JHGL002) that the
// filters contain, whatever their voucher's state and returnable quantity,
// newest voucher first and its lines in id order.
BoundCondition returnSourceQuery(const UserContext& context, const ReturnSourceFilter& filter);

// ---- add and edit ------------------------------------------------------------

using vouchers::kSourceLineOnReturnText;
using vouchers::sourceLineOnReturn;

// The returnable quantity of a source line as stored now, current or moved
// to the archive tables; 0 for a line deleted from both.
Money returnableQuantity(Database& db, const UserContext& context, qint64 sourceId);

using vouchers::ReturnLineEntry;
using vouchers::ReturnLineRefused;

// Adds the source line to the return in one transaction: refused when the
// source line is on the return already or the quantity is refused against
// its returnable quantity as stored now; then the line row and the header
// save with the new total (which is returned).
Money addReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 sourceId,
                     const ReturnLineEntry& entry);

// Changes quantity, price, store, store kind and note of a return line, with
// the same quantity checks against its source line, and saves the header
// with the new total (returned); one transaction.
Money editReturnLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, qint64 lineId,
                      const ReturnLineEntry& entry);

}  // namespace axle::purchasing
