// The Ford xFI interface beyond the repair order's queueing: the queue's listing with its
// filters, blocking, resending one entry and running the queue processor, and the code
// lists of states and types. The manufacturer's side is stood in for: an entry is "sent"
// (request and response files written to the file store) unless its stand_in_fault holds
// the failure the manufacturer answers with.

#include "fordxfiqueue.h"

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Reads the columns that the open check and the sending need. An unknown id is raised as an error,
// so callers can use the returned row without testing it for emptiness.
QJsonObject xfiEntry(Database &db, qint64 id)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select xfi_queue_id, queue_status, blocked_flag, stand_in_fault, document_number from "
                           "ford_xfi_queue where xfi_queue_id = :q"),
        {{"q", id}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20910: Az XFI sor nem létezik: %1").arg(id), -20910);
    return row;
}

// A sent entry is closed: nothing changes it any more.
void xfiRequireOpen(const QJsonObject &entry)
{
    // Only the SENT status closes an entry. One in ERROR remains open and can still be blocked,
    // unblocked or sent again.
    if (text(entry.value(QStringLiteral("queue_status"))) == u"SENT")
        throw DatabaseError(QStringLiteral("ORA-20911: Az XFI sor már elküldve: %1")
                                .arg(integer(entry.value(QStringLiteral("xfi_queue_id")))),
                            -20911);
}

// Sends the entry as the stand-in's manufacturer answers it; the failure is raised after it
// was recorded on the entry.
void xfiSend(Database &db, AppServer &server, qint64 id)
{
    // The entry is read afresh for each send and checked before anything is written, so a sent
    // entry's files and dates are not replaced.
    const QJsonObject entry = xfiEntry(db, id);
    xfiRequireOpen(entry);
    const QString fault = text(entry.value(QStringLiteral("stand_in_fault")));
    if (!fault.isEmpty()) {
        // The ERROR status also takes the entry out of the queue run, which picks QUEUED ones
        // only. From then on it goes out only when it is sent by its id.
        execute(db,
                QStringLiteral("update ford_xfi_queue set queue_status = 'ERROR', last_error_message = :e, "
                               "last_modified = sysdate where xfi_queue_id = :q"),
                {{"e", fault}, {"q", id}});
        // The type matters: the queue run catches ServerError to go on with the next entry, while
        // a single send lets it through to the caller.
        throw ServerError(fault);
    }
    // These paths are what the row will show, while the writes below get folder and file name
    // separately. The two must be kept in step: entry 17 has xfi/request/17.xml and
    // xfi/response/17.xml.
    const QString request = QStringLiteral("xfi/request/%1.xml").arg(id);
    const QString response = QStringLiteral("xfi/response/%1.xml").arg(id);
    const QString number = text(entry.value(QStringLiteral("document_number")));
    // The document number is escaped because it goes into XML: "A&B" is written as "A&amp;B".
    server.files().write(QStringLiteral("xfi/request"), QStringLiteral("%1.xml").arg(id),
                         QStringLiteral("<DSR><DocumentNumber>%1</DocumentNumber></DSR>")
                             .arg(number.toHtmlEscaped())
                             .toUtf8());
    server.files().write(QStringLiteral("xfi/response"), QStringLiteral("%1.xml").arg(id),
                         QByteArrayLiteral("<Response><Status>OK</Status></Response>"));
    // The row is marked SENT only after both writes have returned, so it does not name files that
    // were not yet written. Clearing last_error_message removes what an earlier failed attempt
    // left.
    execute(db,
            QStringLiteral("update ford_xfi_queue set queue_status = 'SENT', sent_date = sysdate, "
                           "xml_file_name = :x, response_file_name = :r, last_error_message = null, "
                           "last_modified = sysdate where xfi_queue_id = :q"),
            {{"x", request}, {"r", response}, {"q", id}});
}

void xfiBind(QJsonArray &binds, const QString &name, const QJsonValue &value)
{
    binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
}

// A filter member of one key (text or number) or of several (an array).
void xfiInFilter(QStringList &where, QJsonArray &binds, const QJsonValue &value, const QString &column, const char *name)
{
    // A filter that is absent or null adds no condition, so the listing is not narrowed by it.
    if (value.isUndefined() || value.isNull())
        return;
    // A single key is wrapped into an array of one, so both forms take the same path below.
    const QJsonArray keys = value.isArray() ? value.toArray() : QJsonArray{value};
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        // The running number makes one bind per key: "st" with two keys gives :st0 and :st1. As
        // the number is always added, these do not clash with the plain :st that the sent date's
        // upper limit uses.
        const QString bind = QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i);
        names << u':' + bind;
        // Keys are bound as text because the column is cast to text in the condition; the number 3
        // is compared as "3".
        xfiBind(binds, bind, keys.at(i).isString() ? keys.at(i).toString() : keys.at(i).toVariant().toString());
    }
    // An empty array adds no condition either, since "in ()" with nothing in it would select no
    // entry at all.
    if (!names.isEmpty())
        where << QStringLiteral("cast(%1 as text) in (%2)").arg(column, names.join(QStringLiteral(", ")));
}

