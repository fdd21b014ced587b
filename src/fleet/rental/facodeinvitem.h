#pragma once
// The other billable items of rental in the code-table register: the booking title with
// its defaults, the VAT code, the net, VAT and gross amounts, the unit, the statistical
// number and the contract switch.

#include <QString>

namespace qiro::masterdata {
struct TRegisterDef;
}

namespace qiro::fleet {

// The gross and VAT of a net amount, or the net and VAT of a gross amount, at the rate in
// percent (rate 0: the two are equal and the VAT is 0); two decimals.
struct TInvItemAmounts
{
    double net = 0;
    double vat = 0;
    double gross = 0;
};
TInvItemAmounts InvItemFromNet(double net, double ratePercent);
TInvItemAmounts InvItemFromGross(double gross, double ratePercent);

// A code table's list query: its select, the line that keeps deleted rows out unless
// "&Törölttek is" is checked, and its order.
void SetFaCodeList(qiro::masterdata::TRegisterDef &def, const QString &select, const QString &liveFilter,
                   const QString &order);

// Adds the item table's list, columns, dialog fields and rules to a register description.
void AddInvItemParts(qiro::masterdata::TRegisterDef &def);

} // namespace qiro::fleet
