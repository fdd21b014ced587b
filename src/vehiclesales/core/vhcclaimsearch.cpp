/*
 * Holds the claim list's column table and turns filters and chosen captions into one Oracle
 * statement. VhcClaimColumns builds the definitions from kColumns, VhcClaimDefaultColumns picks
 * captions from it, and BuildVhcClaimSearch matches captions back to its rows to find the select
 * items. The statement is put together in a set order, select items, conditions, then joins,
 * because the optional joins depend on the table aliases the first two wrote. Select items and
 * conditions share one TSearchConditions, so their values end up in one parameter list. The totals
 * and the cost kind rule stand apart and work on plain values.
 */
#include "vehiclesales/core/vhcclaimsearch.h"

#include "base/langtext.h"

#include <QRegularExpression>
#include <QtMath>

namespace qiro::vhcclaim {

namespace {

// 'y' chosen by default, 's' only in a stand-alone list, 'n' offered only.
struct TClaimColumnRow
{
    // Used as FieldName and as the alias in the select list. For a row with a null value it has to
    // match a field name the fixed part of the statement delivers, such as OWN_ORDER_NUMBER.
    const char *key;
    int captionId;
    const char *caption;
    int width;
    char choice;
    bool rightHeader;
    // 'a' amount, 'c' check box, ' ' text.
    char edit;
    // The select item; null for a column of the fixed select list, "#" for the fact by
    // invoice performance date.
    const char *value;
};

// Adjacent literals join into one call: NAME_OF("CURRENCY", "clm.CURRENCY_ID") becomes
// paramsname('CURRENCY', :plang, clm.CURRENCY_ID). The name :plang has to stay the one
// BuildVhcClaimSearch binds at its end.
#define NAME_OF(table, value) "paramsname('" table "', :plang, " value ")"

// A row's position is its column ID and is what dockedOmits tests, so a row put in the middle
// renumbers those after it; one added at the end does not. Values starting with # are marks that
// selectItem replaces.
const TClaimColumnRow kColumns[] = {
    {"OWN_ORDER_NUMBER", 2204535, "Saját rendeléssz.", 100, 's', false, ' ', nullptr},
    {"FACTORY_ORDER_NUMBER", 2204536, "Gyári rendeléssz.", 85, 'n', false, ' ', "vhc.FACTORY_ORDER_NUMBER"},
    {"RECORDING_DATE", 2204580, "Rögzítés dátum", 70, 'y', false, ' ', "clm.RECORDING_DATE"},
    {"NETTO_PRICE", 2205892, "Terv összeg (NE)", 87, 'y', false, 'a', nullptr},
    {"NETTO_PRICE_FACT", 2205893, "Tény összeg (NE)", 75, 'y', false, 'a', nullptr},
    {"DESCRIPTION", 1000155, "Megnevezés", 130, 'y', false, ' ', "clm.DESCRIPTION"},
    {"MEMO", 2204585, "Megjegyzés", 80, 'y', false, ' ', "clm.MEMO"},
    {"CLAIM_TYPE_DESC", 2204581, "Típus", 125, 'y', false, ' ', NAME_OF("vhc_claim_type", "clm.claim_type_id")},
    {"CLAIM_KIND_DESC", 2204582, "Státusz", 80, 'y', false, ' ', NAME_OF("vhc_claim_kind", "clm.claim_kind_id")},
    {"STATUS_DESC", 2204594, "Állapot", 75, 'y', false, ' ', "#status"},
    {"VIN_NUMBER", 2204537, "Alvázszám", 70, 's', false, ' ', "car.VIN_NUMBER"},
    {"LIC_PLATE_NUM", 2204539, "Rendszám", 70, 'n', false, ' ', "car.LIC_PLATE_NUM"},
    {"MOTOR_SERIAL", 2204538, "Motorszám", 75, 's', false, ' ', "car.MOTOR_SERIAL"},
    {"VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, 'n', false, ' ', NAME_OF("vehicle_class", "car.fajta")},
    {"BRAND", 2204540, "Gyártmány", 70, 'n', false, ' ', "vhc.BRAND"},
    {"MODEL", 2204541, "Modell", 70, 'n', false, ' ', "nvl(vhc.MODEL, car.MODELL)"},
    {"SITE_CODE", 2204700, "Telephely kód", 72, 'n', false, ' ', "GET_SITE_CODE(clm.site_id)"},
    {"SITE_NAME", 2204699, "Telephely név", 72, 'n', false, ' ', "GET_SITE_NAME(clm.site_id)"},
    {"MODIFY_USER_NAME", 2204578, "Ügyintéző", 70, 'n', false, ' ', "clm.last_modify_usr_name"},
    {"LAST_MODIFY_DATE", 2204579, "Ut. mód. dát.", 85, 'n', false, ' ', "clm.last_modify_date"},
    {"CUS_TITLE", 2205875, "Partner titulus", 80, 'n', false, ' ', NAME_OF("CUS_TITLE", "cus.CUS_TITLE_ID")},
    {"CUS_NAME", 2205876, "Partner név", 110, 's', false, ' ', "cus.CUS_NAME"},
    {"CUS_POSTCODE", 2205877, "Partner irszám", 50, 'n', false, ' ', "cus.CUS_POSTCODE"},
    {"CUS_CITY", 2205878, "Partner város", 100, 'n', false, ' ', "cus.CUS_CITY"},
    {"CUS_ADDRESS", 2205879, "Partner cím", 150, 'n', false, ' ', "cus.CUS_ADDRESS"},
    {"CUS_PHONE", 2205880, "Partner telefon", 50, 'n', false, ' ', "cus.CUS_TEL"},
    {"CUS_TELEFAX", 2205881, "Partner telefax", 50, 'n', false, ' ', "cus.CUS_FAX"},
    {"CUS_MOBILE", 2205882, "Partner mobil", 60, 'n', false, ' ', "cus.CUS_MOBIL"},
    {"CUS_EMAIL", 2205883, "Partner email", 60, 'n', false, ' ', "cus.MAIN_EMAIL"},
    {"CUS_COUNTRY", 2205884, "Partner ország", 80, 'n', false, ' ', NAME_OF("COUNTRY_CODE", "cus.COUNTRY_CODE_ID")},
    {"CUS_COUNTY", 2205885, "Partner megye", 80, 'n', false, ' ', NAME_OF("COUNTY", "cus.COUNTY_ID")},
    {"IN_OUT_DESC", 1011196, "Irány", 80, 'y', false, ' ', "#in_out"},
    {"SENDIN_DATE", 2205886, "Beküldés dátum", 70, 'y', false, ' ', "clm.SENDIN_DATE"},
    {"PLAN_PERFORMANCE_DATE", 2205887, "Várható teljesítés dátum", 70, 'y', false, ' ', "clm.PLAN_PERFORMANCE_DATE"},
    {"FACT_PERFORMANCE_DATE", 2205888, "Tényleges teljesítés dátum", 70, 'y', false, ' ', "clm.FACT_PERFORMANCE_DATE"},
    {"BOOK_NAME", 1003116, "Jogcím", 70, 'y', false, ' ', NAME_OF("INV_BOOKING_CODES", "clm.BOOK_ID")},
    {"CURRENCY_NAME", 1005017, "Devizanem", 100, 'y', false, ' ', NAME_OF("CURRENCY", "clm.CURRENCY_ID")},
    {"CURRENCY_RATE", 1000286, "Árfolyam", 100, 'y', false, ' ', "clm.CURRENCY_RATE"},
    {"CLAIM_COST_DESC", 4000905, "Igény / Költség", 80, 'y', false, ' ', "#claim_cost"},
    {"VHC_DISCOUNT_BASE_MOD_ITEM_IND", 4300049, "Jármű engedmény alap ármódosító tétel", 80, 'y', false, 'c',
     "decode(clm.VHC_DISCOUNT_BASE_MOD_ITEM, NULL, 'N', 'Y')"},
    {"CURRENCY_CODE", 4300053, "Devizanem kód", 100, 'y', false, ' ', "curr_code(clm.currency_id)"},
    {"CURRENCY_RATE_TYPE", 4300054, "Devizanem árfolyam típus", 100, 'n', false, ' ', "#rate_type"},
    {"CLAIM_FIXED_RATE_DATE", 4300055, "Árfolyam fix dátum", 70, 'y', false, ' ', "clm.CLAIM_FIXED_RATE_DATE"},
    {"SELL_DATE", 1003353, "Eladás dátum", 70, 'y', false, ' ', "cus_inv.perform_date"},
    {"CUSTOMER_STATUS_DESC", 1010297, "Vevői státusz", 70, 'y', false, ' ',
     NAME_OF("NCAR_CUSTOMER_STATUS", "vhc.customer_status")},
    {"FACTORY_STATUS_DESC", 1008800, "Gyári státusz", 70, 'n', false, ' ',
     NAME_OF("FACTORY_STATUS", "vhc.FACTORY_STATUS_ID")},
    // The buyer's columns are named apart from the claim partner's, so each shows its own.
    {"CUSC_TITLE", 2205145, "Vevő titulus", 80, 'n', false, ' ', NAME_OF("CUS_TITLE", "cusc.CUS_TITLE_ID")},
    {"CUSC_NAME", 2205146, "Vevő név", 110, 'y', false, ' ', "get_cusname_with_code(cusc.CUS_NAME, cusc.CUS_CODE)"},
    {"CUSC_POSTCODE", 2205147, "Vevő irszám", 50, 'n', false, ' ', "cusc.CUS_POSTCODE"},
    {"CUSC_CITY", 2205148, "Vevő város", 100, 'n', false, ' ', "cusc.CUS_CITY"},
    {"CUSC_ADDRESS", 2205149, "Vevő cím", 150, 'n', false, ' ', "cusc.CUS_ADDRESS"},
    {"CUSC_PHONE", 2205150, "Vevő telefon", 50, 'n', false, ' ', "cusc.CUS_TEL"},
    {"CUSC_TELEFAX", 2205151, "Vevő telefax", 50, 'n', false, ' ', "cusc.CUS_FAX"},
    {"CUSC_MOBILE", 2205152, "Vevő mobil", 60, 'n', false, ' ', "cusc.CUS_MOBIL"},
    {"CUSC_EMAIL", 2205153, "Vevő email", 60, 'n', false, ' ', "cusc.MAIN_EMAIL"},
    {"CUSC_COUNTRY", 2205154, "Vevő ország", 80, 'n', false, ' ', NAME_OF("COUNTRY_CODE", "cusc.COUNTRY_CODE_ID")},
    {"CUSC_COUNTY", 2205155, "Vevő megye", 80, 'n', false, ' ', NAME_OF("COUNTY", "cusc.COUNTY_ID")},
    {"NETTO_BOOKED_VALUE", 2206007, "Belső bizonylat érték", 80, 'n', true, ' ',
     "VHC_CLAIM_PCK.get_vhc_claim_int_voucher_sum(clm.claim_id)"},
    {"NETTO_BOOKED_DIFF", 2206012, "A tények és a belső dokumentumok közötti különbség", 80, 'y', true, ' ',
     "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, clm.claim_id, NULL, NULL, 'y') - "
     "VHC_CLAIM_PCK.get_vhc_claim_int_voucher_sum(clm.claim_id)"},
    {"PLAN_FACT_DIFF", 2206013, "A terv és a valóság közötti különbség", 80, 'y', true, ' ',
     "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, clm.claim_id, NULL, NULL, 'y') - clm.netto_price"},
    {"IMP_HAS_DEALER_FILE", 2060594, "Dealer feltöltött UGK állományt importőrnek", 80, 'n', true, ' ',
     "(select max('y') from dealer_ncar_document dnd where dnd.ncar_basic_data_id = vhc.basic_data_id)"},
    {"CLAIM_NCAR_REPORTING_DATE", 2205516, "Lejelentés dátum", 70, 'n', false, ' ', "vhc.REPORTING_DATE"},
    {"PERCENTAGE_FOR_CALCULATION", 2060603, "Szorzó százalék", 87, 'y', false, 'a',
     "clm.PERCENTAGE_FOR_CALCULATION"},
    {"INV_VALUE_BY_DATE", 2060724, "Tény a számla teljesítés dátum szerint", 80, 'n', true, ' ', "#inv_value"},
    {"CUSTOMER_NOTIFICATION_DATE", 2205513, "Ügyfél értesítés dátum", 70, 'n', false, ' ',
     "vhc.CUSTOMER_NOTIFICATION_DATE"},
};

#undef NAME_OF

// Columns a docked list leaves out of its default: the vehicle and the partner, which
// the host shows.
bool dockedOmits(int index)
{
    // Table positions: 0 and 1 are the order numbers, 10 to 12 chassis number, plate and engine
    // number, 14 to 17 brand, model and site, 21 the partner's name. They must move along with the
    // rows of kColumns.
    return index <= 1 || (index >= 10 && index <= 12) || (index >= 14 && index <= 17) || index == 21;
}

QString text(int id, const char *fallback)
{
    return GetLangText(id, QString::fromUtf8(fallback));
}

// Shared by the filter on the fact amount and by the comparison with the internal vouchers, so
// both work on the same figure.
const char kFactDivY[] = "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, clm.claim_id, NULL, NULL, 'y')";

// The select item of a column; an empty text for the fixed ones.
QString selectItem(const TClaimColumnRow &row, const TVhcClaimCriteria &c, TSearchConditions &sql)
{
    // The fixed part of the statement already delivers this field, so no item is needed.
    if (!row.value)
        return QString();
    const QByteArray value(row.value);
    // Oracle's decode treats NULL as equal to NULL, so an empty status gives the first text and a
    // filled one the second. The translated texts are passed as parameters, like filter values.
    if (value == "#status")
        return QStringLiteral("decode(clm.status, NULL, %1, %2)")
            .arg(sql.param(text(2204595, "Nyitott")), sql.param(text(2204596, "Lezárt")));
    // Only 1 gives the incoming text; 2, NULL and other values fall to the second.
    if (value == "#in_out")
        return QStringLiteral("decode(clm.IN_OUT, 1, %1, %2)")
            .arg(sql.param(text(1011190, "Bejövő")), sql.param(text(1011191, "Kimenő")));
    if (value == "#claim_cost")
        return QStringLiteral("decode(clm.CLAIM_COST, 1, %1, %2)")
            .arg(sql.param(text(4000906, "Igény")), sql.param(text(4000907, "Költség")));
    // A missing rate counts as 0: NULL and 0 show the daily text, a rate of 395 the fixed one.
    if (value == "#rate_type")
        return QStringLiteral("decode(nvl(clm.currency_rate, 0), 0, %1, %2)")
            .arg(sql.param(text(4200205, "Napi")), sql.param(text(4200206, "Fix")));
    if (value == "#inv_value") {
        const qiro::TSearchDateFilter &range = c.invoicePerformance;
        // Without a date there is no range to sum over, so the function's own total is used.
        if (!range.from.isValid() && !range.to.isValid())
            return QStringLiteral("VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, clm.claim_id)");
        QString bounds;
        if (range.from.isValid())
            bounds += QStringLiteral(" and iv.perform_date >= ") + sql.param(range.from);
        // The bound is the start of the following day, exclusive, so an invoice with a time late
        // on the last day still counts.
        if (range.to.isValid())
            bounds += QStringLiteral(" and iv.perform_date < ") + sql.param(range.to.addDays(1));
        // A sum over no rows is NULL, which nvl turns into 0, so a claim without invoices in the
        // range shows 0 and not an empty cell.
        return QStringLiteral("nvl((select sum(d.netto_price) from vhc_claim_divide d, inv_item ii, invoice iv "
                              "where d.claim_id = clm.claim_id and ii.invitem_id = d.invitem_id and "
                              "iv.inv_id = ii.inv_id%1), 0)")
            .arg(bounds);
    }
    return QString::fromUtf8(value);
}

bool usesAlias(const QString &text, const char *alias)
{
    // The word boundary and the dot keep similar aliases apart: cus is found in cus.CUS_NAME but
    // not in cusc.CUS_NAME, cus_inv.perform_date or clm.CUS_ID. Case is ignored. An alias missed
    // here would leave its join out of the statement.
    return text.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(QLatin1String(alias)),
                                            QRegularExpression::CaseInsensitiveOption));
}

} // namespace

