/*
 * Builds a two-page report window from a StatisticsWindowKind and turns its filter widgets into
 * queries for two grids, one of vouchers and one of voucher lines. The constructor creates both
 * pages, hands them to the base class and connects the buttons. When the program shows the window,
 * the dates and radio choices go back to their start state. A search copies the widgets into a
 * plain struct, has the query built for kind_.side and the signed-in user, and opens the grid with
 * it; print and export then work on that grid. A derived class supplies the kind and the viewer
 * for a listed voucher.
 */
#include "accounts/StatisticsWindow.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "vouchers/CodeIcons.h"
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
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::accounts {

using namespace Qt::StringLiterals;
using vouchers::radioBox;

namespace {

// The "全部" button is not asked for: whatever is neither own nor transfer counts as All, a group
// with nothing ticked included.
StatisticsKind kindOf(const QRadioButton* own, const QRadioButton* transfer)
{
    if (own->isChecked()) return StatisticsKind::Own;
    if (transfer->isChecked()) return StatisticsKind::Transfer;
    return StatisticsKind::All;
}

}  // namespace

StatisticsWindow::StatisticsWindow(const StatisticsWindowKind& kind, QWidget* parent)
    : HistoryPagesWindow(kind.className, kind.caption, parent), kind_(kind)
{
    // Both builders must run before setPages and the connects, because the widget members hold no
    // value until the builders assign them.
    QWidget* vouchers = buildHeaderPage();
    QWidget* lines = buildLinePage();
    setPages(vouchers, Btn_search, lines, BtnMx_search);

    connect(Btn_search, &QPushButton::clicked, this, &StatisticsWindow::Btn_searchClick);
    connect(BtnMx_search, &QPushButton::clicked, this, &StatisticsWindow::BtnMx_searchClick);
    connect(Btn_1, &QPushButton::clicked, this, &StatisticsWindow::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &StatisticsWindow::Btn_2Click);
    connect(Btnmx_2, &QPushButton::clicked, this, &StatisticsWindow::Btnmx_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &StatisticsWindow::Btn_3Click);
    connect(Btnmx_3, &QPushButton::clicked, this, &StatisticsWindow::Btnmx_3Click);
    connect(Btn_clear, &QPushButton::clicked, this, &StatisticsWindow::Btn_clearClick);
    FormKeyNavigate(this, {headerGrid, lineGrid});
}

// The suffix keeps the object names of the two pages apart: an empty one gives "R_db" and "R_all",
// "_mx" gives "R_db_mx" and "R_all_mx". The buttons come back through the three pointers.
QWidget* StatisticsWindow::kindBox(QWidget* page, const QString& suffix, QRadioButton** own, QRadioButton** transfer,
                                   QRadioButton** all)
{
    return radioBox(page,
                    {{kind_.ownKindName + suffix, kind_.ownKindCaption, own},
                     {QString(u"R_db"_s + suffix), u"调拨"_s, transfer},
                     {QString(u"R_all"_s + suffix), u"全部"_s, all}},
                    false);
}

QWidget* StatisticsWindow::buildHeaderPage()
{
    auto* page = new QWidget(PageControl);
    auto* layout = new QVBoxLayout(page);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    // The result is unpacked by position. fkfs, fplx, ywy and zdy are all combo boxes, so a wrong
    // order here would still compile and quietly swap the filters.
    std::tie(partner, ywdh, fkfs, fplx, ywy, zdy, fkzt) = vouchers::placeHeaderFilters(
        filter, page, {kind_.side->family.partner, u"fkzt"_s, kind_.side->family.paymentStates},
        {kind_.partnerCaption, u"付款状态:"_s, u"业务员:"_s, u"制单员:"_s});
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 2, page, u"rq1"_s, u"rq2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(vouchers::matchRadioBox(page, u"R"_s, &R_jq, &R_mh));
    choices->addWidget(vouchers::sourceRadioBox(page, kind_.sourcePrefix, &source1, &source2, &source3));
    choices->addWidget(kindBox(page, {}, &kindOwn, &R_db, &R_all));
    choices->addStretch();
    Btn_search = makeButton(page, u"查询[F1]"_s, u"Btn_search"_s);
    Btn_1 = makeButton(page, u"明细"_s, u"Btn_1"_s);
    Btn_2 = makeButton(page, u"打印"_s, u"Btn_2"_s);
    Btn_3 = makeButton(page, u"导出"_s, u"Btn_3"_s);
    Btn_clear = makeButton(page, u"清除[&C]"_s, u"Btn_clear"_s);
    for (QPushButton* b : {Btn_search, Btn_1, Btn_2, Btn_3, Btn_clear}) choices->addWidget(b);

    headerGrid = vouchers::makeStripedGrid(page, kind_.gridName, kind_.headerColumns);
    layout->addWidget(headerGrid, 1);
    return page;
}

QWidget* StatisticsWindow::buildLinePage()
{
    auto* page = new QWidget(PageControl);
    auto* layout = new QVBoxLayout(page);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    // Unpacked by position as on the voucher page, but in this page's own order: the partner edit
    // comes third, after the part code and name.
    std::tie(pjbm, pjmc, partner_mx, cx, cd, ck) = vouchers::placeLineFilters(
        filter, page, QString(kind_.side->family.partner + u"_mx"_s), kind_.linePartnerCaption, u"仓  库:"_s);
    std::tie(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2) =
        vouchers::placeTickedDates(filter, 2, page, u"rqmx_1"_s, u"rqmx_2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(vouchers::matchRadioBox(page, u"Rmx"_s, &Rmx_jq, &Rmx_mh));
    choices->addWidget(vouchers::sourceRadioBox(page, kind_.lineSourcePrefix, &lineSource1, &lineSource2, &lineSource3));
    choices->addWidget(kindBox(page, u"_mx"_s, &lineKindOwn, &R_db_mx, &R_all_mx));
    choices->addStretch();
    BtnMx_search = makeButton(page, u"查询[F1]"_s, u"BtnMx_search"_s);
    Btnmx_2 = makeButton(page, u"打印"_s, u"Btnmx_2"_s);
    Btnmx_3 = makeButton(page, u"导出"_s, u"Btnmx_3"_s);
    for (QPushButton* b : {BtnMx_search, Btnmx_2, Btnmx_3}) choices->addWidget(b);

    lineGrid = vouchers::makeStripedGrid(page, kind_.gridName + u"_mx"_s, kind_.lineColumns);
    // An empty field name means no pictures: the sales kind names "ck_dd", the receipt kind leaves
    // it empty.
    if (!kind_.lineKindPictures.isEmpty()) vouchers::showCodeIcons(*lineGrid, kind_.lineKindPictures);
    layout->addWidget(lineGrid, 1);
    return page;
}

void StatisticsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored. Resetting then would throw away the filters the user has set.
    if (event->spontaneous()) return;
    FormShow();
}

void StatisticsWindow::FormShow()
{
    // Attached once the window is of its final class: the lookup checks the host.
    if (lookups_.empty()) {
        // The guards are kept in lookups_, so a later show finds it filled and attaches nothing
        // twice. The key joins prefix and edit name: "rktjbb" and "gysmc" give "rktjbb_gysmc".
        for (QLineEdit* edit : {partner, partner_mx, pjmc})
            lookups_.push_back(LookupTargets::attach(kind_.keyPrefix + u'_' + edit->objectName(), edit));
    }
    // The result is not looked at: if the lists can't be filled, the error is shown and the rest
    // of the reset still runs.
    runShowingErrors([this] { vouchers::fillHistoryCombos(ywy, zdy, fkfs, fplx, cx, cd, ck); });
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    vouchers::resetTickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
    // One preset from the user's parameters decides between exact and loose matching on both
    // pages.
    const bool exact = exactSearchPreset(userContext().Parameters);
    (exact ? R_jq : R_mh)->setChecked(true);
    (exact ? Rmx_jq : Rmx_mh)->setChecked(true);
    source1->setChecked(true);
    lineSource1->setChecked(true);
    R_all->setChecked(true);
    R_all_mx->setChecked(true);
    PageControl->setCurrentWidget(TabSheet1);
}

StatisticsHeaderSearch StatisticsWindow::headerSearch() const
{
    StatisticsHeaderSearch search;
    // source1 is not passed: with neither of the other two ticked, the first source is meant.
    // FormShow ticks source1 to start with.
    search.source = vouchers::tickedSource(source2, source3);
    search.kind = kindOf(kindOwn, R_db);
    search.exact = R_jq->isChecked();
    search.partner = partner->text();
    search.ywdh = ywdh->text();
    search.fkfs = fkfs->currentText();
    search.fplx = fplx->currentText();
    search.zdy = zdy->currentText();
    search.ywy = ywy->currentText();
    search.paymentState = fkzt->currentText();
    search.dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    return search;
}

// Takes a snapshot of the line page only, with the texts as typed and untrimmed; nothing from the
// voucher page's filters flows in.
StatisticsLineSearch StatisticsWindow::lineSearch() const
{
    StatisticsLineSearch search;
    search.source = vouchers::tickedSource(lineSource2, lineSource3);
    search.choice = kindOf(lineKindOwn, R_db_mx);
    search.exact = Rmx_jq->isChecked();
    search.pjbm = pjbm->text();
    search.pjmc = pjmc->text();
    // gysmc carries the partner of either side: in the sales window this is the customer name
    // typed into khmc_mx.
    search.gysmc = partner_mx->text();
    search.cx = cx->currentText();
    search.cd = cd->currentText();
    search.ck = ck->currentText();
    search.dates = vouchers::tickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
    return search;
}

// The caller builds the query before this guard is entered, so only errors from opening the grid
// are caught and shown here.
void StatisticsWindow::runSearch(DataGrid* grid, const HistoryQuery& query)
{
    runShowingErrors([&] { grid->setQuery(Data().Conn(), query.sql, query.binds); });
}

void StatisticsWindow::Btn_searchClick()
{
    runSearch(headerGrid, statisticsHeaderQuery(userContext(), *kind_.side, headerSearch()));
}

void StatisticsWindow::BtnMx_searchClick()
{
    runSearch(lineGrid, statisticsLineQuery(userContext(), *kind_.side, lineSearch()));
}

// The base class picks the page; it got each page's search button through setPages.
void StatisticsWindow::F11Click() { searchCurrentPage(); }

void StatisticsWindow::Btn_1Click()
{
    // Without an opened grid and at least one row there is no voucher number to read, so the click
    // does nothing.
    if (!headerGrid->isOpen() || headerGrid->recordCount() == 0) return;
    openLines(headerGrid->value(u"ywdh"_s).toString());
}

void StatisticsWindow::Btn_2Click() { printGridList(kind_.headerTemplate, *headerGrid); }

void StatisticsWindow::Btnmx_2Click()
{
    // The sales kind passes the title value "ywdh_mc" along; the receipt kind leaves the map
    // empty.
    printGridList(kind_.lineTemplate, *lineGrid, kind_.linePrintParameters);
}

void StatisticsWindow::Btn_3Click()
{
    // An unopened or empty grid is skipped without a message, so no file dialog or empty file
    // comes of it.
    if (headerGrid->isOpen() && headerGrid->recordCount() > 0) ExportGridToFile(*headerGrid, this);
}

void StatisticsWindow::Btnmx_3Click()
{
    if (lineGrid->isOpen() && lineGrid->recordCount() > 0) ExportGridToFile(*lineGrid, this);
}

void StatisticsWindow::Btn_clearClick()
{
    ClearFormInputs(this);
    // Must follow the general clearing, so that whatever it left in these four date widgets is
    // replaced by their start state.
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
}

}  // namespace axle::accounts
