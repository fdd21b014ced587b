#include "vehiclesales/core/ncardocuments.h"

namespace qiro::vhc {

bool NcarTemplatePrintable(const QString &templateCode, const TNcarDocumentDeal &deal)
{
    const QString code = templateCode.toLower();
    if (code == QLatin1String("ncar_precontract"))
        return deal.filled && deal.storedState > 1;
    if (code == QLatin1String("ncar_contract"))
        return deal.filled && deal.storedState > 2;
    if (code == QLatin1String("ncar_release_certificate"))
        return deal.filled && deal.storedState > 3;
    if (code == QLatin1String("ncar_checklist") || code == QLatin1String("ncar_tab_fleetc") ||
        code == QLatin1String("ncar_card_data"))
        return deal.filled;
    if (code == QLatin1String("ncar_order_list"))
        return deal.filled && deal.openedForOrderOnVehiclePage;
    // The quotation's own documents are printed from the quotation.
    if (code == QLatin1String("ncar_bid_ne") || code == QLatin1String("ncar_bid_br"))
        return false;
    return true;
}

int NcarTemplateOutput(int templateKind)
{
    return templateKind == 2 ? 1 : 0;
}

} // namespace qiro::vhc
