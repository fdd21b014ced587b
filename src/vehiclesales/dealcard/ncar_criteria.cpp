// The deal search's saved criteria: a set holds every filter of the search page (dates as
// their interval presets), the grid colouring, the table's options and layout, under the
// window id of the vehicle kind.

#include "vehiclesales/dealcard/ncarform.h"

#include "vehiclesales/core/ncarsearchfields.h"

#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zpivotgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "vehicles/sales/dmvhc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

// The window ids the deal card's sets are stored under.
constexpr int kNcarNewVehicleCriteria = 158, kNcarUsedVehicleCriteria = 157, kNcarDefaultCriteria = 106;
// Only the first sites of the list have a criterion of their own.
constexpr int kNcarSavedSites = 29, kNcarFirstSiteCriterion = 581;

enum class NcSaved
{
    Text,    // a text edit
    Box,     // a check box or radio button, "Y"/"N"
    Tri,     // a three-state box: 0 unchecked, 1 checked, -1 grayed
    Number,  // a number edit, as its text
    EditKey, // a look-up editor's key
    EditText,// a look-up editor's text
    Keys,    // a multi-select's checked keys
    Preset,  // a date pair's interval preset, by its slot
    Project, // the project's key, shown by its name
    Sites,   // the site list's first items
};

// The groups in which a set is restored; the view options come always.
enum NcGroup
{
    NcgBase,
    NcgCustomer,
    NcgSupplier,
    NcgCodes,
    NcgImporter,
    NcgUcar,
};

struct NcCriterion
{
    int id;
    NcSaved kind;
    const char *name; // the control, or nothing for presets and sites
    NcGroup group;
    int slot = -1;
    bool preContract = false; // only while the pre-contract step exists
};

