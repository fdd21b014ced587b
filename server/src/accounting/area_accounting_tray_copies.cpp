// The received copy of a booked tray document (in the temporary tray) against its booked
// copy: the search of their differences, the removal of either copy, the move of the
// received values into the books; and the server's proposal of posting lines for one tray
// item. Only a live accounting user changes anything; table and column names come from
// the kind's own list and the tables themselves, never from the caller.

#include "accountingclerk.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "clientreach.h"
#include "database.h"
#include "servererror.h"
#include "trayprepost.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qiro::server {

namespace {

const auto &kTrayKinds = TrayKinds();

// The kind of the letter; another letter names no tray document.
const TrayKind &trayKind(const ProcedureCall &call, const char *param)
{
    const QString k = text(call.value(param)).trimmed().toUpper();
    for (const TrayKind &t : kTrayKinds) {
        if (k == QLatin1String(t.kind))
            return t;
    }
    throw DatabaseError(QStringLiteral("ORA-20007: %1: unknown document kind %2").arg(call.name, k), -20007);
}

QString tableOf(const char *table, bool temporary)
{
    return (temporary ? QStringLiteral("tmp_") : QString()) + QLatin1String(table);
}

QStringList columnsOf(Database &db, const QString &table)
{
    QStringList out;
    for (const QJsonObject &c : select(db, QStringLiteral("select name from pragma_table_info('%1')").arg(table)))
        out << text(c.value(QStringLiteral("name"))).toLower();
    return out;
}

// The columns the booked table and its temporary twin share.
QStringList sharedColumns(Database &db, const char *table)
{
    const QStringList temporary = columnsOf(db, tableOf(table, true));
    QStringList out;
    for (const QString &c : columnsOf(db, tableOf(table, false))) {
        if (temporary.contains(c))
            out << c;
    }
    return out;
}

QString valueText(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', v.toDouble() == std::floor(v.toDouble()) ? 0 : 2);
    return text(v);
}

struct DiffWriter
{
    Database &db;
    QString kind, docId;
    int lang = 1, col = 0;

    void add(const QString &column, const QString &received, const QString &booked, const QString &item)
    {
        const QJsonObject caption =
            firstRow(db,
                     QStringLiteral("select caption from alter_data_caption where column_name = :c order by "
                                    "case when lang_id = :l then 0 else 1 end, lang_id limit 1"),
                     {{"c", column}, {"l", lang}});
        execute(db,
                QStringLiteral("insert into alter_data_table (alter_id, data_type, rec_id, alter_col, alter_scol, "
                               "alter_data_sold, alter_data_snew, torzs_rec_id) values (:id, :k, :r, :c, :s, :o, :n, :t)"),
                {{"id", nextKey(db, "alter_data_table", "alter_id")},
                 {"k", kind},
                 {"r", docId},
                 {"c", ++col},
                 {"s", caption.isEmpty() ? column : text(caption.value(QStringLiteral("caption")))},
                 {"o", received},
                 {"n", booked},
                 {"t", item.isEmpty() ? QJsonValue() : QJsonValue(item)}});
    }

