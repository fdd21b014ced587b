// The advance booking window's Jobs page against the reference server: the work-item
// editor for a new item or the current one, the estimated price stored on Close, the
// appointment shown on the page, the fluid check of a new menu job and the grid keys.
#include "schedulefixture.h"
#include "base/numbertext.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstylesheets.h"
#include "rpc/memtable.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/advbooking.h"
#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobdata.h"
#include "service/workshopservices.h"
#include "shell/runslot.h"
#include "shell/sharedprogress.h"
#include "widgets/onmodal.h"
#include "workshop/fluidpart.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>

using scheduletest::ScheduleSuite;

namespace {

// Each case passes its own id, and the rows it needs are numbered from that id. seedBooking takes
// id for the booking, the job and the labour item and id + 1 for the part item, so two cases must
// not use neighbouring ids. Extra rows of a case carry on from id + 2, as 15433 does for 15431.
class AdvBookingJobs : public ScheduleSuite
{
protected:
    // A booking of this case with one job ordered with it (origin 3) and two items.
    void seedBooking(int id)
    {
        // The site is read from dm at the moment of the call, and each case logs in before it
        // seeds. The advisor 3, the appointment and the price of 12000 are checked again by the
        // case for the page's Close.
        serverSql(QStringLiteral("insert into advanced_booking (adv_book_id, site_id, advisor, book_date, status, cre_usr, "
                                 "lic_plate, cus_memo, worktype_id, cus_id, est_price) values (%1, %2, 3, "
                                 "'2031-04-07 09:15:00', 1, 3, 'JOB-%1', 'Panasz', 1, 1, 12000)")
                      .arg(id)
                      .arg(dm->CurrentSiteId()));
        // The job gets the booking's own id, since arg replaces every %1 in the text: for 15431
        // the description becomes 'Fék 15431', the text the item editor is later expected to
        // receive.
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, description, job_status, orign_id, "
                                 "worktype_id, wptype_id) values (%1, 0, %1, 'Fék', 'Fék %1', 1, 3, 1, 1)")
                      .arg(id));
        // Item id is labour (witype_id 2), 2 x 10000 = 20000 net; item id + 1 is the part
        // (witype_id 1), 1 x 20000. Cases tell the two apart by these ids, so the order matters.
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, "
                                 "tax_rate, item_no) values (%1, %1, 2, 'Fékbetét csere', 2, 10000, 0, 27, 1), (%2, %1, 1, "
                                 "'Fékbetét', 1, 20000, 0, 27, 2)")
                      .arg(id)
                      .arg(id + 1));
    }

    // The form is built from a reference to the caller's request. The cases declare the request
    // before the form, so it is destroyed after it; keep that order.
    std::unique_ptr<TADV_BOOKING_FRM> openJobs(TAdvBookingEdit &request, int id)
    {
        login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
        seedBooking(id);
        request.bookingId = id;
        auto form = std::make_unique<TADV_BOOKING_FRM>(request);
        form->show();
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and do
        // not compile in a function that returns the form.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // show() does not block as a modal run would, so the case itself loads the booking and
        // sets the buttons here, and can go on driving the open window.
        form->read_head();
        form->button_enabled();
        // The Jobs page must be the visible tab before a case clicks its grids or gives them
        // focus; Qt puts off setFocus on a widget of a hidden page.
        form->PageControl1->setCurrentWidget(form->ts_jobs);
        return form;
    }

    // Clicks the item grid's row of the item.
    static void clickItem(TADV_BOOKING_FRM &form, int itemId)
    {
        // Clicks from the top down until the form reports the wanted item, so the rows above it
        // become current on the way. If no row matches, it ends silently with the last row
        // clicked; a case that depends on the item asserts CurrentItemId() afterwards.
        for (int r = 0; r < form.dbg_items->model()->rowCount(); ++r) {
            const QModelIndex cell = form.dbg_items->model()->index(r, 0);
            // Item views take mouse events in their viewport, and visualRect gives viewport
            // coordinates, so the click goes there and not to the grid itself. The row has to be
            // scrolled into view for its centre to be hit.
            QTest::mouseClick(form.dbg_items->viewport(), Qt::LeftButton, {}, form.dbg_items->visualRect(cell).center());
            if (form.CurrentItemId() == itemId)
                return;
        }
    }
};

} // namespace

