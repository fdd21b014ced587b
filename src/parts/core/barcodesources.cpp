/*
 * Turns the barcode settings into the SELECT texts a code is looked up with, and corrects
 * characters in a scanned code.
 */
#include "parts/core/barcodesources.h"

QStringList BarcodeLookupSelects(const TBarcodeSettings &s)
{
    // When this holds, both of the first two sources are searched; otherwise barcodePartNumber
    // picks exactly one, so the list cannot be empty.
    const bool brandFree = s.mainWindowShowsBrand && !s.mainBrandRequired;
    QStringList selects;
    if (s.barcodePartNumber || brandFree)
        selects << QStringLiteral("SELECT a.art_id, a.art_number from article a where art_number = :barcode");
    if (!s.barcodePartNumber || brandFree)
        selects << QStringLiteral("SELECT a.art_id, a.art_number  FROM article a, art_search s  WHERE a.art_id = "
                                  "s.art_id    and s.searchvalue = :barcode    AND s.searchtype_code = 3");
    if (s.uniqueBarcodeSuppliers)
        selects << QStringLiteral("SELECT articleid( finiscode ) art_id , finiscode art_number  FROM billing_data b  "
                                  "WHERE b.instance_identifier = :barcode ");
    return selects;
}

QString CleanScannedCode(const QString &code)
{
    QString cleaned = code;
    // A Hungarian keyboard layout has ö where a US one has 0, so "1ö5" becomes "105".
    return cleaned.replace(u'ö', u'0').replace(u'Ö', u'0');
}
