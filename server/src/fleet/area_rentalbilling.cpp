// The lend billing of the reference server: the open rental lines and items of a contract
// or customer (never one already on a temporary voucher, an invoice or a standing internal
// voucher), the contract's
// temporary vouchers with their prefix group, the customer's free deposit invoices, and
// the billing moves of a lend's state.

#include "advanceoffsets.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Throws with the ORA-20900 text and the code -20900 and never returns, so a caller may use the
// checked value right after the test without an else branch.
[[noreturn]] void rbRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// Most handlers here take one object of named parameters as the first element of the call's array.
// An empty call gives an empty object, and so does a first element that is not an object; handlers
// then see their keys as absent instead of failing on the index.
QJsonObject rbArg(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject{} : p.at(0).toObject();
}

// The lend's state is shown by its name. A rental line's value is the discounted price plus the return's charged time, km and
// fuel; its VAT is the price's own VAT and the lend's rate on the charges. A lend priced as
// its days at the price list's price, with nothing charged besides, is billed as those days
// at that price (less the lend's discount), so the invoice shows what the customer was
// quoted, in the day unit where the installation has one ("NAP"); any other lend stays one
// line of its whole value.
const char *const kOpenItemsSql =
    "select * from (select l.lend_id, 0 lend_item_id, coalesce(l.lend_state_id, 1) lend_state_id, "
    "coalesce(a.name, 'Bérleti díj') description, coalesce(a.name, '') name, k.contract_number, "
    "coalesce(l.cus_approval, k.cus_approval) cus_approval, a.own_order_number lic_plate_num, "
    "d.cus_name driver, coalesce(paramsname('FA_LEND_STATE', null, l.lend_state_id), cast(l.lend_state_id as text)) "
    "lend_state, l.out_date, l.in_date, "
    "case when %4 then l.contract_days else 1 end quantity, case when %4 then coalesce((select min(u.code) from "
    "art_unit u where upper(u.code) = 'NAP' and u.deleted is null), 'db') else 'db' end unitname, "
    "case when %4 then l.price else %1 end price, %1 value, coalesce(l.disc_price_vat, 0) + round((%1 - "
    "coalesce(l.disc_price, 0)) * "
    "coalesce(l.tax_rate, 0) / 100, 2) tax_value, b.num_value book_id, l.discount, l.discount_id, l.tax_id, "
    "l.tax_rate, case when %4 then coalesce((select min(u.unit_id) from art_unit u where upper(u.code) = 'NAP' and "
    "u.deleted is null), 1) else 1 end unit_id, null ksh_id, a.costcover_id, null onlyvalue, a.own_order_number, l.projectguid, "
    "null invitem_maintance_id, a.beszerz_date, a.beszerz_value, "
    "coalesce(paramsname('FA_ASSET_GROUP', null, g.id), g.orderstr) asset_group, "
    "coalesce(l.other_costcover_id, k.other_costcover_id) other_costcover_id, k.contract_id, k.cus_id "
    "from fa_lend l join fa_contract k on k.contract_id = l.contract_id left join fa_asset a on "
    "a.fa_asset_id = l.fa_asset_id left join customer d on d.cus_id = l.driver_id left join fa_asset_group g "
    "on g.id = l.asset_group_id left join "
    "system_params b on b.code = 'rent_final_book_id' where l.deleted is null and coalesce(l.lend_state_id, "
    "1) "
    "<> 9 and not exists (select 1 from move_temp_item t where t.tender = l.lend_id and "
    "coalesce(t.witemdivide, 0) = 0 and t.temptype_id = 7 and t.deleted is null) "
    "union all select l.lend_id, i.lend_item_id, coalesce(l.lend_state_id, 1), i.description, "
    "coalesce(a.name, ''), k.contract_number, coalesce(l.cus_approval, k.cus_approval), a.own_order_number, "
    "d.cus_name, coalesce(paramsname('FA_LEND_STATE', null, l.lend_state_id), cast(l.lend_state_id as text)), "
    "l.out_date, l.in_date, i.quantity, u.code, i.price, i.value, "
    "i.tax_value, i.book_id, i.discount, null, i.tax_id, t.tax_value, i.unit_id, i.ksh_id, i.costcover_id, "
    "i.onlyvalue, a.own_order_number, i.projectguid, i.invitem_maintance_id, a.beszerz_date, "
    "a.beszerz_value, coalesce(paramsname('FA_ASSET_GROUP', null, g.id), g.orderstr), "
    "coalesce(l.other_costcover_id, k.other_costcover_id), k.contract_id, "
    "k.cus_id from fa_lend_item i join fa_lend l on l.lend_id = i.lend_id join fa_contract k on "
    "k.contract_id = l.contract_id left join fa_asset a on a.fa_asset_id = l.fa_asset_id left join customer "
    "d "
    "on d.cus_id = l.driver_id left join fa_asset_group g on g.id = l.asset_group_id left join taxcode t on "
    "t.tax_id = i.tax_id left join art_unit u "
    "on u.unit_id = i.unit_id where l.deleted is null and not exists (select 1 from fa_lend_inv v where "
    "v.lend_item_id = i.lend_item_id) and not exists (select 1 from fa_lend_int n join internal_voucher_item "
    "vi on "
    "vi.item_id = n.intvoucher_item_id join internal_voucher_head vh on vh.voucher_id = vi.voucher_id where "
    "n.lend_item_id = i.lend_item_id and vh.vou_std_id is null and vh.vou_st_id is null) %3) x where %2 "
    "order by contract_number, lend_id, lend_item_id";