const std::vector<TZColumnDef> &VhcClaimColumns()
{
    // Built once, on the first call; the reference stays valid until the program ends. Other
    // functions index this vector with positions of kColumns, so each row must give exactly one
    // definition, in the same order.
    static const std::vector<TZColumnDef> defs = [] {
        std::vector<TZColumnDef> out;
        int id = 0;
        for (const TClaimColumnRow &row : kColumns) {
            TZColumnDef def;
            def.ID = id++;
            def.FieldName = QLatin1String(row.key);
            def.Caption = QString::fromUtf8(row.caption);
            def.CaptionId = row.captionId;
            def.Width = row.width;
            // Columns marked 's' are not set here, since the definition does not know whether the
            // list is docked; VhcClaimDefaultColumns handles them.
            def.DefaultChosen = row.choice == 'y';
            def.HeaderAlignment = row.rightHeader ? 1 : 0;
            if (row.edit == 'a')
                def.EditorClassName = QStringLiteral("TcxCalcEditProperties");
            else if (row.edit == 'c')
                def.EditorClassName = QStringLiteral("TcxCheckBoxProperties");
            out.push_back(def);
        }
        return out;
    }();
    return defs;
}

QString VhcClaimColumnCaption(const TZColumnDef &def)
{
    // This text is also the key by which BuildVhcClaimSearch recognises a chosen column, so the
    // lists and the search must both take it from here.
    return BuildColumnDefCaption(def);
}

