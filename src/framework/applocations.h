#pragma once
// Where the program finds and keeps its files. The production provider serves an
// installed program (shared files in the folder above the program, the user's files
// under Documents/ZenthoDMS); the debug provider keeps everything beside the program
// while a developer runs it under a debugger.

#include "rpc/locationprovider.h"

struct TZAppConfig;

class TZAppLocationProvider : public TZSimpleLocationProvider
{
public:
    // The provider reads the application name from the core's configuration, which
    // must outlive it. An empty program folder means the running program's folder.
    explicit TZAppLocationProvider(const TZAppConfig *config, const QString &appFolder = QString());

    const char *ClassName() const override { return "TZAppLocationProvider"; }

    const TZAppConfig *Config() const { return m_config; }
    // The program's folder with a trailing "/".
    QString AppFolder() const;

    QString GetAppPath() const override;
    QString GetRepositoryPath() const override;
    // The temporary folder: TMP, else TMPDIR, else the system's, with a trailing "/".
    QString GetDownloadsPath() const override;

private:
    const TZAppConfig *m_config;
    QString m_appFolder;
};

class TZProductionLocationProvider : public TZAppLocationProvider
{
public:
    using TZAppLocationProvider::TZAppLocationProvider;
    const char *ClassName() const override { return "TZProductionLocationProvider"; }

    QString GetBasePath() const override;
    QString GetGlobalIni() const override;
    QString GetLangPath() const override;
    // Documents/ZenthoDMS/; ELoggedError when the system has no documents folder.
    QString GetDataPath() const override;
    QString GetUserIni() const override;
    QString GetServersIni() const override;
    QString GetLogsPath() const override;
};

class TZDebugLocationProvider : public TZAppLocationProvider
{
public:
    using TZAppLocationProvider::TZAppLocationProvider;
    const char *ClassName() const override { return "TZDebugLocationProvider"; }

    QString GetBasePath() const override;
    QString GetGlobalIni() const override;
    QString GetLangPath() const override;
    QString GetDataPath() const override;
    QString GetUserIni() const override;
    QString GetServersIni() const override;
    QString GetLogsPath() const override;
};
