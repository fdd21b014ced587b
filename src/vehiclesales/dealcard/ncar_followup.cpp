// The deal card's follow-up tab (financing, insurance and registration administration,
// guarantee, vehicle tracking, importer data, other data), the codes tab and the VISTA
// record of the vehicle. Most fields are plain copies of a column and live in one table;
// the fields with rules of their own are loaded by hand after it.

#include "vehiclesales/dealcard/ncarform.h"
#include "controls/childnames.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vistafields.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "language/langdata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ncarload;

namespace {

// Head: shown here, loaded with the card's head (LoadHeadFields).
enum class TNcarFollowUpLoader { Administration, FollowUp, Importer, Storage, Head };
// Step: a dated step, its date edit "de" + column and its done box "cb" + column.
enum class TNcarFieldKind { Step, Date, Text, Memo, Number, Int, Flag, NameKey };

// Each row is used twice: buildFollowUpPages() creates the control from it, and fuLoadRows() finds
// that control again by name and fills it from the column. A plain field therefore needs a row
// here and no member of the form. The control name has to be unique on the form, or a lookup by
// name could reach the wrong control.
struct TNcarFieldRow
{
    // Chooses which Load method fills the row. It is independent of the page: page 2 holds rows of
    // the Administration loader and one of Head, which the loaders in this file pass over.
    TNcarFollowUpLoader loader;
    // An index past the last page makes builders.at() throw while the tab is being built.
    int page; // index into kFollowUpPages; -1 the codes tab
    // Decides both the class of the control and the way its value is converted on loading, so the
    // two switches over the kind have to stay in agreement. Number and Int share TZCurrencyEdit;
    // Step and Date share TZDateEdit.
    TNcarFieldKind kind;
    // For a Step, control names the date edit alone, and the name of the done box is made from
    // column. Captions are UTF-8 and go through GetLangText() or the page builder.
    const char *column, *control, *caption;
    // The display format of a number, the key column of a name.
    const char *extra;
};

// A page is known by its position in kFollowUpPages, which is what the page number of a field row
// refers to.
struct TNcarFollowUpPage
{
    const char *name, *caption;
};

// The order is part of the contract. The rows below refer to pages by index, and
// buildFollowUpPages() reaches for pages 2, 4, 7 and 8 directly and tests for page 5. A page
// inserted in the middle shifts all of these, while one appended at the end shifts none.
const TNcarFollowUpPage kFollowUpPages[] = {
    {"ts_administration_financing", "Finanszírozás ügyintézés"},
    {"ts_administration_insurance", "Biztosítás ügyintézés"},
    {"ts_administration_installation", "Forgalomba helyezés"},
    {"ts_guarantee", "Garancia"},
    {"ts_factory_datas", "Járműkövetés"},
    {"ts_importer_datas", "Importőr adatai"},
    {"ts_importer_datas_own", "Importőr saját adatai"},
    {"ts_importer_datas_own2", "Importőr adatai - lejelentés"},
    {"ts_others", "Egyéb"},
};

// Within a page the controls are added in the order of the rows. One column may feed several
// controls: FIRST_REGISTRATION_DATE fills deFIRST_REGISTRATION_DATE and deFirstInstalld, and
// ORDER_DATE is a Step on page 4 and a plain Date on page 6. A column may have just one Step row,
// though, because the done box takes its name from the column.
const TNcarFieldRow kFollowUpRows[] = {
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_CONTRACT_DATE", "deFIN_CONTRACT_DATE", "Szerződéskötés", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_SEND_TO_FINANCIER_DATE", "deFIN_SEND_TO_FINANCIER_DATE", "Bankba elküldve", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_CREDIT_PAYMENT_DATE", "deFIN_CREDIT_PAYMENT_DATE", "Hitelfolyósítás dátuma", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_MISSING_DOC_WAIT_DATE", "deFIN_MISSING_DOC_WAIT_DATE", "Hiánypótlásra vár", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_MISSING_DOC_NOTIFY_DATE", "deFIN_MISSING_DOC_NOTIFY_DATE", "Ügyfél értesítve", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_MISSING_DOC_DONE_DATE", "deFIN_MISSING_DOC_DONE_DATE", "Hiánypótlás megtörtént", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_ACCEPTANCE_WAIT_DATE", "deFIN_ACCEPTANCE_WAIT_DATE", "Elfogadóra vár", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_ACCEPTANCE_DONE_DATE", "deFIN_ACCEPTANCE_DONE_DATE", "Elfogadó nyilatk.", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Step, "FIN_ACCEPTANCE_NOTIFY_DATE", "deFIN_ACCEPTANCE_NOTIFY_DATE", "Ügyfél értesítve", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Text, "FIN_CONTRACT_NUMBER", "eFIN_CONTRACT_NUMBER", "Szerződésszám", nullptr},
    {TNcarFollowUpLoader::Administration, 0, TNcarFieldKind::Memo, "FIN_MEMO", "mFIN_MEMO_ADMIN", "Finanszírozás megjegyzés", nullptr},
    {TNcarFollowUpLoader::Administration, 1, TNcarFieldKind::Step, "INS_TPI_CONTRACT_DATE", "deINS_TPI_CONTRACT_DATE", "Szerződéskötés", nullptr},
    {TNcarFollowUpLoader::Administration, 1, TNcarFieldKind::Text, "INS_TPI_CONTRACT_NUMBER", "eINS_TPI_CONTRACT_NUMBER", "Kötvényszám", nullptr},
    {TNcarFollowUpLoader::Administration, 1, TNcarFieldKind::Step, "INS_CASCO_CONTRACT_DATE", "deINS_CASCO_CONTRACT_DATE", "Szerződéskötés", nullptr},
    {TNcarFollowUpLoader::Administration, 1, TNcarFieldKind::Text, "INS_CASCO_CONTRACT_NUMBER", "eINS_CASCO_CONTRACT_NUMBER", "Kötvényszám", nullptr},
    {TNcarFollowUpLoader::Administration, 1, TNcarFieldKind::Memo, "INS_MEMO", "mINS_MEMO", "Biztosítás megjegyzés", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_DOCUMENTS_DONE_DATE", "deVHC_DOCUMENTS_DONE_DATE", "Vizsgaokmány", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_DOCUMENTS_NOTIFY_DATE", "deVHC_DOCUMENTS_NOTIFY_DATE", "Ügyfél értesítve", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_LICENCE_DONE_DATE", "deVHC_LICENCE_DONE_DATE", "Műszaki vizsga", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_LICENCE_NOTIFY_DATE", "deVHC_LICENCE_NOTIFY_DATE", "Ügyfél értesítve", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_GREEN_CARD_DONE_DATE", "deVHC_GREEN_CARD_DONE_DATE", "Zöldkártya", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_GREEN_CARD_NOTIFY_DATE", "deVHC_GREEN_CARD_NOTIFY_DATE", "Ügyfél értesítve", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_GENUINENESS_DONE_DATE", "deVHC_GENUINENESS_DONE_DATE", "Eredetiség vizsga", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_GENUINENESS_NOTIFY_DATE", "deVHC_GENUINENESS_NOTIFY_DATE", "Ügyfél értesítve", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_OFFICE_REGIST_DONE_DATE", "deVHC_OFFICE_REGIST_DONE_DATE", "Okmányiroda", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Step, "VHC_OFFICE_REGIST_NOTIFY_DATE", "deVHC_OFFICE_REGIST_NOTIFY_DATE", "Ügyfél értesítve", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Memo, "VHC_INSTALLATION_MEMO", "mVHC_INSTALLATION_MEMO", "Megjegyzés", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Date, "FIRST_REGISTRATION_DATE", "deFIRST_REGISTRATION_DATE", "Első forgalomba helyezés", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Date, "FIRST_REGISTRATION_DATE", "deFirstInstalld", "Első forgalomba helyezés (nyilvántartás)", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Date, "MOT_VALIDITY_DATE", "deMOT_VALIDITY_DATE", "Műszaki érvényes", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Date, "NEXT_REVISION_DATE", "deNEXT_REVISION_DATE", "Következő szerviz", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Text, "VEHICLE_LICENCE_NUMBER", "ebVEHICLE_LICENCE_NUMBER", "Forgalmi engedély száma", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Text, "VEHICLE_REGISTRATION_CARD_NUM", "ebVEHICLE_REGISTRATION_CARD_NUM", "Törzskönyv száma", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Text, "GREEN_CARD_NUMBER", "ebGREEN_CARD_NUMBER", "Zöldkártya száma", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Date, "GREEN_CARD_VALIDITY_DATE", "deGREEN_CARD_VALIDITY_DATE", "Zöldkártya érvényes", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Number, "ENGINE_CYLINDER_CAPACITY", "cueENGINE_CYLINDER_CAPACITY", "Hengerűrtartalom", "0.00"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Number, "ENGINE_POWER_KW", "cueENGINE_POWER_KW", "Teljesítmény (kW)", "0.00"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Number, "ENGINE_POWER_PS", "cueENGINE_POWER_PS", "Teljesítmény (LE)", "0.00"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Number, "ENGINE_TORQUE", "cueENGINE_TORQUE", "Nyomaték", "0.00"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Int, "NUMBER_OF_PASSENGERS", "cueNUMBER_OF_PASSENGERS", "Szállítható személyek", "0"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Int, "NUMBER_OF_SEATS", "cueNUMBER_OF_SEATS", "Ülőhelyek", "0"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Int, "NUMBER_OF_STANDING_PLACE", "cueNUMBER_OF_STANDING_PLACE", "Állóhelyek", "0"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Int, "NUMBER_OF_OWNERS", "cueNUMBER_OF_OWNERS", "Tulajdonosok száma", "0"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::NameKey, "FUEL_DESC", "cmbeFUEL", "Üzemanyag", "FUEL_ID"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Text, "ENVIRONMENT_RATE", "ebENVIRONMENT_RATE", "Környezetvédelmi osztály", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Text, "EUROTAX_CODE", "ebEUROTAX_CODE", "Eurotax kód", nullptr},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Number, "MASS", "cueMASS", "Saját tömeg", "0.00"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Number, "MASS_TOTAL", "cueMASS_TOTAL", "Össztömeg", "0.00"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Number, "GROSS_TRAIN_MASS", "cueGROSS_TRAIN_MASS", "Szerelvény tömege", "0.00"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Int, "ODOMETER_READING", "aKmNo", "Km-óra állás", "0"},
    {TNcarFollowUpLoader::Administration, 2, TNcarFieldKind::Text, "ORG_NUMBER", "eOrgNumber", "Szervezési szám", nullptr},
    {TNcarFollowUpLoader::Head, 2, TNcarFieldKind::NameKey, "BMI_MODEL_CATEGORY_DESC", "e_bmi_category", "Regisztrációs kategória", "BMI_MODEL_CATEGORY"},
    {TNcarFollowUpLoader::Administration, 3, TNcarFieldKind::Date, "GUARANTEE_VALIDITY_DATE", "deGUARANTEE_VALIDITY_DATE", "Garancia vége", nullptr},
    {TNcarFollowUpLoader::Administration, 3, TNcarFieldKind::Date, "CORROSION_GUARANTEE_DATE", "deCORROSION_GUARANTEE_DATE", "Korróziós garancia vége", nullptr},
    {TNcarFollowUpLoader::Administration, 3, TNcarFieldKind::Date, "EXTRA_GAR_DATE", "deEXTRA_GAR_DATE", "Kiterjesztett garancia vége", nullptr},
    {TNcarFollowUpLoader::Administration, 3, TNcarFieldKind::Date, "ASSISTANCE_DATE", "deASSISTANCE_DATE", "Assistance vége", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "ORDER_DATE", "deORDER_DATE", "Rendelés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "CONFIRMATION_DATE", "deCONFIRMATION_DATE", "Visszaigazolás dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "EXPECTED_ARRIVAL_DATE", "deEXPECTED_ARRIVAL_DATE", "Várható beérkezés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "GATE_RELEASE_DATE", "deGATE_RELEASE_DATE", "Gyárelhagyás dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "COMPOUND_IN_DATE", "deCOMPOUND_IN_DATE", "Vámraktárba beérkezés", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "COMPOUND_OUT_DATE", "deCOMPOUND_OUT_DATE", "Vámraktárból kiszállítás", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "IMPORTER_REQUEST_DATE", "deIMPORTER_REQUEST_DATE", "Lagermaxtól lekérve", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "ACCOMPANYING_DOC_REQUEST_DATE", "deACCOMPANYING_DOC_REQUEST_DATE", "Jármű kísérő lekérve", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "DEALER_DELIVERY_DATE", "deDEALER_DELIVERY_DATE", "Beérkezés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "CUSTOMER_NOTIFICATION_DATE", "deCUSTOMER_NOTIFICATION_DATE", "Ügyfél értesítés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "RELEASE_PLANNED_DATE", "deRELEASE_PLANNED_DATE", "Tervezett átadás dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "RELEASE_DATE", "deRELEASE_DATE", "Tényleges átadás dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "REPORTING_DATE", "deREPORTING_DATE", "Lejelentés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "CLOSING_DATE", "deCLOSING_DATE", "Lezárás dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "ELOSZERZODES_DATE", "deELOSZERZODES_DATE", "Előszerződés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "VEGSZERZODES_DATE", "deVEGSZERZODES_DATE", "Végszerződés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "PRODUCT_REQUEST_PLANNED_DATE", "dePRODUCT_REQUEST_PLANNED_DATE", "Tervezett gyártási igény", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "PRODUCT_REQUEST_CONFIRM_DATE", "dePRODUCT_REQUEST_CONFIRM_DATE", "Gyártási igény visszaigazolás", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "TEST_VEHICLE_SIGN_IN_DATE", "deTEST_VEHICLE_SIGN_IN_DATE", "Tesztjármű lejelentés dátum", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Step, "TEST_VEHICLE_SIGN_OUT_DATE", "deTEST_VEHICLE_SIGN_OUT_DATE", "Tesztjármű kijelentés", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Text, "vistadate", "e_lastvistadate", "Utolsó VISTA", nullptr},
    {TNcarFollowUpLoader::FollowUp, 4, TNcarFieldKind::Text, "VISTA_STATUS_DESC", "eVISTA_STATUS_DESC", "VISTA státusz", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "SHOWROOM_INDICATOR", "aSHOWROOM_INDICATOR", "Bemutatóautó", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Date, "SHOWROOM_DATE_FROM", "aSHOWROOM_DATE_FROM", "Kezdete", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Date, "SHOWROOM_DATE_TO", "aSHOWROOM_DATE_TO", "Vége", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "DEMO_INDICATOR", "aDEMO_INDICATOR", "Demóautó", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Date, "DEMO_DATE_FROM", "aDEMO_DATE_FROM", "Kezdete", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Date, "DEMO_DATE_TO", "aDEMO_DATE_TO", "Vége", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "EXCHANGE_INDICATOR", "aEXCHANGE_INDICATOR", "Csereautó", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Date, "EXCHANGE_DATE_FROM", "aEXCHANGE_DATE_FROM", "Kezdete", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Date, "EXCHANGE_DATE_TO", "aEXCHANGE_DATE_TO", "Vége", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "FLEET_INDICATOR", "aFLEET_INDICATOR", "Flottaautó", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "IMPORTER_VISIBLE_INDICATOR", "aIMPORTER_VISIBLE_INDICATOR", "Importőr láthatja", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "COMMERCIAL_VEHICLE_INDICATOR", "aCOMMERCIAL_VEHICLE_INDICATOR", "Haszonjármű", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "COC_EXISTS", "aCOC_EXISTS", "COC megvan", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "REQUIRED_TRANSPORT_APPLIED", "aREQUIRED_TRANSPORT_APPLIED", "Szállítás igényelve", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Flag, "REMOVE_PROTECTIVE_FOIL", "aREMOVE_PROTECTIVE_FOIL", "Védőfólia eltávolítása", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Text, "MANUFACTURE_LOCATION", "aMANUFACTURE_LOCATION", "Gyártás helye", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Memo, "REMOVE_PROTECTIVE_FOIL_MEMO", "aREMOVE_PROTECTIVE_FOIL_MEMO", "Védőfólia megjegyzés", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Memo, "MEMO_FOR_DEALER", "aMEMO_FOR_DEALER", "Megjegyzés a kereskedőnek", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Memo, "IMPORTER_FLEET_MEMO", "aIMPORTER_FLEET_MEMO", "Importőri flotta megjegyzés", nullptr},
    {TNcarFollowUpLoader::FollowUp, 8, TNcarFieldKind::Memo, "TRANSPORTATION_MEMO", "m_transportation_request_memo", "Szállítási igény megjegyzés", nullptr},
    {TNcarFollowUpLoader::FollowUp, 8, TNcarFieldKind::Memo, "DISCOUNT_MEMO", "m_discount_memo", "Engedmény megjegyzés", nullptr},
    {TNcarFollowUpLoader::FollowUp, 8, TNcarFieldKind::Memo, "TARTOZEK_MEMO", "m_tartozek_memo", "Tartozék megjegyzés", nullptr},
    {TNcarFollowUpLoader::FollowUp, 5, TNcarFieldKind::Text, "IMPORTER_SELL_CHANNEL", "aImporterSellChannel", "Értékesítési csatorna", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "ORDER_DATE", "deIMP_ORDER_DATE", "Rendelés", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "PRODUCT_REQUEST_PLANNED_DATE", "deIMP_PRODUCT_REQUEST_PLANNED_DATE", "Gyártásigénylés tervezett", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "GATE_RELEASE_DATE", "deIMP_GATE_RELEASE_DATE", "Gyárkapu", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "FACTORY_INVOICE_PRF_DATE", "de_FACTORY_INVOICE_DATE", "Gyári számla", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "FIRST_COMPOUND_IN", "deIMP_FIRST_COMPOUND_IN_DATE", "Első compound be", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "FIRST_COMPOUND_OUT", "deIMP_FIRST_COMPOUND_OUT_DATE", "Első compound ki", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "SECOND_COMPOUND_IN", "deIMP_SECOND_COMPOUND_IN_DATE", "Második compound be", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "SECOND_COMPOUND_OUT", "deIMP_SECOND_COMPOUND_OUT_DATE", "Második compound ki", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "DEALER_INVOICE_PRF_DATE", "deIMP_IMPORTER_INVOICE_DATE", "Importőr számlázta", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "DLR_REPORT_INVOICE_DATE", "deIMP_DEALER_INVOICE_DATE", "Kereskedő számlázta", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::NameKey, "RELEASE_APPROVAL_NO", "cmbeReleaseApprovalNo", "Kiadási engedély", "RELEASE_APPROVAL_ID"},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "DLR_PDI_DATE", "deDLR_PDI_DATE", "PDI", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::NameKey, "DLR_REPORT_CUSTOMER_NAME", "aDLR_REPORT_CUSTOMER", "Lejelentett vevő", "DLR_REPORT_CUSTOMER"},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Date, "DLR_REPORT_CONTRACT_DATE", "aDLR_REPORT_CONTRACT_DATE", "Lejelentett szerződés", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Date, "DLR_REPORT_RELEASE_DATE", "aDLR_REPORT_RELEASE_DATE", "Lejelentett átadás", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Date, "DLR_REPORT_REPORTING_DATE", "aDLR_REPORT_REPORTING_DATE", "Lejelentés dátuma", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Text, "DLR_REPORT_CUSTOMER_MEMO", "aDLR_REPORT_CUSTOMER_MEMO", "Vevő megjegyzés", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Text, "DLR_REPORT_INVOICE_NUMBER", "aDLR_REPORT_invoice_number", "Számlaszám", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Date, "DLR_REPORT_INVOICE_DATE", "aDLR_REPORT_INVOICE_DATE", "Számla dátuma", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Number, "DLR_REPORT_INV_CAR_VALUE", "aDLR_REPORT_inv_car_value", "Számlázott jármű nettó", ",0.00;-,0.00"},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Number, "DLR_REPORT_INV_ACCESRS_VALUE", "aDLR_REPORT_inv_accesrs_value", "Számlázott tartozék nettó", ",0.00;-,0.00"},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Date, "DLR_EXPECTED_RELEASE_DATE", "aDLR_REPORT_expected_release_date", "Várható átadás", nullptr},
    {TNcarFollowUpLoader::Importer, 7, TNcarFieldKind::Memo, "DLR_EXPECTED_RELEASE_MEMO", "aDLR_REPORT_expected_release_memo", "Átadás megjegyzés", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Memo, "FINCORP_COMMINICATION_MEMO", "m_fincorp_communication_memo", "Finanszírozói kommunikáció", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Memo, "IMP_CC_MEMO", "aimp_cc_memo", "Importőri megjegyzés", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "lagermax_regist_date", "de_lagermax_regist_date", "Lagermax regisztráció", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Date, "lagermax_intrastat_date", "de_lagermax_intrastat_date", "Lagermax intrastat", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Flag, "DEROGATION_FLG", "aDEROGATION_FLG", "Derogáció", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::Text, "TYPE_APPROVAL_NUMBER", "eTYPE_APPROVAL_NUMBER", "Típusbizonyítvány száma", nullptr},
    {TNcarFollowUpLoader::Importer, 6, TNcarFieldKind::NameKey, "RETAIL_CUS_NAME", "aRETAIL_CUS", "Kiskereskedelmi partner", "RETAIL_CUS_ID"},
    {TNcarFollowUpLoader::FollowUp, 8, TNcarFieldKind::Flag, "PAYER_OWNER_DIFFERS_INDICATOR", "cbPAYER_OWNER_DIFFERS_INDICATOR", "Fizető és tulajdonos eltér", nullptr},
    {TNcarFollowUpLoader::FollowUp, 8, TNcarFieldKind::Flag, "HANDICAPPED_COUPON_INDICATOR", "cbHANDICAPPED_COUPON_INDICATOR", "Mozgáskorlátozott utalvány", nullptr},
    {TNcarFollowUpLoader::FollowUp, 8, TNcarFieldKind::Flag, "STOCK_ELIMINATION_INDICATOR", "cbSTOCK_ELIMINATION_INDICATOR", "Készletből kivezetve", nullptr},
    {TNcarFollowUpLoader::FollowUp, 8, TNcarFieldKind::Memo, "delete_reason_memo", "mem_delete_reason_memo", "Törlés oka", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "tarolasi_lokator", "aTarolasiLokator", "Tárolási lokátor", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "tarolasi_lokator", "aTarolasiLokator2", "Tárolási lokátor (2)", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "tarolasi_kodszam", "atarolasikod", "Tárolási kódszám", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::NameKey, "NCAR_FINANCE_TYPE_DESC", "ceNCAR_FINANCE_TYPE", "Készletfinanszírozás típusa", "NCAR_FINANCE_TYPE_ID"},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Date, "FINANCE_CLEARING_DATE", "deFINANCE_CLEARING_DATE", "Finanszírozás elszámolva", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "radio_number", "aRadioKod", "Rádiókód", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "key_number", "aKulcsKod", "Kulcskód", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "card_number", "aKartyaKod", "Kártyakód", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "WHEEL_MATRIX_NUMBER", "aKerekMatrixKod", "Kerékzár kód", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "BASIC_DATA_ID", "ebGUID", "Azonosító", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "colour_id_code", "eColorCode", "Színkód", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "order_code", "eOrderCode", "Rendelési kód", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Text, "model_code", "eModellCode", "Modellkód", nullptr},
    {TNcarFollowUpLoader::Storage, -1, TNcarFieldKind::Int, "score", "cueScore", "Pontszám", "0"},
};

