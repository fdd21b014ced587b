// The stand-in importer's stock of new vehicles for the dealers: the criteria's lists, the
// search, one vehicle's details and claims, reserving a vehicle and cancelling one's own
// reservation (within the importer's limits per dealer and per user), and taking a vehicle
// over into the dealer's own system as a temporary order record or a used-vehicle card.
// Every call needs the session user's importer account; a dealer sees other dealers'
// vehicles only as held, never their customers' details, and the status conditions the
// search receives are read as lists of numbers, never as SQL.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "importerportal.h"
#include "ncartemporder.h"
#include "serverclock.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace qiro::server {

namespace {

// Raises a refusal as a DatabaseError with an Oracle-style user error, number -20900 and the same
// number in the text, so a rule broken here has the form of an error raised in the database. It
// never returns, which lets callers use it as the last statement of a branch without a return
// value behind it.
[[noreturn]] void nsRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// Reads one kind of entry from yrc_ncar_lookup, ordered by description. The extra condition is
// spliced into the SQL as it stands, so it must be fixed text from this code, with its values
// passed in binds. The name k is taken by the kind and must not appear among the caller's binds.
QJsonObject nsList(Database &db, const char *kind, const QString &extra = QString(), Binds binds = {})
{
    QJsonArray b = bindList(binds);
    b.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("k")}, {QStringLiteral("value"), QLatin1String(kind)}});
    return db.executeQuery(QStringLiteral("select id, description, model from yrc_ncar_lookup where kind = :k%1 order "
                                          "by description")
                               .arg(extra),
                           b);
}

// The three lists that depend on no earlier choice. Models follow in nsLoadModels once a brand is
// known, and the lists below the model in nsLoadOfModel.
QJsonValue nsLoadData(Database &db, RpcContext &ctx, const QJsonArray &)
{
    // Called for its check alone; the lists are the same for each dealer, so the account's data is
    // not needed.
    importerPortalAccount(db, ctx);
    return QJsonObject{{QStringLiteral("BRANDS"), nsList(db, "BRAND")},
                       {QStringLiteral("CUSTOMER_STATUS"), nsList(db, "CUSTOMER_STATUS")},
                       {QStringLiteral("FACTORY_STATUS"), nsList(db, "FACTORY_STATUS")}};
}

// Takes the brand's id as its first parameter and narrows the models to it.
QJsonValue nsLoadModels(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    importerPortalAccount(db, ctx);
    return QJsonObject{
        {QStringLiteral("MODELS"), nsList(db, "MODEL", QStringLiteral(" and brand_id = :b"), {{"b", integer(p.at(0))}})}};
}

// The lists that depend on the model: of the brand, and of the model when one is typed.
template <const char *Kind, const char *Member> QJsonValue nsLoadOfModel(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // One body serves five calls: Kind picks the lookup rows and Member names the list in the
    // answer. The first parameter is the brand's id, the second the typed model. An empty model
    // makes the first half of the or true, so the whole brand's entries come back; a typed one
    // must match in full, with upper and lower case treated alike.
    importerPortalAccount(db, ctx);
    return QJsonObject{{QLatin1String(Member),
                        nsList(db, Kind, QStringLiteral(" and brand_id = :b and (:m = '' or upper(model) = upper(:m))"),
                               {{"b", integer(p.at(0))}, {"m", text(p.at(1)).trimmed()}})}};
}

// Named arrays are needed because a string literal cannot be a template argument. Each pair is a
// lookup kind and the answer's member for it, and the two must be passed to nsLoadOfModel in that
// order.
constexpr char kModelYear[] = "MODEL_YEAR", kModelYears[] = "MODEL_YEARS", kType[] = "TYPE", kTypes[] = "TYPES",
               kDesign[] = "DESIGN", kDesigns[] = "DESIGNS", kMotor[] = "MOTOR", kMotors[] = "MOTORS",
               kColor[] = "COLOR", kColors[] = "COLORS";

