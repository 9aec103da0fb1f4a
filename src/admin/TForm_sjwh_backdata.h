#pragma once

// The backup window ("数据库备份"): backs up the database in use on demand
// into a chosen folder, under the name of the database and the moment.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle {

class TForm_sjwh_backdata : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_backdata(QWidget* parent = nullptr);

    QLineEdit* Edit_lj;       // "选择备份路径：" (read-only)
    QPushButton* BtnLj;       // the folder chooser
    QLineEdit* Edit_wjm;      // "备份文件名称：" (read-only)
    QPushButton* BtnBackup;   // "开始备份数据库[F1]", also F1

    void FormShow();
    void BtnLjClick();
    void BtnBackupClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle
