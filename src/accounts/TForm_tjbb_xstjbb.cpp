/*
 * Sets up the shared statistics window for sales. It defines the columns of the voucher and line
 * grids, packs them with names, captions and print templates into a StatisticsWindowKind, and
 * passes that to the base constructor. Searching, printing and export then run in the base class;
 * only the viewer for a voucher's lines is chosen here.
 */
#include "accounts/TForm_tjbb_xstjbb.h"

#include "sales/TForm_xsgl_pjmx.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

// Money to the cent, as the voucher windows and the histories show it.
const QString kMoney = u"0.00"_s;

// The last true marks a column with a footer sum, which the money columns here all have. Columns
// given by field and title alone take GridColumn's defaults for the rest.
QList<GridColumn> headerColumns()
{
    return {{u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"khmc"_s, u"客户名称"_s, true, 160},
            {u"fkfs"_s, u"付款方式"_s},
            {u"fplx"_s, u"发票类型"_s},
            {u"zjje"_s, u"总计金额"_s, true, 90, kMoney, true},
            {u"ysje"_s, u"应收金额"_s, true, 90, kMoney, true},
            {u"jhje"_s, u"配件成本"_s, true, 90, kMoney, true},
            {u"pjlr"_s, u"配件利润"_s, true, 90, kMoney, true},
            {u"yfyf"_s, u"运输费"_s, true, 80, kMoney, true},
            {u"yhje"_s, u"优惠金额"_s, true, 80, kMoney, true},
            {u"yisje"_s, u"己付金额"_s, true, 90, kMoney, true},
            {u"bhsje"_s, u"不含税金额"_s, true, 110, kMoney, true},
            {u"zzs"_s, u"税额"_s, true, 80, kMoney, true},
            {u"zdy"_s, u"制单员"_s},
            {u"ywy"_s, u"业务员"_s},
            {u"bz"_s, u"单据备注"_s, true, 140},
            {u"shy"_s, u"审核员"_s},
            {u"shrq"_s, u"审核日期"_s},
            {u"shbz"_s, u"审核摘要"_s}};
}

// Amounts and quantities are summed, unit prices are not, as a sum of prices says nothing. So
// bhsje and zzs, totals on the voucher page, are per-unit values here without a sum, and the
// line's tax to add up is se. Quantities have no money format.
QList<GridColumn> lineColumns()
{
    return {{u"ck_dd"_s, u" "_s, true, 30},
            {u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"khmc"_s, u"客户名称"_s, true, 160},
            {u"pjbm"_s, u"配件编码"_s, true, 100},
            {u"pjmc"_s, u"配件名称"_s, true, 140},
            {u"cx"_s, u"车型"_s},
            {u"sl"_s, u"数量"_s, true, 60, {}, true},
            {u"xsdj"_s, u"销售单价"_s, true, 80, kMoney},
            {u"xsje"_s, u"销售金额"_s, true, 90, kMoney, true},
            {u"jhdj"_s, u"进货单价"_s, true, 80, kMoney},
            {u"jhje"_s, u"进货金额"_s, true, 90, kMoney, true},
            {u"lr_mx"_s, u"利润"_s, true, 90, kMoney, true},
            {u"cd"_s, u"产地"_s},
            {u"dw"_s, u"单位"_s},
            {u"ck"_s, u"仓库"_s},
            {u"hw"_s, u"货位"_s},
            {u"bhsje"_s, u"不含税单价"_s, true, 80, kMoney},
            {u"zzs"_s, u"单价税额"_s, true, 80, kMoney},
            {u"se"_s, u"税额"_s, true, 80, kMoney, true},
            {u"pjbm_dd"_s, u"开单编码"_s, true, 100},
            {u"pjmc_dd"_s, u"开单名称"_s, true, 140},
            {u"cx_dd"_s, u"开单车型"_s},
            {u"cd_dd"_s, u"开单产地"_s},
            {u"sl_dd"_s, u"开单数量"_s, true, 60, {}, true},
            {u"xsdj_dd"_s, u"开单单价"_s, true, 80, kMoney},
            {u"xsje_dd"_s, u"开单金额"_s, true, 90, kMoney, true},
            {u"pjbz"_s, u"备注"_s, true, 140}};
}

StatisticsWindowKind salesWindowKind()
{
    StatisticsWindowKind kind;
    kind.className = u"TForm_tjbb_xstjbb"_s;
    kind.caption = u"销售统计报表"_s;
    kind.keyPrefix = u"xstjbb"_s;
    kind.partnerCaption = u"客户名称:"_s;
    kind.linePartnerCaption = u"客户名:"_s;
    kind.sourcePrefix = u"R_xsd_"_s;
    kind.lineSourcePrefix = u"R_xsmx_"_s;
    kind.ownKindName = u"R_xs"_s;
    kind.ownKindCaption = u"销售"_s;
    kind.gridName = u"GridEh_xsd"_s;
    kind.headerTemplate = u"xstjbb.grf"_s;
    kind.lineTemplate = u"xsls_mx.grf"_s;
    // Goes to the line print only, where it supplies the title under "ywdh_mc".
    kind.linePrintParameters = {{u"ywdh_mc"_s, u"销售明细单"_s}};
    // Must name a field of lineColumns: ck_dd is its first column, narrow and with a blank title
    // because it shows a picture.
    kind.lineKindPictures = u"ck_dd"_s;
    kind.headerColumns = headerColumns();
    kind.lineColumns = lineColumns();
    // Only the address is kept, so the side object must outlive the window.
    kind.side = &salesStatisticsSide();
    return kind;
}

}  // namespace

// The members are references to the base class's pointers, so khmc and partner are one and the
// same variable, already set when the base constructor is done.
TForm_tjbb_xstjbb::TForm_tjbb_xstjbb(QWidget* parent)
    : StatisticsWindow(salesWindowKind(), parent), khmc(partner), khmc_mx(partner_mx), R_xsd_1(source1), R_xsd_2(source2)
    , R_xsd_3(source3), R_xsmx_1(lineSource1), R_xsmx_2(lineSource2), R_xsmx_3(lineSource3), R_xs(kindOwn)
    , R_xs_mx(lineKindOwn), GridEh_xsd(headerGrid), GridEh_xsd_mx(lineGrid)
{
}

void TForm_tjbb_xstjbb::openLines(const QString& ywdh) { sales::showSalesVoucherLines(ywdh); }

}  // namespace axle::accounts
