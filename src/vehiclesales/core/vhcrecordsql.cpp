/*
 * Builds the SQL, the parameters and, for some searches, a readable description of the filters for
 * records tied to a vehicle: financing, complaints, test drives, trade-ins, locations, transport
 * damages and transport requests. Static row tables describe the list columns; they are turned
 * into TZColumnDef lists once, and where the user picks columns, the chosen captions are mapped
 * back through them to select items. A search gathers its conditions in a TSearchConditions and
 * then joins select, items, FROM and conditions into one text. Nothing here runs a query; the
 * caller gets a TVhcRecordQuery.
 */
#include "vehiclesales/core/vhcrecordsql.h"

#include "base/langtext.h"
#include "framework/searchconditions.h"
#include "framework/sqlbuilders.h"

namespace qiro::vhcrecords {

// Captions identify chosen columns: the default lists hand them out, and vhcRecordSelectItems
// compares against them. Both sides must take the text from here, because a caption with another
// wording no longer finds its column.
QString VhcRecordColumnCaption(const TZColumnDef &def)
{
    return BuildColumnDefCaption(def);
}

namespace {

// 'y' chosen by default, 's' only in a search window, 'n' offered only.
struct TVhcRecordColumnRow
{
    // Becomes FieldName and, for a column with a select item, the SQL alias. It therefore has to
    // be a valid SQL name, and for a column of the fixed select list it has to equal the name that
    // list gives it.
    const char *key;
    int captionId;
    // UTF-8 bytes, decoded with QString::fromUtf8; read as Latin-1, the accented letters would
    // come out garbled.
    const char *caption;
    int width;
    // Only 'y' reaches DefaultChosen. The 's' matters to vhcRecordDefaultCaptions alone, and a
    // value other than these two acts like 'n'.
    char choice;
    // Not for money alone: the trade-in list sets it for the kilometres and the number of owners,
    // the location list for the number of days. It selects header alignment 1 and the calculator
    // editor.
    bool amount;
    // The select item; null for a column of the fixed select list.
    const char *value;
    // Selected whether chosen or not (the item is part of the fixed select list).
    bool always = false;
};

// Gives one definition per table row, in the same order. That order is a contract: the two helpers
// below read rows[i] for defs[i], so the result must not be sorted, filtered or extended before it
// reaches them together with its table.
std::vector<TZColumnDef> vhcRecordColumnDefs(const TVhcRecordColumnRow *rows, std::size_t count)
{
    std::vector<TZColumnDef> defs;
    defs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TZColumnDef d;
        d.FieldName = QLatin1String(rows[i].key);
        d.Caption = QString::fromUtf8(rows[i].caption);
        d.CaptionId = rows[i].captionId;
        d.Width = rows[i].width;
        d.DefaultChosen = rows[i].choice == 'y';
        // Other columns keep the alignment and editor that TZColumnDef sets by itself. A list that
        // needs a different editor changes it afterwards, as TransportDamageColumns does for its
        // flags.
        if (rows[i].amount) {
            d.HeaderAlignment = 1;
            d.EditorClassName = QStringLiteral("TcxCalcEditProperties");
        }
        defs.push_back(d);
    }
    return defs;
}

// Returns captions, not keys, because the chosen columns come back as captions. With the stock
// financing table and searchMode true, the order number's caption comes first and the 'y' columns
// follow; with false the order number is left out. The rows table must have at least as many
// entries as defs.
QStringList vhcRecordDefaultCaptions(const std::vector<TZColumnDef> &defs, const TVhcRecordColumnRow *rows, bool searchMode)
{
    QStringList out;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (rows[i].choice == 'y' || (searchMode && rows[i].choice == 's'))
            out << VhcRecordColumnCaption(defs[i]);
    return out;
}

// The select lines of the chosen captions that add one, in the order chosen.
QString vhcRecordSelectItems(const std::vector<TZColumnDef> &defs, const TVhcRecordColumnRow *rows, const QStringList &chosen)
{
    // Stays empty when no chosen column adds an item. The statement is still valid then, because
    // each item brings its own leading comma and line end.
    QString items;
    for (const QString &caption : chosen)
        for (std::size_t i = 0; i < defs.size(); ++i) {
            // The first column with the caption wins, since the loop breaks after it; if two
            // columns of one table shared a caption, the second could not be chosen. A caption
            // that matches no column is passed over silently.
            if (VhcRecordColumnCaption(defs[i]) != caption)
                continue;
            // Columns without an item, or marked always, are in the fixed select already, and
            // adding them again would put the same alias into the result twice. In the financing
            // list, choosing MEMO adds ", vhc_sfin.MEMO AS MEMO", while choosing DELETED adds
            // nothing. The two-argument arg fills both places in one pass, so a percent sign with
            // a digit inside the item would not be replaced by the alias.
            if (rows[i].value && !rows[i].always)
                items += QStringLiteral("        , %1 AS %2\n").arg(QLatin1String(rows[i].value), defs[i].FieldName);
            break;
        }
    return items;
}

// The items use the aliases vhc_sfin and car that stockFinancingFrom provides.
// FINANCING_DATE_PERIOD is a date difference in days: from 1 March 00:00 to 11 March 00:00 it
// gives 10, and while the end is null it counts up to SYSDATE, fraction of a day included.
// OWN_ORDER_NUMBER and DELETED carry no item because the search selects them each time.
const TVhcRecordColumnRow kVhcStockFinancingRows[] = {
    {"OWN_ORDER_NUMBER", 2205018, "Rendelés szám", 100, 's', false, nullptr},
    {"VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, 'n', false, "paramsname('vehicle_class', :plang, car.fajta)"},
    {"BRAND", 2204675, "Gyártmány", 65, 'n', false, "GET_CAR_BRAND_DESC(car.BRAND_ID)"},
    {"MODEL", 1008314, "Model", 65, 'n', false, "car.MODELL"},
    {"TYPE", 1000704, "Felszereltség", 80, 'n', false, "car.FELSZERELTSEG"},
    {"DESIGN", 1004517, "Kivitel", 80, 'n', false, "car.KIVITEL"},
    {"MOTORTYPE", 1006065, "Motortipus", 80, 'n', false, "car.MOTOR_TYPE"},
    {"VIN_NUMBER", 1004250, "Alvázszám", 85, 'n', false, "car.VIN_NUMBER"},
    {"LIC_PLATE_NUM", 2200120, "Rendszám", 65, 'n', false, "car.LIC_PLATE_NUM"},
    {"MOTOR_SERIAL", 1004066, "Motorszám", 80, 'n', false, "car.MOTOR_SERIAL"},
    {"USR_NAME", 2205048, "Ügyintéző", 90, 'y', false, "GET_USER_NAME(vhc_sfin.USR_ID)"},
    {"FINANCING_DATE_BEGIN", 2205642, "Fin. kezdete", 90, 'y', false, "vhc_sfin.FINANCING_DATE_BEGIN"},
    {"FINANCING_DATE_END", 2205643, "Fin. vége", 90, 'y', false, "vhc_sfin.FINANCING_DATE_END"},
    {"FINANCING_DATE_PERIOD", 2205651, "Fin. időtartam", 90, 'y', false,
     "nvl(vhc_sfin.FINANCING_DATE_END, SYSDATE) - vhc_sfin.FINANCING_DATE_BEGIN"},
    {"FINANCIER_NAME", 2205644, "Finanszírozó", 110, 'y', false, "GET_CUS_NAME_BY_ID(vhc_sfin.FINANCIER_ID)"},
    {"FINANCING_CREDIT_AMOUNT", 2205645, "Fin. összeg", 90, 'y', true, "vhc_sfin.FINANCING_CREDIT_AMOUNT"},
    {"FINANCING_COST_AMOUNT", 2205646, "Kamatköltség", 90, 'y', true, "vhc_sfin.FINANCING_COST_AMOUNT"},
    {"MEMO", 2205050, "Megjegyzés", 90, 'y', false, "vhc_sfin.MEMO"},
    {"DELETED", 1000267, "Törölt", 60, 'n', false, nullptr},
    {"SITE_CODE", 2204700, "Telephely kód", 72, 'n', false, "GET_SITE_CODE(vhc_sfin.site_id)"},
    {"SITE_NAME", 2204699, "Telephely név", 72, 'n', false, "GET_SITE_NAME(vhc_sfin.site_id)"},
};

// The deal's vehicle of the kind and the conditions that tie the record to it.
QString stockFinancingFrom(int vehicleKind)
{
    // Kind 1 is the new vehicle: the record is linked by ncar_basic_data_id and the car is found
    // by guid, live cars only. The DELETED test stands in the join and not in the WHERE, so a
    // financing whose car is deleted or absent still comes back, with empty car columns. Selecting
    // NULL as car_id gives vhc the same column names in both variants.
    if (vehicleKind == 1)
        return QStringLiteral("  FROM vhc_stock_financing vhc_sfin\n"
                              "  JOIN (SELECT basic_data_id, own_order_number, NULL car_id, car_guid, new_used_flag\n"
                              "          FROM vehicle_order) vhc\n"
                              "    ON vhc_sfin.ncar_basic_data_id IS NOT NULL\n"
                              "   AND vhc_sfin.ncar_basic_data_id = vhc.basic_data_id\n"
                              "   AND vhc.new_used_flag = 'new'\n"
                              "  LEFT JOIN car ON car.car_guid = vhc.car_guid AND car.deleted IS NULL\n");
    // Every kind other than 1 is read as used. A NULL new_used_flag fails the <> test, so such an
    // order matches neither variant. The car is joined by id without a DELETED test, so a deleted
    // car still fills the car columns here. Both variants offer the aliases vhc_sfin, vhc and car,
    // which the select lists and conditions rely on, and both end in a line break.
    return QStringLiteral("  FROM vhc_stock_financing vhc_sfin\n"
                          "  JOIN (SELECT basic_data_id, own_order_number, car_id, car_guid, new_used_flag\n"
                          "          FROM vehicle_order) vhc\n"
                          "    ON vhc_sfin.ucar_basic_data_id IS NOT NULL\n"
                          "   AND vhc_sfin.ucar_basic_data_id = vhc.basic_data_id\n"
                          "   AND vhc.new_used_flag <> 'new'\n"
                          "  LEFT JOIN car ON car.car_id = vhc.car_id\n");
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Entry i has to remain row i of kVhcStockFinancingRows, because the default and select helpers
// walk the two side by side.
const std::vector<TZColumnDef> &VhcStockFinancingColumns()
{
    static const std::vector<TZColumnDef> defs = vhcRecordColumnDefs(kVhcStockFinancingRows, std::size(kVhcStockFinancingRows));
    return defs;
}

// The search window adds the order number to the defaults.
QStringList VhcStockFinancingDefaultColumns(bool searchMode)
{
    return vhcRecordDefaultCaptions(VhcStockFinancingColumns(), kVhcStockFinancingRows, searchMode);
}

// Makes the select items first, because their text decides whether the language parameter is
// needed, then gathers the conditions and finally puts the statement together. The vehicle kind
// only picks the FROM text; the conditions use aliases that both variants share. This search calls
// no describe, so the description of the result stays as it was constructed.
TVhcRecordQuery BuildVhcStockFinancingSearch(const TVhcStockFinancingCriteria &c, const QStringList &chosenCaptions)
{
    const QString items = vhcRecordSelectItems(VhcStockFinancingColumns(), kVhcStockFinancingRows, chosenCaptions);
    TSearchConditions sql;
    // VEHICLE_CLASS is the only column of this list that names :plang. Adding the parameter just
    // when that column is chosen keeps the parameter list in step with the names used in the
    // statement.
    if (items.contains(QLatin1String(":plang")))
        sql.params.append({QStringLiteral("plang"), c.language});
    // Leaves out orders that have no own order number yet, but only in a search window; otherwise
    // their financings stay in the list.
    if (c.searchMode)
        sql.condition(QStringLiteral("vhc.own_order_number IS NOT NULL"));
    // Ties the list to one deal. With an empty key the other conditions alone decide, over the
    // vehicles of the chosen kind.
    if (!c.basicDataId.isEmpty())
        sql.condition(QStringLiteral("vhc.basic_data_id = ") + sql.param(c.basicDataId));
    // The car is outer-joined, so once a VIN or motor serial is asked for, a financing without a
    // car row drops out: its car columns are NULL, and NULL matches no text.
    sql.match(QStringLiteral("car.vin_number"), c.vin.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("car.motor_serial"), c.motorSerial.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("vhc_sfin.memo"), c.memo.trimmed(), true, TSearchCase::NlsUpper);
    sql.key(QStringLiteral("vhc_sfin.FINANCIER_ID"), c.financierId);
    sql.key(QStringLiteral("vhc_sfin.USR_ID"), c.userId);
    // DELETED is null on a live row. With deletedToo the test is left out, which gives live and
    // deleted rows together, not the deleted ones alone.
    if (!c.deletedToo)
        sql.condition(QStringLiteral("vhc_sfin.DELETED IS NULL"));
    sql.wholeAmounts(QStringLiteral("vhc_sfin.FINANCING_CREDIT_AMOUNT"), c.creditFrom, c.creditTo);
    sql.wholeAmounts(QStringLiteral("vhc_sfin.FINANCING_COST_AMOUNT"), c.costFrom, c.costTo);
    sql.dateTimes(QStringLiteral("vhc_sfin.FINANCING_DATE_BEGIN"), c.beginFrom, c.beginTo);
    sql.dateTimes(QStringLiteral("vhc_sfin.FINANCING_DATE_END"), c.endFrom, c.endTo);
    sql.among(QStringLiteral("vhc_sfin.site_id"), c.sites);
    TVhcRecordQuery q;
    // WHERE 1 = 1 holds for each row and keeps the statement valid when no condition was set, so
    // the conditions can simply be appended. Sorting by ID gives the same order on each run. The
    // first part ends in a line break, after which either an item's comma or the FROM text
    // follows.
    q.sql = QStringLiteral("SELECT vhc_sfin.ID, vhc_sfin.GUID, vhc_sfin.DELETED, vhc.OWN_ORDER_NUMBER AS "
                           "OWN_ORDER_NUMBER, vhc.BASIC_DATA_ID AS BASIC_DATA_ID\n") +
            items + stockFinancingFrom(c.vehicleKind) + QStringLiteral(" WHERE 1 = 1\n") + sql.where +
            QStringLiteral(" ORDER BY vhc_sfin.ID");
    // Copied only after the last condition, since the calls above still add to the set.
    q.params = sql.params;
    return q;
}

// Uses the same FROM text as the list, so the kind has to fit the record: one linked only by
// ucar_basic_data_id gives no row with kind 1. DELETED is selected but not tested, so a deleted
// record can still be read. No language is needed, as nothing here reads a translated text.
TVhcRecordQuery BuildVhcStockFinancingRecord(int vehicleKind, int id)
{
    TVhcRecordQuery q;
    q.sql = QStringLiteral("SELECT vhc_sfin.ID, vhc_sfin.GUID, vhc_sfin.DELETED, vhc.BASIC_DATA_ID, "
                           "vhc.OWN_ORDER_NUMBER, car.MOTOR_SERIAL, vhc_sfin.USR_ID, GET_USER_NAME(vhc_sfin.USR_ID) "
                           "AS USR_NAME, vhc_sfin.FINANCIER_ID, GET_CUS_NAME_BY_ID(vhc_sfin.FINANCIER_ID) AS "
                           "FINANCIER_NAME, vhc_sfin.FINANCING_DATE_BEGIN, vhc_sfin.FINANCING_DATE_END, "
                           "vhc_sfin.FINANCING_CREDIT_AMOUNT, vhc_sfin.FINANCING_COST_AMOUNT, vhc_sfin.MEMO\n") +
            stockFinancingFrom(vehicleKind) + QStringLiteral(" WHERE vhc_sfin.ID = :pid");
    q.params.append({QStringLiteral("pid"), id});
    return q;
}

namespace {

// No row has a select item, because complaintSelect reads these columns each time; that is why the
// search takes no chosen captions. A new row here needs a column of the same name in that select.
const TVhcRecordColumnRow kVhcComplaintRows[] = {
    {"OWN_ORDER_NUMBER", 2204558, "Rendelés szám", 100, 'y', false, nullptr},
    {"RECORD_CREATE_DATE", 4000894, "Létrehozás dátum", 90, 'y', false, nullptr},
    {"RECORD_CLOSE_DATE", 4000895, "Lezárás dátum", 90, 'y', false, nullptr},
    {"USER_NAME", 2205037, "Ügyintéző", 100, 'y', false, nullptr},
    {"STATUS_NAME", 2205029, "Státusz", 90, 'y', false, nullptr},
    {"DESCRIPTION", 2204565, "Megnevezés", 160, 'y', false, nullptr},
    {"MEMO", 2205050, "Megjegyzés", 160, 'y', false, nullptr},
    {"VALUE", 2003004, "Értéke", 90, 'y', true, nullptr},
};

// The record columns and the vehicle of the kind; the list's view also gives the
// factory order number.
QString complaintSelect(int vehicleKind)
{
    // Only the value 1 means a new vehicle. It turns the inner select into "NULL car_id" and
    // "factory_order_number factory_order_number" and joins on tbl.ncar_basic_data_id. Other
    // values give "car_id car_id" and "NULL factory_order_number" and join on
    // tbl.ucar_basic_data_id. So vhc has the same column names for both kinds.
    const bool newVehicle = vehicleKind == 1;
    // Shared by the list and the single record, so both have to supply :plang for the status name.
    // The car is joined by guid for both kinds and only when live; a complaint whose car is
    // deleted keeps its row, with an empty motor serial. The text ends in a line break, and the
    // callers add WHERE.
    return QStringLiteral(
               "SELECT tbl.ID, tbl.GUID, tbl.DELETED, tbl.NCAR_BASIC_DATA_ID, tbl.UCAR_BASIC_DATA_ID, tbl.STATUS_ID, "
               "tbl.USER_ID, tbl.DESCRIPTION, tbl.MEMO, tbl.VALUE, tbl.RECORD_CREATE_DATE, "
               "tbl.RECORD_CREATE_USER_ID, tbl.RECORD_CREATE_USER_NAME, tbl.RECORD_MODIFY_DATE, "
               "tbl.RECORD_MODIFY_USER_NAME, tbl.RECORD_CLOSE_DATE, tbl.RECORD_CLOSE_USER_ID, "
               "tbl.RECORD_CLOSE_USER_NAME,\n"
               "       vhc.BASIC_DATA_ID, vhc.OWN_ORDER_NUMBER, car.MOTOR_SERIAL, GET_USER_NAME(tbl.USER_ID) AS "
               "USER_NAME, GET_SITE_CODE(tbl.RECORD_CREATE_SITE_ID) AS RECORD_CREATE_SITE_CODE, "
               "GET_SITE_CODE(tbl.RECORD_CLOSE_SITE_ID) AS RECORD_CLOSE_SITE_CODE, "
               "GET_SITE_NAME(tbl.RECORD_CREATE_SITE_ID) AS RECORD_CREATE_SITE_NAME, "
               "GET_SITE_NAME(tbl.RECORD_CLOSE_SITE_ID) AS RECORD_CLOSE_SITE_NAME, "
               "paramsname('vhc_complaint_status', :plang, tbl.STATUS_ID) AS STATUS_NAME\n"
               "  FROM vhc_complaint tbl\n"
               "  JOIN (SELECT basic_data_id, own_order_number, %1 car_id, car_guid, %2 factory_order_number\n"
               "          FROM vehicle_order) vhc\n"
               "    ON tbl.%3_basic_data_id IS NOT NULL AND tbl.%3_basic_data_id = vhc.basic_data_id\n"
               "  LEFT JOIN car ON car.car_guid = vhc.car_guid AND car.deleted IS NULL\n")
        .arg(newVehicle ? QStringLiteral("NULL") : QStringLiteral("car_id"),
             newVehicle ? QStringLiteral("factory_order_number") : QStringLiteral("NULL"),
             newVehicle ? QStringLiteral("ncar") : QStringLiteral("ucar"));
}

} // namespace

const std::vector<TZColumnDef> &VhcComplaintColumns()
{
    static const std::vector<TZColumnDef> defs = vhcRecordColumnDefs(kVhcComplaintRows, std::size(kVhcComplaintRows));
    return defs;
}

// Apart from the conditions, it collects a readable description through describe, made of the
// filter's caption and its value. A filter that is changed here has to be changed in both places,
// or the description no longer tells what was searched. The search-window rule and the deleted
// switch are not described.
TVhcRecordQuery BuildVhcComplaintSearch(const TVhcComplaintCriteria &c)
{
    TSearchConditions sql;
    // Added without a test, unlike in the financing search, because complaintSelect names :plang
    // for the status in each statement.
    sql.params.append({QStringLiteral("plang"), c.language});
    if (c.searchMode)
        sql.condition(QStringLiteral("vhc.own_order_number IS NOT NULL"));
    // The order number serves the description only; the rows are filtered by the deal's key in the
    // next test.
    if (!c.orderNo.trimmed().isEmpty())
        sql.describe(c.orderNoCaption, c.orderNo.trimmed());
    if (!c.basicDataId.isEmpty())
        sql.condition(QStringLiteral("vhc.BASIC_DATA_ID = ") + sql.param(c.basicDataId));
    // The factory order number matches from its start.
    if (c.vehicleKind == 1 && !c.factoryOrderNo.trimmed().isEmpty()) {
        // The doubled backslash reaches the server as a single one and is named there as the
        // escape sign of LIKE. NLS_UPPER on both sides makes upper and lower case equal. The
        // filter is limited to kind 1 because the used variant selects factory_order_number as
        // NULL, and no pattern matches NULL.
        sql.condition(QStringLiteral("NLS_UPPER(vhc.FACTORY_ORDER_NUMBER) LIKE NLS_UPPER(%1) ESCAPE '\\'")
                          .arg(sql.param(qiro::SearchLikeValue(c.factoryOrderNo.trimmed(), false))));
        sql.describe(c.factoryOrderNoCaption, c.factoryOrderNo.trimmed());
    }
    // An id of 0 or below means that no status was chosen. The description takes the status text,
    // since the id would tell a reader nothing.
    if (c.statusId > 0) {
        sql.key(QStringLiteral("tbl.status_id"), c.statusId);
        sql.describe(c.statusCaption, c.statusText);
    }
    // Keeps condition and description together for a text filter. Blank text, spaces included,
    // adds neither; otherwise the trimmed text goes into both, so " abc " is searched and
    // described as "abc". The set is captured by reference, as the calls have to add to the one
    // built here.
    const auto contains = [&sql](const QString &column, const QString &caption, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        sql.match(column, text.trimmed(), true, TSearchCase::NlsUpper);
        sql.describe(caption, text.trimmed());
    };
    contains(QStringLiteral("car.vin_number"), c.vinCaption, c.vin);
    contains(QStringLiteral("car.motor_serial"), c.motorSerialCaption, c.motorSerial);
    contains(QStringLiteral("tbl.description"), c.descriptionCaption, c.description);
    contains(QStringLiteral("tbl.memo"), c.memoCaption, c.memo);
    // Both parts are required. An id that remains after the name was cleared does not filter, and
    // a typed name without an id does not either.
    if (!c.userText.trimmed().isEmpty() && c.userId > 0) {
        sql.key(QStringLiteral("tbl.USER_ID"), c.userId);
        sql.describe(c.userCaption, c.userText);
    }
    if (!c.deletedToo)
        sql.condition(QStringLiteral("tbl.DELETED IS NULL"));
    sql.dateTimes(QStringLiteral("tbl.RECORD_CREATE_DATE"), c.createFrom, c.createTo);
    // One valid end is enough for a description, and the day texts come ready-made from the
    // criteria. With the start text 2024.03.01 and an empty end text, the value reads
    // "2024.03.01-".
    if (c.createFrom.isValid() || c.createTo.isValid())
        sql.describe(c.createCaption, c.createFromText + QLatin1Char('-') + c.createToText);
    sql.dateTimes(QStringLiteral("tbl.RECORD_CLOSE_DATE"), c.closeFrom, c.closeTo);
    if (c.closeFrom.isValid() || c.closeTo.isValid())
        sql.describe(c.closeCaption, c.closeFromText + QLatin1Char('-') + c.closeToText);
    TVhcRecordQuery q;
    // The select ends before WHERE so that the search and the single record can each add their
    // own. Here the conditions follow the constant 1 = 1, which keeps the text valid when there
    // are none.
    q.sql = complaintSelect(c.vehicleKind) + QStringLiteral(" WHERE 1 = 1\n") + sql.where +
            QStringLiteral(" ORDER BY tbl.ID");
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

// The language goes in beside the id, because the shared select names :plang. The kind has to be
// the one the complaint is linked by: the join requires that kind's key to be filled, so the wrong
// kind gives no row. DELETED is not tested, and a deleted complaint can be read.
TVhcRecordQuery BuildVhcComplaintRecord(int vehicleKind, int language, int id)
{
    TVhcRecordQuery q;
    q.sql = complaintSelect(vehicleKind) + QStringLiteral(" WHERE tbl.ID = :pid");
    q.params = {{QStringLiteral("plang"), language}, {QStringLiteral("pid"), id}};
    return q;
}

// Decides what happens to the closing data on a save. The stored status counts only for an
// existing complaint. An existing one that was closed and stays closed gives NotSent; a change
// from another status to closed gives Stamp; a change from closed to another status gives Clear. A
// new complaint gives Stamp when it starts out closed and Clear otherwise, whatever storedStatus
// holds.
TVhcComplaintClosing VhcComplaintClosingOnSave(bool existing, int storedStatus, int newStatus)
{
    if (existing && storedStatus == newStatus)
        return TVhcComplaintClosing::NotSent;
    // Reached by a new complaint or a changed status. A change between two statuses that are both
    // not closed ends here as well, and gives Clear.
    return newStatus == VhcComplaintClosed ? TVhcComplaintClosing::Stamp : TVhcComplaintClosing::Clear;
}

namespace {

// The prefixes in the items decide what is joined: vhc_tdrv and test_car are there in each
// statement, while "cus." and "cusa." make the search add kVhcTestDriverJoins. A new customer
// column has to use these lower-case aliases, or its table is missing from the statement. DELETED,
// the two order numbers and the negotiation number have no item because kVhcTestDriveBase selects
// them.
const TVhcRecordColumnRow kVhcTestDriveRows[] = {
    {"TEST_DRIVE_DATE", 2205658, "Dátum", 90, 'y', false, "vhc_tdrv.TEST_DRIVE_DATE"},
    {"USR_NAME", 2205048, "Ügyintéző", 90, 'y', false, "GET_USER_NAME(vhc_tdrv.USR_ID)"},
    {"TEST_DRIVER_TITLE", 4000082, "Tesztvezető - Titulus", 80, 'n', false, "paramsname('CUS_TITLE', :plang, cus.CUS_TITLE_ID)"},
    {"TEST_DRIVER_NAME", 4000083, "Tesztvezető - Név", 110, 'y', false, "cus.CUS_NAME"},
    {"TEST_DRIVER_POSTCODE", 4000084, "Tesztvezető - Irányítószám", 50, 'n', false, "cus.CUS_POSTCODE"},
    {"TEST_DRIVER_CITY", 4000085, "Tesztvezető - Város", 100, 'n', false, "cus.CUS_CITY"},
    {"TEST_DRIVER_ADDRESS", 4000086, "Tesztvezető - Cím", 150, 'n', false, "cus.CUS_ADDRESS"},
    {"TEST_DRIVER_COUNTRY", 4000087, "Tesztvezető - Ország", 100, 'n', false, "paramsname('COUNTRY_CODE', :plang, cus.COUNTRY_CODE_ID)"},
    {"TEST_DRIVER_COUNTY", 4000088, "Tesztvezető - Megye", 100, 'n', false, "paramsname('COUNTY', :plang, cus.COUNTY_ID)"},
    {"TEST_DRIVER_PHONE", 4000089, "Tesztvezető - Telefon", 100, 'n', false, "cus.CUS_TEL"},
    {"TEST_DRIVER_MOBILE", 4000090, "Tesztvezető - Mobil", 100, 'n', false, "cus.CUS_MOBIL"},
    {"TEST_DRIVER_FAX", 4000091, "Tesztvezető - Telefax", 100, 'n', false, "cus.CUS_FAX"},
    {"TEST_DRIVER_EMAIL", 4000092, "Tesztvezető - Email", 100, 'n', false, "cus.MAIN_EMAIL"},
    {"TEST_DRIVER_WEB_ADDRESS", 4000093, "Tesztvezető - Webcím", 100, 'n', false, "cus.CUS_WEB_ADDRESS"},
    {"TEST_DRIVER_MOTHER_NAME", 4000094, "Tesztvezető - Anyja neve", 100, 'n', false, "cus.MOTHER_NAME"},
    {"TEST_DRIVER_PERSON_NUMBER", 4000095, "Tesztvezető - Személyi szám", 100, 'n', false, "cus.PERSON_NUMBER"},
    {"IDENTITY_CARD_NUMBER", 4000096, "Tesztvezető - Személyi igazolvány szám", 100, 'n', false, "cus.IDENTITY_CARD_NUMBER"},
    {"TEST_DRIVER_POSITION", 4000097, "Tesztvezető - Beosztás", 100, 'n', false, "cus.CUS_PLACE"},
    {"TEST_DRIVER_JOB", 4000098, "Tesztvezető - Foglalkozás", 100, 'n', false, "cus.CUS_EMPLOYMENT"},
    {"TEST_DRIVER_NAMEDAY", 4000099, "Tesztvezető - Névnap", 100, 'n', false, "GET_DATE_STR_WITHOUT_YEAR(cus.NAMEDAY_MONTH, cus.NAMEDAY_DAY)"},
    {"TEST_DRIVER_BIRTHDAY", 4000100, "Tesztvezető - Születésnap", 100, 'n', false, "GET_DATE_STR_WITHOUT_YEAR(cus.BIRTHDAY_MONTH, cus.BIRTHDAY_DAY)"},
    {"TEST_DRIVER_ICO_NUMBER", 4000101, "Tesztvezető - Cégjegyzékszám", 100, 'n', false, "cus.KSH_ICO"},
    {"BANK_ACCOUNT_NUMBER", 4000102, "Tesztvezető - Bankszámlaszám", 100, 'n', false, "cus.BANK_ACCOUNTNO"},
    {"TEST_DRIVER_TAX_NUMBER", 4000103, "Tesztvezető - Adószám", 100, 'n', false, "cus.CUS_CESSNUM"},
    {"TEST_DRIVER_EU_TAX_NUMBER", 4000104, "Tesztvezető - Eu adószam", 100, 'n', false, "cus.CUS_EU_CESSNUM"},
    {"TEST_DRIVER_FLEET_CODE", 4000105, "Tesztvezető - Flottakód", 100, 'n', false, "cus.FLEET_CODE"},
    {"TEST_DRIVER_SALUTATION", 4000106, "Tesztvezető - Megszólítás", 100, 'n', false, "cus.SALUTATION"},
    {"TEST_DRIVER_BIRTH_PLACE", 4000107, "Tesztvezető - Születés helye", 100, 'n', false, "cus.BIRTH_PLACE"},
    {"TEST_DRIVER_BIRTH_DATE", 4000108, "Tesztvezető - Születés ideje", 100, 'n', false, "cus.BIRTH_DATE"},
    {"TEST_DRIVER_BIRTH_NAME", 4000109, "Tesztvezető - Születési név", 100, 'n', false, "cus.BIRTH_NAME"},
    {"DRIVING_LICENCE_NUMBER", 4000110, "Tesztvezető - Vezetői engedély - sorszám", 100, 'n', false, "cus.DRIVING_LICENCE_NUMBER"},
    {"DRIVING_LICENCE_ISSUED_BY", 4000111, "Tesztvezető - Vezetői engedély - Kibocsátó hatóság", 100, 'n', false, "cus.DRIVING_LICENCE_ISSUED_BY"},
    {"DRIVING_LICENCE_ISSUE_DATE", 4000112, "Tesztvezető - Vezetői engedély - Kibocsátási dátum", 100, 'n', false, "cus.DRIVING_LICENCE_ISSUE_DATE"},
    {"DRIVING_LICENCE_VALIDITY_DATE", 4000113, "Tesztvezető - Vezetői engedély - Érvényességi idő", 100, 'n', false, "cus.DRIVING_LICENCE_VALIDITY_DATE"},
    {"POSTAL_ADDRESS_POSTCODE", 4000114, "Tesztvezető - Levelezési cím - irányítószám", 100, 'n', false, "cusa.CUS_POSTCODE"},
    {"POSTAL_ADDRESS_CITY", 4000115, "Tesztvezető - Levelezési cím - város", 100, 'n', false, "cusa.CUS_CITY"},
    {"POSTAL_ADDRESS_ADDRESS", 4000116, "Tesztvezető - Levelezési cím - cím", 100, 'n', false, "cusa.CUS_ADDRESS"},
    {"POSTAL_ADDRESS_COUNTRY", 4000117, "Tesztvezető - Levelezési cím - ország", 100, 'n', false, "paramsname('COUNTRY_CODE', :plang, cusa.COUNTRY_CODE_ID)"},
    {"POSTAL_ADDRESS_COUNTY", 4000118, "Tesztvezető - Levelezési cím - megye", 100, 'n', false, "paramsname('COUNTY', :plang, cusa.COUNTY_ID)"},
    {"POSTAL_ADDRESS_MEMO", 4000119, "Tesztvezető - Levelezési cím - megjegyzés", 100, 'n', false, "cusa.MEMO"},
    {"DEMO_LICENSE_PLATE_NUMBER", 4000071, "Próba rendszám", 110, 'y', false, "vhc_tdrv.DEMO_LICENSE_PLATE_NUMBER"},
    {"TEST_VEHICLE_LIC_PLATE_NUM", 2205666, "Rendszám", 110, 'y', false, "test_car.LIC_PLATE_NUM"},
    {"TEST_VEHICLE_VIN_NUMBER", 2205665, "Alvázszám", 110, 'n', false, "test_car.VIN_NUMBER"},
    {"TEST_VEHICLE_MOTOR_SERIAL", 2205667, "Motorszám", 110, 'n', false, "test_car.MOTOR_SERIAL"},
    {"TEST_VEHICLE_VEHICLE_CLASS", 2205659, "Jármű jelleg", 110, 'n', false, "paramsname('vehicle_class', :plang, test_car.fajta)"},
    {"TEST_VEHICLE_BRAND", 2205660, "Gyártmány", 110, 'y', false, "GET_CAR_BRAND_DESC(test_car.BRAND_ID)"},
    {"TEST_VEHICLE_MODEL", 2205661, "Model", 110, 'y', false, "test_car.MODELL"},
    {"TEST_VEHICLE_TYPE", 2205662, "Felszereltség", 110, 'y', false, "test_car.FELSZERELTSEG"},
    {"TEST_VEHICLE_DESIGN", 2205663, "Kivitel", 110, 'n', false, "test_car.KIVITEL"},
    {"TEST_VEHICLE_MOTORTYPE", 2205664, "Motortipus", 110, 'n', false, "test_car.MOTOR_TYPE"},
    {"TEST_VEHICLE_COLOR", 2205668, "Szín", 110, 'y', false, "test_car.COLOUR"},
    {"TEST_VEHICLE_FUEL_DESC", 2205669, "Üzemanyag", 110, 'y', false, "paramsname('FUEL', :plang, test_car.FUEL_ID)"},
    {"MEMO", 2205050, "Megjegyzés", 90, 'y', false, "vhc_tdrv.MEMO"},
    {"DELETED", 1000267, "Törölt", 60, 'n', false, nullptr},
    {"SITE_CODE", 2204700, "Telephely kód", 72, 'n', false, "GET_SITE_CODE(vhc_tdrv.site_id)"},
    {"SITE_NAME", 2204699, "Telephely név", 72, 'n', false, "GET_SITE_NAME(vhc_tdrv.site_id)"},
    {"NCAR_OWN_ORDER_NUMBER", 4000062, "Új jármű rendelésszám", 120, 'y', false, nullptr},
    {"UCAR_OWN_ORDER_NUMBER", 4000063, "Használt jármű rendelésszám", 120, 'y', false, nullptr},
    {"VHC_NEGOTIATION_NUMBER", 4000064, "Tárgyalási napló szám", 120, 'y', false, nullptr},
};

// The drive's links as numbers; the plate that names a row (the demo plate when the
// vehicle has none).
const char *const kVhcTestDriveBase =
    "SELECT vhc_tdrv.ID, vhc_tdrv.GUID, vhc_tdrv.DELETED, vhc_tdrv.NCAR_BASIC_DATA_ID, vhc_tdrv.UCAR_BASIC_DATA_ID, "
    "vhc_tdrv.VHC_NEGOTIATION_ID,\n"
    "       NVL(test_car.LIC_PLATE_NUM, vhc_tdrv.DEMO_LICENSE_PLATE_NUMBER) AS INFO_LICENSE_PLATE_NUMBER,\n"
    "       GET_NCAR_ORDERNO_BY_GUID(vhc_tdrv.NCAR_BASIC_DATA_ID) AS NCAR_OWN_ORDER_NUMBER,\n"
    "       GET_UCAR_ORDERNO_BY_GUID(vhc_tdrv.UCAR_BASIC_DATA_ID) AS UCAR_OWN_ORDER_NUMBER,\n"
    "       PKG_VHC_NEGOTIATION.GET_VHC_NEG_SERIAL_BY_ID(vhc_tdrv.VHC_NEGOTIATION_ID) AS VHC_NEGOTIATION_NUMBER\n";

// A drive is read only with its live test vehicle.
const char *const kVhcTestDriveFrom =
    "  FROM vhc_test_drive vhc_tdrv\n"
    "  JOIN car test_car ON test_car.car_guid = vhc_tdrv.car_guid AND test_car.DELETED IS NULL\n";

// The test driver's customer record and one postal address of its current version (a
// driver with several postal addresses still gives one row).
const char *const kVhcTestDriverJoins =
    "  LEFT JOIN customer cus ON cus.cus_id = vhc_tdrv.TEST_DRIVER_ID\n"
    "  LEFT JOIN cus_address cusa ON cusa.cus_address_id = (\n"
    "       SELECT MIN(a.cus_address_id) FROM cus_address a, cus_address_type t\n"
    "        WHERE a.cus_id = cusver(cus.cus_id) AND t.cus_address_type_id = a.cus_address_type_id\n"
    "          AND t.cus_address_type_code = 'post')\n";

// A link that no longer resolves hides the row in a search window.
QString vhcTestDriveLinkResolves(const char *column, const char *function)
{
    // For the new vehicle's link this gives "(vhc_tdrv.NCAR_BASIC_DATA_ID IS NULL OR
    // GET_NCAR_ORDERNO_BY_GUID(vhc_tdrv.NCAR_BASIC_DATA_ID) IS NOT NULL)". A drive without the
    // link passes, and a filled link passes only when the function returns a number. The brackets
    // matter: AND binds tighter than OR, so without them the OR would reach past this test into
    // its neighbours.
    return QStringLiteral("(vhc_tdrv.%1 IS NULL OR %2(vhc_tdrv.%1) IS NOT NULL)")
        .arg(QLatin1String(column), QLatin1String(function));
}

} // namespace

const std::vector<TZColumnDef> &VhcTestDriveColumns()
{
    static const std::vector<TZColumnDef> defs = vhcRecordColumnDefs(kVhcTestDriveRows, std::size(kVhcTestDriveRows));
    return defs;
}

// Takes no searchMode, since no row of this table is marked 's'; the defaults are the same in both
// uses.
QStringList VhcTestDriveDefaultColumns()
{
    return vhcRecordDefaultCaptions(VhcTestDriveColumns(), kVhcTestDriveRows, false);
}

// The order of work matters. The items come first, because they show whether the language is
// needed. The conditions have to be complete before the customer joins are decided, as that test
// reads both the items and the conditions. Only then can the FROM text be put together.
TVhcRecordQuery BuildVhcTestDriveSearch(const TVhcTestDriveCriteria &c, const QStringList &chosenCaptions)
{
    const QString items = vhcRecordSelectItems(VhcTestDriveColumns(), kVhcTestDriveRows, chosenCaptions);
    TSearchConditions sql;
    // Added once, however many of the chosen columns translate a code, for example the fuel and
    // the vehicle class together.
    if (items.contains(QLatin1String(":plang")))
        sql.params.append({QStringLiteral("plang"), c.language});
    sql.match(QStringLiteral("vhc_tdrv.DEMO_LICENSE_PLATE_NUMBER"), c.demoPlate.trimmed(), true,
              TSearchCase::NlsUpper);
    sql.match(QStringLiteral("test_car.lic_plate_num"), c.plate.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("test_car.vin_number"), c.vin.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("test_car.motor_serial"), c.motorSerial.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("vhc_tdrv.memo"), c.memo.trimmed(), true, TSearchCase::NlsUpper);
    sql.key(QStringLiteral("vhc_tdrv.TEST_DRIVER_ID"), c.testDriverId);
    // The user's id counts only while the user text is not blank, so an id left over from a
    // cleared entry does not narrow the list.
    if (!c.userText.trimmed().isEmpty())
        sql.key(QStringLiteral("vhc_tdrv.USR_ID"), c.userId);
    // The vehicle's key from its start.
    if (!c.vehicleText.trimmed().isEmpty() && !c.vehicleKey.isEmpty())
        sql.condition(QStringLiteral("NLS_UPPER(vhc_tdrv.CAR_GUID) LIKE NLS_UPPER(%1) ESCAPE '\\'")
                          .arg(sql.param(qiro::SearchLikeValue(c.vehicleKey, false))));
    // The drive's own mark. A deleted test car is a separate matter: the inner join of
    // kVhcTestDriveFrom drops its drives even with deletedToo.
    if (!c.deletedToo)
        sql.condition(QStringLiteral("vhc_tdrv.DELETED IS NULL"));
    sql.dateTimes(QStringLiteral("vhc_tdrv.TEST_DRIVE_DATE"), c.dateFrom, c.dateTo);
    sql.among(QStringLiteral("vhc_tdrv.site_id"), c.sites);
    // The three links are tested in a search window only. Elsewhere a drive with a link that leads
    // nowhere stays in the list, and its number column is empty, because that column comes from
    // the same function as the test.
    if (c.searchMode) {
        sql.condition(vhcTestDriveLinkResolves("NCAR_BASIC_DATA_ID", "GET_NCAR_ORDERNO_BY_GUID"));
        sql.condition(vhcTestDriveLinkResolves("UCAR_BASIC_DATA_ID", "GET_UCAR_ORDERNO_BY_GUID"));
        sql.condition(vhcTestDriveLinkResolves("VHC_NEGOTIATION_ID", "PKG_VHC_NEGOTIATION.GET_VHC_NEG_SERIAL_BY_ID"));
    }
    // Compared as a whole key, unlike the test vehicle's key above, which matches from its start.
    // If both vehicle keys are set, a drive has to carry both links.
    if (!c.ncarKey.isEmpty())
        sql.condition(QStringLiteral("vhc_tdrv.NCAR_BASIC_DATA_ID = ") + sql.param(c.ncarKey));
    if (!c.ucarKey.isEmpty())
        sql.condition(QStringLiteral("vhc_tdrv.UCAR_BASIC_DATA_ID = ") + sql.param(c.ucarKey));
    // The drive stores only the negotiation's id, so the serial number is looked up in the
    // negotiation table. IN, rather than an equals sign, also accepts a number that occurs on more
    // than one negotiation.
    if (!c.negotiationSerial.trimmed().isEmpty())
        sql.condition(QStringLiteral("vhc_tdrv.VHC_NEGOTIATION_ID IN (SELECT ID FROM VHC_NEGOTIATION WHERE "
                                     "SERIAL_NUMBER = %1)")
                          .arg(sql.param(c.negotiationSerial.trimmed())));
    // Only the value -1 sets this condition; another id is not used as a filter here. Being a
    // constant, it is written into the text and needs no parameter.
    if (c.negotiationId == -1)
        sql.condition(QStringLiteral("vhc_tdrv.VHC_NEGOTIATION_ID = -1"));
    // Joins the customer tables only when something names them, which spares the address subselect
    // for lists without driver data. The test looks for text and is case-sensitive:
    // TEST_DRIVER_NAME brings "cus.CUS_NAME" and sets it, MEMO alone does not. "cusa." does not
    // contain "cus.", so both are looked for. The two joins go in together, since the address join
    // reads cus.cus_id.
    const bool customer = items.contains(QLatin1String("cus.")) || items.contains(QLatin1String("cusa.")) ||
                          sql.where.contains(QLatin1String("cus.")) || sql.where.contains(QLatin1String("cusa."));
    TVhcRecordQuery q;
    q.sql = QLatin1String(kVhcTestDriveBase) + items + QLatin1String(kVhcTestDriveFrom) +
            (customer ? QLatin1String(kVhcTestDriverJoins) : QLatin1String()) + QStringLiteral(" WHERE 1 = 1\n") +
            sql.where + QStringLiteral(" ORDER BY vhc_tdrv.ID");
    q.params = sql.params;
    return q;
}

// Gets the driver's name through GET_CUS_NAME_BY_ID and so needs no customer joins. The FROM text
// joins the live test car strictly, so a drive whose car is deleted gives no row even when asked
// for by id; the caller has to handle an empty result. The extra items start with a comma because
// they continue the base select.
TVhcRecordQuery BuildVhcTestDriveRecord(int id)
{
    TVhcRecordQuery q;
    q.sql = QLatin1String(kVhcTestDriveBase) +
            QStringLiteral("     , vhc_tdrv.USR_ID, GET_USER_NAME(vhc_tdrv.USR_ID) AS USR_NAME, vhc_tdrv.TEST_DRIVER_ID, "
                           "GET_CUS_NAME_BY_ID(vhc_tdrv.TEST_DRIVER_ID) AS TEST_DRIVER_NAME, vhc_tdrv.TEST_DRIVE_DATE, "
                           "vhc_tdrv.MEMO, vhc_tdrv.DEMO_LICENSE_PLATE_NUMBER, test_car.CAR_ID AS TEST_CAR_CAR_ID, "
                           "test_car.CAR_GUID AS TEST_CAR_CAR_GUID, test_car.LIC_PLATE_NUM AS TEST_CAR_LIC_PLATE_NUM, "
                           "test_car.VIN_NUMBER AS TEST_CAR_VIN_NUMBER, test_car.CARTYPE_DESC AS "
                           "TEST_CAR_CARTYPE_DESC\n") +
            QLatin1String(kVhcTestDriveFrom) + QStringLiteral(" WHERE vhc_tdrv.ID = :pid");
    q.params.append({QStringLiteral("pid"), id});
    return q;
}

// The aliases given here are the names that VhcTestVehicleFields lists, so renaming one means
// changing both. A car that is deleted or not found gives no row, not a row of empty values.
TVhcRecordQuery BuildVhcTestVehicleData(const QString &carGuid)
{
    TVhcRecordQuery q;
    q.sql = QStringLiteral("SELECT CAR_ID AS ID, CAR_GUID AS GUID, GET_CAR_BRAND_DESC(BRAND_ID) AS BRAND, MODELL AS "
                           "MODEL, FELSZERELTSEG AS TYPE, KIVITEL AS DESIGN, MOTOR_TYPE, LIC_PLATE_NUM AS "
                           "LICENSE_PLATE_NUMBER, VIN_NUMBER, MOTOR_SERIAL AS MOTOR_SERIAL_NUMBER FROM CAR WHERE "
                           "CAR_GUID = :pCAR_GUID AND DELETED IS NULL");
    q.params.append({QStringLiteral("pCAR_GUID"), carGuid});
    return q;
}

// Ties a column of BuildVhcTestVehicleData to its key with the prefix vhc_tdrv_required_field_vhc_
// and to a caption. The caption ids and texts repeat those of the TEST_VEHICLE_ rows in
// kVhcTestDriveRows, so a new wording has to be entered in both. The column VIN_NUMBER, for
// instance, carries 2205665 in both places.
const std::vector<TVhcTestVehicleField> &VhcTestVehicleFields()
{
    static const std::vector<TVhcTestVehicleField> fields = {
        {"BRAND", "vhc_tdrv_required_field_vhc_brand", 2205660, "Gyártmány"},
        {"MODEL", "vhc_tdrv_required_field_vhc_model", 2205661, "Model"},
        {"TYPE", "vhc_tdrv_required_field_vhc_type", 2205662, "Felszereltség"},
        {"DESIGN", "vhc_tdrv_required_field_vhc_design", 2205663, "Kivitel"},
        {"MOTOR_TYPE", "vhc_tdrv_required_field_vhc_motor_type", 2205664, "Motortipus"},
        {"LICENSE_PLATE_NUMBER", "vhc_tdrv_required_field_vhc_license_plate_number", 2205666, "Rendszám"},
        {"VIN_NUMBER", "vhc_tdrv_required_field_vhc_vin_number", 2205665, "Alvázszám"},
        {"MOTOR_SERIAL_NUMBER", "vhc_tdrv_required_field_vhc_motor_serial_number", 2205667, "Motorszám"},
    };
    return fields;
}

// Pairs a number with a key that starts with vhc_tdrv_required_field_cus_. The pairs are not
// sorted by number (32 is followed by 21), so an entry has to be found by its number, not by
// position or by a binary search. The keys are string literals and stay valid as long as the
// program runs.
const std::vector<std::pair<int, const char *>> &VhcTestDriverFields()
{
    static const std::vector<std::pair<int, const char *>> fields = {
        {13, "vhc_tdrv_required_field_cus_name"},
        {15, "vhc_tdrv_required_field_cus_postcode"},
        {16, "vhc_tdrv_required_field_cus_city"},
        {17, "vhc_tdrv_required_field_cus_address"},
        {31, "vhc_tdrv_required_field_cus_country_code"},
        {32, "vhc_tdrv_required_field_cus_county"},
        {21, "vhc_tdrv_required_field_cus_phone"},
        {20, "vhc_tdrv_required_field_cus_mobile"},
        {22, "vhc_tdrv_required_field_cus_fax"},
        {19, "vhc_tdrv_required_field_cus_email"},
        {40, "vhc_tdrv_required_field_cus_birth_name"},
        {39, "vhc_tdrv_required_field_cus_mother_name"},
        {25, "vhc_tdrv_required_field_cus_person_number"},
        {26, "vhc_tdrv_required_field_cus_identity_card_number"},
        {41, "vhc_tdrv_required_field_cus_birth_place"},
        {42, "vhc_tdrv_required_field_cus_birth_date"},
        {49, "vhc_tdrv_required_field_cus_driving_licence_number"},
        {50, "vhc_tdrv_required_field_cus_driving_licence_issued_by"},
        {51, "vhc_tdrv_required_field_cus_driving_licence_issue_date"},
        {52, "vhc_tdrv_required_field_cus_driving_licence_validity_date"},
    };
    return fields;
}

// --- Trade-ins ---

namespace {

// The one table that uses always. Those rows are selected on each search, so code that reads the
// result finds their columns even when the user has not chosen them; the others are added only
// when chosen. The SELL_VHC_ car items spell out the same CASE as soldCar and have to change
// together with it. The items from compensated_ubd and compensated_vhc are empty for a vehicle the
// register does not know.
const TVhcRecordColumnRow kVhcCompensationRows[] = {
    {"SELL_VHC_OWN_ORDER_NUMBER", 2205745, "Vásárlandó jármű - Rendelés szám", 100, 's', false, "vhc.OWN_ORDER_NUMBER"},
    {"COMP_VHC_OWN_ORDER_NUMBER", 2205746, "Besz.jármű - Rendelés szám", 110, 'y', false, "compensated_ubd.OWN_ORDER_NUMBER", true},
    {"USR_NAME", 2205048, "Ügyintéző", 90, 'n', false, "GET_USER_NAME(vhc_comp.USR_ID)"},
    {"MEMO", 2205050, "Megjegyzés", 90, 'y', false, "vhc_comp.MEMO"},
    {"DELETED", 1000267, "Törölt", 60, 'n', false, "vhc_comp.DELETED", true},
    {"SITE_CODE", 2204700, "Telephely kód", 72, 'n', false, "GET_SITE_CODE(vhc_comp.site_id)"},
    {"SITE_NAME", 2204699, "Telephely név", 72, 'n', false, "GET_SITE_NAME(vhc_comp.site_id)"},
    {"SELL_VHC_VEHICLE_CLASS", 2205747, "Vásárlandó jármű - Jármű jelleg", 100, 'n', false, "paramsname('vehicle_class', :plang, CASE WHEN car_new.car_id IS NOT NULL THEN car_new.fajta ELSE car_used.fajta END)"},
    {"SELL_VHC_BRAND", 2205748, "Vásárlandó jármű - Gyártmány", 65, 'n', false, "GET_CAR_BRAND_DESC(CASE WHEN car_new.car_id IS NOT NULL THEN car_new.BRAND_ID ELSE car_used.BRAND_ID END)"},
    {"SELL_VHC_MODEL", 2205749, "Vásárlandó jármű - Model", 65, 'n', false, "CASE WHEN car_new.car_id IS NOT NULL THEN car_new.MODELL ELSE car_used.MODELL END"},
    {"SELL_VHC_TYPE", 2205750, "Vásárlandó jármű - Felszereltség", 80, 'n', false, "CASE WHEN car_new.car_id IS NOT NULL THEN car_new.FELSZERELTSEG ELSE car_used.FELSZERELTSEG END"},
    {"SELL_VHC_DESIGN", 2205751, "Vásárlandó jármű - Kivitel", 80, 'n', false, "CASE WHEN car_new.car_id IS NOT NULL THEN car_new.KIVITEL ELSE car_used.KIVITEL END"},
    {"SELL_VHC_MOTORTYPE", 2205752, "Vásárlandó jármű - Motortipus", 80, 'n', false, "CASE WHEN car_new.car_id IS NOT NULL THEN car_new.MOTOR_TYPE ELSE car_used.MOTOR_TYPE END"},
    {"SELL_VHC_VIN_NUMBER", 1004250, "Vásárlandó jármű - Alvázszám", 85, 'n', false, "CASE WHEN car_new.car_id IS NOT NULL THEN car_new.VIN_NUMBER ELSE car_used.VIN_NUMBER END"},
    {"SELL_VHC_LIC_PLATE_NUM", 2205753, "Vásárlandó jármű - Rendszám", 65, 'n', false, "CASE WHEN car_new.car_id IS NOT NULL THEN car_new.LIC_PLATE_NUM ELSE car_used.LIC_PLATE_NUM END"},
    {"SELL_VHC_MOTOR_SERIAL", 2205754, "Vásárlandó jármű - Motorszám", 80, 'n', false, "CASE WHEN car_new.car_id IS NOT NULL THEN car_new.MOTOR_SERIAL ELSE car_used.MOTOR_SERIAL END"},
    {"COMP_VHC_VEHICLE_CLASS", 2205755, "Besz.jármű - Fajta", 110, 'n', false, "paramsname('vehicle_class', :plang, compensated_vhc.fajta)", true},
    {"COMP_VHC_BRAND", 2205756, "Besz.jármű - Gyártmány", 110, 'y', false, "GET_CAR_BRAND_DESC(compensated_vhc.BRAND_ID)", true},
    {"COMP_VHC_MODEL", 2205757, "Besz.jármű - Model", 110, 'y', false, "compensated_vhc.MODELL", true},
    {"COMP_VHC_TYPE", 2205758, "Besz.jármű - Felszereltség", 110, 'y', false, "compensated_vhc.FELSZERELTSEG", true},
    {"COMP_VHC_DESIGN", 2205759, "Besz.jármű - Kivitel", 110, 'y', false, "compensated_vhc.KIVITEL", true},
    {"COMP_VHC_MOTORTYPE", 2205760, "Besz.jármű - Motortipus", 110, 'y', false, "compensated_vhc.MOTOR_TYPE", true},
    {"COMP_VHC_VIN_NUMBER", 2205761, "Besz.jármű - Alvázszám", 110, 'n', false, "compensated_vhc.VIN_NUMBER", true},
    {"COMP_VHC_LIC_PLATE_NUM", 2205762, "Besz.jármű - Rendszám", 110, 'y', false, "compensated_vhc.LIC_PLATE_NUM", true},
    {"COMP_VHC_MOTOR_SERIAL", 2205763, "Besz.jármű - Motorszám", 110, 'n', false, "compensated_vhc.MOTOR_SERIAL", true},
    {"COMP_VHC_PRODUCT_DATE", 2205764, "Besz.jármű - Gyártási év", 110, 'y', false, "compensated_vhc.PRODUCT_DATE", true},
    {"COMP_VHC_FIRST_INSTALL_DATE", 2205765, "Besz.jármű - Első forg.hely.", 110, 'y', false, "compensated_vhc.FIRST_INSTALL_DATE", true},
    {"COMP_VHC_TACHOMETER_STATE", 2205766, "Besz.jármű - Futott kilométer", 110, 'y', true, "compensated_ubd.TACHOMETER_STATE", true},
    {"COMP_VHC_NUMBER_OF_OWNER", 2205767, "Besz.jármű - Tulaj. száma", 110, 'y', true, "compensated_ubd.NUMBER_OF_OWNER", true},
    {"COMP_VHC_COLOR", 2205768, "Besz.jármű - Szín", 110, 'y', false, "compensated_vhc.COLOUR", true},
    {"COMP_VHC_FUEL_DESC", 2205769, "Besz.jármű - Üzemanyag", 110, 'y', false, "paramsname('FUEL', :plang, compensated_vhc.FUEL_ID)", true},
    {"COMPENSATED_DATE", 2205770, "Beszámítás dátum", 110, 'y', false, "vhc_comp.COMPENSATED_DATE", true},
    {"COMPENSATED_INDICATOR", 2205771, "Beszámítás indikátor", 110, 'y', false, "vhc_comp.COMPENSATED_INDICATOR", true},
    {"CUSTOMER_PRICE", 2205734, "Ügyfél árelképzelése", 90, 'y', true, "vhc_comp.CUSTOMER_PRICE", true},
    {"EUROTAX_PURCHASE_PRICE", 2205735, "Eurotax vételi ár", 90, 'y', true, "vhc_comp.EUROTAX_PURCHASE_PRICE", true},
    {"EUROTAX_SALE_PRICE", 2205736, "Eurotax eladási ár", 90, 'y', true, "vhc_comp.EUROTAX_SALE_PRICE", true},
    {"USEDCAR_PRICE", 2205737, "Használtautós ár", 90, 'y', true, "vhc_comp.USEDCAR_PRICE", true},
    {"MARKET_PRICE", 2205738, "Piaci ár", 90, 'y', true, "vhc_comp.MARKET_PRICE", true},
    {"AGREED_PRICE", 2205739, "Kialkudott ár", 90, 'y', true, "vhc_comp.AGREED_PRICE", true},
    {"COSTS_PRICE", 2205740, "Kalkulált költség", 90, 'y', true, "vhc_comp.COSTS_PRICE", true},
    {"OVERVALUATION_PRICE", 2205741, "Túlértékelés", 90, 'y', true, "vhc_comp.OVERVALUATION_PRICE", true},
    {"CREDIT_PRICE", 2205742, "Tartozás összeg", 90, 'y', true, "vhc_comp.CREDIT_PRICE", true},
    {"PAYMENT_PRICE", 2205743, "Kifizetési összeg", 90, 'y', true, "vhc_comp.PAYMENT_PRICE", true},
    {"COMPENSATION_PRICE", 2205744, "Beszámítási összeg", 90, 'y', true, "vhc_comp.COMPENSATION_PRICE", true},
    {"CREDIT_INDICATOR", 2205729, "Tartozás", 90, 'y', false, "vhc_comp.CREDIT_INDICATOR", true},
    {"FINANCIER_NAME", 2205732, "Finanszírozó", 90, 'y', false, "GET_CUS_NAME_BY_ID(vhc_comp.FINANCIER_ID)", true},
    {"DISCOUNT_VALIDITY_DATE", 2205733, "Diszkontálás érv. dátum", 100, 'y', false, "vhc_comp.DISCOUNT_VALIDITY_DATE", true},
};

// The deal's vehicle, its car (by guid for a new vehicle, by id for a used one), and the
// vehicle taken in with its car when it is one of the register's used-vehicle orders (a
// trade-in known only by a foreign order number or VIN has none).
const char *const kVhcCompensationFrom =
    "  FROM vhc_compensation vhc_comp\n"
    "  JOIN vehicle_order vhc ON vhc_comp.ncar_basic_data_id = vhc.basic_data_id AND vhc.own_order_number IS NOT NULL\n"
    "  LEFT JOIN car car_new ON car_new.car_guid = vhc.car_guid AND car_new.deleted IS NULL\n"
    "  LEFT JOIN car car_used ON car_used.car_id = vhc.car_id\n"
    "  LEFT JOIN vehicle_order compensated_ubd ON compensated_ubd.basic_data_id = vhc_comp.compensated_vhc_id\n"
    "  LEFT JOIN car compensated_vhc ON compensated_vhc.car_id = compensated_ubd.car_id\n";

// Used for the search conditions, so that a filter looks at the same car that the SELL_VHC_
// columns show. The choice depends on whether car_new was found, not on the column itself: a new
// car without a VIN gives NULL and does not fall back to the used car's VIN.
QString soldCar(const char *column)
{
    return QStringLiteral("CASE WHEN car_new.car_id IS NOT NULL THEN car_new.%1 ELSE car_used.%1 END")
        .arg(QLatin1String(column));
}

} // namespace

// The list holds the always columns too, so the user can show or hide them, although the select
// reads them in either case.
const std::vector<TZColumnDef> &VhcCompensationColumns()
{
    static const std::vector<TZColumnDef> defs =
        vhcRecordColumnDefs(kVhcCompensationRows, std::size(kVhcCompensationRows));
    return defs;
}

// The sold vehicle's order number is the only 's' row, so it is what a search window adds to the
// defaults.
QStringList VhcCompensationDefaultColumns(bool searchMode)
{
    return vhcRecordDefaultCaptions(VhcCompensationColumns(), kVhcCompensationRows, searchMode);
}

// The select gets two runs of items after its head: the always columns in table order, then the
// chosen remaining ones in the order chosen. The two cannot overlap, because vhcRecordSelectItems
// skips the always rows; otherwise an alias would appear twice.
TVhcRecordQuery BuildVhcCompensationSearch(const TVhcCompensationCriteria &c, const QStringList &chosenCaptions)
{
    QString fixed;
    // A row marked always has to have a value, since it is used here without a null test; an empty
    // one would leave a bare comma before AS and break the statement.
    for (const TVhcRecordColumnRow &row : kVhcCompensationRows)
        if (row.always)
            fixed += QStringLiteral("     , %1 AS %2\n").arg(QLatin1String(row.value), QLatin1String(row.key));
    const QString items = vhcRecordSelectItems(VhcCompensationColumns(), kVhcCompensationRows, chosenCaptions);
    TSearchConditions sql;
    // Needed whatever is chosen: the fixed columns for the class and the fuel of the vehicle taken
    // in both name :plang.
    sql.params.append({QStringLiteral("plang"), c.language});
    if (c.searchMode)
        sql.condition(QStringLiteral("vhc.own_order_number IS NOT NULL"));
    if (!c.basicDataId.isEmpty())
        sql.condition(QStringLiteral("vhc.basic_data_id = ") + sql.param(c.basicDataId));
    // Description only, as in the complaint search; the deal's key in the test above does the
    // filtering.
    if (!c.orderNo.trimmed().isEmpty())
        sql.describe(c.orderNoCaption, c.orderNo.trimmed());
    // Blank text is passed over as a whole, so the description never shows a caption with nothing
    // behind it.
    const auto contains = [&sql](const QString &column, const QString &caption, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        sql.match(column, text.trimmed(), true, TSearchCase::NlsUpper);
        sql.describe(caption, text.trimmed());
    };
    contains(soldCar("vin_number"), c.vinCaption, c.vin);
    contains(soldCar("motor_serial"), c.motorSerialCaption, c.motorSerial);
    contains(QStringLiteral("vhc_comp.memo"), c.memoCaption, c.memo);
    if (!c.userText.trimmed().isEmpty() && c.userId > 0) {
        sql.key(QStringLiteral("vhc_comp.USR_ID"), c.userId);
        sql.describe(c.userCaption, c.userText);
    }
    // The text shows that the entry is still filled, the key does the filtering. The key is
    // matched from its start and without regard to case; the text goes only into the description.
    if (!c.compensatedText.trimmed().isEmpty() && !c.compensatedKey.isEmpty()) {
        sql.condition(QStringLiteral("NLS_UPPER(vhc_comp.COMPENSATED_VHC_ID) LIKE NLS_UPPER(%1) ESCAPE '\\'")
                          .arg(sql.param(qiro::SearchLikeValue(c.compensatedKey, false))));
        sql.describe(c.compensatedCaption, c.compensatedText.trimmed());
    }
    // This is the one filter that is described when it widens the result. Its caption stands
    // alone, without a value, so it is appended by hand. The comma goes in only when something
    // precedes it: after a VIN filter the caption follows ", ", while as the first entry it starts
    // the description.
    if (!c.deletedToo) {
        sql.condition(QStringLiteral("vhc_comp.DELETED IS NULL"));
    } else {
        if (!sql.description.isEmpty())
            sql.description += QStringLiteral(", ");
        sql.description += c.deletedTooCaption;
    }
    sql.dateTimes(QStringLiteral("vhc_comp.COMPENSATED_DATE"), c.dateFrom, c.dateTo);
    if (c.dateFrom.isValid() || c.dateTo.isValid())
        sql.describe(c.dateCaption, c.dateFromText + QLatin1Char('-') + c.dateToText);
    TVhcRecordQuery q;
    // OWN_ORDER_NUMBER is the sold vehicle's number; that of the vehicle taken in comes from the
    // fixed items as COMP_VHC_OWN_ORDER_NUMBER. DELETED is not listed here because an always row
    // adds it. COMPENSATED_VHC_ORDER_NO and COMPENSATED_VHC_VIN are read from the trade-in itself,
    // so they are at hand even when the register has no such vehicle.
    q.sql = QStringLiteral("SELECT vhc_comp.ID AS ID, vhc_comp.GUID AS GUID, vhc.OWN_ORDER_NUMBER AS OWN_ORDER_NUMBER, "
                           "vhc.BASIC_DATA_ID AS BASIC_DATA_ID, compensated_ubd.BASIC_DATA_ID AS "
                           "COMP_VHC_BASIC_DATA_ID, vhc_comp.FINANCIER_ID AS FINANCIER_ID, "
                           "vhc_comp.COMPENSATED_VHC_ORDER_NO AS COMPENSATED_VHC_ORDER_NO, "
                           "vhc_comp.COMPENSATED_VHC_VIN AS COMPENSATED_VHC_VIN\n") +
            fixed + items + QLatin1String(kVhcCompensationFrom) + QStringLiteral(" WHERE 1 = 1\n") + sql.where +
            QStringLiteral(" ORDER BY vhc_comp.ID");
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

// The shared FROM text demands an own order number of the sold vehicle, so a trade-in whose deal
// has none gives no row, even by its id. DELETED is returned without being tested. The columns of
// the vehicle taken in are null when it is not in the register, while its order number and VIN as
// noted on the trade-in are still read.
TVhcRecordQuery BuildVhcCompensationRecord(int id)
{
    TVhcRecordQuery q;
    q.sql = QStringLiteral("SELECT vhc_comp.ID, vhc_comp.GUID, vhc_comp.DELETED, vhc.OWN_ORDER_NUMBER, vhc.BASIC_DATA_ID, "
                           "NVL(car_new.MOTOR_SERIAL, car_used.MOTOR_SERIAL) AS MOTOR_SERIAL, "
                           "GET_USER_NAME(vhc_comp.USR_ID) AS USR_NAME, vhc_comp.USR_ID, vhc_comp.MEMO, "
                           "compensated_ubd.OWN_ORDER_NUMBER AS COMP_VHC_OWN_ORDER_NUMBER, "
                           "compensated_ubd.BASIC_DATA_ID AS COMP_VHC_BASIC_DATA_ID, vhc_comp.COMPENSATED_VHC_ORDER_NO, "
                           "vhc_comp.COMPENSATED_VHC_VIN, vhc_comp.CUSTOMER_PRICE, vhc_comp.EUROTAX_PURCHASE_PRICE, "
                           "vhc_comp.EUROTAX_SALE_PRICE, vhc_comp.USEDCAR_PRICE, vhc_comp.MARKET_PRICE, "
                           "vhc_comp.AGREED_PRICE, vhc_comp.COSTS_PRICE, vhc_comp.OVERVALUATION_PRICE, "
                           "vhc_comp.CREDIT_PRICE, vhc_comp.PAYMENT_PRICE, vhc_comp.COMPENSATION_PRICE, "
                           "vhc_comp.CREDIT_INDICATOR, GET_CUS_NAME_BY_ID(vhc_comp.FINANCIER_ID) AS FINANCIER_NAME, "
                           "vhc_comp.FINANCIER_ID, vhc_comp.DISCOUNT_VALIDITY_DATE\n") +
            QLatin1String(kVhcCompensationFrom) + QStringLiteral(" WHERE vhc_comp.ID = :pid");
    q.params.append({QStringLiteral("pid"), id});
    return q;
}

// Reads the price columns that a vehicle order holds itself, found by its own order number and not
// by a trade-in id. Five of the names also occur in VhcCompensationAmounts, from MARKET_PRICE to
// COMPENSATION_PRICE, so values can be matched by name; the two gross prices at the end have no
// counterpart there. An unknown number gives no row.
TVhcRecordQuery BuildVhcCompensationPrices(const QString &ownOrderNo)
{
    TVhcRecordQuery q;
    q.sql = QStringLiteral("SELECT MARKET_PRICE, OVERVALUATION_PRICE, CREDIT_PRICE, PAYMENT_PRICE, COMPENSATION_PRICE, "
                           "PURCHASE_PRICE_BR, CONSIGN_FIX_PRICE_BR FROM vehicle_order WHERE OWN_ORDER_NUMBER = "
                           ":pOrderNo");
    q.params.append({QStringLiteral("pOrderNo"), ownOrderNo});
    return q;
}

// The names are columns of BuildVhcCompensationRecord and of the trade-in list. Ids and captions
// repeat the rows of kVhcCompensationRows, so a changed caption has to be entered in both tables.
const std::vector<TVhcCompensationAmount> &VhcCompensationAmounts()
{
    static const std::vector<TVhcCompensationAmount> amounts = {
        {"CUSTOMER_PRICE", 2205734, "Ügyfél árelképzelése"},
        {"EUROTAX_PURCHASE_PRICE", 2205735, "Eurotax vételi ár"},
        {"EUROTAX_SALE_PRICE", 2205736, "Eurotax eladási ár"},
        {"USEDCAR_PRICE", 2205737, "Használtautós ár"},
        {"MARKET_PRICE", 2205738, "Piaci ár"},
        {"AGREED_PRICE", 2205739, "Kialkudott ár"},
        {"COSTS_PRICE", 2205740, "Kalkulált költség"},
        {"OVERVALUATION_PRICE", 2205741, "Túlértékelés"},
        {"CREDIT_PRICE", 2205742, "Tartozás összeg"},
        {"PAYMENT_PRICE", 2205743, "Kifizetési összeg"},
        {"COMPENSATION_PRICE", 2205744, "Beszámítási összeg"},
    };
    return amounts;
}

// --- Location history ---

namespace {

// The first three rows describe the vehicle and have to stay in front, because
// NcarLocationHistoryColumns cuts off exactly three. No row has a select item: the search reads
// these columns each time, and a new row needs a column of the same name there.
const TVhcRecordColumnRow kNcarLocationRows[] = {
    {"OWN_ORDER_NUMBER", 2205018, "Rendelés szám", 100, 's', false, nullptr},
    {"FACTORY_ORDER_NUMBER", 1006075, "Gyári rendelésszám", 100, 's', false, nullptr},
    {"MODEL_DESC", 1008314, "Model", 100, 's', false, nullptr},
    {"LOCATION_NAME", 2002642, "Elhelyezés", 220, 'y', false, nullptr},
    {"LOCATION_DATE", 2002643, "Elhelyezés dátumtól", 110, 'y', false, nullptr},
    {"LOCATION_DATE_END", 2002644, "Elhelyezés dátumig", 110, 'y', false, nullptr},
    {"DAYS", 2002651, "Napok száma", 80, 'y', true, nullptr},
};

// Both joins are outer ones, so a history entry stays in the result when its order is missing or
// its car is deleted. The text starts with a space because the selects placed before it end
// without one.
const QString kNcarLocationFrom = QStringLiteral(
    " FROM ncar_location_history lhist LEFT JOIN vehicle_order nbd ON nbd.basic_data_id = lhist.basic_data_id "
    "LEFT JOIN car car ON car.car_guid = nbd.car_guid AND car.DELETED IS NULL");

} // namespace

// Outside a search window the first three columns are left out: of the seven rows, LOCATION_NAME
// to DAYS remain. A vehicle column added at the front needs the 3 raised with it. In the short
// list, entry i is no longer row i of kNcarLocationRows, so the two must not go together into a
// helper that walks them side by side.
const std::vector<TZColumnDef> &NcarLocationHistoryColumns(bool searchMode)
{
    static const std::vector<TZColumnDef> all = vhcRecordColumnDefs(kNcarLocationRows, std::size(kNcarLocationRows));
    static const std::vector<TZColumnDef> embedded(all.begin() + 3, all.end());
    return searchMode ? all : embedded;
}

TVhcRecordQuery BuildNcarLocationHistorySearch(const TNcarLocationCriteria &c)
{
    TSearchConditions sql;
    // The order number is described only when there is a key to filter by, so a number without a
    // key leaves no trace in the description.
    if (!c.basicDataId.isEmpty()) {
        sql.condition(QStringLiteral("lhist.basic_data_id = ") + sql.param(c.basicDataId));
        sql.describe(c.orderNoCaption, c.orderNo.trimmed());
    }
    const auto contains = [&sql](const QString &column, const QString &caption, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        sql.match(column, text.trimmed(), true, TSearchCase::NlsUpper);
        sql.describe(caption, text.trimmed());
    };
    contains(QStringLiteral("nbd.factory_order_number"), c.factoryOrderNoCaption, c.factoryOrderNo);
    contains(QStringLiteral("car.vin_number"), c.vinCaption, c.vin);
    contains(QStringLiteral("car.motor_serial"), c.motorSerialCaption, c.motorSerial);
    // The id filters and the text describes, and both have to be present. A place that was typed
    // in without a partner's id does not narrow the search.
    if (!c.locationText.trimmed().isEmpty() && c.locationId > 0) {
        sql.key(QStringLiteral("lhist.LOCATION_CUS_ID"), c.locationId);
        sql.describe(c.locationCaption, c.locationText.trimmed());
    }
    if (!c.deletedToo)
        sql.condition(QStringLiteral("lhist.DELETED IS NULL"));
    sql.dateTimes(QStringLiteral("lhist.LOCATION_DATE"), c.dateFrom, c.dateTo);
    if (c.dateFrom.isValid() || c.dateTo.isValid())
        sql.describe(c.dateCaption, c.dateFromText + QLatin1Char('-') + c.dateToText);
    TVhcRecordQuery q;
    // DAYS counts calendar days, because both ends lose their time of day: from 3 March 22:00 to 5
    // March 06:00 gives 2, not 1.33. When the function returns no end date, DAYS is null as well.
    // LOCATION_NAME prefers the noted temporary name and takes the partner's name only when that
    // is null. Entries with the same LOCATION_DATE are put in order by ID, which keeps the
    // sequence steady.
    q.sql = QStringLiteral(
                "SELECT lhist.ID, lhist.DELETED, lhist.LOCATION_DATE, GET_NCAR_LOCATION_END_DATE(lhist.ID, "
                "nbd.BASIC_DATA_ID, nbd.OWN_ORDER_NUMBER, lhist.LOCATION_DATE, lhist.DELETED) AS LOCATION_DATE_END, "
                "trunc(GET_NCAR_LOCATION_END_DATE(lhist.ID, nbd.BASIC_DATA_ID, nbd.OWN_ORDER_NUMBER, "
                "lhist.LOCATION_DATE, lhist.DELETED)) - trunc(lhist.LOCATION_DATE) AS DAYS, nbd.OWN_ORDER_NUMBER, "
                "nbd.BASIC_DATA_ID, nbd.FACTORY_ORDER_NUMBER, car.VIN_NUMBER, GET_CAR_BRAND_DESC(nbd.BRAND_ID) AS "
                "BRAND_DESC, GET_CAR_MODEL_DESC(nbd.MODEL_ID) AS MODEL_DESC, NVL(lhist.LOCATION_TMP_NAME, "
                "GET_CUS_NAME_BY_ID(lhist.LOCATION_CUS_ID)) AS LOCATION_NAME") +
            kNcarLocationFrom + QStringLiteral(" WHERE 1 = 1\n") + sql.where +
            QStringLiteral(" ORDER BY lhist.LOCATION_DATE, lhist.ID");
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

// Returns the partner's name and LOCATION_TMP_NAME as separate columns, where the list merges them
// into one, so a caller can tell which of the two was recorded. The outer joins let the entry come
// back without a live car, with an empty VIN and motor serial.
TVhcRecordQuery BuildNcarLocationHistoryRecord(int id)
{
    TVhcRecordQuery q;
    q.sql = QStringLiteral("SELECT lhist.ID, lhist.DELETED, lhist.BASIC_DATA_ID, nbd.OWN_ORDER_NUMBER, car.VIN_NUMBER, "
                           "car.MOTOR_SERIAL, lhist.LOCATION_DATE, GET_CUS_NAME_BY_ID(lhist.LOCATION_CUS_ID) AS "
                           "LOCATION_NAME, lhist.LOCATION_CUS_ID AS LOCATION, lhist.LOCATION_TMP_NAME, "
                           "GET_CUS_ADDRESS_NAME_BY_ID(lhist.LOCATION_ADDR) AS LOCATION_ADDR_NAME, lhist.LOCATION_ADDR") +
            kNcarLocationFrom + QStringLiteral(" WHERE lhist.ID = :pid");
    q.params = {{QStringLiteral("pid"), id}};
    return q;
}

// --- Transport damages ---

namespace {

// The DECODE items turn a marker into text: DECODE treats NULL as equal to NULL, so an empty
// marker gives 'N' and each other content gives 'Y'. The vehicle's description comes from the
// order (nbd), while class, VIN, plate and motor serial come from the car. The order number and
// DELETED have no item, as the search selects them itself.
const TVhcRecordColumnRow kTransportDamageRows[] = {
    {"OWN_ORDER_NUMBER", 2205018, "Rendelés szám", 100, 's', false, nullptr},
    {"FACTORY_ORDER_NUMBER", 1006075, "Gyári rendelésszám", 100, 'n', false, "nbd.FACTORY_ORDER_NUMBER"},
    {"VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, 'n', false, "paramsname('vehicle_class', :plang, car.fajta)"},
    {"BRAND", 2204675, "Gyártmány", 65, 'n', false, "GET_CAR_BRAND_DESC(nbd.BRAND_ID)"},
    {"MODEL", 1008314, "Model", 65, 'n', false, "GET_CAR_MODEL_DESC(nbd.MODEL_ID)"},
    {"MODEL_YEAR", 1010142, "Model év", 65, 'n', false, "GET_CAR_MODEL_YEAR_DESC(nbd.MODEL_YEAR_ID)"},
    {"TYPE", 1000704, "Felszereltség", 80, 'n', false, "GET_CAR_TYPE_DESC(nbd.CAR_TYPE_ID)"},
    {"DESIGN", 1004517, "Kivitel", 80, 'n', false, "GET_CAR_DESIGN_DESC(nbd.DESIGN_ID)"},
    {"MOTORTYPE", 1006065, "Motortipus", 80, 'n', false, "GET_CAR_MOTORTYPE_DESC(nbd.NCAR_MOTORTYPE_ID)"},
    {"VIN_NUMBER", 1004250, "Alvázszám", 85, 'n', false, "car.VIN_NUMBER"},
    {"LIC_PLATE_NUM", 2200120, "Rendszám", 65, 'n', false, "car.LIC_PLATE_NUM"},
    {"MOTOR_SERIAL", 1004066, "Motorszám", 80, 'n', false, "car.MOTOR_SERIAL"},
    {"REGISTRATION_DATE", 2205068, "Regisztrálás dátum", 90, 'y', false, "tdam.REGISTRATION_DATE"},
    {"USR_NAME", 2205048, "Ügyintéző", 90, 'y', false, "GET_USER_NAME(tdam.USR_ID)"},
    {"DESCRIPTION", 2205061, "Kár megnevezés", 100, 'y', false, "tdam.DESCRIPTION"},
    {"MEMO", 2205070, "Sérülés leírása", 100, 'n', false, "tdam.MEMO"},
    {"DAMAGE_PRICE_VALUE", 2205062, "Kár összeg", 100, 'y', true, "tdam.DAMAGE_PRICE_VALUE"},
    {"REPAIR_END_INDICATOR", 2205190, "Javítás vége", 90, 'y', false,
     "DECODE(tdam.REPAIR_END_INDICATOR, NULL, 'N', 'Y')"},
    {"TRANSACTION_END_INDICATOR", 2205191, "Ügylet vége", 90, 'y', false,
     "DECODE(tdam.TRANSACTION_END_INDICATOR, NULL, 'N', 'Y')"},
    {"TRANSPORT_DATE_BEGIN", 2205046, "Szállítás kezdete", 90, 'n', false, "tdam.TRANSPORT_DATE_BEGIN"},
    {"TRANSPORT_DATE_END", 2205047, "Szállítás vége", 90, 'n', false, "tdam.TRANSPORT_DATE_END"},
    {"TRANSPORT_FROM_NAME", 2205071, "Szállítás honnan", 110, 'n', false, "GET_CUS_NAME_BY_ID(tdam.TRANSPORT_FROM)"},
    {"TRANSPORT_TO_NAME", 2205073, "Szállítás hova", 110, 'n', false, "GET_CUS_NAME_BY_ID(tdam.TRANSPORT_TO)"},
    {"TRANSPORTER_NAME", 2205043, "Szállító", 110, 'n', false, "GET_CUS_NAME_BY_ID(tdam.TRANSPORTER)"},
    {"REGISTER_NAME", 2205069, "Regisztráló", 110, 'n', false, "GET_CUS_NAME_BY_ID(tdam.REGISTER)"},
    {"REPAIRER_NAME", 2205075, "Javító", 110, 'n', false, "GET_CUS_NAME_BY_ID(tdam.REPAIRER)"},
    {"REPAIR_PRICE_VALUE", 2205076, "Javítás összege", 90, 'n', true, "tdam.REPAIR_PRICE_VALUE"},
    {"REPAIR_INVOICE_NUMBER", 2205077, "Javítás szla.szám", 90, 'n', false, "tdam.REPAIR_INVOICE_NUMBER"},
    {"PAYER_NAME", 2205078, "Költségviselő", 110, 'n', false, "GET_CUS_NAME_BY_ID(tdam.PAYER)"},
    {"REPAIR_REINVOICE_NUMBER", 2205079, "Átszámlázási szla.szám", 100, 'n', false, "tdam.REPAIR_REINVOICE_NUMBER"},
    {"CLAIM_NOTE_DATE", 2205081, "Claim Note dátum", 90, 'n', false, "tdam.CLAIM_NOTE_DATE"},
    {"CLAIM_NOTE_NUMBER", 2205080, "Claim Note szám", 90, 'n', false, "tdam.CLAIM_NOTE_NUMBER"},
    {"CLAIM_NOTE_PRICE_VALUE", 2205082, "Claim Note összeg", 90, 'n', true, "tdam.CLAIM_NOTE_PRICE_VALUE"},
    {"CLAIM_NOTE_PRICE_CURR_NAME", 2205196, "Claim Note összeg deviza", 90, 'n', false,
     "paramsname('CURRENCY', :plang, tdam.CLAIM_NOTE_PRICE_CURR)"},
    {"CLAIM_NOTE_PRICE_RATE", 2205199, "Claim Note összeg árfolyam", 100, 'n', true, "tdam.CLAIM_NOTE_PRICE_RATE"},
    {"CLAIM_NOTE_PAYMENT_DATE", 2205084, "Kifizetési dátum", 90, 'n', false, "tdam.CLAIM_NOTE_PAYMENT_DATE"},
    {"CLAIM_NOTE_PAYMENT_VALUE", 2205083, "Kifizetési összeg", 90, 'n', true, "tdam.CLAIM_NOTE_PAYMENT_VALUE"},
    {"CLAIM_NOTE_PAYMENT_CURR_NAME", 2205197, "Kifizetési összeg deviza", 90, 'n', false,
     "paramsname('CURRENCY', :plang, tdam.CLAIM_NOTE_PAYMENT_CURR)"},
    {"CLAIM_NOTE_PAYMENT_RATE", 2205200, "Kifizetési összeg árfolyam", 100, 'n', true, "tdam.CLAIM_NOTE_PAYMENT_RATE"},
    {"INSURER_NAME", 2205195, "Biztosító", 110, 'n', false, "GET_CUS_NAME_BY_ID(tdam.INSURER)"},
    {"INSURER_OVERPAYMENT", 2205193, "Biztosítói túlfizetés", 90, 'n', false,
     "DECODE(tdam.INSURER_OVERPAYMENT, NULL, 'N', 'Y')"},
    {"INSURER_MEMO", 2205194, "Biztosító megjegyzés", 90, 'n', false, "tdam.INSURER_MEMO"},
    {"DELETED", 1000267, "Törölt", 60, 'n', false, nullptr},
};

} // namespace

const std::vector<TZColumnDef> &TransportDamageColumns()
{
    // Filled by a lambda that runs once, because the editors have to be changed before the list
    // becomes constant. The three yes/no columns are the ones whose items give 'N' or 'Y'. They
    // are found by name, so rows may move within the table, but a renamed key would lose its check
    // box without a message.
    static const std::vector<TZColumnDef> defs = [] {
        std::vector<TZColumnDef> d = vhcRecordColumnDefs(kTransportDamageRows, std::size(kTransportDamageRows));
        for (const char *flag : {"REPAIR_END_INDICATOR", "TRANSACTION_END_INDICATOR", "INSURER_OVERPAYMENT"})
            for (TZColumnDef &c : d)
                if (c.FieldName == QLatin1String(flag))
                    c.EditorClassName = QStringLiteral("TcxCheckBoxProperties");
        return d;
    }();
    return defs;
}

// Only the order number depends on searchMode.
QStringList TransportDamageDefaultColumns(bool searchMode)
{
    return vhcRecordDefaultCaptions(TransportDamageColumns(), kTransportDamageRows, searchMode);
}

// Needs no vehicle kind, since a damage is linked by ncar_basic_data_id alone. It follows the same
// steps as the financing search: items first, then the language if they name it, then the
// conditions. This search calls no describe.
TVhcRecordQuery BuildTransportDamageSearch(const TTransportDamageCriteria &c, const QStringList &chosenCaptions)
{
    const QString items = vhcRecordSelectItems(TransportDamageColumns(), kTransportDamageRows, chosenCaptions);
    TSearchConditions sql;
    if (items.contains(QLatin1String(":plang")))
        sql.params.append({QStringLiteral("plang"), c.language});
    if (!c.basicDataId.isEmpty())
        sql.condition(QStringLiteral("tdam.ncar_basic_data_id = ") + sql.param(c.basicDataId));
    sql.match(QStringLiteral("nbd.factory_order_number"), c.factoryOrderNo.trimmed(), true,
              TSearchCase::NlsUpper);
    sql.match(QStringLiteral("car.vin_number"), c.vin.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("car.motor_serial"), c.motorSerial.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("tdam.description"), c.description.trimmed(), true, TSearchCase::NlsUpper);
    sql.match(QStringLiteral("tdam.memo"), c.memo.trimmed(), true, TSearchCase::NlsUpper);
    sql.wholeAmounts(QStringLiteral("tdam.DAMAGE_PRICE_VALUE"), c.amountFrom, c.amountTo);
    sql.key(QStringLiteral("tdam.TRANSPORT_FROM"), c.transportFrom);
    sql.key(QStringLiteral("tdam.TRANSPORT_TO"), c.transportTo);
    sql.key(QStringLiteral("tdam.TRANSPORTER"), c.transporter);
    sql.key(QStringLiteral("tdam.REGISTER"), c.registrant);
    sql.key(QStringLiteral("tdam.REPAIRER"), c.repairer);
    sql.key(QStringLiteral("tdam.PAYER"), c.payer);
    sql.key(QStringLiteral("tdam.USR_ID"), c.userId);
    if (!c.deletedToo)
        sql.condition(QStringLiteral("tdam.DELETED IS NULL"));
    // Both switches only narrow the list. Set, repairEnded keeps the damages with a finished
    // repair; unset, it leaves finished and open ones together. With both set, a row has to meet
    // both conditions.
    if (c.repairEnded)
        sql.condition(QStringLiteral("tdam.REPAIR_END_INDICATOR IS NOT NULL"));
    if (c.caseEnded)
        sql.condition(QStringLiteral("tdam.TRANSACTION_END_INDICATOR IS NOT NULL"));
    sql.dateTimes(QStringLiteral("tdam.TRANSPORT_DATE_BEGIN"), c.beginFrom, c.beginTo);
    sql.dateTimes(QStringLiteral("tdam.TRANSPORT_DATE_END"), c.endFrom, c.endTo);
    sql.dateTimes(QStringLiteral("tdam.REGISTRATION_DATE"), c.registeredFrom, c.registeredTo);
    TVhcRecordQuery q;
    // The order and the live car are joined strictly, so a damage whose order is missing or whose
    // car is deleted is not listed, even with deletedToo. That switch concerns only the damage's
    // own mark.
    q.sql = QStringLiteral("SELECT tdam.ID, tdam.GUID, tdam.DELETED, nbd.OWN_ORDER_NUMBER AS OWN_ORDER_NUMBER, "
                           "nbd.BASIC_DATA_ID AS NCAR_BASIC_DATA_ID\n") +
            items +
            QStringLiteral(" FROM transportation_damage tdam JOIN vehicle_order nbd ON nbd.basic_data_id = "
                           "tdam.ncar_basic_data_id JOIN car car ON car.car_guid = nbd.car_guid AND car.DELETED IS "
                           "NULL WHERE 1 = 1\n") +
            sql.where + QStringLiteral(" ORDER BY tdam.ID");
    q.params = sql.params;
    return q;
}

} // namespace qiro::vhcrecords

// --- Transport requests ---

namespace qiro::vhcrecords {

namespace {

// The order number, the two place names, the shipment number and DELETED have no item, because the
// search selects them each time; the sort for shipments relies on the place names being there.
// PRICE shows PRICE_NETTO, the same column that the price filter tests.
const TVhcRecordColumnRow kTransportRequestRows[] = {
    {"OWN_ORDER_NUMBER", 2205018, "Rendelés szám", 100, 's', false, nullptr},
    {"FACTORY_ORDER_NUMBER", 1006075, "Gyári rendelésszám", 100, 'n', false, "nbd.FACTORY_ORDER_NUMBER"},
    {"VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, 'n', false, "paramsname('vehicle_class', :plang, car.fajta)"},
    {"BRAND", 2204675, "Gyártmány", 65, 'n', false, "GET_CAR_BRAND_DESC(nbd.BRAND_ID)"},
    {"MODEL", 1008314, "Model", 65, 'n', false, "GET_CAR_MODEL_DESC(nbd.MODEL_ID)"},
    {"MODEL_YEAR", 1010142, "Model év", 65, 'n', false, "GET_CAR_MODEL_YEAR_DESC(nbd.MODEL_YEAR_ID)"},
    {"TYPE", 1000704, "Felszereltség", 80, 'n', false, "GET_CAR_TYPE_DESC(nbd.CAR_TYPE_ID)"},
    {"DESIGN", 1004517, "Kivitel", 80, 'n', false, "GET_CAR_DESIGN_DESC(nbd.DESIGN_ID)"},
    {"MOTORTYPE", 1006065, "Motortipus", 80, 'n', false, "GET_CAR_MOTORTYPE_DESC(nbd.NCAR_MOTORTYPE_ID)"},
    {"VIN_NUMBER", 1004250, "Alvázszám", 85, 'n', false, "car.VIN_NUMBER"},
    {"LIC_PLATE_NUM", 2200120, "Rendszám", 65, 'n', false, "car.LIC_PLATE_NUM"},
    {"MOTOR_SERIAL", 1004066, "Motorszám", 80, 'n', false, "car.MOTOR_SERIAL"},
    {"REQUEST_DATE", 2205045, "Kérés dátum", 90, 'y', false, "treq.REQUEST_DATE"},
    {"USR_NAME", 2205048, "Ügyintéző", 90, 'y', false, "GET_USER_NAME(treq.USR_ID)"},
    {"STATUS_NAME", 2205040, "Státusz", 90, 'y', false,
     "paramsname('TRANSPORTATION_REQUEST_STATUS', :plang, treq.STATUS_ID)"},
    {"TRANSPORT_DATE_BEGIN", 2205046, "Szállítás kezdete", 90, 'y', false, "treq.TRANSPORT_DATE_BEGIN"},
    {"TRANSPORT_DATE_END", 2205047, "Szállítás vége", 90, 'y', false, "treq.TRANSPORT_DATE_END"},
    {"TRANSPORT_FROM_NAME", 2205041, "Kiinduló pont", 110, 'y', false, nullptr},
    {"TRANSPORT_TO_NAME", 2205042, "Cél pont", 110, 'y', false, nullptr},
    {"TRANSPORTER_NAME", 2205043, "Szállító", 110, 'y', false, "GET_CUS_NAME_BY_ID(treq.TRANSPORTER)"},
    {"PAYER_NAME", 2205044, "Költségviselő", 110, 'y', false, "GET_CUS_NAME_BY_ID(treq.PAYER)"},
    {"PRICE", 2205049, "Várható költség", 90, 'y', true, "treq.PRICE_NETTO"},
    {"MEMO", 2205050, "Megjegyzés", 90, 'y', false, "treq.MEMO"},
    {"DELETED", 1000267, "Törölt", 60, 'n', false, nullptr},
    {"FACTORY_STATUS_DESC", 1008800, "Gyári státusz", 70, 'n', false,
     "paramsname('FACTORY_STATUS', :plang, nbd.FACTORY_STATUS_ID)"},
    {"COLOR", 1004324, "Szín", 80, 'n', false, "GET_CAR_COLOR_DESC(nbd.BASIC_DATA_ID)"},
    {"CARPET", 1010219, "Kárpit", 80, 'n', false, "GET_CAR_CARPET_DESC(nbd.BASIC_DATA_ID)"},
    {"COC_EXISTS", 2002693, "CoC", 60, 'n', false, "nbd.COC_EXISTS"},
    {"CUSTOMER_STATUS_DESC", 1010297, "Vevői státusz", 70, 'y', false,
     "paramsname('NCAR_CUSTOMER_STATUS', :plang, nbd.customer_status)"},
    {"FIRST_COMPOUND_IN_DATE", 2002668, "Első beérkezés vámraktárba", 110, 'n', false,
     "GET_NCAR_LOCATION_DATE(nbd.BASIC_DATA_ID, 'y', 1)"},
    {"SHIPMENT_ORDER_NO", 4000801, "Szállítólevél szám", 110, 'y', false, nullptr},
    {"LIST_PRICE_FULL_NE", 4000613, "Nettó jármű lista ár (regadó nélkül)", 140, 'n', true, "nbd.LIST_PRICE_FULL_NE"},
    {"LIST_PRICE_FULL_BR", 4000614, "Bruttó jármű lista ár (regadó nélkül)", 140, 'n', true, "nbd.LIST_PRICE_FULL_BR"},
};

// A place: the text typed in when there is one, else the partner's name.
QString transportPlaceName(const char *field)
{
    return QStringLiteral("CASE WHEN treq.TMP_%1 IS NOT NULL AND treq.TMP_%1 <> '' THEN treq.TMP_%1 ELSE "
                          "GET_CUS_NAME_BY_ID(treq.%1) END")
        .arg(QLatin1String(field));
}

} // namespace

// Entry i belongs to row i of kTransportRequestRows, as in the other lists that offer a choice of
// columns.
const std::vector<TZColumnDef> &TransportRequestColumns()
{
    static const std::vector<TZColumnDef> defs =
        vhcRecordColumnDefs(kTransportRequestRows, std::size(kTransportRequestRows));
    return defs;
}

// A search window shows the order number as well.
QStringList TransportRequestDefaultColumns(bool searchMode)
{
    return vhcRecordDefaultCaptions(TransportRequestColumns(), kTransportRequestRows, searchMode);
}

// Describes its filters by name: captions are taken from c.captions and the shown texts of chosen
// partners, users and statuses from c.keyTexts. The names passed to the lambdas below are the keys
// of those maps and have to match what the caller fills in.
TVhcRecordQuery BuildTransportRequestSearch(const TTransportRequestCriteria &c, const QStringList &chosenCaptions)
{
    const QString items = vhcRecordSelectItems(TransportRequestColumns(), kTransportRequestRows, chosenCaptions);
    TSearchConditions sql;
    if (items.contains(QLatin1String(":plang")))
        sql.params.append({QStringLiteral("plang"), c.language});
    const auto caption = [&c](const char *key) { return c.captions.value(QLatin1String(key)); };
    // The search uses the trimmed text, the description the text as typed. Blank input adds
    // neither.
    const auto text = [&](const char *key, const QString &column, const QString &value) {
        if (value.trimmed().isEmpty())
            return;
        sql.match(column, value.trimmed(), true, TSearchCase::NlsUpper);
        sql.describe(caption(key), value);
    };
    // An id of 0 or below counts as nothing chosen. The same name leads to the caption and to the
    // shown text, so "payer" needs an entry in both maps.
    const auto key = [&](const char *name, const QString &column, int value) {
        if (value <= 0)
            return;
        sql.key(column, value);
        sql.describe(caption(name), c.keyTexts.value(QLatin1String(name)));
    };
    // Passes the set on by reference, so the range adds its condition and its description to the
    // same search.
    const auto days = [&](const char *name, const QString &column, const QDate &from, const QDate &to) {
        VhcRecordDayRange(sql, caption(name), column, from, to);
    };
    // A request whose status is NULL is dropped too, because a comparison with NULL is not true.
    if (c.notApproved)
        sql.condition(QStringLiteral("treq.STATUS_ID <> 3"));
    // The request holds only the shipment's id, so the number is worked out by the function that
    // also fills SHIPMENT_ORDER_NO. The filter therefore compares the number the list shows.
    text("shipmentOrderNo", QStringLiteral("GET_TREQ_SHIPMENT_ORDER_NO(treq.SHIPMENT_ORDER_ID)"), c.shipmentOrderNo);
    // The text "0" is treated as no vehicle, just like an empty key; without that test it would be
    // searched for as a key and narrow the list to nothing useful.
    if (!c.basicDataId.isEmpty() && c.basicDataId != QLatin1String("0")) {
        sql.condition(QStringLiteral("treq.ncar_basic_data_id = ") + sql.param(c.basicDataId));
        sql.describe(caption("basicDataId"), c.keyTexts.value(QStringLiteral("basicDataId")));
    }
    text("factoryOrderNo", QStringLiteral("nbd.factory_order_number"), c.factoryOrderNo);
    key("statusId", QStringLiteral("treq.status_id"), c.statusId);
    text("vin", QStringLiteral("car.vin_number"), c.vin);
    text("motorSerial", QStringLiteral("car.motor_serial"), c.motorSerial);
    text("memo", QStringLiteral("treq.memo"), c.memo);
    key("transportFrom", QStringLiteral("treq.TRANSPORT_FROM"), c.transportFrom);
    key("transportTo", QStringLiteral("treq.TRANSPORT_TO"), c.transportTo);
    key("transporter", QStringLiteral("treq.TRANSPORTER"), c.transporter);
    key("payer", QStringLiteral("treq.PAYER"), c.payer);
    key("userId", QStringLiteral("treq.USR_ID"), c.userId);
    if (!c.deletedToo)
        sql.condition(QStringLiteral("treq.DELETED IS NULL"));
    // 0 in both fields means no price filter, so requests priced exactly 0 cannot be singled out.
    // If one side is set, both are passed on: 0 and 500 are described as "0..500".
    if (c.priceFrom != 0 || c.priceTo != 0) {
        sql.wholeAmounts(QStringLiteral("treq.PRICE_NETTO"), c.priceFrom, c.priceTo);
        sql.describe(caption("price"), QString::number(c.priceFrom) + QStringLiteral("..") + QString::number(c.priceTo));
    }
    days("request", QStringLiteral("treq.REQUEST_DATE"), c.requestFrom, c.requestTo);
    days("begin", QStringLiteral("treq.TRANSPORT_DATE_BEGIN"), c.beginFrom, c.beginTo);
    days("end", QStringLiteral("treq.TRANSPORT_DATE_END"), c.endFrom, c.endTo);
    TVhcRecordQuery q;
    // The test on car.DELETED stands in the WHERE, after an outer join: a request without a car
    // passes, one with a deleted car is dropped. It also takes the place of the constant 1 = 1 as
    // the first condition. FROM_DEF_TRANSPORTER is 1 only when the starting place equals the
    // system setting; an empty starting place gives 0.
    q.sql = QStringLiteral("SELECT treq.ID, treq.GUID, treq.DELETED, treq.SHIPMENT_ORDER_ID, "
                           "GET_TREQ_SHIPMENT_ORDER_NO(treq.SHIPMENT_ORDER_ID) AS SHIPMENT_ORDER_NO, "
                           "nbd.OWN_ORDER_NUMBER AS OWN_ORDER_NUMBER, nbd.BASIC_DATA_ID AS NCAR_BASIC_DATA_ID, "
                           "CASE WHEN treq.transport_from = system_num_value('transportation_request_def_transporter') "
                           "THEN 1 ELSE 0 END AS FROM_DEF_TRANSPORTER, ") +
            transportPlaceName("TRANSPORT_FROM") + QStringLiteral(" AS TRANSPORT_FROM_NAME, ") +
            transportPlaceName("TRANSPORT_TO") + QStringLiteral(" AS TRANSPORT_TO_NAME\n") + items +
            QStringLiteral(" FROM transportation_request treq LEFT JOIN vehicle_order nbd ON nbd.basic_data_id = "
                           "treq.ncar_basic_data_id LEFT JOIN car car ON car.car_guid = nbd.car_guid WHERE "
                           "car.DELETED IS NULL\n") +
            sql.where;
    // Within one shipment, requests with FROM_DEF_TRANSPORTER 0 come before those with 1, then the
    // place names decide and finally the id. Without the flag no ORDER BY is added, so the server
    // is free to return the rows in any order. The aliases may be used here because ORDER BY is
    // applied to the finished select list.
    if (c.shipmentOrderSort)
        q.sql += QStringLiteral(" ORDER BY GET_TREQ_SHIPMENT_ORDER_NO(treq.SHIPMENT_ORDER_ID), FROM_DEF_TRANSPORTER, "
                                "TRANSPORT_FROM_NAME, TRANSPORT_TO_NAME, treq.ID");
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

// Adds a date condition and its description for one column. It changes the set it is given and
// returns nothing, so it can be called for several columns in turn, as the transport request
// search does for the request, start and end dates.
void VhcRecordDayRange(TSearchConditions &sql, const QString &caption, const QString &column, const QDate &from,
                       const QDate &to)
{
    // Without a valid day on either side there is nothing to filter, and leaving early also keeps
    // an empty "-" out of the description.
    if (!from.isValid() && !to.isValid())
        return;
    sql.dateTimes(column, from, to);
    // An open side becomes an empty text. From 1 March 2024 with no end gives "2024.03.01-"; only
    // an end on 31 March gives "-2024.03.31".
    const auto day = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(); };
    sql.describe(caption, day(from) + QLatin1Char('-') + day(to));
}

} // namespace qiro::vhcrecords
