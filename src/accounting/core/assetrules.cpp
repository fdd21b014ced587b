/*
 * Rules for the fixed-asset card, written as free functions that share no state and work only on
 * their arguments. The search part turns an identifier range into an SQL fragment plus named
 * parameters, so typed text never enters the SQL itself. The value part corrects nets, caps
 * depreciation, derives key and reserve dates and applies a movement kind to the card. Where a
 * parameter is a non-const reference, the function changes the caller's value, and the caller goes
 * on with the changed one.
 */
#include "accounting/core/assetrules.h"

bool AssetWholeNumber(const QString &text)
{
    // Empty text passes, so an open bound does not force the other one into text comparison. A
    // sign, a decimal point or an inner blank fails.
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

TAssetCondition AssetIdentifierCondition(const QString &from, const QString &to, bool numeric)
{
    const QString lo = from.trimmed();
    const QString hi = to.trimmed();
    // Identifiers numbered under a group prefix are not numbers: a numeric range covers
    // the assets without prefix, and a bound that is not a number compares as text.
    numeric = numeric && AssetWholeNumber(lo) && AssetWholeNumber(hi);
    const QString column = numeric ? QStringLiteral("to_number(e.azonosito)") : QStringLiteral("e.azonosito");
    // The value is bound as text in both modes; in numeric mode the server converts it through
    // to_number, like the column.
    const auto bound = [numeric](const char *name) {
        const QString p = QLatin1Char(':') + QLatin1String(name);
        return numeric ? QStringLiteral("to_number(%1)").arg(p) : p;
    };
    TAssetCondition c;
    // Added only together with a numeric bound: with both bounds empty the fragment stays empty
    // and prefixed assets are found too.
    if (numeric && !(lo.isEmpty() && hi.isEmpty()))
        c.sql = QStringLiteral(" and e.prefix is null");
    if (!lo.isEmpty() && !hi.isEmpty()) {
        c.sql += QStringLiteral(" and %1 between %2 and %3").arg(column, bound("pazon_tol"), bound("pazon_ig"));
        c.params = {{QStringLiteral("pazon_tol"), lo}, {QStringLiteral("pazon_ig"), hi}};
    } else if (!lo.isEmpty()) {
        c.sql += QStringLiteral(" and %1 = %2").arg(column, bound("pazon_tol"));
        c.params = {{QStringLiteral("pazon_tol"), lo}};
    } else if (!hi.isEmpty()) {
        c.sql += QStringLiteral(" and %1 <= %2").arg(column, bound("pazon_ig"));
        c.params = {{QStringLiteral("pazon_ig"), hi}};
    }
    return c;
}

QString AssetPrefixedIdentifier(const QString &prefix, qint64 number)
{
    return prefix + QString::number(number).rightJustified(5, QLatin1Char('0'), true);
}

TAssetNetCheck CheckAssetNet(qiro::Decimal gross, qiro::Decimal accumulated, qiro::Decimal net)
{
    TAssetNetCheck out{net, false};
    if (gross <= qiro::Decimal())
        return out;
    const qiro::Decimal expected = gross - accumulated;
    qiro::Decimal diff = net - expected;
    if (diff < qiro::Decimal())
        diff = -diff;
    // A difference of exactly 0.01 is still accepted. With gross 1000 and accumulated 300, a net
    // of 700.01 stays and 700.02 becomes 700.
    if (diff > qiro::Decimal::FromString(u"0.01"))
        out = {expected, true};
    return out;
}

qiro::Decimal CapAnnualDepreciation(qiro::Decimal annual, qiro::Decimal accumulated)
{
    return annual > accumulated ? accumulated : annual;
}

QDate AssetKeyExpiryByRate(const QDate &start, qiro::Decimal rate)
{
    if (!start.isValid() || rate <= qiro::Decimal())
        return QDate();
    const qiro::Decimal days = qiro::Decimal(100) / rate * qiro::Decimal(365);
    // The conversion to qint64 cuts a part of a day.
    return start.addDays(qint64(days.ToDouble()));
}

QDate AssetReserveStart(const QDate &taxExpiry, qiro::Decimal value, qiro::Decimal gross, qiro::Decimal taxRate)
{
    if (!taxExpiry.isValid() || gross.IsZero() || taxRate.IsZero())
        return QDate();
    // With gross 36500 and rate 20 a day is worth 20, so a value of 1000 starts the reserve 50
    // days before the expiry. The zero checks above keep both divisions defined.
    const double perDay = gross.ToDouble() / 365.0 * taxRate.ToDouble() / 100.0;
    return taxExpiry.addDays(-qint64(value.ToDouble() / perDay));
}

QDate AssetKeyExpiryByYears(const QDate &activation, int years)
{
    return activation.isValid() ? activation.addYears(years) : QDate();
}

qiro::Decimal ApplyAssetMovementSign(const QString &sign, qiro::Decimal current, qiro::Decimal value)
{
    if (sign == QLatin1String("+"))
        return current + value;
    if (sign == QLatin1String("-"))
        return current - value < qiro::Decimal() ? qiro::Decimal() : current - value;
    if (sign == QLatin1String("0"))
        return qiro::Decimal();
    return current;
}

void ApplyAssetMovementKind(const TAssetMovementKind &kind, TAssetCardValues &card, qiro::Decimal &value,
                            qiro::Decimal &depreciation, qiro::Decimal &taxDepreciation)
{
    const auto smaller = [](qiro::Decimal a, qiro::Decimal b) { return a < b ? a : b; };
    // A depreciation the caller already gave is kept. The default touches only the movement's
    // amount, not the card: accumulated 300 and value 500 give 300.
    if (!kind.computes) {
        if (kind.movesDepreciation && depreciation.IsZero())
            depreciation = smaller(card.accumulated, value);
        if (kind.movesTaxDepreciation && taxDepreciation.IsZero())
            taxDepreciation = smaller(card.taxAccumulated, value);
    } else {
        card.annual += depreciation;
        card.accumulated += depreciation;
        card.taxAnnual += taxDepreciation;
        card.taxAccumulated += taxDepreciation;
    }
    // This has to follow the defaults above, which still need the original value. The caller sees
    // the zero too.
    if (kind.gross.isEmpty() && kind.net.isEmpty() && kind.taxNet.isEmpty())
        value = qiro::Decimal();
    card.gross = ApplyAssetMovementSign(kind.gross, card.gross, value);
    card.net = ApplyAssetMovementSign(kind.net, card.net, value);
    card.taxNet = ApplyAssetMovementSign(kind.taxNet, card.taxNet, value);
}

qiro::Decimal CapAssetDepreciation(qiro::Decimal depreciation, qiro::Decimal &net, qiro::Decimal floor)
{
    // Net 100, floor 30 and depreciation 90 give 70 and leave a net of 30. A net already below the
    // floor gives 0 and stays as it is.
    qiro::Decimal available = net - floor;
    if (available < qiro::Decimal())
        available = qiro::Decimal();
    if (depreciation > available)
        depreciation = available;
    net -= depreciation;
    return depreciation;
}

TAssetPeriod CutAssetPeriodByReserve(const TAssetPeriod &period, const QDate &reserveFrom, const QDate &reserveTo)
{
    if (!reserveFrom.isValid() || !reserveTo.isValid() || reserveTo <= period.start || reserveFrom >= period.end)
        return period;
    // Both comparisons are strict, so a reserve with exactly the period's dates does not empty it
    // but falls through to the null start below.
    if (reserveFrom < period.start && reserveTo > period.end)
        return TAssetPeriod{};
    if (reserveTo < period.end)
        return TAssetPeriod{reserveTo, period.end};
    // Callers must test the start before they use the period, since here only the end is set.
    return TAssetPeriod{QDate(), period.end};
}

int AssetModifiedMovementStart(const QList<qiro::Decimal> &grossAfter)
{
    qiro::Decimal sum;
    for (int i = 0; i < grossAfter.size(); ++i) {
        // For 100, 250, 300 the sum is 0, then 100, then 350; 300 is not above 350, so the answer
        // is 2. A first gross of 0 stops at once.
        if (grossAfter.at(i) <= sum.Abs())
            return i;
        sum += grossAfter.at(i);
    }
    return int(grossAfter.size());
}
