#include "purchasing/PurchasePendingList.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

const QString kMoney = u"0.00"_s;

QList<GridColumn> headerColumns()
{
    return {{u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"gysmc"_s, u"供应商名称"_s, true, 160},
            {u"fplx"_s, u"发票类型"_s},
            {u"zjje"_s, u"总计金额"_s, true, 90, kMoney, true},
            {u"yfyf"_s, u"运输费"_s, true, 80, kMoney, true},
            {u"yfje"_s, u"应付金额"_s, true, 90, kMoney, true},
            {u"bhsje"_s, u"不含税金额"_s, true, 110, u"0.0000"_s, true},
            {u"zzs"_s, u"税额"_s, true, 80, u"0.000"_s, true},
            {u"zdy"_s, u"制单员"_s},
            {u"ywy"_s, u"业务员"_s},
            {u"bz"_s, u"备注"_s, true, 140}};
}

QList<GridColumn> lineColumns()
{
    return vouchers::pendingPartColumns() + QList<GridColumn>{
            {u"sl"_s, u"数量"_s, true, 60, {}, true},
            {u"jhdj"_s, u"进货单价"_s, true, 80, kMoney},
            {u"jhje"_s, u"进货金额"_s, true, 90, kMoney, true},
            {u"xsdj"_s, u"销售单价"_s, true, 80, kMoney},
            {u"ycdj"_s, u"原厂单价"_s, true, 80, kMoney},
            {u"pfdj"_s, u"批发单价"_s, true, 80, kMoney},
            {u"dbdj"_s, u"调拨单价"_s, true, 80, kMoney},
            {u"wbdj"_s, u"外币单价"_s, true, 80, kMoney},
            {u"ck"_s, u"仓库"_s},
            {u"hw"_s, u"货位"_s},
            {u"tycx"_s, u"通用车型"_s},
            {u"ycbm"_s, u"原厂编码"_s},
            {u"hhm"_s, u"互换码"_s},
            {u"pjbz"_s, u"备注"_s, true, 140}};
}

const vouchers::PendingListNames kNames{u"gysmc"_s,  u"供应商名:"_s, u"GridEh_rkd"_s,  u"GridEh_rkd_mx"_s,
                              u"BtnQuery"_s, u"BtnXls"_s,   u"BtnXlsMx"_s, u"BtnClear"_s};

}  // namespace

PurchasePendingList::PurchasePendingList(const QString& className, const QString& lookupKey, vouchers::PendingState state,
                                         QWidget* parent)
    : vouchers::PendingVoucherList({className, lookupKey, state, VoucherFamily::Purchase, kNames, headerColumns(), lineColumns()}, parent)
{
}

}  // namespace axle::purchasing
