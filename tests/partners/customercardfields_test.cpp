// The partner card's personal data, identifiers and invoicing fields against the
// reference server: typed, saved and shown again; the type switch; the EU tax number's
// copy; the postcode lookup; the phone list's end mark; the transmission type and the
// shipment format rules; a bad tax identification number and a required field refused.

#include "partnerregisterfixture.h"
#include "languagefilescope.h"

#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/sites/versioneddata.h"
#include "partners/customerform.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QScopeGuard>
#include <QTest>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// Replaces the text of the field as a user does and leaves it with Tab.
void retype(QLineEdit *edit, const QString &text)
{
    // Selecting everything first makes the typed text replace the old value; without it the keys
    // would be added to what the field already holds.
    edit->setFocus();
    edit->selectAll();
    // Typing an empty string sends no keys, so the old text would stay selected and unchanged.
    // Delete removes the selection, which is how an empty text clears the field.
    if (text.isEmpty())
        pressKey(edit, Qt::Key_Delete);
    else
        typeText(edit, text);
    // Leaving the field matters as much as the text: the tests expect the tax number copy, the
    // postcode lookup, the phone list's end mark and the name split to be done as soon as this
    // function returns.
    pressKey(edit, Qt::Key_Tab);
}

// Turns the editor's NoDate into an invalid QDate, so a test can ask isValid() whether the field
// is empty. An invalid QDate answers month() with 0, so a check such as month() == 6 fails on an
// empty field instead of passing by chance.
QDate shownDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}

} // namespace

// Adds nothing to the register fixture; it only gives these tests a suite name of their own.
// Helpers such as openCardToEdit() are used by the tests but not defined here.
class PartnerCardFieldsTest : public PartnerRegisterTest
{
};

// Makes a full round trip with partner 112: the values go in through the card, are read from the
// customer table with SQL, and are then read once more from a newly opened window. The SQL step
// tells a wrong save from a wrong load.
TEST_F(PartnerCardFieldsTest, PersonalDataAndIdentifiersReachTheServerAndComeBack)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    // A read-only card would ignore the typing below and the failure would only show at the SQL
    // comparison, so the test stops here if the card is not in editing.
    ASSERT_FALSE(w->e_mother_name->isReadOnly());
    const struct
    {
        QLineEdit *edit;
        const char *text;
    } typed[] = {{w->ce_salutation, "Kedves Márta"},
                 {w->e_mother_name, "Tóth Ilona"},
                 {w->ce_BIRTH_PLACE, "Győr"},
                 {w->e_place, "osztályvezető"},
                 {w->e_employment, "könyvelő"},
                 {w->e_IDENTITY_CARD_NUMBER, "123456AB"},
                 {w->e_tax_identification_number, "8412345678"},
                 {w->e_DRIVING_LICENCE_NUMBER, "AB123456"},
                 {w->e_DRIVING_LICENCE_ISSUED_BY, "Pest Megyei Kormányhivatal"}};
    // The table holds plain char literals with accented letters, so they are converted with
    // fromUtf8; fromLatin1 would turn "Győr" into wrong characters.
    for (const auto &t : typed)
        retype(t.edit, QString::fromUtf8(t.text));
    w->dbcmb_cus_title->setFocus();
    // findText gives -1 when the list has no "Dr.", and that index would clear the choice. The
    // assertion after it demands an index above 0, so both a missing title and the first entry
    // stop the test.
    w->dbcmb_cus_title->setCurrentIndex(w->dbcmb_cus_title->findText(QStringLiteral("Dr.")));
    ASSERT_GT(w->dbcmb_cus_title->currentIndex(), 0);
    w->de_birthday->SetDate(qiro::ToDateTime(QDate(1984, 5, 17)));
    // The year of the name day does not count: the query below reads only its month and day, 6/29.
    // That is also why the reopened card is asked for the month alone.
    w->de_nameday->SetDate(qiro::ToDateTime(QDate(2026, 6, 29)));
    w->de_DRIVING_LICENCE_VALIDITY_DATE->SetDate(qiro::ToDateTime(QDate(2031, 5, 17)));
    // A new postcode whose town differs asks before the city and county change.
    dialogs.answerNext(mrYes);
    // The answer has to be queued before this call, because the question comes up while the field
    // is being left, inside retype(). Postcode 2000 belongs to Szentendre in Pest county, and the
    // yes lets both be written over the old values.
    retype(w->sme_postcode, QStringLiteral("2000"));
    EXPECT_EQ(w->sme_domiciliation->text(), QStringLiteral("Szentendre"));
    EXPECT_EQ(w->sme_county->text(), QStringLiteral("Pest"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("\"Szentendre\"")))
        << dialogs.messages().join(u'|').toStdString();
    w->cue_finance_def_transit_time->SetValue(4);

    dialogs.answerNext(mrYes); // a recommended field or a validation warning, if any asks
    click(w->b_save);
    // Returning to the search page is the sign of a successful save; a refused one stays on the
    // customer data page. The collected messages are printed on failure, as they usually name the
    // field that was refused.
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();
    // All values are joined into one string, so a single comparison covers them and also shows a
    // value stored in the wrong column. The title and the county are kept as ids, here 1 for "Dr."
    // and 3 for Pest. The birth date is stored twice, as 1984-05-17 and as 5/17, and substr cuts
    // each date to its ten date characters.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select salutation || '|' || mother_name || '|' || birth_place || '|' || cus_place || '|' || "
                  "cus_employment || '|' || identity_card_number || '|' || tax_identification_number || '|' || "
                  "driving_licence_number || '|' || driving_licence_issued_by || '|' || "
                  "substr(driving_licence_validity_date, 1, 10) || '|' || substr(birth_date, 1, 10) || '|' || "
                  "birthday_month || '/' || birthday_day || '|' || nameday_month || '/' || nameday_day || '|' || "
                  "cus_title_id || '|' || county_id || '|' || cus_city || '|' || def_transit_time "
                  "from customer where cus_id = 112")),
              QStringLiteral("Kedves Márta|Tóth Ilona|Győr|osztályvezető|könyvelő|123456AB|8412345678|AB123456|"
                             "Pest Megyei Kormányhivatal|2031-05-17|1984-05-17|5/17|6/29|1|3|Szentendre|4"));

    // Opened again the card shows what was stored.
    window.reset();
    // From here on only the new form is read, and w is not used after the reset. What the fields
    // show must therefore have been loaded, not left over from the typing.
    TfrmCustomer *again = open();
    typeText(again->e_search_full_name, QStringLiteral("Kiss M"));
    pressKey(again->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kiss Márta"));
    pressKey(again->tvSearch, Qt::Key_Return);
    ASSERT_EQ(again->pc_main->currentWidget(), again->ts_customer_data);
    EXPECT_EQ(again->ce_salutation->text(), QStringLiteral("Kedves Márta"));
    EXPECT_EQ(again->e_mother_name->text(), QStringLiteral("Tóth Ilona"));
    EXPECT_EQ(again->e_tax_identification_number->text(), QStringLiteral("8412345678"));
    EXPECT_EQ(again->dbcmb_cus_title->currentText(), QStringLiteral("Dr."));
    EXPECT_EQ(again->sme_county->text(), QStringLiteral("Pest"));
    EXPECT_EQ(shownDate(again->de_birthday), QDate(1984, 5, 17));
    // The year box is ticked because a whole birth date was saved. A partner with only a birthday
    // month and day gets the box unticked, as the next test shows.
    EXPECT_TRUE(again->cb_birthday_with_year->isChecked());
    EXPECT_EQ(shownDate(again->de_nameday).month(), 6);
    EXPECT_EQ(again->cue_finance_def_transit_time->Value(), 4);
    // Viewed, nothing is editable.
    EXPECT_TRUE(again->e_mother_name->isReadOnly());
    EXPECT_TRUE(again->ce_salutation->isReadOnly());
    EXPECT_FALSE(again->dbcmb_cus_title->isEnabled());
}

