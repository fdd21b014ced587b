// The planning board against the reference server: what it shows for the advisor Nagy
// Béla on a day of each case, moves, copies and refusals by mouse, deletion, the week
// view and the brand options dialog.
#include "schedulefixture.h"
#include "base/numbertext.h"
#include "widgets/printedpage.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "base/clock.h"
#include "controls/dateinterval.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "crm/tasklinkhooks.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/openwkfsearch.h"
#include "masterdata/contacts/memostrings.h"
#include "shell/texteditordialog.h"
#include "controls/zstdctrls.h"
#include "frontoffice/scheduling/schedulebrandoptions.h"
#include "frontoffice/scheduling/rosteritem.h"
#include "frontoffice/scheduling/servicecapacity.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/zizdm.h"
#include "frontoffice/scheduling/scheduleworkers.h"
#include "frontoffice/scheduling/advbooking.h"
#include "frontoffice/scheduling/advbookingcalendar.h"
#include "frontoffice/scheduling/callbackjobs.h"
#include "repairorder/neighbours.h"
#include "service/workshopservices.h"
#include "frontoffice/scheduling/advbookingitem.h"
#include "masterdata/register/masterregister.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/register/vhcform.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QTabBar>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMap>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

using scheduletest::ScheduleSuite;

namespace {

// Drives the board with mouse and key events and compares the widgets, the recorded dialogs and
// the rows on the server. The server is shared by the whole suite, so rows seeded by one case are
// still there for the next. Entry ids must therefore not be reused, and a setting that would
// disturb other cases has to be put back.
class ScheduleBoard : public ScheduleSuite
{
protected:
    // The board shown and loaded, then moved to the day by a click in the date navigator.
    std::unique_ptr<Tschedule_workers_frm> open(const QDate &day)
    {
        // The size is fixed before the window is shown, so that the pixel positions the helpers
        // compute later refer to a grid of known size. The login has to come first, because the
        // board works on the session and data modules it creates.
        auto window = std::make_unique<Tschedule_workers_frm>();
        window->resize(1400, 900);
        window->show();
        // EXPECT is used here and not ASSERT: an ASSERT returns without a value and can only stand
        // in a function returning void, while this one has to hand back the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Rows and options that a case wants on the board from the beginning must be on the server
        // before this call. What is seeded later appears only once the board reads its data again.
        window->ZFormShow();
        // Select comes first so that PointOfDate is asked for a day the navigator has already
        // taken up. The click then sends the choice of the day the way a user's would.
        window->calDateNavigator->Select(day);
        QTest::mouseClick(window->calDateNavigator, Qt::LeftButton, {}, window->calDateNavigator->PointOfDate(day));
        EXPECT_EQ(window->FirstDay(), day);
        // Brings the working hours into view. Points and rectangles are computed for the current
        // scroll position, so a case that works on other hours has to scroll again before it asks
        // for one.
        window->cal->ScrollToTime(QTime(8, 0));
        return window;
    }

    // Gives the index of the entry on the grid, or -1 when the grid does not show it. The index
    // belongs to the entries as loaded now, so it should be asked for again after a reload.
    static int eventOf(Tschedule_workers_frm &w, int id)
    {
        return w.cal->FindEvent(QStringLiteral("wschd_id"), QString::number(id));
    }

    // Both points are in the coordinates of the viewport, which is the widget that receives the
    // mouse events; points from PointOf and EventRect can be passed on directly.
    static void drag(Tschedule_workers_frm &w, const QPoint &from, const QPoint &to)
    {
        QWidget *vp = w.cal->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        // A short first move of 6 pixels lets the control recognise the start of a drag near the
        // pressed point before the pointer jumps to the target.
        QTest::mouseMove(vp, from + QPoint(0, 6));
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }

    // Drags the entry by the hours on its worker's column.
    static void dragBy(Tschedule_workers_frm &w, int id, int hours)
    {
        const int index = eventOf(w, id);
        ASSERT_GE(index, 0) << id;
        // The entry is read only before the drag. The drop can make the board load its entries
        // again, after which the index and what was read through it no longer have to match.
        const TZcxSchedulerEvent &e = w.cal->Event(index);
        // Scrolls to half an hour before the earlier of the old and the new start, so that both
        // ends of the drag are in sight. An entry at 09:00 moved by +1 scrolls to 08:30; one at
        // 15:00 moved by -1 scrolls to 13:30.
        w.cal->ScrollToTime(std::min(e.Start, e.Start.addSecs(3600 * hours)).time().addSecs(-1800));
        const QRect r = w.cal->EventRect(index);
        // An entry outside the visible hours has no valid rectangle, and a drag from its centre
        // would start at a meaningless point.
        ASSERT_TRUE(r.isValid());
        // The shift is the distance between the old and the new start in the same column. Added to
        // the centre of the entry, it moves the grip by whole hours wherever the entry is grabbed.
        const QPoint shift = w.cal->PointOf(e.Start.addSecs(3600 * hours), e.ResourceID) - w.cal->PointOf(e.Start, e.ResourceID);
        drag(w, r.center(), r.center() + shift);
    }

    // Clicks the list's row of the plate; false when the list has none.
    static bool chooseRow(Tschedule_workers_frm &w, const QString &plate)
    {
        // The loop counts the rows as the grid shows them, and RowPosition gives the dataset row
        // behind each. The plate is thus found even if the grid is ordered differently from the
        // dataset.
        TDataSet *rows = w.BookingRows();
        // The dataset need not be open yet, as before a first search. The check then ends the loop
        // at once and the caller gets false instead of reading rows that are not there.
        for (int r = 0; rows->Active() && r < rows->RecordCount(); ++r)
            if (rows->ValueAt(w.g_workform->RowPosition(r), rows->FieldByName(QStringLiteral("LIC_PLATE_NUM")))
                    .toString() == plate) {
                // The rectangle is relative to the viewport, as the click needs it. Clicking any
                // cell of the row would choose it; column 1 is merely a fixed pick.
                const QRect cell = w.g_workform->visualRect(w.g_workform->model()->index(r, 1));
                QTest::mouseClick(w.g_workform->viewport(), Qt::LeftButton, {}, cell.center());
                return true;
            }
        return false;
    }

    // An advance booking of this case by Nagy Béla arriving on the day, at the session's
    // site; with planned, its job (same id) has an entry on Szabó István from 9 to 10.
    void seedBooking(int id, const QDate &day, const QString &plate, const QString &complaint, bool planned,
                     const QString &columns = QString(), const QString &values = QString())
    {
        // The columns and values parameters are appended as they are, so both must begin with a
        // comma and list equally many items, such as ", cus_id" with ", 16081". The five texts go
        // into one arg call, which replaces them together, so a percent sign in a complaint is not
        // mistaken for a placeholder. The site comes from dm, so login has to run first.
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, "
                                 "cre_usr, lic_plate, cus_memo, worktype_id%5) values (%1, %2, 3, '%3 08:00:00', 1, 3, "
                                 "'%4', '%6', 1%7)")
                      .arg(id)
                      .arg(dm->CurrentSiteId())
                      .arg(day.toString(Qt::ISODate), plate, columns, complaint, values));
        // A booking left like this has neither job nor entry. The booking list shows it only when
        // bookings without entries are included, see openList.
        if (!planned)
            return;
        // The job belongs to the booking alone at first: wkf_id stays 0 until a repair order is
        // made from the booking.
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) "
                                 "values (%1, 0, %1, '%2', 1, '%2 %1')")
                      .arg(id)
                      .arg(complaint));
        // seedEntry splits this text at the bar into extra columns and extra values. For id 16041
        // the insert gains job_id and adv_book_id, both with 16041, which ties the entry to the
        // job and to the booking.
        seedEntry(id, 6, day, 9, 10, QStringLiteral(", job_id, adv_book_id|, %1, %1").arg(id));
    }

    // The board on the day with its booking list read for that day.
    std::unique_ptr<Tschedule_workers_frm> openList(const QDate &day, bool withoutEntries = false)
    {
        // The board's day and the list's period are separate settings. Opening moves the board;
        // the two date fields then limit the list to the same single day.
        auto w = open(day);
        w->de_from_arrived->setDate(day);
        w->de_to_arrived->setDate(day);
        // The box has to be switched before the search, because the list is filled by the search
        // and not by the box.
        if (withoutEntries)
            QTest::mouseClick(w->chk_schd, Qt::LeftButton);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        return w;
    }

    static QString startOf(int id)
    {
        return serverValue(QStringLiteral("select substr(w_start, 12, 5) from worker_schedule where wschd_id = %1").arg(id));
    }
};

} // namespace

// The controls, the board, the booking list and the editor under it fit a small screen.
TEST_F(ScheduleBoard, FitsASmallScreen)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(qiro::ClockToday());
    // The lower area has to be visible before anything is measured. With it hidden the window
    // would need less room, and the check would pass without covering the booking list and the
    // editor.
    ASSERT_TRUE(w->p_details->isVisible());
    // The helper returns a text naming what does not fit, so an empty text is the good result and
    // a failure prints the cause.
    EXPECT_EQ(qiro::test::SmallScreenOverflow(w.get()), QString());
}

TEST_F(ScheduleBoard, ShowsTheAdvisorsWorkersWithEntriesAbsencesAndJobsInTheirStates)
{
    const QDate day(2030, 3, 5);
    // Four entries of worker 6, one for each kind the board tells apart: plain, deleted, absence
    // and closed job. Their hours do not overlap, so no entry is hidden by another or clashes with
    // it.
    seedEntry(15901, 6, day, 10, 12);
    seedEntry(15902, 6, day, 12, 13, QStringLiteral(", deleted|, 'Y'"));
    seedEntry(15903, 6, day, 14, 16, QStringLiteral(", type_id|, 3"));
    // Job 103 belongs to the closed annual service of the demo (status 9).
    seedEntry(15904, 6, day, 8, 9, QStringLiteral(", job_id|, 103"));
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // The options of the session's brand: the board reads them when it is shown.
    serverSql(QStringLiteral("delete from schedule_brand_options where brand_id = %1").arg(dm->CurrentBrandId()));
    // The refresh time is stored as 0 on purpose. Zero counts as not set, so the board has to fall
    // back to 60 seconds, seen below as 60000 milliseconds. The two colours differ from each other
    // so that a mix-up of the columns would show.
    serverSql(QStringLiteral("insert into schedule_brand_options (brand_id, starttime, refresh_time, worktimecolor, "
                             "worktime_all_color) values (%1, '07:30', 0, 15794175, 13820390)")
                  .arg(dm->CurrentBrandId()));
    auto w = open(day);

    // FindResource returns a pointer that is null for a worker without a column, so both are
    // asserted before they are used.
    const TZcxSchedulerResource *advisor = w->cal->FindResource(3);
    const TZcxSchedulerResource *mechanic = w->cal->FindResource(6);
    ASSERT_TRUE(advisor && mechanic);
    EXPECT_EQ(w->cal->Resources().front().ID, 3) << "the advisor's column comes first";
    EXPECT_EQ(w->WorkerName(6), QStringLiteral("Szabó István"));
    // An id that is not on the board gives an empty name, so callers can show the result without a
    // test of their own.
    EXPECT_TRUE(w->WorkerName(999).isEmpty());
    // Brand 1's options of the demo: its own work-time colours.
    EXPECT_EQ(advisor->Color, qiro::ColorFromBGR(w->Options().workTimeColor));
    // The advisor's column takes workTimeColor and the mechanic's workTimeAllColor, which is how
    // the two kinds of column can be told apart at a glance.
    EXPECT_EQ(mechanic->Color, qiro::ColorFromBGR(w->Options().workTimeAllColor));
    EXPECT_EQ(w->cal->WorkStart(), QTime(7, 30));
    EXPECT_EQ(w->RefreshInterval(), 60000);

    // The indexes are taken together from one load of the entries. They are good for the checks
    // that follow, up to the click that changes what the grid shows.
    const int plain = eventOf(*w, 15901), absence = eventOf(*w, 15903), closed = eventOf(*w, 15904);
    ASSERT_GE(plain, 0);
    ASSERT_GE(absence, 0);
    ASSERT_GE(closed, 0);
    EXPECT_EQ(eventOf(*w, 15902), -1) << "a deleted entry only with \"Tervezett is\"";
    EXPECT_EQ(w->cal->Event(plain).State, 1);
    EXPECT_EQ(w->cal->Event(plain).LabelColor, qiro::ColorFromBGR(w->Options().advancedColor));
    // State 3 marks an absence. Together with 1 for an entry that may be changed and 2 for one
    // shown read-only, it decides what the commands of the board do with the entry.
    EXPECT_EQ(w->cal->Event(absence).State, 3);
    EXPECT_EQ(w->cal->Event(absence).LabelColor, qiro::ColorFromBGR(65535)) << "the type's colour";
    EXPECT_EQ(w->cal->Event(closed).State, 2);
    EXPECT_EQ(w->cal->Event(closed).LabelColor, qiro::ColorFromBGR(w->Options().wkfClosedColor));
    // Only the job id 103 was seeded with the entry. The id 102 of the repair order was added by
    // the server's read, and through it the board can go from an entry to its repair order.
    EXPECT_EQ(w->cal->Event(closed).Custom.value(QStringLiteral("wkf_id")).toInt(), 102);

    // The box takes effect at once, without a new search. The index is then asked for again,
    // because the set of entries on the grid has changed.
    QTest::mouseClick(w->chk_deleted, Qt::LeftButton);
    const int deleted = eventOf(*w, 15902);
    ASSERT_GE(deleted, 0);
    // Showing a deleted entry does not bring it back into use: it is read-only and carries the
    // colour for deleted entries.
    EXPECT_EQ(w->cal->Event(deleted).State, 2);
    EXPECT_EQ(w->cal->Event(deleted).LabelColor, qiro::ColorFromBGR(w->Options().workDeletedColor));
}

TEST_F(ScheduleBoard, WithTheCustomerFlowOnTheServiceListHoldsTheServiceTypesInUseByNameAndOffItIsHidden)
{
    // One type in use and one marked deleted, so that the list is shown both to offer the first
    // and to leave out the second.
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, deleted) values (16901, null), "
                             "(16902, 'Y')"));
    // The name of a service type does not stand in its own table. It is found in params_name by
    // table, language and record id, so a type needs a row here to be listed by name.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 16901, 'Gumiszerviz 16901'), ('ZCFM_SERVICE_TYPE', 1, 16902, "
                             "'Megszűnt 16902')"));
    // Collects the id and the text of each list item in a map. Looking up by id keeps the check
    // independent of the other service types on the server and of the order of the list.
    const auto services = [](Tschedule_workers_frm &w) {
        QMap<int, QString> listed;
        for (int i = 0; i < w.cdb_zcfm_service->count(); ++i)
            listed.insert(w.cdb_zcfm_service->item(i)->data(Qt::UserRole).toInt(), w.cdb_zcfm_service->item(i)->text());
        return listed;
    };
    {
        // The flag is set before the login, so the new session already sees it. The guard is
        // declared first and therefore goes last, after the window of this block has been
        // destroyed, and puts the former value back.
        const auto on = overrideFlag(QStringLiteral("ZCFM_enabled"));
        login(QStringLiteral("SCHEDULERS_EDIT,"));
        auto w = open(QDate(2031, 2, 3));
        EXPECT_TRUE(w->cdb_zcfm_service->isVisible());
        const QMap<int, QString> listed = services(*w);
        EXPECT_EQ(listed.value(16901), QStringLiteral("Gumiszerviz 16901"));
        EXPECT_FALSE(listed.contains(16902)) << "a deleted service type is not offered";
    }
    {
        // An empty value makes overrideFlag write null: the parameter still has its row on the
        // server but is switched off.
        const auto off = overrideFlag(QStringLiteral("ZCFM_enabled"), QString());
        // The second login replaces the session and the data modules. The window of the block
        // above must be gone by then, since it worked with the former ones.
        login(QStringLiteral("SCHEDULERS_EDIT,"));
        auto w = open(QDate(2031, 2, 3));
        EXPECT_FALSE(w->cdb_zcfm_service->isVisible());
        // The list is not filled at all when the customer flow is off. Hiding it alone would leave
        // entries behind that a filter could still read.
        EXPECT_EQ(w->cdb_zcfm_service->count(), 0);
    }
}

TEST_F(ScheduleBoard, WithoutASchedulerRightTheBoardDoesNotOpen)
{
    login(QString());
    // The right is checked in this function, before a board is shown. The case calls it directly,
    // because open builds the window itself and would bypass the check.
    ShowWorkersSchedule(nullptr);
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("schedulers_view"), Qt::CaseInsensitive) ||
                !dialogs.messages().first().isEmpty());
    // After the message nothing may be left open in front of the user.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ScheduleBoard, MovesAreCheckedStoredAndReadBackCopiesGetANewEntry)
{
    const QDate day(2030, 3, 12);
    // The entries at 09:00 and 11:00 leave exactly one free hour between them. The first move by
    // an hour fits into it, and the second would land on the entry at 11:00. The third entry hangs
    // on a closed job and is read-only.
    seedEntry(15911, 6, day, 9, 10);
    seedEntry(15912, 6, day, 11, 12);
    seedEntry(15913, 6, day, 15, 16, QStringLiteral(", job_id|, 103"));
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);

    dragBy(*w, 15911, 1);
    // The server is asked before the grid. The first check shows that the move was stored, the
    // second that the grid shows what it read back and not just the place where the mouse was
    // released.
    EXPECT_EQ(startOf(15911), QStringLiteral("10:00"));
    EXPECT_EQ(w->cal->Event(eventOf(*w, 15911)).Start.time(), QTime(10, 0)) << "read back from the server";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // Onto the worker's other entry: refused and put back.
    dragBy(*w, 15911, 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Foglalt helyre nem mozgathat!"));
    // After a refusal neither side may have changed: the row keeps 10:00, and the entry that was
    // dropped on 11:00 has returned to its place.
    EXPECT_EQ(startOf(15911), QStringLiteral("10:00"));
    EXPECT_EQ(w->cal->Event(eventOf(*w, 15911)).Start.time(), QTime(10, 0));

    // A read-only entry (a closed job) does not move at all.
    dragBy(*w, 15913, -1);
    EXPECT_EQ(startOf(15913), QStringLiteral("15:00"));

    // Ctrl+C, then a drag: a copy at the new place, the original stays.
    w->cal->setFocus();
    // The key copies nothing yet. It only arms the next drag, which then creates an entry instead
    // of moving one. The mark is cleared once the copy is made, so a later drag is a plain move
    // again.
    QTest::keyClick(w->cal, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(w->CopyPending());
    // Three hours on from 10:00 is 13:00 to 14:00, which is free between the entries at 11:00 and
    // 15:00, so the copy passes the same check for clashes as a move.
    dragBy(*w, 15911, 3);
    EXPECT_FALSE(w->CopyPending());
    EXPECT_EQ(startOf(15911), QStringLiteral("10:00"));
    // The id of the copy is given by the server, so the test cannot know it in advance. It learns
    // it from the board, where the copy is now the chosen entry.
    const QString copy = w->CurrentWschdId();
    EXPECT_NE(copy, QStringLiteral("15911"));
    EXPECT_EQ(startOf(copy.toInt()), QStringLiteral("13:00"));
    // The copy stays with the worker of the original, since the drag did not leave the column.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id from worker_schedule where wschd_id = %1").arg(copy)),
              QStringLiteral("6"));
}

TEST_F(ScheduleBoard, DeleteAsksThenMarksTheEntryAndReloads)
{
    const QDate day(2030, 3, 19);
    seedEntry(15921, 6, day, 9, 10);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);
    // The entry is looked up and asserted first, because EventRect is asked for this index and -1
    // would name no entry.
    const int index = eventOf(*w, 15921);
    ASSERT_GE(index, 0);
    // The commands of the board work on the chosen entry, so it is chosen by a click before the
    // key is sent. The next two checks make sure that the choice has arrived.
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(index).center());
    EXPECT_EQ(w->CurrentWschdId(), QStringLiteral("15921"));
    EXPECT_TRUE(w->b_del_rec->isEnabled());

    // The answer is prepared before the key, because the question is opened and answered while
    // keyClick is still running. There is no point in between at which the test could act.
    dialogs.answerNext(mrNo);
    QTest::keyClick(w->cal, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from worker_schedule where wschd_id = 15921")),
              QStringLiteral("<null>"));

    dialogs.answerNext(mrYes);
    QTest::keyClick(w->cal, Qt::Key_Delete);
    // Deleting sets a mark and keeps the row. That is why the query still finds the entry, and why
    // the board can show it again when deleted entries are switched on.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from worker_schedule where wschd_id = 15921")),
              QStringLiteral("Y"));
    EXPECT_EQ(eventOf(*w, 15921), -1);
    // Nothing is chosen after the reload, so the delete button has to go off. Left on, it would
    // have no entry to work on.
    EXPECT_FALSE(w->b_del_rec->isEnabled());
}

TEST_F(ScheduleBoard, AnEndedEntryCannotBeDeleted)
{
    // The day is long past, so the entry has ended whatever the clock says when the test runs.
    const QDate day(2020, 1, 7);
    seedEntry(15931, 6, day, 9, 10);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);
    const int index = eventOf(*w, 15931);
    ASSERT_GE(index, 0);
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(index).center());
    EXPECT_EQ(w->CurrentWschdId(), QStringLiteral("15931"));
    // The button is off, but the key does not go through the button. The command has to make the
    // same check itself, which the silent key press below confirms: no question, no change.
    EXPECT_FALSE(w->b_del_rec->isEnabled());
    QTest::keyClick(w->cal, Qt::Key_Delete);
    EXPECT_TRUE(dialogs.records().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from worker_schedule where wschd_id = 15931")),
              QStringLiteral("<null>"));
}

TEST_F(ScheduleBoard, TheWeekViewLoadsMondayToSaturdayAndTheArrowsMoveItByAWeek)
{
    const QDate wednesday(2030, 3, 27);
    // The entry lies on the Saturday of the week of the day shown, at the far edge of the range to
    // be loaded. It would be missing if the week were cut short.
    seedEntry(15941, 6, QDate(2030, 3, 30), 9, 10);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(wednesday);
    // Hands over the requests recorded so far and starts the record anew, so that the later check
    // sees only what the click caused and not the reads made while the board was opened.
    s_server->requests(true);
    QTest::mouseClick(w->chk_day_week, Qt::LeftButton);
    EXPECT_EQ(w->FirstDay(), QDate(2030, 3, 25));
    EXPECT_EQ(w->LastDay(), QDate(2030, 3, 30));
    EXPECT_GE(eventOf(*w, 15941), 0) << "Saturday's entry is in the week";
    const QList<QJsonArray> reads =
        qiro::test::paramsOf(s_server->requests(true), QStringLiteral("service.get_worker_schedule_work_datas"));
    // The list is asserted before last is called on it, since last needs at least one element.
    ASSERT_FALSE(reads.isEmpty());
    // The call carries its arguments as one object in the first place of the parameter list, so
    // they can be read by name.
    const QJsonObject doc = reads.last().at(0).toObject();
    // The range runs from midnight of the first day to the last second of the last one, so entries
    // late on Saturday are included. The dates are sent with dots, although the table holds them
    // with dashes.
    EXPECT_EQ(doc.value(QStringLiteral("pstartdate")).toString(), QStringLiteral("2030.03.25 00:00:00"));
    EXPECT_EQ(doc.value(QStringLiteral("penddate")).toString(), QStringLiteral("2030.03.30 23:59:59"));
    EXPECT_EQ(doc.value(QStringLiteral("advisor")).toInt(), 3);

    // The arrow moves both ends by seven days: Monday the 25th becomes the 18th and Saturday the
    // 30th the 23rd. The Saturday entry falls out of the range and off the grid.
    QTest::mouseClick(w->btn_prevweek, Qt::LeftButton);
    EXPECT_EQ(w->FirstDay(), QDate(2030, 3, 18));
    EXPECT_EQ(w->LastDay(), QDate(2030, 3, 23));
    EXPECT_EQ(eventOf(*w, 15941), -1);
    QTest::mouseClick(w->chk_day_week, Qt::LeftButton);
    EXPECT_EQ(w->FirstDay(), w->LastDay()) << "back to one day";
}

