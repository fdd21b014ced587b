/*
 * Collects what a session tells the server about its user and workstation. One process-wide state
 * behind a mutex holds the records the login steps store and the network names found so far. Name
 * lookups run through three replaceable functions, copied out under the lock and called after it
 * is released, so a slow resolver does not hold up other threads. The names build on each other:
 * host name, canonical name, its first address, the reverse name of that address and finally the
 * domain. The last step of each kept value is stored on success alone, so a failure is tried again
 * at the next call. GetLocalIpAddress goes its own way through the routing table and keeps
 * nothing.
 */
#include "rpc/clientidentity.h"

#include "base/jsondoc.h"
#include "rpc/dataset.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/route.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr quint32 UnknownIpValue = 0xFFFFFFFFu;
constexpr int ComputerNameLength = 16;

// The mutex guards every other member. QMutex is not recursive by default: a routine that holds it
// must not call another one here that locks it too, or the thread waits for itself.
struct IdentityState
{
    QMutex mutex;
    qiro::LoginRecord login;
    qiro::UserDataRecord userData;
    qiro::LanguageRecord language;
    qiro::PrinterListProvider printers;
    TDataSource *brandList = nullptr;
    // Members may be empty; currentLookups puts the system's functions into its copy and leaves
    // this one as installed.
    qiro::detail::HostLookups lookups;
    // Kept once found.
    QString fullHostName;
    // In network byte order, as the forward lookup delivers it.
    quint32 localIpValue = UnknownIpValue;
    QString dnsDomain;
};

// Created at the first call, which C++ makes thread-safe, so the state also exists for code that
// runs while other statics are being initialised.
IdentityState &state()
{
    static IdentityState instance;
    return instance;
}

QString systemHostName()
{
    char buffer[1024];
    if (gethostname(buffer, sizeof buffer) != 0)
        return QString();
    // A name that does not fit may come back without a terminator, so the last byte is set before
    // the buffer is read as a string.
    buffer[sizeof buffer - 1] = '\0';
    return QString::fromLocal8Bit(buffer);
}

// Both outputs are cleared first, so a failure leaves no values of an earlier call. The canonical
// name can be filled although the result is false, namely when no IPv4 address came with it.
bool systemForward(const QString &host, QString &canonicalName, QList<quint32> &addresses)
{
    canonicalName.clear();
    addresses.clear();
    if (host.isEmpty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // One socket type is asked for because the resolver otherwise repeats an address for each
    // type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *result = nullptr;
    if (getaddrinfo(host.toLocal8Bit().constData(), nullptr, &hints, &result) != 0 || !result)
        return false;
    // The resolver puts the canonical name into the first entry of the list only.
    if (result->ai_canonname)
        canonicalName = QString::fromLocal8Bit(result->ai_canonname);
    for (const addrinfo *entry = result; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr)
            addresses.append(reinterpret_cast<const sockaddr_in *>(entry->ai_addr)->sin_addr.s_addr);
    }
    // The strings and addresses have been copied by now; nothing may point into the list after
    // this.
    freeaddrinfo(result);
    return !addresses.isEmpty();
}

bool systemReverse(quint32 address, QString &name, QStringList &aliases)
{
    name.clear();
    aliases.clear();
    in_addr value{};
    value.s_addr = address;
    hostent entry{};
    hostent *found = nullptr;
    int error = 0;
    // The strings and alias list that the lookup returns lie inside this buffer, so it must live,
    // and keep its size, until they are copied below.
    std::vector<char> buffer(8192);
    for (;;) {
        const int rc = gethostbyaddr_r(&value, sizeof value, AF_INET, &entry, buffer.data(), buffer.size(),
                                       &found, &error);
        // ERANGE means the buffer was too small. It doubles from 8192 bytes, and the last attempt
        // is made with 1 MiB; if that is too small as well, the lookup counts as failed.
        if (rc == ERANGE && buffer.size() < 1024 * 1024) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A return code of 0 with no entry means that the address has no name.
        if (rc != 0 || !found)
            return false;
        break;
    }
    if (found->h_name)
        name = QString::fromLocal8Bit(found->h_name);
    for (char **alias = found->h_aliases; alias && *alias; ++alias)
        aliases.append(QString::fromLocal8Bit(*alias));
    return true;
}

