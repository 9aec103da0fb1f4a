/*
 * Describes two history queries as data and leaves the searching and display to
 * PurchaseHistoryWindow. The column builders feed two kind records, each window's constructor
 * passes its record to the base, and openDetails shows one voucher's lines in a modal viewer.
 * Receipts, transfers and returns share one window, so its opener has to set VoucherKind, while
 * the order window sets its own. The menu registration at the end ties the windows to their menu
 * codes.
 */
#include "purchasing/TForm_jhgl_rklscx.h"

#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_pjmx.h"
#include "purchasing/TForm_jhgl_rkd_jd_mx.h"
#include "vouchers/VoucherWindowCommand.h"

#include <QTabWidget>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

// Money to the cent, as the voucher windows show it.
const QString kMoney = u"0.00"_s;

// The total goes through summedAs, which gives its sum a currency format of its own;
// purchaseHeaderColumns uses the plain sum flag for the same field.
QList<GridColumn> orderHeaderColumns()
{
    return {{u"dh_bs"_s, u" "_s, true, 30},
            {u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"gysmc"_s, u"供应商名称"_s, true, 160},
            {u"fkfs"_s, u"付款方式"_s},
            {u"fplx"_s, u"发票类型"_s},
            summedAs({u"zjje"_s, u"总计金额"_s, true, 90, kMoney}, u"￥,0.00;-￥,0.00"_s),
            {u"yjdhrq"_s, u"预计到货日期"_s, true, 90},
            {u"ysfs"_s, u"运输方式"_s},
            {u"bzfs"_s, u"包装方式"_s},
            {u"dhdd"_s, u"到货地点"_s},
            {u"zdy"_s, u"制单员"_s},
            {u"ywy"_s, u"业务员"_s},
            {u"shy"_s, u"审核员"_s},
            {u"shrq"_s, u"审核日期"_s},
            {u"shbz"_s, u"审核摘要"_s},
            {u"bz"_s, u"备注"_s, true, 140}};
}

// The columns both line grids share after their own first ones.
QList<GridColumn> linePrices()
{
    // In these line columns bhsje and zzs are the untaxed price and the tax of one unit, and the
    // line's whole tax is se. The same two field names carry amounts for the whole voucher in
    // purchaseHeaderColumns, so captions can't be copied between the lists.
    return {{u"jhdj"_s, u"进货单价"_s, true, 80, kMoney},  {u"jhje"_s, u"进货金额"_s, true, 90, kMoney, true},
            {u"xsdj"_s, u"销售单价"_s, true, 80, kMoney},  {u"xsje"_s, u"销售金额"_s, true, 90, kMoney},
            {u"ycdj"_s, u"原厂单价"_s, true, 80, kMoney},  {u"ycje"_s, u"原厂金额"_s, true, 90, kMoney},
            {u"pfdj"_s, u"批发单价"_s, true, 80, kMoney},  {u"pfje"_s, u"批发金额"_s, true, 90, kMoney},
            {u"dbdj"_s, u"调拨单价"_s, true, 80, kMoney},  {u"dbje"_s, u"调拨金额"_s, true, 90, kMoney},
            {u"wbdj"_s, u"外币单价"_s, true, 80, kMoney},  {u"wbje"_s, u"外币金额"_s, true, 90, kMoney},
            {u"bhsje"_s, u"不含税单价"_s, true, 80, kMoney}, {u"zzs"_s, u"单价税额"_s, true, 80, kMoney},
            {u"se"_s, u"税额"_s, true, 80, kMoney, true}};
}

// The order lines' prices: the amount and the tax summed with the currency
// sign (to the cent, as every amount here).
QList<GridColumn> orderPrices()
{
    // Works on its own copy, so the receipt lines keep the plain sums of linePrices. The two
    // columns are found by field name: renaming jhje or se there would drop the currency format
    // here without any error.
    QList<GridColumn> columns = linePrices();
    for (GridColumn& column : columns) {
        if (column.field == u"jhje"_s || column.field == u"se"_s) column = summedAs(column, u"￥,0.00;-￥,0.00"_s);
    }
    return columns;
}

// Returns a fresh list by value, which lets both line grids stream their further columns onto it.
QList<GridColumn> lineStart()
{
    return {{u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"gysmc"_s, u"供应商名称"_s, true, 160},
            {u"pjbm"_s, u"配件编码"_s, true, 100},
            {u"pjmc"_s, u"配件名称"_s, true, 140},
            {u"cx"_s, u"车型"_s}};
}

// Receipt lines take origin and unit from here, after the prices. Order lines have already placed
// cd and dw right behind lineStart and pass false, otherwise both columns would appear twice.
QList<GridColumn> lineEnd(bool withOrigin)
{
    QList<GridColumn> columns;
    if (withOrigin) columns << GridColumn{u"cd"_s, u"产地"_s} << GridColumn{u"dw"_s, u"单位"_s};
    columns << GridColumn{u"ck"_s, u"仓库"_s} << GridColumn{u"hw"_s, u"货位"_s} << GridColumn{u"tycx"_s, u"通用车型"_s}
            << GridColumn{u"gg"_s, u"规格"_s} << GridColumn{u"ycbm"_s, u"原厂编码"_s} << GridColumn{u"hhm"_s, u"互换码"_s}
            << GridColumn{u"pjbz"_s, u"备注"_s, true, 140};
    return columns;
}

