#include "sales/SalesVoucherWindow.h"
#include "sales/ShopLendingDialogs.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "stock/StockPopups.h"
#include "vouchers/VoucherWindowCommands.h"
#include "vouchers/VoucherWindowParts.h"
#include "vouchers/VoucherWindowKit.h"
#include "platform/Platform.h"
#include "platform/ReportText.h"
#include "sales/SalesIssueDialog.h"
#include "vouchers/CodeIcons.h"
#include "sales/SalesDocument.h"
#include "sales/SalesLineEntry.h"
#include "sales/SalesTakeOver.h"
#include "sales/SalesVoucherPrint.h"
#include "schema/VoucherOpenLock.h"
#include "shell/Rights.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;
using vouchers::clickIfEnabled;
using vouchers::keyIs;

namespace {

const QString kTakeOverCaption = u"旧单转入"_s;
const QString kCancelTakeOverCaption = u"取消转入"_s;
const QStringList kCustomerColumns{u"bm"_s, u"mc"_s, u"mc_jm"_s, u"mc_wbjm"_s, u"xm"_s,
                                   u"dh"_s, u"tzwl_bs"_s, u"xyed_bs"_s, u"xyed"_s};

Database& conn() { return Data().Conn(); }

// Runs a step on the database; a failed statement shows the engine's text.
bool guarded(const std::function<void()>& step) { return runShowingErrors(step); }

const QList<GridColumn>& lineColumns()
{
    static const QList<GridColumn> columns = QList<GridColumn>{{u"ck_dd"_s, u" "_s, true, 28}}
                                             + vouchers::voucherLinePartColumns() + QList<GridColumn>{
        {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
        {u"xsje"_s, u"销售金额"_s, true, 80, u"0.00"_s, true},
        {u"ck"_s, u"仓库"_s},
        {u"hw"_s, u"货位"_s},
    };
    return columns;
}

ShopStockRow shopStockRowOf(SalesVoucherWindow& w)
{
    return {&w, w.GridEh_kc, [&w] { w.lineEntry().refreshStock(); }};
}

}  // namespace

SalesVoucherWindow::SalesVoucherWindow(const SalesVoucherKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind)
{
    setWindowTitle(kind.caption);
    buildLayout();
    watchKeys();
    lineEntry_ = new SalesLineEntry(*this);
    connect(qApp, &QApplication::focusChanged, this, &SalesVoucherWindow::focusChanged);
    dictionaryCaller_ = catalogue::attachDictionaryCaller(kind.dictionaryCaller, this, [this] {
        guarded([this] { xs_sjzd_fresh(); });
    });
    if (!kind.customerAddTarget.isEmpty()) {
        customerTarget_ = catalogue::attachPartnerTarget(
            catalogue::PartnerKind::Customer, kind.customerAddTarget, this,
            {khmc, GridEh_kh, [this](const catalogue::NewPartner& partner) { keepNewCustomer(partner); }});
    }
    takeNumber();
}

SalesVoucherWindow::~SalesVoucherWindow()
{
    if (!closed_) closeVoucher();
}

// ---- building ----------------------------------------------------------------

void SalesVoucherWindow::buildLayout()
{
    const auto label = [this](const QString& caption, QWidget* field = nullptr) {
        return field ? makeFieldLabel(this, caption, field) : new QLabel(caption, this);
    };
    const auto pickOnly = [this](const QString& name) { return vouchers::makePickOnlyCombo(this, name); };
    const auto button = [this](const QString& name, const QString& caption, const QString& hint = {}) {
        return vouchers::makeCommandButton(this, name, caption, hint);
    };

    // Header.
    ywdh = makeLineEdit(this, u"ywdh"_s);
    ywdh->setReadOnly(true);
    ywrq = makeDatePicker(this, u"ywrq"_s);
    khmc = makeLineEdit(this, u"khmc"_s);
    But_add = vouchers::makeNewPartnerButton(this);
    fkfs = pickOnly(u"fkfs"_s);
    fplx = pickOnly(u"fplx"_s);
    zdy = pickOnly(u"zdy"_s);
    zdy->setEnabled(false);
    ywy = makeEditableCombo(this, u"ywy"_s);
    ysfs = makeEditableCombo(this, u"ysfs"_s);
    bzfs = makeEditableCombo(this, u"bzfs"_s);
    hkrq_bs = makeCheckBox(this, QString(), u"hkrq_bs"_s);
    hkrq = makeDatePicker(this, u"hkrq"_s);
    bz = makeLineEdit(this, u"bz"_s);
    L_qkze = label(QString());
    L_qkze->setObjectName(u"L_qkze"_s);
    L_scdj = label(QString());
    L_scdj->setObjectName(u"L_scdj"_s);
    L_scdj->setToolTip(kind_.lastPriceHint);
    L_cbjs = label(QString());
    L_cbjs->setObjectName(u"L_cbjs"_s);
    L_cbjs->setToolTip(u"隐藏成本单价"_s);

    auto* header = new QGridLayout;
    const auto cell = [&](int row, int column, const QString& caption, QWidget* field) {
        header->addWidget(label(caption, field), row, column * 2);
        header->addWidget(field, row, column * 2 + 1);
    };
    vouchers::placeCommonHeader(header, this, u"客户名称:"_s, {khmc, But_add, ywdh, ywrq, fkfs, fplx, zdy, ywy});
    cell(2, 0, u"运输方式:"_s, ysfs);
    cell(2, 1, u"包装方式:"_s, bzfs);
    auto* repayment = new QHBoxLayout;
    repayment->setContentsMargins(0, 0, 0, 0);
    repayment->addWidget(hkrq_bs);
    repayment->addWidget(hkrq, 1);
    QLabel* repaymentLabel = label(u"还款日期:"_s);
    header->addWidget(repaymentLabel, 2, 4);
    header->addLayout(repayment, 2, 5);
    QLabel* arrearsLabel = label(u"欠款总金额:"_s);
    header->addWidget(arrearsLabel, 2, 6);
    header->addWidget(L_qkze, 2, 7);
    header->addWidget(label(u"备注:"_s, bz), 3, 0);
    header->addWidget(bz, 3, 1, 1, 7);
    if (!kind_.customerChecks) {
        arrearsLabel->hide();
        L_qkze->hide();
    }
    switch (kind_.repaymentDate) {
    case RepaymentDate::Promised: break;
    case RepaymentDate::Disabled:
        for (QWidget* part : {static_cast<QWidget*>(repaymentLabel), static_cast<QWidget*>(hkrq_bs),
                              static_cast<QWidget*>(hkrq)})
            part->setEnabled(false);
        break;
    case RepaymentDate::Absent:
        for (QWidget* part : {static_cast<QWidget*>(repaymentLabel), static_cast<QWidget*>(hkrq_bs),
                              static_cast<QWidget*>(hkrq)})
            part->hide();
        break;
    }

    // Commands.
    Btn_kd = button(u"Btn_kd"_s, u"开单[F1]"_s);
    Btn_1 = button(u"Btn_1"_s, u"查询"_s, u"快捷键:Ins"_s);
    Btn_2 = button(u"Btn_2"_s, kTakeOverCaption, u"快捷键:Ctrl+Z"_s);
    Btn_3 = button(u"Btn_3"_s, u"急件"_s, u"快捷键:Ctrl+J"_s);
    Btn_4 = button(u"Btn_4"_s, u"修改配件"_s, u"快捷键:Ctrl+E"_s);
    Btn_5 = button(u"Btn_5"_s, u"删除配件"_s, u"快捷键:Ctrl+D"_s);
    Btn_6 = button(u"Btn_6"_s, u"出库历史"_s, u"快捷键:F5"_s);
    Btn_10 = button(u"Btn_10"_s, u"入库历史"_s, u"快捷键:F6"_s);
    Btn_7 = button(u"Btn_7"_s, u"导出"_s, u"快捷键:Ctrl+X"_s);
    Btn_8 = button(u"Btn_8"_s, u"客户档案"_s, u"快捷键:Ctrl+1"_s);
    Btn_9 = button(u"Btn_9"_s, u"数据字典"_s, u"快捷键:Ctrl+2"_s);
    Btn_11 = button(u"Btn_11"_s, u"打印"_s);
    Btn_11->hide();
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {Btn_kd, Btn_1, Btn_2, Btn_3, Btn_4, Btn_5, Btn_6, Btn_10, Btn_7, Btn_8, Btn_9, Btn_11})
        commands->addWidget(b);
    commands->addStretch();
    CtrlR1 = new QAction(u"配件借入"_s, this);
    CtrlC1 = new QAction(u"配件借出"_s, this);
    CtrlK1 = new QAction(u"查看各店价格"_s, this);

