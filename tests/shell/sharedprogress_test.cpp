/*
 * Drives the process-wide progress window through its free functions and reads the outcome from
 * the widgets of the window that FrmHomero returns. HomeroShow makes the window or sets an
 * existing one up anew, the step and reset functions then move its bars and texts, and HomeroClose
 * destroys it. While no window is open FrmHomero gives null, and the other functions leave it that
 * way. All tests share that one window, so the fixture closes it after each of them.
 */
#include "shell/sharedprogress.h"

#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class SharedProgress : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT as well; closing when no window is open does nothing.
    void TearDown() override { HomeroClose(); }
};

} // namespace

TEST_F(SharedProgress, ShowSetsBarsAndLabelsByMaximumAndText)
{
    struct Case
    {
        int max1, max2;
        QString mainText, secondText;
    };
    // The window is not closed between the cases, so they also check that hidden parts return: the
    // second case hides the first bar and the main label, and the third needs both again.
    const Case cases[] = {
        {2, 100, QStringLiteral("Törlés"), QString()},
        {0, 5, QString(), QStringLiteral("tétel")},
        {3, 0, QStringLiteral("a"), QStringLiteral("b")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mainText.toStdString() + "/" + c.secondText.toStdString());
        HomeroShow(c.max1, c.max2, 1, 1, QStringLiteral("Mentés"), c.mainText, c.secondText);
        TFrmHomero *w = FrmHomero();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Mentés")));
        // isVisibleTo asks about the bar's own visibility relative to the window, and a maximum of
        // 0 hides the bar.
        EXPECT_EQ(w->Homero1->isVisibleTo(w), c.max1 > 0);
        EXPECT_EQ(w->Homero2->isVisibleTo(w), c.max2 > 0);
        EXPECT_EQ(w->Label_main->isVisibleTo(w), !c.mainText.isEmpty());
        EXPECT_EQ(w->Label_2->isVisibleTo(w), !c.secondText.isEmpty());
        if (!c.mainText.isEmpty()) {
            EXPECT_EQ(w->Label_main->text(), c.mainText);
        }
        if (c.max1 > 0) {
            EXPECT_EQ(w->Homero1->maximum(), c.max1);
        }
        if (c.max2 > 0) {
            EXPECT_EQ(w->Homero2->maximum(), c.max2);
        }
        // Both bars start at 0, the hidden one included.
        EXPECT_EQ(w->Homero1->value(), 0);
        EXPECT_EQ(w->Homero2->value(), 0);
    }
}

TEST_F(SharedProgress, OuterAndInnerLoopStepTheBars)
{
    HomeroShow(2, 100, 1, 1, QStringLiteral("Mentés"), QStringLiteral("Törlés"), QString());
    TFrmHomero *w = FrmHomero();
    ASSERT_NE(w, nullptr);
    HomeroStepMain(QStringLiteral("Sorok"));
    EXPECT_EQ(w->Label_main->text(), QStringLiteral("Sorok"));
    EXPECT_EQ(w->Homero1->value(), 1);

    // With a maximum of 4 and a step of 2 the bar goes 0, 2, 4, and the third step below leaves it
    // at 4. The label was hidden by the empty text given to HomeroShow and appears with this one.
    HomeroResetSecond(4, 2, QStringLiteral("Cimkék"));
    EXPECT_TRUE(w->Label_2->isVisibleTo(w));
    EXPECT_EQ(w->Label_2->text(), QStringLiteral("Cimkék"));
    EXPECT_EQ(w->Homero2->maximum(), 4);
    EXPECT_EQ(w->Homero2->value(), 0);
    // In a step an empty text means no change, so the label keeps its words.
    HomeroStepSecond(QString());
    EXPECT_EQ(w->Homero2->value(), 2);
    EXPECT_EQ(w->Label_2->text(), QStringLiteral("Cimkék"));
    // Stepping past the end stays at the maximum.
    HomeroStepSecond(QString());
    HomeroStepSecond(QStringLiteral("utolsó"));
    EXPECT_EQ(w->Homero2->value(), 4);
    EXPECT_EQ(w->Label_2->text(), QStringLiteral("utolsó"));

    // In a reset an empty text hides the label, unlike in a step, and a maximum of 0 hides the
    // bar.
    HomeroResetSecond(0, 1, QString());
    EXPECT_FALSE(w->Homero2->isVisibleTo(w));
    EXPECT_FALSE(w->Label_2->isVisibleTo(w));
    HomeroSetSecondText(QStringLiteral("x"));
    EXPECT_TRUE(w->Label_2->isVisibleTo(w));
    HomeroSetSecondText(QString());
    EXPECT_FALSE(w->Label_2->isVisibleTo(w));
}

