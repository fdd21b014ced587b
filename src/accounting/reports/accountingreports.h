#pragma once
// The accounting queries, reports, the ledger and VAT lists.

// Fills their slots and menu openers; called by the area's module function.
void RegisterAccountingReports();
