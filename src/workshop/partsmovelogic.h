#pragma once
// The rules of a parts move on a repair-order item that need no window: whose prices
// apply, the sign of a quantity and the limits of what may be issued, which payment
// types skip the discount check, how a scanned code is read, and the parameters of the
// job-item write.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::workshop {

// Store types of the stock-source rows: own stock, customer-owned stock, rows that only
// show availability (other sites, the linked database) and partner stock lists.
enum TPartsMoveStoreType
{
    pmsOwnStock = 1,
    pmsCustomerStock = 6,
    pmsAvailability = 9,
    pmsPartnerList = 10
};

// The customer whose prices and discounts apply: the insurer; else the guarantee
// customer of a warranty-paid job in a Slovak or Czech installation; else the payer.
int PartsMovePriceCustomer(int insurerId, int guaranteeCustomerId, int paymentType, const QString &localityVersion,
                           int payerId);

// The entered quantity with the sign of the line: positive when the quantity at opening
// was 0 or more, negative otherwise. `ok` is false for 0 and for a return of more than
// was issued.
struct TSignedQuantity
{
    double quantity = 0;
    bool ok = false;
};
TSignedQuantity PartsMoveSignedQuantity(double entered, double atOpening);

// Payment types 3, 6, 7 and 10 take any discount.
bool PartsMoveSkipsDiscountCheck(int paymentType);

// Whether a quantity may be issued from a stock row: availability and partner rows
// never; a positive quantity at most 0.001 above the row's quantity; its absolute
// value at most 0.001 above the free stock.
bool PartsMoveIssueFits(double quantity, int rowStoreType, double rowQuantity, double freeStock);
// Whether the quantity exceeds the free stock by more than the tolerance.
bool PartsMoveExceedsFreeStock(double quantity, double freeStock);

// A scanned code as the part edit takes it: Ö and ö become the digit 0, the rest upper case.
QString PartsMoveScanText(const QString &scan);

// The part number of the part edit (the text before the first blank) and the name after it.
QString PartsMovePartNumber(const QString &partEditText);
QString PartsMovePartName(const QString &partEditText);

// What the job-item write sends (INSERT_JOBITEM without a work item, UPDATE_JOBITEM with one).
struct TJobItemWrite
{
    int jobId = 0, workItemId = 0, buyerOrderId = 0, buyerOrderHeadId = 0;
    bool reserve = false; // an insert of a stock article
    int discountId = 0, pmDiscountId = 0, articleId = 0, unitId = 0, taxId = 0, kshId = 0, status = 0;
    double referenceSupplierPrice = 0, quantity = 0, price = 0, discount = 0, addCharge = 0;
    QDateTime itemDate;
    QString description, buyerOrderMemo, memo;
    int supplierOrderType = 0, supplierId = 0, sprintSaleTypeId = 0;
    bool raisedPrice = false;
};
// The parameters in the procedure's order; ids that are not set go as empty values.
QList<QPair<QString, QVariant>> JobItemParams(const TJobItemWrite &w);
// The quantity the job item gets: the merged quantity for a buyer order that is kept,
// entered plus merged for one that is converted, else the entered quantity.
double JobItemQuantity(bool hasBuyerOrder, bool converting, double entered, double merged);

} // namespace qiro::workshop
