#include "framework/ui/advloggercontroller.h"

#include "base/logger.h"
#include "qtwait.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Restores the active backend's level after a test changed it.
class LoggerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_level = controller.LogLevel(); }
    void TearDown() override { controller.SetLogLevel(m_level); }

    TZAdvLoggerController controller;

private:
    int m_level = 0;
};

int memoLines(const QPlainTextEdit &memo)
{
    return memo.document()->blockCount();
}

} // namespace

TEST_F(LoggerControllerTest, RecordsFromAnotherThreadArriveInOrderOnTheMainThread)
{
    QList<QString> messages;
    bool offThread = false;
    controller.SetOnLogRecord([&](QObject *, const TAdvLogRecord &record) {
        offThread = offThread || QThread::currentThread() != qApp->thread();
        if (record.Source == QLatin1String("worker"))
            messages.append(record.Message);
    });
    std::thread worker([] {
        for (int i = 0; i < 50; ++i)
            Logger->Info(QStringLiteral("worker"), QStringLiteral("record %1").arg(i));
    });
    worker.join();
    // Nothing is delivered on the logging thread itself.
    EXPECT_TRUE(messages.isEmpty());
    QIRO_WAIT_EQ(messages.size(), 50, 5000);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(messages[i], QStringLiteral("record %1").arg(i));
    EXPECT_FALSE(offThread);
}

TEST_F(LoggerControllerTest, TheMemoShowsEarlierLinesAndThenEveryNewOne)
{
    controller.SetLogLevel(qiro::LevelDebug);
    Logger->Info(QStringLiteral("test"), QStringLiteral("written before the memo"));
    QPlainTextEdit memo;
    controller.SetOutput(&memo);
    EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("written before the memo")));
    Logger->Info(QStringLiteral("test"), QStringLiteral("written after%bwith a second line"));
    QIRO_WAIT_TRUE(memo.toPlainText().contains(QStringLiteral("with a second line")), 5000);
    // The message's line break makes two memo lines, not one with a break inside.
    const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    const qsizetype at = lines.indexOf(QStringLiteral("with a second line"));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines[at - 1].endsWith(QStringLiteral("written after")));
}

TEST_F(LoggerControllerTest, AMemoWithALimitIsCutToFourFifths)
{
    controller.SetLogLevel(qiro::LevelDebug);
    QPlainTextEdit memo;
    controller.SetOutput(&memo);
    controller.SetMaxVisibleLines(100);
    QIRO_WAIT_TRUE(!controller.TimerActive(), 5000);
    memo.clear();
    for (int i = 1; i <= 99; ++i)
        Logger->Debug(QStringLiteral("fill"), QStringLiteral("line %1.").arg(i));
    QIRO_WAIT_TRUE(memo.toPlainText().contains(QStringLiteral("line 99.")), 5000);
    EXPECT_EQ(memoLines(memo), 99);
    Logger->Debug(QStringLiteral("fill"), QStringLiteral("line 100."));
    QIRO_WAIT_TRUE(memo.toPlainText().contains(QStringLiteral("line 100.")), 5000);
    EXPECT_EQ(memoLines(memo), 79);
    EXPECT_FALSE(memo.toPlainText().contains(QStringLiteral("line 21.")));
    EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("line 22.")));
}

TEST_F(LoggerControllerTest, WithoutEventsOrMemoNothingIsQueued)
{
    QIRO_WAIT_TRUE(!controller.TimerActive(), 5000);
    Logger->Info(QStringLiteral("test"), QStringLiteral("nobody listens"));
    EXPECT_FALSE(controller.TimerActive());
}

TEST_F(LoggerControllerTest, LogLevelGoesToTheActiveBackend)
{
    controller.SetLogLevel(qiro::LevelWarning);
    EXPECT_EQ(controller.LogLevel(), qiro::LevelWarning);
    QStringList lines;
    controller.SetOnLogString([&](QObject *, const QString &line) { lines.append(line); });
    Logger->Debug(QStringLiteral("test"), QStringLiteral("dropped debug"));
    Logger->WarningObj(nullptr, QStringLiteral("kept warning"));
    QIRO_WAIT_TRUE(!lines.isEmpty() && lines.last().contains(QStringLiteral("kept warning")), 5000);
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("dropped debug")));
}

TEST_F(LoggerControllerTest, TheChannelNameChangesOnlyWhenAllowed)
{
    const QString before = controller.ChannelName();
    controller.SetChannelName(QStringLiteral("other"));
    EXPECT_EQ(controller.ChannelName(), before);
    controller.SetChangeChannelName(true);
    controller.SetChannelName(QStringLiteral("other"));
    EXPECT_EQ(Logger->ChannelName(), QStringLiteral("other"));
    controller.SetChannelName(before);
    EXPECT_EQ(Logger->ChannelName(), before);
}
