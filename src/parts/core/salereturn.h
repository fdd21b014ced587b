#pragma once
// The sale return's print rule that needs no window: which customer licence the note names.

#include <QString>

namespace qiro::parts {

// The caption and number of the customer's licence the return note prints: the excise
// licence when the customer has one, else the business licence, else none (both empty).
struct TLicenceLine
{
    QString caption, number;
};
TLicenceLine SaleReturnLicence(const QString &exciseNumber, const QString &businessLicence,
                               const QString &customerWord, const QString &exciseWords, const QString &licenceWords);

} // namespace qiro::parts
