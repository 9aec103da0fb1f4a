#pragma once

// The users of the system (SJWH004) and their rights: the list, the user
// dialog's save, delete, the rights string written from the rights page, and
// the change of one's own password. Passwords are stored only as salted
// hashes; nothing here hands a stored password out.

#include "admin/ListQuery.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QList>
#include <QSet>
#include <QString>

namespace axle::admin {

// ---- the list and the drop-down ---------------------------------------------

// The users list: for an ordinary user the tenant's users, for the built-in
// administrator the users of every tenant; never the built-in administrator.
// Columns id, qymc, yhdm, yhmc, cxfw (every "@" removed), bz, cldj, ckls, zhty,
// by id.
ListQuery usersListQuery(const UserContext& context);

struct UserChoice {
    qint64 id = 0;
    QString name;
};
// The users offered by the rights page's drop-down: for an ordinary user the
// tenant's users in use, for the built-in administrator every user; never the
// built-in administrator.
QList<UserChoice> rightsUserChoices(Database& db, const UserContext& context);

bool isBuiltInAdministrator(const UserContext& context);

// ---- the user dialog's save -------------------------------------------------

struct UserDraft {
    qint64 id = 0;        // 0: a new user
    QString enterprise;   // the tenant the user belongs to
    QString listName;     // an edited user's name as the list showed it
    QString code, name, password, confirmation, note;
    QString scope;        // the query scope as the list shows it (without "@")
    bool otherVouchers = true;   // cldj: may handle other operators' vouchers
    bool otherHistory = true;    // ckls: may see other staff's history
    bool stopped = false;        // zhty: account stopped
};

enum class UserSaveResult {
    Saved,
    NoEnterprise,     // "[所属企业]不能为空!"
    NoName,           // "[用户名称]不能为空!"
    PasswordsDiffer,  // "您两次输入的密码不一致,请重新输入!"
    NoScope,          // "[查询范围]不能为空!"
    NameTaken,        // "数据库中己存在用户名称为【name】的用户,请重新输入!"
};

// The refusal's message for the draft; empty for Saved.
QString userSaveMessage(UserSaveResult result, const UserDraft& draft);

// The dialog's save: checks in order, then updates the row (an empty password
// pair keeps the stored password; writes the log entry "修改[old]为[new]") or
// inserts a new user of the enterprise, scope "@" + tenant + "@", both flags
// "Y", the signed-in user's branch flag and creator columns. Database failures
// throw DbError and leave nothing written.
UserSaveResult saveUser(Database& db, const UserContext& context, const UserDraft& draft);

// Deletes the user's row and writes the log entry "删除[name]".
void deleteUser(Database& db, const UserContext& context, qint64 id);

// ---- rights -------------------------------------------------------------------

// The rights string of every ticked right, in the order of the boxes.
QString rightsStringInBoxOrder(const QSet<int>& ticked);
// The catalogue's rights that a rights string grants.
QSet<int> grantedRights(const QString& rights);

// The stored rights string of a user row (empty when there is none).
QString userRights(Database& db, qint64 id);
// Stores the rights string on the row and writes the log entry "设定用户[name]权限".
void setUserRights(Database& db, const UserContext& context, qint64 id, const QString& rights);

// ---- change of own password ----------------------------------------------------

enum class PasswordChangeResult {
    Changed,          // "密码修改成功,请牢记您的新密码!"
    PasswordsDiffer,  // "您两次输入的密码不一致,请重新输入!"
    WrongPassword,    // "您输入的密码不正确,请重新输入!"
};
QString passwordChangeMessage(PasswordChangeResult result);

// Checks the old password against the signed-in user's row, then stores the
// new one (which may be empty) and writes the log entry "修改用户[name]密码".
PasswordChangeResult changeOwnPassword(Database& db, const UserContext& context, const QString& oldPassword,
                                       const QString& newPassword, const QString& confirmation);

}  // namespace axle::admin
