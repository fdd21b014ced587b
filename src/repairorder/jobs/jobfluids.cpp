/*
 * Remembers the jobs the running operation has written and lets the user choose parts for a job's
 * fluid rows, one after the other. NoteJobCreatedHere puts a job id into a set shared behind a
 * mutex; ResolveJobFluidLines takes it out and by that decides whether a cancelled choice deletes
 * the job or keeps it.
 */
#include "repairorder/jobs/jobfluids.h"

#include "base/langtext.h"
#include "repairorder/jobs/jobdata.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "workshop/fluids.h"
#include "workshop/wsdata.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace qiro::repairorder {
namespace {

QMutex &jflMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<int> &jflCreated()
{
    static QSet<int> jobs;
    return jobs;
}

bool jflTakeCreated(int jobId)
{
    QMutexLocker lock(&jflMutex());
    // QSet::remove answers whether the id was there, so the test and the removal are one step
    // under the lock.
    return jflCreated().remove(jobId);
}

} // namespace

void NoteJobCreatedHere(int jobId)
{
    if (jobId <= 0)
        return;
    QMutexLocker lock(&jflMutex());
    jflCreated().insert(jobId);
}

TJobFluidOutcome ResolveJobFluidLines(const TJobFluidLines &lines)
{
    // Taken before the loop, so the mark is spent even when no row needs a part.
    const bool createdHere = jflTakeCreated(lines.jobId);
    TDataSet *items = lines.items;
    for (int row = 0; items && items->Active() && row < items->RecordCount(); ++row) {
        // Record numbers start at 1: row 0 is record 1.
        items->SetRecNo(row + 1);
        if (JobFieldValue(items, "WITYPE_ID").toInt() != 6)
            continue;
        if (ChooseFluidPart(items, lines.jobId, lines.payerId, lines.carGuid, lines.vehicleAgeCategory))
            continue;
        if (!createdHere) {
            qiro::workshop::WsMessage(
                9513001, QStringLiteral("A folyadék sor alkatrész nélkül marad; a korábban felvett munka megmarad."));
            return TJobFluidOutcome::JobKept;
        }
        qiro::workshop::WsProc(QStringLiteral("DELETE_JOB"),
                               {{QStringLiteral("pjob"), lines.jobId},
                                {QStringLiteral("puser"), Tdata_mod::Instance()->LoggedUserData().id},
                                {QStringLiteral("pcommit"), QStringLiteral("y")}});
        return TJobFluidOutcome::JobDeleted;
    }
    return TJobFluidOutcome::Resolved;
}

} // namespace qiro::repairorder
