// The repair-order search on the reference server: service.get_repair_orders reads the
// search document of the window (every value bound as a parameter, the brand condition
// read only for its brand ids), asks back when nothing narrows the search, joins the
// extra fields and the customer block, and writes the export file; the vehicle look-up
// of the plate and VIN pickers; COPY_WORKFORM (a copy of the caller or a complaint
// repair order) and ZCFM_QUEUE_WKF (a queue ticket's repair order).

#include "appserver.h"
#include "compatfunctions.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "sqlprefix.h"
#include "stockposting.h"

#include <sqlite3.h>

#include <QDate>
#include <functional>
#include <QJsonDocument>
#include <QRegularExpression>

namespace qiro::server {

namespace {

// A date text of the client's short date format ("yyyy.mm.dd.", "dd/mm/yyyy" …) as
// "yyyy-mm-dd"; empty when it does not read as a date.
QString saDate(const QString &value, const QString &format)
{
    // The lower-cased format is used only to find where y, m and d stand; its separators are
    // ignored, so "2024-03-05" reads under "yyyy.mm.dd." as well.
    const QString fmt = format.isEmpty() ? QStringLiteral("yyyy.mm.dd.") : format.toLower();
    QList<int> parts;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(value); it.hasNext();)
        parts << it.next().captured().toInt();
    // Fewer than three runs of digits is no date. Numbers after the third, such as a time of day,
    // are ignored.
    if (parts.size() < 3)
        return QString();
    // The order of year, month and day in the format.
    QList<QPair<int, QChar>> order{{int(fmt.indexOf(u'y')), u'y'}, {int(fmt.indexOf(u'm')), u'm'},
                                   {int(fmt.indexOf(u'd')), u'd'}};
    // Sorting by position pairs the n-th number of the value with the n-th letter of the format.
    // With "dd/mm/yyyy" the positions are d 0, m 3, y 6, so "05/03/2024" gives d = 5, m = 3, y =
    // 2024 and the result is "2024-03-05".
    std::sort(order.begin(), order.end());
    int y = 0, m = 0, d = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = order.at(i).second;
        (c == u'y' ? y : c == u'm' ? m : d) = parts.at(i);
    }
    // QDate rejects impossible days such as 31 February. The caller then gets the empty text and
    // leaves that bound out of the search instead of failing.
    const QDate date(y, m, d);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The whole numbers found in a text, whatever stands between them: "12, 13;19" gives 12, 13, 19.
// Duplicates stay, and a text without digits gives an empty list, which the callers take as "not
// asked".
QList<qint64> saIds(const QString &list)
{
    QList<qint64> ids;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(list); it.hasNext();)
        ids << it.next().captured().toLongLong();
    return ids;
}

// Collects the conditions of one search together with the values they refer to. Each placeholder
// written into a condition needs an entry of the same name in binds, so values go through bind()
// and conditions through add().
struct SaQuery
{
    // Joined with "and" at the end, so a condition with an "or" at its top level must bring its
    // own parentheses.
    QStringList where;
    QJsonArray binds;
    int n = 0;
    // Whether at least one condition counts as narrowing; while it is false the search is normally
    // sent back without touching the database.
    bool narrowed = false;

    // Stores the value under the next free name and returns the placeholder for the SQL text: the
    // first call stores "p1" and returns ":p1". Values are matched by name, so the order in which
    // two bind() calls run within one expression does not matter.
    QString bind(const QJsonValue &value)
    {
        const QString name = QStringLiteral("p%1").arg(++n);
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        return u':' + name;
    }
    // One placeholder per id: two ids on a fresh query give "(:p1,:p2)". Callers check first that
    // the list is not empty.
    QString inList(const QList<qint64> &ids)
    {
        QStringList names;
        for (qint64 id : ids)
            names << bind(id);
        return u'(' + names.join(u',') + u')';
    }
    // Pass narrows = false for a condition that must restrict the rows but is not enough by itself
    // to let the search run.
    void add(const QString &condition, bool narrows = true)
    {
        where << condition;
        narrowed = narrowed || narrows;
    }
};

// The yes/no groups: 0 yes, 1 no, anything else all. An empty text reads as null (as
// on the real server), so a flag's absence is compared through a non-empty stand-in.
void saYesNo(SaQuery &q, const QJsonObject &doc, const char *key, const QString &yes)
{
    // The test for a set value comes before the conversion, because 0 is a real choice here
    // ("yes") and a key left out must add no condition.
    const QJsonValue v = doc.value(QLatin1String(key));
    if (!isSet(v))
        return;
    // "No" is the negated condition, so the condition must give true or false and not null. For an
    // order with customer_satisfied null, coalesce gives '-', the comparison is false and its
    // negation true, so the order is listed under "no"; a bare comparison would give null both
    // ways and lose the row.
    const qint64 index = integer(v);
    if (index == 0)
        q.add(yes);
    else if (index == 1)
        q.add(QStringLiteral("not (%1)").arg(yes));
}

// The column list relies on the aliases w, c, b and cu, which saRepairOrders supplies in its from
// clause. Columns selected as null keep their key in the row. The group_concat columns are null
// when there is nothing to list. wkf_items_count_sum counts lines as types 1 / 2 / the rest / 4,
// so two parts and one labour line read "2/1/0/0"; without lines it is null. wkf_open_days runs to
// sysdate while close_date is null.
const char *const saSelect =
    "select w.wkf_id, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) repair_order_number, w.wkf_prefix, "
    "w.wkstat_id, coalesce(paramsname('WORK_STATUS', 1, w.wkstat_id), (select st.code from work_status st where "
    "st.wkstat_id = w.wkstat_id)) statusname, "
    "coalesce(w.advisor, 0) advisor, null advisor_deleted, w.brand_id, b.brand brandname, w.xentry_locked, "
    "null locked_xentry, w.car_id, w.payer payer_id, c.vin_number, c.lic_plate_num lisence_plate_num, "
    "w.own_order_no own_order_number, cu.cus_name, (select u.displayname from users u where u.user_id = "
    "w.advisor) advisor_namwe, w.projectguid, (select p.proj_name from projects p where cast(p.proj_id as text) = "
    "w.projectguid) proj_name, w.callback_date, w.customer_satisfied, null elegedett, w.arrdate car_arrived, "
    "w.cre_date create_date, w.close_date, w.km_no, w.proposed_date, w.damage_no, w.guar_request, "
    "w.guar_confirm, w.cus_memo customer_memo, w.car_memo car_memo, w.memo service_memo, "
    "cu.memo customer_memo_other, c.first_install_date, c.product_date, c.modell, c.kivitel design, "
    "b.brand brand, null test_drive, null dealercode, w.gwe_finalized_flag, w.gwe_export_flag, "
    "(select prefix_str(o.wkf_prefix, o.wkf_year, o.wkf_serial) from workform o where o.wkf_id = w.ref_id) "
    "original_repair_order, (select group_concat(prefix_str(r.wkf_prefix, r.wkf_year, r.wkf_serial), ', ') from "
    "workform r where r.ref_id = w.wkf_id and r.ref_flag = 'R') rekl_wkf, (select group_concat(prefix_str("
    "r.wkf_prefix, r.wkf_year, r.wkf_serial), ', ') from workform r where r.ref_id = w.wkf_id and r.ref_flag = "
    "'P') uj_prefxu_wkf, (select group_concat(prefix_str(i.prefix, i.inv_year, i.inv_serial), ', ') from invoice "
    "i where i.wkf_id = w.wkf_id) end_vouchers_number, (select group_concat(distinct u.displayname) from invoice "
    "i join users u on u.user_id = i.usr_id where i.wkf_id = w.wkf_id) end_voucher_users, "
    "cast(julianday(coalesce(w.close_date, sysdate)) - julianday(w.cre_date) as integer) wkf_open_days, "
    "(select sum(case when t.witype_id = 1 then 1 else 0 end) || '/' || sum(case when t.witype_id = 2 then 1 else "
    "0 end) || '/' || sum(case when t.witype_id not in (1, 2, 4) then 1 else 0 end) || '/' || sum(case when "
    "t.witype_id = 4 then 1 else 0 end) from job j join work_item t on t.job_id = j.job_id where j.wkf_id = "
    "w.wkf_id) wkf_items_count_sum, null x_jobid, null insurance_cus_name";

