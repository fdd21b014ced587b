// The productive-time entry dialog against the reference server: the description modes,
// where the focus starts, OK's checks in their order up to the insert that reaches the
// server, the search opening by itself, the lock and the update of a changed time, a
// refused lock, the show mode, and what the job search leaves in the description.
#include "schedulefixture.h"

#include "admin/worker.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/prodtimeitem.h"
#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobsearch1.h"
#include "qtwait.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

namespace {

constexpr int kGroupMechanics = 20; // "Szerelők": Tóth Péter (4), Szabó István (6) and Szabó I. (7)

// Shared ground for the cases below. Each case builds a TProductiveTimeEdit with request(), drives
// the dialog through real widget events, then compares what writes() caught on the wire with what
// serverValue() reads back from the tables. The server data outlives a case, so whatever a case
// inserts or changes has to be undone through m_cleanup.
class ProductiveTimeEntry : public scheduletest::ScheduleSuite
{
protected:
    // The base fixture comes first, since the login and the module registration build on it.
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        login(QStringLiteral("CUSTOMER_VIEW,EMPLOYERS_VIEW,WORKFORM_VIEW,SCHEDULERS_EDIT,PRODTIME_MODIFY,"));
        RegisterFrontOfficeModule();
    }
    void TearDown() override
    {
        // The statements run in the order they were queued and before the base TearDown, while the
        // fixture's server connection is still in place. GoogleTest calls TearDown after a failed
        // ASSERT too, so a case that stops early still cleans up.
        for (const QString &sql : m_cleanup)
            serverSql(sql);
        ScheduleSuite::TearDown();
    }

    // A time of this case on worker 6 (job 0: none), removed when the case ends.
    void seedTime(int id, const QString &start, const QString &end, int job = 0)
    {
        // The first arg() fills both places of %1, the id and the text 'Teszt %1'; the second call
        // then fills %2 to %4 in one pass. A job of 0 becomes the SQL word null, not the number 0.
        // The hours are 1 whatever the start and end, so a case that compares hours has to seed a
        // one-hour span.
        serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, "
                                 "description) values (%1, 6, %2, '%3', '%4', 1, 'Teszt %1')")
                      .arg(id)
                      .arg(job > 0 ? QString::number(job) : QStringLiteral("null"), start, end));
        forget(id);
    }
    // Also used for a row the dialog itself inserted, once its id is known. Deleting an id that is
    // already gone does nothing, so queuing it early does no harm.
    void forget(int id)
    {
        m_cleanup << QStringLiteral("delete from productive_times where pt_id = %1").arg(id);
    }

    // The parameters of the productive-time writes that reached the server since the last call.
    QList<QJsonObject> writes()
    {
        QList<QJsonObject> found;
        // In each recorded call, element 0 is the procedure name and element 1 the list of name
        // and value pairs. Passing true empties the record, so a second writes() sees just what
        // came after the first.
        for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(true), QStringLiteral("db.execute_procedure"))) {
            const QString name = p.at(0).toString();
            // A part of the name is matched, so the insert and the update are both found and a
            // prefix before the name does not matter. The cases tell the two apart with
            // endsWith().
            if (!name.contains(QLatin1String("PROD_TIME_SCHED_ITEM")))
                continue;
            // The procedure name travels under a key starting with '#', which keeps it apart from
            // the parameter names.
            QJsonObject byName{{QStringLiteral("#proc"), name}};
            // Names are lowered so that the cases can look up "pguid" or "pjob_id" however the
            // client spells them.
            for (const QJsonValue &v : p.at(1).toArray())
                byName.insert(v.toObject().value(QStringLiteral("name")).toString().toLower(),
                              v.toObject().value(QStringLiteral("value")));
            found << byName;
        }
        return found;
    }

    // With no message yet the index is -1, for which value() returns an empty string instead of
    // failing, so a comparison with an expected text simply does not match.
    QString lastMessage() const { return dialogs.messages().value(dialogs.messages().size() - 1); }

    // The mode selects the kind of dialog: 0 enters a new time, 1 changes an existing one, 2 only
    // shows it, as the window titles checked below confirm. The descriptionMode is the number
    // given to ProdTimeDescRule. Worker, job and the id of the time stay at their defaults, and
    // each case sets those it needs.
    static TProductiveTimeEdit request(int mode, int descriptionMode, const QDateTime &start, const QDateTime &end)
    {
        TProductiveTimeEdit r;
        r.mode = mode;
        r.descriptionMode = descriptionMode;
        r.workerGroupId = kGroupMechanics;
        r.start = start;
        r.end = end;
        return r;
    }

    // SQL to run when the case ends. Queue the undoing statement right beside the change it
    // undoes, before an ASSERT has a chance to leave the case.
    QStringList m_cleanup;
};

// Checks the rule function alone, without opening a dialog. Mode 1 requires a description even
// with the flag off; in the other rows the requirement follows the flag. Picking from the list is
// demanded in modes 2 and 4, with or without the flag. Numbers outside 1 to 4, here 0 and 5,
// demand no picking and leave the text alone after a job search.
TEST_F(ProductiveTimeEntry, EachDescriptionModeGivesItsRequirementsAndWhatAJobSearchLeaves)
{
    using A = TProdTimeAfterJob;
    const struct
    {
        int mode;
        bool flag, required, mustPick;
        A afterJob;
    } cases[] = {
        {1, false, true, false, A::TakeJobText},  {1, true, true, false, A::TakeJobText},
        {2, false, false, true, A::TakeWhenEmpty}, {2, true, true, true, A::TakeWhenEmpty},
        {3, false, false, false, A::TakeWhenEmpty}, {3, true, true, false, A::TakeWhenEmpty},
        {4, false, false, true, A::KeepText},      {4, true, true, true, A::KeepText},
        {0, false, false, false, A::KeepText},     {5, true, true, false, A::KeepText},
    };
    for (const auto &c : cases) {
        const TProdTimeDescRule rule = ProdTimeDescRule(c.mode, c.flag);
        EXPECT_EQ(rule.required, c.required) << c.mode << '/' << c.flag;
        EXPECT_EQ(rule.mustPick, c.mustPick) << c.mode << '/' << c.flag;
        EXPECT_EQ(rule.afterJob, c.afterJob) << c.mode << '/' << c.flag;
    }
}

// A worker without a group counts as missing, so {4, 0} starts in ce_worker although the worker is
// named. With a fixed job the focus goes to the worker even when one is given, and with the worker
// fixed as well it moves on to the start date.
TEST_F(ProductiveTimeEntry, TheFocusStartsWhereTheFirstMissingValueIsAndAFixedJobNeedsItsJob)
{
    const struct
    {
        int worker, group;
        bool jobFixed, workerFixed;
        const char *focused;
    } cases[] = {
        {4, kGroupMechanics, false, false, "ce_job"},
        {0, kGroupMechanics, false, false, "ce_worker"},
        {4, 0, false, false, "ce_worker"},
        {4, kGroupMechanics, true, false, "ce_worker"},
        {4, kGroupMechanics, true, true, "datefrom"},
    };
    const QDateTime at(QDate(2031, 3, 5), QTime(8, 0));
    for (const auto &c : cases) {
        // The period is a valid hour and mode 3 demands no picking, so neither can be what stops
        // OK further down.
        TProductiveTimeEdit r = request(0, 3, at, at.addSecs(3600));
        r.workerId = c.worker;
        r.workerName = c.worker ? QStringLiteral("Tóth Péter") : QString();
        r.workerGroupId = c.group;
        r.jobFixed = c.jobFixed;
        r.workerFixed = c.workerFixed;
        // The description is filled in each row, so the focus on ce_job in the first row does not
        // come from an empty text. In the fixed-job rows the text stands there without a job id,
        // which is what OK has to refuse.
        r.jobDescription = QStringLiteral("Futómű beállítás");
        Tschedule_productive_times_item_frm form(r);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // QWidget::focusWidget() names the child that holds the focus within its window, even if
        // the window system has not made that window active.
        ASSERT_NE(form.focusWidget(), nullptr);
        EXPECT_EQ(form.focusWidget()->objectName(), QLatin1String(c.focused)) << c.focused;
        EXPECT_EQ(form.ce_worker->isEnabled(), !c.workerFixed);
        EXPECT_EQ(form.ce_job->isReadOnly(), c.jobFixed);
        EXPECT_EQ(form.b_search_job->isEnabled(), !c.jobFixed);
        if (c.jobFixed) {
            // A fixed job without its id is refused before anything is written.
            QTest::mouseClick(form.b_ok, Qt::LeftButton);
            EXPECT_EQ(lastMessage(), QStringLiteral("Nincs munka kiválasztva!"));
            // The focus goes to ce_job although the field is read-only here.
            EXPECT_EQ(form.focusWidget(), form.ce_job);
            EXPECT_TRUE(form.isVisible());
        }
    }
    // Checked once after the loop, so it covers the OK clicks of both fixed-job rows.
    EXPECT_TRUE(writes().isEmpty());
}

