/*
 * Assembles the SELECT for one dimension as text, without running it. The names are checked first,
 * then the filter is built, and last the columns, table, filter and ordering are joined. The
 * result is cleared at the start and assigned at the end, so a refusal at any check leaves it
 * empty.
 */
#include "accounting/core/kmdimensionsql.h"

#include <QStringList>

bool KMIsPlainSqlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    // isLetterOrNumber also accepts accented and other non-ASCII letters; the limit of 128 keeps
    // those out.
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

namespace {

// The posting-row ids as whole numbers joined by commas; false for anything else.
bool integerList(const QString &text, QString &out)
{
    QStringList ids;
    // Empty parts are dropped and numbers rewritten, so "12,,007" becomes "12, 7". A part of
    // blanks alone is not empty and fails the conversion.
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = item.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        ids << QString::number(id);
    }
    // No rows: a list that matches nothing.
    out = ids.isEmpty() ? QStringLiteral("null") : ids.join(QStringLiteral(", "));
    return true;
}

} // namespace

bool KMBuildDimensionValueSql(const TDimenzioLeiroRec &dim, int workingYear, const QString &postingRowIds,
                              QString &sql)
{
    sql.clear();
    if (!KMIsPlainSqlName(dim.TN))
        return false;
    // A column is checked here when its type code is C or N, because just then its name is written
    // into the column list.
    const bool typedId = dim.IT == u'C' || dim.IT == u'N';
    if (typedId && !KMIsPlainSqlName(dim.IO))
        return false;
    auto typed = [](QChar t) { return t == u'C' || t == u'N'; };
    if ((typed(dim.OT1) && !KMIsPlainSqlName(dim.ON1)) || (typed(dim.OT2) && !KMIsPlainSqlName(dim.ON2)))
        return false;

    QString filter;
    // The chart of accounts is filtered by year alone; postingRowIds is not parsed in this branch.
    if (dim.TN.toUpper() == QLatin1String("FOKONYVI_KARTON")) {
        filter = QStringLiteral(" where FKV_ERVENYESSEGIEV = ") + QString::number(workingYear) + u' ';
    } else {
        // The join below writes these three names whatever the type codes are, so IO is checked
        // here even when it was skipped above.
        QString ids;
        if (!KMIsPlainSqlName(dim.WT) || !KMIsPlainSqlName(dim.WO) || !KMIsPlainSqlName(dim.IO) ||
            !integerList(postingRowIds, ids))
            return false;
        filter = QStringLiteral(", ") + dim.WT + QStringLiteral(" where ") + dim.WO + QStringLiteral(" = ") +
                 dim.IO + QStringLiteral("  and fkv_id  in ( ") + ids +
                 QStringLiteral(" ) and kont_status = 'K' ");
        if (dim.WT.toUpper() == QLatin1String("FKV_FORGALOM"))
            filter += QStringLiteral(" and ki_javit is null and kit_javit is null ");
    }

    QString text = QStringLiteral("select distinct ");
    if (dim.IT == u'C')
        text += QStringLiteral(" rtrim(") + dim.IO + QStringLiteral(") as id");
    else if (dim.IT == u'N')
        text += QStringLiteral(" to_char(") + dim.IO + QStringLiteral(") as id");
    // Both name columns are present for any type code, a blank literal standing in for an untyped
    // one, so o1 and o2 can be relied on by the reader and by the ordering.
    auto nameColumn = [](QChar type, const QString &column, const char *alias) {
        const QString as = QString::fromLatin1(alias);
        if (type == u'C')
            return QStringLiteral(",rtrim(") + column + QStringLiteral(") as ") + as;
        if (type == u'N')
            return QStringLiteral(",to_char(") + column + QStringLiteral(") as ") + as;
        return QStringLiteral(",' ' as ") + as;
    };
    text += nameColumn(dim.OT1, dim.ON1, "o1");
    text += nameColumn(dim.OT2, dim.ON2, "o2");
    text += QStringLiteral(" from ") + dim.TN + filter;
    // nlssort orders accented letters by the Hungarian alphabet. Numbers are compared as text too,
    // so 10 comes before 9.
    if (dim.OT1 == u'C')
        text += QStringLiteral(" order by nlssort(o1,'nls_sort=HUNGARIAN')");
    else if (dim.OT1 == u'N')
        text += QStringLiteral(" order by nlssort(to_char(o1),'nls_sort=HUNGARIAN')");
    else
        // Names that are neither text nor number sort plainly.
        text += QStringLiteral(" order by o1");
    sql = text;
    return true;
}
