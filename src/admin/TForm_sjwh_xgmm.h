#pragma once

// The change of one's own password ("修改密码"): the old password, then the
// new one twice.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle {

class TForm_sjwh_xgmm : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_xgmm(QWidget* parent = nullptr);

    QLineEdit* jmm;    // "旧密码:"
    QLineEdit* xmm;    // "新密码:"
    QLineEdit* qrmm;   // "确认密码:"
    QPushButton* BtnOk;     // "确定[&S]"
    QPushButton* BtnClose;  // "关闭[&E]"

    void BtnOkClick();
};

}  // namespace axle
