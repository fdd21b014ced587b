// The two OWS imports on the reference server: one call per checked site with its
// arguments, a failing site reported while the others are called, the success message,
// "Összes telephely", the reconciliation's 30-day limit, and the unattended run with its
// countdown.

#include "controls/zcaptionctrls.h"
#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/ows/owsimports.h"
#include "invoicing/cashdesk/countdown.h"
#include "shell/moduleopeners.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// The tests share one pattern: arrange the server's replies with SQL, empty the record of sent
// calls, open a window through run(), then compare calls() and the collected dialog messages. The
// session is admin's, and the interfaces module is registered before a test body starts.
class OwsImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // takeSent() hands over the recorded calls and empties the record, so each use sees only what
    // was sent since the previous one. Calls of other methods taken along with it are dropped.
    QList<QJsonArray> calls(const char *method) { return paramsOf(takeSent(), QLatin1String(method)); }
    // The opener blocks while its window is open, so the checks are passed in as an action that
    // runs from inside the modal window. An ASSERT that fails in the action leaves only the
    // action, and the window is still closed afterwards.
    void run(const QString &opener, const QVariantList &args,
             const std::function<void(Tford_ows_import_frm *)> &action)
    {
        // The handler must exist before the opener is called, because control comes back only
        // after the window has closed.
        OnModal<Tford_ows_import_frm> user([&](Tford_ows_import_frm *w) {
            action(w);
            // A successful import has already closed the window. After a failure it is still open,
            // and without this Cancel the opener would not return.
            if (w->isVisible())
                QTest::mouseClick(w->btn_Cancel, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, opener, args, QStringLiteral("interfaces"));
        // If no window came up, none of the action's checks ran; this keeps such a test from
        // passing.
        EXPECT_TRUE(user.answered());
    }
    int siteCount() { return serverValue(QStringLiteral("select count(*) from site")).toInt(); }
};

TEST_F(OwsImportTest, StatusCallsEachCheckedSiteAndReportsItsFailure)
{
    // The sites are offered as the main window shows its own.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    // The import window offers its site choice only while this box is shown, so it has to be
    // visible before the opener runs.
    form->e_site->setVisible(true);
    // The row sets the server's answer for site 1. Sites without a row report no failure, which is
    // why the run over all sites below expects a single message.
    serverSql(QStringLiteral(
        "insert into ows_claim_status_reply (site_id, reply) values (1, 'FAILED: nincs kapcsolat')"));
    // Drops what the login and the SQL sent, so that the counts below cover the import alone.
    takeSent();
    run(QStringLiteral("Open_ford_ows_status_import"), {}, [&](Tford_ows_import_frm *w) {
        // Opened without an argument the window has no period; the argument 1 brings it in, as the
        // status list test shows.
        EXPECT_FALSE(w->datefromto->isVisibleTo(w));
        EXPECT_EQ(CheckComboSelectedKeys(w->dbc_site), QStringList{QStringLiteral("1")});
        // Messages pile up in dialogs, so they are cleared before each click whose messages are
        // counted.
        dialogs.clear();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        const QList<QJsonArray> sent = calls("OWS.getclaimstatus");
        // Asserted rather than expected, because the next line reads element 0.
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.at(0).at(0).toInt(), 1);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).endsWith(
            QStringLiteral(" A beolvasás sikertelen! FAILED: nincs kapcsolat")))
            << dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(w->isVisible());
        // Every site: each is called, the failing one reported, no success.
        QTest::keyClick(w->chk_all_site, Qt::Key_Space);
        EXPECT_TRUE(w->chk_all_site->isChecked());
        EXPECT_EQ(CheckComboSelectedKeys(w->dbc_site).size(), siteCount())
            << CheckComboSelectedKeys(w->dbc_site).join(u',').toStdString();
        dialogs.clear();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        // One call per site, although site 1 fails, shows that a failure does not stop the loop.
        EXPECT_EQ(calls("OWS.getclaimstatus").size(), siteCount());
        // The single message is the failure of site 1; a success message would make it two.
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(w->isVisible());
        // Unticked again: only the session's site.
        QTest::keyClick(w->chk_all_site, Qt::Key_Space);
        EXPECT_EQ(CheckComboSelectedKeys(w->dbc_site), QStringList{QStringLiteral("1")});
        // A reply of EMPTY counts as success: the import reports its normal end and closes the
        // window.
        serverSql(QStringLiteral("update ows_claim_status_reply set reply = 'EMPTY' where site_id = 1"));
        dialogs.clear();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A folyamat sikeresen véget ért")});
        EXPECT_FALSE(w->isVisible());
    });
}

// Where the main window shows no site (or there is none, as in a run mode), neither the
// site box, its label nor "Összes telephely" is offered: the session's site is imported.
TEST_F(OwsImportTest, TheSiteChoiceStandsOnlyWhereTheMainWindowShowsItsSite)
{
    const struct
    {
        const char *name;
        bool mainWindow, siteShown;
    } cases[] = {{"site shown", true, true}, {"site hidden", true, false}, {"no main window", false, false}};
    for (const auto &c : cases) {
        // The third argument decides whether the session has a main window. Without one there is
        // no form to touch, hence the condition that follows.
        login(QStringLiteral("admin"), QStringLiteral("admin"), c.mainWindow);
        if (c.mainWindow)
            form->e_site->setVisible(c.siteShown);
        // Removes any reply set up for a failure, so that the server's default answer applies.
        serverSql(QStringLiteral("delete from ows_claim_status_reply"));
        takeSent();
        run(QStringLiteral("Open_ford_ows_status_import"), {}, [&](Tford_ows_import_frm *w) {
            // isVisibleTo(w) asks whether the control would show along with the window, so it
            // tests the control's own setting and not the state of the screen.
            EXPECT_EQ(w->dbc_site->isVisibleTo(w), c.siteShown) << c.name;
            EXPECT_EQ(w->lb_site->isVisibleTo(w), c.siteShown) << c.name;
            EXPECT_EQ(w->chk_all_site->isVisibleTo(w), c.siteShown) << c.name;
            QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
            const QList<QJsonArray> sent = calls("OWS.getclaimstatus");
            ASSERT_EQ(sent.size(), 1) << c.name;
            // Compared with the session's own site, since with the choice hidden nothing in the
            // window names one.
            EXPECT_EQ(sent.at(0).at(0).toInt(), dm->CurrentSiteId()) << c.name;
        });
    }
}

