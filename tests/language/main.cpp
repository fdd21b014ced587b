// The language tests need an application object: the progress service and the data
// sets use Qt's timers and event loop.
#include "casewatchdog.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    qiro::test::InstallCaseWatchdog();
    return RUN_ALL_TESTS();
}