// The lend's value is its days at its day price less its discount, and nothing is charged
// besides: "%1" stands for the lend's whole value.
const char *const kPricedByDays =
    "(coalesce(l.contract_days, 0) > 0 and coalesce(l.price, 0) > 0 and %1 = coalesce(l.disc_price, 0) "
    "and abs(coalesce(l.counted_price, 0) - l.contract_days * l.price) < 0.005 "
    "and abs(coalesce(l.disc_price, 0) - round(l.contract_days * l.price * (1 - coalesce(l.discount, 0) / "
    "100), 2)) < 0.005)";

// Fills the open-items statement and runs it. The first half of its union gives each lend as one
// rental line with lend_item_id 0, leaving out lends in state 9 and those whose rental line is on
// a temporary voucher (temptype 7, witemdivide 0). The second half gives the lend's further items
// that have no invoice link and no standing internal voucher. The second half does not look at
// state 9, so a billed lend still shows an item that was never billed.
QJsonValue rbOpenItems(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = rbArg(p);
    // The lend's whole value; an extra counts only when its flag is 'y', and a null amount counts
    // as 0. With disc_price 30000 for 3 days at 10000, no discount and counted_price 30000, the
    // value equals disc_price and the line reads 3 x 10000. With fuel_pay 'y', quantity 10 at 600,
    // the value is 36000, no longer equal to disc_price, so the line becomes 1 x 36000. At a rate
    // of 27 its VAT is disc_price_vat plus 1620 for the fuel.
    const QString charges = QStringLiteral(
        "(coalesce(l.disc_price, 0) + case when l.uptime_pay = 'y' then coalesce(l.uptime_pay_q, 0) * "
        "coalesce(l.uptime_pay_p, 0) else 0 end + case when l.upkm_pay = 'y' then coalesce(l.upkm_pay_q, 0) * "
        "coalesce(l.upkm_pay_p, 0) else 0 end + case when l.fuel_pay = 'y' then coalesce(l.fuel_pay_q, 0) * "
        "coalesce(l.fuel_pay_p, 0) else 0 end)");
    // The conditions go outside the union, on the alias x, so they can only name columns the first
    // half of the union gives a name to, and they narrow rental lines and items alike.
    QStringList where;
    // The contract is asked for as "contractid" but filtered on contract_id, so key and column are
    // kept apart; the other two choices use one name for both.
    QString key = QStringLiteral("contractid"), column = QStringLiteral("contract_id");
    // The narrowest request wins: an item id goes before a customer, and a customer before the
    // contract. It is the presence of the key that decides, not its value.
    if (doc.contains(QStringLiteral("lend_item_id")))
        key = column = QStringLiteral("lend_item_id");
    else if (doc.contains(QStringLiteral("cus_id")))
        key = column = QStringLiteral("cus_id");
    where << column + QStringLiteral(" = :v");
    // The column name comes from the literals above and the caller's value is bound as :v, so one
    // bind serves whichever column was chosen.
    const QJsonArray binds{QJsonObject{{QStringLiteral("name"), QStringLiteral("v")},
                                       {QStringLiteral("value"), doc.value(key)}}};
    // The state filter is a list of numbers; only numbers reach the statement.
    const QJsonValue states = doc.value(QStringLiteral("lend_state_id"));
    // An absent or null state means no state filter, not a search for lends without a state; those
    // read as state 1 in the statement.
    if (!states.isUndefined() && !states.isNull()) {
        QStringList list;
        // The states come either as one number or as text with commas, so a single number is
        // turned into text and takes the same path.
        const QString raw = states.isString() ? states.toString() : QString::number(integer(states));
        // Each part is parsed alone and what is not a whole number is dropped: "5, x,,9" becomes 5
        // and 9. The number is written back from the parsed int, not from the caller's text,
        // because this list is joined into the statement and not bound.
        for (const QString &part : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int state = part.trimmed().toInt(&ok);
            if (ok)
                list << QString::number(state);
        }
        // When no part was a number the condition is left out, which gives the lends of every
        // state the statement covers.
        if (!list.isEmpty())
            where << QStringLiteral("lend_state_id in (%1)").arg(list.join(QLatin1Char(',')));
    }
    // Lends being billed show their further items only until they are on the voucher too;
    // one item asked for by its id is given also from the voucher (its line is rewritten).
    const QString onVoucher = key == QLatin1String("lend_item_id")
                                  ? QString()
                                  : QStringLiteral("and not exists (select 1 from move_temp_item m where m.tender = "
                                                   "l.lend_id and m.witemdivide = i.lend_item_id and m.temptype_id = 7 "
                                                   "and m.deleted is null)");
    // This form of arg puts in all four texts in one pass and does not look for markers inside
    // them. The day-price condition has its own %1, so it must be filled with the charges before
    // it goes in as %4; otherwise the marker would stay in the statement.
    return QJsonValue(db.executeQuery(QString::fromLatin1(kOpenItemsSql)
                                          .arg(charges, where.join(QStringLiteral(" and ")), onVoucher,
                                               QString::fromLatin1(kPricedByDays).arg(charges)),
                                      binds));
}

