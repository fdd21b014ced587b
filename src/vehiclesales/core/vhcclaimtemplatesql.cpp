/*
 * Turns one static table into both the column definitions offered to the user and the select list
 * of the template search. A search matches each chosen caption back to its table row, adds that
 * row's select item, joins the customer table only if an item needs it, and then adds the filter
 * conditions. One TSearchConditions object gathers the condition text, the bound values and the
 * readable description on the way, and the finished query takes all three from it. Definitions and
 * table rows are paired by position, so their order must stay the same.
 */
#include "vehiclesales/core/vhcclaimtemplatesql.h"

#include "base/langtext.h"

namespace qiro::vhcclaim {

namespace {

struct TTemplateColumnRow
{
    const char *key;
    int captionId;
    const char *caption;
    int width;
    bool chosen;
    // 'a' amount, 'c' check box, ' ' text.
    char edit;
    // The select item; null for a column of the fixed select list, "#..." for a decoded one.
    const char *value;
};

// Relies on adjacent string literals being joined, so both arguments must be literals. The :plang
// left in the text is bound at the end of BuildVhcClaimTemplateSearch.
#define NAME_OF(table, value) "paramsname('" table "', :plang, " value ")"

// A row's position becomes the column's ID and its index in VhcClaimTemplateColumns(), so a row
// inserted in the middle shifts the IDs after it. NETTO_PRICE and NETTO_PRICE_PERC have a null
// value because the statement selects them whatever the user chose.
const TTemplateColumnRow kTemplateColumns[] = {
    {"BRAND", 2204540, "Gyártmány", 70, true, ' ', "GET_CAR_BRAND_DESC(clm.BRAND_ID)"},
    {"MODEL", 2204541, "Modell", 70, true, ' ', "GET_CAR_MODEL_DESC(clm.MODEL_ID)"},
    {"DESCRIPTION", 2204584, "Leírás", 130, true, ' ', "clm.DESCRIPTION"},
    {"MEMO", 2204585, "Megjegyzés", 80, false, ' ', "clm.MEMO"},
    {"NETTO_PRICE", 2205892, "Terv összeg (NE)", 87, true, 'a', nullptr},
    {"CLAIM_TYPE_DESC", 2204581, "Típus", 125, true, ' ', NAME_OF("vhc_claim_type", "clm.claim_type_id")},
    {"CLAIM_COST_DESC", 4000905, "Igény / Költség", 80, true, ' ', "#claim_cost"},
    {"IN_OUT_DESC", 1011196, "Irány", 80, true, ' ', "#in_out"},
    {"SITE_CODE", 2204700, "Telephely kód", 72, false, ' ', "GET_SITE_CODE(clm.site_id)"},
    {"SITE_NAME", 2204699, "Telephely név", 72, false, ' ', "GET_SITE_NAME(clm.site_id)"},
    {"MODIFY_USER_NAME", 2204578, "Ügyintéző", 70, false, ' ', "clm.last_modify_usr_name"},
    {"LAST_MODIFY_DATE", 2204579, "Ut. mód. dát.", 85, false, ' ', "clm.last_modify_date"},
    {"CUS_TITLE", 2205875, "Partner titulus", 80, false, ' ', NAME_OF("CUS_TITLE", "cus.CUS_TITLE_ID")},
    {"CUS_NAME", 2205876, "Partner név", 110, true, ' ', "cus.CUS_NAME"},
    {"CUS_POSTCODE", 2205877, "Partner irszám", 50, false, ' ', "cus.CUS_POSTCODE"},
    {"CUS_CITY", 2205878, "Partner város", 100, false, ' ', "cus.CUS_CITY"},
    {"CUS_ADDRESS", 2205879, "Partner cím", 150, false, ' ', "cus.CUS_ADDRESS"},
    {"CUS_PHONE", 2205880, "Partner telefon", 50, false, ' ', "cus.CUS_TEL"},
    {"CUS_TELEFAX", 2205881, "Partner telefax", 50, false, ' ', "cus.CUS_FAX"},
    {"CUS_MOBILE", 2205882, "Partner mobil", 60, false, ' ', "cus.CUS_MOBIL"},
    {"CUS_EMAIL", 2205883, "Partner email", 60, false, ' ', "cus.MAIN_EMAIL"},
    {"CUS_COUNTRY", 2205884, "Partner ország", 80, false, ' ', NAME_OF("COUNTRY_CODE", "cus.COUNTRY_CODE_ID")},
    {"CUS_COUNTY", 2205885, "Partner megye", 80, false, ' ', NAME_OF("COUNTY", "cus.COUNTY_ID")},
    {"CURRENCY_NAME", 1005017, "Devizanem", 100, true, ' ', NAME_OF("CURRENCY", "clm.CURRENCY_ID")},
    {"DELETED_IND", 1000267, "Törölt", 80, true, 'c', "decode(clm.DELETED, NULL, 'N', 'Y')"},
    {"VHC_DISCOUNT_BASE_MOD_ITEM_IND", 4300049, "Jármű engedmény alap ármódosító tétel", 80, true, 'c',
     "decode(clm.VHC_DISCOUNT_BASE_MOD_ITEM, NULL, 'N', 'Y')"},
    {"NETTO_PRICE_PERC", 2060409, "Terv összeg (%)", 40, true, 'a', nullptr},
};

#undef NAME_OF

QString ctsText(int id, const char *fallback)
{
    return GetLangText(id, QString::fromUtf8(fallback));
}

// Gives the expression without its alias, or an empty string for a row with no select item. The
// two "#" rows also bind their translated words in sql, so call it only for columns that really go
// into the statement.
QString ctsSelectItem(const TTemplateColumnRow &row, TSearchConditions &sql)
{
    if (!row.value)
        return QString();
    const QByteArray value(row.value);
    if (value == "#in_out")
        return QStringLiteral("decode(clm.IN_OUT, 1, %1, %2)")
            .arg(sql.param(ctsText(1011190, "Bejövő")), sql.param(ctsText(1011191, "Kimenő")));
    if (value == "#claim_cost")
        return QStringLiteral("decode(clm.CLAIM_COST, 1, %1, %2)")
            .arg(sql.param(ctsText(4000906, "Igény")), sql.param(ctsText(4000907, "Költség")));
    return QString::fromUtf8(value);
}

} // namespace

const std::vector<TZColumnDef> &VhcClaimTemplateColumns()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs.
    static const std::vector<TZColumnDef> defs = [] {
        std::vector<TZColumnDef> out;
        int id = 0;
        for (const TTemplateColumnRow &row : kTemplateColumns) {
            TZColumnDef def;
            def.ID = id++;
            def.FieldName = QLatin1String(row.key);
            def.Caption = QString::fromUtf8(row.caption);
            def.CaptionId = row.captionId;
            def.Width = row.width;
            def.DefaultChosen = row.chosen;
            // The percentage's header sits on the right, over its numbers.
            def.HeaderAlignment = def.FieldName == QLatin1String("NETTO_PRICE_PERC") ? 1 : 0;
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

QStringList VhcClaimTemplateDefaultColumns()
{
    QStringList out;
    for (const TZColumnDef &def : VhcClaimTemplateColumns())
        if (def.DefaultChosen)
            out << VhcClaimColumnCaption(def);
    return out;
}

TVhcClaimQuery BuildVhcClaimTemplateSearch(const TVhcClaimTemplateCriteria &c, const QStringList &chosenCaptions)
{
    TSearchConditions sql;
    QString items;
    bool partner = false;
    for (const QString &caption : chosenCaptions) {
        for (std::size_t i = 0; i < std::size(kTemplateColumns); ++i) {
            // The first row with this caption wins and the inner loop ends there, so captions have
            // to differ for each column to be reachable.
            if (VhcClaimColumnCaption(VhcClaimTemplateColumns()[i]) != caption)
                continue;
            const QString item = ctsSelectItem(kTemplateColumns[i], sql);
            if (!item.isEmpty()) {
                // The comma leads because the items follow clm.deleted, the last fixed column;
                // with nothing chosen the select list still ends correctly.
                items += QStringLiteral(",\n ") + item + QLatin1Char(' ') + QLatin1String(kTemplateColumns[i].key);
                // CUS_NAME gives cus.CUS_NAME and so turns the join on; a new customer column must
                // use the alias cus to do the same. The customer filter reads clm.CUS_ID and needs
                // no join.
                partner = partner || item.contains(QLatin1String("cus."));
            }
            break;
        }
    }

    // Conditions, in their fixed order. A template without a vehicle type counts as the
    // list's own kind.
    if (c.vehicleKind == 1 || c.vehicleKind == 2)
        sql.condition(QStringLiteral("nvl(clm.vhc_type, %1) = %1").arg(sql.param(c.vehicleKind)));
    // Matched by upper-cased description, not by id, so templates under another brand id with the
    // same name are found too.
    if (c.brand.key > 0 && !c.brand.text.isEmpty()) {
        sql.condition(QStringLiteral("UPPER(GET_CAR_BRAND_DESC(clm.BRAND_ID)) = UPPER(%1)").arg(sql.param(c.brand.text)));
        sql.describe(c.brand.caption, c.brand.text);
    }
    if (c.model.key > 0) {
        sql.condition(QStringLiteral("UPPER(GET_CAR_MODEL_DESC(clm.MODEL_ID)) = UPPER(%1)").arg(sql.param(c.model.text)));
        sql.describe(c.model.caption, c.model.text);
    }
    sql.selection(c.sites, QStringLiteral("clm.site_id"));
    sql.key(c.claimType, QStringLiteral("clm.claim_type_id"));
    sql.text(c.description, QStringLiteral("clm.description"), true);
    sql.text(c.memo, QStringLiteral("clm.memo"), true);
    sql.key(c.user, QStringLiteral("clm.last_modify_usr_id"));
    sql.amount(c.plan, QStringLiteral("clm.netto_price"));
    sql.dates(c.lastModify, QStringLiteral("clm.LAST_MODIFY_DATE"));
    sql.key(c.customer, QStringLiteral("clm.CUS_ID"));
    // A null fact amount counts as 0 and falls under the unticked state. The outer test also keeps
    // -1 away from describe, which would otherwise add the negated caption for a filter that is
    // not set.
    if (c.manualCredit >= 0) {
        sql.tristate(c.manualCredit, QStringLiteral("nvl(clm.netto_price_fact, 0) <> 0"),
                     QStringLiteral("nvl(clm.netto_price_fact, 0) = 0"));
        sql.describe(c.manualCredit == 1 ? c.manualCreditCaption : QStringLiteral("!= ") + c.manualCreditCaption);
    }
    // With the criteria's default of 0, deleted templates are left out and the description shows
    // the caption after "!= ".
    if (c.deleted >= 0) {
        sql.tristate(c.deleted, QStringLiteral("clm.deleted IS NOT NULL"), QStringLiteral("clm.deleted IS NULL"));
        sql.describe(c.deleted == 1 ? c.deletedCaption : QStringLiteral("!= ") + c.deletedCaption);
    }
    sql.pair(c.claim, QStringLiteral("clm.claim_cost = 1"), c.cost, QStringLiteral("clm.claim_cost = 2"));
    sql.pair(c.incoming, QStringLiteral("clm.in_out = 1"), c.outgoing, QStringLiteral("clm.in_out = 2"));
    sql.tristate(c.discountBaseItem, QStringLiteral("clm.VHC_DISCOUNT_BASE_MOD_ITEM IS NOT NULL"),
                 QStringLiteral("clm.VHC_DISCOUNT_BASE_MOD_ITEM IS NULL"));

    // Templates without a partner stay in the result.
    const QString from = partner ? QStringLiteral("FROM vhc_claim_template clm\n LEFT JOIN customer cus ON cus.cus_id = "
                                                  "clm.cus_id")
                                 : QStringLiteral("FROM vhc_claim_template clm");
    TVhcClaimQuery q;
    // The condition on claim_template_id gives WHERE a first term, so sql.where can follow
    // directly even when it is empty. The three pieces go in through one arg call, which does not
    // search the inserted text for further placeholders.
    q.sql = QStringLiteral("SELECT clm.claim_template_id, clm.claim_template_guid, clm.claim_type_id, clm.claim_cost, "
                           "clm.in_out, clm.netto_price, clm.netto_price_perc, clm.deleted%1\n%2\nWHERE "
                           "clm.claim_template_id IS NOT NULL%3")
                .arg(items, from, sql.where);
    // Has to be appended before params is copied into q; the name is fixed because the NAME_OF
    // items refer to it.
    sql.params.append({QStringLiteral("plang"), c.language});
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

} // namespace qiro::vhcclaim
