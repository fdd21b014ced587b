/*
 * Drives the date controls the way a user would, with synthetic keys, clicks and focus changes,
 * then compares the shown text, the value read back and the messages told. "Now" comes from a
 * clock that each fixture replaces before its widgets are made, so results that depend on today
 * are fixed. The widget fixtures show and activate a real window first, because the checks on
 * leaving a field depend on focus. Message and modal-dialog helpers must be set up before the step
 * that raises a dialog, since they record or answer it while that step runs. The later tests cover
 * the interval presets, the dialog and the drop-down field that apply them, and the widths a
 * squeezed layout leaves.
 */
#include "base/formatsettings.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateintervaledit.h"
#include "controls/zpickdate.h"
#include "controls/zstdctrls.h"

#include "widgets/widgettestsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A whole day without a time part. Where an interval's end is meant to cover its last day, the
// expected value adds a fraction to this.
TDateTime Day(int y, int m, int d)
{
    return EncodeDateParts(y, m, d);
}

// "Now" for one test; Advance moves it on.
class TestClock
{
public:
    // Holds the process-wide date clock for the object's lifetime. The installed function captures
    // this object, so it must stay where it was made.
    explicit TestClock(const QDateTime &now) : m_now(now)
    {
        // SetDateClock hands back the clock it replaces. The destructor puts that one back, so
        // clocks that overlap have to be destroyed in the reverse order of their making.
        m_previous = qiro::SetDateClock([this] { return m_now; });
    }
    ~TestClock() { qiro::SetDateClock(m_previous); }
    // Time stands still between calls, so a test decides exactly how far apart two clicks are.
    void Advance(int ms) { m_now = m_now.addMSecs(ms); }
    void Set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
    qiro::DateClock m_previous;
};

class DateEditTest : public ::testing::Test
{
protected:
    // The layout gives both fields to the window, which deletes them with itself; the raw pointers
    // here do not own them. The test stops if the window cannot be activated, because focus would
    // not arrive.
    void SetUp() override
    {
        new QVBoxLayout(&window);
        edit = new TZDateEdit;
        other = new TZEdit;
        window.layout()->addWidget(edit);
        window.layout()->addWidget(other);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        edit->setFocus();
    }
    // Starts each typing from an empty field with the caret at the first digit. The caret is set
    // after the date is emptied, because writing a date can leave it further right, past the
    // blanks.
    void typeInto(const QString &keys)
    {
        edit->setFocus();
        edit->SetDate(NoDate);
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, keys);
    }
    // Declared ahead of the window, so the fixed time is in force before the fields exist and
    // until after they are gone.
    TestClock clock{QDateTime(QDate(2026, 5, 13), QTime(10, 15))};
    QWidget window;
    TZDateEdit *edit = nullptr;
    TZEdit *other = nullptr;
};

// Blanks in the format are dropped, and a part that is left out takes separators with it. Year and
// month end without a dot, month and day keep the closing one, and year with day are joined with
// no separator between them.
TEST(DateEditFormat, PartsOfTheShortDateFormat)
{
    const QChar dot(QLatin1Char('.'));
    const QString format = QStringLiteral("yyyy. mm. dd.");
    EXPECT_EQ(TZCustomDateEdit::DateFormatFor(format, dot, dpAllParts), QStringLiteral("yyyy.mm.dd."));
    EXPECT_EQ(TZCustomDateEdit::DateFormatFor(format, dot, dpYear | dpMonth), QStringLiteral("yyyy.mm"));
    EXPECT_EQ(TZCustomDateEdit::DateFormatFor(format, dot, dpMonth | dpDay), QStringLiteral("mm.dd."));
    EXPECT_EQ(TZCustomDateEdit::DateFormatFor(format, dot, dpYear | dpDay), QStringLiteral("yyyydd."));
}

TEST_F(DateEditTest, KeysTypedTextShownDateRead)
{
    qiro::test::MessageDialogRecorder dialogs;
    struct Case
    {
        const char *keys;
        const char *shown;
        TDateTime date;
        // Messages expected from this row alone, not the running total.
        int messages;
    };
    const Case cases[] = {
        {"20240229", "2024.02.29.", Day(2024, 2, 29), 0},
        {"20240230", "2024.02.30.", NoDate, 1}, // impossible: the message, never another day
        {"202402", "2024.02.  .", NoDate, 0},   // partly empty: empty, without a message
        {"", "    .  .  .", NoDate, 0},
        {"2024a1b231", "2024.12.31.", Day(2024, 12, 31), 0}, // letters do not enter
    };
    // The recorder collects across all rows, so each row compares the growth from its own starting
    // count.
    for (const Case &c : cases) {
        const qsizetype before = dialogs.records().size();
        typeInto(QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->displayText(), QString::fromLatin1(c.shown)) << c.keys;
        // Reading the value is what tells of the impossible date: for 30 February 2024 this call
        // returns NoDate and adds one message, while the digits typed stay in the field.
        EXPECT_EQ(edit->Date(), c.date) << c.keys;
        EXPECT_EQ(dialogs.records().size() - before, c.messages) << c.keys;
    }
    // Guards last(), which needs a list that is not empty.
    ASSERT_FALSE(dialogs.records().isEmpty());
    // The wording for a field without a label. A field with one is named in its message, as the
    // tests below show.
    EXPECT_EQ(dialogs.records().last().Message, QStringLiteral("'2024.02.30.' is not a valid date"));
}

// A user clicks into an empty date field wherever the mouse lands (most often past the
// blanks) and types the date: the digits fill the field from its first part. A field that
// holds a date keeps the click's place, so one part can be typed over.
TEST_F(DateEditTest, ADateTypedAfterAClickIntoTheEmptyFieldIsTaken)
{
    qiro::test::MessageDialogRecorder dialogs;
    other->setFocus();
    edit->SetDate(NoDate);
    const int width = edit->width();
    // Tries a place near the right end, the middle and the left edge. The field is emptied and
    // left each time, so the click itself brings the focus back.
    for (const int x : {width - 30, width / 2, 3}) {
        other->setFocus();
        edit->SetDate(NoDate);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
        ASSERT_TRUE(edit->hasFocus()) << x;
        QTest::keyClicks(edit, QStringLiteral("20270315"));
        EXPECT_EQ(edit->displayText(), QStringLiteral("2027.03.15.")) << "clicked at " << x;
        EXPECT_EQ(edit->Date(), Day(2027, 3, 15)) << "clicked at " << x;
    }
    // With a date in it, the click's place stays: the day typed over.
    other->setFocus();
    edit->SetDate(Day(2027, 3, 15));
    // Works out a point just inside the first digit of the day: the width of the text before it,
    // plus the left margins, plus three pixels.
    const int dayAt = edit->fontMetrics().horizontalAdvance(QStringLiteral("2027.03.")) +
                      edit->contentsMargins().left() + edit->textMargins().left() + 3;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(dayAt, edit->height() / 2));
    // "2027.03." is 8 characters long, so the day starts at position 8; 7 leaves room for a click
    // that rounds to the character before.
    EXPECT_GE(edit->cursorPosition(), 7);
    EXPECT_TRUE(dialogs.records().isEmpty());
}

