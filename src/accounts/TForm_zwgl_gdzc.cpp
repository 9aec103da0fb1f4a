/*
 * Shows the fixed assets and their disposals in grids and changes them through modal dialogs. The
 * register window hands its own grid to the asset and disposal dialogs, which write to the
 * database and then run the register's query again, so the list is current before the dialog
 * closes. A dialog learns its record from an id text that the register sets before opening it. The
 * disposal records have a window of their own. Database work runs inside runShowingErrors, and a
 * dialog that gets false back stays open with its input.
 */
#include "accounts/TForm_zwgl_gdzc.h"

#include "accounts/Ledger.h"
#include "accounts/SmallLedgerKit.h"
#include "catalogue/Dictionary.h"
#include "catalogue/Partners.h"
#include "common/FormRoutines.h"
#include "common/GridPrint.h"
#include "common/GridRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

// True for each row and without binds, for RefreshQuery calls that want the whole table.
const BoundCondition kEveryRow{u"1=1"_s, {}};

// The remarks field of both dialogs. Its object name is fixed, so a dialog should hold just one.
QPlainTextEdit* makeMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(u"bz"_s);
    // Tab moves on to the next field; a QPlainTextEdit would otherwise insert it as a character.
    memo->setTabChangesFocus(true);
    memo->setMaximumHeight(60);
    return memo;
}

// The captioned fields one under the other, the two buttons below.
void layOutDialog(QDialog* dialog, const QList<std::pair<QString, QWidget*>>& rows, QPushButton* save,
                  QPushButton* close)
{
    auto* fields = new QGridLayout;
    int row = 0;
    for (const auto& [caption, control] : rows) {
        fields->addWidget(new QLabel(caption, dialog), row, 0);
        // The row goes up after the control is placed, so caption and control share it: the first
        // pair lands at 0,0 and 0,1, the second at 1,0 and 1,1.
        fields->addWidget(control, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    // Added before the buttons, the stretch pushes them to the right edge.
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    FormKeyNavigate(dialog);
}

// The tool bar of a list window, the grid under it.
void layOutList(QDialog* window, QHBoxLayout* tools, DataGrid* grid)
{
    // The caller has already put its buttons into the bar, so a stretch added now lies behind them
    // and keeps them at the left.
    tools->addStretch();
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(tools);
    // Factor 1 gives the grid the height that the bar leaves over.
    layout->addWidget(grid, 1);
    closeOnEscape(window);
}

// Sets the register's query anew and runs it. A dialog made without a grid has null here, and then
// nothing is read. Callers keep it inside runShowingErrors, so that a failing query is reported
// there.
void refreshRegister(DataGrid* list)
{
    if (list) RefreshQuery(*list, Data().Conn(), kAssetTable, kEveryRow, kNewestFirst);
}

// Takes the date from the first ten characters and drops a time behind it: "2024-03-05 10:20:00"
// gives 5 March 2024. Null, empty or differently written values give an invalid date, which the
// caller has to test.
QDate dateOf(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), u"yyyy-MM-dd"_s);
}

}  // namespace

// ---- the asset dialog -------------------------------------------------------

