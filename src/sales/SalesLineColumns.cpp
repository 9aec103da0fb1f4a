#include "sales/SalesLineColumns.h"

#include "vouchers/CodeIcons.h"
#include "vouchers/VoucherListParts.h"

#include <QHeaderView>
#include <QTableView>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

const QString kMoney = u"0.00"_s;

// Every column the sales line lists show, by field.
const QList<GridColumn>& knownColumns()
{
    static const QList<GridColumn> columns = {
        {u"ck_dd"_s, QString(u" "_s), true, 24},
        {u"ywrq"_s, u"业务日期"_s, true, 90},
        {u"ywdh"_s, u"业务单号"_s, true, 120},
        {u"khmc"_s, u"客户名称"_s, true, 140},
        {u"pjbm"_s, u"配件编码"_s, true, 100},
        {u"pjmc"_s, u"配件名称"_s, true, 130},
        {u"cx"_s, u"车型"_s},
        {u"cd"_s, u"产地"_s},
        {u"dw"_s, u"单位"_s, true, 50},
        {u"sl"_s, u"数量"_s, true, 60},
        {u"xsdj"_s, u"销售单价"_s, true, 80, kMoney},
        {u"xsje"_s, u"销售金额"_s, true, 80, kMoney},
        {u"jhdj"_s, u"进货单价"_s, false, 80, kMoney},
        {u"jhje"_s, u"进货金额"_s, false, 80, kMoney},
        {u"ck"_s, u"仓库"_s},
        {u"hw"_s, u"货位"_s},
    };
    return columns;
}

QList<GridColumn> billedColumns()
{
    return {{u"pjbm_dd"_s, u"开单编码"_s, true, 100},
            {u"pjmc_dd"_s, u"开单名称"_s, true, 120},
            {u"cx_dd"_s, u"车型"_s},
            {u"cd_dd"_s, u"产地"_s},
            {u"sl_dd"_s, u"开单数量"_s, true, 60},
            {u"xsdj_dd"_s, u"开单单价"_s, true, 80, kMoney},
            {u"xsje_dd"_s, u"开单金额"_s, true, 80, kMoney},
            {u"pjbz"_s, u"备注"_s, true, 120}};
}

}  // namespace

DataGrid* makeSalesLineGrid(QWidget* parent, const QStringList& leadingFields)
{
    QList<GridColumn> columns;
    for (const QString& field : leadingFields)
        for (const GridColumn& known : knownColumns())
            if (known.field == field) columns << known;
    columns << billedColumns();
    DataGrid* grid = vouchers::makeStripedGrid(parent, u"GridEh_pjmx"_s, columns);
    grid->view()->verticalHeader()->show();  // the "序号" column
    vouchers::showCodeIcons(*grid, u"ck_dd"_s);
    return grid;
}

}  // namespace axle::sales
