#pragma once
// The service area's entry points in the main window and the global data module: the
// brand chooser of the brand change and the site chooser of the site switch.

// Installs them; the program calls it once at start, before the core runs.
void RegisterServiceModule();
