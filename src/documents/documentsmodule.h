#pragma once
// The documents area's entries in the main menu: the print-format register
// ("Open_bizonyl") with its editor.

// Installs them; the program calls it once at start, before the core runs.
void RegisterDocumentsModule();