// Builds the listing from the filters given: each one adds its condition to where and its values
// to binds, and the conditions are joined with "and".
QJsonValue xfiQueue(Database &db, const QJsonObject &doc)
{
    // This condition leaves out entries that completeXfiQueueEntries has not yet given their id.
    // It also keeps the list from being empty, which the "where" at the end of the statement
    // relies on.
    QStringList where{QStringLiteral("q.xfi_queue_id is not null")};
    QJsonArray binds;
    // An entry with no status counts as not sent; without the coalesce the comparison would give
    // null and drop it.
    if (text(memberOf(doc, QStringLiteral("list_only_not_sended"))) == u"Y")
        where << QStringLiteral("coalesce(q.queue_status, '') <> 'SENT'");
    // Blocked means that the flag is not null. A value other than Y or N leaves both kinds in the
    // listing.
    const QString blocked = text(memberOf(doc, QStringLiteral("blocked_flag")));
    if (blocked == u"Y")
        where << QStringLiteral("q.blocked_flag is not null");
    else if (blocked == u"N")
        where << QStringLiteral("q.blocked_flag is null");
    xfiInFilter(where, binds, memberOf(doc, QStringLiteral("queue_status")), QStringLiteral("q.queue_status"), "st");
    xfiInFilter(where, binds, memberOf(doc, QStringLiteral("queue_type")), QStringLiteral("q.queue_type"), "ty");
    // The site filter is compared with the site's code, not with the numeric site_id of the entry.
    // With this filter set, an entry without a matching site drops out.
    xfiInFilter(where, binds, memberOf(doc, QStringLiteral("site_id")), QStringLiteral("s.code"), "si");
    // Adds a condition and its bind together, or neither when the member is absent, null or empty,
    // so the statement has no name left unbound.
    const auto bound = [&](const char *member, const QString &condition, const char *name) {
        const QJsonValue v = memberOf(doc, QLatin1String(member));
        if (v.isUndefined() || v.isNull() || text(v).isEmpty())
            return;
        where << condition;
        // A number stays a number in its bind, so that it compares as one with the id columns; the
        // rest is bound as text.
        xfiBind(binds, QLatin1String(name), v.isDouble() ? QJsonValue(integer(v)) : QJsonValue(text(v)));
    };
    // Matches the beginning of the number in either case of letters: "ro-2024" finds "RO-2024-15".
    bound("document_number", QStringLiteral("upper(q.document_number) like upper(:dn) || '%'"), "dn");
    bound("record_create_user_id", QStringLiteral("q.record_create_user_id = :u"), "u");
    bound("record_create_date_from", QStringLiteral("q.record_create_date >= :cf"), "cf");
    // The last day counts in full: "2024-03-31" becomes "before 2024-04-01", so an entry made at
    // 18:00 on the 31st is listed.
    bound("record_create_date_to", QStringLiteral("q.record_create_date < date(:ct, '+1 day')"), "ct");
    // Entries with no sent date drop out once either of the two sent limits is given.
    bound("sent_date_from", QStringLiteral("q.sent_date >= :sf"), "sf");
    bound("sent_date_to", QStringLiteral("q.sent_date < date(:st, '+1 day')"), "st");
    bound("xfi_queue_id", QStringLiteral("q.xfi_queue_id = :id"), "id");
    // The joins are left joins, so an entry whose type, status or site has no row in its table is
    // still listed, with an empty name.
    return db.executeQuery(
        QStringLiteral("select q.xfi_queue_id, q.queue_type, t.queue_type_name, q.queue_status, "
                       "st.queue_status_name, q.record_create_date, get_user_name(q.record_create_user_id) "
                       "record_create_user_name, q.document_number, q.dsr_flag, q.xfi_reason, q.sent_date, "
                       "q.test_case_id, q.blocked_flag, q.xml_file_name, q.response_file_name, "
                       "q.last_error_message, q.last_result_message, q.last_modified, q.invoice_id, "
                       "q.wkf_id repair_order_id, q.customer_id, q.uvs_guid from ford_xfi_queue q "
                       "left join ford_xfi_queue_type t on t.queue_type_code = q.queue_type "
                       "left join ford_xfi_queue_status st on st.queue_status_code = q.queue_status "
                       "left join site s on s.site_id = q.site_id where ") +
            where.join(QStringLiteral(" and ")) + QStringLiteral(" order by q.xfi_queue_id"),
        binds);
}

