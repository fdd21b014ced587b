/*
 * Builds and runs two SQL queries on a partner's past, the change history from CUSTOMER_HISTORY
 * and the merge history from cus_osszevez, and shows either one in the same form. The catalogues
 * chRows and chMergeRows drive both: their captions fill the field list, and their entries give
 * the grid columns and the select expressions. m_merges picks the catalogue, the query and the
 * labels. The constructor fills the field choice, builds the columns and applies a default saved
 * set; showEvent then queues a first search if a partner is known. Editing a filter closes the
 * rows, so old results do not stand beside new criteria.
 */
#include "partners/customerhistory.h"
#include "partners/customerpages.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zduallist.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/sqlbuilders.h"
#include "framework/sessionvalues.h"
#include "partners/customersearchcolumns.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

namespace qiro::partners {

namespace {

using ChRow = TCatalogueRow;

// A saved field choice stores positions, so the order is part of the format. The
// rights letters are the partner search's (the same data-protection read rights).
const ChRow chRows[] = {
    {"CHRONOLOGICAL_ORDER", "Időrendi sorrend", -30000, 100, "", "", 0, true, false, '-'},
    {"RECORD_MODIFY_DATE", "Módosítás dátum", 4000189, 110, "", "", 0, true, false, '-'},
    {"RECORD_MODIFY_USER_NAME", "Módosító ügyintéző", 4000190, 110, "", "", 0, true, false, '-'},
    {"RECORD_MODIFY_SITE_NAME", "Módosító telephely név", 4000191, 120, "", "", 0, true, false, '-'},
    {"RECORD_MODIFY_SITE_CODE", "Módosító telephely kód", 4000192, 120, "", "", 0, false, false, '-'},
    {"RECORD_CREATE_DATE", "Rögzítés dátum", 4000193, 110, "", "", 0, true, false, '-'},
    {"RECORD_CREATE_USER_NAME", "Rögzítő ügyintéző", 4000194, 110, "", "", 0, true, false, '-'},
    {"RECORD_CREATE_SITE_NAME", "Rögzítő telephely név", 4000195, 120, "", "", 0, false, false, '-'},
    {"RECORD_CREATE_SITE_CODE", "Rögzítő telephely kód", 4000196, 120, "", "", 0, false, false, '-'},
    {"MERGED", "Összevezetett rekord", 4000266, 120, "TcxCheckBoxProperties", "", 0, false, false, '-'},
    {"MERGED_DATE", "Összevezetés dátum", 4000260, 110, "", "", 0, false, false, '-'},
    {"CODE", "Partner kód", 4200004, 80, "", "", 0, true, false, 'B'},
    {"TITLE", "Titulus", 4000198, 80, "", "", 0, true, false, 'B'},
    {"NAME", "Név", 4000199, 110, "", "", 0, true, false, 'B'},
    {"POSTCODE", "Irányítószám", 4000200, 50, "", "", 0, true, false, 'B'},
    {"CITY", "Város", 4000201, 100, "", "", 0, true, false, 'B'},
    {"ADDRESS", "Cím", 4000202, 150, "", "", 0, true, false, 'B'},
    {"COUNTRY_CODE", "Ország", 4000203, 100, "", "", 0, true, false, 'B'},
    {"COUNTY", "Megye", 4000204, 100, "", "", 0, true, false, 'B'},
    {"PHONE", "Telefon", 4000205, 100, "", "", 0, true, false, 'C'},
    {"MOBILE", "Mobil", 4000206, 100, "", "", 0, true, false, 'C'},
    {"FAX", "Telefax", 4000207, 100, "", "", 0, true, false, 'C'},
    {"EMAIL", "E-mail", 4000208, 100, "", "", 0, true, false, 'C'},
    {"WEB_ADDRESS", "Webcím", 4000209, 100, "", "", 0, true, false, 'C'},
    {"TYPE", "Partner típusa", 4000210, 100, "", "", 0, true, false, 'B'},
    {"GENDER", "Partner neme", 4000211, 100, "", "", 0, false, false, 'J'},
    {"VIP", "Partner besorolása", 4000212, 100, "", "", 0, false, false, 'B'},
    {"SALUTATION", "Megszólítás", 4000213, 100, "", "", 0, false, false, 'C'},
    {"FORENAME", "Keresztnév", 4000214, 100, "", "", 0, false, false, 'C'},
    {"SURNAME", "Családi név", 4000215, 100, "", "", 0, false, false, 'C'},
    {"BIRTH_NAME", "Születési név", 4000217, 100, "", "", 0, true, false, 'K'},
    {"MOTHER_NAME", "Anyja neve", 4000218, 100, "", "", 0, true, false, 'E'},
    {"PERSON_NUMBER", "Személyi szám", 4000219, 100, "", "", 0, true, false, 'E'},
    {"IDENTITY_CARD_NUMBER", "Személyi igazolvány szám", 4000220, 100, "", "", 0, true, false, 'E'},
    {"TAX_NUMBER", "Adószám", 4000441, 100, "", "", 0, true, false, 'B'},
    {"EU_TAX_NUMBER", "Eu adószám", 4000222, 100, "", "", 0, true, false, 'H'},
    {"CORPORATE_ICO_NUMBER", "Cégjegyzékszám", 4000223, 100, "", "", 0, true, false, 'H'},
    {"BANK_ACCOUNT_NUMBER", "Bankszámlaszám", 4000224, 100, "", "", 0, false, false, 'H'},
    {"POSITION", "Beosztás", 4000225, 100, "", "", 0, false, false, 'J'},
    {"JOB", "Foglalkozás", 4000226, 100, "", "", 0, false, false, 'J'},
    {"BIRTH_PLACE", "Születés helye", 4000227, 100, "", "", 0, false, false, 'E'},
    {"BIRTH_DATE", "Születés ideje", 4000228, 100, "", "", 0, false, false, 'E'},
    {"BIRTHDAY", "Születésnap", 4000229, 100, "", "", 0, false, false, 'J'},
    {"NAMEDAY", "Névnap", 4000230, 100, "", "", 0, false, false, 'J'},
    {"FLEET_CUSTOMER", "Flottás ügyfél", 4000231, 100, "TcxCheckBoxProperties", "Flotta adatok", 1011072, false, false, 'H'},
    {"FLEET_CODE", "Flottakód", 4000232, 100, "", "Flotta adatok", 1011072, false, false, 'H'},
    {"DRIVING_LICENCE_NUMBER", "Vezetői engedély - sorszám", 4000233, 100, "", "", 0, false, false, 'L'},
    {"DRIVING_LICENCE_ISSUED_BY", "Vezetői engedély - Kibocsátó hatóság", 4000234, 100, "", "", 0, false, false, 'L'},
    {"DRIVING_LICENCE_ISSUE_DATE", "Vezetői engedély - Kibocsátási dátum", 4000235, 100, "", "", 0, false, false, 'L'},
    {"DRIVING_LICENCE_VALIDITY_DATE", "Vezetői engedély - Érvényességi idő", 4000236, 100, "", "", 0, false, false, 'L'},
    {"APPROACH", "Kapcsolat viszony", 4000237, 100, "", "", 0, false, false, 'J'},
    {"CUPID_ID", "CUPID ID", 4000238, 100, "", "", 0, false, false, 'C'},
    {"MEMO", "Megjegyzés", 4000239, 100, "", "", 0, false, false, 'B'},
    {"DEF_CURRENCY", "Alapértelmezett devizanem", 4000240, 100, "", "", 0, false, false, 'H'},
    {"DEF_PAYMENT_TYPE", "Alapértelmezett fizetési mód", 4000241, 100, "", "", 0, false, false, 'H'},
    {"DEF_PAYMENT_INDICATOR", "Alapértelmezett fizetési mód használata", 4000242, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"DEF_PAYMENT_DEADLINE", "Alapértelmezett fizetési határidő (nap)", 4000243, 100, "TcxCurrencyEditProperties", "", 0, false, false, 'H'},
    {"DEF_DELIVERY_DEADLINE", "Alapértelmezett szállítási idő (nap)", 4000244, 100, "TcxCurrencyEditProperties", "", 0, false, false, 'H'},
    {"DEF_VOUCHER_LANGUAGE", "Alapértelmezett bizonylati nyelv", 4000245, 100, "", "", 0, false, false, 'H'},
    {"STOCK_ADV_PAYMENT_NOT_REQ", "Raktár rendelés előleg NEM kell", 4000249, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"SERVICE_ADV_PAYMENT_NOT_REQ", "Szerviz rendelés előleg NEM kell", 4000250, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"TAX_REFUND", "Áfa visszaigénylő", 4000251, 100, "TcxCheckBoxProperties", "", 0, false, false, '-'},
    {"GATHERER_INVOICE_AVAILABLE", "Gyűjtő számla eng.", 4000252, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"SHIPMENT_NOTE_WITHOUT_PRICE", "Szállítólevél ár nélkül", 4000253, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"DELETED", "Törölt", 4000256, 100, "TcxCheckBoxProperties", "", 0, true, false, '-'},
    {"INACTIVE", "Inaktív", 4000257, 100, "TcxCheckBoxProperties", "", 0, true, false, '-'},
    {"CUS_SITE_NAME", "\"Telephelyi ügyfél\" név", 4000258, 100, "", "", 0, true, false, '-'},
    {"CUS_SITE_CODE", "\"Telephelyi ügyfél\" kód", 4000259, 100, "", "", 0, true, false, '-'},
    {"PROBLEMATIC_FLAG", "Problémás partner", 4000652, 100, "TcxCheckBoxProperties", "", 0, false, false, 'J'},
    {"MOVED_FLAG", "Lakcímet változtatott", 4000653, 100, "TcxCheckBoxProperties", "", 0, false, false, 'J'},
    {"DEAD_FLAG", "Elhunyt", 4000654, 100, "TcxCheckBoxProperties", "", 0, false, false, 'J'},
    {"CREDIT_MONITORING_DISABLED", "Hitelkeret figyelés tiltott", 4300128, 100, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"STOCK_SERVICE_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Raktár/Szerviz)", 4300142, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"STOCK_SERVICE_CREDIT_AMOUNT", "Hitelkeret (Raktár/Szerviz)", 4000662, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"STOCK_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Raktári)", 4300143, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"STOCK_CREDIT_AMOUNT", "Hitelkeret (Raktári)", 4000246, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"SERVICE_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Szerviz)", 4300144, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"SERVICE_CREDIT_AMOUNT", "Hitelkeret (Szerviz)", 4000247, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"VEHICLE_CREDIT_DISABLED", "Hitelkeret figyelés tiltott (Jármű)", 4300145, 150, "TcxCheckBoxProperties", "Hitelkeretek", 1005083, false, false, 'H'},
    {"VEHICLE_CREDIT_AMOUNT", "Hitelkeret (Jármű)", 4000248, 100, "TcxCurrencyEditProperties", "Hitelkeretek", 1005083, false, false, 'H'},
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
    {"EXCISE_NUMBER", "Jövedéki engedélyszám", 4000046, 150, "", "", 0, false, false, 'H'},
    {"CONTRACTOR_LICENSE_NUMBER", "Vállalkozói igazolvány szám", 4000074, 150, "", "", 0, false, false, 'E'},
    {"BUSINESS_LICENSE_NUMBER", "Működési engedély szám", 4000181, 150, "", "", 0, false, false, 'H'},
    {"GROUP_TAX_NUMBER", "Csoportazonosító szám", 4300282, 150, "", "", 0, false, false, 'H'},
    {"TAX_IDENTIFICATION_NUMBER", "Adóazonosító jel", 4300283, 150, "", "", 0, false, false, 'E'},
    {"SHIPMENT_FILE_FORMAT", "Elektronikus szállítólevél formátum", 1012815, 150, "", "", 0, false, false, 'H'},
    {"AUTO_SHIPMENT", "Elektronikus szállítólevél automatikusan", 1012816, 100, "TcxCheckBoxProperties", "", 0, false, false, 'H'},
    {"TAX_STOCK_PLACE", "Adóraktár helye", 4300482, 150, "", "", 0, false, false, 'H'},
    {"SUFFIX", "Utótag", 4000254, 27, "", "", 0, true, false, 'B'},
    {"THIRD_COUNTRY_TAX_NUMBER", "Harmadik országbeli adószám", 4000400, 100, "", "", 0, true, false, '-'},
    {"CUS_ORIGIN_TYPE", "Partner eredete", 2060598, 150, "", "", 0, false, false, '-'},
    {"CUS_ORIGIN_REASON", "Partner eredete oka", 2060599, 150, "", "", 0, false, false, '-'},
    {"INVOICE_FILE_FORMAT_ID", "e-invoice mail format", 1011585, 100, "", "", 0, true, false, '-'},
    {"INV_TRANSMISSION_TYPE", "Számla kézbesítési mód", 1013336, 100, "", "", 0, true, false, '-'},
};
// IsHistoryFieldAllowed checks a position against CustomerHistoryColumnCount before it indexes
// chRows. The assert stops the build when a row is added or removed without changing that
// constant.
static_assert(sizeof(chRows) / sizeof(chRows[0]) == CustomerHistoryColumnCount);

// These rows have the layout of chRows. Their rights letters are not consulted, because
// ResetHistoryFieldChoice asks for rights in the change history alone.
const ChRow chMergeRows[] = {
    {"RECORD_CREATE_DATE", "Összevezetés dátum", 4000260, 125, "", "", 0, true, false, '-'},
    {"RECORD_CREATE_USER_NAME", "Összevezető ügyintéző", 4000261, 125, "", "", 0, true, false, '-'},
    {"RECORD_CREATE_SITE_NAME", "Összevezető telephely név", 4000262, 140, "", "", 0, true, false, '-'},
    {"RECORD_CREATE_SITE_CODE", "Összevezető telephely kód", 4000263, 140, "", "", 0, true, false, '-'},
    {"SOURCE_NAME", "Összevezetés (mit)", 4000264, 110, "", "", 0, true, false, '-'},
    {"TARGET_NAME", "Összevezetés (mire)", 4000265, 110, "", "", 0, true, false, '-'},
};

// The history's expression of a catalogue entry, with its alias; empty for none.
QString chExpression(const TZColumnDef &def, int language, const std::function<QString(int, const QString &)> &text)
{
    // The branches below run from special to general and the first match wins: renamed or computed
    // fields, checkbox flags, names looked up by id, coded names, fixed texts, then the plain
    // column. A field listed in renamed is therefore never treated as a checkbox.
    const QString f = def.FieldName;
    // The alias is the catalogue's field name, so the grid column finds its data whatever the
    // expression reads.
    auto as = [&f](const QString &expression) { return expression + QStringLiteral(" AS ") + f; };
    // CustomerHistorySql always selects tbl.ID under this alias, so a second expression for it
    // would repeat the column.
    if (f == QLatin1String("CHRONOLOGICAL_ORDER"))
        return {};
    // Fields whose table column has another name, or that a database function computes.
    // TAX_NUMBER, for instance, becomes "tbl.VAT_NUMBER AS TAX_NUMBER". The table is built once,
    // on the first call.
    static const QHash<QString, QString> renamed{
        {QStringLiteral("RECORD_MODIFY_SITE_NAME"), QStringLiteral("GET_SITE_NAME_BY_CODE(tbl.RECORD_MODIFY_SITE_CODE)")},
        {QStringLiteral("RECORD_CREATE_SITE_NAME"), QStringLiteral("GET_SITE_NAME_BY_CODE(tbl.RECORD_CREATE_SITE_CODE)")},
        {QStringLiteral("CUS_SITE_NAME"), QStringLiteral("GET_SITE_NAME_BY_CODE(tbl.CUS_SITE_CODE)")},
        {QStringLiteral("TAX_NUMBER"), QStringLiteral("tbl.VAT_NUMBER")},
        {QStringLiteral("EU_TAX_NUMBER"), QStringLiteral("tbl.EU_VAT_NUMBER")},
        {QStringLiteral("STOCK_CREDIT_AMOUNT"), QStringLiteral("tbl.STORE_CREDIT")},
        {QStringLiteral("SERVICE_CREDIT_AMOUNT"), QStringLiteral("tbl.SERVICE_CREDIT")},
        {QStringLiteral("VEHICLE_CREDIT_AMOUNT"), QStringLiteral("tbl.AUTO_CREDIT")},
        {QStringLiteral("BIRTHDAY"), QStringLiteral("GET_DATE_STR_WITHOUT_YEAR(tbl.BIRTHDAY_MONTH, tbl.BIRTHDAY_DAY)")},
        {QStringLiteral("NAMEDAY"), QStringLiteral("GET_DATE_STR_WITHOUT_YEAR(tbl.NAMEDAY_MONTH, tbl.NAMEDAY_DAY)")}};
    if (renamed.contains(f))
        return as(renamed.value(f));
    // The arguments test the column for NULL, not for a particular content: NULL shows as N and
    // any other value as Y. The editor class in the catalogue thus decides the SQL too, so
    // changing it there changes what is selected.
    if (def.EditorClassName == QLatin1String("TcxCheckBoxProperties"))
        return as(SqlDecode4(QStringLiteral("tbl.") + f, QStringLiteral("NULL"), QStringLiteral("N"),
                             QStringLiteral("Y")));
    // Each entry gives a name list and the id column that points into it. TITLE and SUFFIX share
    // the CUS_TITLE list and differ by their id column alone.
    static const QHash<QString, QPair<const char *, const char *>> names{
        {QStringLiteral("TITLE"), {"CUS_TITLE", "tbl.TITLE_ID"}},
        {QStringLiteral("SUFFIX"), {"CUS_TITLE", "tbl.SUFFIX_ID"}},
        {QStringLiteral("COUNTRY_CODE"), {"COUNTRY_CODE", "tbl.COUNTRY_CODE_ID"}},
        {QStringLiteral("COUNTY"), {"COUNTY", "tbl.COUNTY_ID"}},
        {QStringLiteral("APPROACH"), {"APPROACH", "tbl.APPROACH_ID"}},
        {QStringLiteral("DEF_CURRENCY"), {"CURRENCY", "tbl.DEF_CURRENCY_ID"}},
        {QStringLiteral("DEF_PAYMENT_TYPE"), {"PAYTYPE", "tbl.DEF_PAYMENT_TYPE_ID"}},
        {QStringLiteral("DEF_VOUCHER_LANGUAGE"), {"LANGUAGE", "tbl.DEF_VOUCHER_LANGUAGE_ID"}},
        {QStringLiteral("CUS_ORIGIN_TYPE"), {"CUSTOMER_ORIGIN_TYPE", "tbl.cus_origin_type_id"}},
        {QStringLiteral("CUS_ORIGIN_REASON"), {"CUSTOMER_ORIGIN_REASON", "tbl.cus_origin_reason_id"}}};
    if (names.contains(f)) {
        // The record holds just the id, so the name is looked up in the given language and
        // returned under the catalogue's field name.
        const auto n = names.value(f);
        return SqlParamsNameAs(QString::fromLatin1(n.first), QString::fromLatin1(n.second), f, language);
    }
    // The three texts are the name list, the column with the code and the last argument of
    // paramsname, in that order.
    static const QHash<QString, std::array<const char *, 3>> codes{
        // A shipment-note format is named from the file formats, as the search's list
        // names it: the payment types hold no names for these codes.
        {QStringLiteral("SHIPMENT_FILE_FORMAT"), {"FILE_FORMAT_HEAD", "tbl.SHIPMENT_FILE_FORMAT_ID", ""}},
        {QStringLiteral("INVOICE_FILE_FORMAT_ID"), {"FILE_FORMAT_HEAD", "tbl.INVOICE_FILE_FORMAT_ID", ","}},
        {QStringLiteral("INV_TRANSMISSION_TYPE"), {"invoice_transmission_types", "tbl.INV_TRANSMISSION_TYPE", ","}}};
    if (codes.contains(f)) {
        const auto c = codes.value(f);
        // The single calls fill %1 and %2, and the three-argument one fills %3 to %5 in one pass.
        // With language 1, INV_TRANSMISSION_TYPE gives: paramsname('invoice_transmission_types',
        // 1, Null, tbl.INV_TRANSMISSION_TYPE, Null, ',' ) as INV_TRANSMISSION_TYPE.
        return QStringLiteral("paramsname('%1', %2, Null, %3, Null, '%4' ) as %5")
            .arg(QString::fromLatin1(c[0]))
            .arg(language)
            .arg(QString::fromLatin1(c[1]), QString::fromLatin1(c[2]), f);
    }
    // A contact ('K') reads as a contact, as in the search's columns; folding it into the
    // companies would show every contact's version as a company's.
    if (f == QLatin1String("TYPE"))
        return SqlDecode8As(QStringLiteral("DECODE(tbl.TYPE,NULL,'M','E','E','K','K','T')"), QStringLiteral("E"),
                            text(4000173, QStringLiteral("Egyéni vállalkozó")), QStringLiteral("T"),
                            text(4000174, QStringLiteral("Társas vállalkozás")), QStringLiteral("K"),
                            text(1011688, QStringLiteral("Kapcsolattartó")), text(4000175, QStringLiteral("Magánszemély")),
                            f);
    if (f == QLatin1String("GENDER"))
        return SqlDecode6(QStringLiteral("tbl.GENDER"), QStringLiteral("M"), text(4000176, QStringLiteral("Férfi")),
                          QStringLiteral("F"), text(4000177, QStringLiteral("Nő")),
                          text(4000176, QStringLiteral("Férfi"))) +
               QStringLiteral(" AS ") + f;
    // Codes 1 and 2 have their own texts; the last argument, "Alap", stands for everything else, a
    // missing value included.
    if (f == QLatin1String("VIP"))
        return SqlDecode6(QStringLiteral("tbl.VIP"), QStringLiteral("1"), text(4000179, QStringLiteral("Fontos")),
                          QStringLiteral("2"), text(4000180, QStringLiteral("Nagyon fontos")),
                          text(4000178, QStringLiteral("Alap"))) +
               QStringLiteral(" AS ") + f;
    // Reached by fields whose catalogue name is also the column name, such as CITY. A new
    // catalogue row whose column is named otherwise needs an entry in one of the tables above, or
    // the query asks for a column that does not exist.
    return as(QStringLiteral("tbl.") + f);
}

// Unlike chExpression this returns no alias, because MergeHistorySql hands the field name to
// AddSelectColumn separately. SOURCE_NAME and TARGET_NAME exist only as such aliases; the table
// stores REGI_CUS_NAME and UJ_CUS_NAME.
QString chMergeExpression(const TZColumnDef &def)
{
    const QString f = def.FieldName;
    if (f == QLatin1String("RECORD_CREATE_SITE_NAME"))
        return QStringLiteral("GET_SITE_NAME_BY_CODE(tbl.RECORD_CREATE_SITE_CODE)");
    if (f == QLatin1String("SOURCE_NAME"))
        return QStringLiteral("tbl.REGI_CUS_NAME");
    if (f == QLatin1String("TARGET_NAME"))
        return QStringLiteral("tbl.UJ_CUS_NAME");
    return QStringLiteral("tbl.") + f;
}

// Both histories share the two date bounds and differ in the column: changes are filtered by
// RECORD_MODIFY_DATE, merges by RECORD_CREATE_DATE.
void chDateConditions(QString &conditions, const QString &column, const TCustomerHistoryCriteria &c)
{
    AddDateFromCondition(conditions, column, true, c.from);
    AddDateToCondition(conditions, column, true, c.to);
}

// Breaks text collected with CRLF line ends into separate SQL lines. Empty parts are dropped, so a
// query without extra conditions gets no stray line.
QStringList chLines(const QString &text)
{
    QStringList out;
    for (const QString &l : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out << l;
    return out;
}

} // namespace

const std::vector<TZColumnDef> &CustomerHistoryColumnDefs()
{
    // Built on the first call and then shared, so the returned reference stays valid while the
    // program runs. The positions must follow chRows, since IsHistoryFieldAllowed uses a position
    // in this vector to index that array.
    static const std::vector<TZColumnDef> defs = CatalogueColumnDefs(chRows, std::size(chRows));
    return defs;
}

const std::vector<TZColumnDef> &MergeHistoryColumnDefs()
{
    static const std::vector<TZColumnDef> defs = CatalogueColumnDefs(chMergeRows, std::size(chMergeRows));
    return defs;
}

// Tells whether the user's rights allow the field at a catalogue position. A position outside
// chRows is refused before the array is read, so a failed lookup of -1 gives false.
bool IsHistoryFieldAllowed(int position, const std::function<bool(const QString &)> &hasRight)
{
    if (position < 0 || position >= CustomerHistoryColumnCount)
        return false;
    return IsRightsLetterAllowed(chRows[position].rights, hasRight);
}

// Builds the change history's statement as a list of lines. The chosen captions decide the
// selected fields and their order, the criteria add conditions, and text supplies the translated
// words that end up as literals in the decodes.
QStringList CustomerHistorySql(const QStringList &chosen, const TCustomerHistoryCriteria &c, int language,
                               const std::function<QString(int, const QString &)> &text,
                               const std::function<int(const QString &)> &entryOf)
{
    QString select;
    const std::vector<TZColumnDef> &defs = CustomerHistoryColumnDefs();
    for (const QString &caption : chosen) {
        // The form's entryOf also knows captions that were marked because two entries share them;
        // the plain search by caption serves callers that give no resolver.
        const int index = entryOf ? entryOf(caption) : FindColumnDefByCaption(defs, caption);
        // A caption that no longer matches an entry is left out, and the remaining fields are
        // still queried.
        if (index < 0)
            continue;
        const QString expression = chExpression(defs[size_t(index)], language, text);
        if (!expression.isEmpty())
            AddSelectExpr(select, expression, false);
    }
    QString conditions;
    // A cusId of 0 adds no condition, so the history of all partners is searched.
    if (c.cusId != 0)
        AddNumCondition(conditions, QStringLiteral("tbl.CUS_ID"), false, c.cusId, true, true);
    // The user is matched by name, not by id, so the criterion works on the text of the field
    // alone.
    AddStrCondition(conditions, c.user, QStringLiteral("tbl.RECORD_MODIFY_USER_NAME"), true, false, true, true, true);
    // Rows with a value in MERGED are left out unless the box for merged records is ticked.
    if (!c.mergedVisible)
        AppendAndLine(conditions, QStringLiteral("tbl.MERGED IS NULL "));
    chDateConditions(conditions, QStringLiteral("tbl.RECORD_MODIFY_DATE"), c);
    // ID, also as chronological_order, and CUS_ID are selected whatever the user chose, so the
    // select list is never empty. The fixed IS NOT NULL condition gives the optional conditions a
    // WHERE clause to attach to, and ordering by ID keeps the rows in step with the chronological
    // column.
    QStringList sql{QStringLiteral("SELECT    tbl.ID AS chronological_order, tbl.ID"), QStringLiteral("        , tbl.CUS_ID")};
    sql << chLines(select) << QStringLiteral("FROM      CUSTOMER_HISTORY tbl") << QString()
        << QStringLiteral("WHERE   tbl.CUS_ID IS NOT NULL") << chLines(conditions)
        << QStringLiteral("ORDER BY tbl.ID");
    return sql;
}

// Works like CustomerHistorySql, with its own catalogue and table, but needs a real partner: cusId
// becomes the root of the chain. SearchHistory refuses an empty partner before it calls this.
QStringList MergeHistorySql(const QStringList &chosen, const TCustomerHistoryCriteria &c,
                            const std::function<int(const QString &)> &entryOf)
{
    QString select;
    const std::vector<TZColumnDef> &defs = MergeHistoryColumnDefs();
    for (const QString &caption : chosen) {
        // The index refers to the merge catalogue, so entryOf must come from a form opened for
        // merges; positions in chRows would name other fields.
        const int index = entryOf ? entryOf(caption) : FindColumnDefByCaption(defs, caption);
        if (index >= 0)
            AddSelectColumn(select, chMergeExpression(defs[size_t(index)]), defs[size_t(index)].FieldName, false);
    }
    QString conditions;
    AddStrCondition(conditions, c.user, QStringLiteral("tbl.RECORD_CREATE_USER_NAME"), true, false, true, true, true);
    chDateConditions(conditions, QStringLiteral("tbl.RECORD_CREATE_DATE"), c);
    // The merges into the partner and, back through the chain, into those merged into it:
    // a recursive subquery walks the tree; the filters pick rows of it, not the way.
    QStringList sql{QStringLiteral("WITH chain (cus_id) AS (SELECT %1 FROM dual").arg(c.cusId),
                    QStringLiteral("  UNION SELECT m.REGI_CUS_ID FROM cus_osszevez m, chain h WHERE m.UJ_CUS_ID = "
                                   "h.cus_id)"),
                    QStringLiteral("SELECT    tbl.UJ_CUS_ID")};
    // UJ_CUS_ID is selected ahead of the chosen fields, so the statement keeps a valid select list
    // even if no caption is recognised. The merges are listed by their recording date, oldest
    // first.
    sql << chLines(select) << QStringLiteral("FROM      cus_osszevez tbl") << QString()
        << QStringLiteral("WHERE   tbl.UJ_CUS_ID IS NOT NULL")
        << QStringLiteral("  AND   tbl.UJ_CUS_ID IN (SELECT cus_id FROM chain)") << chLines(conditions)
        << QStringLiteral("ORDER BY tbl.RECORD_CREATE_DATE");
    return sql;
}

} // namespace qiro::partners

using namespace qiro::partners;

// cusId 0 opens the form with the partner still to be chosen; any other value fixes the partner
// for the form's whole life. merges selects the merge history in place of the change history.
TfrmCustomerHistory::TfrmCustomerHistory(QWidget *owner, int cusId, const QString &cusText, bool merges)
    : TZForm(owner), CusId(cusId), m_merges(merges)
{
    SetName(merges ? QStringLiteral("frmCustomerHistoryConcatenation") : QStringLiteral("frmCustomerHistory"));
    setWindowTitle(merges ? GetLangText(4000301, QStringLiteral("Partnerek összevezetés napló"))
                          : GetLangText(4000300, QStringLiteral("Partnerek módosítás napló")));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    // Without a data module the query simply gets no session; the form can still be built.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_query->SetSession(dm->GetAppSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    cmbeCustomer = new TZEdit(this);
    cmbeCustomer->setObjectName(QStringLiteral("cmbeCustomer"));
    cmbeCustomer->setText(cusText);
    // A partner handed in by the caller cannot be typed over, and its chooser button is disabled
    // as well.
    cmbeCustomer->setReadOnly(cusId != 0);
    btnCustomer = CardPageButton(this, "btnCustomer", 0, "...");
    btnCustomer->setEnabled(cusId == 0);
    lbCustomer = new TZLabel(GetLangText(4000182, QStringLiteral("Partner")), this);
    lbCustomer->setBuddy(cmbeCustomer);
    cmbeUser = new TZEdit(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    btnUser = CardPageButton(this, "btnUser", 0, "...");
    lbUser = new TZLabel(merges ? GetLangText(4000187, QStringLiteral("Összevezető ügyintéző"))
                                : GetLangText(4000183, QStringLiteral("Módosító ügyintéző")),
                         this);
    lbUser->setBuddy(cmbeUser);
    deDateFrom = new TZDateEdit(this);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(this);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    btnDate = CardPageButton(this, "btnDate", 0, "&---");
    lbDate = new TZLabel(merges ? GetLangText(4000188, QStringLiteral("Összevezetés dátum"))
                                : GetLangText(4000184, QStringLiteral("Módosítás dátum")),
                         this);
    lbDate->setBuddy(deDateFrom);
    chkMergedRecordsVisible =
        new QCheckBox(GetLangText(4000185, QStringLiteral("Összevezetett rekordok napója is")), this);
    chkMergedRecordsVisible->setObjectName(QStringLiteral("chkMergedRecordsVisible"));
    // The merge history has no such option; SearchHistory also ignores the box in that mode.
    chkMergedRecordsVisible->setVisible(!merges);
    chkCellMerging = new QCheckBox(GetLangText(2205257, QStringLiteral("Azonos cellák összevonása")), this);
    chkCellMerging->setObjectName(QStringLiteral("chkCellMerging"));
    lboxFields = new QListWidget(this);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(90);
    btnDefineFields = CardPageButton(this, "btnDefineFields", 1003197, "Define");
    b_sscsave = CardPageButton(this, "b_sscsave", 1002285, "Feltetel &mentese");
    btn_feltetelek = CardPageButton(this, "btn_feltetelek", 1002286, "Feltetelek");
    b_criteria_delete = CardPageButton(this, "b_criteria_delete", 2102015, "Feltételek törlése");
    btnSearch = CardPageButton(this, "btnSearch", 1000038, "Keres");
    // Enter in one of the edit fields starts the search.
    btnSearch->setDefault(true);
    btnPrint = CardPageButton(this, "btnPrint", 1010063, "Nyomtatás");
    btnExport = CardPageButton(this, "btnExport", 2204459, "Export");
    btnClose = CardPageButton(this, "btnClose", -104, "&Kilép");
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetDataSource(m_source.get());

    auto *filters = new QGridLayout;
    // The first widget takes the spare width, the optional others keep their own size. The layout
    // has no parent here; addLayout takes it over.
    auto row = [this](QWidget *a, QWidget *b, QWidget *c = nullptr) {
        auto *l = new QHBoxLayout;
        l->addWidget(a, 1);
        if (b)
            l->addWidget(b);
        if (c)
            l->addWidget(c);
        return l;
    };
    filters->addWidget(lbCustomer, 0, 0);
    filters->addLayout(row(cmbeCustomer, btnCustomer), 0, 1);
    filters->addWidget(lbUser, 1, 0);
    filters->addLayout(row(cmbeUser, btnUser), 1, 1);
    filters->addWidget(lbDate, 2, 0);
    filters->addLayout(row(deDateFrom, deDateTo, btnDate), 2, 1);
    filters->addWidget(chkMergedRecordsVisible, 3, 1);
    filters->addWidget(chkCellMerging, 4, 1);
    filters->addWidget(new TZLabel(GetLangText(1003178, QStringLiteral("Fields")), this), 0, 2);
    filters->addWidget(lboxFields, 0, 3, 4, 1);
    filters->addWidget(btnDefineFields, 4, 3);
    auto *sets = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{b_sscsave, btn_feltetelek, b_criteria_delete, btnSearch})
        sets->addWidget(w);
    sets->addStretch(1);
    filters->addLayout(sets, 0, 4, 5, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExport);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tvSearch, 1);
    layout->addLayout(bottom);
    resize(1000, 600);

