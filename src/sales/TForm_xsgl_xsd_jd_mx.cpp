/*
 * Shows a quotation's own lines above the sales lines that refer back to it. Both grids read the
 * same table, XSGL002, with the same two bound values; they differ only in the column that must
 * hold the quotation number. The opener sets QuotationDetailNo and then shows the dialog, whose
 * show event runs the two queries.
 */
#include "sales/TForm_xsgl_xsd_jd_mx.h"

#include "common/ListWindowKit.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "vouchers/VoucherListParts.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// Shared by both grids, which append it after the prices so that the two tables end alike.
QList<GridColumn> tail()
{
    return {{u"ycbm"_s, u"原厂编码"_s}, {u"hhm"_s, u"互换码"_s}, {u"pjfl"_s, u"配件分类"_s},
            {u"gg"_s, u"规格"_s},       {u"pjbz"_s, u"备注"_s}};
}

QList<GridColumn> prices()
{
    return {{u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s}, {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s},
            {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s}, {u"xsje"_s, u"销售金额"_s, true, 80, u"0.00"_s}};
}

}  // namespace

TForm_xsgl_xsd_jd_mx::TForm_xsgl_xsd_jd_mx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_xsgl_xsd_jd_mx"_s);
    setWindowTitle(u"报价配件明细"_s);
    resize(900, 520);
    GridEh_bjmx = vouchers::makeStripedGrid(this, u"GridEh_bjmx"_s,
                                            QList<GridColumn>{{u"ywdh"_s, u"报价单号"_s, true, 130},
                                                              {u"pjbm"_s, u"配件编码"_s},
                                                              {u"pjmc"_s, u"配件名称"_s, true, 120},
                                                              {u"cx"_s, u"车型"_s},
                                                              {u"sl"_s, u"订货数量"_s, true, 60},
                                                              {u"sl_yr"_s, u"己入库数"_s, true, 60},
                                                              {u"sl_wr"_s, u"未入库数"_s, true, 60},
                                                              {u"cd"_s, u"产地"_s},
                                                              {u"dw"_s, u"单位"_s, true, 50}}
                                                + prices() + tail());
    // Here ywdh is the sale's own number, since lines from several sales can stand together.
    GridEh_xsmx = vouchers::makeStripedGrid(this, u"GridEh_xsmx"_s,
                                            QList<GridColumn>{{u"ywdh"_s, u"销售单号"_s, true, 130},
                                                              {u"pjbm"_s, u"配件编码"_s},
                                                              {u"pjmc"_s, u"配件名称"_s, true, 120},
                                                              {u"cx"_s, u"车型"_s},
                                                              {u"cd"_s, u"产地"_s},
                                                              {u"sl"_s, u"数量"_s, true, 60},
                                                              {u"dw"_s, u"单位"_s, true, 50}}
                                                + prices() + tail());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridEh_bjmx, 1);
    layout->addWidget(GridEh_xsmx, 1);
}

void TForm_xsgl_xsd_jd_mx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; skipping them avoids running the queries again.
    if (!event->spontaneous()) FormShow();
}

void TForm_xsgl_xsd_jd_mx::FormShow()
{
    const Binds key{{u"tenant"_s, userContext().TenantCode}, {u"quotation"_s, QuotationDetailNo}};
    // Both queries share one guarded step: when the first throws, the second is not run.
    runShowingErrors([&] {
        GridEh_bjmx->setQuery(Data().Conn(),
                              u"SELECT * FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh = :quotation ORDER BY id"_s, key);
        // A sale line keeps its own number in ywdh and the quotation's in ywdh_bj: for quotation
        // Q1, a line with ywdh S7 and ywdh_bj Q1 appears here and not in the grid above.
        GridEh_xsmx->setQuery(Data().Conn(),
                              u"SELECT * FROM XSGL002 WHERE SOFT_ZFDMC = :tenant AND ywdh_bj = :quotation ORDER BY id"_s,
                              key);
    });
}

}  // namespace axle::sales
