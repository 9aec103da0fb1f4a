#include "common/KeptLists.h"

#include "platform/TableChanges.h"

#include <QHash>

#include <list>

namespace axle {

namespace {

struct Kept {
    quint64 stamp = 0;
    std::vector<Row> rows;
};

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
    if (db.transactionDepth() > 0) return db.rows(sql, binds);
    watchTableChanges({table});
    const quint64 stamp = changeStamp(db, table);
    Store& s = store();
    const QString key = keyOf(db, sql, binds);
    if (const auto found = s.byKey.constFind(key); found != s.byKey.cend()) {
        s.entries.splice(s.entries.begin(), s.entries, found.value());
        if (s.entries.front().second.stamp == stamp) return s.entries.front().second.rows;
        s.entries.front().second = {stamp, db.rows(sql, binds)};
        return s.entries.front().second.rows;
    }
    std::vector<Row> rows = db.rows(sql, binds);
    if (s.entries.size() >= kKeptLists) {
        s.byKey.remove(s.entries.back().first);
        s.entries.pop_back();
    }
    s.entries.emplace_front(key, Kept{stamp, rows});
    s.byKey.insert(key, s.entries.begin());
    return rows;
}

void forgetKeptRows()
{
    store().entries.clear();
    store().byKey.clear();
}

}  // namespace axle
