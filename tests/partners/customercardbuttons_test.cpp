// The partner card's smaller buttons and moves against the reference server: "ua." and
// the "?" of a locked name, the events button in the classification's colour, a typed
// country chosen on leaving, the main address in parts, a contact's memo on the card,
// the partner's site, invoicing settings, flags and fleet data, the invoice e-mail
// formats, the makers' customer numbers, the office chooser and a chooser's
// linked partner, group preset and banner.

#include "partnerregisterfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "masterdata/contacts/addresskinds.h"
#include "masterdata/registers/countrycode.h"
#include "office/ovchooser.h"
#include "partners/customerform.h"
#include "partners/customerpages.h"
#include "partners/customerselect.h"
#include "partners/partnersmodule.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QScopeGuard>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// The role is read without naming a colour group, so Qt answers for the button's present state:
// enabled, disabled or in an inactive window. The tests compare this colour with what the card
// should have put on the button's palette.
QColor buttonTextColour(QWidget *button)
{
    return button->palette().color(QPalette::ButtonText);
}

} // namespace

// Adds to the register fixture a way of switching on a system parameter. The tests share one
// habit: an answer given to dialogs.answerNext waits for the next question, so it is queued before
// the click or key that raises that question.
class PartnerCardButtonsTest : public PartnerRegisterTest
{
protected:
    // Leaves the parameter switched on whether or not the server has it yet. The update covers a
    // code that exists; the insert adds a row when none has that code. The id is used by the
    // insert alone, so an existing parameter keeps its own param_id.
    void setFlag(int id, const char *code)
    {
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = '%1'").arg(QLatin1String(code)));
        // The first arg fills %1 with the id, the second then fills both places of %2 with the
        // code: once as the new row's code and once in the condition that keeps a second row of
        // the same code out.
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                                 "str_value, description) select %1, 100, '%2', 'F', 'y', NULL, NULL, 'x' "
                                 "where not exists (select 1 from system_params where code = '%2')")
                      .arg(id)
                      .arg(QLatin1String(code)));
        // The statements above go straight to the server, so the cached parameters are read again
        // before a window asks for the flag.
        dm->ReloadSysParamCache();
    }
};

// Moves the renaming right from user 1 to user 2 and signs in again as the user who lost it, then
// follows the name's two buttons through editing, a change of partner kind and viewing.
TEST_F(PartnerCardButtonsTest, ALockedNameNamesWhoMayChangeItAndUaCopiesItToTheBirthName)
{
    // Only Kiss Anna may rename partners.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'customer_name_edit'"));
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'customer_name_edit')"));
    // The right was changed under a running session. Signing out and in again lets the card be
    // opened by a session that began without it.
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    ASSERT_TRUE(w->e_full_name->isReadOnly());
    ASSERT_TRUE(w->b_users_may_mod_name->isVisible());
    click(w->b_users_may_mod_name);
    // All messages are joined into one text, so startsWith looks at the first message while
    // contains searches every one of them.
    const QString told = dialogs.messages().join(u'|');
    EXPECT_TRUE(told.startsWith(QStringLiteral("A partner nevét a következő felhasználók módosíthatják:\n\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Kiss Anna"))) << told.toStdString();
    // The signed-in user is the one whose right was deleted above. The list must name the holders
    // of the right and not the person asking.
    EXPECT_FALSE(told.contains(QStringLiteral("Administrator"))) << told.toStdString();

    // "ua." takes the full name as the birth name; a company has neither.
    ASSERT_TRUE(w->ua1->isEnabled());
    // Emptied first, so that the text compared below can have come from the button and not from a
    // birth name that was already the same.
    w->e_birth_name->clear();
    click(w->ua1);
    EXPECT_EQ(w->e_birth_name->text(), QStringLiteral("Kiss Márta"));
    // Item 2 is the company and item 0 the private person; item 3, the contact, exists where its
    // flag is on. Choosing the company must both disable the button and empty the birth name that
    // was just filled in.
    click(w->g_custype->Buttons().at(2));
    EXPECT_FALSE(w->ua1->isEnabled());
    EXPECT_TRUE(w->e_birth_name->text().isEmpty());
    click(w->g_custype->Buttons().at(0));
    dialogs.answerNext(mrNo);
    click(w->b_cancel);

    // Viewed, nothing is changed: no button offers it.
    w->ShowCard();
    ASSERT_FALSE(w->b_save->isEnabled());
    EXPECT_FALSE(w->b_users_may_mod_name->isVisible());
    EXPECT_FALSE(w->ua1->isEnabled());
}

TEST_F(PartnerCardButtonsTest, TheEventsButtonShowsTheClassificationAndOpensThePartnersEvents)
{
    QVariantList opened;
    // The opener registered under this name just records its arguments, so the click further down
    // shows what the card hands over without an events window being opened.
    TModuleOpeners::Register(QStringLiteral("ShowCustomerEvents"),
                             [&opened](QWidget *, const QVariantList &args) {
                                 opened = args;
                                 return true;
                             });
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    // An ordinary partner's button is expected in the application's normal text colour, so
    // WindowText is taken here although the buttons are read by their ButtonText role.
    const QColor plain = QApplication::palette().color(QPalette::WindowText);
    // Kovács Péter is an important partner.
    EXPECT_EQ(buttonTextColour(w->ZSpb_cusevents), QColor(Qt::magenta));
    // The partner starts at level 1, so the first step to 2 is a real change. The steps run 2, 1,
    // 0, 2: each level is reached from a different one, and the last leaves 2 on the card, which
    // is the value the server is asked for after saving.
    const struct
    {
        int item;
        QColor colour;
    } levels[] = {{2, QColor(Qt::red)}, {1, QColor(Qt::magenta)}, {0, plain}, {2, QColor(Qt::red)}};
    for (const auto &l : levels) {
        click(w->rgrp_vip->Buttons().at(l.item));
        EXPECT_EQ(buttonTextColour(w->ZSpb_cusevents), l.colour) << l.item;
    }
    click(w->ZSpb_cusevents);
    // The opener receives the partner's id first and then true, in this order.
    EXPECT_EQ(opened, (QVariantList{w->CurrentCusId, true}));
    const int id = w->CurrentCusId;
    dialogs.answerNext(mrYes);
    click(w->b_save);
    ASSERT_EQ(serverValue(QStringLiteral("select vip from customer where cus_id = %1").arg(id)), QStringLiteral("2"))
        << dialogs.messages().join(u'|').toStdString();
    // Shown again, the stored classification colours the button.
    w->ShowCard();
    EXPECT_EQ(buttonTextColour(w->ZSpb_cusevents), QColor(Qt::red));
    TModuleOpeners::Unregister(QStringLiteral("ShowCustomerEvents"));
}

