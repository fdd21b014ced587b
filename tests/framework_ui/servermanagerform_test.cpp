/*
 * Drives the server manager window through its actions and dialogs and compares the outcome in
 * three places: the window's rows, the manager's list and servers.ini on disk. The fixture gives a
 * test its own temporary folder for servers.ini and user.ini, while one reference server is shared
 * by the suite. A typical test seeds servers.ini, calls open(), triggers an action and looks rows
 * up by URL. Seeding has to come before open(), because the window shows the list as soon as it is
 * up. Refresh works in the background, so a test must call waitForChecks() before it reads a
 * status.
 */
#include "framework/ui/servermanagerform.h"

#include "../base/logcapture.h"
#include "base/inifile.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zstdctrls.h"
#include "framework/appconfig.h"
#include "framework/dnsconfig.h"
#include "framework/servermanager.h"
#include "framework/ui/proxyurlform.h"
#include "framework/ui/serverurlform.h"
#include "referenceserver.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Form = TZRPCServerManagerForm;

// Leads the manager to the test's own servers.ini, so the list of the user who runs the tests
// stays untouched. The file need not exist yet: several tests open the window before anything is
// written.
class ServersIniLocation : public TZSimpleLocationProvider
{
public:
    explicit ServersIniLocation(const QString &path) : m_path(path) {}
    QString GetServersIni() const override { return m_path; }

private:
    QString m_path;
};

QString withoutSlash(const QString &url)
{
    return url.endsWith(QLatin1Char('/')) ? url.chopped(1) : url;
}

// GoogleTest builds a new fixture object per test, so the folder, the manager and the window start
// fresh. The static server lives on between tests, and so do process-wide settings, which SetUp
// and TearDown therefore save and put back.
class ServerManagerWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new qiro::test::ReferenceServer;
        server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        // Another test's log-in leaves the process-wide server information behind;
        // these tests need servers that do not answer to look offline.
        savedServerInfo = qiro::ProcessServerInfo();
        qiro::SetProcessServerInfo(QVariant());
        userIni = std::make_unique<TZIniFile>(dir.filePath(QStringLiteral("user.ini")));
    }
    // The window goes first because it was given a bare pointer to the object that userIni owns.
    // The process-wide server information and the resolv.conf path follow here rather than at the
    // end of a test body, since TearDown also runs after an ASSERT has cut a test short.
    void TearDown() override
    {
        window.reset();
        userIni.reset();
        qiro::SetProcessServerInfo(savedServerInfo);
        qiro::SetResolvConfPath(QString());
    }

    QString serversIni() const { return dir.filePath(QStringLiteral("servers.ini")); }
    QString refUrl() const { return withoutSlash(server->url()); }
    // WriteOnly truncates, so a second seed replaces the earlier content instead of adding to it.
    // The file is closed when the function returns, so whoever reads it next sees the full text. A
    // failed ASSERT leaves this helper but not the test that called it.
    void seed(const QString &text)
    {
        QFile file(serversIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Opens the file anew at each call and so sees what is on disk, not what the manager holds in
    // memory. The default "<missing>" keeps an absent key apart from one that is present but
    // empty.
    QString iniValue(const QString &section, const QString &key)
    {
        TZIniFile ini(serversIni());
        return qiro::ReadIniValue(ini, section, key, QStringLiteral("<missing>"));
    }
    // Needs user.ini from SetUp and takes the list as servers.ini has it at this moment. A test
    // may call it again after window.reset() to start over with the same manager.
    void open()
    {
        window = std::make_unique<Form>(&manager, userIni.get());
        ASSERT_TRUE(qiro::test::showAndActivate(window.get()));
    }
    // -99 lies outside the states used here, which are 1 for online, 0 for offline and -1 for
    // unknown. A row that is not there can therefore not pass for a server of unknown state.
    int statusOf(const QString &url) const
    {
        const int row = window->FindRow(url);
        return row < 0 ? -99 : window->RowValue(row, Form::ServerStatusIDColumn).toInt();
    }
    // The value is compared as text, so a yes/no field reads as "true" or "false". A missing row
    // gives "<no row>", which keeps it apart from an empty field.
    QString fieldOf(const QString &url, Form::TServerListField field) const
    {
        const int row = window->FindRow(url);
        return row < 0 ? QStringLiteral("<no row>") : window->RowValue(row, field).toString();
    }
    // The URLs the grouped view shows, group by group.
    QStringList visibleUrls() const
    {
        QStringList urls;
        QAbstractItemModel *model = window->ServerGrid->model();
        for (int g = 0; g < model->rowCount(); ++g) {
            const QModelIndex group = model->index(g, 0);
            for (int r = 0; r < model->rowCount(group); ++r)
                urls.append(model->index(r, Form::ServerURLColumn, group).data().toString());
        }
        return urls;
    }
    // Adds the reference server through the Insert dialog.
    void insertReferenceServer()
    {
        // The answerer has to exist before trigger(), which does not return until the dialog is
        // closed. An ASSERT inside the callback leaves just the callback, so answered() is checked
        // afterwards to prove that the dialog came up.
        qiro::test::ModalAnswerer answer([this](QWidget *modal) {
            auto *dialog = qobject_cast<TZServerUrlForm *>(modal);
            ASSERT_NE(dialog, nullptr);
            // With the old content selected, the typed address replaces it instead of being added
            // to it.
            dialog->UrlEdit->selectAll();
            qiro::test::typeText(dialog->UrlEdit, server->url());
            QTest::mouseClick(dialog->InsertBtn, Qt::LeftButton);
        });
        window->InsertActn->trigger();
        ASSERT_TRUE(answer.answered());
    }
    void waitForChecks()
    {
        // When the count reaches zero a result may still be queued for the window. The extra
        // processEvents() delivers it, so that the rows are final when the caller reads them.
        QIRO_WAIT_EQ(window->RunningChecks(), 0, 20000);
        QCoreApplication::processEvents();
    }

    static qiro::test::ReferenceServer *server;
    // The order of these members matters, as they are built from top to bottom. serversIni() needs
    // dir, and the manager takes the addresses of config and locations. Moving locations above dir
    // would ask an unbuilt folder for its path.
    QTemporaryDir dir;
    TZAppConfig config;
    ServersIniLocation locations{serversIni()};
    TZApplicationServerManager manager{&config, &locations};
    std::unique_ptr<TZIniFile> userIni;
    std::unique_ptr<Form> window;
    // Records message dialogs for the whole test, so that none of them waits for a user.
    // answerNext() has to be called before the step that raises the question.
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    QVariant savedServerInfo;
};

qiro::test::ReferenceServer *ServerManagerWindowTest::server = nullptr;

// The tests count on nothing listening on port 9 of the loopback address. A check then ends as
// offline without a packet leaving the machine.
const QString kDeadUrl = QStringLiteral("http://127.0.0.1:9/dead");

} // namespace

