// The postpone dialog: hour and quarter buttons, minutes after the original start,
// typed starts, never into the past, and Cancel leaving the task as it was.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "crm/deferment.h"
#include "shell/neighbourservices.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSpinBox>
#include <QJsonArray>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

// Stops the clock at 10:20 on 10 June 2026, so "past" and "later today" mean the same on every
// run. The task lies ahead of it, from 14:00 to 15:00 on that day.
class Deferment : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The replaced clock outlives the fixture object, so the former one is kept and TearDown()
        // puts it back; otherwise later tests would go on living in June 2026.
        previous = qiro::SetDateClock([] { return QDateTime(QDate(2026, 6, 10), QTime(10, 20)); });
        login();
        task.subject = QStringLiteral("Szervizidőpont egyeztetés");
        task.start = at(14, 0);
        task.end = at(15, 0);
        task.duration = 60;
        // Two days before the present start, so a test can tell which of the two starts the dialog
        // shows as the original.
        task.firstStart = at(9, 0, -2);
    }
    void TearDown() override
    {
        qiro::SetDateClock(previous);
        CrmServerSuite::TearDown();
    }
    // The day is counted from the stopped date: at(9, 0, -2) is 09:00 on 8 June.
    static QDateTime at(int h, int m, int days = 0) { return QDateTime(QDate(2026, 6, 10).addDays(days), QTime(h, m)); }
    qiro::DateClock previous;
    TDefermentTask task;
};

} // namespace

// The steps run on one dialog and each starts from the state the former one left, so their order
// matters.
TEST_F(Deferment, ButtonsMoveTheStartLaterTodayButNeverEarlierThanNow)
{
    Tdeferment_frm dialog(false);
    dialog.Load(task);
    dialog.show();
    EXPECT_EQ(dialog.SelectedHour(), 14);
    EXPECT_EQ(dialog.SelectedMinute(), 0);
    EXPECT_EQ(dialog.de_orig->dateTime(), at(9, 0, -2));
    struct Step
    {
        TZButton *button;
        QDateTime start;
        // The number of messages so far, not those of the step: the refusal in the first step
        // makes it 1, and the two allowed moves must leave it there.
        int messages;
    } steps[] = {
        {dialog.hourButtons[9 - 7], at(14, 0), 1},   // 09:00 today is past: refused
        {dialog.hourButtons[16 - 7], at(16, 0), 1},  // later today
        {dialog.minuteButtons[2], at(16, 30), 1},    // a quarter
    };
    // The hour buttons begin at 7, so an hour's index is the hour less 7. The minute buttons go by
    // quarters, so index 2 is 30 minutes.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(steps[i].button, Qt::LeftButton);
        EXPECT_EQ(dialog.Start(), steps[i].start) << i;
        EXPECT_EQ(dialog.End(), steps[i].start.addSecs(3600)) << "the length is kept";
        EXPECT_EQ(dialogs.texts.size(), steps[i].messages) << i;
        EXPECT_EQ(dialog.cxCal->Event(0).Start, steps[i].start) << "the event follows";
    }
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Múlt idöbe nem mozgathat!")));
    // 10:30 today is ten minutes ahead: allowed.
    QTest::mouseClick(dialog.hourButtons[10 - 7], Qt::LeftButton);
    // An hour button keeps the minutes chosen before, here the 30 of 16:30. Had they gone back to
    // zero, the result would be 10:00, which is past at 10:20 and would be refused.
    EXPECT_EQ(dialog.Start(), at(10, 30));
}

TEST_F(Deferment, MinutesLaterCountFromTheOriginalStartAndTypedPastStartsGoBack)
{
    Tdeferment_frm dialog(false);
    dialog.Load(task);
    dialog.show();
    // Moved away from 14:00 first, so the loop can tell the two possible bases apart: 30 minutes
    // later must give 14:30 and not 17:30.
    QTest::mouseClick(dialog.hourButtons[17 - 7], Qt::LeftButton);
    ASSERT_EQ(dialog.Start(), at(17, 0));
    dialog.rb_later->click();
    EXPECT_TRUE(dialog.e_minutes->isVisible());
    EXPECT_FALSE(dialog.cxCal->isVisible());
    // Going up to 100 and back to 90 shows that the minutes are not added up: both times 90 gives
    // 15:30.
    for (int minutes : {30, 90, 100, 90}) {
        dialog.e_minutes->setValue(minutes);
        EXPECT_EQ(dialog.Start(), at(14, 0).addSecs(60 * minutes)) << minutes;
    }
    EXPECT_EQ(dialog.End(), at(16, 30));
    dialog.rb_at->click();
    // A typed start in the past is refused and put back.
    dialog.de_start->setDateTime(at(8, 0));
    // setDateTime() does not emit editingFinished, the signal a user causes by leaving the field,
    // so the test emits it to have the typed start checked.
    emit dialog.de_start->editingFinished();
    EXPECT_EQ(dialogs.texts.size(), 1);
    // The start goes back to the last accepted one, the 15:30 set by the minutes, and not to the
    // task's 14:00.
    EXPECT_EQ(dialog.Start(), at(15, 30));
    // A typed later day moves the event there.
    dialog.de_start->setDateTime(at(11, 15, 1));
    emit dialog.de_start->editingFinished();
    EXPECT_EQ(dialog.cxCal->Event(0).Start, at(11, 15, 1));
    // The hour and quarter buttons follow a typed start too, so a later click on one of them goes
    // on from 11:15.
    EXPECT_EQ(dialog.SelectedHour(), 11);
    EXPECT_EQ(dialog.SelectedMinute(), 15);
}