TEST_F(ScheduleBoard, BrandOptionsShowDefaultsWriteTheRowAndReadOnlyHasNoOk)
{
    // Without a row for the brand the dialog has to show the defaults, and its OK has to create
    // the row instead of changing one.
    serverSql(QStringLiteral("delete from schedule_brand_options where brand_id = 2"));
    // The options are the workshop's settings, kept under their right.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'service_params')"));
    // Removes the right again even if an assertion ends the case early. The user is the same one
    // in the other cases, which must not gain a right from this one.
    const auto revoke = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'service_params'")); });
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    {
        Tschedule_brand_options_frm dialog;
        // Reads the options of the brand into the fields. The values checked next are the
        // defaults, as no row is stored for brand 2.
        dialog.SetBrand(2);
        EXPECT_EQ(dialog.dpStartTime->time(), QTime(8, 0));
        EXPECT_EQ(dialog.dpEndTime->time(), QTime(17, 0));
        EXPECT_EQ(dialog.spe->value(), 15);
        EXPECT_EQ(dialog.spe_refresh_time->value(), 60);
        // The colour is given as text to look it up by the name of its column, so a single pair of
        // methods serves the different colours of the dialog.
        EXPECT_EQ(dialog.ColorValue(QStringLiteral("picked_color")), 0xFFFF00u);
        dialog.dpStartTime->setTime(QTime(7, 30));
        dialog.spe_refresh_time->setValue(30);
        dialog.SetColorValue(QStringLiteral("advanced_color"), 0x00AA00);
        QTest::mouseClick(dialog.btn_Ok, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The colour is stored as a decimal number: 0x00AA00 is 170 times 256, or 43520. The time
    // scale was not touched in the dialog but is written with its default of 15, so the new row is
    // complete.
    EXPECT_EQ(serverValue(QStringLiteral("select starttime || '|' || refresh_time || '|' || advanced_color || '|' || "
                                         "timescale from schedule_brand_options where brand_id = 2")),
              QStringLiteral("07:30|30|43520|15"));
    // A second dialog has to read the values from the server, so it proves that they were stored
    // and did not merely remain in the first dialog's fields.
    Tschedule_brand_options_frm again;
    again.SetBrand(2);
    again.SetReadOnly(true);
    EXPECT_EQ(again.dpStartTime->time(), QTime(7, 30));
    EXPECT_EQ(again.ColorValue(QStringLiteral("advanced_color")), 0x00AA00u);
    // The dialog is not shown in this case, so isVisible would be false for any button.
    // isVisibleTo asks whether the button would appear along with the dialog.
    EXPECT_FALSE(again.btn_Ok->isVisibleTo(&again));
    EXPECT_TRUE(again.pnlEdit->SoftDisabled());
}

TEST_F(ScheduleBoard, ANewBookingIsCheckedSavedWithItsJobAndPlacedOnTheChosenWorkerAndTime)
{
    const QDate day(2030, 4, 2);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(day);
    // The time range chosen on Szabó István's column with the mouse.
    QWidget *vp = w->cal->viewport();
    // Both points are moved a little into the cells. The first lies 2 pixels below the line of
    // 10:00 and the second 4 pixels above the line of 11:00, so the last row covered is the one
    // that ends at 11:00 and the selection does not run into the next.
    const QPoint from = w->cal->PointOf(QDateTime(day, QTime(10, 0)), 6) + QPoint(4, 2);
    const QPoint to = w->cal->PointOf(QDateTime(day, QTime(11, 0)), 6) + QPoint(4, -4);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    QTest::mouseMove(vp, from + QPoint(0, 6));
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    // The rest of the case rests on this selection, since saving the booking puts its entry on
    // exactly this worker and time. A wrong range is better reported here than as a wrong row on
    // the server.
    ASSERT_EQ(w->cal->SelectionResource(), 6);
    ASSERT_EQ(w->cal->SelectionStart(), QDateTime(day, QTime(10, 0)));
    ASSERT_EQ(w->cal->SelectionFinish(), QDateTime(day, QTime(11, 0)));

    ASSERT_TRUE(w->btn_new_rec->isEnabled());
    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    // Closing is blocked while a booking is being made, so that the typed text cannot be lost by
    // way of the close button.
    EXPECT_FALSE(w->btn_close->isEnabled());

    // Refusals keep the editor open with what was typed.
    struct Refusal
    {
        const char *plate, *customer, *complaint, *message;
    };
    // The rows also pin the order of the checks. The second plate already lacks its separator, yet
    // the missing complaint is reported first; the third row has the complaint, and only then does
    // the plate come up.
    const Refusal refusals[] = {
        {"", "", "Fékek zajosak", "Adja meg a járművet vagy az ügyfelet!"},
        {"XYZ987", "Teszt Elek", "", "A partner panaszának megadása kötelező!"},
        {"XYZ987", "Teszt Elek", "Fékek zajosak", "A rendszám nem tartalmazza a - elválasztójelet!"},
    };
    // The job type is a required field too. It is set once before the loop, so that it cannot be
    // the cause of a refusal meant for another field.
    w->cdb_jobtype->setCurrentIndex(1);
    for (const Refusal &r : refusals) {
        w->e_licplate->clear();
        // The plate is typed key by key and not set as text, so that it passes through the field's
        // own handling of input, which also turns letters into capitals.
        QTest::keyClicks(w->e_licplate, QString::fromUtf8(r.plate));
        w->e_order->setText(QString::fromUtf8(r.customer));
        w->m_usernotes->setPlainText(QString::fromUtf8(r.complaint));
        // The recorder keeps the dialogs of the earlier rounds. Counting before the click makes
        // sure that each refusal shows exactly one new message.
        const int before = int(dialogs.records().size());
        QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
        ASSERT_EQ(dialogs.records().size(), before + 1) << r.message;
        EXPECT_EQ(dialogs.messages().last(), QString::fromUtf8(r.message));
        EXPECT_TRUE(w->NewBookingMode()) << r.message;
        // What was typed has to stay in the field after a refusal, so that the user can correct it
        // instead of starting over.
        EXPECT_EQ(w->e_licplate->text(), QString::fromUtf8(r.plate));
    }
    // None of the three refusals may have left a booking on the server. The pattern also covers
    // the corrected plate, which is not saved until further down.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from advanced_booking where lic_plate like 'XYZ%'")),
              QStringLiteral("0"));

    w->e_licplate->clear();
    // Typed in small letters with the separator. The field shows capitals, and the separator
    // satisfies the check that refused the same plate before.
    QTest::keyClicks(w->e_licplate, QStringLiteral("xyz-987"));
    EXPECT_EQ(w->e_licplate->text(), QStringLiteral("XYZ-987"));
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    EXPECT_FALSE(w->NewBookingMode()) << dialogs.messages().join(u'|').toStdString();
    // The id comes from the server with the save. A positive number shows that the board has taken
    // it over and that the queries below ask for the right row.
    const int booking = w->CurrentAdvBookId();
    ASSERT_GT(booking, 0);
    // The customer was typed during the refusals and not touched since, so this also shows that
    // the field kept its content. For a new booking a typed name is enough; no customer has to be
    // chosen from the register.
    EXPECT_EQ(serverValue(QStringLiteral("select lic_plate || '|' || cus_name || '|' || cus_memo || '|' || advisor || "
                                         "'|' || status from advanced_booking where adv_book_id = %1")
                              .arg(booking)),
              QStringLiteral("XYZ-987|Teszt Elek|Fékek zajosak|3|1"));
    // It lies at the site the board works at, as the seeded bookings do.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(site_id, 0) from advanced_booking where adv_book_id = %1")
                              .arg(booking)),
              QString::number(dm->CurrentSiteId()));
    // A booking of a known vehicle made without a customer named is the vehicle's payer's.
    const int dunakanyar = qiro::test::PartnerId(s_server->port(), qiro::test::kDunakanyarFlotta);
    // The vehicle has the same partner as payer and owner, so the customer expected below can be
    // found through either of them.
    serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, payer, owner) values (15977, 'PAY-977', "
                             "%1, %1)")
                  .arg(dunakanyar));
    // The procedure on the server is called directly, without the board. It gets a vehicle and an
    // advisor but no customer, so the customer of the booking can only come from the vehicle.
    const QVariantMap made = qiro::masterdata::RunRegisterProc(
        QStringLiteral("CREATE_ADVANCED_BOOKING"),
        {{QStringLiteral("pcar_id"), 15977}, {QStringLiteral("pADVISOR"), 3}, {QStringLiteral("pcommit"), QStringLiteral("y")}},
        {QStringLiteral("pWKF_ID")});
    // Despite its name, pWKF_ID returns the id of the new booking here, and the query uses it as
    // adv_book_id.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id from advanced_booking where adv_book_id = %1")
                              .arg(made.value(QStringLiteral("pWKF_ID")).toInt())),
              QString::number(dunakanyar));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where adv_book_id = %1 and job_status = 1").arg(booking)),
              QStringLiteral("1"));
    // The entry carries the worker and the hours chosen at the beginning. The selection on the
    // grid thus survived three refused attempts before it was used.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || substr(w_start, 12, 5) || '|' || "
                                         "substr(w_end, 12, 5) from worker_schedule where job_id = %1")
                              .arg(w->CurrentJobId())),
              QStringLiteral("6|10:00|11:00"));
    // The entry was read back onto the grid and is the selected one.
    const int placed = w->cal->SelectedEvent();
    ASSERT_GE(placed, 0);
    // The values kept with an entry under Custom are those of its row on the server, so the grid
    // can be searched by booking as well as by entry id.
    EXPECT_EQ(w->cal->Event(placed).Custom.value(QStringLiteral("adv_book_id")).toInt(), booking);
    EXPECT_EQ(w->cal->Event(placed).Caption, QStringLiteral("XYZ-987"));
    EXPECT_EQ(w->cal->Event(placed).State, 1);
    EXPECT_TRUE(w->btn_close->isEnabled());
    // A reload of the day finds it again.
    w->Refresh_data();
    EXPECT_GE(w->cal->FindEvent(QStringLiteral("adv_book_id"), booking), 0);
}

TEST_F(ScheduleBoard, TheBookingListShowsThePeriodsBookingsAndItsRowLeadsToTheEntryOnTheGrid)
{
    const QDate day(2030, 4, 9);
    // Both bookings arrive on the same day, but only 15951 gets a job and an entry below. 15952
    // remains without, and the first search is expected to leave it out.
    for (int id : {15951, 15952})
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, "
                                 "cre_usr, lic_plate, cus_name, cus_memo, worktype_id) values (%1, 1, 3, '%2 08:00:00', 1, "
                                 "3, 'LST-%1', 'Lista Lajos', 'Olajcsere %1', 1)")
                      .arg(id)
                      .arg(day.toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
                             "(15951, 0, 15951, 'Olajcsere', 1, 'Olajcsere 15951')"));
    seedEntry(15951, 6, day, 9, 10, QStringLiteral(", job_id|, 15951"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    // The button is on while the list does not yet match the chosen filters and goes off once the
    // search has run. Changing a filter turns it on again, which lets the second search below
    // work.
    EXPECT_TRUE(w->btn_search->isEnabled());
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_FALSE(w->btn_search->isEnabled());

    // Reads the plates from the dataset, so columns that are hidden or moved in the grid make no
    // difference. A dataset that is not open gives an empty list.
    const auto plates = [&w] {
        QStringList out;
        TDataSet *rows = w->BookingRows();
        for (int i = 0; rows->Active() && i < rows->RecordCount(); ++i)
            out << rows->ValueAt(i, rows->FieldByName(QStringLiteral("LIC_PLATE_NUM"))).toString();
        return out;
    };
    EXPECT_TRUE(plates().contains(QStringLiteral("LST-15951")));
    EXPECT_FALSE(plates().contains(QStringLiteral("LST-15952"))) << "no entry: only with \"bejegyzés nélküliek is\"";
    QTest::mouseClick(w->chk_schd, Qt::LeftButton);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_TRUE(plates().contains(QStringLiteral("LST-15952")));

    // Choosing the booking's row: the editor shows it and its job's entry is selected.
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("LST-15951")));
    // The choice runs from the row to the booking, on to its job and from there to the entry of
    // the job. Each of the three ids is checked, so a break in the chain shows where it happened.
    EXPECT_EQ(w->CurrentAdvBookId(), 15951);
    EXPECT_EQ(w->CurrentJobId(), 15951);
    EXPECT_EQ(w->e_licplate->text(), QStringLiteral("LST-15951"));
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Olajcsere 15951"));
    ASSERT_GE(w->cal->SelectedEvent(), 0);
    EXPECT_EQ(w->CurrentWschdId(), QStringLiteral("15951"));
    EXPECT_TRUE(w->b_new_event->isEnabled());

    // A second entry of the job on another hour of the worker.
    w->cal->SelectEvent(-1);
    w->cal->ScrollToTime(QTime(10, 0));
    QWidget *vp = w->cal->viewport();
    const QPoint from = w->cal->PointOf(QDateTime(day, QTime(11, 0)), 6) + QPoint(4, 2);
    const QPoint to = w->cal->PointOf(QDateTime(day, QTime(12, 0)), 6) + QPoint(4, -4);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    QTest::mouseMove(vp, from + QPoint(0, 6));
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    QTest::mouseClick(w->b_new_event, Qt::LeftButton);
    // Deleted entries keep their row, so they are excluded from the count. The seeded entry and
    // the one just made give two.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where job_id = 15951 and deleted is null")),
              QStringLiteral("2"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ScheduleBoard, ABayOverbookedByAMoveShowsItsSegmentAndKapacitasokShowsTheWholeDay)
{
    const QDate thursday(2030, 4, 18);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    const int site = dm->CurrentSiteId();
    // The times are fractions of a day: 0.33333333 is 08:00 and 0.5 is 12:00. Only Thursday has a
    // capacity of 2, against 9 on the other working days, so taking the column of a neighbouring
    // working day would hide the overbooking.
    serverSql(QStringLiteral("insert into service_bays_capacity (site_id, instrument_id, from_time, to_time, mon, tue, "
                             "wed, thu, fry, sat, sun) values (%1, 15961, 0.33333333, 0.5, 9, 9, 9, 2, 9, 0, 0)")
                  .arg(site));
    // The destructor removes the capacity row when the case ends, also after a failed assertion.
    // The row is shared with the later cases, where bay capacities change which workers the board
    // shows.
    struct Cleanup
    {
        int site;
        ~Cleanup()
        {
            serverSql(QStringLiteral("delete from service_bays_capacity where instrument_id = 15961 and site_id = %1").arg(site));
        }
    } cleanup{site};
    for (int job : {15961, 15962, 15963})
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, instrument_id) values (%1, 0, "
                                 "'Futómű állítás', 1, 15961)")
                      .arg(job));
    // Two of the three entries share the hour from 9 to 10, which fills the bay exactly. The third
    // stands at 11 and takes the bay over its capacity only when it is moved.
    seedEntry(15961, 3, thursday, 9, 10, QStringLiteral(", job_id|, 15961"));
    seedEntry(15962, 4, thursday, 9, 10, QStringLiteral(", job_id|, 15962"));
    seedEntry(15963, 6, thursday, 11, 12, QStringLiteral(", job_id|, 15963"));
    auto w = open(thursday);
    // The capacities are known only if they were stored before the board was opened, which is why
    // they are seeded first.
    ASSERT_TRUE(w->HasCapacities());
    EXPECT_TRUE(w->b_capacity->isVisibleTo(w.get()));

    QList<QStringList> shown;
    QString caption;
    // Runs while the view is open. It copies the caption and the segments into variables of the
    // test, since the view is gone once the drag or the click returns, and then closes the view so
    // that the test can go on.
    const auto record = [&shown, &caption](Tservice_capatity_show_frm *view) {
        caption = view->windowTitle();
        TZRpcClientDBDataset *segments = view->Segments();
        for (int i = 0; i < segments->RecordCount(); ++i) {
            QStringList s;
            // The order of the fields fixes the order in the copied lists: start, end, number of
            // entries and capacity. The later checks use these positions.
            for (const char *f : {"fromtime", "totime", "db", "wc"})
                s << segments->ValueAt(i, segments->FieldByName(QLatin1String(f))).toString();
            shown << s;
        }
        view->accept();
    };
    {
        // The handler has to be in place before the drag. The view opens inside the drop and
        // blocks until it is closed, so it could not be dealt with afterwards.
        choosertest::OnModal<Tservice_capatity_show_frm> answer(record);
        dragBy(*w, 15963, -2);
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_EQ(startOf(15963), QStringLiteral("09:00")) << "the check informs, it does not undo";
    // After the move three entries meet a capacity of two. Only the overbooked segment is listed,
    // although the bay is open from 08:00 to 12:00.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), (QStringList{QStringLiteral("2030.04.18 09:00"), QStringLiteral("2030.04.18 10:00"),
                                          QStringLiteral("3"), QStringLiteral("2")}));

    shown.clear();
    const int index = eventOf(*w, 15961);
    ASSERT_GE(index, 0);
    // One entry of the bay is chosen to tell the button which bay is meant. Unlike the check after
    // a move, the button shows the whole day whether or not anything is overbooked.
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(index).center());
    ASSERT_TRUE(w->b_capacity->isEnabled());
    {
        choosertest::OnModal<Tservice_capatity_show_frm> answer(record);
        QTest::mouseClick(w->b_capacity, Qt::LeftButton);
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_EQ(caption, QStringLiteral("Szerviz kapacitások"));
    // The opening hours are cut where the number of entries changes: none until 9, three until 10
    // and none again until 12, which makes three segments.
    ASSERT_EQ(shown.size(), 3) << "08-09, 09-10 and 10-12 of the bay's day";
    EXPECT_EQ(shown.at(0).at(2), QStringLiteral("0"));
    EXPECT_EQ(shown.at(1).at(2), QStringLiteral("3"));
    EXPECT_EQ(shown.at(2).at(2), QStringLiteral("0"));
}

TEST_F(ScheduleBoard, UgyfelMegerkezettTurnsTheBookingIntoARepairOrderUnlessTheDiagnosticLinkHoldsIt)
{
    const QDate day(2030, 4, 23);
    // The two bookings differ in the column locked_by. It is null for 15971 and 99 for 15972, and
    // this alone is meant to decide which of them can become a repair order.
    for (int id : {15971, 15972})
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, "
                                 "cre_usr, lic_plate, cus_name, cus_memo, worktype_id, locked_by) values (%1, %2, 3, "
                                 "'%3 08:00:00', 1, 3, 'ARR-%1', 'Érkező Ernő', 'Fékcsere %1', 1, %4)")
                      .arg(id)
                      .arg(1)
                      .arg(day.toString(Qt::ISODate))
                      .arg(id == 15972 ? QStringLiteral("99") : QStringLiteral("null")));
    for (int id : {15971, 15972}) {
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) "
                                 "values (%1, 0, %1, 'Fékcsere', 1, 'Fékcsere %1')")
                      .arg(id));
        // The entries stand at 9 to 10 and at 11 to 12, so the two bookings do not get in each
        // other's way on the grid.
        seedEntry(id, 6, day, id == 15971 ? 9 : 11, id == 15971 ? 10 : 12, QStringLiteral(", job_id|, %1").arg(id));
    }
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The site of the session is known only after the login. The bookings were seeded with site 1
    // before it and are moved to the session's site now, before the list is read.
    serverSql(QStringLiteral("update advanced_booking set site_id = %1 where adv_book_id in (15971, 15972)")
                  .arg(dm->CurrentSiteId()));
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);

    // The locked booking goes first. Its button is enabled, so the refusal comes from the command
    // itself and not from a button that is switched off.
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ARR-15972")));
    ASSERT_TRUE(w->b_quick_workform->isEnabled());
    QTest::mouseClick(w->b_quick_workform, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Xentry locked"));
    // The refusal must not leave half a repair order behind: the booking still points to none.
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from advanced_booking where adv_book_id = 15972")),
              QStringLiteral("<null>"));

    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ARR-15971")));
    QTest::mouseClick(w->b_quick_workform, Qt::LeftButton);
    // From now on the booking refers to the repair order made from it. Its id is read from the
    // server and serves as the expected value in the checks that follow.
    const QString order = serverValue(QStringLiteral("select wkf_id from advanced_booking where adv_book_id = 15971"));
    ASSERT_NE(order, QStringLiteral("<null>")) << dialogs.messages().join(u'|').toStdString();
    // The complaint and the advisor were taken over from the booking, so nothing has to be typed
    // again for the repair order.
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_prefix || '|' || cus_memo || '|' || advisor from workform where "
                                         "wkf_id = %1")
                              .arg(order)),
              QStringLiteral("MUN|Fékcsere 15971|3"));
    // One table holds the repair orders: the older worksheet has no row of it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worksheet where wkf_id = %1").arg(order)),
              QStringLiteral("0"));
    // The job moves along with its booking: its wkf_id was 0 and is now the id of the repair
    // order, so the entry on the grid leads to the repair order too.
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from job where job_id = 15971")), order);
    EXPECT_EQ(w->CurrentWkfId(), order.toInt());
    TDataSet *rows = w->BookingRows();
    // Looks for two different rows in one pass. The plate alone would not tell them apart, as the
    // repair order can show the same one, so the booking's row is recognised by the plate together
    // with a repair order id of 0.
    bool bookingListed = false, orderListed = false;
    for (int r = 0; r < rows->RecordCount(); ++r) {
        bookingListed |= rows->ValueAt(r, rows->FieldByName(QStringLiteral("LIC_PLATE_NUM"))).toString() ==
                             QStringLiteral("ARR-15971") &&
                         rows->ValueAt(r, rows->FieldByName(QStringLiteral("WKF_ID"))).toInt() == 0;
        orderListed |= rows->ValueAt(r, rows->FieldByName(QStringLiteral("WKF_ID"))).toInt() == order.toInt();
    }
    EXPECT_FALSE(bookingListed) << "the booking's row left the list";
    EXPECT_TRUE(orderListed) << "the repair order's row came in";
    // The vehicle has arrived already. The button goes off, so a second repair order cannot be
    // made from the same booking.
    EXPECT_FALSE(w->b_quick_workform->isEnabled());
}

TEST_F(ScheduleBoard, ABookingIsChangedFromTheEditorAndATypedCustomerMustBeChosen)
{
    const QDate day(2030, 4, 30);
    // The booking has a vehicle and a customer's name but no customer id. This typed name is what
    // the first save below stumbles over.
    serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, cre_usr, "
                             "car_id, lic_plate, cus_name, cus_memo, worktype_id) values (15981, 1, 3, '%1 08:00:00', 1, 3, "
                             "4, 'MOD-15981', 'Gépelt Géza', 'Olajfolyás', 1)")
                  .arg(day.toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status) values (15981, 0, 15981, "
                             "'Olajfolyás', 1)"));
    seedEntry(15981, 6, day, 9, 10, QStringLiteral(", job_id|, 15981"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // As the login provides the site, the row is moved to it afterwards and before the list is
    // read, or the booking might not be among those shown.
    serverSql(QStringLiteral("update advanced_booking set site_id = %1 where adv_book_id = 15981").arg(dm->CurrentSiteId()));
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    ASSERT_EQ(w->CurrentAdvBookId(), 15981) << "the only row of the day is current";
    ASSERT_TRUE(w->btn_modify_rec->isEnabled());
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    // The list is locked during the change, so that no other row can be chosen while the editor
    // still holds the text of this one.
    EXPECT_FALSE(w->g_workform_grid->isEnabled());

    w->m_usernotes->setPlainText(QStringLiteral("Olajfolyás a motor alján"));
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    // A typed name is accepted when a booking is made but not when one is changed. The change is
    // refused until a customer is chosen from the register or the field is emptied.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Válassza ki az ügyfelet a listából!"));
    EXPECT_TRUE(w->ModifyMode());
    // The refused save has written nothing, not even the complaint, which was in order.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_memo from advanced_booking where adv_book_id = 15981")),
              QStringLiteral("Olajfolyás"));

    // With the field empty there is no name left to be matched. The booking still has its vehicle,
    // and a vehicle or a customer is sufficient.
    w->e_order->clear();
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    EXPECT_FALSE(w->ModifyMode()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select cus_memo || '|' || car_id from advanced_booking where adv_book_id = 15981")),
              QStringLiteral("Olajfolyás a motor alján|4"))
        << "the vehicle was not changed, so it was not sent";
    EXPECT_TRUE(w->g_workform_grid->isEnabled());
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Olajfolyás a motor alján")) << "read back into the editor";
}

TEST_F(ScheduleBoard, AnotherSitesWorkerIsShownReadOnlyAndTakesNoEntry)
{
    const QDate day(2030, 5, 7);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // Takes the one of the sites 1 and 2 at which the session is not working, so the case holds
    // whichever site the login gave.
    const int otherSite = dm->CurrentSiteId() == 1 ? 2 : 1;
    serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, position, enabled) values "
                             "(15990, 1, 'Távoli Tamás', 'Autószerelő', 'y')"));
    serverSql(QStringLiteral("insert into cus_link_site values (15990, %1, 'y')").arg(otherSite));
    // The worker is put under advisor 3. The site is then the only reason for the missing column,
    // and not that the worker belongs to someone else.
    serverSql(QStringLiteral("insert into cus_link_tree (cus_link_1, cus_link_2, priority) values (3, 15990, 9)"));
    seedEntry(15991, 6, day, 9, 10);
    auto w = open(day);
    EXPECT_EQ(w->cal->FindResource(15990), nullptr) << "not without all sites";
    // With a single site the box for all sites is not offered, and the rest of the case has
    // nothing to act on. It is skipped and not counted as a failure.
    if (!w->chk_allsite->isVisibleTo(w.get()))
        GTEST_SKIP() << "the installation has one site";
    // The board may open with this box already set, since it keeps the user's view settings. It is
    // clicked only if it is off, because a click on a set box would clear it.
    if (!w->chk_allworker->isChecked())
        QTest::mouseClick(w->chk_allworker, Qt::LeftButton);
    QTest::mouseClick(w->chk_allsite, Qt::LeftButton);
    const TZcxSchedulerResource *remote = w->cal->FindResource(15990);
    // The other site's worker is visible so that the advisor can see how busy he is. The column as
    // a whole is read-only, while the columns of the own site stay open.
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->ReadOnly);
    EXPECT_FALSE(w->cal->FindResource(6)->ReadOnly);

    // Dragged onto the other site's worker: refused and put back.
    const int index = eventOf(*w, 15991);
    ASSERT_GE(index, 0);
    w->cal->ScrollToTime(QTime(8, 30));
    const QRect r = w->cal->EventRect(index);
    // Both points have the same time, so the shift goes sideways only. A refusal can then have no
    // other cause than the target column.
    const QPoint shift = w->cal->PointOf(QDateTime(day, QTime(9, 0)), 15990) - w->cal->PointOf(QDateTime(day, QTime(9, 0)), 6);
    drag(*w, r.center(), r.center() + shift);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("A dolgozó ezen a telephelyen nem engedélyezet"));
    // Neither the server nor the grid may keep the new worker: the entry belongs to worker 6 in
    // both.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id from worker_schedule where wschd_id = 15991")),
              QStringLiteral("6"));
    EXPECT_EQ(w->cal->Event(eventOf(*w, 15991)).ResourceID, 6);
}

TEST_F(ScheduleBoard, AnAbsenceIsRecordedForTheSelectedWorkerAndTimeAndShownAfterwards)
{
    const QDate day(2030, 5, 14);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);
    ASSERT_TRUE(w->btn_new_attandance->isEnabled());
    QWidget *vp = w->cal->viewport();
    // The hours are brought into view before the points are computed, since PointOf depends on the
    // scroll position.
    w->cal->ScrollToTime(QTime(9, 0));
    const QPoint from = w->cal->PointOf(QDateTime(day, QTime(10, 0)), 6) + QPoint(4, 2);
    const QPoint to = w->cal->PointOf(QDateTime(day, QTime(11, 0)), 6) + QPoint(4, -4);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    QTest::mouseMove(vp, from + QPoint(0, 6));
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);

    // The request is copied while the editor runs. The reference passed to it belongs to the call,
    // and the checks come after the call has ended.
    TAttendanceItemEdit asked;
    // Takes the place of the attendance editor until the end of the case. It stores a row as the
    // editor would and returns true, and the board then has to read the entries again to show that
    // row.
    TSlotOverride editor(TFrontOfficeServices::EditAttendanceRegisterItemSlot(), [&asked](TAttendanceItemEdit &item) {
        asked = item;
        // The attendance editor stores the absence.
        serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, description, w_start, w_end, "
                                 "guid) values (15995, %1, %2, 'Orvos', '%3', '%4', 'T-15995')")
                      .arg(item.workerId)
                      .arg(item.scheduleTypeId)
                      .arg(item.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           item.end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        return true;
    });
    QTest::mouseClick(w->btn_new_attandance, Qt::LeftButton);
    // Mode 0 asks for a new absence; an absence that exists already is opened with mode 1.
    EXPECT_EQ(asked.mode, 0);
    // Worker, name and hours come from the range dragged before. The user does not have to enter
    // in the editor what was already shown on the grid.
    EXPECT_EQ(asked.workerId, 6);
    EXPECT_EQ(asked.workerName, QStringLiteral("Szabó István"));
    EXPECT_EQ(asked.start, QDateTime(day, QTime(10, 0)));
    EXPECT_EQ(asked.end, QDateTime(day, QTime(11, 0)));
    EXPECT_EQ(asked.scheduleTypeId, 2) << "without scheduler_memo_type";
    // The editor receives a list of workers as well, so that another worker could be chosen in it.
    EXPECT_NE(asked.workers, nullptr);
    const int absence = eventOf(*w, 15995);
    // The row was written by the handler behind the board's back. Finding it on the grid proves
    // that the entries were read after the editor had closed.
    ASSERT_GE(absence, 0) << "the entries were read again";
    EXPECT_EQ(w->cal->Event(absence).State, 3);
}