// "= 1" or " IN (1,2)" as the client builds it from the checked statuses: only numbers
// are taken; anything else in the condition is refused.
QList<qint64> nsStatusCondition(const QJsonValue &condition)
{
    // An empty condition means that no status was checked. The empty list tells nsSearch to leave
    // the filter out, not to look for vehicles without a status.
    const QString c = text(condition).trimmed();
    if (c.isEmpty())
        return {};
    // Both patterns are anchored at each end, so text before or after the numbers makes the match
    // fail. Quotes around a number are accepted, since the value is taken as a number either way.
    // Being static, the patterns are built once.
    static const QRegularExpression one(QStringLiteral("^=\\s*'?(\\d+)'?$"));
    static const QRegularExpression many(QStringLiteral("^IN\\s*\\(\\s*('?\\d+'?\\s*(,\\s*'?\\d+'?\\s*)*)\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<qint64> values;
    // A single value: "= 1" and "= '1'" both give the list {1}.
    if (const auto m = one.match(c); m.hasMatch())
        return {m.captured(1).toLongLong()};
    const auto m = many.match(c);
    if (!m.hasMatch())
        nsRefuse(QStringLiteral("Hibás státusz feltétel."));
    // Each part is taken as a copy because remove() changes the string in place. From "IN ('1',
    // 2)" the captured text is "'1', 2"; it splits into "'1'" and " 2", and after dropping quotes
    // and spaces the list is {1, 2}.
    for (QString v : m.captured(1).split(u','))
        values << v.remove(u'\'').trimmed().toLongLong();
    return values;
}

// The search's columns; another dealer's customer is never shown.
const char nsColumns[] =
    "s.basic_data_id, s.own_order_number, s.factory_order_number, s.coc_exists, s.vin_number, s.model, s.design, "
    "s.car_type type, s.motor, s.color, s.carpet, s.model_year, s.list_price_full_br, s.discount_price_action_br, "
    "s.discount_price_dealer_br, s.claim_sum_br, s.memo_for_dealer, s.lagermax_in, (select description from "
    "yrc_ncar_lookup where kind = 'CUSTOMER_STATUS' and id = s.customer_status_id) customer_status, "
    "s.precontract_date, case when s.customer_id = :own then s.customer_name when s.customer_id is not null then "
    "'***' end customer, r.reserving_date_begin reserving_date_from, r.reserving_date_end reserving_date_to, "
    "case when r.cus_id = :own then r.memo end reserving_memo, s.lagermax_out, cast(julianday(coalesce("
    "s.lagermax_out, :today)) - julianday(s.lagermax_in) as integer) lagermax_days, s.location, "
    "cast(julianday(:today) - julianday(s.location_from) as integer) location_days, (select description from "
    "yrc_ncar_lookup where kind = 'FACTORY_STATUS' and id = s.factory_status_id) factory_status, "
    "s.product_request_planned_date, s.gate_release_date, s.memo, s.damages, s.contr_memo, case when r.cus_id = :own "
    "then r.res_usr_name end reserving_user, s.precontract_user, s.showroom_indicator, s.demo_indicator, "
    "s.exchange_indicator, s.imp_cc_memo, s.odometer_reading, s.first_install_date, s.org_number, "
    "s.expected_arrival_date, s.dlr_expected_release_date, s.extra_codes, s.derogation_flg, s.customer_status_id, "
    "s.customer_id";

// The parameters are read by position: 0 is the brand, 1 to 5 and 7 to 11 are texts, 6 and 12 are
// the status conditions and 13 is the dealer. Each filled-in criterion adds one condition to where
// and its values to binds, and the two must grow together because the names in the SQL have to
// match the bound ones.
QJsonValue nsSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The dealer comes from the session's account, not from the call. The columns compare with
    // :own to decide whose customer, memo and user are shown, so a number sent by the client must
    // not take its place.
    const qint64 own = integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id")));
    // The dealer sent by the client must agree with the account; a difference is refused outright
    // and not quietly replaced.
    if (integer(p.at(13)) != own)
        nsRefuse(QStringLiteral("Más kereskedő adatai nem kérhetők le."));
    QStringList where{QStringLiteral("s.brand_id = :brand")};
    // These three are bound on each search: brand by the first condition, own and today by the
    // column list. Today is the end of the day counts for a vehicle that has not left: in on 1
    // March with no out date, it shows 10 days on 11 March.
    QJsonArray binds = bindList({{"brand", integer(p.at(0))},
                                 {"own", own},
                                 {"today", voucherDayText(serverToday(db))}});
    // The name is given without the colon that it carries in the SQL.
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    // The texts of model .. motor type, order numbers, VIN, memo and colour: each a start of its column.
    const struct
    {
        // The position in the call, which also makes the bind's name unique.
        int index;
        const char *column;
    } texts[] = {{1, "model"},
                 {2, "model_year"},
                 {3, "car_type"},
                 {4, "design"},
                 {5, "motor"},
                 {7, "own_order_number"},
                 {8, "factory_order_number"},
                 {9, "vin_number"},
                 {10, "memo"},
                 {11, "color"}};
    // The column name comes from the fixed table and goes into the SQL, while the typed value is
    // always bound. For index 9 the condition becomes upper(s.vin_number) like upper(:t9) || '%',
    // so the beginning of a VIN is enough. An empty text adds no condition.
    for (const auto &t : texts) {
        const QString value = text(p.at(t.index)).trimmed();
        if (value.isEmpty())
            continue;
        const QString name = QStringLiteral("t%1").arg(t.index);
        where << QStringLiteral("upper(s.%1) like upper(:%2) || '%'").arg(QLatin1String(t.column), name);
        bind(name, value);
    }
    // Turns one status condition into an in-list with a bind for each number. "IN (1,2)" at index
    // 6 gives s.customer_status_id in (:c6_0,:c6_1); the index in the name keeps these binds apart
    // from those of index 12.
    const auto statuses = [&](int index, const char *column) {
        const QList<qint64> values = nsStatusCondition(p.at(index));
        if (values.isEmpty())
            return;
        QStringList names;
        for (int i = 0; i < values.size(); ++i) {
            names << QStringLiteral(":c%1_%2").arg(index).arg(i);
            // mid(1) drops the leading colon, which belongs to the SQL and not to the bind's name.
            bind(names.last().mid(1), values.at(i));
        }
        where << QStringLiteral("s.%1 in (%2)").arg(QLatin1String(column), names.join(u','));
    };
    statuses(6, "customer_status_id");
    statuses(12, "factory_status_id");
    // The test for priority 1 stands in the join and not in the where part: there it would drop
    // the vehicles without a reservation, whose joined columns are null. Only the first in the
    // queue is shown; nsDetail lists the whole queue. Both texts go into one arg() call, so
    // nothing inside the inserted text is read as a placeholder.
    return db.executeQuery(QStringLiteral("select %1 from yrc_ncar_stock s left join yrc_ncar_reservation r on "
                                          "r.basic_data_id = s.basic_data_id and r.priority = 1 where %2 order by "
                                          "s.own_order_number")
                               .arg(QLatin1String(nsColumns), where.join(QStringLiteral(" and "))),
                           binds);
}

// Fetches the stock row by its id or refuses, so callers can use the result without testing for an
// empty row.
QJsonObject nsVehicle(Database &db, const QString &vehicle)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select * from yrc_ncar_stock where basic_data_id = :b"), {{"b", vehicle}});
    if (row.isEmpty())
        nsRefuse(QStringLiteral("A jármű nem található: %1").arg(vehicle));
    return row;
}

