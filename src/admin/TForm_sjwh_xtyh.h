#pragma once

// The users window ("系统用户"): page "用户列表" lists the users and adds,
// edits and deletes them through TForm_sjwh_xtyh_add; page "用户权限" shows
// the rights catalogue as check boxes and writes the ticked ones into the
// chosen user's rights string.

#include "admin/RightsBoxes.h"
#include "platform/DataGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

namespace axle {

class TForm_sjwh_xtyh : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_xtyh(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    // Page "用户列表".
    DataGrid* GridEh_yh;
    QPushButton* BtnAdd;   // "新增(&N)"
    QPushButton* BtnEdit;  // "修改(&M)"
    QPushButton* BtnDel;   // "删除(&D)"
    QPushButton* BtnQx;    // "权限(&Q)"
    QPushButton* BtnZy;    // "单据占用(&Z)": the voucher open-locks, to release one
    // Page "用户权限".
    QComboBox* yhmc;             // the user whose rights are set
    RightsBoxes* PageControl_qx;
    QPushButton* BtnQxAll;       // "全选[&A]" / "全清[&A]"
    QPushButton* BtnQxSave;      // "设定权限[&S]"

    // Reloads the users list, keeping the row when it already showed rows.
    void yh_fresh();
    // Refills the user drop-down of the rights page.
    void yh_sdqx_fresh();

    void FormShow();
    void BtnAddClick();
    void BtnEditClick();
    void GridEh_yhDblClick();
    void BtnDelClick();
    void BtnQxClick();
    void yhmcSelect(int index);
    void BtnQxAllClick();
    void BtnQxSaveClick();

    // The user whose rights the page shows (0: none chosen).
    qint64 targetUserId() const { return targetUserId_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the user the rights page's target and ticks its rights.
    void chooseTarget(qint64 id, const QString& name);

    qint64 targetUserId_ = 0;
};

}  // namespace axle
