// The deal search's filter tabs: their controls (made from the tables below), the markers
// that show which tab holds a filter, the linked boxes and date pairs, the date-interval
// presets, the vehicle-type look-ups, the reset and the criteria each filter sends.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbgrid.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarchanges.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <functional>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

namespace {

// The values serve as indexes in several places: the tabs, grids, rows and cols arrays of
// buildSearchTabs, the marker table of connectSearchTabs, and the page index in pctrlSearch and
// its tab bar. The order here and in those tables has to stay the same, and NcTabCount has to stay
// last.
enum NcTab
{
    NcCustomer,
    NcSupplier,
    NcOthers,
    NcAction,
    NcImporter,
    NcImporterOwn,
    NcOthersFromUcar,
    NcTabCount
};

// The kind decides which widget class buildSearchTabs creates, and the marker, reset and criteria
// methods cast to that class without checking. A new kind therefore needs a case in the switches
// of all four methods.
enum class NcKind
{
    Box,   // ticked: "y"
    Check, // ticked: "checked"
    List,  // ticked: its code in a list key
    Tri,   // not grayed: "checked" / "unchecked"
    Radio, // chosen: "y"
    Text,  // not empty: the text
    // A negative number counts as no filter here, whereas Int and Score accept it.
    Count, // above 0: the number
    Int,   // not 0: the number as integer text
    Score, // not 0: the number as shown
    // Choosing every row sends nothing, since that would not narrow the search.
    Multi, // rows chosen: the selection condition
    // A typed text that has no key behind it lights the tab's marker but is not sent.
    Key,   // chosen partner or code: its key
    Named, // a combo edit sent by its text
    Memo,  // the VIN list
};

// One row describes a filter completely enough for building, marking, resetting and sending it.
// The summary text is the exception: SearchCriteriaSummary names its controls itself, so a new row
// does not show up there on its own.
struct NcFilter
{
    NcTab tab;
    NcKind kind;
    // Used both as the Qt object name by which SearchFilter finds the control and, for most kinds,
    // as the criteria key. Renaming one changes what is sent. List boxes send under listKey
    // instead, and the VIN list under a key of its own.
    const char *name;
    // With 0 the caption is shown as written here; above 0 the text comes from GetLangText, which
    // is handed the caption as well.
    int textId;
    // UTF-8 text, converted by ncsText. An "&" marks the accelerator key and is removed again when
    // the caption is used in the summary.
    const char *caption;
    // List boxes: the key and the code; radio buttons and others: their group.
    const char *listKey = nullptr, *code = nullptr;
};

// The filters of the tabs, in each tab's order. Deal states, date kinds and date pairs
// have tables of their own below.
const NcFilter kNcFilters[] = {
    {NcCustomer, NcKind::Text, "sFlottaId", 0, "Flotta azonosító"},
    {NcCustomer, NcKind::List, "CHBErt_Normal", 0, "Készpénz", "SalesTypeList", "0"},
    {NcCustomer, NcKind::List, "CHBErt_Lizing", 0, "Lizing", "SalesTypeList", "1"},
    {NcCustomer, NcKind::List, "CHBErt_Reszlet", 0, "Részlet", "SalesTypeList", "2"},
    {NcCustomer, NcKind::List, "chb_tartos_berlet", 0, "Tartós bérlet", "SalesTypeList", "3"},
    {NcCustomer, NcKind::Tri, "chk_vehicle_leasing_own_managed_search", 4300622, "Ügyfél intézi"},
    {NcCustomer, NcKind::Tri, "cb_fleet_search", 1008294, "Flottás értékesítés"},
    {NcCustomer, NcKind::Tri, "cb_repurchase_search", 0, "Visszavásárlás"},
    {NcCustomer, NcKind::Box, "cbBRUTTO_CONTRACT_INDICATOR_Search", 0, "Bruttó szerződés"},
    {NcCustomer, NcKind::Key, "EditVevo", 0, "&Vevő"},
    {NcCustomer, NcKind::Key, "EditVevoContact", 0, "Kapcsolat"},
    {NcCustomer, NcKind::Key, "EditLizing", 0, "&Finanszírozó"},
    {NcCustomer, NcKind::Key, "EditLizingContact", 0, "Kapcsolat"},
    {NcCustomer, NcKind::Text, "eEndInvoiceNumber", 0, "Végszámla száma"},

    {NcSupplier, NcKind::Multi, "SGyaristat", 0, "Gyáristátusz"},
    {NcSupplier, NcKind::List, "CHBSzall_Feladott", 0, "Feladott", "supplier_status_list", "0"},
    {NcSupplier, NcKind::List, "CHBSzall_ReszFiz", 0, "Részben fizetett", "supplier_status_list", "1"},
    {NcSupplier, NcKind::List, "CHBSzall_Fizetett", 0, "Fizetett", "supplier_status_list", "2"},
    {NcSupplier, NcKind::List, "chb_single_order", 2200126, "Egyéni vevő", "order_type_list", "E"},
    {NcSupplier, NcKind::List, "chb_fllet_order", 2200127, "Flotta", "order_type_list", "F"},
    {NcSupplier, NcKind::List, "chb_salon_order", 0, "Készletre", "order_type_list", "K"},
    {NcSupplier, NcKind::Box, "chkFactoryOrderNumIsNull", 2200198, "Gyári rend. szám nincs megadva"},
    {NcSupplier, NcKind::Box, "chkFactoryInvoiceIndicatorIsNull", 0, "Gyári számla nincs megadva"},
    {NcSupplier, NcKind::Box, "cbSTOCK_ELIMINATION_INDICATOR_Search", 0, "Készletről kivezetett jármű"},
    {NcSupplier, NcKind::Radio, "rgVehicleStockInStock", 0, "Készleten", nullptr, "rgVehicleStock"},
    {NcSupplier, NcKind::Radio, "rgVehicleStockNotInStock", 0, "Nincs készleten", nullptr, "rgVehicleStock"},
    {NcSupplier, NcKind::Radio, "rgVehicleStockAll", 0, "Mind", nullptr, "rgVehicleStock"},
    {NcSupplier, NcKind::Count, "ceInvDeadLineDaysFrom", 0, "Szla. lejár. dát. eltelt idő"},
    {NcSupplier, NcKind::Count, "ceInvDeadLineDaysTo", 0, "-"},
    {NcSupplier, NcKind::Count, "ceInvCreateDaysFrom", 0, "Szla. kelt. dát. eltelt idő"},
    {NcSupplier, NcKind::Count, "ceInvCreateDaysTo", 0, "-"},
    {NcSupplier, NcKind::Multi, "SVistaStatus", 0, "VISTA státusz", nullptr, "ts_search_supplier_brand_ford_vista"},
    {NcSupplier, NcKind::Text, "SVistaOrderType", 0, "VISTA rend. típ.", nullptr, "ts_search_supplier_brand_ford_vista"},
    {NcSupplier, NcKind::Box, "chkVistaOrbitNumIsNull", 2200166, "ORBIT szám nincs megadva", nullptr,
     "ts_search_supplier_brand_ford_vista"},
    {NcSupplier, NcKind::Multi, "dbccmb_daimler_go_status", 4300573, "Daimler GO státusz", nullptr,
     "ts_search_supplier_brand_daimler_go"},
    {NcSupplier, NcKind::Tri, "chk_daimler_go_data_available", 4300574, "Daimler GO adatok elérhetők", nullptr,
     "ts_search_supplier_brand_daimler_go"},
    {NcSupplier, NcKind::Tri, "chk_daimler_go_data_changed", 0, "Daimler GO változott konfiguráció", nullptr,
     "ts_search_supplier_brand_daimler_go"},
    {NcSupplier, NcKind::Radio, "rr_trade_in_yes", 0, "Igen", nullptr, "rg_trade_in"},
    {NcSupplier, NcKind::Radio, "rr_trade_in_no", 0, "Nem", nullptr, "rg_trade_in"},
    {NcSupplier, NcKind::Radio, "rr_trade_in_all", 0, "Mind", nullptr, "rg_trade_in"},

    {NcOthers, NcKind::Key, "ceSNCAR_FINANCE_TYPE", 0, "Finansz. típus"},
    {NcOthers, NcKind::Multi, "dbccbxORDERING_RESPONSIBLE_USR_ID", 0, "Rendelés felelőse"},
    {NcOthers, NcKind::Multi, "dbccbxORDERING_USR_ID", 0, "Rendelő ügyintéző"},
    {NcOthers, NcKind::Multi, "dbccbxSALESMAN_USR_ID", 0, "Értékesítő ügyintéző"},
    {NcOthers, NcKind::Multi, "dbccbxRESERVING_USR_ID", 0, "Foglaló ügyintéző"},
    {NcOthers, NcKind::Multi, "dbccbxCONDITION_SURVEYING_USR_ID", 0, "Állapotfelmérő ügyintéző"},
    {NcOthers, NcKind::Multi, "dbccbxPURCHASE_USR_ID", 0, "Beszerző ügyintéző"},
    {NcOthers, NcKind::Text, "eFIN_CONTRACT_NUMBER_Search", 0, "Fin. szerződésszám"},
    {NcOthers, NcKind::Text, "STarolasiKod", 2204219, "Tárolási kód"},
    {NcOthers, NcKind::Named, "STarolasiLokator", 2204218, "Tárolási lokátor"},
    {NcOthers, NcKind::Key, "ceNcarVehicleGroup", 0, "Gépkocsi csoportok"},
    {NcOthers, NcKind::Key, "e_project_search", 1000104, "Project", nullptr, "grpbProject_Search"},

    {NcAction, NcKind::Tri, "cb_vhc_complaint_exists", 0, "Van reklamáció", nullptr, "grpb_vhc_complaint"},
    {NcAction, NcKind::Tri, "cb_vhc_complaint_exists_with_open_state", 0, "Van nyitott reklamáció", nullptr,
     "grpb_vhc_complaint"},
    {NcAction, NcKind::Key, "SAction", 0, "Marketing akcióra illeszkedő autók"},
    {NcAction, NcKind::Multi, "SActionCategory", 0, "Marketing akció kategóriák"},
    {NcAction, NcKind::Multi, "SActions", 0, "Marketing akciók"},
    {NcAction, NcKind::Multi, "SActionSource", 0, "Média / Marketing akció források"},
    {NcAction, NcKind::Text, "eSearchOrderCode", 0, "Rendelési kód", nullptr, "grpb_codes"},
    {NcAction, NcKind::Text, "eSearchColorCode", 0, "Szín kód", nullptr, "grpb_codes"},
    {NcAction, NcKind::Text, "eSearchModellCode", 0, "Gyártási kód", nullptr, "grpb_codes"},
    {NcAction, NcKind::Score, "cueSearchScore", 0, "Pontszám", nullptr, "grpb_codes"},
    {NcAction, NcKind::Key, "cmbe_end_user_customer_search", 0, "Végfelhasználó"},
    {NcAction, NcKind::Key, "cmbe_driver_customer_search", 0, "Jármű vezető"},
    {NcAction, NcKind::Tri, "chk_fleet_company_sales_search", 0, "Flottakezelőnek értékesített"},

    {NcImporter, NcKind::Key, "cmbeReservingCustomer", 0, "Foglaló"},
    {NcImporter, NcKind::Int, "cuePriorityFrom", 0, "Foglalási helyezés"},
    {NcImporter, NcKind::Int, "cuePriorityTo", 0, "-"},
    {NcImporter, NcKind::Text, "eMANUFACTURE_LOCATION", 0, "Gyártási hely"},
    {NcImporter, NcKind::Box, "cbFLEET_INDICATOR", 0, "Flotta"},
    {NcImporter, NcKind::Box, "cbCOMMERCIAL_VEHICLE_INDICATOR", 0, "Haszongépjármű kivitelben kérve"},
    {NcImporter, NcKind::Tri, "cbIMPORTER_VISIBLE_INDICATOR", 0, "Publikus, importőri dealer által látható"},
    {NcImporter, NcKind::Named, "cmbeCURRENT_LOCATION", 0, "Aktuális hely"},
    {NcImporter, NcKind::Box, "chkCURRENT_LOCATION_MANUAL", 0, "Kézzel"},
    {NcImporter, NcKind::Box, "chkCURRENT_LOCATION_DATE_NO_ENDINV", 0, "Nemszámlázva dátumhoz"},
    {NcImporter, NcKind::Tri, "chkCURRENT_LOCATION_DATE_NO_TRANSPORT", 0, "Szálítás alat dátumhoz"},
    {NcImporter, NcKind::Box, "cbSHOWROOM_INDICATOR", 0, "Bemutatóterem"},
    {NcImporter, NcKind::Box, "cbDEMO_INDICATOR", 0, "Demo"},
    {NcImporter, NcKind::Box, "cbEXCHANGE_INDICATOR", 0, "Csere"},
    {NcImporter, NcKind::Box, "deImporterProgramDateFromNotSet", 0, "Nem kitöltött dátum"},
    {NcImporter, NcKind::Box, "deImporterProgramDateToNotSet", 0, "Nem kitöltött dátum"},

    {NcImporterOwn, NcKind::Key, "cmbeDLR_REPORT_CUSTOMER", 0, "Vevő neve"},
    {NcImporterOwn, NcKind::Text, "eDLR_REPORT_CUSTOMER_MEMO", 0, "Lejelentés megj."},
    {NcImporterOwn, NcKind::Text, "ebSearchReleaseApprovalNo", 0, "OEV engedély szám"},
    {NcImporterOwn, NcKind::Tri, "cbReleaseApproval", 0, "OEV engedély szám meg van adva"},
    {NcImporterOwn, NcKind::Text, "esTYPE_APPROVAL_NUMBER", 0, "Típusjóváhagyási szám"},
    {NcImporterOwn, NcKind::Tri, "asDEROGATION_FLG", 0, "Derogáció"},
    {NcImporterOwn, NcKind::Key, "asRETAIL_CUS", 0, "Kiskereskedelmi partner"},

    {NcOthersFromUcar, NcKind::Check, "chk_usage_obligation_search", 0, "Tartási kötelezettség"},
    {NcOthersFromUcar, NcKind::Check, "chk_decommissioning_flg_search", 0, "Forgalomból kivont"},
    {NcOthersFromUcar, NcKind::Multi, "dbccbxdecommissioning_usr_id", 0, "Utolsó módosító ügyintéző"},
    {NcOthersFromUcar, NcKind::Check, "CHBLok_Megvett", 0, "Megvásárolt"},
    {NcOthersFromUcar, NcKind::Check, "CHBLok_Idegen", 0, "Idegen"},
    {NcOthersFromUcar, NcKind::Check, "CHBLok_Bizomanyos", 0, "Bizományos"},
    {NcOthersFromUcar, NcKind::Check, "cb_Beszamitas", 0, "Jármű beszámítás"},
    {NcOthersFromUcar, NcKind::Named, "cmbe_ugk_own_order_no_Search", 0, "Saját rendelésszám"},
    {NcOthersFromUcar, NcKind::Key, "EditSeller", 0, "&Eladó"},
    {NcOthersFromUcar, NcKind::Key, "EditSellerContact", 0, "Kapcsolat"},
    {NcOthersFromUcar, NcKind::Memo, "mVINListSearch", 0, "VIN lista"},
};

// A date pair of the filters, by its slot of FDatePresets; the customer and supplier
// pairs belong to their date kinds, the "not set" box empties and disables its pair.
struct NcDatePair
{
    NcTab tab;
    // Object names of the two date edits, the interval button and the optional "not set" box. The
    // edits' and the box's names are criteria keys too. A null notSet means that the pair has no
    // such box.
    const char *from, *to, *button, *notSet;
    int textId;
    const char *caption;
};

// The position in this table is the slot number used by FDatePresets, ApplyDatePreset and the
// three slot constants below. Inserting a row in the middle shifts the later slots, so a new pair
// belongs at the end, with DatePresetCount raised to match.
const NcDatePair kNcDatePairs[TfrmNcar::DatePresetCount] = {
    {NcCustomer, "eDate_From_Cust", "eDate_To_Cust", "btn_set_date_cust", nullptr, 0, "Dátum"},
    {NcSupplier, "eDate_From_Supp", "eDate_To_Supp", "btn_set_date_supp", nullptr, 0, "Dátum"},
    {NcOthers, "deFIN_SEND_TO_FINANCIER_DATE_FROM_Search", "deFIN_SEND_TO_FINANCIER_DATE_TO_Search",
     "btnFIN_SEND_TO_FINANCIER_DATE_Search", nullptr, 0, "Fin. bankba elküldve"},
    {NcOthers, "deFIN_CREDIT_PAYMENT_DATE_FROM_Search", "deFIN_CREDIT_PAYMENT_DATE_TO_Search",
     "btnFIN_CREDIT_PAYMENT_DATE_Search", nullptr, 0, "Fin. hitelfolyósítás"},
    {NcOthers, "deSFINANCE_CLEARING_DATE_FROM", "deSFINANCE_CLEARING_DATE_TO", "btnSFINANCE_CLEARING_DATE", nullptr,
     0, "Finansz. kifiz. dátum"},
    {NcImporter, "deReservingDateBeginFrom", "deReservingDateBeginTo", "btnReservingDateBegin", nullptr, 0,
     "Foglalás kezdete"},
    {NcImporter, "deReservingDateEndFrom", "deReservingDateEndTo", "btnReservingDateEnd", nullptr, 0,
     "Foglalás vége"},
    {NcImporter, "deReservingDateFrom", "deReservingDateTo", "btnReservingDate", nullptr, 0, "Foglalás dátum"},
    {NcImporter, "deImporterProgramDateFrom", "deImporterProgramDateTo", "btnImporterProgramDate", nullptr, 0,
     "Program dátum"},
    {NcImporterOwn, "deDLR_REPORT_CONTRACT_DATE_FROM", "deDLR_REPORT_CONTRACT_DATE_TO", "btnDLR_REPORT_CONTRACT_DATE",
     "chk_DLR_REPORT_CONTRACT_DATE", 0, "Szerződés dátum"},
    {NcImporterOwn, "deDLR_REPORT_INVOICE_DATE_FROM", "deDLR_REPORT_INVOICE_DATE_TO", "btnDLR_REPORT_INVOICE_DATE",
     "chk_DLR_REPORT_INVOICE_DATE", 0, "Végszámla dátum"},
    {NcImporterOwn, "deDLR_REPORT_RELEASE_DATE_FROM", "deDLR_REPORT_RELEASE_DATE_TO", "btnDLR_REPORT_RELEASE_DATE",
     "chk_DLR_REPORT_RELEASE_DATE", 0, "Átadás dátum"},
    {NcImporterOwn, "deDLR_REPORT_REPORTING_DATE_FROM", "deDLR_REPORT_REPORTING_DATE_TO",
     "btnDLR_REPORT_REPORTING_DATE", "chk_DLR_REPORT_REPORTING_DATE", 0, "Lejelentés dátum"},
    {NcImporterOwn, "de_dlr_expected_release_date_from", "de_dlr_expected_release_date_to",
     "btn_dlr_expected_release_date", "chk_dlr_expected_release_date", 0, "Várható lejelentés"},
    {NcCustomer, "deEndInvoicePaymentFrom", "deEndInvoicePaymentTo", "BtnEndInvoicePaymentFromTo", nullptr, 0,
     "Végszámla kifiz.dát."},
    {NcImporterOwn, "deIMPSearch_FIRST_COMPOUND_IN_DATE_FROM", "deIMPSearch_FIRST_COMPOUND_IN_DATE_TO",
     "btnIMPSearch_FIRST_COMPOUND_IN_DATE", "chkIMPSearch_FIRST_COMPOUND_IN_DATE", 0, "Első beérkezés vámraktárba"},
    {NcImporterOwn, "deIMPSearch_FIRST_COMPOUND_OUT_DATE_FROM", "deIMPSearch_FIRST_COMPOUND_OUT_DATE_TO",
     "btnIMPSearch_FIRST_COMPOUND_OUT_DATE", "chkIMPSearch_FIRST_COMPOUND_OUT_DATE", 0, "Első beérkezés dealerhez"},
    {NcImporterOwn, "deIMPSearch_SECOND_COMPOUND_IN_DATE_FROM", "deIMPSearch_SECOND_COMPOUND_IN_DATE_TO",
     "btnIMPSearch_SECOND_COMPOUND_IN_DATE", "chkIMPSearch_SECOND_COMPOUND_IN_DATE", 0,
     "Második beérkezés vámraktárba"},
    {NcImporterOwn, "deIMPSearch_SECOND_COMPOUND_OUT_DATE_FROM", "deIMPSearch_SECOND_COMPOUND_OUT_DATE_TO",
     "btnIMPSearch_SECOND_COMPOUND_OUT_DATE", "chkIMPSearch_SECOND_COMPOUND_OUT_DATE", 0,
     "Második beérkezés dealerhez"},
    {NcImporter, "deCompoundDaysFrom", "deCompoundDaysTo", "btnCompoundDays", nullptr, 0,
     "Napok száma a LGM-nál időszakhoz"},
    {NcOthersFromUcar, "de_usage_obligation_date_from", "de_usage_obligation_date_to", "btn_usage_obligation_date",
     nullptr, 0, "Tartási kötelezettség ideje"},
    {NcOthersFromUcar, "de_decommissioning_from_from", "de_decommissioning_from_to", "btn_decommissioning_from",
     nullptr, 0, "Forgalomból kivonás -tól"},
    {NcOthersFromUcar, "de_decommissioning_to_from", "de_decommissioning_to_to", "btn_decommissioning_to", nullptr, 0,
     "Forgalomból kivonás -ig"},
};

// Slots of the pairs that need special treatment. The first two depend on their date kinds; the
// third is sent with the fixed keys of PutSearchCriteria and is therefore skipped in its general
// date loop.
constexpr int kNcCustomerPair = 0, kNcSupplierPair = 1, kNcCompoundDaysPair = 19;

// One box that says which date of a deal the customer or supplier pair applies to. The name is the
// object name and also the criteria key sent with "y".
struct NcDateKind
{
    const char *name;
    int textId;
    const char *caption;
};

// The customer date kinds; the pre-contract's only while that step exists, the contract
// box ticks both contract dates and does not count as a filter of its own.
const NcDateKind kNcCustomerDateKinds[] = {
    {"CHBDatum_TervAtadas", 1010320, "Tervezett átadás"},
    {"CHBDatum_Atadas", 1010321, "Átadás"},
    {"CHBDatum_UgyfErt", 1010322, "Ügyfél értesítés"},
    {"CHB_Date_Elo_Contract", 1008566, "Elôszerzôdés"},
    {"CFB_Date_end_Contract", 1008216, "Végszerzôdés"},
    {"CHB_Date_Contract", 0, "Szerzôdés"},
    {"CHBDatum_UtMod", 1010323, "Utolsó módosítás"},
    {"CHBDatum_FisrtInsallDate", 1004069, "Első üz. hely."},
    {"CHBDatum_Szamlazas", 0, "Számlázás"},
    {"CHBDatum_Szamlazas_kelte", 0, "Száml.kiálítás"},
    {"CHBDatum_repurchase_date", 0, "Visszavásárlás"},
};

// The order gives the layout, six boxes to a row. The summary has an order of its own, so a kind
// added here has to be added to the matching dateKindsLine call as well.
const NcDateKind kNcSupplierDateKinds[] = {
    {"CHBDatum_Rendeles", 1008576, "Rendelés"},
    {"CHBDatum_Visszaig", 1008575, "Visszaigazolás"},
    {"CHBDatum_Gyarelhagyas", 1008574, "Gyár elhagyás"},
    {"CHBDatum_VarhatoBeerk", 1008573, "Várható beérkezés"},
    {"CHBDatum_VAM", 1008572, "Vámraktárba beérk."},
    {"CHBDatum_Beerkezes", 1008571, "Beérkezés"},
    {"CHBDatum_REPORTING_DATE", 2204324, "Lejelentés"},
    {"CHBIMPORTER_REQUEST_DATE", 2204325, "Lagermaxtól lekérve"},
    {"CHBDatum_InvPerformDate", 0, "Szla. telj. dát."},
    {"CHBDatum_InvDeadlineDate", 0, "Szla. lejár. dát."},
    {"CHBDatum_InvCreateDate", 0, "Szla. kelt. dát."},
    {"CHBDatum_InvKiegyDate", 0, "Szla. kifiz. dát."},
    {"CHB_PRODUCT_REQUEST_PLANNED_DATE", 0, "Tervezett gyártási igény"},
    {"CHB_PRODUCT_REQUEST_CONFIRM_DATE", 0, "Gyártási igény visszaigazolás"},
    {"CHB_TEST_VEHICLE_SIGN_IN_DATE", 0, "Tesztjármű lejelentés"},
    {"CHB_TEST_VEHICLE_SIGN_OUT_DATE", 0, "Tesztjármű kijelentés"},
    {"CHBDatum_beszerz", 0, "Beszerzés"},
};

// The deal-state boxes that count for the customer marker (the contract box ticks the
// two below it; the pre-contract's counts only while that step exists).
struct NcStateBox
{
    // A pointer to member, so that the table can be a constant shared by all forms; it is applied
    // with this->*box.
    QCheckBox *TfrmNcar::*box;
    bool preContract;
};

// The contract box chk_cus_szerz is left out because the two states it ticks are already here.
// ResetSearchFilters has to clear it separately for that reason.
const NcStateBox kNcStateBoxes[] = {
    {&TfrmNcar::chk_cus_felvett, false},       {&TfrmNcar::chk_cus_szabad, false},
    {&TfrmNcar::chk_cus_foglalt, false},       {&TfrmNcar::chk_cus_eloszerz, true},
    {&TfrmNcar::chk_cus_vegszerz, false},      {&TfrmNcar::szchk_cus_szamlazott, false},
    {&TfrmNcar::chk_cus_atadott, false},       {&TfrmNcar::chk_cus_lezart, false},
    {&TfrmNcar::chk_cus_felfugg, false},       {&TfrmNcar::chk_cus_deleted, false},
    {&TfrmNcar::chk_cus_send_other_dealer, false},
};

QString ncsText(int id, const char *text)
{
    return id > 0 ? GetLangText(id, QString::fromUtf8(text)) : QString::fromUtf8(text);
}

// Without a data module every setting reads as off.
bool ncsFlag(const char *name)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(name));
}

