#pragma once

// "订货单待转入配件": the lines of one order with what is left of each; the
// quantity to carry this time is typed per line and carried into the receipt
// by the transfer. What is typed stays here until then.

#include "platform/Database.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

namespace axle::purchasing {

class TForm_jhgl_rkd_jd_dh : public QDialog {
    Q_OBJECT
public:
    TForm_jhgl_rkd_jd_dh(QString receipt, qint64 orderId, QString order, QWidget* parent = nullptr);

    QTableWidget* GridEh_dhpj;
    QCheckBox* C_show;    // "显示己全部入库配件"
    QPushButton* Btn_1;   // "转入库存[F1]"
    QPushButton* Btn_2;   // "关闭窗口[Esc]"

    // The order header after a transfer; empty while nothing was carried.
    std::optional<Row> takenOrder;

    void FormShow();
    void C_showClick();
    void Btn_1Click();

private:
    void listLines();

    QString receipt_;
    qint64 orderId_;
    QString order_;
};

}  // namespace axle::purchasing
