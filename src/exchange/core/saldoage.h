#pragma once
// The partner balance report's pure rules: the age limits typed by the user, the bucket
// captions and the bucket an age falls in, and the comparison of a ledger balance with
// the open invoice balance of the customer accounts.

#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::exchange {

// The limit closing the last bucket: everything older than the user's last limit.
constexpr int kSaldoLastAgeLimit = 999999;

// Whether the text holds only digits and commas (what the age edit accepts).
bool SaldoAgeTextAllowed(const QString &text);
// The limits of a typed list in the given order, each once, with the closing limit
// appended; empty parts are skipped. Empty when the text holds no limit.
QList<int> SaldoAgeLimits(const QString &text);
// The captions of the buckets: "0 - 30", "31 - 60", ..., "91 < ".
QStringList SaldoAgeCaptions(const QList<int> &limits);
// The bucket of an age in days (first: 0 to its limit; each further one above the
// previous limit up to its own), or -1 for a negative age (not yet due).
int SaldoAgeBucket(int age, const QList<int> &limits);

// The invoice comparison of one report row.
struct TSaldoComparison
{
    // The open invoice balance shown beside the ledger's, and the rounded difference.
    double toPay = 0;
    double difference = 0;
    bool equal = false;
};
// Customer accounts ("V") compare the customer's open amount, the others the supplier's,
// which is kept with the opposite sign; the difference is rounded to a whole number.
TSaldoComparison CompareSaldo(bool customerAccount, double ledgerBalance, double customerOpen, double supplierOpen);

} // namespace qiro::exchange
