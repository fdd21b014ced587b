// Jobs of repair orders and bookings on the reference server: INSERT_JOB and UPDATE_JOB
// write the job editor's parameters into the job row, clear_job_menu_status turns a
// menu job into a job entered by hand, the workers and subcontractors of a work item,
// the worker split of a repair order, moves of jobs and items, the labour positions of
// the labour-times program, and signed_worker(job), the worker who signed the job.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The job columns the write sets, by parameter (either spelling of a parameter).
const struct
{
    const char *param, *column;
} rjColumns[] = {{"pwkstat_id", "wkstat_id"},
                 {"pcampaign_code", "campaign_code"},
                 {"campaign_code", "campaign_code"},
                 {"pworktype_id", "worktype_id"},
                 {"pinstrument_id", "instrument_id"},
                 {"pwptype_id", "wptype_id"},
                 {"pDISCOUNT_ID", "discount_id"},
                 {"pDISCOUNT", "discount"},
                 {"pFIXED_PRICE", "fixed_price"},
                 {"pFIXED_PRICE_vat", "fixed_price_vat"},
                 {"poverhead_percent", "overhead_percent"},
                 {"pDESCRIPTION", "description"},
                 {"pjob_item_no", "job_item_no"},
                 {"PJOB_TYPE_ID", "job_type_id"},
                 {"PBMI_CATEGORY_ID", "bmi_category_id"},
                 {"PJOB_TYPE_1_ID", "job_type_1_id"},
                 {"phide_print_items", "hide_print_items"},
                 {"puse_labour_multiplayer", "use_labour_multiplayer"},
                 {"PGWE_REPAIR_DATA_TYPE", "gwe_repair_data_type"},
                 {"ppay_cus_id", "pay_cus_id"},
                 {"pexport_type", "export_type"},
                 {"pdiscount_to_owner", "discount_to_owner"},
                 {"pDEFERRED_DATE", "deferred_date"},
                 {"pDENIAL_REASON_ID", "denial_reason_id"},
                 {"pdeferred_reason_id", "deferred_reason_id"},
                 {"pMeasure_RejectionReason", "measure_rejectionreason"},
                 {"prepairpaused", "repairpaused"},
                 {"prejected_to_invoice", "rejected_to_invoice"},
                 {"pcustpay_part", "custpay_part"},
                 {"pcustpay_labour", "custpay_labour"},
                 {"pwarranty_parts", "warranty_parts"},
                 {"pwarranty_labour", "warranty_labour"},
                 {"pselfpay_part", "selfpay_part"},
                 {"pselfpay_labour", "selfpay_labour"},
                 {"pgatherer_part", "gatherer_part"},
                 {"pgatherer_labour", "gatherer_labour"},
                 {"pClassification", "classification"},
                 {"Classification", "classification"},
                 {"pwkf_product_line", "wkf_product_line"},
                 {"porign_id", "orign_id"},
                 {"pORIGN_ID", "orign_id"},
                 // The claim tabs' data and the XENTRY defect key.
                 {"pclaim_type_code", "warranty_code"},
                 {"pprogramcode", "programcode"},
                 {"pprededefined_repair_code", "prededefined_repair_code"},
                 {"pComplaintCode", "complaintcode"},
                 {"pComplaintDescription", "complaintdescription"},
                 {"pTechnicianNotes", "techniciannotes"},
                 {"pSparePartDate", "sparepartdate"},
                 {"pSparePartkm", "sparepartkm"},
                 {"pOriginalRepairOrderNo", "originalrepairorderno"},
                 {"pAppealReasonCode", "appealreasoncode"},
                 {"pAppealComments", "appealcomments"},
                 {"pManualReviewCode", "manualreviewcode"},
                 {"phold_at_pre_valid", "hold_at_pre_valid"},
                 {"pEngineLightIndicator", "enginelightindicator"},
                 {"pacpcode", "acpcode"},
                 {"pone_item_guuar_request_code", "one_item_guuar_request_code"},
                 {"pcampain_option", "campain_option"},
                 {"papproval_codes", "approval_codes"},
                 {"pconsequentaldamage", "consequentaldamage"},
                 {"pcondition_code", "condition_code"},
                 {"prelateddamageindicator", "relateddamageindicator"},
                 {"pford_ows_send_campaingn_items", "ford_ows_send_campaingn_items"},
                 {"pKOEOCodes", "koeocodes"},
                 {"pKOECCodes", "koeccodes"},
                 {"pKOERCodes", "koercodes"},
                 {"pBodyCodes", "bodycodes"},
                 {"pChassisCodes", "chassiscodes"},
                 {"pUndefinedDiagnosticCodes", "undefineddiagnosticcodes"},
                 {"pDiagnosticCodes", "diagnosticcodes"},
                 {"pReqMeasurementOrResults", "reqmeasurementorresults"},
                 {"pBatteryCodes", "batterycodes"},
                 {"pReplacedTireDOTCode", "replacedtiredotcode"},
                 {"pReplacementTireDOTCode", "replacementtiredotcode"},
                 {"pnaturecode", "naturecode"},
                 {"pcausecode", "causecode"},
                 {"pcausal_art_number", "causal_art_number"}};

