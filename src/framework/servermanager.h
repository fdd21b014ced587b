#pragma once
// The servers the workstation knows and which of them is the default, kept in
// servers.ini: one section per server, named by its URL without a trailing "/", and
// the section "general" with the key "default". Every operation opens the file, does
// its work and writes it before it returns, so nothing is cached between calls.
//
// A server may publish a global configuration ("systems.get_global_conf_data"):
// systems to add, URLs that moved and URLs that are gone; ApplyGlobalConf applies it.
//
// Used on the main thread only.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct TZAppConfig;
class TZIniFile;
class TZLocationProvider;

class TZApplicationServerManager
{
public:
    // The configuration gives the proxy settings, the provider the path of
    // servers.ini; both must outlive the manager.
    TZApplicationServerManager(const TZAppConfig *config, const TZLocationProvider *locations);
    virtual ~TZApplicationServerManager();
    TZApplicationServerManager(const TZApplicationServerManager &) = delete;
    TZApplicationServerManager &operator=(const TZApplicationServerManager &) = delete;

    // The key "default" of section "general"; empty when missing.
    virtual void GetDefaultServer(QString &url);
    // Moves every section whose name ends with "/" to its name without it.
    virtual void NormalizeServerSections();
    // Every section name except "general" (exact spelling).
    virtual std::unique_ptr<QStringList> GetServerList();
    // Adds the server or fills the values its section lacks; stored values win.
    virtual void AddServer(const QString &url, const QString &name, const QString &appName,
                           const QString &sourceUrl, bool makeDefault);
    virtual void RenameServer(const QString &oldUrl, const QString &newUrl);
    virtual void DeleteServer(const QString &url);
    // The reply text of "systems.get_global_conf_data" on that server; with quiet an
    // unreachable server gives an empty text, without it the error is raised.
    virtual QVariant GetGlobalConfData(const QString &url, bool quiet);
    // Applies a global configuration (JSON text) to servers.ini. currentUrl becomes
    // the new URL when the document moves it, whatever the replace flag says. False,
    // changing nothing, for an empty text; EConvertError for a text that is no JSON
    // object or array.
    virtual bool ApplyGlobalConf(const QVariant &globalConf, QString &currentUrl, bool replace, bool remove,
                                 bool add);

    QString ServersIni() const;
    const TZAppConfig *Config() const { return m_config; }

private:
    const TZAppConfig *m_config;
    const TZLocationProvider *m_locations;
};

namespace qiro {
// The proxy URL of the configuration's proxy settings ("server:port"), empty when
// the port is 0 or the server is empty.
QString ConfiguredProxyUrl(const TZAppConfig &config);

// Ini access that never adds a section: TZIniFile makes a missing section when it is
// read, and servers.ini would then list a server that nobody added.
bool IniSectionListed(TZIniFile &ini, const QString &section);
QString ReadIniValue(TZIniFile &ini, const QString &section, const QString &key,
                     const QString &defaultValue = QString());
} // namespace qiro
