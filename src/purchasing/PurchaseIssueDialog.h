#pragma once

// The issue dialog of the purchase vouchers that carry money (receipt, inbound
// transfer): total, freight, amount due, amount paid now, write-off of the
// rest, print ticks, and the direct and submit buttons, one of which the
// parameter rksfsh offers. It is given the voucher's header and knows no
// window: accepted, the voucher is issued (and printed when ticked) and its
// window moves on to its next voucher. The kinds differ in captions (PurchaseIssueKind) and may
// replace the issue step itself (issue()).

#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseVoucherHeader.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace axle::purchasing {

// What the kinds' dialogs differ in. The receipt's values stand as defaults
// of the amount texts; a purchase return asks for an amount receivable that
// the user may also type.
struct PurchaseIssueKind {
    QString objectName;     // "Form_jhgl_rkd_js"
    QString caption;        // "入库开单"
    QString directCaption;  // "配件入库[F1]"
    QString submitCaption;  // "审核入库[F1]"
    QString dueCaption = QStringLiteral("应付金额:");
    QString paidCaption = QStringLiteral("本次付款:");
    QString paidAboveDue = QStringLiteral("本次付款不能大于应付金额!");
    bool dueEditable = false;
    StockPosting posting = rk_stock_js;  // what the direct button posts with
    QString dueName = QStringLiteral("yfje");   // object names of the amount-due
    QString paidName = QStringLiteral("bcfk");  // and paid-now edits ("ysje", "bcsk" on a return)
    // False for a kind issued without money (order inquiry): freight, amount
    // due, paid now and write-off are not shown, and the print has no freight.
    bool carriesMoney = true;
};

class PurchaseIssueDialog : public QDialog {
    Q_OBJECT
public:
    // Presets the total and the amount due to the voucher total, and the
    // amount paid now too when the voucher's payment flag is "1".
    PurchaseIssueDialog(const PurchaseVoucherHeader& header, const PurchaseIssueKind& kind, QWidget* parent = nullptr);

    QLineEdit* zjje;   // "总金额:" read-only
    QLineEdit* yfyf;   // "运输费:"
    QLineEdit* yfje;   // "应付金额:" read-only: total + freight (a return's may be typed)
    QLineEdit* bcfk;   // "本次付款:"
    QCheckBox* C_sfhx; // "是否核销"
    QLabel* L_hxje;    // "核销金额为:" + amount
    QLineEdit* yhje;   // hidden: the write-off amount
    QCheckBox* C_dydj; // "打印单据"
    QCheckBox* C_zzsp; // "增值税票"
    QPushButton* Btn_1;  // direct issue
    QPushButton* Btn_2;  // submit for audit
    QPushButton* Btn_3;  // "取消开单[Esc]"

    void FormShow();
    void yfyfChange();
    void yfjeChange();
    void bcfkChange();
    void C_sfhxClick();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();
    // F1 presses the one enabled confirming button; with both enabled nothing.
    void F1Press();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Writes the issue: issuePurchaseVoucher with the kind's posting on the
    // main connection. Throws DbError (IssueRefused for a voucher issued meanwhile).
    virtual void issue(const PurchaseVoucherHeader& header, const IssueAmounts& amounts, IssueMode mode);

    // Adds a captioned field below the amounts (a kind's own fields).
    void addField(const QString& caption, QWidget* field);
    // The voucher as its window handed it over.
    const PurchaseVoucherHeader& header() const { return header_; }

private:
    // The confirming buttons: refusal, issue, print.
    void confirm(IssueMode mode);

    const PurchaseVoucherHeader header_;
    const QString paidAboveDue_;
    const StockPosting posting_;
    const bool carriesMoney_;
    QGridLayout* fields_;
};

}  // namespace axle::purchasing
