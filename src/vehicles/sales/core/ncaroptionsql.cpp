/*
 * Builds select texts over the option tables, each with the named parameters it uses; it runs
 * nothing and keeps no state between calls. The first two builders list options on offer: they
 * choose a priced or an unpriced base statement, then add a condition and its parameter together
 * when the matching id is set. The number of parameters therefore differs from call to call, and
 * the list has to be bound as it is returned. The last two read the temporary rows of one order
 * head and have a fixed parameter list.
 */
#include "vehicles/sales/core/ncaroptionsql.h"

namespace qiro::vhc {

TNcarOptionsSelect BuildNcarOptionsSelect(const QString &kind, int basicTypeId, const QString &basicDataId)
{
    TNcarOptionsSelect s;
    s.params.append({QStringLiteral("poptions_type"), kind});
    // Both branches return the same column names in the same order, so one reader serves both. The
    // join to the price rows drops options that have no price for the type.
    if (basicTypeId != 0) {
        // The type's codes come before the option's own.
        s.sql = QStringLiteral(
            "select p.options_price2_id, o.options_id, p.options_type, o.options_name, o.options_note, "
            "nvl(p.options_code, o.options_code) options_code, nvl(p.eoc_code, o.eoc_code) eoc_code, "
            "nvl(p.doe_code, o.doe_code) doe_code, nvl(p.vista_name, o.vista_name) vista_name, "
            "o.options_code2, "
            "o.kotelezo_extra_id, p.arres_fent, p.arres_lent, p.sell_tax_id, p.sell_currency_id, "
            "p.sell_currency_rate, p.sell_price_ne, p.sell_price_br, p.purc_tax_id, p.purc_currency_id, "
            "p.purc_currency_rate, p.purc_price_ne, p.purc_price_br\r\n"
            "from ncar_options o, ncar_options_price2 p\r\n"
            "where p.options_id = o.options_id and o.deleted is null and p.options_type = :poptions_type "
            "and p.basic_type_id = :pbasic_type_id\r\n");
        // Added in this branch alone, because the other text has no :pbasic_type_id to bind.
        s.params.append({QStringLiteral("pbasic_type_id"), basicTypeId});
    } else {
        // The zeros take the place of the missing price row; an options_price2_id of 0 tells the
        // reader that no price record stands behind the row.
        s.sql = QStringLiteral(
            "select 0 options_price2_id, o.options_id, o.options_type, o.options_name, o.options_note, "
            "o.options_code, o.eoc_code, o.doe_code, o.vista_name, o.options_code2, o.kotelezo_extra_id, "
            "0 arres_fent, 0 arres_lent, 0 sell_tax_id, 0 sell_currency_id, 0 sell_currency_rate, "
            "0 sell_price_ne, 0 sell_price_br, 0 purc_tax_id, 0 purc_currency_id, 0 purc_currency_rate, "
            "0 purc_price_ne, 0 purc_price_br\r\n"
            "from ncar_options o\r\n"
            "where o.deleted is null and o.options_type = :poptions_type\r\n");
    }
    if (!basicDataId.isEmpty()) {
        // The match is by name, not by options_id. A single null name in the subselect would make
        // "not in" true for no row and empty the whole list, hence the "is not null" test.
        s.sql +=
            QStringLiteral("and o.options_name not in (select x.options_name from ncar_options_price x where "
                           "x.basic_data_id = :pbasic_data_id and x.options_name is not null)\r\n");
        s.params.append({QStringLiteral("pbasic_data_id"), basicDataId});
    }
    // The pieces before this one end in a line break, which keeps the clause from running into the
    // last word; a condition added above must end the same way.
    s.sql += QStringLiteral("order by o.options_name");
    return s;
}

// The kinds to leave out are literals in the text, so with both ids 0 the parameter list is empty.
// An option whose type is null fails the "not in" test too and is not listed.
TNcarOptionsSelect BuildNcarOrderOptionsSelect(int basicTypeId, int headId)
{
    TNcarOptionsSelect s;
    if (basicTypeId != 0) {
        s.sql = QStringLiteral(
            "select p.options_price2_id, o.options_id, p.options_type, o.options_name, o.options_note, "
            "nvl(p.options_code, o.options_code) options_code, o.options_code2, nvl(p.eoc_code, o.eoc_code) "
            "eoc_code, "
            "nvl(p.doe_code, o.doe_code) doe_code, nvl(p.vista_name, o.vista_name) vista_name, "
            "o.kotelezo_extra_id, "
            "p.arres_fent, p.arres_lent, p.sell_tax_id, p.sell_currency_id, p.sell_currency_rate, "
            "p.sell_price_ne, "
            "p.sell_price_br, p.purc_tax_id, p.purc_currency_id, p.purc_currency_rate, p.purc_price_ne, "
            "p.purc_price_br, 0 head_id, 0 item_id\r\n"
            "from ncar_options_price2 p, ncar_options o\r\n"
            "where o.options_id = p.options_id and o.deleted is null and p.basic_type_id = :pbasic_type_id "
            "and "
            "p.options_type not in ('C', 'K', 'S')\r\n");
        s.params.append({QStringLiteral("pbasic_type_id"), basicTypeId});
    } else {
        // As in the priced branch, head_id and item_id are 0: the row is an offer and belongs to
        // no order head yet.
        s.sql = QStringLiteral(
            "select 0 options_price2_id, o.options_id, o.options_type, o.options_name, o.options_note, "
            "o.options_code, o.options_code2, o.eoc_code, o.doe_code, o.vista_name, o.kotelezo_extra_id, "
            "0 arres_fent, 0 arres_lent, 0 sell_tax_id, 0 sell_currency_id, 0 sell_currency_rate, 0 "
            "sell_price_ne, "
            "0 sell_price_br, 0 purc_tax_id, 0 purc_currency_id, 0 purc_currency_rate, 0 purc_price_ne, "
            "0 purc_price_br, 0 head_id, 0 item_id\r\n"
            "from ncar_options o\r\n"
            "where o.deleted is null and o.options_type not in ('C', 'K')\r\n");
    }
    // Matches by options_id. Unlike "not in", "not exists" is not upset by a temporary row whose
    // options_id is null. It can start with "and" because both base statements already have a
    // where clause.
    if (headId != 0) {
        s.sql += QStringLiteral(
            "and not exists (select 1 from ncar_options_price_tmp t where t.head_id = :phead_id "
            "and t.options_id = o.options_id)\r\n");
        s.params.append({QStringLiteral("phead_id"), headId});
    }
    s.sql += QStringLiteral("order by o.options_name");
    return s;
}

// Rows that share a position are put in order by item_id, so the list does not change its order
// between two reads.
TNcarOptionsSelect BuildNcarOptionsPriceTmpSelect(const QString &kind, int headId)
{
    return {QStringLiteral("select t.* from ncar_options_price_tmp t where t.head_id = :phead_id and "
                           "t.options_type = :poptions_type order by t.position, t.item_id"),
            {{QStringLiteral("phead_id"), headId}, {QStringLiteral("poptions_type"), kind}}};
}

TNcarOptionsSelect BuildNcarMultipleColourSelect(int headId)
{
    // Gives ", k.item_id carpet_item_id, k.options_id carpet_options_id" and so on. The leading
    // comma lets the list follow "c.*" directly, and the prefix keeps the names apart from the
    // colour's own columns.
    QString carpet;
    for (const char *column :
         {"item_id", "options_id", "options_type", "sell_tax_id", "sell_currency_id", "sell_currency_rate",
          "sell_price_ne", "sell_price_br", "purc_tax_id", "purc_currency_id", "purc_currency_rate",
          "purc_price_ne", "purc_price_br", "arres_fent", "arres_lent", "kotelezo_extra_id", "options_name"})
        carpet += QStringLiteral(", k.%1 carpet_%1").arg(QLatin1String(column));
    // The test for 'K' belongs to the join: in the where clause it would drop the colours without
    // an upholstery. Two upholstery rows at one position would return their colour twice.
    return {
        QStringLiteral("select c.*%1 from ncar_options_price_tmp c left join ncar_options_price_tmp k on "
                       "k.head_id = c.head_id and k.position = c.position and k.options_type = 'K' "
                       "where c.head_id = :phead_id and c.options_type = 'C' order by c.position, c.item_id")
            .arg(carpet),
        {{QStringLiteral("phead_id"), headId}}};
}

} // namespace qiro::vhc