// The amounts of a repair order's lines by payer and kind (1 part, 2 labour, other),
// net, and gross for what the customer pays.
QString saAmounts()
{
    // Two pieces at 1000 with 10 % discount give 2 * 1000 * 0.9 = 1800. Dividing by 100.0 matters:
    // with whole numbers SQLite would cut 10 / 100 to 0 and the discount would vanish.
    const QString net = QStringLiteral("coalesce(t.quantity, 0) * coalesce(t.price, 0) * (1 - coalesce(t.discount, 0) "
                                       "/ 100.0)");
    // Tax comes on top of the discounted net: 1800 at 27 % gives 2286. A line without a rate has
    // gross equal to net.
    const QString gross = net + QStringLiteral(" * (1 + coalesce(t.tax_rate, 0) / 100.0)");
    // Builds one correlated subselect, starting with its own comma so the pieces can be appended
    // straight after saSelect. Rounding is applied to the sum and not to each line, and an order
    // without matching lines shows 0 instead of null.
    const auto sum = [&](const QString &value, const QString &kind, const QString &payer, const QString &name) {
        return QStringLiteral(", (select round(coalesce(sum(%1), 0), 2) from job j join work_item t on t.job_id = "
                              "j.job_id where j.wkf_id = w.wkf_id%2%3) %4")
            .arg(value, kind, payer, name);
    };
    // The three kinds do not overlap. Type 4 lines fall under "other" here, although saSelect
    // counts them separately.
    const QString part = QStringLiteral(" and t.witype_id = 1"), labour = QStringLiteral(" and t.witype_id = 2"),
                  other = QStringLiteral(" and t.witype_id not in (1, 2)");
    // The payer type of a line is its own if set, otherwise that of its job, otherwise that of the
    // head. Changing this order would move amounts between the groups.
    const QString payer = QStringLiteral(" and coalesce(t.wptype_id, j.wptype_id, w.wptype_id) %1");
    struct Group
    {
        const char *prefix;
        QString payer;
        bool gross;
    };
    // The "sum" group has no payer condition, so it also takes in lines of payer types that none
    // of the first three groups names; it can be larger than those three together.
    const Group groups[] = {{"custpay", payer.arg(QStringLiteral("in (1, 2)")), true},
                            {"self", payer.arg(QStringLiteral("= 6")), false},
                            {"guar", payer.arg(QStringLiteral("in (3, 10)")), false},
                            {"sum", QString(), false}};
    QString out;
    for (const Group &g : groups) {
        const QString p = QString::fromLatin1(g.prefix);
        out += sum(net, part, g.payer, p + QStringLiteral("_part_netto"));
        out += sum(net, labour, g.payer, p + QStringLiteral("_lab_netto"));
        // In the "guar" group this one column is called uar_other_netto, without the leading g.
        // Whoever reads the rows or names the column in export_fields has to use that spelling.
        out += sum(net, other, g.payer, p == QLatin1String("guar") ? QStringLiteral("uar_other_netto")
                                                                   : p + QStringLiteral("_other_netto"));
        out += sum(net, QString(), g.payer, p + QStringLiteral("_sum_netto"));
        if (g.gross) {
            out += sum(gross, part, g.payer, p + QStringLiteral("_part_brutto"));
            out += sum(gross, labour, g.payer, p + QStringLiteral("_lab_brutto"));
            out += sum(gross, other, g.payer, p + QStringLiteral("_other_brutto"));
            out += sum(gross, QString(), g.payer, p + QStringLiteral("_sum_brutto"));
        }
    }
    return out;
}

