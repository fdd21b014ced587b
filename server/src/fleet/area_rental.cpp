// The rental fleet's lends on the reference server: contracts and lends written with their
// prices and hand-over and return data, the lend's state moved only along the transitions
// the lend window offers, the free-asset check over the other lends and the periods in
// which an asset cannot be lent, the totals of a lend and of a contract, and the
// unavailability periods of an asset.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include "base/decimal.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Every refusal on a business rule in this area ends here. The number -20900 goes into the
// exception both as text and as code. Because the function throws and is marked noreturn, callers
// write no return after it and may rely on the checked condition in the lines that follow.
[[noreturn]] void faRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// A date-time of the client as "yyyy-MM-dd HH:mm:ss"; null for an empty one.
QJsonValue faDateTime(const QJsonValue &v)
{
    // The stored form is fixed at 19 characters, so two of these strings compare in time order as
    // plain text. The period checks here and in the SQL depend on that.
    QString t = text(v).trimmed();
    if (t.isEmpty())
        return QJsonValue();
    t.replace(u'T', u' ');
    // A bare date counts as the midnight that starts it: "2024-05-01" becomes "2024-05-01
    // 00:00:00".
    if (t.size() == 10)
        t += QStringLiteral(" 00:00:00");
    // Anything after the nineteenth character, such as fractions of a second, is ignored, so
    // "2024-05-01T08:30:00.000" gives "2024-05-01 08:30:00". A text without seconds is too short
    // and is refused, as is a day that does not exist, such as 30 February.
    if (t.size() < 19 || !QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        faRefuse(QStringLiteral("Hibás dátum: ") + t);
    return t.left(19);
}

// Flags are stored as 'y' or null. Case and surrounding blanks do not matter, and any other text,
// "n" and "1" included, becomes null. The totals SQL compares with 'y' directly and so needs this
// one spelling.
QJsonValue faFlag(const QJsonValue &v)
{
    return text(v).trimmed().toLower() == QLatin1String("y") ? QJsonValue(QStringLiteral("y")) : QJsonValue();
}

// An empty text is stored as null, and a text longer than size is cut without an error. Blanks are
// kept, so a text of blanks alone is not empty here.
QJsonValue faText(const QJsonValue &v, int size)
{
    const QString t = text(v);
    return t.isEmpty() ? QJsonValue() : QJsonValue(t.left(size));
}

// Binds built up step by step, as the request format gives them.
using FaBinds = QList<std::pair<QString, QJsonValue>>;

// Turns the pairs into the name and value objects that executeSql takes, in list order. It serves
// the statements whose binds start from a shared list and get more appended, such as the key;
// statements with a fixed set call execute directly.
void faExec(Database &db, const QString &sql, const FaBinds &binds)
{
    QJsonArray out;
    for (const auto &[name, value] : binds)
        out.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    db.executeSql(sql, out);
}

// The form for a single right, used where the right depends on the move being made and is known
// only inside the procedure.
void faRequire(Database &db, qint64 user, const QString &right)
{
    requireOneRight(db, user, {right});
}

// Reads what the state rules need in one row: the lend, its asset's kind, its contract's state and
// the type of its borrow kind. The joins are left joins, so a lend without an asset or contract is
// still found, with kind 0 and contract state 1 in their place. A lend marked deleted counts as
// missing. Some callers use only the refusal, as a check that the lend exists.
QJsonObject faLendRow(Database &db, qint64 lendId)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select l.lend_id, l.contract_id, l.lend_state_id, l.fa_asset_id, l.start_date, l.end_date, "
                       "l.km_out, l.km_in, l.res_usr, coalesce(a.asset_kind_id, 0) asset_kind_id, "
                       "b.type borrow_kind, coalesce(c.contract_state_id, 1) contract_state_id "
                       "from fa_lend l left join fa_asset a on a.fa_asset_id = l.fa_asset_id "
                       "left join fa_contract c on c.contract_id = l.contract_id "
                       "left join fa_borrow_type b on b.borrow_type_id = c.borrow_type_id "
                       "where l.lend_id = :l and l.deleted is null"),
        {{"l", lendId}});
    if (row.isEmpty())
        faRefuse(QStringLiteral("Nincs ilyen kölcsönzés"));
    return row;
}

// The binds that the insert and the update of a contract have in common. The names must match the
// placeholders in both statements; each caller adds its own, such as the key.
FaBinds faContractBinds(const ProcedureCall &call)
{
    return {{"cus", integer(call.value("pCUS_ID"))},
            {"bt", keyOrNull(call.value("pBORROW_TYPE_ID"))},
            {"memo", faText(call.value("pMEMO"), 2000)},
            {"mc", faText(call.value("pMEMO_CONTRACT"), 2000)},
            {"exp", keyOrNull(call.value("pexport_type"))},
            {"cc", keyOrNull(call.value("pOTHER_COSTCOVER_ID"))},
            {"dm", faText(call.value("pDRIVER_MEMO"), 2000)},
            {"ap", faText(call.value("pCUS_APPROVAL"), 100)},
            {"con", keyOrNull(call.value("pCONTACT_ID"))}};
}

// Runs before both the insert and the update of a contract. A borrow type marked deleted is
// refused in both, so a contract whose type has been deleted since can be saved only with another
// type.
void faCheckContract(Database &db, const ProcedureCall &call)
{
    if (firstRow(db, QStringLiteral("select 1 x from customer where cus_id = :c"),
                 {{"c", integer(call.value("pCUS_ID"))}})
            .isEmpty())
        faRefuse(QStringLiteral("A partner megadása kötelező"));
    if (firstRow(db, QStringLiteral("select 1 x from fa_borrow_type where borrow_type_id = :b and deleted is null"),
                 {{"b", integer(call.value("pBORROW_TYPE_ID"))}})
            .isEmpty())
        faRefuse(QStringLiteral("Nincs ilyen kölcsönzés típus"));
}

