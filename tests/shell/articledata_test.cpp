// The article routines of the item forms against the reference server, and the
// markup and margin conversions.

#include "globaldatafixture.h"

#include "base/jsondoc.h"
#include "controls/znumedit.h"
#include "shell/neighbourservices.h"

namespace {

using shelltest::GlobalDataTest;

// Markup is the gain on the cost and margin the gain on the sale price, so margin = 100 * m / (100
// + m) and markup = 100 * g / (100 - g). A markup of 25 on a cost of 100 sells at 125, and 25 /
// 125 is a margin of 20; at a markup of -50 the price is 50 and the loss of 50 is a margin of
// -100. Each pair is checked in both directions.
TEST(MarkupMarginTest, ConversionsBothWays)
{
    const struct
    {
        double markup, margin;
    } pairs[] = {{25, 20}, {0, 0}, {100, 50}, {-50, -100}};
    for (const auto &p : pairs) {
        EXPECT_NEAR(Tdata_mod::MarkupToMarginPct(p.markup), p.margin, 1e-9) << p.markup;
        EXPECT_NEAR(Tdata_mod::MarginToMarkupPct(p.margin), p.markup, 1e-9) << p.margin;
    }
    // Where the divisor is zero or less the answer is 0: a margin of 100 would divide by 0, and
    // 120 would give 120 / -20, a markup of -600. A markup of -100 has the same zero divisor the
    // other way.
    EXPECT_EQ(Tdata_mod::MarginToMarkupPct(100), 0.0);
    EXPECT_EQ(Tdata_mod::MarginToMarkupPct(120), 0.0);
    EXPECT_EQ(Tdata_mod::MarkupToMarginPct(-100), 0.0);
}

TEST_F(GlobalDataTest, ArticlePricesStockAndNames)
{
    Tdata_mod &dm = start();
    EXPECT_DOUBLE_EQ(dm.GetSupplierPrice(1, 1, QString(), 0), 14250.5); // price type 1 for 0
    EXPECT_DOUBLE_EQ(dm.GetSupplierPrice(0, 0, QStringLiteral("1K0615301AA"), 2), 13900.0);
    // The last call is the one by article number, made with both ids 0. A 0 id has to leave as
    // null, not as the number 0.
    const QJsonObject sent = procedureCalls(QStringLiteral("get_supplier_price")).last();
    EXPECT_TRUE(sent.value(QStringLiteral("artid")).isNull());
    EXPECT_TRUE(sent.value(QStringLiteral("psup")).isNull());

    // Free at the user's site: the 6 whole pieces its stores keep (not the other site's 7) less the 2
    // that a buyer order reserves without naming a site.
    EXPECT_DOUBLE_EQ(dm.GetPartFreeStock(1), 6 - 2);
    // The type selects what the owner id means: type 3 is asked with a person's id. Types 6, 0 and
    // 8 yield 0 here.
    const struct
    {
        int article, type, owner;
        double expected;
    } stores[] = {{1, 1, 1, 6}, {1, 1, 2, 7}, {2, 3, kovacsJanosId(), 3},
                  {2, 6, 1, 0},   {1, 0, 1, 0}, {1, 8, 1, 0}};
    for (const auto &s : stores)
        EXPECT_DOUBLE_EQ(dm.GetStoreQuantity(s.article, s.type, s.owner), s.expected) << s.type;

    EXPECT_EQ(dm.GetArticleNumber(2), QStringLiteral("03L115562"));
    EXPECT_EQ(dm.GetArticleName(2, 1), QStringLiteral("Olajszűrő"));
    EXPECT_EQ(dm.GetArticleName(99, 1), QString());
    EXPECT_EQ(dm.GetArtUnitName(1, 1), QStringLiteral("darab"));
    EXPECT_EQ(dm.GetArtUnitName(1, 2), QStringLiteral("piece"));

    EXPECT_DOUBLE_EQ(dm.GetDiscountListPrice(false, 1, 0, false), 24990.0);
    EXPECT_DOUBLE_EQ(dm.GetDiscountListPrice(false, 1, dunakanyarId(), true), 20391.5); // 23990 less 15%
    // 3070.87 * 1.27 gives back 3900.00, so the net price is rounded to two decimals.
    EXPECT_DOUBLE_EQ(dm.GetDiscountListPrice(true, 2, 0, false), 3070.87); // net of 27% VAT
    EXPECT_DOUBLE_EQ(dm.GetDiscountListPrice(false, 99, 0, false), 0.0); // an error gives 0
    // The first call is the one for article 1 without a customer; its false first argument travels
    // as pbrutto "y", that is, gross.
    const QJsonObject listPrice = procedureCalls(QStringLiteral("discount_list_price")).first();
    EXPECT_EQ(listPrice.value(QStringLiteral("pbrutto")).toString(), QStringLiteral("y"));

    EXPECT_EQ(dm.GetStockDiscountName(1), QStringLiteral("Tavaszi akció"));
    // The installed interfaces are those of the start-up data.
    serverSql(QStringLiteral("delete from installed_interface where name = 'stock'"));
    // A new login is needed to see the deletion, since the module already open keeps the data it
    // started with.
    EXPECT_EQ(login(QStringLiteral("kissa"), QStringLiteral("secret")).GetStockDiscountName(1), QString());
}

TEST_F(GlobalDataTest, FreeStockIsTheSitesTheSessionWorksOn)
{
    Tdata_mod &dm = start();
    // Gives the user site 2 for the switch below; "or ignore" keeps an existing row from failing
    // the statement.
    serverSql(QStringLiteral("insert or ignore into usr_site (user_id, site_id) select user_id, 2 from users "
                             "where username = 'kissa'"));
    // The second site alone changes nothing: the stock counted is still that of the session's
    // site.
    ASSERT_DOUBLE_EQ(dm.GetPartFreeStock(1), 6 - 2);
    // Switched to the other site for the session only: its 7, less the 2 held without a site.
    clients.back().session->Call(QStringLiteral("ClientSupportInterface.set_session_site"), {2});
    EXPECT_DOUBLE_EQ(dm.GetPartFreeStock(1), 7 - 2);
    clients.back().session->Call(QStringLiteral("ClientSupportInterface.set_session_site"), {1});
    // The same module answers 4, 5 and 4 again, so the figure may not be held over from an earlier
    // call.
    EXPECT_DOUBLE_EQ(dm.GetPartFreeStock(1), 6 - 2);
}

TEST_F(GlobalDataTest, UnitChangesRescaleTheItemEdits)
{
    Tdata_mod &dm = start();
    EXPECT_DOUBLE_EQ(dm.ConvertArtUnitQuantity(3, 3, 3, 1500), 1.5); // millilitres into the oil's litres
    TZCurrencyEdit quantity, price, third;
    quantity.SetValue(2);
    price.SetValue(4490);
    third.SetValue(3);
    // Takes away the requests recorded so far, so that the check for QUANTITYARTUNIT below
    // concerns only the change to the same unit.
    server.requests(true);
    dm.ApplyUnitChangeToItemEdits(3, 2, 2, &quantity, &price, &third); // the same unit: nothing changes
    EXPECT_DOUBLE_EQ(quantity.Value(), 2.0);
    EXPECT_DOUBLE_EQ(price.Value(), 4490.0);
    EXPECT_DOUBLE_EQ(third.Value(), 3.0);
    EXPECT_TRUE(procedureCalls(QStringLiteral("QUANTITYARTUNIT")).isEmpty());
    // The factor is 1000: both quantities are multiplied (2 to 2000, 3 to 3000) and the unit price
    // is divided (4490 to 4.49), which keeps the value of the item at 8980.
    dm.ApplyUnitChangeToItemEdits(3, 2, 3, &quantity, &price, &third); // liters to millilitres
    EXPECT_DOUBLE_EQ(quantity.Value(), 2000.0);
    EXPECT_DOUBLE_EQ(price.Value(), 4.49);
    EXPECT_DOUBLE_EQ(third.Value(), 3000.0);
}

TEST_F(GlobalDataTest, PartInformationNeedsARight)
{
    Tdata_mod &dm = start(); // kissa: part_inf only
    QList<TPartInfoSearchRequest> opened;
    // The hook stands in for the search window and records each request; returning true reports
    // the window as opened.
    TNeighbourServices::PartInfoSearchHook() = [&](const TPartInfoSearchRequest &r) {
        opened << r;
        return true;
    };
    EXPECT_TRUE(dm.ShowPartInfoSearch(QStringLiteral("03L115562")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().partNumber, QStringLiteral("03L115562"));
    EXPECT_FALSE(opened.first().canEdit);
    EXPECT_TRUE(opened.first().newAllowed);
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'part_inf'"));
    Tdata_mod &without = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Emptied so that the single message counted below can only be the refusal.
    dialogs.texts.clear();
    EXPECT_FALSE(without.ShowPartInfoSearch(QString()));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(dialogs.texts.size(), 1);
    // The hook refers to the local list, so it must be emptied before the test returns.
    TNeighbourServices::PartInfoSearchHook() = {};
}

} // namespace
