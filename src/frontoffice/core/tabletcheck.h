#pragma once
// The rules of the tablet health check that need no window: the walk through its pages
// and steps (items shown six at a time), the data a FORD check needs before it opens,
// the fuel line found for the stored level, the projected invoice value and the
// positional values the header is saved with.

#include "base/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace qiro::frontoffice {

// Pages: 1 preparing, 2 initial request, 4 items, 5 tyres, 6 body, 7 authorisation (3 is
// only passed through from 2 to the first item page).
inline constexpr int kTabletRowsPerPage = 6;

struct TTabletWalk
{
    int page = 1;
    int step = 0;  // index of the current step (row of the step list)
    int first = 0; // index, within the step, of the item in the first row

    // The rows of the current step shown from `first`: how many, and whether they start
    // at the step's first item and reach its end.
    int RowCount(const QList<int> &stepItemCounts) const;
    bool AtStepStart() const { return first == 0; }
    bool AtStepEnd(const QList<int> &stepItemCounts) const;

    // "Next Step" and "Last Step" over steps with the given item counts.
    void Next(const QList<int> &stepItemCounts);
    void Back(const QList<int> &stepItemCounts);
};

// 0 when a FORD check may open (or the check is off), else the text id of the first
// missing datum: 1012747 a VIN that is not 17 characters, 1012748 no first registration
// date, 1012749 no complaint.
int TabletMissingFordData(const QVariantMap &basic, bool verifyFlag);

// The fuel line that matches the stored level exactly (the first one), and its button
// (1 to 5, 0 for a later line or none); the text is empty when nothing matches.
struct TFuelSelection
{
    QString text;
    int button = 0;
};
TFuelSelection TabletFuelSelection(const QStringList &lines, const QString &stored);

// The gross value of the agreed jobs ("y" in REALIZE), rounded to the currency's decimals.
qiro::Decimal TabletProjectedValue(const QList<QVariantMap> &jobs, int decimals);

// What the tablet saves of its header, in the order of the 31 positional values.
struct TTabletHeaderSave
{
    int wkfChecklistId = 0;
    QString otherMemo, cusMemo;
    QVariant tyreTypeId, tyreSizeId, tyreBrandId;
    QString tyreSizeText;
    double depthFl = 0, depthFr = 0, depthRl = 0, depthRr = 0, depthSpare = 0;
    QString tyreMemo;
    QStringList bodyMarks; // zones 1 to 13
    double mileage = 0;
    QString fuel;
    QString storeTyres; // "y", "n" or empty
};
QVariantList TabletSaveParams(const TTabletHeaderSave &save);

// The colour of a tyre depth box: none (white) while empty; with the winter type (1) the
// winter thresholds, else the summer ones; at least the recommended depth lime, at least
// the minimum yellow, below it red.
enum class TTyreDepthColour
{
    None,
    Lime,
    Yellow,
    Red
};
struct TTyreDepthLimits
{
    double winterMin = 0, winterRecommend = 0, springMin = 0, springRecommend = 0;
};
TTyreDepthColour TyreDepthColour(const QString &depth, int tyreTypeId, const TTyreDepthLimits &limits);
// A depth as typed, with a decimal comma or point; 0 for none.
double TyreDepthValue(const QString &depth);

// The texts of the eight steps of the walk round the car (the built-in steps drawing),
// each step's lines joined by line breaks; and the names of the thirteen body zones.
QStringList TabletStepTexts();
QStringList TabletBodyZoneNames();

// The store-tyres flag after a tap: empty, "y", "n", empty again.
QString NextStoreTyresFlag(const QString &flag);

} // namespace qiro::frontoffice
