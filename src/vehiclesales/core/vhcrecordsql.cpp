#include "vehiclesales/core/vhcrecordsql.h"

#include "base/langtext.h"
#include "framework/sqlbuilders.h"
#include "vehiclesales/core/vhcnegsearchsql.h"

#include <cfenv>
#include <cmath>

namespace qiro::vhcrecords {

void TVhcRecordSqlBuilder::condition(const QString &c)
{
    AppendAndLine(where, c);
}

void TVhcRecordSqlBuilder::describe(const QString &caption, const QString &value)
{
    if (!description.isEmpty())
        description += QStringLiteral(", ");
    description += QStringLiteral("%1 = %2").arg(caption, value);
}

QString TVhcRecordSqlBuilder::param(const QVariant &value)
{
    const QString name = QStringLiteral("pflt%1").arg(params.size() + 1);
    params.append({name, value});
    return QLatin1Char(':') + name;
}

void TVhcRecordSqlBuilder::contains(const QString &column, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    condition(QStringLiteral("NLS_UPPER(%1) LIKE NLS_UPPER(%2) ESCAPE '\\'")
                  .arg(column, param(vhcneg::NegLikeValue(text.trimmed(), true))));
}

void TVhcRecordSqlBuilder::key(const QString &column, int key)
{
    if (key > 0)
        condition(QStringLiteral("%1 = %2").arg(column, param(key)));
}

void TVhcRecordSqlBuilder::dateRange(const QString &column, const QDate &from, const QDate &to)
{
    if (from.isValid())
        condition(QStringLiteral("%1 >= %2").arg(column, param(QDateTime(from, QTime(0, 0)))));
    // Before the next day's start: the whole last day.
    if (to.isValid())
        condition(QStringLiteral("%1 < %2").arg(column, param(QDateTime(to.addDays(1), QTime(0, 0)))));
}

qint64 VhcRecordWholeBound(double value)
{
    // The current rounding mode is to the nearest, halves to the even neighbour.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return qint64(rounded);
}

void TVhcRecordSqlBuilder::wholeAmountRange(const QString &column, double from, double to)
{
    if (from != 0)
        condition(QStringLiteral("%1 >= %2").arg(column, param(VhcRecordWholeBound(from))));
    if (to != 0)
        condition(QStringLiteral("%1 <= %2").arg(column, param(VhcRecordWholeBound(to))));
}

void TVhcRecordSqlBuilder::among(const QString &column, const QList<int> &ids)
{
    if (ids.isEmpty())
        return;
    if (ids.size() == 1) {
        condition(QStringLiteral("%1 = %2").arg(column, param(ids.first())));
        return;
    }
    QStringList names;
    for (int id : ids)
        names << param(id);
    condition(QStringLiteral("%1 IN (%2)").arg(column, names.join(QStringLiteral(", "))));
}

QString VhcRecordColumnCaption(const TZColumnDef &def)
{
    return BuildColumnDefCaption(def);
}

namespace {

// 'y' chosen by default, 's' only in a search window, 'n' offered only.
struct TVhcRecordColumnRow
{
    const char *key;
    int captionId;
    const char *caption;
    int width;
    char choice;
    bool amount;
    // The select item; null for a column of the fixed select list.
    const char *value;
};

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
        if (rows[i].amount) {
            d.HeaderAlignment = 1;
            d.EditorClassName = QStringLiteral("TcxCalcEditProperties");
        }
        defs.push_back(d);
    }
    return defs;
}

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
    QString items;
    for (const QString &caption : chosen)
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (VhcRecordColumnCaption(defs[i]) != caption)
                continue;
            if (rows[i].value)
                items += QStringLiteral("        , %1 AS %2\n").arg(QLatin1String(rows[i].value), defs[i].FieldName);
            break;
        }
    return items;
}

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
    if (vehicleKind == 1)
        return QStringLiteral("  FROM vhc_stock_financing vhc_sfin\n"
                              "  JOIN (SELECT basic_data_id, own_order_number, NULL car_id, car_guid, new_used_flag\n"
                              "          FROM vehicle_order) vhc\n"
                              "    ON vhc_sfin.ncar_basic_data_id IS NOT NULL\n"
                              "   AND vhc_sfin.ncar_basic_data_id = vhc.basic_data_id\n"
                              "   AND vhc.new_used_flag = 'new'\n"
                              "  LEFT JOIN car ON car.car_guid = vhc.car_guid AND car.deleted IS NULL\n");
    return QStringLiteral("  FROM vhc_stock_financing vhc_sfin\n"
                          "  JOIN (SELECT basic_data_id, own_order_number, car_id, car_guid, new_used_flag\n"
                          "          FROM vehicle_order) vhc\n"
                          "    ON vhc_sfin.ucar_basic_data_id IS NOT NULL\n"
                          "   AND vhc_sfin.ucar_basic_data_id = vhc.basic_data_id\n"
                          "   AND vhc.new_used_flag <> 'new'\n"
                          "  LEFT JOIN car ON car.car_id = vhc.car_id\n");
}

} // namespace

