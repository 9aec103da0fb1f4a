#pragma once

// The log settings ("系统日志设置"): logging on or off, and whether log
// entries may be deleted.

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace axle {

class TForm_sjwh_xtrz_sz : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_xtrz_sz(QWidget* parent = nullptr);

    QRadioButton* RadioButton_kg1;  // "打开系统日志"
    QRadioButton* RadioButton_kg0;  // "关闭系统日志"
    QRadioButton* RadioButton_sc1;  // "允许删除日志"
    QRadioButton* RadioButton_sc0;  // "禁止删除日志"
    QPushButton* BtnSave;   // "设置[&S]"
    QPushButton* BtnClose;  // "关闭[Esc]"

    void FormShow();
    void BtnSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle
