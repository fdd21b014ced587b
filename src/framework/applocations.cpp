#include "framework/applocations.h"

#include "base/advutils.h"
#include "framework/appconfig.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

TZAppLocationProvider::TZAppLocationProvider(const TZAppConfig *config, const QString &appFolder)
    : m_config(config), m_appFolder(appFolder)
{}

QString TZAppLocationProvider::AppFolder() const
{
    return withSlash(m_appFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_appFolder);
}

QString TZAppLocationProvider::GetAppPath() const
{
    return AppFolder();
}

QString TZAppLocationProvider::GetRepositoryPath() const
{
    return GetBasePath();
}

QString TZAppLocationProvider::GetDownloadsPath() const
{
    // TMP is rarely set on Linux; an unset one must not turn into the root folder.
    QString folder = qEnvironmentVariable("TMP");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("TMPDIR");
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return withSlash(folder);
}

QString TZProductionLocationProvider::GetBasePath() const
{
    return withSlash(QDir::cleanPath(AppFolder() + QStringLiteral("..")));
}

QString TZProductionLocationProvider::GetGlobalIni() const
{
    return GetBasePath() + QStringLiteral("global.ini");
}

QString TZProductionLocationProvider::GetLangPath() const
{
    return AppFolder() + QStringLiteral("wordsr.csv");
}

QString TZProductionLocationProvider::GetDataPath() const
{
    return withSlash(GetUserDocumentsDir()) + QStringLiteral("ZenthoDMS/");
}

QString TZProductionLocationProvider::GetUserIni() const
{
    return GetDataPath() + Config()->AppName + QStringLiteral("/user.ini");
}

QString TZProductionLocationProvider::GetServersIni() const
{
    return GetDataPath() + QStringLiteral("servers.ini");
}

QString TZProductionLocationProvider::GetLogsPath() const
{
    return GetDataPath() + QStringLiteral("logs/");
}

QString TZDebugLocationProvider::GetBasePath() const
{
    return AppFolder();
}

QString TZDebugLocationProvider::GetGlobalIni() const
{
    return AppFolder() + QStringLiteral("global.ini");
}

QString TZDebugLocationProvider::GetLangPath() const
{
    // The language file reader maps "../../win32/lang" to the source tree's "../../lang".
    return AppFolder() + QStringLiteral("../../win32/lang/wordsr.csv");
}

QString TZDebugLocationProvider::GetDataPath() const
{
    return AppFolder();
}

QString TZDebugLocationProvider::GetUserIni() const
{
    return AppFolder() + QStringLiteral("user.ini");
}

QString TZDebugLocationProvider::GetServersIni() const
{
    return AppFolder() + QStringLiteral("servers.ini");
}

QString TZDebugLocationProvider::GetLogsPath() const
{
    return GetDataPath() + QStringLiteral("logs/");
}
