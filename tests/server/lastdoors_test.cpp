// The last calls every logged-in user could make, each now behind the door of the windows
// that make it, tried on the demo as scripts/run makes it over the real transport: a
// refused call changes none of the tables it would write, and the user whose job it is
// still goes through.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace qiro::test;

namespace {

class LastDoorsTest : public DemoUsersTest
{
protected:
    QByteArray checksum(const QStringList &tables) { return TablesChecksum(server.databaseFile(), tables); }

    // kissa with the one right of the drafts' windows she holds (the invoices') withdrawn:
    // a user whose windows write no voucher draft.
    std::unique_ptr<RpcTestClient> userWithoutDraftWindows()
    {
        auto admin = login(QStringLiteral("admin"));
        if (!admin || !errorMessage(admin->seedSql(QStringLiteral(
                                        "insert into zsm_user_function_d (sm_user_id, sm_function_id) values (2, "
                                        "'inv_edit')")))
                           .isEmpty())
            return nullptr;
        return login(QStringLiteral("kissa"));
    }
};

// A session removes the shortcuts of the terminal it logged in from, never another
// workstation's, whatever terminal the request names: its user's own, and the terminal's
// shared ones (owner 0, the installation's) only under the system parameters' right.
TEST_F(LastDoorsTest, ASessionRemovesOnlyItsOwnTerminalsShortcuts)
{
    auto admin = login(QStringLiteral("admin"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(admin && kissa);
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral(
                  "insert into user_profile (section, profile_key, owner, terminal_id, value_type, str_value) "
                  "values ('SHORTCUTS', 'mi_probe', 2, 7, 'S', 'Ctrl+J'), ('SHORTCUTS', 'mi_probe', 2, 8, 'S', "
                  "'Ctrl+J'), ('SHORTCUTS', 'mi_probe', 0, 7, 'S', 'Ctrl+K')")))
                  .toStdString(),
              "");
    const QStringList tables{QStringLiteral("user_profile")};
    const auto shortcuts = [&](int terminal, int owner) {
        return admin
            ->query(QStringLiteral("select count(*) n from user_profile where terminal_id = %1 and owner = %2 and "
                                   "upper(section) = 'SHORTCUTS'")
                        .arg(terminal)
                        .arg(owner))
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0)
            .toInt();
    };
    ASSERT_EQ(shortcuts(8, 2), 1);
    const auto drop = [](RpcTestClient &client, int terminal) {
        return client.procedure(QStringLiteral("delete_shortcuts"), {CallParam("pterminal_id", terminal)});
    };
    const auto fromDemoPc = [](RpcTestClient &client) {
        return client.call(QStringLiteral("ClientSupportInterface.get_init_data"),
                           {QJsonValue(), QJsonArray{}, QJsonArray{QStringLiteral("DEMO-PC")}});
    };

    // Logged in without a workstation of the register: no terminal is the session's.
    const QByteArray before = checksum(tables);
    EXPECT_NE(ReplyErrorCode(drop(*kissa, 7)), 0);
    // From DEMO-PC (terminal 7): the cash desk's terminal 8 is another's.
    const QJsonObject init = fromDemoPc(*kissa);
    ASSERT_FALSE(init.contains(QStringLiteral("error")) && !init.value(QStringLiteral("error")).isNull())
        << errorMessage(init).toStdString();
    const QJsonObject other = drop(*kissa, 8);
    EXPECT_EQ(ReplyErrorCode(other), -20952) << errorMessage(other).toStdString();
    EXPECT_EQ(checksum(tables), before);

    const QJsonObject own = drop(*kissa, 7);
    EXPECT_EQ(errorMessage(own).toStdString(), "");
    EXPECT_EQ(shortcuts(7, 2), 0);
    EXPECT_EQ(shortcuts(7, 0), 1);
    EXPECT_EQ(shortcuts(8, 2), 1);
    // The administrator clears the terminal's shared ones too.
    const QJsonObject adminInit = fromDemoPc(*admin);
    ASSERT_FALSE(adminInit.contains(QStringLiteral("error")) && !adminInit.value(QStringLiteral("error")).isNull())
        << errorMessage(adminInit).toStdString();
    EXPECT_EQ(errorMessage(drop(*admin, 7)).toStdString(), "");
    EXPECT_EQ(shortcuts(7, 0), 0);
    EXPECT_EQ(shortcuts(8, 2), 1);
}

