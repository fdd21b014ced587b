/*
 * Builds the lost sales query as twelve lines of text with its parameters and grid columns, and
 * holds the rules for the value boxes and for reclassifying a row. The query has two levels: the
 * inner select, named x, filters and groups the raw rows, and the outer one turns their keys into
 * display values. Each chosen dimension therefore adds a piece to both levels, and the values
 * follow the dimensions in each. The finished query also records whether its rows carry an id and
 * a type, which CanReclassifyLostSale asks for later.
 */
#include "parts/core/lostsales.h"

#include <QDateTime>
#include <QMetaType>
#include <QTime>
#include <QVariant>

namespace qiro::parts {

namespace {

struct TDimension
{
    // Outer and inner pieces end with a comma so that they can be strung together; where no value
    // follows, stripLastComma takes the last one off.
    const char *outer;
    const char *inner;
    // The field names repeat the column aliases of the outer piece.
    QList<TLostSalesColumn> columns;
};

const TDimension &dimension(int position)
{
    // The entries stand in the order of TLostSaleDimension and are picked by index, so both must
    // change together. The position is not checked here; BuildLostSalesQuery skips those out of
    // range first.
    static const TDimension table[lsdCount] = {
        {"artnumber(x.art_id) artnumber, artname(def_language,x.art_id) artname, unitname(def_language, x.art_id) "
         "unitname,",
         "l.art_id,",
         {{QStringLiteral("artnumber"), 100, 1003103, "Cikkszám"},
          {QStringLiteral("artname"), 200, 1003104, "Megnevezés"},
          {QStringLiteral("unitname"), 60, 1003107, "Me."}}},
        {"x.lost_date,", "l.lost_date,", {{QStringLiteral("lost_date"), 125, 1003263, "Dátum"}}},
        {"x.lost_sale_type_id, paramsname('lost_sale_type', def_language, x.lost_sale_type_id ) type_desc,",
         "l.lost_sale_type_id,",
         {{QStringLiteral("type_desc"), 200, 1012313, "Elveszett ügylet típus"}}},
        {"GET_USER_NAME(x.usr_id ) username,", "l.usr_id,", {{QStringLiteral("username"), 150, 1005687, "Ügyintéző"}}},
        {"freestore(x.art_id) freestore,", "", {{QStringLiteral("freestore"), 50, 1002246, "Szabad készlet"}}},
        {"x.file_name,", "sl.file_name,", {{QStringLiteral("file_name"), 150, 1002247, "Import file"}}},
    };
    return table[position];
}

QString keyCondition(const char *column, const QList<int> &keys)
{
    // An empty list means no restriction, and the caller leaves the empty text out. Key 5 gives
    // "l.usr_id = 5", keys 5 and 7 give "l.usr_id in (5,7)".
    if (keys.isEmpty())
        return QString();
    if (keys.size() == 1)
        return QString::fromLatin1(column) + QStringLiteral(" = ") + QString::number(keys.first());
    QStringList list;
    for (int k : keys)
        list << QString::number(k);
    return QString::fromLatin1(column) + QStringLiteral(" in (") + list.join(u',') + u')';
}

// A value list after a dimension list that does not end with a comma needs a leading
// comma.
QString afterDimensions(const QString &dimensions, const QString &values)
{
    if (values.isEmpty() || dimensions.isEmpty() || dimensions.endsWith(u','))
        return values;
    return u',' + values;
}

QString stripLastComma(QString list)
{
    list = list.trimmed();
    if (list.endsWith(u','))
        list.chop(1);
    return list;
}

} // namespace

QStringList LostSalesTemplate()
{
    // BuildLostSalesQuery fills the empty lines by index: 1 and 2 are the outer dimensions and
    // values, 5 and 6 the inner ones, 8 the tables, 9 the conditions, 10 the grouping. A line
    // added here would shift them all.
    return {QStringLiteral("select"), QString(), QString(), QStringLiteral("from"), QStringLiteral("( select"),
            QString(),                QString(), QStringLiteral("From"), QString(), QString(),
            QString(),                QStringLiteral(") x")};
}

QStringList LostSalesDimensionNames()
{
    return {QStringLiteral("Cikk"),      QStringLiteral("Dátum"),          QStringLiteral("Elveszett ügylet típus"),
            QStringLiteral("Ügyintéző"), QStringLiteral("Szabad készlet"), QStringLiteral("Import file")};
}

TLostSalesQuery BuildLostSalesQuery(const TLostSalesCriteria &c)
{
    TLostSalesQuery q;
    QString from = QStringLiteral("lost_sales l ");
    QStringList where{QStringLiteral("where l.site_id = self_site")};
    // Set once a condition uses the alias a; only then is the article table joined. A single
    // article is matched on l.art_id and needs no join.
    bool article = false;
    if (c.articleId > 0) {
        where << QStringLiteral("l.art_id = :part_id");
        q.params.insert(QStringLiteral("part_id"), c.articleId);
    } else if (c.artGroupId > 0) {
        where << QStringLiteral("a.artgroup_id = :artgroup_id");
        q.params.insert(QStringLiteral("artgroup_id"), c.artGroupId);
        article = true;
    } else {
        if (!c.articleText.trimmed().isEmpty()) {
            where << QStringLiteral("nls_upper(a.art_number, 'nls_sort = '||:psort) like nls_upper(:part, 'nls_sort "
                                    "= '||:psort)||'%'");
            q.params.insert(QStringLiteral("part"), c.articleText.trimmed());
            // The sort name is bound into both nls_upper calls, so the stored number and the typed
            // text are upper-cased by the same language rules.
            q.params.insert(QStringLiteral("psort"), c.sortName);
            article = true;
        }
        if (!c.brandIds.isEmpty()) {
            QStringList terms;
            for (int brand : c.brandIds)
                terms << QStringLiteral("is_artgroup_brand(a.artgroup_id, %1) is not null").arg(brand);
            where << (terms.size() == 1 ? terms.first() : u'(' + terms.join(QStringLiteral(" or ")) + u')');
            article = true;
        }
    }
    if (article) {
        from = QStringLiteral("article a, ") + from;
        where << QStringLiteral("a.art_id = l.art_id");
    }
    if (c.from.isValid()) {
        where << QStringLiteral("l.lost_date >= :date_from");
        q.params.insert(QStringLiteral("date_from"), c.from.startOfDay());
    }
    if (c.to.isValid()) {
        // The whole of the last day: 0.99999 of a day after its start.
        where << QStringLiteral("l.lost_date <= :date_to");
        // This ends about 0.86 seconds before the next midnight.
        q.params.insert(QStringLiteral("date_to"), c.to.startOfDay().addMSecs(qint64(0.99999 * 86400000.0)));
    }
    for (const QString &k : {keyCondition("l.usr_id", c.userIds), keyCondition("l.lost_sale_type_id", c.typeIds)})
        if (!k.isEmpty())
            where << k;

    QString outer, inner;
    bool articleSeen = false;
    // The order matters: article then free stock keeps both, while free stock then article drops
    // the free stock, whose outer piece reads x.art_id from the article's inner piece.
    for (int position : c.dimensions) {
        if (position < 0 || position >= lsdCount)
            continue;
        // Free stock is the stock of the article shown before it; the import file is a
        // property of single rows.
        if (position == lsdFreeStock && !articleSeen)
            continue;
        if (position == lsdFile && !c.byItems)
            continue;
        const TDimension &d = dimension(position);
        outer += QString::fromUtf8(d.outer) + u' ';
        inner += QString::fromUtf8(d.inner) + u' ';
        q.columns += d.columns;
        if (position == lsdArticle)
            articleSeen = true;
        if (position == lsdType)
            q.hasType = true;
        if (position == lsdFile) {
            // The (+) is Oracle's outer join: lost sales without an import log row stay in the
            // list with an empty file name.
            from += QStringLiteral(", sprint_log sl ");
            where << QStringLiteral("sl.id(+) = l.sprint_log_id");
        }
    }
    QString outerValues, innerValues;
    const auto addValue = [](QString &list, const QString &part) {
        list = list.isEmpty() ? part : list + QStringLiteral(", ") + part;
    };
    if (c.quantity) {
        // Single rows show their own quantity, grouped rows the sum. With only the date as
        // dimension, the grouped inner select reads "l.lost_date, sum(l.quantyty) q" and is
        // grouped by l.lost_date.
        addValue(innerValues, c.byItems ? QStringLiteral("l.quantyty q") : QStringLiteral("sum(l.quantyty) q"));
        addValue(outerValues, QStringLiteral("x.q quantity"));
        q.columns << TLostSalesColumn{QStringLiteral("quantity"), 50, 1003191, "Mennyiség"};
    }
    QString grouping;
    if (c.byItems) {
        addValue(innerValues, QStringLiteral("l.id"));
        addValue(outerValues, QStringLiteral("x.id"));
        q.hasId = true;
    } else {
        if (c.searchCount) {
            addValue(innerValues, QStringLiteral("count(*) selno"));
            addValue(outerValues, QStringLiteral("x.selno"));
            q.columns << TLostSalesColumn{QStringLiteral("selno"), 50, 1012315, "Keresések száma"};
        }
        // The inner dimension list serves as the group by list too, so an inner piece must hold
        // plain columns without aliases.
        const QString groups = stripLastComma(inner);
        if (!groups.isEmpty())
            grouping = QStringLiteral("group by ") + groups;
    }
    // The grouped rows need at least one value; with no dimension and no value the
    // outer list would be empty.
    if (outerValues.isEmpty() && stripLastComma(outer).isEmpty()) {
        // There is no group by in this case, so the count comes back as a single row.
        innerValues = QStringLiteral("count(*) selno");
        outerValues = QStringLiteral("x.selno");
        q.columns << TLostSalesColumn{QStringLiteral("selno"), 50, 1012315, "Keresések száma"};
    }
    // Without a value the dimension lists end without their last comma.
    if (outerValues.isEmpty()) {
        outer = stripLastComma(outer);
        inner = stripLastComma(inner);
    }

    q.lines = LostSalesTemplate();
    q.lines[1] = outer.trimmed();
    q.lines[2] = afterDimensions(q.lines[1], outerValues);
    q.lines[5] = inner.trimmed();
    q.lines[6] = afterDimensions(q.lines[5], innerValues);
    q.lines[8] = from.trimmed();
    q.lines[9] = where.join(QStringLiteral(" and "));
    q.lines[10] = grouping;
    return q;
}

TLostSalesValues ApplyLostSalesValueRule(TLostSalesValues v, TLostSalesValueBox box)
{
    // Two rules hold together: single rows and the search count exclude each other, and at least
    // one box stays ticked. With only the search count ticked, unticking it turns the quantity on;
    // with only the quantity ticked, unticking it turns the search count on.
    switch (box) {
    case lsvByItems:
        if (v.byItems)
            v.searchCount = false;
        else if (!v.quantity && !v.searchCount)
            v.searchCount = true;
        break;
    case lsvSearchCount:
        if (v.searchCount)
            v.byItems = false;
        else
            v.quantity = true;
        break;
    case lsvQuantity:
        if (!v.quantity && !v.byItems)
            v.searchCount = true;
        break;
    }
    return v;
}

bool CanReclassifyLostSale(const TLostSalesQuery &query, qint64 id, int typeId)
{
    // hasId is set only for single rows and hasType only when the type dimension is shown, so the
    // list must have been built with both.
    return query.hasId && query.hasType && id > 0 && (typeId == 3 || typeId == 7);
}

QString LostSaleReclassifySql()
{
    // The block commits by itself, so the caller cannot roll the change back. It finds the row by
    // id alone and does not look at its type; CanReclassifyLostSale has to be asked beforehand.
    return QStringLiteral("begin update lost_sales set lost_date = sysdate, lost_sale_type_id = 1, usr_id = "
                          "get_aktusr_id, sprint_log_id = null, quantyty = 1 where id = :id; commit; end;");
}

} // namespace qiro::parts
