#pragma once
// The retroactive vehicle stock list, widget-free: which vehicles of a kind were in stock
// on a day at what purchase value, and the late purchase invoices of vehicles already
// sold up to the year-close date; the statement of each form (summary, itemised,
// internal-voucher stock) with its bound values.

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace qiro::vehiclesales {

struct TVhcInventoryRequest
{
    int mode = 1; // 1 new vehicles, 2 used vehicles
    bool itemised = false;
    // The installation keeps the vehicle stock by internal vouchers.
    bool internalVoucherStock = false;
    QDate stockDate, yearCloseDate;
    // New vehicles only; 0 every brand.
    int brandId = 0;
};

struct TVhcInventoryStatement
{
    QStringList sql;
    QList<QPair<QString, QVariant>> params;
};

TVhcInventoryStatement BuildVhcInventory(const TVhcInventoryRequest &request);

// The two totals: the stock value, and the change of the sold vehicles' stock value (the
// late invoices, or with internal-voucher stock the rise to the later date).
struct TVhcInventoryTotals
{
    double stock = 0, soldChange = 0;
};
struct TVhcInventoryRow
{
    int type = 1;
    double netto = 0, nettoPlus = 0;
};
TVhcInventoryTotals SumVhcInventory(const QList<TVhcInventoryRow> &rows, bool internalVoucherStock);

} // namespace qiro::vehiclesales
