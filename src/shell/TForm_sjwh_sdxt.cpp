#include "shell/TForm_sjwh_sdxt.h"
#include "common/WidgetParts.h"

#include "common/Messages.h"
#include "common/Passwords.h"
#include "common/TData.h"
#include "shell/ProgramExit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QStyle>

namespace axle {

bool unlockPasswordMatches(Database& db, const UserContext& context, const QString& typed)
{
    if (typed.isEmpty()) return false;
    // The signed-in user's own row (two rows may share a name and code).
    const QVariant stored = db.scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE id = :id AND SOFT_ZFDMC = :tenant "
                                                     "AND yhmc = :name AND yhdm = :code"),
                                      {{QStringLiteral("id"), context.CurrentUserId},
                                       {QStringLiteral("tenant"), context.TenantCode},
                                       {QStringLiteral("name"), context.CurrentUserName},
                                       {QStringLiteral("code"), context.CurrentUserCode}});
    return verifyPassword(stored.toString(), typed);
}

TForm_sjwh_sdxt::TForm_sjwh_sdxt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_sdxt"));
    setWindowTitle(QStringLiteral("锁定系统"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    auto* prompt = new QLabel(QStringLiteral("请输入您的登录密码解锁:"), this);
    yhmm = makePasswordEdit(this, QStringLiteral("yhmm"));
    // Enter in the edit unlocks; no button is pressed by Enter besides.
    BtnOk = makeButton(this, QStringLiteral("解锁[&J]"), QStringLiteral("BtnOk"));
    BtnExit = makeButton(this, QStringLiteral("退出[&E]"), QStringLiteral("BtnExit"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0, 2, 1);
    layout->addWidget(prompt, 0, 1, 1, 2);
    layout->addWidget(yhmm, 1, 1, 1, 2);
    layout->addWidget(BtnOk, 2, 1);
    layout->addWidget(BtnExit, 2, 2);

    connect(BtnOk, &QPushButton::clicked, this, &TForm_sjwh_sdxt::BtnOkClick);
    connect(BtnExit, &QPushButton::clicked, this, &TForm_sjwh_sdxt::BtnExitClick);
    connect(yhmm, &QLineEdit::returnPressed, this, &TForm_sjwh_sdxt::BtnOkClick);
}

void TForm_sjwh_sdxt::BtnOkClick()
{
    if (unlockPasswordMatches(Data().Conn(), userContext(), yhmm->text())) {
        Unlocked = true;
        accept();
        return;
    }
    ShowMessageKind(QStringLiteral("您输入的解锁密码不正确！"), QStringLiteral("1"));
    yhmm->setFocus();
    yhmm->selectAll();
}

void TForm_sjwh_sdxt::BtnExitClick()
{
    leaving_ = true;
    endProgram();
    done(QDialog::Rejected);
}

void TForm_sjwh_sdxt::reject() { BtnExitClick(); }

void TForm_sjwh_sdxt::closeEvent(QCloseEvent* event)
{
    if (Unlocked || leaving_) event->accept();
    else event->ignore();
}

}  // namespace axle
