#include "purchasing/PurchaseHistoryWindow.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "vouchers/CodeIcons.h"
#include "vouchers/VoucherListParts.h"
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

PurchaseHistoryWindow::PurchaseHistoryWindow(const PurchaseHistoryKind& kind, QWidget* parent)
    : vouchers::HistoryPagesWindow(kind.className, kind.caption, parent), kind_(kind)
{
    QWidget* vouchers = buildHeaderPage();
    QWidget* lines = buildLinePage();
    setPages(vouchers, BtnQuery, lines, BtnQueryMx);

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
    std::tie(gysmc, ywdh, fkfs, fplx, ywy, zdy, stateCombo) = vouchers::placeHeaderFilters(
        filter, page, {u"gysmc"_s, kind_.stateName, kind_.stateItems}, {u"供应商名:"_s, kind_.stateCaption});
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 2, page, u"rq1"_s, u"rq2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(vouchers::matchRadioBox(page, u"R"_s, &R_jq, &R_mh));
    choices->addWidget(vouchers::sourceRadioBox(page, u"R_rkd_"_s, &R_rkd_1, &R_rkd_2, &R_rkd_3));
    choices->addStretch();
    BtnQuery = makeButton(page, u"查询[F1]"_s, u"BtnQuery"_s);
    BtnDetail = makeButton(page, u"明细"_s, u"BtnDetail"_s);
    BtnPrint = makeButton(page, u"打印"_s, u"BtnPrint"_s);
    BtnXls = makeButton(page, u"导出"_s, u"BtnXls"_s);
    BtnClear = makeButton(page, u"清除[&C]"_s, u"BtnClear"_s);
    for (QPushButton* b : {BtnQuery, BtnDetail, BtnPrint, BtnXls, BtnClear}) choices->addWidget(b);

    GridEh_rkd = vouchers::makeStripedGrid(page, u"GridEh_rkd"_s, kind_.headerColumns);
    layout->addWidget(GridEh_rkd, 1);
    if (kind_.takeOverState) {
        // The take-over mark as its icon, with the legend of the three.
        vouchers::showCodeIcons(*GridEh_rkd, u"dh_bs"_s);
        auto* legend = new QHBoxLayout;
        layout->addLayout(legend);
        legend->addWidget(vouchers::codeIconLegend(page, u"0"_s, u"- 整单未入"_s));
        legend->addWidget(vouchers::codeIconLegend(page, u"1"_s, u"- 部分转入"_s));
        legend->addWidget(vouchers::codeIconLegend(page, u"2"_s, u"- 全部己入"_s));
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
    std::tie(pjbm, pjmc, gysmc_mx, cx, cd, ck) = vouchers::placeLineFilters(filter, page, u"gysmc_mx"_s, u"供应商:"_s, u"仓库:"_s);
    std::tie(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2) = vouchers::placeTickedDates(filter, 2, page, u"rqmx_1"_s, u"rqmx_2"_s);

    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    choices->addWidget(vouchers::matchRadioBox(page, u"Rmx"_s, &Rmx_jq, &Rmx_mh));
    choices->addWidget(vouchers::sourceRadioBox(page, u"R_rkmx_"_s, &R_rkmx_1, &R_rkmx_2, &R_rkmx_3));
    choices->addStretch();
    BtnQueryMx = makeButton(page, u"查询[F1]"_s, u"BtnQueryMx"_s);
    BtnPrintMx = makeButton(page, u"打印"_s, u"BtnPrintMx"_s);
    BtnXlsMx = makeButton(page, u"导出"_s, u"BtnXlsMx"_s);
    BtnDetailMx = makeButton(page, u"明细"_s, u"BtnDetailMx"_s);
    BtnDetailMx->hide();
    for (QPushButton* b : {BtnQueryMx, BtnPrintMx, BtnXlsMx, BtnDetailMx}) choices->addWidget(b);

    GridEh_rkd_mx = vouchers::makeStripedGrid(page, u"GridEh_rkd_mx"_s, kind_.lineColumns);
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
    runShowingErrors([this] { vouchers::fillHistoryCombos(ywy, zdy, fkfs, fplx, cx, cd, ck); });
    setDefaultDates();
    const bool exact = exactSearchPreset(userContext().Parameters);
    (exact ? R_jq : R_mh)->setChecked(true);
    (exact ? Rmx_jq : Rmx_mh)->setChecked(true);
}

void PurchaseHistoryWindow::setDefaultDates()
{
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    vouchers::resetTickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
}

vouchers::HistoryHeaderSearch PurchaseHistoryWindow::headerSearch() const
{
    vouchers::HistoryHeaderSearch search;
    search.kind = VoucherKind;
    search.source = vouchers::tickedSource(R_rkd_2, R_rkd_3);
    search.exact = R_jq->isChecked();
    search.gysmc = gysmc->text();
    search.ywdh = ywdh->text();
    search.fkfs = fkfs->currentText();
    search.fplx = fplx->currentText();
    search.zdy = zdy->currentText();
    search.ywy = ywy->currentText();
    (kind_.takeOverState ? search.takeOverState : search.paymentState) = stateCombo->currentText();
    search.dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    return search;
}

vouchers::HistoryLineSearch PurchaseHistoryWindow::lineSearch() const
{
    vouchers::HistoryLineSearch search;
    search.kind = VoucherKind;
    search.source = vouchers::tickedSource(R_rkmx_2, R_rkmx_3);
    search.exact = Rmx_jq->isChecked();
    search.pjbm = pjbm->text();
    search.pjmc = pjmc->text();
    search.gysmc = gysmc_mx->text();
    search.cx = cx->currentText();
    search.cd = cd->currentText();
    search.ck = ck->currentText();
    search.dates = vouchers::tickedDates(rqmx_1_bs, rqmx_1, rqmx_2_bs, rqmx_2);
    return search;
}

void PurchaseHistoryWindow::runSearch(DataGrid* grid, const vouchers::HistoryQuery& query)
{
    runShowingErrors([&] { grid->setQuery(Data().Conn(), query.sql, query.binds); });
}

void PurchaseHistoryWindow::BtnQueryClick() { runSearch(GridEh_rkd, vouchers::historyHeaderQuery(userContext(), headerSearch())); }

void PurchaseHistoryWindow::BtnQueryMxClick()
{
    runSearch(GridEh_rkd_mx, vouchers::historyLineQuery(userContext(), lineSearch()));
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
    runShowingErrors([&] { reprintPurchaseVoucher(Data().Conn(), userContext(), number); });
}

void PurchaseHistoryWindow::BtnPrintMxClick()
{
    if (!kind_.linePrint) return;
    printGridList(u"jhls_mx.grf"_s, *GridEh_rkd_mx);
}

void PurchaseHistoryWindow::BtnClearClick()
{
    ClearFormInputs(this);
    setDefaultDates();
}

}  // namespace axle::purchasing
