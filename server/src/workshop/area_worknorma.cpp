// Labour norms collected for a repair order before they become work items: the labour
// catalogue in group mode gathers lines in worknorma_tmp (INSERT_WORKNORMA_TMP) and the
// worker split in labour_worker_tmp; WRITE_WORKNORMA_FROM_TMP turns every collected line
// into a labour item of its job, priced by its labour category, with the line's worker
// or the split's workers, and empties both tables of the repair order. Lines of warranty
// jobs take the site's warranty labour category ("guar_lab_cat"); without one the write
// is refused with -20990.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// An empty string and the number 0 both become null, so an unset unit, category or worker is
// stored as null and not as key 0. Other values pass through unchanged, the text "0" included.
QJsonValue wnOptional(const QJsonValue &v)
{
    return (v.isString() && v.toString().isEmpty()) || (v.isDouble() && v.toDouble() == 0) ? QJsonValue() : v;
}

// Checks the job, the labour and that the line is not there yet, then copies the labour's codes,
// name, skill and hours into the temporary line. The write step reads that copy, so a later change
// in the catalogue does not reach lines already collected.
QJsonObject wnInsertTmp(Database &db, const ProcedureCall &call)
{
    const qint64 wkf = integer(call.value("PWKF_ID"));
    const qint64 job = integer(call.value("PJOB_ID"));
    const qint64 lab = integer(call.value("PLAB_ID"));
    // The job must belong to this repair order: the write step joins jobs by job_id alone, so a
    // foreign job let in here would get its labour item from another repair order's list.
    if (firstRow(db, QStringLiteral("select job_id from job where job_id = :j and wkf_id = :w"), {{"j", job}, {"w", wkf}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem ehhez a munkalaphoz tartozik: %1").arg(job), -20900);
    // A missing or non-positive PLANG reads the name in language 1; where paramsname gives null,
    // the labour's own description is used.
    const QJsonObject labour = firstRow(
        db,
        QStringLiteral("select code, old_lon6, skill_id, hours, coalesce(paramsname('LABOUR_CODES', :lang, lab_id), "
                       "description) description from labour_codes where lab_id = :l"),
        {{"l", lab}, {"lang", integer(call.value("PLANG")) > 0 ? integer(call.value("PLANG")) : 1}});
    if (labour.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen norma: %1").arg(lab), -20900);
    // A job lists a labour once: its line is found (changed, deleted) by the labour.
    if (!firstRow(db, QStringLiteral("select 1 x from worknorma_tmp where wkf_id = :w and job_id = :j and lab_id = :l"),
                  {{"w", wkf}, {"j", job}, {"l", lab}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ez a norma már szerepel a munkán."), -20900);
    // For a labour without old_lon6 the full code also fills lab_code_1, while lon_6 stays null.
    const QString shortCode = text(labour.value(QStringLiteral("old_lon6")));
    execute(db,
            QStringLiteral("insert into worknorma_tmp (wkf_id, job_id, lab_id, cat_id, lab_code, lab_code_1, lon_6, "
                           "description, skill_id, hours, unit_id, cus_link_id) values (:w, :j, :l, :c, :code, :code1, "
                           ":lon6, :d, :s, :h, :u, :worker)"),
            {{"w", wkf},
             {"j", job},
             {"l", lab},
             {"c", wnOptional(call.value("pcat_id"))},
             {"code", labour.value(QStringLiteral("code"))},
             {"code1", shortCode.isEmpty() ? labour.value(QStringLiteral("code")) : QJsonValue(shortCode)},
             {"lon6", wnOptional(labour.value(QStringLiteral("old_lon6")))},
             {"d", labour.value(QStringLiteral("description"))},
             {"s", labour.value(QStringLiteral("skill_id"))},
             {"h", labour.value(QStringLiteral("hours"))},
             {"u", wnOptional(call.value("PUNIT_ID"))},
             {"worker", wnOptional(call.value("pcus_link_id"))}});
    return {};
}

// The type tag follows the JSON value: a string goes as CHAR, everything else as NUMBER, so a null
// description is sent as a NUMBER null.
ProcedureParam wnParam(const char *name, const QJsonValue &value)
{
    return ProcedureParam{QString::fromLatin1(name), value.isString() ? QStringLiteral("CHAR") : QStringLiteral("NUMBER"),
                          QStringLiteral("IN"), value};
}

// Reads the lines, the worker split and the warranty category once, then handles line by line:
// check, choose the category, insert the item, insert its workers. A refusal throws before the
// deletes at the end, so this function has not emptied the temporary tables by then.
QJsonObject wnWriteFromTmp(Database &db, const ProcedureCall &call)
{
    const qint64 wkf = integer(call.value("PWKF_ID"));
    // The pay type comes from the job and decides about warranty below. Ordering by job and rowid
    // keeps the lines of a job in the order they were collected.
    const QList<QJsonObject> lines =
        select(db,
               QStringLiteral("select t.job_id, t.lab_id, t.cat_id, t.lab_code, t.lab_code_1, t.description, t.skill_id, "
                              "t.hours, t.unit_id, t.cus_link_id, j.wptype_id from worknorma_tmp t, job j where "
                              "j.job_id = t.job_id and t.wkf_id = :w order by t.job_id, t.rowid"),
               {{"w", wkf}});
    // The split belongs to the repair order, not to a line: the same shares serve every line
    // without a worker of its own.
    const QList<QJsonObject> shares = select(
        db, QStringLiteral("select cus_link_id, inv_time_percent from labour_worker_tmp where wkf_id = :w"), {{"w", wkf}});
    const QJsonValue guarCategory =
        firstRow(db, QStringLiteral("select num_value from system_params where code = 'guar_lab_cat'"))
            .value(QStringLiteral("num_value"));
    for (const QJsonObject &line : lines) {
        const qint64 payType = integer(line.value(QStringLiteral("wptype_id")));
        // Just these pay types need guar_lab_cat, so a repair order without warranty lines is
        // written even when the parameter is not set.
        const bool warranty = payType == 3 || payType == 5 || payType == 10;
        if (warranty && integer(guarCategory) <= 0)
            throw DatabaseError(QStringLiteral("ORA-20990: Nincs garanciális óradíj kategória a telephelyen."), -20990);
        const double hours = line.value(QStringLiteral("hours")).toDouble();
        if (hours == 0)
            throw DatabaseError(
                QStringLiteral("ORA-20900: A norma mennyisége nem lehet nulla: %1").arg(text(line.value(QStringLiteral("lab_code")))),
                -20900);
        // On a warranty line the site's category replaces the one chosen when the line was
        // collected; other lines must have brought their own.
        const QJsonValue category = warranty ? guarCategory : line.value(QStringLiteral("cat_id"));
        if (integer(category) <= 0)
            throw DatabaseError(QStringLiteral("ORA-20900: A norma munkadíj kategóriája hiányzik: %1")
                                    .arg(text(line.value(QStringLiteral("lab_code")))),
                                -20900);
        // The category supplies the hourly price and the tax data, the line supplies the hours:
        // 1.5 hours in a category of 9000 go on as quantity 1.5 and price 9000.
        const QJsonObject cat = firstRow(
            db, QStringLiteral("select hourprice, tax_id, ksh_id from labour_category where cat_id = :c"), {{"c", category}});
        // The item is created through the INSERT_JOBITEM procedure, with the user of this call
        // carried over to the nested one.
        ProcedureCall insert;
        insert.name = QStringLiteral("INSERT_JOBITEM");
        insert.userId = call.userId;
        insert.params = {wnParam("pJOB_ID", line.value(QStringLiteral("job_id"))),
                         wnParam("pWITYPE_ID", 2),
                         wnParam("pART_ID", 0),
                         wnParam("pDESCRIPTION", line.value(QStringLiteral("description"))),
                         wnParam("pQUANTITY", hours),
                         wnParam("pPRICE", cat.value(QStringLiteral("hourprice"))),
                         wnParam("pDISCOUNT", 0),
                         wnParam("pCAT_ID", category),
                         wnParam("pART_UNIT_ID", line.value(QStringLiteral("unit_id"))),
                         wnParam("pTAX_ID", cat.value(QStringLiteral("tax_id"))),
                         wnParam("pKSH_ID", cat.value(QStringLiteral("ksh_id"))),
                         wnParam("PLABOUR_CODE", line.value(QStringLiteral("lab_code"))),
                         wnParam("PLABOUR_CODE_1", line.value(QStringLiteral("lab_code_1"))),
                         wnParam("pSKILL_ID", line.value(QStringLiteral("skill_id"))),
                         wnParam("PFCJ_CODE", QStringLiteral("L"))};
        // The new item's key comes back as an output value; the worker rows below hang on it.
        const qint64 item = integer(db.callProcedure(insert).value(QStringLiteral("pWITEM_ID")));
        // The line's own worker takes the whole time, else the repair order's split does.
        QList<QPair<QJsonValue, double>> workers;
        // With neither a worker on the line nor a split, the list stays empty and the item gets no
        // labour_worker row.
        if (integer(line.value(QStringLiteral("cus_link_id"))) > 0)
            workers.append({line.value(QStringLiteral("cus_link_id")), 100.0});
        else
            for (const QJsonObject &s : shares)
                workers.append({s.value(QStringLiteral("cus_link_id")), s.value(QStringLiteral("inv_time_percent")).toDouble()});
        for (const auto &w : workers) {
            // The percentage is turned into hours with two decimals: 1.5 hours split 60 to 40 give
            // 0.9 and 0.6. The key is asked for again for each row.
            execute(db,
                    QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) values "
                                   "(:i, :w, :l, round(:q * :p / 100, 2))"),
                    {{"i", nextKey(db, "labour_worker", "labour_worker_id")},
                     {"w", item},
                     {"l", w.first},
                     {"q", hours},
                     {"p", w.second}});
        }
    }
    // Both deletes come after the loop, because the lines and the split are the input of the whole
    // run; left in place, a second call would write the same items again.
    execute(db, QStringLiteral("delete from worknorma_tmp where wkf_id = :w"), {{"w", wkf}});
    execute(db, QStringLiteral("delete from labour_worker_tmp where wkf_id = :w"), {{"w", wkf}});
    return {};
}

void setupWorknorma(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_WORKNORMA_TMP"), anyRightOf({"workform_edit"}), &wnInsertTmp);
    db.registerProcedure(QStringLiteral("WRITE_WORKNORMA_FROM_TMP"), anyRightOf({"workform_edit"}), &wnWriteFromTmp);
}

} // namespace

// The setup function is local to this file, so this object, which pairs it with the area's name,
// is what makes the two procedures reachable.
const AreaRegistration worknormaArea("repairorder.worknorma", &setupWorknorma);

} // namespace qiro::server