// A new contract takes its number from the contract prefix and the year; without the
// prefix no contract is made and the id 0 tells the window which setting is missing.
QJsonObject faInsertContract(Database &db, const ProcedureCall &call)
{
    faCheckContract(db, call);
    const QString prefix =
        text(firstRow(db, QStringLiteral("select str_value from system_params where code = 'rent_contract_prefix'"))
                 .value(QStringLiteral("str_value")))
            .trimmed();
    // Nothing has been written at this point, so returning early leaves no half-made contract
    // behind.
    if (prefix.isEmpty())
        return {{QStringLiteral("pCONTRACT_ID"), 0}};
    const int year = ServerNow().date().year();
    // The number counts within its prefix and year; the contract's serial is given at signing.
    const QString stem = QStringLiteral("%1-%2/").arg(prefix).arg(year);
    // The highest serial in use is read back from the numbers themselves. With prefix R in 2024
    // the stem is "R-2024/", 7 characters, so substr starts at 8; if the highest number is
    // "R-2024/0012" the cast gives 12 and the new serial is 13. With no number yet for the stem,
    // coalesce gives 0 and the serial is 1.
    const qint64 serial =
        integer(firstRow(db,
                         QStringLiteral("select coalesce(max(cast(substr(contract_number, :n) as integer)), 0) + 1 s "
                                        "from fa_contract where contract_number like :p"),
                         {{"p", stem + u'%'}, {"n", stem.size() + 1}})
                    .value(QStringLiteral("s")));
    // The key is independent of the serial: it identifies the row, while the contract number is
    // only what people read.
    const qint64 id = nextKey(db, "fa_contract", "contract_id");
    FaBinds binds = faContractBinds(call);
    binds.append({"id", id});
    binds.append({"num", QStringLiteral("%1-%2/%3").arg(prefix).arg(year).arg(serial, 4, 10, QLatin1Char('0'))});
    binds.append({"now", ServerNowText()});
    // The bid is the session user's.
    binds.append({"usr", call.userId});
    // The contract starts in state 1, and the number is padded to four digits, so serial 13 is
    // written as 0013. Past 9999 it simply grows longer, and the numeric cast above still finds
    // the highest one.
    faExec(db,
            QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id, memo, "
                           "memo_contract, export_type, other_costcover_id, driver_memo, cus_approval, "
                           "contract_state_id, bid_date, bid_usr, contact_id) values (:id, :num, :cus, :bt, :memo, "
                           ":mc, :exp, :cc, :dm, :ap, 1, :now, :usr, :con)"),
            binds);
    return {{QStringLiteral("pCONTRACT_ID"), id}};
}

// Rewrites the contract's descriptive fields only. The number, the state and the bid's date and
// user are not in the column list, so a save cannot change them.
QJsonObject faUpdateContract(Database &db, const ProcedureCall &call)
{
    faCheckContract(db, call);
    // The contract window and the lend window each send their own fields: a field a call
    // does not carry keeps its value.
    static const QList<std::pair<const char *, const char *>> kOptional = {
        {"pOTHER_COSTCOVER_ID", "other_costcover_id = :cc"}, {"pDRIVER_MEMO", "driver_memo = :dm"},
        {"pCUS_APPROVAL", "cus_approval = :ap"}, {"pCONTACT_ID", "contact_id = :con"}};
    QString set = QStringLiteral("cus_id = :cus, borrow_type_id = :bt, memo = :memo, memo_contract = :mc, "
                                 "export_type = :exp");
    // Presence decides here, not content: a parameter sent empty clears its column, while one left
    // out of the call leaves the column alone. Only the fixed texts of the table above reach the
    // SQL.
    for (const auto &[param, column] : kOptional)
        if (call.find(QLatin1String(param)))
            set += QStringLiteral(", ") + QLatin1String(column);
    // The list holds a value for every optional column, even for those the statement leaves out,
    // so the statement may be given binds it does not name.
    FaBinds binds = faContractBinds(call);
    binds.append({"id", integer(call.value("pCONTRACT_ID"))});
    faExec(db, QStringLiteral("update fa_contract set %1 where contract_id = :id").arg(set), binds);
    return {};
}

// Checks the period and gathers the values for kLendColumns, for both a new lend and a changed
// one. It can refuse, so callers build the binds before their first write.
FaBinds faLendBinds(const ProcedureCall &call)
{
    const QJsonValue start = faDateTime(call.value("pSTART_DATE")), end = faDateTime(call.value("pEND_DATE"));
    if (start.isNull() || end.isNull())
        faRefuse(QStringLiteral("A kölcsönzés kezdete és vége kötelező"));
    // Text comparison is enough because both values have the fixed form of faDateTime. Equal start
    // and end are accepted; only an end before the start is refused.
    if (end.toString() < start.toString())
        faRefuse(QStringLiteral("A kölcsönzés vége nem lehet korábbi a kezdeténél"));
    return {{"asset", keyOrNull(call.value("pASSET_ID"))},
            {"ag", keyOrNull(call.value("pASSET_GROUP_ID"))},
            {"rag", keyOrNull(call.value("pREAL_ASSET_GROUP_ID"))},
            {"pv", keyOrNull(call.value("pPRICE_VALUE_ID"))},
            {"pl", keyOrNull(call.value("pPRICE_LIST_ID"))},
            {"sd", start},
            {"ed", end},
            {"xd", faDateTime(call.value("pEXPECTED_DATE"))},
            {"price", decimalNumber(call.value("pPRICE"))},
            {"fkm", integer(call.value("pFREE_KM"))},
            {"ukp", decimalNumber(call.value("pUP_KM_PRICE"))},
            {"pen", decimalNumber(call.value("pPENALE"))},
            {"disc", decimalNumber(call.value("pDISCOUNT"))},
            {"cp", decimalNumber(call.value("pCONTRACT_PRICE"))},
            {"cpv", decimalNumber(call.value("pCONTRACT_PRICE_VAT"))},
            {"days", integer(call.value("pCONTRACT_DAYS"))},
            {"kp", decimalNumber(call.value("pCOUNTED_PRICE"))},
            {"kpv", decimalNumber(call.value("pCOUNTED_PRICE_VAT"))},
            {"dp", decimalNumber(call.value("pDISC_PRICE"))},
            {"dpv", decimalNumber(call.value("pDISC_PRICE_VAT"))},
            {"pu", integer(call.value("pPRICE_UNIT_ID"))},
            {"prj", faText(call.value("pPROJECTGUID"), 40)},
            {"tr", decimalNumber(call.value("pTAX_RATE"))},
            {"tax", keyOrNull(call.value("pTAX_ID"))},
            {"exp", keyOrNull(call.value("pexport_type"))},
            {"cur", keyOrNull(call.value("pCURRENCY_ID"))},
            {"cc", keyOrNull(call.value("pOTHER_COSTCOVER_ID"))},
            {"did", keyOrNull(call.value("pDISCOUNT_ID"))},
            {"np", faFlag(call.value("pNO_PRICELIST"))},
            {"wkf", keyOrNull(call.value("pWKF_ID"))}};
}

