// The service workers' roster against the reference server: a worker group of this case
// with two workers of the session's site, their work entries and absences around the shown
// day, a new entry from a job's planned hours, the pick list of a cell's entries, the move
// by cut and paste, the right, and the entry dialog's time checks.
#include "schedulefixture.h"
#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zcalendar.h"
#include "controls/zdbctrls.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/rosteritem.h"
#include "frontoffice/scheduling/selectschitem.h"
#include "frontoffice/scheduling/serviceworkerroster.h"
#include "repairorder/neighbours.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

using scheduletest::ScheduleSuite;

namespace {

// The ids are kept apart from other data so that the cleanup can delete by worker without touching
// anyone else's entries.
constexpr int kRosterGroup = 15701, kRosterElek = 157011, kRosterPeter = 157012;

// Fixture with one worker group and two workers. These are created once and stay in the database,
// while the workers' schedule entries are deleted before and after each case. A case therefore
// starts with an empty roster for both and can count its rows exactly.
class ServiceWorkerRoster : public ScheduleSuite
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the login and the statements below build on it.
        ScheduleSuite::SetUp();
        login(QStringLiteral("SCHEDULERS_EDIT,EMPLOYERS_VIEW,"));
        RegisterFrontOfficeModule();
        // Only the group is looked for; the workers and their links are created together with it
        // and are taken to exist whenever it does. A change to the rows below therefore does not
        // reach a database that already has the group.
        if (serverValue(
                QStringLiteral("select count(*) from custype where custype_id = %1").arg(kRosterGroup)) ==
            u"0") {
            serverSql(QStringLiteral(
                          "insert into custype (custype_id, code, description, custype_code, standard_flag) "
                          "values (%1, 'T157', 'Beosztás próbacsoport', 157, 'D')")
                          .arg(kRosterGroup));
            // Raised before each use, so the two links get 157011 and 157012. They equal the
            // workers' ids in value but belong to another table.
            int link = 157010;
            // The first element names std::pair so that the list's type can be deduced from it;
            // the second can then be a plain brace list.
            for (const auto &[id, name] :
                 {std::pair{kRosterElek, "Beosztó Elek"}, {kRosterPeter, "Beosztó Péter"}}) {
                // The name fills %2 twice, once as written and once through the server's upper()
                // for nls_name.
                serverSql(QStringLiteral(
                              "insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, position, "
                              "enabled) values (%1, 1, '%2', upper('%2'), 'Autószerelő', 'y')")
                              .arg(id)
                              .arg(QString::fromUtf8(name)));
                // The worker belongs to the session's site.
                serverSql(QStringLiteral("insert into cus_link_site (cus_link_id, site_id) values (%1, %2)")
                              .arg(id)
                              .arg(dm->CurrentSiteId()));
                // Membership of the group is what gives the worker a column when that group is
                // chosen.
                serverSql(QStringLiteral(
                              "insert into custype_link (custype_link_id, cus_link_id, custype_id) values "
                              "(%1, %2, %3)")
                              .arg(++link)
                              .arg(id)
                              .arg(kRosterGroup));
            }
        }
        // Runs even when the workers already existed, so entries left by a case that was cut short
        // do not count in the next one.
        serverSql(QStringLiteral("delete from worker_schedule where cus_link_id in (%1, %2)")
                      .arg(kRosterElek)
                      .arg(kRosterPeter));
    }
    void TearDown() override
    {
        // The entries are removed before the base fixture is taken down, while the server
        // connection is still in use.
        serverSql(QStringLiteral("delete from worker_schedule where cus_link_id in (%1, %2)")
                      .arg(kRosterElek)
                      .arg(kRosterPeter));
        ScheduleSuite::TearDown();
    }

    // An entry of this case; extra columns and values as "names|values" (type, booking, deleted).
    static void seed(int id, int worker, const QDateTime &from, const QDateTime &to,
                     const QString &extra = QString())
    {
        // The id also goes into the description and the guid. The last call fills %3 to %6 in
        // number order, so the extra value comes before its column name: "type_id|2" puts ",
        // type_id" after guid and ", 2" at the end of the values. Extra text values must bring
        // their own quotes, as in "deleted|'Y'".
        serverSql(
            QStringLiteral(
                "insert into worker_schedule (wschd_id, cus_link_id, description, w_start, w_end, guid%6) "
                "values (%1, %2, 'Bejegyzés %1', '%3', '%4', 'T-%1'%5)")
                .arg(id)
                .arg(worker)
                .arg(from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'|', 1, 1),
                     extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'|', 0, 0)));
    }

    // The roster opened for the job (none by default), the action run while it is shown.
    void openRoster(const std::function<void(Tschedule_service_worker_frm *)> &action,
                    const TServiceWorkerRoster &job = TServiceWorkerRoster())
    {
        bool shown = false;
        // The action runs inside the window's modal loop. An ASSERT that fails in it returns only
        // from the action, so the exit button below is still pressed and the call can end.
        choosertest::OnModal<Tschedule_service_worker_frm> drive([&](Tschedule_service_worker_frm *w) {
            shown = true;
            action(w);
            // An action may close the window itself; the button is pressed only if it has not.
            if (w->isVisible())
                QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        EXPECT_FALSE(TRepairOrderNeighbours::ShowServiceWorkerRoster(job)) << "closes with Kilép";
        // Checks that the window really appeared, because the expectations inside the action count
        // for nothing if it never ran.
        EXPECT_TRUE(shown && drive.answered());
    }

    // The group of this case, then the day in the worker-column view by the go-to-date dialog.
    static void showDay(Tschedule_service_worker_frm *w, const QDate &day)
    {
        w->dbcb_worker_group->SetKeyValue(kRosterGroup);
        // The dialog opens during the click on bGoToDate further down, so its handler must be
        // ready before that click.
        choosertest::OnModal<QDialog> go([&](QDialog *d) {
            d->findChild<QDateEdit *>(QStringLiteral("de_date"))->setDate(day);
            auto *views = d->findChild<QComboBox *>(QStringLiteral("cb_view"));
            // The view is found by its data value, so the order and the wording of the combo box
            // do not matter.
            views->setCurrentIndex(views->findData(int(vtCustom)));
            QTest::mouseClick(d->findChild<QAbstractButton *>(QStringLiteral("b_ok")), Qt::LeftButton);
        });
        QTest::mouseClick(w->bGoToDate, Qt::LeftButton);
        ASSERT_TRUE(go.answered());
    }

    // The header's ID is the worker's id as text. Gives -1 when the worker has no column. A column
    // number holds only for the view it was read from, so look it up again after changing the day
    // or the group.
    static int columnOf(Tschedule_service_worker_frm *w, int worker)
    {
        for (int c = 0; c < w->cal->HeaderCount(); ++c)
            if (w->cal->Headers(c)->ID == QString::number(worker))
                return c;
        return -1;
    }

    // The items shown, as "id:caption" (an absence has no id), sorted.
    static QStringList items(const TZCalendar *cal)
    {
        QStringList shown;
        for (int i = 0; i < cal->ItemCount(); ++i)
            shown << cal->Items(i)->ID + u':' + cal->Items(i)->Caption();
        // Makes the result independent of the calendar's own order. A colon sorts after the
        // digits, so absences, which have no id, come after the work entries.
        shown.sort();
        return shown;
    }

    // Selects the cell of a worker's column at a time of day, as the commands tested here act on
    // the selected cell.
    static void clickCell(Tschedule_service_worker_frm *w, int column, const QTime &at)
    {
        const int row = w->cal->RowOfTime(at);
        // The cell must be scrolled into view first; the rectangle of a hidden row lies outside
        // the viewport and the click would miss it.
        w->cal->scrollTo(w->cal->model()->index(row, column));
        QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {},
                          w->cal->visualRect(w->cal->model()->index(row, column)).center());
    }

    // A time relative to the shown day: at(-1, 20) is 20:00 on the evening before, at(0, 10, 30)
    // is 10:30 on the day.
    QDateTime at(int days, int hour, int minute = 0) const
    {
        return QDateTime(day.addDays(days), QTime(hour, minute));
    }

    // A fixed day, so the expected texts can hold full dates. It must lie in the future, because
    // the entry dialog refuses periods that have already ended.
    const QDate day{2031, 4, 8};
};