// The request starts with several faults at once: no worker, an end before the start and no
// description. Each step mends one, so the next message shows which check comes next: worker,
// period, description missing, description not picked.
TEST_F(ProductiveTimeEntry, OkChecksInOrderAndTheTimeIsInsertedAsTheUserGaveIt)
{
    // Together with mode 2 the flag makes the description both required and to be picked from the
    // list, so both description checks can be reached in one case.
    const auto required = overrideFlag(QStringLiteral("prodtime_desc_required"));
    serverSql(QStringLiteral("insert into quick_search_memo (q_id, code, description, nls_description, table_id, "
                             "record_id, brand_id) values (2711501, 7, 'Fékpróba 27115', 'FEKPROBA 27115', 0, 0, null)"));
    m_cleanup << QStringLiteral("delete from quick_search_memo where q_id = 2711501");
    const QDateTime at(QDate(2031, 3, 3), QTime(10, 0));
    // The end lies a minute before the start, 9:59 against 10:00, and this is what the period
    // check refuses first.
    TProductiveTimeEdit r = request(0, 2, at, at.addSecs(-60));
    bool shown = false;
    // Set up before the dialog is opened, because EditProductiveTime returns only when the dialog
    // has closed; the lambda plays the user in the meantime.
    qiro::test::OnModal<Tschedule_productive_times_item_frm> user([&](Tschedule_productive_times_item_frm *d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Új produktív idő"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Válasszon dolgozót!"));
        EXPECT_EQ(d->focusWidget(), d->ce_worker);

        // The chooser keeps to the mechanics; a mechanic's name is taken when the typing ends.
        QStringList offered;
        {
            // A second watcher for the chooser that opens on top of the entry dialog. It has to
            // exist before the click on b_worker, which does not return until the chooser is
            // closed.
            qiro::test::OnModal<Tworker_frm> chooser([&](Tworker_frm *w) {
                const int column = w->tv_worker->ColumnByFieldName(QStringLiteral("NAME"))->Index();
                for (int row = 0; row < w->tv_worker->RowCount(); ++row)
                    offered << w->tv_worker->CellText(row, column);
                // The chooser is left without a choice, so the worker id must still be 0
                // afterwards.
                w->reject();
            });
            QTest::mouseClick(d->b_worker, Qt::LeftButton);
            EXPECT_TRUE(chooser.answered());
        }
        // The lists are compared in order, so this checks the sorting of the chooser as well as
        // the limit to group 20.
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Szabó I."), QStringLiteral("Szabó István"),
                                        QStringLiteral("Tóth Péter")}));
        EXPECT_EQ(d->WorkerId(), 0);
        d->ce_worker->setFocus();
        d->ce_worker->clear();
        // Part of the name is enough: "Tóth" with Return sets id 4, and the field is completed to
        // the full name.
        qiro::test::typeText(d->ce_worker, QStringLiteral("Tóth"));
        QTest::keyClick(d->ce_worker, Qt::Key_Return);
        ASSERT_EQ(d->WorkerId(), 4);
        EXPECT_EQ(d->ce_worker->text(), QStringLiteral("Tóth Péter"));

        // The changes build on each other, so the order of the rows matters. The first changes
        // nothing and meets the faulty period; the second moves the end to 10:00, equal to the
        // start, which is accepted and uncovers the missing description.
        const struct
        {
            std::function<void()> change;
            QString message;
            QWidget *focused;
        } steps[] = {
            {[] {}, QStringLiteral("Hibás időszak!"), d->datefrom},
            {[d] { d->timeto->setTime(QTime(10, 0)); }, QStringLiteral("A megnevezés megadása kötelező!"), d->ce_job},
            {[d] { qiro::test::typeText(d->ce_job, QStringLiteral("Fékpróba 27115")); },
             QStringLiteral("A megnevezést a listából kell választani!"), d->ce_job},
            // Picked from the list, then typed over: no longer picked.
            {[d] {
                 // The last character is deleted and typed again, from "Fékpróba 27115" to
                 // "Fékpróba 2711" and back. The text ends up identical to the picked one and is
                 // still refused, so it is the editing that cancels the pick, not a difference in
                 // the text.
                 QTest::mouseClick(d->b_job, Qt::LeftButton);
                 EXPECT_EQ(d->PickedDescription(), QStringLiteral("Fékpróba 27115"));
                 d->ce_job->setFocus();
                 QTest::keyClick(d->ce_job, Qt::Key_End);
                 QTest::keyClick(d->ce_job, Qt::Key_Backspace);
                 qiro::test::typeText(d->ce_job, QStringLiteral("5"));
             },
             QStringLiteral("A megnevezést a listából kell választani!"), d->ce_job},
        };
        for (const auto &step : steps) {
            step.change();
            // Counted after the change and before the click, so exactly one message must come from
            // OK itself: the checks stop at the first failure instead of reporting several.
            const int before = int(dialogs.messages().size());
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            EXPECT_EQ(int(dialogs.messages().size()), before + 1);
            EXPECT_EQ(lastMessage(), step.message);
            EXPECT_EQ(d->focusWidget(), step.focused) << step.message.toStdString();
            EXPECT_TRUE(d->isVisible());
        }
        // This also empties the record, so the single write expected after the dialog has closed
        // can only be the final insert.
        EXPECT_TRUE(writes().isEmpty()) << "nothing written while a check fails";
        // Picking again restores the picked state that the typing had cancelled, and with that the
        // last check passes and OK closes the dialog.
        QTest::mouseClick(d->b_job, Qt::LeftButton);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(TFrontOfficeServices::EditProductiveTime(r));
    EXPECT_TRUE(shown && user.answered());
    // The id of the new row comes back in the request. It is queued for deletion at once, before
    // the checks that may end the case.
    ASSERT_GT(r.productiveTimeId, 0);
    forget(r.productiveTimeId);
    const QList<QJsonObject> sent = writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().value(QStringLiteral("#proc")).toString().endsWith(QLatin1String("INSERT_PROD_TIME_SCHED_ITEM")));
    // Passes when the parameter is absent, null or empty; a text in it would mean that the client
    // chose the id.
    EXPECT_FALSE(sent.first().contains(QStringLiteral("pguid")) &&
                 !sent.first().value(QStringLiteral("pguid")).toString().isEmpty())
        << "a new time without an id of its own";
    // A missing key would give an undefined value, for which isNull() is false. The parameter
    // therefore has to be sent, and sent as null.
    EXPECT_TRUE(sent.first().value(QStringLiteral("pjob_id")).isNull());
    EXPECT_EQ(sent.first().value(QStringLiteral("pcommit")).toString(), QStringLiteral("y"));
    // An end equal to the start is a time of no length.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_id || '|' || coalesce(job_id, '-') || '|' || description || '|' "
                                         "|| w_start || '|' || w_end || '|' || hours from productive_times where pt_id = %1")
                              .arg(r.productiveTimeId)),
              QStringLiteral("4|-|Fékpróba 27115|2031-03-03 10:00:00|2031-03-03 10:00:00|0"));
}

