/*
 * Sets up the shared line-carrying dialog for quotations: one callback loads the quotation's
 * lines, the other converts the typed quantities into the sale. conversionShowingRefusal turns a
 * refused conversion into a message and an empty result, and the whole-quotation conversion uses
 * it too.
 */
#include "sales/TForm_xsgl_xsd_jd_bj.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "sales/QuotationConversion.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// The order counts: the constructor passes 6 along with this list, which counted from 0 is sl_bc,
// the quantity typed per line.
const std::vector<vouchers::CarryLineColumn>& columns()
{
    static const std::vector<vouchers::CarryLineColumn> c{
        {"pjbm", "配件编码"},          {"pjmc", "配件名称"},          {"cx", "车型"},
        {"sl", "数量", true},          {"sl_yr", "己转数量", true},   {"sl_wr", "未转数量", true},
        {"sl_bc", "本次待转数", true}, {"xsdj", "销售单价", true},    {"xsje", "销售金额", true},
        {"cd", "产地"},                {"dw", "单位"},                {"ycbm", "原厂编码"},
        {"hhm", "互换码"},             {"pjfl", "配件分类"},          {"gg", "规格"},
        {"pjbz", "备注"}};
    return c;
}

}  // namespace

// Only ConversionRefused is caught; other exceptions pass on to the caller, so an empty result
// means refused, not failed.
std::optional<Row> conversionShowingRefusal(const std::function<Row()>& conversion)
{
    try {
        return conversion();
    } catch (const ConversionRefused& refused) {
        ShowMessageKind(refused.text(), u"1"_s);
        return std::nullopt;
    }
}

// The callbacks capture by value because they can run after this constructor's arguments are gone.
TForm_xsgl_xsd_jd_bj::TForm_xsgl_xsd_jd_bj(QString sale, qint64 quotationId, QString quotation, QWidget* parent)
    : CarryLinesDialog({u"Form_xsgl_xsd_jd_bj"_s, u"报价单待转销售单"_s, u"GridEh_bjpj"_s, u"显示己全部销售配件"_s,
                        u"转入销售[F1]"_s, kNothingToCarryText, u"您确定要将配件转入销售单吗？"_s},
                       columns(), 6,
                       {[quotation](bool all) { return quotationLinesToCarry(Data().Conn(), userContext(), quotation, all); },
                        [sale, quotationId](const std::vector<vouchers::CarriedQuantity>& quantities) {
                            return conversionShowingRefusal([&] {
                                return convertQuotationPart(Data().Conn(), userContext(), sale, quotationId, quantities);
                            });
                        }},
                       parent),
      GridEh_bjpj(grid_)
{
}

}  // namespace axle::sales
