// The warranty claims of the service administration. The claims search: the dealer's manufacturer
// warranty requests (guar_temp) with their state. A request is "s" once sent (its state
// name "Lezárt" when every job has the manufacturer's final answer), "x" when a sent
// version of it was cancelled, else "n" (still being recorded). The status keys of the
// search document take the states they name; with none of them every state is listed.
// The warranty packages: generate_send_guar puts the marked vouchers (send_guar 'y') of
// a make into a new package with the year's next serial, its totals and its
// manufacturer serial ("yy" and six digits), and marks them sent ('f');
// update_sent_guar_head records when the package's claim file was written.
// The Czech Hyundai claims: get_qwe_ident_number gives a make's next claim number (five
// digits), and the importer's stand-in takes a claim file uploaded to
// "cz_hyundai/guarantee_export/" by its plain name and records it.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "documentsight.h"
#include "filestore.h"
#include "servererror.h"

#include <QDate>
#include <QDateTime>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The client's "yyyy.mm.dd HH:MM:SS" as the stored form, or empty when it is not a date.
QString gsDate(const QJsonValue &value)
{
    QString t = text(value).trimmed();
    // Text shorter than a full date gives an empty result, and the search then leaves that limit
    // out.
    if (t.size() < 10)
        return {};
    // Only the two separators change: "2024.05.31 08:00:00" becomes "2024-05-31 08:00:00". Nothing
    // beyond the length is tested, so other text of ten or more characters passes through with
    // those two positions replaced.
    t.replace(4, 1, u'-').replace(7, 1, u'-');
    return t;
}

// Builds the search from the filled-in fields of the document: each adds a condition to `where`
// and its value to `binds`. The conditions are joined with "and", so an empty document lists all
// requests.
QJsonObject gsGuarRequests(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const auto str = [&doc](const char *key) { return text(memberOf(doc, QLatin1String(key))).trimmed(); };
    const auto flag = [&](const char *key) { return str(key).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0; };
    QStringList where;
    QJsonArray binds;
    // Records the value and returns its placeholder in one step, so the SQL text and the bind list
    // can't drift apart. Typed values reach the query only this way. Each name must be used once
    // per query.
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        return QLatin1Char(':') + name;
    };
    // A missing or zero site puts no limit on the site.
    if (const qint64 site = integer(memberOf(doc, QStringLiteral("site_id"))); site > 0)
        where << QStringLiteral("g.site_id = %1").arg(bind(QStringLiteral("site"), site));
    // This is a prefix search without regard to case: "abc" is bound as "ABC%". The request number
    // and the VIN work the same way.
    if (const QString plate = str("lic_plate_num"); !plate.isEmpty())
        where << QStringLiteral("upper(g.lic_plate_num) like %1").arg(bind(QStringLiteral("plate"), plate.toUpper() + u'%'));
    if (const QString request = str("guar_request"); !request.isEmpty())
        where << QStringLiteral("upper(g.guar_request) like %1")
                     .arg(bind(QStringLiteral("request"), request.toUpper() + u'%'));
    if (const QString vin = str("vin_number"); !vin.isEmpty())
        where << QStringLiteral("upper(g.vin_number) like %1").arg(bind(QStringLiteral("vin"), vin.toUpper() + u'%'));
    // Each key yields two optional limits, so "cre_date" reads cre_date_from and cre_date_to and
    // binds them as :cre_date_f and :cre_date_t. Both limits are inclusive. The key voucher_date
    // searches the repair_date column.
    for (const auto &[key, column] : {std::pair{"cre_date", "g.cre_date"}, std::pair{"voucher_date", "g.repair_date"},
                                      std::pair{"send_date", "g.send_date"}}) {
        const QString name = QLatin1String(key);
        if (const QString from = gsDate(memberOf(doc, name + QStringLiteral("_from"))); !from.isEmpty())
            where << QStringLiteral("%1 >= %2").arg(QLatin1String(column), bind(name + QStringLiteral("_f"), from));
        if (const QString to = gsDate(memberOf(doc, name + QStringLiteral("_to"))); !to.isEmpty())
            where << QStringLiteral("%1 <= %2").arg(QLatin1String(column), bind(name + QStringLiteral("_t"), to));
    }
    // These are fixed literals, not client text, so they can be joined straight into the SQL. They
    // must match the status letters that the inner query computes.
    QStringList states;
    if (flag("chk_not_ready"))
        states << QStringLiteral("'n'");
    if (flag("chk_sent"))
        states << QStringLiteral("'s'");
    if (flag("chk_storno"))
        states << QStringLiteral("'x'");
    if (!states.isEmpty())
        where << QStringLiteral("r.status in (%1)").arg(states.join(u','));
    // State names come from the client's document, with an English fallback for a blank one. The
    // key doubles as the bind name, so it must differ from the names used by the filters above.
    const auto caption = [&](const char *key, const char *fallback) {
        const QString t = str(key);
        return bind(QLatin1String(key), t.isEmpty() ? QLatin1String(fallback) : t);
    };
    const QString notReady = caption("not_ready", "not ready"), sent = caption("sent", "sent"),
                  closed = caption("closed", "closed"), storno = caption("storno", "cancelled");
    // The inner query works out status and finished per request, and the join back to guar_temp
    // lets the conditions use both g columns and r.status. A cancelled sent version outranks a
    // send date. Finished needs at least one job and none outside statuses 2 and 3: jobs with 2
    // and null give 0, since null counts as 0, and the request shows as sent. The closed name is
    // reached only after "x" and "n" are ruled out.
    const QString sql = QStringLiteral(
        "select r.voucher_id, r.guar_request, r.lic_plate_num, r.cre_date, r.voucher_date, r.send_date, r.status, "
        "case when r.status = 'x' then %1 when r.status = 'n' then %2 when r.finished = 1 then %3 else %4 end "
        "status_name, r.wkf_number, r.wkf_id from (select g.voucher_id, g.guar_request, g.lic_plate_num, g.cre_date, "
        "g.repair_date voucher_date, g.send_date, nvl(g.wkf_id, 0) wkf_id, g.wkf_number, g.site_id, "
        "g.vin_number, case when exists (select 1 from guar_sent_head h where h.guar_temp_id = g.voucher_id and "
        "h.storno_date is not null) then 'x' when g.send_date is not null then 's' else 'n' end status, "
        "case when exists (select 1 from guar_temp_job j where j.voucher_id = g.voucher_id) and not exists (select 1 "
        "from guar_temp_job j where j.voucher_id = g.voucher_id and nvl(j.ows_status_id, 0) not in (2, 3)) then 1 "
        "else 0 end finished, g.repair_date, g.lic_plate_num plate from guar_temp g) r join guar_temp g on "
        "g.voucher_id = r.voucher_id%5 order by r.guar_request, r.voucher_id")
                            .arg(storno, notReady, closed, sent,
                                 where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and ")));
    return db.executeQuery(sql, binds);
}

