// Voucher prefixes on the reference server: serials handed out to several sessions at
// once without gaps or repeats, and the prefix record's refusals.

#include "servertest.h"

#include <QSet>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using qiro::test::errorMessage;
using qiro::test::LoggedInTest;
using qiro::test::RpcTestClient;

// Draws invoice serials from several client threads against one server and checks the merged
// numbers, then offers the prefix procedures values that must be refused. A draw runs through
// writtenSerial, which seeds a draft, calls the invoice writer and reads the serial back by the id
// that outputsOf picks from the reply. Each thread logs in with a client of its own and fills only
// its own slot of the result vectors, which the test reads after joining them all. The books must
// be opened and the last serial read before the threads start, since the expected run is counted
// from that serial.
QJsonObject outputsOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result")).toObject();
}

// A sales invoice of the prefix SZ of the day written by the client's user (the
// administrator) from a draft of his own under the key `head`: the serial it took, or the
// writer's error.
std::pair<qint64, QString> writtenSerial(RpcTestClient &client, int head,
                                         const QString &day = QStringLiteral("2024-03-01"))
{
    // The key `head` is used for the head row and for its line, so a caller must give each draft a
    // new one. The customer is looked up by code, which spares the test a fixed id.
    for (const QString &sql :
         {QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                         "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, 1, (select "
                         "cus_id from customer where cus_code = 'P00002'), 'SZ', '%2 00:00:00', '%2 00:00:00', '%2 "
                         "00:00:00', '%2 00:00:00', 1, 1, 2, 1, '1')")
              .arg(head)
              .arg(day),
          QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                         "quantity, curr_netto, tax_id) values (%1, %1, 7, 1, 'Munkadíj', 1, 1000, 1)")
              .arg(head)}) {
        // The first error ends the draw with serial 0; callers have to look at the text, not at
        // the number alone.
        if (const QString error = errorMessage(client.seedSql(sql)); !error.isEmpty())
            return {0, error};
    }
    const QJsonObject reply = client.call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), head}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    if (const QString error = errorMessage(reply); !error.isEmpty())
        return {0, error};
    const qint64 id = outputsOf(reply).value(QStringLiteral("INVID")).toInteger();
    // Asked by the invoice's id, not as the highest serial of the prefix: with other sessions
    // writing at the same time the highest may already be someone else's.
    const QJsonArray rows = client.query(QStringLiteral("select inv_serial from invoice where inv_id = %1").arg(id))
                                .value(QStringLiteral("result"))
                                .toObject()
                                .value(QStringLiteral("rows"))
                                .toArray();
    return {rows.at(0).toArray().at(0).toInteger(), QString()};
}

using PrefixesTest = LoggedInTest;

} // namespace

TEST_F(PrefixesTest, SerialsDrawnBySeveralSessionsAtOnceHaveNoGapsAndNoRepeats)
{
    // The books stand open on the clock's day, as the invoice writer requires.
    for (const char *sql : {"update acc_close_date set c_date = '2023-12-31 00:00:00' where c_date > '2023-12-31'",
                            "update acc_module_close_date set c_date = '2023-12-31 00:00:00' where c_date > "
                            "'2023-12-31'",
                            "update acc_year set status = 'E' where ev >= 2024"})
        ASSERT_EQ(errorMessage(client->seedSql(QString::fromLatin1(sql))), QString()) << sql;
    // max over no rows is null, and nvl turns it into 0, so a year without invoices starts the run
    // at 1. The year 2024 is that of writtenSerial's default day.
    const QJsonArray last = client->query(QStringLiteral("select nvl(max(inv_serial), 0) from invoice where prefix = "
                                                         "'SZ' and inv_year = 2024"))
                                .value(QStringLiteral("result"))
                                .toObject()
                                .value(QStringLiteral("rows"))
                                .toArray();
    const qint64 first = last.at(0).toArray().at(0).toInteger() + 1;
    constexpr int sessions = 6;
    // Must stay at 100 or below, because the draft keys leave each session a block of 100.
    constexpr int draws = 25;
    // Both vectors get their full size before a thread starts, so no element moves while another
    // thread writes to its own.
    std::vector<std::vector<qint64>> got(sessions);
    std::vector<QString> errors(sessions);
    std::vector<std::thread> threads;
    const quint16 port = server.port();
    for (int s = 0; s < sessions; ++s) {
        // s is copied, since the loop goes on changing it while the threads run. Everything else
        // is taken by reference and lives until after the joins.
        threads.emplace_back([&, s] {
            RpcTestClient session(port);
            if (!session.login()) {
                // Errors are only stored here and checked on the test's own thread after the join,
                // where the session's number can be added to the message.
                errors[size_t(s)] = QStringLiteral("login failed");
                return;
            }
            for (int i = 0; i < draws; ++i) {
                // Session 2 at draw 7 uses draft 90207. The last key is 90524, well below the
                // 91000 used after the threads.
                const auto [serial, error] = writtenSerial(session, 90000 + s * 100 + i);
                if (!error.isEmpty()) {
                    errors[size_t(s)] = error;
                    return;
                }
                got[size_t(s)].push_back(serial);
            }
        });
    }
    // Nothing in got or errors may be read before this, and destroying a thread that was not
    // joined would end the whole program.
    for (std::thread &t : threads)
        t.join();
    std::vector<qint64> all;
    for (int s = 0; s < sessions; ++s) {
        EXPECT_EQ(errors[size_t(s)], QString()) << "session " << s;
        // Each session sees its own numbers rising.
        EXPECT_TRUE(std::is_sorted(got[size_t(s)].begin(), got[size_t(s)].end()));
        all.insert(all.end(), got[size_t(s)].begin(), got[size_t(s)].end());
    }
    std::sort(all.begin(), all.end());
    // Six sessions of 25 draws make 150 serials. With fewer the run below would mean nothing, so
    // the test stops here.
    ASSERT_EQ(all.size(), size_t(sessions * draws));
    // One comparison finds both faults: if the year's last serial was 40, first is 41 and the
    // sorted list must read 41 to 190. A repeated 57 or a missing 58 puts every later number off
    // its place.
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], first + qint64(i)) << "gap or repeat at " << i;

    // Another year starts at 1 again; the first year goes on where it stopped.
    EXPECT_EQ(writtenSerial(*client, 91000, QStringLiteral("2025-01-02")), std::make_pair(qint64(1), QString()));
    // Back in 2024 the next serial is first + 150, 191 in the example above, so the invoice of
    // 2025 written in between did not touch this year's counter.
    EXPECT_EQ(writtenSerial(*client, 91001), std::make_pair(first + sessions * draws, QString()));
}