TEST_F(ServiceWorkerRoster, ShowsTheGroupsWorkEntriesAndAbsencesAndWithoutGroupOnlyWorkEntries)
{
    // The seven entries test one rule each. 157102 starts the evening before and ends at 7:00 on
    // the day, so it must be shown; 157107 lies two days back and must not. 157103 and 157104 are
    // absences of two types, 157105 belongs to a booking and 157106 is deleted.
    seed(157101, kRosterElek, at(0, 9), at(0, 11));
    seed(157102, kRosterElek, at(-1, 20), at(0, 7));
    seed(157103, kRosterPeter, at(0, 8), at(0, 12), QStringLiteral("type_id|2"));
    seed(157104, kRosterPeter, at(0, 13), at(0, 14), QStringLiteral("type_id|1"));
    seed(157105, kRosterElek, at(0, 14), at(0, 15), QStringLiteral("adv_book_id|15001"));
    seed(157106, kRosterElek, at(0, 15), at(0, 16), QStringLiteral("deleted|'Y'"));
    seed(157107, kRosterElek, at(-2, 9), at(-2, 10));
    openRoster([&](Tschedule_service_worker_frm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Szervíz dolgozók időnaptára"));
        EXPECT_EQ(w->cal->ViewType(), vtCustom) << "opens on today's worker columns";
        // Read before showDay() moves the calendar. The program's own clock is asked, so the test
        // and the window agree on what today is.
        EXPECT_EQ(w->cal->DateRange(), QList<QDate>{qiro::ClockToday()});
        EXPECT_GE(columnOf(w, kRosterElek), 0) << "without a group: every worker group's workers";
        showDay(w, day);
        EXPECT_EQ(w->cal->ViewType(), vtCustom);
        // Exactly the two workers of the group: a column for anyone else would mean that the group
        // filter is not applied.
        ASSERT_EQ(w->cal->HeaderCount(), 2);
        EXPECT_EQ(w->cal->Headers(0)->Caption.trimmed(), QStringLiteral("Beosztó Elek")) << "ordered by name";
        // Work entries of the day before to the day after; the type-1 entry without its text;
        // bookings, deleted entries and earlier days left out.
        EXPECT_EQ(items(w->cal), (QStringList{QStringLiteral("157101:Bejegyzés 157101"),
                                              QStringLiteral("157102:Bejegyzés 157102"), QStringLiteral(":"),
                                              QStringLiteral(":Bejegyzés 157103")}));
        const int peter = columnOf(w, kRosterPeter), elek = columnOf(w, kRosterElek);
        // 10:00 lies inside Péter's absence from 8:00 to 12:00, so the cell is occupied and
        // changing is still disabled. A new entry may be started there all the same.
        clickCell(w, peter, QTime(10, 0));
        EXPECT_FALSE(w->b_mod->isEnabled() || w->b_del->isEnabled()) << "an absence is not changed here";
        EXPECT_TRUE(w->b_new->isEnabled());
        // The same hour in the other column hits work entry 157101, which shows that the buttons
        // follow the selected cell.
        clickCell(w, elek, QTime(10, 0));
        EXPECT_TRUE(w->b_mod->isEnabled() && w->b_del->isEnabled());

        // Without a group: every worker group's workers and work entries, no absences.
        w->dbcb_worker_group->setFocus();
        // The Delete key empties the group box. The check after it accepts null as well as a
        // number that is not positive as "no group".
        QTest::keyClick(w->dbcb_worker_group, Qt::Key_Delete);
        EXPECT_TRUE(w->dbcb_worker_group->KeyValue().isNull() ||
                    w->dbcb_worker_group->KeyValue().toInt() <= 0);
        EXPECT_GE(columnOf(w, kRosterElek), 0);
        EXPECT_GT(w->cal->HeaderCount(), 2) << "the workers of the other worker groups too";
        // Absences carry no id, so an id on each item proves that none is left. This also covers
        // entries of workers outside this case.
        for (int i = 0; i < w->cal->ItemCount(); ++i)
            EXPECT_FALSE(w->cal->Items(i)->ID.isEmpty()) << w->cal->Items(i)->Caption().toStdString();
        EXPECT_TRUE(items(w->cal).contains(QStringLiteral("157101:Bejegyzés 157101")));
    });
}

