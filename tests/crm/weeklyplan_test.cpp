// The weekly planner against the reference server, driven with the mouse and keys:
// the user's tasks in their week and person with the calls beside them, moving a task
// (what reached the server; a refused move put back), editing and new items (the
// question before leaving an edited item, the checks, a group task), who may change
// which item, calls deleted but kept on red, the history of a task and the daily
// closing's counts.

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "crmmodal.h"
#include "pdfread.h"
#include "widgets/printedpage.h"
#include "base/datetext.h"
#include "widgets/widgettestsupport.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "crm/crmmodule.h"
#include "crm/deferment.h"
#include "crm/weeklyplan.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QScrollBar>
#include <QSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using qiro::test::typeText;
using shelltest::CrmServerSuite;

TEST(WeeklyPlannerRules, WeekNamedayAndDaysBack)
{
    const struct
    {
        QDate date, monday;
    } weeks[] = {{QDate(2026, 12, 17), QDate(2026, 12, 14)},
                 {QDate(2026, 12, 14), QDate(2026, 12, 14)},
                 {QDate(2026, 12, 20), QDate(2026, 12, 21)}, // a Sunday shows the week after it
                 {QDate(2027, 1, 2), QDate(2026, 12, 28)}};
    for (const auto &w : weeks)
        EXPECT_EQ(PlannerWeekStart(w.date), w.monday) << w.date.toString(Qt::ISODate).toStdString();

    const struct
    {
        QDate date, nameday;
    } namedays[] = {{QDate(2024, 2, 24), QDate()}, // the leap day
                    {QDate(2024, 2, 25), QDate(2001, 2, 24)},
                    {QDate(2024, 2, 29), QDate(2001, 2, 28)},
                    {QDate(2024, 3, 1), QDate(2001, 3, 1)},
                    {QDate(2024, 2, 23), QDate(2001, 2, 23)},
                    {QDate(2025, 2, 24), QDate(2001, 2, 24)}};
    for (const auto &n : namedays)
        EXPECT_EQ(PlannerNamedayDay(n.date), n.nameday) << n.date.toString(Qt::ISODate).toStdString();

    const QDateTime evening(QDate(2026, 12, 17), QTime(20, 0)); // rounds to the 18th
    EXPECT_EQ(PlannerDaysToCover(evening, QDate(2026, 11, 7), 10), 42) << "41 days back";
    EXPECT_EQ(PlannerDaysToCover(evening, QDate(2026, 12, 8), 10), 10) << "within the days shown";
    EXPECT_EQ(PlannerDaysToCover(evening, QDate(2026, 12, 7), 10), 12);
}

