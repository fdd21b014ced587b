// The vehicle negotiation log on the reference server: the writers of the head and of
// its three sections, the copy that makes a new version, and the writers of its media
// links (advertising sources and recommending customers).
//
// The model: a head row is one version; every version of a negotiation shares its guid
// and serial number, the revision counts them, and only the newest version (state 1)
// can be written: the copy archives the version it copied (state 2). A new head takes
// its number from its prefix: "<prefix>/<year>/<serial>" with the prefix's running
// serial of the year. Who wrote a row and when is the session's user and the server's
// clock, never what the request brings. Printed documents are kept per version. A section row or link of a negotiation the
// server does not know is refused with ORA-20900, so nothing is written without its head.
// The manufacturer's lead system and the CRM code lists are stand-ins of the real
// interfaces: the lead is kept by the negotiation's guid, a lead's partner is found by
// its name or made.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "dotprint.h"
#include "filestore.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Puts the code into both the message text and the numeric field, so a client can recognise the
// refusal by either. It returns the error instead of throwing it, so callers write "throw
// ngRefusal(...)" and the end of the flow shows at the call site.
DatabaseError ngRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// Decides how a parameter of the call becomes a column value, above all what a missing one turns
// into. Id, Text and Date give null, Number gives 0, so changing a column's kind also changes what
// queries with "is null" see.
enum class NgKind
{
    Id,     // null when 0 or missing
    Text,   // null when empty
    Number, // as sent, 0 when missing
    Date,   // null when missing
};

// The column's name doubles as the parameter's name: ngValue puts a "p" before it, letter case
// kept. STATUS_ID is read from pSTATUS_ID and range_id from prange_id, so a renamed column here
// also changes what the client has to send.
struct NgColumn
{
    const char *column;
    NgKind kind;
};

// Dates written by this code are taken from here, so rows, histories and prints carry the server's
// clock in one text form.
QString ngNow()
{
    return ServerNowText();
}

// Id128 gives 32 hexadecimal digits without braces or hyphens. Upper case matters where a guid is
// compared as plain text, as the queries on vhc_negotiation.guid do.
QString ngNewGuid()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

// A value of the call as the column keeps it.
QJsonValue ngValue(const ProcedureCall &call, const NgColumn &c)
{
    // The bytes are held in a named variable because constData() below points into them.
    const QByteArray param = QByteArray("p") + c.column;
    const QJsonValue v = call.value(param.constData());
    switch (c.kind) {
    case NgKind::Id: {
        // Negative ids are dropped along with 0, so a "nothing chosen" value from the client is
        // stored as null and not as a key that points nowhere.
        const qint64 id = integer(v);
        return id > 0 ? QJsonValue(id) : QJsonValue();
    }
    case NgKind::Text: {
        const QString t = text(v);
        return t.isEmpty() ? QJsonValue() : QJsonValue(t);
    }
    case NgKind::Number:
        // A JSON number goes through unchanged. Text is parsed with a decimal point whatever the
        // locale, so "12.5" becomes 12.5, while empty or unreadable text becomes 0.
        return v.isDouble() ? v : QJsonValue(text(v).isEmpty() ? 0.0 : text(v).toDouble());
    case NgKind::Date: {
        QString t = text(v);
        if (t.isEmpty())
            return QJsonValue();
        // Brings an ISO stamp to the column's form: "2024-03-05T14:30:00.250" becomes "2024-03-05
        // 14:30:00". The 19 characters cut off fractions and zone marks; a bare date of 10
        // characters stays as it is.
        t.replace(u'T', u' ');
        return QJsonValue(t.left(19));
    }
    }
    // Reached only by a kind outside the enumerators, since each case above returns.
    return QJsonValue();
}

// One named bind for the JSON list that executeSql takes. The name goes in without the colon that
// the SQL text puts before it.
QJsonObject ngBind(const QString &name, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

// Inserts (id given) or updates the row of the table with the columns' values of the call
// and the stamps of the session's user.
void ngWriteRow(Database &db, const ProcedureCall &call, const char *table, const QList<NgColumn> &columns,
                qint64 id, bool insert, const QList<QPair<QString, QJsonValue>> &fixed)
{
    // Read once, so the create and modify stamps of a new row are exactly equal.
    const QString now = ngNow();
    const QString who = displayNameOf(db, call.userId);
    QStringList names;
    QJsonArray binds;
    // Keeps names and binds in step: the size is taken after the append, so the first column binds
    // v1, the second v2 and so on. Both statements below rely on this numbering, so columns must
    // be added through this lambda and not to one list alone.
    auto add = [&](const QString &column, const QJsonValue &value) {
        names << column;
        binds.append(ngBind(QStringLiteral("v%1").arg(names.size()), value));
    };
    // Each column of the list is written, whether the call sent it or not. On an update a
    // parameter left out therefore clears its column to null or 0, so callers must send the full
    // row.
    for (const NgColumn &c : columns)
        add(QString::fromLatin1(c.column), ngValue(call, c));
    // Values the server sets itself. Their names must not repeat one from the column list, or the
    // statement would name a column twice.
    for (const auto &f : fixed)
        add(f.first, f.second);
    add(QStringLiteral("record_modify_date"), now);
    add(QStringLiteral("record_modify_usr_id"), call.userId);
    add(QStringLiteral("record_modify_usr_name"), who);
    // Creation stamps and the id are added for a new row only, so an update leaves who made the
    // row and when as they were.
    if (insert) {
        add(QStringLiteral("record_create_date"), now);
        add(QStringLiteral("record_create_usr_id"), call.userId);
        add(QStringLiteral("record_create_usr_name"), who);
        add(QStringLiteral("id"), id);
        QStringList values;
        for (int i = 1; i <= names.size(); ++i)
            values << QStringLiteral(":v%1").arg(i);
        // Identifiers cannot be bound, so table and column names are put into the text; they come
        // from the constant lists of this code. The values of the call travel as binds.
        db.executeSql(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(QLatin1String(table), names.join(QStringLiteral(", ")),
                               values.join(QStringLiteral(", "))),
                      binds);
        return;
    }
    QStringList sets;
    // The bind numbers start at 1 while the list starts at 0, so names[0] is paired with :v1.
    for (int i = 0; i < names.size(); ++i)
        sets << QStringLiteral("%1 = :v%2").arg(names.at(i)).arg(i + 1);
    // The id has a bind name of its own because it is not among the columns being set. An id that
    // matches no row changes nothing and raises no error here, so callers check that the row
    // exists first.
    binds.append(ngBind(QStringLiteral("id"), id));
    db.executeSql(QStringLiteral("update %1 set %2 where id = :id").arg(QLatin1String(table), sets.join(u',')),
                  binds);
}

// Takes the next id before the insert, so the caller knows the key without reading it back and can
// use it at once for histories and replies. The sequence name is put into the text and must be a
// constant of the code.
qint64 ngSequence(Database &db, const char *sequence)
{
    return integer(firstRow(db, QStringLiteral("select %1.NEXTVAL id from dual").arg(QLatin1String(sequence)))
                       .value(QStringLiteral("id")));
}

// The key fields of one version. An id of 0 or less skips the query, and an unknown id finds no
// row; both come back as an empty object, which callers test with isEmpty(). ngHeadOutputs reads
// its values from this column list, so the two have to be changed together.
QJsonObject ngHead(Database &db, qint64 id)
{
    return id > 0 ? firstRow(db,
                             QStringLiteral("select id, guid, state_id, serial_number, serial_number_prefix, "
                                            "serial_number_serial, serial_number_year, serial_number_revision, "
                                            "site_id from vhc_negotiation where id = :i"),
                             {{"i", id}})
                  : QJsonObject();
}

// The gate before a write to a head or a section. It throws instead of returning a flag, so it has
// to run before any id is taken or row changed.
void ngRequireWritable(const QJsonObject &head, qint64 id)
{
    // Tested before the state: an empty head has no state either and would otherwise be reported
    // as archived. The id is passed in only for this message.
    if (head.isEmpty())
        throw ngRefusal(QStringLiteral("Nincs ilyen tárgyalási napló: {%1}").arg(id));
    // Anything but 1 is refused, a null state included.
    if (integer(head.value(QStringLiteral("state_id"))) != 1)
        throw ngRefusal(QStringLiteral("A tárgyalási napló %1 archív verziója nem módosítható.")
                            .arg(head.value(QStringLiteral("serial_number")).toString()));
}

// The head columns that come from the call. ngWriteRow, ngWriteHistory and ngCopyNegotiation share
// the list, so a column added here is written, logged and copied, and must exist in
// vhc_negotiation as well as in vhc_negotiation_hist. STATE_ID is among them: the version stays
// writable only while the stored value is 1, so the call has to send pSTATE_ID as 1.
const QList<NgColumn> &ngHeadColumns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<NgColumn> columns = {
        {"STATUS_ID", NgKind::Id},
        {"SUBSTATUS_ID", NgKind::Id},
        {"STATE_ID", NgKind::Id},
        {"SALESMAN_USR_ID", NgKind::Id},
        {"ADMINISTRATOR_USR_ID", NgKind::Id},
        {"CUS_ID", NgKind::Id},
        {"CUS_CONTACT_ID", NgKind::Id},
        {"CUS_CONTACT_TYPE_ID", NgKind::Id},
        {"FIN_FINANCED_VEHICLE", NgKind::Text},
        {"FIN_MAX_PURCHASE_PRICE", NgKind::Number},
        {"FIN_MAX_SELF_SOURCE_AMOUNT", NgKind::Number},
        {"FIN_MAX_AMOUNT_PER_MONTH", NgKind::Number},
        {"MEDIA_ADVERTISING", NgKind::Text},
        {"MEDIA_CUSTOMER_RECOMMENDATION", NgKind::Text},
        {"MEDIA_OTHERS", NgKind::Text},
        {"MEDIA_TEST_VEHICLE_PROGRAM", NgKind::Text},
        {"MEDIA_EXTERNAL_RECOMMENDATION", NgKind::Text},
        {"MEDIA_INCOMING_CUSTOMER", NgKind::Text},
        {"MEDIA_RETURNING_CUSTOMER", NgKind::Text},
        {"MEDIA_WEB_INTEREST_CUSTOMER", NgKind::Text},
        {"MEDIA_SERVICE_REPAIR_CUSTOMER", NgKind::Text},
        {"MEDIA_IMPORTER_LEAD", NgKind::Text},
        {"MEMO", NgKind::Text},
        {"REALIZE_USER_ID", NgKind::Id},
        {"REALIZE_DATE", NgKind::Date},
        {"DELAY_REASON_ID", NgKind::Id},
        {"DELAY_USER_ID", NgKind::Id},
        {"DELAY_DATE", NgKind::Date},
        {"DELAY_END_DATE", NgKind::Date},
        {"CANCEL_REASON_ID", NgKind::Id},
        {"CANCEL_USER_ID", NgKind::Id},
        {"CANCEL_DATE", NgKind::Date},
        {"DELETE_REASON_ID", NgKind::Id},
        {"DELETE_USER_ID", NgKind::Id},
        {"DELETE_DATE", NgKind::Date},
        {"CLOSE_USER_ID", NgKind::Id},
        {"CLOSE_DATE", NgKind::Date},
        {"PLAN_PURCHASE_DATE", NgKind::Date},
        {"NEXT_CALLBACK_DATE", NgKind::Date},
        {"NEXT_NEGOTIATION_DATE", NgKind::Date},
        {"opportunity_rating", NgKind::Text},
        {"range_id", NgKind::Text},
        {"fleet_financing_company_id", NgKind::Id},
        {"fleet_sales_opportunity", NgKind::Text},
        {"snl_code", NgKind::Number},
        {"no_of_vehicles", NgKind::Number},
        {"fleet_discount_percentage", NgKind::Number},
        {"activity_type_id", NgKind::Id},
        {"marketing_trigger_id", NgKind::Id},
        {"type_of_buyer_id", NgKind::Id},
        {"warranty_type_id", NgKind::Id},
        {"used_car_source_id", NgKind::Id},
        {"work_order_no", NgKind::Text},
        {"contract_no", NgKind::Text},
        {"offer_id", NgKind::Text},
    };
    return columns;
}

