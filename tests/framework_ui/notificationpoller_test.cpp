// The notification poller against a scripted peer in socket-envelope mode: what it
// asks, which main-window action each event clicks, what it logs; the start-up
// warning's text by operating-system code.

#include "framework/ui/notificationpoller.h"

#include "base/logger.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "rpc/rpcsession.h"
#include "scriptedpeer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <mutex>

using qiro::test::ScriptedPeer;

namespace {

class LogCollector
{
public:
    LogCollector()
    {
        m_channel.RegisterParamsHandler(qiro::SignalLogRecord, [this](qint32, QVariant &first, QVariant &) {
            const auto *record = static_cast<const TAdvLogRecord *>(first.value<void *>());
            std::lock_guard<std::mutex> guard(m_lock);
            m_messages.append(record->Message);
        });
        Logger->Channel()->Connect(m_channel.GetHandler());
    }
    ~LogCollector() { Logger->Channel()->Disconnect(m_channel.GetHandler()); }
    QStringList messagesWith(const QString &part) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        QStringList out;
        for (const QString &m : m_messages)
            if (m.contains(part))
                out << m;
        return out;
    }

private:
    TAdvSignalChannel m_channel;
    mutable std::mutex m_lock;
    QStringList m_messages;
};

// A main window with the three menu actions the events click, counting the clicks.
class NotificationPollerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.SetServerUrl(QStringLiteral("socket"));
        session.SetUseSocketCommunication(true);
        session.SetSocketHost(QStringLiteral("127.0.0.1"));
        session.SetSocketPort(peer.port());
        session.SetTabId(QStringLiteral("T7"));
        session.SetReconnectDelay(1);
        session.SetMaxReconnectCount(0);
        for (const char *name : {"Exit1", "mi_change_password", "mi_customer_main"}) {
            auto *action = new QAction(&window);
            action->setObjectName(QString::fromLatin1(name));
            QObject::connect(action, &QAction::triggered, [this, name] { clicked << QString::fromLatin1(name); });
            window.addAction(action);
        }
    }

    QString reply(const QByteArray &result) const
    {
        return QString::fromUtf8(R"({"data":{"result":)" + result + R"(,"error":null},"tabid":"T7"})");
    }

    ScriptedPeer peer{ScriptedPeer::Mode::SocketEnvelope};
    TZRpcClientDBSession session;
    QWidget window;
    QStringList clicked;
};

TEST_F(NotificationPollerTest, EachReplyClicksItsActionOrLogs)
{
    struct Case
    {
        const char *name;
        QByteArray result;    // the `result` of the reply
        const char *clicked;  // the action clicked, or null
        const char *logged;   // a log text expected, or null
    } const cases[] = {
        {"empty object", "{}", nullptr, nullptr},
        {"empty object as text", R"("{}")", nullptr, nullptr},
        {"null", "null", nullptr, nullptr},
        {"create", R"({"event":"command","data":"Application.Create"})", nullptr, nullptr},
        {"deactivate", R"({"event":"command","data":"Application.Deactivate"})", nullptr, nullptr},
        {"destroy", R"({"event":"command","data":"Application.Destroy"})", "Exit1", nullptr},
        {"destroy as text", R"("{\"event\":\"command\",\"data\":\"Application.Destroy\"}")", "Exit1", nullptr},
        {"change password", R"({"event":"menu","data":"changePassword"})", "mi_change_password", nullptr},
        {"partner", R"({"event":"menu","data":"partner"})", "mi_customer_main", nullptr},
        {"unknown command", R"({"event":"command","data":"Foo"})", nullptr,
         R"(Unknown notification data: "Foo" for event: "command")"},
        {"unknown menu", R"({"event":"menu","data":"Bar"})", nullptr,
         R"(Unknown notification data: "Bar" for event: "menu")"},
        {"unknown event", R"({"event":"other","data":"x"})", nullptr,
         R"(Unknown notification event: "other" with data: "x")"},
        {"missing members", R"({"something":1})", nullptr, R"(Unknown notification event: "" with data: "")"},
    };
    TQiroNotificationPoller poller(&window, 50);
    poller.Timer()->stop(); // ticks are driven by hand below
    poller.SetSessionSource([this] { return &session; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        LogCollector log;
        peer.enqueue(ScriptedPeer::raw(reply(c.result).toUtf8()));
        poller.Poll();
        EXPECT_EQ(clicked, c.clicked ? QStringList{QString::fromLatin1(c.clicked)} : QStringList());
        EXPECT_TRUE(log.messagesWith(QStringLiteral("Error while")).isEmpty());
        if (c.logged)
            EXPECT_EQ(log.messagesWith(QString::fromUtf8(c.logged)).size(), 1);
        else
            EXPECT_TRUE(log.messagesWith(QStringLiteral("Unknown notification")).isEmpty());
    }
    const QList<ScriptedPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), int(std::size(cases)));
    for (const ScriptedPeer::Request &request : requests) {
        EXPECT_TRUE(request.body.contains(R"("method":"NotificationInterface.notify")")) << request.body.data();
        EXPECT_TRUE(request.body.contains(R"("params":[])")) << request.body.data();
        EXPECT_TRUE(request.body.contains(R"("request":"notification")")) << request.body.data();
    }
}

