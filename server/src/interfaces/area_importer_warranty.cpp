// The stand-in importer's warranty claims behind connectclient's GWE methods: the code lists,
// dealers and workers, one claim (a repair visit with its repairs) with its part, labour and
// expense lines, payments, print data and intervals, and the status moves the claim window
// asks for. Every call needs the session user's importer account; a dealer (no warranty
// administration right) reaches only the own customer's claims, changes them only while
// they are being written or returned (status 0 or 1) and only sends them on (to 2); the
// moves beyond that are the administrator's.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "importerportal.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// Ends the call by throwing, and [[noreturn]] tells the compiler so: gwLineTable can close with it
// and needs no return value there, and code after a failed check need not test again. The number
// stands both in the text and as the error code, and the two have to agree. A claim held by
// another session is refused elsewhere, in gwRequireVisit, with -20951, so the two kinds can be
// told apart.
[[noreturn]] void gwRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20910: ") + message, -20910);
}

// The caller as the checks below need it, built by gwUser at the start of a call. It lives no
// longer than that call, because session only points into the call's context.
struct GwUser
{
    // The dealer's customer key, compared with ref_cus_id of a visit to decide whose claim it is.
    // For an administrator the comparison is mostly skipped, but gwSendWorkform and
    // gwMarkWorkformSent still go by it.
    qint64 customer = 0;
    // Lifts the customer and status limits in gwRepair and gwWritableRepair, and chooses the
    // importer's side in gwStampChange.
    bool admin = false;
    // Not owned. It gives the lock its holder (id, userId, userName) and the change stamp its
    // user.
    const Session *session = nullptr;
};

// Reads the account anew for each call, so a right given or taken away counts from the next call
// on. Only the exact text "y" makes an administrator; any other value leaves the caller a dealer.
// Several reads call this and drop the result, because there the account itself is the
// requirement.
GwUser gwUser(Database &db, const RpcContext &ctx)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    return {integer(account.value(QStringLiteral("cus_id"))),
            text(account.value(QStringLiteral("yrc_gwe_admin"))) == QLatin1String("y"), &ctx.session};
}

// A claim open in a window is held in the shell's record locks under the importer's table
// name, so that the lock list shows who has it and an administrator can free it; the
// claim window gives it back (connectclient.UnLockRecord) when it closes, and a session's
// locks end with it. A read takes a free claim for its session; the holder's row comes
// back when another session has it (the claim can still be looked at).
const char gwVisitLockTable[] = "GWE_REPAIR_VISIT_DATA";

// Tries to take the lock and hands back what takeRecordLock answers: an empty object means this
// session now holds the claim, a filled one describes the other holder. The key is the visit, not
// the repair, so all repairs of a visit share one lock. gwUnlockRecord has to be called with the
// same table name and visit number, and it uses the same "default" part, or the lock would not be
// found.
QJsonObject gwHoldVisit(Database &db, const GwUser &user, qint64 visit)
{
    // The last argument is the label for the lock list, with the visit number in it; the number
    // before it, as text, is the key that identifies the lock.
    return takeRecordLock(db, user.session->id, user.session->userId, user.session->userName,
                          QLatin1String(gwVisitLockTable), QString::number(visit), QStringLiteral("default"),
                          QStringLiteral("Garanciális igény %1").arg(visit));
}

// A change of a claim another session holds is refused, naming the holder, so that a
// window opened beside it overwrites nothing; the writer holds the claim from then on.
void gwRequireVisit(Database &db, const GwUser &user, qint64 visit)
{
    // Asking and taking are one step: when the claim is free, this call already holds it, so no
    // other session can come between the check and the write that follows.
    const QJsonObject held = gwHoldVisit(db, user, visit);
    if (!held.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20951: A garanciális igényt más felhasználó szerkeszti (%1, %2 óta): "
                                           "a módosítás nem menthető.")
                                .arg(text(held.value(QStringLiteral("username"))),
                                     text(held.value(QStringLiteral("lock_begin_date")))),
                            -20951);
}

// Runs a read whose rows go to the client as they are, under the column names and aliases of the
// statement. Renaming an alias in one of these statements therefore changes the answer the client
// sees.
QJsonObject gwQuery(Database &db, const QString &sql, Binds binds = {})
{
    return db.executeQuery(sql, bindList(binds));
}

// Values bound by name to a statement whose columns are chosen at run time.
using GwBinds = std::vector<std::pair<QByteArray, QJsonValue>>;

// Counterpart of gwQuery for statements put together at run time. The names in binds must match
// the :name markers in the text; the callers build both from the same column lists so that they
// cannot drift apart.
void gwExecute(Database &db, const QString &sql, const GwBinds &binds)
{
    // executeSql takes an array of objects with "name" and "value", the same shape the search
    // builds by hand for its optional filters.
    QJsonArray list;
    for (const auto &[name, value] : binds)
        list.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
    db.executeSql(sql, list);
}

// The repair with its visit's customer; refused when it is not the dealer's.
QJsonObject gwRepair(Database &db, const GwUser &user, qint64 repairId)
{
    // The visit is joined because only it knows the customer; the repair row has no customer of
    // its own. Visit id and status come along so that callers can lock and check the status
    // without a second read.
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select r.repair_detail_id, r.repair_visit_id, r.repair_status_id, "
                                                    "v.ref_cus_id from yrc_gwe_repair r join yrc_gwe_visit v on "
                                                    "v.repair_visit_id = r.repair_visit_id where r.repair_detail_id "
                                                    "= :r"),
                                     {{"r", repairId}});
    // Existence comes before ownership, so a wrong id and another dealer's claim give different
    // messages.
    if (row.isEmpty())
        gwRefuse(QStringLiteral("A javítás nem létezik: %1").arg(repairId));
    // Example: a dealer with customer 7 asking for a repair whose visit has ref_cus_id 9 is
    // refused, while an administrator gets the row.
    if (!user.admin && integer(row.value(QStringLiteral("ref_cus_id"))) != user.customer)
        gwRefuse(QStringLiteral("Más kereskedő garanciális igénye nem érhető el."));
    return row;
}

// The repair a read names: none (0) for a claim not yet saved, else one of the user's.
qint64 gwShownRepair(Database &db, const RpcContext &ctx, const QJsonValue &id)
{
    const qint64 repair = integer(id);
    // A claim still being entered has no repair id, so there is no row whose owner could be
    // tested; the account is required all the same.
    if (repair > 0)
        gwRepair(db, gwUser(db, ctx), repair);
    else
        gwUser(db, ctx);
    return repair;
}

// A repair the user may change: a dealer's only while written or returned.
QJsonObject gwWritableRepair(Database &db, const GwUser &user, qint64 repairId)
{
    const QJsonObject row = gwRepair(db, user, repairId);
    // Status 0 or 1 passes and 2 or higher is refused for a dealer. An administrator is not
    // limited by the status here, only by the lock that follows.
    if (!user.admin && integer(row.value(QStringLiteral("repair_status_id"))) > 1)
        gwRefuse(QStringLiteral("Az importőrnek elküldött javítás nem módosítható."));
    // The lock is asked for last, so that a call refused for its customer or status does not leave
    // the claim held by this session.
    gwRequireVisit(db, user, integer(row.value(QStringLiteral("repair_visit_id"))));
    return row;
}

// Stamps a change of the repair on the writer's side: an administrator answers for the
// importer, anyone else writes for the dealer.
void gwStampChange(Database &db, const GwUser &user, qint64 repair)
{
    // The side becomes part of two column names, which cannot be bound as values, so it comes from
    // these two literals only. With "dealer" the statement sets last_mod_dealer_date and
    // last_mod_dealer_usr and leaves the importer's pair as it was.
    const QLatin1String side(user.admin ? "importer" : "dealer");
    // The display name is stored as text, not the user id, so the search can print it beside the
    // time without joining the users.
    execute(db,
            QStringLiteral("update yrc_gwe_repair set last_mod_%1_date = :now, last_mod_%1_usr = :u where "
                           "repair_detail_id = :r")
                .arg(side),
            {{"now", ServerNowText()}, {"u", displayNameOf(db, user.session->userId)}, {"r", repair}});
}

// Turns a date as the client shows it into the stored form. Blank input becomes null, which means
// "no date" for a column and "no limit" for the search ranges; anything else that does not parse
// is refused, not dropped. The given format is the client's own, sent along with the values.
QJsonValue gwDate(const QJsonValue &shown, const QJsonValue &format)
{
    const QString t = text(shown).trimmed();
    if (t.isEmpty())
        return QJsonValue::Null;
    const QDate d = clientDate(t, text(format));
    if (!d.isValid())
        gwRefuse(QStringLiteral("Hibás dátum: %1").arg(t));
    // The time is fixed at midnight, so 5 March 2024 becomes "2024-03-05 00:00:00". That lets
    // "from" limits compare directly, while "to" limits have to go to the next day to include the
    // whole last day.
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// Empty text is stored as null, so that tests such as "is null" and coalesce in the statements see
// an unfilled field. Unlike gwDate it does not trim: a value of blanks stays as it is.
QJsonValue gwText(const QJsonValue &v)
{
    const QString t = text(v);
    return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t);
}

// Loads in one answer the lists the claim window chooses from. Apart from the dealers they are the
// same for everyone; the keys of the object are what the client looks them up by. The two status
// lists come from one table, told apart by kind, and the search joins the same kinds for its
// descriptions.
QJsonValue gwLoadData(Database &db, RpcContext &ctx, const QJsonArray &)
{
    const GwUser user = gwUser(db, ctx);
    // A dealer sees the own sites only; the administrator every dealer of the importer.
    return QJsonObject{
        {QStringLiteral("ccc"), gwQuery(db, QStringLiteral("select id, ccc_code, description, category, memo from "
                                                           "yrc_gwe_ccc order by category, memo, ccc_code"))},
        {QStringLiteral("dealers"),
         gwQuery(db, QStringLiteral("select id, description, ref_cus_id, labour_price, imp_labour_price, "
                                    "maintenance_price from yrc_gwe_dealer where :a = 1 or ref_cus_id = :c order by "
                                    "description"),
                 {{"a", user.admin ? 1 : 0}, {"c", user.customer}})},
        {QStringLiteral("cartype"),
         gwQuery(db, QStringLiteral("select id, description from yrc_gwe_cartype order by description"))},
        {QStringLiteral("visitstatus"),
         gwQuery(db, QStringLiteral("select id, description from yrc_gwe_status where kind = 'V' order by id"))},
        {QStringLiteral("fordstatus"),
         gwQuery(db, QStringLiteral("select id, description from yrc_gwe_status where kind = 'F' order by id"))},
        {QStringLiteral("code_types"),
         gwQuery(db, QStringLiteral("select distinct kind id from yrc_gwe_code order by kind"))}};
}

// The codes of one kind for a selection list. The kind is the second value of the call, and
// code_id goes out as id. The same code may stand in several rows with different operation codes,
// hence the second sort column.
QJsonValue gwLoadCodes(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwUser(db, ctx);
    return QJsonObject{{QStringLiteral("res"),
                        gwQuery(db, QStringLiteral("select code_id id, code, name, description, operation_code from "
                                                   "yrc_gwe_code where kind = :k order by code, operation_code"),
                                {{"k", integer(p.at(1))}})}};
}

// Both lists come from one table and one site; kind "A" fills the advisors and "M" the
// mechanicians. A site without workers gives two empty lists.
QJsonValue gwLoadWorkers(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwUser(db, ctx);
    // One statement serves both kinds, so the two lists cannot come to differ in their columns or
    // their order.
    const auto list = [&](const char *kind) {
        return gwQuery(db, QStringLiteral("select id, description from yrc_gwe_worker where site_id = :s and kind = :k "
                                          "order by description"),
                       {{"s", integer(p.at(0))}, {"k", QLatin1String(kind)}});
    };
    return QJsonObject{{QStringLiteral("advisors"), list("A")}, {QStringLiteral("mechanicians"), list("M")}};
}