namespace {

class WeeklyPlanner : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The cases add, move and change tasks the others show.
        keepRows(QStringLiteral("task"));
        // Kiss Anna's own diary (user and worker 2).
        login();
        window = std::make_unique<Tweeklyplan_frm>();
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->cxCal->ScrollToTime(QTime(8, 0));
        s_server->requests(true);
    }
    void TearDown() override
    {
        window.reset();
        CrmServerSuite::TearDown();
    }
    static QStringList procedures()
    {
        QStringList out;
        for (const auto &r : s_server->requests(true))
            // The counters are read after every change; only the writes are looked at.
            if (r.method == QLatin1String("db.execute_procedure") &&
                r.params.at(0).toString().compare(QLatin1String("task_statistics_1"), Qt::CaseInsensitive) != 0)
                out << r.params.at(0).toString().toUpper();
        return out;
    }
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
    int eventOf(int taskId) const { return window->cxCal->FindEvent(QStringLiteral("TASK_ID"), taskId); }
    QList<int> taskIds() const
    {
        QList<int> ids;
        for (const QVariantMap &row : window->Tasks())
            ids << row.value(QStringLiteral("task_id")).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Shows the day of the task (every user's column at full width) and clicks its event.
    void clickEvent(int taskId)
    {
        const int ev = eventOf(taskId);
        ASSERT_GE(ev, 0) << taskId;
        const TZcxSchedulerEvent &e = window->cxCal->Event(ev);
        window->ApplyView(0, e.Start.date());
        window->cxCal->ScrollToTime(e.Start.time().addSecs(-3600));
        const QRect r = window->cxCal->EventRect(eventOf(taskId));
        ASSERT_TRUE(r.isValid()) << taskId;
        QTest::mouseClick(window->cxCal->viewport(), Qt::LeftButton, {}, r.center());
    }
    void drag(const QPoint &from, const QPoint &to)
    {
        QWidget *vp = window->cxCal->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        QTest::mouseMove(vp, from + QPoint(0, 6));
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }
    // Drags the task's event by the given seconds on its own person.
    void dragBy(int taskId, qint64 secs)
    {
        clickEvent(taskId);
        const TZcxSchedulerEvent e = window->cxCal->Event(eventOf(taskId));
        const QPoint shift = window->cxCal->PointOf(e.Start.addSecs(secs), e.ResourceID) -
                             window->cxCal->PointOf(e.Start, e.ResourceID);
        const QPoint from = window->cxCal->EventRect(eventOf(taskId)).center();
        drag(from, from + shift);
    }
    void checkUser(int id, bool on)
    {
        for (int i = 0; i < window->dbc_administrator->count(); ++i)
            if (window->dbc_administrator->item(i)->data(Qt::UserRole).toInt() == id)
                window->dbc_administrator->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    std::unique_ptr<Tweeklyplan_frm> window;
};

} // namespace

TEST_F(WeeklyPlanner, ShowsTheUsersTasksInTheirWeekWithTheCallsBeside)
{
    EXPECT_EQ(window->CheckedUsers(), QList<int>{2});
    // Open and recently done tasks and the group task's own copy; no calls, no other user's
    // tasks. Her days in the worker schedule come without a task (id 0): the training, and
    // the demo leave while its weekday is in the week shown.
    QList<int> ids = taskIds();
    const qsizetype scheduleDays = ids.removeAll(0);
    EXPECT_EQ(ids, (QList<int>{8001, 8002, 8003, 8007})) << dialogs.texts.join(u'|').toStdString();
    EXPECT_GE(scheduleDays, 1);
    ASSERT_EQ(window->cxCal->Resources().size(), 1u);
    EXPECT_EQ(window->cxCal->Resources().front().ID, 2);
    EXPECT_EQ(window->cxCal->Resources().front().Name, QStringLiteral("Kiss Anna"));
    // The first task from today on is current, in its week.
    EXPECT_EQ(window->CurrentTaskId(), 8001);
    const QDate day = qiro::ClockToday().addDays(1);
    const std::vector<QDate> days = window->cxCal->VisibleDays();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days.front(), PlannerWeekStart(day));
    EXPECT_EQ(days.front().dayOfWeek(), 1);
    const TZcxSchedulerEvent &e = window->cxCal->Event(eventOf(8001));
    EXPECT_EQ(e.ResourceID, 2);
    EXPECT_EQ(e.Start, QDateTime(day, QTime(10, 0)));
    EXPECT_EQ(e.Caption,
              stored(QStringLiteral("select cus_name from customer where cus_id = %1").arg(kovacsJanosId())) +
                  QStringLiteral("\r") + QStringLiteral("Bemutató: új szabadidő-autó"));
    EXPECT_EQ(window->e_subject->text(), QStringLiteral("Bemutató: új szabadidő-autó"));
    EXPECT_EQ(window->de_start->DateTime(), QDateTime(day, QTime(10, 0)));
    EXPECT_EQ(window->e_duration->value(), 60);
    // The calls beside, in time order: hers of the coming days first (other areas' demo
    // data may give her calls further ahead).
    ASSERT_GE(window->g_tel->rowCount(), 2);
    EXPECT_EQ(window->g_tel->item(0, 4)->text(), QStringLiteral("Visszahívás: ajánlat pontosítása"));
    EXPECT_EQ(window->g_tel->item(0, 1)->checkState(), Qt::Checked) << "a fixed time";
    EXPECT_EQ(window->g_tel->item(1, 1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(window->l_dayly_task->text().isEmpty());

    // Calls in the calendar, then a second user: one resource each, the other's tasks too.
    QTest::mouseClick(window->chk_tel_in_cal, Qt::LeftButton);
    EXPECT_TRUE(taskIds().contains(8005));
    checkUser(3, true);
    EXPECT_EQ(window->cxCal->Resources().size(), 2u);
    EXPECT_TRUE(taskIds().contains(8004));
    EXPECT_TRUE(taskIds().contains(8008));
    EXPECT_EQ(window->cxCal->Event(eventOf(8004)).ResourceID, 3);

    // The daily closing counts open items up to today only: nothing is due.
    EXPECT_EQ(window->DailyClosingText(), QStringLiteral("Minden mai feladata és hívása elkészült."));
    serverSql(QStringLiteral("update task set start_time = datetime('now', 'start of day', '+8 hours') "
                             "where task_id in (8001, 8005)"));
    window->Reload(true, true);
    EXPECT_EQ(window->DailyClosingText(),
              QStringLiteral("1 elvégzetlen feladata van mára vagy korábbról!\n\r1 elmaradt hívása van mára vagy korábbról!"))
        << "the call in the calendar is not counted as a task";
    serverSql(QStringLiteral("update task set start_time = datetime(end_time, '-1 hours') where task_id = 8001"));
    serverSql(QStringLiteral("update task set start_time = datetime(end_time, '-15 minutes') where task_id = 8005"));
}

TEST_F(WeeklyPlanner, AScheduleDayBeforeTheFirstTaskDoesNotTakeItsPlace)
{
    // A leave of Kiss Anna early tomorrow, before her first task (8001 at 10:00): the
    // demo leave falls so on Tuesdays and Wednesdays.
    serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, w_start, w_end, guid) "
                             "values (8090, 2, 2, datetime('now', 'start of day', '+1 day', '+7 hours'), "
                             "datetime('now', 'start of day', '+1 day', '+9 hours'), 'WS-8090')"));
    const auto cleanup = qScopeGuard([] { serverSql(QStringLiteral("delete from worker_schedule where wschd_id = 8090")); });
    window.reset();
    window = std::make_unique<Tweeklyplan_frm>();
    window->resize(1400, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(taskIds().contains(0)) << "the leave is shown";
    EXPECT_EQ(window->CurrentTaskId(), 8001);
    EXPECT_EQ(window->e_subject->text(), QStringLiteral("Bemutató: új szabadidő-autó"));
    EXPECT_EQ(window->cxCal->VisibleDays().front(), PlannerWeekStart(qiro::ClockToday().addDays(1)));
}

