/*
 * Dialog that edits one part line and hands it to a replaceable save function, so the same fields
 * serve several kinds of line. editPartLine sets the save, id, kind and caption, presets the
 * fields and runs the dialog modally; Btn_editClick checks the input and calls saveLine, and
 * saved() carries the outcome back. All of this has to be set before the dialog runs.
 */
#include "stock/TForm_jcda_qckcda_edit.h"

#include "common/FormRoutines.h"
#include "common/WidgetParts.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/ListWindowKit.h"
#include "stock/OpeningStockTexts.h"
#include "stock/StockCorrections.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_jcda_qckcda_edit::TForm_jcda_qckcda_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jcda_qckcda_edit"_s);
    setWindowTitle(u"期初库存修改"_s);

    QGridLayout* fields = buildPartLineControls(this);
    Btn_edit = makeButton(this, u"修改[&M]"_s, u"Btn_edit"_s);
    Btn_close = makeButton(this, u"关闭[&E]"_s, u"Btn_close"_s);
    connect(Btn_edit, &QPushButton::clicked, this, &TForm_jcda_qckcda_edit::Btn_editClick);
    connect(Btn_close, &QPushButton::clicked, this, &TForm_jcda_qckcda_edit::Btn_closeClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_edit);
    buttons->addWidget(Btn_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    FormKeyNavigate(this);
    setFormDefaultButton(this, Btn_edit);
}

void TForm_jcda_qckcda_edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_qckcda_edit::FormShow()
{
    // Runs on showing, which is after editPartLine has preset the fields, so filling the combo
    // lists must leave the texts already in them alone.
    runShowingErrors([this] { fillPartLineCombos(); });
    pjmc->setFocus();
}

void TForm_jcda_qckcda_edit::presetFrom(const PartLine& line) { presetPartLine(line); }

void TForm_jcda_qckcda_edit::Btn_editClick()
{
    // Each failed check returns with the dialog still open and nothing written, so the user can
    // correct the field and press the button again.
    if (pjmc->text().trimmed().isEmpty()) {
        ShowMessageKind(kPartNameMissingText, u"1"_s);
        pjmc->setFocus();
        return;
    }
    if (ck->currentText().trimmed().isEmpty()) {
        ShowMessageKind(kStoreMissingText, u"1"_s);
        ck->setFocus();
        return;
    }
    if (!partLineNumbersValid()) return;
    try {
        saveLine(Data().Conn(), userContext(), LineEditRowId, partLine());
        saved_ = true;
    } catch (const DbError&) {
        ShowMessageKind(kSaveFailedCode, u"1"_s);
    }
    accept();
}

void TForm_jcda_qckcda_edit::Btn_closeClick() { reject(); }

void saveOpeningStockEdit(Database& db, const UserContext& context, qint64 id, const PartLine& line)
{
    saveStockEdit(db, context, id, StockEditMode::All, line);
}

bool editPartLine(LineEditKind kind, qint64 id, const PartLine& line, const QString& caption, LineSave save)
{
    TForm_jcda_qckcda_edit editor;
    // An empty function must not be assigned: it would replace the default saveOpeningStockEdit,
    // and calling it throws std::bad_function_call, which the DbError handler does not catch.
    if (save) editor.saveLine = std::move(save);
    editor.LineEditRowId = id;
    editor.LineEditTarget = kind;
    if (!caption.isEmpty()) editor.setWindowTitle(caption);
    editor.presetFrom(line);
    Platform::instance().execModal(&editor);
    // The dialog result cannot stand in for this, because Btn_editClick also accepts after a
    // failed save; saved_ turns true only once saveLine has returned.
    return editor.saved();
}

bool editPartLine(LineEditKind kind, const Row& row, const QString& caption, LineSave save)
{
    return editPartLine(kind, row.value(u"id"_s).toLongLong(),
                        storedPartLine(row, isPurchaseLine(kind) ? u"pjbz"_s : u"bz"_s), caption, std::move(save));
}

}  // namespace axle::stock
