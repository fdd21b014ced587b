// What the reference server does with a moved job or moved work items, and what it
// refuses: a job moves to an open repair order only and never with invoiced lines;
// items move to a job as far as they exist; a line on a draft invoice cannot be deleted
// and a job without a pay type cannot be written; a part line reserves what its repair
// order's own site holds free, on a buyer order of that site.

#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using qiro::test::RpcTestClient;

namespace {

// The cases call the server's procedures over RPC and read the tables back with plain selects, so
// both the reply and the stored rows are checked. One server runs for the whole suite while each
// case gets a new administrator client, which seeds rows, reads values and makes some of the
// calls. The service advisor logs in separately for changes to work items and for deleting a job.
// Rows written by one case stay for the next unless it deletes them, hence the separate id ranges
// and the clean-up after cases that touch the shared stock of part 107.
class RepairJobsServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Started once per suite; whatever a case leaves in the database is seen by the cases
        // after it.
        s_server = new qiro::test::ReferenceServer;
        s_server->start();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        // The client exists before the login is tried, so TearDown can still use it after a failed
        // login: GoogleTest runs TearDown even when SetUp fails.
        admin = std::make_unique<RpcTestClient>(s_server->port());
        ASSERT_TRUE(admin->login());
        // Jobs are moved under the repair order's edit right, which the demo's administrator
        // does not hold: it is given for the case and taken back.
        ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(QStringLiteral(
                      "insert into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"))),
                  QString());
    }
    void TearDown() override
    {
        // The right is taken back through the same client, so that the next case's insert starts
        // without that row.
        if (admin)
            admin->seedSql(
                QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'workform_edit'"));
    }
    QString value(const QString &sql)
    {
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // The parameter type follows the JSON value: a string is sent as CHAR and everything else as
    // NUMBER, so a number must not be passed in as text.
    static QJsonObject in(const char *name, const QJsonValue &v)
    {
        return RpcTestClient::param(QString::fromLatin1(name), v.isString() ? QStringLiteral("CHAR") : QStringLiteral("NUMBER"), v);
    }

    std::unique_ptr<RpcTestClient> admin;
    static inline qiro::test::ReferenceServer *s_server = nullptr;
};

TEST_F(RepairJobsServer, AJobMovesOnlyToAnOpenRepairOrderAndNotWithInvoicedLines)
{
    // A repair order of the test's own: closed, it takes no job.
    ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(QStringLiteral(
                  "insert into workform (wkf_id, car_id, wkstat_id) values (13901, 21, 12)"))),
              QString());
    // The target has status 12 and is refused with 20056; the job must still be on order 13001
    // afterwards.
    QJsonObject reply = admin->procedure(QStringLiteral("CHANGE_JOB_WORKFORM"),
                                         {in("jobid", 13002), in("wkfid", 13901), in("PUSER", 1), in("pdec", 2)});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QLatin1String("20056"))) << qiro::test::errorMessage(reply).toStdString();
    EXPECT_EQ(value(QStringLiteral("select wkf_id from job where job_id = 13002")), QStringLiteral("13001"));

    // Only the status changes before the same call is repeated, so the status alone decides
    // between refusal and success.
    admin->seedSql(QStringLiteral("update workform set wkstat_id = 2 where wkf_id = 13901"));
    reply = admin->procedure(QStringLiteral("CHANGE_JOB_WORKFORM"),
                             {in("jobid", 13002), in("wkfid", 13901), in("PUSER", 1), in("pdec", 2)});
    EXPECT_EQ(qiro::test::errorMessage(reply), QString());
    EXPECT_EQ(value(QStringLiteral("select wkf_id from job where job_id = 13002")), QStringLiteral("13901"));

    // A line on an invoice keeps its job where it is.
    admin->seedSql(QStringLiteral("insert into witem_divide (witem_id, invitem_id) values (13003, 1)"));
    // Order 13901 is open by now, so this refusal can only come from the invoiced line. Its code,
    // 20055, differs from that of the closed order.
    reply = admin->procedure(QStringLiteral("CHANGE_JOB_WORKFORM"),
                             {in("jobid", 13001), in("wkfid", 13901), in("PUSER", 1), in("pdec", 2)});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QLatin1String("20055"))) << qiro::test::errorMessage(reply).toStdString();
    EXPECT_EQ(value(QStringLiteral("select wkf_id from job where job_id = 13001")), QStringLiteral("13001"));
}

TEST_F(RepairJobsServer, ItemsMoveToTheChosenJobAsFarAsTheyExist)
{
    ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(QStringLiteral(
                  "insert into job (job_id, wkf_id, description, wkstat_id, orign_id) values (13902, 2, 'Cél', 2, 3)"))),
              QString());
    ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(QStringLiteral(
                  "insert into work_item (witem_id, job_id, witype_id, description, quantity, price) values "
                  "(13911, 13003, 2, 'Egy', 1, 100), (13912, 13003, 2, 'Kettő', 1, 100)"))),
              QString());
    // The ids travel as one comma-separated string. The last of the three belongs to no work item
    // and must be passed over without failing the call.
    const QJsonObject reply = admin->call(
        QStringLiteral("service.change_jobs"),
        QJsonArray{QJsonObject{{QStringLiteral("pstore_id_s"), QStringLiteral("13911,13912,99999999")},
                               {QStringLiteral("jobid"), 13902},
                               {QStringLiteral("pdec"), 2},
                               {QStringLiteral("puser"), 1}}});
    ASSERT_EQ(qiro::test::errorMessage(reply), QString());
    // The reply counts the items really moved: three ids asked for, two found, so 2.
    EXPECT_EQ(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("PITEM_NO")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from work_item where job_id = 13902")), QStringLiteral("2"));
    // A missing target job is an error for the whole call, unlike a missing item, which is
    // skipped.
    const QJsonObject unknown = admin->call(
        QStringLiteral("service.change_jobs"),
        QJsonArray{QJsonObject{{QStringLiteral("pstore_id_s"), QStringLiteral("13911")}, {QStringLiteral("jobid"), 99999999}}});
    EXPECT_TRUE(qiro::test::errorMessage(unknown).contains(QLatin1String("20900")));
}

TEST_F(RepairJobsServer, ALineOnADraftAndAJobWithoutPayTypeAreRefused)
{
    // The line is tied to a draft through its temp_id.
    ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(QStringLiteral(
                  "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, temp_id) values "
                  "(13921, 13001, 1, 'Számlázás alatt álló szűrő', 1, 100, 5)"))),
              QString());
    // Deleting work items is the service advisor's.
    RpcTestClient advisor(s_server->port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // The call asks for a commit, so the count read afterwards shows that the refusal left the
    // stored line alone.
    QJsonObject reply = advisor.procedure(QStringLiteral("DELETE_WORKITEM"), {in("pitem", 13921), in("pcommit", QStringLiteral("y"))});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QLatin1String("20104"))) << qiro::test::errorMessage(reply).toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from work_item where witem_id = 13921")), QStringLiteral("1"));

    // The parameters name the order, the origin, the status and the text but no pay type. The
    // refusal must come before anything is stored, which the count by description confirms.
    reply = admin->procedure(QStringLiteral("INSERT_JOB"),
                             {in("pwkf_id", 1), in("pORIGN_ID", 3), in("pwkstat_id", 2),
                              in("pDESCRIPTION", QStringLiteral("Fizetési mód nélkül")), in("pcommit", QStringLiteral("y"))});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QLatin1String("20900")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from job where description = 'Fizetési mód nélkül'")), QStringLiteral("0"));
}

