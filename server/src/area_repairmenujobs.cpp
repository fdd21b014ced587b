// Jobs and labour lines the repair order adds in batches on the reference server:
// WRITE_FCJ_JOB makes a job of a service menu with its lines (labour at its price, parts
// at their selling price, fluids as fluid lines to be resolved into parts, booking-title
// lines at their amount), the menu's fixed price kept when the user chose it; and
// write_work_item_by_prodtimes writes one labour line of the recorded productive times
// chosen for a job, each worker with his hours.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace qiro::server {

namespace {

// Builds an input parameter and takes its type from the value: a string becomes CHAR and
// everything else NUMBER, null included.
ProcedureParam mjParam(const char *name, const QJsonValue &value)
{
    return ProcedureParam{QString::fromLatin1(name), value.isString() ? QStringLiteral("CHAR") : QStringLiteral("NUMBER"),
                          QStringLiteral("IN"), value};
}

// Adds one work item by calling the INSERT_JOBITEM procedure instead of writing the table, so
// items made here go through the same code as other callers of that procedure. Returns the id of
// the new item.
qint64 mjInsertItem(Database &db, qint64 userId, qint64 job, QList<ProcedureParam> params)
{
    ProcedureCall insert;
    insert.name = QStringLiteral("INSERT_JOBITEM");
    insert.userId = userId;
    // What each item of this source file has in common: its job, no discount and the state 2. The
    // caller's own parameters are put after them.
    insert.params = {mjParam("pJOB_ID", job), mjParam("pDISCOUNT", 0), mjParam("pWKSTAT_ID", 2)};
    insert.params += params;
    return integer(db.callProcedure(insert).value(QStringLiteral("pWITEM_ID")));
}

// Loads the work order into row and throws unless work can still be added to it. mjWriteFcjJob
// later takes the payment type and work type from that row.
void mjOpenWorkOrder(Database &db, qint64 wkf, QJsonObject &row)
{
    row = firstRow(db, QStringLiteral("select wkstat_id, wptype_id, worktype_id from workform where wkf_id = :w"),
                   {{"w", wkf}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem létezik: %1").arg(wkf), -20900);
    // States from 9 upwards count as closed: 8 passes, 9 is refused.
    if (integer(row.value(QStringLiteral("wkstat_id"))) >= 9)
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap lezárt, munka nem vehető fel rá."), -20900);
}

// The kind of work item a menu line becomes: P part, L labour, F fluid, A subcontracted
// work, H other service and M mixed booking title as fees, T text.
int mjKind(const QString &code)
{
    // The numbers are the pWITYPE_ID values handed to INSERT_JOBITEM, and mjWriteFcjJob also
    // branches on 1, 2, 6 and 8, so a change here has to be made there too.
    if (code == QLatin1String("P"))
        return 1;
    if (code == QLatin1String("L"))
        return 2;
    if (code == QLatin1String("F"))
        return 6;
    if (code == QLatin1String("A"))
        return 4;
    if (code == QLatin1String("T"))
        return 8;
    // H and M end here, and so does an empty or unknown code, which thus becomes a fee and not an
    // error.
    return 3;
}

// Order, menu and validity are checked before the job is written. Then the job row is inserted,
// because its id is needed by the items, and each line of the menu becomes one item of it.
QJsonObject mjWriteFcjJob(Database &db, const ProcedureCall &call)
{
    const qint64 wkf = integer(call.value("pWKFID"));
    QJsonObject order;
    mjOpenWorkOrder(db, wkf, order);
    const qint64 menu = integer(call.value("pFCJID"));
    // Only a menu at the last level that is not deleted can be taken. The period is worked out as
    // a column and not as a condition, so that an expired menu gets its own message below. Both
    // ends belong to the period and an open end sets no limit; date('now') is the current day in
    // UTC.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select fcj_id, code, orign_id, fixed_price, tax_value, hide_print_items, coalesce(description, "
                       "code) description, from_date, to_date, case when (from_date is null or date(from_date) <= "
                       "date('now')) and (to_date is null or date(to_date) >= date('now')) then 1 else 0 end valid "
                       "from fcj_head where fcj_id = :f and last_level = 'y' and deleted is null"),
        {{"f", menu}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A menü nem választható: %1").arg(menu), -20900);
    if (integer(head.value(QStringLiteral("valid"))) == 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A menü ma nem érvényes: %1").arg(text(head.value(QStringLiteral("code")))),
                            -20900);
    // The payment type chosen in the call goes first; without one the job takes that of the work
    // order.
    const QJsonValue payType = integer(call.value("pWPTYPE_ID")) > 0 ? call.value("pWPTYPE_ID")
                                                                     : order.value(QStringLiteral("wptype_id"));
    // "f": the menu's fixed price; otherwise the lines' own prices make the job's.
    const bool fixed = text(call.value("puse_fix_price")) == QLatin1String("f") &&
                       head.value(QStringLiteral("fixed_price")).toDouble() > 0;
    // Keeps the ids of jobs made here at 100000 or above: a next key of 57 gives 100000, and
    // 100001 stays as it is.
    const qint64 job = std::max<qint64>(nextKey(db, "job", "job_id"), 100000);
    // Jobs are numbered within their work order: the first gets 1, and after a highest number of 3
    // the next gets 4.
    const qint64 jobNo = integer(
        firstRow(db, QStringLiteral("select coalesce(max(job_item_no), 0) + 1 n from job where wkf_id = :w"), {{"w", wkf}})
            .value(QStringLiteral("n")));
    // The menu's description becomes both name and description of the job. fixed_price and its VAT
    // stay null unless the fixed price applies, and a menu whose fixed price is 0 counts as having
    // none.
    execute(db,
            QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                           "worktype_id, wptype_id, job_item_no, fixed_price, fixed_price_vat, hide_print_items) values "
                           "(:j, :w, :d, :d, 2, 2, :o, :wt, :pt, :no, :fp, :fv, :hide)"),
            {{"j", job},
             {"w", wkf},
             {"d", head.value(QStringLiteral("description"))},
             {"o", head.value(QStringLiteral("orign_id"))},
             {"wt", order.value(QStringLiteral("worktype_id"))},
             {"pt", payType},
             {"no", jobNo},
             {"fp", fixed ? head.value(QStringLiteral("fixed_price")) : QJsonValue()},
             {"fv", fixed ? head.value(QStringLiteral("tax_value")) : QJsonValue()},
             {"hide", head.value(QStringLiteral("hide_print_items"))}});
    // Reads the lines in the order of the menu, so the items are made in that order. The fallback
    // names for articles, fluids and labour come along in the same query, the last two in the
    // language of the call, or in language 1 when none is given. The left join keeps lines without
    // an article, such as labour or text.
    const QList<QJsonObject> lines = select(
        db,
        QStringLiteral("select p.code, p.partnumber, p.fluid_code, p.labour_code, p.book_id, p.art_unit_id, "
                       "p.description, p.quantity, p.art_id, p.netto, p.own_tax_id, a.art_name, coalesce((select "
                       "coalesce(n.description, f.description) from fluids f left join params_name n on n.table_id = "
                       "'FLUIDS' and n.record_id = f.fluid_id and n.lang_id = :lang where f.code = p.fluid_code), '') "
                       "fluid_name, (select coalesce(labourname(:lang, l.lab_id), l.description) from labour_codes l "
                       "where l.lab_id = p.lab_id) labour_name, (select l.cat_id from labour_codes l where l.lab_id = "
                       "p.lab_id) cat_id from fcj_item_priced p left join article a on a.art_id = p.art_id where "
                       "p.fcj_id = :f order by p.item_no"),
        {{"f", menu}, {"lang", integer(call.value("pLANG")) > 0 ? integer(call.value("pLANG")) : 1}});
    for (const QJsonObject &line : lines) {
        const QString code = text(line.value(QStringLiteral("code")));
        const int kind = mjKind(code);
        const double quantity = line.value(QStringLiteral("quantity")).toDouble();
        // The net amount is for the whole line, so the unit price is found by division and rounded
        // to four places: 10000 for a quantity of 3 gives 3333.3333. With a quantity of 0 the
        // whole amount is the price, which also avoids dividing by zero.
        const double net = line.value(QStringLiteral("netto")).toDouble();
        QString description = text(line.value(QStringLiteral("description")));
        // A part or labour line keeps its own description if it has one; the name from the article
        // or the labour code steps in when it is empty.
        if (kind == 1 && description.isEmpty())
            description = text(line.value(QStringLiteral("art_name")));
        if (kind == 2 && description.isEmpty())
            description = text(line.value(QStringLiteral("labour_name")));
        // For a fluid the description is built anew from code and name, even if the line has one
        // of its own. Trimming removes the space left over when either is missing.
        if (kind == 6)
            description = (text(line.value(QStringLiteral("fluid_code"))) + u' ' +
                           text(line.value(QStringLiteral("fluid_name"))))
                              .trimmed();
        // The last resort, so that a line without a text or name still shows what it belongs to.
        if (description.isEmpty())
            description = text(head.value(QStringLiteral("description")));
        // A fluid is priced once its part is chosen.
        const double price = kind == 6 ? 0 : quantity != 0 ? std::round(net / quantity * 10000) / 10000 : net;
        // Article and part number go along for parts only, labour code and category for labour
        // only; other kinds send null there. A quantity of 0 becomes 1, which fits the price being
        // the whole amount in that case, while a text line keeps its 0. Fluids are marked "P" like
        // parts, labour "L" and the remaining kinds "H".
        mjInsertItem(db, call.userId, job,
                     {mjParam("pWITYPE_ID", kind),
                      mjParam("pART_ID", kind == 1 ? line.value(QStringLiteral("art_id")) : QJsonValue()),
                      mjParam("pinv_partnumber", kind == 1 ? line.value(QStringLiteral("partnumber")) : QJsonValue()),
                      mjParam("pDESCRIPTION", description),
                      mjParam("pQUANTITY", quantity != 0 || kind == 8 ? quantity : 1),
                      mjParam("pPRICE", price),
                      mjParam("pART_UNIT_ID", line.value(QStringLiteral("art_unit_id"))),
                      mjParam("pTAX_ID", line.value(QStringLiteral("own_tax_id"))),
                      mjParam("pCAT_ID", kind == 2 ? line.value(QStringLiteral("cat_id")) : QJsonValue()),
                      mjParam("PLABOUR_CODE", kind == 2 ? line.value(QStringLiteral("labour_code")) : QJsonValue()),
                      mjParam("pBOOK_ID", line.value(QStringLiteral("book_id"))),
                      mjParam("PFCJ_CODE", kind == 1 || kind == 6 ? QStringLiteral("P")
                                           : kind == 2            ? QStringLiteral("L")
                                                                  : QStringLiteral("H"))});
    }
    // pORDERHEAD is handed back just as it came in.
    return {{QStringLiteral("pJOBITEM"), job}, {QStringLiteral("pORDERHEAD"), call.value("pORDERHEAD")}};
}

// Turns the chosen times into one labour item and then splits it by worker. The item has to exist
// before the worker rows, since they carry its id.
QJsonObject mjWriteItemByProdtimes(Database &db, const ProcedureCall &call)
{
    const qint64 job = integer(call.value("pjob_id"));
    const QJsonObject jobRow =
        firstRow(db, QStringLiteral("select description from job where job_id = :j"), {{"j", job}});
    if (jobRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem létezik: %1").arg(job), -20900);
    // Two lists built side by side: marks holds the placeholders for the SQL text and binds the
    // values for them. The ids "4,9" give ":p1,:p2" with 4 and 9, so nothing the caller sent gets
    // into the statement itself.
    QJsonArray binds;
    QStringList marks;
    for (const QString &part : text(call.value("pt_ids")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        // One part that is not a number stops the whole call, rather than billing fewer times than
        // the user chose.
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás produktív idő azonosító: %1").arg(part), -20900);
        // The name is taken from the size before the append below, so numbering starts at p1 and
        // stays in step with the marks.
        const QString name = QStringLiteral("p%1").arg(binds.size() + 1);
        marks << u':' + name;
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), id}});
    }
    // Tested before the job is added to the binds, since the list would never be empty after that.
    if (binds.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs kiválasztott produktív idő."), -20900);
    // The job is part of the condition, so a time recorded for another job is left out even if its
    // id was sent. Deleted times and those without an end drop out in the same way.
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("job")}, {QStringLiteral("value"), job}});
    // The hours of each worker: as recorded, else from the start and the end.
    const QList<QJsonObject> workers = rowsOf(db.executeQuery(
        QStringLiteral("select cus_link_id, round(sum(coalesce(hours, (julianday(w_end) - julianday(w_start)) * 24)), 2) "
                       "hours from productive_times where pt_id in (%1) and job_id = :job and deleted is null and "
                       "w_end is not null group by cus_link_id order by cus_link_id")
            .arg(marks.join(u',')),
        binds));
    // Adds up the hours of the workers, which the query has already rounded. A time without
    // recorded hours counts from start to end: 8:00 to 9:30 is 1.5, because julianday counts in
    // days and is multiplied by 24.
    double total = 0;
    for (const QJsonObject &w : workers)
        total += w.value(QStringLiteral("hours")).toDouble();
    // Refuses the call when no time was left by the conditions of the query, and also when those
    // left add up to nothing, so no labour line with a quantity of 0 is made.
    if (workers.isEmpty() || total <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A kiválasztott produktív időknek nincs ideje."), -20900);
    // The hourly price and the tax come from the labour category of the call, not from the
    // workers.
    const QJsonObject cat = firstRow(db, QStringLiteral("select hourprice, tax_id from labour_category where cat_id = :c"),
                                     {{"c", call.value("pcat_id")}});
    // The item has the total hours as its quantity and the hourly price as its price: workers with
    // 1.25 and 2.5 hours give a quantity of 3.75. Rounding again removes the small errors that
    // adding doubles can leave.
    const qint64 item = mjInsertItem(db, call.userId, job,
                                     {mjParam("pWITYPE_ID", 2),
                                      mjParam("pDESCRIPTION", jobRow.value(QStringLiteral("description"))),
                                      mjParam("pQUANTITY", std::round(total * 100) / 100),
                                      mjParam("pPRICE", cat.value(QStringLiteral("hourprice"))),
                                      mjParam("pCAT_ID", call.value("pcat_id")),
                                      mjParam("pTAX_ID", cat.value(QStringLiteral("tax_id"))),
                                      mjParam("PFCJ_CODE", QStringLiteral("L"))});
    // One row for each worker with his share of the hours, so that the shares together match the
    // quantity of the item. The key is asked for anew in each round, as each row needs its own.
    for (const QJsonObject &w : workers)
        execute(db,
                QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) values "
                               "(:i, :w, :l, :h)"),
                {{"i", nextKey(db, "labour_worker", "labour_worker_id")},
                 {"w", item},
                 {"l", w.value(QStringLiteral("cus_link_id"))},
                 {"h", w.value(QStringLiteral("hours"))}});
    return {{QStringLiteral("pwitem_id"), item}};
}

// WRITE_FCJ_JOB and write_work_item_by_prodtimes are registered under the spelling their callers
// use. Both rely on INSERT_JOBITEM, which is not registered here and must be there by the time one
// of them is called.
void setupRepairMenuJobs(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_FCJ_JOB"), &mjWriteFcjJob);
    db.registerProcedure(QStringLiteral("write_work_item_by_prodtimes"), &mjWriteItemByProdtimes);
}

} // namespace

// Gives the area's name and its setup function to AreaRegistration at program start.
const AreaRegistration repairMenuJobsArea("repairorder.menujobs", &setupRepairMenuJobs);

} // namespace qiro::server