TEST_F(NotificationPollerTest, AFailedPollIsLoggedAndTheNextTickPollsAgain)
{
    TQiroNotificationPoller poller(&window, 50);
    poller.Timer()->stop();
    poller.SetSessionSource([this] { return &session; });
    LogCollector log;
    peer.enqueue(ScriptedPeer::raw(
        R"({"data":{"result":null,"error":{"cls":"E","dict":{"code":2,"message":"boom"}}},"tabid":"T7"})"));
    EXPECT_NO_THROW(poller.Poll());
    const QStringList errors = log.messagesWith(QStringLiteral("Error while polling notification data."));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Error while polling notification data. (interval: \"50\") Error \"")))
        << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(QStringLiteral("boom"))) << errors.first().toStdString();
    EXPECT_TRUE(clicked.isEmpty());

    peer.enqueue(ScriptedPeer::raw(reply(R"({"event":"menu","data":"partner"})").toUtf8()));
    poller.Poll();
    EXPECT_EQ(clicked, QStringList{QStringLiteral("mi_customer_main")});
    EXPECT_EQ(peer.requestCount(), 2);
}

TEST_F(NotificationPollerTest, TheTimerPollsOnTheMainThread)
{
    TQiroNotificationPoller poller(&window, 1);
    EXPECT_EQ(poller.Timer()->parent(), &window);
    EXPECT_TRUE(poller.Timer()->isActive());
    poller.SetSessionSource([this] { return &session; });
    peer.enqueue(ScriptedPeer::raw(reply(R"({"event":"command","data":"Application.Destroy"})").toUtf8()));
    // Waits for the event, not for a length of time.
    for (int i = 0; i < 2000 && clicked.isEmpty(); ++i)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_EQ(clicked.value(0), QStringLiteral("Exit1"));
}

TEST(NotificationPollerInit, OnlySocketModeHasAPoller)
{
    QWidget window;
    qiro::FreeNotificationPoller();
    for (int interval : {0, 50, 5000}) {
        qiro::InitNotification(&window, false, interval, [] { return nullptr; });
        EXPECT_EQ(qiro::NotificationPoller(), nullptr) << interval;
    }
    qiro::InitNotification(&window, true, 50, [] { return nullptr; });
    ASSERT_NE(qiro::NotificationPoller(), nullptr);
    EXPECT_EQ(qiro::NotificationPoller()->Timer()->interval(), 50);
    EXPECT_TRUE(qiro::NotificationPoller()->Timer()->isActive());
    EXPECT_EQ(qiro::NotificationPoller()->TestPanel(), nullptr);
    EXPECT_NO_THROW(qiro::NotificationPoller()->Poll()); // no session yet: nothing to ask
    qiro::FreeNotificationPoller();
    EXPECT_EQ(qiro::NotificationPoller(), nullptr);
}

TEST(NotificationPollerPanel, ToggleStartsAndStopsWithTheEditedInterval)
{
    QWidget window;
    QWidget host;
    TQiroNotificationPoller poller(&window, 50, &host);
    ASSERT_NE(poller.TestPanel(), nullptr);
    EXPECT_FALSE(poller.IntervalEdit()->isEnabled());

    poller.ToggleButton()->click();
    EXPECT_FALSE(poller.Timer()->isActive());
    EXPECT_EQ(poller.ToggleButton()->text(), QStringLiteral("Start notification timer"));
    EXPECT_TRUE(poller.IntervalEdit()->isEnabled());

    struct Case
    {
        const char *typed;
        int interval;
    } const cases[] = {{"200", 200}, {"abc", 200}, {"0", 200}, {" 75 ", 75}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        poller.IntervalEdit()->setText(QString::fromLatin1(c.typed));
        poller.ToggleTimer(poller.ToggleButton());
        EXPECT_TRUE(poller.Timer()->isActive());
        EXPECT_EQ(poller.Timer()->interval(), c.interval);
        EXPECT_EQ(poller.ToggleButton()->text(), QStringLiteral("Stop notification timer"));
        EXPECT_FALSE(poller.IntervalEdit()->isEnabled());
        EXPECT_EQ(poller.IntervalEdit()->text(), QString::number(c.interval));
        poller.ToggleTimer(poller.ToggleButton());
        EXPECT_FALSE(poller.Timer()->isActive());
    }
}

TEST(StartupWarning, TextByOperatingSystemCode)
{
    const QString notSupported =
        QStringLiteral("Az Ön által használt operációs rendszeren már nem támogatott a QIRO program futása!");
    const QString notTested =
        QStringLiteral("Az Ön által használt operációs rendszeren a QIRO program futását még nem teszteltük!");
    struct Case
    {
        int code;
        bool supported;
        QString text;
    } const cases[] = {{0, false, notTested},  {1, false, notSupported}, {3, false, notSupported},
                       {4, false, notTested},  {5, true, notTested},     {10, true, notTested},
                       {11, false, notTested}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(qiro::IsSupportedOsVersion(c.code), c.supported);
        TStartupWarningFrm form(nullptr, c.code);
        EXPECT_EQ(form.WarningTxtLbl->text(), c.text);
        EXPECT_EQ(form.CloseBtn->ModalResult(), int(QDialog::Accepted));
    }
}

TEST(StartupWarning, LinuxIsSupportedAndShowsNoWarning)
{
    EXPECT_TRUE(qiro::IsSupportedOsVersion(qiro::OsVersionCode()));
    EXPECT_FALSE(qiro::CheckOsVersion(nullptr));
}

TEST(StartupWarning, AnUnsupportedCodeShowsTheWindowUntilClosed)
{
    QTimer closer;
    QString shownText;
    bool maximized = false;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *form = qobject_cast<TStartupWarningFrm *>(QApplication::activeModalWidget())) {
            shownText = form->WarningTxtLbl->text();
            maximized = form->windowState().testFlag(Qt::WindowMaximized);
            form->CloseBtn->click();
        }
    });
    closer.start(10);
    EXPECT_TRUE(qiro::CheckOsVersion(nullptr, 2));
    EXPECT_TRUE(shownText.contains(QStringLiteral("már nem támogatott")));
    EXPECT_TRUE(maximized);
}

} // namespace
