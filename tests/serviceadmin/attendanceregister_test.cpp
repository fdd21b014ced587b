// The attendance sheet and its entry dialog against the reference server: a worker group
// of this case with two workers of the session's site, their entries around the shown
// day, new entries from a cell and for several workers, changes, deletion with the pick
// list of a cell's entries, and the day templates.
#include "../frontoffice/schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zcalendar.h"
#include "controls/zdbctrls.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/attendanceitem.h"
#include "frontoffice/scheduling/attendancetemplates.h"
#include "frontoffice/scheduling/selectschitem.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/timereg/attendanceregister.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QScopeGuard>
#include <QTimeEdit>

using scheduletest::ScheduleSuite;

namespace {

// Drives the attendance sheet, its entry dialog and the day templates with key presses and mouse
// clicks, and reads the results back from the server's tables. SetUp provides one worker group
// with these three workers and empties their schedule before each test. AttendanceSheet tests go
// through openSheet and showDay to reach a fixed day; AttendanceEntry tests skip the sheet and
// hand a request to EditAttendanceRegisterItem. All of these windows are modal, so an OnModal
// action is armed before the call that opens one. The slot rule of the templates is also tested as
// a plain function.
constexpr int kGroup = 25103, kElek = 251031, kPeter = 251032, kRozi = 251033;

class AttendanceSheet : public ScheduleSuite
{
protected:
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        // The rights are set anew here for each test, so a test may take them away without putting
        // them back.
        login(QStringLiteral("ATTANDANCE_MODIFY,SERVICE_PARAMS,"));
        RegisterFrontOfficeModule();
        RegisterServiceAdminModule();
        // The group and its workers are inserted once and then stay in the database; a second
        // insert with the same ids would clash. The count arrives as text, hence the comparison
        // with a string.
        if (serverValue(QStringLiteral("select count(*) from custype where custype_id = %1").arg(kGroup)) == u"0") {
            serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) "
                                     "values (%1, 'T103', 'Jelenléti próbacsoport', 251, 'D')")
                          .arg(kGroup));
            // Raised before use, so the links get ids 251031 to 251033. They equal the worker ids
            // but belong to another table.
            int link = 251030;
            for (const auto &[id, name] : {std::pair{kElek, "Teszt Elek"}, {kPeter, "Próba Péter"}, {kRozi, "Minta Rozi"}}) {
                serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, position, "
                                         "enabled) values (%1, 1, '%2', upper('%2'), 'Autószerelő', 'y')")
                              .arg(id)
                              .arg(QString::fromUtf8(name)));
                // The worker belongs to the session's site.
                serverSql(QStringLiteral("insert into cus_link_site (cus_link_id, site_id) values (%1, %2)")
                              .arg(id)
                              .arg(dm->CurrentSiteId()));
                // Puts the worker into the group. The sheet makes its columns from the group's
                // workers, so without this row the worker would have none.
                serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values "
                                         "(%1, %2, %3)")
                              .arg(++link)
                              .arg(id)
                              .arg(kGroup));
            }
        }
        // Runs outside the guard above: the workers stay, but entries left by an earlier test
        // would upset the counts and the overlap checks.
        serverSql(QStringLiteral("delete from worker_schedule where cus_link_id in (%1, %2, %3)").arg(kElek).arg(kPeter).arg(kRozi));
    }

    // An attendance entry of this case (type 3 unless given) from one moment to another.
    static void seed(int id, int worker, const QDateTime &from, const QDateTime &to, int type = 3)
    {
        // The id also goes into the description and the guid, so entry 251041 reads 'Bejegyzés
        // 251041' and 'T-251041' and can be recognised by its text in a list. The last arg() fills
        // %4 and %5 together with the two moments.
        serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, description, w_start, w_end, "
                                 "guid) values (%1, %2, %3, 'Bejegyzés %1', '%4', '%5', 'T-%1')")
                      .arg(id)
                      .arg(worker)
                      .arg(type)
                      .arg(from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }

    // Opens the sheet through its menu opener and runs the action while it is shown.
    void openSheet(const std::function<void(Tschedule_attendance_register_frm *)> &action)
    {
        bool shown = false;
        choosertest::OnModal<Tschedule_attendance_register_frm> drive([&](Tschedule_attendance_register_frm *w) {
            shown = true;
            action(w);
            // An ASSERT that fails in the action returns from the action only, so the sheet is
            // still closed here. Without this click the opener below would not return.
            if (w->isVisible())
                QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        TMenuCommand command;
        command.calls.append(TMenuCall{QStringLiteral("Tschedule_attendance_register_frm"), {}, QString(),
                                       QStringLiteral("ShowModal(Tschedule_attendance_register_frm)")});
        // Blocks until the sheet is closed; the action armed above does all its work during this
        // call.
        TModuleOpeners::Run(nullptr, command);
        EXPECT_TRUE(shown && drive.answered());
    }

    // The group of this case, then the day in the worker-column view by the go-to-date dialog.
    static void showDay(Tschedule_attendance_register_frm *w, const QDate &day, TViewType view = vtCustom)
    {
        w->dbcb_worker_group->SetKeyValue(kGroup);
        // The dialog is reached as a plain QDialog, with its widgets looked up by object name.
        // findChild gives null for a name it does not find, so these names must match the
        // dialog's.
        choosertest::OnModal<QDialog> go([&](QDialog *d) {
            d->findChild<QDateEdit *>(QStringLiteral("de_date"))->setDate(day);
            auto *views = d->findChild<QComboBox *>(QStringLiteral("cb_view"));
            // The view is found by the value stored with the item, not by its position, so the
            // order of the box does not matter.
            views->setCurrentIndex(views->findData(int(view)));
            QTest::mouseClick(d->findChild<QAbstractButton *>(QStringLiteral("b_ok")), Qt::LeftButton);
        });
        QTest::mouseClick(w->bGoToDate, Qt::LeftButton);
        ASSERT_TRUE(go.answered());
    }

    // A column's header holds the worker's id as text. The result is -1 when the worker has no
    // column, which must not be passed on to clickCell.
    static int columnOf(Tschedule_attendance_register_frm *w, int worker)
    {
        for (int c = 0; c < w->cal->HeaderCount(); ++c)
            if (w->cal->Headers(c)->ID == QString::number(worker))
                return c;
        return -1;
    }

    // Sorted, so a comparison does not depend on the order in which the calendar loaded its items.
    // The ids used here have equal length, so text order is also number order.
    static QStringList itemIds(const TZCalendar *cal)
    {
        QStringList ids;
        for (int i = 0; i < cal->ItemCount(); ++i)
            ids << cal->Items(i)->ID;
        ids.sort();
        return ids;
    }

    // Clicks the middle of the cell that holds the given time. The scroll must come first: the
    // rectangle of a row out of view lies outside the viewport, and the click would miss it.
    static void clickCell(Tschedule_attendance_register_frm *w, int column, const QTime &at)
    {
        const int row = w->cal->RowOfTime(at);
        w->cal->scrollTo(w->cal->model()->index(row, column));
        QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {}, w->cal->visualRect(w->cal->model()->index(row, column)).center());
    }

    // A Wednesday, so its week runs from Monday 3 March to Sunday 9 March.
    const QDate day{2031, 3, 5};
};

