// The shell's server side: the start-up data of a login, the records it is made of,
// system parameters, function and record rights, record locks, profile entries and
// the lookup lists the post-login steps read.
//
// Rights are decided here, for the session's own user: the client's checks only
// shape its windows, so every call that needs a right is refused without it.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "compatfunctions.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <utility>

namespace qiro::server {

namespace {

// The site and brand each server session works on.
struct ShellSessionState
{
    // 0 means that no site is set yet. initData fills it at login and set_session_site changes it
    // later; both also write the same value to the session object, so the two copies have to be
    // changed together.
    qint64 siteId = 0;
    // 0 means that no brand is chosen. initData puts it back to 0 when the session's earlier brand
    // is not one of the brands of the login site.
    qint64 brandId = 0;
    qint64 languageId = 0;
};

// Guards the map below. It is held only while an entry is looked up or stored, never during
// database work, which is why the functions hand out copies and not references into the map.
QMutex stateLock;
// A static inside the function is built on first use, so the map exists whenever it is first asked
// for, whatever order the global objects of the program are set up in.
std::map<QByteArray, ShellSessionState> &sessionStates()
{
    static std::map<QByteArray, ShellSessionState> states;
    return states;
}

// Gives a copy of the session's entry. The index operator creates a zeroed entry for a session
// seen for the first time, so there is no "not found" case. A change made to the copy takes effect
// only when it is handed back through setStateOf.
ShellSessionState stateOf(const Session &session)
{
    QMutexLocker locker(&stateLock);
    return sessionStates()[session.id];
}

// Replaces the whole entry, not single fields. A caller that changes one field therefore starts
// from stateOf and alters the copy; starting from a fresh ShellSessionState would wipe the other
// two.
void setStateOf(const Session &session, const ShellSessionState &state)
{
    QMutexLocker locker(&stateLock);
    sessionStates()[session.id] = state;
}

} // namespace

long long sessionBrandOf(const Session &session)
{
    return stateOf(session).brandId;
}

long long sessionSiteOf(const Session &session)
{
    return stateOf(session).siteId;
}

// For callers that hold only the session's id. It searches with find and not with the index
// operator, so asking about an unknown id gives 0 and leaves no new entry in the map.
long long sessionSiteOfId(const QByteArray &sessionId)
{
    QMutexLocker locker(&stateLock);
    const auto found = sessionStates().find(sessionId);
    return found == sessionStates().end() ? 0 : found->second.siteId;
}

namespace {

// Every right is granted while the installation keeps no rights, and to first-level
// support on a test system.
const char kAllGranted[] =
    "select case when coalesce((select flag from system_params where code = 'use_security'), '') = '' then 1 "
    "when (select is_user_support_level_1 from usr_data where user_id = ?1) is not null and "
    "coalesce((select flag from system_params where code = 'istestsys'), '') <> '' then 1 else 0 end";

// A list of rights as the JSON array the check takes. The books' statements ask the same
// few lists again and again: the thread keeps the last one's text.
QString rightsListText(const QStringList &rights)
{
    // Both variables are per thread, so no lock is needed. The test for an empty text covers the
    // first call: an empty list would equal the still empty last list, and only the test makes its
    // text "[]" instead of nothing. A built text is never empty, so afterwards the comparison of
    // the lists alone decides.
    thread_local QStringList last;
    thread_local QString text;
    if (rights != last || text.isEmpty()) {
        last = rights;
        text = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(rights)).toJson(QJsonDocument::Compact));
    }
    return text;
}

// Counts the steps of right checks on this thread, and one check can add more than one. A function
// right asked for a logged-in user adds 2, one in shHasRight and one in shAllGranted; for user 0
// it adds 1. The number only grows, so it says something only as the difference between two
// readings.
thread_local quint64 rightsAsked = 0;
// The locks requireHeldLock was asked about on this thread, each as "table|record", until
// takeLocksAskedOnThisThread fetches and empties the list.
thread_local QStringList locksAsked;

// The cases of kAllGranted are tried in order. With no use_security flag, or an empty one, the
// answer is 1 for whatever user is asked about. With the flag set, 1 needs both the user's support
// level mark and a non-empty istestsys flag: the same support user gets 1 on a test system and 0
// elsewhere.
bool shAllGranted(sqlite3 *db, qint64 userId)
{
    ++rightsAsked;
    return connectionScalar(db, kAllGranted, {userId}) != 0;
}

// The order of the tests matters. User 0, a session nobody is logged in on, is refused before the
// general grant is looked at, so it holds nothing even where no rights are kept. The right
// modify_system_brand belongs to every logged-in user. For the rest the name asked is raised to
// upper case and looked up in the view of effective rights.
bool shHasRight(sqlite3 *db, qint64 userId, const QString &right)
{
    ++rightsAsked;
    if (userId == 0)
        return false;
    if (shAllGranted(db, userId) || right.compare(QLatin1String("modify_system_brand"), Qt::CaseInsensitive) == 0)
        return true;
    // connectionScalar takes the numbers first and the texts after them, and the placeholders
    // follow that order: here ?1 is the user and ?2 the right.
    return connectionScalar(db, "select count(*) from zsm_effective_right where user_id = ?1 and function_id = upper(?2)",
                    {userId}, {right}) > 0;
}

// A record right: a user who keeps no record right of a table holds every record of it;
// one who keeps some holds those (for writing, those with the write right).
bool shHasRecordRight(sqlite3 *db, qint64 userId, const QString &table, qint64 recordId, bool write)
{
    // An empty table name is refused together with user 0, before the general grant. So a question
    // that names neither a function nor a table is answered with no on every installation.
    ++rightsAsked;
    if (userId == 0 || table.isEmpty())
        return false;
    if (shAllGranted(db, userId))
        return true;
    // Counts the user's rows for the table whatever the record, because the first row turns
    // "everything" into "only these". A user without rows may open records 3 and 7; once he has a
    // row for record 3 alone, 7 is refused. Rows that allow only reading count here too, so such a
    // user may no longer write to the other records either.
    if (connectionScalar(db, "select count(*) from zsm_record_right where user_id = ?1 and upper(table_id) = upper(?2)",
                 {userId}, {table}) == 0)
        return true;
    // Reading needs a row for the record, writing needs one whose write_right is not null. A row
    // for record 3 without write_right therefore lets the user read record 3 but not save it.
    return connectionScalar(db,
                    write ? "select count(*) from zsm_record_right where user_id = ?1 and record_id = ?2 "
                            "and upper(table_id) = upper(?3) and write_right is not null"
                          : "select count(*) from zsm_record_right where user_id = ?1 and record_id = ?2 "
                            "and upper(table_id) = upper(?3)",
                    {userId, recordId}, {table}) > 0;
}

// A function named by its sm_functioncode id (the SQL function's first argument) or by
// its code (the procedure's).
QString shFunctionCode(sqlite3 *db, const QString &idOrCode)
{
    // The whole text has to be a number to count as an id: "12" is looked up in sm_functioncode,
    // while "rights_view" comes back unchanged as a code.
    bool numeric = false;
    const qint64 id = idOrCode.toLongLong(&numeric);
    if (!numeric)
        return idOrCode;
    sqlite3_stmt *stmt = nullptr;
    QString code;
    // An unknown id, a null code and a statement that could not be prepared all leave the code
    // empty. shSmRight takes an empty code as a refusal, so a failed lookup never grants anything.
    if (sqlite3_prepare_v2(db, "select functioncode from sm_functioncode where functioncode_id = ?1", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, id);
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    return code;
}

// GET_SM_RIGHT's one answer, for the procedure and both forms of the SQL function: the
// function right when a function is named, else the record right of the table.
bool shSmRight(sqlite3 *db, qint64 userId, const QString &function, const QString &table, qint64 recordId,
               bool write)
{
    // A named function wins: table, record and the write flag are then not looked at. They count
    // only when the function is empty.
    if (!function.isEmpty()) {
        const QString code = shFunctionCode(db, function);
        // The test for an empty code has to come before shHasRight, which would say yes to any
        // name, an empty one too, where every right is granted.
        return !code.isEmpty() && shHasRight(db, userId, code);
    }
    return shHasRecordRight(db, userId, table, recordId, write);
}

// get_sm_right(function id, table, record, user, [guid,] write) in client SQL: 1 when the
// user holds it, else 0. The user is the session's own unless the text names another,
// whose rights are told only to a user who may view rights (null otherwise).
void shGetSmRightSql(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    // The pointer is the user data given when the function was registered in setupShell. The cast
    // holds only as long as both registrations there pass a Database pointer.
    auto *database = static_cast<Database *>(sqlite3_user_data(ctx));
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    // The user whose SQL is running. With nobody logged in the answer is 0 at once, also when the
    // text names some other user.
    const qint64 me = database->clientUser();
    const qint64 user = sqlite3_value_type(v[3]) == SQLITE_NULL ? me : sqlite3_value_int64(v[3]);
    if (me == 0 || user == 0) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Asking about oneself needs no right. For another user one of the two viewing rights is
    // enough, and both are asked for the session's user, not for the one named. Null keeps "not
    // told" apart from 0, "does not hold it".
    if (user != me && !shHasRight(db, me, QStringLiteral("rights_view")) && !shHasRight(db, me, QStringLiteral("rights"))) {
        sqlite3_result_null(ctx);
        return;
    }
    // The write flag is the last argument in both forms: v[4] of five, v[5] of six, where v[4] is
    // the guid and is skipped. Any non-empty text asks for the write right.
    const bool write = !argText(v[argc - 1]).isEmpty();
    sqlite3_result_int(ctx, shSmRight(db, user, argText(v[0]), argText(v[1]), sqlite3_value_int64(v[2]), write) ? 1 : 0);
}

} // namespace

