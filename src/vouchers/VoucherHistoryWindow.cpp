#include "vouchers/VoucherHistoryWindow.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/SearchCondition.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "vouchers/CodeIcons.h"
#include "vouchers/VoucherListParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

VoucherHistoryWindow::VoucherHistoryWindow(const VoucherHistoryKind& kind, QWidget* parent)
    : HistoryPagesWindow(kind.className, kind.caption, parent), kind_(kind)
{
    QWidget* vouchers = buildHeaderPage();
    QWidget* lines = buildLinePage();
    setPages(vouchers, headerQuery, lines, lineQuery);

    connect(headerQuery, &QPushButton::clicked, this, &VoucherHistoryWindow::headerQueryClick);
    connect(lineQuery, &QPushButton::clicked, this, &VoucherHistoryWindow::lineQueryClick);
    connect(headerDetail, &QPushButton::clicked, this, &VoucherHistoryWindow::headerDetailClick);
    connect(headerPrint, &QPushButton::clicked, this, &VoucherHistoryWindow::headerPrintClick);
    if (headerFinancePrint)
        connect(headerFinancePrint, &QPushButton::clicked, this, &VoucherHistoryWindow::headerFinancePrintClick);
    connect(linePrint, &QPushButton::clicked, this, &VoucherHistoryWindow::linePrintClick);
    connect(headerClear, &QPushButton::clicked, this, &VoucherHistoryWindow::headerClearClick);
    connect(headerExport, &QPushButton::clicked, this, [this] { ExportGridToFile(*headerGrid, this); });
    connect(lineExport, &QPushButton::clicked, this, [this] { ExportGridToFile(*lineGrid, this); });
    FormKeyNavigate(this, {headerGrid, lineGrid});
}