// A part line reserves on its repair order's site: the buyer order is that site's and holds
// what the site's own stores have free, never what another site keeps.
TEST_F(RepairJobsServer, APartLineReservesWhatItsRepairOrdersSiteHoldsFree)
{
    // 04E115561H: 4 in the Főraktár (site 1), 3 in the Győri raktár (site 2), nothing reserved.
    const struct
    {
        // The expected reservation is kept as text because it goes straight into the joined string
        // compared below.
        int site;
        const char *reserved;
    } cases[] = {{1, "4"}, {2, "3"}};
    RpcTestClient advisor(s_server->port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // Each round uses an order on the other site, while part and quantity stay the same; only the
    // site can explain the different reservation.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        // One number serves as order id, serial and job id: 13931 for site 1 and 13932 for site 2.
        const int wkf = 13930 + c.site;
        for (const QString &sql :
             {QStringLiteral(
                  "insert into workform (wkf_id, wkf_serial, site_id, payer) values (%1, %1, %2, 201)"),
              QStringLiteral(
                  "insert into job (job_id, wkf_id, job_status, description, wptype_id, worktype_id) "
                  "values (%1, %1, 2, 'Vezérlés', 1, 1)")})
            ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(sql.arg(wkf).arg(c.site))), QString());
        // With sites 1 and 2, 3 minus the site gives the other one.
        const QString otherSite = QStringLiteral("select freestore(107, null, null, %1)").arg(3 - c.site);
        // Read before the line is written, to be compared with the stock after it.
        const QString otherFree = value(otherSite);
        // Twenty pieces are more than either site has free, so the reservation is limited by the
        // stock and not by the quantity.
        const QJsonObject reply = advisor.procedure(
            QStringLiteral("INSERT_JOBITEM"),
            {in("pJOB_ID", wkf), in("pART_ID", 107), in("pWITYPE_ID", 1), in("pQUANTITY", 20),
             in("pRESERVE", 100), in("pPRICE", 1000), in("pcommit", QStringLiteral("y"))});
        ASSERT_EQ(qiro::test::errorMessage(reply), QString());
        // Site, the buyer order's reservation and the line's own are compared in one string: 1/4/4
        // for site 1 and 2/3/3 for site 2.
        EXPECT_EQ(value(QStringLiteral(
                            "select b.site_id || '/' || b.reserved_quantity || '/' || w.reserved_quantity "
                            "from buyer_order b join work_item w on w.witem_id = b.witem_id where "
                            "w.job_id = %1")
                            .arg(wkf)),
                  QStringLiteral("%1/%2/%2").arg(c.site).arg(QLatin1String(c.reserved)));
        // Everything the site had free is now reserved.
        EXPECT_EQ(value(QStringLiteral("select freestore(107, null, null, %1)").arg(c.site)),
                  QStringLiteral("0"));
        // Seven pieces are free on both sites together, so a reservation reaching across sites
        // would show here as a smaller number.
        EXPECT_EQ(value(otherSite), otherFree);
        // The buyer orders go first because they are found through the work items; the items, the
        // job and the order follow. A later case expects 3 free pieces on site 2 and must not meet
        // this reservation.
        for (const char *sql :
             {"delete from buyer_order where witem_id in (select witem_id from work_item where "
              "job_id = %1)",
              "delete from work_item where job_id = %1", "delete from job where job_id = %1",
              "delete from workform where wkf_id = %1"})
            admin->seedSql(QString::fromLatin1(sql).arg(wkf));
    }
}

