#pragma once
// The workstation's DNS settings as the resolver sees them: the domain name and the
// name servers of /etc/resolv.conf (another file can be set, for tests).

#include <QString>
#include <QStringList>

// Clears the list and fills it with the name servers, in the file's order; empty
// when the file cannot be read or names none.
void GetDnsServerList(QStringList &list);
// The domain the resolver appends to short names: the last "domain" or "search"
// line (the first name of a search list), else the domain part of the host name;
// empty when nothing gives one.
QString GetNetworkDomainName();
inline QString GetDnsDomainName()
{
    return GetNetworkDomainName();
}

namespace qiro {

struct ResolvConf
{
    QString domain;
    QStringList nameServers;
};
// Reads the resolver's configuration text.
ResolvConf ParseResolvConf(const QString &text);

// The file the two queries read; an empty path restores /etc/resolv.conf.
void SetResolvConfPath(const QString &path);
QString ResolvConfPath();

} // namespace qiro
