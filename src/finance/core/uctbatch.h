#pragma once
// The rules of an accounting export batch that need no window: the display texts of a
// head's document kind and check result, the period check before a batch is made and
// the addition to the export's file name built from the kinds it holds.

#include <QDate>
#include <QString>
#include <QVariant>

namespace qiro::finance {

// The packages by the system parameter "uct_export_type"; any other value exports as
// the standard one.
enum class UctPackage { Standard = 1, Unisoft = 2, Magma = 3, Abra = 4, Mrp = 5, Kros = 6, Wintes = 7 };
UctPackage UctPackageOf(int value);
// The export procedure of a package.
QString UctExportProcedure(UctPackage package);

// "Faktúra", "Interný doklad", ...; another kind as its number.
QString UctDocumentKindText(const QVariant &kind);
// "OK", "1006 SQL Chyba", ...; another value (and an empty one) as it comes.
QString UctCheckResultText(const QVariant &code);

// The message that refuses the period, empty when it may be batched: both dates are
// needed, and with "uct_export_type" 1 a batch covers one calendar month at most.
QString UctPeriodError(const QDate &from, const QDate &to, int exportType);

struct UctBatchKinds
{
    bool invoices = false, internal = false, cash = false, stock = false, compensations = false, payments = false;
    QString invoicePrefixes;
};
// The invoice prefixes without their commas (or "Fa"), then "In", "Po", "Sk", "Ko" for the
// kinds ticked; payments add nothing.
QString UctFileNameAddition(const UctBatchKinds &kinds);

// The template name rule of the spreadsheet export: when the name has a dot, the first
// dot is followed by exactly four characters (a closing double quote not counted).
bool UctTemplateNameAllowed(const QString &fileName);

} // namespace qiro::finance
