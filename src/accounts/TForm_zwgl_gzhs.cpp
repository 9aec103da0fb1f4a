/*
 * Pays wages and looks up what was paid. The pay window lists employees above and one month's
 * payments below; it pays everybody at once, or opens the amount dialog for one employee or one
 * existing payment. That dialog calls back into the pay window, taking date, month, method and
 * handler from payment() and reloading the lower grid through refreshPayments(). The query window
 * works alone: its controls become a WageSearch, this becomes a bound query, and the query fills
 * the grid. Deletes in both windows go by the id of the current row.
 */
#include "accounts/TForm_zwgl_gzhs.h"

#include "accounts/Ledger.h"
#include "accounts/SmallLedgerKit.h"
#include "catalogue/Dictionary.h"
#include "catalogue/Partners.h"
#include "common/FormRoutines.h"
#include "common/GridPrint.h"
#include "common/GridRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/SearchCondition.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

// Shared by the payment grids of both windows, so a change shows in both. The query window finds
// these columns again by their "0.00" format when it adds totals.
const QList<GridColumn> kPaymentMoney = {{u"yfje"_s, u"应付金额"_s, true, 90, u"0.00"_s},
                                         {u"sfje"_s, u"实付金额"_s, true, 90, u"0.00"_s},
                                         {u"sqje"_s, u"尚欠金额"_s, true, 90, u"0.00"_s}};

// A new spin box stands at 0, and setRange moves it into the range: with 1900 to 9999 it starts at
// 1900, with 1 to 12 at 1.
QSpinBox* makeSpin(QWidget* parent, const QString& name, int lowest, int highest)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(lowest, highest);
    return spin;
}

// A spin edit's number, nothing while its text is empty.
std::optional<int> spinNumber(const QSpinBox* spin)
{
    // value() returns a number even while the text is empty, so the text has to be asked first.
    if (spin->cleanText().trimmed().isEmpty()) return std::nullopt;
    return spin->value();
}

// Leaving the spin edit empty puts the default back.
void restoreWhenLeftEmpty(QSpinBox* spin, const int* defaultValue)
{
    // The default is read through the pointer when editing ends, not when the connection is made.
    // The query window connects in its constructor and sets the defaults later in FormShow. The
    // number pointed to must therefore live as long as the spin box can send the signal.
    QObject::connect(spin, &QSpinBox::editingFinished, spin, [spin, defaultValue] {
        if (spin->cleanText().trimmed().isEmpty()) spin->setValue(*defaultValue);
    });
}

// Makes F1 work anywhere in the dialog. click() does nothing on a disabled button, so the key
// cannot get round a button that is switched off.
void addF1(QDialog* dialog, QPushButton* button)
{
    // F1 clicks at once (a button's own shortcut clicks it only after a delay).
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), dialog), &QShortcut::activated, button,
                     &QPushButton::click);
}

void fillPaymentKinds(QComboBox* combo) { fillDictionaryCombo(combo, catalogue::DictionaryKinds::PaymentKind); }

}  // namespace

// ---- the amount dialog ------------------------------------------------------