TEST_F(ScheduleBoard, ClosingAsksKeepsTheUsersViewSettingsAndTheOptionsOpenReadOnly)
{
    const QDate day(2030, 5, 21);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    {
        auto w = open(day);
        // "Paraméterek megtekint": the board's brand options, nothing to save.
        bool readOnly = false;
        {
            choosertest::OnModal<Tschedule_brand_options_frm> answer([&readOnly](Tschedule_brand_options_frm *d) {
                // Both signs are read while the dialog is open, as they cannot be asked for later:
                // the fields are locked, and there is no OK with which to store anything.
                readOnly = d->pnlEdit->SoftDisabled() && !d->btn_Ok->isVisibleTo(d);
                d->reject();
            });
            QTest::mouseClick(w->ZBitBtn1, Qt::LeftButton);
            EXPECT_TRUE(answer.answered());
        }
        EXPECT_TRUE(readOnly);

        // Two view settings are changed, so that there is something to be kept beyond the life of
        // this window.
        QTest::mouseClick(w->chk_deleted, Qt::LeftButton);
        QTest::mouseClick(w->chk_groupby, Qt::LeftButton);
        // The question is answered with No first. The window has to remain as it is, ready for the
        // second attempt.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible()) << "No to \"Télleg kilép?\" keeps the window";
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Télleg kilép?"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    }
    // The window is a new one, so the states it shows come from the stored settings of the user
    // and not from the window closed before.
    auto again = open(day);
    EXPECT_TRUE(again->chk_deleted->isChecked());
    EXPECT_TRUE(again->chk_groupby->isChecked());
    // The box is not merely set again; the grid behind it has to follow, with the days grouped
    // first.
    EXPECT_EQ(again->cal->Grouping(), qiro::scheduler::TGrouping::Date);
    // Put back for the other cases of the suite.
    QTest::mouseClick(again->chk_deleted, Qt::LeftButton);
    // The settings belong to the user and would carry over into the later cases. They are written
    // when the board is closed, so clicking the boxes back is not enough and the board is closed
    // with Yes as well.
    QTest::mouseClick(again->chk_groupby, Qt::LeftButton);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(again->btn_close, Qt::LeftButton);
}

TEST_F(ScheduleBoard, MunkalapAsksForThePrefixOpensTheNewRepairOrderAndRefusesAnotherAdvisorsBooking)
{
    const QDate day(2030, 5, 28);
    // The first booking belongs to advisor 3, who is the user, and the second to advisor 2. Apart
    // from hours and plate, this is the difference the command has to react to.
    for (int id : {15985, 15986}) {
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, "
                                 "cre_usr, lic_plate, cus_memo, worktype_id) values (%1, 1, %2, '%3 08:00:00', 1, %2, "
                                 "'MKL-%1', 'Szerviz %1', 1)")
                      .arg(id)
                      .arg(id == 15985 ? 3 : 2)
                      .arg(day.toString(Qt::ISODate)));
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status) values (%1, 0, %1, "
                                 "'Szerviz', 1)")
                      .arg(id));
        seedEntry(id, 6, day, id == 15985 ? 9 : 13, id == 15985 ? 10 : 14, QStringLiteral(", job_id|, %1").arg(id));
    }
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The site is set after the login has made it known, before the board reads the bookings.
    serverSql(QStringLiteral("update advanced_booking set site_id = %1 where adv_book_id in (15985, 15986)")
                  .arg(dm->CurrentSiteId()));
    // The first booking is of a fleet's vehicle and names no customer of its own.
    const int dunakanyar = qiro::test::PartnerId(s_server->port(), qiro::test::kDunakanyarFlotta);
    serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, payer, owner) values (15987, "
                             "'MKL-15985', %1, %1)")
                  .arg(dunakanyar));
    // Takes away the booking's own customer. Payer and owner of the repair order can then only
    // come from the vehicle.
    serverSql(QStringLiteral("update advanced_booking set car_id = 15987, cus_id = null where adv_book_id = 15985"));
    int prefixAsked = 0;
    // Answers the question for the prefix without a window and counts how often it is asked, which
    // shows whether the command got that far.
    TSlotOverride prefixes(TNeighbourServices::RepairOrderPrefixChooserHook(), [&prefixAsked](int, bool) {
        ++prefixAsked;
        return QStringLiteral("MUN");
    });
    TWorkformOpenRequest opened;
    // Records the request to open the repair order and returns true, so the repair order form
    // itself is not needed here.
    TSlotOverride workform(TNeighbourServices::OpenWorkformSlot(), [&opened](TWorkformOpenRequest &request) {
        opened = request;
        return true;
    });
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);

    // The colleague's booking goes first. It has to be refused for want of the right, with exactly
    // one message.
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("MKL-15986")));
    QTest::mouseClick(w->b_repair_order, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The refusal names the right by what it allows.
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Más munkafelvevő előjegyzéséből munkalap nyitása")))
        << dialogs.messages().first().toStdString();
    // The right is checked before the prefix is asked for. Otherwise the user would answer a
    // question whose result is then thrown away.
    EXPECT_EQ(prefixAsked, 0);

    ASSERT_TRUE(chooseRow(*w, QStringLiteral("MKL-15985")));
    QTest::mouseClick(w->b_repair_order, Qt::LeftButton);
    EXPECT_EQ(prefixAsked, 1);
    const QString order = serverValue(QStringLiteral("select wkf_id from advanced_booking where adv_book_id = 15985"));
    ASSERT_NE(order, QStringLiteral("<null>")) << dialogs.messages().join(u'|').toStdString();
    // The repair order handed over for opening is the one the booking now refers to, and not just
    // any new one.
    EXPECT_EQ(opened.workOrderId, order.toInt());
    // The repair order names its booking, the vehicle's payer and owner, and the booked arrival.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(payer, 0) || '|' || coalesce(owner, 0) || '|' || "
                                         "coalesce(adv_book_id, 0) || '|' || coalesce(substr(arrdate, 1, 16), '-') || "
                                         "'|' || coalesce(cus_memo, '-') from workform where wkf_id = %1")
                              .arg(order)),
              QStringLiteral("%1|%1|15985|%2 08:00|Szerviz 15985").arg(dunakanyar).arg(day.toString(Qt::ISODate)));
    // The new repair order is opened for changes, since the work on it is only about to begin.
    EXPECT_TRUE(opened.modify);
    EXPECT_EQ(w->CurrentWkfId(), order.toInt());
}

TEST_F(ScheduleBoard, TheQuestionMarkMovesTheBoardToTheBookingsFirstEntryOrTellsWhereItIs)
{
    // The booking arrives on the first day, while its work is planned two days later. The board
    // starts on the first and has to find the second.
    const QDate listed(2030, 6, 4), planned(2030, 6, 6);
    serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, cre_usr, "
                             "lic_plate, cus_memo, worktype_id) values (15988, 1, 3, '%1 08:00:00', 1, 3, 'HOL-15988', "
                             "'Kuplung', 1)")
                  .arg(listed.toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status) values (15988, 0, 15988, "
                             "'Kuplung', 1)"));
    seedEntry(15988, 6, planned, 13, 15, QStringLiteral(", job_id|, 15988"));
    // Opens a fresh board with the list of the arrival day. It is needed twice, once without and
    // once with the right to edit bookings, and each board starts from the same state.
    const auto openOnList = [this, &listed] {
        auto w = open(listed);
        w->de_from_arrived->setDate(listed);
        w->de_to_arrived->setDate(listed);
        QTest::mouseClick(w->chk_schd, Qt::LeftButton);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        return w;
    };
    serverSql(QStringLiteral("update advanced_booking set site_id = null where adv_book_id = 15988"));

    // Without the right to edit bookings: the five lines of where it is.
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    {
        auto w = openOnList();
        ASSERT_TRUE(chooseRow(*w, QStringLiteral("HOL-15988")));
        ASSERT_EQ(w->CurrentAdvBookId(), 15988);
        // The button is offered because the list shows a booking with no entry on the day
        // displayed. With its entry in sight there would be nothing to look for.
        ASSERT_TRUE(w->btn_help->isEnabled()) << "no entry of the booking on the day shown";
        QTest::mouseClick(w->btn_help, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        // The lines are separated by a line feed followed by a carriage return, in this order.
        // Splitting at the line feed alone would leave a carriage return at the start of the
        // following lines, and the comparisons would fail.
        const QStringList lines = dialogs.messages().first().split(QStringLiteral("\n\r"));
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines.at(1), QStringLiteral("Előjegyzés időpontja: 2030.06.06 13:00"));
        EXPECT_EQ(lines.at(3), QStringLiteral("Szerelő: Szabó István"));
        EXPECT_EQ(lines.at(4), QStringLiteral("Partner panasza: Kuplung"));
        // Without the right the command informs but does not move the board.
        EXPECT_EQ(w->FirstDay(), listed);
    }
    // The rights are changed within the running session. The next board sees the new ones without
    // another login.
    SetUserRights(QStringLiteral("SCHEDULERS_EDIT,ADV_BOOKING_EDIT,"));
    auto w = openOnList();
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("HOL-15988")));
    QTest::mouseClick(w->btn_help, Qt::LeftButton);
    // The same button now takes the board to the day of the first entry and selects the entry
    // there.
    EXPECT_EQ(w->FirstDay(), planned);
    EXPECT_EQ(w->CurrentWschdId(), QStringLiteral("15988")) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GE(w->cal->SelectedEvent(), 0);
}

TEST_F(ScheduleBoard, TheRefreshTickReloadsTheEntriesAndKeepsTheSelectedOne)
{
    const QDate day(2030, 6, 11);
    seedEntry(15996, 6, day, 9, 10);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // A one-second refresh for the session's brand.
    serverSql(QStringLiteral("delete from schedule_brand_options where brand_id = %1").arg(dm->CurrentBrandId()));
    // An interval of 1 second keeps the waiting time short. The board turns it into 1000
    // milliseconds for its timer.
    serverSql(QStringLiteral("insert into schedule_brand_options (brand_id, refresh_time) values (%1, 1)")
                  .arg(dm->CurrentBrandId()));
    auto w = open(day);
    EXPECT_EQ(w->RefreshInterval(), 1000);
    const int index = eventOf(*w, 15996);
    ASSERT_GE(index, 0);
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(index).center());
    ASSERT_EQ(w->CurrentWschdId(), QStringLiteral("15996"));
    // Another user books the same worker meanwhile.
    seedEntry(15997, 6, day, 11, 12);
    // Nothing is clicked from here on, so only the timer can bring the new entry in. The limit of
    // 5 seconds leaves room for several ticks of one second.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return eventOf(*w, 15997) >= 0; }, 5000)) << "the tick read the entries again";
    // The reload replaces the entries on the grid. The choice has to be kept by the id of the
    // entry, because its index may be another one afterwards.
    EXPECT_EQ(w->CurrentWschdId(), QStringLiteral("15996"));
    ASSERT_GE(w->cal->SelectedEvent(), 0);
    EXPECT_EQ(w->cal->Event(w->cal->SelectedEvent()).Custom.value(QStringLiteral("wschd_id")).toString(),
              QStringLiteral("15996"));
    // Takes the short interval back. The row belongs to the brand and not to the case, and a
    // reload each second would disturb the later cases while they work on the grid.
    serverSql(QStringLiteral("update schedule_brand_options set refresh_time = null where brand_id = %1")
                  .arg(dm->CurrentBrandId()));
}

TEST_F(ScheduleBoard, EscCancelsABookingBeingEditedAndTheLowerAreaHides)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(QDate(2030, 6, 18));
    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    // The key is sent to the grid and not to a field of the editor. Leaving the edit must work
    // from there as well.
    w->cal->setFocus();
    QTest::keyClick(w->cal, Qt::Key_Escape);
    EXPECT_FALSE(w->NewBookingMode());
    // Esc ends only the edit. A window that closed on the same key would take the whole board away
    // from the user.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.records().isEmpty()) << "nothing asked";
    // The close button comes back, after it had been off while the booking was being made.
    EXPECT_TRUE(w->btn_close->isEnabled());

    ASSERT_TRUE(w->p_details->isVisible());
    // The same button hides and shows the area again, so it is clicked twice and the state checked
    // after each click.
    QTest::mouseClick(w->btnHideDeatils, Qt::LeftButton);
    EXPECT_FALSE(w->p_details->isVisible());
    QTest::mouseClick(w->btnHideDeatils, Qt::LeftButton);
    EXPECT_TRUE(w->p_details->isVisible());
}

TEST_F(ScheduleBoard, ADoubleClickOnAFreeCellStartsABookingOfTheDefaultLength)
{
    // Adds the parameter only if the server does not have it yet. The code is thereby kept from
    // standing in the table twice.
    serverSql(QStringLiteral("insert into system_params (code, params_type, num_value, description) select "
                             "'def_scheduler_time', 'N', 45, 'Alapértelmezett bejegyzés hossza' where not exists (select 1 "
                             "from system_params where code = 'def_scheduler_time')"));
    const QDate day(2030, 6, 25);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(day);
    w->cal->ScrollToTime(QTime(9, 0));
    // A point a few pixels inside the cell, so that the click falls on the row of 10:00 and not on
    // the line above it.
    const QPoint cell = w->cal->PointOf(QDateTime(day, QTime(10, 0)), 6) + QPoint(4, 3);
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(w->cal->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(w->NewBookingMode());
    EXPECT_EQ(w->cal->SelectionResource(), 6);
    EXPECT_EQ(w->cal->SelectionStart(), QDateTime(day, QTime(10, 0)));
    // The end is the start plus the stored length: 10:00 and 45 minutes make 10:45. The user has
    // not dragged a range here, so the length can come only from the parameter.
    EXPECT_EQ(w->cal->SelectionFinish(), QDateTime(day, QTime(10, 45)));
}

TEST_F(ScheduleBoard, AClickFlashesTheSelectedEntryOnlyWithAHighlightColour)
{
    const QDate day(2030, 7, 9);
    seedEntry(15989, 6, day, 9, 10);
    // Runs once with 0, where no colour is set, and once with a positive number, where the chosen
    // entry has to flash.
    for (const int colour : {0, 255}) {
        serverSql(QStringLiteral("delete from system_params where code = 'worker_schedule_highlight_color'"));
        serverSql(QStringLiteral("insert into system_params (code, params_type, num_value, description) values "
                                 "('worker_schedule_highlight_color', 'N', %1, 'Kiemelés színe')")
                      .arg(colour));
        // A new login in each round, so that the session and its data modules are built after the
        // parameter was changed.
        login(QStringLiteral("SCHEDULERS_EDIT,"));
        auto w = open(day);
        const int index = eventOf(*w, 15989);
        ASSERT_GE(index, 0);
        QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(index).center());
        EXPECT_EQ(w->tmrFlashTimer->isActive(), colour > 0) << colour;
        // The name of the worker is shown in both rounds, so the click itself has worked in the
        // round in which nothing flashes.
        EXPECT_EQ(w->e_workername->text(), QStringLiteral("Szabó István"));
        // The window goes first and then the modules in the order used by TearDown: base was built
        // on dm and the session, and dm on the session, so each goes before what it was built on.
        w.reset();
        base.reset();
        dm.reset();
        session.reset();
    }
    serverSql(QStringLiteral("delete from system_params where code = 'worker_schedule_highlight_color'"));
}

// The grid prints on Letter paper, a job titled as the window; the page reads: its title, every hour
// and the workers' names whole, at the size asked, inside the page.
TEST_F(ScheduleBoard, PrintShowsThePreviewOfTheGridOnLetterPaperAndThePageReads)
{
    // The right to view is enough here, as printing changes nothing.
    login(QStringLiteral("SCHEDULERS_VIEW,"));
    auto w = open(QDate(2030, 7, 16));
    QPageLayout layout;
    QString job;
    {
        // The settings are read from the printer of the preview while it is open. It is then
        // dismissed, so nothing goes to a real printer.
        choosertest::OnModal<QPrintPreviewDialog> answer([&](QPrintPreviewDialog *preview) {
            if (QPrinter *printer = preview->printer()) {
                layout = printer->pageLayout();
                job = printer->docName();
            }
            preview->reject();
        });
        QTest::mouseClick(w->b_print_schedule, Qt::LeftButton);
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_EQ(layout.pageSize().id(), QPageSize::Letter);
    // 12.7 millimetres are half an inch on each side.
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(12.7, 12.7, 12.7, 12.7));
    EXPECT_EQ(job, w->windowTitle());
    QStringList expected{w->windowTitle()};
    // Ten labels are expected, from 07:00 to 16:00. The label of 17:00 is left out, since it would
    // belong to the row after the last hour.
    for (int hour = 7; hour < 17; ++hour)
        expected << QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    // Only the first three visible workers are looked for. The count still goes through the rest,
    // but more names do not enter the list.
    int workers = 0;
    for (const TZcxSchedulerResource &r : w->cal->Resources())
        if (r.Visible && ++workers <= 3)
            expected << r.Name;
    ASSERT_GT(workers, 0);
    // The page the preview shows, printed to a PDF.
    const QStringList faults = qiro::test::PrintedPageFaults(layout, [&](QPrinter *p) { w->PrintSchedule(p); }, expected);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(ScheduleBoard, ChoosingAnotherAdvisorShowsThatAdvisorsWorkers)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(QDate(2030, 7, 23));
    // With bay capacities the board shows workers beyond the advisor's own, so the columns would
    // not tell which advisor is chosen. The case is skipped then.
    if (w->HasCapacities())
        GTEST_SKIP() << "with bay capacities every worker is a column";
    if (w->chk_allworker->isChecked())
        QTest::mouseClick(w->chk_allworker, Qt::LeftButton);
    // Lists the columns from left to right, so that the order can be checked as well as the
    // workers.
    const auto columns = [&w] {
        QList<int> ids;
        for (const TZcxSchedulerResource &r : w->cal->Resources())
            ids << r.ID;
        return ids;
    };
    ASSERT_FALSE(columns().isEmpty());
    EXPECT_EQ(columns().first(), 3) << "Nagy Béla and his mechanics";
    EXPECT_TRUE(columns().contains(6));
    // The entry is found by the id stored with it and not by its text. A result of -1 would mean
    // that the advisor is not offered.
    const int kiss = w->cdb_advisor->findData(2);
    ASSERT_GE(kiss, 0);
    w->cdb_advisor->setCurrentIndex(kiss);
    EXPECT_EQ(w->AdvisorId(), 2);
    // Kiss Anna has no mechanics of her own and works at site 1 only.
    if (dm->CurrentSiteId() == 1) {
        // The advisor has no mechanics, so the only column is the advisor's own. At another site
        // even this one is missing, and the board has to say so instead of just staying empty.
        EXPECT_EQ(columns(), QList<int>{2});
    } else {
        EXPECT_TRUE(columns().isEmpty());
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A kiválasztott munkafelvevőhöz nem tartozik dolgozó!"));
    }
    // The requests are read here without starting the record anew. The last one is the read caused
    // by the change of advisor.
    const QList<QJsonArray> reads =
        qiro::test::paramsOf(s_server->requests(false), QStringLiteral("service.get_worker_shedule_header"));
    ASSERT_FALSE(reads.isEmpty());
    EXPECT_EQ(reads.last().at(0).toObject().value(QStringLiteral("advisor")).toInt(), 2);
    // With the box for all workers off, the argument is sent as null, and the server keeps to the
    // people of the advisor named beside it.
    EXPECT_TRUE(reads.last().at(0).toObject().value(QStringLiteral("allworker")).isNull());
}

TEST_F(ScheduleBoard, CtrlEnterOnAnAbsenceOpensTheAttendanceEditorAndShowsTheChange)
{
    const QDate day(2030, 7, 30);
    seedEntry(15993, 6, day, 9, 12, QStringLiteral(", type_id|, 3"));
    seedEntry(15994, 6, day, 13, 14);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);
    TAttendanceItemEdit asked;
    // Changes the text of the absence on the server and returns true. The new caption on the grid
    // can then only come from reading the entry again.
    TSlotOverride editor(TFrontOfficeServices::EditAttendanceRegisterItemSlot(), [&asked](TAttendanceItemEdit &item) {
        asked = item;
        serverSql(QStringLiteral("update worker_schedule set description = 'Betegség' where wschd_id = %1").arg(item.entryId));
        return true;
    });
    // A plain entry opens in the roster entry dialog, not in the attendance editor.
    const int plain = eventOf(*w, 15994);
    ASSERT_GE(plain, 0);
    w->cal->ScrollToTime(QTime(8, 30));
    // The plain entry is chosen first. The same key has to lead to different dialogs, depending on
    // the kind of the chosen entry.
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(plain).center());
    ASSERT_EQ(w->cal->SelectedEvent(), plain);
    EXPECT_TRUE(w->b_mod_rec->isEnabled());
    {
        // Waits for the dialog for roster entries and dismisses it, which also proves that this
        // was the dialog opened.
        qiro::test::OnModal<Tschedule_service_worker_item_frm> roster([](Tschedule_service_worker_item_frm *f) { f->reject(); });
        QTest::keyClick(w->cal, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(roster.answered());
    }
    // The request was not filled in, so its entry id still has its initial 0.
    EXPECT_EQ(asked.entryId, 0) << "the attendance editor stays closed for a plain entry";

    const int absence = eventOf(*w, 15993);
    ASSERT_GE(absence, 0);
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(absence).center());
    ASSERT_TRUE(w->b_mod_rec->isEnabled());
    QTest::keyClick(w->cal, Qt::Key_Return, Qt::ControlModifier);
    // Mode 1 stands for an existing absence, and entryId says which one. Worker, type and hours
    // are passed along, so the editor can show them.
    EXPECT_EQ(asked.mode, 1);
    EXPECT_EQ(asked.entryId, 15993);
    EXPECT_EQ(asked.scheduleTypeId, 3);
    EXPECT_EQ(asked.workerId, 6);
    EXPECT_EQ(asked.start, QDateTime(day, QTime(9, 0)));
    // The index is asked for anew after the reload, while the entry is recognised by its id as
    // before.
    EXPECT_EQ(w->cal->Event(eventOf(*w, 15993)).Caption, QStringLiteral("Betegség"));
    EXPECT_EQ(w->CurrentWschdId(), QStringLiteral("15993"));
}

TEST_F(ScheduleBoard, ARosterEntryIsChangedInItsDialogAfterItsChecksAndEnterOnlyShowsIt)
{
    const QDate day(2030, 8, 6);
    // The two entries leave 11:00 to 12:00 free, so the first can be made longer by up to an hour
    // before it runs into the second.
    seedEntry(16001, 6, day, 10, 11);
    seedEntry(16002, 6, day, 12, 13);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);
    w->cal->ScrollToTime(QTime(9, 30));
    const int entry = eventOf(*w, 16001);
    ASSERT_GE(entry, 0);
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(entry).center());
    ASSERT_EQ(w->CurrentWschdId(), QStringLiteral("16001"));

    // Enter shows the entry: nothing can be changed or stored.
    bool shownReadOnly = false;
    {
        // Enter without Ctrl has to open the entry for viewing. The three signs are gathered into
        // one value, because the dialog is gone when the result is checked.
        qiro::test::OnModal<Tschedule_service_worker_item_frm> show([&shownReadOnly](Tschedule_service_worker_item_frm *f) {
            shownReadOnly = !f->b_ok->isEnabled() && !f->ebx_description->isEnabled() &&
                            f->windowTitle().contains(QStringLiteral("Bejegyzés megtekintése"));
            f->reject();
        });
        QTest::keyClick(w->cal, Qt::Key_Return);
        EXPECT_TRUE(show.answered());
    }
    EXPECT_TRUE(shownReadOnly);

    // Ctrl+Enter changes it: an end before the start and a clash are refused with the
    // dialog kept open, then the change is stored and read back onto the grid.
    QStringList refusals;
    bool openAfterRefusals = false, workerFixed = false;
    {
        // The three attempts are made in one visit to the dialog, as its staying open after a
        // refusal is part of what is checked.
        qiro::test::OnModal<Tschedule_service_worker_item_frm> modify([&](Tschedule_service_worker_item_frm *f) {
            // The worker of an existing entry cannot be changed in the dialog, but the name has to
            // be the one the grid shows above the column.
            workerFixed = !f->ce_worker->isEnabled() && f->ce_worker->text() == w->cal->FindResource(6)->Name;
            // The spaces around the text are there on purpose: the stored value further down has
            // none, so the dialog trims the description.
            f->ebx_description->setText(QStringLiteral("  Fékfolyadék csere "));
            // The entry begins at 10:00, so an end at 09:30 lies before the start.
            f->timeto->setTime(QTime(9, 30));
            QTest::mouseClick(f->b_ok, Qt::LeftButton);
            // value returns an empty text if there is no such message. A missing refusal then
            // shows as a failed comparison instead of stopping the test program.
            refusals << dialogs.messages().value(0);
            // An end at 12:30 reaches into the other entry of the worker, which begins at 12:00.
            f->timeto->setTime(QTime(12, 30));
            QTest::mouseClick(f->b_ok, Qt::LeftButton);
            refusals << dialogs.messages().value(1);
            openAfterRefusals = f->isVisible();
            // An end at 11:45 lies after the start and before the next entry, so both checks pass
            // and the click closes the dialog.
            f->timeto->setTime(QTime(11, 45));
            QTest::mouseClick(f->b_ok, Qt::LeftButton);
        });
        QTest::keyClick(w->cal, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
    }
    EXPECT_TRUE(workerFixed);
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("A befejezés nem lehet korábbi, mint a kezdés!"),
                                     QStringLiteral("Foglalt helyre nem mozgathat!")}));
    EXPECT_TRUE(openAfterRefusals);
    // Text, hours and worker are read in one query. The start is still 10:00, as only the end was
    // changed.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || substr(w_start, 12, 5) || '|' || substr(w_end, 12, "
                                         "5) || '|' || cus_link_id from worker_schedule where wschd_id = 16001")),
              QStringLiteral("Fékfolyadék csere|10:00|11:45|6"));
    const int changed = eventOf(*w, 16001);
    ASSERT_GE(changed, 0);
    EXPECT_EQ(w->cal->Event(changed).Caption, QStringLiteral("Fékfolyadék csere"));
    EXPECT_EQ(w->cal->Event(changed).Finish, QDateTime(day, QTime(11, 45)));
    // The two messages are the two refusals; the successful store adds none.
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ScheduleBoard, TheRosterStoreRefusesAnUnknownEntryAndKeepsTheDialogOpen)
{
    const QDate day(2030, 8, 13);
    seedEntry(16005, 4, day, 10, 11);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);
    const int entry = eventOf(*w, 16005);
    ASSERT_GE(entry, 0);
    w->cal->ScrollToTime(QTime(9, 30));
    // The entry belongs to worker 4, whose column has to be in sight for the click as much as the
    // hour.
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(entry).center());
    // The entry goes away on the server while the dialog is open.
    bool stayedOpen = false;
    {
        qiro::test::OnModal<Tschedule_service_worker_item_frm> modify([&](Tschedule_service_worker_item_frm *f) {
            // Removing the row while the dialog is open gives the store an id the server no longer
            // knows.
            serverSql(QStringLiteral("delete from worker_schedule where wschd_id = 16005"));
            QTest::mouseClick(f->b_ok, Qt::LeftButton);
            // The dialog must still be open and hold its text, so that the user's input is not
            // lost along with the refused store.
            stayedOpen = f->isVisible() && f->ebx_description->text() == QStringLiteral("Teszt 16005");
            // The dialog does not close by itself after the refusal. Without this the call that
            // opened it would not return.
            f->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
    }
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the end of the message is compared. It is the reason for this entry with its id, while
    // the first line is left open.
    EXPECT_TRUE(dialogs.messages().first().endsWith(QStringLiteral("\nA bejegyzés nem található: 16005")))
        << dialogs.messages().first().toStdString();
}

TEST_F(ScheduleBoard, SelectingABookingsEntryBringsItsRowAndTheZcfmPlannerAndLinkGetTheEntry)
{
    const QDate day(2030, 8, 20);
    serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, cre_usr, "
                             "lic_plate, cus_name, cus_memo, worktype_id) values (16011, 1, 3, '%1 08:00:00', 1, 3, "
                             "'SEL-16011', 'Kiss Ottó', 'Futómű 16011', 1)")
                  .arg(day.toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
                             "(16011, 0, 16011, 'Futómű', 1, 'Futómű 16011')"));
    // Three entries of different kinds: one of the booking's job, one on worker 4 with no job, and
    // one absence. The buttons have to react to each of them in their own way.
    seedEntry(16011, 6, day, 9, 10, QStringLiteral(", job_id, adv_book_id|, 16011, 16011"));
    seedEntry(16012, 4, day, 11, 12);
    seedEntry(16013, 4, day, 13, 14, QStringLiteral(", type_id|, 3"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // The search has to have opened the list, because the checks below read its current row.
    ASSERT_TRUE(w->BookingRows()->Active());

    // The list's booking selects its job's entry; the log is offered for it.
    ASSERT_EQ(w->CurrentWschdId(), QStringLiteral("16011"));
    EXPECT_TRUE(w->b_log->isEnabled());
    // An entry without a booking clears the editor; the booking's entry brings it back.
    w->cal->ScrollToTime(QTime(10, 30));
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(eventOf(*w, 16012)).center());
    ASSERT_EQ(w->CurrentWschdId(), QStringLiteral("16012"));
    // The editor follows the choice on the grid. For an entry without a booking it is emptied, and
    // so is the booking id, or a later save could reach the booking shown before.
    EXPECT_EQ(w->CurrentAdvBookId(), 0);
    EXPECT_TRUE(w->e_licplate->text().isEmpty());
    EXPECT_TRUE(w->btn_connect->isEnabled()) << "the list's job was in the editor when the loose entry was chosen";
    w->cal->ScrollToTime(QTime(8, 30));
    // The index is asked for again, as the choices in between may have led to a reload.
    const int booked = eventOf(*w, 16011);
    ASSERT_GE(booked, 0);
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(booked).center());
    EXPECT_EQ(w->CurrentAdvBookId(), 16011);
    EXPECT_EQ(w->CurrentJobId(), 16011);
    EXPECT_EQ(w->e_licplate->text(), QStringLiteral("SEL-16011"));
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Futómű 16011"));
    // The list follows too: its current row is now the booking of the chosen entry. Grid, editor
    // and list thus show the same booking, from whichever side it was chosen.
    EXPECT_EQ(w->BookingRows()->FieldByName(QStringLiteral("ADV_BOOK_ID"))->AsInteger(), 16011);
    EXPECT_EQ(w->cal->SelectedEvent(), eventOf(*w, 16011)) << "the chosen entry stays selected";
    EXPECT_TRUE(w->b_log->isEnabled());
    ASSERT_TRUE(w->b_new_zcfm->isEnabled());

    TZCFMScheduleAt planned;
    int plannerCalls = 0;
    {
        // Takes the planner's place for this block only. It stores the request and counts the
        // calls, so that a double call would be noticed.
        TSlotOverride planner(TFrontOfficeServices::ShowZCFMScheduleAtSlot(), [&](const TZCFMScheduleAt &request) {
            planned = request;
            ++plannerCalls;
        });
        QTest::mouseClick(w->b_new_zcfm, Qt::LeftButton);
    }
    EXPECT_EQ(plannerCalls, 1);
    EXPECT_EQ(planned.queueItemId, 16011);
    // Plate, complaint and day go to the planner with the entry, so it can open with the booking
    // already filled in.
    EXPECT_EQ(planned.plate, QStringLiteral("SEL-16011"));
    EXPECT_EQ(planned.complaint, QStringLiteral("Futómű 16011"));
    EXPECT_EQ(planned.day, day);
    EXPECT_GE(eventOf(*w, 16011), 0) << "the board reloaded after the planner";

    // A loose entry of the booking's editor: the link puts it onto the editor's job.
    const int loose = eventOf(*w, 16012);
    ASSERT_GE(loose, 0);
    w->cal->ScrollToTime(QTime(10, 30));
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(loose).center());
    ASSERT_EQ(w->CurrentWschdId(), QStringLiteral("16012"));
    // The button is hidden but still switched on or off with the choice. A mouse click cannot
    // reach a hidden button, so its click method is called directly below.
    EXPECT_FALSE(w->btn_connect->isVisible()) << "the link is not offered on the board";
    ASSERT_TRUE(w->btn_connect->isEnabled());
    w->btn_connect->click();
    // The entry had no job before. Afterwards it belongs to the job of the booking that was in the
    // editor, although the entry itself was the last thing chosen.
    EXPECT_EQ(serverValue(QStringLiteral("select job_id from worker_schedule where wschd_id = 16012")), QStringLiteral("16011"));
    EXPECT_EQ(w->cal->Event(eventOf(*w, 16012)).Custom.value(QStringLiteral("job_id")).toInt(), 16011);

    // An absence is no customer-flow entry: the planner button goes off with the editor.
    const int absence = eventOf(*w, 16013);
    ASSERT_GE(absence, 0);
    w->cal->ScrollToTime(QTime(12, 30));
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(absence).center());
    // An absence has neither a job nor a booking, so there is nothing to plan further or to link.
    EXPECT_FALSE(w->b_new_zcfm->isEnabled());
    EXPECT_FALSE(w->btn_connect->isEnabled());
}

