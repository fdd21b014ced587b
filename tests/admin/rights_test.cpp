// The server's rights model: effective rights from direct links, roles, user groups and
// their roles, with prohibitions on any path; enforcement of the result on the next
// call; and the refusals (duplicate login name, the last administrator), each leaving
// nothing half-written.

#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>

namespace {

using qiro::test::RpcTestClient;

// The tests use these ids without creating them, so they must match rows of the demo installation.
// The expected lists below follow from the functions noted beside each id; a changed demo link
// changes those expectations too.
const QString RoleClerk = QStringLiteral("2b7e1a40-0000-4000-8000-000000000010"); // customer_view, inv_edit
const QString RoleService = QStringLiteral("2b7e1a40-0000-4000-8000-000000000003"); // part_inf, customer_view
const QString GroupCash = QStringLiteral("5d0c3e10-0000-4000-8000-000000000001");   // inv_edit
const QString GroupService = QStringLiteral("5d0c3e10-0000-4000-8000-000000000002"); // role service

// Each test owns one reference server and one administrator client. Checks read the server's
// tables through the same client that made the changes, so a test sees the stored state and not
// just the reply.
class RightsTest : public ::testing::Test
{
protected:
    // Delegates to restart so that a table-driven test can return to the same starting state
    // between its cases.
    void SetUp() override { restart(); }
    // A fresh demo installation, the administrator logged in.
    void restart()
    {
        // The stop comes first because restart is also called while the server of SetUp or of the
        // previous case is still running.
        server.stop();
        server.start({});
        // The port is known only once the server has started, so the client is replaced here and
        // the one built for the previous server is dropped.
        admin = RpcTestClient(server.port());
        // A fatal assertion returns from this helper only. Reached through SetUp, a failed login
        // makes googletest skip the test body.
        ASSERT_TRUE(admin.login());
    }