// A date field that gets the focus otherwise than by a click (the first field of a window
// just opened, the focus handed back by the program) after its date was emptied: its
// caret stood past the blanks, where no digit can go, and what was typed was lost.
TEST_F(DateEditTest, ADateTypedIntoAnEmptiedFieldTheFocusCameToIsTaken)
{
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::ActiveWindowFocusReason, Qt::TabFocusReason}) {
        other->setFocus();
        // Writing a date and then emptying it leaves the caret away from the start, which is the
        // state under test. The ASSERT_NE below makes sure that state was reached before the focus
        // comes.
        edit->SetDate(Day(2027, 1, 4));
        edit->SetDate(NoDate);
        ASSERT_NE(edit->cursorPosition(), 0);
        edit->setFocus(reason);
        ASSERT_TRUE(edit->hasFocus()) << reason;
        QTest::keyClicks(edit, QStringLiteral("20270615"));
        EXPECT_EQ(edit->Date(), Day(2027, 6, 15)) << "focus reason " << reason;
    }
    // A field with a date keeps where the caret was put.
    other->setFocus();
    edit->SetDate(Day(2027, 6, 15));
    // Position 8 is the first digit of the day in "2027.06.15.", a place inside the text that
    // differs from the start an empty field would choose.
    edit->setCursorPosition(8);
    edit->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(edit->cursorPosition(), 8);
}

// A window's cancel button, built as windows build theirs (a plain button captioned
// "Mégsem" or "Cancel"), leaves the window while the date field holds a day that does not
// exist: no refusal holds the focus in the field.
TEST(DateEditOnAWindow, ACancelButtonLeavesTheWindowWhileTheDateNamesNoDay)
{
    for (const char *caption : {"&Mégsem", "Cancel"}) {
        qiro::test::MessageDialogRecorder dialogs;
        QDialog window;
        auto *layout = new QVBoxLayout(&window);
        auto *date = new TZDateEdit(&window);
        auto *cancel = new QPushButton(QString::fromUtf8(caption), &window);
        // A push button in a QDialog is auto-default unless told otherwise, and Enter could then
        // press it. Here the mouse click is what presses it.
        cancel->setAutoDefault(false);
        QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
        layout->addWidget(date);
        layout->addWidget(cancel);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, QStringLiteral("20270230"));
        // Pressing the mouse moves the focus to the button before the release counts as a click. A
        // date check that took the focus back at that moment would keep the window open.
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The hidden window is what proves the click got through, as Rejected is also the result a
        // QDialog starts with.
        EXPECT_FALSE(window.isVisible()) << caption;
        EXPECT_EQ(window.result(), QDialog::Rejected) << caption;
        EXPECT_TRUE(dialogs.records().isEmpty()) << caption;
    }
}

TEST_F(DateEditTest, DefaultTodayAndWritingDates)
{
    EXPECT_EQ(edit->Date(), NoDate);
    // Switching the default on fills a field that is already empty at once, without another write.
    edit->SetDefaultToday(true);
    EXPECT_EQ(edit->Date(), Day(2026, 5, 13)) << "today comes from the clock";
    edit->SetDate(NoDate);
    EXPECT_EQ(edit->displayText(), QStringLiteral("2026.05.13.")) << "an empty date becomes today";
    // Switching the default off comes before the next write, since with it on NoDate would turn
    // into today again.
    edit->SetDefaultToday(false);
    edit->SetDate(NoDate);
    // QLineEdit's text() leaves out the mask's blanks, so an empty field reads as its three
    // separators, while displayText() shows the blanks too.
    EXPECT_EQ(edit->text(), QStringLiteral("..."));
    edit->SetDate(Day(2024, 3, 1));
    // A write that changes the date sets the modified flag, and the repeated write below clears
    // it.
    EXPECT_TRUE(edit->isModified());
    edit->SetDate(Day(2024, 3, 1));
    EXPECT_FALSE(edit->isModified()) << "the same date again is no modification";
    EXPECT_EQ(edit->Year(), 2024);
    EXPECT_EQ(edit->Month(), 3);
    EXPECT_EQ(edit->Day(), 1);
}

// Parts that are not shown come from the stored date. An empty date is 30 December 1899, so with
// year and month shown the day is 30, and with month and day shown the year is 1899.
TEST_F(DateEditTest, YearAndMonthOnly)
{
    qiro::test::MessageDialogRecorder dialogs;
    edit->SetDate(NoDate);
    edit->SetDatePart(dpYear | dpMonth);
    edit->setFocus();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("202404"));
    EXPECT_EQ(edit->Date(), Day(2024, 4, 30)) << "the day comes from the stored empty date (the 30th)";
    edit->setCursorPosition(0);
    // Typing from position 0 overwrites the April entry. February 2024 with the stored 30th gives
    // 30 February, which does not exist, so the read returns NoDate and tells it.
    QTest::keyClicks(edit, QStringLiteral("202402"));
    EXPECT_EQ(edit->Date(), NoDate);
    EXPECT_EQ(dialogs.records().size(), 1);
    edit->SetDatePart(dpMonth | dpDay);
    EXPECT_EQ(edit->Date(), NoDate) << "the year 1899 of an empty date is too early";
}

// Leaving is stricter than reading: "202402" reads as empty without a word, but moving the focus
// away from it gives a message and brings the focus back.
TEST_F(DateEditTest, LeavingAPartlyFilledDateKeepsTheFocus)
{
    qiro::test::MessageDialogRecorder dialogs;
    typeInto(QStringLiteral("202402"));
    other->setFocus();
    // Lets pending events run, so that the focus has settled before it is checked.
    QApplication::processEvents();
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records().at(0).Message, QStringLiteral("'2024.02.  .' is not a valid date"));
    EXPECT_TRUE(edit->hasFocus());

    // The same partly filled text is still in the field, so the switch alone accounts for the
    // different outcome.
    edit->SetCheckOnExit(false);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.records().size(), 1) << "without CheckOnExit nothing is said";
    EXPECT_TRUE(other->hasFocus());
}

