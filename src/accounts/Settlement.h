#pragma once

// Receivable and payable settlement without its windows, one implementation
// for both sides: the list of vouchers still owing, the settlement ticks
// (js_bs of the header, written through the view), and the settlement that
// spreads the amount over the ticked vouchers in id order, writes one
// history row and, for customers, moves the prepaid balance yck.
//
// The whole settlement is one transaction. Every amount moves by a difference
// (yisje = yisje + part, yck = yck + delta), so what another workstation wrote
// meanwhile stays; a voucher that no longer owes what the window showed
// refuses the settlement. Vouchers are found by their exact numbers among the
// tenant's headers, and only their ticks are reset.

#include "common/UserContext.h"
#include "common/Money.h"
#include "common/VoucherFamily.h"
#include "platform/Database.h"
#include "vouchers/VoucherWindowKit.h"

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

// A family as the settlement reads it: its tables and columns (the owing
// view, the header's due and settled columns, the settlement history with its
// person, date and memo columns), and what only the settlement tells apart.
struct SettlementSide {
    const FamilyDescription& family;
    bool keepsPrepaid;       // customers: the prepaid balance KHGL001.yck
    std::array<SettlementKind, 3> kinds;
    QString kindRefusal;         // no kind ticked
    QString twoPartnersRefusal;  // ticks of two partners
    QString amountName;          // "本次收款": B in refusals
    QString dueName;             // "应收金额": T in refusals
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

// Writes the ticks of headers by id (the tenant's only). The ticks are shown
// to every workstation; a settlement reads the ticks of its own window only.
void writeSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<std::pair<qint64, bool>>& ticks);

// Resets the ticks of the given headers.
void clearSettlementTicks(Database& db, const UserContext& context, const SettlementSide& side,
                          const QList<qint64>& ids);

// A ticked voucher as the settlement window showed it: its number and what it
// still owed, signed as the list shows it (a return negative).
struct SettledVoucher {
    QString ywdh;
    Money owed;
};
// Their numbers, in order.
QStringList voucherNumbers(const QList<SettledVoucher>& vouchers);

// What a window's ticked list rows (columns ywdh, sqje, the partner column and,
// where the list has it, the partner code khdm) hand to a settlement.
struct TickedSelection {
    QString partner;
    QString partnerCode;  // khdm of the vouchers; empty when they carry none
    Money owed;           // T: the signed sum of what they still owe
    QList<SettledVoucher> vouchers;
};
struct TickedRows {
    bool twoPartners = false;                // ticks of two partners: refused
    std::optional<TickedSelection> selection;  // nothing when nothing is ticked
};
TickedRows tickedSelection(const SettlementSide& side, const std::vector<Row>& tickedRows);

// The customer's row (KHGL001.id) among the tenant's customers: the one with
// the vouchers' customer code, else the only one of that name; nothing when
// there is none or the name alone does not tell two customers apart.
std::optional<qint64> settlementCustomer(Database& db, const UserContext& context, const QString& name,
                                         const QString& code);

// The prepaid balance of that customer row, to the cent (0 without one).
Money storedPrepaid(Database& db, const UserContext& context, std::optional<qint64> customer);

// Who may receive (pay) a settlement, an opening balance's too, and who
// handled an expense or an income: yhmc of the tenant's active ordinary users,
// in id order, and the signed-in user whoever that is.
QStringList settlerNames(Database& db, const UserContext& context);

// What the settlement dialog opens with, read before it is shown.
struct SettlementStart {
    TickedSelection selection;
    std::optional<qint64> customer;  // the customer's row, receivables only
    Money prepaid;                   // Y: that row's prepaid balance
    std::vector<vouchers::DictionaryChoice> kinds;  // 结算方式: the payment kinds
    QStringList persons;             // settlerNames
    QString person;                  // the one preselected: the signed-in user
};
// Reads it for the ticked vouchers. Throws DbError.
SettlementStart settlementStart(Database& db, const UserContext& context, const SettlementSide& side,
                                const TickedSelection& selection);

// The dialog's values at the moment of settling; the amounts are reckoned to
// the cent.
struct SettlementEntry {
    QList<SettledVoucher> vouchers;  // in list order
    QString partner;
    std::optional<qint64> customer;  // the customer's row, receivables only
    Money prepaid;   // Y
    Money total;     // T: still owed on the ticked vouchers
    Money discount;  // D
    Money net;       // R = T - D
    Money amount;    // B: received or paid now
    bool usePrepaid = false;
    bool keepChangeAsDeposit = false;  // the answer to the change question
    QString jsfs;
    QString person;  // skr / fkr
    QDate date;
    QString memo;

    QStringList numbers() const;
};

// How a settlement's amount B divides. Of B the vouchers receive `applied`
// (never more than R); the rest, `excess`, is paid beyond what is due and is
// either given back as change or kept as a deposit. With "使用预存款" the
// prepaid balance pays first: `fromPrepaid` of `applied` comes out of it and
// only the rest is money received now. So, always,
//     what the vouchers receive = applied + D
//                               = booked + D - (change of the prepaid balance).
struct SettlementSplit {
    bool negative = false;  // what is owed is negative: money goes back
    Money applied;
    Money fromPrepaid;
    Money excess;
};
SettlementSplit settlementSplit(const SettlementSide& side, const SettlementEntry& entry);

// Why the entry cannot be settled (amount or discount against the sign of
// what is owed, more paid to a supplier than is due, a refund beyond what is
// owed kept as deposit beyond the customer's deposit Y); nothing when it can.
std::optional<QString> settlementRefusal(const SettlementSide& side, const SettlementEntry& entry);

// Whether the customer paid more than is due, so the change is either given
// back or kept as a deposit.
bool settlementAsksForChange(const SettlementSide& side, const SettlementEntry& entry);

// The signed parts of a credit (applied amount and discount) that each voucher
// receives, in the vouchers' order: vouchers owing against the credit's
// direction (returns settled with sales) are settled whole, and the credit
// with them is spread over the others in order.
QList<Money> spreadCredit(const QList<Money>& owed, Money credit, bool negative);

// A settlement refused: nothing was written.
class SettlementRefused : public DbError {
public:
    using DbError::DbError;
};
// A voucher that no longer owes what the window showed (settled meanwhile on
// another workstation, changed or gone).
QString owedChangedText(const QString& ywdh);
inline const QString kPrepaidChangedText = QStringLiteral("客户的预存款已经改变,请重新打开结算窗口后再结款!");

struct SettlementResult {
    int vouchers = 0;          // the vouchers found and settled
    Money booked;         // the history row's bcjk: the money received (paid) now and kept
    Money prepaidChange;  // added to yck
};

// Settles in one transaction: each voucher's received amount raised by its
// part, relative to what is stored and only while it still owes what the
// window showed (else SettlementRefused), one history row, the vouchers'
// ticks reset, and for customers the prepaid balance of the customer's row
// moved by exactly the part drawn from it or kept as deposit. Throws DbError;
// nothing is written then.
SettlementResult settle(Database& db, const UserContext& context, const SettlementSide& side,
                        const SettlementEntry& entry);

}  // namespace axle::accounts