TEST_F(AdvBookingJobs, TheItemGridsNewAndModifyOpenTheWorkItemEditorForTheCurrentJobAndReadTheItemBack)
{
    TAdvBookingEdit request;
    auto form = openJobs(request, 15431);
    ASSERT_EQ(form->CurrentJobId(), 15431);
    ASSERT_EQ(form->dbg_items->model()->rowCount(), 2);
    // The last chosen kind is kept outside the form and may hold a value from earlier use. With 0
    // there is no earlier choice, which is the state in which the check below expects kind 2.
    qiro::repairorder::LastWorkItemChoices().kind = 0;

    // Insert on the item grid: a new labour item of the current job, written by the editor.
    TWorkItemEditRequest asked;
    {
        // The request is copied before it is changed. That is why asked.itemId can still be
        // checked as 0 although the same call hands 15433 back.
        TSlotOverride editor(TPartsServices::EditJobWorkItemSlot(), [&asked](TWorkItemEditRequest &r) {
            asked = r;
            // The row is written on the server, as a real editor would do it. The form gets
            // nothing but the id and has to read the item itself, which the row count of 3 shows.
            serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                                     "discount, tax_rate, item_no) values (15433, 15431, 2, 'Beállítás', 1, 5000, 0, 27, 3)"));
            r.itemId = 15433;
            return true;
        });
        form->dbg_items->setFocus();
        // The part is made current on purpose: Insert must still ask for item 0 and kind 2, and
        // not pass on the id or kind of the row it was pressed on.
        clickItem(*form, 15432);
        // The keys act on the grid the form holds to be focused. With the jobs grid still marked,
        // Insert would be about a job and the rest of the case would mean nothing.
        ASSERT_FALSE(form->JobsFocused());
        QTest::keyClick(form->dbg_items, Qt::Key_Insert);
    }
    EXPECT_EQ(asked.jobId, 15431);
    EXPECT_EQ(asked.itemId, 0);
    EXPECT_EQ(asked.kind, 2) << "labour the first time";
    // Customer 1 is the cus_id that seedBooking put on the booking.
    EXPECT_EQ(asked.customerId, 1);
    EXPECT_EQ(asked.jobDescription, QStringLiteral("Fék 15431"));
    EXPECT_EQ(form->dbg_items->model()->rowCount(), 3);
    EXPECT_EQ(form->CurrentItemId(), 15433);
    // Labour net is 2 x 10000 from the seeded item plus 1 x 5000 from the new one, 25000; the
    // part's 20000 stays out of it. AmountText builds the expected text, so the number format is
    // not fixed here.
    EXPECT_EQ(form->ce_labour_netto->text(), qiro::AmountText(25000.0, 2)) << "the sums again";
    EXPECT_TRUE(form->Changed());

    // Ctrl+Enter on an item: the editor gets its values; a cancelled editor changes nothing.
    {
        TSlotOverride editor(TPartsServices::EditJobWorkItemSlot(), [&asked](TWorkItemEditRequest &r) {
            asked = r;
            return false;
        });
        // After the insert the current item is 15433, so the part has to be selected again before
        // the key is sent.
        clickItem(*form, 15432);
        QTest::keyClick(form->dbg_items, Qt::Key_Return, Qt::ControlModifier);
    }
    EXPECT_EQ(asked.itemId, 15432);
    // Kind 1, the description and the price are the seeded values of item 15432, which shows the
    // editor is filled from the current row and not from the previous request.
    EXPECT_EQ(asked.kind, 1);
    EXPECT_EQ(asked.description, QStringLiteral("Fékbetét"));
    EXPECT_DOUBLE_EQ(asked.price, 20000);
    EXPECT_FALSE(asked.contentFixed) << "the job was ordered with the booking";
    // Two seeded items and the one inserted above: the refused edit neither added nor removed a
    // row.
    EXPECT_EQ(form->dbg_items->model()->rowCount(), 3);
}

