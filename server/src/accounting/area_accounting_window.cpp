// The posting window's own procedures on the turnover rows of a tray document: the
// deletion of a line not yet booked (on the turnover table or its temporary twin), the
// reversal of a booked line, the booking of a document's lines and the bookings begun and
// not finished, which closing the window withdraws, and the settlement of a document's
// recorded links. Only a live accounting
// user changes lines; a booked line is never deleted, and a line is reversed once.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "clientreach.h"
#include "compatfunctions.h"
#include "database.h"
#include "ledgerlines.h"
#include "serverclock.h"
#include "servererror.h"
#include "trayprepost.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <cmath>

namespace qiro::server {

namespace {

qint64 windowAccountingUser(Database &db, const ProcedureCall &call)
{
    noteRightAsked();
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select k.k_ugyi_id id from k_ugyintezok k join users u on "
                                "u.username = k.login_name where u.user_id = :u and k.deleted is null"),
                 {{"u", call.userId}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: %1: the user is no accounting user").arg(call.name),
                            -20001);
    return integer(row.value(QStringLiteral("id")));
}

QJsonObject windowPostingRow(Database &db, const ProcedureCall &call, const QString &table)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select kont_status, ki_javit, kit_javit from %1 where kont_id = :k").arg(table),
        {{"k", call.value("pKONT_ID")}});
    if (row.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-01403: no data found (%1 %2)").arg(call.name, text(call.value("pKONT_ID"))),
            -1403);
    return row;
}

// A line of a closed period is neither deleted nor reversed.
void refuseClosedLine(Database &db, const QString &table, const QJsonValue &lineId)
{
    refuseClosedDays(db, QStringLiteral("select dim2_kont_datum from %1 where kont_id = :k").arg(table),
                     bindList({{"k", lineId}}));
}

QJsonObject deletePostingLine(Database &db, const ProcedureCall &call, bool temporary)
{
    windowAccountingUser(db, call);
    const QString table = temporary ? QStringLiteral("tmp_fkv_forgalom") : QStringLiteral("fkv_forgalom");
    const QJsonObject row = windowPostingRow(db, call, table);
    if (text(row.value(QStringLiteral("kont_status"))).trimmed() != QLatin1String("N"))
        throw DatabaseError(
            QStringLiteral("ORA-20005: %1: only a line not yet booked is deleted").arg(call.name), -20005);
    refuseClosedLine(db, table, call.value("pKONT_ID"));
    execute(db, QStringLiteral("delete from %1 where kont_id = :k").arg(table),
            {{"k", call.value("pKONT_ID")}});
    return {};
}

// The turnover rows' head and item key columns of a document kind.
struct WindowKindKeys
{
    const char *kind, *head, *item;
};
const WindowKindKeys *windowKindKeys(const QString &kind)
{
    static const WindowKindKeys keys[] = {
        {"S", "t_szlafej_id", "t_sztorzs_id"}, {"L", "t_befej_id", "t_betorz_id"},
        {"P", "t_ptarfej_id", "t_ptorzs_id"},  {"B", "t_bankfej_id", "t_btorzs_id"},
        {"E", "t_egyebfej_id", "t_etorzs_id"}, {"V", "k_vegyes_fejid", "k_vegyes_torzsid"}};
    for (const auto &k : keys) {
        if (kind == QLatin1String(k.kind))
            return &k;
    }
    return nullptr;
}

