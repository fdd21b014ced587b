// The reservation queue of new vehicles: the checks of a reservation in their order with
// the day limits, the default end, the list's statement; and the windows over the
// reference server: the deal's queue with and without deleted rows, a new reservation at
// the deal's next place, a refused period, and a multi-delete stopped by another user's
// lock.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "controls/zextctrls.h"
#include "vehiclesales/core/ncarreserving.h"
#include "vehiclesales/dealcard/reserving/ncarreservingframe.h"
#include "vehiclesales/dealcard/reserving/ncarreservinginsupd.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using qiro::vhc::TNcarReservingInput;
using qiro::vhc::TNcarReservingRefusal;

// A reservation that passes all checks. Each case starts from it and spoils one thing or two, so
// the refusal can be traced to that change. A new check in the code under test needs its valid
// value here too.
TNcarReservingInput nrInput()
{
    TNcarReservingInput in;
    in.dealKey = QStringLiteral("17701");
    in.orderText = QStringLiteral("UJ-T-17701");
    in.userId = 3;
    in.userText = QStringLiteral("Nagy Béla");
    in.customerId = 1;
    in.customerText = QStringLiteral("Kovács János");
    // The afternoon hour matters: it lets a case tell a comparison by day from one by exact time.
    in.now = QDateTime(QDate(2026, 3, 10), QTime(15, 30));
    in.reservingDate = in.now;
    // Two days after now, so with maxDays 10 and the queue on, the last allowed day is 22 March
    // and not 20 March.
    in.begin = QDateTime(QDate(2026, 3, 12), QTime(0, 0));
    in.end = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
    in.maxDays = 10;
    in.queueEnabled = true;
    return in;
}

TEST(NcarReservingChecks, EachCheckRefusesInItsOrderAndTheDayLimitFollowsTheUserAndTheQueue)
{
    using R = TNcarReservingRefusal;
    struct Case
    {
        const char *name;
        // Changes a fresh copy of the valid input, so the cases don't depend on each other or on
        // their order.
        std::function<void(TNcarReservingInput &)> change;
        R refusal;
    };
    // Rows with two faults pin the order of the checks: with both the deal key and the user
    // missing, the order number is refused. "End yesterday" moves the begin to 8 March as well, so
    // the end of 9 March isn't refused for preceding it. "End today" is 00:00 against a now of
    // 15:30 and passes, so the days are compared. Begin 12 March plus 10 days is 22 March and
    // passes, plus 11 is refused; a user limit of 3 refuses 16 March.
    const Case cases[] = {
        {"complete", [](TNcarReservingInput &) {}, R::None},
        {"no deal key before a missing user", [](TNcarReservingInput &i) { i.dealKey.clear(); i.userId = 0; },
         R::OrderNumber},
        {"blank order text", [](TNcarReservingInput &i) { i.orderText = QStringLiteral("  "); }, R::OrderNumber},
        {"user text without key", [](TNcarReservingInput &i) { i.userId = 0; }, R::User},
        {"partner missing before the dates", [](TNcarReservingInput &i) { i.customerText.clear(); i.end = {}; },
         R::Customer},
        {"no reservation date", [](TNcarReservingInput &i) { i.reservingDate = {}; }, R::ReservingDate},
        {"no begin", [](TNcarReservingInput &i) { i.begin = {}; }, R::Begin},
        {"no end", [](TNcarReservingInput &i) { i.end = {}; }, R::End},
        {"end yesterday", [](TNcarReservingInput &i) { i.end = i.now.addDays(-1); i.begin = i.end.addDays(-1); },
         R::BadPeriod},
        {"end today at midnight still passes",
         [](TNcarReservingInput &i) { i.begin = i.end = QDateTime(i.now.date(), QTime(0, 0)); }, R::None},
        {"end before begin", [](TNcarReservingInput &i) { i.end = i.begin.addDays(-1); }, R::BadPeriod},
        {"importer's partner user missing",
         [](TNcarReservingInput &i) { i.dealerUserShown = true; i.systemType = 4; }, R::DealerUser},
        {"partner user not asked outside system type 4",
         [](TNcarReservingInput &i) { i.dealerUserShown = true; i.systemType = 1; }, R::None},
        {"begin + 10 days is the last day", [](TNcarReservingInput &i) { i.end = i.begin.addDays(10); }, R::None},
        {"one day beyond the installation's limit", [](TNcarReservingInput &i) { i.end = i.begin.addDays(11); },
         R::DayLimit},
        {"the user's own limit wins",
         [](TNcarReservingInput &i) { i.userMaxDays = 3; i.end = i.begin.addDays(4); }, R::DayLimit},
        {"a user limit of 0 falls back to the installation's",
         [](TNcarReservingInput &i) { i.userMaxDays = 0; i.end = i.begin.addDays(10); }, R::None},
        {"without the queue the limit counts from now",
         [](TNcarReservingInput &i) { i.queueEnabled = false; i.end = i.now.addDays(11); i.begin = i.now; },
         R::DayLimit},
    };
    for (const Case &c : cases) {
        TNcarReservingInput in = nrInput();
        c.change(in);
        // Compared as int so that a failure prints readable numbers; the case's name tells which
        // row failed.
        EXPECT_EQ(int(qiro::vhc::CheckNcarReservation(in).refusal), int(c.refusal)) << c.name;
    }
    // The verdict also carries the figures behind a refusal: the user's 3 days win over the
    // installation's 10, and 12 March plus 3 gives 15 March as the last day, while 17 March was
    // asked for.
    TNcarReservingInput limited = nrInput();
    limited.userMaxDays = 3;
    limited.end = limited.begin.addDays(5);
    const auto verdict = qiro::vhc::CheckNcarReservation(limited);
    EXPECT_EQ(verdict.days, 3);
    EXPECT_EQ(verdict.lastAllowed.date(), QDate(2026, 3, 15));
}

