/*
 * Turns the reservation list's filters into one SELECT over reservations, deals and cars, and
 * judges a new reservation by a fixed chain of checks. One static table feeds both the column
 * definitions and the select expressions, so an index found in the one is valid in the other.
 * Captions built from the definitions come back as the user's choice, are looked up again and
 * become select expressions in the chosen order. The checks and the default end date work on their
 * arguments alone; the current time is passed in too.
 */
#include "vehiclesales/core/ncarreserving.h"

#include "framework/columndefs.h"
#include "framework/searchconditions.h"
#include "framework/sqlbuilders.h"

namespace qiro::vhc {

namespace {

// A null expression marks a column whose SQL depends on the language and is put together at call
// time.
struct NrRow
{
    const char *field;
    int captionId;
    const char *caption;
    int width;
    bool chosen;
    // The select expression; "%1" stands for the language number.
    const char *expression;
};

// The position in this table is the column's ID and the index nrExpression reads. Row 0 has to
// stay the order number, because the default fields and the search both single it out by that
// index; a row put before it would make them skip the wrong column.
constexpr NrRow nrRows[] = {
    {"OWN_ORDER_NUMBER", 2205018, "Rendelés szám", 100, true, "nbd.OWN_ORDER_NUMBER"},
    {"PRIORITY", 2205019, "Foglalási helyezés", 110, true, "nres.PRIORITY"},
    {"FACTORY_ORDER_NUMBER", 1006075, "Gyári rendelésszám", 100, false, "nbd.FACTORY_ORDER_NUMBER"},
    {"VEHICLE_CLASS", 2205254, "Jármű jelleg", 100, false, nullptr},
    {"BRAND", 2204675, "Gyártmány", 65, false, "GET_CAR_BRAND_DESC( nbd.BRAND_ID )"},
    {"MODEL", 1008314, "Model", 65, false, "GET_CAR_MODEL_DESC( nbd.MODEL_ID )"},
    {"MODEL_YEAR", 1010142, "Model év", 65, false, "GET_CAR_MODEL_YEAR_DESC( nbd.MODEL_YEAR_ID )"},
    {"TYPE", 1000704, "Felszereltség", 80, false, "GET_CAR_TYPE_DESC( nbd.CAR_TYPE_ID )"},
    {"DESIGN", 1004517, "Kivitel", 80, false, "GET_CAR_DESIGN_DESC( nbd.DESIGN_ID )"},
    {"MOTORTYPE", 1006065, "Motortipus", 80, false, "GET_CAR_MOTORTYPE_DESC( nbd.NCAR_MOTORTYPE_ID )"},
    {"VIN_NUMBER", 1004250, "Alvázszám", 85, false, "car.VIN_NUMBER"},
    {"LIC_PLATE_NUM", 2200120, "Rendszám", 65, false, "car.LIC_PLATE_NUM"},
    {"MOTOR_SERIAL", 1004066, "Motorszám", 80, false, "car.MOTOR_SERIAL"},
    {"USR_NAME", 2205048, "Ügyintéző", 90, true, "GET_USER_NAME( nres.USR_ID)"},
    {"RESERVING_DATE", 2205023, "Foglalás dátum", 90, true, "nres.RESERVING_DATE"},
    {"RESERVING_CUSTOMER_NAME", 2205020, "Foglaló partner", 110, true, "GET_CUS_NAME_BY_ID( nres.RESERVING_CUSTOMER )"},
    {"RESERVING_DATE_BEGIN", 2205021, "Foglalás kezdete", 90, true, "nres.RESERVING_DATE_BEGIN"},
    {"TRANSPORT_DATE_BEGIN", 2205022, "Foglalás vége", 90, true, "nres.RESERVING_DATE_END"},
    {"MEMO", 2205050, "Megjegyzés", 90, true, "nres.MEMO"},
    {"DEALER_USER_NAME", 2060395, "Partner ügyintézője", 90, true, "GET_USER_NAME(nres.DEALER_USR_ID)"},
};

// The row must be a valid table index; the search passes on just the rows above 0.
QString nrExpression(int row, int language)
{
    if (!nrRows[row].expression)
        return SqlParamsName(QStringLiteral("vehicle_class"), QStringLiteral("car.fajta"), language);
    return QString::fromUtf8(nrRows[row].expression);
}

// The last whole second of the day, so that a "<=" bound takes in rows stamped at any second of
// it.
QDateTime nrDayEnd(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

} // namespace

const std::vector<TZColumnDef> &NcarReservingColumns()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::vector<TZColumnDef> columns = [] {
        std::vector<TZColumnDef> out;
        int id = 0;
        for (const NrRow &r : nrRows) {
            TZColumnDef d;
            d.ID = id++;
            d.FieldName = QString::fromLatin1(r.field);
            // The captions hold accented letters and need UTF-8, while the field names are plain
            // ASCII.
            d.Caption = QString::fromUtf8(r.caption);
            d.CaptionId = r.captionId;
            d.Width = r.width;
            d.DefaultChosen = r.chosen;
            out.push_back(d);
        }
        return out;
    }();
    return columns;
}

QStringList NcarReservingDefaultFields(bool searchMode)
{
    QStringList out;
    const std::vector<TZColumnDef> &defs = NcarReservingColumns();
    // Row 0 is left out unless the list runs in search mode, even though its table entry is marked
    // as chosen.
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].DefaultChosen && (searchMode || i != 0))
            out << BuildColumnDefCaption(defs[i]);
    return out;
}

