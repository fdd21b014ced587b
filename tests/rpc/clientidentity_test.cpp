/*
 * Tests the client identity a session reports: its ids, credentials, printers, computer name,
 * addresses and DNS domain, and whether the current brand uses finance. The getters under test
 * read process-wide records, so the fixture clears these around each test and swaps the real name
 * lookups for tables the test fills. Full host name, local address and domain build on one another
 * through those lookups, and call counters show when a result is kept and when it is asked for
 * again. The parsing helpers for names and route tables take plain text and need no fixture.
 */
#include "rpc/clientidentity.h"

#include "base/jsondoc.h"
#include "rpc/memtable.h"

#include <QRegularExpression>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Builds an address value whose bytes lie in memory in the order a, b, c, d, whatever the
// machine's byte order. The number itself therefore differs by machine: 10, 0, 0, 5 is 0x0500000A
// on a little-endian one. Compare such values only with others made the same way, not with a
// literal.
quint32 ipValue(unsigned char a, unsigned char b, unsigned char c, unsigned char d)
{
    const unsigned char bytes[4] = {a, b, c, d};
    quint32 value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Fake name lookups that count how often they are asked.
class ClientIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Several tests expect the first question to fail, so nothing kept by an earlier test may
        // survive into this one.
        qiro::ClearIdentityRecords();
        qiro::detail::HostLookups lookups;
        // The lookups capture the fixture and read its members when called, so a test may change
        // hostName or the tables after SetUp. It also means they must be taken out before the
        // fixture is destroyed.
        lookups.HostName = [this] { return hostName; };
        lookups.Forward = [this](const QString &host, QString &canonical, QList<quint32> &addresses) {
            // Counted before the table is searched, so failed lookups count as well.
            ++forwardCalls;
            // The outputs are emptied before the search, so a miss leaves no values from an
            // earlier call.
            canonical.clear();
            addresses.clear();
            if (!forward.contains(host))
                return false;
            canonical = forward.value(host).first;
            addresses = forward.value(host).second;
            return true;
        };
        lookups.Reverse = [this](quint32 address, QString &name, QStringList &aliases) {
            ++reverseCalls;
            // Unlike the forward lookup, a miss leaves name and aliases untouched. The code under
            // test has to empty the name itself, which the "stale" text in the reverse lookup test
            // relies on.
            if (!reverse.contains(address))
                return false;
            name = reverse.value(address).first;
            aliases = reverse.value(address).second;
            return true;
        };
        // Installing a set of lookups hands back the one it replaces; it is held for TearDown.
        previous = qiro::detail::SetHostLookups(lookups);
    }
    void TearDown() override
    {
        // Puts back the earlier lookups while the fixture still exists, since the installed ones
        // point into it.
        qiro::detail::SetHostLookups(previous);
        qiro::ClearIdentityRecords();
        // The printer provider and brand source are reset here for every test, so tests that set
        // them need no clean-up of their own. The brand source matters most: it points to a member
        // of the derived fixture.
        qiro::SetPrinterListProvider({});
        qiro::SetBrandListSource(nullptr);
    }

    QString hostName = QStringLiteral("ws1");
    // Host name asked for, mapped to its canonical name and its addresses in order.
    QHash<QString, QPair<QString, QList<quint32>>> forward;
    // Address value, mapped to its primary name and its aliases.
    QHash<quint32, QPair<QString, QStringList>> reverse;
    int forwardCalls = 0;
    int reverseCalls = 0;
    qiro::detail::HostLookups previous;
};

// The session document's identity members, as the re-authentication sends them.
QString identityJson()
{
    // The members appear in the JSON in the order they are added here, and the tests compare the
    // whole text, so reordering these lines breaks them.
    qiro::NamedValueDocument document;
    document.add(QStringLiteral("site_id"), GetSessionSiteId());
    document.add(QStringLiteral("authentication_data"), GetAuthenticationData());
    document.add(QStringLiteral("language_id"), GetSessionLanguageId());
    document.add(QStringLiteral("brand_id"), GetSessionBrandId());
    document.add(QStringLiteral("local_printer_data"), GetLocalPrinterData());
    return document.toJson();
}

