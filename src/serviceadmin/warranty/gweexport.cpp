/*
 * Gathers the repair orders that are due for export through five linked queries, turns them into
 * marked text blocks and writes these as one file. The data module holds the statements and hangs
 * under the session's data module, so successive exports share the same query objects and must
 * close and rebind them before use. An export walks from orders to jobs to items and keeps the
 * whole text in memory. Only after the file is committed does it call the server once per order to
 * mark it.
 */
#include "serviceadmin/warranty/gweexport.h"

#include "base/cp1250.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/core/gwefields.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "workshop/wsdata.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace md = qiro::masterdata;
namespace sa = qiro::serviceadmin;

namespace {

// The query comes back closed and without parameter values; the caller binds them and opens it.
std::unique_ptr<TZRpcClientDBQuery> gweQuery(const char *name, const QStringList &sql)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->Name = QLatin1String(name);
    q->SetSession(md::RegisterSession());
    q->SetSql(sql);
    return q;
}

// RecNo counts from 1 while ValueAt takes a row index from 0, so record 1 is read as row 0. A
// column the result lacks gives an invalid QVariant, which the callers turn into empty text or 0
// instead of an error.
QVariant gweValue(const TZRpcClientDBQuery &q, const char *field)
{
    const TField *f = q.FindField(QLatin1String(field));
    return f ? q.ValueAt(q.RecNo() - 1, f) : QVariant();
}

QString gweText(const TZRpcClientDBQuery &q, const char *field)
{
    return gweValue(q, field).toString();
}

// Reads the record the query currently stands on, so it belongs inside gweEachRow. A missing
// column gives an invalid time.
QDateTime gweTime(const TZRpcClientDBQuery &q, const char *field)
{
    const TField *f = q.FindField(QLatin1String(field));
    return f ? f->AsDateTime() : QDateTime();
}

// What the manufacturer expects of a negative number is not known: it is written as the
// number rule gives it (zeros before the sign) and noted in the log.
double gweNumber(const TZRpcClientDBQuery &q, const char *field)
{
    // A null or missing value becomes 0 here and is exported as 0 without a log entry.
    const double value = gweValue(q, field).toDouble();
    if (value < 0)
        Logger->InfoFmt(QStringLiteral("GWE export: the negative value %s of %s is written with its sign"),
                        {value, QLatin1String(field)});
    return value;
}

// Every row of an open query in turn.
template <class F> void gweEachRow(TZRpcClientDBQuery &q, F &&body)
{
    // Record numbers run from 1 to RecordCount inclusive. SetRecNo must come before the body,
    // because the value readers take the current record. An empty or closed query runs the body
    // zero times.
    for (int i = 1; q.Active() && i <= q.RecordCount(); ++i) {
        q.SetRecNo(i);
        body(i);
    }
}

} // namespace

