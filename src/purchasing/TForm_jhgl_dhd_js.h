#pragma once

// The order inquiry issue dialog "订货开单": the purchase issue dialog without
// money, with the delivery fields instead; neither button moves stock.
//
//     TForm_jhgl_dhd_js dialog(header, PurchaseIssueDialog::issueStep(header), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) moveOn();

#include "purchasing/PurchaseIssueDialog.h"

#include <QComboBox>
#include <QDateEdit>

namespace axle::purchasing {

class TForm_jhgl_dhd_js : public PurchaseIssueDialog {
    Q_OBJECT
public:
    TForm_jhgl_dhd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent = nullptr);

    QComboBox* ysfs;    // "运输方式:"
    QComboBox* bzfs;    // "包装方式:"
    QDateEdit* yjdhrq;  // "预计到货日期:" today + 3 at show
    QLineEdit* dhdd;    // "到站地点:"

protected:
    void showEvent(QShowEvent* event) override;
    void choose(PurchaseIssueChoice& choice) const override;
};

}  // namespace axle::purchasing
