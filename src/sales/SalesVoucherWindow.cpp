#include "sales/SalesVoucherWindow.h"

#include "platform/EngineErrors.h"
#include "sales/SalesDocument.h"
#include "sales/SalesLineEntry.h"
#include "sales/SalesTakeOver.h"
#include "sales/SalesVoucherPrint.h"
#include "sales/ShopLendingDialogs.h"

#include "catalogue/Dictionary.h"
#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "shell/Rights.h"
#include "vouchers/CodeIcons.h"
#include "vouchers/VoucherWindowKit.h"
#include "vouchers/VoucherWindowParts.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>

namespace axle::sales {

using namespace Qt::StringLiterals;
using vouchers::HeaderShown;
using vouchers::keyIs;
using vouchers::NextVoucherAfter;

namespace {

const QStringList kCustomerColumns{u"bm"_s, u"mc"_s, u"mc_jm"_s, u"mc_wbjm"_s, u"xm"_s,
                                   u"dh"_s, u"tzwl_bs"_s, u"xyed_bs"_s, u"xyed"_s};

Database& conn() { return Data().Conn(); }

QList<GridColumn> lineColumns()
{
    return QList<GridColumn>{{u"ck_dd"_s, u" "_s, true, 28}} + vouchers::voucherLinePartColumns() + QList<GridColumn>{
        {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
        {u"xsje"_s, u"销售金额"_s, true, 80, u"0.00"_s, true},
        {u"ck"_s, u"仓库"_s},
        {u"hw"_s, u"货位"_s},
    };
}

vouchers::VoucherWindowShape shapeOf(const SalesVoucherKind& kind)
{
    return {
        .family = VoucherFamily::Sales,
        .prefix = kind.prefix,
        .caption = kind.caption,
        .partnerKind = catalogue::PartnerKind::Customer,
        .partnerField = u"khmc"_s,
        .partnerNoun = u"客户名称"_s,
        .partnerList = u"partnerList"_s,
        .partnerCodeCaption = u"客户编码"_s,
        .partnerListSize = QSize(320, 120),
        .takesNewPartner = kind.role != KindRole::Return,
        .newPartnerKeepsCode = true,
        .lineGrid = u"lineGrid"_s,
        .lineColumns = lineColumns(),
        .lineStatement = u"XSGL002"_s,
        .noteRow = 3,
        .entryFocus = &SystemParameters::ckmrjdsz,
        .defaultsOutliveUnmarking = true,
        .commands = {
            {u"Btn_kd"_s, u"开单[F1]"_s, {}, Qt::Key_F1},
            {u"Btn_1"_s, u"查询"_s, u"快捷键:Ins"_s, Qt::Key_Insert},
            {u"Btn_2"_s, QString(), u"快捷键:Ctrl+Z"_s, Qt::ControlModifier | Qt::Key_Z},
            {u"Btn_3"_s, u"急件"_s, u"快捷键:Ctrl+J"_s, Qt::ControlModifier | Qt::Key_J},
            {u"Btn_4"_s, u"修改配件"_s, u"快捷键:Ctrl+E"_s, Qt::ControlModifier | Qt::Key_E},
            {u"Btn_5"_s, u"删除配件"_s, u"快捷键:Ctrl+D"_s, Qt::ControlModifier | Qt::Key_D},
            {u"Btn_6"_s, u"出库历史"_s, u"快捷键:F5"_s, Qt::Key_F5},
            {u"Btn_10"_s, u"入库历史"_s, u"快捷键:F6"_s, Qt::Key_F6},
            {u"Btn_7"_s, u"导出"_s, u"快捷键:Ctrl+X"_s, Qt::ControlModifier | Qt::Key_X},
            {u"Btn_8"_s, u"客户档案"_s, u"快捷键:Ctrl+1"_s, Qt::ControlModifier | Qt::Key_1},
            {u"Btn_9"_s, u"数据字典"_s, u"快捷键:Ctrl+2"_s, Qt::ControlModifier | Qt::Key_2},
            {u"Btn_11"_s, u"打印"_s, {}},
        },
        .takeOverButton = u"Btn_2"_s,
    };
}

ShopStockRow shopStockRowOf(SalesVoucherWindow& w)
{
    return {&w, w.GridEh_kc, [&w] { w.lineEntry().refreshStock(); }};
}

}  // namespace

SalesVoucherWindow::SalesVoucherWindow(const SalesVoucherKind& kind, QWidget* parent)
    : VoucherWindow(shapeOf(kind), parent), kind_(kind)
{
    Btn_1 = command(u"Btn_1"_s);
    Btn_2 = command(u"Btn_2"_s);
    Btn_3 = command(u"Btn_3"_s);
    Btn_6 = command(u"Btn_6"_s);
    Btn_11 = command(u"Btn_11"_s);
    Btn_11->hide();
    buildFamilyParts();
    resize(1000, 700);
    finishBuilding({GridEh_kc});
    lineEntry_ = new SalesLineEntry(*this);
}

// ---- building ----------------------------------------------------------------

void SalesVoucherWindow::buildFamilyParts()
{
    const auto label = [this](const QString& caption, QWidget* field = nullptr) {
        return field ? makeFieldLabel(this, caption, field) : new QLabel(caption, this);
    };
    const auto namedLabel = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };

    // Header row of transport, packing, repayment date and arrears.
    ysfs = makeEditableCombo(this, u"ysfs"_s);
    bzfs = makeEditableCombo(this, u"bzfs"_s);
    hkrq_bs = makeCheckBox(this, QString(), u"hkrq_bs"_s);
    hkrq = makeDatePicker(this, u"hkrq"_s);
    L_qkze = namedLabel(u"L_qkze"_s);
    L_scdj = namedLabel(u"L_scdj"_s);
    L_scdj->setToolTip(kind_.lastPriceHint);
    L_cbjs = namedLabel(u"L_cbjs"_s);
    L_cbjs->setToolTip(u"隐藏成本单价"_s);
    QGridLayout* header = headerGrid();
    header->addWidget(label(u"运输方式:"_s, ysfs), 2, 0);
    header->addWidget(ysfs, 2, 1);
    header->addWidget(label(u"包装方式:"_s, bzfs), 2, 2);
    header->addWidget(bzfs, 2, 3);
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
    if (!kind_.customerChecks) {
        arrearsLabel->hide();
        L_qkze->hide();
    }
    const std::initializer_list<QWidget*> repaymentParts{repaymentLabel, hkrq_bs, hkrq};
    switch (kind_.repaymentDate) {
    case RepaymentDate::Promised: break;
    case RepaymentDate::Disabled:
        for (QWidget* part : repaymentParts) part->setEnabled(false);
        break;
    case RepaymentDate::Absent:
        for (QWidget* part : repaymentParts) part->hide();
        break;
    }

    CtrlR1 = new QAction(u"配件借入"_s, this);
    CtrlC1 = new QAction(u"配件借出"_s, this);
    CtrlK1 = new QAction(u"查看各店价格"_s, this);
    CtrlR1->setObjectName(u"CtrlR1"_s);
    CtrlC1->setObjectName(u"CtrlC1"_s);
    CtrlK1->setObjectName(u"CtrlK1"_s);

    // Part search over the stock grid.
    LbB_qc = vouchers::makeCommandButton(this, u"LbB_qc"_s, u"速查"_s, u"快捷键:Ctrl+Enter"_s);
    auto* search = new QHBoxLayout;
    search->addWidget(label(u"配件编码[&X]:"_s, pjbm));
    search->addWidget(pjbm, 1);
    search->addWidget(label(u"配件名称[&C]:"_s, pjmc));
    search->addWidget(pjmc, 1);
    search->addWidget(label(u"车型[&H]:"_s, cx));
    search->addWidget(cx, 1);
    search->addWidget(LbB_qc);
    // The price labels keep the room of the largest amount, so that nothing
    // beside them moves when they fill or empty.
    for (QLabel* price : {L_scdj, L_cbjs}) {
        price->setFixedWidth(price->fontMetrics().horizontalAdvance(u"￥99,999,999.99"_s) + 2 * price->margin() + 4);
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        search->addWidget(price);
    }
    insertAboveLines(search);
    GridEh_kc = new DataGrid(this);
    GridEh_kc->setObjectName(u"GridEh_kc"_s);
    insertAboveLines(GridEh_kc, 1);
    setTabChain({ywy, ysfs, bzfs, hkrq_bs, hkrq, bz});
    setTabChain({cx, LbB_qc, GridEh_kc->view(), lineGrid->view(), partnerList->view()});
    vouchers::showCodeIcons(*lineGrid, u"ck_dd"_s);

