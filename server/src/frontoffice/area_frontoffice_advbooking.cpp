// Advance bookings on the reference server: the advisers' appointments (an entry of the
// worker schedule that belongs to a booking, no job, no entry type), the booking head
// written together with its vehicle, and the booking's status. A missing adviser, an
// unknown booking, an end not after the start, or a change of a booking that became a
// repair order or was cancelled is refused.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonObject>

#include <tuple>
#include <utility>

namespace qiro::server {

namespace {

// Brings a date of a call to the one stored form, on which abPeriod and abDay build. Dots become
// dashes before parsing, so "2024.03.05" is read as "2024-03-05". A text that parseDateText does
// not accept is refused with -20900; the message names the parameter and quotes the value as it
// was sent, not the altered copy.
QString abTime(const QJsonValue &value, const char *name)
{
    QString t = text(value).trimmed();
    t.replace(u'.', u'-');
    const std::optional<QDateTime> at = parseDateText(t);
    if (!at)
        throw DatabaseError(
            QStringLiteral("ORA-20900: %1: \"%2\" nem dátum").arg(QLatin1String(name), text(value)), -20900);
    return formatDateText(*at);
}

// The start and end of a call, the end after the start.
std::pair<QString, QString> abPeriod(const ProcedureCall &call, const char *startName, const char *endName)
{
    const QString start = abTime(call.value(startName), startName);
    const QString end = abTime(call.value(endName), endName);
    // The two ends are compared as text. That works as long as formatDateText writes both in one
    // fixed-width form with the largest unit first, so a change of that form touches this check
    // too. Equal ends are refused as well: 08:00 to 08:00 is no appointment.
    if (end <= start)
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés vége nem lehet a kezdete előtt."), -20900);
    return {start, end};
}

// The key of an entry that is not deleted; refused otherwise.
qint64 abEntry(Database &db, const QJsonValue &key)
{
    // The key may come as a number or as text. A text that is no number becomes 0 and is then
    // looked up like another key; the refusal quotes the key as sent.
    const qint64 id = text(key).toLongLong();
    if (firstRow(
            db,
            QStringLiteral("select wschd_id from worker_schedule where wschd_id = :i and deleted is null"),
            {{"i", id}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés nem található: %1").arg(text(key)),
                            -20900);
    return id;
}

// The checked values of an appointment: adviser, booking (or null), start and end.
struct AbItem
{
    // An adviser is a cus_link row; after abCheck this is a positive key of a row that is not
    // deleted.
    qint64 adviser = 0;
    // Stays a JSON null, not 0, when the appointment has no booking, so that adv_book_id is bound
    // as null.
    QJsonValue booking;
    // Both in the form abTime returns, with the end later than the start.
    QString start, end;
};

// Shared by abInsert and abUpdate, so a new and a changed appointment obey the same rules. It
// reads and writes nothing back; the first check that fails throws, in the order adviser, booking,
// period.
AbItem abCheck(Database &db, const ProcedureCall &call)
{
    AbItem item;
    item.adviser = integer(call.value("pcus_link_id"));
    // An id of 0 or less is refused without asking the database; a positive one must belong to a
    // row that is not deleted.
    if (item.adviser <= 0 ||
        firstRow(
            db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w and deleted is null"),
            {{"w", item.adviser}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen munkafelvevő: %1").arg(item.adviser),
                            -20900);
    const qint64 booking = integer(call.value("padv_book_id"));
    // An id of 0 or less means an appointment without a booking and passes. A positive id must
    // exist, otherwise the entry would point to a booking that is not there.
    if (booking > 0 &&
        firstRow(db,
                 QStringLiteral(
                     "select adv_book_id from advanced_booking where adv_book_id = :b and deleted is null"),
                 {{"b", booking}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzés nem található: %1").arg(booking),
                            -20900);
    item.booking = booking > 0 ? QJsonValue(booking) : QJsonValue();
    // Unpacks the pair into the two members; an unreadable date or a reversed period throws here,
    // before the caller has written.
    std::tie(item.start, item.end) = abPeriod(call, "pw_start", "pw_end");
    return item;
}

// The checks run before the sequence is asked, so a refused call uses up no number.
QJsonObject abInsert(Database &db, const ProcedureCall &call)
{
    const AbItem item = abCheck(db, call);
    // The id is fetched ahead of the insert because it is needed three times: as the key, inside
    // the guid and in the answer.
    const qint64 id = integer(firstRow(db, QStringLiteral("select WORKER_SCHEDULE_SEQ.NEXTVAL n from dual"))
                                  .value(QStringLiteral("n")));
    // The type is passed on as the call gave it and is not checked in abCheck; the description is
    // trimmed, the memo is not.
    execute(db,
            QStringLiteral(
                "insert into worker_schedule (wschd_id, cus_link_id, type_id, description, memo, w_start, "
                "w_end, guid, adv_book_id) values (:i, :w, :t, :d, :m, :s, :e, 'WS-' || :i, :b)"),
            {{"i", id},
             {"w", item.adviser},
             {"t", call.value("ptype_id")},
             {"d", text(call.value("pdesc")).trimmed()},
             {"m", call.value("pmemo")},
             {"s", item.start},
             {"e", item.end},
             {"b", item.booking}});
    return {{QStringLiteral("pwschd_id"), QString::number(id)}};
}

// The entry itself is checked first and then its new values, so an entry that was deleted
// meanwhile is reported as not found even if the values are wrong too.
QJsonObject abUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = abEntry(db, call.value("pwschd_id"));
    const AbItem item = abCheck(db, call);
    // Type and guid are left as they are. The booking is written in both cases: a call without one
    // sets adv_book_id to null and so detaches the appointment from its booking.
    execute(db,
            QStringLiteral(
                "update worker_schedule set cus_link_id = :w, description = :d, memo = :m, w_start = :s, "
                "w_end = :e, adv_book_id = :b where wschd_id = :i"),
            {{"w", item.adviser},
             {"d", text(call.value("pdesc")).trimmed()},
             {"m", call.value("pmemo")},
             {"s", item.start},
             {"e", item.end},
             {"b", item.booking},
             {"i", id}});
    return {{QStringLiteral("pwschd_id"), QString::number(id)}};
}

using AbBinds = QList<std::pair<const char *, QJsonValue>>;

// Carries a bind list that was put together at run time, in the name and value objects executeSql
// takes. abWriteBookingAndCar needs this because one list of values serves two statements, each
// with a few binds of its own. The names are plain pointers, so they have to be string literals or
// otherwise outlive the call.
void abExecute(Database &db, const QString &sql, const AbBinds &binds)
{
    QJsonArray list;
    for (const auto &[name, value] : binds)
        list.append(
            QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("value"), value}});
    db.executeSql(sql, list);
}

// " " and empty texts, -1 and 0 ids are none.
QJsonValue abText(const QJsonValue &v)
{
    // The value is returned trimmed, and the null for an empty text matters in the vehicle's
    // update: coalesce(:plate, lic_plate_num) falls back to the stored plate on null, but an empty
    // text would overwrite it.
    const QString t = text(v).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

QJsonValue abId(const QJsonValue &v)
{
    return integer(v) > 0 ? QJsonValue(integer(v)) : QJsonValue();
}

// A date of the vehicle (its day), null when none was sent.
QJsonValue abDay(const QJsonValue &v)
{
    // Tested before abTime, so that a date left out is stored as null and is not put to the parser
    // at all.
    if (text(v).trimmed().isEmpty())
        return QJsonValue();
    // The first ten characters are the day: "2024-03-05 00:00:00" gives "2024-03-05". The name
    // "date" shows up in the error text, whichever of the four dates was wrong.
    return QJsonValue(abTime(v, "date").left(10));
}

// The booking head and its vehicle in one call: the vehicle is changed (or, with a plate
// or VIN and no vehicle, made), then the booking; pnew_id is the vehicle, pWKF_ID the
// booking.
QJsonObject abWriteBookingAndCar(Database &db, const ProcedureCall &call)
{
    qint64 booking = integer(call.value("pWKF_ID"));
    // With a booking id of 0 or less the call makes a new booking further down, so there is
    // nothing to look up yet.
    if (booking > 0) {
        const QJsonObject row =
            firstRow(db, QStringLiteral("select status from advanced_booking where adv_book_id = :b"),
                     {{"b", booking}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzés nem található: %1").arg(booking),
                                -20900);
        // A new booking starts with status 1, see the insert below; from 2 upwards the booking can
        // no longer be changed by this call.
        if (integer(row.value(QStringLiteral("status"))) > 1)
            throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzés már nem módosítható."), -20900);
    }
    // Checked, like the booking above, before the vehicle is written, so that these refusals leave
    // the vehicle untouched.
    if (integer(call.value("pWORKTYPE_ID")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A munkatípus megadása kötelező."), -20900);
    qint64 car = integer(call.value("pCAR_ID"));
    const QJsonValue plate = abText(call.value("pLIC_PLATE_NUM"));
    const QJsonValue vin = abText(call.value("pVIN_NUMBER"));
    // One list for both the update and the insert of the vehicle: a name here must appear in both
    // statements, and a new column means a change in three places. Building the list also parses
    // the four day values, so a bad one is refused before the first write. Plate and VIN are
    // stored in capitals in the vehicle, "abc-123" as "ABC-123"; the booking head further down
    // takes the plate as typed, only trimmed.
    const AbBinds carValues{{"plate", plate.isNull() ? QJsonValue() : QJsonValue(text(plate).toUpper())},
                            {"vin", vin.isNull() ? QJsonValue() : QJsonValue(text(vin).toUpper())},
                            {"model", abText(call.value("pCARTYPE_DESC"))},
                            {"payer", abId(call.value("pPAYER"))},
                            {"owner", abId(call.value("pOWNER"))},
                            {"contact", abId(call.value("pCONTACT_CUS_ID"))},
                            {"brand", abId(call.value("PBRAND_ID"))},
                            {"modell", abText(call.value("PMODELL"))},
                            {"equipment", abText(call.value("PFELSZERELTSEG"))},
                            {"body", abText(call.value("PKIVITEL"))},
                            {"motor", abText(call.value("pMOTOR_SERIAL"))},
                            {"colour", abText(call.value("pcolour"))},
                            {"returnTax", abText(call.value("preturn_tax"))},
                            {"motorType", abText(call.value("pMOTOR_TYPE"))},
                            {"carType", abId(call.value("pCARTYPE_ID"))},
                            {"colourId", abId(call.value("pCOLOUR_ID"))},
                            {"productDate", abText(call.value("pPRODUCT_DATE"))},
                            {"firstInstall", abDay(call.value("pFIRST_INSTALL"))},
                            {"saleDate", abDay(call.value("psale_date"))},
                            {"greenValid", abDay(call.value("pgreen_valid"))},
                            {"carValid", abDay(call.value("pcar_valid"))},
                            {"usage", integer(call.value("pavarage_usage"))},
                            {"serviceTime", integer(call.value("pservice_time"))}};
    if (car > 0) {
        // An update with an unknown id would match no row and pass unnoticed, and the booking
        // would then point to a vehicle that does not exist.
        if (firstRow(db, QStringLiteral("select car_id from car where car_id = :c"), {{"c", car}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A jármű nem található: %1").arg(car), -20900);
        AbBinds values = carValues;
        values.append({"c", car});
        // Plate, VIN and brand keep their stored value when none is sent, through coalesce. The
        // other columns take what the call holds, null included: an empty colour clears the
        // colour, an empty plate leaves the old one. A caller therefore has to send the full set
        // of vehicle data, not just what changed.
        abExecute(db,
                  QStringLiteral(
                      "update car set lic_plate_num = coalesce(:plate, lic_plate_num), vin_number = "
                      "coalesce(:vin, vin_number), cartype_desc = :model, payer = :payer, owner = :owner, "
                      "contact_cus_id = :contact, brand_id = coalesce(:brand, brand_id), modell = :modell, "
                      "felszereltseg = :equipment, kivitel = :body, motor_serial = :motor, colour = :colour, "
                      "return_tax = :returnTax, motor_type = :motorType, cartype_id = :carType, colour_id = "
                      ":colourId, product_date = :productDate, first_install_date = :firstInstall, sale_date = "
                      ":saleDate, green_valid = :greenValid, car_valid = :carValid, avarage_usage = :usage, "
                      "service_time = :serviceTime "
                      "where car_id = :c"),
                  values);
    } else if (!plate.isNull() || !vin.isNull()) {
        // Reached without a vehicle id but with a plate or a VIN. No search for the same plate is
        // made; a known vehicle is recognised by pCAR_ID alone. With neither plate nor VIN, car
        // stays 0 and the booking is stored without a vehicle.
        car = integer(
            firstRow(db, QStringLiteral("select qiro_nextval('CAR_SEQ') id")).value(QStringLiteral("id")));
        AbBinds values = carValues;
        values.append({"c", car});
        abExecute(
            db,
            QStringLiteral(
                "insert into car (car_id, lic_plate_num, vin_number, cartype_desc, payer, owner, "
                "contact_cus_id, brand_id, modell, felszereltseg, kivitel, motor_serial, colour, car_guid, "
                "return_tax, motor_type, cartype_id, colour_id, product_date, first_install_date, sale_date, "
                "green_valid, car_valid, avarage_usage, service_time) values (:c, :plate, :vin, :model, :payer, "
                ":owner, :contact, :brand, :modell, :equipment, :body, :motor, :colour, 'CAR-' || :c, :returnTax, "
                ":motorType, :carType, :colourId, :productDate, :firstInstall, :saleDate, :greenValid, :carValid, "
                ":usage, :serviceTime)"),
            values);
    }
    // Built after the vehicle part, because the id of a new vehicle is known only now. The
    // vehicle's payer is also the customer of the booking. The list again serves both statements,
    // though usr is named by the insert alone.
    const AbBinds head{{"car", car > 0 ? QJsonValue(car) : QJsonValue()},
                       {"cus", abId(call.value("pPAYER"))},
                       {"contact", abId(call.value("pCONTACT_CUS_ID"))},
                       {"adv", abId(call.value("pADVISOR"))},
                       {"usr", abId(call.value("pADVICE_USR"))},
                       {"date", text(call.value("pADVICE_DATE")).trimmed().isEmpty()
                                    ? QJsonValue()
                                    : QJsonValue(abTime(call.value("pADVICE_DATE"), "pADVICE_DATE"))},
                       {"memo", call.value("pCUS_MEMO")},
                       {"wt", abId(call.value("pWORKTYPE_ID"))},
                       {"plate", plate},
                       {"model", abText(call.value("pCARTYPE_DESC"))},
                       {"brand", abId(call.value("PBRAND_ID"))},
                       {"own", abText(call.value("pown_order_no"))},
                       {"modell", abText(call.value("PMODELL"))}};
    if (booking > 0) {
        AbBinds values = head;
        values.append({"b", booking});
        // Status, site, creation date and creating user are not touched here; the status moves
        // through abUpdateStatus.
        abExecute(
            db,
            QStringLiteral(
                "update advanced_booking set car_id = :car, cus_id = :cus, contact_cus_id = :contact, "
                "advisor = :adv, book_date = :date, cus_memo = :memo, worktype_id = :wt, lic_plate = "
                ":plate, cartype_desc = :model, brand_id = :brand, own_order_no = :own, modell = :modell "
                "where adv_book_id = :b"),
            values);
    } else {
        // From here on booking holds the new key, which the answer returns in pWKF_ID just as it
        // returns the old key after an update.
        booking = integer(firstRow(db, QStringLiteral("select ADVANCED_BOOKING_SEQ.NEXTVAL n from dual"))
                              .value(QStringLiteral("n")));
        AbBinds values = head;
        values.append({"b", booking});
        // A new booking lies at the site the session works at.
        values.append({"site", db.actor().siteId > 0 ? QJsonValue(db.actor().siteId) : QJsonValue()});
        // Without a session site the lowest site id of the user sent in pADVICE_USR is taken; if
        // that user has none either, the site is null. The same user is stored as the creator.
        // Status 1 is the state in which the check at the top still allows changes.
        abExecute(
            db,
            QStringLiteral(
                "insert into advanced_booking (adv_book_id, site_id, car_id, cus_id, contact_cus_id, "
                "advisor, book_date, status, cus_memo, cre_date, cre_usr, worktype_id, lic_plate, "
                "cartype_desc, brand_id, own_order_no, modell) values (:b, coalesce(:site, (select "
                "min(s.site_id) from usr_site s where s.user_id = :usr)), :car, :cus, :contact, "
                ":adv, :date, 1, :memo, datetime('now', 'localtime'), :usr, :wt, :plate, :model, :brand, "
                ":own, :modell)"),
            values);
    }
    // pnew_id is null when the booking has no vehicle; otherwise it is the changed or the new one.
    return {{QStringLiteral("pnew_id"), car > 0 ? QJsonValue(car) : QJsonValue()},
            {QStringLiteral("pWKF_ID"), booking}};
}

// The booking's status moves from the status the window holds to the new one.
QJsonObject abUpdateStatus(Database &db, const ProcedureCall &call)
{
    const qint64 booking = integer(call.value("pwkf"));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select status from advanced_booking where adv_book_id = :b"), {{"b", booking}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzés nem található: %1").arg(booking),
                            -20900);
    // Guards against two windows working on one booking. If a window still shows 1 while another
    // has already set 2, its call with old_status 1 is refused and the newer state stays.
    if (integer(row.value(QStringLiteral("status"))) != integer(call.value("old_status")))
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzés állapota közben megváltozott."), -20900);
    execute(db, QStringLiteral("update advanced_booking set status = :s where adv_book_id = :b"),
            {{"s", integer(call.value("new_status"))}, {"b", booking}});
    return {};
}

// An appointment moved or stretched on the advisers' calendar.
QJsonObject abMoveItem(Database &db, const ProcedureCall &call)
{
    // Only an entry that is not deleted can be moved, and both ends are needed even when just one
    // of them was dragged, since abPeriod checks them as a pair.
    const qint64 id = abEntry(db, call.value("pid"));
    const auto [start, end] = abPeriod(call, "pstart", "pend");
    // The calendar column the entry was dropped on. With 0 or less, null is bound and coalesce
    // keeps the present adviser, so stretching an entry within its column needs no adviser.
    const qint64 adviser = integer(call.value("wHeader_ID"));
    execute(
        db,
        QStringLiteral(
            "update worker_schedule set w_start = :s, w_end = :e, cus_link_id = coalesce(:w, cus_link_id) "
            "where wschd_id = :i"),
        {{"s", start}, {"e", end}, {"w", adviser > 0 ? QJsonValue(adviser) : QJsonValue()}, {"i", id}});
    return {};
}

// The part and labour sums of a booking's jobs, net and gross: labour items (type 2)
// and every other item, after the item's discount, rounded to pdec decimals.
QJsonObject abJobPrice(Database &db, const ProcedureCall &call)
{
    // Asks whether the parameter was sent at all, because 0 is a valid choice: pdec 0 rounds to
    // whole units, a missing pdec to two decimals.
    const qint64 decimals = call.find(QStringLiteral("pdec")) ? integer(call.value("pdec")) : 2;
    // The inner select works out the net amount n of each item, the outer one adds up and rounds
    // last, so rounding errors do not pile up. Price 1000, quantity 2, discount 10 and tax 27 give
    // 1800 net and 2286 gross. Dividing by 100.0 keeps the fractions that a division of whole
    // numbers would lose. Jobs whose state is 10 are left out; the state is wkstat_id, then
    // job_status, then 1. A booking without items gives 0, not null.
    const QJsonObject sums = firstRow(
        db,
        QStringLiteral(
            "select round(coalesce(sum(case when i.witype_id <> 2 then n end), 0), :d) partnetto, "
            "round(coalesce(sum(case when i.witype_id <> 2 then n * (1 + t / 100.0) end), 0), :d) "
            "partbrutto, round(coalesce(sum(case when i.witype_id = 2 then n end), 0), :d) labnetto, "
            "round(coalesce(sum(case when i.witype_id = 2 then n * (1 + t / 100.0) end), 0), :d) labbrutto "
            "from (select w.witype_id, coalesce(w.price, 0) * coalesce(w.quantity, 0) * (1 - "
            "coalesce(w.discount, 0) / 100.0) n, coalesce(w.tax_rate, 0) t from work_item w join job j on "
            "j.job_id = w.job_id where j.adv_book_id = :b and coalesce(j.wkstat_id, j.job_status, 1) <> 10) "
            "i"),
        {{"b", integer(call.value("advbookid"))}, {"d", decimals}});
    return {{QStringLiteral("partnetto"), sums.value(QStringLiteral("partnetto"))},
            {QStringLiteral("partbrutto"), sums.value(QStringLiteral("partbrutto"))},
            {QStringLiteral("labnetto"), sums.value(QStringLiteral("labnetto"))},
            {QStringLiteral("labbrutto"), sums.value(QStringLiteral("labbrutto"))}};
}

// get_vin_campain(vin, model, from VIN, to VIN, item model): 1 when the vehicle falls in
// the campaign item's VIN range (an empty end is open) and model (none: every model).
void abVinCampaign(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // SQL NULL reads as an empty text. Trimming and capitals on both sides keep the range test
    // from depending on how the VIN was typed.
    const auto textOf = [](sqlite3_value *value) {
        const unsigned char *t = sqlite3_value_text(value);
        return t ? QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed().toUpper() : QString();
    };
    const QString vin = textOf(v[0]), from = textOf(v[2]), to = textOf(v[3]);
    // A plain text comparison with both ends included: from "WVW100" to "WVW200" takes in "wvw150"
    // and "WVW200", but not "WVW2000", which sorts after the end. A vehicle without a VIN matches
    // nothing, even when both ends are open.
    const bool inRange = !vin.isEmpty() && (from.isEmpty() || vin >= from) && (to.isEmpty() || vin <= to);
    // v[1] is the vehicle's model and v[4] the item's. An item bound to a model does not match a
    // vehicle whose model is unknown.
    const bool model =
        sqlite3_value_type(v[4]) == SQLITE_NULL ||
        (sqlite3_value_type(v[1]) != SQLITE_NULL && sqlite3_value_int64(v[1]) == sqlite3_value_int64(v[4]));
    // No match is NULL, not 0, so a query has to test the result for null.
    if (inRange && model)
        sqlite3_result_int(ctx, 1);
    else
        sqlite3_result_null(ctx);
}

// A campaign registered for a vehicle: its reason, or (deleted "y") not needed any more.
QJsonObject abWriteCallbackRegistration(Database &db, const ProcedureCall &call)
{
    // The campaign by its code; the answer is the reason the campaign is not needed for
    // the vehicle (an empty one takes the registration back).
    const QString code = text(call.value("pcampaign_code")).trimmed();
    // Capitals make the same vehicle meet the same registration row, however the VIN was typed.
    const QString vin = text(call.value("pvin")).trimmed().toUpper();
    // An empty code skips the query and leaves an empty row, so a missing, an unknown and a
    // deleted campaign all end in the same refusal below.
    const QJsonObject campaign =
        code.isEmpty() ? QJsonObject()
                       : firstRow(db,
                                  QStringLiteral("select campaign_id from callback_campaign_head where campaign_code = "
                                                 ":c and deleted is null"),
                                  {{"c", code}});
    if (campaign.isEmpty() || vin.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kampány és az alvázszám megadása kötelező."),
                            -20900);
    const qint64 campaignId = integer(campaign.value(QStringLiteral("campaign_id")));
    // One row is kept per campaign and VIN: it is looked up first and then either inserted or
    // changed, so a repeated call does not add a second one.
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral(
                     "select reg_id from callback_campaign_registration where campaign_id = :c and vin = :v"),
                 {{"c", campaignId}, {"v", vin}});
    // On both branches the text of pdeleted lands in memo. The row is not removed here: taking a
    // registration back leaves it in place with an empty memo, and a change keeps its creation
    // date.
    if (row.isEmpty())
        execute(db,
                QStringLiteral(
                    "insert into callback_campaign_registration (reg_id, campaign_id, vin, memo, "
                    "cre_date) values (:r, :c, :v, :m, datetime('now', 'localtime'))"),
                {{"r", nextKey(db, "callback_campaign_registration", "reg_id")},
                 {"c", campaignId},
                 {"v", vin},
                 {"m", call.value("pdeleted")}});
    else
        execute(db,
                QStringLiteral("update callback_campaign_registration set memo = :m where reg_id = :r"),
                {{"m", call.value("pdeleted")}, {"r", row.value(QStringLiteral("reg_id"))}});
    return {};
}

// Ties the functions above to the names callers use, each with the rights it asks for. The SQL
// function goes straight to the SQLite handle, the rest through the procedure table.
void setupFrontOfficeAdvBooking(AppServer &server)
{
    Database &db = server.database();
    // abVinCampaign reads v[0] to v[4] without looking at the argument count, so the 5 given here
    // is what guarantees that they exist.
    registerSqlFunction(db.handle(), "GET_VIN_CAMPAIN", 5, SQLITE_UTF8, nullptr, abVinCampaign);
    db.registerProcedure(QStringLiteral("write_callback_registration"), anyRightOf({"adv_booking_edit", "workform_edit"}), &abWriteCallbackRegistration);
    db.registerProcedure(QStringLiteral("WRITE_ADVBOOK_AND_CAR"), anyRightOf({"adv_booking_edit"}), &abWriteBookingAndCar);
    db.registerProcedure(QStringLiteral("UPDATE_ADVBOOK_STATUS"), anyRightOf({"adv_booking_edit"}), &abUpdateStatus);
    // Either right is enough, so someone who edits the schedulers can move an appointment without
    // the right to edit bookings.
    db.registerProcedure(QStringLiteral("UPDATE_ADVBOOK_SCHEDULE_ITEM"), anyRightOf({"schedulers_edit", "adv_booking_edit"}), &abMoveItem);
    db.registerProcedure(QStringLiteral("JOBPRICE_A"), anyUser(AnyUser::Lookup, "the part and labour sums of a booking's jobs"), &abJobPrice);
    db.registerProcedure(QStringLiteral("INSERT_ADV_BOOKING_SCHED_ITEM"), anyRightOf({"adv_booking_edit"}), &abInsert);
    db.registerProcedure(QStringLiteral("UPDATE_ADV_BOOKING_SCHED_ITEM"), anyRightOf({"adv_booking_edit"}), &abUpdate);
}

// Passes on the address of the setup function under the area's name; nothing else here calls it.
const AreaRegistration frontOfficeAdvBookingArea("workshop_advbooking_items", &setupFrontOfficeAdvBooking);

} // namespace

} // namespace qiro::server
