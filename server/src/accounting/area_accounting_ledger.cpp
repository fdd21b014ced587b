// The general ledger's settlements: the settled part of a posting line, the writing and
// removing of the links between a debit and a credit line of one account and one
// accounting customer, the settlement links the sites send to the tray, and the month close.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "ledgerlines.h"
#include "servererror.h"
#include "statementfunctions.h"
#include "trayprepost.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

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
    const double amount = checkedMoney(call.value("PKAPCSOLOOSSZEG"), call.name, MoneySign::Any, 2, true);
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
    refuseClosedDays(db,
                     QStringLiteral("select kapcsolo_rogzites from fkv_kiegyenlites where kapcsolo_id = :id"),
                     bindList({{"id", link}}));
    execute(db, QStringLiteral("delete from fkv_kiegyenlites where kapcsolo_id = :id"), {{"id", link}});
    return QJsonObject{{QStringLiteral("RESULT"), 0}};
}

// The posting lines of one side of a tray link on a customer or supplier account, posted
// and in force, the first with an open remainder first.
QList<QJsonObject> linkSideLines(Database &db, const QString &kind, const QString &site, const QString &id)
{
    static const QHash<QString, QString> columns{{QStringLiteral("S"), QStringLiteral("t_szlafej_id")},
                                                 {QStringLiteral("B"), QStringLiteral("t_btorzs_id")},
                                                 {QStringLiteral("P"), QStringLiteral("t_ptorzs_id")},
                                                 {QStringLiteral("E"), QStringLiteral("t_etorzs_id")},
                                                 {QStringLiteral("L"), QStringLiteral("t_befej_id")}};
    const QString column = columns.value(kind.trimmed().toUpper());
    if (column.isEmpty())
        return {};
    QList<QJsonObject> lines = OpenPartnerLines(db, column, site + u'.' + id);
    std::stable_partition(lines.begin(), lines.end(),
                          [](const QJsonObject &l) { return decimalNumber(l.value("rest")) > 0.001; });
    return lines;
}

// KAPCS_KIEGYENLITES: carries out a tray link as a settlement of the two documents' lines
// on their customer or supplier account. The outcome is the link's status: 'Y' with the
// settlement made, else what stands in the way: '0'/'1' no posted line of the initiating
// or receiving document, '2'/'3' that line settled already, '4' different accounts or
// customers, '5' the same side, '6' the two lines linked already. A closed link stays.
QJsonObject settleTrayLink(Database &db, const ProcedureCall &call)
{
    const qint64 trayLink = integer(call.value("pt_kapcso_id"));
    const QJsonObject link = firstRow(
        db, QStringLiteral("select status, t_kapcs_osszeg amount from talca_kapcsolo where t_kapcs_id = :id"),
        {{"id", trayLink}});
    if (link.isEmpty() || text(link.value("status")) == u"Y")
        return {};
    const QString site = text(call.value("pkts"));
    const QList<QJsonObject> first = linkSideLines(db, text(call.value("ptype1")), site, text(call.value("pbizid1")));
    const QList<QJsonObject> second = linkSideLines(db, text(call.value("ptype2")), site, text(call.value("pbizid2")));
    auto setStatus = [&](const char *status, const QJsonValue &settlement = QJsonValue()) {
        execute(db,
                QStringLiteral("update talca_kapcsolo set status = :s, kapcsolo_id = :k, error_str = null where "
                               "t_kapcs_id = :id"),
                {{"s", QString::fromLatin1(status)}, {"k", settlement}, {"id", trayLink}});
        return QJsonObject();
    };
    if (first.isEmpty())
        return setStatus("0");
    if (second.isEmpty())
        return setStatus("1");
    const QJsonObject a = first.at(0), b = second.at(0);
    if (text(a.value("fkv")) != text(b.value("fkv")) || integer(a.value("cim")) != integer(b.value("cim")))
        return setStatus("4");
    if (text(a.value("t_k")) == text(b.value("t_k")))
        return setStatus("5");
    const QJsonObject &debit = text(a.value("t_k")) == u"T" ? a : b;
    const QJsonObject &credit = text(a.value("t_k")) == u"T" ? b : a;
    if (!firstRow(db,
                  QStringLiteral("select 1 x from fkv_kiegyenlites where kont_id_tartozik = :t and kont_id_kovetel = "
                                 ":k and kapcsolo_status = 'E'"),
                  {{"t", debit.value("id")}, {"k", credit.value("id")}})
             .isEmpty())
        return setStatus("6");
    if (decimalNumber(a.value("rest")) <= 0.001)
        return setStatus("2");
    if (decimalNumber(b.value("rest")) <= 0.001)
        return setStatus("3");
    // Each line of the two documents up to what it still owes: a payment of an invoice of
    // two items settles both.
    const QList<qint64> made =
        SettleOpenLines(db, first, second, std::abs(decimalNumber(link.value("amount"))),
                        integer(firstRow(db, QStringLiteral("select get_ugyi_id() u from dual")).value("u")));
    if (made.isEmpty())
        return setStatus("2");
    return setStatus("Y", made.first());
}

