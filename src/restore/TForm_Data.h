#pragma once

// "【鼎川汽配】数据库还原工具": the one window of DBREST. Choose a backup file,
// name the database, restore it there.

#include "restore/DatabaseRestore.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace axle::restore {

inline const QString kMessageCaption = QStringLiteral("鼎川软件");
inline const QString kChooseFileText = QStringLiteral("请选择您要还原的数据库文件!");
inline const QString kFileNameEmptyText = QStringLiteral("[当前数据库文件]不能为空!");
inline const QString kDatabaseNameEmptyText = QStringLiteral("[还原数据库名]不能为空!");
inline const QString kRestoredText = QStringLiteral("恭喜您，数据库还原成功！");
inline const QString kRestoreFailedText = QStringLiteral("数据库还原失败，请检查您选择的文件是否正确？");
inline const QString kRestoreStoppedText = QStringLiteral("还原已停止，数据库未作改动。");
inline const QString kInvalidNameText = QStringLiteral("数据库名称无效: ");

class TForm_Data : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Data(RestoreServer& connection, QWidget* parent = nullptr);

    QLineEdit* data_1;  // the backup file's full path (read only)
    QLineEdit* data_2;  // its file name (read only)
    QLineEdit* data_3;  // the database to restore into
    QToolButton* But_1;
    QPushButton* Btn_1;
    QPushButton* Btn_2;

    void But_1Click();
    void Btn_1Click();
    void Btn_2Click();

private:
    RestoreServer& ConnM;
};

// The program: reaches the server of the settings and shows the window until
// it is closed. When the server cannot be reached, an error box shows the
// engine's text and the result is 1.
int runRestoreTool(const ServerConfig& server);

}  // namespace axle::restore
