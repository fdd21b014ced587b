/*
 * Runs the registration functions of the exchange area one after another, the job log first, and
 * does nothing else. Each feature brings its own registration function; a new one needs its header
 * included here and its call added to the function below. The calls take no arguments and their
 * outcome is not looked at, so a registration has to deal with its own failures.
 */
#include "exchange/common/exchangemodule.h"

#include "exchange/formats/exchangeformats.h"
#include "exchange/joblog/exchangejoblog.h"
#include "exchange/q2export/q2exportstart.h"
#include "exchange/reports/changelocators.h"
#include "exchange/reports/creditnotelink.h"
#include "exchange/reports/groupsupplierinvoices.h"
#include "exchange/reports/intrastatcz.h"
#include "exchange/reports/pdplimitations.h"
#include "exchange/reports/receptionwindows.h"
#include "exchange/reports/saldoreport.h"
#include "exchange/reports/scannedinvoices.h"
#include "exchange/reports/sitemoves.h"
#include "exchange/reports/stockreports.h"
#include "exchange/reports/voucherpdfexport.h"
#include "exchange/sync/czechpricelist.h"
#include "exchange/sync/syncwindows.h"

void RegisterExchangeModule()
{
    // The job log fills the starters' wait with its waiting mode.
    RegisterExchangeJobLog();
    RegisterExchangeFormats();
    RegisterQ2ExportStart();
    RegisterSaldoReport();
    RegisterIntrastatCZ();
    RegisterScannedInvoices();
    RegisterSiteMoves();
    RegisterGroupSupplierInvoices();
    RegisterSyncWindows();
    RegisterCzechPriceListImport();
    RegisterCreditNoteLink();
    RegisterReceptionWindows();
    RegisterPdpLimitations();
    RegisterVoucherPdfExport();
    RegisterChangeLocators();
    RegisterStockReports();
}
