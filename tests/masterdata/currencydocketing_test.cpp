// What the currency and docketing registers add to the pattern: master data kept by
// the accounting program, ISO codes in upper case and unique in any case, the
// decimals' range, and the folders of the own site with their silent resolution.

#include "registertestsupport.h"

#include "masterdata/registers/currency.h"
#include "masterdata/registers/docketing.h"

#include <QSpinBox>

using namespace registertest;
using qiro::test::pressKey;

namespace {

// Drives the currency register, the docketing folder chooser and the docketing type list through
// their real windows and compares what they show, report and store. A handler for a window is set
// up with OnModal before the call that opens it; it plays the user and copies what it sees into
// locals, which are checked once the call has returned. Edit dialogs opened from a register window
// get a nested handler of their own. Refusals are read from the collected messages, stored rows by
// querying the server directly.
class CurrencyDocketingTest : public RegisterTest
{
};

TEST_F(CurrencyDocketingTest, CurrencyChangesAreRefusedWhileAccountingKeepsTheMasterData)
{
    // Set before the login, so the whole session runs with accounting in charge of the master
    // data.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'torzsek_konyvelesbol'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool dialogOpened = false;
    QStringList names;
    OnModal<Tcurrency_frm> user([&](Tcurrency_frm *w) {
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        // Catches a failure: none of the keys below may open the edit dialog. If one does, the
        // handler notes it and closes the dialog, so the test fails on dialogOpened instead of
        // waiting in a modal window.
        OnModal<Tcurrency_insupd_frm> dialog([&](Tcurrency_insupd_frm *d) {
            dialogOpened = true;
            d->reject();
        }, 300);
        pressKey(w->tv, Qt::Key_Insert);
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        pressKey(w->tv, Qt::Key_Delete);
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tcurrency_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(names, (QStringList{"Amerikai dollár", "Cseh korona", "Euró", "Magyar forint"}));
    EXPECT_FALSE(dialogOpened);
    // Three equal messages, one for each key pressed. Comparing the whole list also rules out a
    // delete question or any further message.
    EXPECT_EQ(dialogs.messages(), QStringList(3, QStringLiteral("A törzsadatokat a könyvelő program kezeli!")));
    // The refused modify and delete must leave no record lock behind.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

TEST_F(CurrencyDocketingTest, CurrencyCodesAreStoredInUpperCaseUniqueInAnyCaseWithAtMostThreeDecimals)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int maxDecimals = 0;
    QStringList refusals;
    OnModal<Tcurrency_frm> user([&](Tcurrency_frm *w) {
        OnModal<Tcurrency_insupd_frm> dialog([&](Tcurrency_insupd_frm *d) {
            auto *decimals = d->findChild<QSpinBox *>(QStringLiteral("decimal"));
            decimals->setFocus();
            // With the old text selected the typed digit replaces it; otherwise "7" would join the
            // digits already there and another number would be tried.
            decimals->selectAll();
            qiro::test::typeText(decimals, QStringLiteral("7"));
            maxDecimals = decimals->value();
            typeInto(d, "ebx_Description", QStringLiteral("Svájci frank"));
            // A refused OK leaves the dialog open, so the same dialog takes all three attempts one
            // after the other.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // the short name is missing
            typeInto(d, "memo", QStringLiteral("CHF"));
            // Lower case on purpose: it must collide with the stored upper-case code.
            typeInto(d, "ebx_Code", QStringLiteral("huf"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // HUF exists
            // Copied before the last OK, so the list holds just the two refusals.
            refusals = dialogs.messages();
            typeInto(d, "ebx_Code", QStringLiteral("chf"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // After saving, the cursor stands on the new row, and the code typed as "chf" already
        // reads "CHF".
        EXPECT_EQ(current(w, QStringLiteral("ISO_CODE")), QStringLiteral("CHF"));
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tcurrency_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(maxDecimals, 0); // "7" is not a value of 0 to 3
    EXPECT_EQ(refusals, (QStringList{"A rövid név megadása kötelező!", "Code already exists!"}));
    // Code, name and the text typed into memo are joined into one string, so a single comparison
    // covers all three; a code stored as typed would not give this result.
    EXPECT_EQ(serverValues(QStringLiteral("select c.iso_code || '/' || c.name || '/' || paramsmemo('CURRENCY', 1, "
                                          "c.currency_id) from currency c where c.iso_code = 'CHF'")),
              QStringList{"CHF/Svájci frank/CHF"});
}

TEST_F(CurrencyDocketingTest, FoldersOfTheOwnSiteAreListedAndResolvedWithoutAWindow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A listed folder with no description: its name comes back, no window is shown.
    QString description;
    // No window handler is set yet, because a folder id that can be resolved must come back
    // without any window.
    EXPECT_EQ(ChooseDocketingFolder(2, description, true, true), 2);
    EXPECT_EQ(description, QStringLiteral("Szerviz 2026"));
    // A folder of another site is not resolved.
    description.clear();
    // The id comes back even though it was not resolved, so a caller can tell the two cases apart
    // only by the description, which is why it is cleared first.
    EXPECT_EQ(ChooseDocketingFolder(3, description, true, true), 3);
    EXPECT_TRUE(description.isEmpty());

    QStringList names;
    QStringList refusals;
    OnModal<Tdocketing_folder_frm> user([&](Tdocketing_folder_frm *w) {
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        OnModal<Tdocketing_folder_insupd_frm> dialog([&](Tdocketing_folder_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("Pénzügy 2026"));
            // This code belongs to a folder the window does not list, so the uniqueness check has
            // to reach beyond the rows shown.
            typeInto(d, "e_code", QStringLiteral("gy2026-01")); // the Győr site's code
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            typeInto(d, "e_code", QStringLiteral("P2026-01"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Pénzügy 2026"));
        // Enter takes the row under the cursor, here the folder just added, and closes the chooser
        // with it.
        pressKey(w->tv, Qt::Key_Return);
    });
    description.clear();
    // With 0 there is no folder to resolve, so the window opens this time.
    const int chosen = ChooseDocketingFolder(0, description, true, true);
    ASSERT_TRUE(user.answered());
    // In Hungarian order, "É" with the "E"s, on every machine.
    EXPECT_EQ(names, (QStringList{"Értékesítés 2026", "Szerviz 2026"}));
    EXPECT_EQ(refusals, QStringList{"Code already exists!"});
    EXPECT_EQ(description, QStringLiteral("Pénzügy 2026"));
    // Ties the returned id to the stored row: if 7 were returned, the server would have to give
    // "7/1". The dialog handler enters no site, yet the folder is stored under site 1.
    EXPECT_EQ(serverValues(QStringLiteral("select docketing_folder_id || '/' || site_id from docketing_folder "
                                          "where docketing_folder_code = 'P2026-01'")),
              QStringList{QString::number(chosen) + QStringLiteral("/1")});
}

TEST_F(CurrencyDocketingTest, TheMenuOpensTheTypesWithSelectWhichClosesLikeExit)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool selectShown = false;
    QStringList codes;
    OnModal<Tdocketing_type_frm> user([&](Tdocketing_type_frm *w) {
        selectShown = w->b_ok->isVisible();
        codes = columnTexts(w, QStringLiteral("CODE"));
        // The handler does not call reject: this click alone has to close the window, or the
        // opening call would not return.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    OpenDocketingTypes();
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(selectShown);
    EXPECT_EQ(codes, (QStringList{"BEJ", "KIM", "SZERZ"}));
    // A type a filed document uses is not deleted.
    OnModal<Tdocketing_type_frm> remover([&](Tdocketing_type_frm *w) {
        w->LocateBy(QStringLiteral("CODE"), QStringLiteral("SZERZ"));
        // The answer is queued before the key press, because the question comes up while the key
        // is being handled.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        w->reject();
    });
    OpenDocketingTypes();
    EXPECT_TRUE(remover.answered());
    // The refusal arrives among the errors, after the question was answered with Yes. The
    // assertion also protects first() below from an empty list.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("nem törölhető"))) << errors.first().toStdString();
}

} // namespace
