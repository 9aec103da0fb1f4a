#pragma once

// The order inquiry issue dialog "订货开单": the purchase issue dialog without
// money, with the delivery fields instead; neither button moves stock.
//
//     TForm_jhgl_dhd_js dialog(currentHeader(), this);
//     if (Platform::instance().execModal(&dialog) == QDialog::Accepted) afterIssue();

#include "purchasing/PurchaseIssueDialog.h"

#include <QComboBox>
#include <QDateEdit>

namespace axle::purchasing {

class TForm_jhgl_dhd_js : public PurchaseIssueDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_dhd_js(const PurchaseVoucherHeader& header, QWidget* parent = nullptr);

    QComboBox* ysfs;    // "运输方式:"
    QComboBox* bzfs;    // "包装方式:"
    QDateEdit* yjdhrq;  // "预计到货日期:" today + 3 at show
    QLineEdit* dhdd;    // "到站地点:"

protected:
    void showEvent(QShowEvent* event) override;
    void issue(const PurchaseVoucherHeader& header, const IssueAmounts& amounts, IssueMode mode) override;
};

}  // namespace axle::purchasing