// Follows one country field through three ways of settling it: leaving it and accepting the
// chooser, leaving it and cancelling, and choosing by the button. The two foreign tax number
// fields show which country, if any, the card holds at each step.
TEST_F(PartnerCardButtonsTest, ATypedCountryHidesTheForeignTaxNumbersUntilOneIsChosenOnLeaving)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    ASSERT_FALSE(w->sme_country->isReadOnly());
    ASSERT_TRUE(w->e_eu_tax_number->isVisible());
    w->sme_country->setFocus();
    // Selecting everything makes the typing replace the old country name. With "Sz" alone the text
    // names no country, so the card has to drop the old one at once and not wait until the field
    // is left.
    w->sme_country->selectAll();
    typeText(w->sme_country, QStringLiteral("Sz"));
    EXPECT_FALSE(w->e_eu_tax_number->isVisible());
    EXPECT_FALSE(w->e_third_country_tax_number->isVisible());

    // Leaving it opens the chooser on the typed name; the choice shows its tax number.
    {
        // The handler is set up before the key is pressed, because the Tab does not return until
        // the modal chooser has closed. Return accepts the row on which the typed "Sz" placed the
        // list. The braces end the handler before the next chooser is expected, and answered()
        // proves that a chooser really came.
        choosertest::OnModal<Tcountry_code_frm> chooser([](Tcountry_code_frm *c) { pressKey(c->tv, Qt::Key_Return); });
        pressKey(w->sme_country, Qt::Key_Tab);
        ASSERT_TRUE(chooser.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    EXPECT_EQ(w->sme_country->text(), QStringLiteral("Szerbia"));
    EXPECT_TRUE(w->e_third_country_tax_number->isVisible());
    EXPECT_FALSE(w->e_eu_tax_number->isVisible());

    // Cancelled, the typed text stays without a country and nothing foreign shows.
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    w->sme_country->setFocus();
    w->sme_country->selectAll();
    typeText(w->sme_country, QStringLiteral("Xy"));
    {
        // Escape closes the chooser without a country. The field must then keep "Xy" as plain text
        // instead of falling back to the country chosen before.
        choosertest::OnModal<Tcountry_code_frm> chooser([](Tcountry_code_frm *c) { pressKey(c->tv, Qt::Key_Escape); });
        pressKey(w->sme_country, Qt::Key_Tab);
        ASSERT_TRUE(chooser.answered());
    }
    EXPECT_EQ(w->sme_country->text(), QStringLiteral("Xy"));
    EXPECT_FALSE(w->e_third_country_tax_number->isVisible());
    EXPECT_FALSE(w->e_eu_tax_number->isVisible());

    // Chosen again by the button, the country reaches the server.
    {
        // The field still holds "Xy", which finds no country, so the row is looked for by typing
        // into the list itself before Return accepts it.
        choosertest::OnModal<Tcountry_code_frm> chooser([](Tcountry_code_frm *c) {
            typeText(c->tv, QStringLiteral("szer"));
            pressKey(c->tv, Qt::Key_Return);
        });
        click(w->btn_country);
        ASSERT_TRUE(chooser.answered());
    }
    const int id = w->CurrentCusId;
    dialogs.answerNext(mrYes);
    click(w->b_save);
    // The server keeps the country's id and not its name: the row found by "szer" is stored as 4.
    EXPECT_EQ(serverValue(QStringLiteral("select country_code_id from customer where cus_id = %1").arg(id)),
              QStringLiteral("4"))
        << dialogs.messages().join(u'|').toStdString();
}

// Takes an address kept in parts through its whole way: the dialog composes the text, saving
// writes both the text and the parts, and a viewed card shows the parts again without letting them
// be edited.
TEST_F(PartnerCardButtonsTest, AnAddressKeptInPartsIsComposedByItsDialogAndStoredWithTheVersion)
{
    // Set before the card is opened, so that the card is built with the address in parts.
    setFlag(910951, "cus_partner_address_fields_separated");
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    ASSERT_TRUE(w->btn_address_details->isVisible());
    EXPECT_TRUE(w->e_address->isReadOnly());
    // Entering the address opens its parts.
    {
        // Each part is given the focus before it is typed, as a user would enter it, and the
        // dialog is closed by its own OK button so that its composing and handing back are run
        // too.
        choosertest::OnModal<Tcus_address_details_insupd_frm> parts([](Tcus_address_details_insupd_frm *d) {
            d->e_street_name->setFocus();
            typeText(d->e_street_name, QStringLiteral("Petőfi Sándor utca"));
            d->e_building_number->setFocus();
            typeText(d->e_building_number, QStringLiteral("12"));
            d->e_floor->setFocus();
            typeText(d->e_floor, QStringLiteral("2"));
            click(d->btn_Ok);
        });
        // The field is read-only, so a click into it cannot start typing; it opens the dialog
        // instead. The call returns once the handler above has closed that dialog.
        QTest::mouseClick(w->e_address, Qt::LeftButton);
        ASSERT_TRUE(parts.answered());
    }
    // The dialog adds the punctuation and the blanks: building number 12 becomes "12." and floor 2
    // becomes "2 em.", which after the street gives "Petőfi Sándor utca 12. 2 em.".
    EXPECT_EQ(w->e_address->text(), QStringLiteral("Petőfi Sándor utca 12. 2 em."));
    EXPECT_EQ(buttonTextColour(w->btn_address_details), QColor(Qt::red));
    // Coming back from the dialog did not open it again.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    const int id = w->CurrentCusId;
    dialogs.answerNext(mrYes);
    click(w->b_save);
    // The composed text is read from the partner and the parts from the row of the partner's
    // current version. The parts are stored as typed, 12 and 2, without the punctuation that the
    // composed text carries.
    EXPECT_EQ(serverValue(QStringLiteral("select c.cus_address || '|' || d.addr_street_name || '|' || "
                                         "d.addr_building_number || '|' || d.addr_floor from customer c, "
                                         "cus_address_details d where c.cus_id = %1 and d.cus_version_id = cusver(%1)")
                              .arg(id)),
              QStringLiteral("Petőfi Sándor utca 12. 2 em.|Petőfi Sándor utca|12|2"))
        << dialogs.messages().join(u'|').toStdString();

    // Viewed, the parts show and cannot be changed.
    w->ShowCard();
    ASSERT_FALSE(w->b_save->isEnabled());
    QString street;
    // Starts as true, the opposite of what is expected, so the check at the end cannot pass unless
    // the handler has read the dialog.
    bool editable = true;
    {
        choosertest::OnModal<Tcus_address_details_insupd_frm> parts([&](Tcus_address_details_insupd_frm *d) {
            street = d->e_street_name->text();
            editable = d->pnl_edit->isEnabled();
            d->reject();
        });
        click(w->btn_address_details);
        ASSERT_TRUE(parts.answered());
    }
    EXPECT_EQ(street, QStringLiteral("Petőfi Sándor utca"));
    EXPECT_FALSE(editable);
}

TEST_F(PartnerCardButtonsTest, APartOfTheAddressChangedAloneIsStoredAndShownAfterReloading)
{
    // The address text stays the same, so no new version of the partner opens: the part
    // must still reach the current version.
    setFlag(910951, "cus_partner_address_fields_separated");
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    const int id = w->CurrentCusId;
    // Runs one edit inside the address dialog and accepts it. Capturing by reference is sound
    // because the click returns after the dialog has closed, while the edit still exists. The
    // assertion in here leaves this lambda and not the test, so a failed dialog is reported and
    // the test goes on.
    auto editParts = [&](const std::function<void(Tcus_address_details_insupd_frm *)> &edit) {
        choosertest::OnModal<Tcus_address_details_insupd_frm> parts([&](Tcus_address_details_insupd_frm *d) {
            edit(d);
            click(d->btn_Ok);
        });
        click(w->btn_address_details);
        ASSERT_TRUE(parts.answered());
    };
    // The first save gives the partner a street and a building number, and leaves the door and the
    // topographical number empty for the two cases below.
    editParts([](Tcus_address_details_insupd_frm *d) {
        d->e_street_name->setFocus();
        typeText(d->e_street_name, QStringLiteral("Petőfi Sándor utca"));
        d->e_building_number->setFocus();
        typeText(d->e_building_number, QStringLiteral("12"));
    });
    dialogs.answerNext(mrYes);
    click(w->b_save);

    // The topographical number leaves the address text as it was (same version); the door
    // changes the text and opens a new version, which carries every part.
    struct Case {
        // A pointer to the dialog's member, not to one edit: the same case is applied with ->* to
        // whichever dialog instance is open, once for typing and once for reading back.
        QLineEdit *Tcus_address_details_insupd_frm::*edit;
        const char *column;
        QString value;
        // Whether saving this part alone must move the partner to another version.
        bool newVersion;
    };
    // The order matters for the last query. The topographical number is stored in the present
    // version first; the door then opens a new one, so finding 4521/3 beside door 7 proves that
    // the earlier part was carried over.
    const Case cases[] = {
        {&Tcus_address_details_insupd_frm::e_topographical_number, "addr_topographical_number", QStringLiteral("4521/3"),
         false},
        {&Tcus_address_details_insupd_frm::e_door, "addr_door", QStringLiteral("7"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // Read before the edit, to be compared with the version that is current after the save.
        const QString version = serverValue(QStringLiteral("select cusver(%1) from dual").arg(id));
        // ShowCard leaves the card viewed, so it has to be opened for editing again in each round
        // before the parts can be changed.
        w->ShowCard();
        click(w->b_update);
        ASSERT_TRUE(w->b_save->isEnabled());
        editParts([&](Tcus_address_details_insupd_frm *d) {
            QLineEdit *e = d->*c.edit;
            e->setFocus();
            e->selectAll();
            typeText(e, c.value);
        });
        dialogs.answerNext(mrYes);
        click(w->b_save);
        // cusver is evaluated after the save and so finds whichever version is current by then:
        // the old one for the topographical number, the new one for the door.
        EXPECT_EQ(serverValue(QStringLiteral("select %1 from cus_address_details where cus_version_id = cusver(%2)")
                                  .arg(QLatin1String(c.column))
                                  .arg(id)),
                  c.value);
        // Read again from the server, the dialog shows the stored part.
        w->ShowCard();
        QString shown;
        {
            choosertest::OnModal<Tcus_address_details_insupd_frm> parts([&](Tcus_address_details_insupd_frm *d) {
                shown = (d->*c.edit)->text();
                d->reject();
            });
            click(w->btn_address_details);
            ASSERT_TRUE(parts.answered());
        }
        EXPECT_EQ(shown, c.value);
        // The comparison itself is the value tested. For 4521/3 the version stays equal and gives
        // false; for the door it differs and gives true.
        EXPECT_EQ(serverValue(QStringLiteral("select cusver(%1) from dual").arg(id)) != version, c.newVersion);
    }
    // The parts typed first are kept alongside.
    EXPECT_EQ(serverValue(QStringLiteral("select addr_street_name || '|' || addr_building_number || '|' || "
                                         "addr_door || '|' || addr_topographical_number from cus_address_details "
                                         "where cus_version_id = cusver(%1)")
                              .arg(id)),
              QStringLiteral("Petőfi Sándor utca|12|7|4521/3"));
}

// Switches a partner to the contact kind and back. A contact's card loses its pages and several
// person fields but keeps the memo, which has to survive both moves with its text.
TEST_F(PartnerCardButtonsTest, AContactKeepsItsMemoOnTheCard)
{
    setFlag(910952, "use_customer_contact_type");
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    // The flag adds the contact as the fourth kind. The count is asserted, not merely expected,
    // because item 3 is used right after it.
    ASSERT_EQ(w->g_custype->Buttons().size(), 4);
    EXPECT_FALSE(w->GB_memo->isVisible());
    click(w->g_custype->Buttons().at(3));
    EXPECT_FALSE(w->pc_others->isVisible());
    EXPECT_TRUE(w->GB_memo->isVisible());
    EXPECT_TRUE(w->m_memo->isVisible());
    // The card has one memo editor and moves it between the group box and the memo page. Its
    // parent therefore tells where it is, and the typed text needs no copying.
    EXPECT_EQ(w->m_memo->parentWidget(), w->GB_memo);
    for (QWidget *hidden : std::initializer_list<QWidget *>{w->ZSpb_cusevents, w->ua1, w->rgrp_vip, w->e_birth_name})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    // Typed on the card, the memo is the partner's memo.
    w->m_memo->clear();
    w->m_memo->setFocus();
    typeText(w->m_memo, QStringLiteral("Csak délután hívható"));
    click(w->g_custype->Buttons().at(0));
    EXPECT_FALSE(w->GB_memo->isVisible());
    // Back as a private person, the same editor sits on its page again, still holding what was
    // typed while the partner was a contact.
    EXPECT_EQ(w->m_memo->parentWidget(), w->ts_memo);
    EXPECT_EQ(w->m_memo->toPlainText(), QStringLiteral("Csak délután hívható"));
    EXPECT_TRUE(w->ZSpb_cusevents->isVisible());
}

// Changes one value of each sort on several pages, saves once, compares the whole row with a
// single query, and then checks the viewed card against the same values.
TEST_F(PartnerCardButtonsTest, TheSiteInvoicingSettingsFlagsAndFleetDataReachTheServerAndComeBack)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    // Recorded at the Budapest site on the first of February 2024.
    EXPECT_EQ(w->de_create_date->text(), QStringLiteral("2024.02.01"));
    EXPECT_FALSE(w->e_create_site->text().isEmpty());
    EXPECT_TRUE(w->e_create_site->isReadOnly());
    EXPECT_EQ(w->cdb_currency->currentText(), QStringLiteral("HUF"));
    EXPECT_EQ(w->dbcmb_language->currentText(), QStringLiteral("Magyar"));

    // Picks an item by its text. An index above 0 is required, which rejects both a missing text
    // (-1) and the list's first item. The assertion leaves only this lambda, so after a failure
    // the combo keeps its old value and the test continues.
    const auto choose = [](QComboBox *combo, const QString &text) {
        combo->setFocus();
        const int at = combo->findText(text);
        ASSERT_GT(at, 0) << text.toStdString();
        combo->setCurrentIndex(at);
    };
    choose(w->cdb_currency, QStringLiteral("EUR"));
    choose(w->dbcmb_language, QStringLiteral("English"));
    // The last site is taken whatever it is called. Its key is read back from the combo afterwards
    // and serves as the expected value, both on the server and on the card shown again.
    choose(w->dbc_cus_site, w->dbc_cus_site->itemText(w->dbc_cus_site->count() - 1));
    const QString site = w->dbc_cus_site->currentData().toString();
    // A field on a tab page that is not current is not visible and cannot take the focus, so the
    // page is brought forward before its fields are used.
    w->pc_others->setCurrentWidget(w->sa_finance);
    w->e_tax_stock_place->setFocus();
    typeText(w->e_tax_stock_place, QStringLiteral("HU00A12"));
    // The Space key toggles a focused check box, so these two go through the keyboard; the
    // problematic flag below goes through the mouse.
    for (QCheckBox *box : std::initializer_list<QCheckBox *>{w->cb_GATHERER_INVOICE_AVAILABLE,
                                                              w->cb_SERVICE_ADV_PAYMENT_NOT_REQ}) {
        box->setFocus();
        pressKey(box, Qt::Key_Space);
    }
    w->pc_others->setCurrentWidget(w->ts_others);
    click(w->cb_PROBLEMATIC_FLAG);
    w->cb_fleet_customer->setFocus();
    pressKey(w->cb_fleet_customer, Qt::Key_Space);
    w->e_fleet_code->setFocus();
    typeText(w->e_fleet_code, QStringLiteral("FL-9"));
    w->ebCUPID_ID->setFocus();
    typeText(w->ebCUPID_ID, QStringLiteral("CP-77"));

    const int id = w->CurrentCusId;
    dialogs.answerNext(mrYes);
    click(w->b_save);
    // The currency and the language are stored as ids, so EUR and English both read as 2. The
    // ifnull calls turn an empty flag into "-": the two boxes that were left alone,
    // order_dep_unperm and dead_flag, must stay empty while the ticked ones read "y".
    EXPECT_EQ(serverValue(QStringLiteral("select \"def_currency\" || '|' || inv_lang_id || '|' || cus_site_code || '|' || "
                                         "tax_stock_place || '|' || gatherer || '|' || service_adv_payment_not_req || "
                                         "'|' || ifnull(order_dep_unperm, '-') || '|' || problematic_flag || '|' || "
                                         "ifnull(dead_flag, '-') || '|' || fleet_customer || '|' || fleet_code || '|' "
                                         "|| cupid_id from customer where cus_id = %1")
                              .arg(id)),
              QStringLiteral("2|2|%1|HU00A12|y|y|-|y|-|y|FL-9|CP-77").arg(site))
        << dialogs.messages().join(u'|').toStdString();

    // Shown again, viewed: the stored values, none of them changeable.
    w->ShowCard();
    ASSERT_FALSE(w->b_save->isEnabled());
    EXPECT_EQ(w->cdb_currency->currentText(), QStringLiteral("EUR"));
    EXPECT_EQ(w->dbc_cus_site->currentData().toString(), site);
    EXPECT_EQ(w->e_tax_stock_place->text(), QStringLiteral("HU00A12"));
    EXPECT_TRUE(w->cb_PROBLEMATIC_FLAG->isChecked());
    EXPECT_FALSE(w->cb_DEAD_FLAG->isChecked());
    EXPECT_EQ(w->e_fleet_code->text(), QStringLiteral("FL-9"));
    // The card was saved a moment ago, so it must now carry a modification date; the date itself
    // depends on the day of the run and is not compared.
    EXPECT_FALSE(w->de_modify_date->text().isEmpty());
    EXPECT_FALSE(w->cdb_currency->isEnabled());
    EXPECT_FALSE(w->cb_PROBLEMATIC_FLAG->isEnabled());
    EXPECT_TRUE(w->e_fleet_code->isReadOnly());
}

TEST_F(PartnerCardButtonsTest, APartnersMemoIsAnnouncedByAFlashingButtonThatOpensIt)
{
    // Kovács Péter has a memo; a private person's card shows it on its page.
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    ASSERT_FALSE(w->m_memo->toPlainText().isEmpty());
    ASSERT_TRUE(w->btnMemoNotEmpty->isVisible());
    EXPECT_TRUE(w->tmrMemoNotEmpty->isActive());
    const QColor before = w->btnMemoNotEmpty->palette().color(QPalette::ButtonText);
    // One tick is run by calling the timer's method directly, so the test need not wait for the
    // interval. The colour was read just before, and a single tick must change it.
    w->tmrMemoNotEmptyTimer();
    EXPECT_NE(w->btnMemoNotEmpty->palette().color(QPalette::ButtonText), before);
    // Another page is brought forward first; otherwise the memo page could be current already and
    // the click would prove nothing.
    w->pc_others->setCurrentWidget(w->sa_finance);
    click(w->btnMemoNotEmpty);
    EXPECT_EQ(w->pc_others->currentWidget(), w->ts_memo);
    EXPECT_EQ(QApplication::focusWidget(), w->m_memo);
    dialogs.answerNext(mrNo);
    click(w->b_cancel);

    // Kiss Márta has none: no button, no timer.
    serverSql(QStringLiteral("update customer set memo = null where cus_id = 112"));
    // The first window is dropped so that the next card starts in a new one, after the memo has
    // been emptied on the server. The old pointer is not used after this, hence the second
    // variable.
    window.reset();
    TfrmCustomer *other = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    EXPECT_FALSE(other->btnMemoNotEmpty->isVisible());
    EXPECT_FALSE(other->tmrMemoNotEmpty->isActive());
}

TEST_F(PartnerCardButtonsTest, ModulesAndRightsSwitchTheirCriteriaAndButtons)
{
    {
        TfrmCustomer *w = open();
        EXPECT_EQ(w->b_customer_history->text(), QStringLiteral("Eseménynapló"));
        // isVisibleTo asks whether the button would show if its page were shown. Plain isVisible
        // would be false for every button on a page that is not current.
        EXPECT_TRUE(w->ts_custype->b_custype_insert->isVisibleTo(w->ts_custype));
        EXPECT_TRUE(w->ts_custype->b_custype_delete->isVisibleTo(w->ts_custype));
        // The green card's validity only where the installation keeps it; the loyalty
        // card only under the Ford make.
        EXPECT_TRUE(w->SearchDates[TfrmCustomer::sdiGreenCardValidity].from->isHidden());
        // Compares two conditions instead of assuming a make: the field must be shown exactly when
        // the session's make is Ford, whichever make the fixture signs in with.
        EXPECT_EQ(!w->e_search_cupid_id->isHidden(), dm->CurrentBrandName().toUpper() == QLatin1String("FORD"));
    }
    window.reset();
    setFlag(910953, "need_green_valid");
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'cust_type_edit'"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = open();
    EXPECT_FALSE(w->SearchDates[TfrmCustomer::sdiGreenCardValidity].from->isHidden());
    // The right covers changing the partner groups, so all four changing buttons disappear
    // together. The log button, checked after the loop, stays because it changes nothing.
    for (QWidget *b : std::initializer_list<QWidget *>{w->ts_custype->b_custype_insert, w->ts_custype->b_custype_disc_insert,
                                                       w->ts_custype->b_custype_sales_insert,
                                                       w->ts_custype->b_custype_delete})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_FALSE(w->ts_custype->b_custype_log->isHidden());
}

// Disables the monitoring of one credit limit and leaves the other as it is, so that the help
// button can be seen to follow its own parameter.
TEST_F(PartnerCardButtonsTest, ACreditSwitchTheInstallationDisablesTellsWhereOnItsHelpButton)
{
    serverSql(QStringLiteral("update system_params set flag = null where code = 'vehicle_credit_monitoring_enabled'"));
    // setFlag can only switch a parameter on, so this one is switched off by hand and needs its
    // own reload of the cached values.
    dm->ReloadSysParamCache();
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    w->pc_others->setCurrentWidget(w->sa_finance);
    // The help buttons are looked up by object name. findChild gives null for a name it does not
    // find, so both pointers are asserted before either is used.
    auto *vehicle = w->findChild<QPushButton *>(QStringLiteral("btn_VEHICLE_CREDIT_AMOUNT_help"));
    auto *stock = w->findChild<QPushButton *>(QStringLiteral("btn_STOCK_CREDIT_AMOUNT_help"));
    ASSERT_TRUE(vehicle && stock);
    EXPECT_FALSE(w->cb_VEHICLE_CREDIT_DISABLED->isEnabled());
    EXPECT_TRUE(vehicle->isVisible());
    EXPECT_FALSE(stock->isVisible());
    click(vehicle);
    const QString told = dialogs.messages().join(u'|');
    EXPECT_TRUE(told.startsWith(QStringLiteral("A(z) \"Jármű\" hitelkeret figyelés válllati szinten tiltott.")))
        << told.toStdString();
    // The place is the parameter's title.
    EXPECT_TRUE(told.endsWith(QStringLiteral("Helye: \"%1\"")
                                  .arg(dm->GetSysParamTitle(QStringLiteral("vehicle_credit_monitoring_enabled")))))
        << told.toStdString();
    dialogs.answerNext(mrNo);
    click(w->b_cancel);
    // Viewed, nothing is changed: no help is offered.
    w->ShowCard();
    // The card has gone from editing to viewing in the same window, so the button found earlier
    // still exists and can be asked again.
    ASSERT_FALSE(w->b_save->isEnabled());
    EXPECT_FALSE(vehicle->isVisible());
}

// Saves the same partner twice: first with the formats hidden, when the stored code must survive
// untouched, then with the formats shown, when a second code is added to it.
TEST_F(PartnerCardButtonsTest, InvoiceMailFormatsShowOnlyForTheOlderSendingAndAreStoredAsCodes)
{
    serverSql(QStringLiteral("update customer set invoice_file_format_id = 'invoice_isdoc' where cus_id = 104"));
    // Asks the server again on each call, so it can be used after either save.
    const auto stored = [this] {
        return serverValue(QStringLiteral("select invoice_file_format_id from customer where cus_id = 104"));
    };
    // Without the older sending the formats are neither shown nor searched, and a save
    // keeps what the partner has.
    {
        TfrmCustomer *w = openCardToEdit(QStringLiteral("Autóház"), QStringLiteral("Autóház Kelet Kft."));
        EXPECT_TRUE(w->dbc_invoice_mail_format->isHidden());
        EXPECT_TRUE(w->l_invoice_mail_format->isHidden());
        EXPECT_TRUE(w->cb_INVOICE_MAIL_FORMAT_search->isHidden());
        // The phone number has nothing to do with the formats. It is changed so that a real save
        // takes place while the format field is hidden.
        w->ce_cus_phone->setFocus();
        w->ce_cus_phone->selectAll();
        typeText(w->ce_cus_phone, QStringLiteral("+36 1 555 1105"));
        dialogs.answerNext(mrYes);
        click(w->b_save);
        // A phone list ends with its separator.
        EXPECT_EQ(serverValue(QStringLiteral("select cus_tel from customer where cus_id = 104")),
                  QStringLiteral("+36 1 555 1105;"))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(stored(), QStringLiteral("invoice_isdoc"));
    }
    window.reset();
    setFlag(930902, "legacy_send_invoice_by_email");
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Autóház"), QStringLiteral("Autóház Kelet Kft."));
    EXPECT_FALSE(w->cb_INVOICE_MAIL_FORMAT_search->isHidden());
    w->pc_others->setCurrentWidget(w->sa_finance);
    ASSERT_TRUE(w->dbc_invoice_mail_format->isVisible());
    EXPECT_TRUE(w->dbc_invoice_mail_format->isEnabled());
    // The combo holds codes and shows descriptions: the key is invoice_isdoc, the text displayed
    // for it is "ISDOC számla".
    EXPECT_EQ(CheckComboSelectedKeys(w->dbc_invoice_mail_format), QStringList{QStringLiteral("invoice_isdoc")});
    EXPECT_EQ(w->dbc_invoice_mail_format->DisplayText(), QStringLiteral("ISDOC számla"));
    // Only the invoice formats are offered; ticking the PDF keeps the ISDOC.
    QTest::mouseClick(w->dbc_invoice_mail_format, Qt::LeftButton);
    ASSERT_TRUE(w->dbc_invoice_mail_format->ListVisible());
    ASSERT_EQ(w->dbc_invoice_mail_format->ListDataSet()->RecordCount(), 2);
    // Row 0 is the format not yet ticked. The click lands 3 pixels inside the row's left edge,
    // where its check box is, and halfway down its height; the rectangle and the click both use
    // the list's own coordinates.
    const QRect first = w->dbc_invoice_mail_format->DataList()->RowRect(0);
    QTest::mouseClick(w->dbc_invoice_mail_format->DataList(), Qt::LeftButton, {},
                      QPoint(first.left() + 3, first.center().y()));
    // Moving the focus away closes the open list, which has to be gone before the save button is
    // clicked.
    w->e_tax_stock_place->setFocus();
    EXPECT_FALSE(w->dbc_invoice_mail_format->ListVisible());
    dialogs.answerNext(mrYes);
    click(w->b_save);
    // The order of the stored codes is not part of the rule, so they are split and sorted first.
    // The sort is case-sensitive and capitals come first, which puts INVOICE_PDF_EXPORT before
    // invoice_isdoc.
    QStringList codes = stored().split(u',');
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("INVOICE_PDF_EXPORT"), QStringLiteral("invoice_isdoc")}))
        << dialogs.messages().join(u'|').toStdString();
    // Viewed, the formats cannot be changed; a new partner is offered every format.
    w->ShowCard();
    EXPECT_FALSE(w->dbc_invoice_mail_format->isEnabled());
    EXPECT_EQ(CheckComboSelectedKeys(w->dbc_invoice_mail_format).size(), 2);
    click(w->b_back);
    // Insert on the register starts a new partner. Both formats of the list come ticked there
    // without a click.
    pressKey(w, Qt::Key_Insert);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_EQ(CheckComboSelectedKeys(w->dbc_invoice_mail_format).size(), 2);
    dialogs.answerNext(mrNo);
    click(w->b_cancel);
}

