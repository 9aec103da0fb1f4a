#pragma once

// The sales statistics "销售统计报表": booked sales, outbound transfers and
// sales returns with their totals, and their lines, current and archived.

#include "accounts/StatisticsWindow.h"

namespace axle::accounts {

class TForm_tjbb_xstjbb : public StatisticsWindow {
    Q_OBJECT
public:
    explicit TForm_tjbb_xstjbb(QWidget* parent = nullptr);

    QLineEdit*& khmc;
    QLineEdit*& khmc_mx;
    QRadioButton*& R_xsd_1;
    QRadioButton*& R_xsd_2;
    QRadioButton*& R_xsd_3;
    QRadioButton*& R_xsmx_1;
    QRadioButton*& R_xsmx_2;
    QRadioButton*& R_xsmx_3;
    QRadioButton*& R_xs;
    QRadioButton*& R_xs_mx;
    DataGrid*& GridEh_xsd;
    DataGrid*& GridEh_xsd_mx;

protected:
    void openLines(const QString& number) override;
};

}  // namespace axle::accounts
