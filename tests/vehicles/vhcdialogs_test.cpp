// The small vehicle-sales dialogs and the partner checks, driven offscreen against the
// reference server: the currency and rate dialog, the official fee, the invoice footer,
// the contact relation and the partner's mandatory and recommended fields.

#include "vhcsalesfixture.h"

#include "base/datetext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/partnercarddialogs.h"
#include "documents/output/bigquestion.h"
#include "rpc/memtable.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/sales/vhcdialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

// Counts a control as disabled in either of two ways: by Qt's own state or by the SoftDisabled
// property. A widget without that property reads as false, so plain Qt widgets can be passed too.
bool softlyDisabled(QWidget *w)
{
    return !w->isEnabled() || w->property("SoftDisabled").toBool();
}

// A radio button reacts only over its indicator and text, and the default click lands in the
// middle of the widget, which may be blank when the button is wide. The click therefore goes 6
// pixels in from the left at half height.
void click(QAbstractButton *b)
{
    if (qobject_cast<QRadioButton *>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

class VhcDialogs : public VhcSalesSuite
{
};

TEST_F(VhcDialogs, TheCurrencyDialogOfTheLocalCurrencyTakesNoRateAndAForeignOneFetchesItsDailyRate)
{
    login();
    // The expected rates are read from the server, not written into the test, so they follow
    // whatever rates it holds. The latest and the earliest day serve as two separate cases.
    const double todaysEuro =
        serverValue(QStringLiteral("select rate from rate where currency_id = 2 and curr_date = "
                                   "(select max(curr_date) from rate where currency_id = 2)"))
            .toDouble();
    // Cut to the first ten characters, the stored time becomes a plain yyyy-MM-dd date that the
    // ISO parsing below accepts.
    const QString firstEuroDay =
        serverValue(QStringLiteral("select substr(min(curr_date), 1, 10) from rate where "
                                   "currency_id = 2"));
    const double firstEuro =
        serverValue(QStringLiteral("select rate from rate where currency_id = 2 and curr_date = "
                                   "(select min(curr_date) from rate where currency_id = 2)"))
            .toDouble();
    // A missing rate would read as 0 and make the comparisons in the dialog meaningless, so the
    // test stops here.
    ASSERT_GT(todaysEuro, 0);

    int currency = 1;
    double rate = 1;
    bool daily = true;
    QDateTime fixed;
    bool localChecked = false;
    // The handler must be set up before the dialog is opened, because the call that opens it does
    // not return until the dialog closes. The flag set inside proves afterwards that the steps
    // really ran.
    OnModal<TfrmVhcCurrency> local([&](TfrmVhcCurrency *f) {
        EXPECT_TRUE(softlyDisabled(f->rbtnCurrencyRateDaily));
        EXPECT_TRUE(softlyDisabled(f->cueCurrencyRate));
        EXPECT_EQ(f->lbCurrencyText->text(), QStringLiteral("HUF / 1 HUF"));
        EXPECT_TRUE(f->deFixedRateDate->isVisibleTo(f));
        localChecked = true;
        // A foreign currency: the daily rate of the server's date, the date enabled.
        f->dblcmbCurrency->SetKeyValue(2);
        // Choosing the currency is enough to fetch the rate; no button is pressed. The field stays
        // locked because a daily rate is looked up, not typed.
        EXPECT_DOUBLE_EQ(f->cueCurrencyRate->Value(), todaysEuro);
        EXPECT_EQ(f->lbCurrencyText->text(), QStringLiteral("HUF / 1 EUR"));
        EXPECT_FALSE(softlyDisabled(f->deFixedRateDate));
        EXPECT_TRUE(softlyDisabled(f->cueCurrencyRate));
        // A fixed-rate date fetches that day's rate.
        f->deFixedRateDate->SetDate(qiro::ToDateTime(QDate::fromString(firstEuroDay, Qt::ISODate)));
        // Setting the date replaces the latest rate with the one of the earliest day, still
        // without typing.
        EXPECT_DOUBLE_EQ(f->cueCurrencyRate->Value(), firstEuro);
        // "Fix": the rate is typed, the date goes.
        click(f->rbtnCurrencyRateFix);
        EXPECT_FALSE(softlyDisabled(f->cueCurrencyRate));
        EXPECT_EQ(f->focusWidget(), f->cueCurrencyRate);
        // 0 is the empty date here. It is what makes the returned date invalid once the dialog has
        // been accepted.
        EXPECT_EQ(f->deFixedRateDate->Date(), 0);
        f->cueCurrencyRate->SetValue(399.5);
        click(f->btnOk);
    });
    ASSERT_TRUE(EditVhcCurrencyRateDated(currency, rate, daily, fixed, true));
    EXPECT_TRUE(localChecked);
    // The arguments carry values both ways: they went in as forints at a daily rate of 1 and come
    // out as currency 2 at a fixed 399.5.
    EXPECT_EQ(currency, 2);
    EXPECT_DOUBLE_EQ(rate, 399.5);
    EXPECT_FALSE(daily);
    EXPECT_FALSE(fixed.isValid());
}

TEST_F(VhcDialogs, TheCurrencyDialogRefusesNoCurrencyAndARateOfZero)
{
    // A currency with no row in the rate table, so that its rate comes up as 0 when it is chosen.
    serverSql(QStringLiteral(
        "insert into currency (currency_id, iso_code, name, dec) values (96, 'GBP', 'Angol font', 2)"));
    login();
    int currency = 0;
    double rate = 0;
    bool daily = true;
    // Two refusals in turn: OK is pressed first with no currency, then with one whose rate is 0.
    // The dialog must stay open both times, and the second time the focus goes to the rate. Cancel
    // is the way out.
    OnModal<TfrmVhcCurrency> missing([&](TfrmVhcCurrency *f) {
        EXPECT_FALSE(f->deFixedRateDate->isVisibleTo(f));
        click(f->btnOk);
        EXPECT_TRUE(f->isVisible());
        f->dblcmbCurrency->SetKeyValue(96);
        EXPECT_DOUBLE_EQ(f->cueCurrencyRate->Value(), 0);
        click(f->btnOk);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->focusWidget(), f->cueCurrencyRate);
        click(f->btnCancel);
    });
    EXPECT_FALSE(EditVhcCurrencyRate(currency, rate, daily));
    EXPECT_TRUE(missing.answered());
    // 96 was chosen in the dialog, but a cancelled dialog leaves the caller's value at 0.
    EXPECT_EQ(currency, 0);
    // The date comes from the server's clock, not the test machine's, so the two may differ
    // without breaking the comparison.
    const QString today = qiro::ShortDateText(dm->GetServerDateTime().date());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("Devizanem kötelező!"));
    EXPECT_EQ(dialogs.messages().at(1),
              QStringLiteral("\"Angol font\" devizához \"%1\" dátumra nincs beállítva árfolyam.\n"
                             "Be kell állítani a Törzsadatok/Árfolyam menüpontban!")
                  .arg(today));
}

