/*
 * Installs, removes and starts client versions, leaving the package work itself to a separate
 * updater service reached over RPC. Install and Uninstall run InstallTask and UninstallTask as
 * blocking background work, and both tasks throw at once when the platform object does not support
 * packages. That object also supplies the list in which product codes are looked up. Descriptors
 * are nested documents read by dotted paths: an install expects its data under "clients.qiro", an
 * uninstall expects "meta" at the top level.
 */
#include "framework/updatingclientmanager.h"

#include "base/backgroundtask.h"
#include "base/conversions.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/progress.h"
#include "framework/appconfig.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// The separator of the updater service's log lines: the four characters \r\n.
const QString UpdaterLineBreak = QStringLiteral("\\r\\n");
const QString ZsysmgrName = QStringLiteral("ZenthoDMS System Manager");
const QString ZsysmgrRequiredVersion = QStringLiteral("3.1.0.1");
// install_zsysmgr removes these only once the required version is found installed.
const QStringList ZsysmgrObsoleteVersions{QStringLiteral("3.0.16.0"), QStringLiteral("3.1.0.0")};
// ExecuteClient sleeps this many times for m_startWaitInterval milliseconds; an interval of 250
// would make 41 * 250 = 10250 ms.
constexpr int StartWaitSteps = 41;

// The platform used unless SetPlatform gives another. With its empty list GetRegistryVarsion finds
// no product code.
class LinuxClientPackagePlatform : public qiro::ClientPackagePlatform
{
public:
    // The server's packages are Windows installers, and nothing lists installed ones.
    bool PackagesSupported() const override { return false; }
    QList<UninstallEntry> UninstallEntries() const override { return {}; }
};

// Ends the progress task however the work ends.
class ProgressTask
{
public:
    ProgressTask(const QString &caption, int steps)
    {
        TAdvProgressHandler::Instance().BeginTask(caption, steps);
    }
    ~ProgressTask() { TAdvProgressHandler::Instance().EndTask(); }
    // A copy would call EndTask a second time for a single BeginTask.
    ProgressTask(const ProgressTask &) = delete;
    ProgressTask &operator=(const ProgressTask &) = delete;
    void Step(const QString &text = QString()) { TAdvProgressHandler::Instance().Step(text); }
    void Update(const QString &caption) { TAdvProgressHandler::Instance().Update(caption); }
};

QString pathText(const QVariant &document, const QString &path)
{
    return JsonToStrDef(qiro::DocumentPathValue(document, path));
}

QString className(const Exception &e)
{
    return QString::fromLatin1(e.ClassName());
}

// Tells silence from refusal: no reply at all makes the tasks throw, while a reply without
// "result" makes them return false.
bool isNoReply(const QVariant &reply)
{
    return !reply.isValid() || reply.isNull();
}

// Only the member's presence counts, not its value: a "result" that holds false is still there.
// holdsDocument is asked first, so documentOf sees only variants that hold a document.
bool hasMember(const QVariant &reply, const QString &name)
{
    return qiro::holdsDocument(reply) && qiro::documentOf(reply).exists(name);
}

} // namespace

namespace qiro {

std::unique_ptr<ClientPackagePlatform> CreateClientPackagePlatform()
{
    return std::make_unique<LinuxClientPackagePlatform>();
}

// Descends one object for each part of the path: "meta.version" first takes the member "meta",
// then "version" within it. A missing member, or an array or plain value where an object is
// needed, gives an invalid variant instead of an error.
QVariant DocumentPathValue(const QVariant &document, const QString &path)
{
    QVariant current = document;
    for (const QString &part : path.split(QLatin1Char('.'))) {
        if (!holdsDocument(current))
            return QVariant();
        const NamedValueDocument doc = documentOf(current);
        if (!doc.isObject() || !doc.exists(part))
            return QVariant();
        current = doc.value(part);
    }
    return current;
}

// Sets the value at a dotted path by handling the first part here and the rest by recursion.
// Putting 1 at "a.b" into a null variant gives {"a":{"b":1}}; members already beside the path
// stay.
void PutDocumentPath(QVariant &document, const QString &path, const QVariant &value)
{
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    // Lets callers start from an unset QVariant. It also holds on the way down, where a plain
    // value in the middle of the path is replaced by a document.
    if (!holdsDocument(document))
        document = NamedValueDocument();
    NamedValueDocument &doc = documentIn(document);
    if (dot < 0) {
        doc.put(path, value);
        return;
    }
    const QString head = path.left(dot);
    QVariant child = doc.value(head);
    PutDocumentPath(child, path.mid(dot + 1), value);
    // The child was changed in a variant of its own, so it has to be put back under its name.
    doc.put(head, child);
}

} // namespace qiro

