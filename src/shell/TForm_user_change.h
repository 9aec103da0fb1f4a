#pragma once

// Change of operator: signs another user in on the running main window, and
// may switch to another account set. The switch takes effect only with a
// successful sign-in in the chosen set; Esc or closing keeps everything as it
// was.

#include "shell/AccountSetGrid.h"
#include "shell/SignInPanel.h"

#include <QDialog>

#include <optional>

namespace axle {

class TForm_user_change : public QDialog {
    Q_OBJECT
public:
    explicit TForm_user_change(QWidget* parent = nullptr);

    QComboBox* yhmc;
    QLineEdit* yhmm;
    QPushButton* BtnLogin;
    QPushButton* BtnExit;
    QPushButton* BtnSelect;  // "选择帐套↓" / "选择帐套↑"
    AccountSetGrid* GridEh_zt;

    static constexpr int kCollapsedHeight = 364;
    static constexpr int kExpandedHeight = 520;

    void FormShow();
    void BtnLoginClick();
    void BtnSelectClick();
    void GridEh_ztDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setExpanded(bool expanded);
    // The database the sign-in is checked on: the chosen set's, else the one in use.
    Database& signInDatabase();

    SignInControls controls_;
    std::optional<AccountSet> chosen_;
    std::unique_ptr<Database> chosenDb_;
};

}  // namespace axle
