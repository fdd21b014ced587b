#include "controls/zbuttons.h"
#include "controls/zcalc.h"
#include "controls/zform.h"
#include "base/numbertext.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"

#include "base/formatsettings.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QChar kNbsp(0x00A0);

struct NumBeeps
{
    NumBeeps()
    {
        previous = qiro::SetBeepHook([this] { ++count; });
    }
    ~NumBeeps() { qiro::SetBeepHook(previous); }
    int count = 0;
    qiro::BeepHook previous;
};

// Format settings for one test, put back afterwards.
struct SettingsScope
{
    SettingsScope() : saved(TFormatSettings::Current()) {}
    ~SettingsScope() { TFormatSettings::SetCurrent(saved); }
    TFormatSettings saved;
};

class NumEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        new QVBoxLayout(&window);
        edit = new TZCurrencyEdit;
        edit->SetName(QStringLiteral("ed_Amount"));
        other = new TZEdit;
        window.layout()->addWidget(edit);
        window.layout()->addWidget(other);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }
    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }
    QString shown() { return edit->DisplayText(); }
    // The refusals the fields tell.
    qiro::test::MessageDialogRecorder dialogs;
    QWidget window;
    TZCurrencyEdit *edit = nullptr;
    TZEdit *other = nullptr;
};

TEST(NumberText, NormalizingWithHungarianSeparators)
{
    struct Case
    {
        QString text;
        QString normalized;
    };
    const Case cases[] = {
        {QStringLiteral("  12,5 "), QStringLiteral("12,5")},
        {QStringLiteral("12.5"), QStringLiteral("12,5")},
        {QStringLiteral("1") + kNbsp + QStringLiteral("234,5"), QStringLiteral("1234,5")},
        {QStringLiteral("1 234 567,25"), QStringLiteral("1234567,25")}, // ordinary blanks pasted
        {QString(), QStringLiteral("0")},
        {QStringLiteral("-"), QStringLiteral("-0")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizeNumberText(c.text), c.normalized) << c.text.toStdString();
    EXPECT_TRUE(IsNumberText(QStringLiteral("-12,5E3")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("12,5x")));
    EXPECT_FALSE(IsNumberText(QStringLiteral(",")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("1E")));
}

TEST(NumberText, FormatsWithSectionsAndQuotes)
{
    EXPECT_EQ(FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), -1234.5),
              QStringLiteral("-1") + kNbsp + QStringLiteral("234,50"));
    EXPECT_EQ(FormatNumberText(QStringLiteral(",0.00;-,0.00"), 0), QStringLiteral("0,00"));
    EXPECT_EQ(FormatNumberText(QStringLiteral("0.##"), 1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(FormatNumberText(QStringLiteral(",0.00 %;-,0.00 %"), 12.345), QStringLiteral("12,35 %"));
    EXPECT_EQ(FormatNumberText(QStringLiteral(",0.00 'E.U';-,0.00 'E.U'"), 5), QStringLiteral("5,00 E.U"));
    EXPECT_EQ(FormatNumberText(QStringLiteral("0;-0;'zero'"), 0), QStringLiteral("zero"));
    EXPECT_EQ(FormatNumberText(QString(), 0.1 + 0.2), QStringLiteral("0,3"));
}

TEST(NumberText, CurrencyDisplayFormatFollowsTheSettings)
{
    SettingsScope scope;
    TFormatSettings fs = TFormatSettings::Current();
    EXPECT_EQ(TZCurrencyEdit::CurrencyDisplayFormat(), QStringLiteral(",0.00 Ft;-,0.00 Ft"));
    struct Case
    {
        int format;
        const char *currency;
        int decimals;
        const char *expected;
    };
    const Case cases[] = {
        {0, "$", 2, "$,0.00;-$,0.00"},
        {1, "Ft", 0, ",0.Ft;-,0.Ft"},
        {2, "EUR", 2, "EUR ,0.00;-EUR ,0.00"},
        {3, "Kč", 2, ",0.00 Kč;-,0.00 Kč"},
        {3, "E.U", 1, ",0.0 E'.'U;-,0.0 E'.'U"},
        {3, "", 2, ",0.00;-,0.00"},
    };
    for (const Case &c : cases) {
        fs.CurrencyFormat = quint8(c.format);
        fs.CurrencyString = QString::fromUtf8(c.currency);
        fs.CurrencyDecimals = quint8(c.decimals);
        TFormatSettings::SetCurrent(fs);
        EXPECT_EQ(TZCurrencyEdit::CurrencyDisplayFormat(), QString::fromUtf8(c.expected)) << c.currency;
    }
}

TEST_F(NumEditTest, KeysTypedTextShownValueRead)
{
    struct Case
    {
        const char *what;
        double minValue, maxValue;
        const char *keys;
        const char *text;   // while focused
        double value;       // read back
        int beeps;
        QString display;    // after leaving
    };
    const QString ft = QStringLiteral(" Ft");
    const Case cases[] = {
        {"full stop types the decimal comma", 0, 0, "1234.5", "1234,5", 1234.5, 0,
         QStringLiteral("1") + kNbsp + QStringLiteral("234,50") + ft},
        {"comma too", 0, 0, "7,25", "7,25", 7.25, 0, QStringLiteral("7,25") + ft},
        {"a third decimal is refused", 0, 0, "12,345", "12,34", 12.34, 1, QStringLiteral("12,34") + ft},
        {"letters are refused, never 0 silently", 0, 0, "abc", "", 0, 3, QStringLiteral("0,00") + ft},
        {"a second separator is refused", 0, 0, "1.2.3", "1,23", 1.23, 1, QStringLiteral("1,23") + ft},
        {"an exponent letter cannot start alone", 0, 0, "5e", "5", 5, 1, QStringLiteral("5,00") + ft},
        {"negative amounts", 0, 0, "-5", "-5", -5, 0, QStringLiteral("-5,00") + ft},
        {"a sign alone reads as zero", 0, 100, "-", "-", 0, 0, QStringLiteral("0,00") + ft},
        {"no digit after the sign in a positive range", 0, 100, "-5", "-", 0, 1, QStringLiteral("0,00") + ft},
        {"above the range reads as the maximum", 0, 100, "150", "150", 100, 0, QStringLiteral("100,00") + ft},
        {"only a lower bound", 1, 0, "0.5", "0,5", 1, 0, QStringLiteral("1,00") + ft},
        {"only a lower bound, large", 1, 0, "1000000", "1000000", 1000000, 0,
         QStringLiteral("1") + kNbsp + QStringLiteral("000") + kNbsp + QStringLiteral("000,00") + ft},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        edit->SetMinValue(c.minValue);
        edit->SetMaxValue(c.maxValue);
        edit->SetValue(0);
        edit->setFocus();
        edit->selectAll();
        NumBeeps beeps;
        dialogs.clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
        EXPECT_EQ(beeps.count, c.beeps);
        // Each refused key is told, not only beeped.
        EXPECT_EQ(dialogs.messages(), QStringList(c.beeps, QStringLiteral("Ide csak szám írható.")));
        leave();
        EXPECT_EQ(shown(), c.display);
        edit->SetMinValue(0);
        edit->SetMaxValue(0);
    }
}

// A typed value of more digits than a value keeps (fifteen) is refused when the field is
// left, never taken as another number: the message names the range, the text stays as
// typed with the focus, and no change is reported. Within those digits the field's own
// range brings the value in, as above.
TEST_F(NumEditTest, ATypedValueTheFieldCannotTakeIsRefusedAndKeptAsTyped)
{
    struct Case
    {
        const char *what;
        double minValue, maxValue;
        const char *keys;
    };
    const Case cases[] = {
        {"a price of twenty-five nines", -1e12, 1e12, "9999999999999999999999999"},
        {"sixteen digits", 0, 0, "1000000000000000"},
        {"twenty-five digits in a field without a range", 0, 0, "1234567890123456789012345"},
    };
    const QString refusal = QStringLiteral("Ide csak %1 és %2 közötti szám írható.")
                                .arg(qiro::GroupedNumberText(-999999999999999.0),
                                     qiro::GroupedNumberText(999999999999999.0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        edit->SetMinValue(c.minValue);
        edit->SetMaxValue(c.maxValue);
        edit->SetValue(0);
        edit->setFocus();
        edit->selectAll();
        QSignalSpy finished(edit, &QLineEdit::editingFinished);
        dialogs.clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        QTest::keyClick(edit, Qt::Key_Return);
        leave();
        EXPECT_EQ(dialogs.messages(), QStringList{refusal});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), NormalizeNumberText(QString::fromLatin1(c.keys)));
        EXPECT_EQ(finished.count(), 0) << "no change is reported for a value not taken";
        // Mended, it is taken.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("5"));
        leave();
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_DOUBLE_EQ(edit->Value(), 5);
    }
    // Fifteen digits are taken.
    edit->SetMinValue(0);
    edit->SetMaxValue(0);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("999999999999999"));
    leave();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_DOUBLE_EQ(edit->Value(), 999999999999999.0);
}

// What a window computes from a field while it is typed into (a gross price from a net one)
// follows the value the field would take; a text of more digits than a value keeps is never
// taken, so it reads as the value last taken, not its nearest bound, and Escape goes back to
// that value, with what is computed from it.
TEST_F(NumEditTest, AnUntakeableTextReadsAsTheValueLastTakenAndEscapeGoesBackToIt)
{
    struct Case
    {
        const char *what;
        double minValue, maxValue;
        double before;        // the value the field was given
        const char *taken;    // typed and taken with Return first, or nothing
        const char *keys;     // typed over the whole text after it
        double value;         // what the field and what is computed from it read
        const char *afterEscape;
    };
    const Case cases[] = {
        {"a net price of twenty-five nines", -1e12, 1e12, 1000, "", "9999999999999999999999999", 1000, "1000"},
        {"twenty-five digits in an empty amount", -1e15, 1e15, 0, "", "1234567890123456789012345", 0, ""},
        {"sixteen digits in a field without a range", 0, 0, 5, "", "1000000000000000", 5, "5"},
        {"a value taken with Return, then too many digits", -1e15, 1e15, 0, "12", "99999999999999999", 12, "12"},
    };
    const QString refusal = QStringLiteral("Ide csak %1 és %2 közötti szám írható.")
                                .arg(qiro::GroupedNumberText(-999999999999999.0),
                                     qiro::GroupedNumberText(999999999999999.0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        edit->SetMinValue(c.minValue);
        edit->SetMaxValue(c.maxValue);
        edit->SetValue(c.before);
        edit->setFocus();
        edit->selectAll();
        double computed = -1;
        const QMetaObject::Connection follow =
            QObject::connect(edit, &QLineEdit::textEdited, edit, [&] { computed = edit->Value(); });
        const auto unfollow = qScopeGuard([&] { QObject::disconnect(follow); });
        if (*c.taken) {
            QTest::keyClicks(edit, QString::fromLatin1(c.taken));
            QTest::keyClick(edit, Qt::Key_Return);
            edit->selectAll();
        }
        dialogs.clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_DOUBLE_EQ(computed, c.value) << "what is computed while typing";
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
        // Leaving is refused; the text stays as typed, the value as it was, and the field
        // the focus was going to is left unentered, without finishing anything there.
        QSignalSpy otherFinished(other, &QLineEdit::editingFinished);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(dialogs.messages(), QStringList{refusal});
        EXPECT_EQ(otherFinished.count(), 0);
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.keys));
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.afterEscape));
        EXPECT_DOUBLE_EQ(computed, c.value) << "what is computed follows the field back";
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
        dialogs.clear();
        leave();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
    }
    edit->SetMinValue(0);
    edit->SetMaxValue(0);
}

