#pragma once
// The master-data area's entries in the main menu: the code-table registers.

// Installs them; the program calls it once at start, before the core runs.
void RegisterMasterdataModule();
