// The repair order's background sending to the diagnostic system: a worker with its own
// session against the reference server, its outcome shown on the synchronisation button.

#include "workformfixture.h"
#include "base/clock.h"
#include "../support/qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/neighbours.h"
#include "repairorder/printservices.h"
#include "repairorder/workform/backgroundrequest.h"
#include "repairorder/workform/fsalegend.h"
#include "repairorder/workform/printformatchoice.h"
#include "rpc/rpcsession.h"
#include "shell/runslot.h"
#include "widgets/urlcatcher.h"

#include <QCheckBox>
#include <QLabel>

#include <QPushButton>
#include <QRadioButton>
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
        configureXentry(true);
        m_lastCheck = qiro::repairorder::LastRecallCheck();
    }

    // A Ford order on its own vehicle, with the recall service offered and switched on.
    void seedFordOrder(int id, const QString &vin) const
    {
        seedWorkform(id, site(), 2, {2}, id);
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, brand_id) values "
                                 "(%1, 'FSA-%1', '%2', 'FSA-%1', 1)")
                      .arg(id)
                      .arg(vin));
        serverSql(QStringLiteral("update workform set car_id = %1 where wkf_id = %1").arg(id));
    }
    static void offerRecallService()
    {
        serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ford_fsa', 'rpc')"));
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                 "(13475, 100, 'active_fsa_service', 'F', 'y')"));
    }
    static int checksOf(const QString &vin)
    {
        return serverValue(QStringLiteral("select count(*) from ford_fsa_head where vin = '%1'").arg(vin)).toInt();
    }

    static inline const QString kRecallVin = QStringLiteral("WF0XXXGCDX8K13001");
    static inline const QString kQuietVin = QStringLiteral("WF0XXXGCDX8K13002");
    QDateTime m_lastCheck;
    void TearDown() override
    {
        const QString orders = QStringLiteral("13471, 13472, 13473, 13474, 13475, 13476, 13477, 13478");
        serverSql(QStringLiteral("delete from work_item where job_id in (select job_id from job where wkf_id in (%1))")
                      .arg(orders));
        serverSql(QStringLiteral("delete from job where wkf_id in (%1)").arg(orders));
        serverSql(QStringLiteral("delete from lock_table where table_name = 'WORKFORM' and record_id in "
                                 "('13471', '13472', '13473', '13474', '13475', '13476', '13477', '13478')"));
        serverSql(QStringLiteral("delete from xentry_job where wkf_id = 13477 or vin_number = 'WDD2050041F134770'"));
        serverSql(QStringLiteral("delete from car where car_id = 13477"));
        serverSql(QStringLiteral("delete from car where car_id in (13475, 13476)"));
        serverSql(QStringLiteral("delete from callback_campaign_item where item_id = 13475"));
        serverSql(QStringLiteral("delete from callback_campaign_head where campaign_id = 13475"));
        serverSql(QStringLiteral("delete from ford_fsa_head where vin in ('%1', '%2')").arg(kRecallVin, kQuietVin));
        serverSql(QStringLiteral("delete from installed_interface where name = 'ford_fsa'"));
        serverSql(QStringLiteral("delete from system_params where param_id = 13475"));
        qiro::repairorder::LastRecallCheck() = m_lastCheck;
        serverSql(QStringLiteral("delete from workform where wkf_id in (%1)").arg(orders));
        serverSql(QStringLiteral("delete from xentry_job where job_id like 'J-1347%'"));
        configureXentry(false);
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
                (void)QTest::qWaitFor([&] { return w->b_start_EPC->toolTip() == QString::fromUtf8(c.hint); }, 15000);
            else
                w->btn_xentry_background->click(); // a sending would paint the button at once
            hint = w->b_start_EPC->toolTip();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(hint, QString::fromUtf8(c.hint));
        if (!c.paired && *c.hint) {
            // The system's own error object, as the system words it.
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QLatin1String("WO-404: Work order not found")))
                << dialogs.messages().join(u'|').toStdString();
        }
        // The worker's session is gone: the name is free for the next sending.
        QIRO_WAIT_TRUE(!TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")), 5000);
        if (QLatin1String(c.job) != QLatin1String("J-13472X")) {
            EXPECT_EQ(serverValue(QStringLiteral("select coalesce(wkf_id, 0) from xentry_job where job_id = '%1'")
                                      .arg(QLatin1String(c.job)))
                          .toInt(),
                      c.paired ? c.id : 0);
        }
    }
}

