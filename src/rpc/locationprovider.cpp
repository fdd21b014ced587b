/*
 * Works out the base folder from the program file's own path and keeps one process-wide provider
 * pointer behind a mutex. The simple provider refuses each path question by throwing through one
 * shared method. Readers get the bare pointer, so the owner must clear it before the provider is
 * destroyed.
 */
#include "rpc/locationprovider.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Guards the pointer, not the object behind it.
QMutex providerMutex;
TZLocationProvider *currentProvider = nullptr;

QString programFilePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // No application object yet (early start, tools, tests): ask the kernel.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

QString TZLocationProvider::GetBasePath() const
{
    // absolutePath() ends with a slash only for the root folder: "/opt/x/prog" gives "/opt/x" and
    // needs one added, while "/prog" gives "/" and stays as it is.
    QString folder = QFileInfo(programFilePath()).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void TZLocationProvider::Assign(const TObject *source)
{
    if (!source)
        return;
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                            .arg(QString::fromLatin1(source->ClassName()), QString::fromLatin1(ClassName())));
}

void TZSimpleLocationProvider::NotAvailable() const
{
    throw ELocationError(this, QStringLiteral("Not available at design time."));
}

QString TZSimpleLocationProvider::GetBasePath() const
{
    // NotAvailable() is [[noreturn]], so this getter and those below need no return value.
    NotAvailable();
}

QString TZSimpleLocationProvider::GetRepositoryPath() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetGlobalIni() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetAppPath() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetLangPath() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetDataPath() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetUserIni() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetServersIni() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetLogsPath() const
{
    NotAvailable();
}

QString TZSimpleLocationProvider::GetDownloadsPath() const
{
    NotAvailable();
}

void TZSimpleLocationProvider::Assign(const TObject *source)
{
    if (source && !dynamic_cast<const TZSimpleLocationProvider *>(source))
        throw qiro::EInvalidCast(QStringLiteral("Invalid class typecast"));
    // There is nothing to copy.
}

TZLocationProvider *qiro::CurrentLocationProvider()
{
    QMutexLocker lock(&providerMutex);
    return currentProvider;
}

void qiro::SetCurrentLocationProvider(TZLocationProvider *provider)
{
    QMutexLocker lock(&providerMutex);
    currentProvider = provider;
}
