/*
 * Shows the loss or transfer records in a grid and lets the user restore, delete, print or export
 * them. The kind fixed at construction selects, through texts(), the captions, rights, columns and
 * database functions, and in stockRecordQuery the table. Showing the window applies the rights and
 * presets the filter but runs no query; the list is filled by the query button. Restore and delete
 * work on the grid's current record and then reload the list.
 */
#include "stock/StockRecordWindow.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/GridPrint.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "stock/StockCorrections.h"
#include "stock/StockWindowKit.h"
#include "stock/TForm_kcgl_pjbscx.h"
#include "stock/TForm_kcgl_pjtccx.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

// What differs between the two windows. The initialisers in texts() are positional, so a field
// added or moved here must be moved there too; swapping two QString fields would still compile.
struct RecordWindowTexts {
    QString caption;
    QString rightRestore, rightDelete, rightPrint, rightExport;
    QString restoreQuestion, restoredText;
    QList<GridColumn> columns;
    // Returns the refusal to show, empty when the record was restored.
    QString (*restore)(Database&, const UserContext&, qint64);
    bool (*remove)(Database&, const UserContext&, qint64);
};

// The two sets are built once, on the first call, and live until the program ends, so callers may
// keep the reference.
const RecordWindowTexts& texts(StockRecordKind kind)
{
    static const RecordWindowTexts loss{
        u"配件报损查询"_s, u"qx201"_s, u"qx202"_s, u"qx203"_s, u"qx204"_s,
        u"您确定要将此配件还原回原库存吗？"_s, u"配件归库成功，请注意库存变化！"_s,
        {{u"bsrq"_s, u"报损日期"_s, true, 90},
         {u"pjbm"_s, u"配件编码"_s},
         {u"pjmc"_s, u"配件名称"_s, true, 140},
         {u"cx"_s, u"车型"_s},
         {u"cd"_s, u"产地"_s},
         {u"bssl"_s, u"报损数量"_s, true, 80, u"0.00"_s, true},
         {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
         {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s, true},
         {u"ck"_s, u"仓库"_s},
         {u"pzr"_s, u"批准人"_s},
         {u"czy"_s, u"操作员"_s},
         {u"bz"_s, u"备注"_s, true, 140}},
        &restoreLoss, &deleteLossRecord};
    static const RecordWindowTexts transfer{
        u"配件调仓查询"_s, u"qx196"_s, u"qx197"_s, u"qx198"_s, u"qx199"_s,
        u"您确定要将此配件还原回原仓库吗？"_s, u"配件归仓成功，请注意库存中原仓库数量变化！"_s,
        {{u"bsrq"_s, u"调仓日期"_s, true, 90},
         {u"pjbm"_s, u"配件编码"_s},
         {u"pjmc"_s, u"配件名称"_s, true, 140},
         {u"cx"_s, u"车型"_s},
         {u"cd"_s, u"产地"_s},
         {u"trsl"_s, u"调入数量"_s, true, 80, u"0.00"_s, true},
         {u"trck"_s, u"调入仓库"_s},
         {u"sl"_s, u"原库存数"_s, true, 80, u"0.00"_s},
         {u"ck"_s, u"原仓库"_s},
         {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
         {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s, true},
         {u"pzr"_s, u"批准人"_s},
         {u"czy"_s, u"操作员"_s},
         {u"bz"_s, u"备注"_s, true, 140}},
        &restoreTransfer, &deleteTransferRecord};
    return kind == StockRecordKind::Loss ? loss : transfer;
}

}  // namespace

StockRecordWindow::StockRecordWindow(StockRecordKind kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    const RecordWindowTexts& t = texts(kind);
    setWindowTitle(t.caption);
    resize(980, 560);
    auto* tools = new QHBoxLayout;
    BtnHy = addToolButton(tools, u"BtnHy"_s, u"还原"_s);
    BtnDelete = addToolButton(tools, u"BtnDelete"_s, u"删除"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    tools->addStretch();
    connect(BtnHy, &QToolButton::clicked, this, &StockRecordWindow::BtnHyClick);
    connect(BtnDelete, &QToolButton::clicked, this, &StockRecordWindow::BtnDeleteClick);
    connect(BtnPrint, &QToolButton::clicked, this, &StockRecordWindow::BtnPrintClick);
    connect(BtnXls, &QToolButton::clicked, this, &StockRecordWindow::BtnXlsClick);
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::reject);

    pjmc = makeLineEdit(this, u"pjmc"_s);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    czy = makeEditableCombo(this, u"czy"_s);
    rq1_bs = new QCheckBox(u"日期从:"_s, this);
    rq1_bs->setObjectName(u"rq1_bs"_s);
    rq2_bs = new QCheckBox(u"至:"_s, this);
    rq2_bs->setObjectName(u"rq2_bs"_s);
    rq1 = new QDateEdit(this);
    rq1->setObjectName(u"rq1"_s);
    rq2 = new QDateEdit(this);
    rq2->setObjectName(u"rq2"_s);
    for (QDateEdit* date : {rq1, rq2}) date->setDisplayFormat(u"yyyy-MM-dd"_s);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_cx->setShortcut(Qt::Key_F1);
    Btn_qc = makeButton(this, u"清除[&C]"_s, u"Btn_qc"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &StockRecordWindow::Btn_cxClick);
    connect(Btn_qc, &QPushButton::clicked, this, &StockRecordWindow::Btn_qcClick);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(u"配件名称:"_s, this));
    filter->addWidget(pjmc);
    filter->addWidget(new QLabel(u"配件编码:"_s, this));
    filter->addWidget(pjbm);
    filter->addWidget(new QLabel(u"操作员:"_s, this));
    filter->addWidget(czy);
    // The list type is spelled out because check boxes and date edits have different pointer
    // types, from which none could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{rq1_bs, rq1, rq2_bs, rq2}) filter->addWidget(w);
    const SearchModeRadios radios = addSearchModeRadios(filter, this);
    RadioExact = radios.exact;
    RadioFuzzy = radios.fuzzy;
    filter->addWidget(Btn_cx);
    filter->addWidget(Btn_qc);

    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(u"DBGrid"_s);
    DBGrid->setColumns(t.columns);
    DBGrid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(filter);
    // The stretch gives the grid the spare height when the window grows.
    layout->addWidget(DBGrid, 1);
}

void StockRecordWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The rights come first, as the click handlers rely on the buttons' enabled state. A failure to
// fill the operators is shown and the remaining presets still follow.
void StockRecordWindow::FormShow()
{
    const RecordWindowTexts& t = texts(kind_);
    ApplyToolButtonRight(BtnHy, t.rightRestore);
    ApplyToolButtonRight(BtnDelete, t.rightDelete);
    ApplyToolButtonRight(BtnPrint, t.rightPrint);
    ApplyToolButtonRight(BtnXls, t.rightExport);
    runShowingErrors([this] { fillOperatorCombo(czy); });
    const QDate today = Platform::instance().today();
    // addMonths stops at the end of a shorter month: from 31 March it gives the last day of
    // February.
    rq1->setDate(today.addMonths(-1));
    rq2->setDate(today);
    // With both ticks off the dates do not narrow the search; the month set above is only a ready
    // range for when they are ticked.
    rq1_bs->setChecked(false);
    rq2_bs->setChecked(false);
    (exactSearchPreset(userContext().Parameters) ? RadioExact : RadioFuzzy)->setChecked(true);
}

// The actions read the id of the current row, so an open, filled list is not enough: a row must be
// current as well.
bool StockRecordWindow::listHoldsRecords() const
{
    return DBGrid->isOpen() && DBGrid->recordCount() > 0 && DBGrid->currentRow() >= 0;
}

void StockRecordWindow::Btn_cxClick()
{
    StockRecordFilter filter;
    filter.pjmc = pjmc->text();
    filter.pjbm = pjbm->text();
    filter.czy = czy->currentText();
    // An unticked picker leaves its end empty, whatever date it shows. The ticks thus decide
    // between a range, a single day and everything up to a date.
    if (rq1_bs->isChecked()) filter.dates.from = rq1->date();
    if (rq2_bs->isChecked()) filter.dates.to = rq2->date();
    filter.exact = RadioExact->isChecked();
    const BoundCondition query = stockRecordQuery(kind_, filter);
    runShowingErrors([&] { DBGrid->setQuery(Data().Conn(), query.text, query.binds); });
}

// No query follows, so the grid keeps its rows until the next search.
void StockRecordWindow::Btn_qcClick() { ClearFormInputs(this); }

void StockRecordWindow::BtnHyClick()
{
    // The handlers are public and can be called without a click, so the button's state is tested
    // here again.
    if (!BtnHy->isEnabled() || !listHoldsRecords()) return;
    const RecordWindowTexts& t = texts(kind_);
    if (!ShowMessageKind(t.restoreQuestion, u"4"_s, u"2"_s)) return;
    // Stays empty on success. A thrown error ends the action without a reload. Otherwise the list
    // is reloaded, except after the two row-gone refusals, and only then does the message appear,
    // so the user reads it over the current list.
    QString refusal;
    if (!runShowingErrors(
            [&] { refusal = t.restore(Data().Conn(), userContext(), DBGrid->value(u"id"_s).toLongLong()); }))
        return;
    // A restored record, or one restored elsewhere meanwhile, leaves the list.
    if (refusal != kRestoreLossRowGoneText && refusal != kRestoreTransferRowGoneText) refreshShowingErrors(*DBGrid);
    ShowMessageKind(refusal.isEmpty() ? t.restoredText : refusal, u"1"_s);
}

void StockRecordWindow::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || !listHoldsRecords()) return;
    if (!confirmDelete()) return;
    const RecordWindowTexts& t = texts(kind_);
    // The result is not read and an error does not stop the method: the reload below follows
    // either way and shows whether the record is still there.
    runShowingErrors([&] { t.remove(Data().Conn(), userContext(), DBGrid->value(u"id"_s).toLongLong()); });
    refreshShowingErrors(*DBGrid);
}

void StockRecordWindow::BtnPrintClick()
{
    // Printing needs a current record, though it prints the grid and not just that row.
    if (BtnPrint->isEnabled() && listHoldsRecords()) printGridAsShown(*DBGrid, texts(kind_).caption);
}

void StockRecordWindow::BtnXlsClick()
{
    // Unlike printing, this asks only for the enabled button; an empty grid is passed on as it is.
    if (BtnXls->isEnabled()) ExportGridToFile(*DBGrid, this);
}

// This class and the next only choose the kind, and with it the table, texts and actions. The base
// constructor is protected, so a window is created through one of them.
TForm_kcgl_pjbscx::TForm_kcgl_pjbscx(QWidget* parent) : StockRecordWindow(StockRecordKind::Loss, parent)
{
    setObjectName(u"Form_kcgl_pjbscx"_s);
}

TForm_kcgl_pjtccx::TForm_kcgl_pjtccx(QWidget* parent) : StockRecordWindow(StockRecordKind::Transfer, parent)
{
    setObjectName(u"Form_kcgl_pjtccx"_s);
}

}  // namespace axle::stock
