/*
 * Checks the required header fields in table order and returns the first blank one as a message
 * plus the field to point at.
 */
#include "vouchers/HeaderRefusal.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

std::optional<HeaderRefusal> issueRefusal(const VoucherHeader& header, const QString& partnerNoun)
{
    const std::pair<const QString&, HeaderRefusal> required[] = {
        {header.partner, {u"["_s + partnerNoun + u"]不能为空!"_s, RefusedField::Partner}},
        {header.paymentKind, {u"[付款方式]不能为空!"_s, RefusedField::PaymentKind}},
        {header.invoiceKind, {u"[发票类型]不能为空!"_s, RefusedField::InvoiceKind}},
    };
    for (const auto& [value, refusal] : required) {
        // Trimming makes a field of spaces count as blank. With both partner and payment kind
        // blank, just the partner is reported.
        if (value.trimmed().isEmpty()) return refusal;
    }
    return std::nullopt;
}

}  // namespace axle::vouchers