TEST(NcarReservingChecks, TheDefaultEndOfAKnownDealIsADayShorterThanAfterAPick)
{
    const QDateTime begin(QDate(2026, 5, 1), QTime(0, 0));
    // For a known deal the begin counts as the first of the 10 days: 1 May gives 10 May. After a
    // pick the full 10 days are added, which gives 11 May.
    EXPECT_EQ(qiro::vhc::NcarReservingDefaultEnd(begin, 10, false).date(), QDate(2026, 5, 10));
    EXPECT_EQ(qiro::vhc::NcarReservingDefaultEnd(begin, 10, true).date(), QDate(2026, 5, 11));
    // With a limit of 0 there is no default, so a caller has to expect an invalid date.
    EXPECT_FALSE(qiro::vhc::NcarReservingDefaultEnd(begin, 0, true).isValid());
}

TEST(NcarReservingChecks, TheListBindsEveryTypedValueAndHidesDeletedRowsUnlessAsked)
{
    qiro::vhc::TNcarReservingFilter f;
    f.dealKey = QStringLiteral("17701");
    // A quote and a condition typed as a chassis number: joined into the SQL text they would
    // change the statement, as a bound parameter they are plain data.
    f.vin = QStringLiteral("x' or 1=1 --");
    f.reservingTo = QDate(2026, 3, 31);
    const QStringList fields = qiro::vhc::NcarReservingDefaultFields(true);
    // The order number (row 0) comes only in the window of its own.
    EXPECT_EQ(fields.size(), qiro::vhc::NcarReservingDefaultFields(false).size() + 1);
    const auto q = qiro::vhc::BuildNcarReservingSearch(f, fields);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("1=1")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("nres.priority > 0")));
    // The end of the reservation is delivered under the name TRANSPORT_DATE_BEGIN; whoever reads
    // the result has to use that name.
    EXPECT_TRUE(q.sql.contains(QStringLiteral("nres.RESERVING_DATE_END AS TRANSPORT_DATE_BEGIN")));
    // Asking for the order number must bring its column once, not a second time beside a fixed
    // one.
    EXPECT_EQ(q.sql.count(QStringLiteral(" AS OWN_ORDER_NUMBER")), 1);
    // The parameters come as name and value pairs; the hash makes the checks independent of their
    // order.
    QHash<QString, QVariant> params;
    for (const auto &[name, value] : q.params)
        params.insert(name, value);
    EXPECT_EQ(params.value(QStringLiteral("pVIN_NUMBER")).toString(), f.vin);
    // The filter holds a day, the bound value its last second, so reservations made during 31
    // March are still found.
    EXPECT_EQ(params.value(QStringLiteral("pRESERVING_DATE_TO")).toDateTime(),
              QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    // A deleted reservation keeps its row with priority 0, so asking for deleted rows means
    // dropping this one condition.
    f.deletedToo = true;
    EXPECT_FALSE(qiro::vhc::BuildNcarReservingSearch(f, fields).sql.contains(QStringLiteral("nres.priority > 0")));
}

