// DBREST: restores a backup file of AXLE into a database of the server that
// axle.ini beside the program names.

#include "platform/ButtonKeys.h"
#include "platform/HeapTuning.h"
#include "platform/Platform.h"
#include "platform/ServerSettings.h"
#include "restore/TForm_Data.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    axle::pressButtonsAtOnce(app);
    QApplication::setApplicationName(QStringLiteral("DBREST"));
    // Qt's own buttons and the file dialog speak Chinese too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    const QString folder = QCoreApplication::applicationDirPath();
    const QString settings = QDir(folder).filePath(QStringLiteral("axle.ini"));
    axle::Platform::install(axle::makeRealPlatform(settings));
    return axle::restore::runRestoreTool(axle::serverFromIni(settings, folder));
}
