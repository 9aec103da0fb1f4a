#include "platform/KeptStatements.h"

namespace axle {

QSqlQuery* KeptStatements::find(const QString& sql)
{
    const auto found = bySql_.constFind(sql);
    if (found == bySql_.cend()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found.value());
    return &entries_.front().second;
}

QSqlQuery& KeptStatements::keep(const QString& sql, QSqlQuery query)
{
    if (entries_.size() >= capacity_) {
        bySql_.remove(entries_.back().first);
        entries_.pop_back();
    }
    entries_.emplace_front(sql, std::move(query));
    bySql_.insert(sql, entries_.begin());
    return entries_.front().second;
}

void KeptStatements::forget(const QString& sql)
{
    const auto found = bySql_.constFind(sql);
    if (found == bySql_.cend()) return;
    entries_.erase(found.value());
    bySql_.erase(found);
}

void KeptStatements::clear()
{
    bySql_.clear();
    entries_.clear();
}

}  // namespace axle
