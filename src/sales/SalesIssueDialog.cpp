#include "sales/SalesIssueDialog.h"

#include "sales/IssueDialogFields.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace axle::sales {

using namespace Qt::StringLiterals;


SalesIssueDialog::SalesIssueDialog(const SalesIssueDialogKind& kind, const SalesIssueStart& start, Confirm confirm,
                                   QWidget* parent)
    : IssueConfirmDialog({&SystemParameters::cksfsh, &SystemParameters::ck_dydj, start.taxRate}, parent), kind_(kind), start_(start), confirm_(std::move(confirm))
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    zjje = moneyEdit(this, u"zjje"_s, true);
    yhl = moneyEdit(this, u"yhl"_s, false);
    yhje = moneyEdit(this, u"yhje"_s, false);
    yfyf = moneyEdit(this, u"yfyf"_s, false);
    ysje = moneyEdit(this, u"ysje"_s, !kind.dueEditable);
    bcsk = moneyEdit(this, u"bcsk"_s, false);
    C_sfhx = makeCheckBox(this, u"是否核销"_s, u"C_sfhx"_s);
    C_sfhx->setEnabled(false);
    makeConfirmControls(kind.directCaption, kind.submitCaption);

    auto* fields = new QGridLayout;
    const std::pair<const char16_t*, QLineEdit*> rows[] = {
        {u"总金额:", zjje}, {u"优惠率(%):", yhl}, {u"优惠:", yhje},
        {u"运输费:", yfyf}, {u"应收金额:", ysje}, {u"本次收款:", bcsk},
    };
    for (const auto& [caption, field] : rows) {
        QLabel* label = addMoneyRow(fields, QString::fromUtf16(caption), field);
        if (field == bcsk && !kind.takesMoney) label->hide();
    }
    if (!kind.takesMoney) {
        bcsk->hide();
        C_sfhx->hide();
    }
    auto* ticks = new QHBoxLayout;
    for (QCheckBox* box : {C_sfhx, C_dydj, C_zzsp}) ticks->addWidget(box);
    layOut(fields, ticks);

    connect(yhl, &QLineEdit::textChanged, this, &SalesIssueDialog::yhlChange);
    connect(yhje, &QLineEdit::textChanged, this, &SalesIssueDialog::yhjeChange);
    connect(yfyf, &QLineEdit::textChanged, this, &SalesIssueDialog::yhjeChange);
    connect(ysje, &QLineEdit::textChanged, this, &SalesIssueDialog::ysjeChange);
    connect(bcsk, &QLineEdit::textChanged, this, &SalesIssueDialog::bcskChange);
    connect(C_sfhx, &QCheckBox::toggled, this, &SalesIssueDialog::C_sfhxClick);
    FormKeyNavigate(this);

    zjje->setText(moneyText(start.total));
    ysje->setText(moneyText(start.total));
    if (kind.takesMoney && start.paymentFlag == "1"_L1) bcsk->setText(moneyText(start.total));
}

SalesIssueAmounts SalesIssueDialog::amounts() const
{
    if (!kind_.takesMoney) return {amountOf(zjje), amountOf(yhje), amountOf(yfyf), Money(), Money()};
    const Money writeOff = C_sfhx->isChecked() ? amountOf(ysje) - amountOf(bcsk) : Money();
    // A typed amount due stands as the discount that gives it: the due stored is the due checked.
    const Money discount = kind_.dueEditable ? amountOf(zjje) + amountOf(yfyf) - amountOf(ysje) : amountOf(yhje);
    return {amountOf(zjje), discount, amountOf(yfyf), amountOf(bcsk), writeOff};
}

void SalesIssueDialog::yhlChange()
{
    // The rate is in percent; the discount is rounded once, to the cent.
    constexpr Money hundred = Money::fromUnits(100 * 10000);
    const Money discount = amountOf(zjje).times(amountOf(yhl)).dividedBy(hundred, Money::kCents).value_or(Money());
    setIfDifferent(yhje, moneyText(discount));
}

void SalesIssueDialog::yhjeChange() { setIfDifferent(ysje, moneyText(amountOf(zjje) - amountOf(yhje) + amountOf(yfyf))); }

void SalesIssueDialog::ysjeChange()
{
    if (kind_.takesMoney && start_.paymentFlag == "1"_L1) setIfDifferent(bcsk, ysje->text());
}

void SalesIssueDialog::bcskChange()
{
    const Money received = amountOf(bcsk);
    if (!received.isZero() && received != amountOf(ysje)) {
        C_sfhx->setEnabled(true);
    } else {
        C_sfhx->setChecked(false);
        C_sfhx->setEnabled(false);
    }
}

void SalesIssueDialog::C_sfhxClick()
{
    if (C_sfhx->isChecked()) setIfDifferent(yhje, moneyText(amountOf(ysje) - amountOf(bcsk)));
    else setIfDifferent(yhje, moneyText(Money()));
}

void SalesIssueDialog::confirmWith(IssueMode mode)
{
    if (!numberFieldsValid({yhl, yhje, yfyf, ysje, bcsk})) return;
    const SalesIssueChoice choice{mode, amounts(), C_dydj->isChecked(), C_zzsp->isChecked()};
    if (const auto refusal = salesIssueAmountsRefusal(choice.amounts)) {
        ShowMessageKind(*refusal, u"1"_s);
        (*refusal == kDiscountAboveTotalText ? yhje : bcsk)->setFocus();
        return;
    }
    if (confirm_ && confirm_(choice)) accept();
}

}  // namespace axle::sales