QJsonValue nsDetail(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 own = integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id")));
    const QString vehicle = text(p.at(0)).trimmed();
    // The row itself is not used here. The call turns an unknown id into a refusal, where the
    // queries below would just give six empty lists.
    nsVehicle(db, vehicle);
    const auto rows = [&db, &vehicle](const QString &sql) { return db.executeQuery(sql, bindList({{"b", vehicle}})); };
    // For the reservations query, the one that names :own. It lists the full queue, so a dealer
    // sees its place in it, but masks the customer of other dealers' rows as '***' and leaves
    // their memo and user columns null.
    const auto ownRows = [&db, &vehicle, own](const QString &sql) {
        return db.executeQuery(sql, bindList({{"b", vehicle}, {"own", own}}));
    };
    return QJsonObject{
        {QStringLiteral("BDATA"),
         rows(QStringLiteral("select (select description from yrc_ncar_lookup where kind = 'BRAND' and id = "
                             "s.brand_id) brand, s.model, s.model_year, s.car_type type, s.design, s.motor, "
                             "s.own_order_number, (select description from yrc_ncar_lookup where kind = "
                             "'CUSTOMER_STATUS' and id = s.customer_status_id) customer_status, s.vin_number, s.color, "
                             "(select description from yrc_ncar_lookup where kind = 'FACTORY_STATUS' and id = "
                             "s.factory_status_id) factory_status, s.memo, s.showroom_indicator, s.showroom_date_from, "
                             "s.showroom_date_to, s.demo_indicator, s.demo_date_from, s.demo_date_to, "
                             "s.exchange_indicator, s.exchange_date_from, s.exchange_date_to, s.imp_cc_memo from "
                             "yrc_ncar_stock s where s.basic_data_id = :b"))},
        {QStringLiteral("SERIES"),
         rows(QStringLiteral("select options_code, options_name, eoc_code, doe_code, vista_name from "
                             "yrc_ncar_stock_option where basic_data_id = :b and options_type = 'S' order by "
                             "options_name"))},
        {QStringLiteral("EXTRAS"),
         rows(QStringLiteral("select options_code, options_name, eoc_code, doe_code, vista_name, sell_price_ne, "
                             "sell_price_br from yrc_ncar_stock_option where basic_data_id = :b and options_type = "
                             "'E' order by options_name"))},
        {QStringLiteral("RESERVING"),
         ownRows(QStringLiteral("select id, priority, reserving_date, reserving_date_begin, reserving_date_end, case "
                             "when cus_id = :own then customer else '***' end customer, case when cus_id = :own then "
                             "memo end memo, case when cus_id = :own then res_usr_name end res_usr_name, case when "
                             "cus_id = :own then dealer_usr_id end dealer_usr_id from yrc_ncar_reservation where "
                             "basic_data_id = :b order by priority"))},
        {QStringLiteral("LOCATIONS"),
         rows(QStringLiteral("select location_date, location_date_end, cast(julianday(coalesce(location_date_end, "
                             "date('now'))) - julianday(location_date) as integer) days, location_name from "
                             "yrc_ncar_location where basic_data_id = :b order by location_date"))},
        {QStringLiteral("TRANSPORTS"),
         rows(QStringLiteral("select transport_from_name, transport_to_name, transport_date_begin, "
                             "transport_date_end, status from yrc_ncar_transport where basic_data_id = :b order by "
                             "transport_date_begin"))}};
}

