#include "purchasing/PurchaseDocument.h"

#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "purchasing/ReturnLines.h"
#include "purchasing/ReturnPosting.h"


namespace axle::purchasing {

using namespace Qt::StringLiterals;
using vouchers::IssueChoice;
using vouchers::LineValues;
using vouchers::VoucherHeader;

PurchaseVoucherHeader purchaseHeaderOf(const VoucherHeader& h)
{
    PurchaseVoucherHeader p{.ywdh = h.ywdh,
                            .ywrq = h.ywrq,
                            .gysmc = h.partner,
                            .gysmc_jm = h.partnerPinyin,
                            .gysmc_wbjm = h.partnerWubi,
                            .gysdm = h.partnerCode,
                            .lxr = h.contact,
                            .lxdh = h.phone,
                            .fkfs = h.paymentKind,
                            .fkfs_bs = h.paymentFlag,
                            .fplx = h.invoiceKind,
                            .taxRate = h.taxRate.toDouble(),
                            .zdy = h.clerk,
                            .ywy = h.salesman,
                            .bz = h.note,
                            .total = {},
                            .returnFields = std::nullopt};
    if (h.reason) p.returnFields = ReturnHeaderFields{h.transport, h.packing, *h.reason};
    return p;
}

VoucherHeader documentHeaderOf(const PurchaseVoucherHeader& h)
{
    VoucherHeader d{.ywdh = h.ywdh,
                    .ywrq = h.ywrq,
                    .partner = h.gysmc,
                    .partnerPinyin = h.gysmc_jm,
                    .partnerWubi = h.gysmc_wbjm,
                    .partnerCode = h.gysdm,
                    .contact = h.lxr,
                    .phone = h.lxdh,
                    .paymentKind = h.fkfs,
                    .paymentFlag = h.fkfs_bs,
                    .invoiceKind = h.fplx,
                    .taxRate = Money::fromDouble(h.taxRate),
                    .clerk = h.zdy,
                    .salesman = h.ywy,
                    .note = h.bz};
    if (h.returnFields) {
        d.transport = h.returnFields->ysfs;
        d.packing = h.returnFields->bzfs;
        d.reason = h.returnFields->thyy;
    }
    return d;
}

namespace {

PurchaseLineEntry entryOf(const LineValues& v)
{
    return {.pjbm = v.pjbm, .pjmc = v.pjmc, .pjmc_jm = v.pjmc_jm, .pjmc_wbjm = v.pjmc_wbjm, .cx = v.cx,
            .tycx = v.tycx, .cd = v.cd, .dw = v.dw, .pjfl = v.pjfl, .gg = v.gg, .ycbm = v.ycbm, .hhm = v.hhm,
            .ck = v.ck, .hw = v.hw, .kcsx = v.kcsx, .kcxx = v.kcxx, .pjbz = v.note,
            .sl = v.sl, .jhdj = v.price, .xsdj = v.xsdj, .ycdj = v.ycdj, .pfdj = v.pfdj, .dbdj = v.dbdj, .wbdj = v.wbdj};
}

stock::PartLine partLineOf(const LineValues& v)
{
    return {.pjbm = v.pjbm, .pjmc = v.pjmc, .pjmc_jm = v.pjmc_jm, .pjmc_wbjm = v.pjmc_wbjm, .cx = v.cx,
            .tycx = v.tycx, .cd = v.cd, .dw = v.dw, .pjfl = v.pjfl, .gg = v.gg, .ycbm = v.ycbm, .hhm = v.hhm,
            .ck = v.ck, .hw = v.hw, .kcsx = v.kcsx, .kcxx = v.kcxx, .bz = v.note,
            .sl = v.sl, .jhdj = v.price, .xsdj = v.xsdj, .ycdj = v.ycdj, .pfdj = v.pfdj, .dbdj = v.dbdj, .wbdj = v.wbdj};
}

vouchers::ReturnLineEntry returnEntryOf(const LineValues& v)
{
    return {.sl = v.sl, .price = v.price, .ck = v.ck, .storeKind = v.storeKind, .pjbz = v.note};
}

class PurchaseRules : public vouchers::VoucherKindRules {
public:
    explicit PurchaseRules(const PurchaseVoucherKind& kind) : kind_(kind) {}

