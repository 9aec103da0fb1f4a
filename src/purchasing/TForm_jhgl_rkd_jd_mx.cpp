/*
 * Shows an order's lines in one grid and the receipt lines made from it in a second one below.
 * Both grids get their columns from partColumns, so they differ only in the number's title and the
 * quantity group. Showing the dialog runs FormShow, which queries both grids with the same order
 * number.
 */
#include "purchasing/TForm_jhgl_rkd_jd_mx.h"

#include "common/TData.h"
#include "common/UserContext.h"
#include "common/ListWindowKit.h"

#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

// The part columns both grids show after their leading ones.
QList<GridColumn> partColumns(const QList<GridColumn>& leading, const QList<GridColumn>& quantities)
{
    QList<GridColumn> columns = leading;
    columns << GridColumn{u"pjbm"_s, u"配件编码"_s} << GridColumn{u"pjmc"_s, u"配件名称"_s, true, 120}
            << GridColumn{u"cx"_s, u"车型"_s};
    // The caller's group goes between the vehicle model and the prices, so the part and price
    // columns keep the same order in both grids.
    columns << quantities;
    columns << GridColumn{u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s}
            << GridColumn{u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s}
            << GridColumn{u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s}
            << GridColumn{u"xsje"_s, u"销售金额"_s, true, 80, u"0.00"_s} << GridColumn{u"ycbm"_s, u"原厂编码"_s}
            << GridColumn{u"hhm"_s, u"互换码"_s} << GridColumn{u"pjfl"_s, u"配件分类"_s} << GridColumn{u"gg"_s, u"规格"_s}
            << GridColumn{u"pjbz"_s, u"备注"_s, true, 120};
    return columns;
}

}  // namespace

TForm_jhgl_rkd_jd_mx::TForm_jhgl_rkd_jd_mx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jhgl_rkd_jd_mx"_s);
    setWindowTitle(u"订货配件明细"_s);
    resize(900, 520);
    GridEh_dhmx = new DataGrid(this);
    GridEh_dhmx->setObjectName(u"GridEh_dhmx"_s);
    // Only the order grid has the quantities received and outstanding; a receipt line has just its
    // own quantity.
    GridEh_dhmx->setColumns(partColumns({{u"ywdh"_s, u"订货单号"_s, true, 120}},
                                        {{u"sl"_s, u"订货数量"_s, true, 60},
                                         {u"sl_yr"_s, u"己入库数"_s, true, 60},
                                         {u"sl_wr"_s, u"未入库数"_s, true, 60},
                                         {u"cd"_s, u"产地"_s},
                                         {u"dw"_s, u"单位"_s, true, 50}}));
    GridEh_rkmx = new DataGrid(this);
    GridEh_rkmx->setObjectName(u"GridEh_rkmx"_s);
    GridEh_rkmx->setColumns(partColumns({{u"ywdh"_s, u"入库单号"_s, true, 120}},
                                        {{u"cd"_s, u"产地"_s}, {u"sl"_s, u"数量"_s, true, 60}, {u"dw"_s, u"单位"_s, true, 50}}));
    auto* layout = new QVBoxLayout(this);
    // Equal stretch factors share the height evenly between the two grids when the dialog is
    // resized.
    layout->addWidget(GridEh_dhmx, 1);
    layout->addWidget(GridEh_rkmx, 1);
}

void TForm_jhgl_rkd_jd_mx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show event queries again, so the grids follow the current OrderDetailNumber.
    FormShow();
}

void TForm_jhgl_rkd_jd_mx::FormShow()
{
    // The tenant is part of the key because voucher numbers are looked up within one tenant; both
    // queries share these binds.
    const Binds key{{u"tenant"_s, userContext().TenantCode}, {u"n"_s, OrderDetailNumber}};
    runShowingErrors([&] {
        // Order and receipt lines are in the same table. A line's own voucher number is ywdh,
        // while ywdh_dh on a receipt line names the order it came from. If this first query fails,
        // the second is not run.
        GridEh_dhmx->setQuery(Data().Conn(), u"SELECT * FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :n"_s, key);
        GridEh_rkmx->setQuery(Data().Conn(), u"SELECT * FROM JHGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh_dh = :n"_s, key);
    });
}

}  // namespace axle::purchasing