// One insert is expected to bring three rows: the server itself and the two systems that it lists.
// The test looks at them right after the insert and again after a reload, which shows that what
// was written is enough to rebuild the view.
TEST_F(ServerManagerWindowTest, InsertFillsTheListFromTheReferenceServer)
{
    open();
    EXPECT_EQ(window->RowCount(), 0);
    EXPECT_FALSE(window->ConnectActn->isEnabled());
    EXPECT_FALSE(window->SetDefaultActn->isEnabled());

    insertReferenceServer();
    // The dialog was given server->url() as it stands, perhaps with a slash at the end. The row
    // must carry the form without it, or later look-ups by URL would miss it.
    EXPECT_EQ(window->GetSelectedServerUrl(), refUrl());
    EXPECT_EQ(statusOf(refUrl()), 1);
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerNameColumn), QStringLiteral("reference"));
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerVersionColumn), QStringLiteral("3.972.02.07"));
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerApplicationColumn), QStringLiteral("Qiro reference server"));
    EXPECT_TRUE(window->ConnectActn->isEnabled());

    // The systems it lists: "available" makes one online, the other unknown; both in
    // the reference server's group and in servers.ini with it as their source.
    const QString service = QStringLiteral("http://127.0.0.1:9/demo-service");
    const QString parts = QStringLiteral("http://127.0.0.1:9/demo-parts");
    EXPECT_EQ(statusOf(service), 1);
    EXPECT_EQ(statusOf(parts), -1);
    EXPECT_EQ(fieldOf(parts, Form::ServerApplicationColumn), QStringLiteral("qiro"));
    EXPECT_EQ(fieldOf(service, Form::ServerSourceNameColumn), QStringLiteral("reference"));
    EXPECT_EQ(fieldOf(service, Form::ServerSourceUrlColumn), refUrl());
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerHasChildColumn), QStringLiteral("true"));
    EXPECT_EQ(iniValue(service, QStringLiteral("source")), refUrl());
    EXPECT_EQ(iniValue(service, QStringLiteral("instance_name")), QStringLiteral("Demo Service"));
    EXPECT_EQ(iniValue(refUrl(), QStringLiteral("instance_name")), QStringLiteral("reference"));

    // A reload shows the same rows, grouped by source name.
    window->LoadServerList();
    // The three are the reference server, demo-service and demo-parts. All three are also visible:
    // having children does not fold this server into its heading, unlike the system manager in the
    // delete test.
    EXPECT_EQ(window->RowCount(), 3);
    EXPECT_EQ(fieldOf(parts, Form::ServerSourceNameColumn), QStringLiteral("reference"));
    EXPECT_EQ(visibleUrls().size(), 3);
}

