/*
 * Configures the general carry dialog for taking part of an order into a receipt. The base gets
 * the captions, the columns and two functions: one lists the order's lines, the other carries the
 * quantities entered.
 */
#include "purchasing/TForm_jhgl_rkd_jd_dh.h"

#include "common/TData.h"
#include "common/UserContext.h"
#include "purchasing/PurchaseTakeOver.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

const std::vector<vouchers::CarryLineColumn>& columns()
{
    // The constructor passes 6, the position of sl_bc counted from 0, as the column for this
    // time's quantity. A column inserted before it means changing that number too.
    static const std::vector<vouchers::CarryLineColumn> c{
        {"pjbm", "配件编码"},        {"pjmc", "配件名称"},         {"cx", "车型"},
        {"sl", "数量", true},        {"sl_yr", "己入数量", true},  {"sl_wr", "未入数量", true},
        {"sl_bc", "本次入库数", true}, {"jhdj", "进货单价", true}, {"jhje", "进货金额", true},
        {"cd", "产地"},              {"dw", "单位"},               {"ycbm", "原厂编码"},
        {"hhm", "互换码"},           {"pjfl", "配件分类"},         {"gg", "规格"},
        {"pjbz", "备注"}};
    return c;
}

}  // namespace

// The functions capture receipt, order and orderId by value, as they are called after these
// parameters are gone. GridEh_dhpj is a second name for the base's grid, which exists by then.
TForm_jhgl_rkd_jd_dh::TForm_jhgl_rkd_jd_dh(QString receipt, qint64 orderId, QString order, QWidget* parent)
    : CarryLinesDialog({u"Form_jhgl_rkd_jd_dh"_s, u"订货单待转入配件"_s, u"GridEh_dhpj"_s, u"显示己全部入库配件"_s,
                        u"转入库存[F1]"_s, u"本次入库数全部为零，不能转入库！"_s, u"您确定要将配件转入库存吗？"_s},
                       columns(), 6,
                       {[order](bool all) { return orderLinesToTake(Data().Conn(), userContext(), order, all); },
                        [receipt, orderId](const std::vector<vouchers::CarriedQuantity>& quantities) {
                            return takeOverOrderPart(Data().Conn(), userContext(), receipt, orderId, quantities);
                        }},
                       parent),
      GridEh_dhpj(grid_)
{
}

}  // namespace axle::purchasing
