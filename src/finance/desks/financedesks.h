#pragma once
// The cash desks, bank queries, finance registers and exports.

// Fills their slots and menu openers; called by the area's module function.
void RegisterFinanceDesks();
