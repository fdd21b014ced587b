// The general ledger's settlements: the settled part of a posting line and the writing
// and removing of the links between a debit and a credit line of one account and one
// accounting customer.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// The remainder of a line in force: its amount less its links in force on its side; null
// for a line that is not posted or not in force.
const char kRemainderSql[] =
    "select f.kont_t_k t_k, f.fkv_id fkv, f.dim9_knyvcim_id cim, f.kont_osszeg - coalesce((select "
    "sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k where k.kapcsolo_status = 'E' and (case when f.kont_t_k = 'T' then "
    "k.kont_id_tartozik else k.kont_id_kovetel end) = f.kont_id), 0) rest from fkv_forgalom f where f.kont_id = :id "
    "and f.kont_status = 'K' and f.ki_javit is null and f.kit_javit is null";

// KIEGYEN.FELVESZ: a link between a debit line and a credit line of one account and one
// customer for an amount neither line's remainder is below. RESULT the new link's id; 0
// when the pair or the amount does not fit (nothing written).
QJsonObject addSettlement(Database &db, const ProcedureCall &call)
{
    const qint64 debit = integer(call.value("PKONTIDTARTOZIK"));
    const qint64 credit = integer(call.value("PKONTIDKOVETEL"));
    const double amount = decimalNumber(call.value("PKAPCSOLOOSSZEG"));
    const QJsonObject d = firstRow(db, QString::fromLatin1(kRemainderSql), {{"id", debit}});
    const QJsonObject c = firstRow(db, QString::fromLatin1(kRemainderSql), {{"id", credit}});
    const auto refused = [] { return QJsonObject{{QStringLiteral("RESULT"), 0}}; };
    if (d.isEmpty() || c.isEmpty() || text(d.value("t_k")) != u"T" || text(c.value("t_k")) != u"K")
        return refused();
    if (integer(d.value("fkv")) != integer(c.value("fkv")) || integer(d.value("cim")) != integer(c.value("cim")))
        return refused();
    // A cent of rounding is no reason to refuse.
    if (!(amount > 0) || amount > decimalNumber(d.value("rest")) + 0.000001 ||
        amount > decimalNumber(c.value("rest")) + 0.000001)
        return refused();
    const qint64 link = nextKey(db, "FKV_KIEGYENLITES", "kapcsolo_id");
    execute(db,
            QStringLiteral("insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
                           "kapcsolo_osszeg, kapcsolo_status, kapcsolo_rogzites, k_ugyi_id) values (:id, :t, :k, :a, "
                           "'E', sysdate, get_ugyi_id())"),
            {{"id", link}, {"t", debit}, {"k", credit}, {"a", amount}});
    return QJsonObject{{QStringLiteral("RESULT"), link}};
}

// KIEGYEN.TOROL: removes a link in force that has no VAT date; RESULT 0 then, 1 when
// there is no such link or it has a VAT date (nothing removed).
QJsonObject removeSettlement(Database &db, const ProcedureCall &call)
{
    const qint64 link = integer(call.value("PKAPCSOLOID"));
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select kapcsolo_id id from fkv_kiegyenlites where kapcsolo_id = :id "
                                                    "and kapcsolo_status = 'E' and afa_datum is null"),
                                     {{"id", link}});
    if (row.isEmpty())
        return QJsonObject{{QStringLiteral("RESULT"), 1}};
    execute(db, QStringLiteral("delete from fkv_kiegyenlites where kapcsolo_id = :id"), {{"id", link}});
    return QJsonObject{{QStringLiteral("RESULT"), 0}};
}

void setupAccountingLedger(AppServer &server)
{
    Database &db = server.database();
    // GET_KIEGYENLITES(line): the settled part signed so that debit less credit plus it is
    // the line's signed open remainder.
    RegisterStatementFunction(
        db, "GET_KIEGYENLITES", {1},
        QStringLiteral("select case f.kont_t_k when 'T' then -coalesce((select sum(k.kapcsolo_osszeg) from "
                       "fkv_kiegyenlites k where k.kont_id_tartozik = f.kont_id and k.kapcsolo_status = 'E'), 0) "
                       "else coalesce((select sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k where k.kont_id_kovetel "
                       "= f.kont_id and k.kapcsolo_status = 'E'), 0) end from fkv_forgalom f where f.kont_id = ?1"));
    db.registerProcedure(QStringLiteral("KIEGYEN.FELVESZ"), &addSettlement);
    db.registerProcedure(QStringLiteral("KIEGYEN.TOROL"), &removeSettlement);
    const RightNeed edit{{QStringLiteral("konyvfunc_ugyfel_analitika_edit")}};
    requireRightsFor(db, {{"KIEGYEN.FELVESZ", edit}, {"KIEGYEN.TOROL", edit}});
}

} // namespace

const AreaRegistration accountingLedgerArea("accounting_ledger", &setupAccountingLedger);

} // namespace qiro::server