// The setting is worded in the negative, so when it is off, or when there is no data module, the
// pre-contract step counts as present.
bool ncsPreContractStep()
{
    return !ncsFlag("no_cus_status_pro_contract");
}

// The marker image of a tab: 2 with a filter set, else 1.
QIcon ncsMarkerIcon(const QWidget *style, bool set)
{
    // An unset tab gets an empty icon. The numbers 1 and 2 are kept as the tab's data by
    // setSearchTabImage.
    return set ? style->style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon();
}

// Each part is tested before the next one is used, because a list may have no source when the data
// module was missing and a closed data set when the server did not answer.
bool ncsListOpen(TZDBCheckComboBox *list)
{
    return list->ListSource() && list->ListDataSet() && list->ListDataSet()->Active();
}

// A result above 0 also proves that the list has an open data set, which callers rely on when they
// go on to read ListDataSet()->RecordCount().
int ncsCheckedCount(TZDBCheckComboBox *list)
{
    return ncsListOpen(list) ? list->GetCheckedList()->Count() : 0;
}

// "= 5" for one key, " IN (1,2)" for several; a key that is not all digits is quoted.
QString ncsSelection(const QStringList &keys)
{
    QStringList shown;
    for (const QString &key : keys) {
        // An empty key starts as not numeric, so it becomes a quoted empty text instead of leaving
        // a gap in the condition.
        bool digits = !key.isEmpty();
        for (QChar c : key)
            digits = digits && c.isDigit();
        // Quotes inside a key are doubled. The keys 7 and A'1 together give " IN (7,'A''1')". The
        // callers pass at least one key; an empty list would give empty brackets.
        shown << (digits ? key : u'\'' + QString(key).replace(u'\'', QStringLiteral("''")) + u'\'');
    }
    if (shown.size() == 1)
        return QStringLiteral("= ") + shown.first();
    return QStringLiteral(" IN (") + shown.join(u',') + u')';
}

// The form is fixed to year, month and day whatever date format the user has set. Criteria that go
// out in the user's format take the edit's text instead.
QString ncsDate(TZDateEdit *edit)
{
    return qiro::ToQDate(edit->Date()).toString(QStringLiteral("yyyy.MM.dd"));
}

// Both tests are needed: the text shows whether something was entered, the value whether it is a
// real date. Blank text and half-typed dates count as no filter.
bool ncsDateSet(TZDateEdit *edit)
{
    return !edit->text().trimmed().isEmpty() && edit->Date() != NoDate;
}

} // namespace

