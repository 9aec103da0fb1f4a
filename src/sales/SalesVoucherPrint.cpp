#include "sales/SalesVoucherPrint.h"

#include "sales/SalesFamily.h"
#include "sales/SalesVoucherKind.h"
#include "vouchers/VoucherHeaderColumns.h"
#include "vouchers/VoucherIssue.h"

#include "common/ListPrint.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TextRoutines.h"
#include "platform/Platform.h"
#include "platform/ReportRenderer.h"

#include <QDir>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

constexpr vouchers::VoucherTitle kFinanceTitles[] = {
    {u"XS", u"销售财务单", u"销售财务单"},
    {u"BJ", u"报价财务单", u"报价财务单"},
    {u"DB", u"销售调拨财务单", u"销售调拨财务单"},
    {u"TH", u"销售退货财务单", u"销售退货财务单"},
};


Money printedTotal(const std::vector<Row>& lines)
{
    Money total;
    for (const Row& line : lines) total += Money::fromVariant(line.value(u"xsje"_s));
    return total;
}

bool showsFreightLine(const SalesPrintAmounts& amounts) { return !amounts.discount.isZero() || !amounts.freight.isZero(); }

// What a reprint prints from the stored header instead of what is computed at the issue.
struct StoredPrint {
    Money subtotal;
    Money total;
    bool finance = false;  // the finance copy's title
    bool clerk = true;     // the report gets zdy where the kind prints it
};

// The kind is null for a stored number of no kind: no title, the clerk printed.
void printReportVoucher(const UserContext& context, const SalesVoucherKind* kind, const vouchers::VoucherHeader& header,
                        const SalesPrintAmounts& amounts, std::vector<Row> lines, const QString& moment,
                        const StoredPrint* stored = nullptr)
{
    const int decimals = amounts.vat ? 4 : 2;
    const auto yuan = [&](Money value) { return QString(u"￥"_s + value.text(decimals)); };
    const Money grand = stored ? stored->total : printedTotal(lines) + amounts.freight - amounts.discount;
    ReportData data;
    data.parameters = companyReportParameters(context.Company);
    data.parameters.insert(QVariantMap{
        {u"khmc"_s, header.partner},
        {u"lxdh"_s, header.phone},
        {u"ywdh"_s, header.ywdh},
        {u"fkfs"_s, header.paymentKind},
        {u"fplx"_s, header.invoiceKind},
        {u"bz"_s, header.note},
        {u"ywy"_s, header.salesman},
        {u"ywrq"_s, moment},
        {u"yhje"_s, yuan(amounts.discount)},
        {u"yfyf"_s, yuan(amounts.freight)},
        {u"hjje"_s, yuan(grand)},
        {u"hjje_dx"_s, AmountInCapitals(grand)},
    });
    if ((!kind || kind->clerkOnPrint) && (!stored || stored->clerk)) data.parameters.insert(u"zdy"_s, header.clerk);
    const bool finance = stored && stored->finance;
    const QString title = finance ? salesFinanceTitle(header.ywdh) : kind ? kind->printTitles.report : QString();
    if (!title.isEmpty()) data.parameters.insert(u"xsdisnot"_s, title);
    // The preview and the printer job are named by the print's own title, not by the template's.
    data.title = finance ? title : kind ? kind->printTitles.text : QString();
    data.showSection(1, showsFreightLine(amounts));
    for (Row& row : lines) data.rows.push_back(std::move(row));
    const QString file = amounts.vat ? u"xsd_zzs.grf"_s : u"xsd.grf"_s;
    const ReportTarget target =
        context.Parameters.printpreview == "Y"_L1 ? ReportTarget::Preview : ReportTarget::Printer;
    QString error;
    if (!printReport(QDir(programFolder()).filePath(u"Report/"_s + file), data, target, &error))
        ShowMessageKind(error, u"3"_s);
}

}  // namespace

QString salesReportTitle(const QString& ywdh)
{
    const SalesVoucherKind* kind = salesKindOf(ywdh);
    return kind ? kind->printTitles.report : QString();
}

QString salesTextTitle(const QString& ywdh)
{
    const SalesVoucherKind* kind = salesKindOf(ywdh);
    return kind ? kind->printTitles.text : QString();
}

namespace {

// The print select from the line table, with the billed values on
// virtual-billing lines unless the real ones are asked for.
std::vector<Row> printLines(Database& db, const UserContext& context, const SalesVoucherKind* kind, const QString& ywdh,
                            const QString& table, bool real)
{
    const bool billedLines = !real && (!kind || kind->billedPrint);
    const auto billed = [billedLines](const char* column, const char* as = nullptr) -> QString {
        const QString c = QString::fromLatin1(column);
        if (!billedLines) return as ? c + u" AS "_s + QString::fromLatin1(as) : c;
        return u"CASE WHEN ck_dd = '1' THEN "_s + c + u"_dd ELSE "_s + c + u" END AS "_s
               + QString::fromLatin1(as ? as : column);
    };
    QStringList columns{billed("pjbm"), billed("pjmc"), billed("cx"), billed("cd"), u"dw"_s,
                        billed("sl"),   billed("xsdj"), billed("xsje"), billed("se"),
                        u"zzsl / 100.0 AS zzsl"_s, u"zzsl AS zzsl_tz"_s, u"ck"_s, u"hw"_s};
    return db.rows(u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + table
                       + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id"_s,
                   {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}});
}

}  // namespace