// Opens the card under three conditions: a partner with both makers' numbers, a partner with
// neither, and the first partner again with both flags off.
TEST_F(PartnerCardButtonsTest, TheMakersCustomerNumbersAreShownReadOnly)
{
    // The XFI number shows where the Ford XFI export's queue is in the main menu (the
    // main window shows the session's make).
    serverSql(QStringLiteral("insert into installed_interface (name) values ('ford_xfi_interface')"));
    setFlag(930903, "ford_xfi_active");
    setFlag(930901, "mercedes_loc_enabled");
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    // The menu is refreshed after the make has been set, so that it is built for that make. The
    // assertion on the queue's menu item follows because the card's XFI group is expected to go by
    // it.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    form->ShowBrandName(QStringLiteral("FORD"));
    form->RefreshMainMenu(false);
    ASSERT_TRUE(form->MenuItemVisible(QStringLiteral("mi_ford_xfi_queue")));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Autóház"), QStringLiteral("Autóház Kelet Kft."));
    w->pc_others->setCurrentWidget(w->ts_others);
    EXPECT_TRUE(w->grpb_xfi_number->isVisible());
    EXPECT_EQ(w->e_xfi_number->text(), QStringLiteral("XFI-HU-004711"));
    EXPECT_TRUE(w->e_MercedesCrmID->isVisible());
    EXPECT_TRUE(w->l_MercedesCrmID->isVisible());
    EXPECT_EQ(w->e_MercedesCrmID->text(), QStringLiteral("MB-0012345"));
    // Being edited, the numbers stay the makers'.
    EXPECT_TRUE(w->e_xfi_number->isReadOnly());
    EXPECT_TRUE(w->e_MercedesCrmID->isReadOnly());
    dialogs.answerNext(mrNo);
    click(w->b_cancel);

    // A partner the maker does not know shows no Mercedes id, nor its label.
    window.reset();
    w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    w->pc_others->setCurrentWidget(w->ts_others);
    // The two numbers differ when they are missing: the XFI field stays and is empty, while the
    // Mercedes id is hidden together with its label.
    EXPECT_TRUE(w->e_xfi_number->text().isEmpty());
    EXPECT_TRUE(w->e_MercedesCrmID->isHidden());
    EXPECT_TRUE(w->l_MercedesCrmID->isHidden());
    dialogs.answerNext(mrNo);
    click(w->b_cancel);

    // Without the export the group is hidden; without the maker's flag nothing is asked.
    window.reset();
    // The interface stays installed, so the flag alone must take the queue out of the menu and,
    // with it, the group off the card.
    serverSql(QStringLiteral("update system_params set flag = null where code in ('ford_xfi_active', "
                             "'mercedes_loc_enabled')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    form->ShowBrandName(QStringLiteral("FORD"));
    form->RefreshMainMenu(false);
    ASSERT_FALSE(form->MenuItemVisible(QStringLiteral("mi_ford_xfi_queue")));
    w = openCardToEdit(QStringLiteral("Autóház"), QStringLiteral("Autóház Kelet Kft."));
    w->pc_others->setCurrentWidget(w->ts_others);
    EXPECT_FALSE(w->grpb_xfi_number->isVisible());
    // This partner does have a Mercedes id, seen earlier in the test; with the flag off it must
    // not appear all the same.
    EXPECT_TRUE(w->e_MercedesCrmID->isHidden());
    dialogs.answerNext(mrNo);
    click(w->b_cancel);
}

// The other areas' chooser of a linked customer (an orderer among a payer's partners)
// opens the register on that customer's partners; without one it is the plain chooser.
TEST_F(PartnerCardButtonsTest, TheLinkedChooserOfTheOtherAreasListsTheCustomersPartners)
{
    // Connects the partners module to the services other areas call. It has to come before
    // ChooseLinkedCustomer, which reaches the chooser through that connection.
    RegisterPartnersModule();
    const struct
    {
        int linked;
        bool linkedMode;
    } cases[] = {{101, true}, {0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.linked);
        // linkedMode starts as the opposite of the expected value and shownLinked as -1, which
        // neither case uses, so neither check can pass on a value the handler did not set.
        bool shown = false, linkedMode = !c.linkedMode;
        int shownLinked = -1;
        choosertest::OnModal<TfrmCustomer> chooser([&](TfrmCustomer *f) {
            shown = true;
            linkedMode = f->LinkedMode;
            shownLinked = f->ce_felettes->CustomValue().toInt();
            f->reject();
        });
        QString text = QStringLiteral("Nincs ilyen partner");
        // The handler rejects the chooser, so the call must answer 0, meaning no partner chosen.
        // In the second case the linked partner is 0 as well, and an empty field read with toInt
        // gives that same 0.
        EXPECT_EQ(TNeighbourServices::ChooseLinkedCustomer(nullptr, 0, text, c.linked), 0);
        ASSERT_TRUE(shown && chooser.answered());
        EXPECT_EQ(linkedMode, c.linkedMode);
        EXPECT_EQ(shownLinked, c.linked);
    }
}

TEST_F(PartnerCardButtonsTest, AChooserShowsItsLinkedPartnerItsPresetGroupAndItsBanner)
{
    serverSql(QStringLiteral("insert into custype (custype_id, code, description) values (9301, '77', 'Kiemelt flotta')"));
    // Beside a caller, for the partners linked to Kovács Péter, within a partner group.
    TCustomerChooseOptions options;
    // Without modality the opener returns while the window is still open, so its fields can be
    // checked directly here and no handler is needed.
    options.Modal = false;
    options.LinkedCusId = 101;
    // The preset names the group by its code, 77, while the search combo keeps ids. The chooser
    // has to translate one into the other, and 9301 is what must be found selected.
    options.CustypeCode = 77;
    options.BannerText = QStringLiteral("Cél partner");
    options.BannerColor = QColor(Qt::red);
    TfrmCustomer *w = nullptr;
    QString name, dupl;
    // Not modal, the window stays with the caller.
    OpenCustomerChooser(w, name, dupl, options, QString());
    ASSERT_NE(w, nullptr);
    // The window was left open for its caller, so it is owned here and destroyed when the test
    // ends, even if an assertion returns early.
    std::unique_ptr<TfrmCustomer> owned(w);
    EXPECT_TRUE(w->LinkedMode);
    // Only the first 20 characters, the length of "Kapcsolódó partnerek", are compared, because
    // the caption goes on with other text such as the banner.
    EXPECT_EQ(w->windowTitle().left(20), QStringLiteral("Kapcsolódó partnerek"));
    EXPECT_EQ(w->ce_felettes->CustomValue().toInt(), 101);
    EXPECT_TRUE(w->ce_felettes->text().contains(QStringLiteral("Kovács Péter"))) << w->ce_felettes->text().toStdString();
    // The address lines go into the hidden memo, not onto the search page.
    EXPECT_TRUE(w->technical_invisible_memo->toPlainText().contains(QStringLiteral("Bartók Béla út 44.")));
    EXPECT_TRUE(w->technical_invisible_memo->isHidden());
    EXPECT_TRUE(CheckComboSelectedKeys(w->dbcmb_search_custype).contains(QStringLiteral("9301")));
    EXPECT_TRUE(w->dbcmb_search_custype->isEnabled());
    // The banner: bold text framed by blanks on the caller's colour, and in the caption.
    EXPECT_TRUE(w->lbl_banner->isVisible());
    EXPECT_EQ(w->lbl_banner->text().trimmed(), QStringLiteral("Cél partner"));
    EXPECT_TRUE(w->lbl_banner->text().startsWith(QString(20, u' ')));
    EXPECT_TRUE(w->lbl_banner->font().bold());
    EXPECT_EQ(w->lbl_banner->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("Cél partner"))) << w->windowTitle().toStdString();
    // Without a colour there is no banner.
    w->SetBanner(QStringLiteral("Cél partner"), QColor());
    // The text passed was the same as before, so it is the invalid colour alone that removes the
    // banner, from the label and from the caption alike.
    EXPECT_FALSE(w->lbl_banner->isVisible());
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("Cél partner")));
}

