// The doors of a request on the demo as scripts/run makes it, tried as its users over the
// real transport: a report job runs its statement as the user's own client SQL; the file
// store's folders are read and written under their windows' rights, a job's output is its
// user's; the dispatcher checks the right each method and procedure declares.

#include "doorcheck.h"
#include "servertest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>

#include <sqlite3.h>

using namespace qiro::test;

namespace {

// A checksum of the rows of the tables, read from the server's database file.
std::string rdTablesChecksum(const QString &file, const QStringList &tables)
{
    return TablesChecksum(file, tables).toStdString();
}

// Every file of the store with a hash of its content.
std::string rdStoreListing(const QString &root)
{
    QStringList out;
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        out << QDir(root).relativeFilePath(path) + u' ' +
                   QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(16));
    }
    out.sort();
    return out.join(u'\n').toStdString();
}

class RequestDoorsTest : public DemoUsersTest
{
protected:
    HttpReply download(const QString &path, const QByteArray &cookie)
    {
        return httpExchange(server.port(), "GET", "/files/storage/" + path.toUtf8(), {{"Cookie", cookie}});
    }
    // expimp.user_report as the accounting query window sends it, followed to its end:
    // the job id, or the refusal's code as a negative number in `code`.
    QString userReport(RpcTestClient &client, const QString &sql, const QString &file, int *code)
    {
        const QJsonObject request{{QStringLiteral("sql_text"), sql},
                                  {QStringLiteral("file_name"), QStringLiteral("user_report/accounting/") + file},
                                  {QStringLiteral("booking"), QStringLiteral("y")},
                                  {QStringLiteral("description"), QStringLiteral("Lekérdezés")},
                                  {QStringLiteral("header"), QStringLiteral("oszlop\t")}};
        const QJsonObject reply = client.call(QStringLiteral("expimp.user_report"), {request});
        *code = ReplyErrorCode(reply);
        if (*code != 0)
            return QString();
        const QString job = reply.value(QStringLiteral("result")).toArray().at(0).toString();
        for (int i = 0; i < 10; ++i) {
            const QJsonObject state = client.call(QStringLiteral("ClientSupportInterface.get_server_job"), {job});
            if (state.value(QStringLiteral("result")).toObject().value(QStringLiteral("status")).toString() !=
                QLatin1String("running"))
                break;
        }
        return job;
    }

};

// The accounting query window's export runs its statement as the window's live results
// run it: the cashier's statements of the authentication state and the secrets are refused
// as db.execute_query refuses them, no job is made and nothing of
// them is there to download; an ordinary statement still gives its file.
TEST_F(RequestDoorsTest, AReportJobRunsItsStatementAsTheUsersOwnClientSql)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QStringList jobTables{QStringLiteral("server_job"), QStringLiteral("server_job_log")};
    const std::string jobsBefore = rdTablesChecksum(server.databaseFile(), jobTables);
    const std::string storeBefore = rdStoreListing(server.filesDir());
    struct Case
    {
        const char *sql;
        const char *file;
    } refused[] = {
        {"select * from qiro_secret_param", "qiro_secret_param.txt"},
        {"select * from zsm_auth_token", "zsm_auth_token.txt"},
        {"select * from zsm_quick_code", "zsm_quick_code.txt"},
        {"select s.* from users u join qiro_session s on s.user_id = u.user_id", "sessions.txt"},
    };
    for (const Case &c : refused) {
        // The same statement through the client's own door is refused first.
        EXPECT_EQ(ReplyErrorCode(vargae->query(QString::fromLatin1(c.sql))), -20403) << c.sql;
        int code = 0;
        const QString job = userReport(*vargae, QString::fromLatin1(c.sql), QString::fromLatin1(c.file), &code);
        EXPECT_EQ(code, -20403) << c.sql << " made job " << job.toStdString();
        const QString path = QStringLiteral("user_report/accounting/") + QString::fromLatin1(c.file);
        EXPECT_EQ(download(path, vargae->cookie()).status, 404) << c.sql;
        EXPECT_FALSE(QFile::exists(QDir(server.filesDir()).filePath(path))) << c.sql;
    }
    EXPECT_EQ(rdTablesChecksum(server.databaseFile(), jobTables), jobsBefore);
    EXPECT_EQ(rdStoreListing(server.filesDir()), storeBefore);

    // A statement of the user's reach is exported as before, and its user downloads it.
    int code = 0;
    const QString job = userReport(*vargae, QStringLiteral("select 'kész' x from dual"), QStringLiteral("own.txt"),
                                   &code);
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(job.isEmpty());
    const HttpReply own = download(QStringLiteral("user_report/accounting/own.txt"), vargae->cookie());
    EXPECT_EQ(own.status, 200);
    EXPECT_EQ(QString::fromUtf8(own.body), QStringLiteral("oszlop\t\nkész\n"));
}

