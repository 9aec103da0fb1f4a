#pragma once

// The login window: a user signs in to the chosen account set; success
// prepares the main window. Closing it or "退出[&E]" ends the program.

#include "shell/SignInPanel.h"

#include <QDialog>

namespace axle {

class TForm_user : public QDialog {
    Q_OBJECT
public:
    explicit TForm_user(QWidget* parent = nullptr);

    QComboBox* yhmc;
    QLineEdit* yhmm;
    QPushButton* BtnLogin;
    QPushButton* BtnExit;

    void FormShow();
    void BtnLoginClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SignInControls controls_;
};

}  // namespace axle
