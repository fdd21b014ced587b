/*
 * Maps the price check result to a style number; any unlisted value, 0 included, gives 0.
 */
#include "invoicing/core/pricecheckstyle.h"

namespace qiro::invoicing {

int PriceCheckStyle(int verify)
{
    switch (verify) {
    case -1:
        return 43;
    case 1:
        return 70;
    case 2:
        return 67;
    case 3:
        return 73;
    default:
        return 0;
    }
}

} // namespace qiro::invoicing