// GET_LON_FOR_GWE(brand, labour code): the warranty system's code of a labour code, else
// the code itself.
void gsLonForGwe(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The labour code is the second SQL argument, hence v[1]; the brand in v[0] is not used in the
    // lookup. A code without a mapping comes back unchanged, and an empty one becomes null.
    scalarResult(ctx, "SELECT coalesce((SELECT gwe_code FROM ows_lon_code WHERE lon = ?1), nullif(?1, ''))",
                 {argText(v[1])});
}

// GET_CUS_ID_FOR_GWE_FROM_LABOUR(work item): the worker who did the labour.
void gsCusIdForGweFromLabour(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // With several workers on one work item, min picks the lowest id so that one value is
    // returned. Without a worker the result is null.
    scalarResult(ctx, "SELECT min(cus_link_id) FROM labour_worker WHERE witem_id = ?1", {argText(v[0])});
}

// The mark send_guar = 'y' defines the package, and it is read again for the list, the sums, the
// job count and the item rows. It must therefore stay in place until the last statement clears it.
QJsonObject gsGenerateSendGuar(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("GWE")});
    // Kept without an "order by" because the same text also serves as a subquery in the totals
    // below.
    const QString marked = QStringLiteral("select voucher_id from guar_temp where send_guar = 'y'");
    const QList<QJsonObject> vouchers = select(db, marked + QStringLiteral(" order by voucher_id"));
    if (vouchers.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Nincs kijelölt garanciális bizonylat."), -20001);
    const int year = ServerToday().year();
    // Serials count within a year: the first package of a year finds no row, takes 0 as the
    // maximum and gets 1.
    const qint64 serial =
        integer(firstRow(db, QStringLiteral("select coalesce(max(head_serial), 0) + 1 n from send_guar_head where "
                                            "head_year = :y"),
                         {{"y", year}})
                    .value(QStringLiteral("n")));
    const qint64 id = nextKey(db, "send_guar_head", "send_guar_head_id");
    // An item counts with its netto, else its claim value, else 0, so a null netto with a claim
    // value of 120 adds 120. Jobs are counted in their own subquery, because joining them to the
    // items would count a job once per item. The outer coalesce turns the sum of no items into 0.
    const QJsonObject sums = firstRow(
        db, QStringLiteral("select coalesce(sum(case when witemtype = 2 then coalesce(netto, claim_value, 0) end), 0) "
                           "labour, coalesce(sum(case when witemtype = 1 then coalesce(netto, claim_value, 0) end), 0) "
                           "part, coalesce(sum(case when witemtype not in (1, 2) then coalesce(netto, claim_value, 0) "
                           "end), 0) sublets, (select count(*) from guar_temp_job where voucher_id in (%1)) jobs from "
                           "guar_temp_item where voucher_id in (%1)")
                .arg(marked));
    const double labour = decimalNumber(sums.value(QStringLiteral("labour"))),
                 part = decimalNumber(sums.value(QStringLiteral("part"))),
                 sublets = decimalNumber(sums.value(QStringLiteral("sublets")));
    // Two digits of the year are followed by the serial padded to six: serial 42 of 2025 gives
    // "25000042".
    const QString mercedesSerial =
        QStringLiteral("%1%2").arg(year % 100, 2, 10, QLatin1Char('0')).arg(serial, 6, 10, QLatin1Char('0'));
    // The total is the sum of the three parts rather than a query of its own, so value_sum agrees
    // with the columns beside it.
    execute(db,
            QStringLiteral("insert into send_guar_head (send_guar_head_id, head_year, head_serial, mercedes_serial, "
                           "cre_date, cre_user, wkf_count, job_count, value_sum, labour_sum, part_sum, sublets_sum) "
                           "values (:i, :y, :s, :m, sysdate, :u, :w, :j, :v, :l, :p, :x)"),
            {{"i", id},
             {"y", year},
             {"s", serial},
             {"m", mercedesSerial},
             {"u", call.userId},
             {"w", vouchers.size()},
             {"j", integer(sums.value(QStringLiteral("jobs")))},
             {"v", labour + part + sublets},
             {"l", labour},
             {"p", part},
             {"x", sublets}});
    execute(db,
            QStringLiteral("insert into send_guar_items (send_guar_head_id, internal_voucher_head_id) select :i, "
                           "voucher_id from guar_temp where send_guar = 'y'"),
            {{"i", id}});
    // Clearing the mark keeps these vouchers out of the next package. Run before the item insert,
    // it would leave the package without items.
    execute(db, QStringLiteral("update guar_temp set status = 'f', send_guar = null where send_guar = 'y'"));
    // The caller gets the readable number with the full year, such as "2025/000042", and the id
    // that update_sent_guar_head expects as pid.
    return QJsonObject{{QStringLiteral("vnumber"), QStringLiteral("%1/%2").arg(year).arg(serial, 6, 10, QLatin1Char('0'))},
                       {QStringLiteral("pid"), id}};
}

