// The frontoffice tests need a QApplication (the windows) and the global data object; they
// run on the offscreen platform.
#include "casewatchdog.h"
#include "framework/ui/globaldata.h"
#include "frontoffice/checklists/checklistdatamod.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The checklist module is made on first use and kept for the session, with its input
// windows. Each case starts without one, as a new session does, whatever ran before it;
// (the lifetime case's child keeps its module for the program's end on purpose).
class DropChecklistModule : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (!qEnvironmentVariableIsSet("QIRO_CHECKLIST_LIFETIME_CHILD"))
            delete Tchecklist_data_mod::Instance();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Qiro"));
    TZGlobalData globalData;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropChecklistModule);
    qiro::test::InstallCaseWatchdog();
    return RUN_ALL_TESTS();
}