    // Part search.
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    LbB_qc = button(u"LbB_qc"_s, u"速查"_s, u"快捷键:Ctrl+Enter"_s);
    auto* search = new QHBoxLayout;
    search->addWidget(label(u"配件编码[&X]:"_s, pjbm));
    search->addWidget(pjbm, 1);
    search->addWidget(label(u"配件名称[&C]:"_s, pjmc));
    search->addWidget(pjmc, 1);
    search->addWidget(label(u"车型[&H]:"_s, cx));
    search->addWidget(cx, 1);
    search->addWidget(LbB_qc);
    search->addWidget(L_scdj);
    search->addWidget(L_cbjs);

    // Grids.
    GridEh_kc = new DataGrid(this);
    GridEh_kc->setObjectName(u"GridEh_kc"_s);
    GridEh_xsd_mx = new DataGrid(this);
    GridEh_xsd_mx->setObjectName(u"GridEh_xsd_mx"_s);
    GridEh_xsd_mx->setColumns(lineColumns());
    GridEh_xsd_mx->view()->verticalHeader()->show();  // the row number "序号"
    GridEh_xsd_mx->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    vouchers::showCodeIcons(*GridEh_xsd_mx, u"ck_dd"_s);
    GridEh_kh = new DataGrid(this);
    GridEh_kh->setObjectName(u"GridEh_kh"_s);
    GridEh_kh->setColumns({{u"mc"_s, u"客户名称"_s, true, 200}, {u"bm"_s, u"客户编码"_s, true, 100}});
    GridEh_kh->resize(320, 120);
    GridEh_kh->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(commands);
    layout->addLayout(search);
    layout->addWidget(GridEh_kc, 1);
    layout->addWidget(GridEh_xsd_mx, 1);
    resize(1000, 700);

