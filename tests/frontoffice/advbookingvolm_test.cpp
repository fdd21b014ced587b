// The advance booking window's mobility-module state and its diagnostic-system work
// order against the reference server: the appointment's state shown, its data read-only,
// classifying with its question and refusals; sending the booking (quantities checked,
// the repair order made first, the work order's page opened), unlinking and cancelling.
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/advbooking.h"
#include "frontoffice/scheduling/advbookingcalendar.h"
#include "frontoffice/scheduling/advbookingitem.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/texteditordialog.h"
#include "referenceserver.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScopeGuard>
#include <QUrl>

using scheduletest::ScheduleSuite;

namespace {

// Shared helpers for the booking window tests. Rows are written straight into the reference
// server's database with SQL, the window is then opened on them, and the outcome is checked both
// on the controls and by reading the database or the journal. Booking, schedule entry and module
// record share one number, so a test can use the booking id wherever an entry id is needed.
class AdvBookingLinks : public ScheduleSuite
{
protected:
    // A booking of this case with its appointment on Nagy Béla (adviser 3); with a state,
    // the module's record of the appointment.
    void seedBooking(int id, const QString &plate, const QString &volmState, const QString &extraColumns = QString(),
                     const QString &extraValues = QString())
    {
        // The numbered placeholders are filled first, %1 in all its places at once; the last call
        // replaces %3, %4 and %5 in one pass, so a plate or extra value containing a percent sign
        // is not expanded again. Extra columns and values are pasted directly after the last fixed
        // one, so each text must begin with its own comma and both must list the same number of
        // items. The site comes from dm, and the tests log in before they seed.
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, book_date, status, cre_usr, "
                                 "lic_plate, cus_memo, worktype_id%3) values (%1, %2, 3, '2031-03-03 08:00:00', 1, 3, "
                                 "'%4', 'Panasz %1', 1%5)")
                      .arg(id)
                      .arg(dm->CurrentSiteId())
                      .arg(extraColumns, plate, extraValues));
        // The entry falls on 4 March while the booking itself is dated 3 March. The difference is
        // deliberate material for the tests: the date shown in the window tells which of the two
        // rows it was taken from.
        serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, description, w_start, w_end, guid, "
                                 "adv_book_id) values (%1, 3, '%2', '2031-03-04 10:00:00', '2031-03-04 10:30:00', "
                                 "'T-%1', %1)")
                      .arg(id)
                      .arg(plate));
        // An empty state writes neither module row, which gives an appointment the module knows
        // nothing about.
        if (!volmState.isEmpty())
        {
            serverSql(QStringLiteral("insert into worker_schedule_volm (wsch_id, volm_state) values (%1, '%2')")
                          .arg(id)
                          .arg(volmState));
            // The id is part of the text, so a test that reads it back also proves whose data was
            // shown.
            serverSql(QStringLiteral("insert into worker_schedule_volm_data (wsch_id, volm_data) values (%1, "
                                     "'Csereautó: igen; Mobilitási garancia: %1')")
                          .arg(id));
        }
    }

    static void installInterface(const QString &name)
    {
        // The insert does nothing when a row of this name with an empty or null method is already
        // there, so repeated calls leave a single such row. A row of the same name that has a
        // method does not count as installed here.
        serverSql(QStringLiteral("insert into installed_interface (name) select '%1' where not exists (select 1 from "
                                 "installed_interface where name = '%1' and coalesce(length(method), 0) = 0)")
                      .arg(name));
    }

    static void removeInterface(const QString &name)
    {
        // Uses the same condition as the insert, so rows with a method are left alone.
        serverSql(QStringLiteral("delete from installed_interface where name = '%1' and coalesce(length(method), 0) = 0")
                      .arg(name));
    }

    // What reached the server since the journal was last read (and cleared).
    static QString journalText()
    {
        // Reading also empties the journal. A test that needs several checks on the same calls
        // must keep the returned text, as a second call would give just what arrived in between.
        return QString::fromUtf8(QJsonDocument(s_server->journal(true)).toJson(QJsonDocument::Compact));
    }

    // The window takes the request by reference, so the caller declares the request before the
    // window and it is destroyed after it. Head and button states are loaded explicitly here,
    // after the window is exposed, so the tests start from a filled window.
    std::unique_ptr<TADV_BOOKING_FRM> openBooking(TAdvBookingEdit &request)
    {
        auto form = std::make_unique<TADV_BOOKING_FRM>(request);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->read_head();
        form->button_enabled();
        return form;
    }
};

} // namespace

