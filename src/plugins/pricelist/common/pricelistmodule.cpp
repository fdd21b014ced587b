#include "plugins/pricelist/common/pricelistmodule.h"

#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/ui/nuxomainfrm.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>

namespace {

// The client's default VAT, registration-tax VAT and statistical codes of new vehicles, for a
// passenger car (class 0) and a commercial vehicle (class 1); the commercial registration tax
// keeps none.
void TakeVehicleDefaultTaxes(Tdata_mod *dm)
{
    nuxo::TPluginShared &shared = nuxo::PluginShared();
    for (const int vehicleClass : {0, 1}) {
        TVhcDefaultTaxDetails details;
        dm->GetVehicleDefaultTaxes(vehicleClass, details);
        shared.DefaultTaxIds[vehicleClass][0] = details.taxId;
        if (vehicleClass == 0)
            shared.DefaultTaxIds[0][1] = details.regTaxId;
        shared.DefaultKshIds[vehicleClass] = details.kshId;
    }
}

} // namespace

void RegisterPriceListModule()
{
    // The client's maintenance entry has checked the make and holds the range's lock.
    TModuleOpeners::Register(QStringLiteral("ShowVehiclePriceListPlugin"), [](QWidget *, const QVariantList &args) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            TakeVehicleDefaultTaxes(dm);
            // The import's database side works on the make the main window has chosen.
            nuxo::PluginShared().ActiveBrandId = dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : -1;
        }
        nuxo::PluginShared().RunningAsModule = args.value(1, true).toBool() ? 1 : 0;
        nuxo::PluginShared().HostWindow = QApplication::activeWindow();
        nuxo::ShowPriceListPlugin();
        return true;
    });
}
