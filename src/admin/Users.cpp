/*
 * Reads and changes the rows of SJWH004 for the user list, the user dialog, the rights page and
 * the password change. Expected refusals come back as enum values, which the message functions
 * turn into text for the window. A change to an existing row and its log entry share one
 * Transaction that is committed last, so neither is kept without the other. The rights functions
 * translate between a stored string and a set of numbers, with the rights catalogue as the common
 * reference.
 */
#include "admin/Users.h"

#include "common/Passwords.h"
#include "common/SystemLog.h"
#include "schema/RightsCatalogue.h"
#include "schema/Rows.h"

namespace axle::admin {

namespace {

// The flag columns hold the letters that the queries here compare against, as in zhty = 'N'.
QString flag(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// Supplies the name for log texts. With no row of that id the result converts to an empty string,
// and the entry then shows empty brackets.
QString userName(Database& db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT yhmc FROM SJWH004 WHERE id = :id"), {{QStringLiteral("id"), id}}).toString();
}

// Runs the checks from the first field to the last and stops at the first failure, so the user
// sees one message at a time. Saved here means that nothing stands against the draft; nothing has
// been written yet. The database is asked last, once the plain field checks have passed.
UserSaveResult checkDraft(Database& db, const UserDraft& draft)
{
    if (draft.enterprise.isEmpty()) return UserSaveResult::NoEnterprise;
    if (draft.name.trimmed().isEmpty()) return UserSaveResult::NoName;
    if (draft.password != draft.confirmation) return UserSaveResult::PasswordsDiffer;
    if (draft.scope.trimmed().isEmpty()) return UserSaveResult::NoScope;
    // Names must be unique within one enterprise, not across all of them. The row's own id is left
    // out, so user 7 can be saved again under an unchanged name; a new draft has id 0 and is
    // compared with the existing rows.
    const QVariant other = db.scalar(QStringLiteral("SELECT id FROM SJWH004 WHERE id <> :id AND SOFT_ZFDMC = :enterprise "
                                                    "AND yhmc = :name"),
                                     {{QStringLiteral("id"), draft.id},
                                      {QStringLiteral("enterprise"), draft.enterprise},
                                      {QStringLiteral("name"), draft.name}});
    return other.isValid() ? UserSaveResult::NameTaken : UserSaveResult::Saved;
}

}  // namespace

// A flag with any other value, an empty one included, counts as an ordinary user and gets the
// narrower queries.
bool isBuiltInAdministrator(const UserContext& context) { return context.BuiltInAdminFlag == QLatin1String("Y"); }

ListQuery usersListQuery(const UserContext& context)
{
    ListQuery list{QStringLiteral("SELECT id, qymc, yhdm, yhmc, replace(cxfw, '@', '') AS cxfw, bz, cldj, ckls, zhty "
                                  "FROM SJWH004 WHERE nzgly = 'N'"),
                   {}};
    // The built-in administrator keeps the users of every tenant.
    if (!isBuiltInAdministrator(context)) {
        // The text continues the WHERE clause begun above, so it has to come before the ORDER BY.
        // The tenant goes in as a bind value and not as part of the SQL.
        list.sql += QStringLiteral(" AND SOFT_ZFDMC = :tenant");
        list.binds.insert(QStringLiteral("tenant"), context.TenantCode);
    }
    list.sql += QStringLiteral(" ORDER BY id");
    return list;
}

// Reads the rows at once and returns them as id and name pairs, where usersListQuery leaves the
// running to its caller. Stopped accounts are filtered out for ordinary users but stay in the
// built-in administrator's choices.
QList<UserChoice> rightsUserChoices(Database& db, const UserContext& context)
{
    ListQuery list{QStringLiteral("SELECT id, yhmc FROM SJWH004 WHERE nzgly = 'N'"), {}};
    if (!isBuiltInAdministrator(context)) {
        list.sql += QStringLiteral(" AND qymc = :tenant AND zhty = 'N'");
        list.binds.insert(QStringLiteral("tenant"), context.TenantCode);
    }
    QList<UserChoice> choices;
    for (const Row& row : db.rows(list.sql + QStringLiteral(" ORDER BY id"), list.binds))
        choices.append({row.value(QStringLiteral("id")).toLongLong(), row.value(QStringLiteral("yhmc")).toString()});
    return choices;
}

// The draft is needed for the NameTaken text alone, which quotes the name that was refused.
QString userSaveMessage(UserSaveResult result, const UserDraft& draft)
{
    switch (result) {
    case UserSaveResult::Saved: return {};
    case UserSaveResult::NoEnterprise: return QStringLiteral("[所属企业]不能为空!");
    case UserSaveResult::NoName: return QStringLiteral("[用户名称]不能为空!");
    case UserSaveResult::PasswordsDiffer: return QStringLiteral("您两次输入的密码不一致,请重新输入!");
    case UserSaveResult::NoScope: return QStringLiteral("[查询范围]不能为空!");
    case UserSaveResult::NameTaken:
        return QStringLiteral("数据库中己存在用户名称为【") + draft.name + QStringLiteral("】的用户,请重新输入!");
    }
    // Reached by no listed enumerator; it gives the function a result for a value outside the
    // enum.
    return {};
}

UserSaveResult saveUser(Database& db, const UserContext& context, const UserDraft& draft)
{
    // Opened before the checks so that the search for a taken name and the write belong to the
    // same transaction. A refusal returns without commit, having only read.
    Transaction tx(db);
    const UserSaveResult checked = checkDraft(db, draft);
    if (checked != UserSaveResult::Saved) return checked;
    // Id 0 marks a new user, any other id an edit. The edit leaves the creator columns and
    // SOFT_ZFDMC out of its values.
    if (draft.id != 0) {
        Binds values{{QStringLiteral("yhdm"), draft.code},
                     {QStringLiteral("yhmc"), draft.name},
                     {QStringLiteral("bz"), draft.note},
                     {QStringLiteral("cxfw"), draft.scope},
                     {QStringLiteral("cldj"), flag(draft.otherVouchers)},
                     {QStringLiteral("ckls"), flag(draft.otherHistory)},
                     {QStringLiteral("zhty"), flag(draft.stopped)}};
        // Two empty passwords pass the equality check, so this test is what keeps an edit from
        // storing the hash of an empty password. The insert below has no such test: a new user may
        // start with an empty password.
        if (!draft.password.isEmpty()) values.insert(QStringLiteral("yhmm"), hashPassword(draft.password));
        schema::updateRowById(db, QStringLiteral("SJWH004"), draft.id, values);
        WriteSystemLog(db, context, QStringLiteral("修改[") + draft.listName + QStringLiteral("]为[") + draft.name + QStringLiteral("]"),
                       QStringLiteral("修改"));
    } else {
        // The scope and the two flags are fixed for a new user, whatever the draft holds. A
        // signed-in tenant code of T1 gives the scope "@T1@", which the list shows as "T1".
        schema::insertRow(db, QStringLiteral("SJWH004"),
                          {{QStringLiteral("zfdbs"), context.BranchFlag},
                           {QStringLiteral("yhdm"), draft.code},
                           {QStringLiteral("yhmc"), draft.name},
                           {QStringLiteral("yhmm"), hashPassword(draft.password)},
                           {QStringLiteral("bz"), draft.note},
                           {QStringLiteral("cxfw"), QString(QLatin1Char('@') + context.TenantCode + QLatin1Char('@'))},
                           {QStringLiteral("cldj"), QStringLiteral("Y")},
                           {QStringLiteral("ckls"), QStringLiteral("Y")},
                           {QStringLiteral("zhty"), flag(draft.stopped)},
                           {QStringLiteral("SOFT_ZFDMC"), draft.enterprise},
                           {QStringLiteral("sys_Code"), context.CurrentUserCode},
                           {QStringLiteral("sys_Name"), context.CurrentUserName}});
    }
    tx.commit();
    return UserSaveResult::Saved;
}

void deleteUser(Database& db, const UserContext& context, qint64 id)
{
    Transaction tx(db);
    // The name has to be read before the delete, because the log entry needs it and the row is
    // gone afterwards.
    const QString name = userName(db, id);
    db.exec(QStringLiteral("DELETE FROM SJWH004 WHERE id = :id"), {{QStringLiteral("id"), id}});
    WriteSystemLog(db, context, QStringLiteral("删除[") + name + QStringLiteral("]"), QStringLiteral("删除"));
    tx.commit();
}

// Walks the catalogue and not the set, because a QSet has no dependable order. With boxes in the
// order 3, 1, 2 and the set {1, 3}, the numbers passed on are 3, 1. A ticked number that the
// catalogue lacks is dropped.
QString rightsStringInBoxOrder(const QSet<int>& ticked)
{
    QList<int> numbers;
    for (const schema::RightsTab& tab : schema::rightsCatalogue())
        for (const schema::RightItem& item : tab.items)
            if (ticked.contains(item.number)) numbers << item.number;
    return schema::rightsString(numbers);
}

// The way back from rightsStringInBoxOrder: asks for each catalogue number whether the string
// grants it. Rights unknown to the catalogue do not appear in the result, so they are lost if the
// set is turned into a string and stored again.
QSet<int> grantedRights(const QString& rights)
{
    QSet<int> granted;
    for (const schema::RightsTab& tab : schema::rightsCatalogue())
        for (const schema::RightItem& item : tab.items)
            if (schema::grantsRight(rights, item.number)) granted.insert(item.number);
    return granted;
}

QString userRights(Database& db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT yhqx FROM SJWH004 WHERE id = :id"), {{QStringLiteral("id"), id}}).toString();
}

// Replaces the whole string, so the caller must pass the full set of rights and not just the
// changed ones.
void setUserRights(Database& db, const UserContext& context, qint64 id, const QString& rights)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SJWH004 SET yhqx = :rights WHERE id = :id"),
            {{QStringLiteral("rights"), rights}, {QStringLiteral("id"), id}});
    WriteSystemLog(db, context, QStringLiteral("设定用户[") + userName(db, id) + QStringLiteral("]权限"), QStringLiteral("权限"));
    tx.commit();
}

