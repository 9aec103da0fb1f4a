#include "sales/SalesPendingList.h"

#include <QShowEvent>

namespace axle::sales {

using namespace Qt::StringLiterals;
using vouchers::PendingState;

namespace {

const QString kMoney = u"0.00"_s;

QList<GridColumn> headerColumns()
{
    return {{u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"khmc"_s, u"客户名称"_s, true, 160},
            {u"fplx"_s, u"发票类型"_s},
            {u"zjje"_s, u"总计金额"_s, true, 90, kMoney},
            {u"yfyf"_s, u"运输费"_s, true, 80, kMoney},
            {u"yhje"_s, u"优惠金额"_s, true, 80, kMoney},
            {u"ysje"_s, u"应收金额"_s, true, 90, kMoney},
            {u"bhsje"_s, u"不含税金额"_s, true, 110, u"0.0000"_s},
            {u"zzs"_s, u"税额"_s, true, 80, u"0.0000"_s},
            {u"zdy"_s, u"制单员"_s},
            {u"ywy"_s, u"业务员"_s},
            {u"bz"_s, u"备注"_s, true, 140}};
}

QList<GridColumn> lineColumns()
{
    return vouchers::pendingPartColumns() + QList<GridColumn>{
            {u"sl"_s, u"数量"_s, true, 60},
            {u"jhdj"_s, u"进货单价"_s, true, 80, kMoney},
            {u"jhje"_s, u"进货金额"_s, true, 90, kMoney},
            {u"xsdj"_s, u"销售单价"_s, true, 80, kMoney},
            {u"xsje"_s, u"销售金额"_s, true, 90, kMoney},
            {u"ck"_s, u"仓库"_s},
            {u"hw"_s, u"货位"_s},
            {u"pjbz"_s, u"备注"_s, true, 140}};
}

const vouchers::PendingListNames kNames{u"khmc"_s,       u"客户名称:"_s, u"GridEh_xsd"_s, u"GridEh_xsd_mx"_s,
                                          u"Btn_search"_s, u"Btnmx_3"_s,   u"RzBitBtn1"_s,  u"Btn_clear"_s};

}  // namespace

SalesPendingList::SalesPendingList(const QString& className, const QString& lookupKey, vouchers::PendingState state,
                                   QWidget* parent)
    : vouchers::PendingVoucherList(
          {className, lookupKey, state, VoucherFamily::Sales, kNames, headerColumns(), lineColumns()}, parent),
      costColumns(new CostColumnToggle(lineGrid, {u"jhdj"_s, u"jhje"_s}))
{
}

void SalesPendingList::showEvent(QShowEvent* event)
{
    PendingVoucherList::showEvent(event);
    if (!event->spontaneous()) costColumns->reset();
}

}  // namespace axle::sales
