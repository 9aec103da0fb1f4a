#include "sales/SalesDocument.h"

#include "sales/SalesFamily.h"
#include "sales/SalesIssue.h"
#include "sales/SalesLines.h"
#include "sales/SalesReturnIssue.h"
#include "sales/SalesReturnLines.h"
#include "sales/SalesTakeOver.h"


namespace axle::sales {

using namespace Qt::StringLiterals;
using vouchers::IssueChoice;
using vouchers::LineValues;
using vouchers::VoucherHeader;

SalesVoucherHeader salesHeaderOf(const VoucherHeader& h)
{
    return {.ywdh = h.ywdh,
            .ywrq = h.ywrq,
            .khmc = h.partner,
            .khmc_jm = h.partnerPinyin,
            .khmc_wbjm = h.partnerWubi,
            .khdm = h.partnerCode,
            .lxr = h.contact,
            .lxdh = h.phone,
            .fkfs = h.paymentKind,
            .fkfs_bs = h.paymentFlag,
            .fplx = h.invoiceKind,
            .vatRate = h.taxRate,
            .zdy = h.clerk,
            .ywy = h.salesman,
            .ysfs = h.transport,
            .bzfs = h.packing,
            .bz = h.note,
            .repayment = h.repayment,
            .thyy = h.reason};
}

VoucherHeader documentHeaderOf(const SalesVoucherHeader& h)
{
    return {.ywdh = h.ywdh,
            .ywrq = h.ywrq,
            .partner = h.khmc,
            .partnerPinyin = h.khmc_jm,
            .partnerWubi = h.khmc_wbjm,
            .partnerCode = h.khdm,
            .contact = h.lxr,
            .phone = h.lxdh,
            .paymentKind = h.fkfs,
            .paymentFlag = h.fkfs_bs,
            .invoiceKind = h.fplx,
            .taxRate = h.vatRate,
            .clerk = h.zdy,
            .salesman = h.ywy,
            .note = h.bz,
            .transport = h.ysfs,
            .packing = h.bzfs,
            .reason = h.thyy,
            .repayment = h.repayment};
}

LineValues lineValuesOf(const SalesLineFields& f, LineConfirmations confirmed)
{
    LineValues v{.pjbm = f.pjbm, .pjmc = f.pjmc, .cx = f.cx, .cd = f.cd,
                 .sl = f.sl, .price = f.xsdj,
                 .overStockConfirmed = confirmed.overStock, .underCostConfirmed = confirmed.underCost};
    if (f.virtualBilling)
        v.billed = vouchers::BilledLine{f.pjbm_dd, f.pjmc_dd, f.cx_dd, f.cd_dd, f.bz_dd,
                                        f.sl_dd, f.xsdj_dd};
    return v;
}

SalesLineFields lineFieldsOf(const LineValues& v)
{
    SalesLineFields f;
    f.pjbm = v.pjbm;
    f.pjmc = v.pjmc;
    f.cx = v.cx;
    f.cd = v.cd;
    f.sl = v.sl;
    f.xsdj = v.price;
    if (v.billed) {
        f.virtualBilling = true;
        f.pjbm_dd = v.billed->pjbm;
        f.pjmc_dd = v.billed->pjmc;
        f.cx_dd = v.billed->cx;
        f.cd_dd = v.billed->cd;
        f.bz_dd = v.billed->note;
        f.sl_dd = v.billed->sl;
        f.xsdj_dd = v.billed->price;
    }
    return f;
}

namespace {

LineConfirmations confirmationsOf(const LineValues& v) { return {v.overStockConfirmed, v.underCostConfirmed}; }

class SalesRules : public vouchers::VoucherKindRules {
public:
    explicit SalesRules(const SalesVoucherKind& kind)
        : VoucherKindRules(salesFamily(), kind.prefix, u"xsdj"_s), kind_(kind)
    {
    }

    void addLine(Database& db, const UserContext& context, const VoucherHeader& header,
                 const LineValues& line) const override
    {
        if (isReturn()) return addSalesReturnLine(db, context, salesHeaderOf(header), line.source, vouchers::returnLineEntryOf(line));
        addSalesLine(db, context, salesHeaderOf(header), line.source, lineFieldsOf(line), confirmationsOf(line));
    }

    void editLine(Database& db, const UserContext& context, const VoucherHeader& header, qint64 lineId,
                  const LineValues& line) const override
    {
        if (isReturn()) return editSalesReturnLine(db, context, salesHeaderOf(header), lineId, vouchers::returnLineEntryOf(line));
        editSalesLine(db, context, salesHeaderOf(header), lineId, lineFieldsOf(line), confirmationsOf(line));
    }

    bool removeLine(Database& db, const UserContext& context, const VoucherHeader& header,
                    qint64 lineId) const override
    {
        return deleteSalesLine(db, context, header.ywdh, lineId);
    }

    void issue(Database& db, const UserContext& context, const VoucherHeader& header, Money total,
               const IssueChoice& c) const override
    {
        if (isReturn()) {
            const SalesReturnAmounts amounts{.total = total,
                                             .freight = c.freight,
                                             .due = total - c.discount + c.freight,
                                             .paidOut = c.paid,
                                             .writeOff = c.writeOff};
            return issueSalesReturn(db, context, salesHeaderOf(header), amounts, c.mode);
        }
        const SalesIssueAmounts amounts{
            .total = total, .discount = c.discount, .freight = c.freight, .received = c.paid, .writeOff = c.writeOff};
        issueSalesVoucher(db, context, kind_, salesHeaderOf(header), amounts, c.mode);
    }

    void save(Database& db, const UserContext& context, const VoucherHeader& header,
              const QTime& time) const override
    {
        SalesVoucherHeader h = salesHeaderOf(header);
        // The disabled picker was never the user's: its columns stay as stored.
        if (kind_.repaymentDate == RepaymentDate::Disabled) h.repayment.reset();
        SalesHeaderSave(db, context, h, time);
    }

    void voidVoucher(Database& db, const UserContext& context, const QString& ywdh) const override
    {
        voidSalesVoucher(db, context, kind_, ywdh);
    }

    void close(Database& db, const UserContext& context, const VoucherHeader& header, LineListState state,
               const QTime& time) const override
    {
        closeSalesVoucher(db, context, salesHeaderOf(header), state, time);
    }

    vouchers::TakeOverTarget takeOverTarget(const std::vector<VoucherState>& states) const override
    {
        return salesTakeOverTarget(states);
    }

    VoucherHeader headerOf(const Row& row) const override
    {
        return documentHeaderOf(takenOverSalesHeader(row, kind_.repaymentOnTakeOver));
    }

    std::optional<Money> lastPrice(Database& db, const UserContext& context, const QString& partner,
                                   qint64 stockId) const override
    {
        return lastSalePrice(db, context, partner, stockId, kind_);
    }

private:
    // A return's lines come back from lines sold earlier.
    bool isReturn() const { return kind_.role == KindRole::Return; }

    const SalesVoucherKind& kind_;
};

}  // namespace

const vouchers::VoucherKindRules& documentRules(const SalesVoucherKind& kind)
{
    return vouchers::rulesOfKind<SalesRules>(kind);
}

}  // namespace axle::sales
