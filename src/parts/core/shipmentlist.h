#pragma once
// The register of the store's documents ("Shipment note"): the query over stock vouchers,
// delivery notes and service delivery notes with the filters set (every typed value a
// named parameter), and which actions a listed row allows.

#include <QList>
#include <QString>

namespace qiro::parts {

// The prefix in the column belongs to one of the brands :pbrand1..n; empty for none.
QString PrefixBrandCondition(const QString &column, int brands);

// The move types the list offers, in the order of its combo.
QList<int> ShipmentListMoveTypes();

// Which filters are set. Values go to the query as parameters: :langid always, then
// :pcus, :pmovetype, :psupnum (upper-cased, "%" appended), :psite, :pmsite1..n,
// :pother, :pdate1, :pdate2 (the end of that day), :pline ("%" appended) and :pmemo
// ("%" around it, upper-cased), each only when its filter is set.
struct TShipmentListFilter
{
    int moveType = 0;
    bool customer = false, supplierNumber = false, site = false, otherSite = false;
    int multiSites = 0;
    bool dateFrom = false, dateTo = false, notInvoiced = false, productLine = false, memo = false;
    // The voucher-number range, already built on the vouchers' and the notes' columns.
    QString voucherRange, noteRange;
    // The brand condition on the voucher prefix and on the note prefix, already built.
    QString voucherBrand, noteBrand;
};

// The sources a move type reads: stock vouchers, delivery notes without repair order,
// service delivery notes.
struct TShipmentListSources
{
    bool vouchers = false, notes = false, serviceNotes = false;
};
TShipmentListSources ShipmentListSourcesOf(int moveType);
// The voucher types searched for a chosen type: 25 with 17, 26 with 18; none chosen: every
// type of the combo (11 and 24 are never vouchers).
QList<int> ShipmentVoucherTypes(int moveType);

QString ShipmentListSql(const TShipmentListFilter &filter);

// What the current row says, and what the window says besides.
struct TShipmentListRow
{
    bool listEmpty = true;
    int moveType = 0, shipmentId = 0, invId = 0, reversedBy = 0, reverses = 0, siteVoucherId = 0, wkfId = 0;
    int customerId = 0;
};
struct TShipmentListState
{
    // New is enabled (the right to edit vouchers and the own site chosen).
    bool newEnabled = false;
    bool notInvoicedChecked = false, ownSite = false, customerChosen = false;
    int comboMoveType = 0;
    bool sendSupply = false, dealerMenu = false;
    int dealerCustomer = 0;
};
struct TShipmentListButtons
{
    bool storno = false, credit = false, priceMod = false, gatherer = false, noteInvoice = false,
         print = false, sendOn = false, dealer = false;
};
TShipmentListButtons ShipmentListButtons(const TShipmentListRow &row, const TShipmentListState &state);

} // namespace qiro::parts
