#include "framework/ui/clientmanagerform.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "framework/appconfig.h"
#include "framework/updatingclientmanager.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"

#include "clientrepositoryfixture.h"
#include "fakeupdater.h"
#include "scriptedpeer.h"
#include "widgets/widgettestsupport.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qiro::test::ClientRepositoryFixture;
using qiro::test::FakeUpdater;
using qiro::test::MessageDialogRecorder;
using qiro::test::ScriptedPeer;

class TestLocations : public TZSimpleLocationProvider
{
public:
    explicit TestLocations(const QString &downloads) : m_downloads(downloads) {}
    QString GetRepositoryPath() const override { return QString(); }
    QString GetDownloadsPath() const override { return m_downloads; }

private:
    QString m_downloads;
};

class TestPlatform : public qiro::ClientPackagePlatform
{
public:
    bool PackagesSupported() const override { return true; }
    QList<UninstallEntry> UninstallEntries() const override { return {}; }
};

QStringList rowTexts(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}

void selectRow(QTreeWidget *list, int row)
{
    list->clearSelection();
    list->topLevelItem(row)->setSelected(true);
}

class ClientManagerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(repo.isValid() && downloads.isValid());
        repo.addClient(QStringLiteral("a"), QStringLiteral("qiro"), QStringLiteral("3.972.02.01"));
        repo.addClient(QStringLiteral("b"), QStringLiteral("qiro"), QStringLiteral("3.972.01.07"));
        repo.addClient(QStringLiteral("c"), QStringLiteral("zsysmgr"), QStringLiteral("3.1.0.1"),
                       QStringLiteral("ZenthoDMS System Manager"), QStringLiteral("SM"));
        const QByteArray info = "{\"instance\":{\"url\":\"" + server.url().toUtf8() +
                                "\"},\"clients\":{\"qirolist\":["
                                "{\"meta\":{\"name\":\"qiro\",\"version\":\"3.972.02.01\"}},"
                                "{\"meta\":{\"name\":\"qiro\",\"version\":\"3.972.02.05\"}},"
                                "{\"meta\":{\"name\":\"qiro\",\"version\":\"3.972.02.06\"}}]}}";
        qiro::SetProcessServerInfo(QVariant::fromValue(*qiro::NamedValueDocument::parse(info)));
        config.Version = QStringLiteral("3.972.02.01");
        config.RepositoryPath = repo.path();
        manager = std::make_unique<TZUpdatingClientManager>(&config, &locations);
        manager->SetUpdaterUrl(updater.url());
        form = std::make_unique<TZRPCClientManagerForm>(nullptr, manager.get());
    }
    void TearDown() override
    {
        form.reset();
        qiro::SetProcessServerInfo(QVariant());
    }

    // Shows the window and waits for the refresh its timer runs.
    void showFilled()
    {
        ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->tlInstalled->topLevelItemCount() > 0; }, 5000));
    }

    ClientRepositoryFixture repo;
    QTemporaryDir downloads;
    TestLocations locations{downloads.path() + QLatin1Char('/')};
    TZAppConfig config;
    FakeUpdater updater;
    ScriptedPeer server;
    std::unique_ptr<TZUpdatingClientManager> manager;
    std::unique_ptr<TZRPCClientManagerForm> form;
};

TEST_F(ClientManagerWindow, ShowsTheInstalledClientsAndThenTheOffersNotYetInstalled)
{
    EXPECT_EQ(form->windowTitle().left(14), QStringLiteral("Client Manager"));
    showFilled();

    QTreeWidget *installed = form->tlInstalled;
    EXPECT_TRUE(installed->isColumnHidden(0));
    const QStringList headers{installed->headerItem()->text(1), installed->headerItem()->text(2),
                              installed->headerItem()->text(3), installed->headerItem()->text(4),
                              installed->headerItem()->text(5)};
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("Kliens"), QStringLiteral("Version"), QStringLiteral("State"),
                           QStringLiteral("Source"), QStringLiteral("Installer URL")}));
    EXPECT_EQ(rowTexts(installed, 0),
              (QStringList{QStringLiteral("qiro-3.972.02.01"), QStringLiteral("qiro-3.972.01.07"),
                           QStringLiteral("zsysmgr-3.1.0.1")}));
    EXPECT_EQ(rowTexts(installed, 1),
              (QStringList{QStringLiteral("ZenthoDMS QIRO"), QStringLiteral("ZenthoDMS QIRO"),
                           QStringLiteral("ZenthoDMS System Manager")}));
    EXPECT_EQ(rowTexts(installed, 3), QStringList(3, QStringLiteral("Telepítve")));
    EXPECT_EQ(rowTexts(installed, 4).first(), repo.path() + QStringLiteral("a/"));
    EXPECT_EQ(rowTexts(installed, 5), QStringList(3, QString()));
    EXPECT_TRUE(form->btnUninstall->isVisible());
    EXPECT_FALSE(form->btnInstall->isVisible());

    form->PageControl->setCurrentWidget(form->tsAvailable);
    EXPECT_EQ(rowTexts(form->tlAvailable, 0), (QStringList{QStringLiteral("qiro"), QStringLiteral("qiro")}));
    EXPECT_EQ(rowTexts(form->tlAvailable, 1),
              (QStringList{QStringLiteral("3.972.02.05"), QStringLiteral("3.972.02.06")}));
    EXPECT_TRUE(form->btnInstall->isVisible());
    EXPECT_FALSE(form->btnUninstall->isVisible());
    EXPECT_FALSE(form->btnInstall->isEnabled());
    selectRow(form->tlAvailable, 1);
    EXPECT_TRUE(form->btnInstall->isEnabled());
}

