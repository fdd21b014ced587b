// Moving between the repair-order window's main pages against the reference server: the
// base data are not left without the damages the site requires nor with unsaved changes
// the user keeps; the jobs page reads the arrival of a vehicle marked arrived, tells about a
// campaign still to do and shows the job list; the fuel-level boxes mark the head changed
// only on the base page; the adviser's memo window goes with the jobs page.

#include "workformfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workformsupport.h"
#include "shell/datamod.h"
#include "widgets/screenfit.h"
#include "workshop/repairorderparts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

using namespace workformtest;
using qiro::repairorder::WfHasDate;

namespace {

class WorkformPagesTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // An order of the case with one job and its labour line, all under the case's ids.
    void seedOrder(int id, int status) const
    {
        seedWorkform(
            id, site(), status, {}, id % 1000,
            QStringLiteral("update workform set advisor = 2, export_type = 1 where wkf_id = %1").arg(id));
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                                 "(%1, %1, 'Vezérlés csere', %2, 3)")
                      .arg(id)
                      .arg(status));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, "
                                 "price, discount, tax_rate, item_no, wkstat_id) values (%1, %1, 2, "
                                 "'Munkadíj', 1, 18000, 0, 27, 1, 2)")
                      .arg(id));
    }

    static void clickTab(Tworkform_frm *w, QWidget *page)
    {
        QTabBar *tabs = w->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                          tabs->tabRect(w->PageControl1->indexOf(page)).center());
    }

    QString shownSince(qsizetype before) const { return dialogs.messages().mid(before).join(u'|'); }
};

// Where the site requires the damages, the base data are left only with them; a change the
// user does not want saved keeps the page, one saved goes on.
TEST_F(WorkformPagesTest, TheBaseDataAreLeftWithTheDamagesAndTheChangesSaved)
{
    serverSql(
        QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) values "
                       "(42800, 100, 'wkf_damage_required', 'N', 3)"));
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 42800")); });
    login();
    seedOrder(42801, 4);
    struct
    {
        QString refused, asked;
        bool stayed = false, damagesFocused = false, stayedAfterNo = false, left = false, jobsFocused = false;
    } seen;
    open(42801, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_EQ(w->PageControl1->currentWidget(), w->ts_basedata);
        qsizetype before = dialogs.messages().size();
        clickTab(w, w->ts_jobs);
        seen.refused = shownSince(before);
        seen.stayed = w->PageControl1->currentWidget() == w->ts_basedata;
        seen.damagesFocused = w->focusWidget() == w->e_demage;
        typeInto(w->e_demage, QStringLiteral("Karcos a jobb hatso ajto"));
        before = dialogs.messages().size();
        dialogs.answerNext(mrNo);
        clickTab(w, w->ts_jobs);
        seen.stayedAfterNo = w->PageControl1->currentWidget() == w->ts_basedata;
        dialogs.answerNext(mrYes);
        clickTab(w, w->ts_jobs);
        seen.asked = shownSince(before);
        seen.left = w->PageControl1->currentWidget() == w->ts_jobs;
        seen.jobsFocused = w->focusWidget() == w->g_job;
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(seen.stayed);
    EXPECT_TRUE(seen.refused.contains(QStringLiteral("sérülések")) &&
                seen.refused.contains(QStringLiteral("Előbb mentse a munkalapot!")))
        << seen.refused.toStdString();
    EXPECT_TRUE(seen.damagesFocused);
    EXPECT_TRUE(seen.stayedAfterNo);
    EXPECT_EQ(seen.asked.count(QStringLiteral("Menti a változásokat?")), 2) << seen.asked.toStdString();
    EXPECT_TRUE(seen.left) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(seen.jobsFocused);
    EXPECT_EQ(serverValue(QStringLiteral("select damages from workform where wkf_id = 42801")),
              QStringLiteral("Karcos a jobb hatso ajto"));
    EXPECT_EQ(lockCount(42801), 0);
}