// An impossible date is told once, naming the field by its label: leaving the field
// again or reading the value does not repeat it; another wrong date is told again.
TEST_F(DateEditTest, AnImpossibleDateIsToldOnceNamingItsField)
{
    qiro::test::MessageDialogRecorder dialogs;
    auto *label = new QLabel(QStringLiteral("&Teljesítés:"), &window);
    // The buddy link is how the field finds its name. The message shows the label's text without
    // the mnemonic sign, with its colon kept.
    label->setBuddy(edit);
    window.layout()->addWidget(label);
    typeInto(QStringLiteral("20250231"));
    other->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records().at(0).Message, QStringLiteral("Teljesítés: \"2025.02.31.\" nem érvényes dátum!"));
    EXPECT_TRUE(edit->hasFocus());
    // Second attempt to leave with the same text: the focus is still refused, but silently. The
    // value read after it adds no message either.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->Date(), NoDate);
    EXPECT_EQ(dialogs.records().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(edit->hasFocus());
    // A different impossible date counts as new, so the total rises from one to two.
    typeInto(QStringLiteral("20250230"));
    other->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.records().size(), 2);
    EXPECT_EQ(dialogs.records().at(1).Message, QStringLiteral("Teljesítés: \"2025.02.30.\" nem érvényes dátum!"));
}

TEST_F(DateEditTest, CalendarPicksADate)
{
    // Written before the spy is made, so this change is not counted among those from the calendar.
    edit->SetDate(Day(2024, 1, 31));
    QSignalSpy changes(edit, &TZCustomMaskEdit::OnChange);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    TLocCalendar *calendar = edit->PopupCalendar()->Calendar();
    EXPECT_EQ(calendar->CalendarDate(), Day(2024, 1, 31));
    // Keys go to the edit while the calendar is open, and the edit passes them on. One month after
    // 31 January 2024 would be 31 February, so the day is cut to 29, the last of a leap February.
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(calendar->CalendarDate(), Day(2024, 2, 29)) << "a month on, the day clipped";
    // One year before 29 February 2024 falls in a common year, so the day is cut again, to 28.
    QTest::keyClick(edit, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(calendar->CalendarDate(), Day(2023, 2, 28)) << "Ctrl+Page Up: a year back";
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(calendar->CalendarDate(), Day(2023, 3, 1)) << "Right on the last day: the next month";
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(calendar->CalendarDate(), Day(2023, 2, 28));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->IsPopupVisible());
    EXPECT_EQ(edit->Date(), Day(2023, 2, 28));
    // Moving about in the calendar leaves the field alone. Four steps were made, yet the field
    // changes once, when Return takes the day.
    EXPECT_EQ(changes.count(), 1) << "one change for a date taken from the calendar";

    // The handler receives the picked date by reference and a flag. Clearing the flag drops the
    // pick, so 28 March, reached by the Page Down below, does not get into the field.
    edit->OnAcceptDate = [](QObject *, TDateTime &, bool &action) { action = false; };
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_PageDown);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->Date(), Day(2023, 2, 28)) << "a refusing OnAcceptDate leaves the text";
}

TEST_F(DateEditTest, OnlyACellShowingADayPicksIt)
{
    edit->SetDate(Day(2024, 1, 31)); // January 2024: Monday the 1st to Wednesday the 31st
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    TLocCalendar *calendar = edit->PopupCalendar()->Calendar();
    // QCalendarWidget gives its inner table this object name. The cells have to be reached through
    // it, as the calendar offers no access to single cells.
    auto *view = calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    // The week of 29-31 January ends in empty cells; the one after the 31st would be 1 February.
    QModelIndex last;
    // Goes from the bottom row up and stops after the first row that holds a 31, so the month's
    // own last day is found even if a higher row showed a 31 of the month before. Row 0 is left
    // out.
    for (int row = view->model()->rowCount() - 1; row > 0 && !last.isValid(); --row)
        for (int column = 0; column < view->model()->columnCount(); ++column)
            if (view->model()->index(row, column).data().toString() == QLatin1String("31"))
                last = view->model()->index(row, column);
    ASSERT_TRUE(last.isValid());
    // The cell to the right of Wednesday the 31st, a Thursday with no number in it. visualRect
    // answers in viewport coordinates, which is why the clicks go to the viewport.
    const QRect empty = view->visualRect(last.siblingAtColumn(last.column() + 1));
    // An index outside the table gives an empty rectangle, whose centre would not be a cell to
    // click.
    ASSERT_FALSE(empty.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, empty.center());
    EXPECT_TRUE(edit->IsPopupVisible()) << "an empty cell picks nothing";
    EXPECT_EQ(calendar->CalendarDate(), Day(2024, 1, 31));
    // One cell to the left is Tuesday the 30th. It proves that a click on a cell with a day does
    // pick, so the refusal above is not just a missed click.
    const QRect thirtieth = view->visualRect(last.siblingAtColumn(last.column() - 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, thirtieth.center());
    EXPECT_FALSE(edit->IsPopupVisible());
    EXPECT_EQ(edit->Date(), Day(2024, 1, 30));
}

// The date and time field, as a window's form row has it.
class DateTimeEditTest : public ::testing::Test
{
protected:
    // addRow with a text makes a label and sets the field as its buddy. That is where the
    // "Kezdés:" in the expected messages comes from.
    void SetUp() override
    {
        auto *form = new QFormLayout(&window);
        edit = new TZDateTimeEdit;
        other = new TZEdit;
        form->addRow(QStringLiteral("Kezdés:"), edit);
        form->addRow(QStringLiteral("Tárgy:"), other);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
    }
    // The date and time counterpart of the other fixture's helper: an invalid QDateTime empties
    // the field, and the caret is then put at the first digit.
    void typeInto(const QString &keys)
    {
        edit->setFocus();
        edit->SetDateTime(QDateTime());
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, keys);
    }
    // The moment the calendar's "Most" button is expected to write.
    TestClock clock{QDateTime(QDate(2027, 1, 4), QTime(9, 30))};
    QWidget window;
    TZDateTimeEdit *edit = nullptr;
    TZEdit *other = nullptr;
};

