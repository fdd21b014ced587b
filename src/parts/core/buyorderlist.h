#pragma once
// Widget-free half of the buyer orders list: the SQL text of each list mode built from its
// template and the window's filters (typed values only as named parameters, ids from lists
// as digits), the conditions of the nine order states in their item and head forms, the
// column catalogue with the default choice of each mode, the state boxes of a caller's
// mask, the order type list of a caller, what choose mode gives back, and the checks of
// the items a delivery note or an invoice is made from. Quantities are qiro::Decimal.

#include "base/decimal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace qiro::parts {

// The list box "Group by".
enum TBuyOrderGrouping
{
    bogVoucher = 0,
    bogCustomerPart = 1,
    bogPartCustomer = 2,
    bogPart = 3
};

// The nine state boxes in the order of the group (and of the server's list).
enum TBuyOrderState
{
    bosRecorded,
    bosApproved,
    bosSent,
    bosPartlyArrived,
    bosArrived,
    bosNotified,
    bosPartlyCompleted,
    bosCompleted,
    bosCancelled,
    bosCount
};
using TBuyOrderStates = std::array<bool, bosCount>;

// The boxes a caller's state mask checks (bit 3 checks both arrived boxes); all unchecked
// for a mask of 0 or less.
TBuyOrderStates BuyOrderStatesFromMask(int mask);

// The state condition of the checked boxes, beginning with " and "; empty when none is
// checked. headForm: the voucher grouping without items.
QString BuyOrderStateCondition(const TBuyOrderStates &states, bool headForm, bool sellNotReservedOrders);

struct TBuyOrderVoucherNumber
{
    QString prefix;
    int year = 0, serial = 0;
    bool IsEmpty() const { return prefix.isEmpty() && year == 0 && serial == 0; }
};

struct TBuyOrderListFilter
{
    int grouping = bogVoucher;
    bool byItems = false;
    // Head side.
    int customerId = 0;
    QString buyerText;
    QList<int> customerTypes;
    int shipmentAddressId = 0, agentId = 0, shipmentTypeId = 0;
    // Shown only when the installation has supplier order types.
    bool supOrderTypesShown = false;
    QList<int> supOrderTypes, orderTypes, users, brands;
    // The order number range conditions, built by the data module's range routine.
    QString orderNumberRange;
    bool orderNumberGiven = false;
    int siteId = 0;
    TBuyOrderStates states{};
    bool sellNotReservedOrders = false;
    QVariant orderDateFrom, orderDateTo, estDateFrom, estDateTo, reservedFrom, reservedTo;
    QString customerOrderNumber, memo;
    TBuyOrderVoucherNumber supplierVoucher, invoice, repairOrder;
    QString supplierText;
    // Part: a chosen part wins over a part group, which wins over a typed pattern.
    int articleId = 0, artGroupId = 0;
    QString articleText;
    bool partAnywhere = false;
    bool partsLessOnly = false;
    QString plate, vin, fin;
    int foremanId = 0;
    QString projectCode;
    bool excludeTemporary = false;
    bool notInvoicedNote = false;
    // Installation flags and the system type.
    bool storeMix = false, changeGroupEnable = false, useAgent = false, shipmentAddressShown = false;
    int systemType = 0;
    // The chosen catalogue fields in display order (sets what the server computes).
    QStringList chosenFields;
    int langId = 1;
    QString nlsSort;
};

struct TBuyOrderListSql
{
    QStringList lines;
    QList<QPair<QString, QVariant>> params;
    bool itemMode = false, headMode = false;
    // The grouping the list was built with ("part" with a typed buyer becomes "part + Customer").
    int grouping = bogVoucher;
    bool headFilter = false;
};

// The SQL text of the list and its parameters.
TBuyOrderListSql BuildBuyOrderListSql(const TBuyOrderListFilter &filter);

// The template of a mode, its lines numbered from 0.
QStringList BuyOrderTemplate(bool itemMode, int grouping);

// One column of the catalogue.
struct TBuyOrderColumn
{
    const char *field;
    const char *title;
    int textId;
    // 0: the grid's default width.
    int width;
    bool shownByDefault, sortable;
};
const QList<TBuyOrderColumn> &BuyOrderColumns();
// The catalogue position of a field (case-insensitive), -1 when none.
int BuyOrderColumnIndex(const QString &field);
// The default fields of a mode in display order; the project column only with the flag.
QStringList BuyOrderDefaultFields(int grouping, bool byItems, bool projectExists);
// "BUYORDER_<grouping>_<1 items, 0 not>".
QString BuyOrderLayoutName(int grouping, bool byItems);
// Whether a column that is not shown by default is made visible under the installation.
struct TBuyOrderColumnFlags
{
    bool notReserveOrders = false, useAgent = false, shipmentAddress = false, autoCusCode = false;
    bool storeMix = false, changeGroupEnable = false;
    int systemType = 0;
};
bool BuyOrderColumnVisible(const QString &field, const TBuyOrderColumnFlags &flags);

// The order type ids of a caller's list: each run of digits is an id, anything else separates.
QList<int> BuyOrderTypeIds(const QString &list);

// One selected row as choose mode and the document checks read it.
struct TBuyOrderRow
{
    int headId = 0, itemId = 0, orderTypeId = 0, stateId = 0, customerId = 0;
    Decimal oq, coq, rq;
};

struct TBuyOrderChoice
{
    QList<int> ids;
    // A cancelled item was left out (its message is shown once).
    bool cancelledLeftOut = false;
};
TBuyOrderChoice BuyOrderChooseResult(const QList<TBuyOrderRow> &rows, bool returnHeads);

struct TBuyOrderDocumentItems
{
    QStringList ids;
    int customerId = 0;
    // The refusal's text id, 0 when the items may make a document.
    int refusalTextId = 0;
};
// The items a delivery note or an invoice is made of, in selection order: the first row
// that fails stops with its text (1011773 order type, 1011774 delivered or unreserved,
// 1011775 cancelled, 1011776 another customer); no row gives 1003868.
TBuyOrderDocumentItems CheckBuyOrderDocumentItems(const QList<TBuyOrderRow> &rows, bool notReserveOrders);

} // namespace qiro::parts