// Five entries test the edges of what is read. In the worker-column view of 5 March the entries of
// 4, 5 and 6 March are loaded. 251044 on 3 March is too early, and 251045 is left out because it
// ends on 7 March, although it starts on the 6th.
TEST_F(AttendanceSheet, ShowsTheGroupsWorkersWithTheEntriesOfTheDayBeforeToTheDayAfter)
{
    const auto at = [this](int days, int hour) { return QDateTime(day.addDays(days), QTime(hour, 0)); };
    seed(251041, kElek, at(0, 9), at(0, 11));
    seed(251042, kElek, at(-1, 10), at(-1, 12));
    seed(251043, kPeter, at(1, 13), at(1, 15), 2);
    seed(251044, kPeter, at(-2, 10), at(-2, 12));
    seed(251045, kPeter, at(1, 20), at(2, 8));
    openSheet([&](Tschedule_attendance_register_frm *w) {
        EXPECT_EQ(w->dbcb_worker_group->KeyValue().toInt(), 20) << "the mechanics' group first";
        showDay(w, day);
        EXPECT_EQ(w->cal->ViewType(), vtCustom);
        EXPECT_FALSE(w->dbc_workers->isVisible()) << "one column per worker";
        ASSERT_EQ(w->cal->HeaderCount(), 3);
        EXPECT_EQ(w->cal->Headers(0)->Caption.trimmed(), QStringLiteral("Minta Rozi")) << "ordered by name";
        EXPECT_EQ(w->cal->DateRange(), QList<QDate>{day});
        EXPECT_EQ(itemIds(w->cal), (QStringList{QStringLiteral("251041"), QStringLiteral("251042"), QStringLiteral("251043")}));
        const int elek = columnOf(w, kElek);
        ASSERT_GE(elek, 0);
        // Elek also has 251042 from 10:00 on the day before. It is loaded, but the cell of the
        // shown day must hold just 251041, which runs from 9:00 to 11:00.
        const QList<TData *> cell = w->cal->GetCellItems(elek, w->cal->RowOfTime(QTime(10, 0)));
        ASSERT_EQ(cell.size(), 1);
        EXPECT_EQ(cell.first()->Color(), QColor(255, 255, 0)) << "the type's colour in the worker-column view";
        // What the buttons allow follows the clicked cell: at 10:00 there is an entry to change or
        // delete, at 14:00 there is none and only a new one can be made.
        clickCell(w, elek, QTime(10, 0));
        EXPECT_TRUE(w->b_mod_rec->isEnabled() && w->b_del_rec->isEnabled() && w->b_new_rec->isEnabled());
        clickCell(w, elek, QTime(14, 0));
        // Negating the "or" demands that both buttons are disabled.
        EXPECT_FALSE(w->b_mod_rec->isEnabled() || w->b_del_rec->isEnabled());
        EXPECT_TRUE(w->b_new_rec->isEnabled());
        // The week view: the worker box is offered, and one worker's entries are shown.
        showDay(w, day, vtWeek);
        EXPECT_EQ(w->cal->ViewType(), vtWeek);
        EXPECT_TRUE(w->dbc_workers->isVisible());
        EXPECT_TRUE(w->cal->DateRange().contains(day));
        // Choosing a worker narrows the items to his own, so Elek's two entries go. The range is
        // now 2 to 10 March, which brings in 251044 and 251045.
        w->dbc_workers->SetKeyValue(kPeter);
        // Monday to Sunday around the day, and a day on either side.
        EXPECT_EQ(itemIds(w->cal),
                  (QStringList{QStringLiteral("251043"), QStringLiteral("251044"), QStringLiteral("251045")}));
    });
}

