#pragma once

// The finance audit without its window: the vouchers of one side (purchase
// or sales) that wait for audit (state "3"), the kind of each by its number,
// and the audit that books one of them. The audit runs in one transaction:
// the header moves from "3" to "4" with the auditor's stamp (only a header
// still in "3", so two workstations never book one voucher twice), then the
// kind's stock posting, or for kinds that move no stock the lines marked
// posted with the rate. A failure leaves the voucher in "3" with nothing
// posted.

#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "common/VoucherKindParts.h"
#include "common/VoucherStates.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>

#include <optional>

namespace axle::accounts {

// A kind as the audit tries it: its audit description under its prefix.
struct AuditKind : KindAudit {
    QString prefix;  // of the number; empty: every number no earlier kind took
    // False for a kind whose posting is not there yet: its vouchers are left
    // out of the list and never audited.
    bool listed = true;
};

// A family as the audit reads it: its tables and columns, and its kinds in
// the order their prefixes are tried.
struct AuditSide {
    const FamilyDescription& family;
    QList<AuditKind> kinds;
};

// The family's side, from its kind table: every kind after the first by its
// prefix, else the first (the receipt, the sale). Each kind is booked with
// the posting its table names; a kind without one only has its lines marked.
const AuditSide& auditSide(VoucherFamily family);

// The kind of a number: the first whose prefix the number holds, else the
// one without prefix.
const AuditKind& auditKindOf(const AuditSide& side, const QString& ywdh);

// The search fields of the list; empty texts and unset dates add nothing.
struct AuditSearch {
    QString ywdh;     // contained in the number
    QString partner;  // the whole name or the whole pinyin initials ("%" acts as a pattern)
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The list statement: the tenant's headers under the window's AuditFilter
// (a condition fragment of the program's own openers) in state "3", with
// the kind text djlx and the row number xh, narrowed by the search, in id order. Without a search
// (nullopt) the statement has no search conditions and no order.
struct AuditListQuery {
    QString sql;
    Binds binds;
};
AuditListQuery auditListQuery(const UserContext& context, const AuditSide& side, const QString& auditFilter,
                              const std::optional<AuditSearch>& search);

// The tenant's lines of one voucher in id order, numbered by "xh".
AuditListQuery auditLinesQuery(const UserContext& context, const AuditSide& side, const QString& ywdh);

// The state of the voucher as stored now (none when it is gone).
std::optional<VoucherState> storedVoucherState(Database& db, const UserContext& context, const AuditSide& side, const QString& ywdh);

struct AuditStamp {
    QString auditor;
    QDate date;
    QString memo;
};

// An audit refused as the voucher stands; nothing was written.
class AuditRefused : public DbError {
public:
    using DbError::DbError;
};

// "业务单号为[n]的单据正被其它用户打开,您不能审核!"
QString heldOpenText(const QString& ywdh);
// What an audit after its question says when the voucher no longer awaits
// audit (booked by another workstation meanwhile), whatever its kind.
inline const QString kAuditedAlreadyText = QStringLiteral("此单据己被审核,您不能再审核!");

// Books the voucher as above, with the rate its header holds when claimed;
// false (nothing written) when it is no longer in "3" or its kind is not
// listed. Throws AuditRefused when another running program holds the voucher
// open (the open-lock's own test: another workstation, or another program
// behind the same address), DbError (with nothing written) when the posting
// fails.
bool auditVoucher(Database& db, const UserContext& context, const AuditSide& side, const QString& ywdh,
                  const AuditStamp& stamp);

}  // namespace axle::accounts
