// The vehicle cost-of-sales file of the dealer-data export: the vehicles that left
// stock with the cost value booked for each.

#include "exchange/q2export/q2exportrun.h"

#include "base/langtext.h"
#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::exchange {

namespace {

// The left join keeps the head row when its creator has no cus_link entry; username is then null,
// while the voucher still gets its date and note.
const QString kCosHeadSql = QStringLiteral(
    "select h.head_id, h.create_ugyi, l.cus_link_name username, h.close_date, h.create_date cre_date, h.megjegyzes "
    "from gk_elabe_head h left join cus_link l on l.usr_id = h.create_ugyi where h.head_id = :headid");

// New vehicles first, then used ones, each by its order number.
const QString kCosRowsSql = QStringLiteral(
    "select t.torzs_id, t.vin_number vin, t.amount elabe, t.elabe_type, case when t.new_used_flag = 'N' then "
    "t.own_order_number end n_order_number, case when t.new_used_flag = 'U' then t.own_order_number end "
    "u_order_number, t.megjegyzes, t.close_date, t.car_id, nvl(t.costcover_id, (select max(i.costcover_id) from "
    "inv_item i where i.inv_id = t.endinv_id)) costcover_id, get_customer_dealertype(t.cus_id, 4) dealer_flag "
    "from gk_elabe_torzs t where t.head_id = :pheadid order by case when t.new_used_flag = 'N' then "
    "t.own_order_number end nulls last, case when t.new_used_flag = 'U' then t.own_order_number end nulls last, "
    "t.torzs_id");

// The inner join on car drops voucher rows whose car_id matches no car. Brand and stock type are
// left joined, so a car without either still appears, with those columns null.
const QString kCosVehiclesSql = QStringLiteral(
    "select t.own_order_number, c.car_id, b.brand brand_id, c.modell model_id, c.cartype_id car_type_id, "
    "c.vin_number vin, s.stock_type_code, s.stock_type_id, s.name from gk_elabe_torzs t join car c on c.car_id = "
    "t.car_id left join ncar_brand b on b.brand_id = c.brand_id left join stock_types s on s.stock_type_id = "
    "c.stock_type where t.head_id = :pfejid order by t.torzs_id");

// Distinct is needed because several rows of one voucher can share a customer or a customer type.
// The inner joins drop rows whose customer has no live link to a type with standard_flag 'R', so
// the result can be empty.
const QString kCosCustomerTypesSql = QStringLiteral(
    "select distinct t.dealer_flag, paramsname('CUSTYPE_DEALER', :langid, d.custytedealer_id) custypename from "
    "gk_elabe_torzs r join custype_link k on k.cus_id = r.cus_id and k.deleted is null join custype t on "
    "t.custype_id = k.custype_id and t.standard_flag = 'R' left join custype_dealer d on d.code = t.dealer_flag "
    "where r.head_id = :headid order by t.dealer_flag");

// The language is the only parameter, so the list doesn't depend on the voucher: it holds the
// whole category, not just the codes used by the rows.
const QString kCosBookingCodesSql = QStringLiteral(
    "select b.book_id code, b.booking_code, b.k_jogc_id, b.in_out_flag, paramsname('INV_BOOKING_CODES', :langid, "
    "b.book_id) name from inv_booking_codes b where b.booking_category_id = 8 order by b.book_id");

} // namespace

// Looks only at the first letter and is case-sensitive: "K" and "K1" get the same label, while
// "k", a blank or an empty type get an empty string. The quoted text is the default handed to
// GetLangText with the text number.
QString Q2CostTypeLabel(const QString &type)
{
    if (type.startsWith(u'K'))
        return GetLangText(1010880, QStringLiteral("Könyv szerinti ELÁBÉ"));
    if (type.startsWith(u'N'))
        return GetLangText(1010879, QStringLiteral("Nyilvántartás szerinti ELÁBÉ"));
    return QString();
}

