#include "framework/clientmanager.h"

#include "base/advutils.h"
#include "base/cp1250.h"
#include "base/format.h"
#include "base/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <limits>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int MaxVersionSegments = 8;
constexpr char PropertiesFile[] = "package.properties";

bool isTokenOption(const QString &word)
{
    // The command-line reader accepts "--", "-" and "/" and any letter case.
    static const QRegularExpression option(QStringLiteral("^(--|-|/)authtoken$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return option.match(word).hasMatch();
}

bool isTokenAssignment(const QString &word)
{
    static const QRegularExpression option(QStringLiteral("^(--|-|/)authtoken="),
                                           QRegularExpression::CaseInsensitiveOption);
    return option.match(word).hasMatch();
}

// The value of a "key=value" line as the platform's string list reads it: the first
// line whose key matches without regard to case.
QString propertyValue(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return TrimControl(line.mid(eq + 1));
    }
    return QString();
}

// The parameters split into words, with the token taken out.
QStringList withoutToken(const QStringList &words, QString &token)
{
    QStringList kept;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (isTokenOption(word)) {
            if (i + 1 < words.size())
                token = words.at(++i);
            continue;
        }
        if (isTokenAssignment(word)) {
            token = word.mid(word.indexOf(QLatin1Char('=')) + 1);
            continue;
        }
        kept.append(word);
    }
    return kept;
}

QString quotedWord(const QString &word)
{
    if (!word.isEmpty() && !word.contains(QLatin1Char(' ')) && !word.contains(QLatin1Char('"')))
        return word;
    QString escaped = word;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

namespace qiro::detail {

// Starts the program with the arguments and the caller's environment, plus the
// token variable when a token is given (and never the caller's own token variable).
// A program that ends within 500 ms counts as failed, as StartProcess has it.
void StartClientProcess(const QStringList &arguments, const QString &token)
{
    if (arguments.isEmpty())
        throw EOSError(ENOENT);
    QList<QByteArray> encoded;
    for (const QString &argument : arguments)
        encoded.append(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &a : encoded)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const QByteArray prefix = QByteArray(qiro::AuthTokenVariable) + '=';
    QList<QByteArray> environment;
    for (char **e = environ; e && *e; ++e) {
        if (!QByteArray(*e).startsWith(prefix))
            environment.append(QByteArray(*e));
    }
    if (!token.isEmpty())
        environment.append(prefix + token.toUtf8());
    std::vector<char *> envp;
    for (QByteArray &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
    if (spawnError != 0)
        throw EOSError(spawnError);

    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(500);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            throw EOSError(code, QStringLiteral("The program ended at once with exit code %1").arg(code));
        }
        if (done < 0 && errno != EINTR)
            return;
        if (steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(milliseconds(10));
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace qiro::detail

qint64 VersionToNumber(const QString &version)
{
    QList<qint32> segments;
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < version.size() && segments.size() < MaxVersionSegments; ++i) {
        if (version.at(i) != QLatin1Char('.'))
            continue;
        bool ok = false;
        const qint32 value = qiro::detail::parseInteger(version.mid(start, i - start), ok);
        if (!ok)
            return 0;
        segments.append(value);
        start = i + 1;
    }
    // Eight segments of three digits do not fit 64 bits: the sum saturates.
    __int128 sum = 0;
    const qsizetype k = segments.size();
    for (qsizetype i = 0; i < k; ++i) {
        __int128 term = segments.at(i);
        for (qsizetype p = 0; p < k - i - 1; ++p)
            term *= 1000;
        sum += term;
    }
    if (sum > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (sum < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(sum);
}

TAdvClientManager::TAdvClientManager(const QString &path, bool refresh) : m_path(path)
{
    if (refresh)
        Refresh();
}

TAdvClientManager::~TAdvClientManager()
{
    m_clients.clear();
}

int TAdvClientManager::Count() const
{
    return int(m_clients.size());
}

void TAdvClientManager::GetClient(int index, TAdvClientInfoRec &client) const
{
    client = m_clients.at(index);
}

void TAdvClientManager::FindClientByKey(const QString &key, TAdvClientInfoRec &client) const
{
    for (const TAdvClientInfoRec &c : m_clients) {
        if (c.Key == key) {
            client = c;
            return;
        }
    }
    throw EAdvClientManagerError(
        this, QStringLiteral("ClientManager: No client with code \"%s\" is available."), {key});
}

void TAdvClientManager::DescribeVersions(QString &text) const
{
    if (m_clients.isEmpty()) {
        text = QStringLiteral("None");
        return;
    }
    text.clear();
    QString previous;
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        const TAdvClientInfoRec &c = m_clients.at(i);
        if (i == 0 || c.Name != previous)
            text += c.Name + QStringLiteral(": ");
        text += c.Version + QStringLiteral(", ");
        previous = c.Name;
    }
}

int TAdvClientManager::VersionCount(const QString &name) const
{
    int count = 0;
    for (const TAdvClientInfoRec &c : m_clients)
        count += c.Name == name ? 1 : 0;
    return count;
}

void TAdvClientManager::GetVersionInfo(const QString &name, int n, TAdvClientInfoRec &client) const
{
    int seen = 0;
    for (const TAdvClientInfoRec &c : m_clients) {
        if (c.Name != name)
            continue;
        if (seen++ == n) {
            client = c;
            return;
        }
    }
}

void TAdvClientManager::FindClient(const QString &name, const QString &version,
                                   TAdvClientInfoRec &client) const
{
    FindClientByKey(name + QLatin1Char('-') + version, client);
}

void TAdvClientManager::Refresh()
{
    Logger->DebugObjFmt(this, QStringLiteral("Refreshing Repository at path: %s"), {m_path});
    m_clients.clear();
    const QDir dir(m_path);
    if (!dir.exists())
        return;
    const QStringList entries = dir.entryList(QDir::Dirs, QDir::Name);
    if (entries.isEmpty())
        return;
    for (const QString &entry : entries)
        ReadEntry(entry);
    QString versions;
    DescribeVersions(versions);
    Logger->InfoObjFmt(this, QStringLiteral("Found %d local client(s) at path \"%s\": %s"),
                       {Count(), m_path, versions});
}

void TAdvClientManager::ReadEntry(const QString &entryName)
{
    const QString fileName = m_path + entryName + QLatin1Char('/') + QLatin1String(PropertiesFile);
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    const QString text = DecodeUtf8OrCp1250(file.readAll());
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));

    TAdvClientInfoRec client;
    client.Name = propertyValue(lines, QStringLiteral("name"));
    client.Version = propertyValue(lines, QStringLiteral("version"));
    client.Description = propertyValue(lines, QStringLiteral("description"));
    client.Code = propertyValue(lines, QStringLiteral("code"));
    // The program is found by appending to the folder, so it keeps its delimiter.
    client.Path = m_path + entryName + QLatin1Char('/');
    client.VersionNumber = VersionToNumber(client.Version);
    client.Key = AdvFormat(QStringLiteral("%s-%s"), {client.Name, client.Version});
    client.State = ClientStateInstalled;
    client.Extra = QVariant();

    QString reason;
    if (client.Name.isEmpty())
        reason = QStringLiteral("Name is not set");
    else if (client.Version.isEmpty())
        reason = QStringLiteral("Version is not set");
    else if (client.Description.isEmpty())
        reason = QStringLiteral("Description is not set");
    else if (client.VersionNumber == 0)
        reason = QStringLiteral("Invalid version");
    else if (client.Code.isEmpty())
        reason = QStringLiteral("ProductId is not set");
    if (!reason.isEmpty()) {
        Logger->DebugObjFmt(
            this, QStringLiteral("Skipping directory \"%s\": Invalid data in package.properties: %s."),
            {entryName, reason});
        return;
    }
    m_clients.append(client);
    Logger->DebugObjFmt(
        this, QStringLiteral("Found client \"%s\" version %s in directory \"%s\". Hashed with code: \"%d\"."),
        {client.Name, client.Version, client.Path, client.VersionNumber});
}

void TAdvClientManager::ExecuteClient(const QString &name, const QString &version, const QString &parameters)
{
    TAdvClientInfoRec client;
    FindClientByKey(name + QLatin1Char('-') + version, client);
    Logger->InfoObjFmt(this, QStringLiteral("Starting client: %s"), {client.Key});

    QString token;
    const QStringList words = withoutToken(QProcess::splitCommand(parameters), token);
    const QString program = client.Path + client.Name;
    QStringList arguments{program};
    arguments += words;
    QStringList shown;
    for (const QString &word : words)
        shown.append(quotedWord(word));
    QString commandLine = QLatin1Char('"') + program + QLatin1Char('"');
    if (!shown.isEmpty())
        commandLine += QLatin1Char(' ') + shown.join(QLatin1Char(' '));
    commandLine = qiro::MaskAuthToken(commandLine);

    Logger->DebugObjFmt(this, QStringLiteral("Executing process: %s"), {commandLine});
    try {
        qiro::detail::StartClientProcess(arguments, token);
    } catch (const Exception &e) {
        throw EAdvClientManagerError(
            this, QStringLiteral("Failed to start client with command: %s   Exception raised: %s: %s"),
            {commandLine, QString::fromLatin1(e.ClassName()), e.Message()});
    }
    Logger->DebugObj(this, QStringLiteral("Execution successfull."));
}

bool TAdvClientManager::ClientExist(const QString &name) const
{
    for (const TAdvClientInfoRec &c : m_clients) {
        if (c.Name == name)
            return true;
    }
    return false;
}

bool TAdvClientManager::VersionExist(const QString &name, const QString &version) const
{
    for (const TAdvClientInfoRec &c : m_clients) {
        if (c.Name == name && c.Version == version)
            return true;
    }
    return false;
}

void TAdvClientManager::GetLatestVersion(const QString &name, QString &version) const
{
    qint64 best = 0;
    QString found;
    bool taken = false;
    for (const TAdvClientInfoRec &c : m_clients) {
        if (c.Name == name && c.VersionNumber >= best) {
            best = c.VersionNumber;
            found = c.Version;
            taken = true;
        }
    }
    if (!taken)
        throw EAdvClientManagerError(
            this, QStringLiteral("ClientManager: No version of client \"%s\" is available."), {name});
    version = found;
}

void TAdvClientManager::Describe(TAdvObjectDescMode mode, const TObject *object, QString &text) const
{
    Q_UNUSED(object);
    if (mode == dmSenderInfo) {
        text = QStringLiteral("ClientManager");
        return;
    }
    QString versions;
    DescribeVersions(versions);
    text =
        AdvFormat(QStringLiteral("  Path: %s%b  Count: %d%b  Versions: %s%b"), {m_path, Count(), versions});
}

namespace qiro {

QString TakeInheritedAuthToken()
{
    const QString token = qEnvironmentVariable(AuthTokenVariable);
    qunsetenv(AuthTokenVariable);
    return token;
}

QString MaskAuthToken(const QString &commandLine)
{
    static const QRegularExpression token(QStringLiteral("((?:--|-|/)authtoken)(=|\\s+)(\"[^\"]*\"|\\S+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString masked = commandLine;
    masked.replace(token, QStringLiteral("\\1\\2********"));
    return masked;
}

} // namespace qiro