TForm_zwgl_zcadd::TForm_zwgl_zcadd(DataGrid* list, QWidget* parent) : QDialog(parent), list_(list)
{
    setObjectName(u"Form_zwgl_zcadd"_s);
    setWindowTitle(u"资产增加"_s);
    rzrq = makeDatePicker(this, u"rzrq"_s);
    // Today is the default for a new asset. It is set here rather than in FormShow, which runs
    // after loadAsset and would overwrite the loaded date.
    rzrq->setDate(Platform::instance().today());
    zcbh = makeLineEdit(this, u"zcbh"_s);
    zcmc = makeLineEdit(this, u"zcmc"_s);
    ggxh = makeLineEdit(this, u"ggxh"_s);
    gjje = makeAmountEdit(this, u"gjje"_s);
    ssbm = makeEditableCombo(this, u"ssbm"_s);
    // The chosen text itself is saved, not its index, so rewording a choice would part new records
    // from stored ones.
    dqzk = makeChoiceCombo(this, u"dqzk"_s, {u"在用"_s, u"未用"_s, u"己损"_s, u"己卖"_s});
    cfwz = makeLineEdit(this, u"cfwz"_s);
    bz = makeMemo(this);
    RzBitBtn1 = makeButton(this, u"保存[&S]"_s, u"RzBitBtn1"_s);
    RzBitBtn2 = makeButton(this, u"取消[Esc]"_s, u"RzBitBtn2"_s);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_zwgl_zcadd::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TForm_zwgl_zcadd::RzBitBtn2Click);
    layOutDialog(this,
                 {{u"入帐日期:"_s, rzrq},
                  {u"资产编号:"_s, zcbh},
                  {u"资产名称:"_s, zcmc},
                  {u"规格型号:"_s, ggxh},
                  {u"购进金额:"_s, gjje},
                  {u"所属部门:"_s, ssbm},
                  {u"当前状况:"_s, dqzk},
                  {u"存放位置:"_s, cfwz},
                  {u"备    注:"_s, bz}},
                 RzBitBtn1, RzBitBtn2);
}

void TForm_zwgl_zcadd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs when the dialog appears, which for a change is after loadAsset has filled the fields;
// defaults set here would replace the loaded values. If the departments cannot be read, the error
// is shown and the dialog stays usable.
void TForm_zwgl_zcadd::FormShow()
{
    runShowingErrors([this] { fillDictionaryCombo(ssbm, catalogue::DictionaryKinds::Department); });
    zcbh->setFocus();
}

// Call it before the dialog is shown. Taking over the id is what turns the later save from adding
// into changing.
void TForm_zwgl_zcadd::loadAsset(const Row& row)
{
    AssetRecordId = row.value(u"id"_s).toString();
    // A missing or unreadable date leaves today's date from the constructor in place.
    if (const QDate date = dateOf(row.value(u"rzrq"_s)); date.isValid()) rzrq->setDate(date);
    zcbh->setText(row.value(u"zcbh"_s).toString());
    zcmc->setText(row.value(u"zcmc"_s).toString());
    ggxh->setText(row.value(u"ggxh"_s).toString());
    gjje->setText(catalogue::amountText(row.value(u"gjje"_s)));
    ssbm->setEditText(row.value(u"ssbm"_s).toString());
    dqzk->setEditText(row.value(u"dqzk"_s).toString());
    cfwz->setText(row.value(u"cfwz"_s).toString());
    bz->setPlainText(row.value(u"bz"_s).toString());
}

// Checks the name, then the amount, and stops at the first failure with the focus on that field,
// before anything is written.
void TForm_zwgl_zcadd::RzBitBtn1Click()
{
    // A name made of blanks alone counts as empty.
    if (zcmc->text().trimmed().isEmpty()) {
        ShowMessageKind(kEmptyAssetNameText, u"1"_s);
        zcmc->setFocus();
        return;
    }
    const std::optional<Money> amount = ledgerAmount(gjje->text());
    // Tests whether there is a number at all, not its size: an amount of 0 is present and passes.
    if (!amount) {
        ShowMessageKind(u"[购进金额]必须是数字!"_s, u"1"_s);
        gjje->setFocus();
        return;
    }
    // The values go in by position, and most neighbours are texts, so two swapped ones would still
    // compile. Keep the order of AssetEntry.
    const AssetEntry entry{rzrq->date(),  zcbh->text(),        zcmc->text(), ggxh->text(),        *amount,
                           ssbm->currentText(), dqzk->currentText(), cfwz->text(), bz->toPlainText()};
    // "0" gives 0 and adds an asset; "17" gives 17 and changes that record.
    const qint64 id = AssetRecordId.toLongLong();
    // On an error the method ends here, before the fields are cleared, so the input is kept for
    // another try.
    if (!runShowingErrors([&] {
            saveAsset(Data().Conn(), userContext(), id, entry);
            refreshRegister(list_);
        }))
        return;
    ClearFormInputs(this);
    bz->clear();
    // Set after the clearing, so that the next asset starts from an amount of 0 and not from an
    // empty field.
    gjje->setText(u"0"_s);
    // With id 17 the dialog closes and the message follows; with id 0 it stays open and the focus
    // returns to the number field for the next asset.
    if (id != 0) accept();
    ShowMessageKind(u"数据保存成功!"_s, u"1"_s);
    if (id == 0) zcbh->setFocus();
}

