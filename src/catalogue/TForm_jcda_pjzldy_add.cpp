/*
 * Holds the entry form for one part, used both for adding and for changing. EditRecordId decides
 * the mode: it stays "0" for a new part, and editRecord replaces it, together with the version,
 * before the dialog is shown. Showing fills the four combo lists, and a change of the name
 * recomputes both kinds of initials. Saving checks the prices, writes the record, clears the form
 * and reloads the list window, then closes only in edit mode.
 */
#include "catalogue/TForm_jcda_pjzldy_add.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/ListWindowKit.h"
#include "catalogue/Partners.h"
#include "catalogue/TForm_jcda_pjzldy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::catalogue {

namespace {

const QString kNewCaption = QStringLiteral("配件属性定义[新增]");
const QString kEditCaption = QStringLiteral("配件属性定义[修改]");

}  // namespace

TForm_jcda_pjzldy_add::TForm_jcda_pjzldy_add(TForm_jcda_pjzldy* list, QWidget* parent) : QDialog(parent), list_(list)
{
    setObjectName(QStringLiteral("Form_jcda_pjzldy_add"));
    setWindowTitle(kNewCaption);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    int position = 0;
    // Lays fields out two to a row, each with its label on the left. For position 5, the sixth
    // field, row is 2 and column is 2, so the label goes to column 2 and the field to column 3.
    auto place = [&](const QString& caption, QWidget* field) {
        const int row = position / 2;
        const int column = (position % 2) * 2;
        fields->addWidget(makeFieldLabel(this, caption, field), row, column);
        fields->addWidget(field, row, column + 1);
        ++position;
    };
    auto edit = [&](const QString& name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        place(caption, e);
        return e;
    };
    auto combo = [&](const QString& name, const QString& caption) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        place(caption, c);
        return c;
    };
    // The order of these calls fixes the grid positions and, as Qt follows creation order, the
    // default tab order too.
    pjbm = edit(QStringLiteral("pjbm"), QStringLiteral("配件编码:"));
    pjmc = edit(QStringLiteral("pjmc"), QStringLiteral("配件名称:"));
    pjmc_jm = edit(QStringLiteral("pjmc_jm"), QStringLiteral("配件简码:"));
    pjmc_wbjm = edit(QStringLiteral("pjmc_wbjm"), QStringLiteral("五笔简码:"));
    cx = combo(QStringLiteral("cx"), QStringLiteral("车型:"));
    tycx = edit(QStringLiteral("tycx"), QStringLiteral("通用车型:"));
    cd = combo(QStringLiteral("cd"), QStringLiteral("产地:"));
    dw = combo(QStringLiteral("dw"), QStringLiteral("单位:"));
    pjfl = combo(QStringLiteral("pjfl"), QStringLiteral("配件分类:"));
    ycbm = edit(QStringLiteral("ycbm"), QStringLiteral("原厂编码:"));
    hhm = edit(QStringLiteral("hhm"), QStringLiteral("互换码:"));
    ckjj = edit(QStringLiteral("ckjj"), QStringLiteral("参考进价:"));
    cksj = edit(QStringLiteral("cksj"), QStringLiteral("参考售价:"));
    zdsj = edit(QStringLiteral("zdsj"), QStringLiteral("最低售价:"));
    zgjj = edit(QStringLiteral("zgjj"), QStringLiteral("最高进价:"));
    bz = edit(QStringLiteral("bz"), QStringLiteral("备注:"));
    for (QLineEdit* amount : {ckjj, cksj, zdsj, zgjj}) amount->setAlignment(Qt::AlignRight);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    BtnSave = new QPushButton(QStringLiteral("保存[&S]"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnClose = new QPushButton(QStringLiteral("关闭[&E]"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton* b : {BtnSave, BtnClose}) {
        // Keeps Enter in a field from pressing save or close.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    connect(pjmc, &QLineEdit::textChanged, this, &TForm_jcda_pjzldy_add::pjmcChange);
    connect(BtnSave, &QPushButton::clicked, this, &TForm_jcda_pjzldy_add::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    FormKeyNavigate(this);
}

void TForm_jcda_pjzldy_add::editRecord(const OpenedRecord& opened)
{
    const Row& row = opened.row;
    OpenedVersion = opened.version;
    EditRecordId = row.value(QStringLiteral("id")).toString();
    setWindowTitle(kEditCaption);
    const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    pjbm->setText(text("pjbm"));
    pjmc->setText(text("pjmc"));
    // The stored initials, not those the name change just computed.
    pjmc_jm->setText(text("pjmc_jm"));
    // Also has to follow the name, whose change has just put looked-up initials here.
    pjmc_wbjm->setText(text("pjmc_wbjm"));
    // The lists are filled only later, in FormShow, so the value is set as free text and needs no
    // matching item. This works because the combos are editable.
    cx->setEditText(text("cx"));
    tycx->setText(text("tycx"));
    cd->setEditText(text("cd"));
    dw->setEditText(text("dw"));
    pjfl->setEditText(text("pjfl"));
    ycbm->setText(text("ycbm"));
    hhm->setText(text("hhm"));
    ckjj->setText(amountText(row.value(QStringLiteral("ckjj"))));
    cksj->setText(amountText(row.value(QStringLiteral("cksj"))));
    zdsj->setText(amountText(row.value(QStringLiteral("zdsj"))));
    zgjj->setText(amountText(row.value(QStringLiteral("zgjj"))));
    bz->setText(text("bz"));
}

void TForm_jcda_pjzldy_add::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_pjzldy_add::FormShow()
{
    const std::pair<QComboBox*, QString> lists[] = {
        {cx, QStringLiteral("车型")}, {cd, QStringLiteral("产地")}, {dw, QStringLiteral("单位")}, {pjfl, QStringLiteral("配件分类")}};
    runShowingErrors([&] {
        // One wrapper surrounds the whole loop: if a list fails to load, those after it are
        // skipped, with one message instead of up to four. The focus is set either way.
        for (const auto& [box, kind] : lists) fillDictionaryCombo(box, kind);
    });
    pjbm->setFocus();
}

void TForm_jcda_pjzldy_add::pjmcChange()
{
    // Set outside the wrapper and before the lookup, so these initials are right even if the Wubi
    // query fails. That query needs the connection and runs on each change of the text, not once
    // at the end of typing.
    pjmc_jm->setText(PinyinInitials(pjmc->text()));
    runShowingErrors([this] { pjmc_wbjm->setText(WubiInitials(Data().Conn(), pjmc->text())); });
}

PartRecord TForm_jcda_pjzldy_add::record() const
{
    // Filled by position, so the order must match the members of PartRecord. All values are
    // strings, prices included, and the compiler would not notice two of them swapped.
    return {pjbm->text(),  pjmc->text(),    pjmc_jm->text(),    pjmc_wbjm->text(), cx->currentText(),
            tycx->text(),  cd->currentText(), dw->currentText(), pjfl->currentText(), ycbm->text(),
            hhm->text(),   ckjj->text(),    cksj->text(),       zdsj->text(),      zgjj->text(),
            bz->text()};
}

void TForm_jcda_pjzldy_add::BtnSaveClick()
{
    if (!numberFieldsValid({ckjj, cksj, zdsj, zgjj})) return;
    // If the save fails, the dialog stays open with the entries untouched, so the user can correct
    // them and try again.
    if (!runShowingErrors([this] { savePart(Data().Conn(), userContext(), EditRecordId, record(), OpenedVersion); })) return;
    pjbm->setFocus();
    ClearFormInputs(this);
    // The part is already stored here, so a failed reload has its own message and does not stop an
    // edit from closing. list_ is a QPointer and turns null if the list window is destroyed.
    if (list_) runShowingErrors([this] { list_->pjzl_fresh(); });
    // With id "0" the dialog stays open and the id stays "0", so the next save adds another part.
    // With an id such as "57" it closes, since the cleared form must not be saved over that
    // record.
    if (EditRecordId != QLatin1String("0")) accept();
}

}  // namespace axle::catalogue
