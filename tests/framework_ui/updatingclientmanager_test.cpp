#include "framework/updatingclientmanager.h"

#include "../base/logcapture.h"
#include "base/jsondoc.h"
#include "framework/appconfig.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"

#include "clientrepositoryfixture.h"
#include "fakeupdater.h"
#include "scriptedpeer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using qiro::test::ClientRepositoryFixture;
using qiro::test::FakeUpdater;
using qiro::test::ScriptedPeer;

const QString InstallerName = QStringLiteral("qiro-3.972.02.05.msi");

class UpdaterTestLocations : public TZSimpleLocationProvider
{
public:
    explicit UpdaterTestLocations(const QString &downloads) : m_downloads(downloads) {}
    QString GetRepositoryPath() const override { return QStringLiteral("/nonexistent/"); }
    QString GetDownloadsPath() const override { return m_downloads; }

private:
    QString m_downloads;
};

// A workstation that takes installer packages, with a list of installed programs.
class UpdaterTestPlatform : public qiro::ClientPackagePlatform
{
public:
    explicit UpdaterTestPlatform(QList<UninstallEntry> entries) : m_entries(std::move(entries)) {}
    bool PackagesSupported() const override { return true; }
    QList<UninstallEntry> UninstallEntries() const override { return m_entries; }

private:
    QList<UninstallEntry> m_entries;
};

QVariant parsed(const char *json)
{
    return QVariant::fromValue(*qiro::NamedValueDocument::parse(QByteArray(json)));
}

QVariant installDescriptor()
{
    return parsed(R"({"clients":{"qiro":{"meta":{"description":"ZenthoDMS QIRO","version":"3.972.02.05"},
                     "files":{"installer":{"url":"clients/qiro/qiro-3.972.02.05.msi","name":"qiro-3.972.02.05.msi"}}}}})");
}

QVariant removalDocument(const char *version)
{
    QVariant document;
    qiro::PutDocumentPath(document, QStringLiteral("meta.name"), QStringLiteral("qiro"));
    qiro::PutDocumentPath(document, QStringLiteral("meta.description"), QStringLiteral("ZenthoDMS QIRO"));
    qiro::PutDocumentPath(document, QStringLiteral("meta.version"), QString::fromLatin1(version));
    return document;
}

class ClientUpdater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Another case's log-in may leave the process-wide server information behind; each
        // case here starts without it and sets what it needs.
        qiro::SetProcessServerInfo(QVariant());
        ASSERT_TRUE(repo.isValid() && downloads.isValid());
        config.AppName = QStringLiteral("qiro-clnt");
        config.Version = QStringLiteral("3.972.02.01");
        config.RepositoryPath = repo.path();
        manager = std::make_unique<TZUpdatingClientManager>(&config, &locations);
        manager->SetUpdaterUrl(updater.url());
        manager->SetStartWaitInterval(0);
    }
    void TearDown() override { qiro::SetProcessServerInfo(QVariant()); }

    void allowPackages(QList<qiro::ClientPackagePlatform::UninstallEntry> entries = {})
    {
        manager->SetPlatform(std::make_unique<UpdaterTestPlatform>(std::move(entries)));
    }
    QString downloaded(const QString &name = InstallerName) const
    {
        return downloads.path() + QLatin1Char('/') + name;
    }
    void plantInstaller() const
    {
        QFile file(downloaded());
        file.open(QIODevice::WriteOnly);
        file.write("MSI");
    }

    ClientRepositoryFixture repo;
    QTemporaryDir downloads;
    UpdaterTestLocations locations{downloads.path() + QLatin1Char('/')};
    TZAppConfig config;
    FakeUpdater updater;
    std::unique_ptr<TZUpdatingClientManager> manager;
};