    connect(Btn_kd, &QPushButton::clicked, this, &SalesVoucherWindow::Btn_kdClick);
    connect(Btn_1, &QPushButton::clicked, this, [this] { openPartQuery(); });
    connect(Btn_2, &QPushButton::clicked, this, &SalesVoucherWindow::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, [this] { openUrgentPart(); });
    connect(Btn_4, &QPushButton::clicked, this, [this] { editCurrentLine(); });
    connect(Btn_5, &QPushButton::clicked, this, [this] { deleteCurrentLine(); });
    connect(Btn_6, &QPushButton::clicked, this, &SalesVoucherWindow::Btn_6Click);
    connect(Btn_10, &QPushButton::clicked, this, &SalesVoucherWindow::Btn_10Click);
    connect(Btn_7, &QPushButton::clicked, this, &SalesVoucherWindow::Btn_7Click);
    connect(Btn_8, &QPushButton::clicked, this, &SalesVoucherWindow::Btn_8Click);
    connect(Btn_9, &QPushButton::clicked, this, &SalesVoucherWindow::Btn_9Click);
    connect(But_add, &QToolButton::clicked, this, &SalesVoucherWindow::But_addClick);
    connect(LbB_qc, &QPushButton::clicked, this, [this] { quickSearch(); });
    connect(CtrlR1, &QAction::triggered, this, [this] { borrowIn(); });
    connect(CtrlC1, &QAction::triggered, this, [this] { lendOut(); });
    connect(CtrlK1, &QAction::triggered, this, [this] { shopPrices(); });
    connect(khmc, &QLineEdit::textChanged, this, &SalesVoucherWindow::khmcChange);
    connect(fkfs, &QComboBox::currentIndexChanged, this, &SalesVoucherWindow::fkfsChange);
    connect(fplx, &QComboBox::currentIndexChanged, this, &SalesVoucherWindow::fplxChange);
    connect(GridEh_kh, &DataGrid::rowDoubleClicked, this, &SalesVoucherWindow::GridEh_khPick);
    connect(GridEh_kh, &DataGrid::enterPressed, this, &SalesVoucherWindow::GridEh_khPick);
    connect(GridEh_kc, &DataGrid::rowDoubleClicked, this, [this] { addStockRow(); });
    connect(GridEh_kc, &DataGrid::enterPressed, this, [this] { addStockRow(); });
    // A double-click on a line stands for the edit button.
    connect(GridEh_xsd_mx, &DataGrid::rowDoubleClicked, this, [this] { clickIfEnabled(Btn_4); });
}