// A workstation's connection measurement is written to its own terminal only: a session that
// logged in from no terminal of the register writes none, one from DEMO-PC (7) only its own.
TEST_F(LastDoorsTest, AConnectionMeasurementIsWrittenOnlyToTheSessionsOwnTerminal)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QStringList tables{QStringLiteral("terminal")};
    const auto measure = [&](int terminal) {
        return kissa->call(QStringLiteral("ClientSupportInterface.write_httptest_to_terminal"), {terminal, 1.5});
    };
    const QByteArray before = checksum(tables);
    for (int terminal : {7, 8})
        EXPECT_NE(ReplyErrorCode(measure(terminal)), 0) << terminal;
    EXPECT_EQ(checksum(tables), before);
    const QJsonObject init = kissa->call(QStringLiteral("ClientSupportInterface.get_init_data"),
                                         {QJsonValue(), QJsonArray{}, QJsonArray{QStringLiteral("DEMO-PC")}});
    ASSERT_FALSE(init.contains(QStringLiteral("error")) && !init.value(QStringLiteral("error")).isNull())
        << errorMessage(init).toStdString();
    EXPECT_NE(ReplyErrorCode(measure(8)), 0);
    EXPECT_EQ(checksum(tables), before);
    EXPECT_EQ(errorMessage(measure(7)).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
}

// A voucher's draft is written, taken over and dropped under the rights of the windows
// that write drafts: a user with none of them touches no draft, by procedure or by client
// SQL; a holder (nagyb, the repair orders' and stock vouchers' user) still does.
TEST_F(LastDoorsTest, DraftsAskTheRightsOfTheWindowsThatWriteThem)
{
    auto kissa = userWithoutDraftWindows();
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(kissa && nagyb);
    const QStringList tables{QStringLiteral("move_temp_head"), QStringLiteral("move_temp_item"),
                             QStringLiteral("move_temp_memo"), QStringLiteral("buyer_order")};
    const QByteArray before = checksum(tables);
    struct Call
    {
        const char *procedure;
        QJsonArray params;
    };
    // On the draft of the user `user` (its head and two of its lines).
    const auto calls = [](int user, int head, int item, int other) {
        return QList<Call>{
            {"INSERT_MOVE_TEMP_HEAD", {CallParam("pusr_id", user)}},
            {"UPDATE_MOVE_TEMP_HEAD", {CallParam("tempid", head), CallParam("pinv_brutto", 5)}},
            {"INSERT_MOVE_TEMP_ITEM", {CallParam("pTEMP_HEAD_ID", head), CallParam("ptemptype_id", 1),
                                       CallParam("part_id", 2), CallParam("pquantity", 1)}},
            {"UPDATE_MOVE_TEMP_ITEM", {CallParam("tempid", item), CallParam("pquantity", 4)}},
            {"UPDATE_MOVE_TEMP_ITEM1", {CallParam("tempid", item), CallParam("pquantity", 4)}},
            {"delete_move_temp_item", {CallParam("ptemp_id", other)}},
            {"DELETEMOVETEMP", {CallParam("tempid", head)}},
        };
    };
    // kissa's own draft of the demo.
    const QList<Call> procedures = calls(2, 1, 1, 3);
    for (const auto &c : procedures) {
        const QJsonObject reply = kissa->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.procedure;
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String("voucher_edit"))) << c.procedure << ": "
                                                                                << errorMessage(reply).toStdString();
    }
    for (const char *sql : {"update move_temp_head set inv_brutto = 5 where temp_head_id = 1",
                            "update move_temp_item set deleted = 'y' where temp_id = 1",
                            "delete from move_temp_item where temp_id = 2"})
        EXPECT_NE(errorMessage(kissa->sql(QString::fromLatin1(sql))), QString()) << sql;
    // Dropping a draft with its buyer order's reservation asks the buyer order's right too.
    const QJsonObject reservation = nagyb->procedure(
        QStringLiteral("DELETEMOVETEMP"), {CallParam("tempid", 1), CallParam("border", 2)});
    EXPECT_EQ(ReplyErrorCode(reservation), -20403);
    EXPECT_TRUE(RefusalNamesRight(errorMessage(reservation), QLatin1String("customer_order_edit")))
        << errorMessage(reservation).toStdString();
    EXPECT_EQ(checksum(tables), before);

    // The holder works so on a draft of his own.
    const QJsonObject head = nagyb->procedure(QStringLiteral("INSERT_MOVE_TEMP_HEAD"), {CallParam("pusr_id", 3)});
    const int draft = head.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInt();
    ASSERT_GT(draft, 0) << QJsonDocument(head).toJson().toStdString();
    int lines[2] = {};
    for (int &line : lines) {
        const QJsonObject item = nagyb->procedure(
            QStringLiteral("INSERT_MOVE_TEMP_ITEM"), {CallParam("pTEMP_HEAD_ID", draft), CallParam("ptemptype_id", 1),
                                                      CallParam("part_id", 2), CallParam("pquantity", 1)});
        line = item.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInt();
        ASSERT_GT(line, 0) << QJsonDocument(item).toJson().toStdString();
    }
    EXPECT_EQ(errorMessage(nagyb->sql(
                               QStringLiteral("update move_temp_head set inv_brutto = 5 where temp_head_id = %1").arg(draft)))
                  .toStdString(),
              "");
    for (const auto &c : calls(3, draft, lines[0], lines[1])) {
        const QJsonObject reply = nagyb->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), 0) << c.procedure << ": " << errorMessage(reply).toStdString();
    }
    EXPECT_NE(checksum(tables), before);
}