// Tries one address without a host and one where no server listens. Both must lead to the same
// question, and the answer alone decides whether the address enters the list.
TEST_F(ServerManagerWindowTest, InsertRefusesAServerThatDoesNotAnswerUnlessTheUserInsists)
{
    open();
    for (const QString &bad : {QStringLiteral("http://"), QStringLiteral("http://127.0.0.1:9")}) {
        SCOPED_TRACE(bad.toStdString());
        QString shown;
        // The question appears inside the click on Insert, so its answer is set before the dialog
        // is opened.
        dialogs.answerNext(mrNo);
        qiro::test::ModalAnswerer answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<TZServerUrlForm *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->UrlEdit->selectAll();
            qiro::test::typeText(dialog->UrlEdit, bad);
            QTest::mouseClick(dialog->InsertBtn, Qt::LeftButton);
            // No keeps the dialog open with the failure in red.
            EXPECT_TRUE(dialog->isVisible());
            // The text is copied while the dialog is still up, because the checks on it run after
            // the dialog has closed.
            shown = dialog->ResultLabel->text();
            EXPECT_EQ(dialog->ResultLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
            // Since No leaves the dialog open, it has to be cancelled here. Otherwise trigger()
            // would not return and the loop would hang on its first address.
            QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
        });
        window->InsertActn->trigger();
        ASSERT_TRUE(answer.answered());
        // Either wording passes, as the two addresses need not fail in the same way.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Error while connecting to server")) ||
                    shown == QStringLiteral("Server status is unknown"))
            << shown.toStdString();
        EXPECT_EQ(dialogs.records().last().Message,
                  QStringLiteral("Server is not available. Do you still want add it to the server list?"));
    }
    EXPECT_EQ(window->RowCount(), 0);
    // A servers.ini that exists but holds no server is accepted. The check fails just when there
    // is a file and also an entry in the list.
    EXPECT_FALSE(QFile::exists(serversIni()) && !manager.GetServerList()->isEmpty());

    // Yes adds it all the same, offline.
    dialogs.answerNext(mrYes);
    qiro::test::ModalAnswerer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<TZServerUrlForm *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->UrlEdit->setText(kDeadUrl);
        QTest::mouseClick(dialog->InsertBtn, Qt::LeftButton);
    });
    window->InsertActn->trigger();
    // Status 0 is offline: the failed attempt made in the dialog is already known, so the new row
    // does not start as unknown (-1).
    EXPECT_EQ(statusOf(kDeadUrl), 0);
    EXPECT_EQ(*manager.GetServerList(), QStringList{kDeadUrl});
}

// A placeholder is filled at its first occurrence. The template names {s.info.meta.name} twice:
// the first becomes "qiro", the second stays in the text as it is. The part after "s.info." is the
// path in the JSON, so instance.name gives "Main".
TEST(ServerUrlDialog, ConnectedTextFillsThePlaceholdersOnce)
{
    QVariant info;
    ASSERT_TRUE(JsonParseVar(QStringLiteral(R"({"instance":{"name":"Main"},"meta":{"name":"qiro",
        "description":"Dealer system","version":"3.972.02.07"}})"),
                             info));
    EXPECT_EQ(
        TZServerUrlForm::ConnectedToText(QStringLiteral("Connected to {s.info.instance.name} running "
                                                        "{s.info.meta.description} ({s.info.meta.name}-"
                                                        "{s.info.meta.version}) {s.info.meta.name}"),
                                         info),
        QStringLiteral("Connected to Main running Dealer system (qiro-3.972.02.07) {s.info.meta.name}"));
}