QJsonObject gsUpdateSentGuarHead(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("GWE")});
    const qint64 id = integer(call.value("pid"));
    // An update of an unknown id would change no row and raise no error, so the package is looked
    // up first. A repeated call for a known one replaces its send date.
    if (firstRow(db, QStringLiteral("select 1 x from send_guar_head where send_guar_head_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: A csomag nem található (%1).").arg(id), -20001);
    execute(db, QStringLiteral("update send_guar_head set send_date = sysdate where send_guar_head_id = :i"), {{"i", id}});
    return {};
}

// Each successful call uses up a number, since the counter moves before the value is returned. The
// right and the order are checked first, so a refused call takes none.
QJsonObject gsQweIdentNumber(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("GWE"), QStringLiteral("workform_edit")});
    // A number drawn for a repair order is drawn only by a user who may see that order.
    if (const qint64 order = integer(call.value("pwkf_id")); order > 0)
        requireMaySeeDocument(db, call.userId, PrintedDocument::RepairOrder, order);
    const qint64 brand = integer(call.value("pbrand_id"));
    // The first draw for a brand inserts 1 and later ones add 1 in the same statement. The
    // conflict clause relies on brand_id being unique in this table.
    execute(db,
            QStringLiteral("insert into qwe_ident_number (brand_id, last_number) values (:b, 1) on conflict (brand_id) "
                           "do update set last_number = last_number + 1"),
            {{"b", brand}});
    // Read after the upsert, the row already holds the number just drawn, for a new brand as well
    // as a known one.
    const qint64 number = integer(
        firstRow(db, QStringLiteral("select last_number n from qwe_ident_number where brand_id = :b"), {{"b", brand}})
            .value(QStringLiteral("n")));
    // Five digits is a minimum width: 7 becomes "00007", while 100000 would come out with six
    // digits.
    return QJsonObject{{QStringLiteral("result"), QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'))}};
}

QJsonValue gsCzHyundaiSend(AppServer &server, qint64 user, const QJsonArray &p)
{
    const QString name = text(p.at(0)).trimmed();
    // The name is appended to a folder path below, so separators and the two dot names are refused
    // to keep it from pointing to another folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String("..") ||
        name == QLatin1String("."))
        throw RpcError(QStringLiteral("The claim file name \"%1\" is not a plain file name.").arg(name));
    const QString stored = QStringLiteral("cz_hyundai/guarantee_export/") + name;
    // The upload must come before this call. Without the file nothing is recorded and the caller
    // gets an error.
    if (!server.files().exists(stored))
        throw RpcError(QStringLiteral("The claim file \"%1\" was not uploaded.").arg(name));
    Database &db = server.database();
    // Only the plain name is stored, without the folder. The user id is the session's, not one
    // sent by the client.
    execute(db,
            QStringLiteral(
                "insert into cz_hyundai_guarantee_sent (sent_id, file_name, sent_date, user_id) values "
                "(:nk, :f, sysdate, :u)"),
            {{"nk", nextKey(db, "cz_hyundai_guarantee_sent", "sent_id")}, {"f", name}, {"u", user}});
    return QStringLiteral("OK");
}

