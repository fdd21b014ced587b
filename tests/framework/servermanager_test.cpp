/*
 * Exercises the server list that TZApplicationServerManager keeps in servers.ini, then the proxy
 * URL and the resolver settings. ServerListTest gives each test its own temporary directory and
 * points the manager at a file in it. The tests change the list through the manager and check it
 * through the manager again or by reading the file separately. The resolver tests parse text
 * directly or go through a configured path, which outlives a test and so has to be set back at its
 * end.
 */
#include "framework/servermanager.h"

#include "base/exception.h"
#include "base/inifile.h"
#include "framework/appconfig.h"
#include "framework/dnsconfig.h"
#include "rpc/locationprovider.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers with the path given at construction, which keeps the manager under test away from the
// real servers.ini of the machine.
class ServersIniLocation : public TZSimpleLocationProvider
{
public:
    explicit ServersIniLocation(const QString &path) : m_path(path) {}
    QString GetServersIni() const override { return m_path; }

private:
    QString m_path;
};

// The order of the data members matters: locations calls iniPath() while it is being initialized
// and so needs dir, and manager receives pointers to config and locations. Being declared last,
// manager is also destroyed first, while both are still alive.
class ServerListTest : public ::testing::Test
{
protected:
    QString iniPath() const { return dir.filePath(QStringLiteral("servers.ini")); }
    QString fileText() const
    {
        QFile file(iniPath());
        // A file that cannot be opened reads as empty text, so a check for expected content fails
        // normally.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString value(const QString &section, const QString &key)
    {
        // Opens the file anew on each call, so the checks see what has reached the disk and not
        // what the manager may hold in memory.
        TZIniFile ini(iniPath());
        // The default is a text that no test stores, which sets a key that is absent apart from
        // one that is present but empty.
        return qiro::ReadIniValue(ini, section, key, QStringLiteral("<missing>"));
    }
    // Returns a copy, so a list taken here does not change with later calls on the manager.
    QStringList servers() { return *manager.GetServerList(); }
    QString defaultServer()
    {
        QString url;
        manager.GetDefaultServer(url);
        return url;
    }
    void writeFile(const QString &text)
    {
        QFile file(iniPath());
        // On failure this leaves only the helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is opened without QIODevice::Text, so the \r\n pairs in the text are written
        // unchanged.
        file.write(text.toUtf8());
    }

    QTemporaryDir dir;
    TZAppConfig config;
    ServersIniLocation locations{iniPath()};
    TZApplicationServerManager manager{&config, &locations};
};

} // namespace

TEST_F(ServerListTest, ServersIniRoundTripKeepsGroupsAndDefault)
{
    // The hub is added with a slash at the end of both its URL and its name; the checks below find
    // neither in the file.
    manager.AddServer(QStringLiteral("http://hub:8080/"), QStringLiteral("Hub/"), QStringLiteral("zsysmgr"),
                      QString(), false);
    // An empty meta name is stored as "qiro", and the slash at the end of the source is dropped.
    // The last argument makes this server the default.
    manager.AddServer(QStringLiteral("http://dealer-a:8080"), QStringLiteral("Dealer A"), QString(),
                      QStringLiteral("http://hub:8080/"), true);
    // Without a name the server is listed under its URL.
    manager.AddServer(QStringLiteral("http://dealer-b:8080"), QString(), QStringLiteral("qiro"),
                      QStringLiteral("http://hub:8080"), false);

    // A second manager reads only what is on disk.
    TZApplicationServerManager again(&config, &locations);
    QString url;
    again.GetDefaultServer(url);
    EXPECT_EQ(url, QStringLiteral("http://dealer-a:8080"));
    // Servers come back in the order they were added, not with the default first.
    EXPECT_EQ(*again.GetServerList(),
              (QStringList{QStringLiteral("http://hub:8080"), QStringLiteral("http://dealer-a:8080"),
                           QStringLiteral("http://dealer-b:8080")}));
    EXPECT_EQ(value(QStringLiteral("http://hub:8080"), QStringLiteral("instance_name")),
              QStringLiteral("Hub"));
    EXPECT_EQ(value(QStringLiteral("http://hub:8080"), QStringLiteral("meta_name")),
              QStringLiteral("zsysmgr"));
    EXPECT_EQ(value(QStringLiteral("http://hub:8080"), QStringLiteral("source")), QString());
    EXPECT_EQ(value(QStringLiteral("http://dealer-a:8080"), QStringLiteral("meta_name")),
              QStringLiteral("qiro"));
    EXPECT_EQ(value(QStringLiteral("http://dealer-a:8080"), QStringLiteral("source")),
              QStringLiteral("http://hub:8080"));
    EXPECT_EQ(value(QStringLiteral("http://dealer-b:8080"), QStringLiteral("instance_name")),
              QStringLiteral("http://dealer-b:8080"));
    // These two checks fix the layout of the file itself: CRLF line ends, and the keys of a
    // section in the order URL, name, meta name, source.
    EXPECT_TRUE(fileText().contains(QStringLiteral("[general]\r\ndefault=http://dealer-a:8080\r\n")));
    EXPECT_TRUE(
        fileText().contains(QStringLiteral("[http://dealer-a:8080]\r\ninstance_url=http://dealer-a:8080\r\n"
                                           "instance_name=Dealer A\r\nmeta_name=qiro\r\n"
                                           "source=http://hub:8080\r\n")));
}

