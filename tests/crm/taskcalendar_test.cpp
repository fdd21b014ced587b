// The task calendar against the reference server: the user's open tasks on the
// scheduler and in the list, a new task from a time picked on the scheduler with rich
// notes, the save checks, moving an event with a reason (into the past only as far as
// allowed; a move the server refuses is reported and put back), deleting only on Yes,
// closing with the follow-up task, and the history of a task.

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "crmmodal.h"
#include "tasklinkstandins.h"
#include "taskpickers.h"
#include "widgets/printedpage.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "admin/worker.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "crm/crmwidgets.h"
#include "crm/taskcalendar.h"
#include "crm/taskcalendarquery.h"
#include "crm/tasklinkhooks.h"
#include "masterdata/register/masterregister.h"
#include "partners/partnersearchhooks.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QTextEdit>

using qiro::test::typeText;
using shelltest::CrmServerSuite;

namespace {

// Gives a case a logged-in calendar window on person 11 and the means to check it from three
// sides: what the window shows, which procedures it called, and what the server stored. Tables
// other than task that a case writes to, such as cus_link, cus_link_tree or system_params, are put
// back by that case itself, by a scope guard or a closing statement; a new case that touches
// another table has to do the same, or its rows stay for the cases after it.
class TaskCalendar : public CrmServerSuite
{
protected:
    // The order matters: the login comes before the window is built, the window is on show before
    // Prepare fills it, and the request log is emptied last. Coordinates used by the mouse helpers
    // need a window of known size that is really exposed.
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The cases change, link and add tasks the others list.
        keepRows(QStringLiteral("task"));
        login();
        window = std::make_unique<TfrmCalendar>();
        window->resize(1300, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Fekete Gábor (kissa's person, 11) and his open tasks.
        window->Prepare(11, QString(), 2, true, 0, false);
        // Reading the log with true empties it, so the calls made by the login and by the first
        // load are not counted. Without this the first procedures() of a case could hold more than
        // the case itself caused.
        s_server->requests(true);
    }
    // The window is destroyed first, while what the base fixture set up still stands.
    void TearDown() override
    {
        window.reset();
        CrmServerSuite::TearDown();
    }
    // The procedures called since the last look.
    static QStringList procedures()
    {
        QStringList out;
        // Taking the requests out of the log means that a second call gives just what was sent in
        // between, so a bare procedures() serves to forget earlier calls. Requests of other
        // methods are dropped here, which lets a case compare with an exact list such as one
        // INSERT_TASK. The names are put in upper case, so the spelling used by the caller does
        // not matter.
        for (const auto &r : s_server->requests(true))
            if (r.method == QLatin1String("db.execute_procedure"))
                out << r.params.at(0).toString().toUpper();
        return out;
    }
    // Reads the first column of the row as text. A number comes back as its digits, so an
    // administrator of 12 is compared with "12", and a null becomes an empty string.
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
    // The result is a position among the scheduler's events and not an id. Moving a task or
    // loading the list again can change it, so the cases ask for it anew after such a step; they
    // take a value of 0 or more as found.
    int eventOf(int taskId) const { return window->cxCal->FindEvent(QStringLiteral("TASK_ID"), taskId); }
    void drag(const QPoint &from, const QPoint &to)
    {
        // The mouse events go to the viewport, because PointOf and EventRect give points within
        // it. The pointer goes 6 pixels down first and then to the target, so the scheduler sees
        // two moves between press and release and not one jump.
        QWidget *vp = window->cxCal->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        QTest::mouseMove(vp, from + QPoint(0, 6));
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }
    // Answers the next reason box with the text (empty: cancels it).
    static std::unique_ptr<OnModalWindow<QInputDialog>> answerReason(const QString &text)
    {
        // The box is modal and opens inside the drag or click that asks for the reason, so the
        // answer has to be prepared before that step: callers create it, act, and then look at
        // answered(). The text is captured by value because this function has returned by the time
        // the box opens. The caller must keep the returned pointer until then.
        return std::make_unique<OnModalWindow<QInputDialog>>([text](QInputDialog *box) {
            if (text.isEmpty()) {
                box->reject();
                return;
            }
            box->setTextValue(text);
            box->accept();
        });
    }
    // Held by pointer so that TearDown can destroy it early and a case can put a newly built
    // window in its place, as the case about the grid's columns does.
    std::unique_ptr<TfrmCalendar> window;
};

} // namespace

// A plain TEST without the fixture: the statement is built and looked at as text, so no server,
// login or window is needed. A row names the parts the statement must contain and how many values
// must be bound to it.
TEST(TaskCalendarQuery, SearchValuesAreBoundAndModesNarrowTheRows)
{
    struct Case
    {
        const char *what;
        TCalendarTaskSearch search;
        QStringList mustContain;
        // In the three cases one value more is bound than the search fields give. The last one has
        // two administrators, one status, a customer name and a subject, which is five, and
        // expects six; the single task expects two and the history with its predecessor three.
        int params;
    } cases[] = {
        {"one task ignores the search",
         [] {
             // An administrator is filled in next to the task id on purpose. If the search were
             // not ignored, his id would be bound as well and the count would no longer be two.
             TCalendarTaskSearch s;
             s.taskId = 5;
             s.administrators = {1};
             return s;
         }(),
         {" and t.task_id = :taskid"},
         2},
        {"history with the predecessor's chain",
         [] {
             // Both ids are given, so the statement has to accept either chain: the one starting
             // at task 3, and the one that task 2 belongs to, which the sub-select looks up from
             // the predecessor's own row.
             TCalendarTaskSearch s;
             s.historyOrigTaskId = 3;
             s.withPredecessorOf = 2;
             return s;
         }(),
         {"t.orig_task_id = :origid or t.orig_task_id = (select orig_task_id from task where task_id = "
          ":prevtask)"},
         3},
        {"search",
         [] {
             // The values are picked to show up if they were pasted into the text: two ids, of
             // which 11 is searched for below, and a name with an apostrophe, which would end a
             // quoted literal early.
             TCalendarTaskSearch s;
             s.administrators = {11, 12};
             s.statuses = {1};
             s.customerName = QStringLiteral("O'Brien 100%");
             s.subject = QStringLiteral("ajánlat");
             return s;
         }(),
         {"t.deleted is null", "t.administrator in (:adm1, :adm2)", "t.task_status_id in (:st1)",
          "like '%' || upper(:cusname)", "hungstr(:subject)"},
         6},
    };
    for (const auto &c : cases) {
        TCalendarParams params;
        const QString sql = BuildCalendarTaskQuery(c.search, params);
        for (const QString &part : c.mustContain)
            EXPECT_TRUE(sql.contains(part)) << c.what << ": " << part.toStdString();
        EXPECT_EQ(params.size(), c.params) << c.what;
        EXPECT_FALSE(sql.contains(QStringLiteral("O'Brien"))) << "typed text never reaches the statement";
        // The check works because parameters are numbered from 1: two administrators give :adm1
        // and :adm2. A list of eleven would produce :adm11 and fail here without any id having
        // been written into the statement, so keep the lists in the table short.
        EXPECT_FALSE(sql.contains(QStringLiteral("11"))) << "nor ids";
    }
}

// Covers what opening alone brings about. Of the two open tasks the one still ahead is selected,
// and that selection decides the day the scheduler shows, the day marked in the navigator, the
// selected event and the fields of the editor; nothing is clicked before these checks.
TEST_F(TaskCalendar, OpensOnThePersonsOpenTasksWithTheNextOneSelected)
{
    QList<int> ids;
    for (const QVariantMap &row : window->Tasks())
        ids << row.value(QStringLiteral("TASK_ID")).toInt();
    // The order of the rows is not what is checked, so the ids are sorted before they are
    // compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 4})) << "task 2 is Szűcs Erika's, task 3 is done; "
                                      ;
    // The scheduler and the grid show the same tasks in two ways, so both counts have to agree
    // with the ids above.
    EXPECT_EQ(window->cxCal->EventCount(), 2);
    EXPECT_EQ(window->cxGridTask->rowCount(), 2);
    EXPECT_EQ(window->CurrentTaskId(), 1) << "tomorrow's call is the next one";
    const QDate tomorrow = qiro::ClockToday().addDays(1);
    EXPECT_EQ(window->cxCal->VisibleDays(), std::vector<QDate>{tomorrow}) << "the day view shows its day";
    EXPECT_EQ(window->cxNav->SelectionFirst(), tomorrow) << "and the navigator follows";
    ASSERT_GE(window->cxCal->SelectedEvent(), 0);
    // The caption is the customer's name, a dash and the subject. The name is read from the server
    // and not written out here, so the check holds whatever the customer is called there.
    EXPECT_EQ(window->cxCal->Event(window->cxCal->SelectedEvent()).Caption,
              stored(QStringLiteral("select cus_name from customer where cus_id = %1").arg(kovacsJanosId())) +
                  QStringLiteral(" - ") + QStringLiteral("Visszahívás: szervizidőpont egyeztetés"));
    EXPECT_EQ(window->eSubject_data->text(), QStringLiteral("Visszahívás: szervizidőpont egyeztetés"));
    EXPECT_TRUE(window->btn_task_modify->isEnabled());
    // The calendar is grouped by date first; the other choice groups it by person.
    EXPECT_TRUE(window->rb_group_date->isChecked());
    EXPECT_EQ(window->cxCal->Grouping(), qiro::scheduler::TGrouping::Date);
    EXPECT_EQ(window->rb_group_admin->text(), QStringLiteral("Munkafelvevő"));
    // The click, unlike setting the button's state from code, also shows that the button is within
    // reach and not covered.
    QTest::mouseClick(window->rb_group_admin, Qt::LeftButton);
    EXPECT_EQ(window->cxCal->Grouping(), qiro::scheduler::TGrouping::Resource);
}

// Every page, the task's data and the dossiers too, fits a small screen under the
// criteria, also with the rest of the criteria shown.
TEST_F(TaskCalendar, FitsASmallScreenWithAndWithoutTheRestOfTheCriteria)
{
    // An empty result means that nothing sticks out. Otherwise the text takes its place in the
    // failure message.
    EXPECT_EQ(qiro::test::SmallScreenOverflow(window.get()), QString());
    QTest::mouseClick(window->bMoreCriteria, Qt::LeftButton);
    // Must hold before the second measurement: if the further criteria had not opened, the same
    // layout would be measured twice and the check would prove nothing.
    ASSERT_TRUE(window->pnlSearchMore->isVisible());
    EXPECT_EQ(qiro::test::SmallScreenOverflow(window.get()), QString()) << "with the rest of the criteria";
}

// Settings exist on three levels here: the person's own row in cus_link, the make's row in
// system_params_brand and the general one in system_params. Shown alone, a person brings his own
// day and time scale; with several people the make's value is taken, and the general one where the
// make has none. The colours come from the parameters in both cases.
TEST_F(TaskCalendar, TheCalendarTakesThePersonsWorkingDayOrTheMakesWhenSeveralAreShown)
{
    // Fekete Gábor's own working day and time scale; the make's settings and colours.
    serverSql(QStringLiteral("update cus_link set starttime = '06:30', endtime = '15:00', timescale = 20 "
                             "where cus_link_id = 11"));
    // A row carries either a text or a number; the other column is stored as null, with 0 standing
    // for "no number". The colour numbers have red in the lowest byte: 0x0000FF is expected back
    // further down as Qt::red. The rows are inserted one statement at a time, because each takes
    // the highest param_id plus one.
    const struct
    {
        const char *code;
        const char *str;
        int num;
    } params[] = {{"ctask_plan_color", nullptr, 0x0000FF}, {"ctimescale", nullptr, 60},
                  {"cworktimecolor", nullptr, 0xE0FFFF}, {"cstarttime", "09:00", 0}, {"cendtime", "16:00", 0}};
    for (const auto &p : params)
        serverSql(QStringLiteral("insert into system_params (param_id, code, num_value, str_value) "
                                 "select max(param_id) + 1, '%1', %2, %3 from system_params")
                      .arg(QLatin1String(p.code), p.num ? QString::number(p.num) : QStringLiteral("null"),
                           p.str ? QStringLiteral("'%1'").arg(QLatin1String(p.str)) : QStringLiteral("null")));
    // Each make has a work-time colour of its own, which wins over the system-wide one.
    serverSql(QStringLiteral("insert into system_params_brand (param_id, brand_id, site_id, num_value) select "
                             "p.param_id, b.brand_id, 0, 15790320 from system_params p, ncar_brand b "
                             "where p.code = 'cworktimecolor'"));
    // Szűcs Erika works under him for a while.
    serverSql(QStringLiteral("insert into cus_link_tree (cus_link_1, cus_link_2, priority, cus_link_tree_id) "
                             "select 11, administrator, 9, 9901 from task where task_id = 2"));
    // The make's rows are deleted before the general ones, since they are found through the code
    // in system_params; the other way round the sub-select would find nothing and they would stay.
    // The guard also runs when an ASSERT leaves the case early.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from cus_link_tree where cus_link_tree_id = 9901"));
        serverSql(QStringLiteral("update cus_link set starttime = null, endtime = null, timescale = null "
                                 "where cus_link_id = 11"));
        serverSql(QStringLiteral("delete from system_params_brand where param_id in (select param_id from "
                                 "system_params where code = 'cworktimecolor')"));
        serverSql(QStringLiteral("delete from system_params where code in ('ctask_plan_color', 'ctimescale', "
                                 "'cworktimecolor', 'cstarttime', 'cendtime')"));
    });
    struct Case
    {
        const char *what;
        // Passed on as the last argument of Prepare. With person 12 put under person 11 for this
        // case, true brings two people into the scheduler and false leaves one.
        bool allSubordinates;
        int timeScale;
        // The end of the day is expected 864 milliseconds before the stored time, which is a
        // hundred-thousandth of a day: 15:00 gives 14:59:59.136 and 16:00 gives 15:59:59.136. The
        // start is taken as it is.
        QTime start, finish;
    } cases[] = {
        {"one person: his own day", false, 20, QTime(6, 30), QTime(14, 59, 59, 136)},
        {"several people: the make's day", true, 60, QTime(9, 0), QTime(15, 59, 59, 136)},
    };
    for (const Case &c : cases) {
        // A new window is prepared for each case, because the fixture's own one was filled before
        // these settings were written. It is not shown; the values are read straight from the
        // scheduler.
        auto calendar = std::make_unique<TfrmCalendar>();
        calendar->Prepare(11, QString(), 2, true, 0, c.allSubordinates);
        TZcxScheduler *cal = calendar->cxCal;
        EXPECT_EQ(cal->Resources().size() > 1, c.allSubordinates) << c.what;
        EXPECT_EQ(cal->TimeScale(), c.timeScale) << c.what;
        EXPECT_EQ(cal->WorkStart(), c.start) << c.what;
        EXPECT_EQ(cal->WorkFinish(), c.finish) << c.what;
        // The general colour was stored as 0xE0FFFF and the make's as 15790320, which is 0xF0F0F0.
        // Seeing the latter in both cases shows that the make's row wins for one person as well as
        // for several.
        EXPECT_EQ(cal->WorkTimeColor, QColor(0xF0, 0xF0, 0xF0)) << c.what << ": the make's own";
        const int open = cal->FindEvent(QStringLiteral("TASK_ID"), 1);
        ASSERT_GE(open, 0) << c.what;
        EXPECT_EQ(cal->Event(open).LabelColor, QColor(Qt::red)) << c.what << ": the make's plan colour";
    }
    // A make's own working day wins over the general one when several people are shown.
    serverSql(QStringLiteral("insert into system_params_brand (param_id, brand_id, site_id, str_value) select "
                             "p.param_id, b.brand_id, 0, case p.code when 'cstarttime' then '08:15' else '17:30' end "
                             "from system_params p, ncar_brand b where p.code in ('cstarttime', 'cendtime')"));
    {
        // The general times are still 09:00 and 16:00 at this point, so 08:15 and the end derived
        // from 17:30 can have come from nowhere but the rows just added for the make.
        auto several = std::make_unique<TfrmCalendar>();
        several->Prepare(11, QString(), 2, true, 0, true);
        EXPECT_EQ(several->cxCal->WorkStart(), QTime(8, 15)) << "the make's own start";
        EXPECT_EQ(several->cxCal->WorkFinish(), QTime(17, 29, 59, 136)) << "the make's own end";
    }
    // These rows have to go here: the guard above removes the make's rows of the work-time colour
    // and not those of the two times.
    serverSql(QStringLiteral("delete from system_params_brand where param_id in (select param_id from "
                             "system_params where code in ('cstarttime', 'cendtime'))"));
    // Without the settings the standard colour of an open task comes back.
    serverSql(QStringLiteral("delete from system_params where code = 'ctask_plan_color'"));
    // Prepared after the plan colour's row was deleted, so the task is drawn in the colour that
    // applies without a setting.
    auto plain = std::make_unique<TfrmCalendar>();
    plain->Prepare(11, QString(), 2, true, 0, false);
    EXPECT_EQ(plain->cxCal->Event(plain->cxCal->FindEvent(QStringLiteral("TASK_ID"), 1)).LabelColor,
              QColor(0x00, 0xFF, 0x40));
}

