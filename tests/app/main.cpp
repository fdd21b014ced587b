/*
 * Runs the registered tests while one Qt core application object stays alive.
 */
#include "casewatchdog.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    qiro::test::InstallCaseWatchdog();
    return RUN_ALL_TESTS();
}