TEST_F(VhcDialogs, AnOfficialFeeNeedsABookingCodeWithItsLinkedCodes)
{
    // The two codes differ in their linked codes: HD1 has all four, while HD2 has 0 in
    // ref_id_f_out and so counts as incomplete.
    serverSql(QStringLiteral(
        "insert into inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, "
        "in_out_flag, description, hatosagi_dij, ref_id_f, ref_id_p, ref_id_f_out, ref_id_p_out) "
        "values (96801, 1, 'HD1', 'HD1', 2, 'Regisztrációs adó', 'y', 1, 2, 3, 4), "
        "(96802, 1, 'HD2', 'HD2', 2, 'Forgalmi engedély', 'y', 1, 2, 0, 4)"));
    // The same names are stored here as in the booking codes' own description, so the title
    // expected below holds whichever of the two is read.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('INV_BOOKING_CODES', 1, 96801, 'Regisztrációs adó'), "
                             "('INV_BOOKING_CODES', 1, 96802, 'Forgalmi engedély')"));
    login();
    int book = 0;
    double value = 0;
    QString title;
    OnModal<Tgk_hat_dij_frm> fee([&](Tgk_hat_dij_frm *f) {
        EXPECT_FALSE(softlyDisabled(f->jogcim_choi));
        EXPECT_FALSE(f->bOk->isEnabled());
        EXPECT_EQ(f->ZLabel5->text(), QStringLiteral("EUR"));
        // The incomplete code is chosen first: OK stays disabled and the message is raised. Moving
        // on to the complete code enables OK without reopening the dialog.
        f->jogcim_choi->SetKeyValue(96802);
        EXPECT_FALSE(f->bOk->isEnabled());
        f->jogcim_choi->SetKeyValue(96801);
        EXPECT_TRUE(f->bOk->isEnabled());
        f->ne_brutto->SetValue(54000);
        click(f->bOk);
    });
    ASSERT_TRUE(EditVhcOfficialCharge(book, value, title, QStringLiteral("EUR")));
    // One message in all, so the complete code chosen afterwards raised none.
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Hatósági dij kapcsolódó jogcímeket kötelező megadni!")});
    EXPECT_EQ(book, 96801);
    EXPECT_DOUBLE_EQ(value, 54000);
    EXPECT_EQ(title, QStringLiteral("Regisztrációs adó"));

    // An existing charge keeps its code; only the value changes.
    OnModal<Tgk_hat_dij_frm> existing([&](Tgk_hat_dij_frm *f) {
        EXPECT_TRUE(softlyDisabled(f->jogcim_choi));
        EXPECT_TRUE(f->bOk->isEnabled());
        f->ne_brutto->SetValue(60000);
        click(f->bOk);
    });
    // The variables still hold the first result. The code 96801 passed in, where the first call
    // passed 0, is what makes the dialog treat this as an existing charge and lock the choice.
    ASSERT_TRUE(EditVhcOfficialCharge(book, value, title, QStringLiteral("EUR")));
    EXPECT_EQ(book, 96801);
    EXPECT_DOUBLE_EQ(value, 60000);
}

