// Every method and procedure the server registers says who may call it. The list of every
// name with its door is written beside the server (call-doors.txt); the case fails on a
// name without a door, on a right that neither the schema's function rights nor a window
// of the client names, on a door open to
// every user over a write whose right the area declares, on a data-dependent door that
// does not say on what, and on a call made before the log-in that is not one of the few
// below.

#include "appserver.h"
#include "arearows.h"
#include "calldoor.h"
#include "database.h"
#include "schemadatabase.h"
#include "servererror.h"
#include "testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace qiro::server;

namespace {

// The calls that work before the log-in, each with why it must.
const char *const cdBeforeLogin[] = {
    "serverinfo.get",                             // the server's information, read to find it
    "clientsupportinterface.check_session",       // whether a client's session still stands
    "servermanager.set_session_expires",          // the caller ends its own session
    "clientsupportinterface.authenticate",        // the log-in itself
    "securityinterface.change_zsm_password",      // a password change checks the old password
    "securityinterface.check_zsm_auth_token",     // a token log-in
    "securityinterface.check_zsm_kerb_user_name", // a Kerberos log-in
    "clientsupportinterface.get_init_data",       // the start-up data of the log-in dialog
    "systems.get",                                // the systems the log-in dialog offers
    "systems.get_global_conf_data",               // the installation settings it reads
    "trevix.insert_tvx",                          // an error report, also of a failed log-in
    "test.fault",                                 // test mode only
    "test.advance_clock",                         // test mode only
    "test.server_time",                           // test mode only
    "test.journal",                               // test mode only
};

TEST(CallDoors, EveryRegisteredNameSaysWhoMayCallIt)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    options.testMode = true;
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();

    QSet<QString> functionRights;
    for (const QJsonObject &row : select(db, QStringLiteral("select upper(function_code) f from zsm_function")))
        functionRights.insert(text(row.value(QStringLiteral("f"))));
    ASSERT_GT(functionRights.size(), 100);
    // The rights the client's windows ask count too: a few are asked there and by the
    // server's handlers, but not listed among the schema's function rights.
    const QRegularExpression asked(QStringLiteral(R"re(\b\w*Right\w*\(\s*QStringLiteral\("([^"]+)"\)|constexpr const char \w+\[\] = "([^"]+)";)re"));
    for (QDirIterator it(qiro::test::SourceFolder() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("rightnames.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(f.readAll());
        for (auto m = asked.globalMatch(source); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            functionRights.insert((one.captured(1).isEmpty() ? one.captured(2) : one.captured(1)).toUpper());
        }
    }
    QSet<QString> declaredWrites;
    for (const QString &call : db.callsWithRights())
        declaredWrites.insert(call.toUpper());
    QSet<QString> beforeLogin;
    for (const char *name : cdBeforeLogin)
        beforeLogin.insert(QString::fromLatin1(name));

    QStringList listing, wrong;
    std::map<QString, int> counts;
    const auto check = [&](const QString &kind, const QString &name, const CallDoor *door) {
        if (!door) {
            wrong << kind + u' ' + name + QStringLiteral(": no door");
            return;
        }
        const bool writes = declaredWrites.contains(name.toUpper());
        QString line = kind + u' ' + name + QStringLiteral(" -> ") + describeDoor(*door);
        if (writes)
            line += QStringLiteral(" [its writes declare a right]");
        listing << line;
        QString category;
        switch (door->kind) {
        case CallDoor::Kind::BeforeLogin:
            category = QStringLiteral("before login");
            if (!beforeLogin.contains(name.toLower()))
                wrong << line + QStringLiteral(": not a call of the log-in");
            break;
        case CallDoor::Kind::AnyUser:
            category = QStringLiteral("any user: ") + QLatin1String(anyUserName(door->reason));
            if (writes)
                wrong << line + QStringLiteral(": open to every user over a declared write");
            break;
        case CallDoor::Kind::Right:
            category = QStringLiteral("right");
            if (door->need.isEmpty() && !writes)
                wrong << line + QStringLiteral(": names no right and declares no write");
            break;
        case CallDoor::Kind::ByData:
            category = QStringLiteral("by data");
            if (door->why.trimmed().isEmpty())
                wrong << line + QStringLiteral(": does not say what the right depends on");
            break;
        }
        ++counts[kind + u' ' + category];
        for (const QStringList &group : door->need)
            for (const QString &right : group)
                // A right ending in "-" is a family the data completes ("W-RIP-" and the report).
                if (!functionRights.contains(right.toUpper()) && !right.endsWith(u'-'))
                    wrong << line + QStringLiteral(": no function right \"%1\"").arg(right);
    };
    const QStringList procedures = db.procedureNames();
    const QStringList methods = server.methodNames();
    for (const QString &name : procedures)
        check(QStringLiteral("procedure"), name, db.procedureDoor(name));
    for (const QString &name : methods)
        check(QStringLiteral("method"), name, server.methodDoor(name));
    EXPECT_GT(procedures.size(), 1000);
    EXPECT_GT(methods.size(), 600);

    // Every call of the log-in is still registered, so the list above holds no stale name.
    for (const QString &name : beforeLogin)
        EXPECT_TRUE(server.methodDoor(name)) << name.toStdString();

    listing.sort();
    QStringList summary;
    for (const auto &[category, n] : counts)
        summary << QStringLiteral("%1: %2").arg(category).arg(n);
    QFile out(QFileInfo(qiro::test::ServerExecutable()).absolutePath() + QStringLiteral("/call-doors.txt"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write((summary.join(u'\n') + QStringLiteral("\n\n") + listing.join(u'\n') + u'\n').toUtf8());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// A registration without a door does not compile; a wrapper over a method nobody registered
// would open a call without one, and the server refuses to start with it.
TEST(CallDoors, AWrapperNeedsARegisteredMethod)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    EXPECT_THROW(server.wrapMethod(QStringLiteral("nobody.registered_this"), [](RpcHandler before) { return before; }),
                 ServerError);
    EXPECT_EQ(server.methodDoor(QStringLiteral("nobody.registered_this")), nullptr);
}

} // namespace