// A window can always be left by its cancel button, even while a field holds a text it
// cannot take: the focus goes to that button without a word, and the refusal comes only
// when the focus goes on from there. Any other button is refused at once, and a button
// that gives itself the focus before it acts learns that it must not act.
TEST_F(NumEditTest, ACancelButtonIsReachedWhileAFieldHoldsATextItCannotTake)
{
    auto *ok = new QPushButton(QStringLiteral("Ok"), &window);
    auto *cancel = new QPushButton(QStringLiteral("Mégsem"), &window);
    auto *box = new QDialogButtonBox(&window);
    QPushButton *boxCancel = box->addButton(QStringLiteral("Mégsem"), QDialogButtonBox::RejectRole);
    MarkCancelButton(cancel);
    window.layout()->addWidget(ok);
    window.layout()->addWidget(cancel);
    window.layout()->addWidget(box);
    QApplication::processEvents();
    const QString refusal = QStringLiteral("Ide csak %1 és %2 közötti szám írható.")
                                .arg(qiro::GroupedNumberText(-999999999999999.0),
                                     qiro::GroupedNumberText(999999999999999.0));
    const QString typed = QStringLiteral("1234567890123456789012345");
    struct Case
    {
        const char *what;
        QPushButton *button;
        bool reached;
    };
    const Case cases[] = {
        {"a marked cancel button", cancel, true},
        {"the rejecting button of a button box", boxCancel, true},
        {"any other button", ok, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        edit->SetValue(0);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        dialogs.clear();
        QSignalSpy clicked(c.button, &QPushButton::clicked);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(c.button->hasFocus(), c.reached);
        EXPECT_EQ(edit->hasFocus(), !c.reached);
        EXPECT_EQ(dialogs.messages(), c.reached ? QStringList() : QStringList{refusal});
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(edit->text(), typed);
        EXPECT_DOUBLE_EQ(edit->Value(), 0);
        if (c.reached) {
            // From the cancel button to anywhere but the field: the refusal, back in the field.
            dialogs.clear();
            leave();
            EXPECT_EQ(dialogs.messages(), QStringList{refusal});
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->text(), typed);
        }
        // A button acting on the window first takes the focus: refused, it does not act.
        dialogs.clear();
        EXPECT_FALSE(FocusButtonToAct(ok));
        EXPECT_EQ(dialogs.messages(), QStringList{refusal});
        EXPECT_TRUE(edit->hasFocus());
    }
    // Closing the window while the field holds such a text closes it, without a word.
    {
        QDialog dialog(&window);
        auto *field = new TZCurrencyEdit(&dialog);
        new QVBoxLayout(&dialog);
        dialog.layout()->addWidget(field);
        dialog.layout()->addWidget(new QPushButton(QStringLiteral("Ok"), &dialog));
        ASSERT_TRUE(qiro::test::showAndActivate(&dialog));
        field->setFocus();
        QTest::keyClicks(field, typed);
        dialogs.clear();
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
    }
    // Back into the field from the cancel button: nothing is said.
    QTest::mouseClick(cancel, Qt::LeftButton);
    dialogs.clear();
    edit->setFocus();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Mended, every button is reached and acts.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("25"));
    EXPECT_TRUE(FocusButtonToAct(ok));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_DOUBLE_EQ(edit->Value(), 25);
}

