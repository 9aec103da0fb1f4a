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
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(u"yyyy-MM-dd"_s);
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

QVariant gridNumber(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull() || (format.isEmpty() && !isNumberType(value))) return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return {};
    return QVariant::fromValue(GridNumber{number, format.isEmpty() ? QString() : spreadsheetNumberFormat(format)});
}

}  // namespace axle