void TForm_zwgl_zcadd::RzBitBtn2Click() { reject(); }

// ---- the disposal dialog ----------------------------------------------------

TForm_zwgl_zcjs::TForm_zwgl_zcjs(DataGrid* list, QWidget* parent) : QDialog(parent), list_(list)
{
    setObjectName(u"Form_zwgl_zcjs"_s);
    setWindowTitle(u"资产减少"_s);
    zcbh = makeLineEdit(this, u"zcbh"_s);
    zcmc = makeLineEdit(this, u"zcmc"_s);
    ggxh = makeLineEdit(this, u"ggxh"_s);
    // These three only tell the user which asset is meant. The save does not read them; it goes by
    // DisposalAssetId.
    for (QLineEdit* shown : {zcbh, zcmc, ggxh}) shown->setReadOnly(true);
    jsrq = makeDatePicker(this, u"jsrq"_s);
    jsrq->setDate(Platform::instance().today());
    jsfs = makeChoiceCombo(this, u"jsfs"_s, {u"损坏"_s, u"丢失"_s, u"卖出"_s});
    sdje = makeAmountEdit(this, u"sdje"_s);
    bz = makeMemo(this);
    RzBitBtn1 = makeButton(this, u"保存[&S]"_s, u"RzBitBtn1"_s);
    RzBitBtn2 = makeButton(this, u"关闭[Esc]"_s, u"RzBitBtn2"_s);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_zwgl_zcjs::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TForm_zwgl_zcjs::RzBitBtn2Click);
    layOutDialog(this,
                 {{u"资产编号:"_s, zcbh},
                  {u"资产名称:"_s, zcmc},
                  {u"规格型号:"_s, ggxh},
                  {u"减少日期:"_s, jsrq},
                  {u"减少方式:"_s, jsfs},
                  {u"所得金额:"_s, sdje},
                  {u"备    注:"_s, bz}},
                 RzBitBtn1, RzBitBtn2);
}

void TForm_zwgl_zcjs::FormShow() { jsrq->setFocus(); }

// Records one disposal and closes, unlike the asset dialog, which stays open for further entries.
void TForm_zwgl_zcjs::RzBitBtn1Click()
{
    const std::optional<Money> amount = ledgerAmount(sdje->text());
    // An amount of 0 passes, as for an asset that was lost and brought nothing in.
    if (!amount) {
        ShowMessageKind(u"[所得金额]必须是数字!"_s, u"1"_s);
        sdje->setFocus();
        return;
    }
    // Filled by position, so the order must stay that of AssetDisposal.
    const AssetDisposal disposal{jsrq->date(), jsfs->currentText(), *amount, bz->toPlainText()};
    // The dialog closes only after both the disposal and the new reading of the register went
    // through.
    if (runShowingErrors([&] {
            // The register sets DisposalAssetId before opening the dialog; an empty text would
            // convert to 0.
            disposeAsset(Data().Conn(), userContext(), DisposalAssetId.toLongLong(), disposal);
            refreshRegister(list_);
        }))
        accept();
}

void TForm_zwgl_zcjs::RzBitBtn2Click() { reject(); }

// ---- the asset register -----------------------------------------------------

