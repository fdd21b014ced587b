#pragma once
// The administration area's entry points in the main window, the main menu and the
// application core: the language chooser, the About box and its menu opener, and the
// change-log viewer for areas built before this one.

// Installs them; the program calls it once at start, before the core runs.
void RegisterAdminModule();