// Every criterion in the order a set is written.
const NcCriterion kNcCriteria[] = {
    {21, NcSaved::EditText, "cmbeModel_Search", NcgBase},
    {20, NcSaved::EditKey, "cmbeModel_Search", NcgBase},
    {31, NcSaved::EditText, "cmbeModelYear_Search", NcgBase},
    {30, NcSaved::EditKey, "cmbeModelYear_Search", NcgBase},
    {41, NcSaved::EditText, "cmbeType_Search", NcgBase},
    {40, NcSaved::EditKey, "cmbeType_Search", NcgBase},
    {51, NcSaved::EditText, "cmbeDesign_Search", NcgBase},
    {50, NcSaved::EditKey, "cmbeDesign_Search", NcgBase},
    {61, NcSaved::EditText, "cmbeMotortype_Search", NcgBase},
    {60, NcSaved::EditKey, "cmbeMotortype_Search", NcgBase},
    {70, NcSaved::Text, "eColour_Search", NcgBase},
    {80, NcSaved::Keys, "dbccbxSALESMAN_USR_ID", NcgBase},
    {90, NcSaved::Text, "eOwnOrderNumber_Search", NcgBase},
    {91, NcSaved::Box, "chkOwnOrderNumber_SearchBySubString", NcgBase},
    {100, NcSaved::Text, "eFactoryOrderNumber_Search", NcgBase},
    {101, NcSaved::Box, "chkFactoryOrderNumber_SearchBySubString", NcgBase},
    {110, NcSaved::Text, "eLicensePlateNumber_Search", NcgBase},
    {111, NcSaved::Box, "chkLicensePlateNumber_SearchBySubString", NcgBase},
    {120, NcSaved::Text, "eVinNumber_Search", NcgBase},
    {121, NcSaved::Box, "chkVinNumber_SearchBySubString", NcgBase},
    {130, NcSaved::Text, "eMotorSerialNumber_Search", NcgBase},
    {131, NcSaved::Box, "chkMotorSerialNumber_SearchBySubString", NcgBase},
    {140, NcSaved::Text, "eOptions_Search", NcgBase},
    {141, NcSaved::Text, "eAccessories_Search", NcgBase},
    {142, NcSaved::Text, "eMemo_Search", NcgBase},
    {150, NcSaved::Number, "sMinEladar", NcgBase},
    {160, NcSaved::Number, "sMaxEladar", NcgBase},
    {170, NcSaved::Box, "chkMotortype_SearchBySubString", NcgBase},
    {171, NcSaved::Text, "deExportFileDir", NcgBase},
    {172, NcSaved::Text, "e_export_filename", NcgBase},

    {200, NcSaved::Box, "CHBErt_Normal", NcgCustomer},
    {210, NcSaved::Box, "CHBErt_Lizing", NcgCustomer},
    {220, NcSaved::Box, "CHBErt_Reszlet", NcgCustomer},
    {230, NcSaved::Box, "chb_tartos_berlet", NcgCustomer},
    {240, NcSaved::Box, "CHBDatum_TervAtadas", NcgCustomer},
    {250, NcSaved::Box, "CHBDatum_Atadas", NcgCustomer},
    {255, NcSaved::Box, "CHBDatum_Szamlazas", NcgCustomer},
    {256, NcSaved::Box, "CHBDatum_Szamlazas_kelte", NcgCustomer},
    {260, NcSaved::Box, "CHBDatum_UgyfErt", NcgCustomer},
    {270, NcSaved::Box, "CHBDatum_UtMod", NcgCustomer},
    {271, NcSaved::Box, "CHBDatum_repurchase_date", NcgCustomer},
    {290, NcSaved::Box, "CFB_Date_end_Contract", NcgCustomer},
    {310, NcSaved::Box, "chk_cus_szabad", NcgCustomer},
    {311, NcSaved::Box, "chk_cus_felvett", NcgCustomer},
    {320, NcSaved::Box, "chk_cus_foglalt", NcgCustomer},
    {340, NcSaved::Box, "chk_cus_vegszerz", NcgCustomer},
    {350, NcSaved::Box, "szchk_cus_szamlazott", NcgCustomer},
    {360, NcSaved::Box, "chk_cus_atadott", NcgCustomer},
    {370, NcSaved::Box, "chk_cus_lezart", NcgCustomer},
    {380, NcSaved::Box, "chk_cus_felfugg", NcgCustomer},
    {411, NcSaved::Box, "chk_cus_deleted", NcgCustomer},
    {412, NcSaved::Box, "cb_fleet_search", NcgCustomer},
    {413, NcSaved::Box, "chk_cus_send_other_dealer", NcgCustomer},
    {414, NcSaved::Box, "cbBRUTTO_CONTRACT_INDICATOR_Search", NcgCustomer},
    {417, NcSaved::Box, "chk_vehicle_leasing_own_managed_search", NcgCustomer},
    {420, NcSaved::Tri, "cb_fleet_search", NcgCustomer},
    {421, NcSaved::Tri, "cb_repurchase_search", NcgCustomer},
    {422, NcSaved::Tri, "chk_vehicle_leasing_own_managed_search", NcgCustomer},
    {423, NcSaved::Tri, "chk_daimler_go_data_available", NcgCustomer},
    {424, NcSaved::Tri, "chk_daimler_go_data_changed", NcgCustomer},
    {400, NcSaved::Preset, nullptr, NcgCustomer, 0},
    {390, NcSaved::Box, "chk_cus_szerz", NcgCustomer, -1, true},
    {330, NcSaved::Box, "chk_cus_eloszerz", NcgCustomer, -1, true},
    {300, NcSaved::Box, "CHB_Date_Contract", NcgCustomer, -1, true},
    {280, NcSaved::Box, "CHB_Date_Elo_Contract", NcgCustomer, -1, true},
    {415, NcSaved::Text, "eEndInvoiceNumber", NcgCustomer},
    {416, NcSaved::Preset, nullptr, NcgCustomer, 14},

    {440, NcSaved::Box, "CHBDatum_REPORTING_DATE", NcgSupplier},
    {445, NcSaved::Box, "CHBIMPORTER_REQUEST_DATE", NcgSupplier},
    {446, NcSaved::Box, "CHBDatum_InvPerformDate", NcgSupplier},
    {447, NcSaved::Box, "CHBDatum_InvDeadlineDate", NcgSupplier},
    {448, NcSaved::Box, "CHBDatum_InvCreateDate", NcgSupplier},
    {449, NcSaved::Box, "CHBDatum_InvKiegyDate", NcgSupplier},
    {450, NcSaved::Box, "chb_single_order", NcgSupplier},
    {460, NcSaved::Box, "chb_fllet_order", NcgSupplier},
    {470, NcSaved::Box, "chb_salon_order", NcgSupplier},
    {471, NcSaved::Box, "chkVistaOrbitNumIsNull", NcgSupplier},
    {472, NcSaved::Box, "chkFactoryOrderNumIsNull", NcgSupplier},
    {473, NcSaved::Box, "cbSTOCK_ELIMINATION_INDICATOR_Search", NcgSupplier},
    {474, NcSaved::Box, "rgVehicleStockInStock", NcgSupplier},
    {475, NcSaved::Box, "rgVehicleStockNotInStock", NcgSupplier},
    {476, NcSaved::Box, "rgVehicleStockAll", NcgSupplier},
    {477, NcSaved::Box, "rr_trade_in_yes", NcgSupplier},
    {478, NcSaved::Box, "rr_trade_in_no", NcgSupplier},
    {479, NcSaved::Box, "rr_trade_in_all", NcgSupplier},
    {480, NcSaved::Box, "CHBSzall_Feladott", NcgSupplier},
    {490, NcSaved::Box, "CHBSzall_ReszFiz", NcgSupplier},
    {500, NcSaved::Box, "CHBSzall_Fizetett", NcgSupplier},
    {510, NcSaved::Box, "CHBDatum_Rendeles", NcgSupplier},
    {520, NcSaved::Box, "CHBDatum_Visszaig", NcgSupplier},
    {530, NcSaved::Box, "CHBDatum_VAM", NcgSupplier},
    {540, NcSaved::Box, "CHBDatum_VarhatoBeerk", NcgSupplier},
    {550, NcSaved::Box, "CHBDatum_Beerkezes", NcgSupplier},
    {551, NcSaved::Box, "CHB_PRODUCT_REQUEST_PLANNED_DATE", NcgSupplier},
    {552, NcSaved::Box, "CHB_PRODUCT_REQUEST_CONFIRM_DATE", NcgSupplier},
    {553, NcSaved::Box, "CHB_TEST_VEHICLE_SIGN_IN_DATE", NcgSupplier},
    {554, NcSaved::Box, "CHB_TEST_VEHICLE_SIGN_OUT_DATE", NcgSupplier},
    {560, NcSaved::Box, "CHBDatum_Gyarelhagyas", NcgSupplier},
    {561, NcSaved::Box, "CHBDatum_Null_Supp", NcgSupplier},
    {562, NcSaved::Text, "SVistaOrderType", NcgSupplier},
    {563, NcSaved::Project, "e_project_search", NcgSupplier},
    {564, NcSaved::EditText, "STarolasiLokator", NcgSupplier},
    {565, NcSaved::Text, "STarolasiKod", NcgSupplier},
    {566, NcSaved::EditText, "SAction", NcgSupplier},
    {567, NcSaved::EditKey, "SAction", NcgSupplier},
    {568, NcSaved::EditText, "ceSNCAR_FINANCE_TYPE", NcgSupplier},
    {569, NcSaved::EditKey, "ceSNCAR_FINANCE_TYPE", NcgSupplier},
    {570, NcSaved::Preset, nullptr, NcgSupplier, 1},
    {571, NcSaved::Preset, nullptr, NcgSupplier, 2},
    {572, NcSaved::Preset, nullptr, NcgSupplier, 3},
    {573, NcSaved::Preset, nullptr, NcgSupplier, 4},
    {574, NcSaved::EditText, "ceNcarVehicleGroup", NcgSupplier},
    {575, NcSaved::EditKey, "ceNcarVehicleGroup", NcgSupplier},
    {576, NcSaved::Box, "chkFactoryInvoiceIndicatorIsNull", NcgSupplier},
    {kNcarFirstSiteCriterion, NcSaved::Sites, nullptr, NcgSupplier},
    {610, NcSaved::Keys, "SGyaristat", NcgSupplier},
    {611, NcSaved::Keys, "SVistaStatus", NcgSupplier},
    {612, NcSaved::Keys, "SActionSource", NcgSupplier},
    {613, NcSaved::Keys, "SActions", NcgSupplier},
    {614, NcSaved::Keys, "SActionCategory", NcgSupplier},
    {615, NcSaved::Keys, "dbccbxORDERING_RESPONSIBLE_USR_ID", NcgSupplier},
    {616, NcSaved::Keys, "dbccbxORDERING_USR_ID", NcgSupplier},
    {617, NcSaved::Keys, "dbccbxSALESMAN_USR_ID", NcgSupplier},
    {618, NcSaved::Keys, "dbccbxRESERVING_USR_ID", NcgSupplier},
    {619, NcSaved::Number, "ceInvCreateDaysFrom", NcgSupplier},
    {620, NcSaved::Number, "ceInvCreateDaysTo", NcgSupplier},
    {621, NcSaved::Number, "ceInvDeadLineDaysFrom", NcgSupplier},
    {622, NcSaved::Number, "ceInvDeadLineDaysTo", NcgSupplier},
    {623, NcSaved::Keys, "dbccmb_daimler_go_status", NcgSupplier},
    {624, NcSaved::Box, "CHBDatum_beszerz", NcgSupplier},

    {800, NcSaved::Text, "eSearchOrderCode", NcgCodes},
    {801, NcSaved::Text, "eSearchColorCode", NcgCodes},
    {802, NcSaved::Text, "eSearchModellCode", NcgCodes},
    {803, NcSaved::Number, "cueSearchScore", NcgCodes},
    {804, NcSaved::Tri, "cb_vhc_complaint_exists", NcgCodes},
    {805, NcSaved::Tri, "cb_vhc_complaint_exists_with_open_state", NcgCodes},

    {900, NcSaved::EditText, "cmbeReservingCustomer", NcgImporter},
    {901, NcSaved::EditKey, "cmbeReservingCustomer", NcgImporter},
    {902, NcSaved::Preset, nullptr, NcgImporter, 5},
    {903, NcSaved::Preset, nullptr, NcgImporter, 6},
    {904, NcSaved::Preset, nullptr, NcgImporter, 7},
    {905, NcSaved::Number, "cuePriorityFrom", NcgImporter},
    {906, NcSaved::Number, "cuePriorityTo", NcgImporter},
    {907, NcSaved::EditText, "cmbeDLR_REPORT_CUSTOMER", NcgImporter},
    {908, NcSaved::EditKey, "cmbeDLR_REPORT_CUSTOMER", NcgImporter},
    {909, NcSaved::Preset, nullptr, NcgImporter, 9},
    {910, NcSaved::Preset, nullptr, NcgImporter, 10},
    {911, NcSaved::Preset, nullptr, NcgImporter, 11},
    {912, NcSaved::Preset, nullptr, NcgImporter, 12},
    {913, NcSaved::Preset, nullptr, NcgImporter, 8},
    {914, NcSaved::Box, "cbSHOWROOM_INDICATOR", NcgImporter},
    {915, NcSaved::Box, "cbDEMO_INDICATOR", NcgImporter},
    {916, NcSaved::Box, "cbEXCHANGE_INDICATOR", NcgImporter},
    {917, NcSaved::Box, "cbFLEET_INDICATOR", NcgImporter},
    {918, NcSaved::Box, "cbCOMMERCIAL_VEHICLE_INDICATOR", NcgImporter},
    {919, NcSaved::Text, "eMANUFACTURE_LOCATION", NcgImporter},
    {920, NcSaved::EditText, "cmbeCURRENT_LOCATION", NcgImporter},
    {921, NcSaved::EditKey, "cmbeCURRENT_LOCATION", NcgImporter},
    {922, NcSaved::Text, "ebSearchReleaseApprovalNo", NcgImporter},
    {923, NcSaved::Tri, "cbReleaseApproval", NcgImporter},
    {924, NcSaved::Text, "eDLR_REPORT_CUSTOMER_MEMO", NcgImporter},
    {925, NcSaved::Box, "chkCURRENT_LOCATION_MANUAL", NcgImporter},
    {926, NcSaved::Preset, nullptr, NcgImporter, 15},
    {927, NcSaved::Preset, nullptr, NcgImporter, 16},
    {928, NcSaved::Preset, nullptr, NcgImporter, 17},
    {929, NcSaved::Preset, nullptr, NcgImporter, 18},
    {930, NcSaved::Box, "chkIMPSearch_FIRST_COMPOUND_IN_DATE", NcgImporter},
    {931, NcSaved::Box, "chkIMPSearch_FIRST_COMPOUND_OUT_DATE", NcgImporter},
    {932, NcSaved::Box, "chkIMPSearch_SECOND_COMPOUND_IN_DATE", NcgImporter},
    {933, NcSaved::Box, "chkIMPSearch_SECOND_COMPOUND_OUT_DATE", NcgImporter},
    {934, NcSaved::Tri, "cbIMPORTER_VISIBLE_INDICATOR", NcgImporter},
    {935, NcSaved::Box, "chkCURRENT_LOCATION_DATE_NO_ENDINV", NcgImporter},
    {936, NcSaved::Tri, "chkCURRENT_LOCATION_DATE_NO_TRANSPORT", NcgImporter},
    {937, NcSaved::Box, "deImporterProgramDateFromNotSet", NcgImporter},
    {938, NcSaved::Box, "deImporterProgramDateToNotSet", NcgImporter},
    {939, NcSaved::Preset, nullptr, NcgImporter, 19},
    {940, NcSaved::Preset, nullptr, NcgImporter, 13},
    {625, NcSaved::Tri, "asDEROGATION_FLG", NcgImporter},

    {950, NcSaved::Keys, "dbccbxPURCHASE_USR_ID", NcgUcar},
    {951, NcSaved::Keys, "dbccbxCONDITION_SURVEYING_USR_ID", NcgUcar},
    {952, NcSaved::Box, "CHBLok_Idegen", NcgUcar},
    {953, NcSaved::Box, "CHBLok_Bizomanyos", NcgUcar},
    {954, NcSaved::Box, "CHBLok_Megvett", NcgUcar},
    {955, NcSaved::Box, "cb_Beszamitas", NcgUcar},
    {956, NcSaved::Preset, nullptr, NcgUcar, 20},
    {957, NcSaved::Box, "chk_usage_obligation_search", NcgUcar},
    {958, NcSaved::Preset, nullptr, NcgUcar, 21},
    {959, NcSaved::Preset, nullptr, NcgUcar, 22},
    {960, NcSaved::Box, "chk_decommissioning_flg_search", NcgUcar},
    {961, NcSaved::Keys, "dbccbxdecommissioning_usr_id", NcgUcar},
};