// Builds everything from the tables in a fixed order: pages, filters, state boxes, date kinds,
// date pairs, single controls, list sources, and last the signals. The object names given here are
// what all later look-ups by name depend on.
void TfrmNcar::buildSearchTabs(QWidget *parent, QVBoxLayout *page)
{
    // -1 stands for no remembered preset.
    std::fill(std::begin(FDatePresets), std::end(FDatePresets), -1);
    pctrlSearch = new TZPageControl(parent);
    pctrlSearch->setObjectName(QStringLiteral("pctrlSearch"));
    struct TabDef
    {
        // Lets the loop below store each new page in its own member of the form.
        QWidget *TfrmNcar::*page;
        const char *name;
        const char *caption;
    };
    // Listed in the order of NcTab, because the loop index becomes both the page index and the
    // NcTab value.
    const TabDef tabs[NcTabCount] = {
        {&TfrmNcar::tsSearchByCustomer, "tsSearchByCustomer", "Vevői adat keresés"},
        {&TfrmNcar::tsSearchBySupplier, "tsSearchBySupplier", "Szállítói adat keresés"},
        {&TfrmNcar::tsSearchByOthers, "tsSearchByOthers", "Egyéb keresési feltételek"},
        {&TfrmNcar::tsSearchByAction, "tsSearchByAction", "Marketing adatok szerinti keresés"},
        {&TfrmNcar::tsSearchByImporter, "tsSearchByImporter", "Importőri adatok"},
        {&TfrmNcar::tsSearchByImporterOwn, "tsSearchByImporterOwn", "Importőr saját adatai"},
        {&TfrmNcar::tsSearchByOthersFromUcar, "tsSearchByOthersFromUcar", "Egébb keresési feltételek2"},
    };
    // rows and cols hold the next free cell of each tab. The code that adds a full-width box has
    // to move them on, otherwise the next control would land on top of it.
    QGridLayout *grids[NcTabCount];
    int rows[NcTabCount] = {}, cols[NcTabCount] = {};
    for (int t = 0; t < NcTabCount; ++t) {
        auto *w = new QWidget(pctrlSearch);
        w->setObjectName(QLatin1String(tabs[t].name));
        this->*tabs[t].page = w;
        pctrlSearch->addTab(w, ncsText(0, tabs[t].caption));
        grids[t] = new QGridLayout(w);
    }
    // Filters that name the same group share one box and, for radio buttons, one button group. The
    // first filter of a group creates it.
    QHash<QString, QGridLayout *> groups;
    QHash<QString, QButtonGroup *> radioGroups;
    // Places a labelled control in its tab (or its group), three to a row.
    const auto place = [&](NcTab tab, const char *group, QWidget *label, QWidget *control) {
        QGridLayout *grid = grids[tab];
        int *row = &rows[tab], *col = &cols[tab];
        if (group) {
            const QString key = QLatin1String(group);
            if (!groups.contains(key)) {
                auto *box = new QGroupBox(this->*tabs[tab].page);
                box->setObjectName(key);
                groups.insert(key, new QGridLayout(box));
                // The row is advanced before and after: before, to get below a row that may be
                // half filled, and after, to leave the box a line of its own. It spans six
                // columns, which is three pairs of label and control.
                grid->addWidget(box, ++*row, 0, 1, 6);
                ++*row;
                *col = 0;
                box->setProperty("ncRow", 0);
            }
            QGridLayout *inner = groups.value(key);
            // Each control adds exactly two items, so the item count gives the next cell. With two
            // controls present n is 4 and the third goes to row 0, columns 4 and 5; with three
            // present n is 6 and the fourth starts row 1.
            const int n = inner->count();
            const int r = n / 6, c = n % 6;
            // A control without a label gets an empty filler widget, because the cell calculation
            // relies on two items per control.
            inner->addWidget(label ? label : new QWidget, r, c);
            inner->addWidget(control, r, c + 1);
            return;
        }
        if (label)
            grid->addWidget(label, *row, *col * 2);
        // Column col takes the grid columns 2*col for the label and 2*col+1 for the control: the
        // third control of a row stands in columns 4 and 5, after which the next row starts.
        grid->addWidget(control, *row, *col * 2 + 1);
        if (++*col == 3) {
            *col = 0;
            ++*row;
        }
    };
    // Without the vehicle data module the controls are still created; only the multi-select lists
    // stay without rows.
    TdmVHC *vhc = EnsureDmVHC() ? TdmVHC::Instance() : nullptr;
    for (const NcFilter &f : kNcFilters) {
        QWidget *tabPage = this->*tabs[f.tab].page;
        const QString name = QLatin1String(f.name), caption = ncsText(f.textId, f.caption);
        QWidget *control = nullptr;
        QLabel *label = nullptr;
        switch (f.kind) {
        case NcKind::Box:
        case NcKind::Check:
        case NcKind::List:
        case NcKind::Tri: {
            auto *box = new QCheckBox(caption, tabPage);
            if (f.kind == NcKind::Tri) {
                box->setTristate(true);
                // Gray means that the filter asks nothing, so this is the starting state; ticked
                // and clear are both real criteria.
                box->setCheckState(Qt::PartiallyChecked);
            }
            control = box;
            break;
        }
        case NcKind::Radio: {
            auto *radio = new QRadioButton(caption, tabPage);
            // For a radio button the code field holds the group name, used both for the button
            // group here and for the group box made by place.
            const QString group = QLatin1String(f.code);
            if (!radioGroups.contains(group))
                radioGroups.insert(group, new QButtonGroup(this));
            radioGroups.value(group)->addButton(radio);
            control = radio;
            break;
        }
        case NcKind::Text:
            control = new TZEdit(tabPage);
            break;
        case NcKind::Count:
        case NcKind::Int:
        case NcKind::Score: {
            auto *number = new TZCurrencyEdit(tabPage);
            // Whole numbers for counts and ranks, up to two decimals for a score.
            number->SetDisplayFormat(f.kind == NcKind::Score ? QStringLiteral("0.##") : QStringLiteral("0"));
            control = number;
            break;
        }
        case NcKind::Multi: {
            auto *list = new TZDBCheckComboBox(tabPage);
            list->SetName(name);
            control = list;
            break;
        }
        case NcKind::Key:
        case NcKind::Named:
            control = new TZComboEdit(tabPage);
            break;
        case NcKind::Memo:
            control = new QPlainTextEdit(tabPage);
            break;
        }
        control->setObjectName(name);
        // Boxes and radio buttons carry their caption themselves. The others get a label tied to
        // them as buddy, which gives the accelerator key its target and lets ncsCaptionOf find the
        // caption for the summary.
        if (f.kind != NcKind::Box && f.kind != NcKind::Check && f.kind != NcKind::List && f.kind != NcKind::Tri &&
            f.kind != NcKind::Radio) {
            label = new QLabel(caption, tabPage);
            label->setBuddy(control);
        }
        // In a list box the code field is the value to send and not a group name, so a filter with
        // a list key is placed straight on the tab.
        place(f.tab, f.listKey ? nullptr : f.code ? f.code : nullptr, label, control);
    }
    // The trade-in choice is named by its group, on the tab and in the criteria summary.
    if (auto *tradeIn = findChild<QGroupBox *>(QStringLiteral("rg_trade_in")))
        tradeIn->setTitle(ncsText(0, "Beszámítás"));
    // Radio groups start on "Mind".
    if (auto *all = SearchFilter<QRadioButton>("rgVehicleStockAll"))
        all->setChecked(true);
    if (auto *all = SearchFilter<QRadioButton>("rr_trade_in_all"))
        all->setChecked(true);
    // The deal-state boxes stand on the customer tab.
    if (auto *states = findChild<QWidget *>(QStringLiteral("grpbCustomerStatus"))) {
        // The box with the deal states already exists on the form and is only moved here; it is
        // given a full-width row like the other groups.
        states->setParent(tsSearchByCustomer);
        grids[NcCustomer]->addWidget(states, ++rows[NcCustomer], 0, 1, 6);
        ++rows[NcCustomer];
        cols[NcCustomer] = 0;
    }
    // The date kinds of the customer and supplier pairs.
    const auto kinds = [&](NcTab tab, const NcDateKind *list, int count, const char *groupName, const char *nullName) {
        auto *box = new QGroupBox(this->*tabs[tab].page);
        box->setObjectName(QLatin1String(groupName));
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < count; ++i) {
            auto *b = new QCheckBox(ncsText(list[i].textId, list[i].caption), box);
            b->setObjectName(QLatin1String(list[i].name));
            // Six boxes to a row: index 7 goes to row 1, column 1.
            grid->addWidget(b, i / 6, i % 6);
        }
        auto *nullBox = new QCheckBox(ncsText(0, "Nem kitöltött dátum"), box);
        nullBox->setObjectName(QLatin1String(nullName));
        // Adding 5 before dividing rounds up to the first free row. The 11 customer kinds fill
        // rows 0 and 1 and give 16 / 6 = 2; the 17 supplier kinds give 22 / 6 = 3.
        grid->addWidget(nullBox, (count + 5) / 6, 0, 1, 2);
        grids[tab]->addWidget(box, ++rows[tab], 0, 1, 6);
        ++rows[tab];
        cols[tab] = 0;
    };
    kinds(NcCustomer, kNcCustomerDateKinds, int(std::size(kNcCustomerDateKinds)), "grpbCustomerDates",
          "CHBDatum_Null_Cust");
    kinds(NcSupplier, kNcSupplierDateKinds, int(std::size(kNcSupplierDateKinds)), "grpbSupplierDates",
          "CHBDatum_Null_Supp");
    // The date pairs, each with its interval button and, where it has one, its "not set" box.
    for (int slot = 0; slot < DatePresetCount; ++slot) {
        const NcDatePair &p = kNcDatePairs[slot];
        QWidget *tabPage = this->*tabs[p.tab].page;
        // The two edits, the button and the optional box sit in one holder, so that the whole pair
        // takes a single cell of the tab's grid.
        auto *pair = new QWidget(tabPage);
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        auto *from = new TZDateEdit(pair);
        from->setObjectName(QLatin1String(p.from));
        auto *to = new TZDateEdit(pair);
        to->setObjectName(QLatin1String(p.to));
        auto *button = new TZButton(ncsText(0, "&---"), pair);
        button->setObjectName(QLatin1String(p.button));
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("-"), pair));
        row->addWidget(to);
        row->addWidget(button);
        if (p.notSet) {
            auto *notSet = new QCheckBox(ncsText(0, "Nem kitöltött dátum"), pair);
            notSet->setObjectName(QLatin1String(p.notSet));
            row->addWidget(notSet);
        }
        auto *label = new QLabel(ncsText(p.textId, p.caption), tabPage);
        // The label belongs to the from edit. The summary asks for the caption of that edit when
        // it describes a range, so the buddy must not be moved to the to edit.
        label->setBuddy(from);
        place(p.tab, nullptr, label, pair);
        // The slot is captured by value, so each button works with its own pair and its own entry
        // of FDatePresets. The label text is read at the click and becomes the dialog's title
        // text.
        connect(button, &QPushButton::clicked, this, [this, slot, from, to, label] {
            ShowDateIntervalDialog(label->text(), from, to, FDatePresets[slot]);
        });
    }
    // Location's date for the current-location filter.
    {
        // A single date without an interval button. It is in neither table, so the marker, the
        // reset and the criteria each handle it by name.
        auto *date = new TZDateEdit(tsSearchByImporter);
        date->setObjectName(QStringLiteral("deCURRENT_LOCATION_DATE"));
        auto *label = new QLabel(ncsText(0, "Dátumhoz"), tsSearchByImporter);
        label->setBuddy(date);
        place(NcImporter, nullptr, label, date);
    }
    // Sites searched.
    {
        // Starts empty; FillSearchSiteList adds the sites and stores each site's id in its row.
        auto *sites = new TZCheckListBox(tsSearchBySupplier);
        sites->setObjectName(QStringLiteral("chk_list_box_sites"));
        sites->setMaximumHeight(90);
        auto *label = new QLabel(ncsText(0, "Telephely"), tsSearchBySupplier);
        place(NcSupplier, nullptr, label, sites);
    }
    // The multi-select lists and their rows.
    if (vhc) {
        // Connects a list with its key column and its shown column. If the list or the source is
        // missing nothing is bound, and the list then counts as having no rows chosen.
        const auto bind = [&](const char *name, TDataSource *source, const char *key, const char *field) {
            auto *list = SearchFilter<TZDBCheckComboBox>(name);
            if (!list || !source)
                return;
            list->SetKeyField(QLatin1String(key));
            list->SetListField(QLatin1String(field));
            list->SetListSource(source);
        };
        bind("SGyaristat", vhc->dsGyariStatus, "FACTORY_STATUS_ID", "DESCRIPTION");
        bind("SVistaStatus", vhc->dsVistaStatus, "VISTASTATUS_ID", "DESCRIPTION");
        bind("SActionCategory", vhc->dsActionCategory, "ID", "DESCRIPTION");
        bind("SActions", vhc->dsAction, "ID", "DESCRIPTION");
        bind("SActionSource", vhc->dsActionSource, "ID", "DESCRIPTION");
        bind("dbccbxPURCHASE_USR_ID", vhc->dsCusLinks, "CUS_LINK_ID", "NAME");
        bind("dbccbxCONDITION_SURVEYING_USR_ID", vhc->dsCusLinks, "CUS_LINK_ID", "NAME");
        bind("dbccbxdecommissioning_usr_id", vhc->dsCusLinks, "CUS_LINK_ID", "NAME");
        // The ordering, salesman and reserving users come by their role, each list its own rows.
        for (const char *name : {"dbccbxORDERING_RESPONSIBLE_USR_ID", "dbccbxORDERING_USR_ID",
                                 "dbccbxSALESMAN_USR_ID", "dbccbxRESERVING_USR_ID"}) {
            // Each of the four lists needs a query of its own, since they run the same SQL with
            // different roles. The parameters are set and the queries opened later, in
            // OpenSearchLists.
            auto query = std::make_unique<TZRpcClientDBQuery>();
            query->SetOwner(this);
            query->SetSql(vhc->qyrCusLinks->Sql());
            auto source = std::make_unique<TDataSource>();
            source->SetDataSet(query.get());
            // The order of the four names fixes the order of m_userListQueries, and
            // OpenSearchLists assigns the role codes by that position.
            bind(name, source.get(), "CUS_LINK_ID", "NAME");
            // The list and the source were given plain pointers, so the form has to keep both
            // objects alive in these vectors.
            m_userListQueries.push_back(std::move(query));
            m_userListSources.push_back(std::move(source));
        }
    }
    // The importers' and the supplier's criteria are wider and taller than a small screen
    // leaves the tabs: each tab's criteria scroll within it.
    for (int t = 0; t < NcTabCount; ++t) {
        // The empty row after the last one takes up the spare height, which keeps the filters
        // together at the top.
        grids[t]->setRowStretch(rows[t] + 1, 1);
        ScrollPageContent(this->*tabs[t].page);
    }
    page->addWidget(pctrlSearch);
    // Must come after all controls exist, because it finds them by walking through the children of
    // each page.
    connectSearchTabs();
    // The order number can be filled in only while the trade-in box is ticked, and that box starts
    // clear.
    SearchFilter<QWidget>("cmbe_ugk_own_order_no_Search")->setEnabled(false);
}

