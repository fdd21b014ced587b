// The full-screen schedule display against the reference server: today's columns of the
// advisor Nagy Béla's mechanics, the attendance, bookings and repair-order work of the
// day in their states and colours, the timed refresh and a failed read.
#include "../frontoffice/schedulefixture.h"

#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/requiredfield.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "framework/appevents.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/timereg/scheduleworkersshow.h"
#include "shell/moduleopeners.h"
#include "shell/menudefinition.h"

#include <QApplication>
#include <QJsonArray>
#include <QMap>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using scheduletest::ScheduleSuite;

namespace {

// Runs each test on the server's current day with the clock held at noon and the session brand's
// options replaced by zeros. The options and the clock are shared with whatever runs afterwards,
// so TearDown has to put both back.
class ScheduleDisplay : public ScheduleSuite
{
protected:
    // The base set-up and the login come first, since the day and the brand are read through dm
    // afterwards. The day is the server's, not the local machine's, so that the seeded entries
    // fall on the day the display asks for.
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        login(QStringLiteral("SCHEDULERS_VIEW,"));
        RegisterServiceAdminModule();
        m_today = dm->GetServerDateTime().date();
        // Noon of the server's day: bookings of the morning have started, those of the
        // afternoon not yet.
        m_previousClock = qiro::SetDateClock([day = m_today] { return QDateTime(day, QTime(12, 0)); });
        // The session brand's options all 0, so every option is its default; the
        // brand's own row is put back afterwards.
        const QString brand = QString::number(dm->CurrentBrandId());
        // A run that ended before its TearDown may have left this table behind, and creating it
        // again would then fail.
        serverSql(QStringLiteral("drop table if exists sbo_keep"));
        serverSql(QStringLiteral("create table sbo_keep as select * from schedule_brand_options where brand_id = %1")
                      .arg(brand));
        // The brand's row is copied to sbo_keep above before it is deleted here; the other way
        // round the original options would be lost.
        serverSql(QStringLiteral("delete from schedule_brand_options where brand_id = %1").arg(brand));
        serverSql(QStringLiteral("insert into schedule_brand_options (brand_id, timescale, refresh_time, worktimecolor, "
                                 "worktime_all_color, advanced_color, picked_color, work_started_color, "
                                 "wkf_closed_color) values (%1, 0, 0, 0, 0, 0, 0, 0, 0)")
                      .arg(brand));
    }

    // Undoes SetUp while the server and dm can still be used, so the base class is torn down last.
    // If the brand had no options row at first, sbo_keep is empty and the brand is left without
    // one again.
    void TearDown() override
    {
        const QString brand = QString::number(dm->CurrentBrandId());
        serverSql(QStringLiteral("delete from schedule_brand_options where brand_id = %1").arg(brand));
        serverSql(QStringLiteral("insert into schedule_brand_options select * from sbo_keep"));
        serverSql(QStringLiteral("drop table sbo_keep"));
        // Only the ids 251060 to 251069 are removed here, so an entry seeded by a new test should
        // take its id from this range.
        serverSql(QStringLiteral("delete from worker_schedule where wschd_id between 251060 and 251069"));
        qiro::SetDateClock(m_previousClock);
        ScheduleSuite::TearDown();
    }

    // An advance booking by the user on the mechanic's column today.
    void seedBooking(int id, int creator, int fromHour, int toHour, int ownColor)
    {
        // The id fills %1 wherever it stands, so booking 251062 gets the plate KIJ-251062. The
        // creator decides whether the display treats the booking as the user's own, and ownColor
        // is the colour stored with the booking itself.
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, arrival_date, status, "
                                 "cre_usr, lic_plate, cus_memo, worktype_id, advanced_color) values (%1, %2, 3, "
                                 "'%3 08:00:00', 1, %4, 'KIJ-%1', 'Kijelző %1', 1, %5)")
                      .arg(id)
                      .arg(dm->CurrentSiteId())
                      .arg(m_today.toString(Qt::ISODate))
                      .arg(creator)
                      .arg(ownColor));
        // The last argument carries extra column names before the bar and their values after it,
        // in the same order. The schedule entry takes the booking's id, so eventOf() finds it by
        // that one number.
        seedEntry(id, 6, m_today, fromHour, toHour, QStringLiteral(", type_id, adv_book_id|, 1, %1").arg(id));
    }

    // Gives the event's position in the scheduler, or -1 when no event has this wschd_id. The
    // tests look the position up again after a refresh instead of keeping an old one.
    static int eventOf(const Tfrm_schedule_workers_show &w, int wschdId)
    {
        return w.cal->FindEvent(QStringLiteral("wschd_id"), QString::number(wschdId));
    }

    // Used for the seeded rows, the held clock and the expected times alike, so a test that runs
    // past midnight still compares the same day.
    QDate m_today;
    qiro::DateClock m_previousClock;
};