QJsonValue rjValue(const ProcedureCall &call, const char *name)
{
    const QJsonValue v = call.value(name);
    return v.isString() && v.toString().isEmpty() ? QJsonValue() : v;
}

void rjSetColumns(Database &db, qint64 job, const ProcedureCall &call)
{
    for (const auto &c : rjColumns) {
        if (!call.find(QLatin1String(c.param)))
            continue;
        db.executeSql(QStringLiteral("update job set %1 = :v where job_id = :j").arg(QLatin1String(c.column)),
                      bindList({{"v", rjValue(call, c.param)}, {"j", job}}));
    }
    // The repair history and the parts moves read the older columns of the same values.
    execute(db, QStringLiteral("update job set job_name = description, job_status = wkstat_id where job_id = :j"),
            {{"j", job}});
}

void rjCheck(const ProcedureCall &call)
{
    if (text(call.value("pDESCRIPTION")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka megnevezése kötelező."), -20900);
    if (integer(call.value("pwptype_id")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A munka fizetési módja kötelező."), -20900);
}

QJsonObject rjInsertJob(Database &db, const ProcedureCall &call)
{
    const qint64 wkf = integer(call.value("pwkf_id"));
    const qint64 booking = integer(call.value("padv_book_id"));
    // A repair order's job is written under the repair order's right; a job of an advance
    // booking alone, which the booking window adds, under the booking's too.
    requireOneRight(db, call.userId,
                    wkf > 0 ? QStringList{QStringLiteral("workform_edit")}
                            : QStringList{QStringLiteral("workform_edit"), QStringLiteral("adv_booking_edit")});
    rjCheck(call);
    if (wkf <= 0 && booking <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A munka munkalap vagy előjegyzés nélkül nem rögzíthető."), -20900);
    const qint64 job = nextKey(db, "job", "job_id");
    // A booking's job has no repair order yet (wkf_id 0) until the customer arrives.
    execute(db, QStringLiteral("insert into job (job_id, wkf_id, adv_book_id) values (:j, :w, :b)"),
            {{"j", job}, {"w", wkf > 0 ? wkf : 0}, {"b", booking > 0 ? QJsonValue(booking) : QJsonValue()}});
    rjSetColumns(db, job, call);
    return {{QStringLiteral("pjob_id"), job}};
}

QJsonObject rjUpdateJob(Database &db, const ProcedureCall &call)
{
    const qint64 job = integer(call.value("pjob_id"));
    if (firstRow(db, QStringLiteral("select job_id from job where job_id = :j"), {{"j", job}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem létezik: %1").arg(job), -20900);
    rjCheck(call);
    rjSetColumns(db, job, call);
    return {};
}

// write_workers_from_tmp: the repair order's labour items without a worker get the split's
// workers, each with his share of the item's quantity; an item in status 4 moves to 8;
// the split is removed.
QJsonObject rjWriteWorkersFromTmp(Database &db, const ProcedureCall &call)
{
    const qint64 wkf = integer(call.value("pwkf_id"));
    const QList<QJsonObject> shares = select(
        db, QStringLiteral("select cus_link_id, inv_time_percent from labour_worker_tmp where wkf_id = :w"), {{"w", wkf}});
    double total = 0;
    for (const QJsonObject &s : shares)
        total += s.value(QStringLiteral("inv_time_percent")).toDouble();
    if (shares.isEmpty() || total < 100 - 0.005)
        throw DatabaseError(QStringLiteral("ORA-20900: A felosztás nem éri el a 100%-ot."), -20900);
    const QList<QJsonObject> items =
        select(db,
               QStringLiteral("select w.witem_id, w.quantity from work_item w, job j where j.job_id = w.job_id and "
                              "j.wkf_id = :w and coalesce(j.wkstat_id, 0) < 9 and w.witype_id = 2 and not exists "
                              "(select 1 from labour_worker l where l.witem_id = w.witem_id)"),
               {{"w", wkf}});
    for (const QJsonObject &item : items) {
        const qint64 witem = integer(item.value(QStringLiteral("witem_id")));
        const double quantity = item.value(QStringLiteral("quantity")).toDouble();
        for (const QJsonObject &s : shares) {
            const qint64 id = nextKey(db, "labour_worker", "labour_worker_id");
            execute(db,
                    QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) "
                                   "values (:i, :w, :l, round(:q * :p / 100, 2))"),
                    {{"i", id},
                     {"w", witem},
                     {"l", s.value(QStringLiteral("cus_link_id"))},
                     {"q", quantity},
                     {"p", s.value(QStringLiteral("inv_time_percent"))}});
        }
        execute(db, QStringLiteral("update work_item set wkstat_id = 8 where witem_id = :w and wkstat_id = 4"),
                {{"w", witem}});
    }
    execute(db, QStringLiteral("delete from labour_worker_tmp where wkf_id = :w"), {{"w", wkf}});
    return {};
}

// CHANGE_JOB_WORKFORM: the job moves to the other repair order of the vehicle; a closed
// target (status 9 and above) is refused with -20056, a job with invoiced items with
// -20055. The old repair order's status comes back.
QJsonObject rjChangeJobWorkform(Database &db, const ProcedureCall &call)
{
    const qint64 job = integer(call.value("jobid"));
    const qint64 target = integer(call.value("wkfid"));
    const QJsonObject row = firstRow(db, QStringLiteral("select wkf_id from job where job_id = :j"), {{"j", job}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem létezik: %1").arg(job), -20900);
    const QJsonObject to = firstRow(db, QStringLiteral("select wkstat_id from workform where wkf_id = :w"), {{"w", target}});
    if (to.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem létezik: %1").arg(target), -20900);
    if (integer(to.value(QStringLiteral("wkstat_id"))) >= 9)
        throw DatabaseError(QStringLiteral("ORA-20056: A cél munkalap lezárt."), -20056);
    if (!firstRow(db,
                  QStringLiteral("select 1 x from work_item w, witem_divide d where d.witem_id = w.witem_id and "
                                 "w.job_id = :j"),
                  {{"j", job}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20055: A munka számlázott tételt tartalmaz."), -20055);
    const qint64 from = integer(row.value(QStringLiteral("wkf_id")));
    execute(db, QStringLiteral("update job set wkf_id = :w where job_id = :j"), {{"w", target}, {"j", job}});
    const QJsonObject status = firstRow(db, QStringLiteral("select wkstat_id from workform where wkf_id = :w"), {{"w", from}});
    return {{QStringLiteral("new_status"), status.value(QStringLiteral("wkstat_id"))}};
}

// service.change_jobs: the listed work items move to the job; PITEM_NO is how many moved.
QJsonValue rjChangeJobs(Database &db, const QJsonObject &doc)
{
    QJsonValue jobValue;
    QString ids;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key().compare(QLatin1String("jobid"), Qt::CaseInsensitive) == 0)
            jobValue = it.value();
        if (it.key().compare(QLatin1String("pstore_id_s"), Qt::CaseInsensitive) == 0)
            ids = text(it.value());
    }
    const qint64 job = integer(jobValue);
    if (firstRow(db, QStringLiteral("select job_id from job where job_id = :j"), {{"j", job}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem létezik: %1").arg(job), -20900);
    int moved = 0;
    for (const QString &part : ids.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 item = part.trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        if (firstRow(db, QStringLiteral("select witem_id from work_item where witem_id = :w"), {{"w", item}}).isEmpty())
            continue;
        execute(db, QStringLiteral("update work_item set job_id = :j where witem_id = :w"), {{"j", job}, {"w", item}});
        ++moved;
    }
    return QJsonObject{{QStringLiteral("PITEM_NO"), moved},
                       {QStringLiteral("ST_DEPOSIT_INV"), QJsonValue()},
                       {QStringLiteral("NEW_DEPOSIT_INV"), QJsonValue()},
                       {QStringLiteral("NEW1_DEPOSIT_INV"), QJsonValue()}};
}

// The uninvoiced worker rows of a labour item: INSERT_LABOUR_WORKER, UPDATE_LABOUR_WORKER
// and DELETE_LABOUR_WORK; a worker has one uninvoiced row per item.
void rjCheckWorkerFree(Database &db, qint64 item, qint64 worker, qint64 except)
{
    if (!firstRow(db,
                  QStringLiteral("select 1 x from labour_worker where witem_id = :w and cus_link_id = :l and "
                                 "cus_link_id <> :e and invitem_id is null and intvitem_id is null and shitem_id is null"),
                  {{"w", item}, {"l", worker}, {"e", except}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A dolgozó már szerepel a tételen."), -20900);
}

QJsonObject rjInsertLabourWorker(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pwitemid"));
    const qint64 worker = integer(call.value("pplink"));
    if (worker <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Dolgozó nélkül nem rögzíthető."), -20900);
    rjCheckWorkerFree(db, item, worker, 0);
    const qint64 id = nextKey(db, "labour_worker", "labour_worker_id");
    execute(db,
            QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) values "
                           "(:i, :w, :l, :q)"),
            {{"i", id}, {"w", item}, {"l", worker}, {"q", call.value("ppquantity")}});
    execute(db, QStringLiteral("update work_item set wkstat_id = 8 where witem_id = :w and wkstat_id = 4"), {{"w", item}});
    return {};
}

QJsonObject rjUpdateLabourWorker(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pwitemid"));
    const qint64 worker = integer(call.value("pplink"));
    const qint64 old = integer(call.value("pold_link"));
    rjCheckWorkerFree(db, item, worker, old);
    execute(db,
            QStringLiteral("update labour_worker set cus_link_id = :l, inv_time = :q where witem_id = :w and "
                           "cus_link_id = :o and invitem_id is null and intvitem_id is null and shitem_id is null"),
            {{"l", worker}, {"q", call.value("ppquantity")}, {"w", item}, {"o", old}});
    return {};
}

QJsonObject rjDeleteLabourWork(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pwitemid"));
    execute(db,
            QStringLiteral("delete from labour_worker where witem_id = :w and cus_link_id = :l and invitem_id is null "
                           "and intvitem_id is null and shitem_id is null"),
            {{"w", item}, {"l", integer(call.value("pplink"))}});
    // The last worker gone, a labour item waits for its worker again.
    if (firstRow(db, QStringLiteral("select 1 x from labour_worker where witem_id = :w"), {{"w", item}}).isEmpty())
        execute(db, QStringLiteral("update work_item set wkstat_id = 4 where witem_id = :w and wkstat_id = 8"),
                {{"w", item}});
    return {{QStringLiteral("pwkstat_id"),
             firstRow(db, QStringLiteral("select wkstat_id from work_item where witem_id = :w"), {{"w", item}})
                 .value(QStringLiteral("wkstat_id"))}};
}

// WRITE_PT_TO_LABOUR_WORKER: a labour item without workers takes the productive times
// booked on its job, one row per worker with his hours and his first time; pn is how many
// rows were made.
QJsonObject rjWritePtToLabourWorker(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pwitemid"));
    if (!firstRow(db, QStringLiteral("select 1 x from labour_worker where witem_id = :w"), {{"w", item}}).isEmpty())
        return {{QStringLiteral("pn"), 0}};
    const QList<QJsonObject> times =
        select(db,
               QStringLiteral("select p.cus_link_id, sum(p.hours) hours, min(p.pt_id) pt_id from productive_times p, "
                              "work_item w where "
                              "w.witem_id = :w and p.job_id = w.job_id and p.deleted is null group by p.cus_link_id "
                              "order by p.cus_link_id"),
               {{"w", item}});
    for (const QJsonObject &t : times) {
        const qint64 id = nextKey(db, "labour_worker", "labour_worker_id");
        execute(db,
                QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time, pt_id) "
                               "values (:i, :w, :l, :q, :p)"),
                {{"i", id},
                 {"w", item},
                 {"l", t.value(QStringLiteral("cus_link_id"))},
                 {"q", t.value(QStringLiteral("hours"))},
                 {"p", t.value(QStringLiteral("pt_id"))}});
    }
    return {{QStringLiteral("pn"), int(times.size())}};
}

// The subcontractor rows of a subcontracted item: INSERT_EXETERNAL_DIVIDE,
// UPDATE_EXETERNAL_DIVIDE and DELETE_EXTERNAL_WORK. A row names one subcontractor. A
// value the call does not carry stays as it is, so that linking a row to an invoice, or
// releasing it, touches nothing else.
void rjExternalColumns(Database &db, qint64 row, const ProcedureCall &call)
{
    QStringList sets;
    QJsonArray binds = bindList({{"r", row}});
    const auto bind = [&binds](const char *name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
    };
    if (call.find(QStringLiteral("pcusid"))) {
        sets << QStringLiteral("alv_cus = :c");
        bind("c", integer(call.value("pcusid")));
    }
    if (call.find(QStringLiteral("pplink"))) {
        sets << QStringLiteral("inv_id = :i");
        bind("i", integer(call.value("pplink")) > 0 ? QJsonValue(integer(call.value("pplink"))) : QJsonValue());
    }
    if (call.find(QStringLiteral("invnumber"))) {
        sets << QStringLiteral("invoice_number = :n");
        bind("n", text(call.value("invnumber")).isEmpty() ? QJsonValue() : call.value("invnumber"));
    }
    if (call.find(QStringLiteral("ppquantity"))) {
        sets << QStringLiteral("value = :v");
        bind("v", call.value("ppquantity").toDouble());
    }
    if (call.find(QStringLiteral("PCERTIFIED"))) {
        sets << QStringLiteral("certified = :f");
        bind("f", text(call.value("PCERTIFIED")).isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y")));
    }
    if (!sets.isEmpty())
        db.executeSql(QStringLiteral("update external_divide set %1 where ext_div_id = :r").arg(sets.join(QStringLiteral(", "))),
                      binds);
}

QJsonObject rjInsertExternal(Database &db, const ProcedureCall &call)
{
    if (integer(call.value("pcusid")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Alvállalkozó nélkül nem rögzíthető."), -20900);
    const qint64 row = nextKey(db, "external_divide", "ext_div_id");
    execute(db, QStringLiteral("insert into external_divide (ext_div_id, alv_cus, witem_id, value) values (:r, :c, :w, 0)"),
            {{"r", row}, {"c", integer(call.value("pcusid"))}, {"w", integer(call.value("pwitemid"))}});
    rjExternalColumns(db, row, call);
    return {{QStringLiteral("pid"), row}};
}

QJsonObject rjUpdateExternal(Database &db, const ProcedureCall &call)
{
    const qint64 row = integer(call.value("pid"));
    if (firstRow(db, QStringLiteral("select 1 x from external_divide where ext_div_id = :r and invitem_id is null and "
                                    "intvitem_id is null"),
                 {{"r", row}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A sor nem módosítható: %1").arg(row), -20900);
    rjExternalColumns(db, row, call);
    return {};
}

// INSERT_JOBITEM_ECAT: a labour position of the labour-times program; without a job the
// first position makes one on the repair order, whose id comes back for the next ones.
QJsonObject rjInsertJobItemEcat(Database &db, const ProcedureCall &call)
{
    qint64 job = integer(call.value("pJOB_ID"));
    if (job <= 0) {
        const qint64 wkf = integer(call.value("pWKF_ID"));
        if (firstRow(db, QStringLiteral("select wkf_id from workform where wkf_id = :w"), {{"w", wkf}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem létezik: %1").arg(wkf), -20900);
        job = nextKey(db, "job", "job_id");
        const QString description = text(call.value("pJOB_DESC")).trimmed();
        execute(db,
                QStringLiteral("insert into job (job_id, wkf_id, description, job_name, wkstat_id, job_status, orign_id, "
                               "wptype_id) values (:j, :w, :d, :d, :s, :s, 3, :p)"),
                {{"j", job},
                 {"w", wkf},
                 {"d", description.isEmpty() ? QStringLiteral("EWA net") : description},
                 {"s", integer(call.value("pWKSTAT_ID"))},
                 {"p", integer(call.value("pWPTYPE_ID"))}});
    } else if (firstRow(db, QStringLiteral("select job_id from job where job_id = :j"), {{"j", job}}).isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem létezik: %1").arg(job), -20900);
    }
    const qint64 item = nextKey(db, "work_item", "witem_id");
    const qint64 itemNo = integer(
        firstRow(db, QStringLiteral("select coalesce(max(item_no), 0) + 1 n from work_item where job_id = :j"), {{"j", job}})
            .value(QStringLiteral("n")));
    // A shopping list's part ("SPN") is the part of that number; an unknown number comes
    // back with item 0 and writes nothing.
    if (text(call.value("pITEM_TYPE")).trimmed().toUpper() == u"SPN") {
        const QJsonObject article =
            firstRow(db, QStringLiteral("select art_id, art_name, art_unit_id from article where upper(art_number) = :n"),
                     {{"n", text(call.value("pITEM_CODE")).trimmed().toUpper()}});
        if (article.isEmpty())
            return {{QStringLiteral("pJOB_ID"), job}, {QStringLiteral("wWITEM_ID"), 0}};
        execute(db,
                QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, "
                               "complete_quantity, reserved_quantity, unit_id, item_no, wkstat_id) values (:i, :j, 1, "
                               ":a, :d, :q, 0, 0, :u, :n, 2)"),
                {{"i", item},
                 {"j", job},
                 {"a", article.value(QStringLiteral("art_id"))},
                 {"d", article.value(QStringLiteral("art_name"))},
                 {"q", call.value("pITEM_QUANTITY").toDouble()},
                 {"u", article.value(QStringLiteral("art_unit_id"))},
                 {"n", itemNo}});
        return {{QStringLiteral("pJOB_ID"), job}, {QStringLiteral("wWITEM_ID"), item}};
    }
    execute(db,
            QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, "
                           "item_no, labour_code, labour_code_1, cat_id, wkstat_id, fcj_code) values (:i, :j, 2, :d, "
                           ":q, coalesce((select hourprice from labour_category where cat_id = :c), 0), 0, :n, :code, "
                           ":code, :c, 2, 'L')"),
            {{"i", item},
             {"j", job},
             {"d", text(call.value("pitemdescription")).left(80)},
             {"q", call.value("pITEM_QUANTITY").toDouble()},
             {"c", call.value("pCAT_ID")},
             {"n", itemNo},
             {"code", call.value("pITEM_CODE")}});
    return {{QStringLiteral("pJOB_ID"), job}, {QStringLiteral("wWITEM_ID"), item}};
}

// signed_worker(job): the worker who signed the job.
void rjSignedWorker(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT def_worker FROM job WHERE job_id = ?1", {argText(v[0])});
}

// alvcertified(invoice): what of a subcontractor's invoice may go to work items, its net
// value; get_assigned_value(invoice): what subcontracted work items have of it already.
void rjAlvCertified(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT coalesce(inv_value, 0) FROM invoice WHERE inv_id = ?1", {argText(v[0])});
}

void rjAssignedValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT coalesce(sum(value), 0) FROM external_divide WHERE inv_id = ?1", {argText(v[0])});
}

void setupRepairJobs(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "SIGNED_WORKER", 1, SQLITE_UTF8, nullptr, rjSignedWorker);
    registerSqlFunction(db.handle(), "ALVCERTIFIED", 1, SQLITE_UTF8, nullptr, rjAlvCertified);
    registerSqlFunction(db.handle(), "GET_ASSIGNED_VALUE", 1, SQLITE_UTF8, nullptr, rjAssignedValue);
    db.registerProcedure(QStringLiteral("INSERT_JOB"),
                         byData("the repair order's right, or an advance booking's for a job of the booking alone",
                                {"workform_edit", "adv_booking_edit"}),
                         &rjInsertJob);
    db.registerProcedure(QStringLiteral("UPDATE_JOB"), anyRightOf({"workform_edit"}), &rjUpdateJob);
    db.registerProcedure(QStringLiteral("write_workers_from_tmp"), anyRightOf({"workform_edit"}), &rjWriteWorkersFromTmp);
    db.registerProcedure(QStringLiteral("clear_job_menu_status"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        execute(d, QStringLiteral("update job set orign_id = 3 where job_id = :j"), {{"j", integer(call.value("pjob_id"))}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("CHANGE_JOB_WORKFORM"), anyRightOf({"workform_edit"}), &rjChangeJobWorkform);
    db.registerProcedure(QStringLiteral("INSERT_JOBITEM_ECAT"), anyRightOf({"workform_edit"}), &rjInsertJobItemEcat);
    db.registerProcedure(QStringLiteral("INSERT_LABOUR_WORKER"), anyRightOf({"workform_edit"}), &rjInsertLabourWorker);
    db.registerProcedure(QStringLiteral("UPDATE_LABOUR_WORKER"), anyRightOf({"workform_edit"}), &rjUpdateLabourWorker);
    db.registerProcedure(QStringLiteral("DELETE_LABOUR_WORK"), anyRightOf({"workform_edit"}), &rjDeleteLabourWork);
    db.registerProcedure(QStringLiteral("WRITE_PT_TO_LABOUR_WORKER"), anyRightOf({"workform_edit"}), &rjWritePtToLabourWorker);
    db.registerProcedure(QStringLiteral("INSERT_EXETERNAL_DIVIDE"), anyRightOf({"workform_edit", "workform_alvallalkozok"}), &rjInsertExternal);
    db.registerProcedure(QStringLiteral("UPDATE_EXETERNAL_DIVIDE"), anyRightOf({"workform_edit", "workform_alvallalkozok"}), &rjUpdateExternal);
    db.registerProcedure(QStringLiteral("DELETE_EXTERNAL_WORK"), anyRightOf({"workform_edit", "workform_alvallalkozok"}), [](Database &d, const ProcedureCall &call) {
        execute(d, QStringLiteral("delete from external_divide where ext_div_id = :r and invitem_id is null and "
                                  "intvitem_id is null"),
                {{"r", integer(call.value("pid"))}});
        return QJsonObject();
    });
    // UPDATE_MOVETEMP_PRICE: a draft invoice line takes the price, discount, VAT and
    // quantity of the service invoice item dialog.
    db.registerProcedure(QStringLiteral("UPDATE_MOVETEMP_PRICE"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 line = integer(call.value("ptempid"));
        if (firstRow(d, QStringLiteral("select temp_id from move_temp_item where temp_id = :t"), {{"t", line}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A piszkozat tétel nem található: %1").arg(line), -20900);
        execute(d,
                QStringLiteral("update move_temp_item set quantity = :q, price = :p, value = :v, curr_price = :cp, "
                               "curr_netto = :cn, tax_value = :vat, curr_vat = :cv, discount = :disc, discount_id = "
                               ":did, tax_id = :tax, tax_rate = :rate, memo = :m, description = coalesce(:d, "
                               "description) where temp_id = :t"),
                {{"q", call.value("pquantity")},
                 {"p", call.value("pprice")},
                 {"v", call.value("pvalue")},
                 {"cp", call.value("pcurr_price")},
                 {"cn", call.value("pcurr_netto")},
                 {"vat", call.value("pvat")},
                 {"cv", call.value("pcurrvat")},
                 {"disc", call.value("pdiscount")},
                 {"did", call.value("pdiscid")},
                 {"tax", call.value("ptax_id")},
                 {"rate", call.value("ptax_rate")},
                 {"m", call.value("pmemo")},
                 {"d", call.value("pdescription")},
                 {"t", line}});
        return QJsonObject();
    });
    server.registerMethod(QStringLiteral("service.change_jobs"), anyRightOf({"workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        return rjChangeJobs(db, p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("service.verify_change_job"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The target's status and how many of the job's parts are already issued.
        const QJsonObject to = firstRow(db, QStringLiteral("select wkstat_id from workform where wkf_id = :w"),
                                        {{"w", integer(p.at(0))}});
        const QJsonObject issued = firstRow(
            db, QStringLiteral("select count(*) db from work_item where job_id = :j and coalesce(complete_quantity, 0) > 0"),
            {{"j", integer(p.at(1))}});
        return QJsonValue(QJsonObject{{QStringLiteral("db"), issued.value(QStringLiteral("db"))},
                                      {QStringLiteral("wkstat_id"), to.value(QStringLiteral("wkstat_id"))}});
    });
    server.registerMethod(QStringLiteral("service.delete_change_job"), anyRightOf({"workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        execute(db, QStringLiteral("delete from change_job_temp where job_id = :j"), {{"j", integer(p.at(0))}});
        return QJsonValue();
    });
    // The job-move dialog's rows, under the repair order's right its delete asks too.
    db.requireForCall(QStringLiteral("service.insert_change_job_temp"), {{QStringLiteral("workform_edit")}});
    server.registerMethod(QStringLiteral("service.insert_change_job_temp"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        execute(db, QStringLiteral("insert into change_job_temp (job_id, order_head, deposit) values (:j, :h, :d)"),
                {{"j", integer(p.at(0))}, {"h", p.at(1)}, {"d", p.at(2)}});
        return QJsonValue();
    });
    server.registerMethod(QStringLiteral("service.wkf_q_job_orders"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select h.buyer_order_head_id old_order_head, h.order_deposit_sum old_deposit from "
                           "buyer_order_head h where h.buyer_order_head_id in (select b.buyer_order_head_id from "
                           "buyer_order b, work_item w where b.witem_id = w.witem_id and w.job_id = :j)"),
            bindList({{"j", integer(p.at(0))}})));
    });
    server.registerMethod(QStringLiteral("service.get_change_job_temp_results"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(QStringLiteral("select st_dep_inv_id, new_dep_inv_id, new1_dep_inv_id from "
                                                         "change_job_temp where job_id = :j"),
                                          bindList({{"j", integer(p.at(0))}})));
    });
    server.registerMethod(QStringLiteral("service.get_wkf_id_from_job"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return firstRow(db, QStringLiteral("select wkf_id from job where job_id = :j"), {{"j", integer(p.at(0))}})
            .value(QStringLiteral("wkf_id"));
    });
    server.registerMethod(QStringLiteral("service.get_witem_orders"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        QJsonArray ids;
        QStringList marks;
        for (const QString &part : text(p.at(0)).split(u',', Qt::SkipEmptyParts)) {
            const QString name = QStringLiteral("i%1").arg(ids.size() + 1);
            marks << u':' + name;
            ids.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), part.trimmed().toLongLong()}});
        }
        if (ids.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("db"), 0}, {QStringLiteral("old_deposit"), 0}});
        const QJsonObject row = db.executeQuery(
            QStringLiteral("select count(*) db, coalesce(sum(h.order_deposit_sum), 0) old_deposit from buyer_order b, "
                           "buyer_order_head h where h.buyer_order_head_id = b.buyer_order_head_id and b.witem_id in (%1)")
                .arg(marks.join(u',')),
            ids);
        const QJsonArray cells = row.value(QStringLiteral("rows")).toArray().at(0).toArray();
        return QJsonValue(QJsonObject{{QStringLiteral("db"), cells.at(0)}, {QStringLiteral("old_deposit"), cells.at(1)}});
    });
}

} // namespace

const AreaRegistration repairJobsArea("repairorder.jobs", &setupRepairJobs);

} // namespace qiro::server
