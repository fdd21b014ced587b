#include "plugins/pricelist/common/pricelistmodule.h"

#include "controls/zfileutil.h"
#include "masterdata/register/masterregister.h"
#include "plugins/pricelist/core/nuxoengine.h"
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
    // The import's files are chosen with the program's file dialog (a file read must exist).
    nuxo::FileChooser() = [](const QString &filter, const QString &folder, bool mustExist) {
        return ChooseFileName(folder, QString(), filter, !mustExist);
    };
    // Names of the program's code tables (the KSH numbers) in the language asked for.
    nuxo::SetNameTranslator([](const QString &table, int recordId, int language, QString &text, int, void *) {
        text = qiro::masterdata::RegisterQueryRow(QStringLiteral("select paramsname(:t, :l, :r) name from dual"),
                                                  {{QStringLiteral("t"), table},
                                                   {QStringLiteral("l"), language},
                                                   {QStringLiteral("r"), recordId}})
                   .value(QStringLiteral("NAME"))
                   .toString();
    });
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
