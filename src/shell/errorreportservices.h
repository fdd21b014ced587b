#pragma once
// What error reports read of the logged-in session: system parameters, rights, the
// user, own site and system records of the start-up data, the brand and the profile.

class Tdata_mod;

namespace qiro {
// Installs the services backed by the global data module (replacing the defaults).
void InstallShellErrorReportServices(Tdata_mod *dataModule);
} // namespace qiro