// Wires the controls made by buildSearchTabs. Four groups of rules are set up: marker refreshes
// for each tab, linked boxes and dates, look-up editors, and the handlers of the search panel
// itself.
void TfrmNcar::connectSearchTabs()
{
    using Marker = void (TfrmNcar::*)();
    // Indexed by NcTab, so the order has to follow that enum.
    const Marker markers[NcTabCount] = {
        &TfrmNcar::setSearchImageIndexCustomer,  &TfrmNcar::setSearchImageIndexSupplier,
        &TfrmNcar::setSearchImageIndexOthers,    &TfrmNcar::setSearchImageIndexAction,
        &TfrmNcar::setSearchImageIndexImporter,  &TfrmNcar::setSearchImageIndexImporterOwn,
        &TfrmNcar::setSearchImageIndexOthersFromUcar,
    };
    // Every control of a tab refreshes that tab's marker.
    for (int t = 0; t < NcTabCount; ++t) {
        QWidget *tab = pctrlSearch->widget(t);
        const Marker marker = markers[t];
        // A marker that clears a date pair hears its own change: it runs once at a time.
        const auto refresh = [this, marker] {
            // A reset changes nearly every control and sets the markers itself at the end, so
            // refreshes in between are dropped. The second flag stops a marker method from
            // starting again through the controls it clears.
            if (m_resettingFilters || m_refreshingMarker)
                return;
            const QScopedValueRollback<bool> refreshing(m_refreshingMarker, true);
            (this->*marker)();
        };
        for (QAbstractButton *b : tab->findChildren<QAbstractButton *>())
            if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
                connect(b, &QAbstractButton::toggled, this, refresh);
        // Qt counts a gray box as checked, so going from gray to ticked emits no toggled signal.
        // Three-state boxes therefore need stateChanged as well.
        for (QCheckBox *b : tab->findChildren<QCheckBox *>())
            if (b->isTristate())
                connect(b, &QCheckBox::stateChanged, this, refresh);
        // Date edits, look-up editors and number fields that derive from QLineEdit are reached by
        // this loop too, so they need no connection of their own for the marker.
        for (QLineEdit *e : tab->findChildren<QLineEdit *>())
            connect(e, &QLineEdit::textChanged, this, refresh);
        for (QPlainTextEdit *e : tab->findChildren<QPlainTextEdit *>())
            connect(e, &QPlainTextEdit::textChanged, this, refresh);
        // The marker follows when the drop-down closes, not with each tick inside it.
        for (TZDBCheckComboBox *l : tab->findChildren<TZDBCheckComboBox *>())
            connect(l, &TZCustomDBLookupComboBox::OnCloseUp, this, refresh);
        for (QListWidget *l : tab->findChildren<QListWidget *>())
            connect(l, &QListWidget::itemChanged, this, refresh);
    }
    // The contract boxes tick the two below them; the other customer date kinds drop the
    // contract box when neither contract date is ticked.
    connect(chk_cus_szerz, &QAbstractButton::clicked, this, [this] {
        chk_cus_eloszerz->setChecked(chk_cus_szerz->isChecked());
        chk_cus_vegszerz->setChecked(chk_cus_szerz->isChecked());
        setSearchImageIndexCustomer();
    });
    auto *contract = SearchFilter<QCheckBox>("CHB_Date_Contract");
    auto *preDate = SearchFilter<QCheckBox>("CHB_Date_Elo_Contract");
    auto *endDate = SearchFilter<QCheckBox>("CFB_Date_end_Contract");
    connect(contract, &QAbstractButton::clicked, this, [this, contract, preDate, endDate] {
        preDate->setChecked(contract->isChecked());
        endDate->setChecked(contract->isChecked());
        setSearchImageIndexCustomer();
    });
    // The check runs after a click on any kind but the contract box itself. Unticking just one of
    // the two contract dates leaves the contract box ticked; unticking the second one clears it.
    for (const NcDateKind &k : kNcCustomerDateKinds) {
        auto *box = SearchFilter<QCheckBox>(k.name);
        if (box == contract)
            continue;
        connect(box, &QAbstractButton::clicked, this, [this, contract, preDate, endDate] {
            if (!preDate->isChecked() && !endDate->isChecked())
                contract->setChecked(false);
            setSearchImageIndexCustomer();
        });
    }
    // Leaving a pair's from date copies it into an empty to date.
    for (int slot : {kNcCustomerPair, kNcSupplierPair}) {
        auto *from = SearchFilter<TZDateEdit>(kNcDatePairs[slot].from);
        auto *to = SearchFilter<TZDateEdit>(kNcDatePairs[slot].to);
        // A to date that is already filled in is left alone, so a range typed by hand is kept.
        const auto copy = [from, to] {
            if (to->text().trimmed().isEmpty() || to->Date() == NoDate)
                to->setText(from->text());
        };
        connect(from, &QLineEdit::editingFinished, this, copy);
        // Leaving an empty to date fills it as well, so with a from date present these two pairs
        // do not stay open at the end once the to field has been visited.
        connect(to, &QLineEdit::editingFinished, this, copy);
    }
    // The look-up editors: a typed text drops the key, leaving with a text and no key or
    // the button looks it up.
    const auto lookupEditor = [this](TZComboEdit *edit, std::function<void()> lookup, std::function<void()> after) {
        // textEdited is sent for typing only. A text written by a look-up with setText does not
        // pass here, so the key stored with it survives.
        connect(edit, &QLineEdit::textEdited, this, [this, edit, after] {
            if (FLoading)
                return;
            // The key belonged to the old text; keeping it would send a partner or type that the
            // field no longer shows.
            edit->SetCustomValue(0);
            if (after)
                after();
        });
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, lookup, after] {
            // A look-up may open a dialog. That takes the focus from the edit, which makes Qt emit
            // editingFinished, and without this flag a second look-up would start inside the
            // first.
            if (m_searchLookupRunning)
                return;
            const QScopedValueRollback<bool> running(m_searchLookupRunning, true);
            lookup();
            if (after)
                after();
        });
        // Leaving the field looks up only a text that still lacks a key. An editor that already
        // has its key is left alone, so merely tabbing through opens nothing.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, lookup, after] {
            if (m_searchLookupRunning || FLoading || edit->CustomValue().toInt() > 0 || edit->text().trimmed().isEmpty())
                return;
            // An engine type looked for by part of its name is not looked up on leaving.
            if (edit == cmbeMotortype_Search && chkMotortype_SearchBySubString->isChecked())
                return;
            const QScopedValueRollback<bool> running(m_searchLookupRunning, true);
            lookup();
            if (after)
                after();
        });
    };
    // The call receives the present key and the text and returns the key it found, changing the
    // text to the full name. Without a result the field is either emptied or, where emptyOnMiss is
    // false, left as typed.
    const auto vehicleLookup = [](TZComboEdit *edit, bool emptyOnMiss, auto &&call) {
        QString name = edit->text();
        const int id = call(edit->CustomValue().toInt(), name);
        if (id > 0) {
            edit->setText(name);
            edit->SetCustomValue(id);
        } else if (emptyOnMiss) {
            edit->clear();
            edit->SetCustomValue(0);
        }
    };
    // The model is left as typed when nothing is found, since PutSearchCriteria sends the model's
    // text even without a key.
    lookupEditor(cmbeModel_Search, [this, vehicleLookup] {
        vehicleLookup(cmbeModel_Search, false, [this](int id, QString &name) {
            return LookupNcarModel(id, name, false, false, false, false, false, false, SearchBrandText());
        });
    }, nullptr);
    // The year is narrowed by the model's text. It is emptied when nothing is found, as a year,
    // type or design is sent only when it has a key.
    lookupEditor(cmbeModelYear_Search, [this, vehicleLookup] {
        vehicleLookup(cmbeModelYear_Search, true, [this](int id, QString &name) {
            return LookupNcarModelYear(id, name, false, false, false, false, cmbeModel_Search->text());
        });
    }, nullptr);
    // Narrowed by brand, model and year, each read at the moment of the look-up, so later changes
    // to those fields count for the next one. Type and year already chosen are not cleared when
    // the model changes.
    lookupEditor(cmbeType_Search, [this, vehicleLookup] {
        vehicleLookup(cmbeType_Search, true, [this](int id, QString &name) {
            return LookupNcarType(id, name, false, false, false, false, false, SearchBrandText(),
                                  cmbeModel_Search->text(), cmbeModelYear_Search->text());
        });
    }, nullptr);
    lookupEditor(cmbeDesign_Search, [this, vehicleLookup] {
        vehicleLookup(cmbeDesign_Search, true, [this](int id, QString &name) {
            return LookupNcarDesign(id, name, false, false, false, false, false, cmbeModel_Search->text(),
                                    cmbeModelYear_Search->text());
        });
    }, nullptr);
    // A typed engine type looked for by part of its name is kept when nothing matches.
    lookupEditor(cmbeMotortype_Search, [this, vehicleLookup] {
        vehicleLookup(cmbeMotortype_Search, !chkMotortype_SearchBySubString->isChecked(), [this](int id, QString &name) {
            return LookupNcarMotorType(id, name, false, false, false, false, false, SearchBrandText(),
                                       cmbeModel_Search->text(), cmbeModelYear_Search->text());
        });
    }, nullptr);
    // A brand that is not found stays on screen, but PutSearchCriteria ignores it while it has no
    // key.
    lookupEditor(cmbeBrand_Search, [this, vehicleLookup] {
        vehicleLookup(cmbeBrand_Search, false, [](int id, QString &name) {
            return SearchBrand(id, name, false, false, false, false, false, QString(), false);
        });
    }, nullptr);
    // The partners of the filters, chosen from the partner register.
    // The chooser opens on the partner kind of the filter: buyers (on an importer's system
    // its dealers), financiers, or any.
    const auto partner = [this, lookupEditor](const char *name, NcTab tab, std::function<int()> kind = {}) {
        auto *edit = SearchFilter<TZComboEdit>(name);
        if (!edit)
            return;
        lookupEditor(edit, [this, edit, kind] {
            // FLoading quiets the handlers that watch it while the chooser writes into the edit.
            // It also makes the focus handler further down ignore the dialog, so the search result
            // is not closed by opening it.
            const QScopedValueRollback<bool> loading(FLoading, true);
            int chosen = edit->CustomValue().toInt();
            // The key is stored only when the chooser reports a choice; after a cancel the old key
            // stays.
            if (ChooseCustomer(chosen, edit, nullptr, nullptr, false, false, kind ? kind() : 0))
                edit->SetCustomValue(chosen);
        }, [this, tab] { refreshSearchMarker(tab); });
    };
    const auto buyers = [] {
        Tdata_mod *dm = Tdata_mod::Instance();
        return dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 ? 50 : 0;
    };
    partner("EditVevo", NcCustomer, buyers);
    partner("EditVevoContact", NcCustomer, buyers);
    // 70 selects the financiers in the partner chooser.
    partner("EditLizing", NcCustomer, [] { return 70; });
    partner("EditLizingContact", NcCustomer);
    for (const char *name : {"cmbe_end_user_customer_search", "cmbe_driver_customer_search"})
        partner(name, NcAction);
    partner("cmbeReservingCustomer", NcImporter);
    for (const char *name : {"cmbeDLR_REPORT_CUSTOMER", "asRETAIL_CUS"})
        partner(name, NcImporterOwn);
    for (const char *name : {"EditSeller", "EditSellerContact"})
        partner(name, NcOthersFromUcar);
    // The current location is a partner too (a logistics one on an importer's system);
    // while "Kézzel" is ticked it is typed freely and never looked up.
    if (auto *location = SearchFilter<TZComboEdit>("cmbeCURRENT_LOCATION")) {
        // The hidden button is the sign that the location is typed by hand;
        // setSearchImageIndexImporter hides it while "Kézzel" is ticked. Testing it here also
        // stops the look-up that leaving the field would start.
        lookupEditor(location, [this, location] {
            if (!location->ButtonVisible())
                return;
            const QScopedValueRollback<bool> loading(FLoading, true);
            Tdata_mod *dm = Tdata_mod::Instance();
            const int preset = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 ? 50 : 0;
            int chosen = location->CustomValue().toInt();
            if (ChooseCustomer(chosen, location, nullptr, nullptr, false, false, preset))
                location->SetCustomValue(chosen);
        }, [this] { refreshSearchMarker(NcImporter); });
    }
    // The vehicle group and the stock-financing type, chosen from their registers.
    const auto chooser = [this, lookupEditor](const char *name, auto choose) {
        auto *edit = SearchFilter<TZComboEdit>(name);
        lookupEditor(edit, [this, edit, choose] {
            QString text = edit->text();
            const int chosen = choose(this, edit->CustomValue().toInt(), text);
            if (chosen > 0) {
                edit->setText(text);
                edit->SetCustomValue(chosen);
            }
        }, [this] { setSearchImageIndexOthers(); });
    };
    chooser("ceNcarVehicleGroup", &TVehicleSalesServices::ChooseNcarVehicleGroup);
    chooser("ceSNCAR_FINANCE_TYPE", &TVehicleSalesServices::ChooseNcarFinanceType);
    // The storage locator is typed: its change drops the key.
    auto *locator = SearchFilter<TZComboEdit>("STarolasiLokator");
    // Not connected through lookupEditor, because a typed locator is a valid filter by itself and
    // leaving the field must not open the chooser. It is sent by its text.
    connect(locator, &QLineEdit::textEdited, this, [this, locator] {
        if (!FLoading)
            locator->SetCustomValue(0);
    });
    // Or chosen from the locator positions.
    connect(locator, &TZCustomComboEdit::OnButtonClick, this, [this, locator] {
        QString text = locator->text();
        if (!TVehicleSalesServices::ChooseStoringPosition(this, text) || FLoading)
            return;
        locator->setText(text);
        setSearchImageIndexOthers();
    });
    // The marketing action: its vehicle scope fills the vehicle-type editors.
    auto *action = SearchFilter<TZComboEdit>("SAction");
    lookupEditor(action, [this, action] {
        TMarketingActionChoice choice;
        choice.owner = this;
        choice.actionId = action->CustomValue().toInt();
        choice.description = action->text();
        // The register is maintained from here too.
        choice.newAllowed = true;
        choice.editAllowed = true;
        // choice goes in with the present action and comes back with the description of the chosen
        // one.
        const int chosen = TVehicleSalesServices::ChooseMarketingAction(choice);
        // Choosing the same action again changes nothing, so vehicle fields the user has altered
        // since then are not overwritten.
        if (chosen <= 0 || chosen == action->CustomValue().toInt())
            return;
        action->setText(choice.description);
        action->SetCustomValue(chosen);
        ApplyActionVehicleScope(chosen);
    }, [this] { setSearchImageIndexAction(); });
    // The project of the search, chosen or cleared with Delete.
    auto *project = SearchFilter<TZComboEdit>("e_project_search");
    // The project cannot be typed, so its text and key stay together.
    project->SetDirectInput(false);
    connect(project, &TZCustomComboEdit::OnButtonClick, this, [this, project] {
        QString code, name;
        if (!TNeighbourServices::SelectProjectForSearch(this, code, name))
            return;
        project->setText(name);
        // This key is a text code and not a number, so it has to be tested as a string;
        // PutSearchCriteria and the summary treat it apart from the other keys.
        project->SetCustomValue(code);
        setSearchImageIndexOthers();
    });
    // Unticking "Jármű beszámítás" lets go of the trade-in's order number.
    connect(SearchFilter<QCheckBox>("cb_Beszamitas"), &QAbstractButton::clicked, this, [this](bool on) {
        if (on)
            return;
        auto *order = SearchFilter<TZComboEdit>("cmbe_ugk_own_order_no_Search");
        // clear() sends no textEdited signal, so the key has to be dropped by hand in the next
        // step.
        order->clear();
        order->SetCustomValue(0);
        setSearchImageIndexOthersFromUcar();
    });
    // The current location is typed freely while "Kézzel" is ticked.
    connect(SearchFilter<QCheckBox>("chkCURRENT_LOCATION_MANUAL"), &QAbstractButton::toggled, this,
            [this] { setSearchImageIndexImporter(); });
    // The three buttons share one handler, which reads the choice from the buttons themselves.
    connect(rgSearchNCAR, &QAbstractButton::clicked, this, [this] { rgSearchNCARClick(); });
    connect(rgSearchUCAR, &QAbstractButton::clicked, this, [this] { rgSearchNCARClick(); });
    connect(rgSearchALLCAR, &QAbstractButton::clicked, this, [this] { rgSearchNCARClick(); });
    // Entering the base filters closes the result; entering or leaving the search panel
    // sets the tools for the row selected then. A press on a tab's header expands the
    // tabs or, on the tab already open, folds them.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (FLoading || !now || !pnlSearchBaseFilters || !pnlSearchBase)
            return;
        // old is null when no widget of the application had the focus before, and that counts as
        // outside.
        const bool inside = pnlSearchBaseFilters->isAncestorOf(now);
        const bool wasInside = old && pnlSearchBaseFilters->isAncestorOf(old);
        if (inside && !wasInside) {
            // The result belongs to the filters it was searched with, so it is closed as soon as
            // the user goes back to them. Moving between two base filters does not come here, as
            // both old and now are inside.
            qrySearch->Close();
            UpdateToolsForSelectedDeal();
        } else if (pnlSearchBase->isAncestorOf(now) != (old && pnlSearchBase->isAncestorOf(old))) {
            UpdateToolsForSelectedDeal();
        }
    });
    // tabBarClicked also comes for the tab that is already open, which currentChanged would not
    // report, and that press is the one that folds the tabs.
    connect(pctrlSearch->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) { pctrlSearchMouseDown(index); });
    connect(btn_hide_search, &QPushButton::clicked, this, [this] { btn_hide_searchClick(); });
}

// One of two brand fields is in use at a time, as set by rgSearchNCARClick. isVisibleTo asks
// whether the field itself is hidden within the form, so the answer is right even while the form
// or the search page is not on screen.
QString TfrmNcar::SearchBrandText() const
{
    return cmbeBrand_Search->isVisibleTo(this) ? cmbeBrand_Search->text() : dblcboxBrand_Search->currentText();
}

// Copies the vehicle scope of a marketing action into the five vehicle-type editors. All five are
// overwritten: where the action sets no limit the field is emptied, so nothing is left over from
// an earlier action. A deleted or unknown action changes nothing.
void TfrmNcar::ApplyActionVehicleScope(int actionId)
{
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select a.model_id, m.model model_desc, a.type_id, t.type type_desc, a.design_id, "
                       "d.design design_desc, a.motortype_id, mt.motortype motortype_desc, a.model_year_id, "
                       "GET_CAR_MODEL_YEAR_DESC(a.model_year_id) model_year_desc from action a "
                       "left join ncar_model m on m.model_id = a.model_id left join ncar_type t on t.car_type_id = "
                       "a.type_id left join ncar_design d on d.design_id = a.design_id left join ncar_motortype mt "
                       "on mt.ncar_motortype_id = a.motortype_id where a.deleted is null and a.action_id = "
                       ":paction_id"),
        {{QStringLiteral("paction_id"), actionId}});
    if (rows.isEmpty())
        return;
    const QVariantMap &row = rows.first();
    const QScopedValueRollback<bool> loading(FLoading, true);
    const auto take = [&](TZComboEdit *edit, const char *desc, const char *id) {
        // A missing value reads as 0, and then text and key are both emptied. Example: an action
        // with MODEL_ID 12 and no TYPE_ID fills the model and clears the type.
        const int key = row.value(QLatin1String(id)).toInt();
        edit->setText(key > 0 ? row.value(QLatin1String(desc)).toString() : QString());
        edit->SetCustomValue(key > 0 ? key : 0);
    };
    take(cmbeModel_Search, "MODEL_DESC", "MODEL_ID");
    take(cmbeType_Search, "TYPE_DESC", "TYPE_ID");
    take(cmbeDesign_Search, "DESIGN_DESC", "DESIGN_ID");
    take(cmbeMotortype_Search, "MOTORTYPE_DESC", "MOTORTYPE_ID");
    take(cmbeModelYear_Search, "MODEL_YEAR_DESC", "MODEL_YEAR_ID");
}

