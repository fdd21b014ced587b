// The About box: what it shows, the server buttons only when asked for (the main
// menu's "System information" asks, the application core's About does not), the
// server panel from the kept and the fresh server information, and the start-up data.

#include "chooserfixture.h"

#include "admin/aboutbox.h"
#include "admin/adminmodule.h"
#include "admin/languagechooser.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zstdctrls.h"
#include "framework/ui/qirocore.h"
#include "shell/moduleopeners.h"
#include "shell/texteditordialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

TEST(AboutVersion, TheBranchFollowsOutsideTheMainBranches)
{
    const struct
    {
        const char *branch;
        const char *shown;
    } cases[] = {
        {"master", "3.972.02.01"},
        {"development", "3.972.02.01"},
        {"", "3.972.02.01"},
        {"feature-x", "3.972.02.01-feature-x"},
        {"Master", "3.972.02.01-Master"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AboutVersionText(QStringLiteral("3.972.02.01"), QString::fromUtf8(c.branch)),
                  QString::fromUtf8(c.shown))
            << c.branch;
}

// The server reports its information from a file the test rewrites.
class AboutBoxTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeServerInfo(QStringLiteral("3.972.02.07"), QStringLiteral("Debian GNU/Linux 12"));
        ChooserSessionTest::SetUp();
        m_previousAboutBox = TQiroCore::AboutBox();
        m_previousVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("3.972.02.01"));
    }
    void TearDown() override
    {
        TQiroCore::AboutBox() = m_previousAboutBox;
        TModuleOpeners::Unregister(QStringLiteral("Open_rappversion"));
        QCoreApplication::setApplicationVersion(m_previousVersion);
        ChooserSessionTest::TearDown();
    }

    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        qiro::test::ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--server-info"), serverInfoFile()};
        return options;
    }

    QString serverInfoFile() const { return m_dir.filePath(QStringLiteral("serverinfo.json")); }

    void writeServerInfo(const QString &version, const QString &os)
    {
        const QJsonObject info{
            {"meta", QJsonObject{{"name", "qiro"}, {"version", version}, {"description", "test"}}},
            {"instance", QJsonObject{{"name", "reference"}}},
            {"host", QJsonObject{{"name", "127.0.0.1"}, {"os", os}}},
            {"clients",
             QJsonObject{{"qiro", QJsonObject{{"meta", QJsonObject{{"version", "3.972.02.01"}}}}}}}};
        QFile file(serverInfoFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(info).toJson());
    }

private:
    QTemporaryDir m_dir;
    std::function<void(QWidget *)> m_previousAboutBox;
    QString m_previousVersion;
};

