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
                            .taxRate = h.taxRate,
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
                    .taxRate = h.taxRate,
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

// The part fields, quantity and prices of an entry row or a part line (the
// same fields, the note under its own name) from the document's line.
template <class Part>
Part partOf(const LineValues& v, QString Part::*note)
{
    Part p;
    p.pjbm = v.pjbm;
    p.pjmc = v.pjmc;
    p.pjmc_jm = v.pjmc_jm;
    p.pjmc_wbjm = v.pjmc_wbjm;
    p.cx = v.cx;
    p.tycx = v.tycx;
    p.cd = v.cd;
    p.dw = v.dw;
    p.pjfl = v.pjfl;
    p.gg = v.gg;
    p.ycbm = v.ycbm;
    p.hhm = v.hhm;
    p.ck = v.ck;
    p.hw = v.hw;
    p.kcsx = v.kcsx;
    p.kcxx = v.kcxx;
    p.*note = v.note;
    p.sl = v.sl;
    p.jhdj = v.price;
    p.xsdj = v.xsdj;
    p.ycdj = v.ycdj;
    p.pfdj = v.pfdj;
    p.dbdj = v.dbdj;
    p.wbdj = v.wbdj;
    return p;
}

template <class Part>
LineValues valuesOf(const Part& p, const QString& note)
{
    return {.pjbm = p.pjbm, .pjmc = p.pjmc, .pjmc_jm = p.pjmc_jm, .pjmc_wbjm = p.pjmc_wbjm, .cx = p.cx,
            .tycx = p.tycx, .cd = p.cd, .dw = p.dw, .pjfl = p.pjfl, .gg = p.gg, .ycbm = p.ycbm, .hhm = p.hhm,
            .ck = p.ck, .hw = p.hw, .kcsx = p.kcsx, .kcxx = p.kcxx, .note = note,
            .sl = p.sl, .price = p.jhdj, .xsdj = p.xsdj, .ycdj = p.ycdj, .pfdj = p.pfdj, .dbdj = p.dbdj, .wbdj = p.wbdj};
}

PurchaseLineEntry entryOf(const LineValues& v) { return partOf(v, &PurchaseLineEntry::pjbz); }
stock::PartLine partLineOf(const LineValues& v) { return partOf(v, &stock::PartLine::bz); }

}  // namespace

IssueChoice issueChoiceOf(const PurchaseIssueChoice& c)
{
    IssueChoice chosen{.mode = c.mode, .freight = c.amounts.freight, .paid = c.amounts.paidNow,
                       .writeOff = c.amounts.writeOff};
    if (c.delivery) chosen.delivery = vouchers::Delivery{c.delivery->ysfs, c.delivery->bzfs, c.delivery->yjdhrq,
                                                         c.delivery->dhdd};
    return chosen;
}

LineValues lineValuesOf(const PurchaseLineEntry& entry) { return valuesOf(entry, entry.pjbz); }
LineValues lineValuesOf(const stock::PartLine& line) { return valuesOf(line, line.bz); }

namespace {

class PurchaseRules : public vouchers::VoucherKindRules {
public:
    explicit PurchaseRules(const PurchaseVoucherKind& kind)
        : VoucherKindRules(purchaseFamily(), kind.prefix, u"jhdj"_s), kind_(kind)
    {
    }

    void addLine(Database& db, const UserContext& context, const VoucherHeader& header,
                 const LineValues& line) const override
    {
        // The other kinds type their lines in the entry row.
        if (isReturn()) return void(addReturnLine(db, context, withTotal(db, context, header), line.source,
                                                        vouchers::returnLineEntryOf(line)));
        const PurchaseLineEntry entry = entryOf(line);
        if (const auto refusal = lineEntryRefusal(entry)) throw vouchers::LineRefused(refusal->text);
        savePurchaseLine(db, context, withTotal(db, context, header), entry);
    }

    void editLine(Database& db, const UserContext& context, const VoucherHeader& header, qint64 lineId,
                  const LineValues& line) const override
    {
        if (isReturn()) return void(editReturnLine(db, context, withTotal(db, context, header), lineId,
                                                         vouchers::returnLineEntryOf(line)));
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
                             isReturn() ? th_stock_js : rk_stock_js);
    }

    void save(Database& db, const UserContext& context, const VoucherHeader& header,
              const QTime& time) const override
    {
        ReceiptHeaderSave(db, context, withTotal(db, context, header), time);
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
        if (!isReturn()) h.returnFields.reset();
        return documentHeaderOf(h);
    }

    std::optional<Money> lastPrice(Database&, const UserContext&, const QString&, qint64) const override
    {
        return std::nullopt;
    }

private:
    // A return's lines come back from earlier purchase lines, and it carries
    // transport, packing and reason.
    bool isReturn() const { return kind_.role == KindRole::Return; }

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
