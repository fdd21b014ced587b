/*
 * Turns the criteria of the vehicle search into one parameterised SELECT, and describes the
 * columns its result list can show. One static table supplies both the column definitions and the
 * SQL expressions, and a column is identified by its position in that table. BuildVehicleSearch
 * runs a one-time builder that collects select items, conditions, parameters and pieces of a
 * readable description, and joins them at the end. Typed values go into the statement as named
 * parameters, not as SQL text. The partner and insurance tables are added last, because only the
 * finished columns and conditions show which of them are needed.
 */
#include "vehicles/register/vehiclesearch.h"

#include "base/langtext.h"
#include "framework/columndefs.h"

#include <QDateTime>

namespace {

// One column of the result list. `value` is the SQL expression, either plain or in the
// "@LIST@expression" form that VehicleSearchColumnValue expands. It is empty for the first three
// rows and the hidden ones, which are not selected through this table.
struct VhSearchRow
{
    const char *field;
    const char *value;
    const char *caption;
    int textId;
    int width;
    int kind; // 0 choosable, 1 choosable and shown by default, 2 hidden
};

// The position of a row is its column id and is also what chosenColumns holds. Build() refers to
// fixed positions: 45, 56 and 67 for the mobile numbers, 46, 57 and 68 for the e-mail addresses,
// 114 for the transmission type. A row inserted before them shifts these numbers, so they would
// have to change together. Names cannot serve as the key, because they repeat: DELETED stands at
// 77 and again at 124.
const VhSearchRow vhSearchRows[] = {
        {"LIC_PLATE_NUM", "", "Rendszám", 2200120, 90, 1},
        {"VIN_NUMBER", "", "Alvázszám", 1004250, 150, 1},
        {"OWN_ORDER_NUMBER", "", "Rendelés szám", 2205018, 100, 1},
        {"DESCRIPTION", "nvl(cartype_description(car.brand_id, car.modell, car.felszereltseg, car.kivitel, car.gear, car.drive), car.cartype_desc)", "Jármű leírás", 2205362, 130, 1},
        {"VEHICLE_CLASS", "@VEHICLE_CLASS@car.fajta", "Jármű jelleg", 2205254, 100, 0},
        {"CARTYPE_DESC", "car.cartype_desc", "Beírt modell", 2204927, 70, 0},
        {"BRAND", "GET_CAR_BRAND_DESC( car.BRAND_ID )", "Gyártmány", 2204675, 65, 0},
        {"MODEL", "car.MODELL", "Model", 1008314, 65, 0},
        {"MODEL_YEAR", "TO_CHAR(NULL)", "Model év", 1010142, 65, 0},
        {"TYPE", "car.FELSZERELTSEG", "Felszereltség", 1000704, 80, 0},
        {"DESIGN", "car.KIVITEL", "Kivitel", 1004517, 80, 0},
        {"MOTORTYPE", "car.MOTOR_TYPE", "Motortipus", 1006065, 80, 1},
        {"COLOR", "car.COLOUR", "Szín", 1004324, 80, 0},
        {"CARPET", "TO_CHAR(NULL)", "Kárpit", 1010219, 80, 0},
        {"EXTRA", "TO_CHAR(NULL)", "Extrák", 2204676, 80, 0},
        {"MOTOR_SERIAL", "car.MOTOR_SERIAL", "Motorszám", 1004066, 80, 1},
        {"RADIO_NUMBER", "car.RADIO_NUMBER", "Rádió kód", 2204932, 70, 0},
        {"KEY_NUMBER", "car.KEY_NUMBER", "Kulcs kód", 2204933, 70, 0},
        {"CARD_NUMBER", "car.CARD_NUMBER", "Kártya kód", 2204934, 70, 0},
        {"WHEEL_MATRIX_NUMBER", "car.WHEEL_MATRIX_NUMBER", "Kerék mátrix kód", 2204935, 70, 0},
        {"VEHICLE_LICENCE_NUMBER", "car.VEHICLE_LICENCE_NUMBER", "Forg.eng.szám", 2204936, 70, 0},
        {"GREEN_CARD_NUMBER", "car.GREEN_CARD_NUMBER", "Zöldkártya szám", 2204937, 70, 0},
        {"FIRST_INSTALL_DATE", "car.FIRST_INSTALL_DATE", "Első üz.hely.", 2204940, 70, 0},
        {"CAR_VALID", "car.CAR_VALID", "Műszaki érv.", 2204941, 70, 0},
        {"GREEN_VALID", "car.GREEN_VALID", "Zöldkártya érv.", 2204942, 70, 0},
        {"GUARANTEE_VALIDITY_DATE", "car.GUARANTEE_VALIDITY_DATE", "Gyári (teljeskörű) garancia érv.", 2205631, 70, 0},
        {"EXTRA_GAR_DATE", "car.EXTRA_GAR_DATE", "Extra garancia érv.", 1011712, 70, 0},
        {"ASSISTANCE_DATE", "car.ASSISTANCE_DATE", "Assistance érv.", 1011713, 70, 0},
        {"MASS", "car.MASS", "Saját tömeg", 2204944, 70, 0},
        {"MASS_TOTAL", "car.MASS_TOTAL", "Max. tömeg", 2204945, 70, 0},
        {"NUMBER_OF_PASSENGERS", "car.NUMBER_OF_PASSENGERS", "Száll.szem.szám.", 2204946, 70, 0},
        {"ENVIRONMENT_RATE", "car.ENVIRONMENT_RATE", "Környezetv. oszt.", 2204947, 70, 0},
        {"EUROTAX_CODE", "car.EUROTAX_CODE", "Eurotax kód", 2204948, 70, 0},
        {"ENGINE_CYLINDER_CAPACITY", "car.ENGINE_CYLINDER_CAPACITY", "Ccm", 4000929, 70, 0},
        {"ENGINE_POWER_KW", "car.ENGINE_POWER_KW", "Telj.(KW)", 2204951, 70, 0},
        {"FUEL_DESC", "@FUEL@car.FUEL_ID", "Üzemanyag", 2204949, 70, 0},
        {"FUEL_TANK_CAPACITY", "car.FUEL_TANK_CAPACITY", "Üa. tank", 2204952, 70, 0},
        {"FUEL_CONSUMPTION_COMBINED", "car.FUEL_CONSUMPTION_COMBINED", "Átlagfogy.", 2204953, 70, 0},
        {"OWNER_TITLE", "@CUS_TITLE@cus_owner.CUS_TITLE_ID", "Tulajdonos titulus", 2205363, 80, 0},
        {"OWNER_NAME", "get_cusname_with_code(cus_owner.CUS_NAME, cus_owner.CUS_CODE)", "Tulajdonos név", 2205364, 110, 1},
        {"OWNER_POSTCODE", "cus_owner.CUS_POSTCODE", "Tulajdonos irszám", 2205365, 50, 0},
        {"OWNER_CITY", "cus_owner.CUS_CITY", "Tulajdonos város", 2205366, 100, 0},
        {"OWNER_ADDRESS", "cus_owner.CUS_ADDRESS", "Tulajdonos cím", 2205367, 150, 0},
        {"OWNER_PHONE", "cus_owner.CUS_TEL", "Tulajdonos telefon", 2205368, 50, 0},
        {"OWNER_TELEFAX", "cus_owner.CUS_FAX", "Tulajdonos telefax", 2205369, 50, 0},
        {"OWNER_MOBILE", "cus_owner.CUS_MOBIL", "Tulajdonos mobil", 2205370, 60, 0},
        {"OWNER_EMAIL", "cus_owner.MAIN_EMAIL", "Tulajdonos email", 2205371, 60, 0},
        {"OWNER_COUNTRY", "@COUNTRY_CODE@cus_owner.COUNTRY_CODE_ID", "Tulajdonos ország", 2205372, 80, 0},
        {"OWNER_COUNTY", "@COUNTY@cus_owner.COUNTY_ID", "Tulajdonos megye", 2205373, 80, 0},
        {"PAYER_TITLE", "@CUS_TITLE@cus_payer.CUS_TITLE_ID", "Üzembentartó titulus", 2205374, 80, 0},
        {"PAYER_NAME", "get_cusname_with_code(cus_payer.CUS_NAME, cus_payer.CUS_CODE)", "Üzembentartó név", 2205375, 110, 1},
        {"PAYER_POSTCODE", "cus_payer.CUS_POSTCODE", "Üzembentartó irszám", 2205376, 50, 0},
        {"PAYER_CITY", "cus_payer.CUS_CITY", "Üzembentartó város", 2205377, 100, 0},
        {"PAYER_ADDRESS", "cus_payer.CUS_ADDRESS", "Üzembentartó cím", 2205378, 150, 0},
        {"PAYER_PHONE", "cus_payer.CUS_TEL", "Üzembentartó telefon", 2205379, 50, 0},
        {"PAYER_TELEFAX", "cus_payer.CUS_FAX", "Üzembentartó telefax", 2205380, 50, 0},
        {"PAYER_MOBILE", "cus_payer.CUS_MOBIL", "Üzembentartó mobil", 2205381, 60, 0},
        {"PAYER_EMAIL", "cus_payer.MAIN_EMAIL", "Üzembentartó email", 2205382, 60, 0},
        {"PAYER_COUNTRY", "@COUNTRY_CODE@cus_payer.COUNTRY_CODE_ID", "Üzembentartó ország", 2205383, 80, 0},
        {"PAYER_COUNTY", "@COUNTY@cus_payer.COUNTY_ID", "Üzembentartó megye", 2205384, 80, 0},
        {"ORDER_TITLE", "@CUS_TITLE@cus_order.CUS_TITLE_ID", "Kapcsolattartó titulus", 2205385, 80, 0},
        {"ORDER_NAME", "get_cusname_with_code(cus_order.CUS_NAME, cus_order.CUS_CODE)", "Kapcsolattartó név", 2205386, 110, 1},
        {"ORDER_POSTCODE", "cus_order.CUS_POSTCODE", "Kapcsolattartó irszám", 2205387, 50, 0},
        {"ORDER_CITY", "cus_order.CUS_CITY", "Kapcsolattartó város", 2205388, 100, 0},
        {"ORDER_ADDRESS", "cus_order.CUS_ADDRESS", "Kapcsolattartó cím", 2205389, 150, 0},
        {"ORDER_PHONE", "cus_order.CUS_TEL", "Kapcsolattartó telefon", 2205390, 50, 0},
        {"ORDER_TELEFAX", "cus_order.CUS_FAX", "Kapcsolattartó telefax", 2205391, 50, 0},
        {"ORDER_MOBILE", "cus_order.CUS_MOBIL", "Kapcsolattartó mobil", 2205392, 60, 0},
        {"ORDER_EMAIL", "cus_order.MAIN_EMAIL", "Kapcsolattartó email", 2205393, 60, 0},
        {"ORDER_COUNTRY", "@COUNTRY_CODE@cus_order.COUNTRY_CODE_ID", "Kapcsolattartó ország", 2205394, 80, 0},
        {"ORDER_COUNTY", "@COUNTY@cus_order.COUNTY_ID", "Kapcsolattartó megye", 2205395, 80, 0},
        {"PRODUCT_DATE", "car.PRODUCT_DATE", "Gyártási év", 2204938, 70, 0},
        {"SALE_DATE", "car.SALE_DATE", "Eladás dátum", 2204939, 70, 0},
        {"CAR_MEMO", "substr(car.CAR_MEMO,1,2000)", "Megjegyzés", 2204954, 70, 0},
        {"AVARAGE_USAGE", "car.AVARAGE_USAGE", "Átl. km/év", 2204955, 70, 0},
        {"SERVICE_TIME", "car.SERVICE_TIME", "Szerviz ciklus (Km)", 2204956, 70, 0},
        {"SERVICE_TIME_YEAR", "car.SERVICE_TIME_YEAR", "Szerviz ciklus (Év)", 2204957, 70, 0},
        {"DELETED", "decode(car.deleted, NULL, NULL, '*')", "Régi verzió", 1011986, 30, 1},
        {"NOT_VISIBLE", "decode(car.not_visible, NULL, NULL, '*')", "Törölt", 1001082, 30, 1},
        {"FCJ_CARTYPE_DESC", "@CAR_TYPE@car.CARTYPE_ID", "FCJ gk.típus", 2205396, 100, 0},
        {"STOCK_TYPE_DESC", "@STOCK_TYPES@(SELECT stock_type_id FROM stock_types WHERE stock_type_code = car.STOCK_TYPE)", "Készlettípus", 2205397, 100, 0},
        {"CORROSION_GUARANTEE_DATE", "car.CORROSION_GUARANTEE_DATE", "Korrózió elleni garancia érv.", 2205632, 70, 0},
        {"VHC_LAST_SERVICE_VISITDATE", "GET_VHC_LAST_SERVICE_VISITDATE(car.CAR_GUID)", "Utolsó szervíz dátum", 2204816, 110, 0},
        {"NEXT_REVISION_DATE", "car.NEXT_REVISION_DATE", "Következő revízió", 2205995, 70, 0},
        {"ODOMETER_READING", "car.ODOMETER_READING", "Km.", 1004070, 70, 0},
        {"VEHICLE_REGISTRATION_CARD_NUM", "car.VEHICLE_REGISTRATION_CARD_NUM", "Törzskönyvi szám", 4000692, 110, 0},
        {"RECORD_MODIFY_DATE", "car.RECORD_MODIFY_DATE", "Módosítás dátum", 4000189, 110, 1},
        {"RECORD_MODIFY_USER_NAME", "car.RECORD_MODIFY_USER_NAME", "Módosító ügyintéző", 4000190, 110, 1},
        {"RECORD_MODIFY_SITE_NAME", "GET_SITE_NAME_BY_CODE(car.RECORD_MODIFY_SITE_CODE)", "Módosító telephely név", 4000191, 120, 1},
        {"RECORD_MODIFY_SITE_CODE", "car.RECORD_MODIFY_SITE_CODE", "Módosító telephely kód", 4000192, 120, 0},
        {"RECORD_CREATE_DATE", "car.RECORD_CREATE_DATE", "Rögzítés dátum", 4000193, 110, 0},
        {"RECORD_CREATE_USER_NAME", "car.RECORD_CREATE_USER_NAME", "Rögzítő ügyintéző", 4000194, 110, 0},
        {"RECORD_CREATE_SITE_NAME", "GET_SITE_NAME_BY_CODE(car.RECORD_CREATE_SITE_CODE)", "Rögzítő telephely név", 4000195, 120, 0},
        {"RECORD_CREATE_SITE_CODE", "car.RECORD_CREATE_SITE_CODE", "Rögzítő telephely kód", 4000196, 120, 0},
        {"NEXT_REVISION_NAME", "car.NEXT_REVISION_NAME", "Következő revízió neve", 2002676, 110, 0},
        {"NEXT_REVISION_MEMO", "car.NEXT_REVISION_MEMO", "Következő revízió megjegyzés", 2002677, 110, 0},
        {"ENGINE_POWER_PS", "car.ENGINE_POWER_PS", "Telj.(LE)", 4000930, 70, 0},
        {"ENGINE_TORQUE", "car.ENGINE_TORQUE", "Nyomaték", 4000931, 70, 0},
        {"NUMBER_OF_SEATS", "car.NUMBER_OF_SEATS", "Ülések száma", 4000932, 70, 0},
        {"NUMBER_OF_STANDING_PLACE", "car.NUMBER_OF_STANDING_PLACE", "Állóhelyek száma", 4000933, 70, 0},
        {"NUMBER_OF_OWNERS", "car.NUMBER_OF_OWNERS", "Tulaj.szám", 4000934, 70, 0},
        {"GROSS_TRAIN_MASS", "car.GROSS_TRAIN_MASS", "Járműszer.max. tömeg", 4000936, 70, 0},
        {"SERVICE_INVOICE_MEMO", "substr(car.SERVICE_INVOICE_MEMO,1,2000)", "Szerviz számlába megjegyzés", 2003048, 70, 0},
        {"EXHAUST_EMISSION_STANDARD", "car.EXHAUST_EMISSION_STANDARD", "Kipufogógáz norma", 4300451, 70, 0},
        {"VHC_GUID", "car.car_guid", "Jármű azonosító (GUID)", 4300563, 120, 0},
        {"OWNER_GUID", "cus_owner.cus_guid", "Tulajdonos azonosító (GUID)", 4300564, 120, 0},
        {"OWNER_CODE", "cus_owner.cus_code", "Tulajdonos azonosító (partnerkód)", 4300565, 120, 0},
        {"PAYER_GUID", "cus_payer.cus_guid", "Üzembentartó azonosító (GUID)", 4300566, 120, 0},
        {"PAYER_CODE", "cus_payer.cus_code", "Üzembentartó azonosító (partnerkód)", 4300567, 120, 0},
        {"ORDER_GUID", "cus_order.cus_guid", "Kapcsolattartó azonosító (GUID)", 4300568, 120, 0},
        {"ORDER_CODE", "cus_order.cus_code", "Kapcsolattartó azonosító (partnerkód)", 4300569, 120, 0},
        {"GEAR", "car.GEAR", "Sebességváltó", 1000716, 80, 0},
        {"DRIVE", "car.DRIVE", "kerékhajtás", 1000724, 80, 0},
        {"NUMBER_OF_DOORS", "car.NUMBER_OF_DOORS", "Állóhelyek szám", 4000968, 70, 0},
        {"transmission_type_str", "decode( car.transmission_type, 'M',:manual,'A',:auto, :not_defined)", "Sebességváltó típusa", 1013254, 65, 0},
        {"TOLLS_DATE", "car.TOLLS_DATE", "Autópálya matrica érvényessége", 2205800, 110, 1},
        {"FIN", "car.fin", "Fin azonosító", 1000207, 150, 1},
        {"CASCO_INS", "get_cus_name_by_id(car_insurance.CASCO_INS)", "Cascó biztosító", 1011964, 200, 0},
        {"CASCO_NUMBER", "car_insurance.CASCO_NUMBER", "Casco bizt. szerződésszám", 2208000, 150, 0},
        {"MIN_PART", "car_insurance.MIN_PART", "Min. hányad", 1011967, 50, 0},
        {"FRANCHISE", "car_insurance.FRANCHISE", "Önrész", 2205458, 80, 0},
        {"THIRD_PARTY_INS", "get_cus_name_by_id(car_insurance.THIRD_PARTY_INS)", "Kötelező felelőség biztosító", 1011965, 200, 0},
        {"THIRD_PARTY_NUMBER", "car_insurance.THIRD_PARTY_NUMBER", "Kötelező bizt. szerződésszám", 2208001, 150, 0},
        {"CO2_EMISSION", "car.CO2_EMISSION", "CO2 kibocsátás", 4000949, 80, 0},
        {"DELETED", "", "", 0, 64, 2},
        {"NOT_VISIBLE", "", "", 0, 64, 2},
        {"CHANGED_VIN", "", "", 0, 64, 2},
        {"CHANGED_LIC", "", "", 0, 64, 2},
        {"CHANGED_MOTOR_SERIAL_NUMBER", "", "", 0, 64, 2},
        {"CAR_ID", "", "Jármű azonosító (ID)", 4300484, 50, 2},};

} // namespace