// Entering the jobs: a vehicle marked arrived without a time came now; a campaign still to
// do on the vehicle is told and its page shown, otherwise the jobs' totals are shown.
TEST_F(WorkformPagesTest, EnteringTheJobsTakesTheArrivalAndTellsACampaignStillToDo)
{
    login();
    struct Case
    {
        int id;
        bool registered;
    } cases[] = {{42811, false}, {42812, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        seedOrder(c.id, 2);
        const QString vin = QStringLiteral("WF0PAGES0000%1").arg(c.id);
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num) values (%1, "
                                 "'PG-%1', '%2', 'PGT-%3')")
                      .arg(c.id)
                      .arg(vin)
                      .arg(c.id % 1000));
        serverSql(
            QStringLiteral("update workform set car_id = %1, arrdate = null where wkf_id = %1").arg(c.id));
        serverSql(
            QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description, "
                           "valid_from, valid_to) values (%1, 'PG-%1', 'Fékcső csere', '2026-01-01 "
                           "00:00:00', '2026-12-31 00:00:00')")
                .arg(c.id));
        serverSql(
            QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) "
                           "values (%1, %1, '%2', '%2')")
                .arg(c.id)
                .arg(vin));
        if (c.registered)
            serverSql(
                QStringLiteral("insert into callback_campaign_registration (reg_id, campaign_id, vin, memo) "
                               "values (%1, %1, '%2', 'Máshol elvégezték')")
                    .arg(c.id)
                    .arg(vin));
        struct
        {
            QString told;
            bool campaignShown = false, summaryShown = false, arrivedToday = false, jobsFocused = false;
        } seen;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            ASSERT_EQ(w->PageControl1->currentWidget(), w->ts_basedata);
            // The box says the vehicle is here, the time is not given.
            w->chk_car_arrived->setChecked(true);
            w->de_car_arrived->SetDate(NoDate);
            w->mServiceMemo->setFocus();
            w->pg_job_footer->setCurrentWidget(w->ts_srv_marketing_campaign);
            const qsizetype before = dialogs.messages().size();
            clickTab(w, w->ts_jobs);
            seen.told = shownSince(before);
            seen.campaignShown = w->pg_job_footer->currentWidget() == w->ts_campaign;
            seen.summaryShown = w->pg_job_footer->currentWidget() == w->jobssumtab;
            seen.arrivedToday = WfHasDate(w->de_car_arrived) &&
                                qiro::ToQDate(w->de_car_arrived->Date()) == dm->GetServerDateTime().date();
            seen.jobsFocused = w->focusWidget() == w->g_job;
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(seen.told.contains(QStringLiteral("kampány")), !c.registered) << seen.told.toStdString();
        EXPECT_EQ(seen.campaignShown, !c.registered) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(seen.summaryShown, c.registered);
        EXPECT_TRUE(seen.arrivedToday);
        EXPECT_TRUE(seen.jobsFocused);
    }
}

