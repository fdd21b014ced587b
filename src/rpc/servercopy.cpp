#include "rpc/servercopy.h"

#include "base/backgroundtask.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/loggedexception.h"
#include "base/logger.h"
#include "base/progress.h"
#include "rpc/rpcsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>

#include <cmath>

using namespace qiro;

namespace {

QByteArray encodedUrl(const QString &url)
{
    return QUrl(url, QUrl::TolerantMode).toEncoded();
}

// Ends the progress task on every way out of a transfer.
struct TaskGuard
{
    ~TaskGuard() { TAdvProgressHandler::Instance().EndTask(); }
};

} // namespace

// ---------------------------------------------------------------------------
// TZCopy

void TZCopy::ReadFromServer(const QString &ServerName, const QString &LocalFile)
{
    Logger->InfoObjFmt(this, QStringLiteral("Start ReadFromServer from %s to %s"), {ServerName, LocalFile});
    const QString url =
        TrimSlashes(m_session->ServerUrl()) + QStringLiteral("/files/storage/") + TrimSlashes(ServerName);
    DownloadUrlToFile(url, LocalFile, m_session->HttpClient());
    Logger->InfoObjFmt(this, QStringLiteral("ReadFromServer from %s to %s success"), {ServerName, LocalFile});
}

void TZCopy::WriteToServer(const QString &LocalFile, const QString &BasePath, const QString &Name)
{
    Logger->InfoObjFmt(this, QStringLiteral("Start WriteToServer %s to %s"), {LocalFile, BasePath});
    UploadFileToUrl(TrimSlashes(m_session->ServerUrl()) + QStringLiteral("/files/upload/"), LocalFile,
                    BasePath, Name, m_session->HttpClient());
    Logger->InfoObjFmt(this, QStringLiteral("WriteToServer %s to %s success"), {LocalFile, BasePath});
}

bool TZCopy::ExistsOnServer(const QString &ServerName)
{
    return JsonToBoolDef(m_session->Call(QStringLiteral("files.exists"), {ServerName}, false));
}

void TZCopy::RemoveFromServer(const QString &ServerName)
{
    m_session->Call(QStringLiteral("files.remove"), {ServerName}, false);
}

QVariant TZCopy::ListServerFiles(const QString &Path, const QString &Mask)
{
    return m_session->Call(QStringLiteral("files.list"), {Path, Mask}, false);
}

// ---------------------------------------------------------------------------
// TZRpcHttp

TZRpcHttp::TZRpcHttp(HttpClient *client, QObject *owner) : QObject(owner), m_client(client)
{
    if (!m_client) {
        m_ownClient = std::make_unique<HttpClient>();
        m_ownClient->setConnectTimeout(ConnectTimeoutSeconds);
        m_ownClient->setStallTimeout(DefaultStallTimeoutSeconds);
        m_client = m_ownClient.get();
    }
    m_savedHandler = m_client->progressHandler();
    m_client->setProgressHandler([this](HttpClient::Direction direction, qint64 total, qint64 count) {
        if (!m_begun) {
            // libcurl reports 0 until the size is known; the first real figure begins the work.
            if (total <= 0 && count <= 0)
                return;
            m_begun = true;
            WorkBegin(direction, total);
        }
        if (count != m_lastCount)
            Work(direction, count);
    });
}

TZRpcHttp::~TZRpcHttp()
{
    m_client->setProgressHandler(m_savedHandler);
}

void TZRpcHttp::SetProxy(const QString &proxyUrl, const QString &userName, const QString &password,
                         const QString &byPass)
{
    if (m_ownClient)
        m_ownClient->setProxyUrl(proxyUrl, userName, password, byPass);
}

