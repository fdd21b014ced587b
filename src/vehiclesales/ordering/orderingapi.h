#pragma once
// What other windows use of the new-vehicle order form: the extras chooser, the
// registration tax calculation, an order opened from the importer's basic data and the
// list of the order numbers made.

#include <QString>

class QWidget;

// The chooser of the catalogue's extras of a vehicle's basic type.
struct TNcarTypeExtraChoice
{
    QWidget *owner = nullptr;
    QString basicDataId;
    int basicTypeId = 0, sellTaxId = 0;
    // In: the name to position on; out: the chosen option's name and id (0 when none).
    QString optionName;
    int optionId = 0;
    bool directPick = false, insertAllowed = false;
};

// The registration tax dialog; on OK every value comes back as the dialog holds it.
struct TVhcRegTaxCalc
{
    QWidget *owner = nullptr;
    double amount = 0;
    QString categoryCode, fuelName;
    int fuelId = 0;
    double cylinderCapacity = 0;
    QString environmentClass, emissionStandard;
};

// The new-vehicle order window on a basic type with the temporary basic data the
// importer's connection made.
struct TNcarOrderFromBasicData
{
    QWidget *owner = nullptr;
    int basicTypeId = 0;
    bool quotation = false;
    int tempBasicDataHeadId = 0;
    // Out: the new order's own order number.
    QString ownOrderNumber;
};

// True when an extra was chosen.
bool ChooseNcarTypeExtra(TNcarTypeExtraChoice &request);
// True when the user confirmed a calculated tax.
bool ShowVhcRegTaxCalc(TVhcRegTaxCalc &request);
// True when an order was made.
bool OpenNcarOrderFromBasicData(TNcarOrderFromBasicData &request);
// The order numbers (comma-separated) one a row, with the group and card buttons when asked;
// an empty caption keeps the dialog's own.
void ShowCreatedOrderNumbers(QWidget *owner, const QString &orderNumbers, const QString &caption,
                             const QString &columnCaption, bool showButtons);
