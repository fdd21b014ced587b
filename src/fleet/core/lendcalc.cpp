/*
 * Works out what a lend costs and how late it came back, from the arguments alone and with no
 * state kept between calls. CountLendPrices turns fee and days into the counted and contract
 * prices and hands them to ApplyLendDiscount for the discounted pair. ReturnOnTime judges the
 * days, hours and minutes that ReturnLateness splits off.
 */
#include "fleet/core/lendcalc.h"

namespace qiro::fleet {

int LendDays(int priceUnit, const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid() || priceUnit == puNone)
        return 0;
    if (priceUnit == puFixed)
        return 1;
    const qint64 seconds = start.secsTo(end);
    if (seconds < 0)
        return 0;
    // Whole days of the period, and the day begun after them (also a day begun exactly).
    return int(seconds / 86400) + 1;
}

int ChargedKm(int realKm, int days, int freeKmPerDay)
{
    // Widened before multiplying, so that many days times the free km cannot overflow an int.
    const qint64 charged = qint64(realKm) - qint64(days) * freeKmPerDay;
    return charged > 0 ? int(charged) : 0;
}

TLateness ReturnLateness(const QDateTime &reference, const QDateTime &returned)
{
    TLateness late;
    const qint64 seconds = reference.secsTo(returned);
    late.days = int(seconds / 86400);
    const int mr = reference.time().hour() * 60 + reference.time().minute();
    const int mi = returned.time().hour() * 60 + returned.time().minute();
    // Otherwise the clock runs through midnight: 22:00 to 01:30 gives 1440 - 1320 + 90 = 210, or 3
    // h 30 min. From 10:00 to 12:15 the next day it gives 1575, and the remainder by 24 cuts the
    // 26 hours to 2, as the day is already counted.
    const int diff = late.days == 0 && mi > mr ? mi - mr : 1440 - mr + mi;
    late.hours = (diff / 60) % 24;
    late.minutes = diff % 60;
    return late;
}

bool ReturnOnTime(const QDateTime &reference, const QDateTime &returned, const Decimal &tolerance)
{
    if (reference == returned)
        return true;
    const TLateness late = ReturnLateness(reference, returned);
    if (late.days != 0)
        return false;
    const Decimal wholeHours = tolerance.Truncated(0);
    const int hours = int(wholeHours.ToDouble());
    // 1.30 less 1 is 0.30, times 100 is 30 minutes. Subtracting and multiplying in binary floating
    // point could truncate to 29.
    const int minutes = int(((tolerance - wholeHours) * Decimal(100)).Truncated(0).ToDouble());
    return late.hours < hours || (late.hours == hours && late.minutes <= minutes);
}

Decimal OverTimeDays(const QDateTime &start, const QDateTime &end, const QDateTime &handedOver,
                     const QDateTime &returned)
{
    if (!start.isValid() || !end.isValid() || !handedOver.isValid() || !returned.isValid())
        return {};
    const qint64 over = handedOver.secsTo(returned) - start.secsTo(end);
    if (over <= 0)
        return {};
    return Decimal(static_cast<long long>(over)) / Decimal(86400);
}

Decimal GrossOf(const Decimal &net, const Decimal &taxRate, int decimals)
{
    return (net + net * taxRate / Decimal(100)).Rounded(decimals);
}

Decimal NetOf(const Decimal &gross, const Decimal &taxRate, int decimals)
{
    return (gross / (Decimal(1) + taxRate / Decimal(100))).Rounded(decimals);
}

TLendPrices CountLendPrices(const Decimal &fee, int days, const Decimal &taxRate, const Decimal &discount,
                            int decimals)
{
    TLendPrices p;
    p.countedNet = fee * Decimal(days);
    p.countedGross = GrossOf(p.countedNet, taxRate, decimals);
    p.contractNet = p.countedNet;
    p.contractGross = p.countedGross;
    // Reads the contract prices, so they are set first. A fee of 50 for 3 days at 20 % tax and 10
    // % discount gives 150 and 180, discounted 135 and 162.
    ApplyLendDiscount(p, discount, false, taxRate, decimals);
    return p;
}

void ApplyLendDiscount(TLendPrices &p, const Decimal &discount, bool grossSide, const Decimal &taxRate,
                       int decimals)
{
    if (discount == Decimal()) {
        p.discNet = p.contractNet;
        p.discGross = p.contractGross;
    } else if (grossSide) {
        p.discGross = (p.contractGross / Decimal(100) * (Decimal(100) - discount)).Rounded(decimals);
        // Derived from the gross after its rounding, so the pair matches what is shown.
        p.discNet = NetOf(p.discGross, taxRate, decimals);
    } else {
        p.discNet = (p.contractNet / Decimal(100) * (Decimal(100) - discount)).Rounded(decimals);
        p.discGross = GrossOf(p.discNet, taxRate, decimals);
    }
}

} // namespace qiro::fleet
