#pragma once
// The online company data check: the application server's company-checker interface
// looks a company up by its tax number in an outside register. The partner register
// offers it for Romanian partners when the interface answers.

#include <QString>

namespace qiro::partners {

// The register a check asks: 0 EU VAT, 1 Hungarian, 2 Romanian, 3 Czech, 4 Slovak.
enum class TCompanyCheckKind
{
    EuVat = 0,
    Hungarian = 1,
    Romanian = 2,
    Czech = 3,
    Slovak = 4
};

// The request's check type for a kind; empty for a kind the interface does not know.
QString CompanyCheckType(int kind);
// The message of a failed check, by the error class its message names.
QString CompanyCheckErrorText(const QString &className, const QString &message, const QString &vatCode);

} // namespace qiro::partners

// True when the system uses the checker and the server's interface answers its echo;
// a server without the interface gives false silently, any other failure says so.
bool CompanyCheckerAvailable();
// Shows the company the register holds under the tax number; true when the interface
// answered, false (after its message) on any error.
bool CheckCompanyOnline(int kind, const QString &vatCode);