// Typed as a moment is written (with its separators or in figures only) or left empty;
// a moment that cannot be is told in one message naming each part that cannot be, keeps
// what was typed and reads as no moment.
TEST_F(DateTimeEditTest, KeysTypedTextShownMomentRead)
{
    struct Case
    {
        // Decides whether the field has places for seconds, and so the length of the text
        // expected.
        TTimePartKind kind;
        const char *keys;
        const char *shown;
        QDateTime moment;
        const char *message; // told when the field is left; empty: nothing
    };
    // Parts are judged one by one and all the wrong ones are listed. "2027.02.30 25:61" names day
    // 30, as February 2027 has 28 days, hour 25 and minute 61. A part left blank is named without
    // a figure, as in "óra, perc". A field that is wholly empty is no mistake.
    const Case cases[] = {
        {tpMinutes, "202701051000", "2027.01.05. 10:00", QDateTime(QDate(2027, 1, 5), QTime(10, 0)), ""},
        {tpMinutes, "2027.01.05 10:00", "2027.01.05. 10:00", QDateTime(QDate(2027, 1, 5), QTime(10, 0)), ""},
        {tpMinutes, "2027.02.30 25:61", "2027.02.30. 25:61", QDateTime(),
         "Kezdés: \"2027.02.30. 25:61\" nem lehet időpont: nap: 30, óra: 25, perc: 61!"},
        {tpSeconds, "2027.02.30 25:61:00", "2027.02.30. 25:61:00", QDateTime(),
         "Kezdés: \"2027.02.30. 25:61:00\" nem lehet időpont: nap: 30, óra: 25, perc: 61!"},
        {tpSeconds, "2028.02.29 23:59:59", "2028.02.29. 23:59:59", QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59)),
         ""},
        {tpMinutes, "2027.13.00 24:00", "2027.13.00. 24:00", QDateTime(),
         "Kezdés: \"2027.13.00. 24:00\" nem lehet időpont: hónap: 13, nap: 00, óra: 24!"},
        {tpMinutes, "20270105", "2027.01.05.   :  ", QDateTime(), "Kezdés: \"2027.01.05.   :  \" nem lehet időpont: "
                                                                     "óra, perc!"},
        {tpMinutes, "", "    .  .  .   :  ", QDateTime(), ""},
    };
    for (const Case &c : cases) {
        qiro::test::MessageDialogRecorder dialogs;
        // Set before typing, because it changes which places the field has for the keys to fill.
        edit->SetTimePart(c.kind);
        typeInto(QString::fromUtf8(c.keys));
        EXPECT_EQ(edit->displayText().toStdString(), std::string(c.shown)) << c.keys;
        // An invalid moment turns into an empty text, so rows without a moment compare equal when
        // the field also reads as none. Comparing texts makes a failure readable.
        EXPECT_EQ(edit->DateTime().toString(Qt::ISODate).toStdString(), c.moment.toString(Qt::ISODate).toStdString()) << c.keys;
        other->setFocus();
        QApplication::processEvents();
        const QString message = QString::fromUtf8(c.message);
        // The value was read before the field was left, and both can tell of a wrong moment. The
        // joined text must still be exactly one message, or empty when there is nothing to tell.
        EXPECT_EQ(dialogs.messages().join(u"|").toStdString(), message.toStdString()) << c.keys;
        // A moment that cannot be keeps the focus and what was typed; the others let it go.
        EXPECT_EQ(edit->hasFocus(), !message.isEmpty()) << c.keys;
        // Checked again after leaving, because being refused or let go must change neither the
        // text nor the value.
        EXPECT_EQ(edit->displayText().toStdString(), std::string(c.shown)) << c.keys;
        EXPECT_EQ(edit->DateTime().toString(Qt::ISODate).toStdString(), c.moment.toString(Qt::ISODate).toStdString()) << c.keys;
    }
}

// A session whose short date format writes its letters in capitals ("yyyy.MM.dd") reads
// the same moments.
TEST_F(DateTimeEditTest, AShortDateFormatInCapitalsReadsTheSameMoments)
{
    const TFormatSettings kept = TFormatSettings::Current();
    TFormatSettings capitals = kept;
    capitals.ShortDateFormat = QStringLiteral("yyyy.MM.dd");
    TFormatSettings::SetCurrent(capitals);
    // The format settings are shared by the whole process. The guard puts the old ones back
    // however the test ends, so later tests do not see the capitals.
    const auto restore = qScopeGuard([kept] { TFormatSettings::SetCurrent(kept); });
    // The field was made under the old format, so its mask has to be built again before the new
    // one applies.
    edit->RebuildEditMask();
    const QDateTime moment(QDate(2027, 1, 5), QTime(11, 0));
    edit->SetDateTime(moment);
    // This format has no dot after the day, so a single space separates the date from the time.
    EXPECT_EQ(edit->displayText(), QStringLiteral("2027.01.05 11:00"));
    EXPECT_EQ(edit->DateTime(), moment);
    qiro::test::MessageDialogRecorder dialogs;
    typeInto(QStringLiteral("2027.02.30 25:00"));
    EXPECT_EQ(edit->DateTime(), QDateTime());
    // Here reading the value is what raised the message, as the focus has not left the field.
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Kezdés: \"2027.02.30 25:00\" nem lehet időpont: nap: 30, óra: 25!")});
}

// Written moments are shown as they are, an invalid one empties the field, and the
// calendar changes the day only.
TEST_F(DateTimeEditTest, WrittenMomentsAndTheCalendarKeepTheTime)
{
    const QDateTime moment(QDate(2027, 1, 29), QTime(14, 45));
    edit->SetDateTime(moment);
    EXPECT_EQ(edit->displayText(), QStringLiteral("2027.01.29. 14:45"));
    EXPECT_EQ(edit->DateTime(), moment);
    // An invalid moment clears date and time together, so not even a part of the date stays in the
    // text.
    edit->SetDateTime(QDateTime());
    EXPECT_EQ(edit->DateTime(), QDateTime());
    EXPECT_FALSE(edit->HasDateText());

    edit->SetDateTime(moment);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    TLocCalendar *calendar = edit->PopupCalendar()->Calendar();
    EXPECT_EQ(calendar->CalendarDate(), EncodeDateParts(2027, 1, 29));
    // From 29 January 2027 the day is cut to 28, as February 2027 has no 29th. The calendar holds
    // a date without a time; 14:45 has to come from the field when Return takes the day.
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(calendar->CalendarDate(), EncodeDateParts(2027, 2, 28));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->DateTime().toString(Qt::ISODate).toStdString(), "2027-02-28T14:45:00");
}

