#pragma once

// The audit dialog of the stocktake window "盘点审核": auditor, date and
// remark, whether stock is set to the counts and whether the stocktake is
// printed. "审核[F1]" audits the stocktake window's stocktake.

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle::stock {

class TForm_kcgl_pdd;

class TForm_kcgl_padd_sh : public QDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_padd_sh(TForm_kcgl_pdd* stocktake);

    QLineEdit* shy;
    QDateEdit* shrq;
    QLineEdit* shbz;
    QCheckBox* CheckBox_gxkc;  // "更新当前库存为盘点库存"
    QCheckBox* CheckBox_dy;    // "打印盘点单"
    QPushButton* BtnAudit;     // "审核[F1]"
    QPushButton* BtnClose;     // "关闭[Esc]"

    void BtnAuditClick();

private:
    TForm_kcgl_pdd* stocktake_;
};

}  // namespace axle::stock