TEST_F(AdvBookingJobs, TheJobsPagesCloseStoresTheEstimatedPriceAndShowsTheAppointment)
{
    TAdvBookingEdit request;
    auto form = openJobs(request, 15435);
    // Checked before the field is overwritten: 12000 is the seeded est_price, so the later 48500
    // can have come only from this page.
    EXPECT_DOUBLE_EQ(form->CurrencyEdit8->Value(), 12000);
    // One book_date, '2031-04-07 09:15:00', is shown split, the date in one field and the time in
    // the other.
    EXPECT_EQ(form->de_note_1->text(), QStringLiteral("2031.04.07"));
    EXPECT_EQ(form->dp_note_1->text(), QStringLiteral("09:15"));
    form->CurrencyEdit8->SetValue(48500);
    // Close ends the dialog with Rejected and still writes the price, so a caller cannot tell from
    // result() that something was stored; Changed() carries that.
    QTest::mouseClick(form->btn_close2, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(form->Changed());
    // Asks the server and not the edit, which would show 48500 whether or not it had been saved.
    EXPECT_EQ(serverValue(QStringLiteral("select est_price from advanced_booking where adv_book_id = 15435")).toDouble(),
              48500.0);
}

TEST_F(AdvBookingJobs, AMenuJobWhoseFluidGetsNoPartIsDeletedAgain)
{
    TAdvBookingEdit request;
    auto form = openJobs(request, 15437);
    form->dbg_jobs->setFocus();
    // Sets the form's own mark for the focused grid directly, so the case does not depend on
    // whether the focus event of the line before has been delivered yet.
    form->SetJobsFocused(true);
    bool chooserShown = false;
    // Has to be in place before the click on the menu button, because the chooser runs modally
    // inside that click and the next line would be reached only after it closes. Rejecting it
    // means that no part was picked for the fluid.
    qiro::test::OnModal<Tworkitem_fluid_frm> chooser([&chooserShown](Tworkitem_fluid_frm *f) {
        chooserShown = true;
        f->reject();
    });
    {
        TSlotOverride menus(TWorkshopServices::FcjMenuJobHook(), [](TFcjMenuJobRequest &r) {
            r.fcjId = 3; // the small service, with its engine oil
            return true;
        });
        QTest::mouseClick(form->btn_fcj, Qt::LeftButton);
    }
    EXPECT_TRUE(chooserShown);
    // The one job left is the seeded one. The count alone would also be 1 if no menu job had been
    // made, so the check that the chooser was shown belongs with it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where adv_book_id = 15437")), QStringLiteral("1"))
        << "the menu job went again";
    EXPECT_EQ(form->dbg_jobs->model()->rowCount(), 1);
    // After the deletion the form stands on the seeded job again and not on the id of the job that
    // is gone.
    EXPECT_EQ(form->CurrentJobId(), 15437);
}

TEST_F(AdvBookingJobs, TheLoadingNoticeIsGoneWhenTheWindowShowsAndWhenTheUserGivesUpOnALockedBooking)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    seedBooking(15439);
    // noticeWhileShown starts as true so that a window that never opens fails the check as well;
    // the callback alone can turn it false.
    bool noticeWhileShown = true, shown = false;
    {
        qiro::test::OnModal<TADV_BOOKING_FRM> window([&](TADV_BOOKING_FRM *w) {
            shown = true;
            // FrmHomero() is the notice and is null when there is none. It has to be read here,
            // while the window is up, since EditAdvBooking returns only after the window has
            // closed.
            noticeWhileShown = FrmHomero() != nullptr;
            w->reject();
        });
        TAdvBookingEdit request;
        request.bookingId = 15439;
        EXPECT_FALSE(EditAdvBooking(request)) << "nothing written";
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(noticeWhileShown);

    // Another user holds the booking: no window, the notice closed.
    qiro::test::RpcTestClient other(s_server->port());
    // The second client has a login of its own, so the server sees the lock as held by another
    // session than the window's.
    ASSERT_TRUE(other.login());
    // The call names the record the form is going to ask for, ADVANCED_BOOKING 15439. An empty
    // error message proves that the lock was granted; without it the second half would test an
    // unlocked booking.
    ASSERT_TRUE(qiro::test::errorMessage(
                    other.call(QStringLiteral("ClientSupportInterface.lock_record"),
                               {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("ADVANCED_BOOKING")},
                                            {QStringLiteral("record_id"), QStringLiteral("15439")},
                                            {QStringLiteral("info"), QStringLiteral("JOB-15439")},
                                            {QStringLiteral("backend"), QStringLiteral("default")}}}))
                    .isEmpty());
    shown = false;
    // No window is expected here. The handler is a safety net: should one open, it is noted and
    // rejected, and the case fails instead of waiting in a modal loop.
    qiro::test::OnModal<TADV_BOOKING_FRM> window([&](TADV_BOOKING_FRM *w) {
        shown = true;
        w->reject();
    }, 500);
    TAdvBookingEdit request;
    request.bookingId = 15439;
    EXPECT_FALSE(EditAdvBooking(request));
    EXPECT_FALSE(shown);
    EXPECT_EQ(FrmHomero(), nullptr);
    EXPECT_FALSE(dialogs.messages().isEmpty()) << "the user was told who holds it";
}