void SalesVoucherWindow::watchKeys()
{
    FormKeyNavigate(this, {GridEh_kc, GridEh_xsd_mx, GridEh_kh});
    // Installed after the navigation, so the window's keys come first.
    vouchers::watchKeysOf(this, this);
}

// ---- keys --------------------------------------------------------------------

bool SalesVoucherWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    return vouchers::keyTaken(key, windowKey(watched, key) || controlKey(watched, key));
}

bool SalesVoucherWindow::windowKey(QObject* watched, QKeyEvent* key)
{
    const struct {
        QKeyCombination combination;
        QAbstractButton* button;
    } buttons[] = {
        {Qt::Key_F1, Btn_kd},
        {Qt::Key_Insert, Btn_1},
        {Qt::ControlModifier | Qt::Key_A, But_add},
        {Qt::ControlModifier | Qt::Key_Z, Btn_2},
        {Qt::ControlModifier | Qt::Key_J, Btn_3},
        {Qt::ControlModifier | Qt::Key_E, Btn_4},
        {Qt::ControlModifier | Qt::Key_D, Btn_5},
        {Qt::Key_F5, Btn_6},
        {Qt::Key_F6, Btn_10},
        {Qt::ControlModifier | Qt::Key_X, Btn_7},
        {Qt::ControlModifier | Qt::Key_1, Btn_8},
        {Qt::ControlModifier | Qt::Key_2, Btn_9},
    };
    for (const auto& command : buttons) {
        if (keyIs(key, command.combination)) {
            clickIfEnabled(command.button);
            return true;
        }
    }
    const struct {
        QKeyCombination combination;
        QAction* item;
    } items[] = {
        {Qt::ControlModifier | Qt::Key_R, CtrlR1},
        {Qt::ControlModifier | Qt::Key_C, CtrlC1},
        {Qt::ControlModifier | Qt::Key_K, CtrlK1},
    };
    for (const auto& command : items) {
        if (kind_.shopKeys && keyIs(key, command.combination)) {
            if (command.item->isEnabled()) command.item->trigger();
            return true;
        }
    }
    if (kind_.shopKeys && keyIs(key, Qt::ControlModifier | Qt::Key_F)) {
        refreshStock();
        return true;
    }
    if (kind_.quickSearchKey
        && (keyIs(key, Qt::ControlModifier | Qt::Key_Return) || keyIs(key, Qt::ControlModifier | Qt::Key_Enter))) {
        clickIfEnabled(LbB_qc);
        return true;
    }
    if (kind_.parkKey && keyIs(key, Qt::ControlModifier | Qt::Key_N)) {
        CtrlN1Click();
        return true;
    }
    // Void: Shift+D, except in a field that takes typed text (the letter is
    // the field's there), and Shift+Delete everywhere.
    if ((keyIs(key, Qt::ShiftModifier | Qt::Key_D) && !vouchers::takesTypedText(watched))
        || keyIs(key, Qt::ShiftModifier | Qt::Key_Delete)) {
        ShiftD1Click();
        return true;
    }
    const struct {
        QKeyCombination combination;
        QWidget* target;
    } focusKeys[] = {
        {Qt::AltModifier | Qt::Key_X, pjbm},
        {Qt::AltModifier | Qt::Key_C, pjmc},
        {Qt::AltModifier | Qt::Key_H, cx},
        {Qt::Key_Home, khmc},
        {Qt::Key_PageUp, GridEh_kc->view()},
        {Qt::Key_PageDown, GridEh_xsd_mx->view()},
    };
    for (const auto& focus : focusKeys) {
        if (keyIs(key, focus.combination)) {
            focus.target->setFocus();
            return true;
        }
    }
    if (keyIs(key, Qt::Key_Escape)) {
        Esc1Click();
        return true;
    }
    return false;
}

bool SalesVoucherWindow::controlKey(QObject* watched, QKeyEvent* key)
{
    if (watched == khmc && key->key() == Qt::Key_Down) {
        if (GridEh_kh->isHidden()) return false;
        GridEh_kh->view()->setFocus();
        return true;
    }
    // Payment and invoice kinds are chosen by mouse or arrow keys only.
    if (watched == fkfs || watched == fplx) return vouchers::refusedByPickOnlyCombo(key);
    return false;
}

