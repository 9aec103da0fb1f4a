#pragma once

// Opening receivables (JCDA005) and opening payables (JCDA006): one amount
// per customer or supplier entry, settled later by overwriting its discount,
// paid amount, date and payer. The two sides are twins that differ in their
// table, column names and texts. Only the tenant's rows are read or changed.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace axle::accounts {

enum class BalanceSide { Receivable, Payable };

// The table and columns of a side.
struct BalanceColumns {
    QString table;         // JCDA005, JCDA006
    QString code;          // khbm, gysbm
    QString name;          // khmc, gysmc
    QString nameJm;        // khmc_jm, gysmc_jm
    QString nameWbjm;      // khmc_wbjm, gysmc_wbjm
    QString amount;        // yszk, yfzk
    QString paid;          // ssje, sfje
    QString settleDate;    // jkrq, fkrq
    QString settler;       // skr, fkr
    QString partnerTable;  // KHGL001, KHGL002
};
const BalanceColumns& balanceColumns(BalanceSide side);

// Has the side been closed out (csh_ysk / csh_yfk "Y")?
bool openingClosedOut(BalanceSide side, const SystemParameters& parameters);

// An entry as typed.
struct OpeningEntry {
    QString code;
    QString name;
    Money amount;
    QDate fsrq;
    QString ywy;
    QString bz;
};

// Why an entry is refused: its name is empty, its amount 0 (negative
// amounts are accepted). The refusal's text, e.g. "[客户名称]不能为空!".
enum class EntryProblem { None, NameEmpty, AmountZero };
EntryProblem checkOpeningEntry(const OpeningEntry& entry);
QString entryProblemText(BalanceSide side, EntryProblem problem);

// Inserts the entry with the name's pinyin and wubi initials and the tenant
// and creator columns; updates the tenant's entry with that id likewise.
void addOpeningEntry(Database& db, const UserContext& context, BalanceSide side, const OpeningEntry& entry);
void updateOpeningEntry(Database& db, const UserContext& context, BalanceSide side, qint64 id, const OpeningEntry& entry);

// Deletes the tenant's entry and logs "删除期初应收款,客户名称为[name]" (or
// the payables text) with the action "删除". False when the entry is gone.
bool deleteOpeningEntry(Database& db, const UserContext& context, BalanceSide side, qint64 id);

// Overwrites the settlement of the tenant's entry. DbError, nothing written,
// when the entry is gone or an amount, or what is still owed after it, is
// beyond the stored range.
struct OpeningSettlement {
    Money discount;  // yhje
    Money paid;      // ssje / sfje
    QDate date;           // jkrq / fkrq
    QString settler;      // skr / fkr
};
void settleOpeningEntry(Database& db, const UserContext& context, BalanceSide side, qint64 id,
                        const OpeningSettlement& settlement);

// The window's list at show: the tenant's open entries (sqje not 0), newest first.
BoundCondition openEntriesQuery(BalanceSide side, const UserContext& context);

// The search dialog: each filled text is contained in its column (the name
// also in its pinyin initials); the dates on fsrq: both given, the range with
// both ends; from alone, that day; to alone, up to it. Settled entries too,
// oldest first.
struct OpeningEntrySearch {
    QString code, name, ywy, bz;
    std::optional<QDate> from, to;
};
BoundCondition openingEntrySearchQuery(BalanceSide side, const UserContext& context, const OpeningEntrySearch& search);

// The tenant's partner of the side whose name is exactly this one:
// xm, dh, cz, dz, yb, bz.
std::optional<Row> openingPartnerContact(Database& db, const UserContext& context, BalanceSide side, const QString& name);

}  // namespace axle::accounts
