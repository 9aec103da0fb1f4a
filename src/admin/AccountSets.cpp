#include "admin/AccountSets.h"

#include "common/TData.h"
#include "schema/Dialect.h"
#include "schema/TemplateMaker.h"
#include "shell/FirstStart.h"

#include <QSet>

namespace axle::admin {

namespace {

const QString kMomentFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QSet<QString> registeredDatabases(Database& builtIn)
{
    QSet<QString> names;
    for (const Row& row : builtIn.rows(QStringLiteral("SELECT sjk FROM FZ001")))
        names.insert(row.value(QStringLiteral("sjk")).toString().toLower());
    return names;
}

// The fresh set's built-in administrator and operator sign in with the same
// passwords as on the built-in database; the template's users have none.
void carryBuiltInPasswords(const AccountSetPlace& place, const QString& database)
{
    auto set = Database::open(place.server, database);
    for (qint64 (*builtInUser)(Database&) : {&builtInAdministratorId, &builtInOperatorId}) {
        const QVariant hash = place.builtIn.scalar(QStringLiteral("SELECT yhmm FROM SJWH004 WHERE id = :id"),
                                                   {{QStringLiteral("id"), builtInUser(place.builtIn)}});
        if (hash.toString().isEmpty()) continue;
        set->exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :hash WHERE id = :id"),
                  {{QStringLiteral("hash"), hash}, {QStringLiteral("id"), builtInUser(*set)}});
    }
}

void registerAccountSet(const AccountSetPlace& place, const QString& name, const QString& database, const QDateTime& now)
{
    place.builtIn.exec(QStringLiteral("INSERT INTO FZ001 (ztm, sjk, ljc, sj, bs, sfsy) VALUES (:ztm, :sjk, :ljc, :sj, 'N', 'Y')"),
                       {{QStringLiteral("ztm"), name},
                        {QStringLiteral("sjk"), database},
                        {QStringLiteral("ljc"), Database::urlFor(place.server, database)},
                        {QStringLiteral("sj"), now.toString(kMomentFormat)}});
}

}  // namespace

AccountSetPlace dataModuleAccountSets()
{
    TData& data = Data();
    return {data.Conn_zt(), data.server(), data.builtInDatabase(), kAccountSetTemplate};
}

QString nextAccountSetDatabase(const AccountSetPlace& place)
{
    const QSet<QString> registered = registeredDatabases(place.builtIn);
    for (int number = 1; number <= 999; ++number) {
        const QString candidate = place.builtInDatabase + QString::number(number);
        if (!schema::isPlainDatabaseName(candidate)) return {};
        if (registered.contains(candidate.toLower())) continue;
        // A database nobody registered is never taken over.
        if (schema::databaseExists(place.server, candidate)) continue;
        return candidate;
    }
    return {};
}

AccountSetAdded addAccountSet(const AccountSetPlace& place, const QString& typedName, const QDateTime& now)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty()) return {AccountSetAddResult::NoName, {}};
    try {
        const int sets = place.builtIn.scalar(QStringLiteral("SELECT count(*) FROM FZ001")).toInt();
        if (sets > kMostAddedSets) return {AccountSetAddResult::TooMany, {}};
        const QString database = nextAccountSetDatabase(place);
        if (database.isEmpty()) return {AccountSetAddResult::Failed, {}};
        ensureDatabaseFromTemplate(place.server, place.templateDatabase);
        schema::copyDatabase(place.server, place.templateDatabase, database);
        try {
            carryBuiltInPasswords(place, database);
            registerAccountSet(place, name, database, now);
        } catch (const DbError&) {
            // Registration failed: the database made for it goes again.
            try {
                schema::dropDatabase(place.server, database);
            } catch (const DbError&) {
            }
            return {AccountSetAddResult::Failed, {}};
        }
        return {AccountSetAddResult::Added, database};
    } catch (const DbError&) {
        return {AccountSetAddResult::Failed, {}};
    }
}

bool isBuiltInAccountSet(const AccountSetPlace& place, qint64 id)
{
    const auto rows = place.builtIn.rows(QStringLiteral("SELECT sjk, bs FROM FZ001 WHERE id = :id"), {{QStringLiteral("id"), id}});
    if (rows.empty()) return false;
    const Row& row = rows.front();
    return row.value(QStringLiteral("sjk")).toString().compare(place.builtInDatabase, Qt::CaseInsensitive) == 0
        || row.value(QStringLiteral("bs")).toString() == QLatin1String("Y");
}

AccountSetRemoveResult removeAccountSet(const AccountSetPlace& place, qint64 id)
{
    try {
        if (isBuiltInAccountSet(place, id)) return AccountSetRemoveResult::BuiltIn;
        const QString database =
            place.builtIn.scalar(QStringLiteral("SELECT sjk FROM FZ001 WHERE id = :id"), {{QStringLiteral("id"), id}}).toString();
        if (!schema::isPlainDatabaseName(database)) return AccountSetRemoveResult::Failed;
        // The row goes only once the drop went through.
        Transaction tx(place.builtIn);
        if (place.builtIn.execAffected(QStringLiteral("DELETE FROM FZ001 WHERE id = :id"), {{QStringLiteral("id"), id}}) != 1)
            return AccountSetRemoveResult::Failed;
        schema::dropDatabase(place.server, database);
        tx.commit();
        return AccountSetRemoveResult::Removed;
    } catch (const DbError&) {
        return AccountSetRemoveResult::Failed;
    }
}

bool renameAccountSet(Database& builtIn, qint64 id, const QString& typedName)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty()) return false;
    builtIn.exec(QStringLiteral("UPDATE FZ001 SET ztm = :ztm WHERE id = :id"), {{QStringLiteral("ztm"), name}, {QStringLiteral("id"), id}});
    return true;
}

QString accountSetAddMessage(AccountSetAddResult result)
{
    switch (result) {
    case AccountSetAddResult::Added: return QStringLiteral("帐套创建成功!");
    case AccountSetAddResult::NoName: return QStringLiteral("[帐套名称]不能为空!");
    case AccountSetAddResult::TooMany: return QStringLiteral("最多只能新增三个帐套!");
    case AccountSetAddResult::Failed: return QStringLiteral("帐套创建失败!");
    }
    return {};
}

QString accountSetRemoveMessage(AccountSetRemoveResult result)
{
    switch (result) {
    case AccountSetRemoveResult::Removed: return QStringLiteral("帐套删除成功!");
    case AccountSetRemoveResult::BuiltIn: return QStringLiteral("此帐套为系统内置帐套,不能删除!");
    case AccountSetRemoveResult::Failed: return QStringLiteral("帐套删除失败!");
    }
    return {};
}

}  // namespace axle::admin