TNcarReservingQuery BuildNcarReservingSearch(const TNcarReservingFilter &f, const QStringList &chosenCaptions)
{
    TNcarReservingQuery q;
    // These columns are selected whatever the user chose, so code reading the result can count on
    // the keys even with an empty choice.
    QStringList select = {QStringLiteral("nres.ID"), QStringLiteral("nres.GUID"), QStringLiteral("nres.USR_ID"),
                          QStringLiteral("nres.RESERVING_CUSTOMER"),
                          QStringLiteral("nbd.OWN_ORDER_NUMBER AS OWN_ORDER_NUMBER"),
                          QStringLiteral("nbd.BASIC_DATA_ID AS NCAR_BASIC_DATA_ID")};
    const std::vector<TZColumnDef> &defs = NcarReservingColumns();
    for (const QString &caption : chosenCaptions) {
        const int row = FindColumnDefByCaption(defs, caption);
        // The order number is always in the head; a second column of the name would clash.
        if (row <= 0)
            continue;
        select << nrExpression(row, f.language) + QStringLiteral(" AS ") + defs[size_t(row)].FieldName;
    }
    TSearchConditions b;
    // Both joins are inner: a reservation whose deal has no matching car drops out of the list, as
    // does one whose car is marked deleted.
    b.condition(QStringLiteral("nbd.basic_data_id = nres.ncar_basic_data_id"));
    b.condition(QStringLiteral("car.car_guid = nbd.car_guid"));
    b.condition(QStringLiteral("car.DELETED IS NULL"));
    // Unless deletedToo is set, rows with a priority of 0 or below stay hidden. The priority
    // bounds further down come on top of this condition and do not replace it.
    if (!f.deletedToo)
        b.condition(QStringLiteral("nres.priority > 0"));
    // Column, operator and name are literals from this function; the value goes to b.param, and
    // what that returns stands in the SQL text in its place.
    const auto named = [&b](const char *column, const char *op, const char *name, const QVariant &value) {
        b.condition(QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(column), QLatin1String(op), b.param(QLatin1String(name), value)));
    };
    if (!f.dealKey.isEmpty())
        named("nres.ncar_basic_data_id", "=", "pBASIC_DATA_ID", f.dealKey);
    // The entries hold references into the filter, so nothing is copied; the filter outlives the
    // loop.
    const struct
    {
        const QString &value;
        const char *column, *name;
    } texts[] = {{f.factoryOrderNumber, "nbd.factory_order_number", "pFACTORY_ORDER_NUMBER"},
                 {f.vin, "car.vin_number", "pVIN_NUMBER"},
                 {f.motorSerial, "car.motor_serial", "pMOTOR_SERIAL"},
                 {f.memo, "nres.memo", "pMEMO"}};
    for (const auto &t : texts) {
        if (t.value.trimmed().isEmpty())
            continue;
        // Matches the trimmed text anywhere in the column, ignoring case: "ab1" finds "XAB123". A
        // text of blanks alone was skipped above and sets no condition.
        b.condition(QStringLiteral("NLS_UPPER(%1) LIKE '%' || NLS_UPPER(%2) || '%'")
                        .arg(QLatin1String(t.column), b.param(QLatin1String(t.name), t.value.trimmed())));
    }
    if (f.userId != 0)
        named("nres.USR_ID", "=", "pUSR_ID", f.userId);
    if (f.customerId != 0)
        named("nres.RESERVING_CUSTOMER", "=", "pRESERVING_CUSTOMER", f.customerId);
    // 0 means no bound on either side, so a range such as 2 to 0 reads as "2 and up".
    if (f.priorityFrom != 0)
        named("nres.PRIORITY", ">=", "pPRIORITY_FROM", f.priorityFrom);
    if (f.priorityTo != 0)
        named("nres.PRIORITY", "<=", "pPRIORITY_TO", f.priorityTo);
    const struct
    {
        const QDate &from, &to;
        const char *column, *fromName, *toName;
    } dates[] = {{f.reservingFrom, f.reservingTo, "nres.RESERVING_DATE", "pRESERVING_DATE_FROM", "pRESERVING_DATE_TO"},
                 {f.beginFrom, f.beginTo, "nres.RESERVING_DATE_BEGIN", "pBEGIN_FROM", "pBEGIN_TO"},
                 {f.endFrom, f.endTo, "nres.RESERVING_DATE_END", "pEND_FROM", "pEND_TO"}};
    for (const auto &d : dates) {
        // Each side is optional. From 3 May to 5 May gives >= 3 May 00:00:00 and <= 5 May
        // 23:59:59, and equal dates cover that one whole day.
        if (d.from.isValid())
            named(d.column, ">=", d.fromName, QDateTime(d.from, QTime(0, 0)));
        if (d.to.isValid())
            named(d.column, "<=", d.toName, nrDayEnd(d.to));
    }
    q.params = b.params;
    // The fixed join conditions guarantee that WHERE is followed by something even when no filter
    // is set.
    q.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM car car, vehicle_order nbd, ncar_reserving nres WHERE ") +
            b.conditions.join(QStringLiteral(" AND "));
    return q;
}

