#include "shell/Startup.h"

#include "common/DatabaseOpening.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "shell/DatabaseUpgrade.h"
#include "shell/FirstStart.h"
#include "shell/ProgramExit.h"
#include "shell/TForm_help_ywdh.h"
#include "shell/TForm_main.h"
#include "shell/TForm_xtzt.h"

#include <QApplication>
#include <QDir>

namespace axle {

namespace {

QString refusal(const QString& why) { return kOpenDatabaseFailedText + QLatin1Char('\n') + why; }

QString startFailureText(const ServerConfig& server, const DbError& error)
{
    // The program's own refusal names the file or the server already.
    if (!isEngineError(error)) return refusal(error.text());
    const QString message = userMessage(error);
    if (server.engine != Engine::Sqlite) return refusal(message);
    const QString file = server.sqliteFile(kBuiltInDatabase);
    if (message == kDatabaseDamagedText) return refusal(notAxleFileText(file));
    return refusal(QStringLiteral("数据库文件 %1：%2").arg(file, message));
}

}  // namespace

DataModuleStart openDataModule(const ServerConfig& server)
{
    DataModuleStart start;
    try {
        ensureBuiltInDatabase(server);
        installData(std::make_unique<TData>(server));
        start.administratorNeedsPassword = administratorNeedsPassword(Data().Conn());
        upgradeOpenedDatabase(Data().Conn());
    } catch (const DbError& error) {
        installData(nullptr);
        return {startFailureText(server, error)};
    }
    return start;
}

void reportUncaught(const std::exception& failure)
{
    QString text = kInternalErrorText;
    if (const auto* error = dynamic_cast<const DbError*>(&failure))
        text = userMessage(*error);
    else
        qCritical("uncaught exception: %s", failure.what());
    ShowMessageKind(text, QStringLiteral("3"), QString(), kApplicationTitle);
}

int runAxle()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The folders beside the program that backups and pictures are written to.
    for (const char* folder : {"BackUp", "Picture"}) QDir(programFolder()).mkpath(QString::fromLatin1(folder));
    const DataModuleStart start = openDataModule(serverFromSettings());
    if (!start.refusal.isEmpty()) {
        ShowMessageKind(start.refusal, QStringLiteral("3"), QString(), kApplicationTitle);
        return 1;
    }
    if (start.administratorNeedsPassword) {
        TForm_first_start setup(Data().Conn());
        if (Platform::instance().execModal(&setup) != QDialog::Accepted) return 0;
    }
    mainWindow();  // made hidden now, shown after sign-in
    TForm_xtzt chooser;
    chooser.show();
    if (programEndRequested()) return 0;
    const int exitCode = QApplication::exec();
    closeNavigationPanel();  // keeps where the user left it for the next start
    return exitCode;
}

}  // namespace axle
