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
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

class ConsentWindow : public CrmServerSuite
{
protected:
    static TCusPdpConsent ownCompanyConsent(int partner)
    {
        TCusPdpConsent c;
        c.partnerId = partner;
        c.controllerId = 1;
        c.controllerPartnerId = 1;
        c.ownCompany = true;
        c.retentionDays = 1825;
        return c;
    }
    static QDate today() { return qiro::ClockToday(); }
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
};

// A click on the box itself (a wide check box takes no click beside its text).
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The own company's consent is written into the partner record too: a user who may
// edit partners.
constexpr const char *kEditor = "admin";

QDate dateIn(TZDateEdit *edit)
{
    return edit->HasDateText() ? qiro::ToQDate(edit->Date()) : QDate();
}

TEST_F(ConsentWindow, TheStatementSetsTheDatesTheHeadersTickRowsAndColumnsAndTheRowIsWritten)
{
    login(QLatin1String(kEditor), QLatin1String(kEditor));
    serverSql(QStringLiteral("delete from customer_gdpr_data where partner_id = 3"));
    Tcustomer_pdp_full_frm window;
    window.Load(ownCompanyConsent(3));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_TRUE(window.rb_own_company->isChecked());
    EXPECT_FALSE(window.rb_own_company->isEnabled());
    EXPECT_TRUE(window.gb_consents->isEnabled());
    EXPECT_FALSE(window.b_ok->isEnabled()) << "no statement, no revocation";
    EXPECT_FALSE(window.cbx_transmission->isEnabled());

    clickBox(window.cbx_statement);
    EXPECT_EQ(dateIn(window.de_begin), today());
    EXPECT_EQ(dateIn(window.de_end), today().addDays(1825));
    EXPECT_TRUE(window.b_ok->isEnabled());
    EXPECT_TRUE(window.cbx_transmission->isEnabled());

    clickBox(window.cbx_marketing);
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(window.cbx_consent[c][0]->isChecked());
    EXPECT_EQ(window.cbx_channel[1]->checkState(), Qt::PartiallyChecked);
    clickBox(window.cbx_channel[1]); // e-mail: both columns
    EXPECT_TRUE(window.cbx_consent[1][1]->isChecked());
    EXPECT_EQ(window.cbx_channel[1]->checkState(), Qt::Checked);
    EXPECT_EQ(window.cbx_non_marketing->checkState(), Qt::PartiallyChecked);
    clickBox(window.cbx_consent[2][0]); // phone marketing off
    EXPECT_EQ(window.cbx_marketing->checkState(), Qt::PartiallyChecked);

    QTest::mouseClick(window.b_ok, Qt::LeftButton);
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(serverRow(QStringLiteral("select pdp_statement_exists, pdp_marketing_phone, pdp_marketing_email, "
                                       "pdp_non_marketing_email, pdp_non_marketing_postal, "
                                       "coalesce(pdp_licence_revocation_date, '-'), substr(pdp_licence_begin_date, 1, 10) "
                                       "from customer_gdpr_data where partner_id = 3 and controller_id = 1")),
              (QJsonArray{"Y", QJsonValue(), "Y", "Y", QJsonValue(), "-", today().toString(Qt::ISODate)}));
    // The partner record follows the own company's consent.
    EXPECT_EQ(serverRow(QStringLiteral("select pdp_statement_exists, pdp_non_marketing_email, "
                                       "coalesce(pdp_licence_revocation_date, '-') from customer where cus_id = 3")),
              (QJsonArray{"y", "y", "-"}));
    EXPECT_EQ(window.Consent().id, stored(QStringLiteral("select id from customer_gdpr_data where partner_id = 3 "
                                                         "and controller_id = 1"))
                                       .toInt());
}

TEST_F(ConsentWindow, ARevocationClearsTheConsentsAndUncheckingTheStatementClearsTheDates)
{
    login();
    TCusPdpConsent consent = ownCompanyConsent(1);
    consent.statement = true;
    consent.marketing[0] = consent.nonMarketing[3] = true;
    consent.dataTransmission = true;
    consent.beginDate = today().addDays(-10);
    Tcustomer_pdp_full_frm window;
    window.Load(consent);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_EQ(window.cbx_marketing->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(window.cbx_channel[0]->checkState(), Qt::PartiallyChecked);

    window.de_revocation->setFocus();
    window.de_revocation->SetDate(qiro::ToDateTime(today().addDays(-1)));
    EXPECT_EQ(dateIn(window.de_end), today().addDays(-1));
    EXPECT_FALSE(window.cbx_consent[0][0]->isChecked());
    EXPECT_FALSE(window.cbx_consent[3][1]->isChecked());
    EXPECT_FALSE(window.cbx_transmission->isChecked());
    EXPECT_EQ(window.cbx_marketing->checkState(), Qt::Unchecked);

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
    consent.endDate = today().addDays(1824);
    Tcustomer_pdp_full_frm window;
    window.Load(consent);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    clickBox(window.cbx_consent[4][1]);
    dialogs.answers = {mrYes};
    QTest::mouseClick(window.b_ok, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Figyelem, az adatkezelési adatok megváltoztak!")));
    EXPECT_EQ(window.Consent().beginDate, today());
    EXPECT_EQ(window.Consent().endDate, today().addDays(1825));
    EXPECT_TRUE(window.Consent().nonMarketing[4]);

    // A viewing changes nothing and OK only closes.
    consent.mode = 2;
    Tcustomer_pdp_full_frm view;
    view.Load(consent);
    EXPECT_FALSE(view.cbx_statement->isEnabled());
    EXPECT_TRUE(view.b_ok->isEnabled());
    QTest::mouseClick(view.b_ok, Qt::LeftButton);
    EXPECT_EQ(view.result(), int(QDialog::Accepted));
    EXPECT_TRUE(view.Unsaved());
}

} // namespace