TEST_F(SharedProgress, ShowAgainResetsTheWindow)
{
    HomeroShow(5, 5, 1, 1, QStringLiteral("A"), QStringLiteral("m"), QStringLiteral("s"));
    // Moves the bars off 0 first, since otherwise the value checked after the second show would
    // prove no reset.
    HomeroStepMain(QString());
    HomeroStepSecond(QString());
    TFrmHomero *first = FrmHomero();
    HomeroShow(3, 0, 1, 1, QStringLiteral("B"), QString(), QString());
    TFrmHomero *w = FrmHomero();
    EXPECT_EQ(w, first);
    EXPECT_EQ(w->Homero1->value(), 0);
    EXPECT_EQ(w->Homero1->maximum(), 3);
    EXPECT_FALSE(w->Homero2->isVisibleTo(w));
    EXPECT_FALSE(w->Label_main->isVisibleTo(w));
    EXPECT_FALSE(w->Label_2->isVisibleTo(w));
}

TEST_F(SharedProgress, ClosedWindowIgnoresStepsAndShowMakesANewOne)
{
    HomeroShow(5, 5, 1, 1, QStringLiteral("A"), QStringLiteral("m"), QString());
    // QPointer becomes null when its object is destroyed, so the check after HomeroClose shows
    // that the window is deleted at once and not later from the event loop.
    QPointer<TFrmHomero> first = FrmHomero();
    HomeroClose();
    EXPECT_EQ(FrmHomero(), nullptr);
    EXPECT_TRUE(first.isNull());
    // None of these may touch a window.
    HomeroStepMain(QStringLiteral("x"));
    HomeroStepSecond(QStringLiteral("x"));
    HomeroResetSecond(3, 1, QStringLiteral("x"));
    HomeroSetSecondText(QStringLiteral("x"));
    HomeroClose();
    EXPECT_EQ(FrmHomero(), nullptr);

    HomeroShow(5, 5, 1, 1, QStringLiteral("A"), QStringLiteral("m"), QString());
    ASSERT_NE(FrmHomero(), nullptr);
    EXPECT_EQ(FrmHomero()->Homero1->value(), 0);
}

TEST_F(SharedProgress, ClosedByTheUserIsRecreated)
{
    HomeroShow(5, 0, 1, 1, QStringLiteral("A"), QStringLiteral("m"), QString());
    QPointer<TFrmHomero> first = FrmHomero();
    ASSERT_FALSE(first.isNull());
    // Closing by hand drops the window from FrmHomero immediately, though the object itself may
    // live on until its deferred deletion is handled.
    first->close();
    EXPECT_EQ(FrmHomero(), nullptr);
    HomeroStepMain(QStringLiteral("x"));
    HomeroShow(5, 0, 1, 1, QStringLiteral("A"), QStringLiteral("m"), QString());
    EXPECT_NE(FrmHomero(), nullptr);
    EXPECT_TRUE(FrmHomero()->isVisible());
    // Handles the pending deletion now, after the new window exists: destroying the old one must
    // not clear the pointer to its successor.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(FrmHomero(), nullptr);
}

TEST_F(SharedProgress, WindowStaysOnTopWithoutTakingFocus)
{
    HomeroShow(1, 1, 1, 1, QStringLiteral("A"), QString(), QString());
    TFrmHomero *w = FrmHomero();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    // A modal window would block input to the program's other windows.
    EXPECT_FALSE(w->isModal());
}
