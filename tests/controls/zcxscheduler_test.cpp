// The scheduler control driven by the mouse: moving, sizing and refusing, moving to
// another person, selecting time, the month sheet, the date navigator and printing.

#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test a scheduler in day view with two people, IDs 7 and 9, steps of 30 minutes and a
// clock that stands at 10:00 on the chosen day. It is shown and scrolled to 8:00, so the hours
// used by the tests have places on the screen.
struct SchedulerFixture : ::testing::Test
{
    qiro::DateClock previous;
    std::unique_ptr<TZcxScheduler> s;
    const QDate day{2024, 6, 12}; // a Wednesday

    void SetUp() override
    {
        // The clock is set before the scheduler is made, so the scheduler never sees the real
        // date.
        previous = qiro::SetDateClock([this] { return QDateTime(day, QTime(10, 0)); });
        s = std::make_unique<TZcxScheduler>();
        s->resize(900, 700);
        s->SetTimeScale(30);
        s->AddResource(7, QStringLiteral("Kiss Anna"));
        s->AddResource(9, QStringLiteral("Nagy Péter"));
        s->GoToDate(day, TZcxViewMode::Day);
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
        s->ScrollToTime(QTime(8, 0));
    }
    void TearDown() override
    {
        // The scheduler goes first, while the fixed clock is still in place.
        s.reset();
        qiro::SetDateClock(previous);
    }
    // The third number moves the date: at(9, 0, 2) is 9:00 on 14 June.
    QDateTime at(int hour, int minute = 0, int addDays = 0) const { return QDateTime(day.addDays(addDays), QTime(hour, minute)); }
    // Returns the scheduler's own index, which EventRect and Event take. The id goes into the
    // TASK_ID field and need not equal that index.
    int add(int resource, const QDateTime &start, const QDateTime &finish, int id)
    {
        TZcxSchedulerEvent e;
        e.Start = start;
        e.Finish = finish;
        e.ResourceID = resource;
        e.Caption = QStringLiteral("Feladat %1").arg(id);
        e.LabelColor = QColor(0x40, 0xFF, 0x00);
        e.SetCustomFieldValueByName(QStringLiteral("TASK_ID"), id);
        return s->AddEvent(e);
    }
    // Presses at from, moves in steps to to, releases there.
    void drag(const QPoint &from, const QPoint &to)
    {
        // The points from EventRect and PointOf are used on the viewport, so the mouse events go
        // there and not to the scheduler itself.
        QWidget *vp = s->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        // A small move, one to halfway and one to the target give the control a path to follow, as
        // a real mouse would.
        QTest::mouseMove(vp, from + QPoint(0, 6));
        QTest::mouseMove(vp, (from + to) / 2);
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }
};

} // namespace

TEST_F(SchedulerFixture, MovingAnEventReportsItsOldPlaceAndTakesTheNewTime)
{
    const int ev = add(7, at(9), at(10), 1);
    QSignalSpy modified(s.get(), &TZcxScheduler::EventModified);
    const QRect r = s->EventRect(ev);
    ASSERT_TRUE(r.isValid());
    const QPoint grip = r.center();
    // Two hours lower on the same column.
    const QPoint target = grip + (s->PointOf(at(11), 7) - s->PointOf(at(9), 7));
    // The target is the grip plus the distance between two times, so the mouse keeps its place
    // within the event: held at 9:30 and let go at 11:30, the event moves from 9:00 to 11:00.
    drag(grip, target);
    ASSERT_EQ(modified.count(), 1);
    // The signal carries the index and the old start, finish and person; the new place is read
    // from the event itself.
    EXPECT_EQ(modified[0][0].toInt(), ev);
    EXPECT_EQ(modified[0][1].toDateTime(), at(9));
    EXPECT_EQ(modified[0][2].toDateTime(), at(10));
    EXPECT_EQ(modified[0][3].toInt(), 7);
    EXPECT_EQ(s->Event(ev).Start, at(11));
    EXPECT_EQ(s->Event(ev).Finish, at(12));
    EXPECT_EQ(s->SelectedEvent(), ev);
}

