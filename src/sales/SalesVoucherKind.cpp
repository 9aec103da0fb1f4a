#include "sales/SalesVoucherKind.h"

#include "sales/SalesReturnPosting.h"
#include "sales/SalesStockDeduction.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// The audit of a sale or an outbound transfer takes the lines out of stock.
void deductAtAudit(Database& db, const UserContext& context, const QString& ywdh, Money taxRate)
{
    SalesStockDeduction(db, context, ywdh, taxRate);
}

void returnAtAudit(Database& db, const UserContext& context, const QString& ywdh, Money taxRate)
{
    SalesReturnPosting(db, context, ywdh, taxRate);
}

// Parked vouchers; with their rights those awaiting audit and those booked
// ("己销售", "己报价", "己调拨").
std::vector<TakeOverChoice> takeOverChoices(const QString& booked)
{
    return {{u"R_zc"_s, u"己暂存"_s, {VoucherState::Parked}, {}},
            {u"R_ck"_s, booked, {VoucherState::Posted, VoucherState::Audited}, u"qx862"_s},
            {u"R_wsh"_s, u"未审核"_s, {VoucherState::AwaitingAudit}, u"qx861"_s}};
}

SalesVoucherKind sale()
{
    return {
        .prefix = u"XS"_s,
        .caption = u"销售单"_s,
        .role = KindRole::Trade,
        .voidLogNoun = u"销售单据"_s,
        .rights = {.issue = u"qx112"_s,
                   .urgent = u"qx106"_s,
                   .takeOver = u"qx107"_s,
                   .editLine = u"qx108"_s,
                   .deleteLine = u"qx109"_s,
                   .exportGrid = u"qx110"_s,
                   .borrowIn = u"qx500"_s,
                   .lendOut = u"qx501"_s,
                   .shopPrices = u"qx502"_s},
        .printTitles = {u"销 售 单"_s, u"销售单"_s},
        .audit = {.djlx = u"销售"_s,
                  .question = AuditQuestion::WithAmounts,
                  .posting = deductAtAudit,
                  .success = u"审核成功,配件己成功出库!"_s},
        .takeOverChoices = takeOverChoices(u"己销售"_s),
    };
}

SalesVoucherKind quotation()
{
    return {
        .prefix = u"BJ"_s,
        .caption = u"报价单"_s,
        .role = KindRole::Offer,
        .voidLogNoun = u"报价单据"_s,
        .rights = {.issue = u"qx124"_s,
                   .urgent = u"qx118"_s,
                   .takeOver = u"qx119"_s,
                   .editLine = u"qx120"_s,
                   .deleteLine = u"qx121"_s,
                   .exportGrid = u"qx122"_s,
                   .print = u"qx123"_s},
        .customerChecks = false,
        .voidTouchesStock = false,
        .shopKeys = false,
        .repaymentDate = RepaymentDate::Disabled,
        .repaymentOnTakeOver = false,
        .movesStock = false,
        .takesMoney = false,
        .quantityOnlyCheck = true,
        .zeroQuantityText = u"报价数量不能为零!"_s,
        .lastPriceHint = u"上次报价单价"_s,
        .printTitles = {u"报 价 单"_s, u"报价单"_s},
        .audit = {.djlx = u"报价"_s, .stateTestFirst = true, .success = u"审核成功,配件己成功报价!"_s},
        .takeOverChoices = takeOverChoices(u"己报价"_s),
    };
}

SalesVoucherKind outboundTransfer()
{
    return {
        .prefix = u"DB"_s,
        .caption = u"调拨单"_s,
        .role = KindRole::Transfer,
        .voidLogNoun = u"调拨单据"_s,
        .rights = {.issue = u"qx136"_s,
                   .urgent = u"qx130"_s,
                   .takeOver = u"qx131"_s,
                   .editLine = u"qx132"_s,
                   .deleteLine = u"qx133"_s,
                   .exportGrid = u"qx134"_s,
                   .print = u"qx135"_s},
        .shopKeys = false,
        .quickSearchKey = false,
        .dueEditable = true,
        .offeredPrice = u"dbdj"_s,
        .lastPriceHint = u"上次调拨单价"_s,
        .printTitles = {u"销售调拨单"_s, u"销售调拨单"_s},
        .audit = {.djlx = u"调拨"_s,
                  .question = AuditQuestion::WithAmounts,
                  .posting = deductAtAudit,
                  .success = u"审核成功,配件己成功出库!"_s},
        .takeOverChoices = takeOverChoices(u"己调拨"_s),
    };
}

SalesVoucherKind salesReturn()
{
    return {
        .prefix = u"TH"_s,
        .caption = u"销售退货单"_s,
        .role = KindRole::Return,
        .voidLogNoun = u"销售退货单据"_s,
        .rights = {.issue = u"qx147"_s,
                   .takeOver = u"qx142"_s,
                   .editLine = u"qx143"_s,
                   .deleteLine = u"qx144"_s,
                   .exportGrid = u"qx145"_s,
                   .print = u"qx146"_s},
        .customerChecks = false,
        .voidTouchesStock = false,
        .parkKey = false,
        .shopKeys = false,
        .quickSearchKey = false,
        .repaymentDate = RepaymentDate::Absent,
        .printTitles = {u"销售退货单"_s, u"销售退货单"_s},
        .billedPrint = false,
        .clerkOnPrint = false,
        .audit = {.djlx = u"退货"_s,
                  .question = AuditQuestion::WithAmounts,
                  .amountCaption = u"退货金额: "_s,
                  .questionEnd = u"]的退货业务单据吗?"_s,
                  .posting = returnAtAudit,
                  .success = u"审核成功,配件己成功退货!"_s},
        .takeOverChoices = {{u"R_zc"_s, u"暂存"_s, {VoucherState::Parked}, {}},
                            {u"R_wsh"_s, u"未审核"_s, {VoucherState::AwaitingAudit}, u"qx861"_s}},
    };
}

enum KindRow { Sale, Quotation, OutboundTransfer, Return };

const std::vector<SalesVoucherKind>& table()
{
    static const std::vector<SalesVoucherKind> kinds{sale(), quotation(), outboundTransfer(), salesReturn()};
    return kinds;
}

}  // namespace

std::span<const SalesVoucherKind> salesKinds() { return table(); }

const SalesVoucherKind* salesKindOf(const QString& ywdh)
{
    for (const SalesVoucherKind& kind : table())
        if (ywdh.contains(kind.prefix)) return &kind;
    return nullptr;
}

const SalesVoucherKind& salesKind() { return table()[Sale]; }
const SalesVoucherKind& quotationKind() { return table()[Quotation]; }
const SalesVoucherKind& outboundTransferKind() { return table()[OutboundTransfer]; }
const SalesVoucherKind& salesReturnKind() { return table()[Return]; }

}  // namespace axle::sales