// Loads a private person with every personal field filled, switches the type to company and back,
// and checks what each switch empties, locks or restores on the open card. Nothing is saved here.
TEST_F(PartnerCardFieldsTest, ACompanyLosesThePersonalDataAndTheGender)
{
    // The data is written straight to the table because the card itself would not accept all of
    // it: an excise number is read-only for a private person. Storing one anyway shows that the
    // card empties it when it loads. The birthday is given by month and day only, with no year.
    serverSql(QStringLiteral(
        "update customer set salutation = 'Kedves Márta', birth_name = 'Nagy Márta', mother_name = 'Tóth Ilona', "
        "cus_place = 'vezető', cus_employment = 'könyvelő', birth_place = 'Győr', birthday_month = 5, "
        "birthday_day = 17, nameday_month = 6, nameday_day = 29, driving_licence_number = 'AB123456', "
        "identity_card_number = '123456AB', excise_number = 'HU0001' where cus_id = 112"));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    EXPECT_EQ(w->e_birth_name->text(), QStringLiteral("Nagy Márta"));
    EXPECT_TRUE(w->rb_female->isChecked());
    // A month and day without a year shows in this year, without the year box.
    EXPECT_EQ(shownDate(w->de_birthday).month(), 5);
    EXPECT_FALSE(w->cb_birthday_with_year->isChecked());
    // A private person has no excise number: the type's own rule empties it.
    EXPECT_TRUE(w->e_excise_number->text().isEmpty());
    EXPECT_TRUE(w->e_excise_number->isReadOnly());

    // In this group button 2 is the company and button 0 the private person. ItemIndex is checked
    // first, so that a click that did not change the type is not mistaken for a rule that did not
    // run.
    click(w->g_custype->Buttons().at(2));
    ASSERT_EQ(w->g_custype->ItemIndex(), 2);
    // The explicit list type converts each pointer to QLineEdit*; a bare braced list would not
    // compile if the fields were of different classes. The object name printed with each check
    // tells which field failed.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{w->ce_salutation, w->e_birth_name, w->e_mother_name,
                                                           w->e_place, w->e_employment, w->ce_BIRTH_PLACE,
                                                           w->e_DRIVING_LICENCE_NUMBER, w->e_IDENTITY_CARD_NUMBER}) {
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    }
    EXPECT_FALSE(shownDate(w->de_birthday).isValid());
    EXPECT_FALSE(shownDate(w->de_nameday).isValid());
    EXPECT_FALSE(w->rb_male->isChecked());
    EXPECT_FALSE(w->rb_female->isChecked());
    // As a company the partner has neither gender chosen, and the choice itself is locked.
    EXPECT_FALSE(w->rb_female->isEnabled());
    EXPECT_FALSE(w->e_excise_number->isReadOnly());

    // Back to a private person: the gender comes back as male.
    click(w->g_custype->Buttons().at(0));
    // The earlier choice is not remembered: this card began with female ticked, and after the trip
    // through the company type it shows male.
    EXPECT_TRUE(w->rb_male->isChecked());
    EXPECT_FALSE(w->e_mother_name->isReadOnly());
}

