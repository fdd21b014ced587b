#pragma once
// One asset of a depreciation run: the period it is depreciated for (from its last
// depreciating movement, its booked day, its activation and its current key), the
// amounts of the period corrected for the value changes inside it and capped at the
// residual value (tax: the development reserve), and the writes that record them: a
// depreciation row (into the trial table in a trial run), and after a real run the
// asset's head and its accessories. The amounts themselves come from the caller (the
// methods' calculation); the writes go back to the caller as procedure calls in order.
// Qt Core only.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// The rows of one asset as the server lists them (field names as the server returns
// them): the head, its keys (the last is the current one), its live accessories and its
// movement rows in ascending serial order.
struct TDepreciationAsset
{
    QVariantMap head;
    QList<QVariantMap> keys, accessories, items;
    // The last "to" day of its depreciating movement rows (invalid when none).
    QDate lastDepreciated;
};

struct TDepreciationRunSettings
{
    QDate start, end;
    int workingYear = 0;
    bool trial = false;
    qint64 depreciationKind = 0;
    QVariant user;
    // Year × 100 + month: of the server's date (real run), of the workstation's (trial).
    int bookingPeriod = 0;
};

// The amount of a period: (from, key type, kind "a" or "t", asset, activation, rate, base,
// to, booked day).
using TDepreciationAmount = std::function<double(const QDate &, int, const QString &, qint64, const QDate &,
                                                 double, double, const QDate &, const QDate &)>;

struct TDepreciationCall
{
    QString procedure;
    QList<QPair<QString, QVariant>> params;
};

struct TDepreciationOutcome
{
    QList<TDepreciationCall> calls;
    // The day the asset is depreciated up to after a real run; invalid when the asset was
    // depreciated past the run's end already (it keeps its day then).
    QDate depreciatedUpTo;
};

TDepreciationOutcome DepreciateAsset(const TDepreciationAsset &asset, const TDepreciationRunSettings &run,
                                     const TDepreciationAmount &amount);

// A server's date value (a date, a date-time or its ISO text) as a day; invalid for none.
QDate DepreciationDay(const QVariant &value);
