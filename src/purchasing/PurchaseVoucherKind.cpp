#include "purchasing/PurchaseVoucherKind.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

const PurchaseVoucherKind& receiptKind()
{
    static const PurchaseVoucherKind kind{
        .prefix = u"RK"_s,
        .caption = u"入库单"_s,
        .voidLogNoun = u"入库单据"_s,
        .rights = {.issue = u"qx65"_s,
                   .voidVoucher = u"qx59"_s,
                   .editLine = u"qx60"_s,
                   .deleteLine = u"qx61"_s,
                   .takeOver = u"qx62"_s,
                   .exportGrid = u"qx63"_s},
        .dictionaryCaller = u"RKD"_s,
        .supplierAddTarget = u"RK"_s,
        .lineEditTarget = u"rkxg"_s,
        .lineEditCaption = u"入库配件[修改]"_s,
        .nameTarget = u"RK_ADD"_s,
    };
    return kind;
}

const PurchaseVoucherKind& orderInquiryKind()
{
    static const PurchaseVoucherKind kind{
        .prefix = u"DH"_s,
        .caption = u"订货询价单"_s,
        .voidLogNoun = u"订货单据"_s,
        .rights = {.issue = u"qx77"_s,
                   .voidVoucher = u"qx71"_s,
                   .editLine = u"qx72"_s,
                   .deleteLine = u"qx73"_s,
                   .takeOver = u"qx74"_s,
                   .exportGrid = u"qx75"_s},
        .dictionaryCaller = u"RDH"_s,
        .supplierAddTarget = u"DH"_s,
        .lineEditTarget = u"dhxg"_s,
        .lineEditCaption = u"订货配件[修改]"_s,
        .nameTarget = u"DH_ADD"_s,
        .commandKeys = false,
        .partHistory = false,
        .stockListKeys = StockListKeys::EnterWithRowStore,
    };
    return kind;
}

const PurchaseVoucherKind& inboundTransferKind()
{
    static const PurchaseVoucherKind kind{
        .prefix = u"RD"_s,
        .caption = u"入库调拨单"_s,
        .voidLogNoun = u"入库调拨单据"_s,
        .rights = {.issue = u"qx89"_s,
                   .voidVoucher = u"qx83"_s,
                   .editLine = u"qx84"_s,
                   .deleteLine = u"qx85"_s,
                   .takeOver = u"qx86"_s,
                   .exportGrid = u"qx87"_s},
        .dictionaryCaller = u"RDB"_s,
        .supplierAddTarget = u"RD"_s,
        .lineEditTarget = u"dbxg"_s,
        .lineEditCaption = u"调拨配件[修改]"_s,
        .nameTarget = u"RD_ADD"_s,
        .stockListKeys = StockListKeys::EnterWithRowStore,
        .clearEntryOnCancelTakeOver = true,
    };
    return kind;
}

}  // namespace axle::purchasing