// The live booked lines that go with a booked line, a set whose debit and credit agree: the
// lines of its tray item where those balance on their own, else every live booked line of
// its document; an opening line goes with its counter line. A line whose set would not
// balance is not reversed: a reversal never leaves a document's sides apart.
QList<qint64> balancedSetOf(Database &db, const QString &what, const QJsonValue &lineId)
{
    const QString live = QStringLiteral("kont_status = 'K' and ki_javit is null and kit_javit is null");
    const QJsonObject line =
        firstRow(db, QStringLiteral("select * from fkv_forgalom where kont_id = :k"), {{"k", lineId}});
    const QString kind = text(line.value(QStringLiteral("bizonylattipus"))).trimmed().toUpper();
    QJsonValue head, item;
    QStringList candidates;
    if (const WindowKindKeys *keys = windowKindKeys(kind)) {
        head = line.value(QLatin1String(keys->head));
        item = line.value(QLatin1String(keys->item));
        if (!text(item).isEmpty())
            candidates << QStringLiteral("bizonylattipus = :kind and %1 = :head and %2 = :item")
                              .arg(QLatin1String(keys->head), QLatin1String(keys->item));
        if (!text(head).isEmpty())
            candidates
                << QStringLiteral("bizonylattipus = :kind and %1 = :head").arg(QLatin1String(keys->head));
    } else {
        candidates << QStringLiteral("(kont_id = :k or kont_id = :counter or ellen_kont_id = :k)");
    }
    for (const QString &where : candidates) {
        const Binds binds = {{"kind", kind},
                             {"head", head},
                             {"item", item},
                             {"k", lineId},
                             {"counter", line.value(QStringLiteral("ellen_kont_id"))}};
        const QString lines = QStringLiteral("fkv_forgalom where %1 and %2").arg(where, live);
        const QJsonObject sums = firstRow(
            db,
            QStringLiteral("select nvl(sum(case when upper(kont_t_k) = 'T' then kont_osszeg else 0 end), 0) "
                           "t, nvl(sum(case when upper(kont_t_k) = 'K' then kont_osszeg else 0 end), 0) k "
                           "from ") +
                lines,
            binds);
        if (!moneyAgrees(decimalNumber(sums.value(QStringLiteral("t"))),
                         decimalNumber(sums.value(QStringLiteral("k")))))
            continue;
        QList<qint64> ids;
        for (const QJsonObject &r :
             select(db, QStringLiteral("select kont_id from %1 order by kont_id").arg(lines), binds))
            ids << integer(r.value(QStringLiteral("kont_id")));
        if (ids.contains(integer(lineId)))
            return ids;
    }
    throw DatabaseError(
        QStringLiteral("ORA-20008: A tétel nem stornózható: a vele könyvelt tételek tartozik és "
                       "követel oldala eltér, a stornó egyenlegtelenül hagyná a bizonylatot (%1 %2).")
            .arg(what, text(lineId)),
        -20008);
}

// The reversing line repeats the booked one on the other side and is booked at once; the
// two point to each other. The lines booked with it are reversed with it, so that the
// reversal balances as the booking did.
QJsonObject reversePostingLine(Database &db, const ProcedureCall &call)
{
    const qint64 poster = windowAccountingUser(db, call);
    const QString table = QStringLiteral("fkv_forgalom");
    const QJsonObject row = windowPostingRow(db, call, table);
    if (text(row.value(QStringLiteral("kont_status"))).trimmed() != QLatin1String("K") ||
        !row.value(QStringLiteral("ki_javit")).isNull() || !row.value(QStringLiteral("kit_javit")).isNull())
        throw DatabaseError(
            QStringLiteral("ORA-20006: %1: only a booked line not yet reversed is reversed").arg(call.name),
            -20006);
    refuseClosedLine(db, table, call.value("pKONT_ID"));
    const QList<qint64> set = balancedSetOf(db, call.name, call.value("pKONT_ID"));
    for (const qint64 line : set)
        refuseClosedLine(db, table, line);
    qint64 asked = 0;
    for (const qint64 line : set) {
        // The booked line on the other side, booked at once, naming the line it reverses.
        const QString side =
            text(firstRow(db, QStringLiteral("select upper(kont_t_k) s from fkv_forgalom where kont_id = :k"),
                          {{"k", line}})
                     .value(QStringLiteral("s")));
        const qint64 id = CopyLedgerLine(db, LedgerLines::Books, line, LedgerLines::Books,
                                         {{QStringLiteral("kit_javit"), line},
                                          {QStringLiteral("ki_javit"), QJsonValue()},
                                          {QStringLiteral("kont_t_k"), side == u"T" ? QStringLiteral("K") : QStringLiteral("T")},
                                          {QStringLiteral("kont_status"), QStringLiteral("K")},
                                          {QStringLiteral("k_ugyi_id_kontirozo"), poster}});
        execute(db, QStringLiteral("update fkv_forgalom set ki_javit = :n where kont_id = :k"),
                {{"n", id}, {"k", line}});
        if (line == integer(call.value("pKONT_ID")))
            asked = id;
    }
    return QJsonObject{{QStringLiteral("pID"), asked}, {QStringLiteral("pCOUNT"), int(set.size())}};
}

