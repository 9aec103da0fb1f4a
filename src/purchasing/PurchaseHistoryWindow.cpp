#include "purchasing/PurchaseHistoryWindow.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "masterdata/ListWindowKit.h"
#include "masterdata/SearchCondition.h"
#include "purchasing/CodeIcons.h"
#include "purchasing/PurchaseListParts.h"
#include "purchasing/PurchaseReprint.h"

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

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

HistorySourceChoice sourceOf(const QRadioButton* archive, const QRadioButton* both)
{
    if (archive->isChecked()) return HistorySourceChoice::Archive;
    if (both->isChecked()) return HistorySourceChoice::Both;
    return HistorySourceChoice::Current;
}

}  // namespace

PurchaseHistoryWindow::PurchaseHistoryWindow(const PurchaseHistoryKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind)
{
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    resize(1100, 680);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    layout->addWidget(PageControl);
    TabSheet1 = buildHeaderPage();
    TabSheet2 = buildLinePage();
    PageControl->addTab(TabSheet1, u"业务单号"_s);
    PageControl->addTab(TabSheet2, u"业务明细"_s);

    connect(BtnQuery, &QPushButton::clicked, this, &PurchaseHistoryWindow::BtnQueryClick);
    connect(BtnQueryMx, &QPushButton::clicked, this, &PurchaseHistoryWindow::BtnQueryMxClick);
    connect(BtnDetail, &QPushButton::clicked, this, &PurchaseHistoryWindow::BtnDetailClick);
    connect(BtnPrint, &QPushButton::clicked, this, &PurchaseHistoryWindow::BtnPrintClick);
    connect(BtnPrintMx, &QPushButton::clicked, this, &PurchaseHistoryWindow::BtnPrintMxClick);
    connect(BtnClear, &QPushButton::clicked, this, &PurchaseHistoryWindow::BtnClearClick);
    connect(BtnXls, &QPushButton::clicked, this, [this] { ExportGridToFile(*GridEh_rkd, this); });
    connect(BtnXlsMx, &QPushButton::clicked, this, [this] { ExportGridToFile(*GridEh_rkd_mx, this); });
    FormKeyNavigate(this, {GridEh_rkd, GridEh_rkd_mx});
}

