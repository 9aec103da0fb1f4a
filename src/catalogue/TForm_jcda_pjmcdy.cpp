/*
 * Edits a short list of part names through two entry fields above a grid. A double click copies a
 * grid row into the fields, while the edit and delete buttons act on the row that is current when
 * they are pressed. Typing a name recomputes the initials, so code that fills both fields must set
 * the name first. Database work runs inside runShowingErrors, and a successful write is followed
 * by a reload in the same step.
 */
#include "catalogue/TForm_jcda_pjmcdy.h"
#include "common/WidgetParts.h"

#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/ListWindowKit.h"
#include "catalogue/PartCatalogue.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace axle::catalogue {

TForm_jcda_pjmcdy::TForm_jcda_pjmcdy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_jcda_pjmcdy"));
    setWindowTitle(QStringLiteral("配件名称定义"));
    resize(460, 520);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    pjmc = makeLineEdit(this, QStringLiteral("pjmc"));
    pjmc_jm = makeLineEdit(this, QStringLiteral("pjmc_jm"));
    fields->addWidget(new QLabel(QStringLiteral("配件名称:"), this), 0, 0);
    fields->addWidget(pjmc, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("配件简码:"), this), 1, 0);
    fields->addWidget(pjmc_jm, 1, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = makeButton(this, caption, name);
        buttons->addWidget(b);
        return b;
    };
    BtnSave = button(QStringLiteral("BtnSave"), QStringLiteral("保存[&S]"));
    BtnEdit = button(QStringLiteral("BtnEdit"), QStringLiteral("修改[&M]"));
    BtnDelete = button(QStringLiteral("BtnDelete"), QStringLiteral("删除[&D]"));
    BtnExit = button(QStringLiteral("BtnExit"), QStringLiteral("关闭(&E)"));

    Panel1 = new QLabel(QStringLiteral("双击网络中的配件可以修改对应配件信息"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1);

    GridEh_pjmc = new DataGrid(this);
    GridEh_pjmc->setObjectName(QStringLiteral("GridEh_pjmc"));
    GridEh_pjmc->setColumns({{QStringLiteral("pjmc"), QStringLiteral("配件名称"), true, 200},
                             {QStringLiteral("pjmc_jm"), QStringLiteral("名称简码"), true, 120}});
    GridEh_pjmc->setStripeColors(RowStripeColor(QStringLiteral("1")), RowStripeColor(QStringLiteral("2")));
    layout->addWidget(GridEh_pjmc, 1);

    connect(pjmc, &QLineEdit::textChanged, this, &TForm_jcda_pjmcdy::pjmcChange);
    connect(BtnSave, &QPushButton::clicked, this, &TForm_jcda_pjmcdy::BtnSaveClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TForm_jcda_pjmcdy::BtnEditClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TForm_jcda_pjmcdy::BtnDeleteClick);
    // Closing is a plain reject: entries not yet saved are dropped without a question.
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridEh_pjmc, &DataGrid::rowDoubleClicked, this, &TForm_jcda_pjmcdy::GridEh_pjmcDblClick);
}

void TForm_jcda_pjmcdy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_pjmcdy::FormShow()
{
    // Rights are applied before the rows load, and again on a later show. The edit and delete
    // handlers test the buttons' enabled state themselves.
    ApplyButtonRight(BtnEdit, QStringLiteral("qx27"));
    ApplyButtonRight(BtnDelete, QStringLiteral("qx28"));
    runShowingErrors([this] { reload(); });
}

void TForm_jcda_pjmcdy::reload()
{
    // The condition 1=1 with no binds adds no filter of its own. Descending id puts the highest
    // id, normally the newest name, on top.
    RefreshQuery(*GridEh_pjmc, Data().Conn(), QStringLiteral("JCDA003"), {QStringLiteral("1=1"), {}},
                 QStringLiteral("ORDER BY id DESC"));
}

// Runs on setText as well as on typing, so initials corrected by hand last only until the name
// changes again.
void TForm_jcda_pjmcdy::pjmcChange() { pjmc_jm->setText(PinyinInitials(pjmc->text())); }

bool TForm_jcda_pjmcdy::nameGiven()
{
    // Trimming is only for the test: three spaces count as empty, but a name with a leading space
    // passes and is handed on with that space.
    if (!pjmc->text().trimmed().isEmpty()) return true;
    ShowMessageKind(kPartNameEmptyText, QStringLiteral("1"));
    pjmc->setFocus();
    return false;
}

void TForm_jcda_pjmcdy::BtnSaveClick()
{
    if (!nameGiven()) return;
    runShowingErrors([this] {
        // Adds a name even when the fields were filled from a grid row. If the add throws, the
        // reload is skipped and the typed text stays.
        addPartName(Data().Conn(), userContext(), pjmc->text(), pjmc_jm->text());
        reload();
    });
}

void TForm_jcda_pjmcdy::BtnEditClick()
{
    // The name is tested before the row, so an empty name gives its message even when no row is
    // selected. A missing row ends the call silently.
    if (!BtnEdit->isEnabled() || !nameGiven() || GridEh_pjmc->currentRow() < 0) return;
    const qint64 id = GridEh_pjmc->value(QStringLiteral("id")).toLongLong();
    runShowingErrors([&] {
        updatePartName(Data().Conn(), userContext(), id, pjmc->text(), pjmc_jm->text());
        reload();
    });
}

void TForm_jcda_pjmcdy::BtnDeleteClick()
{
    // The question comes last, so the user is not asked to confirm when there is no row to delete.
    if (!BtnDelete->isEnabled() || GridEh_pjmc->currentRow() < 0 || !confirmDelete()) return;
    const qint64 id = GridEh_pjmc->value(QStringLiteral("id")).toLongLong();
    runShowingErrors([&] {
        deletePartName(Data().Conn(), userContext(), id);
        reload();
    });
}

void TForm_jcda_pjmcdy::GridEh_pjmcDblClick()
{
    if (GridEh_pjmc->currentRow() < 0) return;
    pjmc->setText(GridEh_pjmc->value(QStringLiteral("pjmc")).toString());
    // Must follow the name: setting pjmc fires pjmcChange, which fills in computed initials, and
    // this line puts the stored ones back.
    pjmc_jm->setText(GridEh_pjmc->value(QStringLiteral("pjmc_jm")).toString());
}

}  // namespace axle::catalogue