QStringList VhcClaimDefaultColumns(bool standAlone)
{
    QStringList out;
    int index = 0;
    for (const TClaimColumnRow &row : kColumns) {
        // Stand-alone takes 'y' and 's', docked only 'y'. VIN_NUMBER, marked 's', is thus chosen
        // in a stand-alone list and not in a docked one, while RECORDING_DATE, marked 'y', is in
        // both.
        const bool chosen = row.choice == 'y' || (standAlone && row.choice == 's');
        if (chosen && (standAlone || !dockedOmits(index)))
            out << VhcClaimColumnCaption(VhcClaimColumns()[index]);
        ++index;
    }
    return out;
}

int ResolveVhcClaimCostKind(int asked, bool claimsEnabled, bool costsEnabled)
{
    // Asking for one kind never yields the other: asked 1 with claims off gives -1 even when costs
    // are on. Asked 0 narrows to what is enabled, so with costs alone it gives 2. Values outside 0
    // to 2 come back unchanged.
    switch (asked) {
    case 1:
        return claimsEnabled ? 1 : -1;
    case 2:
        return costsEnabled ? 2 : -1;
    case 0:
        if (claimsEnabled && costsEnabled)
            return 0;
        if (claimsEnabled)
            return 1;
        return costsEnabled ? 2 : -1;
    default:
        return asked;
    }
}

