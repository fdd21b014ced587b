// The widget tests need a QApplication; they run on the offscreen platform.
#include "casewatchdog.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Qiro"));
    ::testing::InitGoogleTest(&argc, argv);
    qiro::test::InstallCaseWatchdog();
    return RUN_ALL_TESTS();
}