// Builds the definitions once, on the first call, and returns the same list afterwards. Index, ID
// and table row are the same number, so Build() can look up a chosen column directly by its row.
const std::vector<TZColumnDef> &VehicleSearchColumns()
{
    static const std::vector<TZColumnDef> defs = [] {
        std::vector<TZColumnDef> out;
        int id = 0;
        for (const VhSearchRow &row : vhSearchRows) {
            TZColumnDef def;
            // Counts up from 0 in table order; this is what keeps the ID equal to the row number
            // expected by VehicleSearchColumnValue.
            def.ID = id++;
            def.FieldName = QString::fromLatin1(row.field);
            def.Caption = QString::fromUtf8(row.caption);
            def.CaptionId = row.textId;
            def.Width = row.width;
            // Kind 0 sets neither of the two flags: the column can be chosen but does not appear
            // by default.
            def.DefaultChosen = row.kind == 1;
            def.AlwaysHidden = row.kind == 2;
            out.push_back(def);
        }
        return out;
    }();
    return defs;
}

// Gives the SQL expression of a table row with the list shorthand expanded. The expanded form
// contains :langid, so a statement that uses it needs that parameter bound; Build() takes care of
// this after it has gathered the columns.
QString VehicleSearchColumnValue(int row)
{
    // The size is cast to int so that the comparison stays signed. A row outside the table gives
    // an empty text instead of reading past the array.
    if (row < 0 || row >= int(std::size(vhSearchRows)))
        return QString();
    const QString value = QString::fromUtf8(vhSearchRows[row].value);
    // "@LIST@expression": the translated name of the expression's record in that list.
    if (value.startsWith(u'@')) {
        const qsizetype end = value.indexOf(u'@', 1);
        return QStringLiteral("paramsname('%1', :langid, %2)").arg(value.mid(1, end - 1), value.mid(end + 1));
    }
    return value;
}

