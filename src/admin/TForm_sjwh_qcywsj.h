#pragma once

// The clearing window ("清除业务数据"): backs up the database, clears stock,
// clears chosen kinds of data, or empties the whole database but for its
// settings and lookup tables. Nothing is cleared without a backup taken
// first: unless one was taken here since the last clearing, each clearing
// takes one into BackUp and clears nothing when it fails.

#include <QCheckBox>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QRadioButton>

namespace axle {

class TForm_sjwh_qcywsj : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_qcywsj(QWidget* parent = nullptr);

    QPushButton* BtnBackup;            // "备份数据库"
    QList<QRadioButton*> RadioButtons_kc;  // group "库存数据", in the order of stockClearingChoices()
    QPushButton* BtnClearStock;        // "清除库存[&K]"
    QList<QCheckBox*> CheckBoxes_sj;   // group "数据信息", in the order of dataClearingBoxes()
    QPushButton* BtnClearData;         // "清除记录[&C]"
    QPushButton* BtnClearAll;          // "清除所有业务记录"

    void BtnBackupClick();
    void BtnClearStockClick();
    void BtnClearDataClick();
    void BtnClearAllClick();

private:
    // The backup into BackUp; false (with the failure shown) when it failed.
    bool backUp();
    // A backup taken since the last clearing, or a fresh one.
    bool backedUpBeforeClearing();

    bool backedUp_ = false;
};

}  // namespace axle
