#pragma once

// The lock window: hides the work behind a password prompt until the
// signed-in user types their own password. "退出[&E]" (or Esc) ends the
// program at once; any other way of closing is refused while locked.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace axle {

// Does the typed text unlock for the signed-in user (their own row, of the
// tenant, with their name and code)? An empty text never does.
bool unlockPasswordMatches(Database& db, const UserContext& context, const QString& typed);

class TForm_sjwh_sdxt : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_sdxt(QWidget* parent = nullptr);

    QLabel* Image1;
    QLineEdit* yhmm;
    QPushButton* BtnOk;    // "解锁[&J]"
    QPushButton* BtnExit;  // "退出[&E]"

    bool Unlocked = false;

    void BtnOkClick();
    void BtnExitClick();

    // Esc presses "退出[&E]".
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool leaving_ = false;
};

}  // namespace axle
