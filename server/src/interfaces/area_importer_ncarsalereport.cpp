// The stand-in importer's side of what a dealer reports per new vehicle the importer
// delivered: the expected sale (stock or contracted, the contract and expected release
// dates, the salesman) and, once sold, the sale's invoice and retail data. Every call needs
// the session user's importer account; a dealer reads and writes only its own rows, and a
// row closed into a report head is no longer changed.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "importerportal.h"
#include "serverclock.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Ends the call by throwing, so callers use it as a plain guard and carry on below without a
// return. The message always gets the ORA-20900 prefix together with the matching code -20900;
// change the two together.
[[noreturn]] void srRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// The client's date text (its short date, a time after it) in the stored form; the day
// the client's dates count from stands for no date.
QJsonValue srDate(const QJsonValue &shown, const QString &shortDateFormat)
{
    // Works in three outcomes: blank text or the zero day gives null, a readable day gives its
    // stored text, and anything else is refused. A mistyped date is therefore never stored as a
    // missing one.
    const QString t = text(shown).trimmed();
    if (t.isEmpty())
        return QJsonValue::Null;
    // Only the part before the first space is parsed, so a time after the day plays no role. Of
    // "2024.05.03 10:15:00" just "2024.05.03" reaches clientDate.
    const QDate day = clientDate(t.section(u' ', 0, 0), shortDateFormat);
    if (!day.isValid())
        srRefuse(QStringLiteral("Érvénytelen dátum: %1").arg(t));
    // This test has to follow the validity check, because 30 December 1899 is itself a valid day
    // and would otherwise be stored as a real date.
    if (day == QDate(1899, 12, 30))
        return QJsonValue::Null;
    return voucherDayText(day);
}

// Turns a stored date into text at midnight by keeping its first ten characters: "2024-05-03
// 14:20:00" becomes "2024-05-03 00:00:00". An absent date stays an empty string, so no bare time
// is sent for it.
QString srDayText(const QJsonValue &stored)
{
    const QString t = text(stored);
    return t.isEmpty() ? QString() : t.left(10) + QStringLiteral(" 00:00:00");
}

// Takes the site id as its first parameter, but it has to equal the site of the session's own
// account before it is used in the query. Disabled and deleted users, and those without the
// grp_ncar mark, are left out.
QJsonValue srUsers(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    // The salesmen of the dealer's own site only.
    if (integer(p.at(0)) != integer(account.value(QStringLiteral("site_id"))))
        srRefuse(QStringLiteral("Más kereskedő adatai nem kérhetők le."));
    return db.executeQuery(QStringLiteral("select cus_link_id usr_id, cus_link_name from yrc_imp_user where site_id = "
                                          ":s and grp_ncar = 'y' and enabled = 'y' and deleted is null order by "
                                          "cus_link_name"),
                           bindList({{"s", integer(p.at(0))}}));
}

// Builds the form's starting data from two places: the forecast the dealer may have saved, and the
// newest report row of the vehicle. Both queries carry the dealer's id, so another dealer's
// vehicle looks the same as an unknown one.
QJsonValue srPrecontractData(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 customer = integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id")));
    const QString vehicle = text(p.at(0)).trimmed();
    const QJsonObject expected = firstRow(
        db,
        QStringLiteral("select dlr_customer_status, dlr_expected_release_date, dlr_vegszerzodes_date, "
                       "dlr_expected_release_memo, vin, vhc_location_name, order_no, manual from "
                       "yrc_ncar_expected_sell_report where basic_data_id = :b and cus_id = :c"),
        {{"b", vehicle}, {"c", customer}});
    // A vehicle can have more than one report row; ordering by descending id puts the newest
    // first, and that one supplies the chassis and order numbers when no forecast exists.
    const QJsonObject delivered =
        firstRow(db,
                 QStringLiteral("select vin, order_no from yrc_ncar_sell_report where basic_data_id = :b and cus_id = "
                                ":c order by id desc"),
                 {{"b", vehicle}, {"c", customer}});
    if (expected.isEmpty() && delivered.isEmpty())
        srRefuse(QStringLiteral("A jármű nem található: %1").arg(vehicle));
    // The forecast wins over the delivered row for the two fields both queries return, vin and
    // order_no. The remaining fields exist only in the forecast and are read from it directly, so
    // they come back blank for a vehicle without one.
    const QJsonObject &row = expected.isEmpty() ? delivered : expected;
    // A vehicle without a forecast, or with one that has no status yet, is answered with status 1,
    // which srExpectedSearch labels as stock.
    const qint64 status = integer(expected.value(QStringLiteral("dlr_customer_status")));
    return QJsonObject{
        {QStringLiteral("dlr_customer_status"), status > 0 ? status : 1},
        {QStringLiteral("dlr_expected_release_date"), srDayText(expected.value(QStringLiteral("dlr_expected_release_date")))},
        {QStringLiteral("dlr_vegszerzodes_date"), srDayText(expected.value(QStringLiteral("dlr_vegszerzodes_date")))},
        {QStringLiteral("dlr_expected_release_memo"), text(expected.value(QStringLiteral("dlr_expected_release_memo")))},
        {QStringLiteral("vin"), text(row.value(QStringLiteral("vin")))},
        {QStringLiteral("vhc_location_name"), text(expected.value(QStringLiteral("vhc_location_name")))},
        {QStringLiteral("own_order_number"), text(row.value(QStringLiteral("order_no")))},
        {QStringLiteral("manual"), text(expected.value(QStringLiteral("manual")))}};
}

// The document's sender must be the logged-in dealer and user.
qint64 srOwnDealer(Database &db, RpcContext &ctx, const QJsonObject &d)
{
    // The document's pcus_id and pusr_id are compared with the account found through the session,
    // and a difference in either one refuses the call. Writers call this before they touch a row;
    // after it they can store the document's pusr_id, because it is known to equal the session's
    // user.
    const QJsonObject account = importerPortalAccount(db, ctx);
    const qint64 customer = integer(account.value(QStringLiteral("cus_id")));
    if (integer(memberOf(d, QStringLiteral("pcus_id"))) != customer ||
        integer(memberOf(d, QStringLiteral("pusr_id"))) != integer(account.value(QStringLiteral("userid"))))
        srRefuse(QStringLiteral("Más kereskedő adatai nem írhatók."));
    // The id handed back is the account's own, and callers use it in their conditions in place of
    // the document's member.
    return customer;
}

// Saves a forecast in two steps. A vehicle without a row first gets one with data copied from its
// delivery, and then one update, shared by new and existing rows, writes what the dealer entered.
// The ownership and closed checks come before both steps.
QJsonValue srExpectedWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    const qint64 customer = srOwnDealer(db, ctx, d);
    const QString vehicle = text(memberOf(d, QStringLiteral("pncar_basic_datas"))).trimmed();
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    // Only 1 (stock) and 2 (contracted) are accepted. A missing status is refused too, which
    // matters because srExpectedHeadWrite treats a row with a status as a forecast ready to be
    // confirmed.
    const qint64 status = integer(memberOf(d, QStringLiteral("pdlcustomer_status")));
    if (vehicle.isEmpty() || (status != 1 && status != 2))
        srRefuse(QStringLiteral("Hiányzó vagy hibás adat."));
    // The search goes by vehicle alone, without the dealer. A row belonging to someone else is
    // thus found and refused in the next check; with the dealer in the condition it would look
    // absent and a second row would be inserted for the same vehicle.
    const QJsonObject existing =
        firstRow(db,
                 QStringLiteral("select id, cus_id, report_head_id from yrc_ncar_expected_sell_report where "
                                "basic_data_id = :b"),
                 {{"b", vehicle}});
    if (!existing.isEmpty() && integer(existing.value(QStringLiteral("cus_id"))) != customer)
        srRefuse(QStringLiteral("Más kereskedő adatai nem írhatók."));
    // A head id above zero means the row was confirmed by srExpectedHeadWrite. For a vehicle
    // without a row the value is absent, so the check lets the insert path through.
    if (integer(existing.value(QStringLiteral("report_head_id"))) > 0)
        srRefuse(QStringLiteral("A sor már le van zárva."));
    // Unlike the lookup before it, this one is limited to the dealer, so a new forecast can start
    // only from a vehicle delivered to that dealer. The newest delivery row is the one copied.
    const QJsonObject delivered =
        firstRow(db,
                 QStringLiteral("select order_no, site_id, model, color, customer_status from yrc_ncar_sell_report "
                                "where basic_data_id = :b and cus_id = :c order by id desc"),
                 {{"b", vehicle}, {"c", customer}});
    // An existing forecast can still be changed when no delivery row is found; only a new one
    // needs the delivery, since its order, site and model data come from there.
    if (existing.isEmpty() && delivered.isEmpty())
        srRefuse(QStringLiteral("A jármű nem található: %1").arg(vehicle));
    // The same id variable serves both paths: a fresh key for a new row, the stored key for an
    // existing one. The update further down relies on it and does not need to know which case
    // applied.
    const qint64 id = existing.isEmpty() ? nextKey(db, "yrc_ncar_expected_sell_report", "id")
                                         : integer(existing.value(QStringLiteral("id")));
    // Order number, site, model, colour and the importer's customer status are written only here.
    // The update leaves them alone, so they keep the values they had when the forecast was first
    // saved.
    if (existing.isEmpty())
        execute(db,
                QStringLiteral("insert into yrc_ncar_expected_sell_report (id, basic_data_id, cus_id, site_id, "
                               "order_no, model, color, customer_status) values (:i, :b, :c, :s, :o, :m, :col, :cs)"),
                {{"i", id},
                 {"b", vehicle},
                 {"c", customer},
                 {"s", delivered.value(QStringLiteral("site_id"))},
                 {"o", delivered.value(QStringLiteral("order_no"))},
                 {"m", delivered.value(QStringLiteral("model"))},
                 {"col", delivered.value(QStringLiteral("color"))},
                 {"cs", delivered.value(QStringLiteral("customer_status"))}});
    // A null vin keeps the stored one through coalesce, while null dates do clear theirs. The
    // manual and precontract flags are stored as 'y' only for exactly "y"; every other value, a
    // missing one included, becomes 'n'.
    execute(db,
            QStringLiteral("update yrc_ncar_expected_sell_report set dlr_customer_status = :st, "
                           "dlr_vegszerzodes_date = :cd, dlr_expected_release_date = :rd, dlr_expected_release_memo "
                           "= :memo, vin = coalesce(:vin, vin), contract_dealer_usr_id = :sm, manual = :man, "
                           "precontract = :pre, usr_id = :u, record_date = :now where id = :i"),
            {{"i", id},
             {"st", status},
             {"cd", srDate(memberOf(d, QStringLiteral("pdlrvegszerzodes_date")), format)},
             {"rd", srDate(memberOf(d, QStringLiteral("pdlrexpected_release_date")), format)},
             {"memo", text(memberOf(d, QStringLiteral("pdlrexpected_release_memo"))).left(2000)},
             {"vin", memberOf(d, QStringLiteral("pvin"))},
             {"sm", memberOf(d, QStringLiteral("psalesman_id"))},
             {"man", text(memberOf(d, QStringLiteral("pmanual"))) == QLatin1String("y") ? QStringLiteral("y")
                                                                                           : QStringLiteral("n")},
             {"pre", text(memberOf(d, QStringLiteral("pprecontract"))) == QLatin1String("y") ? QStringLiteral("y")
                                                                                              : QStringLiteral("n")},
             {"u", memberOf(d, QStringLiteral("pusr_id"))},
             {"now", ServerNowText()}});
    return QJsonObject{};
}

