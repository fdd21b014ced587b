// current_accounting.get_account_interest: the late invoices of one customer split into
// interest periods by the bank's rates. A period row starts the day before its rate starts
// (the deadline for the first), so that its days are its end less its start; an invoice
// paid in full ends on its last settlement, an open one today.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QDate>
#include <QJsonArray>
#include <QStringList>

namespace qiro::server {

namespace {

QDate liDay(const QJsonValue &v)
{
    return QDate::fromString(text(v).left(10), Qt::ISODate);
}

QJsonValue liInterest(Database &db, const QJsonObject &doc)
{
    const qint64 customer = integer(memberOf(doc, QStringLiteral("akt_cus")));
    const qint64 state = integer(memberOf(doc, QStringLiteral("kif"))); // 0 paid, 1 all, 2 open
    const QDate today = liDay(firstRow(db, QStringLiteral("select sysdate d from dual")).value(QStringLiteral("d")));
    const QList<QJsonObject> rates =
        select(db, QStringLiteral("select date(date_from) f, date(date_to) t, interest from bank_interest "
                                  "order by date_from"));
    const QList<QJsonObject> invoices = select(
        db,
        QStringLiteral("select a.customer_id, a.document_number bsz, a.cus_debit_amount szla_ert, "
                       "date(a.payment_deadline_date) deadline, "
                       "nvl((select sum(r.amount) from customer_account_relation r where r.acc_guid_1 = a.guid or "
                       "r.acc_guid_2 = a.guid), 0) settled, "
                       "(select date(max(r.relation_date)) from customer_account_relation r where r.acc_guid_1 = "
                       "a.guid or r.acc_guid_2 = a.guid) paid "
                       "from customer_account a where a.customer_id = :c and a.customer_account_type_id = 1 and "
                       "a.cus_debit_amount > 0 and a.payment_deadline_date is not null "
                       "order by a.document_number"),
        {{"c", customer}});
    // The rows go back as a query result of bound values, typed as the client reads them.
    QStringList selects;
    QJsonArray binds;
    const auto bind = [&](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        return u':' + name;
    };
    for (const QJsonObject &inv : invoices) {
        const double gross = decimalNumber(inv.value(QStringLiteral("szla_ert")));
        const double open = gross - decimalNumber(inv.value(QStringLiteral("settled")));
        const bool paid = open <= 0.005;
        if ((state == 0 && !paid) || (state == 2 && paid))
            continue;
        const QDate deadline = liDay(inv.value(QStringLiteral("deadline")));
        const QDate end = paid ? liDay(inv.value(QStringLiteral("paid"))) : today;
        if (!deadline.isValid() || !end.isValid() || end <= deadline)
            continue;
        const double base = paid ? gross : open;
        for (const QJsonObject &rate : rates) {
            const QDate from = liDay(rate.value(QStringLiteral("f")));
            const QDate to = liDay(rate.value(QStringLiteral("t")));
            const QDate start = qMax(deadline, from.addDays(-1));
            const QDate stop = to.isValid() ? qMin(end, to) : end;
            if (stop <= start)
                continue;
            const QString n = QString::number(selects.size());
            selects << QStringLiteral("select %1 customer_id, %2 bsz, %3 szla_ert, %4 payment_deadline_date, "
                                      "%5 date_to, %6 bank_ert, %7 interest")
                           .arg(bind(QStringLiteral("c") + n, inv.value(QStringLiteral("customer_id"))),
                                bind(QStringLiteral("b") + n, inv.value(QStringLiteral("bsz"))),
                                bind(QStringLiteral("g") + n, gross),
                                bind(QStringLiteral("d") + n, start.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")),
                                bind(QStringLiteral("t") + n, stop.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")),
                                bind(QStringLiteral("e") + n, base),
                                bind(QStringLiteral("i") + n, rate.value(QStringLiteral("interest"))));
        }
    }
    if (selects.isEmpty())
        selects << QStringLiteral("select null customer_id, null bsz, null szla_ert, null payment_deadline_date, "
                                  "null date_to, null bank_ert, null interest from dual where 1 = 0");
    return db.executeQuery(selects.join(QStringLiteral(" union all ")), binds);
}

void setupLateInterest(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("current_accounting.get_account_interest"), anyRightOf({"account_query_customer", "account_query_customer_all", "account_mod_customer"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId,
                                              {QStringLiteral("account_query_customer"),
                                               QStringLiteral("account_query_customer_all"),
                                               QStringLiteral("account_mod_customer")});
                              return liInterest(db, p.isEmpty() ? QJsonObject() : p.at(0).toObject());
                          });
}

} // namespace

const AreaRegistration lateInterestArea("financelateinterest", &setupLateInterest);

} // namespace qiro::server
