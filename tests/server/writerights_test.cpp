// The rights of the server's writes, each as its window checks it: a user without the
// right is refused and nothing is written, the same user with it gets through; the one
// record-right answer of the procedure and both SQL forms; the sites a user posts at; a
// card payment of a user whose rights allow it.

#include "serverclock.h"
#include "servertest.h"

using namespace qiro::test;

namespace {

// Success needs an "error" key that is present and null. An empty reply, such as one where no
// answer came back, has no such key and counts as failed rather than passing by default.
bool wrSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

// False covers both a success and a failure for some other cause, so a false result proves only
// that the rights check was passed. Tests that need the write itself to succeed ask wrSucceeded as
// well.
bool wrRefusedForRights(const QJsonObject &reply)
{
    return IsRightRefusal(errorMessage(reply));
}

// An output parameter of a procedure's reply.
QJsonValue wrOut(const QJsonObject &reply, const char *name)
{
    // The result is read in two shapes: an array whose first element holds the outputs, or the
    // outputs object itself. An empty array gives an undefined element, which turns into an empty
    // object, so the search below simply finds nothing.
    const QJsonValue result = reply.value(QStringLiteral("result"));
    const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
    // Output names are matched without regard to case, which a direct key lookup can't do; the
    // first match wins.
    for (auto it = outputs.begin(); it != outputs.end(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    // A missing output comes back as null, which reads as an empty string through
    // toVariant().toString() and as 0 through toInt(). Callers must treat those as "no output".
    return QJsonValue();
}

// A reversal is dated by the day the seed data were made on (seeded vouchers are dated
// relative to it), not by the server's fixed SYSDATE.
QString wrToday()
{
    return ServerToday().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

QJsonObject wrParam(const char *name, const QJsonValue &value)
{
    // The kind follows from the JSON type alone: 1 is sent as NUMBER, while "K-9001", a date
    // string and a null are all sent as CHAR. A number given as text would therefore go out as
    // CHAR.
    const QString kind = value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR");
    return RpcTestClient::param(QString::fromLatin1(name), kind, value);
}

// Two sessions run side by side: the administrator arranges rights and data and reads back what
// was written, while kissa (user 2) makes the calls under test. The fixture is built anew for each
// test, so a test starts from the state SetUp leaves.
class WriteRightsTest : public ServerTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as both clients are built on server.port().
        ServerTest::SetUp();
        admin = std::make_unique<RpcTestClient>(server.port());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its sessions.
        ASSERT_TRUE(admin->login());
        // kissa's own rights only (her salesperson's role is taken away); she keeps no
        // right these writes need, works at site 1 only and holds no record rights.
        adminSql(QStringLiteral("delete from zsm_user_functiongroup where user_id = 2"));
        // Both sources of rights are emptied, the groups above and the direct rights here. With
        // the groups gone, grant and revokeAll decide alone which rights she has.
        adminSql(QStringLiteral("delete from zsm_user_right where user_id = 2"));
        kissa = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(kissa->login(QStringLiteral("kissa"), QStringLiteral("secret")));
    }
    // ASSERT_TRUE returns only from this helper, so a failed statement marks the test as failed
    // but the calling test body carries on. It also requires the helper to return void.
    void adminSql(const QString &sql)
    {
        const QJsonObject reply = admin->seedSql(sql);
        ASSERT_TRUE(wrSucceeded(reply)) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
    // kissa stays logged in while her rights change, so the tests rely on a grant or a revocation
    // counting from her next call without a new login.
    void grant(const QString &right)
    {
        // "or ignore" lets a right she already holds be granted again without an error. The code
        // is pasted into the SQL text as it is, so it must not contain a quote.
        adminSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (2, '%1')").arg(right));
    }
    // Only the direct function rights go; record rights and sites added by a test stay in place.
    void revokeAll() { adminSql(QStringLiteral("delete from zsm_user_right where user_id = 2")); }
    // Reads the first column of the first row as text, so counts are compared as "0" or "1". A
    // null reads as an empty string.
    QString adminValue(const QString &sql)
    {
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.at(0).toArray().at(0).toVariant().toString();
    }
    QJsonObject kissaCall(bool procedure, const char *name, const QJsonArray &params)
    {
        // The two ways take different parameters: a procedure gets a list of named, typed entries
        // from wrParam, a direct call gets plain values or one object of fields.
        return procedure ? kissa->procedure(QString::fromLatin1(name), params)
                         : kissa->call(QString::fromLatin1(name), params);
    }

    std::unique_ptr<RpcTestClient> admin;
    std::unique_ptr<RpcTestClient> kissa;
};

// Each case is tried with no rights and then with all of them, and where two are needed, first
// with each one alone. All cases run in order against the same data, so a new case's query must
// pick out a row that no other case writes.
TEST_F(WriteRightsTest, EachWriteNeedsTheRightsItsWindowChecks)
{
    const QString cashDoc = QStringLiteral("{7C1A0001-0000-4000-8000-000000000001}");
    // The entries are filled by position, so the order of the fields must match the order in the
    // table below.
    const struct
    {
        bool procedure;
        const char *name;
        QJsonArray params;
        QStringList rights; // all of them are granted for the second call
        // What the write leaves behind, read as the administrator; without one, the
        // granted call only has to get past the rights (its data is refused otherwise).
        const char *written;
        // Compared as text with what adminValue returns, and read only when the query above is
        // set, so both are given or both are null. The value must differ from the state before the
        // write: a count of "0" beforehand and "1" afterwards shows that the granted call made the
        // row.
        const char *expected;
    } cases[] = {
        {true,
         "ZCFM_SAVE_DISPLAY",
         {wrParam("pDISPLAY_ID", 1), wrParam("pTICKET_NUM", "K-9001"), wrParam("pPLACE_NUM", "9")},
         {"zcfm_func_next_cus"},
         "select count(*) from zcfm_display_last where last_ticket = 'K-9001'",
         "1"},
        {true,
         "pkg_cash_document.update_cash_document",
         {wrParam("pguid", cashDoc), wrParam("pdocument_number", "PT-KISSA"),
          wrParam("pdocument_date", "2024-03-01 00:00:00"), wrParam("pmemo", "kissa's change")},
         {"penzt_modositas"},
         // The seeded document is the desk's own, not a manual one: its data is refused.
         nullptr,
         nullptr},
        {true,
         "PTAR_FEJ_INS_TEMP",
         {wrParam("pptar_id", 1), wrParam("pbeki_tipus", "J"),
          wrParam("pptarfej_datum", "2024-03-01 00:00:00")},
         {"penzt_felvitel"},
         "select count(*) from penztar_fej_rogz_temp where ugyi_id = 2",
         "1"},
        {true,
         "VOUCHER_STORNO",
         {wrParam("pvouid", 6902), wrParam("pdate", wrToday())},
         {"voucher_storno"},
         "select count(*) from voucher where vou_std_id = 6902",
         "1"},
        {true,
         "PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION",
         {wrParam("pSERIAL_NUMBER_PREFIX", "TN"), wrParam("pSITE_ID", 1),
          wrParam("pGUID", "KISSA-NEGOTIATION")},
         {"ncar_func_edit"},
         "select count(*) from vhc_negotiation where guid = 'KISSA-NEGOTIATION'",
         "1"},
        {true,
         "pkg_cash_document.update_cash_document_item",
         {wrParam("pguid", "none")},
         {"penzt_modositas"},
         nullptr,
         nullptr},
        {true,
         "pkg_cash_document.write_cash_document",
         {wrParam("ptar_fej_id_tmp", 0)},
         {"penzt_felvitel"},
         nullptr,
         nullptr},
        {false, "cash_document.write_cash_document", {0}, {"penzt_felvitel"}, nullptr, nullptr},
        {true,
         "PKG_VHC_NEGOTIATION.COPY_VHC_NEGOTIATION",
         {wrParam("pVHC_NEGOTIATION_ID_IN", 0)},
         {"ucar_func_edit"},
         nullptr,
         nullptr},
        {false,
         "stock.write_counter_vouchers",
         {QJsonObject{{"pid", 0}}},
         {"inv_edit", "W-INV_TYPE_Raktari"},
         nullptr,
         nullptr},
        {false,
         "service.write_quick_workform",
         {QJsonObject{{"pid", 0}}},
         {"inv_edit", "W-INV_TYPE_Raktari"},
         nullptr,
         nullptr},
        {false,
         "service.write_service_invoices",
         {QJsonObject{{"pwkf_id", 0}}},
         {"W-INV_TYPE_Szerviz"},
         nullptr,
         nullptr},
        {false,
         "service.service_inv_storno",
         {QJsonObject{{"pinv_id", 0}}},
         {"inv_storno"},
         nullptr,
         nullptr},
        {false,
         "service.wkf_invoice_storno",
         {QJsonObject{{"pinv_id", 0}}},
         {"inv_storno"},
         nullptr,
         nullptr},
        {true, "SERVICE_SELF_STORNO", {wrParam("pvouid", 0)}, {"inv_storno"}, nullptr, nullptr},
        {true, "SERVICE_SHIPMENT_STORNO", {wrParam("pshipment_id", 0)}, {"inv_storno"}, nullptr, nullptr},
        {false,
         "invoice_document.write_gk_invoices",
         {QJsonObject{{"pid", 0}}},
         {"inv_edit", "W-INV_TYPE_HGK"},
         nullptr,
         nullptr},
        {false,
         "invoice_document.write_buyer_invoice",
         {QJsonObject{{"pid", 0}}},
         {"inv_storno"},
         nullptr,
         nullptr},
        {true, "ZCFM_NEXT_CUS", {wrParam("pQUEUE_ID", 0)}, {"zcfm_func_next_cus"}, nullptr, nullptr},
        {true,
         "INSERT_vhc_delay_reason",
         {wrParam("plang", 1), wrParam("pdescription", "Kissa oka")},
         {"car_params"},
         "select count(*) from params_name where table_id = 'VHC_DELAY_REASON' and description = 'Kissa oka'",
         "1"},
        {true,
         "CZEPL_INSERT_COVER",
         {wrParam("pModel", "KISSA-MODELL"), wrParam("pModel_year", "2027")},
         {"ncar_func_options_edit"},
         "select count(*) from czepl_cover where model = 'KISSA-MODELL'",
         "1"},
        {true, "CZEPL_IMPORT", {wrParam("pCover_id", 0)}, {"ncar_func_options_edit"}, nullptr, nullptr},
        {true,
         "PRE_BMI_DATA",
         {wrParam("psite", 1), wrParam("pfromdate", "2000-01-01"), wrParam("ptodate", "2030-12-31 23:59:59")},
         {"BMI_newcar"},
         "select count(*) from bmi_head where fromdate = '2000-01-01 00:00:00'",
         "1"},
        // kissa is not of the first support level, which would also start a run.
        {false, "ZSyncInterface.sync_data_from_module", {QStringLiteral("y")}, {"sync_select"}, nullptr, nullptr},
        {false, "ZSyncInterface.sync_data_from_booking", {}, {"sync_select"}, nullptr, nullptr},
        {true,
         "ZCFM_NOT_SCHEDULED_ARRIVAL",
         {wrParam("pSERVICE_ID", 0)},
         {"zcfm_func_kiosk"},
         nullptr,
         nullptr},
    };
    for (const auto &c : cases) {
        // All cases share the same assertions, so the name is what tells which one failed.
        SCOPED_TRACE(c.name);
        // The case before ends with its rights still granted; without this, the first call could
        // pass on a right left over from it.
        revokeAll();
        // Each right alone is not enough where the window checks two.
        for (const QString &right : c.rights) {
            // Where one right is enough, granting it alone would let the write through here, ahead
            // of the refusal and "nothing written" checks below.
            if (c.rights.size() > 1) {
                grant(right);
                EXPECT_TRUE(wrRefusedForRights(kissaCall(c.procedure, c.name, c.params))) << right.toStdString();
                // Taken away again so that the next right is also tried alone. For inv_edit with
                // W-INV_TYPE_Raktari this makes two refused calls, one under each right, before
                // the call with none.
                revokeAll();
            }
        }
        const QJsonObject refused = kissaCall(c.procedure, c.name, c.params);
        EXPECT_TRUE(wrRefusedForRights(refused)) << errorMessage(refused).toStdString();
        // With nothing granted, the message has to name every right needed, not just the first one
        // found missing: for a pair, both codes must appear in the one refusal.
        for (const QString &right : c.rights)
            EXPECT_TRUE(RefusalNamesRight(errorMessage(refused), right)) << "names " << right.toStdString();
        if (c.written) {
            // This must be read before the rights are granted, as the later call makes the very
            // row that is looked for here.
            EXPECT_NE(adminValue(QString::fromLatin1(c.written)), QString::fromLatin1(c.expected)) << "nothing written";
        }
        for (const QString &right : c.rights)
            grant(right);
        // The same parameters are sent again, so the rights are the only thing that changed since
        // the refusal.
        const QJsonObject granted = kissaCall(c.procedure, c.name, c.params);
        EXPECT_FALSE(wrRefusedForRights(granted)) << errorMessage(granted).toStdString();
        if (c.written) {
            // Getting past the rights isn't enough here: the call must succeed and its row must be
            // found. A count of exactly "1" also shows that the refused tries before it added
            // none.
            EXPECT_TRUE(wrSucceeded(granted)) << errorMessage(granted).toStdString();
            EXPECT_EQ(adminValue(QString::fromLatin1(c.written)), QString::fromLatin1(c.expected));
        }
    }
}

TEST_F(WriteRightsTest, AStockPostingIsMadeOnlyAtTheUsersOwnSites)
{
    // The function right is given first, so that the refusal below comes from the site and not
    // from a missing voucher_storno.
    grant(QStringLiteral("voucher_storno"));
    // Voucher 5601 is of site 2, where kissa does not work; 6902 is of her site 1.
    const QJsonObject elsewhere = kissa->procedure(QStringLiteral("VOUCHER_STORNO"),
                                                   {wrParam("pvouid", 5601), wrParam("pdate", wrToday())});
    EXPECT_TRUE(errorMessage(elsewhere).contains(QStringLiteral("does not work at the site 2")))
        << errorMessage(elsewhere).toStdString();
    // The refusal must come before anything is posted: no voucher may refer to 5601 yet.
    EXPECT_EQ(adminValue(QStringLiteral("select count(*) from voucher where vou_std_id = 5601")), QStringLiteral("0"));
    // Only the site is added; the call that follows is the same as the one refused.
    adminSql(QStringLiteral("insert into usr_site (user_id, site_id) values (2, 2)"));
    const QJsonObject own = kissa->procedure(QStringLiteral("VOUCHER_STORNO"),
                                             {wrParam("pvouid", 5601), wrParam("pdate", wrToday())});
    // This asks only that the rights no longer stand in the way. That a reversal is really written
    // is checked for voucher 6902 in the table of writes above.
    EXPECT_FALSE(wrRefusedForRights(own)) << errorMessage(own).toStdString();
}

TEST_F(WriteRightsTest, TheProcedureAndBothSqlFormsGiveOneAnswer)
{
    // An empty function or table is sent as null, and a false write flag as null rather than 'n'.
    // The record is always sent as a number, so questions about a function right pass 0.
    const auto procedure = [&](const QString &function, const QString &table, int record, bool write) {
        const QJsonObject reply = kissa->procedure(
            QStringLiteral("GET_SM_RIGHT"),
            {wrParam("PFUNCTIONCODE_ID", function.isEmpty() ? QJsonValue() : QJsonValue(function)),
             wrParam("PTABLE_ID", table.isEmpty() ? QJsonValue() : QJsonValue(table)), wrParam("PRECORD_ID", record),
             wrParam("PWRITE_RIGHT", write ? QJsonValue(QStringLiteral("y")) : QJsonValue()),
             RpcTestClient::param(QStringLiteral("result"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
        // EXPECT is used because a lambda that returns a value can't contain ASSERT; after a
        // failure the missing output gives an empty string, which matches neither "0" nor "1".
        EXPECT_TRUE(wrSucceeded(reply)) << errorMessage(reply).toStdString();
        return wrOut(reply, "result").toVariant().toString();
    };
    // Both forms are asked in one select and joined as "five/six", so "1/1" means both say yes and
    // "1/0" would show them disagreeing. The two-argument arg() fills both places in one pass,
    // leaving the inserted text alone.
    const auto sqlForms = [&](const QString &args5, const QString &args6) {
        const QJsonArray rows = kissa->query(QStringLiteral("select get_sm_right(%1), get_sm_right(%2) from dual")
                                                 .arg(args5, args6))
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QStringLiteral("<none>")
                              : rows.at(0).toArray().at(0).toVariant().toString() + u'/' +
                                    rows.at(0).toArray().at(1).toVariant().toString();
    };
    // The five arguments are function, table, record, user and write flag; a null user asks about
    // the caller herself.
    const QString desk1 = QStringLiteral("null, 'PTAR_ROGZ', 1, null, 'y'");
    // The six-argument form has one more place before the write flag, left null here. Without that
    // null, the 'y' would land in the fifth place and the two forms would no longer ask the same
    // question.
    const QString desk1Of6 = QStringLiteral("null, 'PTAR_ROGZ', 1, null, null, 'y'");
    // No record right of the desks kept: every desk is hers, the card payments' desk 1 too.
    EXPECT_EQ(procedure(QString(), QStringLiteral("PTAR_ROGZ"), 1, true), QStringLiteral("1"));
    EXPECT_EQ(sqlForms(desk1, desk1Of6), QStringLiteral("1/1"));
    // One desk kept (read only): that one is hers to read, not to write, and no other is.
    adminSql(QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) values (2, 'PTAR_ROGZ', 2, null)"));
    // A single row for desk 2 turns the answer for desk 1 from "1" to "0": with no rows for the
    // table every record is allowed, with at least one only those listed are.
    EXPECT_EQ(procedure(QString(), QStringLiteral("PTAR_ROGZ"), 1, true), QStringLiteral("0"));
    EXPECT_EQ(sqlForms(desk1, desk1Of6), QStringLiteral("0/0"));
    // Desk 2 has a row with a null write_right, so reading gives "1" and writing, on the next
    // line, gives "0".
    EXPECT_EQ(procedure(QString(), QStringLiteral("PTAR_ROGZ"), 2, false), QStringLiteral("1"));
    EXPECT_EQ(procedure(QString(), QStringLiteral("PTAR_ROGZ"), 2, true), QStringLiteral("0"));
    EXPECT_EQ(sqlForms(QStringLiteral("null, 'PTAR_ROGZ', 2, null, null"), QStringLiteral("null, 'PTAR_ROGZ', 2, null, null, null")),
              QStringLiteral("1/1"));
    // A function right: by its code in the procedure, by its id in SQL.
    adminSql(QStringLiteral("insert or ignore into sm_functioncode (functioncode_id, functioncode) values (99123, 'voucher_edit')"));
    // The id is looked up by its code because the insert above is skipped if the row clashes with
    // one already there; 99123 is then not necessarily the id in use.
    const QString byId5 = QStringLiteral("(select functioncode_id from sm_functioncode where functioncode = 'voucher_edit'), null, null, null, null");
    const QString byId6 = QStringLiteral("(select functioncode_id from sm_functioncode where functioncode = 'voucher_edit'), null, null, null, null, null");
    // Asked before the grant, so that the "1" further down is known to come from the grant and not
    // from a right she had anyway.
    EXPECT_EQ(procedure(QStringLiteral("voucher_edit"), QString(), 0, false), QStringLiteral("0"));
    EXPECT_EQ(sqlForms(byId5, byId6), QStringLiteral("0/0"));
    grant(QStringLiteral("voucher_edit"));
    EXPECT_EQ(procedure(QStringLiteral("voucher_edit"), QString(), 0, false), QStringLiteral("1"));
    EXPECT_EQ(sqlForms(byId5, byId6), QStringLiteral("1/1"));
    // Another user's rights are told only to whoever may view rights.
    EXPECT_EQ(sqlForms(QStringLiteral("null, 'PTAR_ROGZ', 1, 1, 'y'"), QStringLiteral("null, 'PTAR_ROGZ', 1, 1, null, 'y'")),
              QStringLiteral("/"));
}

// The payment is built in steps: a temporary head, an item on it, then the write that turns them
// into a document. That write is tried three times on the same head, twice refused and at last
// accepted.
TEST_F(WriteRightsTest, ACardPaymentIsBookedByAUserWhoseRightsAllowIt)
{
    // This one right covers both the temporary head and the final write, so the later refusals are
    // due to the desk alone.
    grant(QStringLiteral("penzt_felvitel"));
    // A day of an open period: the books' closes of the seeded data lie after the clock's day.
    const QString open = adminValue(QStringLiteral(
        "select date(max(c_date), '+1 day') || ' 00:00:00' from (select c_date from acc_close_date where type in "
        "(4, 6, 7) union all select c_date from acc_module_close_date where type = 4)"));
    const QJsonObject head = kissa->procedure(
        QStringLiteral("PTAR_FEJ_INS_TEMP"),
        {wrParam("pptar_id", 1), wrParam("pbeki_tipus", "J"), wrParam("pptarfej_datum", open),
         RpcTestClient::param(QStringLiteral("pptarfej_id"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
    ASSERT_TRUE(wrSucceeded(head)) << errorMessage(head).toStdString();
    // toInt gives 0 for an output that is missing or not a number, which is why the id must be
    // above 0 before the item and the write rely on it.
    const int tempId = wrOut(head, "pptarfej_id").toInt();
    ASSERT_GT(tempId, 0);
    // The item hangs on the head through its id, so the head must exist first. Both amounts are
    // 1500, in keeping with a rate of 1.
    const QJsonObject item = kissa->procedure(
        QStringLiteral("PTAR_TET_INS_TEMP"),
        {wrParam("pptarfej_id", tempId), wrParam("pbeki_tipus", "J"), wrParam("pptorzs_megnevezes", "Bankkártya"),
         wrParam("pptorzs_osszeg", 1500), wrParam("pptorzs_dev_osszeg", 1500), wrParam("pdevizanem_id", 1),
         wrParam("prate", 1)});
    ASSERT_TRUE(wrSucceeded(item)) << errorMessage(item).toStdString();
    // A desk kept for others only is not hers to write on: refused as a desk she cannot use
    // (-20111), which the cashier's window tells as "A pénztár nem használható!".
    adminSql(QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) values (2, 'PTAR_ROGZ', 2, 'y')"));
    // Each call sends the same temporary id, so the success at the end also shows that the refused
    // tries left the entered payment usable.
    const auto write = [&] {
        return kissa->procedure(
            QStringLiteral("pkg_cash_document.write_cash_document"),
            {wrParam("ptar_fej_id_tmp", tempId),
             RpcTestClient::param(QStringLiteral("cash_document_guid"), QStringLiteral("CHAR"), QJsonValue(), QStringLiteral("OUT"))});
    };
    const QJsonObject refused = write();
    EXPECT_TRUE(errorMessage(refused).startsWith(QStringLiteral("ORA-20111: A pénztár nem használható"))) << errorMessage(refused).toStdString();
    // The refused write must leave no document of hers at desk 1. The count is limited to user 2,
    // so documents of others there don't matter.
    EXPECT_EQ(adminValue(QStringLiteral("select count(*) from cash_doc_cache where ptar_id = 1 and create_user_id = 2")),
              QStringLiteral("0"));
    // Desk 1 is added beside desk 2 with write_right 'y'; a row without it would let her read the
    // desk but not write on it.
    adminSql(QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) values (2, 'PTAR_ROGZ', 1, 'y')"));
    // While another cashier holds the desk (writing on it or closing it), it is theirs.
    const QJsonArray deskLock{
        QJsonObject{{QStringLiteral("tablename"), QStringLiteral("PTAR_ROGZ")},
                    {QStringLiteral("record_id"), QStringLiteral("1")},
                    {QStringLiteral("info"), QStringLiteral("Pénztárbizonylat rögzítése")}}};
    // The lock is taken in the administrator's session, which makes the holder someone other than
    // kissa.
    ASSERT_TRUE(wrSucceeded(admin->call(QStringLiteral("ClientSupportInterface.lock_record"), deskLock)));
    // Her rights are complete by now, so the lock is the only thing left to stop this try.
    const QJsonObject held = write();
    EXPECT_TRUE(errorMessage(held).contains(QLatin1String("locked by another user")))
        << errorMessage(held).toStdString();
    // The same array is passed as for locking, so exactly the record that was locked is released.
    ASSERT_TRUE(wrSucceeded(admin->call(QStringLiteral("ClientSupportInterface.unlock_record"), deskLock)));
    const QJsonObject written = write();
    ASSERT_TRUE(wrSucceeded(written)) << errorMessage(written).toStdString();
    // One document after three tries: only the last one booked anything.
    EXPECT_EQ(adminValue(QStringLiteral("select count(*) from cash_doc_cache where ptar_id = 1 and create_user_id = 2")),
              QStringLiteral("1"));
}

} // namespace