TEST_F(VhcDialogs, TheFooterMemoReturnsItsTextAndReadOnlyCanOnlyBeCancelled)
{
    login();
    QString text = QStringLiteral("Fizetés 8 napon belül.");
    // With false as the second argument the memo can be read but not accepted: OK is disabled and
    // Cancel becomes the default button.
    OnModal<Tsell_footer_frm> readOnly([&](Tsell_footer_frm *f) {
        EXPECT_FALSE(f->btnOk->isEnabled());
        EXPECT_TRUE(f->btnCancel->isDefault());
        EXPECT_TRUE(f->mData->isReadOnly());
        click(f->btnCancel);
    });
    EXPECT_FALSE(EditInvoiceFooterMemo(text, false));
    EXPECT_TRUE(readOnly.answered());
    EXPECT_EQ(text, QStringLiteral("Fizetés 8 napon belül."));

    OnModal<Tsell_footer_frm> editable([&](Tsell_footer_frm *f) {
        EXPECT_EQ(f->focusWidget(), f->mData);
        // Ctrl+End puts the cursor behind the existing text first, so that what is typed is
        // appended wherever the cursor stood on opening.
        QTest::keyClick(f->mData, Qt::Key_End, Qt::ControlModifier);
        qiro::test::typeText(f->mData, QStringLiteral(" Köszönjük!"));
        click(f->btnOk);
    });
    ASSERT_TRUE(EditInvoiceFooterMemo(text, true));
    EXPECT_EQ(text, QStringLiteral("Fizetés 8 napon belül. Köszönjük!"));
}

TEST_F(VhcDialogs, AContactRelatedEitherWayPassesAndAnUnrelatedOneIsAsked)
{
    // The row runs from 6 to 1, while the check below asks from 1 to 6.
    serverSql(QStringLiteral(
        "insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2) values (96901, 2, 6, 1)"));
    login();
    int typeId = 0;
    QString typeName;
    methodsSinceLastLook();
    // The same partner on both sides, or no partner at all, passes without a look-up. The call log
    // was emptied just before, so the empty list covers these two calls.
    EXPECT_TRUE(EnsureCustomerContactLink(6, 6, QStringLiteral("Nagy Bt."), QStringLiteral("Nagy Bt."),
                                          typeId, typeName));
    EXPECT_TRUE(EnsureCustomerContactLink(0, 1, QString(), QStringLiteral("Kovács János"), typeId, typeName));
    EXPECT_EQ(methodsSinceLastLook(), QStringList());
    // The relation was recorded the other way round.
    EXPECT_TRUE(EnsureCustomerContactLink(1, 6, QStringLiteral("Kovács János"), QStringLiteral("Nagy Bt."),
                                          typeId, typeName));
    // The relation type comes back from the row that was found, even though it was recorded in the
    // opposite direction.
    EXPECT_EQ(typeId, 2);
    EXPECT_TRUE(dialogs.records().isEmpty());
    // Not related: asked; No lets the caller go on without a relation.
    dialogs.answerNext(mrNo);
    // True means that the caller may continue, not that a relation exists: it is returned here
    // although the answer was No.
    EXPECT_TRUE(EnsureCustomerContactLink(2, 5, QStringLiteral("Dunakanyar Flotta Kft."),
                                          QStringLiteral("Tiszai Adóraktár Zrt."), typeId, typeName));
    // The message names the contact first and the customer second, the reverse of the argument
    // order.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(
                                      "Figyelem! \"Tiszai Adóraktár Zrt.\" még nem szerepel "
                                      "\"Dunakanyar Flotta Kft.\" kapcsolatai között. Hozzárendeli most?")});
}