TEST_F(PrefixesTest, ThePrefixRecordRefusesADuplicateTextAndAnOverlongSerial)
{
    // Serves insert and update with the same parameters. An id of 0 is sent as null, and pid is
    // INOUT so that an insert can hand back the new key.
    const auto write = [&](const char *procedure, qint64 id, const QString &prefix, int serLength) {
        QJsonArray params{RpcTestClient::param(QStringLiteral("pprefix"), QStringLiteral("CHAR"), prefix),
                          RpcTestClient::param(QStringLiteral("pgroup"), QStringLiteral("NUMBER"), 3),
                          RpcTestClient::param(QStringLiteral("pser_length"), QStringLiteral("NUMBER"), serLength),
                          RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"),
                                               QStringLiteral("Teszt számla")),
                          RpcTestClient::param(QStringLiteral("plang"), QStringLiteral("NUMBER"), 1),
                          RpcTestClient::param(QStringLiteral("psites"), QStringLiteral("CHAR"), QStringLiteral("1,2,")),
                          RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"),
                                               id ? QJsonValue(id) : QJsonValue(), QStringLiteral("INOUT"))};
        return client->procedure(QString::fromLatin1(procedure), params);
    };
    const QJsonObject created = write("INSERT_PREFIX", 0, QStringLiteral("tsz"), 6);
    ASSERT_EQ(errorMessage(created), QString());
    const qint64 id = outputsOf(created).value(QStringLiteral("pid")).toInteger();
    ASSERT_GT(id, 0);
    // The record is not stored as sent: the text "tsz" comes back in capitals, and the site list
    // "1,2," without its last comma.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select prefix_value, ser_length, prefix_sites(prefix_id) sites, paramsname('PREFIX', 1, prefix_id) n "
                  "from prefix where prefix_id = %1")
                                       .arg(id))),
              QStringLiteral("[[\"TSZ\",6,\"1,2\",\"Teszt számla\"]]"));

    // The editor holds the prefix open while it changes it.
    ASSERT_EQ(errorMessage(client->call(
                  QStringLiteral("ClientSupportInterface.lock_record"),
                  QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("PREFIX")},
                                         {QStringLiteral("record_id"), QString::number(id)},
                                         {QStringLiteral("info"), QStringLiteral("TSZ")}}})),
              QString());
    // Each row breaks one rule only, so the code can have no other ground. The two duplicates and
    // the 21-letter text keep the accepted length 6, and the 11-digit row keeps the record's own
    // text TSZ.
    const struct
    {
        const char *procedure;
        qint64 id;
        const char *prefix;
        int serLength;
        const char *error;
    } refused[] = {
        {"INSERT_PREFIX", 0, "Sz", 6, "ORA-20004"},     // another prefix's text in other letter case
        {"UPDATE_PREFIX", id, "rsz", 6, "ORA-20004"},   // a deleted prefix's text counts too
        {"UPDATE_PREFIX", id, "TSZ", 11, "ORA-20005"},  // more serial digits than a number holds
        {"INSERT_PREFIX", 0, "ABCDEFGHIJKLMNOPQRSTU", 6, "ORA-20006"},
    };
    for (const auto &r : refused) {
        const QString error = errorMessage(write(r.procedure, r.id, QString::fromLatin1(r.prefix), r.serLength));
        EXPECT_TRUE(error.contains(QLatin1String(r.error))) << r.prefix << ": " << error.toStdString();
    }
    // Only a user with the right edits prefixes.
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // Only pprefix is sent. The refusal must still name the missing right, not the missing
    // parameters.
    EXPECT_TRUE(RefusalNamesRight(errorMessage(kissa.procedure(QStringLiteral("INSERT_PREFIX"),
                                                               QJsonArray{RpcTestClient::param(
                                                                   QStringLiteral("pprefix"), QStringLiteral("CHAR"),
                                                                   QStringLiteral("KX"))})),
                                  QStringLiteral("prefix_editing")));
    // The three are SZ, the deleted RSZ, whose row is still in the table, and the new TSZ. upper()
    // would count an inserted "Sz" as a fourth; KX and the long text must not be there at all.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select count(*) from prefix where upper(prefix_value) in "
                                                  "('SZ', 'RSZ', 'TSZ', 'KX', 'ABCDEFGHIJKLMNOPQRSTU')"))),
              QStringLiteral("[[3]]"));
}
