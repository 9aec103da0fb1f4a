#include "vouchers/PendingVoucherList.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "vouchers/VoucherListParts.h"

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

namespace axle::vouchers {

using namespace Qt::StringLiterals;

namespace {

void showQuery(DataGrid* grid, const HistoryQuery& query)
{
    runShowingErrors([&] { grid->setQuery(Data().Conn(), query.sql, query.binds); });
}

}  // namespace

QList<GridColumn> pendingPartColumns()
{
    return {{u"xh"_s, u"序号"_s, true, 40},       {u"pjbm"_s, u"配件编码"_s, true, 100},
            {u"pjmc"_s, u"配件名称"_s, true, 140}, {u"cx"_s, u"车型"_s},
            {u"cd"_s, u"产地"_s},                 {u"dw"_s, u"单位"_s, true, 50}};
}

PendingVoucherList::PendingVoucherList(const PendingListKind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setObjectName(kind.className);
    resize(1100, 680);
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    partner = makeLineEdit(this, kind.names.partner);
    zdy = makeEditableCombo(this, u"zdy"_s);
    ywy = makeEditableCombo(this, u"ywy"_s);
    placeLabelled(filter, 0, 0, u"单据编号:"_s, ywdh);
    placeLabelled(filter, 0, 1, kind.names.partnerCaption, partner);
    placeLabelled(filter, 0, 2, u"制单员:"_s, zdy);
    placeLabelled(filter, 0, 3, u"业务员:"_s, ywy);
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = placeTickedDates(filter, 1, this, u"rq1"_s, u"rq2"_s);
    filter->addWidget(radioBox(this, {{u"R_jq"_s, u"精确查询"_s, &R_jq}, {u"R_mh"_s, u"模糊查询"_s, &R_mh}}, false), 1, 4,
                      1, 2);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    searchButton = makeButton(this, u"查询[F1]"_s, kind.names.search);
    exportHeadersButton = makeButton(this, u"导出主表"_s, kind.names.exportHeaders);
    exportLinesButton = makeButton(this, u"导出明细"_s, kind.names.exportLines);
    for (QPushButton* b : {searchButton, exportHeadersButton, exportLinesButton}) buttons->addWidget(b);
    if (kind.state == PendingState::AwaitingAudit) {
        clearButton = makeButton(this, u"清除[&C]"_s, kind.names.clear);
        buttons->addWidget(clearButton);
        connect(clearButton, &QPushButton::clicked, this, &PendingVoucherList::clearClick);
    }

    auto* grids = new QSplitter(Qt::Vertical, this);
    layout->addWidget(grids, 1);
    headerGrid = makeStripedGrid(grids, kind.names.headerGrid, kind.headerColumns);
    lineGrid = makeStripedGrid(grids, kind.names.lineGrid, kind.lineColumns);
    grids->addWidget(headerGrid);
    grids->addWidget(lineGrid);

    connect(searchButton, &QPushButton::clicked, this, &PendingVoucherList::searchClick);
    connect(exportHeadersButton, &QPushButton::clicked, this, [this] { ExportGridToFile(*headerGrid, this); });
    connect(exportLinesButton, &QPushButton::clicked, this, [this] { ExportGridToFile(*lineGrid, this); });
    connect(headerGrid, &DataGrid::currentRowChanged, this, &PendingVoucherList::headerRowChanged);
    FormKeyNavigate(this, {headerGrid, lineGrid});
}

void PendingVoucherList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Attached once the window is of its final class: the lookup checks the host.
    if (!lookup_.attached()) lookup_ = LookupTargets::attach(kind_.lookupKey, partner);
    runShowingErrors([this] { fillStaffCombos(ywy, zdy); });
    resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    (exactSearchPreset(userContext().Parameters) ? R_jq : R_mh)->setChecked(true);
}

PendingHeaderSearch PendingVoucherList::headerSearch() const
{
    PendingHeaderSearch search;
    search.family = kind_.family;
    search.kind = VoucherKind;
    search.state = kind_.state;
    search.exact = R_jq->isChecked();
    search.ywdh = ywdh->text();
    search.gysmc = partner->text();
    search.zdy = zdy->currentText();
    search.ywy = ywy->currentText();
    search.dates = tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    return search;
}

void PendingVoucherList::searchClick()
{
    showQuery(headerGrid, pendingHeaderQuery(userContext(), headerSearch()));
    // A list with rows moves onto its first one, which loads its lines.
    if (headerGrid->currentRow() < 0) headerRowChanged();
}

void PendingVoucherList::headerRowChanged()
{
    if (headerGrid->currentRow() < 0) {
        lineGrid->closeQuery();
        return;
    }
    showQuery(lineGrid, pendingLinesQuery(userContext(), headerGrid->value(u"ywdh"_s).toString(), kind_.family));
}

void PendingVoucherList::clearClick()
{
    ClearFormInputs(this);
    resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
}

void PendingVoucherList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        searchButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::vouchers