// The vehicle's id arrives inside an object, unlike in nsDetail where it is the parameter itself.
// There is no check that the vehicle exists, so an unknown id gives an empty result and not a
// refusal.
QJsonValue nsClaims(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    importerPortalAccount(db, ctx);
    const QString vehicle = text(memberOf(p.at(0).toObject(), QStringLiteral("pncar_basic_data_id"))).trimmed();
    return db.executeQuery(QStringLiteral("select recording_date, description, netto_price, status, "
                                          "netto_price_fact, plan_performance_date, fact_performance_date, "
                                          "last_modify_date from yrc_ncar_claim where basic_data_id = :b order by "
                                          "recording_date"),
                           bindList({{"b", vehicle}}));
}

// Fails in two ways. Acting for another dealer or user is thrown as a refusal; the ordinary
// reasons come back as a code in the error member, with both limits beside it. An empty code means
// success, so a caller has to look at error even when the call itself went through.
QJsonValue nsReserve(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    const qint64 own = integer(account.value(QStringLiteral("cus_id")));
    const qint64 user = integer(account.value(QStringLiteral("userid")));
    if (integer(p.at(1)) != own || integer(p.at(2)) != user)
        nsRefuse(QStringLiteral("Más kereskedő nevében nem lehet foglalni."));
    const QJsonObject limits = firstRow(db, QStringLiteral("select max_res_dealer, max_allres_usr from "
                                                           "yrc_ncar_reserve_limit"));
    const qint64 maxDealer = integer(limits.value(QStringLiteral("max_res_dealer")));
    const qint64 maxUser = integer(limits.value(QStringLiteral("max_allres_usr")));
    const auto answer = [maxDealer, maxUser](const char *error) {
        return QJsonObject{{QStringLiteral("error"), QLatin1String(error)},
                           {QStringLiteral("max_res_dealer"), maxDealer},
                           {QStringLiteral("max_allres_usr"), maxUser}};
    };
    // The vehicle is found by its order number here, not by basic_data_id as in the other calls;
    // the id for the writes below is taken from this row.
    const QJsonObject vehicle = firstRow(db,
                                         QStringLiteral("select basic_data_id, customer_status_id from yrc_ncar_stock "
                                                        "where own_order_number = :o"),
                                         {{"o", text(p.at(0)).trimmed()}});
    if (vehicle.isEmpty())
        return answer("no_order_number");
    // Status 0 is a vehicle without a reservation and 1 a reserved one, as this method and
    // nsReserveDelete set them. Both may be reserved, the second by joining the queue; from 2
    // upwards no reservation is taken.
    if (integer(vehicle.value(QStringLiteral("customer_status_id"))) >= 2)
        return answer("bad_customer_status");
    const QString id = text(vehicle.value(QStringLiteral("basic_data_id")));
    // Tests the user, not the dealer, so a colleague at the same dealer can still join the queue
    // for this vehicle.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from yrc_ncar_reservation where basic_data_id = :b and dealer_usr_id = "
                                 ":u"),
                  {{"b", id}, {"u", user}})
             .isEmpty())
        return answer("reserved_for_usr");
    // Counts vehicles, not reservation rows: two users of one dealer holding the same vehicle use
    // up one of the dealer's places. The column name is put into the SQL, so it must stay a
    // constant of this code.
    const auto count = [&db](const char *column, qint64 value) {
        return integer(firstRow(db,
                                QStringLiteral("select count(distinct basic_data_id) n from yrc_ncar_reservation "
                                               "where %1 = :v")
                                    .arg(QLatin1String(column)),
                                {{"v", value}})
                           .value(QStringLiteral("n")));
    };
    // The limit is the highest number allowed, and the new reservation is not yet counted. With a
    // limit of 3, two held vehicles let a third through, and three held ones stop the fourth.
    if (count("cus_id", own) >= maxDealer)
        return answer("no_free_1res_cus");
    if (count("dealer_usr_id", user) >= maxUser)
        return answer("no_free_allres_usr");
    const QDate today = serverToday(db);
    // Numbering, insert and stock update share one savepoint, so that a reservation at the head of
    // the queue is not left without the matching holder on the vehicle.
    inSavepoint(db, QStringLiteral("yrc_ncar_reserve"), [&] {
        // The next place in the queue: 1 for a vehicle without reservations, 3 when two are
        // already there.
        const qint64 priority =
            integer(firstRow(db,
                             QStringLiteral("select count(*) + 1 n from yrc_ncar_reservation where basic_data_id = :b"),
                             {{"b", id}})
                        .value(QStringLiteral("n")));
        // The reservation runs from today for 30 days, so one made on 1 March ends on 31 March.
        // The names of the dealer and the user are stored with the row, and the search and detail
        // queries read them from there without another lookup.
        execute(db,
                QStringLiteral("insert into yrc_ncar_reservation (id, basic_data_id, priority, reserving_date, "
                               "reserving_date_begin, reserving_date_end, cus_id, customer, dealer_usr_id, "
                               "res_usr_name) values (:i, :b, :pr, :now, :from, :to, :c, :cn, :u, :un)"),
                {{"i", nextKey(db, "yrc_ncar_reservation", "id")},
                 {"b", id},
                 {"pr", priority},
                 {"now", ServerNowText()},
                 {"from", voucherDayText(today)},
                 {"to", voucherDayText(today.addDays(30))},
                 {"c", own},
                 {"cn", account.value(QStringLiteral("cus_name"))},
                 {"u", user},
                 {"un", account.value(QStringLiteral("username"))}});
        // Only the head of the queue becomes the holder shown on the vehicle. A later place must
        // leave the stock row alone, or it would overwrite the name of the dealer that came first.
        if (priority == 1)
            execute(db,
                    QStringLiteral("update yrc_ncar_stock set customer_status_id = 1, customer_id = :c, "
                                   "customer_name = :cn where basic_data_id = :b"),
                    {{"b", id}, {"c", own}, {"cn", account.value(QStringLiteral("cus_name"))}});
    });
    return answer("");
}

