#pragma once

// Change of operator: signs another user in on the running main window, and
// may switch to another account set. The highlighted set is the one the
// sign-in goes to (at show the set in use), and the window says which it is;
// a double-click or Enter on a set also folds the list away. The switch takes
// effect only with a successful sign-in in the chosen set; Esc or closing
// keeps everything as it was.

#include "shell/AccountSetGrid.h"
#include "shell/SignInPanel.h"

#include <QDialog>
#include <QLabel>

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
    QLabel* L_zt;  // "登录帐套：" + the set the sign-in goes to

    static constexpr int kCollapsedHeight = 364;
    static constexpr int kExpandedHeight = 520;

    void FormShow();
    void BtnLoginClick();
    void BtnSelectClick();
    void GridEh_ztDblClick();
    // The highlighted set becomes the chosen one.
    void GridEh_ztChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setExpanded(bool expanded);
    // Chooses the highlighted set: its user names, and its connection unless
    // it is the set in use; false (the highlight back on the set chosen
    // before) when it cannot be opened.
    bool chooseHighlighted();
    bool isSetInUse(const AccountSet& set) const;
    void showChosen();
    // The database the sign-in is checked on: the chosen set's, else the one in use.
    Database& signInDatabase();

    SignInControls controls_;
    std::optional<AccountSet> chosen_;
    std::unique_ptr<Database> chosenDb_;
};

}  // namespace axle
