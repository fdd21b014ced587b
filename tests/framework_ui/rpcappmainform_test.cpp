#include "framework/ui/rpcappmainform.h"

#include "base/advsignals.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zhtmlhelp.h"
#include "framework/ui/advloggercontroller.h"
#include "framework/ui/logviewerform.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ShellWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { window = std::make_unique<TZRPCApplicationMainForm>(); }
    void TearDown() override { window.reset(); }

    qiro::test::MessageDialogRecorder recorder{mrOk};
    std::unique_ptr<TZRPCApplicationMainForm> window;
};

// A peer on the window's channel, as the core's channel is.
class CoreChannel
{
public:
    explicit CoreChannel(TZRPCApplicationMainForm *window)
    {
        channel.RegisterHandler(2001, TAdvSignalHandler::Of<&CoreChannel::Close>(this));
        channel.ConnectTo(window->Channel());
    }
    void Close(const TAdvSignalRec &) { ++closeSignals; }

    TAdvSignalChannel channel;
    int closeSignals = 0;
};

} // namespace

TEST_F(ShellWindowTest, TheLogViewerShowsTheRunningLog)
{
    Logger->Info(QStringLiteral("shell"), QStringLiteral("before the viewer"));
    ASSERT_TRUE(qiro::test::showAndActivate(window.get()));
    window->MaintenanceMenu->popup(window->mapToGlobal(QPoint(10, 10)));
    qiro::test::clickMenuItem(window->MaintenanceMenu, window->ShowLogViewerActn);
    QIRO_WAIT_TRUE(window->GetLogViewer()->isVisible(), 5000);
    QPlainTextEdit *memo = window->GetLogViewer()->CurrentLogMemo;
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("before the viewer")));
    Logger->Info(QStringLiteral("shell"), QStringLiteral("while the viewer shows"));
    QIRO_WAIT_TRUE(memo->toPlainText().contains(QStringLiteral("while the viewer shows")), 5000);
    const QStringList all = memo->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(window->GetLogViewer()->LastLines(3), all.mid(all.size() - 3));

    // Close closes the viewer; the viewer stays for the next time.
    QTest::mouseClick(window->GetLogViewer()->CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(window->GetLogViewer()->isVisible());
}

TEST_F(ShellWindowTest, SignalOneThousandShowsTheLogViewer)
{
    TAdvSignalChannel core;
    core.ConnectTo(window->Channel());
    core.Send(MakeSignal(1000));
    EXPECT_TRUE(window->GetLogViewer()->isVisible());
}

TEST_F(ShellWindowTest, OnlyCriticalRecordsOpenTheErrorWindow)
{
    QStringList shown;
    window->GetHooks().ShowCriticalError = [&](const QString &message) { shown.append(message); };
    Logger->Debug(QStringLiteral("shell"), QStringLiteral("a debug record"));
    Logger->Critical(QStringLiteral("shell"), QStringLiteral("a critical record"));
    QIRO_WAIT_EQ(shown.size(), 1, 5000);
    EXPECT_EQ(shown.first(), QStringLiteral("a critical record"));

    // Without the error-report window the program's error box shows it.
    window->GetHooks().ShowCriticalError = nullptr;
    Logger->Critical(QStringLiteral("shell"), QStringLiteral("another critical record"));
    QIRO_WAIT_TRUE(recorder.messages().contains(QStringLiteral("another critical record")), 5000);
    EXPECT_EQ(recorder.records().last().DlgType, mtError);
}

