// Saves of records that their windows hold open under a record lock: the holder's save
// goes through; a save whose window's lock ended (another user may have changed the
// record since) and one under another user's lock are refused, and nothing changes.

#include "servertest.h"

using namespace qiro::test;

namespace {

// The error member must be present and null. A reply without it, such as an empty object, counts
// as failure, so a missing answer cannot pass for a completed save.
bool rlSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

// Reads the first column of the first row as text. The step through a variant lets numbers and
// strings compare alike: a stored 7 comes back as "7". An SQL null comes back as an empty string,
// while a reply without rows gives the marker "<no row>", so the two stay apart.
QString firstValue(RpcTestClient &client, const QString &sql)
{
    const QJsonArray rows =
        client.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.at(0).toArray().at(0).toVariant().toString();
}

// Both lock and unlock build their parameters here, so a release names its record exactly as the
// lock did. The result is an array holding one object, which is the call's single parameter.
QJsonArray lockDoc(const QString &table, const QString &key)
{
    return {QJsonObject{{QStringLiteral("tablename"), table},
                        {QStringLiteral("record_id"), key},
                        {QStringLiteral("info"), QStringLiteral("Teszt")}}};
}

// Adds a second logged-in session to the inherited one, so that a case can play two users against
// one server: client does the saving under test and kissa is the rival who takes the lock.
class RecordLockSaveTest : public LoggedInTest
{
protected:
    // The base set-up has to run first, because the second session connects to the port of the
    // server it provides.
    void SetUp() override
    {
        LoggedInTest::SetUp();
        kissa = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(kissa->login(QStringLiteral("kissa"), QStringLiteral("secret")));
    }
    bool lock(RpcTestClient &who, const QString &table, const QString &key)
    {
        const QJsonObject reply = who.call(QStringLiteral("ClientSupportInterface.lock_record"), lockDoc(table, key));
        // A call can succeed and still not grant the lock, so the return code is checked as well.
        // A reply without the code reads as -1 and counts as not granted.
        return rlSucceeded(reply) && reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE")).toInt(-1) == 0;
    }
    bool unlock(RpcTestClient &who, const QString &table, const QString &key)
    {
        return rlSucceeded(who.call(QStringLiteral("ClientSupportInterface.unlock_record"), lockDoc(table, key)));
    }
    // Being a member of the derived fixture, this session is destroyed before anything the base
    // fixture owns.
    std::unique_ptr<RpcTestClient> kissa;
};

} // namespace

// Every entry of the table goes through the same three states: lock held by the saver, lock held
// by nobody, lock held by the other user. After each save the value is read back from the
// database, so a refusal that had still written something would fail the case.
TEST_F(RecordLockSaveTest, ASaveOfALockedRecordNeedsTheSaversOwnLock)
{
    // The administrator approves filing 3.
    ASSERT_TRUE(rlSucceeded(client->sql(QStringLiteral(
        "update docketing set usr_to_accept = (select min(cus_link_id) from cus_link where usr_id = get_aktusr_id), "
        "accepted_flg = null where docketing_id = 3"))));
    const auto param = [](const char *name, const char *kind, const QJsonValue &value) {
        return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), value);
    };
    struct Save
    {
        // The lock is asked for under lockTable and key, which have to name the same record that
        // the save lambda writes and the stored query reads.
        const char *procedure, *lockTable, *key;
        // The call that stores `value`, and what the record holds of it.
        std::function<QJsonObject(const QString &value)> save;
        QString stored;
        // The two values must differ. The first is saved under the lock, the second is tried in
        // the refused saves, and reading back the first proves that the second never arrived.
        const char *first, *second;
    };
    const Save saves[] = {
        {"UPDATE_PREFIX", "PREFIX", "1",
         [&](const QString &v) {
             return client->procedure(
                 QStringLiteral("UPDATE_PREFIX"),
                 {param("pid", "NUMBER", 1), param("pprefix", "CHAR", QStringLiteral("SZ")),
                  param("pgroup", "NUMBER", 3), param("pser_length", "NUMBER", 6), param("plang", "NUMBER", 1),
                  param("pdescription", "CHAR", v)});
         },
         QStringLiteral("select paramsname('PREFIX', 1, 1) from prefix where prefix_id = 1"),
         "Kimenő számla (A)", "Elavult ablak"},
        {"WRITE_DISCOUNT", "DISCOUNT", "10003",
         [&](const QString &v) {
             // The value travels as a number here: "7" is sent as 7 and reads back as "7", which
             // matches the text comparison in the loop.
             return client->procedure(
                 QStringLiteral("WRITE_DISCOUNT"),
                 {param("pDISCOUNT_HEAD_ID", "NUMBER", 1), param("pdiscount_id", "NUMBER", 10003),
                  param("pCUSTYPE_ID", "NUMBER", 10002), param("pSELL_DISCOUNT", "NUMBER", v.toInt()),
                  param("pSERVICE_PART_DISC", "NUMBER", 5), param("pSERVICE_WORK_DISC", "NUMBER", 10),
                  param("psite_ids", "CHAR", QStringLiteral(" "))});
         },
         QStringLiteral("select sell_discount from discount where discount_id = 10003"), "7", "9"},
        {"FA_UPDATE_CONTRACT", "FA_CONTRACT", "35101",
         [&](const QString &v) {
             return client->procedure(QStringLiteral("FA_UPDATE_CONTRACT"),
                                      {param("pCONTRACT_ID", "NUMBER", 35101), param("pCUS_ID", "NUMBER", 101),
                                       param("pBORROW_TYPE_ID", "NUMBER", 35102), param("pMEMO", "CHAR", v),
                                       param("pMEMO_CONTRACT", "CHAR", QString()),
                                       param("pexport_type", "NUMBER", 1)});
         },
         QStringLiteral("select memo from fa_contract where contract_id = 35101"), "Hétvégi bérlés (A)",
         "Elavult ablak"},
        {"PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION", "VHC_NEGOTIATION", "101",
         [&](const QString &v) {
             return client->procedure(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION"),
                                      {param("pID", "NUMBER", 101), param("pSTATUS_ID", "NUMBER", 1),
                                       param("pSTATE_ID", "NUMBER", 1), param("pMEMO", "CHAR", v)});
         },
         QStringLiteral("select memo from vhc_negotiation where id = 101"), "Első mentés", "Elavult ablak"},
        {"DOCKETING_ACCEPT", "DOCKETING", "3",
         [&](const QString &v) {
             // Only "y" is sent as it is; the second value "-" becomes a null flag. The query
             // below turns null into "-", so a refused call that went through would show "-" in
             // place of "y".
             return client->procedure(QStringLiteral("DOCKETING_ACCEPT"),
                                      {param("pDOCKETING_ID", "NUMBER", 3),
                                       param("pACCEPTED_FLG", "CHAR", v == QLatin1String("y") ? QJsonValue(v)
                                                                                                : QJsonValue())});
         },
         QStringLiteral("select coalesce(accepted_flg, '-') from docketing where docketing_id = 3"), "y",
         "-"},
    };
    for (const Save &s : saves) {
        SCOPED_TRACE(s.procedure);
        const QString table = QString::fromLatin1(s.lockTable), key = QString::fromLatin1(s.key);
        // These values may hold accented letters and are decoded as UTF-8, while the table names
        // and keys above are plain ASCII.
        const QString first = QString::fromUtf8(s.first), second = QString::fromUtf8(s.second);
        // The holder's save goes through.
        ASSERT_TRUE(lock(*client, table, key));
        const QJsonObject own = s.save(first);
        ASSERT_TRUE(rlSucceeded(own)) << errorMessage(own).toStdString();
        EXPECT_EQ(firstValue(*client, s.stored), first);
        // Its lock ends; another user opens the record and gives it back; the stale
        // window's save is refused and the record keeps what it holds.
        ASSERT_TRUE(unlock(*client, table, key));
        // The other user's lock is released again before the stale save, so nobody holds the
        // record at that point. That is why the expected error is ORA-20953 and not ORA-20951,
        // which belongs to a record held by someone else.
        ASSERT_TRUE(lock(*kissa, table, key));
        ASSERT_TRUE(unlock(*kissa, table, key));
        const QJsonObject stale = s.save(second);
        EXPECT_TRUE(errorMessage(stale).contains(QLatin1String("ORA-20953: The record is no longer locked")))
            << errorMessage(stale).toStdString();
        EXPECT_EQ(firstValue(*client, s.stored), first);
        // Under another user's lock the save names the holder.
        ASSERT_TRUE(lock(*kissa, table, key));
        const QJsonObject held = s.save(second);
        EXPECT_TRUE(errorMessage(held).contains(QLatin1String("ORA-20951: The record is locked by another user (kissa")))
            << errorMessage(held).toStdString();
        EXPECT_EQ(firstValue(*client, s.stored), first);
        // The lock is given back so that no entry leaves a record held when the next one starts.
        ASSERT_TRUE(unlock(*kissa, table, key));
    }
    // The accounting prefixes' procedure of the same name carries no prefix editor key and
    // needs no lock.
    const QJsonObject accounting = client->procedure(
        QStringLiteral("update_prefix"),
        {param("p_prefix_id", "NUMBER", firstValue(*client, QStringLiteral("select min(prefix_id) from prefix where "
                                                                          "acc_status is not null"))
                                            .toLongLong()),
         param("pprefix_value", "CHAR", QStringLiteral("X")), param("pk_ugyi_id", "NUMBER", QJsonValue())});
    // The loop has released its locks by now, so success here shows that the call went through
    // without one.
    EXPECT_TRUE(rlSucceeded(accounting)) << errorMessage(accounting).toStdString();
}

