// Partners on the reference server: the normalised columns and versions, the record's
// write procedures with their rights and refusals, the removal of an abandoned new
// partner, the field validation, ROWNUM before DISTINCT, and the credit figures.

#include "servertest.h"

namespace {

using qiro::test::errorMessage;
using qiro::test::RpcTestClient;

// Cases of this fixture share one server and its data: nothing is reset between them, only the
// client and the list of locks are new for each. A case that changes a row therefore works on a
// partner the others do not read the same columns of, or puts the row back before it ends.
class PartnerServerTest : public ::testing::Test
{
protected:
    // Runs once before the first case. The server is started with a fixed clock, so figures that
    // depend on the current day can be compared with constants.
    static void SetUpTestSuite()
    {
        server = new qiro::test::ReferenceServer;
        qiro::test::ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(qiro::test::FixedClock)};
        server->start(options);
    }
    static void TearDownTestSuite()
    {
        // Clearing the pointer after the delete leaves nothing dangling if the suite is set up
        // again in the same process.
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // Each case signs in anew, so no session state passes from one to the next. If the login
        // fails, gtest skips the case's body but still runs TearDown.
        admin = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(admin->login());
    }
    // The partner locks a case's saves took go with it, so that no later case meets them.
    void TearDown() override
    {
        // Only the administrator's session is used here, so the list may hold only locks taken
        // through it. The fixture object is new for each case, hence the list starts empty.
        for (const int cusId : std::as_const(lockedPartners))
            admin->call(QStringLiteral("ClientSupportInterface.unlock_record"),
                        QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("CUSTOMER")},
                                               {QStringLiteral("record_id"), QString::number(cusId)}}});
    }

    QString value(const QString &sql)
    {
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // A partner's save goes only from the session that holds the partner's lock, as the
    // card does while it edits the partner.
    void lockPartner(RpcTestClient &client, int cusId)
    {
        // Compared by address: another client's lock is not recorded, since TearDown could not
        // release it through admin's session, and the case has to unlock it itself. The key is
        // noted before the call, so the release is tried whatever the reply.
        if (&client == admin.get())
            lockedPartners << cusId;
        const QJsonObject reply = client.call(
            QStringLiteral("ClientSupportInterface.lock_record"),
            QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("CUSTOMER")},
                                   {QStringLiteral("record_id"), QString::number(cusId)},
                                   {QStringLiteral("info"), QStringLiteral("Partnerek")}}});
        // A fatal assertion ends only this helper. The calling case is marked as failed but runs
        // on.
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    }
    // An input parameter. The kind defaults to text, so numeric parameters have to pass "NUMBER"
    // themselves.
    static QJsonObject in(const char *name, const QJsonValue &v, const char *kind = "CHAR")
    {
        return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), v);
    }
    // An output parameter goes out with a null value. The procedure's answer comes back in the
    // reply's "result" object under the same name, as "pid" and "Result" do below.
    static QJsonObject out(const char *name, const char *kind = "NUMBER")
    {
        return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), QJsonValue(),
                                    QStringLiteral("OUT"));
    }

    static qiro::test::ReferenceServer *server;
    std::unique_ptr<RpcTestClient> admin;
    // Keys of the partners locked through admin in the running case, filled by lockPartner and
    // released by TearDown.
    QList<int> lockedPartners;
};

qiro::test::ReferenceServer *PartnerServerTest::server = nullptr;

} // namespace

TEST_F(PartnerServerTest, SeededPartnersHaveNormalisedColumnsAndAVersion)
{
    // The normalised name is in capitals without accents and the tax number is bare digits. A firm
    // has no surname column filled, which coalesce turns into a visible '-'.
    EXPECT_EQ(value(QStringLiteral("select nls_name || '|' || synonym_cus_cessnum || '|' || coalesce(nls_surname, "
                                   "'-') from customer where cus_id = 104")),
              QStringLiteral("AUTOHAZ KELET KFT.|12345676242|-"));
    // A difference of 0 means that cusver gives the partner's newest history row.
    EXPECT_EQ(value(QStringLiteral("select cusver(101) - (select max(cus_version_id) from cus_history where cus_id = "
                                   "101) from dual")),
              QStringLiteral("0"));
    // The search's outer join against a function and the name condition run as written: the
    // three private persons and the firm Kovács és Társa Bt.
    EXPECT_EQ(value(QStringLiteral(
                  "select count(*) from customer cus, cus_address_details cd where cd.cus_version_id(+) = "
                  "cusver(cus.cus_id) and cus.nls_name like hungstr('kovacs') || '%' and cus.cus_id not in "
                  "(1, 2)")),
              QStringLiteral("4"));
    // The punctuation goes and the leading 06 becomes 36: 06 (1) 555-1101 is first 0615551101,
    // then 3615551101.
    EXPECT_EQ(value(QStringLiteral("select get_normalized_phone_number('06 (1) 555-1101') from dual")),
              QStringLiteral("3615551101"));
}

