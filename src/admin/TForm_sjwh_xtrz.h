#pragma once

// The system log viewer ("系统日志"): search by user and time, delete one
// entry, clear the tenant's entries, export the list. Its hidden key Shift+R,
// after the administrator password, opens the log settings.

#include "admin/SystemLogRules.h"
#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace axle {

class TForm_sjwh_xtrz : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_xtrz(QWidget* parent = nullptr);

    QLineEdit* yh;                    // "用户登录名:"
    QRadioButton* RadioButton_jq;     // "精确查询"
    QRadioButton* RadioButton_mh;     // "模糊查询"
    QCheckBox* rq1_bs;                // "时间从:" tick
    QDateEdit* rq1;
    QLineEdit* sj1;                   // its time, "00:00:00" at rest
    QCheckBox* rq2_bs;                // "时间至:" tick
    QDateEdit* rq2;
    QLineEdit* sj2;                   // its time, "23:59:59" at rest
    QLabel* Label_count;              // "共计 n 个事件"
    DataGrid* GridEh_xtrz;
    QPushButton* BtnQuery;            // "查询[F1]", also F1
    QPushButton* BtnDel;              // "删除[&D]"
    QPushButton* BtnClear;            // "清空[&A]"
    QPushButton* BtnExport;           // "导出[&X]"

    // Reloads the list with its current query keeping the row (an empty or
    // closed list gets every entry, newest first) and updates the count.
    void xtrz_fresh();

    void FormShow();
    void BtnQueryClick();
    void BtnDelClick();
    void BtnClearClick();
    void BtnExportClick();
    void rq1_bsClick();
    void rq2_bsClick();
    // Shift+R: the administrator password, then the log settings.
    void ShiftRClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCount();
};

}  // namespace axle