// Records the sale on an existing report row and answers with its id. The retail date written here
// decides what happens next: srCloseRows picks up only rows that have it, and srExpectedSearch
// stops listing the vehicle once it is set.
QJsonValue srSaleWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    const qint64 customer = srOwnDealer(db, ctx, d);
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    const qint64 id = integer(memberOf(d, QStringLiteral("pid")));
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select cus_id, report_head_id, special_program, basic_data_id from "
                                "yrc_ncar_sell_report where id = :i"),
                 {{"i", id}});
    // A row of another dealer gets the same answer as one that does not exist, so the reply does
    // not tell the two apart.
    if (row.isEmpty() || integer(row.value(QStringLiteral("cus_id"))) != customer)
        srRefuse(QStringLiteral("A jelentés sora nem található: %1").arg(id));
    // Head ids above zero mark a closed row; null and zero both count as open, as they do in
    // srCloseRows.
    const bool closed = integer(row.value(QStringLiteral("report_head_id"))) > 0;
    const bool special = text(row.value(QStringLiteral("special_program"))) == QLatin1String("y");
    // A closed row takes only the invoice data of a vehicle in a special programme.
    if (closed && !special)
        srRefuse(QStringLiteral("A sor már le van zárva."));
    // The date is read and checked for closed rows as well, even though the update then ignores it
    // for them.
    const QJsonValue retail = srDate(memberOf(d, QStringLiteral("pretail_date")), format);
    // The stored text is cut to its ten date characters and compared with the server's day, not
    // the client's. Today is accepted and tomorrow is refused; a missing date skips the
    // comparison.
    if (!retail.isNull() && QDate::fromString(text(retail).left(10), Qt::ISODate) > serverToday(db))
        srRefuse(QStringLiteral("A lejelentés nem lehet a jövőben!"));
    // The case expression keeps the old retail date on a closed row, since that date is what put
    // the row into its head. On an open row the sent value replaces it, and a null clears it,
    // which takes the row out of the next closing.
    execute(db,
            QStringLiteral("update yrc_ncar_sell_report set cus_inv_date = :idt, cus_inv_number = :inr, "
                           "cus_inv_car_value = :car, cus_inv_accesrs_value = :acc, cus_firm_flag = :firm, "
                           "cus_sale_type = :sale, usr_id = :u, record_date = :now, retail_date = case when :closed "
                           "= 1 then retail_date else :rd end where id = :i"),
            {{"i", id},
             {"idt", srDate(memberOf(d, QStringLiteral("pcus_inv_date")), format)},
             {"inr", text(memberOf(d, QStringLiteral("pcus_inv_number"))).left(40)},
             {"car", decimalNumber(memberOf(d, QStringLiteral("pcus_inv_car_value")))},
             {"acc", decimalNumber(memberOf(d, QStringLiteral("pcus_inv_accesrs_value")))},
             {"firm", memberOf(d, QStringLiteral("pcus_firm_flag"))},
             {"sale", memberOf(d, QStringLiteral("pcus_sale_type"))},
             {"u", memberOf(d, QStringLiteral("pusr_id"))},
             {"now", ServerNowText()},
             {"closed", closed ? 1 : 0},
             {"rd", retail}});
    return id;
}

// The dealer's own deal of the vehicle, by its chassis number (and the order number the
// importer knows it by, where given).
QJsonValue srDealerVehicle(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The account itself is not used; the call stands here so that a session without one is
    // stopped before the dealer's vehicle data is read.
    importerPortalAccount(db, ctx);
    // The case expression ranks a deal with the given order number first, and among equals the
    // highest vehicle_order_id, the newest, comes first. A wrong or empty order number therefore
    // does not hide the vehicle; it only loses the preference.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select vo.own_order_number, vo.customer_status from vehicle_order vo join car c on "
                       "c.car_guid = vo.car_guid and c.deleted is null where c.vin_number = :v and vo.new_used_flag "
                       "= 'new' and vo.bid is null order by case when vo.own_order_number = :o then 0 else 1 end, "
                       "vo.vehicle_order_id desc"),
        {{"v", text(p.at(0)).trimmed()}, {"o", text(p.at(1))}});
    // A chassis number with no matching deal is not refused here; the answer has the same two
    // members without a deal's values in them.
    return QJsonObject{{QStringLiteral("own_order_number"), text(row.value(QStringLiteral("own_order_number")))},
                       {QStringLiteral("customer_status"), integer(row.value(QStringLiteral("customer_status")))}};
}

// ---- The three report lists, their heads and the importer's take-over.

// The importer's own installation: only there may the dealers' reports be taken over or
// given back.
void srImporterSide(Database &db, RpcContext &ctx)
{
    // Two conditions in order: the caller has an importer account, and this installation's
    // SYSTEM_TYPE parameter is 4. Any other value refuses, so on a dealer's system the take-over
    // and give-back calls fail whatever the document says.
    importerPortalAccount(db, ctx);
    if (integer(firstRow(db, QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"))
                    .value(QStringLiteral("num_value"))) != 4)
        srRefuse(QStringLiteral("Ez a funkció csak az importőr rendszerén érhető el."));
}

// The dealer whose rows a search lists: a dealer sees only its own; the importer any one
// (or all when none is chosen).
QJsonValue srSearchedDealer(Database &db, RpcContext &ctx, const QJsonObject &d)
{
    // Returns either one dealer's id or null, where null means that no dealer condition is to be
    // added. Searches test it with isNull and pass it on to srHeads, so the list and its heads
    // cover the same dealers.
    const qint64 own = integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id")));
    // This flag comes from the client and only states what it asks for. The wider view is granted
    // after srImporterSide has confirmed the installation itself.
    const bool importer = text(memberOf(d, QStringLiteral("premote_is_imp"))) == QLatin1String("y");
    if (!importer) {
        // A dealer's search has to name its own id; a foreign or missing one is refused and not
        // silently replaced by the caller's.
        if (integer(memberOf(d, QStringLiteral("pcus_id"))) != own)
            srRefuse(QStringLiteral("Más kereskedő adatai nem kérhetők le."));
        return own;
    }
    srImporterSide(db, ctx);
    const qint64 chosen = integer(memberOf(d, QStringLiteral("pcus_id")));
    // Zero or a missing id means that no dealer was chosen. Both branches are wrapped as
    // QJsonValue because the number and the null need a common type in the conditional expression.
    return chosen > 0 ? QJsonValue(chosen) : QJsonValue(QJsonValue::Null);
}

// One date filter of a search: a ticked "not given" box asks for rows without that date;
// otherwise each bound given limits the rows.
void srDateFilter(const QJsonObject &d, const QString &format, const char *column, const char *from, const char *to,
                  const char *chk, QStringList &where, QJsonArray &binds)
{
    // Searches without such a box pass nullptr for chk, so the pointer has to be tested before it
    // is turned into a member name.
    if (chk && text(memberOf(d, QLatin1String(chk))) == QLatin1String("y")) {
        where << QStringLiteral("%1 is null").arg(QLatin1String(column));
        // Leaving here means that dates typed beside a ticked box are neither applied nor even
        // parsed, so a malformed one does not refuse the search.
        return;
    }
    // The bounds are bound under the names of their document members.
    const QJsonValue f = srDate(memberOf(d, QLatin1String(from)), format);
    const QJsonValue t = srDate(memberOf(d, QLatin1String(to)), format);
    // The two bounds are independent, so a range may be open at either end. Both sides go through
    // date(), which drops the time: with an upper bound of 31 May, a row stamped 31 May 14:00 is
    // still found.
    if (!f.isNull()) {
        where << QStringLiteral("date(%1) >= date(:%2)").arg(QLatin1String(column), QLatin1String(from));
        binds.append(QJsonObject{{QStringLiteral("name"), QLatin1String(from)}, {QStringLiteral("value"), f}});
    }
    // Column names are put into the SQL text and come from literals in the callers, while the day
    // itself travels as a bound value. The condition and its bind are added together, so no name
    // in the text is left without a value.
    if (!t.isNull()) {
        where << QStringLiteral("date(%1) <= date(:%2)").arg(QLatin1String(column), QLatin1String(to));
        binds.append(QJsonObject{{QStringLiteral("name"), QLatin1String(to)}, {QStringLiteral("value"), t}});
    }
}

// Adds one value in the name and value shape that executeQuery gets from these searches. The name
// is written without the colon that marks it in the SQL, and it has to match the placeholder
// exactly.
void srBind(QJsonArray &binds, const char *name, const QJsonValue &value)
{
    binds.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("value"), value}});
}

