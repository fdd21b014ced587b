#pragma once
// Which sources a scanned part code is looked up in, as the parts of one UNION text:
// the part number itself, the barcode search codes, and the unique identifiers of the
// manufacturers' billing data.

#include <QStringList>

struct TBarcodeSettings
{
    bool barcodePartNumber = false, mainWindowShowsBrand = false, mainBrandRequired = false,
         uniqueBarcodeSuppliers = false;
};

// The SELECT texts in their order; at least one source is always searched.
QStringList BarcodeLookupSelects(const TBarcodeSettings &settings);

// A scanned code as typed: "ö" and "Ö" read as "0".
QString CleanScannedCode(const QString &code);