// Builds one voucher file in m_writer: StartFile first, then the sections in file order, then
// Finish. The stop flag is read once on entry, so a run stopped before this point leaves out and
// name untouched, and a voucher already begun is written to its end.
void TQ2ExportRun::ExportVehicleVoucher(qint64 id, QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant langId = LanguageParam();
    TZRpcClientDBQuery head;
    OpenQuery(head, kCosHeadSql, {{QStringLiteral("headid"), id}});
    const auto h = [&head](const char *column) { return Field(head, column); };
    // With no head row the requested id stands in, so the file and its voucher number still get a
    // usable identifier.
    const QString headId = Q2Trimmed(h("head_id").isEmpty() ? QString::number(id) : h("head_id"));
    StartFile(QStringLiteral("GKE_"), QString::number(id), std::optional<QString>(headId));
    // m_writer is a member that outlives this call, so the value is cleared for each voucher
    // instead of being carried over from the one before.
    m_writer.lastAddressCustomer = 0;
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kCosVehiclesSql, {{QStringLiteral("pfejid"), id}});
        // Without vehicles neither the stock type sections nor VEHICLEBOARD is written, unlike the
        // sections further down that appear even when empty.
        if (!q.IsEmpty()) {
            QList<TQ2Row> stock;
            QList<QStringList> rows;
            for (q.First(); !q.Eof(); q.Next()) {
                stock.append(CurrentRowOf(q));
                // The values are positional and must stay in the order of the column names below.
                // BRANDID joins brand and model with a dot, so brand 12 and model 345 give
                // "12.345"; STOCKTYPEID receives the stock type's code, not its numeric id.
                rows.append({Field(q, "vin"), Field(q, "car_id"), Field(q, "own_order_number"),
                             Field(q, "brand_id") + u'.' + Field(q, "model_id"), Field(q, "car_type_id"),
                             Field(q, "stock_type_code")});
            }
            WriteStockTypeSections(m_writer, stock);
            m_writer.WriteSection(QStringLiteral("VEHICLEBOARD"),
                                  {QStringLiteral("VIN"), QStringLiteral("CAR_ID"), QStringLiteral("ORDERID"),
                                   QStringLiteral("BRANDID"), QStringLiteral("DESIGNID"), QStringLiteral("STOCKTYPEID")},
                                  rows);
        }
    }
    WriteIdNameSection(m_writer, QStringLiteral("[USER]"), h("create_ugyi").toLongLong(), h("username"));
    {
        TZRpcClientDBQuery q;
        OpenQuery(q, kCosBookingCodesSql, {{QStringLiteral("langid"), langId}});
        WriteBookingCodeSections(q, QStringLiteral("E"));
    }
    {
        // Written also when no row's customer is a dealer.
        TZRpcClientDBQuery q;
        OpenQuery(q, kCosCustomerTypesSql, {{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}});
        QList<QStringList> rows;
        // A row with an empty flag is skipped because the flag is the section's ID.
        for (q.First(); !q.Eof(); q.Next())
            if (!Field(q, "dealer_flag").isEmpty())
                rows.append({Field(q, "dealer_flag"), Field(q, "custypename")});
        m_writer.WriteSection(QStringLiteral("CUSTOMERTYPE"), {QStringLiteral("ID"), QStringLiteral("NAME")}, rows);
    }
    const QString voucher = QStringLiteral("GKE") + headId;
    const QString user = Q2Trimmed(h("create_ugyi"));
    // The ID built here from the id argument is what each item repeats as HEADERID: id 57 gives
    // GKE57 in both places. Change the two together, or the items lose their header. The date
    // field is read only if a head row exists.
    m_writer.WriteSection(
        QStringLiteral("OTHERHEADER_1"),
        {QStringLiteral("VOUCHERNUMBER"), QStringLiteral("ID"), QStringLiteral("USERID"), QStringLiteral("CLOSEDATE"),
         QStringLiteral("NOTE")},
        {{voucher, QStringLiteral("GKE") + QString::number(id), h("create_ugyi"),
          Q2DateText(head.IsEmpty() ? QVariant() : head.FieldByName(QStringLiteral("cre_date"))->Value()),
          h("megjegyzes")}});
    // Both codes are the same for all rows, so they are read once before the loop. Without the
    // data module they stay empty.
    const QString newCode = dm ? QString::number(dm->GetSysParamInt(QStringLiteral("GKE01"))) : QString();
    const QString usedCode = dm ? QString::number(dm->GetSysParamInt(QStringLiteral("GKE11"))) : QString();
    TZRpcClientDBQuery items;
    OpenQuery(items, kCosRowsSql, {{QStringLiteral("pheadid"), id}});
    QList<QStringList> rows;
    for (items.First(); !items.Eof(); items.Next()) {
        const auto v = [&items](const char *column) { return Field(items, column); };
        const QString type = v("elabe_type").isEmpty() ? QStringLiteral(" ") : v("elabe_type");
        // The query fills at most one of the two numbers, as new_used_flag can't be both N and U.
        // A new vehicle's number selects newCode, a used one's selects usedCode, and with neither
        // both CODEID and ORDERID are empty.
        const QString newOrder = v("n_order_number"), usedOrder = v("u_order_number");
        // Thirteen values match the thirteen column names below by position; the bare QString()
        // holds the place of OTHERSITE. For type "K" with note "x" the description starts as the K
        // label, then " - x".
        rows.append({QStringLiteral("GKE") + Q2Trimmed(v("torzs_id")), QStringLiteral("GKE") + QString::number(id),
                     Q2NumberText(items.FieldByName(QStringLiteral("elabe"))->Value()),
                     Q2Trimmed(Q2CostTypeLabel(type) + QStringLiteral(" - ") + v("megjegyzes")),
                     !newOrder.isEmpty() ? newCode : !usedOrder.isEmpty() ? usedCode : QString(),
                     Q2Trimmed(v("costcover_id")), user,
                     Q2Trimmed(Q2DateText(items.FieldByName(QStringLiteral("close_date"))->Value())), QString(),
                     Q2Trimmed(v("vin")), Q2Trimmed(!newOrder.isEmpty() ? newOrder : usedOrder), Q2Trimmed(v("car_id")),
                     Q2Trimmed(v("dealer_flag"))});
    }
    // Written also without rows.
    m_writer.WriteSection(QStringLiteral("OTHERITEMS_1"),
                          {QStringLiteral("ID"), QStringLiteral("HEADERID"), QStringLiteral("SUM"),
                           QStringLiteral("DESCRIPTION"), QStringLiteral("CODEID"), QStringLiteral("COSTCENTERCODE"),
                           QStringLiteral("USERID"), QStringLiteral("BOOKINGDATE"), QStringLiteral("OTHERSITE"),
                           QStringLiteral("VIN"), QStringLiteral("ORDERID"), QStringLiteral("CAR_ID"),
                           QStringLiteral("CUSTYPEID")},
                          rows);
    // The caller's name and lines are assigned only here, so an exception from an earlier query
    // leaves both as they were.
    name = m_writer.fileName;
    out = m_writer.Finish();
}

} // namespace qiro::exchange