void SalesVoucherWindow::focusChanged(QWidget* old, QWidget* now)
{
    const bool intoList = now && (now == GridEh_kh || GridEh_kh->isAncestorOf(now));
    if (old == khmc && !intoList) GridEh_kh->hide();
}

// ---- life ----------------------------------------------------------------------

void SalesVoucherWindow::takeNumber()
{
    // Without a number (said) the window takes no line.
    ywdh->setText(vouchers::takeVoucherNumber(VoucherFamily::Sales, kind_.prefix));
}

void SalesVoucherWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void SalesVoucherWindow::FormShow()
{
    applyRights();
    const QString& focus = userContext().Parameters.ckmrjdsz;
    if (focus == "B"_L1) pjbm->setFocus();
    else if (focus == "M"_L1) pjmc->setFocus();
    else khmc->setFocus();
    CostColumnShown = u"0"_s;
    const QDate today = Platform::instance().today();
    ywrq->setDate(today);
    hkrq->setDate(today.addDays(3));
    hkrq_bs->setChecked(false);
    zdy->clear();
    zdy->addItem(userContext().CurrentUserName);
    guarded([this] { xs_sjzd_fresh(); });
}

void SalesVoucherWindow::applyRights()
{
    const SalesVoucherRights& r = kind_.rights;
    const std::pair<QAbstractButton*, QString> buttons[] = {
        {Btn_kd, r.issue},     {Btn_3, r.urgent},      {Btn_2, r.takeOver},
        {Btn_4, r.editLine},   {Btn_5, r.deleteLine},  {Btn_7, r.exportGrid},
        {Btn_11, r.print},     {Btn_8, r.customerList}, {Btn_9, r.dictionary},
    };
    for (const auto& [button, right] : buttons) {
        if (!right.isEmpty()) ApplyButtonRight(button, right);
    }
    const std::pair<QAction*, QString> items[] = {{CtrlR1, r.borrowIn}, {CtrlC1, r.lendOut}, {CtrlK1, r.shopPrices}};
    for (const auto& [item, right] : items) {
        if (!right.isEmpty()) ApplyMenuRight(item, right);
    }
}

void SalesVoucherWindow::done(int result)
{
    if (!closed_) closeVoucher();
    QDialog::done(result);
}

void SalesVoucherWindow::closeVoucher()
{
    closed_ = true;
    guarded([this] {
        document().close(lineListState(), Platform::instance().now().time());
    });
}

void SalesVoucherWindow::xs_stock_new()
{
    // The fresh number is locked as at creation: a number without its lock
    // could be taken over elsewhere as soon as its first line parks it.
    takeNumber();
    ywrq->setDate(Platform::instance().today());
    khmc->clear();
    for (QComboBox* combo : {ywy, ysfs, bzfs, cx}) combo->setEditText(QString());
    bz->clear();
    pjbm->clear();
    pjmc->clear();
    for (QString* field : {&CustomerPinyin, &CustomerWubi, &CustomerCode, &CustomerContact, &CustomerPhone})
        field->clear();
    setTakeOverCaption(kTakeOverCaption);
    for (QLabel* label : {L_qkze, L_scdj, L_cbjs}) label->clear();
    selectDefaultKinds();
    pjbm->setFocus();
    GridEh_xsd_mx->closeQuery();
}

void SalesVoucherWindow::xs_temptable_del()
{
    VoucherOpenLock(conn(), userContext(), VoucherFamily::Sales).release(ywdh->text());
}

void SalesVoucherWindow::reloadLines()
{
    RefreshQuery(*GridEh_xsd_mx, conn(), u"XSGL002"_s, {u"ywdh = :line_ywdh"_s, {{u"line_ywdh"_s, ywdh->text()}}},
                 u"order by id asc"_s);
}

void SalesVoucherWindow::openPartQuery() { lineEntry_->openPartQuery(); }
void SalesVoucherWindow::addStockRow() { lineEntry_->addStockRow(); }
void SalesVoucherWindow::editCurrentLine() { lineEntry_->editCurrentLine(); }
void SalesVoucherWindow::deleteCurrentLine() { lineEntry_->deleteCurrentLine(); }
void SalesVoucherWindow::quickSearch() { lineEntry_->quickSearch(); }
void SalesVoucherWindow::refreshStock() { lineEntry_->refreshStock(); }
void SalesVoucherWindow::openUrgentPart() { lineEntry_->openUrgentPart(); }
void SalesVoucherWindow::borrowIn() { openBorrowIn(shopStockRowOf(*this)); }
void SalesVoucherWindow::lendOut() { openLendOut(shopStockRowOf(*this)); }
void SalesVoucherWindow::shopPrices() { openShopPrices(shopStockRowOf(*this)); }