// Stops at the first failure, so later checks may rely on earlier ones: the period is compared
// only once both of its dates are known to be valid.
TNcarReservingVerdict CheckNcarReservation(const TNcarReservingInput &in)
{
    using R = TNcarReservingRefusal;
    TNcarReservingVerdict v;
    const auto refuse = [&v](R r) {
        v.refusal = r;
        return v;
    };
    // Key and visible text must both be there, so neither a typed text without a picked record nor
    // a leftover key behind an emptied field passes. User and customer are treated the same way.
    if (in.dealKey.isEmpty() || in.orderText.trimmed().isEmpty())
        return refuse(R::OrderNumber);
    if (in.userId == 0 || in.userText.trimmed().isEmpty())
        return refuse(R::User);
    if (in.customerId == 0 || in.customerText.trimmed().isEmpty())
        return refuse(R::Customer);
    if (!in.reservingDate.isValid())
        return refuse(R::ReservingDate);
    if (!in.begin.isValid())
        return refuse(R::Begin);
    if (!in.end.isValid())
        return refuse(R::End);
    // The end day counts until its last moment.
    if (in.now > QDateTime(in.end.date(), QTime(23, 59, 59)) || in.end.date() < in.begin.date())
        return refuse(R::BadPeriod);
    // A missing dealer user is refused only when the field is shown and the system type is 4.
    if (in.dealerUserShown && in.dealerUserId == 0 && in.systemType == 4)
        return refuse(R::DealerUser);
    // The user's own limit wins over the installation's, even when it is the larger one. With both
    // at 0 the last allowed day is the base day itself.
    const int days = in.userMaxDays > 0 ? in.userMaxDays : in.maxDays;
    // With the queue enabled a reservation may begin later, so its days count from its begin
    // instead of from now.
    const QDateTime base = in.queueEnabled ? in.begin : in.now;
    const QDateTime last = base.addDays(days);
    // Compared by day: from 10 June with 5 days the last day is 15 June, so an end at any time on
    // the 15th passes and one on the 16th is refused. The verdict then carries the days and the
    // date for the message.
    if (in.end.date() > last.date()) {
        v.days = days;
        v.lastAllowed = last;
        return refuse(R::DayLimit);
    }
    return v;
}

QDateTime NcarReservingDefaultEnd(const QDateTime &begin, int maxDays, bool pickedInDialog)
{
    // An invalid result means that no end is proposed.
    if (maxDays == 0 || !begin.isValid())
        return {};
    // Begin 1 March with 5 days gives 5 March, counting the first day, or 6 March after a pick in
    // the dialog. The time of day is kept.
    return begin.addDays(pickedInDialog ? maxDays : maxDays - 1);
}

} // namespace qiro::vhc