TVhcClaimTotals VhcClaimTotals(const QList<TVhcClaimRow> &rows)
{
    TVhcClaimTotals t;
    // Example with plan and fact: awaiting 100 and 40, refused 50 and 0, deleted 30 and 0. Sent in
    // is 150, credited 40, refused 50 and remaining 60. An empty list gives zeros.
    for (const TVhcClaimRow &r : rows) {
        if (r.claimKindId != ClaimDeleted)
            t.sentIn += r.plan;
        t.credited += r.fact;
        if (r.claimKindId == ClaimRefused)
            t.refused += r.plan;
    }
    // Refused plans are part of the sent-in sum, so they are taken off once here. The result can
    // go below zero.
    t.remaining = t.sentIn - t.credited - t.refused;
    return t;
}

TVhcClaimQuery BuildVhcClaimSearch(const TVhcClaimCriteria &c, const QStringList &chosenCaptions)
{
    TSearchConditions sql;
    QString items;
    for (const QString &caption : chosenCaptions) {
        for (std::size_t i = 0; i < std::size(kColumns); ++i) {
            if (VhcClaimColumnCaption(VhcClaimColumns()[i]) != caption)
                continue;
            const QString item = selectItem(kColumns[i], c, sql);
            // Each item brings its own leading comma because the fixed fields stand before it:
            // MEMO adds ", clm.MEMO MEMO". A fixed column gives an empty item and adds nothing.
            if (!item.isEmpty())
                items += QStringLiteral(",\n ") + item + QLatin1Char(' ') + QLatin1String(kColumns[i].key);
            break;
        }
    }

    // Conditions, in their fixed order.
    if (c.standAlone)
        sql.condition(QStringLiteral("vhc.own_order_number IS NOT NULL"));
    if (!c.ownOrderNo.text.trimmed().isEmpty())
        sql.describe(c.ownOrderNo.caption, c.ownOrderNo.text);
    if (!c.ownOrderNo.key.isEmpty())
        sql.condition(QStringLiteral("vhc.BASIC_DATA_ID = ") + sql.param(c.ownOrderNo.key));
    sql.text(c.factoryOrderNo, QStringLiteral("vhc.FACTORY_ORDER_NUMBER"), false);
    // The key only tells that a brand was picked. The comparison is by name because the joined
    // vehicle source delivers brand and model as descriptions and not as ids.
    if (c.brand.key > 0 && !c.brand.text.isEmpty()) {
        sql.condition(QStringLiteral("UPPER(vhc.brand) = UPPER(%1)").arg(sql.param(c.brand.text)));
        sql.describe(c.brand.caption, c.brand.text);
    }
    if (c.model.key > 0) {
        sql.condition(QStringLiteral("UPPER(vhc.model) = UPPER(%1)").arg(sql.param(c.model.text)));
        sql.describe(c.model.caption, c.model.text);
    }
    sql.text(c.engineNumber, QStringLiteral("car.MOTOR_SERIAL"), false);
    sql.text(c.vin, QStringLiteral("car.vin_number"), false, TSearchCase::Exact);
    sql.text(c.registration, QStringLiteral("car.lic_plate_num"), false, TSearchCase::Exact);
    sql.selection(c.claimKinds, QStringLiteral("clm.claim_kind_id"));
    sql.selection(c.sites, QStringLiteral("clm.site_id"));
    sql.key(c.claimType, QStringLiteral("clm.claim_type_id"));
    sql.text(c.description, QStringLiteral("clm.description"), true);
    sql.text(c.memo, QStringLiteral("clm.memo"), true);
    sql.key(c.user, QStringLiteral("clm.last_modify_usr_id"));
    sql.key(c.bookingCode, QStringLiteral("clm.book_id"));
    sql.key(c.currency, QStringLiteral("clm.currency_id"));
    sql.amount(c.plan, QStringLiteral("clm.netto_price"));
    sql.amount(c.fact, QLatin1String(kFactDivY));
    sql.dates(c.recording, QStringLiteral("clm.RECORDING_DATE"));
    sql.dates(c.sendIn, QStringLiteral("clm.SENDIN_DATE"));
    sql.dates(c.planPerformance, QStringLiteral("clm.PLAN_PERFORMANCE_DATE"));
    sql.dates(c.factPerformance, QStringLiteral("clm.FACT_PERFORMANCE_DATE"));
    sql.dates(c.lastModify, QStringLiteral("clm.LAST_MODIFY_DATE"));
    sql.dates(c.sell, QStringLiteral("cus_inv.perform_date"));
    sql.key(c.customer, QStringLiteral("clm.CUS_ID"));
    sql.tristate(c.closedToo, QStringLiteral("clm.status IS NOT NULL"), QStringLiteral("clm.status IS NULL"));
    if (c.manualOnly.checked) {
        sql.condition(QStringLiteral("VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, clm.claim_id) = 0 AND "
                                     "nvl(clm.netto_price_fact, 0) <> 0"));
        sql.describe(c.manualOnly.caption);
    }
    // Not performed and planned before today. trunc drops the time, so a claim planned for today
    // is not expired yet.
    if (c.expired.checked) {
        sql.condition(QStringLiteral("clm.FACT_PERFORMANCE_DATE IS NULL AND clm.PLAN_PERFORMANCE_DATE IS NOT NULL "
                                     "AND trunc(clm.PLAN_PERFORMANCE_DATE) < trunc(sysdate)"));
        sql.describe(c.expired.caption);
    }
    // Planned for the 10th, a performance on the 10th at any hour is in time and one on the 12th
    // is delayed. The expired test needs an empty performance date, so no claim meets both.
    if (c.delayed.checked) {
        sql.condition(QStringLiteral("clm.FACT_PERFORMANCE_DATE IS NOT NULL AND clm.PLAN_PERFORMANCE_DATE IS NOT "
                                     "NULL AND trunc(clm.PLAN_PERFORMANCE_DATE) < trunc(clm.FACT_PERFORMANCE_DATE)"));
        sql.describe(c.delayed.caption);
    }
    sql.tristate(c.discountBaseItem, QStringLiteral("clm.VHC_DISCOUNT_BASE_MOD_ITEM IS NOT NULL"),
                 QStringLiteral("clm.VHC_DISCOUNT_BASE_MOD_ITEM IS NULL"));
    sql.pair(c.claim, QStringLiteral("clm.claim_cost = 1"), c.cost, QStringLiteral("clm.claim_cost = 2"));
    sql.pair(c.incoming, QStringLiteral("clm.in_out = 1"), c.outgoing, QStringLiteral("clm.in_out = 2"));
    const QString category = QStringLiteral(
        "(SELECT t.claim_type_cat_id FROM vhc_claim_type t WHERE t.claim_type_id = clm.claim_type_id) = %1");
    // One template gives both tests, ending in = 1 and = 2. A claim whose type has no category
    // gets NULL from the subselect and meets neither.
    sql.pair(c.direct, category.arg(1), c.indirect, category.arg(2));
    const QString prefixed = QStringLiteral(
        "EXISTS (SELECT 1 FROM vhc_claim_type t WHERE t.claim_type_id = clm.claim_type_id AND t.prefix_id IS NOT "
        "NULL)");
    // The text starts with EXISTS, so NOT in front negates all of it; a claim without a type then
    // falls on the NOT side.
    sql.tristate(c.bookedClaims, prefixed, QStringLiteral("NOT ") + prefixed);
    const QString booked = QStringLiteral("%1 %2 VHC_CLAIM_PCK.get_vhc_claim_int_voucher_sum(clm.claim_id)");
    sql.tristate(c.bookedOpen, booked.arg(QLatin1String(kFactDivY), QStringLiteral("<>")),
                 booked.arg(QLatin1String(kFactDivY), QStringLiteral("=")));
    const QString dealerFile = QStringLiteral(
        "EXISTS (SELECT 1 FROM dealer_ncar_document dnd WHERE dnd.ncar_basic_data_id = vhc.basic_data_id)");
    sql.tristate(c.dealerFile, dealerFile, QStringLiteral("NOT ") + dealerFile);
    sql.dates(c.customerNotification, QStringLiteral("vhc.customer_notification_date"));
    sql.dates(c.reporting, QStringLiteral("vhc.reporting_date"));

    // The sources the chosen columns and the conditions name.
    const QString used = items + QLatin1Char('\n') + sql.where;
    // Also decides which claims are seen at all: the join below drops a claim whose chosen link
    // column is empty. Any kind other than 1 goes by the used-vehicle column.
    const QString link = c.vehicleKind == 1 ? QStringLiteral("clm.ncar_basic_data_id")
                                            : QStringLiteral("clm.ucar_basic_data_id");
    QString from = QStringLiteral(
                       "FROM vhc_claim clm\n JOIN (SELECT basic_data_id, own_order_number, car_id, car_guid, "
                       "factory_order_number, get_car_brand_desc(brand_id) brand, get_car_model_desc(model_id) "
                       "model, customer_status, FACTORY_STATUS_ID, customer_id, reporting_date, "
                       "customer_notification_date FROM vehicle_order) vhc ON %1 IS NOT NULL AND %1 = "
                       "vhc.basic_data_id\n LEFT JOIN car car ON car.car_guid = vhc.car_guid")
                       .arg(link);
    // Select items and conditions are tested together, so a filter on the sell date brings in
    // cus_inv even when its column is not chosen. Left joins keep a claim that has no partner,
    // invoice or buyer.
    if (usesAlias(used, "cus"))
        from += QStringLiteral("\n LEFT JOIN customer cus ON cus.cus_id = clm.cus_id");
    if (usesAlias(used, "cus_inv"))
        from += QStringLiteral("\n LEFT JOIN (SELECT * FROM invoice WHERE stornoflag IS NULL AND inv_type_id = 8 "
                               "AND proforma IS NULL) cus_inv ON cus_inv.order_no = vhc.OWN_ORDER_NUMBER");
    if (usesAlias(used, "cusc"))
        from += QStringLiteral("\n LEFT JOIN customer cusc ON cusc.cus_id = vhc.customer_id");

    TVhcClaimQuery q;
    // car is left joined, so for a claim without a car record deleted is NULL too and the row
    // stays. The three-argument arg fills its places in one pass, so a percent sign with a digit
    // inside an inserted text is not taken for a place marker.
    q.sql = QStringLiteral(
                "SELECT clm.STATUS, car.CAR_ID, clm.claim_id, clm.claim_guid, clm.claim_type_id, clm.claim_kind_id, "
                "clm.claim_cost, clm.in_out, clm.book_id, vhc.basic_data_id, vhc.OWN_ORDER_NUMBER, "
                "vhc.CUSTOMER_STATUS, clm.netto_price, vhc.customer_id, vhc.reporting_date, "
                "vhc.customer_notification_date, clm.description, "
                "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(1, clm.claim_id, NULL, NULL, 'y') netto_price_fact, "
                "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(1, clm.claim_id) netto_price_fact_inv, "
                "clm.netto_price_fact netto_price_fact_man%1\n%2\nWHERE car.deleted IS NULL%3")
                .arg(items, from, sql.where);
    // Has to precede the copy into q.params below. The NAME_OF items refer to this value as
    // :plang; the name is given here without the colon.
    sql.params.append({QStringLiteral("plang"), c.language});
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

} // namespace qiro::vhcclaim
