/*
 * Holds the decisions about a stored tyre set and builds the SQL that reads such sets. The small
 * functions work on their arguments alone and keep no state. The statement functions return the
 * SQL as lines together with named parameters, and running them is left to the caller. The voucher
 * and earlier-sets statements share one union of working copies and stored vouchers, while the
 * search builds its own query; all of them take the tyre columns from one helper. That helper's
 * register names need :LANGID, so each statement binds it.
 */
#include "serviceadmin/core/tyrerules.h"

#include <QLatin1String>

namespace qiro::serviceadmin {

namespace {

// The stock of stored tyres and the move type of a stored set.
constexpr int TyreStoreType = 8;
// Both numbers are formatted into the SQL text and not bound, so they need no entry in the
// parameter list.
constexpr int TyreMoveType = 20;

// The list must not be empty: parts.first() is reached only for one id, but an empty list would
// give "in ()", which is not valid SQL, so callers test for that first. One id 5 gives "= 5"; 3
// and 7 give "in (3,7)". The ids are integers, so putting them straight into the text cannot break
// the statement.
QString idList(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return ids.size() == 1 ? QStringLiteral("= ") + parts.first() : QStringLiteral("in (") + parts.join(u',') + u')';
}

// A register name of the current language, else the code's own name.
QString statName(const char *column, const char *alias)
{
    // Uses :LANGID, so a statement that contains this text has to bind that name. The second half
    // of nvl covers a code that has no name in the chosen language.
    return QStringLiteral("nvl(paramsname('USER_STATCODE', :LANGID, %1), (select u.name from user_statcode u where "
                          "u.statcode_id = %1)) %2")
        .arg(QLatin1String(column), QLatin1String(alias));
}

// The tyre columns of a tyre line (alias m) with their names.
QStringList tyreColumns(const char *m)
{
    const QString a = QLatin1String(m);
    QStringList out;
    out << a + QStringLiteral(".memo");
    // Both halves of the voucher union take their columns from this list, so a column added here
    // appears in both at the same position and the union stays valid.
    for (const char *id : {"tire_type_id", "tire_unit_id", "tire_brand_id_1", "tire_size_id_1", "tire_brand_id_2",
                           "tire_size_id_2", "tire_load_id", "tire_speed_id", "worker_id", "wheel_covers",
                           "center_caps", "wheel_nuts", "tire_state_fl", "tire_state_fr", "tire_state_rl",
                           "tire_state_rr"})
        out << a + u'.' + QLatin1String(id);
    const std::pair<const char *, const char *> names[] = {
        {"tire_type_id", "tire_type"},       {"tire_unit_id", "tire_unit"},     {"tire_brand_id_1", "tire_brand_1"},
        {"tire_size_id_1", "tire_size_1"},   {"tire_brand_id_2", "tire_brand_2"}, {"tire_size_id_2", "tire_size_2"},
        {"tire_load_id", "tire_load"},       {"tire_speed_id", "tire_speed"}};
    // The temporary byte array lives until the end of the whole expression, long enough for
    // statName to copy the name into its result.
    for (const auto &[id, name] : names)
        out << statName((a + u'.' + QLatin1String(id)).toLatin1().constData(), name);
    out << QStringLiteral("get_user_name(%1.worker_id) worker").arg(a);
    return out;
}

// Builds one select over working copies and one over stored vouchers, joined by union all. Both
// must list the same columns in the same order, as the union matches them by position and takes
// the names from the first. A column added to one half needs its counterpart in the other. The
// conditions are placed as given, so the caller binds whatever placeholders they hold, and :LANGID
// as well.
QStringList voucherBranches(const QString &tempCondition, const QString &storedCondition)
{
    QStringList sql;
    sql << QStringLiteral("select h.original_id voucher_id, h.prefix prefix, ") + tyreColumns("m").join(QStringLiteral(", ")) +
               QStringLiteral(",");
    sql << QStringLiteral(" (select prefix_str(ov.voucher_prefix, ov.voucher_year, ov.voucher_serial) from voucher ov "
                          "where ov.voucher_id = h.original_id) voucher_no,");
    sql << QStringLiteral(" h.customer customer, c.car_id, c.car_guid, c.lic_plate_num, c.payer, c.owner, "
                          "c.contact_cus_id, i.quantity, i.art_id, i.locator location,");
    sql << QStringLiteral(" get_cus_name_by_id(h.customer) payername, trunc(h.cre_date) voucher_date,");
    // The return is found here through its own link back to the original voucher (vou_std_id); the
    // stored half follows the link from the original to its return (vou_st_id).
    sql << QStringLiteral(" (select prefix_str(r.voucher_prefix, r.voucher_year, r.voucher_serial) from voucher r where "
                          "r.vou_std_id = h.original_id) voucher_no_return,");
    sql << QStringLiteral(" (select trunc(r.voucher_date) from voucher r where r.vou_std_id = h.original_id) return_date");
    sql << QStringLiteral("from move_temp_head h left join move_temp_item i on i.temp_head_id = h.temp_head_id");
    sql << QStringLiteral(" left join move_temp_memo m on m.temp_id = h.temp_head_id and m.memo_type = 'TYRE'");
    sql << QStringLiteral(" left join car c on c.car_id = h.car_id");
    sql << QStringLiteral("where ") + tempCondition;
    sql << QStringLiteral("union all");
    sql << QStringLiteral("select v.voucher_id, v.voucher_prefix prefix, ") + tyreColumns("sm").join(QStringLiteral(", ")) +
               QStringLiteral(",");
    sql << QStringLiteral(" prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) voucher_no,");
    sql << QStringLiteral(" v.cus_id customer, c.car_id, c.car_guid, c.lic_plate_num, c.payer, c.owner, "
                          "c.contact_cus_id, s.quantity, s.art_id, s.location,");
    sql << QStringLiteral(" get_cus_name_by_id(v.cus_id) payername, trunc(v.voucher_date) voucher_date,");
    sql << QStringLiteral(" (select prefix_str(r.voucher_prefix, r.voucher_year, r.voucher_serial) from voucher r where "
                          "r.voucher_id = v.vou_st_id) voucher_no_return,");
    sql << QStringLiteral(" (select trunc(r.voucher_date) from voucher r where r.voucher_id = v.vou_st_id) return_date");
    // The store type is tested in the join and not in the where part, so a voucher without a move
    // into that store still gives its row, with quantity, article and location null.
    sql << QStringLiteral("from voucher v left join storemove s on s.voucher_id = v.voucher_id and s.to_storetype_id = %1")
               .arg(TyreStoreType);
    sql << QStringLiteral(" left join storemove_memo sm on sm.voucher_id = v.voucher_id and sm.item_no = 2");
    sql << QStringLiteral(" left join car c on c.car_id = v.car_id");
    sql << QStringLiteral("where v.movetype = %1 and ").arg(TyreMoveType) + storedCondition;
    return sql;
}

} // namespace

TTyreDepthColour TyreDepthColour(std::optional<double> depth, const QString &typeCode, const TTyreDepthLimits &limits)
{
    if (!depth)
        return TTyreDepthColour::White;
    // The code is compared exactly, with letter case; an empty or unknown code falls under the
    // summer limits.
    const bool winter = typeCode == QLatin1String("WINTER");
    const double minimum = winter ? limits.winterMin : limits.summerMin;
    const double recommended = winter ? limits.winterRecommended : limits.summerRecommended;
    // Depths are kept to one decimal: compare them so that 6.0 counts as 6.
    const double d = qRound(*depth * 10) / 10.0;
    // The recommended limit has to be tested first, since a depth that reaches it normally reaches
    // the minimum too and would end as yellow. The small tolerance keeps a binary rounding error
    // in a limit from pushing an equal depth below it.
    if (d >= recommended - 1e-9)
        return TTyreDepthColour::Lime;
    if (d >= minimum - 1e-9)
        return TTyreDepthColour::Yellow;
    return TTyreDepthColour::Red;
}

// Only the presence of a value counts, so a wheel measured as 0 is included: 5.5, none, 0, none
// gives 2.
int TyreDepthCount(const TTyreDepths &depths)
{
    int n = 0;
    for (const auto &d : depths)
        n += d.has_value() ? 1 : 0;
    return n;
}

// Works on a copy and overwrites no measured wheel, not even one with 0: 6, none, 4, none becomes
// 6, 6, 4, 6. If front left is missing or not above 0, the depths come back unchanged.
TTyreDepths FillTyreDepthsFromFrontLeft(const TTyreDepths &depths)
{
    TTyreDepths out = depths;
    if (!out[0] || *out[0] <= 0)
        return out;
    for (int i = 1; i < 4; ++i)
        if (!out[i])
            out[i] = out[0];
    return out;
}

// The rim suffix is the default: it is left out only for the unit code "PNEU", so an empty or
// unknown unit gives the article with rims. Likewise a type other than "WINTER" counts as summer.
QString TyreArticleParameter(const QString &typeCode, const QString &unitCode)
{
    const bool winter = typeCode == QLatin1String("WINTER");
    const bool tyreOnly = unitCode == QLatin1String("PNEU");
    return QLatin1String(winter ? "teli_gumi" : "nyari_gumi") + (tyreOnly ? QString() : QStringLiteral("_felnivel"));
}

TTyreStornoMessage TyreStornoMessage(int errorCode)
{
    // In this table a text has a %s exactly where the last value is true, and that is the place
    // for the server's message; keep the two in step when adding a code.
    static const TTyreStornoMessage table[] = {
        {-20900, 1000996, "%s", true},
        {-20444, 1003838, "A számla nem stornózható: %s", true},
        {-20122, 1011361, "Lezárt időszak: %s", true},
        {-20121, 1011464, "A sztornó nem végezhető el: %s", true},
        {-20100, 1011476, "Zárás megsértése", false},
    };
    for (const TTyreStornoMessage &m : table)
        if (m.code == errorCode)
            return m;
    // The unlisted code is kept in the result, so the caller can still tell which error it was.
    return TTyreStornoMessage{errorCode, 0, "", true};
}

// Both halves of the union run each time, and an id that matches nothing simply adds no row. The
// parameter names must equal the placeholders in the two conditions.
TTyreStatement TyreVoucherStatement(int tempId, int voucherId, int languageId)
{
    TTyreStatement st;
    st.lines = voucherBranches(QStringLiteral("h.temp_head_id = :pTEMP_ID"), QStringLiteral("v.voucher_id = :pVOUCHER_ID"));
    st.params = {{QStringLiteral("pTEMP_ID"), tempId},
                 {QStringLiteral("pVOUCHER_ID"), voucherId},
                 {QStringLiteral("LANGID"), languageId}};
    return st;
}

TTyreStatement TyreEarlierSetsStatement(const QString &carGuid, bool twoNewest, int languageId)
{
    TTyreStatement st;
    // The condition 0 = 1 switches off the working copies, so only stored vouchers answer, yet the
    // columns stay those of the voucher row. Only vouchers that are themselves returns are left
    // out; a set that was given back later is still listed.
    st.lines = voucherBranches(QStringLiteral("0 = 1"),
                               QStringLiteral("v.vou_std_id is null and c.car_guid = :carguid"));
    // After a union the sort goes by column position; column 1 is the voucher id, so newest means
    // the highest id.
    st.lines << QStringLiteral("order by 1 desc");
    // Oracle numbers rows before it sorts within the same select, so the sorted query has to be
    // wrapped and ROWNUM tested outside. Testing it inside would pick two arbitrary rows and sort
    // those.
    if (twoNewest) {
        st.lines.prepend(QStringLiteral("SELECT * FROM ( "));
        st.lines << QStringLiteral(") WHERE ROWNUM < 3");
    }
    st.params = {{QStringLiteral("carguid"), carGuid}, {QStringLiteral("LANGID"), languageId}};
    return st;
}

// The inner query x sums the stock moves per voucher, article and locator, and the outer query
// joins the voucher, memo, customer, article and vehicle to it. Filters left empty or at 0 add
// neither text nor parameter. Typed texts are bound by name, while ids go in as numbers. Line
// order matters, because the pieces are appended in the order in which the SQL reads them.
TTyreStatement TyreSearchStatement(const TTyreSearchFilter &f)
{
    TTyreStatement st;
    // A name is bound once even if its placeholder occurs several times in the text, so the
    // parameters must be matched by name and not by position.
    const auto bind = [&st](const QString &name, const QVariant &value) { st.params.append({name, value}); };
    // Vehicle and customer conditions on the table car, written into the stock moves and
    // into the limit of the outer rows.
    QStringList car;
    // A given vehicle GUID overrides plate, VIN and the customer fields, which are then ignored.
    // Otherwise a plate takes precedence over a VIN, and the customer conditions are added to
    // whichever is used.
    if (!f.carGuid.isEmpty()) {
        car << QStringLiteral("car.car_guid = :carguid");
        bind(QStringLiteral("carguid"), f.carGuid);
    } else {
        if (!f.plate.trimmed().isEmpty()) {
            car << QStringLiteral("car.lic_plate_num like :pplate || '%'");
            bind(QStringLiteral("pplate"), f.plate.trimmed());
        } else if (!f.vin.trimmed().isEmpty()) {
            car << (f.vinAnywhere ? QStringLiteral("car.vin_number like '%' || :pvin || '%'")
                                  : QStringLiteral("car.vin_number like :pvin || '%'"));
            bind(QStringLiteral("pvin"), f.vin.trimmed());
        }
        const auto customer = [&](const char *column, int id, const QString &text, const char *param) {
            // A chosen customer id wins over the typed text, which is then neither used nor bound.
            if (id > 0)
                car << QStringLiteral("car.%1 = %2").arg(QLatin1String(column)).arg(id);
            else if (!text.trimmed().isEmpty()) {
                car << QStringLiteral("car.%1 in (select cus_id from customer c where c.nls_name like hungstr(:%2) || "
                                      "'%')")
                           .arg(QLatin1String(column), QLatin1String(param));
                bind(QLatin1String(param), text.trimmed());
            }
        };
        customer("payer", f.payerId, f.payerText, "ppayer");
        customer("owner", f.ownerId, f.ownerText, "powner");
        customer("CONTACT_CUS_ID", f.ordererId, f.ordererText, "porder");
    }
    // The memo search limits twice: the vehicles, and through memoVouchers the vouchers
    // themselves. Without the second, a vehicle with one matching memo would bring along its other
    // vouchers as well. Both use the same :pmemo, bound once.
    QString memoVouchers;
    if (!f.memo.trimmed().isEmpty()) {
        // With a vehicle GUID the memo is matched from its beginning even if a match anywhere was
        // asked for.
        const QString like = f.memoAnywhere && f.carGuid.isEmpty() ? QStringLiteral("'%' || upper(:pmemo) || '%'")
                                                                   : QStringLiteral("upper(:pmemo) || '%'");
        const QString from = QStringLiteral("from voucher vs, storemove_memo sm where vs.vou_st_id is null and "
                                            "vs.vou_std_id is null and sm.voucher_id = vs.voucher_id and "
                                            "upper(sm.memo) like ") +
                             like;
        car << QStringLiteral("car.car_id in (select vs.car_id ") + from + u')';
        memoVouchers = QStringLiteral(" AND vv.voucher_id in (select vs.voucher_id ") + from + u')';
        bind(QStringLiteral("pmemo"), f.memo.trimmed());
    }
    const QString carCondition = car.join(QStringLiteral(" and "));
    const bool returned = f.returnedToo;

    QStringList &sql = st.lines;
    sql << QStringLiteral("select c.car_id, c.vin_number, c.cartype_desc, c.lic_plate_num,");
    // The table store is joined only when returned sets are left out, so otherwise there is no
    // site or locator to read and nulls keep the columns in place.
    sql << (returned ? QStringLiteral(" null site_id, null location,")
                     : QStringLiteral(" s.site_id, nvl(s.location, ' ') location,"));
    sql << QStringLiteral(" get_cus_name_by_id(v.cus_id) payername, cu.cus_tel || case when cu.cus_tel is not null and "
                          "cu.cus_mobil is not null then ';' end || cu.cus_mobil telno,");
    sql << QStringLiteral(" x.quantyty, a.art_number, a.art_name artname, v.voucher_id, v.vou_st_id, v.vou_std_id,");
    sql << QStringLiteral(" prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) voucher_no, "
                          "trunc(v.voucher_date) voucher_date, ") +
               tyreColumns("sm").join(QStringLiteral(", "));
    // The locator is cut out of the move's memo: ' Locator = A12' gives 'A12'. A missing one
    // becomes a blank, because null never equals null and the later join to store compares this
    // value.
    sql << QStringLiteral("from (select vv.voucher_id, ss.art_id, nvl(replace(ss.memo, ' Locator = ', ''), ' ') "
                          "location, car.car_guid,");
    // Moves into the tyre store add and the others subtract, so a return voucher of four tyres
    // shows -4.
    sql << QStringLiteral("  sum(case when ss.to_storetype_id = %1 then ss.quantity else -ss.quantity end) quantyty")
               .arg(TyreStoreType);
    sql << QStringLiteral("  from storemove ss, voucher vv, car");
    // A return voucher names its vehicle through the voucher it returns.
    sql << QStringLiteral("  where ss.voucher_id = vv.voucher_id and vv.movetype = %1 and car.car_id = nvl(vv.car_id, "
                          "(select o.car_id from voucher o where o.voucher_id = vv.vou_std_id))")
               .arg(TyreMoveType);
    // With returned sets, moves in both directions count. Without them only moves into the store
    // pass, and a voucher linked to a return, or being one itself, is left out.
    sql << (returned ? QStringLiteral("  and (ss.to_storetype_id = %1 or ss.from_storetype_id = %1)").arg(TyreStoreType)
                     : QStringLiteral("  and ss.to_storetype_id = %1 and vv.vou_st_id is null and vv.vou_std_id is null")
                           .arg(TyreStoreType));
    // The condition names the table car, so it fits here where the table has no alias; the outer
    // query calls it c and has to wrap the condition in a select of its own.
    if (!carCondition.isEmpty())
        sql << QStringLiteral("  AND ") + carCondition;
    if (!memoVouchers.isEmpty())
        sql << memoVouchers;
    if (!f.sites.isEmpty())
        sql << QStringLiteral("  AND vv.site_id ") + idList(f.sites);
    sql << QStringLiteral("  group by vv.voucher_id, ss.art_id, ss.memo, car.car_guid) x");
    sql << QStringLiteral("join voucher v on v.voucher_id = x.voucher_id");
    // A voucher without this memo line stays in the result only until a filter on an sm column is
    // set, as a comparison with null fails.
    sql << QStringLiteral("left join storemove_memo sm on sm.voucher_id = v.voucher_id and sm.item_no = 2");
    sql << QStringLiteral("left join customer cu on cu.cus_id = v.cus_id");
    QString vehicleColumn;
    if (returned) {
        sql << QStringLiteral("join article a on a.art_id = x.art_id");
        sql << QStringLiteral("join car c on c.deleted is null AND x.car_guid = c.car_guid");
        vehicleColumn = QStringLiteral("c.car_guid");
    } else {
        // Ties the voucher to what is still in stock: same article, vehicle GUID as serial number,
        // same locator and a quantity above 0. A set no longer there drops out of the search.
        sql << QStringLiteral("join store s on s.art_id = x.art_id and x.car_guid = s.serial_number and nvl(s.location, "
                              "' ') = x.location and s.quantyty > 0 and s.storetype_id = %1")
                   .arg(TyreStoreType);
        sql << QStringLiteral("join article a on a.art_id = s.art_id");
        sql << QStringLiteral("join car c on c.deleted is null and c.car_guid = s.serial_number");
        vehicleColumn = QStringLiteral("s.serial_number");
    }
    // Lets each filter below begin with "and", whichever of them comes first.
    sql << QStringLiteral("where 1 = 1");
    if (!carCondition.isEmpty())
        sql << QStringLiteral(" and %1 in (select distinct car.car_guid from car where %2)").arg(vehicleColumn, carCondition);
    if (!f.articles.isEmpty())
        sql << QStringLiteral(" and a.art_id ") + idList(f.articles);
    // The alias s exists only in the stock branch, so with returned sets the locator filter is
    // ignored and not bound.
    if (!returned && !f.locator.trimmed().isEmpty()) {
        sql << QStringLiteral(" and s.location like :ploc || '%'");
        bind(QStringLiteral("ploc"), f.locator.trimmed());
    }
    // One match in either of the two brand columns is enough; the sizes work the same way.
    if (!f.brands.isEmpty())
        sql << QStringLiteral(" and (sm.tire_brand_id_1 %1 or sm.tire_brand_id_2 %1)").arg(idList(f.brands));
    if (!f.sizes.isEmpty())
        sql << QStringLiteral(" and (sm.tire_size_id_1 %1 or sm.tire_size_id_2 %1)").arg(idList(f.sizes));
    const std::pair<const char *, const QList<int> *> single[] = {{"sm.tire_type_id", &f.types},
                                                                  {"sm.tire_unit_id", &f.units},
                                                                  {"sm.tire_load_id", &f.loads},
                                                                  {"sm.tire_speed_id", &f.speeds}};
    for (const auto &[column, ids] : single)
        if (!ids->isEmpty())
            sql << QStringLiteral(" and %1 ").arg(QLatin1String(column)) + idList(*ids);
    if (f.workerId > 0)
        sql << QStringLiteral(" AND sm.worker_id = %1").arg(f.workerId);
    // One wheel deeper than the limit is enough, and a depth equal to it does not count. The lower
    // and upper limits are tested separately: a set with 2, 8, 8, 8 passes 4 to 6, since 8 is
    // above 4 and 2 is below 6.
    if (f.depthFrom > 0) {
        sql << QStringLiteral(" and (sm.tire_state_fl > :depth_from or sm.tire_state_fr > :depth_from or "
                              "sm.tire_state_rr > :depth_from or sm.tire_state_rl > :depth_from)");
        bind(QStringLiteral("depth_from"), f.depthFrom);
    }
    if (f.depthTo > 0) {
        sql << QStringLiteral(" and (sm.tire_state_fl < :depth_to or sm.tire_state_fr < :depth_to or "
                              "sm.tire_state_rr < :depth_to or sm.tire_state_rl < :depth_to)");
        bind(QStringLiteral("depth_to"), f.depthTo);
    }
    sql << QStringLiteral("order by c.lic_plate_num, v.voucher_id");
    // Bound without a condition, since the register names in the tyre columns use it in every
    // search.
    bind(QStringLiteral("LANGID"), f.languageId);
    return st;
}

} // namespace qiro::serviceadmin
