#include "shell/DatabaseUpgrade.h"

#include "common/UserContext.h"
#include "schema/SearchIndexes.h"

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

}  // namespace

void upgradeOpenedDatabase(Database& db)
{
    addOpenLockColumns(db);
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
