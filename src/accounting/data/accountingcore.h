#pragma once
// The accounting data modules, the posting item editor and the start-up of the accounting module.

// Fills their slots and menu openers; called by the area's module function.
void RegisterAccountingCore();
