// A tablet session has no main window: the checklist module then belongs to the
// application, with its parentless input windows. A program that ends with the module
// still alive, through its event loop or without one, must end cleanly. Each ending runs
// in a child process of this executable, which is the only way to watch a program end.
#include "../masterdata/registertestsupport.h"

#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/touch/virtualkeyboardform.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

using registertest::RegisterTest;

namespace {

constexpr char kChildMode[] = "QIRO_CHECKLIST_LIFETIME_CHILD";
constexpr char kChildCase[] = "ChecklistModuleLifetime.ChildEndsWithTheModuleAlive";

class ChecklistModuleLifetime : public RegisterTest
{
};

} // namespace

// The child's half: makes the module as a tablet session does and leaves it, with a
// keyboard shown, to the program's end.
TEST_F(ChecklistModuleLifetime, ChildEndsWithTheModuleAlive)
{
    const QByteArray mode = qgetenv(kChildMode);
    if (mode.isEmpty())
        GTEST_SKIP() << "the child half of ChecklistModuleLifetimeEnd";
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(CreateChecklistDataModule());
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    ASSERT_NE(dm, nullptr);
    ASSERT_TRUE(dm->virtual_keyboard_numpad);
    dm->virtual_keyboard_numpad->show();
    if (mode == "loop") {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QApplication::exec();
        // The end of the event loop took the module and its windows.
        EXPECT_EQ(Tchecklist_data_mod::Instance(), nullptr);
    }
}

TEST(ChecklistModuleLifetimeEnd, AProgramEndingWithTheModuleAliveEndsCleanly)
{
    if (qEnvironmentVariableIsSet(kChildMode))
        GTEST_SKIP() << "already the child";
    for (const char *mode : {"loop", "noloop"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildMode), QString::fromLatin1(mode));
        // The child runs its one case whole, whatever shard or order this process runs.
        for (const char *name : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHUFFLE", "GTEST_RANDOM_SEED",
                                 "GTEST_FILTER", "GTEST_BRIEF", "GTEST_REPEAT"})
            env.remove(QString::fromLatin1(name));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(kChildCase)});
        ASSERT_TRUE(child.waitForFinished(180000)) << mode;
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << mode << "\n" << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << mode << "\n" << output.toStdString();
        // It ran, it was not skipped.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << mode << "\n" << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << mode << "\n" << output.toStdString();
    }
}
