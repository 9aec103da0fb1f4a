#pragma once

// What stops the issue of a voucher before its dialog opens: a header field
// left blank. The same for both families; the partner is named by its caption.

#include "vouchers/VoucherDocument.h"

#include <QString>

#include <optional>

namespace axle::vouchers {

// A header field an issue refusal points at.
enum class RefusedField { Partner, PaymentKind, InvoiceKind };

struct HeaderRefusal {
    QString text;
    RefusedField field;
};

// The partner ("[供应商名称]不能为空!" with partnerNoun "供应商名称"), the
// payment kind and the invoice kind must not be blank, in this order.
std::optional<HeaderRefusal> issueRefusal(const VoucherHeader& header, const QString& partnerNoun);

}  // namespace axle::vouchers
