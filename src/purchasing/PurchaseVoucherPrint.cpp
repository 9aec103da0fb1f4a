#include "purchasing/PurchaseVoucherPrint.h"

#include "common/ListPrint.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TextRoutines.h"
#include "platform/Platform.h"
#include "platform/ReportRenderer.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "vouchers/TextPrintCore.h"

#include <QDir>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

// The amounts with what a reprint stored.
struct PrintAmounts : PurchasePrintAmounts {
    std::optional<StoredVoucher> stored;
};

// What the print asks to be paid: total + freight − write-off.
Money payable(const vouchers::VoucherHeader& header, const PrintAmounts& amounts)
{
    if (amounts.stored) return amounts.stored->payable;
    return header.total + amounts.freight.value_or(Money()) - amounts.writeOff;
}

// Freight and discount are printed only when there is either.
bool showsFreightLine(const PrintAmounts& amounts)
{
    return !amounts.writeOff.isZero() || !amounts.freight.value_or(Money()).isZero();
}

// The business date and time printed: the stored ones on a reprint, else the date and now.
QString businessMoment(const vouchers::VoucherHeader& header, const PrintAmounts& amounts)
{
    if (amounts.stored) return amounts.stored->moment;
    return vouchers::printedMoment(header.ywrq, Platform::instance().now().time());
}

std::vector<Row> printedLines(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                              const PrintAmounts& amounts)
{
    return purchaseVoucherLines(db, context, header.ywdh, amounts.stored && amounts.stored->archived);
}

// ---- report print

void printReportVoucher(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                        const PrintAmounts& amounts)
{
    // "￥0.0000" on the VAT template and on every reprint, else "￥0.00"
    const int decimals = amounts.vat || amounts.stored ? 4 : 2;
    const auto yuan = [&](Money value) { return QString(u"￥"_s + value.text(decimals)); };
    ReportData data;
    data.parameters = companyReportParameters(context.Company);
    data.parameters.insert(QVariantMap{
        {u"xsdisnot"_s, purchaseReportTitle(header.ywdh)},
        {u"khmc"_s, header.partner},
        {u"lxdh"_s, header.phone},
        {u"ywdh"_s, header.ywdh},
        {u"fkfs"_s, header.paymentKind},
        {u"fplx"_s, header.invoiceKind},
        {u"ywrq"_s, businessMoment(header, amounts)},
        {u"bz"_s, header.note},
        {u"ywy"_s, header.salesman},
        {u"yhje"_s, yuan(amounts.writeOff)},
        {u"hjje"_s, yuan(payable(header, amounts))},
        {u"hjje_dx"_s, AmountInCapitals(payable(header, amounts))},
    });
    if (amounts.freight) data.parameters.insert(u"yfyf"_s, yuan(*amounts.freight));
    // The preview and the printer job are named by the kind's print title, not by the template's.
    data.title = purchaseTextTitle(header.ywdh);
    data.showSection(1, showsFreightLine(amounts));
    for (Row& row : printedLines(db, context, header, amounts)) data.rows.push_back(std::move(row));

    const QString file = amounts.vat ? u"jhd_zzs.grf"_s : u"jhd.grf"_s;
    const ReportTarget target =
        context.Parameters.printpreview == "Y"_L1 ? ReportTarget::Preview : ReportTarget::Printer;
    QString error;
    if (!printReport(QDir(programFolder()).filePath(u"Report/"_s + file), data, target, &error))
        ShowMessageKind(error, u"3"_s);
}

// ---- text print

void printPurchaseText(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       const PrintAmounts& amounts)
{
    vouchers::TextVoucher voucher;
    voucher.title = purchaseTextTitle(header.ywdh);
    voucher.partnerCaption = u"供应商名："_s;
    voucher.signatureCaption = u"供应商签字："_s;
    voucher.partner = header.partner;
    voucher.phone = header.phone;
    voucher.invoiceKind = header.invoiceKind;
    voucher.number = header.ywdh;
    voucher.moment = businessMoment(header, amounts);
    voucher.paymentKind = header.paymentKind;
    voucher.salesman = header.salesman;
    voucher.columns = vouchers::voucherTextColumns(amounts.vat, u"jhdj"_s, u"jhje"_s, 10);
    voucher.lines = printedLines(db, context, header, amounts);
    voucher.freightLine = amounts.freight && showsFreightLine(amounts);
    voucher.freight = amounts.freight.value_or(Money());
    voucher.discount = amounts.writeOff;
    voucher.subtotal = header.total;
    voucher.grandTotal = payable(header, amounts);
    vouchers::printTextVoucher(context, voucher);
}

}  // namespace

QString purchaseReportTitle(const QString& ywdh)
{
    const PurchaseVoucherKind* kind = purchaseKindStarting(ywdh);
    return kind ? kind->printTitles.report : QString();
}

QString purchaseTextTitle(const QString& ywdh)
{
    const PurchaseVoucherKind* kind = purchaseKindStarting(ywdh);
    return kind ? kind->printTitles.text : QString();
}

std::vector<Row> purchaseVoucherLines(Database& db, const UserContext& context, const QString& ywdh, bool archived)
{
    return db.rows(u"SELECT pjbm, pjmc, cx, cd, dw, sl, jhdj, jhje, se, zzsl / 100.0 AS zzsl, zzsl AS zzsl_tz, ck, hw FROM "_s
                       + (archived ? u"JHGL005"_s : u"JHGL002"_s)
                       + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id"_s,
                   {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}});
}

void rk_print_ywdj(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                   const PurchasePrintAmounts& amounts, const std::optional<StoredVoucher>& stored)
{
    const PrintAmounts printed{amounts, stored};
    if (context.Parameters.dysz == "BG"_L1) printReportVoucher(db, context, header, printed);
    else printPurchaseText(db, context, header, printed);
}

}  // namespace axle::purchasing