// The order number and chassis number boxes: a row whose number begins with the text.
void srNumberFilters(const QJsonObject &d, const char *alias, QStringList &where, QJsonArray &binds)
{
    // Each pair links a document member to its column, and the column name also serves as the bind
    // name. With alias r and pvin "kmh1", the condition reads upper(r.vin) like upper(:vin) || '%'
    // and finds KMH12345. Blank boxes add nothing.
    for (const auto &[param, column] : {std::pair{"porder_no", "order_no"}, std::pair{"pvin", "vin"}}) {
        const QString value = text(memberOf(d, QLatin1String(param))).trimmed();
        if (value.isEmpty())
            continue;
        where << QStringLiteral("upper(%1.%2) like upper(:%2) || '%'").arg(QLatin1String(alias), QLatin1String(column));
        srBind(binds, column, value);
    }
}

// A template for the name of a user: the first place takes the alias of the joined account, the
// second the column with the user's id. When the left join finds no account, the id is shown as
// text in place of an empty name.
const char *const kSrUserName = "coalesce(%1.username, cast(%2 as text))";

// The heads of a report (the dealer's, or all of them), newest first, with the number of
// rows each closed.
QJsonValue srHeads(Database &db, const QString &type, const QJsonValue &dealer)
{
    // The type condition is always there and the dealer's only when one is given; a null dealer
    // lists the heads of every dealer.
    QJsonArray binds;
    srBind(binds, "type", type);
    QString where = QStringLiteral("h.report_type = :type");
    if (!dealer.isNull()) {
        where += QStringLiteral(" and h.cus_id = :cus");
        srBind(binds, "cus", dealer);
    }
    const QString user = QString::fromLatin1(kSrUserName).arg(QStringLiteral("ra"), QStringLiteral("h.report_user"));
    // Sale heads (S and C) are referred to from one table and forecast heads (E) from another, but
    // all take their ids from the same head table. Adding the two counts therefore gives the right
    // number for any type, one of them being zero. The counts are made at query time, so a row
    // given back by srBack lowers them.
    return db.executeQuery(
        QStringLiteral("select h.report_head_id, s.site_name, h.report_date create_date, %1 user_name, (select "
                       "count(*) from yrc_ncar_sell_report r where r.report_head_id = h.report_head_id) + (select "
                       "count(*) from yrc_ncar_expected_sell_report e where e.report_head_id = h.report_head_id) "
                       "itemscount from yrc_ncar_sell_report_head h left join yrc_imp_site s on s.site_id = "
                       "h.site_id left join yrc_account ra on ra.userid = h.report_user where %2 order by "
                       "h.report_date desc")
            .arg(user, where),
        binds);
}

// Does the work for both sale lists, which differ only in the report type. It collects conditions
// and binds side by side, runs the row query, and adds the heads to the same answer, so one call
// fills both parts of the window.
QJsonValue srReportSearch(Database &db, RpcContext &ctx, const QJsonArray &p, const QString &type)
{
    const QJsonObject d = p.at(0).toObject();
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    const QJsonValue dealer = srSearchedDealer(db, ctx, d);
    // Starting with the type condition means the list is never empty when it is joined with "and"
    // later.
    QStringList where{QStringLiteral("r.report_type = :type")};
    QJsonArray binds;
    srBind(binds, "type", type);
    if (!dealer.isNull()) {
        where << QStringLiteral("r.cus_id = :cus");
        srBind(binds, "cus", dealer);
    }
    srDateFilter(d, format, "r.perform_date", "pfrom_date", "pto_date", nullptr, where, binds);
    srDateFilter(d, format, "r.retail_date", "pretail_from", "pretail_to", "pretail_chk", where, binds);
    // The head is left joined, so its dates are null for a row that is still open. The ticked "not
    // given" box on the report date therefore returns the open rows, and on the finalize date it
    // returns the open ones together with those closed but not yet taken over.
    srDateFilter(d, format, "h.report_date", "preport_from", "preport_to", "preport_chk", where, binds);
    srDateFilter(d, format, "h.finalize_date", "pfinalized_from", "pfinalized_to", "pfinalized_chk", where, binds);
    srNumberFilters(d, "r", where, binds);
    // Type 1 counts a row without a flag as new, type 2 needs the flag 'used', and every other
    // value leaves both kinds in. srCloseRows splits the rows in the same way, so what is listed
    // for a type is what gets closed for it.
    const qint64 vehicleType = integer(memberOf(d, QStringLiteral("pvehicle_type")));
    if (vehicleType == 1 || vehicleType == 2)
        where << (vehicleType == 1 ? QStringLiteral("coalesce(r.new_used_flag, 'new') = 'new'")
                                   : QStringLiteral("r.new_used_flag = 'used'"));
    // The names of the legal forms and the programmes come in the user's language.
    for (const char *name : {"pcustype_fo", "pcustype_fop", "pcustype_po", "pprog_demo"})
        srBind(binds, name, text(memberOf(d, QLatin1String(name))));
    // Left joins keep rows that have no head, site or account. The three parts of the text are
    // filled in by a single arg call, which replaces them in one pass and does not look for
    // further markers inside the inserted conditions.
    const QJsonValue items = db.executeQuery(
        QStringLiteral(
            "select r.id, r.basic_data_id, r.order_no, r.vin, r.customer_status, coalesce(r.report_head_id, 0) "
            "report_head_id, r.special_program, s.site_name, r.model, r.model_year, r.design, r.car_type, r.motor, "
            "r.color, r.perform_date, coalesce(r.program_name, case r.special_program when 'y' then :pprog_demo end) "
            "program_name, r.cus_inv_number, r.cus_inv_date, r.retail_date, r.cus_inv_car_value, "
            "r.cus_inv_accesrs_value, r.cus_firm_flag, r.cus_sale_type, case r.cus_firm_flag when 0 then "
            ":pcustype_fo when 1 then :pcustype_fop when 2 then :pcustype_po end cus_firm_name, case r.cus_sale_type "
            "when 0 then 'Készpénz' when 1 then 'Lízing' when 2 then 'Hitel' when 3 then 'Tartós bérlet' end "
            "cus_sale_type_name, r.imp_cc_memo, h.report_date, %1 report_user, h.finalize_date, %2 finalize_user "
            "from yrc_ncar_sell_report r left join yrc_ncar_sell_report_head h on h.report_head_id = "
            "r.report_head_id left join yrc_imp_site s on s.site_id = r.site_id left join yrc_account ra on "
            "ra.userid = h.report_user left join yrc_account fa on fa.userid = h.finalize_user where %3 order by "
            "s.site_name, r.perform_date, r.id")
            .arg(QString::fromLatin1(kSrUserName).arg(QStringLiteral("ra"), QStringLiteral("h.report_user")),
                 QString::fromLatin1(kSrUserName).arg(QStringLiteral("fa"), QStringLiteral("h.finalize_user")),
                 where.join(QStringLiteral(" and "))),
        binds);
    // The heads depend only on the type and the dealer. The date, number and vehicle filters
    // narrow the rows but not this list, so earlier closings stay visible during a narrow search.
    return QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("heads"), srHeads(db, type, dealer)}};
}

// This function and its counterpart for 'C' only fix the report type. They exist as separate
// functions because the registration takes a pointer with the common three-parameter signature and
// has no place for the type.
QJsonValue srSellSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    return srReportSearch(db, ctx, p, QStringLiteral("S"));
}

QJsonValue srSellCCSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    return srReportSearch(db, ctx, p, QStringLiteral("C"));
}

// Closes the dealer's open rows that carry their retail data into a new head; rows still
// waiting for the sale stay open.
void srCloseRows(Database &db, RpcContext &ctx, const QJsonObject &d, const QString &type)
{
    // Closing takes three steps in this order: make sure there is something to close, create the
    // head, then stamp its id on the rows. The id comes from the account, so only the caller's own
    // rows can be closed.
    const qint64 customer = srOwnDealer(db, ctx, d);
    const qint64 vehicleType = integer(memberOf(d, QStringLiteral("pvehicle_type")));
    QString vehicle;
    if (vehicleType == 1)
        vehicle = QStringLiteral(" and coalesce(new_used_flag, 'new') = 'new'");
    else if (vehicleType == 2)
        vehicle = QStringLiteral(" and new_used_flag = 'used'");
    // One text of the condition is used for both the check and the final update, so the two cannot
    // drift apart. A null, zero or negative head id counts as open, and the retail date has to be
    // present.
    const QString open = QStringLiteral("report_type = :t and cus_id = :c and coalesce(report_head_id, 0) <= 0 and "
                                        "retail_date is not null") +
                         vehicle;
    // Asked before the head is created, so a call with nothing to close ends with a message and
    // leaves no head without rows behind.
    if (firstRow(db, QStringLiteral("select 1 x from yrc_ncar_sell_report where ") + open,
                 {{"t", type}, {"c", customer}})
            .isEmpty())
        srRefuse(QStringLiteral("Nincs lezárható, lejelentett jármű."));
    const qint64 head = nextKey(db, "yrc_ncar_sell_report_head", "report_head_id");
    // The site is taken from an account row of the dealer and not from the document. A closing
    // without a vehicle type stores null there, which srFinalize later accepts for whichever type
    // it is asked to take over.
    execute(db,
            QStringLiteral("insert into yrc_ncar_sell_report_head (report_head_id, report_type, cus_id, site_id, "
                           "vehicle_type, report_date, report_user) values (:h, :t, :c, (select site_id from "
                           "yrc_account where cus_id = :c limit 1), :vt, :now, :u)"),
            {{"h", head},
             {"t", type},
             {"c", customer},
             {"vt", vehicleType > 0 ? QJsonValue(vehicleType) : QJsonValue(QJsonValue::Null)},
             {"now", ServerNowText()},
             {"u", memberOf(d, QStringLiteral("pusr_id"))}});
    // Stamping the id is what closes the rows: after it they no longer meet the condition, so a
    // second call cannot move them into another head, and srSaleWrite and srSellCCWrite see them
    // as closed.
    execute(db, QStringLiteral("update yrc_ncar_sell_report set report_head_id = :h where ") + open,
            {{"h", head}, {"t", type}, {"c", customer}});
}