QStringList rdNames(const QJsonObject &reply)
{
    QStringList out;
    for (const QJsonValue &e : reply.value(QStringLiteral("result")).toArray())
        out << e.toObject().value(QStringLiteral("name")).toString();
    return out;
}

// The file store's folders under their owners' doors: the cashier neither lists, reads,
// overwrites nor removes the administrator's report (a job's output is its user's), nor
// lists the attachments' folder (the attachment window's right); each keeps their own.
TEST_F(RequestDoorsTest, AStoredFileIsUsedUnderItsFoldersRightAndAJobsOutputIsItsUsers)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    int code = 0;
    userReport(*admin, QStringLiteral("select 'titok' x from dual"), QStringLiteral("admins.txt"), &code);
    ASSERT_EQ(code, 0);
    const QString admins = QStringLiteral("user_report/accounting/admins.txt");
    ASSERT_EQ(download(admins, admin->cookie()).status, 200);
    ASSERT_TRUE(QDir(server.filesDir()).exists(QStringLiteral("mellekletek")));
    EXPECT_TRUE(rdNames(admin->call(QStringLiteral("files.list"), {QString(), QString()}))
                    .contains(QStringLiteral("mellekletek")));
    EXPECT_TRUE(rdNames(admin->call(QStringLiteral("files.list"), {QStringLiteral("user_report/accounting"), QString()}))
                    .contains(QStringLiteral("admins.txt")));
    const QJsonObject jobsBefore = admin->query(QStringLiteral("select count(*) n from server_job"));

    const std::string storeBefore = rdStoreListing(server.filesDir());
    const QStringList root = rdNames(vargae->call(QStringLiteral("files.list"), {QStringLiteral("/"), QString()}));
    EXPECT_FALSE(root.isEmpty());
    EXPECT_FALSE(root.contains(QStringLiteral("mellekletek"))) << root.join(u' ').toStdString();
    for (const char *folder : {"mellekletek", "/mellekletek/", "mellekletek//."})
        EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.list"), {QString::fromLatin1(folder), QString()})),
                  -20403)
            << folder;
    EXPECT_FALSE(rdNames(vargae->call(QStringLiteral("files.list"), {QStringLiteral("user_report/accounting"), QString()}))
                     .contains(QStringLiteral("admins.txt")));
    for (const QString &name : {admins, QStringLiteral("/user_report//accounting/./admins.txt")}) {
        EXPECT_EQ(download(name, vargae->cookie()).status, 403) << name.toStdString();
        EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.remove"), {name})), -20403) << name.toStdString();
        EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.exists"), {name})), -20403) << name.toStdString();
    }
    // Nor is it written over, by an upload or by a report of the same name.
    const QByteArray boundary = "----qiro-doors";
    const QByteArray body = "--" + boundary +
                            "\r\nContent-Disposition: form-data; name=\"data\"; filename=\"x\"\r\n\r\nmine\r\n--" +
                            boundary + "\r\nContent-Disposition: form-data; name=\"basepath\"\r\n\r\nuser_report/accounting\r\n--" +
                            boundary + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nadmins.txt\r\n--" +
                            boundary + "--\r\n";
    EXPECT_EQ(httpExchange(server.port(), "POST", "/files/upload/",
                           {{"Content-Type", "multipart/form-data; boundary=" + boundary}, {"Cookie", vargae->cookie()}},
                           body)
                  .status,
              403);
    userReport(*vargae, QStringLiteral("select 'enyém' x from dual"), QStringLiteral("admins.txt"), &code);
    EXPECT_EQ(code, -20403);
    EXPECT_EQ(rdStoreListing(server.filesDir()), storeBefore);
    EXPECT_EQ(admin->query(QStringLiteral("select count(*) n from server_job")), jobsBefore);
    EXPECT_EQ(QString::fromUtf8(download(admins, admin->cookie()).body), QStringLiteral("oszlop\t\ntitok\n"));

    // The cashier's own report is hers to list, read and remove; the layouts' templates are
    // read by every print and written by their editors alone.
    userReport(*vargae, QStringLiteral("select 'enyém' x from dual"), QStringLiteral("sajat.txt"), &code);
    ASSERT_EQ(code, 0);
    const QString own = QStringLiteral("user_report/accounting/sajat.txt");
    EXPECT_TRUE(rdNames(vargae->call(QStringLiteral("files.list"), {QStringLiteral("user_report/accounting"), QString()}))
                    .contains(QStringLiteral("sajat.txt")));
    EXPECT_EQ(download(own, vargae->cookie()).status, 200);
    EXPECT_EQ(download(own, admin->cookie()).status, 403);
    EXPECT_TRUE(vargae->call(QStringLiteral("files.remove"), {own}).value(QStringLiteral("result")).toBool());
    EXPECT_FALSE(QFile::exists(QDir(server.filesDir()).filePath(own)));
    for (const auto &[user, status] : {std::pair{vargae.get(), 403}, std::pair{admin.get(), 200}})
        EXPECT_EQ(httpExchange(server.port(), "POST", "/files/upload/",
                               {{"Content-Type", "multipart/form-data; boundary=" + boundary}, {"Cookie", user->cookie()}},
                               QByteArray(body).replace("user_report/accounting", "rtf"))
                      .status,
                  status);
    EXPECT_EQ(download(QStringLiteral("rtf/admins.txt"), vargae->cookie()).body, QByteArray("mine"));
    // A working file in tmp/ is its writer's own.
    EXPECT_EQ(httpExchange(server.port(), "POST", "/files/upload/",
                           {{"Content-Type", "multipart/form-data; boundary=" + boundary}, {"Cookie", vargae->cookie()}},
                           QByteArray(body).replace("user_report/accounting", "tmp"))
                  .status,
              200);
    EXPECT_EQ(download(QStringLiteral("tmp/admins.txt"), vargae->cookie()).body, QByteArray("mine"));
    EXPECT_EQ(download(QStringLiteral("tmp/admins.txt"), admin->cookie()).status, 403);
}