TForm_zwgl_gdzc_zclb::TForm_zwgl_gdzc_zclb(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_zwgl_gdzc_zclb"_s);
    setWindowTitle(u"资产列表"_s);
    resize(900, 560);
    // The bar has no parent yet. Its buttons become children of the window when layOutList puts
    // the bar into the window's layout.
    auto* tools = new QHBoxLayout;
    BtnNew = addToolButton(tools, u"BtnNew"_s, u"新增"_s);
    BtnEdit = addToolButton(tools, u"BtnEdit"_s, u"修改"_s);
    BtnDelete = addToolButton(tools, u"BtnDelete"_s, u"删除"_s);
    Btn_Js = addToolButton(tools, u"Btn_Js"_s, u"资产减少"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    connect(BtnNew, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zclb::BtnNewClick);
    connect(BtnEdit, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zclb::BtnEditClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zclb::BtnDeleteClick);
    connect(Btn_Js, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zclb::Btn_JsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zclb::BtnPrintClick);
    connect(BtnXls, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zclb::BtnXlsClick);
    connect(BtnExit, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zclb::BtnExitClick);
    // The first text of each column is the field name in the query's rows. The id is not among the
    // columns, yet the handlers read it by name from the current row, so the query has to deliver
    // it.
    GridEh_zclb = makeStripedGrid(this, u"GridEh_zclb"_s,
                               {{u"rzrq"_s, u"入帐日期"_s, true, 90},
                                {u"zcbh"_s, u"资产编号"_s, true, 90},
                                {u"zcmc"_s, u"资产名称"_s, true, 120},
                                {u"ggxh"_s, u"规格型号"_s, true, 100},
                                {u"gjje"_s, u"购进金额"_s, true, 90, u"0.00"_s, true},
                                {u"ssbm"_s, u"所属部门"_s, true, 90},
                                {u"dqzk"_s, u"使用状况"_s, true, 70},
                                {u"cfwz"_s, u"存放位置"_s, true, 100},
                                {u"bz"_s, u"备注"_s, true, 160}});
    layOutList(this, tools, GridEh_zclb);
}

void TForm_zwgl_gdzc_zclb::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Applies the user's rights before the rows are read, so the buttons are set even if the query
// fails.
void TForm_zwgl_gdzc_zclb::FormShow()
{
    // Each button is paired with the right that governs it. BtnExit is left out, so the window can
    // be closed whatever the rights are.
    const std::pair<QToolButton*, QString> rights[] = {{BtnNew, u"qx236"_s},   {BtnEdit, u"qx237"_s},
                                                       {BtnDelete, u"qx238"_s}, {Btn_Js, u"qx239"_s},
                                                       {BtnPrint, u"qx240"_s},  {BtnXls, u"qx241"_s}};
    for (const auto& [button, right] : rights) ApplyToolButtonRight(button, right);
    runShowingErrors([this] { refreshRegister(GridEh_zclb); });
}

void TForm_zwgl_gdzc_zclb::BtnNewClick()
{
    // A disabled button sends no click, but this method is public and can be called directly, so
    // it asks for the right itself. The other handlers do the same.
    if (!BtnNew->isEnabled()) return;
    // Left at its default id, the dialog adds assets. It has this grid and refreshes it after each
    // save while still open.
    TForm_zwgl_zcadd dialog(GridEh_zclb, this);
    Platform::instance().execModal(&dialog);
}

void TForm_zwgl_gdzc_zclb::BtnEditClick()
{
    if (!BtnEdit->isEnabled() || !gridHoldsRows(*GridEh_zclb)) return;
    TForm_zwgl_zcadd dialog(GridEh_zclb, this);
    // The list has to name each field that loadAsset reads, above all the id, by which the save
    // finds its record.
    dialog.loadAsset(currentGridRow(*GridEh_zclb, {u"id"_s, u"rzrq"_s, u"zcbh"_s, u"zcmc"_s, u"ggxh"_s, u"gjje"_s,
                                                   u"ssbm"_s, u"dqzk"_s, u"cfwz"_s, u"bz"_s}));
    Platform::instance().execModal(&dialog);
}

void TForm_zwgl_gdzc_zclb::Btn_JsClick()
{
    if (!Btn_Js->isEnabled() || !gridHoldsRows(*GridEh_zclb)) return;
    TForm_zwgl_zcjs dialog(GridEh_zclb, this);
    // Id and shown texts come from the same current row and must be set before execModal, which
    // returns only when the dialog is done.
    dialog.DisposalAssetId = GridEh_zclb->value(u"id"_s).toString();
    dialog.zcbh->setText(GridEh_zclb->value(u"zcbh"_s).toString());
    dialog.zcmc->setText(GridEh_zclb->value(u"zcmc"_s).toString());
    dialog.ggxh->setText(GridEh_zclb->value(u"ggxh"_s).toString());
    Platform::instance().execModal(&dialog);
}

void TForm_zwgl_gdzc_zclb::BtnDeleteClick()
{
    // The question comes last, so nobody is asked about a delete that the rights or an empty grid
    // rule out.
    if (!BtnDelete->isEnabled() || !gridHoldsRows(*GridEh_zclb) || !confirmDelete()) return;
    // Read before the delete, because the refresh may put another row in this one's place.
    const qint64 id = GridEh_zclb->value(u"id"_s).toLongLong();
    runShowingErrors([&] {
        deleteAsset(Data().Conn(), userContext(), id);
        GridEh_zclb->refresh();
    });
}

void TForm_zwgl_gdzc_zclb::BtnPrintClick()
{
    // The window title becomes the heading of the printout.
    if (BtnPrint->isEnabled()) printGridAsShown(*GridEh_zclb, windowTitle());
}

void TForm_zwgl_gdzc_zclb::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*GridEh_zclb, this);
}

