#include "exchange/core/saldoage.h"

#include <cmath>

namespace qiro::exchange {

bool SaldoAgeTextAllowed(const QString &text)
{
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != u',')
            return false;
    return true;
}

QList<int> SaldoAgeLimits(const QString &text)
{
    QList<int> limits;
    if (!SaldoAgeTextAllowed(text))
        return limits;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int limit = part.toInt(&ok);
        // A limit too large for a day count, or the closing one itself, adds nothing.
        if (ok && limit < kSaldoLastAgeLimit && !limits.contains(limit))
            limits.append(limit);
    }
    if (!limits.isEmpty())
        limits.append(kSaldoLastAgeLimit);
    return limits;
}

QStringList SaldoAgeCaptions(const QList<int> &limits)
{
    QStringList captions;
    for (int i = 0; i < limits.size(); ++i) {
        if (i == 0)
            captions.append(QStringLiteral("0 - %1").arg(limits.at(0)));
        else if (i == limits.size() - 1)
            captions.append(QStringLiteral("%1 < ").arg(limits.at(i - 1) + 1));
        else
            captions.append(QStringLiteral("%1 - %2").arg(limits.at(i - 1) + 1).arg(limits.at(i)));
    }
    return captions;
}

int SaldoAgeBucket(int age, const QList<int> &limits)
{
    for (int i = 0; i < limits.size(); ++i) {
        const int low = i == 0 ? 0 : limits.at(i - 1) + 1;
        if (age >= low && age <= limits.at(i))
            return i;
    }
    return -1;
}

TSaldoComparison CompareSaldo(bool customerAccount, double ledgerBalance, double customerOpen, double supplierOpen)
{
    TSaldoComparison result;
    double difference = 0;
    if (customerAccount) {
        result.toPay = customerOpen;
        difference = customerOpen - ledgerBalance;
    } else {
        result.toPay = -supplierOpen;
        difference = ledgerBalance + supplierOpen;
    }
    result.difference = std::round(difference);
    result.equal = std::fabs(result.difference) < 0.01;
    return result;
}

} // namespace qiro::exchange
