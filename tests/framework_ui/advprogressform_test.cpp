#include "framework/ui/advprogressform.h"

#include "base/backgroundtask.h"
#include "base/invalidoperation.h"
#include "base/progress.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

struct PercentCase
{
    int minValue, maxValue, progress, percent;
};

class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto window = std::make_unique<TAdvProgressForm>();
        form = window.get();
        displayer = std::make_unique<TZAdvProgressDisplayer>(nullptr, std::move(window));
        displayer->SetAutoShow(true);
        displayer->SetAutoShowDelay(0);
        displayer->SetAutoProcessMessages(true);
    }
    void TearDown() override
    {
        TAdvProgressHandler::Instance().Done();
        displayer.reset();
    }

    TAdvProgressForm *form = nullptr;
    std::unique_ptr<TZAdvProgressDisplayer> displayer;
};

} // namespace

TEST(ZAdvGauge, PercentDoneAndClamping)
{
    const PercentCase cases[] = {
        {0, 100, 0, 0},   {0, 100, 50, 50}, {0, 200, 1, 1}, {0, 200, 3, 2},
        {10, 20, 15, 50}, {0, 3, 1, 33},    {0, 3, 2, 67},  {-50, 50, 0, 50},
    };
    for (const PercentCase &c : cases) {
        TZAdvGauge gauge;
        gauge.SetMaxValue(c.maxValue);
        gauge.SetMinValue(c.minValue);
        gauge.SetProgress(c.progress);
        EXPECT_EQ(gauge.PercentDone(), c.percent) << c.minValue << ".." << c.maxValue << " at " << c.progress;
    }
    TZAdvGauge gauge;
    gauge.SetProgress(150);
    EXPECT_EQ(gauge.Progress(), 100);
    gauge.SetProgress(-5);
    EXPECT_EQ(gauge.Progress(), 0);
    gauge.SetProgress(80);
    gauge.SetMaxValue(60);
    EXPECT_EQ(gauge.Progress(), 60);
}

TEST(ZAdvGauge, ARangeTurnedRoundIsRefused)
{
    TZAdvGauge gauge;
    try {
        gauge.SetMinValue(101);
        FAIL() << "accepted a minimum above the maximum";
    } catch (const EInvalidOperation &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Value must be between -2147483647 and 99"));
    }
    gauge.SetMinValue(10);
    try {
        gauge.SetMaxValue(5);
        FAIL() << "accepted a maximum below the minimum";
    } catch (const EInvalidOperation &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Value must be between 11 and 2147483647"));
    }
    EXPECT_EQ(gauge.MinValue(), 10);
    EXPECT_EQ(gauge.MaxValue(), 100);
}

TEST_F(ProgressWindowTest, CancelInTheWindowHaltsTheRunningTask)
{
    std::atomic<int> steps{0};
    std::atomic<bool> workerOnMainThread{false};
    bool seen = false;
    QString caption;
    // Clicks Cancel as soon as the window shows (the main thread keeps handling
    // events while it waits for the task).
    QTimer clicker;
    clicker.setInterval(5);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (!form->isVisible() || seen)
            return;
        seen = true;
        caption = form->ProcessLabel()->text();
        QTest::mouseClick(form->CancelBtn(), Qt::LeftButton);
    });
    clicker.start();
    EXPECT_THROW(RunBlockingBackgroundTask([&] {
                     workerOnMainThread = QThread::currentThread() == qApp->thread();
                     TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
                     progress.BeginTask(QStringLiteral("Long job"), 1000);
                     for (int i = 0; i < 1000; ++i) {
                         QThread::msleep(5);
                         progress.Step(QStringLiteral("item %1").arg(i));
                         ++steps;
                     }
                     progress.EndTask();
                 }),
                 EHalt);
    clicker.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(caption, QStringLiteral("Long job"));
    EXPECT_LT(steps.load(), 1000);
    EXPECT_FALSE(workerOnMainThread.load());
    EXPECT_TRUE(TAdvProgressHandler::Instance().IsCancelled());
    // The window goes once the halted state is applied.
    QIRO_WAIT_TRUE(!form->isVisible(), 5000);
}

TEST_F(ProgressWindowTest, TheWindowDisablesTheOtherWindowsWhileItShows)
{
    QWidget other;
    other.show();
    form->ShowNonBlocking();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(other.isEnabled());
    EXPECT_THROW(form->ShowNonBlocking(), EInvalidOperation);
    form->HideNonBlocking();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(other.isEnabled());
}

TEST_F(ProgressWindowTest, ConfigureFormTurnsItIntoANoticeAndBack)
{
    displayer->ConfigureForm(300, QStringLiteral("Reconnecting..."), true, false, QStringLiteral("&Stop"));
    EXPECT_TRUE(form->memAdditionalText()->isVisibleTo(form));
    EXPECT_FALSE(form->ProgressBar()->isVisibleTo(form));
    EXPECT_EQ(form->CancelBtn()->text(), QStringLiteral("&Stop"));
    displayer->ConfigureForm(155, QString(), false, true, QStringLiteral("&Cancel"));
    EXPECT_FALSE(form->memAdditionalText()->isVisibleTo(form));
    EXPECT_TRUE(form->ProgressBar()->isVisibleTo(form));
    EXPECT_EQ(form->CancelBtn()->text(), QStringLiteral("&Cancel"));
}
