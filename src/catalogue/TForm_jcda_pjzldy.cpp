/*
 * Lists parts in a grid and leads from there to the record dialog, deletion, export and printing.
 * Showing the window applies the rights and fills the model combo but loads no rows; these come
 * from a search or from pjzl_fresh. New and edit open the same dialog, which calls pjzl_fresh on
 * this window after a successful save, and a delete calls it too. The button handlers for records
 * and output check that their button is enabled, so they also hold when called from elsewhere.
 */
#include "catalogue/TForm_jcda_pjzldy.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/ListWindowKit.h"
#include "catalogue/TForm_jcda_pjzldy_add.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::catalogue {

namespace {

// Used for opening a record and for the full reload. The search in Btn_cxClick spells the table
// name out in its SQL, so a change of table has to be made in both places.
const QString kPartTable = QStringLiteral("JCDA001");

}  // namespace

TForm_jcda_pjzldy::TForm_jcda_pjzldy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_jcda_pjzldy"));
    setWindowTitle(QStringLiteral("配件属性定义"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    BtnNew = addToolButton(bar, QStringLiteral("BtnNew"), QStringLiteral("新增"));
    BtnEdit = addToolButton(bar, QStringLiteral("BtnEdit"), QStringLiteral("修改"));
    BtnDelete = addToolButton(bar, QStringLiteral("BtnDelete"), QStringLiteral("删除"));
    BtnXls = addToolButton(bar, QStringLiteral("BtnXls"), QStringLiteral("导出"));
    BtnPrint = addToolButton(bar, QStringLiteral("BtnPrint"), QStringLiteral("打印"));
    BtnExit = addToolButton(bar, QStringLiteral("BtnExit"), QStringLiteral("关闭"));
    bar->addStretch();

    auto* search = new QHBoxLayout;
    layout->addLayout(search);
    auto edit = [this, search](const QString& name, const QString& caption) {
        search->addWidget(new QLabel(caption, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        search->addWidget(e);
        return e;
    };
    pjbm = edit(QStringLiteral("pjbm"), QStringLiteral("配件编码:"));
    pjmc = edit(QStringLiteral("pjmc"), QStringLiteral("配件名称:"));
    search->addWidget(new QLabel(QStringLiteral("车型:"), this));
    cx = new QComboBox(this);
    cx->setObjectName(QStringLiteral("cx"));
    // Editable, so a model that is not in the dictionary can still be searched for; the search
    // reads the text, not the selected item.
    cx->setEditable(true);
    search->addWidget(cx);
    const SearchModeRadios radios = addSearchModeRadios(search, this);
    RadioButton_jq = radios.exact;
    RadioButton_mh = radios.fuzzy;
    Btn_cx = new QPushButton(QStringLiteral("查询[F1]"), this);
    Btn_cx->setObjectName(QStringLiteral("Btn_cx"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a search
    // field would then press one of them.
    Btn_cx->setAutoDefault(false);
    Btn_qc = new QPushButton(QStringLiteral("清除[&C]"), this);
    Btn_qc->setObjectName(QStringLiteral("Btn_qc"));
    Btn_qc->setAutoDefault(false);
    search->addWidget(Btn_cx);
    search->addWidget(Btn_qc);

    GridEh_pjzldy = new DataGrid(this);
    GridEh_pjzldy->setObjectName(QStringLiteral("GridEh_pjzldy"));
    GridEh_pjzldy->setColumns({
        {QStringLiteral("pjbm"), QStringLiteral("配件编码"), true, 100},
        {QStringLiteral("pjmc"), QStringLiteral("配件名称"), true, 120},
        {QStringLiteral("cx"), QStringLiteral("车型")},
        {QStringLiteral("cd"), QStringLiteral("产地")},
        {QStringLiteral("dw"), QStringLiteral("单位"), true, 50},
        {QStringLiteral("ckjj"), QStringLiteral("参考进价"), true, 80, QStringLiteral("0.00")},
        {QStringLiteral("cksj"), QStringLiteral("参考售价"), true, 80, QStringLiteral("0.00")},
        {QStringLiteral("zdsj"), QStringLiteral("最低售价"), true, 80, QStringLiteral("0.00")},
        {QStringLiteral("zgjj"), QStringLiteral("最高进价"), true, 80, QStringLiteral("0.00")},
        {QStringLiteral("pjfl"), QStringLiteral("配件分类")},
        {QStringLiteral("tycx"), QStringLiteral("通用车型")},
        {QStringLiteral("bz"), QStringLiteral("备注"), true, 120},
        {QStringLiteral("pjmc_jm"), QStringLiteral("配件简码")},
    });
    GridEh_pjzldy->setStripeColors(RowStripeColor(QStringLiteral("1")), RowStripeColor(QStringLiteral("2")));
    GridEh_pjzldy->view()->verticalHeader()->show();  // the "序号" column
    layout->addWidget(GridEh_pjzldy, 1);

    connect(BtnNew, &QToolButton::clicked, this, &TForm_jcda_pjzldy::BtnNewClick);
    connect(BtnEdit, &QToolButton::clicked, this, &TForm_jcda_pjzldy::BtnEditClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TForm_jcda_pjzldy::BtnDeleteClick);
    connect(BtnXls, &QToolButton::clicked, this, &TForm_jcda_pjzldy::BtnXlsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &TForm_jcda_pjzldy::BtnPrintClick);
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_jcda_pjzldy::Btn_cxClick);
    connect(Btn_qc, &QPushButton::clicked, this, &TForm_jcda_pjzldy::Btn_qcClick);
    // F1 goes through the button's click, so it takes the same path as the mouse and does nothing
    // while the button is disabled.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, Btn_cx, &QPushButton::click);
    connect(GridEh_pjzldy, &DataGrid::rowDoubleClicked, this, &TForm_jcda_pjzldy::GridEh_pjzldyDblClick);

    // The returned guard is kept in a member, so it lives as long as the window does.
    lookup_ = LookupTargets::attach(QStringLiteral("jcda_pjzldy"), pjmc);
}

void TForm_jcda_pjzldy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jcda_pjzldy::FormShow()
{
    ApplyToolButtonRight(BtnNew, QStringLiteral("qx21"));
    ApplyToolButtonRight(BtnEdit, QStringLiteral("qx22"));
    ApplyToolButtonRight(BtnDelete, QStringLiteral("qx23"));
    ApplyToolButtonRight(BtnXls, QStringLiteral("qx24"));
    ApplyToolButtonRight(BtnPrint, QStringLiteral("qx25"));
    // Filled on show rather than in the constructor, so a window shown again picks up dictionary
    // items added in between. A failure is reported and the window stays usable.
    runShowingErrors([this] { fillDictionaryCombo(cx, QStringLiteral("车型")); });
}

void TForm_jcda_pjzldy::BtnNewClick()
{
    if (!BtnNew->isEnabled()) return;
    // The first argument is the list to reload after a save, the second the Qt parent. The dialog
    // lives on the stack and is gone once execModal returns.
    TForm_jcda_pjzldy_add dialog(this, this);
    Platform::instance().execModal(&dialog);
}

void TForm_jcda_pjzldy::BtnEditClick()
{
    if (!BtnEdit->isEnabled() || GridEh_pjzldy->currentRow() < 0) return;
    const qint64 id = GridEh_pjzldy->value(QStringLiteral("id")).toLongLong();
    std::optional<OpenedRecord> opened;
    if (!runShowingErrors([&] {
            // The record is read again by id instead of being taken from the grid, whose row may
            // be out of date. The version that comes with it is what the dialog later passes to
            // the save.
            opened = openTenantRecord(Data().Conn(), userContext(), kPartTable, id);
            // Thrown inside the wrapper so that a record deleted in the meantime is reported like
            // a database error. The wrapper then returns false, and the empty optional is never
            // dereferenced below.
            if (!opened) throw DbError(kEditedRecordGoneText);
        }))
        return;
    TForm_jcda_pjzldy_add dialog(this, this);
    // Must come before execModal: until then the dialog is set up for a new part, with record id
    // "0" and empty fields.
    dialog.editRecord(*opened);
    Platform::instance().execModal(&dialog);
}

// Goes through the button handler, so a double click obeys the same right and the same row check.
void TForm_jcda_pjzldy::GridEh_pjzldyDblClick() { BtnEditClick(); }

void TForm_jcda_pjzldy::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || GridEh_pjzldy->currentRow() < 0) return;
    if (!confirmDelete()) return;
    // The id is taken before the delete, because pjzl_fresh replaces the rows it is read from. If
    // deletePart throws, the reload is skipped and the rows stay as they were.
    const qint64 id = GridEh_pjzldy->value(QStringLiteral("id")).toLongLong();
    runShowingErrors([&] {
        deletePart(Data().Conn(), userContext(), id);
        pjzl_fresh();
    });
}

void TForm_jcda_pjzldy::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*GridEh_pjzldy, this);
}