const std::vector<TZColumnDef> &VhcStockFinancingColumns()
{
    static const std::vector<TZColumnDef> defs = vhcRecordColumnDefs(kVhcStockFinancingRows, std::size(kVhcStockFinancingRows));
    return defs;
}

QStringList VhcStockFinancingDefaultColumns(bool searchMode)
{
    return vhcRecordDefaultCaptions(VhcStockFinancingColumns(), kVhcStockFinancingRows, searchMode);
}

TVhcRecordQuery BuildVhcStockFinancingSearch(const TVhcStockFinancingCriteria &c, const QStringList &chosenCaptions)
{
    const QString items = vhcRecordSelectItems(VhcStockFinancingColumns(), kVhcStockFinancingRows, chosenCaptions);
    TVhcRecordSqlBuilder sql;
    if (items.contains(QLatin1String(":plang")))
        sql.params.append({QStringLiteral("plang"), c.language});
    if (c.searchMode)
        sql.condition(QStringLiteral("vhc.own_order_number IS NOT NULL"));
    if (!c.basicDataId.isEmpty())
        sql.condition(QStringLiteral("vhc.basic_data_id = ") + sql.param(c.basicDataId));
    sql.contains(QStringLiteral("car.vin_number"), c.vin);
    sql.contains(QStringLiteral("car.motor_serial"), c.motorSerial);
    sql.contains(QStringLiteral("vhc_sfin.memo"), c.memo);
    sql.key(QStringLiteral("vhc_sfin.FINANCIER_ID"), c.financierId);
    sql.key(QStringLiteral("vhc_sfin.USR_ID"), c.userId);
    if (!c.deletedToo)
        sql.condition(QStringLiteral("vhc_sfin.DELETED IS NULL"));
    sql.wholeAmountRange(QStringLiteral("vhc_sfin.FINANCING_CREDIT_AMOUNT"), c.creditFrom, c.creditTo);
    sql.wholeAmountRange(QStringLiteral("vhc_sfin.FINANCING_COST_AMOUNT"), c.costFrom, c.costTo);
    sql.dateRange(QStringLiteral("vhc_sfin.FINANCING_DATE_BEGIN"), c.beginFrom, c.beginTo);
    sql.dateRange(QStringLiteral("vhc_sfin.FINANCING_DATE_END"), c.endFrom, c.endTo);
    sql.among(QStringLiteral("vhc_sfin.site_id"), c.sites);
    TVhcRecordQuery q;
    q.sql = QStringLiteral("SELECT vhc_sfin.ID, vhc_sfin.GUID, vhc_sfin.DELETED, vhc.OWN_ORDER_NUMBER AS "
                           "OWN_ORDER_NUMBER, vhc.BASIC_DATA_ID AS BASIC_DATA_ID\n") +
            items + stockFinancingFrom(c.vehicleKind) + QStringLiteral(" WHERE 1 = 1\n") + sql.where +
            QStringLiteral(" ORDER BY vhc_sfin.ID");
    q.params = sql.params;
    return q;
}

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
    const bool newVehicle = vehicleKind == 1;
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

