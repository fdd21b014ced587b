// The countdown dialog and the answer-or-format question, shown for real: the countdown
// driven tick by tick through its timer, Enter and Cancel; the question's answers and
// the formats of payment letters from the reference server excluding each other.

#include "chooserfixture.h"

#include "controls/requiredfield.h"
#include "invoicing/cashdesk/countdown.h"
#include "invoicing/invoicingservices.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

using namespace choosertest;

namespace {
// One tick of the dialog's timer, without waiting for it.
void tick(Tfrm_countdown *w)
{
    // QTimer::timeout is a private signal that outside code cannot emit, so it is invoked by name.
    // The direct connection runs the dialog's slot before this returns, and the new count can be
    // read at once.
    QMetaObject::invokeMethod(w->tmrTimer, "timeout", Qt::DirectConnection);
}
} // namespace

TEST(CountdownDialogTest, CountsDownToZeroThenClosesAndEnterCancels)
{
    QStringList shown;
    bool running = false;
    // ShowCountdownDialog blocks until the window closes, so the steps to take inside it are set
    // up before the call.
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        running = w->tmrTimer->isActive() && w->tmrTimer->interval() == 1000;
        shown << w->cueTimeToClose->text();
        // Starting from 2, two ticks show 1 and 0 and the window is still open; it takes a third
        // to close it, one tick more than the starting number.
        for (int n = 0; n < 2; ++n) {
            tick(w);
            shown << w->cueTimeToClose->text();
        }
        EXPECT_TRUE(w->mMemo->isReadOnly());
        EXPECT_EQ(w->mMemo->toPlainText(), QStringLiteral("12 számla betöltve.\n3 hibás sor."));
        tick(w); // after 0 the window closes
    });
    // True means the count ran out; a cancelled countdown gives false, as the loop at the end
    // shows.
    EXPECT_TRUE(ShowCountdownDialog(2, QStringLiteral("Import"), QStringLiteral("12 számla betöltve.\n3 hibás sor.")));
    EXPECT_TRUE(running);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}));

    // With 0 to start from, the very first tick closes the window, and that still counts as
    // running out.
    OnModal<Tfrm_countdown> zero([](Tfrm_countdown *w) { tick(w); });
    EXPECT_TRUE(ShowCountdownDialog(0, QStringLiteral("Import"), QStringLiteral("kész")));

    // One tick from 30 leaves the count far from its end, so it is the key that closes the window.
    // Enter cancels just as Escape does.
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        OnModal<Tfrm_countdown> cancel([&](Tfrm_countdown *w) {
            tick(w);
            QTest::keyClick(w, key);
        });
        EXPECT_FALSE(ShowCountdownDialog(30, QStringLiteral("Import"), QStringLiteral("kész"))) << key;
    }
}

// The countdown comes up in the middle of the screen, wherever the window that asked for
// it stands.
TEST(CountdownDialogTest, ComesUpInTheMiddleOfTheScreen)
{
    // The active window sits small in the top left corner, so a dialog centred on it would land
    // far from the middle of the screen.
    QWidget owner;
    owner.setGeometry(0, 0, 320, 200);
    ASSERT_TRUE(qiro::test::showAndActivate(&owner));
    QPoint centre, screenCentre;
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        centre = w->frameGeometry().center();
        screenCentre = w->screen()->availableGeometry().center();
        w->reject();
    });
    EXPECT_FALSE(ShowCountdownDialog(30, QStringLiteral("Import"), QStringLiteral("kész")));
    // Had the callback not run, both points would still be (0, 0) and the distance check below
    // would pass without testing anything.
    ASSERT_TRUE(countdown.answered());
    // The tolerance is the sum of both offsets: 2 across and 2 down passes, 3 and 2 does not.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 4) << centre.x() << "," << centre.y();
}

namespace {
class ChoiceFormatTest : public ChooserSessionTest
{};
} // namespace

