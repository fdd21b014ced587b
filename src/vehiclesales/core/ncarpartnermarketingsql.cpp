#include "vehiclesales/core/ncarpartnermarketingsql.h"

namespace qiro::vhcpartnermkt {

vhcclaim::TVhcClaimQuery PartnerMarketingQuery(const TPartnerMarketingCriteria &c)
{
    TSearchConditions sql;
    sql.dates({QString(), c.installFrom, c.installTo, {}, {}}, QStringLiteral("car.first_install_date"), false);
    if (c.brandId > 0)
        sql.condition(QStringLiteral("nbd.brand_id = %1").arg(sql.param(c.brandId)));

    vhcclaim::TVhcClaimQuery q;
    // Orders still in negotiation (3 and below) and the cancelled ones (90, 99, 100) are
    // no buyers yet or any more.
    q.sql = QStringLiteral(
                "SELECT cus.cus_name CUSTOMERNAME,\n"
                "       NVL(cusa.cus_postcode, cus.cus_postcode) CUSTOMERPOSTCODE,\n"
                "       NVL(cusa.cus_city, cus.cus_city) CUSTOMERCITY,\n"
                "       NVL(cusa.cus_address, cus.cus_address) CUSTOMERADDRESS,\n"
                "       paramsname('COUNTRY_CODE', :langid, NVL(cusa.country_code_id, cus.country_code_id)) "
                "CUSTOMERCOUNTRY,\n"
                "       paramsname('COUNTY', :langid, NVL(cusa.county_id, cus.county_id)) CUSTOMERCOUNTY,\n"
                "       cus.cus_tel CUSTOMERPHONE, cus.cus_mobil CUSTOMERMOBILE, cus.main_email CUSTOMEREMAIL,\n"
                "       trunc(car.first_install_date) CARFIRSTINSTALLDATE,\n"
                "       GET_VHC_LAST_SERVICE_VISITDATE(car.car_guid) CARLASTSERVICEVISITDATE,\n"
                "       car.cartype_desc CARMODEL, car.lic_plate_num CARLICENSEPLATENUMBER, car.vin_number CARVIN,\n"
                "       car.motor_serial CARMOTORSERIALNUMBER,\n"
                "       site.site_name DEALERNAME, site.code DEALERZENTHOCODE, sb.dealercode DEALERFORDCODE,\n"
                "       nbd.own_order_number OWN_ORDER_NUMBER,\n"
                "       paramsname('ncar_customer_status', :langid, nbd.customer_status) CARCUSTOMERSTATUS,\n"
                "       nbd.customer_status CUSTOMER_STATUS\n"
                "  FROM vehicle_order nbd\n"
                "  JOIN customer cus ON cus.cus_id = nbd.customer_id\n"
                "  JOIN car ON car.car_guid = nbd.car_guid AND car.deleted IS NULL\n"
                "  JOIN site ON site.site_id = nbd.site_id\n"
                "  JOIN site_brand sb ON sb.site_id = site.site_id AND sb.brand_id = :pbrand_id\n"
                "  LEFT JOIN cus_address_type cat ON cat.cus_address_type_code = :pcusaddresstype_postal\n"
                "  LEFT JOIN cus_address cusa ON cusa.cus_id = cusver(cus.cus_id)\n"
                "       AND cusa.cus_address_type_id = cat.cus_address_type_id\n"
                " WHERE site.site_id = self_site()\n"
                "   AND nbd.new_used_flag = 'new'\n"
                "   AND car.first_install_date IS NOT NULL\n"
                "   AND nbd.customer_status > 3 AND nbd.customer_status NOT IN (90, 99, 100)%1\n"
                " ORDER BY CARFIRSTINSTALLDATE, OWN_ORDER_NUMBER")
                .arg(sql.where);
    q.params = sql.params;
    q.params.append({QStringLiteral("langid"), c.languageId});
    q.params.append({QStringLiteral("pcusaddresstype_postal"), QStringLiteral("post")});
    q.params.append({QStringLiteral("pbrand_id"), c.sessionBrandId});
    return q;
}

} // namespace qiro::vhcpartnermkt
