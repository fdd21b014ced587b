#pragma once
// Fixtures of the server tests: a reference server per test, with a fixed clock, and
// a client that has logged in.

#include "doorcheck.h"
#include "referenceserver.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace qiro::test {

inline const char *FixedClock = "2024-03-01 14:05:09";

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReferenceServer::Options options;
        options.socketListener = withSocket();
        options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(FixedClock)};
        server.start(options);
    }
    virtual bool withSocket() const { return false; }

    ReferenceServer server;
};

class LoggedInTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        client = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(client->login());
    }

    // The rows of a successful query reply, as compact JSON text.
    static QString rowsOf(const QJsonObject &reply)
    {
        return QString::fromUtf8(
            QJsonDocument(
                reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
                .toJson(QJsonDocument::Compact));
    }

    std::unique_ptr<RpcTestClient> client;
};

} // namespace qiro::test
