#include "shell/Startup.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "common/UserContext.h"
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

int runAxle()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The folders beside the program that backups and pictures are written to.
    for (const char* folder : {"BackUp", "Picture"}) QDir(programFolder()).mkpath(QString::fromLatin1(folder));
    const ServerConfig server = serverFromSettings();
    try {
        ensureBuiltInDatabase(server);
        installData(std::make_unique<TData>(server));
        upgradeOpenedDatabase(Data().Conn());
    } catch (const DbError& error) {
        ShowMessageKind(error.text(), QStringLiteral("3"), QString(), kApplicationTitle);
        return 1;
    }
    if (administratorNeedsPassword(Data().Conn())) {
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
