#pragma once
// Where the client finds and keeps its files. The framework's providers (installed
// program and developer run) derive from TZLocationProvider; TZSimpleLocationProvider
// stands in where no real locations exist and refuses every question.
//
// The application core makes one provider and files it as the process-wide provider,
// which code without a core at hand reads. The core keeps ownership.

#include "base/exception.h"
#include "base/loggedexception.h"
#include "base/tobject.h"

#include <QString>

// The error of the location providers; the provider is its source object.
QIRO_DECLARE_LOGGED_ERROR(ELocationError, ELoggedError)

namespace qiro {
// Assign was given an object of a class it cannot take.
QIRO_DECLARE_EXCEPTION(EInvalidCast, Exception)
} // namespace qiro

class TZLocationProvider : public TObject
{
public:
    TZLocationProvider() = default;
    ~TZLocationProvider() override = default;

    const char *ClassName() const override { return "TZLocationProvider"; }

    // Every path is a text; folders end with "/".
    // The folder of the program file.
    virtual QString GetBasePath() const;
    virtual QString GetRepositoryPath() const = 0;
    virtual QString GetGlobalIni() const = 0;
    virtual QString GetAppPath() const = 0;
    virtual QString GetLangPath() const = 0;
    virtual QString GetDataPath() const = 0;
    virtual QString GetUserIni() const = 0;
    virtual QString GetServersIni() const = 0;
    virtual QString GetLogsPath() const = 0;
    virtual QString GetDownloadsPath() const = 0;

    // Copies the settings of another object. Here: only a null source is accepted;
    // any other raises EConvertError "Cannot assign a <source> to a <this>".
    virtual void Assign(const TObject *source);

protected:
    TZLocationProvider(const TZLocationProvider &) = default;
    TZLocationProvider &operator=(const TZLocationProvider &) = default;
};

class TZBasicLocationProvider : public TZLocationProvider
{
public:
    TZBasicLocationProvider() = default;
    const char *ClassName() const override { return "TZBasicLocationProvider"; }
};

// Every path raises ELocationError "Not available at design time.".
class TZSimpleLocationProvider : public TZBasicLocationProvider
{
public:
    TZSimpleLocationProvider() = default;
    const char *ClassName() const override { return "TZSimpleLocationProvider"; }

    QString GetBasePath() const override;
    QString GetRepositoryPath() const override;
    QString GetGlobalIni() const override;
    QString GetAppPath() const override;
    QString GetLangPath() const override;
    QString GetDataPath() const override;
    QString GetUserIni() const override;
    QString GetServersIni() const override;
    QString GetLogsPath() const override;
    QString GetDownloadsPath() const override;

    // Takes a TZSimpleLocationProvider (or a descendant), or null, and copies
    // nothing; any other object raises qiro::EInvalidCast.
    void Assign(const TObject *source) override;

private:
    [[noreturn]] void NotAvailable() const;
};

namespace qiro {
// The process-wide provider; null when no core has made one.
TZLocationProvider *CurrentLocationProvider();
// Files the core's provider (null clears it); the caller keeps ownership.
void SetCurrentLocationProvider(TZLocationProvider *provider);
} // namespace qiro