// The VISTA record's columns and the edits that show them.
const std::pair<const char *, const char *> kVistaFields[] = {
    {"VIN", "e_VISTA_Vin"},
    {"DEALERORDERNUMBER", "e_VISTA_DEALERORDERNUMBER"},
    {"DEALERORDERDATE", "e_VISTA_DEALERORDERDATE"},
    {"DEALERORDERTYPE", "e_VISTA_Order_Type"},
    {"DEALERPRIORITY", "e_VISTA_Order_Priority"},
    {"EOCFEASIBILITY", "e_VISTA_EOCFEASIBILITY"},
    {"RECEIVINGDEALERCODE", "e_VISTA_RECEIVINGDEALERCODE"},
    {"DELIVERYDEALERCODE", "e_VISTA_DELIVERYDEALERCODE"},
    {"SVOCODE", "e_VISTA_SVO"},
    {"CVDBLOCATION", "e_VISTA_CVDBLOCATION"},
    {"DELAYCODE", "e_VISTA_DELAYCODE"},
    {"DELAYENDDATE", "e_VISTA_DELAYENDDATE"},
    {"STATUSCODE", "e_VISTA_Status"},
    {"BUILDSCHEDULEDATE", "e_VISTA_BUILDSCHEDULEDATE"},
    {"BUILDSEGMENTEDDATE", "e_VISTA_BUILDSEGMENTEDDATE"},
    {"ETADATE", "e_VISTA_ETADATE"},
    {"ETAWEEKENDDATE", "e_VISTA_ETAWEEKENDDATE"},
    {"ASSEMBLYOFFLINEDATE", "e_VISTA_ASSEMBLYOFFLINEDATE"},
    {"DEALERDELIVERYDATE", "e_VISTA_DEALERDELIVERYDATE"},
    {"GATERELEASEDATE", "e_VISTA_GATERELEASEDATE"},
    {"COMPOUNDENTRYDATE", "e_VISTA_COMPOUNDENTRYDATE"},
    {"COMPOUNDEXITDATE", "e_VISTA_COMPOUNDEXITDATE"},
    {"DEALERCANCELDATE", "e_VISTA_DEALERCANCELDATE"},
    {"DOCUMENTDATE", "e_VISTA_DOCUMENTDATE"},
    {"FLEETOPNUMBER", "e_VISTA_FLEETOPNUMBER"},
    {"RETAILSALESPROCESSDATE", "e_VISTA_DMS_RSP_DATE"},
    {"RETAILDEALERDATE", "e_VISTA_DMS_RETAIL_DATE"},
    {"CONTRACTNUMBER", "e_VISTA_CONTRACTNUMBER"},
    {"RETAILADVICERECEIPTDATE", "e_VISTA_CONTRACT_DATE"},
};

