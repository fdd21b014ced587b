// Program instances per user and data folder, the splash, and the small helpers.
#include "framework/ui/programinfo.h"
#include "framework/ui/smallhelpers.h"

#include "../support/widgets/widgettestsupport.h"

#include "controls/zstdctrls.h"
#include "qtwait.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs real program instances, sockets and dialogs inside one test process and checks what they
// leave behind. Several TZProgramInfo objects on one temporary folder stand for several running
// copies: constructing one adds it to a list file in that folder, destroying it removes it, and
// its place in the list gives its number. A copy also listens on a local socket, but only once the
// event loop runs, so tests wait for that before another copy calls it. The remaining tests cover
// the splash, the parsers, the printer texts and three small dialogs, which are answered from code
// because they block.
TEST(ProgramInfoTest, CopiesRegisterInOrderAndUnregister)
{
    QTemporaryDir dir;
    auto first = std::make_unique<TZProgramInfo>(nullptr, dir.path());
    EXPECT_EQ(first->InstanceNumber(), 1);
    TZProgramInfo second(nullptr, dir.path());
    EXPECT_EQ(second.InstanceNumber(), 2);
    EXPECT_EQ(second.RegisteredInstances(), (QStringList{first->ServerName(), second.ServerName()}));
    first.reset();
    EXPECT_EQ(second.InstanceCount(), 1) << "the oldest copy still running comes first";

    QTemporaryDir otherFolder;
    TZProgramInfo elsewhere(nullptr, otherFolder.path());
    EXPECT_EQ(elsewhere.InstanceNumber(), 1) << "another data folder counts apart";
}

TEST(ProgramInfoTest, ACopyBeyondTheMaximumAsksTheFirstToComeForward)
{
    QTemporaryDir dir;
    TZProgramInfo first(nullptr, dir.path());
    EXPECT_FALSE(first.Listening()) << "the socket waits for the message loop";
    // The wait runs the event loop, which lets the first copy open its socket. Without it the
    // second copy would have nobody to call and no raise request could arrive.
    QIRO_WAIT_TRUE(first.Listening(), 5000);
    QSignalSpy raised(&first, &TZProgramInfo::RaiseRequested);
    int exitCode = -1;
    // ExitProcess hands out a reference to a callable shared by the whole process. It is swapped
    // so that CheckInstances records the exit code instead of ending the test run, and the old one
    // must be put back at the end.
    const auto previousExit = TZProgramInfo::ExitProcess();
    TZProgramInfo::ExitProcess() = [&exitCode](int code) { exitCode = code; };
    {
        TZProgramInfo second(nullptr, dir.path());
        // With a maximum of 1, this copy is number 2 and so one too many: CheckInstances calls the
        // first copy, takes its own entry off the list and exits with code 0.
        second.SetMaxInstances(1);
        second.CheckInstances();
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(first.InstanceCount(), 1) << "its registration is removed";
    }
    // The request travels over the socket and is only read when the event loop runs here.
    // QSignalSpy::wait counts only signals that arrive during the wait, so nothing before it may
    // process events.
    EXPECT_TRUE(raised.wait(2000));
    {
        TZProgramInfo third(nullptr, dir.path());
        third.SetMaxInstances(1);
        QString asked;
        third.OnInstanceFail = [&asked](TZProgramInfo *, const QString &server) { asked = server; };
        // The block above left 0 here. Going back to -1 makes an unchanged value prove that no
        // exit was called.
        exitCode = -1;
        third.CheckInstances();
        EXPECT_EQ(asked, first.ServerName());
        EXPECT_EQ(exitCode, -1) << "a handler replaces the exit";
    }
    TZProgramInfo::ExitProcess() = previousExit;
}

TEST(ProgramInfoTest, TheSocketIsTheUsersAloneAndCopiesOfEveryVersionReachIt)
{
    QTemporaryDir dir;
    auto first = std::make_unique<TZProgramInfo>(nullptr, dir.path());
    QIRO_WAIT_TRUE(first->Listening(), 5000);
    // Where Qt's local sockets keep theirs: a copy of an earlier version finds it.
    const QString path = QDir(QDir::tempPath()).absoluteFilePath(first->ServerName());
    const QFileInfo socketFile(path);
    ASSERT_TRUE(socketFile.exists()) << path.toStdString();
    // Masks out the owner's bits and compares the rest with an empty set, so a single group or
    // other permission fails the test.
    EXPECT_EQ(socketFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions())
        << "no other user may connect";
    QSignalSpy raised(first.get(), &TZProgramInfo::RaiseRequested);
    {
        QLocalSocket other;
        other.connectToServer(first->ServerName());
        ASSERT_TRUE(other.waitForConnected(2000)) << other.errorString().toStdString();
        other.write("hello\n");
        ASSERT_TRUE(other.waitForBytesWritten(2000));
        // The listening copy closes the connection once it has dealt with the line. Waiting for
        // that matters: a count of 0 taken earlier could just mean that the line was still unread.
        QIRO_WAIT_TRUE(other.state() == QLocalSocket::UnconnectedState, 5000);
        EXPECT_EQ(raised.count(), 0) << "only a call to raise raises";
    }
    QLocalSocket older;
    older.connectToServer(first->ServerName());
    ASSERT_TRUE(older.waitForConnected(2000)) << older.errorString().toStdString();
    older.write("raise\n");
    ASSERT_TRUE(older.waitForBytesWritten(2000));
    EXPECT_TRUE(raised.wait(2000));
    QIRO_WAIT_TRUE(older.state() == QLocalSocket::UnconnectedState, 5000);
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path)) << "the socket goes with the copy";
}

TEST(ProgramInfoTest, NinetyNineRegistrationsRefuseTheNextAndStaleOnesAreDropped)
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<TZProgramInfo>> copies;
    // The vector keeps the 99 copies alive, since a destroyed copy would give its place back and
    // the next registration would then succeed.
    for (int i = 0; i < 99; ++i)
        copies.push_back(std::make_unique<TZProgramInfo>(nullptr, dir.path()));
    try {
        TZProgramInfo one(nullptr, dir.path());
        FAIL() << "the 100th registration must fail";
    } catch (const EProgramInstances &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("No more instances can be start"));
    }
    // Empties the list first, so that the line written by hand below is the only entry the fresh
    // copy finds.
    copies.clear();
    // A copy that crashed left its line; a process id that does not run any more
    // does not count.
    QFile registry(dir.filePath(QStringLiteral("MapFile_") + QCoreApplication::applicationFilePath().section('/', -1)));
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    // An entry is one line: the process id, a bar, then the server name. If this one counted, the
    // fresh copy would be number 2 instead of 1.
    registry.write("999999999|gone-copy\n");
    registry.close();
    TZProgramInfo fresh(nullptr, dir.path());
    EXPECT_EQ(fresh.InstanceNumber(), 1);
}

TEST(ProgramInfoTest, RegistryWritesLeaveOnlyTheListAndReuseALeftLockFile)
{
    QTemporaryDir dir;
    const QString registryName = QStringLiteral("MapFile_") + QCoreApplication::applicationFilePath().section('/', -1);
    // A copy that died while holding the registry left its lock file behind.
    QFile leftLock(dir.filePath(registryName + QStringLiteral(".lock")));
    ASSERT_TRUE(leftLock.open(QIODevice::WriteOnly));
    leftLock.write("4711\nqiro\n");
    leftLock.close();
    {
        // The inner scope ends both copies before the folder is examined, because the checks below
        // describe the state after the last one has gone.
        TZProgramInfo first(nullptr, dir.path());
        TZProgramInfo second(nullptr, dir.path());
        EXPECT_EQ(second.InstanceNumber(), 2);
        QFile registry(dir.filePath(registryName));
        ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
        const QByteArray text = registry.readAll();
        EXPECT_TRUE(text.contains(first.ServerName().toUtf8()) && text.contains(second.ServerName().toUtf8()))
            << text.constData();
    }
    // The list is written in place, under the lock: no other file stays beside it, the
    // list is the user's alone, and the last copy's going leaves it empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{registryName, registryName + QStringLiteral(".lock")}));
    QFile registry(dir.filePath(registryName));
    EXPECT_EQ(registry.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                        QFileDevice::WriteOther),
              QFileDevice::Permissions());
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(registry.readAll().trimmed().isEmpty());
    TZProgramInfo again(nullptr, dir.path());
    EXPECT_EQ(again.InstanceNumber(), 1);
}

TEST(ProgramInfoTest, SplashShowsThePictureAndHides)
{
    QTemporaryDir dir;
    TZProgramInfo info(nullptr, dir.path());
    QPixmap picture(120, 80);
    picture.fill(Qt::blue);
    info.SetSplashScreen(picture);
    info.SetSplashTime(-1);
    // Loaded brings up the splash, so the picture and the time are set before it. The window takes
    // the picture's size, and after HideSplash the pointer is null and must not be used.
    info.Loaded();
    ASSERT_NE(info.SplashWindow(), nullptr);
    EXPECT_EQ(info.SplashWindow()->size(), QSize(120, 80));
    EXPECT_TRUE(info.SplashWindow()->isVisible());
    info.HideSplash();
    EXPECT_EQ(info.SplashWindow(), nullptr);
}

