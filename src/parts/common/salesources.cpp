#include "parts/common/salesources.h"

#include "parts/common/partsservices.h"
#include "shell/datamod.h"

#include <QList>

namespace qiro::parts {

namespace {

QStringList ssIds(const QList<int> &ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out;
}

} // namespace

bool ChooseSaleStockRows(QWidget *owner, int defaultStockId, QStringList &ids, bool &wholeRows)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TStoreListChoice choice;
    choice.owner = owner;
    choice.siteId = dm->OwnSiteId();
    choice.storeKinds = QStringLiteral("4\n6\n7");
    choice.changePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    choice.stockId = defaultStockId;
    if (!TPartsServices::OpenStoreListChooser(choice) || choice.chosen.isEmpty())
        return false;
    ids = ssIds(choice.chosen);
    wholeRows = choice.fullStock;
    return true;
}

bool ChooseSaleOrderItems(QWidget *owner, const TSaleOrderChoice &choice, QStringList &ids)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TBuyerOrdersRequest request;
    request.owner = owner;
    request.customerId = choice.customerId;
    request.customerText = choice.customerText;
    request.orderTypes = QStringLiteral("1,13,15");
    request.notReserved = dm->GetSysParamFlag(QStringLiteral("sell_not_reserved_orders"));
    request.differentCustomer = choice.otherCustomersOrders;
    request.stateMask = choice.pressed && request.notReserved ? 30 : 24;
    request.stateLocked = choice.statesLocked;
    if (!TPartsServices::ShowBuyerOrders(request) || request.chosen.isEmpty())
        return false;
    ids = ssIds(request.chosen);
    return true;
}

bool ChooseSaleTenderItems(QWidget *owner, int customerId, const QString &customerText, QStringList &ids)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && ChooseSaleTenderItems(owner, dm->OwnSiteId(), customerId, customerText, ids);
}

bool ChooseSaleTenderItems(QWidget *owner, int siteId, int customerId, const QString &customerText, QStringList &ids)
{
    TTenderItemsChoice choice;
    choice.owner = owner;
    choice.siteId = siteId;
    choice.customerId = customerId;
    choice.customerText = customerText;
    if (!TPartsServices::ChooseTenderItems(choice) || choice.chosen.isEmpty())
        return false;
    ids = ssIds(choice.chosen);
    return true;
}

} // namespace qiro::parts