// What gwLoadVisit reads for the window. It holds the fields of gwVisitFields, with v. or r.
// telling which table each is in, and further columns that gwWriteVisit does not take from the
// client, such as the status, the unread mark and the costs. A field added to gwVisitFields has to
// be added here as well, or it would be saved but not shown again.
const char gwVisitColumns[] =
    "v.site_id, v.brand_id, v.repair_date, v.open_date, v.no_distance, v.no_distance_open, v.record_type_ind_head, "
    "v.distance_ind, v.vin, v.cartype_id, v.receptionist_id, v.franchise_vehicle_ind, r.repair_order_number, "
    "r.repair_number, r.program_code, r.customer_detail_code, r.condition_code, r.approval_code_1, "
    "r.approval_code_2, r.customer_participation, r.dealer_participation, r.operation_code, r.campaign_code, "
    "r.ref_ro_invoice_number, r.service_part_date, r.service_part_distance, r.damage_code, r.record_type_ind, "
    "r.diagnostic_code1_6, r.diagnostic_code7, r.diagnostic_code8, r.malfunction_on_ind, r.related_damage_ind, "
    "r.manual_review_ind, r.customer_comments, r.dealer_comments, r.labour_dawa, r.part_dawa, r.misc_dawa, "
    "r.importer_comments, r.repair_detail_id, v.ref_cus_id, r.repair_status_id, r.importer_comments_chflg, "
    "v.dealer_wkf_id, r.cost_labour, r.cost_part, r.cost_other";

// Gives the chosen repair with its visit, the numbers of its sister repairs and the manufacturer's
// remarks. The visit is the second value of the call and the repair the third. A dealer's foreign
// repair is already refused by gwRepair, and the first two statements test the customer once more
// because the visit id comes as a separate value.
QJsonValue gwLoadVisit(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 visit = integer(p.at(1)), repair = integer(p.at(2));
    // The lock is taken only when the repair really belongs to the visit named, so a mismatched
    // pair does not hold an unrelated claim. The holder's row is dropped on purpose: a claim
    // someone else is editing can still be read, and a later write is what gwRequireVisit refuses.
    if (repair > 0 && integer(gwRepair(db, user, repair).value(QStringLiteral("repair_visit_id"))) == visit)
        gwHoldVisit(db, user, visit);
    // One list of four names serves all three statements. Conditions such as ":r = :r" do not
    // filter; they only name a value the statement has no other use for.
    const Binds own{{"v", visit}, {"r", repair}, {"a", user.admin ? 1 : 0}, {"c", user.customer}};
    return QJsonObject{
        {QStringLiteral("visitdata"),
         gwQuery(db,
                 QStringLiteral("select %1 from yrc_gwe_visit v join yrc_gwe_repair r on r.repair_visit_id = "
                                "v.repair_visit_id where v.repair_visit_id = :v and r.repair_detail_id = :r and (:a "
                                "= 1 or v.ref_cus_id = :c)")
                     .arg(QLatin1String(gwVisitColumns)),
                 own)},
        {QStringLiteral("repairs"),
         gwQuery(db, QStringLiteral("select r.repair_detail_id, r.repair_number from yrc_gwe_repair r join "
                                    "yrc_gwe_visit v on v.repair_visit_id = r.repair_visit_id where "
                                    "r.repair_visit_id = :v and :r = :r and (:a = 1 or v.ref_cus_id = :c) order by "
                                    "r.repair_number, r.repair_detail_id"),
                 own)},
        {QStringLiteral("forddata"),
         gwQuery(db, QStringLiteral("select paid_memo, adjustment_comment, error_memo from yrc_gwe_repair where "
                                    "repair_detail_id = :r and :v = :v and :a = :a and :c = :c and (paid_memo is not "
                                    "null or adjustment_comment is not null or error_memo is not null)"),
                 own)}};
}

// 3 to 42 of the values, in this order, as the client sends them.
const char *const gwVisitFields[] = {
    "site_id", "brand_id", "repair_date", "open_date", "no_distance", "no_distance_open", "record_type_ind_head",
    "distance_ind", "vin", "cartype_id", "receptionist_id", "franchise_vehicle_ind", "repair_order_number",
    "repair_number", "program_code", "customer_detail_code", "condition_code", "approval_code_1", "approval_code_2",
    "customer_participation", "dealer_participation", "operation_code", "campaign_code", "ref_ro_invoice_number",
    "service_part_date", "service_part_distance", "damage_code", "record_type_ind", "diagnostic_code1_6",
    "diagnostic_code7", "diagnostic_code8", "malfunction_on_ind", "related_damage_ind", "manual_review_ind",
    "customer_comments", "dealer_comments", "labour_dawa", "part_dawa", "misc_dawa", "importer_comments"};
// Splits gwVisitFields in two: 0 to 11 are columns of yrc_gwe_visit, 12 (repair_order_number) to
// 39 those of yrc_gwe_repair. gwWriteVisit cuts both the set lists and the bound values at this
// point, so a field added before it has to raise the number, or a column would be written to the
// wrong table.
constexpr int gwVisitPart = 12; // the first repair column

// Saves a visit with one of its repairs; an id of 0 or less means "create". Both tables follow the
// same path: a missing row is first inserted with its keys only, then one update fills the fields,
// so new and old claims are written by the same statement. The values are the two ids, forty
// fields in the order of gwVisitFields, the date format, the customer and the two labour prices.
QJsonValue gwWriteVisit(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    // Not const, because a new visit or repair gets its key inside the savepoint below and the
    // answer has to return it.
    qint64 visit = integer(p.at(0)), repair = integer(p.at(1));
    const QJsonValue format = p.at(42);
    const qint64 customer = integer(p.at(43));
    // Only an administrator may name another customer, which is how a claim can be entered on a
    // dealer's behalf.
    if (!user.admin && customer != user.customer)
        gwRefuse(QStringLiteral("Más kereskedő nevében nem írható garanciális igény."));
    // An existing repair brings its own checks: owner, status and lock. A new repair on an
    // existing visit has no status yet, so only the lock is asked for here, and the visit's owner
    // is tested in the savepoint.
    if (repair > 0)
        gwWritableRepair(db, user, repair);
    else if (visit > 0)
        gwRequireVisit(db, user, visit);
    // All values are converted before the first write, so a date that cannot be read is refused
    // while the tables are still unchanged.
    GwBinds values;
    for (int i = 0; i < 40; ++i) {
        // The column name decides the conversion: names ending in "_date" (repair_date, open_date,
        // service_part_date) go through gwDate, the others are stored as text or null. A new date
        // field has to keep that ending to be read in the client's format.
        const QByteArray name = gwVisitFields[i];
        // Shifted by two because the visit and repair ids come first: field 0 (site_id) is value
        // 2, and field 39 (importer_comments) is value 41, just before the format at 42.
        const QJsonValue v = p.at(2 + i);
        values.push_back({name, name.endsWith("_date") ? gwDate(v, format) : gwText(v)});
    }
    // Builds "name = :name" pairs for fields from up to, but not including, to. setList(0, 12)
    // starts "site_id = :site_id, brand_id = :brand_id" and ends with franchise_vehicle_ind, the
    // last visit column.
    const auto setList = [&](int from, int to) {
        QStringList s;
        for (int i = from; i < to; ++i)
            s << QStringLiteral("%1 = :%1").arg(QLatin1String(gwVisitFields[i]));
        return s.join(QStringLiteral(", "));
    };
    // Visit, repair, campaign line and change stamp belong together; a failure between them must
    // not leave a visit without its repair.
    inSavepoint(db, QStringLiteral("gwe_write_visit"), [&] {
        if (visit <= 0) {
            // The new key also replaces 0 in the outer variable, on which the update, the repair's
            // insert and the answer rely.
            visit = nextKey(db, "yrc_gwe_visit", "repair_visit_id");
            // The customer is written here only. The update below does not contain ref_cus_id, so
            // saving an existing claim cannot move it to another dealer.
            execute(db, QStringLiteral("insert into yrc_gwe_visit (repair_visit_id, ref_cus_id, created) values (:v, "
                                       ":c, :now)"),
                    {{"v", visit}, {"c", customer}, {"now", ServerNowText()}});
            // A new visit is locked as soon as it has a number, so the window that created it goes
            // on as its holder. The other two ways into this call took the lock before the
            // savepoint.
            gwHoldVisit(db, user, visit);
        } else if (firstRow(db, QStringLiteral("select 1 x from yrc_gwe_visit where repair_visit_id = :v and (:a = 1 "
                                               "or ref_cus_id = :c)"),
                            {{"v", visit}, {"a", user.admin ? 1 : 0}, {"c", user.customer}})
                       .isEmpty())
            gwRefuse(QStringLiteral("A javítási látogatás nem létezik: %1").arg(visit));
        // The first twelve values, in step with setList(0, gwVisitPart); the key is added under a
        // name that no field uses.
        GwBinds visitBinds(values.begin(), values.begin() + gwVisitPart);
        visitBinds.push_back({"v", visit});
        gwExecute(db, QStringLiteral("update yrc_gwe_visit set %1 where repair_visit_id = :v").arg(setList(0, gwVisitPart)),
                visitBinds);
        // A new repair starts in status 0, being written, which is what lets the dealer go on
        // changing it and send it on later.
        if (repair <= 0) {
            repair = nextKey(db, "yrc_gwe_repair", "repair_detail_id");
            execute(db, QStringLiteral("insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, "
                                       "repair_status_id, created) values (:r, :v, 0, :now)"),
                    {{"r", repair}, {"v", visit}, {"now", ServerNowText()}});
        }
        // The other twenty-eight values, 12 to 39. Besides the key they are joined by the two
        // labour prices, which the client sends after the customer and which are therefore not
        // part of gwVisitFields.
        GwBinds repairBinds(values.begin() + gwVisitPart, values.end());
        repairBinds.push_back({"r", repair});
        repairBinds.push_back({"lp", decimalNumber(p.at(44))});
        repairBinds.push_back({"ilp", decimalNumber(p.at(45))});
        // A dealer's text never overwrites the importer's comment.
        QString sets = setList(gwVisitPart, 40);
        // For a dealer the assignment is turned into the column set to itself, so the comment
        // stays whatever was sent. It is the last field of the list, and the text replaced has to
        // match exactly what setList produces.
        if (!user.admin) {
            sets.replace(QStringLiteral("importer_comments = :importer_comments"),
                         QStringLiteral("importer_comments = importer_comments"));
            // The statement no longer names :importer_comments, so its value leaves the list too
            // and the dealer's text does not reach the database.
            std::erase_if(repairBinds, [](const auto &b) { return b.first == "importer_comments"; });
        } else {
            // A changed comment of the importer is marked unread for the dealer.
            sets.prepend(QStringLiteral("importer_comments_chflg = case when coalesce(importer_comments, '') <> "
                                        "coalesce(:importer_comments, '') then 'y' else importer_comments_chflg "
                                        "end, "));
        }
        // In an update the right-hand sides see the row as it was, so the mark put in front
        // compares the old comment with the new one although the same statement overwrites it. The
        // coalesce on both sides matters for a first comment: null compared with a text would give
        // null, and the mark would stay unset.
        gwExecute(db, QStringLiteral("update yrc_gwe_repair set %1, labour_price = :lp, imp_labour_price = :ilp where "
                                   "repair_detail_id = :r")
                        .arg(sets),
                repairBinds);
        // A campaign brings its own lines into a repair without any.
        const QString campaign = text(p.at(2 + 22)), operation = text(p.at(2 + 21));
        // Three conditions have to meet: a campaign code, record type "02" and no labour line yet.
        // The last one makes repeated saving harmless: the first save adds the line, the second
        // finds it and adds nothing.
        if (!campaign.isEmpty() && text(p.at(2 + 27)) == QLatin1String("02") &&
            firstRow(db, QStringLiteral("select 1 x from yrc_gwe_labour where repair_detail_id = :r"), {{"r", repair}})
                .isEmpty()) {
            // Campaign and operation have to match together, as one campaign may be listed with
            // several operations. When no row matches, the repair is saved without a line and
            // nothing is refused.
            const QJsonObject code = firstRow(db, QStringLiteral("select name from yrc_gwe_code where kind = 8 and "
                                                                 "code = :c and coalesce(operation_code, '') = :o"),
                                              {{"c", campaign}, {"o", operation}});
            if (!code.isEmpty())
                execute(db,
                        QStringLiteral("insert into yrc_gwe_labour (labour_data_id, repair_detail_id, labour_type, "
                                       "scheduled_labour_code, labour_hours, labour_rate, labour_rate_imp, "
                                       "labour_description) values (:id, :r, 'O', :c, 1, :lp, :ilp, :n)"),
                        {{"id", nextKey(db, "yrc_gwe_labour", "labour_data_id")},
                         {"r", repair},
                         {"c", campaign},
                         {"lp", decimalNumber(p.at(44))},
                         {"ilp", decimalNumber(p.at(45))},
                         {"n", code.value(QStringLiteral("name"))}});
        }
        // Stamped inside the savepoint, so the time of the last change and the change itself stand
        // or fall together.
        gwStampChange(db, user, repair);
    });
    // The client takes these ids over for a claim it has just created, so the next save changes
    // the same rows and creates no second claim.
    return QJsonObject{{QStringLiteral("pREPAIR_VISIT_ID"), visit}, {QStringLiteral("pREPAIR_DETAIL_ID"), repair}};
}