// Turns the search document into conditions, runs one select and returns {not_criteria, pack}.
// Column names and SQL fragments come from the literals in this function, while what the client
// typed reaches the statement as bound values. A new filter has to keep to that and go through
// SaQuery.
QJsonObject saRepairOrders(Database &db, AppServer &server, const QJsonArray &p)
{
    // The first argument is the search document, the second the names of the extra field groups.
    // QJsonArray::at gives an undefined value past the end, so a call without the second argument
    // simply has no extra fields.
    const QJsonObject doc = p.at(0).toObject();
    QStringList extra;
    for (const QJsonValue &v : p.at(1).toArray())
        extra << text(v).toLower();
    const auto str = [&doc](const char *key) { return text(doc.value(QLatin1String(key))).trimmed(); };
    const QString dateFormat = str("shortdateformat");
    SaQuery q;

    // Ids of zero or below mean "not chosen" and add nothing, so they do not count as narrowing
    // either.
    for (const auto &[key, column] : {std::pair{"advisor", "w.advisor"}, std::pair{"worktype", "w.worktype_id"},
                                      std::pair{"end_voucher_type", "w.wptype_id"}, std::pair{"payer", "w.payer"},
                                      std::pair{"owner", "w.owner"}, std::pair{"order", "w.contact_cus_id"}}) {
        const qint64 id = integer(doc.value(QLatin1String(key)));
        if (id > 0)
            q.add(QStringLiteral("%1 = %2").arg(QLatin1String(column), q.bind(id)));
    }
    for (const auto &[key, column] : {std::pair{"damage_no", "w.damage_no"},
                                      std::pair{"guar_confirm", "w.guar_confirm"},
                                      std::pair{"guar_request", "w.guar_request"},
                                      std::pair{"projectguid", "w.projectguid"},
                                      std::pair{"own_order_number", "w.own_order_no"}})
        if (const QString v = str(key); !v.isEmpty())
            q.add(QStringLiteral("upper(%1) = upper(%2)").arg(QLatin1String(column), q.bind(v)));
    // A vehicle's numbers are asked so that the vehicle register's indexes find its orders:
    // read through upper() alone, every order of the workshop would be read.
    const auto vehicleNumber = [&q](const char *column, const QString &value) {
        // bind() returns ":p4" while caselessEqual takes the bare name "p4", hence the mid(1). The
        // match can bring further binds of its own; they must be added too, or its condition would
        // refer to values that were never supplied.
        const QString name = q.bind(value).mid(1);
        const PrefixMatch match = caselessEqual(QLatin1String(column), name, value);
        for (const auto &[bindName, bindValue] : match.binds)
            q.binds.append(QJsonObject{{QStringLiteral("name"), bindName}, {QStringLiteral("value"), bindValue}});
        q.add(match.condition);
    };
    if (const QString v = str("lisence_plate_num"); !v.isEmpty())
        vehicleNumber("c.lic_plate_num", v);
    // With the sub_ flag set to "y" the text may stand anywhere in the number, so "1234" finds
    // "WX1234Z". Such a search goes through instr(); without the flag the number must match as a
    // whole, ignoring case.
    for (const auto &[key, sub, column] : {std::tuple{"vin_number", "sub_vin_number", "c.vin_number"},
                                           std::tuple{"fin", "sub_fin_number", "c.fin"}})
        if (const QString v = str(key); !v.isEmpty()) {
            if (str(sub) == QLatin1String("y"))
                q.add(QStringLiteral("instr(upper(%1), upper(%2)) > 0").arg(QLatin1String(column), q.bind(v)));
            else
                vehicleNumber(column, v);
        }

    // Dates of the head, compared as they are stored ("yyyy-mm-dd hh:mm:ss") so that
    // their indexes serve: a day's end is the next day's start.
    for (const auto &[key, column] :
         {std::pair{"create_date", "w.cre_date"}, std::pair{"car_arrived", "w.arrdate"},
          std::pair{"close_date", "w.close_date"}, std::pair{"proposed_date", "w.proposed_date"}}) {
        // The document holds two keys per date, for example create_date_from and create_date_to.
        // Either may be missing, which leaves that side open.
        const QString k = QLatin1String(key);
        // A bare date sorts before the same date with a time, so '2024-03-05 00:00:00' >=
        // '2024-03-05' holds and the first day is included from midnight.
        if (const QString from = saDate(str((k + QStringLiteral("_from")).toLatin1().constData()), dateFormat);
            !from.isEmpty())
            q.add(QStringLiteral("%1 >= %2").arg(QLatin1String(column), q.bind(from)));
        // For a last day of 2024-03-05 the limit becomes '2024-03-06', so '2024-03-05 23:59:59' is
        // still found. Comparing with <= against the day itself would drop what happened during
        // that day.
        if (const QString to = saDate(str((k + QStringLiteral("_to")).toLatin1().constData()), dateFormat);
            !to.isEmpty())
            q.add(QStringLiteral("%1 < date(%2, '+1 day')").arg(QLatin1String(column), q.bind(to)));
    }

    // The final vouchers: number, the user who recorded them, their dates.
    QStringList invoice;
    // These parts are collected apart from q.where because they speak of the invoice alias i,
    // which exists only inside the subselect built below.
    if (const QString number = str("end_voucher_number"); !number.isEmpty())
        invoice << QStringLiteral("upper(prefix_str(i.prefix, i.inv_year, i.inv_serial)) = upper(%1)")
                       .arg(q.bind(number));
    if (const qint64 user = integer(doc.value(QStringLiteral("end_voucher_usr"))); user > 0)
        invoice << QStringLiteral("i.usr_id = %1").arg(q.bind(user));
    if (const QString from = saDate(str("end_voucher_date_from"), dateFormat); !from.isEmpty())
        invoice << QStringLiteral("date(i.create_date) >= %1").arg(q.bind(from));
    if (const QString to = saDate(str("end_voucher_date_to"), dateFormat); !to.isEmpty())
        invoice << QStringLiteral("date(i.create_date) <= %1").arg(q.bind(to));
    // One exists for all the voucher conditions, so a single invoice must meet them together. With
    // a separate exists for each, an order would match when one invoice had the number and another
    // the user.
    if (!invoice.isEmpty())
        q.add(QStringLiteral("exists (select 1 from invoice i where i.wkf_id = w.wkf_id and %1)")
                  .arg(invoice.join(QStringLiteral(" and "))));

    // Statuses of the head (7: the reserved ones) and of the lines.
    const QList<qint64> statuses = saIds(str("order_status"));
    // Reserved is a flag of the order and not one of the ids in order_status, so it is asked
    // separately and widens the status choice: statuses 1 and 2 plus reserved finds orders in 1 or
    // 2 and also the reserved ones.
    const bool reserved = str("wkfstat_reserved") == QLatin1String("y");
    QStringList status;
    if (!statuses.isEmpty())
        status << QStringLiteral("w.wkstat_id in %1").arg(q.inList(statuses));
    if (reserved)
        status << QStringLiteral("w.reserved_flag = 'y'");
    // The parentheses are needed because the conditions are joined with "and", which binds tighter
    // than "or"; without them a reserved order would pass regardless of the conditions before it.
    if (!status.isEmpty())
        q.add(u'(' + status.join(QStringLiteral(" or ")) + u')');
    // One line in one of the statuses is enough for the order to be listed.
    if (const QList<qint64> items = saIds(str("item_status")); !items.isEmpty())
        q.add(QStringLiteral("exists (select 1 from job j join work_item t on t.job_id = j.job_id where j.wkf_id = "
                             "w.wkf_id and t.wkstat_id in %1)")
                  .arg(q.inList(items)));

    // Repair-order numbers: one number, or a range of serials within a prefix and year.
    const QString from = str("repair_order_number"), to = str("repair_order_number_to");
    // An upper end without a lower one is ignored. When both ends are the same apart from case,
    // the search is for that one number. A real range compares the formatted numbers as
    // upper-cased text, both ends included.
    if (!from.isEmpty()) {
        if (to.isEmpty() || to.compare(from, Qt::CaseInsensitive) == 0)
            q.add(QStringLiteral("upper(prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial)) = upper(%1)")
                      .arg(q.bind(from)));
        else
            q.add(QStringLiteral("upper(prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial)) between upper(%1) and "
                                 "upper(%2)")
                      .arg(q.bind(from), q.bind(to)));
    }
    // The brand condition: only the brand ids it names are read.
    if (const QString brands = str("is_brand_brand"); !brands.isEmpty()) {
        // A text such as "is_brand_brand(w.brand_id, 3) or is_brand_brand(w.brand_id, 5)" yields 3
        // and 5 and becomes "w.brand_id in (:p1,:p2)". The words between the calls are not
        // interpreted, and the text itself never enters the SQL.
        static const QRegularExpression brandCall(
            QStringLiteral("is_brand_brand\\s*\\(\\s*w\\.brand_id\\s*,\\s*(\\d+)\\s*\\)"),
            QRegularExpression::CaseInsensitiveOption);
        QList<qint64> ids;
        for (auto it = brandCall.globalMatch(brands); it.hasNext();)
            ids << it.next().captured(1).toLongLong();
        // A condition that names no readable brand is refused. Ignoring it would show orders of
        // brands the condition was meant to leave out.
        if (ids.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Érvénytelen márka feltétel."), -20900);
        // A brand alone does not count as narrowing, so a search with nothing else is still
        // answered with not_criteria.
        q.add(QStringLiteral("w.brand_id in %1").arg(q.inList(ids)), false);
    }

    // Callback, satisfaction, complaint and prefix-change links.
    saYesNo(q, doc, "calbacked", QStringLiteral("w.callback_date is not null"));
    saYesNo(q, doc, "satisfied", QStringLiteral("coalesce(w.customer_satisfied, '-') = 'y'"));
    // This asks whether the order is itself a complaint order, by its own ref_flag.
    saYesNo(q, doc, "reklamacios", QStringLiteral("coalesce(w.ref_flag, '-') = 'R'"));
    // This asks the reverse: whether some other order points back to this one as its complaint.
    // COPY_WORKFORM with flag "R" writes the ref_id and ref_flag that are read here.
    saYesNo(q, doc, "reklamalt",
            QStringLiteral("exists (select 1 from workform r where r.ref_id = w.wkf_id and r.ref_flag = 'R')"));
    saYesNo(q, doc, "new_prefix", QStringLiteral("coalesce(w.ref_flag, '-') = 'P'"));
    // The same pair for prefix changes: new_prefix looks at the order's own flag, prefix_changed
    // at an order that refers to it with 'P'.
    saYesNo(q, doc, "prefix_changed",
            QStringLiteral("exists (select 1 from workform r where r.ref_id = w.wkf_id and r.ref_flag = 'P')"));
    saYesNo(q, doc, "gatherer_invoice",
            QStringLiteral("exists (select 1 from invoice i where i.wkf_id = w.wkf_id and i.shipment_invoice = 'y')"));

    // The warranty claim closed and sent to the importer.
    saYesNo(q, doc, "gwe_finalized", QStringLiteral("coalesce(w.gwe_finalized_flag, '-') = 'y'"));
    saYesNo(q, doc, "gwe_exported", QStringLiteral("coalesce(w.gwe_export_flag, '-') = 'y'"));

    // Service marketing campaigns linked to the order (a deleted link does not count).
    if (const QList<qint64> campaigns = saIds(str("marketing_campaign")); !campaigns.isEmpty())
        q.add(QStringLiteral("exists (select 1 from srv_marketing_campaign_lnk l where l.wkf_id = w.wkf_id and "
                             "l.deleted is null and l.campaign_id in %1)")
                  .arg(q.inList(campaigns)));

    // OWS claim states of the jobs: type 0 every job of the order in one of them, 1 at
    // least one such job.
    if (const QList<qint64> ows = saIds(str("ows_status")); !ows.isEmpty()) {
        // Built once before the branch, as each call to inList() adds binds and only one of the
        // two conditions is used.
        const QString list = q.inList(ows);
        // If the jobs are in states 2 and 3 and only 2 is asked, type 1 finds the order and type 0
        // does not. Under type 0 the leading exists keeps out orders without jobs, which would
        // otherwise pass trivially, and the explicit null test makes a job without a state count
        // as a mismatch, since "null not in (…)" is not true.
        if (integer(doc.value(QStringLiteral("ows_status_type"))) == 1)
            q.add(QStringLiteral("exists (select 1 from job j where j.wkf_id = w.wkf_id and j.ows_status_id in %1)")
                      .arg(list));
        else
            q.add(QStringLiteral("exists (select 1 from job j where j.wkf_id = w.wkf_id) and not exists (select 1 "
                                 "from job j where j.wkf_id = w.wkf_id and (j.ows_status_id is null or "
                                 "j.ows_status_id not in %1))")
                      .arg(list));
    }

    // Repair orders with subcontracted items whose subcontractor invoice is not certified.
    if (str("non_certified_work_items") == QLatin1String("y"))
        q.add(QStringLiteral("exists (select 1 from job j join work_item t on t.job_id = j.job_id join "
                             "external_divide e on e.witem_id = t.witem_id where j.wkf_id = w.wkf_id and "
                             "t.witype_id = 4 and (e.certified is null or e.certified <> 'y'))"));

    // The early answer comes before the select and the export, so no file is written for it. With
    // search_crit_not_need set to "y" the search runs even without conditions.
    if (!q.narrowed && str("search_crit_not_need") != QLatin1String("y"))
        return QJsonObject{{QStringLiteral("not_criteria"), 1}, {QStringLiteral("pack"), QJsonValue()}};

    // The customer block: the payer, owner or orderer as the window asks.
    QString customer = QStringLiteral("w.payer");
    // The choice decides whose name, memo and address the cu columns show; an unknown
    // customer_type keeps the payer. It filters nothing, and payer_id stays the payer in each
    // case.
    if (str("customer_type") == QLatin1String("owner"))
        customer = QStringLiteral("w.owner");
    else if (str("customer_type") == QLatin1String("contact"))
        customer = QStringLiteral("w.contact_cus_id");
    QString sql = QString::fromLatin1(saSelect) + saAmounts();
    if (extra.contains(QLatin1String("customer")))
        sql += QStringLiteral(", cu.cus_postcode, cu.cus_city, cu.cus_address, cu.cus_tel, cu.cus_mobil, "
                              "cu.main_email cus_email, cu.surname, cu.forename");
    // Each part has its own coalesce because || with a null gives null, and one missing field
    // would empty the whole address.
    if (extra.contains(QLatin1String("post_address")))
        sql += QStringLiteral(", trim(coalesce(cu.cus_postcode, '') || ' ' || coalesce(cu.cus_city, '') || ', ' || "
                              "coalesce(cu.cus_address, '')) cus_post_address");
    // Left joins keep an order in the list when its vehicle, brand or customer is missing.
    // Conditions on c still drop orders without a vehicle, as they compare with null.
    sql += QStringLiteral(" from workform w left join car c on c.car_id = w.car_id left join ncar_brand b on "
                          "b.brand_id = w.brand_id left join customer cu on cu.cus_id = %1")
               .arg(customer);
    // The list is empty only when the caller waived the criteria and gave none; the select then
    // reads the whole workform table.
    if (!q.where.isEmpty())
        sql += QStringLiteral(" where ") + q.where.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by w.wkf_id desc");
    const QJsonObject pack = db.executeQuery(sql, q.binds);

    // The export file: the visible columns under their captions, ";" between the values.
    if (const QString fileName = str("export_filename"); !fileName.isEmpty()) {
        // Only a plain name is accepted, so the file lands directly in expimp/output. The check
        // comes after the select but before anything is written.
        if (fileName.contains(u'/') || fileName.contains(u'\\') || fileName == QLatin1String("..") ||
            fileName == QLatin1String("."))
            throw DatabaseError(QStringLiteral("ORA-20900: Az export fájlnév nem lehet útvonal: %1").arg(fileName),
                                -20900);
        // export_fields is itself JSON text that maps a column to its caption, such as
        // {"vin_number": "VIN"}. Text that does not parse gives an empty object, and with it a
        // file of empty lines.
        const QJsonObject fields = QJsonDocument::fromJson(str("export_fields").toUtf8()).object();
        QStringList lines, head;
        QStringList keys;
        // Captions and keys are gathered in the same pass, so each value stands under its own
        // caption. QJsonObject iterates in sorted key order, so the columns follow the field names
        // and not the order in which the client wrote them.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // Looking up a value in a row is case-sensitive and the select's column names are in
            // lower case, so keys sent in upper case have to be lowered to be found.
            keys << it.key().toLower();
            head << it.value().toString();
        }
        lines << head.join(u';');
        for (const QJsonObject &row : rowsOf(pack)) {
            QStringList values;
            for (const QString &k : keys)
                values << text(row.value(k));
            lines << values.join(u';');
        }
        // Lines end in CR LF, the last one included, and the text is written as UTF-8.
        server.files().write(QStringLiteral("expimp/output"), fileName, (lines.join(QStringLiteral("\r\n")) +
                                                                         QStringLiteral("\r\n"))
                                                                            .toUtf8());
    }
    // The rows are returned as well when a file was exported.
    return QJsonObject{{QStringLiteral("not_criteria"), 0}, {QStringLiteral("pack"), pack}};
}