TEST_F(WeeklyPlanner, MovingATaskWritesItAndARefusedMoveGoesBack)
{
    const QDate day = qiro::ClockToday().addDays(1);
    dragBy(8001, 3600);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("PROCESS_TASK_TIMES")}) << dialogs.texts.join(u'|').toStdString();
    const QJsonArray times =
        serverRow(QStringLiteral("select substr(start_time, 12, 5), substr(end_time, 12, 5) from task where task_id = 8001"));
    EXPECT_EQ(times.at(0).toString(), QStringLiteral("11:00"));
    EXPECT_EQ(times.at(1).toString(), QStringLiteral("12:00"));
    EXPECT_EQ(window->de_start->DateTime(), QDateTime(day, QTime(11, 0)));
    EXPECT_EQ(window->CurrentTaskId(), 8001);

    // The group task's own copy may be picked up by its giver, but goes back.
    const QDateTime groupStart = window->cxCal->Event(eventOf(8007)).Start;
    dragBy(8007, 3600);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Csoportos feladat nem mozgatható, csak módosítható!"));
    EXPECT_EQ(window->cxCal->Event(eventOf(8007)).Start, groupStart);
    EXPECT_TRUE(procedures().isEmpty());

    // Nagy Béla's own task: the server refuses it; the event goes back where it was.
    checkUser(3, true);
    const QDateTime otherStart = window->cxCal->Event(eventOf(8004)).Start;
    dragBy(8004, -3600);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("PROCESS_TASK_TIMES")});
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_EQ(window->cxCal->Event(eventOf(8004)).Start, otherStart);
    EXPECT_EQ(stored(QStringLiteral("select substr(start_time, 12, 5) from task where task_id = 8004")),
              QStringLiteral("13:00"));
}

