/*
 * Decides from the brand, the order state and a few settings which export buttons an order shows
 * and where its export goes. Each function works only on the values passed in, and brands are
 * compared as exact upper-case text, so a brand in mixed case matches nothing. Visibility and
 * channel are decided apart: SupplierOrderChannel does not look at the order state, so having a
 * channel does not mean that the button shows.
 */
#include "parts/core/suporderrules.h"

#include <QLatin1String>

bool SupplierOrderExportVisible(const TSupplierOrderExportRules &r)
{
    const bool stateRule = r.orderState == 20 || r.orderState == 30;
    const QString &b = r.brand;
    if (b == u"SUZUKI" || b == u"NISSAN" || b == u"PEUGEOT" || b == u"CITROEN")
        return stateRule;
    if (b == u"HYUNDAI")
        return (r.locality == u"CZ" || r.locality == u"SK") && stateRule;
    if (b == u"KAWASAKI")
        return r.mainDealerCode && r.systemType == u"KAWASAKI" && stateRule;
    if (b == u"FORD" || b == u"VOLVO")
        return (r.orderType == 6 || r.anyOrderToBcm) && stateRule;
    return false;
}

// Unlike the export button for the same brand, this one asks neither for order type 6 nor for
// anyOrderToBcm.
bool SupplierOrderSapVisible(const TSupplierOrderExportRules &r)
{
    return r.brand == u"FORD" && (r.orderState == 20 || r.orderState == 30);
}

QString SupplierOrderExportCaption(const QString &brand)
{
    for (const char *make : {"SUZUKI", "PEUGEOT", "NISSAN", "VOLVO", "KAWASAKI"})
        if (brand == QLatin1String(make))
            return brand.left(1) + brand.mid(1).toLower() + QStringLiteral(" Rendelés");
    if (brand == u"CITROEN")
        return QStringLiteral("Citroen Rendelés");
    return QString();
}

// Portal has to be tested before Rapid, which takes the same brand without further conditions;
// system type 4 therefore ends at Rapid whatever the locality. Sap is not among the results.
TSupplierOrderChannel SupplierOrderChannel(const TSupplierOrderExportRules &r)
{
    const QString &b = r.brand;
    if (b == u"SUZUKI")
        return TSupplierOrderChannel::Suzuki;
    if (b == u"KAWASAKI")
        return TSupplierOrderChannel::Kawasaki;
    if (b == u"HYUNDAI" && (r.locality == u"CZ" || r.locality == u"SK"))
        return TSupplierOrderChannel::CzHyundai;
    if (b == u"FORD" && (r.locality == u"SK" || r.qiroConnect) && r.systemTypeNumber != 4)
        return TSupplierOrderChannel::Portal;
    if (b == u"FORD")
        return TSupplierOrderChannel::Rapid;
    if (b == u"VOLVO")
        return TSupplierOrderChannel::Volvo;
    if (b == u"NISSAN")
        return TSupplierOrderChannel::Nissan;
    if (b == u"PEUGEOT")
        return TSupplierOrderChannel::Peugeot;
    if (b == u"CITROEN")
        return TSupplierOrderChannel::Citroen;
    return TSupplierOrderChannel::None;
}

bool IsSafeOrderFileName(const QString &name)
{
    // The two dots are refused anywhere in the name, so "a..b" fails while "a.b" passes.
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    return true;
}
