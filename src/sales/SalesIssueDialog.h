#pragma once

// The issue dialog of the sales family: total, discount rate and amount,
// freight, amount due, amount received now, the write-off tick, the print
// and VAT ticks, and the direct and submit buttons that cksfsh offers. It
// knows no window: it is given the total, the payment flag and the tax rate,
// and hands what the user chose to the confirm step its opener gives; that
// step writes the issue and says whether it stood (a refused issue keeps the
// dialog open). The kinds differ in captions only.

#include "sales/SalesIssue.h"
#include "vouchers/IssueConfirmDialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>

namespace axle::sales {

// What the user chose.
struct SalesIssueChoice {
    IssueMode mode = IssueMode::Direct;
    SalesIssueAmounts amounts;
    bool print = false;  // 打印单据
    bool vat = false;    // 增值税票: the print's VAT layout
};

struct SalesIssueDialogKind {
    QString objectName;     // "Form_xsgl_xsd_js"
    QString caption;        // "销售开单"
    QString directCaption;  // "销售出库[F1]"
    QString submitCaption;  // "审核出库[F1]"
    // No received amount and no write-off (the quotation): nothing is received.
    bool takesMoney = true;
    // The amount due can be typed (the transfer); what the user types is
    // kept by handing over the discount that gives it.
    bool dueEditable = false;
};

// What the dialog is opened with.
struct SalesIssueStart {
    Money total;          // the lines' xsje
    QString paymentFlag;  // "1" paid on the spot: received follows the amount due
    Money taxRate{};
};

class SalesIssueDialog : public vouchers::IssueConfirmDialog {
    Q_OBJECT
public:
    // The confirm step: true when the issue stood (the dialog closes).
    using Confirm = std::function<bool(const SalesIssueChoice&)>;

    SalesIssueDialog(const SalesIssueDialogKind& kind, const SalesIssueStart& start, Confirm confirm,
                     QWidget* parent = nullptr);

    QLineEdit* zjje;    // 总金额, read-only
    QLineEdit* yhl;     // discount rate in percent
    QLineEdit* yhje;    // 优惠
    QLineEdit* yfyf;    // 运输费
    QLineEdit* ysje;    // 应收金额, read-only unless the kind lets it be typed
    QLineEdit* bcsk;    // 本次收款
    QCheckBox* C_sfhx;  // 是否核销

    // The amounts as the fields stand.
    SalesIssueAmounts amounts() const;

    void yhlChange();
    void yhjeChange();
    void ysjeChange();
    void bcskChange();
    void C_sfhxClick();

private:
    void confirmWith(IssueMode mode) override;

    const SalesIssueDialogKind kind_;
    const SalesIssueStart start_;
    Confirm confirm_;
};

}  // namespace axle::sales
