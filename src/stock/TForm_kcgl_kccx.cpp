/*
 * Shows stock rows without changing them and leads from a row to its part's history. The base
 * class supplies the list and its filter; this class adds the shortage and overstock queries, two
 * history windows, export and print. The limit queries replace the statement in the shared DBGrid,
 * so a later export, print or history call works on their rows. History calls pass through
 * historyPresets, which turns the current row into search values.
 */
#include "stock/TForm_kcgl_kccx.h"

#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/ListWindowKit.h"
#include "stock/StockPopups.h"
#include "stock/StockQueries.h"
#include "shell/Rights.h"

#include <QHBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_kcgl_kccx::TForm_kcgl_kccx(QWidget* parent) : StockListWindow(StockGridKind::Query, parent)
{
    setObjectName(u"Form_kcgl_kccx"_s);
    setWindowTitle(u"库存查询"_s);
    QHBoxLayout* tools = toolBar();
    QList<QAction*> entries;
    // Both drop-downs deliver their actions through the same list, so the pointers must be taken
    // out before the next call: at(0) is N_qh after the first and N_rkls after the second.
    BtnQhjy = addDropDownButton(tools, u"BtnQhjy"_s, u"缺货积压"_s,
                                {{u"N_qh"_s, u"- 配件缺货"_s}, {u"N_jy"_s, u"- 配件积压"_s}}, entries);
    N_qh = entries.at(0);
    N_jy = entries.at(1);
    BtnLscx = addDropDownButton(tools, u"BtnLscx"_s, u"历史查询"_s,
                                {{u"N_rkls"_s, u"- 入库历史"_s}, {u"N_xsls"_s, u"- 销售历史"_s}}, entries);
    N_rkls = entries.at(0);
    N_xsls = entries.at(1);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    tools->addStretch();
    connect(N_qh, &QAction::triggered, this, &TForm_kcgl_kccx::N_qhClick);
    connect(N_jy, &QAction::triggered, this, &TForm_kcgl_kccx::N_jyClick);
    connect(N_rkls, &QAction::triggered, this, &TForm_kcgl_kccx::N_rklsClick);
    connect(N_xsls, &QAction::triggered, this, &TForm_kcgl_kccx::N_xslsClick);
    connect(BtnXls, &QToolButton::clicked, this, &TForm_kcgl_kccx::BtnXlsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &TForm_kcgl_kccx::BtnPrintClick);
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::reject);
    attachLookup(u"kccx_pjmc"_s);
}

void TForm_kcgl_kccx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_kcgl_kccx::FormShow()
{
    ApplyToolButtonRight(BtnXls, u"qx170"_s);
    ApplyToolButtonRight(BtnPrint, u"qx171"_s);
    prepareShow();
}

// Only the engine and the limit go into the query. The window's filter inputs play no part, and no
// tenant is passed.
void TForm_kcgl_kccx::showLimitRows(StockLimit limit)
{
    Database& db = Data().Conn();
    const BoundCondition query = stockLimitQuery(db.engine(), limit);
    runShowingErrors([&] { DBGrid->setQuery(db, query.text, query.binds); });
}

void TForm_kcgl_kccx::N_qhClick() { showLimitRows(StockLimit::Shortage); }

void TForm_kcgl_kccx::N_jyClick() { showLimitRows(StockLimit::Overstock); }

// Returns nothing when the list holds no rows or has no current one, and both callers then do
// nothing. The texts come from the grid, not from a new read of the database.
std::optional<HistoryPresets> TForm_kcgl_kccx::historyPresets(const QString& storeMarker) const
{
    if (!listHoldsRows() || DBGrid->currentRow() < 0) return std::nullopt;
    const auto text = [this](const QString& field) { return DBGrid->value(field).toString(); };
    HistoryPresets presets;
    presets.pjbm = text(u"pjbm"_s);
    presets.pjmc = text(u"pjmc"_s);
    presets.cx = text(u"cx"_s);
    presets.cd = text(u"cd"_s);
    // With the marker "0" the row's store goes into the presets. Any other text, an empty one
    // included, leaves ck unset, so the history is not tied to this store.
    if (text(storeMarker) == u"0"_s) presets.ck = text(u"ck"_s);
    return presets;
}

void TForm_kcgl_kccx::N_rklsClick()
{
    if (const auto presets = historyPresets(u"ck_bs"_s)) purchaseHistoryOpener.open(*presets);
}

// Sales history goes by jjkc_bs where purchase history goes by ck_bs. A row with ck_bs "1" and
// jjkc_bs "0" therefore passes its store on here but not there.
void TForm_kcgl_kccx::N_xslsClick()
{
    if (const auto presets = historyPresets(u"jjkc_bs"_s)) salesHistoryOpener.open(*presets);
}

void TForm_kcgl_kccx::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*DBGrid, this);
}

void TForm_kcgl_kccx::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printStockList(*DBGrid, u"库存清单"_s);
}

}  // namespace axle::stock
