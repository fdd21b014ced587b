/*
 * Connects an order with an external parts catalogue, by one of two routes picked with the xentry
 * flag. The local route exchanges a shopping list file, the other calls Xentry methods with a JSON
 * document keyed by the order. Start opens the catalogue and ReadParts fetches the result later;
 * for Xentry the object keeps the list id and browser address in between, until DeleteList clears
 * them.
 */
#include "workshop/partscatalogue.h"

#include "base/jsondoc.h"
#include "controls/zcaptionctrls.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "workshop/ewanapi.h"
#include "shell/xentrycalls.h"

#include <QUrl>

namespace {

// Start and ReadParts must use the same file name, or the parts picked are not found.
const QString kShoppingList = QStringLiteral("shoppinglist.xfr");

} // namespace

// True only when an Xentry list was connected. The local route returns false even though the
// catalogue has been called.
bool TPartsCatalogueLink::Start(QWidget *owner, bool xentry, int tempHeadId, const QString &vin)
{
    if (!xentry) {
        // The catalogue writes its shopping list for the vehicle's VIN.
        TModuleOpeners::Call(owner, QStringLiteral("StartEwanApi"),
                             {vin.trimmed(), QStringLiteral(" -S "), kShoppingList + QStringLiteral(" -c "), QString(),
                              QStringLiteral("EPC-Net"), QString()},
                             QStringLiteral("workshop"));
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || tempHeadId <= 0)
        return false;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("order_id"), tempHeadId);
    JsonPut(doc, QStringLiteral("vin_list"), vin.trimmed());
    JsonPut(doc, QStringLiteral("site_id"), dm->OwnSiteId());
    JsonPut(doc, QStringLiteral("daimleruserid"), dm->LoggedUserData().daimleruserid);
    TXentryCall call;
    if (!CallXentryMethod(QStringLiteral("ConnectPartsListAndOrderRequest"), doc, call))
        return false;
    // Kept for the later calls: DeleteList needs the id, EditList the address.
    partsListId = JsonReadStr(call.reply, QStringLiteral("PartsListId"), QString(), false);
    browserUrl = JsonReadStr(call.reply, QStringLiteral("BrowserUrl"), QString(), false);
    EditList();
    return true;
}

// Both lists are emptied before any early return, so old parts never remain. The local route also
// yields descriptions, which are dropped.
bool TPartsCatalogueLink::ReadParts(bool xentry, int tempHeadId, QStringList &parts, QStringList &quantities) const
{
    parts.clear();
    quantities.clear();
    if (!xentry) {
        QStringList descriptions;
        return ReadEwanApiResult(kShoppingList, QString(), parts, descriptions, quantities);
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("order_id"), tempHeadId);
    JsonPut(doc, QStringLiteral("site_id"), dm->OwnSiteId());
    TXentryCall call;
    if (!CallXentryMethod(QStringLiteral("GetDetailsFromPartsSearch"), doc, call))
        return false;
    parts = qiro::documentTexts(JsonReadVar(call.reply, QStringLiteral("partnumbers")));
    quantities = qiro::documentTexts(JsonReadVar(call.reply, QStringLiteral("quantitys")));
    return true;
}

bool TPartsCatalogueLink::DeleteList()
{
    // The id and address are forgotten only after the deletion succeeded, so a failed one can be
    // tried again.
    if (partsListId.isEmpty() || !DeleteXentryPartsList(partsListId))
        return false;
    partsListId.clear();
    browserUrl.clear();
    return true;
}

void TPartsCatalogueLink::EditList() const
{
    if (!browserUrl.isEmpty())
        qiro::OpenUrl(QUrl(browserUrl));
}

// Compares the whole name in any case: "Mercedes" matches, "Mercedes-Benz" does not. An invalid
// QVariant stands for no match or no open brand list.
QVariant CatalogueBrandId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TDataSet *brands = dm ? dm->BrandList() : nullptr;
    if (!brands || !brands->Active())
        return QVariant();
    const TField *name = brands->FindField(QStringLiteral("brand"));
    const TField *id = brands->FindField(QStringLiteral("brand_id"));
    for (int p = 0; name && id && p < brands->RecordCount(); ++p)
        if (brands->ValueAt(p, name).toString().compare(QLatin1String("MERCEDES"), Qt::CaseInsensitive) == 0)
            return brands->ValueAt(p, id);
    return QVariant();
}

// The brand among the system's brands is enough unless main_brand_required is set; then only the
// current brand counts.
bool CatalogueMercedesMode()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto mercedes = [](const QString &text) {
        return text.toUpper().contains(QLatin1String("MERCEDES"));
    };
    return dm && ((mercedes(dm->SystemBrandsStr()) &&
                   !dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) ||
                  mercedes(dm->CurrentBrandName()));
}