// The base class needs the repository path before the members are set, so it is read from the
// parameters. config must not be null; locations is used at this point only when the configuration
// names no path.
TZApplicationClientManager::TZApplicationClientManager(const TZAppConfig *config,
                                                       const TZLocationProvider *locations)
    : TAdvClientManager(
          config->RepositoryPath.isEmpty() ? locations->GetRepositoryPath() : config->RepositoryPath, false),
      m_config(config), m_locations(locations)
{}

TZUpdatingClientManager::TZUpdatingClientManager(const TZAppConfig *config,
                                                 const TZLocationProvider *locations)
    : TZApplicationClientManager(config, locations), m_platform(qiro::CreateClientPackagePlatform())
{}

TZUpdatingClientManager::~TZUpdatingClientManager() = default;

void TZUpdatingClientManager::SetPlatform(std::unique_ptr<qiro::ClientPackagePlatform> platform)
{
    // A null argument restores the default platform, so m_platform is always set and the other
    // methods use it without a check.
    m_platform = platform ? std::move(platform) : qiro::CreateClientPackagePlatform();
}

bool TZUpdatingClientManager::PackagesSupported() const
{
    return m_platform->PackagesSupported();
}

QString TZUpdatingClientManager::NotAvailableText()
{
    return GetLangText(
        0, QStringLiteral("Kliensverziók telepítése és eltávolítása ezen a platformon nem érhető el."));
}

void TZUpdatingClientManager::RequirePackagesSupported() const
{
    // Refused before anything is downloaded: an installer is never fetched to lie
    // around unchecked where nothing can use it.
    if (!PackagesSupported())
        throw EZClientManagerError(this, NotAvailableText());
}

// Returns a session owned by the caller. The serverinfo.get call shows that the service answers
// before any package work is asked of it; a failure is logged and reaches the caller as
// EZClientManagerError.
std::unique_ptr<TZRpcClientDBSession> TZUpdatingClientManager::ConnectUpdaterService()
{
    auto session = std::make_unique<TZRpcClientDBSession>();
    try {
        session->SetServerUrl(m_updaterUrl);
        const QVariant info = session->Call(QStringLiteral("serverinfo.get"), {}, true);
        Logger->InfoObjFmt(this, QStringLiteral("Connected to %s %s-%s"),
                           {pathText(info, QStringLiteral("meta.description")),
                            pathText(info, QStringLiteral("meta.name")),
                            pathText(info, QStringLiteral("meta.version"))});
    } catch (const Exception &e) {
        Logger->ErrorObjFmt(this, QStringLiteral("Error while connecting to updater service: %s: %s"),
                            {className(e), e.Message()});
        throw EZClientManagerError(this, QStringLiteral("Failed to connect to updater Service: %s: %s"),
                                   {className(e), e.Message()});
    }
    return session;
}

QVariant TZUpdatingClientManager::CallUpdater(TZRpcClientDBSession *session, const QString &method,
                                              const QString &argument)
{
    try {
        return session->Call(method, {argument}, true);
    } catch (const Exception &e) {
        // The error text can carry the service's own log lines, so it is split into debug lines
        // before the failure is logged. The exception is then rethrown unchanged, with its type
        // kept.
        LogUpdaterLines(e.Message());
        Logger->ErrorObjFmt(this, QStringLiteral("Updater Service reported failure: %s: %s"),
                            {className(e), e.Message()});
        throw;
    }
}