    // One row's shared columns, received against booked (keys and the site aside).
    void compare(const QStringList &columns, const QJsonObject &received, const QJsonObject &booked,
                 const QString &item)
    {
        for (const QString &c : columns) {
            if (c.endsWith(QLatin1String("_id")) && (c.startsWith(QLatin1String("t_")) || c == QLatin1String("id")))
                continue;
            const QString r = valueText(received.value(c)), b = valueText(booked.value(c));
            if (r != b)
                add(c, r, b, item);
        }
    }
};

QList<QJsonObject> rowsOf(Database &db, const QString &table, const char *key, const QString &value)
{
    return select(db, QStringLiteral("select * from %1 where %2 = :v order by 1").arg(table, QLatin1String(key)),
                  {{"v", value}});
}

// BIZONYLAT_ELTERES_KERESO(PTYPE, PID, Plang_id): the document's difference rows afresh.
QJsonObject searchDifferences(Database &db, const ProcedureCall &call)
{
    requireLiveClerk(db, call);
    const QString letter = text(call.value("PTYPE")).trimmed().toUpper();
    if (std::none_of(std::begin(kTrayKinds), std::end(kTrayKinds),
                     [&](const TrayKind &k) { return letter == QLatin1String(k.kind); })) {
        execute(db, QStringLiteral("delete from alter_data_table where data_type = :k and rec_id = :r"),
                {{"k", letter}, {"r", call.value("PID")}});
        return {};
    }
    const TrayKind &t = trayKind(call, "PTYPE");
    DiffWriter w{db, text(call.value("PTYPE")).trimmed().toUpper(), text(call.value("PID"))};
    w.lang = qMax<qint64>(1, integer(call.value("Plang_id")));
    execute(db, QStringLiteral("delete from alter_data_table where data_type = :k and rec_id = :r"),
            {{"k", w.kind}, {"r", w.docId}});
    const QList<QJsonObject> received = rowsOf(db, tableOf(t.head, true), t.headKey, w.docId);
    const QList<QJsonObject> booked = rowsOf(db, tableOf(t.head, false), t.headKey, w.docId);
    if (received.isEmpty() || booked.isEmpty())
        return {};
    w.compare(sharedColumns(db, t.head), received.first(), booked.first(), QString());
    const QStringList itemColumns = sharedColumns(db, t.items);
    QMap<QString, QJsonObject> bookedItems;
    for (const QJsonObject &r : rowsOf(db, tableOf(t.items, false), t.headKey, w.docId))
        bookedItems.insert(text(r.value(QLatin1String(t.itemKey))), r);
    for (const QJsonObject &r : rowsOf(db, tableOf(t.items, true), t.headKey, w.docId)) {
        const QString key = text(r.value(QLatin1String(t.itemKey)));
        if (!bookedItems.contains(key)) {
            w.add(QStringLiteral("tetel"), key, QString(), key);
            continue;
        }
        w.compare(itemColumns, r, bookedItems.take(key), key);
    }
    for (auto it = bookedItems.cbegin(); it != bookedItems.cend(); ++it)
        w.add(QStringLiteral("tetel"), QString(), it.key(), it.key());
    return {};
}

QJsonObject deleteDifferences(Database &db, const ProcedureCall &call)
{
    requireLiveClerk(db, call);
    execute(db, QStringLiteral("delete from alter_data_table where data_type = upper(:k) and rec_id = :r"),
            {{"k", call.value("pData_TYPE")}, {"r", call.value("pRec_id")}});
    return {};
}

// The rows of a deleted document wait in torolt_talca_sor; the same deletion asked for
// again puts them back. Only the tables' own columns are written.
void keepDeletedRows(Database &db, const TrayKind &t, bool temporary, const QString &id)
{
    const QString store = temporary ? QStringLiteral("Y") : QStringLiteral("N");
    execute(db,
            QStringLiteral("delete from torolt_talca_sor where bizonylat = :id and tipus = :k and tmp = :t"),
            {{"id", id}, {"k", QLatin1String(t.kind)}, {"t", store}});
    for (const QString &table :
         {tableOf(t.head, temporary), tableOf(t.items, temporary), tableOf("fkv_forgalom", temporary)}) {
        for (const QJsonObject &row :
             select(db, QStringLiteral("select * from %1 where %2 = :id").arg(table, QLatin1String(t.headKey)),
                    {{"id", id}}))
            execute(db,
                    QStringLiteral("insert into torolt_talca_sor (tabla, bizonylat, tipus, tmp, sor) values "
                                   "(:tb, :id, :k, :t, :r)"),
                    {{"tb", table},
                     {"id", id},
                     {"k", QLatin1String(t.kind)},
                     {"t", store},
                     {"r", QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact))}});
    }
}

bool restoreDeletedRows(Database &db, const TrayKind &t, bool temporary, const QString &id)
{
    const QString store = temporary ? QStringLiteral("Y") : QStringLiteral("N");
    const QList<QJsonObject> kept =
        select(db,
               QStringLiteral("select tabla, sor from torolt_talca_sor where bizonylat = :id and tipus = :k and "
                              "tmp = :t order by rowid"),
               {{"id", id}, {"k", QLatin1String(t.kind)}, {"t", store}});
    if (kept.isEmpty())
        return false;
    // The kept lines go back only into an open period: a period closed since the deletion
    // takes none back.
    refuseClosedDays(db,
                     QStringLiteral("select json_extract(sor, '$.dim2_kont_datum') from torolt_talca_sor where "
                                    "bizonylat = :id and tipus = :k and tmp = :t and tabla = :tb"),
                     bindList({{"id", id}, {"k", QLatin1String(t.kind)}, {"t", store},
                               {"tb", tableOf("fkv_forgalom", temporary)}}),
                     CloseScope::Books, -20001);
    refuseClosedDays(db,
                     QStringLiteral("select json_extract(sor, '$.kont_afadat') from torolt_talca_sor where "
                                    "bizonylat = :id and tipus = :k and tmp = :t and tabla = :tb"),
                     bindList({{"id", id}, {"k", QLatin1String(t.kind)}, {"t", store},
                               {"tb", tableOf("fkv_forgalom", temporary)}}),
                     CloseScope::Vat, -20001);
    for (const QJsonObject &k : kept) {
        const QString table = text(k.value(QStringLiteral("tabla")));
        // The table comes from the document's own kind, never from the kept text.
        if (table != tableOf(t.head, temporary) && table != tableOf(t.items, temporary) &&
            table != tableOf("fkv_forgalom", temporary))
            continue;
        insertRow(db, table, QJsonDocument::fromJson(text(k.value(QStringLiteral("sor"))).toUtf8()).object());
    }
    execute(db,
            QStringLiteral("delete from torolt_talca_sor where bizonylat = :id and tipus = :k and tmp = :t"),
            {{"id", id}, {"k", QLatin1String(t.kind)}, {"t", store}});
    return true;
}