// One new vehicle with its deal and three reservations, seeded afresh for each test: two in the
// queue at places 1 and 2, and one deleted at priority 0. The deal's key 17701 ties the rows, the
// helper queries and the cleanup together.
class NcarReservingQueue : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // The ids are fixed, so rows left by an interrupted run would collide with the inserts
        // below.
        cleanUp();
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial, brand_id, fajta) values "
                                 "(17701, 'C17701-T', 'WF0XXXGCDXT177010', 'MT177010', 1, '1')"));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, "
                                 "own_order_number, new_used_flag, brand_id, site_id, customer_status, "
                                 "tarolasi_lokator) values (17701, '17701', 'C17701-T', 'UJ-T-17701', 'new', 1, 1, 0, "
                                 "'B-7')"));
        // The places are id, user, length in days, customer and priority. %1 occurs three times,
        // so row 17701 also gets the guid G17701 and the memo T17701. The dates follow the
        // server's clock, which keeps the period current on whatever day the test runs.
        const QString row = QStringLiteral(
            "insert into ncar_reserving (id, guid, ncar_basic_data_id, usr_id, reserving_date, reserving_date_begin, "
            "reserving_date_end, reserving_customer, priority, memo) values (%1, 'G%1', '17701', %2, sysdate, "
            "trunc(sysdate), trunc(sysdate) + %3, %4, %5, 'T%1')");
        serverSql(row.arg(17701).arg(1).arg(5).arg(1).arg(1));
        serverSql(row.arg(17702).arg(1).arg(9).arg(101).arg(2));
        // Priority 0 makes this the deleted row: it isn't listed by default and takes no place in
        // the queue.
        serverSql(row.arg(17703).arg(3).arg(2).arg(6).arg(0));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    void cleanUp()
    {
        // Deletes by deal, not by id, because the tests add reservations whose ids the server
        // gives.
        serverSql(QStringLiteral("delete from ncar_reserving where ncar_basic_data_id = '17701'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 17701"));
        serverSql(QStringLiteral("delete from car where car_id = 17701"));
    }
    QString priorities()
    {
        // The queue as one text in id order, such as "17701:1,17702:2,17703:0", so a single
        // comparison shows each row's place. The inner select does the sorting before the texts
        // are joined.
        return serverValue(QStringLiteral("select group_concat(id || ':' || priority, ',') from (select id, priority "
                                          "from ncar_reserving where ncar_basic_data_id = '17701' order by id)"));
    }
    // The deal's queue from the menu, searched with no date bound, then the check.
    void onQueue(const std::function<void(TfrmNcarReservingFrame *)> &check)
    {
        bool checked = false;
        // Registered before the window is shown, since the call below returns after the window has
        // closed. A fatal check inside the callback leaves just the callback, so reject() is still
        // reached.
        choosertest::OnModal<TfrmNcarReservingFrame> queue([&](TfrmNcarReservingFrame *w) {
            for (TZDateEdit *e : {w->deReservingDateFrom, w->deReservingDateTo})
                e->SetDate(NoDate);
            QTest::mouseClick(w->btnSearch, Qt::LeftButton);
            check(w);
            checked = true;
            w->reject();
        });
        ShowReservingQueue(QStringLiteral("UJ-T-17701"), nullptr, true, false, true);
        // A fatal failure here ends this helper, not the calling test, whose own expectations
        // still run.
        ASSERT_TRUE(queue.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked);
    }
};

