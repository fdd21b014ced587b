// Voucher prefixes on the reference server: serials handed out to several sessions at
// once without gaps or repeats, and the prefix record's refusals.

#include "servertest.h"

#include <QSet>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using qiro::test::errorMessage;
using qiro::test::LoggedInTest;
using qiro::test::RpcTestClient;

QJsonObject outputsOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result")).toObject();
}

QJsonObject nextSerial(RpcTestClient &client, qint64 prefix, int year)
{
    return client.procedure(QStringLiteral("NEXT_SERIAL_NUMBER"),
                            QJsonArray{RpcTestClient::param(QStringLiteral("pprefix_id"), QStringLiteral("NUMBER"), prefix),
                                       RpcTestClient::param(QStringLiteral("pyear"), QStringLiteral("NUMBER"), year),
                                       RpcTestClient::param(QStringLiteral("pser"), QStringLiteral("NUMBER"),
                                                            QJsonValue(), QStringLiteral("OUT"))});
}

using PrefixesTest = LoggedInTest;

} // namespace

TEST_F(PrefixesTest, SerialsDrawnBySeveralSessionsAtOnceHaveNoGapsAndNoRepeats)
{
    constexpr int sessions = 6;
    constexpr int draws = 25;
    std::vector<std::vector<qint64>> got(sessions);
    std::vector<QString> errors(sessions);
    std::vector<std::thread> threads;
    const quint16 port = server.port();
    for (int s = 0; s < sessions; ++s) {
        threads.emplace_back([&, s] {
            RpcTestClient client(port);
            if (!client.login(s % 2 ? QStringLiteral("kissa") : QStringLiteral("admin"),
                              s % 2 ? QStringLiteral("secret") : QStringLiteral("admin"))) {
                errors[size_t(s)] = QStringLiteral("login failed");
                return;
            }
            for (int i = 0; i < draws; ++i) {
                const QJsonObject reply = nextSerial(client, 1, 2024);
                if (!errorMessage(reply).isEmpty()) {
                    errors[size_t(s)] = errorMessage(reply);
                    return;
                }
                got[size_t(s)].push_back(outputsOf(reply).value(QStringLiteral("pser")).toInteger());
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    std::vector<qint64> all;
    for (int s = 0; s < sessions; ++s) {
        EXPECT_EQ(errors[size_t(s)], QString()) << "session " << s;
        // Each session sees its own numbers rising.
        EXPECT_TRUE(std::is_sorted(got[size_t(s)].begin(), got[size_t(s)].end()));
        all.insert(all.end(), got[size_t(s)].begin(), got[size_t(s)].end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), size_t(sessions * draws));
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], qint64(i + 1)) << "gap or repeat at " << i;

    // Another year starts at 1 again; the first year goes on where it stopped.
    EXPECT_EQ(outputsOf(nextSerial(*client, 1, 2025)).value(QStringLiteral("pser")).toInteger(), 1);
    EXPECT_EQ(outputsOf(nextSerial(*client, 1, 2024)).value(QStringLiteral("pser")).toInteger(), sessions * draws + 1);
    // A deleted prefix hands out nothing.
    EXPECT_NE(errorMessage(nextSerial(*client, 9, 2024)), QString());
}

TEST_F(PrefixesTest, ThePrefixRecordRefusesADuplicateTextAndAnOverlongSerial)
{
    const auto write = [&](const char *procedure, qint64 id, const QString &prefix, int serLength) {
        QJsonArray params{RpcTestClient::param(QStringLiteral("pprefix"), QStringLiteral("CHAR"), prefix),
                          RpcTestClient::param(QStringLiteral("pgroup"), QStringLiteral("NUMBER"), 3),
                          RpcTestClient::param(QStringLiteral("pser_length"), QStringLiteral("NUMBER"), serLength),
                          RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"),
                                               QStringLiteral("Teszt számla")),
                          RpcTestClient::param(QStringLiteral("plang"), QStringLiteral("NUMBER"), 1),
                          RpcTestClient::param(QStringLiteral("psites"), QStringLiteral("CHAR"), QStringLiteral("1,2,")),
                          RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"),
                                               id ? QJsonValue(id) : QJsonValue(), QStringLiteral("INOUT"))};
        return client->procedure(QString::fromLatin1(procedure), params);
    };
    const QJsonObject created = write("INSERT_PREFIX", 0, QStringLiteral("tsz"), 6);
    ASSERT_EQ(errorMessage(created), QString());
    const qint64 id = outputsOf(created).value(QStringLiteral("pid")).toInteger();
    ASSERT_GT(id, 0);
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select prefix_value, ser_length, prefix_sites(prefix_id) sites, paramsname('PREFIX', 1, prefix_id) n "
                  "from prefix where prefix_id = %1")
                                       .arg(id))),
              QStringLiteral("[[\"TSZ\",6,\"1,2\",\"Teszt számla\"]]"));

    // The editor holds the prefix open while it changes it.
    ASSERT_EQ(errorMessage(client->call(
                  QStringLiteral("ClientSupportInterface.lock_record"),
                  QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("PREFIX")},
                                         {QStringLiteral("record_id"), QString::number(id)},
                                         {QStringLiteral("info"), QStringLiteral("TSZ")}}})),
              QString());
    const struct
    {
        const char *procedure;
        qint64 id;
        const char *prefix;
        int serLength;
        const char *error;
    } refused[] = {
        {"INSERT_PREFIX", 0, "Sz", 6, "ORA-20004"},     // another prefix's text in other letter case
        {"UPDATE_PREFIX", id, "rsz", 6, "ORA-20004"},   // a deleted prefix's text counts too
        {"UPDATE_PREFIX", id, "TSZ", 11, "ORA-20005"},  // more serial digits than a number holds
        {"INSERT_PREFIX", 0, "ABCDEFGHIJKLMNOPQRSTU", 6, "ORA-20006"},
    };
    for (const auto &r : refused) {
        const QString error = errorMessage(write(r.procedure, r.id, QString::fromLatin1(r.prefix), r.serLength));
        EXPECT_TRUE(error.contains(QLatin1String(r.error))) << r.prefix << ": " << error.toStdString();
    }
    // Only a user with the right edits prefixes.
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    EXPECT_TRUE(errorMessage(kissa.procedure(QStringLiteral("INSERT_PREFIX"),
                                             QJsonArray{RpcTestClient::param(QStringLiteral("pprefix"),
                                                                             QStringLiteral("CHAR"),
                                                                             QStringLiteral("KX"))}))
                    .contains(QLatin1String("prefix_editing")));
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select count(*) from prefix where upper(prefix_value) in "
                                                  "('SZ', 'RSZ', 'TSZ', 'KX', 'ABCDEFGHIJKLMNOPQRSTU')"))),
              QStringLiteral("[[3]]"));
}