TEST_F(ClientUpdater, TheRepositoryIsTheConfiguredFolderElseTheProvidersAndIsNotReadYet)
{
    repo.addClient(QStringLiteral("a"), QStringLiteral("qiro"), QStringLiteral("3.972.02.01"));
    EXPECT_EQ(manager->Path(), repo.path());
    EXPECT_EQ(manager->Count(), 0);
    TZAppConfig plain;
    TZUpdatingClientManager fallback(&plain, &locations);
    EXPECT_EQ(fallback.Path(), QStringLiteral("/nonexistent/"));
}

TEST_F(ClientUpdater, OnLinuxNothingIsInstalledRemovedOrDownloaded)
{
    ScriptedPeer server;
    qiro::SetProcessServerInfo(
        parsed(R"({"clients":{"zsysmgr":{"meta":{"description":"ZenthoDMS System Manager",
        "version":"3.1.0.1"},"files":{"installer":{"url":"clients/zsysmgr/zsysmgr-3.1.0.1.msi","name":"z.msi"}}}}})"));
    repo.addClient(QStringLiteral("old"), QStringLiteral("qiro"), QStringLiteral("3.972.01.01"));
    manager->SetOldestVersionSource([] { return QStringLiteral("3.972.02.00"); });

    EXPECT_FALSE(manager->PackagesSupported());
    bool result = true;
    try {
        manager->Install(installDescriptor(), server.url(), result);
        FAIL() << "installed";
    } catch (const EZClientManagerError &e) {
        EXPECT_EQ(e.Message(), TZUpdatingClientManager::NotAvailableText());
    }
    EXPECT_THROW(manager->Uninstall(removalDocument("3.972.01.01"), result), EZClientManagerError);
    manager->install_zsysmgr(server.url());
    RemoveObsoleteClient(manager.get());

    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(updater.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(downloaded()));
    EXPECT_FALSE(QFile::exists(downloaded(QStringLiteral("z.msi"))));
}

TEST_F(ClientUpdater, InstallHandsTheDownloadedFileToTheServiceAndRemovesItAfterSuccess)
{
    allowPackages();
    plantInstaller(); // downloaded before: not fetched again
    ScriptedPeer server;
    updater.answerServerInfo();
    updater.answerDone("msiexec started\\r\\nProduct installed", true);

    LogCapture capture;
    bool result = false;
    manager->Install(installDescriptor(), server.url(), result);

    EXPECT_TRUE(result);
    EXPECT_EQ(server.requestCount(), 0);
    const QList<FakeUpdater::Call> calls = updater.calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0).method, QStringLiteral("serverinfo.get"));
    EXPECT_EQ(calls.at(0).params, QStringLiteral("[]"));
    EXPECT_EQ(calls.at(1).method, QStringLiteral("updater.install"));
    EXPECT_EQ(calls.at(1).params, QStringLiteral("[\"%1\"]").arg(downloaded()));
    EXPECT_EQ(calls.at(1).path, QByteArray("/rpc/"));
    EXPECT_FALSE(QFile::exists(downloaded()));

    EXPECT_EQ(capture
                  .linesWith(QStringLiteral(
                      "INFO: TZUpdatingClientManager: Connected to Updater Service zupdater-1.0.0.3"))
                  .size(),
              1);
    EXPECT_EQ(
        capture.linesWith(QStringLiteral("DEBUG: TZUpdatingClientManager:      msiexec started")).size(), 1);
    EXPECT_EQ(
        capture.linesWith(QStringLiteral("DEBUG: TZUpdatingClientManager:      Product installed")).size(),
        1);
}

TEST_F(ClientUpdater, AMissingInstallerIsDownloadedFromTheServerFirst)
{
    allowPackages();
    ScriptedPeer server;
    server.enqueue(ScriptedPeer::raw("MSI-BYTES"));
    updater.answerServerInfo();
    updater.answerDone(QByteArray(), false); // no `result`: the answer is false and the file stays

    bool result = true;
    // The server URL without a scheme: "http://" is put in front.
    manager->Install(installDescriptor(), QStringLiteral("127.0.0.1:%1").arg(server.port()), result);

    EXPECT_FALSE(result);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().at(0).method, QByteArray("GET"));
    EXPECT_EQ(server.requests().at(0).path, QByteArray("/clients/qiro/qiro-3.972.02.05.msi"));
    QFile file(downloaded());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("MSI-BYTES"));
    EXPECT_EQ(updater.methods(),
              (QStringList{QStringLiteral("serverinfo.get"), QStringLiteral("updater.install")}));
}

