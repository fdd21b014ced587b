// The import procedures of the workstation's EDIFACT import on the reference server:
// each billing, vehicle invoice and VISTA call is recorded with the values it carried;
// parts billing lines become billing data of the make FORD, vehicle invoices and their
// lines go to the vehicle billing tables, VISTA orders to the VISTA table (those of the
// ordering system's spreadsheet report to a table of their own); the VISTA
// equipment items are kept once per code; the versions of the imported interchanges and
// the newest version of each file type for the import's version check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

void recordCall(Database &db, const ProcedureCall &call)
{
    QJsonObject values;
    for (const ProcedureParam &p : call.params)
        values.insert(p.name, p.value);
    execute(db,
            QStringLiteral("insert into ford_edifact_import_call (call_id, procedure_name, params, usr_id, called) "
                           "values (:id, :n, :p, :u, sysdate)"),
            {{"id", nextKey(db, "ford_edifact_import_call", "call_id")},
             {"n", call.name.toUpper()},
             {"p", QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact))},
             {"u", call.userId}});
}

// Copies the call's values into the table: each column from the parameter named beside it.
void insertRow(Database &db, const ProcedureCall &call, const char *table, const char *key,
               const QList<std::pair<QString, QString>> &columns)
{
    QStringList names{QString::fromLatin1(key)}, marks{QStringLiteral(":k")};
    QJsonArray binds{QJsonObject{{QStringLiteral("name"), QStringLiteral("k")},
                                 {QStringLiteral("value"), nextKey(db, table, key)}}};
    int n = 0;
    for (const auto &[column, param] : columns) {
        const QString bind = QStringLiteral("v%1").arg(n++);
        names << column;
        marks << u':' + bind;
        const ProcedureParam *value = call.find(param);
        binds.append(QJsonObject{{QStringLiteral("name"), bind},
                                 {QStringLiteral("value"), value ? value->value : QJsonValue()}});
    }
    db.executeSql(QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(QLatin1String(table), names.join(u','), marks.join(u',')),
                  binds);
}

QJsonObject importPartsBilling(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    execute(db,
            QStringLiteral("insert into billing_data (billing_data_id, brand_id, make, art_number, quantity, adjustment_quantity, "
                           "price, invoice_number, invoice_date, shipment_note_num, order_reference, shipment_code, "
                           "repltype, import_date) values (:id, (select min(brand_id) from ncar_brand where upper(brand) = "
                           "'FORD'), 'FORD', :a, :q, :adj, :p, :i, :d, :n, :o, :s, :r, "
                           "sysdate)"),
            {{"id", nextKey(db, "billing_data", "billing_data_id")},
             {"a", text(call.value("pFINISCODE"))},
             {"q", call.value("pINVOICED_QUANTITY")},
             {"adj", call.value("pADJUSTMENT_QUANTITY")},
             {"p", call.value("pUNIT_NET_PRICE")},
             {"i", text(call.value("pINVOICE_NUMBER"))},
             {"d", text(call.value("pINVOICE_DATE")).left(10)},
             {"n", text(call.value("pSHIPMENT_NOTE_NUM"))},
             {"o", text(call.value("pORDER_REFERENCE_NUM"))},
             {"s", call.value("pNSHIPMENT_CODE")},
             {"r", text(call.value("pREPLACEMENT_TYPE"))}});
    return {};
}

QJsonObject importVehicleBilling(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    insertRow(db, call, "vehicle_billing", "vehicle_billing_id",
              {{"invoicedate", "pInvoiceDate"}, {"invoicenumber", "pInvoiceNumber"}, {"invoicetype", "pInvoiceType"},
               {"invoicetypeprebilling", "pInvoiceTypePreBilling"}, {"methodofpayment", "pMethodOfPayment"},
               {"salescategory", "pSalesCategory"}, {"invoicenumbersource", "pInvoiceNumberSource"},
               {"dealerordernumber", "pDealerOrderNumber"},
               {"fordcompanywhichissuesinvoice", "pFordCompanyWhichIssuesInvoice"},
               {"receivingdealeriln", "pReceivingDealerILNNumber"},
               {"invoiceddealerforddealercode", "pInvoicedDealerFordDealerCode"}, {"currency", "pCurrency"},
               {"vehiclekilowatt", "pVehicleKilowatt"}, {"vehicletypedescription", "pVehicleTypeDescription"},
               {"vehicleinvoicequantity", "pVehicleInvoiceQuantity"},
               {"vehiclegatereleasedate", "pVehicleGateReleaseDate"}, {"nscdeliverydate", "pNSCDeliveryDate"},
               {"subtotalvehicleoptions", "pSubtotalVehicleOptions"}, {"vehicleretailprice", "pVehicleRetailPrice"},
               {"vehiclepurchaseaccountingval", "pVehiclePurchaseAccountingVal"},
               {"vehicleidentificationnum", "pVehicleIdentificationNum"}, {"vehicleentitycode", "pVehicleEntityCode"},
               {"totallineitemsamount", "pTotalLineItemsAmount"},
               {"totalinvoiceamountinclvat", "pTotalInvoiceAmountInclVAT"}, {"vatrate", "pVATRate"},
               {"totalvatamountperrate", "pTotalVATAmountPerRate"}});
    return {};
}

