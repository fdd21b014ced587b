#include "testpaths.h"
#include "base/testclock.h"
#include "referenceserver.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <stdexcept>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>

namespace qiro::test {

namespace {

// Generous bounds against a hung peer (a sanitizer build on a busy machine may take
// half a minute to start); no test depends on them.
constexpr int StartTimeoutMs = 90000;
constexpr int ExchangeTimeoutMs = 30000;

// Applying the whole schema and seed data takes most of a server's start (seconds in a
// sanitizer build), and a test run starts hundreds of servers in dozens of processes.
// So the database is seeded once per set of the server arguments that make it (a fixed
// clock may reach the seed data; databaseArguments below) and kept in the build folder,
// where every later server of every test process starts on a copy of it. The name of a kept database holds a hash of what
// makes it: the server executable, every schema file and the day (seed data dated
// "today" must not outlive it). QIRO_TEST_FRESH_DB=1 seeds every database anew.
std::mutex templatesMutex;
std::map<QStringList, QString> templates; // this process's view of the kept databases
// A server that could not seed once will not the next time either: every later case
// fails at once with the first error instead of starting the server again.
std::map<QStringList, std::string> seedingFailures;

QString seededFolder()
{
    return QFileInfo(qiro::test::ServerExecutable()).dir().filePath(QStringLiteral("seeded-databases"));
}

// The hash covers whatever makes the database: the program that builds it (size and
// time), every schema file, the day and the key.
QString seededName(const QStringList &key, const QString &builtBy)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QFileInfo builder(builtBy);
    hash.addData(QByteArray::number(builder.size()));
    hash.addData(QByteArray::number(builder.lastModified().toMSecsSinceEpoch()));
    // Every folder's files, in the order they load (the order of their names).
    QFileInfoList files;
    for (QDirIterator it(qiro::test::ServerSchemaDir(), {QStringLiteral("*.sql")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files.append(QFileInfo(it.next()));
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    for (const QFileInfo &file : std::as_const(files)) {
        QFile sql(file.filePath());
        if (!sql.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the schema file " + file.filePath().toStdString());
        hash.addData(file.fileName().toUtf8());
        hash.addData(sql.readAll());
    }
    hash.addData(qiro::SystemOrTestNow().date().toString(Qt::ISODate).toUtf8());
    hash.addData(key.join(QChar(u'\n')).toUtf8());
    return QString::fromLatin1(hash.result().toHex().left(24)) + QStringLiteral(".db");
}

// Options that change only how a server answers (its limits, faults and information
// document), never what its database holds. Servers that differ only in them start on
// copies of one kept database, which is seeded without them: a case that starts a server
// with an option it expects refused must not fail the seeding the other cases share, and
// an information document in a case's temporary folder must not seed a database per case.
bool shapesOnlyTheAnswers(QStringView option)
{
    static const QStringList options{
        QStringLiteral("fault"),
        QStringLiteral("server-info"),
        QStringLiteral("app-secret"),
        QStringLiteral("statement-timeout-ms"),
        QStringLiteral("server-statement-timeout-ms"),
        QStringLiteral("readers"),
        QStringLiteral("listen-wait-ms"),
        QStringLiteral("time-share-window-ms"),
        QStringLiteral("max-body-bytes"),
        QStringLiteral("max-upload-bytes"),
        QStringLiteral("idle-timeout-ms"),
        QStringLiteral("request-timeout-ms"),
        QStringLiteral("header-timeout-ms"),
        QStringLiteral("max-connections"),
        QStringLiteral("max-unauthenticated-connections"),
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("session-idle-seconds"),
        QStringLiteral("max-sessions"),
    };
    return options.contains(option);
}

// The server arguments that make its database: the others (above) left out with their values.
QStringList databaseArguments(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1String("--"))) {
            kept << argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        if (!shapesOnlyTheAnswers(QStringView(argument).mid(2, equals < 0 ? -1 : equals - 2))) {
            kept << argument;
            continue;
        }
        if (equals < 0)
            ++i; // its value
    }
    return kept;
}

} // namespace

QString KeptDatabase(const QStringList &key, const QString &builtBy,
                     const std::function<void(const QString &file)> &build)
{
    std::lock_guard<std::mutex> guard(templatesMutex);
    if (auto it = templates.find(key); it != templates.end())
        return it->second;
    if (auto it = seedingFailures.find(key); it != seedingFailures.end())
        throw std::runtime_error(it->second);

    const QDir folder(seededFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot create " + folder.path().toStdString());
    const QString seeded = folder.filePath(seededName(key, builtBy));
    // One lock per kept database: processes that need different ones seed them side by
    // side instead of queueing behind one another (after a schema change every test
    // process seeds at once).
    QLockFile lock(seeded + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // a slow seeding is not stale; a dead holder's lock is
    if (!lock.lock())
        throw std::runtime_error("cannot lock " + seeded.toStdString());
    if (!QFile::exists(seeded)) {
        // Databases of other days, schemas or server builds are of no more use. Every process
        // that takes a kept database marks it (below), so one not taken for hours is stale:
        // without this, a day of schema edits leaves thousands of them in the build folder.
        const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-3 * 3600);
        for (const QFileInfo &old :
             folder.entryInfoList({QStringLiteral("*.db"), QStringLiteral("*.db-wal"), QStringLiteral("*.db.lock")},
                                  QDir::Files)) {
            if (old.lastModified() < staleBefore)
                QFile::remove(old.filePath());
        }
        // Seeded under another name, renamed when whole: a seeding that fails or is
        // killed leaves nothing another process would take for a kept database.
        QTemporaryDir work(folder.filePath(QStringLiteral("seeding-XXXXXX")));
        if (!work.isValid())
            throw std::runtime_error("cannot create a folder to seed a database in " + folder.path().toStdString());
        const QString fresh = work.filePath(QStringLiteral("seeded.db"));
        try {
            build(fresh);
        } catch (const std::exception &e) {
            seedingFailures.emplace(key, e.what());
            throw std::runtime_error(e.what());
        }
        if (QFile::exists(fresh + QStringLiteral("-wal")) &&
            !QFile::rename(fresh + QStringLiteral("-wal"), seeded + QStringLiteral("-wal")))
            throw std::runtime_error("cannot keep the seeded database in " + folder.path().toStdString());
        if (!QFile::rename(fresh, seeded))
            throw std::runtime_error("cannot keep the seeded database in " + folder.path().toStdString());
    }
    // Taken now: not stale for the next hours (the copies read the file, which leaves its time).
    for (const QString &file : {seeded, seeded + QStringLiteral("-wal")}) {
        QFile kept(file);
        if (kept.exists() && kept.open(QIODevice::ReadWrite))
            kept.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
    templates.emplace(key, seeded);
    return seeded;
}

void CopyKeptDatabase(const QString &kept, const QString &target)
{
    // The main file and its write-ahead log; the shared-memory index is rebuilt on open.
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        const QString from = kept + suffix;
        if (QFile::exists(from) && !QFile::copy(from, target + suffix))
            throw std::runtime_error("cannot copy the kept database to " + (target + suffix).toStdString());
    }
}

// The kept database for these options: found in the build folder, or seeded there by
// the first process that needs it while the others wait on the folder's lock.
QString ReferenceServer::seededDatabase(const Options &options)
{
    const QStringList arguments = databaseArguments(options.extraArguments);
    QStringList key = arguments;
    key.prepend(options.testMode ? QStringLiteral("test") : QStringLiteral("plain"));
    return KeptDatabase(key, qiro::test::ServerExecutable(), [&options, &arguments](const QString &fresh) {
        ReferenceServer seeding;
        Options seedOptions = options;
        seedOptions.socketListener = false;
        seedOptions.databaseFile = fresh;
        seedOptions.extraArguments = arguments;
        // The kept database serves every later server of these arguments, whatever their
        // credentials: a demo password is set on each copy that asks for it, never here.
        seedOptions.demoPassword.clear();
        seeding.start(seedOptions);
        seeding.stop();
    });
}

void ReferenceServer::copySeededDatabase(const Options &options, const QString &target)
{
    CopyKeptDatabase(seededDatabase(options), target);
}

QString DemoRunPassword()
{
    return QStringLiteral("demo-day-2027");
}

ReferenceServer::Options DemoAsRunMakesIt()
{
    ReferenceServer::Options options;
    options.demoPassword = DemoRunPassword();
    return options;
}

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
    if (options.databaseFile.isEmpty() && !qEnvironmentVariableIsSet("QIRO_TEST_FRESH_DB"))
        CopyKeptDatabase(seededDatabase(options), m_databaseFile);
    m_adminPassword = options.demoPassword.isEmpty() ? QStringLiteral("admin") : options.demoPassword;
    if (!options.demoPassword.isEmpty()) {
        // As scripts/run does on the demo's first run, through the environment.
        QProcess reset;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QIRO_DEMO_PASSWORD"), options.demoPassword);
        reset.setProcessEnvironment(environment);
        reset.start(qiro::test::ServerExecutable(),
                    {QStringLiteral("--db"), databaseFile(), QStringLiteral("--reset-demo-credentials")});
        if (!reset.waitForFinished(StartTimeoutMs) || reset.exitStatus() != QProcess::NormalExit ||
            reset.exitCode() != 0)
            throw std::runtime_error("qiro-server did not reset the demo's credentials: " +
                                     reset.readAllStandardError().toStdString());
    }
    QStringList args{QStringLiteral("--db"),   databaseFile(),     QStringLiteral("--files-dir"), filesDir(),
                     QStringLiteral("--port"), QStringLiteral("0")};
    if (options.socketListener)
        args << QStringLiteral("--socket-port") << QStringLiteral("0");
    if (options.testMode)
        args << QStringLiteral("--test-mode");
    // A case runs one user's statements back to back, as fast as the machine goes: how
    // much of the user's share of statement time that spends depends on the machine's
    // speed and load, and what was spent would carry over to the next case. So the tests'
    // servers give no share unless a test asks for one; the statement limit still holds.
    if (!options.extraArguments.contains(QStringLiteral("--time-share-window-ms")))
        args << QStringLiteral("--time-share-window-ms") << QStringLiteral("0");
    // A listen answers at once, so that a client's follow of a job keeps the tests' pace.
    if (!options.extraArguments.contains(QStringLiteral("--listen-wait-ms")))
        args << QStringLiteral("--listen-wait-ms") << QStringLiteral("0");
    args << options.extraArguments;

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // A test process stopped by its case watchdog or by ctest's timeout exits without its
    // destructors: the server goes with it instead of staying behind on the machine.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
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
    // The line comes after the listening socket is open, so no probe connection is made:
    // one would count against the server's connections per address until it closed.
    if (!m_port) {
        stop();
        throw std::runtime_error("qiro-server named no port: " + out.toStdString());
    }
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

int ReferenceServer::terminate()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return -1;
    const pid_t pid = pid_t(m_process->processId());
    resume();
    ::kill(pid, SIGTERM);
    if (!m_process->waitForFinished(60000))
        return -1;
    // Of a process a signal ended, QProcess gives the signal as its exit code.
    const int code =
        m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -m_process->exitCode();
    m_process.reset();
    m_url.clear();
    m_port = m_socketPort = 0;
    return code;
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

qint64 ReferenceServer::processId() const
{
    return m_process && m_process->state() == QProcess::Running ? m_process->processId() : 0;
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
                                  int code, const QString &match)
{
    control(QStringLiteral("test.fault"), QJsonArray{QJsonObject{{QStringLiteral("kind"), kind},
                                                                 {QStringLiteral("count"), count},
                                                                 {QStringLiteral("delay_ms"), delayMs},
                                                                 {QStringLiteral("message"), message},
                                                                 {QStringLiteral("code"), code},
                                                                 {QStringLiteral("match"), match}}});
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

QJsonArray AsJournalKeepsIt(const QString &method, QJsonArray params)
{
    auto mask = [](QJsonArray &values, qsizetype first, qsizetype last) {
        for (qsizetype i = first; i <= last && i < values.size(); ++i)
            if (!values.at(i).toVariant().toString().isEmpty())
                values[i] = QStringLiteral("********");
    };
    if (method.compare(QLatin1String("ClientSupportInterface.authenticate"), Qt::CaseInsensitive) == 0)
        mask(params, 1, 1);
    else if (method.compare(QLatin1String("SecurityInterface.change_zsm_password"), Qt::CaseInsensitive) == 0)
        mask(params, 1, 2);
    else if (method.compare(QLatin1String("ClientSupportInterface.get_init_data"), Qt::CaseInsensitive) == 0) {
        if (params.size() > 1 && params.at(1).isArray()) {
            QJsonArray credentials = params.at(1).toArray();
            mask(credentials, 1, credentials.size() - 1);
            params[1] = credentials;
        } else {
            qsizetype user = 0;
            while (user < params.size() && !params.at(user).isString())
                ++user;
            qsizetype last = user + 1;
            while (last < params.size() && params.at(last).isString())
                ++last;
            mask(params, user + 1, last - 1);
        }
    }
    return params;
}

QList<QJsonArray> AsJournalKeepsThem(const QString &method, QList<QJsonArray> requests)
{
    for (QJsonArray &params : requests)
        params = AsJournalKeepsIt(method, params);
    return requests;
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
    if (!m_requestId.isEmpty())
        headers.append({"Qiro-Request-Id", m_requestId});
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

QJsonObject RpcTestClient::seedSql(const QString &sql, const QJsonArray &params)
{
    return call(QStringLiteral("test.seed_sql"), QJsonArray{sql, params});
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

double LastCallSteps(RpcTestClient &client)
{
    return client.call(QStringLiteral("test.last_call"))
        .value(QStringLiteral("result"))
        .toObject()
        .value(QStringLiteral("steps"))
        .toDouble();
}

QJsonArray QueryParams(const QList<QPair<QString, QVariant>> &values)
{
    QJsonArray params;
    for (const auto &[name, value] : values) {
        const int type = value.metaType().id();
        if (type == QMetaType::QDateTime || type == QMetaType::QDate)
            params.append(RpcTestClient::param(name, QStringLiteral("DATE"),
                                               value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        else if (type == QMetaType::QString)
            params.append(RpcTestClient::param(name, QStringLiteral("CHAR"), value.toString()));
        else
            params.append(RpcTestClient::param(name, QStringLiteral("NUMBER"), value.toDouble()));
    }
    return params;
}

int PartnerId(quint16 port, const QString &name)
{
    RpcTestClient admin(port);
    if (!admin.login())
        return 0;
    const QJsonArray rows =
        admin
            .query(QStringLiteral("select min(cus_id) from customer where cus_name = :pname"),
                   QJsonArray{RpcTestClient::param(QStringLiteral("pname"), QStringLiteral("STRING"), name)})
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray();
    return rows.isEmpty() ? 0 : rows.at(0).toArray().at(0).toVariant().toInt();
}

bool EndRecordLockElsewhere(quint16 port, const QString &table, const QString &key)
{
    const auto doc = [&](bool forced) {
        return QJsonArray{QJsonObject{{QStringLiteral("tablename"), table},
                                      {QStringLiteral("record_id"), key},
                                      {QStringLiteral("info"), QStringLiteral("Másik ablak")},
                                      {QStringLiteral("manual_force_unlock"), forced ? QStringLiteral("y") : QString()}}};
    };
    RpcTestClient admin(port), other(port);
    if (!admin.login() || !other.login(QStringLiteral("kissa"), QStringLiteral("secret")))
        return false;
    if (!errorMessage(admin.call(QStringLiteral("ClientSupportInterface.unlock_record"), doc(true))).isEmpty())
        return false;
    const QJsonObject locked = other.call(QStringLiteral("ClientSupportInterface.lock_record"), doc(false));
    if (!errorMessage(locked).isEmpty() ||
        locked.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE")).toInt(-1) != 0)
        return false;
    return errorMessage(other.call(QStringLiteral("ClientSupportInterface.unlock_record"), doc(false))).isEmpty();
}

KeptRows::KeptRows(quint16 port, const QString &table, const QString &where)
    : m_port(port), m_table(table), m_where(where)
{
    static std::atomic<int> made{0};
    m_copy = QStringLiteral("kept_%1_%2").arg(table).arg(++made);
    run(QStringLiteral("drop table if exists %1").arg(m_copy));
    run(QStringLiteral("create table %1 as select * from %2 where %3").arg(m_copy, m_table, m_where));
}

KeptRows::~KeptRows()
{
    run(QStringLiteral("delete from %1 where %2").arg(m_table, m_where));
    RpcTestClient admin(m_port);
    if (admin.login()) {
        // The copy holds a table's generated columns as plain ones, and those cannot be
        // written back: the stored columns are named, each generated one the error names
        // left out.
        QStringList columns;
        const QJsonArray cols = admin.query(QStringLiteral("select * from %1 where 0 = 1").arg(m_copy))
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("cols"))
                                    .toArray();
        for (const QJsonValue &c : cols)
            columns << c.toObject().value(QStringLiteral("name")).toString();
        static const QRegularExpression generated(QStringLiteral("generated column \"?([A-Za-z0-9_]+)"));
        for (qsizetype attempt = 0; attempt <= columns.size(); ++attempt) {
            const QString list = columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
            const QString into = columns.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(list);
            const QString sql = QStringLiteral("insert into %1%2 select %3 from %4").arg(m_table, into, list, m_copy);
            const QJsonObject reply = admin.seedSql(sql);
            if (reply.value(QStringLiteral("error")).isNull())
                break;
            const QString text = errorMessage(reply);
            const QRegularExpressionMatch m = generated.match(text);
            if (!m.hasMatch() || !columns.removeOne(m.captured(1))) {
                ADD_FAILURE() << sql.toStdString() << ": " << text.toStdString();
                break;
            }
        }
    } else {
        ADD_FAILURE() << "the administrator could not log in to put back the rows of " << m_table.toStdString();
    }
    run(QStringLiteral("drop table %1").arg(m_copy));
}

namespace {

QString flagWhere(const QString &code)
{
    // The code is the test's own constant, a name of letters, digits and underscores.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!name.match(code).hasMatch())
        throw std::invalid_argument("not a system parameter name: " + code.toStdString());
    return QStringLiteral("code = '%1'").arg(code);
}

} // namespace

FlagSetting::FlagSetting(quint16 port, const QString &code, bool on)
    : m_kept(port, QStringLiteral("system_params"), flagWhere(code))
{
    RpcTestClient admin(port);
    if (!admin.login()) {
        ADD_FAILURE() << "the administrator could not log in to set " << code.toStdString();
        return;
    }
    const QJsonArray param{RpcTestClient::param(QStringLiteral("pcode"), QStringLiteral("STRING"), code)};
    for (const char *sql :
         {"insert into system_params (param_id, ref_id, code, params_type, flag, description) "
          "select (select max(param_id) + 1 from system_params), 100, :pcode, 'F', null, :pcode from dual "
          "where not exists (select 1 from system_params where code = :pcode)",
          on ? "update system_params set flag = 'y' where code = :pcode"
             : "update system_params set flag = null where code = :pcode"}) {
        const QJsonObject reply = admin.seedSql(QString::fromLatin1(sql), param);
        if (!reply.value(QStringLiteral("error")).isNull())
            ADD_FAILURE() << sql << ": " << QJsonDocument(reply).toJson().constData();
    }
}

void KeptRows::run(const QString &sql) const
{
    RpcTestClient admin(m_port);
    if (!admin.login()) {
        ADD_FAILURE() << "the administrator could not log in to keep the rows of " << m_table.toStdString();
        return;
    }
    const QJsonObject reply = admin.seedSql(sql);
    if (!reply.value(QStringLiteral("error")).isNull())
        ADD_FAILURE() << sql.toStdString() << ": " << QJsonDocument(reply).toJson().constData();
}

} // namespace qiro::test
