#include "shell/FirstStart.h"
#include "common/WidgetParts.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Passwords.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "schema/TemplateMaker.h"

#include <QDir>
#include <QGridLayout>

namespace axle {

void ensureBuiltInDatabase(const ServerConfig& server)
{
    if (server.engine == Engine::Sqlite) QDir().mkpath(server.dataFolder);
    ensureDatabaseFromTemplate(server, kBuiltInDatabase);
}

void ensureDatabaseFromTemplate(const ServerConfig& server, const QString& name)
{
    if (schema::databaseExists(server, name)) return;
    schema::createEmptyDatabase(server, name);
    try {
        auto db = Database::open(server, name);
        schema::makeTemplate(*db);
    } catch (const DbError&) {
        // A half-made database would look complete next time.
        schema::dropDatabase(server, name);
        throw;
    }
}

bool administratorNeedsPassword(Database& db)
{
    const auto rows = db.rows(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE nzgly = 'Y' ORDER BY id LIMIT 1"));
    return !rows.empty() && rows.front().value(QStringLiteral("yhmm")).toString().isEmpty();
}

TForm_first_start::TForm_first_start(Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("Form_first_start"));
    setWindowTitle(QStringLiteral("初始设置"));
    const auto rows = db_.rows(QStringLiteral("SELECT id, yhmc FROM SJWH004 WHERE nzgly = 'Y' ORDER BY id LIMIT 1"));
    QString name;
    if (!rows.empty()) {
        adminId_ = rows.front().value(QStringLiteral("id")).toString();
        name = rows.front().value(QStringLiteral("yhmc")).toString();
    }
    AdminName = new QLabel(name, this);
    AdminName->setObjectName(QStringLiteral("AdminName"));
    yhmm = makePasswordEdit(this, QStringLiteral("yhmm"));
    yhmm2 = makePasswordEdit(this, QStringLiteral("yhmm2"));
    BtnOk = makeButton(this, QStringLiteral("确定[&D]"), QStringLiteral("BtnOk"));
    BtnExit = makeButton(this, QStringLiteral("退出[&E]"), QStringLiteral("BtnExit"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请设置系统管理员的登录密码。"), this), 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("系统管理员:"), this), 1, 0);
    layout->addWidget(AdminName, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("管理员密码:"), this), 2, 0);
    layout->addWidget(yhmm, 2, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("确认密码:"), this), 3, 0);
    layout->addWidget(yhmm2, 3, 1, 1, 2);
    layout->addWidget(BtnOk, 4, 1);
    layout->addWidget(BtnExit, 4, 2);
    connect(BtnOk, &QPushButton::clicked, this, &TForm_first_start::BtnOkClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    // Enter walks the two password fields; only from the second it confirms.
    FormKeyNavigate(this);
    setFormDefaultButton(this, BtnOk);
}

void TForm_first_start::BtnOkClick()
{
    if (yhmm->text().isEmpty()) {
        ShowMessageKind(QStringLiteral("【管理员密码】不能为空！"), QStringLiteral("1"), QString(), kApplicationTitle);
        yhmm->setFocus();
        return;
    }
    if (yhmm->text() != yhmm2->text()) {
        ShowMessageKind(QStringLiteral("两次输入的密码不一致！"), QStringLiteral("1"), QString(), kApplicationTitle);
        yhmm2->clear();
        yhmm2->setFocus();
        return;
    }
    db_.exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :hash WHERE id = :id"),
             {{QStringLiteral("hash"), hashPassword(yhmm->text())}, {QStringLiteral("id"), adminId_}});
    accept();
}

}  // namespace axle