// A reservation is changed under the reservation right the dialog asks; the supply
// window's call after ordering a buyer order's line again, which keeps it as it is, under
// the buyer order's as well.
TEST_F(LastDoorsTest, AReservationAsksTheReservationRight)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const QStringList tables{QStringLiteral("buyer_order")};
    const QByteArray before = checksum(tables);
    const QJsonArray change{CallParam("orderid", 1), CallParam("partid", 1), CallParam("pq", 1),
                            CallParam("pmultiplayer", 1)};
    const QJsonArray keep{CallParam("orderid", 1), CallParam("partid", 1), CallParam("pq", 0),
                          CallParam("pmultiplayer", 1)};
    const QJsonArray drop{CallParam("orderid", 2), CallParam("partid", 1), CallParam("pstorno", QStringLiteral("y"))};
    const struct
    {
        QJsonArray params;
        const char *right;
    } cases[] = {{change, "reserve_edit"}, {drop, "reserve_edit"}, {keep, "customer_order_edit"}};
    for (const auto &c : cases) {
        const QJsonObject reply = nagyb->procedure(QStringLiteral("WRITE_BUYER_RESERVE"), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.right;
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String(c.right))) << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(checksum(tables), before);
    for (const auto &c : cases)
        EXPECT_EQ(errorMessage(admin->procedure(QStringLiteral("WRITE_BUYER_RESERVE"), c.params)).toStdString(), "")
            << c.right;
    EXPECT_NE(checksum(tables), before);
}

// An article made from a supplier's price list while a line is entered: under the rights
// of the windows that take lines of parts.
TEST_F(LastDoorsTest, AnArticleFromAPriceListAsksTheRightsOfTheWindowsThatTakeParts)
{
    auto kissa = userWithoutDraftWindows();
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(kissa && nagyb);
    const QStringList tables{QStringLiteral("article")};
    const QJsonArray params{CallParam("pcus", 0), CallParam("pcode", QStringLiteral("JOG-CUS-1")),
                            CallParam("pgroup", 1), CallParam("plang", 1)};
    const QByteArray before = checksum(tables);
    const QJsonObject refused = kissa->procedure(QStringLiteral("INSERT_CUSART_ARTICLE"), params);
    EXPECT_EQ(ReplyErrorCode(refused), -20403);
    EXPECT_TRUE(RefusalNamesRight(errorMessage(refused), QLatin1String("part_edit"))) << errorMessage(refused).toStdString();
    EXPECT_EQ(checksum(tables), before);
    const QJsonObject made = nagyb->procedure(QStringLiteral("INSERT_CUSART_ARTICLE"), params);
    EXPECT_EQ(errorMessage(made).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
}

// The mail texts of the electronic and the PDF invoice deliveries are saved from their menu
// items as the e-mail notifications' are: under the system parameters' right, read back
// by the deliveries.
TEST_F(LastDoorsTest, TheDeliveriesMailTextsAreSavedUnderTheSystemParametersRight)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const QStringList tables{QStringLiteral("exchange_text")};
    for (const char *name : {"invoice_notification_qiro_to_qiro_subject", "invoice_notification_qiro_to_qiro_template",
                             "invoice_pdf_in_email_firm_subject", "invoice_pdf_in_email_firm_template",
                             "invoice_pdf_in_email_private_subject", "invoice_pdf_in_email_private_template"}) {
        const QString key = QString::fromLatin1(name);
        const QString saved = QStringLiteral("Számla %1").arg(key);
        const QByteArray before = checksum(tables);
        const QJsonObject refused =
            nagyb->call(QStringLiteral("Qexchange.set_") + key, {saved, QStringLiteral("HU")});
        EXPECT_EQ(ReplyErrorCode(refused), -20403) << name << ": " << errorMessage(refused).toStdString();
        EXPECT_TRUE(RefusalNamesRight(errorMessage(refused), QLatin1String("system_params"))) << name;
        EXPECT_EQ(checksum(tables), before) << name;
        const QJsonObject set = admin->call(QStringLiteral("Qexchange.set_") + key, {saved, QStringLiteral("HU")});
        EXPECT_EQ(errorMessage(set).toStdString(), "") << name;
        EXPECT_EQ(nagyb->call(QStringLiteral("Qexchange.get_") + key, {QStringLiteral("HU")})
                      .value(QStringLiteral("result"))
                      .toString()
                      .toStdString(),
                  saved.toStdString())
            << name;
    }
}

