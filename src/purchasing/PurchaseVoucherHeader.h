#pragma once

// The header of a purchase voucher as its window holds it: what the issue
// dialog, the print and the take-over read and hand back, for every purchase
// voucher kind.

#include "common/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace axle::purchasing {

// The header columns only a purchase return carries.
struct ReturnHeaderFields {
    QString ysfs;  // transport kind
    QString bzfs;  // packing kind
    QString thyy;  // return reason
};

// The header fields of a purchase voucher window (JHGL001 columns).
struct PurchaseVoucherHeader {
    QString ywdh;
    QDate ywrq;
    QString gysmc;
    QString gysmc_jm;
    QString gysmc_wbjm;
    QString gysdm;
    QString lxr;
    QString lxdh;
    QString fkfs;
    QString fkfs_bs;  // "1" = paid on the spot
    QString fplx;
    Money taxRate{};  // VoucherTaxRate: header sl, lines' zzsl
    QString zdy;
    QString ywy;
    QString bz;
    Money total;  // zjje: sum of the lines' jhje
    std::optional<ReturnHeaderFields> returnFields;  // written at issue when present
};

}  // namespace axle::purchasing