TForm_zwgl_gzhs_zfgz_one::TForm_zwgl_gzhs_zfgz_one(TForm_zwgl_gzhs_zfgz* payWindow, QWidget* parent)
    : QDialog(parent), payWindow_(payWindow)
{
    // The pay window is used without a null test when saving, so it must be given and must outlive
    // this dialog.
    setObjectName(u"Form_zwgl_gzhs_zfgz_one"_s);
    setWindowTitle(u"支付金额"_s);
    zfje = makeAmountEdit(this, u"zfje"_s);
    bz = makeLineEdit(this, u"bz"_s);
    Btn_1 = makeButton(this, u"保存[F1]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭[Esc]"_s, u"Btn_2"_s);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz_one::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz_one::Btn_2Click);
    // The button's caption promises F1, but the text alone sets no shortcut; this call does.
    addF1(this, Btn_1);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"支付金额:"_s, this), 0, 0);
    fields->addWidget(zfje, 0, 1);
    fields->addWidget(new QLabel(u"备    注:"_s, this), 1, 0);
    fields->addWidget(bz, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_1);
    buttons->addWidget(Btn_2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

// One button serves two cases. PaymentRecordId decides whether a new payment is made for the
// employee selected in the pay window or an existing payment gets a new amount and remark.
void TForm_zwgl_gzhs_zfgz_one::Btn_1Click()
{
    const std::optional<Money> amount = ledgerAmount(zfje->text());
    // One test for two failures, told apart by the message: text that is no number leaves amount
    // empty, while "0" gives an amount that is present but zero. Unlike in the asset dialogs, zero
    // is refused here.
    if (!amount || amount->isZero()) {
        ShowMessageKind(amount ? kZeroPaymentText : u"[支付金额]必须是数字!"_s, u"1"_s);
        zfje->setFocus();
        return;
    }
    const qint64 id = PaymentRecordId.toLongLong();
    const bool saved = runShowingErrors([&] {
        Database& db = Data().Conn();
        // For a new payment, payment() is asked only now, so it carries the time of saving. The
        // employee is the current row of the upper grid. A change needs neither of them, as the
        // record's id is enough.
        if (id == 0)
            payOneWage(db, userContext(), payWindow_->payment(), payWindow_->GridEh_ygzl->value(u"id"_s).toLongLong(),
                       *amount, bz->text());
        else
            editWagePayment(db, userContext(), id, *amount, bz->text());
        // Reloads the pay window's lower grid while this dialog is still open, so the result is
        // there when it closes.
        payWindow_->refreshPayments();
    });
    // After an error the dialog stays open and keeps the amount and remark.
    if (saved) accept();
}

void TForm_zwgl_gzhs_zfgz_one::Btn_2Click() { reject(); }

// ---- the pay window ---------------------------------------------------------

TForm_zwgl_gzhs_zfgz::TForm_zwgl_gzhs_zfgz(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_zwgl_gzhs_zfgz"_s);
    setWindowTitle(u"支付工资"_s);
    resize(900, 600);

    jbr = makeEditableCombo(this, u"jbr"_s);
    zffs = makeEditableCombo(this, u"zffs"_s);
    zfrq = makeDatePicker(this, u"zfrq"_s);
    // Year and month choose both the wage month that is paid and the month that the lower grid
    // shows after a payment.
    nf = makeSpin(this, u"nf"_s, 1900, 9999);
    yf = makeSpin(this, u"yf"_s, 1, 12);
    Btn_all = makeButton(this, u"全部支付"_s, u"Btn_all"_s);
    Btn_one = makeButton(this, u"单个支付"_s, u"Btn_one"_s);
    Btn_1 = makeButton(this, u"修改[&E]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"删除[&D]"_s, u"Btn_2"_s);
    Btn_3 = makeButton(this, u"导出[&X]"_s, u"Btn_3"_s);
    Btn_4 = makeButton(this, u"打印[&P]"_s, u"Btn_4"_s);
    connect(Btn_all, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz::Btn_allClick);
    connect(Btn_one, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz::Btn_oneClick);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz::Btn_3Click);
    connect(Btn_4, &QPushButton::clicked, this, &TForm_zwgl_gzhs_zfgz::Btn_4Click);
    closeOnEscape(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"经 办 人:"_s, this));
    top->addWidget(jbr);
    top->addWidget(new QLabel(u"支付方式:"_s, this));
    top->addWidget(zffs);
    top->addWidget(new QLabel(u"发放日期:"_s, this));
    top->addWidget(zfrq);
    top->addWidget(new QLabel(u"工资年月:"_s, this));
    top->addWidget(nf);
    top->addWidget(yf);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Btn_all, Btn_one, Btn_1, Btn_2, Btn_3, Btn_4}) buttons->addWidget(button);
    buttons->addStretch();

    // The upper grid lists the employees and their wage parts. Its yfje is what the amount dialog
    // suggests, and its id, though not a column, names the employee to pay.
    GridEh_ygzl = makeStripedGrid(this, u"GridEh_ygzl"_s,
                           {{u"xh"_s, u"序号"_s, true, 40},
                            {u"ygxm"_s, u"员工姓名"_s, true, 90},
                            {u"jbgz"_s, u"基本工资"_s, true, 80, u"0.00"_s},
                            {u"jj"_s, u"奖金"_s, true, 80, u"0.00"_s},
                            {u"jbf"_s, u"加班费"_s, true, 80, u"0.00"_s},
                            {u"qtfy"_s, u"其它费用"_s, true, 80, u"0.00"_s},
                            {u"kcfy"_s, u"扣除金额"_s, true, 80, u"0.00"_s},
                            {u"yfje"_s, u"应付金额"_s, true, 90, u"0.00"_s}});
    // The outer columns are wrapped in QList<GridColumn> because plain braces cannot be joined
    // with +.
    GridEh_zfgz = makeStripedGrid(this, u"GridEh_zfgz"_s,
                           QList<GridColumn>{{u"xh"_s, u"序号"_s, true, 40}, {u"ygxm"_s, u"员工姓名"_s, true, 90}}
                               + kPaymentMoney + QList<GridColumn>{{u"bz"_s, u"备注"_s, true, 200}});

    // Their rows are numbered in their own order: the titles do not sort.
    for (DataGrid* grid : {GridEh_ygzl, GridEh_zfgz}) grid->view()->horizontalHeader()->setSectionsClickable(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Equal factors share the free height evenly between the two grids.
    layout->addWidget(GridEh_ygzl, 1);
    layout->addWidget(GridEh_zfgz, 1);
}