vouchers::VoucherDocument& SalesVoucherWindow::document()
{
    vouchers::VoucherHeader header = documentHeaderOf(currentHeader());
    if (document_ && document_->number() == header.ywdh) document_->header() = std::move(header);
    else document_ = std::make_unique<vouchers::VoucherDocument>(conn(), userContext(), documentRules(kind_), header);
    return *document_;
}

LineListState SalesVoucherWindow::lineListState() const { return vouchers::lineListStateOf(*GridEh_xsd_mx); }

SalesVoucherHeader SalesVoucherWindow::currentHeader() const
{
    SalesVoucherHeader h;
    h.ywdh = ywdh->text();
    h.ywrq = ywrq->date();
    h.khmc = khmc->text();
    h.khmc_jm = CustomerPinyin;
    h.khmc_wbjm = CustomerWubi;
    h.khdm = CustomerCode;
    h.lxr = CustomerContact;
    h.lxdh = CustomerPhone;
    h.fkfs = fkfs->currentText();
    h.fkfs_bs = PaymentKindFlag;
    h.fplx = fplx->currentText();
    h.vatRate = VoucherVatRate;
    h.zdy = zdy->currentText();
    h.ywy = ywy->currentText();
    h.ysfs = ysfs->currentText();
    h.bzfs = bzfs->currentText();
    h.bz = bz->text();
    if (kind_.repaymentDate != RepaymentDate::Absent) h.repayment = Repayment{hkrq_bs->isChecked(), hkrq->date()};
    addKindHeader(h);
    return h;
}

void SalesVoucherWindow::showHeader(const SalesVoucherHeader& h)
{
    ywdh->setText(h.ywdh);
    ywrq->setDate(h.ywrq);
    {
        const QSignalBlocker blocker(khmc);
        khmc->setText(h.khmc);
    }
    CustomerPinyin = h.khmc_jm;
    CustomerWubi = h.khmc_wbjm;
    CustomerCode = h.khdm;
    CustomerContact = h.lxr;
    CustomerPhone = h.lxdh;
    vouchers::selectStoredChoice(fkfs, h.fkfs, h.fkfs_bs);
    vouchers::selectStoredChoice(fplx, h.fplx, QString::number(h.vatRate));
    PaymentKindFlag = h.fkfs_bs;
    VoucherVatRate = h.vatRate;
    ywy->setEditText(h.ywy);
    ysfs->setEditText(h.ysfs);
    bzfs->setEditText(h.bzfs);
    bz->setText(h.bz);
    if (h.repayment && kind_.repaymentDate != RepaymentDate::Absent) {
        hkrq_bs->setChecked(h.repayment->ticked && kind_.repaymentDate == RepaymentDate::Promised);
        // Unticked, the picker keeps its date.
        if (h.repayment->date.isValid()) hkrq->setDate(h.repayment->date);
    }
    loadKindHeader(h);
}

void SalesVoucherWindow::showConverted(const Row& quotation)
{
    SalesVoucherHeader h = takenOverSalesHeader(quotation, false);
    h.ywdh = ywdh->text();
    h.ywrq = ywrq->date();
    showHeader(h);
    if (fplx->currentText() == h.fplx) fplxChange();
    if (fkfs->currentText() == h.fkfs) fkfsChange();
    // The quotation's customer stands for a pick: its arrears are shown.
    if (kind_.customerChecks) guarded([&] { showArrears(customerArrears(conn(), userContext(), h.khmc)); });
    reloadLines();
    GridEh_kh->hide();
    setTakeOverCaption(kCancelTakeOverCaption);
}

void SalesVoucherWindow::showTakenOver(const Row& row)
{
    showHeader(takenOverSalesHeader(row, kind_.repaymentOnTakeOver && kind_.repaymentDate == RepaymentDate::Promised));
    // Opened afresh: a refresh would run the list of the number shown before.
    GridEh_xsd_mx->closeQuery();
    reloadLines();
    GridEh_kh->hide();
    setTakeOverCaption(kCancelTakeOverCaption);
}

// ---- dictionary combos ------------------------------------------------------------