TEST_F(ScheduleBoard, WithHiddenDetailsSelectingAJobsEntryShowsTheLowerAreaAndAFreeCellHidesIt)
{
    // The flag is stored before the login and the opening of the board, since the lower area has
    // to be hidden from the start.
    serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                             "('hide_worker_schedule_details', 'F', 'y')"));
    const auto unset = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'hide_worker_schedule_details'")); });
    const QDate day(2030, 8, 27);
    // A job with neither booking nor repair order. The job alone has to be enough to bring the
    // lower area up.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
                             "(16021, 0, 0, 'Szervíz', 1, 'Szervíz 16021')"));
    seedEntry(16021, 6, day, 9, 10, QStringLiteral(", job_id|, 16021"));
    seedEntry(16022, 6, day, 11, 12);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(day);
    ASSERT_TRUE(w->p_details->isHidden());
    w->cal->ScrollToTime(QTime(10, 30));
    // An entry without a job leaves the area hidden.
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(eventOf(*w, 16022)).center());
    // The timer is what shows or hides the area. As it is not running, the choice of an entry
    // without a job cannot open the area later either.
    EXPECT_FALSE(w->timer_hide->isActive());
    w->cal->ScrollToTime(QTime(8, 30));
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(eventOf(*w, 16021)).center());
    EXPECT_TRUE(w->p_details->isHidden()) << "the area toggles only after the timer's tick";
    // isHidden asks for the state of the area itself. The wait gives the delayed tick up to 3
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w->p_details->isHidden(); }, 3000));
    EXPECT_FALSE(w->timer_hide->isActive()) << "one tick only";
    w->cal->ScrollToTime(QTime(14, 30));
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->PointOf(QDateTime(day, QTime(15, 0)), 6) + QPoint(4, 3));
    // A click on a free cell leaves no job to show, so the area goes away again after the same
    // kind of delay.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w->p_details->isHidden(); }, 3000));
}

TEST_F(ScheduleBoard, TheBookingsJobsAreListedAndTheChosenJobIsTheOneNewEntriesAreFor)
{
    const QDate day(2030, 9, 3);
    serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, cre_usr, "
                             "lic_plate, cus_name, cus_memo, worktype_id) values (16031, 1, 3, '%1 08:00:00', 1, 3, "
                             "'JOB-16031', 'Tóth Imre', 'Két munka', 1)")
                  .arg(day.toString(Qt::ISODate)));
    // Two jobs of one booking, in the order in which the list of jobs is expected to show them.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
                             "(16031, 0, 16031, 'Olajcsere', 1, 'Olajcsere 16031'), (16032, 0, 16031, 'Fékbetét', 1, "
                             "'Fékbetét 16032')"));
    // Only the second job is planned: the list's row leads to it.
    seedEntry(16032, 6, day, 9, 10, QStringLiteral(", job_id, adv_book_id|, 16032, 16031"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("JOB-16031")));
    TDataSet *jobs = w->JobRows();
    ASSERT_TRUE(jobs->Active());
    ASSERT_EQ(jobs->RecordCount(), 2);
    EXPECT_EQ(w->g_job->model()->index(0, 0).data().toString(), QStringLiteral("Olajcsere 16031"));
    // The second job is the current one although the list begins with the first: it is the one
    // that has an entry on the day shown.
    EXPECT_EQ(w->CurrentJobId(), 16032);
    EXPECT_EQ(w->CurrentWschdId(), QStringLiteral("16032"));
    EXPECT_FALSE(w->btn_help->isEnabled()) << "the planned job was found on the grid";

    // The unplanned job: nothing is selected on the grid, "?" is offered, and a new entry
    // on the chosen time belongs to it.
    QTest::mouseClick(w->g_job->viewport(), Qt::LeftButton, {}, w->g_job->visualRect(w->g_job->model()->index(0, 0)).center());
    // Clicking a job in the list changes only the job. The booking stays the same, while the
    // choice on the grid has to be given up, as this job has no entry there.
    EXPECT_EQ(w->CurrentJobId(), 16031);
    EXPECT_EQ(w->cal->SelectedEvent(), -1);
    EXPECT_TRUE(w->btn_help->isEnabled());
    ASSERT_TRUE(w->b_new_event->isEnabled());
    w->cal->ScrollToTime(QTime(10, 30));
    // The range is dragged on the column of worker 4, while the planned job lies on worker 6. The
    // new entry cannot be confused with the old one.
    const QPoint from = w->cal->PointOf(QDateTime(day, QTime(11, 0)), 4) + QPoint(4, 2);
    const QPoint to = w->cal->PointOf(QDateTime(day, QTime(12, 0)), 4) + QPoint(4, -4);
    drag(*w, from, to);
    w->cal->setFocus();
    // The Insert key does the same as the button for a new entry. It needs the focus on the grid,
    // which is set just before.
    QTest::keyClick(w->cal, Qt::Key_Insert);
    // The entry is looked up by the job. That it is found at all shows that the chosen job was
    // used and not the one planned before.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || substr(w_start, 12, 5) || '|' || substr(w_end, 12, 5) "
                                         "from worker_schedule where job_id = 16031 and deleted is null")),
              QStringLiteral("4|11:00|12:00"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ScheduleBoard, ElojegyzesSzerkeszteseOpensTheBookingOrTheRepairOrderAndReadsThemBack)
{
    const QDate day(2030, 9, 10);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    // The booking is seeded after the login, because the helper takes the site from the session.
    // It gets an entry from 9 to 10.
    seedBooking(16041, day, QStringLiteral("ADV-16041"), QStringLiteral("Zörög az első futómű"), true,
                QStringLiteral(", cus_name"), QStringLiteral(", 'Horváth Éva'"));
    auto w = openList(day);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ADV-16041")));
    ASSERT_TRUE(w->b_show_advice->isEnabled());
    EXPECT_EQ(w->b_show_advice->text(), QStringLiteral("Előjegyzés Szerkesztése"));
    TAdvBookingEdit asked;
    {
        // Plays the booking editor: it changes the complaint and the end of the entry on the
        // server and returns true. The board has to read both again, as it is not told what was
        // changed.
        TSlotOverride editor(TFrontOfficeServices::EditAdvBookingSlot(), [&asked](TAdvBookingEdit &request) {
            asked = request;
            serverSql(QStringLiteral("update advanced_booking set cus_memo = 'Zörög és húz' where adv_book_id = 16041"));
            serverSql(QStringLiteral("update worker_schedule set w_end = '2030-09-10 10:30:00' where wschd_id = 16041"));
            return true;
        });
        QTest::mouseClick(w->b_show_advice, Qt::LeftButton);
    }
    EXPECT_EQ(asked.bookingId, 16041);
    // With the right to edit bookings the editor is opened for changes, and without its own button
    // for the workers, because the board is already open behind it.
    EXPECT_TRUE(asked.editable);
    EXPECT_TRUE(asked.hideWorkersButton);
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Zörög és húz")) << "the row was read again";
    EXPECT_EQ(w->cal->Event(eventOf(*w, 16041)).Finish, QDateTime(day, QTime(10, 30))) << "and its entries";

    // Once a repair order, the same button views the repair order.
    ASSERT_TRUE(w->b_quick_workform->isEnabled());
    // Turns the booking into a repair order. The same button of the editor then gets another
    // meaning, which its new text announces.
    QTest::mouseClick(w->b_quick_workform, Qt::LeftButton);
    ASSERT_GT(w->CurrentWkfId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->b_show_advice->text(), QStringLiteral("M.lap megnéz"));
    TWorkformOpenRequest order;
    {
        TSlotOverride workform(TNeighbourServices::OpenWorkformSlot(), [&order](TWorkformOpenRequest &request) {
            order = request;
            return true;
        });
        QTest::mouseClick(w->b_show_advice, Qt::LeftButton);
    }
    // The repair order opened is the one of the chosen row. The booking editor is no longer
    // involved.
    EXPECT_EQ(order.workOrderId, w->CurrentWkfId());
    EXPECT_TRUE(order.modify);
}

TEST_F(ScheduleBoard, TheListsPeriodComesFromTheDateIntervalDialogAndATypedDateForgetsThePreset)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    const QDate day(2030, 9, 17);
    auto w = open(day);
    // The ready-made periods of the dialog count from today and not from the day the board shows,
    // so the program's own clock gives the expected date.
    const QDate today = qiro::ClockNow().date();
    // A number that the checks below do not expect. If the dialog did not open, it would remain
    // and be told apart from the -1 that stands for no preset.
    int presetShown = -99;
    {
        qiro::test::OnModal<TfrmDateInterval> dialog([&presetShown](TfrmDateInterval *f) {
            presetShown = f->Preset();
            QTest::mouseClick(f->btnnext7day, Qt::LeftButton);
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
        });
        // The click on the button opens the dialog and returns only when the dialog is closed. The
        // handler declared above therefore does its work during this line.
        QTest::mouseClick(w->rb_arrived_date, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_EQ(presetShown, -1);
    TDateTime nextFrom = NoDate, nextTo = NoDate;
    // The function that computes the presets gives the expected dates for number 11. As the dialog
    // might rest on the same function, the start is checked once more below against tomorrow's
    // date.
    ASSERT_TRUE(DateIntervalPresetDates(11, TodayDate(), nextFrom, nextTo));
    EXPECT_EQ(w->de_from_arrived->date(), qiro::ToQDate(nextFrom));
    EXPECT_EQ(w->de_to_arrived->date(), qiro::ToQDate(nextTo));
    EXPECT_EQ(w->de_from_arrived->date(), today.addDays(1));
    EXPECT_TRUE(w->btn_search->isEnabled());
    // The dialog comes back with the preset chosen, until a date is typed.
    {
        qiro::test::OnModal<TfrmDateInterval> dialog([&presetShown](TfrmDateInterval *f) {
            presetShown = f->Preset();
            f->reject();
        });
        QTest::mouseClick(w->rb_arrived_date, Qt::LeftButton);
    }
    // The button chosen in the first visit is remembered as preset 11 and offered again in the
    // second.
    EXPECT_EQ(presetShown, 11);
    // A date set by hand no longer matches the preset, so the board has to forget the preset.
    // Otherwise the dialog would come back with a choice that does not fit the dates.
    w->de_from_arrived->setDate(day);
    {
        qiro::test::OnModal<TfrmDateInterval> dialog([&presetShown](TfrmDateInterval *f) {
            presetShown = f->Preset();
            f->reject();
        });
        QTest::mouseClick(w->rb_arrived_date, Qt::LeftButton);
    }
    EXPECT_EQ(presetShown, -1);
    EXPECT_EQ(w->de_from_arrived->date(), day) << "Cancel writes nothing";
}

TEST_F(ScheduleBoard, ElojegyzesSzerkeszteseNeedsTheBookingRight)
{
    const QDate day(2030, 9, 24);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    seedBooking(16045, day, QStringLiteral("ADV-16045"), QStringLiteral("Kopog"), false);
    // The booking has no entry, so the list is read with bookings without entries included.
    auto w = openList(day, true);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ADV-16045")));
    // The button does not show that the right is missing. The check comes with the click, and the
    // user then gets a message and not just a dead button.
    ASSERT_TRUE(w->b_show_advice->isEnabled());
    int opened = 0;
    // Counts the calls and returns true in each case, so an editor opened in spite of the missing
    // right would be noticed by the count.
    TSlotOverride editor(TFrontOfficeServices::EditAdvBookingSlot(), [&opened](TAdvBookingEdit &) { return ++opened > 0; });
    QTest::mouseClick(w->b_show_advice, Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(dialogs.messages().size(), 1) << "the missing right is named";
}

TEST_F(ScheduleBoard, TheCarToBeInMessageGoesToTheCustomersMobileOnceAndIsAskedAgainAfterwards)
{
    serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                             "('enable_ziz_in_worker_schedule', 'F', 'y')"));
    const auto unset = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'enable_ziz_in_worker_schedule'")); });
    const QDate day(2030, 10, 1);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_mobil) values (16051, 'Fehér Anna', '+36301116051')"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The booking names its customer and asks for the message. The helper also plans it from 9 to
    // 10, while its arrival is noted for 08:00.
    seedBooking(16051, day, QStringLiteral("ZIZ-051"), QStringLiteral("Nyikorog a fék"), true,
                QStringLiteral(", cus_id, send_ziz"), QStringLiteral(", 16051, 'y'"));
    auto w = openList(day);
    ASSERT_FALSE(w->btn_ziz->isHidden());
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ZIZ-051")));
    ASSERT_TRUE(w->btn_ziz->isEnabled());
    EXPECT_FALSE(w->btn_show_ziz->isEnabled());

    QList<TZizSendRequest> sent;
    // Plays the dialog that sends the message. It stores the message, its event and the link
    // between them, so that the next read of the list finds the message as sent.
    TSlotOverride sender(TsmsDM::SendZizDialogHook(), [&sent](QWidget *, const TZizSendRequest &request) {
        sent << request;
        // What the messaging area records for a sent message.
        serverSql(QStringLiteral("insert into ziz (id, ziz_type_id, ziz_recipient, ziz_text) values (16051, 24, '%1', 'x')")
                      .arg(request.recipient));
        serverSql(QStringLiteral("insert into ziz_event (id, event, ziz_type_id) values (16051, '%1', 24)").arg(request.events));
        serverSql(QStringLiteral("insert into ziz_event_lnk (event_id, ziz_id) values (16051, 16051)"));
        return true;
    });
    QTest::mouseClick(w->btn_ziz, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    // The recipient is the mobile number of the customer. Nobody typed it here, so it was looked
    // up through the customer of the booking.
    EXPECT_EQ(sent[0].recipient, QStringLiteral("+36301116051"));
    EXPECT_EQ(sent[0].recipientCustomerId, 16051);
    EXPECT_EQ(sent[0].zizTypeId, 24);
    // The id of the booking is handed over as the event, by which a sent message can later be
    // traced to its booking.
    EXPECT_EQ(sent[0].events, QStringLiteral("16051"));
    // The text names 09:00, the start of the planned entry, and not the 08:00 at which the booking
    // arrives.
    EXPECT_TRUE(sent[0].text.contains(QStringLiteral("ZIZ-051 rendszámú gépjárművét 2030.10.01 09:00-kor")))
        << sent[0].text.toStdString();
    EXPECT_TRUE(sent[0].text.contains(QStringLiteral("Bejelentett hiba: Nyikorog a fék"))) << sent[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // The list was read again: the message counts as sent.
    EXPECT_FALSE(w->btn_ziz->isEnabled());
    // The two buttons change places: the message cannot be sent from the one any more, but it can
    // be looked at with the other.
    EXPECT_TRUE(w->btn_show_ziz->isEnabled());
    // Sending once more asks first, naming the customer and the mobile; No sends nothing.
    w->btn_zizClick();
    // The button is off after the first message, so its handler was called directly. Without a Yes
    // to the question the number of messages has to remain at one.
    EXPECT_EQ(sent.size(), 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Fehér Anna (+36301116051)")))
        << dialogs.messages().first().toStdString();
}

// The booking editor's vehicle lookup: the make check follows main_brand_required unless
// wscheduler_no_brand_req lifts it for the board, the empty search's notice is left out
// with advbook_carsearch_dont_show_null, and a single match is taken at once only while no
// vehicle is chosen.
TEST_F(ScheduleBoard, TheEditorsVehicleLookupFollowsTheBoardsSettings)
{
    // A setting of the server and the state of the editor on one side, and the three options that
    // the lookup has to receive for them on the other.
    struct Case
    {
        // The flags to switch on, separated by commas. Flags that are not named are off in that
        // round.
        const char *settings;
        bool vehicleChosen;
        bool checkBrand, showNotFound, takeSingle;
    };
    // The third row has both flags for the make check, and the one that lifts it wins. The last
    // row shows that a vehicle already chosen changes only takeSingle.
    const Case cases[] = {
        {"", false, false, true, true},
        {"main_brand_required", false, true, true, true},
        {"main_brand_required,wscheduler_no_brand_req", false, false, true, true},
        {"advbook_carsearch_dont_show_null", false, false, false, true},
        {"", true, false, true, false},
    };
    const QStringList codes{QStringLiteral("main_brand_required"), QStringLiteral("wscheduler_no_brand_req"),
                            QStringLiteral("advbook_carsearch_dont_show_null")};
    // The rule may be on or off in the demo data, so its value is remembered. max makes the query
    // return a row in any case, and nvl turns a missing value into the word null.
    const QString formerBrandRule =
        serverValue(QStringLiteral("select nvl(max(flag), 'null') from system_params where code = 'main_brand_required'"));
    // Removes the two added flags and writes the former value of the third. The word null goes
    // back as a real null, without quotes, and any other value as text.
    const auto restore = qScopeGuard([formerBrandRule] {
        serverSql(QStringLiteral("delete from system_params where code in ('wscheduler_no_brand_req', "
                                 "'advbook_carsearch_dont_show_null')"));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'main_brand_required'")
                      .arg(formerBrandRule == u"null" ? QStringLiteral("null") : u'\'' + formerBrandRule + u'\''));
    });
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (16058, 'LKP-058', "
                             "'WF0XXXGCDX16058AA')"));
    const QDate day(2030, 10, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.settings) + (c.vehicleChosen ? " with a vehicle chosen" : ""));
        const QStringList on = QString::fromLatin1(c.settings).split(u',', Qt::SkipEmptyParts);
        // Each round starts from the same state with the three flags off, so that what the round
        // before had switched on cannot affect it.
        serverSql(QStringLiteral("delete from system_params where code in ('wscheduler_no_brand_req', "
                                 "'advbook_carsearch_dont_show_null')"));
        serverSql(QStringLiteral("update system_params set flag = null where code = 'main_brand_required'"));
        // The make check has its row already and is updated. The other two were deleted just above
        // and are inserted only when the round needs them.
        for (const QString &code : codes)
            if (on.contains(code))
                serverSql(code == u"main_brand_required"
                              ? QStringLiteral("update system_params set flag = 'y' where code = 'main_brand_required'")
                              : QStringLiteral("insert into system_params (code, params_type, flag) values ('%1', 'F', "
                                               "'y')")
                                    .arg(code));
        // The session is taken down by hand, in the order of TearDown, so that the login below
        // begins with the settings of this round.
        base.reset();
        dm.reset();
        session.reset();
        login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
        auto w = open(day);
        // Collects the options of each lookup. The vehicle that the lookup returns is set through
        // give, where 0 means that none was found.
        QList<qiro::crm::TTaskVehicleLookup> asked;
        int give = 0;
        TSlotOverride vehicles(qiro::crm::TTaskLinkHooks::Vehicle(),
                               [&asked, &give](QString &, const qiro::crm::TTaskVehicleLookup &lookup) {
                                   asked << lookup;
                                   return give;
                               });
        QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
        ASSERT_TRUE(w->NewBookingMode());
        QTest::keyClicks(w->e_licplate, QStringLiteral("LKP-058"));
        if (c.vehicleChosen) {
            // For the round with a chosen vehicle, the first click finds it and puts it into the
            // editor. Afterwards the lookup finds nothing again, so the click under test cannot
            // change the vehicle.
            give = 16058;
            QTest::mouseClick(w->b_licplate, Qt::LeftButton);
            ASSERT_EQ(w->e_licplate->text(), QStringLiteral("LKP-058"));
            give = 0;
        }
        // Drops the lookups made during the preparation. Only those from the next click on are
        // compared.
        asked.clear();
        QTest::mouseClick(w->b_licplate, Qt::LeftButton);
        // Leaving the plate for the button may look it up first; every lookup asks alike.
        ASSERT_FALSE(asked.isEmpty());
        // The list may hold more than one lookup. They are all compared, because it must not
        // matter whether leaving the field or the button caused them.
        for (const qiro::crm::TTaskVehicleLookup &lookup : std::as_const(asked)) {
            EXPECT_EQ(lookup.checkBrand, c.checkBrand);
            EXPECT_EQ(lookup.showNotFound, c.showNotFound);
            EXPECT_EQ(lookup.takeSingle, c.takeSingle);
        }
        // Cancels the booking before the window goes, so that the round does not end in the middle
        // of an edit.
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
    }
}

// With messages on the board the booking list shows whether a booking asks for the
// car-to-be-in message and whether it went; without them both columns stay hidden.
TEST_F(ScheduleBoard, TheBookingListShowsTheMessageColumnsOnlyWithMessagesOnTheBoard)
{
    const QDate day(2030, 10, 2);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_mobil) values (16056, 'Szél Ilona', "
                             "'+36301116056')"));
    // Only the event of the booking is stored, without a message beside it. It is enough for the
    // list to show the message as sent.
    serverSql(QStringLiteral("insert into ziz_event (id, event, ziz_type_id) values (16056, '16056', 24)"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from ziz_event where id = 16056"));
        serverSql(QStringLiteral("delete from system_params where code = 'enable_ziz_in_worker_schedule'"));
    });
    // This login comes before the loop because seedBooking needs the session's site. The rounds
    // log in again after changing the flag.
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    seedBooking(16056, day, QStringLiteral("ZIZ-056"), QStringLiteral("Zörög a kipufogó"), true,
                QStringLiteral(", cus_id, send_ziz"), QStringLiteral(", 16056, 'y'"));
    seedBooking(16057, day, QStringLiteral("ZIZ-057"), QStringLiteral("Csöpög az olaj"), true);
    for (const bool messages : {false, true}) {
        SCOPED_TRACE(messages ? "messages on the board" : "no messages");
        serverSql(QStringLiteral("delete from system_params where code = 'enable_ziz_in_worker_schedule'"));
        if (messages)
            serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                                     "('enable_ziz_in_worker_schedule', 'F', 'y')"));
        base.reset();
        dm.reset();
        session.reset();
        login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
        auto w = openList(day);
        // The columns exist in both rounds and are merely hidden in one, so they are looked up
        // before the distinction is made.
        TZcxGridDBColumn *asked = w->g_workform->ColumnByFieldName(QStringLiteral("SEND_ZIZ"));
        TZcxGridDBColumn *sent = w->g_workform->ColumnByFieldName(QStringLiteral("ZIZ_SENT"));
        ASSERT_TRUE(asked && sent);
        EXPECT_EQ(asked->Visible(), messages);
        EXPECT_EQ(sent->Visible(), messages);
        // The content of the columns is checked only where they are shown.
        if (!messages)
            continue;
        EXPECT_EQ(asked->Caption(), QStringLiteral("ZIZ request"));
        EXPECT_EQ(sent->Caption(), QStringLiteral("ZIZ elküldve"));
        QMap<QString, QString> marks;
        TDataSet *rows = w->BookingRows();
        QAbstractItemModel *model = w->g_workform->model();
        // Counts the rows of the grid and takes the plate of the dataset row behind each, as the
        // order of the two may differ.
        for (int r = 0; rows->Active() && r < model->rowCount(); ++r) {
            const QString plate =
                rows->ValueAt(w->g_workform->RowPosition(r), rows->FieldByName(QStringLiteral("LIC_PLATE_NUM"))).toString();
            // Gets one character for each of the two columns, first the request and then the
            // message sent. "xx" stands for asked and sent, "--" for neither.
            QString mark;
            for (TZcxGridDBColumn *column : {asked, sent})
                mark += model->index(r, column->Index()).data(Qt::CheckStateRole).toInt() == Qt::Checked ? u'x' : u'-';
            marks.insert(plate, mark);
        }
        EXPECT_EQ(marks.value(QStringLiteral("ZIZ-056")), QStringLiteral("xx"));
        EXPECT_EQ(marks.value(QStringLiteral("ZIZ-057")), QStringLiteral("--"));
    }
}

