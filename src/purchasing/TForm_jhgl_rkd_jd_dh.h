#pragma once

// "订货单待转入配件": the lines of one order with what is left of each; the
// quantity to carry this time is typed per line and carried into the receipt
// by the transfer. What is typed stays here until then.

#include "vouchers/CarryLinesDialog.h"

#include <optional>

namespace axle::purchasing {

class TForm_jhgl_rkd_jd_dh : public vouchers::CarryLinesDialog {
    Q_OBJECT
public:
    TForm_jhgl_rkd_jd_dh(QString receipt, qint64 orderId, QString order, QWidget* parent = nullptr);

    QTableWidget* GridEh_dhpj;

    // The order header after a transfer; empty while nothing was carried.
    std::optional<Row> takenOrder;

protected:
    std::vector<Row> sourceLines(bool all) override;
    bool carry(const std::vector<vouchers::CarriedQuantity>& quantities) override;

private:
    QString receipt_;
    qint64 orderId_;
    QString order_;
};

}  // namespace axle::purchasing