// set_status_kapcs_kiegyenlites: invalidates a pending tray link ('D') or sends an
// invalidated one back to processing ('X'); a closed link and any other status are refused.
QJsonObject setTrayLinkStatus(Database &db, const ProcedureCall &call)
{
    const QString status = text(call.value("pstatus")).trimmed().toUpper();
    if (status != u"D" && status != u"X")
        throw DatabaseError(QStringLiteral("ORA-20951: Érvénytelen kapcsolat állapot: %1").arg(status), -20951);
    execute(db,
            QStringLiteral("update talca_kapcsolo set status = :s where t_kapcs_id = :id and status <> 'Y' and "
                           "kapcsolo_id is null"),
            {{"s", status}, {"id", call.value("pt_kapcso_id")}});
    return {};
}

// The month-close date (close date of type 6); empty when none is set.
QString monthCloseDate(Database &db)
{
    return text(firstRow(db, QStringLiteral("select substr(c_date, 1, 10) d from acc_close_date where type = 6"))
                    .value("d"));
}

void setMonthCloseDate(Database &db, const QString &day)
{
    execute(db,
            QStringLiteral("insert into acc_close_date (type, c_date, last_mode_d, k_ugyi_id) values (6, :d, sysdate, "
                           "get_ugyi_id()) on conflict (type) do update set c_date = excluded.c_date, last_mode_d = "
                           "excluded.last_mode_d, k_ugyi_id = excluded.k_ugyi_id"),
            {{"d", day + QStringLiteral(" 00:00:00")}});
    execute(db,
            QStringLiteral("insert into acc_close_date_log (id, type, c_date, last_mode_d, k_ugyi_id) values (:id, 6, "
                           ":d, sysdate, get_ugyi_id())"),
            {{"id", nextKey(db, "ACC_CLOSE_DATE_LOG", "id")}, {"d", day + QStringLiteral(" 00:00:00")}});
}

// fkv_havi_zaras: closes the months up to the day, which must lie after the last close;
// the close is an own miscellaneous head "C" + the day, and the month-close date moves to it.
QJsonObject closeMonth(Database &db, const ProcedureCall &call)
{
    const QString day = text(call.value("pclose_date")).left(10);
    if (QDate::fromString(day, Qt::ISODate).isNull())
        throw DatabaseError(QStringLiteral("ORA-20961: A zárási dátum hibás"), -20961);
    const QString last = monthCloseDate(db);
    if (!last.isEmpty() && day <= last)
        throw DatabaseError(QStringLiteral("ORA-20962: Erre a dátumra már van zárás: %1").arg(last), -20962);
    inSavepoint(db, QStringLiteral("month_close"), [&] {
        execute(db,
                QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, megjegyzes1, konyvdat, k_ugyi_id, "
                               "rogzitesiido) values (:id, :s, :m, :d, get_ugyi_id(), sysdate)"),
                {{"id", nextKey(db, "K_VEGYES_FEJ", "k_vegyes_fejid")},
                 {"s", QStringLiteral("C") + QString(day).remove(u'-')},
                 {"m", QStringLiteral("Havi zárás %1").arg(day.left(7).replace(u'-', u'.'))},
                 {"d", day + QStringLiteral(" 00:00:00")}});
        setMonthCloseDate(db, day);
    });
    return {};
}