TEST_F(NcarReservingQueue, DeletedRowsShowOnlyWhenAskedAndCannotBeChanged)
{
    // The start values are the opposite of what is expected or impossible as counts, so a callback
    // that didn't run can't pass.
    int active = -1, all = -1;
    bool modifyOnDeleted = true, modifyOnActive = false, orderFixed = false;
    onQueue([&](TfrmNcarReservingFrame *w) {
        active = w->qrySearch->RecordCount();
        modifyOnActive = w->btnModify->isEnabled();
        orderFixed = !w->cmbeOwnOrderNo->isEnabled();
        // The click on the box must repeat the search by itself: the count is read right after it,
        // with no press of the search button.
        QTest::mouseClick(w->chkDeletedToo, Qt::LeftButton);
        all = w->qrySearch->RecordCount();
        w->qrySearch->Locate(QStringLiteral("ID"), 17703, 0);
        // RecNo() counts from 1 and the grid's rows from 0. The dataset has moved to the deleted
        // row, and the grid's focus has to follow it before the buttons are judged.
        w->tvSearch->SetFocusedRowIndex(w->qrySearch->RecNo() - 1);
        w->UpdateButtons();
        // Either button enabled would be a failure, so the two are joined with "or" and the result
        // is expected to be false.
        modifyOnDeleted = w->btnModify->isEnabled() || w->btnDelete->isEnabled();
        QTest::mouseClick(w->chkDeletedToo, Qt::LeftButton);
    });
    EXPECT_EQ(active, 2);
    EXPECT_EQ(all, 3);
    EXPECT_TRUE(modifyOnActive);
    EXPECT_FALSE(modifyOnDeleted);
    EXPECT_TRUE(orderFixed);
}