// Works in two steps: the inner select finds the vouchers with at least one live line for a lend
// of the contract, then all live lines of those vouchers are given. So a line that belongs to no
// lend of this contract, such as an offset deposit, comes along with its voucher. A lend_item_id
// of 0 marks the lend's own rental line, as in rbOpenItems. The prefix and unit are left joins, so
// a line without them is still listed.
QJsonValue rbMoveTempItems(Database &db, const QJsonArray &p)
{
    return QJsonValue(db.executeQuery(
        QStringLiteral(
            "select t.temp_id, t.temp_head_id, t.temptype_id, p.prefix_group_id, t.item_no, t.description, t.memo, "
            "t.quantity, t.price, t.value, t.tax_value, t.curr_price, t.curr_netto, t.curr_vat, t.tax_id, t.tax_rate, t.discount, t.unit_id, t.order_no "
            "own_order_number, t.arv_id "
            "book_id, t.ksh_id, t.costcoverid costcover_id, t.projectguid, t.lst_hide onlyvalue, t.tender, "
            "coalesce(t.witemdivide, 0) lend_item_id, t.sup_order_type invitem_maintance_id, h.customer cus_id, "
            "h.memo memo_head, h.costcover, u.code unitname, "
            "coalesce(t.value, 0) + coalesce(t.tax_value, 0) brutto, t.deposit_id from move_temp_item t join "
            "move_temp_head h on h.temp_id = t.temp_head_id left join prefix p on p.prefix_value = h.prefix left "
            "join art_unit u on u.unit_id = t.unit_id where t.deleted is null and h.temp_id in (select x.temp_head_id from "
            "move_temp_item x join fa_lend l on l.lend_id = x.tender where l.contract_id = :k and x.deleted is null) order by t.temp_head_id, "
            "t.item_no, t.temp_id"),
        bindList({{"k", rbArg(p).value(QStringLiteral("contract_id"))}})));
}

