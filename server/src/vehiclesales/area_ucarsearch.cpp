// The used-vehicle search on the reference server: the functions its result columns
// select beside the card's own columns (partner groups, equipment text, the
// card's sales invoice, invoice and internal-voucher amounts of the order number).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "invoicerelations.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// GET_CUS_CUSTYPE_LINK_LIST(cus id[, 'y']): the partner's groups, comma separated; with
// 'y' only the discount groups (dealer groups).
void usCustypeLinks(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    const bool discount = argc > 1 && argText(v[1]).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    scalarResult(ctx,
                 "SELECT group_concat(description, ', ') FROM (SELECT t.description FROM custype_link l "
                 "JOIN custype t ON t.custype_id = l.custype_id WHERE l.cus_id = ?1 AND l.deleted IS NULL "
                 "AND t.deleted IS NULL AND (?2 IS NULL OR t.dealer_flag IS NOT NULL) ORDER BY t.description)",
                 {argText(v[0]), discount ? QStringLiteral("y") : QString()});
}

// GET_UCAR_OPTIONS_STR(basic data id, separator flag): the card's equipment names in
// line order, separated by ", ".
void usOptionsText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT group_concat(extra_string, ', ') FROM (SELECT extra_string FROM ucar_equipment "
                 "WHERE basic_data_id = ?1 ORDER BY line_no)",
                 {argText(v[0])});
}

// INV_DATA_PCK.<field>(inv id, site code): one column of the invoice.
template <const char *Sql> void usInvoiceField(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, Sql, {argText(v[0])});
}

constexpr char usInvoiceNumberSql[] =
    "SELECT prefix || '/' || inv_year || '/' || inv_serial FROM invoice WHERE inv_id = ?1";
constexpr char usFilingPrefixSql[] = "SELECT filing_prefix FROM invoice WHERE inv_id = ?1";
constexpr char usCreateDateSql[] = "SELECT create_date FROM invoice WHERE inv_id = ?1";
constexpr char usPerformDateSql[] = "SELECT perform_date FROM invoice WHERE inv_id = ?1";
constexpr char usDeadlineDateSql[] = "SELECT deadline_date FROM invoice WHERE inv_id = ?1";
constexpr char usPayDateSql[] = "SELECT payable_date FROM invoice WHERE inv_id = ?1";

// VHC_PRICE_PCK.VHC_SELL_PRICE_INV_VALUE(kind, order number): the vehicle items of the
// order's sales invoices (types 8 and 9, not cancelled), net (kind 1) or gross (2).
// The _OTHER_ variant sums the other items of the same invoices.
template <bool Other> void usSellInvoiceValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString sql =
        QStringLiteral(
            "SELECT coalesce(sum(CASE WHEN ?1 = '1' THEN i.netto ELSE i.netto + coalesce(i.tax_value, 0) "
            "END), 0) FROM inv_item i JOIN invoice h ON h.inv_id = i.inv_id WHERE h.order_no = ?2 "
            "AND h.inv_type_id IN (8, 9) AND %1 AND %2")
            .arg(InvoiceStandsSql(QStringLiteral("h")),
                 Other ? QStringLiteral("i.vin_number IS NULL") : QStringLiteral("i.vin_number IS NOT NULL"));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[0]), argText(v[1])});
}

// VHC_PRICE_PCK.VHC_PURC_PRICE_INV_OTHER_VALUE(kind, order number): the items of the
// order's purchase invoices (type 2) that are not the vehicle.
void usPurchaseOtherValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString sql = QStringLiteral("SELECT coalesce(sum(CASE WHEN ?1 = '1' THEN i.netto ELSE i.netto + "
                                       "coalesce(i.tax_value, 0) END), 0) "
                                       "FROM inv_item i JOIN invoice h ON h.inv_id = i.inv_id WHERE "
                                       "h.order_no = ?2 AND h.inv_type_id = 2 "
                                       "AND %1 AND i.vin_number IS NULL")
                            .arg(InvoiceStandsSql(QStringLiteral("h")));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[0]), argText(v[1])});
}

// VHC_PRICE_PCK.VHC_INT_VOU_SRV_*_VALUE(order number): the net of the workshop's internal
// vouchers on the order (repair orders closed to the vehicle); the stand-in keeps one
// kind, so the accessory, self-paid and warranty shares are the vouchers of types 2, 3
// and 4 and the full value all of them.
template <int Type> void usServiceVoucherValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce(sum(i.value), 0) FROM internal_voucher_item i JOIN internal_voucher_head h "
                 "ON h.voucher_id = i.voucher_id WHERE coalesce(i.order_no, h.order_no) = ?1 AND h.wkf_id IS NOT NULL "
                 "AND (?2 = '0' OR h.internal_voucher_type_id = ?2)",
                 {argText(v[0]), QString::number(Type)});
}

// VHC_PRICE_PCK.VHC_BMI_PRICE_VALUE(kind, order number, booking name, flag): the net of
// the order's invoice items booked under the name.
void usBmiValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString sql =
        QStringLiteral("SELECT coalesce(sum(i.netto), 0) FROM inv_item i JOIN invoice h ON h.inv_id = "
                       "i.inv_id WHERE h.order_no = ?1 AND %1 AND i.art_name = ?2")
            .arg(InvoiceStandsSql(QStringLiteral("h")));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[1]), argText(v[2])});
}

