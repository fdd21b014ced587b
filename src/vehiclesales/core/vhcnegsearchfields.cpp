/*
 * Holds the catalogue of fields that a search over negotiations can show, and turns the user's
 * chosen captions into the column list of its SQL statement. The constant table nkRows is the
 * single source: nkCatalogue builds the column definitions from it once, and the select list reads
 * the SQL expressions straight from it. The two are tied by position, so a definition and its row
 * must have the same index. Captions are the key between caller and table: the functions that list
 * fields hand them out, and the ones that take a choice look them up again. The SQL relies on the
 * aliases tbl, cus, cusc, item_vhc, item_fin and item_cmp, which the surrounding statement has to
 * provide.
 */
#include "vehiclesales/core/vhcnegsearchfields.h"

#include "framework/columndefs.h"
#include "framework/sqlbuilders.h"

#include <QSet>

namespace qiro::vhcneg {

namespace {

// How a field's select line is made: its column or expression, a translated name of a
// code table's row, a "Y"/"N" flag, nothing (no column holds it) or a column of the
// statement's fixed head.
enum class NkExpr { Column, Name, Flag, None, Head };

// One field of the search, with both its display data and its SQL. The strings are literals with
// static lifetime, so the pointers stay valid and nothing has to be freed.
struct NkRow
{
    // Must equal the row's position in nkRows. Widths, editors, defaults and pivot settings are
    // chosen by this number, while the select list finds the row by position.
    int index;
    // The field name is also the alias of the selected column and holds only Latin-1 characters.
    // The caption has Hungarian letters and must be read as UTF-8.
    const char *field, *caption;
    int captionId;
    // Decides which of the following members count: Name needs both expression and table, Column
    // and Flag only the expression, None and Head neither.
    NkExpr kind;
    // SQL text that goes into the statement as it stands. It is an empty string, not a null
    // pointer, where the field adds no column of its own.
    const char *expression;
    const char *table; // the code table of a translated name
    char group;        // F financing, M media, C trade-in
};

// The order of the rows is part of the data. A row put in the middle shifts those after it, and
// then the index members, the number lists in nkWidth and nkEditor, the defaults and the special
// cases in nkCatalogue must all move with it. A new offered field also has to stand before the
// hidden rows at the end, because offered fields are taken as one unbroken run from the start.
// Rows of kind Head may repeat a field name, as 8 and 134 do with SERIAL_NUMBER, since they add
// nothing to the select list.
constexpr NkRow nkRows[] = {
    {0, "RECORD_CREATE_DATE", "Rögzítés dátum", 4000428, NkExpr::Column, "tbl.RECORD_CREATE_DATE", nullptr, ' '},
    {1, "RECORD_CREATE_USER_NAME", "Rögzítő ügyintéző", 4000427, NkExpr::Column, "tbl.RECORD_CREATE_USR_NAME", nullptr, ' '},
    {2, "RECORD_CREATE_SITE_NAME", "Rögzítő telephely név", 4000195, NkExpr::Column, "GET_SITE_NAME(tbl.SITE_ID)", nullptr, ' '},
    {3, "RECORD_CREATE_SITE_CODE", "Rögzítő telephely kód", 4000196, NkExpr::Column, "GET_SITE_CODE(tbl.SITE_ID)", nullptr, ' '},
    {4, "RECORD_MODIFY_DATE", "Módosítás dátum", 4000430, NkExpr::Column, "tbl.RECORD_MODIFY_DATE", nullptr, ' '},
    {5, "RECORD_MODIFY_USER_NAME", "Módosító ügyintéző", 4000429, NkExpr::Column, "tbl.RECORD_MODIFY_USR_NAME", nullptr, ' '},
    {6, "RECORD_MODIFY_SITE_NAME", "Módosító telephely név", 4000191, NkExpr::Column, "GET_SITE_NAME(tbl.SITE_ID)", nullptr, ' '},
    {7, "RECORD_MODIFY_SITE_CODE", "Módosító telephely kód", 4000192, NkExpr::Column, "GET_SITE_CODE(tbl.SITE_ID)", nullptr, ' '},
    {8, "SERIAL_NUMBER", "Sorszám", 4000401, NkExpr::Head, "", nullptr, ' '},
    {9, "SERIAL_NUMBER_REVISION", "Sorszám revízió", 4000402, NkExpr::Column, "tbl.SERIAL_NUMBER_REVISION", nullptr, ' '},
    {10, "STATUS_NAME", "Státusz", 4000403, NkExpr::Name, "tbl.STATUS_ID", "VHC_NEG_STATUS", ' '},
    {11, "STATE_NAME", "Állapot", 4000404, NkExpr::Name, "tbl.STATE_ID", "VHC_NEG_STATE", ' '},
    {12, "CUS_TITLE", "Partner titulus", 4000405, NkExpr::Name, "cus.CUS_TITLE_ID", "CUS_TITLE", ' '},
    {13, "CUS_NAME", "Partner név", 4000406, NkExpr::Column, "cus.CUS_NAME", nullptr, ' '},
    {14, "CUS_POSTCODE", "Partner irszám", 4000407, NkExpr::Column, "cus.CUS_POSTCODE", nullptr, ' '},
    {15, "CUS_CITY", "Partner város", 4000408, NkExpr::Column, "cus.CUS_CITY", nullptr, ' '},
    {16, "CUS_ADDRESS", "Partner cím", 4000409, NkExpr::Column, "cus.CUS_ADDRESS", nullptr, ' '},
    {17, "CUS_PHONE", "Partner telefon", 4000410, NkExpr::Column, "cus.CUS_TEL", nullptr, ' '},
    {18, "CUS_TELEFAX", "Partner telefax", 4000411, NkExpr::Column, "cus.CUS_FAX", nullptr, ' '},
    {19, "CUS_MOBILE", "Partner mobil", 4000412, NkExpr::Column, "cus.CUS_MOBIL", nullptr, ' '},
    {20, "CUS_EMAIL", "Partner email", 4000413, NkExpr::Column, "cus.MAIN_EMAIL", nullptr, ' '},
    {21, "CUS_COUNTRY", "Partner ország", 4000414, NkExpr::Name, "cus.COUNTRY_CODE_ID", "COUNTRY_CODE", ' '},
    {22, "CUS_COUNTY", "Partner megye", 4000415, NkExpr::None, "", nullptr, ' '},
    {23, "CUSC_TITLE", "Kapcsolat titulus", 4000416, NkExpr::Name, "cusc.CUS_TITLE_ID", "CUS_TITLE", ' '},
    {24, "CUSC_NAME", "Kapcsolat név", 4000417, NkExpr::Column, "cusc.CUS_NAME", nullptr, ' '},
    {25, "CUSC_POSTCODE", "Kapcsolat irszám", 4000418, NkExpr::Column, "cusc.CUS_POSTCODE", nullptr, ' '},
    {26, "CUSC_CITY", "Kapcsolat város", 4000419, NkExpr::Column, "cusc.CUS_CITY", nullptr, ' '},
    {27, "CUSC_ADDRESS", "Kapcsolat cím", 4000420, NkExpr::Column, "cusc.CUS_ADDRESS", nullptr, ' '},
    {28, "CUSC_PHONE", "Kapcsolat telefon", 4000421, NkExpr::Column, "cusc.CUS_TEL", nullptr, ' '},
    {29, "CUSC_TELEFAX", "Kapcsolat telefax", 4000422, NkExpr::Column, "cusc.CUS_FAX", nullptr, ' '},
    {30, "CUSC_MOBILE", "Kapcsolat mobil", 4000423, NkExpr::Column, "cusc.CUS_MOBIL", nullptr, ' '},
    {31, "CUSC_EMAIL", "Kapcsolat email", 4000424, NkExpr::Column, "cusc.MAIN_EMAIL", nullptr, ' '},
    {32, "CUSC_COUNTRY", "Kapcsolat ország", 4000425, NkExpr::Name, "cusc.COUNTRY_CODE_ID", "COUNTRY_CODE", ' '},
    {33, "CUSC_COUNTY", "Kapcsolat megye", 4000426, NkExpr::None, "", nullptr, ' '},
    {34, "SALESMAN_USER_NAME", "Értékesítő ügyintéző", 4000431, NkExpr::Column, "GET_USER_NAME(tbl.SALESMAN_USR_ID)", nullptr, ' '},
    {35, "ADMINISTRATOR_USER_NAME", "Adminisztrátor ügyintéző", 4000432, NkExpr::Column, "GET_USER_NAME(tbl.ADMINISTRATOR_USR_ID)", nullptr, ' '},
    {36, "MEMO", "Megjegyzés", 4000433, NkExpr::Column, "tbl.MEMO", nullptr, ' '},
    {37, "REALIZE_USER_NAME", "Realizálás ügyintéző", 4200034, NkExpr::Column, "GET_USER_NAME(tbl.REALIZE_USER_ID)", nullptr, ' '},
    {38, "REALIZE_DATE", "Realizálás dátum", 4200035, NkExpr::Column, "tbl.REALIZE_DATE", nullptr, ' '},
    {39, "DELAY_REASON_NAME", "Elhalasztás oka", 4000436, NkExpr::Name, "tbl.DELAY_REASON_ID", "VHC_DELAY_REASON", ' '},
    {40, "DELAY_USER_NAME", "Elhalasztás ügyintéző", 4200036, NkExpr::Column, "GET_USER_NAME(tbl.DELAY_USER_ID)", nullptr, ' '},
    {41, "DELAY_DATE", "Elhalasztás dátum", 4000437, NkExpr::Column, "tbl.DELAY_DATE", nullptr, ' '},
    {42, "DELAY_END_DATE", "Elhalasztás eddig dátum", 4200037, NkExpr::Column, "tbl.DELAY_END_DATE", nullptr, ' '},
    {43, "CANCEL_REASON_NAME", "Elállás oka", 4000434, NkExpr::Name, "tbl.CANCEL_REASON_ID", "VHC_CANCELLATION_REASON", ' '},
    {44, "CANCEL_USER_NAME", "Elállás ügyintéző", 4200038, NkExpr::Column, "GET_USER_NAME(tbl.CANCEL_USER_ID)", nullptr, ' '},
    {45, "CANCEL_DATE", "Elállás dátum", 4000435, NkExpr::Column, "tbl.CANCEL_DATE", nullptr, ' '},
    {46, "DELETE_REASON_NAME", "Törlés oka", 4000438, NkExpr::Name, "tbl.DELETE_REASON_ID", "VHC_DELETE_REASON", ' '},
    {47, "DELETE_USER_NAME", "Törlés ügyintéző", 4200039, NkExpr::Column, "GET_USER_NAME(tbl.DELETE_USER_ID)", nullptr, ' '},
    {48, "DELETE_DATE", "Törlés dátum", 4000439, NkExpr::Column, "tbl.DELETE_DATE", nullptr, ' '},
    {49, "FIN_FINANCED_VEHICLE_IND", "Finanszírozási igény", 4200051, NkExpr::Flag, "tbl.FIN_FINANCED_VEHICLE", nullptr, 'F'},
    {50, "FIN_MAX_PURCHASE_PRICE", "Vásárlásra szánt összeg", 4200048, NkExpr::Column, "tbl.FIN_MAX_PURCHASE_PRICE", nullptr, 'F'},
    {51, "FIN_MAX_SELF_SOURCE_AMOUNT", "Max. önerő összeg", 4200049, NkExpr::Column, "tbl.FIN_MAX_SELF_SOURCE_AMOUNT", nullptr, 'F'},
    {52, "FIN_MAX_AMOUNT_PER_MONTH", "Max. havi díj", 4200050, NkExpr::Column, "tbl.FIN_MAX_AMOUNT_PER_MONTH", nullptr, 'F'},
    {53, "MEDIA_ADVERTISING", "Hirdetés", 2205599, NkExpr::Flag, "tbl.MEDIA_ADVERTISING", nullptr, 'M'},
    {54, "MEDIA_CUSTOMER_RECOMMENDATION", "Ügyfél ajánlás", 2205601, NkExpr::Flag, "tbl.MEDIA_CUSTOMER_RECOMMENDATION", nullptr, 'M'},
    {55, "MEDIA_OTHERS", "Egyéb", 1003221, NkExpr::Column, "tbl.MEDIA_OTHERS", nullptr, 'M'},
    {56, "MEDIA_TEST_VEHICLE_PROGRAM", "Tesztautó program", 4200062, NkExpr::Flag, "tbl.MEDIA_TEST_VEHICLE_PROGRAM", nullptr, 'M'},
    {57, "MEDIA_EXTERNAL_RECOMMENDATION", "Külső ajánlás", 2205606, NkExpr::Flag, "tbl.MEDIA_EXTERNAL_RECOMMENDATION", nullptr, 'M'},
    {58, "MEDIA_INCOMING_CUSTOMER", "Betérő ügyfél", 2205610, NkExpr::Flag, "tbl.MEDIA_INCOMING_CUSTOMER", nullptr, 'M'},
    {59, "MEDIA_RETURNING_CUSTOMER", "Visszatérő ügyfél", 2205607, NkExpr::Flag, "tbl.MEDIA_RETURNING_CUSTOMER", nullptr, 'M'},
    {60, "MEDIA_WEB_INTEREST_CUSTOMER", "WEB-es érdeklődő", 2205611, NkExpr::Flag, "tbl.MEDIA_WEB_INTEREST_CUSTOMER", nullptr, 'M'},
    {61, "MEDIA_SERVICE_REPAIR_CUSTOMER", "Szervizen volt", 2205608, NkExpr::Flag, "tbl.MEDIA_SERVICE_REPAIR_CUSTOMER", nullptr, 'M'},
    {62, "PLAN_PURCHASE_DATE", "Tervezett vásárlás időpontja", 4200045, NkExpr::Column, "tbl.PLAN_PURCHASE_DATE", nullptr, ' '},
    {63, "NEXT_CALLBACK_DATE", "Következő visszahívás időpontja", 4200046, NkExpr::Column, "tbl.NEXT_CALLBACK_DATE", nullptr, ' '},
    {64, "NEXT_NEGOTIATION_DATE", "Következő tárgyalás időpontja", 4200047, NkExpr::Column, "tbl.NEXT_NEGOTIATION_DATE", nullptr, ' '},
    {65, "CUS_CONTACT_TYPE_NAME", "Kapcsolat típus", 4000634, NkExpr::Name, "tbl.CUS_CONTACT_TYPE_ID", "CUS_CONTACT_TYPE", ' '},
    {66, "VHC_NEG_VEHICLE_TYPE_NAME", "Jármű - Új / Használt", 4200131, NkExpr::Name, "item_vhc.VHC_NEG_VEHICLE_TYPE_ID", "VHC_NEG_VEHICLE_TYPE", ' '},
    {67, "VHC_NEG_VEHICLE_KIND_NAME", "Jármű - Megadás típ.", 4200132, NkExpr::Name, "item_vhc.VHC_NEG_VEHICLE_KIND_ID", "VHC_NEG_VEHICLE_KIND", ' '},
    {68, "VHC_ORDER_NO", "Jármű - Rendelési szám", 4200133, NkExpr::Column, "NVL(GET_NCAR_ORDERNO_BY_GUID( item_vhc.NCAR_BASIC_DATA_ID), GET_UCAR_ORDERNO_BY_GUID( item_vhc.UCAR_BASIC_DATA_ID))", nullptr, ' '},
    {69, "VHC_BRAND", "Jármű - Gyártmány", 4200134, NkExpr::Column, "item_vhc.BRAND", nullptr, ' '},
    {70, "VHC_MODEL", "Jármű - Modell", 4200135, NkExpr::Column, "item_vhc.MODEL", nullptr, ' '},
    {71, "VHC_TYPE", "Jármű - Felszereltség", 4200136, NkExpr::Column, "item_vhc.TYPE", nullptr, ' '},
    {72, "VHC_DESIGN", "Jármű - Kivitel", 4200137, NkExpr::Column, "item_vhc.DESIGN", nullptr, ' '},
    {73, "VHC_MOTORTYPE", "Jármű - Motortípus", 4200138, NkExpr::Column, "item_vhc.MOTORTYPE", nullptr, ' '},
    {74, "VHC_MODEL_YEAR", "Jármű - Modell év", 4200139, NkExpr::Column, "item_vhc.MODEL_YEAR", nullptr, ' '},
    {75, "VHC_MODEL_CODE", "Jármű - Modell kód", 4200140, NkExpr::Column, "item_vhc.MODEL_CODE", nullptr, ' '},
    {76, "VHC_COLOR", "Jármű - Szín", 4200141, NkExpr::Column, "item_vhc.COLOR", nullptr, ' '},
    {77, "VHC_COLOR_CODE", "Jármű - Szín kód", 4200142, NkExpr::Column, "item_vhc.COLOR_CODE", nullptr, ' '},
    {78, "VHC_MEMO", "Jármű - Megjegyzés", 4200143, NkExpr::Column, "item_vhc.MEMO", nullptr, ' '},
    {79, "SUBSTATUS_NAME", "Alstátusz", 4200255, NkExpr::Name, "tbl.SUBSTATUS_ID", "VHC_NEG_SUBSTATUS", ' '},
    {80, "CLOSE_USER_NAME", "Lezáró ügyintéző", 4200257, NkExpr::Column, "GET_USER_NAME(tbl.CLOSE_USER_ID)", nullptr, ' '},
    {81, "CLOSE_DATE", "Lezárás dátum", 4200258, NkExpr::Column, "tbl.CLOSE_DATE", nullptr, ' '},
    {82, "SALES_CATEGORY", "Értékesítési kategória", 4300074, NkExpr::Name, "GET_CUSTOMER_CUSTYPE(tbl.CUS_ID, 'M')", "CUSTYPE", ' '},
    {83, "PIVOT_QTY", "Darab", -10256, NkExpr::Column, "TO_NUMBER(1)", nullptr, ' '},
    {84, "RECORD_CREATE_DATE_YEAR", "Rögzítés dátum (év)", 4300075, NkExpr::Column, "tbl.RECORD_CREATE_DATE", nullptr, ' '},
    {85, "RECORD_CREATE_DATE_MONTH", "Rögzítés dátum (hónap)", 4300076, NkExpr::Column, "tbl.RECORD_CREATE_DATE", nullptr, ' '},
    {86, "RECORD_CREATE_DATE_QUARTER", "Rögzítés dátum (negyedév)", 4300077, NkExpr::Column, "tbl.RECORD_CREATE_DATE", nullptr, ' '},
    {87, "FIN_CUSTOMER_NAME", "Finanszírozó", 1005727, NkExpr::Column, "GET_CUS_NAME_BY_ID( item_fin.FIN_CUSTOMER_ID)", nullptr, 'F'},
    {88, "FIN_FINANCING_TYPE_NAME", "Finanszírozás mód", 4200058, NkExpr::Name, "item_fin.FIN_FINANCING_TYPE_ID", "VHC_FINANCING_TYPE", 'F'},
    {89, "FIN_CREDIT_AMOUNT", "Hitelösszeg", 2205297, NkExpr::Column, "item_fin.FIN_CREDIT_AMOUNT", nullptr, 'F'},
    {90, "FIN_SELF_SOURCE_AMOUNT", "Önrész összeg", 4200053, NkExpr::Column, "item_fin.FIN_SELF_SOURCE_AMOUNT", nullptr, 'F'},
    {91, "FIN_SELF_SOURCE_PERCENT", "Önrész %", 2205457, NkExpr::Column, "item_fin.FIN_SELF_SOURCE_PERCENT", nullptr, 'F'},
    {92, "FIN_DURATION", "Futamidő", 2205431, NkExpr::Column, "item_fin.FIN_DURATION", nullptr, 'F'},
    {93, "FIN_AMOUNT_PER_MONTH", "Havi díj", 2205429, NkExpr::Column, "item_fin.FIN_AMOUNT_PER_MONTH", nullptr, 'F'},
    {94, "FIN_CURRENCY_NAME", "Devizanem", 1000106, NkExpr::Name, "item_fin.FIN_CURRENCY_ID", "CURRENCY", 'F'},
    {95, "FIN_OFFER_MADE_IND", "Ajánlat kiadva", 4200054, NkExpr::Flag, "item_fin.FIN_OFFER_MADE", nullptr, 'F'},
    {96, "FIN_MEMO", "Megjegyzés", -30031, NkExpr::Column, "item_fin.MEMO", nullptr, 'F'},
    {97, "FIN_CASCO_NO_CASCO_IND", "NO CASCO", 2205459, NkExpr::Flag, "item_fin.FIN_CASCO_NO_CASCO", nullptr, 'F'},
    {98, "FIN_CASCO_CASCO_IND", "Casco", 1004150, NkExpr::Flag, "item_fin.FIN_CASCO_CASCO", nullptr, 'F'},
    {99, "FIN_CASCO_BUILT_IN_CASCO_IND", "Beépített CASCO", 2205633, NkExpr::Flag, "item_fin.FIN_CASCO_BUILT_IN_CASCO", nullptr, 'F'},
    {100, "VHC_NEG_COMPENSATION_KIND_NAME", "Megadás típ.", 4200007, NkExpr::Name, "item_cmp.VHC_NEG_COMPENSATION_KIND_ID", "VHC_NEG_COMPENSATION_KIND", 'C'},
    {101, "CMP_LIC_PLATE_NO", "Rendszám", 1001301, NkExpr::Column, "item_cmp.LIC_PLATE_NO", nullptr, 'C'},
    {102, "CMP_ORDER_NO", "Rendelési szám", 1003010, NkExpr::Column, "GET_UCAR_ORDERNO_BY_GUID(item_cmp.UCAR_BASIC_DATA_ID)", nullptr, 'C'},
    {103, "CMP_BRAND", "Gyártmány", 1000692, NkExpr::Column, "item_cmp.BRAND", nullptr, 'C'},
    {104, "CMP_MODEL", "Modell", 1000696, NkExpr::Column, "item_cmp.MODEL", nullptr, 'C'},
    {105, "CMP_TYPE", "Felszereltség", 1000704, NkExpr::Column, "item_cmp.TYPE", nullptr, 'C'},
    {106, "CMP_DESIGN", "Kivitel", 1004517, NkExpr::Column, "item_cmp.DESIGN", nullptr, 'C'},
    {107, "CMP_MOTORTYPE", "Motortípus", 1000712, NkExpr::Column, "item_cmp.MOTORTYPE", nullptr, 'C'},
    {108, "CMP_COLOR", "Szín", 1004324, NkExpr::Column, "item_cmp.COLOR", nullptr, 'C'},
    {109, "CMP_FUEL_NAME", "Üzemanyag", 1010508, NkExpr::Name, "item_cmp.FUEL_ID", "FUEL", 'C'},
    {110, "CMP_MEMO", "Megjegyzés", -30031, NkExpr::Column, "item_cmp.MEMO", nullptr, 'C'},
    {111, "CMP_VEHICLE_CLASS_NAME", "Jármű jelleg", 1010213, NkExpr::Name, "item_cmp.VEHICLE_CLASS_ID", "VEHICLE_CLASS", 'C'},
    {112, "CMP_PRODUCT_DATE", "Gyártási év", 1004071, NkExpr::Column, "item_cmp.PRODUCT_DATE", nullptr, 'C'},
    {113, "CMP_FIRST_INSTALL_DATE", "Első forg.helyezés", 4200008, NkExpr::Column, "item_cmp.FIRST_INSTALL_DATE", nullptr, 'C'},
    {114, "CMP_VEHICLE_LIC_VALIDITY_DATE", "Müszaki vizsga érv.", 4200009, NkExpr::Column, "item_cmp.VEHICLE_LICENCE_VALIDITY_DATE", nullptr, 'C'},
    {115, "CMP_GUARANTEE_VALIDITY_DATE", "Garancia  érv.", 4200010, NkExpr::Column, "item_cmp.GUARANTEE_VALIDITY_DATE", nullptr, 'C'},
    {116, "CMP_TACHOMETER_STATE", "Futott km.", 1010504, NkExpr::Column, "item_cmp.TACHOMETER_STATE", nullptr, 'C'},
    {117, "CMP_NUMBER_OF_OWNER", "Tulaj. száma", 2205725, NkExpr::Column, "item_cmp.NUMBER_OF_OWNER", nullptr, 'C'},
    {118, "CMP_NUMBER_OF_PASSENGERS", "Száll. személyek", 4200011, NkExpr::Column, "item_cmp.SEATING_CONFIGURATION", nullptr, 'C'},
    {119, "CMP_CUSTOMER_PRICE", "Ügyfél árelképzelése", 2205734, NkExpr::Column, "item_cmp.CUSTOMER_PRICE", nullptr, 'C'},
    {120, "CMP_EUROTAX_PURCHASE_PRICE", "Eurotax vételi ár", 2205735, NkExpr::Column, "item_cmp.EUROTAX_PURCHASE_PRICE", nullptr, 'C'},
    {121, "CMP_AGREED_PRICE", "Kialkudott ár", 2205739, NkExpr::Column, "item_cmp.AGREED_PRICE", nullptr, 'C'},
    {122, "CMP_COND_STATUS_EXISTS_IND", "Állapotfelmérés", 4200012, NkExpr::Flag, "item_cmp.CONDITION_STATUS_EXISTS", nullptr, 'C'},
    {123, "CMP_CREDIT_EXISTS_IND", "Van tartozás", 4200013, NkExpr::Flag, "item_cmp.CREDIT_EXISTS", nullptr, 'C'},
    {124, "CMP_CREDIT_DATE", "Hitel kezdet", 4200014, NkExpr::Column, "item_cmp.CREDIT_DATE", nullptr, 'C'},
    {125, "CMP_CREDIT_AMOUNT", "Hitelösszeg", 2205297, NkExpr::Column, "item_cmp.CREDIT_AMOUNT", nullptr, 'C'},
    {126, "CMP_CREDIT_DURATION", "Futamidő", 2205431, NkExpr::Column, "item_cmp.CREDIT_DURATION", nullptr, 'C'},
    {127, "CMP_CREDIT_AMOUNT_PERMONTH", "Havi törlesztés", 4200015, NkExpr::Column, "item_cmp.CREDIT_AMOUNT_PERMONTH", nullptr, 'C'},
    {128, "CMP_TOTAL_CREDIT_AMOUNT", "Tényleges tartozás", 4200016, NkExpr::Column, "item_cmp.TOTAL_CREDIT_AMOUNT", nullptr, 'C'},
    {129, "MEDIA_ADVERTISING_LIST", "Hirdetés - Hirdetés megnevezés", 4300178, NkExpr::Column, "get_vhc_neg_media_adv_list(tbl.guid)", nullptr, 'M'},
    {130, "MEDIA_CUS_REC_LIST", "Ügyfél ajánlás - Ügyfél név", 4300179, NkExpr::Column, "get_vhc_neg_media_cus_rec_list(tbl.guid)", nullptr, 'M'},
    {131, "MEDIA_IMPORTER_LEAD", "Importőr lead", 4300440, NkExpr::Flag, "tbl.MEDIA_IMPORTER_LEAD", nullptr, 'M'},
    {132, "ID", "ID", 0, NkExpr::Head, "", nullptr, ' '},
    {133, "GUID", "GUID", 0, NkExpr::Head, "", nullptr, ' '},
    {134, "SERIAL_NUMBER", "SERIAL_NUMBER", 0, NkExpr::Head, "", nullptr, ' '},
    {135, "STATE_ID", "STATE_ID", 0, NkExpr::Head, "", nullptr, ' '},
};

// Stops the build when a row is added or dropped without a look at the numbers that depend on the
// table. It checks the count only; that each index equals its position is up to whoever edits the
// rows.
static_assert(sizeof(nkRows) / sizeof(nkRows[0]) == 136);

// Gives the column width for a row index. The sets share no index with each other or with the
// single cases below, so each index has one width whatever the order of the tests. An index named
// nowhere gets 100, for example 3 or 88.
int nkWidth(int i)
{
    static const QSet<int> w50{14, 17, 18, 25, 28, 29};
    static const QSet<int> w60{19, 20, 30, 31, 91, 92, 93, 94};
    static const QSet<int> w80{12, 21, 22, 23, 32, 33, 38, 45, 48, 81, 83, 87, 89, 90, 95, 97, 98, 99, 100, 101,
                               102, 103, 104, 105, 106, 107, 108, 109};
    static const QSet<int> w110{0, 1, 2, 4, 5, 6, 13, 24, 36, 37, 39, 40, 41, 42, 43, 44, 46, 47, 80, 84, 85, 86};
    // The four rows at the end are settled first: 132 and 133 get 64, 134 and 135 get 65.
    if (i >= 132)
        return i < 134 ? 64 : 65;
    if (w50.contains(i))
        return 50;
    if (w60.contains(i))
        return 60;
    if (w80.contains(i))
        return 80;
    // Besides the set, the whole run 110 to 128 has this width, so a row inserted there would take
    // it without being listed.
    if (w110.contains(i) || (i >= 110 && i <= 128))
        return 110;
    if (i == 82)
        return 120;
    if (i == 16 || i == 27)
        return 150;
    return 100;
}

// Names the editor class of a column by row index. An empty result means that no special editor is
// set, which is the case for the text, name and date fields.
QString nkEditor(int i)
{
    // These are exactly the rows of kind Flag, whose select line yields Y or N. A new Flag row
    // needs its index here too, or it would be shown without a check box.
    static const QSet<int> boxes{49, 53, 54, 56, 57, 58, 59, 60, 61, 95, 97, 98, 99, 122, 123, 131};
    // Amounts and counts that are edited as plain numbers. Row 50 is an amount as well but has the
    // currency editor, so it is tested apart and must not be listed here.
    static const QSet<int> calc{51, 52, 89, 90, 92, 93, 116, 117, 118, 119, 120, 121, 125, 126, 127, 128};
    if (boxes.contains(i))
        return QStringLiteral("TcxCheckBoxProperties");
    if (i == 50)
        return QStringLiteral("TcxCurrencyEditProperties");
    if (calc.contains(i))
        return QStringLiteral("TcxCalcEditProperties");
    return QString();
}

// Builds the definitions on the first call and returns the same vector ever after. References to
// it stay valid for the rest of the program, and since C++11 the initialisation of the static is
// safe against two threads arriving at once.
const std::vector<TZColumnDef> &nkCatalogue()
{
    static const std::vector<TZColumnDef> defs = [] {
        std::vector<TZColumnDef> d;
        d.reserve(136);
        // Row indexes, not field names, of the fields chosen at the start. They are applied after
        // the loop, when d holds a definition at each of these positions.
        static const int defaults[] = {0, 1, 8, 9, 10, 11, 13, 34, 35, 36, 79, 82, 84, 85, 86};
        for (const NkRow &r : nkRows) {
            TZColumnDef c;
            c.ID = r.index;
            c.FieldName = QString::fromLatin1(r.field);
            c.Caption = QString::fromUtf8(r.caption);
            c.CaptionId = r.captionId;
            c.Width = nkWidth(r.index);
            // Offered and hidden fields are parted by position alone: a row at or after
            // NegSearchOfferedCount is hidden, whatever its kind. Row 8 is of kind Head and is
            // offered all the same.
            c.AlwaysHidden = r.index >= NegSearchOfferedCount;
            c.EditorClassName = nkEditor(r.index);
            // The group text sets apart fields that share a caption. Rows 96 and 110 both have the
            // caption Megjegyzés and the caption id -30031, and only the groups F and C give them
            // different headings. Rows with a blank group keep an empty group text.
            switch (r.group) {
            case 'F':
                c.GroupText = QStringLiteral("Finanszírozás");
                c.GroupTextId = 4000604;
                break;
            case 'M':
                c.GroupText = QStringLiteral("Média");
                c.GroupTextId = 4000603;
                break;
            case 'C':
                c.GroupText = QStringLiteral("Beszámítás");
                c.GroupTextId = 4000606;
                break;
            default:
                break;
            }
            // Hidden fields keep the pivot defaults of TZColumnDef, as they are not there to be
            // chosen.
            if (!c.AlwaysHidden) {
                c.PivotArea = 2;
                // Only the two serial number fields, 8 and 9, get summary type 0; the other
                // offered fields get 1.
                c.PivotSummaryType = r.index == 8 || r.index == 9 ? 0 : 1;
                // Rows 84, 85 and 86 select the same column as row 0, the creation date. What
                // makes them year, month and quarter is this interval: 9, 7 and 8 in that order.
                // The remaining fields get 0.
                c.PivotGroupInterval = r.index == 84 ? 9 : r.index == 85 ? 7 : r.index == 86 ? 8 : 0;
            }
            // Definitions are appended in table order, which is what makes a position in this
            // vector valid as a position in nkRows.
            d.push_back(c);
        }
        // A position outside the table would write past the vector, as operator[] does not check
        // it, so this list has to follow when rows are removed.
        for (int i : defaults)
            d[size_t(i)].DefaultChosen = true;
        return d;
    }();
    return defs;
}

} // namespace

// Hands out the whole catalogue, hidden fields included. Callers that present a choice have to
// leave out the definitions with AlwaysHidden, as the two functions below do.
const std::vector<TZColumnDef> &NegSearchColumns()
{
    return nkCatalogue();
}

QStringList NegSearchDefaultFields()
{
    // The default choice has an order of its own, which is the table's.
    QStringList out;
    // Walks the catalogue rather than the list of defaults, so the captions come in table order
    // even if that list were sorted differently. A default that became hidden would drop out here.
    for (const TZColumnDef &d : NegSearchColumns())
        if (d.DefaultChosen && !d.AlwaysHidden)
            out << BuildColumnDefCaption(d);
    return out;
}

// Captions of the fields the user can choose from, in table order. They are built by the same call
// as the default captions, so each default is also found among these, spelled alike.
QStringList NegSearchOfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : NegSearchColumns())
        if (!d.AlwaysHidden)
            out << BuildColumnDefCaption(d);
    return out;
}