// The history keeps every column of the head as it stands after the write.
void ngWriteHistory(Database &db, const ProcedureCall &call, qint64 id)
{
    // The columns ngHeadColumns does not hold, because the server sets them: stamps, guid, site
    // and the parts of the number.
    QStringList columns{QStringLiteral("RECORD_CREATE_DATE"),   QStringLiteral("RECORD_CREATE_USR_ID"),
                        QStringLiteral("RECORD_CREATE_USR_NAME"), QStringLiteral("RECORD_MODIFY_DATE"),
                        QStringLiteral("RECORD_MODIFY_USR_ID"),   QStringLiteral("RECORD_MODIFY_USR_NAME"),
                        QStringLiteral("GUID"),                   QStringLiteral("SITE_ID"),
                        QStringLiteral("SERIAL_NUMBER"),          QStringLiteral("SERIAL_NUMBER_PREFIX"),
                        QStringLiteral("SERIAL_NUMBER_SERIAL"),   QStringLiteral("SERIAL_NUMBER_YEAR"),
                        QStringLiteral("SERIAL_NUMBER_REVISION")};
    for (const NgColumn &c : ngHeadColumns())
        columns << QString::fromLatin1(c.column);
    // The same text fills both places of %1, so the insert list and the select list cannot get out
    // of order. The values are read from the stored row, which is why this must run after the
    // write it records. The bound user and time say who made this history row and when.
    execute(db,
            QStringLiteral("insert into vhc_negotiation_hist (negotiation_id, vhc_negotiation_guid, record_date, "
                           "usr_id, %1) select id, guid, :d, :u, %1 from vhc_negotiation where id = :i")
                .arg(columns.join(QStringLiteral(", "))),
            {{"d", ngNow()}, {"u", call.userId}, {"i", id}});
}

// pkg_vhc_negotiation.insert_vhc_negotiation_hist(id): a version of the negotiation as it
// stands now, as every write of the head keeps one (the one-field updates call it by
// position).
QJsonObject ngInsertHistory(Database &db, const ProcedureCall &call)
{
    // A call by name is tried first; when pID is null, the first positional parameter is taken
    // instead.
    QJsonValue id = call.value("pID");
    if (id.isNull() && !call.params.isEmpty())
        id = call.params.first().value;
    const qint64 negotiation = integer(id);
    // Only existence is asked for, so an archived version can get a history row too. Without the
    // check the insert-select would find no row and quietly write nothing.
    if (ngHead(db, negotiation).isEmpty())
        throw ngRefusal(QStringLiteral("Nincs ilyen tárgyalás: {%1}").arg(negotiation));
    ngWriteHistory(db, call, negotiation);
    // No output parameters.
    return {};
}

// The reply is made from the row as read back, not from the call, so the client gets the guid,
// number and site that were really stored, also when it sent others.
QJsonObject ngHeadOutputs(const QJsonObject &head)
{
    return {{QStringLiteral("pID"), head.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), head.value(QStringLiteral("guid"))},
            {QStringLiteral("pSERIAL_NUMBER"), head.value(QStringLiteral("serial_number"))},
            {QStringLiteral("pSERIAL_NUMBER_PREFIX"), head.value(QStringLiteral("serial_number_prefix"))},
            {QStringLiteral("pSERIAL_NUMBER_SERIAL"), head.value(QStringLiteral("serial_number_serial"))},
            {QStringLiteral("pSERIAL_NUMBER_YEAR"), head.value(QStringLiteral("serial_number_year"))},
            {QStringLiteral("pSERIAL_NUMBER_REVISION"), head.value(QStringLiteral("serial_number_revision"))},
            {QStringLiteral("pSITE_ID"), head.value(QStringLiteral("site_id"))}};
}

// PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION: a new head (no pID) is numbered from its
// prefix; an existing one is updated while it is the current version.
QJsonObject ngWriteNegotiation(Database &db, const ProcedureCall &call)
{
    // Missing or 0 means a new negotiation.
    const qint64 id = integer(call.value("pID"));
    if (id > 0) {
        // The check comes first, so a refused call leaves neither a changed row nor a history
        // entry.
        ngRequireWritable(ngHead(db, id), id);
        // Nothing is passed as fixed: guid, number, revision and site are given at creation, and a
        // later save cannot change them even if the call carries them.
        ngWriteRow(db, call, "vhc_negotiation", ngHeadColumns(), id, false, {});
        ngWriteHistory(db, call, id);
        return ngHeadOutputs(ngHead(db, id));
    }
    const QString prefix = text(call.value("pSERIAL_NUMBER_PREFIX")).trimmed();
    // Only a live prefix of this group counts. An empty prefix is not looked up at all and ends in
    // the same refusal as an unknown one.
    const QJsonObject prefixRow =
        prefix.isEmpty() ? QJsonObject()
                         : firstRow(db,
                                    QStringLiteral("select prefix_id, site_id from prefix where prefix_value = :p "
                                                   "and prefix_group_id = 11 and deleted is null"),
                                    {{"p", prefix}});
    // Refused before takePrefixSerial below, so a call with a bad prefix does not use up a serial
    // number.
    if (prefixRow.isEmpty())
        throw ngRefusal(QStringLiteral("A tárgyalási napló előtagja ismeretlen: {%1}").arg(prefix));
    // Taken once and used for the serial, the number text and the year column, so the three agree
    // even for a save around midnight on New Year's Eve.
    const int year = ServerToday().year();
    const qint64 serial = takePrefixSerial(db, integer(prefixRow.value(QStringLiteral("prefix_id"))), year);
    const qint64 newId = ngSequence(db, "VHC_NEGOTIATION_SEQ");
    // The site of the prefix comes first, then the one the call sent, then 1. With a prefix of
    // site 3 and a pSITE_ID of 5 the head gets 3; the 5 counts only when the prefix has no site.
    qint64 site = integer(prefixRow.value(QStringLiteral("site_id")));
    if (site <= 0)
        site = integer(call.value("pSITE_ID"));
    if (site <= 0)
        site = 1;
    // A guid made by the client is kept, so rows it already prepared under that guid still belong
    // to the negotiation.
    const QString guid = text(call.value("pGUID")).isEmpty() ? ngNewGuid() : text(call.value("pGUID"));
    // The number is joined from parts that are also stored on their own: prefix "AB", year 2024
    // and serial 17 give "AB/2024/17", without padding. The revision starts at 1 and only the copy
    // raises it.
    ngWriteRow(db, call, "vhc_negotiation", ngHeadColumns(), newId, true,
               {{QStringLiteral("guid"), guid},
                {QStringLiteral("site_id"), site},
                {QStringLiteral("serial_number"), QStringLiteral("%1/%2/%3").arg(prefix).arg(year).arg(serial)},
                {QStringLiteral("serial_number_prefix"), prefix},
                {QStringLiteral("serial_number_serial"), serial},
                {QStringLiteral("serial_number_year"), year},
                {QStringLiteral("serial_number_revision"), 1},
                {QStringLiteral("create_date"), ngNow()},
                {QStringLiteral("usr_id"), call.userId}});
    ngWriteHistory(db, call, newId);
    // Read back so that the client learns the number and guid just given.
    return ngHeadOutputs(ngHead(db, newId));
}

// Describes one section, so a single writer, copier and history routine serve all three. More than
// the table is derived from the table name: the history table, its sequence and its key columns
// are built from it, so those names must follow the same pattern.
struct NgSection
{
    const char *table;
    const char *sequence;
    // Must exist both in the section's table and in its _hist table.
    QList<NgColumn> columns;
};

