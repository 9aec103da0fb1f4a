#pragma once

// The urgent-part register "急件处理": the fetch records of the tenant under
// the filters of the last search, their delete, print ("jj.grf") and export,
// and the stock-in of a record's surplus through "急件入库". Nothing is listed
// until the first search.

#include "common/LookupList.h"
#include "common/UserContext.h"
#include "platform/DataGrid.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle::sales {

class TForm_xsgl_jjcl : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_jjcl(QWidget* parent = nullptr);

    QLineEdit* gysmc;  // "供应商名:"
    QLineEdit* ywdh;   // "业务单据:"
    QLineEdit* pjbm;   // "配件编码:"
    QLineEdit* pjmc;   // "配件名称:"
    QCheckBox* rq1_bs;
    QDateEdit* rq1;  // "拿货日期:"
    QCheckBox* rq2_bs;
    QDateEdit* rq2;  // "日 期 至:"
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QRadioButton* R_1;  // "全部急件"
    QRadioButton* R_2;  // "未入库急件"
    QRadioButton* R_3;  // "己入库急件"
    QPushButton* Btn_cx;  // "查询[F1]"
    QPushButton* Btn_0;   // "急件入库"
    QPushButton* Btn_1;   // "删除"
    QPushButton* Btn_2;   // "打印"
    QPushButton* Btn_3;   // "导出"
    DataGrid* GridEh_jj;

    void FormShow();
    void Btn_cxClick();
    void Btn_0Click();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool listHoldsRows() const;

    BoundCondition lastSearch_;
    LookupTargets::Guard supplierLookup_, nameLookup_;
};

}  // namespace axle::sales