// Returns a copy with all three functions set, so callers need no check before calling them and
// hold no lock while they run. It takes the mutex itself and must be called without it.
qiro::detail::HostLookups currentLookups()
{
    IdentityState &s = state();
    QMutexLocker lock(&s.mutex);
    qiro::detail::HostLookups lookups = s.lookups;
    if (!lookups.HostName)
        lookups.HostName = systemHostName;
    if (!lookups.Forward)
        lookups.Forward = systemForward;
    if (!lookups.Reverse)
        lookups.Reverse = systemReverse;
    return lookups;
}

// The records use 0 for "none", while the session document wants null: 0 gives a null variant, 7
// gives 7.
QVariant idOrNull(qint32 id)
{
    return id == 0 ? QVariant() : QVariant(id);
}

QList<qiro::detail::InterfaceAddress> systemInterfaceAddresses()
{
    QList<qiro::detail::InterfaceAddress> result;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        // Interfaces without an address are listed with a null pointer, and one interface appears
        // once per address, IPv6 ones included. What remains is one entry per IPv4 address, in the
        // system's order.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name)
            continue;
        result.append({QString::fromLocal8Bit(entry->ifa_name),
                       reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr});
    }
    freeifaddrs(list);
    return result;
}

} // namespace

qiro::LoginRecord qiro::CurrentLoginData()
{
    QMutexLocker lock(&state().mutex);
    // The copy is complete before the lock is released, because the return value is built before
    // the locals are destroyed.
    return state().login;
}

void qiro::SetLoginData(const LoginRecord &value)
{
    QMutexLocker lock(&state().mutex);
    state().login = value;
}

qiro::UserDataRecord qiro::CurrentUserData()
{
    QMutexLocker lock(&state().mutex);
    return state().userData;
}

void qiro::SetUserData(const UserDataRecord &value)
{
    QMutexLocker lock(&state().mutex);
    state().userData = value;
}

qiro::LanguageRecord qiro::CurrentLanguageData()
{
    QMutexLocker lock(&state().mutex);
    return state().language;
}

void qiro::SetLanguageData(const LanguageRecord &value)
{
    QMutexLocker lock(&state().mutex);
    state().language = value;
}

// Resets the three records together under one lock, so no reader sees a half-cleared login. The
// printer provider, the brand list source and the kept network names stay.
void qiro::ClearIdentityRecords()
{
    QMutexLocker lock(&state().mutex);
    state().login = LoginRecord();
    state().userData = UserDataRecord();
    state().language = LanguageRecord();
}

void qiro::SetPrinterListProvider(PrinterListProvider provider)
{
    QMutexLocker lock(&state().mutex);
    state().printers = std::move(provider);
}

// Only the pointer is stored, and ClearIdentityRecords leaves it in place. The owner must
// therefore set null here before it destroys the source.
void qiro::SetBrandListSource(TDataSource *source)
{
    QMutexLocker lock(&state().mutex);
    state().brandList = source;
}

TDataSource *BrandListSource()
{
    QMutexLocker lock(&state().mutex);
    return state().brandList;
}

// The site is taken from the user data, not from the SiteId that the login record also has.
QVariant GetSessionSiteId()
{
    return idOrNull(qiro::CurrentUserData().SiteId);
}

QVariant GetAuthenticationData()
{
    // One copy supplies both values, so the name and password belong to the same login even if
    // another thread replaces the record meanwhile.
    const qiro::LoginRecord login = qiro::CurrentLoginData();
    return qiro::NamedValueDocument::arrayOf({login.UserName, login.Password});
}

QVariant GetSessionLanguageId()
{
    return idOrNull(qiro::CurrentLanguageData().LanguageId);
}

QVariant GetSessionBrandId()
{
    return idOrNull(qiro::CurrentUserData().BrandId);
}

QVariant GetLocalComputerData()
{
    return qiro::NamedValueDocument::arrayOf(
        {GetWindowsComputerName(), GetWindowsUserName(), GetLocalIpAddress()});
}

QVariant GetLocalPrinterData()
{
    // The provider is copied under the lock and called without it: it may take long, or itself use
    // routines here that lock the same mutex.
    qiro::PrinterListProvider provider;
    {
        QMutexLocker lock(&state().mutex);
        provider = state().printers;
    }
    QVariantList names;
    if (provider) {
        const QStringList printers = provider();
        for (const QString &name : printers)
            names.append(name);
    }
    return qiro::NamedValueDocument::arrayOf(names);
}

