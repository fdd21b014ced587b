#pragma once
// Internal vouchers without widgets: what each internal voucher type means to the voucher
// window, the register and the print (the numbers are the server's INTERNAL_VOUCHER_TYPE
// rows), and the register's list query.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::invoicing {

struct TIntVoucherTypeRules
{
    bool otherSiteShown = true;      // the other site and its address
    bool costCentresShown = false;   // own and other cost centre
    bool carDataLine = false;        // licence plate and repair order of a workshop voucher
    bool otherSiteRequired = true;   // a new voucher needs another site than the own one
    bool orderNoIntoHead = false;    // the current line's order number goes into the draft head
    bool restrictedVehicleSearch = false;
    bool writtenItemsModifiable = false;
    bool writtenHeadLocked = false;  // date, supplier voucher and own cost centre of a written voucher
    bool priceColumnIsPrice = false; // the price column shows PRICE instead of view_price
    bool printsNewVehicle = false, printsUsedVehicle = false, printsRental = false;
};

// Any number not listed behaves like the last row of the table (another site required,
// lines of a written voucher not modifiable).
TIntVoucherTypeRules IntVoucherTypeRules(int type);

// The register's buttons of the current row: own voucher, reversing (vst) and reversed
// (vstd) voucher ids, type and direction.
struct TIntVoucherRow
{
    bool own = true;
    int reversedBy = 0, reverses = 0, type = 0, direction = 0;
};
bool IntVoucherCanStorno(const TIntVoucherRow &row);
bool IntVoucherCanPriceModify(const TIntVoucherRow &row);
bool IntVoucherCostAcceptShown(const TIntVoucherRow &row);

struct TIntVoucherListCriteria
{
    QList<int> types;
    int siteId = 0;
    QString siteCode; // of the chosen site, for the received vouchers
    int costCoverId = 0;
    QDate dateFrom, dateTo;
    // The voucher-number range on voucher_prefix, voucher_year and voucher_serial, built
    // by the shell's range builder (literals only); it stands for both halves.
    QString rangeCondition;
    QString supplierVoucher, orderNo, plate, vin, memo;
    int costAccepted = 2; // 0 yes, 1 no, 2 both
    QString brandCondition; // built by the prefix brand filter, on v.voucher_prefix
    bool foreignToo = false;
    bool multiSite = false;
    int ownSiteId = 0;
    int userId = 0;
    int languageId = 1;
};

struct TIntVoucherListQuery
{
    QStringList lines;
    QList<QPair<QString, QVariant>> params;
    bool noType = false; // no voucher type ticked: nothing to search
};

TIntVoucherListQuery BuildIntVoucherListSql(const TIntVoucherListCriteria &c);

} // namespace qiro::invoicing
