#pragma once

// The account-set chooser: the application's main window. It lists FZ001;
// picking a set records it in the user context, connects to it when the set
// is so marked, and shows the login window.

#include "shell/AccountSetGrid.h"

#include <QDialog>
#include <QPushButton>

namespace axle {

class TForm_xtzt : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xtzt(QWidget* parent = nullptr);

    AccountSetGrid* GridEh_zt;
    QPushButton* BtnOk;
    QPushButton* BtnExit;

    // Lists the sets; an unreadable list shows "打开数据库失败！" and ends the program.
    void FormShow();
    void BtnOkClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace axle
