#pragma once
// Registers the vehicle area's windows with the main menu and fills the hooks through
// which earlier areas reach its choosers.

void RegisterVehiclesModule();
