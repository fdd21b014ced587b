#pragma once
// The invoice print's sold vehicles (new and used), their extras and equipment rows, the
// leasing customer, the rental contract of an item and the data-protection consent marks,
// and the invoice fields that read them (with the sums, insurance, excise and electronic
// sales record fields). The row sequence (PrintInvoiceLines) calls these while it emits
// the rows; ResolveInvoiceField asks ResolveInvoiceMoreField for names it lacks.

#include <QString>
#include <QStringList>

class TBiz_group;
class TInvoicePrintData;
class Tbiz_form;

// The head-record values of the vehicles and the leasing customer at the start of a run.
void LoadInvoiceVehicleValues(TInvoicePrintData &d);
// The vehicle of an item from the reply's "ugk_items" / "hgk_items" by serial number,
// copied into the new or used vehicle; false when the reply has none.
bool TakeItemNewVehicle(TInvoicePrintData &d, const QString &serial);
bool TakeItemUsedVehicle(TInvoicePrintData &d, const QString &serial);
// The rental contract of the current item ("q_lend_details" by "invitem_id"): the
// fifteen values are copied; true when the contract's row is to be printed (its
// "print_details" is set), with the contract number in contract.
bool TakeItemRental(TInvoicePrintData &d, QString &contract);

// The texts of the extras rows: pieces appended while a row stays shorter than 111
// characters, no row ending with ", ".
QStringList PackVehicleExtras(const QStringList &pieces);
// The option rows of a sold new vehicle and the extras rows of a used one.
void AddVehicleOptionLines(Tbiz_form &doc, TInvoicePrintData &d);
void AddVehicleExtrasLines(Tbiz_form &doc, TInvoicePrintData &d);
// The two consent marks and the consent row of the closing group.
void SetDataProtectionMarks(TBiz_group &group, Tbiz_form &doc, TInvoicePrintData &d);

// The fields of this file's values; false for a name it does not know.
bool ResolveInvoiceMoreField(TInvoicePrintData &d, const QString &field, int decimals, QString &value);
