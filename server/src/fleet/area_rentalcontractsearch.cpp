// The register of rental contracts and lends: RentcarInterface.get_fa_contract_list takes
// the names of the columns the client shows and one document of filter values, and answers
// one row per lend (a contract without lends gives one row of its own). Only the columns
// of the fixed list below can be asked for, and every filter reaches the statement as a
// bound value or as a number the server parsed itself, never as the client's text.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>

namespace qiro::server {

namespace {

// Throws with the number -20900 both in the text prefix and as the error's code. Because it never
// returns, callers go on without an else: csList uses the found map entry right after its check,
// and csIds reads the captures right after the match test.
[[noreturn]] void csRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// Maps each column name a client may ask for to the SQL expression that yields it. The expressions
// lean on the aliases of the statement in csList (c contract, l lend, a asset, cu customer, dr
// driver, b borrow type) and on its :lang bind, so renaming an alias there breaks entries here.
// Other tables are read through scalar subqueries, which keep one row per lend where a join could
// multiply it.
const std::map<QString, QString> &csColumns()
{
    // Built on the first call and shared afterwards, so the find and end iterators that csList
    // takes from two separate calls belong to the same map. Keys must be upper case, since the
    // requested name is upper-cased before the lookup.
    static const std::map<QString, QString> columns = {
        {"CONTRACT_NUMBER", "c.contract_number"},
        {"CONTRACT_DATE", "c.contract_date"},
        {"REZ_DATE", "l.start_date"},
        {"IN_DATE", "l.in_date"},
        {"OUT_DATE", "l.out_date"},
        {"EXP_DATE", "l.expected_date"},
        {"CUSTOMER", "cu.cus_name"},
        {"CONTACT", "(select x.cus_name from customer x where x.cus_id = c.contact_id)"},
        {"DRIVER", "dr.cus_name"},
        {"ASSET_NAME", "a.name"},
        {"SPZ", "(select max(v.lic_plate_num) from car v where v.car_guid = a.car_guid)"},
        {"STATE", "paramsname('FA_CONTRACT_STATE', :lang, c.contract_state_id)"},
        {"LEND_STATE", "paramsname('FA_LEND_STATE', :lang, l.lend_state_id)"},
        {"ASSET_GROUP", "paramsname('FA_ASSET_GROUP', :lang, l.asset_group_id)"},
        {"CONTRACT_PRICE_NETTO", "l.contract_price"},
        {"CONTRACT_PRICE_BRUTTO", "coalesce(l.contract_price, 0) + coalesce(l.contract_price_vat, 0)"},
        {"ALL_PRICE_NETTO", "coalesce(l.disc_price, 0) + coalesce((select sum(i.value) from fa_lend_item i where "
                            "i.lend_id = l.lend_id), 0)"},
        {"ALL_PRICE_BRUTTO", "coalesce(l.disc_price, 0) + coalesce(l.disc_price_vat, 0) + coalesce((select "
                             "sum(coalesce(i.value, 0) + coalesce(i.tax_value, 0)) from fa_lend_item i where "
                             "i.lend_id = l.lend_id), 0)"},
        {"REAL_ASSET_GROUP", "paramsname('FA_ASSET_GROUP', :lang, l.real_asset_group_id)"},
        {"BORROW_TYPE", "b.name"},
        {"BID_DATE", "c.bid_date"},
        {"CONTRACT_DAYS", "l.contract_days"},
        {"VIN", "(select max(v.vin_number) from car v where v.car_guid = a.car_guid)"},
        {"ASSET_KIND", "paramsname('FA_ASSET_KIND', :lang, a.asset_kind_id)"},
        {"PRICE_LIST", "paramsname('FA_PRICE_LIST', :lang, l.price_list_id)"},
        {"PRICE_TYPE", "(select paramsname('FA_PRICE_TYPE', :lang, p.price_type_id) from fa_price_value pv join "
                       "fa_price p on p.price_id = pv.price_id where pv.price_value_id = l.price_value_id)"},
        // No lend here keeps who made the bid.
        {"USR_BID", "get_user_name(c.bid_usr)"},
        {"USR_REZ", "get_user_name(l.res_usr)"},
        {"USR_CONTR", "get_user_name(c.contract_usr)"},
        {"USR_OUT", "get_user_name(l.out_usr_id)"},
        {"USR_IN", "get_user_name(l.in_usr_id)"},
        {"SITE_CONTRACT", "get_site_name(c.site_id)"},
        {"SITE_OUT", "get_site_name(l.out_site)"},
        {"SITE_IN", "get_site_name(l.in_site)"},
        {"KM_OUT", "l.km_out"},
        {"KM_IN", "l.km_in"},
        {"INVOICE_NETTO", "(select sum(t.netto) from fa_lend_inv f join inv_item t on t.invitem_id = f.inv_item_id "
                          "where f.lend_id = l.lend_id)"},
        {"INTERNAL_NETTO", "(select sum(t.netto) from fa_lend_int f join internal_voucher_item t on t.item_id = "
                           "f.intvoucher_item_id where f.lend_id = l.lend_id)"},
        {"INVOICE_NETTO_OTHER", "(select sum(r.inv_value) from fa_lend_inv f join invoice_received r on r.inv_guid = "
                                "f.inv_guid where f.lend_id = l.lend_id and f.inv_item_id is null)"},
        {"INTERNAL_NETTO_OTHER", "(select sum(t.value) from fa_lend_int f join internal_voucher_received v on "
                                 "v.voucher_guid = f.intv_guid join internal_voucher_received_item t on "
                                 "t.voucher_received_id = v.voucher_received_id where f.lend_id = l.lend_id and "
                                 "f.intvoucher_item_id is null)"},
        {"END_VOUCHER", "(select max(s.filing_prefix) from fa_lend_inv f join inv_item t on t.invitem_id = "
                        "f.inv_item_id join invoice s on s.inv_id = t.inv_id where f.lend_id = l.lend_id)"},
        {"CUS_APPROVAL", "coalesce(l.cus_approval, c.cus_approval)"},
        {"DRIVER_MEMO", "coalesce(l.driver_memo, c.driver_memo)"},
        {"OTHER_COSTCOVER", "(select cc.costcover_code || ' ' || coalesce(paramsname('COSTCOVER', :lang, "
                            "cc.costcover_id), cc.name) from costcover cc where cc.costcover_id = "
                            "coalesce(l.other_costcover_id, c.other_costcover_id))"},
        {"WKF_NUMBER", "(select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) from workform w where w.wkf_id = "
                       "l.wkf_id)"},
        {"LEND_NUMBER", "l.lend_number"},
    };
    return columns;
}

QString csText(const QJsonObject &f, const char *key)
{
    // Trimming makes a filter of blanks count as not set, because the callers test the result for
    // emptiness.
    return text(f.value(QString::fromLatin1(key))).trimmed();
}

bool csYes(const QJsonObject &f, const char *key)
{
    // Just "y" or "Y" switches an option on; a text such as "yes" or "1" leaves it off.
    return csText(f, key).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// A list of ids as numbers: a JSON array of numbers, or the "=5" / " IN (1,2)" form of the
// multi-select lookups. Anything else is refused rather than guessed at.
QList<qint64> csIds(const QJsonValue &v)
{
    // The order of the ids and any duplicates are kept. An empty array gives an empty list, which
    // the callers take as no filter, while an empty text fails the pattern below and is refused.
    QList<qint64> ids;
    if (v.isArray()) {
        for (const QJsonValue &x : v.toArray()) {
            const qint64 id = integer(x);
            // A zero is accepted when it came from a number or a text; a null or an object that
            // reads as zero is refused, so it can't slip in as an id.
            if (id == 0 && !(x.isDouble() || x.isString()))
                csRefuse(QStringLiteral("Hibás azonosító a szűrésben"));
            ids << id;
        }
        return ids;
    }
    // A lone number is taken as a list of one, with any fraction cut off: 5.9 becomes 5.
    if (v.isDouble()) {
        ids << qint64(v.toDouble());
        return ids;
    }
    // The first group catches the number after "=", the second the whole inside of the brackets. "
    // IN (1, 2)" leaves the first group empty and puts "1, 2" in the second, which is then split
    // into 1 and 2. "IN ()" doesn't match, as at least one number is required. The anchors at both
    // ends keep out any text before or after the list.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*(?:=\s*(-?\d+)|IN\s*\(\s*(-?\d+(?:\s*,\s*-?\d+)*)\s*\))\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A value that is neither array, number nor string turns into an empty text here and so ends
    // in the refusal.
    const QRegularExpressionMatch m = shape.match(v.toString());
    if (!m.hasMatch())
        csRefuse(QStringLiteral("Hibás azonosító lista a szűrésben: %1").arg(v.toString()));
    const QString list = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    for (const QString &s : list.split(u',', Qt::SkipEmptyParts))
        ids << s.trimmed().toLongLong();
    return ids;
}

QString csInList(const QList<qint64> &ids)
{
    // The result goes straight into the statement's text, e.g. 1 and 2 give "1,2". That holds only
    // while the elements are integers; texts must go through bind in csList instead. Both callers
    // leave out their condition when the list is empty.
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// The lend states now, as numbers, with the way they must hold on the contract's lends.
QString csNowStatus(const QJsonObject &f)
{
    // Returns a condition for the where clause, or an empty string when there is nothing to
    // restrict. The states come from NowStatus, the way they must hold from NowStatusType, and
    // NowAllItems decides whether a matching contract shows all its lends or just some of them.
    const QJsonValue statesValue = f.value(QStringLiteral("NowStatus"));
    if (statesValue.isUndefined() || statesValue.isNull())
        return QString();
    const QList<qint64> states = csIds(statesValue);
    if (states.isEmpty())
        return QString();
    const QString s = csInList(states);
    const QString type = csText(f, "NowStatusType");
    const bool allItems = csYes(f, "NowAllItems");
    // Counts over all undeleted lends of the contract through its own alias x, so the other
    // filters on l don't change the count.
    const QString matching = QStringLiteral("(select count(x.lend_id) from fa_lend x where x.contract_id = "
                                            "c.contract_id and x.deleted is null and x.lend_state_id in (%1))")
                                 .arg(s);
    const QString all = QStringLiteral("(select count(x.lend_id) from fa_lend x where x.contract_id = c.contract_id "
                                       "and x.deleted is null)");
    // Take a contract with lends in states 3 and 4 and a search for 3. With NowAllItems the count
    // is 1, so both lends are listed; without it the test is on the row itself and only the lend
    // in state 3 appears.
    if (type == u"One_and_more")
        return allItems ? matching + QStringLiteral(" > 0") : QStringLiteral("l.lend_state_id in (%1)").arg(s);
    // A lend without a state counts in the total but not among the matching ones, so it makes the
    // contract fail. A contract without lends passes, as 0 equals 0.
    if (type == u"All")
        return all + QStringLiteral(" = ") + matching;
    // Some lends match but not all. With states 3, 3, 4 and a search for 3 the counts are 3 and 2,
    // so the contract qualifies and NowAllItems lists all three lends.
    if (type == u"Not_all") {
        if (allItems)
            return all + QStringLiteral(" <> ") + matching + QStringLiteral(" and ") + matching +
                   QStringLiteral(" > 0");
        // Without NowAllItems only the lends outside the searched states are listed, in the
        // example the one in state 4. No comparison of the two counts is needed, since a contract
        // whose lends all match has no such row. A lend with a null state is not listed, because
        // "not in" gives null for it.
        return matching + QStringLiteral(" > 0 and l.lend_state_id not in (%1)").arg(s);
    }
    // Any other type adds no condition, even when states were given.
    return QString();
}

QDateTime csStamp(const QJsonObject &f, const char *key)
{
    // An empty filter returns an invalid QDateTime, which the caller reads as an open end; a text
    // that can't be parsed is refused instead. The day may be written with dots or dashes, but the
    // time must be there down to the seconds.
    const QString t = csText(f, key);
    if (t.isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        csRefuse(QStringLiteral("Hibás dátum a szűrésben: %1").arg(t));
    return d;
}

QJsonValue csList(Database &db, const QJsonArray &p)
{
    // The first parameter holds the column names, the second the filter document; a missing one
    // counts as empty. The select list, the conditions and the binds are collected side by side
    // and joined into one statement at the end.
    const QJsonArray fields = p.isEmpty() ? QJsonArray() : p.at(0).toArray();
    const QJsonObject f = p.size() > 1 ? p.at(1).toObject() : QJsonObject();
    // These columns come with every row whatever the client asks for. On a contract without lends
    // lend_id is null.
    QStringList select{QStringLiteral("c.contract_id"), QStringLiteral("l.lend_id"),
                       QStringLiteral("c.borrow_type_id"), QStringLiteral("b.type borrow_type_type"),
                       QStringLiteral("b.wkf_not_empty")};
    for (const QJsonValue &v : fields) {
        // A field may be an object with a name or the bare name itself, in any letter case.
        const QString name = (v.isObject() ? text(v.toObject().value(QStringLiteral("name"))) : text(v)).toUpper();
        const auto it = csColumns().find(name);
        if (it == csColumns().end())
            csRefuse(QStringLiteral("Ismeretlen oszlop: %1").arg(name));
        // The name was found in the map, so adding it to the statement as the alias brings in no
        // free text. The result column is its lower-case form, e.g. SPZ comes back as spz.
        select << it->second + u' ' + name.toLower();
    }
    // Starting with a fixed condition means the where clause is never empty, whatever filters are
    // missing.
    QStringList where{QStringLiteral("c.deleted is null")};
    QJsonArray binds;
    int n = 0;
    // Stores the value and returns its placeholder: the first call keeps it as f1 and returns
    // ":f1". Each call uses up a number, so call it only when the returned text goes into a
    // condition.
    const auto bind = [&](const QJsonValue &value) {
        const QString name = QStringLiteral("f%1").arg(++n);
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        return u':' + name;
    };
    // Looks for the value anywhere in the column when part is set ("%ab%"), otherwise at its start
    // ("ab%"). A % or _ typed by the client works as a wildcard. The column must be a literal from
    // this code, as it becomes statement text.
    const auto like = [&](const char *column, const QString &value, bool part) {
        where << QStringLiteral("upper(%1) like upper(%2)")
                     .arg(QLatin1String(column), bind(part ? u'%' + value + u'%' : value + u'%'));
    };
    // Ids start at 1 here: a zero or negative value means the filter is not set.
    const auto equals = [&](const char *column, const char *key) {
        const qint64 id = integer(f.value(QString::fromLatin1(key)));
        if (id > 0)
            where << QStringLiteral("%1 = %2").arg(QLatin1String(column), bind(id));
    };
    // An empty list is passed over like a missing one, so it restricts nothing rather than
    // matching nothing.
    const auto inIds = [&](const char *column, const char *key) {
        const QJsonValue v = f.value(QString::fromLatin1(key));
        if (v.isUndefined() || v.isNull())
            return;
        const QList<qint64> ids = csIds(v);
        if (!ids.isEmpty())
            where << QStringLiteral("%1 in (%2)").arg(QLatin1String(column), csInList(ids));
    };
    if (const QString t = csText(f, "ContractNumber_Search"); !t.isEmpty())
        like("c.contract_number", t, csYes(f, "chkContractNumber_SearchBySubString"));
    // A condition on l or a also drops contracts without lends, because their joined columns are
    // null and the comparison fails.
    equals("c.cus_id", "Customer");
    equals("l.driver_id", "Driver");
    equals("l.fa_asset_id", "Asset");
    inIds("a.asset_kind_id", "AssetKind");
    inIds("l.asset_group_id", "AssetGroup");
    inIds("l.real_asset_group_id", "AssetGroupReal");
    inIds("c.borrow_type_id", "BorrowTypes");
    inIds("l.price_list_id", "Pricelists");
    inIds("l.price_value_id", "PriceTypes");
    // The max makes the subquery yield a single value even if several car rows share the guid, and
    // null if there is none.
    inIds("(select max(v.fuel_id) from car v where v.car_guid = a.car_guid)", "Fuel");
    equals("(select max(v.brand_id) from car v where v.car_guid = a.car_guid)", "Brand");
    equals("(select max(v.cartype_id) from car v where v.car_guid = a.car_guid)", "Model");
    if (const QString project = csText(f, "Project"); !project.isEmpty())
        where << QStringLiteral("l.projectguid = %1").arg(bind(project));
    inIds("c.site_id", "SitesContract");
    inIds("l.out_site", "SitesFrom");
    inIds("l.in_site", "SitesTo");
    if (const QString t = csText(f, "RegistrationNumber"); !t.isEmpty())
        like("(select max(v.lic_plate_num) from car v where v.car_guid = a.car_guid)", t,
             csYes(f, "RegistrationNumber_SearchBySubString"));
    if (const QString t = csText(f, "VinNumber"); !t.isEmpty())
        like("(select max(v.vin_number) from car v where v.car_guid = a.car_guid)", t,
             csYes(f, "Vin_SearchBySubString"));
    // An exists instead of a join, so a lend billed on several invoices stays one row. The number
    // is matched anywhere in the text.
    if (const QString t = csText(f, "InvoiceNumber"); !t.isEmpty())
        where << QStringLiteral("exists (select 1 from fa_lend_inv fi join inv_item t on t.invitem_id = "
                                "fi.inv_item_id join invoice s on s.inv_id = t.inv_id where fi.lend_id = l.lend_id "
                                "and upper(s.filing_prefix) like upper(%1))")
                     .arg(bind(u'%' + t + u'%'));
    // The lend's own value wins over the contract's, the same as in the CUS_APPROVAL column, so
    // the search sees what the list shows.
    if (const QString t = csText(f, "CustomerApproval"); !t.isEmpty())
        like("coalesce(l.cus_approval, c.cus_approval)", t, true);
    if (const QString t = csText(f, "DriverMemo"); !t.isEmpty())
        like("coalesce(l.driver_memo, c.driver_memo)", t, true);
    if (const QString t = csText(f, "BorderType"); !t.isEmpty()) {
        // The comparison is case-sensitive, so "i" is refused although "I" is accepted.
        if (!QStringList{"I", "E", "K", "S"}.contains(t))
            csRefuse(QStringLiteral("Ismeretlen kölcsönzés fajta: %1").arg(t));
        where << QStringLiteral("b.type = %1").arg(bind(t));
    }
    equals("l.res_usr", "UserReservation");
    equals("c.contract_usr", "UserContract");
    equals("l.out_usr_id", "UserOut");
    equals("l.in_usr_id", "UserIn");
    equals("c.bid_usr", "UserBid");
    // The billing user made an invoice of the lend.
    if (const qint64 id = integer(f.value(QStringLiteral("UserBill"))); id > 0)
        where << QStringLiteral("exists (select 1 from fa_lend_inv fi join inv_item t on t.invitem_id = fi.inv_item_id "
                                "join invoice s on s.inv_id = t.inv_id where fi.lend_id = l.lend_id and s.usr_id = %1)")
                     .arg(bind(id));
    // A missing group counts as 0: one group set and the other missing is a difference, both
    // missing is not.
    if (csYes(f, "NotSameGroup"))
        where << QStringLiteral("coalesce(l.asset_group_id, 0) <> coalesce(l.real_asset_group_id, 0)");
    // The test on lend_id keeps out the row of a contract without lends, whose asset is null only
    // because nothing was joined.
    if (csYes(f, "NoAsset"))
        where << QStringLiteral("l.lend_id is not null and l.fa_asset_id is null");
    if (csYes(f, "NoRealAssetGroup"))
        where << QStringLiteral("l.lend_id is not null and l.real_asset_group_id is null");
    if (csYes(f, "NoGroup"))
        where << QStringLiteral("l.lend_id is not null and l.asset_group_id is null");
    // State 5 is the cancelled contract. The coalesce matters, since a null state compared with 5
    // gives null and the contract would vanish from the list.
    if (!csYes(f, "NowCanceledToo"))
        where << QStringLiteral("coalesce(c.contract_state_id, 1) <> 5");
    if (const QString now = csNowStatus(f); !now.isEmpty())
        where << u'(' + now + u')';
    // Both ends are inclusive, so 3 and 7 find lends of 3 to 7 days; zero leaves an end open.
    if (const qint64 from = integer(f.value(QStringLiteral("IntervalFrom"))); from > 0)
        where << QStringLiteral("l.contract_days >= %1").arg(bind(from));
    if (const qint64 to = integer(f.value(QStringLiteral("IntervalTo"))); to > 0)
        where << QStringLiteral("l.contract_days <= %1").arg(bind(to));
    // Each entry names the two filter keys of a period and the column they limit. The billed
    // period looks at the latest invoice of the lend, so one billed twice is found by the later
    // date.
    const struct
    {
        const char *from, *to, *column;
    } periods[] = {{"BidDateFrom", "BidDateTo", "c.bid_date"},
                   {"ReservationDateFrom", "ReservationDateTo", "l.start_date"},
                   {"ContractDateFrom", "ContractDateFo", "c.contract_date"},
                   {"ReleaseDateFrom", "ReleaseDateTo", "l.out_date"},
                   {"ReceiveDateFrom", "ReceiveDateTo", "l.in_date"},
                   {"BilledDateFrom", "BilledDateFo",
                    "(select max(s.create_date) from fa_lend_inv fi join inv_item t on t.invitem_id = "
                    "fi.inv_item_id join invoice s on s.inv_id = t.inv_id where fi.lend_id = l.lend_id)"}};
    for (const auto &period : periods) {
        // Written back in the dashed form whichever form the client used. Both ends are inclusive
        // to the second, and a row with no date in the column fails as soon as either end is set.
        if (const QDateTime d = csStamp(f, period.from); d.isValid())
            where << QStringLiteral("%1 >= %2").arg(QLatin1String(period.column),
                                                    bind(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        if (const QDateTime d = csStamp(f, period.to); d.isValid())
            where << QStringLiteral("%1 <= %2").arg(QLatin1String(period.column),
                                                    bind(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }
    // Added even if no chosen column uses it, since any paramsname expression in the select list
    // needs :lang. A missing or zero language becomes 1.
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("lang")},
                             {QStringLiteral("value"), std::max<qint64>(1, integer(f.value(QStringLiteral("lang_id"))))}});
    // The deleted test on the lend belongs in the join: in the where clause it would remove a
    // contract whose lends are all deleted, instead of leaving it one row without a lend. Both
    // parts are filled in by a single arg call, so a percent mark inside the first can't be taken
    // for the second's place. The ids at the end of the ordering keep rows with equal numbers in a
    // fixed order.
    const QString sql =
        QStringLiteral("select %1 from fa_contract c left join fa_lend l on l.contract_id = c.contract_id and "
                       "l.deleted is null left join fa_asset a on a.fa_asset_id = l.fa_asset_id left join customer cu "
                       "on cu.cus_id = c.cus_id left join customer dr on dr.cus_id = l.driver_id left join "
                       "fa_borrow_type b on b.borrow_type_id = c.borrow_type_id where %2 order by c.contract_number, "
                       "c.contract_id, l.lend_number, l.lend_id")
            .arg(select.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
    return QJsonValue(db.executeQuery(sql, binds));
}

void setupRentalContractSearch(AppServer &server)
{
    // The lambda captures the database object behind this reference, not the local name, so it
    // stays valid after the function returns as long as the server's database lives.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("RentcarInterface.get_fa_contract_list"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return csList(db, p); });
}

} // namespace

// Built during static initialisation from the area's name and the address of the setup function;
// nothing else in the file calls that function.
const qiro::server::AreaRegistration rentalContractSearchArea("rentalcontractsearch", &setupRentalContractSearch);

} // namespace qiro::server
