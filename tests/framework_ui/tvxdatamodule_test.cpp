/*
 * Follows error reports from the trap's send handler to the place where they end up: a mail
 * server, the reference server's ticket table or a file in the offline folder. The services
 * installed in SetUp supply the data folder, the flags and the profile, so a test controls what
 * the module reads about its surroundings. A test picks a channel, sends a report and then looks
 * at both ends, the receiver and the pending files. The rule checked throughout is that a
 * delivered report leaves no file and a failed one keeps it.
 */
#include "framework/ui/tvxdatamodule.h"

#include "framework/errorreport.h"
#include "framework/ui/exceptiontrap.h"
#include "framework/ui/globalhotkeys.h"
#include "referenceserver.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcsession.h"
#include "smtpsink.h"
#include "widgets/widgettestsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace qiro;

namespace {

// Keeps the program's settings in memory. The fields are public so that a test can change a flag
// or a stored value while the module is already running. Profile values are filed under
// "section/key", as in "TREVIX/PendingReports".
class TestServices : public ErrorReportServices
{
public:
    QString folder;
    QMap<QString, QString> profile;
    QStringList flags;
    bool SysParamFlag(const QString &code) const override { return flags.contains(code); }
    QString DataFolder() const override { return folder; }
    QString AppTitle() const override { return QStringLiteral("QIRO"); }
    QString ProfileReadString(const QString &section, const QString &key) const override
    {
        return profile.value(section + u'/' + key);
    }
    void ProfileWriteString(const QString &section, const QString &key, const QString &value) override
    {
        profile[section + u'/' + key] = value;
    }
};

class TvxModuleTest : public ::testing::Test
{
protected:
    // The services are installed before the module is built, so the module finds the temporary
    // data folder from its first use. The previous services are kept, because the setting is
    // process-wide.
    void SetUp() override
    {
        services = std::make_shared<TestServices>();
        services->folder = data.path();
        previous = SetErrorReportServices(services);
        module = std::make_unique<TTvxDataModule>();
        module->Values.SenderUserDisplayName = QStringLiteral("Admin");
        module->Values.SenderUserLoginName = QStringLiteral("admin");
        module->Values.SenderUserEmail = QStringLiteral("admin@example.com");
        module->Values.SiteCode = QStringLiteral("GY01");
        module->Values.Project = QStringLiteral("3.972.02.01");
        module->Trap()->ReportInfo() = QStringList{QStringLiteral("This is a user riport")};
    }
    // The module is destroyed while its services are still installed, and then the previous ones
    // return. Clearing the identity records drops the log-in that loginTo() sets for the process.
    void TearDown() override
    {
        module.reset();
        SetErrorReportServices(previous);
        ClearIdentityRecords();
    }
    // Leaves mail as the single channel, so a failure cannot be hidden by delivery over RPC. The
    // port decides the outcome: that of a sink delivers, port 1 fails.
    void useSmtp(quint16 port)
    {
        module->MailEnabled = true;
        module->RpcEnabled = false;
        module->ReportEmail = QStringLiteral("support@example.com");
        module->Values.SmtpHost = QStringLiteral("127.0.0.1");
        module->Values.SmtpPort = port;
        module->Values.SmtpUser = QStringLiteral("admin");
    }
    // Calls the handler directly, as if the user had filled in the report form. The four
    // coordinates differ from each other, so that a swap of x and y or of the two points shows up
    // in the stored ticket.
    void send(const QString &comment, const QImage *picture = nullptr)
    {
        module->ExceptionTrapSend(module->Trap(), QStringLiteral("Typed Name"),
                                  QStringLiteral("t@example.com"), QStringLiteral("555"), comment, picture,
                                  QPoint(5, 6), QPoint(7, 8));
    }
    QStringList pending() const { return PendingReportFiles(module->OfflineFolder()); }
    // The log-in and the version are process-wide and must be set before Reconnect(), which is the
    // step that logs the session in.
    void loginTo(TZRpcClientDBSession &session, const test::ReferenceServer &server)
    {
        LoginRecord login;
        login.UserName = QStringLiteral("admin");
        login.Password = QStringLiteral("admin");
        SetLoginData(login);
        SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        session.SetServerUrl(server.url());
        session.SetReconnectDelay(1);
        session.Reconnect();
    }
    // Reads the table through a client of its own, apart from the session under test. Rows are
    // arrays, so the order of the columns here fixes the indexes used by callers. A reply without
    // a result gives an empty array and looks like no tickets.
    static QJsonArray tickets(const test::ReferenceServer &server)
    {
        test::RpcTestClient client(server.port());
        EXPECT_TRUE(client.login());
        const QJsonObject reply =
            client.query(QStringLiteral("SELECT sender_display_name, comment_text, site_code, arrow_x, "
                                        "panel_y, screenshot FROM trevix_tickets"));
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    }