// The clicked hour picks the worker and the day, not the start: a click at 10:00 offers 8:00 to
// the end of the working time. The test then follows the entry from the dialog to the table and
// back into the sheet.
TEST_F(AttendanceSheet, ANewEntryOfOneCellSpansTheWorkingDayAndIsStoredWithTheChosenType)
{
    openSheet([&](Tschedule_attendance_register_frm *w) {
        showDay(w, day);
        const int peter = columnOf(w, kPeter);
        ASSERT_GE(peter, 0);
        clickCell(w, peter, QTime(10, 0));
        bool edited = false;
        choosertest::OnModal<Tschedule_attendance_register_item_frm> edit([&](Tschedule_attendance_register_item_frm *d) {
            edited = true;
            EXPECT_EQ(QDateTime(d->de_from->date(), d->te_from->time()), QDateTime(day, QTime(8, 0)));
            EXPECT_EQ(QDateTime(d->de_to->date(), d->te_to->time()).date(), day);
            EXPECT_EQ(d->te_to->time().hour(), w->cal->WorkTimeEnd().hour());
            EXPECT_EQ(d->CheckedWorkers(), QList<int>{kPeter});
            EXPECT_EQ(d->ebx_description->text().trimmed(), QStringLiteral("Próba Péter"));
            EXPECT_EQ(d->cb_type->currentData().toInt(), 1);
            EXPECT_EQ(d->pc_main->count(), 2) << "a new entry may use a template";
            EXPECT_FALSE(d->chk_not_weekend->isVisible()) << "a period within the day";
            // The description the sheet put there follows the type.
            d->cb_type->setCurrentIndex(d->cb_type->findData(3));
            // The text was the worker's name a moment ago. It may be replaced because the sheet
            // supplied it; a description typed by the user is kept, as the test of the checks
            // shows.
            EXPECT_EQ(d->ebx_description->text(), d->cb_type->currentText());
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        w->cal->setFocus();
        QTest::keyClick(w->cal, Qt::Key_Insert);
        EXPECT_TRUE(edited && edit.answered());
        // Finds the row by worker, type, start and description at once, so a count of 1 confirms
        // all four values.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1 and type_id = 3 "
                                             "and w_start = '2031-03-05 08:00:00' and description = 'Betegszabadság'")
                                  .arg(kPeter)),
                  QStringLiteral("1"));
        // The new entry starts at 8:00 and therefore covers the 10:00 cell.
        EXPECT_EQ(w->cal->GetCellItems(peter, w->cal->RowOfTime(QTime(10, 0))).size(), 1) << "the sheet read again";
    });
}

