#include "shell/DatabaseUpgrade.h"

#include "common/UserContext.h"
#include "schema/ChangeNotices.h"
#include "schema/NumberIndexes.h"
#include "schema/SearchIndexes.h"
#include "schema/TemplateMaker.h"

#include <QApplication>
#include <QProgressDialog>

namespace axle {

namespace {

// Open-lock registrations name their program (host, process, session) since
// this version; a database made before gets the columns, empty for old rows.
void addOpenLockColumns(Database& db)
{
    const QStringList present = db.columns(QStringLiteral("TempTable"));
    const std::pair<QLatin1String, QLatin1String> added[] = {{QLatin1String("myhost"), QLatin1String("TEXT")},
                                                            {QLatin1String("mypid"), QLatin1String("INTEGER")},
                                                            {QLatin1String("mysession"), QLatin1String("TEXT")}};
    for (const auto& [name, type] : added)
        if (!present.contains(name, Qt::CaseInsensitive))
            db.exec(QStringLiteral("ALTER TABLE TempTable ADD COLUMN %1 %2").arg(name, type));
}

// The wage year and month of ZYGL002 are numbers since this version (a
// month range compared as texts put "10" before "9"); a database made before
// gets the columns as numbers, its rows kept.
void makeWageMonthsNumbers(Database& db)
{
    const bool sqlite = db.engine() == Engine::Sqlite;
    const QString type =
        db.scalar(sqlite ? QStringLiteral("SELECT type FROM pragma_table_info('ZYGL002') WHERE lower(name) = 'nf'")
                         : QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
                                          "to_regclass('zygl002') AND attname = 'nf' AND NOT attisdropped"))
            .toString();
    if (type.isEmpty() || type.contains(QLatin1String("int"), Qt::CaseInsensitive)) return;
    const QString number = QStringLiteral("CAST(NULLIF(trim(%1), '') AS INTEGER)");
    Transaction tx(db);
    if (!sqlite) {
        db.exec(QStringLiteral("ALTER TABLE ZYGL002 ALTER COLUMN nf TYPE INTEGER USING %1, "
                               "ALTER COLUMN yf TYPE INTEGER USING %2")
                    .arg(number.arg(QLatin1String("nf")), number.arg(QLatin1String("yf"))));
    } else {
        // SQLite changes no column type: the table is made anew and its rows copied.
        const QString script = schema::schemaScript(Engine::Sqlite);
        const qsizetype start = script.indexOf(QLatin1String("CREATE TABLE ZYGL002 ("));
        const QString create = script.mid(start, script.indexOf(QLatin1String(");"), start) + 1 - start);
        QStringList columns = db.columns(QStringLiteral("ZYGL002"));
        QStringList values = columns;
        for (QString& value : values)
            if (value == QLatin1String("nf") || value == QLatin1String("yf")) value = number.arg(value);
        db.exec(QStringLiteral("ALTER TABLE ZYGL002 RENAME TO ZYGL002_text"));
        db.exec(create);
        db.exec(QStringLiteral("INSERT INTO ZYGL002 (%1) SELECT %2 FROM ZYGL002_text")
                    .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
        db.exec(QStringLiteral("DROP TABLE ZYGL002_text"));
    }
    tx.commit();
}

}  // namespace

void upgradeOpenedDatabase(Database& db)
{
    addOpenLockColumns(db);
    makeWageMonthsNumbers(db);
    // Header tables are small beside the stock: no progress window.
    if (!schema::numberIndexesPresent(db)) schema::buildNumberIndexes(db);
    if (!schema::viewsCurrent(db)) schema::rebuildViews(db);
    if (!schema::changeNoticesPresent(db)) schema::buildChangeNotices(db);
    if (schema::searchIndexesPresent(db)) return;
    QProgressDialog progress(QStringLiteral("正在为数据库建立查询索引，请稍候..."), QString(), 0, 1);
    progress.setWindowTitle(kApplicationTitle);
    progress.setCancelButton(nullptr);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    QApplication::processEvents();
    schema::buildSearchIndexes(db, [&](int done, int steps) {
        progress.setMaximum(steps);
        progress.setValue(done);
        QApplication::processEvents();
    });
}

}  // namespace axle
