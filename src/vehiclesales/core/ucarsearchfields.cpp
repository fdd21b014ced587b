/*
 * Builds one fixed catalogue of 213 result columns for the used-vehicle search, each with its
 * caption, width, editor and SQL expression, and turns captions the user has chosen into select
 * items. The catalogue comes from a table of single columns plus a small grid of six parties by
 * eleven columns, and is made once, on first use. A column's index ties everything together: it is
 * the definition's ID, its position in the list and the position of its expression. The public
 * functions only read the catalogue, so they can be called in any order.
 */
#include "vehiclesales/core/ucarsearchfields.h"

#include "framework/columndefs.h"

namespace qiro::vehiclesales {

namespace {

// Editors: a amount, n number, c check box, blank text.
struct UsfRow
{
    // Position of the column in the catalogue, not of the row in the table. The rows hold 0 to 35,
    // 102 to 159 and 172 to 212; 36 to 101 and 160 to 171 are filled from the parties. A row with
    // an index already in use would overwrite that column, and one above 212 would write past the
    // vectors.
    int index;
    // The field name becomes the column's alias in the select list, so it has to be a plain SQL
    // identifier. The caption is UTF-8 text.
    const char *field, *caption;
    // The two always hidden rows carry -1 as text id, as their caption is just the field name.
    int captionId, width;
    // The letter picks only the editor class, not a unit: the tachometer state is marked 'a' too.
    // The five 'c' columns have expressions that deliver 'Y' or 'N'.
    char editor;
    // SQL put into the select list as it stands. Empty means that this catalogue adds no select
    // item for the column, as with OWN_ORDER_NUMBER. Expressions with :plang need that parameter
    // bound in the statement that takes them, and each table alias used here must be joined there.
    const char *expression;
    // Set for the six stock columns 176 to 181 only; the other rows leave it null and get no group
    // text.
    const char *group = nullptr;
    int groupId = 0;
};

// Some expressions settle nulls themselves. DECODE treats NULL as equal to NULL, so the stock
// elimination mark gives 'N' for null and 'Y' for any other value, even 0. In EMPLOYEE_USE_IN_USE
// the 0.999 stretches the last day almost to its end, and a missing end date becomes tomorrow, so
// the use counts as still open. DAYS_IN_EVIDENCE counts up to today while there is no invoice
// date: bought on the 1st at 0:00 and read on the 10th at 18:00, 9.75 days round to 10. Memos are
// cut to 2000 characters.
constexpr UsfRow usfRows[] = {
    {0, "OWN_ORDER_NUMBER", "Rendelés szám", 2205018, 100, ' ', ""},
    {1, "VEHICLE_CLASS", "Jármű jelleg", 2205254, 100, ' ', "paramsname('vehicle_class', :plang, car.fajta)"},
    {2, "BRAND", "Gyártmány", 2204675, 65, ' ', "GET_CAR_BRAND_DESC( a.BRAND_ID )"},
    {3, "MODEL", "Model", 1008314, 65, ' ', "car.MODELL"},
    {4, "MODEL_YEAR", "Model év", 1010142, 65, ' ', "a.MODEL_YEAR"},
    {5, "TYPE", "Felszereltség", 1000704, 80, ' ', "car.FELSZERELTSEG"},
    {6, "DESIGN", "Kivitel", 1004517, 80, ' ', "car.KIVITEL"},
    {7, "MOTORTYPE", "Motortipus", 1006065, 80, ' ', "car.MOTOR_TYPE"},
    {8, "COLOR", "Szín", 1004324, 80, ' ', "car.COLOUR"},
    {9, "CARPET", "Kárpit", 1010219, 80, ' ', "TO_CHAR(NULL)"},
    {10, "EXTRA", "Extrák", 2204676, 80, ' ', "GET_UCAR_OPTIONS_STR( a.BASIC_DATA_ID, 'y' )"},
    {11, "VIN_NUMBER", "Alvázszám", 1004250, 85, ' ', "car.VIN_NUMBER"},
    {12, "LIC_PLATE_NUM", "Rendszám", 2200120, 65, ' ', "car.LIC_PLATE_NUM"},
    {13, "MOTOR_SERIAL", "Motorszám", 1004066, 80, ' ', "car.MOTOR_SERIAL"},
    {14, "RADIO_NUMBER", "Rádió kód", 2204932, 70, ' ', "car.RADIO_NUMBER"},
    {15, "KEY_NUMBER", "Kulcs kód", 2204933, 70, ' ', "car.KEY_NUMBER"},
    {16, "CARD_NUMBER", "Kártya kód", 2204934, 70, ' ', "car.CARD_NUMBER"},
    {17, "WHEEL_MATRIX_NUMBER", "Kerék mátrix kód", 2204935, 70, ' ', "car.WHEEL_MATRIX_NUMBER"},
    {18, "VEHICLE_LICENCE_NUMBER", "Forg.eng.szám", 2204936, 70, ' ', "car.VEHICLE_LICENCE_NUMBER"},
    {19, "GREEN_CARD_NUMBER", "Zöldkártya szám", 2204937, 70, ' ', "car.GREEN_CARD_NUMBER"},
    {20, "FIRST_INSTALL_DATE", "Első üz.hely.", 2204940, 70, ' ', "car.FIRST_INSTALL_DATE"},
    {21, "CAR_VALID", "Műszaki érv.", 2204941, 70, ' ', "car.CAR_VALID"},
    {22, "GREEN_VALID", "Zöldkártya érv.", 2204942, 70, ' ', "car.GREEN_VALID"},
    {23, "GUARANTEE_VALIDITY_DATE", "Gyári (teljeskörű) garancia érv.", 2205631, 70, ' ', "car.GUARANTEE_VALIDITY_DATE"},
    {24, "EXTRA_GAR_DATE", "Extra garancia érv.", 1011712, 70, ' ', "car.EXTRA_GAR_DATE"},
    {25, "ASSISTANCE_DATE", "Assistance érv.", 1011713, 70, ' ', "car.ASSISTANCE_DATE"},
    {26, "MASS", "Saját tömeg", 2204944, 70, ' ', "car.MASS"},
    {27, "MASS_TOTAL", "Max. tömeg", 2204945, 70, ' ', "car.MASS_TOTAL"},
    {28, "NUMBER_OF_PASSENGERS", "Száll.szem.szám.", 2204946, 70, ' ', "car.NUMBER_OF_PASSENGERS"},
    {29, "ENVIRONMENT_RATE", "Környezetv. oszt.", 2204947, 70, ' ', "car.ENVIRONMENT_RATE"},
    {30, "EUROTAX_CODE", "Eurotax kód", 2204948, 70, ' ', "car.EUROTAX_CODE"},
    {31, "ENGINE_CYLINDER_CAPACITY", "Ccm", 2204950, 70, ' ', "car.ENGINE_CYLINDER_CAPACITY"},
    {32, "ENGINE_POWER_KW", "Telj.(KW)", 2204951, 70, ' ', "car.ENGINE_POWER_KW"},
    {33, "FUEL_DESC", "Üzemanyag", 2204949, 70, ' ', "paramsname('FUEL', :plang, car.FUEL_ID)"},
    {34, "FUEL_TANK_CAPACITY", "Üa. tank", 2204952, 70, ' ', "car.FUEL_TANK_CAPACITY"},
    {35, "FUEL_CONSUMPTION_COMBINED", "Átlagfogy.", 2204953, 70, ' ', "car.FUEL_CONSUMPTION_COMBINED"},
    {102, "PURCHASE_TYPE_NAME", "Beszerzés típus", 2205244, 70, ' ',
     "paramsname('UCAR_BUYING_TYPE', :plang, nvl(a.PURCHASE_TYPE, 0 ))"},
    {103, "CUSTOMER_STATUS_NAME", "Vevői státusz", 1010297, 90, ' ',
     "paramsname('UCAR_CUSTOMER_STATUS', :plang, a.customer_status)"},
    {104, "SITE_NAME", "Telephely név", 2204699, 70, ' ', "GET_SITE_NAME( a.SITE_ID )"},
    // The head column SITE_CODE already holds the site code.
    {105, "SITE_CODE", "Telephely kód", 2204700, 70, ' ', ""},
    {106, "PLANNED_PRICE_BR", "Terv.elad ár", 1008318, 70, 'a', "a.PLANNED_PRICE_BR"},
    {107, "CONTRACT_PRICE_BR", "Szerződött ár", 1008319, 70, 'a', "a.CONTRACT_PRICE_BR"},
    {108, "PURCHASE_PRICE_BR", "Beszerzési ár", 2204471, 70, 'a', "a.PURCHASE_PRICE_BR"},
    {109, "PRODUCT_DATE", "Évjárat", 1008320, 55, ' ', "car.PRODUCT_DATE"},
    {110, "PURCHASE_DATE", "Beszerzés dátum", 2205245, 70, ' ', "a.PURCHASE_DATE"},
    {111, "CONDITION_SURVEYING_DATE", "Állapot felmérés dátum", 2205246, 70, ' ', "a.CONDITION_SURVEYING_DATE"},
    {112, "CONTRACT_DATE", "Szerődés dátum", 2205247, 70, ' ', "a.CONTRACT_DATE"},
    {113, "CONSIGN_CONTRACT_REVIEW_DATE", "Bizo.szerz.felülvizsg.dátum", 2205248, 70, ' ',
     "a.CONSIGN_CONTRACT_REVIEW_DATE"},
    {114, "EXPECTED_RELEASE", "Tervezett átadás dátum", 2205249, 70, ' ', "a.EXPECTED_RELEASE"},
    {115, "RELEASE_DATE", "Átadás dátum", 2205250, 70, ' ', "a.RELEASE_DATE"},
    {116, "TACHOMETER_STATE", "Kilóméteróra állása", 2205251, 70, 'a', "a.TACHOMETER_STATE"},
    {117, "NUMBER_OF_OWNER", "Tulajdonosok száma", 2205252, 70, ' ', "a.NUMBER_OF_OWNER"},
    {118, "KSH_NAME", "KSH szám", 2205265, 100, ' ', "paramsname('KSH_NUMBER', :plang, a.ksh_id)"},
    {119, "TAX_NAME", "ÁFA kód", 2205266, 100, ' ', "paramsname('TAXCODE', :plang, a.tax_id)"},
    {120, "KULONB_TAX_INDICATOR", "Különbözeti ÁFA", 2205267, 100, 'c', "DECODE(NVL(a.VAT_TYPE,0), 0, 'N', 'Y' )"},
    {121, "MARKET_PRICE", "Piaci ár", 2205295, 90, 'a', "a.MARKET_PRICE"},
    {122, "OVERVALUATION_PRICE", "Túlértékelés", 2205296, 90, 'a', "a.OVERVALUATION_PRICE"},
    {123, "CREDIT_PRICE", "Hitelösszeg", 2205297, 90, 'a', "a.CREDIT_PRICE"},
    {124, "PAYMENT_PRICE", "Kifizetési összeg", 2205298, 90, 'a', "a.PAYMENT_PRICE"},
    {125, "COMPENSATION_PRICE", "Beszámítási összeg", 2205299, 90, 'a', "a.COMPENSATION_PRICE"},
    {126, "OTHER_PURCHASE_PRICE", "Egyéb ár", 2205292, 90, 'a', "a.OTHER_PURCHASE_PRICE"},
    {127, "OTHER_PURCHASE_PRICE_DIFF", "Egyéb különbség", 2205293, 90, 'a', "a.OTHER_PURCHASE_PRICE_DIFF"},
    {128, "OTHER_OVERVALUATION_PRICE", "Egyéb túlértékelés", 2205294, 90, 'a', "a.OTHER_OVERVALUATION_PRICE"},
    {129, "ACTION_SOURCE_NAME", "Média / Akció forrás", 2200031, 110, ' ',
     "paramsname('ACTION_SOURCE', :plang, a.ACTION_SOURCE_ID)"},
    {130, "PURCHASE_USR_NAME", "Beszerző ügyintéző", 2205338, 110, ' ', "GET_USER_NAME( a.PURCHASE_USR_ID)"},
    {131, "CONDITION_SURVEYING_USR_NAME", "Állapotfelmérő ügyintéző", 2205339, 110, ' ',
     "GET_USER_NAME( a.CONDITION_SURVEYING_USR_ID)"},
    {132, "SALESMAN_USR_NAME", "Értékesítő ügyintéző", 2204254, 110, ' ', "GET_USER_NAME( a.SALESMAN_USR_ID)"},
    {133, "LAST_MODIFICATION_USR_NAME", "Utolsó módosító ügyintéző", 2205340, 110, ' ',
     "GET_USER_NAME( a.LAST_MODIFICATION_USR_ID)"},
    {134, "CONTRACT_MEMO", "Szerződés megjegyzés", 2204213, 110, ' ', "substr(a.CONTRACT_MEMO,1,2000)"},
    {135, "FINANCED_MEMO", "Finansz.megjegyzés", 2205261, 110, ' ', "substr(a.FINANCED_MEMO,1,2000)"},
    {136, "MEMO", "Megjegyzés", 2204225, 110, ' ', "substr(a.MEMO,1,2000)"},
    {137, "CUS_INV_INVOICE_NUMBER", "Vevői szla.ikt.szám", 2205943, 80, ' ',
     "INV_DATA_PCK.INVOICE_NUMBER(cus_inv.inv_id, NULL)"},
    {138, "CUS_INV_FILING_PREFIX", "Vevői szla.szám", 2205944, 80, ' ', "INV_DATA_PCK.FILING_PREFIX(cus_inv.inv_id, NULL)"},
    {139, "CUS_INV_CREATE_DATE", "Vevői szla.kelt.dátum", 2205945, 80, ' ', "INV_DATA_PCK.CREATE_DATE(cus_inv.inv_id, NULL)"},
    {140, "CUS_INV_PERFORM_DATE", "Vevői szla.telj.dátum", 2205946, 80, ' ',
     "INV_DATA_PCK.PERFORM_DATE(cus_inv.inv_id, NULL)"},
    {141, "CUS_INV_DEADLINE_DATE", "Vevői szla.lejár.dátum", 2205947, 80, ' ',
     "INV_DATA_PCK.DEADLINE_DATE(cus_inv.inv_id, NULL)"},
    {142, "CUS_INV_KIEGY_DATE", "Vevői szla.kifiz.dátum", 2205948, 80, ' ', "INV_DATA_PCK.PAY_DATE(cus_inv.inv_id, NULL)"},
    {143, "CUS_INV_SELL_PRICE_NE", "Vevői szla.összeg (nettó)", 2205949, 110, 'a',
     "VHC_PRICE_PCK.VHC_SELL_PRICE_INV_VALUE(1,a.OWN_ORDER_NUMBER)"},
    {144, "CUS_INV_SELL_PRICE_BR", "Vevői szla.összeg (bruttó)", 2205950, 110, 'a',
     "VHC_PRICE_PCK.VHC_SELL_PRICE_INV_VALUE(2,a.OWN_ORDER_NUMBER)"},
    {145, "CUS_INV_SELL_PRICE_OTHER_NE", "Vevői szla.összeg egyéb (nettó)", 2205951, 110, 'a',
     "VHC_PRICE_PCK.VHC_SELL_PRICE_INV_OTHER_VALUE(1,a.OWN_ORDER_NUMBER)"},
    {146, "CUS_INV_SELL_PRICE_OTHER_BR", "Vevői szla.összeg egyéb (bruttó)", 2205952, 110, 'a',
     "VHC_PRICE_PCK.VHC_SELL_PRICE_INV_OTHER_VALUE(2,a.OWN_ORDER_NUMBER)"},
    {147, "SUP_INV_PURC_PRICE_NE", "Száll.szla.összeg elábé (nettó)", 2205953, 110, 'a',
     "VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(1,a.OWN_ORDER_NUMBER)"},
    {148, "SUP_INV_PURC_PRICE_BR", "Száll.szla.összeg elábé (bruttó)", 2205954, 110, 'a',
     "VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(2,a.OWN_ORDER_NUMBER)"},
    {149, "SUP_INV_PURC_PRICE_OTHER_NE", "Száll.szla.összeg egyéb (nettó)", 2205955, 110, 'a',
     "VHC_PRICE_PCK.VHC_PURC_PRICE_INV_OTHER_VALUE(1,a.OWN_ORDER_NUMBER)"},
    {150, "SUP_INV_PURC_PRICE_OTHER_BR", "Száll.szla.összeg egyéb (bruttó)", 2205956, 110, 'a',
     "VHC_PRICE_PCK.VHC_PURC_PRICE_INV_OTHER_VALUE(2,a.OWN_ORDER_NUMBER)"},
    {151, "VHC_INT_VOU_SRV_FULL_NE", "Szerviz belső biz.összeg - Mindösszesen (nettó)", 2205957, 110, 'a',
     "VHC_PRICE_PCK.VHC_INT_VOU_SRV_FULL_VALUE(a.OWN_ORDER_NUMBER)"},
    {152, "VHC_INT_VOU_SRV_ACCESSORIES_NE", "Szerviz belső biz.összeg - Jármű előkészítés/tartozék (nettó)", 2205958,
     110, 'a', "VHC_PRICE_PCK.VHC_INT_VOU_SRV_ACC_VALUE(a.OWN_ORDER_NUMBER)"},
    {153, "VHC_INT_VOU_SRV_SELF_PAID_NE", "Szerviz belső biz.összeg - Saját elszámolású (nettó)", 2205959, 110, 'a',
     "VHC_PRICE_PCK.VHC_INT_VOU_SRV_SELFPAID_VALUE(a.OWN_ORDER_NUMBER)"},
    {154, "VHC_INT_VOU_SRV_WARRANTY_NE", "Szerviz belső biz.összeg - Garanciális (nettó)", 2205960, 110, 'a',
     "VHC_PRICE_PCK.VHC_INT_VOU_SRV_WARRANTY_VALUE(a.OWN_ORDER_NUMBER)"},
    {155, "BMI_GUARANTEE_IN", "BMI - Garancia ELÁBÉ (nettó)", 2205967, 110, 'a',
     "VHC_PRICE_PCK.VHC_BMI_PRICE_VALUE(1, a.OWN_ORDER_NUMBER, 'Garancia be', 'U')"},
    {156, "BMI_GUARANTEE_OUT", "BMI - Garancia árbevétel (nettó)", 2205968, 110, 'a',
     "VHC_PRICE_PCK.VHC_BMI_PRICE_VALUE(1, a.OWN_ORDER_NUMBER, 'Garancia ki', 'N')"},
    {157, "BMI_STOCK_FINANCING_IN", "BMI - Finanszírozási költség (nettó)", 2205964, 110, 'a',
     "VHC_PRICE_PCK.VHC_BMI_PRICE_VALUE(1, a.OWN_ORDER_NUMBER, 'Finanszirozasi be', 'N')"},
    {158, "STOCK_ELIMINATION_INDICATOR", "Készletről kivezetett jármű", 2205969, 110, 'c',
     "DECODE(a.STOCK_ELIMINATION_INDICATOR, NULL, 'N', 'Y' )"},
    {159, "EXPORT_TYPE", "Értékesítés iránya", 2205972, 110, ' ', "paramsname('EXPORT_TYPE', :plang, nvl(a.EXPORT_TYPE,1))"},
    {172, "FIN_TYPE_DESC", "Fin. típus", 4000033, 100, ' ', "paramsname('VHC_FINANCING_TYPE', :plang, NVL(a.SALES_TYPE,0))"},
    {173, "FIN_CREDIT_AMOUNT", "Fin. hitelösszeg", 1010359, 100, 'a', "a.FINANCED_PRICE_BR"},
    {174, "FIN_CONTRACT_NUMBER", "Fin. szerződésszám", 2205260, 110, ' ', "a.FINANCED_CONTRACT_NUMBER"},
    {175, "VEHICLE_REGISTRATION_CARD_NUM", "Törzskönyvi szám", 4000692, 110, ' ', "car.VEHICLE_REGISTRATION_CARD_NUM"},
    {176, "STOCK_VEH_IN_STOCK", "Készleten levő jármű", 4300177, 110, 'c',
     "DECODE(VHC_PRICE_PCK.VHC_INT_VOU_STOCK(5,a.OWN_ORDER_NUMBER, 7), 0, 'N', 'Y' )", "Készlet", 4300169},
    {177, "STOCK_TOTAL_AMOUNT", "Teljes készlet érték", 4300172, 110, 'a',
     "VHC_PRICE_PCK.VHC_INT_VOU_STOCK(1,a.OWN_ORDER_NUMBER, 7)", "Készlet", 4300169},
    {178, "STOCK_INCOMINGS_AMOUNT", "Bevétjegy összeg", 4300173, 110, 'a',
     "VHC_PRICE_PCK.VHC_INT_VOU_STOCK(1,a.OWN_ORDER_NUMBER, 7, 1)", "Készlet", 4300169},
    {179, "STOCK_OUTGOINGS_AMOUNT", "Kivétjegy összeg", 4300174, 110, 'a',
     "VHC_PRICE_PCK.VHC_INT_VOU_STOCK(1,a.OWN_ORDER_NUMBER, 7, 2)", "Készlet", 4300169},
    {180, "STOCK_INCOMINGS_DATE", "Bevétjegy dátum", 4300175, 110, ' ',
     "VHC_PRICE_PCK.VHC_INT_VOU_STOCK_DATE(a.OWN_ORDER_NUMBER, 7, 1)", "Készlet", 4300169},
    {181, "STOCK_OUTGOINGS_DATE", "Kivétjegy dátum", 4300176, 110, ' ',
     "VHC_PRICE_PCK.VHC_INT_VOU_STOCK_DATE(a.OWN_ORDER_NUMBER, 7, 2)", "Készlet", 4300169},
    {182, "EXHAUST_EMISSION_STANDARD", "Kipufogógáz norma", 4300451, 70, ' ', "car.EXHAUST_EMISSION_STANDARD"},
    {183, "PROJECT", "Project", 1000104, 80, ' ', "(select proj_name from projects prj where prj.proj_id = a.projectguid)"},
    {184, "VEHICLE_LEASING_OWN_MANAGED", "Ügyfél intézi (Jármű lízing)", 4300623, 110, 'c',
     "DECODE(a.vehicle_leasing_own_managed, NULL, 'N', 'Y' )"},
    {185, "EMPLOYEE_USE_USR_NAME", "Szolgálati jármű - Alkalmazott neve", 2060558, 120, ' ',
     "GET_USER_NAME(a.EMPLOYEE_USE_USR_ID)"},
    {186, "EMPLOYEE_USE_FROM", "Szolgálati jármű - Tol dátum", 2060559, 110, ' ', "a.EMPLOYEE_USE_FROM"},
    {187, "EMPLOYEE_USE_TO", "Szolgálati jármű - Ig dátum", 2060560, 110, ' ', "a.EMPLOYEE_USE_TO"},
    {188, "EMPLOYEE_USE_PURPOSE", "SSzolgálati jármű - Kiadás célja", 2060564, 120, ' ', "a.EMPLOYEE_USE_PURPOSE"},
    {189, "EMPLOYEE_USE_DOMAIN", "Szolgálati jármű - Kiadás területe", 2060565, 120, ' ', "a.EMPLOYEE_USE_DOMAIN"},
    {190, "EMPLOYEE_USE_IN_USE", "Szolgálati jármű - Használatban", 2060566, 120, ' ',
     "DECODE((select count(*) from dual where sysdate between a.EMPLOYEE_USE_FROM and nvl(a.EMPLOYEE_USE_TO + "
     "0.999,sysdate+1)), 0, '', 'Y' )"},
    {191, "USAGE_OBLIGATION", "Tartási kötelezettség", 2060585, 120, ' ', "a.USAGE_OBLIGATION"},
    {192, "USAGE_OBLIGATION_DATE", "Tartási kötelezettség ideje", 2060584, 70, ' ', "a.USAGE_OBLIGATION_DATE"},
    {193, "DAYS_IN_EVIDENCE", "Nyilvántartásban napok száma", 2060583, 120, 'n',
     "round(NVL(INV_DATA_PCK.CREATE_DATE(cus_inv.INV_ID,get_site_code(cus_inv.site_id)),sysdate) - a.purchase_date)"},
    {194, "CONSIGN_INSURANCE_PRICE_BR", "Bizományos költség - Biztosítási költség", 2060581, 110, 'a',
     "a.CONSIGN_INSURANCE_PRICE_BR"},
    {195, "CONSIGN_OFFICCHARGES_PRICE_BR", "Bizományos költség - Hatósági díjak", 2060578, 110, 'a',
     "a.CONSIGN_OFFICCHARGES_PRICE_BR"},
    {196, "CONSIGN_TRANSPORT_PRICE_BR", "Bizományos költség - Szállítási költségek", 2060574, 110, 'a',
     "a.CONSIGN_TRANSPORT_PRICE_BR"},
    {197, "CONSIGN_OTHER_PRICE_BR", "Bizományos költség - Egyéb költségek", 2060582, 110, 'a', "a.CONSIGN_OTHER_PRICE_BR"},
    {198, "CONSIGN_ACTION_PRICE_BR", "Bizományos költség - Adminisztratív költségek az aukciókra", 2060575, 110, 'a',
     "a.CONSIGN_ACTION_PRICE_BR"},
    {199, "CONSIGN_EXPORT_FEE_PRICE_BR", "Bizományos költség - Regisztrációs költségek - export", 2060576, 110, 'a',
     "a.CONSIGN_EXPORT_FEE_PRICE_BR"},
    {200, "CONSIGN_PARKING_PRICE_BR", "Bizományos költség - Parkolási költségek", 2060577, 110, 'a',
     "a.CONSIGN_PARKING_PRICE_BR"},
    {201, "CONSIGN_REGISTR_PRICE_BR", "Bizományos költség - Regisztrálás díjak", 2060579, 110, 'a',
     "a.CONSIGN_REGISTR_PRICE_BR"},
    {202, "CONSIGN_FUTURE_COST_BR", "Bizományos költség - Potenciális javítások", 2060580, 110, 'a',
     "a.CONSIGN_FUTURE_COST_BR"},
    {203, "CONSIGN_BALANCE", "Bizományos egyenleg", 2060588, 110, 'a',
     "VHC_PRICE_PCK.VHC_SELL_PRICE_INV_VALUE(1,a.OWN_ORDER_NUMBER) - a.purchase_price_br - a.CONSIGN_FIX_PRICE_BR + "
     "VHC_PRICE_PCK.VHC_INT_VOU_SRV_FULL_VALUE(a.OWN_ORDER_NUMBER)"},
    {204, "CORPORATE_ICO_NUMBER", "Cégjegyzékszám", 2060610, 100, ' ', "paramsname('KSH_ICO', :plang, cus.KSH_ICO)"},
    {205, "RELATED_ORDER_NUMBER", "Jármű beszámítás", 2205277, 100, ' ', "a.RELATED_ORDER_NUMBER"},
    {206, "ASSET_FLG", "Tárgyi eszköz", 2060612, 110, 'c', "DECODE(a.ASSET_FLG, NULL, 'N', 'Y' )"},
    {207, "DECOMMISSIONING_FLG", "Forgalomból kivont", 2060616, 120, ' ', "a.DECOMMISSIONING_FLG"},
    {208, "DECOMMISSIONING_FROM", "Forgalomból kivonás -tól", 2060618, 70, ' ', "a.DECOMMISSIONING_FROM"},
    {209, "DECOMMISSIONING_TO", "Forgalomból kivonás -ig", 2060619, 70, ' ', "a.DECOMMISSIONING_TO"},
    {210, "DECOMMISSIONING_USR_NAME", "Forgalomból kivonta", 2060617, 120, ' ', "GET_USER_NAME(a.DECOMMISSIONING_USR_ID)"},
    {211, "CUSTOMER_STATUS", "CUSTOMER_STATUS", -1, 70, ' ', ""},
    {212, "SITE_CODE", "SITE_CODE", -1, 70, ' ', ""},
};

// The six parties of a card, each with its alias and the first text id of its columns.
struct UsfParty
{
    // The prefix starts each field name of the party and the caption starts each of its captions.
    // The alias replaces %1 in the expressions, so it must match the alias under which the
    // statement joins that partner.
    const char *prefix, *alias, *caption;
    // The text ids of a party run on without gaps in the order of usfPartyColumns: CUSTOMER takes
    // 2205145 to 2205155 and CUSTOMER_CONTACT goes on at 2205156. The country width also serves
    // the county column.
    int firstId, countryWidth;
};

// The order is part of the numbering, since the position here decides the column indexes. Swapping
// two parties would move their columns, and a seventh would run into indexes the single rows
// already use.
constexpr UsfParty usfParties[] = {
    {"CUSTOMER", "cus", "Vevő", 2205145, 80},
    {"CUSTOMER_CONTACT", "cusc", "Vevő kapcs.", 2205156, 80},
    {"FINANCIER", "fin", "Finanszírozó", 2205167, 60},
    {"FINANCIER_CONTACT", "finc", "Finanszírozó kapcs.", 2205178, 60},
    {"SELLER", "sel", "Eladó", 2205222, 80},
    {"SELLER_CONTACT", "selc", "Eladó kapcs.", 2205233, 80},
};

// One column that every party has. Crossed with the six parties, the eleven entries give 66
// definitions.
struct UsfPartyColumn
{
    const char *suffix, *word;
    // 0 means that the party's own countryWidth applies, as for country and county.
    int width;
    const char *expression; // %1 is the party's alias
};

// Position counts here as well: it is added to the party's first index and to its first text id.
// Inserting an entry in the middle would shift the captions' ids of all that follow, and a twelfth
// would make neighbouring parties overlap, as the step between them is fixed at 11.
constexpr UsfPartyColumn usfPartyColumns[] = {
    {"_TITLE", "titulus", 80, "paramsname('CUS_TITLE', :plang, %1.CUS_TITLE_ID)"},
    {"_NAME", "név", 110, "get_cusname_with_code(%1.CUS_NAME, %1.CUS_CODE)"},
    {"_POSTCODE", "irszám", 50, "%1.CUS_POSTCODE"},
    {"_CITY", "város", 100, "%1.CUS_CITY"},
    {"_ADDRESS", "cím", 150, "%1.CUS_ADDRESS"},
    {"_PHONE", "telefon", 50, "%1.CUS_TEL"},
    {"_TELEFAX", "telefax", 50, "%1.CUS_FAX"},
    {"_MOBILE", "mobil", 60, "%1.CUS_MOBIL"},
    {"_EMAIL", "email", 60, "%1.MAIN_EMAIL"},
    {"_COUNTRY", "ország", 0, "paramsname('COUNTRY_CODE', :plang, %1.COUNTRY_CODE_ID)"},
    {"_COUNTY", "megye", 0, "paramsname('COUNTY', :plang, %1.COUNTY_ID)"},
};

// Catalogue indexes, not positions in usfRows: 102 is the purchase type, though it stands much
// earlier in the table. Hidden columns have no place here, as UcarSearchDefaultFields drops them
// anyway.
constexpr int usfDefaults[] = {0, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 102, 103, 106, 107, 108, 109, 110};

// Two lists of equal length read with the same index. The expressions are kept apart from the
// definitions, so callers that get the column list do not get the SQL with it.
struct UsfCatalogue
{
    std::vector<TZColumnDef> defs;
    std::vector<QString> expressions;
};

// Sets only what every column has. Editor, group and the hidden and default marks keep the initial
// values of TZColumnDef until the caller changes them.
TZColumnDef usfDef(int index, const QString &field, const QString &caption, int captionId, int width)
{
    TZColumnDef d;
    d.ID = index;
    d.FieldName = field;
    d.Caption = caption;
    d.CaptionId = captionId;
    d.Width = width;
    return d;
}

// The function-local static is built by the first call, and the language guarantees that this
// happens once even when threads meet here. Later calls return the same object, so references to
// its lists stay valid while the program runs.
const UsfCatalogue &usfCatalogue()
{
    static const UsfCatalogue catalogue = [] {
        UsfCatalogue c;
        // 135 table rows, 66 party columns and 12 group columns make 213. The size is fixed before
        // filling because the entries are written by index and not in rising order: 102 is stored
        // before 36. A new column needs a larger number here.
        c.defs.resize(213);
        c.expressions.resize(213);
        for (const UsfRow &r : usfRows) {
            // Captions go through fromUtf8 because they hold accented letters, which a Latin-1
            // reading of the bytes would garble. Field names are plain ASCII, so QLatin1String is
            // enough.
            TZColumnDef d = usfDef(r.index, QLatin1String(r.field), QString::fromUtf8(r.caption), r.captionId, r.width);
            // A blank letter matches no branch and leaves the editor class as TZColumnDef sets it.
            if (r.editor == 'a')
                d.EditorClassName = QStringLiteral("TcxCurrencyEditProperties");
            else if (r.editor == 'n')
                d.EditorClassName = QStringLiteral("TcxCalcEditProperties");
            else if (r.editor == 'c')
                d.EditorClassName = QStringLiteral("TcxCheckBoxProperties");
            if (r.group) {
                d.GroupText = QString::fromUtf8(r.group);
                d.GroupTextId = r.groupId;
            }
            // True for 211 and 212 only. These are neither offered nor chosen by default, but they
            // remain in the full list that UcarSearchColumns returns.
            d.AlwaysHidden = r.index > 210;
            c.defs[size_t(r.index)] = d;
            c.expressions[size_t(r.index)] = QString::fromUtf8(r.expression);
        }
        int p = 0;
        for (const UsfParty &party : usfParties) {
            const QString prefix = QLatin1String(party.prefix);
            const QString caption = QString::fromUtf8(party.caption);
            const QString alias = QLatin1String(party.alias);
            int k = 0;
            for (const UsfPartyColumn &col : usfPartyColumns) {
                // For the city of the financier's contact p is 3 and k is 3, which gives 36 + 33 +
                // 3 = 72, text id 2205181, field FINANCIER_CONTACT_CITY and expression
                // finc.CUS_CITY. The last one, p 5 and k 10, lands on 101, right before the
                // table's 102.
                const int index = 36 + p * 11 + k;
                c.defs[size_t(index)] =
                    usfDef(index, prefix + QLatin1String(col.suffix), caption + u' ' + QString::fromUtf8(col.word),
                           party.firstId + k, col.width ? col.width : party.countryWidth);
                // arg replaces every %1, which the name column relies on: for the customer it
                // becomes get_cusname_with_code(cus.CUS_NAME, cus.CUS_CODE).
                c.expressions[size_t(index)] = QString::fromUtf8(col.expression).arg(alias);
                ++k;
            }
            // The party's partner and discount groups.
            const int group = 160 + p * 2;
            // Each party takes two neighbouring indexes and two neighbouring text ids. For the
            // seller p is 4, so the pair is 168 and 169 with ids 4000009 and 4000010; the last
            // party ends at 171, just below the table's 172.
            c.defs[size_t(group)] = usfDef(group, prefix + QStringLiteral("_CUSLINKS"),
                                           caption + QStringLiteral(" partnercsoport"), 4000001 + p * 2, 120);
            c.expressions[size_t(group)] = QStringLiteral("GET_CUS_CUSTYPE_LINK_LIST(%1.CUS_ID)").arg(alias);
            c.defs[size_t(group + 1)] = usfDef(group + 1, prefix + QStringLiteral("_CUSLINKS_DSC"),
                                               caption + QStringLiteral(" engedménycsoport"), 4000002 + p * 2, 120);
            c.expressions[size_t(group + 1)] = QStringLiteral("GET_CUS_CUSTYPE_LINK_LIST(%1.CUS_ID, 'y')").arg(alias);
            ++p;
        }
        // Has to follow the filling, because the loops above assign whole definitions and would
        // wipe a mark set earlier.
        for (int i : usfDefaults)
            c.defs[size_t(i)].DefaultChosen = true;
        return c;
    }();
    return catalogue;
}

} // namespace

// Holds the hidden columns too, so a caller that shows the list must check AlwaysHidden. An
// entry's position equals its ID.
const std::vector<TZColumnDef> &UcarSearchColumns()
{
    return usfCatalogue().defs;
}

// Any index outside the catalogue gives an empty string, -1 included, so the result of a failed
// search can be passed in unchecked. An empty result can therefore also mean a known column
// without an expression.
QString UcarSearchColumnExpression(int index)
{
    const UsfCatalogue &c = usfCatalogue();
    return index >= 0 && index < int(c.expressions.size()) ? c.expressions[size_t(index)] : QString();
}

// The captions come in index order and in the built form that UcarSearchSelectItems looks up, so
// the result can serve directly as a first choice of columns.
QStringList UcarSearchDefaultFields()
{
    QStringList out;
    for (const TZColumnDef &d : UcarSearchColumns())
        if (d.DefaultChosen && !d.AlwaysHidden)
            out << BuildColumnDefCaption(d);
    return out;
}

QStringList UcarSearchOfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : UcarSearchColumns())
        if (!d.AlwaysHidden)
            out << BuildColumnDefCaption(d);
    return out;
}

// Items follow the order of the captions given, not that of the catalogue. Unknown captions and
// columns with an empty expression are left out silently, so the result may be shorter than the
// input, or empty.
QStringList UcarSearchSelectItems(const QStringList &chosenCaptions)
{
    const std::vector<TZColumnDef> &defs = UcarSearchColumns();
    // Only the offered definitions are looked for: a hidden one is never chosen.
    const std::vector<TZColumnDef> offered(defs.begin(), defs.begin() + UcarSearchOfferedCount);
    QStringList items;
    for (const QString &caption : chosenCaptions) {
        // The search runs over the front part of the full list, so the index it finds is valid for
        // defs and for the expressions as well. This holds only while the hidden columns stay at
        // the end.
        const int index = FindColumnDefByCaption(offered, caption);
        const QString expression = UcarSearchColumnExpression(index);
        if (index < 0 || expression.isEmpty())
            continue;
        // Both values go into one arg call, so a percent sign followed by a digit inside an
        // expression would not be taken for a place marker. For the model this gives "car.MODELL
        // AS MODEL".
        items << QStringLiteral("%1 AS %2").arg(expression, defs[size_t(index)].FieldName);
    }
    return items;
}

} // namespace qiro::vehiclesales