// VHC_PRICE_PCK.VHC_INT_VOU_STOCK(kind, order number, voucher type[, direction[, ...,
// date]]): the vehicle's stock vouchers of the type, receipts counted in and issues
// out; kind 5 the quantity, otherwise the value. With a direction (1 receipts, 2
// issues) only those, as they stand; with a date only vouchers up to it.
void usVoucherStock(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    const QString direction = argc > 3 ? argText(v[3]) : QString();
    const QString until = argc > 5 ? argText(v[5]) : QString();
    scalarResult(ctx,
                 "SELECT coalesce(sum((CASE WHEN ?4 IS NOT NULL THEN 1 WHEN h.in_out_flag = 2 THEN -1 ELSE 1 END) * "
                 "(CASE WHEN ?1 = '5' THEN coalesce(i.quantity, 1) ELSE coalesce(i.value, 0) END)), 0) "
                 "FROM internal_voucher_item i JOIN internal_voucher_head h ON h.voucher_id = i.voucher_id "
                 "WHERE coalesce(i.order_no, h.order_no) = ?2 AND h.internal_voucher_type_id = ?3 "
                 "AND (?4 IS NULL OR h.in_out_flag = ?4) AND (?5 IS NULL OR h.voucher_date <= ?5)",
                 {argText(v[0]), argText(v[1]), argText(v[2]), direction, until});
}

// VHC_PRICE_PCK.VHC_INT_VOU_STOCK_DATE(order number, voucher type, direction): the date of
// the latest stock voucher of the direction.
void usVoucherStockDate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT max(h.voucher_date) FROM internal_voucher_item i JOIN internal_voucher_head h "
                 "ON h.voucher_id = i.voucher_id WHERE coalesce(i.order_no, h.order_no) = ?1 "
                 "AND h.internal_voucher_type_id = ?2 AND h.in_out_flag = ?3",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

void setupUcarSearch(AppServer &server)
{
    sqlite3 *handle = server.database().handle();
    registerSqlFunction(handle, "GET_CUS_CUSTYPE_LINK_LIST", 1, SQLITE_UTF8, nullptr, usCustypeLinks);
    registerSqlFunction(handle, "GET_CUS_CUSTYPE_LINK_LIST", 2, SQLITE_UTF8, nullptr, usCustypeLinks);
    registerSqlFunction(handle, "GET_UCAR_OPTIONS_STR", 2, SQLITE_UTF8, nullptr, usOptionsText);
    registerSqlFunction(handle, "INV_DATA_PCK__INVOICE_NUMBER", 2, SQLITE_UTF8, nullptr,
                        usInvoiceField<usInvoiceNumberSql>);
    registerSqlFunction(handle, "INV_DATA_PCK__FILING_PREFIX", 2, SQLITE_UTF8, nullptr, usInvoiceField<usFilingPrefixSql>);
    registerSqlFunction(handle, "INV_DATA_PCK__CREATE_DATE", 2, SQLITE_UTF8, nullptr, usInvoiceField<usCreateDateSql>);
    registerSqlFunction(handle, "INV_DATA_PCK__PERFORM_DATE", 2, SQLITE_UTF8, nullptr, usInvoiceField<usPerformDateSql>);
    registerSqlFunction(handle, "INV_DATA_PCK__DEADLINE_DATE", 2, SQLITE_UTF8, nullptr,
                        usInvoiceField<usDeadlineDateSql>);
    registerSqlFunction(handle, "INV_DATA_PCK__PAY_DATE", 2, SQLITE_UTF8, nullptr, usInvoiceField<usPayDateSql>);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_SELL_PRICE_INV_VALUE", 2, SQLITE_UTF8, nullptr,
                        usSellInvoiceValue<false>);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_SELL_PRICE_INV_OTHER_VALUE", 2, SQLITE_UTF8, nullptr,
                        usSellInvoiceValue<true>);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_PURC_PRICE_INV_OTHER_VALUE", 2, SQLITE_UTF8, nullptr,
                        usPurchaseOtherValue);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_INT_VOU_SRV_FULL_VALUE", 1, SQLITE_UTF8, nullptr,
                        usServiceVoucherValue<0>);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_INT_VOU_SRV_ACC_VALUE", 1, SQLITE_UTF8, nullptr,
                        usServiceVoucherValue<2>);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_INT_VOU_SRV_SELFPAID_VALUE", 1, SQLITE_UTF8, nullptr,
                        usServiceVoucherValue<3>);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_INT_VOU_SRV_WARRANTY_VALUE", 1, SQLITE_UTF8, nullptr,
                        usServiceVoucherValue<4>);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_BMI_PRICE_VALUE", 4, SQLITE_UTF8, nullptr, usBmiValue);
    for (int args : {3, 4, 5, 6})
        registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_INT_VOU_STOCK", args, SQLITE_UTF8, nullptr, usVoucherStock);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_INT_VOU_STOCK_DATE", 3, SQLITE_UTF8, nullptr, usVoucherStockDate);
}

} // namespace

const qiro::server::AreaRegistration ucarSearchArea("ucarsearch", &setupUcarSearch);

} // namespace qiro::server
