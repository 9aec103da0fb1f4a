#pragma once

// The month-end stock balance: once a month a copy of the tenant's stock rows
// goes into KCJC001 under a year and a month. The balance day (SJWH003.kcjc)
// and the first balance month (kcjc_scy) live on the tenant's newest
// parameter row; the navigation panel reminds the user when the day has come.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>

#include <functional>
#include <optional>

namespace axle {

class ReadBatch;

// kcjc and kcjc_scy of the tenant's newest SJWH003 row; nothing without a row.
struct BalanceSettings {
    QString day;         // "01" .. "31"
    QString firstMonth;  // "01" .. "12"
};
std::optional<BalanceSettings> readBalanceSettings(Database& db, const UserContext& context);

// Writes both onto the tenant's newest SJWH003 row; false when there is none.
bool saveBalanceSettings(Database& db, const UserContext& context, const BalanceSettings& settings);

// jcrq ("yyyy-MM-dd"), nf and yf of the tenant's newest KCJC001 row.
struct LastBalance {
    QString date;
    QString month;
    QString year;
};
std::optional<LastBalance> readLastBalance(Database& db, const UserContext& context);

// The month of the next balance, as the first day of that month: the one
// after the last balanced month ("01" after "12", in the year after), or the
// current month when none was taken. A last balance without a year counts as
// of the current year.
QDate nextBalanceMonth(const std::optional<LastBalance>& last, const QDate& today);

// The balance day of a month: the configured day, or the month's last day
// when the month is shorter (the 31st of April is the 30th). Nothing when
// the text is no day 1..31.
std::optional<QDate> balanceDayIn(int year, int month, const QString& dayText);

// NotYetDue: the month has not come yet.
enum class BalanceOutcome { Taken, AlreadyTaken, NotYetDue, Stopped };

// Told how far the copy is (done of total, in stock row ids); false stops it.
using BalanceProgress = std::function<bool(qint64 done, qint64 total)>;

// Copies every stock row of the tenant into KCJC001 as the balance of the
// month of `balanceMonth` (nf its year, yf its month), dated by the day of
// `dayText` in the month of `today` (see balanceDayIn), and writes the log
// entry, in one transaction. A month after today's is refused (NotYetDue); a
// balance of that year and month that already exists, from this workstation
// or another, refuses the copy. The rows go in slices, each told to the
// progress; a stopped copy writes nothing (Stopped). Throws DbError (nothing
// written) when a statement fails, std::invalid_argument for a day that is
// no day.
BalanceOutcome takeStockBalance(Database& db, const UserContext& context, const QDate& today, const QString& dayText,
                                const QDate& balanceMonth, const BalanceProgress& progress = {});

// The reminder of the navigation panel: the due date of this month's
// balance and whether it is still to be taken (today is on or after the due
// date and the newest balance is not dated on it). No configured day: never due.
struct BalanceReminder {
    bool due = false;
    QDate dueDate;
};
BalanceReminder balanceReminder(Database& db, const UserContext& context, const QDate& today);
// The same among other reads that go to the server with it (the newest
// balance read as well); remind is given the reminder once they are there.
void balanceReminder(ReadBatch& batch, const UserContext& context, const QDate& today,
                     std::function<void(const BalanceReminder&)> remind);

// A text read as a whole number: two digits, zero-padded ("5" -> "05"); an
// empty text or "0" gives the fallback. Used by the window's number boxes.
QString twoDigitBoxText(const QString& text, int fallback);

}  // namespace axle