void TZUpdatingClientManager::LogUpdaterLines(const QString &text)
{
    if (text.isEmpty())
        return;
    // The separator is backslashes and letters written out, so a real line break inside the text
    // does not split it.
    for (const QString &line : text.split(UpdaterLineBreak))
        Logger->DebugObjFmt(this, QStringLiteral("     %s"), {line});
}

void TZUpdatingClientManager::Download(const QVariant &descriptor, const QString &url, QString &result,
                                       const QString &fileName)
{
    Q_UNUSED(descriptor);
    bool done = false;
    // The lambda writes to a local by reference and done is read right after, so this call must
    // not return before the task has ended.
    RunBlockingBackgroundTask([&] { done = DownloadUrlToFile(url, fileName, nullptr); });
    result = done ? fileName : QString();
}

void TZUpdatingClientManager::Install(const QVariant &descriptor, const QString &serverUrl, bool &result)
{
    QVariant answer;
    RunBlockingBackgroundFunction(
        descriptor, serverUrl, answer,
        [this](const QVariant &d, const QVariant &url) { return QVariant(InstallTask(d, url.toString())); });
    // The task's bool comes back in a QVariant; if nothing was put there, toBool gives false.
    result = answer.toBool();
}

void TZUpdatingClientManager::Uninstall(const QVariant &clientDocument, bool &result)
{
    QVariant answer;
    RunBlockingBackgroundFunction(clientDocument, answer,
                                  [this](const QVariant &d) { return QVariant(UninstallTask(d)); });
    result = answer.toBool();
}

// Returns true only when the service's reply has a "result" member. An unsupported platform, an
// unusable file name, a failed service call or a missing reply throws instead.
bool TZUpdatingClientManager::InstallTask(const QVariant &descriptor, const QString &serverUrl)
{
    RequirePackagesSupported();
    ProgressTask task(AdvFormat(QStringLiteral("Installing %s %s"),
                                {pathText(descriptor, QStringLiteral("clients.qiro.meta.description")),
                                 pathText(descriptor, QStringLiteral("clients.qiro.meta.version"))}),
                      6);
    const QString url = qiro::AppendRpcPath(serverUrl, QStringLiteral("http"), QString()) +
                        pathText(descriptor, QStringLiteral("clients.qiro.files.installer.url"));
    // The server names the file; only its last part is used, so that it stays in the downloads folder.
    const QString name =
        QFileInfo(pathText(descriptor, QStringLiteral("clients.qiro.files.installer.name"))).fileName();
    // fileName() keeps what follows the last slash: "a/setup.msi" gives "setup.msi", "a/" an empty
    // name and "a/.." gives "..". The refused names would stand for a folder, not a file.
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        throw EZClientManagerError(
            this, QStringLiteral("Invalid installer file name: \"%s\""),
            {pathText(descriptor, QStringLiteral("clients.qiro.files.installer.name"))});
    // The name is appended directly, so GetDownloadsPath has to end with a separator.
    const QString localFile = Locations()->GetDownloadsPath() + name;

    // Existence alone decides, so a file left under this name by an earlier attempt is used
    // without another download.
    if (!QFileInfo::exists(localFile)) {
        task.Step(QStringLiteral("Downloading"));
        QString downloaded;
        Download(descriptor, url, downloaded, localFile);
    }
    task.Step(QStringLiteral("Connecting to Updater Service..."));
    const std::unique_ptr<TZRpcClientDBSession> session = ConnectUpdaterService();
    task.Step(QStringLiteral("Installing"));
    const QVariant reply = CallUpdater(session.get(), QStringLiteral("updater.install"), localFile);
    task.Step(QStringLiteral("Install completed, finishing..."));
    if (isNoReply(reply))
        throw EZClientManagerError(
            this, QStringLiteral("Updater Service did not respond, installation has possibly failed."));
    // Logged before the result is looked at, so that the service's lines are kept for a refused
    // install too.
    if (hasMember(reply, QStringLiteral("logs")))
        LogUpdaterLines(JsonReadStr(reply, QStringLiteral("logs")));
    // The downloaded file stays in place here, and the next attempt finds it.
    if (!hasMember(reply, QStringLiteral("result")))
        return false;
    task.Step(QStringLiteral("Remove downloaded file ..."));
    QFile file(localFile);
    // A failed removal is only logged, because the installation itself has already succeeded.
    if (file.exists() && !file.remove())
        Logger->ErrorObjFmt(this, QStringLiteral("Removing downloaded file %s failed: %s: %s"),
                            {localFile, QStringLiteral("EInOutError"), file.errorString()});
    return true;
}

