#include "platform/GridNumber.h"

#include "platform/NumberFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

int decimalsOf(const QString& format)
{
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0) {
        for (qsizetype i = dot + 1; i < format.size() && (format.at(i) == u'0' || format.at(i) == u'#'); ++i) {
            ++decimals;
        }
    }
    return decimals;
}

// A day as "yyyy-MM-dd", written straight for the years of four digits
// (as QDate's own format gives them), by QDate for any other.
QString dayText(QDate day)
{
    if (!day.isValid() || day.year() < 1000 || day.year() > 9999) return day.toString(u"yyyy-MM-dd"_s);
    const auto twoDigits = [](QChar* at, int number) {
        at[0] = QChar(char16_t(u'0' + number / 10));
        at[1] = QChar(char16_t(u'0' + number % 10));
    };
    QString text(10, u'-');
    QChar* at = text.data();
    twoDigits(at, day.year() / 100);
    twoDigits(at + 2, day.year() % 100);
    twoDigits(at + 5, day.month());
    twoDigits(at + 8, day.day());
    return text;
}

}  // namespace

bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: return true;
    default: return false;
    }
}

QVariant gridDisplayValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull()) return QString();
    if (value.typeId() == QMetaType::QDate) return dayText(value.toDate());
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    if (format.isEmpty()) return value;
    const std::optional<QString> text = decimalText(value);
    return text ? QVariant(formatDecimal(*text, format)) : value;
}

QString spreadsheetNumberFormat(const QString& format)
{
    const int decimals = decimalsOf(format);
    QString result = format.contains(QLatin1Char(',')) ? u"#,##0"_s : u"0"_s;
    if (decimals > 0) result += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return result;
}

std::optional<double> gridNumberValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull() || (format.isEmpty() && !isNumberType(value))) return std::nullopt;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

QVariant gridNumber(const QVariant& value, const QString& format)
{
    const std::optional<double> number = gridNumberValue(value, format);
    if (!number) return {};
    return QVariant::fromValue(GridNumber{*number, format.isEmpty() ? QString() : spreadsheetNumberFormat(format)});
}

}  // namespace axle