TEST_F(AboutBoxTest, ShowsTheProgramAndTheSystemAndTheServerButtonsOnlyWhenAsked)
{
    for (bool serverButtons : {false, true}) {
        SCOPED_TRACE(serverButtons);
        QString program;
        QString version;
        QString system;
        QString systemCaption;
        bool serverShown = true;
        bool initDataShown = true;
        bool panelShown = true;
        OnModal<Trappversion_frm> user([&](Trappversion_frm *w) {
            program = w->l_clientversion->text();
            version = w->l_version->text();
            system = w->l_winversion->text();
            systemCaption = w->lb_winversion->text();
            serverShown = w->b_server->isVisible();
            initDataShown = w->b_initdata->isVisible();
            panelShown = w->pnl_server->isVisible();
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        ShowAboutBox(nullptr, serverButtons);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        EXPECT_EQ(version, QStringLiteral("3.972.02.01"));
        // The running system by its own names: the distribution and the kernel.
        EXPECT_EQ(system, QSysInfo::prettyProductName() + QStringLiteral(", Linux kernel ") +
                              QSysInfo::kernelVersion());
        EXPECT_EQ(systemCaption, QStringLiteral("Operációs rendszer"));
        EXPECT_FALSE(system.contains(QLatin1String("Windows")));
        EXPECT_EQ(serverShown, serverButtons);
        EXPECT_EQ(initDataShown, serverButtons);
        EXPECT_FALSE(panelShown);
    }
}

TEST(AboutBoxOsText, NamesTheDistributionAndTheKernel)
{
    const struct
    {
        const char *product, *type, *version, *text;
    } cases[] = {
        {"Debian GNU/Linux 12 (bookworm)", "linux", "6.1.0-18-amd64",
         "Debian GNU/Linux 12 (bookworm), Linux kernel 6.1.0-18-amd64"},
        {"Ubuntu 24.04 LTS", "linux", "6.8.0-31-generic", "Ubuntu 24.04 LTS, Linux kernel 6.8.0-31-generic"},
        {"", "linux", "6.18.0", "Linux kernel 6.18.0"},
        {"Debian GNU/Linux 12 (bookworm)", "", "", "Debian GNU/Linux 12 (bookworm)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OsVersionText(QString::fromUtf8(c.product), QString::fromUtf8(c.type),
                                QString::fromUtf8(c.version)),
                  QString::fromUtf8(c.text));
}

TEST_F(AboutBoxTest, TheCoresAboutShowsNoServerButtons)
{
    RegisterAdminModule();
    bool serverShown = true;
    OnModal<Trappversion_frm> user([&](Trappversion_frm *w) {
        serverShown = w->b_server->isVisible() || w->b_initdata->isVisible();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ASSERT_TRUE(TQiroCore::AboutBox());
    TQiroCore::AboutBox()(nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(serverShown);
}

TEST_F(AboutBoxTest, SystemInformationShowsTheServerAndTheStartUpData)
{
    RegisterAdminModule();
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    // The server changed after the session connected: the version is asked afresh.
    writeServerInfo(QStringLiteral("3.972.02.09"), QStringLiteral("Changed since"));
    QString url;
    QString os;
    QString serverVersion;
    bool buttonsShown = false;
    bool panelShown = false;
    QString initData;
    bool initDataReadOnly = false;
    OnModal<Trappversion_frm> user([&](Trappversion_frm *w) {
        buttonsShown = w->b_server->isVisible() && w->b_initdata->isVisible();
        QTest::mouseClick(w->b_server, Qt::LeftButton);
        panelShown = w->pnl_server->isVisible();
        url = w->l_url->text();
        os = w->l_os->text();
        serverVersion = w->l_serverversion->text();
        OnModal<TfrmTextEditor> reader([&](TfrmTextEditor *editor) {
            initData = editor->mData->toPlainText();
            initDataReadOnly = !editor->btnOk->isEnabled();
            editor->reject();
        });
        QTest::mouseClick(w->b_initdata, Qt::LeftButton);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(form->ClickMenuItem(QStringLiteral("mi_systeminfo")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(buttonsShown);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(url, server.url());
    EXPECT_EQ(os, QStringLiteral("Debian GNU/Linux 12"));
    EXPECT_EQ(serverVersion, QStringLiteral("3.972.02.09"));
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(paramsOf(sent, QStringLiteral("serverinfo.get")).size(), 1);
    EXPECT_TRUE(initData.contains(QStringLiteral("user_sites"))) << initData.left(200).toStdString();
    EXPECT_TRUE(initData.contains(QStringLiteral("Budapest")));
    EXPECT_TRUE(initDataReadOnly);
}

TEST(AdminTexts, TheLanguageFileHoldsEveryTextOfTheLanguageChooser)
{
    const struct
    {
        int language;
        const char *title;
        const char *ok;
        const char *cancel;
        const char *about;
    } cases[] = {{0, "Nyelv", "Ok", "Mégsem", "Névjegy"}, {1, "Language", "Ok", "Cancel", "About"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        LanguageFileScope language(c.language);
        TLanguage_frm chooser;
        Trappversion_frm about;
        EXPECT_TRUE(chooser.windowTitle().startsWith(QString::fromUtf8(c.title)))
            << chooser.windowTitle().toStdString();
        EXPECT_EQ(chooser.b_ok->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(chooser.b_cancel->text(), QString::fromUtf8(c.cancel));
        EXPECT_TRUE(about.windowTitle().startsWith(QString::fromUtf8(c.about))) << about.windowTitle().toStdString();
        EXPECT_TRUE(language.messages.isEmpty()) << language.messages.join(u'|').toStdString();
    }
}

} // namespace