TEST_F(PartnerCardFieldsTest, AnEuTaxNumberFillsTheEmptyDomesticOne)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Nagy G"), QStringLiteral("Nagy Gábor e.v."));
    // The copy happens only into an empty field, and this partner starts with a domestic number,
    // so it is removed first. Then HU87654321 loses its country prefix and arrives as 87654321.
    retype(w->e_tax_number, QString());
    retype(w->e_eu_tax_number, QStringLiteral("HU87654321"));
    EXPECT_EQ(w->e_tax_number->text(), QStringLiteral("87654321"));
    // A filled domestic number stays.
    retype(w->e_eu_tax_number, QStringLiteral("HU11112222"));
    // The second EU number would give 11112222, so finding 87654321 here proves that the filled
    // field was not overwritten.
    EXPECT_EQ(w->e_tax_number->text(), QStringLiteral("87654321"));
}

// Where tax numbers must be validated, leaving the domestic tax number checks it online at
// once; elsewhere the check waits for its button.
TEST_F(PartnerCardFieldsTest, LeavingTheTaxNumberValidatesItOnlineWhereTheInstallationRequiresIt)
{
    // The opener below writes into this list by reference, so the list is declared before the
    // guard that unregisters the opener. Locals are destroyed in reverse order, so the opener is
    // gone before the list is.
    QStringList validated;
    TModuleOpeners::Register(QStringLiteral("IsNavOnlineInvoiceConfigured"),
                             [](QWidget *, const QVariantList &) { return true; });
    TModuleOpeners::Register(QStringLiteral("ShowTaxNumberValidation"),
                             [&](QWidget *, const QVariantList &args) {
                                 // The second argument carries the tax number to check. value(1)
                                 // gives an empty string if the argument is missing, so a changed
                                 // call fails the comparison instead of reading outside the list.
                                 validated << args.value(1).toString();
                                 return true;
                             });
    const auto unregister = qScopeGuard([] {
        TModuleOpeners::Unregister(QStringLiteral("IsNavOnlineInvoiceConfigured"));
        TModuleOpeners::Unregister(QStringLiteral("ShowTaxNumberValidation"));
    });
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required ? "required" : "not required");
        validated.clear();
        // The setting is made before the login and the card is opened after both, so each round's
        // form meets its own value from the start. The object lives for one round of the loop
        // only.
        const qiro::test::FlagSetting flag(
            server.port(), QStringLiteral("customer_validation_tax_number_require_validation"), required);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TfrmCustomer *w = openCardToEdit(QStringLiteral("Nagy G"), QStringLiteral("Nagy Gábor e.v."));
        retype(w->e_tax_number, QStringLiteral("12345676-2-13"));
        // The whole list is compared, so the required round fails both when the check is skipped
        // and when it runs twice. In the other round the same typing must leave the list empty.
        EXPECT_EQ(validated, required ? QStringList{QStringLiteral("12345676-2-13")} : QStringList{});
        window.reset();
    }
}

// A member of a VAT group is validated by the group's tax number when the card holds one.
TEST_F(PartnerCardFieldsTest, TheOnlineCheckValidatesTheGroupTaxNumberWhenThereIsOne)
{
    QStringList validated;
    TModuleOpeners::Register(QStringLiteral("IsNavOnlineInvoiceConfigured"),
                             [](QWidget *, const QVariantList &) { return true; });
    TModuleOpeners::Register(QStringLiteral("ShowTaxNumberValidation"),
                             [&](QWidget *, const QVariantList &args) {
                                 validated << args.value(1).toString();
                                 return true;
                             });
    // An ASSERT returns from the test at once, so the unregistering is tied to leaving the scope
    // and not written as the last lines of the test.
    const auto unregister = qScopeGuard([] {
        TModuleOpeners::Unregister(QStringLiteral("IsNavOnlineInvoiceConfigured"));
        TModuleOpeners::Unregister(QStringLiteral("ShowTaxNumberValidation"));
    });
    const qiro::test::FlagSetting group(server.port(), QStringLiteral("customer_group_tax_number_enabled"), true);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Nagy G"), QStringLiteral("Nagy Gábor e.v."));
    ASSERT_FALSE(w->chk_vat_reg_num_with_company_checker->isHidden());
    // Both the check button and the group number field have to be offered, otherwise the cases
    // below would try out controls the user cannot reach.
    ASSERT_FALSE(w->e_group_tax_number->isHidden());
    retype(w->e_tax_number, QStringLiteral("12345676-2-13"));
    // The domestic number 12345676-2-13 is typed once and stays on the card for both cases. With
    // an empty group number it is the one sent to the check; with 17781234-5-44 filled in, the
    // group number is sent in its place.
    const struct
    {
        const char *groupNumber, *checked;
    } cases[] = {{"", "12345676-2-13"}, {"17781234-5-44", "17781234-5-44"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.groupNumber);
        // Cleared in each round, so the list holds only what this round's click sent and the
        // comparison demands exactly one check.
        validated.clear();
        retype(w->e_group_tax_number, QString::fromLatin1(c.groupNumber));
        click(w->chk_vat_reg_num_with_company_checker);
        EXPECT_EQ(validated, QStringList{QString::fromLatin1(c.checked)});
    }
}

