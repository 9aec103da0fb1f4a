#pragma once

// The employee record dialog "员工资料定义[新增]" / "员工资料定义[修改]":
// every field of an employee, the salesman tick, save with its refusals.
// A new-employee dialog stays open for the next entry; an edit closes.

#include "common/TenantRows.h"
#include "platform/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <QList>

#include <functional>
#include <utility>

namespace axle::catalogue {

class TForm_jcda_ygzldy_add : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jcda_ygzldy_add(QWidget* parent = nullptr);

    // "0" for a new employee, else the id of the row being edited.
    QString EditRecordId = QStringLiteral("0");
    // Reloads the list that opened the dialog, after every save.
    std::function<void()> RefreshList;

    // Fills the dialog from a row of JCDA004 for editing and keeps the
    // version the save claims.
    void loadRecord(const OpenedRecord& opened);
    RecordVersion OpenedVersion;  // what the edited row held when opened

    QLineEdit *ygxm, *ygxm_jm, *ygbh, *csrq, *sfzh, *sjhm, *rzsj, *lzsj, *gzdh, *jtdh;
    QLineEdit *gzzh, *dzyx, *yb, *jg, *zz, *bz;
    QComboBox *bm, *yglb, *xb, *xl, *zw, *ygxz, *gwzt;
    QLineEdit *jbgz, *jj, *jbf, *qtfy, *kcfy;  // amounts
    QCheckBox* ywy_bs;                         // "业务员标志"
    QPushButton* BtnSave;
    QPushButton* BtnExit;

    void FormShow();
    void ygxmChange();
    void BtnSaveClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The record's columns as typed.
    Binds values() const;

    QList<std::pair<QString, QLineEdit*>> texts_;     // column -> plain edit
    QList<std::pair<QString, QComboBox*>> combos_;    // column -> drop-down
    QList<std::pair<QString, QLineEdit*>> amounts_;   // column -> amount edit
};

}  // namespace axle::catalogue
