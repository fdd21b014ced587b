// The order proposal on the reference server. A proposal is a supplier_order_head without
// a prefix, one per order type, own site, make, supplier and supplying site, its items
// supplier_order rows in state 10. GENERATE_MIN_MAX_ORDER fills a head from the parts'
// minimum and maximum stock at the site (the proposal mode of the make and site choosing
// the target), CREATE_SUPPLIER_ORDERS from open buyer order lines not yet ordered,
// READ_STORE_SUPPLIER_ORDERS from chosen stock rows, paste_supplier_order_item from a
// pasted part number; WRITE_SUPPLIER_ORDER_ITEMS (by way of WriteProposalOrderItems)
// moves chosen items onto one new numbered order per supplier or supplying site. The
// stock figures the window shows are SQL functions.

#include "orderproposal.h"

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPair>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qiro::server {

namespace {

// Either right is enough for the calls below. setupOrderProposal repeats both names in its
// registrations, so the two places have to change together.
const QStringList kProposalRights{QStringLiteral("supplier_order_edit"), QStringLiteral("supplier_order_generate")};

// A proposal head (one without prefix) of a site the user works at.
QJsonObject opProposalHead(Database &db, qint64 head, qint64 userId)
{
    // The condition on order_prefix separates a proposal from a numbered order, so the key of an
    // order already written ends in the same error as a key that does not exist. Callers depend on
    // this check before they add rows, because opAddItem tests neither the head nor the site.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select supplier_order_head_id, order_type_id, cus_id, supplier_site_id, site_id, brand_id "
                       "from supplier_order_head where supplier_order_head_id = :h and order_prefix is null"),
        {{"h", head}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelési javaslat feje nem létezik: %1").arg(head), -20900);
    requireSite(db, userId, integer(row.value(QStringLiteral("site_id"))));
    return row;
}

// A flag of the make and site, else of the make, of the site or the installation.
bool opSysFlag(Database &db, const QString &code, qint64 brand, qint64 site)
{
    // Rows for four pairs of make and site can match, and the make outranks the site: for brand 3
    // and site 5 the order is (3,5), (3,0), (0,5), (0,0). The first row found is final even when
    // its flag is off, so a make or site can switch off what the installation has switched on.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select b.flag from system_params_brand b join system_params p on p.param_id = b.param_id "
                       "where p.code = :c and b.brand_id in (:b, 0) and b.site_id in (:s, 0) order by b.brand_id "
                       "desc, b.site_id desc"),
        {{"c", code}, {"b", brand}, {"s", site}});
    if (!row.isEmpty())
        return isSet(row.value(QStringLiteral("flag")));
    return isSet(firstRow(db, QStringLiteral("select flag from system_params where code = :c"), {{"c", code}})
                     .value(QStringLiteral("flag")));
}

double opNumber(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    return text(v).toDouble();
}

// The supplier's net price of a part: its supplier reference, else the store price.
double opPrice(Database &db, qint64 article, qint64 supplier, int decimals)
{
    // The highest positive price among the part's store rows wins, then the price on the article,
    // then 0. Without the storeprice > 0 condition, rows stored at zero would hide the article's
    // price; with it, max over no rows is null and coalesce moves on.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select coalesce((select max(storeprice) from store where art_id = :a and storeprice > 0), "
                       "(select storeprice from article where art_id = :a), 0) p"),
        {{"a", article}});
    Q_UNUSED(supplier)
    const double factor = std::pow(10.0, std::clamp(decimals, 0, 6));
    // Rounds by scaling up and back: 12.346 at two decimals becomes 1234.6, then 1235, then 12.35.
    // The clamp holds the decimals between 0 and 6, so a negative number from the caller rounds to
    // whole units and not to tens.
    return std::round(opNumber(row.value(QStringLiteral("p"))) * factor) / factor;
}