// The key, year and next serial of a new repair order under the prefix, and the work
// that writes it, all or nothing.
struct SaNewWorkform
{
    // id is the table key, while serial counts within a prefix and year; together with the prefix
    // and the year it forms the visible order number.
    qint64 id = 0, serial = 0;
    int year = 0;
};

// Reserves the numbers, lets the callback write the rows and returns the new key. The callback
// must insert the head with exactly the values it is handed. Errors it throws undo its work and
// pass on to the caller.
QJsonObject saWriteNewWorkform(Database &db, const QString &prefix,
                               const std::function<void(const SaNewWorkform &)> &write)
{
    // A savepoint, unlike BEGIN, also works inside a transaction that is already open, and undoes
    // only what was done since.
    db.exec(QStringLiteral("SAVEPOINT new_workform"));
    try {
        SaNewWorkform w;
        w.year = serverToday(db).year();
        w.id = nextKey(db, "workform", "wkf_id");
        // The highest serial plus one: after 41 comes 42, and the first order of a prefix in a new
        // year gets 1, since max() over no rows is null.
        w.serial = integer(firstRow(db,
                                    QStringLiteral("select coalesce(max(wkf_serial), 0) + 1 s from workform where "
                                                   "wkf_prefix = :p and wkf_year = :y"),
                                    {{"p", prefix}, {"y", w.year}})
                               .value(QStringLiteral("s")));
        write(w);
        db.exec(QStringLiteral("RELEASE new_workform"));
        return QJsonObject{{QStringLiteral("new_wkf_id"), w.id}};
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so the RELEASE
        // that follows is needed to close it.
        db.exec(QStringLiteral("ROLLBACK TO new_workform"));
        db.exec(QStringLiteral("RELEASE new_workform"));
        throw;
    }
}

