#pragma once
// The LibreOffice back end of the office library: a private headless soffice,
// reached through UNO. Every UNO call that can block runs under a time limit; when
// it passes, soffice is stopped, so the call fails instead of hanging.

#include "office/ovpackages.h"

#include <QString>

// Gives the OpenOffice package its spreadsheet and word-processor classes.
void RegisterLibreOfficeBackEnd();
// The back end that opens the office module of that name on first use; where the
// module's file is not installed, the package counts as not installed and says why.
TOOPackage::BackEnd LibreOfficeBackEnd(const QString &moduleName);
// Stops the private soffice (also run at program exit); the next use starts it anew.
void StopLibreOffice();
// The process id of the running soffice, 0 when none (for tests that crash it).
qint64 LibreOfficeProcessId();
// Seconds a UNO call may take before soffice is stopped (default 60; starting 120).
void SetLibreOfficeCallTimeout(int seconds);
