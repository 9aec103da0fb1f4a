/*
 * Asks for part search terms and passes the built search to the callback of the window that opened
 * it, closing only when the callback returns true. Typing in the name field lists matching stock
 * names and moves the focus to that list, and the event filter sends further typing back to the
 * field. The radio buttons set two saved defaults: which field has the focus at opening, and
 * whether Enter on a code or picking a name searches at once. The key handling reads the latter
 * from the user's parameters, not from the buttons.
 */
#include "sales/TForm_xsgl_xsd_pjcx.h"
#include "common/KeptLists.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "platform/DataGrid.h"
#include "sales/SalesLines.h"
#include "shell/TForm_main.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNamesShownHeight = 173;
constexpr int kNamesHiddenHeight = 35;

bool guarded(const std::function<void()>& step) { return runShowingErrors(step); }

}  // namespace

TForm_xsgl_xsd_pjcx::TForm_xsgl_xsd_pjcx(const PartQueryTarget& target) : QDialog(target.parent), show_(target.show)
{
    setObjectName(u"Form_xsgl_xsd_pjcx"_s);
    setWindowTitle(u"配件查询"_s);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    ycbm = makeLineEdit(this, u"ycbm"_s);
    hhm = makeLineEdit(this, u"hhm"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    ck = makeEditableCombo(this, u"ck"_s);
    Grid_pjmc = new DataGrid(this);
    Grid_pjmc->setObjectName(u"Grid_pjmc"_s);
    Grid_pjmc->setColumns({{u"pjmc"_s, u"配件名称"_s, true, 200}});
    R_all = new QRadioButton(u"全部条件查询"_s, this);
    R_pjbm = new QRadioButton(u"配件编码查询"_s, this);
    R_pjmc = new QRadioButton(u"配件名称查询"_s, this);
    R_bm = new QRadioButton(this);
    R_mc = new QRadioButton(this);
    // Radio buttons under one parent exclude one another by default; two groups let the search
    // mode and the focus field each keep a choice.
    auto* modes = new QButtonGroup(this);
    auto* focusFields = new QButtonGroup(this);
    const std::pair<QRadioButton*, QString> named[] = {
        {R_all, u"R_all"_s}, {R_pjbm, u"R_pjbm"_s}, {R_pjmc, u"R_pjmc"_s}, {R_bm, u"R_bm"_s}, {R_mc, u"R_mc"_s}};
    for (const auto& [radio, name] : named) {
        radio->setObjectName(name);
        (radio == R_bm || radio == R_mc ? focusFields : modes)->addButton(radio);
    }
    Btn_1 = makeButton(this, u"查询[F1]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭[Esc]"_s, u"Btn_2"_s);

    auto* fields = new QGridLayout;
    const std::pair<QString, QWidget*> cells[] = {
        {u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc}, {u"原厂编码:"_s, ycbm}, {u"互换码:"_s, hhm},
        {u"车型:"_s, cx},       {u"产地:"_s, cd},       {u"仓库:"_s, ck},
    };
    int row = 0;
    for (const auto& [text, field] : cells) {
        fields->addWidget(new QLabel(text, this), row, 0);
        fields->addWidget(field, row, 1);
        if (field == pjbm) fields->addWidget(R_bm, row, 2);
        if (field == pjmc) {
            fields->addWidget(R_mc, row, 2);
            // The name list takes a row of its own: pjmc is in row 1, the list in row 2, and ycbm
            // goes on in row 3.
            fields->addWidget(Grid_pjmc, ++row, 1);
        }
        ++row;
    }
    auto* radios = new QHBoxLayout;
    for (QRadioButton* radio : {R_all, R_pjbm, R_pjmc}) radios->addWidget(radio);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_1);
    buttons->addWidget(Btn_2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(radios);
    layout->addLayout(buttons);
    showNames(false);

    // The letters saved here are the ones FormShow and the key handling compare with, so they must
    // change together.
    const std::pair<QRadioButton*, std::pair<SearchDefault, QString>> defaults[] = {
        {R_mc, {SearchDefault::FocusField, u"M"_s}},   {R_bm, {SearchDefault::FocusField, u"B"_s}},
        {R_all, {SearchDefault::SearchMode, u"A"_s}},  {R_pjbm, {SearchDefault::SearchMode, u"B"_s}},
        {R_pjmc, {SearchDefault::SearchMode, u"M"_s}},
    };
    for (const auto& [radio, setting] : defaults) {
        connect(radio, &QRadioButton::toggled, this, [setting](bool ticked) {
            // Choosing another button in a group emits toggled for the one left and the one taken;
            // only the latter is saved.
            if (!ticked) return;
            if (guarded([&] { saveSearchDefault(Data().Conn(), userContext(), setting.first, setting.second); }))
                mainWindow().xtcs_fresh();
        });
    }
    // setText does not emit textEdited, so the name written by Grid_pjmcPick does not open the
    // list again.
    connect(pjmc, &QLineEdit::textEdited, this, &TForm_xsgl_xsd_pjcx::pjmcChange);
    connect(Grid_pjmc, &DataGrid::enterPressed, this, &TForm_xsgl_xsd_pjcx::Grid_pjmcPick);
    connect(Grid_pjmc, &DataGrid::rowDoubleClicked, this, &TForm_xsgl_xsd_pjcx::Grid_pjmcPick);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_xsgl_xsd_pjcx::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &QDialog::reject);
    FormKeyNavigate(this, {Grid_pjmc});
    // After the navigation, so that these keys come first.
    for (QObject* watched : {static_cast<QObject*>(pjbm), static_cast<QObject*>(pjmc),
                             static_cast<QObject*>(Grid_pjmc->view())})
        watched->installEventFilter(this);
}

