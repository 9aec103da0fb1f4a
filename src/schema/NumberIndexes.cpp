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

}  // namespace

bool numberIndexesPresent(Database& db)
{
    QStringList names;
    for (const QString& table : numberedTables()) names << prefixIndex(table) << orderIndex(table);
    return presentIndexCount(db, names) == names.size();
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