// fkv_havi_zaras_del: removes the last close (its head must be a close booked on the
// month-close date) and moves the month-close date back to the day given; a revaluation
// head ("R") goes with its postings and leaves the close date.
QJsonObject deleteMonthClose(Database &db, const ProcedureCall &call)
{
    const QJsonObject head = firstRow(db,
                                      QStringLiteral("select substr(konyvdat, 1, 10) d, substr(sorszam, 1, 1) k from "
                                                     "k_vegyes_fej where k_vegyes_fejid = :id and (sorszam like 'C%' "
                                                     "or sorszam like 'R%')"),
                                      {{"id", call.value("pk_vegyes_fejid")}});
    if (!head.isEmpty() && text(head.value("k")) == u"R") {
        // A revaluation of a closed period stays with its postings.
        refuseClosedDay(db, QDate::fromString(text(head.value("d")), Qt::ISODate));
        inSavepoint(db, QStringLiteral("revaluation_del"), [&] {
            execute(db, QStringLiteral("delete from fkv_forgalom where k_vegyes_fejid = :id"),
                    {{"id", call.value("pk_vegyes_fejid")}});
            execute(db, QStringLiteral("delete from k_vegyes_fej where k_vegyes_fejid = :id"),
                    {{"id", call.value("pk_vegyes_fejid")}});
        });
        return {};
    }
    const QString back = text(call.value("pclose_date")).left(10);
    if (head.isEmpty() || text(head.value("d")) != monthCloseDate(db))
        throw DatabaseError(QStringLiteral("ORA-20963: Csak az utolsó zárás törölhető"), -20963);
    if (QDate::fromString(back, Qt::ISODate).isNull() || back >= text(head.value("d")))
        throw DatabaseError(QStringLiteral("ORA-20961: A zárási dátum hibás"), -20961);
    inSavepoint(db, QStringLiteral("month_close_del"), [&] {
        execute(db, QStringLiteral("delete from k_vegyes_fej where k_vegyes_fejid = :id"),
                {{"id", call.value("pk_vegyes_fejid")}});
        setMonthCloseDate(db, back);
    });
    return {};
}

QJsonValue textOrNull(const QJsonValue &v)
{
    const QString t = text(v).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// A revaluation head and its two posting lines (debit account, credit account; the sides
// swap for a negative difference).
qint64 writeRevaluation(Database &db, const QString &number, const QJsonValue &prefix, const QJsonValue &serial,
                        const QString &comment, const QString &day, const QString &iso, qint64 debit, qint64 credit,
                        double difference)
{
    const qint64 head = nextKey(db, "K_VEGYES_FEJ", "k_vegyes_fejid");
    execute(db,
            QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, prefix_value, p_sorszam, megjegyzes1, "
                           "konyvdat, iso, k_ugyi_id, rogzitesiido) values (:id, :s, :p, :n, :m, :d, :iso, "
                           "get_ugyi_id(), sysdate)"),
            {{"id", head}, {"s", number}, {"p", prefix}, {"n", serial}, {"m", comment},
             {"d", day + QStringLiteral(" 00:00:00")}, {"iso", iso}});
    if (std::abs(difference) < 0.005)
        return head;
    const qint64 first = difference > 0 ? debit : credit, second = difference > 0 ? credit : debit;
    // The revaluation is booked at once, by the session's accounting user.
    const QJsonObject now = firstRow(db, QStringLiteral("select sysdate d, get_ugyi_id() u"));
    for (const auto &[side, account] : {std::pair{"T", first}, std::pair{"K", second}})
        WriteLedgerLine(db, LedgerLines::Books,
                        {{QStringLiteral("kont_t_k"), QString::fromLatin1(side)},
                         {QStringLiteral("kont_bizszam"), number},
                         {QStringLiteral("kont_osszeg"), std::abs(difference)},
                         {QStringLiteral("kont_status"), QStringLiteral("K")},
                         {QStringLiteral("kont_megjegyzes"), comment},
                         {QStringLiteral("fkv_id"), account},
                         {QStringLiteral("dim1_kont_fkv_szam"),
                          firstRow(db, QStringLiteral("select fkv_szamlaszam from fokonyvi_karton where fkv_id = :f"),
                                   {{"f", account}})
                              .value(QStringLiteral("fkv_szamlaszam"))},
                         {QStringLiteral("dim2_kont_datum"), day + QStringLiteral(" 00:00:00")},
                         {QStringLiteral("bizonylattipus"), QStringLiteral("V")},
                         {QStringLiteral("k_vegyes_fejid"), head},
                         {QStringLiteral("iso_code"), iso},
                         {QStringLiteral("kont_kontirdat"), now.value(QStringLiteral("d"))},
                         {QStringLiteral("k_ugyi_id_kontirozo"), now.value(QStringLiteral("u"))}});
    return head;
}

