#pragma once
// The general-ledger windows' menu openers.

// Registers the openers; called by the area's module function.
void RegisterAccountingLedger();