TEST_F(PartnerCardButtonsTest, TheOfficeChooserSitsAmongTheCardButtonsAndAContactHasNone)
{
    setFlag(910952, "use_customer_contact_type");
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    ASSERT_NE(w->ZOVChooser1, nullptr);
    // The chooser must be tied to this card's own provider, the source it works from.
    EXPECT_EQ(w->ZOVChooser1->Provider(), w->ZOVLocalProvider1);
    EXPECT_TRUE(w->ZOVChooser1->isVisible());
    EXPECT_TRUE(w->sb_web_address->isVisible());
    // As a contact the partner loses both buttons at once. Going back to item 0 below shows that
    // they are hidden and not destroyed.
    click(w->g_custype->Buttons().at(3));
    EXPECT_FALSE(w->ZOVChooser1->isVisible());
    EXPECT_FALSE(w->sb_web_address->isVisible());
    click(w->g_custype->Buttons().at(0));
    EXPECT_TRUE(w->ZOVChooser1->isVisible());
    dialogs.answerNext(mrNo);
    click(w->b_cancel);
}

// With the program's language file the card's buttons read as what they do (the modify
// button once read "Töröl", the delete button's text).
TEST_F(PartnerCardButtonsTest, TheCardsButtonsReadAsWhatTheyDoInTheLanguageFile)
{
    // In force before the window is created, so that the captions are set with the language file.
    // The messages printed on failure are taken from this scope and not from the fixture's
    // dialogs.
    choosertest::LanguageFileScope language(0);
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    // Typed without accents and in small letters, this still has to find Kovács Péter. The first
    // Return runs the search, the second opens the found row's card.
    typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    pressKey(w->tvSearch, Qt::Key_Return); // the card, viewed
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data) << language.messages.join(u'|').toStdString();
    const struct
    {
        QAbstractButton *button;
        const char *caption;
    } cases[] = {{w->b_update, "Módosítás"}, {w->b_save, "Rendben"}, {w->b_cancel, "Mégsem"}, {w->b_back, "Vissza"}};
    // The "&" that marks a shortcut letter is taken out before comparing, and the captions, kept
    // as plain bytes, are decoded as UTF-8 because of their accents.
    for (const auto &c : cases)
        EXPECT_EQ(c.button->text().remove(u'&'), QString::fromUtf8(c.caption)) << c.button->objectName().toStdString();
    ASSERT_TRUE(w->b_update->isEnabled());
    ASSERT_FALSE(w->b_save->isEnabled());
    click(w->b_update);
    EXPECT_TRUE(w->b_save->isEnabled()) << language.messages.join(u'|').toStdString();
}

