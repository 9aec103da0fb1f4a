/*
 * Shows the part lines of one purchase voucher in a grid. The constructor gives the base viewer a
 * function that builds the query from the user context and voucher number, then hands it the grid
 * whose columns name the fields to show.
 */
#include "purchasing/TForm_jhgl_pjmx.h"

#include "vouchers/VoucherHistory.h"

#include <QHeaderView>
#include <QTableView>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

TForm_jhgl_pjmx::TForm_jhgl_pjmx(QWidget* parent)
    : VoucherLinesViewer(
          u"Form_jhgl_pjmx"_s, 820,
          [](const UserContext& context, const QString& voucherNo) { return vouchers::voucherLinesQuery(context, voucherNo); },
          parent)
{
    auto* grid = new DataGrid(this);
    grid->setObjectName(u"GridEh_pjmx"_s);
    // Quantity, unit price and amount carry the format 0.00; entries with just a field and a title
    // keep the column defaults.
    grid->setColumns({{u"pjbm"_s, u"配件编码"_s},
                      {u"pjmc"_s, u"配件名称"_s, true, 120},
                      {u"cx"_s, u"车型"_s},
                      {u"cd"_s, u"产地"_s},
                      {u"dw"_s, u"单位"_s, true, 50},
                      {u"sl"_s, u"数量"_s, true, 60, u"0.00"_s},
                      {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
                      {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s},
                      {u"ck"_s, u"仓库"_s},
                      {u"hw"_s, u"货位"_s},
                      {u"pjbz"_s, u"备注"_s, true, 120}});
    grid->view()->verticalHeader()->show();  // the "序号" column
    setLineGrid(grid);
}

}  // namespace axle::purchasing