TEST_F(PartnerServerTest, RownumIsAppliedBeforeDistinct)
{
    // 101, 104 and 106 in key order: Budapest, Budapest, Sopron; the first two rows
    // hold one distinct city.
    const QJsonObject reply = admin->query(QStringLiteral(
        "select distinct cus_city from customer where cus_id in (101, 104, 106) and rownum <= 2"));
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    // Were DISTINCT applied first, Budapest and Sopron would both fit under the limit and two rows
    // would come back.
    EXPECT_EQ(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().size(), 1);
}

TEST_F(PartnerServerTest, TheWriteKeepsUnsentColumnsAndOpensVersionsOnlyForVersionedChanges)
{
    // The count is taken before any write, so the checks below measure the change and do not rely
    // on how many versions the partner starts with.
    const QString versionsBefore = value(QStringLiteral("select count(*) from cus_history where cus_id = 112"));
    // The reserved and the unknown partner are locked as well, so that their refusals further down
    // cannot come from a missing lock.
    for (const int cusId : {1, 112, 99999})
        lockPartner(*admin, cusId);
    QJsonObject reply = admin->procedure(
        QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
        QJsonArray{in("pCUS_ID", 112, "NUMBER"), in("pcus_tel", QStringLiteral(" +36 27 555 0000 ")),
                   in("pmemo", QStringLiteral(" "))});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    // The phone is stored trimmed, a memo of one space is stored as null, and the name, which was
    // not sent, keeps its value.
    EXPECT_EQ(value(QStringLiteral("select cus_tel || '|' || coalesce(memo, '<null>') || '|' || cus_name from customer "
                                   "where cus_id = 112")),
              QStringLiteral("+36 27 555 0000|<null>|Kiss Márta"));
    // Phone and memo are not versioned columns: the save changed the partner but added no history
    // row.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cus_history where cus_id = 112")), versionsBefore);
    reply = admin->procedure(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
                             QJsonArray{in("pCUS_ID", 112, "NUMBER"), in("pcus_name", QStringLiteral("Kiss-Nagy Márta")),
                                        in("pcus_title_id", -1, "NUMBER")});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    // A changed name is versioned, so this save adds exactly one history row.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cus_history where cus_id = 112")),
              QString::number(versionsBefore.toInt() + 1));
    // cusver now points at the new row, and its empty valid_to shows that this version is still
    // open.
    EXPECT_EQ(value(QStringLiteral("select cus_h_name || '|' || coalesce(valid_to, '-') from cus_history where "
                                   "cus_version_id = cusver(112)")),
              QStringLiteral("Kiss-Nagy Márta|-"));
    // The normalised name follows the save by itself: accents go, the hyphen stays.
    EXPECT_EQ(value(QStringLiteral("select nls_name from customer where cus_id = 112")), QStringLiteral("KISS-NAGY MARTA"));

    // A blank clears an optional column such as the memo, but for the name it is refused. Only the
    // error code is looked for, so the wording of the message may change freely.
    const struct
    {
        const char *name;
        QJsonArray params;
        const char *error;
    } refused[] = {
        {"reserved partner", QJsonArray{in("pCUS_ID", 1, "NUMBER"), in("pcus_tel", QStringLiteral("1"))}, "ORA-20900"},
        {"empty name", QJsonArray{in("pCUS_ID", 112, "NUMBER"), in("pcus_name", QStringLiteral(" "))}, "ORA-20900"},
        {"unknown partner", QJsonArray{in("pCUS_ID", 99999, "NUMBER"), in("pcus_tel", QStringLiteral("1"))},
         "ORA-20900"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(errorMessage(admin->procedure(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"), r.params))
                        .contains(QString::fromLatin1(r.error)));
    }
}

TEST_F(PartnerServerTest, WritesNeedTheEditingRightAndDeletingNeedsItsOwn)
{
    // The service advisor of the demo looks partners up but does not edit them.
    RpcTestClient kissa(server->port());
    // Whatever the variable is called, this session is nagyb's.
    ASSERT_TRUE(kissa.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // With the lock held, the refusal that follows can only concern the right, and its message has
    // to name that right.
    lockPartner(kissa, 110);
    const QJsonObject reply = kissa.procedure(
        QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
        QJsonArray{in("pCUS_ID", 110, "NUMBER"), in("pcus_tel", QStringLiteral("+421 2 000"))});
    EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("customer_editing"))) << errorMessage(reply).toStdString();
    EXPECT_EQ(value(QStringLiteral("select coalesce(cus_tel, '<null>') from customer where cus_id = 110")),
              QStringLiteral("<null>"));
    // TearDown does not know of this lock. It has to go before admin asks for the same partner on
    // the next step.
    ASSERT_TRUE(errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"),
                                        QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("CUSTOMER")},
                                                               {QStringLiteral("record_id"), QStringLiteral("110")}}}))
                    .isEmpty());
    lockPartner(*admin, 110);
    // The right is taken away while admin's session is open, and the very next call must already
    // be refused, so a right remembered from login would fail this case.
    ASSERT_TRUE(errorMessage(admin->sql(QStringLiteral("delete from zsm_user_right where user_id = 1 and "
                                                       "function_code = 'customer_deleting'")))
                    .isEmpty());
    EXPECT_TRUE(errorMessage(admin->procedure(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
                                              QJsonArray{in("pCUS_ID", 110, "NUMBER"), in("pdeleted", QStringLiteral("y"))}))
                    .contains(QStringLiteral("customer_deleting")));
    // A blank pdeleted deletes nothing, so the save passes without the deleting right.
    EXPECT_TRUE(errorMessage(admin->procedure(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
                                              QJsonArray{in("pCUS_ID", 110, "NUMBER"), in("pdeleted", QStringLiteral(" "))}))
                    .isEmpty());
    // Later cases use the same database, so the right is given back. The checks in between are
    // EXPECTs, which let the case reach this line even when they fail.
    ASSERT_TRUE(errorMessage(admin->sql(QStringLiteral("insert into zsm_user_right values (1, 'customer_deleting')")))
                    .isEmpty());
}