    const FamilyDescription& family() const override { return purchaseFamily(); }
    QString prefix() const override { return kind_.prefix; }
    QString priceColumn() const override { return u"jhdj"_s; }

    void addLine(Database& db, const UserContext& context, const VoucherHeader& header,
                 const LineValues& line) const override
    {
        // The kinds with an entry row type their lines; a return takes them from earlier lines.
        if (!kind_.lineEntry) return void(addReturnLine(db, context, withTotal(db, context, header), line.source,
                                                        returnEntryOf(line)));
        const PurchaseLineEntry entry = entryOf(line);
        if (const auto refusal = lineEntryRefusal(entry)) throw vouchers::LineRefused(refusal->text);
        savePurchaseLine(db, context, withTotal(db, context, header), entry);
    }

    void editLine(Database& db, const UserContext& context, const VoucherHeader& header, qint64 lineId,
                  const LineValues& line) const override
    {
        if (!kind_.lineEntry) return void(editReturnLine(db, context, withTotal(db, context, header), lineId,
                                                         returnEntryOf(line)));
        savePurchaseLineEdit(db, context, lineId, partLineOf(line));
    }

    bool removeLine(Database& db, const UserContext& context, const VoucherHeader& header,
                    qint64 lineId) const override
    {
        return deletePurchaseLine(db, context, header.ywdh, lineId);
    }

    void issue(Database& db, const UserContext& context, const VoucherHeader& header, Money total,
               const IssueChoice& c) const override
    {
        PurchaseVoucherHeader h = purchaseHeaderOf(header);
        h.total = total;
        if (kind_.issue == IssueVariant::Unpriced) {
            const vouchers::Delivery d = c.delivery.value_or(vouchers::Delivery{});
            return issueOrderInquiry(db, context, h, {d.transport, d.packing, d.expected, d.place}, c.mode);
        }
        const IssueAmounts amounts{.freight = c.freight, .paidNow = c.paid, .writeOff = c.writeOff};
        issuePurchaseVoucher(db, context, h, amounts, c.mode,
                             kind_.issue == IssueVariant::Refund ? th_stock_js : rk_stock_js);
    }

    void voidVoucher(Database& db, const UserContext& context, const QString& ywdh) const override
    {
        voidPurchaseVoucher(db, context, kind_, ywdh);
    }

    void close(Database& db, const UserContext& context, const VoucherHeader& header, LineListState state,
               const QTime& time) const override
    {
        closePurchaseVoucher(db, context, withTotal(db, context, header), state, time);
    }

    vouchers::TakeOverTarget takeOverTarget(const std::vector<VoucherState>& states) const override
    {
        return parkedVoucherTarget(states);
    }

    VoucherHeader headerOf(const Row& row) const override
    {
        PurchaseVoucherHeader h = takenOverHeader(row);
        if (kind_.lineEntry) h.returnFields.reset();
        return documentHeaderOf(h);
    }

    std::optional<Money> lastPrice(Database&, const UserContext&, const QString&, qint64) const override
    {
        return std::nullopt;
    }

private:
    // The header with the total of the voucher's lines as stored.
    static PurchaseVoucherHeader withTotal(Database& db, const UserContext& context, const VoucherHeader& header)
    {
        PurchaseVoucherHeader h = purchaseHeaderOf(header);
        h.total = voucherLineTotal(db, context, h.ywdh);
        return h;
    }

    const PurchaseVoucherKind& kind_;
};

}  // namespace

const vouchers::VoucherKindRules& documentRules(const PurchaseVoucherKind& kind)
{
    return vouchers::rulesOfKind<PurchaseRules>(kind);
}

}  // namespace axle::purchasing