QList<GridColumn> orderLineColumns()
{
    // The ordered quantity stands next to the quantity already received, and both are summed, so
    // an order's open remainder can be read off the totals too.
    return lineStart() << GridColumn{u"cd"_s, u"产地"_s} << GridColumn{u"dw"_s, u"单位"_s}
                       << GridColumn{u"sl"_s, u"数量"_s, true, 60, {}, true}
                       << GridColumn{u"sl_yr"_s, u"己入库数"_s, true, 70, {}, true} << orderPrices() << lineEnd(false);
}

// Sets neither takeOverState nor linePrint, so both keep the defaults of PurchaseHistoryKind;
// orderHistoryKind sets them explicitly.
PurchaseHistoryKind purchaseHistoryKind()
{
    PurchaseHistoryKind kind;
    kind.className = u"TForm_jhgl_rklscx"_s;
    kind.keyPrefix = u"rklscx"_s;
    kind.caption = u"己入库历史查询"_s;
    kind.stateCaption = u"付款状态:"_s;
    kind.stateName = u"fkzt"_s;
    kind.stateItems = {u"全部付清"_s, u"部分付款"_s, u"尚未付款"_s};
    kind.headerColumns = purchaseHeaderColumns();
    kind.lineColumns = purchaseLineColumns();
    return kind;
}

PurchaseHistoryKind orderHistoryKind()
{
    PurchaseHistoryKind kind;
    kind.className = u"TForm_jhgl_dhlscx"_s;
    kind.keyPrefix = u"dhlscx"_s;
    kind.caption = u"己订货历史查询"_s;
    kind.stateCaption = u"状态:"_s;
    kind.stateName = u"djzt"_s;
    // These states tell how far an order has been turned into receipts, where the receipt query's
    // states tell how far it is paid.
    kind.stateItems = {u"全部未入"_s, u"部分转入"_s, u"全部己入"_s};
    kind.takeOverState = true;
    kind.linePrint = false;
    kind.headerColumns = orderHeaderColumns();
    kind.lineColumns = orderLineColumns();
    return kind;
}

}  // namespace

QList<GridColumn> purchaseHeaderColumns()
{
    return {{u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"gysmc"_s, u"供应商名称"_s, true, 160},
            {u"fkfs"_s, u"付款方式"_s},
            {u"fplx"_s, u"发票类型"_s},
            {u"zjje"_s, u"总计金额"_s, true, 90, kMoney, true},
            {u"yfyf"_s, u"运输费"_s, true, 80, kMoney, true},
            {u"yfje"_s, u"应付金额"_s, true, 90, kMoney, true},
            {u"sfje"_s, u"己付金额"_s, true, 90, kMoney, true},
            {u"hxje"_s, u"核销金额"_s, true, 90, kMoney, true},
            {u"bhsje"_s, u"不含税金额"_s, true, 110, kMoney, true},
            {u"zzs"_s, u"税额"_s, true, 80, kMoney, true},
            {u"zdy"_s, u"制单员"_s},
            {u"ywy"_s, u"业务员"_s},
            {u"bz"_s, u"备注"_s, true, 140},
            {u"shy"_s, u"审核员"_s, false},
            {u"shrq"_s, u"审核日期"_s, false},
            {u"shbz"_s, u"审核摘要"_s, false}};
}

QList<GridColumn> purchaseLineColumns()
{
    return lineStart() << GridColumn{u"sl"_s, u"数量"_s, true, 60, {}, true} << linePrices() << lineEnd(true);
}

TForm_jhgl_rklscx::TForm_jhgl_rklscx(QWidget* parent) : PurchaseHistoryWindow(purchaseHistoryKind(), parent)
{
}

void TForm_jhgl_rklscx::openDetails(const QString& number)
{
    // The viewer lives on the stack for the length of the modal call, so its number has to be set
    // before execModal.
    TForm_jhgl_pjmx viewer(this);
    viewer.LinesVoucherNo = number;
    Platform::instance().execModal(&viewer);
}

TForm_jhgl_dhlscx::TForm_jhgl_dhlscx(QWidget* parent) : PurchaseHistoryWindow(orderHistoryKind(), parent)
{
    // Fixed here because the menu command for orders passes no kind on.
    VoucherKind = u"DH"_s;
}

void TForm_jhgl_dhlscx::openDetails(const QString& number)
{
    TForm_jhgl_rkd_jd_mx viewer(this);
    viewer.OrderDetailNumber = number;
    Platform::instance().execModal(&viewer);
}

void registerPurchaseHistoryCommands()
{
    // Three menu codes share one handler; what tells them apart is the kind and caption in the
    // pass. With an empty caption the window keeps the title it was built with. The first page is
    // selected here, while the return window opens the same query on TabSheet2.
    for (const char* code : {"J3_2_1", "J3_6_1", "J3_8_1"}) {
        registerMenuCommand(QString::fromLatin1(code), [](const MenuPass& pass) {
            vouchers::openModalWindow<TForm_jhgl_rklscx>([&](TForm_jhgl_rklscx& window) {
                window.VoucherKind = pass.VoucherKind;
                if (!pass.Caption.isEmpty()) window.setWindowTitle(pass.Caption);
                window.PageControl->setCurrentWidget(window.TabSheet1);
            });
        });
    }
    registerMenuCommand(u"J3_4_1"_s, [](const MenuPass&) { vouchers::openModalWindow<TForm_jhgl_dhlscx>([](TForm_jhgl_dhlscx&) {}); });
}

}  // namespace axle::purchasing
