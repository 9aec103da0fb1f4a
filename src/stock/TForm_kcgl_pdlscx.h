#pragma once

// The stocktake history "盘点历史查询": the tenant's audited stocktakes by
// number, counter, clerk and date, and the lines of the selected one with
// their differences. Read only.

#include "stock/TickedDates.h"
#include "platform/DataGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace axle::stock {

class TForm_kcgl_pdlscx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_pdlscx(QWidget* parent = nullptr);

    QLineEdit* ywdh;
    QComboBox* pdy;
    QComboBox* zdy;
    QRadioButton* RadioButton_jq;  // "精确查询"
    QRadioButton* RadioButton_mh;  // "模糊查询"
    TickedDates Dates;             // rq1 / rq2, unticked at a month ago and today
    QPushButton* Btn_cx;           // "查询[F1]"
    QPushButton* Btn_qc;           // "清除[&C]"
    DataGrid* GridEh_pd;           // the stocktakes
    DataGrid* GridEh_mx;           // the selected one's lines

    void FormShow();
    void Btn_cxClick();
    void Btn_qcClick();
    void GridEh_pdRowChange();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::stock
