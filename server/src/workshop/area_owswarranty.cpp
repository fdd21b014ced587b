// The manufacturer's warranty system (OWS) on the reference server: the dealer's pseudo
// part codes per make, and a stand-in of the base-data download that reads the
// condition codes and customer concern codes from files in the file store's
// "expimp/input" folder. A file with a broken line is refused as a whole, with one
// report line per broken line, so a list is never half replaced.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QXmlStreamWriter>

namespace qiro::server {

namespace {

// Lists the pseudo codes of one make. Warranty items hold the code as text and not its id, so
// link_no counts them by comparing the texts without regard to case. owsDeletePseudoCode matches
// the same way, so a code with link_no above 0 is one it will not delete. Unit names are given in
// language 1, the language in which owsWritePseudoCodes looks a unit text up again, so a listed
// name finds its unit when it is sent back.
QJsonObject owsPseudoCodes(Database &db, const QJsonArray &p)
{
    return db.executeQuery(
        QStringLiteral("select c.id, c.part_number, c.art_name, paramsname('ART_UNIT', 1, c.unit_id) unit_name, "
                       "c.unit_id, (select count(*) from guar_temp_item i where upper(i.item_code) = "
                       "upper(c.part_number)) link_no from ows_pseudo_code c where c.brand_id = :b "
                       "order by c.part_number"),
        bindList({{"b", integer(p.at(0))}}));
}

// Lists of ids, part numbers, names and unit texts of equal length: an id of 0 makes a
// new code. A unit text that names no unit leaves the code without one.
QJsonValue owsWritePseudoCodes(Database &db, const QJsonArray &p)
{
    const QJsonArray ids = p.at(0).toArray(), numbers = p.at(1).toArray(), names = p.at(2).toArray(),
                     units = p.at(3).toArray();
    const qint64 brand = integer(p.at(4));
    // The four lists are read by a shared index, so entry 3 of each describes the same code.
    // Unequal lengths are refused before the first write, since an entry beyond the end of a
    // shorter list would read as undefined.
    if (numbers.size() != ids.size() || names.size() != ids.size() || units.size() != ids.size())
        throw RpcError(QStringLiteral("stock.write_ows_pseudo_codes: the lists differ in length"));
    // The answer is the id of the last entry written, or 0 when the lists are empty.
    qint64 last = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The number is stored trimmed and in upper case, so " ab-1 " becomes "AB-1". Lengths are
        // checked on this cleaned form.
        const QString number = text(numbers.at(i)).trimmed().toUpper();
        const QString name = text(names.at(i)).trimmed();
        if (number.isEmpty() || number.size() > 30 || name.isEmpty() || name.size() > 60)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás pseudo kód: %1").arg(number), -20900);
        const QJsonValue unit = firstRow(db,
                                         QStringLiteral("select record_id from params_name where table_id = "
                                                        "'ART_UNIT' and lang_id = 1 and description = :u"),
                                         {{"u", text(units.at(i))}})
                                    .value(QStringLiteral("record_id"));
        qint64 id = integer(ids.at(i));
        if (id == 0) {
            id = nextKey(db, "ows_pseudo_code", "id");
            execute(db,
                    QStringLiteral("insert into ows_pseudo_code (id, part_number, art_name, unit_id, brand_id) "
                                   "values (:i, :n, :a, :u, :b)"),
                    {{"i", id}, {"n", number}, {"a", name}, {"u", unit}, {"b", brand}});
        } else {
            // The make is not part of the update: an existing code stays with the make it was
            // created for, and the brand argument matters for new codes alone.
            execute(db,
                    QStringLiteral("update ows_pseudo_code set part_number = :n, art_name = :a, unit_id = :u "
                                   "where id = :i"),
                    {{"i", id}, {"n", number}, {"a", name}, {"u", unit}});
        }
        last = id;
    }
    return last;
}

// 0 when the code went; 1 when it is in use on a warranty item.
QJsonValue owsDeletePseudoCode(Database &db, const QJsonArray &p)
{
    const qint64 id = integer(p.at(0));
    // The use is found through the part number, since the items do not store the code's id. The
    // make plays no part in the join, so an item with the same code text blocks the deletion
    // whatever make its request is for. An unknown id counts 0, and the delete below then removes
    // nothing and still answers 0.
    const bool used = integer(firstRow(db,
                                       QStringLiteral("select count(*) n from guar_temp_item i join ows_pseudo_code "
                                                      "c on upper(c.part_number) = upper(i.item_code) where c.id = :i"),
                                       {{"i", id}})
                                  .value(QStringLiteral("n"))) > 0;
    if (used)
        return 1;
    execute(db, QStringLiteral("delete from ows_pseudo_code where id = :i"), {{"i", id}});
    return 0;
}

// Reads "code;description" lines into the code list. Every line is checked first: a
// broken one is reported by its number and nothing is written.
QJsonValue owsImportCodes(AppServer &server, const QString &fileName, const QString &listName)
{
    QByteArray data;
    try {
        // The outcome goes back as text beginning with "ERROR:" or "SUCCESS:". A file the store
        // cannot read is therefore turned into such a text here and does not reach the caller as
        // an exception.
        data = server.files().read(QStringLiteral("expimp/input/") + fileName);
    } catch (const FileStoreError &) {
        return QStringLiteral("ERROR: %1 not found").arg(fileName);
    }
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    QStringList broken, codes;
    // The good lines are collected here and written after the whole file has passed. The separate
    // list of codes serves the search for duplicates.
    QList<QPair<QString, QString>> rows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Splitting at the line feed leaves a carriage return at the end of lines from Windows
        // files; removing it lets both kinds of line ending through. The empty piece after a final
        // line break is skipped as blank.
        line.remove(u'\r');
        if (line.trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        // The first semicolon separates the two parts and later ones belong to the description:
        // "A1;left; front" gives the code "A1" and the description "left; front".
        const qsizetype separator = line.indexOf(u';');
        if (separator < 0) {
            broken << where + QStringLiteral("no ';' between code and description");
            continue;
        }
        const QString code = line.left(separator).trimmed();
        const QString description = line.mid(separator + 1).trimmed();
        // The tests form one chain, so a line is reported once, with the first fault found.
        // Duplicates are compared without regard to case, so "ab1" after "AB1" is refused. A code
        // from a broken line was not collected and does not count as a first occurrence.
        if (code.isEmpty() || code.size() > 20)
            broken << where + QStringLiteral("the code is empty or longer than 20 characters");
        else if (description.isEmpty() || description.size() > 100)
            broken << where + QStringLiteral("the description is empty or longer than 100 characters");
        else if (codes.contains(code, Qt::CaseInsensitive))
            broken << where + QStringLiteral("the code %1 is there twice").arg(code);
        else {
            codes << code;
            rows.append({code, description});
        }
    }
    if (!broken.isEmpty())
        return QStringLiteral("ERROR: %1\n%2").arg(fileName, broken.join(u'\n'));
    // A file of blank lines has no broken line but no code either. Without this check the delete
    // below would empty the list.
    if (rows.isEmpty())
        return QStringLiteral("ERROR: %1 holds no code").arg(fileName);
    Database &db = server.database();
    // The old list is removed whole, so codes absent from the file disappear. The new rows are
    // numbered from 1 in file order, which is the order owsSeedBaseDataFiles reads them back in.
    // An item_id may thus move to another code on the next import; owsGuarTemp is not affected, as
    // it looks up a concern by its code.
    execute(db, QStringLiteral("delete from code_list where list_name = :l"), {{"l", listName}});
    for (qsizetype i = 0; i < rows.size(); ++i)
        execute(db,
                QStringLiteral("insert into code_list (list_name, item_id, code, description) values (:l, :i, :c, "
                               ":d)"),
                {{"l", listName}, {"i", i + 1}, {"c", rows.at(i).first}, {"d", rows.at(i).second}});
    return QStringLiteral("SUCCESS: %1 codes").arg(rows.size());
}

// One item of a warranty request, new (item id 0) or changed; the user who wrote it is
// the session's.
QJsonObject owsWriteRequestItem(Database &db, qint64 user, const QJsonObject &d)
{
    const qint64 voucher = integer(d.value(QStringLiteral("pvoucher_id")));
    const qint64 job = integer(d.value(QStringLiteral("pguar_temp_job_id")));
    // The job is looked up together with the request, so an item cannot be written with a job that
    // belongs to a different request.
    if (firstRow(db, QStringLiteral("select 1 f from guar_temp_job where guar_temp_job_id = :j and voucher_id = :v"),
                 {{"j", job}, {"v", voucher}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A garanciális igény munkája nem létezik: %1").arg(job), -20900);
    qint64 item = integer(d.value(QStringLiteral("pitem_id")));
    qint64 itemNo = integer(d.value(QStringLiteral("pitem_no")));
    // A new item is inserted with its keys and number alone. The update further down fills in the
    // rest, so new and changed items share one statement and one calculation of the claim value.
    if (item == 0) {
        item = nextKey(db, "guar_temp_item", "item_id");
        // A number given by the caller is kept. Otherwise the item goes behind the highest one of
        // the request: after 1, 2 and 5 it gets 6, and in a request without items it gets 1. Gaps
        // are not filled.
        if (itemNo <= 0)
            itemNo = integer(firstRow(db,
                                      QStringLiteral("select coalesce(max(item_no), 0) + 1 n from guar_temp_item "
                                                     "where voucher_id = :v"),
                                      {{"v", voucher}})
                                 .value(QStringLiteral("n")));
        execute(db,
                QStringLiteral("insert into guar_temp_item (item_id, voucher_id, guar_temp_job_id, item_no) values "
                               "(:i, :v, :j, :n)"),
                {{"i", item}, {"v", voucher}, {"j", job}, {"n", itemNo}});
    } else if (firstRow(db, QStringLiteral("select 1 f from guar_temp_item where item_id = :i"), {{"i", item}})
                   .isEmpty()) {
        // An update of a missing item would change no row and raise no error, so the item is
        // looked up first and the caller told.
        throw DatabaseError(QStringLiteral("ORA-20900: A tétel nem létezik: %1").arg(item), -20900);
    }
    // Turns empty texts alone into null. A number 0 is a real entry, for example zero expense
    // hours, and is stored as such.
    const auto nullIfEmpty = [](const QJsonValue &v) {
        return v.isString() && v.toString().isEmpty() ? QJsonValue() : v;
    };
    execute(db,
            QStringLiteral("update guar_temp_item set witemtype = :t, item_code = :c, description = :d, quantyty = :q, "
                           "art_unit_id = :u, list_price = :p, claim_value = round(:q * :p * :m * (case when :t = 1 "
                           "then 1 + nvl((select part_margin from guar_temp where voucher_id = :v), 0) / 100 else 1 "
                           "end), 2), q_multiplayer = :m, memo = :memo, external_invumber = :x, "
                           "ford_return_price = :r, technician_id = :tech, main_item = :main, condition_code = :cc, "
                           "expensehours = :h, expensedays = :days, modify_date = sysdate, modify_user = :usr "
                           "where item_id = :i"),
            {{"t", integer(d.value(QStringLiteral("pwitemtype")))},
             {"c", d.value(QStringLiteral("part_number"))},
             {"d", d.value(QStringLiteral("pdescription"))},
             {"q", d.value(QStringLiteral("pquantity")).toDouble()},
             {"u", integer(d.value(QStringLiteral("part_unit_id"))) > 0 ? d.value(QStringLiteral("part_unit_id"))
                                                                          : QJsonValue()},
             {"p", d.value(QStringLiteral("plist_price")).toDouble()},
             {"m", d.value(QStringLiteral("pq_multiplayer")).toDouble()},
             {"v", voucher},
             {"memo", nullIfEmpty(d.value(QStringLiteral("pmemo")))},
             {"x", nullIfEmpty(d.value(QStringLiteral("pexternal_invumber")))},
             {"r", d.value(QStringLiteral("pford_return_price")).toDouble()},
             {"tech", nullIfEmpty(d.value(QStringLiteral("ptechnician_id")))},
             {"main", nullIfEmpty(d.value(QStringLiteral("pmain_item")))},
             {"cc", nullIfEmpty(d.value(QStringLiteral("pcondition_code")))},
             {"h", nullIfEmpty(d.value(QStringLiteral("pexpensehours")))},
             {"days", nullIfEmpty(d.value(QStringLiteral("pexpensedays")))},
             {"usr", user},
             {"i", item}});
    // The number is read back because a changed item keeps the one it was created with, whatever
    // pitem_no the call carried.
    const qint64 storedNo = integer(
        firstRow(db, QStringLiteral("select item_no from guar_temp_item where item_id = :i"), {{"i", item}})
            .value(QStringLiteral("item_no")));
    return {{QStringLiteral("item_id"), item}, {QStringLiteral("item_no"), storedNo}};
}

// A date of the request window ("yyyy.mm.dd hh:mm:ss") as the database keeps it; null
// for an empty or unreadable text.
QJsonValue owsDate(const QJsonValue &v)
{
    const QString t = text(v).trimmed();
    // Each format has to match the whole text. The second takes a date without a time, which
    // becomes midnight: "2024.03.05" gives "2024-03-05 00:00:00".
    for (const char *format : {"yyyy.MM.dd hh:mm:ss", "yyyy.MM.dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // owsWriteRequestHead treats this null as an absent date and refuses the head if it is the
    // repair or opening date.
    return QJsonValue();
}

// The request's head, its jobs and its items; a new request (id 0) gets a head with the
// warranty rates it starts with.
QJsonObject owsGuarTemp(Database &db, const QJsonArray &p)
{
    const qint64 id = integer(p.at(0));
    // The language is used for the unit names of the items; a missing or zero one falls back to 1.
    const qint64 lang = integer(p.at(1)) > 0 ? integer(p.at(1)) : 1;
    // A saved request gets its full head. A new one gets a single row made from the system
    // parameters, with id 0, status 0 and the two rates, and without the other columns.
    QJsonObject header;
    if (id > 0)
        header = db.executeQuery(
            QStringLiteral("select g.voucher_id, g.site_id, g.dealer_code, g.guar_request, g.repair_date, g.send_date, "
                           "g.lic_plate_num, g.vin_number, g.wkf_number, g.wkf_id, g.cre_date, g.car_memo, "
                           "g.advisor_code, g.car_km, g.km_no_after_repair, g.engine_hours_start, g.engine_hours_end, "
                           "b.brand brand, g.brand_id, g.part_margin, g.labour_hourprice, g.status from guar_temp g "
                           "left join ncar_brand b on b.brand_id = g.brand_id where g.voucher_id = :v"),
            bindList({{"v", id}}));
    else
        header = db.executeQuery(
            QStringLiteral("select 0 voucher_id, (select num_value from system_params where code = "
                           "'ows_part_margin') part_margin, (select num_value from system_params where code = "
                           "'ows_labour_hourprice') labour_hourprice, 0 status from dual"),
            QJsonArray());
    // This query and the next also run for a new request, so the answer has the same three parts
    // in both cases. Note the two ways into code_list: a concern is found by its code, an OWS
    // status by its item_id.
    const QJsonObject jobs = db.executeQuery(
        QStringLiteral("select j.guar_temp_job_id, j.voucher_id, j.job_item_no, j.claim_type_code, j.complaintcode, "
                       "(select c.description from code_list c where c.list_name = 'ows_concern' and c.code = "
                       "j.complaintcode) conplient_name, j.complaintdescription, (select s.description from "
                       "code_list s where s.list_name = 'ows_status' and s.item_id = j.ows_status_id) "
                       "ows_status_name, j.ows_status_id from guar_temp_job j where j.voucher_id = :v "
                       "order by j.job_item_no, j.guar_temp_job_id"),
        bindList({{"v", id}}));
    // The multiplier is stored as a fraction, and qmultiplayer adds it as a percentage, so 0.5 is
    // shown as 50. The raw column still comes with i.*. A unit without a name in the language is
    // shown by its code.
    const QJsonObject items = db.executeQuery(
        QStringLiteral("select i.*, i.q_multiplayer * 100 qmultiplayer, (select t.description from code_list t where "
                       "t.list_name = 'workitem_type' and t.item_id = i.witemtype) itemtypename, "
                       "nvl(paramsname('ART_UNIT', :l, i.art_unit_id), (select u.code from art_unit u where "
                       "u.unit_id = i.art_unit_id)) unitname, (select nvl(u.displayname, u.username) from users u "
                       "where u.user_id = i.modify_user) modify_user_name from guar_temp_item i where "
                       "i.voucher_id = :v order by i.item_no, i.item_id"),
        bindList({{"v", id}, {"l", lang}}));
    return {{QStringLiteral("header"), header}, {QStringLiteral("jobs"), jobs}, {QStringLiteral("items"), items}};
}

// Writes the head of a new (pid 0) or saved request; the id, or 0 when a field the head
// cannot be without is empty or the request does not exist.
QJsonValue owsWriteRequestHead(Database &db, const QJsonObject &d)
{
    const auto v = [&d](const char *name) { return d.value(QLatin1String(name)); };
    const QJsonValue repairDate = owsDate(v("prepair_date")), openDate = owsDate(v("pcre_date"));
    // The required fields are tested before anything is written, so an answer of 0 leaves the
    // tables as they were. Both dates have to be readable as well as present, since owsDate gives
    // null for either fault.
    if (integer(v("psite_id")) <= 0 || !isSet(v("pdealer_code")) || text(v("pguar_request")).trimmed().isEmpty() ||
        repairDate.isNull() || openDate.isNull() || integer(v("pbrand_id")) <= 0)
        return 0;
    qint64 id = integer(v("pid"));
    // Without this lookup the update of an unknown id would change no row, and the id would go
    // back as if the head had been saved.
    if (id > 0 && firstRow(db, QStringLiteral("select 1 f from guar_temp where voucher_id = :v"), {{"v", id}}).isEmpty())
        return 0;
    // As with the items, a new head starts as a bare row and the update below fills it, so both
    // cases store their fields in the same way.
    if (id <= 0) {
        id = nextKey(db, "guar_temp", "voucher_id");
        execute(db, QStringLiteral("insert into guar_temp (voucher_id, status) values (:v, :s)"),
                {{"v", id}, {"s", integer(v("status"))}});
    }
    const auto orNull = [](const QJsonValue &value) { return isSet(value) ? value : QJsonValue(); };
    // Texts are cut to a fixed length and not refused: the request number to 30 characters, the
    // VIN to 17, the plate, dealer and adviser codes to 10. Plate, VIN and adviser code are also
    // put in upper case. The two rates become 0 unless they arrive as JSON numbers. The request
    // number is stored trimmed, and owsGuarHistory trims its argument likewise before searching by
    // it.
    execute(db,
            QStringLiteral("update guar_temp set site_id = :site, dealer_code = :dc, guar_request = :req, repair_date = "
                           ":rd, lic_plate_num = :plate, vin_number = :vin, wkf_number = :wkf, cre_date = :cd, "
                           "car_memo = :memo, advisor_code = :adv, car_km = :km, km_no_after_repair = :km2, "
                           "engine_hours_start = :eh1, engine_hours_end = :eh2, brand_id = :brand, part_margin = :pm, "
                           "labour_hourprice = :lh, status = :st where voucher_id = :v"),
            {{"site", integer(v("psite_id"))},
             {"dc", text(v("pdealer_code")).left(10)},
             {"req", text(v("pguar_request")).trimmed().left(30)},
             {"rd", repairDate},
             {"plate", orNull(QJsonValue(text(v("plic_plate_num")).toUpper().left(10)))},
             {"vin", orNull(QJsonValue(text(v("pvin_number")).toUpper().left(17)))},
             {"wkf", orNull(v("pwkf_number"))},
             {"cd", openDate},
             {"memo", orNull(v("pcar_memo"))},
             {"adv", orNull(QJsonValue(text(v("padvisor_code")).toUpper().left(10)))},
             {"km", orNull(v("pcar_km"))},
             {"km2", orNull(v("pkm_no_after_repair"))},
             {"eh1", orNull(v("pengine_hours_start"))},
             {"eh2", orNull(v("pengine_hours_end"))},
             {"brand", integer(v("pbrand_id"))},
             {"pm", v("ppart_margin").toDouble()},
             {"lh", v("plabour_hourprice").toDouble()},
             {"st", integer(v("status"))},
             {"v", id}});
    return id;
}

// The sent versions of a request and the status events OWS reported for its jobs.
QJsonObject owsGuarHistory(Database &db, const QJsonArray &p)
{
    const QString request = text(p.at(0)).trimmed();
    // A subquery pattern for a user's name, with the display name preferred to the login. The
    // placeholder takes the column holding the user's id, so the same text serves the sender and
    // the one who cancelled.
    const QString userName = QStringLiteral("(select nvl(u.displayname, u.username) from users u where u.user_id = %1)");
    // Both lists belong to the request number, not to the id of the working request, and run from
    // newest to oldest. The ids decide between equal times, which happens within one sending
    // because its events share one sysdate: the events of jobs 1, 2 and 3 come back as 3, 2, 1.
    return {{QStringLiteral("head"),
             db.executeQuery(QStringLiteral("select h.voucher_id, h.voucher_date, h.send_date, %1 send_name, "
                                            "h.storno_date, %2 storno_name, h.generated_xml_filename from "
                                            "guar_sent_head h where h.guar_request = :r order by h.send_date desc, "
                                            "h.voucher_id desc")
                                 .arg(userName.arg(QStringLiteral("h.send_user")),
                                      userName.arg(QStringLiteral("h.storno_user"))),
                             bindList({{"r", request}}))},
            {QStringLiteral("status"),
             db.executeQuery(QStringLiteral("select e.send_date, e.job_item_no, e.description, (select s.description "
                                            "from code_list s where s.list_name = 'ows_status' and s.item_id = "
                                            "e.ows_status_id) statusname, e.exception_str, e.response_xml_filename "
                                            "from guar_ows_status_event e where e.guar_request = :r order by "
                                            "e.send_date desc, e.event_id desc"),
                             bindList({{"r", request}}))}};
}

// Reads the items of one sent version. The argument is the voucher_id of guar_sent_head, as listed
// by owsGuarHistory, and not that of the working request. The multiplier is already a percentage
// here because owsRecordSentRequest stored it so. That function does not fill the OWS status, the
// reconciliation quantity or the accepted values.
QJsonObject owsGuarHistoryItems(Database &db, const QJsonArray &p)
{
    return db.executeQuery(
        QStringLiteral("select i.item_no, i.art_number, i.descr, i.qmultiplayer, i.quantity, i.art_unit, i.list_price, "
                       "i.claim_value, i.external_invumber, i.condition_code, i.mainitem, i.memo, i.modify_date, "
                       "(select nvl(u.displayname, u.username) from users u where u.user_id = i.modify_user) "
                       "modifyusr, i.ows_status, i.reconciliation_quantity, i.accept_value_part, "
                       "i.accept_value_labour, i.accept_value_other from guar_sent_item i where i.voucher_id = :v "
                       "order by i.item_no"),
        bindList({{"v", integer(p.at(0))}}));
}

// A sent request is kept as it went: its head, its items and the XML in the file store,
// and the first status event of its jobs.
void owsRecordSentRequest(AppServer &server, qint64 user, const QJsonObject &head)
{
    Database &db = server.database();
    // Two ids are in play: this one is the working request the rows are copied from, while the new
    // key below identifies the sent version and links its head to its items.
    const qint64 request = integer(head.value(QStringLiteral("voucher_id")));
    const QString number = text(head.value(QStringLiteral("guar_request")));
    const qint64 sent = nextKey(db, "guar_sent_head", "voucher_id");
    // The count of earlier versions with this request number gives the file its suffix, so a
    // repeated sending gets a new name: "GW/12" goes first as GW_12_1.xml and then as GW_12_2.xml.
    const qint64 count = integer(firstRow(db, QStringLiteral("select count(*) n from guar_sent_head where "
                                                             "guar_request = :r"),
                                          {{"r", number}})
                                     .value(QStringLiteral("n")));
    // The file is named after the request number with only safe characters in it.
    QString safe;
    // A slash in the number would otherwise act as a folder separator in the file store. Letters
    // are judged by Unicode, so accented ones stay; other characters become an underscore.
    for (const QChar c : number)
        safe += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : u'_';
    const QString fileName = QStringLiteral("%1_%2.xml").arg(safe.isEmpty() ? QStringLiteral("request") : safe)
                                 .arg(count + 1);
    // The writer fills the byte array as it goes and escapes characters such as "&" in the values.
    // The array is complete once the document has been ended, so it is stored after that.
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Claim"));
    w.writeTextElement(QStringLiteral("RequestNumber"), number);
    w.writeTextElement(QStringLiteral("DealerCode"), text(head.value(QStringLiteral("dealer_code"))));
    w.writeTextElement(QStringLiteral("VIN"), text(head.value(QStringLiteral("vin_number"))));
    w.writeEndElement();
    w.writeEndDocument();
    // The file is stored before the three inserts. If the store throws, no sent version is
    // recorded that names a file which does not exist.
    server.files().write(QStringLiteral("ows/sent"), fileName, xml);
    execute(db,
            QStringLiteral("insert into guar_sent_head (voucher_id, guar_temp_id, guar_request, voucher_date, "
                           "send_date, send_user, generated_xml_filename) values (:s, :v, :r, sysdate, sysdate, :u, "
                           ":f)"),
            {{"s", sent}, {"v", request}, {"r", number}, {"u", user}, {"f", QStringLiteral("ows/sent/") + fileName}});
    // The items are copied by value, with the unit as its code, so later changes to the working
    // request leave the sent version alone. The ids are the highest existing one plus the item
    // number: with 40 as the highest, items 1 to 3 get 41 to 43. This needs item numbers that
    // differ within the request.
    execute(db,
            QStringLiteral("insert into guar_sent_item (sent_item_id, voucher_id, item_no, art_number, descr, "
                           "qmultiplayer, quantity, art_unit, list_price, claim_value, external_invumber, "
                           "condition_code, mainitem, memo, modify_date, modify_user) select (select "
                           "coalesce(max(sent_item_id), 0) from guar_sent_item) + i.item_no, :s, i.item_no, "
                           "i.item_code, i.description, i.q_multiplayer * 100, i.quantyty, (select u.code from art_unit u "
                           "where u.unit_id = i.art_unit_id), i.list_price, i.claim_value, i.external_invumber, "
                           "i.condition_code, i.main_item, i.memo, i.modify_date, i.modify_user from guar_temp_item "
                           "i where i.voucher_id = :v"),
            {{"s", sent}, {"v", request}});
    // Each job gets an event with status 1, its name being looked up in the 'ows_status' list. The
    // event ids are made like the item ids above, here from the job numbers, which therefore have
    // to differ within the request.
    execute(db,
            QStringLiteral("insert into guar_ows_status_event (event_id, guar_request, send_date, job_item_no, "
                           "description, ows_status_id) select (select coalesce(max(event_id), 0) from "
                           "guar_ows_status_event) + j.job_item_no, :r, sysdate, j.job_item_no, 'Igény elküldve', 1 "
                           "from guar_temp_job j where j.voucher_id = :v"),
            {{"r", number}, {"v", request}});
}

// Registers the methods of the warranty request window. The handlers run long after this function
// has returned; what they capture by reference is the server's own Database, so it has to outlive
// them.
void setupOwsGuarRequest(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("service.get_guar_temp"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(owsGuarTemp(db, p)); });
    server.registerMethod(QStringLiteral("service.write_request_head"), anyRightOf({"GWE", "workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        return owsWriteRequestHead(db, p.at(0).toObject());
    });
    // A job goes with its items, so that no item is left under a job that is gone.
    server.registerMethod(QStringLiteral("service.delete_request_job"), anyRightOf({"GWE", "workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const qint64 job = integer(p.at(0));
        // Neither delete checks that something was there, so an unknown job is answered with 0 as
        // well.
        execute(db, QStringLiteral("delete from guar_temp_item where guar_temp_job_id = :j"), {{"j", job}});
        execute(db, QStringLiteral("delete from guar_temp_job where guar_temp_job_id = :j"), {{"j", job}});
        return QJsonValue(0);
    });
    server.registerMethod(QStringLiteral("service.delete_request_item"), anyRightOf({"GWE", "workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        // The remaining items keep their numbers. Deleting item 2 of 3 leaves 1 and 3, and the
        // next new item becomes 4.
        execute(db, QStringLiteral("delete from guar_temp_item where item_id = :i"), {{"i", integer(p.at(0))}});
        return QJsonValue(0);
    });
    server.registerMethod(QStringLiteral("service.get_guar_history"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(owsGuarHistory(db, p)); });
    server.registerMethod(QStringLiteral("service.get_guar_history_items"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(owsGuarHistoryItems(db, p)); });
    // The sites with their Ford OWS dealer code for the request window; every other
    // list of dealer codes is answered as before.
    server.wrapMethod(QStringLiteral("ClientSupportInterface.get_interface_dealer_code"),
                      [&db](RpcHandler before) {
                          // The earlier handler is captured by value, so it lives as long as the
                          // one replacing it. It may be null when the method had none, and an
                          // empty object is the answer then.
                          return RpcHandler([&db, before](RpcContext &ctx, const QJsonArray &p) {
                              if (text(p.at(0)) != QLatin1String("ford_ows_dealer_code_payload"))
                                  return before ? before(ctx, p) : QJsonValue(QJsonObject());
                              // Sites without a dealer code are left out, so each row returned has
                              // a code that can go into a request head.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select s.site_id, s.site_name, sb.dealercode from site s join "
                                                 "site_brand sb on sb.site_id = s.site_id join ncar_brand b on "
                                                 "b.brand_id = sb.brand_id where upper(b.brand) = 'FORD' and "
                                                 "sb.dealercode is not null order by s.site_name"),
                                  QJsonArray()));
                          });
                      });
}

// The stand-in of sending a request: the fields the warranty system insists on are
// checked and named by their numbers as the system does, else the request counts as
// sent.
QJsonValue owsSendClaim(AppServer &server, qint64 user, const QJsonArray &p)
{
    Database &db = server.database();
    const qint64 id = integer(p.at(0));
    // The whole row is read once and serves both the check of the fields and the record of the
    // sending, so what is recorded is what was checked.
    const QJsonObject head = firstRow(db, QStringLiteral("select * from guar_temp where voucher_id = :v"), {{"v", id}});
    if (head.isEmpty())
        return QStringLiteral("ERROR: request %1 not found").arg(id);
    // Pairs each field number with the column that holds it. Both go into the message: a request
    // without a VIN is reported as field "2", vin_number.
    const struct
    {
        int number;
        const char *column;
    } required[] = {{1, "cre_date"}, {2, "vin_number"}, {3, "advisor_code"}, {10, "guar_request"},
                    {11, "car_km"}, {18, "dealer_code"}};
    // The missing fields are gathered before the error is raised, so the user learns of them in
    // one message. Unlike an unknown request, which is answered with a text, they are raised as an
    // error.
    QStringList missing;
    for (const auto &r : required)
        if (!isSet(head.value(QLatin1String(r.column))))
            missing << QStringLiteral("  field \"%1\", %2").arg(r.number).arg(QLatin1String(r.column));
    if (!missing.isEmpty())
        throw RpcError(QStringLiteral("Missing mandatory field(s)\n") + missing.join(u'\n'));
    // The date is set after the checks, so a refused request keeps its former send_date. Nothing
    // here stops a request that was sent before; sending it again moves the date and records a
    // further version.
    execute(db, QStringLiteral("update guar_temp set send_date = sysdate where voucher_id = :v"), {{"v", id}});
    owsRecordSentRequest(server, user, head);
    return QStringLiteral("SUCCESS");
}

// The maker's base-data files of the demo, where the import looks for them: made from the
// code lists the seed data hold, so that an import of them gives the same lists. A file
// already in the store is left as it is.
void owsSeedBaseDataFiles(AppServer &server)
{
    // The file and list names have to agree with those in the two import methods of
    // setupOwsWarranty, or the import would look for a file that was not made here.
    for (const auto &[file, list] : {std::pair{"ows_condition_codes.txt", "ows_condition"},
                                     std::pair{"ows_concern_codes.txt", "ows_concern"}}) {
        const QString name = QString::fromLatin1(file);
        if (server.files().exists(QStringLiteral("expimp/input/") + name))
            continue;
        // The lines take the form owsImportCodes reads, in item_id order, so an import numbers the
        // codes in the same sequence.
        QStringList lines;
        for (const QJsonObject &row :
             select(server.database(),
                    QStringLiteral("select code, description from code_list where list_name = :l order by item_id"),
                    {{"l", QString::fromLatin1(list)}}))
            lines << text(row.value(QStringLiteral("code"))) + u';' + text(row.value(QStringLiteral("description")));
        // An empty list makes no file, and the import then answers that it was not found.
        if (lines.isEmpty())
            continue;
        try {
            // The import strips the carriage returns and skips the blank piece after the final
            // line break, so neither changes what it reads.
            server.files().write(QStringLiteral("expimp/input"), name, (lines.join(QStringLiteral("\r\n")) +
                                                                       QStringLiteral("\r\n")).toUtf8());
        } catch (const std::exception &) {
            // A store that cannot be written leaves the import to say the file is missing.
        }
    }
}

// Makes the base-data files first, then registers the pseudo code, request item, claim and import
// methods; the request window's own methods are added through setupOwsGuarRequest. Handlers that
// touch the file store capture the server, the others just the database.
void setupOwsWarranty(AppServer &server)
{
    Database &db = server.database();
    owsSeedBaseDataFiles(server);
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_ows_pseudo_codes"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(owsPseudoCodes(db, p)); });
    // The pseudo codes are kept in the warranty claims' menu, under its right.
    server.registerMethod(QStringLiteral("stock.write_ows_pseudo_codes"), anyRightOf({"GWE"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        // The right is asked for again with the session's user before the first statement that
        // changes a code.
        requireOneRight(db, ctx.session.userId, {QStringLiteral("GWE")});
        return owsWritePseudoCodes(db, p);
    });
    server.registerMethod(QStringLiteral("stock.delete_ows_pseudo_code"), anyRightOf({"GWE"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("GWE")});
        return owsDeletePseudoCode(db, p);
    });
    server.registerMethod(QStringLiteral("service.write_request_item"), anyRightOf({"GWE", "workform_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(owsWriteRequestItem(db, ctx.session.userId, p.at(0).toObject()));
    });
    // The technician or adviser code of a worker for a make.
    server.registerMethod(QStringLiteral("service.get_worker_codes"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Both the worker and the make have to match, the make without regard to case. A worker
        // without a code for that make yields an empty row and so an undefined value, not an
        // error.
        return firstRow(db,
                        QStringLiteral("select code from ows_worker_code where worker_id = :w and upper(brand) = "
                                       "upper(:b)"),
                        {{"w", integer(p.at(0))}, {"b", text(p.at(1))}})
            .value(QStringLiteral("code"));
    });
    // The labour code the warranty system knows for a labour (LON) code.
    db.registerProcedure(QStringLiteral("GET_LON_FOR_GWE"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // A labour code without an entry in the table is handed back as it came, so the caller has
        // a code to use in either case.
        const QJsonObject row = firstRow(d,
                                         QStringLiteral("select gwe_code from ows_lon_code where lon = :l"),
                                         {{"l", text(call.value("pLON"))}});
        return QJsonObject{{QStringLiteral("result"),
                            row.isEmpty() ? call.value("pLON") : row.value(QStringLiteral("gwe_code"))}};
    });
    // The handler takes the server and not just the database, because a sending also writes its
    // XML to the file store.
    server.registerMethod(QStringLiteral("OWS.sendclaimtoows"), anyRightOf({"GWE", "workform_edit"}), [&server](RpcContext &ctx, const QJsonArray &p) {
        return owsSendClaim(server, ctx.session.userId, p);
    });
    setupOwsGuarRequest(server);
    // The call takes no arguments: file and list are fixed here, and the answer is the report text
    // of owsImportCodes.
    server.registerMethod(QStringLiteral("OWS.getconditioncodes"), anyUser(AnyUser::Device), [&server](RpcContext &, const QJsonArray &) {
        return owsImportCodes(server, QStringLiteral("ows_condition_codes.txt"), QStringLiteral("ows_condition"));
    });
    server.registerMethod(QStringLiteral("OWS.getcustomerconcerncodes"), anyUser(AnyUser::Device), [&server](RpcContext &, const QJsonArray &) {
        return owsImportCodes(server, QStringLiteral("ows_concern_codes.txt"), QStringLiteral("ows_concern"));
    });
}

} // namespace

const AreaRegistration owsWarrantyArea("workshop.ows_warranty", &setupOwsWarranty);

} // namespace qiro::server
