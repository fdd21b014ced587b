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

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVariantMap>

#include <algorithm>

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
    const auto text = [&](const char *key, TZEdit *edit, QCheckBox *byPart) {
        criteria.put(QLatin1String(key), edit->text().trimmed());
        if (byPart && byPart->isChecked())
            criteria.put(QLatin1String(key) + QStringLiteral("_part"), QStringLiteral("y"));
    };
    text("own_order_number", eOwnOrderNumber_Search, chkOwnOrderNumber_SearchBySubString);
    text("factory_order_number", eFactoryOrderNumber_Search, chkFactoryOrderNumber_SearchBySubString);
    text("lic_plate_num", eLicensePlateNumber_Search, chkLicensePlateNumber_SearchBySubString);
    text("vin_number", eVinNumber_Search, chkVinNumber_SearchBySubString);
    text("motor_serial", eMotorSerialNumber_Search, chkMotorSerialNumber_SearchBySubString);
    text("customer_name", eCustomer_Search, nullptr);
    const int brand = dblcboxBrand_Search->currentData().toInt();
    if (brand > 0)
        criteria.put(QStringLiteral("brand_id"), brand);
    QVariantList states;
    for (int state : SearchedDealStates())
        states << state;
    if (!states.isEmpty())
        criteria.put(QStringLiteral("customer_statuses"), states);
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

void TfrmNcar::LoadGateReleaseColors()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    FGateReleaseWarning = dm && dm->GetSysParamFlag(QStringLiteral("gate_release_date_warning"));
    FGateReleaseColors.clear();
    if (!FGateReleaseWarning)
        return;
    TZRpcClientDBDataset colours;
    colours.LoadJsonResult(ncarCall(QStringLiteral("NewVehicleInterface.get_vehicle_gate_release_colors"), {}));
    if (!colours.Active())
        return;
    for (colours.First(); !colours.Eof() && FGateReleaseColors.size() < qiro::vhc::MaxGateReleaseColors;
         colours.Next()) {
        qiro::vhc::TGateReleaseColor c;
        c.fromDay = colours.FieldByName(QStringLiteral("from_day"))->AsInteger();
        c.toDay = colours.FieldByName(QStringLiteral("to_day"))->AsInteger();
        c.r = colours.FieldByName(QStringLiteral("r"))->AsInteger();
        c.g = colours.FieldByName(QStringLiteral("g"))->AsInteger();
        c.b = colours.FieldByName(QStringLiteral("b"))->AsInteger();
        FGateReleaseColors << c;
    }
}

QList<int> TfrmNcar::SearchedDealStates() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool noPreContract = dm && dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract"));
    QList<int> states;
    const auto add = [&](QCheckBox *box, std::initializer_list<int> codes) {
        if (box->isChecked())
            for (int code : codes)
                if (!states.contains(code))
                    states << code;
    };
    add(chk_cus_felvett, {91});
    add(chk_cus_szabad, {0});
    add(chk_cus_foglalt, {1});
    if (!noPreContract) {
        add(chk_cus_eloszerz, {2});
        add(chk_cus_szerz, {2, 3});
    }
    add(chk_cus_vegszerz, {3});
    add(szchk_cus_szamlazott, {4});
    add(chk_cus_atadott, {5});
    add(chk_cus_lezart, {6});
    add(chk_cus_felfugg, {90});
    add(chk_cus_deleted, {99});
    add(chk_cus_send_other_dealer, {100});
    std::sort(states.begin(), states.end());
    return states;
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
