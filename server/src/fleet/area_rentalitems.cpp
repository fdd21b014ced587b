// The other billable items of a lend on the reference server: written, changed and deleted
// only while the lend's and its contract's states allow it (never on a cancelled contract,
// no new item on a credited lend, an item that reached an invoice stays as it is once the
// lend is billed or when items are invoiced before the return); and a lend moved to
// another contract of the same customer, the emptied contract being cancelled.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include "base/decimal.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Guards and carries out changes to a lend's extra items, links invoices to lends and moves lends
// between contracts. The item procedures load the lend through fiLend and test its contract with
// fiCheckContract; update and delete reach both through fiChangeableItem, which also looks for
// invoices. Insert and update share fiItemBinds for checking the fields and fiExec for running the
// statement. Refusals are exceptions, so each check has to stand before the write it protects.
// Rights for the four procedures are set at registration, while the contract change tests its
// right in the method as well.
[[noreturn]] void fiRefuse(const QString &text)
{
    // The code is repeated inside the text, so both have to be changed together.
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// Loads an undeleted lend with its state, its contract's state and the customer, or refuses.
// Callers can rely on a filled row, and some call it only for the refusal.
QJsonObject fiLend(Database &db, qint64 lendId)
{
    // A null state counts as 1 for the lend and for the contract. Because of the left join, a lend
    // whose contract row is missing is still found, with contract state 1 and no customer.
    const QJsonObject lend = firstRow(db,
                                      QStringLiteral("select l.lend_id, l.contract_id, coalesce(l.lend_state_id, 1) "
                                                     "lend_state_id, coalesce(c.contract_state_id, 1) contract_state_id, "
                                                     "c.cus_id from fa_lend l left join fa_contract c on c.contract_id = "
                                                     "l.contract_id where l.lend_id = :l and l.deleted is null"),
                                      {{"l", lendId}});
    if (lend.isEmpty())
        fiRefuse(QStringLiteral("Nincs ilyen kölcsönzés"));
    return lend;
}

// Whether a lend item reached an invoice (a line not wholly taken back), an internal
// voucher or a temporary voucher.
bool fiItemInvoiced(Database &db, qint64 itemId)
{
    // An invoice line counts while part of it still stands: with a net of 100, 40 taken back
    // leaves the item invoiced, 100 taken back frees it. For the two voucher tables the mere
    // existence of a row is enough.
    return !firstRow(db,
                     QStringLiteral(
                         "select 1 x where exists (select 1 from fa_lend_inv f join inv_item i on i.invitem_id = "
                         "f.inv_item_id where f.lend_item_id = :i and coalesce(i.netto, 0) > 0 and coalesce(i.netto, 0) > "
                         "coalesce(i.storno_value, 0)) or exists (select 1 from fa_lend_int f where f.lend_item_id = :i) "
                         "or exists (select 1 from move_temp_item m where m.witemdivide = :i)"),
                     {{"i", itemId}})
                .isEmpty();
}

// Read from the database at each call, so a changed setting takes effect at once. Upper and lower
// case y both turn it on.
bool fiInvoiceBeforeReturn(Database &db)
{
    return text(firstRow(db, QStringLiteral("select flag from system_params where code = 'rent_invoice_before_return'"))
                    .value(QStringLiteral("flag")))
               .toLower() == QLatin1String("y");
}

// State 5 is the cancelled state, the same number fiChangeLendContract writes when it empties a
// contract. Insert, update and delete of items all pass through this check.
void fiCheckContract(const QJsonObject &lend)
{
    if (integer(lend.value(QStringLiteral("contract_state_id"))) == 5)
        fiRefuse(QStringLiteral("Sztornózott szerződés tételei nem változhatnak"));
}

// The item of a lend that may still be changed; refuses one that is fixed by its invoice.
QJsonObject fiChangeableItem(Database &db, qint64 itemId)
{
    const QJsonObject item =
        firstRow(db, QStringLiteral("select lend_item_id, lend_id from fa_lend_item where lend_item_id = :i"),
                 {{"i", itemId}});
    if (item.isEmpty())
        fiRefuse(QStringLiteral("Nincs ilyen tétel"));
    // The lend is taken from the stored item, not from the call, so the states tested are those of
    // the item's real lend. An item of a deleted lend is refused here too.
    const QJsonObject lend = fiLend(db, integer(item.value(QStringLiteral("lend_id"))));
    fiCheckContract(lend);
    // The invoice lookup runs only when it can matter. In lend state 5 with the setting off, even
    // an invoiced item may be changed; from state 6 on, or in any state with the setting on, it is
    // fixed.
    if ((integer(lend.value(QStringLiteral("lend_state_id"))) > 5 || fiInvoiceBeforeReturn(db)) &&
        fiItemInvoiced(db, itemId))
        fiRefuse(QStringLiteral("Számlázott tétel nem módosítható és nem törölhető"));
    return item;
}

// Checks the fields that insert and update have in common and returns them as named binds. The
// short names must match the placeholders in both statements; the keys :id and :l are added by the
// callers.
QJsonArray fiItemBinds(const ProcedureCall &call)
{
    const QString description = text(call.value("pdescription")).trimmed();
    if (description.isEmpty())
        fiRefuse(QStringLiteral("A megnevezés kötelező"));
    // Only zero is refused, so a negative net value is accepted, for example for a reduction.
    const Decimal net = Decimal::FromDouble(decimalNumber(call.value("pvalue")));
    if (net.IsZero())
        fiRefuse(QStringLiteral("A nettó érték nem lehet nulla"));
    if (!isSet(call.value("ptax_id")))
        fiRefuse(QStringLiteral("Az ÁFA kód kötelező"));
    // The quantity is stored as a positive number: 0 becomes 1 and -3 becomes 3. The sign of an
    // item is thus carried by its net value, which is bound as it came.
    const double quantity = decimalNumber(call.value("pquantity"));
    // Price, discount, net and tax are stored as sent; nothing here works out one from another.
    // Description, memo and project id are cut to 200, 2000 and 40 characters without a message,
    // and onlyvalue is stored as y or null.
    return bindList({{"m", keyOrNull(call.value("pINVITEM_MAINTANCE_id"))},
            {"d", description.left(200)},
            {"q", quantity == 0 ? 1.0 : std::abs(quantity)},
            {"u", keyOrNull(call.value("punit_id"))},
            {"disc", decimalNumber(call.value("pdiscount"))},
            {"p", decimalNumber(call.value("pprice"))},
            {"v", net.ToDouble()},
            {"tv", decimalNumber(call.value("ptax_value"))},
            {"k", keyOrNull(call.value("pksh_id"))},
            {"t", keyOrNull(call.value("ptax_id"))},
            {"b", keyOrNull(call.value("pbook_id"))},
            {"c", keyOrNull(call.value("pcostcover_id"))},
            {"memo", text(call.value("pmemo")).left(2000)},
            {"g", text(call.value("pprojectguid")).left(40)},
            {"o", text(call.value("ponlyvalue")).toLower() == QLatin1String("y") ? QJsonValue(QStringLiteral("y"))
                                                                                : QJsonValue()}});
}

// Joins the shared item binds with those of one statement and runs it. The array is taken by
// value, so appending to it leaves the caller's own list unchanged.
void fiExec(Database &db, const QString &sql, QJsonArray binds, Binds more)
{
    for (const QJsonValue &b : bindList(more))
        binds.append(b);
    db.executeSql(sql, binds);
}

QJsonObject fiInsertItem(Database &db, const ProcedureCall &call)
{
    const qint64 lendId = integer(call.value("plend_id"));
    const QJsonObject lend = fiLend(db, lendId);
    fiCheckContract(lend);
    // State 10 is a credited lend. This stops new items only; changing or deleting an existing one
    // depends on the invoice test in fiChangeableItem.
    if (integer(lend.value(QStringLiteral("lend_state_id"))) == 10)
        fiRefuse(QStringLiteral("Jóváírt kölcsönzésre nem vehető fel tétel"));
    const qint64 id = nextKey(db, "fa_lend_item", "lend_item_id");
    // fiItemBinds is evaluated as an argument, before fiExec starts, so a missing description,
    // zero net or missing tax code refuses the call with nothing written.
    fiExec(db,
            QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, invitem_maintance_id, description, "
                           "quantity, unit_id, discount, price, value, tax_value, ksh_id, tax_id, book_id, "
                           "costcover_id, memo, projectguid, onlyvalue) values (:id, :l, :m, :d, :q, :u, :disc, :p, "
                           ":v, :tv, :k, :t, :b, :c, :memo, nullif(:g, ''), :o)"),
           fiItemBinds(call), {{"id", id}, {"l", lendId}});
    return {{QStringLiteral("pitem_id"), id}};
}

