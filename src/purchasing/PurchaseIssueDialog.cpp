#include "purchasing/PurchaseIssueDialog.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "purchasing/PurchaseVoucherPrint.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

// An amount as its edit shows it: two decimals, four when the value has them.
QString moneyText(Money amount) { return amount.text(amount.cents() == amount ? Money::kCents : Money::kPlaces); }

// What an edit holds, to four places; 0 when it is not a number.
Money money(const QLineEdit* edit) { return Money::parseShown(edit->text()).value_or(Money()); }

QLineEdit* makeZeroEdit(QWidget* parent, const QString& name, bool readOnly)
{
    QLineEdit* edit = makeMoneyEdit(parent, name, readOnly);
    edit->setText(moneyText(Money()));
    return edit;
}

}  // namespace

PurchaseIssueDialog::PurchaseIssueDialog(const vouchers::VoucherHeader& header, const PurchaseIssueKind& kind,
                                         Confirm confirm, QWidget* parent)
    : IssueConfirmDialog({&SystemParameters::rksfsh, &SystemParameters::rk_dydj, header.taxRate}, parent),
      header_(header), confirm_(std::move(confirm)), paidNow_(kind.paidNow), posting_(kind.posting), carriesMoney_(kind.carriesMoney), fields_(new QGridLayout)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    zjje = makeZeroEdit(this, u"zjje"_s, true);
    yfyf = makeZeroEdit(this, u"yfyf"_s, false);
    yfje = makeZeroEdit(this, kind.dueName, !kind.dueEditable);
    bcfk = makeZeroEdit(this, kind.paidName, false);
    yhje = makeZeroEdit(this, u"yhje"_s, true);
    yhje->hide();
    C_sfhx = makeCheckBox(this, u"是否核销"_s, u"C_sfhx"_s);
    C_sfhx->setEnabled(false);
    L_hxje = new QLabel(u"核销金额为:"_s, this);
    L_hxje->setObjectName(u"L_hxje"_s);
    L_hxje->hide();
    makeConfirmControls(kind.directCaption, kind.submitCaption);

    addField(u"总金额:"_s, zjje);
    if (carriesMoney_) {
        addField(u"运输费:"_s, yfyf);
        addField(kind.dueCaption, yfje);
        addField(kind.paidCaption, bcfk);
        const int row = fields_->rowCount();
        fields_->addWidget(C_sfhx, row, 0);
        fields_->addWidget(L_hxje, row, 1);
    } else {
        for (QWidget* moneyField : std::initializer_list<QWidget*>{yfyf, yfje, bcfk, C_sfhx}) moneyField->hide();
    }
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(C_dydj);
    ticks->addWidget(C_zzsp);
    layOut(fields_, ticks);

    connect(yfyf, &QLineEdit::textChanged, this, &PurchaseIssueDialog::yfyfChange);
    connect(yfje, &QLineEdit::textChanged, this, &PurchaseIssueDialog::yfjeChange);
    connect(bcfk, &QLineEdit::textChanged, this, &PurchaseIssueDialog::bcfkChange);
    connect(C_sfhx, &QCheckBox::toggled, this, &PurchaseIssueDialog::C_sfhxClick);
    FormKeyNavigate(this);

    zjje->setText(moneyText(header_.total));
    yfje->setText(moneyText(header_.total));
    if (header_.paymentFlag == "1"_L1) bcfk->setText(moneyText(header_.total));
}

void PurchaseIssueDialog::addField(const QString& caption, QWidget* field)
{
    const int row = fields_->rowCount();
    fields_->addWidget(makeFieldLabel(this, caption, field), row, 0);
    fields_->addWidget(field, row, 1);
}

void PurchaseIssueDialog::yfyfChange() { yfje->setText(moneyText(money(zjje) + money(yfyf))); }

void PurchaseIssueDialog::yfjeChange()
{
    if (header_.paymentFlag == "1"_L1) bcfk->setText(yfje->text());
    // The write-off offer follows the amount due as well as the amount paid.
    bcfkChange();
}

void PurchaseIssueDialog::bcfkChange()
{
    const Money paid = money(bcfk);
    if (!paid.isZero() && paid != money(yfje)) {
        C_sfhx->setEnabled(true);
    } else {
        C_sfhx->setChecked(false);
        C_sfhx->setEnabled(false);
    }
    C_sfhxClick();  // a shown write-off follows the amounts
}

void PurchaseIssueDialog::C_sfhxClick()
{
    if (C_sfhx->isChecked()) {
        // "￥,0.00;-￥,0.00": grouped, two decimals, the sign ahead of the currency mark.
        const Money writeOff = money(yfje) - money(bcfk);
        L_hxje->setText(u"核销金额为:"_s + writeOff.yuan(true));
        L_hxje->show();
        yhje->setText(moneyText(writeOff));
    } else {
        L_hxje->hide();
        yhje->setText(moneyText(Money()));
    }
}

void PurchaseIssueDialog::confirmWith(IssueMode mode)
{
    if (!numberFieldsValid({yfyf, yfje, bcfk})) return;
    if (const auto refusal = vouchers::paidNowRefusal(money(bcfk), money(yfje), paidNow_)) {
        ShowMessageKind(*refusal, u"1"_s);
        bcfk->setFocus();
        return;
    }
    PurchaseIssueChoice choice;
    choice.mode = mode;
    const Money writeOff = C_sfhx->isChecked() ? money(yfje) - money(bcfk) : Money();
    choice.freight = money(yfyf);
    choice.paid = money(bcfk);
    choice.writeOff = writeOff;
    choice.print = C_dydj->isChecked();
    choice.vat = C_zzsp->isChecked();
    choice.carriesMoney = carriesMoney_;
    choice.posting = posting_;
    choose(choice);
    if (confirm_ && confirm_(choice)) accept();
}

PurchaseIssueDialog::Confirm PurchaseIssueDialog::issueStep(const vouchers::VoucherHeader& header)
{
    return issueStep(header, [header](const PurchaseIssueChoice& choice) {
        issuePurchaseChoice(Data().Conn(), userContext(), header, choice, Platform::instance().now().time());
    });
}

PurchaseIssueDialog::Confirm PurchaseIssueDialog::issueStep(const vouchers::VoucherHeader& header,
                                                            std::function<void(const PurchaseIssueChoice&)> issue)
{
    return [header, issue = std::move(issue)](const PurchaseIssueChoice& choice) {
        try {
            issue(choice);
        } catch (const vouchers::IssueRefused& refused) {
            ShowMessageKind(refused.text(), u"1"_s);
            return false;
        } catch (const DbError& error) {
            ShowMessageKind(userMessage(error), u"3"_s);
            return false;
        }
        if (choice.print) {
            // The voucher is issued: a print that cannot read its lines says so
            // and the window still moves on to its next voucher.
            try {
                const std::optional<Money> freight =
                    choice.carriesMoney ? std::optional(choice.freight) : std::nullopt;
                rk_print_ywdj(Data().Conn(), userContext(), header, {freight, choice.writeOff, choice.vat});
            } catch (const DbError& error) {
                ShowMessageKind(userMessage(error), u"3"_s);
            }
        }
        return true;
    };
}

}  // namespace axle::purchasing