TEST_F(AdvBookingJobs, CampaignsShowTheirReasonOrOrderedJobAndTheListStopsOnTheFirstStillToBeDealtWith)
{
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (15441, 'CMP-441', "
                             "'WF0XXXGCDX15441AA')"));
    // Three campaigns for three states: A will have a registration, B a job, and C stays
    // untouched.
    serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description) values "
                             "(15441, 'K15441A', 'Fékcső'), (15442, 'K15441B', 'Légzsák'), (15443, 'K15441C', 'Zár')"));
    // The ranges start at the vehicle's VIN and have no end, so the three campaigns apply to this
    // car.
    serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) values "
                             "(15441, 15441, 'WF0XXXGCDX15441AA', null), (15442, 15442, 'WF0XXXGCDX15441AA', null), "
                             "(15443, 15443, 'WF0XXXGCDX15441AA', null)"));
    // The memo is the reason for not doing campaign A, and it is this text that the list shows as
    // the status.
    serverSql(QStringLiteral("insert into callback_campaign_registration (reg_id, campaign_id, vin, memo) values "
                             "(15441, 15441, 'WF0XXXGCDX15441AA', 'Nem kell')"));
    seedBooking(15441);
    // Both updates need the rows of seedBooking. The first ties the booking to the car, the second
    // makes the seeded job the one for campaign B.
    serverSql(QStringLiteral("update advanced_booking set car_id = 15441 where adv_book_id = 15441"));
    serverSql(QStringLiteral("update job set campaign_code = 'K15441B' where job_id = 15441"));
    TAdvBookingEdit request;
    request.bookingId = 15441;
    TADV_BOOKING_FRM form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The form is opened by hand and not with openJobs, because the car and the campaign code must
    // be on the rows before read_head loads them.
    form.read_head();
    form.button_enabled();
    ASSERT_EQ(form.tv->model()->rowCount(), 3);
    const auto statusOf = [&form](const QString &code) {
        TDataSet *rows = form.tv->DataSource()->DataSet();
        for (int i = 0; i < rows->RecordCount(); ++i)
            if (rows->ValueAt(i, rows->FieldByName(QStringLiteral("CAMPAIGN_CODE"))).toString() == code)
                return rows->ValueAt(i, rows->FieldByName(QStringLiteral("STATUS"))).toString();
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(statusOf(QStringLiteral("K15441A")), QStringLiteral("Nem kell"));
    EXPECT_EQ(statusOf(QStringLiteral("K15441B")), QStringLiteral("Megrendelt munka készült"));
    // The untouched campaign is the current one, and both its buttons are on.
    TDataSet *rows = form.tv->DataSource()->DataSet();
    // A and B come first by code, but each has its status already; C is the first without one, and
    // the list is expected to stop there.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString(), QStringLiteral("K15441C"));
    EXPECT_TRUE(form.b_campaign_not_need->isEnabled());
    EXPECT_TRUE(form.b_campaign_to_job->isEnabled());
    // The campaign with a job takes neither; the registered one only a new reason.
    for (const auto &[code, notNeeded, toJob] :
         {std::tuple{"K15441B", false, false}, std::tuple{"K15441A", true, false}}) {
        // Looks the row up by the text of its first column and clicks it. A code that is not found
        // leaves the current row as it was, which the ASSERT after the loop catches before the
        // buttons of a wrong row are judged.
        for (int r = 0; r < form.tv->model()->rowCount(); ++r) {
            const QModelIndex cell = form.tv->model()->index(r, 0);
            if (form.tv->model()->data(cell).toString().trimmed() == QLatin1String(code))
                QTest::mouseClick(form.tv->viewport(), Qt::LeftButton, {}, form.tv->visualRect(cell).center());
        }
        ASSERT_EQ(rows->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString(), QLatin1String(code));
        EXPECT_EQ(form.b_campaign_not_need->isEnabled(), notNeeded) << code;
        EXPECT_EQ(form.b_campaign_to_job->isEnabled(), toJob) << code;
    }
}

