#pragma once

// The two ledgers of money that comes from no voucher, expenses and other
// income. Both keep their entries in ZYGL005, told apart by the kind code
// bs; an entry carries no number and moves no stock or partner balance.
// Only the signed-in tenant's rows are read or changed.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>

#include <optional>

namespace axle::accounts {

// What tells the two ledgers apart.
struct LedgerKind {
    QString code;           // bs: "ZC" expenses, "SR" other income
    QString caption;        // "费用开支" / "其它收入"
    QString nameCaption;    // "费用名称" / "收入名称"
    QString amountCaption;  // "支付金额" / "收入金额"
};

const LedgerKind& expenseLedger();
const LedgerKind& incomeLedger();

// "[费用名称]不能为空!" / "[收入名称]不能为空!"
QString emptyNameMessage(const LedgerKind& kind);
// "支付金额必须是数字!" / "收入金额必须是数字!", as every number field says it
QString amountNotNumberMessage(const LedgerKind& kind);
// The system-log text of a deleted entry: "删除费用开支中费用名称为[name]记录".
QString deleteLogText(const LedgerKind& kind, const QString& name);

// The list's filter: an empty name and an unticked date add no condition.
struct LedgerSearch {
    QString fymc;  // the name contains it
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// Every column of the tenant's entries of the kind that pass the filter,
// newest first. Both dates: the range; from alone: that day; to alone: up to it.
BoundCondition ledgerQuery(const LedgerKind& kind, const LedgerSearch& search, const UserContext& context);
// The kind's condition ("bs = ..."), for the refresh of a list never queried.
BoundCondition ledgerKindCondition(const LedgerKind& kind);
inline const QString kLedgerTable = QStringLiteral("ZYGL005");
inline const QString kLedgerOrder = QStringLiteral("ORDER BY id DESC");

// An amount as typed (typedMoney): empty is 0, else a number rounded to the
// cent; nothing when the text is no number.
std::optional<Money> ledgerAmount(const QString& text);

// One entry as the dialog holds it.
struct LedgerEntry {
    QString fymc;
    Money je;
    QString zffs;
    QString jbr;
    QDate rq;
    QString bz;
};

// Why the typed entry may not be saved (an empty name, an amount that is no
// number), or nothing.
std::optional<QString> ledgerEntryRefusal(const LedgerKind& kind, const QString& name, const QString& amountText);

// Inserts a new entry (id 0) of the kind with the tenant and creator, or
// changes the entry columns of the tenant's row with that id (kind, tenant
// and creator stay). Throws DbError when the row to change is gone.
void saveLedgerEntry(Database& db, const UserContext& context, const LedgerKind& kind, qint64 id,
                     const LedgerEntry& entry);

// Deletes the tenant's entry and logs its name with the action "删除";
// false, logging nothing, when it is gone.
bool deleteLedgerEntry(Database& db, const UserContext& context, const LedgerKind& kind, qint64 id);

}  // namespace axle::accounts
