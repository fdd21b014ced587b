/*
 * Builds the select that reads discount rows and turns one fetched row into a TDiscountValues.
 * DiscountRowsSql puts either the change-log subqueries or plain nulls into the statement; the
 * caller adds its own conditions, binds :langid and opens it. DiscountValuesAt then picks the
 * fields out by name, so the two are tied together by column names and aliases, not by column
 * order. A column renamed in the statement would not fail there, it would just read as empty.
 */
#include "parts/master/discounts/discountrows.h"

#include "rpc/dataset.h"

namespace {

// One value of the discount's change-log entries of an action (entries that only flip
// the deleted flag back are not taken).
#define DISCOUNT_LOG_SQL(value, action)                                                                 \
    "(select " value " from mixed_log l, tables t where t.table_id = l.table_id and upper(t.table_name) = " \
    "'DISCOUNT' and l.record_id = d.discount_id and l.mixlog_action = '" action "' and "                  \
    "upper(l.mixlog_chgdata) not like '%Y<>%')"

// The %1 near the end takes the log columns; the other percent sign, in the margin range text, is
// not followed by a digit, so arg() leaves it alone. Names are fetched by scalar subqueries, so a
// discount without a customer, article or stock keeps its row and shows null there. The join to
// discount_head is an inner one: a discount with no matching head is not returned. The text ends
// inside the where clause and without a trailing space, so an added condition needs white space in
// front of its "and".
const char kDiscountRowsSql[] =
    "select d.discount_id, d.discount_head_id, d.custype_id, d.cus_id, d.cus_firm_flg, d.car_guid, "
    "d.vhc_age_category_id, d.margin_id, d.margin_range_id, d.statcode_id, d.artgroup_id, d.art_id, d.stock_id, "
    "d.cat_id, d.worktype_id, d.part_ageing, d.sell_discount, d.own_margin, d.own_margin_imp, d.fixed_price, "
    "d.sellprice_multiplayer_stock, d.max_discount, d.service_part_disc, d.own_margin_service, "
    "d.fixed_price_service, d.sellprice_multiplayer_service, d.max_discount_service, d.service_work_disc, "
    "d.service_fcj_disc, d.labour_add_charge, d.fixed_price_currency, d.price_multiplier_type, d.rentcar_disc, "
    "d.deleted, d.row_version, paramsname('DISCOUNT_HEAD', :langid, d.discount_head_id) discgroup, h.valid_from, h.valid_to, "
    "(select c.code from custype c where c.custype_id = d.custype_id) custype, "
    "(select cu.cus_name from customer cu where cu.cus_id = d.cus_id) cus_name, "
    "(select m.code from margin m where m.margin_id = d.margin_id) margin, "
    "(select g.code || ' ' || g.description from artgroup g where g.artgroup_id = d.artgroup_id) artgroup, "
    "(select a.art_number from article a where a.art_id = d.art_id) art_number, "
    "(select l.description from labour_category l where l.cat_id = d.cat_id) category, "
    "(select s.name from stock s where s.stock_id = d.stock_id) stock, "
    "(select v.lic_plate_num || ' ' || nvl(v.cartype_desc, '') from car v where v.car_guid = d.car_guid and "
    "v.deleted is null) lic_plate_num, "
    "get_discount_site_ids(d.discount_id) site_ids, get_discount_site_codes(d.discount_id) site_codes, "
    "(select a.min_age || ' - ' || a.max_age || ' ' || nvl((select b.brand from ncar_brand b where b.brand_id = "
    "a.brand_id), '') || case when a.deleted is not null then ' DEL' else '' end from vhc_age_category a where "
    "a.vhc_age_category_id = d.vhc_age_category_id) vhc_age, "
    "(select r.min_margin || ' - ' || r.max_margin || '%' from margin_ranges r where r.margin_range_id = "
    "d.margin_range_id) margin_range, "
    "(select t.name || ' ' || u.statcode from user_statcode u, statcode_type t where u.statcode_id = d.statcode_id "
    "and t.statcodetype_id = u.statcodetype_id) statcode_name, "
    "nvl(paramsname('WORK_TYPE', :langid, d.worktype_id), d.worktype_id) worktype, %1 "
    "from discount d, discount_head h where h.discount_head_id = d.discount_head_id";

// The change log: who recorded the discount and when, and its deletion.
const char kDiscountLogColumns[] =
    DISCOUNT_LOG_SQL("max(l.mixlog_chgdate)", "INS") " recorded_at, "
    DISCOUNT_LOG_SQL("max(l.modify_user_name)", "INS") " recorded_by, "
    DISCOUNT_LOG_SQL("max(l.mixlog_chgdate)", "DEL") " delete_date, "
    DISCOUNT_LOG_SQL("max(l.modify_user_name)", "DEL") " del_username, "
    DISCOUNT_LOG_SQL("max(l.mixlog_chgdata)", "DEL") " delete_data";
// The same five aliases in the same order as the log columns, so a reader finds RECORDED_AT or
// DELETE_DATA whether or not the log was asked for, and gets null without it.
const char kNoLogColumns[] =
    "null recorded_at, null recorded_by, null delete_date, null del_username, null delete_data";

} // namespace