TEST_F(ClientUpdater, ServiceFailuresAreReportedAndPassedOn)
{
    allowPackages();
    const struct
    {
        const char *name;
        std::function<void(FakeUpdater &)> script;
        const char *message; // start of the error's message
        const char *logLine;
    } cases[] = {
        {"service down", [](FakeUpdater &u) { u.stop(); }, "Failed to connect to updater Service: ",
         "ERROR: TZUpdatingClientManager: Error while connecting to updater service: "},
        {"no reply",
         [](FakeUpdater &u) {
             u.answerServerInfo();
             u.answerNothing();
         },
         "Updater Service did not respond, installation has possibly failed.", nullptr},
        {"service error",
         [](FakeUpdater &u) {
             u.answerServerInfo();
             u.answerError("msiexec failed\\r\\ncode 1603");
         },
         "msiexec failed", "ERROR: TZUpdatingClientManager: Updater Service reported failure: "},
    };
    for (const auto &c : cases) {
        FakeUpdater service;
        manager->SetUpdaterUrl(service.url());
        c.script(service);
        plantInstaller();
        LogCapture capture;
        bool result = true;
        try {
            manager->Install(installDescriptor(), QStringLiteral("http://127.0.0.1:1/"), result);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromLatin1(c.message)))
                << c.name << ": " << e.Message().toStdString();
        }
        if (c.logLine) {
            EXPECT_EQ(capture.linesWith(QString::fromLatin1(c.logLine)).size(), 1) << c.name;
        }
        EXPECT_TRUE(QFile::exists(downloaded())) << c.name;
    }
}

TEST_F(ClientUpdater, UninstallFindsTheProductCodeByExactDisplayName)
{
    allowPackages(
        {{QStringLiteral("ZenthoDMS QIRO 3.972.01.01"), QStringLiteral("ZenthoDMS QIRO 3.972.01.01")},
         {QStringLiteral("{AAAA-CASE}"), QStringLiteral("zenthodms qiro 3.972.01.01")},
         {QStringLiteral("{BBBB-1111}"), QStringLiteral("ZenthoDMS QIRO 3.972.01.01")},
         {QStringLiteral("{CCCC-2222}"), QStringLiteral("ZenthoDMS QIRO 3.972.01.01")}});
    QString code;
    manager->GetRegistryVarsion(removalDocument("3.972.01.01"), code);
    EXPECT_EQ(code, QStringLiteral("BBBB-1111"));

    updater.answerServerInfo();
    updater.answerDone("removed", true);
    bool result = false;
    manager->Uninstall(removalDocument("3.972.01.01"), result);
    EXPECT_TRUE(result);
    const QList<FakeUpdater::Call> calls = updater.calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(1).method, QStringLiteral("updater.uninstall"));
    EXPECT_EQ(calls.at(1).params, QStringLiteral("[\"{BBBB-1111}\"]"));

    // A version the list does not hold: false, and the service is not asked.
    manager->Uninstall(removalDocument("3.972.00.09"), result);
    EXPECT_FALSE(result);
    EXPECT_EQ(updater.calls().size(), 2);
}