// Refuses (-20001, as the tray's windows know it) a document or item of the books with a
// booked line in a closed period, by the line's date or its VAT date.
void refuseBookedInClosedPeriod(Database &db, const char *keyColumn, const QString &id)
{
    for (const auto &[column, scope] : {std::pair{"dim2_kont_datum", CloseScope::Books},
                                        std::pair{"kont_afadat", CloseScope::Vat}})
        refuseClosedDays(db,
                         QStringLiteral("select %1 from fkv_forgalom where %2 = :id and kont_status = 'K'")
                             .arg(QLatin1String(column), QLatin1String(keyColumn)),
                         bindList({{"id", id}}), scope, -20001);
}

// DELETE_TALCA_BIZONYLAT(pKTS_ID, pTYPE, pfej, pTMP): with pfej "F" the whole document (or one
// tray item) of
// the temporary tray (pTMP "Y") or of the books, its posting lines with it. A whole
// document deleted before comes back when the same deletion is asked for again.
QJsonObject deleteTrayDocument(Database &db, const ProcedureCall &call)
{
    requireLiveClerk(db, call);
    if (text(call.value("pfej")).trimmed().toUpper() != QLatin1String("F"))
        throw DatabaseError(QStringLiteral("ORA-20040: %1: only a whole document is deleted").arg(call.name), -20040);
    const TrayKind &t = trayKind(call, "pTYPE");
    const bool temporary = text(call.value("pTMP")).trimmed().toUpper() == QLatin1String("Y");
    const QString id = text(call.value("pKTS_ID"));
    if (rowsOf(db, tableOf(t.head, temporary), t.headKey, id).isEmpty()) {
        if (restoreDeletedRows(db, t, temporary, id))
            return {};
        // One tray item: it leaves the tray with its posting lines; booked lines stay in
        // the books, so an item that has them is not deleted.
        if (rowsOf(db, tableOf(t.items, temporary), t.itemKey, id).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, id), -1403);
        const QJsonObject booked = firstRow(
            db,
            QStringLiteral("select count(*) n from %1 where %2 = :id and kont_status = 'K'")
                .arg(tableOf("fkv_forgalom", temporary), QLatin1String(t.itemKey)),
            {{"id", id}});
        if (integer(booked.value(QStringLiteral("n"))) != 0)
            throw DatabaseError(QStringLiteral("ORA-20045: %1: the item has booked lines").arg(call.name), -20045);
        for (const QString &table : {tableOf("fkv_forgalom", temporary), tableOf(t.items, temporary)})
            execute(db, QStringLiteral("delete from %1 where %2 = :id").arg(table, QLatin1String(t.itemKey)), {{"id", id}});
        return {};
    }
    // A document booked into a closed period stays (the tray's windows know the refusal by
    // its code -20001).
    refuseClosedDays(db,
                     QStringLiteral("select dim2_kont_datum from %1 where %2 = :id and kont_status = 'K'")
                         .arg(tableOf("fkv_forgalom", temporary), QLatin1String(t.headKey)),
                     bindList({{"id", id}}), CloseScope::Books, -20001);
    keepDeletedRows(db, t, temporary, id);
    for (const QString &table :
         {tableOf("fkv_forgalom", temporary), tableOf(t.items, temporary), tableOf(t.head, temporary)})
        execute(db, QStringLiteral("delete from %1 where %2 = :id").arg(table, QLatin1String(t.headKey)), {{"id", id}});
    return {};
}