void TForm_zwgl_gdzc_zclb::BtnExitClick() { reject(); }

// ---- the disposal records ---------------------------------------------------

TForm_zwgl_gdzc_zcjscx::TForm_zwgl_gdzc_zcjscx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_zwgl_gdzc_zcjscx"_s);
    setWindowTitle(u"资产减少查询"_s);
    resize(860, 540);
    auto* tools = new QHBoxLayout;
    BtnDelete = addToolButton(tools, u"BtnDelete"_s, u"删除"_s);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    connect(BtnDelete, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zcjscx::BtnDeleteClick);
    connect(BtnXls, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zcjscx::BtnXlsClick);
    connect(BtnExit, &QToolButton::clicked, this, &TForm_zwgl_gdzc_zcjscx::BtnExitClick);
    // As in the register, the id needed for deleting is read from the row without being a column.
    GridEh_zcjs = makeStripedGrid(this, u"GridEh_zcjs"_s,
                               {{u"zcbh"_s, u"资产编号"_s, true, 90},
                                {u"zcmc"_s, u"资产名称"_s, true, 120},
                                {u"ggxh"_s, u"规格型号"_s, true, 100},
                                {u"jsrq"_s, u"减少日期"_s, true, 90},
                                {u"jsfs"_s, u"减少方式"_s, true, 80},
                                {u"sdje"_s, u"所得金额"_s, true, 90, u"0.00"_s, true},
                                {u"bz"_s, u"备注"_s, true, 200}});
    layOutList(this, tools, GridEh_zcjs);
}

void TForm_zwgl_gdzc_zcjscx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Reads the disposals again each time the window is shown, after setting the rights of the two
// buttons that have one.
void TForm_zwgl_gdzc_zcjscx::FormShow()
{
    ApplyToolButtonRight(BtnDelete, u"qx243"_s);
    ApplyToolButtonRight(BtnXls, u"qx244"_s);
    runShowingErrors([this] { RefreshQuery(*GridEh_zcjs, Data().Conn(), kDisposalTable, kEveryRow, kNewestFirst); });
}

// Deletes the current record by its id and refreshes this grid alone; the register reads its own
// table when it is next shown.
void TForm_zwgl_gdzc_zcjscx::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || !gridHoldsRows(*GridEh_zcjs) || !confirmDelete()) return;
    const qint64 id = GridEh_zcjs->value(u"id"_s).toLongLong();
    runShowingErrors([&] {
        deleteDisposal(Data().Conn(), userContext(), id);
        GridEh_zcjs->refresh();
    });
}

void TForm_zwgl_gdzc_zcjscx::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*GridEh_zcjs, this);
}

void TForm_zwgl_gdzc_zcjscx::BtnExitClick() { reject(); }

}  // namespace axle::accounts
