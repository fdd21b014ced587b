#pragma once
// The application server's file store: uploads go to "<server>/files/upload/" as a
// multipart form (`data`, `basepath`, `name`), downloads come from
// "<server>/files/storage/<name>", and "files.exists", "files.remove" and
// "files.list" ask about stored files. `TZCopy` is a session's front end for it;
// `TZRpcHttp` performs one transfer and reports its progress.

#include "base/tobject.h"
#include "rpc/httpclient.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class TZRpcClientDBSession;

class TZCopy : public TObject
{
public:
    explicit TZCopy(TZRpcClientDBSession *session) : m_session(session) {}

    void ReadFromServer(const QString &ServerName, const QString &LocalFile);
    void WriteToServer(const QString &LocalFile, const QString &BasePath, const QString &Name);
    bool ExistsOnServer(const QString &ServerName);
    void RemoveFromServer(const QString &ServerName);
    QVariant ListServerFiles(const QString &Path, const QString &Mask);

    TZRpcClientDBSession *Session() const { return m_session; }
    const char *ClassName() const override { return "TZCopy"; }

private:
    TZRpcClientDBSession *m_session;
};

// Copies a local file into a server folder under the name as a progress task of the
// program on a worker thread while the window waits: with a step text, a task of two
// steps that steps on to it once the copy is done, else one step. False when the user
// cancelled the task (nothing to tell then); other errors are raised.
bool UploadWithProgress(TZRpcClientDBSession *session, const QString &path, const QString &folder,
                        const QString &name, const QString &caption, const QString &stepText = QString());
// The same as the task "Fájlok másolása".
bool UploadWithCopyProgress(TZRpcClientDBSession *session, const QString &path, const QString &folder,
                            const QString &name);

class TZRpcHttp : public QObject
{
    Q_OBJECT
public:
    // Works on the given client (with its headers and cookies), or on one of its own.
    explicit TZRpcHttp(qiro::HttpClient *HttpClient = nullptr, QObject *owner = nullptr);
    ~TZRpcHttp() override;

    // Only for a client of its own: the proxy as the session gives it.
    void SetProxy(const QString &proxyUrl, const QString &userName, const QString &password,
                  const QString &byPass);

    void Upload(const QString &Url, const QString &LocalFile, const QString &BasePath, const QString &Name);
    // Into the file Destination, or (with an empty destination) into Text.
    void Download(const QString &Url, const QString &Destination, QVariant &Text);

    // The progress handlers of the transfer.
    void WorkBegin(qiro::HttpClient::Direction direction, qint64 total);
    void Work(qiro::HttpClient::Direction direction, qint64 count);

    // Steps of a transfer of total bytes: one per 32,768 bytes, rounded half to even.
    static int ProgressSteps(qint64 total);
    // The step text: the short message and " %d Mb of %d Mb (%d%%) @ %d Mb/sec".
    static QString ProgressText(const QString &shortMessage, qint64 count, qint64 total, qint64 lastCount,
                                qint64 milliseconds);

private:
    void begin(const QString &longMessage, const QString &shortMessage,
               qiro::HttpClient::Direction direction);

    qiro::HttpClient *m_client;
    std::unique_ptr<qiro::HttpClient> m_ownClient;
    qiro::HttpClient::ProgressHandler m_savedHandler;
    QString m_longMessage;
    QString m_shortMessage;
    qiro::HttpClient::Direction m_direction = qiro::HttpClient::Direction::Receiving;
    bool m_begun = false;
    qint64 m_total = 0;
    qint64 m_lastCount = 0;
    QElapsedTimer m_lastTick;
};

bool DownloadUrlToFile(const QString &Url, const QString &LocalFile, qiro::HttpClient *HttpClient);
bool UploadFileToUrl(const QString &Url, const QString &LocalFile, const QString &BasePath,
                     const QString &Name, qiro::HttpClient *HttpClient);

// Drive-letter path rules of the stored paths: "" stays, "C" gives "C:\", a path
// ending in ":" or "\" stays, any other gets "\".
QString AddPathDelimiter(const QString &Path);
// The size of the first file the name (wildcards allowed) matches; 0 when none.
qint64 GetFileSize64(const QString &FileName);
// The temporary folder with a trailing separator.
QString GetTempDirectory();