// get_all_bizszama(pbiz_type, pbiz_fejid, ptmp): the numbers a tray document is known by,
// as the deletion question names it (a bank statement by its account and statement number).
QJsonObject documentNumbers(Database &db, const ProcedureCall &call)
{
    const TrayKind &t = trayKind(call, "pbiz_type");
    const bool temporary = text(call.value("ptmp")).trimmed().toUpper() == QLatin1String("Y");
    const QString numbers = QLatin1String(t.kind) == QLatin1String("B")
                                ? QStringLiteral("t_bankfej_bszamlaszam || ' / ' || t_bankfej_bizszama")
                            : QLatin1String(t.kind) == QLatin1String("P")
                                ? QStringLiteral("t_ptarfej_bizszama")
                                : QLatin1String(t.number);
    const QList<QJsonObject> rows =
        select(db,
               QStringLiteral("select %1 n from %2 where %3 = :id")
                   .arg(numbers, tableOf(t.head, temporary), QLatin1String(t.headKey)),
               {{"id", text(call.value("pbiz_fejid"))}});
    if (rows.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, text(call.value("pbiz_fejid"))),
                            -1403);
    return QJsonObject{{QStringLiteral("result"), text(rows.first().value(QStringLiteral("n")))}};
}

// GET_BIZONYLAT_TALCA_STAUS(pKTS_ID, pTYPE, pTMP): the tray state of the document in three
// characters ("K  " booked).
QJsonObject trayDocumentState(Database &db, const ProcedureCall &call)
{
    const TrayKind &t = trayKind(call, "pTYPE");
    const bool temporary = text(call.value("pTMP")).trimmed().toUpper() == QLatin1String("Y");
    const QList<QJsonObject> rows =
        select(db,
               QStringLiteral("select t_biz_all_azonosito s from %1 where %2 = :id")
                   .arg(tableOf(t.head, temporary), QLatin1String(t.headKey)),
               {{"id", text(call.value("pKTS_ID"))}});
    if (rows.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, text(call.value("pKTS_ID"))),
                            -1403);
    return QJsonObject{
        {QStringLiteral("result"), text(rows.first().value(QStringLiteral("s"))).trimmed().leftJustified(3, u' ', true)}};
}

// move_tmp_2_BOOK(pTYPE, pid): the received values over the booked copy; items the books
// lack are added.
QJsonObject moveReceivedIntoBooks(Database &db, const ProcedureCall &call)
{
    requireLiveClerk(db, call);
    const TrayKind &t = trayKind(call, "pTYPE");
    const QString id = text(call.value("pid"));
    auto copy = [&](const char *table, const char *key, const QString &where) {
        QStringList sets, columns;
        for (const QString &c : sharedColumns(db, table)) {
            columns << c;
            if (c != QLatin1String(key))
                sets << QStringLiteral("%1 = (select r.%1 from %2 r where r.%3 = %4.%3)")
                            .arg(c, tableOf(table, true), QLatin1String(key), tableOf(table, false));
        }
        execute(db,
                QStringLiteral("update %1 set %2 where %3 = :id and %4 in (select %4 from %5 where %3 = :id)")
                    .arg(tableOf(table, false), sets.join(QStringLiteral(", ")), where, QLatin1String(key),
                         tableOf(table, true)),
                {{"id", id}});
        execute(db,
                QStringLiteral("insert into %1 (%2) select %2 from %3 where %4 = :id and %5 not in (select %5 from %1)")
                    .arg(tableOf(table, false), columns.join(QStringLiteral(", ")), tableOf(table, true), where,
                         QLatin1String(key)),
                {{"id", id}});
    };
    const QList<QJsonObject> received = rowsOf(db, tableOf(t.head, true), t.headKey, id);
    if (received.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, id), -1403);
    // Neither a document booked into a closed period nor one received for a closed one is
    // changed in the books.
    refuseBookedInClosedPeriod(db, t.headKey, id);
    refuseClosedDay(db, received.first().value(QLatin1String(t.date)), CloseScope::Books, -20001);
    copy(t.head, t.headKey, QLatin1String(t.headKey));
    copy(t.items, t.itemKey, QLatin1String(t.headKey));
    return {};
}

