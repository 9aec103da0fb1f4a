#pragma once

// The carry of a booked quotation into the sales voucher a window holds,
// without widgets: the list of quotations still to carry, the lines of one,
// and the whole and the partial conversion. Each conversion is one
// transaction: the quotation header is claimed first (still booked and not
// wholly carried, as read inside it), the quotation's open-lock is asked for
// (held by another workstation: refused) and given back before the end,
// each quotation line is claimed by a conditional update on its remainder,
// and the sales lines are inserted under the sales number at once; so two
// conversions at once never take each other's lines nor carry one quantity
// twice. A refusal writes nothing.

#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/CarryLinesDialog.h"
#include "vouchers/VoucherTakeOver.h"

#include <optional>
#include <vector>

namespace axle::sales {

// A conversion refused; nothing was written.
class ConversionRefused : public DbError {
public:
    using DbError::DbError;
};

inline const QString kNothingToCarryText = QStringLiteral("本次销售数量全部为零，不能转入销售单！");

// The tenant's booked quotations not wholly carried (bj_bs not "2"),
// narrowed by the filter; for "SELECT * FROM XSGL001 WHERE " + text +
// " ORDER BY id DESC". The own-voucher filter does not apply.
BoundCondition quotationListCondition(const UserContext& context, const vouchers::TakeOverFilter& filter);

// The quotation's lines with a remainder, or all of them, by id.
std::vector<Row> quotationLinesToCarry(Database& db, const UserContext& context, const QString& quotation, bool all);

// Carries the remainder of every line of the quotation (its header id) into
// the sales voucher; the quotation ends wholly carried ("2"). The quotation
// header row as read. Throws ConversionRefused (held elsewhere, carried
// meanwhile, nothing left, no sales voucher) or DbError.
Row convertWholeQuotation(Database& db, const UserContext& context, const QString& sale, qint64 quotationId);

// Carries the typed quantities: each 0 ≤ quantity ≤ what its line has left
// (else refused naming the line), together more than 0. The quotation ends
// "2" when every line is carried whole, else "1".
Row convertQuotationPart(Database& db, const UserContext& context, const QString& sale, qint64 quotationId,
                         const std::vector<vouchers::CarriedQuantity>& quantities);

// Gives back to its quotation line what each sales line carried from it (the
// rows' ywdh_bj naming a quotation, glth_id its line, sl_yr the quantity;
// other rows are passed over), never below nothing, and each quotation
// touched takes its carry state afresh: "0" with nothing carried any more.
// For the delete of a carried line and the void of its voucher, inside their
// transaction.
void giveCarriedQuantitiesBack(Database& db, const UserContext& context, const std::vector<Row>& lines);

}  // namespace axle::sales