// A file format's run through the one dispatcher asks the right the format or its kind
// names, else that of the windows that run formats of its kind: nagyb, who holds none of
// the price-list imports' or the delivery-note imports' rights, starts no such run; he
// still exports the part list (the parts' read right), and the administrator writes a
// shipment's electronic delivery note.
TEST_F(LastDoorsTest, AFileFormatsRunAsksTheRightOfTheWindowsThatRunIt)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const QStringList tables{QStringLiteral("server_job")};
    const auto run = [](RpcTestClient &client, const char *format, const char *file) {
        return client.call(QStringLiteral("expimp.uni_expimp_ext"),
                           {QJsonObject{{QStringLiteral("file_name"), QLatin1String(file)},
                                        {QStringLiteral("file_format_head_id"), QLatin1String(format)},
                                        {QStringLiteral("file_format_version"), 1},
                                        {QStringLiteral("options"), QJsonObject()}}});
    };
    const QByteArray before = checksum(tables);
    // The invoice reads name the invoices' right, which nagyb holds: his run is refused only
    // for the file he never uploaded.
    const struct
    {
        const char *format;
        const char *right;
        bool refused;
    } cases[] = {{"ARLISTA_CSV", "edifact_importing", true},
                 {"KIA1", "biling_data_import", true},
                 {"UNIX_BILLINGDATA", "inv_edit", false}};
    for (const auto &c : cases) {
        const QJsonObject reply = run(*nagyb, c.format, "probe.txt");
        EXPECT_EQ(ReplyErrorCode(reply) == -20403, c.refused) << c.format << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(RefusalNamesRight(errorMessage(reply), QLatin1String(c.right)), c.refused) << c.format;
        EXPECT_NE(errorMessage(reply), QString()) << c.format;
    }
    EXPECT_EQ(checksum(tables), before);

    const QJsonObject parts = run(*nagyb, "partlist_export", "arlista.txt");
    EXPECT_EQ(errorMessage(parts).toStdString(), "");
    const QJsonObject note = run(*admin, "SZL_CSV", "szallito.csv");
    EXPECT_EQ(errorMessage(note).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
}

// Where a window's menu item is shown to the first support level or to the holders of a
// right, its calls take either: nagyb, who holds none of the rights, is refused until he
// is made a first-level support user, and then goes through.
TEST_F(LastDoorsTest, TheFirstSupportLevelMakesTheCallsOfTheWindowsItsMenuShowsIt)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const QStringList tables{QStringLiteral("ford_xfi_queue"), QStringLiteral("edi_version")};
    const auto unblock = [&] {
        return nagyb->call(QStringLiteral("ford_xfi_interface.update_xfi_queue"),
                           {QJsonObject{{QStringLiteral("pid"), 40622}, {QStringLiteral("blocked"), QString()}}});
    };
    const auto version = [&] {
        return nagyb->procedure(QStringLiteral("insert_edi_version"),
                                {CallParam("pfile_type", QStringLiteral("PARTSAMD")),
                                 CallParam("pdate", QStringLiteral("20260105"))});
    };
    const QByteArray before = checksum(tables);
    // Refused as a missing right of the window, which the support level stands in for.
    for (const auto &[reply, right] :
         {std::pair{unblock(), "ford_xfi_queue_manager"}, std::pair{version(), "edifact_importing"}}) {
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << errorMessage(reply).toStdString();
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String(right))) << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(checksum(tables), before);

    ASSERT_EQ(errorMessage(admin->seedSql(
                               QStringLiteral("update usr_data set is_user_support_level_1 = 'y' where user_id = 3")))
                  .toStdString(),
              "");
    for (const QJsonObject &reply : {unblock(), version()})
        EXPECT_EQ(errorMessage(reply).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
}

} // namespace
