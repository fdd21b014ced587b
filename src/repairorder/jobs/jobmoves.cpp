/*
 * Moves a whole job to another repair order, or chosen work items to another job, by server calls,
 * asking the user for the target and for the deposit amount that goes along. Both moves return an
 * untouched result when no target is chosen, and report handled server errors as failed while
 * letting the rest through as exceptions. Invoice ids that come back from the server are gathered
 * and shown through ShowDepositInvoices.
 */
#include "repairorder/jobs/jobmoves.h"

#include "base/decimal.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/sell/sellform.h"
#include "repairorder/core/jobrules.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "workshop/repairorderparts.h"
#include "workshop/wsdata.h"

#include <QVariantList>
#include <QVariantMap>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

// The rows of a call answering a data set: each row as a map of lower-case names.
QList<QVariantMap> jmRows(const QVariant &reply)
{
    QList<QVariantMap> rows;
    TZRpcClientDBDataset set;
    set.LoadJsonResult(reply);
    // A reply that opens no data set gives an empty list, so the callers' loops simply do not run.
    if (!set.Active())
        return rows;
    for (set.First(); !set.Eof(); set.Next()) {
        // Lower-case keys let the callers look fields up by one spelling, whatever case the server
        // answers in: OLD_DEPOSIT is found as old_deposit.
        QVariantMap row;
        for (int i = 0; i < set.FieldCount(); ++i)
            row.insert(set.Fields(i)->FieldName().toLower(), set.Fields(i)->Value());
        rows << row;
    }
    return rows;
}

Tdata_mod *jmDm()
{
    return Tdata_mod::Instance();
}

int jmDecimals()
{
    // Two decimals are used while there is no data module.
    return jmDm() ? jmDm()->DefaultCurrencyData().currency_decimal : 2;
}

int jmUser()
{
    return jmDm() ? jmDm()->LoggedUserData().id : 0;
}

} // namespace

void ShowDepositInvoices(QWidget *owner, const QList<int> &invoices)
{
    if (jmDm() && jmDm()->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier")))
        return;
    for (int invoice : invoices) {
        if (invoice == 0)
            continue;
        int shown = invoice;
        ShowSellInvoice(owner, 0, shown, QString(), false, true, false, false, false, false, 0, false, false, QString());
    }
}

// The server calls build on each other: the check runs before the delete and insert calls, the
// deposits are put down for the job before CHANGE_JOB_WORKFORM runs, and its results are read
// after it.
TJobMoveResult MoveJobToOtherWorkform(const TJobMoveContext &c, int jobId)
{
    TJobMoveResult result;
    TRepairOrderChoice choice;
    choice.owner = c.owner;
    choice.plate = c.plate;
    choice.vin = c.vin;
    choice.senderWorkOrderId = c.workOrderId;
    // An order in status 2 may choose among orders in 2, 3 and 4; from other statuses the list is
    // 3 and 4.
    choice.statusList = c.workOrderStatus == 2 ? QStringLiteral("2,3,4") : QStringLiteral("3,4");
    const int target = TNeighbourServices::ChooseRepairOrder(choice);
    // Without a positive id, or with the order the job is already in, there is nothing to move and
    // no server call is made.
    if (target <= 0 || target == c.workOrderId)
        return result;
    const QVariantMap check = WsAnswerMap(WsCall(QStringLiteral("service.verify_change_job"), {target, jobId}));
    if (check.value(QStringLiteral("wkstat_id")).toInt() == 3 && check.value(QStringLiteral("db")).toInt() > 0) {
        WsMessage(1011366, QStringLiteral("A munka nem helyezhető át: a cél munkalapon alkatrészre várnak."));
        return result;
    }
    WsCall(QStringLiteral("service.delete_change_job"), {jobId});
    for (const QVariantMap &order : jmRows(WsCall(QStringLiteral("service.wkf_q_job_orders"), {jobId}))) {
        const qiro::Decimal deposit = qiro::Decimal::FromVariant(order.value(QStringLiteral("old_deposit")));
        // Orders without a deposit are passed over without a question. With an old deposit of
        // 50000 the user is asked; an answer of 20000 is written for the order, an answer of 0
        // writes nothing.
        if (deposit == qiro::Decimal())
            continue;
        const qiro::Decimal moved =
            AskDepositAmount(c.owner, GetLangText(1003814, QStringLiteral("Az előleg átvihető összege")), deposit);
        if (moved != qiro::Decimal())
            WsCall(QStringLiteral("service.insert_change_job_temp"),
                   {jobId, order.value(QStringLiteral("old_order_head")), moved.ToDouble()});
    }
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("CHANGE_JOB_WORKFORM"),
                     {{QStringLiteral("jobid"), jobId},
                      {QStringLiteral("wkfid"), target},
                      {QStringLiteral("PUSER"), jmUser()},
                      {QStringLiteral("pdec"), jmDecimals()}},
                     {QStringLiteral("new_status")});
    } catch (const EZClientDBError &e) {
        // Three refusals are explained to the user and returned as failed with moved still false;
        // another code is thrown on, and the caller then gets no result.
        result.failed = true;
        if (e.ErrorCode() == -20900)
            Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), e.ErrorCode(), 1000996, QStringLiteral("%s"));
        else if (e.ErrorCode() == -20056)
            WsMessage(1013271, QStringLiteral("A cél munkalap lezárt, a munka nem helyezhető át."));
        else if (e.ErrorCode() == -20055)
            WsMessage(1013270, QStringLiteral("A munka számlázott tételt tartalmaz, nem helyezhető át."));
        else
            throw;
        return result;
    }
    result.moved = true;
    QList<int> invoices;
    // A row can name up to three invoices; a missing or null id turns into 0, which
    // ShowDepositInvoices skips.
    for (const QVariantMap &row : jmRows(WsCall(QStringLiteral("service.get_change_job_temp_results"), {jobId})))
        for (const char *key : {"st_dep_inv_id", "new_dep_inv_id", "new1_dep_inv_id"})
            invoices << row.value(QString::fromLatin1(key)).toInt();
    ShowDepositInvoices(c.owner, invoices);
    const int status = out.value(QStringLiteral("new_status")).toInt();
    // With the order in status 3, an answer of 3 or none leaves newStatus at 0, an answer of 4
    // sets it to 4.
    if (status != 0 && status != c.workOrderStatus)
        result.newStatus = status;
    return result;
}