TEST_F(ServerListTest, AddServerUpdatesOneSectionAndKeepsStoredValues)
{
    manager.AddServer(QStringLiteral("http://srv:1/"), QStringLiteral("First"), QStringLiteral("zsysmgr"),
                      QStringLiteral("http://src:1"), false);
    // Without its slash the first URL equals this one, so the second call meets the existing
    // section. It adds no entry, and the name, meta name and source stored first stay.
    manager.AddServer(QStringLiteral("http://srv:1"), QStringLiteral("Second"), QStringLiteral("qiro"),
                      QStringLiteral("http://other:1"), false);
    EXPECT_EQ(servers(), QStringList{QStringLiteral("http://srv:1")});
    EXPECT_EQ(value(QStringLiteral("http://srv:1"), QStringLiteral("instance_name")),
              QStringLiteral("First"));
    EXPECT_EQ(value(QStringLiteral("http://srv:1"), QStringLiteral("meta_name")), QStringLiteral("zsysmgr"));
    EXPECT_EQ(value(QStringLiteral("http://srv:1"), QStringLiteral("source")),
              QStringLiteral("http://src:1"));
}

TEST_F(ServerListTest, RenameAndDeleteCarryTheDefault)
{
    manager.AddServer(QStringLiteral("http://a:1"), QStringLiteral("A"), QString(), QString(), true);
    manager.AddServer(QStringLiteral("http://b:1"), QStringLiteral("B"), QString(), QString(), false);

    // The renamed server loses the slash, keeps its name and goes to the end of the list: {a, b}
    // becomes {b, c}. The default pointed at a and now points at c.
    manager.RenameServer(QStringLiteral("http://a:1"), QStringLiteral("http://c:1/"));
    EXPECT_EQ(defaultServer(), QStringLiteral("http://c:1"));
    EXPECT_EQ(servers(), (QStringList{QStringLiteral("http://b:1"), QStringLiteral("http://c:1")}));
    EXPECT_EQ(value(QStringLiteral("http://c:1"), QStringLiteral("instance_name")), QStringLiteral("A"));

    // Onto a listed server: the old entry goes, the listed one keeps its values.
    manager.RenameServer(QStringLiteral("http://c:1"), QStringLiteral("http://b:1"));
    EXPECT_EQ(servers(), QStringList{QStringLiteral("http://b:1")});
    EXPECT_EQ(value(QStringLiteral("http://b:1"), QStringLiteral("instance_name")), QStringLiteral("B"));
    // The default belonged to the entry that went, so it passes on to the listed server that took
    // its place.
    EXPECT_EQ(defaultServer(), QStringLiteral("http://b:1"));

    // Onto itself: nothing changes.
    manager.RenameServer(QStringLiteral("http://b:1"), QStringLiteral("http://b:1"));
    EXPECT_EQ(servers(), QStringList{QStringLiteral("http://b:1")});

    manager.DeleteServer(QStringLiteral("http://b:1"));
    EXPECT_TRUE(servers().isEmpty());
    // Deleting the default server also clears the default, which would otherwise name a server
    // that is no longer listed.
    EXPECT_EQ(defaultServer(), QString());
}

TEST_F(ServerListTest, LookingUpUnknownServersAddsNoSection)
{
    manager.AddServer(QStringLiteral("http://a:1"), QStringLiteral("A"), QString(), QString(), false);
    manager.DeleteServer(QStringLiteral("http://ghost:1"));
    // The target is a listed server, so this also shows that an unknown source leaves the target
    // alone.
    manager.RenameServer(QStringLiteral("http://ghost:2"), QStringLiteral("http://a:1"));
    EXPECT_EQ(servers(), QStringList{QStringLiteral("http://a:1")});
    // The list alone would not show a leftover key or default, so the whole file is searched.
    EXPECT_FALSE(fileText().contains(QStringLiteral("ghost")));
}