// The deadline is the customer's own, then that of the default payment type, then 0. Only null
// falls through: a customer's null with 8 on the payment type gives 8, while a customer's own 0
// stays 0.
QJsonValue rbCustomerData(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = rbArg(p);
    qint64 customer = integer(doc.value(QStringLiteral("cus_id")));
    // Without a positive customer id the customer is taken from the contract, so a caller that
    // knows only the contract can ask too.
    if (customer <= 0)
        customer = integer(firstRow(db, QStringLiteral("select cus_id from fa_contract where contract_id = :k"),
                                    {{"k", doc.value(QStringLiteral("contract_id"))}})
                               .value(QStringLiteral("cus_id")));
    return QJsonValue(db.executeQuery(
        QStringLiteral("select c.cus_id, c.def_paytype_id, coalesce(c.def_deadline, p.def_deadline, 0) cus_deadline, "
                       "c.deadline_default from customer c left join paytype p on p.paytype_id = c.def_paytype_id "
                       "where c.cus_id = :c"),
        bindList({{"c", customer}})));
}

// A deleted or unknown prefix gives a result without rows, not a refusal, so the caller has to
// handle the empty answer.
QJsonValue rbPrefixData(Database &db, const QJsonArray &p)
{
    return QJsonValue(db.executeQuery(
        QStringLiteral("select prefix_value, def_bank_id, default_format_id, autoprint from prefix where "
                       "prefix_value = :p and deleted is null"),
        bindList({{"p", rbArg(p).value(QStringLiteral("prefix"))}})));
}

// The contract is an inner join and the asset and borrow type are left joins: a lend without an
// asset still gives its row, with those columns null. The lend's own export type goes before the
// contract's.
QJsonValue rbLendData(Database &db, const QJsonArray &p)
{
    return QJsonValue(db.executeQuery(
        QStringLiteral("select l.lend_id, coalesce(l.lend_state_id, 1) lend_state_id, l.contract_id, "
                       "k.contract_number, a.car_guid car_id, coalesce(l.export_type, k.export_type) export_type, "
                       "b.type borrow_type, a.own_order_number lic_plate_number, a.own_order_number, "
                       "l.witem_id from fa_lend l join fa_contract k on k.contract_id = l.contract_id left join "
                       "fa_asset a on a.fa_asset_id = l.fa_asset_id left join fa_borrow_type b on b.borrow_type_id = "
                       "k.borrow_type_id where l.lend_id = :l"),
        bindList({{"l", rbArg(p).value(QStringLiteral("lendid"))}})));
}