// Escape in a card being edited is the window's close: typed changes are asked about
// first. Cancel keeps the window, the card and the typed text; Yes writes them.
TEST_F(PartnerCardButtonsTest, EscapeInAnEditedCardAsksBeforeItClosesAndKeepsOrSavesTheTypedText)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    w->pc_others->setCurrentWidget(w->ts_others);
    w->e_place->setFocus();
    typeText(w->e_place, QStringLiteral("Műhelyvezető"));
    // The number of dialogs so far, so that the check after Escape can demand exactly one new
    // question.
    const qsizetype before = dialogs.records().size();
    dialogs.answerNext(mrCancel);
    pressKey(w->e_place, Qt::Key_Escape);
    ASSERT_EQ(dialogs.records().size(), before + 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.records().last().DlgType, mtConfirmation);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_EQ(w->e_place->text(), QStringLiteral("Műhelyvezető"));
    EXPECT_TRUE(w->b_save->isEnabled());
    // nvl gives "-" for an empty column, so "-" shows that nothing was written while the question
    // was answered with Cancel.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(cus_place, '-') from customer where cus_id = 112")),
              QStringLiteral("-"));

    dialogs.answerNext(mrYes);
    // The same key raises the question again, this time answered with Yes. The pointer is still
    // read afterwards, so closing hides the window but must not delete it.
    pressKey(w->e_place, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(serverValue(QStringLiteral("select cus_place from customer where cus_id = 112")),
              QStringLiteral("Műhelyvezető"));
}

