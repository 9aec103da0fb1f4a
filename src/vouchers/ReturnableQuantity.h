#pragma once

// A return line names the line it returns from (glth_id, in the source
// voucher named by a column of its own); posting the return lowers that
// source line's returnable quantity sl_kt. The purchase return and the sales
// return both post through this.

#include "common/Money.h"
#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "platform/Database.h"
#include "vouchers/VoucherIssue.h"

namespace axle::vouchers {

// A return that cannot be posted as it stands (a line returns more than its
// source line still allows, or a quantity not above zero): nothing is written.
class ReturnRefused : public IssueRefused {
public:
    using IssueRefused::IssueRefused;
};

// "业务单号[RK-1]中配件[刹车片]的[退货数量:5] 大于 [可退数量:3],不能退货!"
QString overReturnText(const QString& sourceYwdh, const QString& pjmc, Money returned, Money returnable);
// "配件[刹车片]的退货数量必须大于零,不能退货!"
QString nonPositiveReturnText(const QString& pjmc);

struct ReturnSources {
    VoucherFamily family;        // its line table holds the return's lines and their source lines
    QString sourceNumberColumn;  // the return line's column naming the source voucher: "ywdh_dh"
    // What a source line must further be to take a return (a condition on
    // the line, without binds, where "{lines}" names the table it is found
    // in and "{headers}" the header table beside it); empty: anything. A
    // source line that is not counts as one that has nothing left.
    QString sourceCondition;
};

// Lowers sl_kt of every source line by what the return's unposted lines
// (tenant, number, rk_bs "0") return from it; a source voucher moved to
// history keeps its returnable quantities in the archive and is lowered
// there, one deleted from history too is passed over. Each change is relative to
// the figure as stored when the row is written, so two returns posted at
// once cannot both spend the same quantity; the source lines change in the
// order of their ids. Throws ReturnRefused when a line's quantity is not
// above zero or a source line would fall below zero; the caller's
// transaction then writes nothing.
void lowerReturnableQuantities(Database& db, const UserContext& context, const QString& ywdh,
                               const ReturnSources& sources);

}  // namespace axle::vouchers
