#pragma once
// The file formats, their runs, data synchronisation and the exchange reports.

// Fills their slots and menu openers; called by the area's module function.
void RegisterExchangeFormats();