QJsonObject fiUpdateItem(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pitem_id"));
    // Called for its refusal alone; the returned row is not needed. It has to come before the
    // update, which itself tests nothing but the item id.
    fiChangeableItem(db, id);
    // lend_id is not among the columns set, so an item stays with its lend. All other fields are
    // overwritten from the call, which therefore has to send the full item and not just what
    // changed.
    fiExec(db,
            QStringLiteral("update fa_lend_item set invitem_maintance_id = :m, description = :d, quantity = :q, "
                           "unit_id = :u, discount = :disc, price = :p, value = :v, tax_value = :tv, ksh_id = :k, "
                           "tax_id = :t, book_id = :b, costcover_id = :c, memo = :memo, projectguid = nullif(:g, ''), "
                           "onlyvalue = :o where lend_item_id = :id"),
           fiItemBinds(call), {{"id", id}});
    return {{QStringLiteral("pitem_id"), id}};
}

QJsonObject fiDeleteItem(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pITEM_ID"));
    // The same test as for an update, so an item fixed by its invoice can't be removed either.
    fiChangeableItem(db, id);
    execute(db, QStringLiteral("delete from fa_lend_item where lend_item_id = :i"), {{"i", id}});
    return {};
}

// {new_contract_id, plend_id}: the lend goes to another contract of the same customer;
// answers how many lends the original contract keeps (0: it was cancelled).
QJsonValue fiChangeLendContract(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The right is tested before anything is read, so a caller without it learns nothing about the
    // lend or the contracts.
    requireOneRight(db, ctx.session.userId, {QStringLiteral("rent_jour_edit")});
    const QJsonObject doc = p.at(0).toObject();
    const qint64 target = integer(memberOf(doc, QStringLiteral("new_contract_id")));
    const QJsonObject lend = fiLend(db, integer(memberOf(doc, QStringLiteral("plend_id"))));
    const qint64 source = integer(lend.value(QStringLiteral("contract_id")));
    // Moving a lend to its own contract would change nothing yet be answered like a real move, so
    // it is refused.
    if (target == source)
        fiRefuse(QStringLiteral("A kölcsönzés már ehhez a szerződéshez tartozik"));
    const QJsonObject contract =
        firstRow(db,
                 QStringLiteral("select cus_id, coalesce(contract_state_id, 1) contract_state_id from fa_contract "
                                "where contract_id = :c and deleted is null"),
                 {{"c", target}});
    // A missing, deleted or cancelled target gets one and the same message.
    if (contract.isEmpty() || integer(contract.value(QStringLiteral("contract_state_id"))) == 5)
        fiRefuse(QStringLiteral("Nincs ilyen érvényes szerződés"));
    if (integer(contract.value(QStringLiteral("cus_id"))) != integer(lend.value(QStringLiteral("cus_id"))))
        fiRefuse(QStringLiteral("Csak ugyanannak az ügyfélnek a szerződésére tehető át"));
    qint64 left = 0;
    // The move and the cancelling of the emptied contract belong together; the savepoint groups
    // them so that a failure between them does not leave a live contract without lends.
    inSavepoint(db, QStringLiteral("change_lend_contract"), [&] {
        execute(db, QStringLiteral("update fa_lend set contract_id = :c where lend_id = :l"),
                {{"c", target}, {"l", integer(lend.value(QStringLiteral("lend_id")))}});
        // Counted after the move, so the moved lend is no longer included: a contract with three
        // lends gives 2 and stays, one with a single lend gives 0 and is cancelled. Deleted lends
        // don't count and don't keep a contract alive.
        left = integer(firstRow(db,
                                QStringLiteral("select count(*) n from fa_lend where contract_id = :c and deleted "
                                               "is null"),
                                {{"c", source}})
                           .value(QStringLiteral("n")));
        if (left == 0)
            execute(db, QStringLiteral("update fa_contract set contract_state_id = 5 where contract_id = :c"),
                    {{"c", source}});
    });
    return QJsonValue(left);
}