TEST_F(ServiceWorkerRoster, ANewEntryOfOneCellTakesTheJobsPlannedHoursAndIsStoredAsWorkEntry)
{
    // The two descriptions are joined with " - ", and the memo is taken over as it is. The planned
    // 1.5 hours turn the selected cell at 10:00 into a period up to 11:30.
    TServiceWorkerRoster job;
    job.jobId = 101;
    job.memo = QStringLiteral("ABC-123");
    job.descriptionFirst = QStringLiteral("Fékjavítás");
    job.descriptionSecond = QStringLiteral("MUN/2031/15");
    job.plannedHours = 1.5;
    openRoster(
        [&](Tschedule_service_worker_frm *w) {
            showDay(w, day);
            clickCell(w, columnOf(w, kRosterElek), QTime(10, 0));
            bool edited = false;
            choosertest::OnModal<Tschedule_service_worker_item_frm> edit(
                [&](Tschedule_service_worker_item_frm *d) {
                    edited = true;
                    // The worker comes from the column of the selected cell, not from the job.
                    EXPECT_EQ(d->ce_worker->text().trimmed(), QStringLiteral("Beosztó Elek"));
                    EXPECT_EQ(d->ebx_description->text(), QStringLiteral("Fékjavítás - MUN/2031/15"));
                    EXPECT_EQ(d->memo->toPlainText(), QStringLiteral("ABC-123"));
                    EXPECT_EQ(d->timefrom->time(), QTime(10, 0));
                    EXPECT_EQ(d->timeto->time(), QTime(11, 30)) << "the planned hour and a half";
                    QTest::mouseClick(d->b_ok, Qt::LeftButton);
                });
            w->cal->setFocus();
            // Insert is the key for a new entry. The dialog opens and closes within this key
            // press, so the lines after it already see the stored row.
            QTest::keyClick(w->cal, Qt::Key_Insert);
            EXPECT_TRUE(edited && edit.answered()) << dialogs.messages().join(u'|').toStdString();
            // Reads the whole result as one string. The -1 stands for an empty type_id, which
            // marks a work entry. The query relies on this being the worker's only row, which
            // SetUp ensures.
            EXPECT_EQ(serverValue(QStringLiteral(
                                      "select nvl(type_id, -1) || '|' || job_id || '|' || w_start || '|' || "
                                      "w_end from worker_schedule where cus_link_id = %1")
                                      .arg(kRosterElek)),
                      QStringLiteral("-1|101|2031-04-08 10:00:00|2031-04-08 11:30:00"));
            // 11:00 lies inside the stored period but is not its start, so the entry must fill the
            // cells of its whole length.
            const QList<TData *> cell =
                w->cal->GetCellItems(columnOf(w, kRosterElek), w->cal->RowOfTime(QTime(11, 0)));
            ASSERT_EQ(cell.size(), 1) << "read again as a work entry";
            EXPECT_EQ(cell.first()->Caption(), QStringLiteral("Fékjavítás - MUN/2031/15"));
        },
        job);
}