namespace {

// Collects the parts of one statement while Build() runs. The members only grow and are not reset,
// so an instance serves for a single Build().
class VhSearchBuilder
{
public:
    // Only a reference to the criteria is kept, so they must outlive the builder.
    VhSearchBuilder(const TVehicleSearchCriteria &c, int languageId) : m_c(c), m_languageId(languageId) {}

    TVehicleSearchStatement Build();

private:
    // Records the value and returns the placeholder to put into the SQL, so binding and use stay
    // together. A placeholder may occur several times in the text with a single entry here, as the
    // _from bound in versionFilter does; each call therefore needs a name of its own.
    QString param(const QString &name, const QVariant &value)
    {
        m_out.params.append({name, value});
        return u':' + name;
    }
    // Adds a piece to the readable description. Ampersands are dropped because the captions can
    // carry them as keyboard marks: "Töröltek &is" becomes "Töröltek is".
    void describe(const QString &piece)
    {
        QString p = piece;
        p.remove(u'&');
        m_pieces << p;
    }
    void describeValue(int textId, const char *label, const QString &value)
    {
        describe(QStringLiteral("%1 = %2").arg(GetLangText(textId, QString::fromUtf8(label)), value));
    }
    // Adds a condition; they are all joined with AND. `counts` says whether it marks the search as
    // selective. One counting condition is enough, and nothing sets the mark back.
    void cond(const QString &condition, bool counts)
    {
        m_conditions << condition;
        if (counts)
            m_out.selective = true;
    }
    // With `substring` the text may stand anywhere, otherwise at the beginning: "ABC" gives
    // "%ABC%" or "ABC%". Wildcards typed by the user are kept and work as such.
    static QString pattern(const QString &text, bool substring)
    {
        return (substring ? QStringLiteral("%") : QString()) + text + u'%';
    }
    void versionFilter(const QString &text, bool substring, const char *column, const char *name, int textId,
                       const char *label);
    void containsUpper(const QString &text, const QString &expression, const char *name, int textId,
                       const char *label);
    void dateRange(TVehicleDateFilter filter, const QString &expression, const char *name, int textId,
                   const char *label);
    void inList(const QList<int> &ids, const QString &expression, const char *name);