    // Sends one procedure with its parameters in the given order and derives each type from the
    // JSON value. For example {"psm_user_id", 2} goes as NUMBER, while a role id or a login name
    // goes as CHAR. The reply comes back unchecked, so tests of refusals use this directly.
    QJsonObject call(RpcTestClient &client, const QString &procedure, const QList<QPair<QString, QJsonValue>> &params)
    {
        QJsonArray list;
        for (const auto &[name, value] : params)
            list.append(RpcTestClient::param(name, value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                             value));
        // The package prefix is added here, so callers give the bare procedure name. A procedure
        // outside the package, such as UPDATE_USER below, has to be called on the client itself.
        return client.procedure(QStringLiteral("ZSM_Core_Pck.") + procedure, list);
    }
    // For steps that must succeed. It is void because a fatal googletest assertion can stand only
    // in a function that returns nothing; the failure text names the procedure and the server's
    // message.
    void ok(const QString &procedure, const QList<QPair<QString, QJsonValue>> &params)
    {
        const QJsonObject reply = call(admin, procedure, params);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << procedure.toStdString() << ": " << qiro::test::errorMessage(reply).toStdString();
    }
    // Returns the first column of the result as text, so a count of 0 is compared with "0". A
    // reply without a result gives an empty list, because each missing level converts to an empty
    // object or array.
    QStringList column(const QString &sql)
    {
        QStringList out;
        const QJsonObject reply = admin.query(sql);
        for (const QJsonValue &row : reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
            out << row.toArray().at(0).toVariant().toString();
        return out;
    }
    // Sorted by the query, so the expected lists must be in the same order. The function ids come
    // back in upper case: a link to "inv_edit" is read here as "INV_EDIT".
    QStringList effective(int user)
    {
        return column(QStringLiteral("select function_id from zsm_effective_right where user_id = %1 order by 1").arg(user));
    }
    // A new user without links; its id.
    int newUser(const QString &login)
    {
        // The last block of the UID is the length of the login name padded to twelve digits:
        // "tesztelek" has 9 characters and gives 000000000009, "szaboa" gives 000000000006. Two
        // names of equal length on one server would therefore share a UID.
        ok(QStringLiteral("writeZSmUser"), {{"aUserUID", QStringLiteral("9a9a9a9a-0000-4000-8000-%1").arg(login.size(), 12, 10, QChar(u'0'))},
                                            {"aUserName", login},
                                            {"aPassword", QString()},
                                            {"aDisplayName", login.toUpper()},
                                            {"aEmail", QString()}});
        // The numeric id is looked up by login name, since the links need it and not the UID. With
        // no such row value(0) is empty and the result is 0, which the callers rule out with their
        // own assertion.
        return column(QStringLiteral("select user_id from zsm_user where user_username = '%1'").arg(login)).value(0).toInt();
    }

    // Declared before the client, so it is destroyed after it. The client's port 0 is replaced in
    // restart before the first call.
    qiro::test::ReferenceServer server;
    RpcTestClient admin{0};
};

// Runs a table of link sequences, each on a fresh installation, and compares the resulting
// effective rights. The first user is made only to learn the id that the steps of the table carry.
TEST_F(RightsTest, EffectiveRightsFromGroupsRolesAndProhibitions)
{
    const int u = newUser(QStringLiteral("tesztelek"));
    // Ids 1 to 3 belong to demo users these tests rely on, so the new user must lie beyond them
    // and start with no links of its own.
    ASSERT_GT(u, 3);
    using Step = std::function<void(int)>;
    // Builds a step without running it. The captures are copies because the step outlives the call
    // that made it; only the fixture is held by pointer. The id is already bound in the captured
    // values, so the step ignores its int argument.
    auto link = [this](const char *proc, const char *p1, QJsonValue v1, const char *p2, QJsonValue v2) {
        return Step([=, this](int) {
            ok(QString::fromLatin1(proc), {{QString::fromLatin1(p1), v1}, {QString::fromLatin1(p2), v2}});
        });
    };
    // Order matters inside steps, since the inverz procedures switch a link's state. In the last
    // case the direct grant becomes a prohibition and then a grant again, leaving INV_EDIT. In the
    // prohibited role case the cashiers' group gives INV_EDIT, but prohibiting the clerk role
    // removes both CUSTOMER_VIEW and INV_EDIT on every path, leaving nothing.
    const struct
    {
        const char *name;
        QList<Step> steps;
        QStringList expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"a direct function", {link("insert_user_function", "psm_user_id", u, "psm_function_id", "inv_edit")}, {"INV_EDIT"}},
        {"a role", {link("insert_user_functiongroup", "psm_user_id", u, "psm_functiongroup_id", RoleClerk)},
         {"CUSTOMER_VIEW", "INV_EDIT"}},
        {"a role with one function prohibited directly",
         {link("insert_user_functiongroup", "psm_user_id", u, "psm_functiongroup_id", RoleClerk),
          link("inverz_zsm_user_function", "psm_user_id", u, "psm_function_id", "inv_edit")},
         {"CUSTOMER_VIEW"}},
        {"a user group", {link("insert_user_usergroup", "psm_user_id", u, "psm_usergroup_id", GroupCash)}, {"INV_EDIT"}},
        {"a user group's role", {link("insert_user_usergroup", "psm_user_id", u, "psm_usergroup_id", GroupService)},
         {"CUSTOMER_VIEW", "PART_INF"}},
        {"a prohibited role takes its functions from every path",
         {link("insert_user_usergroup", "psm_user_id", u, "psm_usergroup_id", GroupCash),
          link("insert_user_functiongroup", "psm_user_id", u, "psm_functiongroup_id", RoleClerk),
          link("inverz_zsm_user_functiongroup", "psm_user_id", u, "psm_functiongroup_id", RoleClerk)},
         {}},
        {"a group's prohibition beats a direct grant",
         {link("insert_user_function", "psm_user_id", u, "psm_function_id", "part_inf"),
          link("insert_user_usergroup", "psm_user_id", u, "psm_usergroup_id", GroupCash),
          link("inverz_usergroup_function", "psm_usergroup_id", GroupCash, "psm_function_id", "part_inf")},
         {"INV_EDIT"}},
        {"a group's prohibited role",
         {link("insert_user_usergroup", "psm_user_id", u, "psm_usergroup_id", GroupService),
          link("insert_user_function", "psm_user_id", u, "psm_function_id", "inv_edit"),
          link("inverz_zsm_userg_functiong", "psm_usergroup_id", GroupService, "psm_functiongroup_id", RoleService)},
         {"INV_EDIT"}},
        {"prohibiting twice grants again",
         {link("insert_user_function", "psm_user_id", u, "psm_function_id", "inv_edit"),
          link("inverz_zsm_user_function", "psm_user_id", u, "psm_function_id", "inv_edit"),
          link("inverz_zsm_user_function", "psm_user_id", u, "psm_function_id", "inv_edit")},
         {"INV_EDIT"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new installation the links of earlier cases would add up and change the later
        // results.
        restart();
        // The steps were built with the id from the first server. A fresh installation must hand
        // out the same id again, otherwise the links would go to another user.
        ASSERT_EQ(newUser(QStringLiteral("tesztelek")), u);
        // The starting point must be empty, so that what is read after the steps comes from the
        // steps alone.
        ASSERT_EQ(effective(u), QStringList());
        for (const Step &s : c.steps)
            s(u);
        EXPECT_EQ(effective(u), c.expected);
    }
}

TEST_F(RightsTest, TheServerEnforcesTheRightOnTheNextCall)
{
    // This client logs in once, before any of the changes, and is used to the end. The different
    // answers it gets show that the right is judged at each call and not fixed at login.
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // Returns the error text of the call, empty when the server let it through. The same values
    // are written each time, so repeating it adds nothing new to the data.
    auto rename = [&kissa] {
        return qiro::test::errorMessage(kissa.procedure(
            QStringLiteral("UPDATE_USER"),
            {RpcTestClient::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), 5),
             RpcTestClient::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("Varga Zsófia"))}));
    };
    // The message must name the missing function, which tells a refusal for the right from a
    // failure of another kind.
    EXPECT_TRUE(rename().contains(QStringLiteral("a(z) \"Dolgozók / Felhasználók szerkesztése\" művelethez")));
    // Through a user group that holds the function.
    ok(QStringLiteral("insert_usergroup_function"), {{"psm_usergroup_id", GroupCash}, {"psm_function_id", "employers"}});
    ok(QStringLiteral("insert_user_usergroup"), {{"psm_user_id", 2}, {"psm_usergroup_id", GroupCash}});
    EXPECT_EQ(rename(), QString());
    // Prohibited for her alone.
    ok(QStringLiteral("inverz_zsm_user_function"), {{"psm_user_id", 2}, {"psm_function_id", "employers"}});
    // The group still grants the function; the direct prohibition wins over it on the very next
    // call.
    EXPECT_TRUE(rename().contains(QStringLiteral("a(z) \"Dolgozók / Felhasználók szerkesztése\" művelethez")));
    // Her own rights list of the next start-up follows.
    EXPECT_EQ(column(QStringLiteral("select count(*) from zsm_effective_right where user_id = 2 and function_id = 'EMPLOYERS'")),
              QStringList{"0"});
    // And she cannot give herself rights.
    const QJsonObject self = call(kissa, QStringLiteral("delete_user_function_d"), {{"psm_user_id", 2}, {"psm_function_id", "employers"}});
    // The call goes through her own client and not the administrator's, and it is refused for
    // lacking the right to edit rights, which is a different function from the one prohibited
    // above.
    EXPECT_TRUE(qiro::test::errorMessage(self).contains(QStringLiteral("a(z) \"Jogosultságok szerkesztése\" művelethez")));
}

// A user made in the rights editor works at the sites the worker register's site page gives
// his worker record (the record of his id), starting on its default one.
TEST_F(RightsTest, ANewUserWorksAtTheSitesHisWorkerRecordIsGiven)
{
    const int user = newUser(QStringLiteral("szaboa"));
    ASSERT_GT(user, 0);
    ok(QStringLiteral("resetZSmPassword"), {{"aUserUID", user}, {"aNewPassword", QStringLiteral("Tavasz2027")}});
    // The site is given first and then made the default. Both spellings of the site parameter are
    // sent, so one parameter list serves both procedures.
    for (const char *name : {"write_cus_link_site", "set_default_cus_link_site"}) {
        const QJsonObject reply = admin.procedure(
            QString::fromLatin1(name), {RpcTestClient::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), user),
                                        RpcTestClient::param(QStringLiteral("psite_id"), QStringLiteral("NUMBER"), 2),
                                        RpcTestClient::param(QStringLiteral("pSITE_ID"), QStringLiteral("NUMBER"), 2)});
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << name << ": " << qiro::test::errorMessage(reply).toStdString();
    }
    RpcTestClient szabo(server.port());
    // A password set by an administrator has to be changed by its user before it opens a session,
    // so this client changes it before anything else; 0 means the change was accepted.
    ASSERT_EQ(szabo.call(QStringLiteral("SecurityInterface.change_zsm_password"), {"szaboa", "Tavasz2027", "Nyar2027!"})
                  .value(QStringLiteral("result"))
                  .toVariant()
                  .toInt(),
              0);
    // This call carries the login name and password itself. No separate login is made, and the
    // later request for the sites runs on the same client.
    const QJsonObject init = szabo.call(QStringLiteral("ClientSupportInterface.get_init_data"),
                                        {QJsonValue(), QJsonArray{"szaboa", "Nyar2027!"}, QJsonArray{"DEMO-PC"}})
                                 .value(QStringLiteral("result"))
                                 .toObject();
    EXPECT_EQ(init.value(QStringLiteral("akt_site")).toInt(), 2);
    const QJsonArray sites = init.value(QStringLiteral("user_sites")).toObject().value(QStringLiteral("rows")).toArray();
    // One site only, the one given above. The size is asserted first because the next check reads
    // row 0.
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(sites.at(0).toArray().at(0).toInt(), 2);
    // And the server lets him work there.
    EXPECT_TRUE(qiro::test::errorMessage(szabo.call(QStringLiteral("ClientSupportInterface.get_user_sites"))).isEmpty());
}

TEST_F(RightsTest, RefusalsLeaveNothingHalfWritten)
{
    // Taken before the attempts, so that an added row or a changed login name shows up as a
    // difference in the same sorted query.
    const QStringList usersBefore = column(QStringLiteral("select user_username from zsm_user order by 1"));
    // A login name another user has (in any letter case).
    QJsonObject reply = call(admin, QStringLiteral("writeZSmUser"),
                             {{"aUserUID", QStringLiteral("7b7b7b7b-0000-4000-8000-000000000001")},
                              {"aUserName", QStringLiteral("KISSA")},
                              {"aPassword", QString()},
                              {"aDisplayName", QStringLiteral("Másik Anna")},
                              {"aEmail", QString()}});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("ORA-20924")));
    // The same rule on an existing user: user 3 tries to take the administrator's login name.
    reply = call(admin, QStringLiteral("writeZSmUser"),
                 {{"aUserUID", 3}, {"aUserName", QStringLiteral("admin")}, {"aPassword", QString()},
                  {"aDisplayName", QStringLiteral("Nagy Béla")}, {"aEmail", QString()}});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("ORA-20924")));
    EXPECT_EQ(column(QStringLiteral("select user_username from zsm_user order by 1")), usersBefore);
    // Saving a user under its own login name passes.
    ok(QStringLiteral("writeZSmUser"), {{"aUserUID", 3}, {"aUserName", QStringLiteral("nagyb")}, {"aPassword", QString()},
                                        {"aDisplayName", QStringLiteral("Nagy Béla")}, {"aEmail", QStringLiteral("nagyb@demo.example")}});

    // admin is the only holder of "rights": taking it, disabling or deleting admin is refused.
    const QList<QPair<QString, QList<QPair<QString, QJsonValue>>>> lastAdmin = {
        {QStringLiteral("delete_user_function"), {{"psm_user_id", 1}, {"psm_function_id", "rights"}}},
        {QStringLiteral("inverz_zsm_user_function"), {{"psm_user_id", 1}, {"psm_function_id", "rights"}}},
        {QStringLiteral("del_all_user_function_by_u"), {{"psm_user_id", 1}}},
        {QStringLiteral("del_all_user_function_by_f"), {{"psm_function_id", "rights"}}},
        {QStringLiteral("disableZSmUser"), {{"aUserUID", 1}}},
        {QStringLiteral("deleteZSmUser"), {{"aUserUID", 1}}},
    };
    // Each way of taking the last administrator's power is tried in turn on the same server. Every
    // refusal must leave the state intact, or the next row would start from a changed one.
    for (const auto &[proc, params] : lastAdmin) {
        SCOPED_TRACE(proc.toStdString());
        reply = call(admin, proc, params);
        EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("ORA-20921")))
            << qiro::test::errorMessage(reply).toStdString();
        // PART_INF is checked beside RIGHTS because a procedure that removes all links of the user
        // could drop the other functions before it is refused. Both must still be there, in sorted
        // order.
        EXPECT_EQ(column(QStringLiteral("select function_id from zsm_effective_right where user_id = 1 and "
                                        "function_id in ('RIGHTS', 'PART_INF') order by 1")),
                  (QStringList{"PART_INF", "RIGHTS"}));
        // The enabled flag and the deleted mark are read as one text. An empty deleted mark is
        // shown as "-", so an untouched account reads "Y/-".
        EXPECT_EQ(column(QStringLiteral("select user_enabled || '/' || nvl(user_deleted, '-') from zsm_user where user_id = 1")),
                  QStringList{"Y/-"});
    }
    // With a second administrator (through the hidden support role) the first may go.
    ok(QStringLiteral("insert_user_functiongroup"),
       {{"psm_user_id", 3}, {"psm_functiongroup_id", QStringLiteral("0092693c-ca29-8c77-6e05-0030a0a123ed")}});
    // The same call was refused in the table above. It passes now only because user 3 was given
    // the support role first, so the two calls must stay in this order.
    ok(QStringLiteral("delete_user_function"), {{"psm_user_id", 1}, {"psm_function_id", "rights"}});
    EXPECT_EQ(column(QStringLiteral("select count(*) from zsm_effective_right where user_id = 1 and function_id = 'RIGHTS'")),
              QStringList{"0"});
}

} // namespace