// A value as the user reads it: dates as short dates (with the time unless midnight).
QString fuText(const QVariant &value)
{
    // Only real date types are formatted here. A date that arrives as a string falls through to
    // toString() and is shown as it was sent.
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate) {
        const QDateTime at = value.toDateTime();
        // A null or invalid date gives an empty text, so the edit is blank.
        if (!at.isValid())
            return QString();
        // A value of 5 March at 00:00 shows the date alone, and at 14:30 the date, a space and the
        // time. A moment stamped exactly at midnight therefore looks the same as a plain date.
        return qiro::ShortDateText(at.date()) +
               (at.time() == QTime(0, 0) ? QString() : u' ' + qiro::LongTimeText(at.time()));
    }
    return value.toString();
}

// Builds the object name of a done box: "cb" and "ORDER_DATE" give "cbORDER_DATE". Building,
// connecting and loading all go through this helper, which keeps the name the same in the three
// places.
QString fuName(const char *prefix, const char *column)
{
    return QLatin1String(prefix) + QLatin1String(column);
}

// The item of a radio group by the value (null: the given item).
void fuItem(TZRadioGroup *group, const QVariant &value, int offset = 0)
{
    // A null selects index -1, that is no item. Otherwise the offset is taken off the value, so 2
    // with an offset of 1 selects item 1. With the default offset the value is the index itself,
    // and the order of the group's items has to follow the stored codes.
    group->SetItemIndex(value.isNull() ? -1 : value.toInt() - offset);
}

} // namespace

