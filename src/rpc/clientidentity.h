#pragma once
// Who and where this client is: the values a session sends when it re-authenticates
// (site, language and brand of the logged-in user, the user's credentials, the
// workstation's names and address, its printers) and the workstation's network names
// that login and error reports use as well.
//
// The login and start-up steps fill the process-wide records below; every routine
// here reads them under one lock, so sessions of worker threads may ask too.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TDataSource;

namespace qiro {

// The current login, kept for the session by the login step.
struct LoginRecord
{
    QString UserName;
    QString Password;
    qint32 SiteId = 0;
    bool Authenticated = false;
    // The sessions of this user that the server ended on other terminals.
    QString EndedSessions;
};

// The logged-in user's data; 0 means none.
struct UserDataRecord
{
    qint32 SiteId = 0;
    qint32 BrandId = 0;
};

// The current language; 0 means none.
struct LanguageRecord
{
    qint32 LanguageId = 0;
};

LoginRecord CurrentLoginData();
void SetLoginData(const LoginRecord &value);
UserDataRecord CurrentUserData();
void SetUserData(const UserDataRecord &value);
LanguageRecord CurrentLanguageData();
void SetLanguageData(const LanguageRecord &value);
// Empties the records (end of a login).
void ClearIdentityRecords();

// The names of the printers installed on the workstation, in the printer list's
// order. The program installs one that asks the print system; until then (and with
// an empty function) there are none.
using PrinterListProvider = std::function<QStringList()>;
void SetPrinterListProvider(PrinterListProvider provider);

// The data source of the session's cached brand list (fields `brand_id` and
// `use_fin`), set after login; null when there is none. The caller keeps ownership.
void SetBrandListSource(TDataSource *source);

} // namespace qiro

TDataSource *BrandListSource();

// Values of the session document: each a JSON value in a variant.
// The current site id; null when 0.
QVariant GetSessionSiteId();
// Array [user name, password].
QVariant GetAuthenticationData();
// The current language id; null when 0.
QVariant GetSessionLanguageId();
// The current brand id; null when 0.
QVariant GetSessionBrandId();
// Array [computer name, operating-system user name, IPv4 address in dotted form].
QVariant GetLocalComputerData();
// Array of printer names; an empty array when there are none.
QVariant GetLocalPrinterData();

// The operating-system user running the program; empty on failure.
QString GetWindowsUserName();
// The host name cut to 16 characters; empty on failure.
QString GetWindowsComputerName();
// The host name; empty on failure.
QString GetHostNameText();
// The resolver's canonical name for the host name. Kept for the process once found;
// empty when the lookup fails (then asked again next time).
QString GetFullHostName();
// The dotted IPv4 address of a host name (its first address); empty when it does
// not resolve.
QString HostToIpAddress(const QString &hostName);
// The IPv4 address of the interface that carries the default route; "127.0.0.1"
// when there is none. (Host names often resolve to a loopback alias on Linux, which
// tells the server nothing.)
QString GetLocalIpAddress();
// The first IPv4 address of GetFullHostName, in network byte order; kept for the
// process once found; 0xFFFFFFFF when unknown.
quint32 GetLocalIpValue();
// A value in network byte order as dotted text, the lowest-addressed byte first.
QString IpValueToText(quint32 value);
// False when the value is 0xFFFFFFFF or the reverse lookup fails; else true with
// the host name, or its first alias when the name is missing (empty when neither).
bool IpValueToHostName(quint32 value, QString &hostName);
// The reverse-lookup name of GetLocalIpValue without its first label; empty when
// the name has no dot. Kept for the process once not empty.
QString GetDnsDomain();
// Nothing to start on this platform; 0 (success).
int StartWinsock();
// Whether the finance module is used for the current brand (or, without one, for
// any brand of the list); false without a brand list.
bool BrandUsesFinance();

namespace qiro::detail {

// The host name cut to what a computer name can hold.
QString cutComputerName(const QString &hostName);
// The domain part of a host name: everything after the first dot; empty without one.
QString domainOfHostName(const QString &hostName);

// The interface of the default route in the text of /proc/net/route: destination
// and mask 0, route up, lowest metric first (the earlier line on a tie); empty
// when there is none.
QString defaultRouteInterface(const QString &procNetRoute);

struct InterfaceAddress
{
    QString Interface;
    quint32 Address = 0; // network byte order
};
// The dotted address of the default route's interface among the interface
// addresses; "127.0.0.1" when there is no default route or it has no IPv4 address.
QString defaultRouteAddress(const QString &procNetRoute, const QList<InterfaceAddress> &addresses);

// The system lookups behind the network names. Tests install their own; an empty
// member uses the system's.
struct HostLookups
{
    std::function<QString()> HostName;
    // host name -> canonical name and IPv4 addresses (network byte order); false
    // when it does not resolve.
    std::function<bool(const QString &host, QString &canonicalName, QList<quint32> &addresses)> Forward;
    // address (network byte order) -> name and aliases; false when it does not resolve.
    std::function<bool(quint32 address, QString &name, QStringList &aliases)> Reverse;
};
// Installs lookups and forgets every kept name and address; returns the previous ones.
HostLookups SetHostLookups(HostLookups lookups);

} // namespace qiro::detail
