/*
 * Builds one SQL statement that gathers a partner's or a worker's events from many tables, and
 * runs the window listing a partner's events. Branch builders fill a CevBranch with SQL
 * expressions, CevBranchSql renders it as a select, and CevUnionSql joins the selects newest
 * first. The window turns the ticked kinds and the period into bind values, keeps the fetched rows
 * in m_events and shows them in the grid in the same order. While m_loading is set the list is not
 * queried, so code that changes several filters sets it and refreshes once afterwards. Opening a
 * row goes through OpenEventRow, which picks the window by the row's kind.
 */
#include "crm/customerevents.h"
#include "crm/crmwidgets.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "crm/docketingform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zstylesheets.h"
#include "controls/zmessagedlg.h"
#include "crm/taskcalendar.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// One kind of event as the user sees it. The text is UTF-8 and serves as the default handed to
// GetLangText together with textId.
struct CevType
{
    // Ties the parts together: the same number is the type of a CevBranch, the number looked for
    // in the :ptype marker, the user data of the tick list and the case in CustomerEventOpener.
    // Saved criteria sets hold it too, so renumbering a kind would change what they select.
    int id;
    int textId;
    const char *text;
};
// The order here is the order of the tick list. A new kind needs an entry here, a branch with the
// same number in CevBranches and a way to open it in OpenEventRow or CustomerEventOpener.
const CevType kCevTypes[] = {
    {1, 2102627, "Gépkocsi vásárlás"},
    {2, 2102628, "Alkatrész vásárlás"},
    {3, 2102629, "Munkalap számlával"},
    {4, 2102630, "Egyéb számla"},
    {5, 2102631, "Bejövo számla"},
    {6, 2102632, "Alkatrész árajánlat"},
    {7, 2102633, "Gépkocsi árajánlat"},
    {8, 2102634, "Banki utalás"},
    {9, 2102635, "Pénztári muvelet"},
    {10, 2102636, "Alkatrész belso bizonylat"},
    {11, 2102637, "Szerviz belso bizonylat"},
    {12, 2102638, "Vevoi alkatrész rendelés"},
    {13, 2102639, "Szállítólevél"},
    {14, 2102640, "Munkalap"},
    {15, 2102641, "Iktatott dokumentumok"},
    {16, 2102642, "Feladat"},
    {17, 2102643, "Reklamáció"},
    {18, 2102644, "Fizetési felszólítás"},
    {19, 2102671, "Törzsadat módosítás"},
};

// The list's columns: caption id, default caption, field.
struct CevColumn
{
    int textId;
    const char *caption;
    // Key of the value in a fetched row, in upper case. EVENTTYPE and INOUT_TYPE_NAME are not
    // selected by the SQL; NameEventRows adds them to the rows before they are shown.
    const char *field;
};
// Both the captions of g_items and the field list that fills it are read from this table, so
// moving an entry moves heading and values together.
const CevColumn kCevColumns[] = {
    {1000293, "Dátum", "DATUM"},        {99999, "Esemény típus", "EVENTTYPE"}, {1005013, "Bizonylatszám", "BIZSZAM"},
    {1003735, "Netto", "NETTO"},        {9000914, "Brutto", "BRUTTO"},           {2100016, "Tárgy", "SUBJECT"},
    {1000803, "Állapot", "STATUS"},     {2100004, "Ügyintéző", "USERNAME"},       {2100059, "Megbízó", "MANDATOR"},
    {1011196, "Irány", "INOUT_TYPE_NAME"}, {1011109, "Típus", "TYPE_1"},         {1011110, "Dosszié", "TASKFILE"},
    {99999, "Szerviz elégedettség", "SATISFACTION"},
};

// The list's columns are kept per user under this name.
constexpr char kCevGridName[] = "CUSTOMER_EVENTS";

// The field names in column order. ShowEventRows fills the cells by them, and the same list goes
// to the loading and the saving of the grid layout, so these calls must agree on it.
QStringList CevListFields()
{
    QStringList fields;
    for (const CevColumn &c : kCevColumns)
        fields << QString::fromLatin1(c.field);
    return fields;
}

// One branch of the event list: each column's expression (empty: null), in the list's
// order. `date` is also the column the period applies to; `worker` is the id of the
// handling worker, whose name the branch reads from `cus_link u`; `groupBy` names the
// head's columns of a branch that sums its lines. `where` joins the tables, `customer`
// keeps the rows to the partner; a worker's list keeps them to the worker instead.
struct CevBranch
{
    // Written into the SQL twice: as the value of the type column, and as the number searched for
    // in the :ptype marker.
    int type = 0;
    // These are pieces of SQL, not values, and they go into the statement unescaped. They may
    // therefore come from constants, or from numbers turned into text, but not from something a
    // user typed. The date must be filled, because the period conditions are built around it.
    QString id, number, netto, brutto, date, worker, status, subject, taskfile, inout, mandator, type1, typeType,
        guid, satisfaction, siteCode, vsiteCode;
    // A partner's list needs customer to be filled and a worker's list needs worker, since exactly
    // one of them becomes the condition that narrows the rows. Branches that lack one of the two,
    // such as the worker's bank statements or the old repair orders, may go only into the list of
    // the other sort.
    QString from, where, customer, groupBy;
};

// Renders one branch as a complete select. The text refers to :ptype, :fromdate and :todate, and
// to :usrid or :cusid depending on ofWorker. An unset bound leaves its side of the period open;
// once a bound is given, a row without a date drops out, because comparing null is not true.
QString CevBranchSql(const CevBranch &b, bool ofWorker)
{
    // Gives an expression its column name. An empty expression still yields a column: col("",
    // "guid") becomes "null guid", which keeps the number of columns equal in every branch.
    auto col = [](const QString &expr, const char *name) {
        return (expr.isEmpty() ? QStringLiteral("null") : expr) + QLatin1Char(' ') + QLatin1String(name);
    };
    const QString type = QString::number(b.type);
    // The order is fixed, because union all matches columns by position and not by name. A column
    // added here appears in all branches at once, as null where a branch leaves it empty. The
    // branches give their ids as text through to_char, so that this column has one type throughout
    // the union.
    const QStringList columns{
        col(type, "type"),
        col(b.id, "id"),
        col(b.number, "bizszam"),
        col(b.netto, "netto"),
        col(b.brutto, "brutto"),
        col(b.date, "datum"),
        col(b.worker.isEmpty() ? QString() : QStringLiteral("u.cus_link_name"), "username"),
        col(b.status, "status"),
        col(b.subject, "subject"),
        col(b.taskfile, "taskfile"),
        col(b.inout, "inout_type"),
        col(b.mandator, "mandator"),
        col(b.type1, "type_1"),
        col(b.typeType, "type_type"),
        col(b.guid, "guid"),
        col(b.satisfaction, "satisfaction"),
        col(b.siteCode, "site_code"),
        col(b.vsiteCode, "vsite_code"),
    };
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + b.from;
    // The alias u is taken by this join, so a branch that names a worker must not use it for a
    // table of its own in from.
    if (!b.worker.isEmpty())
        sql += QStringLiteral(", cus_link u");
    // Joined with "and", so a condition that contains an "or" needs its own parentheses, as the
    // one for old repair orders has.
    QStringList where;
    if (!b.where.isEmpty())
        where << b.where;
    where << (ofWorker ? b.worker + QStringLiteral(" = :usrid") : b.customer);
    sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // The (+) makes this an outer join: an event whose worker has no row in cus_link stays in the
    // list with an empty user name. With a plain join it would vanish.
    if (!b.worker.isEmpty())
        sql += QStringLiteral(" and u.cus_link_id(+) = ") + b.worker;
    // The kind must be chosen, and the date lie in the period when one is given.
    sql += QStringLiteral(" and instr(:ptype, ' ") + type + QStringLiteral(",') > 0 and (:fromdate is null or ") +
           b.date + QStringLiteral(" >= :fromdate) and (:todate is null or ") + b.date + QStringLiteral(" <= :todate)");
    // The worker's name is selected without an aggregate, so a summing branch has to group by it
    // as well. It is added here because the branches' own groupBy texts name just the columns of
    // their head table.
    if (!b.groupBy.isEmpty())
        sql += QStringLiteral(" group by ") + b.groupBy + (b.worker.isEmpty() ? QString() : QStringLiteral(", u.cus_link_name"));
    return sql;
}

// The display name of an entry of a code list.
QString CevCodeListName(const char *list, const QString &itemExpr)
{
    // Yields a scalar subquery, null when the list has no such entry. itemExpr may be a column of
    // the surrounding select or a constant; in a branch with groupBy the column has to be among
    // the grouped ones, as f.felsz_tipus_id is for the reminders.
    return QStringLiteral("(select s.description from code_list s where s.list_name = '") + QLatin1String(list) +
           QStringLiteral("' and s.item_id = ") + itemExpr + QLatin1Char(')');
}

// A document's number made of its prefix, year and serial.
QString CevPrefixStr(const char *alias, const char *prefix, const char *year, const char *serial)
{
    // For example, alias "h" with the three ten_ columns gives "prefix_str(h.ten_prefix,
    // h.ten_year, h.ten_serial)". A summing branch that uses it must list these three columns in
    // its groupBy.
    const QString a = QLatin1String(alias) + QLatin1Char('.');
    return QStringLiteral("prefix_str(") + a + QLatin1String(prefix) + QStringLiteral(", ") + a + QLatin1String(year) +
           QStringLiteral(", ") + a + QLatin1String(serial) + QLatin1Char(')');
}

// Money in counts positive, money out negative (in_out 1 is money received).
QString CevSigned(const QString &inout, const QString &amount)
{
    // Whatever is not 1, null included, takes the negative side. The minus sign is put straight
    // before amount, so amount has to be a single term: with "a + b" only a would be negated.
    return QStringLiteral("case when ") + inout + QStringLiteral(" = 1 then ") + amount + QStringLiteral(" else -") +
           amount + QStringLiteral(" end");
}

// A line's net value after its discount, rounded to a whole number, and with its VAT.
QString CevLineNet(const char *alias, const char *quantity, const char *price, const char *discount)
{
    // The expression itself is not rounded; CevRoundedLineSums adds the rounding. A missing
    // discount counts as 0. With quantity 3, price 1000 and discount 10 it gives 3 * 1000 * (1 -
    // 10 / 100) = 2700.
    const QString a = QLatin1String(alias) + QLatin1Char('.');
    return a + QLatin1String(quantity) + QStringLiteral(" * ") + a + QLatin1String(price) + QStringLiteral(" * (1 - nvl(") +
           a + QLatin1String(discount) + QStringLiteral(", 0) / 100)");
}
QString CevWithVat(const char *alias, const QString &net)
{
    // Multiplies by appending to the text, which is right as long as net is a pure product; a net
    // containing a sum would need parentheses first. The alias must be that of the table holding
    // tax_rate. A missing rate counts as 0, so the gross value then equals the net one.
    return net + QStringLiteral(" * (1 + nvl(") + QLatin1String(alias) + QStringLiteral(".tax_rate, 0) / 100)");
}

// Quoted or ordered lines summed per head: each line after its discount, without and
// with its VAT, rounded to a whole number before it is added.
void CevRoundedLineSums(CevBranch &b, const char *alias, const char *quantity, const char *price, const char *discount)
{
    // The gross value is worked out from the unrounded net, not from the rounded one. A line of
    // net 10.5 with 27 percent VAT adds 11 to the net sum and round(13.335) = 13 to the gross sum,
    // where 11 * 1.27 would have given 14. Two such lines make a net of 22, although their exact
    // sum is 21.
    const QString net = CevLineNet(alias, quantity, price, discount);
    b.netto = QStringLiteral("sum(round(") + net + QStringLiteral(", 0))");
    b.brutto = QStringLiteral("sum(round(") + CevWithVat(alias, net) + QStringLiteral(", 0))");
}

// An invoice branch: the kind, its invoice types (the program's constants), the direction,
// and the installation's invoice types (whole numbers only) when they are known. A worker's
// list shows only the invoice types the logged-in user has a right on.
CevBranch CevInvoiceBranch(int type, const char *invoiceTypes, int inout, const QString &installed,
                           bool ofWorker)
{
    // The five invoice kinds differ just in the arguments given here: their number, their invoice
    // types and their direction. The rows are narrowed by invoiceTypes and installed together, so
    // kind 1 with "8, 9" and an installed list of "1, 8" shows invoices of type 8 alone.
    CevBranch b;
    b.type = type;
    b.id = QStringLiteral("to_char(i.inv_id)");
    b.number = QStringLiteral("i.filing_prefix");
    b.netto = QStringLiteral("i.inv_value");
    b.brutto = QStringLiteral("i.inv_value + i.tax_value");
    b.date = QStringLiteral("i.perform_date");
    b.worker = QStringLiteral("i.usr_id");
    b.inout = QString::number(inout);
    b.siteCode = QStringLiteral("get_site_code(i.site_id)");
    b.from = QStringLiteral("invoice i");
    b.customer = QStringLiteral("i.cus_id = :cusid");
    b.where = QStringLiteral("i.inv_type_id in (") + QLatin1String(invoiceTypes) + QLatin1Char(')');
    // An empty list means the installed types are not known, and the condition is then left out;
    // "in ()" would not be valid SQL.
    if (!installed.isEmpty())
        b.where += QStringLiteral(" and i.inv_type_id in (") + installed + QLatin1Char(')');
    // This condition binds :usr_id, a different name from the :usrid that CevBranchSql uses for
    // the worker. One is the user whose rights are checked, the other the worker whose events are
    // listed, so a worker's query needs both.
    if (ofWorker)
        b.where += QStringLiteral(" and get_sm_right(null, 'INV_TYPE', i.inv_type_id, :usr_id, null) = 1");
    return b;
}

// Parts quotations: their lines' value after discount, each line rounded.
CevBranch CevTenderBranch()
{
    // One row per quotation, summed over its items. The join is an inner one, so a quotation
    // without items does not appear.
    CevBranch b;
    b.type = 6;
    b.id = QStringLiteral("to_char(h.ten_id)");
    b.number = CevPrefixStr("h", "ten_prefix", "ten_year", "ten_serial");
    CevRoundedLineSums(b, "i", "quantity", "price", "discount");
    b.date = QStringLiteral("h.cre_date");
    b.worker = QStringLiteral("h.usr");
    b.inout = QStringLiteral("2");
    b.siteCode = QStringLiteral("get_site_code(h.site_id)");
    b.from = QStringLiteral("tender_head h, tender_item i");
    b.where = QStringLiteral("i.ten_id = h.ten_id");
    b.customer = QStringLiteral("h.cus_id = :cusid");
    // Names the head columns that the select uses outside the sums. h.usr can be missing because
    // the select shows the joined name and not the id, and CevBranchSql groups by that name
    // itself.
    b.groupBy = QStringLiteral("h.ten_id, h.ten_prefix, h.ten_year, h.ten_serial, h.cre_date, h.site_id");
    return b;
}

// Vehicle bids by their list price; the bid opens by its id as text.
CevBranch CevBidBranch()
{
    // The site code comes from self_sitecode() rather than from the bid's row, as do the codes of
    // the payment reminders.
    CevBranch b;
    b.type = 7;
    b.id = QStringLiteral("to_char(b.bid_id)");
    b.number = QStringLiteral("b.bid_number");
    b.netto = QStringLiteral("b.list_price_full_ne");
    b.brutto = QStringLiteral("b.list_price_full_br");
    b.date = QStringLiteral("b.create_date");
    b.worker = QStringLiteral("b.bid_usr");
    b.inout = QStringLiteral("2");
    b.siteCode = QStringLiteral("self_sitecode()");
    b.from = QStringLiteral("ncar_bid b");
    b.customer = QStringLiteral("b.cus_id = :cusid");
    return b;
}

// Bank statement items of the partner; the item opens by its guid.
CevBranch CevBankBranch()
{
    // Net and gross are the same signed amount. An item of 500 shows as 500 when in_out is 1 and
    // as -500 otherwise.
    CevBranch b;
    b.type = 8;
    b.id = QStringLiteral("to_char(d.id)");
    b.number = QStringLiteral("d.document_number");
    b.netto = b.brutto = CevSigned(QStringLiteral("d.in_out"), QStringLiteral("d.item_amount"));
    b.date = QStringLiteral("d.document_date");
    b.worker = QStringLiteral("d.record_create_user_id");
    b.inout = QStringLiteral("d.in_out");
    // The opener for kind 8 passes on the guid and not the id, so this column must stay filled.
    b.guid = QStringLiteral("d.guid");
    b.siteCode = b.vsiteCode = QStringLiteral("d.record_create_site_code");
    b.from = QStringLiteral("bank_document_item d");
    b.customer = QStringLiteral("d.customer_id = :cusid");
    return b;
}

// The partner's cash documents: money paid in counts positive, money paid out negative.
CevBranch CevCashBranch()
{
    // Document type 'J' counts as incoming and the others as outgoing. The same expression
    // supplies the sign of the amount and the direction shown, so the two cannot disagree: a 'J'
    // document of 500 shows 500 and direction 1, another one -500 and direction 2.
    const QString inout = QStringLiteral("case when d.doc_type = 'J' then 1 else 2 end");
    CevBranch b;
    b.type = 9;
    b.id = QStringLiteral("to_char(d.cash_doc_id)");
    b.number = QStringLiteral("d.document_number");
    b.netto = b.brutto = CevSigned(inout, QStringLiteral("d.amount"));
    b.date = QStringLiteral("d.doc_date");
    b.worker = QStringLiteral("d.record_create_user_id");
    b.inout = inout;
    // Holds the document's id as text and not a guid of its own, because CustomerEventOpener hands
    // the GUID column, with the site code, to the cash voucher window.
    b.guid = QStringLiteral("to_char(d.cash_doc_id)");
    b.siteCode = b.vsiteCode = QStringLiteral("d.record_create_site_code");
    b.from = QStringLiteral("cash_document d");
    b.customer = QStringLiteral("d.cus_id = :cusid");
    return b;
}

// Internal vouchers of one kind (1 parts, 2 repair orders) made for the partner.
CevBranch CevInternalVoucherBranch(int type, int voucherType)
{
    // Called twice, as kind 10 with voucher type 1 and as kind 11 with voucher type 2. The sum of
    // the items' value stands for both net and gross, and a voucher without items is left out by
    // the inner join.
    CevBranch b;
    b.type = type;
    b.id = QStringLiteral("to_char(h.voucher_id)");
    b.number = CevPrefixStr("h", "voucher_prefix", "voucher_year", "voucher_serial");
    b.netto = b.brutto = QStringLiteral("sum(i.value)");
    b.date = QStringLiteral("h.voucher_date");
    b.worker = QStringLiteral("h.user_id");
    b.inout = QStringLiteral("2");
    b.siteCode = QStringLiteral("get_site_code(h.site_id)");
    b.from = QStringLiteral("internal_voucher_head h, internal_voucher_item i");
    b.where = QStringLiteral("i.voucher_id = h.voucher_id and h.internal_voucher_type_id = ") +
              QString::number(voucherType);
    b.customer = QStringLiteral("h.cus_id = :cusid");
    b.groupBy = QStringLiteral("h.voucher_id, h.voucher_prefix, h.voucher_year, h.voucher_serial, h.voucher_date, h.site_id");
    return b;
}

// Customer parts orders: their lines as ordered, after discount, each line rounded.
CevBranch CevBuyerOrderBranch()
{
    // One row per order head, with the value summed over its lines at order_price. The lines'
    // alias is o, which is why CevRoundedLineSums gets "o" here and "i" for the quotations.
    CevBranch b;
    b.type = 12;
    b.id = QStringLiteral("to_char(h.buyer_order_head_id)");
    b.number = CevPrefixStr("h", "order_prefix", "order_year", "order_serial");
    CevRoundedLineSums(b, "o", "quantity", "order_price", "discount");
    b.date = QStringLiteral("h.order_cre_date");
    b.worker = QStringLiteral("h.cre_usr");
    b.inout = QStringLiteral("2");
    b.siteCode = QStringLiteral("get_site_code(h.site_id)");
    b.from = QStringLiteral("buyer_order_head h, buyer_order o");
    b.where = QStringLiteral("o.buyer_order_head_id = h.buyer_order_head_id");
    b.customer = QStringLiteral("h.cus_id = :cusid");
    b.groupBy = QStringLiteral("h.buyer_order_head_id, h.order_prefix, h.order_year, h.order_serial, h.order_cre_date, h.site_id");
    return b;
}

// Stock vouchers of the partner's movements (2, 10, 20) at their certified purchase
// price, without the moves that reverse another one.
CevBranch CevStockVoucherBranch()
{
    // Shares kind 13 with the delivery notes, so one tick in the filter selects both. Unlike the
    // quotations and orders, the sums are not rounded line by line.
    const QString net = QStringLiteral("m.quantity * m.certified_purchprice");
    CevBranch b;
    b.type = 13;
    b.id = QStringLiteral("to_char(v.voucher_id)");
    b.number = CevPrefixStr("v", "voucher_prefix", "voucher_year", "voucher_serial");
    b.netto = QStringLiteral("sum(") + net + QLatin1Char(')');
    b.brutto = QStringLiteral("sum(") + CevWithVat("m", net) + QLatin1Char(')');
    b.date = QStringLiteral("v.voucher_date");
    b.worker = QStringLiteral("v.usr_id");
    // More than a label: CustomerEventOpener tells the two sources of kind 13 apart by this
    // direction, 1 opening a stock voucher and 2 a delivery note. Their ids come from different
    // tables, so a changed value would open the wrong document.
    b.inout = QStringLiteral("1");
    b.siteCode = QStringLiteral("get_site_code(v.site_id)");
    b.from = QStringLiteral("voucher v, storemove m");
    // Reversing moves are recognised by their filled ref_id. A voucher whose moves are all of that
    // sort has no row left to sum and does not appear.
    b.where =
        QStringLiteral("m.voucher_id = v.voucher_id and m.ref_id is null and v.movetype in (2, 10, 20)");
    b.customer = QStringLiteral("v.cus_id = :cusid");
    b.groupBy = QStringLiteral("v.voucher_id, v.voucher_prefix, v.voucher_year, v.voucher_serial, v.voucher_date, v.site_id");
    return b;
}

// Delivery notes of the partner.
CevBranch CevShipmentBranch()
{
    // The values are read from the head, so no lines are joined and no groupBy is needed. The
    // direction has to stay 2 for the reason given at the stock vouchers.
    CevBranch b;
    b.type = 13;
    b.id = QStringLiteral("to_char(s.shipment_id)");
    b.number = CevPrefixStr("s", "shipment_prefix", "shipment_year", "shipment_serial");
    b.netto = QStringLiteral("s.net_value");
    b.brutto = QStringLiteral("s.net_value + s.tax_value");
    b.date = QStringLiteral("s.shipment_date");
    b.worker = QStringLiteral("s.usr_id");
    b.inout = QStringLiteral("2");
    b.siteCode = QStringLiteral("get_site_code(s.site_id)");
    b.from = QStringLiteral("shipment_head s");
    b.customer = QStringLiteral("s.cus_id = :cusid");
    return b;
}

// The repair orders of the partner's vehicles (as their owner or payer), with the work
// status, the customer's memo and the answer of the call-back after the repair; a
// worker's are the ones he is the adviser of, whatever their vehicle.
CevBranch CevRepairOrderBranch(bool ofWorker)
{
    // Partner and worker reach a repair order by different ways: the partner through the car's
    // owner or payer, the worker through the order's advisor.
    CevBranch b;
    b.type = 14;
    b.id = QStringLiteral("to_char(w.wkf_id)");
    b.number = CevPrefixStr("w", "wkf_prefix", "wkf_year", "wkf_serial");
    b.netto = QStringLiteral("jobprice_f(w.wkf_id, 'n')");
    b.brutto = QStringLiteral("jobprice_f(w.wkf_id, 'b')");
    b.date = QStringLiteral("w.cre_date");
    b.worker = QStringLiteral("w.advisor");
    b.status = CevCodeListName("work_status", QStringLiteral("w.status"));
    b.subject = QStringLiteral("w.cus_memo");
    b.inout = QStringLiteral("2");
    // Packs the answer and the date into one text: one character ('y', 'n' or a space), the
    // call-back date as ten characters, then 60 spaces. CustomerSatisfactionText takes it apart by
    // these positions, so the two have to change together. It is null when there was no call-back.
    b.satisfaction = QStringLiteral(
        "case when w.callback_date is null then null else case w.customer_satisfied when 'y' then 'y' when 'n' "
        "then 'n' else ' ' end || to_char(w.callback_date, 'dd.mm.yyyy') || rpad(' ', 60) end");
    b.siteCode = QStringLiteral("get_site_code(w.site_id)");
    // The car table is joined by the condition in customer, which a worker's list does not use. If
    // it were in from there as well, nothing would tie it to the order and each order would be
    // repeated for every car.
    b.from = ofWorker ? QStringLiteral("workform w") : QStringLiteral("workform w, car c");
    b.customer = QStringLiteral("c.car_id = w.car_id and (c.owner = :cusid or c.payer = :cusid)");
    return b;
}

// Repair orders taken over from the previous system: no value and no worker; they are
// shown in the repair history only (site "I").
CevBranch CevOldRepairOrderBranch()
{
    // Without a worker, CevBranchSql leaves out cus_link and the user name is null. For the same
    // reason this branch cannot be rendered for a worker's list, where the condition would have no
    // left side.
    CevBranch b;
    b.type = 14;
    b.id = QStringLiteral("to_char(o.old_wkf_id)");
    b.number = QStringLiteral("o.wkf_number");
    b.date = QStringLiteral("o.wkf_date");
    // The item is the constant 12, so all these orders show the same status text.
    b.status = CevCodeListName("work_status", QStringLiteral("12"));
    b.subject = QStringLiteral("o.jobs");
    b.inout = QStringLiteral("2");
    // CustomerEventOpener compares this code with the own site's and sends a row whose code
    // differs to the repair history instead of the repair order window.
    b.siteCode = QStringLiteral("'I'");
    b.from = QStringLiteral("old_workform o");
    // The parentheses are needed: the period and kind conditions follow with "and", which binds
    // tighter than "or", and would otherwise apply to the payer alone.
    b.customer = QStringLiteral("(o.owner = :cusid or o.payer = :cusid)");
    return b;
}

// The partner's live filings of the document register, by their filing date.
CevBranch CevDocketingBranch()
{
    // Carries no amounts, so those cells stay blank. The direction comes from the filing itself,
    // and the type name is looked up in the language bound as :langid. OpenEventRow opens this
    // kind directly, not through CustomerEventOpener.
    CevBranch b;
    b.type = 15;
    b.id = QStringLiteral("to_char(d.docketing_id)");
    b.number = CevPrefixStr("d", "filing_prefix", "filing_year", "filing_serial");
    b.date = QStringLiteral("d.docketing_date");
    b.worker = QStringLiteral("d.usr_id");
    b.subject = QStringLiteral("d.subject");
    b.inout = QStringLiteral("d.inout_type");
    b.type1 = QStringLiteral("paramsname('DOCKETING_TYPE', :langid, d.docketing_type_id)");
    b.siteCode = QStringLiteral("get_site_code(d.site_id)");
    b.from = QStringLiteral("docketing d");
    b.where = QStringLiteral("d.deleted is null");
    b.customer = QStringLiteral("d.cus_id = :cusid");
    return b;
}

// Tasks of the partner (kind 16) and its complaints (kind 17: system type R, U or V).
CevBranch CevTaskBranch(int type, bool complaints)
{
    // The two calls split the tasks between them: each live task with a task type falls under
    // exactly one of the two kinds. There is no document number, amount or site code, and the task
    // is opened in the calendar by its id.
    CevBranch b;
    b.type = type;
    b.id = QStringLiteral("to_char(t.task_id)");
    b.date = QStringLiteral("t.start_time");
    b.worker = QStringLiteral("t.administrator");
    b.status = QStringLiteral("paramsname('TASK_STATUSES', :langid, t.task_status_id)");
    b.subject = QStringLiteral("t.subject");
    b.taskfile = QStringLiteral("tf.subject");
    b.mandator = QStringLiteral("cm.cus_link_name");
    b.type1 = QStringLiteral("coalesce(paramsname('TASK_TYPE', :langid, t.task_type_id), tt.description)");
    // IsComplaintEventRow reads this column to decide whether a row is coloured.
    b.typeType = QStringLiteral("tt.system_type");
    b.from = QStringLiteral("task t, task_type tt, task_file tf, cus_link cm");
    // The task type is an inner join, since the split depends on it, while the folder and the
    // mandator are outer joins and may be missing. The separate "is null" test keeps tasks whose
    // type has no system type: "null not in (...)" is not true, so they would otherwise belong to
    // neither kind.
    b.where =
        QStringLiteral("tt.task_type_id = t.task_type_id and tf.task_file_guid(+) = t.task_file_guid "
                       "and cm.cus_link_id(+) = t.mandator and t.deleted is null and ") +
        (complaints ? QStringLiteral("tt.system_type in ('R', 'U', 'V')")
                    : QStringLiteral("(tt.system_type is null or tt.system_type not in ('R', 'U', 'V'))"));
    b.customer = QStringLiteral("t.link_customer = :cusid");
    return b;
}

// Payment reminders sent to the partner: the outstanding amounts they name.
CevBranch CevReminderBranch()
{
    // One row per reminder, its amount being the sum of the kintlevoseg values of its lines; net
    // and gross are the same. The type's name comes from a subquery on f.felsz_tipus_id, hence
    // that column in groupBy.
    CevBranch b;
    b.type = 18;
    b.id = QStringLiteral("to_char(f.id)");
    b.number = QStringLiteral("f.bizszam");
    b.netto = b.brutto = QStringLiteral("sum(t.kintlevoseg)");
    b.date = QStringLiteral("f.print");
    b.worker = QStringLiteral("f.ugyint_id");
    b.inout = QStringLiteral("2");
    b.type1 = CevCodeListName("felszolitas_tipus", QStringLiteral("f.felsz_tipus_id"));
    b.siteCode = b.vsiteCode = QStringLiteral("self_sitecode()");
    b.from = QStringLiteral("ert_fej f, ert_tet t");
    b.where = QStringLiteral("t.ert_fej_id = f.id");
    b.customer = QStringLiteral("f.cus_id = :cusid");
    b.groupBy = QStringLiteral("f.id, f.bizszam, f.print, f.felsz_tipus_id");
    return b;
}

// The bank statements a worker booked: their turnover, money received less money paid;
// a statement opens by its date and guid.
CevBranch CevBankStatementBranch()
{
    // Takes the place of the partner's statement items in a worker's list, under the same kind 8.
    // It sets no customer condition, because a statement is not tied to one partner here, and no
    // direction, so that cell stays blank. Credits of 900 and debits of 1200 show as -300.
    CevBranch b;
    b.type = 8;
    b.id = QStringLiteral("to_char(d.id)");
    b.number = QStringLiteral("d.document_number");
    b.netto = b.brutto = QStringLiteral("d.credit_amount_total - d.debit_amount_total");
    b.date = QStringLiteral("d.document_date");
    b.worker = QStringLiteral("d.record_create_user_id");
    b.guid = QStringLiteral("d.guid");
    b.siteCode = b.vsiteCode = QStringLiteral("d.record_create_site_code");
    b.from = QStringLiteral("bank_document d");
    return b;
}

// The worker's changes of master data, by the changed table and data, the action named in
// the session's language; the changes of the work schedules are no event of their own.
CevBranch CevMasterDataBranch()
{
    // Has no customer condition, so it can be used for a worker's list only.
    CevBranch b;
    b.type = kMasterDataChange;
    b.id = QStringLiteral("to_char(l.mixlog_id)");
    b.number = QStringLiteral("tb.table_name");
    b.date = QStringLiteral("l.mixlog_chgdate");
    b.worker = QStringLiteral("l.ugyint_kontakt_id");
    b.subject = QStringLiteral("tb.table_name || ': ' || l.mixlog_chgdata");
    // The texts for the three actions are bind values (:pins, :pupd and :pdel), which whoever runs
    // the query must supply when this branch is included. An action other than these is shown as
    // it is stored.
    b.type1 = QStringLiteral(
        "decode(upper(l.mixlog_action), 'INS', :pins, 'UPD', :pupd, 'DEL', :pdel, l.mixlog_action)");
    b.guid = QStringLiteral("l.record_guid");
    b.siteCode = b.vsiteCode = QStringLiteral("l.modify_site_code");
    b.from = QStringLiteral("mixed_log l, tables tb");
    b.where = QStringLiteral("tb.table_id = l.table_id and upper(tb.table_name) <> 'WORKER_SCHEDULE'");
    return b;
}

// The sort has to stand outside the union, so that it runs over the rows of all branches together.
// Column names are taken from the first branch. The list must not be empty, as the inner select
// would then have no text.
QString CevUnionSql(const QList<CevBranch> &branches, bool ofWorker)
{
    QStringList sql;
    for (const CevBranch &b : branches)
        sql << CevBranchSql(b, ofWorker);
    return QStringLiteral("select * from (") + sql.join(QStringLiteral(" union all ")) +
           QStringLiteral(") order by datum desc");
}

} // namespace

// The space before and the comma after each number mark its borders. Kinds 1 and 12 give " 1,
// 12,"; the query looks for " 2," when it tests kind 2 and does not find it inside " 12,". Without
// these borders kind 2 would match as well. No kinds give an empty text.
QString CustomerEventTypeMarker(const QList<int> &types)
{
    QString marker;
    for (int t : types)
        marker += QLatin1Char(' ') + QString::number(t) + QLatin1Char(',');
    return marker;
}

// Turns the dataset's invoice types into a list that can stand inside "in (...)". Rows holding
// "1", " 8 " and "x" give "1, 8". It runs through the dataset with First and Next, so the dataset
// is left at its end.
QString CustomerEventInvoiceTypes(TDataSet *types)
{
    TField *id = types ? types->FindField(QStringLiteral("inv_type_id")) : nullptr;
    // The empty result tells CevInvoiceBranch to leave out the restriction to installed types; a
    // dataset that is missing or has no such field is treated in the same way.
    if (!id)
        return QString();
    QStringList ids;
    for (types->First(); !types->Eof(); types->Next()) {
        bool ok = false;
        const qlonglong value = id->AsString().trimmed().toLongLong(&ok);
        if (ok)
            ids << QString::number(value); // written from the number, never from the text
    }
    return ids.join(QStringLiteral(", "));
}

namespace {

// The branches of a partner's list or, with the worker's own bank statements and master-data
// changes, of a worker's; the old system's repair orders name no worker.
QList<CevBranch> CevBranches(const QString &invoiceTypes, bool ofWorker, bool withChanges = false)
{
    // The first entry gives the union its column names; apart from that the order is of no
    // importance, since the rows are sorted by date afterwards. The invoice type lists in quotes
    // are SQL text that goes straight into an "in" condition.
    QList<CevBranch> branches{
        CevInvoiceBranch(1, "8, 9", 2, invoiceTypes, ofWorker),
        CevInvoiceBranch(2, "1", 2, invoiceTypes, ofWorker),
        CevInvoiceBranch(3, "2", 2, invoiceTypes, ofWorker),
        CevInvoiceBranch(4, "7", 2, invoiceTypes, ofWorker),
        CevInvoiceBranch(5, "3, 4, 21, 6, 15", 1, invoiceTypes, ofWorker),
        CevTenderBranch(),
        CevBidBranch(),
        ofWorker ? CevBankStatementBranch() : CevBankBranch(),
        CevCashBranch(),
        CevInternalVoucherBranch(10, 1),
        CevInternalVoucherBranch(11, 2),
        CevBuyerOrderBranch(),
        CevStockVoucherBranch(),
        CevShipmentBranch(),
        CevRepairOrderBranch(ofWorker),
        CevDocketingBranch(),
        CevTaskBranch(16, false),
        CevTaskBranch(17, true),
        CevReminderBranch(),
    };
    // withChanges has no effect on a partner's list.
    if (!ofWorker)
        branches << CevOldRepairOrderBranch();
    else if (withChanges)
        branches << CevMasterDataBranch();
    return branches;
}

} // namespace

// The result expects the binds :cusid, :ptype, :langid, :fromdate and :todate, which
// RefreshEventList supplies. The invoice types must already be a plain list of numbers, as
// CustomerEventInvoiceTypes makes it, because they become part of the SQL text.
QString BuildCustomerEventsQuery(const QString &invoiceTypes)
{
    return CevUnionSql(CevBranches(invoiceTypes, false), false);
}

// Expects :usrid and :usr_id in place of :cusid, besides :ptype, :langid, :fromdate and :todate.
// With withChanges set, :pins, :pupd and :pdel are needed too.
QString BuildWorkerEventsQuery(const QString &invoiceTypes, bool withChanges)
{
    return CevUnionSql(CevBranches(invoiceTypes, true, withChanges), true);
}

// The texts are looked up on each call. The tick list is filled without the master-data changes,
// because a partner's query has no branch for them, while NameEventRows asks for the full set, so
// that it can also name a worker's rows.
QList<QPair<int, QString>> EventKindNames(bool withMasterData)
{
    QList<QPair<int, QString>> kinds;
    for (const CevType &t : kCevTypes)
        if (withMasterData || t.id != kMasterDataChange)
            kinds.append({t.id, GetLangText(t.textId, QString::fromUtf8(t.text))});
    return kinds;
}

// Unpacks the text that CevRepairOrderBranch builds. An empty value, meaning no call-back, stays
// empty, and a text that starts with some other character is returned unchanged.
QString CustomerSatisfactionText(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    const QChar answer = stored.at(0);
    QString said;
    if (answer == QLatin1Char(' '))
        said = GetLangText(1007101, QStringLiteral("No"));
    else if (answer == QLatin1Char('n'))
        said = GetLangText(2205796, QStringLiteral("No answer"));
    else if (answer == QLatin1Char('y'))
        said = GetLangText(1007100, QStringLiteral("Yes"));
    else
        return stored;
    // Characters 1 to 10 are the date, directly after the answer character; the padding behind it
    // is cut off by the length.
    return GetLangText(1000976, QStringLiteral("Visszahívás dátuma")) + QLatin1Char(' ') + stored.mid(1, 10) +
           QStringLiteral(" -> ") + GetLangText(1000969, QStringLiteral("Ügyfél elégedett")) + QStringLiteral(" : ") + said;
}

// Builds the controls, loads the lists that stay the same while the window is open, and ends with
// the first query. The order at the end matters: invoice types and saved layout first, then the
// guard is lifted, then the defaults and the criteria set that trigger the loading.
Tcustomer_events_frm::Tcustomer_events_frm(int customerId, bool fromPartnerCard, QWidget *owner)
    : TZForm(owner), m_customerId(customerId)
{
    SetName(QStringLiteral("customer_events_frm"));
    setWindowTitle(GetLangText(99999, QStringLiteral("Partner történet")));
    resize(1100, 750);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *data = new QGroupBox(this);
    auto *form = new QFormLayout(data);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    l_title = label("l_title");
    l_name = label("l_name");
    QFont bold = l_name->font();
    bold.setBold(true);
    l_name->setFont(bold);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(l_title);
    nameRow->addWidget(l_name, 1);
    form->addRow(GetLangText(2100058, QStringLiteral("Partner")), nameRow);
    l_address = label("l_address");
    form->addRow(GetLangText(99999, QStringLiteral("Cím")), l_address);
    l_phone = label("l_phone");
    form->addRow(GetLangText(3000056, QStringLiteral("Telefonszám")), l_phone);
    l_code = label("l_code");
    form->addRow(GetLangText(99999, QStringLiteral("Partner kód")), l_code);
    l_email = label("l_email");
    form->addRow(GetLangText(1000857, QStringLiteral("E-mail")), l_email);
    l_vip = label("l_vip");
    form->addRow(GetLangText(99999, QStringLiteral("Partner besorolás")), l_vip);
    l_birthday = label("l_birthday");
    l_birthday->setText(GetLangText(99999, QStringLiteral("Születésnapja van!")));
    l_nameday = label("l_nameday");
    l_nameday->setText(GetLangText(99999, QStringLiteral("Névnapja van !!!")));
    l_complaint = label("l_complaint");
    l_complaint->setText(GetLangText(99999, QStringLiteral("A partnernek nyitott reklamációja van")));
    // Hidden until RefreshPartnerData finds a reason to show them.
    for (QLabel *l : {l_birthday, l_nameday, l_complaint}) {
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        l->hide();
        form->addRow(l);
    }
    top->addWidget(data, 2);

    auto *sales = new QGroupBox(GetLangText(2102059, QStringLiteral("Vásárlások")), this);
    auto *sg = new QGridLayout(sales);
    // Connected to clicked and not to toggled: clicked is not emitted by setChecked, so filling
    // the boxes from a criteria set does not start a query for each of them.
    auto box = [this](const char *name, int textId, const char *text) {
        auto *c = new QCheckBox(GetLangText(textId, QString::fromUtf8(text)), this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(true);
        connect(c, &QCheckBox::clicked, this, &Tcustomer_events_frm::RefreshPartnerData);
        return c;
    };
    chk_newcar = box("chk_newcar", 1000720, "Új jármű");
    chk_usedcar = box("chk_usedcar", 1008290, "Használt jármű");
    chk_rental = box("chk_rental", 99999, "Kölcsönző");
    chk_parts = box("chk_parts", 1000004, "Alkatrész");
    chk_service = box("chk_service", 2102046, "Szervíz");
    chk_other = box("chk_other", 1003221, "Egyéb");
    const QList<QCheckBox *> boxes{chk_newcar, chk_usedcar, chk_rental, chk_parts, chk_service, chk_other};
    // Two boxes to a row: box 3 goes to row 1, column 1. The six boxes take rows 0 to 2, and the
    // totals below start at row 3, so two more boxes would need those rows moved.
    for (int i = 0; i < boxes.size(); ++i)
        sg->addWidget(boxes.at(i), i / 2, i % 2);
    l_netto_full = label("l_netto_full");
    l_netto_prev_year = label("l_netto_prev_year");
    l_db_full = label("l_db_full");
    l_db_prev_year = label("l_db_prev_year");
    sg->addWidget(new QLabel(GetLangText(99999, QStringLiteral("Teljes forgalom")), this), 3, 0);
    sg->addWidget(l_netto_full, 3, 1);
    sg->addWidget(new QLabel(GetLangText(99999, QStringLiteral("Előző 1 év")), this), 4, 0);
    sg->addWidget(l_netto_prev_year, 4, 1);
    sg->addWidget(new QLabel(GetLangText(99999, QStringLiteral("Számlák száma")), this), 5, 0);
    sg->addWidget(l_db_full, 5, 1);
    sg->addWidget(new QLabel(GetLangText(99999, QStringLiteral("Számlák száma")), this), 6, 0);
    sg->addWidget(l_db_prev_year, 6, 1);
    top->addWidget(sales, 1);

    auto makeGrid = [this](const char *name, const QStringList &captions) {
        auto *g = new QTableWidget(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumnCount(static_cast<int>(captions.size()));
        g->setHorizontalHeaderLabels(captions);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
        return g;
    };
    g_types = makeGrid("g_types", {GetLangText(1000053, QStringLiteral("Megnevezés")), GetLangText(2102161, QStringLiteral("Kategória"))});
    g_managers = makeGrid("g_managers", {GetLangText(99999, QStringLiteral("Dolgozó Csoport")), GetLangText(99999, QStringLiteral("Dolgozó "))});
    auto *lists = new QVBoxLayout;
    lists->addWidget(g_types);
    lists->addWidget(g_managers);
    top->addLayout(lists, 2);
    layout->addLayout(top);

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(GetLangText(2102625, QStringLiteral("Esemény dátuma")), this));
    for (TZDateEdit **edit : {&de_from, &de_to}) {
        *edit = new TZDateEdit(this);
        filter->addWidget(*edit);
        // A date typed in full, or emptied, is a new period; a half-typed one is not yet.
        connect(*edit, &QLineEdit::textChanged, this, [this, edit = *edit] {
            if (m_loading || (edit->HasDateText() && edit->MaskedText().contains(QLatin1Char(' '))))
                return;
            // Marks the period as typed by hand, so that a criteria set saved now holds no preset.
            m_datePreset = -1;
            RefreshEventList();
        });
    }
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to->setObjectName(QStringLiteral("de_to"));
    b_dates = new TZButton(QStringLiteral("&---"), this);
    b_dates->SetName(QStringLiteral("b_dates"));
    filter->addWidget(b_dates);
    connect(b_dates, &QPushButton::clicked, this, [this] {
        bool chosen = false;
        {
            // The dialog is handed both date edits, and each change in them would start a query
            // through textChanged. The guard ends with the inner block, before the refresh below,
            // which would otherwise return at once.
            QScopedValueRollback<bool> loading(m_loading, true);
            chosen = ShowDateIntervalDialog(GetLangText(2102625, QStringLiteral("Esemény dátuma")), de_from, de_to,
                                            m_datePreset);
        }
        if (chosen)
            RefreshEventList();
    });
    dbc_eventtype = new QListWidget(this);
    dbc_eventtype->setObjectName(QStringLiteral("dbc_eventtype"));
    dbc_eventtype->setMaximumHeight(80);
    dbc_eventtype->installEventFilter(this);
    // The items are ticked before itemChanged is connected further down, so filling the list does
    // not set off its handler.
    for (const auto &[id, text] : EventKindNames(false)) {
        auto *item = new QListWidgetItem(text, dbc_eventtype);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    filter->addWidget(dbc_eventtype, 1);
    chk_all_events = new QCheckBox(GetLangText(99999, QStringLiteral("Összes esemény")), this);
    chk_all_events->setObjectName(QStringLiteral("chk_all_events"));
    chk_all_events->setChecked(true);
    filter->addWidget(chk_all_events);
    layout->addLayout(filter);
    connect(dbc_eventtype, &QListWidget::itemChanged, this, [this] {
        if (m_loading)
            return;
        m_loading = true;
        chk_all_events->setChecked(false);
        m_loading = false;
        RefreshEventList();
    });
    // Taking the tick off changes no kind and starts no query; it just moves the focus to the
    // list, where the user can choose.
    connect(chk_all_events, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) {
            dbc_eventtype->setFocus();
            return;
        }
        // Every setCheckState that changes an item emits itemChanged. Without the guard the
        // handler above would untick this box again and run the query once for each changed item.
        m_loading = true;
        for (int i = 0; i < dbc_eventtype->count(); ++i)
            dbc_eventtype->item(i)->setCheckState(Qt::Checked);
        m_loading = false;
        RefreshEventList();
    });

    g_items = makeGrid("g_items", [] {
        QStringList captions;
        for (const CevColumn &c : kCevColumns)
            captions << GetLangText(c.textId, QString::fromUtf8(c.caption));
        return captions;
    }());
    layout->addWidget(g_items, 1);
    // Goes through the state of b_view, so a double click does the same as the button and nothing
    // while that is disabled.
    connect(g_items, &QTableWidget::cellDoubleClicked, this, [this] {
        if (b_view->isEnabled())
            b_viewClick();
    });

    auto *buttons = new QHBoxLayout;
    b_calendar = new TZButton(GetLangText(2001005, QStringLiteral("Naptár")), this);
    b_calendar->SetName(QStringLiteral("b_calendar"));
    b_partner = new TZButton(GetLangText(99999, QStringLiteral("Partner_karton")), this);
    b_partner->SetName(QStringLiteral("b_partner"));
    b_partner->setEnabled(!fromPartnerCard);
    b_view = new TZButton(GetLangText(1003057, QStringLiteral("View")), this);
    b_view->SetName(QStringLiteral("b_view"));
    b_list = new TZButton(GetLangText(99999, QStringLiteral("Listáz")), this);
    b_list->SetName(QStringLiteral("b_list"));
    b_crit_load = new TZButton(GetLangText(99999, QStringLiteral("Feltételek...")), this);
    b_crit_load->SetName(QStringLiteral("b_crit_load"));
    b_crit_save = new TZButton(GetLangText(99999, QStringLiteral("Feltételek mentése")), this);
    b_crit_save->SetName(QStringLiteral("b_crit_save"));
    b_crit_default = new TZButton(GetLangText(99999, QStringLiteral("Alap.felt.betöltés")), this);
    b_crit_default->SetName(QStringLiteral("b_crit_default"));
    b_cancel = new TZButton(GetLangText(1000036, QStringLiteral("Mégsem")), this);
    b_cancel->SetName(QStringLiteral("b_cancel"));
    for (TZButton *b : {b_calendar, b_partner, b_view, b_list, b_crit_load, b_crit_save, b_crit_default})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    connect(b_calendar, &QPushButton::clicked, this,
            [this] { ShowTaskCalendar(m_customerId, l_name->text(), 3, true, 0, true); });
    connect(b_partner, &QPushButton::clicked, this, [this] {
        // The customer window on the partner, through the partner chooser.
        if (m_customerId <= 0)
            return;
        QString text = l_name->text();
        TNeighbourServices::ChooseCustomer(this, m_customerId, text, 0);
    });
    connect(b_view, &QPushButton::clicked, this, &Tcustomer_events_frm::b_viewClick);
    connect(b_list, &QPushButton::clicked, this, &Tcustomer_events_frm::b_listClick);
    connect(b_crit_load, &QPushButton::clicked, this, &Tcustomer_events_frm::b_crit_loadClick);
    connect(b_crit_save, &QPushButton::clicked, this, &Tcustomer_events_frm::b_crit_saveClick);
    connect(b_crit_default, &QPushButton::clicked, this, &Tcustomer_events_frm::b_crit_defaultClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both lists share one try block: a failure in the first query skips the second too, the error
    // is shown, and the window still opens.
    try {
        const QList<QVariantMap> types = RegisterQueryRows(
            QStringLiteral("select coalesce(paramsname('CUSTYPE', :langid, ct.custype_id), ct.description) custype, "
                           "paramsname('CUSTYPE_TYPE', :langid, ctt.custytetype_id) category from custype_link cl, "
                           "custype ct, custype_type ctt where cl.deleted is null and cl.cus_id = :cusid and "
                           "ct.custype_id = cl.custype_id and ctt.code(+) = ct.standard_flag order by 1"),
            {{QStringLiteral("cusid"), m_customerId}, {QStringLiteral("langid"), RegisterLanguageId()}});
        g_types->setRowCount(static_cast<int>(types.size()));
        for (int r = 0; r < types.size(); ++r) {
            g_types->setItem(r, 0, new QTableWidgetItem(types.at(r).value(QStringLiteral("CUSTYPE")).toString()));
            g_types->setItem(r, 1, new QTableWidgetItem(types.at(r).value(QStringLiteral("CATEGORY")).toString()));
        }
        const QList<QVariantMap> managers = RegisterQueryRows(
            QStringLiteral("select coalesce(paramsname('CUSTYPE', :langid, ct.custype_id), ct.description) custype_desc, "
                           "cl.cus_link_name from customer_manager m, custype ct, cus_link cl where m.deleted is null "
                           "and m.cus_id = :cusid and ct.custype_id(+) = m.custype_id "
                           "and cl.cus_link_id(+) = m.cus_link_id order by 2"),
            {{QStringLiteral("cusid"), m_customerId}, {QStringLiteral("langid"), RegisterLanguageId()}});
        g_managers->setRowCount(static_cast<int>(managers.size()));
        for (int r = 0; r < managers.size(); ++r) {
            g_managers->setItem(r, 0, new QTableWidgetItem(managers.at(r).value(QStringLiteral("CUSTYPE_DESC")).toString()));
            g_managers->setItem(r, 1, new QTableWidgetItem(managers.at(r).value(QStringLiteral("CUS_LINK_NAME")).toString()));
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // The invoice types of the installation: every invoice branch keeps to them.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        if (TDataSource *source = lookups->GetInvTypeDS(0); source && source->DataSet())
            m_invoiceTypes = CustomerEventInvoiceTypes(source->DataSet());
    // The user's stored column layout is applied before the criteria set is loaded, so a layout
    // kept in the default set has the last word.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        try {
            ApplyTableLayoutRows(g_items, CevListFields(), LoadTableLayout(QString::fromLatin1(kCevGridName)));
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    // Has to come before LoadDefaultCriteria: as long as the flag is set, RefreshEventList returns
    // without a query and the window would open with an empty list.
    m_loading = false;
    // Sets the starting values first, because a criteria set need not hold every criterion and the
    // ones it lacks keep what is set here.
    applyDefaults();
    LoadDefaultCriteria();
}

// Sets the controls and does not query; the callers follow it with LoadDefaultCriteria, which
// refreshes in either of its outcomes.
void Tcustomer_events_frm::applyDefaults()
{
    {
        // The previous 365 days, the upper date open, every kind of event.
        QScopedValueRollback<bool> loading(m_loading, true);
        m_datePreset = 9;
        ApplyDateIntervalPreset(de_from, de_to, m_datePreset);
        // Comes after the preset, which is handed this field as well. With no upper date, events
        // dated in the future, such as planned tasks, are listed too.
        de_to->clear();
        selectEventTypes({});
        chk_all_events->setChecked(true);
        for (QCheckBox *box : {chk_newcar, chk_usedcar, chk_rental, chk_parts, chk_service, chk_other})
            box->setChecked(true);
    }
}

// Applies the default criteria set when exactly one is found, and then returns, as
// applyCriteriaSet has already refreshed. With none, with several, when the set does not open or
// after an error, the controls stay as they are and the two refreshes at the end load the data.
void Tcustomer_events_frm::LoadDefaultCriteria()
{
    try {
        // The user's own default before the one set for all users (-1).
        Tdata_mod *dm = Tdata_mod::Instance();
        // The largest user id wins, which puts a real user before the -1 that stands for everyone:
        // with defaults for 42 and -1, user 42 gets their own. Rows without ssc_field_id are the
        // ones taken to stand for a set.
        const QList<QVariantMap> sets = RegisterQueryRows(
            QStringLiteral("select d.ssc_guid from saved_search_crit s, default_ssc_user d where s.ssc_field_id is null "
                           "and s.ssc_id = d.ssc_guid and d.ssc_form_id = :pformid and d.ssc_user = (select "
                           "max(x.ssc_user) from default_ssc_user x where x.ssc_form_id = :pformid and x.ssc_user in "
                           "(:puserid, -1)) order by s.ssc_field_value"),
            {{QStringLiteral("pformid"), kCustomerEventsCriteriaFormId},
             {QStringLiteral("puserid"), dm ? dm->LoggedUserData().id : 0}});
        if (sets.size() == 1) {
            Tsscload_frm form(this);
            form.Set_formid(kCustomerEventsCriteriaFormId);
            if (form.open_ssc(sets.first().value(QStringLiteral("SSC_GUID")).toString())) {
                applyCriteriaSet(form);
                return;
            }
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    RefreshPartnerData();
    RefreshEventList();
}

QList<int> Tcustomer_events_frm::selectedEventTypes() const
{
    QList<int> types;
    for (int i = 0; i < dbc_eventtype->count(); ++i)
        if (dbc_eventtype->item(i)->checkState() == Qt::Checked)
            types << dbc_eventtype->item(i)->data(Qt::UserRole).toInt();
    return types;
}

// Ticks the given kinds of events only; an empty list ticks them all.
void Tcustomer_events_frm::selectEventTypes(const QList<int> &types)
{
    // Restores the former value instead of setting false, so a call from applyDefaults or
    // applyCriteriaSet, where the guard is already on, does not lift it too early.
    QScopedValueRollback<bool> loading(m_loading, true);
    for (int i = 0; i < dbc_eventtype->count(); ++i) {
        QListWidgetItem *item = dbc_eventtype->item(i);
        item->setCheckState(types.isEmpty() || types.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                : Qt::Unchecked);
    }
}

// The check boxes a criteria set keeps, by their criterion number.
QList<std::pair<int, QCheckBox *>> Tcustomer_events_frm::criteriaBoxes() const
{
    // Saving and loading both go by these numbers, and they are stored in the saved sets. A new
    // box needs a number that is not in use, including 21, 31 and 1000, which b_crit_saveClick
    // uses for other things.
    return {{1, chk_newcar}, {2, chk_parts},   {3, chk_service},    {4, chk_other},
            {5, chk_usedcar}, {6, chk_rental}, {12, chk_all_events}};
}

void Tcustomer_events_frm::b_crit_saveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(kCustomerEventsCriteriaFormId, QString());
    for (const auto &[field, box] : criteriaBoxes())
        form.add_checkbox(field, box->isChecked(), false);
    // The period is stored as its preset, not as dates, so it is worked out anew at each load.
    // After dates typed by hand this is -1.
    form.add_int(21, m_datePreset);
    // One entry under the same number for each ticked kind. With nothing ticked there is no entry
    // at all, which applyCriteriaSet has to tell apart from "all kinds".
    for (int type : selectedEventTypes())
        form.add_int(31, type);
    // The header state is binary, and base64 makes it a plain text that can be stored as a string
    // criterion. applyCriteriaSet decodes it again.
    form.add_str(1000, QString::fromLatin1(g_items->horizontalHeader()->saveState().toBase64()));
    form.exec();
}

void Tcustomer_events_frm::b_crit_loadClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kCustomerEventsCriteriaFormId);
    if (form.exec() == QDialog::Accepted)
        applyCriteriaSet(form);
}

void Tcustomer_events_frm::b_crit_defaultClick()
{
    // The built-in defaults, and over them the user's default set where there is one.
    applyDefaults();
    LoadDefaultCriteria();
}

// Puts a loaded set into the controls and refreshes once at the end, after the guard's block has
// closed. Criteria that the set does not hold leave the control as it was.
void Tcustomer_events_frm::applyCriteriaSet(const Tsscload_frm &form)
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        for (const auto &[field, box] : criteriaBoxes())
            box->setChecked(form.get_bool(field, box->isChecked()));
        m_datePreset = form.get_int(21, -1);
        // A set without a preset keeps the period shown.
        if (m_datePreset >= 0)
            ApplyDateIntervalPreset(de_from, de_to, m_datePreset);
        // A set without kinds has two meanings, told apart by the box for all events, which was
        // set from the same set just above. If it is off, no kind was ticked and all are taken off
        // here; if it is on, the empty list makes selectEventTypes tick them all. So the boxes
        // have to be applied first.
        const QList<int> types = form.get_ints(31);
        if (types.isEmpty() && !chk_all_events->isChecked())
            for (int i = 0; i < dbc_eventtype->count(); ++i)
                dbc_eventtype->item(i)->setCheckState(Qt::Unchecked);
        else
            selectEventTypes(types);
        // A set without a stored layout leaves the columns as they are.
        if (const QByteArray layout = QByteArray::fromBase64(form.get_str(1000).toLatin1()); !layout.isEmpty())
            g_items->horizontalHeader()->restoreState(layout);
    }
    RefreshPartnerData();
    RefreshEventList();
}

void Tcustomer_events_frm::b_listClick()
{
    if (!m_events.isEmpty())
        ShowGridExportPrint(this, g_items, windowTitle(), l_name->text(), true, true);
}

bool Tcustomer_events_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in the kinds' list takes every kind off.
    if (watched == dbc_eventtype && CrmKeyPressed(event, Qt::Key_Delete)) {
        {
            // Keeps the items' signals from querying once per kind. The block closes before the
            // refresh, which then finds nothing ticked and empties the list without asking the
            // server.
            QScopedValueRollback<bool> loading(m_loading, true);
            for (int i = 0; i < dbc_eventtype->count(); ++i)
                dbc_eventtype->item(i)->setCheckState(Qt::Unchecked);
            chk_all_events->setChecked(false);
        }
        RefreshEventList();
        // The key is used up here and does not reach the list widget.
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// The one place where the layout is saved. The cancel button gets here too, because
// QDialog::reject ends in done, so window size and columns are kept however the dialog is closed.
void Tcustomer_events_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->SaveFormDimensions(this, QString(), true);
        try {
            SaveTableLayout(QString::fromLatin1(kCevGridName), g_items, CevListFields());
        } catch (const std::exception &) {
            // The window closes whether or not its layout could be kept.
        }
    }
    TZForm::done(result);
}

