// The import button of the parts billing-data list opens the brand's import window of
// the data exchange: for Ford the server's import jobs with only the parts billing data,
// for Volvo the importer with only the delivery notes.
#include "chooserfixture.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/jobs/edifactjobs.h"
#include "exchange/jobs/volvoimport.h"
#include "parts/billing/billingdata.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QPushButton>
#include <QTest>

using namespace choosertest;

namespace {

// Both tests run as admin on one brand id and press the same button, so only the brand name
// differs between them. The fixture registers the exchange and billing modules after the login,
// since the list and the import windows are reached through them.
class BillingImportWindowsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        Tdata_mod *d = Tdata_mod::Instance();
        // Read before the test body sets its own brand, so TearDown can put this pair back into
        // the singleton.
        m_brand = {d->CurrentBrandId(), d->CurrentBrandName()};
        RegisterExchangeModule();
        RegisterBillingDataWindow();
    }
    void TearDown() override
    {
        Tdata_mod::Instance()->SetCurrentBrand(m_brand.first, m_brand.second);
        ChooserSessionTest::TearDown();
    }
    // Presses the import button of the list opened from the menu.
    void pressImport()
    {
        // The handler has to exist before the opener is called, because the list is modal and is
        // worked from inside that call.
        OnModal<Tbilling_data_frm> list([&](Tbilling_data_frm *w) {
            EXPECT_TRUE(w->b_import->isEnabled());
            QTest::mouseClick(w->b_import, Qt::LeftButton);
            // The import click may already have closed the list; a second close is sent only while
            // it is still showing.
            if (w->isVisible())
                QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(
            TModuleOpeners::Call(nullptr, QStringLiteral("Open_billingdata"), {}, QStringLiteral("parts")));
        EXPECT_TRUE(list.answered());
    }
    std::pair<int, QString> m_brand;
};

TEST_F(BillingImportWindowsTest, FordOpensTheServerImportJobsOfThePartsBillingData)
{
    Tdata_mod::Instance()->SetCurrentBrand(12901, QStringLiteral("FORD"));
    int enabled = -1, checked = -1;
    // Set up before pressImport, as this window appears during the click on the import button,
    // while the list's own handler is still running.
    OnModal<Tserver_jobs_frm> jobs([&](Tserver_jobs_frm *w) {
        enabled = w->EnabledKinds();
        checked = w->CheckedKinds();
        w->reject();
    });
    pressImport();
    ASSERT_TRUE(jobs.answered());
    EXPECT_EQ(enabled, 16);
    EXPECT_EQ(checked, 16);
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("not available")).isEmpty())
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(BillingImportWindowsTest, VolvoOpensTheImporterWithTheDeliveryNotesOnly)
{
    // Id 12901 is the Ford test's id too, so it is the name that selects the importer.
    Tdata_mod::Instance()->SetCurrentBrand(12901, QStringLiteral("VOLVO"));
    // Each flag starts opposite to its expected value, so a handler that never ran cannot pass.
    bool partsEnabled = true, deliveryEnabled = false, deliveryChecked = false;
    OnModal<Tvolvo_importer_frm> importer([&](Tvolvo_importer_frm *w) {
        partsEnabled = w->cb_parts->isEnabled();
        deliveryEnabled = w->cb_delivery->isEnabled();
        deliveryChecked = w->cb_delivery->isChecked();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    pressImport();
    ASSERT_TRUE(importer.answered());
    EXPECT_FALSE(partsEnabled);
    EXPECT_TRUE(deliveryEnabled);
    EXPECT_TRUE(deliveryChecked);
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("not available")).isEmpty())
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace
