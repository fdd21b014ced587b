// The parts store's files of the dealer-data export: a store booking (the periodic
// booking of the store moves into the accounts, sent by its booked lines or, with the
// store-booking prefix, move by move) and a store voucher without invoice.

#include "exchange/q2export/q2exportrun.h"

#include "base/langtext.h"
#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::exchange {

namespace {

// The callers read result columns by name, so an alias renamed here must be renamed where the row
// is read too. The left join keeps the head when the user has no cus_link row; the user name is
// then empty. Only :headid is bound, which is why the parameter list is passed without its
// language entry.
const QString kBookingHeadSql = QStringLiteral(
    "select h.usr_id, l.cus_link_name username, h.booking_date close_date, h.booking_prefix, "
    "prefix_str(h.booking_prefix, h.booking_year, h.booking_serial) voucher_number, h.cre_date from booking_head h "
    "left join cus_link l on l.usr_id = h.usr_id where h.booking_id = :headid");
// The booked lines: of moves by their move type, of work items by their work-item type.
const QString kBookingLinesSql = QStringLiteral(
    "select s.value, case when nvl(s.witype_id, 0) = 0 then nvl(paramsname('MOVETYPES', :langid, s.movetype), "
    "m.description) else paramsname('WORKITEM_TYPE', :langid, s.witype_id) end description, s.s_costcover_id "
    "costcover_id, s.store_book_id sbook_id, s.invoice_book_id ibook_id, b.costcover_id b_costcover, "
    "b.not_costcover_to_book, s.artgroup_id, trim(nvl(s.from_book, '')) || trim(nvl(s.to_book, '')) store_bookcode, "
    "o.code other_site, to_char(s.customer_dealertype) customer_dealertype, to_char(s.servicetype) servicetype from booking_sent s left join movetypes m on "
    "m.movetype_id = s.movetype left join inv_booking_codes b on b.book_id = s.store_book_id left join site o on "
    "o.site_id = s.other_site_id where s.booking_id = :headid order by s.item_no, s.booking_sent_id");

// The booking's moves in six groups (a move may be in several): a and b by the direction
// of the move against its type's default, c and d the issues to a delivery note or a
// store ticket from and to a stock, e and f an inventory surplus on either stock.
QString StockChangeGroup(int group, const QString &value, const QString &condition, bool ofInvoice,
                         const QString &fromBook, const QString &toBook)
{
    // The arguments fill in one pass: %1 the value, %2 the block of other_site, dealertype and
    // servicetype, %3 and %4 the stock codes, %5 the condition, %6 the group number. Each form of
    // %2 must yield the same three columns, blanks included, because the branches are joined by
    // union all. The bc count looks at all booking_items rows of the move, whichever booking they
    // belong to; ExportStoreBooking uses it to decide whether the quantity is sent.
    return QStringLiteral(
               "select (select count(*) from booking_items x where x.storemove_id = sm.storemove_id) bc, "
               "sm.move_date, sm.record_create_date, v.usr_id, prefix_str(v.voucher_prefix, v.voucher_year, "
               "v.voucher_serial) vounumber, %1 value, sm.art_id, sm.quantity, sm.movetype_id, (select "
               "ii.inv_id from "
               "inv_item ii where ii.invitem_id = sm.invitem_id) inv_id, sm.book_id s_book_id, "
               "b.costcover_id "
               "b_costcover, b.not_costcover_to_book, sm.costcover_id s_costcover, a.art_booking_group_id "
               "artgroup_id, %2, %3 from_book, %4 to_book, m.intv_booking_code, sm.storemove_id, %6 grp from "
               "booking_items bi "
               "join storemove sm on sm.storemove_id = bi.storemove_id join movetypes m on m.movetype_id = "
               "sm.movetype_id left join voucher v on v.voucher_id = sm.voucher_id left join "
               "inv_booking_codes b on "
               "b.book_id = sm.book_id left join article a on a.art_id = sm.art_id where bi.booking_id = "
               ":headid and "
               "%5")
        .arg(value,
             ofInvoice
                 ? QStringLiteral(
                       "(select o.code from site o where o.site_id = sm.to_site and sm.to_site <> "
                       "nvl(sm.from_site, sm.to_site)) other_site, (select i.custype_dealer_flag from "
                       "inv_item ii join invoice i on i.inv_id = ii.inv_id where ii.invitem_id = "
                       "sm.invitem_id) dealertype, service_type(sm.storemove_id, bi.ext_div_id) servicetype")
                 : QStringLiteral("' ' other_site, get_customer_dealertype(v.cus_id, 4) dealertype, ' ' "
                                  "servicetype"),
             fromBook, toBook, condition, QString::number(group));
}

// The expression refers to the aliases m (movetypes) and sm (storemove), so a query that embeds it
// must define both. It must also stay above kStoreVoucherMovesSql, which is built from it:
// constants at this level are initialised from top to bottom.
const QString kMoveSign = QStringLiteral(
    "elojel(m.movetype_flag, sm.from_site, sm.from_storetype_id, sm.to_site, sm.to_storetype_id, sm.movetype_id)");
// A scalar subquery on sm, null when the move has no source stock. The row writer then falls back
// to the other stock's code.
const QString kFromBook = QStringLiteral("(select k.booking_code from stock k where k.stock_id = sm.from_stock_id)");
const QString kToBook = QStringLiteral("(select k.booking_code from stock k where k.stock_id = sm.to_stock_id)");

// Joins the six groups with union all, so a move that meets several conditions gives one row per
// group. A move of type 11 with both stocks set and a stored value of 500 gives 500 from group 3
// and -500 from group 4.
QString StockChangeItemsSql()
{
    // Groups 1 and 2 split on whether the move's sign agrees with its type's default: default 1
    // with sign 1, or default 2 with sign -1, keeps the stored value, and the crossed pairs negate
    // it. Any other combination falls in neither. Q2StoreVoucherSum applies the same pairing to a
    // voucher's moves.
    const QString stored = QStringLiteral("bi.value"), negated = QStringLiteral("-bi.value");
    const QStringList groups{
        StockChangeGroup(1, stored,
                         QStringLiteral("((m.def_in_out = 2 and %1 = -1) or (m.def_in_out = 1 and %1 = 1))").arg(kMoveSign),
                         true, kFromBook, kToBook),
        StockChangeGroup(2, negated,
                         QStringLiteral("((m.def_in_out = 2 and %1 = 1) or (m.def_in_out = 1 and %1 = -1))").arg(kMoveSign),
                         true, kFromBook, kToBook),
        StockChangeGroup(3, stored, QStringLiteral("sm.movetype_id in (11, 19) and sm.from_stock_id is not null"),
                         false, kFromBook, kToBook),
        StockChangeGroup(4, negated, QStringLiteral("sm.movetype_id in (11, 19) and sm.to_stock_id is not null"),
                         false, kFromBook, kToBook),
        StockChangeGroup(5, stored, QStringLiteral("sm.movetype_id = 9"), false, kFromBook, QStringLiteral("' '")),
        StockChangeGroup(6, negated, QStringLiteral("sm.movetype_id = 9"), false, QStringLiteral("' '"), kToBook)};
    // The sort is by column position, as counted in StockChangeGroup: 11 is s_book_id, 22
    // storemove_id, 6 value and 23 grp. A column added or moved in that select shifts these
    // numbers. The order also fixes the running row ids, since ExportStoreBooking numbers the rows
    // as they arrive.
    return groups.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 11, 22, 6, 23");
}

// The groups are taken from the booked lines in booking_sent, and this list is written the same
// way whether the booking goes out by lines or by moves.
const QString kBookingGroupsSql = QStringLiteral(
    "select distinct g.artgroup_id, g.code, paramsname('ART_BOOKING_GROUP', :langid, g.artgroup_id) artgroup_name, "
    "g.art_booking_group_type from art_booking_group g where g.artgroup_id in (select artgroup_id from booking_sent "
    "where booking_id = :headid) order by g.artgroup_id");
// Articles come from the moves themselves, not from the booked lines. The article's own name
// stands in when there is no name in the export language.
const QString kBookingArticlesSql = QStringLiteral(
    "select distinct a.art_id, a.art_number, nvl(paramsname('ARTICLE', :langid, a.art_id), a.art_name) artname from "
    "article a where a.art_id in (select sm.art_id from booking_items bi join storemove sm on sm.storemove_id = "
    "bi.storemove_id where bi.booking_id = :headid) order by a.art_id");
// Gathers both centres a line can end up with in LineCostCentre, the booking code's and the line's
// own; the union lists a centre used in both roles once. Id 0 is left out, as NonZero leaves it
// out of the lines.
const QString kBookingCostCoversSql = QStringLiteral(
    "select distinct c.costcover_id, c.costcover_code, paramsname('COSTCOVER', :langid, c.costcover_id) "
    "costcover_name from costcover c where c.costcover_id <> 0 and c.costcover_id in (select b_costcover_id from "
    "booking_sent where booking_id = :headid union select s_costcover_id from booking_sent where booking_id = "
    ":headid) order by c.costcover_id");
// Has no :headid, so it is run with the language parameter alone. If several centres match, the
// caller takes the one with the lowest id.
const QString kStoreCostCoverSql = QStringLiteral(
    "select c.costcover_id, c.costcover_code, paramsname('COSTCOVER', :langid, c.costcover_id) costcover_name from "
    "costcover c where c.zentho_code = 'RAKT' order by c.costcover_id");
// The store and invoice booking codes of the lines, and of issues (move type 2) the
// internal voucher's code of the move type.
const QString kBookingCodesSql = QStringLiteral(
    "select distinct b.book_id code, b.in_out_flag, b.booking_code, b.k_jogc_id, paramsname('INV_BOOKING_CODES', "
    ":langid, b.book_id) name from inv_booking_codes b where b.book_id in (select store_book_id from booking_sent "
    "where booking_id = :headid union select invoice_book_id from booking_sent where booking_id = :headid union "
    "select m.intv_booking_code from booking_sent s join movetypes m on m.movetype_id = s.movetype where "
    "s.booking_id = :headid and s.movetype = 2) order by b.book_id");
// Both ends of each move count, and the union lists a stock once even when it is the source of one
// move and the target of another.
const QString kBookingStocksSql = QStringLiteral(
    "select distinct k.stock_id code, k.name, k.booking_code from stock k where k.stock_id in (select "
    "sm.from_stock_id from booking_items bi join storemove sm on sm.storemove_id = bi.storemove_id where "
    "bi.booking_id = :headid union select sm.to_stock_id from booking_items bi join storemove sm on sm.storemove_id "
    "= bi.storemove_id where bi.booking_id = :headid) order by k.stock_id");
// The code is turned into text before sorting, so the order is that of text: 10 would come before
// 2. The left join keeps a type that has no custype_dealer row, with whatever name the lookup
// gives for a null id.
const QString kBookingCustomerTypesSql = QStringLiteral(
    "select distinct to_char(s.customer_dealertype) code, paramsname('CUSTYPE_DEALER', :langid, d.custytedealer_id) "
    "description from booking_sent s left join custype_dealer d on d.code = s.customer_dealertype where "
    "s.booking_id = :headid and s.customer_dealertype is not null order by 1");
const QString kBookingServiceTypesSql = QStringLiteral(
    "select distinct to_char(s.servicetype) code, service_type_name(s.servicetype, :langid) description from "
    "booking_sent s "
    "where s.booking_id = :headid and trim(s.servicetype) is not null order by 1");

const QString kStoreVoucherHeadSql = QStringLiteral(
    "select v.usr_id, l.cus_link_name username, v.voucher_date close_date, prefix_str(v.voucher_prefix, "
    "v.voucher_year, v.voucher_serial) voucher_number, v.record_date cre_date, v.memo from voucher v left join "
    "cus_link l on l.usr_id = v.usr_id where v.voucher_id = :headid");
// Moves with a null or zero quantity are dropped, and kStoreVoucherServiceTypesSql uses the same
// filter so that its list matches these moves. The article join is a left join, so a move without
// an article still gives a row. The elojel and def_in_out columns are the two inputs from which
// Q2StoreVoucherSum takes the sign.
const QString kStoreVoucherMovesSql =
    QStringLiteral("select sm.storemove_id, sm.quantity, certifiedpurchprice(sm.storemove_id, sm.quantity, "
                   "sm.certified_purchprice) certifiedpurchprice, nvl(paramsname('ARTICLE', :langid, a.art_id), "
                   "a.art_name) description, m.def_in_out, ") +
    kMoveSign +
    QStringLiteral(" elojel, sm.book_id sbook_id, b.costcover_id b_costcover, sm.costcover_id, "
                   "a.art_booking_group_id artgroup_id, (select o.code from site o where o.site_id = sm.to_site and "
                   "sm.to_site <> nvl(sm.from_site, sm.to_site)) other_site, to_char(service_type(sm.storemove_id, "
                   "null)) servicetype from storemove sm join movetypes m on "
                   "m.movetype_id = sm.movetype_id left join article a on a.art_id = sm.art_id left join "
                   "inv_booking_codes b on b.book_id = sm.book_id where sm.voucher_id = :headid and "
                   "nvl(sm.quantity, 0) <> 0 order by sm.item_no, sm.storemove_id");
// The service types of the voucher's moves, with their names.
const QString kStoreVoucherServiceTypesSql = QStringLiteral(
    "select distinct to_char(t.st) code, service_type_name(t.st, :langid) description from (select "
    "service_type(sm.storemove_id, null) st from storemove sm where sm.voucher_id = :headid and nvl(sm.quantity, 0) "
    "<> 0) t where t.st is not null order by 1");
const QString kStoreVoucherGroupsSql = QStringLiteral(
    "select distinct g.artgroup_id, g.code, paramsname('ART_BOOKING_GROUP', :langid, g.artgroup_id) artgroup_name, "
    "g.art_booking_group_type from art_booking_group g where g.artgroup_id in (select a.art_booking_group_id from "
    "storemove sm join article a on a.art_id = sm.art_id where sm.voucher_id = :headid) order by g.artgroup_id");
// Takes centres from three places: the move type, the booking code and the move itself. The id is
// selected twice, as text for the section and as a number for the sort, because a distinct select
// can only be ordered by something it also selects.
const QString kStoreVoucherCostCoversSql = QStringLiteral(
    "select distinct to_char(c.costcover_id) scostcover_id, c.costcover_code, paramsname('COSTCOVER', :langid, "
    "c.costcover_id) costcover_name, c.costcover_id from costcover c where c.costcover_id in (select m.costcover_id "
    "from storemove sm join "
    "movetypes m on m.movetype_id = sm.movetype_id where sm.voucher_id = :headid union select b.costcover_id from "
    "storemove sm join inv_booking_codes b on b.book_id = sm.book_id where sm.voucher_id = :headid union select "
    "sm.costcover_id from storemove sm where sm.voucher_id = :headid) order by c.costcover_id");
const QString kStoreVoucherCodesSql = QStringLiteral(
    "select distinct b.book_id code, b.in_out_flag, b.booking_code, b.k_jogc_id, paramsname('INV_BOOKING_CODES', "
    ":langid, b.book_id) name from inv_booking_codes b where b.book_id in (select book_id from storemove where "
    "voucher_id = :headid) order by b.book_id");

// Both exports share these columns, so their header rows must each hold six cells in this order.
// NOTE is a fixed text for a booking and the memo for a voucher.
const QStringList kOtherHeaderColumns{QStringLiteral("VOUCHERNUMBER"), QStringLiteral("ID"),
                                      QStringLiteral("BOOKINGDATE"),   QStringLiteral("USERID"),
                                      QStringLiteral("CLOSEDATE"),     QStringLiteral("NOTE")};
// The order must match the cells built in WriteArticleGroupSection.
const QStringList kArticleGroupColumns{QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME"),
                                       QStringLiteral("PARTGROUP_TYPE")};
const QStringList kIdCodeName{QStringLiteral("ID"), QStringLiteral("CODE"), QStringLiteral("NAME")};

// A non-zero id as it stands, else empty.
QString NonZero(const QString &value)
{
    // Text that is not a whole number converts to 0, so an empty or unreadable id also becomes
    // empty. A valid id is returned as the original text, not reformatted.
    return value.toLongLong() != 0 ? value : QString();
}

// A line's cost centre: its booking code's when that code was written, its own in place
// of that, none when the code books without one.
QString LineCostCentre(bool codeWritten, const QString &codeCentre, const QString &own, const QString &noCentre)
{
    // With code centre 12 and own centre 0 the result is 12; with own centre 40 it is 40, whether
    // or not a code was written. Without a written code, only the line's own centre can count.
    QString centre = codeWritten ? codeCentre : QString();
    if (own.toLongLong() != 0)
        centre = own;
    // This test comes last so that it overrides the line's own centre as well. It asks whether the
    // text is empty, not what number it holds.
    if (!noCentre.isEmpty())
        centre.clear();
    // Turns a code centre of 0 into an empty cell; the own centre was already tested above.
    return NonZero(centre);
}

} // namespace

