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

qint64 builtInAdministratorId(Database& db)
{
    return db.scalar(QStringLiteral("SELECT id FROM SJWH004 WHERE nzgly = 'Y' ORDER BY id LIMIT 1")).toLongLong();
}

qint64 builtInOperatorId(Database& db)
{
    return db.scalar(QStringLiteral("SELECT id FROM SJWH004 WHERE nzgly = 'N' AND yhdm = :code ORDER BY id LIMIT 1"),
                     {{QStringLiteral("code"), schema::kBuiltInOperatorCode}})
        .toLongLong();
}

namespace {

QString userName(Database& db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT yhmc FROM SJWH004 WHERE id = :id"), {{QStringLiteral("id"), id}}).toString();
}

}  // namespace

TForm_first_start::TForm_first_start(Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("Form_first_start"));
    setWindowTitle(QStringLiteral("初始设置"));
    const qint64 adminId = builtInAdministratorId(db_);
    const qint64 operatorId = builtInOperatorId(db_);
    AdminName = new QLabel(userName(db_, adminId), this);
    AdminName->setObjectName(QStringLiteral("AdminName"));
    yhmm = makePasswordEdit(this, QStringLiteral("yhmm"));
    yhmm2 = makePasswordEdit(this, QStringLiteral("yhmm2"));
    OperatorName = new QLabel(userName(db_, operatorId), this);
    OperatorName->setObjectName(QStringLiteral("OperatorName"));
    czymm = makePasswordEdit(this, QStringLiteral("czymm"));
    czymm2 = makePasswordEdit(this, QStringLiteral("czymm2"));
    BtnOk = makeButton(this, QStringLiteral("确定[&D]"), QStringLiteral("BtnOk"));
    BtnExit = makeButton(this, QStringLiteral("退出[&E]"), QStringLiteral("BtnExit"));
    auto* layout = new QGridLayout(this);
    int row = 0;
    const auto line = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row++, 1, 1, 2);
        return label;
    };
    const auto note = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label, row++, 0, 1, 3);
        return label;
    };
    note(QStringLiteral("请设置两个内置用户的登录密码。"));
    note(QStringLiteral("系统管理员管理帐套、系统用户及其权限,登录时输入其用户名称。"));
    line(QStringLiteral("系统管理员:"), AdminName);
    line(QStringLiteral("管理员密码:"), yhmm);
    line(QStringLiteral("确认密码:"), yhmm2);
    QList<QWidget*> operatorPart{note(QStringLiteral("操作员拥有全部权限,用于日常业务,登录时在用户名称中选择。")),
                                 line(QStringLiteral("操作员:"), OperatorName), OperatorName,
                                 line(QStringLiteral("操作员密码:"), czymm), czymm,
                                 line(QStringLiteral("确认密码:"), czymm2), czymm2};
    layout->addWidget(BtnOk, row, 1);
    layout->addWidget(BtnExit, row, 2);
    pairs_.push_back({adminId, yhmm, yhmm2, QStringLiteral("【管理员密码】不能为空！")});
    if (operatorId != 0) pairs_.push_back({operatorId, czymm, czymm2, QStringLiteral("【操作员密码】不能为空！")});
    else
        for (QWidget* widget : operatorPart) widget->hide();
    connect(BtnOk, &QPushButton::clicked, this, &TForm_first_start::BtnOkClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    // Enter walks the password fields; only from the last it confirms.
    FormKeyNavigate(this);
    setFormDefaultButton(this, BtnOk);
}

bool TForm_first_start::pairValid(const PasswordPair& pair)
{
    if (pair.password->text().isEmpty()) {
        ShowMessageKind(pair.emptyMessage, QStringLiteral("1"), QString(), kApplicationTitle);
        pair.password->setFocus();
        return false;
    }
    if (pair.password->text() != pair.confirmation->text()) {
        ShowMessageKind(QStringLiteral("两次输入的密码不一致！"), QStringLiteral("1"), QString(), kApplicationTitle);
        pair.confirmation->clear();
        pair.confirmation->setFocus();
        return false;
    }
    return true;
}

void TForm_first_start::BtnOkClick()
{
    for (const PasswordPair& pair : pairs_)
        if (!pairValid(pair)) return;
    Transaction tx(db_);
    for (const PasswordPair& pair : pairs_)
        db_.exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :hash WHERE id = :id"),
                 {{QStringLiteral("hash"), hashPassword(pair.password->text())}, {QStringLiteral("id"), pair.id}});
    tx.commit();
    accept();
}

}  // namespace axle
