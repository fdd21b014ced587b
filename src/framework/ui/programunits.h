#pragma once
// The program's start-up routine: every area's process-wide services and class
// registrations, in a fixed order, before the core runs; their release after it.

namespace qiro {
void InitializeProgramUnits();
void FinalizeProgramUnits();
} // namespace qiro