// The seed holds a system manager (hub), two systems that name it as their source (a and b) and
// one without a source (solo). The steps build on each other: selection, default and remaining
// rows carry over from one block to the next.
TEST_F(ServerManagerWindowTest, DeleteAndSetDefaultKeepServersIniInStep)
{
    seed(QStringLiteral(
        "[general]\r\ndefault=http://hub:1\r\n\r\n"
        "[http://hub:1]\r\ninstance_url=http://hub:1\r\ninstance_name=Hub\r\nmeta_name=zsysmgr\r\n\r\n"
        "[http://a:1]\r\ninstance_url=http://a:1\r\ninstance_name=A\r\nmeta_name=qiro\r\n"
        "source=http://hub:1\r\n\r\n"
        "[http://b:1]\r\ninstance_url=http://b:1\r\ninstance_name=B\r\nmeta_name=qiro\r\n"
        "source=http://hub:1\r\n\r\n"
        "[http://solo:1]\r\ninstance_url=http://solo:1\r\ninstance_name=Solo\r\nmeta_name=qiro\r\n"));
    open();
    // Four rows although the view shows fewer: hub is counted too, even while it serves just as
    // the heading over a and b.
    ASSERT_EQ(window->RowCount(), 4);
    // The system manager with children shows only as its group's heading.
    EXPECT_EQ(fieldOf(QStringLiteral("http://a:1"), Form::ServerSourceNameColumn), QStringLiteral("Hub"));
    // A system without a source has no server to name its group, so it goes under this fixed
    // heading. For a system with one, the heading is the source's instance name, "Hub", and not
    // its URL.
    EXPECT_EQ(fieldOf(QStringLiteral("http://solo:1"), Form::ServerSourceNameColumn),
              QStringLiteral("Stand alone"));
    EXPECT_FALSE(visibleUrls().contains(QStringLiteral("http://hub:1")));
    EXPECT_EQ(fieldOf(QStringLiteral("http://hub:1"), Form::ServerDefaultIndicatorColumn),
              QStringLiteral("true"));

    // Deleting one child keeps the heading; deleting the last shows the manager again.
    window->SelectServers({QStringLiteral("http://a:1")});
    window->DeleteActn->trigger();
    EXPECT_EQ(window->FindRow(QStringLiteral("http://a:1")), -1);
    // b still names hub as its source, so the flag stays. It drops to false when b goes as well,
    // and hub then needs a row of its own or it could no longer be selected.
    EXPECT_EQ(fieldOf(QStringLiteral("http://hub:1"), Form::ServerHasChildColumn), QStringLiteral("true"));
    window->SelectServers({QStringLiteral("http://b:1")});
    window->DeleteActn->trigger();
    EXPECT_EQ(fieldOf(QStringLiteral("http://hub:1"), Form::ServerHasChildColumn), QStringLiteral("false"));
    EXPECT_TRUE(visibleUrls().contains(QStringLiteral("http://hub:1")));
    EXPECT_EQ(*manager.GetServerList(),
              (QStringList{QStringLiteral("http://hub:1"), QStringLiteral("http://solo:1")}));

    // A system manager cannot be connected to.
    window->SelectServers({QStringLiteral("http://hub:1")});
    // What counts is the kind of server, not its children: hub has none left by now and still
    // cannot be connected to.
    EXPECT_FALSE(window->ConnectActn->isEnabled());
    window->SelectServers({QStringLiteral("http://solo:1")});
    EXPECT_TRUE(window->ConnectActn->isEnabled());

    QString defaultUrl;
    // solo is still selected from the step above. The action works on the selection, and the old
    // default, hub, has to lose its mark at the same time.
    window->SetDefaultActn->trigger();
    manager.GetDefaultServer(defaultUrl);
    EXPECT_EQ(defaultUrl, QStringLiteral("http://solo:1"));
    EXPECT_EQ(fieldOf(QStringLiteral("http://solo:1"), Form::ServerDefaultIndicatorColumn),
              QStringLiteral("true"));
    EXPECT_EQ(fieldOf(QStringLiteral("http://hub:1"), Form::ServerDefaultIndicatorColumn),
              QStringLiteral("false"));
    // Again on the default: no default at all.
    window->SetDefaultActn->trigger();
    manager.GetDefaultServer(defaultUrl);
    EXPECT_EQ(defaultUrl, QString());
    EXPECT_EQ(fieldOf(QStringLiteral("http://solo:1"), Form::ServerDefaultIndicatorColumn),
              QStringLiteral("false"));

    // Deleting the default empties the key; several rows go at once.
    window->SetDefaultActn->trigger();
    window->SelectServers({QStringLiteral("http://solo:1"), QStringLiteral("http://hub:1")});
    window->DeleteActn->trigger();
    manager.GetDefaultServer(defaultUrl);
    EXPECT_EQ(defaultUrl, QString());
    EXPECT_EQ(window->RowCount(), 0);
    EXPECT_TRUE(manager.GetServerList()->isEmpty());
    // With the last row gone nothing can be selected, and the action must not stay available.
    EXPECT_FALSE(window->DeleteActn->isEnabled());
}