TEST_F(PartnerCardFieldsTest, ThePostcodeTakesDigitsMovesOnAndFillsTheCity)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    w->sme_postcode->setFocus();
    w->sme_postcode->selectAll();
    // The letter is dropped, so "1a117" becomes 1117. With the fourth digit the focus goes on to
    // the town by itself; no Tab is sent here, which is why typeText is used and not retype.
    typeText(w->sme_postcode, QStringLiteral("1a117"));
    EXPECT_EQ(w->sme_postcode->text(), QStringLiteral("1117"));
    EXPECT_EQ(QApplication::focusWidget(), w->sme_domiciliation);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // With no city the postcode fills it and the county without asking.
    retype(w->sme_domiciliation, QString());
    // The town was emptied just before, so there is nothing to overwrite and no answer is queued:
    // 9021 brings Győr and its county, and the message list must still be empty afterwards.
    retype(w->sme_postcode, QStringLiteral("9021"));
    EXPECT_EQ(w->sme_domiciliation->text(), QStringLiteral("Győr"));
    EXPECT_EQ(w->sme_county->text(), QStringLiteral("Győr-Moson-Sopron"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // A different city is kept when the user says no.
    retype(w->sme_domiciliation, QStringLiteral("Vác"));
    // Postcode 2000 would bring Szentendre, as the first test shows, so Vác staying in the field
    // comes from this answer.
    dialogs.answerNext(mrNo);
    retype(w->sme_postcode, QStringLiteral("2000"));
    EXPECT_EQ(w->sme_domiciliation->text(), QStringLiteral("Vác"));
    // The earlier steps were checked to show no message, so the single one counted here is the
    // question about the town, asked once.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(PartnerCardFieldsTest, APhoneListEndsWithItsMark)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    retype(w->ce_cus_phone, QStringLiteral("+36 1 555 2020"));
    // Leaving the field adds the semicolon that closes a list entry, so the text differs from what
    // was typed. In the fax field the word "nincs", which is no number, gets none.
    EXPECT_EQ(w->ce_cus_phone->text(), QStringLiteral("+36 1 555 2020;"));
    retype(w->ce_cus_fax, QStringLiteral("nincs"));
    EXPECT_EQ(w->ce_cus_fax->text(), QStringLiteral("nincs"));
}

TEST_F(PartnerCardFieldsTest, TheTransmissionTypeAndTheShipmentFormat)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    ASSERT_FALSE(w->dbc_inv_transmission_type->isHidden());
    // The current data is the stored code and not the caption, so the check does not depend on the
    // language of the list.
    EXPECT_EQ(w->dbc_inv_transmission_type->currentData().toString(), QStringLiteral("print"));
    // Sending to another Qiro is for companies: refused, and the previous type returns.
    w->dbc_inv_transmission_type->setFocus();
    // End chooses the last entry, which is sending to another Qiro; a later test picks it with the
    // same key for a company and gets qiro_to_qiro. The key acts as a user's choice, while
    // setCurrentIndex would not emit the combo box's activated signal.
    pressKey(w->dbc_inv_transmission_type, Qt::Key_End);
    EXPECT_EQ(w->dbc_inv_transmission_type->currentData().toString(), QStringLiteral("print"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("csak cégek esetében")))
        << dialogs.messages().join(u'|').toStdString();

    // A control on a tab page that is not shown cannot take the focus, so its page is brought
    // forward before any key is sent to it.
    w->pc_others->setCurrentWidget(w->ts_others);
    w->dbc_shipment_note_file_format->setFocus();
    pressKey(w->dbc_shipment_note_file_format, Qt::Key_End);
    // The automatic sending depends on a chosen format, so the test first makes sure that End
    // really landed on an entry with a code.
    ASSERT_FALSE(w->dbc_shipment_note_file_format->currentData().toString().isEmpty());
    EXPECT_TRUE(w->cb_auto_shipment->isEnabled());
    w->cb_auto_shipment->setFocus();
    pressKey(w->cb_auto_shipment, Qt::Key_Space);
    EXPECT_TRUE(w->cb_auto_shipment->isChecked());
    w->dbc_shipment_note_file_format->setFocus();
    // Home goes back to the first entry. The box was ticked a moment ago, so this shows that it is
    // unticked as well as disabled and does not stay on behind a locked control.
    pressKey(w->dbc_shipment_note_file_format, Qt::Key_Home);
    EXPECT_FALSE(w->cb_auto_shipment->isChecked());
    EXPECT_FALSE(w->cb_auto_shipment->isEnabled());
}

TEST_F(PartnerCardFieldsTest, ABadTaxIdentificationNumberAndAMissingRequiredFieldAreRefused)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    retype(w->e_tax_identification_number, QStringLiteral("123"));
    // A yes is waiting for any question that may be asked, so the card staying open means the
    // short number is refused outright and cannot be confirmed away.
    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Adóazonosító jel - Minimum hossz hiba")))
        << dialogs.messages().join(u'|').toStdString();
    // ifnull turns a missing value into "-", which shows that the refused save wrote nothing to
    // the row.
    EXPECT_EQ(serverValue(QStringLiteral("select ifnull(tax_identification_number, '-') from customer where cus_id = 112")),
              QStringLiteral("-"));

    // The bad number is removed first, so that the next refusal can only come from the required
    // field.
    retype(w->e_tax_identification_number, QString());
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (910499, 100, 'cus_required_field_cus_mother_name', "
                             "'N', NULL, 3, NULL, 'Kötelező mező: anyja neve')"));
    // The row was inserted past the program, which keeps its parameters in a cache, so the cache
    // has to be reloaded. The card was opened before that, and its next save must still follow the
    // new rule.
    dm->ReloadSysParamCache();
    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Anyja neve")))
        << dialogs.messages().join(u'|').toStdString();
    // The refusal puts the user on the field it names.
    EXPECT_EQ(QApplication::focusWidget(), w->e_mother_name);
    retype(w->e_mother_name, QStringLiteral("Tóth Ilona"));
    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();
    // The transit time was never touched, so it must remain null and not become 0 because a
    // numeric field was saved with the card.
    EXPECT_EQ(serverValue(QStringLiteral("select mother_name || '|' || ifnull(def_transit_time, 'null') from customer "
                                         "where cus_id = 112")),
              QStringLiteral("Tóth Ilona|null"));
}

