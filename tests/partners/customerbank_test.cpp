// The partner card's bank account numbers against the reference server: a number is
// listed as the editor lays it out (a Romanian or Slovak one of two groups too) and
// stored with the card, and saving the card keeps the numbers it holds.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "partners/bankaccountedit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

} // namespace

TEST_F(PartnerRegisterTest, ABankAccountIsTakenAsLaidOutAndStoredWithTheCard)
{
    serverSql(QStringLiteral("update customer set bank_accountno = '10000001-10000000' where cus_id = 112"));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    ASSERT_TRUE(w->b_save->isEnabled());
    w->pc_others->setCurrentWidget(w->sa_finance);
    ASSERT_EQ(w->BankAccounts(), QStringList{QStringLiteral("10000001-10000000")});

    // Insert on the list opens the editor; the groups of eight move on by themselves. The
    // editor checks no digits of a number in groups of eight: what was typed is listed.
    bool closedOnOk = false;
    choosertest::OnModal<Tbankaccount_edit_frm> edit([&](Tbankaccount_edit_frm *d) {
        EXPECT_TRUE(d->pnlThree->isVisibleTo(d));
        EXPECT_FALSE(d->pnlCz->isVisibleTo(d));
        d->ebxTeljes_szam.at(0)->setFocus();
        typeText(d->ebxTeljes_szam.at(0), QStringLiteral("11773017"));
        EXPECT_EQ(d->focusWidget(), d->ebxTeljes_szam.at(1)); // the full group moved on
        typeText(d->ebxTeljes_szam.at(1), QStringLiteral("11111018"));
        click(d->b_ok);
        closedOnOk = !d->isVisible();
        if (d->isVisible())
            d->reject();
    });
    w->m_finance_bank_accounts->setFocus();
    pressKey(w->m_finance_bank_accounts, Qt::Key_Insert);
    ASSERT_TRUE(edit.answered());
    EXPECT_TRUE(closedOnOk) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->BankAccounts(),
              (QStringList{QStringLiteral("10000001-10000000"), QStringLiteral("11773017-11111018")}));

    // Delete empties the current row and closes the gap.
    w->m_finance_bank_accounts->setCurrentRow(0);
    pressKey(w->m_finance_bank_accounts, Qt::Key_Delete);
    EXPECT_EQ(w->BankAccounts(), QStringList{QStringLiteral("11773017-11111018")});
    EXPECT_EQ(w->m_finance_bank_accounts->count(), 1);

    dialogs.answerNext(mrYes);
    click(w->b_save);
    EXPECT_EQ(serverValue(QStringLiteral("select bank_accountno from customer where cus_id = 112")),
              QStringLiteral("11773017-11111018"))
        << dialogs.messages().join(u'|').toStdString();
}

// The card shows only part of a partner's record: a save from it writes back what it
// does not show as it was stored (birth and family names, birthday without its year,
// name day, title, county, driving licence, invoice language, currency and the rest),
// and what it shows as changed.
TEST_F(PartnerRegisterTest, SavingTheCardKeepsTheStoredFieldsItDoesNotShow)
{
    const QString kept = QStringLiteral(
        "salutation || '|' || birth_name || '|' || mother_name || '|' || identity_card_number || '|' || "
        "birth_place || '|' || cus_employment || '|' || ifnull(birth_date, '-') || '|' || birthday_month || '|' || "
        "birthday_day || '|' || nameday_month || '|' || nameday_day || '|' || cus_title_id || '|' || county_id || "
        "'|' || driving_licence_number || '|' || substr(driving_licence_validity_date, 1, 10) || '|' || "
        "inv_lang_id || '|' || \"def_currency\" || '|' || fleet_code || '|' || cupid_id || '|' || def_transit_time || "
        "'|' || gatherer || '|' || problematic_flag || '|' || tax_identification_number");
    serverSql(QStringLiteral(
        "update customer set salutation = 'Kedves Márta', birth_name = 'Nagy Márta', mother_name = 'Tóth Ilona', "
        "identity_card_number = '123456AB', birth_place = 'Győr', cus_employment = 'könyvelő', birth_date = null, "
        "birthday_month = 5, birthday_day = 17, nameday_month = 6, nameday_day = 29, cus_title_id = 2, "
        "county_id = 2, driving_licence_number = 'AB123456', "
        "driving_licence_validity_date = '2031-05-17 00:00:00', inv_lang_id = 2, \"def_currency\" = 2, "
        "fleet_code = 'FL-7', cupid_id = 'CP-1', def_transit_time = 3, gatherer = 'y', problematic_flag = 'y', "
        "tax_identification_number = '8412345678' where cus_id = 112"));
    const QString before = serverValue(QStringLiteral("select %1 from customer where cus_id = 112").arg(kept));
    ASSERT_FALSE(before.isEmpty());

    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    ASSERT_TRUE(w->b_save->isEnabled());
    w->ce_cus_phone->setFocus();
    w->ce_cus_phone->selectAll();
    typeText(w->ce_cus_phone, QStringLiteral("+36 30 555 0112"));
    pressKey(w->ce_cus_phone, Qt::Key_Return);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();

    EXPECT_EQ(serverValue(QStringLiteral("select cus_tel from customer where cus_id = 112")),
              QStringLiteral("+36 30 555 0112"));
    EXPECT_EQ(serverValue(QStringLiteral("select %1 from customer where cus_id = 112").arg(kept)), before);
}

