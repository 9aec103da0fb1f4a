#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <cstddef>
#include <list>
#include <utility>

namespace axle {

// The prepared statements kept on one connection, by their text: at most a
// fixed number, the one used longest ago given up first.
class KeptStatements {
public:
    explicit KeptStatements(std::size_t capacity) : capacity_(capacity) {}
    // The statement's kept query, now the most recently used; null when none is kept.
    QSqlQuery* find(const QString& sql);
    // Keeps a prepared query as the most recently used.
    QSqlQuery& keep(const QString& sql, QSqlQuery query);
    void forget(const QString& sql);
    void clear();

private:
    using Entries = std::list<std::pair<QString, QSqlQuery>>;
    std::size_t capacity_;
    Entries entries_;  // the most recently used first
    QHash<QString, Entries::iterator> bySql_;
};

}  // namespace axle