// The turnover rows' head key column of a tray kind.
const char *windowHeadKey(const QString &kind)
{
    const WindowKindKeys *keys = windowKindKeys(kind);
    return keys ? keys->head : nullptr;
}

// Books the document's unbooked lines at once, for `poster` (`what` names the call in a
// refusal): pOUT 1 when there is none, 2 when the debit and credit sides differ (nothing
// booked), 0 when booked.
QJsonObject bookTrayDocument(Database &db, const QString &what, const QString &kind, const QJsonValue &documentId,
                             qint64 poster, bool temporary)
{
    const char *key = windowHeadKey(kind);
    // The opening postings are booked per year: the document key is the year.
    const bool opening = kind == QLatin1String("N") && !temporary;
    if (!key && !opening)
        throw DatabaseError(QStringLiteral("ORA-20007: %1: unknown document kind %2").arg(what, kind), -20007);
    // A document the pre-posting batch has already taken over is booked in the books; so is
    // one still on the staging tray, taken over with the lines it has there once they pass:
    // booked where it stands, it would never reach the ledger and the batch would take it
    // again.
    const TrayKind *trayKind = key ? FindTrayKind(kind) : nullptr;
    if (temporary &&
        (!trayKind ||
         firstRow(db,
                  QStringLiteral("select 1 x from tmp_%1 h where h.%2 = :id and exists (select 1 from "
                                 "tmp_fkv_forgalom f where f.%2 = h.%2)")
                      .arg(QLatin1String(trayKind->head), QLatin1String(key)),
                  {{"id", documentId}})
             .isEmpty()))
        temporary = false;
    const QString table = temporary ? QStringLiteral("tmp_fkv_forgalom") : QStringLiteral("fkv_forgalom");
    // A document taken over without any line yet is proposed first, as the batch proposes
    // it, and booked as proposed.
    if (!temporary && trayKind && !opening &&
        firstRow(db, QStringLiteral("select 1 x from fkv_forgalom where %1 = :id").arg(QLatin1String(key)),
                 {{"id", documentId}})
            .isEmpty())
        ProposeTrayPostings(db, kind, text(documentId), poster);
    const QString where =
        opening ? QStringLiteral("bizonylattipus = 'N' and to_char(dim2_kont_datum, 'YYYY') = :id and kont_status = 'N'")
                : QStringLiteral("%1 = :id and kont_status = 'N' and nvl(bizonylattipus, ' ') <> 'N'")
                      .arg(QLatin1String(key));
    const QJsonObject sums = firstRow(
        db,
        QStringLiteral("select count(*) n, nvl(sum(case when upper(kont_t_k) = 'T' then kont_osszeg else 0 end), 0) t, "
                       "nvl(sum(case when upper(kont_t_k) = 'K' then kont_osszeg else 0 end), 0) k from %1 where %2")
            .arg(table, where),
        {{"id", documentId}});
    QJsonObject out{{QStringLiteral("pOUT"), 0}, {QStringLiteral("perrfkv"), QString()},
                    {QStringLiteral("perrkont_id"), 0}};
    int result = 0;
    if (integer(sums.value(QStringLiteral("n"))) == 0)
        result = 1;
    else if (!moneyAgrees(decimalNumber(sums.value(QStringLiteral("t"))),
                          decimalNumber(sums.value(QStringLiteral("k")))))
        result = 2;
    // A document with a line in a closed period is not booked.
    if (result == 0) {
        refuseClosedDays(db, QStringLiteral("select dim2_kont_datum from %1 where %2").arg(table, where),
                         bindList({{"id", documentId}}));
        // Nor one whose VAT date lies in a closed VAT period: the VAT return is made.
        refuseClosedDays(db, QStringLiteral("select kont_afadat from %1 where %2").arg(table, where),
                         bindList({{"id", documentId}}), CloseScope::Vat);
    }
    if (result != 0) {
        // A document with nothing left to book (booked already) has no booking begun: only
        // lines that do not agree leave one to finish or withdraw.
        if (result != 1)
            execute(db,
                    QStringLiteral("insert or replace into konyv_folyamat (biz_tipus, biz_id, k_ugyi_id, kezdet) "
                                   "values (:k, :id, :u, :now)"),
                    {{"k", kind}, {"id", documentId}, {"u", poster}, {"now", ServerNowText()}});
        out[QStringLiteral("pOUT")] = result;
        return out;
    }
    if (temporary)
        TakeOverStagedDocument(db, *trayKind, text(documentId), true);
    execute(db,
            QStringLiteral("update fkv_forgalom set kont_status = 'K', kont_kontirdat = :now where %1").arg(where),
            {{"id", documentId}, {"now", ServerNowText()}});
    execute(db, QStringLiteral("delete from konyv_folyamat where biz_tipus = :k and biz_id = :id"),
            {{"k", kind}, {"id", documentId}});
    if (key && !opening) {
        SettleBookedTrayLinks(db, kind, text(documentId), poster);
        RecordOpenPartnerPayments(db, kind, text(documentId), poster);
    }
    return out;
}

