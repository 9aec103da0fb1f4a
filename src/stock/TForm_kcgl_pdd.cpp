/*
 * Drives the stocktake window from reserving a number to auditing it. Stock rows are chosen in the
 * upper grid, written as lines of the current number and read back into Lines, which collects the
 * typed changes until parking, printing or auditing hands them on. The text of ywdh is the current
 * number, and number() reads it wherever a lock or a database call needs it. A switch to another
 * number therefore has to release the old one before ywdh changes. Database work runs inside
 * runShowingErrors, whose false result stops the steps that depend on it.
 */
#include "stock/TForm_kcgl_pdd.h"

#include "common/BusinessNumber.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/CostColumnToggle.h"
#include "common/ListWindowKit.h"
#include "stock/StocktakeLineList.h"
#include "stock/TForm_kcgl_padd_sh.h"
#include "stock/TForm_kcgl_pdd_jd.h"
#include "stock/TForm_kcgl_pdd_pjcx.h"
#include "stock/TickedDates.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_kcgl_pdd::TForm_kcgl_pdd(QWidget* parent)
    : QDialog(parent), lock_(Data().Conn(), userContext(), VoucherFamily::Stocktake)
{
    setObjectName(u"Form_kcgl_pdd"_s);
    setWindowTitle(u"盘点单"_s);
    resize(960, 640);

    ywdh = makeLineEdit(this, u"ywdh"_s);
    ywdh->setReadOnly(true);
    ywrq = makeDatePicker(this, u"ywrq"_s);
    zdy = makeLineEdit(this, u"zdy"_s);
    zdy->setReadOnly(true);
    zdy->setText(userContext().CurrentUserName);
    pdy = makeEditableCombo(this, u"pdy"_s);
    zy = makeLineEdit(this, u"zy"_s);

    BtnQuery = makeButton(this, u"查询[Ins]"_s, u"BtnQuery"_s);
    BtnNew = makeButton(this, u"新建[&N]"_s, u"BtnNew"_s);
    BtnPark = makeButton(this, u"暂存[&C]"_s, u"BtnPark"_s);
    BtnOld = makeButton(this, kOldCaption, u"BtnOld"_s);
    BtnDelete = makeButton(this, u"删除[&D]"_s, u"BtnDelete"_s);
    BtnXls = makeButton(this, u"导出[&X]"_s, u"BtnXls"_s);
    BtnPrint = makeButton(this, u"打印[&P]"_s, u"BtnPrint"_s);
    BtnAudit = makeButton(this, u"审核[F1]"_s, u"BtnAudit"_s);
    BtnAudit->setShortcut(Qt::Key_F1);
    connect(BtnQuery, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnQueryClick);
    connect(BtnNew, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnNewClick);
    connect(BtnPark, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnParkClick);
    connect(BtnOld, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnOldClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnDeleteClick);
    connect(BtnXls, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnXlsClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnPrintClick);
    connect(BtnAudit, &QPushButton::clicked, this, &TForm_kcgl_pdd::BtnAuditClick);
    // The action has window context, so Ins opens the lookup while the focus is in a grid or a
    // field.
    auto* insert = new QAction(this);
    insert->setShortcut(Qt::Key_Insert);
    insert->setShortcutContext(Qt::WindowShortcut);
    addAction(insert);
    connect(insert, &QAction::triggered, this, &TForm_kcgl_pdd::BtnQueryClick);

    GridEh_kc = new DataGrid(this);
    GridEh_kc->setObjectName(u"GridEh_kc"_s);
    GridEh_kc->setColumns({{u"pjbm"_s, u"配件编码"_s, true, 100},
                           {u"pjmc"_s, u"配件名称"_s, true, 120},
                           {u"cx"_s, u"车型"_s},
                           {u"cd"_s, u"产地"_s},
                           {u"dw"_s, u"单位"_s, true, 50},
                           {u"sl"_s, u"数量"_s, true, 60},
                           {u"jhdj"_s, u"进货单价"_s, false, 80, u"0.00"_s},
                           {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
                           {u"pfdj"_s, u"批发单价"_s, true, 80, u"0.00"_s},
                           {u"dbdj"_s, u"调拨单价"_s, true, 80, u"0.00"_s},
                           {u"ycdj"_s, u"原厂单价"_s, true, 80, u"0.00"_s},
                           {u"wbdj"_s, u"外币单价"_s, true, 80, u"0.00"_s},
                           {u"ck"_s, u"仓库"_s},
                           {u"hw"_s, u"货位"_s},
                           {u"bz"_s, u"备注"_s, true, 120}});
    GridEh_kc->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    connect(GridEh_kc, &DataGrid::rowDoubleClicked, this, &TForm_kcgl_pdd::GridEh_kcDblClick);
    costColumns_ = new CostColumnToggle(GridEh_kc, {u"jhdj"_s});

    Lines = new StocktakeLineList(this);
    GridEh_pd = new QTableView(this);
    GridEh_pd->setObjectName(u"GridEh_pd"_s);
    GridEh_pd->setModel(Lines);
    GridEh_pd->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridEh_pd->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start the edit, so a count can be entered on the current cell
    // without a double-click, where the model allows editing.
    GridEh_pd->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    GridEh_pd->verticalHeader()->hide();

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(u"盘点单号:"_s, this), 0, 0);
    head->addWidget(ywdh, 0, 1);
    head->addWidget(new QLabel(u"盘点日期:"_s, this), 0, 2);
    head->addWidget(ywrq, 0, 3);
    head->addWidget(new QLabel(u"制单员:"_s, this), 0, 4);
    head->addWidget(zdy, 0, 5);
    head->addWidget(new QLabel(u"盘点员:"_s, this), 1, 0);
    head->addWidget(pdy, 1, 1);
    head->addWidget(new QLabel(u"摘要:"_s, this), 1, 2);
    head->addWidget(zy, 1, 3, 1, 3);
    auto* tools = new QHBoxLayout;
    for (QPushButton* button : {BtnQuery, BtnNew, BtnPark, BtnOld, BtnDelete, BtnXls, BtnPrint, BtnAudit})
        tools->addWidget(button);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(head);
    layout->addWidget(GridEh_kc, 1);
    layout->addWidget(GridEh_pd, 1);

    // Both steps share one guarded call: if no number can be had, the lock is not attempted. The
    // number goes into ywdh first because number() reads it from there.
    runShowingErrors([this] {
        ywdh->setText(NextBusinessNumber(kStocktakeHeaders, kStocktakePrefix));
        lock_.take(number(), QString());
    });
}

