// The reminder of overdue tasks against the reference server: the user's overdue tasks
// listed, a minute before an hour changes nothing, a time in the past refused, "some
// minutes later" keeping the duration, a done task written and gone, a start still in
// the past refused, the window closing after the last task; from the timer nothing
// shows without overdue tasks, and the user's lock is released either way.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/controlhooks.h"
#include "controls/zdateedit.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "crm/crmmodule.h"
#include "crm/reminder.h"
#include "shell/moduleopeners.h"
#include "rpc/memtable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

using shelltest::CrmServerSuite;

namespace {

class Reminder : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // Two overdue tasks of kissa's person (11): yesterday and the day before.
        const QDateTime now = qiro::ClockNow();
        serverSql(QStringLiteral("delete from task where task_id in (70, 71)"));
        serverSql(QStringLiteral("insert into task (task_id, orig_task_id, start_time, end_time, task_status_id, "
                                 "task_type_id, subject, usr_id, mandator, administrator, agazat_id, task_priority, "
                                 "link_customer) values (70, 70, '%1', '%2', 1, 3, 'Ajánlat utánkövetése', 2, 11, 11, "
                                 "1, 2, 2), (71, 71, '%3', '%4', 1, 3, 'Szerződés előkészítése', 2, 11, 11, 1, 1, 2)")
                      .arg(stamp(now.addDays(-1)), stamp(now.addDays(-1).addSecs(1800)), stamp(now.addDays(-2)),
                           stamp(now.addDays(-2).addSecs(3600))));
    }
    void TearDown() override
    {
        qiro::SetDateClock({});
        CrmServerSuite::TearDown();
    }
    static QString stamp(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
    static int locks()
    {
        return serverRow(QStringLiteral("select count(*) from lock_table where table_name = 'REMAINDER'"))
            .at(0)
            .toVariant()
            .toInt();
    }
};

