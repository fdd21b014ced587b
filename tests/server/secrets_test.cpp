// Secrets the server keeps for its interfaces (the online-invoice registration, the
// secret system parameters): out of reach of client SQL, handed out only as the mask,
// written only through their interface under its right, never logged or journalled.

#include "servertest.h"

#include <QJsonDocument>

using namespace qiro::test;

namespace {

// The reply must carry an error member that is null. A reply without that member, such as an empty
// object, counts as failed.
bool stSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

// The value is wrapped in an array because a QJsonDocument holds only an array or an object. The
// compact text covers nested values as well, so one search finds a secret at any depth; the
// strings searched for have no character that JSON would escape.
QByteArray stTextOf(const QJsonValue &v)
{
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
}

QJsonValue stResultOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result"));
}

// Goes through QVariant so that a number reads as text too: a count of 0 gives "0". An error reply
// or a result without rows gives an empty string, because QJsonArray::at answers an undefined
// value when out of range.
QString stFirstCell(const QJsonObject &reply)
{
    return stResultOf(reply).toObject().value(QStringLiteral("rows")).toArray().at(0).toArray().at(0).toVariant().toString();
}

// Plain texts that must not appear in what the interface hands out. The search proves something
// only while they match what the demo's registration holds, so a change of that data has to be
// followed here.
const char *const StNavSecrets[] = {"Demo-Prod-Jelszo1", "a1-demo-prod-sign-key-0001", "demoProdXchg001"};

class SecretsTest : public LoggedInTest
{
protected:
    // The inherited set-up goes first; kissa's session is then opened on the same server, beside
    // the inherited client.
    void SetUp() override
    {
        LoggedInTest::SetUp();
        kissa = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(kissa->login(QStringLiteral("kissa"), QStringLiteral("secret")));
    }
    // The user without the right to the registration's settings, while client acts as the
    // administrator. Made in SetUp, where the server's port is asked for.
    std::unique_ptr<RpcTestClient> kissa;
};

TEST_F(SecretsTest, OnlineInvoiceRegistrationIsOutOfReach)
{
    // Client SQL neither reads nor writes the registration, not even the administrator's.
    const char *statements[] = {
        "select env_key, env_value from nav_env_data",
        "select user_password from nav_technical_user",
        "update nav_env_data set env_value = 'http://127.0.0.1:9/evil' where env_key = 'prod_base_url'",
        "delete from nav_env_data",
    };
    for (RpcTestClient *who : {kissa.get(), client.get()})
        for (const char *sql : statements) {
            SCOPED_TRACE(sql);
            const QJsonObject reply = who->sql(QString::fromLatin1(sql));
            // Both parts are required, so a refusal for another reason, such as a syntax error or
            // an unknown table, doesn't pass.
            EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("nav_")) &&
                        errorMessage(reply).contains(QStringLiteral("holds secrets")))
                << errorMessage(reply).toStdString();
        }
    // The same write by way of a procedure's name. Any refusal will do here; its wording isn't
    // checked.
    const QJsonObject generic = kissa->procedure(
        QStringLiteral("UPDATE_NAV_ENV_DATA"),
        {RpcTestClient::param(QStringLiteral("pENV_KEY"), QStringLiteral("CHAR"), QStringLiteral("prod_base_url")),
         RpcTestClient::param(QStringLiteral("pENV_VALUE"), QStringLiteral("CHAR"), QStringLiteral("http://evil"))});
    EXPECT_FALSE(stSucceeded(generic));
    const QJsonObject set = kissa->call(QStringLiteral("nav_online_invoice_interface.set_env_data"),
                                        {QJsonObject{{"prod_base_url", "http://127.0.0.1:9/evil"}}});
    // The interface's own setter is the legitimate way in, so here the refusal must come from the
    // missing right and name it.
    EXPECT_TRUE(RefusalNamesRight(errorMessage(set), QStringLiteral("nav_online_inv_setting"))) << errorMessage(set).toStdString();

    // The interface hands out the mask for every secret, to anyone.
    for (RpcTestClient *who : {kissa.get(), client.get()}) {
        const QJsonObject env = who->call(QStringLiteral("nav_online_invoice_interface.get_env_data"));
        ASSERT_TRUE(stSucceeded(env)) << errorMessage(env).toStdString();
        for (const char *secret : StNavSecrets)
            EXPECT_FALSE(stTextOf(env).contains(secret)) << secret;
        const QJsonObject doc = stResultOf(env).toObject();
        // The mask also tells a window whether a secret is stored: the production password reads
        // as eight asterisks, the test password, which isn't set, as an empty string. The user
        // name is no secret and comes in the clear.
        EXPECT_EQ(doc.value(QStringLiteral("prod_user_password")).toString(), QStringLiteral("********"));
        EXPECT_EQ(doc.value(QStringLiteral("test_user_password")).toString(), QString()) << "none stored";
        EXPECT_EQ(doc.value(QStringLiteral("prod_user_login")).toString(), QStringLiteral("qirodemoprod"));
        // The SQL update, the procedure and the setter above each tried to change this address, so
        // finding the old one shows that none of them took effect.
        EXPECT_EQ(doc.value(QStringLiteral("prod_base_url")).toString(),
                  QStringLiteral("https://api.onlineszamla.nav.gov.hu/invoiceService"));
    }
}