// Escape in a card that was only looked at closes without a question.
TEST_F(PartnerCardButtonsTest, EscapeInAnUnchangedCardClosesWithoutAQuestion)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    // No answer is queued here: a question of any kind would raise this count and fail the test.
    const qsizetype before = dialogs.records().size();
    pressKey(w->e_place, Qt::Key_Escape);
    EXPECT_EQ(dialogs.records().size(), before) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
}

// With the program's language file, the texts the platform layer shows are Hungarian:
// the save question of an edited card, the login dialog's labels and the grid's search.
TEST_F(PartnerCardButtonsTest, PlatformTextsReadHungarianInTheLanguageFile)
{
    choosertest::LanguageFileScope language(0);
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    w->pc_others->setCurrentWidget(w->ts_others);
    w->e_place->setFocus();
    typeText(w->e_place, QStringLiteral("Értékesítő"));
    // Cancel keeps the card open after the question has been recorded. The second Escape, answered
    // with No, then closes it without writing the typed text.
    dialogs.answerNext(mrCancel);
    pressKey(w->e_place, Qt::Key_Escape);
    ASSERT_FALSE(dialogs.records().isEmpty());
    EXPECT_EQ(dialogs.records().last().Message, QStringLiteral("Menti a változásokat?"));
    dialogs.answerNext(mrNo);
    pressKey(w->e_place, Qt::Key_Escape);

    // The dialog is created but not shown; its captions are set on construction and can be read
    // straight away. The search panel below is checked the same way.
    TfrmSecurityLogin login(nullptr, false, QString(), false, QString(), QStringLiteral("kissa"));
    EXPECT_EQ(login.lbUserName->text(), QStringLiteral("&Név:"));
    EXPECT_EQ(login.lbPassword->text(), QStringLiteral("&Jelszó:"));
    EXPECT_EQ(login.LoginBtn->text(), QStringLiteral("&Belépés"));
    EXPECT_EQ(login.windowTitle(), QStringLiteral("Belépés"));

    TZcxIncSearchPanel search;
    EXPECT_EQ(search.IncLabel->text(), QStringLiteral("Keresés"));
    EXPECT_EQ(search.IncLabel2->text(), QStringLiteral("Nincs ilyen szöveg"));
    EXPECT_EQ(TModuleOpeners::NotAvailableText({}), QStringLiteral("Ez a funkció ebben a verzióban nem érhető el."));
}

