/*
 * Prepares Qt and gtest and runs the tests. The platform variables and the dialog attribute are
 * set before the QApplication is built, since it reads them while starting; a QT_QPA_PLATFORM
 * given from outside is kept.
 */
#include "support/TestMain.h"

#include "platform/ButtonKeys.h"
#include "support/TestDatabases.h"
#include "support/TestPlatform.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace axle::test {

int runTests(int argc, char** argv, const std::function<void()>& atStart)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    pressButtonsAtOnce(app);
    if (atStart) atStart();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(templateEnvironment());
    installTestPlatformListener();
    return RUN_ALL_TESTS();
}

}  // namespace axle::test
