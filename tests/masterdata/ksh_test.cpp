// What the statistical numbers add to the pattern: the list of one kind (the default
// kind at first), numbers unique within their kind only, the default kind and the
// system's numbers kept, and the chooser on the number's own kind.

#include "registertestsupport.h"

#include "masterdata/registers/ksh.h"

#include <QComboBox>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

class KshTest : public RegisterTest
{
};

TEST_F(KshTest, NumbersAreUniqueWithinTheirKindAndTheSystemsOnesAreKept)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList numbers, refusals;
    QString kindShown;
    OnModal<Tksh_number_frm> user([&](Tksh_number_frm *w) {
        kindShown = w->cb_ksh_type->currentText();
        numbers = columnTexts(w, QStringLiteral("KSH_NUMBER"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KSH_ID"), 11));
        pressKey(w->tv, Qt::Key_Delete); // delivered with the system
        OnModal<Tksh_number_insupd_frm> dialog([&](Tksh_number_insupd_frm *d) {
            typeInto(d, "ebx_number", QStringLiteral("4011"));
            typeInto(d, "ebx_Description", QStringLiteral("Abroncsok"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // 4011 is of this kind already
            refusals = dialogs.messages();
            typeInto(d, "ebx_number", QStringLiteral("50.20")); // a number of the other kind
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tksh_number_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(kindShown, QStringLiteral("VTSZ"));
    EXPECT_EQ(numbers, (QStringList{"4011", "8708", "8708 99"}));
    EXPECT_EQ(refusals, (QStringList{"Alapértelmezett rekord nem törölhető!", "Code already exists!"}));
    EXPECT_EQ(serverValues(QStringLiteral("select ksh_type_id from ksh_number where ksh_number = '50.20' order by 1")),
              (QStringList{"1", "2"}));
}

TEST_F(KshTest, TheChooserOpensOnTheNumbersOwnKind)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tksh_number_frm> user([](Tksh_number_frm *w) { pressKey(w->tv, Qt::Key_Return); });
    int kind = 1;
    QString kindName, number, description;
    EXPECT_EQ(ChooseKshNumber(13, true, true, true, kind, kindName, number, description), 13);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(kindName, QStringLiteral("SZJ"));
    EXPECT_EQ(number, QStringLiteral("50.20"));
    EXPECT_EQ(description, QStringLiteral("Gépjárműjavítás"));
    // The default kind is not deleted.
    OnModal<Tksh_type_frm> kinds([](Tksh_type_frm *w) {
        w->LocateBy(QStringLiteral("KSH_TYPE_ID"), 1);
        EXPECT_FALSE(w->b_del_rec->isEnabled());
        w->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tksh_type_frm(owner); });
    EXPECT_TRUE(kinds.answered());
}

// F2 in the kind filter opens the kinds as a chooser; the chosen kind, also one made there,
// is taken by the filter and its numbers are listed.
TEST_F(KshTest, F2InTheKindFilterChoosesTheKindInItsRegister)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString chosenKind, newKind;
    QStringList numbers, newKindNumbers;
    OnModal<Tksh_number_frm> user([&](Tksh_number_frm *w) {
        OnModal<Tksh_type_frm> kinds([](Tksh_type_frm *k) {
            ASSERT_TRUE(k->LocateBy(QStringLiteral("KSH_TYPE_ID"), 2));
            pressKey(k->tv, Qt::Key_Return);
        });
        pressKey(w->cb_ksh_type, Qt::Key_F2);
        EXPECT_TRUE(kinds.answered());
        chosenKind = w->cb_ksh_type->currentText();
        numbers = columnTexts(w, QStringLiteral("KSH_NUMBER"));
        // A kind made in the chooser is taken too.
        OnModal<Tksh_type_frm> making([](Tksh_type_frm *k) {
            OnModal<Tksh_type_insupd_frm> dialog([](Tksh_type_insupd_frm *d) {
                typeInto(d, "ebx_Description", QStringLiteral("TESZOR"));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            });
            pressKey(k->tv, Qt::Key_Insert);
            EXPECT_TRUE(dialog.answered());
            pressKey(k->tv, Qt::Key_Return);
        });
        pressKey(w->cb_ksh_type, Qt::Key_F2);
        EXPECT_TRUE(making.answered());
        newKind = w->cb_ksh_type->currentText();
        newKindNumbers = columnTexts(w, QStringLiteral("KSH_NUMBER"));
        w->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tksh_number_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(chosenKind, QStringLiteral("SZJ"));
    EXPECT_EQ(numbers, QStringList{"50.20"});
    EXPECT_EQ(newKind, QStringLiteral("TESZOR"));
    EXPECT_TRUE(newKindNumbers.isEmpty()) << newKindNumbers.join(u'|').toStdString();
}

// A new kind is only a name (kept per language) and its row: it is written and listed.
TEST_F(KshTest, ANewKindIsWrittenAndListed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList listed;
    OnModal<Tksh_type_frm> kinds([&](Tksh_type_frm *w) {
        OnModal<Tksh_type_insupd_frm> dialog([&](Tksh_type_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("TESZOR"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        listed = columnTexts(w, QStringLiteral("DESCRIPTION"));
        w->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tksh_type_frm(owner); });
    ASSERT_TRUE(kinds.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(listed, (QStringList{"SZJ", "TESZOR", "VTSZ"}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ksh_type k, params_name p where p.table_id = "
                                          "'KSH_TYPE' and p.record_id = k.ksh_type_id and p.description = 'TESZOR'")),
              QStringList{"1"});
}

} // namespace

namespace {

TEST_F(KshTest, TheKindsWindowWithoutAModalLoopIsOneWindowShownAgain)
{
    // Without either right both are reported and nothing opens.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    OpenKshTypeRegister();
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tksh_type_frm *>(w) && w->isVisible());

    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OpenKshTypeRegister();
    Tksh_type_frm *first = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *kinds = qobject_cast<Tksh_type_frm *>(w); kinds && kinds->isVisible())
            first = kinds;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(columnTexts(first, QStringLiteral("DESCRIPTION")), (QStringList{"SZJ", "VTSZ"}));

    // Closed with Exit and opened again: the same window, reading the list anew.
    QTest::mouseClick(first->b_exit, Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());
    serverSql(QStringLiteral("insert into ksh_type values (3, NULL, NULL)"));
    serverSql(QStringLiteral("insert into params_name values ('KSH_TYPE', 1, 3, NULL, 'TESZOR', NULL)"));
    OpenKshTypeRegister();
    EXPECT_TRUE(first->isVisible());
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += qobject_cast<Tksh_type_frm *>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(columnTexts(first, QStringLiteral("DESCRIPTION")), (QStringList{"SZJ", "TESZOR", "VTSZ"}));
    first->close();
    delete first;
}

} // namespace

namespace {

// A row that leaves the list on a refresh: the numbers keep the row position (the row that
// takes its place), the kinds go to the first row; neither goes to a row whose name merely
// begins like the one that left.
TEST_F(KshTest, ARowLeavingTheListIsReplacedByPositionNotByALikeName)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into ksh_number (ksh_id, ksh_type_id, ksh_number, deleted) values "
                             "(15, 1, '8708 5', 'y')"));
    serverSql(QStringLiteral("insert into params_name values ('KSH_NUMBER', 1, 15, NULL, 'Gumi', NULL)"));
    serverSql(QStringLiteral("insert into ksh_type (ksh_type_id, def_ksh_type, deleted) values (3, null, 'y')"));
    serverSql(QStringLiteral("insert into params_name values ('KSH_TYPE', 1, 3, NULL, 'V', NULL)"));
    QStringList withDeleted;
    QString numberAfter;
    OnModal<Tksh_number_frm> numbers([&](Tksh_number_frm *w) {
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        withDeleted = columnTexts(w, QStringLiteral("KSH_NUMBER"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KSH_ID"), 15));
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        numberAfter = w->CurrentValue(QStringLiteral("KSH_NUMBER")).toString();
        w->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tksh_number_frm(owner); });
    ASSERT_TRUE(numbers.answered());
    EXPECT_EQ(withDeleted, (QStringList{"4011", "8708", "8708 5", "8708 99"}));
    EXPECT_EQ(numberAfter, QStringLiteral("8708 99")) << "the row that took the place of the one that left";

    QString kindAfter;
    OnModal<Tksh_type_frm> kinds([&](Tksh_type_frm *w) {
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("KSH_TYPE_ID"), 3));
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        kindAfter = w->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
        w->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tksh_type_frm(owner); });
    ASSERT_TRUE(kinds.answered());
    EXPECT_EQ(kindAfter, QStringLiteral("SZJ")) << "the first row, not the kind whose name begins like the one that left";
}

} // namespace

namespace {

// Without a default kind the numbers window opens on no kind: no numbers, and the kind
// filter has the focus so that the user picks one first.
TEST_F(KshTest, WithoutADefaultKindTheKindFilterHasTheFocus)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("update ksh_type set def_ksh_type = null"));
    QString kindShown = QStringLiteral("-");
    QStringList numbers;
    bool filterFocused = false;
    OnModal<Tksh_number_frm> user([&](Tksh_number_frm *w) {
        kindShown = w->cb_ksh_type->currentText();
        numbers = columnTexts(w, QStringLiteral("KSH_NUMBER"));
        filterFocused = w->focusWidget() == w->cb_ksh_type;
        w->reject();
    });
    OpenRegister([](QWidget *owner) { return new Tksh_number_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(kindShown.isEmpty()) << kindShown.toStdString();
    EXPECT_TRUE(numbers.isEmpty()) << numbers.join(u'|').toStdString();
    EXPECT_TRUE(filterFocused);
}

} // namespace