// The vehicles the customer asks about. DELETED comes from the call like any other column, so a
// row is taken out by saving it with the flag set, and a save without pDELETED leaves it live
// again.
const NgSection &ngVehicleSection()
{
    static const NgSection s{"vhc_neg_vehicle",
                             "VHC_NEG_VEHICLE_SEQ",
                             {{"DELETED", NgKind::Text},
                              {"VHC_NEG_VEHICLE_TYPE_ID", NgKind::Id},
                              {"VHC_NEG_VEHICLE_KIND_ID", NgKind::Id},
                              {"NCAR_BASIC_DATA_ID", NgKind::Text},
                              {"UCAR_BASIC_DATA_ID", NgKind::Text},
                              {"BRAND", NgKind::Text},
                              {"MODEL", NgKind::Text},
                              {"TYPE", NgKind::Text},
                              {"DESIGN", NgKind::Text},
                              {"MOTORTYPE", NgKind::Text},
                              {"COLOR", NgKind::Text},
                              {"MODEL_YEAR", NgKind::Text},
                              {"MODEL_CODE", NgKind::Text},
                              {"COLOR_CODE", NgKind::Text},
                              {"MEMO", NgKind::Text}}};
    return s;
}

// The financing offers. Amounts, percent and duration are Number, so a field not sent is stored as
// 0, while the type, customer and currency keys become null.
const NgSection &ngFinancingSection()
{
    static const NgSection s{"vhc_neg_financing",
                             "VHC_NEG_FINANCING_SEQ",
                             {{"DELETED", NgKind::Text},
                              {"FIN_FINANCING_TYPE_ID", NgKind::Id},
                              {"FIN_CUSTOMER_ID", NgKind::Id},
                              {"FIN_CREDIT_AMOUNT", NgKind::Number},
                              {"FIN_SELF_SOURCE_AMOUNT", NgKind::Number},
                              {"FIN_SELF_SOURCE_PERCENT", NgKind::Number},
                              {"FIN_DURATION", NgKind::Number},
                              {"FIN_AMOUNT_PER_MONTH", NgKind::Number},
                              {"FIN_CURRENCY_ID", NgKind::Id},
                              {"FIN_OFFER_MADE", NgKind::Text},
                              {"MEMO", NgKind::Text},
                              {"FIN_CASCO_NO_CASCO", NgKind::Text},
                              {"FIN_CASCO_CASCO", NgKind::Text},
                              {"FIN_CASCO_BUILT_IN_CASCO", NgKind::Text}}};
    return s;
}

// The trade-in vehicles. Two kinds differ from what the names suggest: PRODUCT_DATE is Text and is
// stored as sent, without the cut to 19 characters, and VEHICLE_CLASS_ID is Number, so a missing
// class is stored as 0 and not as null.
const NgSection &ngCompensationSection()
{
    static const NgSection s{"vhc_neg_compensation",
                             "VHC_NEG_COMPENSATION_SEQ",
                             {{"DELETED", NgKind::Text},
                              {"VHC_NEG_COMPENSATION_KIND_ID", NgKind::Id},
                              {"UCAR_BASIC_DATA_ID", NgKind::Text},
                              {"LIC_PLATE_NO", NgKind::Text},
                              {"BRAND", NgKind::Text},
                              {"MODEL", NgKind::Text},
                              {"TYPE", NgKind::Text},
                              {"DESIGN", NgKind::Text},
                              {"MOTORTYPE", NgKind::Text},
                              {"COLOR", NgKind::Text},
                              {"FUEL_ID", NgKind::Id},
                              {"VEHICLE_CLASS_ID", NgKind::Number},
                              {"PRODUCT_DATE", NgKind::Text},
                              {"FIRST_INSTALL_DATE", NgKind::Date},
                              {"VEHICLE_LICENCE_VALIDITY_DATE", NgKind::Date},
                              {"GUARANTEE_VALIDITY_DATE", NgKind::Date},
                              {"TACHOMETER_STATE", NgKind::Number},
                              {"NUMBER_OF_OWNER", NgKind::Number},
                              {"SEATING_CONFIGURATION", NgKind::Text},
                              {"CUSTOMER_PRICE", NgKind::Number},
                              {"EUROTAX_PURCHASE_PRICE", NgKind::Number},
                              {"AGREED_PRICE", NgKind::Number},
                              {"CONDITION_STATUS_EXISTS", NgKind::Text},
                              {"CREDIT_EXISTS", NgKind::Text},
                              {"CREDIT_DATE", NgKind::Date},
                              {"CREDIT_AMOUNT", NgKind::Number},
                              {"CREDIT_DURATION", NgKind::Number},
                              {"CREDIT_AMOUNT_PERMONTH", NgKind::Number},
                              {"TOTAL_CREDIT_AMOUNT", NgKind::Number},
                              {"MEMO", NgKind::Text}}};
    return s;
}

// The row's history keeps a full copy of it after every write, under the row's id and
// guid, so a row's log runs across the versions of its negotiation.
void ngWriteSectionHistory(Database &db, const NgSection &section, qint64 id)
{
    const QString table = QLatin1String(section.table);
    // Columns shared by the three sections; the section's own follow. The finished list serves
    // both the insert and the select.
    QStringList columns{QStringLiteral("vhc_negotiation_id"),     QStringLiteral("record_create_date"),
                        QStringLiteral("record_create_usr_id"),   QStringLiteral("record_create_usr_name"),
                        QStringLiteral("record_modify_date"),     QStringLiteral("record_modify_usr_id"),
                        QStringLiteral("record_modify_usr_name")};
    for (const NgColumn &c : section.columns)
        columns << QString::fromLatin1(c.column);
    // For vhc_neg_vehicle this gives VHC_NEG_VEHICLE_HIST_SEQ. The variable keeps the bytes alive
    // for the constData() call below.
    const QByteArray sequence = (table.toUpper() + QStringLiteral("_HIST_SEQ")).toLatin1();
    // Only the history row gets a new id. The id and guid of the section row go to columns named
    // after the table, for example vhc_neg_vehicle_id and vhc_neg_vehicle_guid. It reads the
    // stored row, so it has to follow the write.
    execute(db,
            QStringLiteral("insert into %1_hist (id, %1_id, %1_guid, %2) select :h, id, guid, %2 from %1 where id = :i")
                .arg(table, columns.join(QStringLiteral(", "))),
            {{"h", ngSequence(db, sequence.constData())}, {"i", id}});
}

// A section row: new without pID (it takes an id and keeps a given guid), else updated;
// the negotiation must exist and be the current version.
QJsonObject ngWriteSection(Database &db, const ProcedureCall &call, const NgSection &section)
{
    const qint64 negotiation = integer(call.value("pVHC_NEGOTIATION_ID"));
    // Tested before the row itself, so nothing can be added to an unknown or archived version.
    ngRequireWritable(ngHead(db, negotiation), negotiation);
    qint64 id = integer(call.value("pID"));
    QList<QPair<QString, QJsonValue>> fixed{{QStringLiteral("vhc_negotiation_id"), negotiation}};
    // The vehicle table holds the negotiation's id in a second column too. ngCopySection fills it
    // in the same way; both places must set it, or the two columns would differ.
    if (QLatin1String(section.table) == QLatin1String("vhc_neg_vehicle"))
        fixed.append({QStringLiteral("negotiation_id"), negotiation});
    QString guid = text(call.value("pGUID"));
    if (id > 0) {
        // An update of a missing id would change no row and still look like a success, so the row
        // is looked up first.
        if (firstRow(db, QStringLiteral("select id from %1 where id = :i").arg(QLatin1String(section.table)),
                     {{"i", id}})
                .isEmpty())
            throw ngRefusal(QStringLiteral("Nincs ilyen tétel: {%1}").arg(id));
        // A guid sent with an existing row is not written: the row keeps the guid it was made
        // with, on which its history depends.
        ngWriteRow(db, call, section.table, section.columns, id, false, fixed);
    } else {
        // The sequence belongs to the section, so ids are counted per table.
        id = ngSequence(db, section.sequence);
        if (guid.isEmpty())
            guid = ngNewGuid();
        fixed.append({QStringLiteral("guid"), guid});
        ngWriteRow(db, call, section.table, section.columns, id, true, fixed);
    }
    // Runs for new and changed rows alike, after the write, so the log's latest entry equals the
    // row.
    ngWriteSectionHistory(db, section, id);
    // Read back because on an update the guid of the call may be empty or differ from the stored
    // one; the reply must carry the stored one.
    const QJsonObject row =
        firstRow(db, QStringLiteral("select id, guid from %1 where id = :i").arg(QLatin1String(section.table)),
                 {{"i", id}});
    return {{QStringLiteral("pID"), row.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), row.value(QStringLiteral("guid"))}};
}

// The section writers only choose the description; the rules are those of ngWriteSection. They
// exist because a registered procedure takes just the database and the call.
QJsonObject ngWriteVehicle(Database &db, const ProcedureCall &call)
{
    return ngWriteSection(db, call, ngVehicleSection());
}

QJsonObject ngWriteFinancing(Database &db, const ProcedureCall &call)
{
    return ngWriteSection(db, call, ngFinancingSection());
}

QJsonObject ngWriteCompensation(Database &db, const ProcedureCall &call)
{
    return ngWriteSection(db, call, ngCompensationSection());
}

// Copies the section rows of one version to another: new ids, the same guids, so a row's
// history runs across the versions.
void ngCopySection(Database &db, const NgSection &section, qint64 from, qint64 to)
{
    QStringList columns;
    for (const NgColumn &c : section.columns)
        columns << QString::fromLatin1(c.column);
    // The stamps are copied and not renewed, so a row in the new version still shows who entered
    // it and when, although the new head carries the stamps of the copy.
    columns << QStringLiteral("guid") << QStringLiteral("record_create_date")
            << QStringLiteral("record_create_usr_id") << QStringLiteral("record_create_usr_name")
            << QStringLiteral("record_modify_date") << QStringLiteral("record_modify_usr_id")
            << QStringLiteral("record_modify_usr_name");
    const bool vehicles = QLatin1String(section.table) == QLatin1String("vhc_neg_vehicle");
    // Rows flagged as deleted are copied too, since there is no filter on the flag. The order by
    // id matters: new ids are handed out in the old order, and the print takes the first live row
    // by id, so the copy prints the same vehicle, offer and trade-in as its source.
    for (const QJsonObject &row :
         select(db, QStringLiteral("select id from %1 where vhc_negotiation_id = :n order by id")
                        .arg(QLatin1String(section.table)),
                {{"n", from}})) {
        const qint64 id = ngSequence(db, section.sequence);
        // The placeholders %2 and %4 are filled together or not at all. For vehicles the text
        // begins "(id, vhc_negotiation_id, negotiation_id, ...) select :id, :to, :to, ..."; for
        // the other sections both stay empty and the two lists still have equal length.
        execute(db,
                QStringLiteral("insert into %1 (id, vhc_negotiation_id%2, %3) select :id, :to%4, %3 from %1 "
                               "where id = :old")
                    .arg(QLatin1String(section.table),
                         vehicles ? QStringLiteral(", negotiation_id") : QString(),
                         columns.join(QStringLiteral(", ")), vehicles ? QStringLiteral(", :to") : QString()),
                {{"id", id}, {"to", to}, {"old", row.value(QStringLiteral("id"))}});
        // The copied row starts with a history entry under its new id and old guid, which joins it
        // to the entries of the earlier versions.
        ngWriteSectionHistory(db, section, id);
    }
}

