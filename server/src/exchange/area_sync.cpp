// ZSyncInterface: the destinations of the data synchronisation, the data types the server
// collects and their links, the packages of the send queue, and a synchronisation run.
// The reference server opens no connection: host_test answers from an allow list, and a run
// "sends" a package when its destination is enabled and its host on that list. Changing the
// destinations and clearing or deleting packages are support level 1 work.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace qiro::server {

namespace {

// The booking flag the client sends ("Y" or empty) as the tables keep it.
QString syBooking(const QJsonArray &p, int index)
{
    // Any text other than "Y" or "y" falls to "n", so a handler that reads the wrong argument
    // position works on the non-booking side without an error. The position differs between the
    // methods below.
    return text(p.at(index)).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("y")
                                                                                    : QStringLiteral("n");
}

// The column counts as a marker: a row with any non-null value in it grants the level, and the
// value itself is not examined.
bool syIsSupportLevel1(Database &db, qint64 userId)
{
    noteRightAsked();
    return !select(db, QStringLiteral("select 1 x from usr_data where user_id = :u and is_user_support_level_1 is not null"),
                   {{"u", userId}})
                .isEmpty();
}

// The handlers that change data call this first, so a refusal leaves the tables as they were.
void syRequireSupportLevel1(Database &db, qint64 userId)
{
    if (!syIsSupportLevel1(db, userId))
        throw SecurityError(QStringLiteral("A művelethez Support level 1 szerepkör szükséges."), -20403);
}

// The send queue's window, and its start of a run, is for the users who see the queue:
// the right to it or the first support level (who reaches it through the destinations).
void syRequireQueueUser(Database &db, qint64 userId)
{
    const RightNeed queue{{QStringLiteral("sync_select")}};
    // Either condition is enough, and the support level is looked up only when the queue right is
    // missing.
    if (db.meetsNeed(userId, queue) || syIsSupportLevel1(db, userId))
        return;
    // Both conditions have failed here. The refusal is left to requireNeed with the same need, so
    // this function raises no error of its own.
    db.requireNeed(userId, queue);
}

// A comma list of ids as the filter sends it, kept only when it is digits and commas, so
// that it can be matched as a bound text.
QJsonValue syIdList(const QJsonValue &v)
{
    // The pattern is built once, on the first call. It wants at least one digit on both sides of
    // each comma, so "3,17" passes while "3,", ",3" and "3,,17" are refused.
    static const QRegularExpression digits(QStringLiteral("^\\d+(,\\d+)*$"));
    const QString t = text(v).remove(u' ');
    // An empty filter becomes null, which the queue query reads as no restriction. An error here
    // would make the filter compulsory.
    if (t.isEmpty())
        return QJsonValue();
    if (!digits.match(t).hasMatch())
        throw ServerError(QStringLiteral("Hibás azonosító lista: %1").arg(t), -20001);
    // The text goes back without spaces because the query looks for ",17," inside ",3,17,"; a
    // space left after a comma would hide that id.
    return t;
}

QJsonValue syResult(Database &db, const QString &sql, const QJsonArray &binds)
{
    return QJsonValue(db.executeQuery(sql, binds));
}

// One run over the packages of one booking side. Whatever is not yet sent is tried, including
// packages that failed in an earlier run, and ends up either sent or failed. The savepoint groups
// the state changes with the sync_run row that records them.
void syRun(Database &db, qint64 userId, const QString &booking)
{
    inSavepoint(db, QStringLiteral("sync_run"), [&] {
        // The count has to come before the updates, because a sent package no longer meets the
        // condition afterwards. It covers sent and failed alike: with 5 waiting packages of which
        // 2 can go out, the run records 5.
        const int count = int(integer(firstRow(db, QStringLiteral("select count(*) n from sync_package "
                                                                 "where booking = :b and send_state <> 's'"),
                                               {{"b", booking}})
                                          .value(QStringLiteral("n"))));
        // Generated packages of a reachable, enabled destination go out; the others wait with the reason.
        execute(db,
                QStringLiteral("update sync_package set rec_state = 's', send_state = 's', lasterror = null "
                               "where booking = :b and send_state <> 's' and rec_state <> 'f' and destid in "
                               "(select d.id from sync_dest d join sync_host_allow h on h.host = d.host "
                               "where d.enabled = 'y')"),
                {{"b", booking}});
        // The packages sent just above are already 's', so this takes the remainder: those with a
        // disabled or unlisted destination, and those whose rec_state is 'f'. That 'f' is
        // preserved, which keeps the package from being sent by later runs until
        // delete_changes_error resets it. An error text already stored is kept, and the
        // unreachable host is written only where there was none.
        execute(db,
                QStringLiteral("update sync_package set rec_state = case when rec_state = 'f' then 'f' else 's' end, "
                               "send_state = 'f', lasterror = nvl(lasterror, 'A cél nem érhető el: ' || "
                               "(select d.host from sync_dest d where d.id = sync_package.destid)) "
                               "where booking = :b and send_state <> 's'"),
                {{"b", booking}});
        // A row is written even when nothing was waiting; packages is then 0.
        execute(db,
                QStringLiteral("insert into sync_run (run_id, booking, user_id, run_date, packages) "
                               "values (:r, :b, :u, :d, :n)"),
                {{"r", nextKey(db, "sync_run", "run_id")},
                 {"b", booking},
                 {"u", userId},
                 {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {"n", count}});
    });
}

// How many packages of the listed data types ("'INVOICE','BANK'", by their type codes)
// still wait for sending; dest_type 'B' counts those of the booking destinations.
QJsonValue syWaitingCount(Database &db, const QJsonObject &f)
{
    // At least one quoted code is needed, so an empty list is an error here, unlike in syIdList,
    // where it means no restriction.
    static const QRegularExpression quotedList(QStringLiteral("^'[A-Za-z0-9_]+'(,'[A-Za-z0-9_]+')*$"));
    const QString types = text(memberOf(f, QStringLiteral("dadatypestr"))).remove(u' ');
    if (!quotedList.match(types).hasMatch())
        throw ServerError(QStringLiteral("Hibás adattípus lista: %1").arg(types), -20001);
    // The side to count comes from dest_type inside the filter, not from the separate booking
    // argument that the list query uses.
    const bool booking = text(memberOf(f, QStringLiteral("dest_type"))).compare(QLatin1String("B"), Qt::CaseInsensitive) == 0;
    // Failed packages count as waiting too, since only 's' is left out. The quotes are removed and
    // both sides are put in upper case, then the code is sought between commas: "'INVOICE','BANK'"
    // becomes ",INVOICE,BANK,", which contains ",BANK," but not ",BAN,".
    return QJsonValue(integer(
        firstRow(db,
                 QStringLiteral("select count(*) n from sync_package k join sync_datatype t on t.id = k.datatype_id "
                                "where k.booking = :b and k.send_state <> 's' and instr(',' || :types || ',', ',' || "
                                "upper(t.type_code) || ',') > 0"),
                 {{"b", booking ? QStringLiteral("y") : QStringLiteral("n")},
                  {"types", QString(types).remove(u'\'').toUpper()}})
            .value(QStringLiteral("n"))));
}

// The selection object: per site code an array of {id, destid}.
void syEachSelected(const QJsonValue &selection, const std::function<void(qint64, qint64)> &each)
{
    // A value that is not an object turns into an empty one, and a site entry that is not an array
    // into an empty array, so malformed input results in no calls. The site codes only group the
    // rows and are not passed on: {"A": [{"id": 5, "destid": 2}]} leads to each(5, 2).
    const QJsonObject sites = selection.toObject();
    for (auto site = sites.begin(); site != sites.end(); ++site)
        for (const QJsonValue &row : site.value().toArray())
            each(integer(memberOf(row.toObject(), QStringLiteral("id"))),
                 integer(memberOf(row.toObject(), QStringLiteral("destid"))));
}

// Reading the lists and testing a host are registered as lookups, the changes check the support
// level in their handlers, and the three ways to start a run check for a queue user and then share
// syRun.
void setupSync(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ZSyncInterface.get_changes_dest"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return syResult(db,
                        QStringLiteral("select id, description, host, customid, enabled, to_booking from sync_dest "
                                       "where booking = :b order by id"),
                        bindList({{"b", syBooking(p, 0)}}));
    });
    server.registerMethod(QStringLiteral("ZSyncInterface.get_changes_types"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return syResult(db,
                        QStringLiteral("select id, name, enabled from sync_datatype where booking = :b order by name"),
                        bindList({{"b", syBooking(p, 0)}}));
    });
    // Takes the destination id and then the booking flag. The destination is matched in the join
    // condition and not in the where clause, so a type without a link row is still listed, as "n";
    // moved to the where clause, it would drop those types.
    server.registerMethod(QStringLiteral("ZSyncInterface.get_changes_dest_link_by_dest"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return syResult(
                                  db,
                                  QStringLiteral("select t.name, nvl(l.enabled, 'n') enabled, :d destid, t.id datatypeid, "
                                                 "'D' bytype from sync_datatype t left join sync_dest_link l "
                                                 "on l.datatypeid = t.id and l.destid = :d where t.booking = :b "
                                                 "order by t.name"),
                                  bindList({{"d", integer(p.at(0))}, {"b", syBooking(p, 1)}}));
                          });
    // The mirror of the previous method, with one data type against all destinations of the side.
    // Both return the same columns, so the rows can be handled alike, and bytype tells the
    // direction: 'D' when asked by destination, 'T' when asked by data type.
    server.registerMethod(QStringLiteral("ZSyncInterface.get_changes_dest_link_by_datatype"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return syResult(
                                  db,
                                  QStringLiteral("select d.description name, nvl(l.enabled, 'n') enabled, d.id destid, "
                                                 ":t datatypeid, 'T' bytype from sync_dest d left join sync_dest_link l "
                                                 "on l.destid = d.id and l.datatypeid = :t where d.booking = :b "
                                                 "order by d.description"),
                                  bindList({{"t", integer(p.at(0))}, {"b", syBooking(p, 1)}}));
                          });
    server.registerMethod(QStringLiteral("ZSyncInterface.host_test"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Hosts are also trimmed when a destination is stored, so this test and the join in syRun
        // compare the same text with the allow list.
        const QString host = text(p.at(0)).trimmed();
        return QJsonValue(!host.isEmpty() &&
                          !select(db, QStringLiteral("select 1 x from sync_host_allow where host = :h"), {{"h", host}})
                               .isEmpty());
    });
    // The array is the complete set of destinations for one booking side, not a list of changes:
    // rows with a known id are updated, rows without one are inserted, and stored destinations
    // that are not in it are removed. A caller that sends only the edited rows would delete the
    // rest.
    server.registerMethod(QStringLiteral("ZSyncInterface.write_changes_dest"), byData("first-level support, checked in the handler"), [&db](RpcContext &ctx,
                                                                                   const QJsonArray &p) {
        syRequireSupportLevel1(db, ctx.session.userId);
        const QString booking = syBooking(p, 1);
        const QJsonArray rows = p.at(0).toArray();
        // Deletes, updates and inserts share one savepoint, because a failure halfway would
        // otherwise leave destinations removed and their replacements unwritten.
        inSavepoint(db, QStringLiteral("sync_dest_write"), [&] {
            QStringList kept;
            for (const QJsonValue &v : rows) {
                // A positive id marks a stored destination; zero or less marks a new row, which
                // has nothing to protect from the deletes.
                const qint64 id = integer(memberOf(v.toObject(), QStringLiteral("id")));
                if (id > 0)
                    kept << QString::number(id);
            }
            // A destination missing from the array was deleted in the window; its links go with it.
            const QString keptList = kept.join(u',');
            // The links have to go first, since their destinations are found through sync_dest and
            // could not be found once those rows are gone. The commas around both texts force
            // whole ids to match: with "3,17" kept, 17 stays, while 7 and 1 are removed.
            execute(db,
                    QStringLiteral("delete from sync_dest_link where destid in (select id from sync_dest where "
                                   "booking = :b and instr(',' || :k || ',', ',' || id || ',') = 0)"),
                    {{"b", booking}, {"k", keptList}});
            // The condition must stay the same as in the link delete above, or links would be left
            // without a destination or lost from one that remains. Only the given booking side is
            // touched.
            execute(db,
                    QStringLiteral("delete from sync_dest where booking = :b and instr(',' || :k || ',', ',' || id || ',') = 0"),
                    {{"b", booking}, {"k", keptList}});
            // The second pass runs after the deletes, so the ids given to new rows cannot be
            // caught by them.
            for (const QJsonValue &v : rows) {
                const QJsonObject o = v.toObject();
                const qint64 id = integer(memberOf(o, QStringLiteral("id")));
                // Turns any spelling other than "y" or "Y" into "n"; syRun compares enabled with a
                // lower case 'y', so the stored flag has to be normalised.
                const auto flag = [&o](const char *name) {
                    return text(memberOf(o, QLatin1String(name))).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("y")
                               : QStringLiteral("n");
                };
                // One set of values serves both statements. A new row gets its key here, an
                // existing one keeps the id the client sent.
                const Binds values = {{"i", id > 0 ? id : nextKey(db, "sync_dest", "id")},
                                      {"de", text(memberOf(o, QStringLiteral("description")))},
                                      {"h", text(memberOf(o, QStringLiteral("host"))).trimmed()},
                                      {"c", text(memberOf(o, QStringLiteral("customid")))},
                                      {"e", flag("enabled")},
                                      {"t", flag("to_booking")},
                                      {"b", booking}};
                // The update also asks for the booking side, so an id from the other side changes
                // nothing, and it is not inserted as a new row either.
                if (id > 0)
                    execute(db,
                            QStringLiteral("update sync_dest set description = :de, host = :h, customid = :c, "
                                           "enabled = :e, to_booking = :t where id = :i and booking = :b"),
                            values);
                else
                    execute(db,
                            QStringLiteral("insert into sync_dest (id, description, host, customid, enabled, to_booking, "
                                           "booking) values (:i, :de, :h, :c, :e, :t, :b)"),
                            values);
            }
        });
        return QJsonValue(true);
    });
    // The arguments are the type's id, the new flag and the booking side. The flag is set as sent,
    // in contrast to set_changes_dest_link, which reverses what it receives.
    server.registerMethod(QStringLiteral("ZSyncInterface.set_changes_type"), byData("first-level support, checked in the handler"), [&db](RpcContext &ctx, const QJsonArray &p) {
        syRequireSupportLevel1(db, ctx.session.userId);
        execute(db, QStringLiteral("update sync_datatype set enabled = :e where id = :i and booking = :b"),
                {{"e", text(p.at(1)).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("y") : QStringLiteral("n")},
                 {"i", integer(p.at(0))},
                 {"b", syBooking(p, 2)}});
        return QJsonValue(true);
    });
    server.registerMethod(QStringLiteral("ZSyncInterface.set_changes_dest_link"), byData("first-level support, checked in the handler"), [&db](RpcContext &ctx,
                                                                                      const QJsonArray &p) {
        syRequireSupportLevel1(db, ctx.session.userId);
        // The client sends the link's current value: the link switches over.
        const bool wasOn = text(p.at(2)).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        // The new value is the opposite of what the client sent, not of what is stored, so
        // repeating the same call gives the same result: "y" stores "n" both times. Selecting from
        // both tables writes a link only if the destination and the type exist. The replace needs
        // a unique key on the pair to overwrite the old link instead of adding another.
        execute(db,
                QStringLiteral("insert or replace into sync_dest_link (destid, datatypeid, enabled) "
                               "select d.id, t.id, :e from sync_dest d, sync_datatype t where d.id = :d and t.id = :t"),
                {{"d", integer(p.at(0))}, {"t", integer(p.at(1))}, {"e", wasOn ? QStringLiteral("n") : QStringLiteral("y")}});
        return QJsonValue(true);
    });
    // Returns the rows of the queue, newest first, or a single number when the filter asks for a
    // count. Null filter values lift their conditions, the id lists match whole ids, and ident
    // matches as a prefix in upper case. A send_state other than 'n' or 's' is shown by its error:
    // without lasterror as process_error, with one as send_error, or as process_error again when
    // the client brought no send_error text. The left joins keep packages whose type, destination
    // or site has no row.
    server.registerMethod(QStringLiteral("ZSyncInterface.get_changes_send_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &,
                                                                                      const QJsonArray &p) {
        const QJsonObject f = p.at(0).toObject();
        const auto member = [&f](const char *name) { return text(memberOf(f, QLatin1String(name))); };
        // The count takes its own route and reads only dadatypestr and dest_type; the other
        // filters do not narrow it.
        if (member("count").compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
            return syWaitingCount(db, f);
        // The states are shown in the texts of the user's language the filter brings along.
        return syResult(
            db,
            QStringLiteral(
                "select s.site_name, k.id, t.name datatype, k.ident, strftime('%Y.%m.%d %H:%M', k.creationdate) "
                "creationdate, d.description dest, case k.rec_state when 'n' then :tn when 's' then :ts else :tf end "
                "rec_state, case k.send_state when 'n' then :sn when 's' then :ss "
                "else case when k.lasterror is null then :sp else :se end end send_state, k.lasterror, k.destid, "
                "k.self_sitecode from sync_package k left join sync_datatype t on t.id = k.datatype_id "
                "left join sync_dest d on d.id = k.destid left join site s on s.code = k.self_sitecode "
                "where k.booking = :b and (:rs is null or k.rec_state = :rs) and (:ss2 is null or k.send_state = :ss2) "
                "and (:dt is null or instr(',' || :dt || ',', ',' || k.datatype_id || ',') > 0) "
                "and (:de is null or instr(',' || :de || ',', ',' || k.destid || ',') > 0) "
                "and (:id is null or upper(k.ident) like :id || '%') and (:pid is null or k.id = :pid) "
                "order by k.creationdate desc, k.id"),
            bindList({{"tn", member("not_processed")},
                      {"ts", member("in_process")},
                      {"tf", member("generete_error")},
                      {"sn", member("not_sent")},
                      {"ss", member("succesfull")},
                      {"sp", member("process_error")},
                      {"se", isSet(memberOf(f, QStringLiteral("send_error"))) ? member("send_error") : member("process_error")},
                      {"b", syBooking(p, 1)},
                      {"rs", isSet(memberOf(f, QStringLiteral("rec_state"))) ? QJsonValue(member("rec_state")) : QJsonValue()},
                      {"ss2", isSet(memberOf(f, QStringLiteral("send_state"))) ? QJsonValue(member("send_state")) : QJsonValue()},
                      {"dt", syIdList(memberOf(f, QStringLiteral("dadatype")))},
                      {"de", syIdList(memberOf(f, QStringLiteral("destid")))},
                      {"id", isSet(memberOf(f, QStringLiteral("ident"))) ? QJsonValue(member("ident").toUpper()) : QJsonValue()},
                      {"pid", isSet(memberOf(f, QStringLiteral("pid"))) ? QJsonValue(integer(memberOf(f, QStringLiteral("pid"))))
                                                                        : QJsonValue()}}));
    });
    // Puts failed packages back in line without sending them. Only the 'f' states return to 'n',
    // so a package that was generated but not sent keeps its rec_state. Resetting rec_state
    // matters most, because syRun does not send a package while it is 'f'.
    server.registerMethod(QStringLiteral("ZSyncInterface.delete_changes_error"), byData("first-level support, checked in the handler"), [&db](RpcContext &ctx,
                                                                                     const QJsonArray &p) {
        syRequireSupportLevel1(db, ctx.session.userId);
        const QString booking = syBooking(p, 1);
        // The destination and the booking side must match as well as the id, so a selection that
        // no longer fits the stored package changes nothing.
        syEachSelected(p.at(0), [&](qint64 id, qint64 dest) {
            execute(db,
                    QStringLiteral("update sync_package set lasterror = null, "
                                   "rec_state = case when rec_state = 'f' then 'n' else rec_state end, "
                                   "send_state = case when send_state = 'f' then 'n' else send_state end "
                                   "where id = :i and destid = :d and booking = :b"),
                    {{"i", id}, {"d", dest}, {"b", booking}});
        });
        return QJsonValue(true);
    });
    // Removes the selected packages whatever their state, so one that still waits is dropped
    // unsent; delete_changes_error is the method that keeps them.
    server.registerMethod(QStringLiteral("ZSyncInterface.delete_changes_send_to"), byData("first-level support, checked in the handler"), [&db](RpcContext &ctx,
                                                                                       const QJsonArray &p) {
        syRequireSupportLevel1(db, ctx.session.userId);
        const QString booking = syBooking(p, 1);
        syEachSelected(p.at(0), [&](qint64 id, qint64 dest) {
            execute(db, QStringLiteral("delete from sync_package where id = :i and destid = :d and booking = :b"),
                    {{"i", id}, {"d", dest}, {"b", booking}});
        });
        return QJsonValue(true);
    });
    // Runs the non-booking side whatever arguments are sent.
    server.registerMethod(QStringLiteral("ZSyncInterface.sync_data_from_module"), byData("the sync queue's right, or first-level support", {"sync_select"}), [&db](RpcContext &ctx,
                                                                                      const QJsonArray &) {
        syRequireQueueUser(db, ctx.session.userId);
        syRun(db, ctx.session.userId, QStringLiteral("n"));
        return QJsonValue(true);
    });
    // A run started from the accounting: "y" as the second argument runs the booking side.
    server.registerMethod(QStringLiteral("ZSyncInterface.sync_data"), byData("the sync queue's right, or first-level support", {"sync_select"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        syRequireQueueUser(db, ctx.session.userId);
        // The side is read from the second argument, and anything but "Y" or "y" there runs the
        // non-booking side. The first argument is not used.
        syRun(db, ctx.session.userId, syBooking(p, 1));
        return QJsonValue(true);
    });
    // The counterpart of sync_data_from_module, fixed to the booking side, so a client needs no
    // flag to choose it.
    server.registerMethod(QStringLiteral("ZSyncInterface.sync_data_from_booking"), byData("the sync queue's right, or first-level support", {"sync_select"}), [&db](RpcContext &ctx,
                                                                                       const QJsonArray &) {
        syRequireQueueUser(db, ctx.session.userId);
        syRun(db, ctx.session.userId, QStringLiteral("y"));
        return QJsonValue(true);
    });
}

// Building this object at program start hands setupSync over under the area's name, and the
// methods above depend on it to be registered.
const AreaRegistration syncArea("sync", &setupSync);

} // namespace

} // namespace qiro::server
