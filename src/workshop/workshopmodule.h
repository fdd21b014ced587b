#pragma once
// The workshop area's windows in the main menu and its choosers in the hooks of the
// earlier areas.

// Installs them; the program calls it once at start, before the core runs.
void RegisterWorkshopModule();