TEST_F(ServerListTest, NormalizeDropsTrailingSlashesAndMovesTheDefault)
{
    // Written by hand because AddServer drops the slash, so the manager itself would not produce
    // such a section. Both the section name and its instance_url carry the slash, as does the
    // default.
    writeFile(QStringLiteral(
        "[general]\r\ndefault=http://x:1/\r\n\r\n"
        "[http://x:1/]\r\ninstance_url=http://x:1/\r\ninstance_name=X\r\nmeta_name=zsysmgr\r\n\r\n"
        "[http://y:1]\r\ninstance_url=http://y:1\r\ninstance_name=Y\r\nsource=http://x:1\r\n"));
    manager.NormalizeServerSections();
    // The section that had to be renamed moves behind the one that was already in order, so y now
    // comes before x.
    EXPECT_EQ(servers(), (QStringList{QStringLiteral("http://y:1"), QStringLiteral("http://x:1")}));
    EXPECT_EQ(defaultServer(), QStringLiteral("http://x:1"));
    EXPECT_EQ(value(QStringLiteral("http://x:1"), QStringLiteral("instance_url")),
              QStringLiteral("http://x:1"));
    EXPECT_EQ(value(QStringLiteral("http://x:1"), QStringLiteral("meta_name")), QStringLiteral("zsysmgr"));
}

