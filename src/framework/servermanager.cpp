/*
 * Keeps the list of known application servers in an ini file, one section per server address, with
 * the default server named in a section of its own. Each operation opens the file afresh, and
 * those that change it end with UpdateFile. A global configuration fetched from a server can be
 * handed to ApplyGlobalConf, which turns its lists into renames, deletions and additions through
 * the same methods a caller would use. Addresses are stored without their trailing slash.
 */
#include "framework/servermanager.h"

#include "base/exception.h"
#include "base/inifile.h"
#include "base/jsondoc.h"
#include "framework/appconfig.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"

using qiro::NamedValueDocument;

namespace {

const QString kGeneral = QStringLiteral("general");
const QString kDefault = QStringLiteral("default");
const QString kInstanceUrl = QStringLiteral("instance_url");
const QString kInstanceName = QStringLiteral("instance_name");
const QString kMetaName = QStringLiteral("meta_name");
const QString kSource = QStringLiteral("source");
const QString kQiro = QStringLiteral("qiro");

// The items of an array member; nothing for a missing, null or non-array member.
QList<QVariant> arrayItems(const QVariant &document, const QString &name)
{
    // An absent or unsuitable member gives an empty list, so the loops over it in ApplyGlobalConf
    // simply do not run.
    QList<QVariant> items;
    const QVariant member = JsonReadVar(document, name);
    if (!qiro::holdsDocument(member))
        return items;
    const NamedValueDocument array = qiro::documentOf(member);
    if (!array.isArray())
        return items;
    for (int i = 0; i < array.count(); ++i)
        items.append(array.value(i));
    return items;
}

void writeServerSection(TZIniFile &ini, const QString &url, const QString &name, const QString &appName,
                        const QString &source)
{
    // The section name and the stored instance address are the same stripped text. Saving is left
    // to the caller, which calls UpdateFile once after all its changes.
    const QString section = RemoveTrailingSlash(url);
    ini.WriteString(section, kInstanceUrl, section);
    ini.WriteString(section, kInstanceName, RemoveTrailingSlash(name));
    ini.WriteString(section, kMetaName, appName);
    ini.WriteString(section, kSource, RemoveTrailingSlash(source));
}

} // namespace