QJsonValue srSellHeadWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    srCloseRows(db, ctx, p.at(0).toObject(), QStringLiteral("S"));
    return QJsonObject{};
}

QJsonValue srSellCCHeadWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    srCloseRows(db, ctx, p.at(0).toObject(), QStringLiteral("C"));
    return QJsonObject{};
}

// The importer takes the closed heads over (of the vehicle type, where given).
void srFinalize(Database &db, RpcContext &ctx, const QString &type, qint64 vehicleType)
{
    // The check on the installation comes first, since the update that follows has no dealer
    // condition and covers the heads of all dealers.
    srImporterSide(db, ctx);
    const qint64 user = integer(importerPortalAccount(db, ctx).value(QStringLiteral("userid")));
    // With type 1 the update takes heads of type 1, of type 3 and without a type, and leaves those
    // of type 2. A value other than 1 or 2 takes all of them. Heads already taken over are
    // skipped, so they keep their first date and user, and a repeated call changes nothing for
    // them.
    execute(db,
            QStringLiteral("update yrc_ncar_sell_report_head set finalize_date = :now, finalize_user = :u where "
                           "report_type = :t and finalize_date is null and (:vt not in (1, 2) or vehicle_type = :vt "
                           "or vehicle_type is null or vehicle_type = 3)"),
            {{"now", ServerNowText()}, {"u", user}, {"t", type}, {"vt", vehicleType}});
}

QJsonValue srSellFinalize(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    srFinalize(db, ctx, QStringLiteral("S"), integer(memberOf(p.at(0).toObject(), QStringLiteral("pvehicle_type"))));
    return QJsonObject{};
}

QJsonValue srSellCCFinalize(Database &db, RpcContext &ctx, const QJsonArray &)
{
    // Company-car heads are taken over together: 3 is neither 1 nor 2, so the vehicle condition in
    // srFinalize holds for every head. The call's parameters are not read.
    srFinalize(db, ctx, QStringLiteral("C"), 3);
    return QJsonObject{};
}

// A closed vehicle not yet taken over goes back to its dealer, open again.
void srBack(Database &db, RpcContext &ctx, const QJsonArray &p, const QString &type)
{
    // Reopens one vehicle by clearing its head id, after three refusals that each need the one
    // before: the row has to exist, be closed, and belong to a head without a finalize date.
    srImporterSide(db, ctx);
    const QString vehicle = text(memberOf(p.at(0).toObject(), QStringLiteral("pncar_guid"))).trimmed();
    // The vehicle is looked up within its report type, newest row first, so giving back a sale
    // does not touch a company-car row of the same vehicle. The left join still returns a row
    // without a head, which then gets its own message.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select r.id, coalesce(r.report_head_id, 0) head, h.finalize_date from yrc_ncar_sell_report r "
                       "left join yrc_ncar_sell_report_head h on h.report_head_id = r.report_head_id where "
                       "r.basic_data_id = :b and r.report_type = :t order by r.id desc"),
        {{"b", vehicle}, {"t", type}});
    if (row.isEmpty())
        srRefuse(QStringLiteral("A jármű nem található: %1").arg(vehicle));
    if (integer(row.value(QStringLiteral("head"))) <= 0)
        srRefuse(QStringLiteral("A jármű adatai még nincsenek lezárva."));
    // After the take-over the row can no longer be returned. This function is the one place here
    // that clears a head id, so the finalize date makes the closing permanent for these calls.
    if (isSet(row.value(QStringLiteral("finalize_date"))))
        srRefuse(QStringLiteral("A jármű adatait már átvették a jármű kartonra."));
    // Only the chosen row is released. The head and its other rows stay as they are, and since the
    // retail date is kept, the dealer's next closing picks the row up again.
    execute(db, QStringLiteral("update yrc_ncar_sell_report set report_head_id = null where id = :i"),
            {{"i", row.value(QStringLiteral("id"))}});
}

QJsonValue srSellBack(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    srBack(db, ctx, p, QStringLiteral("S"));
    return QJsonObject{};
}

QJsonValue srSellCCBack(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    srBack(db, ctx, p, QStringLiteral("C"));
    return QJsonObject{};
}

// A company-car row: while open, its invoice data and the remark; once closed only the
// remark for the other dealers.
QJsonValue srSellCCWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Handles both states of a row with one document: the closed branch returns early with just
    // the remark saved, and the open branch writes everything. The lookup requires type 'C', so
    // the id of a normal sale row is answered as not found.
    const QJsonObject d = p.at(0).toObject();
    const qint64 customer = srOwnDealer(db, ctx, d);
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    const qint64 id = integer(memberOf(d, QStringLiteral("pid")));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select cus_id, coalesce(report_head_id, 0) head, cus_inv_number from yrc_ncar_sell_report "
                       "where id = :i and report_type = 'C'"),
        {{"i", id}});
    if (row.isEmpty() || integer(row.value(QStringLiteral("cus_id"))) != customer)
        srRefuse(QStringLiteral("A jelentés sora nem található: %1").arg(id));
    // Cut to 2000 characters once, before the branches, so the remark is stored under the same
    // limit in both states.
    const QString memo = text(memberOf(d, QStringLiteral("pimp_cc_memo"))).left(2000);
    if (integer(row.value(QStringLiteral("head"))) > 0) {
        // The invoice number tells whether the client tried to change a closed row. A different
        // number refuses the whole call, the remark included; with the same number the remark is
        // saved and the other invoice members are not written.
        if (text(memberOf(d, QStringLiteral("pcus_inv_number"))) != text(row.value(QStringLiteral("cus_inv_number"))))
            srRefuse(QStringLiteral("A sor már le van zárva."));
        execute(db, QStringLiteral("update yrc_ncar_sell_report set imp_cc_memo = :m where id = :i"),
                {{"m", memo}, {"i", id}});
        return id;
    }
    const QJsonValue retail = srDate(memberOf(d, QStringLiteral("pretail_date")), format);
    // A null retail date keeps the stored one here through coalesce, whereas srSaleWrite clears it
    // on an open row. Saving a remark or an invoice without a date therefore does not undo the
    // sale already reported.
    execute(db,
            QStringLiteral("update yrc_ncar_sell_report set cus_inv_date = :idt, cus_inv_number = :inr, "
                           "cus_inv_car_value = :car, cus_inv_accesrs_value = :acc, cus_firm_flag = :firm, "
                           "cus_sale_type = :sale, retail_date = coalesce(:rd, retail_date), imp_cc_memo = :m, usr_id "
                           "= :u, record_date = :now where id = :i"),
            {{"i", id},
             {"idt", srDate(memberOf(d, QStringLiteral("pcus_inv_date")), format)},
             {"inr", text(memberOf(d, QStringLiteral("pcus_inv_number"))).left(40)},
             {"car", decimalNumber(memberOf(d, QStringLiteral("pcus_inv_car_value")))},
             {"acc", decimalNumber(memberOf(d, QStringLiteral("pcus_inv_accesrs_value")))},
             {"firm", memberOf(d, QStringLiteral("pcus_firm_flag"))},
             {"sale", memberOf(d, QStringLiteral("pcus_sale_type"))},
             {"rd", retail},
             {"m", memo},
             {"u", memberOf(d, QStringLiteral("pusr_id"))},
             {"now", ServerNowText()}});
    return id;
}