void TZRpcHttp::begin(const QString &longMessage, const QString &shortMessage,
                      HttpClient::Direction direction)
{
    m_longMessage = longMessage;
    m_shortMessage = shortMessage;
    m_direction = direction;
    m_begun = false;
    m_total = 0;
    m_lastCount = 0;
    Logger->InfoObj(this, m_longMessage);
    if (TZAdvProgressDisplayer *displayer = TZAdvProgressDisplayer::Instance()) {
        displayer->SetAutoShow(true);
        displayer->SetAutoProcessMessages(true);
    }
    TAdvProgressHandler::Instance().BeginTask(m_longMessage, 3);
}

void TZRpcHttp::Upload(const QString &Url, const QString &LocalFile, const QString &BasePath,
                       const QString &Name)
{
    begin(FormatB(QStringLiteral("Uploading %s to %s"), {LocalFile, Url}),
          FormatB(QStringLiteral("Uploading %s"), {LocalFile}), HttpClient::Direction::Sending);
    TaskGuard task;
    if (SplitUrl(Url).host.isEmpty())
        return;
    if (!QFileInfo(LocalFile).isFile())
        throw EZClientError(
            FormatB(QStringLiteral("Cannot open file \"%s\". No such file or directory"), {LocalFile}));
    const HttpResponse response =
        m_client->postForm(encodedUrl(Url), {HttpFormField{"data", QByteArray(), LocalFile},
                                             HttpFormField{"basepath", BasePath.toUtf8(), {}},
                                             HttpFormField{"name", Name.toUtf8(), {}}});
    if (response.status != 200) {
        const QString message = FormatB(QStringLiteral("Uploading of %s has failed. Code: %d, Reason: %s"),
                                        {LocalFile, response.status, QString::fromUtf8(response.reason)});
        Logger->ErrorObjFmt(this, QStringLiteral("%s"), {message});
        throw EZClientError(message);
    }
    Logger->InfoObjFmt(this, QStringLiteral("Uploading of %s has been completted successfully."),
                       {LocalFile});
}

void TZRpcHttp::Download(const QString &Url, const QString &Destination, QVariant &Text)
{
    Logger->InfoObjFmt(this, QStringLiteral("HTTP Download %s to %s"), {Url, Destination});
    Text = QVariant();
    begin(FormatB(QStringLiteral("Downloading %s to %s"), {Url, Destination}),
          FormatB(QStringLiteral("Downloading %s"), {Destination}), HttpClient::Direction::Receiving);
    TaskGuard task;
    if (SplitUrl(Url).host.isEmpty())
        return;
    const HttpResponse response = m_client->get(encodedUrl(Url));
    if (response.status != 200) {
        const QString message = FormatB(QStringLiteral("Downloading of %s has failed. Code: %d, Reason: %s"),
                                        {Url, response.status, QString::fromUtf8(response.reason)});
        Logger->ErrorObjFmt(this, QStringLiteral("%s"), {message});
        throw EZClientError(message);
    }
    if (!Destination.isEmpty()) {
        QFile file(Destination);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(response.body) != response.body.size())
            throw EZClientError(
                FormatB(QStringLiteral("Cannot create file \"%s\". %s"), {Destination, file.errorString()}));
    } else {
        Logger->InfoObj(this, QStringLiteral("Trying to save to string ..."));
        Text = rpcDecodeReplyText(response.body);
    }
    Logger->InfoObjFmt(this, QStringLiteral("Downloading of %s has been completted successfully."), {Url});
}

int TZRpcHttp::ProgressSteps(qint64 total)
{
    return int(std::nearbyint(double(total) / 32768.0));
}

QString TZRpcHttp::ProgressText(const QString &shortMessage, qint64 count, qint64 total, qint64 lastCount,
                                qint64 milliseconds)
{
    const double ms = double(std::max<qint64>(milliseconds, 1));
    const qint64 percent = total < 1 ? 0 : qint64(std::nearbyint(double(count) / double(total) * 100.0));
    const qint64 doneMb = qint64(std::nearbyint(double(count) / 1024.0 / 1024.0));
    const qint64 totalMb = qint64(std::nearbyint(double(total) / 1024.0 / 1024.0));
    const double bytesPerSecond = std::nearbyint(double(count - lastCount) / ms * 1000.0);
    const qint64 speed = qint64(std::nearbyint(bytesPerSecond / 1024.0 / 1024.0));
    return shortMessage +
           FormatB(QStringLiteral(" %d Mb of %d Mb (%d%%) @ %d Mb/sec"), {doneMb, totalMb, percent, speed});
}