TEST_F(NumEditTest, ZeroEmptyAndRounding)
{
    edit->SetValue(0);
    EXPECT_EQ(edit->text(), QString()) << "a zero edits as an empty text";
    leave();
    EXPECT_EQ(shown(), QStringLiteral("0,00 Ft")) << "but shows as zero";
    edit->SetValue(1.005);
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("1,01"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1.01) << "the value reads back as the field shows it";
}

TEST_F(NumEditTest, EscapeRestoresTheLastValue)
{
    edit->SetValue(7);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("7"));
    EXPECT_TRUE(edit->hasFocus());
}

// On a window, Escape in a number field first takes back what was typed; with nothing typed
// it leaves the window, as it does from any other field.
TEST(NumEditOnAWindow, EscapeWithNothingToTakeBackLeavesTheWindow)
{
    TZForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *amount = new TZCurrencyEdit(&form);
    layout->addWidget(amount);
    layout->addWidget(new TZEdit(&form));
    amount->SetValue(7);
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("12"));
    QTest::keyClick(amount, Qt::Key_Escape);
    EXPECT_EQ(amount->text(), QStringLiteral("7"));
    EXPECT_TRUE(form.isVisible()) << "the typed text is taken back first";
    QTest::keyClick(amount, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// The same for a number field holding more digits than a value keeps, with a cancel button
// built one by one as windows build theirs.
TEST(NumEditOnAWindow, APlainCancelButtonLeavesTheWindowWhileTheNumberCannotBeTaken)
{
    qiro::test::MessageDialogRecorder dialogs;
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *amount = new TZCurrencyEdit(&window);
    auto *cancel = new QPushButton(QStringLiteral("&Mégsem"), &window);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    layout->addWidget(amount);
    layout->addWidget(cancel);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("12345678901234567890"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dialogs.records().isEmpty());
}

TEST_F(NumEditTest, PasteTakesNumbersWithThousandsBlanksOnly)
{
    edit->SetValue(0);
    edit->setFocus();
    edit->selectAll();
    NumBeeps beeps;
    QApplication::clipboard()->setText(QStringLiteral("1 234,50"));
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
    EXPECT_EQ(beeps.count, 0);

    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12 Ft"));
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(beeps.count, 1) << "text that is no number is refused with a beep";
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,5"));

    QApplication::clipboard()->setText(QStringLiteral("1.234,50"));
    edit->selectAll();
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(beeps.count, 2) << "a full stop is the decimal separator here: two of them are no number";
    EXPECT_EQ(dialogs.messages(), QStringList(2, QStringLiteral("Ide csak szám írható.")))
        << "each refused paste is told";
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
}

TEST_F(NumEditTest, LeavingAnUnreadableTextKeepsTheFocusWithTheMessage)
{
    qiro::test::MessageDialogRecorder dialogs;
    edit->setFocus();
    edit->QLineEdit::setText(QStringLiteral("12x"));
    leave();
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(dialogs.records().at(0).Message.startsWith(
        QStringLiteral("StrToFloat convert error in TZCurrencyEdit:ed_Amount\n12x\n")))
        << dialogs.records().at(0).Message.toStdString();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("12x"));
    EXPECT_THROW(edit->SetText(QStringLiteral("abc")), EConvertError);
}