QString DiscountRowsSql(bool withLog)
{
    // arg() does not look for place markers in the text it inserts, so the '%Y<>%' pattern of the
    // log subqueries arrives unchanged.
    return QString::fromLatin1(kDiscountRowsSql).arg(QLatin1String(withLog ? kDiscountLogColumns : kNoLogColumns));
}

// The dataset must not be null, and position must be a row it holds. importerOwnMargin decides
// which of the two own-margin columns is read, while sitesUsed is only copied into the result.
TDiscountValues DiscountValuesAt(const TDataSet *rows, int position, bool importerOwnMargin, bool sitesUsed)
{
    TDiscountValues v;
    // A field the dataset lacks gives an invalid QVariant, which converts to 0 or an empty string.
    // A select with fewer columns can therefore be read here too, but a misspelt name goes
    // unnoticed.
    const auto value = [&](const char *field) {
        const TField *f = rows->FindField(QString::fromLatin1(field));
        return f ? rows->ValueAt(position, f) : QVariant();
    };
    // Tells a null column from a stored zero: 0 reads as the text "0" and counts as set, null
    // reads as an empty text and does not.
    const auto set = [&](const char *field) { return !value(field).toString().isEmpty(); };
    v.id = value("DISCOUNT_ID").toInt();
    v.rowVersion = value("ROW_VERSION").toInt();
    v.headId = value("DISCOUNT_HEAD_ID").toInt();
    // Null ids become 0 through toInt(), so from here on 0 means that the discount names no such
    // customer type, customer, article and so on.
    v.custypeId = value("CUSTYPE_ID").toInt();
    v.cusId = value("CUS_ID").toInt();
    v.firmFlag = value("CUS_FIRM_FLG").toString();
    v.carGuid = value("CAR_GUID").toString();
    v.vhcAgeId = value("VHC_AGE_CATEGORY_ID").toInt();
    v.marginId = value("MARGIN_ID").toInt();
    v.marginRangeId = value("MARGIN_RANGE_ID").toInt();
    v.statcodeId = value("STATCODE_ID").toInt();
    v.artgroupId = value("ARTGROUP_ID").toInt();
    v.artId = value("ART_ID").toInt();
    v.stockId = value("STOCK_ID").toInt();
    v.catId = value("CAT_ID").toInt();
    v.worktypeId = value("WORKTYPE_ID").toInt();
    v.partAgeing = set("PART_AGEING");
    v.sellDiscount = value("SELL_DISCOUNT").toDouble();
    v.importerOwnMargin = importerOwnMargin;
    v.ownMargin = set(importerOwnMargin ? "OWN_MARGIN_IMP" : "OWN_MARGIN");
    v.ownMarginValue = value(importerOwnMargin ? "OWN_MARGIN_IMP" : "OWN_MARGIN").toDouble();
    v.fixedPrice = value("FIXED_PRICE").toDouble();
    v.shiftStock = value("SELLPRICE_MULTIPLAYER_STOCK").toDouble();
    v.maxDiscount = set("MAX_DISCOUNT");
    v.maxDiscountValue = value("MAX_DISCOUNT").toDouble();
    v.servicePartDisc = value("SERVICE_PART_DISC").toDouble();
    v.serviceOwnMargin = set("OWN_MARGIN_SERVICE");
    v.serviceOwnMarginValue = value("OWN_MARGIN_SERVICE").toDouble();
    v.fixedPriceService = value("FIXED_PRICE_SERVICE").toDouble();
    v.shiftService = value("SELLPRICE_MULTIPLAYER_SERVICE").toDouble();
    v.maxDiscountService = set("MAX_DISCOUNT_SERVICE");
    v.maxDiscountServiceValue = value("MAX_DISCOUNT_SERVICE").toDouble();
    v.serviceWorkDisc = value("SERVICE_WORK_DISC").toDouble();
    v.serviceFcjDisc = value("SERVICE_FCJ_DISC").toDouble();
    v.surcharge = set("LABOUR_ADD_CHARGE");
    v.surchargeValue = value("LABOUR_ADD_CHARGE").toDouble();
    v.currency = value("FIXED_PRICE_CURRENCY").toString();
    v.multiplierType = value("PRICE_MULTIPLIER_TYPE").toString();
    // A record with no multiplier type is treated as shifting from the selling price, so code
    // using the result never meets an empty type.
    if (v.multiplierType.isEmpty())
        v.multiplierType = QStringLiteral("SELL_PRICE");
    v.rentDisc = value("RENTCAR_DISC").toDouble();
    v.deleted = set("DELETED");
    v.sitesUsed = sitesUsed;
    v.sites = DiscountSites(value("SITE_IDS").toString());
    return v;
}
