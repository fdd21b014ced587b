#pragma once
// The figures of the monthly workshop and parts key-figure report (DCAA): the typed
// inputs and the outputs of the server's DCCA_report turned into the two figure lists,
// in their order, with the ratios the report computes itself.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qiro::serviceadmin {

// What the user types in; the report needs the first six above 0.
struct TDccaInputs
{
    double workdays = 0;  // working days of the month
    double workshops = 0; // number of workshops
    double bays = 0;      // work bays
    double indirect = 0;  // indirect (non-productive) workers
    double hours = 0;     // total hours worked
    double margin = 0;
};

// Unit parts that are no text id.
constexpr int DccaCurrencyUnit = 0;
constexpr int DccaPercentUnit = -1;

// One figure row: its number, the text ids of its name (joined with "/"), its unit
// parts (text ids, DccaCurrencyUnit, DccaPercentUnit; none: no unit), the value and the
// code: empty for a typed figure, "c" for a computed one, else the procedure output
// that gave it.
struct TDccaFigure
{
    QString number;
    QList<int> names;
    QList<int> units;
    double value = 0;
    QString code;
};

// a / b * multiplier rounded to two decimals; 0 when b is 0.
double RatioOrZero(double a, double b, double multiplier);
bool DccaInputsComplete(const TDccaInputs &in);
// The outputs DCCA_report is read for.
const QStringList &DccaOutputNames();
QList<TDccaFigure> DccaWorkshopFigures(const TDccaInputs &in, const QVariantMap &out);
QList<TDccaFigure> DccaPartsFigures(const QVariantMap &out);

} // namespace qiro::serviceadmin
