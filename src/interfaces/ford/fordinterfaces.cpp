#include "interfaces/ford/fordinterfaces.h"

#include "exchange/common/exchangeservices.h"
#include "interfaces/ford/ecat/fordecat.h"
#include "interfaces/ford/edifact/edifactimporter.h"
#include "interfaces/ford/edifact/edifactimportlog.h"
#include "interfaces/ford/edifact/edifactimportrun.h"
#include "interfaces/ford/edifact/edifactserverimport.h"
#include "interfaces/ford/edix/fordedix.h"
#include "interfaces/ford/fsa/fordfsawindows.h"
#include "interfaces/ford/vmi/fordvmi.h"
#include "interfaces/ford/weekly/fordweeklyreport.h"
#include "interfaces/ford/wltp/fordwltpwindows.h"
#include "interfaces/ford/xfi/fordxfi.h"
#include "interfaces/ford/react/reactsrsend.h"
#include "interfaces/ford/sprint/sprintexchange.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

namespace {

void registerEdifact()
{
    // "Edifact napló" of the menu and the import-status buttons of the EDIFACT imports.
    TModuleOpeners::Register(QStringLiteral("Open_ford_edifact_import_log"), [](QWidget *, const QVariantList &) {
        ShowEdifactImportLog();
        return true;
    });
    // The vehicle billing entry opens the workstation's import with its masks.
    TVehicleSalesServices::ShowEdifactImportLogSlot() = [](QWidget *, int enabledKinds, int tickedKinds) {
        OpenEdifactImporter(enabledKinds, tickedKinds, QString(), QString());
    };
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
        request.enabledKinds = args.value(0, 0xFFFF).toInt();
        request.checkedKinds = args.value(1, 0).toInt();
        request.unattended = args.value(2, false).toBool();
        ShowEdifactServerImport(request);
        return true;
    });
}

} // namespace

void RegisterFordInterfaces()
{
    registerEdifact();
    qiro::ford::RegisterEdifactImportRun();
    qiro::ford::RegisterReactSrExport();
    qiro::ford::RegisterSprint();
    qiro::ford::RegisterFordFsa();
    qiro::ford::RegisterFordXfi();
    qiro::ford::RegisterFordWltp();
    qiro::ford::RegisterWeeklyServiceReport();
    qiro::ford::RegisterEdixExport();
    qiro::ford::RegisterVmiData();
    qiro::ford::RegisterEcat();
}
