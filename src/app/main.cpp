// AXLE: the business system of an auto-parts trader.

#include "app/ModuleWindows.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "platform/ButtonKeys.h"
#include "platform/HeapTuning.h"
#include "platform/Platform.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt carries no exception through its event loop: one that a window's
// handler let through is reported here, and the program goes on.
class AxleApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& failure) {
            axle::reportUncaught(failure);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    AxleApplication app(argc, argv);
    axle::pressButtonsAtOnce(app);
    QApplication::setApplicationName(QStringLiteral("AXLE"));
    // Qt's own buttons and dialogs speak Chinese too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    axle::Platform::install(axle::makeRealPlatform(axle::settingsFile()));
    // The windows of the modules above the shell, behind their menu items.
    axle::registerModuleWindows();
    int exitCode = 1;
    try {
        exitCode = axle::runAxle();
    } catch (const std::exception& failure) {
        axle::reportUncaught(failure);
    }
    // The connections close while Qt SQL is still there: the data module is
    // a static, and statics go after main() returns, in an order no code here
    // decides.
    axle::installData(nullptr);
    return exitCode;
}