TEST_F(ClientUpdater, SystemManagerInstalledRemovesTheTwoOlderVersions)
{
    allowPackages({{QStringLiteral("{SM-3101}"), QStringLiteral("ZenthoDMS System Manager 3.1.0.1")},
                   {QStringLiteral("{SM-3100}"), QStringLiteral("ZenthoDMS System Manager 3.1.0.0")},
                   {QStringLiteral("{SM-3016}"), QStringLiteral("ZenthoDMS System Manager 3.0.16.0")}});
    qiro::SetProcessServerInfo(
        parsed(R"({"clients":{"zsysmgr":{"meta":{"description":"ZenthoDMS System Manager",
        "version":"3.1.0.1"},"files":{"installer":{"url":"clients/zsysmgr/zsysmgr-3.1.0.1.msi","name":"z.msi"}}}}})"));
    for (int i = 0; i < 2; ++i) {
        updater.answerServerInfo();
        updater.answerDone(QByteArray(), true);
    }
    ScriptedPeer server;
    manager->install_zsysmgr(server.url());

    EXPECT_EQ(server.requestCount(), 0);
    const QList<FakeUpdater::Call> calls = updater.calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.at(1).method, QStringLiteral("updater.uninstall"));
    EXPECT_EQ(calls.at(1).params, QStringLiteral("[\"{SM-3016}\"]"));
    EXPECT_EQ(calls.at(3).params, QStringLiteral("[\"{SM-3100}\"]"));
}

TEST_F(ClientUpdater, ExecuteClientStartsAnInstalledVersionAtOnce)
{
    repo.addClient(QStringLiteral("v5"), QStringLiteral("qiro"), QStringLiteral("3.972.02.05"));
    repo.addProgram(QStringLiteral("v5"), QStringLiteral("qiro"));
    manager->ExecuteClient(installDescriptor(), QStringLiteral("qiro"), QStringLiteral("3.972.02.05"),
                           QStringLiteral(" --server http://s/ --authtoken TKN"),
                           QStringLiteral("http://s/"));
    EXPECT_EQ(
        repo.waitForRun(QStringLiteral("v5")),
        (QStringList{QStringLiteral("--server"), QStringLiteral("http://s/"), QStringLiteral("TOKEN=TKN")}));
    EXPECT_TRUE(updater.calls().isEmpty());
}

TEST_F(ClientUpdater, ExecuteClientOfAMissingVersionFailsWhenItCannotBeInstalled)
{
    LogCapture capture;
    try {
        manager->ExecuteClient(installDescriptor(), QStringLiteral("qiro"), QStringLiteral("3.972.02.05"),
                               QStringLiteral(" --server http://s/"), QStringLiteral("http://s/"));
        FAIL() << "started";
    } catch (const EZClientManagerError &e) {
        EXPECT_EQ(e.Message(), TZUpdatingClientManager::NotAvailableText());
    }
    EXPECT_EQ(capture
                  .linesWith(QStringLiteral(
                      "INFO: TZUpdatingClientManager: Client qiro 3.972.02.05 is not installed."))
                  .size(),
              1);
    EXPECT_EQ(
        capture
            .linesWith(QStringLiteral("CRITICAL: TZUpdatingClientManager: A kliens telepítése nem sikerült: "
                                      "EZClientManagerError: ") +
                       TZUpdatingClientManager::NotAvailableText())
            .size(),
        1);
    EXPECT_TRUE(updater.calls().isEmpty());

    // Where packages install but the repository still lacks the version, the start
    // fails with the repository's not-found error.
    allowPackages();
    plantInstaller();
    updater.answerServerInfo();
    updater.answerDone(QByteArray(), true);
    try {
        manager->ExecuteClient(installDescriptor(), QStringLiteral("qiro"), QStringLiteral("3.972.02.05"),
                               QStringLiteral(" --server http://s/"), QStringLiteral("http://s/"));
        FAIL() << "started";
    } catch (const EAdvClientManagerError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("ClientManager: No client with code \"qiro-3.972.02.05\" is available."));
    }
    EXPECT_EQ(updater.methods(),
              (QStringList{QStringLiteral("serverinfo.get"), QStringLiteral("updater.install")}));
}