// Answers 1 when the repair order number is free and 2 when it is taken. It writes and refuses
// nothing; what follows from a 2 is left to the caller.
QJsonValue gwCheckBeforeSave(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const QString number = text(p.at(2)).trimmed();
    // 2: the dealer used the repair order number on another visit already.
    const QJsonObject used = firstRow(
        db, QStringLiteral("select 1 x from yrc_gwe_repair r join yrc_gwe_visit v on v.repair_visit_id = "
                           "r.repair_visit_id where r.repair_order_number = :n and r.repair_visit_id <> :v and "
                           "v.ref_cus_id = (select coalesce((select ref_cus_id from yrc_gwe_visit where "
                           "repair_visit_id = :v), :c))"),
        {{"n", number}, {"v", integer(p.at(0))}, {"c", user.customer}});
    return used.isEmpty() ? 1 : 2;
}

// Deletes one repair with its lines and payments, and the visit too when this was its last repair.
// gwWritableRepair applies the same limits as for a change, so a dealer cannot delete a repair
// that has been sent on.
QJsonValue gwDeleteRepair(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 repair = integer(p.at(0));
    // The row is kept because the visit id is needed after the repair, the only place it could be
    // read from, has been deleted.
    const QJsonObject row = gwWritableRepair(db, user, repair);
    inSavepoint(db, QStringLiteral("gwe_delete_repair"), [&] {
        // The rows that point to the repair go first and the repair itself after them, so that at
        // no point is there a line without its repair. A new table of repair lines has to be added
        // to this list.
        for (const char *table : {"yrc_gwe_part", "yrc_gwe_labour", "yrc_gwe_misc", "yrc_gwe_payment"})
            execute(db, QStringLiteral("delete from %1 where repair_detail_id = :r").arg(QLatin1String(table)),
                    {{"r", repair}});
        // This has to come before the visit's delete, whose "not exists" would otherwise still
        // find this very repair and keep the empty visit.
        execute(db, QStringLiteral("delete from yrc_gwe_repair where repair_detail_id = :r"), {{"r", repair}});
        // A visit without repairs is no claim any more.
        execute(db, QStringLiteral("delete from yrc_gwe_visit where repair_visit_id = :v and not exists (select 1 "
                                   "from yrc_gwe_repair where repair_visit_id = :v)"),
                {{"v", row.value(QStringLiteral("repair_visit_id"))}});
    });
    return QJsonValue::Null;
}

// The moves of the claim window: a dealer sends a written or returned repair to the
// importer; the administrator returns, forwards, closes and reopens.
bool gwMoveAllowed(bool admin, qint64 from, qint64 to)
{
    // A dealer has this one move, from 0 or 1 to 2, which is also the end of the dealer's right to
    // change the repair in gwWritableRepair.
    if (!admin)
        return (from == 0 || from == 1) && to == 2;
    // The administrator's moves, one case for each state left behind. From 2, for example, the
    // repair may go to 3, back to 1, or straight to 5, but not to 4. A move to the same state is
    // refused everywhere, so a repeated click does not set the date again.
    switch (from) {
    case 0:
    case 1:
        return to == 2;
    case 2:
        return to == 3 || to == 1 || to == 5;
    case 3:
        return to == 2;
    case 4:
        return to == 5 || to == 3;
    case 5:
        return to == 4;
    // A state not listed here cannot be left at all; a new one needs a case of its own and a way
    // in from another case.
    default:
        return false;
    }
}

// The day a repair entered a state the claim search looks for by dates; the column names
// are this table's own.
void gwRecordMoveDate(Database &db, qint64 repair, qint64 state)
{
    // Only states 2, 4 and 5 have a date column. Entering one again overwrites its date: a repair
    // returned to 1 and sent once more carries the day of the second sending, and the search finds
    // it by that day.
    const char *column = state == 2   ? "sent_importer_date"
                         : state == 4 ? "sent_ford_date"
                         : state == 5 ? "closed_date"
                                      : nullptr;
    // Moves to 1 and 3 leave the earlier dates standing.
    if (!column)
        return;
    // Only the column name is put into the text, chosen from the literals above; time and key are
    // bound.
    execute(db,
            QStringLiteral("update yrc_gwe_repair set %1 = :now where repair_detail_id = :r")
                .arg(QLatin1String(column)),
            {{"r", repair}, {"now", ServerNowText()}});
}

// Reads the present state from the database and not from the client, so the move is judged by
// where the repair really stands, even if the window is showing an older state.
QJsonValue gwSetStatus(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 repair = integer(p.at(0)), to = integer(p.at(1));
    // gwRepair is enough here, without gwWritableRepair: gwMoveAllowed already holds a dealer to
    // states 0 and 1.
    const QJsonObject row = gwRepair(db, user, repair);
    const qint64 from = integer(row.value(QStringLiteral("repair_status_id")));
    if (!gwMoveAllowed(user.admin, from, to))
        gwRefuse(QStringLiteral("A javítás nem tehető át a(z) %1. állapotból a(z) %2. állapotba.").arg(from).arg(to));
    // Asked only after the move is found allowed, so a refused move takes no lock. A claim open in
    // another session cannot have its status changed under it.
    gwRequireVisit(db, user, integer(row.value(QStringLiteral("repair_visit_id"))));
    execute(db, QStringLiteral("update yrc_gwe_repair set repair_status_id = :s where repair_detail_id = :r"),
            {{"s", to}, {"r", repair}});
    gwRecordMoveDate(db, repair, to);
    gwStampChange(db, user, repair);
    return QJsonValue::Null;
}

// Reads the three kinds of line with their amounts worked out in the statement, since only
// quantities and prices are stored. Three pieces at 4.333 make 12.999 and are shown as a cost of
// 13.00. A line with no accepted quantity yet counts as 0 accepted, and gwAcceptQuantity is what
// fills it.
QJsonValue gwLoadItems(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 repair = gwShownRepair(db, ctx, p.at(0));
    // The table of each statement is already limited to this repair, and gwShownRepair has tested
    // whose repair it is, so the statements carry no customer condition.
    const Binds r{{"r", repair}};
    return QJsonObject{
        {QStringLiteral("parts"),
         gwQuery(db,
                 QStringLiteral("select parts_data_id, part_type_ind, case part_type_ind when 'F' then 'Ford' when 'O' "
                                "then 'Neoriginál' else 'ACP' end part_type_ind_str, causal_part_ind, "
                                "bill_invoice_number, part_number_base, part_quantity, part_price, part_price_imp, "
                                "part_description, markup_applied_ind, round(part_quantity * part_price, 2) cost, "
                                "round(part_quantity * part_price_imp, 2) imp_cost, coalesce(accepted_quantity, 0) "
                                "accepted_quantity, coalesce(accepted_quantity, 0) * part_price accepted from "
                                "yrc_gwe_part where repair_detail_id = :r order by parts_data_id"),
                 r)},
        {QStringLiteral("labour"),
         gwQuery(db,
                 QStringLiteral("select l.labour_data_id, l.bill_invoice_number, l.labour_type, case l.labour_type "
                                "when 'E' then 'Normovaná' when 'N' then 'Nenormovaná' else 'Ostatné' end "
                                "labour_type_str, l.scheduled_labour_code, l.labour_hours, l.labour_rate, "
                                "l.labour_rate_imp, l.labour_description, l.technician_id, w.description "
                                "technician_name, round(l.labour_hours * l.labour_rate, 2) cost, "
                                "round(l.labour_hours * l.labour_rate_imp, 2) imp_cost, "
                                "coalesce(l.accepted_quantity, 0) accepted_quantity, coalesce(l.accepted_quantity, 0) "
                                "* l.labour_rate accepted from yrc_gwe_labour l left join yrc_gwe_worker w on w.id = "
                                "l.technician_id where l.repair_detail_id = :r order by l.labour_data_id"),
                 r)},
        {QStringLiteral("expense"),
         gwQuery(db,
                 QStringLiteral("select expense_data_id, bill_invoice_number, expense_code, expense_days, "
                                "expense_hours, expense_amount, expense_description, coalesce(accepted_quantity, 0) "
                                "accepted_quantity, coalesce(accepted_quantity, 0) * expense_amount accepted from "
                                "yrc_gwe_misc where repair_detail_id = :r order by expense_data_id"),
                 r)}};
}

// Writes a line of a table; the line must belong to the repair it names.
qint64 gwWriteLine(Database &db, const GwUser &user, const char *table, const char *key, qint64 id, qint64 repair,
                   const QStringList &columns, const GwBinds &values)
{
    // Checks the owner, the status and the lock of the repair before anything is written. The
    // caller's table, key and column names go into the statement text as they are, so they have to
    // be literals of this program; only the values are bound.
    gwWritableRepair(db, user, repair);
    // A copy, because the keys are added to it; the caller's list has only the line's own columns,
    // under the names given in columns.
    GwBinds binds = values;
    binds.push_back({"r", repair});
    // An id of 0 or less means a new line. It gets its key here and the caller gets it back, so
    // the client can name the line in its next change.
    if (id <= 0) {
        id = nextKey(db, table, key);
        binds.push_back({"id", id});
        // Parameters are made from the columns in the same order, so "labour_type" at one place in
        // the column list meets ":labour_type" at the same place in the values.
        QStringList params;
        for (const QString &c : columns)
            params << u':' + c;
        gwExecute(db, QStringLiteral("insert into %1 (%2, repair_detail_id, %3) values (:id, :r, %4)")
                        .arg(QLatin1String(table), QLatin1String(key), columns.join(QStringLiteral(", ")),
                             params.join(QStringLiteral(", "))),
                binds);
        gwStampChange(db, user, repair);
        return id;
    }
    // The rights were tested on the repair named in the call, so the line has to be shown to
    // belong to it. Without this a dealer could name an own repair together with the id of another
    // dealer's line and change that one.
    if (firstRow(db, QStringLiteral("select 1 x from %1 where %2 = :id and repair_detail_id = :r")
                         .arg(QLatin1String(table), QLatin1String(key)),
                 {{"id", id}, {"r", repair}})
            .isEmpty())
        gwRefuse(QStringLiteral("A tétel nem létezik: %1").arg(id));
    binds.push_back({"id", id});
    // The repair key is not among the columns set, so an update cannot move a line to another
    // repair.
    QStringList sets;
    for (const QString &c : columns)
        sets << QStringLiteral("%1 = :%1").arg(c);
    gwExecute(db, QStringLiteral("update %1 set %2 where %3 = :id")
                    .arg(QLatin1String(table), sets.join(QStringLiteral(", ")), QLatin1String(key)),
            binds);
    // A change of a line counts as a change of the repair: the stamp sits on the repair, and the
    // search shows it from there.
    gwStampChange(db, user, repair);
    return id;
}