// Follows one task the whole way: a time marked on the scheduler, a new task that takes it over,
// rich notes, the save, the stored row, and the same row read back into the editor.
TEST_F(TaskCalendar, ANewTaskTakesThePickedTimeAndStoresItsNotesAsRichText)
{
    const TaskPickerRights rights;
    TZcxScheduler *cal = window->cxCal;
    const QDate day = qiro::ClockToday().addDays(2);
    // PointOf gives a place in the viewport, so the day has to be on show and scrolled to the
    // morning before the two points are asked for.
    cal->GoToDate(day, TZcxViewMode::Day);
    cal->ScrollToTime(QTime(9, 0));
    // The two pixels added lead from the corner of the slot into it, so that rounding at the edge
    // cannot land the press in the neighbouring slot. The 11 picks the column of person 11.
    const QPoint from = cal->PointOf(QDateTime(day, QTime(10, 0)), 11) + QPoint(2, 2);
    const QPoint to = cal->PointOf(QDateTime(day, QTime(10, 30)), 11) + QPoint(2, 2);
    drag(from, to);
    QTest::mouseClick(window->bTaskInsert, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_EQ(window->pctrlTask->currentIndex(), TfrmCalendar::EditorPage);
    EXPECT_EQ(window->deWorkBegin->dateTime(), QDateTime(day, QTime(10, 0)));
    // The slot in which the drag ends belongs to the selection: released in the quarter that
    // starts at 10:30, the marked time runs to 10:45.
    EXPECT_EQ(window->deWorkEnd->dateTime(), QDateTime(day, QTime(10, 45))) << "the end of the last quarter";
    PickTaskType(window->bTaskType_data, QStringLiteral("Telefonhívás"));
    qiro::test::typeText(window->eSubject_data, QStringLiteral("Gumicsere időpont"));
    window->mNotes->setFocus();
    qiro::test::typeText(window->mNotes, QStringLiteral("Téli gumi, "));
    // Typed keys carry no character format, so the bold word is put in through the text cursor.
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    window->mNotes->textCursor().insertText(QStringLiteral("sürgős"), bold);
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    // Exactly one call is expected: the save must not send the task twice or add another procedure
    // of its own.
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK")});
    const int id = window->CurrentTaskId();
    ASSERT_GT(id, 4);
    // start_time is stored as text in the form yyyy-MM-dd HH:mm:ss. Counting from 1, the hour
    // begins at character 12, so five characters from there give "10:00".
    const QJsonArray row = serverRow(QStringLiteral("select subject, administrator, task_status_id, task_priority, "
                                                    "substr(start_time, 12, 5), notes from task where task_id = %1")
                                         .arg(id));
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("Gumicsere időpont"));
    EXPECT_EQ(row.at(1).toInt(), 11);
    EXPECT_EQ(row.at(2).toInt(), 1);
    EXPECT_EQ(row.at(3).toInt(), 1) << "no priority chosen is 1";
    EXPECT_EQ(row.at(4).toString(), QStringLiteral("10:00"));
    EXPECT_TRUE(row.at(5).toString().startsWith(QStringLiteral("{\\rtf1")));
    // Bold is written as \b, and the accented letters as single bytes of the Central European code
    // page: ü as \'fc and ő as \'f5. Notes stored as plain text, or with the letters in another
    // encoding, would fail here.
    EXPECT_TRUE(row.at(5).toString().contains(QStringLiteral("\\b s\\'fcrg\\'f5s")));
    // Read back into the editor with its marks.
    window->SelectTask(id);
    EXPECT_EQ(window->mNotes->toPlainText(), QStringLiteral("Téli gumi, sürgős"));
    // Marked as deleted rather than removed; the searches ask for rows where deleted is null, so
    // the task no longer appears in them.
    serverSql(QStringLiteral("update task set deleted = 'y' where task_id = %1").arg(id));
}

// A step of the view takes the chosen time along: a new task then starts on the day shown.
TEST_F(TaskCalendar, AStepTakesTheChosenTimeAlongToTheDayShown)
{
    TZcxScheduler *cal = window->cxCal;
    const QDate day = qiro::ClockToday().addDays(2);
    // The length of a step depends on the view, so the day view is chosen first: one step is then
    // one day.
    QTest::mouseClick(window->rbtn_dayView, Qt::LeftButton);
    cal->GoToDate(day, TZcxViewMode::Day);
    cal->ScrollToTime(QTime(9, 0));
    drag(cal->PointOf(QDateTime(day, QTime(10, 0)), 11) + QPoint(2, 2),
         cal->PointOf(QDateTime(day, QTime(10, 30)), 11) + QPoint(2, 2));
    // The marked time runs from 10:00 to 10:45 on the day after tomorrow. The step has to move it
    // to the same hours one day later, and the new task opened afterwards takes its start and end
    // from there.
    QTest::mouseClick(window->Step_Next, Qt::LeftButton);
    EXPECT_EQ(cal->CurrentDate(), day.addDays(1)) << "the step goes from the chosen day";
    EXPECT_EQ(cal->SelectionStart(), QDateTime(day.addDays(1), QTime(10, 0)));
    EXPECT_EQ(cal->SelectionFinish(), QDateTime(day.addDays(1), QTime(10, 45)));
    QTest::mouseClick(window->bTaskInsert, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_EQ(window->deWorkBegin->dateTime(), QDateTime(day.addDays(1), QTime(10, 0)));
    EXPECT_EQ(window->deWorkEnd->dateTime(), QDateTime(day.addDays(1), QTime(10, 45)));
}

// The checks run in a fixed order, subject, then dates, then the length of the notes, and the
// first one that fails ends the save with a single message. The number of messages is therefore
// raised by one for each attempt, and the editor stays in the new mode until the last.
TEST_F(TaskCalendar, SaveChecksStopBeforeAnythingIsSent)
{
    const TaskPickerRights rights;
    QTest::mouseClick(window->btnNew, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    const QDateTime start = qiro::ClockNow().addDays(3);
    PickTaskType(window->bTaskType_data, QStringLiteral("Telefonhívás"));
    window->deWorkBegin->setDateTime(start);
    // Two things are wrong at the first save, the missing subject and an end one hour before the
    // start. A single message with the focus in the subject shows which check comes first.
    window->deWorkEnd->setDateTime(start.addSecs(-3600));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(window->focusWidget(), window->eSubject_data) << "the subject is checked first";
    qiro::test::typeText(window->eSubject_data, QStringLiteral("Visszahívás"));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("A záró dátum nem lehet korábbi a kezdő dátumnál!"));
    window->deWorkEnd->setDateTime(start.addSecs(900));
    // Notes whose rich text is over 2000 characters.
    window->mNotes->setPlainText(QString(1990, QLatin1Char('x')));
    // 1990 letters would fit if the plain text were counted. It is the rich text that is measured,
    // with its header and marks, and that pushes them over the limit.
    ASSERT_GT(window->NotesRtf().size(), kTaskNotesMaxRtf);
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 3);
    EXPECT_TRUE(window->NewMode());
    EXPECT_TRUE(procedures().isEmpty());
    // Cut to fit: saved.
    const int room = kTaskNotesMaxRtf - (window->NotesRtf().size() - 1990);
    window->mNotes->setPlainText(QString(room, QLatin1Char('x')));
    EXPECT_EQ(window->NotesRtf().size(), kTaskNotesMaxRtf);
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    EXPECT_FALSE(window->NewMode());
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK")});
    serverSql(QStringLiteral("update task set deleted = 'y' where task_id = %1").arg(window->CurrentTaskId()));
}