void TZRpcHttp::WorkBegin(HttpClient::Direction direction, qint64 total)
{
    if (direction != m_direction)
        return;
    m_total = total;
    m_lastCount = 0;
    m_lastTick.start();
    TAdvProgressHandler::Instance().Update(m_longMessage, ProgressSteps(total));
}

void TZRpcHttp::Work(HttpClient::Direction direction, qint64 count)
{
    if (direction != m_direction)
        return;
    const qint64 elapsed = m_lastTick.isValid() ? m_lastTick.elapsed() : 0;
    TAdvProgressHandler::Instance().Step(ProgressText(m_shortMessage, count, m_total, m_lastCount, elapsed),
                                         1);
    m_lastCount = count;
    m_lastTick.start();
}

// ---------------------------------------------------------------------------

bool DownloadUrlToFile(const QString &Url, const QString &LocalFile, HttpClient *HttpClient)
{
    const QFileInfo info(LocalFile);
    const QString folder = info.absolutePath();
    if (!QDir(folder).exists() && !QDir().mkdir(folder))
        throw EZClientError(FormatB(QStringLiteral("Cannot create folder \"%s\""), {folder}));
    if (info.exists() && !QFile::remove(LocalFile))
        throw EZClientError(FormatB(QStringLiteral("Cannot delete file \"%s\""), {LocalFile}));
    TZRpcHttp http(HttpClient);
    QVariant text;
    http.Download(Url, LocalFile, text);
    return QFileInfo::exists(LocalFile);
}

bool UploadFileToUrl(const QString &Url, const QString &LocalFile, const QString &BasePath,
                     const QString &Name, HttpClient *HttpClient)
{
    TZRpcHttp http(HttpClient);
    http.Upload(Url, LocalFile, BasePath, Name);
    return true;
}

QString AddPathDelimiter(const QString &Path)
{
    if (Path.isEmpty())
        return Path;
    if (Path.endsWith(QLatin1Char(':')) || Path.endsWith(QLatin1Char('\\')))
        return Path;
    if (Path.size() == 1) {
        const char16_t c = Path.at(0).unicode();
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return Path + QStringLiteral(":\\");
    }
    return Path + QLatin1Char('\\');
}

qint64 GetFileSize64(const QString &FileName)
{
    const QFileInfo info(FileName);
    const QString pattern = info.fileName();
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')))
        return info.isFile() ? info.size() : 0;
    const QFileInfoList entries = QDir(info.absolutePath()).entryInfoList({pattern}, QDir::Files, QDir::Name);
    return entries.isEmpty() ? 0 : entries.first().size();
}

QString GetTempDirectory()
{
    QString path = QDir::tempPath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool UploadWithProgress(TZRpcClientDBSession *session, const QString &path, const QString &folder,
                        const QString &name, const QString &caption, const QString &stepText)
{
    TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
    progress.BeginTask(caption, stepText.isEmpty() ? 1 : 2);
    const auto endTask = qScopeGuard([&progress] { progress.EndTask(); });
    try {
        // The copy runs under the task's caption; a second step's text (the processing the
        // server does next) shows only once the file is there.
        RunBlockingBackgroundTask([session, &path, &folder, &name, &stepText, &progress] {
            TZCopy(session).WriteToServer(path, folder, name);
            progress.Step(stepText);
        });
    } catch (const EHalt &) {
        return false;
    }
    return true;
}

bool UploadWithCopyProgress(TZRpcClientDBSession *session, const QString &path, const QString &folder,
                            const QString &name)
{
    return UploadWithProgress(session, path, folder, name, GetLangText(1012697, QStringLiteral("Fájlok másolása")));
}