bool TZUpdatingClientManager::UninstallTask(const QVariant &clientDocument)
{
    RequirePackagesSupported();
    ProgressTask task(AdvFormat(QStringLiteral("Uninstalling %s %s"),
                                {pathText(clientDocument, QStringLiteral("meta.description")),
                                 pathText(clientDocument, QStringLiteral("meta.version"))}),
                      3);
    QString productCode;
    // The product code is looked up in the platform's list by description and version. When there
    // is none, the task returns false without contacting the service.
    GetRegistryVarsion(clientDocument, productCode);
    if (productCode.isEmpty())
        return false;
    Logger->InfoObjFmt(this,
                       QStringLiteral("Client data to uninstall: description: %s version: %s productid: %s"),
                       {pathText(clientDocument, QStringLiteral("meta.description")),
                        pathText(clientDocument, QStringLiteral("meta.version")), productCode});
    task.Step(QStringLiteral("Connecting to Updater Service..."));
    const std::unique_ptr<TZRpcClientDBSession> session = ConnectUpdaterService();
    task.Step(QStringLiteral("Removing"));
    // GetRegistryVarsion returns the code without its braces, and the service is given it with
    // them: "AB-12" is sent as "{AB-12}".
    const QVariant reply = CallUpdater(session.get(), QStringLiteral("updater.uninstall"),
                                       AdvFormat(QStringLiteral("{%s}"), {productCode}));
    task.Step(QStringLiteral("Uninstall completted, finishing..."));
    if (isNoReply(reply))
        throw EZClientManagerError(
            this, QStringLiteral("Updater Service did not respond, uninstallation has possibly failed."));
    if (hasMember(reply, QStringLiteral("logs")))
        LogUpdaterLines(JsonReadStr(reply, QStringLiteral("logs")));
    return hasMember(reply, QStringLiteral("result"));
}

// Finds the product code of an installed client by its display name, which must be exactly the
// description, a blank and the version. The first match wins; productCode stays empty when there
// is none.
void TZUpdatingClientManager::GetRegistryVarsion(const QVariant &clientDocument, QString &productCode)
{
    productCode.clear();
    const QString displayName = pathText(clientDocument, QStringLiteral("meta.description")) +
                                QLatin1Char(' ') + pathText(clientDocument, QStringLiteral("meta.version"));
    for (const qiro::ClientPackagePlatform::UninstallEntry &entry : m_platform->UninstallEntries()) {
        // Only keys that open with a brace carry a product code; the length test makes sure there
        // are two characters to strip.
        if (!entry.KeyName.startsWith(QLatin1Char('{')) || entry.KeyName.size() < 2)
            continue;
        if (entry.DisplayName == displayName) {
            // Drops the first and last character: "{AB-12}" has 7 characters, and the 5 from index
            // 1 are "AB-12".
            productCode = entry.KeyName.mid(1, entry.KeyName.size() - 2);
            return;
        }
    }
}