TEST_F(WeeklyPlanner, EditedItemsAreSavedOnLeavingAndNewOnesAreChecked)
{
    clickEvent(8002);
    ASSERT_EQ(window->CurrentTaskId(), 8002);
    EXPECT_FALSE(window->b_save->isEnabled());
    window->e_subject->setFocus();
    window->e_subject->selectAll();
    typeText(window->e_subject, QStringLiteral("Próbaút két autóval"));
    EXPECT_TRUE(window->b_save->isEnabled());
    // Another event: the edit is offered for saving first.
    dialogs.answers.push_back(mrYes);
    clickEvent(8001);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Felírja a tételt?"));
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("UPDATE_TASK")});
    EXPECT_EQ(stored(QStringLiteral("select subject from task where task_id = 8002")), QStringLiteral("Próbaút két autóval"));
    EXPECT_EQ(window->CurrentTaskId(), 8001);
    EXPECT_EQ(window->cxCal->Event(eventOf(8002)).Caption.section(QLatin1Char('\r'), 1), QStringLiteral("Próbaút két autóval"));

    // A new task from a time picked on the calendar.
    const QDate day = qiro::ClockToday().addDays(3);
    window->ApplyView(0, day);
    window->cxCal->ScrollToTime(QTime(14, 0));
    const QPoint from = window->cxCal->PointOf(QDateTime(day, QTime(15, 0)), 2) + QPoint(3, 3);
    const QPoint to = window->cxCal->PointOf(QDateTime(day, QTime(16, 0)), 2) + QPoint(3, 3);
    drag(from, to);
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_TRUE(window->b_cancel->isVisible());
    EXPECT_FALSE(window->g_tel->isEnabled());
    EXPECT_EQ(window->de_start->DateTime(), QDateTime(day, QTime(15, 0)));
    EXPECT_EQ(window->e_duration->value(), 90) << "the selection runs to the end of the slot under the mouse";
    typeText(window->e_subject, QStringLiteral("Flottaajánlat bemutatása"));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 2) << "the task type is required";
    EXPECT_EQ(window->focusWidget(), window->dbc_tasktype);
    EXPECT_TRUE(procedures().isEmpty());
    window->dbc_tasktype->setCurrentIndex(window->dbc_tasktype->findData(3));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK")});
    const int id = window->CurrentTaskId();
    ASSERT_GT(id, 1000);
    const QJsonArray row = serverRow(QStringLiteral("select subject, administrator, mandator, task_type_id, "
                                                    "substr(start_time, 12, 5), substr(end_time, 12, 5) from task "
                                                    "where task_id = %1")
                                         .arg(id));
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("Flottaajánlat bemutatása"));
    EXPECT_EQ(row.at(1).toInt(), 2);
    EXPECT_EQ(row.at(2).toInt(), 2);
    EXPECT_EQ(row.at(3).toInt(), 3);
    EXPECT_EQ(row.at(4).toString(), QStringLiteral("15:00"));
    EXPECT_EQ(row.at(5).toString(), QStringLiteral("16:30"));
    EXPECT_GE(eventOf(id), 0) << "the new task is on the calendar";

    // A group task for both users.
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    typeText(window->e_subject, QStringLiteral("Közös ügyféllátogatás"));
    window->dbc_tasktype->setCurrentIndex(window->dbc_tasktype->findData(3));
    QTest::mouseClick(window->chk_groupped, Qt::LeftButton);
    EXPECT_TRUE(window->gb_users->isVisible());
    for (int i = 0; i < window->lb_available->count(); ++i)
        if (window->lb_available->item(i)->data(Qt::UserRole).toInt() == 3)
            window->lb_available->setCurrentRow(i);
    QTest::mouseClick(window->b_add_user, Qt::LeftButton);
    ASSERT_EQ(window->lb_selected->count(), 2);
    // Unchecking is refused while two users are chosen.
    QTest::mouseClick(window->chk_groupped, Qt::LeftButton);
    EXPECT_TRUE(window->chk_groupped->isChecked());
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASKS")}) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from task where subject = 'Közös ügyféllátogatás' and "
                                    "common_task_id is not null and administrator in (2, 3)")),
              QStringLiteral("2"));
}

// With no time picked on the calendar a new task and a new call start with their time
// empty; the times are typed as they are written or in figures only, and one that cannot
// be is told by its field and saves nothing.
TEST_F(WeeklyPlanner, WhatTheSaveAsksForIsMarkedInBothPanels)
{
    // The task panel needs its type and subject, the call panel its customer and subject.
    for (QWidget *field : std::initializer_list<QWidget *>{window->dbc_tasktype, window->e_subject,
                                                          window->ce_cus_tel, window->e_subject_tel}) {
        const TZCustomRequiredField *marker = GetRequiredField(field);
        EXPECT_TRUE(marker && marker->Required()) << field->objectName().toStdString();
    }
}