// Follows one popup through several openings. The pointer taken at the first opening is used to
// the end, since closing hides the calendar and the next opening shows the same one.
TEST_F(DateTimeEditTest, TheCalendarOffersClearNowAndWeekNumbersOnlyWhereAsked)
{
    const QDateTime moment(QDate(2027, 1, 29), QTime(14, 45));
    edit->SetDateTime(moment);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    TPopupCalendar *popup = edit->PopupCalendar();
    EXPECT_FALSE(popup->ClearButton()->isVisible());
    EXPECT_FALSE(popup->NowButton()->isVisible());
    EXPECT_EQ(popup->Calendar()->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    // Closed before the options change, so the next opening is the one that has to show them.
    QTest::keyClick(edit, Qt::Key_Escape);

    edit->SetDateButtons(true, true);
    edit->SetWeekNumbers(true);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    EXPECT_TRUE(popup->ClearButton()->isVisible());
    EXPECT_EQ(popup->ClearButton()->text(), QStringLiteral("Törlés"));
    EXPECT_TRUE(popup->NowButton()->isVisible());
    EXPECT_EQ(popup->NowButton()->text(), QStringLiteral("Most"));
    EXPECT_EQ(popup->Calendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    // "Most" takes the clock's moment with its own time, not the time typed before.
    int changes = 0;
    // Counts changes from here on, after the field was filled. The checks ask for more than none,
    // without fixing how many signals one click gives.
    QObject::connect(edit, &TZCustomMaskEdit::OnChange, edit, [&changes] { ++changes; });
    QTest::mouseClick(popup->NowButton(), Qt::LeftButton);
    EXPECT_FALSE(edit->IsPopupVisible());
    // Both parts differ from the 29 January 14:45 shown before, so this also shows that the old
    // time was not kept.
    EXPECT_EQ(edit->DateTime(), QDateTime(QDate(2027, 1, 4), QTime(9, 30)));
    EXPECT_GT(changes, 0);
    // A day picked afterwards keeps that time again.
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    // 4 January becomes 4 February, and the time stays 09:30, the one "Most" has just written.
    QTest::keyClick(edit, Qt::Key_PageDown);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->DateTime(), QDateTime(QDate(2027, 2, 4), QTime(9, 30)));
    // "Törlés" empties the field.
    changes = 0;
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    QTest::mouseClick(popup->ClearButton(), Qt::LeftButton);
    EXPECT_FALSE(edit->IsPopupVisible());
    EXPECT_FALSE(edit->DateTime().isValid());
    EXPECT_FALSE(edit->HasDateText());
    EXPECT_GT(changes, 0);
}

TEST_F(DateEditTest, TheCalendarIsMadeAtItsFirstOpeningWithTheSettingsMadeBefore)
{
    // A window of many date fields makes no calendar until one is opened.
    EXPECT_EQ(edit->findChild<TPopupCalendar *>(), nullptr);
    // None of these four setters may create the calendar. The field has to remember the values and
    // hand them over when the calendar is made.
    edit->SetStartOfWeek(dowSunday);
    edit->SetWeekendColor(QColor(Qt::blue));
    // Hints go to the navigation buttons in order: the first to button 0, the second to button 1.
    edit->SetCalendarHints({QStringLiteral("Előző év"), QStringLiteral("Előző hónap")});
    edit->SetPopupColor(QColor(Qt::yellow));
    EXPECT_EQ(edit->findChild<TPopupCalendar *>(), nullptr);

    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->IsPopupVisible());
    // Finding it below the edit shows that the calendar belongs to the field and is deleted along
    // with it.
    TPopupCalendar *popup = edit->findChild<TPopupCalendar *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, edit->PopupCalendar());
    EXPECT_EQ(popup->Calendar()->StartOfWeek(), dowSunday);
    EXPECT_EQ(popup->Calendar()->WeekendColor(), QColor(Qt::blue));
    EXPECT_EQ(popup->NavigationButton(0)->toolTip(), QStringLiteral("Előző év"));
    EXPECT_EQ(popup->NavigationButton(1)->toolTip(), QStringLiteral("Előző hónap"));
    EXPECT_EQ(popup->palette().color(QPalette::Window), QColor(Qt::yellow));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->IsPopupVisible());

    // Settings made afterwards reach the calendar made, and no second one is made.
    edit->SetStartOfWeek(dowMonday);
    // The calendar is closed at this moment, so the setting reaches it directly and not through a
    // new opening.
    EXPECT_EQ(popup->Calendar()->StartOfWeek(), dowMonday);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(edit->findChildren<TPopupCalendar *>().size(), 1);
    QTest::keyClick(edit, Qt::Key_Escape);
}

// Weeks start on Monday here. CellDay takes the column first, then the row, and row 1 is the first
// week of the month.
TEST(PickDateCalendar, MonthGridAndSteps)
{
    TZPickDateCalendar calendar;
    calendar.SetCalendarDate(Day(2024, 1, 15)); // 1 January 2024 is a Monday
    EXPECT_EQ(calendar.FirstCellDay(), 1);
    EXPECT_EQ(calendar.CellDay(0, 1), 1);
    calendar.SetCalendarDate(Day(2023, 10, 15)); // 1 October 2023 is a Sunday
    EXPECT_EQ(calendar.CellDay(6, 1), 1);
    // The first cell's number may be zero or less, counting back from the 1st. With 1 October in
    // column 6 it is 1 - 6 = -5, and column 6 then gives -5 + 6 = 1.
    EXPECT_EQ(calendar.FirstCellDay(), -5);
    calendar.SetCalendarDate(Day(2024, 1, 31));
    calendar.NextMonth();
    EXPECT_EQ(calendar.CalendarDate(), Day(2024, 2, 29));
    calendar.SetCalendarDate(Day(2024, 2, 29));
    calendar.NextYear();
    EXPECT_EQ(calendar.CalendarDate(), Day(2025, 2, 28));
    // Steps by month or year cut the day to fit, but setting a day directly does not: 31 in a
    // February leaves the 28th as it was.
    calendar.SetDay(31);
    EXPECT_EQ(calendar.CalendarDate(), Day(2025, 2, 28)) << "a day beyond the month is ignored";
}

struct PresetCase
{
    const char *what;
    QDate today;
    // Index of the preset, 0 to 13, the same number the dialog returns and a caller may save.
    int preset;
    // Both ends belong to the interval.
    QDate from, to;
};

