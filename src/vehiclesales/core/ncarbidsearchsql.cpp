/*
 * Turns the filled-in filters of the quotation search into lines of Oracle SQL, the bound texts
 * and a readable description. One TSearchConditions object gathers the condition text, the
 * parameters and the description while the filters are walked, and the statement is written only
 * after that. This order matters, because the customer tables in FROM depend on the finished
 * conditions as well as on the select list. The caller gets everything in one TNcarBidSearchQuery
 * and has to bind its params when running its sql.
 */
#include "vehiclesales/core/ncarbidsearchsql.h"

#include "framework/sqlbuilders.h"

#include <QRegularExpression>

namespace qiro::vhc {

using qiro::TSearchTextFilter;

namespace {

// The name of the vehicle's id in its code table equals the text, whatever its case.
void nbNameEquals(TSearchConditions &b, const qiro::TSearchTextFilter &f, const char *table, const char *name,
                  const char *key, const char *column)
{
    // An empty filter leaves no trace, neither a condition nor a line in the description.
    if (f.text.isEmpty())
        return;
    // The table and column names are literals of this file; only the text goes through param. All
    // five places are filled by one arg call, so a percent sign in an inserted piece is not taken
    // for another place. An id with no row in the code table yields NULL, which equals nothing, so
    // that vehicle drops out.
    b.condition(QStringLiteral("UPPER((SELECT x.%1 FROM %2 x WHERE x.%3 = tbl.%4)) = UPPER(%5)")
                    .arg(QLatin1String(name), QLatin1String(table), QLatin1String(key), QLatin1String(column),
                         b.param(f.text)));
    b.describe(f.caption, f.text);
}

} // namespace

TNcarBidSearchQuery BuildNcarBidSearch(const TNcarBidSearchCriteria &c, const QString &selectList)
{
    TSearchConditions b;
    // Own order numbers are matched as typed; the others whatever their case.
    b.text(c.ownOrderNumber, QStringLiteral("bid.OWN_ORDER_NUMBER"), false, TSearchCase::Exact);
    b.text(c.factoryOrderNumber, QStringLiteral("tbl.FACTORY_ORDER_NUMBER"), false);
    b.text(c.bidNumber, QStringLiteral("bid.bid_number"), false);
    b.keyLiteral(c.customer, QStringLiteral("bid.cus_id = "));
    b.selection(c.users, QStringLiteral("bid.BID_USR "));
    b.dateLiterals(c.createDate, QStringLiteral("bid.create_date"));
    b.dateLiterals(c.expiryDate, QStringLiteral("bid.bid_expiry"));
    // The key wins over the text: with key 7 the id is compared with 7 and the text serves only
    // the description. Without a key, the typed text is searched in the reason's name in the
    // criteria's language.
    if (c.cancellationReason.key != 0) {
        b.condition(QStringLiteral("tbl.VHC_CANCELLATION_REASON_ID = %1").arg(c.cancellationReason.key));
        b.describe(c.cancellationReason.caption, c.cancellationReason.text);
    } else if (!c.cancellationReason.text.isEmpty()) {
        b.condition(b.like(SqlParamsName(QStringLiteral("VHC_CANCELLATION_REASON"),
                                         QStringLiteral("tbl.VHC_CANCELLATION_REASON_ID"), c.language),
                           c.cancellationReason.text, true));
        b.describe(c.cancellationReason.caption, c.cancellationReason.text);
    }
    nbNameEquals(b, c.brand, "ncar_brand", "brand", "brand_id", "brand_id");
    nbNameEquals(b, c.model, "ncar_model", "model", "model_id", "model_id");
    nbNameEquals(b, c.type, "ncar_type", "type", "car_type_id", "car_type_id");
    nbNameEquals(b, c.design, "ncar_design", "design", "design_id", "design_id");
    // The key is never compared here, it only picks equality over a partial match. Just one branch
    // runs, so only one parameter is registered.
    if (c.motorType.key != 0 || !c.motorType.text.isEmpty()) {
        const QString name =
            QStringLiteral("(SELECT x.motortype FROM ncar_motortype x WHERE x.ncar_motortype_id = tbl.NCAR_MOTORTYPE_ID)");
        // A chosen engine type by its name, a typed one by part of it.
        b.condition(c.motorType.key != 0 ? QStringLiteral("UPPER(%1) = UPPER(%2)").arg(name, b.param(c.motorType.text))
                                         : b.like(name, c.motorType.text, true));
        b.describe(c.motorType.caption, c.motorType.text);
    }
    b.text(c.color, QStringLiteral("Get_NCAR_EXTRA_STR( tbl.BASIC_DATA_ID, 'C' )"), true);
    // Statuses 2 "Open" and 4 "Won" give "bid.bid_status IN (2, 4)" and the description "Open,
    // Won". With no box ticked the condition is left out, as an empty IN list is not valid SQL.
    if (!c.statuses.isEmpty()) {
        QStringList values, captions;
        for (const auto &[status, caption] : c.statuses) {
            values << QString::number(status);
            captions << caption;
        }
        b.condition(QStringLiteral("bid.bid_status IN (%1)").arg(values.join(QStringLiteral(", "))));
        b.describe(c.statusCaption, captions.join(QStringLiteral(", ")));
    }

    TNcarBidSearchQuery q;
    q.sql << QStringLiteral("SELECT bid.BID_ID AS BID_ID, bid.NCAR_BASIC_DATAS_ID AS NCAR_BASIC_DATAS_ID_CURR, "
                            "GET_NCAR_GUID_BY_ORDERNO(bid.OWN_ORDER_NUMBER) AS NCAR_BASIC_DATAS_ID_ORIG, "
                            "bid.OWN_ORDER_NUMBER AS OWN_ORDER_NUMBER, tbl.factory_order_number AS "
                            "factory_order_number, bid.BID_NUMBER AS BID_NUMBER, bid.BID_STATUS AS BID_STATUS, "
                            "tbl.customer_id AS customer_id, tbl.customer_contact_id AS contact_id");
    // The head ends without a comma, so the list has to bring its own before its first field.
    if (!selectList.trimmed().isEmpty())
        q.sql << selectList.trimmed();
    // A customer table is joined only when its alias is used.
    const QString used = selectList + u'\n' + b.where;
    const struct
    {
        const char *alias, *join;
    } joins[] = {{"cus", "cus.cus_id(+) = bid.cus_id"},
                 {"cusc", "cusc.cus_id(+) = tbl.customer_contact_id"},
                 {"fin", "fin.cus_id(+) = tbl.financier_id"},
                 {"finc", "finc.cus_id(+) = tbl.financier_contact_id"}};
    QString from = QStringLiteral("FROM NCAR_BID bid, vehicle_order tbl, CAR car");
    QStringList joinConditions;
    for (const auto &j : joins) {
        const QString alias = QLatin1String(j.alias);
        // The dot after the alias keeps "cusc." from counting as "cus.", and the word boundary
        // keeps out longer names that merely end in the alias.
        const QRegularExpression usedAlias(QStringLiteral("\\b%1\\.").arg(alias), QRegularExpression::CaseInsensitiveOption);
        if (!usedAlias.match(used).hasMatch())
            continue;
        // Table and join condition are added together; a table without its condition would
        // multiply the rows.
        from += QStringLiteral(", CUSTOMER %1").arg(alias);
        joinConditions << QLatin1String(j.join);
    }
    q.sql << from;
    // The (+) on both car conditions keeps a quotation whose car is not found or is deleted. The
    // vehicle_order join has none, so a quotation without its order row is not listed.
    q.sql << QStringLiteral("WHERE bid.NCAR_BASIC_DATAS_ID = tbl.BASIC_DATA_ID AND car.deleted(+) IS NULL AND "
                            "car.CAR_GUID(+) = GET_NCAR_GUID_BY_ORDERNO(bid.OWN_ORDER_NUMBER)");
    for (const QString &j : joinConditions)
        q.sql << QStringLiteral("AND ") + j;
    // Only the quotations of users working at this site alone.
    if (c.onlyCustypeCodeForSite > 0)
        q.sql << QStringLiteral("AND NOT EXISTS (SELECT 1 FROM cus_link_site s WHERE s.cus_link_id = bid.bid_usr AND "
                                "s.site_id <> self_site) AND (SELECT COUNT(*) FROM cus_link_site s WHERE "
                                "s.cus_link_id = bid.bid_usr AND s.site_id = self_site) = 1");
    if (!b.where.trimmed().isEmpty()) {
        // WHERE is already written, so each line must start with AND. A condition therefore has to
        // stay on one line: its continuation would get an AND of its own.
        for (QString line : b.where.split(u'\n', Qt::SkipEmptyParts)) {
            line = line.trimmed();
            if (!line.startsWith(QLatin1String("AND "), Qt::CaseInsensitive))
                line.prepend(QStringLiteral("AND "));
            q.sql << line;
        }
    }
    q.params = b.textParams();
    q.description = b.description;
    return q;
}

} // namespace qiro::vhc
