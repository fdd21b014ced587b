#pragma once
// The divisions of a non-article line of a supplier invoice: its cost allocated over
// received article lines, its value divided over cost centres, sites, brands, projects
// and order numbers, and a vehicle credit or cost divided over vehicle claims. Each
// keeps its rows on the server against the line (its stored invoice item or its
// temporary id) and gives back the total it holds.

#include "base/decimal.h"

#include <QString>

#include <functional>

class QComboBox;
class QWidget;

// Spreads the value over article lines (`Tterms_edit_frm`); the total allocated.
qiro::Decimal EditCostAllocationTerms(QWidget *owner, int headId, int storedItemId, int tempId,
                                      const qiro::Decimal &value, bool editable);

struct TReceiptItemDivision
{
    int tempId = 0, costCoverId = 0, siteId = 0, brandId = 0;
    QString projectGuid, projectName, orderNumber, spCode;
    bool projectShown = false, manySites = false, brandShown = false;
    qiro::Decimal net;
};
// The line's division over cost centres and the rest; the divided total.
qiro::Decimal DivideReceiptItemCost(QWidget *owner, const TReceiptItemDivision &division);

struct TVehicleClaimDivision
{
    int module = 1, claimKind = 1, direction = 1, currencyId = 0;
    QString currencyIso;
    int decimals = 2;
    double rate = 1;
    int storedItemId = 0, tempId = 0;
    // Positive: the line's home amount with the sign taken off.
    qiro::Decimal amount;
    bool editable = true;
    QString orderNumber;
    int sign = 1;
};
// The line divided over vehicle claims; the divided total.
qiro::Decimal DivideVehicleClaims(QWidget *owner, const TVehicleClaimDivision &division);

// What the server holds for the line.
qiro::Decimal AllocatedTermsTotal(int storedItemId, int tempId);
// The claim division counts each share with its claim type's sign (costs negative).
qiro::Decimal ClaimDivisionTotal(int storedItemId, int tempId);
qiro::Decimal ReceiptItemDividedTotal(int tempId);

// Writes the rows of a division one call each under the session's wait window ("Adatok
// mentése..."), its bar at row number x 100 / count after each; the window goes with the
// last row or with the error that stops the writing.
void WriteDivisionRows(QWidget *owner, int count, const std::function<void(int row)> &writeRow);

// The brands the session's site sells (the session's brand list), after an empty entry.
void FillSessionBrands(QComboBox *box);