// COPY_WORKFORM(wkfid, pusr, pref_flag, pprefix): the head and jobs with their lines
// under a new serial of the prefix; "R" makes a complaint repair order of it.
QJsonObject saCopyWorkform(Database &db, const ProcedureCall &call)
{
    // The right is checked before the source order is read, so a caller without it does not learn
    // whether the order exists.
    requireOneRight(db, call.userId, {QStringLiteral("workform_edit")});
    const qint64 source = integer(call.value("wkfid"));
    const QString flag = text(call.value("pref_flag")).trimmed().toUpper();
    QString prefix = text(call.value("pprefix")).trimmed();
    const QJsonObject head =
        firstRow(db, QStringLiteral("select wkf_prefix, wkstat_id from workform where wkf_id = :w"), {{"w", source}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem található (%1).").arg(source), -20900);
    // Only the "R" flag depends on the status of the source: it must be 12, 13 or 19. Plain copies
    // and other flags are accepted in whatever status the source has.
    if (flag == QLatin1String("R") && !QList<qint64>{12, 13, 19}.contains(integer(head.value("wkstat_id"))))
        throw DatabaseError(QStringLiteral("ORA-20900: Reklamációs munkalap csak számlázott munkalapról készülhet."),
                            -20900);
    // Without a prefix from the caller the copy stays in the source's number range and takes its
    // next serial.
    if (prefix.isEmpty())
        prefix = text(head.value(QStringLiteral("wkf_prefix")));
    // Capturing by reference is fine because saWriteNewWorkform calls the lambda before it
    // returns.
    return saWriteNewWorkform(db, prefix, [&](const SaNewWorkform &w) {
        const qint64 id = w.id;
        // The copy starts as a fresh order: status 1, created now, with the caller as advisor.
        // What the column list leaves out, such as close_date, damage_no and the warranty fields,
        // is not carried over. With flag "R", ref_id points to the source and ref_flag holds the
        // letter. A column added to workform must be added to both lists here if copies are to
        // keep it.
        execute(db,
                QStringLiteral(
                    "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, visit_date, "
                    "wkstat_id, km_no, cus_memo, own_order_no, worktype_id, wptype_id, payer, owner, contact_cus_id, "
                    "advisor, site_id, brand_id, projectguid, ref_id, ref_flag) select :id, car_id, :p, :y, :s, "
                    "sysdate, sysdate, 1, km_no, cus_memo, own_order_no, worktype_id, wptype_id, payer, owner, "
                    "contact_cus_id, :u, site_id, brand_id, projectguid, case when :f = '' then null else wkf_id end, "
                    "nullif(:f, '') from workform where wkf_id = :w"),
                {{"id", id}, {"p", prefix}, {"y", w.year}, {"s", w.serial}, {"u", call.userId}, {"f", flag},
                 {"w", source}});
        // The list is read in full before the first insert, so writing to the same table does not
        // disturb the reading.
        const QList<QJsonObject> jobs =
            select(db, QStringLiteral("select job_id from job where wkf_id = :w order by job_id"), {{"w", source}});
        for (const QJsonObject &job : jobs) {
            // The new key is kept because the lines below have to hang on the copied job and not
            // on the source's. The job's status goes back to 1, and its ows_status_id is not
            // copied.
            const qint64 newJob = nextKey(db, "job", "job_id");
            execute(db,
                    QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id, description, "
                                   "wptype_id, worktype_id, cre_date) select :j, :id, job_name, 1, orign_id, "
                                   "description, wptype_id, worktype_id, sysdate from job where job_id = :o"),
                    {{"j", newJob}, {"id", id}, {"o", job.value(QStringLiteral("job_id"))}});
            const QList<QJsonObject> items =
                select(db, QStringLiteral("select witem_id from work_item where job_id = :o order by witem_id"),
                       {{"o", job.value(QStringLiteral("job_id"))}});
            // Each line gets its own key, taken just before its insert, and starts again in status
            // 1. Quantities, prices, discounts and tax rates are copied as they stand, so the
            // amounts match the source. Rows of external_divide that belong to the source's lines
            // are not copied.
            for (const QJsonObject &item : items)
                execute(db,
                        QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_number, description, "
                                       "quantity, price, discount, tax_rate, item_no, art_id, wkstat_id, unit_id, "
                                       "wptype_id, cat_id) select :n, :j, witype_id, art_number, description, "
                                       "quantity, price, discount, tax_rate, item_no, art_id, 1, unit_id, wptype_id, "
                                       "cat_id from work_item where witem_id = :i"),
                        {{"n", nextKey(db, "work_item", "witem_id")},
                         {"j", newJob},
                         {"i", item.value(QStringLiteral("witem_id"))}});
        }
    });
}

