/*
 * Corrects stock rows picked from a filtered list. Actions on one row read it afresh through
 * currentStockRow, load it into a dialog and hand over pjzl_fresh as RefreshList, by which the
 * dialog can reload the list behind it. Deletion works straight from the grid's id, and repricing
 * takes the ids of the whole list. FormShow applies the rights, and the handlers test the enabled
 * state again before they act.
 */
#include "stock/TForm_kcgl_kcxg.h"

#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/ListWindowKit.h"
#include "stock/StockCorrections.h"
#include "stock/TForm_kcgl_kcxg_bs.h"
#include "stock/TForm_kcgl_kcxg_edit.h"
#include "stock/TForm_kcgl_kcxg_tc.h"
#include "stock/TForm_kcgl_kcxg_tj.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QHBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

// One edit mode with what the menu, the dialog caption and the rights check need for it.
struct EditEntry {
    StockEditMode mode;
    const char16_t* caption;
    const char16_t* suffix;  // of the dialog's caption; empty: "库存修改"
    const char* right;
};

// The order is binding. EditClick uses the mode's numeric value as index into this table and into
// its action array, and the constructor and FormShow pair the same positions: index 2 is Prices,
// N_jg and qx175. A new mode needs its place here, in the enum and in all three action arrays, and
// the loops up to 6 must grow with them.
const EditEntry kEditEntries[] = {{StockEditMode::All, u"- 修改全部", u"", "qx173"},
                                  {StockEditMode::Quantity, u"- 修改数量", u"[修改数量]", "qx174"},
                                  {StockEditMode::Prices, u"- 修改价格", u"[修改价格]", "qx175"},
                                  {StockEditMode::Model, u"- 修改车型", u"[修改车型]", "qx176"},
                                  {StockEditMode::Origin, u"- 修改产地", u"[修改产地]", "qx177"},
                                  {StockEditMode::Bin, u"- 修改货位", u"[修改货位]", "qx178"}};

}  // namespace

TForm_kcgl_kcxg::TForm_kcgl_kcxg(QWidget* parent) : StockListWindow(StockGridKind::Correction, parent)
{
    setObjectName(u"Form_kcgl_kcxg"_s);
    setWindowTitle(u"库存修改"_s);
    QHBoxLayout* tools = toolBar();
    QList<std::pair<QString, QString>> modes;
    for (const EditEntry& entry : kEditEntries)
        modes.append({u"N_"_s + stockEditModeCode(entry.mode), QString::fromUtf16(entry.caption)});
    QList<QAction*> entries;
    BtnEdit = addDropDownButton(tools, u"BtnEdit"_s, u"修改"_s, modes, entries);
    QAction** actions[] = {&N_all, &N_sl, &N_jg, &N_cx, &N_cd, &N_hw};
    for (int i = 0; i < 6; ++i) {
        *actions[i] = entries.at(i);
        // The mode is copied into the lambda, because the lambda runs long after the loop variable
        // i is gone.
        connect(entries.at(i), &QAction::triggered, this, [this, mode = kEditEntries[i].mode] { EditClick(mode); });
    }
    BtnDelete = addToolButton(tools, u"BtnDelete"_s, u"删除"_s);
    BtnTc = addToolButton(tools, u"BtnTc"_s, u"配件调仓"_s);
    BtnBs = addToolButton(tools, u"BtnBs"_s, u"配件报损"_s);
    BtnTj = addToolButton(tools, u"BtnTj"_s, u"整批调价"_s);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    tools->addStretch();
    connect(BtnDelete, &QToolButton::clicked, this, &TForm_kcgl_kcxg::BtnDeleteClick);
    connect(BtnTc, &QToolButton::clicked, this, &TForm_kcgl_kcxg::BtnTcClick);
    connect(BtnBs, &QToolButton::clicked, this, &TForm_kcgl_kcxg::BtnBsClick);
    connect(BtnTj, &QToolButton::clicked, this, &TForm_kcgl_kcxg::BtnTjClick);
    connect(BtnXls, &QToolButton::clicked, this, &TForm_kcgl_kcxg::BtnXlsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &TForm_kcgl_kcxg::BtnPrintClick);
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(DBGrid, &DataGrid::rowDoubleClicked, this, &TForm_kcgl_kcxg::DBGridDblClick);
    // Enter in the grid does the same as a double click: it edits the whole row.
    connect(DBGrid, &DataGrid::enterPressed, this, &TForm_kcgl_kcxg::DBGridDblClick);
    attachLookup(u"kcxg_pjmc"_s);
}

void TForm_kcgl_kcxg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_kcgl_kcxg::FormShow()
{
    QAction* const actions[] = {N_all, N_sl, N_jg, N_cx, N_cd, N_hw};
    for (int i = 0; i < 6; ++i) ApplyToolButtonRight(actions[i], QString::fromLatin1(kEditEntries[i].right));
    ApplyToolButtonRight(BtnDelete, u"qx179"_s);
    ApplyToolButtonRight(BtnTj, u"qx180"_s);
    ApplyToolButtonRight(BtnTc, u"qx181"_s);
    ApplyToolButtonRight(BtnBs, u"qx182"_s);
    ApplyToolButtonRight(BtnXls, u"qx183"_s);
    ApplyToolButtonRight(BtnPrint, u"qx184"_s);
    prepareShow();
}

