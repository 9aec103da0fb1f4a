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

}  // namespace axle::purchasing
