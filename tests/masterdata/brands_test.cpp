// The makes register and its pickers: the name search that chooses a single match at
// once, system and main makes kept, duplicates in any case refused, and the calendar
// defaults written for a make that never had them.

#include "registertestsupport.h"

#include "masterdata/sites/brands.h"
#include "shell/neighbourservices.h"

#include <QCollator>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QLocale>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

class BrandTest : public RegisterTest
{
};

// Three searches run in turn, with one match, several matches and none. Each OnModal handler is
// set up before the call it answers, because the search does not return until its window has been
// closed.
TEST_F(BrandTest, TheNameSearchChoosesASingleMatchAtOnceAndListsSeveralOrAll)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // With this row the prefix "ma" matches two makes, MASERATI and MAZDA, so the second search
    // has to show a list instead of choosing at once.
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (7, 'MASERATI')"));
    // The leading space and the lower case are deliberate: " ki" must still find KIA, and the name
    // then comes back in its stored spelling.
    QString name = QStringLiteral(" ki");
    bool fin = true;
    {
        OnModal<Tncar_brand_frm> none([](Tncar_brand_frm *w) { w->reject(); });
        EXPECT_EQ(SearchBrandWithFin(0, name, fin, true, true, false, false, false, QStringLiteral("N"), false), 2);
        // Lets pending events run, so that a window opened late would still reach the handler
        // before the check that none appeared.
        QTest::qWait(0);
        EXPECT_FALSE(none.answered());
    }
    EXPECT_EQ(name, QStringLiteral("KIA"));
    // It was passed in as true, so false here shows that the search itself wrote the value.
    EXPECT_FALSE(fin);

    QStringList several, all;
    OnModal<Tncar_brand_frm> pick([&](Tncar_brand_frm *w) {
        several = columnTexts(w, QStringLiteral("DESCRIPTION"));
        w->cbx_deleted_too->click(); // reloads without the prefix
        all = columnTexts(w, QStringLiteral("DESCRIPTION"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("MAZDA")));
        pressKey(w->tv, Qt::Key_Return);
    });
    name = QStringLiteral("ma");
    EXPECT_EQ(SearchBrand(0, name, true, true, false, false, false, QStringLiteral("U"), false), 3);
    ASSERT_TRUE(pick.answered());
    EXPECT_EQ(several, (QStringList{"MASERATI", "MAZDA"}));
    // Every make, in Hungarian name order on every machine (other areas may seed makes of
    // their own): "ŠKODA" with the "S"s, before "SMART".
    for (const char *make : {"FORD", "KIA", "MASERATI", "MAZDA"})
        EXPECT_TRUE(all.contains(QLatin1String(make))) << make;
    // The expected order comes from sorting a copy of the list itself, so the check holds whatever
    // makes are seeded.
    QStringList sorted = all;
    const QCollator hungarian{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    std::sort(sorted.begin(), sorted.end(),
              [&](const QString &x, const QString &y) { return hungarian.compare(x, y) < 0; });
    EXPECT_EQ(all, sorted);
    // By plain character codes Š comes after every ASCII letter, which would put ŠKODA behind
    // SMART. Hungarian collation treats it as a kind of S, so K against M decides.
    EXPECT_LT(all.indexOf(QStringLiteral("ŠKODA")), all.indexOf(QStringLiteral("SMART")));

    QStringList unmatched;
    OnModal<Tncar_brand_frm> cancel([&](Tncar_brand_frm *w) {
        unmatched = columnTexts(w, QStringLiteral("DESCRIPTION"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("FORD")));
        pressKey(w->tv, Qt::Key_Escape);
    });
    // No make starts with "x", so the window falls back to the full list. Escape must then hand
    // back the given id 5 and leave the typed text alone.
    name = QStringLiteral("x");
    EXPECT_EQ(SearchBrand(5, name, true, true, false, false, false, QString(), false), 5);
    EXPECT_EQ(unmatched.size(), all.size());
    EXPECT_EQ(name, QStringLiteral("x"));
}

