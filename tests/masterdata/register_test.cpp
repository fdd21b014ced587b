// The register pattern, once and thoroughly, on the country codes against the reference
// server: the list in the active language, searching as the user types, choosing,
// New and Modify through the edit dialog and the server's procedures, the dialog's
// refusals, the lock another user holds, delete and restore with the row position
// kept, a delete the server refuses because the code is in use, and the rights.

#include "registertestsupport.h"

#include "masterdata/registers/countrycode.h"
#include "shell/gridexportprint.h"

#include <QCheckBox>
#include <QPushButton>

using namespace registertest;
using qiro::test::pressKey;
using qiro::test::typeText;

namespace {

// Takes the fixture's SetUp and TearDown, so message boxes raised during a test end up in errors
// instead of on screen. openRegister differs from the inherited open in handing back whether the
// window was met, which lets a test stop with ASSERT_TRUE before it compares values the action
// never filled.
class CountryRegisterTest : public RegisterTest
{
protected:
    // Opens the register as the menu does and runs action on it.
    bool openRegister(const std::function<void(Tcountry_code_frm *)> &action)
    {
        // The handler has to exist before the register is opened, because the call that opens it
        // is modal and returns only after the window is closed. The isVisible check covers an
        // action that closed the window itself.
        OnModal<Tcountry_code_frm> user([&](Tcountry_code_frm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tcountry_code_frm(owner); });
        return user.answered();
    }
};

TEST_F(CountryRegisterTest, ListsTheLiveCountriesByNameAndTheDeletedOnesOnRequest)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList names, codes, captions, namesWithDeleted, captionsWithDeleted;
    ASSERT_TRUE(openRegister([&](Tcountry_code_frm *w) {
        // What the window shows is copied into locals here, since the grid can no longer be asked
        // once openRegister returns.
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        codes = columnTexts(w, QStringLiteral("ISO_CODE"));
        captions = visibleCaptions(w);
        // The click goes near the left edge at half height, onto the check mark. The default click
        // position is the middle of the widget, which in a wide check box can lie beyond the
        // label, where Qt ignores it.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {}, QPoint(4, w->cbx_deleted_too->height() / 2));
        namesWithDeleted = columnTexts(w, QStringLiteral("DESCRIPTION"));
        captionsWithDeleted = visibleCaptions(w);
    }));
    EXPECT_EQ(names, (QStringList{"Ausztria", "Csehország", "Ismeretlen", "Magyarország", "Németország", "Románia",
                                  "Szerbia", "Szlovákia"}));
    // Ausztria heads the names and AT heads the codes, so both columns are read from the same row
    // order.
    EXPECT_EQ(codes.at(0), QStringLiteral("AT"));
    EXPECT_EQ(captions, (QStringList{"Megnevezés", "Országkód"}));
    EXPECT_TRUE(namesWithDeleted.contains(QStringLiteral("Horvátország")));
    // The third caption exists only while deleted rows are listed; the same grid showed two
    // columns before the click.
    EXPECT_EQ(captionsWithDeleted, (QStringList{"Megnevezés", "Országkód", "Törölt"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(CountryRegisterTest, ChoosingOpensOnTheTypedNameSearchesAsTheUserTypesAndReturnsTheRow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString atStart, afterTyping;
    bool chooseShown = false;
    OnModal<Tcountry_code_frm> user([&](Tcountry_code_frm *w) {
        // Read before any key is pressed, so it shows the row picked from the description handed
        // to the chooser.
        atStart = current(w, QStringLiteral("DESCRIPTION"));
        chooseShown = w->b_ok->isVisible();
        // All three letters matter: "sz" also fits Szerbia, which stands before Szlovákia in the
        // list, and only the "l" tells them apart.
        typeText(w->tv, QStringLiteral("szl"));
        afterTyping = current(w, QStringLiteral("DESCRIPTION"));
        pressKey(w->tv, Qt::Key_Return);
    });
    // The spaces around "né" and its small letter are deliberate. The chooser still has to start
    // on Németország, so the given text is matched without regard to outer blanks or case.
    QString description = QStringLiteral(" né ");
    QString iso;
    // description is both the starting text and a result, iso only receives. Return on the grid
    // accepts the current row, so the call gives 7 and overwrites the two strings with Szlovákia
    // and SK.
    const int id = ChooseCountryCode(0, description, true, true, iso);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(atStart, QStringLiteral("Németország"));
    EXPECT_TRUE(chooseShown);
    EXPECT_EQ(afterTyping, QStringLiteral("Szlovákia"));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(description, QStringLiteral("Szlovákia"));
    EXPECT_EQ(iso, QStringLiteral("SK"));

    // Cancelling gives back what was given.
    OnModal<Tcountry_code_frm> cancel([](Tcountry_code_frm *w) { pressKey(w->tv, Qt::Key_Escape); });
    description = QStringLiteral("Ausztria");
    iso = QStringLiteral("xx");
    // The given values fit no single row: Ausztria is record 2 with code AT, not 5 with xx. If
    // Escape copied the current row into the results, at least one of the three comparisons would
    // fail.
    EXPECT_EQ(ChooseCountryCode(5, description, true, true, iso), 5);
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(description, QStringLiteral("Ausztria"));
    EXPECT_EQ(iso, QStringLiteral("xx"));
}

TEST_F(CountryRegisterTest, NewCountryIsWrittenInUpperCaseWithItsNameAndBecomesCurrent)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString caption, currentAfter;
    QStringList refusals;
    ASSERT_TRUE(openRegister([&](Tcountry_code_frm *w) {
        // Set up inside the register's own handler because the edit dialog opens on top of the
        // register, and before the Insert key that opens it.
        OnModal<Tcountry_code_insupd_frm> dialog([&](Tcountry_code_insupd_frm *d) {
            caption = d->windowTitle();
            // A code taken already (in another case) and an empty name are refused.
            typeInto(d, "e_code", QStringLiteral("hu"));
            // The name is filled in while the code is the duplicate, so the first refusal can only
            // be about the code. The second attempt turns this round: a free code with an empty
            // name.
            typeInto(d, "e_description", QStringLiteral("Lengyelország"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "e_code", QStringLiteral("pl"));
            typeInto(d, "e_description", QString());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied before the last attempt, so the list holds just the answers to the two
            // refused ones. The dialog stays open after each refusal, and the typing goes on in
            // it.
            refusals = dialogs.messages();
            typeInto(d, "e_description", QStringLiteral("Lengyelország"));
            typeInto(d, "m_memo", QStringLiteral("Visegrádi partner"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // No row is located first; the new country has to be current by itself once the dialog has
        // closed.
        currentAfter = current(w, QStringLiteral("DESCRIPTION"));
    }));
    EXPECT_EQ(caption, QStringLiteral("Új országkód"));
    EXPECT_EQ(refusals, (QStringList{"Duplicated country code!", "Description required!"}));
    EXPECT_EQ(currentAfter, QStringLiteral("Lengyelország"));
    // "pl" was typed and 'PL' is looked up, so the row is found only if the code was put into
    // upper case on the way.
    EXPECT_EQ(serverValues(QStringLiteral("select iso_code from country_code where iso_code = 'PL'")),
              QStringList{"PL"});
    // Name and memo are not columns of country_code. They are kept in params_name under the
    // table's name, the record's id and a language, so the save has to fill both tables.
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select pn.description || '/' || pn.memo from params_name pn, country_code cc "
                  "where pn.table_id = 'COUNTRY_CODE' and pn.record_id = cc.country_code_id and pn.lang_id = 1 "
                  "and cc.iso_code = 'PL'")),
              QStringList{"Lengyelország/Visegrádi partner"});
    // OK was pressed three times but one procedure call reached the server, so both refusals came
    // before anything was sent to be written.
    EXPECT_EQ(paramsOf(server.requests(), QStringLiteral("db.execute_procedure")).size(), 1);
}

TEST_F(CountryRegisterTest, ModifyLocksTheRowWritesTheChangeAndReleasesTheLock)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString shownCode, lockedWhileOpen;
    ASSERT_TRUE(openRegister([&](Tcountry_code_frm *w) {
        // A failing ASSERT leaves only this lambda. openRegister then still closes the window, and
        // the test goes on to the comparisons below.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ISO_CODE"), QStringLiteral("RS")));
        OnModal<Tcountry_code_insupd_frm> dialog([&](Tcountry_code_insupd_frm *d) {
            shownCode = d->findChild<QLineEdit *>(QStringLiteral("e_code"))->text();
            // The lock exists only while the dialog is open, so it has to be counted from in here.
            // serverValues logs in with a client of its own and so sees what the server holds, not
            // what the program believes. record_id is compared as text.
            lockedWhileOpen = serverValues(QStringLiteral(
                                               "select count(*) from lock_table where table_name = 'COUNTRY_CODE' "
                                               "and record_id = '4'"))
                                  .value(0);
            typeInto(d, "e_description", QStringLiteral("Szerb Köztársaság"));
            // Return in the name field confirms the dialog, so this test covers saving without the
            // OK button.
            pressKey(d->findChild<QLineEdit *>(QStringLiteral("e_description")), Qt::Key_Return);
        });
        // Control with Return asks for editing; Return alone is the key that accepts a row when
        // choosing.
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Szerb Köztársaság"));
    }));
    EXPECT_EQ(shownCode, QStringLiteral("RS"));
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("1"));
    // The same count gave 1 while the dialog was open. Falling to 0 shows that saving ends the
    // lock, not just the dialog.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table where table_name = 'COUNTRY_CODE'")),
              QStringList{"0"});
    EXPECT_EQ(serverValues(QStringLiteral("select paramsname('COUNTRY_CODE', 1, 4) from dual")),
              QStringList{"Szerb Köztársaság"});
}

TEST_F(CountryRegisterTest, ARowAnotherUserHoldsIsNotOpenedAndTheHolderIsNamed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Locked before the register opens. The other user's client is a member of the fixture, so it
    // outlives this call and its session is still there when the edit is tried.
    ASSERT_TRUE(lockAs(QStringLiteral("kissa"), QStringLiteral("secret"), QStringLiteral("COUNTRY_CODE"), 2));
    dialogs.answerNext(mrNo); // "Try again?"
    bool dialogOpened = false;
    ASSERT_TRUE(openRegister([&](Tcountry_code_frm *w) {
        // This handler is expected not to run. If the dialog does open, it sets the flag and
        // closes the dialog, so a broken lock gives a failed check and not a test that hangs.
        OnModal<Tcountry_code_insupd_frm> dialog([&](Tcountry_code_insupd_frm *d) {
            dialogOpened = true;
            d->reject();
        }, 300);
        w->LocateBy(QStringLiteral("ISO_CODE"), QStringLiteral("AT"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
    }));
    EXPECT_FALSE(dialogOpened);
    // An ASSERT, because first() on an empty list must not be reached. Exactly one record also
    // means that answering No ended the attempt without a second try.
    ASSERT_EQ(dialogs.records().size(), 1);
    const QString message = dialogs.records().first().Message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The record is locked by another user!"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("kissa"))) << message.toStdString();
}

TEST_F(CountryRegisterTest, DeleteMarksTheRowKeepsThePositionAndRestoreTakesItBack)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString afterDelete, deleteCaption;
    ASSERT_TRUE(openRegister([&](Tcountry_code_frm *w) {
        w->LocateBy(QStringLiteral("ISO_CODE"), QStringLiteral("RO"));
        // The answer is queued before the key, because the question is asked and answered while
        // the key press is being handled.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        afterDelete = current(w, QStringLiteral("DESCRIPTION"));
        // With the deleted rows shown the row can be restored.
        w->cbx_deleted_too->click();
        // Has to be located again: after the deletion the current row is Szerbia, not the deleted
        // one.
        w->LocateBy(QStringLiteral("ISO_CODE"), QStringLiteral("RO"));
        deleteCaption = w->b_del_rec->text();
        // A deleted row can be restored but not edited, and the delete button carries the
        // restoring caption instead.
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    }));
    EXPECT_EQ(afterDelete, QStringLiteral("Szerbia")); // the next row took Románia's place
    EXPECT_EQ(deleteCaption, QStringLiteral("Visszaállít"));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    EXPECT_EQ(dialogs.messages().at(1), QStringLiteral("Restoring deleted record - are you sure?"));
    // nvl turns a null into '-', so '-' stands for a row that is not marked as deleted.
    EXPECT_EQ(serverValues(QStringLiteral("select nvl(deleted, '-') from country_code where iso_code = 'RO'")),
              QStringList{"-"});
}

TEST_F(CountryRegisterTest, ACodeInUseIsNotDeletedTheServerSaysWhyAndTheLockIsReleased)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList names;
    ASSERT_TRUE(openRegister([&](Tcountry_code_frm *w) {
        w->LocateBy(QStringLiteral("ISO_CODE"), QStringLiteral("HU"));
        // The user agrees to the deletion, so the refusal has to come from the server. It arrives
        // through the message box hook and is therefore looked for in errors, not among the
        // recorded dialogs.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
    }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Az országkódot partner használja, nem törölhető!")))
        << errors.first().toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Magyarország")));
    EXPECT_EQ(serverValues(QStringLiteral("select nvl(deleted, '-') from country_code where iso_code = 'HU'")),
              QStringList{"-"});
    // Counts the locks of all tables, so a lock left under any name would show.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

TEST_F(CountryRegisterTest, AViewerMayChooseAndViewButNotChange)
{
    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'cus_params_view')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool viewed = false, viewReadOnly = false;
    OnModal<Tcountry_code_frm> user([&](Tcountry_code_frm *w) {
        // Insert, modify and delete are tried in turn and each has to be refused with one message,
        // which makes up the three counted below.
        pressKey(w->tv, Qt::Key_Insert);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // Set up only after the three refused attempts, so the dialog it meets is the one opened
        // by Show_data_Click.
        OnModal<Tcountry_code_insupd_frm> view([&](Tcountry_code_insupd_frm *d) {
            viewed = true;
            viewReadOnly = !d->pnl_edit->isEnabled();
            d->reject();
        });
        w->Show_data_Click();
        // The refusals must not have disturbed the choice: "Magy" started the list on
        // Magyarország, and Return still gives its id, 1.
        pressKey(w->tv, Qt::Key_Return);
    });
    QString description = QStringLiteral("Magy");
    QString iso;
    EXPECT_EQ(ChooseCountryCode(0, description, true, true, iso), 1);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(viewed);
    EXPECT_TRUE(viewReadOnly);
    ASSERT_EQ(dialogs.messages().size(), 3);
    for (const QString &m : dialogs.messages())
        EXPECT_TRUE(m.contains(QStringLiteral("Partner törzsadatok szerkesztése"))) << m.toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});

    // Without either right the chooser does not open and reports both rights.
    logout();
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    dialogs.answerNext(mrOk);
    // The recorder keeps the messages of the first part, so the new ones are cut off from this
    // position on.
    const int before = dialogs.messages().size();
    description.clear();
    // With no window opened, the id that was passed in comes back unchanged, as it does after
    // cancelling.
    EXPECT_EQ(ChooseCountryCode(3, description, true, true, iso), 3);
    const QStringList reported = dialogs.messages().mid(before);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_TRUE(reported.at(0).contains(QStringLiteral("Partner törzsadatok megtekintése")));
    EXPECT_TRUE(reported.at(1).contains(QStringLiteral("Partner törzsadatok szerkesztése")));
}

TEST_F(CountryRegisterTest, ListHandsTheGridToTheExportAndPrintWindowWithoutTitle)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TGridExportPrintArgs> calls;
    // The recorder takes the place of the real export window and keeps the arguments. It writes to
    // a local list by reference, so the previous handler has to be put back before the test ends.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&calls](const TGridExportPrintArgs &args) { calls << args; });
    QWidget *grid = nullptr;
    QWidget *window = nullptr;
    ASSERT_TRUE(openRegister([&](Tcountry_code_frm *w) {
        // Kept only as addresses to compare with the recorded arguments. Neither may be used to
        // reach the widget after the register has closed.
        grid = w->tv;
        window = w;
        QTest::mouseClick(w->b_list, Qt::LeftButton);
    }));
    SetGridExportPrintHandler(previous);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().control, grid);
    EXPECT_EQ(calls.first().owner, window);
    EXPECT_TRUE(calls.first().title.isEmpty());
    EXPECT_TRUE(calls.first().printAllowed && calls.first().exportAllowed);
}

} // namespace