// The person responsible is one of the people under the user, chosen from the worker
// list, which is always shown; without one nothing is saved.
TEST_F(TaskCalendar, TheResponsiblePersonIsChosenAmongThePeopleUnderTheUser)
{
    const TaskPickerRights rights;
    // Fekete Gábor and Szűcs Erika work for the dealership, she under him.
    serverSql(QStringLiteral("update cus_link set cus_id = 1 where cus_link_id in (11, 12)"));
    serverSql(QStringLiteral("insert into cus_link_tree (cus_link_1, cus_link_2, priority, cus_link_tree_id) "
                             "values (11, 12, 9, 9902)"));
    // Puts back the two customers the people belonged to, 2 for person 11 and 5 for person 12, and
    // takes the tie between them away. The fixed id 9902 makes the row easy to find again.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from cus_link_tree where cus_link_tree_id = 9902"));
        serverSql(QStringLiteral("update cus_link set cus_id = case cus_link_id when 11 then 2 else 5 end "
                                 "where cus_link_id in (11, 12)"));
    });
    QTest::mouseClick(window->btnNew, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_EQ(window->ce_administrator->text(), QStringLiteral("Fekete Gábor")) << "the user himself by default";
    EXPECT_EQ(qiro::crm::TaskLinkId(window->ce_administrator), 11);
    PickTaskType(window->bTaskType_data, QStringLiteral("Telefonhívás"));
    typeText(window->eSubject_data, QStringLiteral("Átadás előkészítése"));
    const QDateTime start(qiro::ClockToday().addDays(4), QTime(9, 0));
    window->deWorkBegin->setDateTime(start);
    window->deWorkEnd->setDateTime(start.addSecs(1800));
    // Forgets the calls made so far, so that the checks for "nothing sent" in the loop speak of
    // the refused saves.
    procedures();

    // Two ways lead to the same list. The first presses the button with person 11 filled in, the
    // second types part of a name and leaves the field; both must offer the same two people, so
    // the typed text must not narrow the list.
    const struct
    {
        const char *how;
        std::function<void(TfrmCalendar *)> open; // opens the list
        QStringList offered;
    } picks[] = {
        // Everyone under the user, and the user himself, is offered.
        {"button",
         [](TfrmCalendar *w) {
             qiro::crm::SetTaskLinkId(w->ce_administrator, 11, QStringLiteral("Fekete Gábor"));
             QTest::mouseClick(w->b_administrator, Qt::LeftButton);
         },
         {QStringLiteral("Fekete Gábor"), QStringLiteral("Szűcs Erika")}},
        // A typed name opens the list on them too, even where only one would match it.
        {"typed and left",
         [](TfrmCalendar *w) {
             w->ce_administrator->setFocus();
             typeText(w->ce_administrator, QStringLiteral("Szűcs"));
             // The event of leaving is sent to the field directly instead of moving the focus, so
             // the lookup starts at a definite point, inside the call below.
             QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(w->ce_administrator, &leave);
         },
         {QStringLiteral("Fekete Gábor"), QStringLiteral("Szűcs Erika")}},
    };
    for (const auto &p : picks) {
        // Empties the person as a user would, so that the link goes with the text. The round
        // before has chosen person 12, and without this the save would go through.
        ClearTaskLinkByTyping(window->ce_administrator);
        // The focus is put elsewhere first. Finding it on the person's field after the refused
        // save then proves that the refusal moved it there.
        window->eSubject_data->setFocus();
        dialogs.texts.clear();
        QTest::mouseClick(window->btnSave, Qt::LeftButton);
        ASSERT_EQ(dialogs.texts.size(), 1) << p.how << ": a task needs its person";
        EXPECT_EQ(window->focusWidget(), window->ce_administrator) << p.how;
        EXPECT_TRUE(window->NewMode());
        EXPECT_TRUE(procedures().isEmpty()) << p.how << ": nothing sent";

        QStringList offered;
        // Runs while the list is open. The names shown are kept for the check, person 12 is picked
        // and the list accepted. If the name is missing the row stays as it was, and a list that
        // does not close on OK is rejected, so that a failure shows up in the checks and does not
        // leave the test waiting.
        OnModalWindow<Tworker_frm> list([&offered](Tworker_frm *w) {
            offered = TaskWorkersShown(w);
            const int row = static_cast<int>(offered.indexOf(QStringLiteral("Szűcs Erika")));
            if (row >= 0)
                w->tv_worker->SetFocusedRowIndex(row);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            if (w->isVisible())
                w->reject(); // nothing to choose: the list stays open
        });
        p.open(window.get());
        ASSERT_TRUE(list.answered()) << p.how;
        // The order in which the list shows the people is not part of the check.
        offered.sort();
        EXPECT_EQ(offered, p.offered) << p.how;
        EXPECT_EQ(window->ce_administrator->text(), QStringLiteral("Szűcs Erika")) << p.how;
        EXPECT_EQ(qiro::crm::TaskLinkId(window->ce_administrator), 12) << p.how;
    }
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK")});
    // The stored id is the person picked in the list and not the user's own 11, which was the
    // default.
    EXPECT_EQ(stored(QStringLiteral("select administrator from task where task_id = %1").arg(window->CurrentTaskId())),
              QStringLiteral("12"));
    serverSql(QStringLiteral("update task set deleted = 'y' where task_id = %1").arg(window->CurrentTaskId()));
}

// A drag on the scheduler is a proposal: the window asks for a reason, sends one call with the new
// time, and reads the row again. With no reason given the event returns to its place and the
// server hears nothing.
TEST_F(TaskCalendar, MovingAnEventAsksTheReasonAndWritesTheNewTimeAndPerson)
{
    TZcxScheduler *cal = window->cxCal;
    const int ev = eventOf(1);
    ASSERT_GE(ev, 0);
    const QDateTime start = cal->Event(ev).Start;
    const QString storedStart = stored(QStringLiteral("select start_time || '|' || end_time from task where task_id = 1"));
    // Puts the stored times back from its destructor, so also after a failed ASSERT. The start and
    // end are kept as one text with a bar between them and are cut apart again with section.
    struct Restore
    {
        QString times;
        ~Restore()
        {
            serverSql(QStringLiteral("update task set start_time = '%1', end_time = '%2', why_modified = null "
                                     "where task_id = 1")
                          .arg(times.section(u'|', 0, 0), times.section(u'|', 1, 1)));
        }
    } restore{storedStart};
    cal->ScrollToTime(QTime(8, 0));
    const QRect r = cal->EventRect(ev);
    ASSERT_TRUE(r.isValid());
    // The target is found by distance: the middle of the event plus the way between two points one
    // hour apart. Wherever in the event it is gripped, the task thus moves by exactly 3600
    // seconds.
    const QPoint target = r.center() + (cal->PointOf(start.addSecs(3600), 11) - cal->PointOf(start, 11));
    auto reason = answerReason(QStringLiteral("ügyfél kérése"));
    drag(r.center(), target);
    EXPECT_TRUE(reason->answered());
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("PROCESS_TASK_TIMES")});
    const QJsonArray row = serverRow(QStringLiteral("select substr(start_time, 12, 5), why_modified from task where task_id = 1"));
    EXPECT_EQ(row.at(0).toString(), start.addSecs(3600).time().toString(QStringLiteral("HH:mm")));
    // The reason was entered in small letters and is stored in capitals, accented letters
    // included.
    EXPECT_EQ(row.at(1).toString(), QStringLiteral("ÜGYFÉL KÉRÉSE"));
    QString listed;
    for (const QVariantMap &task : window->Tasks())
        if (task.value(QStringLiteral("TASK_ID")).toInt() == 1)
            listed = task.value(QStringLiteral("WHY_MODIFIED")).toString();
    EXPECT_EQ(listed, QStringLiteral("ÜGYFÉL KÉRÉSE")) << "the row was read again";

    // Without a reason the event goes back and nothing is sent.
    const int ev2 = eventOf(1);
    // Place and start are asked for again, because the event has moved since the first drag.
    const QRect r2 = cal->EventRect(ev2);
    const QDateTime before = cal->Event(ev2).Start;
    auto cancelled = answerReason(QString());
    // The drag goes four slots down, far enough to be a real move, so the unchanged start below
    // comes from the cancelled reason and not from a drag too short to count.
    drag(r2.center(), r2.center() + QPoint(0, 4 * cal->SlotHeight()));
    EXPECT_TRUE(cancelled->answered());
    EXPECT_EQ(cal->Event(eventOf(1)).Start, before);
    EXPECT_TRUE(procedures().isEmpty());
}

// Shows the other way back: here the reason is given and the call is sent, but the server does not
// carry it out. The event must not stay at the new time, since the stored one has not changed.
TEST_F(TaskCalendar, AMoveTheServerRefusesIsReportedAndPutBack)
{
    TZcxScheduler *cal = window->cxCal;
    const int ev = eventOf(1);
    const QDateTime start = cal->Event(ev).Start;
    cal->ScrollToTime(QTime(8, 0));
    // Someone removes the task meanwhile.
    serverSql(QStringLiteral("update task set deleted = 'y' where task_id = 1"));
    // The window has not read the list since the task was marked as deleted, so the event is still
    // on the scheduler and can be dragged.
    const QRect r = cal->EventRect(ev);
    auto reason = answerReason(QStringLiteral("áthelyezés"));
    drag(r.center(), r.center() + (cal->PointOf(start.addSecs(7200), 11) - cal->PointOf(start, 11)));
    // The mark is taken away before the results are looked at, so the task is an ordinary one
    // again for the checks below and for later cases.
    serverSql(QStringLiteral("update task set deleted = null where task_id = 1"));
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("PROCESS_TASK_TIMES")});
    // The failure may reach the user as a message box or as a program error, so the two lists are
    // looked at together.
    EXPECT_FALSE((dialogs.texts + programErrors).isEmpty()) << "the failure is shown";
    EXPECT_EQ(cal->Event(eventOf(1)).Start, start) << "the event is back where the task is";
    EXPECT_EQ(stored(QStringLiteral("select substr(start_time, 12, 5) from task where task_id = 1")),
              start.time().toString(QStringLiteral("HH:mm")));
}

