// What the customer types add to the pattern: the list grouped by category, the
// system's own types and make groups with discounts kept, numeric codes of at least
// 1000 on Czech and Slovak installations, and the chooser's multiple selection.

#include "registertestsupport.h"

#include "masterdata/registers/custype.h"

#include <QComboBox>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// Checks the customer type register and its two choosers: which types resist deletion, which codes
// a Czech installation accepts, and what the choosers return. Tests of the plain register go
// through openTypes, which opens the window, runs the given action in it and closes it; the
// chooser tests set up their own window handlers and call the choosing function directly. Values
// seen in a window are carried out in locals and compared after it has closed. Types are addressed
// by their ids in the test data, for example 3 and 5 for category "M".
class CustypeTest : public RegisterTest
{
protected:
    // Returns only after the window has closed, so an action may capture the caller's locals by
    // reference and the caller can check them right after the call. A failed ASSERT inside an
    // action leaves just that action; the window is still closed below.
    void openTypes(const std::function<void(Tcustype_frm *)> &action)
    {
        OnModal<Tcustype_frm> user([&](Tcustype_frm *w) {
            action(w);
            // An action may have closed the window itself; one left open has to be rejected here,
            // or OpenRegister would not return.
            if (w->isVisible())
                w->reject();
        });
        OpenRegister([](QWidget *owner) { return new Tcustype_frm(owner); });
        EXPECT_TRUE(user.answered());
    }
};