// Generation, buyer demand, stock rows and pasting all end here, and the caller must have checked
// or made the head before. The optional buyer order ties the item to the line that asked for it;
// that link also decides whether opGenerateMinMax keeps the row on its next run.
qint64 opAddItem(Database &db, qint64 head, qint64 article, double quantity, double price, qint64 user,
                 const QJsonValue &memo, const QJsonValue &locator, const QJsonValue &buyerOrder = QJsonValue())
{
    const qint64 item = nextKey(db, "supplier_order", "supplier_order_id");
    // The item number is counted inside the insert, so the first item of a head gets 1 and one
    // added after three gets 4. An article key of zero or less is stored as null, which leaves the
    // unit null too, since the unit is looked up from the article.
    execute(db,
            QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                           "buyer_order_id, ordered_quantity, order_price, order_state_id, memo, locator, usr_id, "
                           "unit_id, order_date) values (:o, :h, (select count(*) + 1 from supplier_order where "
                           "supplier_order_head_id = :h), :a, :b, :q, :p, 10, :m, :l, :u, (select art_unit_id from "
                           "article where art_id = :a), :d)"),
            {{"o", item},
             {"h", head},
             {"a", article > 0 ? QJsonValue(article) : QJsonValue()},
             {"b", buyerOrder},
             {"q", quantity},
             {"p", price},
             {"m", memo},
             {"l", locator},
             {"u", user},
             {"d", voucherDayText(serverToday(db))}});
    return item;
}

// The proposal head of the type, site, make, supplier and supplying site, made when none.
qint64 opFindOrMakeHead(Database &db, int type, qint64 site, qint64 brand, qint64 supplier, qint64 supplySite,
                        qint64 user)
{
    // Zero means no make, supplier or supplying site in this search, and coalesce gives stored
    // nulls the same value. The insert below turns zeros back into nulls, so a head made with
    // zeros is found again by the same call. If several heads match, the lowest key is used.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select supplier_order_head_id from supplier_order_head where order_prefix is null and "
                       "order_type_id = :t and site_id = :s and coalesce(brand_id, 0) = :b and coalesce(cus_id, 0) "
                       "= :c and coalesce(supplier_site_id, 0) = :ss order by supplier_order_head_id"),
        {{"t", type}, {"s", site}, {"b", brand}, {"c", supplier}, {"ss", supplySite}});
    if (!row.isEmpty())
        return integer(row.value(QStringLiteral("supplier_order_head_id")));
    const qint64 head = nextKey(db, "supplier_order_head", "supplier_order_head_id");
    // No prefix, year or serial is written, and their absence is what makes this head a proposal.
    // A number is taken only when WriteProposalOrderItems makes the real order.
    execute(db,
            QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_state_id, order_type_id, "
                           "cus_id, supplier_site_id, site_id, brand_id, order_cre_date, cre_usr) values (:h, 10, "
                           ":t, :c, :ss, :s, :b, :d, :u)"),
            {{"h", head},
             {"t", type},
             {"c", supplier > 0 ? QJsonValue(supplier) : QJsonValue()},
             {"ss", supplySite > 0 ? QJsonValue(supplySite) : QJsonValue()},
             {"s", site},
             {"b", brand > 0 ? QJsonValue(brand) : QJsonValue()},
             {"d", voucherDayText(serverToday(db))},
             {"u", user}});
    return head;
}

// With a key it updates that proposal head; without one it finds or makes a head, so repeating the
// call with the same type, site, make, supplier and supplying site returns the head already there.
// Both ways answer with the key in ordid.
QJsonObject opWriteHead(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kProposalRights);
    const qint64 id = integer(call.value("pid"));
    if (id > 0) {
        // The site is checked only when the key belongs to a proposal. For a numbered order or an
        // unknown key the update below changes nothing, because it repeats the order_prefix
        // condition, and the key is still returned. The two conditions have to stay alike.
        if (const QJsonObject head = firstRow(db, QStringLiteral("select site_id from supplier_order_head where "
                                                                 "supplier_order_head_id = :h and order_prefix is null"),
                                              {{"h", id}});
            !head.isEmpty())
            requireSite(db, call.userId, integer(head.value(QStringLiteral("site_id"))));
        // An unset customer or supplying site is stored as null and not left as it was, so the
        // caller has to send both each time. Null is also what opFindOrMakeHead reads as 0 when it
        // looks for a head.
        execute(db,
                QStringLiteral("update supplier_order_head set memo = :m, cus_id = :c, supplier_site_id = :ss where "
                               "supplier_order_head_id = :h and order_prefix is null"),
                {{"h", id},
                 {"m", call.value("pMEMO")},
                 {"c", isSet(call.value("pCUSTOMER")) ? call.value("pCUSTOMER") : QJsonValue()},
                 {"ss", isSet(call.value("psite_supplier")) ? call.value("psite_supplier") : QJsonValue()}});
        return {{QStringLiteral("ordid"), id}};
    }
    const int type = int(integer(call.value("ptype")));
    if (type <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs rendelés típus."), -20900);
    // This check has to come before opFindOrMakeHead, which inserts a head without testing the
    // user's sites itself.
    requireSite(db, call.userId, integer(call.value("psite")));
    return {{QStringLiteral("ordid"),
             opFindOrMakeHead(db, type, integer(call.value("psite")), integer(call.value("pbrand_id")),
                              integer(call.value("pCUSTOMER")), integer(call.value("psite_supplier")),
                              call.userId)}};
}

QJsonObject opDeleteItem(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kProposalRights);
    const qint64 item = integer(call.value("ordid"));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select h.order_prefix, o.order_state_id, h.site_id from supplier_order o join "
                       "supplier_order_head h on h.supplier_order_head_id = o.supplier_order_head_id where "
                       "o.supplier_order_id = :o"),
        {{"o", item}});
    // A row that is already gone is no error: the answer is the same empty object as after a
    // deletion, so a repeated call changes nothing.
    if (row.isEmpty())
        return {};
    requireSite(db, call.userId, integer(row.value(QStringLiteral("site_id"))));
    if (!text(row.value(QStringLiteral("order_prefix"))).isEmpty() ||
        integer(row.value(QStringLiteral("order_state_id"))) != 10)
        throw DatabaseError(QStringLiteral("ORA-20900: Csak rendelési javaslat tétele törölhető."), -20900);
    // The buyer order line is released before its item goes. opCreateFromDemand picks only lines
    // without a supplier_order_id, so without this step the line would point at a missing row and
    // would not be proposed again.
    execute(db, QStringLiteral("update buyer_order set supplier_order_id = null where supplier_order_id = :o"),
            {{"o", item}});
    execute(db, QStringLiteral("delete from supplier_order where supplier_order_id = :o"), {{"o", item}});
    return {};
}