// The column list shared by faInsertLend and faUpdateLend. Each placeholder has its bind of the
// same name in faLendBinds, so a new column needs an entry in both places. The state, the lend
// number and the hand-over data are left out on purpose of the statements that use it: they change
// through other procedures.
const char *const kLendColumns =
    "fa_asset_id = :asset, asset_group_id = :ag, real_asset_group_id = :rag, price_value_id = :pv, "
    "price_list_id = :pl, start_date = :sd, end_date = :ed, expected_date = :xd, price = :price, free_km = :fkm, "
    "up_km_price = :ukp, penale = :pen, discount = :disc, contract_price = :cp, contract_price_vat = :cpv, "
    "contract_days = :days, counted_price = :kp, counted_price_vat = :kpv, disc_price = :dp, "
    "disc_price_vat = :dpv, price_unit_id = :pu, projectguid = :prj, tax_rate = :tr, tax_id = :tax, "
    "export_type = :exp, currency_id = :cur, other_costcover_id = :cc, discount_id = :did, no_pricelist = :np, "
    "wkf_id = :wkf";

// Gives what a new lend needs from its contract: the number to build on, the state and the type of
// its borrow kind. A contract whose borrow type is not found still gives a row, with no type, and
// its lends then stay unnumbered.
QJsonObject faContractHead(Database &db, qint64 contract)
{
    const QJsonObject head =
        firstRow(db,
                 QStringLiteral("select c.contract_number, c.contract_state_id, b.type from fa_contract c left join "
                                "fa_borrow_type b on b.borrow_type_id = c.borrow_type_id where c.contract_id = :c"),
                 {{"c", contract}});
    if (head.isEmpty())
        faRefuse(QStringLiteral("Nincs ilyen szerződés"));
    return head;
}

// A lend of a contract kind is numbered within its contract.
void faNumberLend(Database &db, const QJsonObject &head, qint64 contract, qint64 id)
{
    if (text(head.value(QStringLiteral("type"))) != QLatin1String("K"))
        return;
    // The lend's own row must already be inserted, because the count includes it. The first lend
    // of contract R-2024/0013 counts 1 and becomes R-2024/0013/1. Deleted lends are counted too:
    // deletion only marks the row, so a deleted lend's number is not given out again.
    const qint64 n = integer(
        firstRow(db, QStringLiteral("select count(*) n from fa_lend where contract_id = :c"), {{"c", contract}})
            .value(QStringLiteral("n")));
    execute(db, QStringLiteral("update fa_lend set lend_number = :n where lend_id = :id"),
            {{"n", QStringLiteral("%1/%2").arg(text(head.value(QStringLiteral("contract_number")))).arg(n)},
             {"id", id}});
}

// A new lend starts as a bid.
QJsonObject faInsertLend(Database &db, const ProcedureCall &call)
{
    const qint64 contract = integer(call.value("pCONTRACT_ID"));
    const QJsonObject head = faContractHead(db, contract);
    // Built before the key is taken and the row inserted, so a wrong period is refused while
    // nothing has been written.
    FaBinds binds = faLendBinds(call);
    const qint64 wkf = integer(call.value("pWKF_ID"));
    // The check applies only when the lend is tied to a repair order. States up to 8 count as open
    // here, the same limit that faInsertJob draws with 9 and above.
    if (wkf > 0 &&
        integer(firstRow(db, QStringLiteral("select wkstat_id from workform where wkf_id = :w"), {{"w", wkf}})
                    .value(QStringLiteral("wkstat_id"))) > 8)
        faRefuse(QStringLiteral("Csak nyitott munkalapon lehet új kölcsönzést felvinni."));
    const qint64 id = nextKey(db, "fa_lend", "lend_id");
    // The row goes in with only its key, contract and state 1, and the update below fills the
    // rest. That way the insert and the later saves share a single column list.
    execute(db,
            QStringLiteral("insert into fa_lend (lend_id, contract_id, lend_state_id) values (:id, :c, 1)"),
            {{"id", id}, {"c", contract}});
    binds.append({"id", id});
    faExec(db, QStringLiteral("update fa_lend set %1 where lend_id = :id").arg(QLatin1String(kLendColumns)), binds);
    faNumberLend(db, head, contract, id);
    return {{QStringLiteral("pLEND_ID"), id}};
}

// The period the calendar selected on a new contract's first save: a bid of the asset in
// its own group, numbered within the contract.
QJsonObject faInsertLendCal(Database &db, const ProcedureCall &call)
{
    // Unlike faInsertLend, this takes no prices: the calendar knows only the contract, the asset
    // and the period, and the remaining fields wait for a later save of the lend.
    const qint64 contract = integer(call.value("pContract_id"));
    const QJsonObject head = faContractHead(db, contract);
    const QJsonValue start = faDateTime(call.value("pSTART")), end = faDateTime(call.value("pEND"));
    if (start.isNull() || end.isNull() || end.toString() < start.toString())
        faRefuse(QStringLiteral("A kölcsönzés kezdete és vége kötelező, a vége nem lehet korábbi a kezdeténél"));
    const QJsonObject asset =
        firstRow(db, QStringLiteral("select fa_asset_id, asset_group_id from fa_asset where fa_asset_id = :a"),
                 {{"a", integer(call.value("pASSET_ID"))}});
    if (asset.isEmpty())
        faRefuse(QStringLiteral("Nincs ilyen eszköz"));
    const qint64 id = nextKey(db, "fa_lend", "lend_id");
    // The group comes from the asset's own row, not from the request, and fills both the asked and
    // the real group. An asset without a group leaves both null.
    const QJsonValue group = keyOrNull(asset.value(QStringLiteral("asset_group_id")));
    // The end is written to expected_date as well, which is the column faAssetFree looks at first
    // when it works out how long a lend holds its asset.
    execute(db,
            QStringLiteral("insert into fa_lend (lend_id, contract_id, lend_state_id, fa_asset_id, asset_group_id, "
                           "real_asset_group_id, start_date, end_date, expected_date, currency_id) values (:id, :c, "
                           "1, :a, :g, :g, :s, :e, :e, :cur)"),
            {{"id", id}, {"c", contract}, {"a", integer(asset.value(QStringLiteral("fa_asset_id")))}, {"g", group},
             {"s", start}, {"e", end}, {"cur", 1}});
    faNumberLend(db, head, contract, id);
    return {{QStringLiteral("pLEND_ID"), id}};
}