// The entries run from 9:00 to 11:00 and from 10:00 to 12:00, so the 10:00 cell belongs to both
// and the sheet has to ask. After one is deleted the same cell holds a single entry, and no
// question is needed.
TEST_F(AttendanceSheet, ACellWithTwoEntriesAsksWhichOneToDeleteOrModify)
{
    seed(251051, kElek, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    seed(251052, kElek, QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(12, 0)), 2);
    openSheet([&](Tschedule_attendance_register_frm *w) {
        showDay(w, day);
        const int elek = columnOf(w, kElek);
        clickCell(w, elek, QTime(10, 0));
        ASSERT_TRUE(w->b_del_rec->isEnabled());
        QStringList lines;
        {
            // Lives in a block of its own, so this action is gone before the one for the entry
            // dialog is armed further down.
            choosertest::OnModal<Tselect_sch_item_frm> pick([&](Tselect_sch_item_frm *p) {
                for (int i = 0; i < p->lb_items->count(); ++i)
                    lines << p->lb_items->item(i)->text();
                // The second line is 251052, which starts later.
                p->lb_items->setCurrentRow(1);
                QTest::mouseClick(p->b_ok, Qt::LeftButton);
            });
            // The confirmation comes up while the key press is being handled, so its answer has to
            // be waiting.
            dialogs.answerNext(mrYes);
            QTest::keyClick(w->cal, Qt::Key_Delete);
            EXPECT_TRUE(pick.answered());
        }
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.at(1), ScheduleItemLine(QStringLiteral("Bejegyzés 251052"), QDateTime(day, QTime(10, 0)),
                                                QDateTime(day, QTime(12, 0))));
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Bejegyzés 251052 10:00 ")) && lines.at(1).contains(QStringLiteral(" - 12:00 ")));
        // Deleting marks the row with a capital Y and leaves it in the table. The other entry's
        // mark is still null, which serverValue gives as "<null>". The sheet no longer shows the
        // marked one.
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from worker_schedule where wschd_id = 251052")), QStringLiteral("Y"));
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from worker_schedule where wschd_id = 251051")), QStringLiteral("<null>"));
        EXPECT_EQ(itemIds(w->cal), QStringList{QStringLiteral("251051")});

        // One entry left: Ctrl+Enter opens it locked, with its type read from the server.
        clickCell(w, elek, QTime(10, 0));
        bool edited = false;
        choosertest::OnModal<Tschedule_attendance_register_item_frm> edit([&](Tschedule_attendance_register_item_frm *d) {
            edited = true;
            EXPECT_EQ(d->pc_main->count(), 1) << "no template page for a change";
            EXPECT_EQ(d->cb_type->currentData().toInt(), 3);
            // Checked while the dialog is open, because the lock exists for the time of the
            // change: one row here, none once the dialog has closed.
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'WORKER_SCHEDULE' "
                                                 "and record_id = '251051'")),
                      QStringLiteral("1"));
            d->ebx_description->setText(QStringLiteral("Orvosi vizsgálat"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        ASSERT_TRUE(w->b_mod_rec->isEnabled());
        QTest::keyClick(w->cal, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(edited && edit.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select description from worker_schedule where wschd_id = 251051")),
                  QStringLiteral("Orvosi vizsgálat"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'WORKER_SCHEDULE' and "
                                             "record_id = '251051'")),
                  QStringLiteral("0"));
    });
}