// The entries cover an attendance, a booking of the user's that lies ahead, another user's that
// has begun, a running job and one entry of tomorrow. They are seeded before the window opens,
// because its first read already has to show them.
TEST_F(ScheduleDisplay, ShowsTodaysColumnsAndEntriesInTheirStatesAndColoursWithTheDefaultOptions)
{
    seedEntry(251061, 6, m_today, 7, 8, QStringLiteral(", type_id|, 3"));
    seedBooking(251062, 3, 14, 15, 255);
    seedBooking(251063, 1, 8, 9, 0);
    // A repair-order job in work with a productive time still running (start = end).
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status) values (251064, 0, 'Fékbetét', 5)"));
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end) values "
                             "(251064, 6, 251064, '%1 10:00:00', '%1 10:00:00')")
                  .arg(m_today.toString(Qt::ISODate)));
    seedEntry(251064, 6, m_today, 10, 11, QStringLiteral(", type_id, job_id, pt_id|, 1, 251064, 251064"));
    // Another day's entry stays off the display.
    seedEntry(251065, 6, m_today.addDays(1), 9, 10, QStringLiteral(", type_id|, 1"));

    bool shown = false;
    // The handler has to exist before the opener runs at the end of the test, as the checks are
    // made while the window is open. The flag shows that they ran at all.
    choosertest::OnModal<Tfrm_schedule_workers_show> drive([&](Tfrm_schedule_workers_show *w) {
        shown = true;
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->ShownDay(), m_today);
        EXPECT_EQ(w->cal->VisibleDays(), std::vector<QDate>{m_today});
        // Brand options of 0: a 15-minute scale from 8:00 read again every minute.
        EXPECT_EQ(w->cal->TimeScale(), 15);
        EXPECT_EQ(w->cal->WorkStart(), QTime(8, 0));
        EXPECT_EQ(w->Timer1->interval(), 60000);
        EXPECT_TRUE(w->Timer1->isActive());

        const TZcxSchedulerResource *advisor = w->cal->FindResource(3);
        const TZcxSchedulerResource *mechanic = w->cal->FindResource(6);
        ASSERT_TRUE(advisor && mechanic);
        EXPECT_EQ(advisor->Color, QApplication::palette().color(QPalette::Base)) << "the advisor's column";
        EXPECT_EQ(mechanic->Color, qiro::ColorFromBGR(13820390));

        // All four positions are checked before use, since a missing entry gives -1, which is no
        // valid event to ask for.
        const int absence = eventOf(*w, 251061), own = eventOf(*w, 251062), picked = eventOf(*w, 251063),
                  running = eventOf(*w, 251064);
        ASSERT_TRUE(absence >= 0 && own >= 0 && picked >= 0 && running >= 0);
        EXPECT_EQ(eventOf(*w, 251065), -1);
        EXPECT_EQ(w->cal->Event(absence).State, 3);
        EXPECT_EQ(w->cal->Event(absence).LabelColor, qiro::ColorFromBGR(65535)) << "the attendance type's colour";
        EXPECT_EQ(w->cal->Event(absence).Custom.value(QStringLiteral("type_id")).toInt(), 3);
        // The user's own booking, not started: tentative, in the booking's own colour.
        EXPECT_EQ(w->cal->Event(own).State, 1);
        EXPECT_EQ(w->cal->Event(own).LabelColor, qiro::ColorFromBGR(255));
        EXPECT_EQ(w->cal->Event(own).Custom.value(QStringLiteral("adv_book_id")).toInt(), 251062);
        // Another user's booking whose start has passed.
        EXPECT_EQ(w->cal->Event(picked).State, 2);
        EXPECT_EQ(w->cal->Event(picked).LabelColor, qiro::ColorFromBGR(16776960));
        EXPECT_EQ(w->cal->Event(running).State, 2);
        EXPECT_EQ(w->cal->Event(running).LabelColor, qiro::ColorFromBGR(16731983)) << "a running productive time";
        EXPECT_EQ(w->cal->Event(running).Custom.value(QStringLiteral("job_id")).toInt(), 251064);

        // The productive time is closed: the next tick shows the closed colour.
        serverSql(QStringLiteral("update productive_times set w_end = '%1 10:45:00' where pt_id = 251064")
                      .arg(m_today.toString(Qt::ISODate)));
        // Shortens the wait from a minute to 20 ms, so that the display's own timer does the
        // refresh and not the test.
        w->Timer1->setInterval(20);
        EXPECT_TRUE(QTest::qWaitFor(
            [w] {
                // The position is looked up on every poll, and a moment without the entry counts
                // as not yet rather than as a failure.
                const int i = eventOf(*w, 251064);
                return i >= 0 && w->cal->Event(i).LabelColor == qiro::ColorFromBGR(10172415);
            },
            5000));
        // Back to a minute, so that a tick is not likely to fall into the middle of the drag
        // below.
        w->Timer1->setInterval(60000);
        // Read-only: a drag moves nothing.
        const QRect r = w->cal->EventRect(eventOf(*w, 251062));
        QTest::mousePress(w->cal->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseMove(w->cal->viewport(), r.center() + QPoint(0, 60));
        QTest::mouseRelease(w->cal->viewport(), Qt::LeftButton, {}, r.center() + QPoint(0, 60));
        // The pointer moved 60 pixels down from the middle of the entry, yet the start must still
        // be 14:00.
        EXPECT_EQ(w->cal->Event(eventOf(*w, 251062)).Start, QDateTime(m_today, QTime(14, 0)));
        w->close();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_schedule_workers_show"), {}, QString(),
                                   QStringLiteral("Open_schedule_workers_show")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(drive.answered());
    ASSERT_FALSE(dialogs.messages().isEmpty());
    // The hint about closing the window with ALT + F4 must be the first message, ahead of any
    // other.
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Az ablakot a ALT + F4 kombinációval zárja be."));
}

// An entry is loaded first, so that there is something to keep when the next read fails. The third
// refresh shows that the display recovers by itself once the table is back.
TEST_F(ScheduleDisplay, AFailedReadIsShownAndTheTimerRunsAgain)
{
    seedEntry(251066, 6, m_today, 9, 10, QStringLiteral(", type_id|, 1"));
    Tfrm_schedule_workers_show w;
    w.re_fresh();
    ASSERT_GE(eventOf(w, 251066), 0);
    QStringList shown;
    // Errors are collected in a list instead of being shown. The handler refers to that list, so
    // the guard below, declared after it, takes the handler off before the list is destroyed.
    TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &e) { shown << e.Message(); });
    const auto display = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
    serverSql(QStringLiteral("alter table worker_schedule rename to worker_schedule_h4"));
    // Puts the table back even if the test is left early; TearDown deletes from worker_schedule
    // and needs it under its own name.
    auto restore = qScopeGuard([] { serverSql(QStringLiteral("alter table worker_schedule_h4 rename to worker_schedule")); });
    w.re_fresh();
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("worker_schedule"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_GE(eventOf(w, 251066), 0) << "the display keeps what it showed";
    // The guard is called off before the table is renamed by hand. Otherwise it would rename it a
    // second time at the end, when worker_schedule_h4 no longer exists.
    restore.dismiss();
    serverSql(QStringLiteral("alter table worker_schedule_h4 rename to worker_schedule"));
    w.re_fresh();
    EXPECT_GE(eventOf(w, 251066), 0);
    EXPECT_TRUE(w.Timer1->isActive());
}