// A copy of a lend as a new bid of its contract: what was agreed (asset, group, price and
// period), never what happened on the road. For the next month the period moves a month
// on, or with pSAME_START to the whole month after the one it started in; the items are
// copied when asked.
QJsonObject faCopyLend(Database &db, const ProcedureCall &call)
{
    const qint64 source = integer(call.value("pLEND_ID"));
    const QJsonObject lend =
        firstRow(db,
                 QStringLiteral("select contract_id, start_date, end_date, expected_date from fa_lend where lend_id "
                                "= :l and deleted is null"),
                 {{"l", source}});
    if (lend.isEmpty())
        faRefuse(QStringLiteral("Nincs ilyen kölcsönzés"));
    const qint64 contract = integer(lend.value(QStringLiteral("contract_id")));
    const QJsonObject head = faContractHead(db, contract);
    // State 5 is the one faStornoContract sets, so a cancelled contract gets no new lends through
    // copying.
    if (integer(head.value(QStringLiteral("contract_state_id"))) == 5)
        faRefuse(QStringLiteral("Sztornózott szerződésre nem másolható kölcsönzés"));
    const auto stamp = [](const QJsonValue &v) {
        return QDateTime::fromString(text(v).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    QDateTime start = stamp(lend.value(QStringLiteral("start_date"))), end = stamp(lend.value(QStringLiteral("end_date")));
    // The period moves only when both ends can be read. Otherwise the copy keeps what the source
    // has, and an end that cannot be read is stored as null.
    if (isSet(faFlag(call.value("pTO_NEXT_MOUNT"))) && start.isValid() && end.isValid()) {
        if (isSet(faFlag(call.value("pSAME_START")))) {
            // The start's month is taken to its first day and then one month on. A lend from 15
            // January 2024 08:00 to 20 January 17:00 gives 1 February 08:00 to 29 February 17:00:
            // the first of March less one day finds the month's length, leap years included. The
            // times of day are kept.
            const QDate first = QDate(start.date().year(), start.date().month(), 1).addMonths(1);
            start = QDateTime(first, start.time());
            end = QDateTime(first.addMonths(1).addDays(-1), end.time());
        } else {
            // Each end moves by itself, and Qt takes the last valid day when the next month is
            // shorter: 31 January 2024 becomes 29 February. A period can therefore change its
            // length by a few days.
            start = start.addMonths(1);
            end = end.addMonths(1);
        }
    }
    const auto out = [](const QDateTime &t) {
        return t.isValid() ? QJsonValue(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QJsonValue();
    };
    const qint64 id = nextKey(db, "fa_lend", "lend_id");
    // Only these columns pass to the copy. The km and fuel readings, the hand-over and return
    // dates, the reservation's user, the repair order and the lend number are not among them; a
    // column added to the table is not copied until it is named here.
    static const char *const kCopied =
        "contract_id, fa_asset_id, asset_group_id, real_asset_group_id, price_list_id, price_value_id, driver_id, "
        "advance, discount, discount_id, place_out, price, up_km_price, penale, contract_price, contract_price_vat, "
        "free_km, counted_price, counted_price_vat, disc_price, disc_price_vat, price_unit_id, projectguid, "
        "no_pricelist, tax_rate, tax_id, currency_id, export_type, other_costcover_id, contract_days, out_site, "
        "in_site";
    // One arg call fills both places of %1, so the insert list and the select list cannot get out
    // of step. The new end also becomes expected_date; the source's own expected date is not
    // carried over.
    execute(db,
            QStringLiteral("insert into fa_lend (lend_id, lend_state_id, start_date, end_date, expected_date, %1) "
                           "select :id, 1, :s, :e, :e, %1 from fa_lend where lend_id = :l")
                .arg(QLatin1String(kCopied)),
            {{"id", id}, {"s", out(start)}, {"e", out(end)}, {"l", source}});
    faNumberLend(db, head, contract, id);
    if (isSet(faFlag(call.value("pCOPY_ITEMS")))) {
        // The source's items are read into a list before the first insert, and each copy takes its
        // own key. In the insert, :l is the new lend and stands in the select list, while :i picks
        // the source item.
        for (const QJsonObject &item :
             select(db, QStringLiteral("select lend_item_id from fa_lend_item where lend_id = :l order by lend_item_id"),
                    {{"l", source}}))
            execute(db,
                    QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, invitem_maintance_id, description, "
                                   "quantity, price, value, tax_value, discount, tax_id, ksh_id, book_id, unit_id, "
                                   "costcover_id, memo, projectguid, onlyvalue) select :n, :l, invitem_maintance_id, "
                                   "description, quantity, price, value, tax_value, discount, tax_id, ksh_id, book_id, "
                                   "unit_id, costcover_id, memo, projectguid, onlyvalue from fa_lend_item where "
                                   "lend_item_id = :i"),
                    {{"n", nextKey(db, "fa_lend_item", "lend_item_id")},
                     {"l", id},
                     {"i", integer(item.value(QStringLiteral("lend_item_id")))}});
    }
    return {{QStringLiteral("RESULT"), id}};
}

// Writes all of kLendColumns at every save, so the caller has to send the complete lend. This
// differs from faUpdateContract, where a parameter that is not sent keeps its column. The state
// and the number stay as they are.
QJsonObject faUpdateLend(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pLEND_ID"));
    // Called only for its refusal: without it, the update of a missing or deleted lend would go
    // unnoticed or change a deleted row.
    faLendRow(db, id);
    FaBinds binds = faLendBinds(call);
    binds.append({"id", id});
    faExec(db, QStringLiteral("update fa_lend set %1 where lend_id = :id").arg(QLatin1String(kLendColumns)), binds);
    return {};
}

// Stores the hand-over and return data without moving the state. The dates entered here matter
// later: faChangeLendState fills out_date and in_date only when they are still empty.
QJsonObject faUpdateLendInOut(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pLEND_ID"));
    faLendRow(db, id);
    const qint64 kmIn = integer(call.value("pkm_in")), kmOut = integer(call.value("pkm_out"));
    const qint64 fuelIn = integer(call.value("pfuel_in")), fuelOut = integer(call.value("pfuel_out"));
    // Only the sign is checked at this point. Whether the return km is below the hand-over km is
    // judged when the lend moves to state 5, so the two readings can be entered at different
    // times.
    if (kmIn < 0 || kmOut < 0 || fuelIn < 0 || fuelOut < 0)
        faRefuse(QStringLiteral("A km és az üzemanyag nem lehet negatív"));
    // The return date's bind is called id_ because id is already the lend's key in the same
    // statement.
    execute(db,
            QStringLiteral("update fa_lend set in_site = :is, out_site = :os, driver_id = :drv, fuel_in = :fi, "
                           "fuel_out = :fo, km_in = :ki, km_out = :ko, place_in = :pi, place_out = :po, "
                           "memo_in = :mi, memo_out = :mo, out_date = :od, in_date = :id_, fuel_pay = :fp, "
                           "upkm_pay = :kp, uptime_pay = :tp, fuel_pay_q = :fq, upkm_pay_q = :kq, "
                           "uptime_pay_q = :tq, fuel_pay_p = :fpp, upkm_pay_p = :kpp, uptime_pay_p = :tpp "
                           "where lend_id = :id"),
            {{"id", id},
             {"is", keyOrNull(call.value("pIN_SITE"))},
             {"os", keyOrNull(call.value("pOUT_SITE"))},
             {"drv", keyOrNull(call.value("pDRIVER_ID"))},
             {"fi", fuelIn},
             {"fo", fuelOut},
             {"ki", kmIn},
             {"ko", kmOut},
             {"pi", faText(call.value("pplace_in"), 100)},
             {"po", faText(call.value("pplace_out"), 100)},
             {"mi", faText(call.value("pmemo_in"), 1024)},
             {"mo", faText(call.value("pmemo_out"), 1024)},
             {"od", faDateTime(call.value("pOUT_DATE"))},
             {"id_", faDateTime(call.value("pIN_DATE"))},
             {"fp", faFlag(call.value("pfuel_pay"))},
             {"kp", faFlag(call.value("pUPKM_PAY"))},
             {"tp", faFlag(call.value("pUPTIME_PAY"))},
             {"fq", integer(call.value("pfuel_pay_q"))},
             {"kq", integer(call.value("pUPKM_PAY_Q"))},
             {"tq", decimalNumber(call.value("pUPTIME_PAY_Q"))},
             {"fpp", decimalNumber(call.value("pfuel_pay_p"))},
             {"kpp", decimalNumber(call.value("pUPKM_PAY_P"))},
             {"tpp", decimalNumber(call.value("pUPTIME_PAY_P"))}});
    return {};
}

// Whether the asset is free for a lend of the contract: reason 1 looks for another
// contract's lend reserved, contracted or out in the period and for a period in which
// the asset cannot be lent; reason 2 for another contract's lend of it that is out now.
bool faAssetFree(Database &db, qint64 contract, qint64 asset, int reason, const QJsonValue &begin,
                 const QJsonValue &end)
{
    // A lend may be planned by group with no asset chosen yet, and then there is nothing that
    // could be taken.
    if (asset <= 0)
        return true;
    // The period plays no part here: an asset that is out under another contract is not at hand,
    // whatever dates that lend has.
    if (reason == 2)
        return firstRow(db,
                        QStringLiteral("select 1 x from fa_lend where fa_asset_id = :a and deleted is null and "
                                       "lend_state_id = 4 and coalesce(contract_id, 0) <> :c"),
                        {{"a", asset}, {"c", contract}})
            .isEmpty();
    // With an open period no overlap can be worked out, so the answer is free.
    if (begin.isNull() || end.isNull())
        return true;
    // Two periods overlap when each starts before the other ends. The comparison is strict, so a
    // lend that ends at 10:00 does not block one that starts at 10:00. The expected return, when
    // set, counts instead of the agreed end. Lends of the same contract do not block each other,
    // and a lend without a contract is compared as contract 0.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from fa_lend where fa_asset_id = :a and deleted is null and "
                                 "lend_state_id between 2 and 4 and coalesce(contract_id, 0) <> :c and "
                                 "start_date < :e and coalesce(expected_date, end_date) > :b"),
                  {{"a", asset}, {"c", contract}, {"b", begin}, {"e", end}})
             .isEmpty())
        return false;
    // These periods belong to the asset, so they block it for every contract, the asking one
    // included. The strict comparison lets a lend begin at the moment the period ends.
    return firstRow(db,
                    QStringLiteral("select 1 x from fa_asset_no_disposable where asset_id = :a and date_from < :e and "
                                   "date_to > :b"),
                    {{"a", asset}, {"b", begin}, {"e", end}})
        .isEmpty();
}

