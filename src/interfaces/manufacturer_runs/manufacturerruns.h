#pragma once
// The manufacturer export and import windows that run interactively and in run modes.

// Fills their menu openers and run-mode openers; called by the area's module function.
void RegisterManufacturerRuns();
