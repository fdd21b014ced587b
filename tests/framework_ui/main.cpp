// The widget tests run offscreen in one QApplication; the progress service needs its
// manager once per process, as the application core's start-up makes it.
#include "casewatchdog.h"
#include "base/progress.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    InitProgressManager();
    ::testing::InitGoogleTest(&argc, argv);
    qiro::test::InstallCaseWatchdog();
    return RUN_ALL_TESTS();
}
