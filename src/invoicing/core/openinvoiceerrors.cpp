/*
 * Maps an error code of the purchase voucher's insert to a table entry that tells how its message
 * is to be shown, with a text id and a default text.
 */
#include "invoicing/core/openinvoiceerrors.h"

namespace qiro::invoicing {

namespace {

const TPurchaseVoucherError kInsertErrors[] = {
    {-20556, TPurchaseVoucherError::ByTextId, 1012689, "A jármű beszerzése már rögzítve van"},
    {-20555, TPurchaseVoucherError::ByTextId, 1012688, "A jármű nem használt jármű"},
    {-20554, TPurchaseVoucherError::ByTextId, 1012685, "A jármű bizományosi, vételi jegy nem készíthető"},
    {-20553, TPurchaseVoucherError::ByTextId, 1012684, "A jármű már eladásra került"},
    {-20552, TPurchaseVoucherError::ByTextId, 1005564, "A számlaszám már szerepel"},
    {-20551, TPurchaseVoucherError::ByTextId, 1012683, "A %s rendelési szám nem található"},
    {-20100, TPurchaseVoucherError::Text, 1011476, "Zárás megsértése"},
    {-20010, TPurchaseVoucherError::Text, 1012690, "Az eladó nem található!"},
    {-20005, TPurchaseVoucherError::PrefixFormat, 1012645, "A \"%s\" prefix nem található"},
};

} // namespace

// Searches the table in order and returns a copy of the entry, with any %s still unfilled. An
// unlisted code comes back as Unhandled with that code, text id 0 and an empty text.
TPurchaseVoucherError PurchaseVoucherInsertErrorFor(int code)
{
    for (const TPurchaseVoucherError &e : kInsertErrors)
        if (e.code == code)
            return e;
    return {code, TPurchaseVoucherError::Unhandled, 0, ""};
}

} // namespace qiro::invoicing