// Covers a window destroyed without passing through done(). The child widgets still exist here, as
// Qt deletes them in the base class destructor, so number() can still read ywdh.
TForm_kcgl_pdd::~TForm_kcgl_pdd() { leaveStocktake(); }

void TForm_kcgl_pdd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow then would put the date back to today in the middle of a
    // stocktake.
    if (!event->spontaneous()) FormShow();
}

// Renews rights, date, clerk and the list of counters. Number and lines are left alone, because
// the constructor has already reserved the number.
void TForm_kcgl_pdd::FormShow()
{
    ApplyButtonRight(BtnOld, u"qx189"_s);
    ApplyButtonRight(BtnDelete, u"qx190"_s);
    ApplyButtonRight(BtnXls, u"qx191"_s);
    ApplyButtonRight(BtnPrint, u"qx192"_s);
    ApplyButtonRight(BtnAudit, u"qx193"_s);
    costColumns_->reset();
    ywrq->setDate(Platform::instance().today());
    zdy->setText(userContext().CurrentUserName);
    runShowingErrors([this] { FillComboWithUsers(Data().Conn(), pdy, UserNames::InUse); });
    GridEh_kc->setFocus();
}

StocktakeHeader TForm_kcgl_pdd::header() const
{
    return {number(), ywrq->date(), zdy->text(), pdy->currentText(), zy->text()};
}

// Gate for new, delete, export, print and audit. The list is closed after pd_stock_new, so
// isOpen() is asked before the count. Parking does not use this test.
bool TForm_kcgl_pdd::holdsLines() const { return Lines->isOpen() && Lines->lineCount() > 0; }

void TForm_kcgl_pdd::showStock(const BoundCondition& query)
{
    runShowingErrors([&] { GridEh_kc->setQuery(Data().Conn(), query.text, query.binds); });
}

void TForm_kcgl_pdd::reloadLines()
{
    runShowingErrors([this] { Lines->load(Data().Conn(), userContext(), number()); });
}