// Gives the amount as text with two decimals and a decimal comma. For quantity 3 and price 12.5,
// sign 1 with default direction 1 gives 37,50, while sign 1 with default direction 2 gives -37,50.
QString Q2StoreVoucherSum(double quantity, double price, int sign, int defaultDirection)
{
    // Only the two agreeing pairs keep the sign. Everything else is negated, including a sign or
    // direction of 0, which is what the caller's toInt gives for an empty column.
    const double factor = (sign == 1 && defaultDirection == 1) || (sign == -1 && defaultDirection == 2) ? 1 : -1;
    // QString::number writes a point and no thousands separators whatever the system locale, so
    // the replace touches only the decimal point.
    return QString::number(factor * quantity * price, 'f', 2).replace(u'.', u',');
}

// Shared by both exports; the query must supply artgroup_id, code, artgroup_name and
// art_booking_group_type under exactly these names.
void TQ2ExportRun::WriteArticleGroupSection(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    QList<QStringList> rows;
    for (const TQ2Row &r : RowsOf(sql, params))
        rows.append({r(QStringLiteral("artgroup_id")), r(QStringLiteral("code")),
                     Q2Trimmed(r(QStringLiteral("artgroup_name"))), r(QStringLiteral("art_booking_group_type"))});
    // With no rows the section is left out altogether, heading included. The item sections further
    // down are written even when they have no rows.
    if (!rows.isEmpty())
        m_writer.WriteSection(QStringLiteral("ARTICLEGROUP"), kArticleGroupColumns, rows);
}