// ELOKONTIROZ_EGYBIZ(pfej_ID, pbiz_id, ptype, ptmp): proposes the posting lines of one tray
// item as the pre-posting batch proposes them (the partner's account, the title's account
// and the VAT line), replacing the item's lines not yet booked; the document's items
// without any line get theirs too, so that the document can be booked as proposed. An item
// with a booked line gets no proposal (-20045), nor one the proposal gives no line, nor a
// document whose proposed lines fall into a closed ledger period (refused as its booking is).
QJsonObject prePostItem(Database &db, const ProcedureCall &call)
{
    const qint64 clerk = requireLiveClerk(db, call);
    const TrayKind &t = trayKind(call, "ptype");
    const bool temporary = text(call.value("ptmp")).trimmed().toUpper() == QLatin1String("Y");
    QString head = text(call.value("pfej_ID"));
    if (head.startsWith(QLatin1Char('*')))
        head = head.mid(1);
    const QString item = text(call.value("pbiz_id"));
    const QString postings = tableOf("fkv_forgalom", temporary);
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select i.k_jogc_id title, j.k_jogc_fkvszam fkv from %1 i join %2 h on h.%3 = i.%3 left join k_jogcimek j on "
                       "j.k_jogc_id = i.k_jogc_id where i.%4 = :item and h.%3 = :head")
            .arg(tableOf(t.items, temporary), tableOf(t.head, temporary), QLatin1String(t.headKey),
                 QLatin1String(t.itemKey)),
        {{"item", item}, {"head", head}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, item), -1403);
    const QJsonObject booked = firstRow(
        db, QStringLiteral("select count(*) n from %1 where %2 = :item and kont_status = 'K'").arg(postings, QLatin1String(t.itemKey)),
        {{"item", item}});
    if (integer(booked.value(QStringLiteral("n"))) != 0)
        throw DatabaseError(QStringLiteral("ORA-20045: %1: the item has booked lines").arg(call.name), -20045);
    const auto refuse = [] {
        throw DatabaseError(QStringLiteral("ORA-20046: A tétel jogcíméhez nincs főkönyvi szám rendelve, ezért nem "
                                           "előkontírozható. Adjon a tételnek jogcímet, vagy kontírozza kézzel."),
                            -20046);
    };
    // The proposal is the batch's, whether or not the item's title names an account (a cash
    // or bank item takes the money account and the partner's, an internal use the cost
    // against the stock): one document gets one proposal wherever it is asked for, and the
    // item is refused only when it gets no line.
    inSavepoint(db, QStringLiteral("prePostItem"), [&] {
        ProposeTrayPostings(db, QLatin1String(t.kind), head, clerk, TrayProposalScope{temporary, item});
        const QJsonObject proposed = firstRow(
            db,
            QStringLiteral("select count(*) n from %1 where %2 = :item and kont_status = 'N'")
                .arg(postings, QLatin1String(t.itemKey)),
            {{"item", item}});
        if (integer(proposed.value(QStringLiteral("n"))) == 0)
            refuse();
        // A proposal that could never be booked is not staged: lines dated into a closed
        // ledger period (year, period or module close) are refused here as the booking
        // refuses them, and none of them stays behind in the tray. The VAT date is left to
        // the booking: a closed VAT month is declared, and its document may still have its
        // lines proposed and corrected before it is booked on a later VAT date.
        refuseClosedDays(db,
                         QStringLiteral("select dim2_kont_datum from %1 where %2 = :head and kont_status = 'N' and "
                                        "nvl(bizonylattipus, ' ') <> 'N'")
                             .arg(postings, QLatin1String(t.headKey)),
                         bindList({{"head", head}}));
    });
    return {};
}

// all_bedolg_ellenor(ptype, pid, pfej): whether a received document came in whole. A head
// marked incomplete ("H") reports the missing partner by the kind's problem index and
// names itself; a whole one reports 0.
QJsonObject checkReceivedDocument(Database &db, const ProcedureCall &call)
{
    const TrayKind &t = trayKind(call, "ptype");
    const QJsonObject head = firstRow(
        db, QStringLiteral("select %2 id, t_biz_all_azonosito mark from %1 where %2 = :id")
                .arg(tableOf(t.head, true), QLatin1String(t.headKey)),
        {{"id", call.value("pid")}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, text(call.value("pid"))),
                            -1403);
    static const struct
    {
        const char *kind;
        int partnerProblem;
    } problems[] = {{"S", 4}, {"L", 4}, {"P", 3}, {"B", 2}, {"E", 1}};
    int error = 0;
    if (text(head.value(QStringLiteral("mark"))).trimmed() == QLatin1String("H")) {
        for (const auto &p : problems) {
            if (QLatin1String(t.kind) == QLatin1String(p.kind))
                error = p.partnerProblem;
        }
    }
    return QJsonObject{{QStringLiteral("wERROR"), error},
                       {QStringLiteral("wkod"), error ? text(head.value(QStringLiteral("id"))) : QString()}};
}