// Rewrites the server's "clients.zsysmgr" entry under "clients.qiro", because InstallTask reads
// only those paths. The result describes the requested version, which need not be the one the
// server offers.
QVariant TZUpdatingClientManager::MakeZsysmgrDescriptor(const QString &version) const
{
    const QVariant info = qiro::ProcessServerInfo();
    QString url = pathText(info, QStringLiteral("clients.zsysmgr.files.installer.url"));
    const QString serverVersion = pathText(info, QStringLiteral("clients.zsysmgr.meta.version"));
    const qsizetype at = serverVersion.isEmpty() ? -1 : url.indexOf(serverVersion);
    if (at >= 0)
        url.replace(at, serverVersion.size(), version);
    QVariant descriptor;
    qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.meta.description"),
                          pathText(info, QStringLiteral("clients.zsysmgr.meta.description")));
    qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.meta.name"), ZsysmgrName);
    qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.meta.version"), version);
    qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.files.installer.url"), url);
    qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.files.installer.name"),
                          pathText(info, QStringLiteral("clients.zsysmgr.files.installer.name")));
    return descriptor;
}

void TZUpdatingClientManager::install_zsysmgr(const QString &serverUrl)
{
    // Runs on every connect: where no package can be installed it must cost nothing.
    if (!PackagesSupported())
        return;
    // Exceptions from the steps below end the work quietly, so that connecting goes on. One failed
    // removal therefore also skips the obsolete versions after it.
    try {
        const QVariant required = MakeZsysmgrDescriptor(ZsysmgrRequiredVersion);
        // The lookup and Uninstall read "meta" at the top level, so they get this inner part,
        // while Install gets the whole descriptor.
        const QVariant requiredClient = qiro::DocumentPathValue(required, QStringLiteral("clients.qiro"));
        QString productCode;
        GetRegistryVarsion(requiredClient, productCode);
        if (productCode.isEmpty()) {
            try {
                bool installed = false;
                Install(required, serverUrl, installed);
            } catch (...) {
            }
            // Looked up again because the list, not the outcome of Install, decides whether the
            // required version is there.
            GetRegistryVarsion(requiredClient, productCode);
        }
        // Obsolete versions stay until the required one is installed, so a failed install does not
        // leave the machine without either.
        if (productCode.isEmpty())
            return;
        for (const QString &obsolete : ZsysmgrObsoleteVersions) {
            const QVariant client =
                qiro::DocumentPathValue(MakeZsysmgrDescriptor(obsolete), QStringLiteral("clients.qiro"));
            QString code;
            GetRegistryVarsion(client, code);
            if (!code.isEmpty()) {
                bool removed = false;
                Uninstall(client, removed);
            }
        }
    } catch (...) {
    }
}

// Starts an installed client, installing it first when the repository does not know it. It then
// holds the calling thread for a fixed time and does not ask whether the client has come up.
void TZUpdatingClientManager::ExecuteClient(const QVariant &descriptor, const QString &name,
                                            const QString &version, const QString &parameters,
                                            const QString &serverUrl)
{
    ProgressTask task(AdvFormat(QStringLiteral("Starting %s %s"), {name, version}), 5);
    task.Step(QStringLiteral("Looking for installed clients..."));
    Refresh();
    TAdvClientInfoRec client;
    try {
        FindClient(name, version, client);
    } catch (const EAdvClientManagerError &) {
        Logger->InfoObjFmt(this, QStringLiteral("Client %s %s is not installed."), {name, version});
        // A client that is not found is treated as available, which leads into the install branch
        // below.
        client.State = ClientStateAvailable;
    }
    task.Update(AdvFormat(QStringLiteral("Starting %s %s"), {client.Description, client.Version}));
    if (client.State == ClientStateAvailable) {
        task.Step();
        try {
            bool installed = false;
            Install(descriptor, serverUrl, installed);
            // The list is read again so that the base class can find the client just installed.
            Refresh();
        } catch (const Exception &e) {
            Logger->CriticalObjFmt(this,
                                   GetLangText(0, QStringLiteral("A kliens telepítése nem sikerült: %s: %s")),
                                   {className(e), e.Message()});
            // Logged here and passed on, so the caller sees the original exception and nothing is
            // started.
            throw;
        }
        client.State = ClientStateInstalled;
    }
    task.Step(QStringLiteral("Waiting for client to start..."));
    TAdvClientManager::ExecuteClient(name, version, parameters);
    for (int i = 0; i < StartWaitSteps; ++i) {
        task.Step(QStringLiteral("Waiting for client to start..."));
        QThread::msleep(ulong(m_startWaitInterval));
    }
}