// PKG_VHC_NEGOTIATION.COPY_VHC_NEGOTIATION: a new current version of the negotiation from
// its current version, which is archived; its sections go with it.
QJsonObject ngCopyNegotiation(Database &db, const ProcedureCall &call)
{
    const qint64 from = integer(call.value("pVHC_NEGOTIATION_ID_IN"));
    const QJsonObject head = ngHead(db, from);
    // An archived version cannot be copied, so the chain of versions continues from the current
    // one only.
    ngRequireWritable(head, from);
    const qint64 to = ngSequence(db, "VHC_NEGOTIATION_SEQ");
    // Counts from the highest revision stored under the guid and not from the copied head, so a
    // number already in use is not given again. With revisions 1, 2 and 3 stored the new one is 4.
    const qint64 revision =
        integer(firstRow(db, QStringLiteral("select max(serial_number_revision) r from vhc_negotiation where guid = :g"),
                         {{"g", head.value(QStringLiteral("guid"))}})
                    .value(QStringLiteral("r"))) +
        1;
    // What the versions have in common, together with the creation date and user of the
    // negotiation, is carried over unchanged.
    QStringList columns{QStringLiteral("guid"), QStringLiteral("site_id"), QStringLiteral("serial_number"),
                        QStringLiteral("serial_number_prefix"), QStringLiteral("serial_number_serial"),
                        QStringLiteral("serial_number_year"), QStringLiteral("create_date"), QStringLiteral("usr_id")};
    // STATE_ID is left out because the statement sets it to the literal 1; with it the column
    // would be named twice.
    for (const NgColumn &c : ngHeadColumns())
        if (QLatin1String(c.column) != QLatin1String("STATE_ID"))
            columns << QString::fromLatin1(c.column);
    const QString now = ngNow();
    const QString who = displayNameOf(db, call.userId);
    // The row is copied inside the database, so columns keep their stored values without a trip
    // through the call's conversions. The record stamps are those of the copying user, for
    // creation and change alike.
    execute(db,
            QStringLiteral("insert into vhc_negotiation (id, state_id, serial_number_revision, record_create_date, "
                           "record_create_usr_id, record_create_usr_name, record_modify_date, record_modify_usr_id, "
                           "record_modify_usr_name, %1) select :id, 1, :rev, :now, :u, :who, :now, :u, :who, %1 "
                           "from vhc_negotiation where id = :old")
                .arg(columns.join(QStringLiteral(", "))),
            {{"id", to}, {"rev", revision}, {"now", now}, {"u", call.userId}, {"who", who}, {"old", from}});
    // Comes after the insert and changes nothing but the state; the modify stamps of the old
    // version still tell of its last real save. From here on ngRequireWritable refuses it.
    execute(db, QStringLiteral("update vhc_negotiation set state_id = 2 where id = :old"), {{"old", from}});
    // Pointers are used because an initializer list cannot hold references; the sections are
    // static objects, so the addresses stay valid.
    for (const NgSection *section : {&ngVehicleSection(), &ngFinancingSection(), &ngCompensationSection()})
        ngCopySection(db, *section, from, to);
    // Written last, for the new version only. The archived one keeps the history it had gathered.
    ngWriteHistory(db, call, to);
    return {{QStringLiteral("pVHC_NEGOTIATION_ID_OUT"), to}};
}

// The media links: one row per negotiation version and source (or customer); writing a
// link again sets its deletion flag, so the last write of a key wins.
QJsonObject ngWriteLink(Database &db, const ProcedureCall &call, const char *table, const char *keyColumn,
                        const char *keyParam, const char *sequence)
{
    // The id of the source or of the customer, depending on the table. It is tested further down,
    // on both paths, before anything is written.
    const qint64 key = integer(call.value(keyParam));
    // A deal or a quotation links its sources by its basic data id, written at once.
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID")), ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    // This path is for links without a negotiation. As soon as pVHC_NEGOTIATION_ID is set it wins,
    // even if a basic data id is sent as well. Here a call adds a row and does not look at
    // pDELETED.
    if (integer(call.value("pVHC_NEGOTIATION_ID")) <= 0 && (!ncar.isEmpty() || !ucar.isEmpty())) {
        if (key <= 0)
            throw ngRefusal(QStringLiteral("A média forrás nincs megadva."));
        // The advertising table has a media_id column that takes the same key as action_source_id;
        // the customer table has no such column. The added placeholder repeats :k, so one bind
        // fills both.
        const bool advertising = QLatin1String(table) == QLatin1String("media_advertising_link");
        execute(db,
                QStringLiteral("insert into %1 (id, %2, ncar_basic_data_id, ucar_basic_data_id%3) values (:i, :k, :n, "
                               ":u%4)")
                    .arg(QLatin1String(table), QLatin1String(keyColumn),
                         advertising ? QStringLiteral(", media_id") : QString(),
                         advertising ? QStringLiteral(", :k") : QString()),
                {{"i", ngSequence(db, sequence)},
                 {"k", key},
                 {"n", ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar)},
                 {"u", ucar.isEmpty() ? QJsonValue() : QJsonValue(ucar)}});
        return {};
    }
    const qint64 negotiation = integer(call.value("pVHC_NEGOTIATION_ID"));
    // The negotiation is checked before the key, so a call that lacks both reports the missing
    // negotiation.
    if (ngHead(db, negotiation).isEmpty())
        throw ngRefusal(QStringLiteral("Nincs ilyen tárgyalási napló: {%1}").arg(negotiation));
    if (key <= 0)
        throw ngRefusal(QStringLiteral("A média forrás nincs megadva."));
    const QString deleted = text(call.value("pDELETED"));
    // An empty flag is stored as null, which is what the lists and prints take as live. Sending a
    // link again without pDELETED therefore brings a removed one back.
    const QJsonValue flag = deleted.isEmpty() ? QJsonValue() : QJsonValue(deleted);
    // The order by id makes the choice fixed: if a pair has several rows, the oldest one is
    // updated.
    const QJsonObject existing =
        firstRow(db,
                 QStringLiteral("select id from %1 where vhc_negotiation_id = :n and %2 = :k order by id")
                     .arg(QLatin1String(table), QLatin1String(keyColumn)),
                 {{"n", negotiation}, {"k", key}});
    // Only the flag changes; the row keeps its id and so its place in the printed list, which is
    // ordered by id.
    if (!existing.isEmpty()) {
        execute(db, QStringLiteral("update %1 set deleted = :d where id = :i").arg(QLatin1String(table)),
                {{"d", flag}, {"i", existing.value(QStringLiteral("id"))}});
        return {};
    }
    const bool advertising = QLatin1String(table) == QLatin1String("media_advertising_link");
    // The flag is stored here too, so a link first seen with its deletion flag is kept as a
    // deleted row.
    execute(db,
            QStringLiteral("insert into %1 (id, vhc_negotiation_id, %2%3, deleted) values (:i, :n, :k%4, :d)")
                .arg(QLatin1String(table), QLatin1String(keyColumn),
                     advertising ? QStringLiteral(", media_id") : QString(),
                     advertising ? QStringLiteral(", :k") : QString()),
            {{"i", ngSequence(db, sequence)}, {"n", negotiation}, {"k", key}, {"d", flag}});
    return {};
}

// Passes the names ngWriteLink cannot derive: table, key column, key parameter and sequence. The
// table name is also what ngWriteLink tests to decide about media_id, so it must be spelled the
// same in both places.
QJsonObject ngWriteAdvertisingLink(Database &db, const ProcedureCall &call)
{
    return ngWriteLink(db, call, "media_advertising_link", "action_source_id", "pACTION_SOURCE_ID",
                       "MEDIA_ADVERTISING_LINK_SEQ");
}

QJsonObject ngWriteRecommendationLink(Database &db, const ProcedureCall &call)
{
    return ngWriteLink(db, call, "media_cust_recomm_link", "cus_id", "pCUS_ID", "MEDIA_CUST_RECOMM_LINK_SEQ");
}

// PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_PRINT_HIST: a document printed for a negotiation.
// What a print of a negotiation shows, as the documents ask for it: the head, the lists
// of advertising sources (1) and recommending partners (2), and the first live requested
// vehicle, financing offer and trade-in. Each is kept with the print as it stood, so a
// reprint shows the same.
const char *const kNgPrintHeadNames =
    "CURRENT_USER_ CURRENT_DATE_ SERIAL_NUMBER SALESMAN_USR ADMINISTRATOR_USR MEMO PLAN_PURCHASE_DATE "
    "NEXT_CALLBACK_DATE NEXT_NEGOTIATION_DATE FIN_FINANCED_VEHICLE FIN_MAX_PURCHASE_PRICE FIN_MAX_SELF_SOURCE_AMOUNT "
    "FIN_MAX_AMOUNT_PER_MONTH MEDIA_ADVERTISING MEDIA_CUSTOMER_RECOMMENDATION MEDIA_OTHERS MEDIA_TEST_VEHICLE_PROGRAM "
    "MEDIA_EXTERNAL_RECOMMENDATION MEDIA_INCOMING_CUSTOMER MEDIA_RETURNING_CUSTOMER MEDIA_WEB_INTEREST_CUSTOMER "
    "MEDIA_SERVICE_REPAIR_CUSTOMER MEDIA_IMPORTER_LEAD";
