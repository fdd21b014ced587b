#pragma once
// One reference server for a suite of deal card cases: the vehicle-sales module
// registered, each case logged in as a superuser of the Ford brand, and the card opened
// on one deal for a check; the module's openers and slots are forgotten when the suite
// ends.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"

#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"

#include <QAction>
#include <QScopeGuard>
#include <QtTest/QTest>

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
    // A flag setting for the case, taken away at its end; read at login, so the case logs
    // in again.
    auto flagSetting(int, const char *code, bool on = true)
    {
        auto setting = std::make_unique<qiro::test::FlagSetting>(s_server->port(), QString::fromLatin1(code), on);
        loginDealUser();
        return setting;
    }
    // Opens the card on one deal's card page (of the vehicle kind, "new" or "used"), runs the
    // check on it and closes it.
    void onDeal(const char *order, const std::function<void(TfrmNcar *)> &check, const char *kind = "new")
    {
        bool checked = false;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            check(w);
            checked = true;
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(order), 1, 0, true, false, QString::fromLatin1(kind));
        ASSERT_TRUE(card.answered()) << order << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked) << order;
    }
    // Opens the card's search, finds the deals whose order numbers begin with the text, runs
    // the check on the result and closes the card.
    void onDeals(const char *order, const std::function<void(TfrmNcar *)> &check)
    {
        bool checked = false;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->eOwnOrderNumber_Search->setText(QLatin1String(order));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            check(w);
            checked = true;
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked);
    }
    static QAction *item(TfrmNcar *w, const char *name)
    {
        return w->findChild<QAction *>(QLatin1String(name));
    }
};

} // namespace ncartest