TEST_F(ShellWindowTest, AutoConnectNeedsAServerManager)
{
    int connects = 0;
    window->GetHooks().AutoConnect = [&] { ++connects; };
    window->AutoConnectTimer->start();
    QIRO_WAIT_TRUE(!window->AutoConnectTimer->isActive(), 5000);
    EXPECT_EQ(connects, 0);
    EXPECT_FALSE(window->ConnectActn->isEnabled());
    EXPECT_FALSE(window->DisconnectActn->isEnabled());

    window->GetHooks().HasServerManager = [] { return true; };
    window->AutoConnectTimer->start();
    QIRO_WAIT_EQ(connects, 1, 5000);
    EXPECT_FALSE(window->AutoConnectTimer->isActive());
    EXPECT_TRUE(window->ConnectActn->isEnabled());
    EXPECT_TRUE(window->DisconnectActn->isEnabled());
    QTest::qWait(0);
    EXPECT_EQ(connects, 1);
}

// The timer only waits for the window to be on screen: a shown window connects as soon
// as it is exposed, without waiting out the interval; a hidden one waits for the tick.
TEST_F(ShellWindowTest, AShownWindowConnectsOnceExposed)
{
    int connects = 0;
    window->GetHooks().HasServerManager = [] { return true; };
    window->GetHooks().AutoConnect = [&] { ++connects; };
    window->AutoConnectTimer->setInterval(600000);
    window->AutoConnectTimer->start();
    QTest::qWait(0);
    EXPECT_EQ(connects, 0);
    window->show();
    QIRO_WAIT_EQ(connects, 1, 5000);
    EXPECT_FALSE(window->AutoConnectTimer->isActive());
    // A later exposure with the timer off connects nothing more.
    window->hide();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(0);
    EXPECT_EQ(connects, 1);
}

// At the start the login comes before the window: the connection (and the login in it)
// runs while the window is still hidden, a dialog it opens stands over the window's
// place, and the window shows once the connection is done; a window closed meanwhile
// (the program ends) stays hidden, and without a server manager it shows at once.
TEST_F(ShellWindowTest, TheStartConnectsBeforeTheWindowShows)
{
    const struct
    {
        const char *name;
        bool serverManager;
        bool closeWhileConnecting;
        int connects;
        bool shownAfter;
    } cases[] = {
        {"connects_then_shows", true, false, 1, true},
        {"closed_while_connecting", true, true, 1, false},
        {"no_server_manager", false, false, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset(); // one shell window at a time
        window = std::make_unique<TZRPCApplicationMainForm>();
        TZRPCApplicationMainForm *form = window.get();
        form->setGeometry(20, 20, 600, 450); // inside the offscreen screen: a dialog is kept on it
        int connects = 0;
        bool hiddenWhileConnecting = false;
        QPoint dialogCentre;
        form->GetHooks().HasServerManager = [&] { return c.serverManager; };
        form->GetHooks().AutoConnect = [&] {
            ++connects;
            hiddenWhileConnecting = !form->isVisible();
            QDialog login(form);
            login.resize(200, 150);
            QTimer::singleShot(0, &login, [&] {
                dialogCentre = login.frameGeometry().center();
                login.reject();
            });
            login.exec();
            if (c.closeWhileConnecting)
                form->close();
        };
        form->ConnectBeforeShowing();
        EXPECT_FALSE(form->isVisible()) << "nothing happens before the message loop runs";
        if (c.shownAfter) {
            QIRO_WAIT_TRUE(form->isVisible(), 5000);
        } else {
            QIRO_WAIT_EQ(connects, 1, 5000);
            QTest::qWait(0);
            EXPECT_FALSE(form->isVisible());
        }
        EXPECT_EQ(connects, c.connects);
        if (c.connects > 0) {
            EXPECT_TRUE(hiddenWhileConnecting);
            EXPECT_LE((dialogCentre - form->geometry().center()).manhattanLength(), 10)
                << "the login stands over the window's place";
        }
        EXPECT_EQ(form->ConnectActn->isEnabled(), c.serverManager);
    }
}

// The login that opens a session leaves its window in the frame: the frame then fills the
// screen instead of keeping its own width, which cuts a wide menu bar.
TEST_F(ShellWindowTest, AFrameWithASessionsWindowOpensMaximised)
{
    for (const bool session : {true, false}) {
        SCOPED_TRACE(session ? "session" : "offline");
        window.reset();
        window = std::make_unique<TZRPCApplicationMainForm>();
        TZRPCApplicationMainForm *form = window.get();
        form->GetHooks().HasServerManager = [] { return true; };
        form->GetHooks().AutoConnect = [form, session] {
            if (session)
                form->SetClientForm(new QWidget);
        };
        form->ConnectBeforeShowing();
        QIRO_WAIT_TRUE(form->isVisible(), 5000);
        EXPECT_EQ(form->isMaximized(), session);
    }
    // A session that comes after the frame is shown (a login from its File menu) fills it too.
    ASSERT_FALSE(window->isMaximized());
    window->SetClientForm(new QWidget);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->geometry().size(), window->screen()->availableGeometry().size());
}