    connect(Btn_1, &QPushButton::clicked, this, [this] { openPartQuery(); });
    connect(Btn_3, &QPushButton::clicked, this, [this] { openUrgentPart(); });
    connect(Btn_6, &QPushButton::clicked, this, [this] {
        stock::HistoryPresets presets;
        presets.gysmc = partnerName->text();  // the customer
        if (presetFromStockRow(presets)) runShowingErrors([&] { stock::salesHistoryOpener.open(presets); });
    });
    connect(LbB_qc, &QPushButton::clicked, this, [this] { quickSearch(); });
    connect(CtrlR1, &QAction::triggered, this, [this] { borrowIn(); });
    connect(CtrlC1, &QAction::triggered, this, [this] { lendOut(); });
    connect(CtrlK1, &QAction::triggered, this, [this] { shopPrices(); });
    connect(GridEh_kc, &DataGrid::rowDoubleClicked, this, [this] { addStockRow(); });
    connect(GridEh_kc, &DataGrid::enterPressed, this, [this] { addStockRow(); });
}

// ---- keys --------------------------------------------------------------------

bool SalesVoucherWindow::familyKey(QObject* watched, QKeyEvent* key)
{
    const std::pair<QKeyCombination, QAction*> items[] = {
        {Qt::ControlModifier | Qt::Key_R, CtrlR1},
        {Qt::ControlModifier | Qt::Key_C, CtrlC1},
        {Qt::ControlModifier | Qt::Key_K, CtrlK1},
    };
    for (const auto& [combination, item] : items) {
        if (kind_.shopKeys && keyIs(key, combination)) {
            if (item->isEnabled()) item->trigger();
            return true;
        }
    }
    if (kind_.shopKeys && keyIs(key, Qt::ControlModifier | Qt::Key_F)) {
        refreshStock();
        return true;
    }
    if (kind_.quickSearchKey
        && (keyIs(key, Qt::ControlModifier | Qt::Key_Return) || keyIs(key, Qt::ControlModifier | Qt::Key_Enter))) {
        vouchers::clickIfEnabled(LbB_qc);
        return true;
    }
    if (kind_.parkKey && keyIs(key, Qt::ControlModifier | Qt::Key_N)) {
        parkClicked();
        return true;
    }
    if (vouchers::isVoidKey(watched, key)) {
        voidClicked();
        return true;
    }
    const std::pair<QKeyCombination, QWidget*> focusKeys[] = {
        {Qt::AltModifier | Qt::Key_X, pjbm},
        {Qt::AltModifier | Qt::Key_C, pjmc},
        {Qt::AltModifier | Qt::Key_H, cx},
    };
    for (const auto& [combination, target] : focusKeys) {
        if (keyIs(key, combination)) {
            target->setFocus();
            return true;
        }
    }
    return false;
}

QWidget* SalesVoucherWindow::pageUpTarget() const { return GridEh_kc->view(); }

// ---- life ----------------------------------------------------------------------

void SalesVoucherWindow::familyFormShow()
{
    CostColumnShown = u"0"_s;
    hkrq->setDate(Platform::instance().today().addDays(3));
    hkrq_bs->setChecked(false);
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

void SalesVoucherWindow::clearFamilyFields()
{
    for (QComboBox* combo : {ysfs, bzfs, cx}) combo->setEditText(QString());
    pjbm->clear();
    pjmc->clear();
    for (QLabel* label : {L_qkze, L_scdj, L_cbjs}) label->clear();
}

void SalesVoucherWindow::afterNextVoucher(NextVoucherAfter after)
{
    switch (after) {
    case NextVoucherAfter::Issue: GridEh_kc->closeQuery(); break;
    case NextVoucherAfter::Park:
        GridEh_kc->closeQuery();
        partnerName->setFocus();
        break;
    case NextVoucherAfter::Void:
        if (kind_.voidTouchesStock) GridEh_kc->closeQuery();
        break;
    case NextVoucherAfter::CancelTakeOver: break;
    }
}

void SalesVoucherWindow::openPartQuery() { lineEntry_->openPartQuery(); }
void SalesVoucherWindow::addStockRow() { lineEntry_->addStockRow(); }
void SalesVoucherWindow::editCurrentLine() { lineEntry_->editCurrentLine(); }
void SalesVoucherWindow::quickSearch() { lineEntry_->quickSearch(); }
void SalesVoucherWindow::refreshStock() { lineEntry_->refreshStock(); }
void SalesVoucherWindow::openUrgentPart() { lineEntry_->openUrgentPart(); }
void SalesVoucherWindow::borrowIn() { openBorrowIn(shopStockRowOf(*this)); }
void SalesVoucherWindow::lendOut() { openLendOut(shopStockRowOf(*this)); }
void SalesVoucherWindow::shopPrices() { openShopPrices(shopStockRowOf(*this)); }

const vouchers::VoucherKindRules& SalesVoucherWindow::documentRules() const { return sales::documentRules(kind_); }

// ---- header --------------------------------------------------------------------

vouchers::VoucherHeader SalesVoucherWindow::currentHeader() const { return windowHeader(); }

void SalesVoucherWindow::addFamilyHeader(vouchers::VoucherHeader& h) const
{
    h.transport = ysfs->currentText();
    h.packing = bzfs->currentText();
    if (kind_.repaymentDate != RepaymentDate::Absent) h.repayment = Repayment{hkrq_bs->isChecked(), hkrq->date()};
}

void SalesVoucherWindow::loadFamilyHeader(const vouchers::VoucherHeader& h)
{
    ysfs->setEditText(h.transport);
    bzfs->setEditText(h.packing);
    if (h.repayment && kind_.repaymentDate != RepaymentDate::Absent) {
        hkrq_bs->setChecked(h.repayment->ticked && kind_.repaymentDate == RepaymentDate::Promised);
        // Unticked, the picker keeps its date.
        if (h.repayment->date.isValid()) hkrq->setDate(h.repayment->date);
    }
}

vouchers::VoucherHeader SalesVoucherWindow::takenHeader(const Row& row, HeaderShown how) const
{
    const bool repayment = how == HeaderShown::Reopened && kind_.repaymentOnTakeOver
                           && kind_.repaymentDate == RepaymentDate::Promised;
    return takenOverSalesHeader(row, repayment);
}

void SalesVoucherWindow::headerShown(HeaderShown)
{
    // The customer of a voucher taken over or of a quotation carried in
    // stands for a pick: its arrears are shown, none without a customer.
    if (!kind_.customerChecks) return;
    if (partnerName->text().isEmpty()) return L_qkze->clear();
    runShowingErrors([this] { showArrears(customerArrears(conn(), userContext(), partnerName->text())); });
}

void SalesVoucherWindow::familyChoicesFresh()
{
    fillDictionaryCombo(ysfs, u"运输方式"_s);
    fillDictionaryCombo(bzfs, u"包装方式"_s);
}

// ---- customer ------------------------------------------------------------------

BoundCondition SalesVoucherWindow::partnerSearch(const QString& text) const
{
    return customerSearchQuery(userContext(), text);
}

bool SalesVoucherWindow::acceptPartner()
{
    if (!kind_.customerChecks) return true;
    const CustomerChoice customer = customerChoiceFromRow(currentGridRow(*partnerList, kCustomerColumns));
    CustomerCheck check;
    if (!runShowingErrors([&] { check = checkCustomerPick(conn(), userContext(), customer); })) return false;
    if (check.arrears) showArrears(*check.arrears);
    if (check.refusal.isEmpty()) return true;
    ShowMessageKind(check.refusal, u"1"_s);
    return false;
}

void SalesVoucherWindow::showArrears(Money arrears)
{
    L_qkze->setText(formatDecimal(arrears.text(4), u"￥#,##0.00"_s));
}

// ---- issue ---------------------------------------------------------------------

std::optional<SalesIssueStart> SalesVoucherWindow::issueStart()
{
    std::optional<SalesIssueStart> start;
    runShowingErrors([&] {
        vouchers::VoucherDocument& d = document();
        d.reload();
        start = SalesIssueStart{d.total(), d.header().paymentFlag, d.header().taxRate};
    });
    return start;
}

bool SalesVoucherWindow::issueChosen(const SalesIssueChoice& choice)
{
    const SalesIssueAmounts& a = choice.amounts;
    const vouchers::IssueChoice chosen{
        .mode = choice.mode, .discount = a.discount, .freight = a.freight, .paid = a.received, .writeOff = a.writeOff};
    return issueStood([&] { issueDocument(chosen); },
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
        ShowMessageKind(userMessage(error), u"3"_s);
        return false;
    }
    // The voucher stands; a print that fails says so and the window moves on.
    if (print) runShowingErrors(print);
    startNextVoucher(NextVoucherAfter::Issue);
    return true;
}

void SalesVoucherWindow::xs_print_ywdj(const SalesIssueChoice& choice)
{
    sales::xs_print_ywdj(conn(), userContext(), kind_, currentHeader(),
                         {choice.amounts.discount, choice.amounts.freight, choice.vat});
}

// ---- part history ----------------------------------------------------------------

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

void SalesVoucherWindow::showPartHistory()
{
    stock::HistoryPresets presets;
    if (presetFromStockRow(presets)) runShowingErrors([&] { stock::purchaseHistoryOpener.open(presets); });
}

}  // namespace axle::sales