QWidget* VoucherHistoryWindow::buildHeaderPage()
{
    const VoucherHistoryNames& names = kind_.names;
    auto* page = new QWidget(PageControl);
    auto* layout = new QVBoxLayout(page);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    std::tie(partner, ywdh, fkfs, fplx, ywy, zdy, stateCombo) =
        placeHeaderFilters(filter, page, {names.partner, kind_.stateName, kind_.stateItems},
                           {kind_.captions.partner, kind_.stateCaption});
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = placeTickedDates(filter, 2, page, u"rq1"_s, u"rq2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(matchRadioBox(page, u"R"_s, &exactHeaders, &fuzzyHeaders));
    choices->addWidget(sourceRadioBox(page, names.headerSource, &currentHeaders, &archivedHeaders, &bothHeaders));
    choices->addStretch();
    headerQuery = makeButton(page, u"查询[F1]"_s, names.query);
    headerDetail = makeButton(page, u"明细"_s, names.detail);
    headerPrint = makeButton(page, kind_.captions.print, names.print);
    if (!names.financePrint.isEmpty()) headerFinancePrint = makeButton(page, u"打印财务单"_s, names.financePrint);
    headerExport = makeButton(page, kind_.captions.exportList, names.exportList);
    headerClear = makeButton(page, u"清除[&C]"_s, names.clear);
    for (QPushButton* b : {headerQuery, headerDetail, headerPrint, headerFinancePrint, headerExport, headerClear})
        if (b) choices->addWidget(b);

    headerGrid = makeStripedGrid(page, names.headerGrid, kind_.headerColumns);
    layout->addWidget(headerGrid, 1);
    if (kind_.takeOverState) {
        // The carry mark as its icon, with the legend of the three.
        showCodeIcons(*headerGrid, voucherFamily(kind_.family).carryColumn);
        auto* legend = new QHBoxLayout;
        layout->addLayout(legend);
        legend->addWidget(codeIconLegend(page, u"0"_s, u"- 整单未入"_s));
        legend->addWidget(codeIconLegend(page, u"1"_s, u"- 部分转入"_s));
        legend->addWidget(codeIconLegend(page, u"2"_s, u"- 全部己入"_s));
        legend->addStretch();
    }
    return page;
}

QWidget* VoucherHistoryWindow::buildLinePage()
{
    const VoucherHistoryNames& names = kind_.names;
    auto* page = new QWidget(PageControl);
    auto* layout = new QVBoxLayout(page);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    std::tie(pjbm, pjmc, linePartner, cx, cd, ck) =
        placeLineFilters(filter, page, names.linePartner, kind_.captions.linePartner, kind_.captions.store);
    std::tie(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2) = placeTickedDates(filter, 2, page, u"rqmx_1"_s, u"rqmx_2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(matchRadioBox(page, u"Rmx"_s, &exactLines, &fuzzyLines));
    choices->addWidget(sourceRadioBox(page, names.lineSource, &currentLines, &archivedLines, &bothLines));
    choices->addStretch();
    lineQuery = makeButton(page, u"查询[F1]"_s, names.lineQuery);
    linePrint = makeButton(page, u"打印"_s, names.linePrint);
    lineExport = makeButton(page, u"导出"_s, names.lineExport);
    lineDetail = makeButton(page, u"明细"_s, names.lineDetail);
    lineDetail->hide();
    for (QPushButton* b : {lineQuery, linePrint, lineExport, lineDetail}) choices->addWidget(b);

    lineGrid = makeStripedGrid(page, names.lineGrid, kind_.lineColumns);
    layout->addWidget(lineGrid, 1);
    return page;
}

void VoucherHistoryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Attached once the window is of its final class: the lookup checks the host.
    if (lookups_.empty()) {
        lookups_.push_back(LookupTargets::attach(kind_.keyPrefix + u"_"_s + kind_.names.partner, partner));
        lookups_.push_back(LookupTargets::attach(kind_.keyPrefix + u"_"_s + kind_.names.linePartner, linePartner));
        lookups_.push_back(LookupTargets::attach(kind_.keyPrefix + u"_pjmc"_s, pjmc));
    }
    runShowingErrors([this] { fillHistoryCombos(ywy, zdy, fkfs, fplx, cx, cd, ck); });
    setDefaultDates();
    const bool exact = exactSearchPreset(userContext().Parameters);
    (exact ? exactHeaders : fuzzyHeaders)->setChecked(true);
    (exact ? exactLines : fuzzyLines)->setChecked(true);
}

void VoucherHistoryWindow::setDefaultDates()
{
    resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    resetTickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
}

HistoryHeaderSearch VoucherHistoryWindow::headerSearch() const
{
    HistoryHeaderSearch search;
    search.family = kind_.family;
    search.kind = VoucherKind;
    search.source = tickedSource(archivedHeaders, bothHeaders);
    search.exact = exactHeaders->isChecked();
    search.gysmc = partner->text();
    search.ywdh = ywdh->text();
    search.fkfs = fkfs->currentText();
    search.fplx = fplx->currentText();
    search.zdy = zdy->currentText();
    search.ywy = ywy->currentText();
    (kind_.takeOverState ? search.takeOverState : search.paymentState) = stateCombo->currentText();
    search.dates = tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    return search;
}

HistoryLineSearch VoucherHistoryWindow::lineSearch() const
{
    HistoryLineSearch search;
    search.family = kind_.family;
    search.kind = VoucherKind;
    search.source = tickedSource(archivedLines, bothLines);
    search.exact = exactLines->isChecked();
    search.pjbm = pjbm->text();
    search.pjmc = pjmc->text();
    search.gysmc = linePartner->text();
    search.cx = cx->currentText();
    search.cd = cd->currentText();
    search.ck = ck->currentText();
    search.dates = tickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
    return search;
}

void VoucherHistoryWindow::runSearch(DataGrid* grid, const HistoryQuery& query)
{
    runShowingErrors([&] { grid->setQuery(Data().Conn(), query.sql, query.binds); });
}

void VoucherHistoryWindow::headerQueryClick()
{
    const HistoryHeaderSearch search = headerSearch();
    runSearch(headerGrid, historyHeaderQuery(userContext(), search));
    headerGrid->setProperty("archived", search.source == HistorySourceChoice::Archive);
}

void VoucherHistoryWindow::lineQueryClick() { runSearch(lineGrid, historyLineQuery(userContext(), lineSearch())); }

void VoucherHistoryWindow::headerDetailClick()
{
    if (!headerGrid->isOpen() || headerGrid->recordCount() == 0) return;
    openDetails(headerGrid->value(u"ywdh"_s).toString());
}

void VoucherHistoryWindow::askAndReprint(bool finance)
{
    if (!headerGrid->isOpen() || headerGrid->recordCount() == 0) return;
    const QString number = headerGrid->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"您确认要打印单号为["_s + number + (finance ? u"]的财务单据吗?"_s : u"]的业务单据吗?"_s),
                         QString(), u"2"_s))
        return;
    // An archived row: listed from the archive, or marked so by the view over both.
    const bool archived =
        headerGrid->property("archived").toBool() || headerGrid->value(u"ls_bs"_s).toString() == u"1"_s;
    reprint(number, archived, finance);
}

void VoucherHistoryWindow::headerPrintClick() { askAndReprint(false); }

void VoucherHistoryWindow::headerFinancePrintClick() { askAndReprint(true); }

void VoucherHistoryWindow::linePrintClick()
{
    if (kind_.linePrintTemplate.isEmpty()) return;
    printGridList(kind_.linePrintTemplate, *lineGrid, linePrintParameters());
}

void VoucherHistoryWindow::headerClearClick()
{
    ClearFormInputs(this);
    setDefaultDates();
}

}  // namespace axle::vouchers
