/*
 * Turns one table of catalogue columns into what the type catalogue's search needs: the column
 * definitions, the captions offered or chosen by default, and the finished query. The definitions
 * are built once from kRows; the caption lists and the query's select list both rest on them, so
 * captions handed out and captions coming back as chosen refer to the same table. Two rules on the
 * orderability flag, for deleting a type and for switching it, stand apart from the search and
 * share no state with it.
 */
#include "vehiclesales/core/ncartypesearchsql.h"

#include "framework/columndefs.h"

namespace qiro::vhc {

namespace {

using K = TNcarTypeColumnKind;

// The position of a row is its index, as saved field lists rely on.
constexpr TNcarTypeColumnRow kRows[] = {
    {"BRAND", 2204675, "Gyártmány", 65, false, false, K::Fixed, "", nullptr},
    {"MODEL", 1008314, "Model", 65, true, false, K::Fixed, "", nullptr},
    {"MODEL_YEAR", 1010142, "Model év", 65, true, false, K::Fixed, "", nullptr},
    {"TYPE", 1000704, "Felszereltség", 80, true, false, K::Fixed, "", nullptr},
    {"DESIGN", 1004517, "Kivitel", 80, true, false, K::Fixed, "", nullptr},
    {"MOTORTYPE", 1006065, "Motortipus", 80, true, false, K::Fixed, "", nullptr},
    {"MODEL_CODE", 1008750, "Gyártási kód", 80, true, false, K::Column, "tbl.TYPE_CODE", nullptr},
    {"AVAILABLE_IND", 1010200, "Rendelhető", 95, true, false, K::Column,
     "decode(nvl(upper(tbl.RENDELHETO), 'N'), 'Y', 'Y', 'N')", nullptr, "TcxCheckBoxProperties"},
    {"VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, false, false, K::Name, "tbl.FAJTA", "vehicle_class"},
    {"KSH_NAME", 1002008, "KSH", 100, false, false, K::Column, "GET_KSH_DESCRIPTION(tbl.KSH_ID)", nullptr},
    {"SELL_PRICE_BASE_WITH_REG_NE", 4200192, "Eladási ár (NE)", 100, true, true, K::WithRegTax, "sell:ne",
     nullptr},
    {"SELL_PRICE_BASE_WITH_REG_BR", 4200193, "Eladási ár (BR)", 100, true, true, K::WithRegTax, "sell:br",
     nullptr},
    {"SELL_TAX_NAME", 4200194, "Eladási ÁFA kód", 100, false, false, K::Name, "tbl.sell_tax_id", "TAXCODE"},
    {"SELL_TAX_CODE", 4200209, "Eladási ÁFA %", 100, false, false, K::Column, "get_taxrate(tbl.sell_tax_id)",
     nullptr},
    {"SELL_CURRENCY_NAME", 4200195, "Eladási devizanem", 100, false, false, K::Name, "tbl.sell_currency_id",
     "CURRENCY"},
    {"SELL_CURRENCY_CODE", 4200210, "Eladási devizanem kód", 100, true, false, K::Column,
     "curr_code(tbl.sell_currency_id)", nullptr},
    {"SELL_CURRENCY_RATE", 4200215, "Eladási devizanem árfolyam", 100, false, false, K::Column,
     "tbl.sell_currency_rate", nullptr},
    {"SELL_CURRENCY_RATE_TYPE", 4200216, "Eladási devizanem árfolyam típus", 100, false, false, K::Rate,
     "tbl.sell_currency_rate", nullptr},
    {"PURC_PRICE_BASE_WITH_REG_NE", 4200196, "Beszerzési ár (NE)", 100, true, true, K::WithRegTax, "purc:ne",
     nullptr},
    {"PURC_PRICE_BASE_WITH_REG_BR", 4200197, "Beszerzési ár (BR)", 100, true, true, K::WithRegTax, "purc:br",
     nullptr},
    {"PURC_TAX_NAME", 4200198, "Beszerzési ÁFA kód", 100, false, false, K::Name, "tbl.purc_tax_id", "TAXCODE"},
    {"PURC_TAX_CODE", 4200211, "Beszerzési ÁFA %", 100, false, false, K::Column, "get_taxrate(tbl.purc_tax_id)",
     nullptr},
    {"PURC_CURRENCY_NAME", 4200199, "Beszerzési devizanem", 100, false, false, K::Name, "tbl.purc_currency_id",
     "CURRENCY"},
    {"PURC_CURRENCY_CODE", 4200212, "Beszerzési devizanem kód", 100, true, false, K::Column,
     "curr_code(tbl.purc_currency_id)", nullptr},
    {"PURC_CURRENCY_RATE", 4200217, "Beszerzési devizanem árfolyam", 100, false, false, K::Column,
     "tbl.purc_currency_rate", nullptr},
    {"PURC_CURRENCY_RATE_TYPE", 4200218, "Beszerzési devizanem árfolyam típus", 100, false, false, K::Rate,
     "tbl.purc_currency_rate", nullptr},
    {"REG_VAT_PRICE_NE", 2205262, "Regisztrációs adó (NE)", 110, false, true, K::Column,
     "nvl(tbl.reg_vat_price_ne, 0)", nullptr},
    {"REG_VAT_PRICE_BR", 2205263, "Regisztrációs adó (BR)", 110, false, true, K::Column,
     "nvl(tbl.reg_vat_price_br, 0)", nullptr},
    {"REG_VAT_TAX_NAME", 4200200, "Regisztrációs adó ÁFA kód", 100, false, false, K::Name, "tbl.reg_vat_tax_id",
     "TAXCODE"},
    {"REG_VAT_TAX_CODE", 4200213, "Regisztrációs adó ÁFA %", 100, false, false, K::Column,
     "get_taxrate(tbl.reg_vat_tax_id)", nullptr},
    {"REG_VAT_CURRENCY_NAME", 4200201, "Regisztrációs adó devizanem", 100, false, false, K::Name,
     "tbl.reg_vat_currency_id", "CURRENCY"},
    {"REG_VAT_CURRENCY_CODE", 4200214, "Regisztrációs adó devizanem kód", 100, false, false, K::Column,
     "curr_code(tbl.reg_vat_currency_id)", nullptr},
    {"REG_VAT_CURRENCY_RATE", 4200219, "Regisztrációs adó devizanem árfolyam", 100, false, false, K::Column,
     "tbl.reg_vat_currency_rate", nullptr},
    {"REG_VAT_CURRENCY_RATE_TYPE", 4200220, "Regisztrációs adó devizanem árfolyam típus", 100, false, false,
     K::Rate, "tbl.reg_vat_currency_rate", nullptr},
    {"ENGINE_CYLINDER_CAPACITY", 2204950, "Ccm", 70, false, false, K::Column, "m.ccm", nullptr},
    {"GEAR", 1000716, "Sebességváltó", 80, false, false, K::Fixed, "", nullptr},
    {"DRIVE", 1000724, "kerékhajtás", 80, false, false, K::Fixed, "", nullptr},
    {"POWER_KW", 4000765, "kW", 80, false, false, K::Column, "m.power_kw", nullptr},
    {"POWER_LE", 4000764, "LE", 80, false, false, K::Column, "m.power_le", nullptr},
    {"FUEL_DESC", 2204949, "Üzemanyag", 70, false, false, K::Column, "paramsname('fuel', NULL, m.fuel_id)",
     nullptr},
    {"ENGINE_POWER_NM", 4000766, "Telj.(NM)", 70, false, false, K::Column, "m.nm", nullptr},
};
// Stops the build when a row is added or removed without this count being changed too. It does not
// notice two rows changing places, which would shift the positions saved field lists rely on just
// as much.
static_assert(std::size(kRows) == 41);

} // namespace

// Built from kRows on the first call and kept for the life of the program, so callers may hold the
// reference. The search passes kRows and this list side by side; both must describe the same
// columns.
const std::vector<TZColumnDef> &NcarCatalogueColumnDefs()
{
    static const std::vector<TZColumnDef> defs = NcarTypeColumnDefs(kRows, std::size(kRows));
    return defs;
}

// Walks the definitions in table order and keeps those with DefaultChosen set. The captions come
// from BuildColumnDefCaption, as in NcarCatalogueOfferedFields, so a default caption is spelled
// exactly like its offered one.
QStringList NcarCatalogueDefaultFields()
{
    QStringList out;
    for (const TZColumnDef &d : NcarCatalogueColumnDefs())
        if (d.DefaultChosen)
            out << BuildColumnDefCaption(d);
    return out;
}

// One caption per definition with none left out, so the place of a caption in this list equals the
// row's index in kRows.
QStringList NcarCatalogueOfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : NcarCatalogueColumnDefs())
        out << BuildColumnDefCaption(d);
    return out;
}

