// The cached lookup lists: keys, one fetch per key, reloads in place, drops.

#include "shellfixture.h"

#include "base/jsondoc.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"

#include <functional>

using shelltest::ShellServerTest;

namespace {

// A key is "ds_", the name, then an underscore and the text of each of the four parameters, blank
// ones included. So "y", an empty text, 5 and nothing give "ds_get_site_y__5_". A comma becomes
// "_", other special characters "_" and their hex code (a space "_20", é "_E9"), and the text
// "None" counts as blank.
TEST(LookupKeyTest, KeysFollowTheNamingRule)
{
    const struct
    {
        const char *name;
        QVariant p1, p2, p3, p4;
        const char *key;
    } cases[] = {
        {"get_currency", {}, {}, {}, {}, "ds_get_currency____"},
        {"get_site", QStringLiteral("y"), QString(), 5, {}, "ds_get_site_y__5_"},
        {"get_inv_type", 0, {}, {}, {}, "ds_get_inv_type____"}, // 0 is blank
        {"get_bank", QStringLiteral("a,b"), QString(), QString(), QString(), "ds_get_bank_a_b___"},
        {"get_bank", QStringLiteral("a b"), {}, {}, {}, "ds_get_bank_a_20b___"},
        {"get_bank", QStringLiteral("é"), {}, {}, {}, "ds_get_bank__E9___"},
        {"get_bank", QStringLiteral("None"), {}, {}, {}, "ds_get_bank____"},
        {"get_part_suppliers", {}, {}, {}, QStringLiteral("x"), "ds_get_part_suppliers____x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tbase_datas_modul::LookupKey(QString::fromLatin1(c.name), c.p1, c.p2, c.p3, c.p4),
                  QString::fromLatin1(c.key))
            << c.key;
}

QVariant rowsReply(const QString &value)
{
    // The value is put into the JSON text unescaped and the parse result is dereferenced
    // unchecked, so callers must pass plain text without quotes or backslashes.
    return *qiro::NamedValueDocument::parse(
        QStringLiteral(R"({"cols":[{"name":"v","kind":"CHAR","size":10}],"rows":[["%1"]]})").arg(value));
}

TEST(LookupCacheTest, EqualKeysOfDifferentParametersStayApart)
{
    // There is no session to fetch through: the rows come from the replies handed in, and a lookup
    // without a reply has to be answered from the cache.
    Tbase_datas_modul cache(nullptr, nullptr);
    // "a,b" + "c" and "a" + "b,c" make the same key text.
    TDataSource *first =
        cache.FetchLookupDS(QStringLiteral("get_x"), rowsReply(QStringLiteral("first")), QStringLiteral("a,b"), QStringLiteral("c"));
    TDataSource *second =
        cache.FetchLookupDS(QStringLiteral("get_x"), rowsReply(QStringLiteral("second")), QStringLiteral("a"), QStringLiteral("b,c"));
    // Both keys read "ds_get_x_a_b_c__". If the key text alone identified an entry, the second
    // reply would replace the rows of the first.
    ASSERT_NE(first, second);
    EXPECT_EQ(first->DataSet()->FieldByName(QStringLiteral("v"))->AsString(), QStringLiteral("first"));
    EXPECT_EQ(second->DataSet()->FieldByName(QStringLiteral("v"))->AsString(), QStringLiteral("second"));
    // Asked again without a reply and without reload: the cached entry, no call.
    EXPECT_EQ(cache.FetchLookupDS(QStringLiteral("get_x"), QVariant(), QStringLiteral("a,b"), QStringLiteral("c")), first);
}

TEST(LookupCacheTest, InvalidationMatchesKeyTexts)
{
    Tbase_datas_modul cache(nullptr, nullptr);
    // Only the first parameter varies, as the drops below tell entries apart by name and first
    // parameter.
    const auto load = [&cache](const char *name, const QVariant &p1) {
        cache.FetchLookupDS(QString::fromLatin1(name), rowsReply(QStringLiteral("x")), p1);
    };
    const struct
    {
        const char *what;
        std::function<void()> drop;
        // Entries left after this drop and the ones before it: the cases run in order on the same
        // cache, 5, then 4, then 1.
        int left;
    } cases[] = {
        // The integer 0 makes an empty key text: "0" is another key, the empty text is it.
        {"text 0", [&cache] { cache.InvalidateLookupDS(QStringLiteral("get_inv_type"), QStringLiteral("0")); }, 5},
        {"empty", [&cache] { cache.InvalidateLookupDS(QStringLiteral("get_inv_type")); }, 4},
        // Every key holding the text: get_user also takes get_user_sites and get_user_statcode.
        {"all get_user", [&cache] { cache.InvalidateLookupDSAll(QStringLiteral("get_user")); }, 1},
    };
    load("get_inv_type", 0);
    load("get_user", 5);
    load("get_user_sites", QVariant());
    load("get_user_statcode", 2);
    load("get_site", QStringLiteral("y"));
    // Five loads must give five entries, otherwise the counts that follow mean nothing.
    ASSERT_EQ(cache.EntryCount(), 5);
    for (const auto &c : cases) {
        c.drop();
        EXPECT_EQ(cache.EntryCount(), c.left) << c.what;
    }
    // A first parameter's text narrows the drop: "get_site_y" leaves other sites.
    load("get_site", QStringLiteral("n"));
    // Two entries remain at this point, the sites "y" and "n", and only the first holds this text.
    cache.InvalidateLookupDSAll(QStringLiteral("get_site_y"));
    EXPECT_EQ(cache.EntryCount(), 1);
}

TEST_F(ShellServerTest, ALookupIsFetchedOnceAndReloadedInPlace)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A cache of the test's own on the logged-in session, so its calls reach the journal while its
    // entries start from none.
    Tbase_datas_modul cache(clients.back().session.get(), &dm);
    // The makes the main site sells.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // The expected count is asked from the server, so added makes do not break the test.
    const int mainSiteMakes = admin.query(QStringLiteral("select count(*) from site_brand where site_id = 1"))
                                  .value(QStringLiteral("result"))
                                  .toObject()
                                  .value(QStringLiteral("rows"))
                                  .toArray()
                                  .at(0)
                                  .toArray()
                                  .at(0)
                                  .toInt();
    // Site 2 has a single make; with more than one here, the rows of the two sites cannot be
    // confused.
    ASSERT_GT(mainSiteMakes, 1);
    // Drops the login and the count query from the record, so that the journal read below holds
    // lookups only.
    methodsSinceLastLook();

    TDataSource *brands = cache.GetSystemBrandsDS(0); // 0: the session's site (1)
    EXPECT_EQ(brands->DataSet()->RecordCount(), mainSiteMakes);
    EXPECT_EQ(cache.GetSystemBrandsDS(1), brands);
    EXPECT_EQ(cache.GetSystemBrandsDS(2)->DataSet()->RecordCount(), 1);
    EXPECT_NE(cache.GetSystemBrandsDS(-5), brands); // below 0: sent as 0, the server's choice
    const QJsonArray journal = server.journal(true);
    // Four requests and one more make three calls at most per distinct site sent: 0 is turned into
    // 1 and sent, 1 is then found in the cache, 2 is sent, and -5 is sent as 0.
    ASSERT_EQ(journal.size(), 3);
    EXPECT_TRUE(journal.at(0).toObject().value(QStringLiteral("body")).toString().contains(QLatin1String("\"params\":[1]")));
    EXPECT_TRUE(journal.at(2).toObject().value(QStringLiteral("body")).toString().contains(QLatin1String("\"params\":[0]")));

    // A reload fetches again but returns the same data source, so controls already bound to it
    // stay connected and see the new rows.
    EXPECT_EQ(cache.GetSystemBrandsDS(1, true), brands);
    EXPECT_EQ(methodsSinceLastLook(), QStringList{QStringLiteral("ClientSupportInterface.get_system_brands")});
    EXPECT_EQ(brands->DataSet()->RecordCount(), mainSiteMakes);

    TDataSource *styles = cache.GetStyleSheetDS(1);
    // The shell's eleven styles of the set (other areas add their own rows).
    QStringList styleIds;
    for (int p = 0; p < styles->DataSet()->RecordCount(); ++p)
        styleIds << styles->DataSet()->ValueAt(p, styles->DataSet()->FindField(QStringLiteral("STYLE_TYPE_ID"))).toString();
    for (const char *id : {"2", "4", "6", "7", "8", "9", "10", "12", "30", "31", "32"})
        EXPECT_TRUE(styleIds.contains(QLatin1String(id))) << id;
    EXPECT_EQ(styles->DataSet()->FieldByName(QStringLiteral("FONTNAME"))->AsString(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(cache.GetStyleSheetDS(1), styles);

    // The start-up reply's site lists are stored without a call.
    methodsSinceLastLook();
    // Stored under the key that GetUserSitesDS asks for, which is why the getter below returns
    // this very object.
    TDataSource *userSites = cache.LoadUserSitesDS(JsonReadVar(dm.InitData(), QStringLiteral("user_sites")), true);
    cache.LoadSystemSitesDS(JsonReadVar(dm.InitData(), QStringLiteral("system_sites")), true);
    EXPECT_EQ(cache.GetUserSitesDS(), userSites);
    EXPECT_EQ(userSites->DataSet()->RecordCount(), 2);
    EXPECT_EQ(cache.GetSystemSitesDS()->DataSet()->RecordCount(), 2);
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());

    // Dropping: every entry whose key holds the name.
    const int before = cache.EntryCount();
    cache.InvalidateLookupDS(QStringLiteral("get_system_brands"), QStringLiteral("2"));
    EXPECT_EQ(cache.EntryCount(), before - 1);
    cache.InvalidateLookupDSAll(QStringLiteral("get_system"));
    EXPECT_EQ(cache.EntryCount(), 2); // style sheet and user sites
    // The entry is gone, so the same request that was answered from the cache before costs one
    // call again.
    cache.GetSystemBrandsDS(1);
    EXPECT_EQ(methodsSinceLastLook(), QStringList{QStringLiteral("ClientSupportInterface.get_system_brands")});
}

} // namespace