// The scope of a refresh depends on the selection: with two rows selected those two are checked,
// with one selected the whole list is. The three seeded servers are a dead one, a live one and a
// third that shows whether the scope was kept.
TEST_F(ServerManagerWindowTest, RefreshChecksOnThreadsAndReportsToTheWindow)
{
    // %1 and %2 stand in several places, and one arg() call with two values fills them in a single
    // pass. A percent sign inside the first URL can therefore not be taken for a placeholder.
    seed(QStringLiteral("[%1]\r\ninstance_url=%1\r\ninstance_name=Dead\r\nmeta_name=qiro\r\n\r\n"
                        "[%2]\r\ninstance_url=%2\r\ninstance_name=Ref\r\nmeta_name=qiro\r\n\r\n"
                        "[http://127.0.0.1:9/other]\r\ninstance_url=http://127.0.0.1:9/other\r\n")
             .arg(kDeadUrl, refUrl()));
    open();
    ASSERT_EQ(window->RowCount(), 3);
    const QString refreshing = QStringLiteral("Refresh ...");

    // Two selected: only those two.
    window->SelectServers({kDeadUrl, refUrl()});
    window->RefreshActn->trigger();
    // Read straight after trigger(), before the test lets the event loop run. The placeholder text
    // must be in the rows by then, so the user sees at once which servers are being checked.
    EXPECT_EQ(fieldOf(kDeadUrl, Form::ServerStatusColumn), refreshing);
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerVersionColumn), refreshing);
    EXPECT_EQ(fieldOf(QStringLiteral("http://127.0.0.1:9/other"), Form::ServerStatusColumn),
              QStringLiteral("unknown"));
    waitForChecks();
    EXPECT_EQ(statusOf(kDeadUrl), 0);
    EXPECT_EQ(fieldOf(kDeadUrl, Form::ServerStatusColumn), QStringLiteral("offline"));
    // The failed check brings no new name, so the row must show the seeded one again or still, and
    // not a leftover of the refresh.
    EXPECT_EQ(fieldOf(kDeadUrl, Form::ServerNameColumn), QStringLiteral("Dead"));
    EXPECT_EQ(statusOf(refUrl()), 1);
    // The seed called this server "Ref". The name it reports itself wins, both in the row and in
    // servers.ini.
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerNameColumn), QStringLiteral("reference"));
    // The server that answered was read again with its systems, which servers.ini now holds.
    EXPECT_EQ(iniValue(QStringLiteral("http://127.0.0.1:9/demo-service"), QStringLiteral("source")),
              refUrl());
    EXPECT_EQ(iniValue(refUrl(), QStringLiteral("instance_name")), QStringLiteral("reference"));
    // An offline check does not write servers.ini.
    EXPECT_EQ(iniValue(kDeadUrl, QStringLiteral("instance_name")), QStringLiteral("Dead"));

    // One selected: every row.
    const int rows = window->RowCount();
    window->SelectServers({kDeadUrl});
    window->RefreshActn->trigger();
    // The row number is added to the message, so that a failure tells which row was left out of
    // the refresh.
    for (int row = 0; row < rows; ++row)
        EXPECT_EQ(window->RowValue(row, Form::ServerStatusColumn).toString(), refreshing) << row;
    waitForChecks();
    EXPECT_EQ(statusOf(QStringLiteral("http://127.0.0.1:9/other")), 0);
    EXPECT_EQ(statusOf(refUrl()), 1);
}

// Covers a server that is offered to the window without being in servers.ini, while the process
// already holds information on a server. That information must not leak into the state of other
// rows. TearDown removes it again.
TEST_F(ServerManagerWindowTest, TheCommandLinesServerIsOfferedAndAChecksShowsWhatItFound)
{
    // As after a log-in to the reference server: the process holds its information.
    QVariant info;
    ASSERT_TRUE(JsonParseVar(TZRpcClientDBSession::GetServerInfo(refUrl(), true), info));
    qiro::SetProcessServerInfo(info);
    seed(QStringLiteral("[%1]\r\ninstance_url=%1\r\ninstance_name=Dead\r\nmeta_name=qiro\r\n").arg(kDeadUrl));
    open();
    ASSERT_EQ(window->RowCount(), 1);

    // Started with --server <the reference server>, which servers.ini does not hold.
    window->OfferServer(server->url());
    window->OfferServer(server->url());
    ASSERT_EQ(window->RowCount(), 2);
    EXPECT_TRUE(visibleUrls().contains(refUrl())) << visibleUrls().join(u' ').toStdString();
    // The process holds this server's information, yet the row starts as unknown: being offered is
    // not a check. The next lines show that offering writes nothing to servers.ini either.
    EXPECT_EQ(statusOf(refUrl()), -1);
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerStatusColumn), QStringLiteral("unknown"));
    EXPECT_EQ(iniValue(refUrl(), QStringLiteral("instance_url")), QStringLiteral("<missing>"));
    window->SelectServers({refUrl()});
    EXPECT_EQ(window->GetSelectedServerUrl(), refUrl());
    EXPECT_TRUE(window->ConnectActn->isEnabled());

    // A check says what it found: the dead address is offline, however alive the
    // server the program is logged in to.
    window->RefreshActn->trigger();
    waitForChecks();
    EXPECT_EQ(statusOf(kDeadUrl), 0);
    EXPECT_EQ(fieldOf(kDeadUrl, Form::ServerStatusColumn), QStringLiteral("offline"));
    EXPECT_EQ(statusOf(refUrl()), 1);
    EXPECT_EQ(fieldOf(refUrl(), Form::ServerStatusColumn), QStringLiteral("online"));

    // A reload of the list keeps offering it.
    window->LoadServerList();
    EXPECT_GE(window->FindRow(refUrl()), 0);

    // With nothing in servers.ini it is the row that Connect takes.
    window.reset();
    QFile::remove(serversIni());
    open();
    ASSERT_EQ(window->RowCount(), 0);
    EXPECT_FALSE(window->ConnectActn->isEnabled());
    window->OfferServer(server->url());
    // No SelectServers() call comes before this: with an empty list the offered row becomes the
    // selection by itself, which is what enables Connect.
    EXPECT_EQ(window->GetSelectedServerUrl(), refUrl());
    EXPECT_TRUE(window->ConnectActn->isEnabled());
}