TEST_F(AdvBookingJobs, APartItemTheFreeStockDoesNotCoverIsPaintedInTheShortStockStyle)
{
    TAdvBookingEdit request;
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    // The article gets no stock row in this case, so a quantity of 1 is already more than the free
    // stock.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(15445, 'P-15445', 'Fékbetét 15445', 1, 1)"));
    seedBooking(15445);
    // 15446 is id + 1, the seeded part item. The labour item 15445 gets no article and serves as
    // the counter-example.
    serverSql(QStringLiteral("update work_item set art_id = 15445, wkstat_id = 2 where witem_id = 15446"));
    request.bookingId = 15445;
    TADV_BOOKING_FRM form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.read_head();
    form.PageControl1->setCurrentWidget(form.ts_jobs);
    ASSERT_EQ(form.dbg_items->model()->rowCount(), 2);
    ASSERT_TRUE(form.dbg_items->OnCustomDrawCell);
    // The short-stock style of the session's style set: a red row.
    TZMemTable styles;
    // The fields are added in the order in which AppendRecord lists its values below, so the two
    // must be changed together: 14 fields, 14 values.
    styles.FieldDefs().Add("name", ftString, 40);
    for (const char *f : {"color", "textcolor", "FONTCHARSET", "FONTCOLOR", "FONTHEIGHT"})
        styles.FieldDefs().Add(f, ftInteger);
    styles.FieldDefs().Add("FONTNAME", ftString, 40);
    styles.FieldDefs().Add("FONTPITCH", ftInteger);
    styles.FieldDefs().Add("FONTSIZE", ftInteger);
    for (const char *f : {"FONTSTYLEBOLD", "FONTSTYLEITALIC", "FONTSTYLEUNDERLINE", "FONTSTYLESTRIKEOUT"})
        styles.FieldDefs().Add(f, ftString, 1);
    styles.FieldDefs().Add("style_type_id", ftInteger);
    styles.Open();
    // The colour 0x0000FF has its low byte set, which is red in the VCL's order of blue, green,
    // red; hence QColor(255, 0, 0) as the expected brush. The closing 43 lands in style_type_id,
    // the field that names the kind of row the style is for.
    styles.AppendRecord({"s", 0x0000FF, 0x20000000, 1, 0x20000000, -11, "DejaVu Sans", 0, 9, QVariant(), QVariant(),
                         QVariant(), QVariant(), 43});
    FillStyleSheets(&styles);
    // The style set outlives the form, so it is freed on leaving the case, also when an ASSERT
    // returns early. The guard is declared after the table and therefore runs before the table is
    // destroyed.
    const auto unload = qScopeGuard([] { FreeStyleSheetsForm(); });
    const QColor expectedBrush(255, 0, 0);
    for (int r = 0; r < 2; ++r) {
        // RowPosition turns a grid row into a record index, and a negative one stands for no
        // record, so it is tested before ValueAt uses it. The item is recognised by its id and not
        // by its place in the grid.
        const bool part = form.dbg_items->RowPosition(r) >= 0 &&
                          form.dbg_items->DataSource()->DataSet()->ValueAt(
                              form.dbg_items->RowPosition(r),
                              form.dbg_items->DataSource()->DataSet()->FieldByName(QStringLiteral("WITEM_ID"))).toInt() == 15446;
        // Both colours start from known values. A handler that leaves a row alone therefore leaves
        // the brush white, which is what the labour item is checked for.
        QColor text(Qt::black), brush(Qt::white);
        form.dbg_items->clearFocus();
        // The draw handler is called directly and changes text and brush through its references,
        // so the result can be compared exactly, without reading pixels from the screen.
        form.dbg_items->OnCustomDrawCell(r, 0, false, text, brush);
        if (part)
            EXPECT_EQ(brush, expectedBrush) << "no stock for the part";
        else
            EXPECT_EQ(brush, QColor(Qt::white)) << "a labour item is not a stock matter";
    }
}