QWidget* PurchaseHistoryWindow::buildHeaderPage()
{
    auto* page = new QWidget(PageControl);
    auto* layout = new QVBoxLayout(page);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    gysmc = makeLineEdit(page, u"gysmc"_s);
    ywdh = makeLineEdit(page, u"ywdh"_s);
    fkfs = makeEditableCombo(page, u"fkfs"_s);
    fplx = makeEditableCombo(page, u"fplx"_s);
    ywy = makeEditableCombo(page, u"ywy"_s);
    zdy = makeEditableCombo(page, u"zdy"_s);
    stateCombo = makeEditableCombo(page, kind_.stateName);
    stateCombo->addItems(kind_.stateItems);
    stateCombo->setCurrentIndex(-1);
    stateCombo->setEditText({});
    placeLabelled(filter, 0, 0, u"供应商名:"_s, gysmc);
    placeLabelled(filter, 0, 1, u"业务单号:"_s, ywdh);
    placeLabelled(filter, 0, 2, u"付款方式:"_s, fkfs);
    placeLabelled(filter, 0, 3, u"发票类型:"_s, fplx);
    placeLabelled(filter, 1, 0, u"业 务 员:"_s, ywy);
    placeLabelled(filter, 1, 1, u"制 单 员:"_s, zdy);
    placeLabelled(filter, 1, 2, kind_.stateCaption, stateCombo);

    std::tie(rq1_bs, rq1, rq2_bs, rq2) = placeTickedDates(filter, 2, page, u"rq1"_s, u"rq2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(radioBox(page, {{u"R_jq"_s, u"精确查询"_s, &R_jq}, {u"R_mh"_s, u"模糊查询"_s, &R_mh}}, false));
    choices->addWidget(radioBox(
        page, {{u"R_rkd_1"_s, u"当前记录"_s, &R_rkd_1}, {u"R_rkd_2"_s, u"历史记录"_s, &R_rkd_2}, {u"R_rkd_3"_s, u"关联查询"_s, &R_rkd_3}},
        true));
    choices->addStretch();
    BtnQuery = makeButton(page, u"查询[F1]"_s, u"BtnQuery"_s);
    BtnDetail = makeButton(page, u"明细"_s, u"BtnDetail"_s);
    BtnPrint = makeButton(page, u"打印"_s, u"BtnPrint"_s);
    BtnXls = makeButton(page, u"导出"_s, u"BtnXls"_s);
    BtnClear = makeButton(page, u"清除[&C]"_s, u"BtnClear"_s);
    for (QPushButton* b : {BtnQuery, BtnDetail, BtnPrint, BtnXls, BtnClear}) choices->addWidget(b);

    GridEh_rkd = makeStripedGrid(page, u"GridEh_rkd"_s, kind_.headerColumns);
    layout->addWidget(GridEh_rkd, 1);
    if (kind_.takeOverState) {
        // The take-over mark as its icon, with the legend of the three.
        showCodeIcons(*GridEh_rkd, u"dh_bs"_s);
        auto* legend = new QHBoxLayout;
        layout->addLayout(legend);
        legend->addWidget(codeIconLegend(page, u"0"_s, u"- 整单未入"_s));
        legend->addWidget(codeIconLegend(page, u"1"_s, u"- 部分转入"_s));
        legend->addWidget(codeIconLegend(page, u"2"_s, u"- 全部己入"_s));
        legend->addStretch();
    }
    return page;
}

QWidget* PurchaseHistoryWindow::buildLinePage()
{
    auto* page = new QWidget(PageControl);
    auto* layout = new QVBoxLayout(page);
    auto* filter = new QGridLayout;
    layout->addLayout(filter);
    pjbm = makeLineEdit(page, u"pjbm"_s);
    pjmc = makeLineEdit(page, u"pjmc"_s);
    gysmc_mx = makeLineEdit(page, u"gysmc_mx"_s);
    cx = makeEditableCombo(page, u"cx"_s);
    cd = makeEditableCombo(page, u"cd"_s);
    ck = makeEditableCombo(page, u"ck"_s);
    placeLabelled(filter, 0, 0, u"编码:"_s, pjbm);
    placeLabelled(filter, 0, 1, u"名称:"_s, pjmc);
    placeLabelled(filter, 0, 2, u"供应商:"_s, gysmc_mx);
    placeLabelled(filter, 1, 0, u"车型:"_s, cx);
    placeLabelled(filter, 1, 1, u"产地:"_s, cd);
    placeLabelled(filter, 1, 2, u"仓库:"_s, ck);
    std::tie(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2) = placeTickedDates(filter, 2, page, u"rqmx_1"_s, u"rqmx_2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(radioBox(page, {{u"Rmx_jq"_s, u"精确查询"_s, &Rmx_jq}, {u"Rmx_mh"_s, u"模糊查询"_s, &Rmx_mh}}, false));
    choices->addWidget(radioBox(
        page,
        {{u"R_rkmx_1"_s, u"当前记录"_s, &R_rkmx_1}, {u"R_rkmx_2"_s, u"历史记录"_s, &R_rkmx_2}, {u"R_rkmx_3"_s, u"关联查询"_s, &R_rkmx_3}},
        true));
    choices->addStretch();
    BtnQueryMx = makeButton(page, u"查询[F1]"_s, u"BtnQueryMx"_s);
    BtnPrintMx = makeButton(page, u"打印"_s, u"BtnPrintMx"_s);
    BtnXlsMx = makeButton(page, u"导出"_s, u"BtnXlsMx"_s);
    BtnDetailMx = makeButton(page, u"明细"_s, u"BtnDetailMx"_s);
    BtnDetailMx->hide();
    for (QPushButton* b : {BtnQueryMx, BtnPrintMx, BtnXlsMx, BtnDetailMx}) choices->addWidget(b);

    GridEh_rkd_mx = makeStripedGrid(page, u"GridEh_rkd_mx"_s, kind_.lineColumns);
    layout->addWidget(GridEh_rkd_mx, 1);
    return page;
}

void PurchaseHistoryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // Attached once the window is of its final class: the lookup checks the host.
    if (lookups_.empty()) {
        lookups_.push_back(LookupTargets::attach(kind_.keyPrefix + u"_gysmc"_s, gysmc));
        lookups_.push_back(LookupTargets::attach(kind_.keyPrefix + u"_gysmc_mx"_s, gysmc_mx));
        lookups_.push_back(LookupTargets::attach(kind_.keyPrefix + u"_pjmc"_s, pjmc));
    }
    masterdata::runShowingErrors([this] { fillCombos(); });
    setDefaultDates();
    const bool exact = masterdata::exactSearchPreset(userContext().Parameters);
    (exact ? R_jq : R_mh)->setChecked(true);
    (exact ? Rmx_jq : Rmx_mh)->setChecked(true);
}

void PurchaseHistoryWindow::fillCombos()
{
    fillStaffCombos(ywy, zdy);
    masterdata::fillDictionaryCombo(fkfs, u"付款方式"_s);
    masterdata::fillDictionaryCombo(fplx, u"发票类型"_s);
    masterdata::fillDictionaryCombo(cx, u"车型"_s);
    masterdata::fillDictionaryCombo(cd, u"产地"_s);
    masterdata::fillDictionaryCombo(ck, u"仓库"_s);
}

void PurchaseHistoryWindow::setDefaultDates()
{
    resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    resetTickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
}

HistoryHeaderSearch PurchaseHistoryWindow::headerSearch() const
{
    HistoryHeaderSearch search;
    search.kind = VoucherKind;
    search.source = sourceOf(R_rkd_2, R_rkd_3);
    search.exact = R_jq->isChecked();
    search.gysmc = gysmc->text();
    search.ywdh = ywdh->text();
    search.fkfs = fkfs->currentText();
    search.fplx = fplx->currentText();
    search.zdy = zdy->currentText();
    search.ywy = ywy->currentText();
    (kind_.takeOverState ? search.takeOverState : search.paymentState) = stateCombo->currentText();
    search.dates = tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    return search;
}

HistoryLineSearch PurchaseHistoryWindow::lineSearch() const
{
    HistoryLineSearch search;
    search.kind = VoucherKind;
    search.source = sourceOf(R_rkmx_2, R_rkmx_3);
    search.exact = Rmx_jq->isChecked();
    search.pjbm = pjbm->text();
    search.pjmc = pjmc->text();
    search.gysmc = gysmc_mx->text();
    search.cx = cx->currentText();
    search.cd = cd->currentText();
    search.ck = ck->currentText();
    search.dates = tickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
    return search;
}

void PurchaseHistoryWindow::runSearch(DataGrid* grid, const HistoryQuery& query)
{
    masterdata::runShowingErrors([&] { grid->setQuery(Data().Conn(), query.sql, query.binds); });
}

void PurchaseHistoryWindow::BtnQueryClick() { runSearch(GridEh_rkd, historyHeaderQuery(userContext(), headerSearch())); }

void PurchaseHistoryWindow::BtnQueryMxClick()
{
    runSearch(GridEh_rkd_mx, historyLineQuery(userContext(), lineSearch()));
}

void PurchaseHistoryWindow::BtnDetailClick()
{
    if (!GridEh_rkd->isOpen() || GridEh_rkd->recordCount() == 0) return;
    openDetails(GridEh_rkd->value(u"ywdh"_s).toString());
}

void PurchaseHistoryWindow::BtnPrintClick()
{
    if (!GridEh_rkd->isOpen() || GridEh_rkd->recordCount() == 0) return;
    const QString number = GridEh_rkd->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"您确认要打印单号为["_s + number + u"]的业务单据吗?"_s, QString(), u"2"_s)) return;
    rk_print_ywdj();
}

void PurchaseHistoryWindow::rk_print_ywdj()
{
    if (!GridEh_rkd->isOpen() || GridEh_rkd->recordCount() == 0) return;
    const QString number = GridEh_rkd->value(u"ywdh"_s).toString();
    masterdata::runShowingErrors([&] { reprintPurchaseVoucher(Data().Conn(), userContext(), number); });
}

void PurchaseHistoryWindow::BtnPrintMxClick()
{
    if (!kind_.linePrint) return;
    masterdata::printGridList(u"jhls_mx.grf"_s, *GridEh_rkd_mx);
}

void PurchaseHistoryWindow::BtnClearClick()
{
    ClearFormInputs(this);
    setDefaultDates();
}

void PurchaseHistoryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        (PageControl->currentWidget() == TabSheet2 ? BtnQueryMx : BtnQuery)->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && lookupListVisible()) {
        closeLookupList();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PurchaseHistoryWindow::closeEvent(QCloseEvent* event)
{
    closeLookupList();
    QDialog::closeEvent(event);
}

}  // namespace axle::purchasing
