#pragma once
// Repricing the option rows of a working copy (an order's or a catalogue type's: the table
// named, rows keyed by head_id) after its VAT codes or a side's currency changed: the new VAT
// code's gross follows from the net; a new currency converts that side's nets through the home
// currency at the new rate (the daily one when asked) and rounds them to its decimals.

#include <QtGlobal>

namespace qiro::server {

class Database;
struct ProcedureCall;

// pSELL_TAX_ID / pPURC_TAX_ID: each side with a code given takes it.
void repriceOptionTaxes(Database &db, const ProcedureCall &call, const char *table, qint64 head);
// pFIELD_ID_TO_RECALCULATE 1 (sell) or 3 (purchase) with that side's currency, rate, daily
// flag and VAT code; a missing currency is refused (-20900).
void repriceOptionCurrency(Database &db, const ProcedureCall &call, const char *table, qint64 head);

} // namespace qiro::server