TEST_F(ServiceWorkerRoster, CutAndPasteMovesTheEntryToAnotherWorkerKeepingItsDuration)
{
    seed(157201, kRosterElek, at(0, 9), at(0, 10, 30));
    openRoster([&](Tschedule_service_worker_frm *w) {
        showDay(w, day);
        clickCell(w, columnOf(w, kRosterElek), QTime(9, 30));
        // The cut only marks the entry; the row on the server is changed by the paste.
        QTest::keyClick(w->cal, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(w->CutEntryId(), QStringLiteral("157201"));
        // While an entry is cut, the information panel takes the place of the buttons and the
        // go-to-date button is disabled. All of this must be undone by the paste, as checked
        // below.
        EXPECT_TRUE(w->pnl_info->isVisible() && !w->pnl_buttons->isVisible());
        EXPECT_FALSE(w->bGoToDate->isEnabled());
        EXPECT_EQ(w->lbl_cut->text(),
                  ScheduleItemLine(QStringLiteral("Bejegyzés 157201"), at(0, 9), at(0, 10, 30)));
        EXPECT_EQ(w->lbl_hint->text(), QStringLiteral("Az új időpontra állás után CTRL-V"));
        // A second cut before the paste does nothing.
        seed(157202, kRosterPeter, at(0, 9), at(0, 10));
        // seed() writes straight to the server, so the window has to read again before the new
        // entry can be selected.
        w->Refresh();
        clickCell(w, columnOf(w, kRosterPeter), QTime(9, 30));
        QTest::keyClick(w->cal, Qt::Key_X, Qt::ControlModifier);
        // The first entry stays the cut one, although the selected cell now holds another that
        // could be cut.
        EXPECT_EQ(w->CutEntryId(), QStringLiteral("157201"));

        clickCell(w, columnOf(w, kRosterPeter), QTime(14, 0));
        QTest::keyClick(w->cal, Qt::Key_V, Qt::ControlModifier);
        // The selected cell gives the new worker and the new start; the end follows from the old
        // length: 9:00 to 10:30 is an hour and a half, so 14:00 becomes 14:00 to 15:30.
        EXPECT_EQ(serverValue(QStringLiteral(
                      "select cus_link_id || '|' || w_start || '|' || w_end from worker_schedule "
                      "where wschd_id = 157201")),
                  QStringLiteral("%1|2031-04-08 14:00:00|2031-04-08 15:30:00").arg(kRosterPeter));
        EXPECT_TRUE(w->CutEntryId().isEmpty());
        EXPECT_TRUE(w->pnl_buttons->isVisible() && !w->pnl_info->isVisible());
        EXPECT_TRUE(w->bGoToDate->isEnabled());
        // 15:15 falls in the last quarter hour of the moved entry, so this shows that the calendar
        // was read again with the full length.
        EXPECT_EQ(w->cal->GetCellItems(columnOf(w, kRosterPeter), w->cal->RowOfTime(QTime(15, 15))).size(),
                  1);
        // Without a cut entry Ctrl+V moves nothing.
        clickCell(w, columnOf(w, kRosterElek), QTime(16, 0));
        QTest::keyClick(w->cal, Qt::Key_V, Qt::ControlModifier);
        // The entry must still belong to Péter, although the selected cell is in the other
        // worker's column.
        EXPECT_EQ(
            serverValue(QStringLiteral("select cus_link_id from worker_schedule where wschd_id = 157201")),
            QString::number(kRosterPeter));
    });
}

TEST_F(ServiceWorkerRoster, ACellOfTwoEntriesAsksWhichToChangeAndDeleteNeedsTheRight)
{
    // The two entries overlap from 10:00 to 11:00, so the cell at 10:30 holds both and the program
    // has to ask which one is meant.
    seed(157301, kRosterElek, at(0, 9), at(0, 11));
    seed(157302, kRosterElek, at(0, 10), at(0, 12));
    openRoster([&](Tschedule_service_worker_frm *w) {
        showDay(w, day);
        const int elek = columnOf(w, kRosterElek);
        clickCell(w, elek, QTime(10, 30));
        QStringList lines;
        bool edited = false;
        {
            // One key press opens the pick list and then the entry dialog, so both handlers are
            // set up before it. The surrounding block removes them before the deletion part.
            choosertest::OnModal<Tselect_sch_item_frm> pick([&](Tselect_sch_item_frm *p) {
                for (int i = 0; i < p->lb_items->count(); ++i)
                    lines << p->lb_items->item(i)->text();
                // The second line is entry 157302, the one that starts later. The description
                // checked in the entry dialog confirms that the picked line and the opened entry
                // belong together.
                p->lb_items->setCurrentRow(1);
                QTest::mouseClick(p->b_ok, Qt::LeftButton);
            });
            choosertest::OnModal<Tschedule_service_worker_item_frm> edit(
                [&](Tschedule_service_worker_item_frm *d) {
                    edited = true;
                    EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("Bejegyzés módosítása")));
                    EXPECT_EQ(d->ebx_description->text(), QStringLiteral("Bejegyzés 157302"));
                    d->ebx_description->setText(QStringLiteral("Futómű beállítás"));
                    // Clear of the other entry, which ends at 11:00.
                    d->timefrom->setTime(QTime(11, 0));
                    QTest::mouseClick(d->b_ok, Qt::LeftButton);
                });
            QTest::keyClick(w->cal, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_TRUE(pick.answered() && edit.answered());
        }
        EXPECT_EQ(lines.size(), 2);
        EXPECT_TRUE(edited) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral(
                      "select description || '|' || w_start from worker_schedule where wschd_id = 157302")),
                  QStringLiteral("Futómű beállítás|2031-04-08 11:00:00"));
        // The entry that was not picked must keep its text.
        EXPECT_EQ(
            serverValue(QStringLiteral("select description from worker_schedule where wschd_id = 157301")),
            QStringLiteral("Bejegyzés 157301"));

        // Without the right nothing is deleted and the no-right message is shown.
        SetUserRights(QStringLiteral("EMPLOYERS_VIEW,"));
        // After the change above, 157302 starts at 11:00, so 9:30 holds only 157301 and Delete has
        // no need of the pick list.
        clickCell(w, elek, QTime(9, 30));
        const int before = int(dialogs.messages().size());
        QTest::keyClick(w->cal, Qt::Key_Delete);
        // Counted against the number taken before the key press, because messages from earlier
        // steps stay in the list.
        EXPECT_GT(dialogs.messages().size(), before);
        EXPECT_EQ(serverValue(QStringLiteral(
                      "select nvl(deleted, '-') from worker_schedule where wschd_id = 157301")),
                  QStringLiteral("-"));
        // The right is given back while the window is open and takes effect on the next key press.
        SetUserRights(QStringLiteral("SCHEDULERS_EDIT,EMPLOYERS_VIEW,"));
        // The answer must be queued beforehand, since the question is asked and answered inside
        // the key press.
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->cal, Qt::Key_Delete);
        // Deleting only marks the row with 'Y'; it stays in the table, and the roster leaves it
        // out when it reads again.
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from worker_schedule where wschd_id = 157301")),
                  QStringLiteral("Y"));
        EXPECT_EQ(w->cal->GetCellItems(elek, w->cal->RowOfTime(QTime(9, 30))).size(), 0) << "read again";
    });
}

