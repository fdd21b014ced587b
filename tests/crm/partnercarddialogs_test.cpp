// The partner card's dialogs against the reference server: an e-mail address (its
// checks in order, the deleted address in another letter case, the role taken, the
// default mark kept), its manual validation, a relation between two partners (type
// required, the live duplicate, the same partner twice, the default relation deleted
// only as the last one) and the partner's code in an outside system.

#include "crmregisterfixture.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"
#include "crm/partnercarddialogs.h"
#include "crm/partnercodetables.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace crmregistertest;

namespace {

// Each test hands a handler to an OnModalWindow object and then calls the function that opens the
// dialog, so the handler must exist before that call. While the call waits on the dialog, the
// handler types, clicks and closes it, copying what it sees into captured locals. Afterwards
// answered() confirms that the handler ran, and the locals, the refusal texts in dialogs.texts and
// the stored rows are compared. Relations that must exist beforehand are inserted with serverSql
// ahead of login.
class PartnerCardDialogs : public CrmRegisterSuite
{
protected:
    static void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Space goes to the focused box as a user's key press, so the state changes through input
    // handling and not by setting it from code.
    static void toggle(QWidget *box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    // Whether a control is marked as a required field, and shows itself as an empty one.
    static bool markedRequired(QWidget *control)
    {
        // A control without a mark gives a null pointer here, which counts as not required.
        const TZCustomRequiredField *mark = GetRequiredField(control);
        return mark && mark->Required();
    }
    static bool showsEmpty(QWidget *control)
    {
        // The emptiness is read from the background colour alone. Read as blue, green, red,
        // 0xB0B0FF is red 255, green 176 and blue 176, a light red.
        return control->palette().color(QPalette::Base) == qiro::ColorFromBGR(0xB0B0FF);
    }
    static void pickRole(Tcus_email_insupd_frm *d, const QString &code)
    {
        d->lc_email_role->setFocus();
        // The role is looked up by the code kept with the item, not by its visible text. A code
        // that is not in the list gives index -1, which leaves no role selected.
        d->lc_email_role->setCurrentIndex(d->lc_email_role->findData(code));
    }
};

} // namespace

TEST_F(PartnerCardDialogs, ANewAddressPassesItsChecksInOrderAndTheServerRefusesATakenRole)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool invoiceBoxShown = false, roleRequired = false, roleShownFilled = false;
    QString caption;
    // Every refused Ok must leave the dialog open, because the next step types into the same
    // window. Each step repairs just the fault reported before it, so the next check in the order
    // gets its turn.
    OnModalWindow<Tcus_email_insupd_frm> user([&](Tcus_email_insupd_frm *d) {
        caption = d->windowTitle();
        invoiceBoxShown = d->cb_inv_email->isVisible();
        roleRequired = markedRequired(d->lc_email_role) && showsEmpty(d->lc_email_role);
        click(d->btn_Ok); // empty
        typeInto(d, "e_email", QStringLiteral("iroda@autohazkelet.hu"));
        click(d->btn_Ok); // a business partner's role is required
        // With the role filled in, the next refusals can come only from the address itself.
        pickRole(d, QStringLiteral("MUNKA"));
        roleShownFilled = !showsEmpty(d->lc_email_role);
        typeInto(d, "e_email", QStringLiteral("iroda@autohazkelet"));
        click(d->btn_Ok); // no dot
        typeInto(d, "e_email", QStringLiteral("SZERVIZ@autohazkelet.hu"));
        click(d->btn_Ok); // exists as deleted
        typeInto(d, "e_email", QStringLiteral("iroda@autohazkelet.hu"));
        pickRole(d, QStringLiteral("SZAMLA"));
        click(d->btn_Ok); // the role is the invoice address's
        // Copied before the last attempt, so the list holds exactly the texts of the five refused
        // clicks.
        refusals = dialogs.texts;
        pickRole(d, QStringLiteral("MUNKA"));
        click(d->btn_Ok);
    });
    // The dialog is opened by name through TModuleOpeners, so its openers have to be registered
    // before the call.
    RegisterPartnerCardDialogOpeners();
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("EditCusEmail"),
                                     {0, 104, QString(), false, true, false, true, true, QString(), QString(), 0},
                                     QStringLiteral("crm")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(caption, QStringLiteral("Új e-mail cím"));
    EXPECT_FALSE(invoiceBoxShown); // the older invoice mail is off in the demo
    EXPECT_TRUE(roleRequired);
    EXPECT_TRUE(roleShownFilled);
    // One text per refused Ok shows that checking stops at the first failure: on the first click
    // both the address and the role are empty, yet only the address is reported.
    EXPECT_EQ(refusals, (QStringList{"Az e-mail cím nem lehet üres!", "Kötelező mezők kitöltése!", "Hibás e-mail cím!",
                                     "E-mail SZERVIZ@autohazkelet.hu already exist as deleted. Please check it!",
                                     "Van már ilyen szerepkörű email cím!"}));
    // "1/MUNKA/-" reads as one row, role MUNKA, no default flag. The count shows that the refused
    // attempts with this address stored nothing, and coalesce turns a null flag into "-", since a
    // null would otherwise blank the whole joined text.
    EXPECT_EQ(stored(QStringLiteral("select count(*) || '/' || max(email_role) || '/' || coalesce(max(default_flag), "
                                    "'-') from cus_email where cus_id = 104 and email = 'iroda@autohazkelet.hu'")),
              QStringLiteral("1/MUNKA/-"));
}