// Saves a search set for group 1, then ties the site to another group and checks that opening,
// loading that set and clearing the criteria all keep the site's group chosen and locked.
TEST_F(PartnerCardFieldsTest, ASiteOfOnePartnerGroupSearchesOnlyThatGroup)
{
    // The site parameter names the group by its code, while the filter works with ids. The
    // parameter's num_value 20 matches the code '20' set here on custype_id 2, so the filter is
    // expected to hold the key 2.
    serverSql(QStringLiteral("update custype set code = '20' where custype_id = 2"));
    // A set saved on a site without the restriction, with another group chosen.
    {
        TfrmCustomer *before = open();
        CheckComboSelectKeys(before->dbcmb_search_custype, QStringLiteral("1"), QStringLiteral(","), true);
        ASSERT_EQ(CheckComboSelectedKeys(before->dbcmb_search_custype), QStringList{QStringLiteral("1")});
        // The handler must be in place before the click, because a modal dialog keeps the click
        // from returning until it is closed. If the form is still open after its button was
        // pressed, it is rejected so that the test cannot hang; answered() then confirms that the
        // dialog appeared.
        choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *form) {
            form->e_sscname->setFocus();
            typeText(form->e_sscname, QStringLiteral("Az első csoport"));
            click(form->ZButton1);
            if (form->isVisible())
                form->reject();
        });
        click(before->btnSaveFilter);
        ASSERT_TRUE(save.answered());
        window.reset();
    }
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (910498, 100, 'only_custype_code_for_site', 'N', NULL, "
                             "20, NULL, 'Telephely partnercsoportja')"));
    dm->ReloadSysParamCache();
    // Opens the register by the program's own call, which applies the site's group. With the
    // fixture's open(), further down, PresetSiteCustomerGroup() is called by hand.
    ShowCustomerRegister();
    TfrmCustomer *shown = nullptr;
    // The form is looked for among the visible top-level widgets, since the call above hands back
    // nothing the test uses. If none is found, the pointer stays null and the assertion stops the
    // test.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<TfrmCustomer *>(top); c && c->isVisible())
            shown = c;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(CheckComboSelectedKeys(shown->dbcmb_search_custype), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(shown->dbcmb_search_custype->isEnabled());
    // Neither a loaded set nor clearing the criteria takes the site's group away.
    choosertest::OnModal<Tsscload_frm> load([](Tsscload_frm *form) {
        form->tv->setFocus();
        form->tv->SetFocusedRowIndex(0);
        click(form->b_ok);
    });
    click(shown->btnLoadFilter);
    ASSERT_TRUE(load.answered());
    // The loaded set was saved with group 1, so finding 2 here means the site's group won over the
    // set's own choice.
    EXPECT_EQ(CheckComboSelectedKeys(shown->dbcmb_search_custype), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(shown->dbcmb_search_custype->isEnabled());
    click(shown->btnDeleteFilter);
    EXPECT_EQ(CheckComboSelectedKeys(shown->dbcmb_search_custype), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(shown->dbcmb_search_custype->isEnabled());
    shown->close();

    // Without the parameter the filter stays open and empty.
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'only_custype_code_for_site'"));
    dm->ReloadSysParamCache();
    TfrmCustomer *w = open();
    // The parameter row still exists, now with num_value 0, and the step must treat that as no
    // restriction: nothing chosen, and the filter open to the user.
    w->PresetSiteCustomerGroup();
    EXPECT_TRUE(CheckComboSelectedKeys(w->dbcmb_search_custype).isEmpty());
    EXPECT_TRUE(w->dbcmb_search_custype->isEnabled());
}

TEST_F(PartnerCardFieldsTest, RequiredMarksFollowTheirParametersAndTheTaxNumberRule)
{
    // The num_value of these parameters gives the strength of the rule: 3 makes a field required
    // and 2 only recommended, as the checks on the mother's name and the identity card number
    // show.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (910497, 100, 'cus_required_field_cus_mother_name', "
                             "'N', NULL, 3, NULL, 'x'), (910496, 100, 'cus_required_field_cus_tax_number', 'N', "
                             "NULL, 3, NULL, 'x'), (910495, 100, 'cus_required_field_cus_identity_card_number', "
                             "'N', NULL, 2, NULL, 'x')"));
    dm->ReloadSysParamCache();
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    ASSERT_NE(GetRequiredField(w->e_mother_name), nullptr);
    EXPECT_TRUE(GetRequiredField(w->e_mother_name)->Required());
    EXPECT_TRUE(GetRequiredField(w->e_IDENTITY_CARD_NUMBER)->Recommended());
    // No rule was inserted for the address, which makes it the control case: a mark must come from
    // a parameter and not appear on every field.
    EXPECT_FALSE(GetRequiredField(w->e_address)->Required());
    // A private person needs no tax number; a home company does.
    EXPECT_FALSE(GetRequiredField(w->e_tax_number)->Required());
    // The tax number's parameter says 3 for everyone, but the type of the partner decides whether
    // it applies. The switch must renew the mark on the open card, without loading it again.
    click(w->g_custype->Buttons().at(2));
    EXPECT_TRUE(GetRequiredField(w->e_tax_number)->Required());
}