// The customer's advances in the currency with something free to offset, less what this
// voucher already offsets: a rental deducts of an advance what the customer paid of it and
// invoices did not deduct yet, so an advance not paid is not offered.
QJsonValue rbDeposits(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = rbArg(p);
    // An id that is not positive means currency 1, the same default the statement gives an invoice
    // without a currency; the two must stay the same or such invoices drop out.
    const qint64 currency = integer(doc.value(QStringLiteral("currency_id")));
    // The statement gives the candidates only: advances with a free amount that have no live
    // offset line (temptype 20) on this voucher. The paid part is applied to its rows afterwards.
    QJsonObject result = db.executeQuery(
        QStringLiteral(
            "select 'n' selected, i.filing_prefix szlaszam, i.inv_id, free_deposit(i.inv_id) beszamitando, 0 "
            "assigned, i.gross_value brutto, coalesce(i.curr_netto, i.inv_value) inv_value, "
            "coalesce(i.curr_vat, "
            "i.tax_value) tax_value, (select min(t.tax_id) from inv_item t where t.inv_id = i.inv_id) "
            "tax_id, "
            "coalesce((select max(t.tax_rate) from inv_item t where t.inv_id = i.inv_id), 0) tax_rate, 0 "
            "temp_id, "
            "i.order_no own_order_number, coalesce(i.rate, 1) rate from invoice i where i.cus_id = :c and "
            "i.inv_type_id in (5, 13, 85) and i.proforma is null and i.inv_st_id is null and i.inv_std_id is "
            "null "
            "and coalesce(i.currency_id, 1) = :cur and free_deposit(i.inv_id) > 0 and not exists (select 1 "
            "from "
            "move_temp_item t where t.temp_head_id = :h and t.temptype_id = 20 and t.deleted is null and "
            "t.deposit_id = i.inv_id) order by i.inv_id"),
        bindList({{"c", doc.value(QStringLiteral("cus_id"))},
                  {"cur", currency > 0 ? currency : 1},
                  {"h", doc.value(QStringLiteral("temp_head_id"))}}));
    // Columns 2 and 3: the advance and what it offers.
    QJsonArray offered;
    // Rows are arrays by position, so the indexes below follow the order of the select list; a
    // column added before beszamitando would shift them.
    for (const QJsonValue &value : result.value(QStringLiteral("rows")).toArray()) {
        QJsonArray row = value.toArray();
        const qiro::Decimal free = qiro::Decimal::FromString(row.at(3).toVariant().toString());
        // The smaller of the two limits counts: with 50000 free but only 30000 paid and not yet
        // deducted, 30000 is offered.
        const qiro::Decimal left = std::min(free, AdvancePaidLeft(db, integer(row.at(2))));
        // An advance with nothing left, or less than nothing, is dropped here, since the statement
        // tested only the free amount.
        if (!(left > qiro::Decimal()))
            continue;
        row.replace(3, left.ToDouble());
        offered.append(row);
    }
    // Only the rows are exchanged; the rest of the query's result goes back as it came.
    result.insert(QStringLiteral("rows"), offered);
    return QJsonValue(result);
}

// The presence of voucher_id, even with a null value, chooses the internal voucher; otherwise the
// invoice is read. A voucher's number is put together from its parts, so prefix AB, year 2030 and
// serial 12 give AB-2030/12, under the same column name as the invoice's.
QJsonValue rbFinalDocument(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = rbArg(p);
    if (doc.contains(QStringLiteral("voucher_id")))
        return QJsonValue(db.executeQuery(
            QStringLiteral("select voucher_prefix || '-' || voucher_year || '/' || voucher_serial \"FILING_PREFIX\" "
                           "from internal_voucher_head where voucher_id = :v"),
            bindList({{"v", doc.value(QStringLiteral("voucher_id"))}})));
    return QJsonValue(db.executeQuery(QStringLiteral("select filing_prefix from invoice where inv_id = :i"),
                                      bindList({{"i", doc.value(QStringLiteral("inv_id"))}})));
}

// Billing moves a lend between open (5, or 4 when billed before the return; 11 after a
// credit note), being billed to a payer (6 customer, 7 internal, 8 workshop) and billed (9).
QJsonValue rbChangeLendState(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Either right is enough, and the check stands before the lend is read, so a caller without
    // one learns nothing about the lend.
    requireOneRight(db, ctx.session.userId, {QStringLiteral("rent_billing_bill"), QStringLiteral("rent_billing_new")});
    const QJsonObject doc = rbArg(p);
    const qint64 lend = integer(doc.value(QStringLiteral("lend_id")));
    const int to = int(integer(doc.value(QStringLiteral("lend_state_id"))));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select coalesce(lend_state_id, 1) s from fa_lend where lend_id = :l and deleted is null"),
                 {{"l", lend}});
    if (row.isEmpty())
        rbRefuse(QStringLiteral("Nincs ilyen kölcsönzés"));
    const int from = int(integer(row.value(QStringLiteral("s"))));
    // A null state was read as 1, which is in neither group, so a lend not yet given out cannot
    // enter billing.
    const bool open = from == 5 || from == 9 || from == 11 || from == 4;
    const bool billing = from >= 6 && from <= 8;
    // Examples: 5 to 7 starts billing, 7 to 8 changes the payer, 7 to 5 gives it up, and 8 to 9
    // finishes it. A billed lend may go from 9 back to 6, 7 or 8, but 9 to 5 is refused, as is 4
    // to 5. Setting 5 or 9 again on a lend already there passes, so a repeated call does not fail.
    const bool allowed = ((to >= 6 && to <= 8) && (open || billing)) || (to == 5 && (billing || from == 5)) ||
                         (to == 9 && ((from >= 4 && from <= 9) || from == 11));
    if (!allowed)
        rbRefuse(QStringLiteral("A kölcsönzés állapota nem változhat: %1 -> %2").arg(from).arg(to));
    // print_details is written with every change of state, so the value of the latest call
    // replaces the earlier one.
    execute(db,
            QStringLiteral("update fa_lend set lend_state_id = :s, print_details = :d where lend_id = :l"),
            {{"s", to}, {"l", lend}, {"d", doc.value(QStringLiteral("print_details"))}});
    return QJsonValue();
}