TEST_F(TaskCalendar, AMoveFurtherIntoThePastThanAllowedIsRefused)
{
    TZcxScheduler *cal = window->cxCal;
    // The open follow-up call moved to the fifth day of the week a week ago, and dragged
    // to that week's first day: at least a week back, further than the demo's three days
    // allow on any day the test runs, and in one week view with the task.
    const QDate lastWeek = qiro::ClockToday().addDays(-7);
    // Goes back to the first day of the week. With weeks starting on Monday (1) and a Wednesday
    // (3), (3 - 1 + 7) % 7 is 2, two days back. With weeks starting on Sunday (7) the same day
    // gives (3 - 7 + 7) % 7 = 3; the added 7 keeps the difference from going below zero.
    const QDate weekStart = lastWeek.addDays(-((lastWeek.dayOfWeek() - cal->FirstDayOfWeek() + 7) % 7));
    const QDateTime start(weekStart.addDays(4), QTime(10, 0));
    const QDateTime target(weekStart, QTime(10, 0));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    serverSql(QStringLiteral("update task set start_time = '%1', end_time = '%2' where task_id = 4")
                  .arg(start.toString(format), start.addSecs(900).toString(format)));
    // The times were changed behind the window's back, so the list has to be read again before the
    // event stands at its new place.
    window->LoadTasks();
    // Today's week first (the calendar opens on the day of the next task), then the one
    // before.
    QTest::mouseClick(window->bGoToToday, Qt::LeftButton);
    // View 1 is the week. It has to be set before the step, which then goes back by a whole week
    // and not by a day.
    window->ApplyView(1);
    QTest::mouseClick(window->Step_Prev, Qt::LeftButton);
    cal->ScrollToTime(QTime(8, 0));
    const int task = 4;
    ASSERT_GE(eventOf(task), 0);
    ASSERT_EQ(cal->Event(eventOf(task)).Start, start);
    ASSERT_TRUE(cal->EventRect(eventOf(task)).isValid());
    // Both ends of the drag must be on the screen. A target outside the view would have no point
    // to drag to.
    ASSERT_GE(cal->PointOf(target, 11).x(), 0) << "the first day is shown beside the task";
    const QRect r = cal->EventRect(eventOf(task));
    // No answer to a reason box is prepared: the refusal comes before a reason is asked for.
    drag(r.center(), r.center() + (cal->PointOf(target, 11) - cal->PointOf(start, 11)));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Erre a időszákra ("))) << dialogs.texts.first().toStdString();
    EXPECT_EQ(cal->Event(eventOf(task)).Start, start);
    EXPECT_TRUE(procedures().isEmpty());
}

// The same button is pressed twice. Answered with No, it sends nothing; answered with Yes and a
// reason, it makes one call.
TEST_F(TaskCalendar, DeleteOnlyOnYesAndWithAReason)
{
    window->SelectTask(4);
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->b_taskdel, Qt::LeftButton);
    EXPECT_TRUE(procedures().isEmpty());
    dialogs.answers = {mrYes};
    auto reason = answerReason(QStringLiteral("duplikált"));
    QTest::mouseClick(window->b_taskdel, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("TASK_DELETE")});
    // Deleting keeps the row: the task gets status 3 and the reason in capitals. It leaves the
    // calendar because the search asks for tasks with status 1.
    EXPECT_EQ(serverRow(QStringLiteral("select task_status_id, why_modified from task where task_id = 4")),
              (QJsonArray{3, "DUPLIKÁLT"}));
    // This changes the server's row and not the window, whose list was read by the deletion. The
    // ids below are therefore still those that the deletion left.
    serverSql(QStringLiteral("update task set task_status_id = 1, why_modified = null where task_id = 4"));
    QList<int> ids;
    for (const QVariantMap &row : window->Tasks())
        ids << row.value(QStringLiteral("TASK_ID")).toInt();
    EXPECT_EQ(ids, QList<int>{1});
}

TEST_F(TaskCalendar, ACopyKeepsTheCopiedTasksPeopleAndTimesAndStartsOpen)
{
    // Task 4 was given by another person (12) to the user's person (11).
    serverSql(QStringLiteral("update task set mandator = 12 where task_id = 4"));
    // The mandator is made different from the user's own person for this case. A copy that simply
    // took the user as mandator would pass unnoticed if both were 11.
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("update task set mandator = 11 where task_id = 4")); });
    window->LoadTasks();
    window->SelectTask(4);
    const QString mandatorShown = window->ceMandator_data->text();
    const QDateTime start = window->deWorkBegin->dateTime(), end = window->deWorkEnd->dateTime();
    // The button starts a copy of the selected task: the window goes into the new mode with the
    // fields filled from task 4, and nothing is stored until the save.
    QTest::mouseClick(window->ZBitBtn2, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_EQ(window->ceMandator_data->text(), mandatorShown);
    EXPECT_EQ(window->deWorkBegin->dateTime(), start);
    // The copy of yesterday's task gets a time of its own before it is saved.
    const QDateTime later = qiro::ClockNow().addDays(3);
    window->deWorkBegin->setDateTime(later);
    // Keeps the length of the copied task: the seconds between its end and start are added to the
    // new start.
    window->deWorkEnd->setDateTime(later.addSecs(end.toSecsSinceEpoch() - start.toSecsSinceEpoch()));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    const int copy = window->CurrentTaskId();
    ASSERT_NE(copy, 4);
    // Set up once the id of the copy is known. The row is really deleted here, and not just
    // marked.
    const auto cleanUp = qScopeGuard([copy] { serverSql(QStringLiteral("delete from task where task_id = %1").arg(copy)); });
    EXPECT_EQ(serverRow(QStringLiteral("select mandator, administrator, task_status_id, subject from task where "
                                       "task_id = %1")
                            .arg(copy)),
              (QJsonArray{12, 11, 1, "Ajánlat utánkövetése telefonon"}));
}

TEST_F(TaskCalendar, ClosingStartsTheFollowUpOfTheChainAndTheHistoryShowsAllStates)
{
    window->SelectTask(1);
    // Two boxes come up one after the other, and the answers are used in this order: Yes to the
    // first, OK to the second.
    dialogs.answers = {mrYes, mrOk};
    QTest::mouseClick(window->b_taskclose, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("PROCESS_TASK_CLOSE")});
    EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = 1")), QStringLiteral("2"));
    ASSERT_TRUE(window->NewMode()) << "type 1 is followed by type 3";
    // The follow-up's type comes from the type of the closed task, and the subject is taken over
    // from it. The times are set by hand below before the save.
    EXPECT_EQ(qiro::crm::TaskLinkId(window->ceTaskType_data), 3);
    EXPECT_EQ(window->ceTaskType_data->text(), QStringLiteral("Személyes látogatás"));
    EXPECT_EQ(window->eSubject_data->text(), QStringLiteral("Visszahívás: szervizidőpont egyeztetés"));
    const QDateTime start = qiro::ClockNow().addDays(5);
    window->deWorkBegin->setDateTime(start);
    window->deWorkEnd->setDateTime(start.addSecs(1800));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    const int followUp = window->CurrentTaskId();
    // The follow-up names task 1 twice, as its direct predecessor and as the start of the chain.
    // The history relies on the second: it lists the tasks with the same orig_task_id.
    EXPECT_EQ(serverRow(QStringLiteral("select prev_task, orig_task_id, task_type_id from task where task_id = %1").arg(followUp)),
              (QJsonArray{1, 1, 3}));
    serverSql(QStringLiteral("update task set task_status_id = 1 where task_id = 1"));

    // The history of the follow-up: both states of the chain, the closed one too.
    window->SelectTask(followUp);
    // The same button opens the history and leaves it again; its caption tells which of the two
    // comes next, and the one on the other page changes with it.
    QTest::mouseClick(window->bHistory, Qt::LeftButton);
    EXPECT_TRUE(window->HistoryShown());
    QList<int> ids;
    for (const QVariantMap &row : window->Tasks())
        ids << row.value(QStringLiteral("TASK_ID")).toInt();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, followUp}));
    EXPECT_FALSE(window->btn_task_modify->isEnabled()) << "nothing is changed in the history";
    // Both history buttons lead back to the search while the history is shown.
    EXPECT_EQ(window->bHistory->text() + u'|' + window->btn_history->text(),
              QStringLiteral("Vissza a kereséshez|Vissza a kereséshez"));
    QTest::mouseClick(window->bHistory, Qt::LeftButton);
    EXPECT_FALSE(window->HistoryShown());
    EXPECT_EQ(window->bHistory->text() + u'|' + window->btn_history->text(), QStringLiteral("Történet|Történet"));
    serverSql(QStringLiteral("update task set deleted = 'y' where task_id = %1").arg(followUp));
}

// The history asks for a wider view by the time its states span, not by the calendar
// days they touch: a day and a half shown in the day view offers the work week, eight
// days within eight calendar dates the month.
TEST_F(TaskCalendar, TheHistoryOffersAWiderViewByTheTimeItsStatesSpan)
{
    // Task 4 continues task 3: the history shows both; 3 is put at 4's start.
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The times are filled in first, by one arg call with two texts, and the task id by a second
    // one, which takes the remaining %3.
    const QString times = QStringLiteral("update task set start_time = '%1', end_time = '%2' where task_id = %3");
    QStringList stored34;
    // Kept in the order 3, 4, so that in the guard position i belongs to task 3 + i.
    for (int id : {3, 4})
        stored34 << stored(QStringLiteral("select start_time || '|' || end_time from task where task_id = %1").arg(id));
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < 2; ++i)
            serverSql(times.arg(stored34.at(i).section(u'|', 0, 0), stored34.at(i).section(u'|', 1, 1)).arg(3 + i));
    });
    const QDateTime start(qiro::ClockToday().addDays(3), QTime(8, 0));
    // Task 3 lasts one hour and task 4 gets the same start below, so the time the history spans is
    // simply the length given to task 4.
    serverSql(times.arg(start.toString(format), start.addSecs(3600).toString(format)).arg(3));
    const struct
    {
        qint64 seconds;
        int view;
        // The view expected after Yes, or -1 where no question may come. From 08:00, 36 hours do
        // not fit in the day view (0) and lead to the work week; 7 days and 10 hours end at 18:00
        // on the eighth date and lead from the week (1) to the month. 20 hours end at 04:00 the
        // next morning: two dates are touched, yet less than a day is spanned, so nothing is
        // asked.
        int offered;
    } cases[] = {{36 * 3600, 0, 2}, {7 * 86400 + 10 * 3600, 1, 3}, {20 * 3600, 0, -1}};
    for (const auto &c : cases) {
        serverSql(times.arg(start.toString(format), start.addSecs(c.seconds).toString(format)).arg(4));
        // The list is read again, since the new length was written by SQL, and the view is set
        // back, since the round before may have widened it.
        window->LoadTasks();
        window->ApplyView(c.view);
        window->SelectTask(4);
        dialogs.texts.clear();
        dialogs.answers = {mrYes};
        QTest::mouseClick(window->bHistory, Qt::LeftButton);
        ASSERT_TRUE(window->HistoryShown());
        ASSERT_EQ(window->Tasks().size(), 2);
        const bool asked = dialogs.texts.join(u'|').contains(QStringLiteral("nézetet módosítani"));
        EXPECT_EQ(asked, c.offered >= 0) << c.seconds;
        if (c.offered == 2) {
            EXPECT_TRUE(window->rbtn_workWeekView->isChecked()) << c.seconds;
        } else if (c.offered == 3) {
            EXPECT_TRUE(window->rbtn_monthView->isChecked()) << c.seconds;
        }
        // Leaves the history, so that the next round starts from the ordinary list with task 4 in
        // it.
        QTest::mouseClick(window->bHistory, Qt::LeftButton);
        ASSERT_FALSE(window->HistoryShown());
    }
}

