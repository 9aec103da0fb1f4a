#pragma once

// Moving old vouchers into the archive tables, and deleting vouchers from
// the current or the archive tables, without widgets.
//
// The vouchers go in sets of a thousand in the order of their numbers, each
// set in one transaction of a few statements per table: the headers and all
// their lines are copied column for column into the archive (the archives
// are clones of their sources) and deleted from the current tables, or
// deleted, so that every voucher is moved whole or stays whole where it
// was. A current voucher open on another workstation (its open-lock held
// there) is left where it is; while a set is moved no other workstation can
// open one of its vouchers.

#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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
    bool cancelled = false;  // the progress asked to stop; the sets before stay done
    int keptOwing = 0;  // still owed, left in the current tables
};

// Told before each set how many of the pass's vouchers are behind it, and
// once more at the end; false stops the pass before the next set.
using PassProgress = std::function<bool(qint64 done, qint64 total)>;

// Moves the tenant's current vouchers of the box's kind dated within the
// pickers into the archive, but those still owed (listed by the family's
// settlement), then writes the box's transfer log entry ("转移记录"). Throws
// DbError on a failure; the sets done before it stay done, the failing one
// stays whole where it was.
VoucherMoveOutcome transferVouchers(Database& db, const UserContext& context, VoucherFamily group, const VoucherKindBox& box,
                                    const VoucherDates& dates, const PassProgress& progress = {});

// Deletes the tenant's vouchers of the box's kind dated within the pickers
// from the current tables, but those still owed, or from the archive tables,
// lines and header together, then writes the box's delete log entry
// ("删除记录").
VoucherMoveOutcome deleteVouchers(Database& db, const UserContext& context, VoucherFamily group, const VoucherKindBox& box,
                                  const VoucherDates& dates, VoucherPlace place, const PassProgress& progress = {});

// The window's texts per family.
QString transferQuestion(VoucherFamily group);
QString transferDoneText(VoucherFamily group);
QString deleteQuestion(VoucherFamily group);
QString deleteDoneText(VoucherFamily group);
// The text said when a pass is done, with the vouchers a transfer or a
// delete of the current tables kept because they are still owed.
QString withKeptOwing(const QString& doneText, int keptOwing);
// A pass stopped by the user after that many vouchers.
QString cancelledText(int done);
// The vouchers left because another workstation has them open.
QString leftOpenText(const QStringList& numbers);

}  // namespace axle::admin