TEST_F(PartnerCardDialogs, TheDefaultMarkStaysAndAViewOnlyEditorWritesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    // Starts as the opposite of the expected value, so the check below passes only if the handler
    // really set it.
    bool roleRequired = true;
    OnModalWindow<Tcus_email_insupd_frm> user([&](Tcus_email_insupd_frm *d) {
        roleRequired = markedRequired(d->lc_email_role);
        // The address is the default one, so this takes the mark off and Ok must refuse. The
        // second toggle puts the mark back, after which the changed address can be saved.
        toggle(d->cb_default);
        click(d->btn_Ok);
        refusals = dialogs.texts;
        toggle(d->cb_default);
        typeInto(d, "e_email", QStringLiteral("kovacs.p@example.hu"));
        click(d->btn_Ok);
    });
    int emailId = 3;
    EXPECT_TRUE(EditCusEmail(emailId, 101, QString(), false, false, true, false, true, QString(),
                             QStringLiteral("kovacs.peter@example.hu"), 1));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(emailId, 3);
    EXPECT_EQ(refusals, QStringList{"Az alapértelmezett e-mail cím jelzése nem vehető le!"});
    EXPECT_FALSE(roleRequired); // a private person's address needs no role

    bool editable = true;
    // The second half reopens the address saved by the first, now with 2 as the last argument
    // instead of 1, which makes the dialog view only. Ok is still clicked, and the call must
    // return false.
    OnModalWindow<Tcus_email_insupd_frm> viewer([&](Tcus_email_insupd_frm *d) {
        editable = !d->e_email->isReadOnly() && d->e_email->isEnabled();
        typeInto(d, "e_email", QStringLiteral("x@y.hu"));
        click(d->btn_Ok);
    });
    EXPECT_FALSE(EditCusEmail(emailId, 101, QString(), false, false, true, false, true, QString(),
                              QStringLiteral("kovacs.p@example.hu"), 2));
    ASSERT_TRUE(viewer.answered());
    EXPECT_FALSE(editable);
    EXPECT_EQ(stored(QStringLiteral("select email || '/' || default_flag from cus_email where cus_email_id = 3")),
              QStringLiteral("kovacs.p@example.hu/y"));
}

TEST_F(PartnerCardDialogs, AManualValidationNeedsTheExactWordAndIsRecordedWithTheUser)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool wordRequired = false;
    OnModalWindow<Tcus_email_validate_frm> user([&](Tcus_email_validate_frm *d) {
        QWidget *confirm = d->findChild<QWidget *>(QStringLiteral("e_confirm"));
        wordRequired = markedRequired(confirm) && showsEmpty(confirm);
        // Three near misses: a small first letter, an added exclamation mark and nothing at all.
        // Each must be refused and leave the dialog open for the next.
        for (const char *typed : {"ellenőriztem", "Ellenőriztem!", ""}) {
            typeInto(d, "e_confirm", QString::fromUtf8(typed));
            click(d->btn_Ok);
        }
        refusals = dialogs.texts;
        // Spaces around the word are tolerated, while its letters must match exactly.
        typeInto(d, "e_confirm", QStringLiteral("  Ellenőriztem "));
        click(d->btn_Ok);
    });
    // The address is passed with INFO in capitals, and the result is looked for in record 1.
    EXPECT_TRUE(ManualValidateEmail(QStringLiteral("INFO@autohazkelet.hu")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList(3, QStringLiteral("Kérem írja be, hogy")));
    EXPECT_TRUE(wordRequired);
    // Only the fixed beginning of the status is compared; what follows it is left open.
    EXPECT_TRUE(stored(QStringLiteral("select validation_status from cus_email where cus_email_id = 1"))
                    .startsWith(QStringLiteral("Kézzel validálva: ")));
}