// The expected sales: every vehicle delivered to the dealer and not yet sold, with the
// dealer's forecast where one was entered.
QJsonValue srExpectedSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The list is driven by the delivered vehicles and not by the forecasts: the forecast is left
    // joined, so a vehicle without one still appears, with id 0 and no dealer data.
    const QJsonObject d = p.at(0).toObject();
    const QJsonValue dealer = srSearchedDealer(db, ctx, d);
    QStringList where{QStringLiteral("r.report_type = 'S'"), QStringLiteral("r.retail_date is null")};
    QJsonArray binds;
    if (!dealer.isNull()) {
        where << QStringLiteral("r.cus_id = :cus");
        srBind(binds, "cus", dealer);
    }
    srNumberFilters(d, "r", where, binds);
    // The two status labels and the demo programme name are sent by the client and bound as they
    // are; the query uses each label twice, for the importer's status and for the dealer's.
    for (const char *name : {"pon_stock", "pcontacted", "pprog_demo"})
        srBind(binds, name, text(memberOf(d, QLatin1String(name))));
    // The two statuses are numbered differently. The importer's customer_status uses 0 for stock
    // and anything else for contracted, while the dealer's dlr_customer_status uses 1 for stock
    // and 2 for contracted, so the case expressions must not be swapped or merged.
    const QJsonValue items = db.executeQuery(
        QStringLiteral(
            "select coalesce(e.id, 0) id, r.basic_data_id, r.order_no, r.vin, r.customer_status, r.site_id, "
            "s.site_name, r.model, r.model_year, r.design, r.car_type, r.motor, r.color, case r.customer_status when "
            "0 then :pon_stock else :pcontacted end customer_status_name, r.perform_date, u.cus_link_name "
            "salesman_usr_name, null gate_release_date, null expected_arrival_date, e.vhc_location_name, "
            "coalesce(r.program_name, case r.special_program when 'y' then :pprog_demo end) program_name, "
            "e.dlr_customer_status, case e.dlr_customer_status when 1 then :pon_stock when 2 then :pcontacted end "
            "dlr_customer_status_name, e.dlr_vegszerzodes_date, e.dlr_expected_release_date, "
            "e.dlr_expected_release_memo, e.contract_dealer_usr_id, e.manual, coalesce(e.report_head_id, 0) "
            "report_head_id from yrc_ncar_sell_report r left join yrc_ncar_expected_sell_report e on "
            "e.basic_data_id = r.basic_data_id left join yrc_imp_site s on s.site_id = r.site_id left join "
            "yrc_imp_user u on u.cus_link_id = e.contract_dealer_usr_id where %1 order by s.site_name, "
            "r.perform_date, r.id")
            .arg(where.join(QStringLiteral(" and "))),
        binds);
    // Type E belongs to the heads written by srExpectedHeadWrite; they share the head table with
    // the sale reports but never mix with them in a list.
    return QJsonObject{{QStringLiteral("items"), items},
                       {QStringLiteral("heads"), srHeads(db, QStringLiteral("E"), dealer)}};
}

// The dealer confirms its open forecasts in one head; nothing open, nothing written.
QJsonValue srExpectedHeadWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Follows the same steps as srCloseRows on the forecast table, with two differences: it needs
    // a dealer status in place of a retail date, and finding nothing open is a normal, empty
    // answer and not a refusal.
    const QJsonObject d = p.at(0).toObject();
    const qint64 customer = srOwnDealer(db, ctx, d);
    const QString open = QStringLiteral("cus_id = :c and coalesce(report_head_id, 0) <= 0 and dlr_customer_status "
                                        "is not null");
    if (firstRow(db, QStringLiteral("select 1 x from yrc_ncar_expected_sell_report where ") + open, {{"c", customer}})
            .isEmpty())
        return QJsonObject{};
    // The key has to come from the head table that the sale reports use as well. srHeads counts
    // rows of both tables by this number, so a separate numbering would add up unrelated rows.
    const qint64 head = nextKey(db, "yrc_ncar_sell_report_head", "report_head_id");
    execute(db,
            QStringLiteral("insert into yrc_ncar_sell_report_head (report_head_id, report_type, cus_id, site_id, "
                           "report_date, report_user) values (:h, 'E', :c, (select site_id from yrc_account where "
                           "cus_id = :c limit 1), :now, :u)"),
            {{"h", head}, {"c", customer}, {"now", ServerNowText()}, {"u", memberOf(d, QStringLiteral("pusr_id"))}});
    // The rows are stamped after the head exists, with the condition that was checked above. From
    // then on srExpectedWrite refuses to change these forecasts.
    execute(db, QStringLiteral("update yrc_ncar_expected_sell_report set report_head_id = :h where ") + open,
            {{"h", head}, {"c", customer}});
    return QJsonObject{};
}

// ---- The vehicles' documents and claims.

const char kDocStaging[] = "qiro_connect/ncar_documents_tmp/";

// A file name of the staging folder: the server's GUID, never a path.
QString srStagedName(const QString &guid)
{
    // The GUID comes from the client and becomes part of a file name, so every form that could
    // point outside the staging folder is refused: either kind of separator, a leading dot, which
    // also covers "..", and a zero character. An empty one would name the folder itself.
    if (guid.isEmpty() || guid.contains(u'/') || guid.contains(u'\\') || guid.startsWith(u'.') || guid.contains(u'\0'))
        srRefuse(QStringLiteral("Érvénytelen fájlazonosító."));
    return QLatin1String(kDocStaging) + guid;
}

// The vehicle of a document call: one the importer delivered to the logged-in dealer (any
// dealer's on the importer's own system).
qint64 srDocumentVehicle(Database &db, RpcContext &ctx, const QString &vehicle)
{
    // Decides access to a vehicle's documents and returns the dealer the vehicle belongs to. The
    // newest report row settles that dealer, so a vehicle reported again for another dealer
    // follows the later one.
    const qint64 own = integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id")));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select cus_id from yrc_ncar_sell_report where basic_data_id = :b order by id desc"),
        {{"b", vehicle}});
    if (row.isEmpty())
        srRefuse(QStringLiteral("A jármű nem található: %1").arg(vehicle));
    const qint64 dealer = integer(row.value(QStringLiteral("cus_id")));
    // A vehicle of another dealer is not refused outright: the call goes on if srImporterSide
    // accepts this installation, and otherwise ends there with its message.
    if (dealer != own) {
        srImporterSide(db, ctx);
    }
    // On the importer's system this can differ from the caller's own dealer, which is why
    // srWriteDocument files the document under this value.
    return dealer;
}

// Gives one of two lists from the same filters: a row per vehicle with the number of its
// documents, or, with byItem, a row per document. The vehicle columns are shared between the two.
QJsonValue srDocumentReport(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    const QJsonValue dealer = srSearchedDealer(db, ctx, d);
    const bool byItem = text(memberOf(d, QStringLiteral("byItem"))) == QLatin1String("y");
    // Keeps only the newest report row of each vehicle. Without it a vehicle reported twice would
    // be listed twice, and in the other form each of its documents would be repeated.
    QStringList where{QStringLiteral("r.id = (select max(x.id) from yrc_ncar_sell_report x where x.basic_data_id = "
                                     "r.basic_data_id)")};
    QJsonArray binds;
    if (!dealer.isNull()) {
        where << QStringLiteral("r.cus_id = :cus");
        srBind(binds, "cus", dealer);
    }
    srDateFilter(d, format, "r.perform_date", "pfrom_date", "pto_date", nullptr, where, binds);
    srNumberFilters(d, "r", where, binds);
    // The send range: the documents' dates; "not given" asks for vehicles without any.
    const QString sent = QStringLiteral("(select max(c.create_date) from yrc_ncar_document c where c.basic_data_id = "
                                        "r.basic_data_id and c.deleted is null)");
    // By document the range applies to each document's own date; by vehicle it applies to the
    // latest one. With documents of 3 and 20 May and a range of 1 to 10 May, the first form lists
    // the early document and the second leaves the vehicle out. The byte array is a named variable
    // so that its characters still exist when srDateFilter reads them.
    const QByteArray sentColumn = byItem ? QByteArray("doc.create_date") : sent.toLatin1();
    srDateFilter(d, format, sentColumn.constData(), "psend_from", "psend_to", "psend_chk", where, binds);
    srBind(binds, "pprog_demo", text(memberOf(d, QStringLiteral("pprog_demo"))));
    const QString vehicle = QStringLiteral(
        "r.basic_data_id, r.order_no, r.vin, r.customer_status, s.site_name, r.model, r.model_year, r.design, "
        "r.car_type, r.motor, r.color, r.perform_date, coalesce(r.program_name, case r.special_program when 'y' then "
        ":pprog_demo end) program_name, r.retail_date, r.retail_date first_install_date");
    const QString from = QStringLiteral("from yrc_ncar_sell_report r left join yrc_imp_site s on s.site_id = r.site_id");
    // The count and the send filter both skip deleted documents, so a vehicle whose documents were
    // all deleted shows zero and also counts as one without any.
    if (!byItem)
        return db.executeQuery(
            QStringLiteral("select %1, (select count(*) from yrc_ncar_document c where c.basic_data_id = "
                           "r.basic_data_id and c.deleted is null) doc_number %2 where %3 order by s.site_name, "
                           "r.perform_date, r.id")
                .arg(vehicle, from, where.join(QStringLiteral(" and "))),
            binds);
    // The documents are inner joined, so vehicles without one do not appear in this form. Type and
    // account are left joined, and a document whose type or sender is unknown is still listed.
    return db.executeQuery(
        QStringLiteral("select %1, doc.id doc_id, doc.file_guid, doc.file_extension, doc.file_name, "
                       "t.descrtiption file_type_desc, doc.create_date doc_create_date, coalesce(a.username, "
                       "cast(doc.usr_id as text)) doc_usr %2 join yrc_ncar_document doc on doc.basic_data_id = "
                       "r.basic_data_id and doc.deleted is null left join yrc_file_type t on t.code_id = "
                       "doc.file_type_id left join yrc_account a on a.userid = doc.usr_id where %3 order by "
                       "s.site_name, r.perform_date, r.id, doc.create_date, doc.id")
            .arg(vehicle, from, where.join(QStringLiteral(" and "))),
        binds);
}

