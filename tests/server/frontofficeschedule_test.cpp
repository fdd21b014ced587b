// The planning board's calls on the reference server: the customer-flow filter is read
// strictly (integer keys only), moves and copies of entries are checked and stored, and
// productive times are checked on write and kept once booked.

#include "servertest.h"

using namespace qiro::test;

namespace {

// A call counts as accepted when its reply carries no error message, so the tests below assert
// refusals and successes through this one check. It looks at nothing else in the reply; what was
// stored has to be queried separately.
bool scheduleCallOk(const QJsonObject &reply)
{
    return errorMessage(reply).isEmpty();
}

// Supplies the board's two calls as helpers that return the raw reply, so a test can pass it to
// scheduleCallOk or print its error. The productive times test uses just the inherited client and
// server.
class FrontOfficeScheduleTest : public LoggedInTest
{
protected:
    // A null filter leaves show_zcfm_services out of the request altogether, while an empty but
    // non-null string would still be sent. That is why the unfiltered case passes QString() and
    // not an empty literal.
    QJsonObject header(const QString &filter)
    {
        QJsonObject doc{{QStringLiteral("allworker"), QStringLiteral("y")}, {QStringLiteral("advisor"), 3}};
        if (!filter.isNull())
            doc.insert(QStringLiteral("show_zcfm_services"), filter);
        return client->call(QStringLiteral("service.get_worker_shedule_header"), QJsonArray{doc});
    }
    // Sends a move of entry id to the given worker and times. With copy set the same procedure
    // gets one more parameter, pcopy_record, and leaves the source entry in place. The entry id
    // travels as CHAR and the worker as NUMBER.
    QJsonObject move(int id, int worker, const QString &start, const QString &end, bool copy)
    {
        QJsonArray params{RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("CHAR"), QString::number(id)),
                          RpcTestClient::param(QStringLiteral("wHeader_ID"), QStringLiteral("NUMBER"), worker),
                          RpcTestClient::param(QStringLiteral("pstart"), QStringLiteral("CHAR"), start),
                          RpcTestClient::param(QStringLiteral("pend"), QStringLiteral("CHAR"), end),
                          RpcTestClient::param(QStringLiteral("pcommit"), QStringLiteral("CHAR"), QStringLiteral("y"))};
        // The parameter is left out for a plain move instead of being sent with a negative value.
        if (copy)
            params.append(RpcTestClient::param(QStringLiteral("pcopy_record"), QStringLiteral("CHAR"), QStringLiteral("y")));
        return client->procedure(QStringLiteral("UPDATE_WORKER_SCHEDULE_ITEM"), params);
    }
};

} // namespace

// Accepted filters compare service_type_id with bare integers, under the prefix t or r, joined by
// "or" or wrapped in parentheses. Any text beyond that form has to be refused as a whole.
TEST_F(FrontOfficeScheduleTest, TheCustomerFlowFilterTakesIntegerKeysOnly)
{
    EXPECT_TRUE(scheduleCallOk(header(QString())));
    // The streamed message sends the request a second time, but gtest evaluates it just when the
    // expectation fails, so a passing run makes one call here.
    EXPECT_TRUE(scheduleCallOk(header(QStringLiteral(" Where t.service_type_id = 3 or t.service_type_id = 7 "))))
        << errorMessage(header(QStringLiteral(" Where t.service_type_id = 3 or t.service_type_id = 7 "))).toStdString();
    EXPECT_TRUE(scheduleCallOk(header(QStringLiteral(" ( r.service_type_id = 3 )"))));
    // Each string departs from the accepted form in its own way: a condition without the column, a
    // quoted key, and a second statement after a valid comparison. EXPECT lets the loop go on
    // after a failure, and the streamed text tells which string got through.
    for (const char *bad : {" Where t.service_type_id = 3 or 1 = 1 ", " Where t.service_type_id = '3' ",
                            " Where t.service_type_id = 3; delete from worker_schedule "})
        EXPECT_FALSE(scheduleCallOk(header(QString::fromLatin1(bad)))) << bad;
}

