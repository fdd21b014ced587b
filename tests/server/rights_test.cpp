// What a logged-in user without the rights may not do through the interface calls: the
// writes of windows that check a right, the "who did it" fields of those writes, other
// users' data, and guessing quick-login PINs.

#include "servertest.h"
#include "doorcheck.h"

#include <QJsonDocument>

using namespace qiro::test;

namespace {

// A reply counts as a success only when it carries an "error" key whose value is null. An empty
// object, or a reply without that key, is a failure.
bool rtSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

// Each missing level turns into an empty object or array, so an error reply gives no rows instead
// of stopping the caller.
QJsonArray rtRowsOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
}

// The first cell of a query as the administrator.
QString rtAdminValue(RpcTestClient &admin, const QString &sql)
{
    const QJsonArray rows = rtRowsOf(admin.query(sql));
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.at(0).toArray().at(0).toVariant().toString();
}

// Two clients with sessions of their own work against one server: admin changes rights and reads
// the tables, while kissa (user_id 2) makes the calls being judged. Both stay logged in
// throughout, so a right granted or revoked in the middle of a case has to count for a session
// that is already open.
class RightsTest : public ServerTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the clients below connect to server.port(). A failed
        // ASSERT in this method also keeps the test body from running, so the cases can rely on
        // both logins.
        ServerTest::SetUp();
        admin = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(admin->login());
        // kissa's own rights only: her salesperson's role is taken away for these cases.
        ASSERT_TRUE(rtSucceeded(admin->sql(QStringLiteral("delete from zsm_user_functiongroup where user_id = 2 and "
                                                         "functiongroup_guid = '2b7e1a40-0000-4000-8000-000000000521'"))));
        kissa = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(kissa->login(QStringLiteral("kissa"), QStringLiteral("secret")));
    }
    // Adds the right to kissa's own rows in zsm_user_right, not through a role. The ASSERT leaves
    // only this helper: after a failed insert the calling test goes on, with the failure recorded.
    void grant(const QString &right)
    {
        const QJsonObject reply = admin->sql(
            QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, '%1')").arg(right));
        ASSERT_TRUE(rtSucceeded(reply)) << errorMessage(reply).toStdString();
    }
    // Compares the codes in upper case on both sides, so a right stored in another spelling is
    // removed too.
    void revoke(const QString &right)
    {
        const QJsonObject reply = admin->sql(
            QStringLiteral("delete from zsm_user_right where user_id = 2 and upper(function_code) = upper('%1')")
                .arg(right));
        ASSERT_TRUE(rtSucceeded(reply)) << errorMessage(reply).toStdString();
    }

    std::unique_ptr<RpcTestClient> admin;
    std::unique_ptr<RpcTestClient> kissa;
};

