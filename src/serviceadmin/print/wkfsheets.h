#pragma once
// The repair-order documents whose layout the program fixes: the brand sheets printed
// onto the manufacturers' pre-printed forms (Citroen 1 and 2, Peugeot, the leaser sheet,
// the Kia warranty sheet), the number label with its Code 39 barcode, and the customer
// satisfaction sheet.

#include <QString>
#include <QStringList>

#include <memory>

class TDataSet;
struct TBrandSheetPrint;

namespace qiro::report {
class TZBandReport;
}

// The fuel mark switched on for the fuel level text (0 to 4; 0 for an unknown text);
// the leaser sheet's list of levels (lines of "fuel_levels") gives the index of the
// equal line instead, -1 when none equals it.
int SheetFuelMark(const QString &fuelLevel);
int LeaserFuelMark(const QString &fuelLevel, const QString &levels);
// How many job lines a sheet prints.
int SheetJobLines(int sheet);

std::unique_ptr<qiro::report::TZBandReport> BuildBrandSheetReport(const TBrandSheetPrint &request);
std::unique_ptr<qiro::report::TZBandReport> BuildNumberLabelReport(const QString &number, const QString &plate,
                                                                   const QString &payer, const QString &adviser);
// The number label's report title: "wkfnumber " and the licence plate.
QString NumberLabelTitle(const QString &plate);
std::unique_ptr<qiro::report::TZBandReport> BuildSatisfactionReport(TDataSet *workform, TDataSet *jobs);

void PrintBrandWorkformSheet(const TBrandSheetPrint &request);
void PrintWorkformNumberLabel(const QString &number, const QString &plate, const QString &payer,
                              const QString &adviser);
void PrintSatisfactionSheet(TDataSet *workform, TDataSet *jobs);