void SalesVoucherWindow::xs_sjzd_fresh()
{
    FillComboFromTable(conn(), u"JCDA004"_s, u"ygxm"_s, ywy, {u"ywy_bs = '1'"_s, {}});
    fillDictionaryCombo(cx, catalogue::DictionaryKinds::VehicleModel);
    fillDictionaryCombo(ysfs, u"运输方式"_s);
    fillDictionaryCombo(bzfs, u"包装方式"_s);
    kindChoicesFresh();
    fillKinds();
    selectDefaultKinds();
}

void SalesVoucherWindow::fillKinds()
{
    // A default keeps its earlier name when no item is marked any more.
    const auto fill = [this](QComboBox* combo, const QString& lx, QString& rememberedDefault) {
        const QString marked = vouchers::fillChoiceCombo(combo, vouchers::dictionaryChoices(conn(), userContext(), lx));
        if (!marked.isEmpty()) rememberedDefault = marked;
    };
    fill(fplx, catalogue::DictionaryKinds::InvoiceKind, DefaultInvoiceKind);
    fill(fkfs, catalogue::DictionaryKinds::PaymentKind, DefaultPaymentKind);
}

void SalesVoucherWindow::selectDefaultKinds()
{
    vouchers::selectChoice(fplx, DefaultInvoiceKind, true);
    fplxChange();
    vouchers::selectChoice(fkfs, DefaultPaymentKind, true);
    fkfsChange();
}

void SalesVoucherWindow::fplxChange() { VoucherVatRate = fplx->currentData().toString().toDouble(); }

void SalesVoucherWindow::fkfsChange() { PaymentKindFlag = fkfs->currentData().toString(); }

// ---- customer ------------------------------------------------------------------

void SalesVoucherWindow::khmcChange()
{
    // Only what the user types searches; names written by code do not.
    if (!khmc->hasFocus()) return;
    const QString text = khmc->text().trimmed();
    if (text.isEmpty()) return GridEh_kh->hide();
    guarded([&] { vouchers::showDropDownUnder(GridEh_kh, khmc, this, conn(), customerSearchQuery(userContext(), text)); });
}

void SalesVoucherWindow::GridEh_khPick()
{
    if (GridEh_kh->isHidden() || GridEh_kh->currentRow() < 0) return;
    const CustomerChoice customer = customerChoiceFromRow(currentGridRow(*GridEh_kh, kCustomerColumns));
    if (kind_.customerChecks) {
        CustomerCheck check;
        if (!guarded([&] { check = checkCustomerPick(conn(), userContext(), customer); })) return;
        if (check.arrears) showArrears(*check.arrears);
        if (!check.refusal.isEmpty()) {
            ShowMessageKind(check.refusal, u"1"_s);
            khmc->clear();
            khmc->setFocus();
            GridEh_kh->hide();
            return;
        }
    }
    khmc->setText(customer.mc);
    CustomerPinyin = customer.mc_jm;
    CustomerWubi = customer.mc_wbjm;
    CustomerCode = customer.bm;
    CustomerContact = customer.xm;
    CustomerPhone = customer.dh;
    khmc->setFocus();
    GridEh_kh->hide();
}

void SalesVoucherWindow::showArrears(Money arrears)
{
    L_qkze->setText(formatReportValue(arrears.toDouble(), u"￥#,##0.00"_s));
}

void SalesVoucherWindow::keepNewCustomer(const catalogue::NewPartner& partner)
{
    // The code stays what the last pick left.
    CustomerPinyin = partner.pinyin;
    CustomerWubi = partner.wubi;
    CustomerContact = partner.contact;
    CustomerPhone = partner.phone;
}

// ---- voucher commands ----------------------------------------------------------

void SalesVoucherWindow::Btn_kdClick()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (const auto refusal = issueRefusal(currentHeader())) {
        ShowMessageKind(refusal->text, u"1"_s);
        switch (refusal->field) {
        case HeaderField::Customer: khmc->setFocus(); break;
        case HeaderField::PaymentKind: fkfs->setFocus(); break;
        case HeaderField::InvoiceKind: fplx->setFocus(); break;
        }
        return;
    }
    openIssueDialog();
}

std::optional<SalesIssueStart> SalesVoucherWindow::issueStart()
{
    Money total;
    if (!guarded([&] { total = salesLinesTotal(conn(), userContext(), ywdh->text()); })) return std::nullopt;
    return SalesIssueStart{total, PaymentKindFlag, VoucherVatRate};
}