// Available = free stock + open supplier orders - open buyer orders; the target by the
// mode: "Minimumra" up to the minimum, "Maximumra" up to the maximum, "Normál" up to the
// maximum once below the minimum.
QJsonObject opGenerateMinMax(Database &db, const ProcedureCall &call)
{
    // The run clears the head first and then works through the parts. Clearing goes by state 10
    // and a missing buyer order alone, so rows pasted or read from stock on this head go as well,
    // while rows made from buyer orders stay with their links.
    requireOneRight(db, call.userId, kProposalRights);
    const qint64 headId = integer(call.value("phead"));
    const QJsonObject head = opProposalHead(db, headId, call.userId);
    const qint64 site = integer(head.value(QStringLiteral("site_id")));
    const qint64 brand = integer(head.value(QStringLiteral("brand_id")));
    const qint64 supplier = integer(head.value(QStringLiteral("cus_id")));
    const bool toMin = opSysFlag(db, QStringLiteral("min_order_proposal"), brand, site);
    const bool toMax = opSysFlag(db, QStringLiteral("max_order_proposal"), brand, site);
    const int decimals = int(integer(call.value("pdec")));
    // A new generation replaces what the last one proposed on this head.
    execute(db,
            QStringLiteral("delete from supplier_order where supplier_order_head_id = :h and order_state_id = 10 and "
                           "buyer_order_id is null"),
            {{"h", headId}});
    // Limits are kept per stock and summed over the stocks of the head's site: minimums of 4 and 6
    // in two stocks make 10 for the part. A part with no limits there is not proposed at all. A
    // null group or a null supplier marker switches that filter off.
    const QList<QJsonObject> limits = select(
        db,
        QStringLiteral("select m.art_id, sum(m.min_quantity) mn, sum(m.max_quantity) mx, a.min_order_quantity moq "
                       "from store_min_max m join stock k on k.stock_id = m.stock_id join article a on a.art_id = "
                       "m.art_id where k.site_id = :s and a.deleted is null and (:g is null or a.artgroup_id = :g) "
                       "and (:ds is null or a.def_supplier = :sup) group by m.art_id, a.min_order_quantity order by "
                       "m.art_id"),
        {{"s", site},
         {"g", isSet(call.value("partgroup")) ? call.value("partgroup") : QJsonValue()},
         {"ds", isSet(call.value("pdefsup")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
         {"sup", supplier}});
    int written = 0;
    for (const QJsonObject &l : limits) {
        const qint64 article = integer(l.value(QStringLiteral("art_id")));
        const QJsonObject figures = firstRow(
            db,
            QStringLiteral("select freestore(:a, null, null, :s) f, supplier_order_open(:a, null) so, "
                           "buyer_order_open(:a, null) bo"),
            {{"a", article}, {"s", site}});
        // SUPPLIER_ORDER_OPEN leaves out heads without a prefix, so quantities merely proposed do
        // not count as coming in. Free stock of 6, 5 on order and 3 wanted by buyers give 8
        // available.
        const double available = opNumber(figures.value(QStringLiteral("f"))) +
                                 opNumber(figures.value(QStringLiteral("so"))) -
                                 opNumber(figures.value(QStringLiteral("bo")));
        const double minimum = opNumber(l.value(QStringLiteral("mn")));
        const double maximum = opNumber(l.value(QStringLiteral("mx")));
        // With minimum 10, maximum 40 and 8 available, the minimum mode proposes 2, and the
        // maximum and normal modes 32. With 10 available the normal mode proposes nothing, while
        // the maximum mode still asks for 30. If both flags are set, the minimum mode wins because
        // it is tested first.
        double quantity = 0;
        if (toMin)
            quantity = minimum - available;
        else if (toMax)
            quantity = maximum - available;
        else if (available < minimum)
            quantity = maximum - available;
        if (quantity <= 0)
            continue;
        // Whole packages of the minimum order quantity.
        const double pack = opNumber(l.value(QStringLiteral("moq")));
        // A need of 32 in packages of 12 is 2.67 packages, so 3 are taken and 36 proposed. The
        // small subtraction keeps rounding noise just above a whole quotient from adding a
        // package. A package size of 1 or less leaves the quantity as it is, fractions included.
        if (pack > 1)
            quantity = std::ceil(quantity / pack - 1e-9) * pack;
        opAddItem(db, headId, article, quantity, opPrice(db, article, supplier, decimals), call.userId, QJsonValue(),
                  QJsonValue());
        ++written;
    }
    return {{QStringLiteral("pcount"), written}};
}

// Open buyer order lines of the own site not yet on a supplier order, on proposal heads of
// the type per supplier of the line (the chosen supplier when given).
QJsonObject opCreateFromDemand(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kProposalRights);
    const int type = int(integer(call.value("porder_type_id")));
    const qint64 supplier = integer(call.value("pcus_id"));
    const qint64 supplySite = integer(call.value("psite_id"));
    const qint64 site = integer(firstRow(db, QStringLiteral("select self_site() s")).value(QStringLiteral("s")));
    requireSite(db, call.userId, site);
    const int decimals = int(integer(call.value("pdec")));
    // The quantity is what is neither reserved nor completed: 10 ordered, 3 reserved and 2
    // completed leave 5. A line without a supplier uses the part's default one, and a line without
    // a site counts as the own site's. Type 7 takes lines of every type, another type only the
    // lines marked with it.
    const QList<QJsonObject> lines = select(
        db,
        QStringLiteral("select b.buyer_order_id, b.art_id, b.ordered_quantity - coalesce(b.reserved_quantity, 0) - "
                       "coalesce(b.complete_quantity, 0) q, coalesce(b.sup_order_cus, a.def_supplier) sup from "
                       "buyer_order b join article a on a.art_id = b.art_id where b.supplier_order_id is null and "
                       "b.order_state_id between 10 and 30 and coalesce(b.site_id, :s) = :s and (:t = 7 or "
                       "coalesce(b.sup_order_type, 7) = :t) and (:c = 0 or coalesce(b.sup_order_cus, "
                       "a.def_supplier) = :c) order by b.buyer_order_id"),
        {{"s", site}, {"t", type}, {"c", supplier}});
    int written = 0;
    for (const QJsonObject &l : lines) {
        const double quantity = opNumber(l.value(QStringLiteral("q")));
        // Lines fully covered by a reservation are left without a link, so a later run can still
        // pick them up if the reservation is lifted.
        if (quantity <= 0)
            continue;
        // A supplying site takes the supplier's place on the head, so lines of several suppliers
        // gather on one head for that site, and pcus_id then only filters the lines. Without a
        // supplying site the chosen supplier counts, and after it the line's own.
        const qint64 lineSupplier = supplySite > 0 ? 0 : (supplier > 0 ? supplier : integer(l.value(QStringLiteral("sup"))));
        const qint64 head = opFindOrMakeHead(db, type, site, 0, lineSupplier, supplySite, call.userId);
        const qint64 article = integer(l.value(QStringLiteral("art_id")));
        const qint64 item = opAddItem(db, head, article, quantity, opPrice(db, article, lineSupplier, decimals),
                                      call.userId, QJsonValue(), QJsonValue(), l.value(QStringLiteral("buyer_order_id")));
        // The link runs both ways: the item holds the buyer order's key and the line holds the
        // item's. The line's side is what keeps a second run from proposing it again, and
        // opDeleteItem clears it.
        execute(db, QStringLiteral("update buyer_order set supplier_order_id = :o where buyer_order_id = :b"),
                {{"o", item}, {"b", l.value(QStringLiteral("buyer_order_id"))}});
        ++written;
    }
    return {{QStringLiteral("pcount"), written}};
}

// Keeps the order and the duplicates of the list, because WriteProposalOrderItems pairs two such
// lists by position. "5, 7,,9" gives 5, 7 and 9, since empty parts are dropped and blanks trimmed,
// but a single part that is not a whole number rejects the whole list.
QList<qint64> opIds(const QJsonValue &list)
{
    QList<qint64> out;
    for (const QString &part : text(list).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás azonosító lista."), -20900);
        out << id;
    }
    return out;
}

// Each chosen store row becomes one item with the row's full quantity and its location as the
// locator; the stock itself is not changed. Two rows of the same part give two items. An unknown
// row key stops the call with an error, while a row without a positive quantity is only skipped.
QJsonObject opReadStore(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kProposalRights);
    const qint64 headId = integer(call.value("phead"));
    const QJsonObject head = opProposalHead(db, headId, call.userId);
    const int decimals = int(integer(call.value("pdec")));
    for (qint64 store : opIds(call.value("pstore_id_s"))) {
        const QJsonObject row = firstRow(
            db, QStringLiteral("select art_id, quantyty, location from store where store_id = :s"), {{"s", store}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A készlet sor nem létezik: %1").arg(store), -20900);
        const qint64 article = integer(row.value(QStringLiteral("art_id")));
        const double quantity = opNumber(row.value(QStringLiteral("quantyty")));
        if (quantity <= 0)
            continue;
        opAddItem(db, headId, article, quantity,
                  opPrice(db, article, integer(head.value(QStringLiteral("cus_id"))), decimals), call.userId,
                  QJsonValue(), row.value(QStringLiteral("location")));
    }
    return {};
}

// Answers with the new item's key or with a negative code: -2 for a quantity that is not above
// zero or cannot be read, -1 for an unknown or deleted part. The quantity is tested first, so a
// line wrong in both ways gives -2. A missing right or head still throws.
QJsonObject opPasteItem(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kProposalRights);
    const qint64 headId = integer(call.value("pheadid"));
    const QJsonObject head = opProposalHead(db, headId, call.userId);
    const QString number = text(call.value("pART_number")).trimmed();
    const double quantity = opNumber(call.value("pQUANTITY"));
    if (quantity <= 0)
        return {{QStringLiteral("newid"), -2}};
    const QJsonObject article = firstRow(
        db, QStringLiteral("select art_id from article where upper(art_number) = upper(:n) and deleted is null"),
        {{"n", number}});
    if (article.isEmpty())
        return {{QStringLiteral("newid"), -1}};
    const qint64 id = integer(article.value(QStringLiteral("art_id")));
    const qint64 supplier =
        isSet(call.value("psupplier")) ? integer(call.value("psupplier")) : integer(head.value(QStringLiteral("cus_id")));
    return {{QStringLiteral("newid"),
             opAddItem(db, headId, id, quantity, opPrice(db, id, supplier, 2), call.userId, call.value("pMEMO"),
                       call.value("plocator"))}};
}

// The open supplier orders, buyer orders and the other stocks of a part (the order type
// where it is given).
void opRegisterFigures(Database &db)
{
    // The inner max works on each row, so an order delivered beyond its quantity counts as 0 and
    // does not lower the others: 5 ordered with 8 completed gives 0, not -3. Heads without a
    // prefix are left out, or a proposal would count as stock on its way.
    RegisterStatementFunction(
        db, "SUPPLIER_ORDER_OPEN", {1, 2},
        QStringLiteral("SELECT coalesce(sum(max(coalesce(o.ordered_quantity, 0) - coalesce(o.complete_quantity, 0), "
                       "0)), 0) FROM supplier_order o JOIN supplier_order_head h ON h.supplier_order_head_id = "
                       "o.supplier_order_head_id WHERE o.art_id = ?1 AND h.order_prefix IS NOT NULL AND "
                       "o.order_state_id BETWEEN 10 AND 70 AND (?2 IS NULL OR h.order_type_id = ?2)"));
    // A line without a type counts as type 7, the same rule by which opCreateFromDemand picks its
    // lines, and the two need to agree. Reserved quantities are taken off with the completed ones:
    // 10 ordered, 4 reserved and 1 completed count as 5.
    RegisterStatementFunction(
        db, "BUYER_ORDER_OPEN", {1, 2},
        QStringLiteral("SELECT coalesce(sum(max(coalesce(b.ordered_quantity, 0) - coalesce(b.reserved_quantity, 0) - "
                       "coalesce(b.complete_quantity, 0), 0)), 0) FROM buyer_order b WHERE b.art_id = ?1 AND "
                       "b.order_state_id BETWEEN 10 AND 70 AND (?2 IS NULL OR coalesce(b.sup_order_type, 7) = ?2)"));
    // othersite_store(part, site or null for every other site, free only, with reserved):
    // the own stores of the other sites; the first flag counts only what buyer orders do
    // not hold there.
    RegisterStatementFunction(
        db, "OTHERSITE_STORE", {1, 2, 3, 4},
        QStringLiteral("SELECT coalesce(sum(s.quantyty), 0) - CASE WHEN ?3 IS NULL THEN 0 ELSE (SELECT "
                       "coalesce(sum(b.reserved_quantity), 0) FROM buyer_order b WHERE b.art_id = ?1 AND "
                       "coalesce(b.site_id, self_site()) <> self_site() AND (?2 IS NULL OR b.site_id = ?2)) END FROM "
                       "store s JOIN stock k ON k.stock_id = s.stock_id WHERE s.art_id = ?1 AND s.storetype_id = 1 "
                       "AND k.site_id <> self_site() AND (?2 IS NULL OR k.site_id = ?2)"));
    // What lies in the inter-site transfer stores (place type 6) on its way.
    RegisterStatementFunction(db, "SITEMOVE_STORE", {1},
                              QStringLiteral("SELECT coalesce(sum(s.quantyty), 0) FROM store s WHERE s.art_id = ?1 AND "
                                             "s.storetype_id = 6"));
    RegisterStatementFunction(db, "HOSPICE_QUANTITY", {1},
                              QStringLiteral("SELECT coalesce(sum(hi.quantity), 0) FROM hospice_items hi WHERE "
                                             "upper(hi.zentho_code) = upper(?1)"));
    // The free stock of a part and of the other parts under its number (a mixed stock).
    RegisterStatementFunction(db, "FREESTORE_MIX", {2},
                              QStringLiteral("SELECT coalesce(sum(freestore(a.art_id, null, null, self_site())), 0) "
                                             "FROM article a WHERE a.art_id = ?1 OR (?2 IS NOT NULL AND "
                                             "upper(a.art_number) = upper(?2) AND a.deleted IS NULL)"));
}

// The SQL functions are registered ahead of the procedures whose statements name them;
// opGenerateMinMax, for one, calls supplier_order_open and buyer_order_open.
void setupOrderProposal(AppServer &server)
{
    Database &db = server.database();
    opRegisterFigures(db);
    // Callers reach the procedures by these names, so the spelling has to stay, SUPLIER included.
    // The rights are declared here, and the handlers also test right and site in their own bodies.
    db.registerProcedure(QStringLiteral("WRITE_SUPPLIER_HEAD"), byData("the supplier orders' editing or generating right, and the proposal's site among the user's", {"supplier_order_edit", "supplier_order_generate"}), &opWriteHead);
    db.registerProcedure(QStringLiteral("DELETE_SUPLIER_ORDER_ITEM"), byData("the supplier orders' editing or generating right, and the proposal's site among the user's", {"supplier_order_edit", "supplier_order_generate"}), &opDeleteItem);
    db.registerProcedure(QStringLiteral("GENERATE_MIN_MAX_ORDER"), byData("the supplier orders' editing or generating right, and the proposal's site among the user's", {"supplier_order_edit", "supplier_order_generate"}), &opGenerateMinMax);
    db.registerProcedure(QStringLiteral("CREATE_SUPPLIER_ORDERS"), byData("the supplier orders' editing or generating right, and the proposal's site among the user's", {"supplier_order_edit", "supplier_order_generate"}), &opCreateFromDemand);
    db.registerProcedure(QStringLiteral("READ_STORE_SUPPLIER_ORDERS"), byData("the supplier orders' editing or generating right, and the proposal's site among the user's", {"supplier_order_edit", "supplier_order_generate"}), &opReadStore);
    db.registerProcedure(QStringLiteral("PASTE_SUPPLIER_ORDER_ITEM"), byData("the supplier orders' editing or generating right, and the proposal's site among the user's", {"supplier_order_edit", "supplier_order_generate"}), &opPasteItem);
    // The prefixes of an order type at the site that are bound to makes.
    server.registerMethod(QStringLiteral("stock.get_order_type_prefix_brand_count"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // A prefix without a site counts at every site. The exists test
                              // counts a prefix once however many makes it is bound to, where a
                              // join to prefix_brand would count it once per make.
                              return QJsonValue(integer(
                                  firstRow(db,
                                           QStringLiteral("select count(*) n from prefix x where x.order_type_id = :t "
                                                          "and (x.site_id is null or x.site_id = :s) and exists "
                                                          "(select 1 from prefix_brand b where b.prefix_id = "
                                                          "x.prefix_id)"),
                                           {{"t", integer(p.at(0))}, {"s", integer(p.at(1))}})
                                      .value(QStringLiteral("n"))));
                          });
}

} // namespace