// Fills the pair of a slot from the preset stored for it. A slot outside 0 to DatePresetCount - 1
// is ignored.
void TfrmNcar::ApplyDatePreset(int slot)
{
    if (slot < 0 || slot >= DatePresetCount)
        return;
    ApplyDateIntervalPreset(SearchFilter<TZDateEdit>(kNcDatePairs[slot].from),
                            SearchFilter<TZDateEdit>(kNcDatePairs[slot].to), FDatePresets[slot]);
}

// Adjusts the search to new, used or all vehicles. The trade-in choice, the state box for recorded
// cars and the two buttons are hidden for new vehicles only; used and all behave alike here.
void TfrmNcar::rgSearchNCARClick()
{
    setSearchImageIndexSupplier();
    const bool newOnly = rgSearchNCAR->isChecked();
    if (auto *tradeIn = findChild<QWidget *>(QStringLiteral("rg_trade_in")))
        tradeIn->setVisible(!newOnly);
    chk_cus_felvett->setVisible(!newOnly);
    btnNew->setVisible(!newOnly);
    btnPurchase->setVisible(!newOnly);
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool uc = dm && dm->CurrentBrandName().toUpper().contains(QStringLiteral("UC"));
    // A free brand field is offered for used or mixed searches, for a brand whose name contains
    // "UC", and where several brands are sold. Otherwise the brand comes from the fixed list.
    const bool brandEdit = !newOnly || uc || ncsFlag("ncar_vehicle_multibrand_sales");
    // Exactly one of the two brand fields is left visible. SearchBrandText, PutSearchCriteria and
    // the summary decide by that visibility which field to read.
    cmbeBrand_Search->setVisible(brandEdit);
    dblcboxBrand_Search->setVisible(!brandEdit);
}

// Shows the filter groups that the system's settings and interfaces support. Hidden groups keep
// their controls, so the marker, reset and criteria code can go through the whole filter table
// without asking what is shown.
void TfrmNcar::PrepareSearchTabs()
{
    // The groups of settings and interfaces in use.
    const auto show = [this](const char *name, bool visible) {
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->setVisible(visible);
    };
    // One of the four code settings is enough to show the whole group.
    show("grpb_codes", ncsFlag("use_score") || ncsFlag("use_typecode") || ncsFlag("use_ordercode") ||
                           ncsFlag("use_colorcode"));
    show("grpb_vhc_complaint", ncsFlag("vhc_importer_functions_enabled"));
    show("grpbProject_Search", ncsFlag("project_exists"));
    show("ts_search_supplier_brand_ford_vista", ncsFlag("show_VISTA"));
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool go = dm && dm->CheckInterface(QStringLiteral("MercedesGoInterface"),
                                             QStringLiteral("get_daimler_go_status"), QStringLiteral("rpc"));
    show("ts_search_supplier_brand_daimler_go", go);
    // Without the interface the status list is neither created nor asked for.
    if (!go)
        return;
    // The GO order states, by their codes; a list the interface does not give stays empty.
    try {
        // An exception here is swallowed on purpose: a server that does not answer costs one
        // filter and not the whole search.
        GetDaimlerGoStatusDS();
    } catch (const std::exception &) {
    }
}