// Builds the tabs in a fixed order: the page builders, the fields made by hand, the table's rows,
// and then the connections between controls, which need the rows' controls to exist. It has to run
// before any of the Load methods below, since they use the controls they look up without testing
// for null.
void TfrmNcar::buildFollowUpPages()
{
    // The follow-up pages sit one level deeper than the other tabs: ts_koordinalas is a tab of
    // pctrlCarDataSheets and holds a page control of its own.
    ts_koordinalas = new QWidget(pctrlCarDataSheets);
    ts_koordinalas->setObjectName(QStringLiteral("ts_koordinalas"));
    pctrlCarDataSheets->addTab(ts_koordinalas, GetLangText(0, QStringLiteral("Ügyletkövetés")));
    auto *outer = new QVBoxLayout(ts_koordinalas);
    outer->setContentsMargins(0, 0, 0, 0);
    pcFollowUp = new TZPageControl(ts_koordinalas);
    pcFollowUp->setObjectName(QStringLiteral("pcFollowUp"));
    outer->addWidget(pcFollowUp);

    QList<QWidget *> pages;
    // Builders and pages are filled in the same loop, so one index addresses both. The builders
    // have to stay alive until the rows have been added, as each row is put on its page through
    // them.
    std::vector<std::unique_ptr<TNcarPageBuilder>> builders;
    for (const TNcarFollowUpPage &p : kFollowUpPages) {
        // Handed to the builder empty and added to the list only after the constructor has run,
        // which is where the page is made.
        QWidget *page = nullptr;
        builders.push_back(std::make_unique<TNcarPageBuilder>(pcFollowUp, page, p.name, 0, p.caption));
        pages << page;
    }
    // The codes tab stands beside ts_koordinalas on the outer page control, not among the
    // follow-up pages. Its builder is kept apart from the vector, and the rows with page -1 go to
    // it.
    QWidget *codes = nullptr;
    auto codesBuilder = std::make_unique<TNcarPageBuilder>(pctrlCarDataSheets, codes, "ts_codes", 0, "Egyéb adatok / Kódok");
    ts_codes = codes;

    // The fields with rules of their own stand at the head of their page.
    TNcarPageBuilder &installation = *builders.at(2);
    // These controls come first on the page because they are added before the loop over the table.
    // Moving this block below the loop would put them at the end.
    installation.box(cb_product_date_only_year, "cb_product_date_only_year", 0, "Csak évszám");
    installation.add(dePRODUCT_DATE, "dePRODUCT_DATE", "Gyártás dátuma");
    // toggled also fires when code changes the tick, so LoadAdministrationFields() reaches this
    // handler too whenever the loaded deal differs from the one before.
    connect(cb_product_date_only_year, &QCheckBox::toggled, this, [this] { cb_product_date_only_yearClick(); });
    installation.add(cmbEXHAUST_EMISSION_STANDARD, "cmbEXHAUST_EMISSION_STANDARD", "Környezetvédelmi norma");
    // These texts are data as well as display. LoadAdministrationFields() looks for the stored
    // standard among them with an exact, case-sensitive match, so a translated or respelled item
    // would no longer be found.
    cmbEXHAUST_EMISSION_STANDARD->addItems({QStringLiteral("Euro 1"), QStringLiteral("Euro 2"), QStringLiteral("Euro 3"),
                                            QStringLiteral("Euro 4"), QStringLiteral("Euro 5"),
                                            QStringLiteral("Euro 6")});
    // Makes a group whose items stand in one line, with as many columns as items. b.add() sets the
    // group pointer, which is why it comes before the title and the items.
    const auto radioGroup = [](TNcarPageBuilder &b, TZRadioGroup *&group, const char *name, const char *title,
                               const QStringList &items) {
        b.add(group, name);
        group->setTitle(GetLangText(0, QString::fromUtf8(title)));
        QStringList texts;
        for (const QString &item : items)
            texts << GetLangText(0, item);
        group->SetItems(texts);
        group->SetColumns(int(items.size()));
    };
    // The order has to match LoadFollowUpFields(), which selects 1 for an order type starting with
    // F, 2 for K and 0 for anything else.
    radioGroup(*builders.at(4), aRendelesTipus, "aRendelesTipus", "Rendelés típusa",
               {QStringLiteral("Egyéni"), QStringLiteral("Flotta"), QStringLiteral("Készlet")});
    // The dealer's report of the sale stands on a page of its own.
    TNcarPageBuilder &own = *builders.at(7);
    // The position of an item is the value of DLR_REPORT_CUS_FIRM_FLAG: 0 selects the first item,
    // 1 the second, 2 the third. New items belong at the end.
    radioGroup(own, aDLR_REPORT_cus_firm_flag, "aDLR_REPORT_cus_firm_flag", "Vevő típusa",
               {QStringLiteral("Magánszemély"), QStringLiteral("Egyéni vállalkozó"),
                QStringLiteral("Társas vállalkozás")});
    // Here too the index is the stored code, this time of DLR_REPORT_CUS_SALE_TYPE, so a stored 2
    // shows "Hitel".
    radioGroup(own, aDEALER_REPORT_SALE_TYPE, "aDEALER_REPORT_SALE_TYPE", "Értékesítés módja",
               {QStringLiteral("Készpénz"), QStringLiteral("Lízing"), QStringLiteral("Hitel"),
                QStringLiteral("Tartós bérlet")});
    // Unlike the two groups above, the stored status starts at 1, and the loader subtracts 1
    // before it selects an item.
    radioGroup(own, aDLR_REPORT_customer_status, "aDLR_REPORT_customer_status", "Státusz",
               {QStringLiteral("Raktár"), QStringLiteral("Szerződéses")});
    TNcarPageBuilder &others = *builders.at(8);
    // The project the deal belongs to, where the installation keeps projects.
    auto *project = new QGroupBox(GetLangText(0, QStringLiteral("Projekt")), pages.at(8));
    project->setObjectName(QStringLiteral("grpbProject"));
    grpbProject = project;
    // A builder used for this one statement puts e_project inside the group box. The box as a
    // whole then goes on the page through the page's own builder.
    TNcarPageBuilder(project).add(e_project, "e_project");
    others.put(project);
    auto *esbol = new QGroupBox(GetLangText(0, QStringLiteral("ESBOL regisztráció")), pages.at(8));
    esbol->setObjectName(QStringLiteral("grpbFordESBOLReg"));
    // Kept as a member because LoadFollowUpFields() shows or hides the whole box for each deal.
    grpbFordESBOLReg = esbol;
    others.put(esbol);
    // The deal's ESBOL registration window, where the brand's interface is on.
    auto *esbolRow = new QHBoxLayout(esbol);
    btnFordESBOLReg = new TZButton(GetLangText(0, QStringLiteral("ESBOL regisztráció")), esbol);
    btnFordESBOLReg->setObjectName(QStringLiteral("btnFordESBOLReg"));
    esbolRow->addWidget(btnFordESBOLReg);
    esbolRow->addStretch();
    // The deal's id is read at the click, not when the page is built, so the window opens for the
    // deal loaded at that time. With no id the click does nothing.
    connect(btnFordESBOLReg, &QPushButton::clicked, this, [this] {
        const QString deal = nsValue(qryData.get(), "BASIC_DATA_ID").toString();
        if (!deal.isEmpty())
            TVehicleSalesServices::ShowFordEsbolRegistration(this, QStringLiteral("ESBOL"), deal, QString(), 0);
    });
    // This caption is a starting value. SetSellAsAssetCaption() replaces it according to the
    // factory status of the vehicle.
    btnSellAsAsset = new TZButton(GetLangText(2060635, QStringLiteral("Értékesítés normál járműként")), pages.at(8));
    btnSellAsAsset->setObjectName(QStringLiteral("btnSellAsAsset"));
    others.put(btnSellAsAsset);

    // The widgets made here are kept in no member. From now on their object name is the way to
    // reach them, so a control renamed in the table must also be renamed wherever it is looked up
    // by name.
    for (const TNcarFieldRow &row : kFollowUpRows) {
        // The sign is tested before the cast, since -1 turned into size_t would be a huge index
        // and at() would throw.
        TNcarPageBuilder &b = row.page < 0 ? *codesBuilder : *builders.at(size_t(row.page));
        switch (row.kind) {
        case TNcarFieldKind::Step: {
            // The done box and its date side by side.
            auto *step = new QWidget(b.content());
            auto *line = new QHBoxLayout(step);
            line->setContentsMargins(0, 0, 0, 0);
            // The caption stands on the box, so the date edit has no label of its own. The stretch
            // of 1 below gives the box the spare width and keeps the date at the right.
            auto *done = new QCheckBox(GetLangText(0, QString::fromUtf8(row.caption)), step);
            done->setObjectName(fuName("cb", row.column));
            auto *date = new TZDateEdit(step);
            date->setObjectName(QLatin1String(row.control));
            line->addWidget(done, 1);
            line->addWidget(date);
            b.put(step);
            break;
        }
        case TNcarFieldKind::Date: {
            TZDateEdit *date = nullptr;
            b.add(date, row.control, row.caption);
            // An importer programme's period is also chosen as an interval.
            const QByteArray control(row.control);
            // Applies to the periods on page 5, each of which has a control ending in _FROM and
            // one ending in _TO. The button is added with the _TO row, which follows its _FROM row
            // in the table, so it stands after both edits.
            if (row.page == 5 && control.endsWith("_DATE_TO")) {
                // Cutting the three characters of "_TO" leaves the stem: "aDEMO_DATE_TO" gives
                // "aDEMO_DATE". The button takes the stem as its object name, and the click adds
                // _FROM and _TO to it to find the two edits.
                const QString pair = QString::fromLatin1(control.left(control.size() - 3));
                auto *period = new TZButton(GetLangText(0, QStringLiteral("Program időszak")), b.content());
                period->setObjectName(pair);
                b.put(period);
                connect(period, &QPushButton::clicked, this, [this, pair, period] {
                    // A fresh local for each click, so the choice made in the dialog is not
                    // remembered for the next time.
                    int preset = -1;
                    ShowDateIntervalDialog(period->text(), findChild<TZDateEdit *>(pair + QStringLiteral("_FROM")),
                                           findChild<TZDateEdit *>(pair + QStringLiteral("_TO")), preset);
                });
            }
            break;
        }
        case TNcarFieldKind::Text: {
            // The storage locator is typed, or chosen from the locator positions by its button.
            const QByteArray control(row.control);
            if (control == "aTarolasiLokator" || control == "aTarolasiLokator2") {
                // A combo edit in place of the plain edit, though the kind is still Text. Loading
                // works for both because fuLoadRows() looks for a QLineEdit.
                TZComboEdit *locator = nullptr;
                b.add(locator, row.control, row.caption);
                break;
            }
            TZEdit *edit = nullptr;
            b.add(edit, row.control, row.caption);
            break;
        }
        case TNcarFieldKind::Memo: {
            QPlainTextEdit *memo = nullptr;
            b.memo(memo, row.control, row.caption);
            break;
        }
        // One control serves both kinds. The format in extra makes the difference on screen,
        // "0.00" against "0", and fuLoadRows() reads an Int as a whole number.
        case TNcarFieldKind::Number:
        case TNcarFieldKind::Int: {
            TZCurrencyEdit *number = nullptr;
            b.number(number, row.control, row.caption, row.extra);
            break;
        }
        case TNcarFieldKind::Flag: {
            QCheckBox *box = nullptr;
            b.box(box, row.control, 0, row.caption);
            break;
        }
        // Only the visible half is made here. The key column in extra comes into play on loading,
        // when nsNameKey() gets both columns.
        case TNcarFieldKind::NameKey: {
            TZComboEdit *edit = nullptr;
            b.add(edit, row.control, row.caption);
            break;
        }
        }
    }
    // Each page is finished once, after its last field, which is why this waits for the whole
    // table and not for the end of a page's rows.
    for (auto &b : builders)
        b->finish();
    codesBuilder->finish();

    // A dated step's box and date keep each other in step: ticking stamps the server's
    // day, unticking clears the date, typing or clearing the date ticks or unticks.
    const QHash<QString, QString> twins = {{QStringLiteral("ORDER_DATE"), QStringLiteral("deIMP_ORDER_DATE")},
                                           {QStringLiteral("GATE_RELEASE_DATE"), QStringLiteral("deIMP_GATE_RELEASE_DATE")},
                                           {QStringLiteral("PRODUCT_REQUEST_PLANNED_DATE"),
                                            QStringLiteral("deIMP_PRODUCT_REQUEST_PLANNED_DATE")},
                                           {QStringLiteral("REPORTING_DATE"), QStringLiteral("aDLR_REPORT_REPORTING_DATE")}};
    // Created after the loop above, so the controls it is asked for already exist.
    const TZChildNames names(this);
    // A second pass is needed because a Step can have a twin from a later row: ORDER_DATE is on
    // page 4, while its twin deIMP_ORDER_DATE is made by a row of page 6 further down.
    for (const TNcarFieldRow &row : kFollowUpRows) {
        if (row.kind != TNcarFieldKind::Step)
            continue;
        auto *date = names.find<TZDateEdit *>(row.control);
        auto *done = names.find<QCheckBox *>(fuName("cb", row.column));
        // Steps without an entry in twins get a null pointer, which the handler tests before it
        // copies.
        TZDateEdit *twin = twins.contains(QLatin1String(row.column))
                               ? names.find<TZDateEdit *>(twins.value(QLatin1String(row.column)))
                               : nullptr;
        // Runs for typing and for a SetDate() from code alike. The done box is set with
        // setChecked(), which emits no clicked signal, so the handler below is not called back.
        // During a load it stays out, because fuLoadRows() sets the box itself.
        connect(date, &QLineEdit::textChanged, this, [this, date, done, twin] {
            if (FLoading)
                return;
            done->setChecked(date->Date() != NoDate);
            // The copy goes one way, from the step to its twin; a date typed into the twin is not
            // carried back here. m_copyingTwin is shared by all the steps, so a change caused by a
            // running copy does not start another one.
            if (twin && !m_copyingTwin) {
                const QScopedValueRollback<bool> copying(m_copyingTwin, true);
                twin->SetDate(date->Date());
            }
        });
        // Connected to clicked and not to toggled, so that only the user's click stamps or clears
        // a date. A tick set by the text handler or by a load passes without effect.
        connect(done, &QAbstractButton::clicked, this, [this, date, done] {
            if (FLoading)
                return;
            // A box ticked while its date is already filled leaves that date alone. Only an empty
            // date is stamped.
            if (done->isChecked() && date->Date() == NoDate) {
                Tdata_mod *dm = Tdata_mod::Instance();
                // The server's clock is preferred to the workstation's. Without the data module,
                // ClockToday() stands in.
                const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
                // Stamped at the start of the day, so no time of day is stored with the step.
                // Setting the date changes the edit's text, and through that the handler above
                // also fills the twin.
                date->SetDate(qiro::ToDateTime(today.startOfDay()));
            } else if (!done->isChecked()) {
                // Clearing goes through the same text handler, so the twin is emptied as well.
                date->SetDate(NoDate);
            }
        });
    }

    // The VISTA record of the vehicle.
    QWidget *vistaPage = nullptr;
    // The VISTA tab also sits on the outer page control. Its builder is a local one, used and
    // finished within this block.
    TNcarPageBuilder vista(pctrlCarDataSheets, vistaPage, "ts_vista", 0, "VISTA");
    ts_vista = vistaPage;
    // Two members name the same widget: whatever is shown, hidden or disabled through grpbVISTA
    // affects the whole tab.
    grpbVISTA = ts_vista;
    // Each field under the caption the VISTA query gives it, not under its column's code.
    for (const auto &[column, control] : kVistaFields) {
        // The edit is created under the control name from kVistaFields, the name LoadVistaFields()
        // uses to find it again.
        TZEdit *edit = nullptr;
        vista.add(edit, control, column);
        // lastLabel is the label of the field just added, so this has to follow the add()
        // directly. The column code given to add() is thereby replaced by the caption.
        vista.lastLabel->setText(qiro::vhc::VistaFieldCaption(column));
        // These edits only show what the query returns. Nothing typed here could reach the deal.
        edit->setReadOnly(true);
    }
    vista.add(statuslabel, "statuslabel", "Státusz");
    vista.add(vistaadat, "vistaadat");
    vistaadat->setText(GetLangText(0, QStringLiteral("VISTA adatok")));
    connect(vistaadat, &QAbstractButton::clicked, this, [this] { vistaadatClick(); });
    QPlainTextEdit *buildDetails = nullptr;
    // The object name is spelled out again in LoadVistaFields(), which finds this memo by it; the
    // two have to be changed together.
    vista.memo(buildDetails, "mem_VISTA_BUILD_DETAILS", "Specifikáció");
    buildDetails->setReadOnly(true);
    vista.finish();
}

