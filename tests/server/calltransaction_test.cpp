// One call, one transaction: a call's statements stand or go back together, a reader
// sees a call whole or not at all, and a read of several statements reads one snapshot.

#include "servertest.h"

#include <QJsonDocument>

using namespace qiro::test;

namespace {

bool ctSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

int ctCount(RpcTestClient &client, const QString &sql)
{
    const QJsonObject reply = client.query(sql);
    return reply.value(QStringLiteral("result"))
        .toObject()
        .value(QStringLiteral("rows"))
        .toArray()
        .at(0)
        .toArray()
        .at(0)
        .toInt(-1);
}

QJsonObject ctConsent(int partner)
{
    return QJsonObject{{QStringLiteral("partner_id"), partner},
                       {QStringLiteral("controller_id"), 1},
                       {QStringLiteral("pdp_statement_exists"), QStringLiteral("Y")},
                       {QStringLiteral("pdp_licence_end_date"), QStringLiteral("2024-03-01 00:00:00")}};
}

class CallTransactionTest : public LoggedInTest
{
protected:
    void SetUp() override
    {
        LoggedInTest::SetUp();
        partner = PartnerId(server.port(), kKovacsJanos);
        ASSERT_GT(partner, 0);
        ASSERT_TRUE(ctSucceeded(client->seedSql(
            QStringLiteral("delete from customer_gdpr_data where partner_id = :p"),
            QJsonArray{RpcTestClient::param(QStringLiteral("p"), QStringLiteral("NUMBER"), partner)})));
    }
    int consentRows()
    {
        return ctCount(
            *client,
            QStringLiteral("select count(*) from customer_gdpr_data where partner_id = %1").arg(partner));
    }
    int partner = 0;
};

} // namespace

TEST_F(CallTransactionTest, EveryStatementOfACallRunsInItsOneTransaction)
{
    // Each of these runs many statements: before, each was a transaction (and, for a write,
    // a commit and a disk sync) of its own, and a reader between two of them saw half a call.
    const struct
    {
        const char *what;
        QString method;
        QJsonArray params;
    } cases[] = {
        {"a consent written",
         QStringLiteral("PartyInterface.write_customer_gdpr_data"),
         {ctConsent(partner)}},
        {"a record lock taken",
         QStringLiteral("ClientSupportInterface.lock_record"),
         {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("PARTNER")},
                      {QStringLiteral("record_id"), QString::number(partner)},
                      {QStringLiteral("info"), QStringLiteral("Teszt")}}}},
        {"the same lock taken again",
         QStringLiteral("ClientSupportInterface.lock_record"),
         {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("PARTNER")},
                      {QStringLiteral("record_id"), QString::number(partner)},
                      {QStringLiteral("info"), QStringLiteral("Teszt")}}}},
        {"the VAT list read (on the writer)",
         QStringLiteral("accounting.get_vat"),
         {QJsonObject{{QStringLiteral("dattol"), QStringLiteral("2024-01-01 00:00:00")},
                      {QStringLiteral("datig"), QStringLiteral("2024-12-31 00:00:00")}}}},
        {"the consents read (on a reader)",
         QStringLiteral("PartyInterface.get_customer_gdpr_data"),
         {QJsonObject{{QStringLiteral("partner_id"), partner}}, QJsonArray()}},
        {"a part's data read by its number (on a reader)",
         QStringLiteral("stock.get_article_datas"),
         {QJsonObject{{QStringLiteral("artnumber"), QStringLiteral("no such part")}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject reply = client->call(c.method, c.params);
        ASSERT_TRUE(ctSucceeded(reply)) << errorMessage(reply).toStdString();
        const QJsonObject last =
            client->call(QStringLiteral("test.last_call")).value(QStringLiteral("result")).toObject();
        ASSERT_EQ(last.value(QStringLiteral("method")).toString().toLower(), c.method.toLower());
        EXPECT_EQ(last.value(QStringLiteral("transactions")).toInt(-1), 1)
            << QJsonDocument(last).toJson().toStdString();
    }
}

TEST_F(CallTransactionTest, ACallThatFailsAfterItsWritesLeavesNothingOfThem)
{
    // The consent's row is inserted and filled, then the call fails before it ends.
    server.injectFault(QStringLiteral("fail_after"), 1, 0, QString(), 0,
                       QStringLiteral("write_customer_gdpr_data"));
    const QJsonObject failed =
        client->call(QStringLiteral("PartyInterface.write_customer_gdpr_data"), {ctConsent(partner)});
    ASSERT_FALSE(ctSucceeded(failed));
    EXPECT_EQ(consentRows(), 0);
    // The writer is in autocommit again: the next call's write stands on its own.
    const QJsonObject written =
        client->call(QStringLiteral("PartyInterface.write_customer_gdpr_data"), {ctConsent(partner)});
    ASSERT_TRUE(ctSucceeded(written)) << errorMessage(written).toStdString();
    EXPECT_EQ(consentRows(), 1);
}
