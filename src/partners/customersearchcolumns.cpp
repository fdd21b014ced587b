/*
 * Holds the table of the partner search's result columns and the questions asked about it: which
 * columns exist, which are offered, which are chosen at first and which rights open each one.
 * CatalogueColumnDefs turns the constant rows into column definitions whose ID is the row's index,
 * and CustomerSearchColumnDefs keeps that list for the whole run. Rights stay outside the
 * definitions: a position leads to a letter in the table, the letter to a list of rights, and a
 * callback of the caller tells which of these the user holds. The table's row order therefore
 * binds the definitions, the rights and the offered captions together.
 */
#include "partners/customersearchcolumns.h"

#include <algorithm>
#include <iterator>

namespace qiro::partners {

namespace {

using CscRow = TCatalogueRow;

// Field, caption (text id), width, editor, group prefix (text id), default, technical, rights.
const CscRow cscRows[] = {
    {"RECORD_MODIFY_DATE", "Módosítás dátum", 4000189, 110, "", "", 0, false, false, '-'},
    {"RECORD_MODIFY_USER_NAME", "Módosító ügyintéző", 4000190, 110, "", "", 0, false, false, '-'},
    {"RECORD_MODIFY_SITE_NAME", "Módosító telephely név", 4000191, 120, "", "", 0, false, false, '-'},
    {"RECORD_MODIFY_SITE_CODE", "Módosító telephely kód", 4000192, 120, "", "", 0, false, false, '-'},
    {"RECORD_CREATE_DATE", "Rögzítés dátum", 4000193, 110, "", "", 0, false, false, '-'},
    {"RECORD_CREATE_USER_NAME", "Rögzítő ügyintéző", 4000194, 110, "", "", 0, false, false, '-'},
    {"RECORD_CREATE_SITE_NAME", "Rögzítő telephely név", 4000195, 120, "", "", 0, false, false, '-'},
    {"RECORD_CREATE_SITE_CODE", "Rögzítő telephely kód", 4000196, 120, "", "", 0, false, false, '-'},
    {"RECORD_VALIDITY_DATE_TO", "Érvényes", 2102036, 110, "", "", 0, false, false, '-'},
    {"ID", "Azonosító (ID)", 4300484, 110, "", "", 0, false, false, 'A'},
    {"GUID", "Azonosító (GUID)", 4300485, 110, "", "", 0, false, false, 'A'},
    {"CODE", "Kód", 4200004, 110, "", "", 0, true, false, 'A'},
    {"TITLE", "Titulus", 4000198, 27, "", "", 0, true, false, 'B'},
    {"NAME", "Név", 4000199, 170, "", "", 0, true, false, 'B'},
    {"SUFFIX", "Utótag", 4000254, 27, "", "", 0, true, false, 'B'},
    {"POSTCODE", "Irányítószám", 4000200, 50, "", "", 0, true, false, 'B'},
    {"CITY", "Város", 4000201, 100, "", "", 0, true, false, 'B'},
    {"ADDRESS", "Cím", 4000202, 150, "", "", 0, true, false, 'B'},
    {"PHONE_ALL", "Telefon (mind)", 4000694, 150, "", "", 0, true, false, 'C'},
    {"EMAIL", "E-mail", 4000208, 100, "", "", 0, true, false, 'C'},
    {"MOBILE", "Mobil", 4000206, 100, "", "", 0, true, false, 'C'},
    {"PHONE", "Telefon", 4000205, 100, "", "", 0, true, false, 'C'},
    {"FAX", "Telefax", 4000207, 100, "", "", 0, false, false, 'C'},
    {"VIP", "Partner besorolása", 4000212, 100, "", "", 0, false, false, 'B'},
    {"MEMO", "Megjegyzés", 4000239, 100, "TcxMemoProperties", "", 0, true, false, 'B'},
    {"PERSON_NUMBER", "Személyi szám", 4000219, 100, "", "", 0, false, false, 'D'},
    {"IDENTITY_CARD_NUMBER", "Személyi igazolvány szám", 4000220, 100, "", "", 0, false, false, 'E'},
    {"TAX_NUMBER", "Adószám", 4000441, 100, "", "", 0, true, false, 'F'},
    {"EU_TAX_NUMBER", "Eu adószám", 4000222, 100, "", "", 0, true, false, 'F'},
    {"CORPORATE_ICO_NUMBER", "Cégjegyzékszám", 4000223, 100, "", "", 0, false, false, 'G'},
    {"BANK_ACCOUNT_NUMBER", "Bankszámlaszám", 4000224, 100, "", "", 0, false, false, 'H'},
    {"COUNTRY_CODE", "Ország", 4000203, 100, "", "", 0, false, false, 'B'},
    {"COUNTY", "Megye", 4000204, 100, "", "", 0, false, false, 'B'},
    {"WEB_ADDRESS", "Webcím", 4000209, 100, "", "", 0, false, false, 'C'},
    {"TYPE", "Partner típusa", 4000210, 100, "", "", 0, false, false, 'B'},
    {"GENDER", "Partner neme", 4000211, 100, "", "", 0, false, false, 'J'},
    {"SALUTATION", "Megszólítás", 4000213, 100, "", "", 0, false, false, 'C'},
    {"FORENAME", "Keresztnév", 4000214, 100, "", "", 0, false, false, 'C'},
    {"SURNAME", "Családi név", 4000215, 100, "", "", 0, false, false, 'C'},
    {"MOTHER_NAME", "Anyja neve", 4000218, 100, "", "", 0, false, false, 'E'},
    {"BIRTH_NAME", "Születési név", 4000217, 100, "", "", 0, false, false, 'K'},
    {"BIRTH_PLACE", "Születés helye", 4000227, 100, "", "", 0, false, false, 'E'},
    {"BIRTH_DATE", "Születés ideje", 4000228, 100, "", "", 0, false, false, 'E'},
    {"BIRTHDAY", "Születésnap", 4000229, 100, "", "", 0, false, false, 'J'},
    {"NAMEDAY", "Névnap", 4000230, 100, "", "", 0, false, false, 'J'},
    {"POSITION", "Beosztás", 4000225, 100, "", "", 0, false, false, 'J'},
    {"JOB", "Foglalkozás", 4000226, 100, "", "", 0, false, false, 'J'},
    {"FLEET_CUSTOMER", "Flottás ügyfél", 4000231, 100, "TcxCheckBoxProperties", "Flotta adatok", 1011072, false, false, 'H'},
    {"FLEET_CODE", "Flottakód", 4000232, 100, "", "Flotta adatok", 1011072, false, false, 'H'},
    {"DRIVING_LICENCE_NUMBER", "Vezetői engedély - sorszám", 4000233, 100, "", "", 0, false, false, 'L'},
    {"DRIVING_LICENCE_ISSUED_BY", "Vezetői engedély - Kibocsátó hatóság", 4000234, 100, "", "", 0, false, false, 'L'},
    {"DRIVING_LICENCE_ISSUE_DATE", "Vezetői engedély - Kibocsátási dátum", 4000235, 100, "", "", 0, false, false, 'L'},
    {"DRIVING_LICENCE_VALIDITY_DATE", "Vezetői engedély - Érvényességi idő", 4000236, 100, "", "", 0, false, false, 'L'},
    {"APPROACH", "Kapcsolat viszony", 4000237, 100, "", "", 0, false, false, 'J'},
    {"CUPID_ID", "CUPID ID", 4000238, 100, "", "", 0, false, false, 'C'},
    {"DEF_CURRENCY", "Alapértelmezett devizanem", 4000240, 100, "", "", 0, false, false, 'H'},
    {"DEF_PAYMENT_TYPE", "Alapértelmezett fizetési mód", 4000241, 100, "", "", 0, false, false, 'M'},
    {"DEF_PAYMENT_INDICATOR", "Alapértelmezett fizetési mód használata", 4000242, 100, "TcxCheckBoxProperties", "", 0, false, false, 'M'},
    {"DEF_PAYMENT_DEADLINE", "Alapértelmezett fizetési határidő (nap)", 4000243, 100, "TcxCurrencyEditProperties", "", 0, false, false, 'M'},
    {"DEF_DELIVERY_DEADLINE", "Alapértelmezett szállítási idő (nap)", 4000244, 100, "TcxCurrencyEditProperties", "", 0, false, false, 'H'},
    {"DEF_VOUCHER_LANGUAGE", "Alapértelmezett bizonylati nyelv", 4000245, 100, "", "", 0, false, false, 'H'},
    {"STOCK_ADV_PAYMENT_NOT_REQ", "Raktár rendelés előleg NEM kell", 4000249, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"SERVICE_ADV_PAYMENT_NOT_REQ", "Szerviz rendelés előleg NEM kell", 4000250, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"TAX_REFUND", "Áfa visszaigénylő", 4000251, 100, "TcxCheckBoxProperties", "", 0, false, false, '-'},
    {"GATHERER_INVOICE_AVAILABLE", "Gyűjtő számla eng.", 4000252, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"SHIPMENT_NOTE_WITHOUT_PRICE", "Szállítólevél ár nélkül", 4000253, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"DELETED_IND", "Törölt", 4000256, 100, "TcxCheckBoxProperties", "", 0, false, false, '-'},
    {"INACTIVE_IND", "Inaktív", 4000257, 100, "TcxCheckBoxProperties", "", 0, false, false, '-'},
    {"CUS_SITE_NAME", "\"Telephelyi ügyfél\" név", 4000258, 100, "", "", 0, false, false, '-'},
    {"CUS_SITE_CODE", "\"Telephelyi ügyfél\" kód", 4000259, 100, "", "", 0, false, false, '-'},
    {"PROBLEMATIC_FLAG", "Problémás partner", 4000652, 100, "TcxCheckBoxProperties", "", 0, false, false, 'J'},
    {"MOVED_FLAG", "Lakcímet változtatott", 4000653, 100, "TcxCheckBoxProperties", "", 0, false, false, 'J'},
    {"DEAD_FLAG", "Elhunyt", 4000654, 100, "TcxCheckBoxProperties", "", 0, false, false, 'J'},
    {"CREDIT_MONITORING_DISABLED", "Hitelkeret figyelés tiltott", 4300128, 100, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"STOCK_SERVICE_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Raktár/Szerviz)", 4300142, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"STOCK_SERVICE_CREDIT_AMOUNT", "Hitelkeret (Raktár/Szerviz)", 4000662, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"STOCK_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Raktári)", 4300143, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"STOCK_CREDIT_AMOUNT", "Hitelkeret (Raktári)", 4000246, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"SERVICE_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Szerviz)", 4300144, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"SERVICE_CREDIT_AMOUNT", "Hitelkeret (Szerviz)", 4000247, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"VEHICLE_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Jármű)", 4300145, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"VEHICLE_CREDIT_AMOUNT", "Hitelkeret (Jármű)", 4000248, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'N'},
    {"PDP_STATEMENT_EXISTS", "Nyilatkozott", 4000730, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_ENABLE_DATA_TRANSMISSION", "Hozzájárul az adatok adatfeldolgozóhoz való továbbításához", 4000732, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_MARKETING_POSTAL", "Marketing kommunikáció - Postai levél", 4000709, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_MARKETING_EMAIL", "Marketing kommunikáció - E-mail", 4000710, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_MARKETING_PHONE", "Marketing kommunikáció - Telefon", 4000711, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_MARKETING_FAX", "Marketing kommunikáció - Telefax", 4000712, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_MARKETING_ZIZ", "Marketing kommunikáció - ZIZ / MMS", 4000713, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_MARKETING_SOCIAL", "Marketing kommunikáció - Közösségi média", 2060404, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_NON_MARKETING_POSTAL", "NEM Marketing kommunikáció - Postai levél", 4000714, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_NON_MARKETING_EMAIL", "NEM Marketing kommunikáció - E-mail", 4000715, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_NON_MARKETING_PHONE", "NEM Marketing kommunikáció - Telefon", 4000716, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_NON_MARKETING_FAX", "NEM Marketing kommunikáció - Telefax", 4000717, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_NON_MARKETING_ZIZ", "NEM Marketing kommunikáció - ZIZ / MMS", 4000718, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_NON_MARKETING_SOCIAL", "NEM Marketing kommunikáció - Közösségi média", 2060403, 100, "TcxCheckBoxProperties", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_LICENCE_BEGIN_DATE", "Engedélyezés dátum", 2060400, 100, "", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_LICENCE_END_DATE", "Érvényesség dátum", 2060401, 100, "", "Adatkezelés", 4000719, false, false, 'B'},
    {"PDP_LICENCE_REVOCATION_DATE", "Engedély visszavonás dátum", 2060402, 100, "", "Adatkezelés", 4000719, false, false, 'B'},
    {"LIC_PLATE_NUM", "Rendszám", 2200120, 90, "", "Jármű", 4300016, false, false, '-'},
    {"VIN_NUMBER", "Alvázszám", 1004250, 150, "", "Jármű", 4300016, false, false, '-'},
    {"VHC_DESCRIPTION", "Jármű leírás", 2205362, 130, "", "Jármű", 4300016, false, false, '-'},
    {"VEHICLE_CLASS", "Jármű jelleg", 2205254, 100, "", "Jármű", 4300016, false, false, '-'},
    {"CARTYPE_DESC", "Beírt modell", 2204927, 70, "", "Jármű", 4300016, false, false, '-'},
    {"BRAND", "Gyártmány", 2204675, 65, "", "Jármű", 4300016, false, false, '-'},
    {"MODEL", "Model", 1008314, 65, "", "Jármű", 4300016, false, false, '-'},
    {"MODEL_YEAR", "Model év", 1010142, 65, "", "Jármű", 4300016, false, false, '-'},
    {"TYPE", "Felszereltség", 1000704, 80, "", "Jármű", 4300016, false, false, '-'},
    {"DESIGN", "Kivitel", 1004517, 80, "", "Jármű", 4300016, false, false, '-'},
    {"MOTORTYPE", "Motortipus", 1006065, 80, "", "Jármű", 4300016, false, false, '-'},
    {"COLOR", "Szín", 1004324, 80, "", "Jármű", 4300016, false, false, '-'},
    {"CARPET", "Kárpit", 1010219, 80, "", "Jármű", 4300016, false, false, '-'},
    {"EXTRA", "Extrák", 2204676, 80, "", "Jármű", 4300016, false, false, '-'},
    {"MOTOR_SERIAL", "Motorszám", 1004066, 80, "", "Jármű", 4300016, false, false, '-'},
    {"RADIO_NUMBER", "Rádió kód", 2204932, 70, "", "Jármű", 4300016, false, false, '-'},
    {"KEY_NUMBER", "Kulcs kód", 2204933, 70, "", "Jármű", 4300016, false, false, '-'},
    {"CARD_NUMBER", "Kártya kód", 2204934, 70, "", "Jármű", 4300016, false, false, '-'},
    {"WHEEL_MATRIX_NUMBER", "Kerék mátrix kód", 2204935, 70, "", "Jármű", 4300016, false, false, '-'},
    {"VEHICLE_LICENCE_NUMBER", "Forg.eng.szám", 2204936, 70, "", "Jármű", 4300016, false, false, '-'},
    {"GREEN_CARD_NUMBER", "Zöldkártya szám", 2204937, 70, "", "Jármű", 4300016, false, false, '-'},
    {"FIRST_INSTALL_DATE", "Első üz.hely.", 2204940, 70, "", "Jármű", 4300016, false, false, '-'},
    {"CAR_VALID", "Műszaki érv.", 2204941, 70, "", "Jármű", 4300016, false, false, '-'},
    {"GREEN_VALID", "Zöldkártya érv.", 2204942, 70, "", "Jármű", 4300016, false, false, '-'},
    {"GUARANTEE_VALIDITY_DATE", "Gyári (teljeskörű) garancia érv.", 2205631, 70, "", "Jármű", 4300016, false, false, '-'},
    {"EXTRA_GAR_DATE", "Extra garancia érv.", 1011712, 70, "", "Jármű", 4300016, false, false, '-'},
    {"ASSISTANCE_DATE", "Assistance érv.", 1011713, 70, "", "Jármű", 4300016, false, false, '-'},
    {"MASS", "Saját tömeg", 2204944, 70, "", "Jármű", 4300016, false, false, '-'},
    {"MASS_TOTAL", "Max. tömeg", 2204945, 70, "", "Jármű", 4300016, false, false, '-'},
    {"NUMBER_OF_PASSENGERS", "Száll.szem.szám.", 2204946, 70, "", "Jármű", 4300016, false, false, '-'},
    {"ENVIRONMENT_RATE", "Környezetv. oszt.", 2204947, 70, "", "Jármű", 4300016, false, false, '-'},
    {"EUROTAX_CODE", "Eurotax kód", 2204948, 70, "", "Jármű", 4300016, false, false, '-'},
    {"ENGINE_CYLINDER_CAPACITY", "Ccm", 4000929, 70, "", "Jármű", 4300016, false, false, '-'},
    {"ENGINE_POWER_KW", "Telj.(KW)", 2204951, 70, "", "Jármű", 4300016, false, false, '-'},
    {"FUEL_DESC", "Üzemanyag", 2204949, 70, "", "Jármű", 4300016, false, false, '-'},
    {"FUEL_TANK_CAPACITY", "Üa. tank", 2204952, 70, "", "Jármű", 4300016, false, false, '-'},
    {"FUEL_CONSUMPTION_COMBINED", "Átlagfogy.", 2204953, 70, "", "Jármű", 4300016, false, false, '-'},
    {"PRODUCT_DATE", "Gyártási év", 2204938, 70, "", "Jármű", 4300016, false, false, '-'},
    {"SALE_DATE", "Eladás dátum", 2204939, 70, "", "Jármű", 4300016, false, false, '-'},
    {"CAR_MEMO", "Megjegyzés", 2204954, 70, "TcxMemoProperties", "Jármű", 4300016, false, false, '-'},
    {"AVARAGE_USAGE", "Átl. km/év", 2204955, 70, "", "Jármű", 4300016, false, false, '-'},
    {"SERVICE_TIME", "Szerviz ciklus (Km)", 2204956, 70, "", "Jármű", 4300016, false, false, '-'},
    {"SERVICE_TIME_YEAR", "Szerviz ciklus (Év)", 2204957, 70, "", "Jármű", 4300016, false, false, '-'},
    {"FCJ_CARTYPE_DESC", "FCJ gk.típus", 2205396, 100, "", "Jármű", 4300016, false, false, '-'},
    {"STOCK_TYPE_DESC", "Készlettípus", 2205397, 100, "", "Jármű", 4300016, false, false, '-'},
    {"CORROSION_GUARANTEE_DATE", "Korrózió elleni garancia érv.", 2205632, 70, "", "", 0, false, false, '-'},
    {"VHC_LAST_SERVICE_VISITDATE", "Utolsó szervíz dátum", 2204816, 110, "", "Jármű", 4300016, false, false, '-'},
    {"NEXT_REVISION_DATE", "Következő revízió", 2205995, 70, "", "Jármű", 4300016, false, false, '-'},
    {"ODOMETER_READING", "Km.", 1004070, 70, "", "Jármű", 4300016, false, false, '-'},
    {"VEHICLE_REGISTRATION_CARD_NUM", "Törzskönyvi szám", 4000692, 110, "", "Jármű", 4300016, false, false, '-'},
    {"NEXT_REVISION_NAME", "Következő revízió neve", 2002676, 110, "", "Jármű", 4300016, false, false, '-'},
    {"NEXT_REVISION_MEMO", "Következő revízió megjegyzés", 2002677, 110, "TcxMemoProperties", "Jármű", 4300016, false, false, '-'},
    {"ENGINE_POWER_PS", "Telj.(LE)", 4000930, 70, "", "Jármű", 4300016, false, false, '-'},
    {"ENGINE_TORQUE", "Nyomaték", 4000931, 70, "", "Jármű", 4300016, false, false, '-'},
    {"NUMBER_OF_SEATS", "Ülések száma", 4000932, 70, "", "Jármű", 4300016, false, false, '-'},
    {"NUMBER_OF_STANDING_PLACE", "Állóhelyek száma", 4000933, 70, "", "Jármű", 4300016, false, false, '-'},
    {"NUMBER_OF_OWNERS", "Tulaj.szám", 4000934, 70, "", "Jármű", 4300016, false, false, '-'},
    {"GROSS_TRAIN_MASS", "Járműszer.max. tömeg", 4000936, 70, "", "Jármű", 4300016, false, false, '-'},
    {"INVOICE_AMOUNT_NETTO", "Forgalom összeg (nettó)", 4000707, 100, "TcxCalcEditProperties", "Vásárlások", 2102059, false, false, 'P'},
    {"CUS_ALERT_DESC", "Figyelmeztetés", 2102188, 120, "", "", 0, false, false, '-'},
    {"EXCISE_NUMBER", "Jövedéki engedélyszám", 4000046, 150, "", "", 0, false, false, 'G'},
    {"CONTRACTOR_LICENSE_NUMBER", "Vállalkozói igazolvány szám", 4000074, 150, "", "", 0, false, false, 'D'},
    {"BUSINESS_LICENSE_NUMBER", "Működési engedély szám", 4000181, 150, "", "", 0, false, false, 'G'},
    {"GROUP_TAX_NUMBER", "Csoportazonosító szám", 4300282, 150, "", "", 0, false, false, 'G'},
    {"TAX_IDENTIFICATION_NUMBER", "Adóazonosító jel", 4300283, 150, "", "", 0, false, false, 'D'},
    {"EXHAUST_EMISSION_STANDARD", "Kipufogógáz norma", 4300451, 70, "", "Jármű", 4300016, false, false, '-'},
    {"SHIPMENT_FILE_FORMAT", "Elektronikus szállítólevél formátum", 1012815, 150, "", "", 0, false, false, 'H'},
    {"AUTO_SHIPMENT", "Elektronikus szállítólevél automatikusan", 1012816, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"TAX_STOCK_PLACE", "Adóraktár helye", 4300482, 150, "", "", 0, false, false, 'H'},
    {"VAL_TAX_NUM_VALIDATION_DATE", "Validálás dátum", 4300499, 110, "", "Online adószám validálás", 4300498, false, false, '-'},
    {"VAL_TAX_NUM_VALIDATION_RESULT", "Validálás eredmény", 4300500, 110, "", "Online adószám validálás", 4300498, false, false, '-'},
    {"VAL_TAX_NUM_VALIDATION_STATUS", "Validálás státusz", 4300501, 110, "", "Online adószám validálás", 4300498, false, false, '-'},
    {"VAL_TAX_NUM_APPROVAL_DATE", "Jóváhagyás dátum", 4300502, 110, "", "Online adószám validálás", 4300498, false, false, '-'},
    {"VAL_TAX_NUM_APPROVAL_USER_NAME", "Jóváhagyó ügyintéző", 4300503, 110, "", "Online adószám validálás", 4300498, false, false, '-'},
    {"THIRD_COUNTRY_TAX_NUMBER", "Harmadik országbeli adószám", 4000400, 100, "", "", 0, true, false, 'F'},
    {"CUS_ORIGIN_TYPE", "Partner eredete", 2060598, 150, "", "", 0, false, false, '-'},
    {"CUS_ORIGIN_REASON", "Partner eredete oka", 2060599, 150, "", "", 0, false, false, '-'},
    {"INVOICE_FILE_FORMAT_ID", "e-invoice mail format", 1011585, 100, "", "", 0, true, false, '-'},
    {"inv_transmission_desc", "Számla kézbesítési mód", 1013336, 150, "", "", 0, true, false, '-'},
    {"CUS_ID", "RHC_CUS_ID", 0, 60, "", "", 0, false, true, '-'},
    {"CUS_NAME", "RHC_CUS_NAME", 0, 60, "", "", 0, false, true, '-'},
    {"INACTIVE", "RHC_INACTIVE", 0, 60, "", "", 0, false, true, '-'},
};

// Compilation stops when a row is added or removed without changing CustomerSearchColumnCount,
// which SearchColumnRightsLetter uses as its bound on this table. The check sees only the number
// of rows, not their order: two swapped rows still compile but change what a stored position
// means. The technical rows stand last, so a position among the offered columns equals the
// position in the table; a technical row placed earlier would shift every offered column after it.
static_assert(sizeof(cscRows) / sizeof(cscRows[0]) == CustomerSearchColumnCount);

} // namespace

// Works on any array of catalogue rows, not only on the table above, so the count has to come from
// the caller and must not exceed the array. A count of 0 gives an empty list without touching the
// pointer. The rights letter is not carried over into the definition; whoever needs it asks by
// position.
std::vector<TZColumnDef> CatalogueColumnDefs(const TCatalogueRow *rows, size_t count)
{
    std::vector<TZColumnDef> out;
    // The final size is known, so the vector allocates once instead of moving its strings while it
    // grows.
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const TCatalogueRow &r = rows[i];
        TZColumnDef d;
        // The index is the only unique key of a definition. Field names repeat: "TYPE" stands once
        // for the partner's type and once for the vehicle's equipment, so a lookup by FieldName
        // alone can hit the wrong column.
        d.ID = int(i);
        // Field and editor names are plain ASCII, for which Latin-1 decoding is exact.
        d.FieldName = QString::fromLatin1(r.field);
        // Captions carry accented Hungarian letters, which take two bytes each in UTF-8. Read as
        // Latin-1, "Kód" would come out with four characters instead of three.
        d.Caption = QString::fromUtf8(r.caption);
        d.CaptionId = r.captionId;
        d.Width = r.width;
        d.DefaultChosen = r.chosen;
        // The flag keeps a column out of both caption lists below, while its definition stays in
        // the catalogue with its own ID.
        d.AlwaysHidden = r.technical;
        d.EditorClassName = QString::fromLatin1(r.editor);
        // The group tells equal captions apart: "Megjegyzés" is the caption of both MEMO and
        // CAR_MEMO, and only the latter has the group "Jármű". An empty group with id 0 means that
        // the column has no prefix.
        d.GroupText = QString::fromUtf8(r.group);
        d.GroupTextId = r.groupId;
        out.push_back(d);
    }
    return out;
}

// Callers get a reference to one shared list, which stays valid until the program ends and must
// not be changed by any of them.
const std::vector<TZColumnDef> &CustomerSearchColumnDefs()
{
    // Built at the first call and reused afterwards; C++ runs the initialisation of a local static
    // once even when several threads arrive together. The size comes from the array itself, so it
    // cannot differ from the rows.
    static const std::vector<TZColumnDef> defs = CatalogueColumnDefs(cscRows, std::size(cscRows));
    return defs;
}

// Reads the letter straight from the table, so the position is the catalogue's ID and not the
// place of a column in some grid or in a filtered list. Position 25, PERSON_NUMBER, gives 'D'.
char SearchColumnRightsLetter(int position)
{
    // The bounds are tested before the array is indexed, so -1 for "no column" or 181 is a valid
    // question. The answer is then the same '-' that columns without a rights rule have.
    if (position < 0 || position >= CustomerSearchColumnCount)
        return '-';
    return cscRows[position].rights;
}

// Each list is an "any of" list: one right out of it is enough, and their order does not change
// the answer. A letter stands for a set of rights and not for a subject, so columns from different
// parts of the card share one. A new letter in the table needs its own case here, or it falls to
// the default and asks for no right.
QStringList SearchColumnRights(char letter)
{
    // These five rights recur in several of the lists; naming them once keeps the spelling equal
    // in all of them. A right that belongs to a single letter is written in its case.
    const QString basic = QStringLiteral("cus_gdpr_basic_doc_data_read");
    const QString sales = QStringLiteral("cus_gdpr_sales_contact_read");
    const QString contract = QStringLiteral("cus_gdpr_contract_data_read");
    const QString prop = QStringLiteral("cus_gdpr_prop_sale_data_read");
    const QString ident = QStringLiteral("customer_ident_edit");
    switch (letter) {
    // The identifiers ID, GUID and CODE have the widest list: besides the three reading rights,
    // the right to edit the code or the identifying data opens them too.
    case 'A':
        return {basic, sales, contract, QStringLiteral("customer_code_edit"), ident};
    // Name and address columns share this list with the data-protection consents, so a change here
    // opens or closes both.
    case 'B':
        return {basic, sales, contract};
    // Contact data leaves out the basic right: a user who holds only that one sees NAME, which is
    // under 'B', but neither FORENAME nor EMAIL.
    case 'C':
        return {sales, contract};
    case 'D':
        return {prop, ident};
    // The date of birth falls here, while BIRTHDAY is under 'J' and opens with the sales right
    // instead.
    case 'E':
        return {prop};
    // The list of 'B' with the identity right added, so a user who may only edit identifying data
    // sees the tax numbers but not the name columns.
    case 'F':
        return {basic, sales, contract, ident};
    case 'G':
        return {contract, ident};
    case 'H':
        return {contract};
    case 'J':
        return {sales};
    // BIRTH_NAME alone uses this letter; it opens with the contract right as well, unlike the
    // mother's name under 'E'.
    case 'K':
        return {contract, prop};
    case 'L':
        return {QStringLiteral("cus_gdpr_drv_lic_data_read")};
    // The default payment columns open also for a user who may change the payment type, even
    // without the right to read contract data. The delivery deadline beside them in the table is
    // under 'H' and does not.
    case 'M':
        return {contract, QStringLiteral("customer_paytype_change")};
    // Either credit right is enough on its own, for the amounts and for the switches that turn the
    // monitoring off.
    case 'N':
        return {contract, QStringLiteral("cust_credit"), QStringLiteral("cust_credit_view")};
    case 'P':
        return {QStringLiteral("cus_ballance")};
    // '-' ends here, as does a letter without a case. The empty list means that no right is
    // required, not that no right would do.
    default:
        return {};
    }
}

// Takes the letter itself, so catalogues with their own rows can apply the same rule. With only
// customer_ident_edit held, 'F' is allowed and 'B' is not. The callback is asked right by right
// until one is held, so it should not show a message of its own for a missing right.
bool IsRightsLetterAllowed(char letter, const std::function<bool(const QString &)> &hasRight)
{
    const QStringList rights = SearchColumnRights(letter);
    // The test for an empty list is needed because std::any_of over nothing is false, which would
    // hide every column marked '-'. It also means that the callback is not called for these
    // columns; for the others it must hold a function, since calling an empty std::function
    // throws.
    return rights.isEmpty() || std::any_of(rights.begin(), rights.end(), hasRight);
}

// Goes from the position to the letter, from there to the rights, and then asks the callback. For
// position 25 the letter is 'D', so the column shows when the user holds
// cus_gdpr_prop_sale_data_read or customer_ident_edit.
bool IsSearchColumnAllowed(int position, const std::function<bool(const QString &)> &hasRight)
{
    return IsRightsLetterAllowed(SearchColumnRightsLetter(position), hasRight);
}

// Yields captions rather than positions or field names, so the result has to be matched against
// captions made by the same BuildColumnDefCaption. Rights play no part here: a chosen column that
// the user may not see is still in the list, and the caller has to ask IsSearchColumnAllowed for
// it. The first entry is that of CODE, at position 11, because the rows before it are not chosen.
QStringList DefaultSearchFieldChoice()
{
    QStringList out;
    for (const TZColumnDef &d : CustomerSearchColumnDefs())
        if (d.DefaultChosen && !d.AlwaysHidden)
            out << BuildColumnDefCaption(d);
    return out;
}

// The index of a caption in this list is the position that a saved field choice stores. The list
// must therefore not be sorted or thinned out by rights before such positions are applied. With
// three technical rows among the 181 it has 178 entries.
QStringList OfferedSearchFieldCaptions()
{
    QStringList out;
    // Walks the catalogue from 0 upwards; the order of the output comes from this loop alone.
    for (const TZColumnDef &d : CustomerSearchColumnDefs())
        if (!d.AlwaysHidden)
            out << BuildColumnDefCaption(d);
    return out;
}

} // namespace qiro::partners