    // A reference, valid because BuildVehicleSearch creates and uses the builder within one
    // expression.
    const TVehicleSearchCriteria &m_c;
    int m_languageId;
    TVehicleSearchStatement m_out;
    QStringList m_select, m_conditions, m_pieces;
};

// Searches a text in any version of a vehicle, not just in the row shown. The inner query finds
// matching versions and the outer condition takes the rows with the same REF_ID, so a current
// version is found by a plate that only an older one had. An empty text adds neither a condition
// nor a description.
void VhSearchBuilder::versionFilter(const QString &text, bool substring, const char *column, const char *name,
                                    int textId, const char *label)
{
    if (text.isEmpty())
        return;
    // For the plate "ABC" from the beginning this yields v.lic_plate_num LIKE :plic_plate_num with
    // the value "ABC%". The range added below compares with the bare "ABC" as lower bound and with
    // "ABC" followed by the highest Unicode character as upper bound.
    QString condition = QStringLiteral("v.%1 LIKE %2").arg(QLatin1String(column),
                                                            param(QLatin1String(name), pattern(text, substring)));
    // A beginning typed without wildcards is also the range of the texts that begin so,
    // which the column's index serves: the server plans a LIKE without its pattern.
    if (!substring && !text.contains(u'%') && !text.contains(u'_'))
        condition += QStringLiteral(" AND v.%1 >= %2 AND v.%1 < %2 || char(1114111)")
                         .arg(QLatin1String(column), param(QLatin1String(name) + QStringLiteral("_from"), text));
    // Put in only after the range has been appended, since both tests must hold for the same
    // version inside the subquery.
    cond(QStringLiteral("car.REF_ID IN (SELECT v.REF_ID FROM car v WHERE %1)").arg(condition), true);
    describeValue(textId, label, text);
}

// Searches anywhere in the text and without regard to case: the column is raised by nls_upper and
// the typed text by toUpper. The description keeps the text as it was typed.
void VhSearchBuilder::containsUpper(const QString &text, const QString &expression, const char *name, int textId,
                                    const char *label)
{
    if (text.isEmpty())
        return;
    cond(QStringLiteral("nls_upper(%1) LIKE %2")
             .arg(expression, param(QLatin1String(name), pattern(text.toUpper(), true))),
         true);
    describeValue(textId, label, text);
}

// Adds up to two bounds for one date column; either side may stay open. The filter's enum value is
// the index into both date arrays of the criteria, so the arrays need an element for each filter.
void VhSearchBuilder::dateRange(TVehicleDateFilter filter, const QString &expression, const char *name, int textId,
                                const char *label)
{
    const QDate from = m_c.dateFrom[int(filter)];
    const QDate to = m_c.dateTo[int(filter)];
    // A date up to the end of 1900 counts as not given, the same limit VehicleWriteValue uses when
    // it writes a date.
    const bool hasFrom = from.isValid() && from.year() > 1900;
    const bool hasTo = to.isValid() && to.year() > 1900;
    if (!hasFrom && !hasTo)
        return;
    const QString base = QLatin1String(name);
    if (hasFrom)
        cond(QStringLiteral("%1 >= %2").arg(expression, param(base + QStringLiteral("_from"), QDateTime(from, QTime(0, 0)))),
             true);
    // The upper bound is the last second of the day, so rows that carry a time on the final day
    // are still included. With midnight, a visit at 10:00 on that day would be left out.
    if (hasTo)
        cond(QStringLiteral("%1 <= %2")
                 .arg(expression, param(base + QStringLiteral("_to"), QDateTime(to, QTime(23, 59, 59)))),
             true);
    // An open side stays empty in the description: from 1 March 2024 without an end gives
    // "2024.03.01-" after the label.
    describe(QStringLiteral("%1 = %2-%3")
                 .arg(GetLangText(textId, QString::fromUtf8(label)),
                      hasFrom ? from.toString(QStringLiteral("yyyy.MM.dd")) : QString(),
                      hasTo ? to.toString(QStringLiteral("yyyy.MM.dd")) : QString()));
}

// The list must not be empty, because the result would be an IN with nothing in its brackets; the
// callers test this first. Neither branch marks the search as selective, so a caller that wants
// the mark sets it itself.
void VhSearchBuilder::inList(const QList<int> &ids, const QString &expression, const char *name)
{
    // A single id becomes a plain equality with the bare name, for example car.fajta = :pfajta.
    if (ids.size() == 1) {
        cond(QStringLiteral("%1 = %2").arg(expression, param(QLatin1String(name), ids.first())), false);
        return;
    }
    // Each id gets a numbered parameter: with the name pfajta and two ids the condition ends in IN
    // (:pfajta_0, :pfajta_1).
    QStringList marks;
    for (int i = 0; i < ids.size(); ++i)
        marks << param(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i), ids.at(i));
    cond(QStringLiteral("%1 IN (%2)").arg(expression, marks.join(QStringLiteral(", "))), false);
}