// The dispatcher checks the right a procedure declares before its handler runs: the
// currency rates register's procedures ask the register's right, so a user without it
// (nagyb) neither adds a rate nor changes one, while the administrator still does; the
// rate table is compared before and after.
TEST_F(RequestDoorsTest, TheDispatcherChecksTheRightAProcedureDeclares)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const QJsonArray rate = admin->query(QStringLiteral("select rate_id, currency_id from rate order by rate_id"))
                                .value(QStringLiteral("result"))
                                .toObject()
                                .value(QStringLiteral("rows"))
                                .toArray()
                                .at(0)
                                .toArray();
    ASSERT_FALSE(rate.isEmpty());
    const QStringList rateTable{QStringLiteral("rate")};
    const std::string before = rdTablesChecksum(server.databaseFile(), rateTable);
    struct Case
    {
        const char *procedure;
        QJsonArray params;
    } cases[] = {
        {"INSERT_RATE",
         {CallParam("pcurrency_id", rate.at(1)), CallParam("pcurr_date", QStringLiteral("2031-01-02 00:00:00")),
          CallParam("pcentral_price", 999.5)}},
        {"UPDATE_RATE", {CallParam("pid", rate.at(0)), CallParam("pcentral_price", 1.25)}},
    };
    for (const Case &c : cases) {
        const QJsonObject reply = nagyb->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.procedure;
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QStringLiteral("currency_edit"))) << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(rdTablesChecksum(server.databaseFile(), rateTable), before);
    for (const Case &c : cases)
        EXPECT_EQ(ReplyErrorCode(admin->procedure(QString::fromLatin1(c.procedure), c.params)), 0) << c.procedure;
    EXPECT_NE(rdTablesChecksum(server.databaseFile(), rateTable), before);
}

