/*
 * Builds the part-entry controls, fills their drop-downs and moves a whole line between them and a
 * PartLine. buildPartLineControls() has to come first, because the other methods use the pointers
 * it sets without testing them. partLineNumbersValid() belongs before partLine(), which reports no
 * bad number itself. Every change of the name, typed or set by code, rewrites both initials
 * fields, and this fixes the order in which a line may be loaded.
 */
#include "stock/PartLineControls.h"

#include "common/FieldChecks.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"

#include <QGridLayout>
#include <QLabel>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

QLineEdit* makeAmount(QWidget* window, const QString& name)
{
    QLineEdit* edit = makeLineEdit(window, name);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Unreadable text silently becomes zero, so a typing mistake can be told from a real 0 only by
// partLineNumbersValid().
Money amount(const QLineEdit* edit) { return typedMoney(edit->text()).value_or(Money()); }

}  // namespace

QGridLayout* PartLineControls::buildPartLineControls(QWidget* window, const QString& noteName)
{
    // Only code, name and model are guarded. A second call would make all the other controls again
    // and leave the first ones behind as children of the window.
    if (!pjbm) pjbm = makeLineEdit(window, u"pjbm"_s);
    if (!pjmc) pjmc = makeLineEdit(window, u"pjmc"_s);
    pjmc_jm = makeLineEdit(window, u"pjmc_jm"_s);
    pjmc_wbjm = makeLineEdit(window, u"pjmc_wbjm"_s);
    if (!cx) cx = makeEditableCombo(window, u"cx"_s);
    tycx = makeLineEdit(window, u"tycx"_s);
    cd = makeEditableCombo(window, u"cd"_s);
    dw = makeEditableCombo(window, u"dw"_s);
    pjfl = makeEditableCombo(window, u"pjfl"_s);
    gg = makeLineEdit(window, u"gg"_s);
    ycbm = makeLineEdit(window, u"ycbm"_s);
    hhm = makeLineEdit(window, u"hhm"_s);
    ck = makeEditableCombo(window, u"ck"_s);
    hw = makeEditableCombo(window, u"hw"_s);
    kcsx = makeLineEdit(window, u"kcsx"_s);
    kcxx = makeLineEdit(window, u"kcxx"_s);
    sl = makeAmount(window, u"sl"_s);
    jhdj = makeAmount(window, u"jhdj"_s);
    xsdj = makeAmount(window, u"xsdj"_s);
    ycdj = makeAmount(window, u"ycdj"_s);
    pfdj = makeAmount(window, u"pfdj"_s);
    dbdj = makeAmount(window, u"dbdj"_s);
    wbdj = makeAmount(window, u"wbdj"_s);
    bz = makeLineEdit(window, noteName);

    // The initials follow the name, however it changes.
    QObject::connect(pjmc, &QLineEdit::textChanged, window, [this](const QString& name) {
        // The lambda keeps the address of this struct and the connection ends with the window, so
        // the struct must not be moved, or destroyed while pjmc can still signal.
        pjmc_jm->setText(PinyinInitials(name));
        // This lookup uses the database and may throw, and Qt does not support exceptions leaving
        // a slot. It comes second, so the other initials are already set if it fails.
        runShowingErrors([&] { pjmc_wbjm->setText(WubiInitials(Data().Conn(), name)); });
    });

    // The order here is the order on screen, filled row by row.
    const QList<std::pair<QString, QWidget*>> fields{
        {u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc}, {u"配件简码:"_s, pjmc_jm}, {u"五笔简码:"_s, pjmc_wbjm},
        {u"车型:"_s, cx},       {u"通用车型:"_s, tycx}, {u"产地:"_s, cd},         {u"单位:"_s, dw},
        {u"配件分类:"_s, pjfl}, {u"规格:"_s, gg},       {u"原厂编码:"_s, ycbm},   {u"互换码:"_s, hhm},
        {u"仓库:"_s, ck},       {u"货位:"_s, hw},       {u"库存上限:"_s, kcsx},   {u"库存下限:"_s, kcxx},
        {u"数量:"_s, sl},       {u"进货单价:"_s, jhdj}, {u"销售单价:"_s, xsdj},   {u"原厂单价:"_s, ycdj},
        {u"批发单价:"_s, pfdj}, {u"调拨单价:"_s, dbdj}, {u"外币单价:"_s, wbdj},   {u"备注:"_s, bz}};
    // The grid has no parent yet; the caller has to install it in the window's layout.
    auto* grid = new QGridLayout;
    constexpr int kPerRow = 4;
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / kPerRow;
        // Each field takes two grid columns, caption and control. Index 6 (产地) gives row 6 / 4 = 1
        // and column (6 % 4) * 2 = 4, so its control sits in column 5.
        const int column = (i % kPerRow) * 2;
        grid->addWidget(makeFieldLabel(window, fields[i].first, fields[i].second), row, column, Qt::AlignRight);
        grid->addWidget(fields[i].second, row, column + 1);
    }
    return grid;
}