TEST_F(WeeklyPlanner, ANewItemsTimesStartEmptyAndAreTyped)
{
    ASSERT_FALSE(window->cxCal->SelectionStart().isValid());
    const auto hasFigures = [](const QString &text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    };
    const auto typeAt = [](QWidget *field, const QString &keys) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(6, field->height() / 2));
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, keys);
        QTest::keyClick(field, Qt::Key_Tab);
    };
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_FALSE(hasFigures(window->de_start->text())) << window->de_start->text().toStdString();
    EXPECT_FALSE(hasFigures(window->de_end->text())) << window->de_end->text().toStdString();
    typeText(window->e_subject, QStringLiteral("Tesztvezetés egyeztetése"));
    window->dbc_tasktype->setCurrentIndex(window->dbc_tasktype->findData(3));

    dialogs.texts.clear();
    typeAt(window->de_start, QStringLiteral("2027.02.30 10:00"));
    const QString told = QStringLiteral("Kezdés: \"2027.02.30. 10:00\" nem lehet időpont: nap: 30!");
    EXPECT_EQ(dialogs.texts, QStringList{told});
    EXPECT_EQ(window->de_start->text(), QStringLiteral("2027.02.30. 10:00")) << "what was typed stays";
    dialogs.texts.clear();
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts.join(u'|'), told) << "Mentés says why it takes no start";
    EXPECT_TRUE(window->NewMode());
    EXPECT_TRUE(procedures().isEmpty()) << dialogs.texts.join(u'|').toStdString();

    const QDate day = qiro::ClockToday().addDays(3);
    const QString figures = day.toString(QStringLiteral("yyyyMMdd"));
    typeAt(window->de_start, figures + QStringLiteral("1000"));
    typeAt(window->de_end, figures + QStringLiteral("1130"));
    EXPECT_EQ(window->de_end->text(), day.toString(QStringLiteral("yyyy.MM.dd.")) + QStringLiteral(" 11:30"));
    EXPECT_EQ(window->e_duration->value(), 90);
    dialogs.texts.clear();
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK")});
    const QJsonArray row = serverRow(QStringLiteral("select substr(start_time, 1, 16), substr(end_time, 1, 16) from "
                                                    "task where task_id = %1")
                                         .arg(window->CurrentTaskId()));
    EXPECT_EQ(row.at(0).toString(), day.toString(Qt::ISODate) + QStringLiteral(" 10:00"));
    EXPECT_EQ(row.at(1).toString(), day.toString(Qt::ISODate) + QStringLiteral(" 11:30"));

    // A new call: its time empty too, and typed in figures.
    QTest::mouseClick(window->rb_show_tel, Qt::LeftButton);
    ASSERT_TRUE(window->CallPanelShown());
    window->cxCal->SelectEvent(-1);
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_FALSE(hasFigures(window->de_start_tel->text())) << window->de_start_tel->text().toStdString();
    typeAt(window->de_start_tel, figures + QStringLiteral("0915"));
    EXPECT_EQ(window->de_start_tel->text(), day.toString(QStringLiteral("yyyy.MM.dd.")) + QStringLiteral(" 09:15"));
    EXPECT_EQ(window->de_original_tel->text(), window->de_start_tel->text()) << "a new call's first time follows it";
    QTest::mouseClick(window->b_cancel, Qt::LeftButton);

    // A call for a customer saved with its time emptied names the one time a call has.
    window->Prepare(0, QStringLiteral("Visszahívás"), 1, 2, kovacsJanosId(), 0, QDateTime(), QDateTime(), false, 0);
    ASSERT_TRUE(window->CallPanelShown());
    ASSERT_TRUE(window->NewMode());
    window->de_start_tel->SetDateTime(QDateTime());
    dialogs.texts.clear();
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Dátum és idő kötelező!")});
    EXPECT_TRUE(procedures().isEmpty());
    // A subject longer than a call keeps is told and kept as typed, never cut to fit.
    window->de_start_tel->SetDateTime(QDateTime(day, QTime(9, 15)));
    const QString longer(292, QLatin1Char('x'));
    window->e_subject_tel->setFocus();
    window->e_subject_tel->selectAll();
    QTest::keyClicks(window->e_subject_tel, longer);
    EXPECT_EQ(window->e_subject_tel->text(), longer);
    dialogs.texts.clear();
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("Tárgy: legfeljebb 200 karakter lehet, a beírt szöveg 292 karakter!")});
    EXPECT_TRUE(procedures().isEmpty());
    QTest::mouseClick(window->b_cancel, Qt::LeftButton);
}

TEST_F(WeeklyPlanner, OnlyTheGiverOrOwnerChangesAnItemAndDeletedCallsStayRed)
{
    checkUser(3, true);
    // Nagy Béla's own task: shown, not changed.
    clickEvent(8004);
    ASSERT_EQ(window->CurrentTaskId(), 8004);
    EXPECT_FALSE(window->e_subject->isEnabled());
    EXPECT_FALSE(window->b_delete->isEnabled());
    EXPECT_FALSE(window->b_postpone->isEnabled());
    EXPECT_FALSE(window->b_copy->isEnabled());
    // His copy of the group task given by Kiss Anna may be changed by her, not copied.
    clickEvent(8008);
    EXPECT_TRUE(window->e_subject->isEnabled());
    EXPECT_TRUE(window->b_delete->isEnabled());
    EXPECT_TRUE(window->chk_groupped->isChecked());
    EXPECT_EQ(window->lb_selected->count(), 2);
    QTest::mouseClick(window->b_copy, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Csoportos feladat nem másolható!"));
    // A new item needs exactly one user.
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_FALSE(window->NewMode());
    checkUser(3, false);
    EXPECT_TRUE(procedures().isEmpty());

    // A call picked in the list is shown in the call panel; deleted with "Töröltek is" it stays, red.
    QTest::mouseClick(window->chk_deleted_tel, Qt::LeftButton);
    const int calls = window->g_tel->rowCount();
    window->g_tel->setFocus();
    QTest::mouseClick(window->g_tel->viewport(), Qt::LeftButton, {},
                      window->g_tel->visualItemRect(window->g_tel->item(1, 2)).center());
    ASSERT_TRUE(window->CallPanelShown());
    ASSERT_EQ(window->CurrentCallId(), 8006);
    EXPECT_EQ(window->e_subject_tel->text(), QStringLiteral("Időpont egyeztetés szervizre"));
    dialogs.answers.push_back(mrNo);
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    EXPECT_TRUE(procedures().isEmpty()) << "No keeps the call";
    dialogs.answers.push_back(mrYes);
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("TASK_DELETE")});
    EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = 8006")), QStringLiteral("3"));
    ASSERT_EQ(window->g_tel->rowCount(), calls);
    EXPECT_EQ(window->g_tel->item(1, 2)->background().color(), QColor(Qt::red));
}

