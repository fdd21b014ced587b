// Data-protection statements: the consent rows on the reference server and the checks
// before a document is written for a customer.

#include "base/jsondoc.h"
#include "crmfixture.h"
#include "shell/customerpdp.h"
#include "shell/neighbourservices.h"

using shelltest::CrmServerSuite;

namespace {

// Checks how consent statements are stored and how the system flags decide whether a document may
// be written for a partner. Cases set the flags, log in again so that the session starts with
// them, write a statement for the demo partner and then call the checks. The customer chooser is
// replaced by a hook that plays the user's answer, while dialogs and program errors are recorded
// by the base fixture. TearDown resets the hook and the flags and deletes added rows, but keeps
// row 1 as last written, so each case writes its own starting statement.
class CustomerPdp : public CrmServerSuite
{
protected:
    void TearDown() override
    {
        // The hook is static and outlives the case, while the function set in it may hold
        // references to that case's local variables.
        TNeighbourServices::CustomerChooserHook() = nullptr;
        serverSql(QStringLiteral("update system_params set flag = null where param_id between 5003 and 5006"));
        serverSql(QStringLiteral("delete from customer_gdpr_data where id <> 1"));
        CrmServerSuite::TearDown();
    }
    static void flags(std::initializer_list<const char *> codes)
    {
        // Clears all four parameters first, so exactly the named ones are on afterwards and an
        // empty list turns everything off.
        serverSql(QStringLiteral("update system_params set flag = null where param_id between 5003 and 5006"));
        for (const char *code : codes)
            serverSql(QStringLiteral("update system_params set flag = 'y' where code = '%1'").arg(QLatin1String(code)));
    }
    // Writes the partner's statement to the own company: "" for none.
    static QVariant writeStatement(int partner, const QString &exists, const QString &revoked = QString())
    {
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("partner_id"), partner);
        doc.put(QStringLiteral("controller_id"), 1);
        doc.put(QStringLiteral("pdp_statement_exists"), exists);
        doc.put(QStringLiteral("pdp_marketing_email"), QStringLiteral("y"));
        doc.put(QStringLiteral("pdp_non_marketing_ziz"), QString());
        // The revocation date is left out of the document altogether when none is given, instead
        // of being sent as an empty text.
        if (!revoked.isEmpty())
            doc.put(QStringLiteral("pdp_licence_revocation_date"), revoked);
        QVariant reply;
        EXPECT_TRUE(WriteCustomerGdprData(QVariant::fromValue(doc), reply));
        return reply;
    }
};

TEST_F(CustomerPdp, ConsentRowsAreWrittenWithEmptyDatesLeftEmpty)
{
    login();
    const QVariant id = writeStatement(kovacsJanosId(), QStringLiteral("y"));
    // The reply is the id of the written row. Getting 1 back shows that no second row was added.
    EXPECT_EQ(JsonToIntDef(id), 1); // the partner's row for the controller is updated
    const QJsonArray row = serverRow(QStringLiteral(
        "select pdp_statement_exists, pdp_marketing_email, pdp_non_marketing_ziz, pdp_licence_begin_date, "
        "pdp_licence_revocation_date from customer_gdpr_data where id = 1"));
    // Sent as a small 'y', stored as a capital; the empty text sent for pdp_non_marketing_ziz is
    // stored as null.
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("Y"));
    EXPECT_EQ(row.at(1).toString(), QStringLiteral("Y"));
    EXPECT_TRUE(row.at(2).isNull());
    EXPECT_TRUE(row.at(3).isNull()); // no date sent: none stored, never a made-up one
    EXPECT_TRUE(row.at(4).isNull());

    qiro::NamedValueDocument request;
    request.put(QStringLiteral("partner_id"), kovacsJanosId());
    QVariant reply;
    ASSERT_TRUE(GetCustomerGdprDataBase(QVariant::fromValue(request), reply, true));
    EXPECT_EQ(JsonReadStr(reply, QStringLiteral("PDP_STATEMENT_EXISTS")), QStringLiteral("Y"));
    EXPECT_EQ(JsonReadStr(reply, QStringLiteral("DATA_CONTROLLER_SELF_FLAG")), QStringLiteral("Y"));

    // A failing call is shown and gives false.
    qiro::NamedValueDocument empty;
    // The document names no partner, so the call fails. The message goes to the program error
    // handler, not to the dialogs.
    EXPECT_FALSE(GetCustomerGdprData(QVariant::fromValue(empty), reply, true));
    EXPECT_EQ(programErrors.size(), 1);
}