TEST_F(ClientManagerWindow, UninstallIsOfferedOnlyForOwnVersionsTheServerNoLongerOffers)
{
    showFilled();
    const struct
    {
        int row;
        bool enabled;
    } cases[] = {
        {0, false}, // 3.972.02.01: still offered by the server
        {1, true},  // 3.972.01.07: no longer offered
        {2, false}, // another program
    };
    for (const auto &c : cases) {
        selectRow(form->tlInstalled, c.row);
        EXPECT_EQ(form->btnUninstall->isEnabled(), c.enabled) << c.row;
    }
    form->tlInstalled->clearSelection();
    EXPECT_FALSE(form->btnUninstall->isEnabled());
}

TEST_F(ClientManagerWindow, OnLinuxTheCommandsSayTheyAreNotAvailable)
{
    showFilled();
    MessageDialogRecorder dialogs;
    selectRow(form->tlInstalled, 1);
    QTest::mouseClick(form->btnUninstall, Qt::LeftButton);
    form->PageControl->setCurrentWidget(form->tsAvailable);
    selectRow(form->tlAvailable, 0);
    QTest::mouseClick(form->btnInstall, Qt::LeftButton);

    ASSERT_EQ(dialogs.records().size(), 2);
    for (const MessageDialogRecorder::Record &record : dialogs.records()) {
        EXPECT_EQ(record.Message, TZUpdatingClientManager::NotAvailableText());
        EXPECT_EQ(record.DlgType, mtWarning);
    }
    EXPECT_TRUE(updater.calls().isEmpty());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ClientManagerWindow, InstallsEachSelectedVersionAndReportsEveryOutcome)
{
    manager->SetPlatform(std::make_unique<TestPlatform>());
    for (const char *version : {"3.972.02.05", "3.972.02.06"}) {
        QFile file(downloads.path() + QStringLiteral("/qiro-%1.msi").arg(QString::fromLatin1(version)));
        file.open(QIODevice::WriteOnly);
        file.write("MSI");
    }
    updater.answerServerInfo();
    updater.answerDone("ok", true);
    updater.answerServerInfo();
    updater.answerError("disk full");

    showFilled();
    form->PageControl->setCurrentWidget(form->tsAvailable);
    form->tlAvailable->selectAll();
    MessageDialogRecorder dialogs;
    QTest::mouseClick(form->btnInstall, Qt::LeftButton);

    const QList<FakeUpdater::Call> calls = updater.calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.at(1).params, QStringLiteral("[\"%1/qiro-3.972.02.05.msi\"]").arg(downloads.path()));
    EXPECT_EQ(calls.at(3).params, QStringLiteral("[\"%1/qiro-3.972.02.06.msi\"]").arg(downloads.path()));
    ASSERT_EQ(dialogs.records().size(), 2);
    EXPECT_EQ(dialogs.records().at(0).Message, QStringLiteral("A(z) qiro 3.972.02.05 kliens telepítve."));
    EXPECT_EQ(dialogs.records().at(1).DlgType, mtError);
    EXPECT_TRUE(
        dialogs.records().at(1).Message.startsWith(QStringLiteral("A kliens telepítése nem sikerült: ")));
    EXPECT_TRUE(dialogs.records().at(1).Message.contains(QStringLiteral("disk full")));
}

TEST_F(ClientManagerWindow, RefreshKeysRescanTheRepositoryAndEscapeCloses)
{
    showFilled();
    repo.addClient(QStringLiteral("d"), QStringLiteral("qiro"), QStringLiteral("3.972.02.05"));
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form->tlInstalled->topLevelItemCount(), 4);

    form->PageControl->setCurrentWidget(form->tsAvailable);
    EXPECT_EQ(rowTexts(form->tlAvailable, 1), QStringList{QStringLiteral("3.972.02.06")});
    repo.addClient(QStringLiteral("e"), QStringLiteral("qiro"), QStringLiteral("3.972.02.06"));
    QTest::keyClick(form.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(form->tlAvailable->topLevelItemCount(), 0);

    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

} // namespace