// Only answers the question and reserves nothing; faChangeLendState asks again when the lend
// really moves. The dates are parsed for both reasons, so a malformed date is refused even where
// the period is not used.
QJsonObject faIsFreeAsset(Database &db, const ProcedureCall &call)
{
    const bool free = faAssetFree(db, integer(call.value("pContract_ID")), integer(call.value("pASSET_ID")),
                                  int(integer(call.value("pReason"))), faDateTime(call.value("pBEGIN")),
                                  faDateTime(call.value("pEND")));
    return {{QStringLiteral("pRESULT"), free ? 1 : 0}};
}

// The lend's state moves only along the window's actions, each by its right; a move the
// lend's data does not allow is refused and the lend stays as it was.
QJsonObject faChangeLendState(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pLendId"));
    const int to = int(integer(call.value("pState")));
    const QJsonObject lend = faLendRow(db, id);
    const int from = int(integer(lend.value(QStringLiteral("lend_state_id"))));
    const qint64 user = call.userId;
    const qint64 contract = integer(lend.value(QStringLiteral("contract_id")));
    const qint64 asset = integer(lend.value(QStringLiteral("fa_asset_id")));
    // The type K marks lends under a signed contract. It decides whether a signature is needed at
    // hand-over and which state a withdrawn hand-over goes back to.
    const bool contractKind = text(lend.value(QStringLiteral("borrow_kind"))) == QLatin1String("K");
    const auto refuse = [&] {
        faRefuse(QStringLiteral("A kölcsönzés állapota nem változhat: %1 -> %2").arg(from).arg(to));
    };
    // Holds the further assignments of the chosen move. It takes only the fixed texts below, so
    // nothing from the request enters the SQL as text.
    QString extra;
    if (to == 2 && from == 1) {
        faRequire(db, user, QStringLiteral("rent_jour_reserve"));
        // The check runs at the moment of reserving because a bid in state 1 blocks nobody:
        // several bids may exist for the same asset and period, and the first one reserved gets
        // it.
        if (!faAssetFree(db, contract, asset, 1, lend.value(QStringLiteral("start_date")),
                         lend.value(QStringLiteral("end_date"))))
            faRefuse(QStringLiteral("Az eszköz ebben az időszakban foglalt vagy szerződött"));
        extra = QStringLiteral(", res_usr = :u");
    } else if (to == 1 && from == 2) {
        // The user who made the reservation was stored in res_usr by the move to state 2. The
        // narrower right is enough only when that is the caller.
        const bool own = integer(lend.value(QStringLiteral("res_usr"))) == user;
        if (!userHasRight(db, user, QStringLiteral("rent_jour_reserve_del")) &&
            !(own && userHasRight(db, user, QStringLiteral("rent_jour_reserve_del_onlyown"))))
            faRequire(db, user, QStringLiteral("rent_jour_reserve_del"));
        extra = QStringLiteral(", res_usr = null");
    } else if (to == 4 && from <= 3) {
        // A hand-over may start from state 1, 2 or 3; a reservation is not required first. That is
        // why the asset is checked again below, this time against what is out now.
        faRequire(db, user, QStringLiteral("rent_jour_release"));
        // Only a lend of type K needs a signed contract, which means a contract state above 2.
        // Other kinds are handed over without this check.
        if (contractKind && integer(lend.value(QStringLiteral("contract_state_id"))) <= 2)
            faRefuse(QStringLiteral("A szerződés nincs aláírva"));
        if (!faAssetFree(db, contract, asset, 2, QJsonValue(), QJsonValue()))
            faRefuse(QStringLiteral("Az eszköz már ki van adva"));
        // A hand-over date already entered through FA_UPDATE_LEND_INOUT is kept; the server's time
        // is used only when there is none.
        extra = QStringLiteral(", out_usr_id = :u, out_date = coalesce(out_date, :now)");
    } else if (to == 4 && from == 5) {
        faRequire(db, user, QStringLiteral("rent_jour_receive_del"));
        // Withdrawing a return clears the receiving user only. The return date and the readings
        // stay on the lend.
        extra = QStringLiteral(", in_usr_id = null");
    } else if ((to == 3 || to == 1) && from == 4) {
        faRequire(db, user, QStringLiteral("rent_jour_release_del"));
        // A withdrawn hand-over has a single target for each kind: type K goes back to 3, the
        // others to 1. For a K lend asked to go to 1, the left side is false and contractKind is
        // true, so the move is refused.
        if ((to == 3) != contractKind)
            refuse();
        extra = QStringLiteral(", out_usr_id = null");
    } else if (to == 5 && from == 4) {
        faRequire(db, user, QStringLiteral("rent_jour_receive"));
        // The km rule holds for asset kind 0, which is also the value faLendRow gives when the
        // lend has no asset. With 15000 km at hand-over, a return at 14900 is refused, while one
        // at 15000 is accepted.
        if (integer(lend.value(QStringLiteral("asset_kind_id"))) == 0 &&
            integer(lend.value(QStringLiteral("km_in"))) < integer(lend.value(QStringLiteral("km_out"))))
            faRefuse(QStringLiteral("A visszavételi km nem lehet kisebb a kiadásinál"));
        extra = QStringLiteral(", in_usr_id = :u, in_date = coalesce(in_date, :now)");
    } else if (to == 8 && (from == 5 || from == 11)) {
    } else {
        // A pair of states that no branch names ends here, and so does a move to the state the
        // lend is already in.
        refuse();
    }
    // The binds for the user and the time are passed with every move, although some of the
    // statements name neither.
    execute(db, QStringLiteral("update fa_lend set lend_state_id = :s%1 where lend_id = :id").arg(extra),
            {{"s", to}, {"id", id}, {"u", user}, {"now", ServerNowText()}});
    return {};
}

