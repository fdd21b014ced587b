// Cash desk closings: the figures of a desk's documents not yet closed, the closing that
// takes them in with its running number, the notes and coins counted at it, and the
// opening amount a desk starts from (its closing record 0).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

namespace qiro::server {

namespace {

const char kUnclosed[] =
    "d.ptar_id = :desk and d.cash_reg_closing_id is null and nvl(d.closed_flag, 'n') <> 'y'";

// The receipts and payments not closed yet (in the desk's currency), and the last closing:
// its number and amount; before the first closing the desk's opening amount.
QJsonObject ccFigures(Database &db, qint64 desk)
{
    QJsonObject figures = firstRow(
        db,
        QStringLiteral("select nvl(sum(case d.in_out when 1 then d.document_amount_curr end), 0) befiz, "
                       "nvl(sum(case d.in_out when 2 then d.document_amount_curr end), 0) kifiz, "
                       "count(case d.in_out when 1 then 1 end) befiz_db, count(case d.in_out when 2 then 1 "
                       "end) kifiz_db "
                       "from cash_doc_cache d where ") +
            QLatin1String(kUnclosed),
        {{"desk", desk}});
    const QJsonObject last =
        firstRow(db,
                 QStringLiteral("select napsorszam, zaro_ossz from ny_zaro_rek where penz_hely_id = :desk "
                                "order by napsorszam desc, id desc limit 1"),
                 {{"desk", desk}});
    if (last.isEmpty()) {
        figures.insert(QStringLiteral("napsorszam"), 0);
        figures.insert(
            QStringLiteral("zaro_ossz"),
            firstRow(db,
                     QStringLiteral("select nvl(opening_value, 0) v from ptar_rogz where ptar_id = :desk"),
                     {{"desk", desk}})
                .value(QStringLiteral("v")));
    } else {
        figures.insert(QStringLiteral("napsorszam"), last.value(QStringLiteral("napsorszam")));
        figures.insert(QStringLiteral("zaro_ossz"), last.value(QStringLiteral("zaro_ossz")));
    }
    return figures;
}

// The closing takes in every document not closed yet. Refused when there is none, and
// when the amounts sent no longer match the documents (one was written meanwhile).
QJsonObject ccClose(Database &db, const ProcedureCall &call)
{
    const qint64 desk = integer(call.value("ppenz_hely_id"));
    if (firstRow(db, QStringLiteral("select 1 x from ptar_rogz where ptar_id = :desk and deleted is null"),
                 {{"desk", desk}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Nincs ilyen pénztár: %1").arg(desk), -20001);
    const QJsonObject f = ccFigures(db, desk);
    const double receipts = decimalNumber(f.value(QStringLiteral("befiz")));
    const double payments = decimalNumber(f.value(QStringLiteral("kifiz")));
    const double opening = decimalNumber(f.value(QStringLiteral("zaro_ossz")));
    const double closing = opening + receipts - payments;
    if (integer(f.value(QStringLiteral("befiz_db"))) + integer(f.value(QStringLiteral("kifiz_db"))) == 0)
        throw DatabaseError(QStringLiteral("ORA-20001: Nincs lezárandó bizonylat"), -20001);
    if (qAbs(decimalNumber(call.value("pzaro_ossz")) - closing) > 0.005 ||
        qAbs(decimalNumber(call.value("pindulo_ossz")) - opening) > 0.005)
        throw DatabaseError(
            QStringLiteral("ORA-20001: A pénztár forgalma megváltozott, a zárás adatai nem egyeznek"),
            -20001);
    const qint64 id = nextKey(db, "ny_zaro_rek", "id");
    inSavepoint(db, QStringLiteral("cash_desk_close"), [&] {
        execute(db,
                QStringLiteral(
                    "insert into ny_zaro_rek (id, penz_hely_id, napsorszam, datum, indulo_ossz, zaro_ossz, "
                    "ki_db, be_db, ki_ossz, be_ossz, kezelo) values (:id, :desk, :num, :day, :open, :close, "
                    ":kidb, :bedb, :ki, :be, (select displayname from users where user_id = :u))"),
                {{"id", id},
                 {"desk", desk},
                 {"num", integer(f.value(QStringLiteral("napsorszam"))) + 1},
                 {"day", ServerToday().toString(Qt::ISODate) + QStringLiteral(" 00:00:00")},
                 {"open", opening},
                 {"close", closing},
                 {"kidb", f.value(QStringLiteral("kifiz_db"))},
                 {"bedb", f.value(QStringLiteral("befiz_db"))},
                 {"ki", payments},
                 {"be", receipts},
                 {"u", call.userId}});
        execute(db,
                QStringLiteral("update cash_doc_cache set cash_reg_closing_id = :id, closed_flag = 'y' where "
                               "document_guid in (select d.document_guid from cash_doc_cache d where ") +
                    QLatin1String(kUnclosed) + u')',
                {{"id", id}, {"desk", desk}});
    });
    return QJsonObject{{QStringLiteral("pnyzid"), id}};
}

void setupCashClosing(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("cash_document.get_cash_closing_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(ccFigures(db, p.isEmpty() ? 0 : integer(p.at(0))));
                          });
    // A desk is closed only while nobody else is writing a document on it: the closing
    // window holds the desk's lock for the close.
    db.guardByRecordLock(QStringLiteral("pkg_cash_document.cash_desk_close"), QStringLiteral("PTAR_ROGZ"),
                         QStringLiteral("ppenz_hely_id"), true);
    db.registerProcedure(
        QStringLiteral("pkg_cash_document.cash_desk_close"), byData("the cash entry right; the desk's lock held by the session", {"penzt_felvitel"}), [](Database &d, const ProcedureCall &call) {
            if (!userHasRight(d, call.userId, QStringLiteral("penzt_felvitel")))
                throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a pénztár zárásához"), -20900);
            return ccClose(d, call);
        });
    // The opening amount of a desk: its closing record 0, written anew each time it changes.
    // The desk is one of the user's sites, the day an open one that is not before the desk's
    // own closings, the amount a finite one of 0 or more. The amount its record already
    // holds changes nothing: the opening window sends every desk, and the day a desk was
    // opened on stays. A desk once closed keeps its opening amount.
    db.registerProcedure(
        QStringLiteral("pkg_cash_document.cash_desk_open"),
        byData("the cash desks' upkeep right; the desk's site among the user's", {"penzt_torzs_karb"}),
        [](Database &d, const ProcedureCall &call) {
            if (!userHasRight(d, call.userId, QStringLiteral("penzt_torzs_karb")))
                throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a pénztár nyitó összegéhez"),
                                    -20900);
            const qint64 desk = integer(call.value("ppenz_hely_id"));
            const QJsonObject row = firstRow(
                d,
                QStringLiteral(
                    "select site_id, deviza from ptar_rogz where ptar_id = :desk and deleted is null"),
                {{"desk", desk}});
            if (row.isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20001: Nincs ilyen pénztár: %1").arg(desk), -20001);
            requireSite(d, call.userId, integer(row.value(QStringLiteral("site_id"))));
            const QString what = QStringLiteral("A pénztár nyitó összege");
            const int decimals = currencyDecimals(d, row.value(QStringLiteral("deviza")));
            const double opening =
                checkedMoney(call.value("pindulo_ossz"), what, MoneySign::NotNegative, decimals);
            const double closing =
                checkedMoney(call.value("pzaro_ossz"), what, MoneySign::NotNegative, decimals, true);
            QDate day = checkedDay(call.value("pdate"), QStringLiteral("A pénztár nyitó napja"), false);
            if (!day.isValid())
                day = ServerToday();
            refuseClosedDay(d, day);
            const QDate last =
                bookDay(firstRow(d,
                                 QStringLiteral("select max(datum) d from ny_zaro_rek where penz_hely_id = "
                                                ":desk and napsorszam > 0"),
                                 {{"desk", desk}})
                            .value(QStringLiteral("d")));
            if (last.isValid() && day < last)
                throw DatabaseError(
                    QStringLiteral("ORA-20100: A pénztár nyitó napja (%1) nem lehet a pénztár %2-i zárása "
                                   "előtt")
                        .arg(day.toString(Qt::ISODate), last.toString(Qt::ISODate)),
                    -20100);
            const QJsonValue current =
                firstRow(d,
                         QStringLiteral("select max(zaro_ossz) v from ny_zaro_rek where penz_hely_id = :desk and "
                                        "napsorszam = 0"),
                         {{"desk", desk}})
                    .value(QStringLiteral("v"));
            if (!current.isNull() && std::abs(decimalNumber(current) - closing) < 0.5 * std::pow(10.0, -decimals))
                return QJsonObject();
            // Once closed, the desk's documents and closings run from the opening it had: a new
            // amount would change the balance of every document since.
            const QJsonValue runsOn =
                current.isNull()
                    ? firstRow(d, QStringLiteral("select opening_value v from ptar_rogz where ptar_id = :desk"),
                               {{"desk", desk}})
                          .value(QStringLiteral("v"))
                    : current;
            if (last.isValid() && std::abs(decimalNumber(runsOn) - closing) >= 0.5 * std::pow(10.0, -decimals))
                throw DatabaseError(
                    QStringLiteral("ORA-20100: A pénztár nyitó összege nem változtatható: a pénztárnak már van "
                                   "zárása (%1)")
                        .arg(last.toString(Qt::ISODate)),
                    -20100);
            inSavepoint(d, QStringLiteral("cash_desk_open"), [&] {
                execute(
                    d,
                    QStringLiteral("delete from ny_zaro_rek where penz_hely_id = :desk and napsorszam = 0"),
                    {{"desk", desk}});
                execute(d,
                        QStringLiteral(
                            "insert into ny_zaro_rek (id, penz_hely_id, napsorszam, datum, indulo_ossz, "
                            "zaro_ossz, ki_db, be_db, ki_ossz, be_ossz, kezelo) values (:id, :desk, 0, :day, "
                            ":open, :close, 0, 0, 0, 0, (select displayname from users where user_id = :u))"),
                        {{"id", nextKey(d, "ny_zaro_rek", "id")},
                         {"desk", desk},
                         {"day", dayColumn(day)},
                         {"open", opening},
                         {"close", closing},
                         {"u", call.userId}});
                // The desk's balance starts from the same amount.
                execute(d,
                        QStringLiteral("update ptar_rogz set opening_value = :close where ptar_id = :desk"),
                        {{"close", closing}, {"desk", desk}});
            });
            return QJsonObject();
        });
    // A counted denomination of a closing; a count of 0 or less is not kept. The closing
    // window writes them after the close, under the closing's right.
    db.requireForCall(QStringLiteral("CIML_IR"), {{QStringLiteral("penzt_felvitel")}});
    db.registerProcedure(QStringLiteral("CIML_IR"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        if (integer(call.value("pct_db")) > 0)
            execute(d,
                    QStringLiteral(
                        "insert into cimlet (cimlet_id, ny_zaro_id, ct_db, osszeg, ct_id, kezelo) values "
                        "(:id, :closing, :pieces, :value, :ct, :u)"),
                    {{"id", nextKey(d, "cimlet", "cimlet_id")},
                     {"closing", integer(call.value("pny_zaro_id"))},
                     {"pieces", integer(call.value("pct_db"))},
                     {"value", decimalNumber(call.value("possz"))},
                     {"ct", integer(call.value("pct_id"))},
                     {"u", call.userId}});
        return QJsonObject();
    });
}

} // namespace

const AreaRegistration cashClosingArea("financecashclosing", &setupCashClosing);

} // namespace qiro::server