TEST_F(NumEditTest, FormatOnEditingGroupsWhileTyping)
{
    edit->SetFormatOnEditing(true);
    edit->SetValue(0);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1234567,8"));
    EXPECT_EQ(edit->text(), QStringLiteral("1") + kNbsp + QStringLiteral("234") + kNbsp + QStringLiteral("567,8"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1234567.8);
}

TEST_F(NumEditTest, RequiredMarkTreatsZeroAsEmpty)
{
    edit->Required()->SetRequired(true);
    edit->SetValue(0);
    EXPECT_TRUE(edit->Required()->Empty());
    edit->SetValue(3);
    EXPECT_FALSE(edit->Required()->Empty());
}

TEST_F(NumEditTest, TheCalculatorIsMadeAtItsFirstOpeningWithTheSettingsMadeBefore)
{
    EXPECT_EQ(edit->findChild<TZPopupCalculator *>(), nullptr);
    edit->SetBeepOnError(false);
    edit->ClickButton();
    ASSERT_TRUE(edit->IsPopupVisible());
    TZPopupCalculator *calculator = edit->Calculator();
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(edit->findChild<TZPopupCalculator *>(), calculator);
    EXPECT_FALSE(calculator->Keypad()->BeepOnError());
    EXPECT_EQ(calculator->Keypad()->Precision(), 15);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->IsPopupVisible());
    edit->SetBeepOnError(true);
    EXPECT_TRUE(calculator->Keypad()->BeepOnError());
}

TEST(Calculator, KeypadSequences)
{
    struct Case
    {
        const char *keys;
        const char *display;
        int results;
    };
    const Case cases[] = {
        {"12+3=", "15", 1},   {"200+10%", "220", 1}, {"200*10%", "20", 1}, {"200-10%", "180", 1},
        {"5/0=", "Error", 0}, {"5/0=7+", "Error", 0}, {"5/0=C", "0", 0},  {"9Q", "3", 0},
        {"4R", "0,25", 0},    {"7_", "-7", 0},        {"1.5+1,5=", "3", 1}, {"0R", "Error", 0},
    };
    for (const Case &c : cases) {
        TZLocCalculator keypad;
        NumBeeps beeps;
        QSignalSpy results(&keypad, &TZCalculatorPanel::OnResultKey);
        for (const QChar key : QString::fromLatin1(c.keys))
            keypad.KeypadKeyPress(key);
        EXPECT_EQ(keypad.DisplayText(), QString::fromUtf8(c.display)) << c.keys;
        EXPECT_EQ(results.count(), c.results) << c.keys;
    }
}

TEST(Calculator, DigitLimitAndBackspace)
{
    TZLocCalculator keypad;
    NumBeeps beeps;
    for (int i = 0; i < 16; ++i)
        keypad.KeypadKeyPress(QLatin1Char('9'));
    EXPECT_EQ(keypad.DisplayText(), QString(15, QLatin1Char('9')));
    EXPECT_EQ(beeps.count, 1) << "the sixteenth digit is refused";
    keypad.KeypadKeyPress(QLatin1Char(','));
    EXPECT_TRUE(keypad.DisplayText().endsWith(QLatin1Char(','))) << "the separator is not limited";

    TZLocCalculator minus;
    minus.SetValue(-7);
    minus.ProcessKey(TZCalculatorPanel::kBackspace);
    EXPECT_EQ(minus.DisplayText(), QStringLiteral("0"));
}

