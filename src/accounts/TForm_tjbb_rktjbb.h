#pragma once

// The receipt statistics "入库统计报表": booked receipts, inbound transfers
// and purchase returns with their totals, and their lines, current and
// archived.

#include "accounts/StatisticsWindow.h"

namespace axle::accounts {

class TForm_tjbb_rktjbb : public StatisticsWindow {
    Q_OBJECT
public:
    explicit TForm_tjbb_rktjbb(QWidget* parent = nullptr);

    QLineEdit*& gysmc;
    QLineEdit*& gysmc_mx;
    QRadioButton*& R_rkd_1;
    QRadioButton*& R_rkd_2;
    QRadioButton*& R_rkd_3;
    QRadioButton*& R_rkmx_1;
    QRadioButton*& R_rkmx_2;
    QRadioButton*& R_rkmx_3;
    QRadioButton*& R_rk;
    QRadioButton*& R_rk_mx;
    DataGrid*& GridEh_rkd;
    DataGrid*& GridEh_rkd_mx;

protected:
    void openLines(const QString& number) override;
};

}  // namespace axle::accounts