// For checks that run their own query and do not pass through the counting functions above, such
// as userMaySite. A new check of that kind has to call it, or the thread's count misses it.
void noteRightAsked()
{
    ++rightsAsked;
}

quint64 rightsAskedOnThisThread()
{
    return rightsAsked;
}

// Hands over the list and leaves an empty one in its place, so each call reports just the locks
// asked about since the one before.
QStringList takeLocksAskedOnThisThread()
{
    return std::exchange(locksAsked, QStringList());
}

// Unlike userHasRight this does not turn away user 0 first: where no rights are kept it is true
// for any id. A caller that can meet a session without a user has to test for that itself.
bool allRightsGranted(Database &db, qint64 userId)
{
    return shAllGranted(db.handle(), userId);
}

bool userHasRight(Database &db, qint64 userId, const QString &right)
{
    return shHasRight(db.handle(), userId, right);
}

bool userHasRecordRight(Database &db, qint64 userId, const QString &table, qint64 recordId, bool write)
{
    return shHasRecordRight(db.handle(), userId, table, recordId, write);
}

// Working at a site is membership and not a right: the general grant is not consulted, so a
// usr_site row is needed even where the installation keeps no rights.
bool userMaySite(Database &db, qint64 userId, qint64 siteId)
{
    noteRightAsked();
    return connectionScalar(db.handle(), "select count(*) from usr_site where user_id = ?1 and site_id = ?2",
                            {userId, siteId}) > 0;
}

// The throwing form of userMaySite, for callers that cannot go on without the site. The code
// -20403 is the one this code gives its access refusals.
void requireSite(Database &db, qint64 userId, qint64 siteId)
{
    if (!userMaySite(db, userId, siteId))
        throw SecurityError(QStringLiteral("Access denied: the user does not work at the site %1").arg(siteId), -20403);
}

// Returns at the first right held, so the order of the list affects only the number of queries,
// not the outcome. An empty list is held by nobody and goes straight to the refusal. The callers
// rely on refuseMissingRight not coming back.
void requireOneRight(Database &db, qint64 userId, const QStringList &rights)
{
    for (const QString &right : rights)
        if (userHasRight(db, userId, right))
            return;
    refuseMissingRight(db, rights);
}

// First-level support passes on the mark in its user data alone, on a production system too,
// unlike in kAllGranted. Everyone else needs one of the listed rights.
void requireSupportLevel1OrRight(Database &db, qint64 userId, const QStringList &rights)
{
    noteRightAsked();
    if (connectionScalar(db.handle(),
                         "select count(*) from usr_data where user_id = ?1 and is_user_support_level_1 is not null",
                         {userId}) > 0)
        return;
    for (const QString &right : rights)
        if (userHasRight(db, userId, right))
            return;
    // With an empty list only first-level support gets through. There is no right to name in the
    // refusal then, so the general text below is thrown instead.
    if (!rights.isEmpty())
        refuseMissingRight(db, rights);
    throw SecurityError(QStringLiteral("Access denied: the call is for the first support level"), -20403);
}

// An empty display name is turned into null first, so that it falls back to the user name just as
// a missing one does.
QString displayNameOf(Database &db, qint64 userId)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select coalesce(nullif(displayname, ''), username) n from users where user_id = :u"),
                 {{"u", userId}});
    return text(row.value(QStringLiteral("n")));
}

// initData asks this after a login by name and password and answers with code 1000 when the flag
// is set, before the user is put on the session.
bool passwordMustChange(Database &db, qint64 userId)
{
    return isSet(firstRow(db, QStringLiteral("select password_must_change f from users where user_id = :id"),
                          {{"id", userId}})
                     .value(QStringLiteral("f")));
}

