// The search request, the deal's data sets and the deal's edit lock in their first,
// small form: the fixed keys of the search and a few filters, the two card data sets,
// and the lock of VEHICLE_ORDER by the deal's key.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVariantMap>

namespace {

QVariant ncarCall(const QString &method, const QVariantList &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession()->Call(method, args) : QVariant();
}

} // namespace

void TfrmNcar::RunSearch()
{
    qiro::NamedValueDocument criteria;
    criteria.put(QStringLiteral("kind"), rgSearchNCAR->isChecked()   ? QStringLiteral("new")
                                         : rgSearchUCAR->isChecked() ? QStringLiteral("used")
                                                                     : QStringLiteral("new_and_used"));
    criteria.put(QStringLiteral("own_order_number"), eOwnOrderNumber_Search->text().trimmed());
    criteria.put(QStringLiteral("customer_name"), eCustomer_Search->text().trimmed());
    criteria.put(QStringLiteral("vin_number"), eVinNumber_Search->text().trimmed());
    const QVariantList fields = {QStringLiteral("OWN_ORDER_NUMBER"), QStringLiteral("BRAND"), QStringLiteral("MODEL"),
                                 QStringLiteral("CUSTOMER_NAME")};
    const QScopedValueRollback<bool> loading(FLoading, true);
    qrySearch->LoadJsonResult(
        ncarCall(QStringLiteral("NewVehicleInterface.get_vehicle_order_search_list"), {fields, criteria}));
    if (qrySearch->Active())
        qrySearch->First();
    tvSearch->SetFocusedRowIndex(qrySearch->RecordCount() > 0 ? 0 : -1);
    UpdateToolsForSelectedDeal();
}

void TfrmNcar::btn_searchClick()
{
    try {
        RunSearch();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void TfrmNcar::LoadDealDataSets()
{
    const QString key = SelectedBasicDataId();
    qiro::NamedValueDocument args;
    args.put(QStringLiteral("plang_id"), qiro::masterdata::RegisterLanguageId() + 1);
    args.put(QStringLiteral("pid"), key);
    if (!qryData->Active() || FReloadDeal ||
        qryData->FieldByName(QStringLiteral("BASIC_DATA_ID"))->AsString() != key) {
        qryData->LoadJsonResult(ncarCall(QStringLiteral("NewVehicleInterface.get_vehicle_order_gui_datas"), {args}));
        qryData->First();
        const TField *level = qryData->FindField(QStringLiteral("CanModify"));
        CanModify = level ? level->AsInteger() : 0;
    }
    if (!qryDataPrices->Active() || FReloadDeal ||
        qryDataPrices->FieldByName(QStringLiteral("BASIC_DATA_ID"))->AsString() != key) {
        qryDataPrices->LoadJsonResult(
            ncarCall(QStringLiteral("NewVehicleInterface.get_vehicle_order_gui_price_datas"), {args}));
        qryDataPrices->First();
    }
}

bool TfrmNcar::LockSelectedDeal()
{
    const QString key = SelectedBasicDataId();
    if (key.isEmpty())
        return false;
    UnlockSelectedDeal();
    auto lock = std::make_unique<TRecordLock>(QStringLiteral("VEHICLE_ORDER"), key, SelectedText("OWN_ORDER_NUMBER"));
    if (!lock->Locked())
        return false;
    m_dealLock = std::move(lock);
    FDealLocked = true;
    return true;
}

void TfrmNcar::UnlockSelectedDeal()
{
    m_dealLock.reset();
    FDealLocked = false;
}