TEST_F(PartnerCardButtonsTest, TheResultsEventsButtonFollowsTheRowsClassification)
{
    QVariantList opened;
    TModuleOpeners::Register(QStringLiteral("ShowCustomerEvents"),
                             [&opened](QWidget *, const QVariantList &args) {
                                 opened = args;
                                 return true;
                             });
    // Runs at every exit from the test, including a failed assertion. It matters because the
    // registered lambda refers to the local list above; being declared later, the guard is
    // destroyed first and the opener is gone before that list.
    const auto unregister =
        qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ShowCustomerEvents")); });
    TfrmCustomer *w = open();
    // Nothing has been searched yet, so there is no row whose events could be opened.
    EXPECT_FALSE(w->ZSpeedButton1->isEnabled());
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    // Kovács Péter is an important partner, Kovácsné Szabó Éva an ordinary one.
    focusRow(QStringLiteral("Kovácsné Szabó Éva"));
    EXPECT_TRUE(w->ZSpeedButton1->isEnabled());
    // The ordinary partner is visited first and the important one after it, so the colour has to
    // change with the row and cannot be left over from the search.
    EXPECT_EQ(buttonTextColour(w->ZSpeedButton1), QApplication::palette().color(QPalette::WindowText));
    focusRow(QStringLiteral("Kovács Péter"));
    EXPECT_EQ(buttonTextColour(w->ZSpeedButton1), QColor(Qt::magenta));
    click(w->ZSpeedButton1);
    EXPECT_EQ(opened, (QVariantList{101, true}));
    // A changed criterion: no row, no button.
    w->e_search_full_name->setFocus();
    // One more letter makes the text differ from what was searched for. The old results no longer
    // belong to it, so the button must go off before any new search is run.
    typeText(w->e_search_full_name, QStringLiteral("e"));
    EXPECT_FALSE(w->ZSpeedButton1->isEnabled());
}

