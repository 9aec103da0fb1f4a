#pragma once

// "急件入库": the store a fetch record's surplus goes into, and the stock-in
// (UrgentParts.h) of the register's current record.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace axle::sales {

class TForm_xsgl_jjcl_rk : public QDialog {
    Q_OBJECT
public:
    TForm_xsgl_jjcl_rk(qint64 recordId, QWidget* parent);

    QComboBox* ck;  // "选择仓库:", pick from the list only
    QPushButton* Btn_2;      // "入库[&R]"
    QPushButton* RzBitBtn1;  // "关闭[Esc]"

    void FormShow();
    void Btn_2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    qint64 recordId_;
};

}  // namespace axle::sales
