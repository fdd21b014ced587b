#pragma once
// What the DNS module (libqiro_dns.so, see srv/) and the program share: the SRV
// look-up of the server manager's "Load Systems From DNS", which needs Qt's network
// library. As a module, that library (with its proxy and Kerberos libraries) is loaded
// at the first look-up instead of at every start. Plain Qt types only.

#include <QList>
#include <QPair>
#include <QString>

// (query name, DNS server, time-out in ms) → (target host, port) of each record in the
// order received; empty when nothing answered in time or the look-up failed.
using TZLookupSrvRecords = QList<QPair<QString, int>> (*)(const QString &name, const QString &dnsServer,
                                                          int timeoutMs);
#define QIRO_DNS_MODULE "qiro_dns"
#define QIRO_LOOKUP_SRV_RECORDS "QiroLookupSrvRecords"
