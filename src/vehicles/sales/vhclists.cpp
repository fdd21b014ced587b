// The quotations and the open negotiations that concern a deal's partners or vehicle,
// loaded into the module's memory lists for the deal card's coordination pages.

#include "vehicles/sales/dmvhc.h"

#include "controls/formhelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/vhcsql_p.h"

using namespace qiro::vhc::detail;

namespace {

// Builds one select item that yields the translated name of an id. With "vhc_bid_status",
// "bid.bid_status" and "bid_status_name" it gives "paramsname('vhc_bid_status', :plang_id,
// bid.bid_status) bid_status_name". The arguments become part of the SQL text itself, so pass only
// names fixed in the code, never entered data. A query that uses the result has to supply
// plang_id.
QString translated(const char *table, const char *idColumn, const char *alias)
{
    return QStringLiteral("paramsname('%1', :plang_id, %2) %3")
        .arg(QLatin1String(table), QLatin1String(idColumn), QLatin1String(alias));
}

} // namespace

// Fills mdVHC_OFFER with the quotations that share a partner, the vehicle or one of the two order
// numbers with the deal. One match is enough, and a quotation that meets several conditions is not
// repeated for it.
void TdmVHC::LoadVhcOfferList(const QString &basicDataId, const QString &ownOrderNumber,
                              const QString &factoryOrderNumber, int customerId, int contactId)
{
    TZRpcClientDBQuery &q = qry();
    ResetDataSetFields(mdVHC_OFFER);
    // No piece carries a space at its ends, so they must be joined with a separator. The row mixes
    // two vehicle ids: brand, model and prices follow ncar_basic_datas_id, while plate and VIN
    // belong to the car found by the own order number, the same lookup as
    // ncar_basic_datas_id_orig. The inner join drops quotations without a vehicle_order row. The
    // left join keeps those without a car, and since the test for deleted cars stands in the join
    // and not in the where, a deleted car only empties plate and VIN.
    const QStringList select{
        QStringLiteral("select bid.bid_id"),
        QStringLiteral(", bid.ncar_basic_datas_id ncar_basic_datas_id_curr"),
        QStringLiteral(", get_ncar_guid_by_orderno(bid.own_order_number) ncar_basic_datas_id_orig"),
        QStringLiteral(", bid.own_order_number"),
        QStringLiteral(", bid.bid_number"),
        QStringLiteral(", bid.bid_status bid_status_id"),
        QStringLiteral(", bid.bid_usr bid_user_id"),
        QStringLiteral(", bid.create_date bid_date"),
        QStringLiteral(", bid.bid_expiry"),
        QStringLiteral(", car.lic_plate_num lic"),
        QStringLiteral(", car.vin_number vin"),
        QStringLiteral(", nbd.customer_id"),
        QStringLiteral(", nbd.contact_id"),
        QStringLiteral(", ncar_price_pck.get_ncar_sell_price(3, nbd.basic_data_id) sell_price_full_ne"),
        QStringLiteral(", ncar_price_pck.get_ncar_sell_price(4, nbd.basic_data_id) sell_price_full_br"),
        QStringLiteral(", get_ncar_extra_str(nbd.basic_data_id, 'S') options_series"),
        QStringLiteral(", get_ncar_extra_str(nbd.basic_data_id, 'E') options_extras"),
        QStringLiteral(", ") + translated("vhc_bid_status", "bid.bid_status", "bid_status_name"),
        QStringLiteral(", get_cus_name_by_id(bid.cus_id) customer_name"),
        QStringLiteral(", get_user_name(bid.bid_usr) bid_user_name"),
        QStringLiteral(", get_car_brand_desc(nbd.brand_id) brand"),
        QStringLiteral(", get_car_model_desc(nbd.model_id) model"),
        QStringLiteral(", get_car_model_year_desc(nbd.model_year_id) model_year"),
        QStringLiteral(", get_car_type_desc(nbd.car_type_id) type"),
        QStringLiteral(", get_car_design_desc(nbd.design_id) design"),
        QStringLiteral(", get_car_motortype_desc(nbd.ncar_motortype_id) motortype"),
        QStringLiteral(", get_car_color_desc(nbd.basic_data_id) color"),
        QStringLiteral(", get_car_carpet_desc(nbd.basic_data_id) carpet"),
        QStringLiteral(
            "from ncar_bid bid join vehicle_order nbd on nbd.basic_data_id = bid.ncar_basic_datas_id"),
        QStringLiteral("left join car on car.car_guid = get_ncar_guid_by_orderno(bid.own_order_number) "
                       "and car.deleted is null"),
        QStringLiteral(
            "where (bid.cus_id in (:pcustomer_id, :pcontact_id) or bid.ncar_orig_id = :pbasic_data_id "
            "or bid.own_order_number = :pown_order_number "
            "or nbd.factory_order_number = :pfactory_order_number)")};
    // Customer and contact are both compared with the quotation's cus_id. A null among them does
    // no harm, as SQL's "cus_id in (7, null)" still finds the rows of partner 7 and adds no
    // others. The vehicle id is compared with ncar_orig_id, not with the id used for the join.
    PrepareVhcQuery(q, select,
                    {{QStringLiteral("plang_id"), qiro::masterdata::RegisterLanguageId()},
                     {QStringLiteral("pcustomer_id"), VhcIdOrNull(customerId)},
                     {QStringLiteral("pcontact_id"), VhcIdOrNull(contactId)},
                     {QStringLiteral("pbasic_data_id"), basicDataId},
                     {QStringLiteral("pown_order_number"), ownOrderNumber},
                     {QStringLiteral("pfactory_order_number"), factoryOrderNumber}});
    try {
        VhcLoadInto(q, mdVHC_OFFER, this, QStringLiteral("mdVHC_OFFER"));
    } catch (...) {
        // The query object outlives this call, so it is reset before the error goes on to the
        // caller; the bare throw passes on the same exception.
        ResetQuery(&q);
        throw;
    }
}

