// The rental contract's own moves on the reference server: signing (the bid and reserved
// lends become contracted), undoing a signing while nothing has been handed over, the
// signing serial counted per prefix and year, the cancelling of the contract's invoices
// and internal vouchers, and the two figures the contract window's lend list shows per
// lend: the documents that billed it and the net billed on them.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "invoicechanges.h"
#include "serverclock.h"
#include "servererror.h"
#include "statementfunctions.h"

namespace qiro::server {

namespace {

[[noreturn]] void rcRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

QJsonObject rcContract(Database &db, qint64 id)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select contract_id, coalesce(contract_state_id, 1) s from fa_contract where contract_id = :c "
                           "and deleted is null"),
        {{"c", id}});
    if (row.isEmpty())
        rcRefuse(QStringLiteral("Nincs ilyen szerződés"));
    return row;
}

// A contract is signed below state 3 and with at least one lend; the lends not yet
// handed over become contracted.
QJsonObject rcDoContract(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pContract_id"));
    if (integer(rcContract(db, id).value(QStringLiteral("s"))) >= 3)
        rcRefuse(QStringLiteral("A szerződés már alá van írva vagy sztornózva van"));
    if (firstRow(db, QStringLiteral("select 1 x from fa_lend where contract_id = :c and deleted is null"), {{"c", id}})
            .isEmpty())
        rcRefuse(QStringLiteral("Kölcsönzés nélküli szerződés nem írható alá"));
    QString date = text(call.value("pdate")).trimmed().replace(u'T', u' ').left(19);
    if (date.size() < 10)
        date = ServerNowText();
    execute(db, QStringLiteral("update fa_contract set contract_state_id = 3, contract_date = :d where contract_id = :c"),
            {{"d", date}, {"c", id}});
    execute(db,
            QStringLiteral("update fa_lend set lend_state_id = 3 where contract_id = :c and deleted is null and "
                           "coalesce(lend_state_id, 1) < 3"),
            {{"c", id}});
    return {};
}

// Undone only while none of its lends has been handed over: back to a bid with its lends.
QJsonObject rcUndoContract(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pContract_id"));
    const qint64 state = integer(rcContract(db, id).value(QStringLiteral("s")));
    if (state == 5)
        rcRefuse(QStringLiteral("Sztornózott szerződés"));
    if (!firstRow(db,
                  QStringLiteral("select 1 x from fa_lend where contract_id = :c and deleted is null and "
                                 "lend_state_id > 3"),
                  {{"c", id}})
             .isEmpty())
        rcRefuse(QStringLiteral("Kiadott kölcsönzésű szerződés aláírása nem vonható vissza"));
    execute(db, QStringLiteral("update fa_contract set contract_state_id = 1, contract_date = null where contract_id = :c"),
            {{"c", id}});
    execute(db,
            QStringLiteral("update fa_lend set lend_state_id = 1 where contract_id = :c and deleted is null and "
                           "lend_state_id = 3"),
            {{"c", id}});
    return {};
}

// The next serial of a prefix in a year, counted in one row per prefix and year.
QJsonObject rcContractSerial(Database &db, const ProcedureCall &call)
{
    const QString prefix = text(call.value("pprefix")).trimmed().left(20);
    const qint64 year = integer(call.value("pyear"));
    if (prefix.isEmpty() || year < 1900)
        rcRefuse(QStringLiteral("Hibás sorszámozás"));
    qint64 serial = 0;
    inSavepoint(db, QStringLiteral("fa_contract_serial"), [&] {
        execute(db,
                QStringLiteral("insert or ignore into fa_contract_numbering (prefix, year, last_serial) values (:p, :y, 0)"),
                {{"p", prefix}, {"y", year}});
        execute(db,
                QStringLiteral("update fa_contract_numbering set last_serial = last_serial + 1 where prefix = :p and "
                               "year = :y"),
                {{"p", prefix}, {"y", year}});
        serial = integer(firstRow(db,
                                  QStringLiteral("select last_serial from fa_contract_numbering where prefix = :p and "
                                                 "year = :y"),
                                  {{"p", prefix}, {"y", year}})
                             .value(QStringLiteral("last_serial")));
    });
    return {{QStringLiteral("result"), serial}};
}

ProcedureCall rcForward(const ProcedureCall &call, const char *name, const QList<std::pair<const char *, QJsonValue>> &params)
{
    ProcedureCall forward;
    forward.name = QString::fromLatin1(name);
    forward.userId = call.userId;
    for (const auto &[param, value] : params)
        forward.params.append({QString::fromLatin1(param), QString(), QStringLiteral("IN"), value});
    return forward;
}