void setupServiceAdminClaims(AppServer &server)
{
    Database &db = server.database();
    // The claim file's number is taken by the warranty export window, under the rights its
    // sending asks.
    db.registerProcedure(QStringLiteral("get_qwe_ident_number"), byData("the warranty's or the repair order's editing right, and the repair order the number is drawn for, when the call names one, one the caller may see at its site", {"GWE", "workform_edit"}), &gsQweIdentNumber);
    // The handler keeps a reference to the server, so the server must outlive its registered
    // methods.
    server.registerMethod(QStringLiteral("CZHyundaiInterface.CZHyundaiSendGuaranteeDatas"), anyRightOf({"GWE", "workform_edit"}),
                          [&server](RpcContext &ctx, const QJsonArray &p) {
                              return gsCzHyundaiSend(server, ctx.session.userId, p);
                          });
    // The counts 2 and 1 are the SQL argument counts and must cover the highest v index each
    // function reads. Neither is flagged deterministic, as their results depend on table contents.
    registerSqlFunction(db.handle(), "GET_LON_FOR_GWE", 2, SQLITE_UTF8, nullptr, gsLonForGwe);
    registerSqlFunction(db.handle(), "GET_CUS_ID_FOR_GWE_FROM_LABOUR", 1, SQLITE_UTF8, nullptr,
                        gsCusIdForGweFromLabour);
    // The warranty send window is on the makes' warranty menus, shown to the first support
    // level and the warranty users.
    for (const auto &[name, handler] : {std::pair{"generate_send_guar", &gsGenerateSendGuar},
                                        std::pair{"update_sent_guar_head", &gsUpdateSentGuarHead}})
        db.registerProcedure(QString::fromLatin1(name), supportLevel1OrAnyRightOf({QStringLiteral("GWE")}),
                             [handler](Database &d, const ProcedureCall &call) {
                                 // The handler is captured by value because the loop's pair no
                                 // longer exists when a call arrives. This check runs before the
                                 // handler's own.
                                 requireSupportLevel1OrRight(d, call.userId, {QStringLiteral("GWE")});
                                 return handler(d, call);
                             });
    server.registerMethod(QStringLiteral("service.get_guar_requests"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(gsGuarRequests(db, p)); });
}

} // namespace

const AreaRegistration serviceAdminClaimsArea("serviceadmin_claims", &setupServiceAdminClaims);

} // namespace qiro::server