TEST_F(ClientUpdater, ObsoleteVersionsAreOlderThanProductionAndNeverTheRunningOne)
{
    repo.addClient(QStringLiteral("a"), QStringLiteral("qiro"), QStringLiteral("3.972.01.05"));
    repo.addClient(QStringLiteral("b"), QStringLiteral("qiro"), QStringLiteral("3.972.01.02"));
    repo.addClient(QStringLiteral("c"), QStringLiteral("qiro"), QStringLiteral("3.972.02.01")); // running
    repo.addClient(QStringLiteral("d"), QStringLiteral("qiro"), QStringLiteral("3.972.03.00"));
    QString oldest = QStringLiteral("3.972.02.00");
    manager->SetOldestVersionSource([&oldest] { return oldest; });

    QString version = QStringLiteral("x");
    manager->FindObsoleteClientVersion(false, version);
    EXPECT_TRUE(version.isEmpty()) << "no server information held";

    qiro::SetProcessServerInfo(parsed(R"({"meta":{"name":"qiro","version":"3.972.02.07"}})"));
    const struct
    {
        const char *oldestInProduction, *obsolete;
    } cases[] = {
        {"3.972.02.00", "3.972.01.02"},
        {"3.972.01.03", "3.972.01.02"},
        {"3.972.01.02", ""},
        {"3.972.09.00", "3.972.01.02"}, // the running 3.972.02.01 is older too, but never proposed
    };
    for (const auto &c : cases) {
        oldest = QString::fromLatin1(c.oldestInProduction);
        manager->FindObsoleteClientVersion(true, version);
        EXPECT_EQ(version, QString::fromLatin1(c.obsolete)) << c.oldestInProduction;
    }
    repo.addClient(QStringLiteral("e"), QStringLiteral("qiro"), QStringLiteral("3.972.00.01"));
    manager->FindObsoleteClientVersion(false, version);
    EXPECT_EQ(version, QStringLiteral("3.972.01.02")) << "without a forced rescan the list stays";
}

TEST_F(ClientUpdater, RemoveObsoleteClientUninstallsOneVersionPerCall)
{
    allowPackages({{QStringLiteral("{OLD-1}"), QStringLiteral("ZenthoDMS QIRO 3.972.01.02")}});
    repo.addClient(QStringLiteral("b"), QStringLiteral("qiro"), QStringLiteral("3.972.01.02"));
    repo.addClient(QStringLiteral("c"), QStringLiteral("qiro"), QStringLiteral("3.972.01.05"));
    qiro::SetProcessServerInfo(parsed(R"({"meta":{"name":"qiro","version":"3.972.02.07"}})"));
    manager->SetOldestVersionSource([] { return QStringLiteral("3.972.02.00"); });

    QVariant document;
    manager->Refresh();
    manager->DescribeInstalledClient(QStringLiteral("qiro"), QStringLiteral("3.972.01.02"), document);
    EXPECT_EQ(
        qiro::toJsonText(document),
        QStringLiteral(R"({"meta":{"name":"qiro","description":"ZenthoDMS QIRO","version":"3.972.01.02",)"
                       R"("productid":"0D5C6F1E-1111-2222-3333-444455556666"}})"));

    updater.answerServerInfo();
    updater.answerDone(QByteArray(), true);
    RemoveObsoleteClient(manager.get());
    EXPECT_EQ(updater.methods(),
              (QStringList{QStringLiteral("serverinfo.get"), QStringLiteral("updater.uninstall")}));
    EXPECT_EQ(updater.calls().at(1).params, QStringLiteral("[\"{OLD-1}\"]"));

    // An error (the service is gone) ends the routine without a trace for the caller.
    updater.stop();
    EXPECT_NO_THROW(RemoveObsoleteClient(manager.get()));
}

TEST(ClientStateText, NamesTheKnownStatesOnly)
{
    const struct
    {
        int state;
        const char *text;
    } cases[] = {{0, "Ismeretlen"}, {1, "Elérhető"}, {2, "Letöltve"}, {3, "Telepítve"},
                 {-1, "Hibás"}, {4, ""}, {-2, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(ClientStateText(c.state), QString::fromUtf8(c.text)) << c.state;
}

} // namespace
