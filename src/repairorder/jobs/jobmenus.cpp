#include "repairorder/jobs/jobmenus.h"

#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "documents/output/bigquestion.h"
#include "repairorder/core/jobrules.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/fluids.h"
#include "workshop/wsdata.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

Tdata_mod *jmnDm()
{
    return Tdata_mod::Instance();
}

QVariant jmnOptional(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant jmnField(const TDataSet *rows, const char *name)
{
    if (!rows || !rows->Active() || rows->IsEmpty())
        return QVariant();
    const TField *f = rows->FindField(QString::fromLatin1(name));
    return f ? f->Value() : QVariant();
}

// A refusal of the menu write as its text says it, the server's words where it has none.
void jmnShowFcjRefusal(const EZClientDBError &e)
{
    const int textId = JobFcjWriteErrorTextId(e.ErrorCode());
    const QString server = QString::fromUtf8(e.what());
    switch (textId) {
    case -1:
        throw e;
    case 0:
        Tdata_mod::ShowOraErrorFormatted(server, e.ErrorCode(), 1000996, QStringLiteral("%s"));
        return;
    case 1012065:
        Tdata_mod::ShowOraErrorFormatted(server, e.ErrorCode(), 1012065, QStringLiteral("A menü nem vehető fel: %s %s"));
        return;
    default:
        WsMessage(textId, server);
    }
}

} // namespace

bool WriteFcjMenuJob(TFcjMenuJobWrite &r)
{
    r.jobId = 0;
    QString fixMode = r.useFixPrice;
    if (r.menuFixedPrice > 0 && r.useFixPrice == QLatin1String("a")) {
        const int answer = BigQuestionText(
            r.owner, GetLangText(1012754, QStringLiteral("A menünek fix ára van. Melyik árat alkalmazza?")), QString(),
            QString(), true, false, false, GetLangText(2001073, QStringLiteral("Fix ár")), QString(),
            GetLangText(1012751, QStringLiteral("kalkulált ár")), 1, 0, 2, 1);
        fixMode = answer == 1 ? QStringLiteral("f") : QStringLiteral("a");
    }
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("WRITE_FCJ_JOB"),
                     {{QStringLiteral("pWKFID"), r.workOrderId},
                      {QStringLiteral("pADV_BOOK_ID"), QVariant()},
                      {QStringLiteral("pFCJID"), r.menuId},
                      {QStringLiteral("pCUS_ID"), jmnOptional(r.payerId)},
                      {QStringLiteral("pLANG"), WsLangId()},
                      {QStringLiteral("pDEFSUP"), jmnOptional(WsInt(QStringLiteral("def_sup")))},
                      {QStringLiteral("pWPTYPE_ID"), QVariant()},
                      {QStringLiteral("pNCAR_TARTOZEK_ID"), QVariant()},
                      {QStringLiteral("FROMSTR"), GetLangText(1005613, QStringLiteral("%s -tól"))},
                      {QStringLiteral("TOSTR"), GetLangText(1005614, QStringLiteral("%s -ig"))},
                      {QStringLiteral("SHORTDATEFORMAT"), TFormatSettings::Current().ShortDateFormat},
                      {QStringLiteral("pORDERHEAD"), jmnOptional(r.orderHead)},
                      {QStringLiteral("puse_fix_price"), fixMode},
                      {QStringLiteral("pprefix"), r.prefix},
                      {QStringLiteral("PCOMMIT"), QStringLiteral("y")}},
                     {QStringLiteral("pJOBITEM"), QStringLiteral("pORDERHEAD")});
    } catch (const EZClientDBError &e) {
        jmnShowFcjRefusal(e);
        return false;
    }
    r.jobId = out.value(QStringLiteral("pJOBITEM")).toInt();
    r.orderHead = out.value(QStringLiteral("pORDERHEAD")).toInt();
    return r.jobId > 0;
}

bool WriteLabourFromProductiveTimes(TProdTimeLabour &r)
{
    TJobProductiveTimes times;
    times.owner = r.owner;
    times.jobId = r.jobId;
    times.workOrderId = r.workOrderId;
    times.jobDescription = r.jobDescription;
    times.vin = r.vin;
    times.workOrderText = r.workOrderText;
    if (!TRepairOrderNeighbours::ShowJobProductiveTimes(times) || times.chosen.isEmpty())
        return false;
    if (r.labourCategoryId <= 0)
        r.labourCategoryId = r.defaultLabourCategoryId;
    QStringList ids;
    for (int id : times.chosen)
        ids << QString::number(id);
    try {
        WsProc(QStringLiteral("write_work_item_by_prodtimes"),
               {{QStringLiteral("pwitem_id"), QVariant()},
                {QStringLiteral("pt_ids"), ids.join(u',')},
                {QStringLiteral("pjob_id"), r.jobId},
                {QStringLiteral("pcat_id"), jmnOptional(r.labourCategoryId)},
                {QStringLiteral("pcus_id"), jmnOptional(r.payerId)},
                {QStringLiteral("pvhc_age_category_id"), jmnOptional(r.vehicleAgeCategory)}});
    } catch (const EZClientDBError &e) {
        if (e.ErrorCode() != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), e.ErrorCode(), 1000996, QStringLiteral("%s"));
        return false;
    }
    return true;
}

bool ResolveJobFluidLines(TJobFluidLines &r)
{
    r.jobDeleted = false;
    // The caller's rows when they show the job, else the job's own.
    std::unique_ptr<TZRpcClientDBQuery> own;
    TDataSet *rows = r.items;
    if (!rows || !rows->Active() || jmnField(rows, "JOB_ID").toInt() != r.jobId) {
        auto *rpc = dynamic_cast<TZRpcClientDBQuery *>(rows);
        if (!rpc) {
            own = std::make_unique<TZRpcClientDBQuery>();
            rpc = own.get();
        }
        rpc->LoadJsonResult(WsCall(QStringLiteral("service.get_wkf_item_list"), {r.jobId, 0}));
        rows = rpc;
    }
    QList<int> fluids;
    const int keep = rows->RecNo();
    for (rows->First(); !rows->Eof(); rows->Next())
        if (jmnField(rows, "WITYPE_ID").toInt() == 6)
            fluids << jmnField(rows, "WITEM_ID").toInt();
    if (keep > 0 && keep <= rows->RecordCount())
        rows->SetRecNo(keep);
    for (int item : fluids) {
        if (!rows->Locate(QStringLiteral("WITEM_ID"), item, {}))
            continue;
        if (ChooseFluidPart(rows, r.jobId, r.payerId, r.carGuid, r.vehicleAgeCategory))
            continue;
        if (!r.newJob) {
            WsMessage(0, QStringLiteral("A folyadék tétel nincs alkatrészhez rendelve, a munka a folyadékkal együtt "
                                        "megmarad."));
            return false;
        }
        // A menu job is added whole or not at all: no open fluid line stays behind.
        WsProc(QStringLiteral("DELETE_JOB"),
               {{QStringLiteral("pjob"), r.jobId},
                {QStringLiteral("puser"), jmnDm() ? jmnDm()->LoggedUserData().id : 0},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
        r.jobDeleted = true;
        return false;
    }
    return true;
}