TEST(DateIntervalPresets, DialogPresetsAgainstAControllableToday)
{
    const QDate wednesday(2026, 5, 13), sunday(2026, 5, 17), january(2026, 1, 10), leap(2024, 2, 29);
    // Weeks run from Monday to Sunday, so on a Sunday "this week" ends today. The rolling presets
    // differ in length: "previous 30 days" goes back 30 days from 13 May to 13 April, "previous
    // 365 days" goes back 364, to 14 May 2025. The "next" ones start tomorrow and end that many
    // days after it: for 7, from 14 May to 21 May.
    const PresetCase cases[] = {
        {"today", wednesday, 0, wednesday, wednesday},
        {"yesterday", wednesday, 1, QDate(2026, 5, 12), QDate(2026, 5, 12)},
        {"this week", wednesday, 2, QDate(2026, 5, 11), QDate(2026, 5, 17)},
        {"this week on a Sunday", sunday, 2, QDate(2026, 5, 11), sunday},
        {"last week", wednesday, 3, QDate(2026, 5, 4), QDate(2026, 5, 10)},
        {"last week on a Sunday", sunday, 3, QDate(2026, 5, 4), QDate(2026, 5, 10)},
        {"this month", leap, 4, QDate(2024, 2, 1), leap},
        {"previous 30 days", wednesday, 5, QDate(2026, 4, 13), wednesday},
        {"last month in January", january, 6, QDate(2025, 12, 1), QDate(2025, 12, 31)},
        {"last month after a leap February", QDate(2024, 3, 5), 6, QDate(2024, 2, 1), leap},
        {"this year", wednesday, 7, QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {"last year", january, 8, QDate(2025, 1, 1), QDate(2025, 12, 31)},
        {"previous 365 days", wednesday, 9, QDate(2025, 5, 14), wednesday},
        {"next day", QDate(2026, 12, 31), 10, QDate(2027, 1, 1), QDate(2027, 1, 1)},
        {"next 7 days", wednesday, 11, QDate(2026, 5, 14), QDate(2026, 5, 21)},
        {"next 30 days", wednesday, 12, QDate(2026, 5, 14), QDate(2026, 6, 13)},
        {"next 365 days", leap, 13, QDate(2024, 3, 1), QDate(2025, 3, 1)},
    };
    for (const PresetCase &c : cases) {
        // Start values that no row expects, so an end left unwritten would show up.
        TDateTime from = -1, to = -1;
        ASSERT_TRUE(DateIntervalPresetDates(c.preset, qiro::ToDateTime(c.today), from, to)) << c.what;
        EXPECT_EQ(qiro::ToQDate(from), c.from) << c.what;
        EXPECT_EQ(qiro::ToQDate(to), c.to) << c.what;
    }
    TDateTime from = 0, to = 0;
    // 14 is the first index past the presets, and it is refused by the return value.
    EXPECT_FALSE(DateIntervalPresetDates(14, qiro::ToDateTime(wednesday), from, to));
}

TEST(DateIntervalPresets, ApplyingASavedPresetUsesTodayWhenApplied)
{
    TestClock clock(QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
    TZDateEdit from, to;
    // Preset 4 is "this month". What is saved is the number and not the dates, so the same call
    // gives January and, once the clock has moved, February.
    ApplyDateIntervalPreset(&from, &to, 4);
    EXPECT_EQ(from.Date(), Day(2026, 1, 1));
    EXPECT_EQ(to.Date(), Day(2026, 1, 31));
    clock.Set(QDateTime(QDate(2026, 2, 3), QTime(8, 0)));
    ApplyDateIntervalPreset(&from, &to, 4);
    EXPECT_EQ(to.Date(), Day(2026, 2, 28)) << "this month is the month of the day it is applied";
    ApplyDateIntervalPreset(&from, &to, -1);
    EXPECT_EQ(to.Date(), Day(2026, 2, 28)) << "-1 keeps";
    ApplyDateIntervalPreset(&from, &to, 20);
    EXPECT_EQ(from.Date(), NoDate) << "no preset index empties";
    EXPECT_EQ(to.Date(), NoDate);
}

// The two fields stand in for those of a calling window: the dialog reads its starting dates from
// them and writes back on acceptance. The clock serves both the presets and the measuring of time
// between clicks.
class DateIntervalDialogTest : public ::testing::Test
{
protected:
    TestClock clock{QDateTime(QDate(2026, 5, 13), QTime(10, 0))};
    TZDateEdit from, to;
};

TEST_F(DateIntervalDialogTest, PresetThenOk)
{
    int preset = -1;
    // Must exist before the dialog is opened, because that call does not return until the dialog
    // closes. The function given here runs inside it and does the user's clicks.
    qiro::test::ModalAnswerer answer([this](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmDateInterval *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bank statements"));
        // Two seconds pass before each click, well over the half second within which a second
        // click would count as a confirmation.
        clock.Advance(2000);
        dialog->btnLastMonth->click();
        clock.Advance(2000);
        dialog->btnOK->click();
    });
    // The mnemonic sign in the caption given does not reach the window title.
    EXPECT_TRUE(ShowDateIntervalDialog(QStringLiteral("&Bank statements"), &from, &to, preset));
    EXPECT_TRUE(answer.answered());
    // 6 is "last month": seen from 13 May 2026 it runs from 1 to 30 April.
    EXPECT_EQ(preset, 6);
    EXPECT_EQ(from.Date(), Day(2026, 4, 1));
    EXPECT_EQ(to.Date(), Day(2026, 4, 30));
}

TEST_F(DateIntervalDialogTest, TwoPresetClicksWithinHalfASecondConfirmTheFirst)
{
    int preset = -1;
    qiro::test::ModalAnswerer answer([this](QWidget *modal) {
        auto *dialog = static_cast<TfrmDateInterval *>(modal);
        // The first click comes a full second after opening and selects today. The second, 300 ms
        // later, accepts the dialog whatever button it lands on, so the year is not applied and OK
        // is not needed.
        clock.Advance(1000);
        dialog->btnActualDay->click();
        clock.Advance(300);
        dialog->btnActualYear->click();
    });
    EXPECT_TRUE(ShowDateIntervalDialog(QString(), &from, &to, preset));
    EXPECT_EQ(preset, 0);
    EXPECT_EQ(from.Date(), Day(2026, 5, 13));
    EXPECT_EQ(to.Date(), Day(2026, 5, 13));
}

TEST_F(DateIntervalDialogTest, MonthBoxesAndRefusals)
{
    qiro::test::MessageDialogRecorder dialogs;
    TfrmDateInterval dialog;
    // Its year is the one the month boxes use: the checks below expect 2025, although the clock
    // says 2026.
    from.SetDate(Day(2025, 7, 4));
    dialog.Prepare(QString(), &from, &to, -1, false, false);
    // The dialog is not shown in this test, so isVisible() would be false for every button.
    // isHidden() tells whether this one was hidden on purpose.
    EXPECT_TRUE(dialog.btnnextday->isHidden()) << "next-period presets only on request";
    // The list counts from 0, so 2 is March and 5 is June. Checking both selects from the first
    // day of March to the last of June.
    dialog.MonthBoxes.at(2)->setChecked(true);
    dialog.MonthBoxes.at(5)->setChecked(true);
    EXPECT_TRUE(dialog.MonthBoxes.at(3)->isChecked());
    EXPECT_TRUE(dialog.MonthBoxes.at(4)->isChecked()) << "the months between are checked too";
    EXPECT_EQ(dialog.medFrom->Date(), Day(2025, 3, 1));
    EXPECT_EQ(dialog.medTo->Date(), Day(2025, 6, 30));
    // Dates chosen by month boxes belong to no preset, so there is no index to save.
    EXPECT_EQ(dialog.Preset(), -1);

    // 1 July is after the 30 June left in the other field, which gives the first refusal. Emptying
    // both fields gives the second.
    dialog.medFrom->SetDate(Day(2025, 7, 1));
    EXPECT_FALSE(dialog.CheckDates());
    dialog.medFrom->SetDate(NoDate);
    dialog.medTo->SetDate(NoDate);
    EXPECT_FALSE(dialog.CheckDates());
    dialog.medFrom->SetDate(Day(2025, 7, 1));
    EXPECT_TRUE(dialog.CheckDates()) << "an open end is accepted";
    // Three checks were made after the dates were changed, and the accepted one added no message.
    ASSERT_EQ(dialogs.records().size(), 2);
    EXPECT_EQ(dialogs.records().at(0).Message,
              QStringLiteral("A kezdő dátum nem lehet későbbi a záró dátumnál!"));
    EXPECT_EQ(dialogs.records().at(1).Message, QStringLiteral("Adjon meg legalább egy dátumot!"));
}

TEST_F(DateIntervalDialogTest, EveryPresetCaptionFitsItsButton)
{
    TfrmDateInterval dialog;
    // The last argument asks for the next-period buttons as well, so all 14 are there to be
    // measured.
    dialog.Prepare(QString(), &from, &to, -1, false, true);
    dialog.show();
    // Widths are final only after the layout has run, which happens as the window is shown and its
    // events are handled.
    QApplication::processEvents();
    for (int preset = 0; preset < 14; ++preset) {
        TZButton *button = dialog.PresetButton(preset);
        ASSERT_NE(button, nullptr) << preset;
        QString caption = button->text();
        // The mnemonic sign is not drawn as a character, so it is taken out before the caption is
        // measured.
        caption.remove(QLatin1Char('&'));
        EXPECT_GE(button->width(), button->sizeHint().width()) << caption.toStdString();
        EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
        EXPECT_GE(button->width(), 80) << caption.toStdString();
        EXPECT_GE(button->height(), 20) << caption.toStdString();
    }
}

TEST_F(DateIntervalDialogTest, MonthOnlyTakesOneCalendarMonth)
{
    qiro::test::MessageDialogRecorder dialogs;
    TfrmDateInterval dialog;
    // Preset 12 is "next 30 days", which starts the day after 13 May. In this mode the date fields
    // are locked, and presets that do not give a calendar month, such as today, are disabled.
    dialog.Prepare(QString(), &from, &to, 12, true, false);
    EXPECT_EQ(dialog.medFrom->Date(), Day(2026, 5, 14)) << "preset 12 even without the next buttons";
    EXPECT_FALSE(dialog.medFrom->isEnabled());
    EXPECT_FALSE(dialog.btnActualDay->isEnabled());
    EXPECT_TRUE(dialog.btnLastMonth->isEnabled());
    dialog.medFrom->SetDate(Day(2023, 2, 1));
    dialog.medTo->SetDate(Day(2023, 2, 28));
    // The rule is a whole month from its first to its last day, not a fixed number of days. Moving
    // the end to 31 March makes it two months, which is refused with a message.
    EXPECT_TRUE(dialog.CheckDates()) << "February of a common year: 27 days apart";
    dialog.medTo->SetDate(Day(2023, 3, 31));
    EXPECT_FALSE(dialog.CheckDates());
    EXPECT_EQ(dialogs.records().size(), 1);
}

TEST_F(DateIntervalDialogTest, CancelWritesNothing)
{
    from.SetDate(Day(2020, 1, 1));
    // Starts from a real preset, so both the index and the dates would show it if cancelling wrote
    // anything back.
    int preset = 3;
    qiro::test::ModalAnswerer answer([](QWidget *modal) {
        static_cast<TfrmDateInterval *>(modal)->btnCancel->click();
    });
    EXPECT_FALSE(ShowDateIntervalDialog(QString(), &from, &to, preset));
    EXPECT_EQ(preset, 3);
    EXPECT_EQ(from.Date(), Day(2020, 1, 1));
    EXPECT_EQ(to.Date(), NoDate);
}

class DateIntervalEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        new QVBoxLayout(&window);
        edit = new TZDateIntervalEdit;
        window.layout()->addWidget(edit);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
    }
    TestClock clock{QDateTime(QDate(2026, 1, 14), QTime(10, 0))};
    // Declared before the window, so it is in place when the interval field is made and outlives
    // it.
    TZDateIntervalEditLangIDs ids; // the process-wide default while it lives
    QWidget window;
    TZDateIntervalEdit *edit = nullptr;
};

