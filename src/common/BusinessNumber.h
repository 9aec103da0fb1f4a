#pragma once

// Business numbers: prefix, "-", then by the layout parameter djbhsz a
// six-digit sequence ("0"), or a date part (year "1", year and month "2",
// full date otherwise), "-" and a sequence of 5, 4 or 3 digits. Making a
// number also inserts its placeholder header row (rk_bs "0"); the uniqueness
// rule on (SOFT_ZFDMC, ywdh) makes the check and the insert one step, so a
// number goes to one window only.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>

#include <optional>

namespace axle {

// Fixes the date parts of business numbers for the signed-in day.
void fixNumberDate(UserContext& context, const QDate& day);

// The number that follows the highest existing one (numbers of the archive
// included), without reserving it.
QString nextNumberAfterHighest(Database& db, const UserContext& context, const QString& table, const QString& prefix);

// How many numbers one reservation tries, one after the other.
inline constexpr int kNumberAttempts = 100;

// Reserves the next free number: inserts its placeholder row dated today.
// Reservations of one series on several workstations run one after the other
// (serialiseOnKeys); a number found taken all the same (by another window or
// in the archive) gives way to the next one. No value only when
// kNumberAttempts numbers in a row are taken. Mostly one round trip: the
// reservation goes with its commit.
std::optional<QString> reserveBusinessNumber(Database& db, const UserContext& context, const QString& table,
                                             const QString& prefix, const QDate& today);

// A reservation of the number after the highest sent with the next statement
// of the open transaction (Database::rowsWithNext), or with its own commit
// outside one: the last step of an operation that moves on to a fresh
// number costs no round trip of its own for it.
class ReservedNumber {
public:
    ReservedNumber(Database& db, const UserContext& context, QString table, QString prefix, QDate today,
                   LaterRows inserted)
        : db_(&db),
          context_(&context),
          table_(std::move(table)),
          prefix_(std::move(prefix)),
          today_(today),
          inserted_(std::move(inserted))
    {
    }
    // Once its transaction ended (or inside it): the number reserved; when
    // that number was taken all the same or the transaction ended without
    // the reservation, the next free one reserved now, as
    // reserveBusinessNumber does.
    std::optional<QString> take() const;

private:
    Database* db_;
    const UserContext* context_;
    QString table_, prefix_;
    QDate today_;
    LaterRows inserted_;
};
ReservedNumber reserveBusinessNumberWithNext(Database& db, const UserContext& context, const QString& table,
                                             const QString& prefix, const QDate& today);

// The routine every voucher window calls: reserves the next number on the
// main connection for today; when none could be reserved it shows
// kNumberTakenText and gives an empty text.
QString NextBusinessNumber(const QString& table, const QString& prefix);

// The text shown when a number is taken.
inline const QString kNumberTakenText = QStringLiteral("业务单号己被占用,请再点击一次进入页面!");

}  // namespace axle