// Client SQL of another window does not change a record another user holds open; the
// holder's own statement and anybody's after the lock is given back go through.
TEST_F(RecordLockSaveTest, ClientSqlLeavesARecordAnotherUserHoldsOpen)
{
    const struct
    {
        const char *table, *lockTable, *keyColumn, *column;
        // Picks an existing record by its lowest key, so the case does not depend on particular
        // seeded numbers.
        const char *keySql;
    } cases[] = {
        {"docketing", "DOCKETING", "docketing_id", "subject", "select min(docketing_id) from docketing"},
        {"workform", "WORKFORM", "wkf_id", "memo", "select min(wkf_id) from workform"},
        {"customer", "CUSTOMER", "cus_id", "deleted", "select min(cus_id) from customer where cus_id > 1"},
        {"car", "CAR", "car_guid", "motor_serial", "select min(car_guid) from car where car_guid is not null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString key = firstValue(*client, QString::fromLatin1(c.keySql));
        ASSERT_NE(key, QStringLiteral("<no row>"));
        // The key is quoted for numeric columns too, so one condition serves both the number keys
        // and the text key of car.
        const QString where = QStringLiteral("where %1 = '%2'").arg(QString::fromLatin1(c.keyColumn), key);
        // Appends a letter to the column instead of replacing it, so the final text records which
        // writes arrived and in what order. With tail A the first case runs: update docketing set
        // subject = coalesce(subject, '') || 'A', followed by the condition. The coalesce lets a
        // null column start from empty text.
        const auto change = [&](RpcTestClient &who, const char *tail) {
            return who.sql(QStringLiteral("update %1 set %2 = coalesce(%2, '') || '%3' %4")
                               .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column),
                                    QString::fromLatin1(tail), where));
        };
        const auto value = [&] {
            return firstValue(*client, QStringLiteral("select %1 from %2 %3")
                                           .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table), where));
        };
        // Read before any lock is taken; a null column gives an empty string here, which still
        // works as the start of the final comparison.
        const QString before = value();
        ASSERT_TRUE(lock(*kissa, QString::fromLatin1(c.lockTable), key));
        const QJsonObject refused = change(*client, "A");
        EXPECT_TRUE(errorMessage(refused).contains(QLatin1String("ORA-20951"))) << errorMessage(refused).toStdString();
        EXPECT_EQ(value(), before);
        // The holder's own window writes (the administrator holding it here).
        ASSERT_TRUE(unlock(*kissa, QString::fromLatin1(c.lockTable), key));
        ASSERT_TRUE(lock(*client, QString::fromLatin1(c.lockTable), key));
        const QJsonObject own = change(*client, "H");
        EXPECT_TRUE(rlSucceeded(own)) << errorMessage(own).toStdString();
        ASSERT_TRUE(unlock(*client, QString::fromLatin1(c.lockTable), key));
        // Nobody holds the record now and the statement still passes, unlike the window saves of
        // the test above, which need the saver's own lock.
        const QJsonObject after = change(*client, "B");
        EXPECT_TRUE(rlSucceeded(after)) << errorMessage(after).toStdString();
        // A column that began as "x" must end as "xHB". Had the refused write slipped in, the text
        // would be "xAHB".
        EXPECT_EQ(value(), before + QStringLiteral("HB"));
    }
}