// A rental invoice cancelled by the invoicing's own storno; the cancelling lines stay
// linked to the lends, and a lend billed on it can be billed again (credited, 11).
QJsonObject rcInvoiceStorno(Database &db, const ProcedureCall &call)
{
    const qint64 invoice = integer(call.value("pinv"));
    if (firstRow(db,
                 QStringLiteral("select 1 x from fa_lend_inv f join inv_item t on t.invitem_id = f.inv_item_id where "
                                "t.inv_id = :i"),
                 {{"i", invoice}})
            .isEmpty())
        rcRefuse(QStringLiteral("A számla nem kölcsönzés számlája"));
    qint64 storno = 0;
    inSavepoint(db, QStringLiteral("fa_inv_storno"), [&] {
        storno = integer(db.callProcedure(rcForward(call, "INVOICE_STORNO",
                                                    {{"pinv", invoice},
                                                     {"pstornodat", call.value("pstornodat")},
                                                     {"pstornovat_dat", call.value("pstornovat_dat")}}))
                             .value(QStringLiteral("end_inv")));
        // The cancellation's memo on its credit note, through the head's own change; its VAT
        // day is the one the cancellation was written on.
        InvoiceHeadChange memo;
        memo.columns.insert(QStringLiteral("memo1"), text(call.value("pmemo")).left(2000));
        changeInvoiceHead(db, call.userId, storno, memo);
        execute(db,
                QStringLiteral("insert into fa_lend_inv (lend_id, lend_item_id, inv_item_id, item_no) select "
                               "f.lend_id, f.lend_item_id, t.invitem_id, f.item_no from inv_item t join fa_lend_inv f "
                               "on f.inv_item_id = t.original_id where t.inv_id = :n"),
                {{"n", storno}});
        execute(db,
                QStringLiteral("update fa_lend set lend_state_id = 11 where lend_state_id = 9 and lend_id in (select "
                               "f.lend_id from fa_lend_inv f join inv_item t on t.invitem_id = f.inv_item_id where "
                               "t.inv_id = :i)"),
                {{"i", invoice}});
    });
    return {{QStringLiteral("pstorno"), storno}};
}

// The same for a rental internal voucher.
QJsonObject rcVoucherStorno(Database &db, const ProcedureCall &call)
{
    const qint64 voucher = integer(call.value("pvoucher"));
    if (firstRow(db,
                 QStringLiteral("select 1 x from fa_lend_int f join internal_voucher_item t on t.item_id = "
                                "f.intvoucher_item_id where t.voucher_id = :v"),
                 {{"v", voucher}})
            .isEmpty())
        rcRefuse(QStringLiteral("A bizonylat nem kölcsönzés bizonylata"));
    qint64 storno = 0;
    inSavepoint(db, QStringLiteral("fa_self_storno"), [&] {
        storno = integer(db.callProcedure(rcForward(call, "INTERNAL_VOUCHER_STORNO", {{"pvouid", voucher}}))
                             .value(QStringLiteral("stornoid")));
        execute(db,
                QStringLiteral("insert into fa_lend_int (lend_id, lend_item_id, intvoucher_item_id) select f.lend_id, "
                               "f.lend_item_id, t.item_id from internal_voucher_item t join fa_lend_int f on "
                               "f.intvoucher_item_id = t.original_item_id where t.voucher_id = :n"),
                {{"n", storno}});
        execute(db,
                QStringLiteral("update fa_lend set lend_state_id = 11 where lend_state_id = 9 and lend_id in (select "
                               "f.lend_id from fa_lend_int f join internal_voucher_item t on t.item_id = "
                               "f.intvoucher_item_id where t.voucher_id = :v)"),
                {{"v", voucher}});
    });
    return {{QStringLiteral("pstorno"), storno}};
}

void setupRentalContract(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("FA_DO_CONTRACT"), declaredWrites(), &rcDoContract);
    db.registerProcedure(QStringLiteral("FA_UNDO_CONTRACT"), declaredWrites(), &rcUndoContract);
    db.registerProcedure(QStringLiteral("GET_BIZSZAM_CAR_CONTRACT"), declaredWrites(), &rcContractSerial);
    db.registerProcedure(QStringLiteral("fa_inv_storno"), declaredWrites(), &rcInvoiceStorno);
    db.registerProcedure(QStringLiteral("fa_self_storno"), declaredWrites(), &rcVoucherStorno);
    requireRightsFor(db, {{"FA_DO_CONTRACT", {{QStringLiteral("rent_contract_sign")}}},
                          {"FA_UNDO_CONTRACT", {{QStringLiteral("rent_contract_del")}}},
                          {"GET_BIZSZAM_CAR_CONTRACT", {{QStringLiteral("rent_contract_sign")}}},
                          {"fa_inv_storno", {{QStringLiteral("inv_storno")}}},
                          {"fa_self_storno", {{QStringLiteral("inv_storno")}}}});
    // The invoices whose lines billed the lend, by their numbers, and the net billed on them.
    RegisterStatementFunction(db, "FA_GET_LEND_VOUCHERS", {1},
                              QStringLiteral("select group_concat(n, ', ') from (select distinct v.filing_prefix n "
                                             "from fa_lend_inv f join inv_item i on i.invitem_id = f.inv_item_id join "
                                             "invoice v on v.inv_id = i.inv_id where f.lend_id = ?1 and "
                                             "v.filing_prefix is not null order by v.filing_prefix)"));
    RegisterStatementFunction(db, "FA_GET_FACT_PRICE", {1},
                              QStringLiteral("select coalesce(sum(i.netto), 0) from fa_lend_inv f join inv_item i on "
                                             "i.invitem_id = f.inv_item_id where f.lend_id = ?1"));
}

} // namespace

const qiro::server::AreaRegistration rentalContractArea("rentalcontract", &setupRentalContract);

} // namespace qiro::server
