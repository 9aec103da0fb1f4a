#include "sales/TForm_xsgl_thd.h"

#include "common/FieldChecks.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"
#include "sales/SalesIssue.h"
#include "sales/SalesReturnLineDialogs.h"
#include "sales/SalesReturnLines.h"
#include "sales/SalesTakeOverDialog.h"
#include "sales/SalesVoucherPrint.h"
#include "sales/TForm_xsgl_thd_pjcx.h"
#include "vouchers/CodeIcons.h"
#include "vouchers/VoucherWindowParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

bool plainKey(const QKeyEvent* key, Qt::Key k) { return key->key() == k && !(key->modifiers() & ~Qt::KeypadModifier); }

const QList<GridColumn>& soldLineColumns()
{
    static const QList<GridColumn> columns{
        {u"ywrq"_s, u"业务日期"_s, true, 90},     {u"ywdh"_s, u"业务单号"_s, true, 130},
        {u"khmc"_s, u"客户名称"_s, true, 120},    {u"pjbm"_s, u"配件编码"_s, true, 100},
        {u"pjmc"_s, u"配件名称"_s, true, 120},    {u"cx"_s, u"车型"_s},
        {u"ck"_s, u"仓库"_s},                     {u"sl_yt"_s, u"己退数"_s, true, 60},
        {u"sl"_s, u"数量"_s, true, 60},           {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
        {u"cd"_s, u"产地"_s},                     {u"dw"_s, u"单位"_s, true, 50},
        {u"hw"_s, u"货位"_s},                     {u"pjbm_dd"_s, u"开单编码"_s},
        {u"pjmc_dd"_s, u"开单名称"_s},            {u"cx_dd"_s, u"开单车型"_s},
        {u"cd_dd"_s, u"开单产地"_s},              {u"sl_dd"_s, u"开单数量"_s, true, 60},
        {u"xsdj_dd"_s, u"开单单价"_s, true, 80, u"0.00"_s}, {u"pjbz"_s, u"备注"_s, true, 120},
    };
    return columns;
}

}  // namespace

TForm_xsgl_thd::TForm_xsgl_thd(QWidget* parent) : SalesVoucherWindow(salesReturnKind(), parent)
{
    setObjectName(u"Form_xsgl_thd"_s);

    // No part search, urgent part, purchase history or quick search here.
    for (QWidget* part : std::initializer_list<QWidget*>{pjbm, pjmc, cx, LbB_qc, L_scdj, L_cbjs, Btn_3, Btn_10}) {
        part->hide();
        part->setEnabled(false);
    }
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy() == pjbm || label->buddy() == pjmc || label->buddy() == cx) label->hide();
    }

    auto* reason = new QWidget(this);
    auto* row = new QHBoxLayout(reason);
    row->setContentsMargins(0, 0, 0, 0);
    thyy = makeEditableCombo(reason, u"thyy"_s);
    row->addWidget(makeFieldLabel(reason, u"退货原因:"_s, thyy));
    row->addWidget(thyy, 1);
    row->addStretch(2);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->insertWidget(column->indexOf(GridEh_kc), reason);

    GridEh_kc->setColumns(soldLineColumns());
    auto* refresh = new QAction(u"- 刷新           Ctrl+F"_s, GridEh_kc->view());
    GridEh_kc->view()->addAction(refresh);
    GridEh_kc->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(refresh, &QAction::triggered, this, &TForm_xsgl_thd::RefreshSoldLines);
    // Installed after the line entry's filter, so that these keys come first.
    GridEh_kc->view()->installEventFilter(this);

    lineGrid->setColumns(QList<GridColumn>{{u"ck_dd"_s, u" "_s, true, 28}} + vouchers::voucherLinePartColumns()
                              + QList<GridColumn>{{u"xsdj"_s, u"单价"_s, true, 80, u"0.00"_s},
                                                  {u"xsje"_s, u"金额"_s, true, 80, u"0.00"_s, true},
                                                  {u"ck"_s, u"仓库"_s},
                                                  {u"hw"_s, u"货位"_s}});
    vouchers::showCodeIcons(*lineGrid, u"ck_dd"_s);
}

