// The consent window against the reference server: the statement box with its dates,
// the column and row headers of the consents, the revocation, the begin-date question
// and what reaches the consent row and the partner record, driven by clicks.

#include "../shell/crmfixture.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "crm/customerpdpfull.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QScopeGuard>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

// Logging in is left to each test because the user matters: the tests that press OK on an editable
// consent need one who may edit partners, while the revocation test never presses OK and takes the
// default login.
class ConsentWindow : public CrmServerSuite
{
protected:
    // Statement, dates and ticks stay at the defaults of TCusPdpConsent, so a test sets only what
    // it is about. The two controller fields and ownCompany belong together; the third-party case
    // further down changes all three.
    static TCusPdpConsent ownCompanyConsent(int partner)
    {
        TCusPdpConsent c;
        c.partnerId = partner;
        c.controllerId = 1;
        c.controllerPartnerId = 1;
        c.ownCompany = true;
        // The end date is counted from this in plain days, without regard to leap years: a
        // statement begun on 2026-06-10 ends on 2031-06-09, one day short of five calendar years.
        c.retentionDays = 1825;
        return c;
    }
    // Asks the qiro clock and not QDate::currentDate(); the expected begin, end and revocation
    // dates are counted from it.
    static QDate today() { return qiro::ClockToday(); }
    // Takes the first column of the row as text, whatever its JSON type. A null gives an empty
    // string, so a caller cannot tell the two apart here.
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
};

// A click on the box itself (a wide check box takes no click beside its text).
void clickBox(QCheckBox *box)
{
    // Six pixels from the left edge at half height hits the indicator. Without a position
    // mouseClick() aims at the centre of the widget, which in a wide box can lie beyond the text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The own company's consent is written into the partner record too: a user who may
// edit partners.
constexpr const char *kEditor = "admin";

// An empty edit gives an invalid QDate, so a test can check a cleared date with isValid() and need
// not compare it with some zero date.
QDate dateIn(TZDateEdit *edit)
{
    return edit->HasDateText() ? qiro::ToQDate(edit->Date()) : QDate();
}

// Takes one consent from blank to stored. The steps build on each other: the statement unlocks the
// window, and the ticks left after the header clicks are the ones looked for in the database at
// the end.
TEST_F(ConsentWindow, TheStatementSetsTheDatesTheHeadersTickRowsAndColumnsAndTheRowIsWritten)
{
    login(QLatin1String(kEditor), QLatin1String(kEditor));
    // The queries at the end expect this test's values, so a row left for partner 3 from elsewhere
    // must not be there when the window saves.
    serverSql(QStringLiteral("delete from customer_gdpr_data where partner_id = 3"));
    Tcustomer_pdp_full_frm window;
    window.Load(ownCompanyConsent(3));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_TRUE(window.rb_own_company->isChecked());
    EXPECT_FALSE(window.rb_own_company->isEnabled());
    EXPECT_TRUE(window.gb_consents->isEnabled());
    EXPECT_FALSE(window.b_ok->isEnabled()) << "no statement, no revocation";
    EXPECT_FALSE(window.cbx_transmission->isEnabled());

    // One click does four things: it fills the begin date with today, fills the end date with
    // today plus retentionDays, and enables both OK and the transmission box.
    clickBox(window.cbx_statement);
    EXPECT_EQ(dateIn(window.de_begin), today());
    EXPECT_EQ(dateIn(window.de_end), today().addDays(1825));
    EXPECT_TRUE(window.b_ok->isEnabled());
    EXPECT_TRUE(window.cbx_transmission->isEnabled());

    // The header of a column ticks all six rows of that column. Each row then has one of its two
    // boxes ticked, which is why the row header is expected to be partial and not checked.
    clickBox(window.cbx_marketing);
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(window.cbx_consent[c][0]->isChecked());
    EXPECT_EQ(window.cbx_channel[1]->checkState(), Qt::PartiallyChecked);
    // A click on a partial header completes the row and does not empty it: the marketing tick
    // stays and the other column is added. The non-marketing column now has one tick of six, so
    // its header turns partial.
    clickBox(window.cbx_channel[1]); // e-mail: both columns
    EXPECT_TRUE(window.cbx_consent[1][1]->isChecked());
    EXPECT_EQ(window.cbx_channel[1]->checkState(), Qt::Checked);
    EXPECT_EQ(window.cbx_non_marketing->checkState(), Qt::PartiallyChecked);
    // Five of the six marketing rows remain, so the column header falls back from checked to
    // partial. The cleared phone row must also come back as null below.
    clickBox(window.cbx_consent[2][0]); // phone marketing off
    EXPECT_EQ(window.cbx_marketing->checkState(), Qt::PartiallyChecked);

    QTest::mouseClick(window.b_ok, Qt::LeftButton);
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    // A statement begun today raises no begin-date question; the test with yesterday's statement
    // covers that one.
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    // A consent not given is stored as null and not as "N": phone was ticked and taken off again,
    // and postal non-marketing was never ticked. The consent row holds a capital "Y", the partner
    // record a small "y", so the two comparisons cannot share their expected values.
    EXPECT_EQ(serverRow(QStringLiteral("select pdp_statement_exists, pdp_marketing_phone, pdp_marketing_email, "
                                       "pdp_non_marketing_email, pdp_non_marketing_postal, "
                                       "coalesce(pdp_licence_revocation_date, '-'), substr(pdp_licence_begin_date, 1, 10) "
                                       "from customer_gdpr_data where partner_id = 3 and controller_id = 1")),
              (QJsonArray{"Y", QJsonValue(), "Y", "Y", QJsonValue(), "-", today().toString(Qt::ISODate)}));
    // The partner record follows the own company's consent.
    EXPECT_EQ(serverRow(QStringLiteral("select pdp_statement_exists, pdp_non_marketing_email, "
                                       "coalesce(pdp_licence_revocation_date, '-') from customer where cus_id = 3")),
              (QJsonArray{"y", "y", "-"}));
    // The consent was loaded without an id. After OK the window's own copy carries the id of the
    // written row, so the caller need not look it up.
    EXPECT_EQ(window.Consent().id, stored(QStringLiteral("select id from customer_gdpr_data where partner_id = 3 "
                                                         "and controller_id = 1"))
                                       .toInt());
}

TEST_F(ConsentWindow, ARevocationClearsTheConsentsAndUncheckingTheStatementClearsTheDates)
{
    login();
    TCusPdpConsent consent = ownCompanyConsent(1);
    consent.statement = true;
    // One tick in each column and on different rows, so both columns have something to lose and
    // the headers start partial.
    consent.marketing[0] = consent.nonMarketing[3] = true;
    consent.dataTransmission = true;
    // The begin date lies before the revocation entered below, which is yesterday.
    consent.beginDate = today().addDays(-10);
    Tcustomer_pdp_full_frm window;
    window.Load(consent);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_EQ(window.cbx_marketing->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(window.cbx_channel[0]->checkState(), Qt::PartiallyChecked);

    window.de_revocation->setFocus();
    // The revocation date becomes the end date, whatever the retention would give: with a begin
    // date ten days back, the end is yesterday and not 1815 days ahead. The same change takes off
    // the consents and the transmission, and the headers follow.
    window.de_revocation->SetDate(qiro::ToDateTime(today().addDays(-1)));
    EXPECT_EQ(dateIn(window.de_end), today().addDays(-1));
    EXPECT_FALSE(window.cbx_consent[0][0]->isChecked());
    EXPECT_FALSE(window.cbx_consent[3][1]->isChecked());
    EXPECT_FALSE(window.cbx_transmission->isChecked());
    EXPECT_EQ(window.cbx_marketing->checkState(), Qt::Unchecked);

    // The revocation has left the statement ticked, so this click takes it off. That empties the
    // revocation date as well, and with neither a statement nor a revocation there is nothing for
    // OK to save.
    clickBox(window.cbx_statement); // unchecked now
    EXPECT_FALSE(dateIn(window.de_begin).isValid());
    EXPECT_FALSE(dateIn(window.de_revocation).isValid());
    EXPECT_FALSE(window.b_ok->isEnabled());
}

TEST_F(ConsentWindow, ChangedConsentsOfAnEarlierStatementOfferTodayAsTheBeginDate)
{
    login(QLatin1String(kEditor), QLatin1String(kEditor));
    TCusPdpConsent consent = ownCompanyConsent(3); // partners 1 and 2 are the system's own
    consent.statement = true;
    consent.beginDate = today().addDays(-1);
    // Consistent with the begin date: yesterday plus 1825 days is today plus 1824.
    consent.endDate = today().addDays(1824);
    Tcustomer_pdp_full_frm window;
    window.Load(consent);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    clickBox(window.cbx_consent[4][1]);
    // The answer is queued before the click because the question opens and is answered while
    // mouseClick() is still running.
    dialogs.answers = {mrYes};
    QTest::mouseClick(window.b_ok, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Figyelem, az adatkezelési adatok megváltoztak!")));
    EXPECT_EQ(window.Consent().beginDate, today());
    // Yes moves both dates and not just the begin date: the retention is counted again from today,
    // so the end goes from 1824 to 1825 days ahead.
    EXPECT_EQ(window.Consent().endDate, today().addDays(1825));
    EXPECT_TRUE(window.Consent().nonMarketing[4]);

    // A viewing changes nothing and OK only closes.
    consent.mode = 2;
    // Loaded from the test's own copy, which still has yesterday's begin date and lacks the new
    // tick; the first window changed only what its Consent() returns.
    Tcustomer_pdp_full_frm view;
    view.Load(consent);
    EXPECT_FALSE(view.cbx_statement->isEnabled());
    EXPECT_TRUE(view.b_ok->isEnabled());
    QTest::mouseClick(view.b_ok, Qt::LeftButton);
    EXPECT_EQ(view.result(), int(QDialog::Accepted));
    // Accepted alone does not mean that something was stored. Unsaved() is how a caller tells a
    // viewing closed with OK from a real save.
    EXPECT_TRUE(view.Unsaved());
}

} // namespace

// With the importer's CRM connected, the own company's consent also shows where the
// partner's consents came from and the legitimate interest, as the importer's CRM keeps
// them, and writes them back there with the consent; a third party's consent has none.
TEST_F(ConsentWindow, TheImporterCrmsSourcesAndLegitimateInterestGoWithTheOwnCompanysConsent)
{
    login(QLatin1String(kEditor), QLatin1String(kEditor));
    serverSql(QStringLiteral("delete from customer_gdpr_data where partner_id = 3"));
    serverSql(QStringLiteral("delete from importer_crm_consent_extra where cus_id = 3"));
    serverSql(QStringLiteral("insert into importer_crm_consent_extra (cus_id, gdpr_source, marketing_source, "
                             "legitimate_interest, legitimate_interest_date) values (3, 'Web', 'Event', 'y', "
                             "'2026-03-01')"));
    // A failed ASSERT returns from the test at once, so the seeded row is removed by a guard and
    // not by a last statement.
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from importer_crm_consent_extra where cus_id = 3")); });
    Tcustomer_pdp_full_frm window;
    window.Load(ownCompanyConsent(3));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    ASSERT_TRUE(window.gb_importer_crm->isVisible());
    QStringList offered;
    for (int i = 0; i < window.lc_gdpr_source->count(); ++i)
        offered << window.lc_gdpr_source->itemText(i);
    // The empty first entry lets a partner have no source at all.
    EXPECT_EQ(offered, (QStringList{QString(), QStringLiteral("Call centre"), QStringLiteral("Dealer"),
                                    QStringLiteral("Web")}));
    EXPECT_EQ(window.lc_gdpr_source->currentText(), QStringLiteral("Web"));
    EXPECT_EQ(window.lc_marketing_source->currentText(), QStringLiteral("Event"));
    EXPECT_TRUE(window.cbx_legitimate_interest->isChecked());
    EXPECT_EQ(dateIn(window.de_legitimate_interest), QDate(2026, 3, 1));
    EXPECT_FALSE(window.de_legitimate_interest_revoked->HasDateText());
    EXPECT_TRUE(window.lc_revoke_source->currentText().isEmpty());

    // Another marketing source and a revoked interest, chosen by the keyboard.
    window.lc_marketing_source->setFocus();
    QTest::keyClicks(window.lc_marketing_source, QStringLiteral("Dealer"));
    ASSERT_EQ(window.lc_marketing_source->currentText(), QStringLiteral("Dealer"));
    window.lc_revoke_source->setFocus();
    // The beginning of the entry is enough for the combo box to select "Customer request". The
    // ASSERT after it stops the test before a wrong choice could be saved.
    QTest::keyClicks(window.lc_revoke_source, QStringLiteral("Customer"));
    ASSERT_EQ(window.lc_revoke_source->currentText(), QStringLiteral("Customer request"));
    window.de_legitimate_interest_revoked->SetDate(qiro::ToDateTime(QDate(2026, 11, 2)));
    // Without the statement OK would stay disabled and nothing would be written, the importer's
    // fields included.
    clickBox(window.cbx_statement);
    QTest::mouseClick(window.b_ok, Qt::LeftButton);
    EXPECT_EQ(window.result(), int(QDialog::Accepted)) << dialogs.texts.join(u'|').toStdString();
    // Only the marketing source and the two revocation columns differ from the seeded row. The
    // legitimate interest stays "y" with its first date: a revocation is recorded beside it and
    // does not erase it.
    EXPECT_EQ(serverRow(QStringLiteral("select gdpr_source, marketing_source, legitimate_interest, "
                                       "legitimate_interest_date, legitimate_interest_revoke_date, "
                                       "legitimate_interest_revoke_source from importer_crm_consent_extra where "
                                       "cus_id = 3")),
              (QJsonArray{"Web", "Dealer", "y", "2026-03-01", "2026-11-02", "Customer request"}));

    TCusPdpConsent thirdParty = ownCompanyConsent(3);
    thirdParty.ownCompany = false;
    thirdParty.controllerId = 2;
    thirdParty.controllerPartnerId = 2;
    // The result is dropped on purpose: the call empties the request log, so the loop at the end
    // sees only what the third party's window asked for.
    s_server->requests(true);
    Tcustomer_pdp_full_frm other;
    other.Load(thirdParty);
    // The window has to be on screen first: isVisible() is false for every child of a hidden
    // window, and the next check would then prove nothing.
    ASSERT_TRUE(qiro::test::showAndActivate(&other));
    EXPECT_FALSE(other.gb_importer_crm->isVisible());
    for (const auto &r : s_server->requests(true))
        EXPECT_FALSE(r.method.startsWith(QLatin1String("connectclient."))) << r.method.toStdString();
}
