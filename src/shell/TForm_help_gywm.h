#pragma once

// The about box: a picture, the maker's lines (values of the installation,
// from the [about] group of axle.ini) and "关闭[&E]" (also Esc).

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace axle {

// The help file beside the program, and what the Help menu says when it or
// the web address is missing.
inline const QString kHelpFileName = QStringLiteral("说明书.chm");
inline const QString kHelpFileMissingText = QStringLiteral("帮助文件[说明书.chm]不存在,请将它放在程序所在的文件夹中!");
inline const QString kWebSiteMissingText = QStringLiteral("尚未设置网站地址,请在axle.ini的[about]中设置website!");

// The maker's web address (setting about/website); the Help menu opens it too.
QString makerWebSite();

// The box's lines: "", "版本：" and the program's version, then the owner,
// telephone and web address of the installation (about/owner,
// about/telephone, about/website), each "未设置" while not set.
QStringList aboutLines();

class TForm_help_gywm : public QDialog {
    Q_OBJECT
public:
    explicit TForm_help_gywm(QWidget* parent = nullptr);

    QLabel* myImage1;
    QList<QLabel*> Lines;  // "", version, owner, telephone, web address
    QPushButton* BtnExit;

    void BtnExitClick();
};

}  // namespace axle
