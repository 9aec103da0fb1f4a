#pragma once

// The source query dialog "入库退货查询" of the purchase return: filters over
// the supplier's earlier purchase lines; its query runs in the return
// window's source list.

#include "common/UserContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle {
class DataGrid;
}

namespace axle::purchasing {

class TForm_jhgl_thd_pjcx : public QDialog {
    Q_OBJECT
public:
    // The supplier is the return window's; the list is its source list.
    TForm_jhgl_thd_pjcx(const QString& supplier, DataGrid& sourceList, QWidget* parent = nullptr);

    QLineEdit* gysmc;  // read-only
    QLineEdit* ywdh;
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;
    QComboBox* cd;
    QCheckBox* CheckBox_ywrq1;
    QDateEdit* ywrq1;
    QCheckBox* CheckBox_ywrq2;
    QDateEdit* ywrq2;
    QCheckBox* dbd;  // "查询调拨单"
    QPushButton* Btn_cx;     // "查询[F1]"
    QPushButton* Btn_close;  // "关闭[Esc]"

    void FormShow();
    void Btn_cxClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DataGrid& sourceList_;
};

}  // namespace axle::purchasing
