/*
 * Builds the change log search over UCAR_BASIC_DATA_HISTORY from one table of columns. That table
 * yields the grid definitions, the offered and default captions, and the select expressions; a
 * chosen caption is traced back to its position in the definitions, and the same position picks
 * the expression. The statement is gathered as lines of text with named parameters and a
 * description of the filters in words. Nothing is kept between calls except the definitions, which
 * are built once.
 */
#include "vehiclesales/core/ucarhistoryfields.h"

#include "framework/columndefs.h"
#include "framework/searchconditions.h"

#include <QDateTime>

namespace qiro::vehiclesales {

namespace {

// Editors: a amount (",##0;-,##0"), n number, c check box, blank text.
struct UhRow
{
    // The field name doubles as the alias of the expression in the select list, so the result set
    // carries the column under the name the grid definition uses. The caption holds accented
    // letters in UTF-8.
    const char *field, *caption;
    int captionId, width;
    bool chosen;
    char editor;
    // Written against the alias tbl. An empty text marks a column the fixed part of the select
    // already delivers, and :plang stands where a name depends on the language.
    const char *expression;
};

// The order is binding: a row's position becomes the ID of its definition and is the index
// UcarHistoryColumnExpression reads.
constexpr UhRow uhRows[] = {
    {"CHRONOLOGICAL_ORDER", "Időrendi sorrend", -30000, 100, true, ' ', ""},
    {"LAST_MODIFY_DATE", "Ut. mód. dát.", 2204579, 110, true, ' ', "tbl.LAST_MODIFICATION_DATE"},
    {"MODIFY_USER_NAME", "Ügyintéző", 2204578, 110, true, ' ',
     "nvl(tbl.last_modification_usr_name, get_user_name(tbl.LAST_MODIFICATION_USR_ID))"},
    {"OWN_ORDER_NUMBER", "Rendelés szám", 2205018, 100, true, ' ', ""},
    {"CUSTOMER_NAME", "Vevő név", 2205146, 110, false, ' ', "GET_CUS_NAME_BY_ID(tbl.customer_id)"},
    {"CUSTOMER_CONTACT_NAME", "Vevő kapcs. név", 2205157, 110, false, ' ', "GET_CUS_NAME_BY_ID(tbl.customer_contact_id)"},
    {"FINANCIER_NAME", "Finanszírozó név", 2205168, 110, false, ' ', "GET_CUS_NAME_BY_ID(tbl.financier_id)"},
    {"FINANCIER_CONTACT_NAME", "Finanszírozó kapcs. név", 2205179, 110, false, ' ',
     "GET_CUS_NAME_BY_ID(tbl.financier_contact_id)"},
    {"SELLER_NAME", "Eladó név", 2205223, 110, false, ' ', "GET_CUS_NAME_BY_ID(tbl.seller_id)"},
    {"SELLER_CONTACT_NAME", "Eladó kapcs. név", 2205234, 110, false, ' ', "GET_CUS_NAME_BY_ID(tbl.seller_contact_id)"},
    {"PURCHASE_TYPE_NAME", "Beszerzés típus", 2205244, 70, false, ' ',
     "paramsname('UCAR_BUYING_TYPE', :plang, nvl(tbl.PURCHASE_TYPE, 0 ))"},
    {"CUSTOMER_STATUS_NAME", "Vevői státusz", 1010297, 90, true, ' ',
     "paramsname('UCAR_CUSTOMER_STATUS', :plang, tbl.customer_status)"},
    {"SITE_NAME", "Telephely név", 2204699, 70, false, ' ', "GET_SITE_NAME( tbl.SITE_ID )"},
    {"SITE_CODE", "Telephely kód", 2204700, 70, false, ' ', "GET_SITE_CODE( tbl.SITE_ID )"},
    {"PLANNED_PRICE_BR", "Terv.elad ár", 1008318, 70, false, 'a', "tbl.PLANNED_PRICE_BR"},
    {"CONTRACT_PRICE_BR", "Szerződött ár", 1008319, 70, false, 'a', "tbl.CONTRACT_PRICE_BR"},
    {"PURCHASE_PRICE_BR", "Beszerzési ár", 2204471, 70, false, 'a', "tbl.PURCHASE_PRICE_BR"},
    {"PURCHASE_DATE", "Beszerzés dátum", 2205245, 70, false, ' ', "tbl.PURCHASE_DATE"},
    {"CONDITION_SURVEYING_DATE", "Állapot felmérés dátum", 2205246, 70, false, ' ', "tbl.CONDITION_SURVEYING_DATE"},
    {"CONTRACT_DATE", "Szerődés dátum", 2205247, 70, false, ' ', "tbl.CONTRACT_DATE"},
    {"CONSIGN_CONTRACT_REVIEW_DATE", "Bizo.szerz.felülvizsg.dátum", 2205248, 70, false, ' ',
     "tbl.CONSIGN_CONTRACT_REVIEW_DATE"},
    {"EXPECTED_RELEASE", "Tervezett átadás dátum", 2205249, 70, false, ' ', "tbl.EXPECTED_RELEASE"},
    {"RELEASE_DATE", "Átadás dátum", 2205250, 70, false, ' ', "tbl.RELEASE_DATE"},
    {"TACHOMETER_STATE", "Kilóméteróra állása", 2205251, 70, false, 'n', "tbl.TACHOMETER_STATE"},
    {"NUMBER_OF_OWNER", "Tulajdonosok száma", 2205252, 70, false, ' ', "tbl.NUMBER_OF_OWNER"},
    {"KSH_NAME", "KSH szám", 2205265, 100, false, ' ', "paramsname('KSH_NUMBER', :plang, tbl.ksh_id)"},
    {"TAX_NAME", "ÁFA kód", 2205266, 100, false, ' ', "paramsname('TAXCODE', :plang, tbl.tax_id)"},
    {"KULONB_TAX_INDICATOR", "Különbözeti ÁFA", 2205267, 100, false, 'c', "DECODE(NVL(tbl.VAT_TYPE,0), 0, 'N', 'Y' )"},
    {"MARKET_PRICE", "Piaci ár", 2205295, 90, false, 'a', "tbl.MARKET_PRICE"},
    {"OVERVALUATION_PRICE", "Túlértékelés", 2205296, 90, false, 'a', "tbl.OVERVALUATION_PRICE"},
    {"CREDIT_PRICE", "Hitelösszeg", 2205297, 90, false, 'a', "tbl.CREDIT_PRICE"},
    {"PAYMENT_PRICE", "Kifizetési összeg", 2205298, 90, false, 'a', "tbl.PAYMENT_PRICE"},
    {"COMPENSATION_PRICE", "Beszámítási összeg", 2205299, 90, false, 'a', "tbl.COMPENSATION_PRICE"},
    {"OTHER_PURCHASE_PRICE", "Egyéb ár", 2205292, 90, false, 'a', "tbl.OTHER_PURCHASE_PRICE"},
    {"OTHER_PURCHASE_PRICE_DIFF", "Egyéb különbség", 2205293, 90, false, 'a', "tbl.OTHER_PURCHASE_PRICE_DIFF"},
    {"OTHER_OVERVALUATION_PRICE", "Egyéb túlértékelés", 2205294, 90, false, 'a', "tbl.OTHER_OVERVALUATION_PRICE"},
    {"ACTION_SOURCE_NAME", "Média / Akció forrás", 2200031, 110, false, ' ',
     "paramsname('ACTION_SOURCE', :plang, tbl.ACTION_SOURCE_ID)"},
    {"PURCHASE_USR_NAME", "Beszerző ügyintéző", 2205338, 110, false, ' ', "GET_USER_NAME( tbl.PURCHASE_USR_ID)"},
    {"CONDITION_SURVEYING_USR_NAME", "Állapotfelmérő ügyintéző", 2205339, 110, false, ' ',
     "GET_USER_NAME( tbl.CONDITION_SURVEYING_USR_ID)"},
    {"SALESMAN_USR_NAME", "Értékesítő ügyintéző", 2204254, 110, false, ' ', "GET_USER_NAME( tbl.SALESMAN_USR_ID)"},
    {"CONTRACT_MEMO", "Szerződés megjegyzés", 2204213, 110, false, ' ', "tbl.CONTRACT_MEMO"},
    {"FINANCED_MEMO", "Finansz.megjegyzés", 2205261, 110, false, ' ', "tbl.FINANCED_MEMO"},
    {"MEMO", "Megjegyzés", 2204225, 110, false, ' ', "tbl.MEMO"},
    {"STOCK_ELIMINATION_INDICATOR", "Készletről kivezetett jármű", 2205969, 110, false, 'c',
     "DECODE(tbl.STOCK_ELIMINATION_INDICATOR, NULL, 'N', 'Y' )"},
    {"EXPORT_TYPE", "Értékesítés iránya", 2205972, 110, false, ' ', "paramsname('EXPORT_TYPE', :plang, tbl.EXPORT_TYPE)"},
    {"FIN_TYPE_DESC", "Fin. típus", 4000033, 100, false, ' ',
     "paramsname('VHC_FINANCING_TYPE', :plang, NVL(tbl.SALES_TYPE,0))"},
    {"FIN_CREDIT_AMOUNT", "Fin. hitelösszeg", 1010359, 100, false, 'n', "tbl.FINANCED_PRICE_BR"},
    {"FIN_CONTRACT_NUMBER", "Fin. szerződésszám", 2205260, 110, false, ' ', "tbl.FINANCED_CONTRACT_NUMBER"},
    {"VEHICLE_LEASING_OWN_MANAGED", "Ügyfél intézi (Jármű lízing)", 4300623, 110, false, 'c',
     "DECODE(tbl.vehicle_leasing_own_managed, NULL, 'N', 'Y' )"},
    // The history keeps the card's fixed-asset mark: the column shows it.
    {"ASSET_FLG", "Tárgyi eszköz", 2060612, 110, false, 'c', "DECODE(tbl.ASSET_FLG, NULL, 'N', 'Y' )"},
    {"DECOMMISSIONING_FLG", "Forgalomból kivont", 2060616, 120, false, ' ', "tbl.DECOMMISSIONING_FLG"},
    {"DECOMMISSIONING_FROM", "Forgalomból kivonás -tól", 2060618, 70, false, ' ', "tbl.DECOMMISSIONING_FROM"},
    {"DECOMMISSIONING_TO", "Forgalomból kivonás -ig", 2060619, 70, false, ' ', "tbl.DECOMMISSIONING_TO"},
    {"DECOMMISSIONING_USR_NAME", "Forgalomból kivonta", 2060617, 120, false, ' ',
     "GET_USER_NAME(tbl.DECOMMISSIONING_USR_ID)"},
};

// Catches a row added or lost, but not a change of order.
static_assert(sizeof(uhRows) / sizeof(uhRows[0]) == 54, "the change log offers 54 columns");

// Gives a day as a date-time at midnight, the form both date limits are bound in; the upper limit
// relies on it when it adds most of a day.
QVariant uhDay(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// Translates the rows into grid definitions, one for one and in the same order. The list is filled
// on the first call and lives as long as the program, so the reference stays valid.
const std::vector<TZColumnDef> &UcarHistoryColumns()
{
    static const std::vector<TZColumnDef> defs = [] {
        std::vector<TZColumnDef> out;
        int id = 0;
        for (const UhRow &r : uhRows) {
            TZColumnDef d;
            // Numbered from 0, so the ID equals the row's index in uhRows.
            d.ID = id++;
            d.FieldName = QLatin1String(r.field);
            // The captions need the UTF-8 conversion for their accents; the field names are plain
            // ASCII and do with Latin-1.
            d.Caption = QString::fromUtf8(r.caption);
            d.CaptionId = r.captionId;
            d.Width = r.width;
            d.DefaultChosen = r.chosen;
            // Amounts and numbers share the currency editor, but only an amount gets a summary
            // format. A blank letter leaves the editor class of the definition as it was
            // constructed.
            if (r.editor == 'a') {
                d.EditorClassName = QStringLiteral("TcxCurrencyEditProperties");
                d.SummaryFormat = QStringLiteral(",##0;-,##0");
            } else if (r.editor == 'n') {
                d.EditorClassName = QStringLiteral("TcxCurrencyEditProperties");
            } else if (r.editor == 'c') {
                d.EditorClassName = QStringLiteral("TcxCheckBoxProperties");
            }
            out.push_back(d);
        }
        return out;
    }();
    return defs;
}

// An index outside the table gives an empty text, the same answer as for a column of the fixed
// select, so the search can pass over both with a single test.
QString UcarHistoryColumnExpression(int index)
{
    return index >= 0 && index < int(std::size(uhRows)) ? QString::fromUtf8(uhRows[index].expression) : QString();
}

QStringList UcarHistoryOfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : UcarHistoryColumns())
        out << BuildColumnDefCaption(d);
    return out;
}

// A subset of the offered captions in the same order, built by the same function so that the
// spelling agrees.
QStringList UcarHistoryDefaultFields()
{
    QStringList out;
    for (const TZColumnDef &d : UcarHistoryColumns())
        if (d.DefaultChosen)
            out << BuildColumnDefCaption(d);
    return out;
}

// Puts the statement together in a fixed order: select list, table, conditions, sort. Typed values
// enter through parameters, while the text takes in just expressions and field names from the
// table above.
TUcarHistoryStatement BuildUcarHistorySearch(const QStringList &chosenCaptions, const TUcarHistoryCriteria &c,
                                             int languageId)
{
    TUcarHistoryStatement s;
    // These columns come with every search, whatever the user chose, so the sort order and the
    // keys of a row are there even when no caption is given.
    QStringList select{QStringLiteral("SELECT tbl.ID AS CHRONOLOGICAL_ORDER, tbl.ID, tbl.BASIC_DATA_ID, "
                                      "tbl.OWN_ORDER_NUMBER, tbl.LAST_MODIFICATION_DATE")};
    bool language = false;
    const std::vector<TZColumnDef> &defs = UcarHistoryColumns();
    for (const QString &caption : chosenCaptions) {
        const int index = FindColumnDefByCaption(defs, caption);
        const QString expression = UcarHistoryColumnExpression(index);
        // This test must come before defs is indexed below: a non-empty expression proves that the
        // index lies within the table. Skipping also keeps CHRONOLOGICAL_ORDER and
        // OWN_ORDER_NUMBER from being selected twice.
        if (expression.isEmpty())
            continue;
        // Remembers whether at least one chosen expression names the language.
        // CUSTOMER_STATUS_NAME does, PLANNED_PRICE_BR does not.
        language = language || expression.contains(QLatin1String(":plang"));
        select << QStringLiteral(", %1 AS %2").arg(expression, defs[size_t(index)].FieldName);
    }
    s.sql = select;
    // Rows without an order number stay out of every result, even when no filter is typed.
    s.sql << QStringLiteral("FROM UCAR_BASIC_DATA_HISTORY tbl") << QStringLiteral("WHERE tbl.OWN_ORDER_NUMBER IS NOT NULL");
    if (language)
        s.params.append({QStringLiteral("plang"), languageId});
    TSearchConditions b;
    // The card key narrows the rows without adding to the description. Both sides are upper-cased,
    // so "ab1" finds "AB1" and "AB12", but not "XAB1".
    if (!c.cardKey.isEmpty())
        b.condition(QStringLiteral("UPPER(tbl.BASIC_DATA_ID) LIKE %1 || '%'")
                        .arg(b.param(QStringLiteral("pbasic_data_id"), c.cardKey.toUpper())));
    if (!c.ownOrderNumber.isEmpty())
        b.condition(QStringLiteral("UPPER(tbl.OWN_ORDER_NUMBER) LIKE %1 || '%'")
                        .arg(b.param(QStringLiteral("pown_order_number"), c.ownOrderNumber.toUpper())));
    b.describe(c.orderLabel, c.ownOrderNumber);
    // Both are required: a text without a chosen user, or an id left over after the text was
    // cleared, sets no condition.
    if (!c.userText.isEmpty() && c.userId > 0) {
        b.condition(QStringLiteral("tbl.LAST_MODIFICATION_USR_ID = %1")
                        .arg(b.param(QStringLiteral("pusr_id"), c.userId)));
        b.describe(c.userLabel, c.userText);
    }
    if (c.from.isValid())
        b.condition(QStringLiteral("tbl.LAST_MODIFICATION_DATE >= %1")
                        .arg(b.param(QStringLiteral("pdate_from"), uhDay(c.from))));
    // The limit is bound as midnight, and 0.99999 of a day is 86,399 seconds and a fraction. A
    // limit of 10 March thus reaches to 23:59:59 of that day and leaves out midnight of 11 March.
    if (c.to.isValid())
        b.condition(QStringLiteral("tbl.LAST_MODIFICATION_DATE <= %1 + 0.99999")
                        .arg(b.param(QStringLiteral("pdate_to"), uhDay(c.to))));
    // One valid date is enough for the period to be described, with the shown text of the other
    // limit as it stands. The three texts are put in by a single arg call, so a percent sign
    // within one of them is not taken for a placeholder.
    if (c.from.isValid() || c.to.isValid())
        b.describe(QStringLiteral("%1 = %2-%3").arg(c.dateLabel, c.fromText, c.toText));
    for (const QString &condition : b.conditions)
        s.sql << QStringLiteral("AND ") + condition;
    // Follows the language parameter, if there is one. The parameters carry their names, so their
    // order need not be that of the placeholders.
    s.params += b.params;
    s.sql << QStringLiteral("ORDER BY tbl.ID");
    s.description = b.description;
    return s;
}

} // namespace qiro::vehiclesales
