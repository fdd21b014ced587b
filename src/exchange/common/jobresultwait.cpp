/*
 * Follows a server job to its end and installs that wait in the job result slot; one status query
 * comes first, and its answer starts the follower.
 */
#include "exchange/common/jobresultwait.h"

#include "base/jsondoc.h"
#include "base/rpcmessage.h"
#include "exchange/core/jobfollow.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

void WaitForServerJobResult(TServerJobWait &request, TZRpcClientDBSession *session)
{
    // Cleared before any return, so a request used again shows no result of an earlier job.
    request.status.clear();
    request.fileName.clear();
    if (!session || request.jobId.isEmpty())
        return;
    QString status;
    try {
        status = JsonReadStr(
            session->Call(QStringLiteral("ClientSupportInterface.get_server_job"), {request.jobId}),
            QStringLiteral("status"));
    } catch (const EZClientDBError &) {
        // A job the server does not show (gone, or another user's) leaves the status empty.
        return;
    }
    qiro::exchange::TJobFollower follower(session, request.jobId, status);
    follower.startWaitMs = 0;
    follower.Run();
    request.status = follower.Status();
    request.fileName = JsonReadStr(follower.Result(), QStringLiteral("file_name"));
}

void InstallServerJobResultWait()
{
    TPartsServices::ShowServerJobResultSlot() = [](TServerJobWait &request) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Without a data module the session stays null, and the wait returns at once with an empty
        // status and file name.
        TZRpcClientDBSession *session = dm ? dm->GetPollSession() : nullptr;
        if (!session && dm)
            session = dm->GetAppSession();
        WaitForServerJobResult(request, session);
    };
}