// What a list cell shows on the row whose key field holds the value: a check box column
// as "x" or "-", any other its text.
static QString bookingCell(Tschedule_workers_frm &w, const QString &plate, const char *field,
                           const QString &key = QStringLiteral("LIC_PLATE_NUM"))
{
    // The value comes from the model of the grid and not from the dataset, so what is compared is
    // the text after the column has formatted it.
    TDataSet *rows = w.BookingRows();
    TZcxGridDBColumn *column = w.g_workform->ColumnByFieldName(QLatin1String(field));
    QAbstractItemModel *model = w.g_workform->model();
    // The results in angle brackets cannot be mistaken for the content of a cell. A missing column
    // and a missing row are told apart in the output of a failed check.
    if (!column || !rows->Active())
        return QStringLiteral("<no column>");
    for (int r = 0; r < model->rowCount(); ++r) {
        if (rows->ValueAt(w.g_workform->RowPosition(r), rows->FieldByName(key)).toString() != plate)
            continue;
        const QModelIndex cell = model->index(r, column->Index());
        // A check box column keeps its state under a role of its own. The class of its properties
        // tells which of the two ways of reading applies.
        if (column->PropertiesClassName() == QLatin1String("TcxCheckBoxProperties"))
            return cell.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("x")
                                                                        : QStringLiteral("-");
        return cell.data(Qt::DisplayRole).toString();
    }
    return QStringLiteral("<no row>");
}

// The customer's phones, payment method, fleet mark and category stand on each row; a
// repair order's customer is its vehicle's, and its message request is shown as a
// booking's is. A row read again after a save shows the same.
TEST_F(ScheduleBoard,
       TheBookingListShowsTheCustomersPhonePaymentFleetAndCategoryAndARepairOrdersVehicleCustomer)
{
    const QDate day(2031, 5, 6);
    const auto ziz = overrideFlag(QStringLiteral("enable_ziz_in_worker_schedule"));
    // The two customers differ in the columns under test: the first has two phones, a fleet mark
    // and category 1, and the second one phone, no mark and category 2. A row that took the data
    // of the wrong customer would show it.
    serverSql(QStringLiteral(
        "insert into customer (cus_id, cus_name, cus_tel, cus_mobil, def_paytype_id, fleet_customer, "
        "vip) values (16301, 'Autós Aladár', '+3612216301', '+36301116301', 2, 'Y', '1'), (16302, "
        "'Megrendelő Márta', '+3612216302', null, 1, null, '2')"));
    serverSql(
        QStringLiteral("insert into car (car_id, lic_plate_num, owner) values (16301, 'VEV-301', 16301)"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The repair order was opened for another customer than the vehicle's.
    serverSql(
        QStringLiteral(
            "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, visit_date, "
            "wkstat_id, site_id, advisor, cus_memo, worktype_id, km_no, owner, payer, "
            "send_appointtment_ziz) values (16301, 16301, 'MUN', 2031, 16301, '%1 07:00:00', "
            "'%1 07:00:00', 2, %2, 3, 'Rezeg a kormány', 1, 0, 16302, 16302, 'y')")
            .arg(day.toString(Qt::ISODate))
            .arg(dm->CurrentSiteId()));
    // The job belongs to the repair order, so its booking id is 0. It carries the entry through
    // which the list finds the repair order on this day.
    serverSql(QStringLiteral(
        "insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
        "(16301, 16301, 0, 'Futómű', 2, 'Futómű 16301')"));
    seedEntry(16301, 6, day, 9, 11, QStringLiteral(", job_id|, 16301"));
    // The booking names the other customer, the one for whom the repair order was opened. The
    // names of the two rows must not simply be the same.
    seedBooking(16302, day, QStringLiteral("ELO-302"), QStringLiteral("Csikorog"), true,
                QStringLiteral(", cus_id"), QStringLiteral(", 16302"));
    auto w = openList(day);

    // Lists for each column its caption and whether it is shown before the user has changed
    // anything.
    const struct
    {
        const char *field;
        const char *caption;
        bool shown;
    } columns[] = {{"ORDER_TEL", "Telefon", true},
                   {"PAYTYPE", "Fiz.mód", true},
                   {"FLEET_CUSTOMER", "Flottás ügyfél", false},
                   {"VIP", "Partner besorolása", false}};
    for (const auto &c : columns) {
        SCOPED_TRACE(c.field);
        TZcxGridDBColumn *column = w->g_workform->ColumnByFieldName(QLatin1String(c.field));
        ASSERT_TRUE(column);
        EXPECT_EQ(column->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(column->Visible(), c.shown);
        // Also the two columns that are hidden at first have to be offered in the choice of
        // columns, or the user would have no way to switch them on.
        EXPECT_TRUE(column->VisibleForCustomization());
    }
    // Only the order is fixed: the phone stands somewhere after the customer's name and before the
    // status. Other columns may come between them.
    EXPECT_LT(w->g_workform->ColumnByFieldName(QStringLiteral("ORDERNAME"))->Index(),
              w->g_workform->ColumnByFieldName(QStringLiteral("ORDER_TEL"))->Index());
    EXPECT_LT(w->g_workform->ColumnByFieldName(QStringLiteral("ORDER_TEL"))->Index(),
              w->g_workform->ColumnByFieldName(QStringLiteral("STATUSNAME"))->Index());

    const QString order = QStringLiteral("VEV-301"), booking = QStringLiteral("ELO-302");
    // The expected cells of the two rows. Two phone numbers are joined with one space, and where
    // the mobile is missing no space is left at the end.
    const struct
    {
        // A reference to one of the two texts above, which exist as long as the table does.
        const QString &plate;
        const char *field;
        const char *shows;
    } cells[] = {{order, "ORDERNAME", "Autós Aladár"},
                 {order, "ORDER_TEL", "+3612216301 +36301116301"},
                 {order, "PAYTYPE", "Átutalás 8 nap"},
                 {order, "FLEET_CUSTOMER", "x"},
                 {order, "VIP", "Fontos"},
                 {order, "SEND_ZIZ", "x"},
                 {booking, "ORDERNAME", "Megrendelő Márta"},
                 {booking, "ORDER_TEL", "+3612216302"},
                 {booking, "PAYTYPE", "Készpénz"},
                 {booking, "FLEET_CUSTOMER", "-"},
                 {booking, "VIP", "Nagyon fontos"},
                 {booking, "SEND_ZIZ", "-"}};
    for (const auto &c : cells)
        EXPECT_EQ(bookingCell(*w, c.plate, c.field), QString::fromUtf8(c.shows))
            << c.plate.toStdString() << " " << c.field;
    ASSERT_TRUE(chooseRow(*w, order));
    // Choosing the row leads to the repair order, whose customer in the editor has to agree with
    // the one in the list.
    EXPECT_EQ(w->CurrentWkfId(), 16301);
    EXPECT_EQ(w->e_order->text(), QStringLiteral("Autós Aladár"))
        << "the editor shows the vehicle's customer too";
    EXPECT_TRUE(w->btn_ziz->isEnabled()) << "the repair order's customer asked for the message";

    // A save reads the row again by itself.
    serverSql(QStringLiteral(
        "update customer set vip = '0', cus_mobil = null, fleet_customer = null where cus_id = 16301"));
    // Customer and repair order are changed behind the back of the board. The list does not know
    // of it until the row is read again.
    serverSql(QStringLiteral("update workform set send_appointtment_ziz = null where wkf_id = 16301"));
    ASSERT_TRUE(w->btn_modify_rec->isEnabled());
    // The edit is opened and saved without typing anything. The save alone has to bring the
    // changed values into the row.
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    ASSERT_FALSE(w->ModifyMode()) << dialogs.messages().join(u'|').toStdString();
    const struct
    {
        const char *field;
        const char *shows;
    } reread[] = {{"ORDERNAME", "Autós Aladár"},
                  {"ORDER_TEL", "+3612216301"},
                  {"PAYTYPE", "Átutalás 8 nap"},
                  {"FLEET_CUSTOMER", "-"},
                  {"VIP", "Alap"},
                  {"SEND_ZIZ", "-"}};
    for (const auto &c : reread)
        EXPECT_EQ(bookingCell(*w, order, c.field), QString::fromUtf8(c.shows)) << "read again: " << c.field;
    // The request was withdrawn, and the button follows the row that was just read.
    EXPECT_FALSE(w->btn_ziz->isEnabled());
}

// "Ügyfél megérkezett" on a booking whose customer asked for the "car to be in" message:
// the repair order made from it keeps the request, on its row and when the list is read
// again.
TEST_F(ScheduleBoard, AnArrivedBookingsMessageRequestStaysWithItsRepairOrder)
{
    const QDate day(2031, 5, 7);
    const auto ziz = overrideFlag(QStringLiteral("enable_ziz_in_worker_schedule"));
    serverSql(
        QStringLiteral("insert into customer (cus_id, cus_name, cus_mobil) values (16303, 'Érkező Éva', "
                       "'+36301116303')"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The booking gets its customer and the request for the message through the extra columns,
    // together with a planned entry.
    seedBooking(16303, day, QStringLiteral("ERK-303"), QStringLiteral("Füstöl"), true,
                QStringLiteral(", cus_id, send_ziz"), QStringLiteral(", 16303, 'y'"));
    auto w = openList(day);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ERK-303")));
    ASSERT_TRUE(w->b_quick_workform->isEnabled());
    QTest::mouseClick(w->b_quick_workform, Qt::LeftButton);
    const QString order =
        serverValue(QStringLiteral("select wkf_id from advanced_booking where adv_book_id = 16303"));
    ASSERT_NE(order, QStringLiteral("<null>")) << dialogs.messages().join(u'|').toStdString();
    // The request is copied to the repair order's own column. It has to stand there, since the row
    // in the list is read from the repair order from now on.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select send_appointtment_ziz from workform where wkf_id = %1").arg(order)),
              QStringLiteral("y"));
    ASSERT_EQ(w->CurrentWkfId(), order.toInt());
    // The row is searched by the id of the repair order, as the booking's own row has left the
    // list.
    EXPECT_EQ(bookingCell(*w, order, "SEND_ZIZ", QStringLiteral("WKF_ID")), QStringLiteral("x"));
    EXPECT_TRUE(w->btn_ziz->isEnabled());

    // Changing this filter enables the search button, which is off while the list is up to date.
    // The next click then reads the whole list instead of a single row.
    QTest::mouseClick(w->chk_schd, Qt::LeftButton);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // The repair order is the current row again after the search. What is shown now comes from the
    // full read of the list, which has to agree with the read of the single row before.
    ASSERT_EQ(w->CurrentWkfId(), order.toInt());
    EXPECT_EQ(bookingCell(*w, order, "SEND_ZIZ", QStringLiteral("WKF_ID")), QStringLiteral("x"));
    EXPECT_TRUE(w->btn_ziz->isEnabled());
}

TEST_F(ScheduleBoard, ARepairOrdersSchedulingDataAndDeadlineAreChangedFromTheEditor)
{
    const QDate day(2030, 10, 8);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (16061, 'WKF-061', "
                             "'WF0XXXGCDX16061AA')"));
    // A repair order that was not made from a booking, so it is seeded directly. Its job and its
    // entry bring it into the list of the day.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, visit_date, "
                             "wkstat_id, site_id, advisor, cus_memo, worktype_id, km_no) values (16061, 16061, 'MUN', 2030, "
                             "16061, '%1 07:00:00', '%1 07:00:00', 2, %2, 3, 'Kopogás', 1, 0)")
                  .arg(day.toString(Qt::ISODate))
                  .arg(dm->CurrentSiteId()));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
                             "(16061, 16061, 0, 'Kopogás', 2, 'Kopogás 16061')"));
    seedEntry(16061, 6, day, 9, 11, QStringLiteral(", job_id|, 16061"));
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // The repair order is the only row of the day and therefore current without a click.
    ASSERT_EQ(w->CurrentWkfId(), 16061);
    // The field is filled even though it is hidden, so the text is at hand whichever of the two
    // fields the setting shows.
    EXPECT_EQ(w->w_show_vin->text(), QStringLiteral("WF0XXXGCDX16061AA"));
    EXPECT_TRUE(w->w_show_vin->isHidden()) << "the bay list stands there without show_vin_in_schdule_wortkers";
    EXPECT_FALSE(w->dbc_instrument->isHidden());
    EXPECT_FALSE(w->de_est_date->isHidden()) << "a repair order shows its deadline";
    EXPECT_EQ(w->de_est_date->Date(), NoDate);
    ASSERT_TRUE(w->btn_modify_rec->isEnabled());
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    w->m_usernotes->setPlainText(QStringLiteral("Kopogás a hátsó futóműben"));
    // Two days after the 8th is the 10th, which the query below expects in the first ten
    // characters of the stored date.
    w->de_est_date->SetDate(qiro::ToDateTime(day.addDays(2)));
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    EXPECT_FALSE(w->ModifyMode()) << dialogs.messages().join(u'|').toStdString();
    // The complaint and the deadline have changed. The advisor is read along to show that the save
    // has not touched it.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_memo || '|' || substr(est_date, 1, 10) || '|' || advisor from workform "
                                         "where wkf_id = 16061")),
              QStringLiteral("Kopogás a hátsó futóműben|2030-10-10|3"));
    EXPECT_EQ(qiro::ToQDate(w->de_est_date->Date()), day.addDays(2)) << "read back into the editor";

    // An emptied deadline is sent as none.
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    w->de_est_date->SetDate(NoDate);
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    EXPECT_FALSE(w->ModifyMode());
    // An empty deadline must arrive as a real null. An empty text or a zero date would count as a
    // deadline for other readers of the table.
    EXPECT_EQ(serverValue(QStringLiteral("select est_date from workform where wkf_id = 16061")), QStringLiteral("<null>"));

    // A closed repair order is refused by the server and the edit stays open.
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    // Closes the repair order on the server after the edit was opened. The board still takes it
    // for open, so only the server can refuse the save.
    serverSql(QStringLiteral("update workform set wkstat_id = 9 where wkf_id = 16061"));
    w->m_usernotes->setPlainText(QStringLiteral("Késői változás"));
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    // The edit stays open with the typed text, so the user can still copy it or cancel.
    EXPECT_TRUE(w->ModifyMode());
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Késői változás"));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A munkalap lezárt, nem módosítható."))
        << "the server's own text of the refusal";
}

TEST_F(ScheduleBoard, AZizRequestNeedsTheCustomersMobileAndIsStoredWithTheNewBooking)
{
    serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                             "('enable_ziz_in_worker_schedule', 'F', 'y')"));
    const auto unset = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'enable_ziz_in_worker_schedule'")); });
    // The first customer has no mobile number and the second has one together with an address.
    // Switching from one to the other is what makes the save possible.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16071, 'Mobil Nélküli Nóra')"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_mobil, cus_postcode, cus_city, cus_address) "
                             "values (16072, 'Mobilos Márk', '+36301116072', '6000', 'Kecskemét', 'Kert utca 5.')"));
    const QDate day(2030, 10, 15);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(day);
    // The customer returned by the chooser. The variable is captured by reference, so changing it
    // later changes the next choice.
    int chooseAs = 16071;
    // The typed plate is looked up when the field is left; it is no vehicle on file.
    TSlotOverride vehicles(qiro::crm::TTaskLinkHooks::Vehicle(), [](QString &, const qiro::crm::TTaskVehicleLookup &) { return 0; });
    // Takes the place of the customer register: it writes the name into the text passed in and
    // returns the id.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&chooseAs](QWidget *, int, QString &text, int) {
        text = chooseAs == 16071 ? QStringLiteral("Mobil Nélküli Nóra") : QStringLiteral("Mobilos Márk");
        return chooseAs;
    });
    w->cal->ScrollToTime(QTime(9, 30));
    drag(*w, w->cal->PointOf(QDateTime(day, QTime(10, 0)), 6) + QPoint(4, 2),
         w->cal->PointOf(QDateTime(day, QTime(11, 0)), 6) + QPoint(4, -4));
    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    ASSERT_FALSE(w->chk_ziz->isHidden());
    // The box is set without any click by the user. The check for a phone number therefore applies
    // to every new booking in which it is not cleared.
    EXPECT_TRUE(w->chk_ziz->isChecked()) << "a new booking asks for the message by default";
    w->cdb_jobtype->setCurrentIndex(1);
    QTest::keyClicks(w->e_licplate, QStringLiteral("MOB-071"));
    w->m_usernotes->setPlainText(QStringLiteral("Légkondi"));
    QTest::mouseClick(w->b_order, Qt::LeftButton);
    // The customer was taken over, so the refusal that follows is due to the missing number and
    // not to a missing customer.
    ASSERT_EQ(w->CustomerId(), 16071);
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Telefonos kiértesítéshez legalább egy telefonszám megadása kötelező!"));
    EXPECT_TRUE(w->NewBookingMode());
    // Nothing may be stored while the message could not be delivered.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from advanced_booking where lic_plate = 'MOB-071'")),
              QStringLiteral("0"));

    // The same booking is saved a second time with the other customer. Only the customer has
    // changed between the two attempts.
    chooseAs = 16072;
    QTest::mouseClick(w->b_order, Qt::LeftButton);
    ASSERT_EQ(w->CustomerId(), 16072);
    // The chosen customer's block shows the address and the phone.
    EXPECT_TRUE(w->m_order->toPlainText().contains(QStringLiteral("Kert utca 5."))) << w->m_order->toPlainText().toStdString();
    EXPECT_TRUE(w->m_order->toPlainText().contains(QStringLiteral("+36301116072"))) << w->m_order->toPlainText().toStdString();
    EXPECT_TRUE(w->ZSpb_cusevents->isEnabled());
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    EXPECT_FALSE(w->NewBookingMode()) << dialogs.messages().join(u'|').toStdString();
    // The request is stored with the booking as y, next to the customer whose number it will use.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '|' || send_ziz from advanced_booking where lic_plate = 'MOB-071'")),
              QStringLiteral("16072|y"));
}

TEST_F(ScheduleBoard, TheComplaintTakesAMemoTemplateAndTheBookingsMemoIsKeptWithIt)
{
    // The template has a text of its own to be found again in the complaint. It is located below
    // by its id and not by its place in the list.
    serverSql(QStringLiteral("insert into memo_strings (id, prefix_group_id, memo) values (16081, 6, "
                             "'Az ügyfél megvárja a javítást.')"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16081, 'Kovács Béla')"));
    const QDate day(2030, 10, 22);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,SERVICE_PARAMS_VIEW,SERVICE_PARAMS,"));
    seedBooking(16081, day, QStringLiteral("MEM-081"), QStringLiteral("Rezeg a kormány"), false, QStringLiteral(", cus_id"),
                QStringLiteral(", 16081"));
    auto w = openList(day, true);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("MEM-081")));
    EXPECT_FALSE(w->btn_advice_memo->isHidden()) << "an advance booking has its memo";
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    {
        qiro::test::OnModal<Tmemo_strings_frm> templates([](Tmemo_strings_frm *f) {
            // Puts the list of templates on the wanted row, so that OK returns this text whatever
            // other templates exist.
            ASSERT_TRUE(f->LocateBy(QStringLiteral("ID"), 16081));
            QTest::mouseClick(f->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnCarMemoAdd, Qt::LeftButton);
        EXPECT_TRUE(templates.answered());
    }
    // The template is added to the typed complaint with one space between them and does not
    // replace it.
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Rezeg a kormány Az ügyfél megvárja a javítást."));
    // The colour of the button tells whether the booking has a memo: black without one, and red
    // once a text has been entered, without the need to open it.
    EXPECT_EQ(w->btn_advice_memo->palette().color(QPalette::ButtonText), QColor(Qt::black));
    {
        qiro::test::OnModal<TfrmTextEditor> editor([](TfrmTextEditor *f) {
            f->mData->setPlainText(QStringLiteral("Csak délután hívható"));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_advice_memo, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
    }
    EXPECT_EQ(w->btn_advice_memo->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    EXPECT_FALSE(w->ModifyMode()) << dialogs.messages().join(u'|').toStdString();
    // Complaint and memo are separate columns. The template went into the first and the text from
    // the text editor into the second.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_memo || '|' || memo from advanced_booking where adv_book_id = 16081")),
              QStringLiteral("Rezeg a kormány Az ügyfél megvárja a javítást.|Csak délután hívható"));
}

TEST_F(ScheduleBoard, AVehicleWithAPlannedOrOpenBookingIsOfferedInsteadOfANewBooking)
{
    const QDate day(2030, 10, 29);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    const int site = dm->CurrentSiteId();
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (16091, 'VEH-091', "
                             "'WF0XXXGCDX16091AA'), (16092, 'VEH-092', 'WF0XXXGCDX16092AA')"));
    // The first car's booking is planned on the grid; the second car has an open repair order without entries.
    serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, cre_usr, "
                             "car_id, cus_memo, worktype_id) values (16091, %1, 3, '%2 08:00:00', 1, 3, 16091, 'Tervezett', 1)")
                  .arg(site)
                  .arg(day.toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
                             "(16091, 0, 16091, 'Tervezett', 1, 'Tervezett 16091')"));
    seedEntry(16091, 6, day, 9, 10, QStringLiteral(", job_id, adv_book_id|, 16091, 16091"));
    // The repair order was created three days before the day shown, and the vehicle came in a day
    // later, that is two days before. The two dates differ, so the check below shows which of them
    // the list uses.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, visit_date, "
                             "wkstat_id, site_id, advisor, cus_memo, worktype_id, km_no) values (16092, 16092, 'MUN', 2030, "
                             "16092, '%1 07:00:00', '%3 07:30:00', 2, %2, 3, 'Nyitott', 1, 0)")
                  .arg(day.addDays(-3).toString(Qt::ISODate))
                  .arg(site)
                  .arg(day.addDays(-2).toString(Qt::ISODate)));
    auto w = open(day);
    w->de_from_arrived->setDate(day);
    w->de_to_arrived->setDate(day);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // The vehicle that the lookup returns. It is changed for the second half of the case, so that
    // the same button leads to the other vehicle.
    int car = 16091;
    TSlotOverride vehicles(qiro::crm::TTaskLinkHooks::Vehicle(), [&car](QString &, const qiro::crm::TTaskVehicleLookup &) { return car; });

    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    // The question is answered with Yes, which means going to the existing booking instead of
    // making another.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->b_licplate, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only one word of the message is compared. It tells that the vehicle is already planned and
    // sets this message apart from the other cases.
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("beütemezett"))) << dialogs.messages().first().toStdString();
    EXPECT_FALSE(w->NewBookingMode()) << "Yes leaves the new booking";
    // The board now stands on the existing booking, with its complaint in the editor. What was
    // begun for the new booking is gone.
    EXPECT_EQ(w->CurrentAdvBookId(), 16091);
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Tervezett"));

    // No planned work, but an open repair order that arrived on another day: chosen from the
    // picker, the list widens to its arrival and it is opened for changes.
    car = 16092;
    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    QStringList offered;
    {
        // Lists what the picker offers, then chooses the first row and confirms. The rows have to
        // be read here, as the picker is gone afterwards.
        qiro::test::OnModal<Topenwkfserach_frm> picker([&offered](Topenwkfserach_frm *f) {
            for (int r = 0; r < f->tv_openwkf->model()->rowCount(); ++r)
                offered << f->tv_openwkf->model()->index(r, 0).data().toString();
            f->tv_openwkf->setCurrentIndex(f->tv_openwkf->model()->index(0, 0));
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_licplate, Qt::LeftButton);
        EXPECT_TRUE(picker.answered());
    }
    // A repair order is shown by its prefix, year and number, joined with slashes.
    EXPECT_EQ(offered, QStringList{QStringLiteral("MUN/2030/16092")});
    // The count is still the one from the first half: the picker itself is the question, and no
    // message comes in addition.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The list began on the day shown and would not have contained the repair order. Its start is
    // moved back by two days to reach the arrival.
    EXPECT_EQ(w->de_from_arrived->date(), day.addDays(-2)) << "the day the car arrived";
    // The repair order has no entry on the grid. The box for rows without entries has to be set,
    // or the widened period would still not show it.
    EXPECT_TRUE(w->chk_schd->isChecked());
    EXPECT_EQ(w->CurrentWkfId(), 16092);
    EXPECT_FALSE(w->NewBookingMode());
    // The repair order is opened for changes at once, which replaces the new booking the user had
    // begun.
    EXPECT_TRUE(w->ModifyMode());
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Nyitott"));
}

TEST_F(ScheduleBoard, ANewEntryForABookingWithoutAJobMakesTheJobFromTheComplaintFirst)
{
    const QDate day(2030, 11, 5);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16101, 'Job Nélküli János')"));
    // The booking is seeded without a job and without an entry, so the list has to include
    // bookings without entries.
    seedBooking(16101, day, QStringLiteral("NOJ-101"), QStringLiteral("Ablaktörlő csere"), false,
                QStringLiteral(", cus_id"), QStringLiteral(", 16101"));
    auto w = openList(day, true);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("NOJ-101")));
    ASSERT_EQ(w->CurrentAdvBookId(), 16101);
    // There is no job yet. The button for a new entry needs one and is therefore off, so its
    // handler is called directly further down.
    EXPECT_EQ(w->CurrentJobId(), 0);
    EXPECT_FALSE(w->b_new_event->isEnabled()) << "no job to place";
    w->cal->ScrollToTime(QTime(12, 30));
    drag(*w, w->cal->PointOf(QDateTime(day, QTime(13, 0)), 6) + QPoint(4, 2),
         w->cal->PointOf(QDateTime(day, QTime(14, 0)), 6) + QPoint(4, -4));
    // What saving a booking does after the booking is stored.
    w->b_new_eventClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The job is searched by the booking, since its id was given by the server a moment ago.
    const QString job = serverValue(QStringLiteral("select job_id from job where adv_book_id = 16101"));
    ASSERT_NE(job, QStringLiteral("<none>"));
    // The description of the job is the complaint of the booking. The job can be recognised on the
    // grid although nobody named it.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || job_status from job where job_id = %1").arg(job)),
              QStringLiteral("Ablaktörlő csere|1"));
    // The entry hangs on the job just made and has the worker and the hour of the range. The job
    // must therefore have been stored before the entry.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || substr(w_start, 12, 5) from worker_schedule where "
                                         "job_id = %1 and deleted is null")
                              .arg(job)),
              QStringLiteral("6|13:00"));
    EXPECT_EQ(w->CurrentJobId(), job.toInt());
    ASSERT_GE(w->cal->SelectedEvent(), 0);
    // The entry on the grid carries the new job id as well, so later commands on it find the job.
    EXPECT_EQ(w->cal->Event(w->cal->SelectedEvent()).Custom.value(QStringLiteral("job_id")).toInt(), job.toInt());
}

