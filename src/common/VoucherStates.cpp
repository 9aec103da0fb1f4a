/*
 * Turns states into the digits stored in the database and builds SQL text from them. An
 * enumerator's position is its stored digit, so reordering or inserting one changes what existing
 * rows mean. Literals, lists and conditions all go through storedText, and reading back compares
 * against the same texts.
 */
#include "common/VoucherStates.h"

#include <algorithm>

namespace axle {

namespace {

// Escapes nothing; the callers here pass only digits.
QString quoted(const QString& text) { return u'\'' + text + u'\''; }

}  // namespace

QString storedText(VoucherState state) { return QString::number(static_cast<int>(state)); }
QString storedText(LineState state) { return QString::number(static_cast<int>(state)); }
QString storedText(StocktakeState state) { return QString::number(static_cast<int>(state)); }
QString storedText(FetchState state) { return QString::number(static_cast<int>(state)); }

QString sqlLiteral(VoucherState state) { return quoted(storedText(state)); }
QString sqlLiteral(LineState state) { return quoted(storedText(state)); }
QString sqlLiteral(StocktakeState state) { return quoted(storedText(state)); }
QString sqlLiteral(FetchState state) { return quoted(storedText(state)); }

QString sqlList(const VoucherState* first, const VoucherState* last)
{
    QString list;
    for (const VoucherState state : std::span(first, last)) list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + sqlLiteral(state);
    return list;
}

// Compares the whole text, so "03" gives none, just as an empty text does.
std::optional<VoucherState> voucherStateOf(const QString& stored)
{
    for (const VoucherState state : kVoucherStates)
        if (stored == storedText(state)) return state;
    return std::nullopt;
}

std::optional<LineState> lineStateOf(const QString& stored)
{
    for (const LineState state : {LineState::Unposted, LineState::Posted})
        if (stored == storedText(state)) return state;
    return std::nullopt;
}

bool isBooked(VoucherState state) { return state == VoucherState::Posted || state == VoucherState::Audited; }

bool isBooked(const QString& stored)
{
    const auto state = voucherStateOf(stored);
    // A text that names no state counts as not booked.
    return state && isBooked(*state);
}

QString bookedCondition(const QString& column)
{
    QString terms;
    for (const VoucherState state : kBooked)
        terms += (terms.isEmpty() ? QString() : QStringLiteral(" OR ")) + column + QStringLiteral(" = ") + sqlLiteral(state);
    // The parentheses keep the OR together when the condition is joined to others with AND.
    return u'(' + terms + u')';
}

VoucherState afterLineSaved(VoucherState state)
{
    return state == VoucherState::AwaitingAudit ? VoucherState::AwaitingAudit : VoucherState::Parked;
}

VoucherState afterHeaderSaved(VoucherState state)
{
    return state == VoucherState::Reserved ? VoucherState::Parked : state;
}

QString transitionSql(VoucherState (*move)(VoucherState), const QString& column)
{
    constexpr VoucherState otherwise = VoucherState::Parked;
    QString sql = QStringLiteral("CASE");
    for (const VoucherState from : kVoucherStates) {
        const VoucherState to = move(from);
        // Moves to parked are left to the ELSE: afterHeaderSaved gives WHEN arms for 2, 3 and 4
        // only, since 0 and 1 both end as 1.
        if (to == otherwise) continue;
        sql += QStringLiteral(" WHEN ") + column + QStringLiteral(" = ") + sqlLiteral(from) + QStringLiteral(" THEN ")
               + sqlLiteral(to);
    }
    // Length 4 is the bare CASE: no arm was added, and CASE without WHEN is invalid SQL, so the
    // parked literal stands alone.
    if (sql.size() == 4) return sqlLiteral(otherwise);
    return sql + QStringLiteral(" ELSE ") + sqlLiteral(otherwise) + QStringLiteral(" END");
}

}  // namespace axle