// Translates the sales boxes into invoice types for the totals. They have no influence on the
// event list, which goes by the ticked kinds.
QList<int> Tcustomer_events_frm::checkedInvoiceTypes() const
{
    QList<int> types;
    const std::pair<QCheckBox *, int> boxes[] = {{chk_newcar, 8}, {chk_usedcar, 9}, {chk_rental, 10},
                                                 {chk_parts, 1},  {chk_service, 2}, {chk_other, 7}};
    for (const auto &[box, type] : boxes)
        if (box->isChecked())
            types << type;
    // Keeps the "in (...)" of the totals valid when no box is ticked; 0 is not among the types
    // above.
    if (types.isEmpty())
        types << 0;
    return types;
}

// Fetches the partner's data, the invoice totals and the number of open complaints in one query.
// It runs again at each click on a sales box, so the whole head of the window is renewed and not
// just the totals. After a failed query the labels keep their former content.
void Tcustomer_events_frm::RefreshPartnerData()
{
    QStringList types;
    for (int t : checkedInvoiceTypes())
        types << QString::number(t); // the program's own constants
    // The numbers are placed into the SQL text, since one bind value cannot stand for a list. arg
    // replaces all four %1 marks, so the sums and the counts go by the same types.
    const QString in = types.join(QStringLiteral(", "));
    QVariantMap row;
    try {
        row = RegisterQueryRow(
            QStringLiteral("select c.cus_code, c.cus_name, paramsname('CUS_TITLE', :langid, c.cus_title_id) cus_title, "
                           "c.cus_postcode, c.cus_city, c.cus_address, c.cus_tel, "
                           "c.cus_mobil, c.cus_fax, c.main_email, nvl(c.vip, '0') vip, c.country_code_id, c.forename, "
                           "c.birthday_month, c.birthday_day, c.nameday_month, c.nameday_day, "
                           "(select sum(inv_value) from invoice where cus_id = c.cus_id and inv_type_id in (%1)) netto_full, "
                           "(select sum(inv_value) from invoice where cus_id = c.cus_id and inv_type_id in (%1) "
                           "and perform_date >= :yearago) netto_prev_year, "
                           "(select count(*) from invoice where cus_id = c.cus_id and inv_type_id in (%1)) db_full, "
                           "(select count(*) from invoice where cus_id = c.cus_id and inv_type_id in (%1) "
                           "and perform_date >= :yearago) db_prev_year, "
                           "(select count(*) from task t, task_type tt where t.link_customer = c.cus_id "
                           "and tt.task_type_id = t.task_type_id and tt.system_type in ('R', 'U', 'V') "
                           "and t.task_status_id = 1 and t.deleted is null) db_reklamacio "
                           "from customer c where c.cus_id = :cusid")
                .arg(in),
            {{QStringLiteral("cusid"), m_customerId},
             {QStringLiteral("langid"), RegisterLanguageId()},
             {QStringLiteral("yearago"), QDateTime(qiro::ClockNow().date().addDays(-365), QTime(0, 0))}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    l_title->setText(row.value(QStringLiteral("CUS_TITLE")).toString());
    l_name->setText(row.value(QStringLiteral("CUS_NAME")).toString().trimmed());
    l_address->setText(QStringList{row.value(QStringLiteral("CUS_POSTCODE")).toString(), row.value(QStringLiteral("CUS_CITY")).toString(),
                                   row.value(QStringLiteral("CUS_ADDRESS")).toString()}
                           .join(QLatin1Char(' '))
                           .trimmed());
    l_phone->setText(QStringList{row.value(QStringLiteral("CUS_TEL")).toString(), row.value(QStringLiteral("CUS_MOBIL")).toString(),
                                 row.value(QStringLiteral("CUS_FAX")).toString()}
                         .join(QStringLiteral("  "))
                         .trimmed());
    l_code->setText(row.value(QStringLiteral("CUS_CODE")).toString());
    l_email->setText(row.value(QStringLiteral("MAIN_EMAIL")).toString());
    // The query turns a missing value into "0". Everything except "0" and "1" is shown as the
    // highest rank.
    const QString vip = row.value(QStringLiteral("VIP")).toString();
    l_vip->setText(vip == QLatin1String("0")   ? GetLangText(2102619, QStringLiteral("Alap"))
                   : vip == QLatin1String("1") ? GetLangText(2102620, QStringLiteral("Fontos"))
                                               : GetLangText(2102621, QStringLiteral("Nagyon fontos")));
    const QDate today = qiro::ClockNow().date();
    // A missing birthday reads as month 0 and day 0, which matches no date, so the label stays
    // hidden.
    const int bm = row.value(QStringLiteral("BIRTHDAY_MONTH")).toInt(), bd = row.value(QStringLiteral("BIRTHDAY_DAY")).toInt();
    l_birthday->setVisible(bm == today.month() && bd == today.day());
    const int nm = row.value(QStringLiteral("NAMEDAY_MONTH")).toInt(), nd = row.value(QStringLiteral("NAMEDAY_DAY")).toInt();
    const QString forename = row.value(QStringLiteral("FORENAME")).toString().trimmed();
    // Without a stored name day, the forename's name day in the partner's own country (the
    // installation's when the partner has none).
    bool namedayToday = nm == today.month() && nd == today.day();
    // The name day calendar is asked whenever the stored day is not today, so a stored day on
    // another date does not rule it out. Without a forename there is nothing to look up.
    if (Tdata_mod *dm = Tdata_mod::Instance(); !namedayToday && dm && !forename.isEmpty()) {
        const int country = row.value(QStringLiteral("COUNTRY_CODE_ID")).toInt();
        namedayToday = dm->IsNameDay(country > 0 ? country : dm->DefaultCountryData().country_code_id, today.month(),
                                     today.day(), forename);
    }
    l_nameday->setVisible(namedayToday);
    // Counts live tasks of the complaint types R, U and V whose status id is 1.
    l_complaint->setVisible(row.value(QStringLiteral("DB_REKLAMACIO")).toInt() > 0);
    // Without matching invoices the sum is null, which reads as 0, so the label shows a zero
    // amount and not a blank.
    l_netto_full->setText(qiro::AmountText(row.value(QStringLiteral("NETTO_FULL")).toDouble(), 0));
    l_netto_prev_year->setText(qiro::AmountText(row.value(QStringLiteral("NETTO_PREV_YEAR")).toDouble(), 0));
    l_db_full->setText(QString::number(row.value(QStringLiteral("DB_FULL")).toInt()));
    l_db_prev_year->setText(QString::number(row.value(QStringLiteral("DB_PREV_YEAR")).toInt()));
}

// Reads the filters, runs the query and fills the grid. Code that sets filters under m_loading has
// to call this itself once the flag is back.
void Tcustomer_events_frm::RefreshEventList()
{
    if (m_loading)
        return;
    const QList<int> selected = selectedEventTypes();
    // An empty field becomes a null bind, which the query takes as an open bound. The lower date
    // starts at midnight and the upper one ends at 23:59:59, so an event at 15:30 on the last day
    // is still included.
    const auto dateOf = [](TZDateEdit *edit, QTime time) {
        return edit->HasDateText() ? QVariant(QDateTime(qiro::ToQDate(edit->Date()), time)) : QVariant();
    };
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("cusid"), m_customerId},
        {QStringLiteral("ptype"), CustomerEventTypeMarker(selected)},
        {QStringLiteral("langid"), RegisterLanguageId()},
        {QStringLiteral("fromdate"), dateOf(de_from, QTime(0, 0))},
        {QStringLiteral("todate"), dateOf(de_to, QTime(23, 59, 59))},
    };
    try {
        // With no kind ticked the result is known to be empty, so the server is not asked. If the
        // query throws, m_events is not assigned: the former rows stay in place and still match
        // what the grid shows.
        m_events = selected.isEmpty() ? QList<QVariantMap>()
                                      : RegisterQueryRows(BuildCustomerEventsQuery(m_invoiceTypes), params);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Repair orders carry the packed call-back text, which is made readable in m_events itself
    // before the rows go to the grid.
    for (QVariantMap &row : m_events)
        if (row.value(QStringLiteral("TYPE")).toInt() == 14)
            row.insert(QStringLiteral("SATISFACTION"),
                       CustomerSatisfactionText(row.value(QStringLiteral("SATISFACTION")).toString()));
    // Passes m_events by reference; the names of kind and direction are added to its rows, which
    // stay in the order of the grid.
    ShowEventRows(g_items, m_events, CevListFields());
    b_view->setEnabled(!m_events.isEmpty());
    b_list->setEnabled(!m_events.isEmpty());
    g_items->setFocus();
}

// Adds display texts to the rows in place. A kind that is not in the table gets an empty name, and
// a direction other than 1 or 2 gets no entry, so its cell stays blank. The names are put in a
// hash first, to be looked up once per call and not once per row.
void NameEventRows(QList<QVariantMap> &rows)
{
    QHash<int, QString> typeNames;
    for (const auto &[id, text] : EventKindNames(true))
        typeNames.insert(id, text);
    for (QVariantMap &row : rows) {
        row.insert(QStringLiteral("EVENTTYPE"), typeNames.value(row.value(QStringLiteral("TYPE")).toInt()));
        const int inout = row.value(QStringLiteral("INOUT_TYPE")).toInt();
        if (inout == 1)
            row.insert(QStringLiteral("INOUT_TYPE_NAME"), GetLangText(1000597, QStringLiteral("Bejövő")));
        else if (inout == 2)
            row.insert(QStringLiteral("INOUT_TYPE_NAME"), GetLangText(1000598, QStringLiteral("Kimenő")));
    }
}

// Looks at the first letter of TYPE_TYPE, which only the task branches fill; for other kinds it is
// empty and the answer is false. The letters have to agree with the system types in CevTaskBranch.
bool IsComplaintEventRow(const QVariantMap &row)
{
    const QString systemType = row.value(QStringLiteral("TYPE_TYPE")).toString();
    return systemType.startsWith(QLatin1Char('R')) || systemType.startsWith(QLatin1Char('U')) ||
           systemType.startsWith(QLatin1Char('V'));
}

// Asks for the configured style first and falls back to a light red background when that gives
// none. The text colour may remain invalid, which callers have to check before using it.
void ComplaintRowColors(QColor &textColor, QColor &brush)
{
    ApplyGridRowStyle(textColor, brush, 76, false, false);
    if (!brush.isValid())
        brush = QColor(0xFF, 0xD0, 0xD0);
}

// Fills the grid cell by cell, column c showing fields[c], so the grid must have been set up with
// its columns in the order of fields. setItem replaces and deletes a cell's former item, so
// nothing of an earlier list remains.
void ShowEventRows(QTableWidget *grid, QList<QVariantMap> &rows, const QStringList &fields)
{
    NameEventRows(rows);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap &row = rows.at(r);
        const bool complaint = IsComplaintEventRow(row);
        for (int c = 0; c < fields.size(); ++c) {
            const QString &field = fields.at(c);
            const QVariant value = row.value(field);
            QString text = value.toString();
            // Dates and amounts get their display form, other values are shown as text. A missing
            // amount stays blank instead of turning into 0, which sets the kinds without a value
            // apart from those worth nothing.
            if (field == QLatin1String("DATUM"))
                text = qiro::ShortDateTimeText(value.toDateTime());
            else if ((field == QLatin1String("NETTO") || field == QLatin1String("BRUTTO")) && !value.isNull())
                text = qiro::AmountText(value.toDouble(), 2);
            auto *item = new QTableWidgetItem(text);
            if (complaint) {
                QColor textColor, brush;
                ComplaintRowColors(textColor, brush);
                item->setBackground(brush);
                if (textColor.isValid())
                    item->setForeground(textColor);
            }
            grid->setItem(r, c, item);
        }
    }
}

// Translates a row into the name, arguments and area of the call that opens it, without calling
// anything. Kinds not handled here, among them filings, tasks and complaints, give an empty call;
// OpenEventRow deals with those three before it comes here.
TMenuCall CustomerEventOpener(const QVariantMap &row, const QString &ownSiteCode)
{
    const int type = row.value(QStringLiteral("TYPE")).toInt();
    // The id comes from the query as text. Most windows take it as a number, the vehicle bid
    // window as text, so both forms are kept.
    const QVariant idText = row.value(QStringLiteral("ID"));
    const int id = idText.toInt();
    const QString siteCode = row.value(QStringLiteral("SITE_CODE")).toString();
    const QString vsiteCode = row.value(QStringLiteral("VSITE_CODE")).toString();
    const QString guid = row.value(QStringLiteral("GUID")).toString();
    auto call = [](const char *name, const QVariantList &args, const char *area) {
        const QString opener = QString::fromLatin1(name);
        return TMenuCall{opener, args, QString::fromLatin1(area), opener};
    };
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
        // The invoice window needs to know whether the invoice is another site's.
        return call("ShowSellForm", {id, siteCode != ownSiteCode}, "invoicing");
    case 5:
        return call("OpenSupplierInvoice", {id}, "finance");
    case 6:
        return call("OpenTenderVoucher", {0, 0, false, QString(), id}, "parts");
    case 7:
        return call("ShowNcarBidById", {idText.toString()}, "vehicles");
    case 8:
        return call("ShowBankItemEditor", {guid}, "finance");
    case 9:
        return call("ShowCashVoucher", {guid, vsiteCode}, "cash");
    case 10:
    case 11:
        return call("ShowInternalVoucher", {id}, "invoicing");
    case 12:
        return call("OpenBuyerOrderVoucher", {id}, "parts");
    // Both sources of this kind have ids of their own, so the direction decides which table the id
    // belongs to.
    case 13:
        // Incoming rows are stock vouchers, outgoing ones delivery notes.
        if (row.value(QStringLiteral("INOUT_TYPE")).toInt() == 1)
            return call("ViewMoveVoucher", {id}, "stock");
        return call("OpenShipmentVoucher", {id}, "parts");
    // With own site "A", an order with site code "A" opens in the repair order window; one with
    // "B", with the "I" of old orders or with no code goes to the repair history.
    case 14:
        // Another site's order (and an old one) is shown in the repair history only.
        if (!siteCode.isEmpty() && siteCode == ownSiteCode)
            return call("OpenWorkform", {id}, "workshop");
        return call("ShowRepairHistory",
                    {0, QString(), QString(), QString(), QString(), 0, 0, 0, 0, id, QStringLiteral("I"), true},
                    "workshop");
    case 18:
        // The reminder itself, by its id; no partner or document narrows the list.
        return call("ShowSentDemandNotes", {0, QString(), QString(), vsiteCode, QString(), id}, "finance");
    default:
        return TMenuCall{};
    }
}