// Runs the same configuration twice, first through the manager alone and then through the window's
// action. The seed has one server of each kind: one that moves to a new address, one that is
// withdrawn and one that stays as it is.
TEST_F(ServerManagerWindowTest, GlobalConfigurationOfTheReferenceServerIsApplied)
{
    seed(
        QStringLiteral("[%1]\r\ninstance_url=%1\r\ninstance_name=Ref\r\nmeta_name=qiro\r\n\r\n"
                       "[http://old-dms.example:8080]\r\ninstance_url=http://old-dms.example:8080\r\n"
                       "instance_name=Old\r\nmeta_name=qiro\r\n\r\n"
                       "[http://retired-dms.example:8080]\r\ninstance_url=http://retired-dms.example:8080\r\n"
                       "instance_name=Retired\r\n\r\n"
                       "[http://half-moved.example:8080]\r\ninstance_url=http://half-moved.example:8080\r\n")
            .arg(refUrl()));

    // The manager on its own: the reply, then the document applied.
    const QVariant conf = manager.GetGlobalConfData(refUrl(), true);
    ASSERT_FALSE(conf.toString().isEmpty());
    // A server that does not answer gives an empty document and no exception, so a caller can go
    // on to the next one.
    EXPECT_TRUE(manager.GetGlobalConfData(kDeadUrl, true).toString().isEmpty());
    QString current = QStringLiteral("http://old-dms.example:8080");
    // The second argument goes in and out: it holds the address in use and follows a move. Here
    // old-dms goes in and new-dms comes out.
    ASSERT_TRUE(manager.ApplyGlobalConf(conf, current, true, true, true));
    EXPECT_EQ(current, QStringLiteral("http://new-dms.example:8080"));
    // The order is checked as well. The servers that stay keep their places, the moved one comes
    // after them and not where old-dms stood, and the systems of the configuration follow. old-dms
    // and retired-dms are gone.
    EXPECT_EQ(*manager.GetServerList(),
              (QStringList{refUrl(), QStringLiteral("http://half-moved.example:8080"),
                           QStringLiteral("http://new-dms.example:8080"),
                           QStringLiteral("http://127.0.0.1:9/demo-service"),
                           QStringLiteral("http://127.0.0.1:9/demo-parts"),
                           QStringLiteral("http://127.0.0.1:9/unnamed")}));
    // A move carries the entry's data along: the new address has the name that was stored under
    // the old one.
    EXPECT_EQ(iniValue(QStringLiteral("http://new-dms.example:8080"), QStringLiteral("instance_name")),
              QStringLiteral("Old"));
    // This system ends up with its URL as its name, so its row and its section are not left
    // without one.
    EXPECT_EQ(iniValue(QStringLiteral("http://127.0.0.1:9/unnamed"), QStringLiteral("instance_name")),
              QStringLiteral("http://127.0.0.1:9/unnamed"));
    EXPECT_EQ(iniValue(QStringLiteral("http://127.0.0.1:9/unnamed"), QStringLiteral("meta_name")),
              QStringLiteral("qiro"));

    // The window's action does the same and shows the result.
    // The first server that gives a configuration is the last one asked.
    seed(QStringLiteral(
             "[%1]\r\ninstance_url=%1\r\ninstance_name=Ref\r\nmeta_name=qiro\r\n\r\n"
             "[http://retired-dms.example:8080]\r\ninstance_url=http://retired-dms.example:8080\r\n")
             .arg(refUrl()));
    open();
    ASSERT_NE(window->FindRow(QStringLiteral("http://retired-dms.example:8080")), -1);
    window->RefreshGlobalConfActn->trigger();
    EXPECT_EQ(window->FindRow(QStringLiteral("http://retired-dms.example:8080")), -1);
    EXPECT_NE(window->FindRow(QStringLiteral("http://127.0.0.1:9/demo-parts")), -1);
    // A move names its target even where the source was not listed.
    EXPECT_NE(window->FindRow(QStringLiteral("http://new-dms.example:8080")), -1);
    // The reference server, new-dms, demo-service, demo-parts and unnamed make 5. retired-dms was
    // seeded and has been removed again.
    EXPECT_EQ(window->RowCount(), 5);
}