// The select items come first, then the parameters they need, then the conditions, and the joins
// last. The join step reads the finished select items and conditions, so anything that names a
// partner or insurance alias has to be added before it.
TVehicleSearchStatement VhSearchBuilder::Build()
{
    const TVehicleSearchCriteria &c = m_c;
    // The similarity columns: a row found only through another version is marked.
    m_select << QStringLiteral("isStringSimilar(car.VIN_NUMBER, %1) CHANGED_VIN").arg(param(QStringLiteral("typed_vin"), c.vin))
             << QStringLiteral("isStringSimilar(car.LIC_PLATE_NUM, %1) CHANGED_LIC")
                    .arg(param(QStringLiteral("typed_plate"), c.plate))
             << QStringLiteral("isStringSimilar(car.MOTOR_SERIAL, %1) CHANGED_MOTOR_SERIAL_NUMBER")
                    .arg(param(QStringLiteral("typed_motor_serial"), c.motorSerial));
    // Remembers whether the expression with :manual, :auto and :not_defined gets into the
    // statement, so that these three are bound only in that case.
    bool transmissionText = false;
    // Positions in chosenColumns outside the choosable range are skipped without an error. Rows 0
    // to 2, the plate, the VIN and the own order number, have no expression in the table and are
    // selected in the fixed part of the statement.
    for (int row : c.chosenColumns) {
        if (row < 3 || row >= VehicleSearchChoosableColumns)
            continue;
        const TZColumnDef &def = VehicleSearchColumns().at(size_t(row));
        // The version flags are in the fixed part of the list already.
        if (def.FieldName == u"DELETED" || def.FieldName == u"NOT_VISIBLE")
            continue;
        // The field name becomes the column's alias, which ties the result to the definition in
        // VehicleSearchColumns.
        m_select << QStringLiteral("%1 %2").arg(VehicleSearchColumnValue(row), def.FieldName);
        // Row 114 is transmission_type_str, the one expression with these three placeholders.
        transmissionText = transmissionText || row == 114;
    }
    const auto chosen = [&c](int row) { return c.chosenColumns.contains(row); };
    // The three partner ids come from the vehicle row itself, so they need no join. The e-mail and
    // mobile columns are considered only together with them.
    if (c.zizColumns) {
        m_select << QStringLiteral("car.PAYER PAYER_ID") << QStringLiteral("car.OWNER OWNER_ID")
                 << QStringLiteral("car.CONTACT_CUS_ID ORDER_ID");
        // The three addresses are added as a group, and only when none of their own columns at
        // rows 46, 57 and 68 is chosen; otherwise the same alias would be selected twice.
        if (c.emailColumns && !chosen(46) && !chosen(57) && !chosen(68))
            m_select << QStringLiteral("cus_owner.MAIN_EMAIL OWNER_EMAIL") << QStringLiteral("cus_payer.MAIN_EMAIL PAYER_EMAIL")
                     << QStringLiteral("cus_order.MAIN_EMAIL ORDER_EMAIL");
        // The same rule as for the e-mail addresses, here with the mobile number columns at rows
        // 45, 56 and 67.
        if (c.mobileColumns && !chosen(45) && !chosen(56) && !chosen(67))
            m_select << QStringLiteral("cus_owner.CUS_MOBIL OWNER_MOBILE") << QStringLiteral("cus_payer.CUS_MOBIL PAYER_MOBILE")
                     << QStringLiteral("cus_order.CUS_MOBIL ORDER_MOBILE");
    }
    // The returned placeholders are not needed, as the column's expression already contains them;
    // the calls only bind the translated texts.
    if (transmissionText) {
        param(QStringLiteral("manual"), GetLangText(1013250, QStringLiteral("Manuális")));
        param(QStringLiteral("auto"), GetLangText(1013251, QStringLiteral("Automata")));
        param(QStringLiteral("not_defined"), GetLangText(1013252, QStringLiteral("Nem meghatározott")));
    }
    // Looks through the gathered columns, because several of them can use :langid while it must be
    // bound once. Only the select items are searched; a condition that began to use :langid would
    // not be noticed here.
    if (m_select.join(u' ').contains(QLatin1String(":langid")))
        param(QStringLiteral("langid"), m_languageId);

    // 1. Transmission.
    if (c.transmission >= 0 && c.transmission <= 2) {
        // The criterion is an index into these codes, and a value outside 0 to 2 means no filter.
        // The blank at index 2 matches vehicles without a type, as nvl turns a null into the same
        // blank.
        static const char *const codes[] = {"M", "A", " "};
        cond(QStringLiteral("nvl(car.transmission_type, ' ') = %1")
                 .arg(param(QStringLiteral("ptransmission"), QString::fromLatin1(codes[c.transmission]))),
             true);
    }
    // 2. Plate, VIN, FIN and engine number of any version.
    versionFilter(c.plate, c.substrPlate, "lic_plate_num", "plic_plate_num", 0, "Rendszám");
    // The four filters differ in column, parameter name and label, and each has its own substring
    // switch. Several of them narrow each other, though each may be met by a different version of
    // the vehicle.
    versionFilter(c.vin, c.substrVin, "vin_number", "pvin_number", 0, "Alvázszám");
    versionFilter(c.fin, c.substrFin, "fin", "pfin", 0, "FIN azonosító");
    versionFilter(c.motorSerial, c.substrMotorSerial, "MOTOR_SERIAL", "pmotor_serial", 0, "Motorszám");
    // 3. Own order number.
    if (!c.ownOrderNo.isEmpty() || c.ownOrderValue != 0) {
        if (!c.ownOrderNo.isEmpty())
            cond(QStringLiteral("EXISTS (SELECT 1 FROM vehicle_order vo WHERE vo.car_guid = car.car_guid "
                                "AND vo.new_used_flag IS NOT NULL AND vo.own_order_number LIKE %1)")
                     .arg(param(QStringLiteral("pown_order_number"), pattern(c.ownOrderNo, c.substrOwnOrderNo))),
                 true);
        else
            m_out.selective = true;
        describeValue(0, "Rendelés szám", c.ownOrderNo);
    }
    // 4. Typed model.
    if (!c.typedModel.isEmpty()) {
        cond(QStringLiteral("nls_upper(car.cartype_desc) LIKE %1")
                 .arg(param(QStringLiteral("pcartype_desc"), pattern(c.typedModel.toUpper(), c.substrTypedModel))),
             true);
        describeValue(0, "Beírt Modell", c.typedModel);
    }
    // 5. The customers.
    const auto customer = [&](int id, const QString &text, const char *column, const char *name, const char *label) {
        // The filter works on the id alone and the text serves the description. Without a positive
        // id nothing is filtered, even when a text is present.
        if (id <= 0)
            return;
        cond(QStringLiteral("%1 = %2").arg(QLatin1String(column), param(QLatin1String(name), id)), true);
        describeValue(0, label, text);
    };
    customer(c.payerId, c.payerText, "car.payer", "ppayer", "Üzembentartó");
    customer(c.ownerId, c.ownerText, "car.owner", "powner", "Tulajdonos");
    customer(c.contactId, c.contactText, "car.CONTACT_CUS_ID", "pcontact", "Kapcsolattartó");
    // 6.-8. Free texts.
    containsUpper(c.memo, QStringLiteral("car.CAR_MEMO"), "pcar_memo", 0, "Megjegyzés");
    // The vehicle row holds only the id of the make, so the name is searched in ncar_brand through
    // EXISTS, which does not multiply the result rows as a join could.
    if (!c.brand.isEmpty()) {
        cond(QStringLiteral("EXISTS (SELECT 1 FROM ncar_brand nb WHERE nb.brand_id = car.brand_id "
                            "AND nls_upper(nb.brand) LIKE %1)")
                 .arg(param(QStringLiteral("pbrand"), pattern(c.brand.toUpper(), true))),
             true);
        describeValue(0, "Gyártmány", c.brand);
    }
    // These five columns are on the vehicle row itself, so the shared helper is enough. They test
    // the row shown and not its other versions, unlike the plate and VIN filters.
    containsUpper(c.model, QStringLiteral("car.MODELL"), "pmodell", 0, "Modell");
    containsUpper(c.type, QStringLiteral("car.felszereltseg"), "pfelszereltseg", 0, "Felszereltség");
    containsUpper(c.design, QStringLiteral("car.kivitel"), "pkivitel", 0, "Kivitel");
    containsUpper(c.motorType, QStringLiteral("car.MOTOR_TYPE"), "pmotor_type", 0, "Motor típus");
    containsUpper(c.colour, QStringLiteral("car.colour"), "pcolour", 0, "Szín");
    // 9. New or used.
    if (c.vehicleKind == 0)
        cond(QStringLiteral("EXISTS (SELECT 1 FROM vehicle_order vk WHERE vk.car_guid = car.car_guid "
                            "AND vk.new_used_flag = 'new')"),
             false);
    else if (c.vehicleKind == 1)
        cond(QStringLiteral("EXISTS (SELECT 1 FROM vehicle_order vk WHERE vk.car_guid = car.car_guid "
                            "AND vk.new_used_flag IS NOT NULL AND vk.new_used_flag <> 'new')"),
             false);
    // 10.-11. Vehicle classes and stock types.
    const QString orWord = QStringLiteral(" (%1) ").arg(GetLangText(0, QStringLiteral("vagy")));
    // The choice of "no class" wins over a list of classes; the two are not combined. A null needs
    // a test of its own, since an IN list does not match it.
    if (c.vehicleClassNone) {
        cond(QStringLiteral("car.fajta IS NULL"), false);
        describe(QStringLiteral("%1 %2").arg(GetLangText(0, QStringLiteral("Jármű jelleg")),
                                              GetLangText(0, QStringLiteral("Nincs megadva"))));
    } else if (!c.vehicleClasses.isEmpty()) {
        inList(c.vehicleClasses, QStringLiteral("car.fajta"), "pfajta");
        describeValue(0, "Jármű jelleg", c.vehicleClassNames.join(orWord));
    }
    // Follows the same precedence as the vehicle classes: asking for vehicles without a stock type
    // leaves a chosen list unused.
    if (c.stockTypeNone) {
        cond(QStringLiteral("car.STOCK_TYPE IS NULL"), false);
        describe(QStringLiteral("%1 %2").arg(GetLangText(0, QStringLiteral("Készlettípus")),
                                              GetLangText(0, QStringLiteral("Nincs megadva"))));
    } else if (!c.stockTypes.isEmpty()) {
        inList(c.stockTypes, QStringLiteral("car.STOCK_TYPE"), "pstock_type");
        // Set by hand because inList adds its condition without counting it. A list of stock types
        // thus makes the search selective, while a list of vehicle classes does not.
        m_out.selective = true;
        describeValue(0, "Készlettípus", c.stockTypeNames.join(orWord));
    }
    // 12. Duplicates.
    const auto duplicated = [&](bool on, const char *column, const char *caption) {
        if (!on)
            return;
        // Old versions and deleted vehicles are left out of the count, or a vehicle's own history
        // would look like a duplicate. A current row counts itself, hence the test for more than
        // 1: two current vehicles with one plate give 2 and are found, one vehicle with an older
        // version gives 1 and is not.
        cond(QStringLiteral("car.%1 IS NOT NULL AND (SELECT COUNT(*) FROM car dup WHERE dup.%1 = car.%1 "
                            "AND dup.deleted IS NULL AND dup.not_visible IS NULL) > 1")
                 .arg(QLatin1String(column)),
             false);
        describe(GetLangText(0, QString::fromUtf8(caption)));
    };
    duplicated(c.duplicatedPlate, "lic_plate_num", "Duplikált rendszám");
    duplicated(c.duplicatedVin, "vin_number", "Duplikált alvázszám");
    // 13. Production year, compared as text.
    {
        // Only the year of the chosen dates is used: a start of 30 June 2015 also finds vehicles
        // made in January 2015.
        const QDate from = c.dateFrom[int(TVehicleDateFilter::Production)];
        const QDate to = c.dateTo[int(TVehicleDateFilter::Production)];
        const bool hasFrom = from.isValid() && from.year() > 1900;
        const bool hasTo = to.isValid() && to.year() > 1900;
        // The first four characters of product_date are compared with the year as text. This
        // orders correctly because years above 1900 have four digits up to 9999.
        if (hasFrom)
            cond(QStringLiteral("substr(car.product_date, 1, 4) >= %1")
                     .arg(param(QStringLiteral("pproduct_from"), QString::number(from.year()))),
                 true);
        if (hasTo)
            cond(QStringLiteral("substr(car.product_date, 1, 4) <= %1")
                     .arg(param(QStringLiteral("pproduct_to"), QString::number(to.year()))),
                 true);
        if (hasFrom || hasTo)
            describe(QStringLiteral("%1 = %2-%3")
                         .arg(GetLangText(0, QStringLiteral("Gyártási év")),
                              hasFrom ? QString::number(from.year()) : QString(),
                              hasTo ? QString::number(to.year()) : QString()));
    }
    // 14. Date ranges.
    dateRange(TVehicleDateFilter::LastSale, QStringLiteral("car.sale_date"), "psale_date", 0, "Eladás dátuma");
    dateRange(TVehicleDateFilter::FirstRegistration, QStringLiteral("car.FIRST_INSTALL_DATE"), "pfirst_install", 0,
              "Mo. első forg. hely.");
    dateRange(TVehicleDateFilter::MotValidity, QStringLiteral("car.CAR_VALID"), "pcar_valid", 0, "Műszaki érv.");
    // Dates left in a field that is not visible are ignored, so no filter applies that the user
    // cannot see. The toll date below follows the same rule.
    if (c.greenCardVisible)
        dateRange(TVehicleDateFilter::GreenCard, QStringLiteral("car.GREEN_VALID"), "pgreen_valid", 0,
                  "Zöldkártya érv.");
    if (c.tollsVisible)
        dateRange(TVehicleDateFilter::Tolls, QStringLiteral("car.TOLLS_DATE"), "ptolls_date", 0,
                  "Autópálya matrica ér.");
    dateRange(TVehicleDateFilter::NextRevision, QStringLiteral("car.NEXT_REVISION_DATE"), "pnext_revision", 0,
              "Következő revízió");
    dateRange(TVehicleDateFilter::Guarantee, QStringLiteral("car.GUARANTEE_VALIDITY_DATE"), "pguarantee", 0,
              "Gyári garancia érv.");
    dateRange(TVehicleDateFilter::ExtraGuarantee, QStringLiteral("car.EXTRA_GAR_DATE"), "pextra_gar", 0,
              "Extra garancia érv.");
    dateRange(TVehicleDateFilter::Assistance, QStringLiteral("car.ASSISTANCE_DATE"), "passistance", 0,
              "Assistance érv.");
    // The last service date is not a column of the vehicle; a database function works it out from
    // the GUID, and dateRange accepts any expression in place of a column.
    dateRange(TVehicleDateFilter::LastServiceVisit, QStringLiteral("GET_VHC_LAST_SERVICE_VISITDATE(car.CAR_GUID)"),
              "plast_service", 0, "Utolsó szervíz dátum");
    // 15. Odometer.
    if (c.kmFrom > 0)
        cond(QStringLiteral("nvl(car.ODOMETER_READING, 0) >= %1").arg(param(QStringLiteral("pkm_from"), c.kmFrom)),
             true);
    // A missing odometer reading counts as 0. An upper limit therefore keeps vehicles without a
    // reading, while a lower limit, which is above 0 when used, drops them.
    if (c.kmTo > 0)
        cond(QStringLiteral("nvl(car.ODOMETER_READING, 0) <= %1").arg(param(QStringLiteral("pkm_to"), c.kmTo)),
             true);
    // 16.-18. Stock types, versions and deleted vehicles, the vehicle asked for.
    if (!c.allStockTypes)
        cond(QStringLiteral("nvl(car.STOCK_TYPE, 0) >= 0"), false);
    // By default only current versions are shown; asking for old ones removes the condition and is
    // noted in the description. Together with versionFilter the default gives the current row of a
    // vehicle that matched through an older version.
    if (c.oldVersions)
        describe(GetLangText(0, QStringLiteral("Régi verziókat is")));
    else
        cond(QStringLiteral("car.deleted IS NULL"), false);
    // Works like the version switch, but on not_visible. The two are independent, so current
    // versions of deleted vehicles can be searched without the old versions.
    if (c.deleted)
        describe(GetLangText(0, QStringLiteral("Töröltek &is")));
    else
        cond(QStringLiteral("car.not_visible IS NULL"), false);
    // The id names one version, as car_id differs from the REF_ID shared by versions. The
    // conditions above still apply, so an id of an old version gives no row unless old versions
    // are included.
    if (c.carIdFilter > 0)
        cond(QStringLiteral("car.car_id = %1").arg(param(QStringLiteral("pcar_id"), c.carIdFilter)), true);
    if (!c.carGuidFilter.isEmpty())
        cond(QStringLiteral("car.car_guid = %1").arg(param(QStringLiteral("pcar_guid"), c.carGuidFilter)), true);

    // The partner and insurance tables only where a column or a condition uses them.
    QStringList from{QStringLiteral("car car")};
    // Collects the SQL that can name an alias. Typed values cannot cause a false match, since they
    // are present only as placeholders.
    const QString used = m_select.join(u' ') + u' ' + m_conditions.join(u' ');
    // The customer table can appear up to three times under different aliases: owner, payer and
    // contact. The (+) makes each an outer join, so a vehicle without that partner or without
    // insurance data stays in the result.
    const struct
    {
        const char *alias, *table, *join;
    } joins[] = {{"cus_owner", "customer", "cus_owner.cus_id(+) = car.owner"},
                 {"cus_payer", "customer", "cus_payer.cus_id(+) = car.payer"},
                 {"cus_order", "customer", "cus_order.cus_id(+) = car.CONTACT_CUS_ID"},
                 {"car_insurance", "car_insurance", "car_insurance.car_guid(+) = car.car_guid"}};
    QStringList joinConditions;
    for (const auto &j : joins) {
        // Searching for the alias with its dot finds real uses such as cus_owner.CUS_CITY. The
        // comparison ignores case, as SQL names do. Skipping an alias that is in use would leave
        // the statement with an unknown name.
        if (!used.contains(QLatin1String(j.alias) + u'.', Qt::CaseInsensitive))
            continue;
        from << QStringLiteral("%1 %2").arg(QLatin1String(j.table), QLatin1String(j.alias));
        joinConditions << QLatin1String(j.join);
    }
    // This first condition guarantees that WHERE is followed by something even when no filter and
    // no join has been added.
    QStringList where{QStringLiteral("car.CAR_ID IS NOT NULL")};
    where << m_conditions << joinConditions;
    // The fixed part names only the car table, so it needs no look at the join aliases. It
    // supplies the version flags, the make and the own order number whatever columns are chosen,
    // and the similarity columns follow as the first items of m_select.
    m_out.sql = QStringLiteral("SELECT car.CAR_ID, car.CAR_GUID, car.VIN_NUMBER, car.FIN, car.LIC_PLATE_NUM, "
                               "car.MOTOR_SERIAL, decode(car.deleted, NULL, NULL, '*') DELETED, "
                               "decode(car.not_visible, NULL, NULL, '*') NOT_VISIBLE, car.BRAND_ID, "
                               "GET_CAR_BRAND_DESC(car.BRAND_ID) BRAND, is_brand_brand(car.BRAND_ID) IS_BRAND_BRAND, "
                               "ownordernumber(car.car_id) OWN_ORDER_NUMBER,\n  ") +
                m_select.join(QStringLiteral(",\n  ")) + QStringLiteral("\nFROM ") + from.join(QStringLiteral(", ")) +
                QStringLiteral("\nWHERE ") + where.join(QStringLiteral("\n  AND "));
    // The pieces appear in the order in which the conditions were added. Without any describing
    // criterion the text is empty.
    m_out.description = m_pieces.join(QStringLiteral(", "));
    return m_out;
}

} // namespace

// Only composes the statement; running it is up to the caller. The language id affects the
// translated list names and is bound only when a chosen column needs it.
TVehicleSearchStatement BuildVehicleSearch(const TVehicleSearchCriteria &criteria, int languageId)
{
    return VhSearchBuilder(criteria, languageId).Build();
}