TEST_F(PartnerCardDialogs, ARelationNeedsATypeTwoPartnersAndNoLiveTwin)
{
    // This live relation of type 2 from 104 to 107 is the twin that the dialog must refuse to
    // repeat.
    serverSql(QStringLiteral("insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2, default_flag) values "
                             "(901, 2, 104, 107, 'y')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool superiorLocked = false, inferiorLocked = true;
    // The type is picked in a second modal window on top of the first. Its handler is set up
    // before ClickButton, because that click opens the chooser and returns only after it closes. A
    // failed ASSERT_TRUE leaves just the inner handler, skipping the Enter key.
    const auto chooseType = [&](TfrmCusContactInsUpd *d, int id) {
        OnModalWindow<Tcus_contact_type_frm> chooser([&](Tcus_contact_type_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), id));
            qiro::test::pressKey(w->tv, Qt::Key_Return);
        });
        d->cmbe_type->ClickButton();
        EXPECT_TRUE(chooser.answered());
    };
    OnModalWindow<TfrmCusContactInsUpd> user([&](TfrmCusContactInsUpd *d) {
        // Any of the three ways of locking the field counts, whereas the other partner's field is
        // tested for the soft lock alone.
        superiorLocked = d->cmbe_cus_1->ReadOnly() || !d->cmbe_cus_1->isEnabled() || d->cmbe_cus_1->SoftDisabled();
        inferiorLocked = d->cmbe_cus_2->SoftDisabled();
        click(d->btn_Ok); // no type
        chooseType(d, 2);
        click(d->btn_Ok); // the live twin
        refusals = dialogs.texts;
        // Type 1 between the same two partners is accepted, so the type is part of what makes two
        // relations duplicates.
        chooseType(d, 1);
        click(d->btn_Ok);
    });
    // Zero stands for a new relation. The call writes the new id and the chosen type back into
    // these variables, and the query below relies on that id.
    int relationId = 0, typeId = 0;
    QString typeText;
    EXPECT_TRUE(EditCusContact(relationId, 1, 0, 0, typeId, typeText, 104, 104, 107, false, true, false));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(superiorLocked);
    EXPECT_FALSE(inferiorLocked);
    EXPECT_EQ(refusals, (QStringList{"Kapcsolat típus kötelező!", "This link already exists !"}));
    EXPECT_EQ(typeId, 1);
    EXPECT_EQ(typeText, QStringLiteral("Tulajdonos"));
    EXPECT_EQ(stored(QStringLiteral("select cus_contact_type_id || '/' || cus_1 || '/' || cus_2 || '/' || "
                                    "postal_contact_type from cus_tree where id = %1")
                         .arg(relationId)),
              QStringLiteral("1/104/107/y"));

    // The same partner twice.
    OnModalWindow<TfrmCusContactInsUpd> twice([&](TfrmCusContactInsUpd *d) {
        // The refused Ok leaves the dialog open, so reject() has to close it, or the opening call
        // would not return.
        click(d->btn_Ok);
        d->reject();
    });
    // With a type already given, the missing type cannot be the reason for the refusal.
    typeId = 1;
    refusals.clear();
    // Without this, value(0) would still be the first refusal of the earlier dialog.
    dialogs.texts.clear();
    EXPECT_FALSE(EditCusContact(relationId, 1, 0, 0, typeId, typeText, 104, 104, 104, false, false, false));
    EXPECT_EQ(dialogs.texts.value(0), QStringLiteral("A két partner nem lehet egyező!"));
}

