#include "sales/SalesDocument.h"

#include "sales/SalesFamily.h"
#include "sales/SalesIssue.h"
#include "sales/SalesLines.h"
#include "sales/SalesReturnIssue.h"
#include "sales/SalesReturnLines.h"
#include "sales/SalesTakeOver.h"
#include "sales/UrgentParts.h"


namespace axle::sales {

using namespace Qt::StringLiterals;
using vouchers::IssueChoice;
using vouchers::LineValues;
using vouchers::VoucherHeader;

namespace {

class SalesRules : public vouchers::VoucherKindRules {
public:
    explicit SalesRules(const SalesVoucherKind& kind)
        : VoucherKindRules(salesFamily(), kind.prefix), kind_(kind)
    {
    }

    void addLine(Database& db, const UserContext& context, const VoucherHeader& header, const LineValues& line,
                 const QTime& time) const override
    {
        if (line.urgent) return void(saveUrgentPart(db, context, urgentKind(), header, line));
        if (isReturn())
            return addSalesReturnLine(db, context, header, line.source, vouchers::returnLineEntryOf(line), time);
        addSalesLine(db, context, kind_, header, line.source, line);
    }

    void editLine(Database& db, const UserContext& context, const VoucherHeader& header, qint64 lineId,
                  const LineValues& line, const QTime& time) const override
    {
        if (line.urgent) return editUrgentLine(db, context, header.ywdh, lineId, line);
        if (isReturn()) return editSalesReturnLine(db, context, header, lineId, vouchers::returnLineEntryOf(line), time);
        editSalesLine(db, context, kind_, header, lineId, line);
    }

    bool removeLine(Database& db, const UserContext& context, const VoucherHeader& header,
                    qint64 lineId) const override
    {
        return deleteSalesLine(db, context, kind_, header.ywdh, lineId);
    }

    void issue(Database& db, const UserContext& context, const VoucherHeader& header, Money total,
               const IssueChoice& c, const QTime& time) const override
    {
        if (isReturn()) {
            const SalesReturnAmounts amounts{.total = total,
                                             .freight = c.freight,
                                             .due = total - c.discount + c.freight,
                                             .paidOut = c.paid,
                                             .writeOff = c.writeOff};
            return issueSalesReturn(db, context, header, amounts, c.mode, time);
        }
        const SalesIssueAmounts amounts{
            .total = total, .discount = c.discount, .freight = c.freight, .received = c.paid, .writeOff = c.writeOff};
        issueSalesVoucher(db, context, kind_, header, amounts, c.mode, time);
    }

    void save(Database& db, const UserContext& context, const VoucherHeader& header,
              const QTime& time) const override
    {
        VoucherHeader h = header;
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
        closeSalesVoucher(db, context, header, state, time);
    }

    vouchers::TakeOverTarget takeOverTarget(const std::vector<VoucherState>& states) const override
    {
        return salesTakeOverTarget(states);
    }

    VoucherHeader headerOf(const Row& row) const override
    {
        return takenOverSalesHeader(row, kind_.repaymentOnTakeOver);
    }

    // A line of the sale, quotation or transfer is taken from its stock row
    // and may be billed as something else or be an urgent part; a return's
    // ck_dd is its store's kind instead.
    vouchers::DocumentLine lineOf(const Row& row) const override
    {
        vouchers::DocumentLine l = VoucherKindRules::lineOf(row);
        if (isReturn()) return l;
        const auto text = [&](const char* column) { return row.value(QLatin1String(column)).toString(); };
        l.source = row.value(u"glkc_id"_s).toLongLong();
        l.urgent = text("ck_dd") == kUrgentLineKind;
        // The billing note is the line's own note (pjbz).
        if (text("ck_dd") == u"1"_s)
            l.billed = vouchers::BilledLine{.pjbm = text("pjbm_dd"),
                                            .pjmc = text("pjmc_dd"),
                                            .cx = text("cx_dd"),
                                            .cd = text("cd_dd"),
                                            .sl = Money::fromVariant(row.value(u"sl_dd"_s)),
                                            .price = Money::fromVariant(row.value(u"xsdj_dd"_s))};
        return l;
    }

    std::optional<Money> lastPrice(Database& db, const UserContext& context, const QString& partner,
                                   qint64 stockId) const override
    {
        return lastSalePrice(db, context, partner, stockId, kind_);
    }

private:
    // A return's lines come back from lines sold earlier.
    bool isReturn() const { return kind_.role == KindRole::Return; }

    // The sale, the quotation and the outbound transfer take urgent parts.
    const UrgentPartKind& urgentKind() const
    {
        const UrgentPartKind* urgent = urgentPartKindOf(kind_);
        if (!urgent) throw UrgentPartRefused(u"此单据不能添加急件!"_s);
        return *urgent;
    }

    const SalesVoucherKind& kind_;
};

}  // namespace

const vouchers::VoucherKindRules& documentRules(const SalesVoucherKind& kind)
{
    return vouchers::rulesOfKind<SalesRules>(kind);
}

}  // namespace axle::sales