TEST_F(SecretsTest, TheStoredRegistrationServesWhereNoSecretIsTypedAnew)
{
    const QString exchange = QStringLiteral("nav_online_invoice_interface.tokenExchange");
    // Names the tax number, the address and the user but no password or key, so the exchange can
    // succeed only with the stored secrets.
    const QJsonObject untyped{{"taxnumber", "12345678-2-41"},
                              {"base_url", "https://api.onlineszamla.nav.gov.hu/invoiceService"},
                              {"user_login", "qirodemoprod"}};
    const QJsonObject tested = client->call(exchange, {QString(), 1, untyped});
    EXPECT_EQ(stResultOf(tested).toString(), QStringLiteral("Token: qirodemoprod-token")) << errorMessage(tested).toStdString();
    // Saved as the window saves it (the mask, or no secret at all): the stored ones stay.
    ASSERT_TRUE(stSucceeded(client->call(QStringLiteral("nav_online_invoice_interface.set_env_data"),
                                       {QJsonObject{{"prod_user_login", "qirodemoprod"},
                                                    {"prod_user_password", "********"},
                                                    {"prod_communication_status", "OK"}}})));
    // Had the mask been stored as the password, this exchange would be refused, as it is further
    // down once the password really changes.
    EXPECT_EQ(stResultOf(client->call(exchange, {QString(), 1, untyped})).toString(),
              QStringLiteral("Token: qirodemoprod-token"));
    // The stored secrets go only to the stored address and user: another address gets none.
    QJsonObject elsewhere = untyped;
    // insert replaces the value of a key that is already there, so elsewhere differs from untyped
    // in address and user alone and still carries no secret.
    elsewhere.insert(QStringLiteral("base_url"), QStringLiteral("https://api-test.onlineszamla.nav.gov.hu/invoiceService"));
    elsewhere.insert(QStringLiteral("user_login"), QStringLiteral("qirodemoteszt"));
    const QJsonObject refused = client->call(exchange, {QString(), 1, elsewhere});
    EXPECT_TRUE(errorMessage(refused).contains(QStringLiteral("INVALID_SECURITY_USER"))) << errorMessage(refused).toStdString();
    // A new secret typed in is taken and kept.
    ASSERT_TRUE(stSucceeded(client->call(QStringLiteral("nav_online_invoice_interface.set_env_data"),
                                       {QJsonObject{{"prod_user_password", "Uj-Jelszo-2"}}})));
    // The call is the one that gave a token twice; only the stored password has changed since. Its
    // refusal shows that the new password was kept and is the one now sent.
    const QJsonObject stale = client->call(exchange, {QString(), 1, untyped});
    EXPECT_TRUE(errorMessage(stale).contains(QStringLiteral("INVALID_SECURITY_USER"))) << errorMessage(stale).toStdString();
    // Neither the call log nor the test journal kept a secret in the clear.
    const QJsonObject log = client->query(QStringLiteral("select group_concat(arguments, ' ') from nav_call_log"));
    EXPECT_FALSE(stFirstCell(log).contains(QStringLiteral("Uj-Jelszo-2")));
    const QJsonObject journal = client->call(QStringLiteral("test.journal"));
    ASSERT_TRUE(stSucceeded(journal));
    // Shows that the setter's calls were journalled, so the password's absence below isn't that of
    // an empty journal.
    EXPECT_TRUE(stTextOf(stResultOf(journal)).contains("set_env_data"));
    EXPECT_FALSE(stTextOf(stResultOf(journal)).contains("Uj-Jelszo-2"));
}

