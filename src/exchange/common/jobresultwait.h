#pragma once
// Waiting for a server job without a window: the default of TPartsServices::ShowServerJobResult.

struct TServerJobWait;
class TZRpcClientDBSession;

// Follows the job on the session until it ends; the request gets its last status and
// the result file the job reported.
void WaitForServerJobResult(TServerJobWait &request, TZRpcClientDBSession *session);
// Fills ShowServerJobResult with the wait on the core's poll session (the application
// session where there is none).
void InstallServerJobResultWait();
