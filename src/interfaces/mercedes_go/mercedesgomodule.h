#pragma once
// The Mercedes-Benz GO functions: the vehicle screens' GO menu, the control panel, the
// XML import and export and the bridge to the configurator library.

// Fills their slots and menu openers; called by the area's module function.
void RegisterMercedesGo();