TEST_F(AdvBookingJobs, DeleteTakesTheFocusedGridsRowAndSparesItemsOfOtherJobsOrOfABuyerOrder)
{
    // A vehicle with a recall campaign; a second job (not ordered with the booking) was
    // made for the campaign and has an item of its own; the first job's part item is on a
    // buyer order.
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (15451, 'DEL-451', "
                             "'WF0XXXGCDX15451AA')"));
    serverSql(QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description) values "
                             "(15451, 'K15451', 'Ablaktörlő')"));
    // The range begins and ends at the same VIN, so the campaign applies to this one vehicle.
    serverSql(QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin) values (15451, "
                             "15451, 'WF0XXXGCDX15451AA', 'WF0XXXGCDX15451AA')"));
    seedBooking(15451);
    serverSql(QStringLiteral("update advanced_booking set car_id = 15451 where adv_book_id = 15451"));
    // Origin 1 here against 3 on the seeded job is the difference the delete rules are tested on;
    // the campaign code links the job to the campaign.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, description, job_status, orign_id, "
                             "worktype_id, wptype_id, campaign_code) values (15453, 0, 15451, 'Kampány', 'Kampány 15453', "
                             "1, 1, 1, 1, 'K15451')"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, "
                             "tax_rate, item_no) values (15454, 15453, 2, 'Lapát csere', 1, 3000, 0, 27, 1)"));
    // The buyer order points to item 15452, the seeded part. It is what keeps that item from being
    // deleted although its job was ordered with the booking.
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                             "witem_id) values (15452, 1, 1, 1, 15452)"));
    TAdvBookingEdit request;
    request.bookingId = 15451;
    auto form = std::make_unique<TADV_BOOKING_FRM>(request);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->read_head();
    form->button_enabled();
    // Open ranges of other cases may list their campaigns too: this case looks at its own.
    TDataSet *campaigns = form->tv->DataSource()->DataSet();
    // Clicks the campaign's row and reports whether it really became current. It is used twice,
    // since deleting the job below changes the list; Active() is tested first because a closed set
    // has no current record to read.
    const auto selectCampaign = [&form, campaigns] {
        for (int r = 0; r < form->tv->model()->rowCount(); ++r) {
            const QModelIndex cell = form->tv->model()->index(r, 0);
            if (form->tv->model()->data(cell).toString().trimmed() == QLatin1String("K15451"))
                QTest::mouseClick(form->tv->viewport(), Qt::LeftButton, {}, form->tv->visualRect(cell).center());
        }
        return campaigns->Active() &&
               campaigns->FieldByName(QStringLiteral("CAMPAIGN_CODE"))->AsString() == QLatin1String("K15451");
    };
    ASSERT_TRUE(selectCampaign());
    // JOBNO is 1 while a job of the booking carries the campaign's code, and is expected back at 0
    // once that job is deleted.
    EXPECT_EQ(campaigns->FieldByName(QStringLiteral("JOBNO"))->AsInteger(), 1);
    form->PageControl1->setCurrentWidget(form->ts_jobs);
    ASSERT_EQ(form->CurrentJobId(), 15451);

    // The item grid: the labour item may go, the ordered part may not.
    form->dbg_items->setFocus();
    clickItem(*form, 15452);
    ASSERT_EQ(form->CurrentItemId(), 15452);
    EXPECT_FALSE(form->btn_delete->isEnabled()) << "the part is on a buyer order";
    clickItem(*form, 15451);
    ASSERT_EQ(form->CurrentItemId(), 15451);
    ASSERT_TRUE(form->btn_delete->isEnabled());
    // The answer is queued before the key press, because the question is asked and answered inside
    // keyClick.
    dialogs.answerNext(mrYes);
    QTest::keyClick(form->dbg_items, Qt::Key_Delete);
    // The one item left is the part on the buyer order.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where job_id = 15451")), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where job_id = 15451")), QStringLiteral("1"))
        << "only the item went";

    // The campaign job: its item cannot be deleted from here, the job itself can.
    for (int r = 0; r < form->dbg_jobs->model()->rowCount(); ++r) {
        // The same search as clickItem, on the jobs grid: click row after row until the form
        // reports job 15453. The ASSERT after the loop catches a job that was not found.
        const QModelIndex cell = form->dbg_jobs->model()->index(r, 0);
        QTest::mouseClick(form->dbg_jobs->viewport(), Qt::LeftButton, {}, form->dbg_jobs->visualRect(cell).center());
        if (form->CurrentJobId() == 15453)
            break;
    }
    ASSERT_EQ(form->CurrentJobId(), 15453);
    form->dbg_items->setFocus();
    clickItem(*form, 15454);
    ASSERT_EQ(form->CurrentItemId(), 15454);
    // This is a labour item and on no buyer order, so nothing but its job's origin can be what
    // switches Delete off.
    EXPECT_FALSE(form->btn_delete->isEnabled()) << "the job was not ordered with the booking";
    // Moving the focus is what changes the meaning of Delete from the item to the whole job.
    form->dbg_jobs->setFocus();
    ASSERT_TRUE(form->JobsFocused());
    dialogs.answerNext(mrYes);
    QTest::keyClick(form->dbg_jobs, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where job_id = 15453")), QStringLiteral("0"));
    EXPECT_EQ(form->dbg_jobs->model()->rowCount(), 1);
    // The campaign is open again.
    ASSERT_TRUE(selectCampaign());
    EXPECT_EQ(campaigns->FieldByName(QStringLiteral("JOBNO"))->AsInteger(), 0);
    EXPECT_TRUE(form->b_campaign_to_job->isEnabled());

    // Turned into a job again, the campaign's job is the current one.
    form->b_campaign_to_jobClick();
    const QString made = serverValue(
        QStringLiteral("select job_id from job where adv_book_id = 15451 and campaign_code = 'K15451'"));
    ASSERT_NE(made, QStringLiteral("<none>"));
    EXPECT_EQ(form->CurrentJobId(), made.toInt());
    // The new job has origin 3, unlike the deleted one with origin 1: made from this page, it
    // counts as ordered with the booking. Joining the columns checks the four values in one
    // comparison.
    EXPECT_EQ(serverValue(QStringLiteral("select orign_id || '|' || wkstat_id || '|' || job_type_id || '|' || "
                                         "bmi_category_id from job where job_id = %1")
                              .arg(made)),
              QStringLiteral("3|1|1|1"));
}