QJsonObject bookDocument(Database &db, const ProcedureCall &call, bool temporary)
{
    const qint64 poster = windowAccountingUser(db, call);
    return bookTrayDocument(db, call.name, text(call.value("pBizTipus")).trimmed().toUpper(), call.value("pBizID"),
                            poster, temporary);
}

// The bookings of a document begun and not finished.
QJsonObject begunBookings(Database &db, const ProcedureCall &call)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select count(*) n from konyv_folyamat where biz_tipus = upper(:k) and biz_id = :id"),
                 {{"k", call.value("ptype")}, {"id", call.value("pid")}});
    return QJsonObject{{QStringLiteral("pdb"), integer(row.value(QStringLiteral("n")))}};
}

QJsonObject withdrawBooking(Database &db, const ProcedureCall &call)
{
    windowAccountingUser(db, call);
    execute(db, QStringLiteral("delete from konyv_folyamat where biz_tipus = upper(:k) and biz_id = :id"),
            {{"k", call.value("ptipe")}, {"id", call.value("pfej_id")}});
    return {};
}

// get_bizszama_kiegy(kind, own number, site): the document number of one side of a
// settlement link, from the tray head of the document or of the item (a miscellaneous
// item as 'E' or 'V').
void linkDocumentNumber(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE CASE upper(?1) WHEN 'E' THEN 'V' ELSE upper(?1) END "
                 "WHEN 'S' THEN (SELECT t_szlafej_bizszama FROM talca_szamla_fej WHERE t_szlafej_id = ?3 || '.' || ?2) "
                 "WHEN 'L' THEN (SELECT t_befej_bizszama FROM talca_belsobiz_fej WHERE t_befej_id = ?3 || '.' || ?2) "
                 "WHEN 'B' THEN (SELECT h.t_bankfej_bizszama FROM talca_bank_torzs t JOIN talca_bank_fej h "
                 "ON h.t_bankfej_id = t.t_bankfej_id WHERE t.t_btorzs_id = ?3 || '.' || ?2) "
                 "WHEN 'P' THEN (SELECT h.t_ptarfej_bizszama FROM talca_penztar_torzs t JOIN talca_penztar_fej h "
                 "ON h.t_ptarfej_id = t.t_ptarfej_id WHERE t.t_ptorzs_id = ?3 || '.' || ?2) "
                 "WHEN 'V' THEN (SELECT h.t_egyebfej_bizszama FROM talca_egyeb_torzs t JOIN talca_egyeb_fej h "
                 "ON h.t_egyebfej_id = t.t_egyebfej_id WHERE t.t_etorzs_id = ?3 || '.' || ?2) END",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

// Turns the recorded links of a main document into settlements: its open links are done.
QJsonObject settleLinks(Database &db, const ProcedureCall &call)
{
    const qint64 clerk = windowAccountingUser(db, call);
    const QString key = text(call.value("pmbizid"));
    const QString kind = text(call.value("pbiztype")).trimmed().toUpper();
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    const QString site = dot < 0 ? QString() : key.left(dot), own = dot < 0 ? key : key.mid(dot + 1);
    // Links whose documents are both booked become settlements of the books.
    SettleBookedTrayLinks(db, kind, key, clerk);
    // A link whose other document still waits to be booked stays open until it is: marked
    // done now, it would never be settled.
    for (const QJsonObject &link :
         select(db,
                QStringLiteral(
                    "select t_kapcs_id, t_kapcs_biz1_type t1, t_kapcs_biz1_kulsoid k1, t_kapcs_biz2_type t2, "
                    "t_kapcs_biz2_kulsoid k2 from talca_kapcsolo where status in ('0', '1', '2', '3', '5', "
                    "'6') and t_kapcs_telephely = :site and ((t_kapcs_biz1_type = :k and "
                    "t_kapcs_biz1_kulsoid = :id) or (t_kapcs_biz2_type = :k and t_kapcs_biz2_kulsoid = :id)) "
                    "and not (t_kapcs_biz1_type = t_kapcs_biz2_type and t_kapcs_biz1_kulsoid = "
                    "t_kapcs_biz2_kulsoid)"),
                {{"site", site}, {"id", own}, {"k", kind}})) {
        const bool first =
            text(link.value(QStringLiteral("t1"))) == kind && text(link.value(QStringLiteral("k1"))) == own;
        if (TrayLinkSideWaits(db, text(link.value(first ? QStringLiteral("t2") : QStringLiteral("t1"))), site,
                              text(link.value(first ? QStringLiteral("k2") : QStringLiteral("k1")))))
            continue;
        execute(db, QStringLiteral("update talca_kapcsolo set status = 'Y' where t_kapcs_id = :l"),
                {{"l", link.value(QStringLiteral("t_kapcs_id"))}});
    }
    return {};
}

// Runs work as the books stood before the closes (all but the year's) that fall on or after
// the day, and puts those closes back as they stood. The books' closes are kept by kind (their
// log names them), so each is moved to the day before and back, not removed. Called inside
// a savepoint: a work that fails leaves the closes to its rollback.
void withClosesAsideFrom(Database &db, const QDate &day, const std::function<void()> &work)
{
    const QString since = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QList<QJsonObject> closes = select(
        db, QStringLiteral("select type, c_date from acc_close_date where type <> 7 and c_date >= :d"), {{"d", since}});
    const QList<QJsonObject> moduleCloses =
        select(db, QStringLiteral("select type, c_date, username, last_mode_d from acc_module_close_date where type "
                                  "<> 7 and c_date >= :d"),
               {{"d", since}});
    execute(db, QStringLiteral("update acc_close_date set c_date = datetime(:d, '-1 day') where type <> 7 and c_date "
                               ">= :d"),
            {{"d", since}});
    execute(db, QStringLiteral("delete from acc_module_close_date where type <> 7 and c_date >= :d"), {{"d", since}});
    work();
    for (const QJsonObject &c : closes)
        execute(db, QStringLiteral("update acc_close_date set c_date = :d where type = :t"),
                {{"t", c.value(QStringLiteral("type"))}, {"d", c.value(QStringLiteral("c_date"))}});
    for (const QJsonObject &c : moduleCloses)
        execute(db, QStringLiteral("insert into acc_module_close_date (type, c_date, username, last_mode_d) values "
                                   "(:t, :d, :n, :m)"),
                {{"t", c.value(QStringLiteral("type"))},
                 {"d", c.value(QStringLiteral("c_date"))},
                 {"n", c.value(QStringLiteral("username"))},
                 {"m", c.value(QStringLiteral("last_mode_d"))}});
}

// The demo's sales invoices that its seed put on their customers' accounts but never handed
// to the books: each of the open ledger year goes on the tray and is booked from it as the
// accountant's batch and posting window would, under the ledger partner of its customer, so
// that the customer's account and his ledger balance tell one story. One of a month the seed
// closed after the invoice was issued is booked in its month as it was before the close: the
// closes on or after its days stand aside while it is booked and stand again after it. One
// of a closed year stays as it is: the year's opening carries it. An invoice the books hold
// in any form (on a tray, or booked under its number) is not touched, so a later start finds
// nothing to do.
void bookTheSeedsWaitingInvoices(Database &db)
{
    const QList<QJsonObject> waiting = select(
        db, QStringLiteral(
                "select distinct i.inv_id, i.perform_date, nvl(i.vat_date, i.perform_date) vat_day from "
                "customer_account a join invoice i on i.inv_id = a.inv_id where a.guid >= '{CA-' and a.guid < "
                "'{CA.' and a.guid like '{CA-%}' and "
                "a.document_type_id = 1 and a.customer_account_type_id = 1 and not exists (select 1 from "
                "tmp_talca_szamla_fej h where h.t_szlafej_kulsoid = 'S' || i.inv_id or h.t_szlafej_bizszama = "
                "i.filing_prefix) and not exists (select 1 from talca_szamla_fej h where h.t_szlafej_kulsoid = "
                "'S' || i.inv_id or h.t_szlafej_bizszama = i.filing_prefix) and not exists (select 1 from "
                "fkv_forgalom f where f.kont_bizszam = i.filing_prefix) order by i.inv_id"));
    if (waiting.isEmpty())
        return;
    const qint64 clerk = integer(
        firstRow(db, QStringLiteral("select k_ugyi_id from k_ugyintezok where deleted is null order by case "
                                    "login_name when 'kissa' then 0 else 1 end, k_ugyi_id limit 1"))
            .value(QStringLiteral("k_ugyi_id")));
    const TrayKind *invoices = FindTrayKind(QStringLiteral("S"));
    if (clerk <= 0 || !invoices)
        return;
    for (const QJsonObject &invoice : waiting) {
        const QDate performed = bookDay(invoice.value(QStringLiteral("perform_date")));
        const QDate vatDay = bookDay(invoice.value(QStringLiteral("vat_day")));
        const int closedBy = closedPeriodOf(db, performed, CloseScope::IssuedInvoice).kind;
        const int vatClosedBy = closedPeriodOf(db, vatDay, CloseScope::Vat).kind;
        if (closedBy == 7 || vatClosedBy == 7)
            continue;
        const qint64 id = integer(invoice.value(QStringLiteral("inv_id")));
        try {
            inSavepoint(db, QStringLiteral("seed_invoice_booked"), [&] {
                const auto book = [&] {
                    PlaceInvoiceOnTray(db, id);
                    const QString key = InvoiceTrayKey(db, id);
                    TakeOverStagedDocument(db, *invoices, key, false);
                    // Lines whose sides disagree are no booking: the invoice stays out of the books.
                    if (integer(bookTrayDocument(db, QStringLiteral("CHK_AND_KONTIR"), QStringLiteral("S"), key,
                                                 clerk, false)
                                    .value(QStringLiteral("pOUT"))) != 0)
                        throw DatabaseError(QStringLiteral("The seed's invoice %1 does not balance").arg(id),
                                            -20111);
                };
                if (closedBy != 0 || vatClosedBy != 0)
                    withClosesAsideFrom(db, std::min(performed, vatDay), book);
                else
                    book();
            });
        } catch (const ServerError &) {
            // Left where the seed put it: on the customer's account only.
        }
    }
}

void setupAccountingWindow(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_BIZSZAMA_KIEGY", 3, SQLITE_UTF8, nullptr, linkDocumentNumber);
    db.registerProcedure(QStringLiteral("KIEGY_ONE_MAINBIZ_FROM_TKAPCS"), declaredWrites(), &settleLinks);
    db.registerProcedure(QStringLiteral("FKV_FORGALOM_DEL"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return deletePostingLine(d, c, false); });
    db.registerProcedure(QStringLiteral("TMP_FKV_FORGALOM_DEL"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return deletePostingLine(d, c, true); });
    db.registerProcedure(QStringLiteral("FKV_FORG_STORNO"), declaredWrites(), &reversePostingLine);
    db.registerProcedure(QStringLiteral("KONYV_ELL"), anyUser(AnyUser::Lookup, "how many bookings of a document are begun"), &begunBookings);
    db.registerProcedure(QStringLiteral("KONYVEL_VISSZAVON"), declaredWrites(), &withdrawBooking);
    db.registerProcedure(QStringLiteral("CHK_AND_KONTIR"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return bookDocument(d, c, false); });
    db.registerProcedure(QStringLiteral("tmp_CHK_AND_KONTIR"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return bookDocument(d, c, true); });
    // The accounting user's register row says who books; the right of a window that books says
    // that he may.
    const RightNeed booked{bookingRights(false)};
    const RightNeed staged{bookingRights(true)};
    requireRightsFor(db, {{"FKV_FORGALOM_DEL", booked},
                          {"TMP_FKV_FORGALOM_DEL", staged},
                          {"FKV_FORG_STORNO", booked},
                          {"KONYVEL_VISSZAVON", booked},
                          {"CHK_AND_KONTIR", booked},
                          {"tmp_CHK_AND_KONTIR", staged},
                          // The links carried out after a booking settle lines of the books.
                          {"KIEGY_ONE_MAINBIZ_FROM_TKAPCS", booked}});
    bookTheSeedsWaitingInvoices(db);
}

const AreaRegistration accountingWindowArea("accounting_window", &setupAccountingWindow);

} // namespace

} // namespace qiro::server