TEST_F(ServerListTest, GlobalConfigurationFlagsDecideWhatChanges)
{
    // Each list also holds an entry that must have no effect: a replacement with an empty target,
    // a deletion with an empty URL and a system without a URL. The system "bare" has only a URL,
    // so its name and meta name have to be filled in.
    const QString conf = QStringLiteral(R"({
        "urls_to_replace": [{"url_source": "http://old:1", "url_target": "http://new:1"},
                            {"url_source": "http://half:1", "url_target": ""}],
        "urls_to_delete": [{"url": "http://gone:1"}, {"url": ""}],
        "systems": [{"instance": {"url": "http://sys:1", "name": "Sys"}, "meta": {"name": "zsysmgr"},
                     "source_url": "http://hub:1", "source_name": "Hub", "data_version": "3"},
                    {"instance": {"url": "http://bare:1"}},
                    {"instance": {"name": "no url"}, "meta": {"name": "qiro"}}]})");
    struct Case
    {
        const char *name;
        // The flags are passed to ApplyGlobalConf in this order; expected is the server list
        // afterwards, in order.
        bool replace, remove, add;
        QStringList expected;
    };
    const Case cases[] = {
        {"nothing",
         false,
         false,
         false,
         {QStringLiteral("http://gone:1"), QStringLiteral("http://half:1"), QStringLiteral("http://old:1")}},
        {"replace",
         true,
         false,
         false,
         {QStringLiteral("http://gone:1"), QStringLiteral("http://half:1"), QStringLiteral("http://new:1")}},
        {"delete", false, true, false, {QStringLiteral("http://half:1"), QStringLiteral("http://old:1")}},
        {"add",
         false,
         false,
         true,
         {QStringLiteral("http://gone:1"), QStringLiteral("http://half:1"), QStringLiteral("http://old:1"),
          QStringLiteral("http://sys:1"), QStringLiteral("http://bare:1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by the cases, so the file is removed to start each one from the
        // same three servers.
        QFile::remove(iniPath());
        for (const char *url : {"http://gone:1", "http://half:1", "http://old:1"})
            manager.AddServer(QLatin1String(url), QString(), QString(), QString(), false);
        // Set again for each case, because ApplyGlobalConf changes the variable it is given.
        QString current = QStringLiteral("http://old:1");
        EXPECT_TRUE(manager.ApplyGlobalConf(conf, current, c.replace, c.remove, c.add));
        // The caller's URL follows the move whatever the flags.
        EXPECT_EQ(current, QStringLiteral("http://new:1"));
        EXPECT_EQ(servers(), c.expected);
    }
    // The checks from here on read the file left by the last case, "add". A case appended after it
    // would remove that file and break them.
    EXPECT_EQ(value(QStringLiteral("http://sys:1"), QStringLiteral("meta_name")), QStringLiteral("zsysmgr"));
    EXPECT_EQ(value(QStringLiteral("http://sys:1"), QStringLiteral("source")),
              QStringLiteral("http://hub:1"));
    EXPECT_EQ(value(QStringLiteral("http://bare:1"), QStringLiteral("instance_name")),
              QStringLiteral("http://bare:1"));
    EXPECT_EQ(value(QStringLiteral("http://bare:1"), QStringLiteral("meta_name")), QStringLiteral("qiro"));
}

TEST_F(ServerListTest, GlobalConfigurationThatIsEmptyOrNoJson)
{
    manager.AddServer(QStringLiteral("http://a:1"), QString(), QString(), QString(), false);
    QString current = QStringLiteral("http://a:1");
    // Empty text reports false, while an empty JSON object is a valid configuration that asks for
    // nothing and reports true. Text that is not JSON throws. With all three flags on, none of the
    // calls may touch the list or the caller's URL.
    EXPECT_FALSE(manager.ApplyGlobalConf(QString(), current, true, true, true));
    EXPECT_TRUE(manager.ApplyGlobalConf(QStringLiteral("{}"), current, true, true, true));
    EXPECT_THROW(manager.ApplyGlobalConf(QStringLiteral("<html>no</html>"), current, true, true, true),
                 EConvertError);
    EXPECT_EQ(servers(), QStringList{QStringLiteral("http://a:1")});
    EXPECT_EQ(current, QStringLiteral("http://a:1"));
}

TEST(ConfiguredProxyUrl, NeedsServerAndPort)
{
    // Steps through the combinations: neither value, server only, both, port only. Only both
    // together give a URL, "proxy.local:3128", and it has no scheme in front.
    TZAppConfig config;
    EXPECT_EQ(qiro::ConfiguredProxyUrl(config), QString());
    config.ProxyServer = QStringLiteral("proxy.local");
    EXPECT_EQ(qiro::ConfiguredProxyUrl(config), QString());
    config.ProxyPort = 3128;
    EXPECT_EQ(qiro::ConfiguredProxyUrl(config), QStringLiteral("proxy.local:3128"));
    config.ProxyServer.clear();
    EXPECT_EQ(qiro::ConfiguredProxyUrl(config), QString());
}

TEST(ResolvConf, ParsesDomainAndNameServers)
{
    struct Case
    {
        const char *text;
        const char *domain;
        QStringList servers;
    };
    // Beyond the plain entries, the table covers blanks before a keyword, a tab after it, a
    // comment behind a value and CRLF line ends. A search line gives its first name only, so
    // "a.example b.example" yields a.example. The root domain "." counts as no domain, and a
    // keyword without a value is ignored.
    const Case cases[] = {
        {"", "", {}},
        {"nameserver 10.0.0.1\nnameserver 10.0.0.2\ndomain corp.example\n",
         "corp.example",
         {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}},
        {"search a.example b.example\n", "a.example", {}},
        // The last of domain and search wins, as the resolver reads it.
        {"domain one.example\nsearch two.example three.example\n", "two.example", {}},
        {"search two.example\ndomain one.example\n", "one.example", {}},
        {"# generated\n; comment\n  nameserver\t127.0.0.53  # local stub\noptions edns0 trust-ad\nsearch .\n",
         "",
         {QStringLiteral("127.0.0.53")}},
        {"nameserver ::1\r\nnameserver 192.0.2.1\r\n",
         "",
         {QStringLiteral("::1"), QStringLiteral("192.0.2.1")}},
        {"nameserver\ndomain\n", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const qiro::ResolvConf conf = qiro::ParseResolvConf(QString::fromLatin1(c.text));
        EXPECT_EQ(conf.domain, QLatin1String(c.domain));
        EXPECT_EQ(conf.nameServers, c.servers);
    }
}

TEST(ResolvConf, QueriesReadTheConfiguredFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("resolv.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nameserver 192.0.2.53\nnameserver 192.0.2.54\nsearch dealer.example\n");
    // Closing writes out the buffered bytes before the query opens the file by its path.
    file.close();

    qiro::SetResolvConfPath(path);
    // The old entry shows that the query replaces the list and does not append to it.
    QStringList servers{QStringLiteral("stale")};
    GetDnsServerList(servers);
    EXPECT_EQ(servers, (QStringList{QStringLiteral("192.0.2.53"), QStringLiteral("192.0.2.54")}));
    EXPECT_EQ(GetNetworkDomainName(), QStringLiteral("dealer.example"));

    // A file that does not exist gives an empty list, not the servers found by the previous query.
    qiro::SetResolvConfPath(dir.filePath(QStringLiteral("missing.conf")));
    GetDnsServerList(servers);
    EXPECT_TRUE(servers.isEmpty());
    // An empty path brings back the default. Without this the setting would go on pointing into
    // the temporary directory, which is deleted when the test ends.
    qiro::SetResolvConfPath(QString());
    EXPECT_EQ(qiro::ResolvConfPath(), QStringLiteral("/etc/resolv.conf"));
}
