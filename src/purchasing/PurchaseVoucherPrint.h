#pragma once

// The print of a purchase voucher right after its issue: through the report
// engine with "jhd.grf" or "jhd_zzs.grf" (dysz "BG"), else as plain text with
// printer control sequences in GBK to the port of print_dydk. The lines are
// read from the database by the voucher number; the header comes from the
// voucher window, the amounts from the issue dialog.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/VoucherDocument.h"

#include <optional>

namespace axle::purchasing {

// What the issue dialog adds to the print.
struct PurchasePrintAmounts {
    std::optional<Money> freight;  // none: a kind without freight (order inquiry)
    Money writeOff;                // printed as the discount
    bool vat = false;               // the VAT layout and template
};

// A reprint from the history prints what the voucher stored.
struct StoredVoucher {
    QString moment;         // ywrq and ywsj, printed instead of the date and the clock's time
    Money payable;          // yfje, instead of total + freight − write-off
    bool archived = false;  // the lines come from the archive
};

// The titles by the number's prefix: report ("入 库 单") and text ("入库单");
// empty for an unknown prefix.
QString purchaseReportTitle(const QString& ywdh);
QString purchaseTextTitle(const QString& ywdh);

// The voucher's lines as the templates and the text layout address them:
// pjbm, pjmc, cx, cd, dw, sl, jhdj, jhje, se, zzsl (rate / 100), zzsl_tz (rate), ck, hw.
std::vector<Row> purchaseVoucherLines(Database& db, const UserContext& context, const QString& ywdh,
                                      bool archived = false);

// Prints the voucher by dysz. The text print catches its own output failures
// and shows "未安装打印机或打印机驱动程序错误？"; a report that cannot be put
// out shows the engine's message. Database errors reach the caller.
void rk_print_ywdj(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                   const PurchasePrintAmounts& amounts, const std::optional<StoredVoucher>& stored = std::nullopt);

}  // namespace axle::purchasing