void TForm_xsgl_xsd_pjcx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show by the window system, such as restoring the window, must not reset the chosen store
    // and the focus.
    if (!event->spontaneous()) FormShow();
}

void TForm_xsgl_xsd_pjcx::FormShow()
{
    fillDictionaryCombo(cx, catalogue::DictionaryKinds::VehicleModel);
    fillDictionaryCombo(cd, catalogue::DictionaryKinds::Origin);
    guarded([this] { fillStores(); });
    const SystemParameters& parameters = userContext().Parameters;
    // Both settings are taken before the radios are ticked, because ticking runs the toggled
    // handlers, which save a default and call xtcs_fresh.
    const bool startInCode = parameters.ckbmmcmr == u"B"_s;
    const QString mode = parameters.ckcxtjsz;
    (startInCode ? R_bm : R_mc)->setChecked(true);
    (mode == u"B"_s ? R_pjbm : mode == u"M"_s ? R_pjmc : R_all)->setChecked(true);
    (startInCode ? pjbm : pjmc)->setFocus();
}

void TForm_xsgl_xsd_pjcx::fillStores()
{
    ck->clear();
    QString chosen;
    for (const Row& store :
         keptDictionary(Data().Conn(), userContext().TenantCode, catalogue::DictionaryKinds::Store)) {
        ck->addItem(store.value(u"mc"_s).toString());
        // The first store flagged as default wins and later flags are ignored; with none flagged
        // the field is left empty.
        if (chosen.isEmpty() && store.value(u"mc_mr"_s).toString() == u"1"_s) chosen = store.value(u"mc"_s).toString();
    }
    ck->setCurrentIndex(ck->findText(chosen));
    ck->setEditText(chosen);
}

void TForm_xsgl_xsd_pjcx::showNames(bool shown)
{
    Grid_pjmc->setVisible(shown);
    Grid_pjmc->setFixedHeight(shown ? kNamesShownHeight : kNamesHiddenHeight);
}

void TForm_xsgl_xsd_pjcx::pjmcChange()
{
    const QString text = pjmc->text();
    if (text.trimmed().isEmpty()) {
        showNames(false);
        pjmc->setFocus();
        return;
    }
    const bool found = guarded([&] {
        const BoundCondition names = stockNamePickList(userContext(), text);
        Grid_pjmc->setQuery(Data().Conn(), names.text, names.binds);
    });
    // The error is tested first, because after a failed query the count could still belong to an
    // earlier one.
    if (!found || Grid_pjmc->recordCount() == 0) return showNames(false);
    showNames(true);
    // From here on keys arrive at the list, which is why eventFilter returns letters and digits to
    // pjmc.
    Grid_pjmc->view()->setFocus();
}

void TForm_xsgl_xsd_pjcx::Grid_pjmcPick()
{
    if (Grid_pjmc->currentRow() < 0) return;
    pjmc->setText(Grid_pjmc->value(u"pjmc"_s).toString());
    showNames(false);
    // Under the saved mode M a picked name starts the search at once; otherwise the focus returns
    // to the field so that more can be filled in.
    if (userContext().Parameters.ckcxtjsz == u"M"_s) return Btn_1Click();
    pjmc->setFocus();
}

void TForm_xsgl_xsd_pjcx::Btn_1Click()
{
    PartQueryFields fields;
    fields.pjbm = pjbm->text();
    fields.pjmc = pjmc->text();
    fields.ycbm = ycbm->text();
    fields.hhm = hhm->text();
    fields.cx = cx->currentText();
    fields.cd = cd->currentText();
    fields.ck = ck->currentText();
    // A false result leaves the dialog open with its fields unchanged, so the search can be
    // altered and tried again.
    if (show_(partQuerySearch(userContext(), fields))) accept();
}

bool TForm_xsgl_xsd_pjcx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the code field searches under mode B and otherwise moves on to the name; either way
    // it is consumed, so the form's key navigation does not act on it as well.
    if (watched == pjbm && enter) {
        if (userContext().Parameters.ckcxtjsz == u"B"_s) Btn_1Click();
        else pjmc->setFocus();
        return true;
    }
    // Down is consumed only while the list is open.
    if (watched == pjmc && key->key() == Qt::Key_Down) {
        if (Grid_pjmc->isVisible()) Grid_pjmc->view()->setFocus();
        return Grid_pjmc->isVisible();
    }
    if (watched != Grid_pjmc->view()) return QDialog::eventFilter(watched, event);
    if (enter) {
        Grid_pjmcPick();
        return true;
    }
    if (key->key() == Qt::Key_Left || (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier)))
        return true;
    // Typing runs on in the name field.
    const QString text = key->text();
    // The edit is made in pjmc at its cursor and the list is queried again: with 12 in the field,
    // typing 3 gives 123. Removing the last character hides the list and puts the focus back in
    // pjmc. The limit of 128 admits ASCII letters and digits only; other keys, such as Up and
    // Down, stay with the list.
    if (key->key() == Qt::Key_Backspace) {
        pjmc->backspace();
    } else if (text.size() == 1 && text.at(0).isLetterOrNumber() && text.at(0).unicode() < 128) {
        pjmc->insert(text);
    } else {
        return QDialog::eventFilter(watched, event);
    }
    pjmcChange();
    return true;
}

void TForm_xsgl_xsd_pjcx::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) return Btn_1Click();
    // Escape works in two steps: it first closes an open name list, and only the next press
    // rejects the dialog. It must be caught before QDialog, which would reject at once.
    if (event->key() == Qt::Key_Escape) {
        if (Grid_pjmc->isVisible()) {
            showNames(false);
            pjmc->setFocus();
        } else {
            reject();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::sales