// Creates the list's data set once and loads it on first use. If the server call throws, the data
// set is still closed, so the next call tries again.
TDataSource *TfrmNcar::GetDaimlerGoStatusDS()
{
    if (!m_goStatusSource) {
        m_goStatus = std::make_unique<TZRpcClientDBDataset>();
        m_goStatus->SetOwner(this);
        m_goStatusSource = std::make_unique<TDataSource>();
        m_goStatusSource->SetDataSet(m_goStatus.get());
        if (auto *list = SearchFilter<TZDBCheckComboBox>("dbccmb_daimler_go_status")) {
            list->SetKeyField(QStringLiteral("CODE"));
            list->SetListField(QStringLiteral("DESCRIPTION"));
            list->SetListSource(m_goStatusSource.get());
        }
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // An open data set is not loaded again, so the user's choice in the list is not replaced by
    // the selection below.
    if (dm && !m_goStatus->Active()) {
        m_goStatus->LoadJsonResult(
            dm->GetAppSession()->Call(QStringLiteral("MercedesGoInterface.get_daimler_go_status"), {}));
        // Every state chosen, as the reset leaves it.
        if (auto *list = SearchFilter<TZDBCheckComboBox>("dbccmb_daimler_go_status"))
            SelectAllCheckCombo(list);
    }
    return m_goStatusSource.get();
}

// Rebuilds the site list from the start, which drops earlier ticks, and ticks the user's current
// site. The source is chosen once and kept, so a later change of the setting has no effect on this
// form.
void TfrmNcar::FillSearchSiteList()
{
    auto *sites = SearchFilter<TZCheckListBox>("chk_list_box_sites");
    sites->clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    const int ownSite = dm ? dm->CurrentSiteId() : 0;
    // Where deal cards are opened only from the user's own sites, only those are offered.
    if (!FSiteListSource)
        if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
            FSiteListSource = ncsFlag("enable_vehicle_cards_only_from_allowed_sites")
                                  ? lookups->GetUserSitesDS()
                                  : lookups->GetSiteDS(QString(), QString(), 0);
    TDataSet *list = FSiteListSource ? FSiteListSource->DataSet() : nullptr;
    if (!list || !list->Active())
        return;
    const TField *id = list->FindField(QStringLiteral("SITE_ID"));
    const TField *code = list->FindField(QStringLiteral("SITE_CODE"));
    const TField *name = list->FindField(QStringLiteral("SITE_NAME"));
    // Without the id column a row could not be turned into a criterion, so the list stays empty; a
    // missing code or name only shortens the shown text.
    if (!id)
        return;
    for (int row = 0; row < list->RecordCount(); ++row) {
        const QVariant site = list->ValueAt(row, id);
        QListWidgetItem *item = sites->AddItem((code ? list->ValueAt(row, code).toString() : QString()) + u' ' +
                                               (name ? list->ValueAt(row, name).toString() : QString()));
        // PutSearchCriteria reads the id from this role; the visible text is never parsed.
        item->setData(Qt::UserRole, site);
        if (site.toInt() == ownSite)
            item->setCheckState(Qt::Checked);
    }
}

// Opens the rows behind the multi-select lists. The general lists are loaded once, while the four
// role-dependent user lists are read again at each call.
void TfrmNcar::OpenSearchLists()
{
    TdmVHC *vhc = EnsureDmVHC() ? TdmVHC::Instance() : nullptr;
    if (!vhc)
        return;
    // The exception is caught for each query, so one list that fails does not keep the others from
    // opening. A closed list counts as no choice in ncsCheckedCount.
    const auto open = [](TZRpcClientDBQuery *q) {
        try {
            if (!q->Active())
                q->Open();
        } catch (const std::exception &) {
            // A list the server does not answer leaves its filter empty.
        }
    };
    open(vhc->qryGyariStatus);
    open(vhc->qryVistaStatus);
    open(vhc->qryActionSource);
    open(vhc->qryAction);
    open(vhc->qryActionCategory);
    if (!vhc->qyrCusLinks->Active()) {
        // Old parameters are dropped and the role is passed as an empty value, because this list
        // serves filters that are not tied to one role.
        vhc->qyrCusLinks->SetParams(qiro::Params());
        qiro::masterdata::SetRegisterParam(*vhc->qyrCusLinks, QStringLiteral("pcustype_code"), QVariant());
        open(vhc->qyrCusLinks);
    }
    // Ordering users by role 14 for used vehicles, else 11; salesmen and reservers 17, else 8.
    const bool used = rgSearchUCAR->isChecked();
    // In the order in which buildSearchTabs created the lists: ordering responsible, ordering
    // user, salesman, reserver. For used vehicles this gives 14, 14, 17, 17, otherwise 11, 11, 8,
    // 8.
    const int codes[] = {used ? 14 : 11, used ? 14 : 11, used ? 17 : 8, used ? 17 : 8};
    for (size_t i = 0; i < m_userListQueries.size() && i < std::size(codes); ++i) {
        TZRpcClientDBQuery *q = m_userListQueries[i].get();
        // Closed first because open skips a query that is already active, and the role may have
        // changed with the vehicle kind.
        q->Close();
        q->SetParams(qiro::Params());
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pcustype_code"), codes[i]);
        open(q);
    }
}

// Lets the partner editors name their tab by number. The default case stands for the last tab, so
// a new tab needs a case of its own.
void TfrmNcar::refreshSearchMarker(int tab)
{
    switch (tab) {
    case NcCustomer:
        setSearchImageIndexCustomer();
        break;
    case NcSupplier:
        setSearchImageIndexSupplier();
        break;
    case NcOthers:
        setSearchImageIndexOthers();
        break;
    case NcAction:
        setSearchImageIndexAction();
        break;
    case NcImporter:
        setSearchImageIndexImporter();
        break;
    case NcImporterOwn:
        setSearchImageIndexImporterOwn();
        break;
    default:
        setSearchImageIndexOthersFromUcar();
        break;
    }
}

// Returns 0 for a widget that is not one of the tabs, 1 for a tab without a filter and 2 for one
// with a filter. A tab whose data was never set reads as 0 and is raised to 1.
int TfrmNcar::SearchTabImageIndex(QWidget *tab) const
{
    const int index = pctrlSearch->indexOf(tab);
    return index < 0 ? 0 : qMax(1, pctrlSearch->tabBar()->tabData(index).toInt());
}

// Keeps number and icon together; SearchTabImageIndex reads only the number. tab is an NcTab
// value, which equals the page index.
void TfrmNcar::setSearchTabImage(int tab, bool set)
{
    pctrlSearch->tabBar()->setTabData(tab, set ? 2 : 1);
    pctrlSearch->setTabIcon(tab, ncsMarkerIcon(this, set));
}

// Answers whether a tab holds a filter, from the current state of its controls. It goes through
// the filter table, then the date pairs, then what only some tabs have, and stops at the first
// hit.
bool TfrmNcar::SearchTabFilterSet(int tab) const
{
    const bool preContract = ncsPreContractStep();
    for (const NcFilter &f : kNcFilters) {
        if (f.tab != tab)
            continue;
        QWidget *w = SearchFilter<QWidget>(f.name);
        switch (f.kind) {
        case NcKind::Box:
        case NcKind::Check:
        case NcKind::List:
            if (static_cast<QCheckBox *>(w)->isChecked())
                return true;
            break;
        case NcKind::Tri:
            // checkState is compared because isChecked is also true for a gray box. Clear counts
            // as a filter, just like ticked.
            if (static_cast<QCheckBox *>(w)->checkState() != Qt::PartiallyChecked)
                return true;
            break;
        case NcKind::Radio:
            // The button for no restriction is recognised by its name ending in "All" or "_all". A
            // new radio group has to follow this naming or its neutral button would count as a
            // filter.
            if (static_cast<QRadioButton *>(w)->isChecked() && !QByteArray(f.name).endsWith("All") &&
                !QByteArray(f.name).endsWith("_all"))
                return true;
            break;
        case NcKind::Text:
            if (!static_cast<QLineEdit *>(w)->text().isEmpty())
                return true;
            break;
        case NcKind::Count:
            if (static_cast<TZCurrencyEdit *>(w)->Value() > 0)
                return true;
            break;
        case NcKind::Int:
        case NcKind::Score:
            if (static_cast<TZCurrencyEdit *>(w)->Value() != 0)
                return true;
            break;
        case NcKind::Multi:
            if (ncsCheckedCount(static_cast<TZDBCheckComboBox *>(w)) > 0)
                return true;
            break;
        case NcKind::Key:
        case NcKind::Named: {
            auto *e = static_cast<TZComboEdit *>(w);
            // Text or key is enough here, so a text still waiting for its look-up already lights
            // the marker.
            if (!e->text().isEmpty() || e->CustomValue().toInt() > 0)
                return true;
            break;
        }
        case NcKind::Memo:
            if (!static_cast<QPlainTextEdit *>(w)->toPlainText().isEmpty())
                return true;
            break;
        }
    }
    for (const NcDatePair &p : kNcDatePairs) {
        // Dates in the customer and supplier pairs have no meaning without a date kind, and the
        // kinds are counted below.
        if (p.tab != tab || &p == &kNcDatePairs[kNcCustomerPair] || &p == &kNcDatePairs[kNcSupplierPair])
            continue;
        if (ncsDateSet(SearchFilter<TZDateEdit>(p.from)) || ncsDateSet(SearchFilter<TZDateEdit>(p.to)))
            return true;
        // The box asks for deals without the date, so it is a filter even though both edits are
        // empty then.
        if (p.notSet && SearchFilter<QCheckBox>(p.notSet)->isChecked())
            return true;
    }
    switch (tab) {
    case NcCustomer:
        for (const NcDateKind &k : kNcCustomerDateKinds) {
            const QByteArray name(k.name);
            // The contract box only stands for the two contract dates, which are counted
            // themselves. The pre-contract date is ignored where that step does not exist, in line
            // with PutSearchCriteria.
            if (name == "CHB_Date_Contract" || (name == "CHB_Date_Elo_Contract" && !preContract))
                continue;
            if (SearchFilter<QCheckBox>(k.name)->isChecked())
                return true;
        }
        for (const NcStateBox &s : kNcStateBoxes)
            if ((preContract || !s.preContract) && (this->*s.box)->isChecked())
                return true;
        break;
    case NcSupplier:
        for (const NcDateKind &k : kNcSupplierDateKinds)
            if (SearchFilter<QCheckBox>(k.name)->isChecked())
                return true;
        // One ticked site is enough, the user's own site included.
        if (auto *sites = SearchFilter<QListWidget>("chk_list_box_sites"))
            for (int i = 0; i < sites->count(); ++i)
                if (sites->item(i)->checkState() == Qt::Checked)
                    return true;
        break;
    case NcImporter:
        if (ncsDateSet(SearchFilter<TZDateEdit>("deCURRENT_LOCATION_DATE")))
            return true;
        break;
    default:
        break;
    }
    return false;
}

// While a date kind is ticked the pair is open (unless only empty dates are asked for);
// with none the pair, its button and the empty-date box are off and cleared.
void TfrmNcar::setDateKindPairState(int slot, bool anyKind, const char *nullName)
{
    auto *nullBox = SearchFilter<QCheckBox>(nullName);
    auto *from = SearchFilter<TZDateEdit>(kNcDatePairs[slot].from);
    auto *to = SearchFilter<TZDateEdit>(kNcDatePairs[slot].to);
    if (!anyKind) {
        // Unticked before the lines below read it, so that with no kind chosen everything ends up
        // empty and disabled together.
        nullBox->setChecked(false);
        from->clear();
        to->clear();
    }
    nullBox->setEnabled(anyKind);
    SearchFilter<QWidget>(kNcDatePairs[slot].button)->setEnabled(anyKind);
    // The edits are open only when a kind is ticked and the empty-date box is clear: a range and
    // the wish for missing dates exclude each other. The texts are not cleared when only the
    // empty-date box is ticked.
    from->setEnabled(anyKind && !nullBox->isChecked());
    to->setEnabled(anyKind && !nullBox->isChecked());
}

// Brings the customer pair in line with its date kinds and then sets the tab's marker. The
// contract box counts as a kind here, so the pair also opens with it.
void TfrmNcar::setSearchImageIndexCustomer()
{
    bool anyKind = false;
    for (const NcDateKind &k : kNcCustomerDateKinds)
        anyKind = anyKind || SearchFilter<QCheckBox>(k.name)->isChecked();
    setDateKindPairState(kNcCustomerPair, anyKind, "CHBDatum_Null_Cust");
    setSearchTabImage(NcCustomer, SearchTabFilterSet(NcCustomer));
}

// The supplier's counterpart of the customer method; its date kinds have no exceptions.
void TfrmNcar::setSearchImageIndexSupplier()
{
    bool anyKind = false;
    for (const NcDateKind &k : kNcSupplierDateKinds)
        anyKind = anyKind || SearchFilter<QCheckBox>(k.name)->isChecked();
    setDateKindPairState(kNcSupplierPair, anyKind, "CHBDatum_Null_Supp");
    setSearchTabImage(NcSupplier, SearchTabFilterSet(NcSupplier));
}

void TfrmNcar::setSearchImageIndexOthers()
{
    setSearchTabImage(NcOthers, SearchTabFilterSet(NcOthers));
}

void TfrmNcar::setSearchImageIndexAction()
{
    setSearchTabImage(NcAction, SearchTabFilterSet(NcAction));
}

// Besides the marker this keeps the look-up button in step with "Kézzel". The visible button is
// what allows the location look-up, so the two must not drift apart.
void TfrmNcar::setSearchImageIndexImporter()
{
    auto *location = SearchFilter<TZComboEdit>("cmbeCURRENT_LOCATION");
    location->SetButtonVisible(!SearchFilter<QCheckBox>("chkCURRENT_LOCATION_MANUAL")->isChecked());
    setSearchTabImage(NcImporter, SearchTabFilterSet(NcImporter));
}

// A ticked "not set" box empties and locks its dates and its interval button. This has to be done
// before the marker is worked out, as the dates count as filters.
void TfrmNcar::setSearchImageIndexImporterOwn()
{
    for (const NcDatePair &p : kNcDatePairs) {
        if (p.tab != NcImporterOwn || !p.notSet)
            continue;
        const bool notSet = SearchFilter<QCheckBox>(p.notSet)->isChecked();
        for (const char *name : {p.from, p.to}) {
            auto *d = SearchFilter<TZDateEdit>(name);
            // Clearing sends a change signal that would call this method again; the refresh flags
            // set by the callers stop that.
            if (notSet)
                d->clear();
            d->setEnabled(!notSet);
        }
        SearchFilter<QWidget>(p.button)->setEnabled(!notSet);
    }
    setSearchTabImage(NcImporterOwn, SearchTabFilterSet(NcImporterOwn));
}

// Enables the trade-in's order number before setting the marker. The text is not cleared here; the
// click handler of the box does that when the user unticks it.
void TfrmNcar::setSearchImageIndexOthersFromUcar()
{
    // The trade-in's order number is a filter only while "Jármű beszámítás" is ticked.
    SearchFilter<QWidget>("cmbe_ugk_own_order_no_Search")
        ->setEnabled(SearchFilter<QCheckBox>("cb_Beszamitas")->isChecked());
    setSearchTabImage(NcOthersFromUcar, SearchTabFilterSet(NcOthersFromUcar));
}

// Puts the search back to its starting state without running the handlers in between. Because the
// refreshes are muted, the enabled states and markers that normally follow from them are set by
// hand at the end.
void TfrmNcar::ResetSearchFilters()
{
    // Both flags return to their old values when the method ends, also when an exception leaves
    // it.
    const QScopedValueRollback<bool> resetting(m_resettingFilters, true);
    const QScopedValueRollback<bool> loading(FLoading, true);
    // The result is closed first, since the filters it was found with are about to go.
    qrySearch->Close();
    UpdateToolsForSelectedDeal();
    // Base filters: the main window's brand, every text and key emptied, prices 0.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brand = dm ? dm->CurrentBrandId() : 0;
    // findData gives -1 for a brand that is not in the list, and the first entry is then chosen.
    dblcboxBrand_Search->setCurrentIndex(qMax(0, dblcboxBrand_Search->findData(brand)));
    for (TZComboEdit *e : {cmbeBrand_Search, cmbeModel_Search, cmbeModelYear_Search, cmbeType_Search,
                           cmbeDesign_Search, cmbeMotortype_Search}) {
        // clear() does not count as typing, so the handler that drops the key does not run; each
        // key is set to 0 explicitly.
        e->clear();
        e->SetCustomValue(0);
    }
    for (TZEdit *e : {eOwnOrderNumber_Search, eFactoryOrderNumber_Search, eLicensePlateNumber_Search,
                      eVinNumber_Search, eMotorSerialNumber_Search, eOptions_Search, eColour_Search,
                      eAccessories_Search, eMemo_Search})
        e->clear();
    for (QCheckBox *b : {chkOwnOrderNumber_SearchBySubString, chkFactoryOrderNumber_SearchBySubString,
                         chkLicensePlateNumber_SearchBySubString, chkVinNumber_SearchBySubString,
                         chkMotorSerialNumber_SearchBySubString, chkMotortype_SearchBySubString})
        b->setChecked(false);
    sMinEladar->SetValue(0);
    sMaxEladar->SetValue(0);
    // Every tab: boxes clear, three-state boxes grayed, texts, keys and dates empty,
    // multi-selects with every row, presets forgotten.
    for (const NcFilter &f : kNcFilters) {
        QWidget *w = SearchFilter<QWidget>(f.name);
        switch (f.kind) {
        case NcKind::Box:
        case NcKind::Check:
        case NcKind::List:
            static_cast<QCheckBox *>(w)->setChecked(false);
            break;
        case NcKind::Tri:
            static_cast<QCheckBox *>(w)->setCheckState(Qt::PartiallyChecked);
            break;
        // Nothing to do here: choosing the neutral button of each group below releases the others.
        case NcKind::Radio:
            break;
        case NcKind::Text:
            static_cast<QLineEdit *>(w)->clear();
            break;
        case NcKind::Count:
        case NcKind::Int:
        case NcKind::Score:
            static_cast<TZCurrencyEdit *>(w)->SetValue(0);
            break;
        case NcKind::Multi:
            // Every row chosen is the neutral state of a multi-select, because PutSearchCriteria
            // sends nothing for a full selection.
            SelectAllCheckCombo(static_cast<TZDBCheckComboBox *>(w));
            break;
        case NcKind::Key:
        case NcKind::Named:
            static_cast<TZComboEdit *>(w)->clear();
            static_cast<TZComboEdit *>(w)->SetCustomValue(0);
            break;
        case NcKind::Memo:
            static_cast<QPlainTextEdit *>(w)->clear();
            break;
        }
    }
    for (const char *name : {"rgVehicleStockAll", "rr_trade_in_all"})
        SearchFilter<QRadioButton>(name)->setChecked(true);
    for (const NcDateKind &k : kNcCustomerDateKinds)
        SearchFilter<QCheckBox>(k.name)->setChecked(false);
    for (const NcDateKind &k : kNcSupplierDateKinds)
        SearchFilter<QCheckBox>(k.name)->setChecked(false);
    for (const char *name : {"CHBDatum_Null_Cust", "CHBDatum_Null_Supp"})
        SearchFilter<QCheckBox>(name)->setChecked(false);
    for (const NcDatePair &p : kNcDatePairs) {
        SearchFilter<TZDateEdit>(p.from)->clear();
        SearchFilter<TZDateEdit>(p.to)->clear();
        if (p.notSet)
            SearchFilter<QCheckBox>(p.notSet)->setChecked(false);
    }
    SearchFilter<TZDateEdit>("deCURRENT_LOCATION_DATE")->clear();
    // Presets are forgotten with the dates, so an old interval cannot fill an emptied pair again.
    std::fill(std::begin(FDatePresets), std::end(FDatePresets), -1);
    // Cleared apart from the others, as the contract box is not in kNcStateBoxes.
    for (QCheckBox *TfrmNcar::*box : {&TfrmNcar::chk_cus_szerz})
        (this->*box)->setChecked(false);
    for (const NcStateBox &s : kNcStateBoxes)
        (this->*s.box)->setChecked(false);
    // With no site ticked PutSearchCriteria falls back to the current site, so an empty list does
    // not mean all sites.
    auto *sites = SearchFilter<QListWidget>("chk_list_box_sites");
    for (int i = 0; i < sites->count(); ++i)
        sites->item(i)->setCheckState(Qt::Unchecked);
    // The kinds were unticked while refreshes were muted, so the pairs are locked here directly.
    setDateKindPairState(kNcCustomerPair, false, "CHBDatum_Null_Cust");
    setDateKindPairState(kNcSupplierPair, false, "CHBDatum_Null_Supp");
    // Opens the dates and buttons again whose "not set" box was just cleared.
    setSearchImageIndexImporterOwn();
    SearchFilter<QWidget>("cmbe_ugk_own_order_no_Search")->setEnabled(false);
    // The markers are switched off directly and not worked out, because SearchTabFilterSet counts
    // chosen rows and the multi-selects now have every row chosen.
    for (int t = 0; t < NcTabCount; ++t)
        setSearchTabImage(t, false);
}

// Turns the controls into the key and value pairs of the search request. Apart from a few fixed
// keys, a filter in its neutral state leaves no trace, and most keys are the controls' object
// names. Nothing on the form is changed.
void TfrmNcar::PutSearchCriteria(qiro::NamedValueDocument &criteria) const
{
    const bool preContract = ncsPreContractStep();
    // The fixed keys: sites, language, the vehicle kind and the location dates.
    QStringList sites;
    if (auto *list = SearchFilter<QListWidget>("chk_list_box_sites"))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                sites << list->item(i)->data(Qt::UserRole).toString();
    // With no site ticked the search is limited to the current site.
    if (sites.isEmpty())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            sites << QString::number(dm->CurrentSiteId());
    criteria.put(QStringLiteral("w_site_search_string"), sites.join(u','));
    criteria.put(QStringLiteral("lang_id"), qiro::masterdata::RegisterLanguageId());
    // Texts the server puts into result columns, in the user's language.
    for (const auto &[id, text] : {std::pair<int, const char *>{4000173, "Egyéni vállalkozó"},
                                   {4000174, "Társas vállalkozás"},
                                   {4000175, "Magánszemély"},
                                   {2060486, "Raktár"},
                                   {2060487, "Szerződéses"},
                                   {4200205, "Napi"},
                                   {4200206, "Fix"}})
        criteria.put(QStringLiteral("l_%1").arg(id), GetLangText(id, QString::fromUtf8(text)));
    // The dates of the loop further down go out as the user sees them, so the format travels with
    // the request.
    criteria.put(QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
    // When all vehicles are searched neither branch applies and the key is left out.
    if (rgSearchNCAR->isChecked())
        criteria.put(QStringLiteral("new_used_flag"), QStringLiteral("new"));
    else if (rgSearchUCAR->isChecked())
        criteria.put(QStringLiteral("new_used_flag"), QStringLiteral("used"));
    // These three keys are sent in any case, with the word "null" for an empty date.
    for (const char *name : {"deCompoundDaysFrom", "deCompoundDaysTo", "deCURRENT_LOCATION_DATE"}) {
        auto *d = SearchFilter<TZDateEdit>(name);
        criteria.put(QLatin1String(name), ncsDateSet(d) ? d->text() : QStringLiteral("null"));
    }
    // The filters of the tabs.
    QHash<QString, QStringList> lists;
    for (const NcFilter &f : kNcFilters) {
        QWidget *w = SearchFilter<QWidget>(f.name);
        const QString key = QLatin1String(f.name);
        switch (f.kind) {
        case NcKind::Box:
            // "Kézzel" goes with a typed location only (below).
            if (static_cast<QCheckBox *>(w)->isChecked() && key != u"chkCURRENT_LOCATION_MANUAL")
                criteria.put(key, QStringLiteral("y"));
            break;
        case NcKind::Check:
            if (static_cast<QCheckBox *>(w)->isChecked())
                criteria.put(key, QStringLiteral("checked"));
            break;
        case NcKind::List:
            // Example: "Lizing" and "Tartós bérlet" ticked collect "1" and "3", sent as
            // SalesTypeList with the value "1,3".
            if (static_cast<QCheckBox *>(w)->isChecked())
                lists[QLatin1String(f.listKey)] << QLatin1String(f.code);
            break;
        case NcKind::Tri:
            // Gray is left out; clear is sent as "unchecked", which is a different request from
            // sending nothing.
            if (const Qt::CheckState s = static_cast<QCheckBox *>(w)->checkState(); s != Qt::PartiallyChecked)
                criteria.put(key, s == Qt::Checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
            break;
        case NcKind::Radio:
            // The neutral button of a group is recognised by the end of its name, as in
            // SearchTabFilterSet.
            if (static_cast<QRadioButton *>(w)->isChecked() && !key.endsWith(u"All") && !key.endsWith(u"_all"))
                criteria.put(key, QStringLiteral("y"));
            break;
        case NcKind::Text:
            if (const QString t = static_cast<QLineEdit *>(w)->text(); !t.isEmpty())
                criteria.put(key, t);
            break;
        case NcKind::Count:
            if (const double v = static_cast<TZCurrencyEdit *>(w)->Value(); v > 0)
                criteria.put(key, v);
            break;
        case NcKind::Int:
            if (const double v = static_cast<TZCurrencyEdit *>(w)->Value(); v != 0)
                criteria.put(key, QString::number(qRound64(v)));
            break;
        case NcKind::Score:
            if (const double v = static_cast<TZCurrencyEdit *>(w)->Value(); v != 0)
                criteria.put(key, QString::number(v));
            break;
        case NcKind::Multi: {
            // Every row chosen asks for nothing: rows without a value must not drop out.
            auto *list = static_cast<TZDBCheckComboBox *>(w);
            const int checked = ncsCheckedCount(list);
            // With 3 of 10 rows chosen the condition is sent, with 0 or 10 of 10 it is not. The
            // first test also makes sure that the data set read by the second one exists.
            if (checked > 0 && checked < list->ListDataSet()->RecordCount())
                criteria.put(key, ncsSelection(CheckComboSelectedKeys(list)));
            break;
        }
        case NcKind::Key: {
            auto *e = static_cast<TZComboEdit *>(w);
            const QVariant value = e->CustomValue();
            // The project's key is a text code, so toInt would lose it. "0" is what an emptied key
            // looks like as text.
            if (key == u"e_project_search") {
                if (!value.toString().isEmpty() && value.toString() != u"0")
                    criteria.put(key, value.toString());
            } else if (value.toInt() > 0 && !e->text().isEmpty()) {
                // Key and text are both required, so a field emptied on screen sends nothing even
                // if a key were left behind.
                criteria.put(key, value.toInt());
            }
            break;
        }
        case NcKind::Named: {
            auto *e = static_cast<TZComboEdit *>(w);
            if (e->text().isEmpty())
                break;
            if (key != u"cmbeCURRENT_LOCATION") {
                criteria.put(key, e->text());
                break;
            }
            criteria.put(key, e->text());
            // The location's text goes out in both cases. "Kézzel" marks it as typed; otherwise
            // the key is added when one was chosen.
            if (SearchFilter<QCheckBox>("chkCURRENT_LOCATION_MANUAL")->isChecked())
                criteria.put(QStringLiteral("chkCURRENT_LOCATION_MANUAL"), QStringLiteral("y"));
            else if (e->CustomValue().toInt() > 0)
                criteria.put(QStringLiteral("cmbeCURRENT_LOCATION_id"), e->CustomValue().toInt());
            break;
        }
        case NcKind::Memo: {
            // Only whole VINs of the first thousand lines, each quoted.
            QStringList vins;
            const QStringList lines = static_cast<QPlainTextEdit *>(w)->toPlainText().split(u'\n');
            // The limit counts lines, blank and unusable ones included, and not accepted numbers.
            for (int i = 0; i < lines.size() && i < 1000; ++i) {
                const QString line = lines.at(i).trimmed();
                // A line is accepted only with exactly 17 ASCII letters or digits after trimming.
                // Since no quote can pass, the numbers can be put between quotes without further
                // treatment.
                bool ok = line.size() == 17;
                for (QChar c : line)
                    ok = ok && c.isLetterOrNumber() && c.unicode() < 128;
                if (ok)
                    vins << u'\'' + line + u'\'';
            }
            if (!vins.isEmpty())
                criteria.put(QStringLiteral("VINListSearch"), vins.join(u','));
            break;
        }
        }
    }
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        QStringList codes = it.value();
        // The order types are letters and need quotes, the other lists hold numbers: "E" and "K"
        // become 'E','K', while supplier states stay 0,2.
        if (it.key() == u"order_type_list")
            for (QString &c : codes)
                c = u'\'' + c + u'\'';
        criteria.put(it.key(), codes.join(u','));
    }
    // The dates of the tabs; the customer and supplier pairs go with their kinds.
    for (int slot = 0; slot < DatePresetCount; ++slot) {
        // The first two pairs are sent together with their kinds below, and the third already went
        // out with the fixed keys.
        if (slot == kNcCustomerPair || slot == kNcSupplierPair || slot == kNcCompoundDaysPair)
            continue;
        for (const char *name : {kNcDatePairs[slot].from, kNcDatePairs[slot].to})
            if (auto *d = SearchFilter<TZDateEdit>(name); ncsDateSet(d))
                criteria.put(QLatin1String(name), ncsDate(d));
        // The "not set" box is sent next to the dates; while it is ticked the edits are empty, so
        // the two do not meet in one request.
        if (kNcDatePairs[slot].notSet && SearchFilter<QCheckBox>(kNcDatePairs[slot].notSet)->isChecked())
            criteria.put(QLatin1String(kNcDatePairs[slot].notSet), QStringLiteral("y"));
    }
    if (auto *d = SearchFilter<TZDateEdit>("deCURRENT_LOCATION_DATE");
        ncsDateSet(d) && SearchFilter<QCheckBox>("chkCURRENT_LOCATION_DATE_NO_TRANSPORT")->checkState() !=
                             Qt::PartiallyChecked)
        criteria.put(QStringLiteral("deCURRENT_LOCATION_DATE"), ncsDate(d));
    // Sends one family of date kinds. If no kind is ticked nothing goes out at all, not even dates
    // that are filled in; otherwise a switch key, the dates, the empty-date box and each ticked
    // kind are sent.
    const auto dateKinds = [&](const NcDateKind *list, int count, const char *searchKey, int slot,
                               const char *nullName) {
        bool any = false;
        for (int i = 0; i < count; ++i) {
            const QByteArray name(list[i].name);
            // The contract box itself is not sent, its two dates are. The same test is repeated in
            // the second loop, and both have to skip the same kinds.
            if (name == "CHB_Date_Contract" || (name == "CHB_Date_Elo_Contract" && !preContract))
                continue;
            any = any || SearchFilter<QCheckBox>(list[i].name)->isChecked();
        }
        if (!any)
            return;
        criteria.put(QLatin1String(searchKey), QStringLiteral("y"));
        for (const char *name : {kNcDatePairs[slot].from, kNcDatePairs[slot].to})
            if (auto *d = SearchFilter<TZDateEdit>(name); ncsDateSet(d))
                criteria.put(QLatin1String(name), ncsDate(d));
        if (SearchFilter<QCheckBox>(nullName)->isChecked())
            criteria.put(QLatin1String(nullName), QStringLiteral("y"));
        for (int i = 0; i < count; ++i) {
            const QByteArray name(list[i].name);
            if (name == "CHB_Date_Contract" || (name == "CHB_Date_Elo_Contract" && !preContract))
                continue;
            if (SearchFilter<QCheckBox>(list[i].name)->isChecked())
                criteria.put(QLatin1String(list[i].name), QStringLiteral("y"));
        }
    };
    dateKinds(kNcSupplierDateKinds, int(std::size(kNcSupplierDateKinds)), "SupplierDatesSearch", kNcSupplierPair,
              "CHBDatum_Null_Supp");
    dateKinds(kNcCustomerDateKinds, int(std::size(kNcCustomerDateKinds)), "CustomerDatesSearch", kNcCustomerPair,
              "CHBDatum_Null_Cust");
    // The deal states (a code may come twice).
    QStringList states;
    // Example: with the pre-contract step, ticking the contract box ticks the two states below it
    // as well, and the list becomes "2,3,2,3".
    for (int code : DealStateCodes())
        states << QString::number(code);
    if (!states.isEmpty())
        criteria.put(QStringLiteral("customer_status_list"), states.join(u','));
    // The vehicle: texts, by-part boxes, prices and the vehicle-type editors.
    const auto text = [&](TZEdit *edit, QCheckBox *byPart) {
        if (edit->text().isEmpty())
            return;
        criteria.put(edit->objectName(), edit->text());
        if (byPart && byPart->isChecked())
            criteria.put(byPart->objectName(), QStringLiteral("y"));
    };
    text(eMemo_Search, nullptr);
    if (sMinEladar->Value() != 0 || sMaxEladar->Value() != 0) {
        // Both ends are sent as soon as one is set, so an open end arrives as 0.
        criteria.put(QStringLiteral("sMinEladar"), sMinEladar->Value());
        criteria.put(QStringLiteral("sMaxEladar"), sMaxEladar->Value());
    }
    text(eAccessories_Search, nullptr);
    text(eOptions_Search, nullptr);
    text(eColour_Search, nullptr);
    text(eMotorSerialNumber_Search, chkMotorSerialNumber_SearchBySubString);
    text(eVinNumber_Search, chkVinNumber_SearchBySubString);
    text(eLicensePlateNumber_Search, chkLicensePlateNumber_SearchBySubString);
    text(eFactoryOrderNumber_Search, chkFactoryOrderNumber_SearchBySubString);
    text(eOwnOrderNumber_Search, chkOwnOrderNumber_SearchBySubString);
    if (!cmbeMotortype_Search->text().isEmpty())
        criteria.put(cmbeMotortype_Search->CustomValue().toInt() != 0 ? QStringLiteral("cmbeMotortype_Search_fix_string")
                                                                      : QStringLiteral("cmbeMotortype_Search"),
                     cmbeMotortype_Search->text());
    // These go out by their text, but only when a look-up has confirmed them with a key.
    for (TZComboEdit *e : {cmbeDesign_Search, cmbeType_Search, cmbeModelYear_Search})
        if (e->CustomValue().toInt() > 0)
            criteria.put(e->objectName(), e->text());
    // The model needs no key, so a name that was typed and not found is still searched for.
    if (!cmbeModel_Search->text().isEmpty())
        criteria.put(cmbeModel_Search->objectName(), cmbeModel_Search->text());
    if (cmbeBrand_Search->isVisibleTo(this)) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The same test, apart from the new or used choice, decides in rgSearchNCARClick whether
        // the free brand field is shown. Here it selects the key under which the brand's text is
        // sent.
        const bool onCar = (dm && dm->CurrentBrandName().toUpper().contains(QStringLiteral("UC"))) ||
                           ncsFlag("ncar_vehicle_multibrand_sales");
        if (cmbeBrand_Search->CustomValue().toInt() > 0 && !cmbeBrand_Search->text().isEmpty())
            criteria.put(onCar ? QStringLiteral("dblcboxBrand_Search_on_car") : QStringLiteral("dblcboxBrand_Search"),
                         cmbeBrand_Search->text());
    } else if (dblcboxBrand_Search->currentData().toInt() > 0) {
        // The fixed list sends the brand's id under a separate key; an entry whose id is 0 sends
        // nothing.
        criteria.put(QStringLiteral("dblcboxBrand_Search_id"), dblcboxBrand_Search->currentData().toInt());
    }
}

namespace {

// A caption as shown, without its accelerator marks.
QString ncsShown(QString text)
{
    // The text is a copy, so the caption on the control keeps its mark.
    return text.remove(u'&');
}

// The caption of the label that names the control.
QString ncsCaptionOf(const QWidget *form, const QWidget *control)
{
    if (!control)
        return QString();
    // Relies on the buddy set in buildSearchTabs. A control without such a label gives an empty
    // caption, and its line in the summary would start with the equals sign.
    for (const QLabel *label : form->findChildren<QLabel *>())
        if (label->buddy() == control)
            return ncsShown(label->text());
    return QString();
}

// A text that introduces its value directly ("Extrák=klíma"); a word without its "="
// would run into the value.
QString ncsTagged(const QString &word, const QString &value)
{
    // The words come with or without the sign: "Szín" and "Szín=" with the value "piros" both give
    // "Szín=piros".
    QString tag = ncsShown(word);
    if (!tag.endsWith(u'='))
        tag += u'=';
    return tag + value;
}

QString ncsDateShown(TZDateEdit *edit)
{
    // An unset side is shown as nothing, so a range open at the end reads as the first date
    // followed by a dash.
    return ncsDateSet(edit) ? edit->text().trimmed() : QString();
}

} // namespace

// Describes the active filters in words, joined by commas. It reads the controls again instead of
// the criteria, so a change to the conditions in PutSearchCriteria has to be repeated here or text
// and search will differ. The calls below fix the order of the parts.
QString TfrmNcar::SearchCriteriaSummary() const
{
    const bool preContract = ncsPreContractStep();
    QStringList lines;
    // Empty parts are dropped here, which lets callers pass a joined list without testing it
    // first.
    const auto add = [&](const QString &line) {
        if (!line.isEmpty())
            lines << line;
    };
    const auto box = [&](const char *name) { return SearchFilter<QCheckBox>(name); };
    const auto edit = [&](const char *name) { return SearchFilter<QLineEdit>(name); };
    const auto combo = [&](const char *name) { return SearchFilter<TZComboEdit>(name); };
    // "Caption = text" with the control's label.
    const auto labelled = [&](QWidget *control, const QString &text) {
        add(ncsCaptionOf(this, control) + QStringLiteral(" = ") + text);
    };
    const auto textLine = [&](const char *name) {
        if (QLineEdit *e = edit(name); e && !e->text().isEmpty())
            labelled(e, e->text());
    };
    // A three-state box: its word when ticked, "<>" and its word when clear, as the
    // search reads it (ticked asks for the deals that have it).
    const auto notLine = [&](const char *name, const QString &word) {
        QCheckBox *b = box(name);
        // Compared through checkState, as a gray box would also answer true to isChecked.
        if (!b || b->checkState() == Qt::PartiallyChecked)
            return;
        const QString shown = ncsShown(word.isEmpty() ? b->text() : word);
        add(b->checkState() == Qt::Checked ? shown : QStringLiteral("<>") + shown);
    };
    const auto tickedLine = [&](const char *name, const QString &word) {
        if (QCheckBox *b = box(name); b && b->isChecked())
            add(ncsShown(word.isEmpty() ? b->text() : word));
    };
    // A multi-select that narrows the search: its word and the chosen rows.
    const auto multiLine = [&](const char *name, int id, const char *word) {
        auto *list = SearchFilter<TZDBCheckComboBox>(name);
        if (!list)
            return;
        // The same condition as in PutSearchCriteria: a full selection does not narrow the search
        // and is not mentioned.
        const int checked = ncsCheckedCount(list);
        if (checked > 0 && checked < list->ListDataSet()->RecordCount())
            add(ncsTagged(ncsText(id, word), list->CheckList()->CheckedItemsText()));
    };
    // A chosen partner or code with its text.
    const auto chosen = [&](TZComboEdit *e) { return e && e->CustomValue().toInt() > 0 && !e->text().isEmpty(); };
    const auto dateRange = [&](const char *from, const char *to) {
        auto *f = SearchFilter<TZDateEdit>(from);
        auto *t = SearchFilter<TZDateEdit>(to);
        // One filled side is enough for a line. The caption is taken from the label of the from
        // edit.
        if (f && t && (ncsDateSet(f) || ncsDateSet(t)))
            labelled(f, ncsDateShown(f) + u'-' + ncsDateShown(t));
    };

    // Other criteria, invoice, finance and register filters.
    multiLine("dbccmb_daimler_go_status", 4300573, "Daimler GO státusz=");
    notLine("chk_daimler_go_data_changed", QString());
    notLine("chk_daimler_go_data_available", ncsText(4300574, "Daimler GO adatok elérhetők"));
    multiLine("SVistaStatus", 2200164, "VISTA státusz=");
    for (const char *name : {"cmbe_end_user_customer_search", "cmbe_driver_customer_search"})
        if (TZComboEdit *e = combo(name); chosen(e))
            labelled(e, e->text());
    notLine("chk_fleet_company_sales_search", QString());
    multiLine("SGyaristat", 1008690, "Gyáristátusz=");
    tickedLine("chkVistaOrbitNumIsNull", ncsText(2200166, "ORBIT szám nincs megadva"));
    tickedLine("chkFactoryOrderNumIsNull", ncsText(2200198, "Gyári rend. szám nincs megadva"));
    for (const char *name : {"chkFactoryInvoiceIndicatorIsNull", "cbSTOCK_ELIMINATION_INDICATOR_Search"})
        tickedLine(name, QString());
    // The neutral button of the group is not listed, since it sets no filter.
    for (const char *name : {"rgVehicleStockInStock", "rgVehicleStockNotInStock"})
        if (auto *r = SearchFilter<QRadioButton>(name); r && r->isChecked())
            add(ncsShown(r->text()));
    // The bare answer would say little, so the group's title is put in front: "Beszámítás-Igen".
    for (const char *name : {"rr_trade_in_yes", "rr_trade_in_no"})
        if (auto *r = SearchFilter<QRadioButton>(name); r && r->isChecked())
            add(ncsShown(SearchFilter<QGroupBox>("rg_trade_in")->title()) + u'-' + ncsShown(r->text()));
    tickedLine("cbBRUTTO_CONTRACT_INDICATOR_Search", QString());
    // Partner and contact person share one word, so with both chosen the same word appears twice
    // with different names.
    for (const auto &[name, id, word] : {std::tuple<const char *, int, const char *>{"EditVevo", 1008691, "Vevő="},
                                         {"EditVevoContact", 1008691, "Vevő="},
                                         {"EditLizing", 1008692, "Finanszírozó="},
                                         {"EditLizingContact", 1008692, "Finanszírozó="}})
        if (TZComboEdit *e = combo(name); chosen(e))
            add(ncsTagged(ncsText(id, word), e->text()));
    if (QLineEdit *e = edit("sFlottaId"); !e->text().isEmpty())
        add(ncsTagged(ncsText(1008699, "Flotta azonosító="), e->text()));
    notLine("chk_vehicle_leasing_own_managed_search", ncsText(4300622, "Ügyfél intézi"));
    notLine("cb_fleet_search", ncsText(1008294, "Flottás értékesítés"));
    notLine("cb_repurchase_search", QString());
    if (TZComboEdit *e = combo("STarolasiLokator"); !e->text().isEmpty())
        add(ncsText(2204218, "Tárolási lokátor") + QStringLiteral(" = ") + e->text());
    if (QLineEdit *e = edit("STarolasiKod"); !e->text().isEmpty())
        add(ncsText(2204219, "Tárolási kód") + QStringLiteral(" = ") + e->text());
    // Tested like in PutSearchCriteria, because the key is a text code and "0" means emptied.
    if (TZComboEdit *e = combo("e_project_search");
        !e->CustomValue().toString().isEmpty() && e->CustomValue().toString() != u"0")
        add(ncsShown(ncsText(1000104, "Project")) + QStringLiteral(" = ") + e->text());
    textLine("eEndInvoiceNumber");
    dateRange("deEndInvoicePaymentFrom", "deEndInvoicePaymentTo");
    dateRange("de_usage_obligation_date_from", "de_usage_obligation_date_to");
    dateRange("de_decommissioning_from_from", "de_decommissioning_from_to");
    dateRange("de_decommissioning_to_from", "de_decommissioning_to_to");

    // Sales types.
    {
        // Lower-case words of their own are used here instead of the box captions. Two ticked
        // boxes give for example "Ért mód=lízing, részlet".
        QStringList kinds;
        for (const auto &[name, id, word] : {std::tuple<const char *, int, const char *>{"CHBErt_Normal", 1008553, "normál"},
                                             {"CHBErt_Lizing", 1008552, "lízing"},
                                             {"CHBErt_Reszlet", 1008551, "részlet"},
                                             {"chb_tartos_berlet", 2200153, "tartós bérlet"}})
            if (box(name)->isChecked())
                kinds << ncsText(id, word);
        if (!kinds.isEmpty())
            add(ncsTagged(ncsText(1008550, "Ért mód="), kinds.join(QStringLiteral(", "))));
    }

    // The supplier and customer date kinds: "kinds dátum: from-to".
    const auto dateKindsLine = [&](std::initializer_list<const char *> order, const char *from, const char *to) {
        QStringList kinds;
        for (const char *name : order) {
            // Skipped as in the criteria, so that the text does not name a date that is not
            // searched.
            if (QByteArray(name) == "CHB_Date_Elo_Contract" && !preContract)
                continue;
            if (!box(name)->isChecked())
                continue;
            // The repurchase date has a wording of its own; the others show their box caption.
            kinds << (QByteArray(name) == "CHBDatum_repurchase_date"
                          ? ncsText(4200303, "Visszavásárlás időpontja")
                          : ncsShown(box(name)->text()));
        }
        if (!kinds.isEmpty())
            add(QStringLiteral("%1 %2: %3-%4")
                    .arg(kinds.join(QStringLiteral(", ")), ncsText(1008564, "dátum"),
                         ncsDateShown(SearchFilter<TZDateEdit>(from)), ncsDateShown(SearchFilter<TZDateEdit>(to))));
    };
    dateKindsLine({"CHBDatum_Rendeles", "CHBDatum_Visszaig", "CHBDatum_Gyarelhagyas", "CHBDatum_VarhatoBeerk",
                   "CHBDatum_VAM", "CHBDatum_Beerkezes", "CHBDatum_REPORTING_DATE", "CHBIMPORTER_REQUEST_DATE",
                   "CHBDatum_InvPerformDate", "CHBDatum_InvCreateDate", "CHBDatum_InvDeadlineDate",
                   "CHBDatum_InvKiegyDate", "CHBDatum_beszerz", "CHB_PRODUCT_REQUEST_PLANNED_DATE",
                   "CHB_PRODUCT_REQUEST_CONFIRM_DATE", "CHB_TEST_VEHICLE_SIGN_IN_DATE",
                   "CHB_TEST_VEHICLE_SIGN_OUT_DATE"},
                  "eDate_From_Supp", "eDate_To_Supp");

    // Supplier states and order types.
    {
        QStringList states;
        for (const auto &[name, id, word] :
             {std::tuple<const char *, int, const char *>{"CHBSzall_Feladott", 1008562, "Feladott"},
              {"CHBSzall_ReszFiz", 1008561, "Részben fizetett"},
              {"CHBSzall_Fizetett", 1008560, "Fizetett"}})
            if (box(name)->isChecked())
                states << ncsText(id, word);
        if (!states.isEmpty())
            add(ncsTagged(ncsText(1008559, "Szállítói státusz="), states.join(QStringLiteral(", "))));
        // Order types have no introducing word; when none is ticked the joined text is empty and
        // add drops it.
        QStringList orders;
        for (const char *name : {"chb_single_order", "chb_fllet_order", "chb_salon_order"})
            if (box(name)->isChecked())
                orders << ncsShown(box(name)->text());
        add(orders.join(QStringLiteral(", ")));
    }

    // Reservation, importer data, own importer data and dealer report.
    if (TZComboEdit *e = combo("cmbeReservingCustomer"); e->CustomValue().toInt() > 0)
        labelled(e, e->text());
    dateRange("deReservingDateBeginFrom", "deReservingDateBeginTo");
    dateRange("deReservingDateEndFrom", "deReservingDateEndTo");
    dateRange("deReservingDateFrom", "deReservingDateTo");
    {
        auto *from = SearchFilter<TZCurrencyEdit>("cuePriorityFrom");
        auto *to = SearchFilter<TZCurrencyEdit>("cuePriorityTo");
        // A value of 0 means no limit and is left blank: from 0 and to 5 is shown as "..5".
        const auto shown = [](TZCurrencyEdit *e) { return e->Value() != 0 ? e->DisplayTextOfValue() : QString(); };
        if (from->Value() != 0 || to->Value() != 0)
            labelled(from, shown(from) + QStringLiteral("..") + shown(to));
    }
    if (TZComboEdit *e = combo("cmbeDLR_REPORT_CUSTOMER"); chosen(e))
        labelled(e, e->text());
    dateRange("deDLR_REPORT_CONTRACT_DATE_FROM", "deDLR_REPORT_CONTRACT_DATE_TO");
    dateRange("de_dlr_expected_release_date_from", "de_dlr_expected_release_date_to");
    dateRange("deDLR_REPORT_INVOICE_DATE_FROM", "deDLR_REPORT_INVOICE_DATE_TO");
    dateRange("deDLR_REPORT_RELEASE_DATE_FROM", "deDLR_REPORT_RELEASE_DATE_TO");
    dateRange("deDLR_REPORT_REPORTING_DATE_FROM", "deDLR_REPORT_REPORTING_DATE_TO");
    textLine("eDLR_REPORT_CUSTOMER_MEMO");
    textLine("eMANUFACTURE_LOCATION");
    // The location typed by hand or chosen from the list.
    if (TZComboEdit *e = combo("cmbeCURRENT_LOCATION");
        !e->text().isEmpty() && (box("chkCURRENT_LOCATION_MANUAL")->isChecked() || e->CustomValue().toInt() > 0))
        labelled(e, e->text());
    textLine("ebSearchReleaseApprovalNo");
    dateRange("deIMPSearch_FIRST_COMPOUND_IN_DATE_FROM", "deIMPSearch_FIRST_COMPOUND_IN_DATE_TO");
    dateRange("deIMPSearch_FIRST_COMPOUND_OUT_DATE_FROM", "deIMPSearch_FIRST_COMPOUND_OUT_DATE_TO");
    dateRange("deIMPSearch_SECOND_COMPOUND_IN_DATE_FROM", "deIMPSearch_SECOND_COMPOUND_IN_DATE_TO");
    dateRange("deIMPSearch_SECOND_COMPOUND_OUT_DATE_FROM", "deIMPSearch_SECOND_COMPOUND_OUT_DATE_TO");

    // The contract box is not in the list because its two dates are.
    dateKindsLine({"CHBDatum_TervAtadas", "CHBDatum_Atadas", "CHBDatum_FisrtInsallDate", "CHBDatum_Szamlazas",
                   "CHBDatum_Szamlazas_kelte", "CHBDatum_UgyfErt", "CHBDatum_UtMod", "CHBDatum_repurchase_date",
                   "CHB_Date_Elo_Contract", "CFB_Date_end_Contract"},
                  "eDate_From_Cust", "eDate_To_Cust");

    // The deal states.
    {
        // A table apart from kNcStateBoxes, since the summary needs the words and also names the
        // contract box. A new deal state has to be added to both, and to DealStateCodes.
        struct State
        {
            QCheckBox *box;
            // 0 shows the word as it stands, as in ncsText.
            int id;
            const char *word;
            bool preContractOnly;
        };
        const State states[] = {
            {chk_cus_felvett, 0, "Felvett", false},
            {chk_cus_szabad, 1008102, "Szabad", false},
            {chk_cus_foglalt, 1008103, "Foglalt", false},
            {chk_cus_eloszerz, 1008104, "Elôszerzôdött", true},
            {chk_cus_vegszerz, 1008217, "Végszerzôdött", false},
            {chk_cus_szerz, 1008105, "Szerzôdött", true},
            {szchk_cus_szamlazott, 1008106, "Számlázott", false},
            {chk_cus_atadott, 1008107, "Átadott", false},
            {chk_cus_lezart, 1008108, "Lezárt", false},
            {chk_cus_felfugg, 1008109, "Felfüggesztett", false},
            {chk_cus_deleted, 1008110, "Törölt", false},
            {chk_cus_send_other_dealer, 2200007, "Más dealernek átadott", false},
        };
        // With the pre-contract step a ticked contract box shows three words, its own and those of
        // the two states it ticked.
        QStringList names;
        for (const State &s : states)
            if (s.box->isChecked() && (preContract || !s.preContractOnly))
                names << ncsText(s.id, s.word);
        if (!names.isEmpty())
            add(ncsTagged(ncsText(1008554, "Vevôi státusz="), names.join(QStringLiteral(", "))));
    }

    // The vehicle.
    if (!eMemo_Search->text().isEmpty())
        add(ncsText(2204255, "Megjegyzés") + QStringLiteral(" = ") + eMemo_Search->text());
    if (sMinEladar->Value() != 0 || sMaxEladar->Value() != 0) {
        // The range reads as words between blanks: "… 1 000 és 2 000 között".
        const QString range = sMaxEladar->Value() != 0
                                  ? QStringLiteral("%1 %2 %3 %4")
                                        .arg(sMinEladar->DisplayTextOfValue(), ncsText(1008068, "és"),
                                             sMaxEladar->DisplayTextOfValue(), ncsText(1008069, "között"))
                                  : ncsText(1008067, "nagyobb mint") + u' ' + sMinEladar->DisplayTextOfValue();
        add(ncsText(1008563, "Bruttó lista ár") + u' ' + range);
    }
    // The pairing of field and word; a null word makes the loop take the caption from the field's
    // label.
    for (const auto &[e, id, word] :
         {std::tuple<TZEdit *, int, const char *>{eAccessories_Search, 2200177, "Tartozékok="},
          {eOptions_Search, 1008697, "Extrák="},
          {eColour_Search, 1008698, "Szín="},
          {eMotorSerialNumber_Search, 1008696, "Motor szám="},
          {eVinNumber_Search, 1008695, "Alvázszám="},
          {eLicensePlateNumber_Search, 0, nullptr},
          {eFactoryOrderNumber_Search, 1008693, "Gyári rendeléssz.="},
          {eOwnOrderNumber_Search, 1008694, "Saját rendelésszám="}}) {
        if (e->text().isEmpty())
            continue;
        // The plate has no word of its own: its label introduces it.
        add(ncsTagged(word ? ncsText(id, word) : ncsCaptionOf(this, e), e->text()));
    }
    if (!cmbeMotortype_Search->text().isEmpty())
        labelled(cmbeMotortype_Search, cmbeMotortype_Search->text());
    // Listed only with a key, the same condition under which they are sent.
    for (TZComboEdit *e : {cmbeDesign_Search, cmbeType_Search, cmbeModelYear_Search})
        if (e->CustomValue().toInt() > 0)
            labelled(e, e->text());
    if (!cmbeModel_Search->text().isEmpty())
        labelled(cmbeModel_Search, cmbeModel_Search->text());
    const QString brand = ncsShown(findChild<QLabel *>(QStringLiteral("lbBrand_Search"))->text());
    // Reads whichever brand field is in use, by the same visibility test as PutSearchCriteria.
    if (cmbeBrand_Search->isVisibleTo(this)) {
        if (chosen(cmbeBrand_Search))
            add(brand + QStringLiteral(" = ") + cmbeBrand_Search->text());
    } else if (dblcboxBrand_Search->currentData().toInt() > 0) {
        add(brand + QStringLiteral(" = ") + dblcboxBrand_Search->currentText());
    }
    return lines.join(QStringLiteral(", "));
}

// Translates the ticked state boxes into state codes, without removing repeats. An empty list
// means that no state was asked for, and the caller then leaves the criterion out.
QList<int> TfrmNcar::DealStateCodes() const
{
    const bool preContract = ncsPreContractStep();
    QList<int> codes;
    // A helper because one box may stand for several codes.
    const auto state = [&](QCheckBox *box, std::initializer_list<int> list) {
        if (box->isChecked())
            codes << QList<int>(list);
    };
    state(chk_cus_felvett, {91});
    state(chk_cus_szabad, {0});
    state(chk_cus_foglalt, {1});
    if (preContract)
        state(chk_cus_eloszerz, {2});
    state(chk_cus_vegszerz, {3});
    // The contract box covers pre-contract and final contract together. Without the pre-contract
    // step it is ignored, like in the summary.
    if (preContract)
        state(chk_cus_szerz, {2, 3});
    state(szchk_cus_szamlazott, {4});
    state(chk_cus_atadott, {5});
    state(chk_cus_lezart, {6});
    state(chk_cus_felfugg, {90});
    state(chk_cus_deleted, {99});
    state(chk_cus_send_other_dealer, {100});
    return codes;
}

// Handles events of several watched widgets in one place. Returning true consumes the event;
// branches that do not return let it run on to the base class, so the order of the tests matters.
bool TfrmNcar::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed, since the sheets still have to be shown. The remaining frames are
    // asked for only at this point.
    if (watched == pctrlCarDataSheets && event->type() == QEvent::Show)
        ensureLaterFrames();
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter opens the selected deal only if the button for it is enabled and the grid has
        // rows; otherwise the key goes on to its normal handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && btnDatas->isEnabled() && tvSearch->RowCount() > 0) {
            GoToPage(PageCarSale);
            return true;
        }
    }
    if (watched == tvAccessories && tvAccessories && event->type() == QEvent::KeyPress &&
        tvAccessoriesKeyDown(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonDblClick && watched == ebOwnOrderNumber) {
        ebOwnOrderNumberDblClick();
        return true;
    }
    // The button row behind "Változtatás OK": a double click marks every field, so that the
    // next save writes the whole card; a press logs the marked positions.
    if (watched == pnlCardButtons && event->type() == QEvent::MouseButtonDblClick) {
        // 'Y' is the mark written for the fields.
        ResetFieldChanges(u'Y');
        return true;
    }
    // The press passes on after logging. A double click begins with a press, so the log shows the
    // marks as they were before everything is marked.
    if (watched == pnlCardButtons && event->type() == QEvent::MouseButtonPress && Logger)
        Logger->DebugObj(this, qiro::vhc::NcarChangedFieldsLogText(FieldChangeFlags));
    if (event->type() == QEvent::MouseButtonRelease && watched == lbSite) {
        lbSiteClick();
        return true;
    }
    // CurrencyLabelClicked decides itself whether the widget is one of its labels; only then is
    // the event consumed.
    if (event->type() == QEvent::MouseButtonRelease && CurrencyLabelClicked(watched))
        return true;
    // A disabled button keeps its clicks from its group: the rate plan's buttons hand them on.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == grpbSellCurrencyRate ||
         ((watched == rbtnSellCurrencyRateDaily || watched == rbtnSellCurrencyRateFix) &&
          !static_cast<QWidget *>(watched)->isEnabled())) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        grpbSellCurrencyRateClick();
    // Clicks handed on by the rate plan branch reach this point too, so the widgets still get
    // their usual treatment.
    return TZForm::eventFilter(watched, event);
}

