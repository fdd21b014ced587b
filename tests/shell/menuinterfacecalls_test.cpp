// The main menu's server-side commands: BYD's part price-list import started on the
// server as the user's job, and the remote-tools front end's address.

#include "shellfixture.h"

#include "controls/zcaptionctrls.h"

#include <QUrl>

using shelltest::ShellServerTest;

namespace {

QString firstCell(qiro::test::ReferenceServer &server, const QString &sql)
{
    qiro::test::RpcTestClient admin(server.port());
    // EXPECT rather than ASSERT, because ASSERT macros return void and cannot be used in a
    // function that returns a value; after a failed login the query is still sent.
    EXPECT_TRUE(admin.login());
    const QJsonArray rows =
        admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.at(0).toArray().at(0).toVariant().toString();
}

TEST_F(ShellServerTest, TheBydPartListImportStartsAJobOfTheUserOnTheServer)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Counted before the start, so the test compares the growth by one and does not depend on jobs
    // already in the table.
    const QString before =
        firstCell(server, QStringLiteral("select count(*) from server_job where job_name = 'BYD_PARTLIST'"));
    ASSERT_TRUE(dm.StartBydPartListImport());
    // Has to stop the test on a mismatch, since first() below must not be called on an empty list.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(), QStringLiteral("Az import a szerveren elindítva."));
    EXPECT_EQ(firstCell(server, QStringLiteral("select count(*) from server_job where job_name = 'BYD_PARTLIST'"))
                  .toInt(),
              before.toInt() + 1);
    // Jobs with equal creation times are ordered by their number; compared as text, "9" would come
    // before "10" in descending order.
    const QString options = firstCell(
        server, QStringLiteral("select options from server_job where job_name = 'BYD_PARTLIST' order by created desc, "
                               "cast(job_id as integer) desc"));
    EXPECT_TRUE(options.contains(QStringLiteral("\"dateformat\":\"yyyy.mm.dd\""))) << options.toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("\"full\":true"))) << options.toStdString();
}

TEST_F(ShellServerTest, ARefusedBydImportSaysWhyAndNotThatItStarted)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Set up after the login and before the import, so that the fault is in place when the import
    // makes its call.
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: BYD nem elérhető"), -20900,
                       QStringLiteral("getPartInfoList"));
    EXPECT_FALSE(dm.StartBydPartListImport());
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_NE(dialogs.texts.first(), QStringLiteral("Az import a szerveren elindítva."));
}

TEST_F(ShellServerTest, TheRemoteToolsAddressNeedsTheServersFrontEnd)
{
    Tdata_mod &dm = login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The reference server names no remote-tools front end.
    EXPECT_TRUE(dm.BuildTrevixFrontendUrl().isEmpty());
}

} // namespace
