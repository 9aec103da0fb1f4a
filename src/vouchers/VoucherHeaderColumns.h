#pragma once

// The header columns the purchase and sales vouchers write alike: the date,
// the partner's name with its pinyin and wubi initials (gysmc… or khmc…, the
// family's partner column), payment and invoice kind with the tax rate and
// the paid-on-the-spot flag, clerk, salesman and note, bound under their
// column names with the tenant and the number.

#include "common/UserContext.h"
#include "common/VoucherFamily.h"
#include "platform/Database.h"
#include "vouchers/VoucherDocument.h"

#include <QString>

namespace axle::vouchers {

// A text as it is stored: never NULL, so that equal fields compare equal.
QString storedText(const QString& text);

// The tenant and number of one voucher, as :tenant and :ywdh.
Binds voucherKey(const UserContext& context, const QString& ywdh);

// The binds of those columns of the header (texts never NULL), the key included.
Binds commonHeaderBinds(const UserContext& context, const FamilyDescription& family, const VoucherHeader& header);

// A stored header row of the family as the document holds it: those columns,
// the partner's code, contact and phone, transport, packing, return reason
// and total (zjje); no repayment.
VoucherHeader storedHeader(const FamilyDescription& family, const Row& row);

}  // namespace axle::vouchers
