// The bank interest periods: a new period closes the open one the day before it starts;
// only the open period changes or goes, and when it goes the one before it is open again.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

[[noreturn]] void ipRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + message, -20900);
}

void ipRequireRight(Database &db, qint64 userId)
{
    if (!userHasRight(db, userId, QStringLiteral("account_mod_customer")) &&
        !userHasRight(db, userId, QStringLiteral("account_mod_supplier")))
        ipRefuse(QStringLiteral("Nincs joga a kamat karbantartásához"));
}

QDate ipDay(const QJsonValue &v)
{
    const QDate day = clientDate(text(v), QString());
    if (!day.isValid())
        ipRefuse(QStringLiteral("Hibás dátum: %1").arg(text(v)));
    return day;
}

QString ipText(const QDate &day)
{
    return day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

double ipPercent(const QJsonValue &v)
{
    const double percent = decimalNumber(v);
    if (percent == 0)
        ipRefuse(QStringLiteral("A kamat százaléka nem lehet 0"));
    return percent;
}

QJsonObject ipOpenPeriod(Database &db)
{
    return firstRow(db, QStringLiteral("select interest_id, date(date_from) date_from from bank_interest "
                                       "where date_to is null order by date_from desc limit 1"));
}

QDate ipLatestStart(Database &db, qint64 except)
{
    return QDate::fromString(
        text(firstRow(
                 db,
                 QStringLiteral("select max(date(date_from)) d from bank_interest where interest_id <> :id"),
                 {{"id", except}})
                 .value(QStringLiteral("d"))),
        Qt::ISODate);
}

void setupInterestPeriods(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("KAMAT_INS"), byData("a customer or supplier account's editing right", {"account_mod_customer", "account_mod_supplier"}), [](Database &d, const ProcedureCall &call) {
        ipRequireRight(d, call.userId);
        const QDate from = ipDay(call.value("pdattol"));
        const double percent = ipPercent(call.value("pszazalek"));
        const QDate latest = ipLatestStart(d, 0);
        if (latest.isValid() && from <= latest)
            ipRefuse(
                QStringLiteral("Az új időszak csak %1 után kezdődhet").arg(latest.toString(Qt::ISODate)));
        inSavepoint(d, QStringLiteral("kamat_ins"), [&] {
            execute(d, QStringLiteral("update bank_interest set date_to = :to where date_to is null"),
                    {{"to", ipText(from.addDays(-1))}});
            execute(
                d,
                QStringLiteral("insert into bank_interest (interest_id, date_from, date_to, interest) values "
                               "(:id, :from, null, :p)"),
                {{"id", nextKey(d, "bank_interest", "interest_id")}, {"from", ipText(from)}, {"p", percent}});
        });
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("KAMAT_UPD"), byData("a customer or supplier account's editing right", {"account_mod_customer", "account_mod_supplier"}), [](Database &d, const ProcedureCall &call) {
        ipRequireRight(d, call.userId);
        const qint64 id = integer(call.value("pID"));
        const QJsonObject open = ipOpenPeriod(d);
        if (open.isEmpty() || integer(open.value(QStringLiteral("interest_id"))) != id)
            ipRefuse(QStringLiteral("Lezárt kamat időszak nem módosítható"));
        const QDate from = ipDay(call.value("pdattol"));
        const double percent = ipPercent(call.value("pszazalek"));
        // It may move its start, but not to or before the start of the one before it.
        const QDate before = ipLatestStart(d, id);
        if (before.isValid() && from <= before)
            ipRefuse(QStringLiteral("Az időszak csak %1 után kezdődhet").arg(before.toString(Qt::ISODate)));
        inSavepoint(d, QStringLiteral("kamat_upd"), [&] {
            execute(d,
                    QStringLiteral(
                        "update bank_interest set date_to = :to where interest_id = (select interest_id "
                        "from bank_interest where interest_id <> :id order by date_from desc limit 1)"),
                    {{"to", ipText(from.addDays(-1))}, {"id", id}});
            execute(d,
                    QStringLiteral(
                        "update bank_interest set date_from = :from, interest = :p where interest_id = :id"),
                    {{"from", ipText(from)}, {"p", percent}, {"id", id}});
        });
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("KAMAT_DEL"), byData("a customer or supplier account's editing right", {"account_mod_customer", "account_mod_supplier"}), [](Database &d, const ProcedureCall &call) {
        ipRequireRight(d, call.userId);
        const qint64 id = integer(call.value("pID"));
        const QJsonObject open = ipOpenPeriod(d);
        if (open.isEmpty() || integer(open.value(QStringLiteral("interest_id"))) != id)
            ipRefuse(QStringLiteral("Lezárt kamat időszak nem törölhető"));
        inSavepoint(d, QStringLiteral("kamat_del"), [&] {
            execute(d, QStringLiteral("delete from bank_interest where interest_id = :id"), {{"id", id}});
            execute(d, QStringLiteral(
                           "update bank_interest set date_to = null where interest_id = (select interest_id "
                           "from bank_interest order by date_from desc limit 1)"));
        });
        return QJsonObject();
    });
}

} // namespace

const AreaRegistration interestPeriodsArea("financeinterestperiods", &setupInterestPeriods);

} // namespace qiro::server