// Saves a part line and, when it is the causal one, brings its sister lines and the repair into
// step. The price the importer claims is worked out here, while the dealer's price is taken as
// sent.
QJsonValue gwWritePart(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    // Trimmed and in capitals, so " ab12 " is looked up and stored as "AB12". gwGetPart does the
    // same, so a number the client could look up there is found here too.
    const QString number = text(p.at(6)).trimmed().toUpper(), type = text(p.at(2));
    // The importer's own prices stand for a Ford part; a pseudo part keeps its invoice price.
    double imp = decimalNumber(p.at(9));
    // Type "F" takes the importer's price from the list and ignores what the client sent for it;
    // the other types use the dealer's invoice price for both columns.
    if (type == QLatin1String("F")) {
        const QJsonObject price = firstRow(
            db, QStringLiteral("select purchprice from yrc_gwe_part_price where part_number = :n"), {{"n", number}});
        // Refused before the line is written: without a list price there would be no amount to
        // claim for the part.
        if (price.isEmpty())
            gwRefuse(QStringLiteral("Ismeretlen alkatrészszám: %1").arg(number));
        imp = decimalNumber(price.value(QStringLiteral("purchprice")));
    }
    const qint64 repair = integer(p.at(1));
    // The column names and the value names have to agree, as gwWriteLine makes its :name markers
    // from the first list and binds the second. The type decides the importer's price, so both are
    // written together on each save.
    const qint64 id = gwWriteLine(
        db, user, "yrc_gwe_part", "parts_data_id", integer(p.at(0)), repair,
        {QStringLiteral("part_type_ind"), QStringLiteral("causal_part_ind"), QStringLiteral("bill_invoice_number"),
         QStringLiteral("part_number_base"), QStringLiteral("part_quantity"), QStringLiteral("part_price"),
         QStringLiteral("part_price_imp"), QStringLiteral("part_description"), QStringLiteral("markup_applied_ind")},
        {{"part_type_ind", gwText(p.at(2))},
         {"causal_part_ind", gwText(p.at(3))},
         {"bill_invoice_number", gwText(p.at(4))},
         {"part_number_base", number},
         {"part_quantity", decimalNumber(p.at(8))},
         {"part_price", decimalNumber(p.at(9))},
         {"part_price_imp", imp},
         {"part_description", gwText(p.at(10))},
         {"markup_applied_ind", gwText(p.at(11))}});
    // The causal part carries the claim's condition code; only one part is causal.
    if (text(p.at(3)) == QLatin1String("X")) {
        // Runs after the write because a new line only then has its id. Leaving out that id keeps
        // the mark just saved and clears it on the repair's other parts, so the part marked last
        // wins.
        execute(db, QStringLiteral("update yrc_gwe_part set causal_part_ind = null where repair_detail_id = :r and "
                                   "parts_data_id <> :id"),
                {{"r", repair}, {"id", id}});
        // The condition code travels with the part in the call but is stored on the repair. A
        // causal part sent with an empty code therefore clears the repair's code as well.
        execute(db, QStringLiteral("update yrc_gwe_repair set condition_code = :c where repair_detail_id = :r"),
                {{"c", gwText(p.at(12))}, {"r", repair}});
    }
    return QJsonObject{{QStringLiteral("partdataid"), id}};
}

// Saves a labour line with two rates for the same hours: the dealer's, used for the cost and the
// print, and the importer's, used for the claim on the manufacturer. Amounts are not stored; the
// reads multiply hours and rate each time, so a corrected rate shows at once.
QJsonValue gwWriteLabour(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 id = gwWriteLine(
        db, user, "yrc_gwe_labour", "labour_data_id", integer(p.at(0)), integer(p.at(1)),
        {QStringLiteral("bill_invoice_number"), QStringLiteral("labour_type"), QStringLiteral("scheduled_labour_code"),
         QStringLiteral("labour_hours"), QStringLiteral("labour_rate"), QStringLiteral("labour_rate_imp"),
         QStringLiteral("labour_description"), QStringLiteral("technician_id")},
        {{"bill_invoice_number", gwText(p.at(2))},
         {"labour_type", gwText(p.at(3))},
         {"scheduled_labour_code", gwText(p.at(4))},
         {"labour_hours", decimalNumber(p.at(5))},
         {"labour_rate", decimalNumber(p.at(6))},
         {"labour_rate_imp", decimalNumber(p.at(7))},
         {"labour_description", gwText(p.at(8))},
         {"technician_id", keyOrNull(p.at(9))}});
    return QJsonObject{{QStringLiteral("labourdataid"), id}};
}

// Saves an expense line. Its amount is a total for the line and is not multiplied by days or
// hours: 80 for two days counts as 80 in the print and the search sums.
QJsonValue gwWriteMisc(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 id = gwWriteLine(
        db, user, "yrc_gwe_misc", "expense_data_id", integer(p.at(0)), integer(p.at(1)),
        {QStringLiteral("bill_invoice_number"), QStringLiteral("expense_code"), QStringLiteral("expense_days"),
         QStringLiteral("expense_hours"), QStringLiteral("expense_amount"), QStringLiteral("expense_description")},
        {{"bill_invoice_number", gwText(p.at(2))},
         {"expense_code", gwText(p.at(3))},
         {"expense_days", decimalNumber(p.at(4))},
         {"expense_hours", decimalNumber(p.at(5))},
         {"expense_amount", decimalNumber(p.at(6))},
         {"expense_description", gwText(p.at(8))}});
    return QJsonObject{{QStringLiteral("miscdataid"), id}};
}

// Names one kind of line for statements put together as text. Both members point to string
// literals, so copies of the struct need no care about lifetime.
struct GwLineTable
{
    // The table and its key column belong together and have to be replaced together; the functions
    // below put both into one statement.
    const char *table, *key;
};

// Maps the client's letter to a table: "P" parts, "L" labour, "M" expenses. The letter itself does
// not get into a statement, and one outside these three is refused. Payments are left out, so
// gwDeleteLine and gwAcceptQuantity cannot be turned on them.
GwLineTable gwLineTable(const QJsonValue &kind)
{
    const QString k = text(kind);
    if (k == QLatin1String("P"))
        return {"yrc_gwe_part", "parts_data_id"};
    if (k == QLatin1String("L"))
        return {"yrc_gwe_labour", "labour_data_id"};
    if (k == QLatin1String("M"))
        return {"yrc_gwe_misc", "expense_data_id"};
    gwRefuse(QStringLiteral("Ismeretlen tételfajta: %1").arg(k));
}

// Finds the repair from the line itself. The client names only the line, and so cannot pair it
// with a repair that it has rights to.
qint64 gwLineRepair(Database &db, const GwLineTable &t, qint64 id)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select repair_detail_id from %1 where %2 = :id").arg(QLatin1String(t.table),
                                                                                           QLatin1String(t.key)),
                 {{"id", id}});
    // A line deleted meanwhile in another window ends here, before any check of rights or lock.
    if (row.isEmpty())
        gwRefuse(QStringLiteral("A tétel nem létezik: %1").arg(id));
    return integer(row.value(QStringLiteral("repair_detail_id")));
}

// Deletes one line of a kind chosen at run time. The order is fixed by what each step needs: the
// letter gives the table, the line gives the repair, and the repair gives the right to delete.
QJsonValue gwDeleteLine(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const GwLineTable t = gwLineTable(p.at(0));
    const qint64 id = integer(p.at(1));
    const qint64 repair = gwLineRepair(db, t, id);
    // Tested before the delete, with the same limits as for writing a line: a dealer is stopped
    // once the repair has been sent on.
    gwWritableRepair(db, user, repair);
    execute(db, QStringLiteral("delete from %1 where %2 = :id").arg(QLatin1String(t.table), QLatin1String(t.key)),
            {{"id", id}});
    gwStampChange(db, user, repair);
    return QJsonValue::Null;
}

// Sets how much of a line the importer accepts. For a part it is a number of pieces and for labour
// hours, multiplied by the dealer's price: 2 accepted of 3 parts at 10.00 make 20.00 to pay. The
// quantity is stored as sent and is not compared with the quantity claimed.
QJsonValue gwAcceptQuantity(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    // Checked first, since a dealer could otherwise accept the own claim; the status alone does
    // not rule that out while the repair is still being written.
    if (!user.admin)
        gwRefuse(QStringLiteral("A mennyiséget csak az importőr fogadhatja el."));
    const GwLineTable t = gwLineTable(p.at(0));
    const qint64 id = integer(p.at(1));
    const qint64 repair = gwLineRepair(db, t, id);
    // gwRepair and gwRequireVisit are called directly, as gwWritableRepair would only add a status
    // limit that does not apply to an administrator.
    gwRequireVisit(db, user, integer(gwRepair(db, user, repair).value(QStringLiteral("repair_visit_id"))));
    execute(db, QStringLiteral("update %1 set accepted_quantity = :q where %2 = :id")
                    .arg(QLatin1String(t.table), QLatin1String(t.key)),
            {{"q", decimalNumber(p.at(2))}, {"id", id}});
    gwStampChange(db, user, repair);
    return QJsonValue::Null;
}

// Looks up a part while the dealer is typing it. The number is the second value of the call and is
// trimmed and put in capitals, as gwWritePart does when it saves.
QJsonValue gwGetPart(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwUser(db, ctx);
    const QJsonObject row = firstRow(db, QStringLiteral("select artname, dealerprice, purchprice, maintenance_price "
                                                        "from yrc_gwe_part_price where part_number = :n"),
                                     {{"n", text(p.at(1)).trimmed().toUpper()}});
    // An unknown number is an answer here and not an error: -1 marks the prices as not found,
    // which a real price of 0 could not do. On saving, gwWritePart does refuse an unknown number
    // of type "F".
    if (row.isEmpty())
        return QJsonObject{{QStringLiteral("artname"), QString()},
                           {QStringLiteral("dealerprice"), -1},
                           {QStringLiteral("purchprice"), -1},
                           {QStringLiteral("maintenance_price"), -1}};
    return row;
}

// Looks up the standard hours of a labour code. They depend on the car type, so the same code can
// give different hours, or none, for another car.
QJsonValue gwGetLabour(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwUser(db, ctx);
    const QJsonObject row = firstRow(db, QStringLiteral("select labourname, hours from yrc_gwe_labour_norm where "
                                                        "labour_code = :c and cartype_id = :t"),
                                     {{"c", text(p.at(1)).trimmed().toUpper()}, {"t", integer(p.at(2))}});
    // As in gwGetPart, -1 stands for "no standard found" and is kept apart from a standard of 0
    // hours.
    if (row.isEmpty())
        return QJsonObject{{QStringLiteral("labourname"), QString()}, {QStringLiteral("hours"), -1}};
    return row;
}