TGWEDM::TGWEDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("GWEDM"));
    // The loop goes over the addresses of the members, so each assignment fills the member itself
    // and not a copy.
    for (auto *table : {&TBL_138_PAID_REPAIRS, &TBL_138_RETURNED_REPAIRS, &TBL_138_UNDER_REVIEW_REPAIRS,
                        &TBL_138_DELETED_REPAIRS, &TBL_138_SCHEDULED_FOR_DELETION_REPAIRS,
                        &TBL_138_DEALER_HELD_REPAIRS})
        *table = std::make_unique<TZMemTable>();
    // This condition is shared by all five statements. It needs the work item under the alias i,
    // and it brings in the parameter pwptype_id, which therefore has to be bound before any of
    // them is opened.
    const QString divided = QStringLiteral(
        "exists (select 1 from witem_divide d where d.witem_id = i.witem_id and d.wptype_id = :pwptype_id)");
    // An order qualifies only while its gwe_export_flag is null, which keeps marked orders out of
    // later runs. Null parameters widen the choice: no order number means all orders, no start
    // means from 2000.01.01, no end means up to the server's current time. Car type and advisor
    // are left joins, so an order without them still appears with empty codes, while one without a
    // matching prefix row drops out.
    q_repair_visit_data = gweQuery(
        "q_repair_visit_data",
        {QStringLiteral("select distinct w.wkf_id, w.wkf_prefix, w.wkf_year, w.wkf_serial, w.cre_date, w.close_date "
                        "repair_date, w.km_no no_distance, w.guar_request, c.vin_number vin, ct.code model_code, "
                        "cl.cus_link_id receptionist_id, cl.gwe_user_id receptionist_code, p.variable_symbol"),
         QStringLiteral("from workform w join car c on c.car_id = w.car_id left join car_type ct on ct.cartype_id = "
                        "c.cartype_id left join cus_link cl on cl.cus_link_id = w.advisor join prefix p on "
                        "p.prefix_value = w.wkf_prefix and p.site_id = w.site_id"),
         QStringLiteral("where exists (select 1 from job j join work_item i on i.job_id = j.job_id where j.wkf_id = "
                        "w.wkf_id and j.gwe_repair_data_type is not null and ") +
             divided + u')',
         QStringLiteral("and w.gwe_export_flag is null and w.brand_id in (select brand_id from ncar_brand where "
                        "upper(brand) = 'FORD')"),
         QStringLiteral("and w.close_date >= nvl(:pdate_from, to_date('2000.01.01', 'yyyy.mm.dd')) and w.close_date "
                        "<= nvl(:pdate_to, sysdate)"),
         QStringLiteral("and (:pwkf_id is null or w.wkf_id = :pwkf_id)")});
    q_repair_detail_data = gweQuery(
        "q_repair_detail_data",
        {QStringLiteral("select distinct j.job_id, j.gwe_repair_data_type, j.cre_date from job j where j.wkf_id = "
                        ":pwkf_id and exists (select 1 from work_item i where i.job_id = j.job_id and ") +
         divided + u')'});
    // The inner join on article leaves out items with no article record. The job and the order are
    // both checked, so a job number from another order returns nothing.
    q_parts_data = gweQuery(
        "q_parts_data",
        {QStringLiteral("select distinct i.job_id, i.witem_id, i.art_id, i.quantity part_quantity, i.description "
                        "part_description, a.art_number part_number_base, i.item_date cre_date from work_item i join "
                        "job j on j.job_id = i.job_id join article a on a.art_id = i.art_id where i.job_id = :pjob_id "
                        "and j.wkf_id = :pwkf_id and i.witype_id = :pwitype_id and ") +
         divided});
    // The technician code comes from a scalar subquery: no matching worker code gives null and the
    // labour row stays, but more than one matching row makes the statement fail.
    q_labour_data = gweQuery(
        "q_labour_data",
        {QStringLiteral("select distinct i.job_id, i.witem_id, i.quantity labour_quantity, i.description "
                        "labour_description, i.price labour_rate, GET_LON_FOR_GWE(NULL, i.labour_code) labour_code, "
                        "i.item_date cre_date, (select wc.worker_code from worker_codes wc where wc.cus_link_id = "
                        "GET_CUS_ID_FOR_GWE_FROM_LABOUR(i.witem_id) and wc.brand_id in (select brand_id from "
                        "ncar_brand where upper(brand) = 'FORD')) technician_code from work_item i join job j on "
                        "j.job_id = i.job_id where i.job_id = :pjob_id and j.wkf_id = :pwkf_id and i.witype_id = "
                        ":pwitype_id and ") +
         divided});
    // Takes what the other two item queries leave: with 1 bound for parts and 2 for labour, an
    // item of type 5 lands here. An item whose type is null fails both comparisons and appears in
    // none of the three.
    q_expense_data = gweQuery(
        "q_expense_data",
        {QStringLiteral("select distinct i.job_id, i.witem_id, i.description expense_description, i.price "
                        "expense_total, i.item_date cre_date from work_item i join job j on j.job_id = i.job_id where "
                        "i.job_id = :pjob_id and j.wkf_id = :pwkf_id and i.witype_id <> :pwitype_id_art and "
                        "i.witype_id <> :pwitype_id_lab and ") +
         divided});
}

TGWEDM::~TGWEDM() = default;

void TGWEDM::SetWkfGweExportField(int wkfId, const QString &flag, const QString &identificationNumber)
{
    qiro::workshop::WsProc(QStringLiteral("SET_WKF_GWE_EXPORT_FIELD"),
                           {{QStringLiteral("pwkf_id"), wkfId},
                            {QStringLiteral("pgwe_export_flag"), flag},
                            {QStringLiteral("pgwe_identification_no"), identificationNumber}});
}

TGWEDM *EnsureGWEDataModule()
{
    // Owned by the session's data module, so that it ends with the session.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a session there is no owner for the module and nothing to search, so this stops
    // before either is tried.
    if (!dm)
        throw std::runtime_error("There is no session.");
    // The search relies on the object name set in the TGWEDM constructor; if the two names differ,
    // every call would create another module.
    if (auto *existing = dm->findChild<TGWEDM *>(QStringLiteral("GWEDM"), Qt::FindDirectChildrenOnly))
        return existing;
    return new TGWEDM(dm);
}

