#pragma once

// The print of a sales-family voucher at the end of its issue: through the
// report engine with "xsd.grf" or "xsd_zzs.grf" (dysz "BG"), else as plain
// text in GBK to the port of print_dydk (the text-print core). The lines come
// from the print select, with the billed values of virtual-billing lines;
// the header and the kind from the voucher window, discount, freight and the
// VAT tick from the issue dialog. The kind chooses the title and whether the
// billed values print; a reprint finds the kind of its stored number.

#include "sales/SalesVoucherKind.h"
#include "sales/SalesVoucherRules.h"

#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/TextPrintCore.h"

#include <vector>

namespace axle::sales {

struct SalesPrintAmounts {
    Money discount;    // yhje
    Money freight;     // yfyf
    bool vat = false;  // 增值税票
};

// The titles of the number's kind: report ("销 售 单") and text ("销售单");
// empty for a number of no kind.
QString salesReportTitle(const QString& ywdh);
QString salesTextTitle(const QString& ywdh);

// The print select: the voucher's lines by id with pjbm, pjmc, cx, cd, dw,
// sl, xsdj, xsje, se (the billed ones on lines of kind "1" where the kind
// prints them), zzsl (rate / 100), zzsl_tz (rate), ck, hw.
std::vector<Row> salesPrintLines(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                                 const QString& ywdh);

// The voucher as the text printer gets it (the layout only; the tests read it),
// titled by the kind (none: no title), in the finance copy's column widths when asked.
vouchers::TextVoucher salesTextVoucher(const SalesVoucherKind* kind, const vouchers::VoucherHeader& header,
                                       const SalesPrintAmounts& amounts, const std::vector<Row>& lines,
                                       const QString& moment, bool financeWidths = false);

// Prints the voucher by dysz. Output failures are shown; database errors
// reach the caller.
void xs_print_ywdj(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                   const vouchers::VoucherHeader& header, const SalesPrintAmounts& amounts);

// ---- reprints of a booked voucher from the histories --------------------------

// A reprint prints the stored voucher: its lines (the archived ones for a
// voucher found only in the archive), its stored time and totals. The finance
// copy prints the real part values and amounts under its own titles.
// The quotation history's reprints leave the clerk off the report and print
// the text layout in the finance copy's widths.
struct SalesReprint {
    bool archived = false;
    bool finance = false;
    bool quotationHistory = false;
};

// The finance titles by prefix: "销售财务单", "报价财务单", ...
QString salesFinanceTitle(const QString& ywdh);

// The print select of a reprint: as salesPrintLines from the current or the
// archived lines, with the real values on every line for the finance copy.
std::vector<Row> salesReprintLines(Database& db, const UserContext& context, const QString& ywdh,
                                   const SalesReprint& reprint);

// Reprints the tenant's stored voucher of that number (nothing when there is
// none): the header values, VAT rate (17 prints the VAT variant), time and
// totals as stored. Output failures are shown; database errors reach the caller.
void reprintSalesVoucher(Database& db, const UserContext& context, const QString& ywdh, const SalesReprint& reprint);

}  // namespace axle::sales