void TForm_kcgl_kcxg::pjzl_fresh() { refreshShowingErrors(*DBGrid); }

// Gives nothing in four cases: an empty list, no current row, a row no longer stored, and a failed
// read, whose error has then already been shown. Callers can therefore just return.
std::optional<Row> TForm_kcgl_kcxg::currentStockRow()
{
    if (!listHoldsRows() || DBGrid->currentRow() < 0) return std::nullopt;
    std::optional<Row> row;
    runShowingErrors([&] { row = stockRow(Data().Conn(), userContext(), DBGrid->value(u"id"_s).toLongLong()); });
    return row;
}

void TForm_kcgl_kcxg::EditClick(StockEditMode mode)
{
    const EditEntry& entry = kEditEntries[static_cast<int>(mode)];
    QAction* const actions[] = {N_all, N_sl, N_jg, N_cx, N_cd, N_hw};
    // Needed because a double click or Enter in the grid gets here without the menu, and a
    // disabled action must stop those too.
    if (!actions[static_cast<int>(mode)]->isEnabled()) return;
    const auto row = currentStockRow();
    if (!row) return;
    TForm_kcgl_kcxg_edit dialog(this);
    // Mode has to be set before the dialog is shown, since its FormShow decides from it which
    // inputs are enabled.
    dialog.Mode = mode;
    // Prices gives "库存修改[修改价格]"; All keeps the caption the dialog set for itself.
    if (mode != StockEditMode::All) dialog.setWindowTitle(windowTitle() + QString::fromUtf16(entry.suffix));
    dialog.loadRow(*row);
    dialog.RefreshList = [this] { pjzl_fresh(); };
    Platform::instance().execModal(&dialog);
}

void TForm_kcgl_kcxg::DBGridDblClick() { EditClick(StockEditMode::All); }

void TForm_kcgl_kcxg::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || !listHoldsRows() || DBGrid->currentRow() < 0) return;
    if (!confirmDelete()) return;
    runShowingErrors([this] {
        // Delete and reload share one error scope, so a failed delete shows its error and skips
        // the reload.
        deleteStockRowLogged(Data().Conn(), userContext(), DBGrid->value(u"id"_s).toLongLong());
        DBGrid->refresh();
    });
}

void TForm_kcgl_kcxg::BtnTcClick()
{
    if (!BtnTc->isEnabled()) return;
    const auto row = currentStockRow();
    if (!row) return;
    TForm_kcgl_kcxg_tc dialog(this);
    dialog.loadRow(*row);
    // The operation is passed in as a function, so the dialog only has to collect a StockMove.
    // Here it becomes a transfer to another store, in BtnBsClick a reported loss.
    dialog.Move = [](const StockMove& move) { return transferStock(Data().Conn(), userContext(), move); };
    dialog.RefreshList = [this] { pjzl_fresh(); };
    Platform::instance().execModal(&dialog);
}

void TForm_kcgl_kcxg::BtnBsClick()
{
    if (!BtnBs->isEnabled()) return;
    const auto row = currentStockRow();
    if (!row) return;
    TForm_kcgl_kcxg_bs dialog(this);
    dialog.loadRow(*row);
    dialog.Move = [](const StockMove& move) { return reportStockLoss(Data().Conn(), userContext(), move); };
    dialog.RefreshList = [this] { pjzl_fresh(); };
    Platform::instance().execModal(&dialog);
}

// Runs the grid's own statement again as a subquery, with the same binds, so the ids cover every
// row the list's conditions match at this moment, not just the current row. The line breaks keep a
// line comment at the end of the inner statement from swallowing the bracket, and the alias is
// there because some databases demand one for a subquery. The inner statement must return id.
QList<qint64> TForm_kcgl_kcxg::listedRowIds()
{
    QList<qint64> ids;
    for (const Row& r : Data().Conn().rows(u"SELECT id FROM (\n"_s + DBGrid->sql() + u"\n) listed"_s, DBGrid->binds()))
        ids.append(r.value(u"id"_s).toLongLong());
    return ids;
}

// Needs a filled list but no current row, as it applies to the whole list. ListedRows is a
// function, so the ids are read when the dialog asks for them, not when it opens.
void TForm_kcgl_kcxg::BtnTjClick()
{
    if (!BtnTj->isEnabled() || !listHoldsRows()) return;
    TForm_kcgl_kcxg_tj dialog(this);
    dialog.ListedRows = [this] { return listedRowIds(); };
    dialog.RefreshList = [this] { pjzl_fresh(); };
    Platform::instance().execModal(&dialog);
}

void TForm_kcgl_kcxg::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*DBGrid, this);
}

void TForm_kcgl_kcxg::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printStockList(*DBGrid, u"库存清单"_s);
}

}  // namespace axle::stock
