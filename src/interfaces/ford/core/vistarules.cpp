/*
 * Turns what a user typed or a server answered into search text, request values and display
 * strings, with each result built from the arguments alone. The search starts from a fixed select
 * and appends one condition for each filter that is set, while the typed value goes under the same
 * name into the parameter list, so text and list must grow together. The live request and the
 * reading of member ids both go through the JSON helpers. No state is kept between calls, so the
 * functions can run in any order.
 */
#include "interfaces/ford/core/vistarules.h"

#include "base/jsondoc.h"

namespace qiro::ford {

namespace {

// Only the operator and the name are put into the statement; the day travels as a value set to
// midnight.
void addDay(QString &sql, const char *op, const char *name, const QDate &day, TVistaSearchSql &out)
{
    if (!day.isValid())
        return;
    sql += QStringLiteral("\nand v.documentdate %1 :%2").arg(QLatin1String(op), QLatin1String(name));
    out.params.append({QLatin1String(name), QDateTime(day, QTime(0, 0))});
}

void addLike(QString &sql, const char *column, const char *name, const QString &value, TVistaSearchSql &out)
{
    if (value.trimmed().isEmpty())
        return;
    sql += QStringLiteral("\nand %1 like :%2").arg(QLatin1String(column), QLatin1String(name));
    out.params.append({QLatin1String(name), value.trimmed().toUpper()});
}

} // namespace

TVistaSearchSql VistaSearchSql(const TVistaSearchFilter &filter)
{
    TVistaSearchSql out;
    // The left joins keep records without a vehicle order or status, and "where 1 = 1" lets each
    // later condition begin with "and".
    QString sql = QStringLiteral(
        "select v.*, v.build_details build_text, o.own_order_number, o.basic_data_id, o.orbitnumber "
        "paired_orbitnumber,\n"
        "  paramsname('VISTASTATUS', null, s.vistastatus_id) vistastat_str\n"
        "from vistaotd v\n"
        "left join vehicle_order o on o.orbitnumber = v.orbitnumber and o.bid is null\n"
        "left join vistastatus s on s.vistastatus_code = v.statuscode\n"
        "where 1 = 1");
    // 1 to 31 March becomes >= 1 March 00:00 and < 1 April 00:00, so a record of 31 March at 17:00
    // is found.
    addDay(sql, ">=", "date_from", filter.dateFrom, out);
    // The upper bound takes the whole day.
    addDay(sql, "<", "date_to", filter.dateTo.isValid() ? filter.dateTo.addDays(1) : QDate(), out);
    addLike(sql, "v.dealerordernumber", "dealerordernumber", filter.factoryOrderNumber, out);
    addLike(sql, "v.vin", "vin", filter.vin, out);
    addLike(sql, "v.orbitnumber", "orbitnumber", filter.orbitNumber, out);
    // A given version wins over the deleted filter: that exact version is found even when it is
    // deleted.
    if (!filter.orbitVersion.trimmed().isEmpty()) {
        sql += QStringLiteral("\nand v.orderversion = :orderversion");
        out.params.append({QStringLiteral("orderversion"), filter.orbitVersion.trimmed()});
    } else if (!filter.deletedToo) {
        sql += QStringLiteral("\nand v.deleted is null");
    }
    // After the left join a null here means that no order without a bid matched the record.
    if (filter.unpairedOnly)
        sql += QStringLiteral("\nand o.orbitnumber is null");
    sql += QStringLiteral("\norder by v.documentdate, v.orbitnumber, v.orderversion");
    out.sql = sql;
    return out;
}

QVariant VistaInterfaceRequest(const QString &orbitNumber, const QString &orbitVersion)
{
    NamedValueDocument doc;
    doc.put(QStringLiteral("orbitNo"), orbitNumber);
    const QString version = orbitVersion.trimmed();
    if (!version.isEmpty() && version != u"0")
        doc.put(QStringLiteral("orbitVersion"), version);
    else
        doc.put(QStringLiteral("latest"), QStringLiteral("Y"));
    return doc;
}

QString VistaEngineNumber(const QString &vin)
{
    return vin.size() == 17 ? vin.right(7) : QString();
}

QString VistaPaymentText(const QString &type, const QString &cardType, const QString &lastFourDigits)
{
    QString text = type;
    if (cardType.trimmed().isEmpty())
        return text;
    text += QStringLiteral(" ( ") + cardType;
    if (!lastFourDigits.trimmed().isEmpty())
        text += QStringLiteral(" ***") + lastFourDigits;
    return text + QStringLiteral(" )");
}

QStringList VistaMemberIds(const QString &details)
{
    QVariant doc;
    if (!JsonParseVar(details, doc))
        return {};
    const QVariant value = JsonReadVar(JsonReadVar(doc, QStringLiteral("result")), QStringLiteral("memberIds"));
    QString ids;
    // A count of zero or more is taken as an array; otherwise the value is read as one text.
    if (JsonCount(value) >= 0) {
        // Written as an array: its items as the list.
        QStringList items;
        for (int i = 0; i < JsonCount(value); ++i) {
            QVariant item;
            JsonGetItem(value, i, item);
            items << JsonToStrDef(item);
        }
        ids = items.join(QLatin1Char(','));
    } else {
        ids = JsonToStrDef(value);
    }
    QStringList out;
    // The text ["12","34"] splits into ["12" and "34"], which the removals turn into 12 and 34.
    for (QString id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        id.remove(QLatin1Char('"')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (!id.trimmed().isEmpty())
            out << id.trimmed();
    }
    return out;
}

} // namespace qiro::ford