// The session's own temporary voucher only.
QJsonValue rbDeleteMoveTemp(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The voucher's id is the first element itself, not a key in an object as in the other
    // methods; an empty call counts as 0.
    const qint64 head = p.isEmpty() ? 0 : integer(p.at(0));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select user_id from move_temp_head where temp_id = :h"), {{"h", head}});
    // A voucher that is not there counts as done, so deleting twice is no error.
    if (row.isEmpty())
        return QJsonValue();
    // Ownership is tested here and not by a right, because the method is registered for any user.
    if (integer(row.value(QStringLiteral("user_id"))) != ctx.session.userId)
        rbRefuse(QStringLiteral("Más felhasználó ideiglenes bizonylata nem törölhető"));
    // The lines go before their head, so no line is left without one. The rows are really removed,
    // not marked deleted; with the temptype 7 lines gone, rbOpenItems can offer their lends and
    // items again.
    execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", head}});
    execute(db, QStringLiteral("delete from move_temp_head where temp_id = :h"), {{"h", head}});
    return QJsonValue();
}

void setupRentalBilling(AppServer &server)
{
    Database &db = server.database();
    // Wraps the read-only handlers, which need no session, into the server's method form. The
    // function pointer is captured by value because it is a parameter that ends with this call,
    // while db refers to the server's own database, which the handlers use long after setup
    // returns.
    const auto plain = [&server, &db](const char *name, QJsonValue (*fn)(Database &, const QJsonArray &)) {
        server.registerMethod(QString::fromLatin1(name), anyUser(AnyUser::Lookup),
                              [&db, fn](RpcContext &, const QJsonArray &p) { return fn(db, p); });
    };
    plain("RentcarInterface.get_open_items", &rbOpenItems);
    plain("RentcarInterface.get_move_temp_items", &rbMoveTempItems);
    plain("RentcarInterface.get_customer_data", &rbCustomerData);
    plain("RentcarInterface.get_prefix_data", &rbPrefixData);
    plain("RentcarInterface.get_lend_data", &rbLendData);
    plain("RentcarInterface.get_deposits", &rbDeposits);
    plain("RentcarInterface.get_final_document", &rbFinalDocument);
    // The two rights named here are the ones rbChangeLendState checks itself; a change to one list
    // needs the same change in the other.
    server.registerMethod(QStringLiteral("RentcarInterface.fa_change_lend_state"), byData("the rental billing's billing or new-bill right", {"rent_billing_bill", "rent_billing_new"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return rbChangeLendState(db, ctx, p); });
    server.registerMethod(
        QStringLiteral("RentcarInterface.deletemovetemp"),
        anyUser(AnyUser::WorkingRows, "a temporary voucher of the caller's"),
        [&db](RpcContext &ctx, const QJsonArray &p) { return rbDeleteMoveTemp(db, ctx, p); });
}

} // namespace

// Built during static initialization, this constant hands over the area's name and its setup
// function, so the methods are registered when that function is run with a server.
const qiro::server::AreaRegistration rentalBillingArea("rentalbilling", &setupRentalBilling);

} // namespace qiro::server
