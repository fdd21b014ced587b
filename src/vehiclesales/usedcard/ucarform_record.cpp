// The used-vehicle card: the search rows, the record of the row taken and how it fills
// the vehicle page and the header.

#include "vehiclesales/usedcard/ucarform.h"

#include "shell/logindialog.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/lookuphelpers.h"
#include "controls/zgridcard.h"
#include "controls/zpivotgrid.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ucarsearch.h"
#include "vehiclesales/core/ucarstate.h"

#include <QButtonGroup>

#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>

#include <tuple>

using namespace qiro::masterdata;
using namespace qiro::vehiclesales;

namespace {

// Runs the used-vehicle search, loads the record of the focused row and spreads it over the card.
// RunUsedVehicleSearch turns the filters into a statement for qrySearch; the focused row of
// tvSearch then supplies the BASIC_DATA_ID with which qryData and qryOptions are opened. The Show
// methods read the loaded record through RecordValue, so qryData has to be opened before them.
// While the fields are being filled gl_loading is raised, so handlers that check it do not take
// the loading for a user's edit.
QDate urDate(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    // Text is read by its first ten characters, so "2024-03-05 12:30:00" gives 5 March 2024. Text
    // of another shape gives an invalid date, which the helpers below treat as no date.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// A null or unreadable value sets NoDate, so the date of the record shown before does not linger.
void urSetDate(TZDateEdit *edit, const QVariant &v)
{
    const QDate d = urDate(v);
    edit->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}

// The items must carry integer keys as their data. A null key is looked up as -1; when no item has
// the key, findData returns -1 and the combo is left without a selection.
void urSetKey(QComboBox *combo, const QVariant &key)
{
    combo->setCurrentIndex(combo->findData(key.isNull() ? QVariant(-1) : QVariant(key.toInt())));
}

// A user edit of the card: the user's name as the session knows it, and the id.
void urShowUser(TZComboEdit *edit, const QVariant &id, const QVariant &name)
{
    QString shown;
    // Without a data module the name stays empty, though the id is still stored below.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetUserNameById(id.toInt(), name.toString(), shown);
    // A null id converts to 0, and ids of 0 or less are shown blank, whatever name came with them.
    edit->setText(id.toInt() > 0 ? shown : QString());
    edit->SetCustomValue(id.toInt());
}

// Gives the header's text form, for example "2024.03.05.", and an empty text when there is no
// date.
QString urDateText(const QVariant &v)
{
    const QDate d = urDate(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

// The record of the card: the vehicle master record (every column) and the used-vehicle
// data of the basic data id, with the names the card shows.
const char *const urRecordSql =
    "SELECT c.*, a.BASIC_DATA_ID, a.SITE_ID, GET_SITE_CODE(a.SITE_ID) SITE_CODE, GET_SITE_NAME(a.SITE_ID) SITE_NAME, "
    "a.TRANSFERED_TO_OTHER_DEALER, a.OWN_ORDER_NUMBER, a.EXPECTED_RELEASE, a.CONDITION_SURVEYING_DATE, "
    "a.PURCHASE_DATE, a.CONTRACT_DATE, a.CONSIGN_CONTRACT_REVIEW_DATE, a.RELEASE_DATE, a.STORNO_DATE, "
    "a.LAST_MODIFICATION_DATE, "
    "DECODE(NVL(a.TACHOMETER_STATE, 0), 0, c.ODOMETER_READING, a.TACHOMETER_STATE) TACHOMETER_STATE, "
    "DECODE(NVL(a.NUMBER_OF_OWNER, 0), 0, c.NUMBER_OF_OWNERS, a.NUMBER_OF_OWNER) NUMBER_OF_OWNER, "
    "a.CUSTOMER_STATUS, a.PURCHASE_TYPE, a.SALES_TYPE, a.VAT_TYPE, a.FINANCED_PRICE_BR, "
    "a.FINANCED_COMMISSION_PRICE_BR, a.DEPOSIT_PRICE_BR, a.PURCHASE_PRICE_BR, a.CONSIGN_FIX_PRICE_BR, "
    "a.CONSIGN_COMMISSION_PERCENTAGE, a.PLANNED_PRICE_MINIMAL_BR, a.PLANNED_PRICE_BR, a.CONTRACT_PRICE_BR, "
    "a.DISCOUNT_PRICE_DEALER_BR, a.DISCOUNT_PERCENTAGE_DEALER, "
    "SUBSTR(a.MEMO, 1, 2000) MEMO, LENGTH(a.MEMO) MEMO_LENGTH, SUBSTR(a.CONTRACT_MEMO, 1, 2000) CONTRACT_MEMO, "
    "SUBSTR(a.FINANCED_MEMO, 1, 2000) FINANCED_MEMO, a.PURCHASE_CONTRACT_NUMBER, a.FINANCED_CONTRACT_NUMBER, "
    "a.CONTRACT_NUMBER, a.MODEL_YEAR, a.PROJECTGUID, a.MARKET_PRICE, a.OVERVALUATION_PRICE, a.CREDIT_PRICE, "
    "a.PAYMENT_PRICE, a.COMPENSATION_PRICE, a.OTHER_PURCHASE_PRICE, a.OTHER_PURCHASE_PRICE_DIFF, "
    "a.OTHER_OVERVALUATION_PRICE, a.ACTION_SOURCE_ID, NVL(a.EXPORT_TYPE, 1) EXPORT_TYPE, a.TAX_ID, a.KSH_ID, "
    "a.CONDITION_SURVEYING_USR_ID, a.SALESMAN_USR_ID, a.PURCHASE_USR_ID, a.STORNO_USR_ID, "
    "a.LAST_MODIFICATION_USR_ID, a.CUSTOMER_ID, a.CUSTOMER_CONTACT_ID, a.FINANCIER_ID, a.FINANCIER_CONTACT_ID, "
    "a.SELLER_ID, a.SELLER_CONTACT_ID, a.STOCK_ELIMINATION_INDICATOR, a.ASSET_FLG, a.VEHICLE_LEASING_OWN_MANAGED, "
    "GET_TAX_VALUE_FROM_ID(a.TAX_ID) TAX_VALUE, PARAMSNAME('TAXCODE', :plang, a.TAX_ID) TAX_NAME, "
    "PARAMSNAME('VEHICLE_CLASS', :plang, c.FAJTA) FAJTA_STR, "
    "PARAMSNAME('UCAR_CUSTOMER_STATUS', :plang, a.CUSTOMER_STATUS) CSTATUS, "
    "PARAMSNAME('UCAR_BUYING_TYPE', :plang, NVL(a.PURCHASE_TYPE, 0)) VSTATUS, "
    "PARAMSNAME('FUEL', :plang, c.FUEL_ID) FUEL_DESC, GET_KSH_DESCRIPTION(a.KSH_ID, :plang) KSH_NAME, "
    "PARAMSNAME('ACTION_SOURCE', :plang, a.ACTION_SOURCE_ID) ACTION_SOURCE_NAME, GET_CAR_BRAND_DESC(c.BRAND_ID) BRAND, "
    "GET_USER_NAME(a.CONDITION_SURVEYING_USR_ID) CONDITION_SURVEYING_USR_NAME, "
    "GET_USER_NAME(a.PURCHASE_USR_ID) PURCHASE_USR_NAME, GET_USER_NAME(a.SALESMAN_USR_ID) SALESMAN_USR_NAME, "
    "GET_USER_NAME(a.LAST_MODIFICATION_USR_ID) LAST_MODIFICATION_USR_NAME, "
    "(SELECT s.CUS_NAME FROM customer s WHERE s.CUS_ID = a.SELLER_ID) SELLER_NAME, "
    "HGK_MARGIN(a.OWN_ORDER_NUMBER) INVCOUNT, a.EMPLOYEE_USE_USR_ID, "
    "GET_USER_NAME(a.EMPLOYEE_USE_USR_ID) EMPLOYEE_USE_USR_NAME, a.EMPLOYEE_USE_FROM, a.EMPLOYEE_USE_TO, "
    "a.EMPLOYEE_USE_PURPOSE, a.EMPLOYEE_USE_DOMAIN, a.USAGE_OBLIGATION, a.USAGE_OBLIGATION_DATE, "
    "a.RELATED_ORDER_NUMBER, a.DECOMMISSIONING_FLG, a.DECOMMISSIONING_FROM, a.DECOMMISSIONING_TO, "
    "a.DECOMMISSIONING_USR_ID, GET_USER_NAME(a.DECOMMISSIONING_USR_ID) DECOMMISSIONING_USR_NAME%1 "
    "FROM car c, ucar_basic_datas a "
    "WHERE c.CAR_ID = GET_CAR_ID_BY_CAR_GUID(NULL, a.CAR_GUID, a.CUSTOMER_STATUS) "
    "AND a.BASIC_DATA_ID = :pBASIC_DATA_ID";

} // namespace

void TfrmUcar::btn_searchClick()
{
    // Taking the focus makes the filter being edited lose it, so whatever its exit handling does
    // is done before the search reads the values.
    btn_search->setFocus();
    RunUsedVehicleSearch();
    if (SearchRowCount() > 0)
        FocusActiveResultView();
}

// The order matters: remember the card on screen, collect the filters, build the statement, reopen
// qrySearch with the views detached, and only then place the focus and refresh what depends on the
// focused row.
void TfrmUcar::RunUsedVehicleSearch()
{
    // Leaves before anything is closed, so an earlier result list stays as it is.
    if (lboxFields->count() == 0) {
        AppMessageDlg(GetLangText(1011267, QStringLiteral("Nincs megjelenítendő mező kiválasztva")), mtWarning, mbOK);
        return;
    }
    std::shared_ptr<Tfrm_Connecting> wait = ShowLoadingWindow();
    // The key comes from the loaded record, not from the focused row, and is empty when no record
    // is loaded. It decides at the end which row gets the focus.
    const QString cardKey = qryData->Active() && qryData->RecordCount() > 0
                                ? RecordValue(QStringLiteral("BASIC_DATA_ID")).toString()
                                : QString();
    TUcarSearchCriteria c;
    c.fields = ChosenSearchFields();
    c.captions = searchCaptions();
    // NoDate becomes a null date here and an empty text in the helper below, so the date and its
    // text agree that nothing was entered.
    const auto day = [](TZDateEdit *e) { return e->Date() == NoDate ? QDate() : qiro::ToQDate(e->Date()); };
    const auto shown = [](TZDateEdit *e) { return e->Date() == NoDate ? QString() : e->text(); };
    // A list whose data set is missing or not open gives no ids, instead of being asked for its
    // checked keys.
    const auto checkedUsers = [](TZDBCheckComboBox *list) {
        QList<int> ids;
        if (list->ListSource() && list->ListSource()->DataSet() && list->ListSource()->DataSet()->Active())
            for (const QString &key : CheckComboSelectedKeys(list))
                ids << key.toInt();
        return ids;
    };
    c.purchaseUsers = checkedUsers(dbccbxPURCHASE_USR_ID);
    c.surveyUsers = checkedUsers(dbccbxCONDITION_SURVEYING_USR_ID);
    c.salesmanUsers = checkedUsers(dbccbxSALESMAN_USR_ID);
    c.lastModificationUsers = checkedUsers(dbccbxLAST_MODIFICATION_USR_ID);
    c.decommissioningUsers = checkedUsers(dbccbxdecommissioning_usr_id);
    c.usageObligation = chk_usage_obligation_search->isChecked();
    c.decommissioned = chk_decommissioning_flg_search->isChecked();
    c.usageFrom = day(de_usage_obligation_date_from);
    c.usageTo = day(de_usage_obligation_date_to);
    c.usageFromText = shown(de_usage_obligation_date_from);
    c.usageToText = shown(de_usage_obligation_date_to);
    c.decommissioningFromFrom = day(de_decommissioning_from_from);
    c.decommissioningFromTo = day(de_decommissioning_from_to);
    c.decommissioningFromFromText = shown(de_decommissioning_from_from);
    c.decommissioningFromToText = shown(de_decommissioning_from_to);
    c.decommissioningToFrom = day(de_decommissioning_to_from);
    c.decommissioningToTo = day(de_decommissioning_to_to);
    c.decommissioningToFromText = shown(de_decommissioning_to_from);
    c.decommissioningToToText = shown(de_decommissioning_to_to);
    c.ownOrderNumber = eOwnOrderNumber_Search->text();
    c.ownOrderNumberPart = chkOwnOrderNumber_SearchBySubString->isChecked();
    c.licensePlate = eLicensePlateNumber_Search->text();
    c.licensePlatePart = chkLicensePlateNumber_SearchBySubString->isChecked();
    c.vin = eVinNumber_Search->text();
    c.vinPart = chkVinNumber_SearchBySubString->isChecked();
    c.motorSerial = eMotorSerialNumber_Search->text();
    c.motorSerialPart = chkMotorSerialNumber_SearchBySubString->isChecked();
    // The ids and the texts are appended together, so the same position in both lists belongs to
    // the same status.
    for (int i = 0; i < ChkListBoxVevoiStatusz->count(); ++i)
        if (ChkListBoxVevoiStatusz->item(i)->checkState() == Qt::Checked) {
            c.statuses << ChkListBoxVevoiStatusz->item(i)->data(Qt::UserRole).toInt();
            c.statusTexts << ChkListBoxVevoiStatusz->item(i)->text();
        }
    for (int i = 0; i < chk_list_box_sites->count(); ++i)
        if (chk_list_box_sites->item(i)->checkState() == Qt::Checked)
            c.siteIds << chk_list_box_sites->item(i)->data(Qt::UserRole).toInt();
    // A partner filter counts only with a partner chosen for its text.
    const auto chosen = [](TZComboEdit *e) { return e->text().isEmpty() ? 0 : e->CustomValue().toInt(); };
    // With text in the field the stored id counts, say 12. Once the text is emptied the filter is
    // 0, even if 12 is still stored behind it.
    c.customerId = chosen(EditVevo);
    c.customerText = EditVevo->text();
    c.customerContactId = chosen(EditVevoContact);
    c.customerContactText = EditVevoContact->text();
    c.financierId = chosen(EditLizing);
    c.financierText = EditLizing->text();
    c.financierContactId = chosen(EditLizingContact);
    c.financierContactText = EditLizingContact->text();
    c.sellerId = chosen(EditSeller);
    c.sellerText = EditSeller->text();
    c.sellerContactId = chosen(EditSellerContact);
    c.sellerContactText = EditSellerContact->text();
    // The field shows only a text, so the project's key is kept in SearchProjectGuid; whoever
    // clears one must clear the other, as eventFilter does.
    c.projectGuid = SearchProjectGuid;
    c.projectText = e_project_search->text();
    c.stockElimination = cbSTOCK_ELIMINATION_INDICATOR_Search->isChecked();
    c.asset = cbASSET_FLG_Search->isChecked();
    // Gives 1 for in stock, 2 for not in stock and 0 when neither button is chosen.
    c.stock = rgVehicleStockInStock->isChecked() ? 1 : rgVehicleStockNotInStock->isChecked() ? 2 : 0;
    c.brandId = chosen(cmbeBrand_Search);
    c.brandText = cmbeBrand_Search->text();
    c.model = cmbboxModel_Search->text();
    c.modelYear = cmbboxModelYear_Search->text();
    c.type = cmbboxType_Search->text();
    c.design = cmbboxDesign_Search->text();
    c.motorType = cmbboxMotorType_Search->text();
    c.colour = cmbboxColour_Search->text();
    c.fuelId = chosen(cmbeFuel_Search);
    c.fuelText = cmbeFuel_Search->text();
    c.minPrice = sMinEladar->Value();
    c.maxPrice = sMaxEladar->Value();
    c.priceFromText = sMinEladar->text();
    c.priceToText = sMaxEladar->text();
    c.kmFrom = sKm->AsInteger();
    c.kmTo = sKM_ig->AsInteger();
    c.kmFromText = sKm->text();
    c.kmToText = sKM_ig->text();
    c.yearFrom = sEvjarat->text();
    c.yearTo = sEvjarat_ig->text();
    c.options = eOptions_Search->text();
    // The box has three states: ticked gives 1, unticked 0, and the partial state -1, so an
    // unticked box is a condition value of its own and not the neutral one.
    const Qt::CheckState managed = chk_vehicle_leasing_own_managed_search->checkState();
    c.leasingOwnManaged = managed == Qt::Checked ? 1 : managed == Qt::Unchecked ? 0 : -1;
    // The position of the box is the sales type itself: ticking the first and the third adds 0 and
    // 2. Reordering the boxes would change the meaning of the search.
    for (int i = 0; i < 4; ++i)
        if (CHBErt[i]->isChecked())
            c.salesTypes << i;
    // The same rule holds for the purchase types, here with positions 0 to 2.
    for (int i = 0; i < 3; ++i)
        if (CHBLok[i]->isChecked())
            c.purchaseTypes << i;
    c.tradeIn = cb_Beszamitas->isChecked();
    c.tradeInOrderNumber = cmbe_ugk_own_order_no_Search->text();
    // The position is cast straight to TUcarDateKind, so the 13 boxes must stand in the order of
    // that enumeration.
    for (int i = 0; i < 13; ++i)
        if (CHBDatum[i]->isChecked())
            c.dateKinds << TUcarDateKind(i);
    // Dates entered without a ticked kind are still handed over, but the period is then not
    // flagged as active.
    c.datesActive = !c.dateKinds.isEmpty();
    c.dateFrom = day(sDatumTol);
    c.dateTo = day(sDatumIg);
    c.dateFromText = shown(sDatumTol);
    c.dateToText = shown(sDatumIg);
    c.emptyDate = CHBDatum_Null->isChecked();
    c.ownSiteId = GetSessionSiteId().toInt();
    c.languageId = RegisterLanguageId();
    const TUcarSearchStatement s = BuildUcarSearch(c);
    SearchCriteriaText = s.description;
    // The query is closed before its text changes, and the parameters are emptied because the set
    // of parameters may differ from one search to the next.
    qrySearch->Close();
    qrySearch->SetSql({s.sql});
    qrySearch->SetParams(qiro::Params());
    for (const auto &p : s.params)
        SetRegisterParam(*qrySearch, p.first, p.second);
    // A list nobody sorted yet comes sorted by its first shown column, unless a column is
    // being searched in.
    if (FirstSortedVisibleColumnIndex(tvSearch) < 0 && !tvSearch->IncSearchItem)
        SortByFirstVisibleColumn(tvSearch);
    // The views follow the query only once it is open (also when opening fails).
    {
        DetachResultViews();
        // The guard has a block of its own, so the views are attached again at its closing brace,
        // before the code below looks for a row in tvSearch.
        const auto reattach = qScopeGuard([this] { AttachResultViews(); });
        qrySearch->Open();
    }
    // Reached only when the query opened; a failed search leaves the mark as it was.
    gl_search_stale = false;
    // A card on screen keeps its row when the new list still holds it; without one the
    // list starts at its first row, and an empty list is told.
    if (!cardKey.isEmpty()) {
        // SearchRowOf answers 0 when the card is no longer in the list, so the focus then goes to
        // the first row.
        if (SearchRowCount() > 0)
            tvSearch->SetFocusedRowIndex(SearchRowOf(cardKey));
    } else if (SearchRowCount() == 0) {
        // The wait window is let go before the modal message, or it would be held for as long as
        // the message is open.
        wait.reset();
        // No message appears in the single-vehicle mode or while the form is not visible.
        if (!gl_single_vehicle && isVisible())
            AppMessageDlg(GetLangText(1008416, QStringLiteral("Nem talált adatot")), mtInformation, mbOK);
    } else {
        tvSearch->SetFocusedRowIndex(0);
    }
    // Resetting an empty pointer does nothing, so the branch that let the window go earlier can
    // pass here as well.
    wait.reset();
    // Comes after the focus has settled, because SearchValue answers for the row focused at the
    // time of the call.
    dsCarsDataChange();
}

// Walks the grid's rows rather than the data set's, since sorting can put data position 5 into
// grid row 0. The result 0 stands both for a match in the first row and for no match, so a caller
// cannot tell them apart.
int TfrmUcar::SearchRowOf(const QString &basicDataId) const
{
    const TField *key = qrySearch->Active() ? qrySearch->FindField(QStringLiteral("BASIC_DATA_ID")) : nullptr;
    if (key)
        for (int r = 0; r < tvSearch->RowCount(); ++r) {
            const int position = tvSearch->RowPosition(r);
            // A negative position means that the grid row has no data row behind it, so it is
            // skipped.
            if (position >= 0 && qrySearch->ValueAt(position, key).toString() == basicDataId)
                return r;
        }
    return 0;
}

// Drops the current result list and sets the buttons and tabs for an empty one. While gl_loading
// is raised it does nothing, so filling fields by code does not throw the list away.
void TfrmUcar::NewReFresh()
{
    if (gl_loading)
        return;
    // The card is unlocked while qrySearch is still open; after the close there is no focused row
    // whose values could be read.
    if (qrySearch->Active() && gl_locked)
        UnlockUcarCard();
    qrySearch->Close();
    // The user is on the filters: the keyboard stays where the user put it.
    ApplySearchTabState();
}

// A closed query counts as 0 rows, so callers need no separate test for it.
int TfrmUcar::SearchRowCount() const
{
    return qrySearch->Active() ? qrySearch->RecordCount() : 0;
}

// Answers for the focused row of the result list, while RecordValue answers for the record loaded
// into the card. After the focus moves the two can differ until the record is opened again.
QVariant TfrmUcar::SearchValue(const QString &field) const
{
    return GridFocusedFieldValue(tvSearch, qrySearch.get(), field);
}

// Differs from ApplySearchTabState only in moving the focus when the list is empty; code that must
// leave the keyboard where it is calls the other one, as NewReFresh does.
void TfrmUcar::UpdateSearchTabState()
{
    ApplySearchTabState();
    // Nothing to choose from: the search starts again at the first of the vehicle filters.
    if (SearchRowCount() == 0 && cmbeBrand_Search->isEnabled() && cmbeBrand_Search->isVisible())
        cmbeBrand_Search->setFocus();
}

// Has to run after each change of the list or of the focused row, since the states are worked out
// from the row's status, purchase type and site.
void TfrmUcar::ApplySearchTabState()
{
    const bool rows = SearchRowCount() > 0;
    // With an empty list there is no row to judge, so gl_site_mode keeps its last value and goes
    // into the calculation below as it is.
    if (rows) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool ownSite = SearchValue(QStringLiteral("SITE_ID")).toInt() == GetSessionSiteId().toInt();
        // The former mode is handed in along with the row's data, so the result is not bound to
        // depend on the row alone.
        gl_site_mode = ComputeUcarSiteRelation(dm && dm->IsMultiSite(), ownSite,
                                               SearchValue(QStringLiteral("TRANSFERED_TO_OTHER_DEALER")).toString(),
                                               gl_site_mode);
    }
    const TUcarSearchTabState st =
        UcarSearchTabState(rows, gl_single_vehicle, SearchValue(QStringLiteral("CUSTOMER_STATUS")).toInt(),
                           SearchValue(QStringLiteral("PURCHASE_TYPE")).toInt(), gl_site_mode);
    btnDatas->setEnabled(st.datas);
    btnPurchase->setEnabled(st.purchase);
    btnSale->setEnabled(st.sale);
    btnDelete->setEnabled(st.remove);
    btnPrint->setEnabled(st.print);
    btnExport->setEnabled(st.exportList);
    btnSync->setEnabled(st.sync);
    // Pages are looked up by their widget, so the order of the tabs can change without touching
    // the calls below.
    const auto tab = [this](QWidget *page, bool visible) {
        PageControlMain->setTabVisible(PageControlMain->indexOf(page), visible);
    };
    tab(PageUsedCars, st.pageSearch);
    tab(PageShow, st.pageShow);
    tab(PageSale, st.pageSale);
    tab(PageMoney, st.pageMoney);
    tab(PageListak, st.pageListak);
    tab(PageCarSendToSite, st.pageSendToSite);
    tab(PageCarRequest, st.pageRequest);
    // This page is hidden on each call, whatever the row; code that shows it has to do so
    // afterwards.
    tab(PageMerleg, false);
    const int count = SearchRowCount();
    const int focused = tvSearch->FocusedRowIndex();
    // With 5 rows and row 4 focused, the next button is off and the previous one on; at row 0 it
    // is the other way round. With a single row both are off.
    btnNextRecord->setEnabled(count >= 2 && focused < count - 1);
    btnPreviousRecord->setEnabled(count >= 2 && focused > 0);
}

// Loads the record of the focused search row, not that of the card on screen, so a call after the
// focus has moved switches the card's data to the new row.
void TfrmUcar::OpenUcarRecordQuery()
{
    qryData->Close();
    // The consignment cost items are read only where the installation keeps them.
    Tdata_mod *dm = Tdata_mod::Instance();
    // When the parameter is off the cost columns are missing from the result; RecordValue then
    // gives null for them and the card reads them as 0.
    const bool detail = dm && dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail"));
    // The placeholder stands right after the last selected column, so the inserted text has to
    // begin with a comma, and an empty text leaves the statement valid. The SQL may hold no other
    // numbered placeholder.
    qryData->SetSql({QString::fromUtf8(urRecordSql)
                         .arg(detail ? QStringLiteral(", a.CONSIGN_INSURANCE_PRICE_BR, a.CONSIGN_OFFICCHARGES_PRICE_BR, "
                                                      "a.CONSIGN_TRANSPORT_PRICE_BR, a.CONSIGN_OTHER_PRICE_BR, "
                                                      "a.CONSIGN_ACTION_PRICE_BR, a.CONSIGN_EXPORT_FEE_PRICE_BR, "
                                                      "a.CONSIGN_PARKING_PRICE_BR, a.CONSIGN_REGISTR_PRICE_BR, "
                                                      "a.CONSIGN_FUTURE_COST_BR, "
                                                      "VHC_PRICE_PCK.VHC_INT_VOU_SRV_FULL_VALUE(a.OWN_ORDER_NUMBER) "
                                                      "PDI_VALUE")
                                     : QString())});
    qryData->SetParams(qiro::Params());
    // The parameter occurs several times in the statement, but is bound once by its name.
    SetRegisterParam(*qryData, QStringLiteral("plang"), RegisterLanguageId());
    SetRegisterParam(*qryData, QStringLiteral("pBASIC_DATA_ID"), SearchValue(QStringLiteral("BASIC_DATA_ID")).toString());
    qryData->Open();
    // Opened together with the record, so that the equipment belongs to the same BASIC_DATA_ID as
    // the fields.
    OpenEquipmentList();
}

// Rereads the equipment of the focused search row. DeleteEquipment calls it as well, to show what
// the database holds after the delete. The list comes ordered by name, so a row number is not a
// lasting reference to an item.
void TfrmUcar::OpenEquipmentList()
{
    qryOptions->Close();
    qryOptions->SetSql({QStringLiteral("SELECT * FROM UCAR_OPTIONS WHERE BASIC_DATA_ID = :pBASIC_DATA_ID "
                                       "ORDER BY OPTIONS_NAME")});
    qryOptions->SetParams(qiro::Params());
    SetRegisterParam(*qryOptions, QStringLiteral("pBASIC_DATA_ID"), SearchValue(QStringLiteral("BASIC_DATA_ID")).toString());
    qryOptions->Open();
}

// Equipment changes only while the card is not sold, and only on its own site.
static bool urEquipmentChangeAllowed(const TfrmUcar *w)
{
    // Status 3 still passes, 4 is refused, and the refusal gives no message. A missing status
    // reads as 0 and passes.
    if (w->SearchValue(QStringLiteral("CUSTOMER_STATUS")).toInt() > 3)
        return false;
    // An empty OWNSITE marks a vehicle of another site; here the user is told why nothing happens.
    if (w->SearchValue(QStringLiteral("OWNSITE")).toString().isEmpty()) {
        AppMessageDlg(GetLangText(2204696, QStringLiteral("Más telephelyen lévő gépkocsi, a művelet nem engedélyezett!")),
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

// The row check stands first, so with an empty list the site message cannot appear.
void TfrmUcar::AddEquipment()
{
    if (SearchRowCount() == 0 || !urEquipmentChangeAllowed(this))
        return;
    const int focused = tvOptions->FocusedRowIndex();
    TVehicleSalesServices::PickUcarOptions(this, SearchValue(QStringLiteral("BASIC_DATA_ID")).toString(),
                                           qryOptions.get(), tvOptions);
    // The position is restored, not the item: after an insertion the same row number may hold
    // another name. A row that no longer exists is not focused.
    if (focused >= 0 && focused < tvOptions->RowCount())
        tvOptions->SetFocusedRowIndex(focused);
}

void TfrmUcar::DeleteEquipment()
{
    // The quiet checks come before urEquipmentChangeAllowed, which may show a message; with
    // nothing to delete the user sees none.
    if (!qryOptions->Active() || qryOptions->RecordCount() == 0 || SearchRowCount() == 0 ||
        !urEquipmentChangeAllowed(this))
        return;
    const int row = tvOptions->FocusedRowIndex();
    // The grid row is translated to a position in the data set, because a sorted grid shows the
    // rows in another order. Without this step a different item could be deleted.
    const int position = row < 0 ? -1 : tvOptions->RowPosition(row);
    const TField *id = qryOptions->FindField(QStringLiteral("OPTIONS_ID"));
    // Tested before the question is asked, so the user never confirms a delete that has no target.
    if (position < 0 || !id)
        return;
    if (AppMessageDlg(GetLangText(1008130, QStringLiteral("Valóban törli a kiválasztott ferlszerelést?")),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    TZRpcClientDBQuery write;
    write.SetSession(RegisterSession());
    // The card's id is part of the condition, so the statement cannot remove equipment of another
    // card even if the option id occurs there.
    write.SetSql({QStringLiteral("DELETE FROM UCAR_OPTIONS WHERE OPTIONS_ID = :pid AND BASIC_DATA_ID = :pBASIC_DATA_ID")});
    SetRegisterParam(write, QStringLiteral("pid"), qryOptions->ValueAt(position, id).toString());
    SetRegisterParam(write, QStringLiteral("pBASIC_DATA_ID"), SearchValue(QStringLiteral("BASIC_DATA_ID")).toString());
    write.ExecSQL();
    OpenEquipmentList();
    const int count = tvOptions->RowCount();
    // The focus stays at the same row number or moves to the new last row. Deleting row 4 of 5
    // leaves 4 rows, so row 3 is focused; deleting row 1 keeps row 1.
    if (count > 0)
        tvOptions->SetFocusedRowIndex(row < count ? row : count - 1);
}

// Handles keys and clicks of several child widgets. Returning true ends the event here, so the
// widget itself does not see the key; the branches without a return only react and let the event
// go on to TZForm.
bool TfrmUcar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvOptions && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            AddEquipment();
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteEquipment();
            return true;
        }
    }
    // The colour field is looked up as the editor inside a combo box; when its parent is no combo
    // box the cast gives null and the branch is skipped.
    if (auto *colours = qobject_cast<QComboBox *>(cmbboxColour_Search->parentWidget())) {
        // The search button stops being the default when the colour list opens, so Enter pressed
        // to pick a colour does not start a search through it.
        if (watched == colours->view() && event->type() == QEvent::Show)
            btn_search->setDefault(false);
    }
    if (watched == PageControllSearch->tabBar() && event->type() == QEvent::MouseButtonPress) {
        // A press beside the tabs gives -1, which the call below turns into false.
        const int pressed = PageControllSearch->tabBar()->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // Queued, so it runs after the press has been handled and compares with the tab that is
        // current by then. The pressed index is copied because the event no longer exists at that
        // time.
        QMetaObject::invokeMethod(
            this,
            [this, pressed] { PageControllSearchMouseDown(pressed >= 0 && pressed == PageControllSearch->currentIndex()); },
            Qt::QueuedConnection);
    }
    // Delete on the sale page's project takes the card out of it.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The key and the shown text are cleared together; clearing only the text would leave the
        // card in the project. The change is marked at once, because clearing by code does not
        // count as typing.
        gl_project_guid.clear();
        e_project->clear();
        set_gl_modestr(25);
        return true;
    }
    // Delete in the project filter lets the search go beyond the project.
    if (watched == e_project_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // No change is marked here, since the filter belongs to the search and not to the record.
        SearchProjectGuid.clear();
        e_project_search->clear();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Gives a null value when the query is closed, when it has no row and when the column is not in
// the result. Callers convert that to an empty text or 0, so a mistyped column name shows up as an
// empty field and not as an error.
QVariant TfrmUcar::RecordValue(const QString &field) const
{
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return QVariant();
    const TField *f = qryData->FindField(field);
    // The query selects by a single BASIC_DATA_ID, so row 0 is taken as the card's record.
    return f ? qryData->ValueAt(0, f) : QVariant();
}

// Opens the record first, then fills the fields, and at the end sets the buttons and page states
// that depend on them. Fields without a value are reset as well, because the widgets still hold
// the card shown before.
void TfrmUcar::ShowUsedVehicleRecord()
{
    ShowBasicDataPanels(true);
    gl_loading = true;
    // The guard lowers the flag on every way out; if the query throws, later edits would otherwise
    // go on being taken for loading.
    const auto done = qScopeGuard([this] { gl_loading = false; });
    OpenUcarRecordQuery();
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    const auto num = [&](TZCustomNumEdit *e, const char *field) { e->SetValue(v(field).toDouble()); };
    // The statement has already chosen the reading: when the card holds null or 0 the car's own
    // odometer value is used, so 0 and 85000 give 85000. The number of owners works the same way.
    aTachometerState->SetValue(v("TACHOMETER_STATE").toDouble());
    aNumberOfOwner->SetValue(v("NUMBER_OF_OWNER").toDouble());
    urSetKey(aMarka, v("BRAND_ID"));
    aModel->setText(v("MODELL").toString());
    aModelYear->setText(v("MODEL_YEAR").toString());
    // A product date of a year alone ticks the year-only box.
    const QString product = v("PRODUCT_DATE").toString().trimmed();
    // Cleared before parsing, because a text that gives no valid date would otherwise leave the
    // date of the previous card.
    dePRODUCT_DATE->SetDate(NoDate);
    cb_product_date_only_year->setChecked(!product.isEmpty() && Tdata_mod::IsYearOnlyText(product));
    const QDate productDate = Tdata_mod::ParseYearMonth(product);
    if (productDate.isValid())
        dePRODUCT_DATE->SetDate(qiro::ToDateTime(productDate));
    aType->setText(v("FELSZERELTSEG").toString());
    aDesign->setText(v("KIVITEL").toString());
    aMotorType->setText(v("MOTOR_TYPE").toString());
    aColor->setText(v("COLOUR").toString());
    aLicensePlateNumber->setText(v("LIC_PLATE_NUM").toString());
    aVinNumber->setText(v("VIN_NUMBER").toString().trimmed());
    aMotorSerialNumber->setText(v("MOTOR_SERIAL").toString());
    num(aMotorCylinderCapacity, "ENGINE_CYLINDER_CAPACITY");
    num(aMotorPerformanceKW, "ENGINE_POWER_KW");
    aFuel->setText(v("FUEL_DESC").toString());
    aFuel->SetCustomValue(v("FUEL_ID").toInt());
    num(aFuelTankCapacity, "FUEL_TANK_CAPACITY");
    num(aFuelAvgEconomy, "FUEL_CONSUMPTION_COMBINED");
    num(aMass, "MASS");
    num(aMassTotal, "MASS_TOTAL");
    num(aNUMBER_OF_PASSENGERS, "NUMBER_OF_PASSENGERS");
    // Only "Euro 1" to "Euro 6" are items; another text leaves the combo unselected.
    cmbEXHAUST_EMISSION_STANDARD->setCurrentIndex(
        cmbEXHAUST_EMISSION_STANDARD->findText(v("EXHAUST_EMISSION_STANDARD").toString()));
    aEnvironmentRate->setText(v("ENVIRONMENT_RATE").toString());
    aEurotaxCode->setText(v("EUROTAX_CODE").toString());
    aVehicleLicenceNumber->setText(v("VEHICLE_LICENCE_NUMBER").toString());
    ebVEHICLE_REGISTRATION_CARD_NUM->setText(v("VEHICLE_REGISTRATION_CARD_NUM").toString());
    aGreenCardNumber->setText(v("GREEN_CARD_NUMBER").toString());
    urSetDate(aFirstInstallDate, v("FIRST_INSTALL_DATE"));
    urSetDate(aVehicleLicenceValidityDate, v("CAR_VALID"));
    urSetDate(aGreenCardValidityDate, v("GREEN_VALID"));
    urSetDate(aGuaranteeValidityDate, v("GUARANTEE_VALIDITY_DATE"));
    aSajatrendelesszam->setText(v("OWN_ORDER_NUMBER").toString());
    urSetKey(aVevoiStatus, v("CUSTOMER_STATUS"));
    aTervBrAr->SetValue(v("PLANNED_PRICE_BR").toDouble());
    aTervMinAr->SetValue(v("PLANNED_PRICE_MINIMAL_BR").toDouble());
    aSzerzBrAr->SetValue(v("CONTRACT_PRICE_BR").toDouble());
    cuePURCHASE_PRICE->SetValue(v("PURCHASE_PRICE_BR").toDouble());
    aBeszerBizSzama->setText(v("PURCHASE_CONTRACT_NUMBER").toString());
    urSetDate(aBeszerzesDate, v("PURCHASE_DATE"));
    // The button ids are the purchase types. A null type asks for -1 and finds no button, which
    // leads to the branch that clears the choice.
    if (QAbstractButton *b = aBeszerzesModja->button(v("PURCHASE_TYPE").isNull() ? -1 : v("PURCHASE_TYPE").toInt()))
        b->setChecked(true);
    else if (QAbstractButton *checked = aBeszerzesModja->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for that one step and then put back.
        aBeszerzesModja->setExclusive(false);
        checked->setChecked(false);
        aBeszerzesModja->setExclusive(true);
    }
    ShowSalePartner(ceCustomer, mCustomer, v("CUSTOMER_ID").toInt());
    ShowSalePartner(ceCustomerFinance, mCustomerFinance, v("FINANCIER_ID").toInt());
    // A null sales type converts to 0 here and so asks for button 0, unlike the purchase type
    // above.
    if (QAbstractButton *mode = eFinanszirozasmod->button(v("SALES_TYPE").toInt()))
        mode->setChecked(true);
    e_brutto_finansz->SetValue(v("FINANCED_PRICE_BR").toDouble());
    aElado->SetCustomValue(v("SELLER_ID").toInt());
    // The partner is looked up only for a real id; otherwise both fields are emptied, so the
    // seller of the previous card does not stay visible.
    if (v("SELLER_ID").toInt() > 0)
        DisplayCustomer(v("SELLER_ID").toInt(), 0, aElado, aMemoElado);
    else {
        aElado->clear();
        aMemoElado->clear();
    }
    aJutalekFix->SetValue(v("CONSIGN_FIX_PRICE_BR").toDouble());
    aJutalekSzLab->SetValue(v("CONSIGN_COMMISSION_PERCENTAGE").toDouble());
    urSetDate(aSzerzFelul, v("CONSIGN_CONTRACT_REVIEW_DATE"));
    urSetDate(aUtolsoMode, v("LAST_MODIFICATION_DATE"));
    QString lastModifier;
    // Without a positive id or a data module the name remains empty, and the field is cleared with
    // it.
    if (const int user = v("LAST_MODIFICATION_USR_ID").toInt(); user > 0 && Tdata_mod::Instance())
        Tdata_mod::Instance()->GetUserNameById(user, QString(), lastModifier);
    aUtolsoModosito->setText(lastModifier);
    // The order of the names fixes which place of gl_consign_costs holds which cost, so code that
    // reads the array depends on it.
    static const char *const costs[] = {"CONSIGN_INSURANCE_PRICE_BR", "CONSIGN_OFFICCHARGES_PRICE_BR",
                                        "CONSIGN_TRANSPORT_PRICE_BR", "CONSIGN_OTHER_PRICE_BR",
                                        "CONSIGN_ACTION_PRICE_BR",    "CONSIGN_EXPORT_FEE_PRICE_BR",
                                        "CONSIGN_PARKING_PRICE_BR",   "CONSIGN_REGISTR_PRICE_BR",
                                        "CONSIGN_FUTURE_COST_BR"};
    // Where the cost columns were not selected, this writes 0 to the nine places and removes the
    // amounts of the previous card.
    for (int i = 0; i < 9; ++i)
        gl_consign_costs[i] = v(costs[i]).toDouble();
    cbKulTax->setChecked(v("VAT_TYPE").toInt() == 1);
    // The column works as a marker: the box is ticked for whatever text is in it and unticked when
    // it is null or empty.
    cbSTOCK_ELIMINATION_INDICATOR->setChecked(!v("STOCK_ELIMINATION_INDICATOR").toString().isEmpty());
    aSiteCode->setText(v("SITE_CODE").toString() + QStringLiteral(" ") + v("SITE_NAME").toString());
    urSetKey(dblcmbSiteName, v("SITE_ID"));
    // The site moves by hand only where the installation allows it, and not after the sale.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Both are needed: the installation's parameter and the user's own right of the same name.
    const bool manualSite = dm && dm->GetSysParamFlag(QStringLiteral("vehicle_manual_site_change")) &&
                            HasRight(QStringLiteral("vehicle_manual_site_change"), false);
    // Status 4 still lets the site be changed and 5 no longer does, provided the edit right is
    // there too.
    dblcmbSiteName->setEnabled(gl_edit_right && manualSite && v("CUSTOMER_STATUS").toInt() <= 4);
    const auto user = [&](TZComboEdit *e, const char *id, const char *name) { urShowUser(e, v(id), v(name)); };
    user(cmbePURCHASE_USR, "PURCHASE_USR_ID", "PURCHASE_USR_NAME");
    user(cmbeCONDITION_SURVEYING_USR, "CONDITION_SURVEYING_USR_ID", "CONDITION_SURVEYING_USR_NAME");
    urSetDate(deCONDITION_SURVEYING_DATE, v("CONDITION_SURVEYING_DATE"));
    // A memo longer than the edit takes stays as stored: shown cut, never written back.
    const int memoLength = v("MEMO_LENGTH").toInt();
    // The statement fetches the first 2000 characters and the full length separately. A memo of
    // 2000 characters stays editable, while one of 2001 becomes read-only, since saving the shown
    // part would cut the rest off.
    m_memoTooLong = memoLength > 2000;
    aMegjegyzes->setPlainText(v("MEMO").toString());
    // A vehicle note is a reminder on the sale page.
    const bool memo = !v("MEMO").toString().isEmpty();
    btnMemoNotEmpty->setVisible(memo);
    // The timer is stopped for a card without a memo, because it may still be running for the card
    // shown before.
    if (memo)
        timerMemoNotEmpty->start();
    else
        timerMemoNotEmpty->stop();
    aMegjegyzes->setReadOnly(m_memoTooLong || !gl_edit_right);
    lMemoLength->setVisible(m_memoTooLong);
    lMemoLength->setText(m_memoTooLong ? GetLangText(0, QStringLiteral("A megjegyzés %1 karakter hosszú, itt csak "
                                                                       "az első 2000 látszik, nem módosítható."))
                                             .arg(memoLength)
                                       : QString());
    // A null class is turned into key 0 first; urSetKey would look for -1 instead.
    urSetKey(dblcmbVehicleClass, v("FAJTA").isNull() ? QVariant(0) : v("FAJTA"));
    gl_stock_type = v("STOCK_TYPE").toInt();
    gl_project_guid = v("PROJECTGUID").toString();
    // This and the following Show calls read the record opened above and run while gl_loading is
    // still raised, so their handlers do not mark changes.
    ShowOtherData();
    ShowTaxData();
    ShowPurchasePrices();
    ShowPurchaseContactsAndCommission();
    fillmodestr();
    // The record was opened at the start of this method, so the header is told not to read it
    // again.
    ShowBasicDataHeader(false);
    set_szerzodes_buttons_status();
    ShowOtherSiteWarning();
    UpdatePurchaseVoucherButton();
    // With the edit right, site modes '0' and '1' leave the pages enabled and another mode
    // disables them. Without the edit right the pages stay enabled whatever the mode, so this
    // switch is not what holds back a user without that right.
    const bool editable = gl_edit_right && (gl_site_mode == u'0' || gl_site_mode == u'1');
    for (QWidget *page : {gPageCar, gPageVetel, gPageEmloyeeUse})
        page->setEnabled(editable || !gl_edit_right);
}

// Fills the fields that buildOtherDataPage created. It opens no query, so the record has to be
// loaded before the call.
void TfrmUcar::ShowOtherData()
{
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    const auto user = [&](TZComboEdit *e, const char *id, const char *name) { urShowUser(e, v(id), v(name)); };
    user(cmbe_EMPLOYEE_USE_USR_ID, "EMPLOYEE_USE_USR_ID", "EMPLOYEE_USE_USR_NAME");
    urSetDate(de_EMPLOYEE_USE_FROM, v("EMPLOYEE_USE_FROM"));
    urSetDate(de_EMPLOYEE_USE_TO, v("EMPLOYEE_USE_TO"));
    e_EMPLOYEE_USE_PURPOSE->setText(v("EMPLOYEE_USE_PURPOSE").toString());
    e_EMPLOYEE_USE_DOMAIN->setText(v("EMPLOYEE_USE_DOMAIN").toString());
    chk_usage_obligation->setChecked(!v("USAGE_OBLIGATION").toString().isEmpty());
    urSetDate(de_usage_obligation, v("USAGE_OBLIGATION_DATE"));
    // Has to follow the setting of the check box, whose new state it reads. When the box itself is
    // disabled, the date stays disabled even if the box is ticked.
    de_usage_obligation->setEnabled(chk_usage_obligation->isEnabled() && chk_usage_obligation->isChecked());
    cmbe_ugk_own_order_no->setText(v("RELATED_ORDER_NUMBER").toString());
    user(cmbe_decommissioning_usr_id, "DECOMMISSIONING_USR_ID", "DECOMMISSIONING_USR_NAME");
    chk_decommissioning_flg->setChecked(!v("DECOMMISSIONING_FLG").toString().isEmpty());
    urSetDate(de_decommissioning_from, v("DECOMMISSIONING_FROM"));
    urSetDate(de_decommissioning_to, v("DECOMMISSIONING_TO"));
}

// With reopen the record is read again from the server, for callers that may hold an outdated one,
// such as PageMerlegShow; without it the loaded record is used.
void TfrmUcar::ShowBasicDataHeader(bool reopen)
{
    // The record is found through the focused search row, so without an open list the header is
    // left as it is.
    if (!qrySearch->Active())
        return;
    if (reopen)
        OpenUcarRecordQuery();
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    eBrand->setText(v("BRAND").toString());
    eModel->setText(v("MODELL").toString());
    eModelEv->setText(v("MODEL_YEAR").toString());
    eFelszereltseg->setText(v("FELSZERELTSEG").toString());
    eKivitel->setText(v("KIVITEL").toString());
    eMotortipus->setText(v("MOTOR_TYPE").toString());
    eSzin->setText(v("COLOUR").toString());
    eMuszakiVizsga->setText(urDateText(v("CAR_VALID")));
    eGyariGar->setText(urDateText(v("GUARANTEE_VALIDITY_DATE")));
    eRendszam->setText(v("LIC_PLATE_NUM").toString());
    // A null reading gives an empty field rather than "0", so an unknown value can be told from a
    // real zero; the owners below follow the same rule.
    eKm->setText(v("TACHOMETER_STATE").isNull() ? QString() : QString::number(v("TACHOMETER_STATE").toLongLong()));
    eTulszam->setText(v("NUMBER_OF_OWNER").isNull() ? QString() : QString::number(v("NUMBER_OF_OWNER").toInt()));
    eVIN_NUMBER->setText(v("VIN_NUMBER").toString().trimmed());
    eMotorszam->setText(v("MOTOR_SERIAL").toString());
    eMegjegyzes->setText(v("MEMO").toString());
    eOwnOrderNumber->setText(v("OWN_ORDER_NUMBER").toString());
    eAllapot->setText(v("CSTATUS").toString());
    {
        // The status as the server holds it now (a contract or a step moved it), not a change.
        const bool loading = std::exchange(gl_loading, true);
        urSetKey(aVevoiStatus, v("CUSTOMER_STATUS"));
        // The former value is put back instead of a plain false: when ShowUsedVehicleRecord calls
        // this method the flag is already raised, and must stay so until that method is done.
        gl_loading = loading;
    }
    ebSiteCode->setText(v("SITE_CODE").toString());
    // Ford vehicles are registered with the manufacturer where the interface is on.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The brand is compared in upper case and as a whole, so "Ford" matches but a longer brand
    // name that begins with it does not.
    btnFordESBOLReg->setVisible(v("BRAND").toString().toUpper() == QLatin1String("FORD") && dm &&
                                dm->GetSysParamFlag(QStringLiteral("active_esbol_interface")));
    ShowOtherSiteWarning();
}

// Each edit is paired with its column, so a new amount needs one more line in the table and its
// column in the record's SELECT. A null amount is shown as 0.
void TfrmUcar::ShowPurchasePrices()
{
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    const std::pair<TZCurrencyEdit *, const char *> amounts[] = {
        {cueMARKET_PRICE, "MARKET_PRICE"},
        {cueOVERVALUATION_PRICE, "OVERVALUATION_PRICE"},
        {cueCREDIT_PRICE, "CREDIT_PRICE"},
        {cuePAYMENT_PRICE, "PAYMENT_PRICE"},
        {cueCOMPENSATION_PRICE, "COMPENSATION_PRICE"},
        {cueOTHER_PURCHASE_PRICE, "OTHER_PURCHASE_PRICE"},
        {cueOTHER_PURCHASE_PRICE_DIFF, "OTHER_PURCHASE_PRICE_DIFF"},
        {cueOTHER_OVERVALUATION_PRICE, "OTHER_OVERVALUATION_PRICE"},
    };
    for (const auto &[edit, field] : amounts)
        edit->SetValue(v(field).toDouble());
    ceACTION_SOURCE->setText(v("ACTION_SOURCE_NAME").toString());
    // The id is written along with the name, because setting the text by code leaves the id of the
    // previous card in place. A record without a source gets 0.
    ceACTION_SOURCE->SetCustomValue(v("ACTION_SOURCE_ID").toInt());
    urShowUser(ceSALESMAN_USR, v("SALESMAN_USR_ID"), v("SALESMAN_USR_NAME"));
}