// The work entries name their productive time's start and end, a running one ending where
// it started, and the display colours a productive time by the two.
TEST_F(ScheduleDisplay, AProductiveTimeIsColouredByItsStartAndEnd)
{
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status) values (251067, 0, 'Olajcsere', 5)"));
    // Removes the productive time before the job it refers to. The two schedule entries are left
    // to TearDown, whose id range covers them.
    const auto job = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from productive_times where pt_id = 251067"));
        serverSql(QStringLiteral("delete from job where job_id = 251067"));
    });
    // The end is null here, while the first case below expects 9:00, the start, to be returned as
    // the end.
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end) values "
                             "(251067, 6, 251067, '%1 09:00:00', null)")
                  .arg(m_today.toString(Qt::ISODate)));
    seedEntry(251067, 6, m_today, 9, 10, QStringLiteral(", type_id, job_id, pt_id|, 1, 251067, 251067"));
    seedEntry(251068, 6, m_today, 13, 14, QStringLiteral(", type_id|, 1"));
    Tfrm_schedule_workers_show w;
    struct Case
    {
        const char *end;
        QTime endShown;
        quint32 color;
    };
    // The order of the cases matters: the first uses the row as inserted, with no end, and the
    // second sets the end to 10:30 on the same row. One window serves both, so the colour has to
    // change through a refresh.
    for (const Case &c : {Case{nullptr, QTime(9, 0), 16731983}, Case{"10:30:00", QTime(10, 30), 10172415}}) {
        SCOPED_TRACE(c.end ? c.end : "running");
        if (c.end)
            serverSql(QStringLiteral("update productive_times set w_end = '%1 %2' where pt_id = 251067")
                          .arg(m_today.toString(Qt::ISODate), QLatin1String(c.end)));
        // The requests recorded so far are taken away first, so that the reads examined below
        // belong to this refresh.
        s_server->requests(true);
        w.re_fresh();
        const QList<QJsonArray> reads =
            qiro::test::paramsOf(s_server->requests(true), QStringLiteral("service.get_worker_schedule_work_datas"));
        ASSERT_FALSE(reads.isEmpty());
        TZRpcClientDBDataset rows;
        // Repeats the display's last read with the very document it sent, so the rows checked are
        // those for the day and columns it asked for.
        rows.LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
            QStringLiteral("service.get_worker_schedule_work_datas"),
            {qiro::frontoffice::ScheduleDocument(reads.last().at(0).toObject().toVariantMap())}));
        // Start and end by wschd_id; if an id came twice, the later row would replace the earlier
        // one.
        QMap<int, QList<QDateTime>> times;
        for (const QVariantMap &row : CrmRowsOf(&rows))
            times.insert(row.value(QStringLiteral("wschd_id")).toInt(),
                         {qiro::frontoffice::ScheduleTimeOf(row.value(QStringLiteral("w_start_pt"))),
                          qiro::frontoffice::ScheduleTimeOf(row.value(QStringLiteral("w_end_pt")))});
        ASSERT_TRUE(times.contains(251067) && times.contains(251068));
        EXPECT_EQ(times.value(251067),
                  (QList<QDateTime>{QDateTime(m_today, QTime(9, 0)), QDateTime(m_today, c.endShown)}));
        // Entry 251068 was seeded without a productive time, so neither of its times may be a
        // valid one.
        EXPECT_FALSE(times.value(251068).value(0).isValid() || times.value(251068).value(1).isValid())
            << "no productive time";
        const int i = eventOf(w, 251067);
        ASSERT_GE(i, 0);
        EXPECT_EQ(w.cal->Event(i).LabelColor, qiro::ColorFromBGR(c.color));
    }
}

// The brand's options that cannot be read at the first refresh leave the display on its
// defaults with the timer running, and a later refresh reads them.
TEST_F(ScheduleDisplay, OptionsThatCannotBeReadAreReadAgainAtTheNextRefresh)
{
    Tfrm_schedule_workers_show w;
    QStringList shown;
    TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &e) { shown << e.Message(); });
    const auto display = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
    // Only the request for the brand's options is made to fail, and this has to be set before the
    // first refresh, which is the one that reads them.
    s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("options unavailable"), 0,
                          QStringLiteral("get_schedule_brand_options"));
    w.re_fresh();
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("options unavailable"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(w.Timer1->isActive());
    // One minute is the same interval that options of 0 give, so a failed read and an unset option
    // lead to the same default.
    EXPECT_EQ(w.Timer1->interval(), 60 * 1000);
    // Forgets the failed request of the first refresh; without this the search below would find
    // that one and prove nothing about the second.
    s_server->requests(true);
    w.re_fresh();
    bool asked = false;
    for (const auto &r : s_server->requests())
        asked = asked || r.method.contains(QStringLiteral("get_schedule_brand_options"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(w.Timer1->isActive());
}

} // namespace