// The fuel-level box marks the head changed on the base page only: a change made while the
// pages after the jobs are shown asks nothing, one chosen on the base page is offered for
// saving and saved.
TEST_F(WorkformPagesTest, TheFuelLevelMarksTheHeadChangedOnlyOnTheBasePage)
{
    login();
    seedOrder(42821, 4);
    struct
    {
        QString first, second;
        bool openedOnJobs = false, plateFocused = false, saved = false;
        QString chosen;
    } seen;
    open(42821, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        seen.openedOnJobs = w->PageControl1->currentWidget() == w->ts_jobs;
        clickTab(w, w->ts_invoices);
        ASSERT_EQ(w->PageControl1->currentWidget(), w->ts_invoices);
        w->ce_fuel_q->setCurrentIndex(1);
        clickTab(w, w->ts_basedata);
        ASSERT_EQ(w->PageControl1->currentWidget(), w->ts_basedata);
        seen.plateFocused = w->focusWidget() == w->eb_lic_plate_num;
        qsizetype before = dialogs.messages().size();
        clickTab(w, w->ts_jobs);
        seen.first = shownSince(before);
        clickTab(w, w->ts_basedata);
        w->ce_fuel_q->setFocus();
        QTest::keyClick(w->ce_fuel_q, Qt::Key_Down);
        seen.chosen = w->ce_fuel_q->currentText();
        before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        clickTab(w, w->ts_jobs);
        seen.second = shownSince(before);
        seen.saved = w->PageControl1->currentWidget() == w->ts_jobs;
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(seen.openedOnJobs);
    EXPECT_TRUE(seen.plateFocused);
    EXPECT_FALSE(seen.first.contains(QStringLiteral("Menti a változásokat?"))) << seen.first.toStdString();
    EXPECT_TRUE(seen.second.contains(QStringLiteral("Menti a változásokat?"))) << seen.second.toStdString();
    EXPECT_TRUE(seen.saved) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(seen.chosen.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select benzin from workform where wkf_id = 42821")), seen.chosen);
}

// The adviser's memo opened from the base page stays beside the jobs and closes on any other page.
TEST_F(WorkformPagesTest, TheAdvisersMemoWindowGoesWithTheJobsPage)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(42830, 100, 'enable_serviceadvisormemo', 'F', 'y')"));
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 42830")); });
    login();
    seedOrder(42831, 4);
    serverSql(QStringLiteral("update workform set memo = 'Ügyfél visszahívást kér' where wkf_id = 42831"));
    struct
    {
        bool opened = false, besideJobs = false, closedOnInvoices = false;
        QString memo;
    } seen;
    open(42831, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        clickTab(w, w->ts_basedata);
        w->Pagectrl_memo->setCurrentWidget(w->ts_cus_memo);
        auto *memoButton = w->findChild<QAbstractButton *>(QStringLiteral("bServiceAdvisorMemo"));
        ASSERT_TRUE(memoButton && memoButton->isVisible());
        QTest::mouseClick(memoButton, Qt::LeftButton);
        QPointer<TfrmServiceAdvisorMemo> memo = TfrmServiceAdvisorMemo::Current();
        seen.opened = memo && memo->isVisible();
        if (memo)
            seen.memo = memo->m_memo->toPlainText();
        clickTab(w, w->ts_jobs);
        seen.besideJobs = memo && memo->isVisible();
        clickTab(w, w->ts_invoices);
        seen.closedOnInvoices = !memo || !memo->isVisible();
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.memo, QStringLiteral("Ügyfél visszahívást kér"));
    EXPECT_TRUE(seen.besideJobs);
    EXPECT_TRUE(seen.closedOnInvoices);
}

} // namespace

namespace {

// On a 1366x768 screen (about 720 pixels for the window), maximised or in a narrower window,
// no field of the base data is squeezed below what eight figures need: what does not fit
// scrolls.
TEST_F(WorkformPagesTest, TheBaseDataFieldsKeepTheirWidthOnALaptopScreen)
{
    login();
    seedOrder(12881, 4);
    for (const int width : {1366, 900}) {
        SCOPED_TRACE(width);
        QStringList squeezed;
        int fields = 0;
        open(12881, true, [&](Tworkform_frm *w) {
            w->resize(width, 720);
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            QCoreApplication::processEvents();
            QWidget *page = w->ts_basedata->findChild<QWidget *>(QStringLiteral("p_basedata"));
            ASSERT_NE(page, nullptr);
            const int needed = page->fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
            for (QWidget *field : page->findChildren<QWidget *>()) {
                const bool input = qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field) ||
                                   qobject_cast<TZDBLookupControl *>(field);
                if (!input || !field->isVisibleTo(w) || qobject_cast<QComboBox *>(field->parentWidget()) ||
                    qobject_cast<TZDBLookupControl *>(field->parentWidget()))
                    continue;
                ++fields;
                if (field->width() < needed)
                    squeezed << field->objectName() + QLatin1Char('=') + QString::number(field->width());
            }
        });
        EXPECT_GT(fields, 20);
        EXPECT_TRUE(squeezed.isEmpty()) << squeezed.join(u' ').toStdString();
    }
}

// A field disabled for lack of a right names the right in its tooltip, as the rights register
// describes it (as the refusal of the right does); the service advisor
// of the demo may neither charge the urgency fee nor hand the order to another advisor.
TEST_F(WorkformPagesTest, AFieldDisabledForARightNamesTheRight)
{
    login();
    seedOrder(12882, 4);
    QString feeTip, advisorTip;
    bool feeEnabled = true;
    open(12882, true, [&](Tworkform_frm *w) {
        feeEnabled = w->chk_rust_fee->isEnabled();
        feeTip = w->chk_rust_fee->toolTip();
        advisorTip = w->dbc_advice->toolTip();
    });
    EXPECT_FALSE(feeEnabled);
    EXPECT_EQ(feeTip.toStdString(),
              "Nincs jogosultsága a(z) \"Sürgősségi felár felszámítása kimenő számlán\" funkcióhoz!");
    EXPECT_EQ(advisorTip.toStdString(),
              "Nincs jogosultsága a(z) \"Munkalap munkafelvevőjének módosítása\" funkcióhoz!");
}

} // namespace