TEST_F(ClientIdentityTest, SessionIdsAreNullWhenZero)
{
    struct Case
    {
        qint32 site, language, brand;
        const char *expected;
    };
    // Only zero turns into null; negative ids go out as numbers, as -1 and -5 do in the last row.
    // The texts leave out the braces and the printer member, which the loop adds.
    const Case cases[] = {
        {0, 0, 0, R"("site_id":null,"authentication_data":["bob","pw"],"language_id":null,"brand_id":null)"},
        {12, 0, 0, R"("site_id":12,"authentication_data":["bob","pw"],"language_id":null,"brand_id":null)"},
        {0, 2, 0, R"("site_id":null,"authentication_data":["bob","pw"],"language_id":2,"brand_id":null)"},
        {3, 1, 7, R"("site_id":3,"authentication_data":["bob","pw"],"language_id":1,"brand_id":7)"},
        {-1, 0, -5, R"("site_id":-1,"authentication_data":["bob","pw"],"language_id":null,"brand_id":-5)"},
    };
    qiro::LoginRecord login;
    login.UserName = QStringLiteral("bob");
    login.Password = QStringLiteral("pw");
    login.SiteId = 99; // the login's own site id is not what the session sends
    qiro::SetLoginData(login);
    for (const Case &c : cases) {
        // Site and brand are set together and the language apart; the login set before the loop
        // stays in force for all cases.
        qiro::SetUserData({c.site, c.brand});
        qiro::SetLanguageData({c.language});
        const QString expected =
            QStringLiteral("{%1,\"local_printer_data\":[]}").arg(QLatin1String(c.expected));
        EXPECT_EQ(identityJson(), expected);
    }
}

TEST_F(ClientIdentityTest, ClearedRecordsSendEmptyCredentials)
{
    qiro::SetLoginData({QStringLiteral("bob"), QStringLiteral("pw"), 1, true, QString()});
    qiro::SetUserData({4, 5});
    // After clearing, ids become null but the credentials remain a two-element array of empty
    // strings, so the document keeps its shape.
    qiro::ClearIdentityRecords();
    EXPECT_EQ(identityJson(),
              QStringLiteral(R"({"site_id":null,"authentication_data":["",""],"language_id":null,)"
                             R"("brand_id":null,"local_printer_data":[]})"));
}

TEST_F(ClientIdentityTest, PrintersInTheListsOrder)
{
    // Without a provider the answer is an empty array, not null.
    EXPECT_EQ(qiro::toJsonText(GetLocalPrinterData()), QStringLiteral("[]"));
    qiro::SetPrinterListProvider([] {
        // Deliberately not alphabetical: a sorted result would put HP Laser first and fail.
        return QStringList{QStringLiteral("Zebra"), QStringLiteral("HP Laser")};
    });
    EXPECT_EQ(qiro::toJsonText(GetLocalPrinterData()), QStringLiteral(R"(["Zebra","HP Laser"])"));
    qiro::SetPrinterListProvider([] { return QStringList(); });
    EXPECT_EQ(qiro::toJsonText(GetLocalPrinterData()), QStringLiteral("[]"));
    // An empty provider has to be treated like none at all, not called.
    qiro::SetPrinterListProvider({});
    EXPECT_EQ(qiro::toJsonText(GetLocalPrinterData()), QStringLiteral("[]"));
}

TEST_F(ClientIdentityTest, LocalComputerDataIsComputerUserAndAddress)
{
    // Longer than sixteen characters, so the cut shows: "workstation-" is twelve and "numb" makes
    // sixteen.
    hostName = QStringLiteral("workstation-number-17.branch.example.com");
    const qiro::NamedValueDocument data = qiro::documentOf(GetLocalComputerData());
    ASSERT_TRUE(data.isArray());
    ASSERT_EQ(data.count(), 3);
    EXPECT_EQ(data.value(0).toString(), QStringLiteral("workstation-numb"));
    EXPECT_EQ(data.value(1).toString(), GetWindowsUserName());
    // Checks only the shape of the address, four groups of one to three digits, not its value.
    const QRegularExpression dotted(QStringLiteral(R"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$)"));
    EXPECT_TRUE(dotted.match(data.value(2).toString()).hasMatch()) << data.value(2).toString().toStdString();
}

