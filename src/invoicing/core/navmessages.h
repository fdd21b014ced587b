#pragma once
// The texts of the online-invoice reporting without a screen: a reporting error of the
// server (recognised by its marker, with the JSON document after the marker) becomes the
// message a window shows, with its caption, size, flashing and links; and the export-type
// checks of an invoice line's VAT classification.

#include <QList>
#include <QString>

namespace qiro::invoicing {

// The documentation addresses the message windows link to (settings of the installation).
struct TNavDocLinks
{
    static QString TaxNumberValidation();
    static QString Reporting();
    static QString TaxNumberWiki();
    static QString Portal();
};

struct TNavMessage
{
    // Nothing to show (an empty error text).
    bool none = false;
    // Shown as a program error rather than in the message window.
    bool programError = false;
    QString caption, text;
    bool flash = false, links = false;
    int width = 0, height = 0;
};

// The message of a reporting error text; the markers are tested in their fixed order.
// hasVatCodeRight: the user may set the VAT qualifiers (right "vat_code").
TNavMessage NavOnlineInvoiceErrorMessage(const QString &errorText, bool hasVatCodeRight);

// The text ids of the export-type problems of a VAT classification (empty: none).
QList<int> NavVatExportProblems(const QString &outOfVat, const QString &vatExemption, const QString &vatPercent,
                                int exportType);

} // namespace qiro::invoicing
