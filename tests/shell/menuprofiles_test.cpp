// The whole main menu, as the program's data define it, for typical sessions: which
// menus and items a user sees and may click for given rights, parameters, interfaces,
// brand and country.

#include "menufakes.h"
#include "shell/menudefinition.h"
#include "shell/menustate.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using menutest::FakeRuleContext;
using menutest::Join;

// Every right granted, as for a superuser or with the security switch off.
class AllRightsContext : public FakeRuleContext
{
public:
    bool HasRight(const QString &) override { return true; }
};

const TMenuDefinition &menu()
{
    static const TMenuDefinition definition = TMenuDefinition::FromResources();
    return definition;
}

TMenuState evaluate(TMenuRuleContext &context, bool withAccounting = false)
{
    return EvaluateMenu(menu(), context, TMenuState(menu()), withAccounting);
}

// The captions of the visible top-level menus, in menu-bar order.
QStringList topLevel(const TMenuState &state)
{
    QStringList captions;
    for (int index : menu().TopLevel())
        if (state.Visible(index))
            captions.append(menu().Item(index).name);
    return captions;
}

// The captions of the visible items without sub-items below an item (a path through
// submenus is written "submenu › item").
QStringList visibleLeaves(const TMenuState &state, const QString &parent, const QString &prefix = QString())
{
    QStringList captions;
    const int index = menu().IndexOf(parent);
    if (index < 0)
        return {QStringLiteral("<no item ") + parent + u'>'};
    for (int child : menu().Item(index).children) {
        const TMenuItemDef &item = menu().Item(child);
        if (!state.Visible(child) || item.IsSeparator())
            continue;
        if (item.HasSubItems())
            captions += visibleLeaves(state, item.name, prefix + item.caption + QStringLiteral(" › "));
        else
            captions.append(prefix + item.caption);
    }
    return captions;
}

} // namespace

TEST(MenuProfiles, AUserWithoutRightsSeesFileMaintenanceAndHelpOnly)
{
    FakeRuleContext session;
    session.strs.insert(QStringLiteral("locality_version"), QStringLiteral("HU"));
    session.brand = QStringLiteral("DEMO");
    const TMenuState state = evaluate(session);

    EXPECT_EQ(Join(topLevel(state)), "FileMenu ParamsMenu Help");
    QStringList maintenance = visibleLeaves(state, QStringLiteral("ParamsMenu"));
    maintenance.sort();
    QStringList expected{QStringLiteral("&Gyorsbillentyűk"),
                         QStringLiteral("Időnaptár beállítások"),
                         QStringLiteral("&Log Viewer..."),
                         QStringLiteral("&Client Manager..."),
                         QStringLiteral("Tranzakciók log"),
                         QStringLiteral("Számla xml beolvasás"),
                         QStringLiteral("webview"),
                         QStringLiteral("Gyártói interfészek › BYD › BDY árlista betültés")};
    expected.sort();
    EXPECT_EQ(maintenance, expected) << Join(maintenance);

    const QStringList help = visibleLeaves(state, QStringLiteral("Help"));
    EXPECT_TRUE(help.contains(QStringLiteral("Help"))) << Join(help);
    EXPECT_TRUE(help.contains(QStringLiteral("System information"))) << Join(help);
    EXPECT_FALSE(help.contains(QStringLiteral("&Riport error"))) << Join(help);

    // With error reporting active the manual report appears.
    session.errorReporting = true;
    EXPECT_TRUE(
        visibleLeaves(evaluate(session), QStringLiteral("Help")).contains(QStringLiteral("&Riport error")));
}

TEST(MenuProfiles, CustomerRightAddsThePartnerMenus)
{
    FakeRuleContext session;
    session.rights.insert(QStringLiteral("customer_view"));
    const TMenuState state = evaluate(session);

    EXPECT_TRUE(topLevel(state).contains(QStringLiteral("partner1"))) << Join(topLevel(state));
    EXPECT_EQ(Join(visibleLeaves(state, QStringLiteral("partner1"))), "Partnerek");
    const QStringList maintenancePartner = visibleLeaves(state, QStringLiteral("Relatedtocustomer1"));
    EXPECT_TRUE(maintenancePartner.contains(QStringLiteral("Partnerek"))) << Join(maintenancePartner);
    EXPECT_TRUE(maintenancePartner.contains(QStringLiteral("Adatkezelők"))) << Join(maintenancePartner);
}

