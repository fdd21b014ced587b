// Which documents the importer's data-supply limitation covers, asked on the demo as
// scripts/run makes it: a document is asked for by its whole number (the deal card's own
// order number) or by its prefix alone (a repair order, a negotiation), and the answer
// follows the number's prefix in the importer's list.

#include "servertest.h"

namespace {

using qiro::test::DemoAsRunMakesIt;
using qiro::test::DemoRunPassword;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

class ImporterPdpPrefix : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new ReferenceServer;
        s_server->start(DemoAsRunMakesIt());
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    static ReferenceServer *s_server;
};

ReferenceServer *ImporterPdpPrefix::s_server = nullptr;

std::string asText(const QJsonValue &value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

TEST_F(ImporterPdpPrefix, ADocumentIsCoveredByItsNumbersPrefixInTheList)
{
    RpcTestClient client(s_server->port());
    ASSERT_TRUE(client.login(QStringLiteral("nagyb"), DemoRunPassword()));
    const struct
    {
        const char *sent;
        QJsonValue answer;
    } cases[] = {
        // A negotiation and a repair order ask by their prefix.
        {"TN", true},
        {"MU", true},
        {"mu", true},
        {"MSZ", false},
        // A deal card asks by its whole order number; the demo's new-vehicle deals are "UJ".
        {"UJ-2024-0117", true},
        {"UJ-2026-101", true},
        {"HV-2023-0042", false},
        // A whole repair-order or negotiation number, and one with its site's code.
        {"MU-2026/000091", true},
        {"TN/2024/1", true},
        {"GY:MU-2026/000091", true},
        // A longer prefix that begins with a listed one is another prefix.
        {"MUN", false},
        {"MUN-2026/000101", false},
        {"UJM-2026/000001", false},
        {"UGK-2026/0112", false},
        // The importer's own answer for a prefix it takes no data of.
        {"NDS", QStringLiteral("None")},
        {"NDS-2026/000001", QStringLiteral("None")},
        {"", false},
        {"-2026/1", false},
    };
    for (const auto &c : cases) {
        const QJsonObject reply =
            client.call(QStringLiteral("ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation"),
                        QJsonArray{QJsonObject{{QStringLiteral("prefix"), QString::fromLatin1(c.sent)}}});
        ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull())
            << c.sent << QJsonDocument(reply).toJson().constData();
        EXPECT_EQ(asText(reply.value(QStringLiteral("result"))), asText(c.answer)) << c.sent;
    }
}