namespace {

// The form for a single right. Callers go on after it as if the right were held, so it must not
// return without it.
void requireRight(Database &db, qint64 userId, const QString &right)
{
    if (!userHasRight(db, userId, right))
        refuseMissingRight(db, QStringList{right});
}

// The names in upper case, sorted and joined with commas, for the client. The list holds just the
// rows of the view: where every right is granted by the installation's setting it is not widened,
// so it can be shorter than what userHasRight would allow.
QString userRightsText(Database &db, qint64 userId)
{
    QStringList names;
    for (const QJsonObject &r :
         select(db, QStringLiteral("select function_id from zsm_effective_right where user_id = :id order by 1"),
                {{"id", userId}}))
        names << r.value(QStringLiteral("function_id")).toString().toUpper();
    return names.join(u',');
}


// Apart from the year, the date and the session id the values are fixed. The id is sent in the
// same Latin-1 text form that drop_session_user later compares with, so the two must stay alike.
QJsonObject systemData(Database &db, const Session &session)
{
    const QJsonObject now =
        firstRow(db, QStringLiteral("select to_char(sysdate, 'YYYY') y, sysdate d from dual"));
    return QJsonObject{
        {QStringLiteral("os_host"), QStringLiteral("reference")},
        {QStringLiteral("os_zjail"), QString()},
        {QStringLiteral("os_type"), QStringLiteral("Linux")},
        {QStringLiteral("app_name"), QStringLiteral("qiro-server")},
        {QStringLiteral("app_version"), QStringLiteral("3.972.02")},
        {QStringLiteral("app_description"), QStringLiteral("Reference application server")},
        {QStringLiteral("server_name"), QStringLiteral("reference")},
        {QStringLiteral("server_kind"), QStringLiteral("reference")},
        {QStringLiteral("server_host"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("server_port"), QString()},
        {QStringLiteral("server_base_url"), QString()},
        {QStringLiteral("backend_host"), QStringLiteral("localhost")},
        {QStringLiteral("backend_port"), QString()},
        {QStringLiteral("backend_name"), QStringLiteral("sqlite")},
        {QStringLiteral("backend_user"), QStringLiteral("qiro")},
        {QStringLiteral("qiro_system_desc"), QStringLiteral("DEMO")},
        {QStringLiteral("qiro_system_vers"), QStringLiteral("3.972")},
        {QStringLiteral("qiro_system_type"), QStringLiteral("TEST")},
        {QStringLiteral("qiro_system_current_year"), integer(now.value(QStringLiteral("y")))},
        {QStringLiteral("qiro_system_current_date"), now.value(QStringLiteral("d"))},
        {QStringLiteral("qiro_user_session_guid"), QString::fromLatin1(session.id)},
    };
}

// The logged-in user's record. Passwords never leave the server: the client keeps
// the one it was given at login.
QJsonObject userData(Database &db, qint64 userId)
{
    // The left join keeps a user who has no usr_data row yet: his extra fields arrive as null and
    // go out as the empty or zero values the two helpers below make of them.
    const QJsonObject u = firstRow(
        db,
        QStringLiteral(
            "select u.user_id, u.username, u.displayname, u.email, u.enabled, d.guid, d.language_id, "
            "d.phone, d.mobile, d.positon, d.person_number, d.session_timeout, "
            "d.is_user_support_level_1, d.service_max_discount, d.service_min_margin, d.crm_usr_id, "
            "d.service_max_payment_deadline, d.daimleruserid "
            "from users u left join usr_data d on d.user_id = u.user_id where u.user_id = :id"),
        {{"id", userId}});
    if (u.isEmpty())
        throw SecurityError(QStringLiteral("Unknown user"), -20403);
    QJsonObject o;
    // The two helpers fix the type of each field for the client: s writes a text and n a number,
    // with null becoming 0. Going past them would let a database null reach the client.
    auto s = [&](const char *name, const QJsonValue &v) { o.insert(QString::fromLatin1(name), text(v)); };
    auto n = [&](const char *name, const QJsonValue &v) {
        o.insert(QString::fromLatin1(name), v.isNull() ? 0 : v.toDouble());
    };
    n("id", u.value(QStringLiteral("user_id")));
    s("guid", u.value(QStringLiteral("guid")));
    s("username", u.value(QStringLiteral("username")));
    s("displayname", u.value(QStringLiteral("displayname")));
    s("email", u.value(QStringLiteral("email")));
    s("phone", u.value(QStringLiteral("phone")));
    s("mobile", u.value(QStringLiteral("mobile")));
    // These fields have no column in the query above. They are sent all the same, as the text of a
    // null, so the record has the same set of fields for every user.
    for (const char *empty :
         {"fax", "postcode", "city", "address", "memo", "serial_cardcode", "ewanet_username",
          "record_create_user_name", "record_create_site_code", "record_modify_user_name",
          "record_modify_site_code"})
        s(empty, QJsonValue());
    s("daimleruserid", u.value(QStringLiteral("daimleruserid")));
    s("positon", u.value(QStringLiteral("positon")));
    s("person_number", u.value(QStringLiteral("person_number")));
    // The table keeps a capital Y, the client gets a small y or an empty text. Anything but
    // exactly "Y", a null included, counts as not enabled.
    o.insert(QStringLiteral("enabled"), text(u.value(QStringLiteral("enabled"))) == QLatin1String("Y")
                                            ? QStringLiteral("y")
                                            : QString());
    o.insert(QStringLiteral("deleted"), QString());
    // Numbers without a column in the query: a null goes through n, so each is sent as 0.
    for (const char *zero :
         {"labour_category_id", "labour_skill_id", "cus_title_id", "agazat_id", "signature_id", "wage_type",
          "wage_type_hourly", "wage_type_performance", "calendar_timescale",
          "new_vhc_max_discount_percent", "new_vhc_max_reserving_day"})
        n(zero, QJsonValue());
    n("language_id", u.value(QStringLiteral("language_id")));
    n("service_max_discount", u.value(QStringLiteral("service_max_discount")));
    n("service_max_payment_deadline", u.value(QStringLiteral("service_max_payment_deadline")));
    n("service_min_margin", u.value(QStringLiteral("service_min_margin")));
    n("crm_usr_id", u.value(QStringLiteral("crm_usr_id")));
    n("session_timeout", u.value(QStringLiteral("session_timeout")));
    // No column is read for these dates either; they carry one fixed, well-formed timestamp and
    // not an empty value.
    for (const char *date : {"calendar_starttime", "calendar_endtime", "begin_state", "end_state",
                             "record_create_date", "record_modify_date"})
        o.insert(QString::fromLatin1(date), QStringLiteral("2024-01-01 00:00:00"));
    // A flag of any set value is brought to the "y" or empty text form that the other flags of
    // this record have.
    o.insert(QStringLiteral("is_user_support_level_1"),
             isSet(u.value(QStringLiteral("is_user_support_level_1"))) ? QStringLiteral("y") : QString());
    return o;
}

QJsonObject ownSiteData(Database &db, qint64 siteId, qint64 brandId)
{
    // Reads the whole row and picks the columns by name below, so a new field needs only its name
    // in the right list: the first for texts, the second for numbers.
    const QJsonObject r =
        firstRow(db, QStringLiteral("select * from site where site_id = :id"), {{"id", siteId}});
    // An unknown site is an error here, not an empty record. initData ends in it too, when neither
    // the site the client named nor the user's default leads to an existing site.
    if (r.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20910: unknown site %1").arg(siteId), -20910);
    QJsonObject o;
    for (const char *name : {"guid",
                             "code",
                             "name",
                             "site_name",
                             "postcode",
                             "city",
                             "address",
                             "phone",
                             "fax",
                             "email",
                             "memo",
                             "corporate_registration_number",
                             "tax_number",
                             "eu_tax_number",
                             "group_tax_number",
                             "billing_name",
                             "billing_postcode",
                             "billing_city",
                             "billing_address",
                             "billing_phone",
                             "prefix_code",
                             "opening_hours",
                             "smtp_server",
                             "smtp_user",
                             "self_dealer_code",
                             "self_dealer_code_suffix",
                             "self_dealer_country_iso_code",
                             "main_dealer_code",
                             "main_dealer_code_suffix",
                             "main_dealer_country_iso_code",
                             "last_rapid_ip_order_number",
                             "ford_iln",
                             "default_bank_name",
                             "default_bank_account_number",
                             "default_bank_iban_number",
                             "default_bank_swift_code",
                             "cash_settlement",
                             "excise_number",
                             "short_name"})
        o.insert(QString::fromLatin1(name), text(r.value(QString::fromLatin1(name))));
    for (const char *name : {"smtp_port", "supplier_orders_range_min", "supplier_orders_range_max",
                             "react_reference_number", "rapid_reference_number", "default_bank_id"})
        o.insert(QString::fromLatin1(name), integer(r.value(QString::fromLatin1(name))));
    // The site keeps its default bank by id: its account number is the bank's.
    if (o.value(QStringLiteral("default_bank_account_number")).toString().isEmpty()) {
        // Reached only when the site row has no account number of its own. A number typed in at
        // the site therefore wins over the one in the bank's record.
        const QJsonObject bank = firstRow(db, QStringLiteral("select account from bank where bank_id = :b"),
                                          {{"b", integer(r.value(QStringLiteral("default_bank_id")))}});
        o.insert(QStringLiteral("default_bank_account_number"), text(bank.value(QStringLiteral("account"))));
    }
    o.insert(QStringLiteral("id"), siteId);
    // The brand is handed back as the caller gave it. It is used only to find the make's row below
    // and is not checked against the site's brands.
    o.insert(QStringLiteral("brand_id"), brandId);
    o.insert(QStringLiteral("site_count"),
             integer(firstRow(db, QStringLiteral("select count(*) n from site where deleted is null"))
                         .value(QStringLiteral("n"))));
    o.insert(QStringLiteral("central_site_id"), 1);
    // The Ford ILN and the last REACT reference are kept per make: the session's make's.
    const QJsonObject make = firstRow(
        db, QStringLiteral("select ford_iln, react_refnumber from site_brand where site_id = :s and brand_id = :b"),
        {{"s", siteId}, {"b", brandId}});
    // When the site has a row for this make, both values replace what was copied from the site,
    // even if the make's are empty. Without a row the site's own values stay.
    if (!make.isEmpty()) {
        o.insert(QStringLiteral("ford_iln"), text(make.value(QStringLiteral("ford_iln"))));
        // -1 stands for a make that has no reference number yet, which keeps it apart from a
        // stored 0.
        o.insert(QStringLiteral("react_reference_number"),
                 isSet(make.value(QStringLiteral("react_refnumber"))) ? integer(make.value(QStringLiteral("react_refnumber")))
                                                                      : -1);
    }
    return o;
}

QJsonObject terminalData(Database &db, const QString &computerName)
{
    // An unknown or deleted terminal is no error. The record is then built from an empty row, so a
    // login from a computer that is not registered still gets all the text and number fields.
    const QJsonObject r =
        firstRow(db, QStringLiteral("select * from terminal where computer_name = :c and deleted is null"),
                 {{"c", computerName}});
    QJsonObject o{{QStringLiteral("terminal_id"), integer(r.value(QStringLiteral("terminal_id")))}};
    for (const char *name :
         {"terminal_memo", "user_name", "computer_name", "ip_address", "bank_terminal_installed",
          "rfid_pcomm_port", "zcfm_display_name", "zcfm_place_num", "digit_sign_tool_usage_enabled",
          "digit_sign_tool_never_prompt"})
        o.insert(QString::fromLatin1(name), text(r.value(QString::fromLatin1(name))));
    for (const char *name : {"rfid_length", "rfid_total_length", "rfid_data_position", "rfid_baud_rate",
                             "zcfm_display_id", "digit_sign_tool_dim_x", "digit_sign_tool_dim_y"})
        o.insert(QString::fromLatin1(name), integer(r.value(QString::fromLatin1(name))));
    // Calendar settings only where the terminal has its own; the client has defaults.
    if (isSet(r.value(QStringLiteral("calendar_weekends"))))
        o.insert(QStringLiteral("calendar_weekends"), r.value(QStringLiteral("calendar_weekends")));
    // Only a scale above 0 is passed on. A stored 0 counts as not set, so the client's default
    // stays in force.
    if (integer(r.value(QStringLiteral("calendar_time_scale"))) > 0)
        o.insert(QStringLiteral("calendar_time_scale"), r.value(QStringLiteral("calendar_time_scale")));
    return o;
}

// A fixed record that does not depend on the session. initData sends it both as the current and as
// the default language, and GET_SM_MEMO looks up its names under the same language number 1.
QJsonObject languageData()
{
    return QJsonObject{{QStringLiteral("language_id"), 1},
                       {QStringLiteral("language_iso_code"), QStringLiteral("HU")},
                       {QStringLiteral("language_edifact_code"), QStringLiteral("HU")},
                       {QStringLiteral("language_nls_input"), QString()},
                       {QStringLiteral("language_nls_output"), QString()},
                       {QStringLiteral("language_nls_sort"), QStringLiteral("HUNGARIAN")},
                       {QStringLiteral("language_nls_language"), QStringLiteral("HUNGARIAN")},
                       {QStringLiteral("language_nls_numeric_character"), QStringLiteral(", ")},
                       {QStringLiteral("language_prefix_mode"), QString()},
                       {QStringLiteral("language_deleted"), QString()},
                       {QStringLiteral("language_description"), QStringLiteral("Magyar")},
                       {QStringLiteral("language_memo"), QString()}};
}

QJsonObject countryData()
{
    return QJsonObject{
        {QStringLiteral("country_code_id"), 1},
        {QStringLiteral("country_code_guid"), QStringLiteral("5d2c7a10-0000-4000-8000-000000000036")},
        {QStringLiteral("country_code_iso_code"), QStringLiteral("HU")},
        {QStringLiteral("country_code_eu_member"), QStringLiteral("y")},
        {QStringLiteral("country_code_deleted"), QString()},
        {QStringLiteral("country_code_description"), QStringLiteral("Magyarország")},
        {QStringLiteral("country_code_memo"), QString()}};
}

// The home currency (currency 1) with the decimals its register gives amounts and VAT.
QJsonObject currencyData(Database &db)
{
    // Only the two decimal counts come from the table, with null taken as 0. The codes and names
    // of the currency are fixed below.
    const QJsonObject home =
        firstRow(db, QStringLiteral("select nvl(dec, 0) dec, nvl(tax_dec, 0) tax_dec from currency where currency_id = 1"));
    return QJsonObject{{QStringLiteral("currency_id"), 1},
                       {QStringLiteral("currency_iso_code"), QStringLiteral("HUF")},
                       {QStringLiteral("currency_decimal"), integer(home.value(QStringLiteral("dec")))},
                       {QStringLiteral("currency_tax_decimal"), integer(home.value(QStringLiteral("tax_dec")))},
                       {QStringLiteral("currency_decimals_name"), QStringLiteral("fillér")},
                       {QStringLiteral("currency_unit"), 1},
                       {QStringLiteral("currency_deleted"), QString()},
                       {QStringLiteral("currency_name"), QStringLiteral("Forint")},
                       {QStringLiteral("currency_description"), QStringLiteral("Magyar forint")}};
}

// Every parameter row; general rows carry brand 0 and site 0.
QJsonObject systemParams(Database &db)
{
    // Joins each parameter's general value with its values per brand and site. With a general
    // value of 5 and a value of 7 for brand 2, the client gets (code, 0, 0, 5) and then (code, 2,
    // 0, 7): the order puts the general row before the special ones of the same code. The first
    // select names the columns for both parts, so the two must list them in the same order.
    return db.executeQuery(
        QStringLiteral(
            // The code as a text of its own length: the column's declared width is shorter
            // than some codes, which the client would cut.
            "select p.code || '' CODE, 0 BRAND_ID, 0 SITE_ID, p.num_value NUM_VALUE, p.str_value STR_VALUE, "
            "p.flag FLAG_VALUE, p.ref_id REF_ID, p.param_id PARAM_ID from system_params p "
            "union all "
            "select p.code, b.brand_id, b.site_id, b.num_value, b.str_value, b.flag, p.ref_id, p.param_id "
            "from system_params p, system_params_brand b where b.param_id = p.param_id "
            "order by 1, 2, 3"),
        QJsonArray());
}

// The site choosers show the city and the address beside the name.
QJsonObject sitesOfUser(Database &db, qint64 userId)
{
    // The odd column name cyty is part of the answer, and get_site uses it as well. Correcting it
    // in one of the two would make the lists differ.
    return db.executeQuery(
        QStringLiteral("select s.site_id, s.code site_code, s.site_name, s.city cyty, s.address from site s, "
                       "usr_site u where u.site_id = s.site_id and u.user_id = :id order by 1"),
        bindList({{"id", userId}}));
}

QJsonObject systemSites(Database &db)
{
    return db.executeQuery(
        QStringLiteral("select site_id, site_name from site where deleted is null order by 1"), QJsonArray());
}

QJsonObject brandsOfSite(Database &db, qint64 siteId)
{
    // A site of 0 or less asks for all brands; get_brand relies on this. In both queries brand_id
    // has to stay the first column, because initData reads it by position.
    if (siteId <= 0)
        return db.executeQuery(QStringLiteral("select brand_id, brand, use_fin from ncar_brand order by 1"),
                               QJsonArray());
    return db.executeQuery(QStringLiteral("select b.brand_id, b.brand, b.use_fin from ncar_brand b, site_brand s "
                                          "where s.brand_id = b.brand_id and s.site_id = :id order by 1"),
                           bindList({{"id", siteId}}));
}

// The user's temporary vouchers older than the system parameter voucher_warning_day
// (days), for a user whose setting asks for the start-up warning; 0 for the others.
// Preloaded invoices are never suspended vouchers.
qint64 suspendedVoucherCount(Database &db, qint64 userId)
{
    // The parameter and the vouchers are read only for a user whose setting is "y" in either case.
    // A missing setting ends here with 0.
    if (text(firstRow(db, QStringLiteral("select suspended_voucher_warning w from usr_data where user_id = :u"),
                      {{"u", userId}})
                 .value(QStringLiteral("w")))
            .compare(QLatin1String("y"), Qt::CaseInsensitive) != 0)
        return 0;
    // The age limit in days. 0 or less means no waiting time: every voucher created before this
    // moment counts.
    const qint64 days = integer(
        firstRow(db, QStringLiteral("select num_value n from system_params where code = 'voucher_warning_day'"))
            .value(QStringLiteral("n")));
    // With a limit of 14 the shift is "-14 days", and vouchers created before that moment count. A
    // negative limit is raised to 0 first, since "--5 days" would be no valid shift and the
    // comparison would match nothing. The nvl is needed because a null indicator compared with 'y'
    // gives null, which would drop the voucher from the count.
    return integer(firstRow(db,
                            QStringLiteral("select count(*) n from move_temp_head where usr_id = :u and cre_date < "
                                           "datetime(SYSDATE(), :shift) and nvl(preloaded_invoice_indicator, 'n') "
                                           "<> 'y'"),
                            {{"u", userId}, {"shift", QStringLiteral("-%1 days").arg(std::max<qint64>(days, 0))}})
                       .value(QStringLiteral("n")));
}

QJsonObject refused(int code)
{
    // A refused login is a normal answer, not an exception, so the client can read the code: 1 for
    // a login that failed, 1000 for a password that has to be changed first. The value "False" is
    // a text, as "True" is in the full answer.
    return QJsonObject{{QStringLiteral("authenticated"), QStringLiteral("False")},
                       {QStringLiteral("auth_error"), code}};
}

QJsonObject initData(Database &db, RpcContext &ctx, const QJsonArray &params)
{
    // Used positions: 1 holds name and password, 2 the computer name and the operating system
    // user, 4 the wanted site, 5 the application. A position the client leaves out reads as
    // undefined and so as an empty text, without an error.
    const QJsonArray credentials = params.at(1).toArray();
    const QString user = credentials.at(0).toString();
    // A name means a login. Without one the call only refreshes the data of a session that is
    // already logged in, and is refused if nobody is.
    if (!user.isEmpty()) {
        // The three ways to log in are tried in turn, each only if the one before found no user.
        // id stays 0 until one succeeds.
        qint64 id = db.authenticate(user, credentials.at(1).toString());
        // Logged in by a name that is not the user name (a quick code, a Kerberos principal).
        bool byOtherName = false;
        // A quick re-login gives the quick code and its PIN as name and password.
        if (!id && user.size() == 2) {
            // Only names of exactly two characters are tried as a quick code, and only after the
            // normal login with the same name has failed.
            id = db.authenticateQuickCode(user, credentials.at(1).toString());
            byOtherName = id != 0;
        }
        // After a Kerberos login the name is the principal the session was logged in
        // with, and there is no password.
        if (!id && ctx.session.userId != 0 && credentials.at(1).toString().isEmpty() &&
            !select(db,
                    QStringLiteral("select 1 x from zsm_kerberos_user where principal = :p and user_id = :u"),
                    {{"p", user}, {"u", ctx.session.userId}})
                 .isEmpty()) {
            // The principal has to be assigned to the very user the session already holds. This
            // way therefore confirms that user and can never switch the session to another one.
            id = ctx.session.userId;
            byOtherName = true;
        }
        // A password an administrator set opens nothing until its owner changes it:
        // code 1000 (a password older than 0 days) sends the client to the change.
        const bool expired = id && !byOtherName && passwordMustChange(db, id);
        if (!id || expired) {
            // A refused login leaves nobody logged in on this session.
            ctx.session.userId = 0;
            // The name goes together with the user id, so that a session which had a user before
            // the failed attempt keeps no trace of him. The client has to log in again, even if
            // the earlier login was valid.
            ctx.session.userName.clear();
            return refused(expired ? 1000 : 1);
        }
        ctx.session.userId = id;
        // After a quick code or Kerberos login the typed name is not the user name, so the real
        // one is read from the table. The session's name is stored with record locks and shown to
        // other users, who would otherwise see a two-character code there.
        ctx.session.userName =
            byOtherName ? text(firstRow(db, QStringLiteral("select username from users where user_id = :id"),
                                        {{"id", id}})
                                   .value(QStringLiteral("username")))
                        : user;
        ctx.session.stale = false;
    } else if (ctx.session.userId == 0) {
        return refused(1);
    }
    // From here on the user comes from the session alone, whether he has just logged in or the
    // call is a refresh.
    const qint64 userId = ctx.session.userId;

    // The site the client asks for is taken only if the user works there. A missing, zero or
    // forbidden site is replaced silently by the user's default site, so the client has to look at
    // akt_site to learn where it is.
    qint64 siteId = integer(params.at(4));
    if (siteId <= 0 || !userMaySite(db, userId, siteId))
        siteId =
            integer(firstRow(db, QStringLiteral("select default_site_id s from usr_data where user_id = :id"),
                             {{"id", userId}})
                        .value(QStringLiteral("s")));
    // Starts from the stored state and not from a new one, so that a refresh can keep the brand
    // and the language chosen earlier in the session.
    ShellSessionState state = stateOf(ctx.session);
    state.siteId = siteId;
    const QJsonObject brands = brandsOfSite(db, siteId);
    // Each row is an array of column values, not an object with names, hence the access by
    // position below.
    const QJsonArray brandRows = brands.value(QStringLiteral("rows")).toArray();
    bool brandOfSite = false;
    for (const QJsonValue &row : brandRows)
        brandOfSite = brandOfSite || integer(row.toArray().at(0)) == state.brandId;
    // A site with one brand sets it, whatever was chosen before. With several, the session's brand
    // stays if the site has it and goes to 0 otherwise. For a site with brands 1 and 3, an earlier
    // 3 stays and an earlier 2 becomes 0; for a site with only brand 5 the result is 5.
    if (brandRows.size() == 1)
        state.brandId = integer(brandRows.at(0).toArray().at(0));
    else if (!brandOfSite)
        state.brandId = 0;
    // Stored before the answer is built, and together with the session's own copy of the site in
    // the next line. Later calls read the one or the other, so both must name the same site.
    setStateOf(ctx.session, state);
    ctx.session.siteId = siteId;
    const QJsonObject terminal = terminalData(db, params.at(2).toArray().at(0).toString());
    // The terminal is remembered at login because delete_shortcuts accepts only the terminal the
    // session logged in from.
    ctx.session.terminalId = integer(terminal.value(QStringLiteral("terminal_id")));
    // The login history: a new login of this session gets its row (a refresh does not).
    const QString sessionHash = QString::fromLatin1(ctx.session.id.toHex());
    // The open row is searched by session and user together. A repeated call by the same user
    // finds it and adds nothing, while a second user logging in on the same session gets a row of
    // his own.
    if (select(db, QStringLiteral("select 1 x from usr_logins where session_hash = :h and usr_id = :u and "
                                  "logout_date is null"),
               {{"h", sessionHash}, {"u", userId}})
            .isEmpty())
        execute(db,
                QStringLiteral("insert into usr_logins (session_guid, session_hash, usr_id, site_id, login_date, "
                               "computer_ip, computer_name, os_user, application) values (:g, :h, :u, :s, sysdate, :ip, "
                               ":pc, :os, :app)"),
                {{"g", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                 {"h", sessionHash},
                 {"u", userId},
                 {"s", siteId},
                 {"ip", ctx.peerAddress},
                 {"pc", params.at(2).toArray().at(0).toString()},
                 {"os", params.at(2).toArray().at(1).toString()},
                 {"app", params.at(5).toArray().at(0).toString()}});

    // A name can occur once for each of its methods, as check_interface shows, so the list is made
    // distinct for the client.
    QJsonArray interfaces;
    for (const QJsonObject &r :
         select(db, QStringLiteral("select distinct name from installed_interface order by 1")))
        interfaces.append(r.value(QStringLiteral("name")));
    // The one list of names, in the order of the brand ids, serves both user_brands_str and
    // system_brands_str below.
    QStringList brandNames;
    for (const QJsonObject &r : select(db, QStringLiteral("select brand from ncar_brand order by brand_id")))
        brandNames << r.value(QStringLiteral("brand")).toString();

    // Everything is collected in one answer, with the site and brand settled above. An exception
    // from any of these calls, such as an unknown site in ownSiteData, loses the whole answer,
    // although the session already has its user by then.
    return QJsonObject{
        {QStringLiteral("authenticated"), QStringLiteral("True")},
        {QStringLiteral("auth_error"), 0},
        {QStringLiteral("resultstr"), QStringLiteral("OK")},
        {QStringLiteral("oldest_version_in_production"), QStringLiteral("3.972.2")},
        {QStringLiteral("deleted_sessions_other"), QString()},
        {QStringLiteral("deleted_sessions_many"), QString()},
        {QStringLiteral("akt_site"), siteId},
        {QStringLiteral("system_data"), systemData(db, ctx.session)},
        {QStringLiteral("logged_user_data"), userData(db, userId)},
        {QStringLiteral("own_site_data"), ownSiteData(db, siteId, state.brandId)},
        {QStringLiteral("terminal_data"), terminal},
        {QStringLiteral("current_language_data"), languageData()},
        {QStringLiteral("default_language_data"), languageData()},
        {QStringLiteral("default_country_data"), countryData()},
        {QStringLiteral("default_currency_data"), currencyData(db)},
        {QStringLiteral("system_params"), systemParams(db)},
        {QStringLiteral("exception_send_auto"), QStringLiteral("False")},
        {QStringLiteral("msi_client_list"), QJsonArray()},
        {QStringLiteral("user_rights"), userRightsText(db, userId)},
        {QStringLiteral("interfaces"), interfaces},
        // Electronic banking is on where the installation says so.
        {QStringLiteral("ebankvisible"),
         integer(firstRow(db, QStringLiteral(
                                  "select coalesce(max(num_value), 0) n from system_params where code = "
                                  "'ebankvisible'"))
                     .value(QStringLiteral("n")))},
        {QStringLiteral("checklist_functionname"), QString()},
        {QStringLiteral("unique_identifier"), 0},
        {QStringLiteral("close_date_outinv"), accountingCloseDate(db, 1)},
        {QStringLiteral("close_date_ininv"), accountingCloseDate(db, 2)},
        {QStringLiteral("close_date_store"), accountingCloseDate(db, 3)},
        {QStringLiteral("close_date_full"), accountingCloseDate(db, 4)},
        {QStringLiteral("close_date_vat"), accountingCloseDate(db, 5)},
        // The installation's manual discount; none unless the stand-in is told one.
        {QStringLiteral("hand_discount_id"),
         integer(
             firstRow(db, QStringLiteral("select coalesce(num_value, 0) n from system_params where code = "
                                         "'hand_discount_id'"))
                 .value(QStringLiteral("n")))},
        {QStringLiteral("dolg_cus"), 1},
        {QStringLiteral("user_brands_str"), brandNames.join(u',')},
        {QStringLiteral("system_brands_str"), brandNames.join(u',')},
        {QStringLiteral("session_brand_id"), state.brandId},
        {QStringLiteral("user_sites"), sitesOfUser(db, userId)},
        {QStringLiteral("system_sites"), systemSites(db)},
        {QStringLiteral("suspended_vouchers_count"), suspendedVoucherCount(db, userId)},
    };
}

QString backendOf(const QJsonObject &doc)
{
    // A missing or blank backend becomes "default". requireHeldLock looks only at locks under that
    // name, so a lock taken for another backend does not let a save through.
    const QString backend = doc.value(QStringLiteral("backend")).toString().trimmed();
    return backend.isEmpty() ? QStringLiteral("default") : backend;
}

QJsonObject lockRecord(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    const QString table = doc.value(QStringLiteral("tablename")).toString();
    const QString record = text(doc.value(QStringLiteral("record_id")));
    // Trimmed before the test below, so a text of blanks counts as missing, and cut to 255
    // characters before it is stored.
    const QString info = doc.value(QStringLiteral("info")).toString().trimmed().left(255);
    if (table.isEmpty() || info.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20950: a lock needs a table name and an information text"),
                            -20950);
    const QString backend = backendOf(doc);
    const QJsonObject held =
        takeRecordLock(db, ctx.session.id, ctx.session.userId, ctx.session.userName, table, record, backend, info);
    // A lock held elsewhere is an answer, not an error: code 1 with the holder's text, name and
    // time, which the client can show. Code 0 means that the lock now belongs to this session.
    if (!held.isEmpty())
        return QJsonObject{{QStringLiteral("oRET_CODE"), 1},
                           {QStringLiteral("pret_info"), held.value(QStringLiteral("info"))},
                           {QStringLiteral("pret_username"), held.value(QStringLiteral("username"))},
                           {QStringLiteral("pret_fromdate"), held.value(QStringLiteral("lock_begin_date"))}};
    return QJsonObject{{QStringLiteral("oRET_CODE"), 0},
                       {QStringLiteral("pret_info"), QString()},
                       {QStringLiteral("pret_username"), QString()},
                       {QStringLiteral("pret_fromdate"), QJsonValue()}};
}

} // namespace

// Returns the other holder's row if the lock is taken, and an empty object if it now belongs to
// the given session, so callers must read an empty result as success. The session decides and not
// the user: the same user is refused in a second session of his.
QJsonObject takeRecordLock(Database &db, const QByteArray &sessionId, qint64 userId, const QString &userName,
                           const QString &table, const QString &recordId, const QString &backend,
                           const QString &info)
{
    const QJsonObject held =
        firstRow(db,
                 QStringLiteral("select info, username, session_id, lock_begin_date from lock_table "
                                "where table_name = :t and record_id = :r and backend = :b"),
                 {{"t", table}, {"r", recordId}, {"b", backend}});
    // A row of the same session does not stop the call. The lock is then taken anew, with the new
    // information text and a new start time.
    if (!held.isEmpty() && held.value(QStringLiteral("session_id")).toString() != QString::fromLatin1(sessionId))
        return held;
    // Removes the session's own earlier row, so that one table, record and backend have a single
    // row after the insert.
    execute(
        db,
        QStringLiteral("delete from lock_table where table_name = :t and record_id = :r and backend = :b"),
        {{"t", table}, {"r", recordId}, {"b", backend}});
    execute(db,
            QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                           "session_id, lock_begin_date) values (:t, :r, :b, :i, :u, :n, :s, sysdate)"),
            {{"t", table},
             {"r", recordId},
             {"b", backend},
             {"i", info},
             {"u", userId},
             {"n", userName},
             {"s", QString::fromLatin1(sessionId)}});
    return {};
}

// The session is part of the condition, so a lock that is missing or belongs to someone else is
// left alone without an error. Callers can use it for clearing up without asking first.
void releaseOwnRecordLock(Database &db, const QByteArray &sessionId, const QString &table, const QString &recordId,
                          const QString &backend)
{
    execute(db,
            QStringLiteral("delete from lock_table where table_name = :t and record_id = :r and backend = :b and "
                           "session_id = :s"),
            {{"t", table}, {"r", recordId}, {"b", backend}, {"s", QString::fromLatin1(sessionId)}});
}

// For a save that needs the lock the client took when it opened the record. Returning means that
// this session still holds it.
void requireHeldLock(Database &db, const QByteArray &sessionId, const QString &table, const QString &recordId)
{
    // Noted before the check, so the list also shows locks whose check failed.
    locksAsked << table + u'|' + recordId;
    // The table name is compared without regard to case here, while takeRecordLock and
    // unlockRecord match it exactly as written. A save may therefore name the table in another
    // case than the client did when it locked the record.
    const QJsonObject held =
        firstRow(db,
                 QStringLiteral("select username, session_id, lock_begin_date from lock_table where upper(table_name) = "
                                "upper(:t) and record_id = :r and backend = 'default'"),
                 {{"t", table}, {"r", recordId}});
    // No row at all and another session's row are told apart by code: -20953 means that the lock
    // is gone and the record has to be opened again, -20951 that someone holds it now.
    if (held.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20953: The record is no longer locked for this window: it may have been changed "
                                           "or locked by another user meanwhile. Open it again and make the change "
                                           "once more."),
                            -20953);
    if (held.value(QStringLiteral("session_id")).toString() != QString::fromLatin1(sessionId))
        throw DatabaseError(QStringLiteral("ORA-20951: The record is locked by another user (%1, since %2): the save is refused.")
                                .arg(text(held.value(QStringLiteral("username"))),
                                     text(held.value(QStringLiteral("lock_begin_date")))),
                            -20951);
}

namespace {

QJsonValue unlockRecord(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    const QString table = doc.value(QStringLiteral("tablename")).toString();
    const QString record = text(doc.value(QStringLiteral("record_id")));
    const QString backend = backendOf(doc);
    // Only "y" in either case forces the unlock; a missing value leaves it off.
    const bool forced = doc.value(QStringLiteral("manual_force_unlock"))
                            .toString()
                            .compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    const QJsonObject held = firstRow(
        db,
        QStringLiteral(
            "select session_id from lock_table where table_name = :t and record_id = :r and backend = :b"),
        {{"t", table}, {"r", record}, {"b", backend}});
    // Nothing to release counts as done, so a window may unlock twice, or after the lock was
    // removed by force, without an error.
    if (held.isEmpty())
        return QJsonValue(0);
    // A lock of another session needs two things: the client has to ask for the forced unlock, and
    // the user has to hold the right "unlock". The flag alone leads to the right check, and the
    // right alone is not looked at without the flag.
    if (held.value(QStringLiteral("session_id")).toString() != QString::fromLatin1(ctx.session.id)) {
        if (!forced)
            throw DatabaseError(QStringLiteral("The record is locked by another user!"), -20951);
        requireRight(db, ctx.session.userId, QStringLiteral("unlock"));
    }
    // The session is left out of the condition on purpose of the forced case, which has to remove
    // another session's row. The checks above must therefore stay before this statement.
    execute(
        db,
        QStringLiteral("delete from lock_table where table_name = :t and record_id = :r and backend = :b"),
        {{"t", table}, {"r", record}, {"b", backend}});
    return QJsonValue(0);
}

// Profile entries of other users are neither read nor written.
void checkProfileOwner(const RpcContext &ctx, qint64 owner)
{
    // Owner 0, the installation's entries, passes here for everyone. That is enough for reading;
    // writeProfile adds its own check for it.
    if (owner != 0 && owner != ctx.session.userId)
        throw SecurityError(QStringLiteral("Access denied: profile entries of another user"), -20403);
}

QJsonValue writeProfile(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Positions in the call: 0 section, 1 key, 2 owner, 3 terminal, 4 reserved, 5 flag, 6 number,
    // 7 text, 8 type. The first five together name the entry, and readProfile takes the same five
    // in the same order.
    const qint64 owner = integer(p.at(2));
    checkProfileOwner(ctx, owner);
    // Owner 0 holds the installation's entries, which every session reads: they are set
    // under the system parameters' editing right; everyone else keeps entries of his own.
    if (owner == 0)
        requireOneRight(db, ctx.session.userId, {QStringLiteral("system_params")});
    // Stored in upper case whatever the client sends, because readProfile compares with the
    // capital letters.
    const QString type = p.at(8).toString().toUpper();
    if (type != QLatin1String("S") && type != QLatin1String("N") && type != QLatin1String("F"))
        throw DatabaseError(QStringLiteral("ORA-20952: unknown profile value type \"%1\"").arg(type), -20952);
    const Binds key = {{"s", p.at(0).toString()},
                       {"k", p.at(1).toString()},
                       {"o", owner},
                       {"t", integer(p.at(3))},
                       {"r", integer(p.at(4))}};
    // Deleting and inserting replaces an existing entry and creates a missing one with the same
    // two statements, and leaves one row for the five-part key.
    execute(db,
            QStringLiteral("delete from user_profile where section = :s and profile_key = :k and owner = :o "
                           "and terminal_id = :t and reserved = :r"),
            key);
    // All three value columns are stored, whatever the type says; the type only decides which of
    // them readProfile returns. A null number stays null, while any other value that is not a
    // number becomes 0.
    execute(db,
            QStringLiteral(
                "insert into user_profile (section, profile_key, owner, terminal_id, reserved, value_type, "
                "flag_value, num_value, str_value) values (:s, :k, :o, :t, :r, :vt, :f, :n, :x)"),
            {{"s", p.at(0).toString()},
             {"k", p.at(1).toString()},
             {"o", owner},
             {"t", integer(p.at(3))},
             {"r", integer(p.at(4))},
             {"vt", type},
             {"f", p.at(5)},
             {"n", p.at(6).isNull() ? QJsonValue() : QJsonValue(p.at(6).toDouble())},
             {"x", p.at(7)}});
    return QJsonValue(true);
}

QJsonValue readProfile(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 owner = integer(p.at(2));
    checkProfileOwner(ctx, owner);
    const QJsonObject r = firstRow(
        db,
        QStringLiteral(
            "select value_type, flag_value, num_value, str_value from user_profile where section = :s "
            "and profile_key = :k and owner = :o and terminal_id = :t and reserved = :r"),
        {{"s", p.at(0).toString()},
         {"k", p.at(1).toString()},
         {"o", owner},
         {"t", integer(p.at(3))},
         {"r", integer(p.at(4))}});
    // Null tells the client that there is no such entry, which is different from an entry with an
    // empty text.
    if (r.isEmpty())
        return QJsonValue();
    const QString type = r.value(QStringLiteral("value_type")).toString();
    if (type == QLatin1String("N"))
        return r.value(QStringLiteral("num_value"));
    if (type == QLatin1String("F"))
        return r.value(QStringLiteral("flag_value"));
    // An empty text is bound as null in this database, so a text entry saved empty comes back as
    // null. It is turned into an empty text again, or the client would take it for a missing
    // entry.
    return r.value(QStringLiteral("str_value")).isNull() ? QJsonValue(QString())
                                                         : r.value(QStringLiteral("str_value"));
}

// Connects the functions above to the server: the right checks the database uses for client SQL,
// the methods the client calls, and the stored procedures and SQL functions. The lambdas keep a
// reference to the server's database, so it has to live as long as they can be called.
void setupShell(AppServer &server)
{
    Database &db = server.database();
    // Client SQL changes the security tables only for users holding the right.
    db.setRightCheck([&db](qint64 userId, const QString &right) { return userHasRight(db, userId, right); });
    // Answers for a whole list in one query, with the same order of tests as shHasRight: user 0,
    // the general grant, modify_system_brand, then the sources. A right with one granting and one
    // forbidding source gets forbidden 1 and is dropped; one with only granting sources gets 0 and
    // counts. One right left is enough, and an empty list finds none.
    db.setAnyRightCheck([&db](qint64 userId, const QStringList &rights) {
        noteRightAsked();
        if (userId == 0)
            return false;
        if (shAllGranted(db.handle(), userId) ||
            rights.contains(QStringLiteral("modify_system_brand"), Qt::CaseInsensitive))
            return true;
        // zsm_effective_right's rule (granted on some path, prohibited on none) over the
        // user's sources of the rights asked only: the view itself would be worked out
        // whole for the user, each of his rights against all the others, before the list
        // picks from it, and a statement of the books asks this for every run.
        return connectionScalar(db.handle(),
                                "select count(*) from (select max(s.forbidden_flag is not null) forbidden "
                                "from zsm_user_rights_src s where s.user_id = ?1 and upper(s.function_id) in "
                                "(select upper(value) from json_each(?2)) group by upper(s.function_id)) "
                                "where forbidden = 0",
                                {userId}, {rightsListText(rights)}) > 0;
    });
    // Wraps a function so that it gets the database, and registers it for logged-in callers unless
    // told otherwise. fn is captured by copy because the parameter is gone when the registration
    // returns, long before the first call; the database may be captured by reference.
    auto method = [&server, &db](const char *name,
                                 std::function<QJsonValue(Database &, RpcContext &, const QJsonArray &)> fn,
                                 bool needsLogin = true) {
        server.registerMethod(
            QString::fromLatin1(name),
            needsLogin ? anyUser(AnyUser::OwnSession, "the caller's own session: its start-up data, profile, locks, brand, site and language")
                       : beforeLogin("the start-up data the client reads as it logs in"),
            [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };

    // The one method here that is open before login, since it performs the login itself. For a
    // caller without a name and without a user it answers with a refusal.
    method(
        "ClientSupportInterface.get_init_data",
        [](Database &d, RpcContext &ctx, const QJsonArray &p) { return QJsonValue(initData(d, ctx, p)); },
        false);
    method("ClientSupportInterface.get_system_data", [](Database &d, RpcContext &ctx, const QJsonArray &) {
        return QJsonValue(systemData(d, ctx.session));
    });
    // The user comes from the session and the parameters are ignored, so the call cannot fetch
    // another user's record.
    method("ClientSupportInterface.get_user_data", [](Database &d, RpcContext &ctx, const QJsonArray &) {
        return QJsonValue(userData(d, ctx.session.userId));
    });
    // The brand comes first and the site second. Without a site above 0 the session's own is used.
    method("ClientSupportInterface.get_own_site_data", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        const qint64 site = integer(p.at(1)) > 0 ? integer(p.at(1)) : stateOf(ctx.session).siteId;
        return QJsonValue(ownSiteData(d, site, integer(p.at(0))));
    });
    method("ClientSupportInterface.get_terminal_data", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(terminalData(d, p.at(2).toString()));
    });
    method("ClientSupportInterface.get_default_language_data",
           [](Database &, RpcContext &, const QJsonArray &) { return QJsonValue(languageData()); });
    method("ClientSupportInterface.get_default_country_data",
           [](Database &, RpcContext &, const QJsonArray &) { return QJsonValue(countryData()); });
    method("SysParamsInterface.get_system_params",
           [](Database &d, RpcContext &, const QJsonArray &) { return QJsonValue(systemParams(d)); });

    method("ClientSupportInterface.lock_record", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(lockRecord(d, ctx, p.at(0).toObject()));
    });
    method("ClientSupportInterface.unlock_record", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        return unlockRecord(d, ctx, p.at(0).toObject());
    });
    // Registered directly and not through the helper, because what it needs depends on the entry:
    // one's own entries need only the login, owner 0 needs the editing right. writeProfile makes
    // that check.
    server.registerMethod(QStringLiteral("ClientSupportInterface.write_user_profile"),
                          byData("the caller's own entries; the installation's (owner 0) under the system "
                                 "parameters' editing right",
                                 {"system_params"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return writeProfile(db, ctx, p); });
    method("ClientSupportInterface.get_user_profile", &readProfile);

    method("ClientSupportInterface.check_interface", [](Database &d, RpcContext &, const QJsonArray &p) {
        // An empty text binds as null here, as in the real database: no method, no condition.
        const QString methodName = p.at(1).toString();
        if (methodName.isEmpty())
            return QJsonValue(!select(d,
                                      QStringLiteral("select 1 x from installed_interface where name = :n"),
                                      {{"n", p.at(0).toString()}})
                                   .isEmpty());
        return QJsonValue(
            !select(d, QStringLiteral("select 1 x from installed_interface where name = :n and method = :m"),
                    {{"n", p.at(0).toString()}, {"m", methodName}})
                 .isEmpty());
    });

    // The session's context: brand, site and language the later requests work in.
    method("ClientSupportInterface.set_session_brand", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        // A brand above 0 has to exist. 0 or less is no error but clears the choice, so the
        // session works without a brand again.
        const qint64 brand = integer(p.at(0));
        if (brand > 0 &&
            select(d, QStringLiteral("select 1 x from ncar_brand where brand_id = :b"), {{"b", brand}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20960: unknown brand %1").arg(brand), -20960);
        // Reads, changes one field and writes back, so that the site and the language of the
        // session survive.
        ShellSessionState state = stateOf(ctx.session);
        state.brandId = brand > 0 ? brand : 0;
        setStateOf(ctx.session, state);
        return QJsonValue();
    });
    method("ClientSupportInterface.set_session_site", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        // Here no default steps in as in initData: a site the user does not work at is an error,
        // and the session stays on the old one. The brand is not looked at again.
        const qint64 site = integer(p.at(0));
        // Only a site the user may work on.
        if (!userMaySite(d, ctx.session.userId, site))
            throw DatabaseError(QStringLiteral("ORA-20961: the user may not work on site %1").arg(site),
                                -20961);
        ShellSessionState state = stateOf(ctx.session);
        state.siteId = site;
        setStateOf(ctx.session, state);
        // The second copy of the site, as at login. If it were left out, code reading the session
        // and code reading the shell state would work on different sites.
        ctx.session.siteId = site;
        return QJsonValue();
    });
    method("ClientSupportInterface.set_session_language",
           [](Database &, RpcContext &ctx, const QJsonArray &p) {
               ShellSessionState state = stateOf(ctx.session);
               state.languageId = integer(p.at(0));
               setStateOf(ctx.session, state);
               return QJsonValue();
           });
    // This terminal's stored settings (all users' entries of the terminal and of all
    // terminals, the terminal's own first).
    method("ClientSupportInterface.get_ini_file_data", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        // Both descending orders put the special entries before the general ones. For terminal 7
        // and user 42 the order is terminal 7 with owner 42, terminal 7 with owner 0, terminal 0
        // with owner 42, then terminal 0 with owner 0, so the first row of a section and key is
        // the one closest to the user. Only entries with reserved 0 are listed.
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select section, profile_key code, str_value, flag_value flag, num_value from user_profile "
                "where terminal_id in (:t, 0) and owner in (:u, 0) and reserved = 0 "
                "order by terminal_id desc, owner desc, section, profile_key"),
            bindList({{"t", integer(p.at(0))}, {"u", ctx.session.userId}})));
    });
    // The user leaves the session (change of user, exit): the session ends with the
    // user, so its id (which has been in the client's hands and logs) opens nothing
    // afterwards; the next user's login starts a session with a new id.
    method("ClientSupportInterface.drop_session_user", [](Database &, RpcContext &ctx, const QJsonArray &p) {
        // The client has to name its own session, with the id text it got in system_data. Any
        // other text is refused before anything is changed.
        if (p.at(0).toString() != QString::fromLatin1(ctx.session.id))
            throw DatabaseError(QStringLiteral("ORA-20962: not this session's user"), -20962);
        ctx.session.userId = 0;
        ctx.session.userName.clear();
        ctx.session.ended = true;
        return QJsonValue();
    });

    // The lookup lists the post-login steps read.
    method("ClientSupportInterface.get_user_sites", [](Database &d, RpcContext &ctx, const QJsonArray &) {
        return QJsonValue(sitesOfUser(d, ctx.session.userId));
    });
    method("ClientSupportInterface.get_system_sites",
           [](Database &d, RpcContext &, const QJsonArray &) { return QJsonValue(systemSites(d)); });
    method("ClientSupportInterface.get_system_brands", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        // Without a site from the client or the session the value is 0, and brandsOfSite then
        // lists all brands.
        const qint64 site = integer(p.at(0)) > 0 ? integer(p.at(0)) : stateOf(ctx.session).siteId;
        return QJsonValue(brandsOfSite(d, site));
    });
    // Every live site. The two flags narrow the list on the production server in ways
    // the client does not depend on; here they select nothing.
    method("ClientSupportInterface.get_site", [](Database &d, RpcContext &, const QJsonArray &) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select site_id, code site_code, site_name, city cyty, address from site "
                           "where deleted is null order by site_name, site_id"),
            QJsonArray()));
    });
    method("ClientSupportInterface.get_language", [](Database &d, RpcContext &, const QJsonArray &) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select lang_id, iso_code, description from language where deleted is null "
                           "order by lang_id"),
            QJsonArray()));
    });
    method("ClientSupportInterface.get_brand",
           [](Database &d, RpcContext &, const QJsonArray &) { return QJsonValue(brandsOfSite(d, 0)); });
    method("ClientSupportInterface.get_style_sheet", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select name, color, textcolor, fontcharset FONTCHARSET, fontcolor FONTCOLOR, "
                "fontheight FONTHEIGHT, fontname FONTNAME, fontpitch FONTPITCH, fontsize FONTSIZE, "
                "fontstylebold FONTSTYLEBOLD, fontstyleitalic FONTSTYLEITALIC, "
                "fontstyleunderline FONTSTYLEUNDERLINE, fontstylestrikeout FONTSTYLESTRIKEOUT, "
                "style_type_id, name type_name from style_sheet where style_set_id = :id order by style_type_id"),
            bindList({{"id", integer(p.at(0))}})));
    });

    // Rights of the session's own user: the user id the client names is not trusted.
    db.registerProcedure(QStringLiteral("GET_SM_RIGHT"), byData("the session's own user's rights, whatever user the call names"), [](Database &d, const ProcedureCall &call) {
        // The user passed on is the caller's, and the one in the parameters is not read. That
        // differs from the SQL function of the same name, which can answer about others.
        const bool granted = shSmRight(d.handle(), call.userId, text(call.value("PFUNCTIONCODE_ID")),
                                       text(call.value("PTABLE_ID")), integer(call.value("PRECORD_ID")),
                                       isSet(call.value("PWRITE_RIGHT")));
        return QJsonObject{{QStringLiteral("result"), granted ? 1 : 0}};
    });
    // Both forms the client's SQL uses: (function id, table, record, user, write) and
    // (function id, table, record, user, guid, write).
    registerSqlFunction(db.handle(), "GET_SM_RIGHT", 5, SQLITE_UTF8, &db, shGetSmRightSql);
    // SQLite chooses a function by name and number of arguments, so each form needs its own
    // registration; a call with any other number fails as an error in the SQL. Both pass &db,
    // which shGetSmRightSql casts back.
    registerSqlFunction(db.handle(), "GET_SM_RIGHT", 6, SQLITE_UTF8, &db, shGetSmRightSql);
    // The hot-key dialog stores the terminal's shortcuts anew: the old ones of the
    // terminal (for every user of it) go first. A session removes only those of the
    // terminal it logged in from, never another workstation's.
    db.registerProcedure(QStringLiteral("delete_shortcuts"), anyUser(AnyUser::OwnSession, "the caller's own shortcuts of the session's own terminal, and the terminal's shared ones under the system parameters' editing right"), [](Database &d, const ProcedureCall &call) {
        const qint64 terminal = integer(call.value("pterminal_id"));
        // Entries of terminal 0 hold for all terminals, as get_ini_file_data reads them, so 0 is
        // refused for itself and not left to the comparison with the session's terminal.
        if (terminal <= 0)
            throw DatabaseError(QStringLiteral("ORA-20952: the shortcuts belong to a terminal"), -20952);
        if (terminal != d.actor().terminalId)
            throw DatabaseError(QStringLiteral("ORA-20952: the shortcuts of another terminal are not this session's"),
                                -20952);
        // The terminal's shared shortcuts (owner 0) are the installation's, as every entry of
        // owner 0 is.
        const bool shared = userHasRight(d, call.userId, QStringLiteral("system_params"));
        // The value of :s switches the shared part on or off. A user without the right gets no
        // error: his own shortcuts go and the shared ones stay.
        execute(d,
                QStringLiteral("delete from user_profile where terminal_id = :t and (owner = :u or (owner = 0 and "
                               ":s = 1)) and upper(section) in ('SHORTCUTS', 'GLOBAL_SHORTCUTS')"),
                {{"t", terminal}, {"u", call.userId}, {"s", shared ? 1 : 0}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("GET_SM_MEMO"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // Builds the text that describes a right to the user. With a table it describes a record
        // right, without one the function right named by its code.
        const QString table = text(call.value("PTABLE_ID"));
        QString memo;
        if (!table.isEmpty()) {
            // A record is named as the users know it (the desk's, the store's name) where
            // the master data name it; else by its table and key.
            const QString record = text(call.value("PRECORD_ID"));
            // Language 1 is the one languageData describes. A record without a name there gives an
            // empty text, and the table and key are used below.
            const QString name = text(
                firstRow(d,
                         QStringLiteral("select description from params_name where upper(table_id) = upper(:t) and "
                                        "record_id = :r and lang_id = 1"),
                         {{"t", table}, {"r", integer(call.value("PRECORD_ID"))}})
                    .value(QStringLiteral("description")));
            // Without a name, table DESK and record 5 give "DESK 5 (olvasás)" for reading and
            // "DESK 5 (írás)" for writing. Both texts go in with one arg call, so a "%2" that
            // happens to be part of a name is not replaced.
            memo = QStringLiteral("%1 (%2)")
                       .arg(name.isEmpty() ? table + QLatin1Char(' ') + record : name,
                            isSet(call.value("PWRITE_RIGHT")) ? QStringLiteral("írás")
                                                                    : QStringLiteral("olvasás"));
        } else {
            // An unknown function code gives an empty text and not an error.
            memo = text(
                firstRow(d, QStringLiteral("select description from zsm_function where function_code = :c"),
                         {{"c", text(call.value("pFUNCTIONCODE"))}})
                    .value(QStringLiteral("description")));
        }
        return QJsonObject{{QStringLiteral("Result"), memo}};
    });
    db.registerProcedure(QStringLiteral("change_sysparam_num"), byData("the system parameters' right", {"system_params"}), [](Database &d, const ProcedureCall &call) {
        // Checked before anything is read, so a user without the right does not even learn whether
        // a parameter exists.
        requireRight(d, call.userId, QStringLiteral("system_params"));
        const QString code = text(call.value("pcode"));
        const qint64 brand = integer(call.value("pbrand"));
        const QJsonObject param =
            firstRow(d, QStringLiteral("select param_id, num_value from system_params where code = :c"),
                     {{"c", code}});
        if (param.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20953: unknown system parameter \"%1\"").arg(code),
                                -20953);
        const qint64 id = integer(param.value(QStringLiteral("param_id")));
        // The value the client last saw. The change goes through only if it is still the stored
        // one. With 100 stored, a first client sending old 100 and new 101 succeeds; a second one
        // still sending old 100 is refused and has to read the value again. A null reads as 0 on
        // both sides, so an unset parameter matches an old value of 0.
        const double oldValue = call.value("old_num").toDouble();
        const QJsonValue newValue = call.value("new_num");
        // A counter changed by someone else meanwhile is not overwritten.
        if (brand == 0) {
            if (param.value(QStringLiteral("num_value")).toDouble() != oldValue)
                throw DatabaseError(
                    QStringLiteral("ORA-20954: the value of \"%1\" changed meanwhile").arg(code), -20954);
            // Brand 0 means the general value. Values kept for single brands are not touched by
            // it.
            execute(d, QStringLiteral("update system_params set num_value = :v where param_id = :id"),
                    {{"v", newValue}, {"id", id}});
        } else {
            const QList<QJsonObject> rows = select(
                d,
                QStringLiteral(
                    "select num_value from system_params_brand where param_id = :id and brand_id = :b"),
                {{"id", id}, {"b", brand}});
            // A brand without its own row works with the general value, so that is what the client
            // saw and what the old value is compared with.
            const double stored = rows.isEmpty() ? param.value(QStringLiteral("num_value")).toDouble()
                                                 : rows.first().value(QStringLiteral("num_value")).toDouble();
            if (stored != oldValue)
                throw DatabaseError(
                    QStringLiteral("ORA-20954: the value of \"%1\" changed meanwhile").arg(code), -20954);
            // The first change for a brand creates its row and leaves the general value alone.
            // With 100 as the general value and no row for brand 2, old 100 and new 101 insert 101
            // for brand 2 and site 0, while the other brands still see 100.
            if (rows.isEmpty())
                execute(
                    d,
                    QStringLiteral("insert into system_params_brand (param_id, brand_id, site_id, num_value) "
                                   "values (:id, :b, 0, :v)"),
                    {{"id", id}, {"b", brand}, {"v", newValue}});
            else
                execute(d,
                        QStringLiteral("update system_params_brand set num_value = :v where param_id = :id "
                                       "and brand_id = :b"),
                        {{"v", newValue}, {"id", id}, {"b", brand}});
        }
        return QJsonObject();
    });
}

// Nothing here calls setupShell by name. This object, built as the program starts, hands it over
// under the name "shell", so removing it would leave all the registrations above undone.
const AreaRegistration shellArea("shell", &setupShell);

} // namespace

} // namespace qiro::server
