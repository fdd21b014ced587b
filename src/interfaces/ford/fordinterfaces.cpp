/*
 * Connects the Ford windows and imports to the rest of the program through named module openers
 * and exchange slots. RegisterFordInterfaces is the single entry: the local helpers wire EDIFACT,
 * GWE and OWS here, while the other areas bring their own registration function. An opener
 * receives an owner and a positional argument list and answers with a bool; arguments left out
 * fall back to the defaults given at each read.
 */
#include "interfaces/ford/fordinterfaces.h"

#include "exchange/common/exchangeservices.h"
#include "interfaces/ford/ecat/fordecat.h"
#include "interfaces/ford/edifact/edifactimporter.h"
#include "interfaces/ford/edifact/edifactimportlog.h"
#include "interfaces/ford/edifact/edifactimportrun.h"
#include "interfaces/ford/edifact/edifactserverimport.h"
#include "interfaces/ford/esbol/fordesbol.h"
#include "interfaces/ford/vehicledata/vhcupdatefromexcel.h"
#include "interfaces/ford/vista/vistacompare.h"
#include "interfaces/ford/vista/vistaotd.h"
#include "interfaces/ford/gwe/gweimport.h"
#include "interfaces/ford/gwe/gwewindows.h"
#include "interfaces/ford/ows/owsimports.h"
#include "interfaces/ford/edix/fordedix.h"
#include "interfaces/ford/fsa/fordfsawindows.h"
#include "interfaces/ford/vmi/fordvmi.h"
#include "interfaces/ford/weekly/fordweeklyreport.h"
#include "interfaces/ford/dealdocs/ncardealdocs.h"
#include "interfaces/ford/wltp/fordwltpwindows.h"
#include "interfaces/ford/xfi/fordxfi.h"
#include "interfaces/ford/react/reactsrsend.h"
#include "interfaces/ford/sprint/sprintexchange.h"
#include "shell/moduleopeners.h"

namespace {

void registerEdifact()
{
    // "Edifact napló" of the menu and the import-status buttons of the EDIFACT imports.
    for (const char *name : {"Open_ford_edifact_import_log", "ShowEdifactImportStatus"})
        TModuleOpeners::Register(QLatin1String(name), [](QWidget *, const QVariantList &) {
            ShowEdifactImportLog();
            return true;
        });
    // The slot passes the request on unchanged, so its caller sets the owner, the kinds and the
    // unattended flag. The opener further down builds the same request from positional arguments.
    TExchangeServices::ShowEdifactServerImportSlot() = [](const TEdifactServerImport &request) {
        ShowEdifactServerImport(request);
    };
    TExchangeServices::ShowEdifactServerJobSlot() = [](QWidget *owner, const QString &jobId) {
        ShowEdifactServerJob(owner, jobId);
    };
    // The run modes pass the enabled and ticked kinds and the unattended flag.
    TModuleOpeners::Register(QStringLiteral("Tedifact_importer_s_frm"), [](QWidget *owner, const QVariantList &args) {
        TEdifactServerImport request;
        request.owner = owner;
        // The default covers only a missing argument. An empty list gives 0xFFFF, nothing ticked
        // and an attended run; a list holding just 3 gives enabledKinds 3 with the same other two.
        // A value that is present but not numeric becomes 0, not 0xFFFF.
        request.enabledKinds = args.value(0, 0xFFFF).toInt();
        request.checkedKinds = args.value(1, 0).toInt();
        request.unattended = args.value(2, false).toBool();
        ShowEdifactServerImport(request);
        // True says that the call came back, not that the import succeeded.
        return true;
    });
}

// These openers ignore owner and arguments and report true whatever happens in the window.
void registerGwe()
{
    TModuleOpeners::Register(QStringLiteral("Open_ford_gwe_import"), [](QWidget *, const QVariantList &) {
        ShowGweImport();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ford_gwe_data_send"), [](QWidget *, const QVariantList &) {
        OpenGweRepairVisitList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ford_gwe_data_receive"),
                             [](QWidget *, const QVariantList &) {
                                 OpenGweReturnedClaims();
                                 return true;
                             });
}

// Two names lead to each of the two OWS functions. The Open_ names pass false first and answer
// true regardless; the Tford_ names take that flag from the arguments, true by default, and hand
// back the function's own result.
void registerOws()
{
    TModuleOpeners::Register(QStringLiteral("Open_ford_ows_status_import"),
                             [](QWidget *, const QVariantList &args) {
                                 // "(1)" of the menu row is the claim status list with its period.
                                 OpenOwsStatusImport(false, args.value(0, 0).toInt() == 1);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_ford_ows_reconciliation"),
                             [](QWidget *, const QVariantList &) {
                                 OpenOwsReconciliation(false);
                                 return true;
                             });
    // The run modes: true only when every site succeeded and the countdown ran out.
    TModuleOpeners::Register(
        QStringLiteral("Tford_ows_status_import_frm"), [](QWidget *, const QVariantList &args) {
            // The list switch sits at index 1 here but at index 0 for the menu name. The menu's
            // (1) calls (false, true), while (true, 1) here calls (true, true) and an empty list
            // (true, false).
            return OpenOwsStatusImport(args.value(0, true).toBool(), args.value(1, 0).toInt() == 1);
        });
    TModuleOpeners::Register(QStringLiteral("Tford_ows_reconciliation_frm"),
                             [](QWidget *, const QVariantList &args) {
                                 return OpenOwsReconciliation(args.value(0, true).toBool());
                             });
}

} // namespace

// An area whose call is missing from this list leaves its openers and slots unfilled.
void RegisterFordInterfaces()
{
    registerEdifact();
    RegisterFordEsbol();
    RegisterVhcUpdateFromExcel();
    RegisterVistaOtdQuery();
    RegisterVistaCardComparison();
    registerGwe();
    registerOws();
    qiro::ford::RegisterEdifactImportRun();
    qiro::ford::RegisterReactSrExport();
    qiro::ford::RegisterSprint();
    qiro::ford::RegisterFordFsa();
    qiro::ford::RegisterFordXfi();
    qiro::ford::RegisterFordWltp();
    qiro::ford::RegisterNcarDealDocuments();
    qiro::ford::RegisterWeeklyServiceReport();
    qiro::ford::RegisterEdixExport();
    qiro::ford::RegisterVmiData();
    qiro::ford::RegisterEcat();
}
