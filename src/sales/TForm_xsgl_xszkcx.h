#pragma once

// The chase list "销售追款查询": the booked, chased sales-family vouchers
// that still owe money, under the opener's ChaseCondition, with a new
// promised date, the end of chasing, print and export. The list stays empty
// until the first search.

#include "common/LookupList.h"
#include "platform/DataGrid.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace axle::sales {

class TForm_xsgl_xszkcx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xszkcx(QWidget* parent = nullptr);

    // A condition of the program's own openers: "1=1" or "hkrq<='yyyy-MM-dd'".
    QString ChaseCondition;

    QLineEdit* khmc;  // "客户名称:"
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QPushButton* Btn_cx;     // "查询[F1]"
    QPushButton* Btn_1;      // "重设日期"
    QPushButton* Btn_2;      // "停止追款"
    QPushButton* RzBitBtn1;  // "打印"
    QPushButton* Btn_3;      // "导出"
    DataGrid* Query_xszk;

    void Btn_cxClick();
    void Btn_1Click();
    void Btn_2Click();
    void RzBitBtn1Click();
    void Btn_3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool listHoldsRows() const;

    LookupTargets::Guard lookup_;
};

}  // namespace axle::sales
