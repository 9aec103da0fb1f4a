#pragma once

// The refund dialog of the sales return "销售退货开单": the return total,
// the freight, the amount due to the customer (it may be typed), the amount
// paid out now, the write-off tick, the print and VAT ticks, and the direct
// and submit buttons that cksfsh offers. It hands what the user chose to the
// confirm step its opener gives (the return window), which writes it and
// says whether it stood; a refused refund keeps the dialog open.

#include "sales/SalesReturnIssue.h"
#include "vouchers/IssueConfirmDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace axle::sales {

// What the user chose.
struct SalesReturnChoice {
    vouchers::IssueMode mode = vouchers::IssueMode::Direct;
    SalesReturnAmounts amounts;
    Money printedDiscount;       // yhje: the write-off amount, shown as 优惠 on the print
    bool print = false;          // 打印单据
    bool vat = false;            // 增值税票
};

// What the dialog is opened with.
struct SalesReturnStart {
    Money total;          // the lines' xsje
    QString paymentFlag;  // "1" paid on the spot: the amount paid out follows the due
    Money taxRate{};
};

class TForm_xsgl_thd_js : public vouchers::IssueConfirmDialog {
    Q_OBJECT
public:
    using Confirm = std::function<bool(const SalesReturnChoice&)>;

    TForm_xsgl_thd_js(const SalesReturnStart& start, Confirm confirm, QWidget* parent = nullptr);

    QLineEdit* zjje;    // 总金额, read-only
    QLineEdit* yfyf;    // 运输费
    QLineEdit* ysje;    // 应付金额
    QLineEdit* bcsk;    // 本次付款
    QLineEdit* yhje;    // hidden: the write-off amount for the print
    QLabel* L_hxje;     // "核销金额为:…", shown while the write-off is ticked
    QCheckBox* C_sfhx;  // 是否核销

    SalesReturnChoice choice(vouchers::IssueMode mode) const;

    void yfyfChange();
    void ysjeChange();
    void bcskChange();
    void C_sfhxClick();

private:
    void confirmWith(vouchers::IssueMode mode) override;

    const SalesReturnStart start_;
    Confirm confirm_;
};

}  // namespace axle::sales