TEST_F(ShellWindowTest, DisconnectSendsCloseSessionToTheCore)
{
    CoreChannel core(window.get());
    window->DisconnectActn->trigger();
    EXPECT_EQ(core.closeSignals, 1);
}

TEST_F(ShellWindowTest, CommandsOfLaterVersionsSaySo)
{
    window->ShowClientManagerActn->trigger();
    window->ConnectActn->trigger();
    window->ShowDocsActn->trigger();
    ASSERT_EQ(recorder.messages().size(), 3);
    // Named by the caption of the command, in the user's language.
    const auto notAvailable = [](QAction *command) {
        return QStringLiteral("A(z) \"%1\" funkció ebben a verzióban nem érhető el.")
            .arg(command->text().remove(QLatin1Char('&')));
    };
    EXPECT_EQ(recorder.messages()[0], notAvailable(window->ShowClientManagerActn));
    EXPECT_EQ(recorder.messages()[1], notAvailable(window->ConnectActn));
    EXPECT_EQ(recorder.messages()[2],
              QStringLiteral("Online help is only available when the Qiro client is connected to a system!"));
}

TEST_F(ShellWindowTest, HelpWithoutABrowserSaysTheHelpWasNotFound)
{
    window->GetHooks().IsConnected = [] { return true; };
    for (bool browser : {true, false}) {
        SCOPED_TRACE(browser);
        QList<QUrl> opened;
        const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
            opened.append(url);
            return browser;
        });
        QStringList messages;
        const qiro::MessageBoxHook previousHook = qiro::SetMessageBoxHook(
            [&](qiro::MessageBoxKind, const QString &text) { messages.append(text); });
        window->ShowDocsActn->trigger();
        qiro::SetUrlOpener(previous);
        qiro::SetMessageBoxHook(previousHook);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().scheme(), QStringLiteral("https"));
        EXPECT_EQ(messages.size(), browser ? 0 : 1);
        if (!browser) {
            EXPECT_TRUE(messages.first().startsWith(QStringLiteral("A súgó nem található: https://")))
                << messages.first().toStdString();
        }
    }
    EXPECT_TRUE(recorder.messages().isEmpty());
}

TEST_F(ShellWindowTest, ExitByItsShortcutClosesEvenWhenClosingFails)
{
    int closing = 0;
    window->GetHooks().Closing = [&] {
        ++closing;
        throw std::runtime_error("the server is gone");
    };
    ASSERT_TRUE(qiro::test::showAndActivate(window.get()));
    qiro::test::pressKey(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    qiro::test::pressKey(window.get(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closing, 1);
}

TEST_F(ShellWindowTest, TheStatusBarStartsOffline)
{
    EXPECT_EQ(window->StatusText(0), QStringLiteral("Offline"));
    EXPECT_EQ(window->StatusText(1), QStringLiteral("0 Active Session(s)"));
    window->SetStatusText(2, QStringLiteral("QIRO version: 3.972"));
    EXPECT_EQ(window->StatusText(2), QStringLiteral("QIRO version: 3.972"));
}
