// The demo as scripts/run makes it, as its users meet it. Its part groups are storable in every store where the demo's stock holds their
// parts, as the store check of a line asks it: a part issued, corrected or moved where it
// lies is never refused for its group. Asked as the service advisor whose parts issue it is.

#include "servertest.h"

#include <QJsonArray>

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

TEST(DemoStockGroups, EveryDemoPartsGroupIsStorableWhereThePartLies)
{
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    RpcTestClient advisor(server.port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword()));
    const QJsonObject lying = admin.query(
        QStringLiteral("select distinct s.art_id, s.stock_id, a.art_number from store s join article a on a.art_id = "
                       "s.art_id where a.artgroup_id between 101 and 104 and s.stock_id is not null and s.quantyty > 0 "
                       "order by s.stock_id, s.art_id"));
    ASSERT_TRUE(errorMessage(lying).isEmpty()) << errorMessage(lying).toStdString();
    const QJsonArray rows = lying.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    QStringList stores, refused;
    for (const QJsonValue &row : rows) {
        const QJsonArray cells = row.toArray();
        const QString where = cells.at(2).toString() + QLatin1Char('@') + QString::number(cells.at(1).toInt());
        if (!stores.contains(QString::number(cells.at(1).toInt())))
            stores << QString::number(cells.at(1).toInt());
        const QJsonObject reply = advisor.procedure(
            QStringLiteral("match_artgroup_stock"),
            {RpcTestClient::param(QStringLiteral("part_id"), QStringLiteral("NUMBER"), cells.at(0).toInt()),
             RpcTestClient::param(QStringLiteral("pstock_id"), QStringLiteral("NUMBER"), cells.at(1).toInt()),
             RpcTestClient::param(QStringLiteral("res"), QStringLiteral("CHAR"), QJsonValue(), QStringLiteral("OUT")),
             RpcTestClient::param(QStringLiteral("pargroup_code"), QStringLiteral("CHAR"), QJsonValue(),
                                  QStringLiteral("OUT"))});
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << where.toStdString() << ": " << errorMessage(reply).toStdString();
        const QJsonValue result = reply.value(QStringLiteral("result"));
        const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        QString fits;
        for (auto it = outputs.begin(); it != outputs.end(); ++it)
            if (it.key().compare(QLatin1String("res"), Qt::CaseInsensitive) == 0)
                fits = it.value().toString();
        if (fits.isEmpty())
            refused << where;
    }
    // Both demo stores hold parts of the groups: the check reaches beyond the main store.
    EXPECT_GE(stores.size(), 2) << stores.join(u',').toStdString();
    EXPECT_TRUE(refused.isEmpty()) << refused.join(u' ').toStdString();
}

} // namespace

namespace {

// The demo's statement under entry lies in the open year: after every close of the books,
// their modules' close window and the last ledger year closed, so that the cashier may add
// its items.
TEST(DemoOpenStatement, TheStatementUnderEntryLiesAfterEveryClose)
{
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QJsonObject reply = admin.query(QStringLiteral(
        "select h.bankfej_bizszama || ' ' || substr(h.bankfej_datum, 1, 10) || ' <= ' || c.d from bank_fej_rogz_temp h, "
        "(select max(d) d from (select substr(c_date, 1, 10) d from acc_close_date union all select substr(c_date, 1, "
        "10) from acc_module_close_date union all select max(ev) || '-12-31' from acc_year where status = 'Z')) c "
        "where substr(h.bankfej_datum, 1, 10) <= c.d"));
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const QJsonArray closed = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    QStringList shown;
    for (const QJsonValue &row : closed)
        shown << row.toArray().at(0).toString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QStringLiteral("; ")).toStdString();
    const QJsonObject kept = admin.query(QStringLiteral("select count(*) from bank_fej_rogz_temp"));
    EXPECT_GE(kept.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().at(0).toArray().at(0).toInt(), 1);
}

} // namespace