void setupFordXfi(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ford_xfi_interface.checkSettings"), anyUser(AnyUser::Lookup),
                          [](RpcContext &, const QJsonArray &) { return QJsonValue(QStringLiteral("OK")); });
    server.registerMethod(QStringLiteral("ford_xfi_interface.get_ford_xfi_queue_status"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select queue_status_code, queue_status_name from "
                                                 "ford_xfi_queue_status order by queue_status_name"),
                                  {}));
                          });
    server.registerMethod(QStringLiteral("ford_xfi_interface.get_ford_xfi_queue_type"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select queue_type_code, queue_type_name from ford_xfi_queue_type "
                                                 "order by queue_type_name"),
                                  {}));
                          });
    server.registerMethod(QStringLiteral("ford_xfi_interface.get_ford_xfi_queue"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return xfiQueue(db, p.at(0).toObject()); });
    // {pid, blocked ("" or "B"), errorcode, error_message}: a sent entry stays as it is.
    // The queue's window is on the menu for the first support level and the queue's managers.
    const QStringList managers{QStringLiteral("ford_xfi_queue_manager")};
    // The managers list is captured by value because it is a local of this setup and is gone when
    // the method is called later; db and server are references that outlive it.
    server.registerMethod(QStringLiteral("ford_xfi_interface.update_xfi_queue"), supportLevel1OrAnyRightOf(managers), [&db, managers](RpcContext &ctx,
                                                                                        const QJsonArray &p) {
        requireSupportLevel1OrRight(db, ctx.session.userId, managers);
        const QJsonObject doc = p.at(0).toObject();
        const qint64 id = integer(memberOf(doc, QStringLiteral("pid")));
        // Both refusals come before the update: an unknown id is raised by the read, a sent entry
        // by the open check.
        xfiRequireOpen(xfiEntry(db, id));
        const QString blocked = text(memberOf(doc, QStringLiteral("blocked")));
        // Only "B" blocks; whatever else is sent becomes null and lifts the block. Null rather
        // than an empty text matters, because the listing and the queue run both test the flag
        // with "is null".
        execute(db,
                QStringLiteral("update ford_xfi_queue set blocked_flag = nullif(:b, ''), last_modified = sysdate "
                               "where xfi_queue_id = :q"),
                {{"b", blocked == u"B" ? QStringLiteral("B") : QString()}, {"q", id}});
        return QJsonValue(QStringLiteral("OK"));
    });
    server.registerMethod(QStringLiteral("ford_xfi_interface.manage_ford_xfi_documents"), supportLevel1OrAnyRightOf(managers),
                          [&db, &server, managers](RpcContext &ctx, const QJsonArray &p) {
                              requireSupportLevel1OrRight(db, ctx.session.userId, managers);
                              const qint64 id = integer(p.at(0));
                              // An entry named here is sent whatever its blocked flag says, as
                              // xfiSend does not look at it; the flag holds back the queue run
                              // only. A failure is raised from here, so the text below is returned
                              // only for an entry that was sent.
                              xfiSend(db, server, id);
                              return QJsonValue(QStringLiteral("%1: elküldve").arg(id));
                          });
    // Sends every waiting entry that is not blocked; failures stay on their entries.
    server.registerMethod(QStringLiteral("ford_xfi_interface.process_ford_xfi_queue"), supportLevel1OrAnyRightOf(managers),
                          [&db, &server, managers](RpcContext &ctx, const QJsonArray &) {
                              requireSupportLevel1OrRight(db, ctx.session.userId, managers);
                              int sent = 0;
                              // The ids are collected in full before the first send, so the status
                              // changes made in the loop do not disturb the reading.
                              for (const QJsonObject &row :
                                   select(db, QStringLiteral("select xfi_queue_id from ford_xfi_queue where "
                                                             "queue_status = 'QUEUED' and blocked_flag is null"))) {
                                  // The try stands inside the loop so that one failing entry does
                                  // not stop the ones after it. The count rises only when xfiSend
                                  // returns: three waiting entries with one fault answer 2.
                                  try {
                                      xfiSend(db, server, integer(row.value(QStringLiteral("xfi_queue_id"))));
                                      ++sent;
                                  } catch (const ServerError &) {
                                  }
                              }
                              return QJsonValue(sent);
                          });
}

} // namespace

// Fills in the queue columns of rows that have only their queue_id so far. Setting xfi_queue_id is
// also what marks a row as done, so a repeated call leaves finished rows alone.
void completeXfiQueueEntries(Database &db, qint64 siteId)
{
    // Only a lower case 'y' in dsr_flag gives DSR; other values and null give CU. The document
    // number joins prefix, year and serial, as in "RO-2024-15"; if one of them is null the joined
    // text is null too, and the work form's id is used instead. A site id of zero or less is
    // stored as site 1.
    execute(db,
            QStringLiteral("update ford_xfi_queue set xfi_queue_id = queue_id, "
                           "queue_type = case when dsr_flag = 'y' then 'DSR' else 'CU' end, queue_status = 'QUEUED', "
                           "record_create_date = queued_at, record_create_user_id = user_id, last_modified = queued_at, "
                           "site_id = :s, document_number = (select coalesce(w.wkf_prefix || '-' || w.wkf_year || '-' "
                           "|| w.wkf_serial, cast(w.wkf_id as text)) from workform w where w.wkf_id = "
                           "ford_xfi_queue.wkf_id) where xfi_queue_id is null"),
            {{"s", siteId > 0 ? QJsonValue(siteId) : QJsonValue(1)}});
}

// Passes the setup function on when this object is constructed at program start; nothing else here
// refers to setupFordXfi.
const AreaRegistration fordXfiArea("ford_xfi", &setupFordXfi);

} // namespace qiro::server
