#pragma once

// The part-name list "配件名称定义": the tenant's standard part names
// (JCDA003) with their pinyin initials, added, changed and deleted in place.

#include "platform/DataGrid.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace axle::catalogue {

class TForm_jcda_pjmcdy : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jcda_pjmcdy(QWidget* parent = nullptr);

    QLineEdit* pjmc;
    QLineEdit* pjmc_jm;
    QPushButton* BtnSave;
    QPushButton* BtnEdit;
    QPushButton* BtnDelete;
    QPushButton* BtnExit;
    QLabel* Panel1;
    DataGrid* GridEh_pjmc;

    void FormShow();
    void pjmcChange();
    void BtnSaveClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void GridEh_pjmcDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Is a name typed? An empty one is refused with its message.
    bool nameGiven();
    void reload();
};

}  // namespace axle::catalogue