QJsonValue srVehicleDocuments(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    const QString vehicle = text(memberOf(d, QStringLiteral("pncar_basic_data_id"))).trimmed();
    // Called for its check alone: it refuses an unknown vehicle or one the caller may not see
    // before the documents are queried by vehicle id only.
    srDocumentVehicle(db, ctx, vehicle);
    const bool deleted = text(memberOf(d, QStringLiteral("pdeleted"))) == QLatin1String("y");
    // Asking for deleted documents removes the condition and does not reverse it, so the list then
    // holds the live and the deleted ones together, told apart by the deleted column.
    return db.executeQuery(
        QStringLiteral("select doc.id, doc.file_guid, doc.file_name, doc.file_extension, t.descrtiption "
                       "file_type_desc, coalesce(a.username, cast(doc.usr_id as text)) user_name, doc.create_date, "
                       "doc.deleted from yrc_ncar_document doc left join yrc_file_type t on t.code_id = "
                       "doc.file_type_id left join yrc_account a on a.userid = doc.usr_id where doc.basic_data_id = "
                       ":b%1 order by doc.create_date, doc.id")
            .arg(deleted ? QString() : QStringLiteral(" and doc.deleted is null")),
        bindList({{"b", vehicle}}));
}

// The dealer's upload of the staging folder becomes the document's record; the staged
// copy is removed.
QJsonValue srWriteDocument(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    // All checks on the user, the vehicle, the GUID, the type and the name come before the file is
    // read, so a refused upload leaves both the table and the staged file as they were.
    const QJsonObject d = p.at(0).toObject();
    const QJsonObject account = importerPortalAccount(db, ctx);
    if (integer(memberOf(d, QStringLiteral("pusr_id"))) != integer(account.value(QStringLiteral("userid"))))
        srRefuse(QStringLiteral("Más felhasználó nevében nem küldhető dokumentum."));
    const QString vehicle = text(memberOf(d, QStringLiteral("pncar_basic_data_id"))).trimmed();
    const qint64 dealer = srDocumentVehicle(db, ctx, vehicle);
    const QString guid = text(memberOf(d, QStringLiteral("pfile_guid"))).trimmed();
    // Building the staged name also validates the GUID, so this has to stand before the first call
    // to the file store.
    const QString staged = srStagedName(guid);
    const qint64 type = integer(memberOf(d, QStringLiteral("pfile_type_id")));
    if (firstRow(db, QStringLiteral("select 1 x from yrc_file_type where code_id = :t"), {{"t", type}}).isEmpty())
        srRefuse(QStringLiteral("Ismeretlen dokumentum típus: %1").arg(type));
    // Only the name of the dealer's file, never its folder.
    const QString name = text(memberOf(d, QStringLiteral("pfile_name"))).section(u'/', -1).section(u'\\', -1);
    // Cutting at the last separator of either kind turns "C:\scans\bill.pdf" into "bill.pdf". A
    // path that ends in a separator leaves nothing, and this catches it.
    if (name.isEmpty())
        srRefuse(QStringLiteral("Hiányzó fájlnév."));
    if (!files.exists(staged))
        srRefuse(QStringLiteral("A feltöltött fájl nem található: %1").arg(staged));
    const QByteArray data = files.read(staged);
    // The extension starts after the last dot, and only a dot beyond the first character counts:
    // "bill.pdf" gives "pdf" and "a.tar.gz" gives "gz", while "readme" and ".pdf" give an empty
    // extension.
    const int dot = name.lastIndexOf(u'.');
    // The content is kept in the row itself as Base64 text, and srGetDocument decodes it the same
    // way, so the two have to change together. The user id is taken from the account, the dealer
    // from the vehicle.
    execute(db,
            QStringLiteral("insert into yrc_ncar_document (id, basic_data_id, cus_id, file_guid, file_name, "
                           "file_extension, file_type_id, file_data, usr_id, create_date) values (:i, :b, :c, :g, :n, "
                           ":e, :t, :data, :u, :now)"),
            {{"i", nextKey(db, "yrc_ncar_document", "id")},
             {"b", vehicle},
             {"c", dealer},
             {"g", guid},
             {"n", name.left(255)},
             {"e", dot > 0 ? name.mid(dot + 1).left(20) : QString()},
             {"t", type},
             {"data", QString::fromLatin1(data.toBase64())},
             {"u", account.value(QStringLiteral("userid"))},
             {"now", ServerNowText()}});
    // The staged copy goes only after the insert, since until then it is the one place this
    // function can read the content from.
    files.remove(staged);
    return QJsonObject{};
}

// Finds a document by the given column and then checks its vehicle, so holding an id or a GUID is
// not enough to reach it. The column name goes straight into the SQL and has to stay a literal
// from the code; the value is bound. Deleted documents are found as well.
QJsonObject srDocument(Database &db, RpcContext &ctx, const char *key, const QJsonValue &value)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select id, basic_data_id, file_guid, file_data, deleted from yrc_ncar_document where %1 = :v")
            .arg(QLatin1String(key)),
        {{"v", value}});
    if (row.isEmpty())
        srRefuse(QStringLiteral("A dokumentum nem található."));
    srDocumentVehicle(db, ctx, text(row.value(QStringLiteral("basic_data_id"))));
    return row;
}

// Marks the document as deleted and keeps the row with its content, so srVehicleDocuments can
// still show it on request.
QJsonValue srDeleteDocument(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    if (integer(memberOf(d, QStringLiteral("pusr_id"))) !=
        integer(importerPortalAccount(db, ctx).value(QStringLiteral("userid"))))
        srRefuse(QStringLiteral("Más felhasználó nevében nem törölhető dokumentum."));
    const QJsonObject row = srDocument(db, ctx, "id", integer(memberOf(d, QStringLiteral("pid"))));
    // The condition on deleted makes a repeated call harmless: the second one changes no row, and
    // the user and time of the first deletion are kept.
    execute(db,
            QStringLiteral("update yrc_ncar_document set deleted = 'y', delete_usr_id = :u, delete_date = :now where id "
                           "= :i and deleted is null"),
            {{"u", memberOf(d, QStringLiteral("pusr_id"))}, {"now", ServerNowText()}, {"i", row.value(QStringLiteral("id"))}});
    return QJsonObject{};
}

// Puts the document's file into the staging folder under its GUID.
QJsonValue srGetDocument(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    const QString guid = text(memberOf(p.at(0).toObject(), QStringLiteral("pfile_guid"))).trimmed();
    // The result is dropped on purpose. The call refuses a malformed GUID before it is looked up
    // or used as a file name for the write, which gets the folder and the name separately and so
    // does not pass through this check.
    srStagedName(guid);
    const QJsonObject row = srDocument(db, ctx, "file_guid", guid);
    // The stored text is the Base64 form written by srWriteDocument; it is decoded on the way to
    // the staging folder, where the client's upload lay as plain bytes too.
    const QString data = text(row.value(QStringLiteral("file_data")));
    // A record without its file leaves nothing staged (an earlier copy goes too): the client
    // says the file is missing.
    if (data.isEmpty())
        files.remove(srStagedName(guid));
    else
        files.write(QLatin1String(kDocStaging), guid, QByteArray::fromBase64(data.toLatin1()));
    return QJsonObject{};
}

QJsonValue srDocumentTypes(Database &db, RpcContext &ctx, const QJsonArray &)
{
    // The types are the same for every dealer, so the account is needed only as proof that the
    // caller has one.
    importerPortalAccount(db, ctx);
    // The column name descrtiption is used with this spelling in every query on the table here, so
    // it has to be kept as it stands.
    return db.executeQuery(QStringLiteral("select code_id, descrtiption from yrc_file_type order by descrtiption"), {});
}

// The claims of one vehicle are the new-vehicle stock's (connectclient.YRCNcarClaims).
const char *const kSrClaimColumns =
    "c.recording_date, c.description, c.netto_price, c.status, c.netto_price_fact, c.plan_performance_date, "
    "c.fact_performance_date, c.last_modify_date";

// Lists the claims of the caller's own dealer only; unlike the searches, it has no importer's
// view. The check refuses a foreign id, and the query then uses the account's id.
QJsonValue srAllClaims(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 own = integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id")));
    if (integer(memberOf(p.at(0).toObject(), QStringLiteral("pcus_id"))) != own)
        srRefuse(QStringLiteral("Más kereskedő adatai nem kérhetők le."));
    // The vehicle data comes from the newest report row of each claim's vehicle, so several report
    // rows do not multiply a claim. A claim whose vehicle has no report row is still listed,
    // without vehicle data.
    return db.executeQuery(
        QStringLiteral("select c.id, r.vin vin_number, r.model, r.design, r.car_type type, r.motor, r.color, null "
                       "carpet, r.model_year, %1, r.cus_inv_date d_inv_date, r.cus_inv_number d_inv_number, case "
                       "r.customer_status when 0 then 'Raktár' else 'Szerződéses' end d_status, c.salesman_name from "
                       "yrc_ncar_claim c left join yrc_ncar_sell_report r on r.id = (select max(x.id) from "
                       "yrc_ncar_sell_report x where x.basic_data_id = c.basic_data_id) where c.cus_id = :c order by "
                       "c.recording_date, c.id")
            .arg(QLatin1String(kSrClaimColumns)),
        bindList({{"c", own}}));
}

// ---- The showroom traffic and the Salesforce log.

