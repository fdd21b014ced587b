/*
 * Finds a ledger account by matching a tray document's own values against the rows of jogcim_fkv.
 * PropertyDependentAccount picks which of the title's two dimension texts applies, has
 * TrayDimensionValues turn it into a key such as "12#AB#", and looks that key up together with the
 * title and side. Nothing is kept between calls: titles, dimension descriptions and document rows
 * are read afresh. An empty account stands for each case without a result, so the caller needs a
 * fallback of its own.
 */
#include "titleaccounts.h"

#include "arearows.h"
#include "database.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

bool hasColumn(Database &db, const QString &table, const QString &column)
{
    for (const QJsonObject &c : select(db, QStringLiteral("select name from pragma_table_info(:t)"), {{"t", table}}))
        if (text(c.value(QStringLiteral("name"))).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString TrayDimensionValues(Database &db, const QString &dimensionText, const TrayDocumentRef &document, bool *ok)
{
    *ok = false;
    QString values;
    // The place in the text is the dimension's id, counted from 1: "-K-L" reads dimensions 2 and
    // 4. A marked dimension without a description adds nothing, not even its "#".
    for (int at = 0; at < dimensionText.size(); ++at) {
        const QChar letter = dimensionText.at(at).toUpper();
        if (letter != u'K' && letter != u'L')
            continue;
        const QJsonObject dimension =
            firstRow(db,
                     QStringLiteral("select where_table, where_oszlop, id_tipus from dimenzio_leiro where dim_id = :d"),
                     {{"d", at + 1}});
        if (dimension.isEmpty())
            continue;
        // The names come from the dimension's description; they are taken only when they
        // name the document's own head or item table and one of its columns.
        const QString table = text(dimension.value(QStringLiteral("where_table"))).trimmed();
        const QString column = text(dimension.value(QStringLiteral("where_oszlop"))).trimmed();
        // The tmp_ prefix is cut off only for the comparison: a description naming
        // talca_szamla_fej fits a document in tmp_talca_szamla_fej, and the value is still read
        // from that staging table.
        auto sameTable = [&table](const QString &own) {
            QString plain = own;
            if (plain.startsWith(QLatin1String("tmp_"), Qt::CaseInsensitive))
                plain = plain.mid(4);
            return table.compare(plain, Qt::CaseInsensitive) == 0;
        };
        const bool head = sameTable(document.headTable);
        // Returns with ok still false and drops the values gathered so far, since a key short of
        // one dimension could match another row.
        if (!head && !sameTable(document.itemTable))
            return QString();
        const QString source = head ? document.headTable : document.itemTable;
        if (!hasColumn(db, source, column))
            return QString();
        const QJsonObject row =
            firstRow(db,
                     QStringLiteral("select %1 v from %2 where %3 = :k")
                         .arg(column, source, head ? document.headKey : document.itemKey),
                     {{"k", head ? document.headId : document.itemId}});
        const QJsonValue value = row.value(QStringLiteral("v"));
        const QString kind = text(dimension.value(QStringLiteral("id_tipus"))).trimmed().left(1).toUpper();
        QString piece;
        if (kind == QLatin1String("N")) {
            const qint64 number = integer(value);
            // A zero keeps its place as a bare "#", so the values after it do not shift.
            piece = number == 0 ? QString() : QString::number(number);
        } else {
            piece = text(value);
            while (piece.endsWith(u' '))
                piece.chop(1);
        }
        values += piece + u'#';
    }
    *ok = true;
    return values;
}

QString PropertyDependentAccount(Database &db, const QString &titleId, const QString &side,
                                 const TrayDocumentRef &document)
{
    const QJsonObject title = firstRow(
        db,
        QStringLiteral("select k_jogc_tipus, alternativ_enabled, k_alternativ_enabled, k_fkv_dimenziok, "
                       "k_jogc_k_dimenziok from k_jogcimek where k_jogc_id = :i"),
        {{"i", titleId}});
    if (title.isEmpty())
        return QString();
    // Invoice, internal voucher, bank and cash titles keep one set of rows without side;
    // the variant kinds one set a side.
    const QString kind = text(title.value(QStringLiteral("k_jogc_tipus"))).trimmed().toUpper();
    // The size is checked because contains() would also find an empty text, or a run of letters
    // such as "LB", in "SLBP".
    const bool unsided = kind.size() == 1 && QStringLiteral("SLBP").contains(kind);
    const bool credit = !unsided && side == QLatin1String("K");
    if (text(title.value(credit ? QStringLiteral("k_alternativ_enabled") : QStringLiteral("alternativ_enabled")))
            .trimmed()
            .toUpper() != QLatin1String("Y"))
        return QString();
    const QString dimensions =
        text(title.value(credit ? QStringLiteral("k_jogc_k_dimenziok") : QStringLiteral("k_fkv_dimenziok")));
    bool ok = false;
    const QString values = TrayDimensionValues(db, dimensions, document, &ok);
    // The text is empty when no dimension is marked; a document whose marked values are blank
    // still gives "#" and is looked up.
    if (!ok || values.isEmpty())
        return QString();
    // Unsided titles match only rows whose t_k is blank, sided ones only rows of the asked side.
    // Among several matching rows the lowest id wins.
    const QJsonObject match = firstRow(
        db,
        QStringLiteral("select fkv_szam from jogcim_fkv where rtrim(k_jogc_id) = rtrim(:i) and "
                       "(case when :u = 1 then nullif(trim(t_k), '') is null else t_k = :s end) and "
                       "rtrim(dim_values) = :v order by id limit 1"),
        {{"i", titleId}, {"u", unsided ? 1 : 0}, {"s", side}, {"v", values}});
    return text(match.value(QStringLiteral("fkv_szam"))).trimmed();
}

} // namespace qiro::server