// fkv_forgalom_atert: revalues the posted lines of a currency up to the day at the rate;
// the difference from their booked amounts is posted between the two accounts.
QJsonObject revalue(Database &db, const ProcedureCall &call)
{
    const QString day = text(call.value("pdate")).left(10);
    const QString iso = text(call.value("piso_code")).trimmed().toUpper();
    const double rate = decimalNumber(call.value("prate"));
    const qint64 debit = integer(call.value("pFKV_ID_T")), credit = integer(call.value("pFKV_ID_K"));
    if (QDate::fromString(day, Qt::ISODate).isNull() || iso.isEmpty() || !(rate > 0))
        throw DatabaseError(QStringLiteral("ORA-20965: Hiányzó dátum, devizanem vagy árfolyam"), -20965);
    refuseClosedDay(db, QDate::fromString(day, Qt::ISODate));
    for (qint64 account : {debit, credit})
        if (firstRow(db, QStringLiteral("select 1 x from fokonyvi_karton where fkv_id = :id and fkv_gyujtoszam <> 'Y'"),
                     {{"id", account}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20964: Hibás főkönyvi szám: %1").arg(account), -20964);
    const double difference = decimalNumber(
        firstRow(db,
                 QStringLiteral("select coalesce(sum(case when kont_t_k = 'T' then 1 else -1 end * (curr_value * :r - "
                                "kont_osszeg)), 0) d from fkv_forgalom where iso_code = :iso and curr_value is not null "
                                "and kont_status = 'K' and ki_javit is null and kit_javit is null and "
                                "substr(dim2_kont_datum, 1, 10) <= :day and k_vegyes_fejid is null"),
                 {{"r", rate}, {"iso", iso}, {"day", day}})
            .value("d"));
    inSavepoint(db, QStringLiteral("revaluation"), [&] {
        writeRevaluation(db, text(call.value("p_bizszam")), textOrNull(call.value("pprefix")),
                         call.value("psorsz"), text(call.value("pmegj")), day, iso, debit, credit, difference);
    });
    return {};
}

// fkv_forgalom_atert_storno: a revaluation reversed on the day by a new head whose lines
// swap the sides of the original ones.
QJsonObject reverseRevaluation(Database &db, const ProcedureCall &call)
{
    const QJsonObject head = firstRow(
        db, QStringLiteral("select sorszam, iso from k_vegyes_fej where k_vegyes_fejid = :id and sorszam like 'R%'"),
        {{"id", call.value("pid")}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20966: Csak átértékelés stornózható"), -20966);
    const QString day = text(call.value("pDATE")).left(10);
    if (QDate::fromString(day, Qt::ISODate).isNull())
        throw DatabaseError(QStringLiteral("ORA-20961: A dátum hibás"), -20961);
    refuseClosedDay(db, QDate::fromString(day, Qt::ISODate));
    const QList<QJsonObject> lines = select(
        db, QStringLiteral("select kont_t_k t_k, fkv_id f, kont_osszeg a from fkv_forgalom where k_vegyes_fejid = :id"),
        {{"id", call.value("pid")}});
    qint64 debit = 0, credit = 0;
    double amount = 0;
    for (const QJsonObject &l : lines) {
        // The original debit account takes the credit now.
        (text(l.value("t_k")) == u"T" ? credit : debit) = integer(l.value("f"));
        amount = decimalNumber(l.value("a"));
    }
    inSavepoint(db, QStringLiteral("revaluation_storno"), [&] {
        writeRevaluation(db, text(call.value("p_bizszam")), textOrNull(call.value("pprefix")),
                         call.value("psorsz"), QStringLiteral("Storno: %1").arg(text(head.value("sorszam"))), day,
                         text(head.value("iso")), debit, credit, lines.isEmpty() ? 0 : amount);
    });
    return {};
}

// fkv_forgalom_targyi_eredmeny: books the result of the fixed-asset cars of the period as
// an own miscellaneous head "T" + the period's end; the three accounts must be postable
// accounts of the chart.
QJsonObject bookFixedAssetCarResult(Database &db, const ProcedureCall &call)
{
    for (const char *account : {"fkv_tech", "fkv_nyereseg", "fkv_veszteseg"})
        if (firstRow(db,
                     QStringLiteral("select 1 x from fokonyvi_karton where fkv_id = :id and fkv_gyujtoszam <> 'Y' and "
                                    "nvl(fkv_torolt, 'N') <> 'Y'"),
                     {{"id", call.value(account)}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20964: Hibás főkönyvi szám: %1").arg(QLatin1String(account)),
                                -20964);
    const QString to = text(call.value("wdat_to")).left(10);
    refuseClosedDay(db, QDate::fromString(to, Qt::ISODate));
    execute(db,
            QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, megjegyzes1, megjegyzes2, konyvdat, "
                           "k_ugyi_id, rogzitesiido) values (:id, :s, :m, :p, :d, get_ugyi_id(), sysdate)"),
            {{"id", nextKey(db, "K_VEGYES_FEJ", "k_vegyes_fejid")},
             {"s", QStringLiteral("T") + QString(to).remove(u'-')},
             {"m", text(call.value("pmegj"))},
             {"p", text(call.value("wdat_from")).left(10) + QStringLiteral(" - ") + to},
             {"d", to + QStringLiteral(" 00:00:00")}});
    return {};
}

// GET_CIM_KIEGYENLITES(customer): what the active settlement links of the accounting
// customer's booked lines settle, so that a customer whose lines balance but were never
// paired still counts as one with settlements to open.
void registerCustomerSettledFunction(Database &db)
{
    RegisterStatementFunction(
        db, "GET_CIM_KIEGYENLITES", {1},
        QStringLiteral("select coalesce(sum(k.kapcsolo_osszeg), 0) from fkv_kiegyenlites k join "
                       "fkv_forgalom f on f.kont_id = k.kont_id_tartozik where "
                       "f.dim9_knyvcim_id = ?1 and f.kont_status = 'K' and k.kapcsolo_status = "
                       "'E'"));
}

void setupAccountingLedger(AppServer &server)
{
    Database &db = server.database();
    // GET_KIEGYENLITES(line[, date]): the settled part signed so that debit less credit plus
    // it is the line's signed open remainder; with a date only the links whose counter
    // line is posted on or before that day count.
    const QString settled = QStringLiteral(
        "coalesce((select sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k join fkv_forgalom c on c.kont_id = "
        "k.%1 where k.%2 = f.kont_id and k.kapcsolo_status = 'E' and (?2 is null or substr(c.dim2_kont_datum, 1, "
        "10) <= substr(?2, 1, 10))), 0)");
    RegisterStatementFunction(db, "GET_KIEGYENLITES", {1, 2},
                              QStringLiteral("select case f.kont_t_k when 'T' then -") +
                                  settled.arg(QStringLiteral("kont_id_kovetel"), QStringLiteral("kont_id_tartozik")) +
                                  QStringLiteral(" else ") +
                                  settled.arg(QStringLiteral("kont_id_tartozik"), QStringLiteral("kont_id_kovetel")) +
                                  QStringLiteral(" end from fkv_forgalom f where f.kont_id = ?1"));
    registerCustomerSettledFunction(db);
    db.registerProcedure(QStringLiteral("KIEGYEN.FELVESZ"), declaredWrites(), &addSettlement);
    db.registerProcedure(QStringLiteral("KIEGYEN.TOROL"), declaredWrites(), &removeSettlement);
    db.registerProcedure(QStringLiteral("KAPCS_KIEGYENLITES"), declaredWrites(), &settleTrayLink);
    db.registerProcedure(QStringLiteral("set_status_kapcs_kiegyenlites"), declaredWrites(), &setTrayLinkStatus);
    // acc_document.get_acc_jogc_list({type, bk_type}): the live titles of a document kind
    // and direction (a general title in either), with their automatic-booking flag.
    server.registerMethod(QStringLiteral("acc_document.get_acc_jogc_list"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const QString direction = text(memberOf(doc, QStringLiteral("bk_type"))).trimmed().toUpper();
        return db.executeQuery(
            QStringLiteral("select k_jogc_id, k_jogc_megnevezes, aut_books_flag, beki_tipus from k_jogcimek where "
                           "k_jogc_tipus = :t and torolt is null and (:b = '' or nvl(beki_tipus, 'M') in (:b, 'M')) "
                           "order by k_jogc_id"),
            bindList({{"t", text(memberOf(doc, QStringLiteral("type"))).trimmed().toUpper()}, {"b", direction}}));
    });
    // acc_document.upd_booking({id, flag}): a title's automatic-booking flag ("y" or none).
    server.registerMethod(QStringLiteral("acc_document.upd_booking"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const QString flag = text(memberOf(doc, QStringLiteral("flag"))).trimmed().toLower();
        execute(db, QStringLiteral("update k_jogcimek set aut_books_flag = :f where k_jogc_id = :id"),
                {{"f", flag == u"y" ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                 {"id", text(memberOf(doc, QStringLiteral("id")))}});
        return QJsonValue(true);
    });
    db.registerProcedure(QStringLiteral("fkv_havi_zaras"), declaredWrites(), &closeMonth);
    db.registerProcedure(QStringLiteral("fkv_forgalom_targyi_eredmeny"), declaredWrites(), &bookFixedAssetCarResult);
    db.registerProcedure(QStringLiteral("fkv_havi_zaras_del"), declaredWrites(), &deleteMonthClose);
    db.registerProcedure(QStringLiteral("fkv_forgalom_atert"), declaredWrites(), &revalue);
    db.registerProcedure(QStringLiteral("fkv_forgalom_atert_storno"), declaredWrites(), &reverseRevaluation);
    // ClientSupportInterface.get_currency_data(_, iso code): the currency's id and name.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_currency_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(firstRow(db,
                                                         QStringLiteral("select currency_id, iso_code, name from "
                                                                        "currency where upper(iso_code) = upper(:c) "
                                                                        "and deleted is null"),
                                                         {{"c", text(p.at(1))}}));
                          });
    const RightNeed edit{{QStringLiteral("konyvfunc_ugyfel_analitika_edit")}};
    const RightNeed close{{QStringLiteral("konyvfunc_fkv_nyitas")}};
    const RightNeed trayLinks{{QStringLiteral("konyvfunc_talca_kiegykapcs_edit")}};
    requireRightsFor(db, {{"KIEGYEN.FELVESZ", edit},
                          {"KIEGYEN.TOROL", edit},
                          {"KAPCS_KIEGYENLITES", trayLinks},
                          {"set_status_kapcs_kiegyenlites", trayLinks},
                          {"fkv_havi_zaras", close},
                          {"fkv_havi_zaras_del", close},
                          {"fkv_forgalom_atert", close},
                          {"fkv_forgalom_atert_storno", close},
                          {"acc_document.upd_booking", {{QStringLiteral("konyvfunc_jogcimek_edit")}}},
                          {"fkv_forgalom_targyi_eredmeny", {{QStringLiteral("konyvfunc_targyieszk_edit")}}}});
}

} // namespace

const AreaRegistration accountingLedgerArea("accounting_ledger", &setupAccountingLedger);

} // namespace qiro::server