QJsonValue srShowroomSearch(Database &db, RpcContext &ctx, const QJsonArray &p, bool importer)
{
    // Serves both sides with one query. The flag is set by the two wrappers and not read from the
    // document, so a caller cannot choose the importer's view through the dealer's method.
    const QJsonObject d = p.at(0).toObject();
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    QStringList where{QStringLiteral("1 = 1")};
    QJsonArray binds;
    if (importer) {
        // The importer sees what the dealers sent.
        srImporterSide(db, ctx);
        where << QStringLiteral("t.send_date is not null");
    } else {
        where << QStringLiteral("t.cus_id = :cus");
        // The dealer's condition uses the account's id directly. No dealer member is read from the
        // document, so there is nothing to compare it with.
        srBind(binds, "cus", integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id"))));
    }
    srDateFilter(d, format, "t.ofer_date", "pofer_from", "pofer_to", nullptr, where, binds);
    srDateFilter(d, format, "t.send_date", "psend_from", "psend_to", "psended_chk", where, binds);
    for (const char *name : {"pcustype_fo", "pcustype_fop", "pcustype_po"})
        srBind(binds, name, text(memberOf(d, QLatin1String(name))));
    return db.executeQuery(
        QStringLiteral("select t.id, t.cus_code, case t.cus_firm_flag when 0 then :pcustype_fo when 1 then "
                       ":pcustype_fop when 2 then :pcustype_po end cus_firm_name, s.site_name, t.ofer_user_name, "
                       "t.ofer_date, t.model, t.design, t.car_type, t.motor, t.color, t.disc_price_netto, "
                       "t.disc_price_brutto, t.send_date from yrc_showroom_traffic t left join yrc_imp_site s on "
                       "s.site_id = t.site_id where %1 order by t.ofer_date, t.id")
            .arg(where.join(QStringLiteral(" and "))),
        binds);
}

QJsonValue srShowroomDealer(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    return srShowroomSearch(db, ctx, p, false);
}

QJsonValue srShowroomImporter(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    return srShowroomSearch(db, ctx, p, true);
}

// Sends every offer of the dealer not sent yet.
QJsonValue srShowroomSend(Database &db, RpcContext &ctx, const QJsonArray &)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    // Setting the send date is the whole of the sending: the importer's search shows rows that
    // have one. Offers sent earlier are left out of the update and keep their original date and
    // sender.
    execute(db,
            QStringLiteral("update yrc_showroom_traffic set send_date = :now, send_usr_id = :u where cus_id = :c and "
                           "send_date is null"),
            {{"now", ServerNowText()},
             {"u", account.value(QStringLiteral("userid"))},
             {"c", account.value(QStringLiteral("cus_id"))}});
    return QJsonObject{};
}

// For members that carry an ISO day and not the client's short format, so srDate does not fit
// here. The first ten characters are read: "2024-05-03T08:00:00" gives 3 May 2024. The day is
// required, and an empty member is refused like a malformed one.
QDate srIsoDay(const QJsonObject &d, const char *name)
{
    const QDate day = QDate::fromString(text(memberOf(d, QLatin1String(name))).left(10), Qt::ISODate);
    if (!day.isValid())
        srRefuse(QStringLiteral("Érvénytelen dátum: %1").arg(text(memberOf(d, QLatin1String(name)))));
    return day;
}

// Asks only for a logged-in user, since the log does not depend on an importer account. Both days
// of the range are included, because the times are dropped on each side of the comparison.
QJsonValue srSalesforceLog(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    if (ctx.session.userId <= 0)
        srRefuse(QStringLiteral("Nincs bejelentkezett felhasználó."));
    const QJsonObject d = p.at(0).toObject();
    // An entry counts as bad when it has no sent date, whether or not an error was recorded for
    // it.
    const bool onlyBad = text(memberOf(d, QStringLiteral("ponly_bad"))) == QLatin1String("y");
    return db.executeQuery(
        QStringLiteral("select l.id, l.create_date, l.organization__c, l.type, l.object, l.salesforce_id, "
                       "l.qiro_id__c, l.doc, l.start_date, l.sent_date, l.error_date, l.error, coalesce(u.displayname, u.username) user_name "
                       "from yrc_sf_log l left join users u on u.user_id = l.usr_id where date(l.create_date) >= date(:f) "
                       "and date(l.create_date) <= date(:t)%1 order by l.create_date, l.id")
            .arg(onlyBad ? QStringLiteral(" and l.sent_date is null") : QString()),
        bindList({{"f", voucherDayText(srIsoDay(d, "pdate_from"))}, {"t", voucherDayText(srIsoDay(d, "pdate_to"))}}));
}

// The stand-in's Salesforce takes a resent entry at once.
QJsonValue srSalesforceResend(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    if (ctx.session.userId <= 0)
        srRefuse(QStringLiteral("Nincs bejelentkezett felhasználó."));
    const qint64 id = integer(memberOf(p.at(0).toObject(), QStringLiteral("pid")));
    // Checked first because an update of an unknown id would change no row and the call would
    // still look successful.
    if (firstRow(db, QStringLiteral("select 1 x from yrc_sf_log where id = :i"), {{"i", id}}).isEmpty())
        srRefuse(QStringLiteral("A napló sora nem található: %1").arg(id));
    // Filling the sent date and clearing the error date takes the entry off the list of bad ones.
    // The user who asked for the resend replaces the one stored before.
    execute(db,
            QStringLiteral("update yrc_sf_log set start_date = :now, sent_date = :now, error_date = null, error = "
                           "'OK', usr_id = :u where id = :i"),
            {{"now", ServerNowText()}, {"u", ctx.session.userId}, {"i", id}});
    return QJsonObject{};
}

// ---- The manufacturer's Siebel CRM rows and the Vista order import.

void srSessionUser(const RpcContext &ctx)
{
    // Shared guard of the CRM and Vista calls below. They work for any logged-in user the
    // registration lets through and do not look up an importer account.
    if (ctx.session.userId <= 0)
        srRefuse(QStringLiteral("Nincs bejelentkezett felhasználó."));
}

// The rows of the visits of the period: the ones sent already, or the ones still to send.
QJsonValue srSiebelReport(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Answers every column of the CRM's row format; those with no stored value are selected as
    // null under their names, so the shape of the row stays fixed. The visit's day stands for both
    // its opening and its closing date.
    srSessionUser(ctx);
    const QJsonObject d = p.at(0).toObject();
    const bool sent = text(memberOf(d, QStringLiteral("psended_to"))) == QLatin1String("y");
    // The one inserted word turns the condition into "is not null" for sent rows or leaves "is
    // null" for the waiting ones, so each undeleted row of the period falls into exactly one of
    // the two lists.
    return db.executeQuery(
        QStringLiteral(
            "select record_id, wkf_id, adate, ronumber, pdp, send_date, send_usr_name, deleted, resultcode, "
            "errormessage, logid, firstname, lastname, emailaddress, mobilephone, null homephone, null workphone, "
            "null gender, null dateofbirth, streetaddress, null housenumber, postcode, null region, city, 'HU' "
            "country, marketingagreement, vin, reginumber, modeldescription, null relationtype, servicetype, "
            "dealercode, adate opendate, adate closedate, null mainopcode, null mainopdescription, 'K' mileagetype, "
            "mileage, null codekm, null cplaborhours, cplaboramount, cppartsamount, null cpmiscamount, null "
            "wplaborhours, null wplaboramount, null wppartsamount, null wpmiscamount, null iplaborhours, null "
            "iplaboramount, null ippartsamount, null ipmiscamount, null cwi, marketingagreement opt_in_marketing, "
            "null opt_in_profiling, null opt_in_email, null opt_in_mail, null opt_in_phone, null opt_in_messenger, "
            "null consentupdateddate from hyundai_siebel_crm where deleted is null and date(adate) >= date(:f) and "
            "date(adate) <= date(:t) and send_date is %1 null order by adate, record_id")
            .arg(sent ? QStringLiteral("not") : QString()),
        bindList({{"f", voucherDayText(srIsoDay(d, "pdate_from"))}, {"t", voucherDayText(srIsoDay(d, "pdate_to"))}}));
}

// Fetches just the fields the two writers need for their checks and refuses an unknown record, so
// callers can use the result without testing for an empty one.
QJsonObject srSiebelRow(Database &db, qint64 record)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select record_id, wkf_id, pdp, send_date from hyundai_siebel_crm where record_id = :r"),
        {{"r", record}});
    if (row.isEmpty())
        srRefuse(QStringLiteral("A sor nem található: %1").arg(record));
    return row;
}

// The permission of a row not sent yet.
QJsonValue srSiebelSetPdp(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    srSessionUser(ctx);
    const QJsonObject d = p.at(0).toObject();
    const QJsonObject row = srSiebelRow(db, integer(memberOf(d, QStringLiteral("record_id"))));
    const QString pdp = text(memberOf(d, QStringLiteral("pdp")));
    // The document names both the row and its worksheet, and the two have to agree, so a
    // permission is not stored on a row that belongs to a different worksheet.
    if (integer(row.value(QStringLiteral("wkf_id"))) != integer(memberOf(d, QStringLiteral("wkf_id"))))
        srRefuse(QStringLiteral("A munkalap nem ehhez a sorhoz tartozik."));
    // Only the capital letters Y and N are accepted. srSiebelSend compares with exactly "Y", so a
    // small letter stored here would count as no permission.
    if (pdp != QLatin1String("Y") && pdp != QLatin1String("N"))
        srRefuse(QStringLiteral("Érvénytelen engedély: %1").arg(pdp));
    // A sent row is fixed. One that was refused on sending has no send date, so its permission can
    // still be changed and the row sent again.
    if (isSet(row.value(QStringLiteral("send_date"))))
        srRefuse(QStringLiteral("Az elküldött sor nem módosítható."));
    execute(db, QStringLiteral("update hyundai_siebel_crm set pdp = :p where record_id = :r"),
            {{"p", pdp}, {"r", row.value(QStringLiteral("record_id"))}});
    return QJsonObject{};
}