    connect(btnSearch, &QPushButton::clicked, this, [this] { SearchHistory(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(btnDate, &QPushButton::clicked, this, [this] { btnDateClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // Acts at once on the rows already shown, without a new search.
    connect(chkCellMerging, &QCheckBox::toggled, this, [this](bool on) { MergeEqualGridCells(tvSearch, on); });
    connect(chkMergedRecordsVisible, &QCheckBox::toggled, this, [this] { CloseRows(); });
    // This also covers dates set by code, such as those from the interval dialog, because
    // textChanged fires for setText too.
    for (TZDateEdit *e : {deDateFrom, deDateTo})
        connect(e, &QLineEdit::textChanged, this, [this] { CloseRows(); });
    // textEdited fires for typing but not for setText. Typing thus drops the chosen id, while the
    // chooser can set UserId and then the name without losing the id again.
    connect(cmbeUser, &QLineEdit::textEdited, this, [this] {
        UserId = 0;
        CloseRows();
    });
    // The same rule as for the user. A read-only field cannot be typed into, so a partner given by
    // the caller keeps its id.
    connect(cmbeCustomer, &QLineEdit::textEdited, this, [this] {
        CusId = 0;
        CloseRows();
    });
    // Leaving the user or the partner with a name typed but none chosen opens its chooser.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbeUser, cmbeCustomer})
        w->installEventFilter(this);
    connect(btnUser, &QPushButton::clicked, this, [this] {
        QString name;
        const int id = TNeighbourServices::ChooseWorker(this, cmbeUser->text().trimmed(), name);
        // An id of 0 means that nobody was chosen; the typed text, the old id and the rows all
        // stay.
        if (id == 0)
            return;
        UserId = id;
        cmbeUser->setText(name);
        CloseRows();
    });
    connect(btnCustomer, &QPushButton::clicked, this, [this] {
        // The text goes in as typed and is passed as a variable, because the chooser's result is
        // read back from it for the field.
        QString text = cmbeCustomer->text();
        const int id = TNeighbourServices::ChooseCustomer(this, CusId, text, 0);
        if (id == 0)
            return;
        CusId = id;
        cmbeCustomer->setText(text);
        CloseRows();
    });
    // One lambda serves both buttons, the last two arguments being opposites. FilterDescription is
    // the text of the last search, not of the fields as they stand now.
    auto print = [this](bool printing) {
        ShowGridExportPrint(this, tvSearch, windowTitle(), FilterDescription, printing, !printing);
    };
    connect(btnPrint, &QPushButton::clicked, this, [print] { print(true); });
    connect(btnExport, &QPushButton::clicked, this, [print] { print(false); });

    // The order matters: the columns are built from the choice that the reset fills in, and a
    // default saved set comes afterwards because it replaces both.
    ResetHistoryFieldChoice();
    BuildHistoryColumns();
    loadDefaultSet();
    DatePreset = -1;
}

TfrmCustomerHistory::~TfrmCustomerHistory() = default;

// Indexes kept in m_offeredEntries refer to this catalogue, which does not change during the
// form's life.
const std::vector<TZColumnDef> &TfrmCustomerHistory::defs() const
{
    return m_merges ? MergeHistoryColumnDefs() : CustomerHistoryColumnDefs();
}

QStringList TfrmCustomerHistory::ChosenFields() const
{
    QStringList out;
    for (int i = 0; i < lboxFields->count(); ++i)
        out << lboxFields->item(i)->text();
    return out;
}

// Changes the list alone. Callers that want the grid to follow call BuildHistoryColumns
// afterwards, and the constructor, the field dialog and the saved sets all do.
void TfrmCustomerHistory::SetChosenFields(const QStringList &captions)
{
    lboxFields->clear();
    lboxFields->addItems(captions);
}

void TfrmCustomerHistory::ResetHistoryFieldChoice()
{
    // The entries the user's rights let through, in catalogue order; a caption that two
    // entries share is listed marked and reported, so that neither is lost.
    m_offered.clear();
    // Runs parallel to m_offered: place n there belongs to catalogue entry m_offeredEntries[n]. If
    // the rights hide entry 1, place 1 holds entry 2, so the two lists must be cleared and filled
    // together.
    m_offeredEntries.clear();
    const auto hasRight = [](const QString &right) { return HasRight(right, false); };
    const std::vector<TZColumnDef> &all = defs();
    QStringList chosen;
    for (size_t i = 0; i < all.size(); ++i) {
        // The rights check reads chRows, so it may not be asked about positions of the merge
        // catalogue.
        if (!m_merges && !IsHistoryFieldAllowed(int(i), hasRight))
            continue;
        m_offered << CheckedColumnDefCaption(all[i], m_offered);
        m_offeredEntries << int(i);
        // Takes the caption from m_offered instead of the catalogue, so that a marked caption is
        // found again by entryIndex.
        if (all[i].DefaultChosen)
            chosen << m_offered.last();
    }
    SetChosenFields(chosen);
}

// Turns a caption of the field list into a catalogue index. The offered list comes first because
// it holds the marked captions; the catalogue search is the fallback, and callers treat a negative
// result as unknown.
int TfrmCustomerHistory::entryIndex(const QString &caption) const
{
    const qsizetype at = m_offered.indexOf(caption);
    return at >= 0 ? m_offeredEntries.at(at) : FindColumnDefByCaption(defs(), caption);
}

void TfrmCustomerHistory::BuildHistoryColumns()
{
    // Closed on every way out; its bar runs over the chosen fields.
    const std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindowOver(this, GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    // The guard is declared after the window and so runs before the window is destroyed, also when
    // an exception leaves the method. The window pointer may be null, hence the checks here and
    // below.
    const auto close = qScopeGuard([&wait] {
        if (wait)
            wait->hide();
    });
    if (wait) {
        wait->ZProgressBar1->setVisible(true);
        wait->ZProgressBar1->setValue(0);
    }
    // The grid is detached from the data while its columns are taken away and made again, and
    // attached once the new set is complete.
    tvSearch->SetDataSource(nullptr);
    // Deleting column 0 until none is left avoids index trouble, since the remaining columns move
    // up after each deletion.
    while (tvSearch->ColumnCount() > 0)
        tvSearch->DeleteColumn(tvSearch->GetColumn(0));
    const std::vector<TZColumnDef> &all = defs();
    const QStringList chosen = ChosenFields();
    int step = 0;
    for (const QString &caption : chosen) {
        if (wait) {
            wait->ZProgressBar1->setMaximum(int(chosen.size()));
            // The step counts captions, known or not, so the bar reaches its end: with four chosen
            // fields it shows 1 to 4 of 4.
            wait->ZProgressBar1->setValue(++step);
        }
        const int index = entryIndex(caption);
        // The same lookup as in the SQL builders, so an unknown caption gets neither a column nor
        // a select expression.
        if (index >= 0)
            AddColumnFromDef(tvSearch, all[size_t(index)], true, false, QStringLiteral(",##0.00;-,##0.00"), -1);
    }
    tvSearch->SetDataSource(m_source.get());
}

void TfrmCustomerHistory::CloseRows()
{
    if (m_query->Active())
        m_query->Close();
    // Merged cells are tied to row positions and would otherwise lie over the rows of the next
    // result.
    tvSearch->clearSpans();
}

void TfrmCustomerHistory::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once, so the flag limits the automatic search to the first
    // time a partner is known.
    if (!m_searchedOnShow && CusId != 0) {
        m_searchedOnShow = true;
        // Queued, so the search runs from the event loop after this event has been handled, and
        // its wait window or messages do not come up in the middle of showing the form.
        QMetaObject::invokeMethod(this, [this] { SearchHistory(); }, Qt::QueuedConnection);
    }
}

bool TfrmCustomerHistory::eventFilter(QObject *watched, QEvent *event)
{
    // Opens the chooser when a name was typed but its id is still 0. Once a choice has set the id,
    // leaving the field again does nothing. A read-only partner field is skipped. The event is
    // passed on in every case, so normal focus handling goes on.
    if (event->type() == QEvent::FocusOut && qiro::partners::LeftWithinWindow(event)) {
        if (watched == cmbeUser && UserId == 0 && !cmbeUser->text().trimmed().isEmpty())
            btnUser->click();
        else if (watched == cmbeCustomer && CusId == 0 && !cmbeCustomer->isReadOnly() &&
                 !cmbeCustomer->text().trimmed().isEmpty())
            btnCustomer->click();
    }
    return TZForm::eventFilter(watched, event);
}

// Checks the input, builds the statement and loads the rows. Returns true only when there are rows
// to show; a missing field choice, a missing partner, a database error and an empty result all
// give false after the user has been told.
bool TfrmCustomerHistory::SearchHistory()
{
    if (lboxFields->count() == 0) {
        AppMessageDlgByID(1011267, mtInformation, mbOK, QStringLiteral("Nincs megjelenítendő mező kiválasztva"));
        return false;
    }
    // The merge query starts its chain from one partner, so it cannot run without an id. The
    // change history can, and then covers all partners.
    if (m_merges && CusId == 0) {
        // The label's ampersand marks its shortcut key and must not appear in the message.
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")),
                              {lbCustomer->text().remove(u'&')}),
                      mtError, mbOK);
        if (cmbeCustomer->isEnabled() && !cmbeCustomer->isReadOnly())
            cmbeCustomer->setFocus();
        return false;
    }
    TCustomerHistoryCriteria c;
    c.cusId = CusId;
    // Just the text is passed on; UserId serves the chooser logic and the saved sets and does not
    // reach the SQL.
    c.user = cmbeUser->text().trimmed();
    c.mergedVisible = !m_merges && chkMergedRecordsVisible->isChecked();
    c.from = CardPageDate(deDateFrom);
    c.to = CardPageDate(deDateTo);
    QStringList description;
    const QString partner = QStringLiteral("%1 = %2").arg(lbCustomer->text(), cmbeCustomer->text());
    // The change history's title starts with its partner, the merge history's ends with it.
    if (CusId != 0 && !m_merges)
        description << partner;
    if (!c.user.isEmpty())
        description << QStringLiteral("%1 = %2").arg(lbUser->text(), c.user);
    if (c.mergedVisible)
        description << chkMergedRecordsVisible->text();
    if (c.from.isValid() || c.to.isValid())
        description << QStringLiteral("%1 = %2-%3").arg(lbDate->text(), deDateFrom->text(), deDateTo->text());
    if (CusId != 0 && m_merges)
        description << partner;
    // Kept in a member because printing and exporting use it later as the description of the shown
    // rows.
    FilterDescription = description.join(QStringLiteral(", "));
    // The session's language number is raised by one for the SQL functions: 0 becomes 1 and 1
    // becomes 2. Without session values language 1 is used.
    const int language = qiro::CurrentSessionValues() ? qiro::CurrentSessionValues()->ActiveLanguage() + 1 : 1;
    const auto entryOf = [this](const QString &caption) { return entryIndex(caption); };
    // Only the change history gets a language and a text lookup, since the merge query contains no
    // translated names.
    const QStringList sql = m_merges ? MergeHistorySql(ChosenFields(), c, entryOf)
                                     : CustomerHistorySql(
                                           ChosenFields(), c, language,
                                           [](int id, const QString &d) { return GetLangText(id, d); }, entryOf);
    // Closed before any message and on every way out.
    std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindowOver(this, GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    // Gives the grid a sort column if it has neither a search column nor a visible sorted one; a
    // sorting that the user or a saved layout set is left alone.
    if (!tvSearch->IncSearchItem && FirstSortedVisibleColumnIndex(tvSearch) < 0)
        SortByFirstVisibleColumn(tvSearch);
    try {
        // The old result and its merged cells must go before the query receives new SQL.
        CloseRows();
        m_query->SetSql(sql);
        m_query->Open();
    } catch (const Exception &e) {
        // The wait window is destroyed first so that it does not cover the error message.
        wait.reset();
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    FormatGridColumns(tvSearch, 2);
    wait.reset();
    if (m_query->IsEmpty()) {
        AppMessageDlgByID(1008416, mtInformation, mbOK, QStringLiteral("Nem talált adatot"));
        return false;
    }
    tvSearch->SetFocusedRowIndex(0);
    // Equal cells are found by comparing loaded rows, so this has to follow Open. It is called for
    // the unticked state too.
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
    tvSearch->setFocus();
    return true;
}

// The left list gets the offered captions that are not chosen yet, the right one the chosen in
// their order. Cancelling leaves fields, columns and rows untouched.
void TfrmCustomerHistory::btnDefineFieldsClick()
{
    TZDualListDialog dialog(this);
    dialog.SrcItems = offered();
    const QStringList chosen = ChosenFields();
    for (const QString &c : chosen)
        dialog.SrcItems.removeAll(c);
    dialog.DstItems = chosen;
    if (!dialog.Execute())
        return;
    // The open rows were selected for the old fields, so they are closed before the columns
    // change; the user has to search again.
    CloseRows();
    SetChosenFields(dialog.DstItems);
    BuildHistoryColumns();
}

void TfrmCustomerHistory::btnDateClick()
{
    // The dialog works on a copy, so DatePreset keeps its value when the dialog is cancelled.
    // Changed dates close the rows through the textChanged connections.
    int preset = DatePreset;
    if (ShowDateIntervalDialog(lbDate->text(), deDateFrom, deDateTo, preset, false, false))
        DatePreset = preset;
}

// Stores the form's state under numeric keys that applySet reads back, so a key must keep its
// number and meaning for sets already saved. Dates are stored as the preset number, not as values,
// and the partner is not stored. FormId ties the set to this form; loading and the default lookup
// use the same id.
void TfrmCustomerHistory::b_sscsaveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(FormId(), QString());
    form.add_str(1, cmbeUser->text());
    form.add_int(2, UserId);
    form.add_int(3, DatePreset);
    form.add_checkbox(4, chkCellMerging->isChecked(), false);
    form.add_checkbox(9995, tvSearch->OptionsView.Footer, false);
    form.add_checkbox(9996, tvSearch->OptionsView.GroupByBox(), false);
    form.add_int(9997, tvSearch->GroupFootersMode());
    form.add_checkbox(9998, tvSearch->OptionsCustomize.ColumnFiltering, false);
    form.add_grid_layout(1000, tvSearch);
    // The field choice as places in the offered list, in display order.
    const QStringList all = offered();
    // The same key is added once for each field, and the order of adding carries the display
    // order. With A, B, C and D offered and D, B chosen, it stores 3 and then 1. A caption missing
    // from the offered list is skipped.
    for (const QString &caption : ChosenFields())
        if (const int place = int(all.indexOf(caption)); place >= 0)
            form.add_int(1100, place);
    form.exec();
}

// The counterpart of b_sscsaveClick for sets picked by the user and for the default set. A value
// missing from the set takes the default given beside its key.
void TfrmCustomerHistory::applySet(Tsscload_frm *form)
{
    {
        const QSignalBlocker block(cmbeUser);
        cmbeUser->setText(form->get_str(1));
    }
    UserId = form->get_int(2, 0);
    DatePreset = form->get_int(3, -1);
    // The dates are worked out from the preset, because the set holds no dates of its own.
    ApplyDateIntervalPreset(deDateFrom, deDateTo, DatePreset);
    chkCellMerging->setChecked(form->get_bool(4, false));
    tvSearch->SetFooterVisible(form->get_bool(9995, false));
    tvSearch->OptionsView.SetGroupByBox(form->get_bool(9996, false));
    tvSearch->SetGroupFootersMode(form->get_int(9997, 0));
    tvSearch->SetColumnFiltering(form->get_bool(9998, false));
    // The layout is read here but applied at the end: BuildHistoryColumns deletes the grid's
    // columns, and widths or sorting set earlier would go with them.
    TZMemTable layout;
    form->load_layout_table(1000, &layout);
    // The places in the list this user is offered; a place past its end brings nothing.
    QStringList kept;
    const QStringList all = offered();
    form->load_strings(1100, QChar(), &all, nullptr, kept);
    // Empty captions would be list entries without a catalogue entry behind them.
    kept.removeAll(QString());
    SetChosenFields(kept);
    // A set without usable fields gets the default choice back, since SearchHistory refuses to run
    // with an empty list.
    if (kept.isEmpty())
        ResetHistoryFieldChoice();
    BuildHistoryColumns();
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(tvSearch, &layout);
}

void TfrmCustomerHistory::btn_feltetelekClick()
{
    // The rows are closed before the dialog opens, so the grid is empty afterwards even when the
    // choice is cancelled.
    CloseRows();
    Tsscload_frm form(this);
    form.Set_formid(FormId());
    if (form.exec() == QDialog::Accepted)
        applySet(&form);
}

// Finds the default saved set for this form and user and applies it without showing the dialog.
// Without a session, or without a default, the constructor's field choice stays.
void TfrmCustomerHistory::loadDefaultSet()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        return;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    // The inner select prefers the user's own default to the common one stored under -1. For user
    // 42 it looks at 42 and -1, and max takes 42 if that row exists, else -1. The outer condition
    // on ssc_field_id picks the record that stands for the set itself.
    q.SetSql({QStringLiteral(
        "select distinct s.ssc_id, s.ssc_field_value from saved_search_crit s, default_ssc_user d "
        "where s.ssc_field_id is null and s.ssc_id = d.ssc_guid and d.ssc_form_id = :PFORMID "
        "and d.ssc_user = (select max(d2.ssc_user) from default_ssc_user d2 "
        "where d2.ssc_form_id = :PFORMID and d2.ssc_user in (:PUSERID, -1)) "
        "order by s.ssc_field_value")});
    q.ParamByName(QStringLiteral("PFORMID"))->value = FormId();
    q.ParamByName(QStringLiteral("PFORMID"))->dataType = ftInteger;
    q.ParamByName(QStringLiteral("PUSERID"))->value = dm->LoggedUserData().id;
    q.ParamByName(QStringLiteral("PUSERID"))->dataType = ftInteger;
    QString setId;
    try {
        q.Open();
        // Exactly one match is needed; with none or several no set is applied.
        if (q.RecordCount() == 1)
            setId = q.FieldByName(QStringLiteral("ssc_id"))->AsString();
    } catch (const Exception &) {
        return; // no saved sets on this server
    }
    if (setId.isEmpty())
        return;
    Tsscload_frm form(this);
    form.Set_formid(FormId());
    if (form.open_ssc(setId))
        applySet(&form);
}

// Returns the form to its starting criteria, including the default fields and columns. Saved sets
// are not touched.
void TfrmCustomerHistory::b_criteria_deleteClick()
{
    CloseRows();
    // A partner fixed by the caller survives the clearing; just one chosen in this form is
    // removed.
    if (!cmbeCustomer->isReadOnly()) {
        cmbeCustomer->clear();
        CusId = 0;
    }
    cmbeUser->clear();
    // clear() does not emit textEdited, so the handler that resets the id does not run and the id
    // has to be zeroed here.
    UserId = 0;
    DatePreset = -1;
    ApplyDateIntervalPreset(deDateFrom, deDateTo, -2);
    chkCellMerging->setChecked(false);
    // The choice must be reset before the columns are built, because the columns are made from the
    // list.
    ResetHistoryFieldChoice();
    BuildHistoryColumns();
}

// Runs the change history as a modal dialog and returns when it is closed. The form lives on the
// stack, so its query and rows go with it.
void ShowCustomerHistory(QWidget *owner, int cusId, const QString &cusText)
{
    TfrmCustomerHistory w(owner, cusId, cusText, false);
    w.exec();
}

// The same form with the last argument true, which switches catalogue, query, labels and form name
// to the merges.
void ShowMergeHistory(QWidget *owner, int cusId, const QString &cusText)
{
    TfrmCustomerHistory w(owner, cusId, cusText, true);
    w.exec();
}
