/*
 * Edits one stock row, in full or limited to the fields of one mode. The caller sets Mode, calls
 * loadRow and sets RefreshList before showing the dialog; FormShow then enables the inputs that
 * belong to the mode. Saving reduces the numbers to cents, checks the line, stores it under RowId
 * and reloads the caller's list before closing.
 */
#include "stock/TForm_kcgl_kcxg_edit.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/StoredRange.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_kcgl_kcxg_edit::TForm_kcgl_kcxg_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_kcgl_kcxg_edit"_s);
    setWindowTitle(u"库存修改"_s);
    QGridLayout* fields = buildPartLineControls(this);
    BtnSave = makeButton(this, u"修改[&M]"_s, u"BtnSave"_s);
    BtnExit = makeButton(this, u"关闭[&E]"_s, u"BtnExit"_s);
    connect(BtnSave, &QPushButton::clicked, this, &TForm_kcgl_kcxg_edit::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    FormKeyNavigate(this);
}

// Keeps the id for the later save and fills the inputs from the stored row; "bz" names the column
// that holds the remark.
void TForm_kcgl_kcxg_edit::loadRow(const Row& row)
{
    RowId = row.value(u"id"_s).toLongLong();
    presetPartLine(storedPartLine(row, u"bz"_s));
}

void TForm_kcgl_kcxg_edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_kcgl_kcxg_edit::FormShow()
{
    runShowingErrors([this] { fillPartLineCombos(); });
    const QList<QWidget*> prices{jhdj, xsdj, ycdj, pfdj, dbdj, wbdj};
    // Only inputs in this list are switched by mode. A field added to the part line but not here
    // would stay enabled in every mode.
    const QList<QWidget*> all{pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, tycx, cd, dw, pjfl, gg, ycbm, hhm,
                              ck,   hw,   kcsx,    kcxx,      sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, bz};
    QList<QWidget*> enabled;
    switch (Mode) {
    case StockEditMode::All: enabled = all; break;
    case StockEditMode::Quantity: enabled = {sl}; break;
    case StockEditMode::Prices: enabled = prices; break;
    case StockEditMode::Model: enabled = {cx}; break;
    case StockEditMode::Origin: enabled = {cd}; break;
    case StockEditMode::Bin: enabled = {hw}; break;
    }
    for (QWidget* field : all) field->setEnabled(enabled.contains(field));
    // Relies on each mode having filled the list, because front() on an empty list is undefined.
    // Prices puts the focus on jhdj, All on pjbm.
    enabled.front()->setFocus();
}

void TForm_kcgl_kcxg_edit::BtnSaveClick()
{
    if (!partLineNumbersValid()) return;
    PartLine line = partLine();
    // Runs over pointers so that the line's own members are overwritten. It comes before the
    // refusal check and the save, so both see the same amounts in cents; the quantity is treated
    // like the prices.
    for (Money* number : {&line.sl, &line.price, &line.xsdj, &line.ycdj, &line.pfdj, &line.dbdj, &line.wbdj})
        *number = number->cents();
    const QString refusal = stockEditRefusal(line);
    if (!refusal.isEmpty()) {
        ShowMessageKind(refusal, u"1"_s);
        (line.pjmc.trimmed().isEmpty() ? static_cast<QWidget*>(pjmc) : ck)->setFocus();
        return;
    }
    try {
        // The whole line is passed even if only one input was enabled; Mode goes along to tell the
        // save which kind of edit it is.
        saveStockEdit(Data().Conn(), userContext(), RowId, Mode, line);
    } catch (const StoredRangeRefused& refused) {
        ShowMessageKind(refused.text(), u"1"_s);
        return;
    } catch (const DbError&) {
        // The save-failure message; the row stays as it was.
        ShowMessageKind(u"0"_s, u"3"_s);
        reject();
        return;
    }
    // RefreshList is optional and is tested first, as calling an unset one would fail. It runs
    // only after a successful save.
    if (RefreshList) RefreshList();
    accept();
}

}  // namespace axle::stock
