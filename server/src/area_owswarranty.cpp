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

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

// Handles the dealer's side of warranty requests: pseudo codes kept per brand, request items
// written into guar_temp_item, a check that stamps a request as sent, and the import of code
// lists. setupOwsWarranty binds each handler to its call name, and the handlers read their
// parameters by position from a JSON array. Pseudo codes and warranty items are tied by text and
// not by id: part_number and item_code are compared in upper case, both for the link_no of the
// list and for the refusal to delete. The import checks a whole file in memory before it touches
// code_list, while the item writer checks the job and the item before it writes.
QJsonObject owsPseudoCodes(Database &db, const QJsonArray &p)
{
    // link_no counts the warranty items that carry this code, with the same upper-case match that
    // owsDeletePseudoCode uses. A code listed with 0 is therefore one that could be deleted at
    // that moment.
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
    // The four lists are parallel: entry i of each belongs to the same code. toArray turns a
    // missing or wrongly typed parameter into an empty array, so such a list fails the length test
    // below unless the ids are empty too.
    const QJsonArray ids = p.at(0).toArray(), numbers = p.at(1).toArray(), names = p.at(2).toArray(),
                     units = p.at(3).toArray();
    const qint64 brand = integer(p.at(4));
    // Must stay ahead of the loop, which walks the ids and uses the same index in the other three
    // lists.
    if (numbers.size() != ids.size() || names.size() != ids.size() || units.size() != ids.size())
        throw RpcError(QStringLiteral("stock.write_ows_pseudo_codes: the lists differ in length"));
    // The reply is the id of the last entry handled, which tells the caller the number of a single
    // new code. Empty lists write nothing and give 0.
    qint64 last = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Trimming and upper-casing come before the length tests, so these apply to the text that
        // is stored: " ab1 " is checked and written as "AB1".
        const QString number = text(numbers.at(i)).trimmed().toUpper();
        const QString name = text(names.at(i)).trimmed();
        if (number.isEmpty() || number.size() > 30 || name.isEmpty() || name.size() > 60)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás pseudo kód: %1").arg(number), -20900);
        // The caller sends the unit as text, so its id is looked up here by the exact description
        // under 'ART_UNIT' and language 1, the same pair that owsPseudoCodes hands to paramsname.
        const QJsonValue unit = firstRow(db,
                                         QStringLiteral("select record_id from params_name where table_id = "
                                                        "'ART_UNIT' and lang_id = 1 and description = :u"),
                                         {{"u", text(units.at(i))}})
                                    .value(QStringLiteral("record_id"));
        qint64 id = integer(ids.at(i));
        if (id == 0) {
            // The next id is the highest one plus 1: after 3 and 7 comes 8, and coalesce makes an
            // empty table start at 1. It is read again for each new entry, after the insert of the
            // one before, so two new codes in one call get different ids.
            id = integer(firstRow(db, QStringLiteral("select coalesce(max(id), 0) + 1 n from ows_pseudo_code"))
                             .value(QStringLiteral("n")));
            execute(db,
                    QStringLiteral("insert into ows_pseudo_code (id, part_number, art_name, unit_id, brand_id) "
                                   "values (:i, :n, :a, :u, :b)"),
                    {{"i", id}, {"n", number}, {"a", name}, {"u", unit}, {"b", brand}});
        } else {
            // brand_id is left out on purpose of the column list: the brand parameter counts for
            // new codes only, and a change never moves a code to another make.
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
    // The join goes from the id to the code's text and from there to the items. An id that no
    // longer exists joins nothing, counts 0 and runs into a delete without a match, so deleting
    // twice also answers 0.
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
    // A file store error becomes an answer text and not an exception. The outcomes built in this
    // function all begin with "ERROR:" or "SUCCESS:", so the caller has to read the text to know
    // how it went.
    try {
        data = server.files().read(QStringLiteral("expimp/input/") + fileName);
    } catch (const FileStoreError &) {
        return QStringLiteral("ERROR: %1 not found").arg(fileName);
    }
    // Splitting at the line feed and dropping carriage returns in the loop accepts both kinds of
    // line ending. A line feed at the end of the file yields one more empty line, which the blank
    // test skips.
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    QStringList broken, codes;
    // rows keeps the accepted pairs in file order for the insert; codes holds just their codes for
    // the duplicate test.
    QList<QPair<QString, QString>> rows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        line.remove(u'\r');
        if (line.trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        // Only the first semicolon separates. "A1;left; right" gives the code "A1" and the
        // description "left; right".
        const qsizetype separator = line.indexOf(u';');
        if (separator < 0) {
            broken << where + QStringLiteral("no ';' between code and description");
            continue;
        }
        const QString code = line.left(separator).trimmed();
        const QString description = line.mid(separator + 1).trimmed();
        // The tests form one chain, so a line gets at most one report. The duplicate test ignores
        // case, "ab1" after "AB1" being refused, and it looks at accepted codes only: a code whose
        // earlier line was broken does not count as seen.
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
    // Keeps an empty or blank file from reaching the delete below, which would clear the stored
    // list and put nothing in its place.
    if (rows.isEmpty())
        return QStringLiteral("ERROR: %1 holds no code").arg(fileName);
    Database &db = server.database();
    // Only the rows of this list name go; other lists in code_list stay. The new rows are numbered
    // from 1 in file order, without gaps for blank lines, so a code's item_id can change when the
    // file is reordered.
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
    // The job has to belong to the given voucher, not merely exist. This runs before any write, so
    // a mismatched pair leaves no item behind.
    if (firstRow(db, QStringLiteral("select 1 f from guar_temp_job where guar_temp_job_id = :j and voucher_id = :v"),
                 {{"j", job}, {"v", voucher}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A garanciális igény munkája nem létezik: %1").arg(job), -20900);
    qint64 item = integer(d.value(QStringLiteral("pitem_id")));
    qint64 itemNo = integer(d.value(QStringLiteral("pitem_no")));
    // A new item is written in two steps: the insert sets only the keys and the number, then the
    // update further down fills the other columns. New and changed items thus share one column
    // list and one claim_value formula.
    if (item == 0) {
        item = integer(firstRow(db, QStringLiteral("select coalesce(max(item_id), 0) + 1 n from guar_temp_item"))
                           .value(QStringLiteral("n")));
        // A positive number from the caller is kept. Otherwise the item goes to the end of its
        // voucher: after a highest item_no of 4 it gets 5, and the first item of a voucher gets 1.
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
        throw DatabaseError(QStringLiteral("ORA-20900: A tétel nem létezik: %1").arg(item), -20900);
    }
    // Turns an empty text into null so that optional columns hold no empty strings. Other values
    // pass unchanged, a numeric 0 included.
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
    // Read back from the table because the pitem_no of the request is ignored for an existing
    // item; the caller gets the number that is really stored.
    const qint64 storedNo = integer(
        firstRow(db, QStringLiteral("select item_no from guar_temp_item where item_id = :i"), {{"i", item}})
            .value(QStringLiteral("item_no")));
    return {{QStringLiteral("item_id"), item}, {QStringLiteral("item_no"), storedNo}};
}

// The stand-in of sending a request: the fields the warranty system insists on are
// checked and named by their numbers as the system does, else the request counts as
// sent.
QJsonValue owsSendClaim(Database &db, const QJsonArray &p)
{
    const qint64 id = integer(p.at(0));
    const QJsonObject head = firstRow(db, QStringLiteral("select * from guar_temp where voucher_id = :v"), {{"v", id}});
    // An unknown request is answered with a text, while missing fields are thrown as an RpcError
    // below, so callers meet two forms of failure.
    if (head.isEmpty())
        return QStringLiteral("ERROR: request %1 not found").arg(id);
    // Pairs each field number with the guar_temp column that holds its value. The column name is
    // used both to look into the row and in the message, so it must match the column exactly.
    const struct
    {
        int number;
        const char *column;
    } required[] = {{1, "cre_date"}, {2, "vin_number"}, {3, "advisor_code"}, {10, "guar_request"},
                    {11, "car_km"}, {18, "dealer_code"}};
    QStringList missing;
    // Collects every gap before throwing, so one answer names them all. An unset advisor_code adds
    // the line: field "3", advisor_code.
    for (const auto &r : required)
        if (!isSet(head.value(QLatin1String(r.column))))
            missing << QStringLiteral("  field \"%1\", %2").arg(r.number).arg(QLatin1String(r.column));
    if (!missing.isEmpty())
        throw RpcError(QStringLiteral("Missing mandatory field(s)\n") + missing.join(u'\n'));
    // Reached only when all required fields are set. No earlier send_date is looked at, so sending
    // a request again replaces the date with the current one.
    execute(db, QStringLiteral("update guar_temp set send_date = sysdate where voucher_id = :v"), {{"v", id}});
    return QStringLiteral("SUCCESS");
}

void setupOwsWarranty(AppServer &server)
{
    // db is itself a reference, so the [&db] captures below refer to the server's Database object
    // and stay usable after this function returns. That object has to live as long as the
    // registered handlers.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_ows_pseudo_codes"),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(owsPseudoCodes(db, p)); });
    server.registerMethod(QStringLiteral("stock.write_ows_pseudo_codes"),
                          [&db](RpcContext &, const QJsonArray &p) { return owsWritePseudoCodes(db, p); });
    server.registerMethod(QStringLiteral("stock.delete_ows_pseudo_code"),
                          [&db](RpcContext &, const QJsonArray &p) { return owsDeletePseudoCode(db, p); });
    server.registerMethod(QStringLiteral("service.write_request_item"), [&db](RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(owsWriteRequestItem(db, ctx.session.userId, p.at(0).toObject()));
    });
    // The technician or adviser code of a worker for a make.
    server.registerMethod(QStringLiteral("service.get_worker_codes"), [&db](RpcContext &, const QJsonArray &p) {
        // The make is compared without regard to case. A worker without a code for it gives an
        // undefined value and no error.
        return firstRow(db,
                        QStringLiteral("select code from ows_worker_code where worker_id = :w and upper(brand) = "
                                       "upper(:b)"),
                        {{"w", integer(p.at(0))}, {"b", text(p.at(1))}})
            .value(QStringLiteral("code"));
    });
    // The labour code the warranty system knows for a labour (LON) code.
    db.registerProcedure(QStringLiteral("GET_LON_FOR_GWE"), [](Database &d, const ProcedureCall &call) {
        // A code without a row is handed back unchanged, so the caller can use the result
        // directly. Only a missing row counts: a row whose gwe_code is null returns null.
        const QJsonObject row = firstRow(d,
                                         QStringLiteral("select gwe_code from ows_lon_code where lon = :l"),
                                         {{"l", text(call.value("pLON"))}});
        return QJsonObject{{QStringLiteral("result"),
                            row.isEmpty() ? call.value("pLON") : row.value(QStringLiteral("gwe_code"))}};
    });
    server.registerMethod(QStringLiteral("OWS.sendclaimtoows"),
                          [&db](RpcContext &, const QJsonArray &p) { return owsSendClaim(db, p); });
    // Captures the server and not just the database, since the import also needs the file store.
    // The file and list names are fixed here and the call's parameters are ignored.
    server.registerMethod(QStringLiteral("OWS.getconditioncodes"), [&server](RpcContext &, const QJsonArray &) {
        return owsImportCodes(server, QStringLiteral("ows_condition_codes.txt"), QStringLiteral("ows_condition"));
    });
    server.registerMethod(QStringLiteral("OWS.getcustomerconcerncodes"), [&server](RpcContext &, const QJsonArray &) {
        return owsImportCodes(server, QStringLiteral("ows_concern_codes.txt"), QStringLiteral("ows_concern"));
    });
}

} // namespace

// Built during static initialisation, it passes on the area's name and the address of the setup
// function; nothing else in this file refers to setupOwsWarranty.
const AreaRegistration owsWarrantyArea("workshop.ows_warranty", &setupOwsWarranty);

} // namespace qiro::server