namespace {

QList<int> tcalListed(const TfrmCalendar *w)
{
    // Reads the rows the window holds and not the cells of the grid. The ids are sorted, so cases
    // can compare them without knowing the order of the list.
    QList<int> ids;
    for (const QVariantMap &row : w->Tasks())
        ids << row.value(QStringLiteral("TASK_ID")).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void tcalTick(QListWidget *list, const QString &text, bool on)
{
    // Entries are matched by their exact text. When none matches, nothing is changed and nothing
    // is reported, so a misspelt text shows up as a wrong result of the search that follows.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Types a worker's name into a picker edit and leaves it, as a user tabbing on: a
// single match is taken without the worker list.
void tcalTypeAndLeave(QLineEdit *edit, const QString &text)
{
    // Waits for a list that must not come. If it opens all the same it is rejected, so the case
    // fails at the check below and does not stand still.
    OnModalWindow<Tworker_frm> never([](Tworker_frm *w) { w->reject(); });
    edit->setFocus();
    typeText(edit, text);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &leave);
    EXPECT_FALSE(never.answered()) << text.toStdString() << ": one match needs no list";
    // The text alone would not do: an id above 0 shows that a worker was really taken for the
    // typed name.
    EXPECT_GT(qiro::crm::TaskLinkId(edit), 0) << text.toStdString();
}


} // namespace

// Tasks 1 (tomorrow's call, Ford Focus and Kuga, customer 1) and 4 (yesterday's call,
// no make, customer 2) are the person's open ones.
TEST_F(TaskCalendar, EveryCriterionAndItsNotBoxNarrowTheTasks)
{
    const TaskPickerRights rights;
    // The mandators are chosen among the dealership's workers.
    serverSql(QStringLiteral("update cus_link set cus_id = 1 where cus_link_id in (11, 12)"));
    const auto people = qScopeGuard([] {
        serverSql(QStringLiteral("update cus_link set cus_id = case cus_link_id when 11 then 2 else 5 end "
                                 "where cus_link_id in (11, 12)"));
    });
    // Together with the statements below this sets the two tasks apart: task 1 has a make, two
    // models and the first priority, task 4 has no make and the second. A criterion can then pick
    // one of them, and its "Nem" box the other.
    serverSql(QStringLiteral("update task set link_brand = 1, link_model = 'Focus,Kuga', task_priority = 1 "
                             "where task_id = 1"));
    serverSql(QStringLiteral("update task set task_priority = 2 where task_id = 4"));
    // The fleet partner is a fleet customer; Kovács János was one, and is a company now.
    serverSql(
        QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (900, %1, 2)")
            .arg(kovacsJanosId()));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update task set link_brand = null, link_model = null where task_id = 1"));
        serverSql(QStringLiteral("update task set task_priority = 1 where task_id = 4"));
        serverSql(QStringLiteral("delete from custype_link where custype_link_id = 900"));
    });
    // The ticks are set by the text shown in the list, so the name of the customer type is read
    // from the server first.
    const QString flotta = serverRow(QStringLiteral("select description from custype where custype_id = 3"))
                               .at(0)
                               .toString();
    // The second entry of the list stands for priority 2, which task 4 was given above. Its text
    // is taken from the list itself.
    const QString important = window->dbc_priority->item(1)->text();
    QTest::mouseClick(window->bMoreCriteria, Qt::LeftButton);
    ASSERT_TRUE(window->pnlSearchMore->isVisible());
    // A row sets one criterion and tells what is listed with it and with its "Nem" box ticked. The
    // two need not make up the whole: with "Nem" on the make nothing is listed, because task 4 has
    // no make and an empty value does not count as a different one.
    const struct
    {
        const char *what;
        std::function<void(TfrmCalendar *)> set;
        QList<int> expected, negated;
        // A pointer to the member, so that the table can name the box without holding a window.
        // Null means that the criterion has no such box, and the negated round is left out.
        QCheckBox *TfrmCalendar::*notBox;
    } cases[] = {
        {"make", [](TfrmCalendar *w) { PickTaskBrand(w->b_brand, QStringLiteral("FORD")); }, {1}, {},
         &TfrmCalendar::chk_not_brand},
        // One worker matches the typed name: taken without the list when the edit is left.
        {"mandator who gave none", [](TfrmCalendar *w) { tcalTypeAndLeave(w->ceMandator, QStringLiteral("Szűcs")); },
         {}, {1, 4}, &TfrmCalendar::chk_not_mandator},
        {"mandator who gave both", [](TfrmCalendar *w) { tcalTypeAndLeave(w->ceMandator, QStringLiteral("Fekete")); },
         {1, 4}, {}, &TfrmCalendar::chk_not_mandator},
        {"one of two models",
         [](TfrmCalendar *w) {
             // The make comes first, because it decides which models are offered. Task 1 holds
             // "Focus,Kuga", and one ticked model is enough to find it.
             PickTaskBrand(w->b_brand, QStringLiteral("FORD"));
             tcalTick(w->cemodel, QStringLiteral("Kuga"), true);
         },
         {1}, {}, &TfrmCalendar::chk_not_model},
        {"subject, accents folded", [](TfrmCalendar *w) { typeText(w->eSubject, QStringLiteral("UTANKOVETESE")); },
         {4}, {1}, &TfrmCalendar::chk_not_subject},
        {"customer type", [&flotta](TfrmCalendar *w) { tcalTick(w->dbc_custype, flotta, true); }, {4}, {1},
         &TfrmCalendar::chk_not_custype},
        {"priority", [&important](TfrmCalendar *w) { tcalTick(w->dbc_priority, important, true); }, {4}, {1},
         &TfrmCalendar::chk_not_priority},
        {"start days", [](TfrmCalendar *w) {
             // Place 2 among the date rows is the start day. From two days ago until today takes
             // in yesterday's task 4 and leaves out tomorrow's task 1.
             typeText(w->deDateFrom[2], qiro::ClockToday().addDays(-2).toString(QStringLiteral("yyyy.MM.dd")));
             typeText(w->deDateTo[2], qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd")));
         },
         {4}, {4}, nullptr},
    };
    for (const auto &c : cases) {
        for (const bool negate : {false, true}) {
            if (negate && !c.notBox)
                continue;
            // Each round starts from the cleared criteria, which stand for the person's open
            // tasks, so a criterion cannot carry over into the next.
            QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
            c.set(window.get());
            if (negate)
                QTest::mouseClick(window.get()->*c.notBox, Qt::LeftButton);
            EXPECT_TRUE(window->SearchChanged()) << c.what;
            EXPECT_TRUE(window->Tasks().isEmpty()) << c.what << ": the list waits for the search";
            // A set can be saved once its search has been run; a changed criterion locks the
            // button again until then. The search button does the opposite: it is open while there
            // is a change and closed when the list is up to date.
            EXPECT_FALSE(window->b_criteria_save->isEnabled());
            QTest::mouseClick(window->bSearch, Qt::LeftButton);
            EXPECT_EQ(tcalListed(window.get()), negate ? c.negated : c.expected)
                << c.what << (negate ? " (not)" : "") << ' ' << dialogs.texts.join(u'|').toStdString();
            EXPECT_TRUE(window->b_criteria_save->isEnabled());
            EXPECT_FALSE(window->bSearch->isEnabled());
            // Clearing the criteria leaves the "Nem" boxes as they are.
            if (negate)
                QTest::mouseClick(window.get()->*c.notBox, Qt::LeftButton);
        }
    }

    // Without a person the search is refused and the list stays.
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    ASSERT_EQ(tcalListed(window.get()), (QList<int>{1, 4}));
    // Unticking the people leaves the search without a person. LoadTasks is called directly below,
    // and the single message is the refusal.
    for (int i = 0; i < window->dbc_administrator->count(); ++i)
        window->dbc_administrator->item(i)->setCheckState(Qt::Unchecked);
    dialogs.texts.clear();
    window->LoadTasks();
    EXPECT_EQ(dialogs.texts.size(), 1);
}

// Sets one criterion of several kinds, a picked record, a ticked list entry, typed texts and a
// view, saves them, clears the window and loads them again. Each kind is stored in its own way and
// has to come back as it was.
TEST_F(TaskCalendar, ASavedSetBringsTheCriteriaPresetsAndViewBack)
{
    const TaskPickerRights rights;
    QTest::mouseClick(window->bMoreCriteria, Qt::LeftButton);
    PickTaskBrand(window->b_brand, QStringLiteral("FORD"));
    tcalTick(window->cemodel, QStringLiteral("Kuga"), true);
    typeText(window->eSubject, QStringLiteral("ajánlat"));
    typeText(window->ce_cartype_desc, QStringLiteral("PHEV"));
    QTest::mouseClick(window->rbtn_weekView, Qt::LeftButton);
    // Typing a date drops the row's preset; the preset alone is saved.
    typeText(window->deDateFrom[0], QStringLiteral("2026.01.01"));
    // -1 means that no preset is chosen in this row of dates.
    EXPECT_EQ(window->DatePreset(0), -1);
    // The search has to be run first, since the button for saving stays locked while a change is
    // waiting.
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    ASSERT_TRUE(window->b_criteria_save->isEnabled());
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Ford ajánlatok"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // Field 210 of the form's saved sets holds the chosen view, and the week is stored as 2. The
    // same field is overwritten with 0 further down.
    EXPECT_EQ(serverRow(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 119 and "
                                       "ssc_field_id = 210"))
                  .at(0)
                  .toString(),
              QStringLiteral("2"));

    // The criteria and the view are changed away from the saved ones, so that what is found after
    // loading can have come from the set alone.
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    QTest::mouseClick(window->rbtn_dayView, Qt::LeftButton);
    EXPECT_TRUE(window->eSubject->text().isEmpty());
    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(window->eSubject->text(), QStringLiteral("ajánlat"));
    EXPECT_EQ(window->ce_cartype_desc->text(), QStringLiteral("PHEV"));
    EXPECT_EQ(window->TBrand->text(), QStringLiteral("FORD"));
    // The make comes back with its id as well as its name, so it counts in the search without
    // being chosen again.
    EXPECT_EQ(qiro::crm::TaskLinkId(window->TBrand),
              stored(QStringLiteral("select brand_id from ncar_brand where brand = 'FORD'")).toInt());
    QStringList ticked;
    for (int i = 0; i < window->cemodel->count(); ++i)
        if (window->cemodel->item(i)->checkState() == Qt::Checked)
            ticked << window->cemodel->item(i)->text();
    EXPECT_EQ(ticked, QStringList{QStringLiteral("Kuga")});
    EXPECT_TRUE(window->rbtn_weekView->isChecked());
    // Loading fills in the criteria and does not search by itself, so the window stands with a
    // changed search.
    EXPECT_TRUE(window->SearchChanged());

    // A set saved with a range of days restores with no view ticked.
    serverSql(QStringLiteral("update saved_search_crit set ssc_field_value = '0' where ssc_form_id = 119 and "
                             "ssc_field_id = 210"));
    OnModalWindow<Tsscload_frm> again([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria, Qt::LeftButton);
    ASSERT_TRUE(again.answered());
    // With no view chosen there is no length for a step either, and the step button has no
    // caption.
    for (QRadioButton *b : {window->rbtn_dayView, window->rbtn_weekView, window->rbtn_workWeekView,
                            window->rbtn_monthView})
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(window->Step_Prev->text().isEmpty());
    serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 119"));
}

