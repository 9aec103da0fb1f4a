#pragma once

// Receivable and payable settlement without its windows, one implementation
// for both sides: the list of vouchers still owing, the settlement ticks
// (js_bs of the header, written through the view), and the settlement that
// spreads the amount over the ticked vouchers in id order, writes one
// history row and, for customers, moves the prepaid balance yck.
//
// The whole settlement is one transaction. The prepaid balance is moved by a
// difference (yck = yck + delta), so a top-up written meanwhile by another
// workstation stays. Vouchers are found by their exact numbers among the
// tenant's headers, and only their ticks are reset.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>

namespace axle::accounts {

// One of the three kind ticks of the search ("销售" XS, ...).
struct SettlementKind {
    QString name;     // the tick's control name: "C_xs"
    QString caption;  // "销售"
    QString prefix;   // contained in the number: "XS"
};

struct SettlementSide {
    QString view;            // "VIEW_XSGL001": the vouchers still owing
    QString headerTable;     // "XSGL001"
    QString partnerColumn;   // "khmc"
    QString dueColumn;       // "ysje": amount due
    QString paidColumn;      // "yisje": received (paid) so far
    QString historyTable;    // "XSGL005"
    QString personColumn;    // "skr" of the history row
    QString dateColumn;      // "skrq"
    QString memoColumn;      // "jkbz"
    bool keepsPrepaid;       // customers: the prepaid balance KHGL001.yck
    std::array<SettlementKind, 3> kinds;
    QString kindRefusal;         // no kind ticked
    QString twoPartnersRefusal;  // ticks of two partners
};

const SettlementSide& receivableSide();
const SettlementSide& payableSide();

// The search fields; empty texts and unset dates add nothing.
struct SettlementSearch {
    std::array<bool, 3> kinds{true, true, true};
    bool exact = false;
    QString partner;  // the name or its initials
    QString ywdh;
    QString fkfs;
    QString fplx;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

struct SettlementQuery {
    QString sql;
    Binds binds;
};

// The tenant's vouchers still owing under the search, in id order; nothing
// when no kind is ticked.
std::optional<SettlementQuery> settlementListQuery(const UserContext& context, const SettlementSide& side,
                                                   const SettlementSearch& search);

// The totals per partner under the same conditions, by partner name.
std::optional<SettlementQuery> settlementTotalsQuery(const UserContext& context, const SettlementSide& side,
                                                     const SettlementSearch& search);

// Writes the ticks of headers by id (the tenant's only).
void writeSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<std::pair<qint64, bool>>& ticks);

// Resets the ticks of the given headers.
void clearSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<qint64>& ids);

// The distinct partners of the tenant's ticked vouchers.
QStringList tickedPartners(Database& db, const UserContext& context, const SettlementSide& side);

// The partner of the tenant's ticked vouchers and what they still owe; nothing
// when nothing is ticked.
struct TickedTotal {
    QString partner;
    double owed = 0;
};
std::optional<TickedTotal> tickedTotal(Database& db, const UserContext& context, const SettlementSide& side);

// The customer's prepaid balance, by name among the tenant's customers (0
// when there is no such customer).
double storedPrepaid(Database& db, const UserContext& context, const QString& customer);

// The dialog's values at the moment of settling.
struct SettlementEntry {
    QStringList vouchers;  // the numbers, in list order
    QString partner;
    double prepaid = 0;   // Y
    double total = 0;     // T: still owed on the ticked vouchers
    double discount = 0;  // D
    double net = 0;       // R = T - D
    double amount = 0;    // B: received or paid now
    bool usePrepaid = false;
    bool keepChangeAsDeposit = false;  // the answer to the change question
    QString jsfs;
    QString person;  // skr / fkr
    QDate date;
    QString memo;
};

// p0: the prepaid balance less the amount when it is used, else the amount.
double settlementBase(const SettlementSide& side, const SettlementEntry& entry);

// Whether the customer paid more than is due without using the prepaid
// balance, so the change is either given back or kept as a deposit.
bool settlementAsksForChange(const SettlementSide& side, const SettlementEntry& entry);

struct SettlementResult {
    int vouchers = 0;          // the vouchers found and settled
    double booked = 0;         // the history row's bcjk
    double prepaidChange = 0;  // added to yck
};

// Settles as described above. Throws DbError; nothing is written then.
SettlementResult settle(Database& db, const UserContext& context, const SettlementSide& side,
                        const SettlementEntry& entry);

}  // namespace axle::accounts