namespace {

// Copies the table's rows of one loader from the deal row into their controls.
void fuLoadRows(const TZChildNames &names, const TDataSet *d, TNcarFollowUpLoader loader)
{
    // Goes through the whole table for each loader and takes the matching rows. A control that is
    // not found would be used as a null pointer, so the pages have to be built first and the names
    // in the table have to be right.
    for (const TNcarFieldRow &row : kFollowUpRows) {
        if (row.loader != loader)
            continue;
        const QString name = QLatin1String(row.control);
        switch (row.kind) {
        case TNcarFieldKind::Step: {
            // The date goes in first, and the box is then ticked from what the edit holds, not
            // from the column. A null column thus leaves both empty. The box is set here because
            // the handler that usually does it returns at once while FLoading is set.
            auto *date = names.find<TZDateEdit *>(name);
            nsDate(date, d, row.column);
            names.find<QCheckBox *>(fuName("cb", row.column))->setChecked(date->Date() != NoDate);
            break;
        }
        case TNcarFieldKind::Date:
            nsDate(names.find<TZDateEdit *>(name), d, row.column);
            break;
        case TNcarFieldKind::Text:
            // Found as QLineEdit, the common base that lets the storage locators' combo edits load
            // like the plain edits. fuText() gives a date column such as vistadate a readable
            // form.
            names.find<QLineEdit *>(name)->setText(fuText(nsValue(d, row.column)));
            break;
        case TNcarFieldKind::Memo:
            nsMemo(names.find<QPlainTextEdit *>(name), d, row.column);
            break;
        case TNcarFieldKind::Number:
            nsNumber(names.find<TZCurrencyEdit *>(name), d, row.column);
            break;
        case TNcarFieldKind::Int:
            // A null or a text that is no number becomes 0, so in these fields an unknown value
            // and a stored 0 look the same.
            names.find<TZCurrencyEdit *>(name)->SetValue(nsValue(d, row.column).toInt());
            break;
        case TNcarFieldKind::Flag:
            nsFlag(names.find<QCheckBox *>(name), d, row.column);
            break;
        case TNcarFieldKind::NameKey:
            // Needs the key column in extra. The rows of this kind are the ones that must not
            // leave it at nullptr.
            nsNameKey(names.find<TZComboEdit *>(name), d, row.column, row.extra);
            break;
        }
    }
}

} // namespace

