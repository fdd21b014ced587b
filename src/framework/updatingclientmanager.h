#pragma once
// The application's client repository with the client updater on top: it starts the
// client version a server needs, talks to the local updater service (JSON-RPC on the
// loopback address) that installs and removes client versions, keeps the system
// manager of the required version installed and removes obsolete versions.
//
// What the workstation can do with the server's installer packages is the platform's
// business (ClientPackagePlatform). The server's packages are Windows installers: on
// Linux nothing is installed or removed, the operations refuse with a clear message,
// and the automatic checks on connect and on close do nothing. Starting an installed
// client from the repository works everywhere.

#include "framework/clientmanager.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct TZAppConfig;
class TZLocationProvider;
class TZRpcClientDBSession;

QIRO_DECLARE_LOGGED_ERROR(EZClientManagerError, EAdvClientManagerError)

namespace qiro {

// The workstation's side of installing client packages.
class ClientPackagePlatform
{
public:
    // One sub-key of the system's list of installed programs.
    struct UninstallEntry
    {
        QString KeyName;     // "{GUID}" for installer packages
        QString DisplayName; // e.g. "ZenthoDMS QIRO 3.972.02.01"
    };

    virtual ~ClientPackagePlatform() = default;
    // Whether the server's installer packages can be installed and removed here.
    virtual bool PackagesSupported() const = 0;
    // The installed programs, in the system's order; empty when the list cannot be read.
    virtual QList<UninstallEntry> UninstallEntries() const = 0;
};

// The platform of this build (Linux: no installer packages).
std::unique_ptr<ClientPackagePlatform> CreateClientPackagePlatform();

// The loopback address of the updater service.
inline constexpr char UpdaterServiceUrl[] = "http://127.0.0.1:17001/";

// A member of a document by a dotted path ("clients.qiro.meta.version"); null when
// any part is missing.
QVariant DocumentPathValue(const QVariant &document, const QString &path);
// Sets a member by a dotted path, making the objects on the way.
void PutDocumentPath(QVariant &document, const QString &path, const QVariant &value);

} // namespace qiro

class TZApplicationClientManager : public TAdvClientManager
{
public:
    // The repository at the configuration's RepositoryPath, else at the location
    // provider's; not read yet. Both must outlive the manager.
    TZApplicationClientManager(const TZAppConfig *config, const TZLocationProvider *locations);

    const char *ClassName() const override { return "TZApplicationClientManager"; }

    const TZAppConfig *Config() const { return m_config; }
    const TZLocationProvider *Locations() const { return m_locations; }

private:
    const TZAppConfig *m_config;
    const TZLocationProvider *m_locations;
};

class TZUpdatingClientManager : public TZApplicationClientManager
{
public:
    TZUpdatingClientManager(const TZAppConfig *config, const TZLocationProvider *locations);
    ~TZUpdatingClientManager() override;

    const char *ClassName() const override { return "TZUpdatingClientManager"; }

    using TAdvClientManager::ExecuteClient;
    // Makes sure the version is installed (installing it when it is missing and the
    // platform can), then starts it with the parameters.
    virtual void ExecuteClient(const QVariant &descriptor, const QString &name, const QString &version,
                               const QString &parameters, const QString &serverUrl);

    // Downloads the URL into the file; the file name on success, else empty.
    void Download(const QVariant &descriptor, const QString &url, QString &result, const QString &fileName);
    void Install(const QVariant &descriptor, const QString &serverUrl, bool &result);
    void Uninstall(const QVariant &clientDocument, bool &result);
    // The product code (without braces) of the installed client the document names.
    void GetRegistryVarsion(const QVariant &clientDocument, QString &productCode);
    // Keeps the system manager of the required version installed; never raises.
    void install_zsysmgr(const QString &serverUrl);

    // The work of Install and Uninstall (run as blocking background tasks).
    bool InstallTask(const QVariant &descriptor, const QString &serverUrl);
    bool UninstallTask(const QVariant &clientDocument);

    // The oldest installed version other than the running one that is older than the
    // server's oldest version in production; empty when none.
    void FindObsoleteClientVersion(bool forceRefresh, QString &version);
    // The repository client's name, description, version and product id under `meta`;
    // null when the repository does not list it.
    void DescribeInstalledClient(const QString &name, const QString &version, QVariant &document);
    bool UninstallClientDescriptor(const QVariant &document);

    bool PackagesSupported() const;
    // "Installing and removing client versions is not available on this platform."
    static QString NotAvailableText();

    qiro::ClientPackagePlatform *Platform() const { return m_platform.get(); }
    void SetPlatform(std::unique_ptr<qiro::ClientPackagePlatform> platform);
    QString UpdaterUrl() const { return m_updaterUrl; }
    void SetUpdaterUrl(const QString &url) { m_updaterUrl = url; }
    // The server's oldest version in production (kept by the session's start-up data).
    void SetOldestVersionSource(std::function<QString()> source) { m_oldestVersion = std::move(source); }
    // The pause after each of the waiting steps that follow a client's start.
    void SetStartWaitInterval(int milliseconds) { m_startWaitInterval = milliseconds; }

private:
    std::unique_ptr<TZRpcClientDBSession> ConnectUpdaterService();
    QVariant CallUpdater(TZRpcClientDBSession *session, const QString &method, const QString &argument);
    void LogUpdaterLines(const QString &text);
    void RequirePackagesSupported() const;
    QVariant MakeZsysmgrDescriptor(const QString &version) const;

    std::unique_ptr<qiro::ClientPackagePlatform> m_platform;
    QString m_updaterUrl = QString::fromLatin1(qiro::UpdaterServiceUrl);
    std::function<QString()> m_oldestVersion;
    int m_startWaitInterval = 100;
};

// The text of a client state as the client manager window shows it.
QString ClientStateText(int state);

// Removes one obsolete installed client version; any error ends it silently.
void RemoveObsoleteClient(TZUpdatingClientManager *manager);