// Opens one row of an event list. The calendar arguments say whose calendar is shown for a task or
// complaint, the partner's in this window; for the other kinds they are not used.
void OpenEventRow(QWidget *owner, const QVariantMap &row, int calendarId, const QString &calendarName,
                  int calendarKind)
{
    const int type = row.value(QStringLiteral("TYPE")).toInt();
    const int id = row.value(QStringLiteral("ID")).toInt();
    if (type == 16 || type == 17) {
        ShowTaskCalendar(calendarId, calendarName, calendarKind, true, id, true);
        return;
    }
    if (type == 15) {
        QString number = row.value(QStringLiteral("BIZSZAM")).toString();
        ShowDocketing(id, number, false, false, false, 2);
        return;
    }
    // Every other kind opens in the window of its area; an area not built says so.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the own site code is empty, so an invoice with a site code then
    // counts as another site's and repair orders open in the history.
    const TMenuCall call = CustomerEventOpener(row, dm ? dm->OwnSiteData().code : QString());
    if (!call.name.isEmpty())
        TModuleOpeners::Call(owner, call.name, call.args, call.area);
}

void Tcustomer_events_frm::b_viewClick()
{
    // The grid's row number is used as an index into m_events. That holds as long as the grid
    // shows the rows in the order they were fetched, so sorting in the grid would need another way
    // to find the row.
    const int r = g_items->currentRow();
    if (r >= 0 && r < m_events.size())
        OpenEventRow(this, m_events.at(r), m_customerId, l_name->text(), 3);
}

// Runs the window modally on top of the active one and returns when it is closed; the window lives
// on the stack and is gone by then.
void ShowCustomerEvents(int customerId, bool fromPartnerCard)
{
    Tcustomer_events_frm window(customerId, fromPartnerCard, QApplication::activeWindow());
    window.exec();
}
