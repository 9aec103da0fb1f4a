#pragma once

// Moving old vouchers into the archive tables, and deleting vouchers from
// the current or the archive tables, without widgets.
//
// Each voucher goes in one transaction: its header and all its lines are
// copied column for column into the archive (the archives are clones of
// their sources) and deleted from the current tables, or the voucher is
// deleted, whole or not at all. A current voucher open on another
// workstation (its open-lock held there) is left where it is; while a
// voucher is moved this workstation holds its lock, so no other can open it
// half-way.

#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace axle::admin {

// One kind box of a family (the sales or the purchase family), in the order
// of the boxes.
struct VoucherKindBox {
    QString kind;         // the family's kind's prefix in ywdh
    QString caption;      // the box
    QString transferLog;  // the log description of a transfer
    QString deleteLog;    // the log description of a delete
};
const QList<VoucherKindBox>& voucherKindBoxes(VoucherFamily group);

// The date pickers of a group; an unticked one is nothing.
struct VoucherDates {
    std::optional<QDate> from;  // "业务日期:"
    std::optional<QDate> to;    // "日 期 至:"
};

enum class VoucherPlace { Current, Archive };

struct VoucherMoveOutcome {
    int done = 0;            // vouchers moved or deleted
    QStringList leftOpen;    // numbers open on another workstation, left alone
};

// Moves the tenant's current vouchers of the box's kind dated within the
// pickers into the archive, then writes the box's transfer log entry
// ("转移记录"). Throws DbError on a failure; the vouchers done before it stay
// done, the failing one stays whole where it was.
VoucherMoveOutcome transferVouchers(Database& db, const UserContext& context, VoucherFamily group, const VoucherKindBox& box,
                                    const VoucherDates& dates);

// Deletes the tenant's vouchers of the box's kind dated within the pickers
// from the current or the archive tables, lines and header together, then
// writes the box's delete log entry ("删除记录").
VoucherMoveOutcome deleteVouchers(Database& db, const UserContext& context, VoucherFamily group, const VoucherKindBox& box,
                                  const VoucherDates& dates, VoucherPlace place);

// The window's texts per family.
QString transferQuestion(VoucherFamily group);
QString transferDoneText(VoucherFamily group);
QString deleteQuestion(VoucherFamily group);
QString deleteDoneText(VoucherFamily group);
// The vouchers left because another workstation has them open.
QString leftOpenText(const QStringList& numbers);

}  // namespace axle::admin
