// The scheduler control's time-ruler menu: the time scales, a separator and "Show work
// time only" (command 100) while the control lists it; a click handler may take the
// command first; with the working hours only, the day view starts at the work start.
#include "controls/zcxscheduler.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList menuTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

TEST(SchedulerTimeRuler, TheMenuOffersWorkTimeOnlyWhileListedAndItsCommandToggles)
{
    TZcxScheduler cal;
    EXPECT_FALSE(cal.WorkTimeOnly());
    std::unique_ptr<QMenu> menu(cal.CreateTimeRulerMenu(nullptr));
    const QStringList texts = menuTexts(menu.get());
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.at(texts.size() - 2), QStringLiteral("-"));
    EXPECT_EQ(texts.last(), QStringLiteral("Show work time only"));
    EXPECT_EQ(menu->actions().last()->data().toInt(), 100);
    EXPECT_FALSE(menu->actions().last()->isChecked());

    cal.TimeRulerCommand(100);
    EXPECT_TRUE(cal.WorkTimeOnly());
    menu.reset(cal.CreateTimeRulerMenu(nullptr));
    EXPECT_TRUE(menu->actions().last()->isChecked());
    cal.TimeRulerCommand(100);
    EXPECT_FALSE(cal.WorkTimeOnly()) << "twice is the first value again";
    cal.TimeRulerCommand(101);
    EXPECT_FALSE(cal.WorkTimeOnly()) << "later commands do nothing";

    // Without the framework's commands: the control's items and a trailing separator.
    cal.ZItems = 0;
    menu.reset(cal.CreateTimeRulerMenu(nullptr));
    EXPECT_EQ(menuTexts(menu.get()).last(), QStringLiteral("-"));
    EXPECT_FALSE(menuTexts(menu.get()).contains(QStringLiteral("Show work time only")));
}

TEST(SchedulerTimeRuler, AClickHandlerTakesTheCommandAndAnotherSchedulersDaySettingsAreCopied)
{
    TZcxScheduler cal;
    QList<int> offered;
    cal.OnTimeRulerCommand = [&offered](int ordinal) {
        offered << ordinal;
        return true;
    };
    cal.TimeRulerCommand(100);
    EXPECT_EQ(offered, QList<int>{0});
    EXPECT_FALSE(cal.WorkTimeOnly()) << "handled: not run";
    cal.TimeRulerCommand(30);
    EXPECT_EQ(cal.TimeScale(), 30) << "a time scale is the control's own command";
    EXPECT_EQ(offered.size(), 1);

    TZcxScheduler other;
    other.SetTimeScale(10);
    other.SetWorkTime(QTime(7, 0), QTime(15, 0));
    other.SetWorkTimeOnly(true);
    cal.AssignViewDay(other);
    EXPECT_EQ(cal.TimeScale(), 10);
    EXPECT_EQ(cal.WorkStart(), QTime(7, 0));
    EXPECT_TRUE(cal.WorkTimeOnly());
}

// The day view taken from another scheduler brings its time ruler's menu along and, being
// active there, becomes the active view here.
TEST(SchedulerTimeRuler, AnAssignedDayViewTakesItsMenuAndItsActiveState)
{
    TZcxScheduler cal;
    cal.GoToDate(QDate(2030, 6, 3), TZcxViewMode::Month);
    TZcxScheduler other;
    other.GoToDate(QDate(2031, 1, 6), TZcxViewMode::Day);
    other.ZItems = 0;
    other.UseBuiltInTimeRulerMenu = false;
    QList<int> offered;
    other.OnTimeRulerCommand = [&offered](int ordinal) {
        offered << ordinal;
        return true;
    };
    cal.AssignViewDay(other);
    EXPECT_EQ(cal.ViewMode(), TZcxViewMode::Day);
    EXPECT_EQ(cal.CurrentDate(), QDate(2030, 6, 3)) << "its own date";
    EXPECT_EQ(cal.ZItems, 0);
    EXPECT_FALSE(cal.UseBuiltInTimeRulerMenu);
    const std::unique_ptr<QMenu> menu(cal.CreateTimeRulerMenu(nullptr));
    EXPECT_FALSE(menuTexts(menu.get()).contains(QStringLiteral("Show work time only")));
    cal.TimeRulerCommand(100);
    EXPECT_EQ(offered, QList<int>{0}) << "the other's click handler answers";
    EXPECT_FALSE(cal.WorkTimeOnly());

    // A month shown there leaves this control's view as it is.
    TZcxScheduler month;
    month.GoToDate(QDate(2031, 1, 6), TZcxViewMode::Month);
    TZcxScheduler week;
    week.GoToDate(QDate(2030, 6, 3), TZcxViewMode::Week);
    week.AssignViewDay(month);
    EXPECT_EQ(week.ViewMode(), TZcxViewMode::Week);
}

TEST(SchedulerTimeRuler, WithWorkTimeOnlyTheDayViewBeginsAtTheWorkStart)
{
    TZcxScheduler cal;
    cal.resize(600, 800);
    cal.AddResource(1, QStringLiteral("A"));
    cal.GoToDate(QDate(2030, 6, 3), TZcxViewMode::Day);
    cal.SetTimeScale(30);
    cal.SetWorkTime(QTime(8, 0), QTime(16, 59, 59));
    cal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cal));
    cal.ScrollToTime(QTime(0, 0));
    const QPoint top = cal.PointOf(QDateTime(QDate(2030, 6, 3), QTime(0, 0)), 1);
    EXPECT_EQ(cal.HitTest(top + QPoint(2, 2)).time.time(), QTime(0, 0));
    cal.SetWorkTimeOnly(true);
    cal.ScrollToTime(QTime(0, 0));
    const QPoint first = cal.PointOf(QDateTime(QDate(2030, 6, 3), QTime(8, 0)), 1);
    EXPECT_EQ(first, top) << "the first row is the work start";
    EXPECT_EQ(cal.HitTest(first + QPoint(2, 2)).time.time(), QTime(8, 0));
}

} // namespace
