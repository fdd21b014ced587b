#pragma once
// The client package repository: several client versions installed side by side,
// each in a folder of its own under one repository folder. A folder is a package
// when it holds "package.properties" with a name, a version, a description and a
// product code. The manager lists the packages, answers which versions exist and
// starts a package's program.
//
// A started client gets its authentication token through the environment variable
// below, never on its command line: every local user can read another process's
// command line, but only the owner its environment.

#include "base/loggedexception.h"
#include "base/tobject.h"

#include <QList>
#include <QString>
#include <QVariant>

QIRO_DECLARE_LOGGED_ERROR(EAdvClientManagerError, ELoggedError)

struct TAdvClientInfoRec
{
    QString Name;
    QString Version;
    QString Description;
    QString Code; // the product code
    QString Path; // the package folder, with a trailing delimiter
    qint64 VersionNumber = 0;
    QString Key; // name "-" version
    int State = 0;
    QVariant Extra;
};

// States of a client as the repository and the updater know it.
inline constexpr int ClientStateUnknown = 0;
inline constexpr int ClientStateAvailable = 1;
inline constexpr int ClientStateDownloaded = 2;
inline constexpr int ClientStateInstalled = 3;
inline constexpr int ClientStateErroreous = -1;

// The first eight dot-ended segments of a version as one number, three decimal
// digits per segment; the text after the last "." does not count. 0 when a segment
// is no integer or the text has no ".".
qint64 VersionToNumber(const QString &version);

class TAdvClientManager : public TObject
{
public:
    // Path must end with a path delimiter. With refresh the repository is read now.
    TAdvClientManager(const QString &path, bool refresh);
    ~TAdvClientManager() override;

    const char *ClassName() const override { return "TAdvClientManager"; }

    const QString &Path() const { return m_path; }

    virtual int Count() const;
    virtual void GetClient(int index, TAdvClientInfoRec &client) const;
    // EAdvClientManagerError when no package has that key.
    virtual void FindClientByKey(const QString &key, TAdvClientInfoRec &client) const;
    virtual void DescribeVersions(QString &text) const;
    virtual int VersionCount(const QString &name) const;
    // The n-th (from 0) package of that name; client stays untouched when there is none.
    virtual void GetVersionInfo(const QString &name, int n, TAdvClientInfoRec &client) const;
    virtual void FindClient(const QString &name, const QString &version, TAdvClientInfoRec &client) const;

    virtual void Refresh();
    // Starts the package's program with the parameters (a command-line text). A
    // "--authtoken <token>" among them is taken out and handed over in the environment.
    virtual void ExecuteClient(const QString &name, const QString &version, const QString &parameters);
    virtual bool ClientExist(const QString &name) const;
    virtual bool VersionExist(const QString &name, const QString &version) const;
    // EAdvClientManagerError when no version of that name exists.
    virtual void GetLatestVersion(const QString &name, QString &version) const;

    // The manager's texts for the log's object descriptors.
    void Describe(TAdvObjectDescMode mode, const TObject *object, QString &text) const;

private:
    void ReadEntry(const QString &entryName);

    QString m_path;
    QList<TAdvClientInfoRec> m_clients;
};

namespace qiro {

// The environment variable through which a started client receives its token.
inline constexpr char AuthTokenVariable[] = "QIRO_AUTHTOKEN";

// The token a starting client was handed in the environment; the variable is removed
// at once, so that no program this one starts inherits it unasked. Empty when none.
QString TakeInheritedAuthToken();

// The command line with the value after "--authtoken" masked, as log lines show it.
QString MaskAuthToken(const QString &commandLine);

} // namespace qiro