TEST_F(WeeklyPlanner, HistoryShowsTheChainAndGivesBackTheWeek)
{
    serverSql(QStringLiteral("insert into task (task_id, orig_task_id, start_time, end_time, lastmod_date, task_status_id, "
                             "task_type_id, subject, mandator, administrator, deleted) select 8101, 8001, "
                             "datetime(start_time, '-1 hour'), datetime(end_time, '-1 hour'), datetime('now', '-1 day'), 1, "
                             "task_type_id, subject, 2, 2, 'y' from task where task_id = 8001"));
    clickEvent(8001);
    window->ApplyView(1, window->cxCal->Event(eventOf(8001)).Start.date());
    const std::vector<QDate> week = window->cxCal->VisibleDays();
    QTest::mouseClick(window->b_history, Qt::LeftButton);
    ASSERT_TRUE(window->TaskHistory());
    EXPECT_EQ(taskIds(), (QList<int>{8001, 8101})) << "both states of the chain, the superseded one too";
    EXPECT_FALSE(window->b_new->isEnabled());
    EXPECT_FALSE(window->e_subject->isEnabled());
    EXPECT_TRUE(window->cxCal->Event(eventOf(8101)).Caption.contains(QStringLiteral("\r1. ")));
    EXPECT_EQ(window->ViewKind(), 0) << "a chain within a day shows that day";
    QTest::mouseClick(window->b_history, Qt::LeftButton);
    EXPECT_FALSE(window->TaskHistory());
    EXPECT_EQ(window->cxCal->VisibleDays(), week);
    EXPECT_EQ(window->CurrentTaskId(), 8001);
    EXPECT_TRUE(window->b_new->isEnabled());
}

// A call made for a repair order and a vehicle deal keeps both when the planner changes
// it: the call panel does not show them.
TEST_F(WeeklyPlanner, AChangedCallKeepsTheRepairOrderAndVehicleItWasMadeFor)
{
    const QString subject = stored(QStringLiteral("select subject from task where task_id = 8005"));
    serverSql(QStringLiteral("update task set link_workform = 'MSZ-2026/000777', link_newcar = 'UJ-2026-0042' "
                             "where task_id = 8005"));
    const auto restore = qScopeGuard([subject] {
        serverSql(QStringLiteral("update task set link_workform = null, link_newcar = null, subject = '%1' "
                                 "where task_id = 8005")
                      .arg(subject));
    });
    // The calls are read again with their links.
    QTest::mouseClick(window->chk_deleted_tel, Qt::LeftButton);
    int row = -1;
    for (int r = 0; r < window->g_tel->rowCount(); ++r)
        if (window->g_tel->item(r, 4)->text() == subject)
            row = r;
    ASSERT_GE(row, 0) << subject.toStdString();
    window->g_tel->setFocus();
    QTest::mouseClick(window->g_tel->viewport(), Qt::LeftButton, {},
                      window->g_tel->visualItemRect(window->g_tel->item(row, 2)).center());
    ASSERT_TRUE(window->CallPanelShown());
    ASSERT_EQ(window->CurrentCallId(), 8005);
    window->e_subject_tel->setFocus();
    window->e_subject_tel->selectAll();
    typeText(window->e_subject_tel, QStringLiteral("Visszahívás: munkalap után"));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("UPDATE_TASK")}) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(serverRow(QStringLiteral("select subject, link_workform, link_newcar from task where task_id = 8005")),
              (QJsonArray{"Visszahívás: munkalap után", "MSZ-2026/000777", "UJ-2026-0042"}));
}

