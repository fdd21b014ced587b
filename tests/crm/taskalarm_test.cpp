// The task reminder against the reference server: the due reminders of the user one
// after the other, switched off or repeated later, and a late task's warning.

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "crmmodal.h"

#include "controls/zbuttons.h"
#include "crm/taskalarm.h"

#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

class TaskAlarm : public CrmServerSuite
{
protected:
    void TearDown() override
    {
        serverSql(QStringLiteral("update task set alarm = null, alarm_delay = null where task_id in (1, 4)"));
        CrmServerSuite::TearDown();
    }
};

} // namespace

TEST_F(TaskAlarm, DueRemindersAreShownInTurnAndSwitchedOffOrRepeatedLater)
{
    login();
    // Task 4 (yesterday, late) and task 1 (tomorrow) both due: their reminders reach far.
    serverSql(QStringLiteral("update task set alarm = 'y', alarm_delay = 100000 where task_id in (1, 4)"));
    QStringList subjects;
    bool lateShown = false, lateHiddenForTheFuture = false;
    int snoozedTaskLeft = 0;
    OnModalWindow<Ttask_alarm_frm> answer([&](Ttask_alarm_frm *w) {
        // The late one first (the earlier start): switched off.
        subjects << w->eSubject_data->text();
        lateShown = w->l_late->isVisible();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Then tomorrow's: repeated in 30 minutes.
        subjects << w->eSubject_data->text();
        lateHiddenForTheFuture = !w->l_late->isVisible();
        snoozedTaskLeft = w->e_time->value();
        EXPECT_FALSE(w->b_later->isEnabled());
        w->CurrencyEdit6->setValue(30);
        EXPECT_TRUE(w->b_later->isEnabled());
        QTest::mouseClick(w->b_later, Qt::LeftButton);
    });
    CheckTaskAlarms(true);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(subjects, (QStringList{QStringLiteral("Ajánlat utánkövetése telefonon"),
                                     QStringLiteral("Visszahívás: szervizidőpont egyeztetés")}));
    EXPECT_TRUE(lateShown);
    EXPECT_TRUE(lateHiddenForTheFuture);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(serverRow(QStringLiteral("select alarm from task where task_id = 4")).at(0).isNull());
    // Due again 30 minutes from now: the minutes before the start are those left less 30.
    const double delay = serverRow(QStringLiteral("select alarm_delay from task where task_id = 1")).at(0).toDouble();
    EXPECT_NEAR(delay, snoozedTaskLeft - 30, 2.0);
    // Nothing is due now: no window.
    OnModalWindow<Ttask_alarm_frm> none([](Ttask_alarm_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); });
    CheckTaskAlarms(true);
    EXPECT_FALSE(none.answered());
}

// The reminder runs on the main window's timer for every user; one who stands for no
// person gets neither a window nor an error box.
TEST_F(TaskAlarm, AUserWithoutAPersonIsLeftAlone)
{
    // Accounts are out of reach of client SQL: nagyb is made a user without a person
    // for the test (his two persons are given back after it).
    serverSql(QStringLiteral("update cus_link set usr_id = null where cus_link_id in (12, 13)"));
    const auto restore = qScopeGuard(
        [] { serverSql(QStringLiteral("update cus_link set usr_id = 3 where cus_link_id in (12, 13)")); });
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    ASSERT_EQ(serverRow(QStringLiteral("select count(*) from cus_link where usr_id = 3")).at(0).toInt(), 0);
    serverSql(QStringLiteral("update task set alarm = 'y', alarm_delay = 100000 where task_id in (1, 4)"));
    OnModalWindow<Ttask_alarm_frm> none([](Ttask_alarm_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); });
    CheckTaskAlarms(true);
    EXPECT_FALSE(none.answered());
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}

// The demo administrator stands for a person and is reminded of his own tasks.
TEST_F(TaskAlarm, TheAdministratorIsRemindedOfHisOwnTasks)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("update task set alarm = 'y', alarm_delay = 100000 where task_id = 201"));
    QStringList subjects;
    OnModalWindow<Ttask_alarm_frm> answer([&](Ttask_alarm_frm *w) {
        subjects << w->eSubject_data->text();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    CheckTaskAlarms(true);
    serverSql(QStringLiteral("update task set alarm = null, alarm_delay = null where task_id = 201"));
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(subjects, QStringList{QStringLiteral("Heti értékesítési megbeszélés")});
}

TEST_F(TaskAlarm, OnlyItsButtonsCloseTheWindow)
{
    login();
    Ttask_alarm_frm w({{{QStringLiteral("TASK_ID"), 1}, {QStringLiteral("SUBJECT"), QStringLiteral("x")},
                        {QStringLiteral("START_TIME"), qiro::ClockNow()}, {QStringLiteral("DTIME"), 5}}});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.close());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.e_time->value(), 5);
}