void TForm_xsgl_thd::showEvent(QShowEvent* event)
{
    SalesVoucherWindow::showEvent(event);
    if (!event->spontaneous()) partnerName->setFocus();
}

void TForm_xsgl_thd::familyChoicesFresh()
{
    SalesVoucherWindow::familyChoicesFresh();
    fillDictionaryCombo(thyy, u"退货原因"_s);
}

void TForm_xsgl_thd::addFamilyHeader(vouchers::VoucherHeader& header) const
{
    SalesVoucherWindow::addFamilyHeader(header);
    header.reason = thyy->currentText();
}

void TForm_xsgl_thd::loadFamilyHeader(const vouchers::VoucherHeader& header)
{
    SalesVoucherWindow::loadFamilyHeader(header);
    thyy->setEditText(header.reason.value_or(QString()));
}

bool TForm_xsgl_thd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GridEh_kc->view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_0 && (key->modifiers() & Qt::KeypadModifier)) {
            openPartQuery();
            return true;
        }
        if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_F)) {
            RefreshSoldLines();
            return true;
        }
        if (plainKey(key, Qt::Key_Return) || plainKey(key, Qt::Key_Enter)) {
            addStockRow();
            return true;
        }
    }
    return SalesVoucherWindow::eventFilter(watched, event);
}

void TForm_xsgl_thd::openPartQuery()
{
    if (partnerName->text().trimmed().isEmpty()) {
        ShowMessageKind(kCustomerFirstText, u"1"_s);
        partnerName->setFocus();
        return;
    }
    TForm_xsgl_thd_pjcx dialog(partnerName->text().trimmed(), *GridEh_kc, this);
    Platform::instance().execModal(&dialog);
}

void TForm_xsgl_thd::RefreshSoldLines()
{
    if (!GridEh_kc->isOpen()) return;
    const int row = GridEh_kc->currentRow();
    runShowingErrors([&] { GridEh_kc->refresh(); });
    if (GridEh_kc->recordCount() > 0) GridEh_kc->setCurrentRow(std::clamp(row, 0, GridEh_kc->recordCount() - 1));
}

void TForm_xsgl_thd::addStockRow()
{
    addReturnLine(*GridEh_kc, {u"id"_s, u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"ck"_s, u"sl_kt"_s, u"xsdj"_s},
                  [this](vouchers::VoucherDocument& voucher, const Row& sold) {
                      return std::make_unique<TForm_xsgl_thd_add>(voucher, sold, this);
                  });
}

void TForm_xsgl_thd::editCurrentLine()
{
    editReturnLine(*GridEh_kc, [this](vouchers::VoucherDocument& voucher, const vouchers::DocumentLine& line) {
        return std::make_unique<TForm_xsgl_thd_edit>(voucher, line, this);
    });
}

void TForm_xsgl_thd::openIssueDialog()
{
    std::optional<SalesReturnStart> start;
    if (!runShowingErrors([&] {
            vouchers::VoucherDocument& d = document();
            d.reload();
            start = SalesReturnStart{d.total(), d.header().paymentFlag, d.header().taxRate};
        }))
        return;
    TForm_xsgl_thd_js dialog(*start,
                             [this](const SalesReturnChoice& choice) { return refundChosen(choice); }, this);
    Platform::instance().execModal(&dialog);
}

void TForm_xsgl_thd::openTakeOverDialog() { showTakeOver<TForm_xsgl_thd_jd>(kind()); }

bool TForm_xsgl_thd::refundChosen(const SalesReturnChoice& choice)
{
    const SalesReturnAmounts& a = choice.amounts;
    const vouchers::IssueChoice chosen{.mode = choice.mode,
                                       .discount = a.discount(),
                                       .freight = a.freight,
                                       .paid = a.paidOut,
                                       .writeOff = a.writeOff};
    return issueStood([&] { issueDocument(chosen); },
                      choice.print ? std::function<void()>([&] { xs_print_ywdj(choice); }) : std::function<void()>());
}

void TForm_xsgl_thd::xs_print_ywdj(const SalesReturnChoice& choice)
{
    sales::xs_print_ywdj(conn(), userContext(), kind(), currentHeader(),
                         {choice.printedDiscount, choice.amounts.freight, choice.vat});
}

}  // namespace axle::sales