// Clears the mark that gwWriteVisit sets when the importer changes its comment.
QJsonValue gwMarkCommentsRead(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 repair = integer(p.at(0));
    // Only the owner is tested, not the status or the lock: a dealer has to be able to read a
    // comment on a repair already sent on, even while the importer holds the claim. Reading is no
    // change, so no stamp follows either.
    gwRepair(db, user, repair);
    execute(db, QStringLiteral("update yrc_gwe_repair set importer_comments_chflg = null where repair_detail_id = :r"),
            {{"r", repair}});
    return QJsonValue::Null;
}

// The payments made to the dealer for one repair, oldest first. The dealer may see those of the
// own repairs; only writing and deleting them needs the administrator.
QJsonValue gwLoadPayments(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 repair = gwShownRepair(db, ctx, p.at(0));
    return QJsonObject{{QStringLiteral("payments_dealers"),
                        gwQuery(db, QStringLiteral("select payment_id, payment_date, payment_value, payment_memo, "
                                                   "record_create_date from yrc_gwe_payment where repair_detail_id = "
                                                   ":r order by payment_date, payment_id"),
                                {{"r", repair}})}};
}

// Takes the user already read, so the account is not looked up a second time. It has to stand
// before the first read or write that is meant for the administrator only.
void gwRequireAdmin(const GwUser &user)
{
    if (!user.admin)
        gwRefuse(QStringLiteral("Ehhez garanciális adminisztrátori jog kell."));
}

// Saves a payment through gwWriteLine, as payments have a key and a repair like the claim's lines,
// and so get the lock, the test of belonging and the change stamp as well.
QJsonValue gwWritePayment(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    gwRequireAdmin(user);
    const qint64 repair = integer(p.at(1));
    gwRepair(db, user, repair);
    gwWriteLine(db, user, "yrc_gwe_payment", "payment_id", integer(p.at(0)), repair,
                {QStringLiteral("payment_value"), QStringLiteral("payment_date"), QStringLiteral("payment_memo")},
                {{"payment_value", decimalNumber(p.at(2))},
                 {"payment_date", gwDate(p.at(3), p.at(4))},
                 {"payment_memo", gwText(p.at(5))}});
    // gwWriteLine treats new and changed rows alike, so the create date is filled afterwards, and
    // only where it is still null. A payment entered on 1 March and corrected on 5 March keeps 1
    // March.
    execute(db, QStringLiteral("update yrc_gwe_payment set record_create_date = :now where repair_detail_id = :r and "
                               "record_create_date is null"),
            {{"now", ServerNowText()}, {"r", repair}});
    return QJsonValue::Null;
}

// Deletes a payment by its id alone; the administrator right is the whole condition, since the
// administrator may reach the claims of all dealers.
QJsonValue gwDeletePayment(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    gwRequireAdmin(user);
    const qint64 id = integer(p.at(0));
    // Read before the delete, because afterwards nothing would tell which repair to stamp.
    const QJsonObject payment =
        firstRow(db, QStringLiteral("select repair_detail_id from yrc_gwe_payment where payment_id = :id"),
                 {{"id", id}});
    execute(db, QStringLiteral("delete from yrc_gwe_payment where payment_id = :id"), {{"id", id}});
    // A payment that is already gone deletes nothing and stamps nothing, and the call still ends
    // normally.
    if (!payment.isEmpty())
        gwStampChange(db, user, integer(payment.value(QStringLiteral("repair_detail_id"))));
    return QJsonValue::Null;
}

// The manufacturer's payments for one repair, by the date of the file they came in. Dealers are
// refused here, unlike in gwLoadPayments.
QJsonValue gwLoadFordPayments(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    gwRequireAdmin(user);
    return QJsonObject{{QStringLiteral("fordpayments"),
                        gwQuery(db, QStringLiteral("select file_creation_date, total, l, p, m, memo from "
                                                   "yrc_gwe_ford_payment where repair_detail_id = :r order by "
                                                   "file_creation_date"),
                                {{"r", integer(p.at(0))}})}};
}

// Gives the two figures to compare before closing: what has been paid and what was approved.
// Payments of 120 and 80 against an approved 250 give 200 and 250. Nothing is decided here, and
// gwSetStatus does not ask for this result.
QJsonValue gwPaymentBeforeClose(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    gwRequireAdmin(user);
    const qint64 repair = integer(p.at(0));
    // The sum sits in a select of its own so that a repair without payments still gives its row,
    // with 0; the outer coalesce does the same for a value not approved yet.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select coalesce((select sum(payment_value) from yrc_gwe_payment where repair_detail_id = "
                           ":r), 0) payments, coalesce(approved_value, 0) topay from yrc_gwe_repair where "
                           "repair_detail_id = :r"),
        {{"r", repair}});
    return QJsonObject{{QStringLiteral("payments"), decimalNumber(row.value(QStringLiteral("payments")))},
                       {QStringLiteral("topay"), decimalNumber(row.value(QStringLiteral("topay")))}};
}

// Collects what the claim's print needs: one header row with all totals, and the three kinds of
// line. The totals are worked out at dealer prices, each once plain and once with the percentage
// of its kind applied.
QJsonValue gwPrint(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 repair = integer(p.at(1));
    gwRepair(db, user, repair);
    const Binds r{{"r", repair}};
    // Each line is rounded before it is added, so the total equals the sum of the amounts printed
    // below it. Two lines of 3.334 print as 3.33 each and total 6.66, where rounding only the sum
    // would give 6.67.
    const QString labourTotal = QStringLiteral("(select coalesce(sum(round(labour_hours * labour_rate, 2)), 0) from "
                                               "yrc_gwe_labour where repair_detail_id = r.repair_detail_id)");
    const QString partTotal = QStringLiteral("(select coalesce(sum(round(part_quantity * part_price, 2)), 0) from "
                                             "yrc_gwe_part where repair_detail_id = r.repair_detail_id)");
    // Expenses need no rounding of their own, as the amount is stored per line and not multiplied.
    const QString miscTotal = QStringLiteral("(select coalesce(sum(expense_amount), 0) from yrc_gwe_misc where "
                                             "repair_detail_id = r.repair_detail_id)");
    // Applies a percentage to a total: 200.00 with 85 gives 170.00. A percentage of 0 or null
    // fails the "> 0" test and leaves the total whole, so "not set" does not print as nothing to
    // pay. Dividing by 100.0 keeps the fraction even when both numbers are whole.
    const auto scaled = [](const QString &total, const char *dawa) {
        return QStringLiteral("round(case when r.%2 > 0 then %1 * r.%2 / 100.0 else %1 end, 2)")
            .arg(total, QLatin1String(dawa));
    };
    // The left joins keep the header row when the site, car type or receptionist is not filled in
    // yet. The accounts are reduced to distinct customer and name first, since a customer with
    // several accounts would otherwise repeat the header. The markers %1 to %6 come back in the
    // two grand totals, so each total is the sum of the very expressions printed beside it.
    const QString header =
        QStringLiteral("select d.description dealercode, a.cus_name, r.repair_order_number, v.repair_date, v.vin, "
                       "t.description model_code, v.no_distance, w.description receptionist, r.approval_code_1, "
                       "r.condition_code, r.program_code, r.customer_detail_code, r.campaign_code, "
                       "r.operation_code, r.ref_ro_invoice_number, r.service_part_date, r.service_part_distance, "
                       "r.customer_comments, r.dealer_comments, r.record_type_ind, r.labour_dawa, r.part_dawa, "
                       "r.misc_dawa, %1 total_labs, %2 total_labs_dawa, %3 total_parts, %4 total_parts_dawa, %5 "
                       "total_misc, %6 total_misc_dawa, %1 + %3 + %5 total, %2 + %4 + %6 total_dawa from "
                       "yrc_gwe_repair r join yrc_gwe_visit v on v.repair_visit_id = r.repair_visit_id left join "
                       "yrc_gwe_dealer d on d.id = v.site_id left join (select distinct cus_id, cus_name from "
                       "yrc_account) a on a.cus_id = v.ref_cus_id left join yrc_gwe_cartype t on t.id = v.cartype_id "
                       "left join yrc_gwe_worker w on w.id = v.receptionist_id where r.repair_detail_id = :r")
            .arg(labourTotal, scaled(labourTotal, "labour_dawa"), partTotal, scaled(partTotal, "part_dawa"), miscTotal,
                 scaled(miscTotal, "misc_dawa"));
    // The header and line statements share one bound value, the repair that gwRepair has already
    // tested.
    return QJsonObject{
        {QStringLiteral("header"), gwQuery(db, header, r)},
        {QStringLiteral("labour"),
         gwQuery(db, QStringLiteral("select l.scheduled_labour_code labour_code, l.labour_description, l.labour_hours, "
                                    "w.description technician, l.bill_invoice_number, l.labour_rate, "
                                    "round(l.labour_hours * l.labour_rate, 2) netto from yrc_gwe_labour l left join "
                                    "yrc_gwe_worker w on w.id = l.technician_id where l.repair_detail_id = :r order "
                                    "by l.labour_data_id"),
                 r)},
        {QStringLiteral("parts"),
         gwQuery(db, QStringLiteral("select part_number_base, part_description, part_quantity, causal_part_ind, "
                                    "bill_invoice_number, round(part_quantity * part_price, 2) netto from "
                                    "yrc_gwe_part where repair_detail_id = :r order by parts_data_id"),
                 r)},
        {QStringLiteral("misc"),
         gwQuery(db, QStringLiteral("select expense_code, expense_description, bill_invoice_number, expense_amount "
                                    "expense_total from yrc_gwe_misc where repair_detail_id = :r order by "
                                    "expense_data_id"),
                 r)}};
}

// The named date ranges offered for searching. They belong to the importer and are the same for
// all users; only an administrator changes them, through gwWriteInterval.
QJsonValue gwLoadIntervals(Database &db, RpcContext &ctx, const QJsonArray &)
{
    gwUser(db, ctx);
    return QJsonObject{{QStringLiteral("intervals"),
                        gwQuery(db, QStringLiteral("select interval_id, interval_name, interval_from, interval_to from "
                                                   "yrc_gwe_interval order by interval_from"))}};
}