// No name server is contacted: the look-up is replaced by a function that notes its arguments and
// returns two fixed records. The test can so check both the question that is asked and the rows
// made from the answer.
TEST_F(ServerManagerWindowTest, LoadFromDnsAddsOneSystemManagerPerServiceRecord)
{
    const QString resolv = dir.filePath(QStringLiteral("resolv.conf"));
    {
        // The inner block closes the file, so its text is on disk before the window reads it.
        QFile file(resolv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nameserver 192.0.2.53\nnameserver 192.0.2.54\nsearch dealer.example\n");
    }
    qiro::SetResolvConfPath(resolv);
    open();
    QString askedName, askedServer;
    int askedTimeout = 0;
    // Set after open(), since it is a member of the window, and before the action that calls it.
    window->LookupServiceRecords = [&](const QString &name, const QString &dnsServer, int timeoutMs) {
        askedName = name;
        askedServer = dnsServer;
        askedTimeout = timeoutMs;
        return QList<QPair<QString, int>>{{QStringLiteral("127.0.0.1"), 9},
                                          {QStringLiteral("127.0.0.1"), 19}};
    };
    window->LoadFromDnsActn->trigger();
    // The name is the service prefix followed by the domain of the "search" line. Of the two name
    // servers in the file, the first is asked.
    EXPECT_EQ(askedName, QStringLiteral("_zsysmgr._tcp.dealer.example"));
    EXPECT_EQ(askedServer, QStringLiteral("192.0.2.53"));
    EXPECT_EQ(askedTimeout, 5000);
    for (const QString &url : {QStringLiteral("http://127.0.0.1:9"), QStringLiteral("http://127.0.0.1:19")}) {
        // The entries are marked as system managers although nothing is expected to answer at
        // these addresses: the kind comes from the look-up, not from a reply.
        EXPECT_EQ(fieldOf(url, Form::ServerApplicationNameColumn), QStringLiteral("zsysmgr"));
        EXPECT_EQ(iniValue(url, QStringLiteral("meta_name")), QStringLiteral("zsysmgr"));
    }
    EXPECT_EQ(window->RowCount(), 2);

    // Without a name server in the file the local one is asked.
    QFile::remove(resolv);
    window->LoadFromDnsActn->trigger();
    EXPECT_EQ(askedServer, QStringLiteral("127.0.0.1"));
}

TEST(ServerManagerLookup, TheSrvLookUpComesFromTheDnsModule)
{
    // The network library comes with the module at the first look-up; a name that no
    // server knows gives no record, and no error about the module.
    QList<QPair<QString, int>> records{{QStringLiteral("before"), 1}};
    // Names under .invalid are reserved so that they do not exist in the public DNS. The short
    // limit of 300 keeps the test quick when no name server runs locally.
    EXPECT_NO_THROW(records = TZRPCServerManagerForm::LookupSrvRecords(QStringLiteral("_zsysmgr._tcp.invalid"),
                                                                       QStringLiteral("127.0.0.1"), 300));
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(ServerManagerWindowTest, ProxyPasswordIsKeptOwnerOnlyAndNeverLogged)
{
    const QString secret = QStringLiteral("pr0xy-S3cret");
    seed(QStringLiteral("[%1]\r\ninstance_url=%1\r\ninstance_name=Dead\r\n").arg(kDeadUrl));
    // Started before the window is built, so that it also catches what is logged while the window
    // opens.
    LogCapture log;
    open();
    qiro::test::ModalAnswerer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<TZProxyUrlForm *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->PasswordEdit->echoMode(), QLineEdit::Password);
        qiro::test::typeText(dialog->UrlEdit, QStringLiteral("http://127.0.0.1:9"));
        qiro::test::typeText(dialog->UsernameEdit, QStringLiteral("proxyuser"));
        qiro::test::typeText(dialog->PasswordEdit, secret);
        qiro::test::typeText(dialog->ByPassEdit, QStringLiteral("localhost;10."));
        QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
    });
    window->ProxyActn->trigger();
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(window->ProxyPassword(), secret);
    EXPECT_EQ(window->ProxyUrl(), QStringLiteral("http://127.0.0.1:9"));

    const QString userIniPath = dir.filePath(QStringLiteral("user.ini"));
    // On Unix, Qt reports the current user's rights as the User flags besides the Owner flags.
    // They are masked out, and the rest must equal read and write for the owner, so a single
    // group, other or execute bit fails the test.
    EXPECT_EQ(QFile::permissions(userIniPath) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A second object reads the file from disk, so the check does not rest on values that userIni
    // still has in memory.
    TZIniFile reread(userIniPath);
    EXPECT_EQ(reread.ReadString(QStringLiteral("Connection"), QStringLiteral("ProxyPassword"), QString()),
              secret);
    EXPECT_EQ(reread.ReadString(QStringLiteral("Connection"), QStringLiteral("ProxyByPass"), QString()),
              QStringLiteral("localhost;10."));

    // The window's own requests go through the proxy, and nothing logs the password.
    window->SelectServers({kDeadUrl});
    window->RefreshActn->trigger();
    waitForChecks();
    EXPECT_EQ(statusOf(kDeadUrl), 0);
    EXPECT_FALSE(log.text().contains(secret));

    // A later save of the same file object keeps it owner-only.
    userIni->WriteString(QStringLiteral("General"), QStringLiteral("LastUserName"), QStringLiteral("admin"));
    // Saving writes the file again, and a newly written file could come out with default rights.
    // The general key shows that this holds for saves that have nothing to do with the proxy.
    userIni->UpdateFile();
    EXPECT_FALSE(QFile::permissions(userIniPath) & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
}

TEST_F(ServerManagerWindowTest, ViewInformationAndShortcutsUseTheServerInformation)
{
    // The desktop folder follows from the environment, so both variables are pointed into the
    // temporary folder and the shortcut does not land on the real desktop. They are process-wide
    // and are put back at the end of the test.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toUtf8());
    seed(QStringLiteral("[%1]\r\ninstance_url=%1\r\ninstance_name=Ref\r\n\r\n[%2]\r\ninstance_url=%2\r\n"
                        "instance_name=Dead\r\n")
             .arg(refUrl(), kDeadUrl));
    open();

    window->SelectServers({refUrl(), kDeadUrl});
    window->ViewInformationActn->trigger();
    // Two servers are selected but one message is recorded: the dead server has no information to
    // show.
    ASSERT_EQ(dialogs.records().size(), 1);
    const QString text = dialogs.records().at(0).Message;
    EXPECT_TRUE(text.startsWith(QStringLiteral("instance: {"))) << text.toStdString();
    // The message box shows line breaks as LF.
    EXPECT_TRUE(text.contains(QStringLiteral("\nhost: {\"name\":\"127.0.0.1\",")) &&
                text.contains(QStringLiteral("}\nmeta: {")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nremote_systems: {\"trevix\":"))) << text.toStdString();

    window->ShortcutCurrentUserActn->trigger();
    // The file is named after the instance name that the server reports, "reference", and not
    // after "Ref" from servers.ini.
    const QString file = dir.filePath(QStringLiteral("Desktop/reference.zsys"));
    QFile shortcut(file);
    ASSERT_TRUE(shortcut.open(QIODevice::ReadOnly));
    // The whole content is compared, so line ends and the lack of a final one count. The URL is
    // server->url() as it is, without the trimming that the list applies.
    EXPECT_EQ(
        QString::fromUtf8(shortcut.readAll()),
        QStringLiteral(
            "[server]\r\nurl=%1\r\nname=qiro\r\nversion=3.972.02.07\r\ndescription=Qiro reference server")
            .arg(server->url()));
    // The server that does not answer gives no file.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Desktop"))).entryList(QDir::Files).size(), 1);

    qputenv("HOME", home);
    // qgetenv() gives an empty array both for an unset variable and for an empty one. Unsetting it
    // avoids leaving behind an empty variable that was not there before.
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

TEST(ServerManagerShortcut, FileNameHasNoSeparatorsOfTheInstanceName)
{
    EXPECT_EQ(TZRPCServerManagerForm::ShortcutFileName(QStringLiteral("/home/u/Desktop"),
                                                       QStringLiteral("Main/Site\\[A]:B;C,D")),
              QStringLiteral("/home/u/Desktop/Main Site  A  B C D.zsys"));
}

TEST_F(ServerManagerWindowTest, ConnectClosesWithTheSelectedServer)
{
    seed(QStringLiteral(
        "[http://a:1]\r\ninstance_url=http://a:1\r\n\r\n[http://b:1]\r\ninstance_url=http://b:1\r\n"));
    open();
    window->SelectServers({QStringLiteral("http://a:1"), QStringLiteral("http://b:1")});
    // With two rows selected there is no single server to connect to, so the URL is empty.
    // Triggering Connect must then leave the window open.
    EXPECT_EQ(window->GetSelectedServerUrl(), QString());
    window->ConnectActn->trigger();
    EXPECT_TRUE(window->isVisible());

    window->SelectServers({QStringLiteral("http://b:1")});
    EXPECT_EQ(window->GetSelectedServerUrl(), QStringLiteral("http://b:1"));
    // Return presses the default button, Connect.
    QTest::keyClick(window->ServerGrid, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), mrOk);

    // A double click on a row connects too; on a group heading it does not.
    ASSERT_TRUE(qiro::test::showAndActivate(window.get()));
    // Closing by Return left mrOk as the result. It is cleared here so that the mrOk below can
    // come just from the double click.
    window->setResult(0);
    // An index without a parent is at the top level, which is where the group headings are.
    emit window->ServerGrid->doubleClicked(window->ServerGrid->model()->index(0, 0));
    EXPECT_TRUE(window->isVisible());
    emit window->ServerGrid->doubleClicked(window->ServerGrid->currentIndex());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), mrOk);
}
