#pragma once

// The opening close-out "期初数据初始化": closes out opening stock,
// receivables and payables and fixes the bookkeeping start date.

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>

namespace axle::accounts {

class TForm_jcda_qcsjcsh : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jcda_qcsjcsh(QWidget* parent = nullptr);

    QDateEdit* jzrq;        // "开始记帐日期:"
    QCheckBox* CheckBox1;   // "期初库存己录入完毕"
    QCheckBox* CheckBox2;   // "期初应收款己录入完毕"
    QCheckBox* CheckBox3;   // "期初应付款己录入完毕"
    QPushButton* BtnOk;     // "确定[&S]"
    QPushButton* BtnClose;  // "关闭[&E]"

    void FormShow();
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::accounts