// Gives the lowest installed version that lies below the oldest one still allowed, or an empty
// text when there is none. One call finds a single version, even if several are obsolete.
void TZUpdatingClientManager::FindObsoleteClientVersion(bool forceRefresh, QString &version)
{
    version.clear();
    if (JsonIsNone(qiro::ProcessServerInfo()))
        return;
    // A list that already has entries is reused unless a refresh is forced.
    if (forceRefresh || Count() == 0)
        Refresh();
    // Without a callback, or with an empty answer from it, there is no lower limit and nothing
    // counts as obsolete.
    const QString oldest = m_oldestVersion ? m_oldestVersion() : QString();
    if (oldest.isEmpty())
        return;
    for (int i = 0; i < Count(); ++i) {
        TAdvClientInfoRec client;
        GetClient(i, client);
        // The running version is left out even when it lies below the limit.
        if (client.Version == Config()->Version)
            continue;
        try {
            // With a limit of "3.1.0" and a list of "3.0.5", "3.0.2" and "3.1.0", the first is
            // taken, the second replaces it as the lower one, and the third is not below the
            // limit.
            if (VersionIsGreater(oldest, client.Version) &&
                (version.isEmpty() || VersionIsGreater(version, client.Version)))
                version = client.Version;
        } catch (const EConvertError &) {
            // A version that does not compare is never proposed for removal.
        }
    }
}

void TZUpdatingClientManager::DescribeInstalledClient(const QString &name, const QString &version,
                                                      QVariant &document)
{
    document = QVariant();
    // Asked first because FindClient throws for an unknown client; here that case just leaves the
    // document null.
    if (!VersionExist(name, version))
        return;
    TAdvClientInfoRec client;
    FindClient(name, version, client);
    // "meta" goes to the top level, where UninstallTask reads the description and version it
    // searches by. That task looks up the product code itself and does not read "meta.productid".
    qiro::PutDocumentPath(document, QStringLiteral("meta.name"), client.Name);
    qiro::PutDocumentPath(document, QStringLiteral("meta.description"), client.Description);
    qiro::PutDocumentPath(document, QStringLiteral("meta.version"), client.Version);
    qiro::PutDocumentPath(document, QStringLiteral("meta.productid"), client.Code);
}

bool TZUpdatingClientManager::UninstallClientDescriptor(const QVariant &document)
{
    bool result = false;
    Uninstall(document, result);
    return result;
}

QString ClientStateText(int state)
{
    switch (state) {
    case ClientStateUnknown:
        return GetLangText(0, QStringLiteral("Ismeretlen"));
    case ClientStateAvailable:
        return GetLangText(0, QStringLiteral("Elérhető"));
    case ClientStateDownloaded:
        return GetLangText(0, QStringLiteral("Letöltve"));
    case ClientStateInstalled:
        return GetLangText(0, QStringLiteral("Telepítve"));
    case ClientStateErroreous:
        return GetLangText(0, QStringLiteral("Hibás"));
    default:
        // A state outside the known ones gives an empty text.
        return QString();
    }
}

void RemoveObsoleteClient(TZUpdatingClientManager *manager)
{
    // Runs whenever the client closes: where nothing can be removed it does nothing.
    if (!manager || !manager->PackagesSupported())
        return;
    // Errors are swallowed so that a failed cleanup does not disturb closing the client.
    try {
        QString version;
        // The list already in memory is good enough here, and at most one version is removed per
        // call.
        manager->FindObsoleteClientVersion(false, version);
        if (version.isEmpty())
            return;
        QVariant document;
        manager->DescribeInstalledClient(QStringLiteral("qiro"), version, document);
        // Blank when the version is no longer in the list; there is nothing to remove then.
        if (!VarIsBlank(document)) {
            manager->UninstallClientDescriptor(document);
            manager->Refresh();
        }
    } catch (...) {
    }
}