void TForm_zwgl_gzhs_zfgz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Presets today's date and month and loads the employees. The lower grid is not queried here;
// refreshPayments fills it once a payment has been saved.
void TForm_zwgl_gzhs_zfgz::FormShow()
{
    // Asked once, so that year, month and payment date belong to the same day even around
    // midnight.
    const QDate today = Platform::instance().today();
    nf->setValue(today.year());
    yf->setValue(today.month());
    zfrq->setDate(today);
    runShowingErrors([this] {
        Database& db = Data().Conn();
        fillPaymentKinds(zffs);
        // Offers the names of those rows whose zhty is 'N'. The condition is fixed text and needs
        // no binds.
        FillComboFromTable(db, u"SJWH004"_s, u"yhmc"_s, jbr, {u"zhty = 'N'"_s, {}});
        const BoundCondition employees = wageEmployeesQuery(userContext());
        // Text and binds come from one BoundCondition and must be passed on together, as the binds
        // fill the places in that text.
        GridEh_ygzl->setQuery(db, employees.text, employees.binds);
    });
}

// Gathers what a payment shares with others of the same run. The time is taken at the call, so two
// calls differ; a caller that needs one consistent set keeps the result.
WagePayment TForm_zwgl_gzhs_zfgz::payment() const
{
    return {zfrq->date(), Platform::instance().now().time(), nf->value(), yf->value(), zffs->currentText(),
            jbr->currentText()};
}

// Brings the lower grid to the month now set in nf and yf. If the grid already shows that month,
// its query is just repeated; otherwise a new one is set. With March on show and yf still 3 it
// refreshes, with yf moved to 4 it switches to April.
void TForm_zwgl_gzhs_zfgz::refreshPayments()
{
    const BoundCondition month = monthPaymentsQuery(userContext(), nf->value(), yf->value());
    // isOpen comes first, since a grid without a query has nothing to repeat. Text and binds are
    // both compared, because two months can share one text and differ only in the binds.
    if (GridEh_zfgz->isOpen() && GridEh_zfgz->sql() == month.text && GridEh_zfgz->binds() == month.binds)
        GridEh_zfgz->refresh();
    else
        GridEh_zfgz->setQuery(Data().Conn(), month.text, month.binds);
}

void TForm_zwgl_gzhs_zfgz::Btn_allClick()
{
    if (!gridHoldsRows(*GridEh_ygzl)) return;
    // Taken once, so the question, the payments and the closing message all speak of the same
    // month.
    const WagePayment pay = payment();
    // Anything but a yes ends here, before a payment is written.
    if (!ShowMessageKind(payAllQuestion(pay.nf, pay.yf), QString(), u"2"_s)) return;
    // Declared outside the lambda, which fills it by reference, because the message below needs
    // it. After an error the method returns without reading it.
    PayAllOutcome outcome;
    if (!runShowingErrors([&] {
            outcome = payAllWages(Data().Conn(), userContext(), pay);
            refreshPayments();
        }))
        return;
    // Comes after the refresh, so the payments made are already listed when the user reads who was
    // skipped. No message appears if payAllSkippedMessage returns nothing.
    if (const auto skipped = payAllSkippedMessage(pay, outcome)) ShowMessageKind(*skipped, u"1"_s);
}

