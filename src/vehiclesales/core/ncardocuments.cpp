/*
 * Maps a template code and the deal's condition to a refusal text for the user, where an empty
 * text means permission. NcarTemplatePrintable is derived from that text alone, so a refusal with
 * an empty message would count as printable.
 */
#include "vehiclesales/core/ncardocuments.h"

#include "base/langtext.h"

namespace qiro::vhc {

QString NcarTemplateNotPrintableReason(const QString &templateCode, const TNcarDocumentDeal &deal)
{
    // The literals below are all lower case, so a new code has to be written that way to match.
    const QString code = templateCode.toLower();
    const QString noDeal = GetLangText(0, QStringLiteral("Nincs kiválasztott jármű karton."));
    if (code == QLatin1String("ncar_precontract")) {
        if (!deal.filled)
            return noDeal;
        // State 1 is refused and state 2 passes. The test is by order only, so a deleted deal's 99
        // passes too.
        return deal.storedState > 1
                   ? QString()
                   : GetLangText(0, QStringLiteral("Az előszerződés az előszerződés kötése után "
                                                   "nyomtatható."));
    }
    if (code == QLatin1String("ncar_contract")) {
        if (!deal.filled)
            return noDeal;
        return deal.storedState > 2
                   ? QString()
                   : GetLangText(0, QStringLiteral("A végszerződés a végszerződés kötése után "
                                                   "nyomtatható."));
    }
    if (code == QLatin1String("ncar_release_certificate")) {
        if (!deal.filled)
            return noDeal;
        return deal.storedState > 3 ? QString()
                                    : GetLangText(0, QStringLiteral("Az átadás-átvételi jegyzőkönyv a jármű "
                                                                    "számlázása után nyomtatható."));
    }
    if (code == QLatin1String("ncar_checklist") || code == QLatin1String("ncar_tab_fleetc") ||
        code == QLatin1String("ncar_card_data"))
        return deal.filled ? QString() : noDeal;
    if (code == QLatin1String("ncar_order_list")) {
        if (!deal.filled)
            return noDeal;
        return deal.openedForOrderOnVehiclePage
                   ? QString()
                   : GetLangText(0,
                                 QStringLiteral("A rendelési lista az egy rendelésre megnyitott karton jármű "
                                                "adatok lapjáról nyomtatható."));
    }
    // The quotation's own documents are printed from the quotation.
    if (code == QLatin1String("ncar_bid_ne") || code == QLatin1String("ncar_bid_br"))
        return GetLangText(
            0, QStringLiteral("Az árajánlatot az árajánlat ablakának \"Nyomtat\" gombja nyomtatja "
                              "(Árajánlatok)."));
    // A code that no branch names is printable even when the deal is not filled; a template with a
    // precondition needs its own branch above.
    return QString();
}

bool NcarTemplatePrintable(const QString &templateCode, const TNcarDocumentDeal &deal)
{
    return NcarTemplateNotPrintableReason(templateCode, deal).isEmpty();
}

int NcarTemplateOutput(int templateKind)
{
    // Every kind other than 2, unknown ones included, gives 0.
    return templateKind == 2 ? 1 : 0;
}

} // namespace qiro::vhc