TEST_F(CustypeTest, SystemTypesAndMakeGroupsWithDiscountsAreNotDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Both start with the opposite of the expected value, so an action that never ran cannot pass
    // the checks below.
    bool grouped = false, partnersForWork = true;
    openTypes([&](Tcustype_frm *w) {
        grouped = w->tv->IsGrouped();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUSTYPE_ID"), 6)); // a type of a kind of work
        // The button follows the row under the cursor, so it is read while type 6 is still the
        // current one.
        partnersForWork = w->b_partners->isEnabled();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUSTYPE_ID"), 1)); // the system's own
        // The system's own type is refused without a question, so no answer is queued; a Yes
        // queued here would be left over for a later question.
        pressKey(w->tv, Qt::Key_Delete);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUSTYPE_ID"), 4)); // a make group with a discount
        // A make group does get the question; the refusal for its discount comes only after the
        // Yes.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
    });
    EXPECT_TRUE(grouped);
    EXPECT_FALSE(partnersForWork);
    // The order shows the path: type 1 is refused at once, type 4 is first asked about and then
    // refused.
    EXPECT_EQ(dialogs.messages(), (QStringList{"\"Rendszer kategória\" típusú rekord nem törölhető!",
                                               "Biztos, hogy törlésre jelöli a rekordot?",
                                               "A partnercsoporthoz kedvezmény van beállítva, így nem törölhető!"}));
    // Deleting means filling the deleted column, so a count of 0 shows that neither attempt marked
    // a row.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from custype where deleted is not null")), QStringList{"0"});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

TEST_F(CustypeTest, OnACzechInstallationACodeIsAWholeNumberOfAtLeastAThousand)
{
    // Written before the login, so the session runs as a Czech installation from its start.
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    openTypes([&](Tcustype_frm *w) {
        OnModal<Tcustype_insupd_frm> dialog([&](Tcustype_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Flotta nagyügyfél"));
            // Fails as a number because of the letter, before its size can matter.
            typeInto(d, "ebx_code", QStringLiteral("12a"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The largest whole number that is still too small, one below the limit of 1000.
            typeInto(d, "ebx_code", QStringLiteral("999"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Taken while the dialog is still open after two refusals and before the valid code is
            // tried.
            refusals = dialogs.messages();
            typeInto(d, "ebx_code", QStringLiteral("1200"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("CODE")), QStringLiteral("1200"));
    });
    EXPECT_EQ(refusals, (QStringList{"A kód csak egész szám lehet!", "A kód legalább 1000 legyen!"}));
}

TEST_F(CustypeTest, ChoosingSeveralTypesGivesMinusTheirCountAndTheirIds)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList shown;
    OnModal<Tcustype_frm> user([&](Tcustype_frm *w) {
        shown = columnTexts(w, QStringLiteral("DESCRIPTION"));
        w->tv->SelectAll();
        w->b_ok->click();
    });
    QStringList ids;
    // A negative result is a count and not an id: with two rows selected it is -2, and the ids
    // come back through the last argument.
    const int result = ChooseCusTypeFromList(0, QStringLiteral("M"), true, true, false, &ids);
    ASSERT_TRUE(user.answered());
    // Rows without a description are dropped, so that the count covers the types alone.
    shown.removeAll(QString());
    EXPECT_EQ(shown.size(), 2) << shown.join(u'|').toStdString(); // the "M" types only
    EXPECT_EQ(result, -2);
    // Sorted because the order in which the ids arrive is not what is being tested.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"3", "5"}));
}

TEST_F(CustypeTest, AChooserFilteredByCategoryAndDealersKeepsBothBoxesFixedInNewAndModify)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The first three flags say how the chooser is opened and which button is pressed; the last
    // two are the expected states of the category and dealer boxes.
    struct Case
    {
        const char *name;
        bool modify;
        bool byCategory;
        bool nonDealerOnly;
        bool categoryEnabled;
        bool dealerEnabled;
    };
    // The two filtered cases show that the filter fixes the boxes in both modes; the unfiltered
    // one shows that modifying alone does not.
    const Case cases[] = {
        {"new, filtered", false, true, true, false, false},
        {"modify, filtered", true, true, true, false, false},
        {"modify, unfiltered", true, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite of the expected states makes a dialog that never opened show
        // up as a failure.
        bool categoryEnabled = !c.categoryEnabled, dealerEnabled = !c.dealerEnabled, opened = false;
        OnModal<Tcustype_frm> user([&](Tcustype_frm *w) {
            // Type 3 belongs to category "M", so it is listed with and without the filter, and
            // Modify has a row to work on.
            ASSERT_TRUE(w->LocateBy(QStringLiteral("CUSTYPE_ID"), 3));
            OnModal<Tcustype_insupd_frm> dialog([&](Tcustype_insupd_frm *d) {
                categoryEnabled = d->Field(QStringLiteral("cb_flag"))->isEnabled();
                dealerEnabled = d->Field(QStringLiteral("cb_custype_dealer"))->isEnabled();
                // Cancelling writes nothing, so one case cannot change the data for the next.
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
            });
            QTest::mouseClick(c.modify ? w->b_mod_rec : w->b_new_rec, Qt::LeftButton);
            // Copied out because the dialog handler is gone when this lambda returns.
            opened = dialog.answered();
            w->reject();
        });
        ChooseCusTypeFromList(0, c.byCategory ? QStringLiteral("M") : QString(), true, true, c.nonDealerOnly);
        ASSERT_TRUE(user.answered());
        ASSERT_TRUE(opened);
        EXPECT_EQ(categoryEnabled, c.categoryEnabled);
        EXPECT_EQ(dealerEnabled, c.dealerEnabled);
    }
    // Modify was opened and cancelled in two of the cases; neither may leave its record locked.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

} // namespace

namespace {

TEST_F(CustypeTest, TheSmallChooserListsTheCategoryAndTakesATypeFromTheRegister)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Category "M": its two types, the first preselected; OK gives it.
    QStringList listed;
    OnModal<Tcustype_chose_frm> first([&](Tcustype_chose_frm *d) {
        // Index 0 is an empty entry that stands for no type; the types follow it.
        for (int i = 0; i < d->cb_custype->count(); ++i)
            listed << d->cb_custype->itemText(i);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    const int chosen = ChooseCusType(QStringLiteral("M"));
    ASSERT_TRUE(first.answered());
    EXPECT_EQ(listed, (QStringList{"", "Egyedi csoport: Flottaügyfél", "Egyedi csoport: Márkakereskedő"}));
    EXPECT_EQ(chosen, 3);

    // "..." opens the register; the type chosen there (of a category the box leaves
    // out) stands in the box and OK gives it.
    OnModal<Tcustype_chose_frm> second([&](Tcustype_chose_frm *d) {
        OnModal<Tcustype_frm> registerWindow([](Tcustype_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("CUSTYPE_ID"), 6));
            // Enter takes the row and closes the register, which brings control back to the small
            // chooser.
            pressKey(w->tv, Qt::Key_Return);
        });
        QTest::mouseClick(d->b_choose, Qt::LeftButton);
        EXPECT_TRUE(registerWindow.answered());
        // An entry reads "category: type". This one was not among the entries for "M", so it must
        // have been added to the box when the register returned.
        EXPECT_EQ(d->cb_custype->currentText(), QStringLiteral("Munka csoport: Garanciális partner"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    // The category limits what the box lists at first, not what may be returned: type 6 is
    // accepted although "M" was asked for.
    EXPECT_EQ(ChooseCusType(QStringLiteral("M")), 6);

    // Cancel, and OK on an empty box, give 0.
    OnModal<Tcustype_chose_frm> third(
        [](Tcustype_chose_frm *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
    EXPECT_EQ(ChooseCusType(QStringLiteral("R")), 0);
    OnModal<Tcustype_chose_frm> fourth([](Tcustype_chose_frm *d) {
        // The empty entry is selected explicitly, since the box may open with a type preselected.
        d->cb_custype->setCurrentIndex(0);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseCusType(), 0);
}

} // namespace
