#include "schema/NumberIndexes.h"

#include "schema/TemplateMaker.h"

#include <QStringList>

namespace axle::schema {

using namespace Qt::StringLiterals;

namespace {

// The tables whose rows carry business numbers: the header tables of the
// two voucher families with their archives, and the stocktakes.
QStringList numberedTables()
{
    QStringList tables{u"KCGL004"_s};
    for (const ArchivePair& pair : archivePairs())
        if (pair.header) tables << pair.source << pair.archive;
    return tables;
}

QString prefixIndex(const QString& table) { return u"ix_"_s + table + u"_ywdh_prefix"_s; }
QString orderIndex(const QString& table) { return u"ix_"_s + table + u"_ywdh_order"_s; }

int presentCount(Database& db, const QStringList& names)
{
    const QString catalogue = db.engine() == Engine::Sqlite
        ? u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(:name)"_s
        : u"SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = lower(:name)"_s;
    int present = 0;
    for (const QString& name : names) present += db.scalar(catalogue, {{u"name"_s, name}}).toInt() > 0 ? 1 : 0;
    return present;
}

}  // namespace

bool numberIndexesPresent(Database& db)
{
    QStringList names;
    for (const QString& table : numberedTables()) names << prefixIndex(table) << orderIndex(table);
    return presentCount(db, names) == names.size();
}

void buildNumberIndexes(Database& db)
{
    const QString column = db.engine() == Engine::Sqlite ? u"ywdh COLLATE NOCASE"_s : u"ywdh text_pattern_ops"_s;
    for (const QString& table : numberedTables()) {
        db.exec(u"CREATE INDEX IF NOT EXISTS %1 ON %2 (SOFT_ZFDMC, %3)"_s.arg(prefixIndex(table), table, column));
        db.exec(u"CREATE INDEX IF NOT EXISTS %1 ON %2 (SOFT_ZFDMC, length(ywdh), ywdh)"_s.arg(orderIndex(table), table));
    }
}

}  // namespace axle::schema