QString passwordChangeMessage(PasswordChangeResult result)
{
    switch (result) {
    case PasswordChangeResult::Changed: return QStringLiteral("密码修改成功,请牢记您的新密码!");
    case PasswordChangeResult::PasswordsDiffer: return QStringLiteral("您两次输入的密码不一致,请重新输入!");
    case PasswordChangeResult::WrongPassword: return QStringLiteral("您输入的密码不正确,请重新输入!");
    }
    return {};
}

// Compares the two new entries before touching the database, so a mismatch is reported even when
// the old password is wrong as well. The transaction starts after both checks, since a refusal has
// nothing to write.
PasswordChangeResult changeOwnPassword(Database& db, const UserContext& context, const QString& oldPassword,
                                       const QString& newPassword, const QString& confirmation)
{
    if (newPassword != confirmation) return PasswordChangeResult::PasswordsDiffer;
    // The row the user signed in as: a name may be shared by rows of other tenants.
    const QString stored = db.scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE id = :id"),
                                     {{QStringLiteral("id"), context.CurrentUserId}})
                               .toString();
    // The stored hash is salted, so hashing the old password again would not give the same text;
    // verifyPassword has to do the comparison.
    if (!verifyPassword(stored, oldPassword)) return PasswordChangeResult::WrongPassword;
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :hash WHERE id = :id"),
            {{QStringLiteral("hash"), hashPassword(newPassword)}, {QStringLiteral("id"), context.CurrentUserId}});
    WriteSystemLog(db, context, QStringLiteral("修改用户[") + context.CurrentUserName + QStringLiteral("]密码"),
                   QStringLiteral("修改"));
    tx.commit();
    return PasswordChangeResult::Changed;
}

}  // namespace axle::admin