TEST_F(PartnerServerTest, OnlyAnUnsavedPlaceholderIsRemoved)
{
    const QJsonObject created = admin->procedure(QStringLiteral("PKG_CUS.INSERT_CUSTOMER_EMPTY"),
                                                 QJsonArray{in("pcustype", QJsonValue(), "NUMBER"), out("pid")});
    ASSERT_TRUE(errorMessage(created).isEmpty()) << errorMessage(created).toStdString();
    const qint64 id = created.value(QStringLiteral("result")).toObject().value(QStringLiteral("pid")).toInteger();
    // A reply without "pid" reads as 0 and stops here too, before the key is used for a removal.
    ASSERT_GT(id, 112);
    // Not listed by the search: its name is blank.
    EXPECT_EQ(value(QStringLiteral("select count(*) from customer where cus_id = %1 and trim(cus_name) is not null").arg(id)),
              QStringLiteral("0"));
    // Removing the saved partner 104 is no error either. The call leaves it alone silently, so
    // only the count below tells the two apart.
    for (qint64 wrong : {qint64(104), id})
        ASSERT_TRUE(errorMessage(admin->procedure(QStringLiteral("pkg_cus.delete_customer_empty"),
                                                  QJsonArray{in("pid", wrong, "NUMBER")}))
                        .isEmpty());
    // One row is left of the two: 104 stays and the placeholder is gone. A result of 2 would mean
    // that nothing was removed, 0 that both were.
    EXPECT_EQ(value(QStringLiteral("select count(*) from customer where cus_id in (104, %1)").arg(id)), QStringLiteral("1"));
}