// The whole scenario runs inside one register window: a refused delete, a look at a system make, a
// refused duplicate and an accepted new name.
TEST_F(BrandTest, SystemAndMainMakesStayAndANameTakenInAnyCaseIsRefused)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool systemNameEditable = true;
    OnModal<Tncar_brand_frm> user([&](Tncar_brand_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("FORD")));
        pressKey(w->tv, Qt::Key_Delete);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("KIA")));
        OnModal<Tncar_brand_insupd_frm> view([&](Tncar_brand_insupd_frm *d) {
            // The flag starts as true, so the false expected at the end can only come from this
            // dialog having been opened and read.
            systemNameEditable = d->Field(QStringLiteral("ebx_Description"))->isEnabled();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(view.answered());
        OnModal<Tncar_brand_insupd_frm> add([&](Tncar_brand_insupd_frm *d) {
            // Blanks and case must not get a duplicate past the check: " mazda " counts as MAZDA.
            // The refusal leaves the dialog open, and the next name is typed into the same one.
            typeInto(d, "ebx_Description", QStringLiteral(" mazda "));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The messages accumulate over the test, so this copy holds the refusal of the FORD
            // delete first and then the one for the duplicate name.
            refusals = dialogs.messages();
            typeInto(d, "ebx_Description", QStringLiteral("SKODA"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(add.answered());
        // After a successful insert the register stands on the new row.
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("SKODA"));
        w->reject();
    });
    ShowBrandRegister();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(systemNameEditable);
    EXPECT_EQ(refusals, (QStringList{"Rendszer alapértelmezett gyártmány nem törölhetõ!", "Duplicated description!"}));
    // Checks the table as well as the message: the refused delete must not have marked any row.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ncar_brand where deleted is not null")), QStringList{"0"});
    // A make that never had calendar settings gets the defaults.
    EXPECT_EQ(serverValues(QStringLiteral("select starttime || '/' || endtime || '/' || timescale || '/' || refresh_time "
                                          "|| '/' || worktime_all_color || '/' || picked_color || '/' || "
                                          "task_deleted_color from ncar_brand where brand = 'SKODA'")),
              QStringList{"0.33333333/0.70834/10/15/13820390/16776960/12632256"});
}

TEST_F(BrandTest, CancellingAPickerReturnsTheGivenIdAndAViewerMayPickButNotChange)
{
    // The salesperson reads the vehicle code tables in the demo: first a user without it.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'car_params_view'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QString name = QStringLiteral("KIA");
    // With no right to view or edit, the picker gives back the id it was passed, here 2, without a
    // choice.
    EXPECT_EQ(ChooseBrand(2, name, true, true, false, false, false), 2);
    EXPECT_EQ(dialogs.messages().size(), 2); // neither right: both reported
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (2, 'car_params_view')"));
    // Logs in again after the grant, so that the session starts with the view right already in
    // place.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    OnModal<Tncar_brand_frm> user([&](Tncar_brand_frm *w) {
        // Unlike the name search, this picker opens even though "maz" fits one make. It only
        // places the cursor on MAZDA; the other makes stay listed, which is why FORD can be
        // located next.
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("MAZDA"));
        pressKey(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("FORD")));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    name = QStringLiteral("maz");
    // The result 1 is the id of FORD, taken with the OK button, and it replaces the 0 passed in.
    EXPECT_EQ(ChooseBrand(0, name, true, true, false, false, false), 1);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(name, QStringLiteral("FORD"));
    EXPECT_EQ(dialogs.messages().size(), 3); // Insert: the edit right is missing
}

} // namespace

// Where the installation keeps projects, the make's dialog names its project: the "..."
// button chooses one in the project window, Delete in the field takes the make out of it,
// and the project code is what is stored.
TEST_F(BrandTest, AMakeNamesItsProjectWhereProjectsAreKept)
{
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'project_exists'"));
    serverSql(QStringLiteral("update ncar_brand set projectguid = 'P-1' where brand = 'KIA'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Both slots are references to functions shared beyond this test, so assigning to them changes
    // what the dialogs call.
    auto &names = TNeighbourServices::GetProjectNameSlot();
    auto &chooser = TNeighbourServices::SelectProjectForSearchSlot();
    const auto previousNames = names;
    const auto previousChooser = chooser;
    // Runs on every way out, including an early return from a failed ASSERT. The chooser below
    // captures local variables by reference and must not stay installed once they are gone.
    const auto restore = qScopeGuard([&] {
        names = previousNames;
        chooser = previousChooser;
    });
    // Only P-1 has a name here, so "Második projekt" in the field can only have come from the
    // chooser.
    names = [](const QString &code) { return code == QLatin1String("P-1") ? QStringLiteral("Első projekt") : QString(); };
    QString asked;
    // The code works both ways: it arrives as the make's present project, P-1, and leaves as the
    // chosen one. Returning true accepts the choice.
    chooser = [&](QWidget *, QString &code, QString &name) {
        asked = code;
        code = QStringLiteral("P-2");
        name = QStringLiteral("Második projekt");
        return true;
    };
    QString shown, afterChoice;
    // One full round of editing KIA: open the register, open the dialog with Ctrl+Return, run the
    // given edit, press OK and close. A failed ASSERT inside a handler leaves only that handler,
    // so the answered checks confirm that the windows really came up.
    const auto modify = [&](const std::function<void(Tncar_brand_insupd_frm *)> &edit) {
        OnModal<Tncar_brand_frm> user([&](Tncar_brand_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("KIA")));
            OnModal<Tncar_brand_insupd_frm> dialog([&](Tncar_brand_insupd_frm *d) {
                edit(d);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            });
            pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_TRUE(dialog.answered());
            w->reject();
        });
        ShowBrandRegister();
        ASSERT_TRUE(user.answered());
    };
    modify([&](Tncar_brand_insupd_frm *d) {
        auto *project = d->findChild<QLineEdit *>(QStringLiteral("e_project"));
        ASSERT_TRUE(project);
        shown = project->text();
        QTest::mouseClick(d->findChild<QToolButton *>(QStringLiteral("b_prjsel")), Qt::LeftButton);
        afterChoice = project->text();
    });
    EXPECT_EQ(shown, QStringLiteral("Első projekt"));
    EXPECT_EQ(asked, QStringLiteral("P-1"));
    EXPECT_EQ(afterChoice, QStringLiteral("Második projekt"));
    EXPECT_EQ(serverValues(QStringLiteral("select projectguid from ncar_brand where brand = 'KIA'")),
              QStringList{QStringLiteral("P-2")});
    // This round starts from the P-2 saved by the first one, so the stored value has to change
    // again for the last check to pass.
    modify([&](Tncar_brand_insupd_frm *d) {
        auto *project = d->findChild<QLineEdit *>(QStringLiteral("e_project"));
        ASSERT_TRUE(project);
        project->setFocus();
        pressKey(project, Qt::Key_Delete);
        EXPECT_TRUE(project->text().isEmpty());
    });
    // NULL is turned into "-" so that an emptied column can be compared as text.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(projectguid, '-') from ncar_brand where brand = 'KIA'")),
              QStringList{QStringLiteral("-")});
}