// An invoice written for a lend (its deposit invoice): its lines are linked to the lend.
QJsonObject fiSaveInvoice(Database &db, const ProcedureCall &call)
{
    const qint64 lendId = integer(call.value("plend_id")), invoice = integer(call.value("pinv_id"));
    // Only the refusal is wanted here: the lend must exist and not be deleted. Its state and its
    // contract's state are not looked at.
    fiLend(db, lendId);
    if (firstRow(db, QStringLiteral("select 1 x from invoice where inv_id = :i"), {{"i", invoice}}).isEmpty())
        fiRefuse(QStringLiteral("Nincs ilyen számla"));
    // Writes one link per invoice line, all with the same item_no, so an invoice of three lines
    // gives three rows. lend_item_id, the column fiItemInvoiced matches on, is not filled: the
    // link is to the lend as a whole and not to one of its items.
    execute(db,
            QStringLiteral("insert into fa_lend_inv (lend_id, inv_item_id, item_no) select :l, invitem_id, :n from "
                           "inv_item where inv_id = :i"),
            {{"l", lendId}, {"n", integer(call.value("pitem_no"))}, {"i", invoice}});
    return {};
}

// Registers the four procedures and the one interface method, and sets the right each of them asks
// for.
void setupRentalItems(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("FA_INSERT_LEND_ITEM"), declaredWrites(), &fiInsertItem);
    db.registerProcedure(QStringLiteral("FA_UPDATE_LEND_ITEM"), declaredWrites(), &fiUpdateItem);
    db.registerProcedure(QStringLiteral("FA_DELETE_LEND_ITEM"), declaredWrites(), &fiDeleteItem);
    db.registerProcedure(QStringLiteral("FA_SAVE_INVOICE"), declaredWrites(), &fiSaveInvoice);
    // The four handlers test no right themselves, so a procedure added above needs its own entry
    // here. The names must match the registered ones.
    requireRightsFor(db, {{"FA_INSERT_LEND_ITEM", {{QStringLiteral("rent_billing_new")}}},
                          {"FA_UPDATE_LEND_ITEM", {{QStringLiteral("rent_billing_edit")}}},
                          {"FA_DELETE_LEND_ITEM", {{QStringLiteral("rent_billing_delete")}}},
                          {"FA_SAVE_INVOICE", {{QStringLiteral("rent_billing_bill")}}}});
    // The lambda refers to the server's database object, not to the local name, so it stays valid
    // after this function returns for as long as that database exists.
    server.registerMethod(QStringLiteral("RentcarInterface.change_lend_contract"), byData("the rental journal's editing right", {"rent_jour_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return fiChangeLendContract(db, ctx, p); });
}

} // namespace

const qiro::server::AreaRegistration rentalItemsArea("rentalitems", &setupRentalItems);

} // namespace qiro::server
