/*
 * Builds the catalogue search from a static column table and the user's criteria. The table yields
 * the column definitions; the chosen captions are looked up in those definitions, and the index
 * found leads back to the table row whose kind decides the select line. BuildNcarTypeSearchWith
 * then places these lines between a fixed select head and the FROM clause and appends the
 * conditions. The expressions in the table use the aliases tbl and m of that statement, so the
 * aliases and the table have to change together.
 */
#include "vehiclesales/core/ncarordersql.h"

#include "framework/columndefs.h"
#include "framework/searchconditions.h"
#include "framework/sqlbuilders.h"

namespace qiro::vhc {

namespace {

using NoExpr = TNcarTypeColumnKind;
using NoRow = TNcarTypeColumnRow;

// The position of a row is its index, as saved field lists rely on.
constexpr NoRow noRows[] = {
    {"BRAND", 2204675, "Gyártmány", 65, false, false, NoExpr::Fixed, "", nullptr},
    {"MODEL", 1008314, "Model", 65, true, false, NoExpr::Fixed, "", nullptr},
    {"MODEL_YEAR", 1010142, "Model év", 65, true, false, NoExpr::Fixed, "", nullptr},
    {"TYPE", 1000704, "Felszereltség", 80, true, false, NoExpr::Fixed, "", nullptr},
    {"DESIGN", 1004517, "Kivitel", 80, true, false, NoExpr::Fixed, "", nullptr},
    {"MOTORTYPE", 1006065, "Motortipus", 80, true, false, NoExpr::Fixed, "", nullptr},
    {"MODEL_CODE", 1008750, "Gyártási kód", 80, true, false, NoExpr::Column, "tbl.TYPE_CODE", nullptr},
    {"VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, false, false, NoExpr::Name, "tbl.FAJTA", "vehicle_class"},
    {"KSH_NAME", 1002008, "KSH", 100, false, false, NoExpr::Column, "GET_KSH_DESCRIPTION(tbl.KSH_ID)",
     nullptr},
    {"SELL_PRICE_BASE_WITH_REG_NE", 4200192, "Eladási ár (NE)", 100, true, true, NoExpr::WithRegTax,
     "sell:ne", nullptr},
    {"SELL_PRICE_BASE_WITH_REG_BR", 4200193, "Eladási ár (BR)", 100, true, true, NoExpr::WithRegTax,
     "sell:br", nullptr},
    {"SELL_TAX_NAME", 4200194, "Eladási ÁFA kód", 100, false, false, NoExpr::Name, "tbl.sell_tax_id",
     "TAXCODE"},
    {"SELL_TAX_CODE", 4200209, "Eladási ÁFA %", 100, false, false, NoExpr::Column,
     "get_taxrate(tbl.sell_tax_id)", nullptr},
    {"SELL_CURRENCY_NAME", 4200195, "Eladási devizanem", 100, false, false, NoExpr::Name,
     "tbl.sell_currency_id", "CURRENCY"},
    {"SELL_CURRENCY_CODE", 4200210, "Eladási devizanem kód", 100, true, false, NoExpr::Column,
     "curr_code(tbl.sell_currency_id)", nullptr},
    {"SELL_CURRENCY_RATE", 4200215, "Eladási devizanem árfolyam", 100, false, false, NoExpr::Column,
     "tbl.sell_currency_rate", nullptr},
    {"SELL_CURRENCY_RATE_TYPE", 4200216, "Eladási devizanem árfolyam típus", 100, false, false, NoExpr::Rate,
     "tbl.sell_currency_rate", nullptr},
    {"PURC_PRICE_BASE_WITH_REG_NE", 4200196, "Beszerzési ár (NE)", 100, true, true, NoExpr::WithRegTax,
     "purc:ne", nullptr},
    {"PURC_PRICE_BASE_WITH_REG_BR", 4200197, "Beszerzési ár (BR)", 100, true, true, NoExpr::WithRegTax,
     "purc:br", nullptr},
    {"PURC_TAX_NAME", 4200198, "Beszerzési ÁFA kód", 100, false, false, NoExpr::Name, "tbl.purc_tax_id",
     "TAXCODE"},
    {"PURC_TAX_CODE", 4200211, "Beszerzési ÁFA %", 100, false, false, NoExpr::Column,
     "get_taxrate(tbl.purc_tax_id)", nullptr},
    {"PURC_CURRENCY_NAME", 4200199, "Beszerzési devizanem", 100, false, false, NoExpr::Name,
     "tbl.purc_currency_id", "CURRENCY"},
    {"PURC_CURRENCY_CODE", 4200212, "Beszerzési devizanem kód", 100, true, false, NoExpr::Column,
     "curr_code(tbl.purc_currency_id)", nullptr},
    {"PURC_CURRENCY_RATE", 4200217, "Beszerzési devizanem árfolyam", 100, false, false, NoExpr::Column,
     "tbl.purc_currency_rate", nullptr},
    {"PURC_CURRENCY_RATE_TYPE", 4200218, "Beszerzési devizanem árfolyam típus", 100, false, false,
     NoExpr::Rate, "tbl.purc_currency_rate", nullptr},
    {"REG_VAT_PRICE_NE", 2205262, "Regisztrációs adó (NE)", 110, false, true, NoExpr::Column,
     "nvl(tbl.reg_vat_price_ne, 0)", nullptr},
    {"REG_VAT_PRICE_BR", 2205263, "Regisztrációs adó (BR)", 110, false, true, NoExpr::Column,
     "nvl(tbl.reg_vat_price_br, 0)", nullptr},
    {"REG_VAT_TAX_NAME", 4200200, "Regisztrációs adó ÁFA kód", 100, false, false, NoExpr::Name,
     "tbl.reg_vat_tax_id", "TAXCODE"},
    {"REG_VAT_TAX_CODE", 4200213, "Regisztrációs adó ÁFA %", 100, false, false, NoExpr::Column,
     "get_taxrate(tbl.reg_vat_tax_id)", nullptr},
    {"REG_VAT_CURRENCY_NAME", 4200201, "Regisztrációs adó devizanem", 100, false, false, NoExpr::Name,
     "tbl.reg_vat_currency_id", "CURRENCY"},
    {"REG_VAT_CURRENCY_CODE", 4200214, "Regisztrációs adó devizanem kód", 100, false, false, NoExpr::Column,
     "curr_code(tbl.reg_vat_currency_id)", nullptr},
    {"REG_VAT_CURRENCY_RATE", 4200219, "Regisztrációs adó devizanem árfolyam", 100, false, false,
     NoExpr::Column, "tbl.reg_vat_currency_rate", nullptr},
    {"REG_VAT_CURRENCY_RATE_TYPE", 4200220, "Regisztrációs adó devizanem árfolyam típus", 100, false, false,
     NoExpr::Rate, "tbl.reg_vat_currency_rate", nullptr},
    {"GEAR", 1000716, "Sebességváltó", 80, false, false, NoExpr::Fixed, "", nullptr},
    {"DRIVE", 1000724, "kerékhajtás", 80, false, false, NoExpr::Fixed, "", nullptr},
    {"ENGINE_CYLINDER_CAPACITY", 2204950, "Ccm", 70, false, false, NoExpr::Column, "m.ccm", nullptr},
    {"ENGINE_POWER_KW", 4000765, "Telj.(KW)", 70, false, false, NoExpr::Column, "m.power_kw", nullptr},
    {"FUEL_DESC", 2204949, "Üzemanyag", 70, false, false, NoExpr::Column,
     "paramsname('fuel', NULL, m.fuel_id)", nullptr},
    {"ENGINE_POWER_LE", 4000764, "Telj.(LE)", 70, false, false, NoExpr::Column, "m.power_le", nullptr},
    {"ENGINE_POWER_NM", 4000766, "Telj.(NM)", 70, false, false, NoExpr::Column, "m.nm", nullptr},
};
// Catches a row added or dropped by accident, which would shift the IDs of the rows after it. Two
// rows that swap places keep the count at 40 and are not noticed here.
static_assert(std::size(noRows) == 40);

// The base price of a side with its registration tax in that side's currency; a type
// without the tax shows its base price.
QString WithRegTax(const QString &sideAndAmount)
{
    // The key "sell:ne" splits into side "sell" and amount "ne". The result adds tbl.sell_price_ne
    // to tbl.reg_vat_price_ne converted from the tax's currency and rate to those of the sell
    // side. Each term has its own nvl, because a null in either one would make the whole sum null
    // in SQL.
    const QString side = sideAndAmount.section(u':', 0, 0), amount = sideAndAmount.section(u':', 1, 1);
    return QStringLiteral("nvl(tbl.%1_price_%2, 0) + nvl(VHC_PRICE_PCK.CALCULATE_PRICE_CURR_WITH_RATE("
                          "tbl.reg_vat_price_%2, tbl.reg_vat_currency_id, tbl.reg_vat_currency_rate, "
                          "tbl.%1_currency_id, tbl.%1_currency_rate), 0)")
        .arg(side, amount);
}

} // namespace

// Makes one definition per row and skips none, so position, ID and row index are the same number.
// NcarTypeSelectList depends on this when it uses one index for both the definitions and the rows.
std::vector<TZColumnDef> NcarTypeColumnDefs(const TNcarTypeColumnRow *rows, size_t count)
{
    std::vector<TZColumnDef> out;
    for (size_t index = 0; index < count; ++index) {
        const TNcarTypeColumnRow &r = rows[index];
        TZColumnDef d;
        d.ID = int(index);
        d.FieldName = QString::fromLatin1(r.field);
        // Captions hold accented Hungarian letters and are read as UTF-8; field names are plain
        // ASCII, for which Latin-1 is enough.
        d.Caption = QString::fromUtf8(r.caption);
        d.CaptionId = r.captionId;
        d.Width = r.width;
        d.DefaultChosen = r.chosen;
        // The amount flag wins: a row that sets both amount and editor gets the currency editor. A
        // row with neither keeps the definition's default.
        if (r.amount)
            d.EditorClassName = QStringLiteral("TcxCurrencyEditProperties");
        else if (r.editor)
            d.EditorClassName = QString::fromLatin1(r.editor);
        out.push_back(d);
    }
    return out;
}

const std::vector<TZColumnDef> &NcarOrderColumnDefs()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The captions are the table's own texts together with their IDs, not texts of the
    // current language.
    static const std::vector<TZColumnDef> defs = NcarTypeColumnDefs(noRows, std::size(noRows));
    return defs;
}

QStringList NcarOrderDefaultFields()
{
    QStringList out;
    // The order is that of the table, not of any earlier choice. BRAND is not marked as chosen, so
    // the list starts with MODEL.
    for (const TZColumnDef &d : NcarOrderColumnDefs())
        if (d.DefaultChosen)
            out << BuildColumnDefCaption(d);
    return out;
}

// rows must be the very table that defs was built from. An index found in defs is used on rows
// without a bounds check, so a different or shorter table would give wrong expressions or read
// past its end. The output follows the order of chosenCaptions, not that of the table.
QString NcarTypeSelectList(const TNcarTypeColumnRow *rows, const std::vector<TZColumnDef> &defs,
                           const QStringList &chosenCaptions, int language, const QString &daily,
                           const QString &fixed)
{
    QString list;
    for (const QString &caption : chosenCaptions) {
        const int index = FindColumnDefByCaption(defs, caption);
        // A caption without a definition is passed over, so one outdated entry in a saved choice
        // costs only its own column and not the search.
        if (index < 0)
            continue;
        const NoRow &r = rows[index];
        const QString field = defs[size_t(index)].FieldName, expression = QString::fromLatin1(r.expression);
        switch (r.kind) {
        // These columns are already in the fixed head of BuildNcarTypeSearchWith, and a line here
        // would select them a second time. A row may be Fixed only if that head selects its field,
        // as it does for BRAND, GEAR and DRIVE.
        case NoExpr::Fixed:
            break;
        case NoExpr::Column:
            AddSelectColumn(list, expression, field, false);
            break;
        // The expression is the id column and r.table names the code table in which its name is
        // looked up, so a Name row needs a non-null table.
        case NoExpr::Name:
            AddSelectExpr(list, SqlParamsNameAs(QString::fromLatin1(r.table), expression, field, language),
                          false);
            break;
        case NoExpr::Rate:
            // No rate, or a zero one, is the day's rate.
            AddSelectColumn(
                list,
                SqlDecode4(QStringLiteral("NVL(%1, 0)").arg(expression), QStringLiteral("0"), daily, fixed),
                field, false);
            break;
        // For this kind the expression is a key such as "purc:br" and not SQL, so it has to pass
        // through WithRegTax before it can be selected.
        case NoExpr::WithRegTax:
            AddSelectColumn(list, WithRegTax(expression), field, false);
            break;
        }
    }
    return list;
}

QString NcarOrderSearchSelectList(const QStringList &chosenCaptions, int language, const QString &daily,
                                  const QString &fixed)
{
    // Keeps noRows together with the definitions made from it, which is the pairing
    // NcarTypeSelectList needs.
    return NcarTypeSelectList(noRows, NcarOrderColumnDefs(), chosenCaptions, language, daily, fixed);
}

TNcarTypeSearchQuery BuildNcarTypeSearch(const TNcarTypeSearchCriteria &criteria,
                                         const QStringList &chosenCaptions, int language,
                                         const QString &daily, const QString &fixed)
{
    // No orderability caption is passed, so the restriction to orderable types applies without
    // appearing in the summary.
    return BuildNcarTypeSearchWith(criteria, NcarOrderSearchSelectList(chosenCaptions, language, daily, fixed),
                                   TNcarOrderability::Orderable);
}

TNcarTypeSearchQuery BuildNcarTypeSearchWith(const TNcarTypeSearchCriteria &criteria, const QString &selectList,
                                             TNcarOrderability orderability,
                                             const QString &orderabilityCaption)
{
    TNcarTypeSearchQuery q;
    // Conditions, parameter values and the readable summary all gather in b and are read out at
    // the end. A value has to be registered through b.param while its condition is being built, so
    // that the placeholder in the text and the entry in the list belong together.
    TSearchConditions b(QStringLiteral("pcrit"));
    const auto describe = [&b](const TNcarTypeCriterion &c, const QString &text) {
        // Takes the accelerator mark out of the label, so "&Model" is described as "Model".
        b.describe(QString(c.caption).remove(u'&'), text);
    };
    // A name of the row's code table equals the criterion, whatever the case and the blanks.
    const auto named = [&](const TNcarTypeCriterion &c, const QString &nameExpression) {
        const QString text = c.text.trimmed();
        // A blank criterion adds no condition, parameter or summary entry. Comparing with an empty
        // text instead would find no rows, since Oracle treats it as null.
        if (text.isEmpty())
            return;
        // The stored name is trimmed by the server and the criterion above, so " combi " finds
        // "COMBI" but not "COMBI PLUS". A type whose name comes back null never equals the
        // criterion and drops out. nameExpression goes into the statement as it stands and must
        // therefore be fixed text from this function, never user input.
        b.condition(QStringLiteral("nls_upper(trim(%1)) = nls_upper(%2)").arg(nameExpression, b.param(text)));
        describe(c, text);
    };
    named(criteria.brand,
          QStringLiteral("(select b.brand from ncar_brand b where b.brand_id = tbl.brand_id)"));
    named(criteria.model,
          QStringLiteral("(select x.model from ncar_model x where x.model_id = tbl.model_id)"));
    named(criteria.modelYear, QStringLiteral("(select x.model_year_str from ncar_model_year x where "
                                             "x.model_year_id = tbl.model_year_id)"));
    named(criteria.type,
          QStringLiteral("(select x.type from ncar_type x where x.car_type_id = tbl.car_type_id)"));
    named(criteria.design,
          QStringLiteral("(select x.design from ncar_design x where x.design_id = tbl.design_id)"));
    named(criteria.motorType, QStringLiteral("(select x.motortype from ncar_motortype x where "
                                             "x.ncar_motortype_id = tbl.ncar_motortype_id)"));
    // The code does not go through named, because it is matched with LIKE and not as a whole name.
    const QString code = criteria.typeCode.text.trimmed();
    if (!code.isEmpty()) {
        // The code's "%", "_" and "\" match themselves.
        b.condition(QStringLiteral("nls_upper(tbl.type_code) like nls_upper(%1) escape '\\'")
                        .arg(b.param(SearchLikeValue(code, true))));
        describe(criteria.typeCode, code);
    }
    // Gear and drive compare the names their choosers show.
    named(criteria.gear, QStringLiteral("get_car_gear_desc(tbl.gear_id)"));
    named(criteria.drive, QStringLiteral("get_car_drive_desc(tbl.drive_id)"));
    if (orderability != TNcarOrderability::Any) {
        // An unset flag counts as orderable, while the opposite search wants an explicit "N" in
        // either case. A flag with some other value is found by neither and shows up only with
        // Any, which adds no condition.
        b.condition(orderability == TNcarOrderability::Orderable
                        ? QStringLiteral("nvl(upper(tbl.rendelheto), 'Y') = 'Y'")
                        : QStringLiteral("upper(tbl.rendelheto) = 'N'"));
        // Only the caption goes into the summary, without a value, since the caption itself tells
        // which restriction applies.
        if (!orderabilityCaption.isEmpty())
            b.describe(QString(orderabilityCaption).remove(u'&'));
    }

    // The head ends without a comma, so each chosen line has to bring its own separator, and an
    // empty selectList still leaves a valid statement. The (+) keeps types that have no motor type
    // row; their m columns, such as m.ccm, are then null. The fixed conditions after WHERE are
    // there even when the user gives no criterion, so b.where only ever continues an existing
    // clause.
    q.sql = QStringLiteral(
                "SELECT tbl.basic_type_id, get_car_brand_desc(tbl.brand_id) brand, "
                "get_car_model_desc(tbl.model_id) model, get_car_model_year_desc(tbl.model_year_id) "
                "MODEL_YEAR, get_car_type_desc(tbl.car_type_id) type, get_car_design_desc(tbl.design_id) "
                "design, get_car_motortype_desc(tbl.ncar_motortype_id) motortype, "
                "decode(nvl(upper(tbl.RENDELHETO), 'N'), 'Y', 'Y', 'N') rendelheto, "
                "get_car_gear_desc(tbl.gear_id) gear, get_car_drive_desc(tbl.drive_id) drive\r\n") +
            selectList +
            QStringLiteral("FROM ncar_basic_type tbl, ncar_motortype m\r\nWHERE tbl.basic_type_id > 0 AND "
                           "tbl.ncar_motortype_id = m.ncar_motortype_id(+)\r\n") +
            b.where;
    q.params = b.textParams();
    q.summary = b.description;
    return q;
}

} // namespace qiro::vhc
