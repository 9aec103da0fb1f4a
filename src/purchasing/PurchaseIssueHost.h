#pragma once

// What a purchase voucher window hands its issue dialog: the header as the
// window holds it, and the steps after a successful issue. The receipt window
// and its kin implement it; the issue dialog and the voucher print use only
// this, so they serve every purchase voucher kind.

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
    double taxRate = 0;  // VoucherTaxRate: header sl, lines' zzsl
    QString zdy;
    QString ywy;
    QString bz;
    double total = 0;  // zjje: sum of the lines' jhje
    std::optional<ReturnHeaderFields> returnFields;  // written at issue when present
};

class PurchaseIssueHost {
public:
    virtual ~PurchaseIssueHost() = default;
    virtual PurchaseVoucherHeader issueHeader() const = 0;
    // After an issue: release the open-lock, take a fresh number under a fresh
    // lock, clear the line entry fields, set the take-over caption back.
    virtual void afterIssue() = 0;
};

}  // namespace axle::purchasing
