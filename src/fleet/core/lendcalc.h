#pragma once
// The arithmetic of a lend, free of widgets: the days a period is charged for, the km over
// the free ones, the lateness of a return against its tolerance, the time over the agreed
// period, and the counted, contract and discounted prices net and gross. Every amount is
// an exact decimal; a rounding is to the home currency's decimals, half away from zero.

#include "base/decimal.h"

#include <QDateTime>

namespace qiro::fleet {

// Price units of a lend: day price and fixed price (0: not priced yet).
enum TLendPriceUnit { puNone = 0, puDay = 1, puFixed = 2 };

// A day price counts every calendar day begun (10:00 to 10:00 of the next day is two days),
// a fixed price one day; no days without both ends, before the start or without a unit.
int LendDays(int priceUnit, const QDateTime &start, const QDateTime &end);

// The km to charge: the real km beyond the free km of every day, never below 0.
int ChargedKm(int realKm, int days, int freeKmPerDay);

// How late a return is against its reference (the expected return, else the agreed end):
// whole days, then hours and minutes of the clock difference. A return earlier in the day
// than the reference counts the hours round the clock to it.
struct TLateness
{
    int days = 0, hours = 0, minutes = 0;
};
TLateness ReturnLateness(const QDateTime &reference, const QDateTime &returned);
// The tolerance is hours before the point and minutes in its first two decimals (1.30 is
// one hour thirty minutes); a return on the reference is always on time.
bool ReturnOnTime(const QDateTime &reference, const QDateTime &returned, const Decimal &tolerance);

// The time kept beyond the agreed period, in days: (return - hand-over) - (end - start);
// 0 when negative or when a date is missing.
Decimal OverTimeDays(const QDateTime &start, const QDateTime &end, const QDateTime &handedOver,
                     const QDateTime &returned);

Decimal GrossOf(const Decimal &net, const Decimal &taxRate, int decimals);
Decimal NetOf(const Decimal &gross, const Decimal &taxRate, int decimals);

struct TLendPrices
{
    Decimal countedNet, countedGross, contractNet, contractGross, discNet, discGross;
};
// The period fee times the days, with the discount (percent) taken from the net side.
TLendPrices CountLendPrices(const Decimal &fee, int days, const Decimal &taxRate, const Decimal &discount,
                            int decimals);
// The discounted prices after a discount was entered: on the gross side it is taken from
// the contract gross and the net follows, otherwise from the contract net; 0 keeps the
// contract prices.
void ApplyLendDiscount(TLendPrices &prices, const Decimal &discount, bool grossSide, const Decimal &taxRate,
                       int decimals);

} // namespace qiro::fleet
