/*
 * Starts the labour-times program for a vehicle and reads its job order back into labour lines of
 * a job. StartEwanLabourTimes and ImportEwanJobOrder are two halves of one exchange and must use
 * the same file names, joborder.txt and joborder_error.txt. The import calls the server once for
 * each position and carries the job id in the target from one call to the next.
 */
#include "repairorder/jobs/jobprograms.h"

#include "repairorder/core/jobrules.h"
#include "base/rpcmessage.h"
#include "repairorder/neighbours.h"
#include "shell/datamod.h"
#include "workshop/ewanapi.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QLocale>
#include <QVariantMap>

bool StartAssyst(QWidget *owner, const QString &vin, const QString &payer, const QString &workOrderNumber,
                 const QString &km, const QString &adviser)
{
    return StartEwanApiWithArguments(owner, vin, QString(), QStringLiteral("WIS-Net"),
                                     qiro::repairorder::JobAssystArguments(payer, workOrderNumber, km, adviser));
}

bool StartEwanLabourTimes(QWidget *owner, const QString &vin)
{
    return StartEwanApi(owner, vin, QStringLiteral(" -D "), QStringLiteral("joborder.txt"),
                        QStringLiteral("joborder_error.txt"), QStringLiteral("WIS-Net"), QStringLiteral(" -ASRA"));
}

int ImportEwanJobOrder(TEwanImportTarget &t)
{
    using namespace qiro::workshop;
    // The pay type goes to the server with the position that makes a new job, so it is needed just
    // then; an existing job sends null for it.
    if (t.jobId == 0 && t.payTypeId <= 0) {
        WsMessage(1000977, QStringLiteral("A fizetési módot meg kell adni!"));
        return 0;
    }
    QStringList codes, descriptions, times, labourIds, secondDescriptions;
    QString warrantyCode;
    bool manualReview = false;
    if (!ReadEwanApiJobOrder(t.vin, QStringLiteral("joborder.txt"), QStringLiteral("joborder_error.txt"), codes,
                             descriptions, times, labourIds, secondDescriptions, warrantyCode, manualReview))
        return 0;
    // The lists run in parallel and codes sets the length; value(i) gives an empty text where
    // another list is shorter.
    for (int i = 0; i < codes.size(); ++i) {
        QString description = descriptions.value(i);
        const QString second = secondDescriptions.value(i);
        // The user is asked about the name when there are two different ones.
        if (!second.isEmpty() && second != description)
            description = TRepairOrderNeighbours::ChooseLaborName(t.owner, labourIds.value(i).toInt(), description, second);
        QVariantMap out;
        try {
            // With jobId 0 the first position sends a description and pay type but no job id; the
            // id that comes back, say 812, goes with the positions after it. A time of "1,5" is
            // read as 1.5, and a text that is no number as 0.
            out = WsProc(QStringLiteral("INSERT_JOBITEM_ECAT"),
                         {{QStringLiteral("pITEM_TYPE"), QStringLiteral("LON")},
                          {QStringLiteral("pJOB_ID"), t.jobId > 0 ? QVariant(t.jobId) : QVariant()},
                          {QStringLiteral("pJOB_DESC"), t.jobId > 0 ? QVariant() : QVariant(t.newJobDescription)},
                          {QStringLiteral("pWPTYPE_ID"), t.jobId > 0 ? QVariant() : QVariant(t.payTypeId)},
                          {QStringLiteral("pITEM_CODE"), codes.value(i)},
                          {QStringLiteral("pITEM_QUANTITY"), QLocale::c().toDouble(QString(times.value(i)).replace(u',', u'.'))},
                          {QStringLiteral("pitemdescription"), description},
                          {QStringLiteral("pLANG_ID"), WsLangId()},
                          {QStringLiteral("pCAT_ID"), t.labourCategoryId > 0 ? QVariant(t.labourCategoryId) : QVariant()},
                          {QStringLiteral("pWKSTAT_ID"), t.status},
                          {QStringLiteral("pWKF_ID"), t.workOrderId},
                          {QStringLiteral("pORDERHEAD"), QVariant()},
                          {QStringLiteral("pCUS_ID"), t.payerId},
                          {QStringLiteral("pupdate_labour"), QStringLiteral("y")},
                          {QStringLiteral("pcommit"), QStringLiteral("y")},
                          {QStringLiteral("pvhc_age_category_id"),
                           t.vehicleAgeCategory > 0 ? QVariant(t.vehicleAgeCategory) : QVariant()},
                          {QStringLiteral("puse_multiplayer"), t.useMultiplier.isEmpty() ? QVariant() : QVariant(t.useMultiplier)}},
                         {QStringLiteral("pJOB_ID")});
        } catch (const EZClientDBError &e) {
            if (e.ErrorCode() != -20900)
                throw;
            Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), e.ErrorCode(), 1000996, QStringLiteral("%s"));
            // This is the id reached so far: 0 when the first position of a new job was refused.
            // The warranty codes are not written on this path.
            return t.jobId;
        }
        t.jobId = out.value(QStringLiteral("pJOB_ID")).toInt();
    }
    if (t.jobId > 0 && !warrantyCode.isEmpty())
        WriteJobWarrantyCodes(t.jobId, warrantyCode, manualReview);
    return t.jobId;
}
