#pragma once
// The accounting cases' session: the reference server with the demo data, logged in as
// the demo accountant (kissa) with the accounting data modules made as the program's
// session makes them, and the server's requests at hand.

#include "chooserfixture.h"

#include "accounting/common/accountingmodule.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "shell/neighbourservices.h"

namespace accountingtest {

using Sent = qiro::test::ReferenceServer::Request;

// A day as the server's date columns hold it.
inline QString SqlDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

class AccountingSession : public choosertest::ChooserSessionTest
{
protected:
    // The cases read the server's requests by this name, wherever the build batches them.
    using Sent = accountingtest::Sent;
    static void SetUpTestSuite() { RegisterAccountingModule(); }

    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        loginAccountant();
    }
    // Logs in and makes the accounting modules as the program's session does (they
    // belong to the session); with the main window the accounting start-up of the
    // post-login steps runs with them.
    void loginAccountant(bool withMainWindow = false)
    {
        login(QStringLiteral("kissa"), accountantPassword(), withMainWindow);
        TNeighbourServices::AccountingModulesFactory(session.get());
        if (withMainWindow)
            form->CreateMainMenu();
        server.journal(true);
    }

    // The demo accountant's password on the suite's server.
    virtual QString accountantPassword() const { return QStringLiteral("secret"); }

    TKMDataModule *km() const { return TKMDataModule::Instance(); }
    TKMAppServer *app() const { return TKMAppServer::Instance(); }

    // The requests of a method since the last look, e.g. "db.execute_query".
    int countOf(const QList<Sent> &sent, const QString &method) const
    {
        int n = 0;
        for (const Sent &s : sent)
            n += s.method == method ? 1 : 0;
        return n;
    }
    // The named parameters of the procedure calls of that name since the last look.
    QList<QJsonObject> procedureCalls(const QList<Sent> &sent, const QString &procedure) const
    {
        QList<QJsonObject> out;
        for (const Sent &s : sent) {
            if (s.method != u"db.execute_procedure" || s.params.isEmpty() ||
                s.params.at(0).toString().compare(procedure, Qt::CaseInsensitive) != 0)
                continue;
            QJsonObject call;
            for (const QJsonValue &p : s.params.at(1).toArray())
                call.insert(p.toObject().value(QStringLiteral("name")).toString(),
                            p.toObject().value(QStringLiteral("value")));
            out << call;
        }
        return out;
    }
};

} // namespace accountingtest
