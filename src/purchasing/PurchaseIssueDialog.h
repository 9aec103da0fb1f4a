#pragma once

// The issue dialog of the purchase vouchers that carry money (receipt, inbound
// transfer): total, freight, amount due, amount paid now, write-off of the
// rest, print ticks, and the direct and submit buttons, one of which the
// parameter rksfsh offers. It is given the voucher's header and knows no
// window: it hands what the user chose (PurchaseIssueChoice) to the confirm
// step its opener gives, which writes the issue and says whether it stood
// (a refused issue keeps the dialog open). The kinds differ in captions
// (PurchaseIssueKind) and may add to the choice (choose()).
//
//     TForm_jhgl_rkd_js dialog(header, PurchaseIssueDialog::issueStep(header), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) moveOn();

#include "purchasing/PurchaseIssue.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/IssueConfirmDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <functional>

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
    vouchers::PaidNowTexts paidNow = vouchers::kPaidOutNowTexts;  // the refusals of the amount paid now
    bool dueEditable = false;
    StockPosting posting = rk_stock_js;  // what the direct button posts with
    QString dueName = QStringLiteral("yfje");   // object names of the amount-due
    QString paidName = QStringLiteral("bcfk");  // and paid-now edits ("ysje", "bcsk" on a return)
    // False for a kind issued without money (order inquiry): freight, amount
    // due, paid now and write-off are not shown, and the print has no freight.
    bool carriesMoney = true;
};

class PurchaseIssueDialog : public vouchers::IssueConfirmDialog {
    Q_OBJECT
public:
    // The confirm step: true when the issue stood (the dialog closes).
    using Confirm = std::function<bool(const PurchaseIssueChoice&)>;
    // The confirm step of a window: the choice issued on the main connection
    // (issuePurchaseChoice), then printed when ticked. A refused or failed issue
    // is shown and gives false; a print that fails is shown and the issue stands.
    static Confirm issueStep(const vouchers::VoucherHeader& header);
    // The same with the issue written by `issue` (the window's document).
    static Confirm issueStep(const vouchers::VoucherHeader& header, std::function<void(const PurchaseIssueChoice&)> issue);

    // Presets the total and the amount due to the voucher total, and the
    // amount paid now too when the voucher's payment flag is "1".
    PurchaseIssueDialog(const vouchers::VoucherHeader& header, const PurchaseIssueKind& kind, Confirm confirm,
                        QWidget* parent = nullptr);

    QLineEdit* zjje;   // "总金额:" read-only
    QLineEdit* yfyf;   // "运输费:"
    QLineEdit* yfje;   // "应付金额:" read-only: total + freight (a return's may be typed)
    QLineEdit* bcfk;   // "本次付款:"
    QCheckBox* C_sfhx; // "是否核销"
    QLabel* L_hxje;    // "核销金额为:" + amount
    QLineEdit* yhje;   // hidden: the write-off amount

    void yfyfChange();
    void yfjeChange();
    void bcfkChange();
    void C_sfhxClick();

protected:
    // A kind's own part of the choice (the order inquiry's delivery fields).
    virtual void choose(PurchaseIssueChoice& /*choice*/) const {}

    // Adds a captioned field below the amounts (a kind's own fields).
    void addField(const QString& caption, QWidget* field);
    // The voucher as its window handed it over.
    const vouchers::VoucherHeader& header() const { return header_; }

private:
    // The confirming buttons: refusal, then the confirm step.
    void confirmWith(IssueMode mode) override;

    const vouchers::VoucherHeader header_;
    Confirm confirm_;
    const vouchers::PaidNowTexts paidNow_;
    const StockPosting posting_;
    const bool carriesMoney_;
    QGridLayout* fields_;
};

}  // namespace axle::purchasing
