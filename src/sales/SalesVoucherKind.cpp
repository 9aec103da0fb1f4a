#include "sales/SalesVoucherKind.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

const SalesVoucherKind& salesKind()
{
    static const SalesVoucherKind kind{
        .prefix = u"XS"_s,
        .caption = u"销售单"_s,
        .rights = {.issue = u"qx112"_s,
                   .urgent = u"qx106"_s,
                   .takeOver = u"qx107"_s,
                   .editLine = u"qx108"_s,
                   .deleteLine = u"qx109"_s,
                   .exportGrid = u"qx110"_s,
                   .borrowIn = u"qx500"_s,
                   .lendOut = u"qx501"_s,
                   .shopPrices = u"qx502"_s},
        .dictionaryCaller = u"XSD"_s,
        .customerAddTarget = u"1"_s,
    };
    return kind;
}

}  // namespace axle::sales