QJsonValue nsReserveDelete(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    const qint64 user = integer(account.value(QStringLiteral("userid")));
    // Read before the delete, because the vehicle's id is still needed once the row is gone. A
    // missing reservation and another user's get the same refusal, so the answer does not reveal
    // that the other one exists.
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select basic_data_id, dealer_usr_id from yrc_ncar_reservation where id = :i"),
                 {{"i", integer(p.at(0))}});
    // Only one's own reservation is cancelled.
    if (row.isEmpty() || integer(row.value(QStringLiteral("dealer_usr_id"))) != user)
        nsRefuse(QStringLiteral("A foglalás nem található."));
    const QString id = text(row.value(QStringLiteral("basic_data_id")));
    inSavepoint(db, QStringLiteral("yrc_ncar_reserve_del"), [&] {
        execute(db, QStringLiteral("delete from yrc_ncar_reservation where id = :i"), {{"i", integer(p.at(0))}});
        execute(db,
                QStringLiteral("update yrc_ncar_reservation set priority = priority - 1 where basic_data_id = :b and "
                               "priority > 1"),
                {{"b", id}});
        const QJsonObject next = firstRow(
            db, QStringLiteral("select cus_id, customer from yrc_ncar_reservation where basic_data_id = :b and priority "
                               "= 1"),
            {{"b", id}});
        // The dealer read just above becomes the holder; when nobody is left, :c is null, the
        // status returns to 0 and the customer columns are emptied. The last condition limits this
        // to status 1, so a vehicle that has since moved on to another status keeps both its
        // status and its customer.
        execute(db,
                QStringLiteral("update yrc_ncar_stock set customer_status_id = case when :c is null then 0 else 1 "
                               "end, customer_id = :c, customer_name = :cn where basic_data_id = :b and "
                               "customer_status_id = 1"),
                {{"b", id}, {"c", next.value(QStringLiteral("cus_id"))}, {"cn", next.value(QStringLiteral("customer"))}});
    });
    return QJsonObject{};
}

