#include "shell/TForm_user.h"

#include "common/FormRoutines.h"
#include "common/TData.h"
#include "shell/TForm_main.h"

#include <QGridLayout>

namespace axle {

TForm_user::TForm_user(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_user"));
    setWindowTitle(QStringLiteral("用户登录[dez]"));
    auto* layout = new QGridLayout(this);
    controls_ = buildSignInControls(this, layout);
    yhmc = controls_.yhmc;
    yhmm = controls_.yhmm;
    BtnLogin = controls_.BtnLogin;
    BtnExit = controls_.BtnExit;
    connect(BtnLogin, &QPushButton::clicked, this, &TForm_user::BtnLoginClick);
    connect(BtnExit, &QPushButton::clicked, this, &TForm_user::BtnExitClick);
    FormKeyNavigate(this);
    setFormDefaultButton(this, BtnLogin);
}

void TForm_user::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_user::FormShow()
{
    fillLoginNames(yhmc, Data().Conn());
    yhmc->setFocus();
}

void TForm_user::BtnLoginClick()
{
    if (!signIn(Data().Conn(), controls_)) return;
    hide();
    TForm_main& main = mainWindow();
    main.prepareForUser();
    main.setStatusPanels(yhmc->currentText());
    accept();
}

void TForm_user::BtnExitClick() { reject(); }

}  // namespace axle