TJobMoveResult MoveItemsToOtherJob(const TJobMoveContext &c, int currentJobId, const QList<int> &itemIds)
{
    TJobMoveResult result;
    const int job = ChooseRepairOrderJob(currentJobId, c.workOrderId, c.workOrderStatus, c.workOrderNumber, c.plate,
                                         c.vin, c.workOrderId, c.owner);
    if (job <= 0 || itemIds.isEmpty())
        return result;
    const int targetWorkOrder = WsCall(QStringLiteral("service.get_wkf_id_from_job"), {job}).toInt();
    const QVariantMap orders = WsAnswerMap(WsCall(QStringLiteral("service.get_witem_orders"), {JobIdList(itemIds)}));
    const qiro::Decimal oldDeposit = qiro::Decimal::FromVariant(orders.value(QStringLiteral("old_deposit")));
    const int orderCount = orders.value(QStringLiteral("db")).toInt();
    const bool single = itemIds.size() == 1;
    qiro::Decimal deposit;
    // Deposits of several buyer orders are not carried: the items move without one.
    bool withoutDeposit = false;
    // The deposit matters when the items leave their repair order and have one. A single item with
    // one buyer order asks for the amount; more than one order drops the deposit with a message.
    if (targetWorkOrder != c.workOrderId && oldDeposit != qiro::Decimal()) {
        if (single && orderCount == 1) {
            deposit = AskDepositAmount(c.owner, GetLangText(1003812, QStringLiteral("Az előleg átvihető összege")),
                                       oldDeposit);
        } else if (orderCount > 1) {
            WsMessage(1012101, QStringLiteral("Több vevői rendelés előlege nem vihető át, a tételek előleg nélkül "
                                              "kerülnek át."));
            withoutDeposit = true;
        }
    }
    // The ids go to the server in batches. When a later batch is refused after an earlier one went
    // through, the result has both moved and failed set.
    for (const QList<int> &batch : JobIdBatches(itemIds)) {
        QVariantMap answer;
        try {
            // A named-value document: the session sends a plain map as no object.
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("pstore_id_s"), JobIdList(batch));
            JsonPut(doc, QStringLiteral("jobid"), job);
            JsonPut(doc, QStringLiteral("pdec"), jmDecimals());
            JsonPut(doc, QStringLiteral("puser"), jmUser());
            // With several items the field is left out, since an amount is asked for a single item
            // alone.
            if (single && !withoutDeposit)
                JsonPut(doc, QStringLiteral("deposit"), deposit.ToDouble());
            answer = WsAnswerMap(WsCall(QStringLiteral("service.change_jobs"), {doc}));
        } catch (const EZClientDBError &e) {
            result.failed = true;
            if (e.ErrorCode() == -20900)
                Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), e.ErrorCode(), 1000996,
                                                 QStringLiteral("%s"));
            else if (e.ErrorCode() == 100 || e.ErrorCode() == -100)
                TInvoicingServices::HandleNavOnlineInvoiceError(QString::fromUtf8(e.what()));
            else
                throw;
            return result;
        }
        result.moved = true;
        // The count answered is held against the batch: 18 for a batch of 20 brings the message,
        // and so does a missing count, which reads as 0.
        if (answer.value(QStringLiteral("pitem_no")).toInt() < batch.size())
            WsMessage(1013375, QStringLiteral("Nem minden tétel került át a kiválasztott munkára."));
        if (single)
            ShowDepositInvoices(c.owner, {answer.value(QStringLiteral("st_deposit_inv")).toInt(),
                                            answer.value(QStringLiteral("new_deposit_inv")).toInt(),
                                            answer.value(QStringLiteral("new1_deposit_inv")).toInt()});
    }
    return result;
}
