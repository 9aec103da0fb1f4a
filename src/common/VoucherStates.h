#pragma once

// The states of a voucher (header column rk_bs), of its lines (line column
// rk_bs) and of a stocktake header (KCGL004.rk_bs), as types. The stored
// texts and the moves between states are written here once; statements take
// their literals and conditions from these helpers:
//
//     u"UPDATE XSGL001 SET rk_bs = "_s + transitionSql(afterLineSaved)
//         + u" WHERE ... AND rk_bs IN ("_s + sqlList(kIssuable) + u")"_s;
//
// A voucher header lives "0" reserved (the number's placeholder), "1" parked
// (it has or had lines), then at issue "2" posted at once or "3" submitted for
// audit, and "3" becomes "4" by the finance audit. It counts as booked in "2"
// or "4". A line is "0" until posted, then "1".

#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>

namespace axle {

enum class VoucherState {
    Reserved,       // "0" the placeholder of a reserved number
    Parked,         // "1"
    Posted,         // "2" posted at issue (a quotation: quoted; an order inquiry: ordered)
    AwaitingAudit,  // "3" submitted for the finance audit
    Audited,        // "4" booked by the finance audit
};

enum class LineState {
    Unposted,  // "0" (the column default)
    Posted,    // "1"
};

// An urgent fetch record (XSGL003.rk_bs): stocked in or not.
enum class FetchState {
    Unstocked,  // "0"
    Stocked,    // "1"
};

enum class StocktakeState {
    Reserved,  // "0"
    Parked,    // "1"
    Audited,   // "2"
};

inline constexpr std::array<VoucherState, 5> kVoucherStates = {VoucherState::Reserved, VoucherState::Parked,
                                                               VoucherState::Posted, VoucherState::AwaitingAudit,
                                                               VoucherState::Audited};

// A booked voucher: posted at issue or audited.
inline constexpr std::array<VoucherState, 2> kBooked = {VoucherState::Posted, VoucherState::Audited};
// The states an issue or a take-over reopens a voucher from.
inline constexpr std::array<VoucherState, 2> kIssuable = {VoucherState::Parked, VoucherState::AwaitingAudit};
// The states a voucher can still be changed in: not booked.
inline constexpr std::array<VoucherState, 3> kUnbooked = {VoucherState::Reserved, VoucherState::Parked,
                                                          VoucherState::AwaitingAudit};

// The stored text: "0" to "4".
QString storedText(VoucherState state);
QString storedText(LineState state);
QString storedText(StocktakeState state);
QString storedText(FetchState state);

// The stored text as an SQL literal: '3'.
QString sqlLiteral(VoucherState state);
QString sqlLiteral(LineState state);
QString sqlLiteral(StocktakeState state);
QString sqlLiteral(FetchState state);

// The literals of several states for IN (…): '2', '4'.
QString sqlList(const VoucherState* first, const VoucherState* last);
inline QString sqlList(std::initializer_list<VoucherState> states) { return sqlList(states.begin(), states.end()); }
template <std::size_t N>
QString sqlList(const std::array<VoucherState, N>& states)
{
    return sqlList(states.data(), states.data() + N);
}

// The state of a stored text; none for an unknown or empty text.
std::optional<VoucherState> voucherStateOf(const QString& stored);
std::optional<LineState> lineStateOf(const QString& stored);

bool isBooked(VoucherState state);
bool isBooked(const QString& stored);

// "(rk_bs = '2' OR rk_bs = '4')" on the column: the voucher is booked.
QString bookedCondition(const QString& column = QStringLiteral("rk_bs"));

// ---- the moves of a header

// A move of a header (a voucher's or a stocktake's): it is claimed only while
// in one of `from` ("... AND rk_bs IN ('1', '3')"), then it is in `to`; none:
// the move keeps the state it found (a take-over reopens the voucher as it
// stands).
template <class State>
struct StateMove {
    std::span<const State> from;
    std::optional<State> to;
};

using VoucherMove = StateMove<VoucherState>;
using StocktakeMove = StateMove<StocktakeState>;

inline constexpr std::array<VoucherState, 1> kAwaitingAudit = {VoucherState::AwaitingAudit};

// The issue of a purchase voucher: posted at once, or submitted for audit.
inline constexpr VoucherMove kIssue{kIssuable, VoucherState::Posted};
inline constexpr VoucherMove kSubmit{kIssuable, VoucherState::AwaitingAudit};
// A sale is issued from any state a window holds it in: reserved, parked,
// awaiting audit, or booked and reopened.
inline constexpr VoucherMove kSaleIssue{kVoucherStates, VoucherState::Posted};
inline constexpr VoucherMove kSaleSubmit{kVoucherStates, VoucherState::AwaitingAudit};
// A sales return is issued from any state it can still be changed in.
inline constexpr VoucherMove kReturnIssue{kUnbooked, VoucherState::Posted};
inline constexpr VoucherMove kReturnSubmit{kUnbooked, VoucherState::AwaitingAudit};
// The finance audit books a submitted voucher.
inline constexpr VoucherMove kAudit{kAwaitingAudit, VoucherState::Audited};
// A receipt that an order is carried into becomes parked, while unbooked.
inline constexpr VoucherMove kCarryInto{kUnbooked, VoucherState::Parked};
// A parked or submitted voucher taken over into a window.
inline constexpr VoucherMove kTakeOver{kIssuable, std::nullopt};
// A booked sale reopened into its window (issued again from there).
inline constexpr VoucherMove kReopen{kBooked, std::nullopt};

inline constexpr std::array<StocktakeState, 1> kStocktakeReserved = {StocktakeState::Reserved};
// Not audited yet: a reserved number or a parked stocktake.
inline constexpr std::array<StocktakeState, 2> kStocktakeOpen = {StocktakeState::Reserved, StocktakeState::Parked};
// The first line (or a count by condition) starts a reserved stocktake.
inline constexpr StocktakeMove kStocktakeStart{kStocktakeReserved, StocktakeState::Parked};
// Park, new and audit take the stocktake only while it is not audited.
inline constexpr StocktakeMove kStocktakePark{kStocktakeOpen, StocktakeState::Parked};
inline constexpr StocktakeMove kStocktakeAudit{kStocktakeOpen, StocktakeState::Audited};

template <class State>
bool allows(const StateMove<State>& move, State state)
{
    return std::find(move.from.begin(), move.from.end(), state) != move.from.end();
}

// "rk_bs IN ('1', '3')": the header may be claimed by the move.
template <class State>
QString claimCondition(const StateMove<State>& move, const QString& column = QStringLiteral("rk_bs"))
{
    QString list;
    for (const State state : move.from) list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + sqlLiteral(state);
    return column + QStringLiteral(" IN (") + list + u')';
}

// "rk_bs = '2'": what the move writes; the move must have a target.
template <class State>
QString targetAssignment(const StateMove<State>& move, const QString& column = QStringLiteral("rk_bs"))
{
    Q_ASSERT(move.to);
    return column + QStringLiteral(" = ") + sqlLiteral(*move.to);
}

// A line saved into the voucher, and the purchase header saved: a voucher
// submitted for audit stays so, every other becomes parked.
VoucherState afterLineSaved(VoucherState state);
// The sales header saved (park, close, the window's save): a reserved voucher
// becomes parked, every other keeps its state.
VoucherState afterHeaderSaved(VoucherState state);

// The move as an SQL expression on the column:
// "CASE WHEN rk_bs = '3' THEN '3' ELSE '1' END". A text that names no state
// (or none) becomes parked.
QString transitionSql(VoucherState (*move)(VoucherState), const QString& column = QStringLiteral("rk_bs"));

}  // namespace axle
