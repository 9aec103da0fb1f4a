/*
 * Dialog that gathers six search texts and applies them to a grid owned elsewhere. Showing it
 * fills four combos from the dictionary; Btn_cxClick then builds a bound query for the signed-in
 * user's context and sets it on the grid given to the constructor. The results appear in that
 * grid, not here, and the dialog accepts only when this step raised no error.
 */
#include "stock/TForm_jcda_qckcda_search.h"

#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "stock/StockLine.h"
#include "platform/DataGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_jcda_qckcda_search::TForm_jcda_qckcda_search(DataGrid* list, QWidget* parent) : QDialog(parent), list_(list)
{
    setObjectName(u"Form_jcda_qckcda_search"_s);
    setWindowTitle(u"查询"_s);

    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    ck = makeEditableCombo(this, u"ck"_s);
    pjfl = makeEditableCombo(this, u"pjfl"_s);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_cx->setShortcut(Qt::Key_F1);
    Btn_close = makeButton(this, u"关闭[&E]"_s, u"Btn_close"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_jcda_qckcda_search::Btn_cxClick);
    connect(Btn_close, &QPushButton::clicked, this, &TForm_jcda_qckcda_search::Btn_closeClick);

    auto* form = new QFormLayout;
    form->addRow(u"配件编码:"_s, pjbm);
    form->addRow(u"配件名称:"_s, pjmc);
    form->addRow(u"车型:"_s, cx);
    form->addRow(u"产地:"_s, cd);
    form->addRow(u"仓库:"_s, ck);
    form->addRow(u"配件分类:"_s, pjfl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_cx);
    buttons->addWidget(Btn_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    FormKeyNavigate(this);
    lookup_ = LookupTargets::attach(u"qckcda_search"_s, pjmc);
}

void TForm_jcda_qckcda_search::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_qckcda_search::FormShow()
{
    // The combos are filled in turn within one guarded call, so an error at one of them leaves the
    // later ones without entries; they are editable, so a value can still be typed.
    runShowingErrors([this] {
        const QList<std::pair<QComboBox*, QString>> combos{
            {cx, u"车型"_s}, {cd, u"产地"_s}, {ck, catalogue::DictionaryKinds::Store}, {pjfl, u"配件分类"_s}};
        for (const auto& [c, kind] : combos) fillDictionaryCombo(c, kind);
    });
    pjbm->setFocus();
}

void TForm_jcda_qckcda_search::Btn_cxClick()
{
    // The values are matched to the search's fields by position, and all six are strings, so a
    // swapped pair would compile and search the wrong fields.
    const OpeningStockSearch search{pjbm->text(), pjmc->text(),    cx->currentText(),
                                    cd->currentText(), ck->currentText(), pjfl->currentText()};
    const BoundCondition query = openingStockQuery(userContext(), search);
    const bool opened = runShowingErrors([&] {
        // list_ is a QPointer and turns null if the grid is destroyed first; the step then does
        // nothing, counts as successful and the dialog closes.
        if (list_) list_->setQuery(Data().Conn(), query.text, query.binds);
    });
    // After an error the dialog stays open with the typed texts, ready for another try.
    if (opened) accept();
}

void TForm_jcda_qckcda_search::Btn_closeClick() { reject(); }

}  // namespace axle::stock