std::vector<Row> salesPrintLines(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                                 const QString& ywdh)
{
    return printLines(db, context, &kind, ywdh, u"XSGL002"_s, false);
}

QString salesFinanceTitle(const QString& ywdh) { return vouchers::reportTitle(kFinanceTitles, ywdh); }

std::vector<Row> salesReprintLines(Database& db, const UserContext& context, const QString& ywdh,
                                   const SalesReprint& reprint)
{
    // The finance copy prints the real part; a business copy the billed one
    // where its kind prints billed lines.
    return printLines(db, context, salesKindOf(ywdh), ywdh, reprint.archived ? u"XSGL007"_s : u"XSGL002"_s,
                      reprint.finance);
}

vouchers::TextVoucher salesTextVoucher(const SalesVoucherKind* kind, const vouchers::VoucherHeader& header,
                                       const SalesPrintAmounts& amounts, const std::vector<Row>& lines,
                                       const QString& moment, bool financeWidths)
{
    vouchers::TextVoucher voucher;
    if (kind) voucher.title = kind->printTitles.text;
    voucher.partnerCaption = u"客户名称："_s;
    voucher.partner = header.partner;
    voucher.phone = header.phone;
    voucher.invoiceKind = header.invoiceKind;
    voucher.number = header.ywdh;
    voucher.moment = moment;
    voucher.paymentKind = header.paymentKind;
    voucher.salesman = header.salesman;
    voucher.columns = vouchers::voucherTextColumns(amounts.vat, u"xsdj"_s, u"xsje"_s, 11, financeWidths);
    voucher.lines = lines;
    voucher.freightLine = showsFreightLine(amounts);
    voucher.freight = amounts.freight;
    voucher.discount = amounts.discount;
    voucher.subtotal = printedTotal(lines);
    voucher.grandTotal = voucher.subtotal + amounts.freight - amounts.discount;
    return voucher;
}

void xs_print_ywdj(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                   const vouchers::VoucherHeader& header, const SalesPrintAmounts& amounts)
{
    std::vector<Row> lines = salesPrintLines(db, context, kind, header.ywdh);
    const QString moment = vouchers::printedMoment(header.ywrq, Platform::instance().now().time());
    if (context.Parameters.dysz == "BG"_L1)
        return printReportVoucher(context, &kind, header, amounts, std::move(lines), moment);
    vouchers::printTextVoucher(context, salesTextVoucher(&kind, header, amounts, lines, moment));
}

void reprintSalesVoucher(Database& db, const UserContext& context, const QString& ywdh, const SalesReprint& reprint)
{
    const std::vector<Row> rows =
        db.rows(u"SELECT * FROM "_s + (reprint.archived ? u"XSGL006"_s : u"XSGL001"_s)
                    + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}});
    if (rows.empty()) return;
    const Row& row = rows.front();
    const auto amount = [&](const char* column) { return Money::fromVariant(row.value(QString::fromLatin1(column))); };
    const vouchers::VoucherHeader header = vouchers::storedHeader(salesFamily(), row);
    const SalesPrintAmounts amounts{amount("yhje"), amount("yfyf"), vouchers::ticksVatPrint(header.taxRate)};
    const QString moment = vouchers::printedMoment(row);
    StoredPrint stored;
    stored.subtotal = amount(reprint.finance ? "zjje" : "zjje_dd");
    stored.total = amount(reprint.finance ? "ysje" : "ysje_dd");
    stored.clerk = !reprint.quotationHistory;
    stored.finance = reprint.finance;

    // A stored number: its kind is known by its prefix only.
    const SalesVoucherKind* kind = salesKindOf(header.ywdh);
    std::vector<Row> lines = salesReprintLines(db, context, header.ywdh, reprint);
    if (context.Parameters.dysz == "BG"_L1)
        return printReportVoucher(context, kind, header, amounts, std::move(lines), moment, &stored);
    vouchers::TextVoucher voucher =
        salesTextVoucher(kind, header, amounts, lines, moment, reprint.finance || reprint.quotationHistory);
    if (reprint.finance) voucher.title = vouchers::textTitle(kFinanceTitles, header.ywdh);
    voucher.subtotal = stored.subtotal;
    voucher.grandTotal = stored.total;
    vouchers::printTextVoucher(context, voucher);
}

}  // namespace axle::sales
