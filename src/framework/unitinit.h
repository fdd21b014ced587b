#pragma once
// The process-wide services made before the core runs and freed after it, in one
// fixed order (the logger itself exists before any other object of the program).

#include <QString>

namespace qiro {
// Progress handler, system information, application events list, no location
// provider yet, data-source list, the kept temporary folder. Runs once.
void InitializeFrameworkUnits();
// Frees them in the reverse order.
void FinalizeFrameworkUnits();
// The temporary folder as it was at start, with a trailing "/".
QString StartupTempFolder();
} // namespace qiro