TEST(MenuProfiles, PartsMenuNeedsTheStockInterfaceAndModule)
{
    FakeRuleContext session;
    session.rights.insert(QStringLiteral("store_inf"));
    EXPECT_FALSE(evaluate(session).Visible(QStringLiteral("Stock1")));

    session.interfaces.insert(QStringLiteral("stock"));
    session.flags.insert(QStringLiteral("active_stock"));
    const TMenuState state = evaluate(session);
    ASSERT_TRUE(state.Visible(QStringLiteral("Stock1")));
    const QStringList parts = visibleLeaves(state, QStringLiteral("Stock1"));
    EXPECT_TRUE(parts.contains(QStringLiteral("St&ock Status"))) << Join(parts);
}

TEST(MenuProfiles, ManufacturerInterfacesFollowTheBrand)
{
    FakeRuleContext session;
    session.brand = QStringLiteral("Ford Motor");
    TMenuState state = evaluate(session);
    ASSERT_TRUE(state.Visible(QStringLiteral("mi_interfaces_ford")));
    const QStringList ford = visibleLeaves(state, QStringLiteral("mi_interfaces_ford"));
    EXPECT_TRUE(ford.contains(QStringLiteral("Munkaszám export"))) << Join(ford);
    EXPECT_TRUE(ford.contains(QStringLiteral("eCOC import"))) << Join(ford);

    // A brand without Ford in its name hides every Ford item at once.
    session.brand = QStringLiteral("KIA");
    state = evaluate(session);
    EXPECT_FALSE(state.Visible(QStringLiteral("mi_interfaces_ford")));
    EXPECT_FALSE(state.Visible(QStringLiteral("mi_labour_export")));
}

TEST(MenuProfiles, AllRightsShowTheDailyMenusButModulesNeedTheirInterfaces)
{
    AllRightsContext session;
    session.strs.insert(QStringLiteral("locality_version"), QStringLiteral("HU"));
    const TMenuState state = evaluate(session, true);
    const QStringList top = topLevel(state);
    for (const char *shown : {"partner1", "Vouchers1", "Pnztr1", "Bank1"})
        EXPECT_TRUE(top.contains(QString::fromLatin1(shown))) << shown << " in " << Join(top);
    for (const char *hidden : {"Stock1", "Service1", "CarsMenu", "Folyszmla1", "konyveles"})
        EXPECT_FALSE(top.contains(QString::fromLatin1(hidden))) << hidden << " in " << Join(top);
}

// The counter opens for a user who sells parts even before a make is chosen: it then says
// what it waits for and offers the make chooser itself (CounterCashFlowTest). The move onto
// a repair order still waits for the make in the menu.
TEST(MenuProfiles, TheCounterOpensWithoutABrandTheRepairOrderMoveWaitsForIt)
{
    FakeRuleContext session;
    session.rights = {QStringLiteral("inv_edit"), QStringLiteral("W-INV_TYPE_Raktari"), QStringLiteral("voucher_view"),
                      QStringLiteral("W-MOVETYPE_Munkalap")};
    session.interfaces.insert(QStringLiteral("stock"));
    session.flags = {QStringLiteral("main_brand_required"), QStringLiteral("active_stock")};
    TMenuState state = evaluate(session);
    EXPECT_TRUE(state.Visible(QStringLiteral("Counterwork1")));
    EXPECT_TRUE(state.Enabled(QStringLiteral("Counterwork1")));
    EXPECT_FALSE(state.Enabled(QStringLiteral("munkalapra_kiadas")));

    session.sessionBrand = true;
    state = evaluate(session);
    EXPECT_TRUE(state.Enabled(QStringLiteral("Counterwork1")));
    EXPECT_TRUE(state.Enabled(QStringLiteral("munkalapra_kiadas")));
}

TEST(MenuProfiles, AccountingMenuNeedsTheInterfaceAndTheAccountingLogin)
{
    AllRightsContext session;
    session.interfaces.insert(QStringLiteral("accounting"));
    session.accountingLogin = false;
    EXPECT_FALSE(evaluate(session, true).Visible(QStringLiteral("konyveles")));

    session.accountingLogin = true;
    const TMenuState withLogin = evaluate(session, true);
    EXPECT_TRUE(withLogin.Visible(QStringLiteral("konyveles")));
    EXPECT_TRUE(withLogin.Enabled(QStringLiteral("konyveles")));
    // A refresh keeps what the accounting step decided.
    EXPECT_TRUE(EvaluateMenu(menu(), session, withLogin, false).Visible(QStringLiteral("konyveles")));
}
