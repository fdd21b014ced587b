#pragma once
// One reference server for a suite of deal card cases: the vehicle-sales module
// registered, each case logged in as a superuser of the Ford brand, and the card opened
// on one deal for a check; the module's openers and slots are forgotten when the suite
// ends.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"

#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarform.h"

#include <functional>

namespace ncartest {

class NcarDealSuite : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
    }
    static void TearDownTestSuite()
    {
        ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        loginDealUser();
    }
    void loginDealUser()
    {
        login();
        SetIsSuperUser(true);
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    // Opens the card on one deal's card page, runs the check on it and closes it.
    void onDeal(const char *order, const std::function<void(TfrmNcar *)> &check)
    {
        bool checked = false;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            check(w);
            checked = true;
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(order), 1, 0, true, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << order << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked) << order;
    }
};

} // namespace ncartest
