/*
 * Answers both DNS queries by reading and parsing the configuration file anew on each call, so a
 * changed file takes effect at once. Only the path is shared state, guarded by a mutex; an
 * unreadable file gives empty results.
 */
#include "framework/dnsconfig.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <unistd.h>

namespace {

const QString kDefaultResolvConf = QStringLiteral("/etc/resolv.conf");

QMutex pathLock;
// Returns a reference to the shared path, so the caller must hold pathLock while using it.
QString &resolvConfPath()
{
    static QString path = kDefaultResolvConf;
    return path;
}

qiro::ResolvConf readResolvConf()
{
    QFile file(qiro::ResolvConfPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return qiro::ParseResolvConf(QString::fromUtf8(file.readAll()));
}

} // namespace

namespace qiro {

ResolvConf ParseResolvConf(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    static const QRegularExpression commentStart(QStringLiteral("[#;]"));
    ResolvConf conf;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // A comment may also start behind a value; the rest of the line is cut there.
        const qsizetype comment = line.indexOf(commentStart);
        if (comment >= 0)
            line.truncate(comment);
        const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        // A keyword without a value is skipped, so a bare "search" does not clear an earlier
        // domain.
        if (words.size() < 2)
            continue;
        const QString &keyword = words.first();
        // As the resolver reads it: "domain" and "search" replace each other, the last wins.
        if (keyword == QLatin1String("nameserver"))
            conf.nameServers.append(words.at(1));
        else if (keyword == QLatin1String("domain") || keyword == QLatin1String("search"))
            conf.domain = words.at(1) == QLatin1String(".") ? QString() : words.at(1);
    }
    return conf;
}

void SetResolvConfPath(const QString &path)
{
    QMutexLocker locker(&pathLock);
    resolvConfPath() = path.isEmpty() ? kDefaultResolvConf : path;
}

QString ResolvConfPath()
{
    QMutexLocker locker(&pathLock);
    return resolvConfPath();
}

} // namespace qiro

void GetDnsServerList(QStringList &list)
{
    list = readResolvConf().nameServers;
}

QString GetNetworkDomainName()
{
    QString domain = readResolvConf().domain;
    if (!domain.isEmpty())
        return domain;
    char host[256] = {};
    // One byte is held back from the zeroed buffer, so a cut host name still ends in a zero byte.
    if (gethostname(host, sizeof(host) - 1) != 0)
        return QString();
    const QString name = QString::fromLocal8Bit(host);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // "pc.sub.net" gives "sub.net"; a name without a dot, or with one only at its start, gives no
    // domain.
    return dot > 0 ? name.mid(dot + 1) : QString();
}