// A part line's quantity changed later is what its buyer order orders: the reservation
// grows with what the site holds free and gives back what the line no longer needs.
TEST_F(RepairJobsServer, AChangedQuantityMovesItsLinesReservation)
{
    RpcTestClient advisor(s_server->port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    for (const QString &sql :
         {QStringLiteral(
              "insert into workform (wkf_id, wkf_serial, site_id, payer) values (13950, 13950, 2, 201)"),
          QStringLiteral(
              "insert into job (job_id, wkf_id, job_status, description, wptype_id, worktype_id) values "
              "(13950, 13950, 2, 'Olajcsere', 1, 1)")})
        ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(sql)), QString());
    // 04E115561H: 3 free in the Győri raktár.
    const QString free = QStringLiteral("select freestore(107, null, null, 2)");
    // The free counts in the table below are worked out from 3, so the case stops here if another
    // reservation is still in place.
    ASSERT_EQ(value(free), QStringLiteral("3"));
    const QJsonObject line =
        advisor.procedure(QStringLiteral("INSERT_JOBITEM"),
                          {in("pJOB_ID", 13950), in("pART_ID", 107), in("pWITYPE_ID", 1), in("pQUANTITY", 1),
                           in("pRESERVE", 100), in("pcommit", QStringLiteral("y"))});
    ASSERT_EQ(qiro::test::errorMessage(line), QString());
    // The new line's id comes back as an output value of the insert; the update and the state
    // query both need it.
    const qint64 item = line.value(QStringLiteral("result")).toObject().value(QStringLiteral("pWITEM_ID")).toInteger();
    const QString state = QStringLiteral(
        "select b.ordered_quantity || '/' || b.reserved_quantity || '/' || w.reserved_quantity || '/' || w.quantity "
        "from buyer_order b join work_item w on w.bord_id = b.buyer_order_id where w.witem_id = %1").arg(item);
    ASSERT_EQ(value(state), QStringLiteral("1/1/1/1"));
    const struct
    {
        // The rows build on each other, as the same line is changed each time, so their order
        // matters. From 1 to 2 reserves one more and leaves 1 free. At 5 the order asks for 5 but
        // only the 3 in stock can be reserved. Back at 1, two pieces are released and 2 are free
        // again.
        int quantity;
        const char *order, *free;
    } cases[] = {{2, "2/2/2/2", "1"}, {5, "5/3/3/5", "0"}, {1, "1/1/1/1", "2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        // Only the quantity is sent; the reservation has to follow from it on the server.
        const QJsonObject reply = advisor.procedure(
            QStringLiteral("UPDATE_JOBITEM"),
            {in("pWITEM_ID", item), in("pQUANTITY", c.quantity), in("pcommit", QStringLiteral("y"))});
        ASSERT_EQ(qiro::test::errorMessage(reply), QString());
        EXPECT_EQ(value(state), QLatin1String(c.order));
        EXPECT_EQ(value(free), QLatin1String(c.free));
    }
    // The buyer order heads are found by repair order and can go after the buyer orders; the work
    // items must stay until the buyer orders that are selected through them are gone.
    for (const char *sql :
         {"delete from buyer_order where witem_id in (select witem_id from work_item where job_id = 13950)",
          "delete from buyer_order_head where wkf_id = 13950", "delete from work_item where job_id = 13950",
          "delete from job where job_id = 13950", "delete from workform where wkf_id = 13950"})
        admin->seedSql(QString::fromLatin1(sql));
}

// A job deleted with its part lines cancels their buyer orders: nothing stays reserved.
TEST_F(RepairJobsServer, ADeletedJobReleasesWhatItsLinesReserved)
{
    RpcTestClient advisor(s_server->port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    for (const QString &sql :
         {QStringLiteral(
              "insert into workform (wkf_id, wkf_serial, site_id, payer) values (13940, 13940, 1, 201)"),
          QStringLiteral(
              "insert into job (job_id, wkf_id, job_status, description, wptype_id, worktype_id) values "
              "(13940, 13940, 2, 'Fékjavítás', 1, 1)")})
        ASSERT_EQ(qiro::test::errorMessage(admin->seedSql(sql)), QString());
    const QString free = QStringLiteral("select freestore(107, null, null, 1)");
    // The free stock is read and not assumed, so the case compares only with its own starting
    // point.
    const QString before = value(free);
    const QJsonObject line =
        advisor.procedure(QStringLiteral("INSERT_JOBITEM"),
                          {in("pJOB_ID", 13940), in("pART_ID", 107), in("pWITYPE_ID", 1), in("pQUANTITY", 2),
                           in("pRESERVE", 100), in("pcommit", QStringLiteral("y"))});
    ASSERT_EQ(qiro::test::errorMessage(line), QString());
    // Proves that the line did reserve something; without it the last check would also pass if
    // nothing had ever been reserved.
    ASSERT_NE(value(free), before);
    const QJsonObject reply = advisor.procedure(QStringLiteral("DELETE_JOB"),
                                                {in("pjob", 13940), in("pcommit", QStringLiteral("y"))});
    ASSERT_EQ(qiro::test::errorMessage(reply), QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from work_item where job_id = 13940")),
              QStringLiteral("0"));
    // The work items are gone by now, so the buyer order is reached through its head, which
    // carries the repair order's id. The row itself stays, in state 90 with nothing reserved.
    EXPECT_EQ(
        value(QStringLiteral("select group_concat(order_state_id || '/' || reserved_quantity) from "
                             "buyer_order where buyer_order_head_id in (select buyer_order_head_id from "
                             "buyer_order_head where wkf_id = 13940)")),
        QStringLiteral("90/0"));
    EXPECT_EQ(value(free), before);
}

} // namespace
