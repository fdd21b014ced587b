// The online company data check: the check types and the messages of the failures as
// tables; against the reference server the interface's echo (not asked while the system
// does not use it), a company answered by a loopback stand-in of the outside register
// with the request it got, a tax number the register does not know, a register that
// cannot be reached and a system without a register set up.

#include "partnerregisterfixture.h"

#include "partners/companychecker.h"
#include "scriptedpeer.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using qiro::partners::CompanyCheckErrorText;
using qiro::partners::CompanyCheckType;

TEST(CompanyCheckRules, EachKindAsksItsRegisterAndEachFailureHasItsMessage)
{
    const QStringList types{QStringLiteral("checker_type_vat_eu"), QStringLiteral("checker_type_vat_hu"),
                            QStringLiteral("checker_type_vat_ro"), QStringLiteral("checker_type_vat_cz"),
                            QStringLiteral("checker_type_vat_sk")};
    for (int kind = 0; kind < types.size(); ++kind)
        EXPECT_EQ(CompanyCheckType(kind), types.at(kind)) << kind;
    EXPECT_TRUE(CompanyCheckType(5).isEmpty());
    EXPECT_TRUE(CompanyCheckType(-1).isEmpty());

    const struct
    {
        const char *message;
        const char *startsWith;
    } cases[] = {
        {"NoMatchingFilter: no register", "Konfigurációs hiba"},
        {"ECommunicationError: timeout", "Kommunikációs hiba"},
        {"EParsingError: not JSON", "Adatfeldolgozási hiba"},
        {"ENoCompanyFoundError: none", "FIGYELEM! A megadott adószámmal (\"RO123\")"},
        {"disk full", "Ismeretlen hiba"},
    };
    for (const auto &c : cases) {
        const QString text = CompanyCheckErrorText(QStringLiteral("RpcError"), QString::fromUtf8(c.message),
                                                    QStringLiteral("RO123"));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.startsWith))) << c.message << ": " << text.toStdString();
        // The error's class and message are named, except where the number is.
        if (!QByteArray(c.message).startsWith("ENoCompany")) {
            EXPECT_TRUE(text.contains(QStringLiteral("RpcError")) && text.contains(QString::fromUtf8(c.message)))
                << text.toStdString();
        }
    }
}

class CompanyCheckerTest : public PartnerRegisterTest
{
protected:
    int echoCalls()
    {
        int n = 0;
        for (const QJsonValue &request : server.journal())
            n += request.toObject().value(QStringLiteral("method")).toString() == QLatin1String("companychecker.echo");
        return n;
    }
};

} // namespace

TEST_F(CompanyCheckerTest, TheInterfaceIsAskedOnlyWhenTheSystemUsesIt)
{
    server.journal(true);
    EXPECT_FALSE(CompanyCheckerAvailable());
    EXPECT_EQ(echoCalls(), 0);
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'companychecker_enabled'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int before = int(dialogs.records().size());
    EXPECT_TRUE(CompanyCheckerAvailable());
    EXPECT_EQ(echoCalls(), 1);
    EXPECT_EQ(dialogs.records().size(), before);
}

TEST_F(CompanyCheckerTest, TheRegistersAnswerIsShownAndItsFailuresSaySo)
{
    qiro::test::ScriptedPeer registerStandIn;
    registerStandIn.enqueue(qiro::test::ScriptedPeer::raw(
        R"({"company_name":"Auto Moldova SRL","post_code":"400001","address":"Str. Memorandumului 28",)"
        R"("county":"Cluj","registration_number":"J12/1234/2015","phone":"+40 264 123 456","secret":"x"})"));
    registerStandIn.enqueue(qiro::test::ScriptedPeer::status(404, "{}"));
    serverSql(QStringLiteral("update system_params set str_value = '%1ro/check' where code = 'companychecker_url'")
                  .arg(registerStandIn.url()));
    login(QStringLiteral("admin"), QStringLiteral("admin"));

    ASSERT_TRUE(CheckCompanyOnline(2, QStringLiteral("RO 3456789"))) << dialogs.messages().join(u'|').toStdString();
    const QString shown = dialogs.messages().last();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\"RO 3456789\" adószámmal egyező vállalkozás online adatai:")))
        << shown.toStdString();
    for (const char *line : {"Teljes név: Auto Moldova SRL", "Irányítószám: 400001", "Cím: Str. Memorandumului 28",
                             "Megye: Cluj", "Cégjegyzékszám: J12/1234/2015", "Telefon: +40 264 123 456"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << line << " in " << shown.toStdString();
    // A value the register left out shows its label empty; nothing else is passed on.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Telefax: "))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("secret")));
    ASSERT_EQ(registerStandIn.requestCount(), 1);
    EXPECT_EQ(registerStandIn.requests().first().path,
              QByteArray("/ro/check?check_type=checker_type_vat_ro&vat_code=RO%203456789"));

    // A number the register does not know.
    EXPECT_FALSE(CheckCompanyOnline(2, QStringLiteral("RO999")));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("FIGYELEM! A megadott adószámmal (\"RO999\") egyező vállalkozás nem található."));
    // A tax number with other characters does not reach the register.
    EXPECT_FALSE(CheckCompanyOnline(2, QStringLiteral("RO1&x=1")));
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Adatfeldolgozási hiba")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(registerStandIn.requestCount(), 2);
    // A register that cannot be reached.
    registerStandIn.stopListening();
    EXPECT_FALSE(CheckCompanyOnline(2, QStringLiteral("RO123")));
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Kommunikációs hiba")))
        << dialogs.messages().last().toStdString();
    // Without a register set up: a configuration error.
    serverSql(QStringLiteral("update system_params set str_value = null where code = 'companychecker_url'"));
    EXPECT_FALSE(CheckCompanyOnline(2, QStringLiteral("RO123")));
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Konfigurációs hiba")))
        << dialogs.messages().last().toStdString();
}