// The base filters' visibility serves as the state for both parts, so filters and tabs are shown
// and hidden together.
void TfrmNcar::btn_hide_searchClick()
{
    const bool show = !pnlSearchBaseFilters->isVisible();
    pnlSearchBaseFilters->setVisible(show);
    pctrlSearch->setVisible(show);
}

// Handles a press on a tab header. Example: a press on the open tab folds it, a second one opens
// it; a press on another tab while folded opens that one.
void TfrmNcar::pctrlSearchMouseDown(int index)
{
    // A press beside the headers comes with index -1.
    if (index < 0)
        return;
    // The same tab's header folds or opens the filters; another tab opens them.
    if (index == FSearchTabIndex)
        FSearchTabsCollapsed = !FSearchTabsCollapsed;
    else
        FSearchTabsCollapsed = false;
    // Remembered after the comparison above, so the next press is measured against this tab.
    FSearchTabIndex = index;
    const int header = pctrlSearch->tabBar()->sizeHint().height();
    // Folding limits the height to the header row and a small margin, so the headers stay in reach
    // for opening again. QWIDGETSIZE_MAX is Qt's value for no limit.
    pctrlSearch->setMaximumHeight(FSearchTabsCollapsed ? header + 4 : QWIDGETSIZE_MAX);
    // Folded, the filters are out of sight and out of the Tab key's round too.
    if (auto *pages = pctrlSearch->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pages->setVisible(!FSearchTabsCollapsed);
}
