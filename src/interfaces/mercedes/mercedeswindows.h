#pragma once
// The Mercedes windows and the importer's reports.

// Fills their slots and menu openers; called by the area's module function.
void RegisterMercedesWindows();
