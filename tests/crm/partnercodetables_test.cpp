// The small partner code tables against the reference server: relation types (the
// reserved type never listed, duplicates in any case, restore), salutation templates
// keyed by their text (renamed by the old text, removed on delete) and e-mail roles
// keyed by their code.

#include "crmregisterfixture.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/partnercodetables.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace crmregistertest;

namespace {

// The tests drive each code table window by keyboard: Insert opens the dialog for a new record,
// Ctrl+Enter the one for the current record, and Delete acts on the current row. These dialogs
// open inside the key press, so their OnModalWindow handlers are created just before it, nested in
// the handler of the table window. Answers to confirmation questions are likewise put into
// dialogs.answers ahead of the key. What the handlers gather is compared once the windows have
// closed, together with the stored rows.
class PartnerCodeTables : public CrmRegisterSuite
{
};

} // namespace

TEST_F(PartnerCodeTables, RelationTypesHideTheReservedTypeRefuseDuplicatesAndComeBackFromDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList names, withDeleted, refusals;
    bool nameMarked = false;
    openRegister<Tcus_contact_type_frm>([&](Tcus_contact_type_frm *w) {
        // Read before the insertion, so the new type is not among the names expected below.
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        OnModalWindow<Tcus_contact_type_insupd_frm> dialog([&](Tcus_contact_type_insupd_frm *d) {
            // The name Ok asks for is marked while it is empty.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("e_description"));
            const TZCustomRequiredField *mark = GetRequiredField(name);
            nameMarked = mark && mark->Required() && name->palette().color(QPalette::Base) == qiro::ColorFromBGR(0xB0B0FF);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Differs from the existing "Alkalmazott" only in letter case, and must still be
            // refused as a duplicate.
            typeInto(d, "e_description", QStringLiteral("ALKALMAZOTT"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.texts;
            typeInto(d, "e_description", QStringLiteral("Üzlettárs"));
            typeInto(d, "m_memo", QStringLiteral("Közös ügyletek"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // After saving, the table has to stand on the new row, not on the one that was current
        // before.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Üzlettárs"));

        // Deleted types must be listed first, otherwise the row with id 3 could not be located.
        w->cbx_deleted_too->click();
        withDeleted = columnTexts(w, QStringLiteral("DESCRIPTION"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 3)); // "Rokon", deleted
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        // The confirmation appears during the key press, so its answer has to be waiting. On a row
        // that is already deleted, Delete brings the record back.
        dialogs.answers = {mrYes};
        qiro::test::pressKey(w->tv, Qt::Key_Delete);
    });
    // Sorting makes the comparison independent of the order in the window.
    names.sort();
    // The vehicle-sales area adds its CRM relation type to the demo.
    EXPECT_EQ(names, (QStringList{"Alkalmazott", "CRM kapcsolat", "Tulajdonos"}));
    // The reserved type stays hidden even while deleted types are shown.
    EXPECT_FALSE(withDeleted.contains(QStringLiteral("Telephely")));
    EXPECT_TRUE(withDeleted.contains(QStringLiteral("Rokon")));
    EXPECT_TRUE(nameMarked);
    EXPECT_EQ(refusals, (QStringList{"Megnevezés kötelező!", "Duplicated description!"}));
    // "-" stands for a null flag, so the restored type is live again.
    EXPECT_EQ(stored(QStringLiteral("select coalesce(deleted, '-') from cus_contact_type where id = 3")),
              QStringLiteral("-"));
    // The name and memo are kept in params_name under the table's name, language 1 and the
    // record's id, so the join proves that both parts were saved and linked. The guid must be 32
    // characters long.
    EXPECT_EQ(stored(QStringLiteral("select p.description || '/' || p.memo || '/' || length(t.guid) from "
                                    "cus_contact_type t, params_name p where p.table_id = 'CUS_CONTACT_TYPE' and "
                                    "p.lang_id = 1 and p.record_id = t.id and p.description = 'Üzlettárs'")),
              QStringLiteral("Üzlettárs/Közös ügyletek/32"));
}

TEST_F(PartnerCodeTables, ASalutationTemplateIsRenamedByItsOldTextChosenAndRemoved)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals, after;
    OnModalWindow<Tcus_salution_frm> user([&](Tcus_salution_frm *w) {
        // The window opens on the template that was passed to ChooseCusSalutation.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("SALUTION_STR")).toString(), QStringLiteral("Tisztelt %f %l!"));
        OnModalWindow<Tcus_salution_insupd_frm> dialog([&](Tcus_salution_insupd_frm *d) {
            // Two spaces count as an empty text and are refused.
            typeInto(d, "e_salution", QStringLiteral("  "));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.texts;
            typeInto(d, "e_salution", QStringLiteral("Tisztelt %f %m %l!"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("SALUTION_STR")).toString(), QStringLiteral("Tisztelt %f %m %l!"));
        // Enter without Ctrl chooses the current row and closes the window, so the call below
        // returns the renamed text and not the one it was given.
        qiro::test::pressKey(w->tv, Qt::Key_Return);
    });
    EXPECT_EQ(ChooseCusSalutation(QStringLiteral("Tisztelt %f %l!")), QStringLiteral("Tisztelt %f %m %l!"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{"Kötelező mező!"});

    openRegister<Tcus_salution_frm>([&](Tcus_salution_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SALUTION_STR"), QStringLiteral("Kedves %l!")));
        // Answers the deletion's question with yes; the list is read afterwards in the same
        // window, so it must already lack the row.
        dialogs.answers = {mrYes};
        qiro::test::pressKey(w->tv, Qt::Key_Delete);
        after = columnTexts(w, QStringLiteral("SALUTION_STR"));
    });
    after.sort();
    EXPECT_EQ(after, (QStringList{"Tisztelt %f %m %l!", "Tisztelt Ügyfelünk!"}));
    // All rows are counted without a filter, so 2 means that the template was really removed and
    // not merely flagged as deleted.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from cus_salution")), QStringLiteral("2"));
}

TEST_F(PartnerCodeTables, AnEmailRoleIsKeyedByItsExactCodeAndKeepsItWhenModified)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool codeLocked = false, codeMarked = false;
    OnModalWindow<Temail_roles_frm> user([&](Temail_roles_frm *w) {
        OnModalWindow<Temail_roles_insupd_frm> dialog([&](Temail_roles_insupd_frm *d) {
            // The code is marked as a required field while it is empty.
            auto *code = d->findChild<QLineEdit *>(QStringLiteral("ebx_id"));
            const TZCustomRequiredField *mark = GetRequiredField(code);
            codeMarked = mark && mark->Required() &&
                         code->palette().color(QPalette::Base) == qiro::ColorFromBGR(0xB0B0FF);
            // This code is taken, so the first Ok is refused. The same letters in lower case are
            // then accepted, which shows that codes are compared exactly.
            typeInto(d, "ebx_id", QStringLiteral("SZAMLA"));
            typeInto(d, "ebx_Description", QStringLiteral("Számla másolat"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.texts;
            typeInto(d, "ebx_id", QStringLiteral("szamla"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("CODE")).toString(), QStringLiteral("szamla"));

        // The insertion left the table on the new role, so the one to modify has to be located
        // first.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CODE"), QStringLiteral("MUNKA")));
        OnModalWindow<Temail_roles_insupd_frm> modify([&](Temail_roles_insupd_frm *d) {
            // The code is the key of the record, so only the description may be changed here.
            codeLocked = d->findChild<QLineEdit *>(QStringLiteral("ebx_id"))->isReadOnly();
            typeInto(d, "ebx_Description", QStringLiteral("Munkalap kész"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("CODE")).toString(), QStringLiteral("MUNKA"));
        // Closing with accept() is what makes ShowEmailRoles return true.
        w->accept();
    });
    EXPECT_TRUE(ShowEmailRoles());
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(codeLocked);
    EXPECT_TRUE(codeMarked);
    EXPECT_EQ(refusals, QStringList{"Van már ilyen kód!"});
    // Names are looked up by the role's code: the first part is the new role's, the second the
    // modified one's. The 4 counts all roles including the new one, so the refused attempt added
    // none.
    EXPECT_EQ(stored(QStringLiteral("select (select description from params_name where table_id = 'EMAIL_ROLE' and "
                                    "record_guid = 'szamla') || '/' || paramsname('email_role', null, null, 'MUNKA') || "
                                    "'/' || count(*) from email_role")),
              QStringLiteral("Számla másolat/Munkalap kész/4"));
    // Neither the insertion nor the modification may leave a record lock behind.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
}
