// A write is taken once: a call whose reply was lost after its commit is sent again with
// the same request id, and the server answers it with its first reply instead of
// writing again.

#include "cashdraft.h"
#include "servertest.h"

using namespace qiro::test;

namespace {

bool riSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

class RequestIdTest : public LoggedInTest
{
protected:
    QString value(const QString &sql)
    {
        const QJsonArray rows = client->query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
};

} // namespace

TEST_F(RequestIdTest, AWriteWhoseReplyWasLostIsAnsweredAgainAndWrittenOnce)
{
    const struct
    {
        const char *what;
        QString method;
        std::function<QJsonArray()> params;
        QString written; // a query of what the write leaves
    } cases[] = {
        {"a client SQL write", QStringLiteral("db.execute_sql"),
         [] {
             return QJsonArray{
                 QStringLiteral("update demo_currency set name = name || '*' where code = 'HUF'"),
                 QJsonArray(), QStringLiteral("default")};
         },
         QStringLiteral("select name from demo_currency where code = 'HUF'")},
        {"a cash payment written from its draft", QStringLiteral("cash_document.write_cash_document"),
         [this] { return QJsonArray{WriteCashDraft(*client, 1, QStringLiteral("J"), 1500)}; },
         QStringLiteral("select count(*) from cash_doc_cache where ptar_id = 1")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = value(c.written);
        const QJsonArray params = c.params();
        client->setRequestId("lost-" + QByteArray::number(++n));
        server.injectFault(QStringLiteral("drop_after"), 1, 0, QString(), 0, c.method);
        const QJsonObject lost = client->call(c.method, params);
        ASSERT_TRUE(lost.value(QStringLiteral("dropped")).toBool()) << "the reply was to be lost";
        const QString afterOne = value(c.written);
        ASSERT_NE(afterOne, before) << "the lost call ran and committed";
        const QJsonObject again = client->call(c.method, params);
        EXPECT_TRUE(riSucceeded(again)) << errorMessage(again).toStdString();
        EXPECT_EQ(value(c.written).toStdString(), afterOne.toStdString()) << "the resend wrote again";
        client->setRequestId(QByteArray());
    }
}

TEST_F(RequestIdTest, TheSameIdOnAnotherCallOrAnotherUserRunsIt)
{
    const QString name = QStringLiteral("select name from demo_currency where code = 'HUF'");
    const QString before = value(name);
    const auto append = [](const char *mark) {
        return QJsonArray{QStringLiteral("update demo_currency set name = name || '%1' where code = 'HUF'")
                              .arg(QLatin1String(mark)),
                          QJsonArray(), QStringLiteral("default")};
    };
    client->setRequestId("same-id");
    ASSERT_TRUE(riSucceeded(client->call(QStringLiteral("db.execute_sql"), append("a"))));
    ASSERT_TRUE(riSucceeded(client->call(QStringLiteral("db.execute_sql"), append("b"))));
    // Another user's call is never answered with this user's reply.
    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    other.setRequestId("same-id");
    const QJsonObject others = other.call(QStringLiteral("db.execute_sql"), append("b"));
    client->setRequestId(QByteArray());
    const QString after = value(name);
    if (riSucceeded(others)) {
        EXPECT_EQ(after, before + QStringLiteral("abb"));
    } else {
        EXPECT_EQ(after, before + QStringLiteral("ab"));
        EXPECT_FALSE(errorMessage(others).isEmpty());
    }
}