QJsonObject importVehicleBillingText(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    insertRow(db, call, "vehicle_billing_txt_line", "vehicle_billing_txt_line_id",
              {{"invoicedate", "pInvoiceDate"}, {"invoicenumber", "pInvoiceNumber"}, {"freetext", "pFreeText"}});
    return {};
}

QJsonObject importVehicleBillingExtra(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    insertRow(db, call, "vehicle_billing_ext_line", "vehicle_billing_ext_line_id",
              {{"invoicedate", "pInvoiceDate"}, {"invoicenumber", "pInvoiceNumber"}, {"code", "pCode"},
               {"description", "pDescription"}, {"amount", "pAmount"}, {"vatcode", "pVATCode"},
               {"vatamount", "pVATAmount"}, {"allowanceindicator", "pAllowanceIndicator"}});
    return {};
}

QJsonObject importVehicleBillingLine(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    insertRow(db, call, "vehicle_billing_inv_line", "vehicle_billing_inv_line_id",
              {{"invoicedate", "pInvoiceDate"}, {"invoicenumber", "pInvoiceNumber"},
               {"positionnumber", "pPositionNumber"}, {"linetype", "pLineType"}, {"optioncode", "pOptionCode"},
               {"description", "pDescription"}, {"lineamount", "pLineAmount"}, {"retailprice", "pRetailPrice"},
               {"vatcode", "pVATCode"}, {"vatamount", "pVATAmount"}});
    return {};
}

// The call's values copied into the table's columns of the same names (a parameter's name
// without its leading "p", in any letter case); other parameters are left out.
void insertNamedColumns(Database &db, const ProcedureCall &call, const char *table, const char *key)
{
    QStringList known;
    for (const QJsonObject &row :
         select(db, QStringLiteral("select name from pragma_table_info('%1')").arg(QLatin1String(table))))
        known << row.value(QStringLiteral("name")).toString().toLower();
    QList<std::pair<QString, QString>> columns;
    for (const ProcedureParam &p : call.params) {
        const QString column = p.name.mid(1).toLower();
        if (p.name.startsWith(u'p', Qt::CaseInsensitive) && known.contains(column) &&
                 column != QLatin1String(key))
            columns.append({column, p.name});
    }
    insertRow(db, call, table, key, columns);
}

// INSERT_VISTAOTD(p<field> ...): the order's state and its equipment codes, each value in
// the column of its name.
QJsonObject insertVistaOrder(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    insertNamedColumns(db, call, "vistaotd", "vistaotd_id");
    return {};
}