TEST_F(AttendanceSheet, WithoutTheRightNothingIsCreatedOrDeleted)
{
    seed(251061, kElek, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    openSheet([&](Tschedule_attendance_register_frm *w) {
        showDay(w, day);
        // Taken away after the sheet is open, so what is tested is the check made at the moment of
        // each action and not the one at opening.
        SetUserRights(QStringLiteral("SCHEDULERS_VIEW,"));
        clickCell(w, columnOf(w, kElek), QTime(10, 0));
        // A waiting "yes" makes the test stricter: if the deletion got as far as its question, it
        // would be confirmed and the row would show it.
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->cal, Qt::Key_Delete);
        QTest::keyClick(w->cal, Qt::Key_Insert);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from worker_schedule where wschd_id = 251061")), QStringLiteral("<null>"));
    // The one row is the seeded entry, so Insert added nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kElek)),
              QStringLiteral("1"));
    // One refusal for Delete and one for Insert at the least.
    EXPECT_GE(dialogs.messages().size(), 2) << "the right messages";
}

// The entry dialog on its own, as the planning board and the attendance list open it.
class AttendanceEntry : public AttendanceSheet
{
protected:
    // Fills the request a caller would pass to the dialog. The query is ordered by id, so the
    // worker list has Elek in row 0, Péter in row 1 and Rozi in row 2, and the tests rely on these
    // positions.
    TAttendanceItemEdit request(const QDateTime &from, const QDateTime &to)
    {
        workers = std::make_unique<TZRpcClientDBQuery>();
        workers->SetSession(qiro::masterdata::RegisterSession());
        workers->SetSql({QStringLiteral("select cus_link_id, cus_link_name name from cus_link where cus_link_id in "
                                        "(%1, %2, %3) order by cus_link_id")
                             .arg(kElek)
                             .arg(kPeter)
                             .arg(kRozi)});
        workers->Open();
        TAttendanceItemEdit r;
        // A raw pointer: the fixture keeps the query, which must stay alive until the dialog has
        // closed. A second request() would replace the query and leave the earlier request
        // pointing at a destroyed one.
        r.workers = workers.get();
        r.start = from;
        r.end = to;
        r.scheduleTypeId = 2;
        r.description = QStringLiteral("Szabadság");
        return r;
    }

    static void checkAll(Tschedule_attendance_register_item_frm *d)
    {
        for (int i = 0; i < d->clb_workers->count(); ++i)
            d->clb_workers->item(i)->setCheckState(Qt::Checked);
    }

    // Owns the query behind the request's workers pointer.
    std::unique_ptr<TZRpcClientDBQuery> workers;
};

// The workers are written one after another, without undoing the earlier ones when one is refused.
// Elek is stored, Péter's period from 5 to 7 March collides with his illness from 5 to 11 March,
// and Rozi is not reached. The second OK has to remember that Elek is done.
TEST_F(AttendanceEntry, ThreeWorkersWithTheSecondRefusedStopAndASecondOkWritesOnlyTheRest)
{
    // Péter is ill that week already.
    seed(251071, kPeter, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(6), QTime(23, 0)));
    TAttendanceItemEdit r = request(QDateTime(day, QTime(8, 0)), QDateTime(day.addDays(2), QTime(16, 0)));
    bool shown = false;
    choosertest::OnModal<Tschedule_attendance_register_item_frm> drive([&](Tschedule_attendance_register_item_frm *d) {
        shown = true;
        checkAll(d);
        EXPECT_TRUE(d->chk_continuously->isVisible() && d->chk_not_weekend->isVisible());
        // One unbroken entry cannot leave out the weekend, so this box clears and disables the
        // other.
        QTest::mouseClick(d->chk_continuously, Qt::LeftButton);
        EXPECT_FALSE(d->chk_not_weekend->isChecked() || d->chk_not_weekend->isEnabled());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "the refusal keeps the dialog open";
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), GetLangText(1010964, QStringLiteral("Hibás időszak!")));
        // Elek's entry stays stored although the dialog reported a failure.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kElek)), u"1");
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kRozi)), u"0")
            << "the third is not written after the refusal";
        // Péter unchecked: the second OK writes Rozi only, Elek is not written twice.
        d->clb_workers->item(1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(EditAttendanceRegisterItem(r));
    EXPECT_TRUE(shown && drive.answered());
    // Still one: Elek remained checked for the second OK and was passed over.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kElek)), u"1");
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kRozi)), u"1");
    EXPECT_EQ(serverValue(QStringLiteral("select w_end from worker_schedule where cus_link_id = %1").arg(kRozi)),
              QStringLiteral("2031-03-07 16:00:00"))
        << "continuously: one entry over the period";
    // The request gives back the id of the first entry written, Elek's, and the later one for Rozi
    // does not replace it.
    EXPECT_EQ(QString::number(r.entryId),
              serverValue(QStringLiteral("select wschd_id from worker_schedule where cus_link_id = %1").arg(kElek)));
}

