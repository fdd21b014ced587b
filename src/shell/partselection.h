#pragma once
// What an item form hands to the part selection of the global data module: its
// controls (all but the part-number edit may be missing), the values it asks with and
// the values the selection fills.

#include <QDateTime>
#include <QString>

class QLabel;
class TZCustomComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;

struct TItemFormContext
{
    TZCustomComboEdit *partEdit = nullptr;
    QLabel *nameLabel = nullptr;
    TZCustomNumEdit *priceEdit = nullptr;
    TZCustomNumEdit *discountEdit = nullptr;
    TZCustomNumEdit *taxEdit = nullptr;
    TZCustomNumEdit *freeEdit = nullptr;
    TZCustomNumEdit *serviceMinEdit = nullptr;
    TZCustomComboEdit *comboEdit = nullptr;
    // Shows the units of the data module's unit query.
    TZDBLookupComboBox *unitLookup = nullptr;
    QLabel *locatorLabel = nullptr;

    // The item's partner, store, vehicle and pricing.
    int customerId = 0, stockId = 0, priceType = 1, supplierPriceType = 0, currencyId = 0;
    int vhcAgeCategoryId = 0, lostSaleType = 0, workTypeId = 0;
    QString carGuid;
    // A vehicle type the part search window filters by.
    QString vehicleType;
    bool service = false, secondVoucherType = false, sellPrice1 = false, needChangePart = false;
    // Warn about a eurocode outside the direct lookup.
    bool warnEurocode = false;

    // Filled by the selection.
    int partId = 0, supplierId = 0;
    bool stored = false;
    int taxId = 0, kshId = 0, partGroupId = 0, discountId = 0, marketingDiscountId = 0, lastUnit = 0;
    int serviceMenuPackageId = 0;
    double referenceSupplierPrice = 0, discountValue = 0, priceValue = 0;
    QDateTime dateTime;
    QString sprintArticle, fordEurocode;
};

// How SelectPartForItem may find the part.
struct TPartSelectOptions
{
    // The typed number is looked up directly first.
    bool directLookup = true;
    bool skipDirectLookup = false;
    // The typed number may be a unique part barcode.
    bool uniqueBarcode = false;
    // No search window while a part or supplier is set.
    bool noDialogWhenSet = false;
    // The search window filters by the session brand.
    bool brandFilter = false;
    // Nothing is reread when the window chose no part.
    bool noReload = false;
};
