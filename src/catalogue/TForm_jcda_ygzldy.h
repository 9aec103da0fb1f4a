#pragma once

// The employee list "员工资料定义": search, add, edit, delete, export and
// print of the tenant's employees.

#include "common/TenantRows.h"
#include "platform/DataGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace axle::catalogue {

class TForm_jcda_ygzldy : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jcda_ygzldy(QWidget* parent = nullptr);

    QToolButton* BtnNew;
    QToolButton* BtnEdit;
    QToolButton* BtnDelete;
    QToolButton* BtnXls;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;
    QLineEdit* ygxm;
    QLineEdit* ygbh;
    QComboBox* yglb;
    QRadioButton* RadioExact;  // "精确查询"
    QRadioButton* RadioFuzzy;  // "模糊查询"
    QPushButton* Btn_cx;
    QPushButton* Btn_qc;
    DataGrid* DBGrid;

    // Reruns the list keeping its row; an empty list shows every employee.
    void RefreshList();

    void FormShow();
    void Btn_cxClick();
    void Btn_qcClick();
    void BtnNewClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void BtnXlsClick();
    void BtnPrintClick();
    void BtnExitClick();
    void DBGridDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openRecord(const OpenedRecord* record);
};

}  // namespace axle::catalogue
