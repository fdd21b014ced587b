// The internal voucher file of the dealer-data export: the dealer's own cost bookings
// between departments (work on own vehicles, vehicle preparation, parts for internal
// use) with their cost centres, codes, vehicles and lines.

#include "exchange/q2export/q2exportrun.h"

#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::exchange {

namespace {

// One row per voucher that has a line.
const QString kIntvHeadSql = QStringLiteral(
    "select h.voucher_id, h.internal_voucher_type_id, paramsname('INTERNAL_VOUCHER_TYPE', :langid, "
    "h.internal_voucher_type_id) invtype, case p.in_out when 1 then 'B' when 2 then 'K' end in_out, h.user_id usr_id, "
    "l.cus_link_name username, nvl(h.own_costcover_id, 0) costcover_id, nvl(get_cz_costcover_intvhead(h.voucher_id), "
    "0) other_costcover_id, h.record_date cre_date, h.voucher_date perform_date, prefix_str(h.voucher_prefix, "
    "h.voucher_year, h.voucher_serial) filing_number, h.memo, h.vou_std_id inv_std_id, s.code site_code, "
    "wp.worktype_id from internal_voucher_head h left join prefix p on p.prefix_value = h.voucher_prefix left join "
    "cus_link l on l.usr_id = h.user_id left join site s on s.site_id = h.other_site_id left join workform w on "
    "w.wkf_id = h.wkf_id left join prefix wp on wp.prefix_value = w.wkf_prefix where h.voucher_id = :headid and "
    "exists (select 1 from internal_voucher_item i where i.voucher_id = h.voucher_id)");

// The work-item type 4 lines stay home when the stock goes by the accounts' own booking
// and the parts do not go.
const QString kIntvWorkItemRule =
    QStringLiteral("(:alv_booking is null or :send_internal_parts is not null or nvl(it.witemtype, 0) <> 4)");
// Shared FROM clause of the two work-form branches of the lines query and of the service type
// query. Those select lists and kIntvWorkItemRule rely on its aliases (it, h, hc, p), so renaming
// one breaks them all. It begins with a space because it is glued straight onto a select list, and
// each user adds its own WHERE. The left joins keep lines whose voucher has no vehicle or no known
// prefix.
const QString kIntvHeadJoins = QStringLiteral(
    " from internal_voucher_item it join internal_voucher_head h on h.voucher_id = it.voucher_id left join car hc on "
    "hc.car_id = h.car_id left join prefix p on p.prefix_value = h.voucher_prefix");

// The lines of four kinds: new vehicles, used vehicles, other lines, parts (these only
// when the parts go).
const QString kIntvItemsSql =
    QStringLiteral(
        "select it.item_id invitem_id, it.item_no, it.description, it.value netto, "
        "replace(replace(it.projectguid, "
        "'{', ''), '}', '') projectguid, c.vin_number, it.car_id, v.own_order_number order_no, "
        "b.costcover_id "
        "t_costcover, it.book_id, 'S000000000' servicetype, 0 quantity, 0 art_id, 0 art_booking_group_id, 0 "
        "elabe "
        "from internal_voucher_item it join vehicle_order v on v.car_id = it.car_id and v.new_used_flag = "
        "'new' left "
        "join car c on c.car_id = it.car_id left join inv_booking_codes b on b.book_id = it.book_id where "
        "it.voucher_id = :headid and it.temptype_id = 9 "
        "union all select it.item_id, it.item_no, it.description, it.value, replace(replace(it.projectguid, "
        "'{', ''), "
        "'}', ''), c.vin_number, it.car_id, v.own_order_number, b.costcover_id, it.book_id, 'S000000000', 0, "
        "0, 0, 0 "
        "from internal_voucher_item it join vehicle_order v on v.own_order_number = it.order_no and "
        "v.new_used_flag = "
        "'used' left join car c on c.car_id = it.car_id left join inv_booking_codes b on b.book_id = "
        "it.book_id where "
        "it.voucher_id = :headid and it.temptype_id = 10 "
        "union all select it.item_id, it.item_no, it.description, it.value, replace(replace(it.projectguid, "
        "'{', ''), "
        "'}', ''), hc.vin_number, get_act_car_id(hc.car_guid), null, case when it.witdivide_id is null then "
        "it.costcover_id else get_service_costcover(it.witdivide_id) end, it.book_id, 'S' || "
        "lpad(nvl(it.wjobtype, 0), 3, "
        "'0') || '000' || lpad(nvl(p.wptype_id, 0), 3, '0'), 0, 0, 0, 0") +
    kIntvHeadJoins +
    QStringLiteral(" where it.voucher_id = :headid and it.temptype_id = 7 and nvl(it.art_id, 0) = 0 and ") +
    kIntvWorkItemRule +
    QStringLiteral(
        " union all select it.item_id, it.item_no, it.description, it.value, replace(replace(it.projectguid, "
        "'{', "
        "''), '}', ''), hc.vin_number, get_act_car_id(hc.car_guid), null, "
        "get_service_costcover(it.witdivide_id), "
        "sm.book_id, 'S' "
        "|| case when it.wjobtype is "
        "not null then lpad(it.wjobtype, 3, '0') end || '000' || case when p.wptype_id is not null then "
        "lpad(p.wptype_id, 3, '0') end, it.quantity * nvl(it.q_multiplayer, 1), it.art_id, "
        "a.art_booking_group_id, "
        "sign(it.value) * sm.quantity * sm.certified_purchprice") +
    kIntvHeadJoins +
    QStringLiteral(
        " join storemove sm on sm.storemove_id = it.storemove_id left join article a on a.art_id = "
        "it.art_id where it.voucher_id = :headid and it.temptype_id = 1 and nvl(it.art_id, 0) <> 0 and "
        ":send_internal_parts is not null order by 2, 1");

// Gathers the centres from several places: the lines, their work divisions, both centres of the
// head, the booking codes of the vehicle lines and the database function. The id is selected
// twice, as text for the file and as a number for sorting, so 9 comes before 10; with DISTINCT the
// sort column has to be in the select list. The order matters, because ExportInternalVoucher uses
// the last row as the fallback recipient.
const QString kIntvCostCoversSql = QStringLiteral(
    "select distinct to_char(c.costcover_id) scostcover_id, c.costcover_code, paramsname('COSTCOVER', "
    ":langid, "
    "c.costcover_id) costcover_name, c.costcover_id from costcover c where c.costcover_id in (select "
    "costcover_id "
    "from internal_voucher_item where voucher_id = :headid) or c.costcover_id in (select "
    "get_service_costcover(witdivide_id) from internal_voucher_item where voucher_id = :headid and "
    "witdivide_id is "
    "not null) or c.costcover_id in (select own_costcover_id from "
    "internal_voucher_head where voucher_id = :headid) or c.costcover_id in (select other_costcover_id from "
    "internal_voucher_head where voucher_id = :headid) or c.costcover_id in (select b.costcover_id from "
    "internal_voucher_item it join inv_booking_codes b on b.book_id = it.book_id where it.voucher_id = "
    ":headid and "
    "it.temptype_id in (9, 10)) or c.costcover_id = get_cz_costcover_intvhead(:headid) order by "
    "c.costcover_id");
// A cost centre by its id or by the maker's code.
const QString kCostCoverByIdSql = QStringLiteral(
    "select to_char(c.costcover_id) id, c.costcover_code, paramsname('COSTCOVER', :langid, c.costcover_id) name "
    "from costcover c where c.costcover_id = :pid");
// More than one centre may carry the same maker code; the caller takes the first row, so the sort
// makes the lowest id win every time.
const QString kCostCoverByMakerCodeSql = QStringLiteral(
    "select to_char(c.costcover_id) id, c.costcover_code, paramsname('COSTCOVER', :langid, c.costcover_id) name "
    "from costcover c where c.zentho_code = :pcode order by c.costcover_id");

// Two sources, matching the two ways a line gets its code: a line's own book_id, under the same
// work-item rule as the lines query, and the stock movement's book_id, which part lines use and
// which counts only when parts go. Both rule parameters must be bound, with null meaning off. If
// the conditions here and in the lines query drift apart, lines may refer to codes that the file
// does not list.
const QString kIntvBookingCodesSql =
    QStringLiteral("select distinct b.book_id code, b.booking_code, b.k_jogc_id, b.in_out_flag, "
                   "paramsname('INV_BOOKING_CODES', :langid, b.book_id) name from inv_booking_codes b where "
                   "b.book_id in (select it.book_id from internal_voucher_item it where it.voucher_id = :headid and ") +
    kIntvWorkItemRule +
    QStringLiteral(") or (:send_internal_parts is not null and b.book_id in (select sm.book_id from "
                   "internal_voucher_item it join storemove sm on sm.storemove_id = it.storemove_id where "
                   "it.voucher_id = :headid)) order by b.book_id");
// The braces are stripped from the line's GUID exactly as in the lines query, so the id listed
// here is the same text as in PROJECT_GUID. The voucher parameter is called invid here, not
// headid.
const QString kIntvProjectsSql = QStringLiteral(
    "select distinct p.proj_name, p.proj_id projectguid from projects p where p.proj_id in (select "
    "replace(replace(projectguid, '{', ''), '}', '') from internal_voucher_item where voucher_id = :invid) order by "
    "p.proj_id");
// Reaches the articles through the stock movements of the lines, so a line without a movement adds
// none. The article's own name stands in when there is no name in the chosen language.
const QString kIntvArticlesSql = QStringLiteral(
    "select distinct a.art_id, a.art_number, nvl(paramsname('ARTICLE', :langid, a.art_id), a.art_name) artname from "
    "article a where a.art_id in (select sm.art_id from internal_voucher_item it join storemove sm on "
    "sm.storemove_id = it.storemove_id where it.voucher_id = :headid) order by a.art_id");
// Follows the same path as the articles, one step further to the booking group of each moved
// article. The id is renamed to art_booking_group_id, the name the export reads it by.
const QString kIntvArticleGroupsSql = QStringLiteral(
    "select distinct g.artgroup_id art_booking_group_id, g.code, paramsname('ART_BOOKING_GROUP', :langid, "
    "g.artgroup_id) artgroup_name, g.art_booking_group_type from art_booking_group g where g.artgroup_id in (select "
    "a.art_booking_group_id from internal_voucher_item it join storemove sm on sm.storemove_id = it.storemove_id "
    "join article a on a.art_id = sm.art_id where it.voucher_id = :headid) order by g.artgroup_id");
// Only a work form's voucher has service types.
const QString kIntvServiceTypesSql =
    QStringLiteral("select distinct 'S' || lpad(nvl(it.wjobtype, 0), 3, '0') || '000' || lpad(nvl(p.wptype_id, 0), "
                   "3, '0') code, paramsname('WORK_TYPE', :langid, it.wjobtype) || ' ' || "
                   "paramsname('WORKFORM_PAYTYPE', :langid, p.wptype_id) description") +
    kIntvHeadJoins + QStringLiteral(" where it.voucher_id = :headid and h.internal_voucher_type_id = 2 order by 1");

// The vehicles of a voucher: the lines' vehicles of the new-vehicle kinds, and of a work
// form's voucher the repaired vehicle when the work form is one of new vehicles.
const QString kIntvNewVehicleCarsSql = QStringLiteral(
    "select it.car_id from internal_voucher_item it join internal_voucher_head h on h.voucher_id = it.voucher_id "
    "where h.voucher_id = :pinv_id and h.internal_voucher_type_id in (3, 6, 8, 9) union select w.car_id from "
    "internal_voucher_head h join workform w on w.wkf_id = h.wkf_id join prefix wp on wp.prefix_value = w.wkf_prefix "
    "where h.voucher_id = :pinv_id and h.internal_voucher_type_id = 2 and wp.car_orign_id = 2");
// The model has no id of its own here: the model text serves as both id and name, as it does for
// model_id in the new-vehicle query. A car with a model but no brand is kept by the left join; one
// with neither is left out. The string ends inside an open parenthesis that the vehicle subquery
// and the closing literal complete.
const QString kIntvBrandsSql =
    QStringLiteral("select distinct c.brand_id, c.modell model_id, b.brand, c.modell model from car c left join "
                   "ncar_brand b on b.brand_id = c.brand_id where (c.brand_id is not null or c.modell is not null) "
                   "and c.car_id in (") +
    kIntvNewVehicleCarsSql + QStringLiteral(") order by 1, 2");
// Lists each car type of the same vehicle set once per id and description; cars without a type are
// skipped.
const QString kIntvEquipmentSql =
    QStringLiteral("select distinct c.cartype_id car_type_id, c.cartype_desc type from car c where c.cartype_id is "
                   "not null and c.car_id in (") +
    kIntvNewVehicleCarsSql + QStringLiteral(") order by 1");
// The inner join on the 'new' vehicle order drops a car of the set that has no such order. The
// stock type on the order takes precedence over the one on the car, and a missing salesman is
// returned as 0 instead of null.
const QString kIntvNewVehiclesSql =
    QStringLiteral("select v.own_order_number, v.car_guid, c.car_id, c.brand_id, c.modell model_id, c.cartype_id "
                   "car_type_id, c.vin_number vin, s.stock_type_code, s.stock_type_id, s.name, "
                   "nvl(v.salesman_usr_id, 0) salesman_usr_id, l.cus_link_name username, v.order_type, v.fleet from "
                   "car c join vehicle_order v on v.car_id = c.car_id and v.new_used_flag = 'new' left join "
                   "stock_types s on s.stock_type_id = nvl(v.stock_type, c.stock_type) left join cus_link l on "
                   "l.usr_id = v.salesman_usr_id where c.car_id in (") +
    kIntvNewVehicleCarsSql + QStringLiteral(") order by v.own_order_number");
// The voucher's own vehicle (of a work form's voucher only when the work form is not one
// of new vehicles), then the lines' vehicles of the used-vehicle kinds.
const QString kIntvUsedVehiclesSql = QStringLiteral(
    "select c.vin_number, c.car_id, c.cartype_desc, s.stock_type_code, s.stock_type_id, s.name, c.car_guid, 0 "
    "vat_type from internal_voucher_head h join car c on c.car_id = h.car_id left join workform w on w.wkf_id = "
    "h.wkf_id left join prefix wp on wp.prefix_value = w.wkf_prefix left join stock_types s on s.stock_type_id = "
    "c.stock_type where h.voucher_id = :pinv_id and (h.internal_voucher_type_id <> 2 or nvl(wp.car_orign_id, 0) <> "
    "2) and c.vin_number is not null "
    "union all select distinct c.vin_number, c.car_id, trim(nvl(b.brand, '') || ' ' || nvl(c.modell, '') || ' ' || "
    "nvl(c.cartype_desc, '')), s.stock_type_code, s.stock_type_id, s.name, c.car_guid, 0 from internal_voucher_item "
    "it join internal_voucher_head h on h.voucher_id = it.voucher_id join car c on c.car_id = it.car_id left join "
    "ncar_brand b on b.brand_id = c.brand_id left join stock_types s on s.stock_type_id = c.stock_type where "
    "h.voucher_id = :pinv_id and h.internal_voucher_type_id in (4, 7, 8, 10) and c.vin_number is not null");

// The order is a contract with the row built at the end of ExportInternalVoucher, which fills
// these sixteen columns purely by position. A column added, removed or moved here needs the same
// change there. ELABE is not listed because it is appended only for vouchers that carry it.
const QStringList kIntvItemColumns{
    QStringLiteral("ID"),          QStringLiteral("HEADERID"),      QStringLiteral("NET"),
    QStringLiteral("DEVIZATYPEID"), QStringLiteral("DESCRIPTION"),  QStringLiteral("CODEID"),
    QStringLiteral("ITEMTYPE"),    QStringLiteral("SERVICETYPEID"), QStringLiteral("VIN"),
    QStringLiteral("CAR_ID"),      QStringLiteral("ORDERID"),       QStringLiteral("QUANTITY"),
    QStringLiteral("PART_ID"),     QStringLiteral("STOREBOOKING"),  QStringLiteral("PROJECT_GUID"),
    QStringLiteral("COSTCENTERCODE")};

} // namespace

