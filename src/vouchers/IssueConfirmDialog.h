#pragma once

// What the issue dialogs of both families share: the print and VAT ticks
// and the direct, submit and cancel buttons. At show the audit parameter
// ("0" the direct button alone, with the focus; "1" the submit one alone;
// anything else both) and the print parameter ("1" ticks the print) set
// them, and the tax rate the VAT tick (ticksVatPrint). F1 presses the one enabled
// confirming button (nothing when both are), Esc cancels. The kind makes the
// controls where they belong in its focus chain and confirms its own way.

#include "common/UserContext.h"
#include "vouchers/VoucherIssue.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

class QLayout;

namespace axle::vouchers {

// The parameters the confirming buttons follow, and the voucher's tax rate.
struct IssueConfirmParameters {
    QString SystemParameters::*audit;  // rksfsh, cksfsh
    QString SystemParameters::*print;  // rk_dydj, ck_dydj
    Money taxRate{};
};

class IssueConfirmDialog : public QDialog {
    Q_OBJECT
public:
    QCheckBox* C_dydj = nullptr;  // "打印单据"
    QCheckBox* C_zzsp = nullptr;  // "增值税票"
    QPushButton* Btn_1 = nullptr;  // direct issue
    QPushButton* Btn_2 = nullptr;  // submit for audit
    QPushButton* Btn_3 = nullptr;  // cancel

    void FormShow();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();
    // F1 presses the one enabled confirming button; with both enabled nothing.
    void F1Press();

protected:
    IssueConfirmDialog(const IssueConfirmParameters& parameters, QWidget* parent);

    // The ticks and the buttons, made in this order.
    void makeConfirmControls(const QString& directCaption, const QString& submitCaption,
                             const QString& cancelCaption = QStringLiteral("取消开单[Esc]"));
    // The dialog's layout: the kind's fields, its row of ticks, the buttons.
    void layOut(QLayout* fields, QLayout* ticks);
    // A confirming button was pressed.
    virtual void confirmWith(IssueMode mode) = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const IssueConfirmParameters parameters_;
};

}  // namespace axle::vouchers