// Fills the rows of the Administration loader from the table and then the two fields that need
// more than a copy: the production date and the emission standard.
void TfrmNcar::LoadAdministrationFields()
{
    const TDataSet *d = qryData.get();
    // m_searchFilters serves as the lookup of the form's controls by name, in the place of the
    // local TZChildNames used while the pages are built.
    fuLoadRows(m_searchFilters, d, TNcarFollowUpLoader::Administration);
    // The production date: a year alone, or a year and a month.
    const QString produced = nsValue(d, "PRODUCT_DATE").toString();
    // Emptied before the box changes. A change of the tick runs cb_product_date_only_yearClick(),
    // which would otherwise still find the date of the previous deal.
    dePRODUCT_DATE->SetDate(NoDate);
    cb_product_date_only_year->setChecked(Tdata_mod::IsYearOnlyText(produced));
    // Parsed from the text of the column. If the text gives no valid date, the edit stays empty,
    // whatever the box shows.
    const QDate first = Tdata_mod::ParseYearMonth(produced);
    dePRODUCT_DATE->SetDate(first.isValid() ? qiro::ToDateTime(first.startOfDay()) : NoDate);
    // The emission standard as it is written, or none.
    cmbEXHAUST_EMISSION_STANDARD->setCurrentIndex(
        cmbEXHAUST_EMISSION_STANDARD->findText(nsValue(d, "exhaust_emission_standard").toString(), Qt::MatchExactly |
                                                                                                      Qt::MatchCaseSensitive));
}