TEST_F(PartnerServerTest, FieldValidationCodes)
{
    // The result is one string of codes joined by commas, compared whole, so their order counts.
    // An empty string means no finding. The last case sends only a key, and the stored partner's
    // own fields are checked.
    const struct
    {
        const char *name;
        QJsonArray params;
        const char *result;
    } cases[] = {
        {"valid", QJsonArray{in("pname", QStringLiteral("Teszt Kft.")), in("ppostcode", QStringLiteral("1117")),
                             in("ptax_number", QStringLiteral("12345676-2-42")),
                             in("pemail", QStringLiteral("a@b.hu")), in("pcountry_code_id", 1, "NUMBER")},
         ""},
        {"bad postcode and e-mail",
         QJsonArray{in("pname", QStringLiteral("Teszt")), in("ppostcode", QStringLiteral("11A")),
                    in("pemail", QStringLiteral("a@@b")), in("pcountry_code_id", 1, "NUMBER")},
         "20004E,20006E,20030E"},
        {"short tax number, odd phone",
         QJsonArray{in("pname", QStringLiteral("T")), in("ptax_number", QStringLiteral("1234-5")),
                    in("pphone", QStringLiteral("hívjon")), in("pcountry_code_id", 1, "NUMBER")},
         "20009E,20028W"},
        {"stored partner", QJsonArray{in("pcus_id", 104, "NUMBER")}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonArray params = c.params;
        params.append(out("Result", "CHAR"));
        const QJsonObject reply = admin->procedure(QStringLiteral("pkg_cus_validation.check_customer"), params);
        // An error reply has no "Result" and would read as an empty string, which the cases
        // without findings would take for a pass.
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        EXPECT_EQ(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("Result")).toString(),
                  QString::fromUtf8(c.result));
    }
}

TEST_F(PartnerServerTest, CreditFiguresOfThePartyInterface)
{
    const QJsonObject params =
        admin->call(QStringLiteral("PartyInterface.get_credit_params"), QJsonArray{104}).value(QStringLiteral("result")).toObject();
    EXPECT_EQ(params.value(QStringLiteral("stock_credit_amount")).toDouble(), 2000000);
    EXPECT_EQ(params.value(QStringLiteral("stock_service_credit_amount")).toString(), QString());
    // Arguments go by position here, and the third is the text "Null", not a JSON null.
    const QJsonObject debit =
        admin->call(QStringLiteral("PartyInterface.getCustomerCreditDebit"),
                    QJsonArray{103, QStringLiteral("1"), QStringLiteral("Null"), QStringLiteral("Y"), QString(), QStringLiteral("y")})
            .value(QStringLiteral("result"))
            .toObject();
    EXPECT_EQ(debit.value(QStringLiteral("total_debit_amount")).toDouble(), 480000);
    EXPECT_EQ(debit.value(QStringLiteral("expired_debit_amount")).toDouble(), 0);
    // The day count is 75 although the expired amount is 0, so neither figure may be derived from
    // the other.
    EXPECT_EQ(debit.value(QStringLiteral("num_of_days_expired")).toDouble(), 75);
}

// The turnover of a sales area takes the outgoing invoices of its types: new vehicles the
// new-vehicle invoices, used vehicles the used-vehicle ones; a customer return is incoming.
TEST_F(PartnerServerTest, TheTurnoverPutsEachVehicleInvoiceIntoItsSalesArea)
{
    // Invoices are written by their procedures: the case's own are seeded as the server writes.
    ASSERT_TRUE(errorMessage(admin->seedSql(QStringLiteral(
                                 "insert into invoice (inv_id, inv_type_id, cus_id, site_id, filing_prefix, "
                                 "perform_date, inv_value) values (19591, 8, 19590, 1, 'GKSZ-T-19591', "
                                 "'2026-05-04 00:00:00', 1000000), (19592, 9, 19590, 1, 'HGSZ-T-19592', "
                                 "'2026-05-05 00:00:00', 200000), (19593, 16, 19590, 1, 'VV-T-19593', "
                                 "'2026-05-06 00:00:00', 30000)")))
                    .isEmpty());
    // The seeded invoices are worth 1000000 (type 8), 200000 (type 9) and 30000 (type 16). With
    // all areas asked for the sum is 1000000 + 200000 = 1200000: the 30000 is in no area, not even
    // in the last one, which alone gives 0.
    const struct
    {
        const char *areas; // new, used, rental, parts, service, others
        const char *turnover;
    } cases[] = {{"y,,,,,", "1000000"}, {",y,,,,", "200000"}, {",,,,,y", "0"}, {"y,y,y,y,y,y", "1200000"}};
    for (const auto &c : cases) {
        QStringList flags;
        // split keeps empty parts, so five commas always make six flags: ",y,,,," becomes null,
        // 'y', null, null, null, null. Dropping the empty ones would move a flag to another area
        // and change the number of arguments.
        for (const QString &f : QString::fromLatin1(c.areas).split(u','))
            flags << (f.isEmpty() ? QStringLiteral("null") : QStringLiteral("'y'"));
        EXPECT_EQ(value(QStringLiteral("select PKG_CUS__GET_CUS_INV_NE(19590, 'y', null, null, null, %1)")
                            .arg(flags.join(QStringLiteral(", ")))),
                  QLatin1String(c.turnover))
            << c.areas;
    }
}