// One job per order limits the jobs: the one job present still takes new items.
TEST_F(AdvBookingJobs, WithOneJobPerOrderAJobPresentOffersNoNewJobButNewItemsOfIt)
{
    // The returned guard holds the changed flag until the case ends, so it has to stay in a named
    // variable, and it has to exist before the form is opened.
    const auto restore = overrideFlag(QStringLiteral("workform_1_job"));
    TAdvBookingEdit request;
    auto form = openJobs(request, 15461);
    ASSERT_EQ(form->dbg_jobs->model()->rowCount(), 1);
    form->dbg_items->setFocus();
    clickItem(*form, 15462);
    ASSERT_FALSE(form->JobsFocused());
    EXPECT_TRUE(form->btn_new->isEnabled()) << "a new item of the job ordered with the booking";
    EXPECT_FALSE(form->btn_fcj->isEnabled()) << "a menu is one job more";
    EXPECT_TRUE(form->btn_modify->isEnabled());
    // -1 is no job id, so it shows whether the editor was asked at all.
    int askedJob = -1;
    {
        TSlotOverride editor(TPartsServices::EditJobWorkItemSlot(), [&askedJob](TWorkItemEditRequest &r) {
            askedJob = r.jobId;
            return false;
        });
        QTest::keyClick(form->dbg_items, Qt::Key_Insert);
    }
    EXPECT_EQ(askedJob, 15461) << "Insert on the item grid opens the item editor for the one job";
    // From here on the same button changes with the last event: on after the click on an item, off
    // once the buttons are set anew with a job present, and on again when the jobs grid is
    // entered.
    form->button_enabled();
    EXPECT_FALSE(form->btn_new->isEnabled()) << "one job is there already";
    EXPECT_FALSE(form->btn_fcj->isEnabled());
    form->dbg_jobs->setFocus();
    ASSERT_TRUE(form->JobsFocused());
    EXPECT_TRUE(form->btn_new->isEnabled()) << "entering the jobs grid offers a new job";
    EXPECT_TRUE(form->btn_modify->isEnabled());
}

TEST_F(AdvBookingJobs, AMenuForAVehicleWithoutItsMenuCarTypeStoresTheMenusCarTypeOnTheVehicle)
{
    // The right is needed in two places: CAR_EDIT among the rights of the login, and a car_edit
    // row for user 3 in the server's own table.
    login(QStringLiteral("SCHEDULERS_EDIT,WORKFORM_EDIT,ADV_BOOKING_EDIT,CAR_EDIT,"));
    // The adviser may change vehicles for this case.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'car_edit')"));
    // The row is removed on any exit from the case, so that later cases do not run with a right
    // they did not ask for.
    const auto revoke = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'car_edit'")); });
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (15471, 'FCJ-471', "
                             "'WF0XXXGCDX15471AA')"));
    seedBooking(15471);
    serverSql(QStringLiteral("update advanced_booking set car_id = 15471 where adv_book_id = 15471"));
    TAdvBookingEdit request;
    request.bookingId = 15471;
    auto form = std::make_unique<TADV_BOOKING_FRM>(request);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->read_head();
    form->button_enabled();
    form->PageControl1->setCurrentWidget(form->ts_jobs);
    ASSERT_EQ(form->CarId(), 15471);
    // The start condition: the seeded car has no car type, so the list stands on an entry without
    // a valid id.
    ASSERT_LE(form->cdb_model->currentData().toInt(), 0);
    int offeredFor = -1;
    {
        // The car type offered is noted before the hook overwrites it with 3. The same request
        // field carries the vehicle's type in and the menu's type out.
        TSlotOverride menus(TWorkshopServices::FcjMenuJobHook(), [&offeredFor](TFcjMenuJobRequest &r) {
            offeredFor = r.carTypeId;
            r.fcjId = 4;
            r.carTypeId = 3; // a car type of the session's brand
            return true;
        });
        form->dbg_jobs->setFocus();
        QTest::mouseClick(form->btn_fcj, Qt::LeftButton);
    }
    EXPECT_LE(offeredFor, 0) << "the vehicle had no car type";
    EXPECT_EQ(form->cdb_model->currentData().toInt(), 3);
    // Storing the car type gives the vehicle a new car_id, so the queries that follow must use
    // CarId() and not the seeded 15471.
    EXPECT_NE(form->CarId(), 15471) << "the vehicle's new version";
    EXPECT_EQ(serverValue(QStringLiteral("select cartype_id from car where car_id = %1").arg(form->CarId())),
              QStringLiteral("3"));
    // The seeded job and the one made from the menu.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where adv_book_id = 15471")), QStringLiteral("2"));
}

// The sums stand in a net and a gross column, each under its heading, a line for parts,
// labour and their total.
TEST_F(AdvBookingJobs, TheSumsStandUnderTheirNetAndGrossHeadings)
{
    TAdvBookingEdit request;
    const auto form = openJobs(request, 15425);
    // The nearest label above the field that overlaps its column.
    const auto heading = [&form](QWidget *field) {
        const QRect box(field->mapTo(form.get(), QPoint(0, 0)), field->size());
        QString text;
        int nearest = INT_MAX;
        for (QLabel *l : form->ts_jobs->findChildren<QLabel *>()) {
            const QRect r(l->mapTo(form.get(), QPoint(0, 0)), l->size());
            // Skips labels that are hidden, not wholly above the field, or beside its column, and
            // those no nearer than the best so far. With a field top at 100 and label bottoms at
            // 60 and 90 the gaps are 40 and 10, so the second one wins. If nothing qualifies the
            // text stays empty and the check fails.
            if (!l->isVisibleTo(form.get()) || r.bottom() >= box.top() || r.right() < box.left() ||
                r.left() > box.right() || box.top() - r.bottom() >= nearest)
                continue;
            nearest = box.top() - r.bottom();
            text = l->text();
        }
        return text;
    };
    // The expected heading goes through the same text lookup with a fallback, so the case holds
    // whichever language is loaded.
    EXPECT_EQ(heading(form->ce_part_netto), GetLangText(1003072, QStringLiteral("Netto")));
    EXPECT_EQ(heading(form->ce_part_brutto), GetLangText(1003074, QStringLiteral("Brutto")));
}