QJsonObject faDeleteLend(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("PLEND_ID"));
    const QJsonObject lend = faLendRow(db, id);
    // States 1 to 3 come before hand-over. From 4 on the asset has been out, and the lend has to
    // stay on record.
    if (integer(lend.value(QStringLiteral("lend_state_id"))) > 3)
        faRefuse(QStringLiteral("Kiadott kölcsönzés nem törölhető"));
    // The row is kept and only marked. The free-asset check and the totals read rows where deleted
    // is null, so the lend stops blocking its asset and drops out of its contract's sums.
    execute(db, QStringLiteral("update fa_lend set deleted = 'y' where lend_id = :id"), {{"id", id}});
    return {};
}

// The lend's own price (discounted), the return's charged time, km and fuel, and its
// further items; gross by the lend's tax rate, the items by their own tax value.
const char *const kLendTotalsSql =
    "select coalesce(l.disc_price, 0) + case when l.uptime_pay = 'y' then coalesce(l.uptime_pay_q, 0) * "
    "coalesce(l.uptime_pay_p, 0) else 0 end + case when l.upkm_pay = 'y' then coalesce(l.upkm_pay_q, 0) * "
    "coalesce(l.upkm_pay_p, 0) else 0 end + case when l.fuel_pay = 'y' then coalesce(l.fuel_pay_q, 0) * "
    "coalesce(l.fuel_pay_p, 0) else 0 end settle, coalesce(l.disc_price_vat, 0) vat, coalesce(l.tax_rate, 0) "
    "rate, coalesce(l.disc_price, 0) disc, (select coalesce(sum(i.value), 0) from fa_lend_item i where "
    "i.lend_id = l.lend_id) items_n, (select coalesce(sum(coalesce(i.value, 0) + coalesce(i.tax_value, 0)), 0) "
    "from fa_lend_item i where i.lend_id = l.lend_id) items_b from fa_lend l where l.deleted is null and %1";

