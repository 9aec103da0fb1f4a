#pragma once

// "库存结存查询": the month-end balance rows of KCJC001 by part, model,
// origin, category, store, year and month.

#include "common/CostColumnToggle.h"
#include "platform/DataGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace axle::stock {

class TForm_kcgl_kcjccx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcjccx(QWidget* parent = nullptr);

    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* pjfl;
    QComboBox* ck;
    QLineEdit* nf;  // the year; empty lists every year
    QSpinBox* yf;   // the month, shown with two digits
    QRadioButton* RadioExact;
    QRadioButton* RadioFuzzy;
    QPushButton* Btn_cx;    // "查询[F1]"
    QPushButton* Btn_qc;    // "清除[&C]"
    QPushButton* BtnPrint;  // "打印(&P)"
    QPushButton* BtnXls;    // "导出(&X)"
    DataGrid* DBGrid;
    CostColumnToggle* CostColumns;

    void FormShow();
    void Btn_cxClick();
    void Btn_qcClick();
    void BtnPrintClick();
    void BtnXlsClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::stock