TEST(SmallHelpersTest, SafeParsers)
{
    const struct
    {
        // The whole text has to parse, apart from surrounding blanks: "1,5" gives 0 and not 1,
        // just as "12a" gives 0 and not 12 below. A caller therefore cannot tell bad input from a
        // real zero.
        QString text;
        double number;
    } floats[] = {{"1.5", 1.5}, {"1,5", 0}, {"", 0}, {" -2.25 ", -2.25}, {"abc", 0}};
    for (const auto &c : floats)
        EXPECT_EQ(SafeStrToFloat(c.text), c.number) << c.text.toStdString();
    const struct
    {
        QString text;
        int number;
    } ints[] = {{"12", 12}, {"12a", 0}, {"", 0}, {"-7", -7}};
    for (const auto &c : ints)
        EXPECT_EQ(SafeStrToInt(c.text), c.number) << c.text.toStdString();
}

TEST(SmallHelpersTest, PrinterStatusText)
{
    EXPECT_EQ(PrinterStatusText(0), QStringLiteral("Kész"));
    EXPECT_EQ(PrinterStatusText(0x80), QStringLiteral("Nem elérhető"));
    // 0x88 is 0x80 plus 0x08, and the names are joined with the lower bit first. Zero has a text
    // of its own, while an unknown flag alone gives an empty string.
    EXPECT_EQ(PrinterStatusText(0x88), QStringLiteral("Papírelakadás, Nem elérhető"));
    EXPECT_EQ(PrinterStatusText(0x1000000), QString()) << "flags outside the list are not named";
    EXPECT_EQ(PrinterStatusText(PrinterStatusPaused, QStringLiteral("Karbantartás")),
              QStringLiteral("Szüneteltetve (Karbantartás)"));
    // Busy with other jobs still takes a print; paused, refusing or out of paper does not.
    const struct
    {
        // One blocking flag outweighs the others: printing alone takes jobs, printing with paper
        // out does not.
        quint32 status;
        bool takes;
    } states[] = {{0, true},
                  {PrinterStatusPrinting, true},
                  {PrinterStatusBusy | PrinterStatusProcessing, true},
                  {PrinterStatusPaused, false},
                  {PrinterStatusNotAvailable, false},
                  {PrinterStatusPrinting | PrinterStatusPaperOut, false}};
    for (const auto &s : states)
        EXPECT_EQ(PrinterTakesJobs(s.status), s.takes) << s.status;
    // Both variables start with wrong values to show that the call replaces them. On a machine
    // without printers the list is empty, so the index has to be negative to stay below its size.
    QStringList printers{"stale"};
    int defaultIndex = 5;
    GetPrinterList(printers, defaultIndex);
    EXPECT_FALSE(printers.contains("stale"));
    EXPECT_LT(defaultIndex, printers.size());
    QString name, driver, comment, location, port;
    quint32 status = 0;
    // The list size is one past the last valid index, so this must throw however many printers the
    // machine has.
    EXPECT_ANY_THROW(GetPrinterInfo(printers.size(), name, driver, status, comment, location, port));
}

TEST(SmallHelpersTest, CancelledFolderChoiceKeepsTheFolder)
{
    QString folder = QStringLiteral("/tmp");
    // Has to exist before the call, since SelectFolderDialog does not return until its dialog is
    // closed.
    qiro::test::ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    EXPECT_FALSE(SelectFolderDialog(folder));
    EXPECT_EQ(folder, QStringLiteral("/tmp"));
}

TEST(SmallHelpersTest, WaitWindowCancelSetsTheStopFlag)
{
    // The flag is global and outlives the form. It is cleared first so that only the click can set
    // it, and again at the end so that later tests do not start out stopped.
    qiro::EdifactStopFlag() = false;
    TFormMessage form;
    form.show();
    QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    EXPECT_TRUE(qiro::EdifactStopFlag());
    EXPECT_FALSE(form.isVisible());
    qiro::EdifactStopFlag() = false;
}

TEST(SmallHelpersTest, MixedLogEntryShowsTheEntry)
{
    // The texts are copied out while the form is open, because ShowMixedLogEntry returns only
    // after it has been accepted.
    QString shownUser, shownMemo;
    qiro::test::ModalAnswerer answer([&](QWidget *modal) {
        auto *form = qobject_cast<Tmixed_log_show_frm *>(modal);
        ASSERT_NE(form, nullptr);
        shownUser = form->ebx_user->text();
        shownMemo = form->memo->toPlainText();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Napló adatai"));
        form->accept();
    });
    ShowMixedLogEntry("partner", "kissa", "Módosítás", QDateTime(QDate(2026, 1, 2), QTime(10, 0)), "127.0.0.1",
                      "WS01", "NAME: Kiss -> Nagy");
    EXPECT_EQ(shownUser, QStringLiteral("kissa"));
    EXPECT_EQ(shownMemo, QStringLiteral("NAME: Kiss -> Nagy"));
}

} // namespace