// Sums net and gross over the lends that the condition selects. The where text is one of two fixed
// fragments from the callers below, and both name their key :id.
QJsonObject faTotals(Database &db, const QString &where, qint64 id)
{
    Decimal net, gross;
    for (const QJsonObject &row : select(db, QString::fromLatin1(kLendTotalsSql).arg(where), {{"id", id}})) {
        // The database gives doubles. They become Decimal before anything is added, so that the
        // sums over many lends gather no binary rounding errors.
        const auto d = [&](const char *name) { return Decimal::FromDouble(decimalNumber(row.value(QLatin1String(name)))); };
        const Decimal settle = d("settle"), rate = d("rate");
        // The return's charges take the lend's tax rate; the lend's price keeps its own tax.
        const Decimal settleOnly = settle - d("disc");
        net += settle + d("items_n");
        // Say the discounted price is 100 with 27 tax, the rate is 27, the return's charges are
        // 50, and the items are 20 net and 25.40 gross. Then settle is 150 and the net total 170.
        // The gross is 100 + 27 + 63.50 + 25.40 = 215.90. Rounding is done for each lend before
        // adding, so a contract's total equals the sum of its lends' totals.
        gross += d("disc") + d("vat") + (settleOnly + settleOnly * rate / Decimal(100)).Rounded(2) + d("items_b");
    }
    return {{QStringLiteral("pAllN"), net.ToDouble()}, {QStringLiteral("pAllB"), gross.ToDouble()}};
}

QJsonObject faLendTotals(Database &db, const ProcedureCall &call)
{
    return faTotals(db, QStringLiteral("l.lend_id = :id"), integer(call.value("pLendId")));
}

// Adds up all lends of the contract that are not marked deleted, whatever their state, so bids
// count as well.
QJsonObject faContractTotals(Database &db, const ProcedureCall &call)
{
    return faTotals(db, QStringLiteral("l.contract_id = :id"), integer(call.value("pContractId")));
}

// One procedure both adds and changes a period: a positive pID updates that row, anything else
// inserts a new one. The id comes back in both cases. faAssetFree reads these rows, so a saved
// period blocks the asset from the next check on.
QJsonObject faWriteUnavailability(Database &db, const ProcedureCall &call)
{
    const QString name = text(call.value("pNAME")).trimmed();
    const QJsonValue from = faDateTime(call.value("pDATE_FROM")), to = faDateTime(call.value("pDATE_TO"));
    if (name.isEmpty() || from.isNull() || to.isNull())
        faRefuse(QStringLiteral("A név és az időszak kötelező"));
    const qint64 asset = integer(call.value("pASSET_ID"));
    if (firstRow(db, QStringLiteral("select 1 x from fa_asset where fa_asset_id = :a"), {{"a", asset}}).isEmpty())
        faRefuse(QStringLiteral("Nincs ilyen eszköz"));
    qint64 id = integer(call.value("pID"));
    // The values common to both statements; each branch copies the list and adds the key. The name
    // is cut at 50 characters.
    const FaBinds binds = {{"a", asset}, {"f", from}, {"t", to}, {"n", name.left(50)},
                         {"m", faText(call.value("pMEMO"), 2000)}};
    if (id > 0) {
        FaBinds b = binds;
        b.append({"id", id});
        faExec(db,
                QStringLiteral("update fa_asset_no_disposable set asset_id = :a, date_from = :f, date_to = :t, "
                               "name = :n, memo = :m where id = :id"),
                b);
    } else {
        id = nextKey(db, "fa_asset_no_disposable", "id");
        FaBinds b = binds;
        b.append({"id", id});
        faExec(db,
                QStringLiteral("insert into fa_asset_no_disposable (id, asset_id, date_from, date_to, name, memo) "
                               "values (:id, :a, :f, :t, :n, :m)"),
                b);
    }
    return {{QStringLiteral("pid"), id}};
}

// The lend as a job of an open repair order: one hire-car item at the lend's discounted
// price, named by the description the window sends and the asset; the lend keeps the item.
QJsonObject faInsertJob(Database &db, const ProcedureCall &call)
{
    const qint64 lendId = integer(call.value("pLEND_ID")), wkf = integer(call.value("pWKF_ID"));
    const QJsonObject lend =
        firstRow(db,
                 QStringLiteral("select l.disc_price, l.tax_rate, l.tax_id, l.contract_days, a.name from fa_lend l "
                                "left join fa_asset a on a.fa_asset_id = l.fa_asset_id where l.lend_id = :l and "
                                "l.deleted is null"),
                 {{"l", lendId}});
    if (lend.isEmpty())
        faRefuse(QStringLiteral("Nincs ilyen kölcsönzés"));
    const QJsonObject order =
        firstRow(db, QStringLiteral("select wkstat_id from workform where wkf_id = :w"), {{"w", wkf}});
    // A repair order that does not exist and one that is no longer open get the same refusal.
    if (order.isEmpty() || integer(order.value(QStringLiteral("wkstat_id"))) >= 9)
        faRefuse(QStringLiteral("Csak nyitott munkalapra tehető a kölcsönzés"));
    // The outer trim removes the joining blank when either part is empty, so an asset without a
    // name leaves just the description that was sent.
    const QString description =
        (text(call.value("pLEND_ITEM_DESC")).trimmed() + QLatin1Char(' ') + text(lend.value(QStringLiteral("name"))))
            .trimmed()
            .left(200);
    const qint64 job = nextKey(db, "job", "job_id");
    // The new job takes over the order's present state instead of starting from a state of its
    // own, and the same text serves as its name and its description.
    execute(db,
            QStringLiteral("insert into job (job_id, wkf_id, job_name, description, wkstat_id, cre_date) values (:j, :w, "
                           ":d, :d, :s, :now)"),
            {{"j", job}, {"w", wkf}, {"d", description}, {"s", integer(order.value(QStringLiteral("wkstat_id")))},
             {"now", ServerNowText()}});
    const qint64 item = nextKey(db, "work_item", "witem_id");
    // The lend's price already has its discount taken off, so the item gets no discount of its
    // own. The net value is not filled either, and PROJECT_WKF_PRICE then works from quantity
    // times price: 1 x 100 at a rate of 27 gives 100 net and 127 gross.
    execute(db,
            QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, tax_rate, "
                           "tax_id, item_no) values (:i, :j, 7, :d, 1, :p, :r, :t, 1)"),
            {{"i", item}, {"j", job}, {"d", description}, {"p", decimalNumber(lend.value(QStringLiteral("disc_price")))},
             {"r", decimalNumber(lend.value(QStringLiteral("tax_rate")))}, {"t", keyOrNull(lend.value(QStringLiteral("tax_id")))}});
    // Links the lend to the order and to the item made for it. This comes last because it needs
    // the item's key.
    execute(db, QStringLiteral("update fa_lend set wkf_id = :w, witem_id = :i where lend_id = :l"),
            {{"w", wkf}, {"i", item}, {"l", lendId}});
    return {};
}