TEST_F(AdvBookingLinks, TheAppointmentsModuleStateIsShownItsDataReadOnlyAndOnlyABookedOneIsClassified)
{
    // The module is registered before the login, as in the other tests that use it. The guard
    // below takes the registration out again even when an ASSERT leaves the test early.
    installInterface(QStringLiteral("VolmInterface"));
    const auto uninstall = qScopeGuard([] { removeInterface(QStringLiteral("VolmInterface")); });
    login(QStringLiteral("SCHEDULERS_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(15401, QStringLiteral("VLM-401"), QStringLiteral("BOOKED"));
    seedBooking(15402, QStringLiteral("VLM-402"), QStringLiteral("CANCELED"));
    seedBooking(15403, QStringLiteral("VLM-403"), QString());

    {
        // Each booking gets its own block, so its window is gone before the next one opens.
        TAdvBookingEdit request;
        request.bookingId = 15401;
        auto form = openBooking(request);
        ASSERT_TRUE(form->e_volm_state->isVisible());
        EXPECT_EQ(form->ScheduleEntryId(), QStringLiteral("15401"));
        EXPECT_EQ(form->e_volm_state->text(), QStringLiteral("Lefoglalva"));
        EXPECT_EQ(form->VolmStatus(), QStringLiteral("BOOKED"));
        EXPECT_TRUE(form->e_volm_state->styleSheet().contains(QStringLiteral("#c0ffc0")))
            << form->e_volm_state->styleSheet().toStdString() << ": the open appointment's colour";
        // This is the day of the schedule entry; the booking row says 3 March.
        EXPECT_EQ(form->de_note->text(), QStringLiteral("2031.03.04"));

        // The module's data, read-only in the text editor.
        QString shown;
        bool readOnly = false;
        // The handler has to exist before the click that opens the editor, because it is what
        // reads the text and closes the dialog. The values are copied into locals since the editor
        // is no longer there to ask when the checks run.
        qiro::test::OnModal<TfrmTextEditor> editor([&](TfrmTextEditor *e) {
            shown = e->mData->toPlainText();
            readOnly = e->mData->isReadOnly();
            e->reject();
        });
        ASSERT_TRUE(form->b_volm_datas->isEnabled());
        QTest::mouseClick(form->b_volm_datas, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(shown, QStringLiteral("Csereautó: igen; Mobilitási garancia: 15401"));
        EXPECT_TRUE(readOnly);

        // No worker has an entry for the booking's jobs: the question comes first, No calls nothing.
        ASSERT_TRUE(form->b_classify->isEnabled());
        // Earlier messages stay in the list, so the checks look just at those added after this
        // count.
        qsizetype before = dialogs.messages().size();
        // The answer is queued before the click, since the question is asked during it. Clearing
        // the journal next makes sure that a call found later can come from this click alone.
        dialogs.answerNext(mrNo);
        s_server->journal(true);
        QTest::mouseClick(form->b_classify, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().mid(before),
                  QStringList{QStringLiteral(
                      "Az előjegyzéshez nem rendeltek még szervizdolgozó bejegyzést, biztosan besorolja?")});
        // A refusal is proved twice: no call went out, and the stored state is unchanged.
        EXPECT_FALSE(journalText().contains(QStringLiteral("update_volm_stus")));
        EXPECT_EQ(serverValue(QStringLiteral("select volm_state from worker_schedule_volm where wsch_id = 15401")),
                  QStringLiteral("BOOKED"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(form->b_classify, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select volm_state from worker_schedule_volm where wsch_id = 15401")),
                  QStringLiteral("CALSSIFIED"));
        EXPECT_EQ(form->e_volm_state->text(), QStringLiteral("Besorolva")) << "read again";
        // Classifying moves the appointment out of the states that allow it, so the button goes
        // off without reopening the window, and the window reports itself changed to its caller.
        EXPECT_FALSE(form->b_classify->isEnabled());
        EXPECT_TRUE(form->Changed());
    }
    {
        // A cancelled appointment is not classified and the booking's own date stands.
        TAdvBookingEdit request;
        request.bookingId = 15402;
        auto form = openBooking(request);
        EXPECT_EQ(form->e_volm_state->text(), QStringLiteral("Lemondva"));
        EXPECT_FALSE(form->b_classify->isEnabled());
        // With the module's state cancelled, the date is that of the booking row, 3 March,
        // although the entry of 4 March still exists.
        EXPECT_EQ(form->de_note->text(), QStringLiteral("2031.03.03"));
    }
    {
        // Without the module's data the state is empty and both buttons stay off.
        TAdvBookingEdit request;
        // This booking was seeded with an empty state, so neither module table has a row for it.
        request.bookingId = 15403;
        auto form = openBooking(request);
        EXPECT_TRUE(form->e_volm_state->text().isEmpty());
        EXPECT_TRUE(form->e_volm_state->styleSheet().isEmpty());
        EXPECT_FALSE(form->b_classify->isEnabled());
        EXPECT_FALSE(form->b_volm_datas->isEnabled());
    }
}

TEST_F(AdvBookingLinks, WithAWorkerEntryClassifyingAsksNothingAndWithoutTheModuleItsControlsAreHidden)
{
    // The demo installs the module: first an installation without it.
    removeInterface(QStringLiteral("VolmInterface"));
    login(QStringLiteral("SCHEDULERS_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(15404, QStringLiteral("VLM-404"), QStringLiteral("RESCHEDULED"));
    {
        TAdvBookingEdit request;
        request.bookingId = 15404;
        auto form = openBooking(request);
        // isHidden is true when the control itself was hidden. A check with isVisible would also
        // fail to see a control whose parent or tab is not showing, and would prove less.
        EXPECT_TRUE(form->e_volm_state->isHidden());
        EXPECT_TRUE(form->b_classify->isHidden());
        EXPECT_TRUE(form->b_volm_datas->isHidden());
    }
    installInterface(QStringLiteral("VolmInterface"));
    const auto uninstall = qScopeGuard([] { removeInterface(QStringLiteral("VolmInterface")); });
    login(QStringLiteral("SCHEDULERS_EDIT,ADV_BOOKING_EDIT,"));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status) values "
                             "(15404, 0, 15404, 'Szerviz', 1)"));
    // This entry is tied to the booking's job through job_id, which is what makes it a worker's
    // entry. The appointment entry made by seedBooking has no job_id, and so the previous test,
    // which had just that one, got the question.
    serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, description, w_start, w_end, guid, "
                             "job_id, adv_book_id) values (15405, 6, 'Szerviz', '2031-03-04 11:00:00', "
                             "'2031-03-04 12:00:00', 'T-15405', 15404, 15404)"));
    TAdvBookingEdit request;
    request.bookingId = 15404;
    auto form = openBooking(request);
    // The rescheduled state allows classifying too, not just the booked one.
    ASSERT_EQ(form->e_volm_state->text(), QStringLiteral("Átütemezve"));
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(form->b_classify, Qt::LeftButton);
    // No answer was queued; the empty list shows that nothing was asked before the state changed.
    EXPECT_EQ(dialogs.messages().mid(before), QStringList());
    EXPECT_EQ(serverValue(QStringLiteral("select volm_state from worker_schedule_volm where wsch_id = 15404")),
              QStringLiteral("CALSSIFIED"));
}

namespace {

class AdvBookingXentry : public AdvBookingLinks
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the SQL in both methods runs while the
        // base fixture is in place.
        AdvBookingLinks::SetUp();
        installInterface(QStringLiteral("MercedesXentryDmsInterface"));
        serverSql(QStringLiteral("update system_params set str_value = 'demo' where code like "
                                 "'mercedes_xentry_srsds_%_prod' or code like 'mercedes_xentry_srsds_%_test'"));
        serverSql(QStringLiteral("insert or ignore into system_params (code, params_type, flag) values "
                                 "('enabled_appointment_wkf', 'F', 'y')"));
        // The lambda captures this fixture, so the former opener must be put back in TearDown,
        // before the object is destroyed. Returning true reports the page as opened.
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        qiro::SetUrlOpener(m_previousOpener);
        removeInterface(QStringLiteral("MercedesXentryDmsInterface"));
        // Clears all settings with this prefix, which takes in the _prod and _test ones filled in
        // SetUp.
        serverSql(QStringLiteral("update system_params set str_value = null where code like 'mercedes_xentry_srsds_%'"));
        serverSql(QStringLiteral("delete from system_params where code = 'enabled_appointment_wkf'"));
        AdvBookingLinks::TearDown();
    }

    // A booking of this case with its vehicle (VIN of the case) and one job of two items.
    void seedVehicleBooking(int id, const QString &vin, double secondQuantity)
    {
        // Vehicle and booking get the same plate, made from the last three digits of the id: 15411
        // gives XEN-411.
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer) values (%1, 'XEN-%2', '%3', 1)")
                      .arg(id)
                      .arg(id % 1000)
                      .arg(vin));
        // The extra texts begin with a comma, as seedBooking requires. The state is empty, so
        // these bookings have no module record.
        seedBooking(id, QStringLiteral("XEN-%1").arg(id % 1000), QString(), QStringLiteral(", car_id, cus_id"),
                    QStringLiteral(", %1, 1").arg(id));
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, orign_id, worktype_id) "
                                 "values (%1, 0, %1, 'Szerviz', 1, 3, 1)")
                      .arg(id));
        // The second item takes id + 1, so each case uses up two item numbers and the ids of the
        // cases must be at least two apart: 15411 owns items 15411 and 15412, and the next case
        // starts at 15413.
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                                 "discount, tax_rate, item_no) values (%1, %1, 2, 'Munka', 1, 1000, 0, 27, 1), "
                                 "(%2, %1, 1, 'Olaj', %3, 2000, 0, 27, 2)")
                      .arg(id)
                      .arg(id + 1)
                      .arg(secondQuantity));
    }

    // The booking of the case opened and sent once, its repair order under the prefix "MUN".
    std::unique_ptr<TADV_BOOKING_FRM> sentBooking(TAdvBookingEdit &request, int id, const QString &vin)
    {
        // Does the login and the seeding itself, so a caller does neither. The outcome of the
        // sending is not checked here; callers test it first and print the collected messages when
        // it failed.
        login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
        seedVehicleBooking(id, vin, 2);
        request.bookingId = id;
        auto form = openBooking(request);
        // The prefix chooser is answered by a local object that lives until this function returns.
        // Later clicks in a test run without it, which suits them because the repair order already
        // exists.
        TSlotOverride prefixes(TNeighbourServices::RepairOrderPrefixChooserHook(),
                               [](int, bool) { return QStringLiteral("MUN"); });
        QTest::mouseClick(form->b_sent_to_xentry, Qt::LeftButton);
        return form;
    }

    QStringList opened;

