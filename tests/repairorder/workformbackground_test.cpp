// The repair order's background sending to the diagnostic system: a worker with its own
// session against the reference server, its outcome shown on the synchronisation button.

#include "workformfixture.h"
#include "../support/qtwait.h"

#include "controls/zbuttons.h"
#include "repairorder/common/repairordermodule.h"
#include "rpc/rpcsession.h"

#include <QPushButton>
#include <QTest>

using namespace workformtest;

namespace {

class WorkformBackgroundTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }
    void TearDown() override
    {
        const QString orders = QStringLiteral("13471, 13472, 13473, 13474");
        serverSql(QStringLiteral("delete from work_item where job_id in (select job_id from job where wkf_id in (%1))")
                      .arg(orders));
        serverSql(QStringLiteral("delete from job where wkf_id in (%1)").arg(orders));
        serverSql(QStringLiteral("delete from lock_table where table_name = 'WORKFORM' and record_id in "
                                 "('13471', '13472', '13473', '13474')"));
        serverSql(QStringLiteral("delete from workform where wkf_id in (%1)").arg(orders));
        serverSql(QStringLiteral("delete from xentry_job where job_id like 'J-1347%'"));
        WorkformSuite::TearDown();
    }
};

// A linked order is sent when the window opens: a known work order comes back paired and
// the button turns green; an unknown one turns it red with the failure shown; an archived
// one is not sent at all.
TEST_F(WorkformBackgroundTest, TheOrderIsSentInTheBackgroundWhenTheWindowOpens)
{
    const struct
    {
        int id;
        const char *job, *state, *hint;
        bool paired;
    } cases[] = {{13471, "J-13471", "", "Xentry szinkron Sikeres", true},
                 {13472, "J-13472X", "", "Xentry szinkron Hibás", false},
                 {13473, "J-13473", "ARCHIVED", "", false}};
    struct TCleanUp
    {
        ~TCleanUp() { serverSql(QStringLiteral("delete from xentry_job where job_id like 'J-1347%'")); }
    } cleanUp;
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.job);
        dialogs.clear();
        if (QLatin1String(c.job) != QLatin1String("J-13472X"))
            serverSql(QStringLiteral("insert into xentry_job (job_id, vin_number, creation_date, description) "
                                     "values ('%1', 'TMBJJ7NE4L0124420', '2026-12-15 08:00', 'Teszt')")
                          .arg(QLatin1String(c.job)));
        seedWorkform(c.id, site(), 2, {2}, c.id,
                     QStringLiteral("update workform set xentry_id = '%1', xentry_state = '%2' where wkf_id = %3")
                         .arg(QLatin1String(c.job), QLatin1String(c.state))
                         .arg(c.id));
        QString hint = QStringLiteral("<not read>");
        open(c.id, false, [&](Tworkform_frm *w) {
            if (*c.hint)
                QTest::qWaitFor([&] { return w->b_start_EPC->toolTip() == QString::fromUtf8(c.hint); }, 15000);
            else
                w->btn_xentry_background->click(); // a sending would paint the button at once
            hint = w->b_start_EPC->toolTip();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(hint, QString::fromUtf8(c.hint));
        if (!c.paired && *c.hint)
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QLatin1String("send_work_order")))
                << dialogs.messages().join(u'|').toStdString();
        // The worker's session is gone: the name is free for the next sending.
        QIRO_WAIT_TRUE(!TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")), 5000);
        if (QLatin1String(c.job) != QLatin1String("J-13472X"))
            EXPECT_EQ(serverValue(QStringLiteral("select coalesce(wkf_id, 0) from xentry_job where job_id = '%1'")
                                      .arg(QLatin1String(c.job)))
                          .toInt(),
                      c.paired ? c.id : 0);
    }
}

// While a sending of the order still runs, a second one is refused with the reason and the
// button keeps its state.
TEST_F(WorkformBackgroundTest, ASecondSendingWhileOneRunsIsRefused)
{
    login();
    serverSql(QStringLiteral("insert into xentry_job (job_id, vin_number, creation_date, description) "
                             "values ('J-13474', 'TMBJJ7NE4L0124420', '2026-12-15 08:00', 'Teszt')"));
    struct TCleanUp
    {
        ~TCleanUp() { serverSql(QStringLiteral("delete from xentry_job where job_id = 'J-13474'")); }
    } cleanUp;
    seedWorkform(13474, site(), 2, {2}, 13474,
                 QStringLiteral("update workform set xentry_id = 'J-13474' where wkf_id = 13474"));
    QString hintWhileHeld, hintAfter;
    open(13474, false, [&](Tworkform_frm *w) {
        QTest::qWaitFor([&] { return w->b_start_EPC->toolTip() == QLatin1String("Xentry szinkron Sikeres"); },
                        15000);
        {
            // Stands for the worker that still runs: it holds the kind's session name.
            TZRpcClientDBSession running;
            running.SetDatabaseName(QStringLiteral("Lp_XENTRY"));
            dialogs.clear();
            w->btn_xentry_background->click();
            hintWhileHeld = w->b_start_EPC->toolTip();
        }
        w->btn_xentry_background->click();
        QTest::qWaitFor([&] { return w->b_start_EPC->toolTip() == QLatin1String("Xentry szinkron Sikeres"); },
                        15000);
        hintAfter = w->b_start_EPC->toolTip();
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(hintWhileHeld, QStringLiteral("Xentry szinkron Sikeres"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QLatin1String("Lp_XENTRY")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(hintAfter, QStringLiteral("Xentry szinkron Sikeres"));
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from xentry_job where job_id = 'J-13474'")).toInt(), 13474);
}

} // namespace