TNcarTypeSearchQuery BuildNcarCatalogueSearch(const TNcarCatalogueSearch &search)
{
    // Any with an empty caption is the result for two cases, both boxes ticked and neither ticked,
    // as neither branch below is then taken.
    TNcarOrderability orderability = TNcarOrderability::Any;
    QString caption;
    // A box narrows the search only when it is ticked alone. With the defaults of the struct,
    // orderable true and notOrderable false, this branch is taken and the search lists orderable
    // types.
    if (search.orderable && !search.notOrderable) {
        orderability = TNcarOrderability::Orderable;
        caption = search.orderableCaption;
    } else if (search.notOrderable && !search.orderable) {
        orderability = TNcarOrderability::NotOrderable;
        caption = search.notOrderableCaption;
    }
    // The caption travels with the restriction it names: it is that of the single ticked box, or
    // empty when the search is not narrowed. Language, daily and fixed go into the select list
    // alone, not into the criteria.
    return BuildNcarTypeSearchWith(search.criteria,
                                   NcarTypeSelectList(kRows, NcarCatalogueColumnDefs(), search.chosenCaptions,
                                                      search.language, search.daily, search.fixed),
                                   orderability, caption);
}

// Blanks around the flag and its case do not count, so " y " blocks the deletion like "Y". An
// empty flag, "N" or any other text allows it. The AVAILABLE_IND column likewise folds a null flag
// and other values into 'N'.
bool NcarTypeDeletable(const QString &orderableFlag)
{
    return orderableFlag.trimmed().toUpper() != u"Y";
}

QString NcarTypeSwitchedOrderability(const QString &orderableFlag)
{
    // The result is one of two values whatever comes in: "y" gives "N", while "N", an empty flag
    // or an unknown text gives "Y". Switching an empty flag twice therefore ends at "N", not at
    // empty again.
    return orderableFlag.trimmed().toUpper() == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
}

} // namespace qiro::vhc