// The vehicle card looks a contact's relation up from the payer or the owner; the
// registration-card check finds it recorded either way round.
TEST_F(VhcDialogs, TheCardCheckFindsTheContactsRelationEitherWayRound)
{
    // Only the relation recorded the other way round: the suite's server may hold one from
    // an earlier case.
    serverSql(QStringLiteral("delete from cus_tree where (cus_1 = 6 and cus_2 = 1) or (cus_1 = 1 and cus_2 = 6)"));
    // The row runs from 1 to 6, while both calls below look from 6 towards 1.
    serverSql(QStringLiteral(
        "insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2) values (96902, 2, 1, 6)"));
    login();
    dialogs.setDefaultAnswer(mrNo);
    // Without the last argument the reversed row is not accepted, so the question is asked once.
    // The same ids with true find the relation, and the message list stays as it was.
    CheckVehicleContactLink(nullptr, 6, 6, 1);
    const QStringList asked = dialogs.messages();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Figyelem! "))) << asked.first().toStdString();
    CheckVehicleContactLink(nullptr, 6, 6, 1, true);
    EXPECT_EQ(dialogs.messages(), asked);
}

TEST_F(VhcDialogs, MissingPartnerFieldsAreListedByTheirSettingsInTheLargeQuestion)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_firm_flg, cus_tel) values "
                             "(96951, 'Szabó Éva', NULL, '+36 30 555 1234')"));
    // The number sets the level: 3 makes a field mandatory, 2 recommended, and 1 leads to no
    // question.
    serverSql(QStringLiteral(
        "insert into system_params (code, params_type, num_value) values "
        "('vhc_test_req_email', 'N', 3), ('vhc_test_req_person', 'N', 2), ('vhc_test_req_tax', 'N', 3), "
        "('vhc_test_req_none', 'N', 1)"));
    login();
    // The two lists are paired by position, so they must keep the same length and order. For
    // example, 19 goes with the email setting at level 3 and lands in the mandatory list; 25 goes
    // with the person setting at level 2 and lands in the recommended one.
    const QList<int> codes{13, 19, 25, 27, 21, 30, 99};
    const QStringList settings{QString(),
                               QStringLiteral("vhc_test_req_email"),
                               QStringLiteral("vhc_test_req_person"),
                               QStringLiteral("vhc_test_req_tax"),
                               QStringLiteral("vhc_test_req_email"),
                               QStringLiteral("vhc_test_req_none"),
                               QStringLiteral("vhc_test_req_email")};
    QStringList shown;
    // The mandatory list closed without a button goes on to the recommended one, where
    // the user goes on.
    bool recommendedAsked = false;
    // Declared out here so that the second handler outlives the first one, which creates it. Had
    // it been set up beforehand, it could have taken the first question instead of the second.
    std::unique_ptr<OnModal<Tbigqfrm>> recommended;
    OnModal<Tbigqfrm> mandatory([&](Tbigqfrm *q) {
        shown << q->ZLabel1->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(q->ZButton1->text(), QStringLiteral("Partner módosítása"));
        // The mandatory list offers no button for continuing; the recommended one does.
        EXPECT_FALSE(q->ZButton2->isVisibleTo(q));
        EXPECT_EQ(q->ZButton3->text(), QStringLiteral("Művelet megszakítása"));
        // The next question comes once this one is closed.
        recommended = std::make_unique<OnModal<Tbigqfrm>>([&](Tbigqfrm *next) {
            recommendedAsked = true;
            shown << next->ZLabel1->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            EXPECT_EQ(next->ZButton2->text(), QStringLiteral("Művelet folytatása"));
            click(next->ZButton2);
        });
        q->reject();
    });
    // The result is true because the user chose to continue at the second list. Closing the first
    // without a button did not stop the check.
    EXPECT_TRUE(checkCustomerRequiredFields(96951, codes, settings, QStringLiteral("&Vevő")));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(recommendedAsked);
    // The ampersand of "&Vevő" is dropped from the text, so a form's label can be passed as it
    // stands.
    EXPECT_EQ(
        shown.at(0),
        QStringLiteral("FIGYELEM! Az alább felsorolt \"Vevő\" kötelelző mező(k) nincsnek megadva:\n\nEmail"));
    EXPECT_EQ(shown.at(1),
              QStringLiteral("FIGYELEM! Az alább felsorolt \"Vevő\" ajánlott mező(k) nincsnek megadva:\n\n"
                             "Személyi szám"));
    // The run records exactly one program error, and it names the setting. The questions are still
    // shown, so the error does not end the check.
    ASSERT_EQ(programErrors.size(), 1);
    EXPECT_TRUE(programErrors.at(0).contains(QStringLiteral("Code: \"vhc_test_req_email\"")))
        << programErrors.at(0).toStdString();

    // Cancelling at the mandatory list stops the caller.
    OnModal<Tbigqfrm> cancel([&](Tbigqfrm *q) { click(q->ZButton3); });
    EXPECT_FALSE(checkCustomerRequiredFields(96951, {19}, {QStringLiteral("vhc_test_req_email")}, QString()));
    EXPECT_TRUE(cancel.answered());
    // With no customer there is nothing to check, so the same field and setting that stopped the
    // caller above now pass.
    EXPECT_TRUE(checkCustomerRequiredFields(0, {19}, {QStringLiteral("vhc_test_req_email")}, QString()));
}

} // namespace

