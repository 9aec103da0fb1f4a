#pragma once

// Text routines every window uses: pinyin and wubi initials of names, amounts
// in Chinese capitals, the weekday text, the grid's stripe colours.

#include "common/Money.h"
#include "platform/Database.h"

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace axle {

class Database;

// A text as GBK bytes (glibc iconv); characters GBK cannot hold become "?".
QByteArray toGbk(const QString& text);
// GBK bytes read back; a byte that forms no GBK character becomes the
// character of the same number (U+0080..U+00FF).
QString fromGbk(const QByteArray& bytes);

// The pinyin initial of one GB2312 character given by its two bytes: an upper-case
// letter, a space for the few level-2 codes that have none, or nothing for
// codes outside both levels (symbols, GBK extensions, bad trail bytes).
std::optional<QChar> GbPinyinInitial(unsigned char lead, unsigned char trail);

// The pinyin initials of a text, walked over its GBK bytes: bytes below A0 are
// kept, a byte of A0 or above and its successor give their initial (or nothing),
// a high last byte without successor is kept. The kept bytes are read back
// with fromGbk.
QString PinyinInitials(const QString& text);

// The first letter of each character's wubi code from ChinaWbM; characters
// without a code add nothing.
QString WubiInitials(Database& db, const QString& text);

// The same initials looked up with the next statement of the transaction
// (Database::rowsWithNext), when nothing before needs them; text() reads them
// (sending the lookup then if nothing has gone out since).
class LaterWubiInitials {
public:
    LaterWubiInitials(Database& db, const QString& text);
    QString text() const;

private:
    QStringList characters_;
    std::vector<LaterRows> lookups_;
};

QString IfThenStr(bool condition, const QString& text1, const QString& text2);

// The amount in Chinese capitals, e.g. 1234.56 -> 壹仟贰佰叁拾肆圆伍角陆分.
// Amounts that round to 0.00 read "零". A Money is read on its digits.
QString AmountInCapitals(double amount);
QString AmountInCapitals(Money amount);

// "星期天", "星期一" ... "星期六" for the given day.
QString WeekdayText(const QDate& today);

// Stripe colour of a grid row: "1" white, "2" light yellow, anything else black.
QColor RowStripeColor(const QString& stripe);

}  // namespace axle