void TForm_kcgl_pdd::pd_stock_new()
{
    runShowingErrors([this] { ywdh->setText(NextBusinessNumber(kStocktakeHeaders, kStocktakePrefix)); });
    ywrq->setDate(Platform::instance().today());
    pdy->setEditText(QString());
    zy->clear();
    GridEh_kc->setFocus();
    // Lines still holds the rows of the previous number and has to be closed, or they would stand
    // under the new one.
    Lines->close();
    BtnOld->setText(kOldCaption);
    runShowingErrors([this] { lock_.take(number(), QString()); });
}

// Works on the number now in ywdh, so callers that change number run it before pd_stock_new.
void TForm_kcgl_pdd::pd_temptable_del()
{
    runShowingErrors([this] { lock_.release(number()); });
}

void TForm_kcgl_pdd::re_print_ywdj()
{
    // The pending changes are written first, because reloadLines drops them and the print reads
    // its lines by query instead of from the grid. If the write fails, nothing is reloaded or
    // printed and the typed counts stay.
    if (!runShowingErrors([this] { takeOverCounts(Data().Conn(), userContext(), number(), Lines->changes()); })) return;
    reloadLines();
    printStocktake(number());
}

void TForm_kcgl_pdd::printStocktake(const QString& stocktake)
{
    printQueryList(u"pdb.grf"_s, stocktakeLinesQuery(userContext(), stocktake));
}

void TForm_kcgl_pdd::GridEh_kcDblClick()
{
    if (GridEh_kc->currentRow() < 0) return;
    // The id is not a column of the grid; it comes from the query's result. A query given to
    // showStock therefore has to select id as well.
    const qint64 stockRow = GridEh_kc->value(u"id"_s).toLongLong();
    if (runShowingErrors([&] { addStocktakeLine(Data().Conn(), userContext(), number(), zdy->text(), stockRow); }))
        reloadLines();
}

void TForm_kcgl_pdd::BtnQueryClick()
{
    TForm_kcgl_pdd_pjcx lookup(this);
    Platform::instance().execModal(&lookup);
}

// Writes the header as the fields show it, together with the pending line changes. On failure the
// window is left as it was, so BtnNewClick can stop without losing input.
bool TForm_kcgl_pdd::park()
{
    if (!runShowingErrors([this] {
            parkStocktake(Data().Conn(), userContext(), header(), Lines->changes(), Platform::instance().now().time());
        }))
        return false;
    // The changes are stored now, so the lines are read again to start without pending ones. A
    // closed list has nothing to read.
    if (Lines->isOpen()) reloadLines();
    return true;
}

void TForm_kcgl_pdd::BtnParkClick()
{
    if (park()) ShowMessageKind(u"盘点单据【"_s + number() + u"】暂存成功!"_s, u"1"_s);
}

void TForm_kcgl_pdd::BtnNewClick()
{
    if (!holdsLines()) return;
    if (!ShowMessageKind(u"盘点单号为【"_s + number() + u"】将被暂存,您可以在[旧单]中调出,确认您的操作吗?"_s, QString(),
                         u"2"_s))
        return;
    // Order matters: park while the number is still locked, release that lock, then take the next
    // number. A failed park keeps the window on its present stocktake.
    if (!park()) return;
    pd_temptable_del();
    pd_stock_new();
}

void TForm_kcgl_pdd::BtnOldClick()
{
    // A disabled button sends no click, but this handler is public and can be called directly, so
    // it tests the button itself.
    if (!BtnOld->isEnabled()) return;
    // The caption is the state: takeOverParked sets the cancel caption after loading a parked
    // stocktake, and pd_stock_new sets the old one back. Cancelling writes none of the pending
    // changes; it releases the number and starts a new one.
    if (BtnOld->text() == kCancelCaption) {
        pd_temptable_del();
        pd_stock_new();
        return;
    }
    TForm_kcgl_pdd_jd loader(this);
    Platform::instance().execModal(&loader);
}