// The names every user could call that write what a register window keeps now ask that
// window's right: nagyb, who holds none of them, changes no margin, article group, unit,
// statistic code, site, e-mail report or synchronisation setting, the database file read
// before and after; the administrator, who holds them, still writes a margin group and a
// site.
TEST_F(RequestDoorsTest, TheRegistersWritesAskTheRightTheirWindowsAsk)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const QStringList tables{QStringLiteral("margin"),     QStringLiteral("artgroup"),      QStringLiteral("art_unit"),
                             QStringLiteral("user_statcode"), QStringLiteral("statcode_type"), QStringLiteral("site"),
                             QStringLiteral("report"),     QStringLiteral("sync_dest"),     QStringLiteral("sync_datatype"),
                             QStringLiteral("sync_dest_link"), QStringLiteral("sync_package")};
    const std::string before = rdTablesChecksum(server.databaseFile(), tables);
    const QJsonArray margin{CallParam("pdescription", QStringLiteral("Jogpróba")), CallParam("pmargin_code", QStringLiteral("JOG")),
                            CallParam("pmargin_value", 10)};
    const struct
    {
        const char *procedure;
        QJsonArray params;
        const char *right;
    } procedures[] = {
        {"INSERT_MARGIN", margin, "part_edit"},
        {"UPDATE_MARGIN", {CallParam("pid", 1), CallParam("pmargin_value", 0)}, "part_edit"},
        {"INSERT_ARTGROUP", {CallParam("pdescription", QStringLiteral("Jogpróba"))}, "part_edit"},
        {"UPDATE_ARTGROUP", {CallParam("pARTGROUP_ID", 1), CallParam("pdescription", QStringLiteral("Jogpróba"))}, "part_edit"},
        {"concatenate_artgroup", {CallParam("pold_id", 1), CallParam("pnew_id", 2)}, "part_edit"},
        {"INSERT_ART_UNIT", {CallParam("pdescription", QStringLiteral("Jog"))}, "part_edit"},
        {"concatenate_art_unit", {CallParam("pold_id", 1), CallParam("pnew_id", 2)}, "part_edit"},
        {"INSERT_STATCODE_TYPE", {CallParam("pdescription", QStringLiteral("Jogpróba"))}, "part_edit"},
        {"IMPORT_MARGIN", {CallParam("pcode", QStringLiteral("JOG")), CallParam("pvalue", 1)}, "part_edit"},
        {"write_statcode_margin",
         {CallParam("pstatcode_type", 1), CallParam("pstatcode", QStringLiteral("JOG")), CallParam("pmargin_value", 1)},
         "part_edit"},
        {"UPDATE_SITE", {CallParam("pid", 1), CallParam("pcode", QStringLiteral("JOG")), CallParam("pname", QStringLiteral("Jog"))},
         "site_edit"},
    };
    for (const auto &c : procedures) {
        const QJsonObject reply = nagyb->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.procedure;
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String(c.right))) << c.procedure << ": "
                                                                            << errorMessage(reply).toStdString();
    }
    const struct
    {
        const char *method;
        QJsonArray params;
        const char *refusal;
    } methods[] = {
        {"reports_interface.write_report",
         {QJsonObject{{QStringLiteral("preport_name"), QStringLiteral("Jogpróba")}}}, "mail_reports_edit"},
        {"reports_interface.send_one_report", {QJsonObject{{QStringLiteral("report_id"), 1}}}, "mail_reports_edit"},
        {"ZSyncInterface.set_changes_type", {1, QString(), QStringLiteral("Y")}, "Support level 1"},
        {"ZSyncInterface.write_changes_dest", {QJsonArray(), QStringLiteral("Y")}, "Support level 1"},
        {"ZSyncInterface.delete_changes_error", {QJsonArray(), QStringLiteral("Y")}, "Support level 1"},
    };
    for (const auto &m : methods) {
        const QJsonObject reply = nagyb->call(QString::fromLatin1(m.method), m.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << m.method;
        EXPECT_TRUE(RefusalNames(errorMessage(reply), QLatin1String(m.refusal))) << m.method << ": "
                                                                            << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(rdTablesChecksum(server.databaseFile(), tables), before);

    const QString inserted = errorMessage(admin->procedure(QStringLiteral("INSERT_MARGIN"), margin));
    EXPECT_TRUE(inserted.isEmpty()) << inserted.toStdString();
    const QString site = errorMessage(admin->procedure(QStringLiteral("UPDATE_SITE"),
                                                       {CallParam("pid", 1), CallParam("pcode", QStringLiteral("01")),
                                                        CallParam("pname", QStringLiteral("Budapest"))}));
    EXPECT_TRUE(site.isEmpty()) << site.toStdString();
    EXPECT_NE(rdTablesChecksum(server.databaseFile(), tables), before);
}

} // namespace