// These name lists are used twice: ngPrintSnapshot picks the fields to keep by them, and
// ngPrintRow gives them to the reader. In lower case each name must be an alias in the matching
// query, otherwise the field is missing from the stored snapshot.
const char *const kNgPrintVehicleNames =
    "VHC_NEG_VEHICLE_TYPE VHC_NEG_VEHICLE_KIND BRAND MODEL TYPE DESIGN MOTORTYPE COLOR MODEL_YEAR MODEL_CODE "
    "COLOR_CODE MEMO";
// FIN_FINANCING_TYPE, FIN_CUSTOMER and FIN_CURRENCY hold readable text in place of the ids in the
// table, so a later change of a name or code does not alter a kept print.
const char *const kNgPrintFinancingNames =
    "FIN_FINANCING_TYPE FIN_CUSTOMER FIN_CREDIT_AMOUNT FIN_SELF_SOURCE_AMOUNT FIN_SELF_SOURCE_PERCENT FIN_DURATION "
    "FIN_AMOUNT_PER_MONTH FIN_CURRENCY FIN_OFFER_MADE MEMO FIN_CASCO_NO_CASCO FIN_CASCO_CASCO FIN_CASCO_BUILT_IN_CASCO";
// Some names differ from the table's: LICENSE_PLATE_NUMBER comes from lic_plate_no, MOTOR_TYPE
// from motortype and NUMBER_OF_PASSENGERS from seating_configuration. The query's aliases make the
// link.
const char *const kNgPrintCompensationNames =
    "LICENSE_PLATE_NUMBER BRAND MODEL TYPE DESIGN MOTOR_TYPE COLOR FUEL VEHICLE_CLASS PRODUCT_DATE FIRST_INSTALL_DATE "
    "VEHICLE_LICENCE_VALIDITY_DATE GUARANTEE_VALIDITY_DATE TACHOMETER_STATE NUMBER_OF_OWNER NUMBER_OF_PASSENGERS "
    "CUSTOMER_PRICE EUROTAX_PURCHASE_PRICE AGREED_PRICE CONDITION_STATUS_EXISTS CREDIT_EXISTS CREDIT_DATE "
    "CREDIT_AMOUNT CREDIT_DURATION CREDIT_AMOUNT_PERMONTH TOTAL_CREDIT_AMOUNT MEMO";

// Splits at single spaces and drops empty pieces. The lists are joined from several string
// literals, so each piece but the last needs its trailing space; without it two names would run
// together into one.
QStringList ngNames(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The sources, columns named as the lower-case field names; :id is the negotiation.
const QString kNgPrintHead = QStringLiteral(
    "select :cur current_user_, :now current_date_, n.serial_number serial_number, "
    "(select nvl(displayname, username) from users where user_id = n.salesman_usr_id) salesman_usr, "
    "(select nvl(displayname, username) from users where user_id = n.administrator_usr_id) administrator_usr, "
    "n.memo memo, n.plan_purchase_date plan_purchase_date, n.next_callback_date next_callback_date, "
    "n.next_negotiation_date next_negotiation_date, n.fin_financed_vehicle fin_financed_vehicle, "
    "n.fin_max_purchase_price fin_max_purchase_price, n.fin_max_self_source_amount fin_max_self_source_amount, "
    "n.fin_max_amount_per_month fin_max_amount_per_month, n.media_advertising media_advertising, "
    "n.media_customer_recommendation media_customer_recommendation, n.media_others media_others, "
    "n.media_test_vehicle_program media_test_vehicle_program, "
    "n.media_external_recommendation media_external_recommendation, n.media_incoming_customer media_incoming_customer, "
    "n.media_returning_customer media_returning_customer, n.media_web_interest_customer media_web_interest_customer, "
    "n.media_service_repair_customer media_service_repair_customer, n.media_importer_lead media_importer_lead "
    "from vhc_negotiation n where n.id = :id");
// A row per live link, in the order the links were made. The column has to be called name, as
// ngWritePrintHist reads it under that key for both lists.
const QString kNgPrintAdvertising = QStringLiteral(
    "select paramsname('ACTION_SOURCE', null, l.action_source_id) name from media_advertising_link l "
    "where l.vhc_negotiation_id = :id and l.deleted is null order by l.id");
const QString kNgPrintRecommendation = QStringLiteral(
    "select get_cus_name_by_id(l.cus_id) name from media_cust_recomm_link l "
    "where l.vhc_negotiation_id = :id and l.deleted is null order by l.id");
// The order with limit 1 makes "first" mean the live row with the lowest id, so repeated prints of
// unchanged data choose the same vehicle.
const QString kNgPrintVehicle = QStringLiteral(
    "select paramsname('VHC_NEG_VEHICLE_TYPE', null, v.vhc_neg_vehicle_type_id) vhc_neg_vehicle_type, "
    "paramsname('VHC_NEG_VEHICLE_KIND', null, v.vhc_neg_vehicle_kind_id) vhc_neg_vehicle_kind, v.brand brand, "
    "v.model model, v.type type, v.design design, v.motortype motortype, v.color color, v.model_year model_year, "
    "v.model_code model_code, v.color_code color_code, v.memo memo from vhc_neg_vehicle v "
    "where v.vhc_negotiation_id = :id and v.deleted is null order by v.id limit 1");
// Type, customer and currency are resolved to text while the print is made; the amounts are taken
// as stored.
const QString kNgPrintFinancing = QStringLiteral(
    "select paramsname('VHC_FINANCING_TYPE', null, f.fin_financing_type_id) fin_financing_type, "
    "get_cus_name_by_id(f.fin_customer_id) fin_customer, f.fin_credit_amount fin_credit_amount, "
    "f.fin_self_source_amount fin_self_source_amount, f.fin_self_source_percent fin_self_source_percent, "
    "f.fin_duration fin_duration, f.fin_amount_per_month fin_amount_per_month, "
    "(select c.iso_code from currency c where c.currency_id = f.fin_currency_id) fin_currency, "
    "f.fin_offer_made fin_offer_made, f.memo memo, f.fin_casco_no_casco fin_casco_no_casco, "
    "f.fin_casco_casco fin_casco_casco, f.fin_casco_built_in_casco fin_casco_built_in_casco "
    "from vhc_neg_financing f where f.vhc_negotiation_id = :id and f.deleted is null order by f.id limit 1");
// The aliases follow the field names of the document and not the columns. Fuel and vehicle class
// are resolved to their names here.
const QString kNgPrintCompensation = QStringLiteral(
    "select c.lic_plate_no license_plate_number, c.brand brand, c.model model, c.type type, c.design design, "
    "c.motortype motor_type, c.color color, paramsname('FUEL', null, c.fuel_id) fuel, "
    "paramsname('VEHICLE_CLASS', null, c.vehicle_class_id) vehicle_class, c.product_date product_date, "
    "c.first_install_date first_install_date, c.vehicle_licence_validity_date vehicle_licence_validity_date, "
    "c.guarantee_validity_date guarantee_validity_date, c.tachometer_state tachometer_state, "
    "c.number_of_owner number_of_owner, c.seating_configuration number_of_passengers, "
    "c.customer_price customer_price, c.eurotax_purchase_price eurotax_purchase_price, c.agreed_price agreed_price, "
    "c.condition_status_exists condition_status_exists, c.credit_exists credit_exists, c.credit_date credit_date, "
    "c.credit_amount credit_amount, c.credit_duration credit_duration, "
    "c.credit_amount_permonth credit_amount_permonth, c.total_credit_amount total_credit_amount, c.memo memo "
    "from vhc_neg_compensation c where c.vhc_negotiation_id = :id and c.deleted is null order by c.id limit 1");
// Serves the three users of a print: the one who prints, the salesman and the administrator. They
// are told apart by the role given to dotSnapshot.
const QString kNgUserSource = QStringLiteral("select displayname name, email from users where user_id = :i");

// A snapshot of the row the source reads, under the field names (none when it reads none).
void ngPrintSnapshot(Database &db, qint64 histId, int role, const QString &kind, const QString &source,
                     const char *names, Binds binds)
{
    const QJsonObject live = firstRow(db, source, binds);
    // Without a row nothing is stored. ngPrintRow later finds no snapshot and can tell "there was
    // no vehicle" from a vehicle with empty fields.
    if (live.isEmpty())
        return;
    QJsonObject row;
    // The stored keys are the upper-case field names while the query's row has lower-case ones:
    // BRAND is filled from brand. A name the row lacks is left out, since inserting an undefined
    // value adds no key.
    for (const QString &name : ngNames(names))
        row.insert(name, live.value(name.toLower()));
    dotStoreSnapshot(db, histId, role, kind, row);
}

QJsonObject ngWritePrintHist(Database &db, const ProcedureCall &call)
{
    const qint64 negotiation = integer(call.value("pVHC_NEGOTIATION_ID"));
    const QJsonObject head = ngHead(db, negotiation);
    // The state is not tested: an archived version can be printed as well, and the print belongs
    // to the version named in the call.
    if (head.isEmpty())
        throw ngRefusal(QStringLiteral("Nincs ilyen tárgyalási napló: {%1}").arg(negotiation));
    // Taken first because the history row and all the snapshots are stored under this id.
    const qint64 id = dotNextHistId(db);
    // The name and the time go into both the history row and the head's snapshot, so the printed
    // document and the log show the same user and moment.
    const QString user = dotUserName(db, call.userId);
    const QString now = ngNow();
    execute(db,
            QStringLiteral("insert into vhc_neg_print_hist (print_hist_id, vhc_negotiation_id, dot_guid, dot_name, "
                           "dot_code, print_date, print_usr_name) values (:i, :n, :g, :d, :c, :t, :u)"),
            {{"i", id},
             {"n", negotiation},
             {"g", call.value("pDOT_GUID")},
             {"d", call.value("pDOT_NAME")},
             {"c", call.value("pDOT_CODE")},
             {"t", now},
             {"u", user}});
    // ngHead does not read the partner and user keys, so they are fetched separately here.
    const QJsonObject parties =
        firstRow(db,
                 QStringLiteral("select site_id, cus_id, cus_contact_id, salesman_usr_id, administrator_usr_id "
                                "from vhc_negotiation where id = :i"),
                 {{"i", negotiation}});
    auto key = [&parties](const char *c) { return integer(parties.value(QLatin1String(c))); };
    // Role 0 marks the parts that have at most one row; the kind tells them apart. ngPrintRow
    // searches for exactly this pair, so the kind texts must match those used when the readers are
    // registered.
    ngPrintSnapshot(db, id, 0, QStringLiteral("vhc_negotiation"), kNgPrintHead, kNgPrintHeadNames,
                    {{"cur", user}, {"now", now}, {"id", negotiation}});
    ngPrintSnapshot(db, id, 0, QStringLiteral("vhc_negotiation_vehicle"), kNgPrintVehicle, kNgPrintVehicleNames,
                    {{"id", negotiation}});
    ngPrintSnapshot(db, id, 0, QStringLiteral("vhc_negotiation_financing"), kNgPrintFinancing, kNgPrintFinancingNames,
                    {{"id", negotiation}});
    ngPrintSnapshot(db, id, 0, QStringLiteral("vhc_negotiation_compensation"), kNgPrintCompensation,
                    kNgPrintCompensationNames, {{"id", negotiation}});
    // The lists keep a line per role, in their order.
    for (int list : {1, 2}) {
        // Starts at 0 and is raised before use, so the first line gets role 1. ngPrintList depends
        // on it: it reads roles above 0 and sorts by them. With three sources the roles are 1, 2
        // and 3.
        int line = 0;
        for (const QJsonObject &l :
             select(db, list == 1 ? kNgPrintAdvertising : kNgPrintRecommendation, {{"id", negotiation}}))
            dotStoreSnapshot(db, id, ++line, QStringLiteral("vhc_negotiation_media_%1").arg(list),
                             QJsonObject{{QStringLiteral("NAME"), l.value(QStringLiteral("name"))}});
    }
    const qint64 site = key("site_id");
    // A head without a site falls back to the one self_site() gives, so the site part of the print
    // still has a key to look up.
    dotSnapshot(db, id, 4, QStringLiteral("site"), dotSiteSource(),
                site > 0 ? site
                         : integer(firstRow(db, QStringLiteral("select self_site() s from dual")).value(QStringLiteral("s"))));
    // Kind and role together identify a party. Role 11 occurs twice, once as a user for the
    // administrator and once as a customer for the partner, and only the kind separates them.
    dotSnapshot(db, id, 9, QStringLiteral("user"), kNgUserSource, call.userId);
    dotSnapshot(db, id, 10, QStringLiteral("user"), kNgUserSource, key("salesman_usr_id"));
    dotSnapshot(db, id, 11, QStringLiteral("user"), kNgUserSource, key("administrator_usr_id"));
    dotSnapshot(db, id, 11, QStringLiteral("customer"), dotCustomerSource(), key("cus_id"));
    dotSnapshot(db, id, 12, QStringLiteral("customer"), dotCustomerSource(), key("cus_contact_id"));
    return {{QStringLiteral("pPRINT_HIST_ID"), id}};
}

// The kept part of a print: one row of its fields (none when the print kept none).
QJsonValue ngPrintRow(Database &db, qint64 histId, const QString &kind, const char *names)
{
    // Reads what ngPrintSnapshot stored and not the live tables, so later changes to the
    // negotiation do not show in a reprint.
    const QJsonObject stored =
        firstRow(db, QStringLiteral("select data from dot_print_snapshot where print_hist_id = :h and role = 0 and kind = :k"),
                 {{"h", histId}, {"k", kind}});
    // With no stored row the text is empty; parsing it gives an empty document and so an empty
    // object, without an error.
    const QJsonObject data = QJsonDocument::fromJson(text(stored.value(QStringLiteral("data"))).toUtf8()).object();
    // The last argument says whether a snapshot was found, because an empty object alone could not
    // tell that.
    return dotSnapshotRow(db, data, ngNames(names), !stored.isEmpty());
}

// A kept list of a print, a row per line in its order.
QJsonValue ngPrintList(Database &db, qint64 histId, int list)
{
    // Takes the single NAME field out of each stored JSON document, so the reply is a plain
    // one-column table. An empty list gives no rows.
    return db.executeQuery(QStringLiteral("select json_extract(data, '$.NAME') \"NAME\" from dot_print_snapshot "
                                          "where print_hist_id = :h and kind = :k and role > 0 order by role"),
                           bindList({{"h", histId}, {"k", QStringLiteral("vhc_negotiation_media_%1").arg(list)}}));
}

// get_table_str_value(table, value name, record guid): a text kept for a record by its guid.
void ngTableStrValueByGuid(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // A null guid cannot match, so the result is null at once without a query. v[2] can be read
    // because the function is registered with three arguments.
    if (sqlite3_value_type(v[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The arguments are bound to ?1, ?2 and ?3 in their order. Both sides are put in upper case,
    // so the way a table name or guid is written does not matter.
    scalarResult(ctx,
                 "SELECT str_value FROM table_str_value WHERE upper(table_name) = upper(?1) "
                 "AND upper(data_name) = upper(?2) AND upper(record_guid) = upper(?3)",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

// The own order number of a new (or used) vehicle deal by its key.
void ngNcarOrderNo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The key arrives as text, so the column is cast to text for the comparison. An order without
    // a flag counts as new, which is why ngUcarOrderNo does not need to look for null flags.
    scalarResult(ctx,
                 "SELECT own_order_number FROM vehicle_order WHERE cast(basic_data_id as text) = ?1 "
                 "AND nvl(new_used_flag, 'new') = 'new'",
                 {argText(v[0])});
}

// The code of the colour chosen for a new-vehicle deal, by the deal's key.
void ngColourCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // If a deal has several rows of this type, the one with the lowest options_price_id decides.
    scalarResult(ctx,
                 "SELECT options_code FROM ncar_options_price WHERE cast(basic_data_id AS text) = ?1 AND "
                 "options_type = 'C' ORDER BY options_price_id LIMIT 1",
                 {argText(v[0])});
}

// GET_CUSTOMER_CUSTYPE(customer, standard flag): the customer's live category of that kind
// (the sales category for 'M'), null when it has none.
void ngCustomerCustype(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The min picks one category when a customer has several, and gives null when no row matches.
    // ngSalesPipeline uses that null to find customers without a category, so both the link and
    // the category itself must be live to count.
    scalarResult(ctx,
                 "SELECT min(l.custype_id) FROM custype_link l, custype t WHERE t.custype_id = l.custype_id AND "
                 "l.cus_id = ?1 AND l.deleted IS NULL AND t.deleted IS NULL AND t.standard_flag = ?2",
                 {argText(v[0]), argText(v[1])});
}

// The names of the live advertising sources (recommending customers) of the current
// version of a negotiation, by its guid, joined by commas.
void ngMediaAdvertisingList(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The inner select removes double links before the names are joined, so a source is listed
    // once. The state test picks the current version out of all that share the guid. Without a
    // live link the result is null, and the order of the names is not fixed.
    scalarResult(ctx,
                 "SELECT group_concat(p.description, ', ') FROM (SELECT DISTINCT l.action_source_id FROM "
                 "media_advertising_link l, vhc_negotiation n WHERE n.guid = ?1 AND n.state_id = 1 AND "
                 "l.vhc_negotiation_id = n.id AND l.deleted IS NULL) s, params_name p WHERE p.table_id = "
                 "'ACTION_SOURCE' AND p.lang_id = 1 AND p.record_id = s.action_source_id",
                 {argText(v[0])});
}

void ngMediaRecommendationList(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Works as the list of sources does, but takes the names from the customer table; a link whose
    // customer has no row there drops out of the text.
    scalarResult(ctx,
                 "SELECT group_concat(c.cus_name, ', ') FROM (SELECT DISTINCT l.cus_id FROM media_cust_recomm_link l, "
                 "vhc_negotiation n WHERE n.guid = ?1 AND n.state_id = 1 AND l.vhc_negotiation_id = n.id AND "
                 "l.deleted IS NULL) s, customer c WHERE c.cus_id = s.cus_id",
                 {argText(v[0])});
}

void ngUcarOrderNo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Only an explicit 'used' matches here; orders with a null flag belong to ngNcarOrderNo.
    scalarResult(ctx,
                 "SELECT own_order_number FROM vehicle_order WHERE cast(basic_data_id as text) = ?1 "
                 "AND new_used_flag = 'used'",
                 {argText(v[0])});
}

// The names serve as table columns, as bind names and as members of the lead document, so their
// spelling has to stay exactly as it is in all three. Reading and writing go through this one
// list, which keeps columns and values in the same order.
const char *const kNgLmsColumns[] = {
    "LEAD_ID",  "CARD_NUMBER", "JOBCARD_NUMBER", "RANK",       "CUSTOMER_MEMO", "PRIORITY",      "INTERNAL_MEMO",
    "REJECTION_ID", "REJECTION_MEMO", "LEAD_SOURCE_ID", "CAMPAIGN_ID", "FORM_ID", "ORIGIN_ID", "STATE",
    "SALEMAN_ID", "CREATE_DATE", "CREATED_BY", "MODIFY_DATE", "MODIFY_BY", "SELLED_CAR_ID", "SURENAME",
    "FORENAME", "TITTLE", "TITTLE_SUFFIX", "GENDER", "SALUTATION", "BIRTHDATE", "ADDRESS", "CITY", "POSTCODE",
    "COUNTRY", "FIRM_FLAG", "COMPANY", "ICO", "POSITION", "PHONE", "EMAIL"};

// The alias has to include its dot: "l." gives "l.LEAD_ID, l.CARD_NUMBER, ...". The default leaves
// the names bare, as the insert needs them.
QString ngLmsColumnList(const QString &alias = QString())
{
    QStringList columns;
    for (const char *c : kNgLmsColumns)
        columns << alias + QString::fromLatin1(c);
    return columns.join(QStringLiteral(", "));
}

// The lead of a negotiation by its version id (the lead is kept by the negotiation's guid).
QJsonValue ngReadLead(Database &db, const QJsonArray &p)
{
    // Joined through the guid, so the id of any version, archived ones too, finds the same lead. A
    // new version therefore needs no copy of it.
    return db.executeQuery(QStringLiteral("select %1 from fordcz_lms_lead l, vhc_negotiation n where "
                                          "l.negotiation_guid = n.guid and n.id = :i")
                               .arg(ngLmsColumnList(QStringLiteral("l."))),
                           bindList({{"i", integer(p.at(0))}}));
}

QJsonValue ngWriteLead(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const QString guid = doc.value(QStringLiteral("NEGOTIATION_GUID")).toString();
    // An empty guid is refused without a query. Any version of the negotiation is enough for the
    // check, as they share the guid.
    if (guid.isEmpty() || firstRow(db, QStringLiteral("select id from vhc_negotiation where guid = :g"), {{"g", guid}})
                              .isEmpty())
        throw ngRefusal(QStringLiteral("Nincs ilyen tárgyalási napló: {%1}").arg(guid));
    QJsonArray binds;
    QStringList values;
    binds.append(ngBind(QStringLiteral("g"), guid));
    for (const char *c : kNgLmsColumns) {
        const QString name = QString::fromLatin1(c);
        // A member that is not a JSON string reads as empty here and is stored as null, so the
        // sender must give numbers and flags as text too.
        const QString value = doc.value(name).toString();
        binds.append(ngBind(name, value.isEmpty() ? QJsonValue() : QJsonValue(value)));
        values << QLatin1Char(':') + name;
    }
    // On a key conflict the whole row is replaced and not merged: a member the document leaves out
    // becomes null even if the earlier lead had a value. The columns and the values both follow
    // the order of kNgLmsColumns.
    db.executeSql(QStringLiteral("insert or replace into fordcz_lms_lead (negotiation_guid, %1) values (:g, %2)")
                      .arg(ngLmsColumnList(), values.join(QStringLiteral(", "))),
                  binds);
    return QJsonValue();
}

// The partner of a lead: a company (with its contact person) or a private person, found by
// name or made.
QJsonValue ngCustomerFromLead(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    // Finds or makes one partner and gives its key. A blank name gives 0 and makes nothing, so a
    // lead without a company or person creates no empty partner.
    auto partner = [&db](const QString &name) -> qint64 {
        if (name.trimmed().isEmpty())
            return 0;
        // The name must match exactly after trimming, and a deleted partner does not count, so a
        // lead with a removed partner's name gets a new one.
        const QJsonObject found =
            firstRow(db, QStringLiteral("select cus_id from customer where cus_name = :n and deleted is null"),
                     {{"n", name.trimmed()}});
        if (!found.isEmpty())
            return integer(found.value(QStringLiteral("cus_id")));
        // A new partner takes its key as the partner register's inserts do.
        const QString guid = ngNewGuid();
        execute(db, QStringLiteral("insert into customer (cus_name, cus_guid) values (:n, :g)"),
                {{"n", name.trimmed()}, {"g", guid}});
        // The insert does not set cus_id, so the key is read back. This goes by the fresh guid and
        // not by the name, because the guid belongs to this row alone.
        return integer(firstRow(db, QStringLiteral("select cus_id from customer where cus_guid = :g"), {{"g", guid}})
                           .value(QStringLiteral("cus_id")));
    };
    // Surname first, then forename. The trim removes the joining space when either is missing, and
    // turns two missing parts into an empty name, for which partner gives 0.
    const QString person = (doc.value(QStringLiteral("SURENAME")).toString() + QLatin1Char(' ') +
                            doc.value(QStringLiteral("FORENAME")).toString())
                               .trimmed();
    // The flag is expected as the text "True" in any letter case; everything else, a JSON boolean
    // included, is taken as a private person.
    const bool firm = doc.value(QStringLiteral("FIRM_FLAG")).toString().compare(QLatin1String("True"),
                                                                                Qt::CaseInsensitive) == 0;
    QJsonObject reply;
    if (firm) {
        // For a firm the company becomes the partner and the person its contact; either may be 0
        // when its name is blank.
        reply.insert(QStringLiteral("cus_id"), partner(doc.value(QStringLiteral("COMPANY")).toString()));
        reply.insert(QStringLiteral("cus_id_contact"), partner(person));
    } else {
        reply.insert(QStringLiteral("cus_id"), partner(person));
        // The member is sent as 0 and not left out, so the reply has the same two members in both
        // cases.
        reply.insert(QStringLiteral("cus_id_contact"), 0);
    }
    return reply;
}

// The demo's report template of the negotiation log.
void ngSeedTemplates(FileStore &files)
{
    // The names in braces are placeholders to be filled when the document is printed; the text
    // around them appears as written, in Hungarian.
    const QStringList summary{
        QStringLiteral("{OwnCompanyName} – TÁRGYALÁSI NAPLÓ {VhcNegotiation_SerialNumber}"),
        QStringLiteral("Partner: {Customer_Name}, {Customer_PostCode} {Customer_City}, {Customer_Address}"),
        QStringLiteral("Értékesítő: {VhcNegotiation_SalesmanUsr}; ügyintéző: {VhcNegotiation_AdministratorUsr}"),
        QStringLiteral("Érdeklődés: {Vehicle_Brand} {Vehicle_Model} {Vehicle_Type}, {Vehicle_Color}"),
        QStringLiteral("Finanszírozás: {Financing_FinancingType}, {Financing_FinancingCustomer}, futamidő "
                       "{Financing_Duration} hónap"),
        QStringLiteral("Beszámítás: {Compensation_Brand} {Compensation_Model} ({Compensation_LicensePlateNumber})"),
        QStringLiteral("Hirdetések: {Media_AdvertisingList}"),
        QStringLiteral("Megjegyzés: {VhcNegotiation_Memo}"),
        QStringLiteral("Kelt: {OwnCompanyCity}, {CurrentDate} – {CurrentUser}")};
    // The template holds a pointer to the local list, so the list must outlive this call, as it
    // does here.
    dotSeedTextTemplates(files, {{"18E0A1B2C3D4E5F60718293A4B5C6D01", &summary}});
}

// VehicleInterface.get_negotiation_report_sales_pipeline: the stand-in's pipeline. For the
// end of every month of the report interval (the last one cut at the interval's end), the
// live negotiations created until then, all together under the caller's name and by their
// status, within the filters of the document.
QJsonValue ngSalesPipeline(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const QDate from = QDate::fromString(doc.value(QStringLiteral("report_date_from")).toString(), Qt::ISODate);
    const QDate to = QDate::fromString(doc.value(QStringLiteral("report_date_to")).toString(), Qt::ISODate);
    // A missing or malformed date parses to an invalid one and is refused, and so is a reversed
    // interval. This also guarantees at least one month below, so the final query text is never
    // empty.
    if (!from.isValid() || !to.isValid() || from > to)
        throw ngRefusal(QStringLiteral("A riport intervalluma hiányzik."));
    QJsonArray binds;
    // Only the current version counts. Without the state test a negotiation with three versions
    // would be counted three times.
    QStringList conditions{QStringLiteral("n.state_id = 1"), QStringLiteral("n.serial_number IS NOT NULL")};
    int next = 0;
    // Adds a value under the next name, b0, b1 and so on, and returns the placeholder for the SQL
    // text. As binds go by name, one placeholder can stand in several parts of the union while its
    // value is listed once.
    auto bind = [&](const QJsonValue &value) {
        const QString name = QStringLiteral("b%1").arg(next++);
        binds.append(ngBind(name, value));
        return QLatin1Char(':') + name;
    };
    // Turns a member of the document into placeholders. It takes a single value or an array and
    // skips blank items.
    auto keys = [&](const QString &member) {
        QStringList names;
        const QJsonValue v = doc.value(member);
        const QJsonArray items = v.isArray() ? v.toArray() : QJsonArray{v};
        for (const QJsonValue &item : items)
            if (!text(item).isEmpty())
                names << bind(integer(item));
        return names;
    };
    // A member that is absent sets no filter. One that is present but empty gives "IN ()", which
    // SQLite accepts and which matches no row, so the report then counts nothing.
    if (doc.contains(QStringLiteral("salesman_usr_id")))
        conditions << QStringLiteral("n.salesman_usr_id IN (%1)").arg(keys(QStringLiteral("salesman_usr_id")).join(u','));
    QStringList category;
    if (doc.contains(QStringLiteral("sales_category")))
        category << QStringLiteral("GET_CUSTOMER_CUSTYPE(n.cus_id, 'M') IN (%1)")
                        .arg(keys(QStringLiteral("sales_category")).join(u','));
    // Customers without a category need a test of their own, because null never matches an IN
    // list.
    if (doc.value(QStringLiteral("sales_category_non_categorized")).toBool())
        category << QStringLiteral("GET_CUSTOMER_CUSTYPE(n.cus_id, 'M') IS NULL");
    // The two category tests widen each other, so they are joined by OR. The brackets are needed
    // because AND binds more tightly and would otherwise tie the other filters to the first test
    // only.
    if (!category.isEmpty())
        conditions << QLatin1Char('(') + category.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // The operator cannot be bound, so it comes from this fixed pair. date() cuts the time off the
    // stored stamp, so negotiations made at any hour of the last day are still included.
    for (const auto &[member, op] : {std::pair{"record_create_date_from", ">="}, std::pair{"record_create_date_to", "<="}})
        if (doc.contains(QLatin1String(member)))
            conditions << QStringLiteral("date(n.record_create_date) %1 %2")
                              .arg(QLatin1String(op), bind(doc.value(QLatin1String(member)).toString()));
    const QString all = bind(doc.value(QStringLiteral("all_item_localized_name")).toString());
    QStringList parts;
    // Starts at the first day of the first month, so no month is skipped whatever day the interval
    // begins on. Each month adds two parts, so the limit of 48 ends the report after 24 months.
    for (QDate month(from.year(), from.month(), 1); month <= to && parts.size() < 48; month = month.addMonths(1)) {
        // From 2024-01-15 to 2024-03-10 the days are 2024-01-31, 2024-02-29 and 2024-03-10: month
        // ends first, then the end of the interval.
        const QDate end = qMin(month.addMonths(1).addDays(-1), to);
        const QString day = bind(end.toString(Qt::ISODate));
        // There is no lower bound from the interval: each day counts all that was created up to
        // it, so the figures grow from month to month. report_date_from only decides which month
        // comes first.
        const QString where = conditions.join(QStringLiteral(" AND ")) +
                              QStringLiteral(" AND date(n.record_create_date) <= %1").arg(day);
        // The first select names the columns of the whole union, so the second must give the same
        // four in the same order. The total returns a row even when nothing matches, with 0, while
        // the grouped select then returns none.
        parts << QStringLiteral("SELECT %1 report_date, %2 proportion_type_name, count(*) proportion_value, '' "
                                "proportion_data FROM vhc_negotiation n WHERE %3")
                     .arg(day, all, where)
              << QStringLiteral("SELECT %1, paramsname('VHC_NEG_STATUS', 1, n.status_id), count(*), '' FROM "
                                "vhc_negotiation n WHERE %2 GROUP BY n.status_id")
                     .arg(day, where);
    }
    return db.executeQuery(parts.join(QStringLiteral(" UNION ALL ")), binds);
}

// Connects the functions above to the names clients call. The handlers keep a reference to the
// server's database, so the database must exist as long as they can be called.
void setupVhcNegotiation(AppServer &server)
{
    Database &db = server.database();
    ngSeedTemplates(server.files());
    server.registerMethod(QStringLiteral("fordcz_lms_interface.read_lms_master_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              // The reply has a member per list, such as FORDCZ_LMS_REJECTION. The
                              // short names are also the list_name values in the table, so their
                              // spelling must stay as it is.
                              QJsonObject lists;
                              for (const char *list : {"REJECTION", "FORM", "CAMPAIGNE", "ORIGIN", "SOURCE", "STATE",
                                                       "SALE_MAN"})
                                  lists.insert(QStringLiteral("FORDCZ_LMS_") + QLatin1String(list),
                                               db.executeQuery(QStringLiteral("select id, description from "
                                                                              "fordcz_lms_master where list_name = :l "
                                                                              "order by id"),
                                                               bindList({{"l", QString::fromLatin1(list)}})));
                              return QJsonValue(lists);
                          });
    server.registerMethod(QStringLiteral("VehicleInterface.get_negotiation_report_sales_pipeline"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return ngSalesPipeline(db, p); });
    server.registerMethod(QStringLiteral("fordcz_lms_interface.read_lms_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return ngReadLead(db, p); });
    // Reading a lead is open to any user, but storing one and making a partner from it take the
    // right to edit new or used vehicle deals.
    server.registerMethod(QStringLiteral("fordcz_lms_interface.write_lms_datas"),
                          anyRightOf({"ncar_func_edit", "ucar_func_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return ngWriteLead(db, p); });
    server.registerMethod(QStringLiteral("fordcz_lms_interface.process_customer_from_lead"),
                          anyRightOf({"ncar_func_edit", "ucar_func_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return ngCustomerFromLead(db, p); });
    server.registerMethod(QStringLiteral("MercedesLOCInterfaceForGuid.get_data_to_negotiation"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // Both members are in the reply even when the version has no row, so
                              // the client can read them without testing for their presence.
                              const QJsonObject row = firstRow(
                                  db, QStringLiteral("select url, loc_id from vhc_neg_loc where vhc_negotiation_id = :i"),
                                  {{"i", integer(p.at(0))}});
                              return QJsonValue(QJsonObject{{QStringLiteral("url"), text(row.value(QStringLiteral("url")))},
                                                            {QStringLiteral("loc_id"),
                                                             text(row.value(QStringLiteral("loc_id")))}});
                          });
    // Registers one method per code list, such as
    // VehicleNegotiationInterface.get_crm_warranty_type. Each handler holds its own copy of the
    // list name, which also selects the rows; a further list needs only its name here and its rows
    // in the table.
    for (const char *list : {"opportunity_rating", "model_range", "type_of_buyer", "warranty_type", "activity_type",
                             "used_car_source", "marketing_trigger"})
        server.registerMethod(QStringLiteral("VehicleNegotiationInterface.get_crm_") + QLatin1String(list), anyUser(AnyUser::Lookup),
                              [&db, name = QString::fromLatin1(list)](RpcContext &, const QJsonArray &) {
                                  return QJsonValue(db.executeQuery(
                                      QStringLiteral("select id, description from vhc_neg_crm_code where list_name = "
                                                     ":l order by id"),
                                      bindList({{"l", name}})));
                              });
    // The details window saves a negotiation it holds the record lock of: a save under
    // another session's lock, or after the window's own lock ended (a stale window), is
    // refused as the other card saves are.
    db.guardByRecordLock(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION"),
                         QStringLiteral("VHC_NEGOTIATION"), QStringLiteral("pID"), true);
    // declaredWrites() goes with the rights set in requireRightsFor below: a procedure registered
    // this way also needs its entry there.
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION"), declaredWrites(), &ngWriteNegotiation);
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.INSERT_VHC_NEGOTIATION_HIST"), declaredWrites(),
                         &ngInsertHistory);
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_VEHICLE"), declaredWrites(), &ngWriteVehicle);
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_FINANCING"), declaredWrites(), &ngWriteFinancing);
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_COMPENSATION"), declaredWrites(), &ngWriteCompensation);
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.COPY_VHC_NEGOTIATION"), declaredWrites(), &ngCopyNegotiation);
    // Printing adds only the log and the snapshots of the print, so it does not need the edit
    // right and has no entry in the rights list below.
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_PRINT_HIST"),
                         anyUser(AnyUser::WorkingRows, "the history and snapshot of the caller's print"),
                         &ngWritePrintHist);
    // The negotiation log is written with the right to edit new or used vehicle deals.
    const RightNeed negotiationEdit{{QStringLiteral("ncar_func_edit"), QStringLiteral("ucar_func_edit")}};
    // Covers the six procedures registered with declaredWrites() above. The names are repeated as
    // text, so a renamed procedure has to be changed in both places.
    requireRightsFor(db, {{"PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION", negotiationEdit},
                          {"PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_VEHICLE", negotiationEdit},
                          {"PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_FINANCING", negotiationEdit},
                          {"PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_COMPENSATION", negotiationEdit},
                          {"PKG_VHC_NEGOTIATION.COPY_VHC_NEGOTIATION", negotiationEdit},
                          {"PKG_VHC_NEGOTIATION.INSERT_VHC_NEGOTIATION_HIST", negotiationEdit}});
    // The method for the head uses this name as it is; the other parts of a print add their suffix
    // to it.
    const QString history = QStringLiteral("PrintTemplateInterface.get_template_print_history_vhc_negotiation");
    // The first argument is the print's id, as ngWritePrintHist returned it in pPRINT_HIST_ID, and
    // not the negotiation's.
    server.registerMethod(history, anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return ngPrintRow(db, integer(p.at(0)), QStringLiteral("vhc_negotiation"), kNgPrintHeadNames);
    });
    server.registerMethod(history + QStringLiteral("_media"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Only "2" asks for the recommending partners; any other second argument gives the
        // advertising sources.
        return ngPrintList(db, integer(p.at(0)), text(p.at(1)) == QLatin1String("2") ? 2 : 1);
    });
    server.registerMethod(history + QStringLiteral("_vehicle"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return ngPrintRow(db, integer(p.at(0)), QStringLiteral("vhc_negotiation_vehicle"), kNgPrintVehicleNames);
    });
    server.registerMethod(history + QStringLiteral("_financing"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return ngPrintRow(db, integer(p.at(0)), QStringLiteral("vhc_negotiation_financing"), kNgPrintFinancingNames);
    });
    server.registerMethod(history + QStringLiteral("_compensation"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return ngPrintRow(db, integer(p.at(0)), QStringLiteral("vhc_negotiation_compensation"),
                          kNgPrintCompensationNames);
    });
    // The link writers accept one right more than the negotiation's own procedures, the one to
    // create a bid, because the links of a quotation go through them too.
    db.registerProcedure(QStringLiteral("WRITE_MEDIA_ADVERTISING_LINK"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit", "ncar_func_bid_create"}),
                         &ngWriteAdvertisingLink);
    db.registerProcedure(QStringLiteral("WRITE_MEDIA_CUST_RECOMM_LINK"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit", "ncar_func_bid_create"}),
                         &ngWriteRecommendationLink);
    // The number after each name is the argument count SQLite enforces. The functions index their
    // arguments without testing how many there are, so this number must cover the highest index
    // they use: 3 here for v[2].
    registerSqlFunction(db.handle(), "GET_TABLE_STR_VALUE", 3, SQLITE_UTF8, nullptr, ngTableStrValueByGuid);
    registerSqlFunction(db.handle(), "GET_NCAR_ORDERNO_BY_GUID", 1, SQLITE_UTF8, nullptr, ngNcarOrderNo);
    registerSqlFunction(db.handle(), "GET_UCAR_ORDERNO_BY_GUID", 1, SQLITE_UTF8, nullptr, ngUcarOrderNo);
    registerSqlFunction(db.handle(), "GET_NCAR_COLOUR_ID_CODE", 1, SQLITE_UTF8, nullptr, ngColourCode);
    // Must be registered for ngSalesPipeline, whose category filters call it by this name inside
    // their SQL.
    registerSqlFunction(db.handle(), "GET_CUSTOMER_CUSTYPE", 2, SQLITE_UTF8, nullptr, ngCustomerCustype);
    registerSqlFunction(db.handle(), "GET_VHC_NEG_MEDIA_ADV_LIST", 1, SQLITE_UTF8, nullptr, ngMediaAdvertisingList);
    registerSqlFunction(db.handle(), "GET_VHC_NEG_MEDIA_CUS_REC_LIST", 1, SQLITE_UTF8, nullptr,
                        ngMediaRecommendationList);
}

} // namespace

// A static object that hands over the area's name and its set-up function while the program
// starts. Nothing here calls setupVhcNegotiation directly, so without this line none of the
// methods and procedures above would be registered.
const qiro::server::AreaRegistration vhcNegotiationArea("vhcnegotiation", &setupVhcNegotiation);

} // namespace qiro::server