void TQ2ExportRun::WriteServiceTypeSection(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    QList<QStringList> rows;
    for (const TQ2Row &r : RowsOf(sql, params)) {
        const QString code = Q2Trimmed(r(QStringLiteral("code")));
        // The comparison is made on the trimmed code, so a padded value is recognised too. Blank
        // codes and this one code are not listed.
        if (!code.isEmpty() && code != QLatin1String("S000000000"))
            rows.append({code, Q2Trimmed(r(QStringLiteral("description")))});
    }
    if (!rows.isEmpty())
        m_writer.WriteSection(QStringLiteral("SERVICE_TYPE"), {QStringLiteral("ID"), QStringLiteral("NAME")}, rows);
}

// Writes the lookup lists first, then the one-row header, then the items, which refer to the lists
// by id. The results are set only at the very end, so an early return leaves out and name as the
// caller passed them.
void TQ2ExportRun::ExportStoreBooking(qint64 id, QStringList &out, QString &name, const bool &stop)
{
    // The flag is read only here; once past this point the file is written to its end.
    if (stop)
        return;
    // The instance may be null. The switch then counts as off and the locality as empty, so the
    // booking is sent by its booked lines and without the leading store cost centre.
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant langId = LanguageParam();
    // The order of the two entries matters: mid(1) drops the language for queries that have no
    // :langid, and mid(0, 1) keeps only the language. Swapping them would bind the wrong
    // parameter.
    const QList<QPair<QString, QVariant>> byHead{{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}};
    const QList<TQ2Row> heads = RowsOf(kBookingHeadSql, byHead.mid(1));
    // Without a head row no file is started.
    if (heads.isEmpty())
        return;
    const TQ2Row &h = heads.first();
    // Sent move by move when the switch says so and the booking has the store-booking prefix.
    const bool byMove = dm && dm->GetSysParamFlag(QStringLiteral("send_store_byitem")) &&
                        h(QStringLiteral("booking_prefix")) == dm->GetSysParamStr(QStringLiteral("Store_booking_prefix"));
    const QString locality = dm ? dm->LocalityVersion() : QString();
    const bool czsk = locality == QLatin1String("CZ") || locality == QLatin1String("SK");
    StartFile(QStringLiteral("V_"), QString::number(id), std::optional<QString>(Q2Trimmed(h(QStringLiteral("voucher_number")))));
    WriteIdNameSection(m_writer, QStringLiteral("[USER]"), h(QStringLiteral("usr_id")).toLongLong(),
                       h(QStringLiteral("username")));
    WriteArticleGroupSection(kBookingGroupsSql, byHead);
    // Only the move rows carry a PART_ID, so the article list is needed only in this mode.
    if (byMove) {
        QList<QStringList> rows;
        for (const TQ2Row &r : RowsOf(kBookingArticlesSql, byHead))
            rows.append({r(QStringLiteral("art_id")), r(QStringLiteral("art_number")), Q2Trimmed(r(QStringLiteral("artname")))});
        // The column line of this section ends with one more TAB.
        if (!rows.isEmpty())
            m_writer.WriteSection(QStringLiteral("ARTICLE"), kIdCodeName + QStringList{QString()}, rows);
    }
    {
        // Under CZ and SK the store's own cost centre leads, also when nothing else is listed.
        QList<QStringList> rows;
        // Stays empty outside CZ and SK, or when no store centre was found; the loop below then
        // skips nothing.
        QString store;
        if (czsk) {
            const QList<TQ2Row> found = RowsOf(kStoreCostCoverSql, byHead.mid(0, 1));
            // Stands in for a missing store centre by answering every column with an empty text,
            // so under CZ and SK a first row is always added and the section is always written. It
            // is declared as TQ2Row, not auto, so that both branches of the choice below have one
            // type and r can refer to either.
            const TQ2Row none = [](const QString &) { return QString(); };
            const TQ2Row &r = found.isEmpty() ? none : found.first();
            store = r(QStringLiteral("costcover_id"));
            rows.append({store, Q2Trimmed(r(QStringLiteral("costcover_code"))), r(QStringLiteral("costcover_name"))});
        }
        // Skips the store's centre, which already leads the list. With store centre 7 and booked
        // centres 5, 7 and 9 the section lists 7, 5, 9.
        for (const TQ2Row &r : RowsOf(kBookingCostCoversSql, byHead))
            if (store.isEmpty() || r(QStringLiteral("costcover_id")) != store)
                rows.append({r(QStringLiteral("costcover_id")), Q2Trimmed(r(QStringLiteral("costcover_code"))),
                             r(QStringLiteral("costcover_name"))});
        if (!rows.isEmpty())
            m_writer.WriteSection(QStringLiteral("COSTCENTER"), kIdCodeName, rows);
    }
    {
        // The helper reads from an open query instead of a list of rows, and the block ends the
        // query's life before the next section.
        TZRpcClientDBQuery q;
        OpenQuery(q, kBookingCodesSql, byHead);
        WriteBookingCodeSections(q, QStringLiteral("E"));
    }
    // This list is reused for the sections below and for the items, so it has to be cleared before
    // each new use; otherwise rows of one section would run into the next.
    QList<QStringList> rows;
    for (const TQ2Row &r : RowsOf(kBookingStocksSql, byHead.mid(1)))
        rows.append({r(QStringLiteral("code")), Q2Trimmed(r(QStringLiteral("name"))), r(QStringLiteral("booking_code"))});
    if (!rows.isEmpty())
        m_writer.WriteSection(QStringLiteral("LOCATION"),
                              {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("STOREBOOKING")}, rows);
    rows.clear();
    for (const TQ2Row &r : RowsOf(kBookingCustomerTypesSql, byHead))
        rows.append({r(QStringLiteral("code")), Q2Trimmed(r(QStringLiteral("description")))});
    if (!rows.isEmpty())
        m_writer.WriteSection(QStringLiteral("CUSTOMERTYPE"), {QStringLiteral("ID"), QStringLiteral("NAME")}, rows);
    WriteServiceTypeSection(kBookingServiceTypesSql, byHead);

    // Used for the header and, when sending by booked lines, as the booking date of each line.
    // Rows sent by move carry the move's own dates instead.
    const QString closeDate = Q2DateText(h(QStringLiteral("close_date")));
    m_writer.WriteSection(QStringLiteral("OTHERHEADER"), kOtherHeaderColumns,
                          {{Q2Trimmed(h(QStringLiteral("voucher_number"))), QString::number(id),
                            Q2DateText(h(QStringLiteral("cre_date"))), h(QStringLiteral("usr_id")), closeDate,
                            GetLangText(1003867, QStringLiteral("Raktári könyvelés"))}});

    int counter = 1;
    // Each call uses up a number, so it must be called once per row. Booking 512 gives 512.1,
    // 512.2 and so on, unique within the file even when one move gives several rows.
    const auto rowId = [&] { return QString::number(id) + u'.' + QString::number(counter++); };
    rows.clear();
    if (byMove) {
        for (const TQ2Row &r : RowsOf(StockChangeItemsSql(), byHead.mid(1))) {
            const QString bookId = NonZero(r(QStringLiteral("s_book_id")));
            const QString extra = NonZero(r(QStringLiteral("intv_booking_code")));
            // An issue (move type 2) with a quantity and an internal voucher code is written twice
            // with the same value: once under its own booking code and once under the internal
            // one. With codes 14 and 30 the two rows have CODEID 14 and 30.
            const bool twice = Q2RowNumber(r(QStringLiteral("quantity"))) != 0 &&
                               r(QStringLiteral("movetype_id")) == QLatin1String("2") && !extra.isEmpty();
            // The empty entry stands for the move's own booking code. It is always present, so a
            // move without any code still gives one row, with an empty CODEID.
            for (const QString &code : twice ? QStringList{QString(), extra} : QStringList{QString()}) {
                const QString codeId = code.isEmpty() ? bookId : code;
                const QString from = r(QStringLiteral("from_book"));
                // The cells follow the column list of STOCKCHANGEITEM below. On the internal-code
                // row the booking code's centre is not used, because b_costcover belongs to the
                // move's own code; the move's own centre can still apply. A move found in two or
                // more booking_items rows is sent with quantity 0, while its value is sent as it
                // stands.
                rows.append({rowId(), QString::number(id), Q2NumberText(r(QStringLiteral("value"))), codeId,
                             LineCostCentre(code.isEmpty() && !bookId.isEmpty(), r(QStringLiteral("b_costcover")),
                                            r(QStringLiteral("s_costcover")), r(QStringLiteral("not_costcover_to_book"))),
                             NonZero(r(QStringLiteral("artgroup_id"))), r(QStringLiteral("usr_id")),
                             Q2DateText(r(QStringLiteral("move_date"))), Q2DateText(r(QStringLiteral("record_create_date"))),
                             // A stock without code is a blank: the other stock's code then stands.
                             Q2Trimmed(from).isEmpty() ? r(QStringLiteral("to_book")) : from, r(QStringLiteral("other_site")),
                             Q2Trimmed(r(QStringLiteral("dealertype"))), Q2Trimmed(r(QStringLiteral("servicetype"))),
                             r(QStringLiteral("art_id")),
                             r(QStringLiteral("bc")).toInt() < 2 ? Q2NumberText(r(QStringLiteral("quantity")))
                                                                 : QStringLiteral("0"),
                             Q2Trimmed(r(QStringLiteral("vounumber"))), r(QStringLiteral("inv_id"))});
            }
        }
        m_writer.WriteSection(QStringLiteral("STOCKCHANGEITEM"),
                              {QStringLiteral("ID"), QStringLiteral("HEADERID"), QStringLiteral("SUM"),
                               QStringLiteral("CODEID"), QStringLiteral("COSTCENTERCODE"),
                               QStringLiteral("ARTICLEGROUPID"), QStringLiteral("USERID"),
                               QStringLiteral("BOOKINGDATE"), QStringLiteral("CREATE_DATE"),
                               QStringLiteral("STOREBOOKING"), QStringLiteral("OTHERSITE"), QStringLiteral("CUSTYPEID"),
                               QStringLiteral("SERVICETYPEID"), QStringLiteral("PART_ID"), QStringLiteral("QUANTITY"),
                               QStringLiteral("VOUCHERID"), QStringLiteral("INVOICE_ID")},
                              rows);
    } else {
        for (const TQ2Row &r : RowsOf(kBookingLinesSql, byHead)) {
            QString codeId = NonZero(r(QStringLiteral("sbook_id")));
            // The store code goes first and the invoice code is only a fallback. The query joins
            // b_costcover by the store code, not by the invoice code.
            if (codeId.isEmpty())
                codeId = NonZero(r(QStringLiteral("ibook_id")));
            // The user and booking date come from the head, so they are the same on all lines; the
            // rest comes from the booked line. The cells must keep the order of the OTHERITEMS
            // columns below.
            rows.append({rowId(), QString::number(id), Q2NumberText(r(QStringLiteral("value"))),
                         Q2Trimmed(r(QStringLiteral("description"))), codeId,
                         LineCostCentre(!codeId.isEmpty(), r(QStringLiteral("b_costcover")),
                                        r(QStringLiteral("costcover_id")), r(QStringLiteral("not_costcover_to_book"))),
                         NonZero(r(QStringLiteral("artgroup_id"))), h(QStringLiteral("usr_id")), closeDate,
                         r(QStringLiteral("store_bookcode")), r(QStringLiteral("other_site")),
                         r(QStringLiteral("customer_dealertype")), r(QStringLiteral("servicetype"))});
        }
        m_writer.WriteSection(QStringLiteral("OTHERITEMS"),
                              {QStringLiteral("ID"), QStringLiteral("HEADERID"), QStringLiteral("SUM"),
                               QStringLiteral("DESCRIPTION"), QStringLiteral("CODEID"),
                               QStringLiteral("COSTCENTERCODE"), QStringLiteral("ARTICLEGROUPID"),
                               QStringLiteral("USERID"), QStringLiteral("BOOKINGDATE"), QStringLiteral("STOREBOOKING"),
                               QStringLiteral("OTHERSITE"), QStringLiteral("CUSTYPEID"), QStringLiteral("SERVICETYPEID")},
                              rows);
    }
    name = m_writer.fileName;
    out = m_writer.Finish();
}