TEST(ComputerNameTest, CutToSixteenCharacters)
{
    struct Case
    {
        const char *host, *expected;
    };
    // The rows sit on both sides of the limit: sixteen letters stay whole, the seventeenth is
    // dropped. In the last row the cut falls just after the second hyphen, which is kept.
    const Case cases[] = {
        {"", ""},
        {"ws1", "ws1"},
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "abcdefghijklmnop"},
        {"dealer-workshop-frontdesk.example.org", "dealer-workshop-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qiro::detail::cutComputerName(QString::fromLatin1(c.host)), QString::fromLatin1(c.expected))
            << c.host;
}

TEST(IpValueTest, DottedTextInMemoryOrder)
{
    struct Case
    {
        unsigned char a, b, c, d;
        const char *expected;
    };
    // The first two rows would show reversed bytes; the last two read the same in either direction
    // and cover the ends of the range.
    const Case cases[] = {
        {10, 0, 0, 5, "10.0.0.5"},
        {192, 168, 1, 254, "192.168.1.254"},
        {0, 0, 0, 0, "0.0.0.0"},
        {255, 255, 255, 255, "255.255.255.255"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IpValueToText(ipValue(c.a, c.b, c.c, c.d)), QString::fromLatin1(c.expected));
}

TEST(DefaultRouteTest, InterfaceOfTheDefaultRoute)
{
    // The layout is that of the Linux kernel's route table in /proc/net/route: tab-separated
    // columns, with addresses, masks and flags in hexadecimal. On a little-endian machine an
    // address appears with its last byte first, so 0001A8C0 is the network 192.168.1.0. The lowest
    // flag bit means the route is up.
    const QString header = QStringLiteral(
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT           \n");
    struct Case
    {
        const char *name;
        QString routes;
        const char *expected;
    };
    // A default route needs destination and mask both zero and the up bit set. Flags 0002 lack
    // that bit, and mask 00000080 covers only half the addresses although the destination is zero.
    // Among several the lowest metric wins: 100 beats 600, and of the two routes with 100 the one
    // listed first is expected. The malformed rows have too few columns, a destination that is not
    // hexadecimal and a metric that is not a number; the good line after them is still found, even
    // without a line break at its end.
    const Case cases[] = {
        {"one default route",
         header + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                  "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         "eth0"},
        {"lowest metric wins",
         header + "wlan0\t00000000\t0100000A\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                  "enp3s0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                  "tun0\t00000000\t00000000\t0001\t0\t0\t100\t00000000\t0\t0\t0\n",
         "enp3s0"},
        {"default route that is down",
         header + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", ""},
        {"half of the address space is no default route",
         header + "tun0\t00000000\t0100080A\t0003\t0\t0\t0\t00000080\t0\t0\t0\n"
                  "tun0\t00000080\t0100080A\t0003\t0\t0\t0\t00000080\t0\t0\t0\n",
         ""},
        {"local networks only", header + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         ""},
        {"header only", header, ""},
        {"empty text", QString(), ""},
        {"malformed lines are skipped",
         header + "eth0\t00000000\n"
                  "bad\tzzzz\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                  "eth1\t00000000\t0101A8C0\t0003\t0\t0\tx\t00000000\t0\t0\t0\n"
                  "eth2\t00000000\t0101A8C0\t0003\t0\t0\t5\t00000000\t0\t0\t0",
         "eth2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qiro::detail::defaultRouteInterface(c.routes), QString::fromLatin1(c.expected)) << c.name;
}

TEST(DefaultRouteTest, AddressOfTheInterfaceElseLoopback)
{
    const QString routes =
        QStringLiteral("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                       "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    // eth0 has two addresses and the first listed is expected. The entries before it show that the
    // interface is matched by name, not taken from the top of the list.
    const QList<qiro::detail::InterfaceAddress> addresses = {
        {QStringLiteral("lo"), ipValue(127, 0, 0, 1)},
        {QStringLiteral("docker0"), ipValue(172, 17, 0, 1)},
        {QStringLiteral("eth0"), ipValue(192, 168, 1, 23)},
        {QStringLiteral("eth0"), ipValue(192, 168, 1, 24)},
    };
    EXPECT_EQ(qiro::detail::defaultRouteAddress(routes, addresses), QStringLiteral("192.168.1.23"));
    // The first two entries leave out eth0, so the route names an interface without an address.
    // This gives loopback, as does the next check, where there is no route at all.
    EXPECT_EQ(qiro::detail::defaultRouteAddress(routes, addresses.mid(0, 2)), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(qiro::detail::defaultRouteAddress(QString(), addresses), QStringLiteral("127.0.0.1"));
}

TEST(DnsDomainTest, DomainPartOfAName)
{
    struct Case
    {
        const char *name, *expected;
    };
    // Everything after the first dot is the domain, so further dots stay in it. No dot, or nothing
    // after it, gives an empty text.
    const Case cases[] = {
        {"ws1.branch.example.com", "branch.example.com"},
        {"ws1.example", "example"},
        {"ws1", ""},
        {"", ""},
        {"ws1.", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qiro::detail::domainOfHostName(QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.expected))
            << c.name;
}

TEST_F(ClientIdentityTest, FullHostNameIsKeptOnceFound)
{
    EXPECT_EQ(GetFullHostName(), QString());
    EXPECT_EQ(GetFullHostName(), QString());
    EXPECT_EQ(forwardCalls, 2); // a failure is asked again
    forward.insert(QStringLiteral("ws1"), {QStringLiteral("ws1.branch.example.com"), {ipValue(10, 1, 2, 3)}});
    EXPECT_EQ(GetFullHostName(), QStringLiteral("ws1.branch.example.com"));
    // With the table emptied a new lookup would fail, so the right answer can only be the kept
    // one. The count stays at three: two failures and one success.
    forward.clear();
    EXPECT_EQ(GetFullHostName(), QStringLiteral("ws1.branch.example.com"));
    EXPECT_EQ(forwardCalls, 3);
}

TEST_F(ClientIdentityTest, HostToIpAddressGivesTheFirstAddress)
{
    forward.insert(QStringLiteral("srv"),
                   {QStringLiteral("srv.example.com"), {ipValue(10, 0, 0, 7), ipValue(10, 0, 0, 8)}});
    EXPECT_EQ(HostToIpAddress(QStringLiteral("srv")), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(HostToIpAddress(QStringLiteral("nowhere")), QString());
}

TEST_F(ClientIdentityTest, LocalIpValueOfTheFullHostName)
{
    // No address is known yet, which is reported as 0xFFFFFFFF. The failure is not kept, since the
    // same call succeeds once the tables are filled.
    EXPECT_EQ(GetLocalIpValue(), 0xFFFFFFFFu);
    // The lookup takes two steps: ws1 yields the full name ws1.lan, and that name yields the
    // address. The loopback address entered under the short name must not be returned.
    forward.insert(QStringLiteral("ws1"), {QStringLiteral("ws1.lan"), {ipValue(127, 0, 1, 1)}});
    forward.insert(QStringLiteral("ws1.lan"),
                   {QStringLiteral("ws1.lan"), {ipValue(192, 168, 5, 9), ipValue(192, 168, 5, 10)}});
    EXPECT_EQ(GetLocalIpValue(), ipValue(192, 168, 5, 9));
    forward.clear();
    EXPECT_EQ(GetLocalIpValue(), ipValue(192, 168, 5, 9));
}

TEST_F(ClientIdentityTest, IpValueToHostNameFallsBackToTheFirstAlias)
{
    reverse.insert(ipValue(10, 0, 0, 1), {QStringLiteral("gw.example.com"), {QStringLiteral("router")}});
    reverse.insert(ipValue(10, 0, 0, 2), {QString(), {QStringLiteral("printer"), QStringLiteral("p2")}});
    reverse.insert(ipValue(10, 0, 0, 3), {QString(), {}});
    struct Case
    {
        quint32 value;
        bool found;
        const char *name;
    };
    // The primary name goes before the aliases, and only the first alias stands in for it. An
    // address with neither still counts as found, with an empty name; the last row is not in the
    // table, so it is not found.
    const Case cases[] = {
        {ipValue(10, 0, 0, 1), true, "gw.example.com"},
        {ipValue(10, 0, 0, 2), true, "printer"},
        {ipValue(10, 0, 0, 3), true, ""},
        {ipValue(10, 0, 0, 4), false, ""},
    };
    for (const Case &c : cases) {
        // Filled beforehand to show that the name is overwritten even when the lookup fails.
        QString name = QStringLiteral("stale");
        EXPECT_EQ(IpValueToHostName(c.value, name), c.found) << IpValueToText(c.value).toStdString();
        EXPECT_EQ(name, QString::fromLatin1(c.name));
    }
    const int asked = reverseCalls;
    QString name;
    EXPECT_FALSE(IpValueToHostName(0xFFFFFFFFu, name));
    EXPECT_EQ(reverseCalls, asked); // an unknown value is not looked up
}

TEST_F(ClientIdentityTest, DnsDomainIsKeptOnceNotEmpty)
{
    // The domain comes from the chain host name, address, reverse name. Here the reverse name is
    // plain "ws1", which has no domain part.
    forward.insert(QStringLiteral("ws1"), {QStringLiteral("ws1"), {ipValue(10, 9, 8, 7)}});
    reverse.insert(ipValue(10, 9, 8, 7), {QStringLiteral("ws1"), {}});
    EXPECT_EQ(GetDnsDomain(), QString());
    EXPECT_EQ(GetDnsDomain(), QString());
    EXPECT_EQ(reverseCalls, 2); // no dot: asked again
    // Replaces the entry for the same address, so the third reverse lookup finds a name with a
    // domain. That one is kept, and the count stays at three after the table is emptied.
    reverse.insert(ipValue(10, 9, 8, 7), {QStringLiteral("ws1.branch.example.com"), {}});
    EXPECT_EQ(GetDnsDomain(), QStringLiteral("branch.example.com"));
    reverse.clear();
    EXPECT_EQ(GetDnsDomain(), QStringLiteral("branch.example.com"));
    EXPECT_EQ(reverseCalls, 3);
}

TEST_F(ClientIdentityTest, DnsDomainEmptyWithoutAnAddress)
{
    // The forward table is empty, so there is no local address and the reverse lookup must not be
    // tried.
    EXPECT_EQ(GetDnsDomain(), QString());
    EXPECT_EQ(reverseCalls, 0);
}

// Adds a brand list to the identity fixture: an in-memory table reached through a data source, as
// BrandUsesFinance reads it. The inherited TearDown detaches the source before these members are
// destroyed.
class BrandUsesFinanceTest : public ClientIdentityTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it clears the records, leaving no current brand
        // until a test sets one.
        ClientIdentityTest::SetUp();
        brands.FieldDefs().Add(QStringLiteral("brand_id"), ftInteger);
        brands.FieldDefs().Add(QStringLiteral("use_fin"), ftString, 1);
        brands.Open();
        source.SetDataSet(&brands);
        qiro::SetBrandListSource(&source);
    }
    // Declared before the source so that it is destroyed after it; the source never outlives the
    // table it refers to.
    TZMemTable brands;
    TZDataSource source;
};

TEST_F(BrandUsesFinanceTest, ByCurrentBrandElseAnyBrand)
{
    struct Case
    {
        const char *name;
        QList<QVariantList> rows;
        qint32 brand;
        bool expected;
    };
    // With a brand set, only its own row decides, and a brand missing from the list gives false
    // even if the others use finance. Brand 0 means none is set, and then one row with a non-empty
    // use_fin is enough: in the fourth case that is the third row, whose "N" counts too.
    const Case cases[] = {
        {"brand uses finance", {{1, ""}, {2, "Y"}, {3, ""}}, 2, true},
        {"brand without finance", {{1, "Y"}, {2, ""}, {3, "Y"}}, 2, false},
        {"brand not in the list", {{1, "Y"}, {3, "Y"}}, 2, false},
        {"no brand: a later row uses finance", {{1, ""}, {2, ""}, {3, "N"}}, 0, true},
        {"no brand: no row uses finance", {{1, ""}, {2, ""}}, 0, false},
        {"empty list", {}, 0, false},
        {"empty list with a brand", {}, 1, false},
    };
    for (const Case &c : cases) {
        // Rows of the previous case would otherwise still be in the list and could change the
        // answer.
        brands.EmptyTable();
        for (const QVariantList &row : c.rows)
            brands.AppendRecord(row);
        qiro::SetUserData({1, c.brand});
        EXPECT_EQ(BrandUsesFinance(), c.expected) << c.name;
    }
}

TEST_F(BrandUsesFinanceTest, LeavesTheListsCursorAlone)
{
    for (const QVariantList &row : {QVariantList{1, ""}, QVariantList{2, "Y"}, QVariantList{3, ""}})
        brands.AppendRecord(row);
    // Brand 3 is in the last row, so the search has to go past the first one. The cursor must
    // still be on record 1 afterwards, as others using the same list would see it move.
    brands.First();
    qiro::SetUserData({1, 3});
    EXPECT_FALSE(BrandUsesFinance());
    EXPECT_EQ(brands.RecNo(), 1);
}

TEST_F(BrandUsesFinanceTest, FalseWithoutAList)
{
    // No brand is set, so this row would give true if it were read. The false answers below thus
    // come from the list being closed, absent, or a source without a data set.
    brands.AppendRecord({1, "Y"});
    brands.Close();
    EXPECT_FALSE(BrandUsesFinance()); // closed list
    qiro::SetBrandListSource(nullptr);
    EXPECT_FALSE(BrandUsesFinance());
    TZDataSource unbound;
    qiro::SetBrandListSource(&unbound);
    EXPECT_FALSE(BrandUsesFinance());
}

} // namespace
