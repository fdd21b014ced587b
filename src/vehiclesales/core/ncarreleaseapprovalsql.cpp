#include "vehiclesales/core/ncarreleaseapprovalsql.h"

#include "framework/searchconditions.h"

#include <QStringList>

namespace qiro::vhcrelease {

namespace {

// The customer vehicle invoice of the card nbd, outer-joined: one that stands (not a storno, not
// cancelled by one).
QString customerInvoiceJoin()
{
    return QStringLiteral("LEFT JOIN invoice cus_inv ON cus_inv.order_no = nbd.own_order_number AND "
                          "cus_inv.inv_type_id = 8 AND ") +
           StandingInvoiceSql(QStringLiteral("cus_inv"));
}

class TReleaseSql : public TSearchConditions
{
public:
    // Dates compare as ISO texts; a to date covers its whole day.
    void dates(QStringList &into, const qiro::TSearchDateFilter &f, const QString &column)
    {
        if (f.from.isValid())
            into << QStringLiteral("%1 >= %2").arg(column, param(f.from.toString(Qt::ISODate)));
        if (f.to.isValid())
            into << QStringLiteral("%1 < %2").arg(column, param(f.to.addDays(1).toString(Qt::ISODate)));
        if (f.from.isValid() || f.to.isValid())
            describe(QStringLiteral("%1 = %2-%3").arg(f.caption, f.fromText, f.toText));
    }
    // Vouchers holding a card that meets the condition.
    void card(const QString &condition)
    {
        this->condition(QStringLiteral("EXISTS (SELECT 1 FROM vehicle_order nbd WHERE nbd.release_approval_id = "
                                       "tbl.release_approval_id AND %1)")
                            .arg(condition));
    }
    void cardText(const qiro::TSearchTextFilter &f, const QString &column, bool contains)
    {
        if (f.text.isEmpty())
            return;
        card(like(column, f.text, contains));
        describe(f.caption, f.text);
    }
    void carText(const qiro::TSearchTextFilter &f, const QString &column)
    {
        if (f.text.isEmpty())
            return;
        card(QStringLiteral("EXISTS (SELECT 1 FROM car WHERE car.car_guid = nbd.basic_data_id AND car.deleted IS "
                            "NULL AND %1)")
                 .arg(like(column, f.text, false)));
        describe(f.caption, f.text);
    }
    void user(const qiro::TSearchKeyFilter &f, const QString &column)
    {
        if (f.text.trimmed().isEmpty() || f.key == 0)
            return;
        condition(QStringLiteral("%1 = %2").arg(column, QString::number(f.key)));
        describe(f.caption, f.text);
    }
};

} // namespace

TReleaseApprovalQuery BuildReleaseApprovalSearch(const TReleaseApprovalCriteria &c)
{
    TReleaseSql b;
    b.condition(QStringLiteral("tbl.release_approval_id IS NOT NULL"));
    if (c.notApproved)
        b.condition(QStringLiteral("tbl.RECORD_APPROVAL_DATE IS NULL"));
    b.text(c.number, QStringLiteral("tbl.release_approval_no"), true);
    if (!c.ownOrderNo.key.isEmpty())
        b.card(QStringLiteral("nbd.basic_data_id = %1").arg(b.param(c.ownOrderNo.key)));
    b.cardText({c.ownOrderNo.caption, c.ownOrderNo.text}, QStringLiteral("nbd.own_order_number"), true);
    b.cardText(c.factoryOrderNo, QStringLiteral("nbd.factory_order_number"), false);
    b.carText(c.vin, QStringLiteral("car.vin_number"));
    b.carText(c.motorSerial, QStringLiteral("car.motor_serial"));
    b.user(c.createUser, QStringLiteral("tbl.record_create_user_id"));
    b.user(c.approvalUser, QStringLiteral("tbl.record_approval_user_id"));
    QStringList own;
    b.dates(own, c.created, QStringLiteral("tbl.record_create_date"));
    b.dates(own, c.approved, QStringLiteral("tbl.record_approval_date"));
    for (const QString &condition : own)
        b.condition(condition);
    // The invoice filters meet on one card's one invoice.
    QStringList invoice;
    b.dates(invoice, c.invoiceCreated, QStringLiteral("cus_inv.create_date"));
    b.dates(invoice, c.invoicePerformed, QStringLiteral("cus_inv.perform_date"));
    b.dates(invoice, c.invoicePaid, QStringLiteral("INV_DATA_PCK.PAY_DATE(cus_inv.INV_ID, NULL)"));
    if (!c.invoiceNumber.text.isEmpty()) {
        invoice << b.like(QStringLiteral("INV_DATA_PCK.INVOICE_NUMBER(cus_inv.INV_ID, NULL)"), c.invoiceNumber.text,
                          false);
        b.describe(c.invoiceNumber.caption, c.invoiceNumber.text);
    }
    if (!invoice.isEmpty())
        b.condition(QStringLiteral(
                        "tbl.release_approval_id IN (SELECT nbd.release_approval_id FROM vehicle_order nbd "
                        "%1 WHERE nbd.own_order_number IS NOT NULL AND nbd.release_approval_id IS NOT NULL "
                        "AND %2)")
                        .arg(customerInvoiceJoin(), invoice.join(QStringLiteral(" AND "))));
    TReleaseApprovalQuery q;
    q.sql = QStringLiteral("SELECT tbl.release_approval_id, tbl.release_approval_no, tbl.record_create_date, "
                           "tbl.record_approval_date, tbl.record_create_user_id, tbl.record_approval_user_id, "
                           "GET_USER_NAME(tbl.record_create_user_id) record_create_user_name, "
                           "GET_USER_NAME(tbl.record_approval_user_id) record_approval_user_name\n"
                           "FROM ncar_release_approval tbl\nWHERE 1 = 1\n") +
            b.where;
    q.params = b.textParams();
    q.description = b.description;
    return q;
}

QString ReleaseApprovalItemsSql()
{
    return QStringLiteral(
               "SELECT nbd.BASIC_DATA_ID NCAR_BASIC_DATA_ID, nbd.OWN_ORDER_NUMBER, nbd.RELEASE_APPROVAL_ID, "
               "nbd.RELEASE_APPROVAL_MEMO, nbd.CUSTOMER_STATUS, GET_CAR_MODEL_DESC( nbd.MODEL_ID ) MODEL, "
               "car.VIN_NUMBER VIN, INV_DATA_PCK.INVOICE_NUMBER(cus_inv.INV_ID, NULL) INVOICE_NUMBER, "
               "INV_DATA_PCK.PAY_DATE(cus_inv.INV_ID, NULL) INVOICE_PAYMENT_DATE "
               "FROM vehicle_order nbd JOIN car ON car.car_guid = nbd.basic_data_id AND car.deleted IS NULL "
               "%1 WHERE nbd.release_approval_id = :pID ORDER BY nbd.BASIC_DATA_ID")
        .arg(customerInvoiceJoin());
}

QString ReleaseApprovalPrintHeadSql()
{
    return QStringLiteral("SELECT tbl.RELEASE_APPROVAL_NO, trunc(tbl.RECORD_CREATE_DATE) RECORD_CREATE_DATE, "
                          "count(nbd.basic_data_id) UNITS FROM vehicle_order nbd JOIN NCAR_RELEASE_APPROVAL tbl ON "
                          "tbl.release_approval_id = nbd.release_approval_id WHERE tbl.release_approval_id = "
                          ":pRELEASE_APPROVAL_ID GROUP BY tbl.RELEASE_APPROVAL_NO, trunc(tbl.RECORD_CREATE_DATE)");
}

QString ReleaseApprovalPrintItemsSql()
{
    return QStringLiteral(
               "SELECT '000' POS, nbd.Basic_Data_Id, GET_CAR_MODEL_DESC(nbd.MODEL_ID) MODEL, car.VIN_NUMBER, "
               "INV_DATA_PCK.INVOICE_NUMBER(cus_inv.INV_ID, NULL) INVOICE_NUMBER, "
               "INV_DATA_PCK.PAY_DATE(cus_inv.INV_ID, NULL) INVOICE_PAYMENT_DATE, nbd.release_approval_memo "
               "FROM vehicle_order nbd JOIN car ON car.car_guid = nbd.basic_data_id AND car.deleted IS NULL "
               "%1 WHERE nbd.release_approval_id = :pRELEASE_APPROVAL_ID ORDER BY nbd.Basic_Data_Id")
        .arg(customerInvoiceJoin());
}

} // namespace qiro::vhcrelease
