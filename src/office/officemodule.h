#pragma once
// Start-up of the office library: the office packages in their fixed order, the
// LibreOffice back end where it is built in, and the application-wide provider.

void RegisterOfficeModule();