TEST_F(ProductiveTimeEntry, TheSearchOpensByItselfAfterTheSetNumberOfTypedCharacters)
{
    // Read before the update so that the server's own setting can be put back. A null arrives as
    // the text "<null>" and has to be turned into the SQL word again.
    const QString before =
        serverValue(QStringLiteral("select num_value from system_params where code = 'prodtime_desc_autosearch'"));
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'prodtime_desc_autosearch'"));
    m_cleanup << QStringLiteral("update system_params set num_value = %1 where code = 'prodtime_desc_autosearch'")
                     .arg(before == QStringLiteral("<null>") ? QStringLiteral("null") : before);
    serverSql(QStringLiteral("insert into quick_search_memo (q_id, code, description, nls_description, table_id, "
                             "record_id, brand_id) values (2711502, 7, 'Zárjavítás 27115', 'ZARJAVITAS 27115', 0, 0, null)"));
    m_cleanup << QStringLiteral("delete from quick_search_memo where q_id = 2711502");
    const QDateTime at(QDate(2031, 3, 8), QTime(8, 0));
    // Worker and period are valid from the start, so the description is the one thing left to fill
    // in.
    TProductiveTimeEdit r = request(0, 2, at, at.addSecs(900));
    r.workerId = 4;
    r.workerName = QStringLiteral("Tóth Péter");
    Tschedule_productive_times_item_frm form(r);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    qiro::test::typeText(form.ce_job, QStringLiteral("Zá"));
    // Gives a search that opened too early the chance to run, so that it would show in the next
    // check. Two characters are below the limit of 3.
    QApplication::processEvents();
    EXPECT_EQ(form.ce_job->text(), QStringLiteral("Zá")) << "not before the third character";
    qiro::test::typeText(form.ce_job, QStringLiteral("r"));
    // The only matching description is taken at once.
    QIRO_WAIT_EQ(form.ce_job->text(), QStringLiteral("Zárjavítás 27115"), 5000);
    EXPECT_EQ(form.PickedDescription(), QStringLiteral("Zárjavítás 27115"));
}