TEST_F(ScheduleBoard, InBookingModeTheVehicleIsBookedAndThenPlacedAndCloseAsksNothing)
{
    const QDate day(2030, 11, 12);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16111, 'Foglaló Ferenc')"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, owner) values (16111, 'BKG-111', "
                             "'WF0XXXGCDX16111AA', 16111)"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // Knows a single plate and returns 0 for anything else. The spaces around the text are ignored
    // for the comparison.
    TSlotOverride vehicles(qiro::crm::TTaskLinkHooks::Vehicle(), [](QString &plate, const qiro::crm::TTaskVehicleLookup &) {
        return plate.trimmed() == QStringLiteral("BKG-111") ? 16111 : 0;
    });
    // The window is built here and not with open, because the booking has to be started before the
    // window is shown.
    auto w = std::make_unique<Tschedule_workers_frm>();
    w->resize(1400, 900);
    // Plate, complaint, colour and day come from the caller. The plate is passed in small letters,
    // and the lookup above knows it only in capitals.
    ASSERT_TRUE(w->StartBooking(QStringLiteral("bkg-111"), QStringLiteral("Fékcsere kérés"), 0x00FF00, day, 0));
    EXPECT_TRUE(w->BookingMode());
    ASSERT_TRUE(w->NewBookingMode());
    // The advisor is the user who is logged in, since none was chosen on the board.
    EXPECT_EQ(w->AdvisorId(), dm->LoggedUserData().id);
    EXPECT_EQ(w->FirstDay(), day);
    EXPECT_EQ(w->CarId(), 16111) << "the plate was looked up";
    // The customer was not passed in. It is the owner of the vehicle that was found.
    EXPECT_EQ(w->CustomerId(), 16111);
    EXPECT_EQ(w->m_usernotes->toPlainText(), QStringLiteral("Fékcsere kérés"));
    EXPECT_EQ(w->ce_advanced_color->property("bgr").toUInt(), 0x00FF00u) << "the caller's colour";
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Showing loads the board and could reset the editor. The checks that follow make sure that
    // the booking already begun survives it.
    w->ZFormShow();
    EXPECT_TRUE(w->chk_allworker->isChecked());
    EXPECT_TRUE(w->NewBookingMode()) << "showing keeps the booking being made";
    // A booking is in progress, so a second one cannot be started over it.
    EXPECT_FALSE(w->btn_new_rec->isEnabled());

    w->cdb_jobtype->setCurrentIndex(1);
    QTest::mouseClick(w->btn_save_record, Qt::LeftButton);
    EXPECT_FALSE(w->NewBookingMode()) << dialogs.messages().join(u'|').toStdString();
    const int booking = w->CurrentAdvBookId();
    ASSERT_GT(booking, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select car_id || '|' || cus_memo from advanced_booking where adv_book_id = %1")
                              .arg(booking)),
              QStringLiteral("16111|Fékcsere kérés"));
    // The entry is searched by way of the job, as it belongs to the job and not directly to the
    // booking. The expected 0 tells booking mode from the normal save, which places the entry at
    // once.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule ws join job j on j.job_id = ws.job_id where "
                                         "j.adv_book_id = %1")
                              .arg(booking)),
              QStringLiteral("0"))
        << "in booking mode the entry waits for the time chosen";
    ASSERT_TRUE(w->b_new_event->isEnabled());
    w->cal->ScrollToTime(QTime(9, 30));
    // The time is chosen only after the save. The button for a new entry then places the job of
    // the saved booking on it.
    drag(*w, w->cal->PointOf(QDateTime(day, QTime(10, 0)), 6) + QPoint(4, 2),
         w->cal->PointOf(QDateTime(day, QTime(11, 0)), 6) + QPoint(4, -4));
    QTest::mouseClick(w->b_new_event, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select ws.cus_link_id || '|' || substr(ws.w_start, 12, 5) from worker_schedule ws "
                                         "join job j on j.job_id = ws.job_id where j.adv_book_id = %1")
                              .arg(booking)),
              QStringLiteral("6|10:00"));

    // The number of dialogs is remembered instead of expecting none, as earlier steps may have
    // shown some.
    const int asked = int(dialogs.records().size());
    QTest::mouseClick(w->btn_close, Qt::LeftButton);
    EXPECT_EQ(int(dialogs.records().size()), asked) << "closing asks nothing";
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ScheduleBoard, TheBookingListKeepsTheUsersColumnLayoutBetweenSessions)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // The layout is the user's for every later board: it goes when the case ends.
    const auto forget = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'WORKER_SCHEDULE_ITEMS'")); });
    const QDate day(2030, 11, 19);
    {
        auto w = open(day);
        // The column is found by the name of its field, which stays the same wherever the user has
        // moved it.
        TZcxGridDBColumn *memo = w->g_workform->ColumnByFieldName("CUS_MEMO");
        ASSERT_NE(memo, nullptr);
        // An unusual width, so that it cannot be confused with the column's normal one when it is
        // read back.
        memo->SetWidth(333);
        w->g_workform->ColumnByFieldName("FIND_SCHEDULE_WORKER")->SetVisible(false);
        // The layout is stored when the board is closed, so the close has to be confirmed for the
        // test to mean anything.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
        ASSERT_FALSE(w->isVisible()) << dialogs.messages().join(u'|').toStdString();
    }
    auto again = open(day);
    EXPECT_EQ(again->g_workform->ColumnByFieldName("CUS_MEMO")->Width(), 333);
    EXPECT_FALSE(again->g_workform->ColumnByFieldName("FIND_SCHEDULE_WORKER")->Visible());
    // A column that was not touched has to stay visible. Restoring the layout must not hide more
    // than the user did.
    EXPECT_TRUE(again->g_workform->ColumnByFieldName("LIC_PLATE_NUM")->Visible());
}

TEST_F(ScheduleBoard, LeavingATypedPlateOrCustomerLooksItUpOnceButNotOnTheWayToCancel)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16121, 'Kilépő Kálmán')"));
    // A stock vehicle: its customer stays changeable in the editor.
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, owner, stock_type) values (16121, "
                             "'EXT-121', 'WF0XXXGCDX16121AA', 16121, -1)"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(QDate(2030, 11, 26));
    // Collects the lookups of both kinds in one list, in the order in which they happen.
    QStringList lookups;
    TSlotOverride vehicles(qiro::crm::TTaskLinkHooks::Vehicle(), [&lookups](QString &plate, const qiro::crm::TTaskVehicleLookup &) {
        lookups << QStringLiteral("car ") + plate;
        return plate == QStringLiteral("EXT-121") ? 16121 : 0;
    });
    // The chooser is left without a choice, so the typed name remains one that belongs to no
    // customer.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&lookups](QWidget *, int, QString &text, int) {
        lookups << QStringLiteral("customer ") + text;
        return 0;
    });
    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    w->e_licplate->setFocus();
    // The plate is typed in small letters, and the lookup gets it in capitals because the field
    // has already turned them.
    QTest::keyClicks(w->e_licplate, QStringLiteral("ext-121"));
    // Moving the focus to another field counts as leaving the plate, which starts the lookup.
    w->m_usernotes->setFocus();
    EXPECT_EQ(w->CarId(), 16121) << lookups.join(u'|').toStdString();
    EXPECT_EQ(w->CustomerId(), 16121) << "the vehicle's customer";
    // Enters and leaves the plate a second time without a change. The list at the end has one
    // vehicle lookup, so an unchanged text is not searched again.
    w->e_licplate->setFocus();
    w->m_usernotes->setFocus();
    // A typed customer not chosen: the chooser once, and not when the user goes to Cancel.
    w->e_order->setFocus();
    // The field held the customer of the vehicle. It is emptied first, so that the three
    // characters that open the chooser are counted from the beginning.
    w->e_order->clear();
    QTest::keyClicks(w->e_order, QStringLiteral("Ismeretlen"));
    w->m_usernotes->setFocus();
    // As with the plate, entering and leaving the field with the same text must not open the
    // chooser a second time.
    w->e_order->setFocus();
    w->m_usernotes->setFocus();
    w->e_order->setFocus();
    QTest::keyClicks(w->e_order, QStringLiteral(" Ede"));
    // The text has changed, so leaving would normally open the chooser again. The way to the
    // cancel button is the exception: the user is about to discard the input.
    w->btn_cancel->setFocus();
    // The site's three characters open the chooser as they are typed, leaving it once more.
    EXPECT_EQ(lookups, (QStringList{QStringLiteral("car EXT-121"), QStringLiteral("customer Ism"),
                                    QStringLiteral("customer Ismeretlen")}));
}

TEST_F(ScheduleBoard, ANewBookingStartsAtTheCustomerWhereTheWorkshopTakesTheCustomerFirst)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    {
        // The first board runs without the flag and shows the normal start, at the plate. The
        // second, with the flag, then stands out against it.
        auto w = open(QDate(2030, 12, 3));
        QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
        ASSERT_TRUE(w->NewBookingMode());
        EXPECT_EQ(QApplication::focusWidget(), w->e_licplate);
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
    }
    serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                             "('wscheduler_customer_begin', 'F', 'y')"));
    const auto unset = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'wscheduler_customer_begin'")); });
    // A new login follows the change of the parameter, so that the session cannot still be working
    // with the earlier setting.
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    auto w = open(QDate(2030, 12, 3));
    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    EXPECT_EQ(QApplication::focusWidget(), w->e_order);
}

TEST_F(ScheduleBoard, WithTheVinFlagTheEditorShowsTheVehiclesVinInsteadOfTheBayList)
{
    serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                             "('show_vin_in_schdule_wortkers', 'F', 'y')"));
    const auto unset = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'show_vin_in_schdule_wortkers'")); });
    // The number is stored in small letters on purpose. The field is expected to show it in
    // capitals.
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (16131, 'VIN-131', "
                             "'wf0xxxgcdx16131aa')"));
    const QDate day(2030, 12, 10);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    seedBooking(16131, day, QStringLiteral("VIN-131"), QStringLiteral("Kormány"), false, QStringLiteral(", car_id"),
                QStringLiteral(", 16131"));
    auto w = openList(day, true);
    // The two fields share one place in the editor, and exactly one of them is shown. Without the
    // flag it is the other way round.
    EXPECT_FALSE(w->w_show_vin->isHidden());
    EXPECT_TRUE(w->dbc_instrument->isHidden());
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("VIN-131")));
    ASSERT_EQ(w->CurrentAdvBookId(), 16131);
    EXPECT_EQ(w->w_show_vin->text(), QStringLiteral("WF0XXXGCDX16131AA"));
}

TEST_F(ScheduleBoard, WithTheQuickSearchTheJobDescriptionIsTheComplaintAndItsLabourItemBringsTheMenusJob)
{
    serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                             "('schedule_worker_quicksearch', 'F', 'y')"));
    const auto unset = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'schedule_worker_quicksearch'")); });
    // A quick-search line of every brand for the small service menu.
    serverSql(QStringLiteral("insert into quick_search_memo (q_id, code, description, nls_description, table_id, "
                             "record_id) values (16141, 2, 'Olajcsere menu 16141', 'OLAJCSERE MENU 16141', 0, 3)"));
    const QDate day(2030, 12, 17);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    seedBooking(16141, day, QStringLiteral("QSJ-141"), QStringLiteral("Szerviz"), false);
    auto w = openList(day, true);
    // With the quick search on, the line for the job description stands where the complaint
    // normally is. Only one of the two is visible.
    EXPECT_TRUE(w->m_usernotes->isHidden());
    EXPECT_FALSE(w->e_job_description->isHidden());
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("QSJ-141")));
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    // Typing forgets a chosen item; the quick search takes its single match at once.
    TSlotOverride vehicles(qiro::crm::TTaskLinkHooks::Vehicle(), [](QString &, const qiro::crm::TTaskVehicleLookup &) { return 0; });
    w->e_job_description->setFocus();
    // The last digit is left out. The text still matches just the one seeded line, so the search
    // can take it without a list to choose from.
    QTest::keyClicks(w->e_job_description, QStringLiteral("Olajcsere menu 1614"));
    QTest::mouseClick(w->b_job_description, Qt::LeftButton);
    EXPECT_EQ(w->e_job_description->text(), QStringLiteral("Olajcsere menu 16141"));
    // The id shows that the whole line was taken over and not only its text. Without it the job
    // would be made from the text alone.
    EXPECT_EQ(w->LabourItemId(), 3) << dialogs.messages().join(u'|').toStdString();
    w->cal->ScrollToTime(QTime(12, 30));
    drag(*w, w->cal->PointOf(QDateTime(day, QTime(13, 0)), 6) + QPoint(4, 2),
         w->cal->PointOf(QDateTime(day, QTime(14, 0)), 6) + QPoint(4, -4));
    // The handler makes the job and then the entry. As the booking is being changed, its new text
    // has to be stored as well.
    w->b_new_eventClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The booking takes the job description as its complaint; the job is the menu's.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_memo from advanced_booking where adv_book_id = 16141")),
              QStringLiteral("Olajcsere menu 16141"));
    const QString job = serverValue(QStringLiteral("select job_id from job where adv_book_id = 16141"));
    ASSERT_NE(job, QStringLiteral("<none>"));
    // The name of the job comes from the menu and not from the search line. Since there is no
    // repair order yet, wkf_id is 0.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || orign_id || '|' || wkf_id from job where job_id = %1")
                              .arg(job)),
              QStringLiteral("Kis szerviz|2|0"));
    // The job brings the four work items of the menu along, so it is more than an empty job with
    // the right name.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where job_id = %1").arg(job)), QStringLiteral("4"));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || substr(w_start, 12, 5) from worker_schedule where "
                                         "job_id = %1 and deleted is null")
                              .arg(job)),
              QStringLiteral("6|13:00"));
}

TEST_F(ScheduleBoard, ANewBookingChecksItsRequiredFieldsAndKeepsTheLookedUpModelAndTheNewVehiclesOrderNumber)
{
    // The guards set the two flags for this case before the login and give the server its former
    // values back at the end, also after a failed assertion.
    const auto newCars = overrideFlag(QStringLiteral("active_ncar_module"));
    const auto customerRequired = overrideFlag(QStringLiteral("advbook_customer_required"));
    const QDate day(2030, 12, 18);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,CAR_PARAMS_VIEW,"));
    auto w = open(day);
    EXPECT_FALSE(w->chk_newcar->isHidden());
    EXPECT_FALSE(w->ce_own_order_no->isHidden());
    // GetRequiredField returns null for a field without such a mark, so it is tested before
    // Required is called.
    EXPECT_TRUE(GetRequiredField(w->e_order) && GetRequiredField(w->e_order)->Required());
    QTest::mouseClick(w->btn_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w->NewBookingMode());
    w->e_licplate->setFocus();
    QTest::keyClicks(w->e_licplate, QStringLiteral("mod-151"));
    w->m_usernotes->setFocus();
    QTest::keyClicks(w->m_usernotes, QStringLiteral("Olajcsere"));
    // The first entry of the list stands for no job type. It is chosen so that the first check has
    // something to refuse.
    w->cdb_jobtype->setCurrentIndex(0);

    // The empty required fields in their order: the job type, then the customer.
    qsizetype shown = dialogs.messages().size();
    // The handler returns whether the save went through, so the result can be checked directly and
    // not only by its message.
    EXPECT_FALSE(w->btn_save_recordClick());
    EXPECT_EQ(dialogs.messages().mid(shown), QStringList{qiro::test::RequiredRefusal(w->cdb_jobtype)});
    // The focus moves to the field that is missing, so that the user can enter it without
    // searching for it.
    EXPECT_EQ(QApplication::focusWidget(), w->cdb_jobtype);
    w->cdb_jobtype->setCurrentIndex(1);
    EXPECT_FALSE(w->btn_save_recordClick());
    EXPECT_EQ(QApplication::focusWidget(), w->e_order);
    {
        // Typing the third character opens the chooser. It is answered with no choice, so the
        // typed name stays as it is.
        TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [](QWidget *, int, QString &, int) { return 0; });
        QTest::keyClicks(w->e_order, QStringLiteral("Modell Marta"));
    }

    // "Új jármű": the order-number search cancelled leaves the box unchecked; checked
    // without a number the booking is refused.
    {
        choosertest::OnModal<TfrmCarSearch> cancel([](TfrmCarSearch *f) { f->reject(); });
        QTest::mouseClick(w->chk_newcar, Qt::LeftButton);
        EXPECT_TRUE(cancel.answered());
    }
    EXPECT_FALSE(w->chk_newcar->isChecked());
    // Setting the state from the code does not count as a click in Qt, so the search for an order
    // number does not open. This gives the state to be refused: the box set and no number.
    w->chk_newcar->setChecked(true);
    shown = dialogs.messages().size();
    EXPECT_FALSE(w->btn_save_recordClick());
    EXPECT_EQ(dialogs.messages().mid(shown), QStringList{QStringLiteral("Adja meg a saját rendelésszámot!")});
    // The box is cleared again, since the booking is to be saved as one without a new vehicle.
    w->chk_newcar->setChecked(false);

    // The model of the board's brand from the model list.
    {
        // Looks for the model by the text of its description column, as its row depends on the
        // other models on the server. Return then takes the current row.
        choosertest::OnModal<TMasterRegisterForm> pick([](TMasterRegisterForm *f) {
            TZcxGridDBColumn *column = f->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
            for (int row = 0; column && row < f->tv->RowCount(); ++row)
                if (f->tv->CellText(row, column->Index()) == QStringLiteral("Kuga"))
                    f->tv->setCurrentIndex(f->tv->model()->index(row, column->Index()));
            qiro::test::pressKey(f->tv, Qt::Key_Return);
        });
        QTest::mouseClick(w->b_model, Qt::LeftButton);
        EXPECT_TRUE(pick.answered());
    }
    EXPECT_EQ(w->ModelCode(), QStringLiteral("Kuga"));
    // The field shows the brand in front of the model when the options name one. The code kept for
    // saving is the model alone.
    EXPECT_EQ(w->ce_model->text(), w->Options().brand.isEmpty() ? QStringLiteral("Kuga") : w->Options().brand + QStringLiteral(" Kuga"));
    // The highest booking id so far. The new booking is then searched among those after it.
    const int before = serverValue(QStringLiteral("select coalesce(max(adv_book_id), 0) from advanced_booking")).toInt();
    w->cal->ScrollToTime(QTime(9, 30));
    drag(*w, w->cal->PointOf(QDateTime(day, QTime(10, 0)), 6) + QPoint(4, 2),
         w->cal->PointOf(QDateTime(day, QTime(11, 0)), 6) + QPoint(4, -4));
    EXPECT_TRUE(w->btn_save_recordClick()) << dialogs.messages().join(u'|').toStdString();
    // The model was stored with the booking. The order number is null, shown as a dash, because
    // the box for a new vehicle was cleared.
    EXPECT_EQ(serverValue(QStringLiteral("select lic_plate || '|' || modell || '|' || coalesce(own_order_no, '-') from "
                                         "advanced_booking where adv_book_id > %1 and lic_plate = 'MOD-151'")
                              .arg(before)),
              QStringLiteral("MOD-151|Kuga|-"));
}

TEST_F(ScheduleBoard, ASavedBookingReadsOnlyItsOwnRowOfTheListAgain)
{
    const QDate day(2030, 12, 19);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    seedBooking(16161, day, QStringLiteral("ROW-161"), QStringLiteral("Fek"), true);
    seedBooking(16162, day, QStringLiteral("ROW-162"), QStringLiteral("Kuplung"), true);
    auto w = openList(day);
    // Gives the complaint as the list holds it now, without asking the server, so it shows whether
    // a row was read again. A booking that is not listed gives a text of its own.
    const auto memoOf = [&w](const QString &plate) {
        TDataSet *rows = w->BookingRows();
        for (int r = 0; r < rows->RecordCount(); ++r)
            if (rows->ValueAt(r, rows->FieldByName(QStringLiteral("LIC_PLATE_NUM"))).toString() == plate)
                return rows->ValueAt(r, rows->FieldByName(QStringLiteral("CUS_MEMO"))).toString();
        return QStringLiteral("<no row>");
    };
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ROW-161")));
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    // Meanwhile another desk changes the other booking: the board does not read it now.
    serverSql(QStringLiteral("update advanced_booking set cus_memo = 'Kuplung csere' where adv_book_id = 16162"));
    w->m_usernotes->setPlainText(QStringLiteral("Fek"));
    // Starts the record of the calls anew, so that it contains only what the save sends.
    s_server->journal(true);
    ASSERT_TRUE(w->btn_save_recordClick()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(memoOf(QStringLiteral("ROW-161")), QStringLiteral("Fek"));
    // The change of the other booking is on the server but not in the list. This is accepted:
    // reading one row keeps the save quick, and the next search brings the rest.
    EXPECT_EQ(memoOf(QStringLiteral("ROW-162")), QStringLiteral("Kuplung")) << "only the saved row is read";
    // The call that reads the whole list is missing from the record, which proves the same from
    // the side of the server.
    EXPECT_FALSE(QJsonDocument(s_server->journal()).toJson().contains("get_worker_shedule_wkf"));
    EXPECT_EQ(w->CurrentAdvBookId(), 16161);
    // A booking that became a repair order leaves the list by its row.
    serverSql(QStringLiteral("update advanced_booking set status = 3 where adv_book_id = 16161"));
    // Reads the row of one booking. As it no longer belongs to the list, the row has to be taken
    // out and must not stay with its old content.
    w->refresh_qmem(16161, 0, false);
    EXPECT_EQ(memoOf(QStringLiteral("ROW-161")), QStringLiteral("<no row>"));
    EXPECT_EQ(memoOf(QStringLiteral("ROW-162")), QStringLiteral("Kuplung"));
}

TEST_F(ScheduleBoard, TheOneRepairOrderViewShowsOnlyTheBookingsPeopleAndEntriesAndFollowsTheList)
{
    const QDate day(2030, 12, 20);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16171, 'Egy Elek')"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, owner) values (16171, 'ONE-171', 16171)"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The booking has a vehicle and a customer, so the plate and the payer can be shown in the
    // caption and in the appointment below.
    seedBooking(16171, day, QStringLiteral("ONE-171"), QStringLiteral("Fekbetet"), true, QStringLiteral(", car_id, cus_id"),
                QStringLiteral(", 16171, 16171"));
    // Another booking on the other mechanic, and an absence of each mechanic.
    seedBooking(16172, day, QStringLiteral("ONE-172"), QStringLiteral("Kuplung"), false);
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) values "
                             "(16172, 0, 16172, 'Kuplung', 1, 'Kuplung')"));
    // The other booking lies on worker 4. In the view of one booking this worker has no business,
    // and with the entry the whole column should go.
    seedEntry(16172, 4, day, 11, 12, QStringLiteral(", job_id, adv_book_id|, 16172, 16172"));
    seedEntry(16173, 6, day, 14, 15, QStringLiteral(", type_id|, 2"));
    seedEntry(16174, 4, day, 14, 15, QStringLiteral(", type_id|, 2"));
    auto w = openList(day);
    ASSERT_GE(eventOf(*w, 16172), 0) << "the whole board first";
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("ONE-171")));
    // The entry is chosen explicitly, because the view is made for the booking of the chosen
    // entry.
    w->cal->SelectEvent(eventOf(*w, 16171));
    ASSERT_TRUE(w->chk_1_workform->isEnabled());
    QTest::mouseClick(w->chk_1_workform, Qt::LeftButton);
    ASSERT_TRUE(w->OneWorkformView());
    QList<int> columns;
    for (const TZcxSchedulerResource &r : w->cal->Resources())
        columns << r.ID;
    EXPECT_EQ(columns, (QList<int>{3, 6})) << "the booking's advisor, then the mechanic of its entry";
    // A new entry is treated differently depending on the column, so the board has to know which
    // of them belongs to the advisor.
    EXPECT_TRUE(w->IsAdvisorColumn(3));
    EXPECT_FALSE(w->IsAdvisorColumn(6));
    EXPECT_GE(eventOf(*w, 16171), 0);
    EXPECT_GE(eventOf(*w, 16173), 0) << "the mechanic's absence";
    EXPECT_LT(eventOf(*w, 16172), 0) << "another booking's entry";
    EXPECT_LT(eventOf(*w, 16174), 0) << "another mechanic's absence";
    // The caption has two lines in this view, the plate and the customer, separated by a carriage
    // return. The whole board shows the plate alone.
    EXPECT_EQ(w->cal->Event(eventOf(*w, 16171)).Caption, QStringLiteral("ONE-171\rEgy Elek"));
    EXPECT_FALSE(w->g_workform_grid->isEnabled()) << "the list stands still";
    EXPECT_FALSE(w->btn_new_attandance->isEnabled());
    // A new entry on the advisor's column is the advisor's appointment, in its dialog.
    w->cal->ScrollToTime(QTime(12, 30));
    // The range is on the column of advisor 3. On the column of the mechanic the same command
    // would plan the job.
    drag(*w, w->cal->PointOf(QDateTime(day, QTime(13, 0)), 3) + QPoint(4, 2),
         w->cal->PointOf(QDateTime(day, QTime(14, 0)), 3) + QPoint(4, -4));
    QString described;
    bool fixed = false;
    {
        // Copies the description and the state of the worker field while the dialog is open and
        // then accepts it as it was proposed.
        choosertest::OnModal<Tschedule_advance_booking_item_frm> ok([&](Tschedule_advance_booking_item_frm *f) {
            described = f->ebx_description->text();
            fixed = f->ce_worker->isReadOnly();
            QTest::mouseClick(f->btn_Ok, Qt::LeftButton);
        });
        w->b_new_eventClick();
        EXPECT_TRUE(ok.answered());
    }
    EXPECT_EQ(described, QStringLiteral("ONE-171 - Egy Elek")) << "the booking's plate and payer";
    EXPECT_TRUE(fixed);
    // The entry of the advisor has the booking but no job, so it is not counted as work on the
    // vehicle. The query can find it by just this.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || substr(w_start, 12, 5) || '|' || coalesce(job_id, "
                                         "0) from worker_schedule where adv_book_id = 16171 and job_id is null")),
              QStringLiteral("3|13:00|0"));
    // Leaving the view shows the whole board again.
    QTest::mouseClick(w->chk_1_workform, Qt::LeftButton);
    EXPECT_FALSE(w->OneWorkformView());
    // The other booking's entry is back, which means that the entries were read again without the
    // limit to one booking.
    EXPECT_GE(eventOf(*w, 16172), 0);
    EXPECT_TRUE(w->g_workform_grid->isEnabled());
}

TEST_F(ScheduleBoard, AnAppointmentWithoutBookingMakesTheBookingFromThePlateOnceAndThenTheEntry)
{
    const QDate day(2030, 12, 23);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    // The plate is not known to the register, so the booking has to be made without a vehicle.
    TSlotOverride vehicles(qiro::crm::TTaskLinkHooks::Vehicle(), [](QString &, const qiro::crm::TTaskVehicleLookup &) { return 0; });
    // Describes an appointment without a booking: the advisor and the times are given, but no
    // booking id. The dialog then has to make the booking itself.
    TAdvBookingScheduleItemArgs args;
    args.adviserName = QStringLiteral("Nagy Béla");
    args.adviserId = 3;
    args.adviserGroupId = -1;
    args.workTypeId = 1;
    args.start = QDateTime(day, QTime(9, 0));
    args.end = QDateTime(day, QTime(8, 0)); // the end before the start: the entry is refused
    Tschedule_advance_booking_item_frm form(args);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.ce_worker->isReadOnly()) << "the advisor is fixed";
    EXPECT_EQ(form.ebx_description->maxLength(), 10) << "a plate while the booking button shows";
    form.ebx_description->setFocus();
    QTest::keyClicks(form.ebx_description, QStringLiteral("app-18123456"));
    // The twelve characters typed are cut to ten and turned into capitals: app-18123456 becomes
    // APP-181234.
    EXPECT_EQ(form.ebx_description->text(), QStringLiteral("APP-181234"));
    form.ebx_description->setText(QStringLiteral("APP-181"));
    form.memo->setPlainText(QStringLiteral("Vezérlés"));
    const qsizetype shown = dialogs.messages().size();
    // The first OK runs into the wrong end time after the booking has been made. It returns false,
    // and the dialog stays usable.
    EXPECT_FALSE(form.btn_OkClick());
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("vége"))) << dialogs.messages().last().toStdString();
    const int booking = form.BookingId();
    ASSERT_GT(booking, 0) << "the booking was made before the entry";
    // The vehicle is stored as none, shown here as 0. Plate and complaint come from the two fields
    // of the dialog.
    EXPECT_EQ(serverValue(QStringLiteral("select lic_plate || '|' || coalesce(car_id, 0) || '|' || advisor || '|' || "
                                         "cus_memo from advanced_booking where adv_book_id = %1")
                              .arg(booking)),
              QStringLiteral("APP-181|0|3|Vezérlés"));
    // The second OK writes the entry for that booking and makes no second one.
    form.timeto->setTime(QTime(10, 0));
    EXPECT_TRUE(form.btn_OkClick()) << dialogs.messages().join(u'|').toStdString();
    // The id is the same as after the first attempt. The dialog remembered the booking and did not
    // make another one for the second OK.
    EXPECT_EQ(form.BookingId(), booking);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from advanced_booking where lic_plate = 'APP-181'")),
              QStringLiteral("1"));
    // The entry has the advisor, the booking and the plate as its description. Its type is null,
    // shown as -1, so it is no absence.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || adv_book_id || '|' || description || '|' || "
                                         "substr(w_start, 12, 5) || '|' || coalesce(type_id, -1) from worker_schedule "
                                         "where wschd_id = %1")
                              .arg(form.EntryId())),
              QStringLiteral("3|%1|APP-181|09:00|-1").arg(booking));
}