// INSERT_VISTAOTD_NOBCM(p<field> ...): an order row of the ordering system's spreadsheet
// report, which must name its order; a report imported again renews the orders it names.
QJsonObject insertVistaReportOrder(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    const QString order = text(call.value("pORDER_NO")).trimmed();
    if (order.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01400: cannot insert NULL into (VISTAOTD_NOBCM.ORDER_NO)"), -1400);
    execute(db, QStringLiteral("delete from vistaotd_nobcm where order_no = :o"), {{"o", order}});
    insertNamedColumns(db, call, "vistaotd_nobcm", "vistaotd_nobcm_id");
    execute(db, QStringLiteral("update vistaotd_nobcm set import_date = sysdate where import_date is null"));
    return {};
}

// INSERT_VISTASPEC(pcode, pdefstr): an equipment item, its text renewed when the code is known.
QJsonObject insertVistaSpec(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pcode")).trimmed();
    if (code.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: INSERT_VISTASPEC: üres felszereléskód"), -20900);
    execute(db,
            QStringLiteral("insert into vistaspec (code, defstr) values (:c, :d) "
                           "on conflict(code) do update set defstr = excluded.defstr"),
            {{"c", code}, {"d", text(call.value("pdefstr"))}});
    recordCall(db, call);
    return {};
}

// insert_edi_version(pfile_type, pdate): the interchange of the file type dated pdate
// ("yyyymmdd") was imported.
QJsonObject insertEdiVersion(Database &db, const ProcedureCall &call)
{
    const QString type = text(call.value("pfile_type")).trimmed();
    const QDate date = QDate::fromString(text(call.value("pdate")).trimmed(), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("ORA-01858: insert_edi_version: hibás dátum: %1")
                                .arg(text(call.value("pdate"))),
                            -1858);
    if (firstRow(db, QStringLiteral("select edi_file_type_id from edi_file_type where edi_file_type_code = :t"),
                 {{"t", type}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: insert_edi_version: ismeretlen fájltípus: %1").arg(type), -20900);
    execute(db,
            QStringLiteral("insert into edi_version (edi_version_id, edi_version_date, edi_import_date, "
                           "edi_file_type_id) select EDI_VERSION_SEQ.NEXTVAL, :d, sysdate, edi_file_type_id "
                           "from edi_file_type where edi_file_type_code = :t"),
            {{"d", date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))}, {"t", type}});
    return {};
}

// get_last_edi_version(file type code): the newest imported version's date, null for none.
void lastEdiVersion(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT max(v.edi_version_date) FROM edi_version v JOIN edi_file_type t "
                 "ON t.edi_file_type_id = v.edi_file_type_id WHERE t.edi_file_type_code = ?1",
                 {argText(v[0])});
}

void setupFordEdifactFamilies(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("IMPORT_PARTS_BILLING_DATA"), declaredWrites(), &importPartsBilling);
    db.registerProcedure(QStringLiteral("IMPORT_VEHICLE_BILLING"), declaredWrites(), &importVehicleBilling);
    db.registerProcedure(QStringLiteral("IMPORT_VEHICLE_BILLING_TXTLINE"), declaredWrites(), &importVehicleBillingText);
    db.registerProcedure(QStringLiteral("IMPORT_VEHICLE_BILLING_EXTLINE"), declaredWrites(), &importVehicleBillingExtra);
    db.registerProcedure(QStringLiteral("IMPORT_VEHICLE_BILLING_INVLINE"), declaredWrites(), &importVehicleBillingLine);
    db.registerProcedure(QStringLiteral("INSERT_VISTAOTD"), declaredWrites(), &insertVistaOrder);
    // The VISTA report's orders come with the VISTA import; the file's layout rows
    // (INSERT_VISTASPEC) and version rows with any of the maker's imports the EDIFACT import
    // menu row offers.
    db.registerProcedure(QStringLiteral("INSERT_VISTAOTD_NOBCM"), anyRightOf({"VISTA_importing"}), &insertVistaReportOrder);
    // The import menu row is shown to the first support level as well.
    const QStringList importers{QStringLiteral("edifact_importing"), QStringLiteral("FCJ_importing"),
                                QStringLiteral("VISTA_importing"), QStringLiteral("biling_data_import")};
    for (const auto &[name, handler] : {std::pair{"INSERT_VISTASPEC", &insertVistaSpec},
                                        std::pair{"insert_edi_version", &insertEdiVersion}})
        db.registerProcedure(QString::fromLatin1(name), supportLevel1OrAnyRightOf(importers),
                             [importers, handler](Database &d, const ProcedureCall &call) {
                                 requireSupportLevel1OrRight(d, call.userId, importers);
                                 return handler(d, call);
                             });
    // The rights of the menu rows that open the import runs: the vehicle billing menu
    // for a user who may see or import billing data, the manufacturer data import for
    // the importing rights.
    const RightNeed vehicleBilling{{QStringLiteral("biling_data_import"), QStringLiteral("biling_data_view")}};
    requireRightsFor(db, {{"IMPORT_PARTS_BILLING_DATA",
                           {{QStringLiteral("biling_data_import"), QStringLiteral("edifact_importing")}}},
                          {"IMPORT_VEHICLE_BILLING", vehicleBilling},
                          {"IMPORT_VEHICLE_BILLING_TXTLINE", vehicleBilling},
                          {"IMPORT_VEHICLE_BILLING_EXTLINE", vehicleBilling},
                          {"IMPORT_VEHICLE_BILLING_INVLINE", vehicleBilling},
                          {"INSERT_VISTAOTD", {{QStringLiteral("VISTA_importing"), QStringLiteral("edifact_importing")}}}});
    db.registerFunction("GET_LAST_EDI_VERSION", 1, SQLITE_UTF8, nullptr, lastEdiVersion);
}

} // namespace

const AreaRegistration fordEdifactFamiliesArea("ford_edifact_families", &setupFordEdifactFamilies);

} // namespace qiro::server