TEST_F(ProductiveTimeEntry, AChangedTimeIsLockedWhileOpenAndUpdatedUnderItsId)
{
    // Seeded with the same worker, job, period and text as the request below, so the half hour
    // added in the dialog is the one difference to be saved.
    seedTime(2711510, QStringLiteral("2031-03-04 08:00:00"), QStringLiteral("2031-03-04 09:00:00"), 101);
    TProductiveTimeEdit r = request(1, 3, QDateTime(QDate(2031, 3, 4), QTime(8, 0)), QDateTime(QDate(2031, 3, 4), QTime(9, 0)));
    r.productiveTimeId = 2711510;
    r.workerId = 6;
    r.workerName = QStringLiteral("Szabó István");
    r.jobId = 101;
    r.jobDescription = QStringLiteral("Teszt 2711510");
    r.workOrderText = QStringLiteral("MUN/2026/101 - ABC-101");
    // Filled while the dialog is open and compared after it has closed. If the dialog never
    // appears the string stays empty and the comparison fails.
    QString lockWhileOpen;
    qiro::test::OnModal<Tschedule_productive_times_item_frm> user([&](Tschedule_productive_times_item_frm *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Produktív idő módosítása"));
        EXPECT_EQ(d->e_wkf->text(), QStringLiteral("MUN/2026/101 - ABC-101"));
        EXPECT_TRUE(d->e_wkf->isReadOnly());
        lockWhileOpen = serverValue(QStringLiteral("select info from lock_table where table_name = 'PRODUCTIVE_TIMES' "
                                                   "and record_id = '2711510'"));
        d->timeto->setFocus();
        // Moves the end from 9:00 to 9:30. The stored hours must then go from the seeded 1 to 1.5,
        // which shows that they are worked out anew and not kept.
        d->timeto->setTime(QTime(9, 30));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(EditProductiveTime(r));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(lockWhileOpen, QStringLiteral("Szabó István"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'PRODUCTIVE_TIMES' and "
                                         "record_id = '2711510'")),
              QStringLiteral("0"))
        << "released when the dialog closed";
    const QList<QJsonObject> sent = writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().value(QStringLiteral("#proc")).toString().endsWith(QLatin1String("UPDATE_PROD_TIME_SCHED_ITEM")));
    // An update names its row in pguid, the parameter that must carry no value in an insert.
    EXPECT_EQ(sent.first().value(QStringLiteral("pguid")).toString(), QStringLiteral("2711510"));
    EXPECT_EQ(sent.first().value(QStringLiteral("pjob_id")).toVariant().toInt(), 101);
    EXPECT_EQ(serverValue(QStringLiteral("select job_id || '|' || w_end || '|' || hours from productive_times where pt_id = "
                                         "2711510")),
              QStringLiteral("101|2031-03-04 09:30:00|1.5"));
    // The caller's request is brought up to date as well, not just the row on the server.
    EXPECT_EQ(r.end, QDateTime(QDate(2031, 3, 4), QTime(9, 30)));

    // Held by another user the time is neither shown nor changed.
    qiro::test::RpcTestClient other(s_server->port());
    ASSERT_TRUE(other.login());
    // An empty error text means the lock was granted. Without this check a failed lock call would
    // look like a fault of the dialog further down.
    ASSERT_TRUE(qiro::test::errorMessage(
                    other.call(QStringLiteral("ClientSupportInterface.lock_record"),
                               {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("PRODUCTIVE_TIMES")},
                                            {QStringLiteral("record_id"), QStringLiteral("2711510")},
                                            {QStringLiteral("info"), QStringLiteral("Másik gép")},
                                            {QStringLiteral("backend"), QStringLiteral("default")}}}))
                    .isEmpty());
    m_cleanup << QStringLiteral("delete from lock_table where table_name = 'PRODUCTIVE_TIMES' and record_id = '2711510'");
    bool shown = false;
    // This watcher is expected not to fire. Should the dialog open all the same, reject() closes
    // it, so the case fails on the flag and does not hang in the modal loop.
    qiro::test::OnModal<Tschedule_productive_times_item_frm> refused([&](Tschedule_productive_times_item_frm *d) {
        shown = true;
        d->reject();
    }, 500);
    const int messagesBefore = int(dialogs.messages().size());
    EXPECT_FALSE(EditProductiveTime(r));
    EXPECT_FALSE(shown);
    EXPECT_GT(int(dialogs.messages().size()), messagesBefore) << "the user was told";
    // The record was emptied after the first edit, so this covers the refused attempt alone.
    EXPECT_TRUE(writes().isEmpty());
}

