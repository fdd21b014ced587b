#pragma once
// The rules behind the repair order's buttons to the manufacturers' and outside services
// that need no window: reading a shopping list's quantities, what a warranty shipment
// needs of the accepted claim, the price of an accepted claim line, the e-vignette check
// pages and which addresses may be handed to the desktop's browser.

#include <QList>
#include <QString>
#include <QUrl>

namespace qiro::repairorder {

// A quantity of a shopping list, always read with "." as the decimal separator whatever
// the user's locale says; the fallback when the text is no number.
double ShoppingListQuantity(const QString &text, double fallback);

// A file line of the e-catalogue's shopping list is imported when it is a part ("SPN") or
// a labour ("LON") line.
bool EcatFileLineTaken(const QString &type);

// A line of the warranty sheet as the shipment and the accepted prices see it.
struct TAcceptedClaimLine
{
    int itemType = 0; // 8: a job's text line
    double acceptedPart = 0, acceptedLabour = 0, acceptedOther = 0;
    double reconciliationQuantity = 0, quantity = 0;
    QString articleNumber, description;
};
double AcceptedValue(const TAcceptedClaimLine &line);
// The first line the manufacturer neither accepted a value nor certified a quantity of
// (the shipment stops on it); -1 when every line is accepted or certified.
int FirstUncertifiedLine(const QList<TAcceptedClaimLine> &lines);
// The unit price of an accepted value; a line without quantity keeps the whole value.
double AcceptedUnitPrice(double value, double quantity);
// The remark of the shipment with the claim number and the repair-order number added,
// unless the claim number is missing or already there.
QString ShipmentRemark(const QString &remark, const QString &claimNumber, const QString &claimLabel,
                       const QString &orderLabel, const QString &orderNumber);

// A file name the server names for the user to save: a plain name, never a path, a
// parent folder or a name with control characters, so it stays in the file store's folder.
bool IsPlainFileName(const QString &name);

// Only web addresses go to the desktop's browser: a local file, a script or another
// program's scheme never does.
bool IsWebAddress(const QUrl &url);

// The e-vignette check pages of the three countries and the country identifier the Czech
// page takes; settings, with their defaults where the site sets none.
struct TVignettePages
{
    QString czech, slovak, hungarian, czechCountryId;
};
TVignettePages DefaultVignettePages();
// The page that checks the plate's e-vignette in the installation's country (empty for
// another country): the Czech one with the country and the plate (without blanks).
QUrl VignetteCheckUrl(const QString &countryCode, const TVignettePages &pages, const QString &plate);

} // namespace qiro::repairorder
