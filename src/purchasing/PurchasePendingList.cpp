#include "purchasing/PurchasePendingList.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "masterdata/ListWindowKit.h"
#include "masterdata/SearchCondition.h"
#include "purchasing/PurchaseListParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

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
            {u"bhsje"_s, u"不含税金额"_s, true, 90, u"0.0000"_s, true},
            {u"zzs"_s, u"税额"_s, true, 80, u"0.000"_s, true},
            {u"zdy"_s, u"制单员"_s},
            {u"ywy"_s, u"业务员"_s},
            {u"bz"_s, u"备注"_s, true, 140}};
}

QList<GridColumn> lineColumns()
{
    return {{u"xh"_s, u"序号"_s, true, 40},
            {u"pjbm"_s, u"配件编码"_s, true, 100},
            {u"pjmc"_s, u"配件名称"_s, true, 140},
            {u"cx"_s, u"车型"_s},
            {u"cd"_s, u"产地"_s},
            {u"dw"_s, u"单位"_s, true, 50},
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

void showQuery(DataGrid* grid, const HistoryQuery& query)
{
    masterdata::runShowingErrors([&] { grid->setQuery(Data().Conn(), query.sql, query.binds); });
}

}  // namespace

PurchasePendingList::PurchasePendingList(const PendingListKind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setObjectName(kind.className);
    resize(1100, 680);
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    gysmc = makeLineEdit(this, u"gysmc"_s);
    zdy = makeEditableCombo(this, u"zdy"_s);
    ywy = makeEditableCombo(this, u"ywy"_s);
    placeLabelled(filter, 0, 0, u"单据编号:"_s, ywdh);
    placeLabelled(filter, 0, 1, u"供应商名:"_s, gysmc);
    placeLabelled(filter, 0, 2, u"制单员:"_s, zdy);
    placeLabelled(filter, 0, 3, u"业务员:"_s, ywy);
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = placeTickedDates(filter, 1, this, u"rq1"_s, u"rq2"_s);
    filter->addWidget(radioBox(this, {{u"R_jq"_s, u"精确查询"_s, &R_jq}, {u"R_mh"_s, u"模糊查询"_s, &R_mh}}, false), 1, 4,
                      1, 2);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    BtnQuery = makeButton(this, u"查询[F1]"_s, u"BtnQuery"_s);
    BtnXls = makeButton(this, u"导出主表"_s, u"BtnXls"_s);
    BtnXlsMx = makeButton(this, u"导出明细"_s, u"BtnXlsMx"_s);
    for (QPushButton* b : {BtnQuery, BtnXls, BtnXlsMx}) buttons->addWidget(b);
    if (kind.clearButton) {
        BtnClear = makeButton(this, u"清除[&C]"_s, u"BtnClear"_s);
        buttons->addWidget(BtnClear);
        connect(BtnClear, &QPushButton::clicked, this, &PurchasePendingList::BtnClearClick);
    }

    auto* grids = new QSplitter(Qt::Vertical, this);
    layout->addWidget(grids, 1);
    GridEh_rkd = makeStripedGrid(grids, u"GridEh_rkd"_s, headerColumns());
    GridEh_rkd_mx = makeStripedGrid(grids, u"GridEh_rkd_mx"_s, lineColumns());
    grids->addWidget(GridEh_rkd);
    grids->addWidget(GridEh_rkd_mx);

    connect(BtnQuery, &QPushButton::clicked, this, &PurchasePendingList::BtnQueryClick);
    connect(BtnXls, &QPushButton::clicked, this, [this] { ExportGridToFile(*GridEh_rkd, this); });
    connect(BtnXlsMx, &QPushButton::clicked, this, [this] { ExportGridToFile(*GridEh_rkd_mx, this); });
    connect(GridEh_rkd, &DataGrid::currentRowChanged, this, &PurchasePendingList::GridEh_rkdRowChanged);
    FormKeyNavigate(this, {GridEh_rkd, GridEh_rkd_mx});
}

void PurchasePendingList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Attached once the window is of its final class: the lookup checks the host.
    if (!lookup_.attached()) lookup_ = LookupTargets::attach(kind_.lookupKey, gysmc);
    masterdata::runShowingErrors([this] { fillStaffCombos(ywy, zdy); });
    resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    (masterdata::exactSearchPreset(userContext().Parameters) ? R_jq : R_mh)->setChecked(true);
}

PendingHeaderSearch PurchasePendingList::headerSearch() const
{
    PendingHeaderSearch search;
    search.kind = VoucherKind;
    search.state = kind_.state;
    search.exact = R_jq->isChecked();
    search.ywdh = ywdh->text();
    search.gysmc = gysmc->text();
    search.zdy = zdy->currentText();
    search.ywy = ywy->currentText();
    search.dates = tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    return search;
}

void PurchasePendingList::BtnQueryClick()
{
    showQuery(GridEh_rkd, pendingHeaderQuery(userContext(), headerSearch()));
    // A list with rows moves onto its first one, which loads its lines.
    if (GridEh_rkd->currentRow() < 0) GridEh_rkdRowChanged();
}

void PurchasePendingList::GridEh_rkdRowChanged()
{
    if (GridEh_rkd->currentRow() < 0) {
        GridEh_rkd_mx->closeQuery();
        return;
    }
    showQuery(GridEh_rkd_mx, pendingLinesQuery(userContext(), GridEh_rkd->value(u"ywdh"_s).toString()));
}

void PurchasePendingList::BtnClearClick()
{
    ClearFormInputs(this);
    resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
}

void PurchasePendingList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        BtnQuery->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::purchasing
