#pragma once
// The fixed-asset register's own rules: the identifier range of a search (numbers or texts
// by locality), identifiers numbered under a group prefix, and the value rules the card's
// save applies (a net off gross less accumulated depreciation is corrected, the annual
// depreciation never exceeds the accumulated). Qt Core only.

#include "base/decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct TAssetCondition
{
    // " and ..." fragments over the head alias "e", each value a named parameter.
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// Whether an identifier bound is an unsigned whole number (an empty one is).
bool AssetWholeNumber(const QString &text);

// Both bounds: between; only "from": equal; only "to": at most. Numeric compares the
// identifiers of the assets without prefix as numbers on the server, while both bounds
// are whole numbers; otherwise the identifiers compare as texts.
TAssetCondition AssetIdentifierCondition(const QString &from, const QString &to, bool numeric);

// The group prefix followed by the number padded with "0" on the left to five characters
// (a longer number keeps its first five): "AB" and 42 give "AB00042".
QString AssetPrefixedIdentifier(const QString &prefix, qint64 number);

struct TAssetNetCheck
{
    qiro::Decimal net;
    bool corrected = false;
};

// With a gross above zero, a net more than 0.01 away from gross less accumulated
// depreciation becomes that difference.
TAssetNetCheck CheckAssetNet(qiro::Decimal gross, qiro::Decimal accumulated, qiro::Decimal net);

// The annual depreciation capped at the accumulated one.
qiro::Decimal CapAnnualDepreciation(qiro::Decimal annual, qiro::Decimal accumulated);

// The expiry of a key by its rate: the start plus 100 / rate years of 365 days (rate 20
// gives 1825 days); no date for a rate of 0.
QDate AssetKeyExpiryByRate(const QDate &start, qiro::Decimal rate);
// The start of a development reserve that runs to the tax expiry: its value in days of the
// tax depreciation (gross / 365 x rate / 100 a day) before the expiry, whole days; no day
// without a gross, a rate or an expiry.
QDate AssetReserveStart(const QDate &taxExpiry, qiro::Decimal value, qiro::Decimal gross, qiro::Decimal taxRate);
// The expiry of a method with a fixed life: the activation plus that many years, the same
// month and day (29 February falls on 28 February in a year without it).
QDate AssetKeyExpiryByYears(const QDate &activation, int years);

// A movement kind's sign applied to a card value: "+" adds the movement's value, "-"
// subtracts it but never below zero, "0" zeroes, anything else leaves the value.
qiro::Decimal ApplyAssetMovementSign(const QString &sign, qiro::Decimal current, qiro::Decimal value);

// A movement kind as the register applies it: the sign columns of gross and nets, whether
// it moves accounting or tax depreciation, computes the depreciation of its period, and
// the kind written right after it (0: none).
struct TAssetMovementKind
{
    qint64 id = 0;
    QString gross, net, taxNet;
    bool movesDepreciation = false, movesTaxDepreciation = false, computes = false;
    qint64 linked = 0;
};

struct TAssetCardValues
{
    qiro::Decimal gross, net, taxNet, annual, accumulated, taxAnnual, taxAccumulated;
};

// Applies a kind to the card before the movement is written: a kind that moves
// depreciation without computing it takes the smaller of the accumulated depreciation and
// the value when its depreciation is 0; a computing kind adds its depreciation to the
// annual and accumulated ones; a kind with no sign moves no value; the signs then apply
// the value to gross and nets.
void ApplyAssetMovementKind(const TAssetMovementKind &kind, TAssetCardValues &card, qiro::Decimal &value,
                            qiro::Decimal &depreciation, qiro::Decimal &taxDepreciation);

// A period's depreciation capped so that the net never falls below the floor (residual
// value, or the development reserve for tax): the net is lowered by what is left.
qiro::Decimal CapAssetDepreciation(qiro::Decimal depreciation, qiro::Decimal &net, qiro::Decimal floor);

// A depreciation period cut by the development reserve's dates: a reserve ending on or
// before the start, or starting on or after the end, leaves it; one around the whole
// period empties it (both dates null); one ending before the end starts it at the
// reserve's end; otherwise the start becomes null.
struct TAssetPeriod
{
    QDate start, end;
};
TAssetPeriod CutAssetPeriodByReserve(const TAssetPeriod &period, const QDate &reserveFrom, const QDate &reserveTo);

// The movement a modification of the last movement starts its totals from: walking from
// the first with a running sum from 0, the first whose gross after it is not greater than
// the absolute sum (each passed gross is added); the count of movements when none stops.
int AssetModifiedMovementStart(const QList<qiro::Decimal> &grossAfter);