QString GetWindowsUserName()
{
    const uid_t uid = geteuid();
    // The system answers -1 when it has no fixed limit; 16384 bytes are then the starting size,
    // doubled below on ERANGE up to 1 MiB.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    for (;;) {
        const int rc = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < 1024 * 1024) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A user id without an entry is reported as success with a null result, so both are
        // tested.
        if (rc != 0 || !found || !found->pw_name)
            return QString();
        return QString::fromLocal8Bit(found->pw_name);
    }
}

QString GetWindowsComputerName()
{
    return qiro::detail::cutComputerName(GetHostNameText());
}

QString GetHostNameText()
{
    return currentLookups().HostName();
}

QString GetFullHostName()
{
    {
        // The lock ends with this block, since currentLookups below takes the same mutex. Two
        // threads may therefore both do the first lookup, and the later one stores its result
        // last.
        QMutexLocker lock(&state().mutex);
        if (!state().fullHostName.isEmpty())
            return state().fullHostName;
    }
    const qiro::detail::HostLookups lookups = currentLookups();
    QString name;
    QList<quint32> addresses;
    // A failed lookup may still have set the name; it is dropped so that it is neither returned
    // nor kept.
    if (!lookups.Forward(lookups.HostName(), name, addresses))
        name.clear();
    if (!name.isEmpty()) {
        QMutexLocker lock(&state().mutex);
        state().fullHostName = name;
    }
    return name;
}

QString HostToIpAddress(const QString &hostName)
{
    QString canonical;
    QList<quint32> addresses;
    // The list is tested as well because an installed lookup may report success without addresses.
    if (!currentLookups().Forward(hostName, canonical, addresses) || addresses.isEmpty())
        return QString();
    return IpValueToText(addresses.first());
}

// Reads the routing table afresh at each call, so the answer follows a change of network. If the
// table can't be read, the text is empty, no default route is found and the result is the loopback
// address.
QString GetLocalIpAddress()
{
    QFile file(QStringLiteral("/proc/net/route"));
    QString routes;
    if (file.open(QIODevice::ReadOnly))
        routes = QString::fromLatin1(file.readAll());
    return qiro::detail::defaultRouteAddress(routes, systemInterfaceAddresses());
}

// Takes the address of the canonical name, unlike GetLocalIpAddress, which asks the interfaces.
// The two can differ, for example when the host name resolves to a loopback address.
quint32 GetLocalIpValue()
{
    {
        QMutexLocker lock(&state().mutex);
        if (state().localIpValue != UnknownIpValue)
            return state().localIpValue;
    }
    const QString host = GetFullHostName();
    if (host.isEmpty())
        return UnknownIpValue;
    QString canonical;
    QList<quint32> addresses;
    if (!currentLookups().Forward(host, canonical, addresses) || addresses.isEmpty())
        return UnknownIpValue;
    QMutexLocker lock(&state().mutex);
    state().localIpValue = addresses.first();
    return state().localIpValue;
}