TEST_F(ChoiceFormatTest, AnAnswerAndAFormatExcludeEachOther)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrmkerd w;
    w.setWindowTitle(QStringLiteral("Felszólítás"));
    w.SetItems(QStringLiteral("Első felszólítás"), QStringLiteral("Második felszólítás"));
    w.cim->setText(QStringLiteral("Levél fajtája"));
    // An answer is chosen beforehand, which is why FormatId() is still -1 when it is first read.
    w.SetItemIndex(1);
    w.show();
    // The formats of kind 10 that are not ended, in the default language, by name.
    QStringList formats;
    // Entry 0 is left out of the comparison, so the formats start at index 1 and index 2 below is
    // the second name, with the id 7351.
    for (int i = 1; i < w.felsz_dbcb_default_format->count(); ++i)
        formats << w.felsz_dbcb_default_format->itemText(i);
    EXPECT_EQ(formats, (QStringList{QStringLiteral("Egyenlegközlő levél"), QStringLiteral("Felszólító levél")}));
    EXPECT_EQ(w.FormatId(), -1);
    w.felsz_dbcb_default_format->setCurrentIndex(2);
    EXPECT_EQ(w.FormatId(), 7351);
    EXPECT_EQ(w.ItemIndex(), -1);
    // Now the other way round: the click sets answer 0 and takes the format back to -1.
    QTest::mouseClick(w.answer0, Qt::LeftButton);
    EXPECT_EQ(w.ItemIndex(), 0);
    EXPECT_EQ(w.FormatId(), -1);
    // An answer alone is enough to accept the dialog, although no format is chosen at this point.
    QTest::mouseClick(w.ZButton1, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ChoiceFormatTest, TheFormatIsARequiredFieldAndTheCloseBoxCancels)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrmkerd w;
    w.SetItemIndex(0);
    w.show();
    TZCustomRequiredField *mark = GetRequiredField(w.felsz_dbcb_default_format);
    // The mark is used right after this, so a missing one has to end the test here.
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->Required());
    EXPECT_TRUE(mark->Empty()) << "an answer is chosen, no format";
    // The search over the whole window names the combo box while it is empty and gives null once a
    // format is chosen, so no other required field is empty here.
    EXPECT_EQ(FindEmptyRequiredControl(&w), w.felsz_dbcb_default_format);
    w.felsz_dbcb_default_format->setCurrentIndex(1);
    EXPECT_FALSE(mark->Empty());
    EXPECT_EQ(FindEmptyRequiredControl(&w), nullptr);
    QTest::mouseClick(w.answer1, Qt::LeftButton);
    EXPECT_TRUE(mark->Empty()) << "the answer clears the format";
    // The window's close box: Cancel, and the answer last chosen stays to be read.
    w.close();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(w.ItemIndex(), 1);
    EXPECT_EQ(w.FormatId(), -1);
}

TEST_F(ChoiceFormatTest, BothDialogsOpenThroughTheRegistryWithTheCallersTexts)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The registry finds a dialog by its name and module, so the module has to be registered
    // before the calls below.
    RegisterInvoicingModule();
    QStringList seen;
    // The texts are collected before the clicks, because choosing answer 0 changes the index 1
    // that the caller passed in.
    OnModal<Tfrmkerd> question([&](Tfrmkerd *w) {
        seen << w->windowTitle() << w->cim->text() << w->answer0->text() << w->answer1->text()
             << QString::number(w->ItemIndex());
        QTest::mouseClick(w->answer0, Qt::LeftButton);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
    });
    // The arguments are the title, the question, the two answers and the index chosen at the
    // start. Call hands back the dialog's outcome: true here after the accepting click, false
    // below after Cancel.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tfrmkerd"),
                                     {QStringLiteral("Számla nyomtatás"), QStringLiteral("Átutalásos számla"),
                                      QStringLiteral("Nem készül pénztár bizonylat"),
                                      QStringLiteral("Készül pénztár bizonylat"), 1},
                                     QStringLiteral("invoicing")));
    ASSERT_TRUE(question.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Számla nyomtatás"), QStringLiteral("Átutalásos számla"),
                                 QStringLiteral("Nem készül pénztár bizonylat"),
                                 QStringLiteral("Készül pénztár bizonylat"), QStringLiteral("1")}));
    QString start;
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        start = w->windowTitle() + u'|' + w->cueTimeToClose->text() + u'|' + w->mMemo->toPlainText();
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    // Here the count comes first, then the title and the text, while the string compared below
    // puts the title first.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowCountdownDialog"),
                                      {30, QStringLiteral("Számla import"), QStringLiteral("Kész.")},
                                      QStringLiteral("invoicing")));
    EXPECT_EQ(start, QStringLiteral("Számla import|30|Kész."));
}
