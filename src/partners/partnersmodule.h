#pragma once
// The partners area's entries: the register's menu openers, the partner chooser that
// earlier areas call through their hook, and the expired-debt warning of server jobs.

// Installs them; the program calls it once at start, before the core runs.
void RegisterPartnersModule();