namespace {

// On a 1366 × 768 screen the window keeps within what the title bar and the taskbar leave
// it: the pages taller than what the header leaves them scroll, each showing
// all its fields at their full height.
TEST_F(WorkformPagesTest, TheWindowFitsALaptopScreenAndItsTallPagesScroll)
{
    login();
    seedOrder(12883, 4);
    QStringList squeezed, shown;
    int scrolled = 0;
    open(12883, true, [&](Tworkform_frm *w) {
        // 768 less a taskbar (40) and a title bar (30) for the window's own height.
        EXPECT_LE(w->minimumSizeHint().height(), 698) << w->minimumSizeHint().height();
        w->resize(1366, 698);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QCoreApplication::processEvents();
        EXPECT_EQ(w->height(), 698);
        for (int i = 0; i < w->PageControl1->count(); ++i) {
            if (!w->PageControl1->isTabVisible(i) || w->PageControl1->widget(i) == w->ts_basedata)
                continue;
            QWidget *page = w->PageControl1->widget(i);
            clickTab(w, page);
            QCoreApplication::processEvents();
            if (w->PageControl1->currentWidget() != page)
                continue;
            shown << page->objectName();
            auto *scroll = page->findChild<QScrollArea *>(page->objectName() + QStringLiteral("_scroll"));
            ASSERT_NE(scroll, nullptr) << page->objectName().toStdString();
            QWidget *body = scroll->widget();
            if (body->height() < body->minimumSizeHint().height())
                squeezed << page->objectName();
            if (scroll->verticalScrollBar()->maximum() > 0)
                ++scrolled;
        }
    });
    EXPECT_TRUE(squeezed.isEmpty()) << squeezed.join(u' ').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("ts_jobs"))) << shown.join(u' ').toStdString();
    // The payer sheets of the jobs to invoice need more than the screen gives them.
    EXPECT_GT(scrolled, 0) << shown.join(u' ').toStdString();
}

} // namespace

namespace {

// As the program opens it on a 1366 × 768 screen: the window stands within the screen's
// available area, frame and all, and on the jobs page both the job list and the list of
// the chosen job's items show several rows at once.
TEST_F(WorkformPagesTest, OnALaptopScreenTheWindowOpensWithinItAndItsListsShowSeveralRows)
{
    if (!qiro::test::OnALaptopScreen())
        return;
    login();
    const int id = 12884;
    seedWorkform(
        id, site(), 4, {2, 2, 2, 2}, id % 1000,
        QStringLiteral("update workform set advisor = 2, export_type = 1 where wkf_id = %1").arg(id));
    // Each job has its labour line and five more.
    for (int job = 1; job <= 4; ++job)
        for (int k = 1; k <= 5; ++k)
            serverSql(
                QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, "
                               "price, discount, tax_rate, item_no, wkstat_id) values (%1, %2, 2, "
                               "'Munkadíj %3', 1, 5000, 0, 27, %4, 2)")
                    .arg(id * 100 + job * 10 + k)
                    .arg(id * 10 + job)
                    .arg(k)
                    .arg(k + 1));
    QRect frame, room;
    int jobRows = 0, itemRows = 0, jobs = 0, items = 0;
    open(id, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QCoreApplication::processEvents();
        frame = w->frameGeometry();
        room = w->screen()->availableGeometry();
        clickTab(w, w->ts_jobs);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->PageControl1->currentWidget(), w->ts_jobs);
        const auto rowsShown = [](TZcxGridDBTableView *grid) {
            return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
        };
        jobRows = rowsShown(w->g_job);
        itemRows = rowsShown(w->g_jobitem);
        jobs = w->g_job->model()->rowCount();
        items = w->g_jobitem->model()->rowCount();
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(room.size(), QSize(1366, 768));
    EXPECT_TRUE(room.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(jobs, 4);
    EXPECT_EQ(items, 6);
    EXPECT_GE(jobRows, 4) << jobRows;
    EXPECT_GE(itemRows, 4) << itemRows;
}

} // namespace
