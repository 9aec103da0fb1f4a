#include "shell/DatabaseUpgrade.h"

#include "common/UserContext.h"
#include "schema/SearchIndexes.h"

#include <QApplication>
#include <QProgressDialog>

namespace axle {

void upgradeOpenedDatabase(Database& db)
{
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