TEST_F(PartnerCardDialogs, TheDefaultRelationIsDeletedOnlyAsThePartnersLastAndThenWithoutAType)
{
    serverSql(QStringLiteral("insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2, default_flag) values "
                             "(950, 2, 105, 102, 'y')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Case
    {
        int relationCount;
        bool deletable;
    };
    // The order matters: with two relations the dialog is only cancelled and row 950 stays as it
    // was, so the second pass can still delete it as the last one.
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        // Both flags start opposite to what is expected, so a handler that never ran cannot pass
        // the checks.
        bool enabled = !c.deletable, defaultEnabled = true;
        OnModalWindow<TfrmCusContactInsUpd> user([&](TfrmCusContactInsUpd *d) {
            enabled = d->cb_deleted->isEnabled();
            defaultEnabled = d->cb_default->isEnabled();
            if (!enabled) {
                d->reject();
                return;
            }
            toggle(d->cb_deleted);
            // The type goes with the deleted relation.
            d->cmbe_type->setFocus();
            // Selecting everything and pressing Backspace empties the type field, and the Ok that
            // follows must accept this because the relation is being deleted.
            d->cmbe_type->selectAll();
            QTest::keyClick(d->cmbe_type, Qt::Key_Backspace);
            click(d->btn_Ok);
        });
        int relationId = 950, typeId = 2;
        QString typeText = QStringLiteral("Alkalmazott");
        EXPECT_EQ(EditCusContact(relationId, 1, 1, c.relationCount, typeId, typeText, 105, 105, 102, true, false,
                                 false),
                  c.deletable);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(enabled, c.deletable);
        EXPECT_FALSE(defaultEnabled);
    }
    // "0/y" means that the type is null, shown as 0 by coalesce, and that the row is kept with its
    // deleted flag set.
    EXPECT_EQ(stored(QStringLiteral("select coalesce(cus_contact_type_id, 0) || '/' || deleted from cus_tree where "
                                    "id = 950")),
              QStringLiteral("0/y"));
}

TEST_F(PartnerCardDialogs, AnOuterCodeIsRequiredSavedAsTypedAndChangedUnderItsBrand)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString brand;
    bool brandEnabledOnModify = true;
    OnModalWindow<Tcus_partner_outer_frm> add([&](Tcus_partner_outer_frm *d) {
        EXPECT_GT(d->lc_brand->count(), 1);
        // Takes the second brand if there is one: three entries give index 1, a single entry gives
        // 0 and an empty list gives -1.
        d->lc_brand->setCurrentIndex(qMin(1, d->lc_brand->count() - 1));
        brand = d->lc_brand->currentText();
        // Spaces alone count as an empty code, yet the spaces around SAP-104 below are stored
        // untouched.
        typeInto(d, "e_code", QStringLiteral("   "));
        click(d->btn_Ok);
        typeInto(d, "e_code", QStringLiteral(" SAP-104 "));
        click(d->btn_Ok);
        // If Ok was unexpectedly refused, the dialog is closed here so that the test fails on its
        // checks instead of hanging.
        if (d->isVisible())
            d->reject();
    });
    EditCusPartnerOuter(104, 0, 0, QString());
    ASSERT_TRUE(add.answered());
    EXPECT_EQ(dialogs.texts, QStringList{"Description required!"});
    const QString brandId = stored(QStringLiteral("select brand_id from partner_outer where cus_id = 104"));
    // The bar keeps the trailing space of the code visible in the comparison. The text after it is
    // the brand as the combo box showed it.
    EXPECT_EQ(stored(QStringLiteral("select customer_code || '|' || assoc_type from partner_outer where cus_id = 104")),
              QStringLiteral(" SAP-104 |") + brand);

    OnModalWindow<Tcus_partner_outer_frm> modify([&](Tcus_partner_outer_frm *d) {
        brandEnabledOnModify = d->lc_brand->isEnabled();
        typeInto(d, "e_code", QStringLiteral("SAP-0104"));
        click(d->btn_Ok);
        if (d->isVisible())
            d->reject();
    });
    // The record is addressed by partner and brand id, and the old code is passed with its spaces,
    // just as it was stored.
    EditCusPartnerOuter(104, 1, brandId.toInt(), QStringLiteral(" SAP-104 "));
    ASSERT_TRUE(modify.answered());
    EXPECT_FALSE(brandEnabledOnModify);
    // A count of 1 shows that the modification replaced the code and did not add a second row.
    EXPECT_EQ(stored(QStringLiteral("select count(*) || '/' || max(customer_code) from partner_outer where cus_id = "
                                    "104")),
              QStringLiteral("1/SAP-0104"));
}