// Suggests the full amount due for the current employee, which can be overwritten for a part
// payment. PaymentRecordId is left alone, so the save makes a new payment.
void TForm_zwgl_gzhs_zfgz::Btn_oneClick()
{
    if (!gridHoldsRows(*GridEh_ygzl)) return;
    // The window is passed twice: once to be called back on saving, once as the parent.
    TForm_zwgl_gzhs_zfgz_one dialog(this, this);
    dialog.zfje->setText(catalogue::amountText(GridEh_ygzl->value(u"yfje"_s)));
    Platform::instance().execModal(&dialog);
}

// Works on the lower grid, not on the employees. Setting the id makes the dialog change this
// payment, and the fields start from the amount actually paid and its remark.
void TForm_zwgl_gzhs_zfgz::Btn_1Click()
{
    if (!gridHoldsRows(*GridEh_zfgz)) return;
    TForm_zwgl_gzhs_zfgz_one dialog(this, this);
    dialog.PaymentRecordId = GridEh_zfgz->value(u"id"_s).toString();
    dialog.zfje->setText(catalogue::amountText(GridEh_zfgz->value(u"sfje"_s)));
    dialog.bz->setText(GridEh_zfgz->value(u"bz"_s).toString());
    Platform::instance().execModal(&dialog);
}

void TForm_zwgl_gzhs_zfgz::Btn_2Click()
{
    if (!gridHoldsRows(*GridEh_zfgz) || !confirmDelete()) return;
    const qint64 id = GridEh_zfgz->value(u"id"_s).toLongLong();
    // Refreshes the month that the grid shows. refreshPayments would follow nf and yf, which the
    // user may have moved on since.
    runShowingErrors([&] {
        deleteWagePayment(Data().Conn(), userContext(), id);
        GridEh_zfgz->refresh();
    });
}

void TForm_zwgl_gzhs_zfgz::Btn_3Click() { ExportGridToFile(*GridEh_zfgz, this); }

void TForm_zwgl_gzhs_zfgz::Btn_4Click() { printGridAsShown(*GridEh_zfgz, windowTitle()); }

void TForm_zwgl_gzhs_zfgz::Esc1Click() { reject(); }

// ---- the payment query ------------------------------------------------------

