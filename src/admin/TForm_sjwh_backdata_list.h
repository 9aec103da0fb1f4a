#pragma once

// The backup list ("数据库备份列表"): lists the files of a backup folder and
// deletes backup files of this system.

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace axle {

class TForm_sjwh_backdata_list : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_backdata_list(QWidget* parent = nullptr);

    QLineEdit* Edit_lj;         // "选择数据库备份路径：" (read-only)
    QPushButton* BtnLj;         // the folder chooser
    QListWidget* ListBox_wj;    // the file names
    QPushButton* BtnRead;       // "读取[&A]"
    QPushButton* BtnDel;        // "删除[&D]"
    QPushButton* BtnClose;      // "关闭[&E]", also Escape

    void FormShow();
    void BtnLjClick();
    void BtnReadClick();
    void BtnDelClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle
