// Areas add their procedures and methods through a static registration.

#include "testpaths.h"
#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "schemadatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qiro::server;

namespace {

// Only the growth of this count means anything, since another server started in the same process
// may raise it too.
int setups = 0;

void setupEchoArea(AppServer &server)
{
    ++setups;
    // The procedure goes into the database of the server being set up, so each new server needs
    // its own registration.
    server.database().registerProcedure(
        QStringLiteral("test_area.echo"), anyUser(AnyUser::Lookup), [](Database &, const ProcedureCall &call) {
            return QJsonObject{{QStringLiteral("pOut"), call.find(QStringLiteral("pIn"))->value}};
        });
}

// Built during static initialisation, so the area is known before a test constructs its server.
const AreaRegistration echoArea("zz-test-echo", &setupEchoArea);

TEST(Areas, RegisteredAreaIsSetUpWithEveryServer)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir);
    const int before = setups;
    AppServer server(options);
    // Exactly one more: a skipped setup and a repeated one both fail.
    EXPECT_EQ(setups, before + 1);
    // Registered in lower case but called in upper case, so this passes only if the name lookup
    // ignores case.
    const QJsonObject out = server.database().executeProcedure(
        QStringLiteral("TEST_AREA.ECHO"),
        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("pIn")},
                               {QStringLiteral("kind"), QStringLiteral("CHAR")},
                               {QStringLiteral("inout"), QStringLiteral("IN")},
                               {QStringLiteral("value"), QStringLiteral("hello")}}},
        1);
    EXPECT_EQ(out.value(QStringLiteral("pOut")).toString(), QStringLiteral("hello"));
}

} // namespace