// Loads the vehicle tracking and the other data for every deal, and the importer's data only if
// the system parameter allows it. The data module may be absent; then the importer part is skipped
// and the ESBOL box is hidden.
void TfrmNcar::LoadFollowUpFields()
{
    const TDataSet *d = qryData.get();
    Tdata_mod *dm = Tdata_mod::Instance();
    fuLoadRows(m_searchFilters, d, TNcarFollowUpLoader::FollowUp);
    nsText(e_orbitno, d, "ORBITNUMBER");
    // The order type by its first character.
    QString orderType = nsValue(d, "order_type").toString();
    // A blank stands in for an empty order type so that at(0) below has a character to read. It
    // matches neither letter and selects item 0.
    if (orderType.isEmpty())
        orderType = QStringLiteral(" ");
    // Only the first character counts, and in upper case: "F" selects 1 and "K" selects 2, while
    // "f" or any other character selects 0.
    aRendelesTipus->SetItemIndex(orderType.at(0) == u'F' ? 1 : orderType.at(0) == u'K' ? 2 : 0);
    // The importer's own data, only where the importer works through this system.
    if (dm && dm->GetSysParamFlag(QStringLiteral("vhc_importer_functions_enabled"))) {
        fuLoadRows(m_searchFilters, d, TNcarFollowUpLoader::Importer);
        fuItem(aDLR_REPORT_cus_firm_flag, nsValue(d, "DLR_REPORT_CUS_FIRM_FLAG"));
        fuItem(aDEALER_REPORT_SALE_TYPE, nsValue(d, "DLR_REPORT_CUS_SALE_TYPE"));
        // 1 the stock, 2 contracted; 0 or none neither.
        const int status = nsValue(d, "DLR_CUSTOMER_STATUS").toInt();
        // A null status reads as 0 and becomes -1, no selection; 1 becomes item 0 and 2 becomes
        // item 1. This is the shift by one that the order of the group's items relies on.
        aDLR_REPORT_customer_status->SetItemIndex(status - 1);
    }
    const QString project = nsValue(d, "projectguid").toString();
    // The edit shows the project's name, while its custom value carries the key from projectguid.
    // Code that needs the project has to read the custom value and not the text.
    e_project->setText(TNeighbourServices::GetProjectName(project));
    e_project->SetCustomValue(project);
    // Depends on the text of ebBrand, which therefore has to hold this deal's brand before this
    // method is called. The comparison ignores case, and dm is tested before the parameter is read
    // from it.
    grpbFordESBOLReg->setVisible(ebBrand->text().toUpper() == u"FORD" && dm &&
                                 dm->GetSysParamFlag(QStringLiteral("active_esbol_interface")));
    // With the internal voucher parameter on, the button keeps the caption it already has.
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher")))
        SetSellAsAssetCaption();
}