TEST_F(TaskCalendar, TheTaskGridKeepsItsColumnsWhenClosedAndInASavedSet)
{
    // Two places are written to: the layout stored when the window closes, and the saved sets of
    // this form. Both are emptied, so that other cases open with the standard columns.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'TASK_OLD_GRID'"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 119"));
    });
    // Columns as the person left them: the subject wide, the e-mail hidden, the
    // administrator dragged to the front.
    const auto arrange = [](TfrmCalendar *w, int subjectWidth, bool mailHidden, int adminPlace) {
        // The columns are named by their place in the model: 2 is the subject, 5 the e-mail and 10
        // the administrator. Resizing and hiding take these numbers whatever the order on the
        // screen is, whereas moveSection counts by the places shown, hence the visualIndex.
        QHeaderView *h = w->cxGridTask->horizontalHeader();
        h->resizeSection(2, subjectWidth);
        h->setSectionHidden(5, mailHidden);
        h->moveSection(h->visualIndex(10), adminPlace);
    };
    const auto shown = [](TfrmCalendar *w) {
        const QHeaderView *h = w->cxGridTask->horizontalHeader();
        // Puts the three properties into one text, in the order width, hidden, place: "333 1 0" is
        // a subject of 333 pixels, a hidden e-mail and the administrator in front.
        return QStringLiteral("%1 %2 %3").arg(h->sectionSize(2)).arg(h->isSectionHidden(5)).arg(h->visualIndex(10));
    };
    arrange(window.get(), 333, true, 0);
    // The layout is written when the window closes. It is read from the table in the next check,
    // before another window can touch it.
    window->close();
    // The first number is the width and the second the place on the screen. The subject stood at 2
    // and is at 3 now, because the administrator was moved in front of it.
    EXPECT_EQ(stored(QStringLiteral("select data_value from saved_form_datas where form_name = 'TASK_OLD_GRID' "
                                    "and key_value = 'SUBJECT'")),
              QStringLiteral("333|3|-1|y|0")) << "after the administrator moved before it";
    // Prepare is not called here: building the window is enough to bring the stored columns back.
    auto again = std::make_unique<TfrmCalendar>();
    EXPECT_EQ(shown(again.get()), QStringLiteral("333 1 0")) << "opened again as it was left";
    again.reset();

    // A saved set brings its own columns back with the next search.
    window = std::make_unique<TfrmCalendar>();
    window->Prepare(11, QString(), 2, true, 0, false);
    arrange(window.get(), 250, false, 3);
    QTest::mouseClick(window->eSubject, Qt::LeftButton);
    // Any change would do; a search that has not been altered cannot be run, and without a run the
    // set cannot be saved.
    typeText(window->eSubject, QStringLiteral("a"));
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Széles tárgy"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // The columns are disturbed after the set was saved. They differ from the set in width, hiding
    // and place, so none of the three can pass by chance.
    arrange(window.get(), 90, true, 0);
    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    EXPECT_EQ(shown(window.get()), QStringLiteral("250 0 3"));
}

namespace {

// Chooses one criterion by its button ("Nem" ticked when negated), searches and gives
// the tasks listed; the list waits for the search.
QList<int> tcalSearchBy(TfrmCalendar *w, TZButton *button, QCheckBox *notBox, bool negate)
{
    // Clears the criteria first, so that the one chosen by the button stands alone. The box for
    // "Nem" is ticked after the choice and before the search.
    QTest::mouseClick(w->b_criteria_delete, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    if (negate)
        QTest::mouseClick(notBox, Qt::LeftButton);
    EXPECT_TRUE(w->Tasks().isEmpty()) << "the list waits for the search";
    QTest::mouseClick(w->bSearch, Qt::LeftButton);
    // Taken before the box is unticked: that click changes the criteria again, and a changed
    // search empties the list. The unticking itself is needed because clearing the criteria leaves
    // these boxes alone.
    const QList<int> listed = tcalListed(w);
    if (negate)
        QTest::mouseClick(notBox, Qt::LeftButton);
    return listed;
}

} // namespace

// Task 1 is linked to the used vehicle HA-2025-0117 and the car NFR-311, task 4 to the
// new vehicle UJ-2026-0042 with the equipment "Titanium X" and the design "5 ajtós
// kombi"; both have other vehicle links as well.
TEST_F(TaskCalendar, TheVehicleCriteriaCountOnceChosenAndComeBackFromASetAsText)
{
    TaskLinkStandIns links({QStringLiteral("UJ-2026-0042"), QStringLiteral("HA-2025-0117"), QStringLiteral("NFR-311"),
                            QStringLiteral("titanium"), QStringLiteral("KOMBI")});
    QStringList &asked = links.asked;
    QTest::mouseClick(window->bMoreCriteria, Qt::LeftButton);
    const struct
    {
        const char *what;
        TZButton *TfrmCalendar::*button;
        QCheckBox *TfrmCalendar::*notBox;
        QList<int> expected, negated;
    } cases[] = {
        {"new vehicle", &TfrmCalendar::b_newcar, &TfrmCalendar::chk_not_newcar, {4}, {1}},
        {"used vehicle", &TfrmCalendar::b_usedcar, &TfrmCalendar::chk_not_usedcar, {1}, {4}},
        {"registration number", &TfrmCalendar::b_car, &TfrmCalendar::chk_not_car, {1}, {4}},
        {"equipment, any letter case", &TfrmCalendar::b_type, &TfrmCalendar::chk_not_ttype, {4}, {1}},
        {"design, any letter case", &TfrmCalendar::b_design, &TfrmCalendar::chk_not_design, {4}, {1}},
    };
    // Tried plain and with "Nem", a criterion swaps the two tasks. Since both have further links
    // to vehicles, "Nem" has to leave out a task that has the chosen one among several.
    for (const auto &c : cases)
        for (const bool negate : {false, true})
            EXPECT_EQ(tcalSearchBy(window.get(), window.get()->*c.button, window.get()->*c.notBox, negate),
                      negate ? c.negated : c.expected)
                << c.what << (negate ? " (not)" : "") << ' ' << dialogs.texts.join(u'|').toStdString();

    // Typed in and left, the text goes to the chooser as its search.
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    asked.clear();
    window->ce_car->setFocus();
    typeText(window->ce_car, QStringLiteral("nfr"));
    // Moving the focus to another field is what starts the lookup. The typed text reaches the
    // chooser unchanged, and the field then shows the full number it gave back.
    window->eSubject->setFocus();
    EXPECT_EQ(asked, QStringList{QStringLiteral("car:nfr")});
    EXPECT_EQ(window->ce_car->text(), QStringLiteral("NFR-311"));

    // A saved set brings the vehicle back as text, which counts once chosen again.
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    QTest::mouseClick(window->b_newcar, Qt::LeftButton);
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Új autó"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(window->ce_newcar->text(), QStringLiteral("UJ-2026-0042"));
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    // Both tasks are listed although the field shows a number: a vehicle that came back as mere
    // text does not narrow the search. Choosing it again below does, and task 4 remains.
    EXPECT_EQ(tcalListed(window.get()), (QList<int>{1, 4}));
    QTest::mouseClick(window->b_newcar, Qt::LeftButton);
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    EXPECT_EQ(tcalListed(window.get()), QList<int>{4});
    serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 119"));
}

// The task write keeps every link it is given: task 1 takes the marketing action 12,
// the repair order MSZ-2026/000501 and the buyer order VR-2026/000031 (a task keeps the
// numbers of its orders, as the task editor writes them; a chosen buyer order's number
// is read from the order itself), task 4 others. The choosers of those records belong
// to later areas; here their openers stand in, and without them choosing says the
// function is not available.
TEST_F(TaskCalendar, TheActionRepairOrderAndBuyerOrderCriteriaCountTheChosenRecord)
{
    const auto link = [](int task, int action, const QString &workform, const QString &order) {
        // Calls the procedure that the task is written with, so the links take the same way as in
        // the program and not a plain update. Both tasks get the same car but different actions
        // and orders, so the three criteria below can tell them apart.
        qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_TASK"),
                                          {{QStringLiteral("pTASK_ID"), task},
                                           {QStringLiteral("pLINK_ACTION"), action},
                                           {QStringLiteral("pLINK_WORKFORM"), workform},
                                           {QStringLiteral("pLINK_ORDER"), order},
                                           {QStringLiteral("pLINK_CAR"), QStringLiteral("NFR-311")},
                                           {QStringLiteral("pwhy_modified"), QString()}},
                                          {QStringLiteral("pTASK_ID")});
    };
    // ASSERT_NO_THROW stops the case if the write fails; the searches below would have nothing to
    // tell apart without the links.
    ASSERT_NO_THROW(link(1, 12, QStringLiteral("MSZ-2026/000501"), QStringLiteral("VR-2026/000031")));
    // Task 4's order numbers are the other tasks' ids: an id never matches a number.
    ASSERT_NO_THROW(link(4, 13, QStringLiteral("501"), QStringLiteral("9301")));
    // The four links are read as one text, so that a value put into a neighbouring column would
    // show as well.
    EXPECT_EQ(serverRow(QStringLiteral("select link_action || '|' || link_workform || '|' || link_order || '|' || "
                                       "link_car from task where task_id = 1"))
                  .at(0)
                  .toString(),
              QStringLiteral("12|MSZ-2026/000501|VR-2026/000031|NFR-311"));

    QTest::mouseClick(window->bMoreCriteria, Qt::LeftButton);
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    // The count is taken before the click, because the last message is of use only if the click
    // has really added one.
    const int shownBefore = int(dialogs.texts.size());
    QTest::mouseClick(window->b_action, Qt::LeftButton);
    ASSERT_GT(int(dialogs.texts.size()), shownBefore);
    EXPECT_TRUE(dialogs.texts.last().contains(TModuleOpeners::NotAvailableText({QStringLiteral("marketing")})))
        << dialogs.texts.last().toStdString();

    // Created after the check above, which needs the choosers to be absent. The list of texts is
    // empty because the openers below bring their own results.
    TaskLinkStandIns links({});
    QStringList &asked = links.asked;
    links.opener(QStringLiteral("ChooseMarketingAction"), 12, QStringLiteral("Téli gumi akció"));
    links.opener(QStringLiteral("ChooseRepairOrder"), 501, QStringLiteral("MSZ-2026/000501"));
    // The chooser gives 9301 as id and as text, and task 4 holds that very number as its order.
    // Task 1, with VR-2026/000031, is found just when the number is read from the order and the id
    // is not compared. Repair order 501 sets the same trap.
    links.opener(QStringLiteral("ChooseBuyerOrderItems"), 9301, QStringLiteral("9301"));
    const struct
    {
        const char *what;
        TZButton *TfrmCalendar::*button;
        QCheckBox *TfrmCalendar::*notBox;
    } cases[] = {
        {"action", &TfrmCalendar::b_action, &TfrmCalendar::chk_not_action},
        {"repair order", &TfrmCalendar::b_workform, &TfrmCalendar::chk_not_wkf},
        {"buyer order", &TfrmCalendar::b_buyorder, &TfrmCalendar::chk_not_order},
    };
    // The same two answers hold for the three criteria: the chosen record belongs to task 1, and
    // "Nem" leaves task 4.
    for (const auto &c : cases)
        for (const bool negate : {false, true})
            EXPECT_EQ(tcalSearchBy(window.get(), window.get()->*c.button, window.get()->*c.notBox, negate),
                      negate ? QList<int>{4} : QList<int>{1})
                << c.what << (negate ? " (not)" : "");

