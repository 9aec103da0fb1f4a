#include "purchasing/PurchaseDocument.h"

#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "purchasing/ReturnLines.h"
#include "purchasing/ReturnPosting.h"
#include "vouchers/VoucherHeaderColumns.h"


namespace axle::purchasing {

using namespace Qt::StringLiterals;
using vouchers::IssueChoice;
using vouchers::LineValues;
using vouchers::VoucherHeader;

namespace {

class PurchaseRules : public vouchers::VoucherKindRules {
public:
    explicit PurchaseRules(const PurchaseVoucherKind& kind)
        : VoucherKindRules(purchaseFamily(), kind.prefix), kind_(kind)
    {
    }

    // A purchase line save leaves the header's time as stored.
    void addLine(Database& db, const UserContext& context, const VoucherHeader& header, const LineValues& line,
                 const QTime&) const override
    {
        // The other kinds type their lines in the entry row.
        // The line's save writes the header's total over the lines.
        if (isReturn()) return void(addReturnLine(db, context, header, line.source, vouchers::returnLineEntryOf(line)));
        if (const auto refusal = lineEntryRefusal(line)) throw vouchers::LineRefused(refusal->text);
        savePurchaseLine(db, context, header, line);
    }

    void editLine(Database& db, const UserContext& context, const VoucherHeader& header, qint64 lineId,
                  const LineValues& line, const QTime&) const override
    {
        if (isReturn()) return void(editReturnLine(db, context, header, lineId, vouchers::returnLineEntryOf(line)));
        savePurchaseLineEdit(db, context, lineId, line);
    }

    bool removeLine(Database& db, const UserContext& context, const VoucherHeader& header,
                    qint64 lineId) const override
    {
        return deletePurchaseLine(db, context, header.ywdh, lineId);
    }

    void issue(Database& db, const UserContext& context, const VoucherHeader& header, Money total,
               const IssueChoice& c, const QTime& time) const override
    {
        VoucherHeader h = header;
        h.total = total;
        if (kind_.issue == IssueVariant::Unpriced)
            return issueOrderInquiry(db, context, h, c.delivery.value_or(vouchers::Delivery{}), c.mode, time);
        issuePurchaseVoucher(db, context, h, issueAmountsOf(c), c.mode, time, isReturn() ? th_stock_js : rk_stock_js);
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
        VoucherHeader h = vouchers::storedHeader(purchaseFamily(), row);
        if (!isReturn()) {
            h.transport.clear();
            h.packing.clear();
            h.reason.reset();
        }
        return h;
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
    static VoucherHeader withTotal(Database& db, const UserContext& context, const VoucherHeader& header)
    {
        VoucherHeader h = header;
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