// The two lists run in parallel: items 11, 12, 13 with targets 5, 8, 5 make two orders, one for 5
// with items 11 and 13 and one for 8 with item 12. Items are moved and keep their keys, so links
// from buyer order lines still hold.
QJsonObject WriteProposalOrderItems(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kProposalRights);
    const QList<qint64> items = opIds(call.value("porder_id_s"));
    const QList<qint64> targets = opIds(call.value("pcus_site_id_s"));
    if (items.isEmpty() || items.size() != targets.size())
        throw DatabaseError(QStringLiteral("ORA-20900: A tételek és a szállítók listája nem egyezik."), -20900);
    const QString prefix = text(call.value("pprefix")).trimmed();
    const int type = int(integer(call.value("porder_type")));
    const QJsonObject prefixRow = firstRow(
        db, QStringLiteral("select prefix_id from prefix where prefix_value = :p and order_type_id = :t"),
        {{"p", prefix}, {"t", type}});
    if (prefixRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az előtag nem ilyen típusú rendelésé: %1").arg(prefix), -20900);
    // For types 9 and 10 the targets are supplying sites and go to supplier_site_id; for the other
    // types they are suppliers and go to cus_id. The column not used stays null.
    const bool siteOrder = type == 9 || type == 10;
    const qint64 site = integer(call.value("psite"));
    requireSite(db, call.userId, site);
    const int year = serverToday(db).year();
    QHash<qint64, qint64> heads;
    for (int i = 0; i < items.size(); ++i) {
        // Each item must still stand in state 10 on a proposal of the given site. This also
        // catches a key listed twice: its first turn moves it to a head with a prefix, so the
        // second finds no row and the call fails.
        const QJsonObject item = firstRow(
            db,
            QStringLiteral("select o.supplier_order_id, h.brand_id from supplier_order o join supplier_order_head h on "
                           "h.supplier_order_head_id = o.supplier_order_head_id where o.supplier_order_id = :o and "
                           "h.order_prefix is null and o.order_state_id = 10 and h.site_id = :s"),
            {{"o", items.at(i)}, {"s", site}});
        if (item.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A tétel nem a telephely rendelési javaslatán áll: %1")
                                    .arg(items.at(i)),
                                -20900);
        // The hash gives 0 for a target not met before, which means it has no order yet. Being a
        // reference, head stores the new key in the hash for later items of the same target.
        // Nothing may be inserted into heads while it is in use, since a growing QHash can move
        // its values.
        qint64 &head = heads[targets.at(i)];
        if (head == 0) {
            head = nextKey(db, "supplier_order_head", "supplier_order_head_id");
            // The serial is taken only when a target needs its order, so a number is used per
            // order and not per item. The same year goes to the serial and to the head. The make
            // is that of the target's first item; later items do not change it.
            execute(db,
                    QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                                   "order_serial, order_state_id, order_type_id, cus_id, supplier_site_id, site_id, "
                                   "brand_id, order_cre_date, cre_usr) values (:h, :p, :y, :n, 10, :t, :c, :ss, :s, :b, "
                                   ":d, :u)"),
                    {{"h", head},
                     {"p", prefix},
                     {"y", year},
                     {"n", takePrefixSerial(db, integer(prefixRow.value(QStringLiteral("prefix_id"))), year)},
                     {"t", type},
                     {"c", siteOrder ? QJsonValue() : QJsonValue(targets.at(i))},
                     {"ss", siteOrder ? QJsonValue(targets.at(i)) : QJsonValue()},
                     {"s", site},
                     {"b", item.value(QStringLiteral("brand_id"))},
                     {"d", voucherDayText(serverToday(db))},
                     {"u", call.userId}});
        }
        // Item numbers start afresh on the new order: the count is taken before this row joins it,
        // so the first item moved gets 1 and the next 2.
        execute(db,
                QStringLiteral("update supplier_order set supplier_order_head_id = :h, item_no = (select count(*) + 1 "
                               "from supplier_order where supplier_order_head_id = :h) where supplier_order_id = :o"),
                {{"h", head}, {"o", items.at(i)}});
    }
    return {};
}

// The object exists for its constructor, which receives the area's name and setupOrderProposal. No
// other line here passes that function on, so without it the procedures above would not be
// registered.
const AreaRegistration orderProposalArea("parts.order_proposal", &setupOrderProposal);

} // namespace qiro::server
