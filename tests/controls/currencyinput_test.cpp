// The one-number prompt: the value comes back only with "Rendben"; the caller's format,
// limits, caption and position are applied.

#include "base/formatsettings.h"
#include "controls/currencyinput.h"
#include "controls/zbuttons.h"
#include "controls/znumedit.h"

#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the prompt; action drives the shown dialog and closes it.
bool currencyinputRun(double &value, int left, int top, const QString &format, int decimals, int minimum,
                      int maximum, const QString &caption, bool focusValue,
                      const std::function<void(TfrmCurrencyInput *)> &action)
{
    // Must exist before the prompt opens, because the call below returns only after the dialog has
    // closed. A modal window of another class reaches the action as null, hence the ASSERT_NE that
    // opens each action.
    qiro::test::ModalAnswerer answer([&](QWidget *modal) { action(qobject_cast<TfrmCurrencyInput *>(modal)); });
    const bool accepted = InputCurrencyValue(value, left, top, format, decimals, minimum, maximum, caption, focusValue);
    EXPECT_TRUE(answer.answered());
    return accepted;
}

TEST(InputCurrencyValue, RendbenGivesTheTypedValueAndMegsemKeepsTheCallers)
{
    double value = 1200;
    bool accepted = currencyinputRun(value, 0, 0, QStringLiteral(",##0.00;-,##0.00"), 2, 0, 0,
                                     QStringLiteral("Költségfelosztás"), true, [](TfrmCurrencyInput *w) {
                                         ASSERT_NE(w, nullptr);
                                         EXPECT_EQ(w->windowTitle(), QStringLiteral("Költségfelosztás"));
                                         EXPECT_EQ(w->ceValue->Value(), 1200);
                                         EXPECT_EQ(w->focusWidget(), w->ceValue);
                                         w->ceValue->selectAll();
                                         // The separator is taken from the current settings, so
                                         // the typed text reads as 2500.5 whether they use a comma
                                         // or a point.
                                         QTest::keyClicks(w->ceValue, QStringLiteral("2500") + TFormatSettings::Current().DecimalSeparator +
                                                                         QStringLiteral("5"));
                                         QTest::mouseClick(w->bOK, Qt::LeftButton);
                                     });
    EXPECT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(value, 2500.5);

    // An empty caption brings the default title, and a false focusValue puts the focus on the OK
    // button instead of the number.
    accepted = currencyinputRun(value, 0, 0, QString(), 2, 0, 0, QString(), false, [](TfrmCurrencyInput *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Érték megadása"));
        EXPECT_EQ(w->focusWidget(), w->bOK);
        w->ceValue->selectAll();
        QTest::keyClicks(w->ceValue, QStringLiteral("7"));
        QTest::mouseClick(w->bCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(accepted);
    EXPECT_DOUBLE_EQ(value, 2500.5);
}

// Typing 80 against a maximum of 50 does not refuse the dialog: it is accepted and the value comes
// back as 50.
TEST(InputCurrencyValue, WithoutAFormatTheValueIsAPercentageUpToTheCallersMaximum)
{
    double value = 10;
    const bool accepted = currencyinputRun(value, 0, 0, QString(), 2, 0, 50, QString(), true, [](TfrmCurrencyInput *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ceValue->DisplayFormat(), QStringLiteral(",0.00 %;-,0.00 %"));
        EXPECT_EQ(w->ceValue->MaxValue(), 50);
        w->ceValue->selectAll();
        QTest::keyClicks(w->ceValue, QStringLiteral("80"));
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(value, 50);
}

TEST(InputCurrencyValue, ALeftOfZeroKeepsTheCentredColumnAndTheTopIsTheCallers)
{
    double value = 0;
    QRect frame, screenArea;
    currencyinputRun(value, 0, 250, QString(), 2, 0, 0, QString(), true, [&](TfrmCurrencyInput *w) {
        ASSERT_NE(w, nullptr);
        // Measured inside the action, since the dialog is only known to exist while the action
        // runs.
        frame = w->frameGeometry();
        screenArea = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        w->reject();
    });
    EXPECT_EQ(frame.top(), 250);
    // One pixel of difference is allowed because QRect::center() works in whole pixels and rounds
    // when a side is even.
    EXPECT_LE(std::abs(frame.center().x() - screenArea.center().x()), 1);
}

} // namespace