void SalesVoucherWindow::execDialog(QDialog& dialog) { Platform::instance().execModal(&dialog); }

bool SalesVoucherWindow::issueChosen(const SalesIssueChoice& choice)
{
    const SalesIssueAmounts& a = choice.amounts;
    const vouchers::IssueChoice chosen{
        .mode = choice.mode, .discount = a.discount, .freight = a.freight, .paid = a.received, .writeOff = a.writeOff};
    return issueStood([&] { document().issue(chosen); },
                      choice.print ? std::function<void()>([&] { xs_print_ywdj(choice); }) : std::function<void()>());
}

bool SalesVoucherWindow::issueStood(const std::function<void()>& issue, const std::function<void()>& print)
{
    try {
        issue();
    } catch (const vouchers::IssueRefused& refused) {
        ShowMessageKind(refused.text(), u"1"_s);
        return false;
    } catch (const DbError& error) {
        ShowMessageKind(error.text(), u"3"_s);
        return false;
    }
    // The voucher stands; a print that fails says so and the window moves on.
    if (print) guarded(print);
    startNextVoucher();
    return true;
}

void SalesVoucherWindow::startNextVoucher()
{
    guarded([this] {
        xs_temptable_del();
        xs_stock_new();
    });
    GridEh_kc->closeQuery();
}

void SalesVoucherWindow::xs_print_ywdj(const SalesIssueChoice& choice)
{
    sales::xs_print_ywdj(conn(), userContext(), currentHeader(),
                         {choice.amounts.discount, choice.amounts.freight, choice.vat});
}

void SalesVoucherWindow::CtrlN1Click()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (!vouchers::confirmPark(ywdh->text())) return;
    guarded([this] {
        document().park(Platform::instance().now().time());
        GridEh_kc->closeQuery();
        xs_stock_new();
    });
    khmc->setFocus();
}

void SalesVoucherWindow::ShiftD1Click()
{
    if (lineListState() != LineListState::OpenWithLines) return;
    if (!vouchers::confirmVoid(ywdh->text())) return;
    guarded([this] {
        try {
            document().voidVoucher();
        } catch (const VoidRefused& refused) {
            ShowMessageKind(refused.text(), u"1"_s);
            return;
        }
        if (kind_.voidTouchesStock) GridEh_kc->closeQuery();
        xs_stock_new();
    });
}

void SalesVoucherWindow::Esc1Click()
{
    if (!GridEh_kh->isHidden()) GridEh_kh->hide();
    else close();
}

void SalesVoucherWindow::Btn_2Click()
{
    if (takeOverCaption() == kTakeOverCaption) return openTakeOverDialog();
    guarded([this] {
        xs_temptable_del();
        xs_stock_new();
    });
    setTakeOverCaption(kTakeOverCaption);
}

bool SalesVoucherWindow::presetFromStockRow(stock::HistoryPresets& presets) const
{
    if (!GridEh_kc->isOpen()) return true;
    if (GridEh_kc->recordCount() == 0) return false;
    const auto value = [this](const QString& field) { return GridEh_kc->value(field).toString(); };
    presets.pjbm = value(u"pjbm"_s);
    presets.pjmc = value(u"pjmc"_s);
    presets.cx = value(u"cx"_s);
    presets.cd = value(u"cd"_s);
    return true;
}

void SalesVoucherWindow::Btn_6Click()
{
    stock::HistoryPresets presets;
    presets.gysmc = khmc->text();  // the customer
    if (presetFromStockRow(presets)) guarded([&] { stock::salesHistoryOpener.open(presets); });
}

void SalesVoucherWindow::Btn_10Click()
{
    stock::HistoryPresets presets;
    if (presetFromStockRow(presets)) guarded([&] { stock::purchaseHistoryOpener.open(presets); });
}

void SalesVoucherWindow::Btn_7Click() { ExportGridToFile(*GridEh_xsd_mx, this); }

void SalesVoucherWindow::Btn_8Click() { vouchers::openPartnerList(catalogue::PartnerKind::Customer); }

void SalesVoucherWindow::Btn_9Click() { vouchers::openDictionary(kind_.dictionaryCaller); }

void SalesVoucherWindow::But_addClick()
{
    vouchers::openNewPartner(catalogue::PartnerKind::Customer, kind_.customerAddTarget);
}

}  // namespace axle::sales