namespace qiro {

QString ConfiguredProxyUrl(const TZAppConfig &config)
{
    // Both the port and the server must be set; with either one missing the result is empty
    // instead of half an address.
    if (config.ProxyPort == 0 || config.ProxyServer.isEmpty())
        return QString();
    return config.ProxyServer + QLatin1Char(':') + QString::number(config.ProxyPort);
}

bool IniSectionListed(TZIniFile &ini, const QString &section)
{
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString &name : std::as_const(sections)) {
        // Compares without regard to case, so an address typed in other capitals finds its
        // existing section.
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ReadIniValue(TZIniFile &ini, const QString &section, const QString &key, const QString &defaultValue)
{
    // A section that is not listed gives the default without the key being read at all.
    if (!IniSectionListed(ini, section))
        return defaultValue;
    return ini.ReadString(section, key, defaultValue);
}

} // namespace qiro

TZApplicationServerManager::TZApplicationServerManager(const TZAppConfig *config,
                                                       const TZLocationProvider *locations)
    : m_config(config), m_locations(locations)
{}

TZApplicationServerManager::~TZApplicationServerManager() = default;

QString TZApplicationServerManager::ServersIni() const
{
    return m_locations->GetServersIni();
}

void TZApplicationServerManager::GetDefaultServer(QString &url)
{
    TZIniFile ini(ServersIni());
    url = qiro::ReadIniValue(ini, kGeneral, kDefault);
}

void TZApplicationServerManager::NormalizeServerSections()
{
    QStringList sections;
    {
        // The inner block closes this ini object before the renames, since RenameServer opens the
        // same file itself. The names are a copy, so renaming sections does not disturb the loop.
        TZIniFile ini(ServersIni());
        ini.ReadSections(sections);
    }
    for (const QString &name : std::as_const(sections)) {
        if (name.endsWith(QLatin1Char('/')))
            RenameServer(name, RemoveTrailingSlash(name));
    }
}

std::unique_ptr<QStringList> TZApplicationServerManager::GetServerList()
{
    auto list = std::make_unique<QStringList>();
    TZIniFile ini(ServersIni());
    ini.ReadSections(*list);
    // The general section holds settings and not a server, so it is taken out of the list. The
    // caller owns the returned list.
    list->removeAll(kGeneral);
    return list;
}

void TZApplicationServerManager::AddServer(const QString &url, const QString &name, const QString &appName,
                                           const QString &sourceUrl, bool makeDefault)
{
    TZIniFile ini(ServersIni());
    if (makeDefault)
        ini.WriteString(kGeneral, kDefault, RemoveTrailingSlash(url));
    // Values already stored win over the arguments, so adding a known server again does not
    // overwrite its name, application or source. The arguments count only where the section or the
    // key is absent.
    QString storedName = qiro::ReadIniValue(ini, url, kInstanceName, name);
    QString storedApp = qiro::ReadIniValue(ini, url, kMetaName, appName);
    const QString storedSource = qiro::ReadIniValue(ini, url, kSource, sourceUrl);
    // An empty name falls back to the address and an empty application name to qiro, whether the
    // empty text was stored or passed in.
    if (storedName.isEmpty())
        storedName = url;
    if (storedApp.isEmpty())
        storedApp = kQiro;
    writeServerSection(ini, url, storedName, storedApp, storedSource);
    ini.UpdateFile();
}

void TZApplicationServerManager::RenameServer(const QString &oldUrl, const QString &newUrl)
{
    TZIniFile ini(ServersIni());
    // The default entry is moved along with the server, so it does not keep pointing to the old
    // address.
    if (qiro::ReadIniValue(ini, kGeneral, kDefault) == oldUrl)
        ini.WriteString(kGeneral, kDefault, RemoveTrailingSlash(newUrl));
    // When the new address is already listed, its own values stay and the old section is merely
    // dropped. Otherwise the old values are copied first, because they are gone once the section
    // is erased.
    if (!qiro::IniSectionListed(ini, newUrl)) {
        QString name = qiro::ReadIniValue(ini, oldUrl, kInstanceName);
        QString appName = qiro::ReadIniValue(ini, oldUrl, kMetaName);
        const QString source = qiro::ReadIniValue(ini, oldUrl, kSource);
        if (name.isEmpty())
            name = newUrl;
        if (appName.isEmpty())
            appName = kQiro;
        // The section is written without a trailing slash, which is why the comparison below
        // strips it too: renaming Abc to abc/ writes into the section abc, the same one as Abc,
        // and it must stay.
        writeServerSection(ini, newUrl, name, appName, source);
    }
    // The ini file names sections without regard to case: a rename onto the same
    // section must not erase what was just written.
    if (qiro::IniSectionListed(ini, oldUrl) &&
        oldUrl.compare(RemoveTrailingSlash(newUrl), Qt::CaseInsensitive) != 0)
        ini.EraseSection(oldUrl);
    ini.UpdateFile();
}

void TZApplicationServerManager::DeleteServer(const QString &url)
{
    TZIniFile ini(ServersIni());
    // Deleting the default server leaves the default entry empty; no other server takes its place.
    if (qiro::ReadIniValue(ini, kGeneral, kDefault) == url)
        ini.WriteString(kGeneral, kDefault, QString());
    if (qiro::IniSectionListed(ini, url))
        ini.EraseSection(url);
    ini.UpdateFile();
}

QVariant TZApplicationServerManager::GetGlobalConfData(const QString &url, bool quiet)
{
    // The answer is returned as unparsed text, which ApplyGlobalConf accepts and parses itself.
    // The proxy settings are read from the configuration at each call.
    const QString text = TZRpcClientDBSession::GetServerInfo(
        url, quiet, qiro::ConfiguredProxyUrl(*m_config), m_config->ProxyByPass, m_config->ProxyUsername,
        m_config->ProxyPassword, QStringLiteral("systems.get_global_conf_data"));
    return QVariant(text);
}

bool TZApplicationServerManager::ApplyGlobalConf(const QVariant &globalConf, QString &currentUrl,
                                                 bool replace, bool remove, bool add)
{
    // Empty input is no error and answers false with nothing changed, while text that cannot be
    // parsed raises EConvertError before any change to the file.
    if (!qiro::holdsDocument(globalConf) && globalConf.toString().isEmpty())
        return false;
    QVariant document;
    if (!JsonParseVar(globalConf, document))
        throw EConvertError(QStringLiteral("The global configuration is no JSON document"));

    // The three lists are applied in a fixed order: replace, delete, add. An address that is both
    // deleted and listed among the systems is therefore present at the end, provided both steps
    // are switched on.
    for (const QVariant &item : arrayItems(document, QStringLiteral("urls_to_replace"))) {
        const QString source = JsonReadStr(item, QStringLiteral("url_source"));
        const QString target = JsonReadStr(item, QStringLiteral("url_target"));
        if (source.isEmpty() || target.isEmpty())
            continue;
        if (replace)
            RenameServer(source, target);
        // The caller's current address follows the replacement even when replace is false and the
        // file stays as it is. Entries are taken in turn, so with a to b followed by b to c, a
        // current address of a ends as c.
        if (currentUrl == source)
            currentUrl = target;
    }
    for (const QVariant &item : arrayItems(document, QStringLiteral("urls_to_delete"))) {
        const QString url = JsonReadStr(item, QStringLiteral("url"));
        if (remove && !url.isEmpty())
            DeleteServer(url);
    }
    for (const QVariant &item : arrayItems(document, QStringLiteral("systems"))) {
        const QVariant instance = JsonReadVar(item, QStringLiteral("instance"));
        const QString url = JsonReadStr(instance, QStringLiteral("url"));
        if (!add || url.isEmpty())
            continue;
        const QVariant meta = JsonReadVar(item, QStringLiteral("meta"));
        // Servers from the configuration never become the default, and for one already listed
        // AddServer keeps the stored values.
        AddServer(url, JsonReadStr(instance, QStringLiteral("name")),
                  JsonReadStr(meta, QStringLiteral("name")), JsonReadStr(item, QStringLiteral("source_url")),
                  false);
    }
    // True says that a document was read, not that something changed: it is also the answer when
    // all three lists are absent or switched off.
    return true;
}