// Locks the chosen number, reads its header again, lets go of the window's own number and then
// fills the window. From the given row it takes just ywdh; the other fields come from the fresh
// read. Until the second read has succeeded the window keeps its number, fields and lines.
bool TForm_kcgl_pdd::takeOverParked(const Row& parked)
{
    const QString chosen = parked.value(u"ywdh"_s).toString();
    bool granted = false;
    if (!runShowingErrors([&] { granted = lock_.takeForTakeOver(chosen, QString()); }) || !granted) return false;
    // Read again under the lock: audited meanwhile by another workstation, it is not loaded.
    std::optional<Row> now;
    if (!runShowingErrors([&] { now = parkedStocktake(Data().Conn(), userContext(), chosen); })) return false;
    if (!now) {
        // When the chosen number is the window's own, its lock has to stay, because the window
        // goes on working with it.
        if (number() != chosen) runShowingErrors([&] { lock_.release(chosen); });
        ShowMessageKind(u"盘点单号:"_s + chosen + u"\n\n的单据己经审核或己不存在,不能再转入!"_s, u"1"_s);
        return false;
    }
    const bool loaded = runShowingErrors([&] {
        Database& db = Data().Conn();
        // Both calls need the old number, so they run before ywdh is overwritten. A window on
        // number A that loads B gives up A; one that loads A again gives up nothing.
        if (number() != chosen) {
            lock_.release(number());
            dropReservedStocktake(db, userContext(), number());
        }
        ywdh->setText(chosen);
        // The date is read as ISO text, such as 2024-03-09. Text that does not parse gives an
        // invalid date, which QDateEdit ignores, leaving the previous date in place.
        ywrq->setDate(QDate::fromString(now->value(u"ywrq"_s).toString(), Qt::ISODate));
        pdy->setEditText(now->value(u"pdy"_s).toString());
        zy->setText(now->value(u"zy"_s).toString());
        Lines->load(db, userContext(), chosen);
    });
    if (loaded) BtnOld->setText(kCancelCaption);
    return loaded;
}

void TForm_kcgl_pdd::BtnDeleteClick()
{
    if (!BtnDelete->isEnabled() || !holdsLines()) return;
    // Without a current cell the index is invalid and its row is -1, so there is nothing to
    // delete.
    const int row = GridEh_pd->currentIndex().row();
    if (row < 0) return;
    if (confirmDelete()) Lines->removeLine(row);
}

void TForm_kcgl_pdd::BtnXlsClick()
{
    if (!BtnXls->isEnabled() || !holdsLines()) return;
    // Takes the columns from the model in model order, so hiding or moving columns in the grid
    // does not affect the export.
    QList<int> columns;
    for (int column = 0; column < Lines->columnCount(); ++column) columns << column;
    ExportModelToFile(*Lines, columns, this);
}

void TForm_kcgl_pdd::BtnPrintClick()
{
    if (BtnPrint->isEnabled() && holdsLines()) re_print_ywdj();
}

void TForm_kcgl_pdd::BtnAuditClick()
{
    if (!BtnAudit->isEnabled() || !holdsLines()) return;
    // The dialog calls auditAndRenew while it is still open. When execModal returns after a
    // success, the window already shows a new number, so nothing is done with the old one here.
    TForm_kcgl_padd_sh audit(this);
    Platform::instance().execModal(&audit);
}

// The audit comes first, with header and pending changes, and on failure the window keeps its
// stocktake. After that the print runs, the old lock is released and the next number is taken, in
// that order because the release reads ywdh.
bool TForm_kcgl_pdd::auditAndRenew(const StocktakeAudit& audit, bool print)
{
    const QString audited = number();
    if (!runShowingErrors([&] {
            auditStocktake(Data().Conn(), userContext(), header(), Lines->changes(), audit,
                           Platform::instance().now().time());
        }))
        return false;
    if (print) printStocktake(audited);
    pd_temptable_del();
    pd_stock_new();
    // The audit may have set stock to the counts, so the rows found earlier could show outdated
    // quantities.
    GridEh_kc->closeQuery();
    return true;
}

void TForm_kcgl_pdd::leaveStocktake()
{
    // Both done() and the destructor come here. The flag is set before the work, so the lock and
    // the reservation are given up a single time, even if that attempt reports an error.
    if (left_) return;
    left_ = true;
    runShowingErrors([this] {
        lock_.release(number());
        dropReservedStocktake(Data().Conn(), userContext(), number());
    });
}

// Accepting, rejecting and closing a visible dialog pass through done(), so the number is given up
// before the dialog reports its result.
void TForm_kcgl_pdd::done(int result)
{
    leaveStocktake();
    QDialog::done(result);
}

}  // namespace axle::stock