TEST_F(Reminder, FromTheMenuTheOverdueTasksAreMovedOrDoneUntilNoneIsLeft)
{
    login();
    bool shown = false;
    OnModalWindow<Tremainder_frm> answer([&](Tremainder_frm *w) {
        shown = true;
        EXPECT_TRUE(w->b_close->isVisible());
        EXPECT_EQ(locks(), 1);
        QStringList subjects;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            subjects << w->tv->CellText(r, 3);
        EXPECT_TRUE(subjects.contains(QStringLiteral("Ajánlat utánkövetése")));
        EXPECT_TRUE(subjects.contains(QStringLiteral("Szerződés előkészítése")));
        EXPECT_EQ(w->cxcal->EventCount(), w->tv->RowCount());
        // The oldest first; its event is selected on its day; its time in the program's form.
        EXPECT_EQ(w->CurrentTaskId(), 71);
        EXPECT_EQ(w->de_start_tel->text(), w->de_start_tel->DateTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss")));
        EXPECT_TRUE(w->b_task->isEnabled());
        // The task list keeps room for its time and type beside the hour buttons.
        EXPECT_GE(w->grid->width(), w->width() / 3) << w->width();

        // A minute button before an hour changes nothing.
        const QDateTime start = w->de_start_tel->DateTime();
        QTest::mouseClick(w->b_minutes.at(2), Qt::LeftButton);
        EXPECT_EQ(w->de_start_tel->DateTime(), start);
        // An hour on the task's own day (in the past) is refused with the message.
        dialogs.texts.clear();
        QTest::mouseClick(w->b_hours.at(2), Qt::LeftButton);
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Múlt idöbe nem mozgathat!")));
        EXPECT_EQ(w->de_start_tel->DateTime(), start);

        // Saving while the start is still in the past is refused.
        dialogs.texts.clear();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("A feladat kezdése még a múltban van!")});
        EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = 71")), QStringLiteral("1"));

        // Thirty minutes later keeps the hour's duration.
        QTest::mouseClick(w->rb_task_phone, Qt::LeftButton);
        const QDateTime before = qiro::ClockNow();
        QTest::mouseClick(w->b_later.at(1), Qt::LeftButton);
        EXPECT_GE(w->de_start_tel->DateTime().secsTo(before.addSecs(1800)), -60);
        EXPECT_LE(w->de_start_tel->DateTime().secsTo(before.addSecs(1800)), 60);
        EXPECT_EQ(w->de_start_tel->DateTime().secsTo(w->de_end_tel->DateTime()), 3600);
        const QDateTime moved = w->de_start_tel->DateTime();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        EXPECT_EQ(stored(QStringLiteral("select substr(start_time, 1, 16) from task where task_id = 71")),
                  stamp(moved).left(16));
        EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = 71")), QStringLiteral("1"));

        // The other one marked done: written as done, and no task is left.
        QTest::mouseClick(w->rb_task_task, Qt::LeftButton);
        // (Other areas' demo data may give him further overdue tasks.)
        QList<int> done;
        while (w->q_task()->RecordCount() > 1) {
            done << w->CurrentTaskId();
            w->chk_done->setChecked(true);
            QTest::mouseClick(w->b_save, Qt::LeftButton);
        }
        done << w->CurrentTaskId();
        EXPECT_TRUE(done.contains(70)) << done.size();
        w->chk_done->setChecked(true);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    ShowReminderFromMenu();
    EXPECT_TRUE(shown);
    EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = 70")), QStringLiteral("2"));
    EXPECT_EQ(locks(), 0);
}

// A start typed as a moment that cannot be is told once, naming each part that cannot be;
// the field keeps what was typed, Mentés refuses it, and the list row and the task are
// never given another moment for it.
TEST_F(Reminder, AnImpossibleStartTypedIsRefusedNotTurnedIntoAnotherMoment)
{
    login();
    bool shown = false;
    QString storedBefore;
    OnModalWindow<Tremainder_frm> answer([&](Tremainder_frm *w) {
        shown = true;
        // Typing and leaving a field need the window active, whichever case ran before.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_EQ(w->CurrentTaskId(), 71);
        storedBefore = stored(QStringLiteral("select start_time from task where task_id = 71"));
        QStringList rowsBefore;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            rowsBefore << w->tv->CellText(r, 0);
        dialogs.texts.clear();
        QTest::mouseClick(w->de_start_tel, Qt::LeftButton, {}, QPoint(6, w->de_start_tel->height() / 2));
        QTest::keyClick(w->de_start_tel, Qt::Key_Home);
        QTest::keyClicks(w->de_start_tel, QStringLiteral("2027.02.30 25:61:00"));
        QTest::keyClick(w->de_start_tel, Qt::Key_Tab);
        const QString told = QStringLiteral("Dátum és idő: \"2027.02.30. 25:61:00\" nem lehet időpont: nap: 30, óra: 25, "
                                            "perc: 61!");
        EXPECT_EQ(dialogs.texts, QStringList{told});
        EXPECT_EQ(w->de_start_tel->text(), QStringLiteral("2027.02.30. 25:61:00"));
        EXPECT_TRUE(w->de_start_tel->hasFocus());
        // Mentés says the same and writes nothing.
        dialogs.texts.clear();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts, QStringList{told});
        EXPECT_EQ(stored(QStringLiteral("select start_time from task where task_id = 71")), storedBefore);
        QStringList rowsAfter;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            rowsAfter << w->tv->CellText(r, 0);
        EXPECT_EQ(rowsAfter, rowsBefore);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowReminderFromMenu();
    EXPECT_TRUE(shown);
    // Closed without saving: the task keeps its start.
    EXPECT_EQ(stored(QStringLiteral("select start_time from task where task_id = 71")), storedBefore);
    EXPECT_EQ(locks(), 0);
}

TEST_F(Reminder, FromTheTimerNothingShowsWithoutOverdueTasksAndTheWindowClosesByItsButtonOrEscape)
{
    login();
    serverSql(QStringLiteral("update task set task_status_id = 2 where administrator = 11 and task_status_id = 1 and "
                             "start_time < sysdate and task_id not in (70)"));
    // Escape closes the reminder the timer opened (at log-in too): the task stays overdue,
    // the lock is released, and the timer leaves it closed for the rest of the session.
    // She works in it after the pause it waits for before taking keys and clicks.
    const auto showFromTimer = [](const std::function<void(Tremainder_frm *)> &answer) {
        OnModalWindow<Tremainder_frm> window(
            [&answer](Tremainder_frm *w) {
                QIRO_WAIT_TRUE(w->TakesInput(), 5000);
                answer(w);
            },
            1500);
        ShowReminderFromTimer();
        return window.answered();
    };
    EXPECT_TRUE(showFromTimer([](Tremainder_frm *w) {
        EXPECT_TRUE(w->b_close->isVisible());
        // Pressed where the focus stands, as the user presses it.
        QWidget *focus = w->focusWidget();
        QTest::keyClick(focus ? focus : w, Qt::Key_Escape);
    }));
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = 70")),
              QStringLiteral("1"));
    EXPECT_FALSE(showFromTimer([](Tremainder_frm *w) { w->accept(); }));
    EXPECT_EQ(locks(), 0);
    // From the menu it opens all the same.
    bool fromMenu = false;
    {
        OnModalWindow<Tremainder_frm> window([&](Tremainder_frm *w) {
            fromMenu = true;
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        ShowReminderFromMenu();
    }
    EXPECT_TRUE(fromMenu);
    // The next session's timer shows it again; its close button closes it too, and holds.
    login();
    EXPECT_TRUE(showFromTimer([](Tremainder_frm *w) { QTest::mouseClick(w->b_close, Qt::LeftButton); }));
    EXPECT_EQ(locks(), 0);
    EXPECT_FALSE(showFromTimer([](Tremainder_frm *w) { w->accept(); }));
    // The last task dealt with ends it by itself.
    login();
    EXPECT_TRUE(showFromTimer([](Tremainder_frm *w) {
        w->chk_done->setChecked(true);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    }));
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = 70")),
              QStringLiteral("2"));

    serverSql(QStringLiteral("update task set task_status_id = 2 where task_id = 70"));
    bool again = false;
    OnModalWindow<Tremainder_frm> none([&](Tremainder_frm *w) {
        again = true;
        w->accept();
    });
    ShowReminderFromTimer();
    EXPECT_FALSE(again);
    EXPECT_EQ(locks(), 0);
}

// A user who stands for no person (vargae) has the reminder from the menu all the same,
// with its close button and without a lock; the timer leaves her alone.
TEST_F(Reminder, FromTheMenuTheReminderOpensForAUserWithoutAPerson)
{
    ASSERT_EQ(stored(QStringLiteral("select count(*) from cus_link cl join users u on u.user_id = cl.usr_id where "
                                    "u.username = 'vargae'")),
              QStringLiteral("0"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    RegisterCrmModule();
    bool shown = false, closeVisible = false;
    int heldLocks = -1;
    {
        OnModalWindow<Tremainder_frm> window([&](Tremainder_frm *w) {
            shown = true;
            closeVisible = w->b_close->isVisible();
            heldLocks = locks();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_remainder"), {}, QStringLiteral("crm"));
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closeVisible);
    EXPECT_EQ(heldLocks, 0);
    bool fromTimer = false;
    OnModalWindow<Tremainder_frm> none([&](Tremainder_frm *w) {
        fromTimer = true;
        w->accept();
    });
    ShowReminderFromTimer();
    EXPECT_FALSE(fromTimer);
    EXPECT_EQ(locks(), 0);
}

// The timer's reminder never comes over the window the user types into: what she types
// stays hers, and the reminder waits for a turn when she is not at work in a window nor
// has just closed one.
TEST_F(Reminder, FromTheTimerTheReminderNeverTakesTheKeyboardFromAWindowInUse)
{
    login();
    QDialog ledger;
    auto *date = new QLineEdit(&ledger);
    ledger.show();
    ASSERT_TRUE(qiro::test::showAndActivate(&ledger));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("2027.01.02"));
    bool shown = false;
    {
        OnModalWindow<Tremainder_frm> window(
            [&](Tremainder_frm *w) {
                shown = true;
                w->reject();
            },
            1500);
        ShowReminderFromTimer();
    }
    EXPECT_FALSE(shown);
    QTest::keyClicks(date, QStringLiteral("311"));
    EXPECT_EQ(date->text(), QStringLiteral("2027.01.02311"));
    EXPECT_EQ(QApplication::activeWindow(), &ledger);
    EXPECT_EQ(locks(), 0);
    // Her window closed is work just done: the turn right after waits, the next one shows it.
    ledger.close();
    QCoreApplication::processEvents();
    {
        OnModalWindow<Tremainder_frm> window(
            [&](Tremainder_frm *w) {
                shown = true;
                w->accept();
            },
            1500);
        ShowReminderFromTimer();
    }
    EXPECT_FALSE(shown);
    {
        OnModalWindow<Tremainder_frm> window(
            [&](Tremainder_frm *w) {
                shown = true;
                w->accept();
            },
            5000);
        ShowReminderFromTimer();
    }
    EXPECT_TRUE(shown);
}

} // namespace
