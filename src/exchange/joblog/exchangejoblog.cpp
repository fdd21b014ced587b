/*
 * Passes one registration call on to the five job windows, imports and exports that live under
 * exchange/jobs, holding no state itself.
 */
#include "exchange/joblog/exchangejoblog.h"

#include "exchange/jobs/edifactjobs.h"
#include "exchange/jobs/headfields.h"
#include "exchange/jobs/kompaktzoll.h"
#include "exchange/jobs/serverjobsview.h"
#include "exchange/jobs/volvoimport.h"

void RegisterExchangeJobLog()
{
    RegisterServerJobsView();
    RegisterEdifactImportJobs();
    RegisterKompaktZollExport();
    RegisterHeadFieldEditor();
    RegisterVolvoImport();
}
