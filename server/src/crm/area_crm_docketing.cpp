// The document register on the reference server: a new filing takes the next serial
// of the docketing prefix in its filing year (the prefix must be a numbering prefix),
// its filer from the session and the site it is filed at; a change keeps number, date
// and site. Approving a filing is for its approver and the people above the approver.

#include "crmperson.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>

namespace qiro::server {

namespace {

// The number in the text and the numeric code are the same and must be changed together.
DatabaseError dkError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: ") + what, -20001);
}

// Both 0 and negative numbers mean "nothing chosen" and become null, so an optional reference
// column never holds a key such as 0 or -1.
QJsonValue dkNullBelowOne(const QJsonValue &v)
{
    return integer(v) < 1 ? QJsonValue() : QJsonValue(integer(v));
}

// The columns both writes set, from the parameter of the same name.
void dkValues(const ProcedureCall &call, QJsonArray &binds)
{
    // The names must equal the placeholders in both the insert and the update. A new shared column
    // therefore needs an entry here and a place in each of the two statements. The direction is 2
    // only when 2 is sent; a missing or unknown value becomes 1.
    const std::pair<const char *, QJsonValue> values[] = {
        {"folder", dkNullBelowOne(call.value("pDOCKETING_FOLDER_ID"))},
        {"type", dkNullBelowOne(call.value("pDOCKETING_TYPE_ID"))},
        {"inout", integer(call.value("pINOUT_TYPE")) == 2 ? 2 : 1},
        {"subject", text(call.value("pSUBJECT"))},
        {"cus", dkNullBelowOne(call.value("pCUSTOMER_ID"))},
        {"accept", dkNullBelowOne(call.value("pUSR_TO_ACCEPT"))},
        {"external", text(call.value("pEXTERNAL_NUMBER")).isEmpty() ? QJsonValue()
                                                                      : QJsonValue(text(call.value("pEXTERNAL_NUMBER")))},
        {"inv", dkNullBelowOne(call.value("pINV_ID"))}};
    // The entries are added to what the caller has already bound, so names such as "id" or "u"
    // must not be used in the list above.
    for (const auto &[name, value] : values)
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
}

void dkRequire(const ProcedureCall &call)
{
    // A subject of blanks alone counts as missing. The trimming serves this test only: dkValues
    // binds the subject as it was sent.
    if (integer(call.value("pDOCKETING_FOLDER_ID")) <= 0 || integer(call.value("pDOCKETING_TYPE_ID")) <= 0 ||
        integer(call.value("pCUSTOMER_ID")) <= 0 || text(call.value("pSUBJECT")).trimmed().isEmpty())
        throw dkError(QStringLiteral("docketing: folder, type, partner and subject are required"));
}

QString dkNumber(Database &db, const QString &prefix, qint64 year, qint64 serial)
{
    // The number is put together by the database function prefix_str from its three parts, so a
    // new filing and a changed one show it in the same form.
    return text(firstRow(db, QStringLiteral("select prefix_str(:p, :y, :s) n from dual"),
                         {{"p", prefix}, {"y", year}, {"s", serial}})
                    .value(QStringLiteral("n")));
}

QJsonObject dkInsert(Database &db, const ProcedureCall &call)
{
    dkRequire(call);
    // The setting is looked up among the rows of the prefix table, so a setting that names no
    // existing prefix gives no row and is refused just below.
    const QString prefix = text(
        firstRow(db, QStringLiteral("select p.prefix_value from prefix p where p.prefix_value = "
                                    "system_str_value('docketing_prefix')"))
            .value(QStringLiteral("prefix_value")));
    if (prefix.isEmpty())
        throw dkError(QStringLiteral("docketing: the docketing prefix is not a numbering prefix"));
    // "yyyy-MM-dd HH:mm:ss", with a "T" or dots in the date as well.
    QString dateText = text(call.value("pDOCKETING_DATE")).left(19).replace(u'T', u' ');
    // Only the first ten characters have their dots changed, and the length is capped for shorter
    // text. "2024.03.05T14:30:00" has become "2024.03.05 14:30:00" by now and turns into
    // "2024-03-05 14:30:00".
    dateText.replace(0, std::min<qsizetype>(10, dateText.size()), dateText.left(10).replace(u'.', u'-'));
    QDateTime date = QDateTime::fromString(dateText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Without a full, valid time the day alone is used, at midnight: "2024.03.05" is filed at
    // 00:00:00, and so is "2024-03-05 14:30", which lacks the seconds. If the day is not valid
    // either, the result stays invalid and is refused.
    if (!date.isValid())
        date = QDateTime(QDate::fromString(dateText.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!date.isValid())
        throw dkError(QStringLiteral("docketing: the filing date is missing"));
    // The year is that of the filing date, not of today: a filing dated 30 December 2023 and
    // entered in January takes a number of 2023.
    const qint64 year = date.date().year();
    // Each prefix and year has its own series. With 41 as the highest serial the next is 42, and
    // the first filing of a year gets 1 because coalesce turns the missing maximum into 0. Gaps
    // lower down are not filled.
    const qint64 serial =
        integer(firstRow(db,
                         QStringLiteral("select coalesce(max(filing_serial), 0) + 1 n from docketing where "
                                        "filing_prefix = :p and filing_year = :y"),
                         {{"p", prefix}, {"y", year}})
                    .value(QStringLiteral("n")));
    const qint64 id = integer(firstRow(db, QStringLiteral("select DOCKETING_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    QJsonArray binds = bindList({{"id", id},
                                 {"prefix", prefix},
                                 {"year", year},
                                 {"serial", serial},
                                 {"date", date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                 {"u", call.userId}});
    dkValues(call, binds);
    // The filer is the lowest cus_link_id of the session's user, so a user with several links is
    // recorded under the same one each time. The site and the modification time come from the
    // database, not from the caller.
    db.executeSql(QStringLiteral("insert into docketing (docketing_id, filing_prefix, filing_year, filing_serial, "
                                 "docketing_date, usr_id, site_id, last_modified_date, docketing_folder_id, "
                                 "docketing_type_id, inout_type, subject, cus_id, usr_to_accept, external_number, inv_id) "
                                 "values (:id, :prefix, :year, :serial, :date, (select min(cus_link_id) from cus_link "
                                 "where usr_id = :u), self_site, sysdate, :folder, :type, :inout, :subject, :cus, "
                                 ":accept, :external, :inv)"),
                  binds);
    return {{QStringLiteral("pID"), id}, {QStringLiteral("pFILING_NUMBER"), dkNumber(db, prefix, year, serial)}};
}

QJsonObject dkUpdate(Database &db, const ProcedureCall &call)
{
    dkRequire(call);
    const qint64 id = integer(call.value("pID"));
    // A filing of another site is refused just like one that does not exist. The row also supplies
    // the number's parts for the answer, as the caller does not send them.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select filing_prefix, filing_year, filing_serial from docketing where docketing_id = :id "
                           "and site_id = self_site"),
        {{"id", id}});
    if (row.isEmpty())
        throw dkError(QStringLiteral("docketing: no such filing of the site"));
    QJsonArray binds = bindList({{"id", id}});
    dkValues(call, binds);
    // The number's parts, the date, the filer and the site are absent from the set list, which is
    // what keeps them unchanged. The site needs no second test here, since the row was found under
    // it above.
    db.executeSql(QStringLiteral("update docketing set docketing_folder_id = :folder, docketing_type_id = :type, "
                                 "inout_type = :inout, subject = :subject, cus_id = :cus, usr_to_accept = :accept, "
                                 "external_number = :external, inv_id = :inv, last_modified_date = sysdate "
                                 "where docketing_id = :id"),
                  binds);
    return {{QStringLiteral("pID"), id},
            {QStringLiteral("pFILING_NUMBER"),
             dkNumber(db, text(row.value(QStringLiteral("filing_prefix"))), integer(row.value(QStringLiteral("filing_year"))),
                      integer(row.value(QStringLiteral("filing_serial"))))}};
}

// DOCKETING_ACCEPT(pDOCKETING_ID, pACCEPTED_FLG "y" or null): result 1 changed, 0
// already so, -1 the filing has no approver, -2 the session's person is neither the
// approver nor above the approver.
QJsonObject dkAccept(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pDOCKETING_ID"));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select usr_to_accept, accepted_flg from docketing where docketing_id = :id and site_id = "
                           "self_site"),
        {{"id", id}});
    if (row.isEmpty())
        throw dkError(QStringLiteral("docketing_accept: no such filing of the site"));
    // This is tested before the person, so a filing without an approver answers -1 to everyone,
    // whoever asks.
    const qint64 approver = integer(row.value(QStringLiteral("usr_to_accept")));
    if (approver <= 0)
        return {{QStringLiteral("result"), -1}};
    // The session holds a user id, but the approver and the tree are keyed by person, so the user
    // is turned into a person first. The inserted SQL uses the placeholder :u, which is why it is
    // bound here.
    const qint64 me = integer(firstRow(db, QStringLiteral("select %1 id from dual").arg(crmUserPersonSql()),
                                       {{"u", call.userId}})
                                  .value(QStringLiteral("id")));
    // The direction matters: the session's person must stand in cus_link_1 and the approver in
    // cus_link_2. Swapped, the people below the approver would be let through instead. Links
    // marked deleted do not count.
    const bool above = !firstRow(db,
                                 QStringLiteral("select 1 x from cus_link_tree where cus_link_1 = :me and cus_link_2 = "
                                                ":a and deleted is null"),
                                 {{"me", me}, {"a", approver}})
                            .isEmpty();
    // A user without a person has no key above 0 and is refused before any comparison counts.
    if (me <= 0 || (me != approver && !above))
        return {{QStringLiteral("result"), -2}};
    const bool accept = isSet(call.value("pACCEPTED_FLG"));
    // Repeating an approval changes nothing, so the first approver's name and date are not
    // overwritten by a later call.
    if (isSet(row.value(QStringLiteral("accepted_flg"))) == accept)
        return {{QStringLiteral("result"), 0}};
    // The flag, the person and the date are set together and cleared together, so a withdrawn
    // approval leaves no name or date behind.
    if (accept)
        execute(db,
                QStringLiteral("update docketing set accepted_flg = 'y', accepted_usr = :me, accepted_date = sysdate, "
                               "last_modified_date = sysdate where docketing_id = :id"),
                {{"me", me}, {"id", id}});
    else
        execute(db,
                QStringLiteral("update docketing set accepted_flg = null, accepted_usr = null, accepted_date = null, "
                               "last_modified_date = sysdate where docketing_id = :id"),
                {{"id", id}});
    return {{QStringLiteral("result"), 1}};
}

void setupCrmDocketing(AppServer &server)
{
    Database &db = server.database();
    // A new filing has no record to lock yet, so the insert goes without the lock guard that the
    // two procedures below get. Each guard must name the parameter in which its procedure receives
    // the key: pID for the update, pDOCKETING_ID for the approval.
    db.registerProcedure(QStringLiteral("INSERT_DOCKETING"), anyRightOf({"docketing_edit"}), &dkInsert);
    // The filing window saves a filing only while it holds it open for editing.
    db.guardByRecordLock(QStringLiteral("UPDATE_DOCKETING"), QStringLiteral("DOCKETING"),
                         QStringLiteral("pID"), true);
    // Its approval holds each filing's lock for the call.
    db.guardByRecordLock(QStringLiteral("DOCKETING_ACCEPT"), QStringLiteral("DOCKETING"),
                         QStringLiteral("pDOCKETING_ID"), true);
    db.registerProcedure(QStringLiteral("UPDATE_DOCKETING"), anyRightOf({"docketing_edit"}), &dkUpdate);
    // The right only opens the procedure; dkAccept still decides by the person whether this filing
    // may be approved.
    db.registerProcedure(QStringLiteral("DOCKETING_ACCEPT"), anyRightOf({"docketing_edit"}), &dkAccept);
}

const AreaRegistration crmDocketingArea("crm_docketing", &setupCrmDocketing);

} // namespace

} // namespace qiro::server