// Mode 2 opens the same form with the editing panel and OK disabled. Escape is the way out, and
// EditProductiveTime returns false because nothing was changed.
TEST_F(ProductiveTimeEntry, AShownTimeTakesNoLockAndWritesNothing)
{
    seedTime(2711520, QStringLiteral("2031-03-06 13:00:00"), QStringLiteral("2031-03-06 14:00:00"));
    TProductiveTimeEdit r = request(2, 1, QDateTime(QDate(2031, 3, 6), QTime(13, 0)), QDateTime(QDate(2031, 3, 6), QTime(14, 0)));
    r.productiveTimeId = 2711520;
    r.workerId = 6;
    r.workerName = QStringLiteral("Szabó István");
    r.jobDescription = QStringLiteral("Teszt 2711520");
    QString lockWhileOpen;
    qiro::test::OnModal<Tschedule_productive_times_item_frm> user([&](Tschedule_productive_times_item_frm *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Produktív idő megtekintése"));
        EXPECT_FALSE(d->pnl_edit->isEnabled());
        EXPECT_FALSE(d->b_ok->isEnabled());
        EXPECT_EQ(d->ce_job->text(), QStringLiteral("Teszt 2711520"));
        // Counted while the dialog is open; afterwards a count of 0 could also mean that a lock
        // had been taken and released.
        lockWhileOpen = serverValue(QStringLiteral("select count(*) from lock_table where table_name = "
                                                   "'PRODUCTIVE_TIMES' and record_id = '2711520'"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditProductiveTime(r));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(lockWhileOpen, QStringLiteral("0"));
    EXPECT_TRUE(writes().isEmpty());
}

// Follows the three outcomes of ProdTimeDescRule through the real search. Mode 1 replaces the
// typed text with the job's, mode 3 fills an empty field but keeps a typed one, and mode 4 leaves
// even an empty field empty. The job itself is taken over in all four rows.
TEST_F(ProductiveTimeEntry, TheJobSearchKeepsTheJobAndSetsTheDescriptionAsTheModeSays)
{
    // Read from the server, so the case does not depend on the wording of the job's description.
    const QString jobText = serverValue(QStringLiteral("select description from job where job_id = 101"));
    const struct
    {
        int mode;
        const char *typed;
        QString expected;
    } cases[] = {
        {1, "Saját szöveg", jobText},
        {3, "", jobText},
        {3, "Saját szöveg", QStringLiteral("Saját szöveg")},
        {4, "", QString()},
    };
    const QDateTime at(QDate(2031, 3, 7), QTime(8, 0));
    for (const auto &c : cases) {
        TProductiveTimeEdit r = request(0, c.mode, at, at.addSecs(1800));
        r.workerId = 4;
        r.workerName = QStringLiteral("Tóth Péter");
        Tschedule_productive_times_item_frm form(r);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.ce_job->setText(QString::fromUtf8(c.typed));
        QString chosenOrder;
        qiro::test::OnModal<Tjob_search_1_frm> search([&](Tjob_search_1_frm *w) {
            // The quick filter is emptied first so that it cannot hide job 101 from the list.
            w->e_quick->clear();
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            // Moves the focused row until the current job is 101. If no row matches, the loop ends
            // on the last one and the check after it stops the search there.
            for (int row = 0; row < w->RowCount(); ++row) {
                w->tv->SetFocusedRowIndex(row);
                if (w->CurrentJobId() == 101)
                    break;
            }
            ASSERT_EQ(w->CurrentJobId(), 101);
            // Has to be read before OK closes the search; it is the text the entry dialog should
            // show as the work order.
            chosenOrder = w->CurrentNumberAndPlate();
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(form.b_search_job, Qt::LeftButton);
        ASSERT_TRUE(search.answered()) << c.mode;
        EXPECT_EQ(form.JobId(), 101) << c.mode;
        // Without this, two empty texts would count as equal in the next check.
        EXPECT_FALSE(chosenOrder.isEmpty());
        EXPECT_EQ(form.e_wkf->text(), chosenOrder) << c.mode;
        EXPECT_EQ(form.ce_job->text(), c.expected) << c.mode << ' ' << c.typed;
    }
}

} // namespace
