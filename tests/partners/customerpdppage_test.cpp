// The partner card's data-protection page against the reference server: the statement
// box proposing and wiping, the summary boxes over the consents, a partner loaded with
// its stored statement, the consents written with the card, and the statement form's
// template by partner type.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "partners/customerpages.h"
#include "partners/customerpdppage.h"
#include "shell/moduleopeners.h"

#include <QGroupBox>
#include <QTabWidget>

namespace {

using qiro::test::click;

QDate cpdDate(TZDateEdit *edit)
{
    return qiro::partners::CardPageDate(edit);
}

} // namespace

class CustomerPdpPageTest : public PartnerRegisterTest
{
protected:
    TCusPdpPage *openPdp(bool modify) { return openKovacsPage(&TfrmCustomer::ts_personal_data_protection, modify); }
};

TEST_F(CustomerPdpPageTest, TheStatementProposesDatesAndItsRemovalWipesTheConsents)
{
    TCusPdpPage *page = openPdp(true);
    ASSERT_TRUE(window->pc_others->isTabVisible(window->pc_others->indexOf(page)));
    // No statement yet: the consents stay read-only on a card being edited.
    EXPECT_TRUE(page->cb_PDP_STATEMENT_EXISTS->isEnabled());
    EXPECT_FALSE(page->grpbPersonalDataProtectionData->isEnabled());
    EXPECT_FALSE(page->cb_PDP_ENABLE_DATA_TRANSMISSION->isEnabled());

    click(page->cb_PDP_STATEMENT_EXISTS);
    const QDate today = qiro::ClockToday();
    EXPECT_EQ(cpdDate(page->de_PDP_LICENCE_BEGIN_DATE), today);
    EXPECT_EQ(cpdDate(page->de_PDP_LICENCE_END_DATE), today.addDays(365));
    EXPECT_TRUE(page->grpbPersonalDataProtectionData->isEnabled());

    // Marketing e-mail alone: both its summaries grey; non-marketing e-mail too: the
    // channel is checked.
    click(page->cb_PDP_MARKETING[1]);
    EXPECT_EQ(page->cb_PDP_MARKETING_GLOBAL->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(page->cb_PDP_CHANNNEL[1]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(page->cb_PDP_NON_MARKETING_GLOBAL->checkState(), Qt::Unchecked);
    click(page->cb_PDP_NON_MARKETING[1]);
    EXPECT_EQ(page->cb_PDP_CHANNNEL[1]->checkState(), Qt::Checked);
    EXPECT_EQ(page->cb_PDP_CHANNNEL[0]->checkState(), Qt::Unchecked);

    // A grey purpose summary ticks its six boxes, a second click clears them.
    click(page->cb_PDP_MARKETING_GLOBAL);
    for (TZCheckBox *b : page->cb_PDP_MARKETING)
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(page->cb_PDP_MARKETING_GLOBAL->checkState(), Qt::Checked);
    EXPECT_EQ(page->cb_PDP_CHANNNEL[0]->checkState(), Qt::PartiallyChecked);
    click(page->cb_PDP_MARKETING_GLOBAL);
    for (TZCheckBox *b : page->cb_PDP_MARKETING)
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // A clear channel summary ticks both of its boxes.
    click(page->cb_PDP_CHANNNEL[2]);
    EXPECT_TRUE(page->cb_PDP_MARKETING[2]->isChecked());
    EXPECT_TRUE(page->cb_PDP_NON_MARKETING[2]->isChecked());
    click(page->cb_PDP_ENABLE_DATA_TRANSMISSION);

    // Clearing the statement wipes everything at once.
    click(page->cb_PDP_STATEMENT_EXISTS);
    for (bool flag : page->Flags())
        EXPECT_FALSE(flag);
    EXPECT_FALSE(page->BeginDate().isValid());
    EXPECT_FALSE(page->EndDate().isValid());
    EXPECT_FALSE(page->grpbPersonalDataProtectionData->isEnabled());

    // Given again and saved with the card.
    click(page->cb_PDP_STATEMENT_EXISTS);
    click(page->cb_PDP_CHANNNEL[1]);
    page->de_PDP_LICENCE_BEGIN_DATE->SetDate(qiro::ToDateTime(QDate(2026, 3, 1)));
    EXPECT_EQ(cpdDate(page->de_PDP_LICENCE_END_DATE), QDate(2027, 3, 1));
    click(window->b_save);
    EXPECT_EQ(serverValue(QStringLiteral("select pdp_statement_exists || pdp_marketing_email || "
                                         "pdp_non_marketing_email || coalesce(pdp_marketing_postal, '-') || ' ' || "
                                         "substr(pdp_licence_begin_date, 1, 10) || ' ' || "
                                         "substr(pdp_licence_end_date, 1, 10) from customer where cus_id = 101")),
              QStringLiteral("yyy- 2026-03-01 2027-03-01"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(CustomerPdpPageTest, WithoutAValidityNoEndDateIsProposed)
{
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'pdp_licence_end_days'"));
    dm->ReloadSysParamCache();
    TCusPdpPage *page = openPdp(true);
    click(page->cb_PDP_STATEMENT_EXISTS);
    EXPECT_EQ(cpdDate(page->de_PDP_LICENCE_BEGIN_DATE), qiro::ClockToday());
    EXPECT_FALSE(page->EndDate().isValid());
}

TEST_F(CustomerPdpPageTest, AStoredStatementIsShownAsItIs)
{
    serverSql(QStringLiteral("update customer set pdp_statement_exists = 'y', pdp_licence_begin_date = "
                             "'2025-01-15 00:00:00', pdp_licence_end_date = '2025-12-31 00:00:00' where cus_id = 101"));
    TCusPdpPage *page = openPdp(false);
    EXPECT_TRUE(page->cb_PDP_STATEMENT_EXISTS->isChecked());
    EXPECT_EQ(page->BeginDate(), QDate(2025, 1, 15));
    EXPECT_EQ(page->EndDate(), QDate(2025, 12, 31));
    EXPECT_EQ(page->cb_PDP_MARKETING_GLOBAL->checkState(), Qt::Unchecked);
    for (TZCheckBox *b : page->cb_PDP_CHANNNEL)
        EXPECT_EQ(b->checkState(), Qt::Unchecked);
    // A viewed card changes nothing.
    EXPECT_FALSE(page->cb_PDP_STATEMENT_EXISTS->isEnabled());
    EXPECT_FALSE(page->grpbPersonalDataProtectionData->isEnabled());
}

TEST_F(CustomerPdpPageTest, TheStatementFormTakesTheTemplateOfThePartnerType)
{
    QVariantList printed;
    TModuleOpeners::Register(QStringLiteral("PrintDotTemplate"), [&printed](QWidget *, const QVariantList &args) {
        printed = args;
        return true;
    });
    TCusPdpPage *page = openPdp(false);
    click(page->btnPreContract);
    ASSERT_EQ(printed.size(), 4);
    EXPECT_EQ(printed.at(0).toInt(), 101);
    EXPECT_EQ(printed.at(1).toString(), QStringLiteral("cus_pdp_statement_priv"));
    EXPECT_EQ(printed.at(2).toString(), QStringLiteral("Partner adatkezelési nyilatkozat"));

    // A failing template is reported.
    TModuleOpeners::Register(QStringLiteral("PrintDotTemplate"), [](QWidget *, const QVariantList &) { return false; });
    click(page->btnPreContract);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Sikertelen sablon generálás."));
    TModuleOpeners::Unregister(QStringLiteral("PrintDotTemplate"));
}

// The consent to hand the data to the makers' processors is asked only where the
// installation sells some make.
TEST_F(CustomerPdpPageTest, TheTransmissionConsentIsThereOnlyWithTheInstallationsMakes)
{
    TCusPdpPage *page = openPdp(false);
    EXPECT_TRUE(page->cb_PDP_ENABLE_DATA_TRANSMISSION->isVisibleTo(page));
    window.reset();
    serverSql(QStringLiteral("delete from site_brand"));
    serverSql(QStringLiteral("delete from ncar_brand"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    page = openPdp(false);
    EXPECT_FALSE(page->cb_PDP_ENABLE_DATA_TRANSMISSION->isVisibleTo(page));
    EXPECT_TRUE(page->cb_PDP_STATEMENT_EXISTS->isVisibleTo(page));
}
