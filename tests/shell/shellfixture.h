#pragma once
// A reference server with the demo installation, a session logged in through the
// start-up data, and the dialogs of the program answered from a queue and recorded.

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "referenceserver.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace shelltest {

// Records every dialog and base message; answers dialogs from `answers` (mrOK when empty).
class DialogRecorder
{
public:
    DialogRecorder()
    {
        m_previousDialogHook = qiro::SetMessageDialogHook([this](const qiro::MessageDialogRecord &r) -> std::optional<int> {
            texts.append(r.Message);
            types.append(r.DlgType);
            captions.append(r.Caption);
            if (beforeAnswer)
                beforeAnswer(r.Message);
            if (answers.empty())
                return mrOk;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        m_previousBoxHook = qiro::SetMessageBoxHook(
            [this](qiro::MessageBoxKind, const QString &text) { texts.append(text); types.append(mtError); captions.append(QString()); });
    }
    ~DialogRecorder()
    {
        qiro::SetMessageDialogHook(m_previousDialogHook);
        qiro::SetMessageBoxHook(m_previousBoxHook);
    }

    QStringList texts;
    QList<TMsgDlgType> types;
    QStringList captions;
    std::deque<int> answers;
    // Runs when a dialog is about to be answered (e.g. another user releases a lock).
    std::function<void(const QString &)> beforeAnswer;

private:
    qiro::MessageDialogHook m_previousDialogHook;
    qiro::MessageBoxHook m_previousBoxHook;
};

// One client: its session and global data module, logged in as a user.
struct Client
{
    std::unique_ptr<TZRpcClientDBSession> session;
    std::unique_ptr<Tdata_mod> dataModule;
};

// A new session on the server whose start-up data were read for the user; the login must succeed.
inline Client loginClient(const QString &url, const QString &user, const QString &password)
{
    Client c;
    c.session = std::make_unique<TZRpcClientDBSession>();
    c.session->SetServerUrl(url);
    c.session->SetReconnectDelay(1);
    c.dataModule = std::make_unique<Tdata_mod>(c.session.get());
    qiro::LoginRecord record;
    record.UserName = user;
    record.Password = password;
    qiro::SetLoginData(record);
    QString step;
    EXPECT_TRUE(c.dataModule->getInitData(step)) << step.toStdString();
    EXPECT_TRUE(c.dataModule->Authenticated()) << user.toStdString();
    return c;
}

class ShellServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qiro::detail::HostLookups lookups;
        lookups.HostName = [] { return QStringLiteral("DEMO-PC"); };
        m_previousLookups = qiro::detail::SetHostLookups(lookups);
        qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        server.start(serverOptions());
    }
    void TearDown() override
    {
        clients.clear();
        qiro::ClearIdentityRecords();
        qiro::detail::SetHostLookups(m_previousLookups);
    }

    // The reference server's start options (a fixed clock, for example).
    virtual qiro::test::ReferenceServer::Options serverOptions() const { return {}; }

    // A new session whose start-up data were read for the user; the login must succeed.
    Tdata_mod &login(const QString &user, const QString &password)
    {
        clients.push_back(loginClient(server.url(), user, password));
        return *clients.back().dataModule;
    }

    // The methods of the RPC requests since the last call.
    QStringList methodsSinceLastLook()
    {
        QStringList methods;
        for (const auto &entry : server.journal(true))
            methods << entry.toObject().value(QStringLiteral("method")).toString();
        return methods;
    }

    // The demo's partners by their names (see qiro::test::PartnerId).
    int dunakanyarId() { return qiro::test::PartnerId(server.port(), qiro::test::kDunakanyarFlotta); }
    int kovacsJanosId() { return qiro::test::PartnerId(server.port(), qiro::test::kKovacsJanos); }

    qiro::test::ReferenceServer server;
    std::vector<Client> clients;
    DialogRecorder dialogs;

private:
    qiro::detail::HostLookups m_previousLookups;
};

} // namespace shelltest