TEST_F(CustomerPdp, TheStatementCheckFollowsTheFlagsAndTheUsersAnswer)
{
    int chooserCalls = 0;
    bool completeInChooser = false;
    // Captures by reference, so the loop below can change the answer and reset the counter for
    // each entry. Returning the partner's id means the user chose it, 0 that the chooser was
    // closed without a choice.
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int id, QString &, int) {
        ++chooserCalls;
        if (completeInChooser)
            writeStatement(id, QStringLiteral("y"));
        return completeInChooser ? id : 0;
    };
    // Flags set, whether the user completes the statement in the chooser, whether the document is
    // allowed, and the number of messages. The warning flag alone gives one message and lets the
    // document through. The "enabled only" flag gives a second message and blocks if nothing was
    // completed; with the statement added in the chooser, one message is enough and the document
    // is allowed.
    const struct
    {
        std::initializer_list<const char *> flags;
        bool complete;
        bool allowed;
        int messages;
    } cases[] = {
        {{}, false, true, 0},
        {{"cus_pdp_warning_before_vouchering_if_statement_not_exists"}, false, true, 1},
        {{"cus_pdp_vouchering_enabled_only_if_statement_exists"}, false, false, 2},
        {{"cus_pdp_vouchering_enabled_only_if_statement_exists"}, true, true, 1},
        {{"customer_pdp_check_if_statement_not_exists"}, false, false, 2},
    };
    for (const auto &c : cases) {
        flags(c.flags);
        login();
        // Needed for every entry, because the one that completes the statement in the chooser
        // leaves a 'y' behind for the next.
        writeStatement(kovacsJanosId(), QString());
        completeInChooser = c.complete;
        dialogs.texts.clear();
        chooserCalls = 0;
        EXPECT_EQ(CheckCusPdpBeforeVouchering(kovacsJanosId(), QString(), QString()), c.allowed);
        EXPECT_EQ(dialogs.texts.size(), c.messages);
        // The chooser opens once whenever there was something to say, and not at all when no flag
        // is set.
        EXPECT_EQ(chooserCalls, c.messages > 0 ? 1 : 0);
    }
    // A corporate partner never needs a statement.
    flags({"cus_pdp_vouchering_enabled_only_if_statement_exists"});
    login();
    dialogs.texts.clear();
    EXPECT_TRUE(CheckCusPdpBeforeVouchering(dunakanyarId(), QString(), QString()));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(CustomerPdp, TheChoosersCheckIsSilentAndAFailedCheckBlocksWhereAStatementIsRequired)
{
    TNeighbourServices::CustomerChooserHook() = [](QWidget *, int, QString &, int) { return 0; };
    flags({"customer_pdp_check_if_statement_not_exists"});
    login();
    writeStatement(kovacsJanosId(), QString());
    dialogs.texts.clear();
    // One message here, where the check before vouchering shows two under the same flag.
    EXPECT_FALSE(CheckCusPdpStatement(kovacsJanosId(), true));
    EXPECT_EQ(dialogs.texts.size(), 1);
    // Partner 0 stands for nobody chosen, so there is nothing to check and the answer is true.
    EXPECT_TRUE(CheckCusPdpStatement(0, false));
    writeStatement(kovacsJanosId(), QStringLiteral("y"));
    EXPECT_TRUE(CheckCusPdpStatement(kovacsJanosId(), false));

    // Multi-controller mode: only the make's row (or one without a controller guid) counts.
    flags({"customer_gdpr_multi_data_management_active"});
    login();
    EXPECT_TRUE(CusPdpStatementMissing(kovacsJanosId(),
                                       QStringLiteral("jaguar"))); // nothing stated to the make's controller
    // Without a make the partner's existing statement is enough, although the same statement did
    // not count for jaguar.
    EXPECT_FALSE(CusPdpStatementMissing(kovacsJanosId(), QString()));
    serverSql(
        QStringLiteral("insert into customer_gdpr_data (id, partner_id, controller_id, pdp_statement_exists) "
                       "values (7, %1, 2, 'Y')")
            .arg(kovacsJanosId()));
    // Row 7 belongs to controller 2 and supplies the make's statement. The make is now written in
    // capitals and the row is still found.
    EXPECT_FALSE(CusPdpStatementMissing(kovacsJanosId(), QStringLiteral("JAGUAR")));

    // A check that cannot be made blocks the document where a statement is required.
    flags({"cus_pdp_vouchering_enabled_only_if_statement_exists"});
    login();
    // No partner has the id -1, so the check itself fails. With the flag on, a failed check counts
    // as a missing statement; below, with every flag off, it does not.
    EXPECT_TRUE(CusPdpStatementMissing(-1, QString()));
    flags({});
    login();
    EXPECT_FALSE(CusPdpStatementMissing(-1, QString()));
    // Both failed checks were reported, the one that blocks and the one that does not.
    EXPECT_EQ(programErrors.size(), 2);
}

} // namespace
