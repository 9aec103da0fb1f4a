#include "sales/SalesFamily.h"

#include "sales/SalesVoucherKind.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

const FamilyDescription& salesFamily()
{
    static const FamilyDescription family = [] {
        FamilyDescription f{
            .id = VoucherFamily::Sales,
            .header = u"XSGL001"_s,
            .lines = u"XSGL002"_s,
            .archiveHeader = u"XSGL006"_s,
            .archiveLines = u"XSGL007"_s,
            .partner = u"khmc"_s,
            .partnerCode = u"khdm"_s,
            .priceColumn = u"xsdj"_s,
            .dueColumn = u"ysje"_s,
            .settledColumn = u"yisje"_s,
            .issuePaidColumn = u"dsjke"_s,
            .carryColumn = u"bj_bs"_s,
            .paymentStates = {u"全部结清"_s, u"部分结款"_s, u"尚未结款"_s},
            .allLines = u"VIEW_XSGL001_2_ALL_XSGL006_7"_s,
            .historyLines = u"VIEW_XSGL001_2_ALL_XSGL006_7"_s,
            .historyHeaders = {u"XSGL001"_s, u"XSGL006"_s, u"VIEW_XSGL001_JOIN_XSGL006"_s},
            .historyLineViews = {u"VIEW_XSGL001_JOIN_XSGL002"_s, u"VIEW_XSGL006_JOIN_XSGL007"_s,
                                 u"VIEW_XSGL001_2_ALL_XSGL006_7"_s},
            .statisticsHeaders = {u"VIEW_XSGL001_TJ"_s, u"VIEW_XSGL006_TJ"_s, u"VIEW_XSGL001_ALL_XSGL006"_s},
            .statisticsLines = {u"VIEW_XSGL001_JOIN_XSGL002_TJ"_s, u"VIEW_XSGL006_JOIN_XSGL007_TJ"_s,
                                u"VIEW_XSGL001_2_ALL_XSGL006_7_TJ"_s},
            .owingView = u"VIEW_XSGL001"_s,
            .settlementTable = u"XSGL005"_s,
            .settlementPerson = u"skr"_s,
            .settlementDate = u"skrq"_s,
            .settlementMemo = u"jkbz"_s,
            .kinds = {},
        };
        for (const SalesVoucherKind& kind : salesKinds()) f.kinds.push_back({kind.prefix, kind.caption, kind.role});
        return f;
    }();
    return family;
}

void registerSalesFamily() { registerVoucherFamily(salesFamily()); }

}  // namespace axle::sales