TEST_F(Deferment, ACallKeepsItsFieldsAndCancelChangesNothing)
{
    TDefermentTask call = task;
    call.phone = QStringLiteral("+36 1 555 0101");
    call.fixedTime = true;
    call.callDuration = 15;
    Tdeferment_frm dialog(true);
    dialog.Load(call);
    // exec() does not return until the dialog closes, so the clicks have to be arranged before it
    // is called.
    OnModalWindow<Tdeferment_frm> moveThenCancel([](Tdeferment_frm *w) {
        QTest::mouseClick(w->hourButtons[18 - 7], Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(moveThenCancel.answered());
    // The same dialog is run again without another Load(), so a cancelled run must leave it
    // usable.
    OnModalWindow<Tdeferment_frm> moveThenSave([](Tdeferment_frm *w) {
        QTest::mouseClick(w->hourButtons[18 - 7], Qt::LeftButton);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    const TDefermentTask result = dialog.Result();
    EXPECT_EQ(result.start, at(18, 0));
    EXPECT_EQ(result.phone, call.phone);
    EXPECT_TRUE(result.fixedTime);
    EXPECT_FALSE(dialog.pnlTask->isVisible());
}

TEST_F(Deferment, AnotherCustomerIsChosenByTypingAndTheCallsNumbersAreLeftToTheUser)
{
    // The hook is global and its lambda refers to a local list. Left in place, it would write to a
    // destroyed list when a later test chooses a customer.
    const auto restore = qScopeGuard([] { TNeighbourServices::CustomerChooserHook() = nullptr; });
    QStringList asked;
    // Stands in for the chooser: it notes the text it was given, replaces it with the full name
    // and returns the id of the chosen customer.
    TNeighbourServices::CustomerChooserHook() = [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        text = QStringLiteral("Kovács Péter");
        return 1;
    };
    TDefermentTask call = task;
    call.customerId = 2;
    call.customerName = QStringLiteral("Nagy Gábor");
    call.phone = QStringLiteral("+36 1 555 0101");
    call.mobile = QStringLiteral("+36 30 555 0101");
    call.callDuration = 15;
    Tdeferment_frm dialog(true);
    dialog.Load(call);
    OnModalWindow<Tdeferment_frm> choose([](Tdeferment_frm *w) {
        // Focus moves by Tab only in the active window (on a busy machine the dialog may
        // not be active yet when this runs).
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        // Typed over: the customer is forgotten until leaving the field looks it up.
        w->ce_customer_c->setFocus();
        // The old name is selected so that typing replaces it; otherwise "Kov" would be added to
        // "Nagy Gábor" and the chooser would be asked for the wrong text.
        w->ce_customer_c->selectAll();
        QTest::keyClicks(w->ce_customer_c, QStringLiteral("Kov"));
        QTest::keyClick(w->ce_customer_c, Qt::Key_Tab);
        // Typed into the field without clearing it, so the exact number expected below proves that
        // choosing another customer had already emptied the old one.
        QTest::keyClicks(w->e_phone, QStringLiteral("+36 1 555 0123"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Kov")});
    const TDefermentTask result = dialog.Result();
    EXPECT_EQ(result.customerId, 1);
    EXPECT_EQ(result.customerName, QStringLiteral("Kovács Péter"));
    EXPECT_EQ(result.phone, QStringLiteral("+36 1 555 0123")) << "the old numbers were emptied";
    EXPECT_TRUE(result.mobile.isEmpty());
    EXPECT_FALSE(dialog.ce_customer_c->toolTip().isEmpty()) << "the chosen customer's address";

    // Leaving towards "Bezárás" looks nothing up.
    Tdeferment_frm again(true);
    again.Load(call);
    OnModalWindow<Tdeferment_frm> leave([](Tdeferment_frm *w) {
        // Focus moves by Tab only in the active window (on a busy machine the dialog may
        // not be active yet when this runs).
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        w->ce_customer_c->setFocus();
        QTest::keyClicks(w->ce_customer_c, QStringLiteral("x"));
        // This click takes the focus from the customer field just as Tab does, yet the list must
        // stay at the one lookup of the first dialog.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_EQ(again.exec(), QDialog::Rejected);
    EXPECT_EQ(asked.size(), 1);

    // Typed up to the installation's number of characters, the customer is looked up at
    // once, before the field is left.
    const int chars =
        serverRow(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'"))
            .at(0)
            .toVariant()
            .toInt();
    // The setting decides how many letters are typed below. At 0 none would be, and at 1 the test
    // could not show that the lookup waits for further letters.
    ASSERT_GT(chars, 1);
    Tdeferment_frm typed(true);
    typed.Load(call);
    int askedWhileTyping = 0;
    OnModalWindow<Tdeferment_frm> type([&](Tdeferment_frm *w) {
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        w->ce_customer_c->setFocus();
        w->ce_customer_c->clear();
        QTest::keyClicks(w->ce_customer_c, QStringLiteral("Kovacs").left(chars));
        // Counted before the click on the close button, so only a lookup made while typing is
        // seen. The 1 taken off is the lookup of the first dialog.
        askedWhileTyping = int(asked.size()) - 1;
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_EQ(typed.exec(), QDialog::Rejected);
    EXPECT_EQ(askedWhileTyping, 1);
    // The chooser got exactly the letters typed so far: with a setting of 3 that would be "Kov".
    EXPECT_EQ(asked.last(), QStringLiteral("Kovacs").left(chars));
}