TEST_F(RightsTest, WritesNeedTheRightTheirWindowChecks)
{
    // kissa edits invoices in the seed: the print's receipt confirmation is tried without.
    revoke(QStringLiteral("inv_edit"));
    // The loop below grants each case's right after its refusal and does not take it back. The
    // cases therefore need different rights: a second case with the same one would start with the
    // right already held, and its refusal would not come.
    const struct
    {
        const char *method;
        QJsonArray params;
        const char *right;
        // Has to read something other than the expected value before the granted call, and exactly
        // that value after it. The price count, for example, must not be 1 while kissa lacks
        // fcj_editor and must be 1 once she has it. In the invoice case nvl turns an unset state
        // into '-', which differs from "received".
        const char *written; // what the write left behind, read as the administrator
        const char *expected;
    } cases[] = {
        {"service.write_labour_site_prices",
         QJsonArray{1, QJsonArray{QJsonObject{{"short_name", "GY"}, {"fix_price", 4321}}}}, "fcj_editor",
         "select count(*) from labour_prices where lab_id = 1 and site_id = 2 and fix_price = 4321", "1"},
        {"invoice_document.set_transmission_state", QJsonArray{QJsonObject{{"inv_id", 1}}}, "inv_info",
         "select nvl(transmission_state, '-') from invoice where inv_id = 1", "received"},
        {"stock.write_ows_pseudo_codes",
         QJsonArray{QJsonArray{0}, QJsonArray{"PSEUDO-KISSA"}, QJsonArray{"Kissa kódja"}, QJsonArray{""}, 0}, "GWE",
         "select count(*) from ows_pseudo_code where part_number = 'PSEUDO-KISSA'", "1"},
        {"PartyInterface.write_customer_validation_tax_number_approve_set",
         QJsonArray{QJsonObject{{"cus_id", QJsonArray{6}}, {"validation_status_id", 4}}}, "customer_editing",
         "select count(*) from customer_validation where cus_id = 6 and validation_status_id = 4", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        const QString method = QString::fromLatin1(c.method);
        const QJsonObject refused = kissa->call(method, c.params);
        // Told as the windows tell it: the right by its description in the rights register.
        const QString described = rtAdminValue(
            *admin, QStringLiteral("select description from zsm_function where function_code = '%1'").arg(c.right));
        // With an empty description the check below would look for two quotes side by side, and a
        // refusal that names nothing would pass it.
        ASSERT_FALSE(described.isEmpty());
        // The beginning, the quoted description and the end are checked separately, so the message
        // may hold more text between them. For a description X, the plain message with "X" between
        // its two fixed parts passes all three.
        EXPECT_TRUE(errorMessage(refused).startsWith(QStringLiteral("Nincsen jogosultsága a(z) \"")) &&
                    errorMessage(refused).contains(QLatin1Char('"') + described + QLatin1Char('"')) &&
                    errorMessage(refused).endsWith(QStringLiteral("\" művelethez!")))
            << errorMessage(refused).toStdString();
        EXPECT_EQ(ReplyErrorCode(refused), -20403);
        EXPECT_NE(rtAdminValue(*admin, QString::fromLatin1(c.written)), QString::fromLatin1(c.expected))
            << "nothing written";
        grant(QString::fromLatin1(c.right));
        const QJsonObject accepted = kissa->call(method, c.params);
        EXPECT_TRUE(rtSucceeded(accepted)) << errorMessage(accepted).toStdString();
        EXPECT_EQ(rtAdminValue(*admin, QString::fromLatin1(c.written)), QString::fromLatin1(c.expected));
    }
}

TEST_F(RightsTest, AnApprovalIsRecordedInTheNameOfTheSessionsUser)
{
    grant(QStringLiteral("customer_editing"));
    // The request names the administrator; the approval is kissa's all the same.
    const QJsonObject forged{{"cus_id", QJsonArray{6}},
                             {"validation_status_id", 4},
                             {"approval_user_id", 1},
                             {"approval_user_name", "Administrator"}};
    ASSERT_TRUE(rtSucceeded(kissa->call(
        QStringLiteral("PartyInterface.write_customer_validation_tax_number_approve_set"), {forged})));
    const QString kissaName = rtAdminValue(*admin, QStringLiteral("select displayname from users where user_id = 2"));
    EXPECT_EQ(rtAdminValue(*admin, QStringLiteral("select approval_user_id || '/' || approval_user_name from "
                                                "customer_validation where cus_id = 6")),
              QStringLiteral("2/") + kissaName);
    // The validation window's approval of one partner alike.
    QJsonObject single = forged;
    // This method takes a single partner, so the number replaces the array that the first call
    // used under the same key.
    single.insert(QStringLiteral("cus_id"), 6);
    single.insert(QStringLiteral("approval_date"), QStringLiteral("2024-03-01T14:05:09"));
    // The right granted for the first half has to go before the refusal of the second method can
    // be seen.
    revoke(QStringLiteral("customer_editing"));
    const QJsonObject refused =
        kissa->call(QStringLiteral("PartyInterface.write_customer_validation_tax_number"), {single});
    EXPECT_TRUE(RefusalNamesRight(errorMessage(refused), QStringLiteral("customer_editing"))) << errorMessage(refused).toStdString();
    grant(QStringLiteral("customer_editing"));
    // Clears what the first approval stored. Otherwise the last check would find kissa's id and
    // name already there and pass even if the second method wrote nothing.
    ASSERT_TRUE(admin->seedSql(QStringLiteral("update customer_validation set approval_user_id = null, "
                                          "approval_user_name = null where cus_id = 6"))
                    .value(QStringLiteral("error"))
                    .isNull());
    ASSERT_TRUE(rtSucceeded(kissa->call(QStringLiteral("PartyInterface.write_customer_validation_tax_number"), {single})));
    EXPECT_EQ(rtAdminValue(*admin, QStringLiteral("select approval_user_id || '/' || approval_user_name from "
                                                "customer_validation where cus_id = 6")),
              QStringLiteral("2/") + kissaName);
}

TEST_F(RightsTest, MailIsSentInTheNameOfTheSessionsUser)
{
    const auto mail = [](const QString &from, const QString &replyTo) {
        return QJsonObject{{"send_from", from},
                           {"send_name", "Budapest, Kiss Anna"},
                           {"send_to", "vevo@demo.example"},
                           {"subject", "Ajánlat"},
                           {"text", "Tisztelt Vevő!"},
                           {"custom_headers", QJsonObject{{"reply-to", replyTo}}},
                           {"files", "/zcore/dav/files/tmp/ajanlat.pdf"}};
    };
    const QJsonObject spoofed =
        kissa->call(QStringLiteral("smtp.sendmail"), {mail("penzugy@bank.example", "csalo@evil.example")});
    EXPECT_TRUE(errorMessage(spoofed).contains(QStringLiteral("only from the mail service's address")))
        << errorMessage(spoofed).toStdString();
    // No row may be left by the refused mail. This also makes the later read certain, as it takes
    // the first row with this subject and only the accepted mail can have written it.
    EXPECT_EQ(rtAdminValue(*admin, QStringLiteral("select count(*) from sent_mail where subject = 'Ajánlat'")),
              QStringLiteral("0"));
    // As the windows send it: from the service's address; the answer goes to kissa herself.
    const QString service = kissa->call(QStringLiteral("smtp.get_env"))
                                .value(QStringLiteral("result"))
                                .toObject()
                                .value(QStringLiteral("user_address"))
                                .toString();
    // Any missing level in the reply of smtp.get_env ends as an empty string, so the address is
    // checked before it is used as the sender.
    ASSERT_FALSE(service.isEmpty());
    // The reply-to header still names a foreign address, yet the mail is accepted: a wrong sender
    // is refused, while a wrong reply address is replaced by the email of the session's user.
    ASSERT_TRUE(rtSucceeded(kissa->call(QStringLiteral("smtp.sendmail"), {mail(service, "csalo@evil.example")})));
    EXPECT_EQ(rtAdminValue(*admin, QStringLiteral("select user_id || '/' || reply_to from sent_mail where subject = "
                                                "'Ajánlat'")),
              QStringLiteral("2/") + rtAdminValue(*admin, QStringLiteral("select email from users where user_id = 2")));
}

TEST_F(RightsTest, OnlyOnesOwnAddressWithoutTheUserRegistersRight)
{
    const auto email = [](RpcTestClient &client, int userId) {
        return client.call(QStringLiteral("ClientSupportInterface.get_user_email"), {userId});
    };
    const QJsonObject own = email(*kissa, 2);
    ASSERT_TRUE(rtSucceeded(own)) << errorMessage(own).toStdString();
    EXPECT_EQ(own.value(QStringLiteral("result")).toObject().value(QStringLiteral("email")).toString(),
              rtAdminValue(*admin, QStringLiteral("select email from users where user_id = 2")));
    const QJsonObject other = email(*kissa, 1);
    EXPECT_TRUE(RefusalNamesRight(errorMessage(other), QStringLiteral("employers"))) << errorMessage(other).toStdString();
    // Searches the whole reply as text, so the address may not appear in the error message or any
    // other field either.
    EXPECT_FALSE(QJsonDocument(other).toJson().contains(
        rtAdminValue(*admin, QStringLiteral("select email from users where user_id = 1")).toUtf8()));
    // The refusal names employers, but employers_view alone is enough to read another user's
    // address.
    grant(QStringLiteral("employers_view"));
    EXPECT_EQ(email(*kissa, 1).value(QStringLiteral("result")).toObject().value(QStringLiteral("email")).toString(),
              rtAdminValue(*admin, QStringLiteral("select email from users where user_id = 1")));
}

// --- Quick codes -----------------------------------------------------------------------

TEST_F(RightsTest, QuickCodesLockForAGrowingTimeAndAnswerAlike)
{
    // This client does not log in: the quick code is itself a way to log in, so the calls must
    // work without a session.
    RpcTestClient guesser(server.port());
    const auto quick = [&](const QString &code, const QString &pin) {
        return guesser.call(QStringLiteral("ClientSupportInterface.authenticate"), {code, pin, QString(), "y"});
    };
    // Moves the server's clock instead of waiting, so locks of minutes are tried at once.
    const auto advance = [&](double seconds) {
        ASSERT_TRUE(rtSucceeded(guesser.call(QStringLiteral("test.advance_clock"), {seconds})));
    };
    // Kept whole as the pattern for later answers: comparing complete replies catches any
    // difference that would tell a locked code from a wrong PIN or an unknown code. A wrong PIN is
    // not a call error, so "error" is null and the refusal lies in the result.
    const QJsonObject wrong = quick(QStringLiteral("KS"), QStringLiteral("0000"));
    ASSERT_TRUE(rtSucceeded(wrong));
    // With the 0000 above, the PINs 0001 to 0004 make five failures, which is where the lock
    // begins.
    for (int i = 1; i < 5; ++i)
        quick(QStringLiteral("KS"), QStringLiteral("000%1").arg(i));
    // Locked now: the right PIN, a wrong one and an unknown code get one answer.
    EXPECT_EQ(quick(QStringLiteral("KS"), QStringLiteral("2468")), wrong);
    EXPECT_EQ(quick(QStringLiteral("KS"), QStringLiteral("1357")), wrong);
    EXPECT_EQ(quick(QStringLiteral("QQ"), QStringLiteral("2468")), wrong);
    // For a while only: then the right PIN opens.
    advance(61);
    // The tries made during the lock did not count. Had 1357 been taken as a sixth failure, the
    // lock would last two minutes and 61 seconds would not have opened it. A result of 0 means
    // success.
    EXPECT_EQ(quick(QStringLiteral("KS"), QStringLiteral("2468")).value(QStringLiteral("result")), QJsonValue(0));
    // The failures start again from nothing after a success; once more past the limit,
    // each further failure locks twice as long.
    for (int i = 0; i < 5; ++i)
        quick(QStringLiteral("KS"), QStringLiteral("111%1").arg(i));
    // Lets the one-minute lock run out without a success. The count of five stays, so the next
    // wrong PIN is the sixth failure and not a new first one.
    advance(61);
    quick(QStringLiteral("KS"), QStringLiteral("2222")); // the sixth: two minutes
    advance(61);
    EXPECT_EQ(quick(QStringLiteral("KS"), QStringLiteral("2468")), wrong) << "still locked after one minute";
    // 61 and 60 seconds make 121 since the sixth failure, just past its lock of 120. The right PIN
    // tried in between did not lengthen it.
    advance(60);
    EXPECT_EQ(quick(QStringLiteral("KS"), QStringLiteral("2468")).value(QStringLiteral("result")), QJsonValue(0));
    // The re-login through the start-up data answers alike.
    RpcTestClient startup(server.port());
    // The success above cleared the count, so five new failures are needed to lock the code again.
    for (int i = 0; i < 5; ++i)
        quick(QStringLiteral("KS"), QStringLiteral("333%1").arg(i));
    // Sends the right PIN from another client while the code is locked. The lock thus belongs to
    // the code, not to the connection that failed, and both ways of logging in share it.
    const QJsonObject init = startup.call(QStringLiteral("ClientSupportInterface.get_init_data"),
                                          {QJsonValue(), QJsonArray{"KS", "2468"}});
    // A missing auth_error would read as 0 and fail here, so the refusal has to be stated in the
    // reply.
    EXPECT_EQ(init.value(QStringLiteral("result")).toObject().value(QStringLiteral("auth_error")).toInt(), 1);
}

} // namespace