// A dealer's repair order becomes a new claim of one warranty repair, being written.
QJsonValue gwSendWorkform(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    const qint64 workform = integer(p.at(0)), site = integer(p.at(2)), customer = integer(p.at(3));
    // Holds for administrators as well: a workform is sent by the dealer who owns it, so no one
    // can send one in another customer's name.
    if (customer != user.customer)
        gwRefuse(QStringLiteral("Más kereskedő nevében nem küldhető munkalap."));
    // One read does two jobs: it proves that the site belongs to the customer, and it brings the
    // labour prices that the new repair starts with.
    const QJsonObject dealer = firstRow(db, QStringLiteral("select labour_price, imp_labour_price from yrc_gwe_dealer "
                                                           "where id = :s and ref_cus_id = :c"),
                                        {{"s", site}, {"c", customer}});
    if (dealer.isEmpty())
        gwRefuse(QStringLiteral("A telephely nem kereskedője az importőrnek: %1").arg(site));
    // Declared outside the savepoint because the answer returns both keys.
    qint64 visit = 0, repair = 0;
    inSavepoint(db, QStringLiteral("gwe_send_workform"), [&] {
        visit = nextKey(db, "yrc_gwe_visit", "repair_visit_id");
        // The repair and open dates both start as today, with the distances at 0, for the dealer
        // to correct in the window. The workform's id is kept in dealer_wkf_id, and that is how
        // gwMarkWorkformSent finds this visit later.
        execute(db, QStringLiteral("insert into yrc_gwe_visit (repair_visit_id, site_id, brand_id, open_date, "
                                   "repair_date, no_distance, no_distance_open, distance_ind, franchise_vehicle_ind, "
                                   "record_type_ind_head, ref_cus_id, dealer_wkf_id, created) values (:v, :s, :b, "
                                   ":d, :d, 0, 0, 'K', 'N', 'R1', :c, :w, :now)"),
                {{"v", visit},
                 {"s", site},
                 {"b", integer(p.at(1))},
                 {"d", ServerToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
                 {"c", customer},
                 {"w", workform},
                 {"now", ServerNowText()}});
        repair = nextKey(db, "yrc_gwe_repair", "repair_detail_id");
        // The repair is number 1 and in status 0, so the dealer can complete it before sending it
        // on. The three percentages start at 0, which gwPrint takes as "no reduction". The prices
        // are copied, so a later change of the dealer's prices does not touch this claim. The
        // repair order number stays empty until gwMarkWorkformSent.
        execute(db, QStringLiteral("insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_number, "
                                   "record_type_ind, malfunction_on_ind, related_damage_ind, manual_review_ind, "
                                   "repair_status_id, labour_dawa, part_dawa, misc_dawa, labour_price, "
                                   "imp_labour_price, created) values (:r, :v, 1, '01', 'N', 'N', 'N', 0, 0, 0, 0, "
                                   ":lp, :ilp, :now)"),
                {{"r", repair},
                 {"v", visit},
                 {"lp", dealer.value(QStringLiteral("labour_price"))},
                 {"ilp", dealer.value(QStringLiteral("imp_labour_price"))},
                 {"now", ServerNowText()}});
    });
    return QJsonObject{{QStringLiteral("REPAIR_VISIT_ID"), visit}, {QStringLiteral("REPAIR_DETAIL_ID"), repair}};
}

// Second step after gwSendWorkform: writes the dealer's workform number on the repairs made from
// it.
QJsonValue gwMarkWorkformSent(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    // The coalesce keeps a number that is already there, so calling this again, or after the
    // dealer has typed one, changes nothing. The customer condition limits it to the user's own
    // visits, and a workform without a claim simply updates no row.
    execute(db, QStringLiteral("update yrc_gwe_repair set repair_order_number = coalesce(repair_order_number, :n) "
                               "where repair_visit_id in (select repair_visit_id from yrc_gwe_visit where "
                               "dealer_wkf_id = :w and ref_cus_id = :c)"),
            {{"n", gwText(p.at(1))}, {"w", integer(p.at(0))}, {"c", user.customer}});
    return QJsonValue::Null;
}

// The importer's own lists: codes, campaign items and intervals, changed by the administrator.
QJsonValue gwInsertCode(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    // The name is stored as the description too, as the client sends one text for both.
    execute(db, QStringLiteral("insert into yrc_gwe_code (code_id, kind, code, name, description, operation_code) "
                               "values (:id, :k, :c, :n, :n, :o)"),
            {{"id", nextKey(db, "yrc_gwe_code", "code_id")},
             {"k", integer(p.at(3))},
             {"c", text(p.at(4)).trimmed()},
             {"n", gwText(p.at(1))},
             {"o", gwText(p.at(5))}});
    return QJsonValue::Null;
}

// Changes a code under its id. The positions are one further along than in gwInsertCode, because
// the id comes first here: the name is value 2 instead of 1 and the kind 4 instead of 3. Both
// columns, name and description, again get the same text.
QJsonValue gwUpdateCode(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    execute(db, QStringLiteral("update yrc_gwe_code set kind = :k, code = :c, name = :n, description = :n, "
                               "operation_code = :o where code_id = :id"),
            {{"id", integer(p.at(0))},
             {"k", integer(p.at(4))},
             {"c", text(p.at(5)).trimmed()},
             {"n", gwText(p.at(2))},
             {"o", gwText(p.at(6))}});
    return QJsonValue::Null;
}

// Removes a code with the campaign items that hang on it; a code that has none is deleted just the
// same.
QJsonValue gwDeleteCode(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    // The items go first and both deletes share a savepoint, so a failure cannot leave items that
    // point to a code no longer there.
    inSavepoint(db, QStringLiteral("gwe_delete_code"), [&] {
        execute(db, QStringLiteral("delete from yrc_gwe_recall_item where code_id = :id"), {{"id", integer(p.at(0))}});
        execute(db, QStringLiteral("delete from yrc_gwe_code where code_id = :id"), {{"id", integer(p.at(0))}});
    });
    return QJsonValue::Null;
}

// The parts, labour and expenses listed for one campaign code, in the order they were given their
// keys. Any user with an account may read them; changing them is for the administrator.
QJsonValue gwLoadRecallItems(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwUser(db, ctx);
    return QJsonObject{{QStringLiteral("res"),
                        gwQuery(db, QStringLiteral("select recall_item_id, code, quantity, type from "
                                                   "yrc_gwe_recall_item where code_id = :id order by recall_item_id"),
                                {{"id", integer(p.at(0))}})}};
}

// Lets through the same three letters as gwLineTable but returns the letter itself, since here it
// is stored as the item's type. A new kind of line has to be added in both places.
QString gwItemKind(const QJsonValue &kind)
{
    const QString k = text(kind);
    if (k != QLatin1String("P") && k != QLatin1String("L") && k != QLatin1String("M"))
        gwRefuse(QStringLiteral("Ismeretlen tételfajta: %1").arg(k));
    return k;
}

// Adds an item to a campaign code. An unknown kind is refused while the values are being put
// together, so the insert is not run.
QJsonValue gwInsertRecallItem(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    execute(db, QStringLiteral("insert into yrc_gwe_recall_item (recall_item_id, code_id, type, code, quantity) "
                               "values (:id, :r, :t, :c, :q)"),
            {{"id", nextKey(db, "yrc_gwe_recall_item", "recall_item_id")},
             {"r", integer(p.at(0))},
             {"t", gwItemKind(p.at(1))},
             {"c", text(p.at(2)).trimmed()},
             {"q", decimalNumber(p.at(3))}});
    return QJsonValue::Null;
}

// Changes an item, including the code it hangs on. As with the codes, the values stand one place
// later than in the insert, because the item's own id comes first.
QJsonValue gwUpdateRecallItem(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    execute(db, QStringLiteral("update yrc_gwe_recall_item set code_id = :r, type = :t, code = :c, quantity = :q "
                               "where recall_item_id = :id"),
            {{"id", integer(p.at(0))},
             {"r", integer(p.at(1))},
             {"t", gwItemKind(p.at(2))},
             {"c", text(p.at(3)).trimmed()},
             {"q", decimalNumber(p.at(4))}});
    return QJsonValue::Null;
}

QJsonValue gwDeleteRecallItem(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    execute(db, QStringLiteral("delete from yrc_gwe_recall_item where recall_item_id = :id"), {{"id", integer(p.at(0))}});
    return QJsonValue::Null;
}

// Saves a named date range. The two dates are values 2 and 3 and share the format sent as value 4;
// either may be empty and is then stored as null.
QJsonValue gwWriteInterval(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    qint64 id = integer(p.at(0));
    // A new range is inserted with its key only, so the update below can fill new and existing
    // rows alike.
    if (id <= 0) {
        id = nextKey(db, "yrc_gwe_interval", "interval_id");
        execute(db, QStringLiteral("insert into yrc_gwe_interval (interval_id) values (:id)"), {{"id", id}});
    }
    execute(db, QStringLiteral("update yrc_gwe_interval set interval_name = :n, interval_from = :f, interval_to = :t "
                               "where interval_id = :id"),
            {{"id", id}, {"n", gwText(p.at(1))}, {"f", gwDate(p.at(2), p.at(4))}, {"t", gwDate(p.at(3), p.at(4))}});
    return QJsonValue::Null;
}

QJsonValue gwDeleteInterval(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwRequireAdmin(gwUser(db, ctx));
    execute(db, QStringLiteral("delete from yrc_gwe_interval where interval_id = :id"), {{"id", integer(p.at(0))}});
    return QJsonValue::Null;
}

// The claim search: one row per repair with its visit, the dealer's and the importer's
// figures and the payments; every filter a bound value. The administrator flag is the
// account's, whatever the client sends; a dealer reaches only the own claims.
QJsonValue gwExpWkfSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    // One format serves all ten dates of the search: the four ranges over the repair's own dates
    // are values 7 to 12, 16 and 17, and the two payment ranges 18 to 21.
    const QJsonValue format = p.at(22);
    // What the importer asks of Ford is each line at the importer's price; what it pays the
    // dealer, each line's accepted quantity at the dealer's price. The "by interval" sums
    // count the payments of the "Ford pay" and "Payments interval" ranges (all when unset).
    QString sql = QStringLiteral(
        "select x.*, x.importer_req_part + x.importer_req_labour + x.importer_req_other importer_req, "
        "x.ford_pay - (x.importer_req_part + x.importer_req_labour + x.importer_req_other) diff from ("
        "select r.repair_detail_id, r.repair_visit_id, d.description dealer, v.repair_date, "
        "v.vin, "
        "r.repair_order_number, r.repair_number, r.repair_status_id, vs.description status, "
        "fs.description ford_status, r.ford_status_id, r.importer_comments_chflg, "
        "nvl(r.cost_part, 0) + nvl(r.cost_labour, 0) + nvl(r.cost_other, 0) dealer_req, "
        "nvl(r.cost_part, 0) dealer_req_part, nvl(r.cost_labour, 0) dealer_req_labour, nvl(r.cost_other, 0) "
        "dealer_req_other, nvl(r.approved_value, 0) dealer_topay, nvl(r.approved_value, 0) - "
        "(nvl(r.cost_part, 0) + "
        "nvl(r.cost_labour, 0) + nvl(r.cost_other, 0)) dealer_diff, "
        "(select nvl(sum(round(l.part_quantity * l.part_price_imp, 2)), 0) from yrc_gwe_part l where "
        "l.repair_detail_id = r.repair_detail_id) importer_req_part, "
        "(select nvl(sum(round(l.labour_hours * l.labour_rate_imp, 2)), 0) from yrc_gwe_labour l where "
        "l.repair_detail_id = r.repair_detail_id) importer_req_labour, "
        "(select nvl(sum(l.expense_amount), 0) from yrc_gwe_misc l where l.repair_detail_id = "
        "r.repair_detail_id) importer_req_other, "
        "(select nvl(sum(round(nvl(l.accepted_quantity, 0) * l.part_price, 2)), 0) from yrc_gwe_part l where "
        "l.repair_detail_id = r.repair_detail_id) dealer_topay_part, "
        "(select nvl(sum(round(nvl(l.accepted_quantity, 0) * l.labour_rate, 2)), 0) from yrc_gwe_labour l "
        "where l.repair_detail_id = r.repair_detail_id) dealer_topay_labour, "
        "(select nvl(sum(round(nvl(l.accepted_quantity, 0) * l.expense_amount, 2)), 0) from yrc_gwe_misc l "
        "where l.repair_detail_id = r.repair_detail_id) dealer_topay_other, "
        "(select nvl(sum(l.labour_hours), 0) from yrc_gwe_labour l where l.repair_detail_id = "
        "r.repair_detail_id) hours_sum, "
        "(select nvl(sum(l.expense_hours), 0) from yrc_gwe_misc l where l.repair_detail_id = "
        "r.repair_detail_id) hours_sum_sub, "
        "(select nvl(sum(f.total), 0) from yrc_gwe_ford_payment f where f.repair_detail_id = "
        "r.repair_detail_id) "
        "ford_pay, (select nvl(sum(f.p), 0) from yrc_gwe_ford_payment f where f.repair_detail_id = "
        "r.repair_detail_id) ford_pay_part, (select nvl(sum(f.l), 0) from yrc_gwe_ford_payment f where "
        "f.repair_detail_id = r.repair_detail_id) ford_pay_labour, (select nvl(sum(f.m), 0) from "
        "yrc_gwe_ford_payment f where f.repair_detail_id = r.repair_detail_id) ford_pay_other, "
        "(select max(f.file_creation_date) from yrc_gwe_ford_payment f where f.repair_detail_id = "
        "r.repair_detail_id) ford_file_creation_date, (select nvl(sum(f.total), 0) from yrc_gwe_ford_payment "
        "f "
        "where f.repair_detail_id = r.repair_detail_id and (:fp0 is null or f.file_creation_date >= :fp0) "
        "and "
        "(:fp1 is null or f.file_creation_date < date(:fp1, '+1 day'))) part_cost_ford, "
        "(select nvl(sum(y.payment_value), 0) from yrc_gwe_payment y "
        "where y.repair_detail_id = r.repair_detail_id) payments_imp, (select nvl(sum(y.payment_value), 0) "
        "from "
        "yrc_gwe_payment y where y.repair_detail_id = r.repair_detail_id and (:pp0 is null or y.payment_date "
        ">= "
        ":pp0) and (:pp1 is null or y.payment_date < date(:pp1, '+1 day'))) part_payments_imp, "
        "r.created record_create_date, "
        "d.id dealer_id, v.receptionist_id, v.ref_cus_id, r.sent_importer_date, r.sent_ford_date, "
        "r.closed_date, r.sent_importer_date send_to_importer_date, r.sent_ford_date send_to_ford_date, "
        "r.closed_date done_date, "
        "case when r.last_mod_dealer_date is not null then r.last_mod_dealer_usr || ' ' || "
        "to_char(r.last_mod_dealer_date, 'YYYY.MM.DD HH24:MI') end last_mod_dealer, "
        "case when r.last_mod_importer_date is not null then r.last_mod_importer_usr || ' ' || "
        "to_char(r.last_mod_importer_date, 'YYYY.MM.DD HH24:MI') end last_mod_importer "
        "from yrc_gwe_repair r join yrc_gwe_visit v on v.repair_visit_id = r.repair_visit_id "
        "left join yrc_gwe_dealer d on d.ref_cus_id = v.ref_cus_id "
        "left join yrc_gwe_status vs on vs.kind = 'V' and vs.id = r.repair_status_id "
        "left join yrc_gwe_status fs on fs.kind = 'F' and fs.id = r.ford_status_id) x "
        "where (:admin = 1 or x.ref_cus_id = :cus)");
    // These six values are bound in each search, because the inner select names them even when no
    // range is set; null there means "no limit". Filters added below bring their own values,
    // except for the payment ranges, which use fp0 to pp1 again.
    QJsonArray binds = bindList({{"admin", user.admin ? 1 : 0},
                                 {"cus", user.customer},
                                 {"fp0", gwDate(p.at(18), format)},
                                 {"fp1", gwDate(p.at(19), format)},
                                 {"pp0", gwDate(p.at(20), format)},
                                 {"pp1", gwDate(p.at(21), format)}});
    // Adds the value of an optional filter. It has to be called together with each condition
    // appended to the text, so that no marker is left without a value.
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    // The filters work on x, the finished inner select, and so can name its aliases such as
    // dealer_id. 0 or less means all dealers.
    if (integer(p.at(3)) > 0) {
        sql += QStringLiteral(" and x.dealer_id = :dealer");
        bind(QStringLiteral("dealer"), integer(p.at(3)));
    }
    // The number is the value's place in the call and also makes the parameter name, so each name
    // is used once.
    const std::pair<int, const char *> texts[] = {
        {4, "repair_order_number"}, {5, "vin"}, {13, "repair_number"}};
    for (const auto &[index, column] : texts) {
        // A field left blank adds no condition at all; a condition with an empty pattern would
        // still drop rows where the column is null.
        if (text(p.at(index)).trimmed().isEmpty())
            continue;
        const QString name = QStringLiteral("t%1").arg(index);
        // Matches anywhere in the column and without regard to case: "ab1" typed for the vin finds
        // "XXAB123". Column and parameter name are put in as text, the typed value is bound.
        sql +=
            QStringLiteral(" and upper(x.%1) like '%' || upper(:%2) || '%'").arg(QLatin1String(column), name);
        bind(name, text(p.at(index)).trimmed());
    }
    // The checked states: whole numbers only, each bound.
    const QStringList states = text(p.at(6)).split(u',', Qt::SkipEmptyParts);
    // A list that is empty or has only commas means all states; "in ()" with nothing between the
    // brackets is not written.
    if (!states.isEmpty()) {
        QStringList names;
        // One marker for each state: "0,2" gives "in (:s0,:s1)" with 0 and 2 bound. A fixed
        // parameter could not hold a list of changing length.
        for (int i = 0; i < states.size(); ++i) {
            bool ok = false;
            const qint64 state = states.at(i).trimmed().toLongLong(&ok);
            // An entry that is no whole number stops the search, since leaving it out would
            // quietly show a different set of claims from the one asked for.
            if (!ok)
                gwRefuse(QStringLiteral("Hibás állapot: %1").arg(states.at(i)));
            names << QStringLiteral(":s%1").arg(i);
            bind(QStringLiteral("s%1").arg(i), state);
        }
        sql += QStringLiteral(" and x.repair_status_id in (%1)").arg(names.join(u','));
    }
    const QStringList advisors = text(p.at(15)).split(u',', Qt::SkipEmptyParts);
    // Built like the states, with names a0, a1 and so on, so that the two lists can stand in one
    // statement without sharing a parameter.
    if (!advisors.isEmpty()) {
        QStringList names;
        for (int i = 0; i < advisors.size(); ++i) {
            names << QStringLiteral(":a%1").arg(i);
            bind(QStringLiteral("a%1").arg(i), advisors.at(i).trimmed().toLongLong());
        }
        sql += QStringLiteral(" and x.receptionist_id in (%1)").arg(names.join(u','));
    }
    // The manufacturer status by its key.
    if (const QString status = text(p.at(14)).trimmed(); !status.isEmpty()) {
        // The key is checked the same way as the states: text that is not a number is refused and
        // not read as 0.
        bool ok = false;
        const qint64 key = status.toLongLong(&ok);
        if (!ok)
            gwRefuse(QStringLiteral("Hibás Ford státusz: %1").arg(status));
        sql += QStringLiteral(" and x.ford_status_id = :fs");
        bind(QStringLiteral("fs"), key);
    }
    // Date ranges: the days the repair was sent to the importer, sent to Ford and closed,
    // and its create date. The two payment ranges find a claim paid within them.
    const std::tuple<int, const char *> ranges[] = {{7, "x.sent_importer_date"},
                                                    {9, "x.sent_ford_date"},
                                                    {11, "x.closed_date"},
                                                    {16, "x.record_create_date"}};
    // Each entry names the place of its first date, the payments table with its date column, and
    // the start of the two parameter names: "fp" stands for fp0 and fp1, bound at the beginning.
    const std::tuple<int, const char *, const char *, const char *> paid[] = {
        {18, "yrc_gwe_ford_payment", "file_creation_date", "fp"},
        {20, "yrc_gwe_payment", "payment_date", "pp"}};
    // Added when at least one end of the range is set; the other end is then null and stays open.
    // Both ends are tested on the same payment row. A claim paid on 1 March and 1 June is
    // therefore not found for April to May, though one payment lies after the start and the other
    // before the end.
    for (const auto &[index, table, column, name] : paid)
        if (!gwDate(p.at(index), format).isNull() || !gwDate(p.at(index + 1), format).isNull())
            sql += QStringLiteral(
                       " and exists (select 1 from %1 y where y.repair_detail_id = x.repair_detail_id "
                       "and (:%3 is null or y.%2 >= :%3) and (:%4 is null or y.%2 < date(:%4, "
                       "'+1 day')))")
                       .arg(QLatin1String(table), QLatin1String(column), QLatin1String(name) + u'0',
                            QLatin1String(name) + u'1');
    // The place of a range's first date is listed and the second follows directly, so {7, ...}
    // covers values 7 and 8. A repair whose column is still null, such as one not closed yet,
    // fails the comparison and drops out as soon as either end is set.
    for (const auto &[index, column] : ranges) {
        // Round 0 is the lower end and round 1 the upper; each is optional, so a range may be open
        // on either side.
        for (int end = 0; end < 2; ++end) {
            const QJsonValue day = gwDate(p.at(index + end), format);
            if (day.isNull())
                continue;
            // Named by the value's place, d7 or d8 for instance, which keeps the eight possible
            // limits apart.
            const QString name = QStringLiteral("d%1").arg(index + end);
            // The upper end is "before the next day" and not "up to the day". With 5 March as the
            // last day the limit is 6 March, so a repair sent on 5 March at 18:30 still counts,
            // though the bound value itself says midnight.
            sql += end == 0
                       ? QStringLiteral(" and %1 >= :%2").arg(QLatin1String(column), name)
                       : QStringLiteral(" and %1 < date(:%2, '+1 day')").arg(QLatin1String(column), name);
            bind(name, day);
        }
    }
    // Newest repairs first; the id settles equal dates, so the same search gives the same order
    // each time.
    sql += QStringLiteral(" order by x.repair_date desc, x.repair_detail_id");
    return QJsonObject{{QStringLiteral("res"), db.executeQuery(sql, binds)}};
}