TEST_F(NumEditTest, CalculatorPopupHandsItsResultToTheEdit)
{
    TZCustomNumEdit number;
    window.layout()->addWidget(&number);
    number.show();
    number.setFocus();
    QSignalSpy changes(&number, &TZCustomComboEdit::OnChange);
    QTest::keyClick(&number, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(number.IsPopupVisible());
    EXPECT_EQ(number.Calculator()->Keypad()->DisplayText(), QStringLiteral("0")) << "an empty edit starts at 0";
    QTest::keyClicks(&number, QStringLiteral("12+3"));
    EXPECT_EQ(number.DisplayText(), QStringLiteral("3")) << "the edit shows the calculator's display";
    QTest::keyClick(&number, Qt::Key_Return);
    EXPECT_FALSE(number.IsPopupVisible());
    EXPECT_DOUBLE_EQ(number.Value(), 15);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(edit->Button()->isHidden()) << "a currency edit has no calculator button";
}

} // namespace

namespace {

// A letter typed into an amount does not just vanish: the user is told that only numbers
// go there, and the field keeps what it had.
TEST_F(NumEditTest, ARefusedLetterIsToldAndChangesNothing)
{
    QTest::keyClicks(edit, QStringLiteral("12"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Ide csak szám írható.")});
    EXPECT_TRUE(edit->hasFocus());
}

// "1e300" typed at speed: the "e" is refused in a message that takes the keyboard; keys
// the platform still sends to the window under it while it is up reach no field there and
// the amount stays "1" (what is typed into the message itself: the next case).
TEST_F(NumEditTest, AnExponentTypedOnStopsAtItsMessage)
{
    qiro::test::MessageDialogRecorder told(std::nullopt);
    QWindow *typedInto = window.windowHandle();
    ASSERT_NE(typedInto, nullptr);
    bool up = false;
    // The message shown as the program shows it; the rest of the number typed on into the
    // window the user typed in, then the message closed.
    qiro::test::ModalAnswerer answer([&](QWidget *modal) {
        up = true;
        for (Qt::Key key : {Qt::Key_3, Qt::Key_0, Qt::Key_0})
            QTest::keyClick(typedInto, key);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    edit->SetValue(0);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(typedInto, Qt::Key_1);
    QTest::keyClick(typedInto, Qt::Key_E);
    EXPECT_TRUE(up);
    EXPECT_EQ(told.messages(), QStringList{QStringLiteral("Ide csak szám írható.")});
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1);
}

// Typed at speed, as into the field: a character it refuses is told, and what the user
// types on while the message has the keyboard stays the message's. The field is left as it
// was before the refused character, with nothing of those keys glued to it ("1e300" is never
// 1300), and the typing goes on from there once the message is closed.
TEST_F(NumEditTest, WhatIsTypedOnWhileARefusalIsToldNeverReachesTheField)
{
    struct Case
    {
        const char *before, *refused, *typedOn, *after, *expected;
    } cases[] = {
        {"12", "x", "34", "5", "125"},
        {"12", "x", "3y4", "", "12"},
        {"1", "e", "300", "", "1"},
        {"94", "x", "50000", "", "94"},
        {"7", "a", "bc", "8", "78"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before + std::string(c.refused) + c.typedOn + c.after);
        qiro::test::MessageDialogRecorder told(std::nullopt);
        edit->SetValue(0);
        edit->setFocus();
        edit->selectAll();
        QWindow *typedInto = window.windowHandle();
        ASSERT_NE(typedInto, nullptr);
        int shownCount = 0;
        qiro::test::ModalAnswerer answer([&](QWidget *modal) {
            ++shownCount;
            // The message has the keyboard: the user types on into it, then closes it.
            for (const char *k = c.typedOn; *k; ++k)
                QTest::keyClick(modal->windowHandle(), *k);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        for (const char *k = c.before; *k; ++k)
            QTest::keyClick(typedInto, *k);
        QTest::keyClick(typedInto, *c.refused);
        EXPECT_EQ(shownCount, 1);
        EXPECT_EQ(told.messages(), QStringList{QStringLiteral("Ide csak szám írható.")});
        for (const char *k = c.after; *k; ++k)
            QTest::keyClick(typedInto, *k);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(window.focusWidget(), edit);
        leave();
        EXPECT_DOUBLE_EQ(edit->Value(), QString::fromLatin1(c.expected).toDouble());
    }
}

} // namespace
