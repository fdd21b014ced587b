#pragma once
// The statements of the technician efficiency report: the summary per worker, the
// breakdown of one worker by the periods the server cut, and the items of one period.
// Their texts carry marker lines that the filters replace (all values are integer keys);
// the line numbers are those the report's design fixes. Qt Core only.

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace qiro::serviceadmin {

struct TEfficiencyFilter
{
    int worker = 0;
    int site = 0; // only while the site box is shown
    int skill = 0;
    int group = 0;
    bool notInvoicedToo = false;   // "Nem számlázott munkák is"
    bool deletedLinksToo = false;  // "Már nem szerviz/karosszéria dolgozók is"
};

// The summary statement: lines 23 (FROM list of the productive times), 27 (divided work
// items), 28 (productive-time condition), 41 (site of the memberships), 42 (deleted
// memberships), 44 (group) and 45 (worker) replaced.
QStringList EfficiencySummarySql(const TEfficiencyFilter &filter);
// The breakdown by periods (line 31) and the items of a period (line 11).
QStringList EfficiencyDetailsSql(bool notInvoicedToo);
QStringList EfficiencyItemsSql(bool notInvoicedToo);

// The period the statements take: an empty "from" is the first stock-closing date; an
// empty "to" is null (the statements read 2999-01-01), a given one its day + 0.99999.
struct TEfficiencyPeriod
{
    QDateTime from, to;
};
TEfficiencyPeriod EfficiencyPeriod(const QDate &from, const QDate &to, const QDate &firstCloseDate);

} // namespace qiro::serviceadmin