// Compares the factory status with the stock and the demo status given in the deal row. With stock
// 10 and demo 20, a status of 10 offers the sale as an asset, 20 the sale as a demo car, and 30
// the sale as a normal vehicle.
void TfrmNcar::SetSellAsAssetCaption()
{
    const TDataSet *d = qryData.get();
    // Taken from the combo box and not from the deal row, so the caption follows the status
    // currently selected there. No selection counts as 0.
    const int status = dblcmbFactoryStatus->currentData().toInt();
    const QVariant stock = nsValue(d, "stock_factory_status_id"), demo = nsValue(d, "demo_factory_status_id");
    // The stock status is tested before the demo status, so if both columns hold the same id, the
    // asset caption is the one shown.
    if (status != stock.toInt() && status != demo.toInt())
        btnSellAsAsset->setText(GetLangText(2060635, QStringLiteral("Értékesítés normál járműként")));
    else if (status == stock.toInt())
        btnSellAsAsset->setText(GetLangText(2205521, QStringLiteral("Értékesítés tárgyi eszközként")));
    else
        // The demo caption has a text of its own: under the asset caption's id a
        // translation would name the wrong sale.
        btnSellAsAsset->setText(GetLangText(0, QStringLiteral("Értékesítés demo autóként")));
}

// The Storage rows are the ones with page -1, so this fills the codes tab. tarolasi_lokator goes
// into two edits, aTarolasiLokator and aTarolasiLokator2.
void TfrmNcar::LoadStorageAndCodeFields()
{
    fuLoadRows(m_searchFilters, qryData.get(), TNcarFollowUpLoader::Storage);
}

// Reads the vehicle's record through the query q_vista, keyed by the orbit number, and shows it in
// the edits listed in kVistaFields. The deal row has to be loaded first, since the number comes
// from it.
void TfrmNcar::LoadVistaFields()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString orbit = nsValue(qryData.get(), "ORBITNUMBER").toString();
    // EnsureDmVHC() stands last, so it is called only if the parameter is on and there is an orbit
    // number. If any of the tests fails, the VISTA controls are left as they are.
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("show_VISTA")) || orbit.isEmpty() || !EnsureDmVHC())
        return;
    TZRpcClientDBQuery *q = TdmVHC::Instance()->q_vista;
    // The query belongs to the TdmVHC instance and stays open after a load, so it may still hold
    // the result of an earlier deal. It is closed here so that Open() runs with the new
    // parameters.
    if (q->Active())
        q->Close();
    q->ParamByName(QStringLiteral("porbitnumber"))->value = orbit;
    TZLangData *store = TShared_Data_Mod::GetLangData();
    // The query counts languages from 1 and ActiveLanguage() is one lower, so 0 is sent as 1 and 2
    // as 3. Without a language store, 1 is sent.
    q->ParamByName(QStringLiteral("langid"))->value = store ? store->ActiveLanguage() + 1 : 1;
    q->ParamByName(QStringLiteral("langid"))->dataType = ftInteger;
    q->Open();
    // Uses the same list that built the edits, so each name searched for has its control. Dates
    // from the record are shown in the short form by fuText().
    for (const auto &[column, control] : kVistaFields)
        findChild<TZEdit *>(QLatin1String(control))->setText(fuText(nsValue(q, column)));
    // The status text comes from a column of its own and not from kVistaFields, as does the build
    // specification below, which needs a memo for its several lines.
    statuslabel->setText(fuText(nsValue(q, "vistastat_str")));
    findChild<QPlainTextEdit *>(QStringLiteral("mem_VISTA_BUILD_DETAILS"))
        ->setPlainText(fuText(nsValue(q, "BUILD_DETAILS")));
}
