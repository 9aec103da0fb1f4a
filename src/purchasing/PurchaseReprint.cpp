#include "purchasing/PurchaseReprint.h"

#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "vouchers/TextPrintCore.h"
#include "vouchers/VoucherHeaderColumns.h"
#include "vouchers/VoucherIssue.h"

using namespace Qt::StringLiterals;

namespace axle::purchasing {

namespace {

QString text(const Row& row, const char* column) { return row.value(QString::fromLatin1(column)).toString(); }
Money amount(const Row& row, const char* column) { return Money::fromVariant(row.value(QString::fromLatin1(column))); }

}  // namespace

PurchasePrintAmounts storedPrintAmounts(const Row& row)
{
    PurchasePrintAmounts amounts;
    // An order inquiry carries no freight.
    if (purchaseKindOf(text(row, "ywdh")).issue != IssueVariant::Unpriced) amounts.freight = amount(row, "yfyf");
    amounts.writeOff = amount(row, "hxje");
    amounts.vat = vouchers::ticksVatPrint(amount(row, "sl"));
    return amounts;
}

StoredVoucher storedVoucher(const Row& row, bool archived)
{
    return {vouchers::printedMoment(row), amount(row, "yfje"), archived};
}

void reprintPurchaseVoucher(Database& db, const UserContext& context, const QString& ywdh)
{
    const Binds binds{{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}};
    for (const bool archived : {false, true}) {
        const auto rows = db.rows(u"SELECT * FROM "_s + (archived ? u"JHGL004"_s : u"JHGL001"_s)
                                      + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                                  binds);
        if (rows.empty()) continue;
        rk_print_ywdj(db, context, vouchers::storedHeader(purchaseFamily(), rows.front()), storedPrintAmounts(rows.front()),
                      storedVoucher(rows.front(), archived));
        return;
    }
}

}  // namespace axle::purchasing
