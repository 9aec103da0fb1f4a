#include "common/KeptLists.h"

#include "platform/ReadBatch.h"
#include "platform/TableChanges.h"

#include <QHash>

#include <list>

namespace axle {

namespace {

struct Kept {
    quint64 stamp = 0;
    std::vector<Row> rows;
    quint64 read = 0;  // which read of this process gave the rows
};

quint64 reads = 0;

// A window's lists are a few dozen statements; the oldest go first.
constexpr std::size_t kKeptLists = 256;

struct Store {
    std::list<std::pair<QString, Kept>> entries;  // most recently used first
    QHash<QString, std::list<std::pair<QString, Kept>>::iterator> byKey;
};

Store& store()
{
    static Store instance;
    return instance;
}

QString keyOf(Database& db, const QString& sql, const Binds& binds)
{
    QString key = db.handle().connectionName() + QChar(u'\x1f') + sql;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        key += QChar(u'\x1f') + it.key() + QChar(u'\x1e') + it.value().toString();
    return key;
}

}  // namespace

std::vector<Row> keptRows(Database& db, const QString& table, const QString& sql, const Binds& binds)
{
    return keptRows(db, QStringList{table}, sql, binds);
}

namespace {

// Where a statement's rows are kept and the stamp its tables have now (outside a transaction).
struct Place {
    QString key;
    quint64 stamp = 0;
};

Place placeOf(Database& db, const QStringList& tables, const QString& sql, const Binds& binds)
{
    watchTableChanges(tables);
    return {keyOf(db, sql, binds), changeStamp(db, tables)};
}

// The kept entry when it holds the rows as they stand now, the most recently used from now on.
Kept* currentEntry(const Place& place)
{
    Store& s = store();
    const auto found = s.byKey.constFind(place.key);
    if (found == s.byKey.cend()) return nullptr;
    s.entries.splice(s.entries.begin(), s.entries, found.value());
    Kept& kept = s.entries.front().second;
    return kept.stamp == place.stamp ? &kept : nullptr;
}

Kept& keep(const Place& place, std::vector<Row> rows)
{
    Store& s = store();
    Kept kept{place.stamp, std::move(rows), ++reads};
    if (const auto found = s.byKey.constFind(place.key); found != s.byKey.cend()) {
        s.entries.splice(s.entries.begin(), s.entries, found.value());
        return s.entries.front().second = std::move(kept);
    }
    if (s.entries.size() >= kKeptLists) {
        s.byKey.remove(s.entries.back().first);
        s.entries.pop_back();
    }
    s.entries.emplace_front(place.key, std::move(kept));
    s.byKey.insert(place.key, s.entries.begin());
    return s.entries.front().second;
}

// The kept entry of the statement, read again when one of its tables may
// have changed; valid until the next call.
const Kept& keptEntry(Database& db, const QStringList& tables, const QString& sql, const Binds& binds)
{
    if (db.transactionDepth() > 0) {
        static Kept unkept;
        unkept = {0, db.rows(sql, binds), ++reads};
        return unkept;
    }
    const Place place = placeOf(db, tables, sql, binds);
    if (Kept* kept = currentEntry(place)) return *kept;
    return keep(place, db.rows(sql, binds));
}

}  // namespace

std::vector<Row> keptRows(Database& db, const QStringList& tables, const QString& sql, const Binds& binds)
{
    return keptEntry(db, tables, sql, binds).rows;
}

namespace {

const QStringList kOpeningTables{QStringLiteral("JCDA002"), QStringLiteral("JCDA004"), QStringLiteral("SJWH004")};

// The opening lists sorted out of their kept rows, once per read of them.
struct OpeningLists {
    quint64 read = 0;
    QHash<QString, std::vector<Row>> dictionary;  // by kind
    QStringList employees, salesmen;
    QStringList users, usersInUse, usersInUseNotAdmin;
};

QString text(const Row& row, const char* column) { return row.value(QLatin1String(column)).toString(); }

// One shape for the three tables: src names the table ('d', 'e', 'u').
const QString kOpeningSql = QStringLiteral(
    "SELECT 'd' AS src, id, lx, mc, bs, mc_mr, ck_bs FROM JCDA002 WHERE SOFT_ZFDMC = :d_tenant "
    "UNION ALL SELECT 'e', id, NULL, ygxm, ywy_bs, NULL, NULL FROM JCDA004 "
    "WHERE SOFT_ZFDMC = :e_tenant "
    "UNION ALL SELECT 'u', id, NULL, yhmc, zhty, nzgly, NULL FROM SJWH004 "
    "WHERE SOFT_ZFDMC = :u_tenant ORDER BY 1, 2");

Binds openingBinds(const QString& tenant)
{
    return {{QStringLiteral("d_tenant"), tenant},
            {QStringLiteral("e_tenant"), tenant},
            {QStringLiteral("u_tenant"), tenant}};
}

const OpeningLists& openingLists(Database& db, const QString& tenant)
{
    const Kept& kept = keptEntry(db, kOpeningTables, kOpeningSql, openingBinds(tenant));
    static OpeningLists lists;
    if (lists.read == kept.read) return lists;
    lists = OpeningLists{.read = kept.read};
    for (const Row& row : kept.rows) {
        const QString src = text(row, "src");
        const QString name = text(row, "mc");
        if (src == QLatin1String("d")) {
            lists.dictionary[text(row, "lx")].push_back(
                {{QStringLiteral("lx"), row.value(QStringLiteral("lx"))},
                 {QStringLiteral("mc"), row.value(QStringLiteral("mc"))},
                 {QStringLiteral("bs"), row.value(QStringLiteral("bs"))},
                 {QStringLiteral("mc_mr"), row.value(QStringLiteral("mc_mr"))},
                 {QStringLiteral("ck_bs"), row.value(QStringLiteral("ck_bs"))}});
        } else if (src == QLatin1String("e")) {
            lists.employees << name;
            if (text(row, "bs") == QLatin1String("1")) lists.salesmen << name;
        } else {
            lists.users << name;
            if (text(row, "bs") != QLatin1String("N")) continue;
            lists.usersInUse << name;
            if (text(row, "mc_mr") == QLatin1String("N")) lists.usersInUseNotAdmin << name;
        }
    }
    return lists;
}

}  // namespace

void keepOpeningLists(Database& db, const QString& tenant) { openingLists(db, tenant); }

void keepOpeningLists(ReadBatch& batch, const QString& tenant)
{
    Database& db = batch.db();
    if (db.transactionDepth() > 0) {
        keepOpeningLists(db, tenant);
        return;
    }
    const Binds binds = openingBinds(tenant);
    const Place place = placeOf(db, kOpeningTables, kOpeningSql, binds);
    if (currentEntry(place)) return;
    batch.add(kOpeningSql, binds, [place](std::vector<Row> rows) { keep(place, std::move(rows)); });
}

std::vector<Row> keptDictionary(Database& db, const QString& tenant, const QString& lx)
{
    return openingLists(db, tenant).dictionary.value(lx);
}

QStringList keptEmployeeNames(Database& db, const QString& tenant, bool salesmenOnly)
{
    const OpeningLists& lists = openingLists(db, tenant);
    return salesmenOnly ? lists.salesmen : lists.employees;
}

QStringList keptUserNames(Database& db, const QString& tenant, UserNames which)
{
    const OpeningLists& lists = openingLists(db, tenant);
    switch (which) {
    case UserNames::InUse: return lists.usersInUse;
    case UserNames::InUseNotAdmin: return lists.usersInUseNotAdmin;
    case UserNames::All: break;
    }
    return lists.users;
}

void forgetKeptRows()
{
    store().entries.clear();
    store().byKey.clear();
}

}  // namespace axle