// The vehicle as a temporary order record of the dealer's order form, on the dealer's
// catalogue type of the same model.
QJsonValue nsCreateTemp(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    const QJsonObject vehicle = nsVehicle(db, text(p.at(0)).trimmed());
    // Exactly a lower-case y asks for a quotation; any other value makes an order.
    const QString quotation = text(p.at(1)) == QLatin1String("y") ? QStringLiteral("y") : QString();
    // The first type of the model that may be ordered: a type marked not orderable never
    // becomes a new order.
    const QJsonObject type = firstRow(
        db,
        QStringLiteral(
            "select t.basic_type_id, t.brand_id, t.model_id, t.model_year_id, t.car_type_id, t.design_id, "
            "t.ncar_motortype_id from ncar_basic_type t join ncar_model m on m.model_id = t.model_id where "
            "upper(m.model) = upper(:m) and nvl(upper(t.rendelheto), 'Y') = 'Y' order by t.basic_type_id"),
        {{"m", vehicle.value(QStringLiteral("model"))}});
    // No match has two causes that the dealer must handle differently, so a second query without
    // the orderable test tells them apart: the model is missing from the catalogue, or it is there
    // but none of its types may be ordered.
    if (type.isEmpty()) {
        const QString model = text(vehicle.value(QStringLiteral("model")));
        if (firstRow(db,
                     QStringLiteral(
                         "select 1 x from ncar_basic_type t join ncar_model m on m.model_id = t.model_id "
                         "where upper(m.model) = upper(:m)"),
                     {{"m", model}})
                .isEmpty())
            nsRefuse(QStringLiteral("A(z) %1 modell nem szerepel a saját típuskatalógusban.").arg(model));
        nsRefuse(QStringLiteral("A(z) %1 modellnek nincs rendelhető típusa a saját típuskatalógusban.")
                     .arg(model));
    }
    // The type's own data and prices, with what the importer knows of this vehicle.
    const qint64 head = ncarTempOrderOfType(db, integer(type.value(QStringLiteral("basic_type_id"))),
                                            QJsonValue(), !quotation.isEmpty(), ctx.session.userId);
    execute(
        db,
        QStringLiteral("update ncar_basic_datas_tmp set list_price_full_br = :lp, factory_order_number = :f, "
                       "expected_arrival_date = :ea, memo = :memo where head_id = :h"),
        {{"h", head},
         {"lp", vehicle.value(QStringLiteral("list_price_full_br"))},
         {"f", vehicle.value(QStringLiteral("factory_order_number"))},
         {"ea", vehicle.value(QStringLiteral("expected_arrival_date"))},
         {"memo", vehicle.value(QStringLiteral("own_order_number"))}});
    Q_UNUSED(account);
    return QJsonObject{{QStringLiteral("head_id"), head},
                       {QStringLiteral("basic_type_id"), type.value(QStringLiteral("basic_type_id"))}};
}

