#pragma once
// The choosers' test fixture (the admin and service tests share it): the reference
// server with the demo installation, a session logged in through the start-up data
// with its global data module and lookup cache, optionally the main window with the
// post-login steps run, the program's message dialogs answered, the requests that
// reached the server, and the program's own language file loaded on request.

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/ui/globalhotkeys.h"
#include "framework/ui/idletimer.h"
#include "framework/ui/smallhelpers.h"
#include "framework/ui/zsession.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "languagefilescope.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/dmsecurity.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include "testpaths.h"

#include "referenceserver.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace choosertest {

// What a field shows while it is not being edited: a number field its formatted value.
inline QString ShownText(QLineEdit *edit)
{
    if (auto *number = qobject_cast<TZCustomNumEdit *>(static_cast<QObject *>(edit)))
        return number->DisplayText();
    return edit->text();
}

using Sent = qiro::test::ReferenceServer::Request;
using qiro::test::paramsOf;

class ChooserSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qiro::detail::HostLookups lookups;
        lookups.HostName = [] { return QStringLiteral("DEMO-PC"); };
        m_previousLookups = qiro::detail::SetHostLookups(lookups);
        qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        server.start(serverOptions());
        // A window that prints without the case saying where has nobody to name a PDF
        // file: the case that prints to one switches the PDF file printer on.
        m_previousPdfPrinter = std::exchange(PdfFilePrinterOffered(), false);
        ClearGlobalHotKeys();
        m_previousLanguageChooser = TMainForm::LanguageChooser();
        m_previousBrandChooser = TMainForm::BrandChooser();
        m_previousSiteChooser = Tdata_mod::SiteChooser();
        m_previousTerminate = Tdata_mod::TerminateApplication();
        Tdata_mod::TerminateApplication() = [] {};
        QVariant info;
        ASSERT_TRUE(JsonParseVar(TZRpcClientDBSession::GetServerInfo(server.url(), true), info));
        qiro::SetLastServerInfo(info);
    }

    void TearDown() override
    {
        logout();
        TMainForm::LanguageChooser() = m_previousLanguageChooser;
        TMainForm::BrandChooser() = m_previousBrandChooser;
        Tdata_mod::SiteChooser() = m_previousSiteChooser;
        Tdata_mod::TerminateApplication() = m_previousTerminate;
        ClearGlobalHotKeys();
        ConfigureIdleTimer(0, false);
        SetIdleTimerCallback({});
        SetUserRights(QString());
        SetIsSuperUser(false);
        qiro::SetLastServerInfo(QVariant());
        qiro::ClearIdentityRecords();
        qiro::detail::SetHostLookups(m_previousLookups);
        PdfFilePrinterOffered() = m_previousPdfPrinter;
    }

    virtual qiro::test::ReferenceServer::Options serverOptions() const { return {}; }

    // A connected session logged in as the user with its data module and lookup cache
    // (and the main window when asked), the brand and the sites of the start-up data
    // taken over; with the main window the rest of the post-login steps run as well.
    void login(const QString &user, const QString &password, bool withMainWindow = false)
    {
        logout();
        session = std::make_unique<TZApplicationSession>(server.url(), nullptr);
        session->SetReconnectDelay(1);
        session->Connect();
        dm = std::make_unique<Tdata_mod>(session.get());
        CreateSecurityModule(nullptr, session.get());
        if (withMainWindow) {
            form = std::make_unique<TMainForm>(session.get(), dm.get());
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
        base = std::make_unique<Tbase_datas_modul>(session.get(), dm.get());
        qiro::LoginRecord record;
        record.UserName = user;
        record.Password = password;
        qiro::SetLoginData(record);
        QString step;
        ASSERT_TRUE(dm->getInitData(step)) << step.toStdString();
        ASSERT_TRUE(dm->Authenticated()) << user.toStdString();
        ASSERT_TRUE(dm->initSessionBrand_site()) << dialogs.messages().join(u'|').toStdString();
        if (withMainWindow) {
            ASSERT_TRUE(dm->checkSiteCode());
            form->CreateMainMenu();
            ASSERT_TRUE(dm->getIniFileData());
            dm->setMainFormScreenInfo(true, true);
        }
        server.journal(true);
    }

    // The session's objects go, the window first and the session last.
    void logout()
    {
        // The main window names the data system in every window's caption; the next
        // login starts without it.
        if (form)
            SetFormCaptionSuffix(QString());
        form.reset();
        base.reset();
        dm.reset();
        session.reset();
    }

    // Changes this test's own server database (as the administrator).
    void serverSql(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        const QJsonObject reply = admin.seedSql(sql);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << qiro::test::errorMessage(reply).toStdString();
    }

    // The first cell of a query on this test's server database (as the administrator);
    // "<none>" when there is no row.
    QString serverValue(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        const QJsonArray rows =
            admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.at(0).toArray().at(0).toVariant().toString();
    }

    // The demo's partners by their names (see qiro::test::PartnerId).
    QString dunakanyarId()
    {
        return QString::number(qiro::test::PartnerId(server.port(), qiro::test::kDunakanyarFlotta));
    }
    QString kovacsJanosId()
    {
        return QString::number(qiro::test::PartnerId(server.port(), qiro::test::kKovacsJanos));
    }

    // The requests since the last look.
    QList<Sent> takeSent() { return server.requests(true); }

    qiro::test::ReferenceServer server;
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    std::unique_ptr<TZApplicationSession> session;
    std::unique_ptr<Tdata_mod> dm;
    std::unique_ptr<Tbase_datas_modul> base;
    std::unique_ptr<TMainForm> form;

private:
    qiro::detail::HostLookups m_previousLookups;
    bool m_previousPdfPrinter = true;
    std::function<int(QWidget *, int)> m_previousLanguageChooser;
    std::function<int(QWidget *, int)> m_previousBrandChooser;
    std::function<int(QWidget *, int)> m_previousSiteChooser;
    std::function<void()> m_previousTerminate;
};

// The next modal window of one class, answered from inside the test (see onmodal.h).
template <class T> using OnModal = qiro::test::OnModal<T>;

} // namespace choosertest
