#include "platform/GridNumber.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

bool isDigitPlace(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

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

// Decimals and thousands grouping of a number format such as "#,##0.00",
// with the text around its digit places kept ("￥,0.00"); a section after
// ";" is the format of negative numbers, which shows their magnitude.
QString formatNumber(double number, const QString& pattern)
{
    const qsizetype semicolon = pattern.indexOf(u';');
    QString format = semicolon < 0 ? pattern : pattern.left(semicolon);
    // No "-0.00" for amounts that round to zero.
    if (QString::number(number, 'f', decimalsOf(format)).toDouble() == 0) number = 0;
    if (semicolon >= 0 && number < 0) {
        format = pattern.mid(semicolon + 1);
        number = -number;
    }
    qsizetype first = 0;
    while (first < format.size() && !isDigitPlace(format.at(first))) ++first;
    qsizetype last = first;
    while (last < format.size() && isDigitPlace(format.at(last))) ++last;
    const QString digits = format.mid(first, last - first);
    QLocale locale(QLocale::C);
    locale.setNumberOptions(digits.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions
                                                              : QLocale::OmitGroupSeparator);
    return format.left(first) + locale.toString(number, 'f', decimalsOf(digits)) + format.mid(last);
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
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QVariant(formatNumber(number, format)) : value;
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
