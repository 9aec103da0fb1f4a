// gtest main for every test module: an offscreen QApplication, non-native
// dialogs, the buttons' keys as the program has them, a fresh test platform
// for every test, and the per-process template databases cleaned up at the end.

#include "platform/ButtonKeys.h"
#include "support/TestDatabases.h"
#include "support/TestPlatform.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    axle::pressButtonsAtOnce(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(axle::test::templateEnvironment());
    axle::test::installTestPlatformListener();
    return RUN_ALL_TESTS();
}