TEST_F(WeeklyPlanner, TheCallListKeepsItsColumnsWhenClosed)
{
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'TASK_GRID'")); });
    // The customer column widened and the phone column dragged before it.
    QHeaderView *header = window->g_tel->horizontalHeader();
    header->resizeSection(2, 260);
    header->moveSection(header->visualIndex(3), 1);
    window->close();
    EXPECT_EQ(stored(QStringLiteral("select data_value from saved_form_datas where form_name = 'TASK_GRID' and "
                                    "key_value = 'cus_name'")),
              QStringLiteral("260|3|-1|y|0"));
    window = std::make_unique<Tweeklyplan_frm>();
    header = window->g_tel->horizontalHeader();
    EXPECT_EQ(header->sectionSize(2), 260);
    EXPECT_EQ(header->visualIndex(3), 1);
    EXPECT_TRUE(window->g_tel->isColumnHidden(5)) << "the status stays hidden";
}

TEST_F(WeeklyPlanner, WhatIsChangedInThePostponeDialogIsSavedWithTheTask)
{
    const QJsonArray before = serverRow(QStringLiteral("select subject, link_customer from task where task_id = 8002"));
    const auto restore = qScopeGuard([before] {
        TNeighbourServices::CustomerChooserHook() = nullptr;
        serverSql(QStringLiteral("update task set subject = '%1', link_customer = %2 where task_id = 8002")
                      .arg(before.at(0).toString(), before.at(1).isNull() ? QStringLiteral("null")
                                                                          : QString::number(before.at(1).toInt())));
    });
    TNeighbourServices::CustomerChooserHook() = [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Kovács Péter");
        return 1;
    };
    clickEvent(8002);
    ASSERT_EQ(window->CurrentTaskId(), 8002);
    ASSERT_TRUE(window->b_postpone->isEnabled());
    OnModalWindow<Tdeferment_frm> postpone([](Tdeferment_frm *d) {
        QTest::mouseClick(d->b_customer, Qt::LeftButton);
        d->e_subject->setFocus();
        d->e_subject->selectAll();
        typeText(d->e_subject, QStringLiteral("Próbaút: halasztva"));
        QTest::mouseClick(d->b_save, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_postpone, Qt::LeftButton);
    ASSERT_TRUE(postpone.answered());
    EXPECT_EQ(serverRow(QStringLiteral("select subject, link_customer from task where task_id = 8002")),
              (QJsonArray{"Próbaút: halasztva", 1}))
        << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(window->e_subject->text(), QStringLiteral("Próbaút: halasztva"));
}

TEST_F(WeeklyPlanner, TheMenuOpensTheUsersDiaryWithoutStartingANewItem)
{
    window.reset();
    RegisterCrmModule();
    bool shown = false;
    OnModalWindow<Tweeklyplan_frm> look([&shown](Tweeklyplan_frm *w) {
        shown = true;
        EXPECT_EQ(w->CheckedUsers(), QList<int>{2}) << "Kiss Anna's own diary";
        EXPECT_FALSE(w->NewMode());
        EXPECT_FALSE(w->b_save->isEnabled());
        EXPECT_TRUE(w->g_tel->isEnabled());
        // The week opens at the working day's start, or an hour before the chosen task, not
        // at midnight.
        const int opened = w->cxCal->verticalScrollBar()->value();
        EXPECT_GT(opened, 0);
        const int selected = w->cxCal->SelectedEvent();
        w->cxCal->ScrollToTime(selected >= 0 ? w->cxCal->Event(selected).Start.time().addSecs(-3600)
                                             : w->cxCal->WorkStart());
        EXPECT_EQ(w->cxCal->verticalScrollBar()->value(), opened) << selected;
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tweeklyplan_frm"), {}, QStringLiteral("partners")));
    EXPECT_TRUE(shown);
}

// Printed on A4, every header of the planner stands whole: the own diary's day numbers and
// weekday names, and with several users checked each user's week on a page of its own,
// under the user's name, with its day captions; nothing is cut short ("…").
TEST_F(WeeklyPlanner, EveryUsersWeekPrintsWholeOnA4)
{
    QPageLayout layout;
    OnModalWindow<QPrintPreviewDialog> answer([&](QPrintPreviewDialog *preview) {
        if (QPrinter *printer = preview->printer())
            layout = printer->pageLayout();
        preview->reject();
    });
    QTest::mouseClick(window->b_print, Qt::LeftButton);
    ASSERT_TRUE(answer.answered());
    QList<int> every;
    for (int i = 0; i < window->dbc_administrator->count(); ++i)
        every << window->dbc_administrator->item(i)->data(Qt::UserRole).toInt();
    ASSERT_GE(every.size(), 2);
    const struct
    {
        const char *name;
        QList<int> users;
    } cases[] = {{"own diary", {2}}, {"every user", every}};
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names;
        for (int i = 0; i < window->dbc_administrator->count(); ++i) {
            QListWidgetItem *item = window->dbc_administrator->item(i);
            const bool checked = c.users.contains(item->data(Qt::UserRole).toInt());
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            if (checked)
                names << item->text();
        }
        ASSERT_EQ(window->CheckedUsers().size(), c.users.size());
        const bool one = c.users.size() == 1;
        QStringList days;
        for (const QDate &d : window->cxCal->VisibleDays())
            days << (one ? QString::number(d.day()) + u'.' : qiro::ShortDateText(d))
                 << qiro::DayNameText(d.dayOfWeek(), one);
        ASSERT_EQ(days.size(), 14);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("plan%1.pdf").arg(c.users.size())));
        printer.setPageLayout(layout);
        window->PrintPlan(&printer);
        const QList<qiro::test::PdfWord> words = qiro::test::PdfWords(printer.outputFileName());
        ASSERT_FALSE(words.isEmpty());
        QList<QStringList> pages;
        for (const qiro::test::PdfWord &w : words) {
            while (pages.size() <= w.page)
                pages.append(QStringList());
            pages[w.page] << w.text;
        }
        ASSERT_EQ(pages.size(), one ? 1 : names.size());
        for (qsizetype page = 0; page < pages.size(); ++page) {
            const QString text = u' ' + pages.at(page).join(u' ') + u' ';
            EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
            QStringList expected = days;
            if (!one)
                expected << names.at(page);
            for (const QString &e : expected)
                EXPECT_TRUE(text.contains(u' ' + e + u' ')) << e.toStdString() << " on page " << page << ": "
                                                            << text.toStdString();
        }
        const QStringList faults = qiro::test::PdfPageFaults(printer.outputFileName(),
                                                             layout.fullRect(QPageLayout::Point).size(), names, 20);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// The planner prints on the paper of the dealership's printers, A4, a job titled as the
// planner; the page reads: its title and every hour of the day whole, at the size asked,
// inside the page.
TEST_F(WeeklyPlanner, PrintShowsThePreviewOnA4PaperAndThePageReads)
{
    QPageLayout layout;
    QString job;
    OnModalWindow<QPrintPreviewDialog> answer([&](QPrintPreviewDialog *preview) {
        if (QPrinter *printer = preview->printer()) {
            layout = printer->pageLayout();
            job = printer->docName();
        }
        preview->reject();
    });
    QTest::mouseClick(window->b_print, Qt::LeftButton);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(job, QStringLiteral("Heti tervező"));
    QStringList expected{QStringLiteral("Heti tervező")};
    for (int hour = 8; hour < 17; ++hour)
        expected << QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    // The page the preview shows, printed to a PDF.
    const QStringList faults = qiro::test::PrintedPageFaults(layout, [&](QPrinter *p) { window->PrintPlan(p); }, expected);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The customer edit of a new task looks the customer up by itself once the installation's
// number of characters is typed; the Delete key in the users unchecks everyone, and then
// every user of the loaded tasks has a column.
TEST_F(WeeklyPlanner, TheCustomerIsLookedUpWhileTypedAndDeleteShowsEveryUser)
{
    const int chars = stored(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    ASSERT_GT(chars, 1);
    QStringList asked;
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        return 0;
    });
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    window->ce_customer->setFocus();
    const QString typed = QStringLiteral("Kovacs Janos").left(chars);
    QTest::keyClicks(window->ce_customer, typed.left(chars - 1));
    EXPECT_TRUE(asked.isEmpty());
    QTest::keyClicks(window->ce_customer, typed.right(1));
    EXPECT_EQ(asked, QStringList{typed});
    dialogs.answers.push_back(mrYes);
    QTest::mouseClick(window->b_cancel, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode());

    ASSERT_EQ(window->CheckedUsers(), QList<int>{2});
    window->dbc_administrator->setFocus();
    QTest::keyClick(window->dbc_administrator, Qt::Key_Delete);
    EXPECT_TRUE(window->CheckedUsers().isEmpty());
    QSet<int> owners;
    for (const QVariantMap &row : window->Tasks())
        owners.insert(row.value(QStringLiteral("administrator")).toInt());
    EXPECT_GT(owners.size(), 1) << "the tasks of every user";
    EXPECT_EQ(window->cxCal->Resources().size(), size_t(owners.size()));
}
