/*
 * Collects the refund of a sales return and hands it to the opener's confirm step. The money
 * fields drive one another through textChanged: freight changes the due, and with payment flag "1"
 * the due changes the amount paid out, which in turn opens or closes the write-off tick. On
 * confirming, the fields are checked as numbers, gathered by choice, tested by
 * salesReturnAmountsRefusal and only then passed to confirm_. The dialog accepts only when that
 * step returns true.
 */
#include "sales/TForm_xsgl_thd_js.h"

#include "sales/IssueDialogFields.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/NumberFormat.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;
using vouchers::IssueMode;

TForm_xsgl_thd_js::TForm_xsgl_thd_js(const SalesReturnStart& start, Confirm confirm, QWidget* parent)
    : IssueConfirmDialog({&SystemParameters::cksfsh, &SystemParameters::ck_dydj, start.taxRate}, parent), start_(start), confirm_(std::move(confirm))
{
    setObjectName(u"Form_xsgl_thd_js"_s);
    setWindowTitle(u"销售退货开单"_s);
    zjje = moneyEdit(this, u"zjje"_s, true);
    yfyf = moneyEdit(this, u"yfyf"_s, false);
    ysje = moneyEdit(this, u"ysje"_s, false);
    bcsk = moneyEdit(this, u"bcsk"_s, false);
    yhje = moneyEdit(this, u"yhje"_s, false);
    yhje->hide();
    L_hxje = new QLabel(this);
    L_hxje->setObjectName(u"L_hxje"_s);
    L_hxje->hide();
    C_sfhx = makeCheckBox(this, u"是否核销"_s, u"C_sfhx"_s);
    C_sfhx->setEnabled(false);
    makeConfirmControls(u"销售退货[F1]"_s, u"审核退货[F1]"_s, u"取消开单[F1]"_s);

    auto* fields = new QGridLayout;
    const std::pair<const char16_t*, QLineEdit*> rows[] = {
        {u"总金额:", zjje}, {u"运输费:", yfyf}, {u"应付金额:", ysje}, {u"本次付款:", bcsk}};
    for (const auto& [caption, field] : rows) addMoneyRow(fields, QString::fromUtf16(caption), field);
    auto* ticks = new QHBoxLayout;
    for (QCheckBox* box : {C_sfhx, C_dydj, C_zzsp}) ticks->addWidget(box);
    ticks->addWidget(L_hxje);
    layOut(fields, ticks);

    // QLineEdit emits textChanged only when the text really changes, so the chain from due to paid
    // out to tick ends once the fields agree.
    connect(yfyf, &QLineEdit::textChanged, this, &TForm_xsgl_thd_js::yfyfChange);
    connect(yhje, &QLineEdit::textChanged, this, &TForm_xsgl_thd_js::yfyfChange);
    connect(ysje, &QLineEdit::textChanged, this, &TForm_xsgl_thd_js::ysjeChange);
    connect(bcsk, &QLineEdit::textChanged, this, &TForm_xsgl_thd_js::bcskChange);
    // The clicked signal answers the user only: setChecked does not emit it, which is why
    // bcskChange calls C_sfhxClick itself after unticking.
    connect(C_sfhx, &QCheckBox::clicked, this, &TForm_xsgl_thd_js::C_sfhxClick);
    FormKeyNavigate(this);

    zjje->setText(moneyText(start.total));
    ysje->setText(moneyText(start.total));
    if (start.paymentFlag == "1"_L1) bcsk->setText(moneyText(start.total));
}

// No discount enters the amount paid out: the due is the total and the freight.
void TForm_xsgl_thd_js::yfyfChange() { setIfDifferent(ysje, moneyText(amountOf(zjje) + amountOf(yfyf))); }

void TForm_xsgl_thd_js::ysjeChange()
{
    if (start_.paymentFlag == "1"_L1) setIfDifferent(bcsk, ysje->text());
}

// A write-off needs a part payment: with a due of 100, paying 60 enables the tick, while paying 0
// or 100 clears and disables it.
void TForm_xsgl_thd_js::bcskChange()
{
    const Money paid = amountOf(bcsk);
    if (!paid.isZero() && paid != amountOf(ysje)) {
        C_sfhx->setEnabled(true);
    } else {
        const bool wasTicked = C_sfhx->isChecked();
        C_sfhx->setChecked(false);
        C_sfhx->setEnabled(false);
        // Hides the label and clears yhje, which the untick by code leaves as they were.
        if (wasTicked) C_sfhxClick();
    }
}

void TForm_xsgl_thd_js::C_sfhxClick()
{
    if (C_sfhx->isChecked()) {
        const Money writeOff = amountOf(ysje) - amountOf(bcsk);
        L_hxje->setText(u"核销金额为:"_s + formatDecimal(writeOff.text(4), u"￥#,##0.00"_s));
        L_hxje->show();
        setIfDifferent(yhje, moneyText(writeOff));
    } else {
        L_hxje->hide();
        setIfDifferent(yhje, moneyText(Money()));
    }
    // Every click sets the due back to the total and the freight.
    yfyfChange();
}

SalesReturnChoice TForm_xsgl_thd_js::choice(IssueMode mode) const
{
    SalesReturnChoice c;
    c.mode = mode;
    c.amounts.total = amountOf(zjje);
    c.amounts.freight = amountOf(yfyf);
    c.amounts.due = amountOf(ysje);
    c.amounts.paidOut = amountOf(bcsk);
    // Worked out from the two fields: a due of 100 with 60 paid out gives 40 when ticked, and zero
    // without the tick.
    c.amounts.writeOff = C_sfhx->isChecked() ? c.amounts.due - c.amounts.paidOut : Money();
    c.printedDiscount = amountOf(yhje);
    c.print = C_dydj->isChecked();
    c.vat = C_zzsp->isChecked();
    return c;
}

void TForm_xsgl_thd_js::confirmWith(IssueMode mode)
{
    // amountOf reads these fields next, so text that is no number has to stop here.
    if (!numberFieldsValid({yfyf, ysje, bcsk})) return;
    const SalesReturnChoice c = choice(mode);
    if (const auto refusal = salesReturnAmountsRefusal(c.amounts)) {
        ShowMessageKind(*refusal, u"1"_s);
        bcsk->setFocus();
        return;
    }
    // Calling an empty std::function would throw; without a confirm step the dialog just stays
    // open.
    if (confirm_ && confirm_(c)) accept();
}

}  // namespace axle::sales