// workforms_from_advbokking(booking): the numbers of the repair orders made from it,
// comma-separated, in their order.
void saWorkformsFromBooking(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The inner select sorts by key and the outer one joins the numbers in that order. When no
    // order came from the booking, group_concat gives null and not an empty text.
    scalarResult(ctx,
                 "SELECT group_concat(n, ',') FROM (SELECT prefix_str(wkf_prefix, wkf_year, wkf_serial) n FROM "
                 "workform WHERE adv_book_id = ?1 ORDER BY wkf_id)",
                 {argText(v[0])});
}

// The handlers keep references to the server and its database, so both must outlive the
// registrations.
void setupServiceAdminSearch(AppServer &server)
{
    Database &db = server.database();
    // Left without SQLITE_DETERMINISTIC, because the result depends on the rows of workform and
    // not on the argument alone.
    registerSqlFunction(db.handle(), "WORKFORMS_FROM_ADVBOKKING", 1, SQLITE_UTF8, nullptr, saWorkformsFromBooking);
    server.registerMethod(QStringLiteral("service.get_repair_orders"), anyUser(AnyUser::Lookup), [&db, &server](RpcContext &, const QJsonArray &p) {
        return QJsonValue(saRepairOrders(db, server, p));
    });
    // The search reads alone: it runs beside other users' calls.
    server.serveOnReaders(QStringLiteral("service.get_repair_orders"));
    // Here own_order_number is the vehicle's order_number, whereas in the search result the same
    // name stands for the repair order's own_order_no. An unknown id gives a result without rows.
    server.registerMethod(QStringLiteral("service.get_car_data_carsearch"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select c.car_id, c.lic_plate_num, c.vin_number, c.order_number own_order_number, c.fin "
                           "from car c where c.car_id = :c"),
            bindList({{"c", integer(p.at(0))}})));
    });
    db.registerProcedure(QStringLiteral("COPY_WORKFORM"), anyRightOf({"workform_edit"}), &saCopyWorkform);
    // The queue ticket keeps the repair order opened for its customer.
    db.registerProcedure(QStringLiteral("ZCFM_QUEUE_WKF"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 wkf = integer(call.value("pWKF_ID"));
        // The order must exist before the ticket is tied to it; otherwise the link would name an
        // order that nobody can open.
        if (firstRow(d, QStringLiteral("select wkf_id from workform where wkf_id = :w"), {{"w", wkf}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem található (%1).").arg(wkf), -20900);
        const qint64 queue = integer(call.value("pQUEUE_ID"));
        // With "or replace" a row that clashes on a unique key is overwritten instead of raising
        // an error.
        execute(d, QStringLiteral("insert or replace into zcfm_queue_workform (queue_id, wkf_id) values (:q, :w)"),
                {{"w", wkf}, {"q", queue}});
        // The slot itself names its repair order, which the planner reads back.
        execute(d, QStringLiteral("update zcfm_queue set wkf_id = :w where queue_id = :q"), {{"w", wkf}, {"q", queue}});
        // The number is put together here with slashes, for example "AB/2024/17", and not through
        // prefix_str as in the search.
        return QJsonObject{
            {QStringLiteral("pWORKFORM_NUMBER"),
             firstRow(d,
                      QStringLiteral("select wkf_prefix || '/' || wkf_year || '/' || wkf_serial n from workform where "
                                     "wkf_id = :w"),
                      {{"w", wkf}})
                 .value(QStringLiteral("n"))}};
    });
}

} // namespace

// The setup function is in the unnamed namespace and cannot be called from other sources by name;
// this object passes on its address while the program's static objects are being constructed.
const AreaRegistration serviceAdminSearchArea("serviceadmin_search", &setupServiceAdminSearch);

} // namespace qiro::server
