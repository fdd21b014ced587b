// The crawl runs the program's windows as the program does: its application object (an
// exception out of an event handler is shown, not fatal), the global data object, the
// offscreen platform on a screen of the size users have.
#include "casewatchdog.h"
#include "crawler.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/programunits.h"
#include "framework/ui/zapplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qiro::crawl::UseCrawlScreen();
    TZApplication app(argc, argv);
    TZApplication::setApplicationDisplayName(QStringLiteral("Qiro"));
    qiro::InitializeProgramUnits();
    int result = 0;
    {
        TZGlobalData globalData;
        ::testing::InitGoogleTest(&argc, argv);
        qiro::test::InstallCaseWatchdog();
        result = RUN_ALL_TESTS();
    }
    qiro::FinalizeProgramUnits();
    return result;
}