void TForm_jcda_pjzldy::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printGridList(QStringLiteral("pjsx.grf"), *GridEh_pjzldy);
}

void TForm_jcda_pjzldy::Btn_cxClick()
{
    // The three texts are matched by position: code, name, model. The last argument is true for an
    // exact search; with the other radio button chosen it is false.
    const BoundCondition condition = partSearchCondition(
        userContext(), {pjbm->text(), pjmc->text(), cx->currentText()}, RadioButton_jq->isChecked());
    runShowingErrors([&] {
        // The condition's text and its binds belong together and must come from the same object.
        // Sorting by id after pjmc gives parts with equal names a fixed order.
        GridEh_pjzldy->setQuery(Data().Conn(), QStringLiteral("SELECT * FROM JCDA001 WHERE ") + condition.text
                                                   + QStringLiteral(" ORDER BY pjmc, id"),
                                condition.binds);
    });
}

// Starts no query, so the rows of the last search stay until the next one.
void TForm_jcda_pjzldy::Btn_qcClick() { ClearFormInputs(this); }

void TForm_jcda_pjzldy::pjzl_fresh()
{
    // Loads the list without the search condition and in id order, not in the name order of
    // Btn_cxClick. After a save or delete the grid therefore shows more than the last search did,
    // although the search fields keep their text.
    RefreshQuery(*GridEh_pjzldy, Data().Conn(), kPartTable, {QStringLiteral("1=1"), {}}, QStringLiteral("ORDER BY id ASC"));
}

}  // namespace axle::catalogue