TEST_F(PartnerCardFieldsTest, DataProtectionRightsHideTheirFields)
{
    // The contact data only: the name, address and tax numbers show (the basic group
    // admits it), the personal, contract and licence data do not.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code in "
                             "('cus_gdpr_basic_doc_data_read', 'cus_gdpr_contract_data_read', "
                             "'cus_gdpr_prop_sale_data_read', 'cus_gdpr_drv_lic_data_read', 'customer_ident_edit', "
                             "'customer_code_edit')"));
    logout();
    // The rights were deleted in the database during a running session; logging out and in starts
    // a session with the reduced set before the form is created.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = open();
    // isHidden() tells whether the widget itself was hidden, whatever page it is on. isVisible()
    // would also be false for an allowed field on a tab that is not in front.
    for (QWidget *shown : std::initializer_list<QWidget *>{w->e_full_name, w->ce_cus_phone, w->ce_cus_email,
                                                           w->de_birthday, w->e_tax_number, w->e_identifier})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    for (QWidget *hidden : std::initializer_list<QWidget *>{w->e_mother_name, w->ce_BIRTH_PLACE, w->e_birth_name,
                                                            w->grpb_driving_licence, w->e_IDENTITY_CARD_NUMBER,
                                                            w->e_ksh_ico, w->e_tax_identification_number,
                                                            w->m_finance_bank_accounts})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
}

TEST_F(PartnerCardFieldsTest, LeavingTheFullNameSplitsItAndProposesACode)
{
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Fekete Rozália"));
    w->btn_searchClick();
    click(w->b_customer_insert);
    ASSERT_TRUE(w->b_save->isEnabled());
    // The code has to be empty at the start, so that finding one later proves it was proposed when
    // the name was left.
    ASSERT_TRUE(w->e_identifier->text().isEmpty());
    // Typed in lower case on purpose: "fekete rozália" is split with the surname first, each part
    // gets its capital, and the full name is rewritten as "Fekete Rozália".
    retype(w->e_full_name, QStringLiteral("fekete rozália"));
    EXPECT_EQ(w->e_SurName->text(), QStringLiteral("Fekete"));
    EXPECT_EQ(w->e_ForeName->text(), QStringLiteral("Rozália"));
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Fekete Rozália"));
    EXPECT_FALSE(w->e_identifier->text().isEmpty());
    // A company keeps its name as typed: two words of a company are no person's name.
    click(w->g_custype->Buttons().at(2));
    retype(w->e_full_name, QStringLiteral("Fekete és Fia Kft."));
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Fekete és Fia Kft."));
}

TEST_F(PartnerCardFieldsTest, ThePhoneButtonStoresTheListAndShowsTheEditorsChoice)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    retype(w->ce_cus_phone, QStringLiteral("+36 1 444 2020"));
    bool listed = false;
    // The card is not saved in this test, yet the editor must already list the number just typed.
    // That works only if the button stores the card's phone list before it opens the editor.
    choosertest::OnModal<Tcus_phone_frm> editor([&](Tcus_phone_frm *d) {
        listed = d->LocateBy(QStringLiteral("PHONE"), QStringLiteral("+36 1 444 2020"));
        click(d->b_ok);
    });
    click(w->btn_ce_cus_phone);
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(listed);
    // Exactly one live row is expected: none would mean the number was only shown, and two that
    // storing the list and closing the editor had each added it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_phone where cus_id = 101 and "
                                         "phone = '+36 1 444 2020' and deleted is null")),
              QStringLiteral("1"));
    // Looks for the number within the text, because the list may put its end mark after it.
    EXPECT_TRUE(w->ce_cus_phone->text().contains(QStringLiteral("+36 1 444 2020"))) << w->ce_cus_phone->text().toStdString();
}

TEST_F(PartnerCardFieldsTest, TheCashSettlementSeriesOpensForTheCardsPartner)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Nagy G"), QStringLiteral("Nagy Gábor e.v."));
    ASSERT_FALSE(w->bt_CASH_SETTLEMENT->isHidden());
    // The defaults for the editing case are the opposite of what is expected, so a dialog that was
    // never examined cannot pass. In the viewing case they agree with the expected values for new
    // and modify, and there answered() guards against that.
    struct Seen
    {
        QString title;
        int recordId = 0;
        bool newShown = false, modifyShown = false, deleteShown = true;
    };
    // Returns a handler that fills the given record and closes the dialog without changes. It
    // keeps a reference, so the record must outlive the handler; both records are declared outside
    // the block of their watcher. isVisibleTo(d) asks whether a button would show within the
    // dialog, whatever the state of the dialog itself.
    const auto look = [](Seen &seen) {
        return [&seen](Tfrm_versioned_data *d) {
            seen.title = d->windowTitle();
            seen.recordId = d->recordId;
            seen.newShown = d->b_new_rec->isVisibleTo(d);
            seen.modifyShown = d->b_mod_rec->isVisibleTo(d);
            seen.deleteShown = d->b_del_rec->isVisibleTo(d);
            d->reject();
        };
    };
    Seen edited;
    {
        choosertest::OnModal<Tfrm_versioned_data> series(look(edited));
        click(w->bt_CASH_SETTLEMENT);
        ASSERT_TRUE(series.answered());
    }
    EXPECT_EQ(edited.title, QStringLiteral("A \"KATA\" adózást választotta"));
    EXPECT_EQ(edited.recordId, 103);
    EXPECT_TRUE(edited.newShown);
    EXPECT_TRUE(edited.modifyShown);
    EXPECT_FALSE(edited.deleteShown);

    // A viewed card only shows the series.
    dialogs.answerNext(mrNo);
    click(w->b_cancel);
    w->ShowCard();
    // The disabled save button confirms that the card is in viewing now; otherwise the second look
    // would repeat the editing case.
    ASSERT_FALSE(w->b_save->isEnabled());
    Seen viewed;
    {
        choosertest::OnModal<Tfrm_versioned_data> series(look(viewed));
        click(w->bt_CASH_SETTLEMENT);
        ASSERT_TRUE(series.answered());
    }
    EXPECT_FALSE(viewed.newShown);
    EXPECT_FALSE(viewed.modifyShown);
}