namespace {

// Turns a caption into a position in nkRows. A negative result means that no offered field has
// this caption, and callers must test for it before they index the table.
int nkOffered(const QString &caption)
{
    // The vector below is a copy made on the first call. It begins at the first definition, so
    // positions in it are also positions in the full catalogue and in nkRows; a copy that left out
    // rows in between would break this.
    const std::vector<TZColumnDef> &defs = NegSearchColumns();
    // Only the offered definitions are looked for: a hidden one is never chosen.
    static const std::vector<TZColumnDef> offered(defs.begin(), defs.begin() + NegSearchOfferedCount);
    return FindColumnDefByCaption(offered, caption);
}

} // namespace

// Builds the select lines of the chosen fields in the order of the captions, so the caller's order
// decides the order of the columns. An empty choice gives an empty string, and so does one made up
// only of fields without a line of their own.
QString NegSearchSelectList(const QStringList &chosenCaptions)
{
    QString list;
    for (const QString &caption : chosenCaptions) {
        const int index = nkOffered(caption);
        // A caption that matches no offered field, for example one kept from an earlier choice, is
        // passed over and the others still get their lines.
        if (index < 0)
            continue;
        const NkRow &r = nkRows[index];
        const QString field = QString::fromLatin1(r.field);
        const QString expression = QString::fromLatin1(r.expression);
        switch (r.kind) {
        case NkExpr::Column:
            // The expression is selected under the field name. For row 17 that is cus.CUS_TEL as
            // CUS_PHONE, so the result is read by the catalogue's name and not by the database
            // column's.
            AddSelectColumn(list, expression, field, false);
            break;
        case NkExpr::Name:
            // Row 10 passes the table VHC_NEG_STATUS, the id in tbl.STATUS_ID and the alias
            // STATUS_NAME. Only this case reads the table member, which is a null pointer in rows
            // of other kinds.
            AddSelectExpr(list, SqlParamsNameAs(QString::fromLatin1(r.table), expression, field), false);
            break;
        case NkExpr::Flag:
            // The arguments read as a decode: a null column gives N, anything else Y. For row 49
            // an empty tbl.FIN_FINANCED_VEHICLE thus appears as N and not as a blank.
            AddSelectColumn(list, SqlDecode4(expression, QStringLiteral("NULL"), QStringLiteral("N"), QStringLiteral("Y")),
                            field, false);
            break;
        // Both add nothing, for different reasons: a Head field such as row 8 is already selected
        // by the fixed part of the statement, and a None field such as row 22 has no column to
        // read.
        case NkExpr::None:
        case NkExpr::Head:
            break;
        }
    }
    return list;
}

// Tells whether the chosen fields read from item_vhc, which holds for rows 66 to 78. Unknown
// captions are ignored, and an empty choice gives false.
bool NegSearchVehicleFieldChosen(const QStringList &chosenCaptions)
{
    for (const QString &caption : chosenCaptions) {
        const int index = nkOffered(caption);
        // The test looks into the SQL text, so a new vehicle field is recognised without a list to
        // maintain. It also finds row 68, where the alias stands inside nested function calls. If
        // the alias is ever renamed in the table, this text must change with it.
        if (index >= 0 && QLatin1String(nkRows[index].expression).contains(QLatin1String("item_vhc.")))
            return true;
    }
    return false;
}

} // namespace qiro::vhcneg