// Fills mdVHC_NEGOTIATION with the negotiations in state 1 that concern the customer, the contact
// or the vehicle, together with the one given by negotiationId. The select list is put together in
// steps: the table's own columns, then partner names, user names and translated code names.
void TdmVHC::LoadVhcNegotiationList(int negotiationId, const QString &basicDataId, int customerId,
                                    int contactId)
{
    TZRpcClientDBQuery &q = qry();
    ResetDataSetFields(mdVHC_NEGOTIATION);
    // Columns read unchanged from VHC_NEGOTIATION, each under its own name. A name added here has
    // to exist in that table. The ids listed here stay in the result next to the readable names
    // that the steps below add for many of them.
    static const char *const kColumns[] = {"ID",
                                           "GUID",
                                           "RECORD_CREATE_DATE",
                                           "RECORD_CREATE_USR_ID",
                                           "RECORD_CREATE_USR_NAME",
                                           "RECORD_MODIFY_DATE",
                                           "RECORD_MODIFY_USR_ID",
                                           "RECORD_MODIFY_USR_NAME",
                                           "SERIAL_NUMBER",
                                           "SERIAL_NUMBER_PREFIX",
                                           "SERIAL_NUMBER_SERIAL",
                                           "SERIAL_NUMBER_YEAR",
                                           "SERIAL_NUMBER_REVISION",
                                           "STATUS_ID",
                                           "SUBSTATUS_ID",
                                           "STATE_ID",
                                           "SALESMAN_USR_ID",
                                           "ADMINISTRATOR_USR_ID",
                                           "CUS_ID",
                                           "CUS_CONTACT_ID",
                                           "CUS_CONTACT_TYPE_ID",
                                           "FIN_FINANCED_VEHICLE",
                                           "FIN_MAX_PURCHASE_PRICE",
                                           "FIN_MAX_SELF_SOURCE_AMOUNT",
                                           "FIN_MAX_AMOUNT_PER_MONTH",
                                           "MEDIA_ADVERTISING",
                                           "MEDIA_CUSTOMER_RECOMMENDATION",
                                           "MEDIA_OTHERS",
                                           "MEDIA_TEST_VEHICLE_PROGRAM",
                                           "MEDIA_EXTERNAL_RECOMMENDATION",
                                           "MEDIA_INCOMING_CUSTOMER",
                                           "MEDIA_RETURNING_CUSTOMER",
                                           "MEDIA_WEB_INTEREST_CUSTOMER",
                                           "MEDIA_SERVICE_REPAIR_CUSTOMER",
                                           "MEDIA_IMPORTER_LEAD",
                                           "MEMO",
                                           "REALIZE_USER_ID",
                                           "REALIZE_DATE",
                                           "DELAY_REASON_ID",
                                           "DELAY_USER_ID",
                                           "DELAY_DATE",
                                           "DELAY_END_DATE",
                                           "CANCEL_REASON_ID",
                                           "CANCEL_USER_ID",
                                           "CANCEL_DATE",
                                           "DELETE_REASON_ID",
                                           "DELETE_USER_ID",
                                           "DELETE_DATE",
                                           "CLOSE_USER_ID",
                                           "CLOSE_DATE",
                                           "PLAN_PURCHASE_DATE",
                                           "NEXT_CALLBACK_DATE",
                                           "NEXT_NEGOTIATION_DATE"};
    QStringList select;
    // The first name opens the statement and the others continue it: "select tbl.ID", then ",
    // tbl.GUID" and so on. The later steps rely on this, as their pieces start with a comma.
    for (const char *c : kColumns)
        select << (select.isEmpty() ? QStringLiteral("select tbl.") : QStringLiteral(", tbl.")) +
                      QLatin1String(c);
    select << QStringLiteral(", GET_CUS_NAME_BY_ID(tbl.CUS_ID) CUS_NAME")
           << QStringLiteral(", GET_CUS_NAME_BY_ID(tbl.CUS_CONTACT_ID) CUS_CONTACT_NAME");
    // One name serves both the id column and the alias, since arg() replaces both places of %1:
    // "DELAY_USER" gives ", GET_USER_NAME(tbl.DELAY_USER_ID) DELAY_USER_NAME". So a name fits here
    // only if the table has a column made of it and _ID. The creating and modifying users are
    // absent because their names are columns of the table itself.
    for (const char *who : {"SALESMAN_USR", "ADMINISTRATOR_USR", "REALIZE_USER", "DELAY_USER", "CANCEL_USER",
                            "DELETE_USER", "CLOSE_USER"})
        select << QStringLiteral(", GET_USER_NAME(tbl.%1_ID) %1_NAME").arg(QLatin1String(who));
    // The where part at the end of this chain needs its parentheses. In SQL "and" binds tighter
    // than "or", so without them the test for state 1 would apply only to the last condition; with
    // them, even the negotiation given by :pid is left out in another state. Both partners are
    // looked for in both roles, so a deal's contact is also found where it is the customer. The
    // vehicles are tested in a subselect and not joined, so a negotiation with several matching
    // vehicle rows is still listed once.
    select << QStringLiteral(", ") +
                  translated("CUS_CONTACT_TYPE", "tbl.CUS_CONTACT_TYPE_ID", "CUS_CONTACT_TYPE_NAME")
           << QStringLiteral(", ") + translated("VHC_NEG_STATUS", "tbl.STATUS_ID", "STATUS_NAME")
           << QStringLiteral(", ") + translated("VHC_NEG_SUBSTATUS", "tbl.SUBSTATUS_ID", "SUBSTATUS_NAME")
           << QStringLiteral(", ") + translated("VHC_NEG_STATE", "tbl.STATE_ID", "STATE_NAME")
           << QStringLiteral(", ") +
                  translated("VHC_DELAY_REASON", "tbl.DELAY_REASON_ID", "DELAY_REASON_NAME")
           << QStringLiteral(", ") +
                  translated("VHC_CANCELLATION_REASON", "tbl.CANCEL_REASON_ID", "CANCEL_REASON_NAME")
           << QStringLiteral(", ") +
                  translated("VHC_DELETE_REASON", "tbl.DELETE_REASON_ID", "DELETE_REASON_NAME")
           << QStringLiteral("from VHC_NEGOTIATION tbl")
           << QStringLiteral("where (tbl.cus_id in (:pcustomer_id, :pcontact_id) "
                             "or tbl.cus_contact_id in (:pcustomer_id, :pcontact_id) "
                             "or tbl.id in (select v.negotiation_id from VHC_NEG_VEHICLE v "
                             "where v.ncar_basic_data_id = :pbasic_data_id) or tbl.id = :pid)")
           << QStringLiteral("and tbl.STATE_ID = 1");
    // The customer and contact parameters appear twice in the text but are given once, by name.
    // For a null id the comparison is not true in SQL, so that condition adds no rows and the
    // others still work.
    PrepareVhcQuery(q, select,
                    {{QStringLiteral("plang_id"), qiro::masterdata::RegisterLanguageId()},
                     {QStringLiteral("pcustomer_id"), VhcIdOrNull(customerId)},
                     {QStringLiteral("pcontact_id"), VhcIdOrNull(contactId)},
                     {QStringLiteral("pbasic_data_id"), basicDataId},
                     {QStringLiteral("pid"), VhcIdOrNull(negotiationId)}});
    try {
        VhcLoadInto(q, mdVHC_NEGOTIATION, this, QStringLiteral("mdVHC_NEGOTIATION"));
    } catch (...) {
        // As with the quotations, the query is reset first and the caller still gets the original
        // exception.
        ResetQuery(&q);
        throw;
    }
}
