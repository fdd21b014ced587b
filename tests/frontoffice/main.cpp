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
// and none is left for the application's end, when its parentless windows would be
// deleted after the widgets' machinery has gone.
class DropChecklistModule : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { delete Tchecklist_data_mod::Instance(); }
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