TEST_F(NcarReservingQueue, ANewReservationTakesTheNextPlaceAndAPastEndIsRefused)
{
    double priority = 0, maxPriority = 0;
    QString locator, refusal;
    bool firstRefused = false;
    onQueue([&](TfrmNcarReservingFrame *w) {
        choosertest::OnModal<TfrmNcarReservingInsUpd> dialog([&](TfrmNcarReservingInsUpd *d) {
            // Places 1 and 2 are taken and the deleted row doesn't count, so 3 is offered. It is
            // also the upper limit: a new row can join at the end but can't leave a gap.
            priority = d->cuePriority->Value();
            maxPriority = d->cuePriority->MaxValue();
            // Comes from the deal's vehicle_order row, which was seeded with 'B-7'.
            locator = d->aTarolasiLokator->text();
            // The field holds a text and a key; setting both stands for picking customer 1 from
            // the list.
            d->cmbeReservingCustomer->setText(QStringLiteral("Kovács János"));
            d->cmbeReservingCustomer->SetCustomValue(1);
            // An end before the begin is refused and nothing is written.
            d->deReservingDateEnd->SetDate(d->deReservingDateBegin->Date() - 1);
            // Remembers how many messages there were, so the text checked below comes from this
            // click alone.
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            refusal = dialogs.messages().mid(before).join(u'|');
            // The refusal must leave the window open with its entries, so the same dialog can be
            // corrected and saved in the next step.
            firstRefused = d->isVisible();
            d->deReservingDateEnd->SetDate(d->deReservingDateBegin->Date() + 3);
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnNew, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(priority, 3);
    EXPECT_EQ(maxPriority, 3);
    EXPECT_EQ(locator, QStringLiteral("B-7"));
    EXPECT_TRUE(refusal.contains(QStringLiteral("A foglalás dátuma hibás!"))) << refusal.toStdString();
    EXPECT_TRUE(firstRefused);
    // The seeded ids end at 17703, so the bound on the id picks out the row the server numbered.
    // "3/1" is place 3 for customer 1, and shows that the corrected second click did write.
    EXPECT_EQ(serverValue(QStringLiteral("select priority || '/' || reserving_customer from ncar_reserving where "
                                         "ncar_basic_data_id = '17701' and id > 99999")),
              QStringLiteral("3/1"));
}

// Enter in a field of the reservation takes the field and moves on, as in the other
// fields of the card: the reservation is written by "Rendben", once its end and memo are set.
TEST_F(NcarReservingQueue, EnterInThePartnerFieldMovesOnAndWritesNothing)
{
    bool openAfterEnter = false, movedOn = false;
    qsizetype rowsAfterEnter = -1;
    onQueue([&](TfrmNcarReservingFrame *w) {
        choosertest::OnModal<TfrmNcarReservingInsUpd> dialog([&](TfrmNcarReservingInsUpd *d) {
            d->cmbeReservingCustomer->setText(QStringLiteral("Kovács János"));
            d->cmbeReservingCustomer->SetCustomValue(1);
            // A key goes to the widget it is sent to, but hasFocus() below tells something only if
            // the field had the focus before.
            d->cmbeReservingCustomer->setFocus();
            // In a Qt dialog an Enter the field doesn't take can press the default button, which
            // here would save a half-filled reservation.
            QTest::keyClick(d->cmbeReservingCustomer, Qt::Key_Return);
            openAfterEnter = d->isVisible();
            movedOn = !d->cmbeReservingCustomer->hasFocus();
            // Counted on the server while the dialog is still open, before the button writes the
            // row.
            rowsAfterEnter = serverValue(QStringLiteral("select count(*) from ncar_reserving where "
                                                        "ncar_basic_data_id = '17701' and id > 99999"))
                                 .toInt();
            d->deReservingDateEnd->SetDate(d->deReservingDateBegin->Date() + 4);
            d->mMemo->setPlainText(QStringLiteral("Bemutató autó"));
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnNew, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(movedOn);
    EXPECT_EQ(rowsAfterEnter, 0);
    // The memo was typed after Enter, so finding it in the row proves that the save came from the
    // later click.
    EXPECT_EQ(serverValue(QStringLiteral("select reserving_customer || '/' || memo from ncar_reserving where "
                                         "ncar_basic_data_id = '17701' and id > 99999")),
              QStringLiteral("1/Bemutató autó"));
}

TEST_F(NcarReservingQueue, AMultiDeleteStopsAtARowAnotherUserHolds)
{
    // A second client with a session of its own: the lock has to belong to someone other than the
    // user of the window.
    qiro::test::RpcTestClient other(s_server->port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("kissa")) || other.login());
    // The info text is free and comes back in the message about the held row, which is how the
    // test recognises it.
    const QJsonObject held = other.call(
        QStringLiteral("ClientSupportInterface.lock_record"),
        {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("ncar_reserving")},
                     {QStringLiteral("record_id"), QStringLiteral("17702")},
                     {QStringLiteral("info"), QStringLiteral("held-17702")}}});
    ASSERT_TRUE(qiro::test::errorMessage(held).isEmpty()) << qiro::test::errorMessage(held).toStdString();
    // Declared after the client, so it is destroyed first and the unlock goes out while the
    // connection still exists.
    const auto release = qScopeGuard([&other] {
        other.call(QStringLiteral("ClientSupportInterface.unlock_record"),
                   {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("ncar_reserving")},
                                {QStringLiteral("record_id"), QStringLiteral("17702")}}});
    });
    // Puts the deleted row back at place 3, so all three are in the list, with one before and one
    // after the held row.
    serverSql(QStringLiteral("update ncar_reserving set priority = 3 where id = 17703"));
    QString lockMessages;
    onQueue([&](TfrmNcarReservingFrame *w) {
        w->tvSearch->SelectAll();
        // The answers are used up in order: Yes to the deletion, No to the question that comes up
        // at the held row.
        dialogs.answerNext(mrYes);
        dialogs.answerNext(mrNo);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnDelete, Qt::LeftButton);
        lockMessages = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_TRUE(lockMessages.contains(QStringLiteral("held-17702"))) << lockMessages.toStdString();
    // The first row left the queue (its followers moved up); the held and the third stay.
    EXPECT_EQ(priorities(), QStringLiteral("17701:0,17702:1,17703:2"));
}

TEST_F(NcarReservingQueue, TheDealCardsTabShowsTheQueueOfItsDealAndANewRowJoinsIt)
{
    // Kept in a variable to the end of the test, so the setting's holder outlives the deal card
    // that depends on it.
    const auto flag = flagSetting(17701, "vhc_reserving_queue_enabled");
    int shown = -1, afterNew = -1;
    bool reserveHidden = false;
    onDeal("UJ-T-17701", [&](TfrmNcar *w) {
        // A fatal failure here leaves the callback alone; the counts then keep their -1 and the
        // expectations after onDeal() fail too.
        ASSERT_NE(w->m_reservingQueue, nullptr);
        QWidget *tab = w->findChild<QWidget *>(QStringLiteral("ts_reserving"));
        ASSERT_NE(tab, nullptr);
        // With the queue switched on, the card's other reservation tab must be hidden, so a deal
        // has one place to reserve.
        reserveHidden = !w->pcSales->isTabVisible(w->pcSales->indexOf(w->ts_reserve));
        w->pctrlCarDataSheets->setCurrentWidget(tab);
        shown = w->m_reservingQueue->qrySearch->RecordCount();
        choosertest::OnModal<TfrmNcarReservingInsUpd> dialog([&](TfrmNcarReservingInsUpd *d) {
            d->cmbeReservingCustomer->setText(QStringLiteral("Nagy Bt."));
            d->cmbeReservingCustomer->SetCustomValue(6);
            d->deReservingDateEnd->SetDate(d->deReservingDateBegin->Date() + 2);
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->m_reservingQueue->btnNew, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // No search is pressed after the dialog closes, so a count of 3 shows that the tab's list
        // refreshed itself.
        afterNew = w->m_reservingQueue->qrySearch->RecordCount();
    });
    EXPECT_TRUE(reserveHidden);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(afterNew, 3);
    // Customer 6 also stands in the deleted row 17703, so the place has to be part of the
    // condition; without it the count would be 2.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_reserving where ncar_basic_data_id = '17701' and "
                                         "priority = 3 and reserving_customer = 6")),
              QStringLiteral("1"));
}

// In the deal card the queue has no "Kiválaszt": a double click on a row shows its details
// and the queue stays in its tab.
TEST_F(NcarReservingQueue, ADoubleClickInTheDealCardsTabShowsTheRowsDetails)
{
    const auto flag = flagSetting(17701, "vhc_reserving_queue_enabled");
    QString caption;
    bool viewOnly = false, queueShown = false;
    onDeal("UJ-T-17701", [&](TfrmNcar *w) {
        ASSERT_NE(w->m_reservingQueue, nullptr);
        QWidget *tab = w->findChild<QWidget *>(QStringLiteral("ts_reserving"));
        ASSERT_NE(tab, nullptr);
        w->pctrlCarDataSheets->setCurrentWidget(tab);
        TfrmNcarReservingFrame *queue = w->m_reservingQueue;
        // The click below needs a first row to aim at, so an empty queue stops the callback here.
        ASSERT_GT(queue->qrySearch->RecordCount(), 0);
        choosertest::OnModal<TfrmNcarReservingInsUpd> dialog([&](TfrmNcarReservingInsUpd *d) {
            caption = d->windowTitle();
            // The dialog for a new reservation lets the end be set; here the disabled field is the
            // sign that the row is merely shown.
            viewOnly = !d->deReservingDateEnd->isEnabled();
            d->reject();
        });
        // visualRect() gives viewport coordinates, so the mouse events must go to the viewport and
        // not to the grid itself.
        const QRect cell = queue->tvSearch->visualRect(queue->tvSearch->model()->index(0, 0));
        // A user's double click: a click, then the second press.
        QTest::mouseClick(queue->tvSearch->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(queue->tvSearch->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_TRUE(dialog.answered());
        // Read after the details have closed: a double click treated as a choice would have closed
        // the queue.
        queueShown = queue->isVisible();
    });
    EXPECT_TRUE(viewOnly);
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_TRUE(queueShown);
}

} // namespace
