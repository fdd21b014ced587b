#pragma once
// The customer accounts, bank statement entry, letters, statements and transfers.

// Fills their slots and menu openers; called by the area's module function.
void RegisterFinanceAccounts();
