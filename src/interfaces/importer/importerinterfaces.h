#pragma once
// The importer connection, the importer's warranty, the GO bridge and VISTA.

// Fills their slots and menu openers; called by the area's module function.
void RegisterImporterInterfaces();
