/*
 * Runs the window in which opening stock is entered, with the input fields of one part line above
 * a grid of the rows already stored. Each showing passes through FormShow, which settles which
 * buttons are enabled; the save, search, edit, delete, export and print handlers test their own
 * button again before acting. A save travels from the inputs through partLine() and a chain of
 * refusals to the insert, then to qckc_fresh. Edit and delete go the other way, starting from the
 * id of the grid's current row.
 */
#include "stock/TForm_jcda_qckcdj.h"

#include "common/FormRoutines.h"
#include "common/WidgetParts.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/GridPrint.h"
#include "common/ListWindowKit.h"
#include "stock/OpeningStockTexts.h"
#include "stock/StockPopups.h"
#include "stock/TForm_jcda_qckcda_edit.h"
#include "stock/TForm_jcda_qckcda_search.h"
#include "common/TenantRows.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_jcda_qckcdj::TForm_jcda_qckcdj(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jcda_qckcdj"_s);
    setWindowTitle(u"期初库存登记"_s);
    resize(980, 600);

    auto* tools = new QHBoxLayout;
    BtnSearch = addToolButton(tools, u"BtnSearch"_s, u"查询"_s);
    BtnEdit = addToolButton(tools, u"BtnEdit"_s, u"修改"_s);
    BtnDelete = addToolButton(tools, u"BtnDelete"_s, u"删除"_s);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    tools->addStretch();
    connect(BtnSearch, &QToolButton::clicked, this, &TForm_jcda_qckcdj::BtnSearchClick);
    connect(BtnEdit, &QToolButton::clicked, this, &TForm_jcda_qckcdj::BtnEditClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TForm_jcda_qckcdj::BtnDeleteClick);
    connect(BtnXls, &QToolButton::clicked, this, &TForm_jcda_qckcdj::BtnXlsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &TForm_jcda_qckcdj::BtnPrintClick);
    connect(BtnExit, &QToolButton::clicked, this, &TForm_jcda_qckcdj::BtnExitClick);

    // Creates the inherited inputs, pjmc and sl among them, so it has to run before the event
    // filter is installed on pjmc at the end of the constructor.
    QGridLayout* fields = buildPartLineControls(this);
    Btn_save = makeButton(this, u"保存[&S]"_s, u"Btn_save"_s);
    Btn_close = makeButton(this, u"关闭[&E]"_s, u"Btn_close"_s);
    connect(Btn_save, &QPushButton::clicked, this, &TForm_jcda_qckcdj::Btn_saveClick);
    connect(Btn_close, &QPushButton::clicked, this, &TForm_jcda_qckcdj::Btn_closeClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_save);
    buttons->addWidget(Btn_close);

    GridEh_qckc = new DataGrid(this);
    GridEh_qckc->setObjectName(u"GridEh_qckc"_s);
    // The row id is no column here, yet edit and delete read it from the grid by name. Each query
    // given to this grid must therefore return id as well.
    GridEh_qckc->setColumns({{u"pjbm"_s, u"配件编码"_s},
                             {u"pjmc"_s, u"配件名称"_s, true, 120},
                             {u"cx"_s, u"车型"_s},
                             {u"cd"_s, u"产地"_s},
                             {u"dw"_s, u"单位"_s, true, 50},
                             {u"ck"_s, u"仓库"_s},
                             {u"hw"_s, u"货位"_s},
                             {u"qcsl"_s, u"数量"_s, true, 70, u"0.00"_s, true},
                             {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
                             {u"qcjhje"_s, u"进货金额"_s, true, 90, u"0.00"_s, true},
                             {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
                             {u"ycdj"_s, u"原厂单价"_s, true, 80, u"0.00"_s},
                             {u"pfdj"_s, u"批发单价"_s, true, 80, u"0.00"_s},
                             {u"dbdj"_s, u"调拨单价"_s, true, 80, u"0.00"_s},
                             {u"wbdj"_s, u"外币单价"_s, true, 80, u"0.00"_s},
                             {u"ycbm"_s, u"原厂编码"_s},
                             {u"tycx"_s, u"通用车型"_s},
                             {u"pjfl"_s, u"配件分类"_s},
                             {u"gg"_s, u"规格"_s},
                             {u"hhm"_s, u"互换码"_s},
                             {u"kcsx"_s, u"库存上限"_s},
                             {u"kcxx"_s, u"库存下限"_s},
                             {u"bz"_s, u"备注"_s, true, 120}});
    connect(GridEh_qckc, &DataGrid::rowDoubleClicked, this, &TForm_jcda_qckcdj::GridEh_qckcDblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(GridEh_qckc, 1);

    FormKeyNavigate(this, {GridEh_qckc, static_cast<QWidget*>(GridEh_qckc->view())});
    // Installed after the navigation, so it sees Enter first.
    pjmc->installEventFilter(this);
}

// Qt sends a show event each time the dialog becomes visible, so the rights, the combos and the
// check for other stock are renewed at each showing, not just once in the constructor.
void TForm_jcda_qckcdj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Takes Return and the keypad's Enter in pjmc only while the edit is completely empty. Returning
// true ends the key press here, so it neither moves the focus nor presses a default button. A name
// of only spaces is not empty in this test and goes the normal way, though saving would refuse it.
bool TForm_jcda_qckcdj::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pjmc && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pjmc->text().isEmpty()) {
            pjmcEnterWhenEmpty();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_jcda_qckcdj::FormShow()
{
    ApplyToolButtonRight(BtnSearch, u"qx37"_s);
    ApplyButtonRight(Btn_save, u"qx38"_s);
    ApplyToolButtonRight(BtnEdit, u"qx39"_s);
    ApplyToolButtonRight(BtnDelete, u"qx40"_s);
    ApplyToolButtonRight(BtnXls, u"qx41"_s);
    ApplyToolButtonRight(BtnPrint, u"qx42"_s);
    // Has to follow the rights calls, which act on the same buttons; otherwise a right granted to
    // the user could undo this closing.
    if (userContext().Parameters.csh_kc == u"Y"_s) {
        // The element type is spelled out because the list mixes QToolButton and QPushButton
        // pointers, from which no common type is deduced.
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{BtnEdit, BtnDelete, Btn_save})
            button->setEnabled(false);
    }
    runShowingErrors([this] {
        fillPartLineCombos();
        if (hasNonOpeningStock(Data().Conn(), userContext())) {
            ShowMessageKind(kOpeningEntryClosedText, u"1"_s);
            Btn_save->setEnabled(false);
        }
    });
}

// An open grid that holds 5 rows just runs its present statement again, so a narrowed list stays
// narrowed. A grid that was never opened, or whose last query found 0 rows, gets the full
// opening-stock query instead, so a row saved after a fruitless search still comes into view.
void TForm_jcda_qckcdj::qckc_fresh()
{
    if (GridEh_qckc->isOpen() && GridEh_qckc->recordCount() > 0) {
        GridEh_qckc->refresh();
        return;
    }
    const BoundCondition query = openingStockQuery(userContext());
    GridEh_qckc->setQuery(Data().Conn(), query.text, query.binds);
}

// Each refusal returns before anything is written and leaves the inputs as they are, so the user
// can correct the line and save again. A database error is different: it shows a message and
// closes the window.
void TForm_jcda_qckcdj::Btn_saveClick()
{
    if (!Btn_save->isEnabled()) return;
    if (pjmc->text().trimmed().isEmpty()) {
        ShowMessageKind(kPartNameMissingText, u"1"_s);
        pjmc->setFocus();
        return;
    }
    // The number fields are checked before partLine() turns them into values; the zero test below
    // works on that result.
    if (!partLineNumbersValid()) return;
    const PartLine line = partLine();
    if (line.sl.isZero()) {
        ShowMessageKind(kQuantityZeroText, u"1"_s);
        sl->setFocus();
        return;
    }
    try {
        Database& db = Data().Conn();
        if (hasSamePartInStock(db, userContext(), line)) {
            ShowMessageKind(kDuplicateOpeningPartText, u"1"_s);
            return;
        }
        insertOpeningStockRow(db, userContext(), line);
        qckc_fresh();
        // Reached only when the insert and the reload have both gone through, so the inputs are
        // emptied for the next part only after this one is stored.
        ClearFormInputs(this);
    } catch (const DbError&) {
        ShowMessageKind(kSaveFailedCode, u"1"_s);
        reject();
    }
}

void TForm_jcda_qckcdj::BtnSearchClick()
{
    if (!BtnSearch->isEnabled()) return;
    // The dialog is handed the grid itself, not a copy of its rows, and lives only as long as this
    // call.
    TForm_jcda_qckcda_search search(GridEh_qckc);
    Platform::instance().execModal(&search);
}

void TForm_jcda_qckcdj::BtnEditClick()
{
    if (!BtnEdit->isEnabled() || !GridEh_qckc->isOpen() || GridEh_qckc->recordCount() == 0) return;
    runShowingErrors([this] {
        // The row is read again from KCGL001 by its id within the tenant, so the editor starts
        // from the stored values and not from what the grid last loaded. If the row is gone, no
        // editor opens; the list is reloaded only when the editor returns true.
        const auto row = tenantRow(Data().Conn(), userContext(), u"KCGL001"_s, GridEh_qckc->value(u"id"_s).toLongLong());
        if (row && editPartLine(LineEditKind::OpeningStock, *row)) qckc_fresh();
    });
}

// Going through the button's handler keeps a double click under the same conditions: with BtnEdit
// disabled it does nothing.
void TForm_jcda_qckcdj::GridEh_qckcDblClick() { BtnEditClick(); }

// The row tests come before the question, so an empty list never asks for a confirmation.
void TForm_jcda_qckcdj::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || !GridEh_qckc->isOpen() || GridEh_qckc->recordCount() == 0) return;
    if (!confirmDelete()) return;
    runShowingErrors([this] {
        deleteOpeningStockRow(Data().Conn(), userContext(), GridEh_qckc->value(u"id"_s).toLongLong());
        // Runs the present statement again directly. Deleting the last row of a narrowed list thus
        // leaves that list empty rather than switching to the full one.
        GridEh_qckc->refresh();
    });
}

void TForm_jcda_qckcdj::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*GridEh_qckc, this);
}

void TForm_jcda_qckcdj::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printGridAsShown(*GridEh_qckc, windowTitle());
}

void TForm_jcda_qckcdj::BtnExitClick() { reject(); }

void TForm_jcda_qckcdj::Btn_closeClick() { reject(); }

// Called by the event filter. A lookup that returns no name leaves the edit empty, and the focus
// comes back to it in either case.
void TForm_jcda_qckcdj::pjmcEnterWhenEmpty()
{
    // The picked name refills the initials through pjmc's change handler.
    if (const auto name = partNameLookupOpener.open()) pjmc->setText(*name);
    pjmc->setFocus();
}

}  // namespace axle::stock