// The steps build on one entry, 15999: three refused moves, one accepted move, then a copy. Keep
// the order, since the later checks rely on where the earlier steps left the entry.
TEST_F(FrontOfficeScheduleTest, MovesAreCheckedAndACopyGetsAnEntryOfItsOwn)
{
    // The board's moves are its planner's, who keeps the schedules.
    ASSERT_TRUE(scheduleCallOk(client->sql(QStringLiteral(
        "insert or ignore into zsm_user_right (user_id, function_code) select user_id, 'schedulers_edit' from users "
        "where username = 'admin'"))));
    // The roster's entries are written by its procedures: the entry is seeded.
    ASSERT_TRUE(scheduleCallOk(client->seedSql(QStringLiteral(
        "insert into worker_schedule (wschd_id, cus_link_id, description, w_start, w_end, guid) values "
        "(15999, 6, 'Teszt', '2030-07-02 09:00:00', '2030-07-02 10:00:00', 'T-15999')"))));
    // Worker 6 and entry 15999 both exist here, so the reversed times, 11:00 to 10:00, are the one
    // thing wrong. The next two calls use valid times and spoil the entry id and the worker id in
    // turn.
    EXPECT_FALSE(scheduleCallOk(move(15999, 6, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 10:00:00"), false)))
        << "an end before the start";
    EXPECT_FALSE(scheduleCallOk(move(15998, 6, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 12:00:00"), false)))
        << "no such entry";
    EXPECT_FALSE(scheduleCallOk(move(15999, 99999, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 12:00:00"), false)))
        << "no such worker";
    ASSERT_TRUE(scheduleCallOk(move(15999, 4, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 12:00:00"), false)));
    // The worker changes from 6 to 4, and the start sent as 2030.07.02 11:00:00 is stored with
    // dashes. Queries on these columns must use the dashed form.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select cus_link_id, w_start from worker_schedule where wschd_id = 15999"))),
              QStringLiteral("[[4,\"2030-07-02 11:00:00\"]]"));
    // The source now stands at worker 4 and 11:00, so a copy to worker 6 at 14:00 differs from it
    // in both values and can't be mistaken for it.
    const QJsonObject copied =
        move(15999, 6, QStringLiteral("2030.07.02 14:00:00"), QStringLiteral("2030.07.02 15:00:00"), true);
    ASSERT_TRUE(scheduleCallOk(copied)) << errorMessage(copied).toStdString();
    // Excluding 15999 tells a copy from a move: had the source itself been shifted to 14:00, the
    // count would be 0. Matching on the description also shows that the copy takes it over, as the
    // call doesn't send one.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select count(*) from worker_schedule where description = 'Teszt' and w_start = '2030-07-02 14:00:00' "
                  "and cus_link_id = 6 and wschd_id <> 15999"))),
              QStringLiteral("[[1]]"));
}

// Refusals come first, then one time is inserted, updated and deleted, while a second, booked one
// must survive its deletion. Both are looked up by fixed ids, 2711591 and 2711592.
TEST_F(FrontOfficeScheduleTest, ProductiveTimesAreCheckedOnWriteAndABookedOneIsNotDeleted)
{
    // A second session is needed because the fixture's own user lacks the right to write
    // productive times, which a check below relies on. The login is asserted, since without it the
    // refusals would say nothing about their intended causes.
    RpcTestClient advisor(server.port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // Insert and update share this parameter list and differ by procedure name. The calling client
    // is an argument, so the same write can be tried with and without the right.
    const auto write = [](RpcTestClient &as, const char *proc, const QString &id, int worker, int job,
                          const char *start, const char *end) {
        // A job of 0 stands for no job and is sent as null, not as the number 0.
        QJsonArray params{RpcTestClient::param(QStringLiteral("pjob_id"), QStringLiteral("NUMBER"),
                                               job > 0 ? QJsonValue(job) : QJsonValue()),
                          RpcTestClient::param(QStringLiteral("pcus_link_id"), QStringLiteral("NUMBER"), worker),
                          RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"),
                                               QStringLiteral("Próbaút")),
                          RpcTestClient::param(QStringLiteral("pw_start"), QStringLiteral("CHAR"), QString::fromLatin1(start)),
                          RpcTestClient::param(QStringLiteral("pw_end"), QStringLiteral("CHAR"), QString::fromLatin1(end)),
                          RpcTestClient::param(QStringLiteral("pcommit"), QStringLiteral("CHAR"), QStringLiteral("y"))};
        // An empty id leaves pguid out, which is how the insert rows of the table below are sent.
        if (!id.isEmpty())
            params.append(RpcTestClient::param(QStringLiteral("pguid"), QStringLiteral("CHAR"), id));
        return as.procedure(QString::fromLatin1(proc), params);
    };
    // Each row has a single thing wrong, named in its first field and printed if the call is
    // accepted. Worker 4 and job 0 are the harmless values, as the later accepted writes show for
    // the worker and for a missing job.
    const struct
    {
        const char *what, *proc;
        QString id;
        int worker, job;
        const char *start, *end;
    } refused[] = {
        {"an end before the start", "INSERT_PROD_TIME_SCHED_ITEM", QString(), 4, 0, "2031.04.01 10:00:00", "2031.04.01 09:59:00"},
        {"no such worker", "INSERT_PROD_TIME_SCHED_ITEM", QString(), 99999, 0, "2031.04.01 10:00:00", "2031.04.01 11:00:00"},
        {"no such job", "INSERT_PROD_TIME_SCHED_ITEM", QString(), 4, 99999, "2031.04.01 10:00:00", "2031.04.01 11:00:00"},
        {"no such time", "UPDATE_PROD_TIME_SCHED_ITEM", QStringLiteral("2711590"), 4, 0, "2031.04.01 10:00:00",
         "2031.04.01 11:00:00"},
    };
    for (const auto &c : refused)
        EXPECT_FALSE(scheduleCallOk(write(advisor, c.proc, c.id, c.worker, c.job, c.start, c.end))) << c.what;
    // This uses the id that the advisor inserts next. Had the refused call stored a row, that
    // insert would fail because the id is taken.
    EXPECT_FALSE(scheduleCallOk(write(*client, "INSERT_PROD_TIME_SCHED_ITEM", QStringLiteral("2711591"), 4, 0,
                                      "2031.04.01 10:00:00", "2031.04.01 11:00:00")))
        << "without the right prodtime_modify";

    // A caller's id is kept; an end equal to the start is accepted.
    const QJsonObject inserted = write(advisor, "INSERT_PROD_TIME_SCHED_ITEM", QStringLiteral("2711591"), 4, 101,
                                       "2031.04.01 10:00:00", "2031.04.01 10:00:00");
    ASSERT_TRUE(scheduleCallOk(inserted)) << errorMessage(inserted).toStdString();
    EXPECT_FALSE(scheduleCallOk(write(advisor, "INSERT_PROD_TIME_SCHED_ITEM", QStringLiteral("2711591"), 4, 101,
                                      "2031.04.01 10:00:00", "2031.04.01 10:30:00")))
        << "the id is taken";
    // The update changes worker, job and end together: 4 to 6, 101 to none, and 10:00 to 11:45.
    ASSERT_TRUE(scheduleCallOk(write(advisor, "UPDATE_PROD_TIME_SCHED_ITEM", QStringLiteral("2711591"), 6, 0,
                                     "2031.04.01 10:00:00", "2031.04.01 11:45:00")));
    // The hours are not sent by the caller but follow from the times: 10:00 to 11:45 is 105
    // minutes, so 1.75. The row began with equal start and end, so the value must have been worked
    // out again on update. The null job shows that an update can clear it.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select cus_link_id, job_id, description, w_end, hours from "
                                                  "productive_times where pt_id = 2711591"))),
              QStringLiteral("[[6,null,\"Próbaút\",\"2031-04-01 11:45:00\",1.75]]"));

    // The filled labour_worker_id is what marks this time as booked. It is seeded directly, as the
    // write helper has no parameter for it.
    ASSERT_TRUE(scheduleCallOk(client->seedSql(QStringLiteral(
        "insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, labour_worker_id) values "
        "(2711592, 4, 101, '2031-04-01 08:00:00', '2031-04-01 09:00:00', 1, 1409101)"))));
    const auto remove = [&advisor](int id) {
        return advisor.procedure(QStringLiteral("DELETE_PRODUCTIVE_TIME"),
                                 {RpcTestClient::param(QStringLiteral("ppt_id"), QStringLiteral("NUMBER"), id)});
    };
    EXPECT_FALSE(scheduleCallOk(remove(2711592))) << "booked to a labour line";
    ASSERT_TRUE(scheduleCallOk(remove(2711591)));
    // A deleted time still has its row, so the refusal comes from its mark and not from a missing
    // record.
    EXPECT_FALSE(scheduleCallOk(remove(2711591))) << "already deleted";
    // Deleting sets the mark "Y" and keeps the row. The booked time's mark is still null, so the
    // refused deletion left it untouched.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select pt_id, deleted from productive_times where pt_id in (2711591, 2711592) order by pt_id"))),
              QStringLiteral("[[2711591,\"Y\"],[2711592,null]]"));
}