// Gives the maker's code of the issuing cost centre for a voucher without one of its own. The work
// type matters only for voucher type 2: (2, 2) gives SERV-KAR, while (2, 0), which is also what a
// missing work type reads as, gives SERV-SZER. An empty result means that there is no code to look
// up.
QString Q2MakerCostCentreCode(int voucherType, int workType)
{
    // Types 3, 6 and 9 are also in the new-vehicle query and 4, 7 and 10 in the used-vehicle
    // query, so a new type may need adding in both places. Type 8 is in both queries and has no
    // code here, so it takes the default.
    switch (voucherType) {
    case 2: return workType == 2 ? QStringLiteral("SERV-KAR") : QStringLiteral("SERV-SZER");
    case 3:
    case 6:
    case 9:
    case 11: return QStringLiteral("UGKSZ");
    case 4:
    case 7:
    case 10:
    case 12: return QStringLiteral("HGK");
    case 5: return QStringLiteral("VAL");
    default: return QString();
    }
}

// Copies the whole result into memory, so the rows stay usable after the local query object is
// gone and can be tested for emptiness or walked again. No rows gives an empty list.
QList<TQ2Row> TQ2ExportRun::RowsOf(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    TZRpcClientDBQuery q;
    OpenQuery(q, sql, params);
    QList<TQ2Row> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.append(CurrentRowOf(q));
    return rows;
}