// The claim handed to the manufacturer's OWS: the visit becomes an OWS request (head,
// one job per repair, its part, labour and expense lines as items) and its id is the
// answer. A visit copied before answers its request again, so that a second click does
// not make a second request.
QJsonValue gwCopyToOws(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const GwUser user = gwUser(db, ctx);
    // The request is made in the importer's name and may take in any dealer's visit, so the
    // administrator right replaces a test of the customer.
    gwRequireAdmin(user);
    const qint64 visitId = integer(p.at(0));
    // The dealer code comes from the importer's own site list, cut to ten characters, and only
    // when that gives none from the site's code for the brand. The request number is the smallest
    // repair order number among the visit's repairs; it is null when none of them has one.
    const QJsonObject visit = firstRow(
        db,
        QStringLiteral("select v.repair_visit_id, v.site_id, v.brand_id, v.repair_date, v.open_date, "
                       "v.no_distance, v.vin, v.dealer_wkf_id, coalesce((select substr(i.dealercode, 1, 10) "
                       "from yrc_imp_site i where i.site_id = v.site_id), (select sb.dealercode from "
                       "site_brand sb where sb.site_id = v.site_id and sb.brand_id = v.brand_id)) "
                       "dealer_code, (select min(r.repair_order_number) from yrc_gwe_repair r where "
                       "r.repair_visit_id = v.repair_visit_id) request from yrc_gwe_visit v where "
                       "v.repair_visit_id = :v"),
        {{"v", visitId}});
    if (visit.isEmpty())
        gwRefuse(QStringLiteral("A garanciális igény nem létezik: %1").arg(visitId));
    // The visit id stored in guar_temp by the insert below is what this looks for. When no request
    // exists the row is empty and the value does not count as an id.
    const QJsonValue copied =
        firstRow(db, QStringLiteral("select voucher_id from guar_temp where gwe_visit_id = :v"),
                 {{"v", visitId}})
            .value(QStringLiteral("voucher_id"));
    // Ends before any key is drawn or row written. Changes made to the claim after the first copy
    // are therefore not carried over by a second call.
    if (integer(copied) > 0)
        return copied;
    // Shortens the many reads from the visit row. It captures a local by reference and is used
    // only within this call.
    const auto field = [&visit](const char *name) { return visit.value(QLatin1String(name)); };
    // A visit whose repairs have no order number uses its own id as the request number, so the
    // column is filled either way.
    const QString request = text(field("request")).trimmed();
    const qint64 head = nextKey(db, "guar_temp", "voucher_id");
    // Head, jobs and items are written as one: were a head left behind by a failure, the next call
    // would take it for a finished copy and return it.
    inSavepoint(db, QStringLiteral("gwe_copy_to_ows"), [&] {
        // A visit without an open date uses its repair date as the creation date. Margin and
        // hourly price are read from the system parameters and stored as they stand now, so later
        // changes there do not alter this request. gwe_visit_id is the link back that the repeat
        // check above needs.
        execute(db,
                QStringLiteral(
                    "insert into guar_temp (voucher_id, site_id, dealer_code, guar_request, repair_date, "
                    "vin_number, wkf_id, cre_date, car_km, brand_id, part_margin, labour_hourprice, status, "
                    "gwe_visit_id) values (:h, :site, :dc, :req, :rd, :vin, :wkf, coalesce(:od, :rd), :km, "
                    ":brand, (select num_value from system_params where code = 'ows_part_margin'), (select "
                    "num_value from system_params where code = 'ows_labour_hourprice'), 0, :v)"),
                {{"h", head},
                 {"site", field("site_id")},
                 {"dc", field("dealer_code")},
                 {"req", request.isEmpty() ? QString::number(visitId) : request},
                 {"rd", field("repair_date")},
                 {"vin", field("vin")},
                 {"wkf", field("dealer_wkf_id")},
                 {"od", field("open_date")},
                 {"km", field("no_distance")},
                 {"brand", field("brand_id")},
                 {"v", visitId}});
        // The order decides the numbering below: jobs follow the repair number, and repairs with
        // the same number follow their ids.
        const QList<QJsonObject> repairs = select(
            db,
            QStringLiteral("select repair_detail_id, repair_number, program_code, customer_detail_code, "
                           "customer_comments, condition_code from yrc_gwe_repair where repair_visit_id = :v "
                           "order by repair_number, repair_detail_id"),
            {{"v", visitId}});
        // The lines of every kind in one shape: 1 part, 2 labour, 7 expense (as the request's
        // item types count them), the quantity times the unit price claimed.
        const QString lines = QStringLiteral("select 1 kind, part_number_base code, part_description descr, "
                                             "part_quantity qty, part_price price, "
                                             "bill_invoice_number invoice, case when causal_part_ind = 'Y' "
                                             "then 'Y' end main, null technician, "
                                             "parts_data_id line from yrc_gwe_part where repair_detail_id = "
                                             ":r union all select 2, scheduled_labour_code, "
                                             "labour_description, labour_hours, labour_rate, "
                                             "bill_invoice_number, null, technician_id, labour_data_id "
                                             "from yrc_gwe_labour where repair_detail_id = :r union all "
                                             "select 7, expense_code, expense_description, 1, "
                                             "expense_amount, bill_invoice_number, null, null, "
                                             "expense_data_id from yrc_gwe_misc where repair_detail_id "
                                             "= :r order by 1, 9");
        // Both counters run over the whole request. If the first job has three items, the second
        // job's items start at 4 and not at 1.
        qint64 itemNo = 0, jobNo = 0;
        for (const QJsonObject &repair : repairs) {
            const qint64 job = nextKey(db, "guar_temp_job", "guar_temp_job_id");
            // Counted for repairs that have a number of their own too, so one without a number
            // gets its place in the sequence: the second repair becomes job 2.
            ++jobNo;
            execute(db,
                    QStringLiteral(
                        "insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, "
                        "claim_type_code, complaintcode, complaintdescription, programcode) values (:j, :h, "
                        ":n, null, :cc, :cd, :pc)"),
                    {{"j", job},
                     {"h", head},
                     {"n", repair.value(QStringLiteral("repair_number")).isNull()
                               ? QJsonValue(jobNo)
                               : repair.value(QStringLiteral("repair_number"))},
                     {"cc", repair.value(QStringLiteral("customer_detail_code"))},
                     {"cd", repair.value(QStringLiteral("customer_comments"))},
                     {"pc", repair.value(QStringLiteral("program_code"))}});
            // All three kinds come from one statement, sorted by kind and then by line key, so
            // parts stand before labour and labour before expenses within a job. An expense has
            // quantity 1, which makes its claim value the amount itself.
            for (const QJsonObject &item :
                 select(db, lines, {{"r", repair.value(QStringLiteral("repair_detail_id"))}})) {
                const auto col = [&item](const char *name) { return item.value(QLatin1String(name)); };
                // A null quantity or price is read as 0, so such a line goes over with a claim
                // value of 0 and does not stop the copy.
                const double quantity = col("qty").toDouble(), price = col("price").toDouble();
                // The claim value is rounded to two places here: 3 times 4.333 is 12.999, which
                // becomes 1299.9, then 1300 and so 13.00. The condition code belongs to the repair
                // and is repeated on each of its items.
                execute(db,
                        QStringLiteral(
                            "insert into guar_temp_item (item_id, voucher_id, guar_temp_job_id, item_no, "
                            "witemtype, item_code, description, quantyty, list_price, claim_value, "
                            "q_multiplayer, external_invumber, technician_id, main_item, condition_code, "
                            "modify_date, modify_user) values (:i, :h, :j, :n, :t, :c, :d, :q, :p, :v, 1, "
                            ":inv, :tech, :main, :cond, sysdate, :u)"),
                        {{"i", nextKey(db, "guar_temp_item", "item_id")},
                         {"h", head},
                         {"j", job},
                         {"n", ++itemNo},
                         {"t", col("kind")},
                         {"c", col("code")},
                         {"d", col("descr")},
                         {"q", quantity},
                         {"p", price},
                         {"v", std::round(quantity * price * 100) / 100},
                         {"inv", col("invoice")},
                         {"tech",
                          col("technician").isNull() ? QJsonValue() : QJsonValue(text(col("technician")))},
                         {"main", col("main")},
                         {"cond", repair.value(QStringLiteral("condition_code"))},
                         {"u", user.session->userId}});
            }
        }
    });
    // Returned as a number in the same place as the id of an earlier copy, so the caller need not
    // know whether the request is new.
    return head;
}