// The stand-in's CRM takes a permitted row and refuses one without the permission.
QJsonValue srSiebelSend(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Decides the outcome from the stored permission, writes it to the row and returns the same
    // values, so the client can update its line without a new query.
    srSessionUser(ctx);
    const QJsonObject row = srSiebelRow(db, integer(memberOf(p.at(0).toObject(), QStringLiteral("record_id"))));
    if (isSet(row.value(QStringLiteral("send_date"))))
        srRefuse(QStringLiteral("A sor már el lett küldve."));
    const QJsonObject user =
        firstRow(db, QStringLiteral("select coalesce(displayname, username) name from users where user_id = :u"),
                 {{"u", ctx.session.userId}});
    // Anything but "Y" counts as not permitted, including a row where the permission was never
    // set.
    const bool permitted = text(row.value(QStringLiteral("pdp"))) == QLatin1String("Y");
    const qint64 record = integer(row.value(QStringLiteral("record_id")));
    const QString now = ServerNowText();
    // A permitted record 57 is answered with result code 0, log id SBL-57 and the current time. A
    // refused one gets code 1, a message, no log id and a null send date.
    const QJsonObject answer{
        {QStringLiteral("errormessage"), permitted ? QString() : QStringLiteral("Nincs engedélyezve (PDP)")},
        {QStringLiteral("resultcode"), permitted ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("logid"), permitted ? QStringLiteral("SBL-%1").arg(record) : QString()},
        {QStringLiteral("send_usr_name"), text(user.value(QStringLiteral("name")))},
        {QStringLiteral("send_date"), permitted ? QJsonValue(now) : QJsonValue(QJsonValue::Null)}};
    // A refusal is stored too, with its code and message, but the send date stays null. The row
    // therefore remains among those waiting in srSiebelReport and passes the check above on the
    // next attempt.
    execute(db,
            QStringLiteral("update hyundai_siebel_crm set send_date = :sd, send_usr_name = :u, resultcode = :rc, "
                           "errormessage = :em, logid = :l where record_id = :r"),
            {{"sd", permitted ? QJsonValue(now) : QJsonValue(QJsonValue::Null)},
             {"u", answer.value(QStringLiteral("send_usr_name"))},
             {"rc", answer.value(QStringLiteral("resultcode"))},
             {"em", answer.value(QStringLiteral("errormessage"))},
             {"l", answer.value(QStringLiteral("logid"))},
             {"r", record}});
    return answer;
}

// One Vista record: stored under its order number; the answer names what happened.
QJsonValue srVistaImport(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Handles one record per call and answers with a text for that line. A missing order number is
    // reported as such a text and does not refuse the call, whereas a malformed date does.
    srSessionUser(ctx);
    const QJsonObject d = p.at(0).toObject();
    const QString order = text(memberOf(d, QStringLiteral("order_num"))).trimmed();
    if (order.isEmpty())
        return QStringLiteral("Hiányzó rendelésszám");
    // Separates a date that is absent from one that is wrong: a missing or empty member gives
    // null, which the update below reads as "keep the old one", and unreadable text is refused.
    const auto day = [&d](const char *name) -> QJsonValue {
        const QJsonValue v = memberOf(d, QLatin1String(name));
        if (v.isUndefined() || text(v).isEmpty())
            return QJsonValue::Null;
        const QDate parsed = QDate::fromString(text(v).left(10), Qt::ISODate);
        if (!parsed.isValid())
            srRefuse(QStringLiteral("Érvénytelen dátum: %1").arg(text(v)));
        return voucherDayText(parsed);
    };
    // Has to be asked before the statement below, because after it the order exists in either case
    // and the answer could no longer tell an update from an insert.
    const bool known =
        !firstRow(db, QStringLiteral("select 1 x from hyundai_vista_order where order_num = :o"), {{"o", order}})
             .isEmpty();
    // On a known order number the row is updated in place. Its dates change only when the new
    // record brings one, so a later file without a call-off date does not erase it, while vin and
    // position are always overwritten, even with blank text.
    execute(db,
            QStringLiteral("insert into hyundai_vista_order (order_num, vin, position, order_date, set_date, "
                           "date_call_off, usr_id, import_date) values (:o, :v, :p, :d, :s, :c, :u, :now) on "
                           "conflict (order_num) do update set vin = excluded.vin, position = excluded.position, "
                           "order_date = coalesce(excluded.order_date, order_date), set_date = "
                           "coalesce(excluded.set_date, set_date), date_call_off = coalesce(excluded.date_call_off, "
                           "date_call_off), usr_id = excluded.usr_id, import_date = excluded.import_date"),
            {{"o", order},
             {"v", text(memberOf(d, QStringLiteral("vin"))).left(20)},
             {"p", text(memberOf(d, QStringLiteral("position"))).left(40)},
             {"d", day("date")},
             {"s", day("set_date")},
             {"c", day("date_call_off")},
             {"u", ctx.session.userId},
             {"now", ServerNowText()}});
    return known ? QStringLiteral("Módosítva") : QStringLiteral("Felvéve");
}

// Connects the functions above to the names the clients call. Small helpers add the prefix and the
// access rule for each group, so a new method goes through the helper that matches who may call
// it.
void setupImporterSaleReports(AppServer &server)
{
    Database &db = server.database();
    // The text given to byData names what the access depends on; the functions registered this way
    // each look up the caller's account themselves, and a new one has to do the same. The function
    // pointer is copied into the handler, while the database is held by reference and has to
    // outlive it.
    const auto method = [&server, &db](const char *name, QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name),
                              byData("the caller's importer-connection account and the dealer it acts for"),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    method("YRCDealerNcarUsers", &srUsers);
    method("YRCDealerNcarGetDatasForPrecontract", &srPrecontractData);
    method("YRCDealerNcarExpectedSellReportWrite", &srExpectedWrite);
    method("YRCDealerNcarSellReportWrite", &srSaleWrite);
    method("YRCDealerNcarSellReportNcarDatas", &srDealerVehicle);
    // Both report windows use the same lookup, as the dealer's own deal of a vehicle does not
    // depend on the report type.
    method("YRCDealerNcarSellCCReportNcarDatas", &srDealerVehicle);
    method("YRCDealerNcarSellReport", &srSellSearch);
    method("YRCDealerNcarSellReportHeadWrite", &srSellHeadWrite);
    method("YRCDealerNcarSellCCReport", &srSellCCSearch);
    method("YRCDealerNcarSellCCReportHeadWrite", &srSellCCHeadWrite);
    method("YRCDealerNcarSellCCReportWrite", &srSellCCWrite);
    method("YRCDealerNcarExpectedSellReport", &srExpectedSearch);
    method("YRCDealerNcarExpectedSellReportHeadWrite", &srExpectedHeadWrite);
    // Same shape as the helper above but under the connectserver prefix. This allows one method
    // name on both sides: YRCNcarShowroomTrafficReport leads to the dealer's search with one
    // prefix and to the importer's with the other.
    const auto importer = [&server, &db](const char *name,
                                         QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        server.registerMethod(QStringLiteral("connectserver.") + QLatin1String(name),
                              byData("the importer's own system and the caller's importer-connection account"),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    method("YRCDealerDocumentReport", &srDocumentReport);
    method("YRCDealerDocumentDocumentsForVHC", &srVehicleDocuments);
    method("YRCDealerDocumentDeleteDocument", &srDeleteDocument);
    method("YRCGetDealerDocumentTypes", &srDocumentTypes);
    method("YRCNcarClaimsAll", &srAllClaims);
    FileStore &files = server.files();
    // A separate helper for the two calls that move file content, because their functions take the
    // file store as an additional parameter.
    const auto withFiles = [&server, &db, &files](const char *name, QJsonValue (*fn)(Database &, FileStore &,
                                                                                        RpcContext &, const QJsonArray &)) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name),
                              byData("the caller's importer-connection account and the dealer it acts for"),
                              [&db, &files, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, files, ctx, p); });
    };
    withFiles("YRCDealerDocumentWriteDocument", &srWriteDocument);
    withFiles("YRCDealerDocumentGetDocument", &srGetDocument);
    method("YRCNcarShowroomTrafficReport", &srShowroomDealer);
    method("YRCSendNcarShowroomTrafficReport", &srShowroomSend);
    server.registerMethod(QStringLiteral("connectclient.sfLog"), anyUser(AnyUser::Lookup, "the Salesforce log of the connection"),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return srSalesforceLog(db, ctx, p); });
    // A resend hands the dealer's data to the importer's Salesforce once more: the right of
    // the data export to the receiving organisation.
    server.registerMethod(QStringLiteral("connectclient.sfLogResend"), anyRightOf({"exporting"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return srSalesforceResend(db, ctx, p); });
    importer("YRCNcarShowroomTrafficReport", &srShowroomImporter);
    // The Hyundai windows stand under the maker's part import menu item, which asks the
    // right of the maker's imports.
    const auto plain = [&server, &db](const char *name,
                                      QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        // These names are complete, so no prefix is added. The access here rests on a user right
        // and not on an importer account, which fits functions that check only the session.
        server.registerMethod(QLatin1String(name), anyRightOf({"edifact_importing"}),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    plain("hyundai_siebel_crm_interface.get_report_data", &srSiebelReport);
    plain("hyundai_siebel_crm_interface.set_pdp", &srSiebelSetPdp);
    plain("hyundai_siebel_crm_interface.send_report_data", &srSiebelSend);
    plain("VehicleInterface.import_hyundai_excel_vista", &srVistaImport);
    importer("YRCDealerNcarSellReportFinalize", &srSellFinalize);
    importer("YRCDealerNcarSellReportBack", &srSellBack);
    importer("YRCDealerNcarSellCCReportFinalize", &srSellCCFinalize);
    importer("YRCDealerNcarSellCCReportBack", &srSellCCBack);
}

} // namespace

// Ties the area's name to its setup function. The object is defined at namespace scope, so its
// constructor runs during the program's static initialisation, before there is a server to pass to
// the function.
const AreaRegistration importerSaleReportsArea("interfaces.importer_sale_reports", &setupImporterSaleReports);

} // namespace qiro::server
