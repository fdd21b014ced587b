#include "testpaths.h"
#include "referenceserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <stdexcept>

#include <signal.h>

namespace qiro::test {

namespace {

// Generous bounds against a hung peer (a sanitizer build on a busy machine may take
// half a minute to start); no test depends on them.
constexpr int StartTimeoutMs = 90000;
constexpr int ExchangeTimeoutMs = 30000;

// Applying the whole schema and seed data takes most of a server's start, and most
// tests start several servers. So each test process seeds one database per set of
// server arguments (a fixed clock may reach the seed data) and every later server
// starts on a copy of it. QIRO_TEST_FRESH_DB=1 seeds every database anew.
struct SeededTemplate
{
    std::unique_ptr<QTemporaryDir> dir;
    QString databaseFile;
};
std::mutex templatesMutex;
std::map<QStringList, SeededTemplate> templates;

void copySeededDatabase(const SeededTemplate &seeded, const QString &target)
{
    // The main file and its write-ahead log; the shared-memory index is rebuilt on open.
    const QFileInfo source(seeded.databaseFile);
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        const QString from = source.filePath() + suffix;
        if (QFile::exists(from) && !QFile::copy(from, target + suffix))
            throw std::runtime_error("cannot copy the seeded database to " + (target + suffix).toStdString());
    }
}

} // namespace

ReferenceServer::ReferenceServer() = default;

ReferenceServer::~ReferenceServer()
{
    stop();
}

QByteArray ReferenceServer::appSecret()
{
    return QByteArrayLiteral(QIRO_APP_SECRET);
}

void ReferenceServer::start(const Options &options)
{
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        throw std::runtime_error("cannot create a temporary folder for the reference server");
    m_databaseFile =
        options.databaseFile.isEmpty() ? m_dir->filePath(QStringLiteral("server.db")) : options.databaseFile;
    if (options.databaseFile.isEmpty() && !qEnvironmentVariableIsSet("QIRO_TEST_FRESH_DB")) {
        QStringList key = options.extraArguments;
        key.prepend(options.testMode ? QStringLiteral("test") : QStringLiteral("plain"));
        std::lock_guard<std::mutex> lock(templatesMutex);
        auto it = templates.find(key);
        if (it == templates.end()) {
            SeededTemplate seeded;
            seeded.dir = std::make_unique<QTemporaryDir>();
            if (!seeded.dir->isValid())
                throw std::runtime_error("cannot create a temporary folder for the seeded database");
            seeded.databaseFile = seeded.dir->filePath(QStringLiteral("seeded.db"));
            ReferenceServer seeding;
            Options seedOptions = options;
            seedOptions.socketListener = false;
            seedOptions.databaseFile = seeded.databaseFile;
            seeding.start(seedOptions);
            seeding.stop();
            it = templates.emplace(key, std::move(seeded)).first;
        }
        copySeededDatabase(it->second, m_databaseFile);
    }
    QStringList args{QStringLiteral("--db"),   databaseFile(),     QStringLiteral("--files-dir"), filesDir(),
                     QStringLiteral("--port"), QStringLiteral("0")};
    if (options.socketListener)
        args << QStringLiteral("--socket-port") << QStringLiteral("0");
    if (options.testMode)
        args << QStringLiteral("--test-mode");
    args << options.extraArguments;

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(qiro::test::ServerExecutable(), args);
    if (!m_process->waitForStarted(StartTimeoutMs))
        throw std::runtime_error("qiro-server did not start: " + m_process->errorString().toStdString());

    // The server prints its addresses once it listens.
    QByteArray out;
    const int wantedLines = options.socketListener ? 2 : 1;
    QDeadlineTimer deadline(StartTimeoutMs);
    while (out.count('\n') < wantedLines) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired()) {
            const QByteArray err = m_process->readAllStandardError();
            stop();
            throw std::runtime_error("qiro-server did not come up: " + err.toStdString());
        }
        m_process->waitForReadyRead(100);
        out += m_process->readAllStandardOutput();
    }
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith("Listening on ")) {
            m_url = QString::fromUtf8(line.mid(13).trimmed());
            m_port = quint16(m_url.section(u':', 2).section(u'/', 0, 0).toUInt());
        } else if (line.startsWith("Socket listener on ")) {
            m_socketPort = quint16(line.mid(19).trimmed().split(':').last().toUInt());
        }
    }
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    if (!m_port || !probe.waitForConnected(StartTimeoutMs)) {
        stop();
        throw std::runtime_error("qiro-server does not accept connections");
    }
    probe.abort();
}

void ReferenceServer::pause()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        ::kill(pid_t(m_process->processId()), SIGSTOP);
}

void ReferenceServer::resume()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        ::kill(pid_t(m_process->processId()), SIGCONT);
}

void ReferenceServer::stop()
{
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            resume();
            m_process->terminate();
            if (!m_process->waitForFinished(5000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        m_process.reset();
    }
    m_url.clear();
    m_port = m_socketPort = 0;
}

void ReferenceServer::crash()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
    m_url.clear();
    m_port = m_socketPort = 0;
}

bool ReferenceServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString ReferenceServer::databaseFile() const
{
    return m_databaseFile;
}
QString ReferenceServer::filesDir() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("files")) : QString();
}

QJsonObject ReferenceServer::control(const QString &method, const QJsonArray &params)
{
    RpcTestClient client(m_port);
    const QJsonObject reply = client.call(method, params);
    if (!reply.value(QStringLiteral("error")).isNull())
        throw std::runtime_error("qiro-server refused " + method.toStdString() + ": " +
                                 QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString());
    return reply;
}

