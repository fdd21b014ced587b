#include "framework/ui/appeventslink.h"

#include "controls/zform.h"
#include "controls/zhtmlhelp.h"
#include "framework/appevents.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QEventLoop>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class AppEventsLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TZAppEventsList::Instance()) {
            TZAppEventsList::CreateInstance();
            m_madeList = true;
        }
        link = std::make_unique<TZAppEventsLink>();
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        edit->setFocus();
    }
    void TearDown() override
    {
        link.reset();
        if (m_madeList)
            TZAppEventsList::DestroyInstance();
    }

    std::unique_ptr<TZAppEventsLink> link;
    QWidget window;
    QLineEdit *edit = nullptr;

private:
    bool m_madeList = false;
};

class TopicRecorder : public qiro::HelpViewer
{
public:
    TopicRecorder() { m_previous = qiro::SetHelpViewer(this); }
    ~TopicRecorder() override { qiro::SetHelpViewer(m_previous); }
    bool ShowTopic(QWidget *, const QString &, const QString &topic) override
    {
        topics << topic;
        return true;
    }
    QStringList topics;

private:
    qiro::HelpViewer *m_previous = nullptr;
};

int keyOf(QEvent *event)
{
    return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
}

} // namespace

TEST_F(AppEventsLinkTest, MessagesAndKeysReachTheComponentsAndAHandledOneGoesNoFurther)
{
    TZAppEvents messages, shortcuts;
    QList<int> messageKeys, shortcutKeys;
    messages.OnMessage = [&](QEvent *event, bool &handled) {
        if (const int key = keyOf(event)) {
            messageKeys << key;
            handled = key == Qt::Key_A;
        }
    };
    shortcuts.OnShortCut = [&](QEvent *event, bool &handled) {
        shortcutKeys << keyOf(event);
        handled = keyOf(event) == Qt::Key_B;
    };
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("c"));
    EXPECT_EQ(messageKeys, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C}));
    // A message handled as such never becomes a key for the shortcuts.
    EXPECT_EQ(shortcutKeys, (QList<int>{Qt::Key_B, Qt::Key_C}));

    // Events the program sends itself are no messages of the window system.
    messageKeys.clear();
    QKeyEvent sent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    QCoreApplication::sendEvent(edit, &sent);
    EXPECT_TRUE(messageKeys.isEmpty());
    EXPECT_EQ(edit->text(), QStringLiteral("cd"));
}

TEST_F(AppEventsLinkTest, TheLoopGoingIdleIsPassedOn)
{
    TZAppEvents component;
    QEventLoop loop;
    int idles = 0;
    component.OnIdle = [&](QObject *sender, bool &) {
        EXPECT_EQ(sender, QCoreApplication::instance());
        ++idles;
        loop.quit();
    };
    // Only an upper bound: the test fails instead of hanging when nothing comes.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(30000);
    loop.exec();
    EXPECT_GE(idles, 1);
}

TEST_F(AppEventsLinkTest, HintsAndToolTipsGoThroughTheComponents)
{
    TZAppEvents component;
    QStringList hints;
    component.OnHint = [&](QObject *sender) {
        EXPECT_EQ(sender, QCoreApplication::instance());
        hints << TZAppEventsList::Instance()->Hint();
    };
    QStatusTipEvent tip(QStringLiteral("Partner's tax number"));
    QCoreApplication::sendEvent(edit, &tip);
    QCoreApplication::sendEvent(edit, &tip); // the same hint again is no change
    QStatusTipEvent none{QString()};
    QCoreApplication::sendEvent(edit, &none);
    EXPECT_EQ(hints, (QStringList{QStringLiteral("Partner's tax number"), QString()}));

    edit->setToolTip(QStringLiteral("own tip"));
    bool allow = true;
    QStringList offered;
    component.OnShowHint = [&](QString &hint, bool &canShow, QVariant &) {
        offered << hint;
        canShow = allow;
        hint = QStringLiteral("changed tip");
    };
    const QPoint at = edit->rect().center();
    QHelpEvent shown(QEvent::ToolTip, at, edit->mapToGlobal(at));
    QCoreApplication::sendEvent(edit, &shown);
    QIRO_WAIT_TRUE(QToolTip::isVisible(), 5000);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("changed tip"));
    allow = false;
    QHelpEvent refused(QEvent::ToolTip, at, edit->mapToGlobal(at));
    QCoreApplication::sendEvent(edit, &refused);
    QIRO_WAIT_TRUE(!QToolTip::isVisible(), 5000);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("own tip"), QStringLiteral("own tip")}));
}

TEST_F(AppEventsLinkTest, AMainWindowMinimisedAndRestored)
{
    TZAppEvents component;
    QStringList seen;
    component.OnMinimize = [&](QObject *) { seen << QStringLiteral("minimize"); };
    component.OnRestore = [&](QObject *) { seen << QStringLiteral("restore"); };
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    // A child window of the main one is not the application.
    QWidget child(&window, Qt::Window);
    child.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("minimize"), QStringLiteral("restore")}));
}

TEST_F(AppEventsLinkTest, AHelpTopicAsksTheComponentsFirst)
{
    TopicRecorder viewer;
    TZForm form;
    form.SetTopic(QStringLiteral("partners.html"));
    TZAppEvents component;
    QStringList asked;
    bool keep = true;
    component.OnHelp = [&](quint16 command, qintptr data, bool &callHelp) {
        EXPECT_EQ(command, quint16(qiro::HH_DISPLAY_TOPIC));
        asked << *reinterpret_cast<const QString *>(data);
        callHelp = keep;
        return true;
    };
    form.ShowHelpFor(nullptr);
    keep = false;
    form.ShowHelpFor(nullptr);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("partners.html"), QStringLiteral("partners.html")}));
    EXPECT_EQ(viewer.topics, QStringList{QStringLiteral("partners.html")}) << "the second request was taken";
}