TEST_F(DateIntervalEditTest, IntervalTypesAgainstAControllableToday)
{
    struct Case
    {
        TIntervalType type;
        QDate from, to;
    };
    // "This month" has to stay last, as the checks after the loop start from the January it leaves
    // behind.
    const Case cases[] = {
        {itThisDay, QDate(2026, 1, 14), QDate(2026, 1, 14)},
        {itThisWeek, QDate(2026, 1, 12), QDate(2026, 1, 18)},
        {itPrevMonth, QDate(2025, 12, 1), QDate(2025, 12, 31)},
        {itPrev365Day, QDate(2025, 1, 15), QDate(2026, 1, 14)},
        {itNext7Day, QDate(2026, 1, 15), QDate(2026, 1, 22)},
        {itThisMonth, QDate(2026, 1, 1), QDate(2026, 1, 31)},
    };
    for (const Case &c : cases) {
        edit->SetIntervalType(c.type);
        // Converting to QDate drops the time of day, so the to-date's end-of-day fraction does not
        // matter in this comparison.
        EXPECT_EQ(qiro::ToQDate(edit->FromDate()), c.from) << int(c.type);
        EXPECT_EQ(qiro::ToQDate(edit->ToDate()), c.to) << int(c.type);
    }
    // Here months are numbered from 1, unlike the dialog's list of boxes, which counts from 0.
    EXPECT_TRUE(edit->MonthBox(1)->isChecked()) << "this month checks its box";
    // The to-date lies just before midnight, so that moments during the last day still fall inside
    // the interval. The offset can be switched off, and the plain day is then returned.
    EXPECT_DOUBLE_EQ(edit->ToDate(), Day(2026, 1, 31) + 0.99999) << "the whole last day";
    edit->SetToDateOffset(false);
    EXPECT_EQ(edit->ToDate(), Day(2026, 1, 31));

    clock.Set(QDateTime(QDate(2026, 2, 2), QTime(9, 0)));
    // The clock is now in February, but the type does not change, so nothing is worked out again
    // and January stays.
    edit->SetIntervalType(itThisMonth);
    EXPECT_EQ(edit->FromDate(), Day(2026, 1, 1)) << "the same type again keeps its dates";

    edit->SetIntervalType(itNull);
    EXPECT_EQ(edit->FromDate(), NoDate);
    EXPECT_EQ(edit->ToDate(), NoDate) << "an empty to-date is 0, not 0.99999";
}