TEST_F(ServiceWorkerRoster, TheEntryDialogRefusesLongPastClashingAndEmptyPeriods)
{
    // The entry that the clash case runs into. It is also the single row that must remain when the
    // case ends.
    seed(157401, kRosterPeter, at(0, 8), at(0, 10));
    // Taken from the clock and two days ahead, so that this period cannot be refused as past and
    // the check of end against start is reached.
    const QDateTime soon = qiro::ClockNow().addDays(2);
    // The 25-hour period starts at 8:00 and so also overlaps entry 157401, yet the message about
    // several days is expected: that check has to come before the one for clashes. The clash case,
    // 9:00 to 11:00, overlaps the entry only from 9:00 to 10:00.
    struct Case
    {
        const char *name;
        QDateTime start, end;
        QString message;
    } cases[] = {
        {"25 hours", at(0, 8), at(1, 9), QStringLiteral("Több napos bejegyzést nem készíthet!")},
        {"ended in the past", QDateTime(QDate(2020, 1, 6), QTime(8, 0)),
         QDateTime(QDate(2020, 1, 6), QTime(9, 0)), QStringLiteral("Múlt idöbe nem mozgathat!")},
        {"clash", at(0, 9), at(0, 11), QStringLiteral("Foglalt helyre nem mozgathat!")},
        {"end equals start", soon, soon, QStringLiteral("A befejezés nem lehet korábbi, mint a kezdés!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 0 with no entry id asks for a new entry, and the dialog is opened directly, without
        // the roster around it.
        TRosterItemEdit request;
        request.mode = 0;
        request.workerId = kRosterPeter;
        request.workerName = QStringLiteral("Beosztó Péter");
        request.workerGroup = kRosterGroup;
        request.description = QStringLiteral("Próba");
        request.start = c.start;
        request.end = c.end;
        choosertest::OnModal<Tschedule_service_worker_item_frm> edit(
            [&](Tschedule_service_worker_item_frm *d) {
                // Only messages added by this click are compared, so the refusals of the earlier
                // cases cannot satisfy the check.
                const int before = int(dialogs.messages().size());
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
                EXPECT_TRUE(d->isVisible()) << "stays open";
                EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').startsWith(c.message))
                    << dialogs.messages().mid(before).join(u'|').toStdString();
                // A refused OK leaves the dialog open, so it has to be closed here for
                // EditRosterItem to return, and then with false.
                d->reject();
            });
        EXPECT_FALSE(EditRosterItem(request));
        EXPECT_TRUE(edit.answered());
    }
    // Only the seeded row may exist: none of the four refused periods was stored.
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kRosterPeter)),
        QStringLiteral("1"));
}

} // namespace

// Back in the program, the roster reads its entries again: what another user planned
// meanwhile shows without any button.
TEST_F(ServiceWorkerRoster, ComingBackToTheWindowShowsWhatOthersPlannedMeanwhile)
{
    seed(157601, kRosterElek, at(0, 9), at(0, 10));
    openRoster([&](Tschedule_service_worker_frm *w) {
        showDay(w, day);
        ASSERT_TRUE(items(w->cal).contains(QStringLiteral("157601:Bejegyzés 157601")));
        // Written straight to the server, as another user's program would do, while the roster is
        // already open.
        seed(157602, kRosterPeter, at(0, 13), at(0, 14));
        // Shows that the roster does not have the entry yet; without this, the wait below would
        // prove nothing about the activation.
        EXPECT_FALSE(items(w->cal).contains(QStringLiteral("157602:Bejegyzés 157602")));
        // The event is sent by hand, so the case does not depend on the desktop really switching
        // windows.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        // Waits for up to five seconds, because the entries need not have been read again by the
        // time sendEvent() returns.
        QIRO_WAIT_TRUE(items(w->cal).contains(QStringLiteral("157602:Bejegyzés 157602")), 5000);
    });
}