// The claim window's lock given back: only the session's own; one another session holds
// stays, and a claim that is not locked needs nothing.
QJsonValue gwUnlockRecord(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gwUser(db, ctx);
    // The table name and key come from the client; for a claim they are the value of
    // gwVisitLockTable and the visit number as text, as gwHoldVisit used them. The session id
    // limits the release to this session's lock.
    releaseOwnRecordLock(db, ctx.session.id, text(p.at(0)), text(p.at(1)).trimmed(), QStringLiteral("default"));
    return QJsonValue::Null;
}

// The parts of the claims repaired in a period, for the parts liquidation.
QJsonValue gwLoadArticleReport(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The administrator sees the parts of all dealers, a dealer only those of the own visits.
    const GwUser user = gwUser(db, ctx);
    // The period goes by the visit's repair date and includes the whole last day. Both dates are
    // needed: an empty one is bound as null, and a comparison with null finds no row, unlike in
    // the search, where an empty end leaves the range open.
    return QJsonObject{
        {QStringLiteral("rep"),
         gwQuery(db,
                 QStringLiteral(
                     "select d.dealercode, r.repair_order_number, pa.part_number_base, pa.part_quantity, "
                     "pa.part_description, v.repair_date from yrc_gwe_part pa join yrc_gwe_repair r on "
                     "r.repair_detail_id = pa.repair_detail_id join yrc_gwe_visit v on v.repair_visit_id = "
                     "r.repair_visit_id left join yrc_imp_site d on d.cus_id = v.ref_cus_id where (:a = 1 "
                     "or v.ref_cus_id = :c) and v.repair_date >= :f and v.repair_date < date(:t, '+1 day') "
                     "order by v.repair_date, r.repair_order_number"),
                 {{"a", user.admin ? 1 : 0},
                  {"c", user.customer},
                  {"f", gwDate(p.at(1), p.at(3))},
                  {"t", gwDate(p.at(2), p.at(3))}})}};
}

// Makes the functions above reachable by name. Each has the same signature, so one small helper
// registers them all and a new method needs only its function and one more line here.
void setupImporterWarranty(AppServer &server)
{
    Database &db = server.database();
    // Takes a plain function pointer, so the handlers keep no state between calls; whatever has to
    // last is in the database.
    const auto method = [&server, &db](const char *name, QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        // The registered lambda outlives this function. It holds the server's database by
        // reference, not the local name, and copies the function pointer, so nothing in it depends
        // on this call still running. The byData text states what decides which rows a call may
        // reach.
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name),
                              byData("the caller's importer-connection account: the dealer it acts for and its warranty administrator flag"),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    // The strings are what clients call and have to stay as they are, unusual spellings included;
    // the function names beside them can be changed freely.
    method("GWELoadData", &gwLoadData);
    method("GWEExpWkfSearch", &gwExpWkfSearch);
    method("YRCGWECopyToOws", &gwCopyToOws);
    method("GWELoadArticleReport", &gwLoadArticleReport);
    method("GWELoadCodes", &gwLoadCodes);
    method("GWELoadWorkers", &gwLoadWorkers);
    method("GWELoadVisitData", &gwLoadVisit);
    method("GWEWriteVisitDataYRC", &gwWriteVisit);
    method("GWECheckBeforeSave", &gwCheckBeforeSave);
    method("GWEDeleteVisitData", &gwDeleteRepair);
    method("GWESetVisitStatus", &gwSetStatus);
    method("GWELoadItems", &gwLoadItems);
    method("GWEWritePartDatas", &gwWritePart);
    method("GWEWriteLabourDatas", &gwWriteLabour);
    method("GWEWriteMiscDatas", &gwWriteMisc);
    method("GWEDeteleItem", &gwDeleteLine);
    method("GWEAcceptQuantity", &gwAcceptQuantity);
    method("GWEGetPartDatas", &gwGetPart);
    method("GWEGetLabourDatas", &gwGetLabour);
    method("GWEUpdateIMPORTER_COMMENTS_CHFLG", &gwMarkCommentsRead);
    method("GWELoadPayments", &gwLoadPayments);
    method("GWEWritePayment", &gwWritePayment);
    method("GWEDeletePayment", &gwDeletePayment);
    method("GWELoadFordPayments", &gwLoadFordPayments);
    method("GWEPaymentBeforeClose", &gwPaymentBeforeClose);
    method("GWEPrintWkf", &gwPrint);
    method("GWELoadInterval", &gwLoadIntervals);
    method("GWEInsertGWECode", &gwInsertCode);
    method("GWEUpdateGWECode", &gwUpdateCode);
    method("GWEDeleteGWECode", &gwDeleteCode);
    method("GWELoadRecallItems", &gwLoadRecallItems);
    method("GWEInsertRecallItem", &gwInsertRecallItem);
    method("GWEUpdateRecallItem", &gwUpdateRecallItem);
    method("GWEDeleteRecallItem", &gwDeleteRecallItem);
    method("GWEWriteInterval", &gwWriteInterval);
    method("GWEDeleteInterval", &gwDeleteInterval);
    method("YRCSendWKFToImporter", &gwSendWorkform);
    method("YRCSetWKFToImporter", &gwMarkWorkformSent);
    method("UnLockRecord", &gwUnlockRecord);
}

} // namespace

// Hands the area's name and its setup function over in a constructor at namespace scope; nothing
// in this file calls setupImporterWarranty directly.
const AreaRegistration importerWarrantyArea("interfaces.importer_warranty", &setupImporterWarranty);

} // namespace qiro::server
