// The planning board's calls on the reference server: the customer-flow filter is read
// strictly (integer keys only), and moves and copies of entries are checked and stored.

#include "servertest.h"

using namespace qiro::test;

namespace {

bool scheduleCallOk(const QJsonObject &reply)
{
    return errorMessage(reply).isEmpty();
}

class FrontOfficeScheduleTest : public LoggedInTest
{
protected:
    QJsonObject header(const QString &filter)
    {
        QJsonObject doc{{QStringLiteral("allworker"), QStringLiteral("y")}, {QStringLiteral("advisor"), 3}};
        if (!filter.isNull())
            doc.insert(QStringLiteral("show_zcfm_services"), filter);
        return client->call(QStringLiteral("service.get_worker_shedule_header"), QJsonArray{doc});
    }
    QJsonObject move(int id, int worker, const QString &start, const QString &end, bool copy)
    {
        QJsonArray params{RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("CHAR"), QString::number(id)),
                          RpcTestClient::param(QStringLiteral("wHeader_ID"), QStringLiteral("NUMBER"), worker),
                          RpcTestClient::param(QStringLiteral("pstart"), QStringLiteral("CHAR"), start),
                          RpcTestClient::param(QStringLiteral("pend"), QStringLiteral("CHAR"), end),
                          RpcTestClient::param(QStringLiteral("pcommit"), QStringLiteral("CHAR"), QStringLiteral("y"))};
        if (copy)
            params.append(RpcTestClient::param(QStringLiteral("pcopy_record"), QStringLiteral("CHAR"), QStringLiteral("y")));
        return client->procedure(QStringLiteral("UPDATE_WORKER_SCHEDULE_ITEM"), params);
    }
};

} // namespace

TEST_F(FrontOfficeScheduleTest, TheCustomerFlowFilterTakesIntegerKeysOnly)
{
    EXPECT_TRUE(scheduleCallOk(header(QString())));
    EXPECT_TRUE(scheduleCallOk(header(QStringLiteral(" Where t.service_type_id = 3 or t.service_type_id = 7 "))))
        << errorMessage(header(QStringLiteral(" Where t.service_type_id = 3 or t.service_type_id = 7 "))).toStdString();
    EXPECT_TRUE(scheduleCallOk(header(QStringLiteral(" ( r.service_type_id = 3 )"))));
    for (const char *bad : {" Where t.service_type_id = 3 or 1 = 1 ", " Where t.service_type_id = '3' ",
                            " Where t.service_type_id = 3; delete from worker_schedule "})
        EXPECT_FALSE(scheduleCallOk(header(QString::fromLatin1(bad)))) << bad;
}

TEST_F(FrontOfficeScheduleTest, MovesAreCheckedAndACopyGetsAnEntryOfItsOwn)
{
    ASSERT_TRUE(scheduleCallOk(client->sql(QStringLiteral(
        "insert into worker_schedule (wschd_id, cus_link_id, description, w_start, w_end, guid) values "
        "(15999, 6, 'Teszt', '2030-07-02 09:00:00', '2030-07-02 10:00:00', 'T-15999')"))));
    EXPECT_FALSE(scheduleCallOk(move(15999, 6, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 10:00:00"), false)))
        << "an end before the start";
    EXPECT_FALSE(scheduleCallOk(move(15998, 6, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 12:00:00"), false)))
        << "no such entry";
    EXPECT_FALSE(scheduleCallOk(move(15999, 99999, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 12:00:00"), false)))
        << "no such worker";
    ASSERT_TRUE(scheduleCallOk(move(15999, 4, QStringLiteral("2030.07.02 11:00:00"), QStringLiteral("2030.07.02 12:00:00"), false)));
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select cus_link_id, w_start from worker_schedule where wschd_id = 15999"))),
              QStringLiteral("[[4,\"2030-07-02 11:00:00\"]]"));
    const QJsonObject copied =
        move(15999, 6, QStringLiteral("2030.07.02 14:00:00"), QStringLiteral("2030.07.02 15:00:00"), true);
    ASSERT_TRUE(scheduleCallOk(copied)) << errorMessage(copied).toStdString();
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select count(*) from worker_schedule where description = 'Teszt' and w_start = '2030-07-02 14:00:00' "
                  "and cus_link_id = 6 and wschd_id <> 15999"))),
              QStringLiteral("[[1]]"));
}