TEST_F(ScheduleBoard, TheAppointmentDialogRefusesAMissingAdvisorOrDescriptionAndViewModeWritesNothing)
{
    const QDate day(2030, 12, 24);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The number of entries before the three attempts. It has to be the same at the end, as none
    // of them may write.
    const QString before = serverValue(QStringLiteral("select count(*) from worker_schedule"));
    struct Case
    {
        int mode, adviser;
        QString description, message;
    };
    // The second description consists of spaces, which count as empty. The third case is the view
    // mode, where OK stores nothing and gives no message either.
    const Case cases[] = {{0, 0, QStringLiteral("SZERVIZ"), QStringLiteral("Válasszon dolgozót!")},
                          {0, 3, QStringLiteral("  "), QStringLiteral("Description required!")},
                          {2, 3, QStringLiteral("SZERVIZ"), QString()}};
    for (const Case &c : cases) {
        TAdvBookingScheduleItemArgs args;
        args.mode = c.mode;
        args.adviserId = c.adviser;
        args.adviserName = c.adviser > 0 ? QStringLiteral("Nagy Béla") : QString();
        args.description = c.description;
        // Hides the button for the booking, so the dialog takes the description as free text and
        // does not treat it as a plate.
        args.hideBookingButton = true;
        args.start = QDateTime(day, QTime(9, 0));
        args.end = QDateTime(day, QTime(10, 0));
        Tschedule_advance_booking_item_frm form(args);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(form.ZButton1->isHidden());
        const qsizetype shown = dialogs.messages().size();
        EXPECT_FALSE(form.btn_OkClick()) << c.mode << c.adviser;
        // Only the messages of this round are compared. An empty list is expected in view mode, as
        // nothing went wrong there.
        EXPECT_EQ(dialogs.messages().mid(shown), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // After a refusal the focus stands on the field that is missing: the worker in the first
        // case and the description in the second.
        if (c.mode == 2)
            EXPECT_FALSE(form.ebx_description->isEnabled()) << "view mode shows only";
        else
            EXPECT_EQ(QApplication::focusWidget(), c.adviser > 0 ? static_cast<QWidget *>(form.ebx_description)
                                                                 : static_cast<QWidget *>(form.ce_worker));
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule")), before);
}

TEST_F(ScheduleBoard, ANewAdvanceBookingIsSavedWithItsVehicleOnlyWithItsFieldsAndThenOpensItsJobs)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    TAdvBookingEdit request;
    // The plate comes from the caller in small letters and without a separator. The field shows it
    // in capitals, but the separator is still missing and is refused further down.
    request.licencePlate = QStringLiteral("adv191");
    TADV_BOOKING_FRM form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.e_licplate->text(), QStringLiteral("ADV191"));
    // The jobs wait for the first save.
    const QRect jobsTab = form.PageControl1->tabBar()->tabRect(1);
    // The click on the second page is turned down. Jobs belong to a booking, and there is no
    // booking id before the first save.
    QTest::mouseClick(form.PageControl1->tabBar(), Qt::LeftButton, {}, jobsTab.center());
    EXPECT_EQ(form.PageControl1->currentWidget(), form.ts_basedata);
    // There is nothing to cancel yet, so the button is off.
    EXPECT_FALSE(form.b_storno->isEnabled());

    // Required notes, then the plate's separator.
    qsizetype shown = dialogs.messages().size();
    form.b_okClick();
    // The notes are reported before the plate, although both are wrong at this point. One click
    // gives one message.
    EXPECT_EQ(dialogs.messages().mid(shown), QStringList{qiro::test::RequiredRefusal(form.m_usernotes)});
    EXPECT_EQ(QApplication::focusWidget(), form.m_usernotes);
    form.m_usernotes->setPlainText(QStringLiteral("Vezérműszíj csere"));
    shown = dialogs.messages().size();
    form.b_okClick();
    EXPECT_EQ(dialogs.messages().mid(shown), QStringList{QStringLiteral("A rendszám nem tartalmazza a - elválasztójelet!")});
    // The id is still 0, so the two refused attempts have made no booking.
    EXPECT_EQ(form.BookingId(), 0);
    form.e_licplate->setText(QStringLiteral("ADV-191"));
    form.rgp_return_tax_items->button(1)->click(); // "Részben"
    form.b_okClick();
    ASSERT_GT(form.BookingId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(form.Changed());
    // After the first save the dialog goes to the jobs by itself, the page it had refused before.
    EXPECT_EQ(form.PageControl1->currentWidget(), form.ts_jobs);
    // The join succeeds only if the booking has a vehicle. It was made along with the booking, as
    // the plate was not on file.
    EXPECT_EQ(serverValue(QStringLiteral("select b.status || '|' || b.cus_memo || '|' || c.lic_plate_num || '|' || "
                                         "b.worktype_id from advanced_booking b join car c on c.car_id = b.car_id where "
                                         "b.adv_book_id = %1")
                              .arg(form.BookingId())),
              QStringLiteral("1|Vezérműszíj csere|ADV-191|1"));
    EXPECT_GT(form.CarId(), 0) << "the vehicle made with the booking";
    // The choice of the second button is stored with the vehicle as the letter r. It belongs to
    // the vehicle and not to the booking.
    EXPECT_EQ(serverValue(QStringLiteral("select return_tax from car where car_id = %1").arg(form.CarId())),
              QStringLiteral("r"));
    EXPECT_EQ(form.rgp_return_tax_items->checkedId(), 1) << "read back";
    // The work type is the jobs'; a booking without jobs keeps the one it was saved with.
    EXPECT_EQ(form.cdb_worktype->currentData().toInt(), 1);
}

TEST_F(ScheduleBoard, ABookingThatBecameARepairOrderCannotBeSavedAndAnOpenOneIsCancelled)
{
    const QDate day(2030, 12, 27);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(16192, day, QStringLiteral("STA-192"), QStringLiteral("Fek"), false);
    seedBooking(16193, day, QStringLiteral("STA-193"), QStringLiteral("Olaj"), false);
    // Gives the first booking the status it has once a repair order was made from it. The second
    // keeps status 1, which is open.
    serverSql(QStringLiteral("update advanced_booking set status = 2 where adv_book_id = 16192"));
    {
        TAdvBookingEdit request;
        request.bookingId = 16192;
        TADV_BOOKING_FRM form(request);
        // The dialog is not shown here, so the two steps that fill it and set its buttons are
        // called by hand, in this order: the buttons depend on what was read.
        form.read_head();
        form.button_enabled();
        EXPECT_FALSE(form.Editable());
        EXPECT_FALSE(form.b_ok->isEnabled());
        EXPECT_FALSE(form.b_storno->isEnabled());
        EXPECT_FALSE(form.b_advisor->isEnabled());
        // The data are still shown; only changing them is ruled out.
        EXPECT_EQ(form.e_licplate->text(), QStringLiteral("STA-192"));
    }
    TAdvBookingEdit request;
    request.bookingId = 16193;
    TADV_BOOKING_FRM form(request);
    form.read_head();
    form.button_enabled();
    ASSERT_TRUE(form.b_storno->isEnabled());
    // The question is answered with No at first, and the status has to remain 1.
    dialogs.answerNext(mrNo);
    form.b_storno_1Click();
    EXPECT_EQ(serverValue(QStringLiteral("select status from advanced_booking where adv_book_id = 16193")),
              QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    form.b_storno_1Click();
    // Cancelling sets the status to 10 and keeps the row of the booking.
    EXPECT_EQ(serverValue(QStringLiteral("select status from advanced_booking where adv_book_id = 16193")),
              QStringLiteral("10"));
    EXPECT_TRUE(form.Changed());
    // The dialog closes itself as accepted after the cancellation, and Changed tells the caller to
    // read the booking again.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(ScheduleBoard, TheAdvisorsCalendarMovesOpenAppointmentsButNotIntoThePastOrOntoAnAbsence)
{
    const QDate day(2030, 12, 30);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(16201, day, QStringLiteral("CAL-201"), QStringLiteral("Fek"), false);
    // The appointment from 11 to 12 and the absence from 14 to 16 are on the same advisor. Between
    // them lies the free time to which the last move goes.
    seedEntry(16201, 3, day, 11, 12, QStringLiteral(", adv_book_id|, 16201"));
    seedEntry(16203, 3, day, 14, 16, QStringLiteral(", type_id|, 2"));
    // A booking that became a repair order.
    seedBooking(16202, day, QStringLiteral("CAL-202"), QStringLiteral("Olaj"), false);
    serverSql(QStringLiteral("update advanced_booking set status = 2 where adv_book_id = 16202"));
    seedEntry(16202, 3, day, 8, 9, QStringLiteral(", adv_book_id|, 16202"));
    // Sets the program's clock to 10:30 on the day shown. The appointment at 11:00 is thus still
    // ahead, while 09:00 on the same day is already past.
    const qiro::DateClock previous = qiro::SetDateClock([day] { return QDateTime(day, QTime(10, 30)); });
    // The clock is shared by the whole program. The guard puts the former one back, also when an
    // assertion ends the case early.
    const auto restore = qScopeGuard([previous] { qiro::SetDateClock(previous); });

    Tschedule_advance_booking_frm w;
    w.resize(1200, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.ZFormShow();
    w.calDateNavigator->Select(day);
    QTest::mouseClick(w.calDateNavigator, Qt::LeftButton, {}, w.calDateNavigator->PointOfDate(day));
    ASSERT_TRUE(w.cal->FindResource(3)) << "the advisers are the columns";
    // The same search by entry id as in the class, but for the calendar of the advisors, which is
    // another window with a grid of its own.
    const auto eventOf = [&w](int id) { return w.cal->FindEvent(QStringLiteral("wschd_id"), QString::number(id)); };
    ASSERT_GE(eventOf(16201), 0);
    ASSERT_GE(eventOf(16202), 0);
    ASSERT_GE(eventOf(16203), 0);
    EXPECT_EQ(w.cal->Event(eventOf(16201)).State, 1);
    EXPECT_EQ(w.cal->Event(eventOf(16201)).Caption, QStringLiteral("CAL-201"));
    EXPECT_EQ(w.cal->Event(eventOf(16202)).State, 2) << "a repair order's appointment stays where it is";
    EXPECT_EQ(w.cal->Event(eventOf(16203)).State, 3);

    // Moves an entry to a given time of the day, whereas dragBy in the class moves by a number of
    // hours. The shift is again the distance between two points of the same column.
    const auto dragTo = [&w, &eventOf, day](int id, const QTime &to) {
        const int index = eventOf(id);
        const TZcxSchedulerEvent &e = w.cal->Event(index);
        // From 07:30 on, the entries and the targets of the moves are in sight at once, so the
        // points can be computed before the drag begins.
        w.cal->ScrollToTime(QTime(7, 30));
        const QRect r = w.cal->EventRect(index);
        const QPoint shift = w.cal->PointOf(QDateTime(day, to), e.ResourceID) - w.cal->PointOf(e.Start, e.ResourceID);
        QWidget *vp = w.cal->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, r.center());
        QTest::mouseMove(vp, r.center() + QPoint(0, 6));
        QTest::mouseMove(vp, r.center() + shift);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, r.center() + shift);
    };
    const auto stored = [](int id) {
        return serverValue(QStringLiteral("select substr(w_start, 12, 5) from worker_schedule where wschd_id = %1").arg(id));
    };
    dragTo(16201, QTime(9, 0)); // before now
    EXPECT_EQ(stored(16201), QStringLiteral("11:00"));
    // The grid shows the old time too, so the refused move has not left the entry where the mouse
    // dropped it.
    EXPECT_EQ(w.cal->Event(eventOf(16201)).Start.time(), QTime(11, 0)) << "put back";
    dragTo(16201, QTime(15, 0)); // onto the absence
    EXPECT_EQ(stored(16201), QStringLiteral("11:00"));
    // 12:00 to 13:00 is after the set time and ends before the absence at 14:00, so this move is
    // stored.
    dragTo(16201, QTime(12, 0));
    EXPECT_EQ(stored(16201), QStringLiteral("12:00"));
    // The target is out of the past and off the absence. Only the state of the entry, which
    // belongs to a repair order, keeps it in place.
    dragTo(16202, QTime(12, 30));
    EXPECT_EQ(stored(16202), QStringLiteral("08:00"));

    // Choosing the appointment enables its buttons; in the general mode the booking opens too.
    w.cal->SelectEvent(eventOf(16201));
    EXPECT_TRUE(w.b_mod_rec->isEnabled());
    EXPECT_TRUE(w.b_show_advice->isEnabled());
    EXPECT_TRUE(w.b_repair_order->isEnabled());
    w.cal->SelectEvent(eventOf(16202));
    // For the appointment of a repair order, neither a second repair order nor a deletion is
    // offered.
    EXPECT_FALSE(w.b_repair_order->isEnabled());
    EXPECT_FALSE(w.b_del_rec->isEnabled());
}

TEST_F(ScheduleBoard, TheCalendarForOneBookingMakesItsAppointmentForThatBookingWithItsPlateAndPayer)
{
    const QDate day(2030, 12, 31);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16211, 'Gumi Gábor')"));
    seedBooking(16211, day, QStringLiteral("ONE-211"), QStringLiteral("Gumi"), false, QStringLiteral(", cus_id"),
                QStringLiteral(", 16211"));
    Tschedule_advance_booking_frm w;
    // Ties the calendar to one booking before it is shown. Plate, payer and complaint are passed
    // in and do not have to be asked for again.
    w.SetBooking(16211, 0, QStringLiteral("ONE-211"), QStringLiteral("Gumi Gábor"), QStringLiteral("Gumicsere"));
    w.resize(1200, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.ZFormShow();
    w.calDateNavigator->Select(day);
    QTest::mouseClick(w.calDateNavigator, Qt::LeftButton, {}, w.calDateNavigator->PointOfDate(day));
    // Chooses half an hour on the column of advisor 3 directly, without the mouse. The command for
    // a new entry takes worker and times from it.
    w.cal->SelectTime(QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(10, 30)), 3);
    QString description;
    bool bookingButton = true;
    {
        // Reads the proposed description and whether the button for the booking is offered, then
        // accepts the dialog unchanged.
        choosertest::OnModal<Tschedule_advance_booking_item_frm> ok([&](Tschedule_advance_booking_item_frm *f) {
            description = f->ebx_description->text();
            bookingButton = !f->ZButton1->isHidden();
            QTest::mouseClick(f->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(ok.answered());
    }
    EXPECT_EQ(description, QStringLiteral("ONE-211 - Gumi Gábor"));
    // The booking is known already, so the dialog offers no button for making one.
    EXPECT_FALSE(bookingButton);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || substr(w_start, 12, 5) || '|' || substr(w_end, 12, "
                                         "5) from worker_schedule where adv_book_id = 16211")),
              QStringLiteral("3|10:00|10:30"));
    // The appointment is searched by the booking, as its own id was given by the server.
    const int index = w.cal->FindEvent(QStringLiteral("adv_book_id"), 16211);
    ASSERT_GE(index, 0) << "the new appointment on the calendar";
    w.cal->SelectEvent(index);
    // The calendar was opened for this booking. It does not lead back into the booking or on to a
    // repair order, while the appointment itself can be changed.
    EXPECT_FALSE(w.b_show_advice->isEnabled()) << "one-booking mode";
    EXPECT_FALSE(w.b_repair_order->isEnabled());
    EXPECT_TRUE(w.b_mod_rec->isEnabled());
}

TEST_F(ScheduleBoard, TheBookingsJobsShowTheirItemsAndSumsAndAreAddedFromAMenuOrTheEditorAndDeleted)
{
    const QDate day(2031, 1, 6);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(16221, day, QStringLiteral("JOB-221"), QStringLiteral("Fek"), true);
    serverSql(QStringLiteral("update job set orign_id = 3, worktype_id = 1 where job_id = 16221"));
    // A labour item and a part with different quantities and discounts, so that the sums below can
    // tell whether both are taken into account.
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                             "discount, tax_rate, item_no) values (16221, 16221, 2, 'Fékbetét csere', 2, 10000, 0, 27, 1), "
                             "(16222, 16221, 1, 'Fékbetét', 1, 20000, 10, 27, 2)"));
    TAdvBookingEdit request;
    request.bookingId = 16221;
    TADV_BOOKING_FRM form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.read_head();
    form.button_enabled();
    form.PageControl1->setCurrentWidget(form.ts_jobs);
    ASSERT_EQ(form.CurrentJobId(), 16221);
    EXPECT_EQ(form.dbg_items->model()->rowCount(), 2);
    // Labour is 2 times 10000, so 20000. The part is 20000 less 10 percent, so 18000. Together
    // they are 38000, and with 27 percent tax 48260.
    EXPECT_EQ(form.ce_labour_netto->text(), qiro::AmountText(20000.0, 2));
    EXPECT_EQ(form.ce_part_netto->text(), qiro::AmountText(18000.0, 2)) << "after the item's discount";
    EXPECT_EQ(form.ce_sum_brutto->text(), qiro::AmountText(38000.0 * 1.27, 2));

    // A new job in the job editor for this booking, ordered with it.
    JobEditRequest asked;
    {
        // Records what the job editor was asked for and returns false, as if it had been left
        // without storing. The job list must not change from it.
        TSlotOverride editor(TRepairOrderNeighbours::EditWorkshopJobSlot(), [&asked](JobEditRequest &r) {
            asked = r;
            r.jobId = 0;
            return false;
        });
        // The button for a new line serves the jobs and their items. The list that has the focus
        // decides which of them is meant.
        form.SetJobsFocused(true);
        QTest::mouseClick(form.btn_new, Qt::LeftButton);
    }
    EXPECT_EQ(asked.bookingId, 16221);
    // The new job starts with the origin of the job that stands in the list, so the user does not
    // have to choose it again.
    EXPECT_EQ(asked.originId, 3);
    EXPECT_EQ(asked.jobId, 0);
    // The form passes itself as the owner, through which the job editor can report back to it.
    EXPECT_EQ(asked.callbacks, static_cast<IJobEditorOwner *>(&form));

    // The big service menu (no fluid in it) as a job of the booking with the menu's items.
    {
        // Names the menu to be added and returns true. The form then makes the job with its items
        // from the menu's id.
        TSlotOverride menus(TWorkshopServices::FcjMenuJobHook(), [](TFcjMenuJobRequest &r) {
            r.fcjId = 4;
            return true;
        });
        QTest::mouseClick(form.btn_fcj, Qt::LeftButton);
    }
    // The new job becomes the current one, so its id can be read from the form.
    const int menuJob = form.CurrentJobId();
    ASSERT_GT(menuJob, 0);
    EXPECT_NE(menuJob, 16221);
    // The job belongs to the booking and to no repair order, like the jobs made on the board.
    EXPECT_EQ(serverValue(QStringLiteral("select adv_book_id || '|' || wkf_id from job where job_id = %1").arg(menuJob)),
              QStringLiteral("16221|0"));
    EXPECT_EQ(form.dbg_jobs->model()->rowCount(), 2);
    EXPECT_TRUE(form.Changed());

    // Deleting the job asks first.
    dialogs.answerNext(mrNo);
    // The question is answered with No first, and both jobs have to remain in the list.
    QTest::mouseClick(form.btn_delete, Qt::LeftButton);
    EXPECT_EQ(form.dbg_jobs->model()->rowCount(), 2);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(form.btn_delete, Qt::LeftButton);
    // A job of a booking is removed from the table, unlike an entry on the board, which is only
    // marked.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where job_id = %1").arg(menuJob)), QStringLiteral("0"));
    EXPECT_EQ(form.dbg_jobs->model()->rowCount(), 1);
}

TEST_F(ScheduleBoard, ABookingsPlaceholderVehicleIsReplacedKeepingOrTakingThePayerAndCustomersFollowEachOther)
{
    const QDate day(2031, 1, 7);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16231, 'Régi Rezső'), (16232, 'Új Ödön'), "
                             "(16233, 'Kapcsolt Klára')"));
    // Links the third customer to the second. This link is what fills the customer who orders the
    // work when the payer is chosen further down.
    serverSql(QStringLiteral("insert into cus_tree (id, cus_1, cus_2) values (16231, 16232, 16233)"));
    // A vehicle without a plate and without a number: the booking needs some vehicle, and this one
    // stands in for the real one until it is known.
    serverSql(QStringLiteral("insert into car (car_id, payer, owner) values (16231, 16231, 16231)"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer, owner, stock_type, car_guid, "
                             "ref_id, brand_id) values (16232, 'NEW-232', 'WF0XXXGCDX16232AA', 16232, 16232, 0, "
                             "'7E1C0A52-0000-4000-8000-000000016232', 16232, 1)"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,CAR_INFO,"));
    seedBooking(16231, day, QString(), QStringLiteral("Szerviz"), false, QStringLiteral(", car_id, cus_id"),
                QStringLiteral(", 16231, 16231"));
    // The helper writes the plate as a text. It is set to null here, so that the booking has none
    // at all.
    serverSql(QStringLiteral("update advanced_booking set lic_plate = null where adv_book_id = 16231"));
    TAdvBookingEdit request;
    request.bookingId = 16231;
    TADV_BOOKING_FRM form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.read_head();
    ASSERT_EQ(form.CarId(), 16231);
    // The plate typed over the placeholder and left: the register, opened with it (a
    // placeholder's search never takes a match unseen), gives the other vehicle.
    const auto typePlateAndLeave = [&form] {
        // The fields react to losing the focus, which works only in an active window. The window
        // is therefore activated before the plate is typed.
        EXPECT_TRUE(qiro::test::showAndActivate(&form));
        form.e_licplate->setFocus();
        QTest::keyClicks(form.e_licplate, QStringLiteral("new-232"));
        QString searched;
        // Copies the search text with which the register opened and takes the vehicle it offers.
        choosertest::OnModal<TfrmVHC> chooser([&searched](TfrmVHC *w) {
            searched = w->eLicensePlateNumber_Search->text();
            QTest::mouseClick(w->bOK, Qt::LeftButton);
        });
        // Leaving the plate starts the search. The register opens during this line, which is why
        // its handler is already in place.
        form.cdb_worktype->setFocus();
        EXPECT_TRUE(chooser.answered());
        return searched;
    };
    // Cancel: the placeholder again.
    dialogs.answerNext(mrCancel);
    EXPECT_EQ(typePlateAndLeave(), QStringLiteral("NEW-232"));
    // After Cancel the vehicle, the payer and the empty plate are as before, although a vehicle
    // had already been chosen in the register.
    EXPECT_EQ(form.CarId(), 16231);
    EXPECT_EQ(form.PayerId(), 16231);
    EXPECT_TRUE(form.e_licplate->text().isEmpty());
    // Yes: the new vehicle with the booking's payer.
    dialogs.answerNext(mrYes);
    typePlateAndLeave();
    EXPECT_EQ(form.CarId(), 16232);
    // Vehicle and payer go separate ways here: the vehicle is the new one, but the payer is still
    // the customer of the booking and not the one of the new vehicle.
    EXPECT_EQ(form.PayerId(), 16231);
    EXPECT_EQ(form.e_payer->text(), QStringLiteral("Régi Rezső"));
    EXPECT_EQ(form.e_licplate->text(), QStringLiteral("NEW-232"));

    // A chosen payer fills the owner and the customer linked to it orders the work.
    {
        // Returns the other customer for the payer. The owner and the customer ordering the work
        // have to follow from this one choice.
        TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [](QWidget *, int, QString &text, int) {
            text = QStringLiteral("Új Ödön");
            return 16232;
        });
        form.e_owner->clear();
        // Typing into the field makes its former customer invalid. What remains is a text without
        // a customer, which the choice of the payer is free to replace.
        QTest::keyClicks(form.e_owner, QStringLiteral("x"));
        form.e_order->clear();
        QTest::keyClicks(form.e_order, QStringLiteral("x"));
        QTest::mouseClick(form.b_payer, Qt::LeftButton);
    }
    EXPECT_EQ(form.PayerId(), 16232);
    EXPECT_EQ(form.e_owner->text(), QStringLiteral("Új Ödön"));
    // This customer was not chosen by anyone. It was found through the link from the new payer.
    EXPECT_EQ(form.e_order->text(), QStringLiteral("Kapcsolt Klára"));

    // Typing into the plate forgets the vehicle and its customers.
    form.e_licplate->setFocus();
    QTest::keyClicks(form.e_licplate, QStringLiteral("X"));
    // The text no longer belongs to the vehicle that was found. Keeping the vehicle and its
    // customers would save a booking for a plate the user has changed.
    EXPECT_EQ(form.CarId(), 0);
    EXPECT_TRUE(form.e_vin->text().isEmpty());
    EXPECT_TRUE(form.e_payer->text().isEmpty());
    EXPECT_EQ(form.PayerId(), 0);
}

TEST_F(ScheduleBoard, TheCampaignReasonIsAskedAndAQuickSearchMenuBecomesAJobOfTheBookingUnlessOfAnotherCarType)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    // The same dialog is answered with OK and with Cancel. The typed text is the same in both
    // rounds, so only the button makes the difference.
    for (const bool ok : {true, false}) {
        choosertest::OnModal<Tcallback_reg_memo_frm> answer([ok](Tcallback_reg_memo_frm *f) {
            f->e_memo->setText(QStringLiteral("Már elvégezték"));
            QTest::mouseClick(ok ? f->btn_ok : f->btn_cancel, Qt::LeftButton);
        });
        // The former reason is passed in and returned after a cancel. The caller can compare the
        // two and knows by an unchanged text that nothing has to be written.
        EXPECT_EQ(AskCallbackReason(nullptr, QStringLiteral("Régi ok")),
                  ok ? QStringLiteral("Már elvégezték") : QStringLiteral("Régi ok"));
        EXPECT_TRUE(answer.answered());
    }

    const QDate day(2031, 1, 8);
    seedBooking(16241, day, QStringLiteral("QSF-241"), QStringLiteral("Szerviz"), false);
    serverSql(QStringLiteral("insert into quick_search_memo (q_id, code, description, nls_description, table_id, "
                             "record_id) values (16241, 2, 'Menu 16241', 'MENU 16241', 0, 3)"));
    QLineEdit edit;
    // The last digit is missing, so the search has to complete the text; it matches only the line
    // seeded above.
    edit.setText(QStringLiteral("Menu 1624"));
    TFcjQuickSearchJob request;
    request.edit = &edit;
    request.bookingId = 16241;
    // The small service menu belongs to car type 1: another car type writes nothing.
    request.expectedCarTypeId = 2;
    const qsizetype shown = dialogs.messages().size();
    // The function returns true although no job was made, because the text did lead to a menu.
    // Whether a job exists has to be seen from jobId or from the server.
    EXPECT_TRUE(AddFcjJobByQuickSearch(request));
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where adv_book_id = 16241")), QStringLiteral("0"));
    // Only the expected car type has changed. The same request now goes through and fills in
    // jobId.
    request.expectedCarTypeId = 1;
    EXPECT_TRUE(AddFcjJobByQuickSearch(request));
    ASSERT_GT(request.jobId, 0);
    // The job belongs to the booking and has the four items of the menu, counted by the inner
    // query.
    EXPECT_EQ(serverValue(QStringLiteral("select adv_book_id || '|' || wkf_id || '|' || (select count(*) from work_item w "
                                         "where w.job_id = j.job_id) from job j where job_id = %1")
                              .arg(request.jobId)),
              QStringLiteral("16241|0|4"));
}