// The Czech bank codes come by code; the order switch lists them by name, name first.
TEST_F(PartnerRegisterTest, TheCzechBankCodesAreListedByCodeOrByName)
{
    // The banks' names in the user's language.
    serverSql(QStringLiteral("update params_name set description = 'Tatra banka a.s.' where table_id = 'BANKCODE' "
                             "and lang_id = 1 and record_id = (select bank_id from bankcode where bank_code = '1100')"));
    Tbankaccount_edit_frm d(QStringLiteral("CZ"));
    d.show();
    const auto items = [&d] {
        QStringList out;
        for (int i = 0; i < d.lcmbx_teljes_szamcz2->count(); ++i)
            out << d.lcmbx_teljes_szamcz2->itemText(i);
        return out;
    };
    ASSERT_TRUE(d.rb_order_code->isChecked());
    const QStringList byCode = items();
    QStringList codes;
    for (int i = 0; i < d.lcmbx_teljes_szamcz2->count(); ++i)
        codes << d.lcmbx_teljes_szamcz2->itemData(i).toString();
    QStringList sortedCodes = codes;
    sortedCodes.sort();
    EXPECT_EQ(codes, sortedCodes);
    ASSERT_TRUE(byCode.contains(QStringLiteral("0100 - Komerční banka")));
    ASSERT_TRUE(byCode.contains(QStringLiteral("2010 - Fio banka")));
    d.lcmbx_teljes_szamcz2->setCurrentIndex(d.lcmbx_teljes_szamcz2->findData(QStringLiteral("1100")));
    QTest::mouseClick(d.rb_order_name, Qt::LeftButton);
    const QStringList byName = items();
    EXPECT_EQ(byName.size(), byCode.size());
    // Name first, and by the name: Fio before Komerční, though 2010 comes after 0100.
    EXPECT_LT(byName.indexOf(QStringLiteral("Fio banka - 2010")), byName.indexOf(QStringLiteral("Komerční banka - 0100")));
    EXPECT_TRUE(byName.contains(QStringLiteral("Tatra banka a.s. - 1100")));
    // The chosen bank stays chosen.
    EXPECT_EQ(d.lcmbx_teljes_szamcz2->currentData().toString(), QStringLiteral("1100"));
}

// Romanian and Slovak numbers come in up to six groups of four: one of two groups is
// taken as typed, with no blank after it.
TEST_F(PartnerRegisterTest, ARomanianNumberOfTwoGroupsIsTakenAsTyped)
{
    Tbankaccount_edit_frm d(QStringLiteral("RO"));
    d.show();
    ASSERT_TRUE(d.pnlSix->isVisibleTo(&d));
    d.SetText(QString());
    d.ebxTeljes_szam_ro.at(0)->setFocus();
    typeText(d.ebxTeljes_szam_ro.at(0), QStringLiteral("ro49"));
    EXPECT_EQ(d.focusWidget(), d.ebxTeljes_szam_ro.at(1));
    typeText(d.ebxTeljes_szam_ro.at(1), QStringLiteral("AAAA"));
    click(d.b_ok);
    EXPECT_EQ(d.result(), int(QDialog::Accepted)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Text(), QStringLiteral("RO49 AAAA"));
}

// The club's systems take one bank account of a partner: under their interface a new one
// can be added only while the partner has none.
TEST_F(PartnerRegisterTest, UnderTheClubInterfaceAPartnerTakesOneBankAccount)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('MotorligaInterface', "
                             "'send_customer')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    w->pc_others->setCurrentWidget(w->sa_finance);
    ASSERT_TRUE(w->BankAccounts().isEmpty());
    EXPECT_TRUE(w->b_finance_bank_accounts_insert->isEnabled());

    choosertest::OnModal<Tbankaccount_edit_frm> edit([&](Tbankaccount_edit_frm *d) {
        d->ebxTeljes_szam.at(0)->setFocus();
        typeText(d->ebxTeljes_szam.at(0), QStringLiteral("11773016"));
        typeText(d->ebxTeljes_szam.at(1), QStringLiteral("11111018"));
        click(d->b_ok);
    });
    w->m_finance_bank_accounts->setFocus();
    pressKey(w->m_finance_bank_accounts, Qt::Key_Insert);
    ASSERT_TRUE(edit.answered());
    EXPECT_EQ(w->BankAccounts(), QStringList{QStringLiteral("11773016-11111018")});
    EXPECT_FALSE(w->b_finance_bank_accounts_insert->isEnabled());
    EXPECT_TRUE(w->b_finance_bank_accounts_update->isEnabled());
    // Insert on the list does nothing then.
    pressKey(w->m_finance_bank_accounts, Qt::Key_Insert);
    EXPECT_EQ(w->m_finance_bank_accounts->count(), 1);

    pressKey(w->m_finance_bank_accounts, Qt::Key_Delete);
    EXPECT_TRUE(w->BankAccounts().isEmpty());
    EXPECT_TRUE(w->b_finance_bank_accounts_insert->isEnabled());

    // A partner stored with an account opens with no room for another.
    window.reset();
    serverSql(QStringLiteral("update customer set bank_accountno = '10000001-10000000' where cus_id = 112"));
    w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    EXPECT_FALSE(w->b_finance_bank_accounts_insert->isEnabled());
}
