#pragma once

// The about box: a picture, the maker's lines (values of the installation,
// from the [about] group of axle.ini) and "关闭[&E]" (also Esc).

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace axle {

// The maker's web address (setting about/website); the Help menu opens it too.
QString makerWebSite();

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