// The two day boxes belong to periods of at least 24 hours. The request runs from 8:00 to 7:00 the
// next day, which is 23 hours, and the steps then try exactly 24 hours and one minute less.
TEST_F(AttendanceEntry, ChecksStopAtTheFirstFailureAndAShortPeriodHidesTheDayBoxes)
{
    TAttendanceItemEdit r = request(QDateTime(day, QTime(8, 0)), QDateTime(day.addDays(1), QTime(7, 0)));
    r.description.clear();
    choosertest::OnModal<Tschedule_attendance_register_item_frm> drive([&](Tschedule_attendance_register_item_frm *d) {
        EXPECT_FALSE(d->chk_not_weekend->isVisible()) << "23 hours";
        d->te_to->setTime(QTime(8, 0));
        d->PeriodChanged();
        EXPECT_TRUE(d->chk_not_weekend->isVisible() && d->chk_continuously->isVisible()) << "a whole day";
        d->chk_continuously->setChecked(true);
        // 23 hours and 59 minutes: the box is not just hidden but unchecked too, so a setting the
        // user can no longer see has no effect.
        d->te_to->setTime(QTime(7, 59));
        d->PeriodChanged();
        EXPECT_FALSE(d->chk_continuously->isChecked() || d->chk_continuously->isVisible());
        // The steps build on each other. Each one repairs what the step before complained about
        // and leaves the next fault in place, which fixes the order of the checks: worker,
        // description, type, period. Changing the order of the rows would change the expected
        // messages.
        const struct
        {
            std::function<void()> change;
            QString message;
        } steps[] = {
            {[] {}, QStringLiteral("Válasszon dolgozót!")},
            {[d] { d->clb_workers->item(0)->setCheckState(Qt::Checked); }, QStringLiteral("Description required!")},
            {[d] {
                 d->ebx_description->setText(QStringLiteral("Tanfolyam"));
                 // No type is selected at index -1, while the description is now filled, so the
                 // check of the type is the first to fail.
                 d->cb_type->setCurrentIndex(-1);
             },
             GetLangText(1012044, QStringLiteral("Bejegyzés típus kötelező"))},
            {[this, d] {
                 // A type is chosen again, and the end moves to 4 March at 7:59, before the start
                 // on 5 March at 8:00. The change of type must not overwrite the typed
                 // description, which is checked after the loop.
                 d->cb_type->setCurrentIndex(d->cb_type->findData(4));
                 d->de_to->setDate(day.addDays(-1));
             },
             GetLangText(1010964, QStringLiteral("Hibás időszak!"))},
        };
        for (const auto &step : steps) {
            step.change();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), step.message);
            EXPECT_TRUE(d->isVisible());
        }
        EXPECT_EQ(d->ebx_description->text(), QStringLiteral("Tanfolyam")) << "a typed description is kept";
        // Closing without a successful OK makes EditAttendanceRegisterItem return false.
        d->reject();
    });
    EXPECT_FALSE(EditAttendanceRegisterItem(r));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kElek)), u"0");
}

// With a template the entries come from its slots and not from the times of the request: every day
// of the period gets one entry per slot, for the checked workers only.
TEST_F(AttendanceEntry, ATemplateFillsEveryDayOfThePeriodForTheCheckedWorkers)
{
    TAttendanceItemEdit r = request(QDateTime(day, QTime(8, 0)), QDateTime(day.addDays(1), QTime(16, 0)));
    choosertest::OnModal<Tschedule_attendance_register_item_frm> drive([&](Tschedule_attendance_register_item_frm *d) {
        // The change is refused and the first page comes back, because a template needs somebody
        // to apply it to. The same call works once Rozi is checked.
        d->pc_main->setCurrentWidget(d->ts_template);
        EXPECT_EQ(d->pc_main->currentWidget(), d->ts_one) << "no page change without a checked worker";
        d->clb_workers->item(2)->setCheckState(Qt::Checked);
        d->pc_main->setCurrentWidget(d->ts_template);
        ASSERT_EQ(d->pc_main->currentWidget(), d->ts_template);
        d->cb_template->setCurrentIndex(d->cb_template->findText(QStringLiteral("Munkanap oktatással")));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(EditAttendanceRegisterItem(r));
    // Two days of three slots each.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1").arg(kRozi)), u"6");
    // Picks out one slot of the second day, 6 March, to show that the template was applied there
    // with its own time and type and not just counted.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1 and type_id = 4 and "
                                         "w_start = '2031-03-06 12:00:00'")
                              .arg(kRozi)),
              u"1");
}