TEST_F(OwsImportTest, StatusListSendsThePeriodAndAnUnsetEndAsEmpty)
{
    takeSent();
    run(QStringLiteral("Open_ford_ows_status_import"), {1}, [&](Tford_ows_import_frm *w) {
        EXPECT_TRUE(w->datefromto->isVisibleTo(w));
        const QDate to = qiro::ClockNow().date();
        w->datefromto->SetFromDate(qiro::ToDateTime(QDateTime(to.addDays(-10), QTime(0, 0))));
        // Zero means no date. It has to travel as an empty text and not as day 0 of the calendar,
        // 1899-12-30.
        w->datefromto->SetToDate(0);
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        const QList<QJsonArray> sent = calls("OWS.getclaimstatuslist");
        ASSERT_EQ(sent.size(), 1);
        // The list call carries the period as an object in its second argument.
        const QJsonObject period = sent.at(0).at(1).toObject();
        EXPECT_EQ(period.value(QStringLiteral("date_from")).toString(),
                  to.addDays(-10).toString(QStringLiteral("yyyy-MM-dd")))
            << QJsonDocument(sent.at(0)).toJson().toStdString();
        // A key that is absent also reads as an empty text, so either form counts as an unset end.
        EXPECT_EQ(period.value(QStringLiteral("date_to")).toString(), QString());
    });
}

TEST_F(OwsImportTest, ReconciliationRefusesMoreThanThirtyDaysAndChecksItsReply)
{
    // The time of day must not add or remove a day: 1 January 00:00 to 31 January 23:59 is 30 days
    // though almost 31 full days pass, and 12:00 back to 8:00 on the same date is 0.
    const struct
    {
        QDateTime from, to;
        int days;
    } periods[] = {
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QDateTime(QDate(2027, 1, 31), QTime(23, 59)), 30},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QDateTime(QDate(2027, 2, 1), QTime(23, 59)), 31},
        {QDateTime(QDate(2027, 1, 1), QTime(12, 0)), QDateTime(QDate(2027, 1, 1), QTime(8, 0)), 0},
    };
    for (const auto &p : periods)
        EXPECT_EQ(OwsPeriodDays(p.from, p.to), p.days);
    serverSql(QStringLiteral(
        "insert into ows_reconciliation_reply (site_id, reply) values (1, 'ERROR: lejárt jelszó')"));
    takeSent();
    run(QStringLiteral("Open_ford_ows_reconciliation"), {}, [&](Tford_ows_import_frm *w) {
        const QDate today = qiro::ClockNow().date();
        // From 31 days ago until today makes 31 days, one more than the limit.
        w->datefromto->SetFromDate(qiro::ToDateTime(QDateTime(today.addDays(-31), QTime(0, 0))));
        w->datefromto->SetToDate(qiro::ToDateTime(QDateTime(today, QTime(23, 59))));
        dialogs.clear();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("30")))
            << dialogs.messages().at(0).toStdString();
        // The refusal comes before anything is sent to the server.
        EXPECT_TRUE(calls("OWS.getclaimreconciliation").isEmpty());
        // Only the start moves, by one day, which gives exactly 30 days and is accepted.
        w->datefromto->SetFromDate(qiro::ToDateTime(QDateTime(today.addDays(-30), QTime(0, 0))));
        dialogs.clear();
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        const QList<QJsonArray> sent = calls("OWS.getclaimreconciliation");
        ASSERT_EQ(sent.size(), 1);
        // Here the dates come first as plain texts and the site is the third argument, unlike the
        // status calls, where the site comes first.
        EXPECT_EQ(sent.at(0).at(0).toString(), today.addDays(-30).toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(sent.at(0).at(1).toString(), today.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(sent.at(0).at(2).toInt(), 1);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).endsWith(
            QStringLiteral("A beolvasás sikertelen! ERROR: lejárt jelszó")));
        EXPECT_TRUE(w->isVisible());
    });
}

TEST_F(OwsImportTest, RunModeImportsUnattendedAndEndsAfterTheCountdown)
{
    QString countdownText;
    // Only the countdown window gets a handler, as nobody clicks in the import itself. Setting the
    // remaining time to 0 spares the test the wait.
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        // The text is copied while the window is open, because it is compared after the opener has
        // returned.
        countdownText = w->mMemo->toPlainText();
        w->cueTimeToClose->setText(QStringLiteral("0"));
    });
    takeSent();
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tford_ows_reconciliation_frm"), {true},
                                     QStringLiteral("interfaces")));
    EXPECT_TRUE(countdown.answered());
    EXPECT_EQ(calls("OWS.getclaimreconciliation").size(), 1);
    EXPECT_TRUE(countdownText.startsWith(QStringLiteral("A folyamat sikeresen véget ért")))
        << countdownText.toStdString();
    // In an unattended run the result stands in the countdown's text; a message box would wait for
    // an answer.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace
