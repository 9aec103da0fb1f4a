#include "platform/ExactDecimal.h"

namespace axle {

QVariant exactDecimalValue(const QString& text)
{
    static const bool converters = [] {
        QMetaType::registerConverter<ExactDecimal, double>([](const ExactDecimal& d) { return d.text.toDouble(); });
        QMetaType::registerConverter<ExactDecimal, QString>([](const ExactDecimal& d) { return d.text; });
        return true;
    }();
    Q_UNUSED(converters);
    return QVariant::fromValue(ExactDecimal{text});
}

}  // namespace axle
