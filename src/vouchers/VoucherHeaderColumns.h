#pragma once

// The header columns the purchase and sales vouchers write alike: the date,
// the partner's name with its pinyin and wubi initials (gysmc… or khmc…),
// payment and invoice kind with the tax rate and the paid-on-the-spot flag,
// clerk, salesman and note, bound under their column names with the tenant
// and the number.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

namespace axle::vouchers {

// A text as it is stored: never NULL, so that equal fields compare equal.
QString storedText(const QString& text);

// The tenant and number of one voucher, as :tenant and :ywdh.
Binds voucherKey(const UserContext& context, const QString& ywdh);

struct CommonHeaderFields {
    QString ywdh;
    QDate ywrq;
    QString partnerColumn;  // "gysmc" or "khmc"; its initials columns add "_jm" and "_wbjm"
    QString partner, partnerPinyin, partnerWubi;
    QString fkfs, fplx;
    Money taxRate{};  // sl
    QString fkfs_bs, zdy, ywy, bz;
};

// The binds of those columns (texts never NULL), the key included.
Binds commonHeaderBinds(const UserContext& context, const CommonHeaderFields& fields);

}  // namespace axle::vouchers