void PartLineControls::fillPartLineCombos()
{
    const QList<std::pair<QComboBox*, QString>> combos{{cx, u"车型"_s},   {cd, u"产地"_s},
                                                       {dw, u"单位"_s},   {pjfl, u"配件分类"_s},
                                                       {ck, catalogue::DictionaryKinds::Store}, {hw, u"货位"_s}};
    for (const auto& [combo, kind] : combos) fillDictionaryCombo(combo, kind);
}

bool PartLineControls::partLineNumbersValid() const
{
    // The limits kcsx and kcxx are not checked, since partLine() passes them on as text.
    return numberFieldsValid({sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj});
}

PartLine PartLineControls::partLine() const
{
    // Designated initialisers must keep the order in which PartLine declares its members. Two
    // names differ from their controls: price is read from jhdj and note from bz.
    return {.pjbm = pjbm->text(),
            .pjmc = pjmc->text(),
            .pjmc_jm = pjmc_jm->text(),
            .pjmc_wbjm = pjmc_wbjm->text(),
            .cx = cx->currentText(),
            .tycx = tycx->text(),
            .cd = cd->currentText(),
            .dw = dw->currentText(),
            .pjfl = pjfl->currentText(),
            .gg = gg->text(),
            .ycbm = ycbm->text(),
            .hhm = hhm->text(),
            .ck = ck->currentText(),
            .hw = hw->currentText(),
            .kcsx = kcsx->text(),
            .kcxx = kcxx->text(),
            .note = bz->text(),
            .sl = amount(sl),
            .price = amount(jhdj),
            .xsdj = amount(xsdj),
            .ycdj = amount(ycdj),
            .pfdj = amount(pfdj),
            .dbdj = amount(dbdj),
            .wbdj = amount(wbdj)};
}

void PartLineControls::presetPartLine(const PartLine& line)
{
    // The name first: its change refills the initials, which the line then overrides.
    pjmc->setText(line.pjmc);
    pjmc_jm->setText(line.pjmc_jm);
    pjmc_wbjm->setText(line.pjmc_wbjm);
    pjbm->setText(line.pjbm);
    // setEditText() shows a text even when the drop-down has no such entry, so a value missing
    // from the dictionary is kept.
    cx->setEditText(line.cx);
    tycx->setText(line.tycx);
    cd->setEditText(line.cd);
    dw->setEditText(line.dw);
    pjfl->setEditText(line.pjfl);
    gg->setText(line.gg);
    ycbm->setText(line.ycbm);
    hhm->setText(line.hhm);
    ck->setEditText(line.ck);
    hw->setEditText(line.hw);
    kcsx->setText(line.kcsx);
    kcxx->setText(line.kcxx);
    const QList<std::pair<QLineEdit*, Money>> amounts{{sl, line.sl},     {jhdj, line.price}, {xsdj, line.xsdj},
                                                      {ycdj, line.ycdj}, {pfdj, line.pfdj},  {dbdj, line.dbdj},
                                                      {wbdj, line.wbdj}};
    for (const auto& [edit, value] : amounts) edit->setText(value.text(Money::kCents));
    bz->setText(line.note);
}

}  // namespace axle::stock
