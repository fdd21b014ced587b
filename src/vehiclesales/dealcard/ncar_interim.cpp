// The search request, the deal's data sets and the deal's edit lock in their first,
// small form: the fixed keys of the search and a few filters, the two card data sets,
// and the lock of VEHICLE_ORDER by the deal's key.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/recordlock.h"
#include "shell/shellmessages_p.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/core/ncarsearchfields.h"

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
    const QStringList chosen = ChosenSearchFields();
    if (chosen.isEmpty()) {
        AppMessageDlg(GetLangText(1011267, QStringLiteral("Nincs megjelenítendő mező kiválasztva")), mtWarning, mbOK);
        return;
    }
    // The wait window stands over the searching card, not over a card opened for one deal;
    // it goes on every way out.
    std::unique_ptr<Tfrm_Connecting> wait =
        FOpenedForOrder ? nullptr
                        : qiro::detail::ShowWaitWindowOver(
                              this, GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    qiro::NamedValueDocument criteria;
    PutSearchCriteria(criteria);
    if (!PutExportRequest(criteria))
        return;
    // The list that comes is headed by the filters it was searched with.
    SearchCriteriaText = SearchCriteriaSummary();
    QVariantList fields;
    for (const QString &name : qiro::vhc::NcarSearchFieldNames(chosen))
        fields << name;
    const QScopedValueRollback<bool> loading(FLoading, true);
    qrySearch->Close();
    // Unless the user sorted a column, the list comes in the order of its first column, so
    // typing in the grid searches that column.
    SortFirstVisibleColumnWhenUnsorted(tvSearch);
    // The server's price state of a previously shown deal is not carried into the new list.
    NcarPriceInitClear();
    qrySearch->LoadJsonResult(
        ncarCall(QStringLiteral("NewVehicleInterface.get_vehicle_order_search_list"), {fields, criteria}));
    // The file the server wrote comes into the chosen folder; its problems are messages only.
    if (!e_export_filename->text().trimmed().isEmpty())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ExportListToServerFile(nullptr, e_export_filename, deExportFileDir, tvSearch, lbExportFileDir);
    FormatGridColumns(tvSearch, -1);
    const int rows = qrySearch->Active() ? qrySearch->RecordCount() : 0;
    if (rows == 0) {
        tvSearch->SetFocusedRowIndex(-1);
        wait.reset();
        if (!FQuietEmptySearch)
            AppMessageDlg(GetLangText(1008416, QStringLiteral("Nem talált adatot")), mtInformation, mbOK);
    } else {
        // A deal open on the card keeps its row in the new list; otherwise the first row.
        qrySearch->First();
        int at = 0;
        const QVariant open = qryData->Active() && qryData->RecordCount() > 0
                                  ? qryData->FieldByName(QStringLiteral("BASIC_DATA_ID"))->Value()
                                  : QVariant();
        if (open.isValid() && !open.isNull() && qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), open, 0))
            at = qrySearch->RecNo() - 1;
        else
            qrySearch->First();
        tvSearch->SetFocusedRowIndex(at);
    }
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
    QList<int> states;
    for (int code : DealStateCodes())
        if (!states.contains(code))
            states << code;
    std::sort(states.begin(), states.end());
    return states;
}

void TfrmNcar::btn_searchClick()
{
    if (PageControlMain->currentWidget() != PageCarSearch && !GoToPage(PageCarSearch))
        return;
    if (btn_search->isVisible() && btn_search->isEnabled())
        btn_search->setFocus();
    try {
        RunSearch();
        // The result takes the focus once it is there.
        FocusResultView();
    } catch (const EZClientDBError &e) {
        // A filter the server refuses is named in its text; the filters stay as typed.
        const QString message = QString::fromUtf8(e.what());
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code != -20900) {
            TZAppEventsList::HandleException(this, e);
            return;
        }
        qrySearch->Close();
        UpdateToolsForSelectedDeal();
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void TfrmNcar::LoadDealDataSets()
{
    const QString key = SelectedBasicDataId();
    qiro::NamedValueDocument args;
    args.put(QStringLiteral("plang_id"), qiro::masterdata::RegisterLanguageId());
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
    // Another user is told the deal by the number they know it by: an importer's card by
    // its factory order number while it has one (the lock needs a text).
    const QString factory = SelectedText("FACTORY_ORDER_NUMBER").trimmed();
    QString info = SelectedText("IMPORTER_INDICATOR").isEmpty() || factory.isEmpty()
                       ? SelectedText("OWN_ORDER_NUMBER").trimmed()
                       : factory;
    // A deal not ordered yet has no number: it is named by its vehicle, else by its card.
    if (info.isEmpty())
        info = SelectedText("VIN_NUMBER").trimmed();
    if (info.isEmpty())
        info = key;
    auto lock = std::make_unique<TRecordLock>(
        QStringLiteral("VEHICLE_ORDER"), key, info,
        GetLangText(1008380, QStringLiteral("A kiválasztott jármű kartont más szerkeszti.")));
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