TEST_F(DateIntervalEditTest, FutureControlsOff)
{
    // Two effects follow. A type that lies wholly in the future is not taken, and one that reaches
    // into it is cut: this year would end on 31 December, but ends today, 14 January, with the
    // end-of-day fraction added.
    edit->SetAllowFutureControls(false);
    edit->SetIntervalType(itNext7Day);
    EXPECT_EQ(edit->IntervalType(), itNoChange) << "refused silently";
    edit->SetIntervalType(itThisYear);
    EXPECT_EQ(edit->ToDate(), Day(2026, 1, 14) + 0.99999) << "never a to-date after today";
}

TEST_F(DateIntervalEditTest, TypedDatesAndOpenBounds)
{
    QSignalSpy changes(edit, &TZDateIntervalEdit::OnChange);
    edit->FromEdit()->SetDate(Day(2026, 3, 10));
    // 1 March lies before the from-date of 10 March, so the to-date is raised to it and the
    // interval does not run backwards.
    edit->ToEdit()->SetDate(Day(2026, 3, 1));
    EXPECT_EQ(edit->ToEdit()->Date(), Day(2026, 3, 10)) << "a to-date before the from-date moves to it";
    EXPECT_EQ(edit->IntervalType(), itNoChange);
    EXPECT_GE(changes.count(), 1);

    edit->FromEdit()->SetDate(NoDate);
    EXPECT_TRUE(edit->FromIgnore()) << "a cleared from-date opens the bound";
    edit->FromEdit()->setFocus();
    edit->FromEdit()->setCursorPosition(0);
    // Two digits make no date yet, but the field is no longer blank, so the bound counts as being
    // entered and is not treated as open.
    QTest::keyClicks(edit->FromEdit(), QStringLiteral("20"));
    EXPECT_FALSE(edit->FromIgnore()) << "a partly typed date does not";

    edit->ToToggle()->click();
    EXPECT_TRUE(edit->ToIgnore());
    // An open end returns plain NoDate, without the end-of-day fraction.
    EXPECT_EQ(edit->ToDate(), NoDate);
}

// While the drop-down is open, changes are held back and then reported as one when it closes, so a
// listener does not see the steps in between.
TEST_F(DateIntervalEditTest, DropDownGivesOneChange)
{
    QSignalSpy changes(edit, &TZDateIntervalEdit::OnChange);
    edit->DropDownButton()->click();
    ASSERT_TRUE(edit->DroppedDown());
    edit->PresetButton(vtThisYear)->click();
    EXPECT_TRUE(edit->DroppedDown()) << "this year does not close the drop-down";
    edit->MonthBox(3)->setChecked(true);
    // Checking June after March fills in April and May, and replaces the year chosen before with 1
    // March to 30 June 2026.
    edit->MonthBox(6)->setChecked(true);
    EXPECT_TRUE(edit->MonthBox(4)->isChecked());
    EXPECT_TRUE(edit->MonthBox(5)->isChecked());
    EXPECT_EQ(changes.count(), 0) << "nothing until the drop-down closes";
    edit->CloseButton()->click();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->FromDate(), Day(2026, 3, 1));
    // Read from the field itself, which holds the plain day; ToDate() would add the end-of-day
    // fraction.
    EXPECT_EQ(edit->ToEdit()->Date(), Day(2026, 6, 30));

    edit->DropDownButton()->click();
    // One click both chooses yesterday, 13 January, and closes the drop-down, so the count goes up
    // by one more.
    edit->PresetButton(vtPrevDay)->click();
    EXPECT_FALSE(edit->DroppedDown()) << "the other presets close it";
    EXPECT_EQ(edit->FromDate(), Day(2026, 1, 13));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DateIntervalEditTest, SharedLanguageIds)
{
    // The field was given no set of its own, so it uses the process-wide one the fixture created.
    EXPECT_EQ(edit->LangIDs(), &ids);
    EXPECT_EQ(edit->Caption(ditAfterFromLabel)->LanguageID(), 1008223);
    EXPECT_EQ(edit->PresetButton(vtThisDay)->text(), QStringLiteral("Aktuális na&p"));
    // Changing an ID in the shared set reaches the captions of a field that already exists.
    ids.SetID(ditClose, 4711);
    EXPECT_EQ(edit->Caption(ditClose)->LanguageID(), 4711);
}

} // namespace

// A layout squeezed as narrow as it goes leaves a date edit and both dates of an
// interval room for a whole date; SetLeastFieldWidth gives a text field its characters
// and never takes from a field that asks for more.
TEST(DateEditRoom, ALayoutNeverSqueezesADateOrATextFieldBelowItsLeast)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *date = new TZDateEdit(&window);
    date->SetDate(qiro::ToDateTime(QDate(2026, 12, 28)));
    auto *empty = new TZDateEdit(&window);
    auto *interval = new TZDateIntervalEdit(&window);
    interval->SetFromDate(qiro::ToDateTime(QDate(2026, 11, 28)));
    interval->SetToDate(qiro::ToDateTime(QDate(2026, 12, 28)));
    auto *name = new QLineEdit(&window);
    // The second argument is a number of characters, turned into a width by the field's own font.
    SetLeastFieldWidth(name, 16);
    auto *wide = new QLineEdit(&window);
    // Already asks for far more than 4 characters need, so the call below has to leave its minimum
    // at 400.
    wide->setMinimumWidth(400);
    SetLeastFieldWidth(wide, 4);
    // The list's type is spelled out because the pointers are of different classes, from which no
    // common type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{date, empty, interval, name, wide})
        layout->addWidget(w);
    // Narrower than the fields need, so it is their minimum widths that decide how wide the window
    // gets.
    window.resize(30, 200);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));

    const int dateWidth = date->fontMetrics().horizontalAdvance(date->displayText());
    ASSERT_EQ(date->displayText(), QStringLiteral("2026.12.28."));
    // The text's room: the edit less its frame, margins and button.
    const auto room = [](const QLineEdit *e) {
        // QLineEdit's own size hint is the width of 17 letters x plus frame and margins. Taking
        // those 17 letters off leaves the part that is not text, which is then subtracted from the
        // real width. The qualified call skips any sizeHint of the derived class.
        return e->width() - (e->QLineEdit::sizeHint().width() - 17 * e->fontMetrics().horizontalAdvance(QLatin1Char('x')));
    };
    EXPECT_GE(room(date), dateWidth);
    EXPECT_GE(room(empty), dateWidth) << "an empty date edit keeps room for the date to be typed";
    for (const char *part : {"FromEdit", "ToEdit"}) {
        // The two dates inside the interval field are found by their object names.
        const auto *edit = interval->findChild<TZDateEdit *>(QString::fromLatin1(part));
        ASSERT_NE(edit, nullptr) << part;
        EXPECT_GE(room(edit), dateWidth) << part;
    }
    EXPECT_GE(name->width(), name->fontMetrics().averageCharWidth() * 16);
    EXPECT_EQ(wide->minimumWidth(), 400);
}