TEST_F(SecretsTest, TheJournalKeepsNoLogInPassword)
{
    // A failed and a successful log-in, since a mistyped password must stay out of the journal
    // just as a valid one must.
    RpcTestClient wrong(server.port()), right(server.port());
    EXPECT_FALSE(wrong.login(QStringLiteral("kissa"), QStringLiteral("zz-Wrong-Pw-77")));
    ASSERT_TRUE(right.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // The log-in and the password change that carry the passwords by position.
    RpcTestClient positional(server.port());
    // The replies of this call and the next aren't looked at: what counts is how the journal
    // writes arguments that have no names to tell a password by.
    positional.call(QStringLiteral("ClientSupportInterface.authenticate"),
                    {QStringLiteral("vargae"), QStringLiteral("Pozicio-Jelszo-31"), QString(), QString()});
    positional.call(
        QStringLiteral("SecurityInterface.change_zsm_password"),
        {QStringLiteral("vargae"), QStringLiteral("Regi-Jelszo-32"), QStringLiteral("Uj-Jelszo-33")});
    const QJsonObject journal = client->call(QStringLiteral("test.journal"));
    ASSERT_TRUE(stSucceeded(journal));
    QByteArray logins;
    // Takes only the bodies of the log-in and password-change methods, so that the names and
    // passwords searched for below are looked up in those calls.
    for (const QJsonValue &entry : stResultOf(journal).toArray()) {
        const QString method = entry.toObject().value(QStringLiteral("method")).toString();
        if (method == QLatin1String("ClientSupportInterface.check_session") ||
            method == QLatin1String("ClientSupportInterface.authenticate") ||
            method == QLatin1String("SecurityInterface.change_zsm_password"))
            logins += entry.toObject().value(QStringLiteral("body")).toString().toUtf8();
    }
    // The user names must have been kept, one from each group of calls above; without this the
    // password checks would also pass on bodies that were never recorded.
    EXPECT_TRUE(logins.contains("kissa") && logins.contains("nagyb") && logins.contains("vargae"))
        << "the log-ins are in the journal";
    for (const char *password :
         {"zz-Wrong-Pw-77", "secret2", "Pozicio-Jelszo-31", "Regi-Jelszo-32", "Uj-Jelszo-33"})
        EXPECT_FALSE(logins.contains(password)) << password;
}

// The client's start-up call logs in with [language, [user, password], workstation, ...]; a
// flat [language, user, password, ...] or [user, password, ...] is masked as well.
TEST_F(SecretsTest, TheJournalKeepsNoPasswordOfTheStartUpData)
{
    RpcTestClient startup(server.port());
    // The nested form, sent on a connection that hasn't logged in: the call itself carries the
    // user and the password.
    const QJsonObject init = startup.call(
        QStringLiteral("ClientSupportInterface.get_init_data"),
        {QJsonValue(), QJsonArray{QStringLiteral("kissa"), QStringLiteral("secret")}, QJsonArray{QStringLiteral("DEMO-PC")},
         QJsonArray(), QJsonValue(), QJsonArray{QStringLiteral("qiro-clnt"), QStringLiteral("3.972.02.01"), 1}});
    ASSERT_TRUE(stSucceeded(init)) << errorMessage(init).toStdString();
    // The answer has to be the text True with a capital; a JSON boolean would come through
    // QVariant as "true".
    EXPECT_EQ(stResultOf(init).toObject().value(QStringLiteral("authenticated")).toVariant().toString(),
              QStringLiteral("True"));
    RpcTestClient flat(server.port());
    // The replies to the two flat forms aren't checked, only their journal entries. Here the null
    // language comes first, so the password is the third argument; in the next call it is the
    // second.
    flat.call(QStringLiteral("ClientSupportInterface.get_init_data"),
              {QJsonValue(), QStringLiteral("nagyb"), QStringLiteral("Lapos-Jelszo-42"), QJsonArray{QStringLiteral("DEMO-PC")}});
    RpcTestClient bare(server.port());
    bare.call(QStringLiteral("ClientSupportInterface.get_init_data"),
              {QStringLiteral("kissa"), QStringLiteral("Csupasz-Jelszo-43"), QJsonArray{QStringLiteral("DEMO-PC")}});
    const QJsonObject journal = client->call(QStringLiteral("test.journal"));
    ASSERT_TRUE(stSucceeded(journal));
    QStringList bodies;
    for (const QJsonValue &entry : stResultOf(journal).toArray())
        if (entry.toObject().value(QStringLiteral("method")).toString() ==
            QLatin1String("ClientSupportInterface.get_init_data"))
            bodies << entry.toObject().value(QStringLiteral("body")).toString();
    // An ASSERT because the at() calls below need all three entries. They are read in the order of
    // the calls: 0 nested, 1 flat with a language, 2 flat without one.
    ASSERT_EQ(bodies.size(), 3);
    // Only the password's place may change: the null language, the user and the workstation must
    // stand as they were sent, so the entry still shows who called from where.
    EXPECT_TRUE(bodies.at(0).contains(QLatin1String("[null,[\"kissa\",\"********\"],[\"DEMO-PC\"]")))
        << bodies.at(0).toStdString();
    EXPECT_FALSE(bodies.at(0).contains(QLatin1String("secret"))) << bodies.at(0).toStdString();
    EXPECT_TRUE(bodies.at(1).contains(QLatin1String("[null,\"nagyb\",\"********\",[\"DEMO-PC\"]")))
        << bodies.at(1).toStdString();
    EXPECT_FALSE(bodies.at(1).contains(QLatin1String("Lapos-Jelszo-42"))) << bodies.at(1).toStdString();
    EXPECT_TRUE(bodies.at(2).contains(QLatin1String("[\"kissa\",\"********\",[\"DEMO-PC\"]")))
        << bodies.at(2).toStdString();
    EXPECT_FALSE(bodies.at(2).contains(QLatin1String("Csupasz-Jelszo-43"))) << bodies.at(2).toStdString();
}

TEST_F(SecretsTest, SecretSystemParametersShowOnlyTheMask)
{
    // nvl tells the cases apart: a parameter with no value reads "-", a stored secret reads as the
    // mask, and a code that has no row gives an empty string.
    const auto value = [](RpcTestClient &who, const char *code) {
        return stFirstCell(who.query(
            QStringLiteral("select nvl(str_value, '-') from system_params where code = '%1'").arg(QLatin1String(code))));
    };
    // The seed's value, and one the administrator writes by client SQL or the procedure.
    EXPECT_EQ(value(*kissa, "ford_vlm_client_secret_prod"), QStringLiteral("********"));
    // Unlike the registration's tables, this one takes client SQL from the administrator; the
    // secret has to be caught on its way in, whether it comes by this statement or by the
    // procedure below.
    ASSERT_TRUE(stSucceeded(
        client->sql(QStringLiteral("update system_params set str_value = 's3cr&t' where code = 'ford_wltp_client_secret_prod'"))));
    ASSERT_TRUE(stSucceeded(client->procedure(
        QStringLiteral("UPDATE_SYSTEM_PARAMS"),
        {RpcTestClient::param(QStringLiteral("pcode"), QStringLiteral("CHAR"), QStringLiteral("mercedes_xentry_srsds_user_pass_prod")),
         RpcTestClient::param(QStringLiteral("pstr_value"), QStringLiteral("CHAR"), QStringLiteral("xentry-jelszo"))})));
    // The administrator, who has just written both values, gets no more than the mask either.
    for (RpcTestClient *who : {kissa.get(), client.get()}) {
        EXPECT_EQ(value(*who, "ford_wltp_client_secret_prod"), QStringLiteral("********"));
        EXPECT_EQ(value(*who, "mercedes_xentry_srsds_user_pass_prod"), QStringLiteral("********"));
        EXPECT_EQ(value(*who, "ford_wltp_client_secret_test"), QStringLiteral("-")) << "none set";
        // The interface's whole list is searched as text, so a secret would be found in whichever
        // field it appeared.
        const QJsonObject all = who->call(QStringLiteral("SysParamsInterface.get_system_params"), {QJsonValue(), QJsonValue()});
        ASSERT_TRUE(stSucceeded(all)) << errorMessage(all).toStdString();
        for (const char *secret : {"s3cr&t", "xentry-jelszo", "demo-secret-not-real"})
            EXPECT_FALSE(stTextOf(all).contains(secret)) << secret;
    }
    // The mask written back leaves the secret; the change log never saw it.
    ASSERT_TRUE(stSucceeded(client->sql(
        QStringLiteral("update system_params set str_value = '********' where code = 'ford_wltp_client_secret_prod'"))));
    // Looks for both values written above, one by SQL and one by the procedure; the count must be
    // exactly 0.
    const QJsonObject log = client->query(QStringLiteral("select count(*) from mixed_log where mixlog_chgdata like "
                                                         "'%s3cr&t%' or mixlog_chgdata like '%xentry-jelszo%'"));
    ASSERT_TRUE(stSucceeded(log)) << errorMessage(log).toStdString();
    EXPECT_EQ(stFirstCell(log), QStringLiteral("0"));
    // In this pattern % stands for any text before the <>, and the mask must be the very end of
    // the entry, since no % follows it.
    const QJsonObject logged = client->query(
        QStringLiteral("select count(*) from mixed_log where mixlog_chgdata like 'STR_VALUE:%<>********'"));
    EXPECT_NE(stFirstCell(logged), QStringLiteral("0")) << "the change is logged, with the mask";
    // Asked as the administrator, and refused with the same words as the registration's tables.
    EXPECT_TRUE(errorMessage(client->query(QStringLiteral("select * from qiro_secret_param"))).contains(QStringLiteral("holds secrets")));
}

} // namespace
