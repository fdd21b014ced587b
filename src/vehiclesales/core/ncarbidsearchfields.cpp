/*
 * Holds the catalogue of columns a quotation search can show and turns a choice of captions into
 * the SQL select list. Two constant tables feed it: single fields with their own expression, and
 * customer blocks that are crossed with a shared set of customer fields. The first use merges both
 * into one static catalogue, which the three public functions read and never change. The
 * expressions name the aliases tbl, bid, car, cus, cusc, fin and finc, so the statement that takes
 * the list has to provide tables under those names.
 */
#include "vehiclesales/core/ncarbidsearchfields.h"

#include "framework/columndefs.h"
#include "framework/sqlbuilders.h"

namespace qiro::vhc {

namespace {

// How a field's select line is made: its column or expression, the translated name of a code
// table's row, a "Y"/"N" flag, the daily or fixed kind of a rate, or nothing (a column of the
// statement's fixed head).
enum class NbExpr { Column, Name, Flag, Rate, Fixed };

// One single field as constant data. Plain pointers and characters let the whole table be
// constexpr; the texts become QStrings only once, when the catalogue is built.
struct NbRow
{
    // Becomes the ID of the column definition and decides on which side of the customer blocks the
    // row is placed: below 45 in front of them, otherwise behind. The numbers 45 to 88 are given
    // out to the blocks while the catalogue is built, so a row here must not use them.
    int index;
    // The name of the column in the result, used as the alias of the select line and as FieldName
    // of the definition. It has to stay unique over both tables, including the names that the
    // blocks put together from prefix and suffix, such as FIN_NAME.
    const char *field;
    // The id of the caption's text. The GUID row is the only one with -1, which the catalogue
    // stores as 0.
    int captionId;
    // Holds accented Hungarian letters, so the catalogue reads it as UTF-8, while the other texts
    // of a row are plain ASCII and are read as Latin-1.
    const char *caption;
    int width;
    // Puts the field into the list that NcarBidSearchDefaultFields returns.
    bool chosen;
    char editor; // a amount, c check box
    // Decides what the select list does with the two members below: Name needs both, Column, Flag
    // and Rate need the expression alone, and Fixed uses neither.
    NbExpr kind;
    // SQL that goes into the statement unchanged. For a Name row it is the key column to be
    // translated, for instance tbl.FIN_CURRENCY_ID, and for a Flag or Rate row the stored value
    // that gets decoded. It must carry its table alias, since several joined tables are in play.
    const char *expression;
    // Null for every kind but Name; the catalogue turns the null into an empty string.
    const char *table; // the code table of a translated name
};

// The rows stand in ascending order of their index, with a gap from 45 to 88 for the customer
// blocks. The catalogue keeps this order, so a field's place in it equals its index; a new row
// therefore belongs at the end with the next number, 274, and a row taken out of the middle would
// shift all that follow. An expression may be a plain column, a function call or a subselect. It
// costs nothing until its field is chosen, because only chosen fields reach the statement.
constexpr NbRow nbRows[] = {
    {0, "BID_CREATE_DATE", 2205693, "Napló dátum", 100, true, ' ', NbExpr::Column, "bid.CREATE_DATE", nullptr},
    {1, "BID_EXPIRY", 2205694, "Napló érvényesség", 100, true, ' ', NbExpr::Column, "bid.BID_EXPIRY", nullptr},
    {2, "BID_STATUS_NAME", 2205695, "Napló státusz", 100, true, ' ', NbExpr::Name, "bid.BID_STATUS", "VHC_BID_STATUS"},
    {3, "BID_NUMBER", 2205696, "Napló szám", 100, true, ' ', NbExpr::Column, "bid.BID_NUMBER", nullptr},
    {4, "BID_USR_NAME", 2205697, "Napló ügyintéző", 100, true, ' ', NbExpr::Column, "GET_USER_NAME( bid.BID_USR)", nullptr},
    {5, "OWN_ORDER_NUMBER", 1003010, "Rendelési szám", 100, true, ' ', NbExpr::Fixed, "", nullptr},
    {6, "FACTORY_ORDER_NUMBER", 1006075, "Gyári rendelésszám", 100, false, ' ', NbExpr::Fixed, "", nullptr},
    {7, "VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, false, ' ', NbExpr::Name, "car.fajta", "vehicle_class"},
    {8, "BRAND", 2204675, "Gyártmány", 65, false, ' ', NbExpr::Column, "GET_CAR_BRAND_DESC( tbl.BRAND_ID )", nullptr},
    {9, "MODEL", 1008314, "Model", 65, true, ' ', NbExpr::Column, "GET_CAR_MODEL_DESC( tbl.MODEL_ID )", nullptr},
    {10, "MODEL_YEAR", 1010142, "Model év", 65, true, ' ', NbExpr::Column, "GET_CAR_MODEL_YEAR_DESC( tbl.MODEL_YEAR_ID )", nullptr},
    {11, "TYPE", 1000704, "Felszereltség", 80, true, ' ', NbExpr::Column, "GET_CAR_TYPE_DESC( tbl.CAR_TYPE_ID )", nullptr},
    {12, "DESIGN", 1004517, "Kivitel", 80, true, ' ', NbExpr::Column, "GET_CAR_DESIGN_DESC( tbl.DESIGN_ID )", nullptr},
    {13, "MOTORTYPE", 1006065, "Motortipus", 80, true, ' ', NbExpr::Column, "GET_CAR_MOTORTYPE_DESC( tbl.NCAR_MOTORTYPE_ID )", nullptr},
    {14, "COLOR", 1004324, "Szín", 80, true, ' ', NbExpr::Column, "GET_CAR_COLOR_DESC( tbl.BASIC_DATA_ID )", nullptr},
    {15, "CARPET", 1010219, "Kárpit", 80, false, ' ', NbExpr::Column, "GET_CAR_CARPET_DESC( tbl.BASIC_DATA_ID )", nullptr},
    {16, "EXTRA", 2204676, "Extrák", 80, false, ' ', NbExpr::Column, "GET_NCAR_EXTRA_STR( tbl.BASIC_DATA_ID, 'E' )", nullptr},
    {17, "CUSTOMER_STATUS_DESC", 1010297, "Vevői státusz", 70, false, ' ', NbExpr::Name, "tbl.customer_status", "NCAR_CUSTOMER_STATUS"},
    {18, "FACTORY_STATUS_DESC", 1008800, "Gyári státusz", 70, false, ' ', NbExpr::Name, "tbl.FACTORY_STATUS_ID", "FACTORY_STATUS"},
    {19, "VISTA_STATUS_DESC", 2200167, "VISTA státusz", 80, false, ' ', NbExpr::Column, "GET_NCAR_VISTA_STATUS( tbl.BASIC_DATA_ID )", nullptr},
    {20, "VIN_NUMBER", 1004250, "Alvázszám", 85, true, ' ', NbExpr::Column, "car.VIN_NUMBER", nullptr},
    {21, "LIC_PLATE_NUM", 2200120, "Rendszám", 65, false, ' ', NbExpr::Column, "car.LIC_PLATE_NUM", nullptr},
    {22, "MOTOR_SERIAL", 1004066, "Motorszám", 80, false, ' ', NbExpr::Column, "car.MOTOR_SERIAL", nullptr},
    {23, "RADIO_NUMBER", 2204932, "Rádió kód", 70, false, ' ', NbExpr::Column, "car.RADIO_NUMBER", nullptr},
    {24, "KEY_NUMBER", 2204933, "Kulcs kód", 70, false, ' ', NbExpr::Column, "car.KEY_NUMBER", nullptr},
    {25, "CARD_NUMBER", 2204934, "Kártya kód", 70, false, ' ', NbExpr::Column, "car.CARD_NUMBER", nullptr},
    {26, "WHEEL_MATRIX_NUMBER", 2204935, "Kerék mátrix kód", 70, false, ' ', NbExpr::Column, "car.WHEEL_MATRIX_NUMBER", nullptr},
    {27, "VEHICLE_LICENCE_NUMBER", 2204936, "Forg.eng.szám", 70, false, ' ', NbExpr::Column, "car.VEHICLE_LICENCE_NUMBER", nullptr},
    {28, "GREEN_CARD_NUMBER", 2204937, "Zöldkártya szám", 70, false, ' ', NbExpr::Column, "car.GREEN_CARD_NUMBER", nullptr},
    {29, "FIRST_INSTALL_DATE", 2204940, "Első üz.hely.", 70, false, ' ', NbExpr::Column, "car.FIRST_INSTALL_DATE", nullptr},
    {30, "CAR_VALID", 2204941, "Műszaki érv.", 70, false, ' ', NbExpr::Column, "car.CAR_VALID", nullptr},
    {31, "GREEN_VALID", 2204942, "Zöldkártya érv.", 70, false, ' ', NbExpr::Column, "car.GREEN_VALID", nullptr},
    {32, "GUARANTEE_VALIDITY_DATE", 2205631, "Gyári (teljeskörű) garancia érv.", 70, false, ' ', NbExpr::Column, "car.GUARANTEE_VALIDITY_DATE", nullptr},
    {33, "EXTRA_GAR_DATE", 1011712, "Extra garancia érv.", 70, false, ' ', NbExpr::Column, "car.EXTRA_GAR_DATE", nullptr},
    {34, "ASSISTANCE_DATE", 1011713, "Assistance érv.", 70, false, ' ', NbExpr::Column, "car.ASSISTANCE_DATE", nullptr},
    {35, "MASS", 2204944, "Saját tömeg", 70, false, ' ', NbExpr::Column, "car.MASS", nullptr},
    {36, "MASS_TOTAL", 2204945, "Max. tömeg", 70, false, ' ', NbExpr::Column, "car.MASS_TOTAL", nullptr},
    {37, "NUMBER_OF_PASSENGERS", 2204946, "Száll.szem.szám.", 70, false, ' ', NbExpr::Column, "car.NUMBER_OF_PASSENGERS", nullptr},
    {38, "ENVIRONMENT_RATE", 2204947, "Környezetv. oszt.", 70, false, ' ', NbExpr::Column, "car.ENVIRONMENT_RATE", nullptr},
    {39, "EUROTAX_CODE", 2204948, "Eurotax kód", 70, false, ' ', NbExpr::Column, "car.EUROTAX_CODE", nullptr},
    {40, "ENGINE_CYLINDER_CAPACITY", 2204950, "Ccm", 70, false, ' ', NbExpr::Column, "car.ENGINE_CYLINDER_CAPACITY", nullptr},
    {41, "ENGINE_POWER_KW", 2204951, "Telj.(KW)", 70, false, ' ', NbExpr::Column, "car.ENGINE_POWER_KW", nullptr},
    {42, "FUEL_DESC", 2204949, "Üzemanyag", 70, false, ' ', NbExpr::Name, "car.FUEL_ID", "FUEL"},
    {43, "FUEL_TANK_CAPACITY", 2204952, "Üa. tank", 70, false, ' ', NbExpr::Column, "car.FUEL_TANK_CAPACITY", nullptr},
    {44, "FUEL_CONSUMPTION_COMBINED", 2204953, "Átlagfogy.", 70, false, ' ', NbExpr::Column, "car.FUEL_CONSUMPTION_COMBINED", nullptr},
    {89, "LIST_PRICE_FULL_WITH_REG_NE", 2102601, "Nettó jármű lista ár", 100, false, 'a', NbExpr::Column, "tbl.LIST_PRICE_FULL_NE + nvl(tbl.REG_VAT_PRICE_NE, 0)", nullptr},
    {90, "LIST_PRICE_FULL_WITH_REG_BR", 2102602, "Bruttó jármű lista ár", 100, false, 'a', NbExpr::Column, "tbl.LIST_PRICE_FULL_BR + nvl(tbl.REG_VAT_PRICE_BR, 0)", nullptr},
    {91, "PURCHASE_PRICE_FULL_NE", 2102603, "Nettó besz. ár", 80, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.PURCHASE_PRICE_FULL_CALC_NE(tbl.BASIC_DATA_ID)", nullptr},
    {92, "PURCHASE_PRICE_FULL_BR", 2102604, "Bruttó besz. ár", 80, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.PURCHASE_PRICE_FULL_CALC_BR(tbl.BASIC_DATA_ID)", nullptr},
    {93, "ORDERING_USR_NAME", 2204253, "Rendelő ügyintéző", 110, false, ' ', NbExpr::Column, "GET_USER_NAME( tbl.ORDERING_USR_ID)", nullptr},
    {94, "ORDERING_RESPONSIBLE_USR_NAME", 2204252, "Rendelés felelőse", 110, false, ' ', NbExpr::Column, "GET_USER_NAME( tbl.ORDERING_RESPONSIBLE_USR_ID)", nullptr},
    {95, "RESERVING_USR_NAME", 2204244, "Foglaló ügyintéző", 110, false, ' ', NbExpr::Column, "GET_USER_NAME( tbl.RESERVING_USR_ID)", nullptr},
    {96, "SALESMAN_USR_NAME", 2204254, "Értékesítő ügyintéző", 110, false, ' ', NbExpr::Column, "GET_USER_NAME( tbl.SALESMAN_USR_ID)", nullptr},
    {97, "SITECODE", 2204700, "Telephely kód", 70, false, ' ', NbExpr::Column, "GET_SITE_CODE( tbl.SITE_ID )", nullptr},
    {98, "SITE_NAME", 2204699, "Telephely név", 70, false, ' ', NbExpr::Column, "GET_SITE_NAME( tbl.SITE_ID )", nullptr},
    {99, "COLOUR_ID_CODE", 2200121, "Színkód", 80, false, ' ', NbExpr::Column, "GET_NCAR_COLOUR_ID_CODE(tbl.BASIC_DATA_ID)", nullptr},
    {100, "ORDER_CODE", 2200108, "Rendelési kód", 80, false, ' ', NbExpr::Column, "tbl.ORDER_CODE", nullptr},
    {101, "MODEL_CODE", 1008750, "Gyártási kód", 80, false, ' ', NbExpr::Column, "tbl.MODEL_CODE", nullptr},
    {102, "SCORE", 1008752, "Pontszám", 80, false, 'a', NbExpr::Column, "tbl.SCORE", nullptr},
    {103, "TAROLASI_KODSZAM", 2204219, "Tárolási kód", 80, false, ' ', NbExpr::Column, "tbl.TAROLASI_KODSZAM", nullptr},
    {104, "TAROLASI_LOKATOR", 2204218, "Tárolási lokátor", 80, false, ' ', NbExpr::Column, "tbl.TAROLASI_LOKATOR", nullptr},
    {105, "NCAR_FINANCE_TYPE_DESC", 2204619, "Finansz. típus", 80, false, ' ', NbExpr::Name, "tbl.NCAR_FINANCE_TYPE_ID", "NCAR_FINANCE_TYPE"},
    {106, "FIN_SEND_TO_FINANCIER_DATE", 2204650, "Fin. bankba elküldve dátum", 80, false, ' ', NbExpr::Column, "tbl.FIN_SEND_TO_FINANCIER_DATE", nullptr},
    {107, "FIN_CREDIT_PAYMENT_DATE", 2204651, "Fin. hitelfolyósítás dátum", 80, false, ' ', NbExpr::Column, "tbl.FIN_CREDIT_PAYMENT_DATE", nullptr},
    {108, "FINANCE_CLEARING_DATE", 2204620, "Finansz. kifiz. dátum", 80, false, ' ', NbExpr::Column, "tbl.FINANCE_CLEARING_DATE", nullptr},
    {109, "FREE_DAYS", 2205219, "Kamatmentes napok", 80, false, 'a', NbExpr::Column, "GET_NCAR_FREE_DAYS(tbl.CUSTOMER_STATUS, INV_DATA_PCK.CREATE_DATE(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE), INV_DATA_PCK.DEADLINE_DATE(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE), tbl.GATE_RELEASE_DATE)", nullptr},
    {110, "DAYS_FROM_INV", 2205220, "Számla napok", 80, false, 'a', NbExpr::Column, "GET_NCAR_INV_DAYS(INV_DATA_PCK.CREATE_DATE(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE), tbl.RELEASE_DATE)", nullptr},
    {111, "DAYS_FROM_GR", 2205221, "\"Gate Release\" napok", 80, false, 'a', NbExpr::Column, "GET_NCAR_GR_DAYS (tbl.GATE_RELEASE_DATE, tbl.RELEASE_DATE)", nullptr},
    {112, "INV_CREATE_DATE", 2205215, "Száll.szla.kelt.dátum", 80, false, ' ', NbExpr::Column, "INV_DATA_PCK.CREATE_DATE(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE)", nullptr},
    {113, "INV_PERFORM_DATE", 2205216, "Száll.szla.telj.dátum", 80, false, ' ', NbExpr::Column, "INV_DATA_PCK.PERFORM_DATE(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE)", nullptr},
    {114, "INV_DEADLINE_DATE", 2205217, "Száll.szla.lejár.dátum", 80, false, ' ', NbExpr::Column, "INV_DATA_PCK.DEADLINE_DATE(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE)", nullptr},
    {115, "INV_KIEGY_DATE", 2205218, "Száll.szla.kifiz.dátum", 80, false, ' ', NbExpr::Column, "INV_DATA_PCK.PAY_DATE(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE)", nullptr},
    {116, "ORDER_DATE", 2205201, "Rendelés dátum", 80, false, ' ', NbExpr::Column, "tbl.ORDER_DATE", nullptr},
    {117, "CONFIRMATION_DATE", 2205202, "Visszaigazolás dátum", 80, false, ' ', NbExpr::Column, "tbl.CONFIRMATION_DATE", nullptr},
    {118, "EXPECTED_ARRIVAL_DATE", 2205203, "Várható beérkezés dátum", 80, false, ' ', NbExpr::Column, "tbl.EXPECTED_ARRIVAL_DATE", nullptr},
    {119, "GATE_RELEASE_DATE", 2205204, "Gyárelhagyás dátum", 80, false, ' ', NbExpr::Column, "tbl.GATE_RELEASE_DATE", nullptr},
    {120, "COMPOUND_IN_DATE", 2205205, "Vámraktárba érkezés dátum", 80, false, ' ', NbExpr::Column, "tbl.COMPOUND_IN_DATE", nullptr},
    {121, "IMPORTER_REQUEST_DATE", 2205206, "Lagermax lekérés dátum", 80, false, ' ', NbExpr::Column, "tbl.IMPORTER_REQUEST_DATE", nullptr},
    {122, "ACCOMPANYING_DOC_REQUEST_DATE", 2205207, "Járműkísérő lap lekérés dátum", 80, false, ' ', NbExpr::Column, "tbl.ACCOMPANYING_DOC_REQUEST_DATE", nullptr},
    {123, "DEALER_DELIVERY_DATE", 2205208, "Beérkezés dátum", 80, false, ' ', NbExpr::Column, "tbl.DEALER_DELIVERY_DATE", nullptr},
    {124, "REPORTING_DATE", 2205209, "Lejelentés dátum", 80, false, ' ', NbExpr::Column, "tbl.REPORTING_DATE", nullptr},
    {125, "ELOSZERZODES_DATE", 2205210, "Előszerződés dátum", 80, false, ' ', NbExpr::Column, "tbl.ELOSZERZODES_DATE", nullptr},
    {126, "VEGSZERZODES_DATE", 2205211, "Végszerződés dátum", 80, false, ' ', NbExpr::Column, "tbl.VEGSZERZODES_DATE", nullptr},
    {127, "EXPECTED_RELEASE_DATE", 2205819, "Vállalt teljesítés dátum", 80, false, ' ', NbExpr::Column, "tbl.EXPECTED_RELEASE_DATE", nullptr},
    {128, "CUSTOMER_NOTIFICATION_DATE", 2205213, "Ügyfél értesítés dátum", 80, false, ' ', NbExpr::Column, "tbl.CUSTOMER_NOTIFICATION_DATE", nullptr},
    {129, "RELEASE_DATE", 2205214, "Átadás dátum", 80, false, ' ', NbExpr::Column, "tbl.RELEASE_DATE", nullptr},
    {130, "ELOSZERZODES_SZAMA", 2205258, "Előszerződés szám", 110, false, ' ', NbExpr::Column, "tbl.ELOSZERZODES_SZAMA", nullptr},
    {131, "VEGSZERZODES_SZAMA", 2205259, "Végszerződés szám", 110, false, ' ', NbExpr::Column, "tbl.VEGSZERZODES_SZAMA", nullptr},
    {132, "ACTION_NAME", 1001088, "Akció", 110, false, ' ', NbExpr::Name, "tbl.action_id", "ACTION"},
    {133, "BASIC_DATA_ID", -1, "GUID", 110, false, ' ', NbExpr::Column, "tbl.BASIC_DATA_ID", nullptr},
    {134, "FIN_CREDIT_AMOUNT", 1010359, "Fin. hitelösszeg", 100, false, 'a', NbExpr::Column, "tbl.FIN_CREDIT_AMOUNT", nullptr},
    {135, "FIN_CONTRACT_NUMBER", 2205260, "Fin. szerződésszám", 110, false, ' ', NbExpr::Column, "tbl.FIN_CONTRACT_NUMBER", nullptr},
    {136, "FIN_MEMO", 2205261, "Fin. megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.FIN_MEMO", nullptr},
    {137, "CONTR_MEMO", 2204213, "Szerződés megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.CONTR_MEMO", nullptr},
    {138, "MEGJEGYZES", 2204225, "Megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.MEGJEGYZES", nullptr},
    {139, "RESERVING_MEMO", 2204246, "Foglalás megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.RESERVING_MEMO", nullptr},
    {140, "KSH_NAME", 1002008, "KSH", 100, false, ' ', NbExpr::Column, "GET_KSH_DESCRIPTION(tbl.KSH_ID)", nullptr},
    {141, "REG_VAT_PRICE_NE", 2205262, "Regisztrációs adó (NE)", 110, false, 'a', NbExpr::Column, "tbl.REG_VAT_PRICE_NE", nullptr},
    {142, "REG_VAT_PRICE_BR", 2205263, "Regisztrációs adó (BR)", 110, false, 'a', NbExpr::Column, "tbl.REG_VAT_PRICE_BR", nullptr},
    {143, "ORDER_TYPE_NAME", 2205264, "Rendelés típus", 110, false, ' ', NbExpr::Column, "tbl.ORDER_TYPE", nullptr},
    {144, "SALES_TYPE_NAME", 1006031, "Finanszírozás", 110, false, ' ', NbExpr::Column, "tbl.SALES_TYPE", nullptr},
    {145, "ORBITNUMBER", 1010789, "ORBIT szám", 100, false, ' ', NbExpr::Column, "tbl.ORBITNUMBER", nullptr},
    {146, "VISTADATE", 1010788, "Utolsó VISTA adat dátuma", 110, false, ' ', NbExpr::Column, "tbl.VISTADATE", nullptr},
    {147, "SELL_PRICE_FULL_NE", 2205344, "Nettó teljes eladási ár", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.get_ncar_sell_price(3, tbl.BASIC_DATA_ID)", nullptr},
    {148, "SELL_PRICE_FULL_BR", 2205345, "Bruttó teljes eladási ár", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.get_ncar_sell_price(4, tbl.BASIC_DATA_ID)", nullptr},
    {149, "DISCOUNT_PRICE_FULL_NE", 2205346, "Nettó teljes engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_FULL_NE(tbl.BASIC_DATA_ID)", nullptr},
    {150, "DISCOUNT_PRICE_FULL_BR", 2205347, "Bruttó teljes engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_FULL_BR(tbl.BASIC_DATA_ID)", nullptr},
    {151, "DISCOUNT_PRICE_DEALER_NE", 2205348, "Nettó saját engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_DEALER_NE(tbl.BASIC_DATA_ID)", nullptr},
    {152, "DISCOUNT_PRICE_DEALER_BR", 2205349, "Bruttó saját engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_DEALER_BR(tbl.BASIC_DATA_ID)", nullptr},
    {153, "DISCOUNT_PRICE_ACTION_NE", 2205350, "Nettó akciós engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_ACTION_NE(tbl.BASIC_DATA_ID)", nullptr},
    {154, "DISCOUNT_PRICE_ACTION_BR", 2205351, "Bruttó akciós engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_ACTION_BR(tbl.BASIC_DATA_ID)", nullptr},
    {155, "DISCOUNT_PRICE_FLEET_NE", 2205352, "Nettó flotta engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_FLEET_NE(tbl.BASIC_DATA_ID)", nullptr},
    {156, "DISCOUNT_PRICE_FLEET_BR", 2205353, "Bruttó flotta engedmény", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.DISCOUNT_PRICE_FLEET_BR(tbl.BASIC_DATA_ID)", nullptr},
    {157, "OPTIONS_LIST_PRICE_NE", 2205354, "Nettó teljes extra ár", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.OPTIONS_LIST_PRICE_NE(tbl.BASIC_DATA_ID)", nullptr},
    {158, "OPTIONS_LIST_PRICE_BR", 2205355, "Bruttó teljes extra ár", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.OPTIONS_LIST_PRICE_BR(tbl.BASIC_DATA_ID)", nullptr},
    {159, "ACCESSORIES_PRICE_FULL_NE", 2205356, "Nettó teljes tartozék ár", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.ACC_PRICE_FULL_NE(tbl.BASIC_DATA_ID)", nullptr},
    {160, "ACCESSORIES_PRICE_FULL_BR", 2205357, "Bruttó teljes tartozék ár", 100, false, 'a', NbExpr::Column, "NCAR_PRICE_PCK.ACC_PRICE_FULL_BR(tbl.BASIC_DATA_ID)", nullptr},
    {161, "FIN_COMMISSION_AMOUNT", 2205407, "Fin. jutalék összeg", 100, false, 'a', NbExpr::Column, "tbl.FIN_COMMISSION_AMOUNT", nullptr},
    {162, "INS_TPI_COMMISSION_AMOUNT", 2205408, "Bizt. KGFB jutalék összeg", 100, false, 'a', NbExpr::Column, "tbl.INS_TPI_COMMISSION_AMOUNT", nullptr},
    {163, "INS_CASCO_COMMISSION_AMOUNT", 2205409, "Bizt. CASCO jutalék összeg", 100, false, 'a', NbExpr::Column, "tbl.INS_CASCO_COMMISSION_AMOUNT", nullptr},
    {164, "COMPOUND_OUT_DATE", 2205526, "Vámraktárból kiszállítás dátum", 110, false, ' ', NbExpr::Column, "tbl.COMPOUND_OUT_DATE", nullptr},
    {165, "CLOSING_DATE", 2205527, "Lezárás dátum", 110, false, ' ', NbExpr::Column, "tbl.CLOSING_DATE", nullptr},
    {166, "ADMINISTRATOR_USR_NAME", 2205528, "Adminisztrátor név", 110, false, ' ', NbExpr::Column, "GET_USER_NAME(tbl.ADMINISTRATOR_USR_ID)", nullptr},
    {167, "INVOICING_MEMO", 2205529, "Számlázás megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.INVOICING_MEMO", nullptr},
    {168, "FIN_SELF_SOURCE_PERCENT", 2205530, "Fin. önerő százalék", 110, false, ' ', NbExpr::Column, "tbl.FIN_SELF_SOURCE_PERCENT", nullptr},
    {169, "FIN_SELF_SOURCE_AMOUNT", 2205531, "Fin. önerő összeg", 110, false, 'a', NbExpr::Column, "tbl.FIN_SELF_SOURCE_AMOUNT", nullptr},
    {170, "FIN_AMOUNT_PER_MONTH", 2205532, "Fin. havi díj", 110, false, 'a', NbExpr::Column, "tbl.FIN_AMOUNT_PER_MONTH", nullptr},
    {171, "FIN_DURATION", 2205533, "Fin. futamidő", 110, false, ' ', NbExpr::Column, "tbl.FIN_DURATION", nullptr},
    {172, "FIN_CURRENCY_NAME", 2205534, "Fin. devizanem", 110, false, ' ', NbExpr::Name, "tbl.FIN_CURRENCY_ID", "CURRENCY"},
    {173, "FIN_COMMISSION_PERCENT", 2205535, "Fin. jutalék százalék", 110, false, ' ', NbExpr::Column, "tbl.FIN_COMMISSION_PERCENT", nullptr},
    {174, "FIN_CONTRACT_DATE", 2205536, "Fin. szerződéskötés dátum", 110, false, ' ', NbExpr::Column, "tbl.FIN_CONTRACT_DATE", nullptr},
    {175, "FIN_MISSING_DOC_WAIT_DATE", 2205537, "Fin. hiánypótlásra vár - dátum", 110, false, ' ', NbExpr::Column, "tbl.FIN_MISSING_DOC_WAIT_DATE", nullptr},
    {176, "FIN_MISSING_DOC_NOTIFY_DATE", 2205538, "Fin. hiánypótlásra vár - ügyf. ért. dátum", 110, false, ' ', NbExpr::Column, "tbl.FIN_MISSING_DOC_NOTIFY_DATE", nullptr},
    {177, "FIN_MISSING_DOC_DONE_DATE", 2205539, "Fin. hiánypótlás megtörtént dátum", 110, false, ' ', NbExpr::Column, "tbl.FIN_MISSING_DOC_DONE_DATE", nullptr},
    {178, "FIN_ACCEPTANCE_WAIT_DATE", 2205540, "Fin. elfogadóra vár dátum", 110, false, ' ', NbExpr::Column, "tbl.FIN_ACCEPTANCE_WAIT_DATE", nullptr},
    {179, "FIN_ACCEPTANCE_DONE_DATE", 2205541, "Fin. elfogadó nyilatkozat - dátum", 110, false, ' ', NbExpr::Column, "tbl.FIN_ACCEPTANCE_DONE_DATE", nullptr},
    {180, "FIN_ACCEPTANCE_NOTIFY_DATE", 2205542, "Fin. elfogadó nyilatkozat - ügyf. ért. dátum", 110, false, ' ', NbExpr::Column, "tbl.FIN_ACCEPTANCE_NOTIFY_DATE", nullptr},
    {181, "INS_TPI_SELF_CONTRACT", 2205543, "Bizt. KGFB ügyfél köti", 110, false, 'c', NbExpr::Flag, "tbl.INS_TPI_SELF_CONTRACT", nullptr},
    {182, "INS_TPI_NEW_ENTRANT", 2205544, "Bizt. KGFB új belépő", 110, false, 'c', NbExpr::Flag, "tbl.INS_TPI_NEW_ENTRANT", nullptr},
    {183, "INS_TPI_OLD_ENTRANT", 2205545, "Bizt. KGFB nem új belépő", 110, false, 'c', NbExpr::Flag, "tbl.INS_TPI_OLD_ENTRANT", nullptr},
    {184, "INS_TPI_PARALLEL", 2205546, "Bizt. KGFB párhuzamos üzemeltetés", 110, false, 'c', NbExpr::Flag, "tbl.INS_TPI_PARALLEL", nullptr},
    {185, "INS_TPI_INSURER_NAME", 2205547, "Bizt. KGFB biztosító név", 110, false, ' ', NbExpr::Column, "GET_CUS_NAME_BY_ID(tbl.INS_TPI_INSURER_ID)", nullptr},
    {186, "INS_TPI_PREV_INSURER_NAME", 2205548, "Bizt. KGFB előzmény biztosító név", 110, false, ' ', NbExpr::Column, "GET_CUS_NAME_BY_ID(tbl.INS_TPI_PREV_INSURER_ID)", nullptr},
    {187, "INS_TPI_PREV_LIC_PLATE_NUMBER", 2205549, "Bizt. KGFB előző frsz.", 110, false, ' ', NbExpr::Column, "tbl.INS_TPI_PREV_LIC_PLATE_NUMBER", nullptr},
    {188, "INS_TPI_PREV_POLICY_NUMBER", 2205550, "Bizt. KGFB előző kötvsz.", 110, false, ' ', NbExpr::Column, "tbl.INS_TPI_PREV_POLICY_NUMBER", nullptr},
    {189, "INS_TPI_PREV_BONUS_CLASS_NAME", 2205551, "Bizt. KGFB jelenlegi bónusz", 110, false, ' ', NbExpr::Name, "tbl.INS_TPI_PREV_BONUS_CLASS_ID", "INSURANCE_BONUS_CLASS_TPI"},
    {190, "INS_TPI_CURR_BONUS_CLASS_NAME", 2205552, "Bizt. KGFB köthető bónusz", 110, false, ' ', NbExpr::Name, "tbl.INS_TPI_CURR_BONUS_CLASS_ID", "INSURANCE_BONUS_CLASS_TPI"},
    {191, "INS_TPI_AMOUNT_PER_YEAR", 2205553, "Bizt. KGFB éves díj", 110, false, 'a', NbExpr::Column, "tbl.INS_TPI_AMOUNT_PER_YEAR", nullptr},
    {192, "INS_TPI_AMOUNT_INITIAL", 2205554, "Bizt. KGFB eseti díj", 110, false, 'a', NbExpr::Column, "tbl.INS_TPI_AMOUNT_INITIAL", nullptr},
    {193, "INS_TPI_PAYMENT_TYPE_NAME", 2205555, "Bizt. KGFB díjfizetés mód", 110, false, ' ', NbExpr::Name, "tbl.INS_TPI_PAYMENT_TYPE_ID", "INSURANCE_PAYM_TYPE"},
    {194, "INS_TPI_PAYMENT_FREQ_NAME", 2205556, "Bizt. KGFB díjfizetés ütem", 110, false, ' ', NbExpr::Name, "tbl.INS_TPI_PAYMENT_FREQ_ID", "INSURANCE_PAYM_FREQ_TPI"},
    {195, "INS_TPI_COMMISSION_PERCENT", 2205557, "Bizt. KGFB jutalék százalék", 110, false, ' ', NbExpr::Column, "tbl.INS_TPI_COMMISSION_PERCENT", nullptr},
    {196, "INS_TPI_CONTRACT_DATE", 2205558, "Bizt. KGFB szerződéskötés dátum", 110, false, ' ', NbExpr::Column, "tbl.INS_TPI_CONTRACT_DATE", nullptr},
    {197, "INS_TPI_CONTRACT_NUMBER", 2205559, "Bizt. KGFB kötvényszám", 110, false, ' ', NbExpr::Column, "tbl.INS_TPI_CONTRACT_NUMBER", nullptr},
    {198, "INS_CASCO_SELF_CONTRACT", 2205560, "Bizt. CASCO ügyfél köti", 110, false, 'c', NbExpr::Flag, "tbl.INS_CASCO_SELF_CONTRACT", nullptr},
    {199, "INS_CASCO_NO_CASCO", 2205561, "Bizt. CASCO NO CASCO", 110, false, 'c', NbExpr::Flag, "tbl.INS_CASCO_NO_CASCO", nullptr},
    {200, "INS_CASCO_INSURER_NAME", 2205562, "Bizt. CASCO biztosító név", 110, false, ' ', NbExpr::Column, "GET_CUS_NAME_BY_ID(tbl.INS_CASCO_INSURER_ID)", nullptr},
    {201, "INS_CASCO_SELF_SOURCE_PERCENT", 2205563, "Bizt. CASCO önrész százalék", 110, false, ' ', NbExpr::Column, "tbl.INS_CASCO_SELF_SOURCE_PERCENT", nullptr},
    {202, "INS_CASCO_SELF_SOURCE_AMOUNT", 2205564, "Bizt. CASCO önrész összeg", 110, false, 'a', NbExpr::Column, "tbl.INS_CASCO_SELF_SOURCE_AMOUNT", nullptr},
    {203, "INS_CASCO_PREV_BONUS_CLASS", 2205565, "Bizt. CASCO jelenlegi bónusz", 110, false, ' ', NbExpr::Name, "tbl.INS_CASCO_PREV_BONUS_CLASS_ID", "INSURANCE_BONUS_CLASS_CASCO"},
    {204, "INS_CASCO_CURR_BONUS_CLASS", 2205566, "Bizt. CASCO köthető bónusz", 110, false, ' ', NbExpr::Name, "tbl.INS_CASCO_CURR_BONUS_CLASS_ID", "INSURANCE_BONUS_CLASS_CASCO"},
    {205, "INS_CASCO_AMOUNT_PER_YEAR", 2205567, "Bizt. CASCO éves díj", 110, false, 'a', NbExpr::Column, "tbl.INS_CASCO_AMOUNT_PER_YEAR", nullptr},
    {206, "INS_CASCO_AMOUNT_INITIAL", 2205568, "Bizt. CASCO eseti díj", 110, false, 'a', NbExpr::Column, "tbl.INS_CASCO_AMOUNT_INITIAL", nullptr},
    {207, "INS_CASCO_PAYMENT_TYPE_NAME", 2205569, "Bizt. CASCO díjfizetés mód", 110, false, ' ', NbExpr::Name, "tbl.INS_CASCO_PAYMENT_TYPE_ID", "INSURANCE_PAYM_TYPE"},
    {208, "INS_CASCO_PAYMENT_FREQ_NAME", 2205570, "Bizt. CASCO díjfizetés ütem", 110, false, ' ', NbExpr::Name, "tbl.INS_CASCO_PAYMENT_FREQ_ID", "INSURANCE_PAYM_FREQ_CASCO"},
    {209, "INS_CASCO_COMMISSION_PERCENT", 2205571, "Bizt. CASCO jutalék százalék", 110, false, ' ', NbExpr::Column, "tbl.INS_CASCO_COMMISSION_PERCENT", nullptr},
    {210, "INS_CASCO_CONTRACT_DATE", 2205572, "Bizt. CASCO szerződéskötés dátum", 110, false, ' ', NbExpr::Column, "tbl.INS_CASCO_CONTRACT_DATE", nullptr},
    {211, "INS_CASCO_CONTRACT_NUMBER", 2205573, "Bizt. CASCO kötvényszám", 110, false, ' ', NbExpr::Column, "tbl.INS_CASCO_CONTRACT_NUMBER", nullptr},
    {212, "INS_MEMO", 2205574, "Bizt. megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.INS_MEMO", nullptr},
    {213, "RELEASE_FINAL_REVIEW_USR_NAME", 2205575, "Átadás előtti ellenőrzés - dolgozó név", 110, false, ' ', NbExpr::Column, "GET_USER_NAME(tbl.RELEASE_FINAL_REVIEW_USR_ID)", nullptr},
    {214, "RELEASE_FINAL_REVIEW_DATE", 2205576, "Átadás előtti ellenőrzés - dátum", 110, false, ' ', NbExpr::Column, "tbl.RELEASE_FINAL_REVIEW_DATE", nullptr},
    {215, "RELEASE_SCHEDULE_USR_NAME", 2205577, "Átadás időpont egyeztetés - dolgozó név", 110, false, ' ', NbExpr::Column, "GET_USER_NAME(tbl.RELEASE_SCHEDULE_USR_ID)", nullptr},
    {216, "RELEASE_SCHEDULE_DATE", 2205578, "Átadás időpont egyeztetés - dátum", 110, false, ' ', NbExpr::Column, "tbl.RELEASE_SCHEDULE_DATE", nullptr},
    {217, "RELEASE_PLANNED_DATE", 2205579, "Átadás tervezett dátum", 110, false, ' ', NbExpr::Column, "tbl.RELEASE_PLANNED_DATE", nullptr},
    {218, "RELEASE_MEMO", 2205580, "Átadás megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.RELEASE_MEMO", nullptr},
    {219, "VHC_DOCUMENTS_DONE_DATE", 2205581, "Forg. hely. vizsgaokmány - dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_DOCUMENTS_DONE_DATE", nullptr},
    {220, "VHC_DOCUMENTS_NOTIFY_DATE", 2205582, "Forg. hely. vizsgaokmány - ügyf. ért. dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_DOCUMENTS_NOTIFY_DATE", nullptr},
    {221, "VHC_LICENCE_DONE_DATE", 2205583, "Forg. hely. műszaki vizsga - dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_LICENCE_DONE_DATE", nullptr},
    {222, "VHC_LICENCE_NOTIFY_DATE", 2205584, "Forg. hely. műszaki vizsga - ügyf. ért. dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_LICENCE_NOTIFY_DATE", nullptr},
    {223, "VHC_GREEN_CARD_DONE_DATE", 2205585, "Forg. hely. zöldkártya - dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_GREEN_CARD_DONE_DATE", nullptr},
    {224, "VHC_GREEN_CARD_NOTIFY_DATE", 2205586, "Forg. hely. zöldkártya - ügyf. ért. dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_GREEN_CARD_NOTIFY_DATE", nullptr},
    {225, "VHC_GENUINENESS_DONE_DATE", 2205587, "Forg. hely. eredetiség vizsga - dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_GENUINENESS_DONE_DATE", nullptr},
    {226, "VHC_GENUINENESS_NOTIFY_DATE", 2205588, "Forg. hely. eredetiség vizsga - ügyf. ért. dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_GENUINENESS_NOTIFY_DATE", nullptr},
    {227, "VHC_OFFICE_REGIST_DONE_DATE", 2205589, "Forg. hely. okmányiroda - dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_OFFICE_REGIST_DONE_DATE", nullptr},
    {228, "VHC_OFFICE_REGIST_NOTIFY_DATE", 2205590, "Forg. hely. okmányiroda - ügyf. ért. dátum", 110, false, ' ', NbExpr::Column, "tbl.VHC_OFFICE_REGIST_NOTIFY_DATE", nullptr},
    {229, "VHC_INSTALLATION_MEMO", 2205591, "Forg. hely. megjegyzés", 110, false, ' ', NbExpr::Column, "tbl.VHC_INSTALLATION_MEMO", nullptr},
    {230, "MEDIA_ADVERTISING", 2205612, "Média - Hirdetés", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_ADVERTISING", nullptr},
    {231, "MEDIA_CUSTOMER_RECOMMENDATION", 2205613, "Média - Ügyfél ajánlás", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_CUSTOMER_RECOMMENDATION", nullptr},
    {232, "MEDIA_OTHERS", 2205614, "Média - Egyéb", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_OTHERS", nullptr},
    {233, "MEDIA_OTHERS_MEMO", 2205615, "Média - Egyéb megjegyzés", 100, false, ' ', NbExpr::Column, "tbl.MEDIA_OTHERS_MEMO", nullptr},
    {234, "MEDIA_EXTERNAL_RECOMMENDATION", 2205616, "Média - Külső ajánlás", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_EXTERNAL_RECOMMENDATION", nullptr},
    {235, "MEDIA_RETURNING_CUSTOMER", 2205617, "Média - Visszatérő ügyfél", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_RETURNING_CUSTOMER", nullptr},
    {236, "MEDIA_SERVICE_REPAIR_CUSTOMER", 2205618, "Média - Szervizen volt", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_SERVICE_REPAIR_CUSTOMER", nullptr},
    {237, "MEDIA_TEST_VEHICLE_PROGRAM", 2205619, "Média - Tesztautó program", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_TEST_VEHICLE_PROGRAM", nullptr},
    {238, "MEDIA_INCOMING_CUSTOMER", 2205620, "Média - Betérő ügyfél", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_INCOMING_CUSTOMER", nullptr},
    {239, "MEDIA_WEB_INTEREST_CUSTOMER", 2205621, "Média - WEB-es érdeklődő", 100, false, 'c', NbExpr::Flag, "tbl.MEDIA_WEB_INTEREST_CUSTOMER", nullptr},
    {240, "INV_INVOICE_NUMBER", 2205628, "Száll.szla.ikt.szám", 80, false, ' ', NbExpr::Column, "INV_DATA_PCK.INVOICE_NUMBER(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE)", nullptr},
    {241, "INV_FILING_PREFIX", 2205629, "Száll.szla.szám", 80, false, ' ', NbExpr::Column, "INV_DATA_PCK.FILING_PREFIX(tbl.FACTORY_INVOICE_SITE_INV_ID,tbl.FACTORY_INVOICE_SITE_CODE)", nullptr},
    {242, "CORROSION_GUARANTEE_DATE", 2205632, "Korrózió elleni garancia érv.", 70, false, ' ', NbExpr::Column, "car.CORROSION_GUARANTEE_DATE", nullptr},
    {243, "INS_CASCO_BUILT_IN_CASCO", 2205637, "Bizt. Beépített CASCO", 70, false, 'c', NbExpr::Flag, "tbl.INS_CASCO_BUILT_IN_CASCO", nullptr},
    {244, "SUSPENDED_INDICATOR", 2205638, "Felfüggesztett", 70, false, 'c', NbExpr::Flag, "tbl.SUSPENDED_INDICATOR", nullptr},
    {245, "PAYER_OWNER_DIFFERS_INDICATOR", 2205639, "Üzembentartó", 70, false, 'c', NbExpr::Flag, "tbl.PAYER_OWNER_DIFFERS_INDICATOR", nullptr},
    {246, "HANDICAPPED_COUPON_INDICATOR", 2205640, "Mozgáskorlátozott utalvány", 70, false, 'c', NbExpr::Flag, "tbl.HANDICAPPED_COUPON_INDICATOR", nullptr},
    {247, "VHC_CANCELLATION_REASON_NAME", 2205675, "Szerződés - Elállás oka", 110, true, ' ', NbExpr::Name, "tbl.VHC_CANCELLATION_REASON_ID", "VHC_CANCELLATION_REASON"},
    {248, "LIST_PRICE_FULL_NE", 4000613, "Nettó jármű lista ár (regadó nélkül)", 140, false, 'a', NbExpr::Column, "tbl.LIST_PRICE_FULL_NE", nullptr},
    {249, "LIST_PRICE_FULL_BR", 4000614, "Bruttó jármű lista ár (regadó nélkül)", 140, false, 'a', NbExpr::Column, "tbl.LIST_PRICE_FULL_BR", nullptr},
    {250, "SELL_TAX_NAME", 4200194, "Eladási ÁFA kód", 100, false, ' ', NbExpr::Name, "tbl.sell_tax_id", "TAXCODE"},
    {251, "SELL_TAX_CODE", 4200209, "Eladási ÁFA %", 100, false, ' ', NbExpr::Column, "get_taxrate(tbl.sell_tax_id)", nullptr},
    {252, "SELL_CURRENCY_NAME", 4200195, "Eladási devizanem", 100, false, ' ', NbExpr::Name, "tbl.sell_currency_id", "CURRENCY"},
    {253, "SELL_CURRENCY_CODE", 4200210, "Eladási devizanem kód", 100, true, ' ', NbExpr::Column, "curr_code(tbl.sell_currency_id)", nullptr},
    {254, "SELL_CURRENCY_RATE", 4200215, "Eladási devizanem árfolyam", 100, false, ' ', NbExpr::Column, "tbl.sell_currency_rate", nullptr},
    {255, "SELL_CURRENCY_RATE_TYPE", 4200216, "Eladási devizanem árfolyam típus", 100, false, ' ', NbExpr::Rate, "tbl.sell_currency_rate", nullptr},
    {256, "PURC_TAX_NAME", 4200198, "Beszerzési ÁFA kód", 100, false, ' ', NbExpr::Name, "tbl.purc_tax_id", "TAXCODE"},
    {257, "PURC_TAX_CODE", 4200211, "Beszerzési ÁFA %", 100, false, ' ', NbExpr::Column, "get_taxrate(tbl.purc_tax_id)", nullptr},
    {258, "PURC_CURRENCY_NAME", 4200199, "Beszerzési devizanem", 100, false, ' ', NbExpr::Name, "tbl.purc_currency_id", "CURRENCY"},
    {259, "PURC_CURRENCY_CODE", 4200212, "Beszerzési devizanem kód", 100, true, ' ', NbExpr::Column, "curr_code(tbl.purc_currency_id)", nullptr},
    {260, "PURC_CURRENCY_RATE", 4200217, "Beszerzési devizanem árfolyam", 100, false, ' ', NbExpr::Column, "tbl.purc_currency_rate", nullptr},
    {261, "PURC_CURRENCY_RATE_TYPE", 4200218, "Beszerzési devizanem árfolyam típus", 100, false, ' ', NbExpr::Rate, "tbl.purc_currency_rate", nullptr},
    {262, "REG_VAT_TAX_NAME", 4200200, "Regisztrációs adó ÁFA kód", 100, false, ' ', NbExpr::Name, "tbl.reg_vat_tax_id", "TAXCODE"},
    {263, "REG_VAT_TAX_CODE", 4200213, "Regisztrációs adó ÁFA %", 100, false, ' ', NbExpr::Column, "get_taxrate(tbl.reg_vat_tax_id)", nullptr},
    {264, "REG_VAT_CURRENCY_NAME", 4200201, "Regisztrációs adó devizanem", 100, false, ' ', NbExpr::Name, "tbl.reg_vat_currency_id", "CURRENCY"},
    {265, "REG_VAT_CURRENCY_CODE", 4200214, "Regisztrációs adó devizanem kód", 100, false, ' ', NbExpr::Column, "curr_code(tbl.reg_vat_currency_id)", nullptr},
    {266, "REG_VAT_CURRENCY_RATE", 4200219, "Regisztrációs adó devizanem árfolyam", 100, false, ' ', NbExpr::Column, "tbl.reg_vat_currency_rate", nullptr},
    {267, "REG_VAT_CURRENCY_RATE_TYPE", 4200220, "Regisztrációs adó devizanem árfolyam típus", 100, false, ' ', NbExpr::Rate, "tbl.reg_vat_currency_rate", nullptr},
    {268, "SERIES", 2204170, "Szériák", 100, false, ' ', NbExpr::Column, "GET_NCAR_EXTRA_STR( tbl.BASIC_DATA_ID, 'S' )", nullptr},
    {269, "EXHAUST_EMISSION_STANDARD", 4300451, "Kipufogógáz norma", 70, false, ' ', NbExpr::Column, "car.EXHAUST_EMISSION_STANDARD", nullptr},
    {270, "VEHICLE_PROPERTY_TAX_AMOUNT", 4300452, "Vagyonszerzési illeték", 130, false, 'a', NbExpr::Column, "tbl.VEHICLE_PROPERTY_TAX_AMOUNT", nullptr},
    {271, "GEAR", 1000716, "Sebességváltó", 80, false, ' ', NbExpr::Column, "GET_CAR_GEAR_DESC( tbl.GEAR_ID )", nullptr},
    {272, "DRIVE", 1000724, "kerékhajtás", 80, false, ' ', NbExpr::Column, "GET_CAR_DRIVE_DESC( tbl.DRIVE_ID )", nullptr},
    {273, "BID_NUMBER_ORIGINAL", 1008760, "Jármű eredeti árajánlat szám", 80, false, ' ', NbExpr::Column, "(SELECT bid_number FROM ncar_bid WHERE bid_id = bid.bid_id_orig)", nullptr},
};

// The customer blocks (fields 45 to 88): eleven fields over one customer join each.
struct NbBlock
{
    // The alias qualifies the columns, the prefix starts the field names and the caption starts
    // the captions. For the second block and the phone field they give cusc.CUS_TEL, CUSC_PHONE
    // and "Vevő kapcs. telefon".
    const char *alias, *prefix, *caption;
    // The caption id of the block's first field; the other ten follow without a gap. The first
    // block uses 2205145 to 2205155 and the second starts at 2205156, so a twelfth field would run
    // into the ids of the next block.
    int firstId;
    // Affects the column width only: country and county are 60 wide in the two financier blocks
    // and 80 in the customer ones.
    bool financier;
};
// The order of the blocks fixes their indexes: 45 to 55, 56 to 66, 67 to 77 and 78 to 88. Together
// they fill the gap in the single rows exactly, so a block more or less would make the IDs from 89
// on collide or leave a hole.
constexpr NbBlock nbBlocks[] = {{"cus", "CUS_", "Vevő", 2205145, false},
                                {"cusc", "CUSC_", "Vevő kapcs.", 2205156, false},
                                {"fin", "FIN_", "Finanszírozó", 2205167, true},
                                {"finc", "FINC_", "Finanszírozó kapcs.", 2205178, true}};
// One customer column, written once and repeated for each block, so that the four joins offer the
// same fields with the same captions behind their own prefix.
struct NbBlockField
{
    // The suffix is the public part of the field name and need not resemble the column it reads:
    // PHONE comes from CUS_TEL, MOBILE from CUS_MOBIL and EMAIL from MAIN_EMAIL. The caption
    // follows the block's caption after a space.
    const char *suffix, *column, *caption;
    int width;
    // Set for the title, the country and the county, whose columns hold a key: the field is then
    // selected as a translated name. Null selects the column itself.
    const char *table;
};
// The order counts in two ways. A field's place, 0 to 10, is added to the block's first caption
// id, so moving a field would give it another field's caption text. The places 9 and 10, country
// and county, are also the ones the builder makes narrower for the financiers, so a field inserted
// before them would shift that rule as well.
constexpr NbBlockField nbBlockFields[] = {
    {"TITLE", "CUS_TITLE_ID", "titulus", 80, "CUS_TITLE"}, {"NAME", "CUS_NAME", "név", 110, nullptr},
    {"POSTCODE", "CUS_POSTCODE", "irszám", 50, nullptr},   {"CITY", "CUS_CITY", "város", 100, nullptr},
    {"ADDRESS", "CUS_ADDRESS", "cím", 150, nullptr},       {"PHONE", "CUS_TEL", "telefon", 50, nullptr},
    {"TELEFAX", "CUS_FAX", "telefax", 50, nullptr},        {"MOBILE", "CUS_MOBIL", "mobil", 60, nullptr},
    {"EMAIL", "MAIN_EMAIL", "email", 60, nullptr},         {"COUNTRY", "COUNTRY_CODE_ID", "ország", 80, "COUNTRY_CODE"},
    {"COUNTY", "COUNTY_ID", "megye", 80, "COUNTY"}};
// Three things hang on this number: where the single rows are split, where the numbering of the
// block fields starts, and which block field is chosen by default, the one right after it.
constexpr int nbFirstBlockIndex = 45;

// A catalogue entry with what its select line is made of.
struct NbEntry
{
    // Copied from the row for a single field; for a block field it is Name when the field has a
    // code table, otherwise Column.
    NbExpr kind;
    // Owned strings and not pointers, because the expressions of the block fields are put together
    // while the catalogue is built and have no literal behind them. The table is empty where no
    // name is translated.
    QString expression, table;
};

// Two vectors kept in step: entries[i] tells how to select the column described by defs[i]. They
// are separate because the definitions are handed out as a vector of their own, while the SQL side
// stays inside this unit.
struct NbCatalogue
{
    // Searched by caption; the position found here is then used for both vectors.
    std::vector<TZColumnDef> defs;
    std::vector<NbEntry> entries;
};

// Builds the catalogue on the first call and returns the same object from then on. The
// initialisation of a local static runs once even if several threads arrive together, and since
// nothing changes the object afterwards, the reference can be kept and read for the rest of the
// program.
const NbCatalogue &nbCatalogue()
{
    static const NbCatalogue catalogue = [] {
        NbCatalogue c;
        // The one place that appends to the catalogue. Single rows and block fields both go
        // through it, which is what keeps the two vectors equally long and in the same order.
        const auto add = [&c](int index, const QString &field, int captionId, const QString &caption, int width,
                              bool chosen, char editor, const NbEntry &entry) {
            TZColumnDef d;
            // The running number is also the place at which the definition lands, as long as the
            // calls come in ascending order from 0 without a gap. The two passes over the single
            // rows, with the blocks in between, see to that.
            d.ID = index;
            d.FieldName = field;
            d.Caption = caption;
            // -1 keeps the caption as it stands.
            d.CaptionId = captionId < 0 ? 0 : captionId;
            d.Width = width;
            d.DefaultChosen = chosen;
            // The editor is stored as a class name in text form. The letter a is not limited to
            // money: SCORE, FREE_DAYS and DAYS_FROM_INV carry it too. Any letter other than a and
            // c, in the table a blank, leaves the name empty.
            d.EditorClassName = editor == 'a'   ? QStringLiteral("TcxCurrencyEditProperties")
                                : editor == 'c' ? QStringLiteral("TcxCheckBoxProperties")
                                                : QString();
            // This append and the next belong together; one without the other would pair every
            // later field with the SQL of its neighbour.
            c.defs.push_back(d);
            c.entries.push_back(entry);
        };
        // Turns a constant row into the arguments of add. The missing code table is checked here,
        // so that later code meets an empty string and no null pointer.
        const auto addRow = [&add](const NbRow &r) {
            add(r.index, QString::fromLatin1(r.field), r.captionId, QString::fromUtf8(r.caption), r.width, r.chosen,
                r.editor,
                {r.kind, QString::fromLatin1(r.expression), r.table ? QString::fromLatin1(r.table) : QString()});
        };
        // First pass, for the rows 0 to 44. It filters by index and not by place in the table, so
        // it depends on each row carrying the right number.
        for (const NbRow &r : nbRows)
            if (r.index < nbFirstBlockIndex)
                addRow(r);
        // Runs on through all four blocks and is not reset between them, unlike the position
        // below, which starts again at 0 for each block because it is counted from that block's
        // first caption id.
        int index = nbFirstBlockIndex;
        for (const NbBlock &b : nbBlocks) {
            int position = 0;
            for (const NbBlockField &f : nbBlockFields) {
                // All blocks read the same column names, so the alias is the only thing that tells
                // the customer from the contact or the financier: cus.CUS_NAME, cusc.CUS_NAME,
                // fin.CUS_NAME and finc.CUS_NAME.
                const QString expression =
                    QStringLiteral("%1.%2").arg(QLatin1String(b.alias), QLatin1String(f.column));
                // The financiers' country and county are narrower.
                const int width = b.financier && f.table && position >= 9 ? 60 : f.width;
                // Traced for the email of the second block: the index is 56 + 8 = 64, the field
                // CUSC_EMAIL, the caption id 2205156 + 8 = 2205164, the caption "Vevő kapcs.
                // email" and the expression cusc.MAIN_EMAIL. The test for index 46 makes CUS_NAME,
                // the customer's name, the only block field that is chosen by default. No block
                // field gets an editor, hence the blank.
                add(index, QLatin1String(b.prefix) + QLatin1String(f.suffix), b.firstId + position,
                    QString::fromUtf8(b.caption) + u' ' + QString::fromUtf8(f.caption), width,
                    index == nbFirstBlockIndex + 1, ' ',
                    {f.table ? NbExpr::Name : NbExpr::Column, expression,
                     f.table ? QString::fromLatin1(f.table) : QString()});
                // After four blocks of eleven fields it stands at 89, the number of the first row
                // that the next pass adds.
                ++index;
                ++position;
            }
        }
        // Second pass, for the rows from 89 on. It has to come after the blocks: with all single
        // rows added in one go, the customer fields would end up behind row 273 and the places
        // would no longer match the IDs.
        for (const NbRow &r : nbRows)
            if (r.index >= nbFirstBlockIndex)
                addRow(r);
        return c;
    }();
    return catalogue;
}

} // namespace

// Hands out the definitions without copying them; the reference stays valid for the whole run. The
// order is that of the indexes, with the customer blocks between GUARANTEE and price fields of the
// single rows, so the definition with ID n is found at place n.
const std::vector<TZColumnDef> &NcarBidSearchColumns()
{
    return nbCatalogue().defs;
}

// Collects captions and not field names, the same kind of list that NcarBidSearchSelectList takes.
// They come in catalogue order: the quotation's own fields first, then the model and colour fields
// and the VIN, then the customer's name at 46, and at the end the cancellation reason at 247 and
// the two currency codes at 253 and 259.
QStringList NcarBidSearchDefaultFields()
{
    QStringList out;
    for (const TZColumnDef &d : NcarBidSearchColumns())
        if (d.DefaultChosen)
            out << BuildColumnDefCaption(d);
    return out;
}

// Builds the part of the select list that depends on the user's choice, one line for each caption
// found, in the order of the captions and not of the catalogue. The language is used only for
// translated names, and the two texts only for the kind of a rate.
QString NcarBidSearchSelectList(const QStringList &chosenCaptions, int language, const QString &daily,
                                const QString &fixed)
{
    const NbCatalogue &c = nbCatalogue();
    // Makes an SQL string literal of a text from the caller, as these texts are written into the
    // statement and not bound as parameters. The escaping has to come before the outer quotes are
    // added, otherwise it would be applied to those as well.
    const auto quoted = [](const QString &text) { return u'\'' + EscapeSqlQuotes(text) + u'\''; };
    QString list;
    for (const QString &caption : chosenCaptions) {
        // Captions are the key of the choice, so two fields with the same caption could not be
        // told apart here; a new row needs a caption of its own.
        const int index = FindColumnDefByCaption(c.defs, caption);
        // A caption that is not in the catalogue is passed over without an error, and the result
        // simply has no column for it.
        if (index < 0)
            continue;
        const NbEntry &e = c.entries[size_t(index)];
        // Both vectors are read at the same place: the entry says how to select and the definition
        // gives the name under which the value comes back.
        const QString field = c.defs[size_t(index)].FieldName;
        switch (e.kind) {
        case NbExpr::Column:
            // The expression may be more than a column. LIST_PRICE_FULL_WITH_REG_NE adds the
            // registration tax through nvl, so a list price of 10000 with no tax stored gives
            // 10000; without the nvl the sum would be null.
            AddSelectColumn(list, e.expression, field, false);
            break;
        case NbExpr::Name:
            // The helper is given the field name along with the key, so the text it returns is
            // added as a whole and no separate name is passed, unlike in the other branches. This
            // is the only branch whose SQL changes with the language.
            AddSelectExpr(list, SqlParamsNameAs(e.table, e.expression, field, language), false);
            break;
        // The stored value is not selected as it is but decoded to the letter Y or N, so whoever
        // reads the result, such as the check box editor these fields carry, has to compare with
        // letters and not with the stored value.
        case NbExpr::Flag:
            AddSelectColumn(list, SqlDecode4(e.expression, QStringLiteral("NULL"), QStringLiteral("N"), QStringLiteral("Y")),
                            field, false);
            break;
        // With the rate 1.08 the DECODE falls through to the text for a fixed rate. All three
        // parts go in with a single arg call, which replaces the markers in one pass, so a percent
        // sign followed by a digit in a translated text is left alone.
        case NbExpr::Rate:
            // No rate, or a zero one, is the day's rate.
            AddSelectColumn(list,
                            QStringLiteral("DECODE(NVL(%1, 0), 0, %2, %3)").arg(e.expression, quoted(daily), quoted(fixed)),
                            field, false);
            break;
        // Adds nothing on purpose: OWN_ORDER_NUMBER and FACTORY_ORDER_NUMBER already stand in the
        // fixed head of the statement, and a line here would select them a second time. They are
        // in the catalogue so that they can be offered and chosen like the others.
        case NbExpr::Fixed:
            break;
        }
    }
    // Empty when nothing was chosen, or when the choice held only unknown captions and columns of
    // the fixed head, so the caller cannot count on at least one line when it joins this to the
    // rest of the statement.
    return list;
}

} // namespace qiro::vhc
