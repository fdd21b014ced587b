/*
 * Builds the select texts for a type's equipment, reading the working table
 * ncar_options_price2_tmp against the option catalogue ncar_options. Both assignment queries
 * extend one shared select, while the query of available options is its counterpart and leaves out
 * what is already assigned.
 */
#include "vehiclesales/core/ncartypesql.h"

namespace qiro::vhc {

namespace {

// The outer join keeps an assignment whose option is not in the catalogue. The text ends inside
// its where clause, so callers append " and ...".
QString ntAssignmentSelect()
{
    return QStringLiteral(
        "select t.item_id, t.options_id, t.options_type, o.options_name, o.options_note, "
        "nvl(t.options_code, o.options_code) options_code, o.options_code2, nvl(t.eoc_code, o.eoc_code) eoc_code, "
        "nvl(t.doe_code, o.doe_code) doe_code, nvl(t.vista_name, o.vista_name) vista_name, o.kotelezo_extra_id, "
        "t.arres_lent, t.arres_fent, t.sell_tax_id, t.sell_currency_id, t.sell_currency_rate, t.sell_price_ne, "
        "t.sell_price_br, t.purc_tax_id, t.purc_currency_id, t.purc_currency_rate, t.purc_price_ne, t.purc_price_br "
        "from ncar_options_price2_tmp t, ncar_options o where o.options_id(+) = t.options_id and t.head_id = "
        ":phead_id and t.deleted is null");
}

} // namespace

QString BuildTypeOptionsTmpSql()
{
    return ntAssignmentSelect() + QStringLiteral(" and t.options_type = :poptions_type order by o.options_name");
}

QString BuildTypeOptionTmpRowSql()
{
    return ntAssignmentSelect() + QStringLiteral(" and t.options_id = :poptions_id");
}

QString BuildAvailableTypeOptionsSql(TNcarOptionFilter filter, bool colourTrimCombination)
{
    QString kind;
    switch (filter) {
    case TNcarOptionFilter::SeriesAndExtras:
        // The nvl matters: for a null type "not in" would yield null and the option would drop out
        // of the list.
        kind = QStringLiteral(" and nvl(o.options_type, ' ') not in ('C', 'K')");
        break;
    case TNcarOptionFilter::Colours:
        kind = QStringLiteral(" and o.options_type = 'C'");
        break;
    case TNcarOptionFilter::Upholstery:
        // With the combination, kind stays empty and no type is filtered.
        if (!colourTrimCombination)
            kind = QStringLiteral(" and o.options_type = 'K'");
        break;
    case TNcarOptionFilter::All:
        break;
    }
    // An assignment marked deleted does not count, so its option is offered again.
    return QStringLiteral("select o.options_id, o.options_type, o.options_name, o.options_note, o.options_code, "
                          "o.options_code2, o.eoc_code, o.doe_code, o.vista_name, o.kotelezo_extra_id, o.deleted "
                          "from ncar_options o where o.deleted is null and not exists (select 1 from "
                          "ncar_options_price2_tmp t where t.head_id = :phead_id and t.options_id = o.options_id and "
                          "t.deleted is null)") +
           kind + QStringLiteral(" order by o.options_name");
}

} // namespace qiro::vhc
