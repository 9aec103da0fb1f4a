#include "purchasing/PurchaseVoucherKind.h"

#include "purchasing/ReceiptPosting.h"
#include "purchasing/ReturnPosting.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

AuditPosting stockPosting(void (*post)(Database&, const UserContext&, const QString&, Money, const QString&))
{
    // The supplier was registered when the voucher was sent to audit.
    return [post](Database& db, const UserContext& context, const QString& ywdh, Money taxRate) {
        post(db, context, ywdh, taxRate, QString());
    };
}

// Parked vouchers, or with the audit right those awaiting audit.
std::vector<TakeOverChoice> takeOverChoices()
{
    return {{u"R_zc"_s, u"暂存"_s, {VoucherState::Parked}, {}},
            {u"R_wsh"_s, u"未审核"_s, {VoucherState::AwaitingAudit}, u"qx860"_s}};
}

PurchaseVoucherKind receipt()
{
    return {
        .prefix = u"RK"_s,
        .caption = u"入库单"_s,
        .role = KindRole::Trade,
        .voidLogNoun = u"入库单据"_s,
        .rights = {.issue = u"qx65"_s,
                   .voidVoucher = u"qx59"_s,
                   .editLine = u"qx60"_s,
                   .deleteLine = u"qx61"_s,
                   .takeOver = u"qx62"_s,
                   .exportGrid = u"qx63"_s},
        .lineEdit = stock::LineEditKind::ReceiptLine,
        .lineEditCaption = u"入库配件[修改]"_s,
        .printTitles = {u"入 库 单"_s, u"入库单"_s},
        .audit = {.djlx = u"入库"_s,
                  .question = AuditQuestion::WithAmounts,
                  .posting = stockPosting(&rk_stock_js),
                  .success = u"审核成功,配件己更新库存!"_s},
        .takeOverChoices = takeOverChoices(),
    };
}

PurchaseVoucherKind orderInquiry()
{
    return {
        .prefix = u"DH"_s,
        .caption = u"订货询价单"_s,
        .role = KindRole::Offer,
        .voidLogNoun = u"订货单据"_s,
        .rights = {.issue = u"qx77"_s,
                   .voidVoucher = u"qx71"_s,
                   .editLine = u"qx72"_s,
                   .deleteLine = u"qx73"_s,
                   .takeOver = u"qx74"_s,
                   .exportGrid = u"qx75"_s},
        .lineEdit = stock::LineEditKind::OrderInquiryLine,
        .lineEditCaption = u"订货配件[修改]"_s,
        .commandKeys = false,
        .partHistory = false,
        .stockListKeys = StockListKeys::EnterWithRowStore,
        .printTitles = {u"订 货 单"_s, u"订货单"_s},
        .issue = IssueVariant::Unpriced,
        .audit = {.djlx = u"订货"_s, .stateTestFirst = true, .success = u"审核成功,订货单己通过审核!"_s},
        .takeOverChoices = takeOverChoices(),
    };
}

PurchaseVoucherKind inboundTransfer()
{
    return {
        .prefix = u"RD"_s,
        .caption = u"入库调拨单"_s,
        .role = KindRole::Transfer,
        .voidLogNoun = u"入库调拨单据"_s,
        .rights = {.issue = u"qx89"_s,
                   .voidVoucher = u"qx83"_s,
                   .editLine = u"qx84"_s,
                   .deleteLine = u"qx85"_s,
                   .takeOver = u"qx86"_s,
                   .exportGrid = u"qx87"_s},
        .lineEdit = stock::LineEditKind::InboundTransferLine,
        .lineEditCaption = u"调拨配件[修改]"_s,
        .stockListKeys = StockListKeys::EnterWithRowStore,
        .clearEntryOnCancelTakeOver = true,
        .printTitles = {u"入库调拨单"_s, u"入库调拨单"_s},
        .audit = {.djlx = u"调拨"_s,
                  .question = AuditQuestion::WithAmounts,
                  .posting = stockPosting(&rk_stock_js),
                  .success = u"审核成功,配件己更新库存!"_s},
        .takeOverChoices = takeOverChoices(),
    };
}

PurchaseVoucherKind purchaseReturn()
{
    return {
        .prefix = u"RT"_s,
        .caption = u"入库退货单"_s,
        .role = KindRole::Return,
        .voidLogNoun = u"入库退货单据"_s,
        .rights = {.issue = u"qx100"_s,
                   .voidVoucher = u"qx97"_s,
                   .editLine = u"qx96"_s,
                   .deleteLine = u"qx97"_s,
                   .takeOver = u"qx95"_s,
                   .exportGrid = u"qx98"_s,
                   .partHistory = u"qx67"_s},
        .lineEditCaption = u"入库退货配件修改"_s,
        .lineEntry = false,
        .noteCaption = u"退货摘要:"_s,
        .printTitles = {u"入库退货单"_s, u"入库退货单"_s},
        .issue = IssueVariant::Refund,
        .audit = {.djlx = u"入退"_s,
                  .question = AuditQuestion::PlainReturn,
                  .stateTestFirst = true,
                  .posting = stockPosting(&th_stock_js),
                  .success = u"审核成功,退货单己通过审核!"_s},
        .takeOverChoices = takeOverChoices(),
    };
}

enum KindRow { Receipt, OrderInquiry, InboundTransfer, Return };

const std::vector<PurchaseVoucherKind>& table()
{
    static const std::vector<PurchaseVoucherKind> kinds{receipt(), orderInquiry(), inboundTransfer(), purchaseReturn()};
    return kinds;
}

}  // namespace

std::span<const PurchaseVoucherKind> purchaseKinds() { return table(); }

const PurchaseVoucherKind& purchaseKindOf(const QString& ywdh)
{
    for (const PurchaseVoucherKind& kind : table())
        if (&kind != &table()[Receipt] && ywdh.contains(kind.prefix)) return kind;
    return table()[Receipt];
}

const PurchaseVoucherKind* purchaseKindStarting(const QString& ywdh)
{
    for (const PurchaseVoucherKind& kind : table())
        if (ywdh.startsWith(kind.prefix)) return &kind;
    return nullptr;
}

const PurchaseVoucherKind& receiptKind() { return table()[Receipt]; }
const PurchaseVoucherKind& orderInquiryKind() { return table()[OrderInquiry]; }
const PurchaseVoucherKind& inboundTransferKind() { return table()[InboundTransfer]; }
const PurchaseVoucherKind& returnKind() { return table()[Return]; }

}  // namespace axle::purchasing
