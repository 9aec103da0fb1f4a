#include "admin/TForm_sjwh_xtyh_add.h"

#include "admin/FormParts.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"

#include <QGridLayout>
#include <QLabel>

namespace axle {

using namespace admin;

TForm_sjwh_xtyh_add::TForm_sjwh_xtyh_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_xtyh_add"));
    setWindowTitle(QStringLiteral("新增用户"));
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto check = [this](const QString& caption, const char* name) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    yhdm = edit("yhdm");
    yhmc = edit("yhmc");
    yhmm = makePasswordEdit(this, QStringLiteral("yhmm"));
    yhmm2 = makePasswordEdit(this, QStringLiteral("yhmm2"));
    bz = edit("bz");
    zhty = check(QStringLiteral("帐户己停用"), "zhty");
    qymc = edit("qymc");
    cxfw = edit("cxfw");
    cldj = check(QStringLiteral("允许处理其他操作员单据"), "cldj");
    ckls = check(QStringLiteral("允许查看其他职员历史数据"), "ckls");
    cldj->setChecked(true);
    ckls->setChecked(true);
    for (QWidget* hidden : {static_cast<QWidget*>(qymc), static_cast<QWidget*>(cxfw), static_cast<QWidget*>(cldj),
                            static_cast<QWidget*>(ckls)})
        hidden->hide();
    BtnSave = makeButton(this, QStringLiteral("保存[&S]"), QStringLiteral("BtnSave"));

    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const auto& [caption, field] : {std::pair{"用户代码:", yhdm}, std::pair{"用户名称:", yhmc},
                                         std::pair{"用户密码:", yhmm}, std::pair{"确认密码:", yhmm2},
                                         std::pair{"备注:", bz}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        layout->addWidget(field, row++, 1);
    }
    layout->addWidget(zhty, row++, 1);
    layout->addWidget(BtnSave, row, 1, Qt::AlignRight);
    const QList<QWidget*> order{yhdm, yhmc, yhmm, yhmm2, bz, zhty, BtnSave};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(BtnSave, &QPushButton::clicked, this, &TForm_sjwh_xtyh_add::BtnSaveClick);
    FormKeyNavigate(this);
}

void TForm_sjwh_xtyh_add::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(RecordId == 0 ? QStringLiteral("新增用户") : QStringLiteral("修改用户"));
    yhdm->setFocus();
}

UserDraft TForm_sjwh_xtyh_add::draft() const
{
    UserDraft d;
    d.id = RecordId;
    d.enterprise = qymc->text();
    d.listName = ListName;
    d.code = yhdm->text();
    d.name = yhmc->text();
    d.password = yhmm->text();
    d.confirmation = yhmm2->text();
    d.note = bz->text();
    d.scope = cxfw->text();
    d.otherVouchers = cldj->isChecked();
    d.otherHistory = ckls->isChecked();
    d.stopped = zhty->isChecked();
    return d;
}

void TForm_sjwh_xtyh_add::BtnSaveClick()
{
    const UserDraft values = draft();
    UserSaveResult result;
    try {
        result = saveUser(Data().Conn(), userContext(), values);
    } catch (const DbError&) {
        ShowMessageKind(QStringLiteral("0"), QStringLiteral("1"));
        reject();
        return;
    }
    if (result == UserSaveResult::Saved) {
        if (Saved) Saved();
        // A new user's values stay, so that saving them again finds the name taken.
        if (RecordId != 0) accept();
        return;
    }
    ShowMessageKind(userSaveMessage(result, values), QStringLiteral("1"));
    if (result == UserSaveResult::PasswordsDiffer) {
        yhmm->clear();
        yhmm2->clear();
        yhmm->setFocus();
    } else if (result == UserSaveResult::NoName || result == UserSaveResult::NameTaken) {
        yhmc->setFocus();
    }
}

}  // namespace axle
