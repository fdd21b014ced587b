// qiro-server --db FILE --port N [--socket-port M] [--test-mode] ...
// Prints the URL it listens on (and the socket port) once it accepts connections.

#include "appserver.h"
#include "serverclock.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <malloc.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <limits>

using namespace qiro::server;

// The schema folder of the checkout this build was made from (a generated source; it
// needs the application object, for the server's own folder).
QString QiroServerDefaultSchemaDir();

namespace {

// SIGTERM and SIGINT reach the event loop through a socket pair: a signal handler may
// only write a byte.
int g_stopSignal[2] = {-1, -1};

void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_stopSignal[0], &byte, 1);
}

// A stop asked by a signal ends the server cleanly (AppServer::stop): nothing that was
// acknowledged is lost, nothing half done is left, and the event loop ends with 0.
bool stopOnSignals(AppServer &server, QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_stopSignal) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_stopSignal[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&server, &app, notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_stopSignal[1], &byte, 1);
        notifier->setEnabled(false);
        server.stop([&app] { app.exit(0); });
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Memory a reply used is kept for the next one rather than handed back to the
    // system: a fresh page costs a fault on its first touch, and on virtual machines
    // those faults took most of the time of a large query (a 13 MB reply: 0.5 s against
    // 0.15 s). Blocks up to 32 MB come from the heap, and up to 512 MB of free heap
    // stay mapped.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // As the client does: without TZ, glibc looks at /etc/localtime again on every
    // local-time conversion, which every date cell of a reply makes.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    // The application object takes the machine's locale for the C library; its number
    // notation goes back to the point at once. SQLite reads the numbers of JSON texts
    // (every batch of rows a call stages) with strtod, which under a Hungarian or Czech
    // locale stops at the point: 125000.5 would be stored as 125000.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("qiro-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reference application server for the Qiro client"));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("SQLite database file (:memory: for none)."),
                                QStringLiteral("file"), QStringLiteral(":memory:"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("HTTP port on 127.0.0.1 (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption socketPort(
        QStringLiteral("socket-port"),
        QStringLiteral("Port of the TAB-envelope socket listener (0: any free one)."), QStringLiteral("n"));
    const QCommandLineOption schema(QStringLiteral("schema-dir"),
                                    QStringLiteral("Folder of the schema SQL files."), QStringLiteral("dir"),
                                    QiroServerDefaultSchemaDir());
    const QCommandLineOption files(QStringLiteral("files-dir"), QStringLiteral("Folder of the file store."),
                                   QStringLiteral("dir"));
    const QCommandLineOption info(QStringLiteral("server-info"),
                                  QStringLiteral("JSON file served as the server information document."),
                                  QStringLiteral("file"));
    const QCommandLineOption secret(QStringLiteral("app-secret"),
                                    QStringLiteral("App-Secret header value to accept."),
                                    QStringLiteral("text"), QStringLiteral(QIRO_APP_SECRET));
    const QCommandLineOption testMode(QStringLiteral("test-mode"),
                                      QStringLiteral("Enable the test.* control calls and fault injection."));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Inject a fault (test mode): KIND[:COUNT[:DELAY_MS]]."),
                                   QStringLiteral("fault"));
    const QCommandLineOption clock(QStringLiteral("clock"),
                                   QStringLiteral("Fixed SYSDATE \"yyyy-mm-dd hh:nn:ss\" (test mode)."),
                                   QStringLiteral("datetime"));
    const QCommandLineOption resetDemo(
        QStringLiteral("reset-demo-credentials"),
        QStringLiteral(
            "Give every user of the database the password in the environment variable "
            "QIRO_DEMO_PASSWORD, revoke the seeded tokens, quick codes and Kerberos names, and exit."));
    const QCommandLineOption languageFile(
        QStringLiteral("language-file"),
        QStringLiteral("The program's language file: the texts translators correct, read when none are stored."),
        QStringLiteral("file"));
    parser.addOptions({db, port, socketPort, schema, files, info, secret, testMode, fault, clock, resetDemo,
                       languageFile});
    ServerOptions options;
    // Limits: a number each, with the defaults of ServerOptions.
    struct Limit
    {
        QCommandLineOption option;
        qint64 *target;
        qint64 minimum;
    };
    qint64 serverStatementTimeout = options.serverStatementTimeoutMs, readers = options.readers,
           serverRequestTimeout = options.serverRequestTimeoutMs, listenWait = options.listenWaitMs;
    qint64 statementTimeout = options.statementTimeoutMs, timeShareWindow = options.timeShareWindowMs,
           idleTimeout = options.idleTimeoutMs, requestTimeout = options.requestTimeoutMs,
           maxConnections = options.maxConnections, maxPerAddress = options.maxConnectionsPerAddress,
           maxSessions = options.maxSessions, headerTimeout = options.headerTimeoutMs,
           maxUnauthenticated = options.maxUnauthenticatedConnections;
    auto limit = [](const char *name, const char *what, qint64 value) {
        return QCommandLineOption(
            QString::fromLatin1(name),
            QStringLiteral("%1 (default %2).").arg(QString::fromLatin1(what)).arg(value),
            QStringLiteral("n"));
    };
    Limit limits[] = {
        {limit("statement-timeout-ms", "Time limit of one client SQL statement, 0: none", statementTimeout),
         &statementTimeout, 0},
        {limit("server-statement-timeout-ms",
               "Time limit of any statement a request runs, the SQL of procedures and searches too, 0: none",
               serverStatementTimeout),
         &serverStatementTimeout, 0},
        {limit("server-request-timeout-ms",
               "Time limit of the statements of one request together, a procedure's and a search's own too, "
               "0: none",
               serverRequestTimeout),
         &serverRequestTimeout, 0},
        {limit("readers",
               "Read-only database connections that serve reads while another call writes, 0: none", readers),
         &readers, 0},
        {limit("listen-wait-ms", "A listen with no notification pending waits this long for one, 0: no wait",
               listenWait),
         &listenWait, 0},
        {limit("time-share-window-ms",
               "A user's client statements may take the statement limit of time per this many ms, then short "
               "slices, 0: no share",
               timeShareWindow),
         &timeShareWindow, 0},
        {limit("max-body-bytes", "Largest RPC request, HTTP or socket", options.maxBodyBytes),
         &options.maxBodyBytes, 1024},
        {limit("max-upload-bytes", "Largest file store upload", options.maxUploadBytes),
         &options.maxUploadBytes, 1024},
        {limit("idle-timeout-ms", "A request that sends nothing for this long is ended", idleTimeout),
         &idleTimeout, 1},
        {limit("request-timeout-ms", "A request not complete after this long is ended", requestTimeout),
         &requestTimeout, 1},
        {limit("header-timeout-ms", "A request whose head is not complete after this long is ended",
               headerTimeout),
         &headerTimeout, 1},
        {limit("max-connections", "Open HTTP connections in all", maxConnections), &maxConnections, 1},
        {limit("max-unauthenticated-connections",
               "Open HTTP connections not known to be of a logged-in session, -1: a quarter of all",
               maxUnauthenticated),
         &maxUnauthenticated, -1},
        {limit("max-connections-per-address", "Open HTTP connections from one address", maxPerAddress),
         &maxPerAddress, 1},
        {limit("session-idle-seconds", "A session unused this long ends", options.sessionIdleSeconds),
         &options.sessionIdleSeconds, 1},
        {limit("max-sessions", "Logged-in sessions kept at most", maxSessions), &maxSessions, 1},
    };
    for (const Limit &l : limits)
        parser.addOption(l.option);
    parser.process(app);

    for (const Limit &l : limits) {
        if (!parser.isSet(l.option))
            continue;
        bool valid = false;
        const qint64 v = parser.value(l.option).toLongLong(&valid);
        if (!valid || v < l.minimum || v > std::numeric_limits<int>::max()) {
            std::fprintf(stderr, "qiro-server: invalid --%s\n", qPrintable(l.option.names().first()));
            return 2;
        }
        *l.target = v;
    }
    options.statementTimeoutMs = int(statementTimeout);
    options.timeShareWindowMs = int(timeShareWindow);
    options.serverStatementTimeoutMs = int(serverStatementTimeout);
    options.serverRequestTimeoutMs = int(serverRequestTimeout);
    options.readers = int(readers);
    options.listenWaitMs = int(listenWait);
    options.idleTimeoutMs = int(idleTimeout);
    options.requestTimeoutMs = int(requestTimeout);
    options.maxConnections = int(maxConnections);
    options.maxConnectionsPerAddress = int(maxPerAddress);
    options.headerTimeoutMs = int(headerTimeout);
    options.maxUnauthenticatedConnections = int(maxUnauthenticated);
    options.maxSessions = int(maxSessions);

    options.databaseFile = parser.value(db);
    options.schemaDir = parser.value(schema);
    options.filesDir = parser.value(files);
    options.serverInfoFile = parser.value(info);
    options.appSecret = parser.value(secret);
    options.testMode = parser.isSet(testMode);
    options.languageFile = parser.value(languageFile);
    bool ok = true;
    options.port = parser.value(port).toInt(&ok);
    if (!ok || options.port < 0 || options.port > 65535) {
        std::fprintf(stderr, "qiro-server: invalid --port\n");
        return 2;
    }
    if (parser.isSet(socketPort)) {
        options.socketPort = parser.value(socketPort).toInt(&ok);
        if (!ok || options.socketPort < 0 || options.socketPort > 65535) {
            std::fprintf(stderr, "qiro-server: invalid --socket-port\n");
            return 2;
        }
    }
    if ((parser.isSet(fault) || parser.isSet(clock)) && !options.testMode) {
        std::fprintf(stderr, "qiro-server: --fault and --clock need --test-mode\n");
        return 2;
    }
    options.faults = parser.values(fault);
    if (parser.isSet(clock)) {
        const auto dt = parseDateText(parser.value(clock));
        if (!dt) {
            std::fprintf(stderr, "qiro-server: invalid --clock\n");
            return 2;
        }
        options.fixedClock = *dt;
    }

    if (parser.isSet(resetDemo)) {
        // Read from the environment: a command line is visible to every user of the machine.
        const QString password = qEnvironmentVariable("QIRO_DEMO_PASSWORD");
        if (password.size() < 8) {
            std::fprintf(stderr, "qiro-server: QIRO_DEMO_PASSWORD must hold at least 8 characters\n");
            return 2;
        }
        if (options.databaseFile.isEmpty() || options.databaseFile == QLatin1String(":memory:")) {
            std::fprintf(stderr, "qiro-server: --reset-demo-credentials needs a database file\n");
            return 2;
        }
        try {
            Database database(options.databaseFile, options.schemaDir,
                              [] { return ServerNow(); });
            database.resetDemoCredentials(password);
            return 0;
        } catch (const ServerError &e) {
            std::fprintf(stderr, "qiro-server: %s\n", e.what());
            return 1;
        }
    }

    try {
        AppServer server(options);
        server.start();
        if (!stopOnSignals(server, app)) {
            std::fprintf(stderr, "qiro-server: cannot take the stop signals\n");
            return 1;
        }
        std::printf("Listening on %s\n", qPrintable(server.url()));
        if (options.socketPort >= 0)
            std::printf("Socket listener on 127.0.0.1:%u\n", unsigned(server.socketPort()));
        std::fflush(stdout);
        return app.exec();
    } catch (const ServerError &e) {
        std::fprintf(stderr, "qiro-server: %s\n", e.what());
        return 1;
    }
}