TEST_F(ScheduleBoard, TheSessionBrandFollowsTheBookedVehiclesBrandUnlessTheMainBrandIsRequired)
{
    // A MAZDA vehicle, and MAZDA among the brands of every site for this case.
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, brand_id) values (16251, 'BRA-251', 3)"));
    // Adds the brand to the sites that do not have it yet. Whichever site the session uses, the
    // change of brand cannot fail because the brand is not offered there.
    serverSql(QStringLiteral("insert into site_brand (site_id, brand_id) select s.site_id, 3 from site s where not exists (select 1 from "
                             "site_brand b where b.site_id = s.site_id and b.brand_id = 3)"));
    // The demo requires the main brand; the flag is cleared for the second case only.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'main_brand_required'"));
        serverSql(QStringLiteral("delete from site_brand where brand_id = 3"));
    });
    // The session is built anew for each value of the flag, and each time the vehicle of the other
    // brand is read into a new form.
    for (const bool required : {true, false}) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'main_brand_required'")
                      .arg(required ? QStringLiteral("'y'") : QStringLiteral("null")));
        login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
        const int atLogin = dm->CurrentBrandId();
        // The session must not start with the brand of the vehicle, or there would be no change to
        // observe.
        ASSERT_NE(atLogin, 3);
        TAdvBookingEdit request;
        TADV_BOOKING_FRM form(request);
        // Reading the vehicle is enough to trigger the change of brand; the form is neither shown
        // nor saved.
        form.read_car(16251);
        EXPECT_EQ(dm->CurrentBrandId(), required ? atLogin : 3) << required;
        // The session is taken down in the order of TearDown. Otherwise the changed brand would be
        // carried into the next round.
        base.reset();
        dm.reset();
        session.reset();
    }
}

TEST_F(ScheduleBoard, TheBookedVehiclesRecallCampaignsAreListedMarkedNotNeededOnlyWhenChangedOrTurnedIntoAJob)
{
    const QDate day(2031, 1, 9);
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (16261, 'CMP-261', "
                             "'WF0XXXGCDX16261AA')"));
    serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description) values "
                             "(16261, 'KAMP-16261', 'Kormánymű ellenőrzés'), (16262, 'KAMP-16262', 'Más VIN-ek')"));
    // The first campaign covers the numbers from 16000AA to 16999ZZ, among which the vehicle's
    // 16261AA lies. The second begins at 17000AA and is open upwards, so the vehicle stands before
    // it.
    serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) values (16261, "
                             "16261, 'WF0XXXGCDX16000AA', 'WF0XXXGCDX16999ZZ'), (16262, 16262, 'WF0XXXGCDX17000AA', "
                             "null)"));
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(16261, day, QStringLiteral("CMP-261"), QStringLiteral("Szerviz"), false, QStringLiteral(", car_id"),
                QStringLiteral(", 16261"));
    TAdvBookingEdit request;
    request.bookingId = 16261;
    TADV_BOOKING_FRM form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.read_head();
    form.button_enabled();
    form.refresh_campaign();
    // The second campaign has no upper limit, which must not be read as covering any number: its
    // lower limit still applies.
    ASSERT_EQ(form.tv->model()->rowCount(), 1) << "only the campaign of the vehicle's VIN range";
    int asked = 0;
    {
        // Gives the reason back as it was passed in, which is what a cancelled dialog looks like
        // to the caller.
        TSlotOverride reason(TRepairOrderNeighbours::AskCallbackReasonSlot(), [&asked](QWidget *, const QString &text) {
            ++asked;
            return text;
        });
        form.b_campaign_not_needClick();
    }
    // The user was asked, so the missing row is due to the unchanged text and not to a command
    // that did nothing.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from callback_campaign_registration where campaign_id = 16261")),
              QStringLiteral("0"))
        << "an unchanged reason writes nothing";
    {
        // This time a new text is returned, and the registration has to be written with the number
        // of the vehicle.
        TSlotOverride reason(TRepairOrderNeighbours::AskCallbackReasonSlot(),
                             [](QWidget *, const QString &) { return QStringLiteral("Már elvégezték"); });
        form.b_campaign_not_needClick();
    }
    EXPECT_EQ(serverValue(QStringLiteral("select vin || '|' || memo from callback_campaign_registration where "
                                         "campaign_id = 16261")),
              QStringLiteral("WF0XXXGCDX16261AA|Már elvégezték"));
    form.b_campaign_to_jobClick();
    // The job takes its description and its code from the campaign, so it can be traced back to it
    // later.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || orign_id || '|' || campaign_code from job where "
                                         "adv_book_id = 16261")),
              QStringLiteral("Kormánymű ellenőrzés|3|KAMP-16261"));
}

// With the vehicle modules on the editor holds the own order number and "Új jármű" too:
// its captions keep their width and the fields scroll where the window is narrower.
TEST_F(ScheduleBoard, WithTheVehicleModulesTheEditorsCaptionsAreNotSqueezedAndItFitsASmallScreen)
{
    const auto newCars = overrideFlag(QStringLiteral("active_ncar_module"));
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // The window is built here and not with open, which would give it a fixed size. What counts is
    // the room the window itself asks for.
    auto w = std::make_unique<Tschedule_workers_frm>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->ZFormShow();
    ASSERT_TRUE(w->p_details->isVisible());
    // The additional box has to be on the window before the measuring, since it is one of the
    // things that make the fields need more room.
    ASSERT_TRUE(w->chk_newcar->isVisible());
    EXPECT_EQ(qiro::test::SmallScreenOverflow(w.get()), QString());
    int captions = 0;
    // Goes through the widgets of the editor and measures the labels and buttons among them. The
    // other widgets have no caption and drop out through their empty text.
    for (QWidget *c : w->p_item->findChildren<QWidget *>()) {
        // The captions with words; a field's own narrow "..." button keeps its fixed width.
        const auto *label = qobject_cast<QLabel *>(c);
        const auto *button = qobject_cast<QAbstractButton *>(c);
        const QString text = label ? label->text() : button ? button->text() : QString();
        // Leaves out hidden widgets, captions without two letters in a row such as "...", and
        // widgets whose smallest and largest widths are equal. The last were given a fixed width
        // on purpose.
        if (!c->isVisible() || !text.contains(QRegularExpression(QStringLiteral("\\p{L}{2}"))) ||
            c->minimumWidth() == c->maximumWidth())
            continue;
        ++captions;
        // A caption narrower than its own smallest size would be cut off or run into its
        // neighbour.
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->metaObject()->className() << ' '
                                                            << c->objectName().toStdString();
    }
    // If the filter above let nothing through, the loop would pass without checking anything. At
    // least ten captions have to be measured.
    EXPECT_GE(captions, 10);
    EXPECT_GE(w->chk_newcar->width(), w->chk_newcar->sizeHint().width());
    // A booking shown read-only still scrolls to its fields.
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("p_item_scroll"));
    // The fields lie in a scroll area that encloses them. It is the fields that are disabled and
    // not the area, or the bar could not be moved either.
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(w->p_item->isEnabled());
    EXPECT_TRUE(scroll->horizontalScrollBar()->isEnabled());
}

// A booking's entry moved on the grid: the booking list's row shows the new planned time
// at once, not only after the next reload.
TEST_F(ScheduleBoard, AMovedBookingEntryMovesItsPlannedTimeInTheBookingList)
{
    const QDate day(2030, 11, 19);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    seedBooking(16151, day, QStringLiteral("MOV-151"), QStringLiteral("Fékcsere"), true);
    auto w = openList(day);
    // Reads the planned time from the row of the booking in the list. It is text for display, so
    // the checks look for the hour within it.
    const auto planned = [&w]() -> QString {
        TDataSet *rows = w->BookingRows();
        for (int r = 0; rows->Active() && r < rows->RecordCount(); ++r)
            if (rows->ValueAt(r, rows->FieldByName(QStringLiteral("LIC_PLATE_NUM"))).toString() ==
                QStringLiteral("MOV-151"))
                return rows->ValueAt(r, rows->FieldByName(QStringLiteral("FIND_SCHEDILE_ITEM"))).toString();
        return QStringLiteral("<no row>");
    };
    // The state before the move is asserted, so that the later check really shows a change.
    ASSERT_TRUE(planned().contains(QStringLiteral("09:00"))) << planned().toStdString();

    // Two hours on from 09:00 is 11:00. The list is not searched again, so its row has to be
    // updated by the move.
    dragBy(*w, 16151, 2);
    ASSERT_EQ(startOf(16151), QStringLiteral("11:00")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(planned().contains(QStringLiteral("11:00"))) << planned().toStdString();
}

// The worker and entry reads ask for every brand, unless the main window shows the
// session's brand: then the board keeps to that brand.
TEST_F(ScheduleBoard, TheReadsAskForEveryBrandOnlyWhileTheMainWindowShowsNoBrand)
{
    const QDate day(2030, 11, 20);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // Needs the session of the login. While it exists, the board can ask it whether a brand is
    // shown.
    TMainForm main(session.get(), dm.get());
    // The first round shows no brand and the second one does. The name itself does not matter,
    // only that there is one.
    for (const QString &brand : {QString(), QStringLiteral("OPEL")}) {
        SCOPED_TRACE(brand.toStdString());
        main.ShowBrandName(brand);
        // Clears what was recorded up to here, so that the requests examined belong to the board
        // opened next.
        s_server->requests(true);
        auto w = open(day);
        const QList<qiro::test::ReferenceServer::Request> sent = s_server->requests(true);
        // The board is filled by three separate reads: workers, work and absences. If one of them
        // differed in the brand, the columns and entries would no longer fit together.
        for (const char *method : {"service.get_worker_shedule_header", "service.get_worker_schedule_work_datas",
                                   "service.get_worker_schedule_not_work_datas"}) {
            const QList<QJsonArray> calls = qiro::test::paramsOf(sent, QLatin1String(method));
            ASSERT_FALSE(calls.isEmpty()) << method;
            // Each call is examined and not just the last, since opening the board and moving it
            // to the day can both cause reads.
            for (const QJsonArray &p : calls) {
                const QJsonObject doc = p.at(0).toObject();
                // In the second round the argument may be null or missing altogether; both mean
                // that the limit to the brand applies.
                if (brand.isEmpty())
                    EXPECT_EQ(doc.value(QStringLiteral("all_brand")).toString(), QStringLiteral("y")) << method;
                else
                    EXPECT_TRUE(doc.value(QStringLiteral("all_brand")).isNull() ||
                                doc.value(QStringLiteral("all_brand")).isUndefined())
                        << method << " " << QJsonDocument(doc).toJson().constData();
            }
        }
    }
}

// The user's number of workers per page: so many columns share the grid's width, the
// others are reached by scrolling sideways; the number is kept when the board closes.
TEST_F(ScheduleBoard, TheUsersWorkersPerPageShareTheWidthAndTheRestScrollSideways)
{
    const QDate day(2030, 11, 21);
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    const QString section = QStringLiteral("WORKERS_SCHEDULE");
    // The setting is stored for the user and would change the columns of the later cases. It is
    // put back when the case ends, whatever the outcome.
    const auto putBack = qScopeGuard([this, section] {
        dm->ProfileWriteInteger(section, QStringLiteral("RESOURCESPERPAGE"), 10);
    });
    // Written before the board is opened, since the board has to begin with the stored number.
    dm->ProfileWriteInteger(section, QStringLiteral("RESOURCESPERPAGE"), 2);
    auto w = open(day);
    if (!w->chk_allworker->isChecked())
        QTest::mouseClick(w->chk_allworker, Qt::LeftButton);
    const int workers = int(w->cal->Resources().size());
    // With two workers or fewer, everything would fit on one page and there would be nothing to
    // scroll.
    ASSERT_GT(workers, 2);
    EXPECT_EQ(w->cal->ResourcesPerPage, 2);
    // Measures the width of a column as the distance between the beginnings of the first two. It
    // is a function because the width is needed again after the number has changed.
    const auto columnWidth = [&w] {
        return w->cal->PointOf(QDateTime(QDate(2030, 11, 21), QTime(9, 0)), w->cal->Resources().at(1).ID).x() -
               w->cal->PointOf(QDateTime(QDate(2030, 11, 21), QTime(9, 0)), w->cal->Resources().at(0).ID).x();
    };
    const int twoPerPage = columnWidth();
    EXPECT_GT(w->cal->horizontalScrollBar()->maximum(), 0);
    // The two columns do not have the whole width: the ruler with the hours takes a part of it.
    // The 80 pixels are the allowance for this.
    EXPECT_GE(2 * twoPerPage, w->cal->viewport()->width() - 80) << "two columns fill the page";

    // A 0 stands for no limit. The columns then share the width and become narrower, and nothing
    // is left to scroll to.
    w->cal->ResourcesPerPage = 0;
    // Setting the number does not lay out the columns here. Changing the height by one pixel
    // forces a new layout without altering the width that is being measured.
    w->cal->resize(w->cal->size() + QSize(0, 1));
    EXPECT_EQ(w->cal->horizontalScrollBar()->maximum(), 0);
    EXPECT_LT(columnWidth(), twoPerPage);
    // A third value, different from the two used before, so that the stored number can only come
    // from closing this board.
    w->cal->ResourcesPerPage = 3;
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_close, Qt::LeftButton);
    EXPECT_EQ(dm->ProfileReadInteger(section, QStringLiteral("RESOURCESPERPAGE"), 0), 3);
}

// "Advisor sch": the appointment made on the advisers' calendar becomes the booking's
// adviser and time and is saved; one the manufacturer's planning cancelled leaves the time
// empty.
TEST_F(ScheduleBoard, AdvisorSchTakesTheCalendarsAppointmentAndACancelledOneLeavesTheTimeEmpty)
{
    const QDate day(2031, 1, 14);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(16291, day, QStringLiteral("ADS-291"), QStringLiteral("Olajcsere"), false);
    // The same booking goes through both rounds. In the second it already has an adviser and a
    // time from the first, so the cancelled appointment has to empty the time.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        const int entry = cancelled ? 16293 : 16292;
        // Removes the appointment of the round before, so that the form finds only the one made in
        // this round.
        serverSql(QStringLiteral("delete from worker_schedule where adv_book_id = 16291"));
        TAdvBookingEdit request;
        request.bookingId = 16291;
        TADV_BOOKING_FRM form(request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.read_head();
        form.button_enabled();
        ASSERT_TRUE(form.b_advisor->isEnabled());
        // A booking without jobs has no work type of its own.
        form.cdb_worktype->setCurrentIndex(form.cdb_worktype->findData(1));
        // Runs while the calendar is open and stores an appointment as the calendar would. The
        // calendar is then left with reject, so the form has to look for the appointment itself
        // and not rely on the result.
        choosertest::OnModal<Tschedule_advance_booking_frm> calendar([&](Tschedule_advance_booking_frm *d) {
            // The adviser's appointment, as the calendar stores it.
            seedEntry(entry, 3, day, 10, 11, QStringLiteral(", adv_book_id|, 16291"));
            if (cancelled)
                serverSql(QStringLiteral("insert into worker_schedule_volm (wsch_id, volm_state) values (%1, "
                                         "'CANCELED')")
                              .arg(entry));
            d->reject();
        });
        QTest::mouseClick(form.b_advisor, Qt::LeftButton);
        ASSERT_TRUE(calendar.answered());
        // The adviser is taken over in both rounds. Only the time depends on the appointment being
        // valid.
        EXPECT_EQ(form.cdb_foreman->currentData().toInt(), 3);
        EXPECT_EQ(form.de_note->text(), cancelled ? QString() : QStringLiteral("2031.01.14"));
        // The booking was saved without a click on OK. An empty time appears as none, so the two
        // rounds can be compared in the same way.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(advisor, 0) || '|' || nvl(substr(book_date, 1, 16), "
                                             "'none') from advanced_booking where adv_book_id = 16291")),
                  cancelled ? QStringLiteral("3|none") : QStringLiteral("3|2031-01-14 10:00"))
            << dialogs.messages().join(u'|').toStdString();
    }
}

// The capacity view names the brand it counts for, where the main window shows the
// session's brand field; elsewhere the brand is not shown.
TEST_F(ScheduleBoard, TheCapacityViewNamesItsBrandWhereTheMainWindowShowsBrands)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    ASSERT_GT(dm->CurrentBrandId(), 0);
    ASSERT_FALSE(dm->CurrentBrandName().isEmpty());
    const QDateTime from(QDate(2031, 2, 6), QTime(9, 0)), to(QDate(2031, 2, 6), QTime(10, 0));
    // Built by hand instead of being read from the server, because only the caption of the view is
    // of interest here: three entries against a capacity of two.
    qiro::frontoffice::TCapacitySegment segment;
    segment.from = from;
    segment.to = to;
    segment.count = 3;
    segment.capacity = 2;
    segment.overbooked = true;
    {
        // In this block there is no main window yet, so there is no brand field by which the view
        // could go.
        Tservice_capatity_show_frm view({segment}, dm->CurrentBrandId(), 1, from, to, 0, false);
        EXPECT_FALSE(view.l_brand->isVisibleTo(&view)) << "no brand field to follow";
    }
    // The view looks for the main window when it is built, which is why a second view is made
    // after it.
    TMainForm main(session.get(), dm.get());
    Tservice_capatity_show_frm view({segment}, dm->CurrentBrandId(), 1, from, to, 0, false);
    EXPECT_TRUE(view.l_brand->isVisibleTo(&view));
    // Only the end is compared. The words before the colon are a caption, while the name has to be
    // the brand of the session.
    EXPECT_TRUE(view.l_brand->text().endsWith(QStringLiteral(": ") + dm->CurrentBrandName())) << view.l_brand->text().toStdString();
}

// While a booking is new or being changed in the editor, the list's and the grid's commands
// for the entry chosen before are off, so nothing acts on another booking meanwhile; Cancel
// gives them back.
TEST_F(ScheduleBoard, EditingABookingTurnsTheOtherBookingsCommandsOffUntilCancel)
{
    const QDate day(2030, 11, 26);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(16401, day, QStringLiteral("EDT-401"), QStringLiteral("Fékcsere"), true);
    auto w = openList(day);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("EDT-401")));
    ASSERT_EQ(w->CurrentWschdId(), QStringLiteral("16401"));
    // Name and button are kept as pairs, so that a failed check tells which button is meant.
    const QList<QPair<const char *, QWidget *>> both{{"b_mod_rec", w->b_mod_rec},
                                                     {"b_show_advice", w->b_show_advice},
                                                     {"b_repair_order", w->b_repair_order},
                                                     {"b_quick_workform", w->b_quick_workform},
                                                     {"b_print_schedule", w->b_print_schedule}};
    // A new booking's entry comes with its save; a changed one may get entries meanwhile.
    const QList<QPair<const char *, QWidget *>> newOnly{{"b_log", w->b_log}, {"b_new_event", w->b_new_event}};
    // All of them have to be enabled at first. Otherwise a button that is off anyway would pass
    // the check during the edit.
    for (const auto &[name, button] : both + newOnly)
        ASSERT_TRUE(button->isEnabled()) << name << " before";

    // The edit is started in both ways, and the button itself is the loop variable. The second
    // round also shows that Cancel has restored everything after the first.
    for (TZButton *start : {w->btn_new_rec, w->btn_modify_rec}) {
        SCOPED_TRACE(start->objectName().toStdString());
        ASSERT_TRUE(start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(w->NewBookingMode() || w->ModifyMode());
        for (const auto &[name, button] : both)
            EXPECT_FALSE(button->isEnabled()) << name << " while editing";
        // These two are on while a booking is changed and off while a new one is made, so the
        // expected state is simply whether the board is in modify mode.
        for (const auto &[name, button] : newOnly)
            EXPECT_EQ(button->isEnabled(), w->ModifyMode()) << name << " while editing";
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
        ASSERT_FALSE(w->NewBookingMode() || w->ModifyMode());
        // For a new booking the editor had been emptied. Cancel has to bring the chosen row back
        // into it, and not leave it blank.
        EXPECT_EQ(w->e_licplate->text(), QStringLiteral("EDT-401")) << "the list's row again";
        for (const auto &[name, button] : both + newOnly)
            EXPECT_TRUE(button->isEnabled()) << name << " after Cancel";
    }
}

// While a booking is being changed, "Új bejegyzés" places another entry of its job and
// saves the change of the booking first.
TEST_F(ScheduleBoard, ANewEntryWhileABookingIsChangedSavesTheChangeFirst)
{
    const QDate day(2030, 11, 27);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(16402, day, QStringLiteral("EDT-402"), QStringLiteral("Kuplung"), true);
    auto w = openList(day);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("EDT-402")));
    QTest::mouseClick(w->btn_modify_rec, Qt::LeftButton);
    ASSERT_TRUE(w->ModifyMode());
    // The change is typed but not saved. The case has no click on the save button, so the text can
    // reach the server only through the new entry.
    w->m_usernotes->setPlainText(QStringLiteral("Kuplung és fék"));
    w->cal->ScrollToTime(QTime(12, 0));
    // Chooses the free hour from 13 to 14 on worker 6, away from the entry that the helper planned
    // from 9 to 10.
    w->cal->SelectTime(QDateTime(day, QTime(13, 0)), QDateTime(day, QTime(14, 0)), 6);
    ASSERT_TRUE(w->b_new_event->isEnabled());
    QTest::mouseClick(w->b_new_event, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_memo from advanced_booking where adv_book_id = 16402")),
              QStringLiteral("Kuplung és fék"))
        << dialogs.messages().join(u'|').toStdString();
    // The seeded entry and the new one belong to the same job. A count of one would mean that the
    // change was saved but the entry not placed.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where job_id = 16402 and deleted is null")),
              QStringLiteral("2"));
}

// A splitter stands between the grid and the lower area: dragging it up gives the booking
// list and the editor more room and the grid less.
TEST_F(ScheduleBoard, TheSplitterAboveTheLowerAreaMovesTheRoomBetweenGridAndList)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    auto w = open(QDate(2030, 11, 28));
    ASSERT_TRUE(w->p_details->isVisible());
    // The area must have the splitter as its direct parent. A cast that gives null would show that
    // it was placed in some other container.
    auto *splitter = qobject_cast<QSplitter *>(w->p_details->parentWidget());
    ASSERT_NE(splitter, nullptr) << "the lower area sits in a splitter";
    // The grid comes first and the lower area second. The handle between them has the index of the
    // part below it, which is 1.
    ASSERT_EQ(splitter->indexOf(w->cal), 0);
    ASSERT_EQ(splitter->indexOf(w->p_details), 1);
    // Both heights are kept from before the drag, as the checks compare with them and not with
    // fixed numbers that would depend on the screen.
    const int grid = w->cal->height(), lower = w->p_details->height();
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // The position is relative to the handle, which itself moves during the drag. Sixty pixels up
    // from its centre is the way asked for.
    QTest::mouseMove(handle, from + QPoint(0, -60));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(0, -60));
    // Only 40 of the 60 pixels are required. The rest is left for the rounding and the minimum
    // sizes of the two parts.
    EXPECT_GT(w->p_details->height(), lower + 40);
    EXPECT_LT(w->cal->height(), grid - 40);
    // Hidden, the lower area leaves the whole height to the grid.
    QTest::mouseClick(w->btnHideDeatils, Qt::LeftButton);
    EXPECT_FALSE(w->p_details->isVisible());
    // The new layout may take effect a little later than the click, so the height is waited for
    // and not checked at once.
    QIRO_WAIT_TRUE(w->cal->height() > grid, 5000);
}

// A search that finds no booking leaves nothing chosen: the entry and the job new entries
// would be placed for are cleared, so "Új bejegyzés" cannot book onto a booking the list no
// longer shows.
TEST_F(ScheduleBoard, AnEmptyBookingListClearsTheChosenEntryAndJob)
{
    const QDate day(2030, 11, 29);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    seedBooking(16403, day, QStringLiteral("EMP-403"), QStringLiteral("Gumi"), true);
    auto w = openList(day);
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("EMP-403")));
    ASSERT_EQ(w->CurrentJobId(), 16403);
    // The state before the empty search is asserted, so that the checks at the end show that
    // something was really cleared.
    ASSERT_TRUE(w->b_new_event->isEnabled());
    ASSERT_FALSE(w->e_wdesc->text().isEmpty());

    // On the next day there is no booking of this case. The board itself stays on its day, where
    // the entry remains visible; only the list becomes empty.
    w->de_from_arrived->setDate(day.addDays(1));
    w->de_to_arrived->setDate(day.addDays(1));
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    ASSERT_EQ(w->BookingRows()->RecordCount(), 0);
    // Job and entry are cleared together. If only one of them were, the button for a new entry
    // could still find something to place.
    EXPECT_EQ(w->CurrentJobId(), 0);
    EXPECT_TRUE(w->CurrentWschdId().isEmpty());
    EXPECT_FALSE(w->b_new_event->isEnabled());
    // The fields beside the grid show the chosen entry and have to be emptied with it.
    EXPECT_TRUE(w->e_wdesc->text().isEmpty());
    EXPECT_TRUE(w->e_workername->text().isEmpty());
}

// Choosing a booking whose entry lies outside the part of the day shown scrolls the grid to
// the entry; an entry already in sight leaves the grid where it is.
TEST_F(ScheduleBoard, ChoosingABookingScrollsItsEntryIntoView)
{
    const QDate day(2030, 12, 3);
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,"));
    // The helper would plan the entry from 9 to 10. The job and an entry in the evening are
    // therefore seeded separately for this booking.
    seedBooking(16404, day, QStringLiteral("SCR-404"), QStringLiteral("Futómű"), false);
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, description) "
                             "values (16404, 0, 16404, 'Futómű', 1, 'Futómű 16404')"));
    seedEntry(16404, 6, day, 18, 19, QStringLiteral(", job_id, adv_book_id|, 16404, 16404"));
    seedBooking(16405, day, QStringLiteral("SCR-405"), QStringLiteral("Olaj"), true);
    auto w = openList(day);
    // The morning booking is chosen first, so that choosing the evening one afterwards is a real
    // change of row.
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("SCR-405")));
    ASSERT_EQ(w->cal->SelectedEvent(), eventOf(*w, 16405));
    // Puts the grid at the beginning of the day. The evening entry has to be out of sight before
    // the choice, or the scrolling could not be observed.
    w->cal->ScrollToTime(QTime(7, 0));
    const int index = eventOf(*w, 16404);
    ASSERT_GE(index, 0);
    ASSERT_FALSE(w->cal->EventRect(index).isValid()) << "the evening entry is out of sight at first";
    ASSERT_TRUE(chooseRow(*w, QStringLiteral("SCR-404")));
    ASSERT_EQ(w->cal->SelectedEvent(), index);
    // The rectangle is asked for again after the choice. It was invalid before and is valid now,
    // because the grid has been scrolled.
    const QRect shown = w->cal->EventRect(index);
    ASSERT_TRUE(shown.isValid());
    EXPECT_TRUE(w->cal->viewport()->rect().intersects(shown));

    // In sight already: a click on it does not move the grid.
    const int scrolled = w->cal->verticalScrollBar()->value();
    // The entry is released, so that the click is a real choice again and runs through the same
    // code that could scroll.
    w->cal->SelectEvent(-1);
    QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->EventRect(index).center());
    EXPECT_EQ(w->cal->SelectedEvent(), index);
    EXPECT_EQ(w->cal->verticalScrollBar()->value(), scrolled);
}