// The vehicle as a used-vehicle card of the dealer, with its chassis number.
QJsonValue nsCreateUsedCard(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    importerPortalAccount(db, ctx);
    const QJsonObject vehicle = nsVehicle(db, text(p.at(0)).trimmed());
    const QString year = QString::number(serverToday(db).year());
    QString number;
    // The number is derived from the cards already stored, so reading the highest one and
    // inserting the new one belong in the same savepoint, together with the car row.
    inSavepoint(db, QStringLiteral("yrc_ncar_used_card"), [&] {
        // "HV-2025-" is eight characters long, so the serial starts at the ninth. After
        // HV-2025-0012 the query gives 13; in a year without cards coalesce makes it 1, so
        // numbering restarts each year. The cast compares serials as numbers, which keeps the
        // order right beyond four digits.
        const qint64 serial =
            integer(firstRow(db,
                             QStringLiteral("select coalesce(max(cast(substr(own_order_number, 9) as integer)), 0) + "
                                            "1 n from vehicle_order where own_order_number like :p"),
                             {{"p", QStringLiteral("HV-%1-%").arg(year)}})
                        .value(QStringLiteral("n")));
        // Padded to at least four digits: 13 becomes HV-2025-0013, while 10000 would keep its
        // five.
        number = QStringLiteral("HV-%1-%2").arg(year).arg(serial, 4, 10, QLatin1Char('0'));
        // Built from the stock id, so the same vehicle always gets the same guid. The insert below
        // relies on this to find an existing car row and not add a second one.
        const QString guid = QStringLiteral("YRC-%1").arg(text(vehicle.value(QStringLiteral("basic_data_id"))));
        execute(db,
                QStringLiteral("insert into car (car_guid, vin_number, order_number) select :g, :v, :o where not "
                               "exists (select 1 from car where car_guid = :g)"),
                {{"g", guid}, {"v", vehicle.value(QStringLiteral("vin_number"))}, {"o", number}});
        // One new key fills both vehicle_order_id and basic_data_id of the card, so :k stands
        // twice in the insert.
        const qint64 key = nextKey(db, "vehicle_order", "vehicle_order_id");
        execute(db,
                QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                               "new_used_flag, brand_id, site_id, customer_status, car_guid, factory_order_number) "
                               "values (:k, :k, :o, 'used', :b, 1, 0, :g, :f)"),
                {{"k", key},
                 {"o", number},
                 {"b", vehicle.value(QStringLiteral("brand_id"))},
                 {"g", guid},
                 {"f", vehicle.value(QStringLiteral("factory_order_number"))}});
    });
    return QJsonObject{{QStringLiteral("own_order_number"), number}};
}

void setupImporterNcarStock(AppServer &server)
{
    Database &db = server.database();
    // Wraps a plain function as a registered method. The inner lambda copies fn, because that
    // parameter is gone once this call returns, but refers to the server's own database, which
    // therefore has to live as long as the registered methods.
    const auto method = [&server, &db](const char *name, QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name), byData("the caller's importer-connection account and the dealer it acts for"),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    method("YRCNCARLoadData", &nsLoadData);
    method("YRCNCARLoadModels", &nsLoadModels);
    method("YRCNCARLoadModelYears", &nsLoadOfModel<kModelYear, kModelYears>);
    method("YRCNCARLoadTypes", &nsLoadOfModel<kType, kTypes>);
    method("YRCNCARLoadDesigns", &nsLoadOfModel<kDesign, kDesigns>);
    method("YRCNCARLoadMotors", &nsLoadOfModel<kMotor, kMotors>);
    method("YRCNCARLoadColors", &nsLoadOfModel<kColor, kColors>);
    method("YRCNCARSearch", &nsSearch);
    method("YRCNCARDetail", &nsDetail);
    // The mixed case is part of the registered name and differs from its neighbours; changing it
    // changes the name that clients call.
    method("YRCNcarClaims", &nsClaims);
    method("YRCNCARReserve", &nsReserve);
    method("YRCNCARReserveDel", &nsReserveDelete);
    method("YRCCreateNCARBasicDatasTemp", &nsCreateTemp);
    method("YRCCreateUCARBasicDatas", &nsCreateUsedCard);
}

} // namespace

// Nothing refers to this object by name: its construction at program start hands over the setup
// function, which is local to this unit and reachable only through the pointer given here.
const AreaRegistration importerNcarStockArea("interfaces.importer_ncar_stock", &setupImporterNcarStock);

} // namespace qiro::server