void ReferenceServer::injectFault(const QString &kind, int count, int delayMs, const QString &message,
                                  int code)
{
    control(QStringLiteral("test.fault"), QJsonArray{QJsonObject{{QStringLiteral("kind"), kind},
                                                                 {QStringLiteral("count"), count},
                                                                 {QStringLiteral("delay_ms"), delayMs},
                                                                 {QStringLiteral("message"), message},
                                                                 {QStringLiteral("code"), code}}});
}

void ReferenceServer::clearFaults()
{
    control(QStringLiteral("test.fault"), QJsonArray());
}

QJsonArray ReferenceServer::journal(bool clear)
{
    return control(QStringLiteral("test.journal"), QJsonArray{clear})
        .value(QStringLiteral("result"))
        .toArray();
}

QList<ReferenceServer::Request> ReferenceServer::requests(bool clear)
{
    QList<Request> out;
    for (const QJsonValue &entry : journal(clear)) {
        const QJsonObject e = entry.toObject();
        const QJsonObject body =
            QJsonDocument::fromJson(e.value(QStringLiteral("body")).toString().toUtf8()).object();
        out << Request{e.value(QStringLiteral("app_name")).toString(),
                       e.value(QStringLiteral("method")).toString(),
                       body.value(QStringLiteral("params")).toArray()};
    }
    return out;
}

QList<QJsonArray> paramsOf(const QList<ReferenceServer::Request> &requests, const QString &method)
{
    QList<QJsonArray> out;
    for (const ReferenceServer::Request &r : requests)
        if (r.method == method)
            out << r.params;
    return out;
}

int indexOf(const QList<ReferenceServer::Request> &requests, const QString &method, int from)
{
    for (int i = qMax(0, from); i < requests.size(); ++i)
        if (requests[i].method == method)
            return i;
    return -1;
}

QByteArray HttpReply::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

HttpReply httpExchange(quint16 port, const QByteArray &method, const QByteArray &path,
                       const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    HttpReply reply;
    if (!socket.waitForConnected(ExchangeTimeoutMs)) {
        reply.dropped = true;
        return reply;
    }
    QByteArray request =
        method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    for (const auto &h : headers)
        request += h.first + ": " + h.second + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    socket.write(request);
    QByteArray raw;
    QDeadlineTimer deadline(ExchangeTimeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        raw += socket.readAll();
    }
    raw += socket.readAll();
    const qsizetype end = raw.indexOf("\r\n\r\n");
    if (end < 0) {
        reply.dropped = true;
        return reply;
    }
    const QList<QByteArray> lines = raw.left(end).split('\n');
    reply.status = lines.first().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            reply.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    reply.body = raw.mid(end + 4);
    return reply;
}

RpcTestClient::RpcTestClient(quint16 port, const QByteArray &appName) : m_port(port), m_appName(appName) {}

QJsonObject RpcTestClient::param(const QString &name, const QString &kind, const QJsonValue &value,
                                 const QString &inout)
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("kind"), kind},
                       {QStringLiteral("inout"), inout},
                       {QStringLiteral("value"), value}};
}

QJsonObject RpcTestClient::call(const QString &method, const QJsonArray &params)
{
    const QJsonObject request{
        {QStringLiteral("params"), params}, {QStringLiteral("id"), 0}, {QStringLiteral("method"), method}};
    QList<QPair<QByteArray, QByteArray>> headers{{"App-Name", m_appName},
                                                 {"App-Secret", ReferenceServer::appSecret()}};
    if (!m_cookie.isEmpty())
        headers.append({"Cookie", m_cookie});
    m_last =
        httpExchange(m_port, "POST", "/rpc/", headers, QJsonDocument(request).toJson(QJsonDocument::Compact));
    const QByteArray setCookie = m_last.header("Set-Cookie");
    if (!setCookie.isEmpty())
        m_cookie = setCookie.split(';').first();
    if (m_last.dropped)
        return QJsonObject{{QStringLiteral("dropped"), true}};
    if (m_last.status != 200)
        return QJsonObject{{QStringLiteral("http_status"), m_last.status}};
    return QJsonDocument::fromJson(m_last.body).object();
}

bool RpcTestClient::login(const QString &user, const QString &password)
{
    const QJsonObject doc{{QStringLiteral("version"), QStringLiteral("3.972.02.01")},
                          {QStringLiteral("authentication_data"), QJsonArray{user, password}}};
    const QJsonObject reply = call(QStringLiteral("ClientSupportInterface.check_session"), QJsonArray{doc});
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

QJsonObject RpcTestClient::query(const QString &sql, const QJsonArray &params)
{
    return call(QStringLiteral("db.execute_query"), QJsonArray{sql, params, QStringLiteral("default")});
}

QJsonObject RpcTestClient::sql(const QString &sql, const QJsonArray &params)
{
    return call(QStringLiteral("db.execute_sql"), QJsonArray{sql, params, QStringLiteral("default")});
}

QJsonObject RpcTestClient::procedure(const QString &name, const QJsonArray &params)
{
    return call(QStringLiteral("db.execute_procedure"), QJsonArray{name, params, QStringLiteral("default")});
}

QString errorMessage(const QJsonObject &reply)
{
    const QJsonValue error = reply.value(QStringLiteral("error"));
    if (!error.isObject())
        return {};
    return error.toObject()
        .value(QStringLiteral("dict"))
        .toObject()
        .value(QStringLiteral("message"))
        .toString();
}

} // namespace qiro::test