TForm_zwgl_gzhs_gzzfcx::TForm_zwgl_gzhs_gzzfcx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_zwgl_gzhs_gzzfcx"_s);
    setWindowTitle(u"工资支付查询"_s);
    resize(960, 600);

    ygxm = makeLineEdit(this, u"ygxm"_s);
    jbr = makeEditableCombo(this, u"jbr"_s);
    zffs = makeEditableCombo(this, u"zffs"_s);
    // A search year can go down to 0, while the pay window starts at 1900.
    nf = makeSpin(this, u"nf"_s, 0, 9999);
    yf1 = makeSpin(this, u"yf1"_s, 1, 12);
    yf2 = makeSpin(this, u"yf2"_s, 1, 12);
    // The defaults are handed over by address, so FormShow can still set them afterwards. Both
    // month fields share one default.
    restoreWhenLeftEmpty(nf, &defaultYear_);
    restoreWhenLeftEmpty(yf1, &defaultMonth_);
    restoreWhenLeftEmpty(yf2, &defaultMonth_);
    gzzt = makeChoiceCombo(this, u"gzzt"_s, {kWagePaidInFull, kWagePaidInPart, kWageUnpaid});
    // The branch box: picking a branch adds it to the list or takes it out;
    // nothing can be typed.
    zfdm = makeEditableCombo(this, u"zfdm"_s);
    zfdm->lineEdit()->setReadOnly(true);
    // Focus can leave from the combo box or from the line edit inside it, so the filter watches
    // both.
    zfdm->installEventFilter(this);
    zfdm->lineEdit()->installEventFilter(this);
    connect(zfdm, &QComboBox::activated, this, [this](int index) {
        QStringList names = zfdm->lineEdit()->text().split(u',', Qt::SkipEmptyParts);
        const QString name = zfdm->itemText(index);
        if (!names.removeAll(name)) names << name;
        zfdm->setEditText(names.join(u","_s));
    });
    // Each date has its own tick box, so a search can be bounded on one side, on both or not at
    // all.
    rq1_bs = makeCheckBox(this, {}, u"rq1_bs"_s);
    rq1 = makeDatePicker(this, u"rq1"_s);
    rq2_bs = makeCheckBox(this, {}, u"rq2_bs"_s);
    rq2 = makeDatePicker(this, u"rq2"_s);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_1 = makeButton(this, u"删除"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"打印"_s, u"Btn_2"_s);
    Btn_3 = makeButton(this, u"导出"_s, u"Btn_3"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_zwgl_gzhs_gzzfcx::Btn_cxClick);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_zwgl_gzhs_gzzfcx::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &TForm_zwgl_gzhs_gzzfcx::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &TForm_zwgl_gzhs_gzzfcx::Btn_3Click);
    addF1(this, Btn_cx);
    closeOnEscape(this);

    auto* first = new QHBoxLayout;
    // The order of the pairs is the order on screen from left to right.
    const std::pair<QString, QWidget*> firstRow[] = {{u"姓名:"_s, ygxm}, {u"经办人:"_s, jbr}, {u"支付方式:"_s, zffs},
                                                     {u"年份:"_s, nf},   {u"月份:"_s, yf1}, {u"至"_s, yf2},
                                                     {u"工资状态:"_s, gzzt}};
    for (const auto& [caption, control] : firstRow) {
        first->addWidget(new QLabel(caption, this));
        first->addWidget(control);
    }
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(u"总分店名:"_s, this));
    second->addWidget(zfdm);
    second->addWidget(new QLabel(u"支付日期:"_s, this));
    second->addWidget(rq1_bs);
    second->addWidget(rq1);
    second->addWidget(new QLabel(u"日期至:"_s, this));
    second->addWidget(rq2_bs);
    second->addWidget(rq2);
    const SearchModeRadios radios = addSearchModeRadios(second, this);
    R_jq = radios.exact;
    R_mh = radios.fuzzy;
    R_jq->setObjectName(u"R_jq"_s);
    R_mh->setObjectName(u"R_mh"_s);
    for (QPushButton* button : {Btn_cx, Btn_1, Btn_2, Btn_3}) second->addWidget(button);
    second->addStretch();

    GridEh_gz = makeStripedGrid(this, u"GridEh_gz"_s,
                         QList<GridColumn>{{u"zfrq"_s, u"支付日期"_s, true, 90},
                                           {u"nf"_s, u"年份"_s, true, 50},
                                           {u"yf"_s, u"月份"_s, true, 50},
                                           {u"ygxm"_s, u"员工姓名"_s, true, 90}}
                             + kPaymentMoney
                             + QList<GridColumn>{{u"zffs"_s, u"支付方式"_s, true, 90},
                                                 {u"jbr"_s, u"经办人"_s, true, 80},
                                                 {u"bz"_s, u"备注"_s, true, 200}});
    QList<GridColumn> columns = GridEh_gz->columns();
    // Adds a footer total to the columns with the "0.00" format, which here are those of
    // kPaymentMoney. Year and month carry no format and are not summed. The list is edited apart
    // and takes effect through setColumns.
    for (GridColumn& column : columns)
        if (column.format == u"0.00"_s) column.sumInFooter = true;
    GridEh_gz->setColumns(columns);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addWidget(GridEh_gz, 1);
}