// Follows the same path as ExportStoreBooking, but reads the moves of a single voucher directly
// and has only one item layout. Here too, an early return leaves out and name untouched.
void TQ2ExportRun::ExportStoreVoucher(qint64 id, QStringList &out, QString &name, const bool &stop)
{
    if (stop)
        return;
    const QVariant langId = LanguageParam();
    const QList<QPair<QString, QVariant>> byHead{{QStringLiteral("langid"), langId}, {QStringLiteral("headid"), id}};
    const QList<TQ2Row> heads = RowsOf(kStoreVoucherHeadSql, byHead.mid(1));
    if (heads.isEmpty())
        return;
    const TQ2Row &h = heads.first();
    // The prefixed id serves as the file id, the header's ID and each item's HEADERID, so the
    // three must stay the same text. Voucher 77 becomes RA77.
    const QString voucherId = QStringLiteral("RA") + QString::number(id);
    StartFile(QStringLiteral("V_"), voucherId, std::optional<QString>(Q2Trimmed(h(QStringLiteral("voucher_number")))));
    WriteIdNameSection(m_writer, QStringLiteral("[USER]"), h(QStringLiteral("usr_id")).toLongLong(),
                       h(QStringLiteral("username")));
    WriteArticleGroupSection(kStoreVoucherGroupsSql, byHead);
    {
        // The two lists are read one after the other, each by a helper that takes an open query,
        // so each query must be opened before its helper is called.
        TZRpcClientDBQuery costCentres, codes;
        OpenQuery(costCentres, kStoreVoucherCostCoversSql, byHead);
        WriteCostCentreSection(costCentres);
        OpenQuery(codes, kStoreVoucherCodesSql, byHead);
        WriteBookingCodeSections(codes, QStringLiteral("E"));
    }
    WriteServiceTypeSection(kStoreVoucherServiceTypesSql, byHead);
    const QString closeDate = Q2DateText(h(QStringLiteral("close_date")));
    m_writer.WriteSection(QStringLiteral("OTHERHEADER"), kOtherHeaderColumns,
                          {{Q2Trimmed(h(QStringLiteral("voucher_number"))), voucherId,
                            Q2DateText(h(QStringLiteral("cre_date"))), h(QStringLiteral("usr_id")), closeDate,
                            h(QStringLiteral("memo"))}});
    QList<QStringList> rows;
    for (const TQ2Row &r : RowsOf(kStoreVoucherMovesSql, byHead)) {
        const QString bookId = NonZero(r(QStringLiteral("sbook_id")));
        // The row id is the move's own id with the same prefix, so no running number is needed.
        // The amount is computed here from quantity and price, unlike a booking's stored value.
        // The description is cut to 60 characters. The empty last argument of LineCostCentre means
        // a centre is never cleared on account of the booking code.
        rows.append({QStringLiteral("RA") + r(QStringLiteral("storemove_id")), voucherId,
                     Q2StoreVoucherSum(Q2RowNumber(r(QStringLiteral("quantity"))),
                                       Q2RowNumber(r(QStringLiteral("certifiedpurchprice"))),
                                       r(QStringLiteral("elojel")).toInt(), r(QStringLiteral("def_in_out")).toInt()),
                     r(QStringLiteral("description")).left(60), bookId,
                     LineCostCentre(!bookId.isEmpty(), r(QStringLiteral("b_costcover")), r(QStringLiteral("costcover_id")),
                                    QString()),
                     NonZero(r(QStringLiteral("artgroup_id"))), h(QStringLiteral("usr_id")), closeDate,
                     r(QStringLiteral("other_site")), Q2Trimmed(r(QStringLiteral("servicetype")))});
    }
    // Has the section name of the booked lines but a shorter layout, without STOREBOOKING and
    // CUSTYPEID, so the two column lists cannot be shared.
    m_writer.WriteSection(QStringLiteral("OTHERITEMS"),
                          {QStringLiteral("ID"), QStringLiteral("HEADERID"), QStringLiteral("SUM"),
                           QStringLiteral("DESCRIPTION"), QStringLiteral("CODEID"), QStringLiteral("COSTCENTERCODE"),
                           QStringLiteral("ARTICLEGROUPID"), QStringLiteral("USERID"), QStringLiteral("BOOKINGDATE"),
                           QStringLiteral("OTHERSITE"), QStringLiteral("SERVICETYPEID")},
                          rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

} // namespace qiro::exchange
