// The vehicle of a repair order on the reference server: service.wkf_car_data answers the
// vehicle row the repair-order window reads, with its payer, owner and contact customer
// (their names, addresses and default payment terms).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The car is left joined to its brand and three times to customer: as p by its payer, o by its
// owner and r by its contact customer. A car lacking one of them still gives its row, with that
// customer's columns null; an unknown car id gives no row.
QJsonValue rvCarData(Database &db, const QJsonArray &params)
{
    // One template serves the three customers: %1 is the join alias, %2 starts the code's name, %3
    // the name and address columns, %4 the email and memo. With o, o, OWNER, owner it gives
    // o.cus_code as ocus_code, o.cus_name as OWNERNAME and o.main_email as owner_email. It ends in
    // a comma, so another column must follow it.
    const QString customer = QStringLiteral(
        "%1.cus_code %2cus_code, %1.cus_name %3NAME, %1.cus_postcode %3POSTCODE, %1.cus_city %3CITY, "
        "%1.cus_address %3ADDRESS, %1.main_email %4_email, %1.memo %4_memo, ");
    // Title, phone, numbers and VIP mark of a customer, under the names the window reads.
    const QString details = QStringLiteral("paramsname('CUS_TITLE', null, %1.cus_title_id) %2, %1.cus_tel %3, "
                                           "%1.ksh_ico %1ksh_ico, %1.person_number %1Person_Number, %1.vip %1vip, ");
    // The fragments are joined as plain text: the customer templates bring their own trailing
    // comma, the fuel columns get one added here, and the last fragment closes the list before
    // "from". A new piece must keep this pattern or the statement no longer parses.
    const QString sql =
        QStringLiteral("select c.car_id, c.lic_plate_num LIC_PLATE_NUM, c.vin_number VIN_NUMBER, c.fin, "
                       "c.product_date PRODUCT_DATE, c.motor_serial MOTOR_SERIAL, c.motor_type MOTOR_TYPE, "
                       "c.fuel_id, c.fajta FAJTA, c.brand_id, b.brand Brand, b.use_fin, c.cartype_desc CARTYPE_DESC, "
                       "c.modell Modell, c.felszereltseg, c.kivitel, ") +
        carFuelColumns(QStringLiteral("c"), QStringLiteral("1")) + QStringLiteral(", ") +
        customer.arg(QStringLiteral("p"), QStringLiteral("p"), QStringLiteral("PAYER"), QStringLiteral("payer")) +
        details.arg(QStringLiteral("p"), QStringLiteral("CUS_TITLE"), QStringLiteral("CUSTEL")) +
        QStringLiteral("p.def_paytype_id, p.def_deadline cus_deadline, p.tax_stock_place, p.group_tax_number, "
                       "p.pdp_non_marketing_email cp_pdp_non_marketing_email, p.pdp_non_marketing_ziz "
                       "cp_pdp_non_marketing_ziz, r.pdp_non_marketing_email cr_pdp_non_marketing_email, "
                       "r.pdp_non_marketing_ziz cr_pdp_non_marketing_ziz, ") +
        customer.arg(QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("OWNER"), QStringLiteral("owner")) +
        details.arg(QStringLiteral("o"), QStringLiteral("OCUS_TITLE"), QStringLiteral("OWNERTEL")) +
        customer.arg(QStringLiteral("r"), QStringLiteral("r"), QStringLiteral("ORDER"), QStringLiteral("order")) +
        details.arg(QStringLiteral("r"), QStringLiteral("order_cus_title"), QStringLiteral("ORDERTEL")) +
        QStringLiteral("c.first_install_date FIRST_INSTALL_DATE, c.sale_date SALE_DATE, c.car_valid CAR_VALID, "
                       "c.green_valid GREEN_VALID, c.tolls_date TOLLS_DATE, c.next_revision_date, "
                       "c.guarantee_validity_date GUARANTEE_VALIDITY_DATE, c.extra_gar_date, c.assistance_date, "
                       "c.colour COLOUR, c.colour_id COLOUR_ID, c.org_number, c.record_create_date "
                       "RECORD_CREATE_DATE, c.record_modify_date RECORD_MODIFY_DATE, c.cartype_id "
                       "CARTYPE_ID, c.payer PAYER, 0 PAYER_VER, c.owner OWNER, 0 OWNER_VER, c.contact_cus_id "
                       "CONTACT_CUS_ID, c.car_memo ccar_memo, c.high_voltage, c.odometer_reading ODOMETER_READING, "
                       "c.next_revision_name NEXT_REVISION_NAME, c.next_revision_memo NEXT_REVISION_MEMO, "
                       "c.radio_number RADIO_NUMBER, c.key_number KEY_NUMBER, c.car_guid CAR_GUID, "
                       "c.service_invoice_memo SERVICE_INVOICE_MEMO, c.order_number OWN_ORDER_NUMBER from car c left join ncar_brand b on "
                       "b.brand_id = c.brand_id left join customer p on p.cus_id = c.payer left join customer o on "
                       "o.cus_id = c.owner left join customer r on r.cus_id = c.contact_cus_id where c.car_id = :id");
    // The car id is the first parameter, bound as a number and not written into the text.
    return db.executeQuery(sql, bindList({{"id", integer(params.at(0))}}));
}

// The handler keeps a reference to the server and asks it for the database at the time of the
// call, so the server has to outlive the registered method.
void setupRepairOrderVehicle(AppServer &server)
{
    server.registerMethod(QStringLiteral("service.wkf_car_data"), anyUser(AnyUser::Lookup),
                          [&server](RpcContext &, const QJsonArray &p) { return rvCarData(server.database(), p); });
}

} // namespace

// Constructed during static initialisation, this constant passes the area's name and its setup
// function to AreaRegistration; the setup function has no other user here.
const AreaRegistration repairOrderVehicleArea("repairordervehicle", &setupRepairOrderVehicle);

} // namespace qiro::server