namespace {

class VhcCrmContact : public vhcsalestest::VhcSalesSuite
{
};

TEST_F(VhcCrmContact, ACompanySentToTheManufacturersCrmNeedsTheCrmRelation)
{
    // Without the interface every partner passes, and nothing is asked of the server (the
    // demo installs it for its batch windows).
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesCrmInterface'"));
    // The flag separates companies ('T') from a private person ('M'). Of the two companies, the
    // second gets the relation below.
    serverSql(QStringLiteral(
        "insert into customer (cus_id, cus_name, cus_firm_flg) values (97501, 'Csillag Autó Kft.', "
        "'T'), (97502, 'Fehér Péter', 'M'), (97503, 'Hold Szállítmányozás Zrt.', 'T')"));
    login();
    methodsSinceLastLook();
    EXPECT_TRUE(CheckMercedesCrmContact(97501, 0, QString(), QStringLiteral("Mercedes-Benz")));
    EXPECT_EQ(methodsSinceLastLook(), QStringList());

    serverSql(QStringLiteral(
        "insert into installed_interface (name, method) values ('MercedesCrmInterface', 'send')"));
    // Two prefixes, one that exports and one whose flag is null, which counts as not exporting.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, export_to_mb_crm_enabled) values "
                             "(97501, 'MBU', 'y'), (97502, 'KIAU', NULL)"));
    serverSql(QStringLiteral(
        "insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2) values (97501, 16001, 97503, "
        "97502)"));
    // The session is opened again now that the interface row exists, before the checks that depend
    // on it.
    login();
    // A private customer, a prefix that does not export, a company with the relation: on.
    EXPECT_TRUE(CheckMercedesCrmContact(97502, 0, QStringLiteral("MBU"), QString()));
    // The same company fails below with the other prefix, so it is the prefix alone that lets it
    // pass here.
    EXPECT_TRUE(CheckMercedesCrmContact(97501, 0, QStringLiteral("KIAU"), QString()));
    EXPECT_TRUE(CheckMercedesCrmContact(97503, 97502, QStringLiteral("MBU"), QString()));
    EXPECT_TRUE(dialogs.records().isEmpty());

    // A company without it: the two lines, then the relation editor with the CRM type fixed;
    // cancelling it stops the transaction.
    QString typeShown;
    bool typeFixed = false;
    // The values are copied out while the editor is open and compared after the call, when the
    // form may be gone.
    OnModal<TfrmCusContactInsUpd> editor([&](TfrmCusContactInsUpd *f) {
        typeShown = f->cmbe_type->text();
        typeFixed = f->cmbe_type->SoftDisabled();
        f->reject();
    });
    // No contact is given and the company has no relation of the required type. Rejecting the
    // editor therefore makes the check return false.
    EXPECT_FALSE(CheckMercedesCrmContact(97501, 0, QStringLiteral("MBU"), QString()));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(typeShown, QStringLiteral("CRM kapcsolat"));
    EXPECT_TRUE(typeFixed);
    // Stops here if the message is missing, because the lines below read it by index.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).split(u'\n').size(), 2);
    EXPECT_TRUE(dialogs.messages().at(0).endsWith(
        QStringLiteral("Adja meg ezt az adatot, ezt követően tudja befejezni a tranzakciót!")));
}

} // namespace