// Builds the file of one voucher: it reads head and lines first, then writes the sections that the
// lines refer to, then the header and the lines. The out and name parameters are set only at the
// very end, so after an early return they still hold what the caller passed in; a caller can tell
// "no file" only if it passed them in empty.
void TQ2ExportRun::ExportInternalVoucher(qint64 id, QStringList &out, QString &name, const bool &stop)
{
    // The stop flag is read only here. Once a voucher has begun it is written to its end, and a
    // stop takes effect at the next one.
    if (stop)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module every flag reads as off.
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QString::fromLatin1(code)); };
    const QVariant langId = LanguageParam();
    const QList<QPair<QString, QVariant>> byHead{{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}};
    const QList<TQ2Row> heads = RowsOf(kIntvHeadSql, byHead);
    // The head query returns a row only if the voucher exists and has at least one line, so both
    // cases end here.
    if (heads.isEmpty())
        return;
    const TQ2Row &h = heads.first();
    const QString performDate = Q2DateText(h(QStringLiteral("perform_date")));
    const bool elabe = Q2ElabeCondition(flag("send_elabe"), performDate);
    // Asking for ELABE forces the parts in, because only the part branch of the lines query
    // calculates that amount; the other three branches return 0.
    const bool sendParts = flag("send_internal_parts") || elabe;
    const QVariant yes(QStringLiteral("y"));
    // The SQL tests these switches with "is null" and "is not null", so an off switch must be
    // bound as null. Any value, even "n" or 0, would count as on.
    const QList<QPair<QString, QVariant>> byRules{
        {QStringLiteral("langid"), langId},
        {QStringLiteral("headid"), id},
        {QStringLiteral("alv_booking"), flag("alv_booking") ? yes : QVariant()},
        {QStringLiteral("send_internal_parts"), sendParts ? yes : QVariant()}};
    // The lines query has no langid parameter, so mid(1) drops the first entry; langid must
    // therefore stay first in byRules. The lines are read before StartFile so that a voucher with
    // nothing to send returns before a file is begun. An example is a voucher of part lines only
    // while parts are not sent.
    const QList<TQ2Row> items = RowsOf(kIntvItemsSql, byRules.mid(1));
    // Every line filtered out: no file.
    if (items.isEmpty())
        return;
    StartFile(QStringLiteral("B_"), QString::number(id), std::optional<QString>(Q2Trimmed(h(QStringLiteral("filing_number")))));
    WriteIdNameSection(m_writer, QStringLiteral("[USER]"), h(QStringLiteral("usr_id")).toLongLong(),
                       h(QStringLiteral("username")));
    WriteRunCurrencies();

    // The issuing cost centre: the head's, else the maker's of the voucher's kind.
    QStringList main{QString(), QString(), QString()}, other = main;
    // Looks up one centre as id, code and name. It returns three entries even when nothing is
    // found, so at(0) and main[1] below are valid without a size check, and an empty id means "no
    // centre".
    const auto costCentre = [&](const QString &sql, const QPair<QString, QVariant> &key) {
        const QList<TQ2Row> found = RowsOf(sql, {{QStringLiteral("langid"), langId}, key});
        return found.isEmpty() ? QStringList{QString(), QString(), QString()}
                               : QStringList{found.first()(QStringLiteral("id")),
                                             Q2Trimmed(found.first()(QStringLiteral("costcover_code"))),
                                             Q2Trimmed(found.first()(QStringLiteral("name")))};
    };
    // The head query turns a missing centre into 0, so 0 here means that the voucher names none.
    if (h(QStringLiteral("costcover_id")).toLongLong() != 0) {
        main = costCentre(kCostCoverByIdSql, {QStringLiteral("pid"), h(QStringLiteral("costcover_id")).toLongLong()});
        main[1].clear();
    } else {
        const QString maker = Q2MakerCostCentreCode(h(QStringLiteral("internal_voucher_type_id")).toInt(),
                                                    h(QStringLiteral("worktype_id")).toInt());
        // A voucher type without a maker code leaves main as three empty strings, and the header's
        // issuing centre is then empty.
        if (!maker.isEmpty())
            main = costCentre(kCostCoverByMakerCodeSql, {QStringLiteral("pcode"), maker});
    }
    // There is no maker code for the receiving side; if it stays empty, the header falls back to
    // the last listed centre.
    if (h(QStringLiteral("other_costcover_id")).toLongLong() != 0)
        other = costCentre(kCostCoverByIdSql, {QStringLiteral("pid"), h(QStringLiteral("other_costcover_id")).toLongLong()});
    // Outlives the block below because the header needs it.
    QString lastListed;
    {
        const QList<TQ2Row> listed = RowsOf(kIntvCostCoversSql, byHead);
        // With no listed centre the whole section is left out, and main and other are not written
        // on their own either.
        if (!listed.isEmpty()) {
            QList<QStringList> rows;
            QStringList ids;
            for (const TQ2Row &r : listed) {
                ids.append(r(QStringLiteral("scostcover_id")));
                rows.append({ids.last(), Q2Trimmed(r(QStringLiteral("costcover_code"))),
                             Q2Trimmed(r(QStringLiteral("costcover_name")))});
            }
            // Taken before main and other are appended, so the fallback comes from the query
            // alone. With 3, 7 and 12 listed and 20 appended afterwards, it remains "12".
            lastListed = ids.last();
            // Adds the two header centres when the query did not list them, so that the ids in the
            // header can be found in this section.
            for (const QStringList *centre : {&main, &other})
                if (!centre->at(0).isEmpty() && !ids.contains(centre->at(0))) {
                    // Recording the id at once keeps other from being written a second time when
                    // it is the same centre as main.
                    ids.append(centre->at(0));
                    rows.append(*centre);
                }
            m_writer.WriteSection(QStringLiteral("COSTCENTER"),
                                  {QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME")}, rows);
        }
    }
    {
        TZRpcClientDBQuery q;
        // Needs byRules, not byHead, because the statement contains the two switches as well.
        OpenQuery(q, kIntvBookingCodesSql, byRules);
        WriteBookingCodeSections(q, QStringLiteral("L"));
    }
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kIntvProjectsSql, {{QStringLiteral("invid"), id}});
        WriteProjectSection(q);
    }
    // The same switch that lets the part lines into the lines query, so articles and groups are
    // listed only when lines can refer to them.
    if (sendParts) {
        QList<QStringList> rows;
        for (const TQ2Row &r : RowsOf(kIntvArticlesSql, byHead))
            rows.append({r(QStringLiteral("art_id")), r(QStringLiteral("art_number")), Q2Trimmed(r(QStringLiteral("artname")))});
        // The column line of this section ends with one more TAB.
        if (!rows.isEmpty())
            m_writer.WriteSection(QStringLiteral("ARTICLE"),
                                  {QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME"), QString()}, rows);
        // The list is reused. Without clearing it, the article rows would be repeated under
        // ARTICLEGROUP, and that section would appear even with no groups.
        rows.clear();
        for (const TQ2Row &r : RowsOf(kIntvArticleGroupsSql, byHead))
            rows.append({r(QStringLiteral("art_booking_group_id")), r(QStringLiteral("code")),
                         Q2Trimmed(r(QStringLiteral("artgroup_name"))), r(QStringLiteral("art_booking_group_type"))});
        if (!rows.isEmpty())
            m_writer.WriteSection(QStringLiteral("ARTICLEGROUP"),
                                  {QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME"),
                                   QStringLiteral("PARTGROUP_TYPE")},
                                  rows);
    }
    const QList<QPair<QString, QVariant>> byVoucher{{QStringLiteral("pinv_id"), id}, {QStringLiteral("langid"), langId}};
    // The four vehicle queries know only pinv_id, so mid(0, 1) passes just the first entry and
    // leaves langid out; pinv_id must stay first in byVoucher.
    WriteVehicleSections(m_writer, EQ2VehicleDocument::InternalVoucher, RowsOf(kIntvBrandsSql, byVoucher.mid(0, 1)),
                         RowsOf(kIntvEquipmentSql, byVoucher.mid(0, 1)), RowsOf(kIntvNewVehiclesSql, byVoucher.mid(0, 1)),
                         RowsOf(kIntvUsedVehiclesSql, byVoucher.mid(0, 1)));
    for (const TQ2Row &r : RowsOf(kIntvServiceTypesSql, byHead)) {
        const QString code = r(QStringLiteral("code"));
        // The code is S, three digits of job type, 000 and three digits of pay type: job type 12
        // with pay type 3 gives S012000003. With neither it is S000000000, which stands for "no
        // service type". It is skipped here and blanked in the lines below, so no line refers to a
        // type that was not written.
        if (!code.isEmpty() && code != QLatin1String("S000000000"))
            WriteCodeNameSection(m_writer, QStringLiteral("[SERVICE_TYPE]"), code, Q2Trimmed(r(QStringLiteral("description"))));
    }

    // The receiving centre is the voucher's own other centre, else the last one listed above. It
    // is empty only if there is neither.
    const QString otherId = !other.at(0).isEmpty() ? other.at(0) : lastListed;
    const QString ownSite = m_writer.site;
    const QString otherSite = h(QStringLiteral("site_code"));
    // Despite their names, the two cost centre columns receive ids, which point into the
    // COSTCENTER section. The receiving site falls back to the writer's own site when the head has
    // no other site. The values are matched to the columns by position.
    m_writer.WriteSection(QStringLiteral("VOUCHERHEADER"),
                          {QStringLiteral("INTVNUMBER"), QStringLiteral("ID"), QStringLiteral("FULFILLDATE"),
                           QStringLiteral("INVOICESETOUTDATE"), QStringLiteral("INOUTFLAG"), QStringLiteral("USERID"),
                           QStringLiteral("STORNOTARGET"), QStringLiteral("FILLOUTCOSTCENTERNAME"),
                           QStringLiteral("RECIVERCOSTCENTERNAME"), QStringLiteral("NOTE1"), QStringLiteral("RECIVERSITE")},
                          {{Q2Trimmed(h(QStringLiteral("filing_number"))), QString::number(id),
                            performDate, Q2DateText(h(QStringLiteral("cre_date"))), h(QStringLiteral("in_out")),
                            h(QStringLiteral("usr_id")), h(QStringLiteral("inv_std_id")), main.at(0), otherId,
                            h(QStringLiteral("memo")), otherSite.isEmpty() ? ownSite : otherSite}});

    const int decimals = HomeCurrencyDecimals();
    // A copy, because the shared constant must not gain the extra column. The test here and the
    // one that appends the value to each row must stay the same, or rows and column line differ in
    // length.
    QStringList columns = kIntvItemColumns;
    if (elabe)
        columns << QStringLiteral("ELABE");
    QList<QStringList> rows;
    for (const TQ2Row &r : items) {
        // Reads an amount by column name and rounds it to the home currency's decimals; with two
        // decimals 12.346 becomes 12.35. Only amounts go through it, while the quantity below is
        // written unrounded.
        const auto rounded = [&](const char *column) {
            return Q2Number(Tdata_mod::RoundDecimals(decimals, Q2RowNumber(r(QString::fromLatin1(column)))));
        };
        const QString service = Q2Trimmed(r(QStringLiteral("servicetype")));
        // Only the part branch returns an article id; the others return 0. This test turns their
        // placeholder zeros for quantity, part and booking group into empty fields, so they do not
        // look like real values.
        const bool article = r(QStringLiteral("art_id")).toLongLong() != 0;
        // Sixteen values in the order of kIntvItemColumns. The header id and the voucher type name
        // repeat on every line, the description is cut to 60 characters, and a booking code or car
        // id of 0 or null is written as an empty field.
        QStringList row{r(QStringLiteral("invitem_id")),
                        QString::number(id),
                        rounded("netto"),
                        QStringLiteral("1"),
                        r(QStringLiteral("description")).left(60),
                        r(QStringLiteral("book_id")).toLongLong() != 0 ? r(QStringLiteral("book_id")) : QString(),
                        Q2Trimmed(h(QStringLiteral("invtype"))),
                        service == QLatin1String("S000000000") ? QString() : service,
                        Q2Trimmed(r(QStringLiteral("vin_number"))),
                        r(QStringLiteral("car_id")).toLongLong() != 0 ? r(QStringLiteral("car_id")) : QString(),
                        Q2Trimmed(r(QStringLiteral("order_no"))),
                        article ? Q2Number(Q2RowNumber(r(QStringLiteral("quantity")))) : QString(),
                        article ? r(QStringLiteral("art_id")) : QString(),
                        article ? r(QStringLiteral("art_booking_group_id")) : QString(),
                        r(QStringLiteral("projectguid")),
                        r(QStringLiteral("t_costcover"))};
        // Must come last in the row, since its column was appended last. Lines other than parts
        // carry 0 here.
        if (elabe)
            row << rounded("elabe");
        rows.append(row);
    }
    // The items were checked to be non-empty before the file was begun, so this section has at
    // least one row.
    m_writer.WriteSection(QStringLiteral("VOUCHERITEMS"), columns, rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

} // namespace qiro::exchange
