#pragma once

// "订货单待转入配件": the lines of one order with what is left of each; the
// quantity to carry this time is typed per line and carried into the receipt
// by the transfer (vouchers/CarryLinesDialog.h).

#include "vouchers/CarryLinesDialog.h"

namespace axle::purchasing {

class TForm_jhgl_rkd_jd_dh : public vouchers::CarryLinesDialog {
    Q_OBJECT
public:
    TForm_jhgl_rkd_jd_dh(QString receipt, qint64 orderId, QString order, QWidget* parent = nullptr);

    QTableWidget* GridEh_dhpj;
};

}  // namespace axle::purchasing
