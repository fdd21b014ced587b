// The partners' code tables on the register pattern against the reference server: a
// new activity written with its name in the language, a name taken in another case
// refused, a vehicle category refused without its code, and an origin type deleted
// and restored through its write procedure.

#include "../masterdata/registertestsupport.h"

#include "partners/partnercodelists.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>

using namespace registertest;
using qiro::test::click;
using qiro::test::pressKey;

namespace {

class PartnerCodeListTest : public RegisterTest
{
protected:
    // The base set-up has to come first, as the login builds on what it prepares. Every test below
    // then runs as the same user.
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

} // namespace

TEST_F(PartnerCodeListTest, ANewActivityIsStoredUnderItsNameAndADuplicateInAnyCaseIsRefused)
{
    QStringList names, refusals;
    // The handler must exist before ChooseActivity is called, because that call returns only once
    // the window is closed. Everything the user does therefore happens inside the lambda, and
    // answered() later proves that it ran. The inner dialog follows the same pattern.
    OnModal<Tactivity_frm> user([&](Tactivity_frm *w) {
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        OnModal<Tactivity_insupd_frm> dialog([&](Tactivity_insupd_frm *d) {
            // Építőipar is already in the list, so this upper-case spelling must be refused. The
            // dialog stays open after the refusal, which lets the same handler type another name
            // and press OK again.
            typeInto(d, "e_description", QStringLiteral("ÉPÍTŐIPAR"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied before the second OK, so the list holds just what the first attempt brought
            // up.
            refusals = dialogs.messages();
            typeInto(d, "e_description", QStringLiteral("Kereskedelem"));
            typeInto(d, "m_memo", QStringLiteral("Autókereskedők"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // After the insert the list has to stand on the new row, since the Return key below
        // chooses the current row.
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Kereskedelem"));
        pressKey(w->tv, Qt::Key_Return);
    });
    QString name;
    const int chosen = ChooseActivity(0, name);
    ASSERT_TRUE(user.answered());
    // Sorted by character code, not by the Hungarian alphabet, which is why Építőipar comes last.
    // The names were read before the insert, so Kereskedelem is not among them.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Mezőgazdaság", "Személyszállítás", "Építőipar"}));
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    EXPECT_EQ(name, QStringLiteral("Kereskedelem"));
    // Looks the row up by the id that ChooseActivity returned, which ties the chosen record to the
    // stored name and memo.
    EXPECT_EQ(serverValues(QStringLiteral("select description || '/' || memo from params_name where table_id = "
                                          "'ACTIVITY' and lang_id = 1 and record_id = %1")
                               .arg(chosen)),
              QStringList{QStringLiteral("Kereskedelem/Autókereskedők")});
}

TEST_F(PartnerCodeListTest, AVehicleCategoryNeedsItsOwnCode)
{
    QStringList refusals;
    OnModal<Tvhc_segmentation_frm> user([&](Tvhc_segmentation_frm *w) {
        OnModal<Tvhc_segmentation_insupd_frm> dialog([&](Tvhc_segmentation_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("Prémium"));
            // Pressed with the code still empty, to bring up the first of the two refusals.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "e_code", QStringLiteral("a")); // Kisautó has A
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Read after both refused attempts, so the order of the two messages is checked as
            // well: first the missing code, then the one taken in another case.
            refusals = dialogs.messages();
            typeInto(d, "e_code", QStringLiteral("F"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // Closes the list without choosing. The new category was already stored by its own dialog,
        // so the query below still finds it.
        w->reject();
    });
    QString name;
    ChooseVhcSegmentation(0, name);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, (QStringList{"Code required !", "Duplicated code !"}));
    // The code and the name are in different tables. Joining them by the record id shows that F
    // was stored for Prémium and not for some other row.
    EXPECT_EQ(serverValues(QStringLiteral("select car_segmentation_code from car_segmentation c, params_name p "
                                          "where p.table_id = 'CAR_SEGMENTATION' and p.record_id = "
                                          "c.car_segmentation_id and p.description = 'Prémium'")),
              QStringList{QStringLiteral("F")});
}

TEST_F(PartnerCodeListTest, AnAddressTypeIsUniqueByItsNameInAnyCaseAndComesBackWithoutACode)
{
    QStringList refusals, marks, names;
    OnModal<Tcus_address_type_frm> user([&](Tcus_address_type_frm *w) {
        // Names and marks are read before the insert, row by row in the same order, so that they
        // can be paired by index further down.
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        marks = columnTexts(w, QStringLiteral("SYSTEM_CATEGORY"));
        OnModal<Tcus_address_type_insupd_frm> dialog([&](Tcus_address_type_insupd_frm *d) {
            // The dialog must offer no code field at all, while the system mark is present but
            // switched off and locked: a user cannot create a system type here.
            EXPECT_EQ(d->findChild<QWidget *>(QStringLiteral("e_code")), nullptr);
            auto *system = d->findChild<QCheckBox *>(QStringLiteral("cbSystemCategory"));
            EXPECT_TRUE(system && !system->isChecked() && !system->isEnabled());
            typeInto(d, "e_description", QStringLiteral("LEVELEZÉSI CÍM")); // the postal type's name
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            typeInto(d, "e_description", QStringLiteral("Számlázási cím"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        pressKey(w->tv, Qt::Key_Return);
    });
    // Starts with a text no type would give, so the later check for an empty code proves that
    // ChooseCusAddressType really wrote to it.
    QString name, code = QStringLiteral("<unchanged>");
    const int chosen = ChooseCusAddressType(0, name, code);
    ASSERT_TRUE(user.answered());
    // The loop reads marks by the index of names, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(names.size(), marks.size());
    // Compares the mark of each row with the server: a type with a code shows "*", one without
    // shows nothing. The name is the key here, which works because names are unique within the
    // list.
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(marks.at(i),
                  serverValues(QStringLiteral("select case when cus_address_type_code is null then '' else '*' end "
                                              "from cus_address_type t, params_name p where p.table_id = "
                                              "'CUS_ADDRESS_TYPE' and p.lang_id = 1 and p.record_id = "
                                              "t.cus_address_type_id and p.description = '%1'")
                                   .arg(names.at(i)))
                      .value(0))
            << names.at(i).toStdString();
    // Without this, the loop above could also pass on a list where no row carries a mark.
    EXPECT_TRUE(marks.contains(QStringLiteral("*")));
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    EXPECT_EQ(name, QStringLiteral("Számlázási cím"));
    EXPECT_EQ(code, QString());
    EXPECT_EQ(serverValues(QStringLiteral("select description from params_name where table_id = 'CUS_ADDRESS_TYPE' "
                                          "and lang_id = 1 and record_id = %1")
                               .arg(chosen)),
              QStringList{QStringLiteral("Számlázási cím")});
}

TEST_F(PartnerCodeListTest, ASystemAddressTypeIsViewedButNeitherRenamedNorDeleted)
{
    // The id is looked up by the code 'post', so the test does not depend on the number given to
    // that type.
    const QString postal = serverValues(
        QStringLiteral("select cus_address_type_id from cus_address_type where cus_address_type_code = 'post'")).value(0);
    bool nameLocked = false, okLocked = false, checked = false;
    QStringList shown;
    OnModal<Tcus_address_type_frm> user([&](Tcus_address_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUS_ADDRESS_TYPE_ID"), postal.toInt()));
        OnModal<Tcus_address_type_insupd_frm> dialog([&](Tcus_address_type_insupd_frm *d) {
            // The states are copied to variables outside the lambda because the dialog is gone by
            // the time they are checked.
            nameLocked = !d->findChild<QWidget *>(QStringLiteral("e_description"))->isEnabled();
            okLocked = !d->btn_Ok->isEnabled();
            checked = d->findChild<QCheckBox *>(QStringLiteral("cbSystemCategory"))->isChecked();
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // A Yes is kept ready, so a list that wrongly asked its question would go on to delete the
        // row. The single message expected below shows that the refusal came without any question.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        shown = dialogs.messages();
        // Moves the cursor off the postal type before closing. The id returned below then comes
        // from the caller's argument and not from the row that happened to be current.
        pressKey(w->tv, Qt::Key_Down);
        w->reject();
    });
    QString name, code;
    EXPECT_EQ(ChooseCusAddressType(postal.toInt(), name, code), postal.toInt()); // cancelled: the id given
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(nameLocked);
    EXPECT_TRUE(okLocked);
    EXPECT_TRUE(checked);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0), GetLangText(1011350, QStringLiteral("Rendszer kategória nem törölhető!")));
    // A null in the deleted column is read as '-', so this result means that the row was left
    // undeleted.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, '-') from cus_address_type where "
                                          "cus_address_type_id = %1")
                               .arg(postal)),
              QStringList{QStringLiteral("-")});
}

TEST_F(PartnerCodeListTest, ADeletedAddressTypeIsRestoredAndListedAgain)
{
    // A type needs two rows, its own and its name in language 1, the same pair that the queries of
    // the other tests join. It is inserted without a code, so it is not a system type and may be
    // deleted.
    serverSql(QStringLiteral("insert into cus_address_type (cus_address_type_id, cus_address_type_code, deleted, "
                             "description) values (9741, null, null, 'Raktár cím')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CUS_ADDRESS_TYPE', 1, 9741, 'Raktár cím')"));
    const auto deleted = [this] {
        return serverValues(QStringLiteral("select coalesce(deleted, '-') from cus_address_type where "
                                           "cus_address_type_id = 9741"));
    };
    QStringList listed;
    // The same key does both jobs: the first pass takes the row from null to 'y', the second finds
    // it deleted and brings it back to null, read as '-'. The order of the expected values is
    // therefore fixed.
    for (const QString &expected : {QStringLiteral("y"), QStringLiteral("-")}) {
        OnModal<Tcus_address_type_frm> user([&](Tcus_address_type_frm *w) {
            // Deleted rows must be shown before the search, or the second pass could not locate
            // the row it has to restore.
            click(w->cbx_deleted_too);
            ASSERT_TRUE(w->LocateBy(QStringLiteral("CUS_ADDRESS_TYPE_ID"), 9741));
            dialogs.answerNext(mrYes);
            pressKey(w->tv, Qt::Key_Delete);
            // Switches the deleted rows off again, so the list now tells the state of the row:
            // hidden after the first pass, listed after the second.
            click(w->cbx_deleted_too);
            listed << (columnTexts(w, QStringLiteral("DESCRIPTION")).contains(QStringLiteral("Raktár cím"))
                           ? QStringLiteral("listed")
                           : QStringLiteral("hidden"));
            w->reject();
        });
        QString name, code;
        ChooseCusAddressType(0, name, code);
        ASSERT_TRUE(user.answered());
        // The messages shown are added to the failure text, because a refusal by the list would
        // explain why the column did not change.
        EXPECT_EQ(deleted(), QStringList{expected}) << dialogs.messages().join(u'|').toStdString();
    }
    EXPECT_EQ(listed, (QStringList{"hidden", "listed"}));
}

TEST_F(PartnerCodeListTest, AnOriginTypeIsDeletedAndRestoredThroughItsWriteProcedure)
{
    // A lambda, so the column is read anew after each pass. The first pass must leave 'y' and the
    // second '-', which also puts the record back as it was found.
    const auto deleted = [this] {
        return serverValues(QStringLiteral("select coalesce(deleted, '-') from customer_origin_type where id = 2"));
    };
    for (const QString &expected : {QStringLiteral("y"), QStringLiteral("-")}) {
        OnModal<Tcustomer_origin_type_frm> user([&](Tcustomer_origin_type_frm *w) {
            click(w->cbx_deleted_too); // the deleted row stays in the list
            ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 2));
            dialogs.answerNext(mrYes);
            pressKey(w->tv, Qt::Key_Delete);
            w->reject();
        });
        ShowCustomerOriginTypes();
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(deleted(), QStringList{expected}) << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(PartnerCodeListTest, TitlesKeepTheirKindAndATitleInUseIsNotDeleted)
{
    // Makes title 1 a title in use, which is the condition for the refused deletion further down.
    serverSql(QStringLiteral("update customer set cus_title_id = 1 where cus_id = 101"));
    QStringList refusals, kinds;
    QString newIdShown, modifiedIdShown;
    OnModal<Tcus_title_frm> user([&](Tcus_title_frm *w) {
        kinds = columnTexts(w, QStringLiteral("CUS_TITLE_TYPE_DESC"));
        OnModal<Tcus_title_insupd_frm> dialog([&](Tcus_title_insupd_frm *d) {
            // The id is shown, never typed: a new title has none yet.
            auto *id = d->findChild<QLineEdit *>(QStringLiteral("ebx_id"));
            // A new title should show an empty id. The text "(none)" is recorded if the field is
            // missing, hidden or editable, so that such a fault cannot pass as an empty id.
            newIdShown = id && id->isVisible() && !id->isEnabled() ? id->text() : QStringLiteral("(none)");
            typeInto(d, "e_description", QStringLiteral("DR."));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals << dialogs.messages();
            typeInto(d, "e_description", QStringLiteral("Prof."));
            auto *kind = d->findChild<QComboBox *>(QStringLiteral("cmb_cus_title_type"));
            ASSERT_NE(kind, nullptr);
            // The focus is set first so that the key goes to the combo box. Home selects its first
            // entry, which the server stores as 'P', as the query at the end shows.
            kind->setFocus();
            pressKey(kind, Qt::Key_Home); // Előtag
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Prof."));
        EXPECT_EQ(current(w, QStringLiteral("CUS_TITLE_TYPE_DESC")), QStringLiteral("Előtag"));
        // Dr. is carried by a partner: not deleted, and nothing is asked.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUS_TITLE_ID"), 1));
        // Set up before Ctrl+Return, which opens the editor on the current title. Closing it with
        // reject() leaves title 1 unchanged for the deletion that follows.
        OnModal<Tcus_title_insupd_frm> modify([&](Tcus_title_insupd_frm *d) {
            auto *id = d->findChild<QLineEdit *>(QStringLiteral("ebx_id"));
            modifiedIdShown = id && !id->isEnabled() ? id->text() : QStringLiteral("(none)");
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        pressKey(w->tv, Qt::Key_Delete);
        // Reading the messages does not empty them, so mid(1) skips the duplicate refusal that was
        // already copied. Had a question come before the refusal, it would stand here in its place
        // and fail the check.
        refusals << dialogs.messages().mid(1);
        // Ifj. is free: deleted after the question.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CUS_TITLE_ID"), 2));
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        w->reject();
    });
    ShowCusTitles();
    ASSERT_TRUE(user.answered());
    kinds.sort();
    // These are the kinds of the three titles present before the insert, so the new Prof. is not
    // counted.
    EXPECT_EQ(kinds, (QStringList{"Előtag/Utótag", "Előtag/Utótag", "Utótag"}));
    EXPECT_EQ(newIdShown, QString());
    EXPECT_EQ(modifiedIdShown, QStringLiteral("1"));
    EXPECT_EQ(refusals.mid(0, 2), (QStringList{"Duplicated description! (T)",
                                               "A rekord nem törölhető, mert partner hivatkozás van rá."}));
    EXPECT_EQ(serverValues(QStringLiteral("select t.cus_title_type from cus_title t, params_name p where "
                                          "p.table_id = 'CUS_TITLE' and p.record_id = t.cus_title_id and "
                                          "p.description = 'Prof.'")),
              QStringList{QStringLiteral("P")});
    // Ordered by id, so the first value belongs to the title in use and the second to the free
    // one.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, '-') from cus_title where cus_title_id in "
                                          "(1, 2) order by cus_title_id")),
              (QStringList{QStringLiteral("-"), QStringLiteral("y")}));
}

TEST_F(PartnerCodeListTest, TheOriginEditorsCallTheirMemoMemo)
{
    QString label;
    OnModal<Tcustomer_origin_type_frm> user([&](Tcustomer_origin_type_frm *w) {
        OnModal<Tcustomer_origin_type_insupd_frm> dialog([&](Tcustomer_origin_type_insupd_frm *d) {
            // If the memo has no label, the variable stays empty and the comparison at the end
            // fails, with no null pointer being used.
            if (QLabel *l = d->FieldLabel(QStringLiteral("m_memo")))
                label = l->text();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowCustomerOriginTypes();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(label, QStringLiteral("Memo"));
}

// Deleting in the activity list keeps the cursor where it stood; in the vehicle category
// list the deleted row's id stays current, so the list falls back to its first row.
// The change log of a vehicle category has no description line; an activity's is its name.
TEST_F(PartnerCodeListTest, ADeletedRowsCursorAndTheLogsDescriptionFollowTheList)
{
    QStringList logged;
    // Takes the place of the log window: pressing the log button ends up here, and only the table
    // name, in upper case, and the description are noted. Returning true reports the call as
    // handled.
    TModuleOpeners::Register(QStringLiteral("ShowMixedLog"), [&](QWidget *, const QVariantList &args) {
        logged << args.value(0).toString().toUpper() + u'|' + args.value(2).toString();
        return true;
    });
    // The registered lambda refers to the local list. The guard is declared after that list and so
    // runs before it is destroyed, also when an assertion leaves the test early.
    const auto unregister = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ShowMixedLog")); });
    // Shared by both lists: it opens the log of the second row, then deletes that row and checks
    // where the cursor ends. The row expected is the only difference in cursor behaviour: 1 for
    // activities, 0 for vehicle categories.
    const auto deleteSecond = [&](TMasterRegisterForm *w, int expectedRow, const QString &logTable, bool named) {
        // With three rows, one still follows the deleted second row and can move up to index 1.
        // The second row is used because on the first, keeping the place and falling back to the
        // top would look the same.
        ASSERT_GE(w->tv->RowCount(), 3);
        w->tv->setFocus();
        w->tv->SetFocusedRowIndex(1);
        // Read before the deletion, while the row is still current, because the log line is
        // compared with this name.
        const QString name = current(w, QStringLiteral("DESCRIPTION"));
        click(w->b_log);
        // value(0) gives an empty text if the button logged nothing, so the check fails in the
        // normal way instead of reading past the end.
        EXPECT_EQ(logged.value(0), logTable + u'|' + (named ? name : QString()));
        logged.clear();
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        EXPECT_EQ(w->tv->FocusedRowIndex(), expectedRow) << dialogs.messages().join(u'|').toStdString();
        w->reject();
    };
    {
        // Each list has its own block, so the handler for the first window is gone before the one
        // for the second is set up.
        OnModal<Tactivity_frm> user([&](Tactivity_frm *w) { deleteSecond(w, 1, QStringLiteral("ACTIVITY"), true); });
        QString name;
        ChooseActivity(0, name);
        ASSERT_TRUE(user.answered());
    }
    {
        OnModal<Tvhc_segmentation_frm> user(
            [&](Tvhc_segmentation_frm *w) { deleteSecond(w, 0, QStringLiteral("CAR_SEGMENTATION"), false); });
        QString name;
        ChooseVhcSegmentation(0, name);
        ASSERT_TRUE(user.answered());
    }
}
