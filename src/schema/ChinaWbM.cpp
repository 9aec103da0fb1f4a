/*
 * Fills the ChinaWbM table with characters and their Wubi codes from an SQLite code table file.
 * The whole source is read into memory first and its connection closed; the entries are then
 * inserted in batches within one transaction, so a source that cannot be read fails before the
 * target is touched.
 */
#include "schema/TemplateMaker.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace axle::schema {

namespace {

using WubiEntry = std::pair<QString, QString>;  // character, code

// Rows per INSERT statement: few enough for every engine's limit on bound values.
constexpr int kRowsPerStatement = 250;

// Numbers the connections, since Qt replaces an existing connection when a name is used twice.
QAtomicInteger<int> sourceCounter;

// The single-character entries of the source's goucima table, read over a
// read-only connection of its own.
std::vector<WubiEntry> readWubiSource(const QString& path)
{
    if (!QFileInfo(path).isFile()) throw DbError(QStringLiteral("找不到五笔码表文件: ") + path);
    const QString connection = QStringLiteral("axle-wubi-%1").arg(sourceCounter.fetchAndAddRelaxed(1));
    std::vector<WubiEntry> entries;
    // An error is kept here and thrown only after the block, when the connection has been removed.
    // The block itself ends the lives of the query and the database handle, which Qt requires
    // before removeDatabase.
    QString failure;
    {
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        source.setDatabaseName(path);
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!source.open()) {
            failure = source.lastError().text();
        } else {
            QSqlQuery query(source);
            query.setForwardOnly(true);
            // SQLite's length() counts characters, not bytes.
            if (query.exec(QStringLiteral("SELECT zi, goucima FROM goucima WHERE length(zi) = 1 AND goucima <> ''"))) {
                while (query.next()) entries.emplace_back(query.value(0).toString(), query.value(1).toString());
            } else {
                failure = query.lastError().text();
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!failure.isEmpty()) throw DbError(QStringLiteral("无法读取五笔码表文件 %1: %2").arg(path, failure.trimmed()));
    return entries;
}

void insertEntries(Database& db, const WubiEntry* first, int count)
{
    QStringList rows;
    Binds binds;
    // Each row binds two values under numbered names, so a full batch of 250 rows carries 500.
    for (int i = 0; i < count; ++i) {
        const QString hz = QStringLiteral("hz%1").arg(i);
        const QString wb = QStringLiteral("wb%1").arg(i);
        rows << QStringLiteral("(:%1, :%2)").arg(hz, wb);
        binds.insert(hz, first[i].first);
        binds.insert(wb, first[i].second);
    }
    db.exec(QStringLiteral("INSERT INTO ChinaWbM (CH_HZ, CH_WBJM) VALUES ") + rows.join(QLatin1Char(',')), binds);
}

}  // namespace

QString defaultWubiSource() { return QStringLiteral("/usr/share/ibus-table/tables/wubi-jidian86.db"); }

void loadChinaWbM(Database& db, const QString& wubiSource)
{
    const std::vector<WubiEntry> entries = readWubiSource(wubiSource);
    Transaction tx(db);
    const int total = static_cast<int>(entries.size());
    // The last batch takes the remainder: 600 entries go in as 250, 250 and 100, and an empty
    // source inserts nothing.
    for (int start = 0; start < total; start += kRowsPerStatement)
        insertEntries(db, entries.data() + start, std::min(kRowsPerStatement, total - start));
    tx.commit();
}

}  // namespace axle::schema
