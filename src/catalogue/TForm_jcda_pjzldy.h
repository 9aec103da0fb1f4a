#pragma once

// The part catalogue list "配件属性定义": search, new, edit, delete, export
// and print of the tenant's parts (JCDA001).

#include "common/LookupList.h"
#include "platform/DataGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace axle::catalogue {

class TForm_jcda_pjzldy : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jcda_pjzldy(QWidget* parent = nullptr);

    QToolButton* BtnNew;
    QToolButton* BtnEdit;
    QToolButton* BtnDelete;
    QToolButton* BtnXls;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;
    QRadioButton* RadioButton_jq;
    QRadioButton* RadioButton_mh;
    QPushButton* Btn_cx;
    QPushButton* Btn_qc;
    DataGrid* GridEh_pjzldy;

    void FormShow();
    void BtnNewClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void BtnXlsClick();
    void BtnPrintClick();
    void Btn_cxClick();
    void Btn_qcClick();
    void GridEh_pjzldyDblClick();
    // The list reload, also after each save of the record dialog.
    void pjzl_fresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    LookupTargets::Guard lookup_;
};

}  // namespace axle::catalogue
