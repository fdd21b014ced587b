/*
 * Lets the user pick productive times recorded on a job and has the server write labour lines from
 * them in one call, with optional ids of 0 or less sent as null.
 */
#include "repairorder/jobs/jobmenus.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "repairorder/neighbours.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QStringList>

using namespace qiro::workshop;

namespace {

QVariant jmnOptional(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

bool WriteLabourFromProductiveTimes(TProdTimeLabour &r)
{
    TJobProductiveTimes times;
    times.owner = r.owner;
    times.jobId = r.jobId;
    times.workOrderId = r.workOrderId;
    times.jobDescription = r.jobDescription;
    times.vin = r.vin;
    times.workOrderText = r.workOrderText;
    times.choose = true;
    // A dialog that answers false and an empty choice both end here, before the request's category
    // is touched.
    if (!TRepairOrderNeighbours::ShowJobProductiveTimes(times) || times.chosen.isEmpty())
        return false;
    if (r.labourCategoryId <= 0)
        r.labourCategoryId = r.defaultLabourCategoryId;
    // The ids go as one text: 4, 7 and 9 become "4,7,9".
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
        // A refusal with -20900 is shown to the user and answered with false; other database
        // errors go on to the caller.
        if (e.ErrorCode() != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), e.ErrorCode(), 1000996, QStringLiteral("%s"));
        return false;
    }
    return true;
}