void TForm_zwgl_gzhs_gzzfcx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Puts the search back to its defaults: the current month, the user's own branch and no date
// limits. It runs no search, so the grid changes only when Btn_cx is clicked.
void TForm_zwgl_gzhs_gzzfcx::FormShow()
{
    ApplyButtonRight(Btn_1, u"qx231"_s);
    ApplyButtonRight(Btn_2, u"qx232"_s);
    ApplyButtonRight(Btn_3, u"qx233"_s);
    const QDate today = Platform::instance().today();
    // Kept in the members as well as in the fields, since restoreWhenLeftEmpty reads them whenever
    // a field is left empty.
    defaultYear_ = today.year();
    defaultMonth_ = today.month();
    nf->setValue(defaultYear_);
    yf1->setValue(defaultMonth_);
    yf2->setValue(defaultMonth_);
    runShowingErrors([this] {
        FillBranchCombo(zfdm, Data().Conn(), userContext());
        fillPaymentKinds(zffs);
    });
    // Set after the combo box is filled, because adding items to an empty one selects the first
    // and changes the text. It stands outside the guarded block, so the branch is set even if
    // filling failed.
    zfdm->setEditText(userContext().TenantCode);
    // Qt moves a day that the earlier month lacks to that month's last day: 31 March gives 28 or
    // 29 February.
    rq1->setDate(today.addMonths(-1));
    rq2->setDate(today);
    // The dates are filled in but not ticked, so search() ignores them until the user ticks a box.
    rq1_bs->setChecked(false);
    rq2_bs->setChecked(false);
    (exactSearchPreset(userContext().Parameters) ? R_jq : R_mh)->setChecked(true);
    ygxm->setFocus();
}

// Only watches for the loss of focus and passes each event on to the base class, so the combo box
// still handles it as usual.
bool TForm_zwgl_gzhs_gzzfcx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == zfdm || watched == zfdm->lineEdit())) zfdmExit();
    return QDialog::eventFilter(watched, event);
}

// A branch box left blank falls back to the user's own branch code.
void TForm_zwgl_gzhs_gzzfcx::zfdmExit()
{
    if (zfdm->currentText().trimmed().isEmpty()) zfdm->setEditText(userContext().TenantCode);
}

// Turns the controls into search values without checking them. An empty year or month becomes no
// value rather than a number, so that the query can tell it from a typed one.
WageSearch TForm_zwgl_gzhs_gzzfcx::search() const
{
    WageSearch search;
    search.ygxm = ygxm->text();
    search.jbr = jbr->currentText();
    search.zffs = zffs->currentText();
    search.gzzt = gzzt->currentText();
    search.nf = spinNumber(nf);
    search.yf1 = spinNumber(yf1);
    search.yf2 = spinNumber(yf2);
    // Without the tick the date is not passed on, even though the field always shows one.
    if (rq1_bs->isChecked()) search.from = rq1->date();
    if (rq2_bs->isChecked()) search.to = rq2->date();
    search.branches = zfdm->currentText();
    // The two radio buttons exclude each other, so asking R_jq is enough: false means the fuzzy
    // search.
    search.exact = R_jq->isChecked();
    return search;
}

// Text and binds stay paired from wagePaymentQuery to the grid. If the query fails, the error is
// shown and the search fields keep their values for another try.
void TForm_zwgl_gzhs_gzzfcx::Btn_cxClick()
{
    const BoundCondition query = wagePaymentQuery(search(), userContext());
    runShowingErrors([&] { GridEh_gz->setQuery(Data().Conn(), query.text, query.binds); });
}

void TForm_zwgl_gzhs_gzzfcx::Btn_1Click()
{
    // Right, rows and question are tested in this order, so the question appears only when a
    // delete is possible.
    if (!Btn_1->isEnabled() || !gridHoldsRows(*GridEh_gz) || !confirmDelete()) return;
    const qint64 id = GridEh_gz->value(u"id"_s).toLongLong();
    runShowingErrors([&] {
        deleteWagePayment(Data().Conn(), userContext(), id);
        // Repeats the search the grid was last filled with; fields changed since then count only
        // after the next click on Btn_cx.
        GridEh_gz->refresh();
    });
}

// Asks for the right itself because the method can also be reached without a click; the export
// below does the same.
void TForm_zwgl_gzhs_gzzfcx::Btn_2Click()
{
    if (Btn_2->isEnabled()) printGridAsShown(*GridEh_gz, windowTitle());
}

void TForm_zwgl_gzhs_gzzfcx::Btn_3Click()
{
    if (Btn_3->isEnabled()) ExportGridToFile(*GridEh_gz, this);
}

void TForm_zwgl_gzhs_gzzfcx::Esc1Click() { reject(); }

}  // namespace axle::accounts
