// The repairorder tests need a QApplication (the windows) and the global data object; they
// run on the offscreen platform.
#include "casewatchdog.h"
#include "framework/ui/globaldata.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Qiro"));
    TZGlobalData globalData;
    ::testing::InitGoogleTest(&argc, argv);
    qiro::test::InstallCaseWatchdog();
    return RUN_ALL_TESTS();
}