// A contract whose lends are all billed is closed; otherwise it stays as it is.
QJsonObject faSetContractBillState(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pCONTRACT_ID"));
    // The first condition is needed because a contract without lends would otherwise pass the
    // second one and be closed. Deleted lends are ignored, and a lend without a state counts as 1,
    // which keeps the contract open. When the conditions fail, no row changes and no error is
    // raised.
    execute(db,
            QStringLiteral("update fa_contract set contract_state_id = 4 where contract_id = :c and exists (select 1 "
                           "from fa_lend l where l.contract_id = :c and l.deleted is null) and not exists (select 1 "
                           "from fa_lend l where l.contract_id = :c and l.deleted is null and "
                           "coalesce(l.lend_state_id, 1) not in (8, 9, 10))"),
            {{"c", id}});
    return {};
}

// A contract is cancelled only while none of its lends has been handed over.
QJsonObject faStornoContract(Database &db, const ProcedureCall &call)
{
    // Checked before the first write, so a refusal leaves both the contract and its lends
    // untouched.
    const qint64 id = integer(call.value("pCONTRACT_ID"));
    if (!firstRow(db,
                  QStringLiteral("select 1 x from fa_lend where contract_id = :c and deleted is null and "
                                 "lend_state_id > 3"),
                  {{"c", id}})
             .isEmpty())
        faRefuse(QStringLiteral("Kiadott kölcsönzésű szerződés nem sztornózható"));
    execute(db, QStringLiteral("update fa_contract set contract_state_id = 5 where contract_id = :c"), {{"c", id}});
    // The lends go back to bids and lose their reservation. faAssetFree looks only at states 2 to
    // 4, so the assets become available to other contracts at once.
    execute(db, QStringLiteral("update fa_lend set lend_state_id = 1, res_usr = null where contract_id = :c and "
                               "deleted is null"),
            {{"c", id}});
    return {};
}

// Registers the area's procedures and then the rights they need. A procedure registered here also
// needs its access settled: by a right in the list at the end, as a lookup for any user, or by
// checks of its own.
void setupRental(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("FA_INSERT_CONTRACT"), declaredWrites(), &faInsertContract);
    // The contract window holds its contract open, the lend window holds it for its save.
    db.guardByRecordLock(QStringLiteral("FA_UPDATE_CONTRACT"), QStringLiteral("FA_CONTRACT"),
                         QStringLiteral("pCONTRACT_ID"), true);
    db.registerProcedure(QStringLiteral("FA_UPDATE_CONTRACT"), declaredWrites(), &faUpdateContract);
    db.registerProcedure(QStringLiteral("FA_INSERT_LEND"), declaredWrites(), &faInsertLend);
    db.registerProcedure(QStringLiteral("FA_UPDATE_LEND"), declaredWrites(), &faUpdateLend);
    db.registerProcedure(QStringLiteral("fa_insert_lend_cal"), declaredWrites(), &faInsertLendCal);
    db.registerProcedure(QStringLiteral("FA_COPY_LEND"), declaredWrites(), &faCopyLend);
    db.registerProcedure(QStringLiteral("FA_UPDATE_LEND_INOUT"), declaredWrites(), &faUpdateLendInOut);
    // This procedure is missing from the rights list at the end because the right depends on the
    // move, which is known only once the lend's present state has been read.
    db.registerProcedure(QStringLiteral("fa_change_lend_state"), byData("the right of the state the reservation moves to; a reservation is dropped under the right to drop any, or the caller's own under the right to drop his own", {"rent_jour_reserve_del", "rent_jour_reserve_del_onlyown"}), &faChangeLendState);
    db.registerProcedure(QStringLiteral("fa_delete_lend"), declaredWrites(), &faDeleteLend);
    // This procedure and the two totals only read, so they are open to any user and have no entry
    // in the rights list.
    db.registerProcedure(QStringLiteral("FA_IS_FREE_ASSET"),
                         anyUser(AnyUser::Lookup, "whether an asset is free for a period"), &faIsFreeAsset);
    db.registerProcedure(QStringLiteral("FA_GET_LEND_ALLPRICES"),
                         anyUser(AnyUser::Lookup, "the totals of a lend"), &faLendTotals);
    db.registerProcedure(QStringLiteral("FA_GET_CONTR_ALLPRICES"),
                         anyUser(AnyUser::Lookup, "the totals of a contract"), &faContractTotals);
    db.registerProcedure(QStringLiteral("FA_ASSET_NO_DISP_WRITE"), declaredWrites(), &faWriteUnavailability);
    db.registerProcedure(QStringLiteral("FA_INSERT_JOB"), declaredWrites(), &faInsertJob);
    db.registerProcedure(QStringLiteral("FA_SET_CONTRACT_BILL_STATE"), declaredWrites(), &faSetContractBillState);
    db.registerProcedure(QStringLiteral("FA_STORNO_CONTRACT"), declaredWrites(), &faStornoContract);
    const RightNeed edit = {{QStringLiteral("rent_jour_edit"), QStringLiteral("rent_jour_new")}};
    // The names here must match the registered ones. Writing contracts and lends shares one pair
    // of rights, while copying, deleting, billing, cancelling and the unavailability periods each
    // name their own.
    requireRightsFor(db, {{"FA_INSERT_CONTRACT", edit},
                          {"FA_UPDATE_CONTRACT", edit},
                          {"FA_INSERT_LEND", edit},
                          {"FA_UPDATE_LEND", edit},
                          {"fa_insert_lend_cal", {{QStringLiteral("rent_contract_new"), QStringLiteral("rent_jour_new")}}},
                          {"FA_COPY_LEND", {{QStringLiteral("rent_jour_new")}}},
                          {"FA_UPDATE_LEND_INOUT", edit},
                          {"fa_delete_lend", {{QStringLiteral("rent_jour_del")}}},
                          {"FA_INSERT_JOB", edit},
                          {"FA_SET_CONTRACT_BILL_STATE", {{QStringLiteral("rent_billing_bill")}}},
                          {"FA_STORNO_CONTRACT", {{QStringLiteral("rent_contract_del")}}},
                          {"FA_ASSET_NO_DISP_WRITE", {{QStringLiteral("rent_car_edit")}}}});
}

} // namespace

// The object is built during static initialisation and hands over the area's name and its setup
// function; nothing in this area calls setupRental directly.
const qiro::server::AreaRegistration rentalArea("rental", &setupRental);

} // namespace qiro::server
