// The demo's invoicing users, on the demo as scripts/run makes it: the salesperson and the
// counter's cashier, whose jobs are the sales invoices, write an advance invoice on the
// sales advance prefix as they write any other sales invoice, and hold the right to cancel
// the invoices they write, as they may correct them.

#include "servertest.h"

#include <QDate>

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

// Dunakanyar Flotta Kft., a fleet customer of the demo.
constexpr int Buyer = 10002;

class DemoInvoicingRightsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        server->start(qiro::test::DemoAsRunMakesIt());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        admin = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(admin->login(QStringLiteral("admin"), server->adminPassword()));
    }
    QString value(const QString &sql)
    {
        const QJsonArray rows = admin->query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QStringLiteral("<none>")
                              : rows.first().toArray().first().toVariant().toString();
    }
    void exec(const QString &sql)
    {
        const QJsonObject reply = admin->seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }

    static ReferenceServer *server;
    std::unique_ptr<RpcTestClient> admin;
};

ReferenceServer *DemoInvoicingRightsTest::server = nullptr;

} // namespace

TEST_F(DemoInvoicingRightsTest, TheInvoicingUsersWriteAnAdvanceAndMayCancelWhatTheyWrite)
{
    const QString day = value(QStringLiteral("select substr(sysdate, 1, 10) from dual"));
    ASSERT_TRUE(QDate::fromString(day, Qt::ISODate).isValid()) << day.toStdString();
    int draftId = 97600;
    for (const char *user : {"kissa", "vargae"}) {
        SCOPED_TRACE(user);
        const QString name = QString::fromLatin1(user);
        const QString userId =
            value(QStringLiteral("select user_id from users where username = '%1'").arg(name));
        // A draft of the sales advance prefix, of one 27 % line of 10 000, made by the user.
        ++draftId;
        exec(QStringLiteral(
                 "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                 "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                 "values (%1, %2, %3, 'ESZ', '%4 00:00:00', '%4 00:00:00', '%4 00:00:00', '%4 00:00:00', "
                 "1, 1, 2, 1, '1')")
                 .arg(draftId)
                 .arg(userId)
                 .arg(Buyer)
                 .arg(day));
        exec(QStringLiteral(
                 "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                 "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate) values (%1, %2, 7, 1, "
                 "'Előleg', 1, 10000, 2700, 10000, 2700, 1, 27)")
                 .arg(draftId * 100 + 1)
                 .arg(draftId));
        const QString before = value(QStringLiteral("select count(*) from invoice where inv_type_id = 5"));
        RpcTestClient client(server->port());
        ASSERT_TRUE(client.login(name, qiro::test::DemoRunPassword()));
        const QJsonObject reply =
            client.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                        QJsonArray{QJsonObject{{QStringLiteral("pid"), draftId},
                                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_type_id = 5")).toInt(),
                  before.toInt() + 1);
        // Cancelling a sales invoice is the invoicing user's as its correction is.
        EXPECT_EQ(
            value(QStringLiteral("select count(*) from zsm_user_right where user_id = %1 and function_code = "
                                 "'inv_storno'")
                      .arg(userId)),
            QStringLiteral("1"));
    }
}
