#include "purchasing/PurchaseFamily.h"

#include "purchasing/PurchaseVoucherKind.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

const FamilyDescription& purchaseFamily()
{
    static const FamilyDescription family = [] {
        FamilyDescription f{
            .id = VoucherFamily::Purchase,
            .header = u"JHGL001"_s,
            .lines = u"JHGL002"_s,
            .archiveHeader = u"JHGL004"_s,
            .archiveLines = u"JHGL005"_s,
            .partner = u"gysmc"_s,
            .partnerCode = u"gysdm"_s,
            .priceColumn = u"jhdj"_s,
            .dueColumn = u"yfje"_s,
            .settledColumn = u"sfje"_s,
            .issuePaidColumn = u"dsfke"_s,
            .carryColumn = u"dh_bs"_s,
            .paymentStates = {u"全部付清"_s, u"部分付款"_s, u"尚未付款"_s},
            .allLines = u"VIEW_JHGL002_ALL_JHGL005"_s,
            .historyLines = u"VIEW_JHGL001_2_ALL_JHGL004_5"_s,
            .historyHeaders = {u"JHGL001"_s, u"JHGL004"_s, u"VIEW_JHGL001_ALL_JHGL004"_s},
            .historyLineViews = {u"VIEW_JHGL001_JOIN_JHGL002"_s, u"VIEW_JHGL004_JOIN_JHGL005"_s,
                                 u"VIEW_JHGL001_2_ALL_JHGL004_5"_s},
            .statisticsHeaders = {u"VIEW_JHGL001_001_TJ"_s, u"VIEW_JHGL004_004_TJ"_s, u"VIEW_JHGL001_ALL_JHGL004_TJ"_s},
            .statisticsLines = {u"VIEW_JHGL001_JOIN_JHGL002_TJ"_s, u"VIEW_JHGL004_JOIN_JHGL005_TJ"_s,
                                u"VIEW_JHGL001_2_ALL_JHGL004_5_TJ"_s},
            .owingView = u"VIEW_JHGL001"_s,
            .settlementTable = u"JHGL003"_s,
            .settlementPerson = u"fkr"_s,
            .settlementDate = u"fkrq"_s,
            .settlementMemo = u"fkbz"_s,
            .kinds = {},
        };
        for (const PurchaseVoucherKind& kind : purchaseKinds()) f.kinds.push_back({kind.prefix, kind.caption, kind.role});
        return f;
    }();
    return family;
}

void registerPurchaseFamily() { registerVoucherFamily(purchaseFamily()); }

}  // namespace axle::purchasing