QString IpValueToText(quint32 value)
{
    unsigned char bytes[4];
    std::memcpy(bytes, &value, sizeof bytes);
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

bool IpValueToHostName(quint32 value, QString &hostName)
{
    hostName.clear();
    if (value == UnknownIpValue)
        return false;
    QString name;
    QStringList aliases;
    if (!currentLookups().Reverse(value, name, aliases))
        return false;
    // True says that the lookup succeeded, not that there is a name: the text is empty when
    // neither a name nor an alias came back.
    hostName = !name.isEmpty() ? name : (aliases.isEmpty() ? QString() : aliases.first());
    return true;
}

QString GetDnsDomain()
{
    {
        QMutexLocker lock(&state().mutex);
        if (!state().dnsDomain.isEmpty())
            return state().dnsDomain;
    }
    QString name;
    // An unknown local address needs no test of its own, as IpValueToHostName refuses that value.
    if (!IpValueToHostName(GetLocalIpValue(), name))
        return QString();
    const QString domain = qiro::detail::domainOfHostName(name);
    if (!domain.isEmpty()) {
        QMutexLocker lock(&state().mutex);
        state().dnsDomain = domain;
    }
    return domain;
}

int StartWinsock()
{
    return 0;
}

// The field use_fin is tested as text: null or empty text means no, everything else yes. With a
// current brand the first row of that id decides, and a brand missing from the list gives false.
bool BrandUsesFinance()
{
    const TDataSource *source = BrandListSource();
    const TDataSet *dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active())
        return false;
    const TField *useFin = dataSet->FieldByName(QStringLiteral("use_fin"));
    const qint32 brandId = qiro::CurrentUserData().BrandId;
    const int count = dataSet->RecordCount();
    // Rows are read by position so that the lookup's cursor stays where its controls left it.
    if (brandId != 0) {
        const TField *brandField = dataSet->FieldByName(QStringLiteral("brand_id"));
        for (int position = 0; position < count; ++position) {
            const QVariant id = dataSet->ValueAt(position, brandField);
            bool ok = false;
            // Integers, fractions and numeric text all convert to double, which holds every 32-bit
            // id exactly. Null is ruled out separately below.
            const double value = id.toDouble(&ok);
            if (!id.isNull() && ok && value == brandId)
                return !dataSet->ValueAt(position, useFin).toString().isEmpty();
        }
        return false;
    }
    for (int position = 0; position < count; ++position) {
        if (!dataSet->ValueAt(position, useFin).toString().isEmpty())
            return true;
    }
    return false;
}

QString qiro::detail::cutComputerName(const QString &hostName)
{
    return hostName.left(ComputerNameLength);
}

QString qiro::detail::domainOfHostName(const QString &hostName)
{
    const qsizetype dot = hostName.indexOf(QLatin1Char('.'));
    // Cuts at the first dot: "pc7.example.org" gives "example.org", and "pc7" gives an empty text.
    return dot < 0 ? QString() : hostName.mid(dot + 1);
}

QString qiro::detail::defaultRouteInterface(const QString &procNetRoute)
{
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; numbers in hex
    // except the counters and the metric.
    QString best;
    qulonglong bestMetric = 0;
    const QStringList lines = procNetRoute.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The columns are separated by tabs and padded with blanks; simplified turns each run of
        // them into one blank.
        const QStringList columns = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() < 8)
            continue;
        bool okDestination = false, okFlags = false, okMetric = false, okMask = false;
        const qulonglong destination = columns.at(1).toULongLong(&okDestination, 16);
        const qulonglong flags = columns.at(3).toULongLong(&okFlags, 16);
        const qulonglong metric = columns.at(6).toULongLong(&okMetric, 10);
        const qulonglong mask = columns.at(7).toULongLong(&okMask, 16);
        if (!okDestination || !okFlags || !okMetric || !okMask)
            continue; // the header line and anything malformed
        // A default route has both destination and mask 0. A route with destination 0 but another
        // mask covers just part of the addresses and is passed over.
        if (destination != 0 || mask != 0 || !(flags & RTF_UP))
            continue;
        // The empty name marks "none yet", since the initial metric 0 could not be beaten. With
        // eth0 at 600 and then wlan0 at 100, wlan0 wins; at equal metrics the strict comparison
        // keeps the earlier line.
        if (best.isEmpty() || metric < bestMetric) {
            best = columns.at(0);
            bestMetric = metric;
        }
    }
    return best;
}

QString qiro::detail::defaultRouteAddress(const QString &procNetRoute,
                                          const QList<InterfaceAddress> &addresses)
{
    const QString routeInterface = defaultRouteInterface(procNetRoute);
    if (!routeInterface.isEmpty()) {
        // An interface with several addresses answers with the first one in the list.
        for (const InterfaceAddress &entry : addresses) {
            if (entry.Interface == routeInterface)
                return IpValueToText(entry.Address);
        }
    }
    return QStringLiteral("127.0.0.1");
}

qiro::detail::HostLookups qiro::detail::SetHostLookups(HostLookups lookups)
{
    IdentityState &s = state();
    QMutexLocker lock(&s.mutex);
    HostLookups previous = std::move(s.lookups);
    s.lookups = std::move(lookups);
    // The kept values came from the previous lookups, so they are dropped under the same lock that
    // installs the new ones. Passing the returned set back in restores the former lookups.
    s.fullHostName.clear();
    s.localIpValue = UnknownIpValue;
    s.dnsDomain.clear();
    return previous;
}
