#pragma once

// The main window: menu, status bar, reload of parameters and rights. One
// instance for the whole run, created hidden at start-up and shown after a
// successful sign-in.

#include <QLabel>
#include <QMainWindow>

namespace axle {

class TForm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_main(QWidget* parent = nullptr);

    // Reloads the parameters, the company block and the message caption.
    // Shows "参数刷新失败,请正确配置系统参数!" when the read fails.
    void xtcs_fresh();
    // Loads the signed-in user's rights string (and applies it to the menu).
    void SoftQxFresh();

    // After a successful login: fixes the business-number date parts.
    void prepareForUser();
    // The three status panels, the user name as typed.
    void setStatusPanels(const QString& typedUserName);
    // Shows the window for the signed-in user: reload, rights, login log line.
    void showForUser();

    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    QLabel* StatusPanel3;
};

// The one main window (created on first use).
TForm_main& mainWindow();

}  // namespace axle