TEST(AttendanceTemplateSlots, ASlotWithATypeStartsNoEarlierThanTheOneBeforeEnds)
{
    // The first slot runs from 8:00 to 12:00. A second one from 11:00 overlaps it and is refused
    // with type 1, but passes with type 0, as a slot without a type is not compared. A start at
    // 12:00 is fine, since touching slots do not overlap.
    const struct
    {
        QTime s2;
        int type2;
        bool valid;
    } cases[] = {{QTime(11, 0), 1, false}, {QTime(11, 0), 0, true}, {QTime(12, 0), 1, true}};
    for (const auto &c : cases) {
        TAttendanceTemplate t;
        t.start[0] = QTime(8, 0);
        t.end[0] = QTime(12, 0);
        t.type[0] = 1;
        t.start[1] = c.s2;
        t.end[1] = QTime(16, 0);
        t.type[1] = c.type2;
        t.start[2] = t.end[2] = QTime(0, 0);
        EXPECT_EQ(AttendanceTemplateSlotsValid(t), c.valid) << c.s2.toString().toStdString() << ' ' << c.type2;
    }
    // Ends four hours before it starts, which is refused even with no other slot filled in.
    TAttendanceTemplate backwards;
    backwards.start[0] = QTime(12, 0);
    backwards.end[0] = QTime(8, 0);
    EXPECT_FALSE(AttendanceTemplateSlotsValid(backwards));
}

TEST_F(AttendanceEntry, TheTemplateRegisterStoresANewTemplateAndRefusesOverlappingSlots)
{
    // The templates are the workshop's settings, kept under their right.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'service_params')"));
    // Set up right after the right is granted, so it is withdrawn however the test ends and later
    // tests do not find it.
    const auto revoke = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'service_params'")); });
    int chosen = 0;
    choosertest::OnModal<Tattandance_types_frm> drive([&](Tattandance_types_frm *w) {
        choosertest::OnModal<Tattandance_types_insupd_frm> edit([&](Tattandance_types_insupd_frm *e) {
            e->te_start[0]->setTime(QTime(8, 0));
            e->te_end[0]->setTime(QTime(12, 0));
            e->cb_type[0]->setCurrentIndex(e->cb_type[0]->findData(1));
            // One hour before the first slot ends, and with a type, so the first OK must be
            // refused.
            e->te_start[1]->setTime(QTime(11, 0));
            e->te_end[1]->setTime(QTime(16, 0));
            e->cb_type[1]->setCurrentIndex(e->cb_type[1]->findData(4));
            QTest::mouseClick(e->b_ok, Qt::LeftButton);
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
                      GetLangText(1004900, QStringLiteral("A sablon idősávjai nem fedhetik egymást!")));
            // Starting at 12:00 cures the overlap and brings up the next complaint, the missing
            // name. The slots are thus checked before the description, which is why the name is
            // left empty until now.
            e->te_start[1]->setTime(QTime(12, 0));
            QTest::mouseClick(e->b_ok, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("Megnevezés required!"));
            e->e_description->setText(QStringLiteral("Délelőtt munka, délután oktatás"));
            QTest::mouseClick(e->b_ok, Qt::LeftButton);
        });
        QTest::keyClick(w->g_list, Qt::Key_Insert);
        EXPECT_TRUE(edit.answered());
        // The register stands on the stored template with an id above 0, so b_choose returns the
        // new template and not an older one.
        ASSERT_GT(w->CurrentId(), 0);
        EXPECT_EQ(w->g_list->item(w->g_list->currentRow(), 0)->text(), QStringLiteral("Délelőtt munka, délután oktatás"));
        QTest::mouseClick(w->b_choose, Qt::LeftButton);
    });
    chosen = ShowAttendanceTemplates(nullptr, 1);
    EXPECT_TRUE(drive.answered());
    // The second slot is read back as one text: start, end and type in the form 12:00-16:00/4. The
    // times are the corrected ones, so the refused 11:00 was not stored.
    EXPECT_EQ(serverValue(QStringLiteral("select start2 || '-' || end2 || '/' || type2 from attandance_register_type "
                                         "where id = %1")
                              .arg(chosen)),
              QStringLiteral("12:00-16:00/4"));
    // The template would otherwise stay in the database and be offered in later tests.
    serverSql(QStringLiteral("delete from attandance_register_type where id = %1").arg(chosen));
}

} // namespace