void GweExportWorkforms(const QString &fileName, int wkfId, const QDateTime &from, const QDateTime &to)
{
    TGWEDM *gwe = EnsureGWEDataModule();
    TZRpcClientDBQuery &visits = *gwe->q_repair_visit_data;
    // The query is shared by the whole session, and an earlier run that ended in an exception may
    // have left it open.
    visits.Close();
    md::SetRegisterParam(visits, QStringLiteral("pwptype_id"), 3);
    // Order number 0 and invalid dates are bound as null, which the statement reads as no
    // restriction.
    md::SetRegisterParam(visits, QStringLiteral("pwkf_id"), wkfId != 0 ? QVariant(wkfId) : QVariant());
    md::SetRegisterParam(visits, QStringLiteral("pdate_from"), from.isValid() ? QVariant(from) : QVariant());
    md::SetRegisterParam(visits, QStringLiteral("pdate_to"), to.isValid() ? QVariant(to) : QVariant());
    visits.Open();
    if (visits.IsEmpty()) {
        visits.Close();
        qiro::workshop::WsMessage(2102450, QStringLiteral("There is no workform to export !"));
        return;
    }
    QString question = GetLangText(2102449, QStringLiteral("Are you sure to export the \"%d\" workform ?"));
    // The placeholder is replaced as text, so a translation must keep %d exactly. With 12 rows
    // found the question names "12".
    question.replace(QLatin1String("%d"), QString::number(visits.RecordCount()));
    if (!qiro::workshop::WsAsk(0, question)) {
        visits.Close();
        return;
    }
    // No null check is needed: EnsureGWEDataModule has already thrown if the data module is
    // absent.
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString dealer = sa::GweDealerCode(dm->OwnSiteData().self_dealer_code);
    const QString suffix = sa::GweDealerSuffix(dm->OwnSiteData().self_dealer_code_suffix);
    QStringList lines{QStringLiteral("DLRHDR")};
    // The orders to mark once the file is complete, with their identification numbers.
    QList<std::pair<int, QString>> exported;
    gweEachRow(visits, [&](int) {
        const QDateTime created = gweTime(visits, "CRE_DATE");
        const int order = gweValue(visits, "WKF_ID").toInt();
        const QString claim = gweText(visits, "GUAR_REQUEST").trimmed();
        // A warranty request number on the order takes precedence; only a blank one is replaced by
        // a number built from variable symbol, serial and year. The same value goes into the job
        // records and later to the server with the mark.
        const QString ident = !claim.isEmpty()
                                  ? claim
                                  : sa::GweIdentificationNumber(gweText(visits, "VARIABLE_SYMBOL"),
                                                                gweValue(visits, "WKF_SERIAL").toInt(),
                                                                gweValue(visits, "WKF_YEAR").toInt());
        sa::TGweVisit visit;
        visit.visitKey = sa::GweRepairVisitKey(dealer, created);
        visit.dealerCode = dealer;
        visit.dealerSuffix = suffix;
        visit.repairDate = gweTime(visits, "REPAIR_DATE");
        visit.distance = gweNumber(visits, "NO_DISTANCE");
        visit.vin = gweText(visits, "VIN");
        visit.modelCode = gweText(visits, "MODEL_CODE");
        visit.receptionistCode = gweText(visits, "RECEPTIONIST_CODE");
        // Blocks follow one another and are not nested: the visit block ends before its jobs
        // begin, and the keys tie them together. One order with one job, two parts and one labour
        // item gives 1 + 3 + 3 + 6 + 3 + 1 = 17 lines, counting DLRHDR and DLREOF.
        lines << QStringLiteral("RVHDR") << sa::GweVisitLine(visit) << QStringLiteral("RVEOF");
        TZRpcClientDBQuery &details = *gwe->q_repair_detail_data;
        // One detail query serves all orders, so it is closed and bound again for each of them.
        details.Close();
        md::SetRegisterParam(details, QStringLiteral("pwptype_id"), 3);
        md::SetRegisterParam(details, QStringLiteral("pwkf_id"), order);
        details.Open();
        gweEachRow(details, [&](int jobRow) {
            const QDateTime jobCreated = gweTime(details, "CRE_DATE");
            sa::TGweDetail detail;
            detail.visitKey = visit.visitKey;
            detail.repairDataType = sa::GweRepairDataType(gweText(details, "GWE_REPAIR_DATA_TYPE"));
            detail.detailKey = sa::GweRepairDetailKey(detail.repairDataType, jobCreated);
            detail.identificationNumber = ident;
            detail.row = jobRow;
            detail.created = jobCreated;
            lines << QStringLiteral("RDHDR") << sa::GweDetailRecord(detail) << QStringLiteral("RDEOF");
            const QVariant job = gweValue(details, "JOB_ID");
            // Runs one item query for the current job and wraps every row in its own head and tail
            // line. The type parameters are passed in because parts and labour select one type
            // while expenses exclude two.
            const auto items = [&](TZRpcClientDBQuery &q, const QList<std::pair<QString, int>> &types,
                                   const QString &head, const QString &tail, auto &&line) {
                q.Close();
                md::SetRegisterParam(q, QStringLiteral("pwptype_id"), 3);
                md::SetRegisterParam(q, QStringLiteral("pwkf_id"), order);
                md::SetRegisterParam(q, QStringLiteral("pjob_id"), job);
                for (const auto &[name, value] : types)
                    md::SetRegisterParam(q, name, value);
                q.Open();
                gweEachRow(q, [&](int row) {
                    // The row number restarts at 1 for each query and job. It is passed along with
                    // the item date, so two items of the same date are still told apart.
                    const sa::TGweItemKeys keys{visit.visitKey, detail.detailKey,
                                                sa::GweLineKey(gweTime(q, "CRE_DATE"), row)};
                    lines << head << line(q, keys) << tail;
                });
                q.Close();
            };
            items(*gwe->q_parts_data, {{QStringLiteral("pwitype_id"), 1}}, QStringLiteral("PRTHDR"),
                  QStringLiteral("PRTEOF"), [](TZRpcClientDBQuery &q, const sa::TGweItemKeys &k) {
                      return sa::GwePartLine(k, gweText(q, "PART_NUMBER_BASE"), gweNumber(q, "PART_QUANTITY"),
                                             gweText(q, "PART_DESCRIPTION"));
                  });
            items(*gwe->q_labour_data, {{QStringLiteral("pwitype_id"), 2}}, QStringLiteral("LABHDR"),
                  QStringLiteral("LABEOF"), [](TZRpcClientDBQuery &q, const sa::TGweItemKeys &k) {
                      return sa::GweLabourLine(k, gweText(q, "LABOUR_CODE"), gweNumber(q, "LABOUR_QUANTITY"),
                                               gweNumber(q, "LABOUR_RATE"), gweText(q, "LABOUR_DESCRIPTION"),
                                               gweText(q, "TECHNICIAN_CODE"));
                  });
            items(*gwe->q_expense_data, {{QStringLiteral("pwitype_id_art"), 1}, {QStringLiteral("pwitype_id_lab"), 2}},
                  QStringLiteral("EXPHDR"), QStringLiteral("EXPEOF"),
                  [](TZRpcClientDBQuery &q, const sa::TGweItemKeys &k) {
                      return sa::GweExpenseLine(k, gweNumber(q, "EXPENSE_TOTAL"),
                                                gweText(q, "EXPENSE_DESCRIPTION"));
                  });
        });
        details.Close();
        // Only remembered here; marking now would flag an order whose file might still fail to be
        // written.
        exported << std::pair{order, ident};
    });
    visits.Close();
    lines << QStringLiteral("DLREOF");
    QByteArray bytes;
    // Every line, the last included, ends with CR LF. The file is opened without text mode, so
    // these bytes reach the disk unchanged.
    for (const QString &line : lines)
        bytes += UnicodeToCp1250(line) + "\r\n";
    // The file stands complete under its name before any order is marked: a failure
    // leaves neither a file nor a marked order.
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and puts it under the final name only in commit. If
    // opening, writing or committing fails, an existing file of that name keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("The file %1 cannot be written: %2").arg(fileName, file.errorString()));
    QStringList notMarked;
    QString reason;
    for (const auto &[order, ident] : exported) {
        // Each order has its own try, so one refused mark does not stop the rest. All failed
        // numbers are collected, but only the last error text is kept.
        try {
            gwe->SetWkfGweExportField(order, QStringLiteral("y"), ident);
        } catch (const std::exception &e) {
            notMarked << ident;
            reason = QString::fromUtf8(e.what());
        }
    }
    // The file stays in place at this point. The message lists the identification numbers because
    // these orders are in the file although their marking failed.
    if (!notMarked.isEmpty())
        throw Exception(QStringLiteral("The file %1 was written, but these repair orders were not marked as exported: "
                                       "%2 (%3)")
                            .arg(fileName, notMarked.join(QStringLiteral(", ")), reason));
}