// Without the interface's connection parameters the order is not sent in the background,
// and nothing is shown for it.
TEST_F(WorkformBackgroundTest, WithoutTheConnectionParametersNothingIsSentInTheBackground)
{
    configureXentry(false);
    login();
    serverSql(QStringLiteral("insert into xentry_job (job_id, vin_number, creation_date, description) "
                             "values ('J-13478', 'TMBJJ7NE4L0124420', '2026-12-15 08:00', 'Teszt')"));
    struct TCleanUp
    {
        ~TCleanUp() { serverSql(QStringLiteral("delete from xentry_job where job_id = 'J-13478'")); }
    } cleanUp;
    seedWorkform(13478, site(), 2, {2}, 13478,
                 QStringLiteral("update workform set xentry_id = 'J-13478' where wkf_id = 13478"));
    QString hint = QStringLiteral("<not read>");
    open(13478, false, [&](Tworkform_frm *w) {
        dialogs.clear();
        w->btn_xentry_background->click(); // a sending would paint the button at once
        hint = w->b_start_EPC->toolTip();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_NE(hint, QStringLiteral("Xentry szinkron folyamatban"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(wkf_id, 0) from xentry_job where job_id = 'J-13478'")).toInt(),
              0);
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
        (void)QTest::qWaitFor([&] { return w->b_start_EPC->toolTip() == QLatin1String("Xentry szinkron Sikeres"); },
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
        (void)QTest::qWaitFor([&] { return w->b_start_EPC->toolTip() == QLatin1String("Xentry szinkron Sikeres"); },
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

// A window closed while its sending runs loses the answer, and the server's request is
// complete all the same.
TEST_F(WorkformBackgroundTest, ClosingTheWindowWhileTheSendingRunsIsHarmless)
{
    login();
    serverSql(QStringLiteral("insert into xentry_job (job_id, vin_number, creation_date, description) "
                             "values ('J-13476', 'TMBJJ7NE4L0124420', '2026-12-15 08:00', 'Teszt')"));
    seedWorkform(13476, site(), 2, {2}, 13476,
                 QStringLiteral("update workform set xentry_id = 'J-13476' where wkf_id = 13476"));
    bool started = false;
    open(13476, false, [&](Tworkform_frm *w) {
        // The window's own sending may already be under way: either way one runs now.
        if (!TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")))
            w->btn_xentry_background->click();
        started = TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")) != nullptr;
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(started);
    QIRO_WAIT_TRUE(!TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")), 10000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from xentry_job where job_id = 'J-13476'")).toInt(), 13476);
}

// The synchronisation in the foreground pairs an order without a work order with a new one
// and opens that work order's page in the browser; an order already paired is sent without
// opening anything.
TEST_F(WorkformBackgroundTest, TheForegroundSynchronisationOpensTheFirstPairingsPage)
{
    login();
    seedWorkform(13477, site(), 2, {2}, 13477);
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num) values (13477, "
                             "'XEN-13477', 'WDD2050041F134770', 'XEN-477')"));
    serverSql(QStringLiteral("update workform set car_id = 13477 where wkf_id = 13477"));
    qiro::test::UrlCatcher pages(QStringLiteral("https"));
    QString idAfter;
    open(13477, true, [&](Tworkform_frm *w) {
        w->chk_xentry->setChecked(true);
        w->b_start_EPC->click();
        idAfter = w->e_xentry_id->text();
        // Paired now: a second synchronisation opens nothing more.
        w->b_start_EPC->click();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const QString job =
        serverValue(QStringLiteral("select job_id from xentry_job where wkf_id = 13477")).trimmed();
    ASSERT_FALSE(job.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(idAfter, job);
    ASSERT_EQ(pages.urls.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(pages.urls.at(0).toString(), QStringLiteral("https://xentry.invalid/workorder/") + job);
}

// A Ford order is checked in the background when no check was made today: a positive
// answer reloads the campaigns, whose open recall the icon then shows; opened again the same
// day it asks nothing; a negative answer leaves the "asking" icon.
TEST_F(WorkformBackgroundTest, AFordOrderChecksItsRecallsOnceADay)
{
    offerRecallService();
    serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description, valid_from, "
                             "valid_to) values (13475, 'FSA-13475', 'Visszahívás 13475', '2026-01-01 00:00:00', "
                             "'2099-12-31 00:00:00')"));
    serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) values "
                             "(13475, 13475, '%1', '%1')")
                  .arg(kRecallVin));
    login();
    seedFordOrder(13475, kRecallVin);
    seedFordOrder(13476, kQuietVin);
    qiro::repairorder::LastRecallCheck() = QDateTime();
    const QString recall = QStringLiteral("A járműre van visszahívási kampány");
    const QString asking = QStringLiteral("FSA lekérdezés folyamatban");
    QString shown;
    bool panel = false;
    open(13475, false, [&](Tworkform_frm *w) {
        panel = !w->p_fsa->isHidden();
        (void)QTest::qWaitFor([&] { return w->btn_fsa_status->toolTip() == recall; }, 15000);
        shown = w->btn_fsa_status->toolTip();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(panel);
    EXPECT_EQ(shown, recall);
    EXPECT_EQ(checksOf(kRecallVin), 1);
    EXPECT_EQ(qiro::repairorder::LastRecallCheck().date(), qiro::ClockToday());

    // Checked today: the second opening asks nothing and shows the list's recall at once.
    open(13475, false, [&](Tworkform_frm *w) { shown = w->btn_fsa_status->toolTip(); });
    EXPECT_EQ(shown, recall);
    EXPECT_EQ(checksOf(kRecallVin), 1);

    // No check yet: the quiet vehicle is asked about; while the check runs the icon says
    // so, and when it has ended without a recall the icon says there is none.
    qiro::repairorder::LastRecallCheck() = QDateTime();
    QString whileAsking;
    bool watched = false;
    open(13476, false, [&](Tworkform_frm *w) {
        whileAsking = w->btn_fsa_status->toolTip();
        watched = w->timer_fsa->isActive();
        (void)QTest::qWaitFor([&] { return checksOf(kQuietVin) == 1; }, 15000);
        (void)QTest::qWaitFor([&] { return !TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_FSA")); }, 5000);
        QCoreApplication::processEvents();
        QIRO_WAIT_TRUE(!w->m_fsaWorker, 5000);
        w->timer_fsaTimer();
        shown = w->btn_fsa_status->toolTip();
        EXPECT_FALSE(w->timer_fsa->isActive());
    });
    EXPECT_EQ(checksOf(kQuietVin), 1);
    EXPECT_EQ(whileAsking, asking);
    EXPECT_TRUE(watched);
    EXPECT_EQ(shown, QStringLiteral("A járműre nincs visszahívási kampány"));
    EXPECT_EQ(qiro::repairorder::LastRecallCheck().date(), qiro::ClockToday());
}

// A check that fails leaves no "asking" behind: the icon says nothing is known, and the
// next opening asks again.
TEST_F(WorkformBackgroundTest, AFailedRecallCheckTellsNothingIsKnown)
{
    offerRecallService();
    login();
    seedFordOrder(13476, kQuietVin);
    qiro::repairorder::LastRecallCheck() = QDateTime();
    s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: FSA nem elérhető"), -20900,
                          QStringLiteral("write_ford_fsa"));
    QString shown;
    open(13476, false, [&](Tworkform_frm *w) {
        (void)QTest::qWaitFor([&] { return !TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_FSA")); }, 5000);
        QCoreApplication::processEvents();
        QIRO_WAIT_TRUE(!w->m_fsaWorker, 5000);
        w->timer_fsaTimer();
        shown = w->btn_fsa_status->toolTip();
    });
    s_server->clearFaults();
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(shown, QStringLiteral("A járműre nincs visszahívási információ"));
    EXPECT_FALSE(qiro::repairorder::LastRecallCheck().isValid());
}

// The help button beside the recall status shows the legend of the five icons as a window
// of its own, placed left of and below the button, that waits for its "Close".
TEST_F(WorkformBackgroundTest, TheRecallLegendWaitsForItsCloseButton)
{
    offerRecallService();
    login();
    seedFordOrder(13476, kQuietVin);
    // Asked today already: the opening sends nothing.
    qiro::repairorder::LastRecallCheck() = qiro::ClockNow();
    QStringList texts;
    bool modal = false, placed = false, closedByButton = false, gone = false;
    open(13476, false, [&](Tworkform_frm *w) {
        choosertest::OnModal<Tford_fsa_icon_help_frm> legend([&](Tford_fsa_icon_help_frm *d) {
            modal = d->isModal();
            for (const QLabel *l : d->findChildren<QLabel *>())
                if (!l->text().isEmpty())
                    texts << l->text();
            const QPoint button = w->btn_fsa_help->mapToGlobal(QPoint(0, 0));
            const QRect frame = d->frameGeometry();
            placed = frame.right() < button.x() + w->btn_fsa_help->width() && frame.top() > button.y();
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text().remove(u'&') == QStringLiteral("Bezárás")) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    closedByButton = true;
                }
        });
        QTest::mouseClick(w->btn_fsa_help, Qt::LeftButton);
        EXPECT_TRUE(legend.answered());
        QIRO_WAIT_TRUE(w->findChildren<Tford_fsa_icon_help_frm *>().isEmpty(), 5000);
        gone = true;
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(placed);
    EXPECT_TRUE(closedByButton);
    EXPECT_TRUE(gone);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("A járműre nincs visszahívási információ"),
                                  QStringLiteral("FSA lekérdezés folyamatban"),
                                  QStringLiteral("A járműre van visszahívási kampány"),
                                  QStringLiteral("A járműre nincs visszahívási kampány"),
                                  QStringLiteral("Visszahívási javítás folyamatban")}));
    EXPECT_EQ(checksOf(kQuietVin), 0);
}

// Without the switch the panel is hidden and nothing is asked.
TEST_F(WorkformBackgroundTest, TheRecallPanelNeedsTheSwitch)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ford_fsa', 'rpc')"));
    login();
    seedFordOrder(13475, kRecallVin);
    qiro::repairorder::LastRecallCheck() = QDateTime();
    bool panel = true;
    open(13475, false, [&](Tworkform_frm *w) { panel = !w->p_fsa->isHidden(); });
    ASSERT_TRUE(m_shown);
    EXPECT_FALSE(panel);
    EXPECT_EQ(checksOf(kRecallVin), 0);
}

// The customer's copy tells when the recalls were last asked about only where the window
// shows that the vehicle has none: not for a vehicle with an open recall, not where the
// recall panel is off.
TEST_F(WorkformBackgroundTest, TheCopyCarriesTheLastRecallCheckOnlyWhenNoRecallIsShown)
{
    login();
    seedFordOrder(13475, kRecallVin);
    seedFordOrder(13476, kQuietVin);
    // Finished orders: printed as they stand.
    serverSql(QStringLiteral("update workform set wkstat_id = 9 where wkf_id in (13475, 13476)"));
    serverSql(QStringLiteral("update job set job_status = 4 where wkf_id in (13475, 13476)"));
    serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description, valid_from, "
                             "valid_to) values (13475, 'FSA-13475', 'Visszahívás 13475', '2026-01-01 00:00:00', "
                             "'2099-12-31 00:00:00')"));
    serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) values "
                             "(13475, 13475, '%1', '%1')")
                  .arg(kRecallVin));
    QList<QDateTime> printed;
    TSlotOverride printer(TRepairOrderNeighbours::PrintWorkformSlot(), [&](const TWorkformPrintRequest &r) {
        printed << r.header->lastFieldServiceActionCheck;
        return true;
    });
    const struct
    {
        int id;
        bool service;
        const char *tip;
        bool carried;
    } cases[] = {{13476, true, "A járműre nincs visszahívási kampány", true},
                 {13475, true, "A járműre van visszahívási kampány", false},
                 {13476, false, "", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        if (c.service)
            offerRecallService();
        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("active_fsa_service"), 0, 0, true);
        // Asked today already: the window shows what the campaign list says.
        const QDateTime checked = qiro::ClockNow().addSecs(-600);
        qiro::repairorder::LastRecallCheck() = checked;
        printed.clear();
        choosertest::OnModal<Tchoose_wkf_format_frm> dialog([](Tchoose_wkf_format_frm *d) {
            d->rb_customer->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QString tip;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            if (c.service)
                QIRO_WAIT_EQ(w->btn_fsa_status->toolTip(), QString::fromUtf8(c.tip), 15000);
            tip = w->p_fsa->isHidden() ? QString() : w->btn_fsa_status->toolTip();
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            QTest::mouseClick(w->b_print, Qt::LeftButton);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(tip, QString::fromUtf8(c.tip));
        ASSERT_EQ(printed.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(printed.first(), c.carried ? checked : QDateTime());
        serverSql(QStringLiteral("delete from installed_interface where name = 'ford_fsa'"));
        serverSql(QStringLiteral("delete from system_params where param_id = 13475"));
    }
}

} // namespace
