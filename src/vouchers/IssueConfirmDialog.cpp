/*
 * Asks how a voucher is to be issued and sets up its buttons and ticks from the user's parameters.
 * A derived dialog must call makeConfirmControls before layOut, and both before the first show,
 * because layOut and FormShow use the buttons. Clicks and keys then lead to confirmWith with the
 * chosen mode, or to reject.
 */
#include "vouchers/IssueConfirmDialog.h"

#include "common/WidgetParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

IssueConfirmDialog::IssueConfirmDialog(const IssueConfirmParameters& parameters, QWidget* parent)
    : QDialog(parent), parameters_(parameters)
{
}

void IssueConfirmDialog::makeConfirmControls(const QString& directCaption, const QString& submitCaption,
                                             const QString& cancelCaption)
{
    C_dydj = makeCheckBox(this, u"打印单据"_s, u"C_dydj"_s);
    C_zzsp = makeCheckBox(this, u"增值税票"_s, u"C_zzsp"_s);
    Btn_1 = makeButton(this, directCaption, u"Btn_1"_s);
    Btn_2 = makeButton(this, submitCaption, u"Btn_2"_s);
    Btn_3 = makeButton(this, cancelCaption, u"Btn_3"_s);
    connect(Btn_1, &QPushButton::clicked, this, &IssueConfirmDialog::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &IssueConfirmDialog::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &IssueConfirmDialog::Btn_3Click);
}

// Just the three buttons are placed here; the check boxes appear where the caller has put them in
// the given layouts.
void IssueConfirmDialog::layOut(QLayout* fields, QLayout* ticks)
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Btn_1, Btn_2, Btn_3}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ticks);
    layout->addLayout(buttons);
}

void IssueConfirmDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void IssueConfirmDialog::FormShow()
{
    const SystemParameters& p = userContext().Parameters;
    // The audit parameter is picked by a member pointer. "0" leaves Btn_1 enabled and focused, "1"
    // does the same for Btn_2, and any other value enables both and moves no focus.
    const QString& audit = p.*parameters_.audit;
    Btn_1->setEnabled(audit != "1"_L1);
    Btn_2->setEnabled(audit != "0"_L1);
    if (audit == "0"_L1) Btn_1->setFocus();
    else if (audit == "1"_L1) Btn_2->setFocus();
    // The ticks are set here but not cleared, so one made by the user survives a later show of the
    // same dialog.
    if (p.*parameters_.print == "1"_L1) C_dydj->setChecked(true);
    if (ticksVatPrint(parameters_.taxRate)) C_zzsp->setChecked(true);
}

void IssueConfirmDialog::Btn_1Click() { confirmWith(IssueMode::Direct); }

void IssueConfirmDialog::Btn_2Click() { confirmWith(IssueMode::Submit); }

void IssueConfirmDialog::Btn_3Click() { reject(); }

void IssueConfirmDialog::F1Press()
{
    // F1 acts when exactly one of the two modes is enabled. With both enabled it does nothing, and
    // the user has to choose a button.
    if (!Btn_1->isEnabled() && Btn_2->isEnabled()) Btn_2Click();
    else if (!Btn_2->isEnabled() && Btn_1->isEnabled()) Btn_1Click();
}

void IssueConfirmDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        F1Press();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Btn_3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::vouchers