TVhcRecordQuery BuildVhcComplaintSearch(const TVhcComplaintCriteria &c)
{
    TVhcRecordSqlBuilder sql;
    sql.params.append({QStringLiteral("plang"), c.language});
    if (c.searchMode)
        sql.condition(QStringLiteral("vhc.own_order_number IS NOT NULL"));
    if (!c.orderNo.trimmed().isEmpty())
        sql.describe(c.orderNoCaption, c.orderNo.trimmed());
    if (!c.basicDataId.isEmpty())
        sql.condition(QStringLiteral("vhc.BASIC_DATA_ID = ") + sql.param(c.basicDataId));
    // The factory order number matches from its start.
    if (c.vehicleKind == 1 && !c.factoryOrderNo.trimmed().isEmpty()) {
        sql.condition(QStringLiteral("NLS_UPPER(vhc.FACTORY_ORDER_NUMBER) LIKE NLS_UPPER(%1) ESCAPE '\\'")
                          .arg(sql.param(vhcneg::NegLikeValue(c.factoryOrderNo.trimmed(), false))));
        sql.describe(c.factoryOrderNoCaption, c.factoryOrderNo.trimmed());
    }
    if (c.statusId > 0) {
        sql.key(QStringLiteral("tbl.status_id"), c.statusId);
        sql.describe(c.statusCaption, c.statusText);
    }
    const auto contains = [&sql](const QString &column, const QString &caption, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        sql.contains(column, text);
        sql.describe(caption, text.trimmed());
    };
    contains(QStringLiteral("car.vin_number"), c.vinCaption, c.vin);
    contains(QStringLiteral("car.motor_serial"), c.motorSerialCaption, c.motorSerial);
    contains(QStringLiteral("tbl.description"), c.descriptionCaption, c.description);
    contains(QStringLiteral("tbl.memo"), c.memoCaption, c.memo);
    if (!c.userText.trimmed().isEmpty() && c.userId > 0) {
        sql.key(QStringLiteral("tbl.USER_ID"), c.userId);
        sql.describe(c.userCaption, c.userText);
    }
    if (!c.deletedToo)
        sql.condition(QStringLiteral("tbl.DELETED IS NULL"));
    sql.dateRange(QStringLiteral("tbl.RECORD_CREATE_DATE"), c.createFrom, c.createTo);
    if (c.createFrom.isValid() || c.createTo.isValid())
        sql.describe(c.createCaption, c.createFromText + QLatin1Char('-') + c.createToText);
    sql.dateRange(QStringLiteral("tbl.RECORD_CLOSE_DATE"), c.closeFrom, c.closeTo);
    if (c.closeFrom.isValid() || c.closeTo.isValid())
        sql.describe(c.closeCaption, c.closeFromText + QLatin1Char('-') + c.closeToText);
    TVhcRecordQuery q;
    q.sql = complaintSelect(c.vehicleKind) + QStringLiteral(" WHERE 1 = 1\n") + sql.where +
            QStringLiteral(" ORDER BY tbl.ID");
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

TVhcRecordQuery BuildVhcComplaintRecord(int vehicleKind, int language, int id)
{
    TVhcRecordQuery q;
    q.sql = complaintSelect(vehicleKind) + QStringLiteral(" WHERE tbl.ID = :pid");
    q.params = {{QStringLiteral("plang"), language}, {QStringLiteral("pid"), id}};
    return q;
}

TVhcComplaintClosing VhcComplaintClosingOnSave(bool existing, int storedStatus, int newStatus)
{
    if (existing && storedStatus == newStatus)
        return TVhcComplaintClosing::NotSent;
    return newStatus == VhcComplaintClosed ? TVhcComplaintClosing::Stamp : TVhcComplaintClosing::Clear;
}

} // namespace qiro::vhcrecords
