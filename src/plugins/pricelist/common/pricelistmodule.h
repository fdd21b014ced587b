#pragma once
// The vehicle price-list plug-in's windows in the main menu and its services in the slots of the
// earlier areas.

// Installs them; the program calls it once at start, before the core runs.
void RegisterPriceListModule();