private:
    qiro::UrlOpener m_previousOpener;
};

} // namespace

TEST_F(AdvBookingXentry, AQuantityWithThreeDecimalsStopsTheSendingAndSelectsTheItem)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    // 1.125 has three decimals, one more than the two allowed. It goes to the second item, so the
    // selection has to move to 15412 and cannot pass by merely resting on the first row.
    seedVehicleBooking(15411, QStringLiteral("WDD2050421F411411"), 1.125);
    TAdvBookingEdit request;
    request.bookingId = 15411;
    auto form = openBooking(request);
    ASSERT_TRUE(form->b_sent_to_xentry->isVisible());
    ASSERT_TRUE(form->b_sent_to_xentry->isEnabled());
    EXPECT_TRUE(form->p_xentry->isHidden());
    // Counts the chooser's calls: zero at the end shows that the quantities are checked before a
    // prefix is asked for.
    int prefixAsked = 0;
    TSlotOverride prefixes(TNeighbourServices::RepairOrderPrefixChooserHook(), [&prefixAsked](int, bool) {
        ++prefixAsked;
        return QStringLiteral("MUN");
    });
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(form->b_sent_to_xentry, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().mid(before),
              QStringList{QStringLiteral("A mennyiség tört része nem lehet 2 tizedesjegynél hosszabb")});
    EXPECT_EQ(form->PageControl1->currentWidget(), form->ts_jobs);
    EXPECT_EQ(form->CurrentJobId(), 15411);
    EXPECT_EQ(form->CurrentItemId(), 15412) << "the offending item is the focused row";
    EXPECT_EQ(prefixAsked, 0) << "no repair order made";
    // A null and a 0 both read as "0", so either form of "no repair order" passes.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(wkf_id, 0) from advanced_booking where adv_book_id = 15411")),
              QStringLiteral("0"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AdvBookingXentry, SendingMakesTheRepairOrderFirstOpensTheWorkOrdersPageAndUnlinkingHidesThePanel)
{
    TAdvBookingEdit request;
    auto form = sentBooking(request, 15413, QStringLiteral("WDD2050421F413413"));
    // Kept for the rest of the test: the link row is looked up by it, and the second sending must
    // leave it the same.
    const int order = form->WorkOrderId();
    ASSERT_GT(order, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from advanced_booking where adv_book_id = 15413")),
              QString::number(order));
    // The number is read from the server's link row and then compared with the window and the
    // opened address, so all three must agree.
    const QString job = serverValue(QStringLiteral("select job_id from xentry_job where wkf_id = %1").arg(order));
    ASSERT_TRUE(job.startsWith(QStringLiteral("J-"))) << job.toStdString();
    EXPECT_EQ(form->e_xentry_id->text(), job);
    EXPECT_TRUE(form->p_xentry->isVisible());
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://xentry.invalid/workorder/") + job})
        << "the first link opens the page";
    EXPECT_EQ(form->BrowserUrl(), QStringLiteral("https://xentry.invalid/workorder/") + job);

    // The booking stays open with its jobs for the diagnostic system's order.
    EXPECT_TRUE(form->Editable());
    // The status is still the 1 it was seeded with; making the repair order did not close the
    // booking.
    EXPECT_EQ(serverValue(QStringLiteral("select status from advanced_booking where adv_book_id = 15413")),
              QStringLiteral("1"));
    EXPECT_EQ(form->dbg_jobs->model()->rowCount(), 1);

    // The page again by its button; a second sending opens nothing by itself.
    QTest::mouseClick(form->btn_xentry_edit, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
    ASSERT_TRUE(form->b_sent_to_xentry->isEnabled());
    // Emptied so that the send_work_order found below must come from the second sending, not the
    // first.
    s_server->journal(true);
    QTest::mouseClick(form->b_sent_to_xentry, Qt::LeftButton);
    EXPECT_TRUE(journalText().contains(QStringLiteral("send_work_order")));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(form->WorkOrderId(), order) << "no second repair order";

    // Unlinking: No keeps the link, another answer parts it at once.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(form->b_unlink, Qt::LeftButton);
    EXPECT_TRUE(form->p_xentry->isVisible());
    dialogs.answerNext(mrCancel);
    QTest::mouseClick(form->b_unlink, Qt::LeftButton);
    EXPECT_TRUE(form->p_xentry->isHidden());
    EXPECT_TRUE(form->e_xentry_id->text().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from xentry_job where wkf_id = %1").arg(order)),
              QStringLiteral("0"));
    // Loads the head again, so the hidden panel reflects the stored data and not just what the
    // unlink click did to the controls.
    form->read_head();
    EXPECT_TRUE(form->p_xentry->isHidden()) << "the server keeps no link";
}

TEST_F(AdvBookingXentry, ALinkedBookingIsCancelledInTheDiagnosticSystemFirstAndAWrongVinStopsIt)
{
    TAdvBookingEdit request;
    auto form = sentBooking(request, 15415, QStringLiteral("WDD2050421F415415"));
    ASSERT_FALSE(form->e_xentry_id->text().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // A VIN of the wrong form stops the cancellation.
    form->e_vin->setText(QStringLiteral("WDD2050421F4154"));
    // The VIN just typed has 15 characters, two short of the required 17.
    qsizetype before = dialogs.messages().size();
    dialogs.answerNext(mrYes);
    form->b_storno_1Click();
    // Looks for the message among the new ones instead of comparing the whole list, because the
    // confirmation question may be recorded there too.
    EXPECT_TRUE(dialogs.messages().mid(before).contains(QStringLiteral("Az alvázszám nem 17 karakter hosszú!")))
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select status from advanced_booking where adv_book_id = 15415")),
              QStringLiteral("1"));

    form->e_vin->setText(QStringLiteral("WDD2050421F415415"));
    s_server->journal(true);
    dialogs.answerNext(mrYes);
    form->b_storno_1Click();
    // Saved once, because reading empties the journal and two positions are needed from the same
    // text.
    const QString journal = journalText();
    const qsizetype cancelled = journal.indexOf(QStringLiteral("CANCEL"));
    const qsizetype status = journal.indexOf(QStringLiteral("UPDATE_ADVBOOK_STATUS"));
    // indexOf gives -1 for a missing text. Without this check a missing cancellation would let the
    // order test pass, as any found position is greater than -1; with it, a missing status call
    // fails below as well.
    ASSERT_GE(cancelled, 0) << journal.toStdString();
    EXPECT_GT(status, cancelled) << "the diagnostic system first";
    EXPECT_EQ(serverValue(QStringLiteral("select status from advanced_booking where adv_book_id = 15415")),
              QStringLiteral("10"));
}

TEST_F(AdvBookingXentry, TheAppointmentDialogShowsTheModulesDataOfItsEntry)
{
    installInterface(QStringLiteral("VolmInterface"));
    const auto uninstall = qScopeGuard([] { removeInterface(QStringLiteral("VolmInterface")); });
    login(QStringLiteral("SCHEDULERS_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(15417, QStringLiteral("VLM-417"), QStringLiteral("BOOKED"));
    // The dialog is opened directly from arguments, without the booking window or the calendar.
    // The state is handed over as the text to show, while the module's data is found on the
    // server.
    TAdvBookingScheduleItemArgs args;
    args.mode = 1;
    args.adviserId = 3;
    args.adviserName = QStringLiteral("Nagy Béla");
    args.description = QStringLiteral("VLM-417");
    args.bookingId = 15417;
    args.entryId = QStringLiteral("15417");
    args.volmState = QStringLiteral("Lefoglalva");
    args.start = QDateTime(QDate(2031, 3, 4), QTime(10, 0));
    args.end = QDateTime(QDate(2031, 3, 4), QTime(10, 30));
    QString shown;
    // Two dialogs are nested: the appointment dialog's handler clicks the button that opens the
    // editor. The editor's handler must therefore be set before the outer dialog opens, and it
    // closes first.
    qiro::test::OnModal<TfrmTextEditor> editor([&](TfrmTextEditor *e) {
        shown = e->mData->toPlainText();
        e->reject();
    });
    qiro::test::OnModal<Tschedule_advance_booking_item_frm> dialog([&](Tschedule_advance_booking_item_frm *d) {
        EXPECT_TRUE(d->b_volm_datas->isVisible());
        QTest::mouseClick(d->b_volm_datas, Qt::LeftButton);
        d->reject();
    });
    EditAdvBookingScheduleItem(args);
    EXPECT_TRUE(dialog.answered());
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(shown, QStringLiteral("Csereautó: igen; Mobilitási garancia: 15417"));
}

// The calendar's hidden "every adviser" box starts as the installation says, its adviser
// choice at the user himself; a change of the box reloads the advisers and the entries,
// so that an appointment booked meanwhile shows.
TEST_F(AdvBookingLinks, TheEveryAdviserBoxFollowsTheInstallationAndItsChangeReloadsTheEntries)
{
    const QDate day(2031, 3, 4);
    // Makes the seeded appointments' day today, at 7:00, before any window is created. The guard
    // restores the former clock on every way out.
    const qiro::DateClock previous = qiro::SetDateClock([day] { return QDateTime(day, QTime(7, 0)); });
    const auto restore = qScopeGuard([previous] { qiro::SetDateClock(previous); });
    // Nagy Béla, adviser 3, is the user nagyb.
    const qiro::test::KeptRows adviser(s_server->port(), QStringLiteral("cus_link"), QStringLiteral("cus_link_id = 3"));
    serverSql(QStringLiteral("update cus_link set usr_id = (select user_id from users where username = 'nagyb') "
                             "where cus_link_id = 3"));
    // Raised before each seeding, so the passes use 15431 and 15432. A fresh id is needed for the
    // check that the calendar does not know the entry yet.
    int booking = 15430;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Set before the login and the window of the same pass, so both start under this value.
        const qiro::test::FlagSetting flag(s_server->port(), QStringLiteral("schedule_advisor_all_asvisor"), on);
        login(QStringLiteral("SCHEDULERS_EDIT,ADV_BOOKING_EDIT,"));
        // The lowest undeleted link of the logged-in user, worked out from the database so that
        // the preselected adviser is compared with the data; here it must come to 3.
        const int own = serverValue(QStringLiteral("select min(cus_link_id) from cus_link where usr_id = %1 and "
                                                   "deleted is null")
                                        .arg(dm->LoggedUserData().id))
                            .toInt();
        Tschedule_advance_booking_frm w;
        w.resize(1200, 900);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.ZFormShow();
        w.calDateNavigator->Select(day);
        QTest::mouseClick(w.calDateNavigator, Qt::LeftButton, {}, w.calDateNavigator->PointOfDate(day));
        EXPECT_EQ(w.chk_allworker->isChecked(), on);
        EXPECT_FALSE(w.chk_allworker->isVisible());
        EXPECT_FALSE(w.cdb_advisor->isVisible());
        EXPECT_GT(w.cdb_advisor->count(), 0);
        EXPECT_EQ(own, 3);
        EXPECT_EQ(w.cdb_advisor->currentData().toInt(), own);
        ++booking;
        seedBooking(booking, QStringLiteral("ALL-%1").arg(booking), QString());
        // The entry was written after the calendar had loaded, so it is not found yet; a negative
        // index means no such event.
        EXPECT_LT(w.cal->FindEvent(QStringLiteral("wschd_id"), QString::number(booking)), 0);
        // One pass turns the box on and the other turns it off, so the reload must follow from the
        // change and not from a particular value. The appointment belongs to adviser 3, the user's
        // own, and therefore shows in both positions.
        w.chk_allworker->toggle();
        EXPECT_GE(w.cal->FindEvent(QStringLiteral("wschd_id"), QString::number(booking)), 0);
    }
}

TEST_F(AdvBookingLinks, TheCalendarPaintsAnOpenAppointmentInItsModuleStateAndHandsTheStateToTheDialog)
{
    installInterface(QStringLiteral("VolmInterface"));
    const auto uninstall = qScopeGuard([] { removeInterface(QStringLiteral("VolmInterface")); });
    login(QStringLiteral("SCHEDULERS_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(15421, QStringLiteral("VLM-421"), QStringLiteral("RESCHEDULED"));
    seedBooking(15422, QStringLiteral("VLM-422"), QString());
    // seedBooking puts both entries at 10:00 to 10:30. Moving this one to noon keeps them from
    // overlapping, so the click below lands on the intended one.
    serverSql(QStringLiteral("update worker_schedule set w_start = '2031-03-04 12:00:00', w_end = '2031-03-04 12:30:00' "
                             "where wschd_id = 15422"));
    const QDate day(2031, 3, 4);
    const qiro::DateClock previous = qiro::SetDateClock([day] { return QDateTime(day, QTime(7, 0)); });
    const auto restore = qScopeGuard([previous] { qiro::SetDateClock(previous); });
    Tschedule_advance_booking_frm w;
    w.resize(1200, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.ZFormShow();
    w.calDateNavigator->Select(day);
    QTest::mouseClick(w.calDateNavigator, Qt::LeftButton, {}, w.calDateNavigator->PointOfDate(day));
    const int moduled = w.cal->FindEvent(QStringLiteral("wschd_id"), QStringLiteral("15421"));
    const int plain = w.cal->FindEvent(QStringLiteral("wschd_id"), QStringLiteral("15422"));
    ASSERT_GE(moduled, 0);
    ASSERT_GE(plain, 0);
    // The rescheduled colour of the module's settings (0x80FFFF as the module stores it).
    EXPECT_EQ(w.cal->Event(moduled).LabelColor, QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(w.cal->Event(moduled).Custom.value(QStringLiteral("volm_state")).toString(), QStringLiteral("Átütemezve"));
    EXPECT_NE(w.cal->Event(plain).LabelColor, QColor(0xFF, 0xFF, 0x80));
    EXPECT_TRUE(w.cal->Event(plain).Custom.value(QStringLiteral("volm_state")).toString().isEmpty());

    // Brings the 10:00 entry into view. The scroll has to come before EventRect is read, as the
    // click uses the position the entry has in the viewport afterwards.
    w.cal->ScrollToTime(QTime(9, 30));
    QTest::mouseClick(w.cal->viewport(), Qt::LeftButton, {}, w.cal->EventRect(moduled).center());
    QString state;
    qiro::test::OnModal<Tschedule_advance_booking_item_frm> dialog([&](Tschedule_advance_booking_item_frm *d) {
        // The marker text lets a failure tell a hidden control from one that is visible but empty.
        state = d->e_volm_state->isVisible() ? d->e_volm_state->text() : QStringLiteral("<hidden>");
        d->reject();
    });
    // Works on the event selected by the click above, so the dialog must show the same state text
    // that the calendar's event carries.
    w.b_mod_recClick();
    EXPECT_TRUE(dialog.answered());
    EXPECT_EQ(state, QStringLiteral("Átütemezve"));
}