bool ncPreContractStep()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || !dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract"));
}

bool ncListOpen(TZDBCheckComboBox *list)
{
    return list && list->ListSource() && list->ListDataSet() && list->ListDataSet()->Active();
}

int ncTriState(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return -1;
    }
}

} // namespace

int TfrmNcar::SearchCriteriaFormId() const
{
    return rgSearchNCAR->isChecked() ? kNcarNewVehicleCriteria : kNcarUsedVehicleCriteria;
}

void TfrmNcar::LoadDefaultSearchCriteria()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !EnsureDmVHC())
        return;
    TZRpcClientDBQuery *q = TdmVHC::Instance()->qry_user_searc_crit;
    const auto open = [&](int formId) {
        q->Close();
        q->ParamByName(QStringLiteral("pformid"))->value = formId;
        q->ParamByName(QStringLiteral("pformid"))->dataType = ftInteger;
        q->ParamByName(QStringLiteral("puserid"))->value = dm->LoggedUserData().id;
        q->ParamByName(QStringLiteral("puserid"))->dataType = ftInteger;
        q->Open();
    };
    open(SearchCriteriaFormId());
    if (q->RecordCount() == 0)
        open(kNcarDefaultCriteria);
    // Only a single default set is taken; with none or several the window's own fields and
    // columns serve (a reset drops the fields of a set loaded before).
    if (q->RecordCount() != 1) {
        q->Close();
        SetChosenSearchFields(qiro::vhc::NcarSearchDefaultFields());
        RebuildSearchColumns();
        return;
    }
    const QString setId = q->FieldByName(QStringLiteral("ssc_id"))->AsString();
    q->Close();
    Tsscload_frm load(this);
    if (load.open_ssc(setId))
        ApplySearchCriteria(&load, true);
}

void TfrmNcar::btn_feltetelekClick()
{
    qrySearch->Close();
    UpdateToolsForSelectedDeal();
    Tsscload_frm load(this);
    load.Set_formid(SearchCriteriaFormId());
    if (load.exec() == QDialog::Accepted)
        ApplySearchCriteria(&load, false);
}

void TfrmNcar::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(SearchCriteriaFormId(), QString());
    const bool preContract = ncPreContractStep();
    const auto saveGroup = [&](NcGroup group) {
        for (const NcCriterion &c : kNcCriteria) {
            if (c.group != group || (c.preContract && !preContract))
                continue;
            switch (c.kind) {
            case NcSaved::Text:
                save.add_str(c.id, SearchFilter<QLineEdit>(c.name)->text());
                break;
            case NcSaved::Box:
                save.add_checkbox(c.id, SearchFilter<QAbstractButton>(c.name)->isChecked(), false);
                break;
            case NcSaved::Tri:
                save.add_int(c.id, ncTriState(SearchFilter<QCheckBox>(c.name)));
                break;
            case NcSaved::Number:
                save.add_str(c.id, SearchFilter<TZCustomNumEdit>(c.name)->text());
                break;
            case NcSaved::EditKey:
                save.add_int(c.id, SearchFilter<TZCustomComboEdit>(c.name)->CustomValue().toInt());
                break;
            case NcSaved::EditText:
                save.add_str(c.id, SearchFilter<TZCustomComboEdit>(c.name)->text());
                break;
            case NcSaved::Keys:
                // Integer keys; the GO states by their text codes.
                if (auto *list = SearchFilter<TZDBCheckComboBox>(c.name); ncListOpen(list)) {
                    if (QByteArray(c.name) == "dbccmb_daimler_go_status")
                        save.add_lookup_key_strs(c.id, list);
                    else
                        save.add_lookup_keys(c.id, list);
                }
                break;
            case NcSaved::Preset:
                save.add_int(c.id, FDatePresets[c.slot]);
                break;
            case NcSaved::Project:
                save.add_str(c.id, SearchFilter<TZCustomComboEdit>(c.name)->CustomValue().toString());
                break;
            case NcSaved::Sites: {
                auto *sites = SearchFilter<QListWidget>("chk_list_box_sites");
                for (int i = 0; i < sites->count() && i < kNcarSavedSites; ++i)
                    save.add_checkbox(kNcarFirstSiteCriterion + i, sites->item(i)->checkState() == Qt::Checked,
                                      false);
                break;
            }
            }
        }
    };
    saveGroup(NcgBase);
    saveGroup(NcgCustomer);
    saveGroup(NcgSupplier);
    save.add_checkbox(9994, cbGridColorsEnabled->isChecked(), false);
    save.add_checkbox(9995, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(9996, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(9997, tvSearch->GroupFootersMode());
    save.add_checkbox(9998, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(1000, tvSearch);
    save.add_pivot_layout(1200, PivotGrid);
    save.add_strings(1100, ChosenSearchFields());
    save.add_int(1300, ActiveResultView());
    saveGroup(NcgCodes);
    saveGroup(NcgImporter);
    saveGroup(NcgUcar);
    save.exec();
}

void TfrmNcar::Btn_delClick()
{
    // Every filter emptied, then the user's default set.
    ResetSearchFilters();
    const QScopedValueRollback<bool> loading(FLoading, true);
    LoadDefaultSearchCriteria();
}

void TfrmNcar::ApplySearchCriteria(Tsscload_frm *load, bool defaultSet)
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    // The automatic default set brings its filters only to a register opened from the menu.
    if (!defaultSet || FApplySavedFilters) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
        const bool preContract = ncPreContractStep();
        const bool codes = flag("use_score") || flag("use_typecode") || flag("use_colorcode") || flag("use_ordercode");
        const auto loadGroup = [&](NcGroup group) {
            for (const NcCriterion &c : kNcCriteria) {
                if (c.group != group || (c.preContract && !preContract))
                    continue;
                switch (c.kind) {
                case NcSaved::Text:
                    load->load_edit(c.id, SearchFilter<QLineEdit>(c.name));
                    break;
                case NcSaved::Box:
                    load->load_button(c.id, SearchFilter<QAbstractButton>(c.name), false);
                    break;
                case NcSaved::Tri: {
                    auto *box = SearchFilter<QCheckBox>(c.name);
                    const QSignalBlocker block(box);
                    const int state = load->get_int(c.id, -1);
                    box->setCheckState(state == 1 ? Qt::Checked : state == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
                    break;
                }
                case NcSaved::Number:
                    load->load_numedit(c.id, SearchFilter<TZCustomNumEdit>(c.name));
                    break;
                case NcSaved::EditKey:
                    SearchFilter<TZCustomComboEdit>(c.name)->SetCustomValue(load->get_int(c.id, 0));
                    break;
                case NcSaved::EditText:
                    load->load_comboedit(c.id, SearchFilter<TZCustomComboEdit>(c.name));
                    break;
                case NcSaved::Keys:
                    if (auto *list = SearchFilter<TZDBCheckComboBox>(c.name); ncListOpen(list)) {
                        list->GetCheckedList()->Clear();
                        load->load_lookup_selection(c.id, list, QByteArray(c.name) == "dbccmb_daimler_go_status");
                    }
                    break;
                case NcSaved::Preset: {
                    // Only the preset is kept: it is applied to today.
                    FDatePresets[c.slot] = load->get_int(c.id, -1);
                    ApplyDatePreset(c.slot);
                    break;
                }
                case NcSaved::Project: {
                    auto *edit = SearchFilter<TZCustomComboEdit>(c.name);
                    const QString key = load->get_str(c.id);
                    edit->SetCustomValue(key);
                    edit->setText(key.isEmpty() ? QString() : TNeighbourServices::GetProjectName(key));
                    break;
                }
                case NcSaved::Sites: {
                    auto *sites = SearchFilter<QListWidget>("chk_list_box_sites");
                    const QSignalBlocker block(sites);
                    for (int i = 0; i < sites->count() && i < kNcarSavedSites; ++i)
                        sites->item(i)->setCheckState(load->get_bool(kNcarFirstSiteCriterion + i, false) ? Qt::Checked
                                                                                                        : Qt::Unchecked);
                    break;
                }
                }
            }
        };
        loadGroup(NcgBase);
        loadGroup(NcgCustomer);
        loadGroup(NcgSupplier);
        if (codes)
            loadGroup(NcgCodes);
        loadGroup(NcgImporter);
        load->load_numedit(619, SearchFilter<TZCustomNumEdit>("ceInvCreateDaysFrom"));
        loadGroup(NcgUcar);
    }
    // The view options and the layout always; the chosen columns first, the layout then
    // sizes them. A set without columns keeps the defaults.
    QStringList fields;
    load->load_strings(1100, u'|', nullptr, nullptr, fields);
    fields.removeAll(QString());
    SetChosenSearchFields(fields.isEmpty() ? qiro::vhc::NcarSearchDefaultFields() : fields);
    qrySearch->Close();
    RebuildSearchColumns();
    load->load_checkbox(9994, cbGridColorsEnabled, true);
    tvSearch->OptionsView.Footer = load->get_bool(9995, false);
    tvSearch->OptionsView.SetGroupByBox(load->get_bool(9996, false));
    tvSearch->SetGroupFootersMode(load->get_int(9997, 0));
    tvSearch->SetColumnFiltering(load->get_bool(9998, false));
    if (EnsureDmVHC()) {
        TZMemTable *layout = TdmVHC::Instance()->mdGidWidths;
        load->load_layout_table(1000, layout);
        if (layout->Active() && layout->RecordCount() > 0)
            Tsscload_frm::ssc_apply_grid_layout(tvSearch, layout);
        TZMemTable *pivotLayout = TdmVHC::Instance()->mdPivotGidWidths;
        load->load_layout_table(1200, pivotLayout);
        if (pivotLayout->Active() && pivotLayout->RecordCount() > 0)
            Tsscload_frm::ssc_apply_pivot_layout(PivotGrid, pivotLayout);
    }
    SetActiveResultView(load->get_int(1300, 0));
    for (int tab = 0; tab < pctrlSearch->count(); ++tab)
        refreshSearchMarker(tab);
}
