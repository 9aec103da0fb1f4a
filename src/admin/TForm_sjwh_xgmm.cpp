#include "admin/TForm_sjwh_xgmm.h"

#include "admin/FormParts.h"
#include "admin/Users.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"

#include <QGridLayout>
#include <QLabel>

namespace axle {

using namespace admin;

TForm_sjwh_xgmm::TForm_sjwh_xgmm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_xgmm"));
    setWindowTitle(QStringLiteral("修改密码"));
    jmm = makePasswordEdit(this, QStringLiteral("jmm"));
    xmm = makePasswordEdit(this, QStringLiteral("xmm"));
    qrmm = makePasswordEdit(this, QStringLiteral("qrmm"));
    BtnOk = makeButton(this, QStringLiteral("确定[&S]"), QStringLiteral("BtnOk"));
    BtnClose = makeButton(this, QStringLiteral("关闭[&E]"), QStringLiteral("BtnClose"));

    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const auto& [caption, field] :
         {std::pair{"旧密码:", jmm}, std::pair{"新密码:", xmm}, std::pair{"确认密码:", qrmm}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        layout->addWidget(field, row++, 1, 1, 2);
    }
    layout->addWidget(BtnOk, row, 1);
    layout->addWidget(BtnClose, row, 2);

    connect(BtnOk, &QPushButton::clicked, this, &TForm_sjwh_xgmm::BtnOkClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    FormKeyNavigate(this);
}

void TForm_sjwh_xgmm::BtnOkClick()
{
    const PasswordChangeResult result =
        changeOwnPassword(Data().Conn(), userContext(), jmm->text(), xmm->text(), qrmm->text());
    ShowMessageKind(passwordChangeMessage(result), QStringLiteral("1"));
    switch (result) {
    case PasswordChangeResult::Changed: accept(); break;
    case PasswordChangeResult::PasswordsDiffer:
        xmm->clear();
        qrmm->clear();
        xmm->setFocus();
        break;
    case PasswordChangeResult::WrongPassword: jmm->setFocus(); break;
    }
}

}  // namespace axle