TEST_F(PartnerCardFieldsTest, WithoutTheIdentifierRightTheNumbersStayAsShown)
{
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code in "
                             "('customer_ident_edit', 'customer_name_edit')"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Nagy G"), QStringLiteral("Nagy Gábor e.v."));
    EXPECT_TRUE(w->e_eu_tax_number->isReadOnly());
    EXPECT_TRUE(w->e_tax_number->isReadOnly());
    // The name of a partner kept on file is not changed without the right.
    EXPECT_TRUE(w->e_full_name->isReadOnly());
    // A change of type runs rules that empty or fill fields, as the company test shows. This user
    // could not type the numbers back, so both must come through the switch unchanged.
    click(w->g_custype->Buttons().at(0));
    EXPECT_EQ(w->e_eu_tax_number->text(), QStringLiteral("HU65432109"));
    EXPECT_EQ(w->e_tax_number->text(), QStringLiteral("65432109-1-28"));
}

// Goes through three states of the same address: validated but without the role, in the role with
// an old validation, and in the role with a fresh one. Only the last lets the type be chosen and
// saved.
TEST_F(PartnerCardFieldsTest, SendingToAnotherQiroNeedsAValidatedNotificationAddress)
{
    // Autóház Kelet Kft. has a validated address, but not in the notification role yet.
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Autóház"), QStringLiteral("Autóház Kelet Kft."));
    w->dbc_inv_transmission_type->setFocus();
    pressKey(w->dbc_inv_transmission_type, Qt::Key_End);
    EXPECT_EQ(w->dbc_inv_transmission_type->currentData().toString(), QStringLiteral("print"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincs jóváhagyott")))
        << dialogs.messages().join(u'|').toStdString();
    dialogs.answerNext(mrNo);
    click(w->b_cancel);

    // In the role, but validated more than two years ago: still refused.
    serverSql(QStringLiteral("update cus_email set email_role = 'invoice_notification' where cus_email_id = 1"));
    serverSql(QStringLiteral("update email_validation_history set validation_date = '2022-02-03 10:15:00'"));
    // The rows were changed in the database behind the open form, so the card is shown again to
    // load them and then put back into editing.
    w->ShowCard();
    click(w->b_update);
    ASSERT_TRUE(w->b_save->isEnabled());
    w->dbc_inv_transmission_type->setFocus();
    pressKey(w->dbc_inv_transmission_type, Qt::Key_End);
    EXPECT_EQ(w->dbc_inv_transmission_type->currentData().toString(), QStringLiteral("print"));
    dialogs.answerNext(mrNo);
    click(w->b_cancel);

    // sysdate makes the validation fresh on whatever day the test runs, where a fixed date would
    // pass the two-year limit in time.
    serverSql(QStringLiteral("update email_validation_history set validation_date = sysdate"));
    w->ShowCard();
    click(w->b_update);
    ASSERT_TRUE(w->b_save->isEnabled());
    w->dbc_inv_transmission_type->setFocus();
    pressKey(w->dbc_inv_transmission_type, Qt::Key_End);
    EXPECT_EQ(w->dbc_inv_transmission_type->currentData().toString(), QStringLiteral("qiro_to_qiro"));
    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(serverValue(QStringLiteral("select inv_transmission_type from customer where cus_id = 104")),
              QStringLiteral("qiro_to_qiro"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(PartnerCardFieldsTest, CriteriaTheDataProtectionRightsWithholdAreHiddenAndNeverSearch)
{
    // The sales contact data only: with the basic group it admits the name and address.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code in "
                             "('cus_gdpr_basic_doc_data_read', 'cus_gdpr_contract_data_read', "
                             "'cus_gdpr_prop_sale_data_read', 'cus_gdpr_drv_lic_data_read', 'customer_ident_edit', "
                             "'customer_code_edit', 'cust_credit', 'cust_credit_view', 'customer_paytype_change')"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = open();
    for (QWidget *shown : std::initializer_list<QWidget *>{w->e_search_full_name, w->e_search_phone, w->e_search_email,
                                                           w->cb_search_male, w->e_search_tax_number,
                                                           w->cb_search_private_person})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             w->e_search_IDENTITY_CARD_NUMBER, w->e_search_person_number, w->e_search_bank_accounts,
             w->e_search_third_country_tax_number, w->e_search_ksh_ico, w->dbcmb_search_paytype,
             w->cb_CREDIT_MONITORING_DISABLED_search, w->e_search_tax_identification_number})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_TRUE(w->pc_search->isTabVisible(w->pc_search->indexOf(w->ts_search_pdp_filters)));
    // The card's credit data needs a credit right as well.
    EXPECT_TRUE(w->cb_CREDIT_MONITORING_DISABLED->isHidden());

    // A hidden criterion (as a saved set leaves it) does not narrow the search.
    w->e_search_IDENTITY_CARD_NUMBER->setText(QStringLiteral("NINCS-ILYEN"));
    // Neither value belongs to the partner sought, so if a hidden field still took part in the
    // search, partner 101 would be missing from the result.
    w->e_search_person_number->setText(QStringLiteral("9-999999-9999"));
    // The phone criterion is on this page, which has to be in front before the field can take the
    // focus and the typing.
    w->pc_search->setCurrentWidget(w->ts_search_complex);
    w->e_search_phone->setFocus();
    typeText(w->e_search_phone, QStringLiteral("+36 1 555 1101"));
    w->btn_searchClick();
    EXPECT_TRUE(GridFieldColumn(w->tvSearch, "CUS_ID").contains(QStringLiteral("101")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(PartnerCardFieldsTest, WithoutTheBasicRightsTheNameAndThePdpCriteriaAreWithheld)
{
    // Unlike the test before, the sales contact right goes too, while the proprietary-sale and
    // driving licence rights stay. That takes away the name, the address and the phone, but leaves
    // the identity card number searchable.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code in "
                             "('cus_gdpr_basic_doc_data_read', 'cus_gdpr_contract_data_read', "
                             "'cus_gdpr_sales_contact_read', 'customer_ident_edit', 'customer_code_edit')"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = open();
    for (QWidget *hidden : std::initializer_list<QWidget *>{w->e_search_full_name, w->e_search_identifier,
                                                            w->e_search_tax_number, w->sme_search_postcode,
                                                            w->cb_search_private_person, w->e_search_phone})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(w->pc_search->isTabVisible(w->pc_search->indexOf(w->ts_search_pdp_filters)));
    // The proprietary-sale right still shows the identity card number.
    EXPECT_FALSE(w->e_search_IDENTITY_CARD_NUMBER->isHidden());
}

TEST_F(PartnerCardFieldsTest, ATaxNumberAUserApprovedLetsTheCardBeSavedWhereApprovalIsRequired)
{
    serverSql(QStringLiteral("update system_params set flag = 'T' where code = "
                             "'customer_validation_tax_number_require_user_approval'"));
    // Status 4 with the manual flag 'Y' stands for a user's approval, and the row added later,
    // with status 3 and 'N', for a validation that is not approved. The second is dated a day
    // later, so it is the newer row that decides.
    serverSql(QStringLiteral("insert into customer_validation (validation_id, cus_id, validation_status_id, "
                             "manual_flag, validation_date, validation_result) values "
                             "(990001, 105, 4, 'Y', '2026-12-01 10:00:00', 'Tóth és Társa Bt.')"));
    // Paid in cash, so that no credit limit is asked for.
    serverSql(QStringLiteral("update customer set def_paytype_id = 1 where cus_id = 105"));
    dm->ReloadSysParamCache();
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Tóth és"), QStringLiteral("Tóth és Társa Bt."));
    // The address is changed so that the save has something to write and the table can show
    // whether it went through.
    retype(w->e_address, QStringLiteral("Szabadság út 132."));
    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select cus_address from customer where cus_id = 105")),
              QStringLiteral("Szabadság út 132."));

    // A later validation that is not approved refuses the save again.
    serverSql(QStringLiteral("insert into customer_validation (validation_id, cus_id, validation_status_id, "
                             "manual_flag, validation_date, validation_result) values "
                             "(990002, 105, 3, 'N', '2026-12-02 10:00:00', 'Tóth és Társa Bt.')"));
    // The earlier messages are dropped, so the refusal looked for below can only come from the
    // second save.
    dialogs.clear();
    w = openCardToEdit(QStringLiteral("Tóth és"), QStringLiteral("Tóth és Társa Bt."));
    retype(w->e_address, QStringLiteral("Szabadság út 134."));
    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nem validált/jóváhagyott")))
        << dialogs.messages().join(u'|').toStdString();
    // The table still holds house number 132 from the approved save; the 134 typed afterwards must
    // not have arrived.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_address from customer where cus_id = 105")),
              QStringLiteral("Szabadság út 132."));
}

// The birth place and the bank accounts are asked for where the installation requires them,
// with the program's language file as well.
TEST_F(PartnerCardFieldsTest, ARequiredBirthPlaceAndBankAccountAreAskedFor)
{
    choosertest::LanguageFileScope language(0);
    // Both values are removed first, because a partner who has them would meet the two rules and
    // be saved without a message.
    serverSql(QStringLiteral("update customer set birth_place = null, bank_accountno = null where cus_id = 112"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (910497, 100, 'cus_required_field_cus_birth_place', "
                             "'N', NULL, 3, NULL, 'x'), (910496, 100, 'cus_required_field_cus_bank_account_number', "
                             "'N', NULL, 3, NULL, 'x')"));
    dm->ReloadSysParamCache();
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    // The messages are taken as one text, so the test does not depend on whether the two missing
    // fields are named together or in separate messages.
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("kötelelző mező"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Születési hely"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Bankszámlaszám"))) << shown.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select ifnull(birth_place, '-') from customer where cus_id = 112")),
              QStringLiteral("-"));
    // The changes are dropped and any question about them is answered with no, so that the card is
    // not left in editing when the test ends.
    dialogs.answerNext(mrNo);
    click(w->b_cancel);
}
