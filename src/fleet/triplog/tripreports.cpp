/*
 * Lays out two trip lists as bands and sends them to print. The build functions read the data
 * module's open queries, work out the amounts and fill a TTripLogReport; PrintTripLogReport then
 * hands its header and bands to the report engine, so no amount is calculated while printing. The
 * settlement prices the whole period with one average petrol price, whereas the project list adds
 * up the cost of each trip. Both draw their trips with TripLine, so both trip queries must supply
 * the same date, place and distance fields.
 */
#include "fleet/triplog/tripreports.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "documents/output/printdialog.h"
#include "fleet/core/numtotext.h"
#include "fleet/triplog/dmtrafic.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <cmath>

namespace qiro::fleet {

namespace {

using qiro::report::TBand;
using qiro::report::TBandElement;

// Rectangles count from the top left of their own band, so the vertical order on paper comes from
// the band list. The layouts below keep within a width of 700.
TBandElement Text(const QRect &rect, const QString &text, bool bold = false, int alignment = 0, int size = 8)
{
    TBandElement e;
    e.rect = rect;
    e.text = text;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(size);
    font.setBold(bold);
    e.font = font;
    e.alignment = alignment;
    return e;
}

TBand Line(const QString &text, bool bold = false, int height = 16)
{
    TBand band;
    band.height = height;
    band.elements << Text(QRect(0, 0, 700, height), text, bold);
    return band;
}

QString L(const char *text)
{
    return GetLangText(0, QString::fromUtf8(text));
}

// QString::number ignores the program's format settings: the decimal sign is a dot and thousands
// are not grouped, so 1234.56 with one decimal gives 1234.6.
QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Day(const QDateTime &value)
{
    return qiro::ShortDateText(value.date());
}

// One row carries both ends of the trip, told apart by the field prefix: "DEST" reads DESTNAME,
// DESTCITY and DESTADDR.
QString Place(TDataSet &q, const char *prefix)
{
    const QString p = QString::fromLatin1(prefix);
    return q.FieldByName(p + QStringLiteral("NAME"))->AsString() + QStringLiteral(", ") +
           q.FieldByName(p + QStringLiteral("CITY"))->AsString() + QStringLiteral(", ") +
           q.FieldByName(p + QStringLiteral("ADDR"))->AsString();
}

TBand TripLine(TDataSet &q)
{
    TBand band;
    band.height = 28;
    band.elements << Text(QRect(0, 0, 70, 14), Day(q.FieldByName(QStringLiteral("TRF_DATE"))->AsDateTime()));
    band.elements << Text(QRect(75, 0, 520, 14), Place(q, "DEST") + QStringLiteral(" -"));
    band.elements << Text(QRect(75, 14, 520, 14), Place(q, "TARG"));
    band.elements << Text(
        QRect(600, 0, 100, 14),
        Fixed(q.FieldByName(QStringLiteral("TRF_TDB_DIST"))->AsFloat(), 1) + QStringLiteral(" Km"), false, 1);
    return band;
}

} // namespace

// Consumption is per 100 km, amortisation per km. With 8 litres, 50 km, a price of 600 and an
// amortisation of 15: 8 / 100 * 50 * 600 = 2400 for fuel, plus 15 * 50 = 750, gives 3150.
double TripCost(double mileage, double distance, double petrolPrice, double amort)
{
    return mileage / 100.0 * distance * petrolPrice + amort * distance;
}

TTripLogReport BuildFuelSettlement(TDMTrafic &dm, int listMode, const QDate &from, const QDate &to)
{
    TTripLogReport r;
    TZRpcClientDBQuery &car = *dm.qCar;
    TZRpcClientDBQuery &trips = *dm.qTraficsByDateCarBiz;
    r.anyTrip = !trips.IsEmpty();
    const double mileage = car.FieldByName(QStringLiteral("CARMILEAGE"))->AsFloat();
    const double amort = car.FieldByName(QStringLiteral("CARAMORT"))->AsFloat();
    const double avgPrice = dm.qTQR_AvgPetPrice->FieldByName(QStringLiteral("AVGPETPRICE"))->AsFloat();
    r.totalKm = dm.qTQR_SumDist->FieldByName(QStringLiteral("SUMDIST"))->AsFloat();
    if (r.anyTrip) {
        // The rate per km comes first and is then applied to the summed distance. 8 litres at an
        // average price of 600 make 48 per km; with an amortisation of 15 that is 63, and 250 km
        // give 15750 payable.
        r.fuelCostPerKm = mileage * avgPrice / 100.0;
        r.costPerKm = r.fuelCostPerKm + amort;
        r.totalPayable = r.costPerKm * r.totalKm;
    } else {
        // Without trips the distance is forced to zero and the three cost fields keep their
        // initial zeros, whatever the sum query returned.
        r.totalKm = 0;
    }
    const QString period = qiro::ShortDateText(from) + QStringLiteral(" - ") + qiro::ShortDateText(to);
    const QString owner = car.FieldByName(QStringLiteral("CUS_NAME"))->AsString();
    const QString plate = car.FieldByName(QStringLiteral("CAR_LICPLATE"))->AsString();
    const char *modeLabel = listMode == 0 ? "!EREDETI!" : listMode == 1 ? "!!MÁSOLAT!!" : "!TÁJÉKOZTATÓ!";
    r.title = L("Üzemanyag-elszámolás");
    r.header.height = 64;
    r.header.elements << Text(QRect(0, 0, 500, 20), r.title, true, 0, 12)
                      << Text(QRect(500, 0, 200, 20), L(modeLabel), true, 1, 10)
                      << Text(QRect(0, 22, 500, 14), period + u' ' + L("időszakra."))
                      << Text(QRect(0, 36, 500, 14), owner + u' ' + L("részére."))
                      << Text(QRect(0, 50, 500, 14), L("Rendszám:") + u' ' + plate);

    const auto row = [](const QString &label, const QString &value) {
        TBand band;
        band.height = 15;
        band.elements << Text(QRect(0, 0, 330, 15), label) << Text(QRect(335, 0, 365, 15), value);
        return band;
    };
    // The average price is rounded for display only and padded to two digits (7 prints as 07); the
    // costs were computed from the unrounded price.
    r.bands << row(L("Tulajdonos:"), owner)
            << row(L("Gépjármű típusa:"), car.FieldByName(QStringLiteral("CAR_TYPE"))->AsString())
            << row(L("Rendszám:"), plate) << row(L("Időszak:"), period)
            << row(L("Üzemanyag:"), car.FieldByName(QStringLiteral("PET_NAME"))->AsString())
            << row(L("Átlag szerinti fogyasztás:"), Fixed(mileage, 1) + u' ' + L("Liter / 100 Km"))
            << row(L("Időszakra vetített átlagos üzemanyag ár:"),
                   QStringLiteral("%1").arg(qRound(avgPrice), 2, 10, QLatin1Char('0')) + u' ' +
                       L("Ft / 1 Liter"))
            << row(L("Elszámolható üzemanyag költség:"), Fixed(r.fuelCostPerKm, 1) + u' ' + L("Ft / 1 Km"))
            << row(L("Amortizáció:"), Fixed(amort, 0) + u' ' + L("Ft / 1 Km"))
            << row(L("Elszámolható összes költség:"), Fixed(r.costPerKm, 1) + u' ' + L("Ft / 1 Km"));
    TBand heads;
    heads.height = 18;
    heads.elements << Text(QRect(0, 2, 70, 14), L("Dátum"), true)
                   << Text(QRect(75, 2, 400, 14), L("Útvonal"), true)
                   << Text(QRect(480, 2, 110, 14), L("Forgalmak"), true)
                   << Text(QRect(590, 2, 110, 14), L("Megtett távolság"), true, 1);
    r.bands << heads;
    if (r.anyTrip) {
        for (trips.First(); !trips.Eof(); trips.Next())
            r.bands << TripLine(trips);
    } else {
        r.bands << Line(L("A megadott időszakban forgalom nem volt."), true);
    }
    const TFormatSettings settings = TFormatSettings::Current();
    const QString today =
        FormatDateText(QDateTime(qiro::ClockToday(), QTime(0, 0)), settings.LongDateFormat, settings);
    // Each printed figure is rounded on its own while the total comes from unrounded values, so
    // the printed factors need not multiply out exactly: 1000 km at 62.96 print as 1000.00 x 63.0
    // = 62960. The amount in words is taken from the total rounded to a whole number.
    r.bands << Line(L("Összes megtett út:") + u' ' + Fixed(r.totalKm, 1) + QStringLiteral(" Km"), true)
            << Line(L("Kifizetendő:") + u' ' + Fixed(r.totalKm, 2) + QStringLiteral(" Km x ") +
                        Fixed(r.costPerKm, 1) + QStringLiteral(" Ft / Km = ") + Fixed(r.totalPayable, 0) +
                        QStringLiteral(" Ft"),
                    true)
            << Line(QStringLiteral("%1, %2").arg(L("Budapest"), today))
            << Line(L("Azaz:") + u' ' + TNumToText::Convert(qint64(std::llround(r.totalPayable))) +
                    QStringLiteral(" Ft"));
    // An informative list is not a voucher, so it gets no signature lines and no blanks for the
    // deducted tax and the net amount.
    if (listMode != 2) {
        TBand sign;
        sign.height = 60;
        sign.elements << Text(QRect(0, 40, 200, 14), L("Átvevő"), false, 2)
                      << Text(QRect(250, 40, 200, 14), L("Engedélyező"), false, 2)
                      << Text(QRect(480, 10, 220, 14),
                              L("Levont SZJA:") + QStringLiteral(" ........ ") + L("Ft"))
                      << Text(QRect(480, 26, 220, 14),
                              L("Kifizethető:") + QStringLiteral(" ........ ") + L("Ft"));
        r.bands << sign;
    }
    return r;
}

// Totals are made by watching for a change of employee or project from row to row, so the query
// has to deliver its rows ordered by employee, then project. If a pair came back later, it would
// open a second group and add a second entry to the sums.
TTripLogReport BuildProjectCostList(TDMTrafic &dm, const QString &title, const QDate &from, const QDate &to)
{
    TTripLogReport r;
    r.title = title;
    r.header.height = 48;
    r.header.elements << Text(QRect(0, 0, 350, 14),
                              L("Nyomtatás dátuma :") + u' ' + qiro::ShortDateText(qiro::ClockToday()))
                      << Text(QRect(0, 16, 700, 16), title, true, 0, 11)
                      << Text(QRect(0, 32, 700, 14),
                              qiro::ShortDateText(from) + QStringLiteral(" - ") + qiro::ShortDateText(to));
    TZRpcClientDBQuery &q = *dm.qTraficsByProjects;
    QString employee, project;
    double employeeSum = 0, projectSum = 0, employeeKm = 0, projectKm = 0, grandKm = 0;
    bool open = false;
    // Prints and stores the sum under the name still held in `project`, then clears the counters
    // for the next group. It must therefore run before the loop takes over the new row's names;
    // closeEmployee depends on `employee` in the same way.
    const auto closeProject = [&] {
        r.bands << Line(L("Összes megtett kilométer : ") + Fixed(projectKm, 1))
                << Line(L("A(z) ") + project + L(" projectre kifizethetô költség : ") + Fixed(projectSum, 0) +
                            L(" Ft."),
                        true);
        r.projectSums.append({project, projectSum});
        projectSum = 0;
        projectKm = 0;
    };
    const auto closeEmployee = [&] {
        r.bands << Line(L("Összes megtett kilométer : ") + Fixed(employeeKm, 1))
                << Line(L("Dolgozó :") + u' ' + employee)
                << Line(L("A kifizethetô költség : ") + Fixed(employeeSum, 0) + L(" Ft."), true);
        r.employeeSums.append({employee, employeeSum});
        employeeSum = 0;
        employeeKm = 0;
    };
    for (q.First(); !q.Eof(); q.Next()) {
        const QString rowEmployee = q.FieldByName(QStringLiteral("CAROWNERNAME"))->AsString();
        const QString rowProject = q.FieldByName(QStringLiteral("PROJ_NAME"))->AsString();
        // The project closes before its employee, so the employee's total follows the last
        // project. Rows A/P1 100, A/P2 50 and B/P2 30 give project sums 100, 50 and 30, employee
        // sums 150 and 30, and a grand total of 180.
        if (open && (rowEmployee != employee || rowProject != project)) {
            closeProject();
            if (rowEmployee != employee)
                closeEmployee();
        }
        // `open` marks the first row explicitly; comparing names alone would miss it when both
        // names are empty, as they would equal the initial strings.
        if (!open || rowEmployee != employee || rowProject != project) {
            employee = rowEmployee;
            project = rowProject;
            open = true;
            TBand group;
            group.height = 18;
            group.elements << Text(QRect(0, 2, 350, 14), L("Project :") + u' ' + project, true)
                           << Text(QRect(355, 2, 345, 14), L("Dolgozó :") + u' ' + employee, true);
            r.bands << group;
        }
        r.bands << TripLine(q);
        const double dist = q.FieldByName(QStringLiteral("TRF_TDB_DIST"))->AsFloat();
        const double cost = TripCost(q.FieldByName(QStringLiteral("TRF_CAR_MILEAGE"))->AsFloat(), dist,
                                     q.FieldByName(QStringLiteral("TRF_PET_PRICE"))->AsFloat(),
                                     q.FieldByName(QStringLiteral("TRF_CAR_AMORT"))->AsFloat());
        projectSum += cost;
        employeeSum += cost;
        r.grandTotal += cost;
        projectKm += dist;
        employeeKm += dist;
        grandKm += dist;
        r.anyTrip = true;
    }
    // No further row follows to trigger the last group's totals. With an empty query nothing was
    // opened, and only the grand totals of zero are printed.
    if (open) {
        closeProject();
        closeEmployee();
    }
    r.totalKm = grandKm;
    r.bands << Line(L("Mindösszesen megtett kilométer : ") + Fixed(grandKm, 1), true)
            << Line(L("A mindösszesen kifizethetô költség : ") + Fixed(r.grandTotal, 0) + L(" Ft."), true);
    return r;
}

void PrintTripLogReport(QObject *owner, const TTripLogReport &r)
{
    qiro::report::TZBandReport report;
    report.MarginsMm = QMarginsF(10, 10, 10, 10);
    // The header is copied anew for each page before the page number is added, so numbers do not
    // pile up in the report. Pages are counted from zero here, hence the + 1.
    report.PageHeader = [&r](TBand &band, int page, int) {
        band = r.header;
        band.elements << Text(QRect(500, 34, 200, 14), L("Lapszám :") + u' ' + QString::number(page + 1),
                              false, 1);
    };
    // The callbacks hold references to this counter and to `r`, so they are valid only until this
    // function returns.
    int next = 0;
    report.NeedData = [&r, &next](TBand &band) {
        if (next >= r.bands.size())
            return false;
        band = r.bands.at(next++);
        return true;
    };
    PrintQuickReport(owner, &report, true);
}

} // namespace qiro::fleet