    // Typed in and left, the text goes to the chooser as the number searched for.
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    asked.clear();
    window->ce_workform->setFocus();
    // Here the typed text is a part of the number. It is handed over as it stands, and the field
    // takes the full number of the chosen order.
    typeText(window->ce_workform, QStringLiteral("501"));
    window->eSubject->setFocus();
    EXPECT_EQ(asked, QStringList{QStringLiteral("ChooseRepairOrder:501")});
    EXPECT_EQ(window->ce_workform->text(), QStringLiteral("MSZ-2026/000501"));

    // A saved set keeps the action and the orders with their records, apart from the
    // ticked administrators and statuses, and they count at once.
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    QTest::mouseClick(window->b_action, Qt::LeftButton);
    QTest::mouseClick(window->b_buyorder, Qt::LeftButton);
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    ASSERT_EQ(tcalListed(window.get()), QList<int>{1});
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Téli akció"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    QTest::mouseClick(window->b_criteria_delete, Qt::LeftButton);
    EXPECT_TRUE(window->ceAction->text().isEmpty());
    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(window->ceAction->text(), QStringLiteral("Téli gumi akció"));
    EXPECT_EQ(window->ce_buyorder->text(), QStringLiteral("VR-2026/000031"));
    EXPECT_TRUE(window->ce_workform->text().isEmpty());
    // The ids of the people, the statuses and the records are kept in the same set. After loading,
    // person 11 and status 1 must be ticked and nothing else, so neither the 12 of the action nor
    // the 9301 of the order may end up among them.
    EXPECT_EQ(CrmCheckedIds(window->dbc_administrator), QList<int>{11}) << "the administrators are not mixed up";
    EXPECT_EQ(CrmCheckedIds(window->dbc_status), QList<int>{1});
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    // Unlike a vehicle, the action and the order count straight after loading, without being
    // chosen again.
    EXPECT_EQ(tcalListed(window.get()), QList<int>{1});
    serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 119"));
}

