/*
 * Picks the caption and number of the licence line. A number of blanks counts as missing, so it
 * does not keep the business licence from being used, and the number returned is trimmed.
 */
#include "parts/core/salereturn.h"

namespace qiro::parts {

TLicenceLine SaleReturnLicence(const QString &exciseNumber, const QString &businessLicence,
                               const QString &customerWord, const QString &exciseWords, const QString &licenceWords)
{
    if (!exciseNumber.trimmed().isEmpty())
        return {customerWord + u' ' + exciseWords + u':', exciseNumber.trimmed()};
    if (!businessLicence.trimmed().isEmpty())
        return {customerWord + u' ' + licenceWords + u':', businessLicence.trimmed()};
    return {};
}

} // namespace qiro::parts