TEST_F(SchedulerFixture, MovingToAnotherPersonsColumnChangesTheResource)
{
    const int ev = add(7, at(9), at(10), 1);
    const QPoint grip = s->EventRect(ev).center();
    // The time is the same in both points, so only the column changes and the start must stay at
    // 9:00.
    const QPoint target = grip + (s->PointOf(at(9), 9) - s->PointOf(at(9), 7));
    drag(grip, target);
    EXPECT_EQ(s->Event(ev).ResourceID, 9);
    EXPECT_EQ(s->Event(ev).Start, at(9));
}

TEST_F(SchedulerFixture, ARefusedDragChangesNothing)
{
    const int ev = add(7, at(9), at(10), 1);
    int asked = 0;
    // Asked once for the whole drag, though the mouse moves three times; false refuses it. The
    // event is held by its middle, so this is a move and not a sizing.
    s->BeforeDrag = [&](int index, bool resizing) {
        ++asked;
        EXPECT_EQ(index, ev);
        EXPECT_FALSE(resizing);
        return false;
    };
    QSignalSpy modified(s.get(), &TZcxScheduler::EventModified);
    const QPoint grip = s->EventRect(ev).center();
    // Four steps of 30 minutes would bring the event to 11:00 if the drag were allowed.
    drag(grip, grip + QPoint(0, 4 * s->SlotHeight()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(s->Event(ev).Start, at(9));
}

TEST_F(SchedulerFixture, TheBottomEdgeSizesTheFinishAndNeverBelowOneStep)
{
    const int ev = add(7, at(9), at(10), 1);
    bool sizing = false;
    s->BeforeDrag = [&](int, bool resizing) {
        sizing = resizing;
        return true;
    };
    const QRect r = s->EventRect(ev);
    // Just inside the lower edge, where a press sizes the event; its middle would move it.
    const QPoint edge(r.center().x(), r.bottom() - 1);
    // 11:10 lies in the step from 11:00 to 11:30, so the finish becomes 11:30.
    drag(edge, QPoint(edge.x(), s->PointOf(at(11, 10), 7).y()));
    EXPECT_TRUE(sizing);
    EXPECT_EQ(s->Event(ev).Start, at(9));
    EXPECT_EQ(s->Event(ev).Finish, at(11, 30)) << "the finish takes the end of the step under the mouse";
    // The event has grown, so its lower edge has to be looked up again.
    const QRect r2 = s->EventRect(ev);
    // 7:00 is before the start at 9:00. The finish stops one step after the start, at 9:30.
    drag(QPoint(r2.center().x(), r2.bottom() - 1), QPoint(r2.center().x(), s->PointOf(at(7), 7).y()));
    EXPECT_EQ(s->Event(ev).Finish, at(9, 30));
}

TEST_F(SchedulerFixture, EscapeDuringADragPutsTheEventBack)
{
    const int ev = add(7, at(9), at(10), 1);
    QSignalSpy modified(s.get(), &TZcxScheduler::EventModified);
    // The mouse is driven by hand here, because drag() would release the button before Escape
    // could be pressed.
    QWidget *vp = s->viewport();
    const QPoint grip = s->EventRect(ev).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, grip);
    QTest::mouseMove(vp, grip + QPoint(0, 10));
    QTest::mouseMove(vp, grip + QPoint(0, 3 * s->SlotHeight()));
    EXPECT_NE(s->Event(ev).Start, at(9)) << "the event follows the mouse";
    QTest::keyClick(s.get(), Qt::Key_Escape);
    // Letting go of the button after Escape must not carry out the move after all, so neither the
    // start nor the signal count may change.
    QTest::mouseRelease(vp, Qt::LeftButton, {}, grip + QPoint(0, 3 * s->SlotHeight()));
    EXPECT_EQ(s->Event(ev).Start, at(9));
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(SchedulerFixture, PressingOnFreeTimeSelectsStepsOnThatPerson)
{
    add(7, at(9), at(10), 1);
    QSignalSpy selection(s.get(), &TZcxScheduler::SelectionChanged);
    QSignalSpy eventSelection(s.get(), &TZcxScheduler::EventSelectionChanged);
    // Selecting the event first gives the press something to undo: one signal for this call and
    // one when the press on free time clears it.
    s->SelectEvent(0);
    // The two pixels added put the points inside their steps and not on the border.
    drag(s->PointOf(at(13), 9) + QPoint(2, 2), s->PointOf(at(14), 9) + QPoint(2, 2));
    EXPECT_EQ(s->SelectedEvent(), -1);
    EXPECT_EQ(eventSelection.count(), 2);
    EXPECT_GE(selection.count(), 2);
    EXPECT_EQ(s->SelectionStart(), at(13));
    // The step under the mouse at the end belongs to the selection, so letting go at 14:00 selects
    // up to 14:30.
    EXPECT_EQ(s->SelectionFinish(), at(14, 30));
    EXPECT_EQ(s->SelectionResource(), 9);
}

TEST_F(SchedulerFixture, ViewsShowTheirDays)
{
    s->GoToDate(day, TZcxViewMode::Week);
    auto days = s->VisibleDays();
    ASSERT_EQ(days.size(), 7u);
    // 12 June is a Wednesday, so a week from Monday starts on the 10th. With Sunday as first day
    // it starts on the 9th, at once and without another GoToDate.
    EXPECT_EQ(days.front(), QDate(2024, 6, 10));
    s->SetFirstDayOfWeek(Qt::Sunday);
    EXPECT_EQ(s->VisibleDays().front(), QDate(2024, 6, 9));
    s->GoToDate(day, TZcxViewMode::WorkWeek);
    days = s->VisibleDays();
    ASSERT_EQ(days.size(), 5u);
    // The work week starts on Monday even though the week was just set to start on Sunday.
    EXPECT_EQ(days.front(), QDate(2024, 6, 10));
    // The days come in out of order and with the 14th twice; they are shown sorted and once each,
    // in day view.
    s->SelectDays({QDate(2024, 6, 14), QDate(2024, 6, 12), QDate(2024, 6, 14)});
    EXPECT_EQ(s->ViewMode(), TZcxViewMode::Day);
    EXPECT_EQ(s->VisibleDays(), (std::vector<QDate>{QDate(2024, 6, 12), QDate(2024, 6, 14)}));
    s->GoToDate(day, TZcxViewMode::Month);
    // 1 June is a Saturday, so its row starts on Sunday 26 May, and six rows of seven days make
    // 42.
    EXPECT_EQ(s->VisibleDays().size(), 42u) << "June 2024 from Sunday 26 May";
}

TEST_F(SchedulerFixture, MonthViewMovesByDaysAndKeepsTheTime)
{
    s->GoToDate(day, TZcxViewMode::Month);
    const int ev = add(7, at(9), at(10), 1);
    // Another person's event at the same time, so the hit test has to tell the two apart.
    add(9, at(9), at(10), 2);
    const QRect r = s->EventRect(ev);
    ASSERT_TRUE(r.isValid());
    const auto hit = s->HitTest(r.center());
    EXPECT_EQ(hit.kind, TZcxScheduler::THit::Event);
    EXPECT_EQ(hit.event, ev);
    EXPECT_EQ(hit.resourceId, 7);
    // Two days later (Friday) on the same person.
    drag(r.center(), r.center() + (s->PointOf(at(0, 0, 2), 7) - s->PointOf(at(0), 7)));
    // A day cell has no hours to drop on, so only the date moves on by two and 9:00 to 10:00
    // stays.
    EXPECT_EQ(s->Event(ev).Start, at(9, 0, 2));
    EXPECT_EQ(s->Event(ev).Finish, at(10, 0, 2));
    EXPECT_EQ(s->Event(ev).ResourceID, 7);
}

TEST_F(SchedulerFixture, EventsOfHiddenPeopleAreNotShown)
{
    // Replaces the two people of the fixture, so that the second can be added again as hidden.
    s->ClearResources();
    s->AddResource(7, QStringLiteral("Kiss Anna"));
    s->AddResource(9, QStringLiteral("Nagy Péter"), QColor(), false);
    const int shown = add(7, at(9), at(10), 1);
    const int hidden = add(9, at(9), at(10), 2);
    EXPECT_TRUE(s->EventRect(shown).isValid());
    // A hidden person's event has no place on the screen, but it stays in the list and can still
    // be found by its field.
    EXPECT_FALSE(s->EventRect(hidden).isValid());
    EXPECT_EQ(s->FindEvent(QStringLiteral("TASK_ID"), 2), hidden);
}

TEST_F(SchedulerFixture, RenderPaintsTheEventsOntoAPage)
{
    add(7, at(9), at(11), 1);
    // Differs from the white page, so work hours can be counted apart from blank paper.
    s->WorkTimeColor = QColor(0xFF, 0xFF, 0xE0);
    QImage page(600, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    s->Render(&painter, QRectF(0, 0, 600, 800), QTime(7, 0), QTime(17, 0));
    painter.end();
    // Kiss Anna's column is the left half after the time ruler, Nagy Péter's the right.
    auto count = [&](int x, const QColor &colour) {
        // Counts the pixels of exactly this colour down one column of the page, which measures a
        // height.
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            n += page.pixelColor(x, y) == colour;
        return n;
    };
    const QColor green(0x40, 0xFF, 0x00);
    // Two of the ten hours printed: about a fifth of the page's height.
    EXPECT_GT(count(150, green), 120);
    // Two of ten hours on 800 pixels would be 160 at most; the limits of 120 and 180 leave room
    // for a heading and lines.
    EXPECT_LT(count(150, green), 180);
    EXPECT_EQ(count(450, green), 0);
    // Nine of ten hours would be 720 at most, and 400 is a loose lower limit below that.
    EXPECT_GT(count(450, s->WorkTimeColor), 400) << "nine work hours of the ten";
}

TEST(ZcxDateNavigator, AClickPicksADayAndADragARange)
{
    // The fixed date makes the navigator open on June 2024, where the days clicked below can be
    // found.
    qiro::DateClock previous = qiro::SetDateClock([] { return QDateTime(QDate(2024, 6, 12), QTime(10, 0)); });
    TZcxDateNavigator nav;
    nav.resize(220, 180);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    QSignalSpy changed(&nav, &TZcxDateNavigator::SelectionChanged);
    QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.PointOfDate(QDate(2024, 6, 20)));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(nav.SelectionFirst(), QDate(2024, 6, 20));
    EXPECT_EQ(nav.SelectionLast(), QDate(2024, 6, 20));
    // Dragged backwards from the 14th to the 10th.
    QTest::mousePress(&nav, Qt::LeftButton, {}, nav.PointOfDate(QDate(2024, 6, 14)));
    QTest::mouseMove(&nav, nav.PointOfDate(QDate(2024, 6, 11)));
    QTest::mouseMove(&nav, nav.PointOfDate(QDate(2024, 6, 10)));
    QTest::mouseRelease(&nav, Qt::LeftButton, {}, nav.PointOfDate(QDate(2024, 6, 10)));
    // The press, both moves and the release add one signal between them, so the range is reported
    // once.
    EXPECT_EQ(changed.count(), 2);
    // First and last are in date order although the drag ran backwards.
    EXPECT_EQ(nav.SelectionFirst(), QDate(2024, 6, 10));
    EXPECT_EQ(nav.SelectionLast(), QDate(2024, 6, 14));
    // Shift+click extends from the anchor.
    QTest::mouseClick(&nav, Qt::LeftButton, Qt::ShiftModifier, nav.PointOfDate(QDate(2024, 6, 18)));
    // The anchor is the 14th, where the last drag was pressed, and not the 10th, where the range
    // began; the days before the 14th drop out.
    EXPECT_EQ(nav.SelectionFirst(), QDate(2024, 6, 14));
    EXPECT_EQ(nav.SelectionLast(), QDate(2024, 6, 18));
    qiro::SetDateClock(previous);
}