// The task editor's links: the choosers of other areas stand in (without them each says
// that it is not available), every link is stored, read back, kept while untouched and
// dropped once typed away.
TEST_F(TaskCalendar, TheEditorsLinksAreChosenShownAndSaved)
{
    const TaskPickerRights rights;
    TaskLinkStandIns links({QStringLiteral("UJ-2026-0042"), QStringLiteral("HA-2025-0117"), QStringLiteral("NFR-311"),
                            QStringLiteral("Titanium X"), QStringLiteral("5 ajtós kombi")});
    QStringList &asked = links.asked;
    links.customer(3, QStringLiteral("Alpen Autohandel GmbH"));
    QTest::mouseClick(window->bTaskInsert, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    // The registers of later areas are not there yet.
    const struct
    {
        // A row ties a button to the field it fills and to the area its chooser belongs to, whose
        // name appears in the message.
        TZButton *TfrmCalendar::*button;
        QLineEdit *TfrmCalendar::*edit;
        const char *area;
    } missing[] = {{&TfrmCalendar::bAction_data, &TfrmCalendar::ceAction_data, "marketing"},
                   {&TfrmCalendar::bWorkform_data, &TfrmCalendar::ce_workform_data, "service"},
                   {&TfrmCalendar::bBuyorder_data, &TfrmCalendar::ce_buyorder_data, "stock"}};
    for (const auto &m : missing) {
        dialogs.texts.clear();
        QTest::mouseClick(window.get()->*m.button, Qt::LeftButton);
        ASSERT_EQ(dialogs.texts.size(), 1) << m.area;
        EXPECT_EQ(dialogs.texts.first(), TModuleOpeners::NotAvailableText({QLatin1String(m.area)}));
        EXPECT_TRUE((window.get()->*m.edit)->text().isEmpty()) << m.area;
    }
    // Registered after the loop above, which relies on these three being absent.
    links.opener(QStringLiteral("ChooseMarketingAction"), 12, QStringLiteral("Téli gumi akció"));
    links.opener(QStringLiteral("ChooseRepairOrder"), 501, QStringLiteral("MSZ-2026/000501"));
    links.opener(QStringLiteral("ChooseBuyerOrderItems"), 9301, QStringLiteral("9301"));

    PickTaskType(window->bTaskType_data, QStringLiteral("Telefonhívás"));
    typeText(window->eSubject_data, QStringLiteral("Kuga bemutató"));
    // The customer is chosen before the other links, because the chooser of buyer orders is opened
    // for him; the check of its first argument below expects his id, 3.
    QTest::mouseClick(window->bPartner_data, Qt::LeftButton);
    EXPECT_EQ(window->cePartner_data->text(), QStringLiteral("Alpen Autohandel GmbH"));
    EXPECT_FALSE(window->Memo_customer->toPlainText().isEmpty()) << "the customer's address";
    window->dbc_custype_data->setCurrentIndex(window->dbc_custype_data->findText(QStringLiteral("Cég")));
    asked.clear();
    for (TZButton *b : {window->bAction_data, window->bCar_data, window->bWorkform_data, window->bBuyorder_data,
                        window->bType_data, window->bDesign_data, window->bNewcar_data, window->bUsedcar_data})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(links.openerArgs.value(QStringLiteral("ChooseBuyerOrderItems")).value(0).toInt(), 3)
        << "the orders of the task's customer";
    PickTaskBrand(window->bBrand_data, QStringLiteral("FORD"));
    tcalTick(window->ceModel_data, QStringLiteral("Kuga"), true);
    typeText(window->ce_cartype_desc_data, QStringLiteral("Kuga PHEV"));
    // Typed over and left, the text goes to the chooser again.
    asked.clear();
    window->ce_car_data->setFocus();
    // The text is added behind the number already there, so the chooser is asked for "NFR-311x".
    // It answers with NFR-311 again, which is what the stored row must hold.
    typeText(window->ce_car_data, QStringLiteral("x"));
    window->eSubject_data->setFocus();
    EXPECT_EQ(asked, QStringList{QStringLiteral("car:NFR-311x")});
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    const int id = window->CurrentTaskId();
    // Reads the thirteen links in a fixed order. It is used once after the insert and again after
    // the change of the subject, and the two results must be the same.
    const QString linkSql = QStringLiteral(
        "select link_customer, link_cus_type, link_action, link_car, link_workform, link_order, link_brand, "
        "link_model, link_ncartype, link_design, link_newcar, link_usedcar, link_cartypedesc from task where "
        "task_id = %1");
    // Some links are stored as ids (customer, customer type, action and make), the others as the
    // text shown. The buyer order is stored by its own number, though the chooser gave 9301.
    EXPECT_EQ(serverRow(linkSql.arg(id)),
              (QJsonArray{3, 2, 12, "NFR-311", "MSZ-2026/000501", "VR-2026/000031", 1, "Kuga", "Titanium X",
                          "5 ajtós kombi", "UJ-2026-0042", "HA-2025-0117", "Kuga PHEV"}));

    // Read back, with the action's name and category in the list.
    window->SelectTask(4);
    // Another task is selected in between, so that the fields are really emptied or filled anew
    // and the values checked afterwards come from the stored row. An empty link is compared as an
    // empty text, hence the nvl.
    EXPECT_EQ(window->ce_workform_data->text(),
              stored(QStringLiteral("select nvl(link_workform, '') from task where task_id = 4")));
    window->SelectTask(id);
    EXPECT_EQ(window->cePartner_data->text(), QStringLiteral("Alpen Autohandel GmbH"));
    EXPECT_FALSE(window->Memo_customer->toPlainText().isEmpty());
    EXPECT_EQ(window->dbc_custype_data->currentText(), QStringLiteral("Cég"));
    EXPECT_EQ(window->ceAction_data->text(), QStringLiteral("Téli gumi akció"));
    // The cells are collected by the heading of their column, so the check does not depend on the
    // order of the columns.
    QMap<QString, QString> shown;
    const int listRow = window->cxGridTask->currentRow();
    ASSERT_GE(listRow, 0);
    for (int c = 0; c < window->cxGridTask->columnCount(); ++c)
        shown[window->cxGridTask->horizontalHeaderItem(c)->text()] = window->cxGridTask->item(listRow, c)->text();
    EXPECT_EQ(shown.value(QStringLiteral("Akció")), QStringLiteral("Téli gumi akció"));
    EXPECT_EQ(shown.value(QStringLiteral("Akció kategória")), QStringLiteral("Szezonális akció"));
    EXPECT_EQ(shown.value(QStringLiteral("Modell")), QStringLiteral("Kuga PHEV"));
    EXPECT_EQ(window->ce_buyorder_data->text(), QStringLiteral("VR-2026/000031"));
    EXPECT_EQ(window->TBrand_data->text(), QStringLiteral("FORD"));
    EXPECT_EQ(qiro::crm::TaskModelsTicked(window->ceModel_data), QStringList{QStringLiteral("Kuga")});
    EXPECT_EQ(window->TDesign_data->text(), QStringLiteral("5 ajtós kombi"));
    EXPECT_EQ(window->ce_usedcar_data->text(), QStringLiteral("HA-2025-0117"));

    // A change of the subject keeps every link; a link typed away is dropped.
    QTest::mouseClick(window->btn_task_modify, Qt::LeftButton);
    ASSERT_TRUE(window->ModifyMode());
    // The field is not emptied first, so the text is added to the subject. The links are not
    // touched at all, which is the point: the save sends them again, and none may be lost.
    typeText(window->eSubject_data, QStringLiteral(" (2)"));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->ModifyMode()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(serverRow(linkSql.arg(id)),
              (QJsonArray{3, 2, 12, "NFR-311", "MSZ-2026/000501", "VR-2026/000031", 1, "Kuga", "Titanium X",
                          "5 ajtós kombi", "UJ-2026-0042", "HA-2025-0117", "Kuga PHEV"}));
    window->SelectTask(id);
    QTest::mouseClick(window->btn_task_modify, Qt::LeftButton);
    ASSERT_TRUE(window->ModifyMode());
    // The text is selected and removed with a key, as a user would do it, so the field notices the
    // change and lets go of its record.
    for (QLineEdit *edit : {window->ce_buyorder_data, window->TType_data}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    ClearTaskLinkByTyping(window->TBrand_data);
    EXPECT_EQ(window->ceModel_data->count(), 0) << "a make typed away offers no models";
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->ModifyMode()) << dialogs.texts.join(u'|').toStdString();
    // A dropped link is expected as null and shown here as a dash or 0. The models went together
    // with the make, although they were not touched, and the design stayed.
    EXPECT_EQ(serverRow(QStringLiteral("select nvl(link_order, '-') || '|' || nvl(link_ncartype, '-') || '|' || "
                                       "nvl(link_brand, 0) || '|' || nvl(link_model, '-') || '|' || link_design "
                                       "from task where task_id = %1")
                            .arg(id)),
              QJsonArray{"-|-|0|-|5 ajtós kombi"});
    serverSql(QStringLiteral("update task set deleted = 'y' where task_id = %1").arg(id));
}

TEST_F(TaskCalendar, TheTaskListIsListedThroughTheGridsPrintAndExport)
{
    QList<TGridExportPrintArgs> calls;
    // The handler of the print and export window is replaced by one that just notes its arguments,
    // so no window opens. It writes into calls by reference; the guard is declared later than
    // calls and so runs earlier, which puts the former handler back while the list still exists.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&calls](const TGridExportPrintArgs &args) { calls << args; });
    const auto restore = qScopeGuard([previous] { SetGridExportPrintHandler(previous); });
    QTabBar *bar = window->pctrlTask->tabBar();
    // The page is changed by a click on its tab, as the listing works on the page in front.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(TfrmCalendar::ListPage).center());
    ASSERT_EQ(window->pctrlTask->currentIndex(), int(TfrmCalendar::ListPage));
    ASSERT_FALSE(window->Tasks().isEmpty());
    ASSERT_TRUE(window->btnListing->isEnabled());
    QTest::mouseClick(window->btnListing, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    // The grid itself is handed over, so what is printed or exported follows the rows and columns
    // as they are shown.
    EXPECT_EQ(calls.first().control, window->cxGridTask);
    EXPECT_EQ(calls.first().title, QStringLiteral("Feladatok"));
    // A changed search empties the list until it is loaded: nothing to list.
    typeText(window->eSubject, QStringLiteral("nincs ilyen"));
    EXPECT_FALSE(window->btnListing->isEnabled());
}

// A call-back task of a repair order or a vehicle hand-over comes with the vehicle deal,
// the vehicle and the repair order it is about, and keeps them when saved.
TEST_F(TaskCalendar, ACallBackTaskKeepsTheVehicleAndRepairOrderItIsAbout)
{
    const QDateTime start = QDateTime(qiro::ClockToday().addDays(3), QTime(9, 30));
    // This entry is for other windows: it starts a new task with the fields given and saves
    // nothing by itself. The call carries the subject, customer 3 with his name, the start, and
    // the record of links, which begins with the address shown in the memo.
    window->StartCallbackTask(1, QString(), QStringLiteral("Visszahívás javítás után"), 3,
                              QStringLiteral("Alpen Autohandel GmbH"), start,
                              {QStringLiteral("Wien, Ringstraße 1"), QStringLiteral("UJ-2026-0042"),
                               QStringLiteral("NFR-311"), QStringLiteral("MSZ-2026/000501"), 7, 501});
    ASSERT_TRUE(window->NewMode());
    EXPECT_EQ(window->Memo_customer->toPlainText(), QStringLiteral("Wien, Ringstraße 1"));
    EXPECT_EQ(window->ce_workform_data->text(), QStringLiteral("MSZ-2026/000501"));
    // No end is passed in, so the task gets a quarter of an hour: from 09:30 to 09:45.
    EXPECT_EQ(window->deWorkEnd->dateTime(), start.addSecs(15 * 60));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    const int id = window->CurrentTaskId();
    // The links came in through the call and not through a chooser, and have to be stored just the
    // same.
    EXPECT_EQ(serverRow(QStringLiteral("select link_customer, link_newcar, link_car, link_workform, subject from task "
                                       "where task_id = %1")
                            .arg(id)),
              (QJsonArray{3, "UJ-2026-0042", "NFR-311", "MSZ-2026/000501", "Visszahívás javítás után"}));
    serverSql(QStringLiteral("update task set deleted = 'y' where task_id = %1").arg(id));
}

// The calendar prints on the paper of the dealership's printers, A4, a job titled as the
// calendar; the page reads: its title and every hour of the day whole, at the size asked,
// inside the page.
TEST_F(TaskCalendar, PrintShowsThePreviewOnA4PaperAndThePageReads)
{
    QPageLayout layout;
    QString job;
    OnModalWindow<QPrintPreviewDialog> answer([&](QPrintPreviewDialog *preview) {
        // The layout and the job's name are copied while the preview is open, because the printer
        // belongs to the dialog. If there is none, both stay empty and the checks below fail.
        if (QPrinter *printer = preview->printer()) {
            layout = printer->pageLayout();
            job = printer->docName();
        }
        preview->reject();
    });
    window->ZButton2Click();
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(job, QStringLiteral("Feladat naptár"));
    QStringList expected{QStringLiteral("Feladat naptár")};
    // Adds ten texts, from "07:00" to "16:00"; the width of 2 with a leading zero gives 7 as "07".
    // These are the hours the printed page has to show besides its title.
    for (int hour = 7; hour < 17; ++hour)
        expected << QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    // The page the preview shows, printed to a PDF.
    const QStringList faults = qiro::test::PrintedPageFaults(layout, [&](QPrinter *p) { window->PrintCalendar(p); }, expected);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The search's partner is chosen through the customer chooser (its button, or leaving it
// with a typed name) and then narrows the tasks to that customer; the search's and the
// editor's customer edits open the chooser by themselves once the installation's number
// of characters is typed.
TEST_F(TaskCalendar, TheSearchsPartnerIsChosenAndTheCustomerEditsLookUpByThemselves)
{
    // Looks for a customer who fits the case instead of naming one: the one of the person's first
    // open task, with his name and the number of open tasks that person has for him. The
    // sub-select counts under the same conditions as the window's search, so the two numbers can
    // be compared.
    const QJsonArray linked = serverRow(QStringLiteral(
        "select t.link_customer, c.cus_name, (select count(*) from task x where x.administrator = 11 and "
        "x.deleted is null and x.task_status_id = 1 and x.link_customer = t.link_customer) from task t, customer c "
        "where c.cus_id = t.link_customer and t.administrator = 11 and t.deleted is null and t.task_status_id = 1 "
        "order by t.task_id"));
    ASSERT_EQ(linked.size(), 3);
    const int customer = linked.at(0).toVariant().toInt();
    const QString name = linked.at(1).toString();
    const int count = linked.at(2).toVariant().toInt();
    // If he had as many tasks as are listed, the search below could pass without having narrowed
    // anything.
    ASSERT_LT(count, int(window->Tasks().size())) << "the partner narrows the list";
    QStringList asked;
    // Takes the place of the customer chooser until the end of the case. It notes the text it was
    // asked with, writes the customer's name into the same reference and returns his id, which the
    // window takes as a choice.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(),
                          [&](QWidget *, int, QString &text, int) {
                              asked << text;
                              text = name;
                              return customer;
                          });
    QTest::mouseClick(window->bPartner, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(window->ePartner->text(), name);
    ASSERT_TRUE(window->bSearch->isEnabled()) << "a chosen partner is a changed search";
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    EXPECT_EQ(int(window->Tasks().size()), count);
    // The count alone could be right with the wrong rows, so the customer is checked in each one.
    for (const QVariantMap &task : window->Tasks())
        EXPECT_EQ(task.value(QStringLiteral("LINK_CUSTOMER")).toInt(), customer);

    // A name typed and left is looked up as well.
    asked.clear();
    window->ePartner->setFocus();
    window->ePartner->clear();
    QTest::keyClicks(window->ePartner, QStringLiteral("x"));
    // One letter is fewer than the number that opens the chooser by itself, so it is leaving the
    // field that asks here.
    window->eSubject->setFocus();
    EXPECT_EQ(asked, QStringList{QStringLiteral("x")});

    // The number belongs to the installation and is read from the server. It has to be above 1,
    // because the check that follows types one letter fewer and needs at least one.
    const int chars = stored(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    ASSERT_GT(chars, 1);
    const QString typed = QStringLiteral("Kovacs Janos").left(chars);
    asked.clear();
    window->ePartner->setFocus();
    window->ePartner->clear();
    // With a setting of 4, the first three letters must ask nothing, and the fourth opens the
    // chooser once with the four typed so far.
    QTest::keyClicks(window->ePartner, typed.left(chars - 1));
    EXPECT_TRUE(asked.isEmpty());
    QTest::keyClicks(window->ePartner, typed.right(1));
    EXPECT_EQ(asked, QStringList{typed}) << "the search's partner";

    asked.clear();
    QTest::mouseClick(window->bTaskInsert, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    window->cePartner_data->setFocus();
    window->cePartner_data->clear(); // the new task starts with the search's partner
    QTest::keyClicks(window->cePartner_data, typed);
    EXPECT_EQ(asked, QStringList{typed}) << "the editor's customer";
}

// Opened on a customer without tasks the calendar is empty, and "Keres" stands ready for
// another search; opened on the person's own tasks there is nothing to search for yet.
TEST_F(TaskCalendar, AnEmptyFirstListLeavesTheSearchReady)
{
    // Finds the customer with the lowest id whom no task is linked to, so the case does not depend
    // on a fixed one. Without such a customer the minimum is null and reads as 0, which the next
    // check catches.
    const int idle = serverRow(QStringLiteral("select min(c.cus_id) from customer c where not exists (select 1 "
                                              "from task t where t.link_customer = c.cus_id)"))
                         .at(0)
                         .toVariant()
                         .toInt();
    ASSERT_GT(idle, 0);
    EXPECT_FALSE(window->Tasks().isEmpty());
    EXPECT_FALSE(window->bSearch->isEnabled()) << "the person's tasks are listed";
    TfrmCalendar other;
    // Opened with 3 instead of the fixture's 2, the first argument is taken as a customer and not
    // as a person.
    other.Prepare(idle, QString(), 3, true, 0, false);
    other.resize(1300, 900);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_TRUE(other.Tasks().isEmpty());
    // A search started by the user may say that it found nothing; the one made by opening the
    // window has to stay silent.
    EXPECT_TRUE(dialogs.texts.isEmpty()) << "no \"No Data Found !\" when it opens";
    EXPECT_TRUE(other.bSearch->isEnabled());
}

// Opened with all subordinates, every person is ticked and so is "Összes beosztott"; the
// Delete key in the list of people leaves only the logged-in user ticked, takes
// "Összes beosztott" off and makes the search a changed one.
TEST_F(TaskCalendar, DeleteInThePeopleLeavesTheUserAlone)
{
    // Szűcs Erika works under Fekete Gábor.
    serverSql(QStringLiteral("insert into cus_link_tree (cus_link_1, cus_link_2, priority, cus_link_tree_id) "
                             "values (11, 12, 9, 9903)"));
    // The tie between the two people decides who counts as a subordinate, so it must not stay for
    // the other cases.
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from cus_link_tree where cus_link_tree_id = 9903")); });
    TfrmCalendar w;
    w.resize(1300, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Prepared with true at the end, so person 12, tied to 11 above, is loaded and ticked as well.
    // The checks that follow make sure of this state, since the key has something to do just when
    // more than one person is ticked.
    w.Prepare(11, QString(), 2, true, 0, true);
    ASSERT_EQ(w.dbc_administrator->count(), 2);
    EXPECT_TRUE(w.chk_alluser->isChecked()) << "opened with all subordinates";
    ASSERT_FALSE(w.bSearch->isEnabled());
    ASSERT_EQ(CrmCheckedIds(w.dbc_administrator).size(), 2);
    // The key is handled by the list, so it needs the focus first.
    w.dbc_administrator->setFocus();
    QTest::keyClick(w.dbc_administrator, Qt::Key_Delete);
    EXPECT_EQ(CrmCheckedIds(w.dbc_administrator), QList<int>{11});
    EXPECT_FALSE(w.chk_alluser->isChecked());
    // The search was locked before the key, as its result was up to date. That it is open now, and
    // the list empty, shows that the change of the ticks was noticed although no box was clicked.
    EXPECT_TRUE(w.bSearch->isEnabled());
    EXPECT_TRUE(w.Tasks().isEmpty()) << "the list waits for the search";
}