    QTemporaryDir data;
    std::shared_ptr<TestServices> services;
    std::shared_ptr<ErrorReportServices> previous;
    std::unique_ptr<TTvxDataModule> module;
};

// A report from an earlier session. Its sender address differs from the one in SetUp, so a test
// can tell whether sending it has changed the module's own values.
TvxReport storedReport(const QString &comment)
{
    TvxReport r;
    r.User = QStringLiteral("Earlier User");
    r.Comment = comment;
    r.Values.SenderUserEmail = QStringLiteral("earlier@example.com");
    r.Info = QStringList{QStringLiteral("earlier info")};
    return r;
}

} // namespace

TEST_F(TvxModuleTest, ReportFolderIsPrivate)
{
    const QString folder = module->OfflineFolder();
    EXPECT_TRUE(folder.startsWith(data.path()));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner and
    // none for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TvxModuleTest, TheReportItemAndItsF11FollowTheTrap)
{
    // The hot-key table is shared by the whole process. It is emptied at both ends, so entries of
    // other tests do not count here and the actions of this one do not stay in it.
    ClearGlobalHotKeys();
    const QKeySequence f11(Qt::Key_F11);
    QAction item;
    services->flags = QStringList{QStringLiteral("trevix_enable")};
    module->SetUpErrorReports(&item);
    EXPECT_TRUE(module->Trap()->Active());
    EXPECT_TRUE(item.isVisible());
    EXPECT_TRUE(item.isEnabled());
    TGlobalHotKey entry;
    ASSERT_TRUE(FindGlobalHotKey(f11, &entry)) << "F11 is in the program's hot-key table";
    EXPECT_EQ(entry.MenuItem.data(), &item);

    services->flags.clear();
    module->SetUpErrorReports(&item);
    EXPECT_FALSE(module->Trap()->Active());
    EXPECT_FALSE(item.isVisible());
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(IsGlobalHotKey(f11)) << "F11 left the table with the trap";

    // F11 already in the table for something else: the report item does not take it.
    QAction other;
    RegisterGlobalHotKey(f11, &other);
    services->flags = QStringList{QStringLiteral("trevix_enable")};
    // The trap is switched on as before, but the key is taken: the entry that was there first
    // keeps it.
    module->SetUpErrorReports(&item);
    ASSERT_TRUE(FindGlobalHotKey(f11, &entry));
    EXPECT_EQ(entry.MenuItem.data(), &other);
    ClearGlobalHotKeys();
}

TEST_F(TvxModuleTest, MailGoesToTheSmtpServerAndTheFileIsDeleted)
{
    for (bool offerTls : {false, true}) {
        // A new sink per round, so the count of one message holds for both. STARTTLS must be used
        // exactly when the server offers it.
        test::SmtpSink sink(offerTls);
        useSmtp(sink.port());
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        send(QStringLiteral("Report by mail"), &picture);
        const auto messages = sink.messages();
        ASSERT_EQ(messages.size(), 1) << sink.commands().join(u'|').toStdString();
        EXPECT_EQ(messages[0].StartTlsAsked, offerTls);
        EXPECT_EQ(messages[0].MailFrom, QStringLiteral("admin@example.com"));
        EXPECT_EQ(messages[0].RcptTo, QStringList{QStringLiteral("support@example.com")});
        const QString data = QString::fromUtf8(messages[0].Data);
        EXPECT_TRUE(data.contains(QStringLiteral("Subject: TREVIX RIPORT {")));
        EXPECT_TRUE(data.contains(QStringLiteral("@BODY")));
        EXPECT_TRUE(data.contains(QStringLiteral("@SITE_CODE:GY01")));
        EXPECT_TRUE(data.contains(QStringLiteral("filename=\"Error picture {")));
        EXPECT_TRUE(pending().isEmpty());
        // Neither the report nor the picture file stays behind.
        EXPECT_TRUE(QDir(module->OfflineFolder()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(TvxModuleTest, FailedDeliveryKeepsTheFileAndSaysSo)
{
    test::MessageDialogRecorder recorder;
    useSmtp(1); // nothing listens there
    send(QStringLiteral("kept"));
    ASSERT_EQ(pending().size(), 1);
    EXPECT_EQ(ReadReportFile(pending().first()).Comment, QStringLiteral("kept"));
    ASSERT_EQ(recorder.records().size(), 1);
    // The message has to name the kept file and the settings that were tried, so that the user can
    // find the one and correct the other.
    EXPECT_TRUE(recorder.records()[0].Message.contains(pending().first()));
    EXPECT_TRUE(recorder.records()[0].Message.contains(QStringLiteral("SenderSMTPPort: 1")));

    recorder.answerNext(mrOk);
    module->MailEnabled = module->RpcEnabled = false;
    send(QStringLiteral("no channel"));
    // Having no channel counts as a failed delivery: the second report is stored beside the first,
    // which makes 2.
    EXPECT_EQ(pending().size(), 2);
    EXPECT_TRUE(recorder.records().last().Message.startsWith(
        QStringLiteral("A hibajelentés elküldéséhez nincs engedélyezett kommunikációs csatorna.")));
}

TEST_F(TvxModuleTest, RpcReportArrivesAtTheServer)
{
    test::ReferenceServer server;
    server.start();
    TZRpcClientDBSession session;
    loginTo(session, server);
    module->MailEnabled = false;
    module->RpcEnabled = true;
    module->ReportUrl = server.url();
    module->RpcSession = &session;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    send(QStringLiteral("Report by RPC"), &picture);
    const QJsonArray rows = tickets(server);
    ASSERT_EQ(rows.size(), 1);
    const QJsonArray row = rows[0].toArray();
    EXPECT_EQ(row[0].toString(), QStringLiteral("Typed Name"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("Report by RPC"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("GY01"));
    // arrow_x is the x of QPoint(5, 6), and panel_y in the next check is the y of QPoint(7, 8).
    EXPECT_EQ(row[3].toInt(), 5);
    EXPECT_EQ(row[4].toInt(), 8);
    const QByteArray jpeg = QByteArray::fromBase64(row[5].toString().toLatin1());
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8")); // the picture travels as a JPEG file
    EXPECT_TRUE(pending().isEmpty());
}

// Two servers tell the routes apart: the session is logged in to app, while ReportUrl names
// reports. The injected error makes the first attempt fail in the one way that allows the second
// address.
TEST_F(TvxModuleTest, UrlErrorSendsToTheReportUrlInstead)
{
    test::ReferenceServer app, reports;
    app.start();
    reports.start();
    TZRpcClientDBSession session;
    loginTo(session, app);
    module->MailEnabled = false;
    module->RpcEnabled = true;
    module->ReportUrl = reports.url();
    module->RpcSession = &session;
    app.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("UrlError: no report service here"));
    send(QStringLiteral("Via the report URL"));
    EXPECT_TRUE(tickets(app).isEmpty());
    ASSERT_EQ(tickets(reports).size(), 1);
    EXPECT_TRUE(pending().isEmpty());

    // Any other error is a failure: the file stays.
    test::MessageDialogRecorder recorder;
    app.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-00942: table or view does not exist"));
    send(QStringLiteral("Stays"));
    EXPECT_EQ(pending().size(), 1);
    // Still the one ticket from before: an error of another kind must not send the report on to
    // the second server.
    EXPECT_EQ(tickets(reports).size(), 1);
}

TEST_F(TvxModuleTest, PendingReportsFollowTheAnswer)
{
    test::SmtpSink sink;
    useSmtp(sink.port());
    const QString folder = module->OfflineFolder();
    // Puts down one readable report and one damaged file. The damaged one has the name of a
    // report, so it is counted, and the pending total is 2.
    auto plant = [&] {
        WriteReportFile(NewReportFileName(folder), storedReport(QStringLiteral("stored")));
        QFile bad(QDir(folder).filePath(QStringLiteral("Error riport {BAD}.dat")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray("TPF0\x0C\xFF\xFF\xFF\x7F", 9));
    };
    plant();
    test::MessageDialogRecorder recorder;

    // Ignore sends nothing and keeps both files. The profile counter goes up to 1, since this
    // start ended with reports unsent.
    recorder.answerNext(mrIgnore);
    module->CheckPendingErrorReports();
    EXPECT_EQ(pending().size(), 2);
    EXPECT_TRUE(sink.messages().isEmpty());
    EXPECT_TRUE(recorder.records().last().Message.startsWith(
        QStringLiteral("\"2\" darab el nem küldött hibabejelentés van a helyi merevlemezen.")));
    EXPECT_EQ(recorder.records().last().Buttons, TMsgDlgButtons(mbOK) | mbIgnore | mbNoToAll);
    EXPECT_EQ(services->profile.value(QStringLiteral("TREVIX/PendingReports")), QStringLiteral("1"));

    recorder.answerNext(mrOk);
    module->CheckPendingErrorReports();
    EXPECT_TRUE(pending().isEmpty()); // sent, and the damaged one dropped
    // One message for two files: the damaged one cannot be turned into a mail and must not stop
    // the good one.
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_TRUE(QString::fromUtf8(sink.messages()[0].Data).contains(QStringLiteral("@PROBLEM:")));
    EXPECT_EQ(module->PendingCount, 0);
    EXPECT_EQ(services->profile.value(QStringLiteral("TREVIX/PendingReports")), QStringLiteral("0"));
    // The session's own values are back for reports made later.
    EXPECT_EQ(module->Values.SenderUserEmail, QStringLiteral("admin@example.com"));

    // Both files are planted again, as the step before emptied the folder. No to all removes them
    // unsent, so the sink still has its single message.
    plant();
    recorder.answerNext(mrNoToAll);
    module->CheckPendingErrorReports();
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_EQ(sink.messages().size(), 1);
}

TEST_F(TvxModuleTest, ManyStartsWithUnsentReportsTellTheUser)
{
    useSmtp(1);
    WriteReportFile(NewReportFileName(module->OfflineFolder()), storedReport(QStringLiteral("x")));
    // The counter starts at 9, so ignoring the question once more brings it to 10. That adds a
    // second message after the question, which is why two records are expected.
    services->profile[QStringLiteral("TREVIX/PendingReports")] = QStringLiteral("9");
    test::MessageDialogRecorder recorder;
    recorder.answerNext(mrIgnore);
    module->CheckPendingErrorReports();
    ASSERT_EQ(recorder.records().size(), 2);
    EXPECT_EQ(recorder.records()[1].Caption, QStringLiteral("Trevix Error Riports"));
    EXPECT_EQ(services->profile.value(QStringLiteral("TREVIX/PendingReports")), QStringLiteral("10"));
}