// UPDATE_BIZONYLAT_JOGCIM(pfej_ID, pbiz_id, ptype, pk_jogc_id): the tray item of the
// document gets the title.
QJsonObject updateItemTitle(Database &db, const ProcedureCall &call, bool temporary)
{
    requireLiveClerk(db, call);
    const TrayKind &t = trayKind(call, "ptype");
    if (firstRow(db, QStringLiteral("select k_jogc_id from k_jogcimek where k_jogc_id = :j"),
                 {{"j", call.value("pk_jogc_id")}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20047: %1: unknown title %2").arg(call.name, text(call.value("pk_jogc_id"))),
                            -20047);
    QString head = text(call.value("pfej_ID"));
    if (head.startsWith(QLatin1Char('*')))
        head = head.mid(1);
    const QString table = tableOf(t.items, temporary);
    const QString where = QStringLiteral("%1 = :item and %2 = :head").arg(QLatin1String(t.itemKey), QLatin1String(t.headKey));
    // The title of an item booked into a closed period stays as it was booked.
    if (!temporary)
        refuseBookedInClosedPeriod(db, t.itemKey, text(call.value("pbiz_id")));
    if (firstRow(db, QStringLiteral("select 1 x from %1 where %2").arg(table, where),
                 {{"item", call.value("pbiz_id")}, {"head", head}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, text(call.value("pbiz_id"))),
                            -1403);
    execute(db, QStringLiteral("update %1 set k_jogc_id = :j where %2").arg(table, where),
            {{"j", call.value("pk_jogc_id")}, {"item", call.value("pbiz_id")}, {"head", head}});
    return {};
}

void setupTrayCopies(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("BIZONYLAT_ELTERES_KERESO"), declaredWrites(), &searchDifferences);
    db.registerProcedure(QStringLiteral("DEL_ALTER_DATA"), declaredWrites(), &deleteDifferences);
    db.registerProcedure(QStringLiteral("DELETE_TALCA_BIZONYLAT"), declaredWrites(), &deleteTrayDocument);
    db.registerProcedure(QStringLiteral("delete_dup_tmp_talca_bizonylat"), declaredWrites(), &deleteTrayDocument);
    db.registerProcedure(QStringLiteral("move_tmp_2_BOOK"), declaredWrites(), &moveReceivedIntoBooks);
    db.registerProcedure(QStringLiteral("get_all_bizszama"), anyUser(AnyUser::Lookup), &documentNumbers);
    db.registerProcedure(QStringLiteral("GET_BIZONYLAT_TALCA_STAUS"), anyUser(AnyUser::Lookup), &trayDocumentState);
    db.registerProcedure(QStringLiteral("ELOKONTIROZ_EGYBIZ"), declaredWrites(), &prePostItem);
    db.registerProcedure(QStringLiteral("all_bedolg_ellenor"), anyUser(AnyUser::Lookup, "whether a received document is processed"), &checkReceivedDocument);
    db.registerProcedure(QStringLiteral("UPDATE_BIZONYLAT_JOGCIM"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return updateItemTitle(d, c, false); });
    db.registerProcedure(QStringLiteral("TMP_UPDATE_BIZONYLAT_JOGCIM"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return updateItemTitle(d, c, true); });
    // The accounting user's register row says who changes the trays and the books; the right
    // of the window that does says that he may: the posting window's (and the differences
    // window it opens), of the staging tray the pre-posting batch's too, and for a deletion
    // the query window's deletion right besides.
    const RightNeed booked{bookingRights(false)};
    const RightNeed staged{bookingRights(true)};
    const RightNeed deletion{bookingRights(true) << QStringLiteral("konyvfunc_talca_biz_del")};
    requireRightsFor(db, {{"BIZONYLAT_ELTERES_KERESO", booked},
                          {"DEL_ALTER_DATA", booked},
                          {"move_tmp_2_BOOK", booked},
                          {"UPDATE_BIZONYLAT_JOGCIM", booked},
                          {"TMP_UPDATE_BIZONYLAT_JOGCIM", staged},
                          {"ELOKONTIROZ_EGYBIZ", staged},
                          {"DELETE_TALCA_BIZONYLAT", deletion},
                          {"delete_dup_tmp_talca_bizonylat", deletion}});
}

const AreaRegistration trayCopiesArea("accounting_tray_copies", &setupTrayCopies);

} // namespace

} // namespace qiro::server