// A partner added among the partners linked to another starts as a contact where contacts
// are kept, and as a private person where they are not.
TEST_F(PartnerCardButtonsTest, ANewLinkedPartnerStartsAsAContact)
{
    // Both settings go through the same steps, each with a window of its own that is destroyed at
    // the end of its round, before the flag is changed.
    for (const bool contacts : {true, false}) {
        if (contacts)
            setFlag(910952, "use_customer_contact_type");
        else
            serverSql(QStringLiteral("update system_params set flag = null where code = 'use_customer_contact_type'"));
        // Needed for the second round, whose update goes straight to the server; in the first,
        // setFlag has already reloaded the values.
        dm->ReloadSysParamCache();
        TCustomerChooseOptions options;
        options.Modal = false;
        options.LinkedCusId = 101;
        TfrmCustomer *w = nullptr;
        QString name, dupl;
        OpenCustomerChooser(w, name, dupl, options, QString());
        ASSERT_NE(w, nullptr);
        std::unique_ptr<TfrmCustomer> owned(w);
        click(w->b_customer_insert);
        ASSERT_TRUE(w->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // With contacts kept the new partner starts at item 3, the contact; without them that item
        // does not exist, and item 0, the private person, is chosen.
        EXPECT_EQ(w->g_custype->ItemIndex(), contacts ? 3 : 0) << contacts;
        dialogs.answerNext(mrNo);
        click(w->b_cancel);
    }
}
