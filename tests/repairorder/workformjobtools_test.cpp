// The repair-order window's job page against the reference server: the job editor opened
// from the job list calls back into the window (status, vehicle owner, reloads, fluid
// lines); work moves to another job or repair order and the refusals hold; the
// labour-times program's ASSYST plan and job order for a Mercedes-Benz; a fixed-price
// menu becomes a job with its lines; the purchase price needs its right; the head shows
// the names of the work type, payment type, advisor and project and the fuel level;
// another repair order opened from within an open one gets a window of its own; and the
// lists' column layouts come back at the next opening.

#include "workformfixture.h"

#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/jobfluids.h"
#include "parts/common/partsservices.h"
#include "repairorder/neighbours.h"
#include "workshop/fluidpart.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "shell/gridlayouts.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"
#include "workshop/ewanapi.h"
#include "workshop/labourgroup.h"
#include "workshop/labourtree.h"
#include "workshop/repairorderparts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QScopeGuard>

using namespace workformtest;

namespace {

// Each case follows one pattern: seed rows on the server, replace a slot so that a neighbouring
// program answers from a lambda, drive the window inside open(), and check the collected values
// and the server's rows after it returns. An ASSERT that fails inside a lambda leaves just that
// lambda, so the checks after open() still run.
class WorkformJobPageTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // Clicks through the viewport as a user would, which moves the keyboard focus as well as the
    // current row. The focus matters: the New and Modify buttons act on jobs when the job list has
    // it and on work items when the item list has it.
    static void clickJob(Tworkform_frm *w, int row)
    {
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the grid itself. Column 1 is just a cell to hit; the row decides which job becomes
        // current.
        QTest::mouseClick(w->g_job->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_job->visualRect(w->g_job->model()->index(row, 1)).center());
    }

    // A Mercedes-Benz of the case's own with the repair order on it.
    static void seedMercedes(int workOrderId, int carId)
    {
        // The brand row is shared by all cars seeded here, so a second call must not fail on the
        // existing key.
        serverSql(QStringLiteral("insert or ignore into ncar_brand (brand_id, brand) values (12090, 'MERCEDES-BENZ')"));
        // One arg() call fills all the places of %1. With car 12606 the plate is MBX-12606, the
        // chassis number WDD2050421F112606 has 17 characters and the GUID starts with the eight
        // characters C12606A0; a number of other than five digits would break both lengths.
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_desc, owner, payer, "
                                 "brand_id, modell, car_guid) values (%1, 'MBX-%1', 'WDD2050421F1%1', 'C 220 d', 2, "
                                 "2, 12090, 'C', 'C%1A0-0000-4000-8000-000000000000')")
                      .arg(carId));
        // The repair order has to be seeded before this call, because an update of a row that does
        // not exist changes nothing and reports no error.
        serverSql(QStringLiteral("update workform set car_id = %1 where wkf_id = %2").arg(carId).arg(workOrderId));
    }
};

// The job editor is replaced by a lambda that uses the callback interface in the middle of the
// call, while the window waits for the editor to return. What it learns is kept in locals and
// compared after the window has closed.
TEST_F(WorkformJobPageTest, TheJobEditorCallsBackIntoTheWindowThatOpenedIt)
{
    login();
    // The seeded ids follow from the order's id: the first job is 12601 * 10 + 1 = 126011 and
    // holds one labour line with that same number. The list in braces gives the status of each
    // job.
    seedWorkform(12601, site(), 4, {4});
    int calls = 0;
    IJobEditorOwner *owner = nullptr;
    int status = 0, ownerId = 0, itemsAfterRefresh = 0, jobStatus = 0, origin = 0;
    // Both flags start at the opposite of the value expected, so an editor that is never called
    // cannot pass by accident.
    bool listOpen = false, readOnly = true;
    QString ownerName, shownOwner;
    Tworkform_frm *window = nullptr;
    TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(
        TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &request) {
            ++calls;
            owner = request.callbacks;
            jobStatus = request.status;
            origin = request.originId;
            readOnly = request.readOnly;
            // A missing callback object ends the call here; the owner check after the window
            // closes then reports it instead of a crash.
            if (!owner)
                return false;
            status = owner->OwnerStatus();
            listOpen = owner->JobListOpen();
            ownerId = owner->VehicleOwnerId();
            ownerName = owner->VehicleOwnerName();
            // The editor wrote a line and asks for the recalculated jobs.
            serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, "
                                     "price, discount, tax_rate, item_no, wkstat_id) values (126019, 126011, 2, "
                                     "'Új munkadíj', 2, 5000, 0, 27, 2, 2)"));
            owner->RefreshJobsRecalculated();
            // Counted before the editor returns, so a reload that the window might do afterwards
            // cannot account for the new line. The callback itself must have refreshed the item
            // list.
            itemsAfterRefresh = window->g_jobitem->RowCount();
            return false;
        });
    open(12601, true, [&](Tworkform_frm *w) {
        // Stored before the click, because the editor lambda reads the item grid through this
        // pointer while the click is still being handled.
        window = w;
        shownOwner = w->ce_owner->text();
        clickJob(w, 0);
        ASSERT_TRUE(w->btn_modify->isEnabled());
        QTest::mouseClick(w->btn_modify, Qt::LeftButton);
    });
    ASSERT_EQ(calls, 1);
    // The window has closed by now, so its address is compared and nothing is read through it. The
    // cast is needed because the interface is a base class of the window and may lie at a
    // different address within it.
    ASSERT_EQ(owner, static_cast<IJobEditorOwner *>(window));
    EXPECT_EQ(status, 4);
    EXPECT_TRUE(listOpen);
    // The job's own values go with it.
    EXPECT_EQ(jobStatus, 4);
    EXPECT_EQ(origin, 3);
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(ownerId, 2);
    EXPECT_FALSE(ownerName.isEmpty());
    // The box may show more than the bare name, so it is tested for containing the name the
    // callback gave.
    EXPECT_TRUE(shownOwner.contains(ownerName)) << shownOwner.toStdString() << " / " << ownerName.toStdString();
    EXPECT_EQ(itemsAfterRefresh, 2) << "the window shows the line the editor wrote";
}

// ResolveFluidItems has to answer for the editor: true keeps the job, false means that a fluid
// line was left without a part and the job has been deleted.
TEST_F(WorkformJobPageTest, AJobWhoseFluidLinesAreNotResolvedIsDropped)
{
    login();
    seedWorkform(12602, site(), 4, {4, 4});
    // The second job holds a fluid line; no part is chosen for it.
    serverSql(QStringLiteral("update work_item set witype_id = 6, description = 'Motorolaj' where witem_id = 126022"));
    // The kept job comes first, so the list still holds both jobs in its run; the dropped one then
    // leaves one. In the reverse order both runs would count one job.
    struct
    {
        int job;
        bool kept;
    } cases[] = {{126021, true}, {126022, false}};
    for (const auto &c : cases) {
        // Starts at the wrong answer, so the comparison fails if the editor is not reached.
        bool answer = !c.kept;
        TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(
            TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &request) {
                // The dropped job stands for one the editor has just written; an older job
                // would keep its lines.
                if (!c.kept)
                    qiro::repairorder::NoteJobCreatedHere(c.job);
                // A request without callbacks would give false, which is also the answer for the
                // dropped job; the check that the fluid chooser appeared tells the two apart.
                answer = request.callbacks && request.callbacks->ResolveFluidItems(c.job);
                return false;
            });
        int jobsShown = 0;
        // The fluid chooser offers the line's parts; the user chooses none.
        choosertest::OnModal<Tworkitem_fluid_frm> fluid([](Tworkitem_fluid_frm *d) { d->reject(); });
        open(12602, true, [&](Tworkform_frm *w) {
            // Puts the focus on the job list, so that New asks for a job and reaches the replaced
            // job editor rather than the work item editor.
            clickJob(w, 0);
            QTest::mouseClick(w->btn_new, Qt::LeftButton);
            // The editor returned false, as after a cancel, yet the list must already be without
            // the deleted job.
            jobsShown = w->q_job->RecordCount();
        });
        // The chooser appears for the job with the fluid line and not for the other, whose one
        // line is still labour.
        EXPECT_EQ(fluid.answered(), !c.kept) << c.job;
        EXPECT_EQ(answer, c.kept) << c.job;
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where job_id = %1").arg(c.job)),
                  c.kept ? QStringLiteral("1") : QStringLiteral("0"))
            << c.job;
        EXPECT_EQ(jobsShown, c.kept ? 2 : 1) << c.job;
    }
}

// Four attempts go through one replaced chooser: the order itself, a closed order, an order
// waiting for parts while a part is fitted, and that same order once no part is fitted. The first
// three must leave job 126031 where it is.
TEST_F(WorkformJobPageTest, AJobMovesToAnotherOpenRepairOrderOfTheVehicle)
{
    login();
    seedWorkform(12603, site(), 4, {4, 4}, 3);
    seedWorkform(12604, site(), 3, {}, 4);
    seedWorkform(12605, site(), 12, {}, 5);
    int target = 0;
    QString statuses;
    // The lambda reads target by reference, so one override serves all the attempts and gives back
    // whichever order was set last.
    TSlotOverride<TNeighbourServices::ChooseRepairOrderFn> chooser(
        TNeighbourServices::ChooseRepairOrderSlot(), [&](TRepairOrderChoice &choice) {
            statuses = choice.statusList;
            return target;
        });
    // Opens the order anew and returns by how many jobs its list shrank: 2 - 1 = 1 after a move, 2
    // - 2 = 0 after a refusal. The count comes from the window's own dataset, so it shows that the
    // list was reloaded too.
    const auto moveFirstJob = [&](int chosen) {
        target = chosen;
        int before = 0, after = 0;
        open(12603, true, [&](Tworkform_frm *w) {
            clickJob(w, 0);
            // Makes sure that the current job is 126031 whatever order the list is sorted in,
            // since the server checks below name that job.
            ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 126031, 0));
            before = w->q_job->RecordCount();
            ASSERT_TRUE(w->btn_other_job->isEnabled());
            QTest::mouseClick(w->btn_other_job, Qt::LeftButton);
            after = w->q_job->RecordCount();
        });
        return before - after;
    };
    // The repair order itself and a closed one move nothing.
    EXPECT_EQ(moveFirstJob(12603), 0);
    // The window asks for orders of status 3 or 4. The replaced chooser ignores that filter and
    // next returns order 12605 with status 12, so the window's own check on the answer is what
    // refuses it.
    EXPECT_EQ(statuses, QStringLiteral("3,4"));
    EXPECT_EQ(moveFirstJob(12605), 0);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("lezárt"))) << dialogs.messages().last().toStdString();
    // The two refusals must have left the job's row untouched on the server, not just in the list.
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from job where job_id = 126031")), QStringLiteral("12603"));
    // A job with parts already fitted does not go to an order that waits for parts.
    serverSql(QStringLiteral("update work_item set complete_quantity = 1 where witem_id = 126031"));
    // Order 12604 has status 3 and the job's line now counts one piece as complete, which is the
    // combination refused here.
    EXPECT_EQ(moveFirstJob(12604), 0);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("alkatrészre várnak")))
        << dialogs.messages().last().toStdString();
    // Takes the fitted piece back, so the next attempt differs from the refused one in this
    // quantity alone.
    serverSql(QStringLiteral("update work_item set complete_quantity = 0 where witem_id = 126031"));
    // The open one takes the job; the window's list loses it.
    EXPECT_EQ(moveFirstJob(12604), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from job where job_id = 126031")), QStringLiteral("12604"));
    // The second job was not current and has to stay with its order.
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from job where job_id = 126032")), QStringLiteral("12603"));
}

// The same two buttons are pressed with the item list in focus, so they lead to the work item
// editor. The first request describes a new line and the second the seeded one; both requests are
// copied, as they have to outlast the calls.
TEST_F(WorkformJobPageTest, TheWorkItemEditorGetsTheItemAndItsJobsContext)
{
    login();
    // The ordering customer gets an id different from the vehicle owner's 2, so that a mix-up of
    // customerId and gathererId would show.
    seedWorkform(12633, site(), 4, {4}, 33, QStringLiteral("update workform set contact_cus_id = 12633 where wkf_id = 12633"));
    // Gives the line values of its own that the second request must carry unchanged.
    serverSql(QStringLiteral("update work_item set cat_id = 1, discount = 5, labour_code = 'L-12633' where witem_id = 126331"));
    QList<TWorkItemEditRequest> seen;
    TSlotOverride<TPartsServices::EditJobWorkItemFn> editor(TPartsServices::EditJobWorkItemSlot(),
                                                            [&](TWorkItemEditRequest &request) {
                                                                seen << request;
                                                                return false;
                                                            });
    open(12633, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_jobitem->visualRect(w->g_jobitem->model()->index(0, 1)).center());
        // The ordering customer's discount applies to new lines.
        w->chk_order_discount->setChecked(true);
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        QTest::mouseClick(w->btn_modify, Qt::LeftButton);
    });
    ASSERT_EQ(seen.size(), 2);
    const TWorkItemEditRequest &added = seen.at(0), &changed = seen.at(1);
    // Item id 0 marks a new line; the job, order, customer and status still come filled in, since
    // the editor has no line to take them from.
    EXPECT_EQ(added.itemId, 0);
    EXPECT_EQ(added.jobId, 126331);
    EXPECT_EQ(added.workOrderId, 12633);
    EXPECT_EQ(added.customerId, 2);
    EXPECT_EQ(added.gathererId, 12633);
    EXPECT_EQ(added.jobStatus, 4);
    EXPECT_EQ(changed.itemId, 126331);
    EXPECT_EQ(changed.kind, 2);
    EXPECT_DOUBLE_EQ(changed.price, 10000);
    // The line keeps the 5 stored with it although the order discount box is ticked at that
    // moment.
    EXPECT_DOUBLE_EQ(changed.discount, 5);
    EXPECT_EQ(changed.labourCategoryId, 1);
    EXPECT_EQ(changed.labourCode, QStringLiteral("L-12633"));
    EXPECT_EQ(changed.description, QStringLiteral("Munkadíj 126331"));
}

// With the item list in focus the button moves the selected lines rather than the whole job, and
// the target is picked in a dialog that lists the jobs of the same repair order.
TEST_F(WorkformJobPageTest, TheChosenItemsMoveToAnotherJob)
{
    login();
    seedWorkform(12613, site(), 4, {4, 4}, 13);
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                             "discount, tax_rate, item_no, wkstat_id) values (126139, 126131, 2, 'Második tétel', 1, "
                             "3000, 0, 27, 2, 2)"));
    int offered = -1, left = -1;
    bool enabled = false;
    // Has to be in place before the button is clicked, because the click does not return until the
    // modal dialog is closed.
    choosertest::OnModal<Tjob_chose_frm> chooser([&](Tjob_chose_frm *c) {
        offered = c->tv->RowCount();
        c->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    open(12613, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 126131, 0));
        ASSERT_EQ(w->g_jobitem->RowCount(), 2);
        QWidget *items = w->g_jobitem->viewport();
        const auto rowCentre = [w](int row) {
            return w->g_jobitem->visualRect(w->g_jobitem->model()->index(row, 1)).center();
        };
        QTest::mouseClick(items, Qt::LeftButton, Qt::NoModifier, rowCentre(0));
        // Shift extends the selection from the first row to this one, so both lines of the job are
        // marked. With a plain click just the second would move.
        QTest::mouseClick(items, Qt::LeftButton, Qt::ShiftModifier, rowCentre(1));
        enabled = w->btn_other_job->isEnabled();
        ASSERT_TRUE(enabled);
        QTest::mouseClick(w->btn_other_job, Qt::LeftButton);
        left = w->g_jobitem->RowCount();
    });
    EXPECT_TRUE(chooser.answered());
    // The order has two jobs, and the one the lines come from is not offered as a target.
    EXPECT_EQ(offered, 1) << "the other job of the repair order";
    EXPECT_EQ(left, 0) << dialogs.messages().join(u'|').toStdString();
    // Its own seeded line plus the two moved ones.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where job_id = 126132")), QStringLiteral("3"));
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("Nem minden tétel")))
        << "every item moved: " << dialogs.messages().join(u'|').toStdString();
}

// Nothing is really started: a replaced starter records the command line, and the result files
// that the program would leave are written beforehand. The test covers the launch arguments, the
// reading of the job order and the labour category of the lines made from it.
TEST_F(WorkformJobPageTest, TheLabourTimesProgramOfAMercedesFromTheJobPage)
{
    login();
    // Its only job is already done: the job order's positions make a new job.
    seedWorkform(12606, site(), 4, {6});
    // Order 12607 keeps the fixture's vehicle and serves as the counter-example for the button.
    seedMercedes(12606, 12606);
    seedWorkform(12607, site(), 4, {4}, 7);
    QStringList started;
    // Program and arguments go into one flat list, in which the switches are looked up later.
    // Returning true reports a successful start.
    const TEwanApiStarter previous = SetEwanApiStarter([&](const QString &program, const QStringList &arguments) {
        started << program << arguments;
        return true;
    });
    QTemporaryDir folder;
    // The file stands in the configured folder and is marked as executable, but it is not run,
    // because the starter above takes its place.
    QFile program(QDir(folder.path()).filePath(QStringLiteral("ewanapi.exe")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("MZ");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanpiPath"), folder.path());
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanapiLauncher"), QString());

    // The program's job order: two labour positions.
    QByteArray header = "01\r\n";
    for (int i = 1; i <= 14; ++i)
        header += (i == 4 ? QByteArray("WDD2050421") : i == 5 ? QByteArray("00") : QByteArray("h") + QByteArray::number(i)) +
                  "\r\n";
    // One position is a record of eleven lines, of which the third, fifth and eighth vary. The
    // empty ninth line must stay, since it holds a place in the record.
    const auto position = [](const QByteArray &b, const QByteArray &time, const QByteArray &text) {
        return "03\r\n42\r\n" + b + "\r\n01\r\n" + time + "\r\n-\r\nR\r\n" + text + "\r\n\r\n-\r\n-\r\n";
    };
    // The names are appended directly, so the folder comes with its closing separator.
    const QString temp = EwanApiTempFolder();
    QFile error(temp + QStringLiteral("joborder_error.txt"));
    ASSERT_TRUE(error.open(QIODevice::WriteOnly));
    error.write("ERROR:0\r\n");
    error.close();
    QFile order(temp + QStringLiteral("joborder.txt"));
    ASSERT_TRUE(order.open(QIODevice::WriteOnly));
    order.write("JOBORDER\r\n" + header + position("1301", "010", "Fékfolyadék csere") +
                position("1302", "005", "Légtelenítés") + "#joborder complete#\r\n");
    // Closing writes out the buffered bytes; the window opens the file by itself later and would
    // otherwise find it incomplete.
    order.close();

    bool shownOnOther = true;
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false when
    // the button merely sits on a tab that is not in front.
    open(12607, true, [&](Tworkform_frm *w) { shownOnOther = !w->btn_assyst->isHidden(); });
    EXPECT_FALSE(shownOnOther) << "only a Mercedes-Benz has the program";

    int jobsBefore = 0, jobsAfter = 0, itemsOfNewJob = 0, lastCategory = 0;
    QString number;
    // The last choices live outside the window and outlast the test. The guard clears them on each
    // way out, including a failed ASSERT further down.
    const auto forget = qScopeGuard([] { qiro::repairorder::LastWorkItemChoices() = {}; });
    open(12606, true, [&](Tworkform_frm *w) {
        number = w->e_wkf_number->text();
        ASSERT_FALSE(w->btn_assyst->isHidden()) << w->TBrand->text().toStdString();
        QTest::mouseClick(w->btn_assyst, Qt::LeftButton);
        // The labour category used last, not the order's own, goes onto the new lines.
        lastCategory = serverValue(QStringLiteral("select min(cat_id) from labour_category where cat_id <> %1")
                                       .arg(w->State().categoryId))
                           .toInt();
        // A query without a result turns into 0, which would mean that there is no second category
        // to tell apart from the order's own.
        ASSERT_GT(lastCategory, 0);
        qiro::repairorder::LastWorkItemChoices().labourCategory = lastCategory;
        jobsBefore = w->q_job->RecordCount();
        ASSERT_TRUE(w->b_read_joborder->isEnabled());
        QTest::mouseClick(w->b_read_joborder, Qt::LeftButton);
        jobsAfter = w->q_job->RecordCount();
        // The job just made has become the current one, so the item list shows its two positions
        // and not the line of the old job.
        itemsOfNewJob = w->g_jobitem->RowCount();
    });
    // Put back before the first ASSERT of the test body, which could otherwise return with the
    // replacement still installed.
    SetEwanApiStarter(previous);
    const int assyst = int(started.indexOf(QStringLiteral("-ASSYST")));
    ASSERT_GE(assyst, 0) << started.join(u' ').toStdString() << dialogs.messages().join(u'|').toStdString();
    // Drops whatever was started before the plan, so the switches below are looked up among its
    // own arguments.
    const QStringList args = started.mid(assyst);
    // The value stands right after its switch. If the switch were missing, -1 + 1 would pick the
    // first entry, -ASSYST, and the comparison would fail without reading outside the list.
    EXPECT_EQ(args.at(args.indexOf(QStringLiteral("-A")) + 1), number);
    EXPECT_EQ(args.at(args.indexOf(QStringLiteral("-k")) + 1), QStringLiteral("1000"));
    EXPECT_EQ(jobsAfter, jobsBefore + 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(itemsOfNewJob, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where wkf_id = 12606")), QStringLiteral("2"));
    // The distinct list is a single number just when the lines agree: two categories would give a
    // text such as "1,2". The code 'L' picks out the lines made from labour positions.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(distinct w.cat_id) from work_item w join job j on "
                                         "j.job_id = w.job_id where j.wkf_id = 12606 and w.witype_id = 2 and w.fcj_code = "
                                         "'L'")),
              QString::number(lastCategory));
}

// The menu chooser is replaced by a hook that fills in the chosen menu's id; the window then has
// to read the menu from the server and write the job. One menu exists, the other id has no row.
TEST_F(WorkformJobPageTest, AFixedPriceMenuBecomesAJobWithItsLines)
{
    login();
    seedWorkform(12609, site(), 4, {4}, 9);
    serverSql(QStringLiteral("insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, last_level, "
                             "fixed_price, description) values (12609, NULL, 1, 'T12609', 4, 'y', 0, "
                             "'Fékbetét csere')"));
    serverSql(QStringLiteral("insert into fcj_item (id, fcj_id, item_no, code, labour_code, quantity, description) "
                             "values (126091, 12609, 1, 'L', '1401', 1.5, 'Fékbetét csere munkadíj'), (126092, "
                             "12609, 2, 'T', NULL, 1, 'Ellenőrizve')"));
    // The known menu comes first, so the second run starts with two jobs and has to end with two.
    struct
    {
        int menu;
        int jobsAdded, lines;
        const char *message;
    } cases[] = {{12609, 1, 2, nullptr}, {12699, 0, 0, "menü nem található"}};
    for (const auto &c : cases) {
        QString prefix;
        TSlotOverride menus(TWorkshopServices::FcjMenuJobHook(), [&](TFcjMenuJobRequest &request) {
            prefix = request.prefix;
            request.fcjId = c.menu;
            return true;
        });
        // A line count of -1 cannot come from the grid, so it shows when the window part did not
        // run to its end.
        int before = 0, after = 0, lines = -1;
        QString description;
        open(12609, true, [&](Tworkform_frm *w) {
            clickJob(w, 0);
            before = w->q_job->RecordCount();
            ASSERT_TRUE(w->btn_fcj->isEnabled());
            QTest::mouseClick(w->btn_fcj, Qt::LeftButton);
            after = w->q_job->RecordCount();
            lines = w->g_jobitem->RowCount();
            description = w->q_job->FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        });
        EXPECT_EQ(prefix, QStringLiteral("MU")) << c.menu;
        EXPECT_EQ(after - before, c.jobsAdded) << c.menu;
        if (c.message) {
            EXPECT_TRUE(dialogs.messages().last().contains(QString::fromUtf8(c.message)))
                << dialogs.messages().join(u'|').toStdString();
            // After the refusal there is no new job whose lines could be compared.
            continue;
        }
        // The new job is the current one, with the menu's lines.
        EXPECT_EQ(description, QStringLiteral("Fékbetét csere"));
        EXPECT_EQ(lines, c.lines);
        // Code and quantity have to arrive together on one line, so 1.5 on a line with another
        // labour code would not count.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item i join job j on j.job_id = i.job_id "
                                             "where j.wkf_id = 12609 and i.labour_code = '1401' and i.quantity = 1.5")),
                  QStringLiteral("1"));
    }
    // The seeded job and the one from the known menu; the refused menu left no empty job behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where wkf_id = 12609")), QStringLiteral("2"));
}

// The question depends on two things, the setting of the prefix and a price on the menu. The
// setting stays the same here and the price varies, so the menu without one must go through
// unasked.
TEST_F(WorkformJobPageTest, AMenuWithAFixedPriceAsksWhichPriceHolds)
{
    login();
    seedWorkform(12631, site(), 4, {4}, 31);
    serverSql(QStringLiteral("insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, last_level, "
                             "fixed_price, description) values (12631, NULL, 1, 'T12631', 4, 'y', 9900, "
                             "'Klímatisztítás fix áron'), (12632, NULL, 1, 'T12632', 4, 'y', 0, 'Klíma ellenőrzés')"));
    serverSql(QStringLiteral("insert into fcj_item (id, fcj_id, item_no, code, labour_code, quantity, description) "
                             "values (126311, 12631, 1, 'L', '8701', 0.5, 'Klímatisztítás'), (126321, 12632, 1, 'L', "
                             "'8702', 0.3, 'Klíma ellenőrzés')"));
    // The setting is kept for the end of the test, because the row belongs to the shared prefix
    // table and not to this repair order. A null is read as an empty text.
    const QString before = serverValue(QStringLiteral("select coalesce(use_fix_price, '') from prefix where "
                                                      "prefix_value = 'MU' and coalesce(deleted, 'N') <> 'Y'"));
    serverSql(QStringLiteral("update prefix set use_fix_price = 'a' where prefix_value = 'MU'"));
    // The expected price is text because the query returns text, and "<null>" sets a job without a
    // fixed price apart from one with a price of 0.
    struct
    {
        int menu;
        bool asked;
        const char *stored; // the job's fixed price on the server
    } cases[] = {{12631, true, "9900"}, {12632, false, "<null>"}};
    for (const auto &c : cases) {
        TSlotOverride menus(TWorkshopServices::FcjMenuJobHook(), [&](TFcjMenuJobRequest &request) {
            request.fcjId = c.menu;
            request.fixedPrice = c.menu == 12631 ? 9900 : 0;
            return true;
        });
        // The first button is the answer that lets the menu's fixed price stand, as the 9900
        // stored with the job shows.
        choosertest::OnModal<Tbigqfrm> question([](Tbigqfrm *q) { q->ZButton1->click(); }, 3000);
        open(12631, true, [&](Tworkform_frm *w) {
            clickJob(w, 0);
            QTest::mouseClick(w->btn_fcj, Qt::LeftButton);
        });
        EXPECT_EQ(question.answered(), c.asked) << c.menu;
        // Both runs add their job to the same order, so the job is found by the menu's
        // description, which it takes as its name. The cast keeps the comparison free of decimals.
        EXPECT_EQ(serverValue(QStringLiteral("select coalesce(cast(j.fixed_price as integer), '<null>') from job j "
                                             "where j.wkf_id = 12631 and j.job_name = (select description from "
                                             "fcj_head where fcj_id = %1)")
                                  .arg(c.menu)),
                  QString::fromLatin1(c.stored))
            << c.menu << dialogs.messages().join(u'|').toStdString();
    }
    // Writes the setting back as it was read: an empty text becomes the bare word null, anything
    // else goes between quotes.
    serverSql(QStringLiteral("update prefix set use_fix_price = %1 where prefix_value = 'MU'")
                  .arg(before.isEmpty() ? QStringLiteral("null") : u'\'' + before + u'\''));
}

// The three rights act in different ways: without its right the price column is hidden, the
// marketing discount box is hidden too, and the rust fee box stays visible but is disabled.
TEST_F(WorkformJobPageTest, ThePurchasePriceAndTheDiscountBoxesFollowTheirRights)
{
    login();
    seedWorkform(12630, site(), 4, {4}, 30);
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, storeprice) values (12630, "
                             "'T12630', 'Teszt alkatrész', 1234)"));
    // Turns the seeded labour line into a part line, so that it has an article whose store price
    // can be shown.
    serverSql(QStringLiteral("update work_item set witype_id = 1, art_id = 12630, art_number = 'T12630' where "
                             "witem_id = 126301"));
    const QString rights = UserRights();
    // With the right first: the layout it saves does not show the column to the next user.
    for (const bool right : {true, false}) {
        // The names are appended to the rights the user already has, each closed by a comma, so
        // the list must keep that form for the next name to be recognised.
        SetUserRights(right ? rights + QStringLiteral("CAN_VIEW_BESZERZAR,MARKETING_DISCOUNT,RUST_FEE,") : rights);
        bool shown = !right, marketing = !right, rustFee = !right;
        QString value;
        open(12630, true, [&](Tworkform_frm *w) {
            clickJob(w, 0);
            // Looked up by field name, since a stored layout may change the position of the
            // column.
            const int column = FindGridColumnIndex(w->g_jobitem, QStringLiteral("STOREPRICE"));
            ASSERT_GE(column, 0);
            shown = w->g_jobitem->GetColumn(column)->Visible();
            value = w->g_jobitem->model()->index(0, column).data().toString();
            marketing = !w->chk_marketing_discount->isHidden();
            rustFee = w->chk_rust_fee->isEnabled();
        });
        EXPECT_EQ(shown, right);
        EXPECT_EQ(marketing, right);
        EXPECT_EQ(rustFee, right);
        // The register price of the 27 % line, gross.
        if (right) {
            // 1234 * 1.27 = 1567.18. The cell holds formatted text, so it is read back as a number
            // before the comparison.
            EXPECT_DOUBLE_EQ(qiro::ReadNumberText(value), 1567.18) << value.toStdString();
        }
    }
    // The rights are not tied to this window and would otherwise carry over to later tests.
    SetUserRights(rights);
}

TEST_F(WorkformJobPageTest, TheHeadShowsItsListsNamesTheFuelLevelAndTheProject)
{
    login();
    seedWorkform(12608, site(), 4, {4}, 8, QStringLiteral("update workform set advisor = 2, benzin = '3/4', projectguid = "
                                                   "'PRJ-12608' where wkf_id = 12608"));
    // Answers with a name for this one GUID and an empty text for others, so the name can appear
    // in the head only if the window passed on the order's own GUID.
    TSlotOverride projects(TNeighbourServices::GetProjectNameSlot(), [](const QString &guid) {
        return guid == u"PRJ-12608" ? QStringLiteral("Flotta átvizsgálás 2026") : QString();
    });
    // The levels are separated by a bare line feed in two places and by carriage return plus line
    // feed in one. Both must split the text, and no carriage return may stay on "1/2".
    serverSql(QStringLiteral("update system_params set str_value = 'Üres' || char(10) || '1/2' || char(13) || "
                             "char(10) || '3/4' || char(10) || 'Tele' where code = 'fuel_levels'"));
    // System parameters are read from a cache, so without the reload the window would still offer
    // the former levels.
    dm->ReloadSysParamCache();
    QString workType, payType, advisor, advisorToView, fuel, project;
    QStringList levels;
    // Opened to view first, because the advisor's name has to appear in that mode as well as when
    // the order is opened to change.
    open(12608, false, [&](Tworkform_frm *w) { advisorToView = w->dbc_advice->Text(); });
    open(12608, true, [&](Tworkform_frm *w) {
        workType = w->dbc_worktype->Text();
        payType = w->dbc_wptype->Text();
        advisor = w->dbc_advice->Text();
        fuel = w->ce_fuel_q->currentText();
        project = w->e_project->text();
        for (int i = 0; i < w->ce_fuel_q->count(); ++i)
            levels << w->ce_fuel_q->itemText(i);
    });
    EXPECT_EQ(workType, serverValue(QStringLiteral(
                            "select description from code_list where list_name = 'work_type' and item_id = 1")));
    EXPECT_EQ(payType, serverValue(QStringLiteral("select description from code_list where list_name = "
                                                  "'workform_paytype' and item_id = 1")));
    // Two empty texts would be equal, so the comparisons above would prove nothing without these
    // checks.
    EXPECT_FALSE(workType.isEmpty());
    EXPECT_FALSE(payType.isEmpty());
    EXPECT_EQ(advisorToView, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(project, QStringLiteral("Flotta átvizsgálás 2026"));
    // The fuel level noted at arrival, among the site's levels.
    EXPECT_EQ(fuel, QStringLiteral("3/4"));
    EXPECT_EQ(levels, (QStringList{QStringLiteral("Üres"), QStringLiteral("1/2"), QStringLiteral("3/4"),
                                   QStringLiteral("Tele")}));
    EXPECT_EQ(advisor, QStringLiteral("Kiss Anna"));
}

// Opening the second order runs a nested modal loop inside the first window's code. A timer
// therefore has to find, read and close the second window, while both are open and both locks are
// held.
TEST_F(WorkformJobPageTest, AnotherRepairOrderOpensInAWindowOfItsOwnAndTheLayoutsComeBack)
{
    login();
    seedWorkform(12611, site(), 4, {4}, 11);
    seedWorkform(12612, site(), 4, {4}, 12);
    Tworkform_frm *outer = nullptr, *inner = nullptr;
    QString innerNumber, outerNumberAfter;
    int innerLocks = -1, outerLocksWhileInner = -1;
    open(12611, true, [&](Tworkform_frm *w) {
        outer = w;
        // The user hides the fixed-price column of the jobs.
        const int net = FindGridColumnIndex(w->g_job, QStringLiteral("FIXED_PRICE"));
        ASSERT_GE(net, 0);
        w->g_job->GetColumn(net)->SetVisible(false);
        // The second window, not the one already open, is answered.
        QTimer nested;
        int waited = 0;
        QObject::connect(&nested, &QTimer::timeout, [&] {
            auto *second = qobject_cast<Tworkform_frm *>(QApplication::activeModalWidget());
            // The waiting time grows by 10 a tick while the second window has not appeared, since
            // the right-hand side is not evaluated otherwise. After 1500 ticks the timer gives up.
            if ((!second || second == w) && (waited += 10) < 15000)
                return;
            // Stopped before the window is handled, so that a tick arriving meanwhile cannot
            // handle it a second time.
            nested.stop();
            // Reached when the wait has run out; inner stays null and the test fails at its first
            // check after the window.
            if (!second || second == w)
                return;
            inner = second;
            innerNumber = second->e_wkf_number->text();
            innerLocks = lockCount(12612);
            outerLocksWhileInner = lockCount(12611);
            // Ends the nested modal loop, which lets OpenWorkform below return to the first
            // window.
            second->close();
        });
        nested.start(10);
        TWorkformOpenRequest request;
        request.workOrderId = 12612;
        request.modify = true;
        // Does not come back until the timer has closed the second window, so the number read next
        // shows the first window after the whole detour.
        TNeighbourServices::OpenWorkform(request);
        outerNumberAfter = w->e_wkf_number->text();
    });
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(innerNumber, QStringLiteral("MU-2026/000012"));
    EXPECT_EQ(innerLocks, 1);
    EXPECT_EQ(outerLocksWhileInner, 1);
    EXPECT_EQ(outerNumberAfter, QStringLiteral("MU-2026/000011")) << "the open repair order stays in its window";
    // Each window has to release its own lock on closing.
    EXPECT_EQ(lockCount(12611), 0);
    EXPECT_EQ(lockCount(12612), 0);

    // The next window shows the jobs without the fixed-price column.
    bool netShown = true;
    // Opened to view, since the layout belongs to the list and not to an order opened for change.
    open(12611, false, [&](Tworkform_frm *w) {
        const int net = FindGridColumnIndex(w->g_job, QStringLiteral("FIXED_PRICE"));
        ASSERT_GE(net, 0);
        netShown = w->g_job->GetColumn(net)->Visible();
    });
    EXPECT_FALSE(netShown);
}

} // namespace

// Subcontracted work from the job page: a line of one subcontractor is ordered (the order
// line, then on Yes a supplier order of the chosen prefix) and later received; a line of
// two subcontractors is refused and nothing is written. "Normaz" opens a labour line in the
// work item editor and does nothing for a part line.
TEST_F(WorkformJobPageTest, SubcontractedWorkIsOrderedFromItsOneSubcontractorAndReceived)
{
    login();
    seedWorkform(12640, site(), 4, {4}, 40);
    // The seeded labour line is row 0; these become row 1, with one subcontractor, and row 2, with
    // two.
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                             "discount, tax_rate, item_no, wkstat_id) values (126402, 126401, 4, 'Fényezés', 1, 20000, "
                             "0, 27, 2, 4), (126403, 126401, 4, 'Kárpitozás', 1, 8000, 0, 27, 3, 4)"));
    // The first line goes wholly to partner 3. The second is shared by partners 3 and 4 at 4000
    // each, which makes up its price of 8000.
    serverSql(QStringLiteral("insert into external_divide (ext_div_id, alv_cus, value, witem_id) values "
                             "(126402, 3, 20000, 126402), (126403, 3, 4000, 126403), (126404, 4, 4000, 126403)"));
    const auto clickItem = [](Tworkform_frm *w, int row) {
        QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_jobitem->visualRect(w->g_jobitem->model()->index(row, 1)).center());
    };
    QString orderCaption, receiveCaption;
    bool hiddenOnLabour = false, twoRefused = false;
    int opened = 0;
    TSlotOverride<TPartsServices::OpenSupplierOrderVoucherFn> voucher(TPartsServices::OpenSupplierOrderVoucherSlot(),
                                                                     [&](QWidget *, int head) {
                                                                         opened = head;
                                                                         return true;
                                                                     });
    // Walks the rows until the current choice is the subcontractor prefix. The dialog is rejected
    // if OK did not close it, because the test would otherwise hang in its modal loop.
    choosertest::OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("ALR"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    // Yes to the questions is what turns the order line into a supplier order with a head; the
    // voucher opened for that head gives its id to the final query.
    dialogs.setDefaultAnswer(mrYes);
    open(12640, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        clickItem(w, 0);
        hiddenOnLabour = w->btn_alvallakozo->isHidden();
        // Two subcontractors: refused.
        clickItem(w, 2);
        // The message count is taken just before the click, so exactly one new message belongs to
        // the refusal.
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->btn_alvallakozo, Qt::LeftButton);
        twoRefused = dialogs.messages().size() == before + 1;
        clickItem(w, 1);
        orderCaption = w->btn_alvallakozo->text();
        QTest::mouseClick(w->btn_alvallakozo, Qt::LeftButton);
        // Selects the line again after the order has been written, so the caption is read for its
        // new state. The same button now receives the work instead of ordering it.
        clickItem(w, 1);
        receiveCaption = w->btn_alvallakozo->text();
        QTest::mouseClick(w->btn_alvallakozo, Qt::LeftButton);
    });
    EXPECT_TRUE(hiddenOnLabour);
    EXPECT_TRUE(twoRefused) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(orderCaption, QStringLiteral("Megrendelés alvállakozónak"));
    EXPECT_FALSE(receiveCaption.isEmpty());
    EXPECT_NE(receiveCaption, orderCaption);
    // The one subcontractor-order prefix is taken without the chooser; with more it asks.
    EXPECT_GT(opened, 0);
    // Follows the line through the link table to its order line and head in one row: prefix,
    // partner, price, text and received quantity. The 1 at the end comes from the second click.
    EXPECT_EQ(serverValue(QStringLiteral("select h.order_prefix || '|' || h.cus_id || '|' || o.order_price || '|' || "
                                         "o.memo || '|' || o.complete_quantity from supplier_order_alv a, "
                                         "supplier_order o, supplier_order_head h where a.witem_id = 126402 and "
                                         "o.supplier_order_id = a.supplier_order_id and h.supplier_order_head_id = "
                                         "o.supplier_order_head_id and h.supplier_order_head_id = %1")
                              .arg(opened)),
              QStringLiteral("ALR|3|20000|Fényezés|1"));
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from work_item where witem_id = 126402")), QStringLiteral("8"));
    // The refused line keeps its status 4 and has no link to a supplier order.
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id || '|' || (select count(*) from supplier_order_alv where "
                                         "witem_id = 126403) from work_item where witem_id = 126403")),
              QStringLiteral("4|0"));
}

// A subcontracted line is ordered only from the item list of an order at work opened to
// change: at another status, opened to view, or with the job list in focus the button stays
// away.
TEST_F(WorkformJobPageTest, SubcontractedWorkIsOrderedOnlyFromTheItemsOfAnOrderAtWork)
{
    login();
    // One way of opening an order and whether the button should then be offered. The first row is
    // the one that allows it; each other row changes a single condition.
    struct Case
    {
        int id, status;
        bool modify, jobListFocused, shown;
    };
    const QList<Case> cases = {{12946, 4, true, false, true},
                               {12946, 4, true, true, false},
                               {12957, 9, true, false, false},
                               {12938, 4, false, false, false}};
    for (int id : {12946, 12957, 12938}) {
        const int status = id == 12957 ? 9 : 4;
        seedWorkform(id, site(), status, {4}, id - 12000);
        serverSql(QStringLiteral(
                      "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                      "discount, tax_rate, item_no, wkstat_id) values (%1, %2, 4, 'Fényezés', 1, 20000, 0, "
                      "27, 2, 4)")
                      .arg(id * 10 + 2)
                      .arg(id * 10 + 1));
    }
    for (const Case &c : cases) {
        bool shown = !c.shown;
        QString caption;
        open(c.id, c.modify, [&](Tworkform_frm *w) {
            clickJob(w, 0);
            QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier,
                              w->g_jobitem->visualRect(w->g_jobitem->model()->index(1, 1)).center());
            // The item stays the current one while the focus returns to the jobs, so focus is the
            // one thing that differs from the first case.
            if (c.jobListFocused)
                clickJob(w, 0);
            shown = !w->btn_alvallakozo->isHidden() && w->btn_alvallakozo->isEnabled();
            caption = w->btn_alvallakozo->text();
        });
        // Without a window the start values would be compared, so the run stops here with the
        // order's id.
        ASSERT_TRUE(m_shown) << c.id;
        EXPECT_EQ(shown, c.shown) << c.id << " " << c.jobListFocused;
        // The line is the subcontracted one in every case.
        EXPECT_EQ(caption, QStringLiteral("Megrendelés alvállakozónak")) << c.id;
    }
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from supplier_order_alv where witem_id in (129462, 129572, "
                                 "129382)")),
              QStringLiteral("0"));
}

// Where the site norms by the recorded times, the jobs page writes a labour line of the
// current job from its chosen productive times; elsewhere it offers the catalogue's group
// norms and the group workers in their place.
TEST_F(WorkformJobPageTest, LabourComesFromTheJobsProductiveTimesOrTheCatalogueGroups)
{
    // Removes the row before writing it, so the switch can be set repeatedly without leaving two
    // rows. Off means that the row is absent.
    const auto flag = [](bool on) {
        serverSql(QStringLiteral("delete from system_params where code = 'labours_by_prodtyme'"));
        if (on)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                     "(12643, 100, 'labours_by_prodtyme', 'F', 'y')"));
    };
    // Takes the site setting away again even when an ASSERT ends the test early.
    const auto back = qScopeGuard([&] { flag(false); });
    flag(true);
    login();
    seedWorkform(12643, site(), 4, {4}, 43);
    // 1.5 and 0.5 hours by two workers; chosen together they should make one labour line of 2.
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values "
                             "(12643, 3, 126431, '2026-12-15 08:00:00', '2026-12-15 09:30:00', 1.5), (12644, 4, "
                             "126431, '2026-12-15 09:30:00', '2026-12-15 10:00:00', 0.5)"));
    QList<int> asked;
    TSlotOverride<TRepairOrderNeighbours::ShowJobProductiveTimesFn> times(
        TRepairOrderNeighbours::ShowJobProductiveTimesSlot(), [&](TJobProductiveTimes &t) {
            asked << t.jobId;
            t.chosen = {12643, 12644};
            return true;
        });
    struct {
        // All three start at the opposite of what is expected in this mode.
        bool timesShown = false, timesEnabled = false, groupsShown = true;
    } byTimes;
    open(12643, true, [&](Tworkform_frm *w) {
        // The jobs tab has to be in front, because isVisibleTo() is false for a button on a tab
        // page that is hidden.
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        clickJob(w, 0);
        byTimes.timesShown = w->b_prodtime->isVisibleTo(w);
        byTimes.timesEnabled = w->b_prodtime->isEnabled();
        // Joined with "or", so one of the two catalogue buttons showing is enough to fail the
        // check.
        byTimes.groupsShown = w->btn_group_norma->isVisibleTo(w) || w->btn_groupped_workers->isVisibleTo(w);
        QTest::mouseClick(w->b_prodtime, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(byTimes.timesShown);
    EXPECT_TRUE(byTimes.timesEnabled);
    EXPECT_FALSE(byTimes.groupsShown);
    EXPECT_EQ(asked, QList<int>{126431});
    // The seeded line is left out by its id. One line for the sum gives "2"; a line per worker
    // would give two numbers separated by a comma.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(quantity) from work_item where job_id = 126431 and "
                                         "witype_id = 2 and witem_id <> 126431")),
              QStringLiteral("2"));

    flag(false);
    // A new login follows the changed setting, as in the first half, before the window is opened
    // again.
    login();
    QList<int> workersAsked;
    TSlotOverride<TRepairOrderNeighbours::ShowWorkersToLabourFn> workers(
        TRepairOrderNeighbours::ShowWorkersToLabourSlot(),
        [&](QWidget *, int workOrderId, const QString &, const QString &) {
            workersAsked << workOrderId;
            return true;
        });
    struct {
        bool timesShown = true, groupsShown = false, groupsEnabled = false;
    } byCatalogue;
    open(12643, true, [&](Tworkform_frm *w) {
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        clickJob(w, 0);
        byCatalogue.timesShown = w->b_prodtime->isVisibleTo(w);
        // Joined with "and" here, since both catalogue buttons have to take the place of the
        // productive times.
        byCatalogue.groupsShown = w->btn_group_norma->isVisibleTo(w) && w->btn_groupped_workers->isVisibleTo(w);
        byCatalogue.groupsEnabled = w->btn_group_norma->isEnabled() && w->btn_groupped_workers->isEnabled();
        QTest::mouseClick(w->btn_groupped_workers, Qt::LeftButton);
    });
    EXPECT_FALSE(byCatalogue.timesShown);
    EXPECT_TRUE(byCatalogue.groupsShown);
    EXPECT_TRUE(byCatalogue.groupsEnabled);
    EXPECT_EQ(workersAsked, QList<int>{12643});
}

// The catalogue's group norms start from the repair order's labour category and, on the
// next call, from the one the user chose there last.
TEST_F(WorkformJobPageTest, TheGroupNormsStartFromTheCategoryChosenLast)
{
    login();
    seedWorkform(12644, site(), 4, {4}, 44);
    QList<int> started;
    bool enabled = false;
    open(12644, true, [&](Tworkform_frm *w) {
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        clickJob(w, 0);
        enabled = w->btn_group_norma->isEnabled();
        // Both passes run in the same open window, so the second one shows what the window
        // remembered from the first.
        for (int pass = 0; pass < 2; ++pass) {
            choosertest::OnModal<Tlabour_frm> catalogue([&, pass](Tlabour_frm *c) {
                ASSERT_NE(c->group, nullptr);
                // Read before anything is changed, so it is the category the catalogue opened
                // with.
                started << c->group->CategoryId();
                // The first pass chooses category 3 by its stored value, whatever its label; the
                // second leaves the box alone.
                if (pass == 0)
                    c->group->dcb_oradij->setCurrentIndex(c->group->dcb_oradij->findData(3));
                QTest::mouseClick(c->b_close, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_group_norma, Qt::LeftButton);
            EXPECT_TRUE(catalogue.answered()) << pass;
        }
    });
    ASSERT_TRUE(enabled);
    ASSERT_EQ(started.size(), 2);
    // If the order's own category were 3 already, the second check could not show that the choice
    // was remembered.
    EXPECT_NE(started.at(0), 3);
    EXPECT_EQ(started.at(1), 3);
}

// The action must be enabled by the kind of the line and by the state of its job. A part line
// covers the first condition and a labour line in a closed job the second.
TEST_F(WorkformJobPageTest, NormazOpensALabourLineInTheWorkItemEditor)
{
    login();
    seedWorkform(12641, site(), 4, {4}, 41);
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, price, "
                             "discount, tax_rate, item_no, wkstat_id) values (126412, 126411, 1, 1, 'Alkatrész', 1, "
                             "500, 0, 27, 2, 2)"));
    QList<int> edited;
    TSlotOverride<TPartsServices::EditJobWorkItemFn> editor(TPartsServices::EditJobWorkItemSlot(),
                                                            [&](TWorkItemEditRequest &request) {
                                                                edited << request.itemId;
                                                                return false;
                                                            });
    bool enabledOnPart = true;
    open(12641, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        for (int row : {0, 1}) {
            QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier,
                              w->g_jobitem->visualRect(w->g_jobitem->model()->index(row, 1)).center());
            if (row == 1)
                enabledOnPart = w->act_normaz->isEnabled();
            // Triggering a disabled action does nothing in Qt, so the part line must not add an id
            // to the list.
            w->act_normaz->trigger();
        }
    });
    EXPECT_EQ(edited, QList<int>{126411});
    EXPECT_FALSE(enabledOnPart);

    // A closed job's labour is not normed again.
    seedWorkform(12648, site(), 4, {9}, 48);
    bool enabledOnClosedJob = true;
    // Drops the id noted for the first order, so an empty list below speaks for the closed job
    // alone.
    edited.clear();
    open(12648, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_jobitem->visualRect(w->g_jobitem->model()->index(0, 1)).center());
        // Confirms that the line is labour, so the action can be disabled only on account of the
        // job's status 9 and not of the line's kind.
        ASSERT_EQ(WfField(w->q_jobitem, "WITYPE_ID").toInt(), 2);
        enabledOnClosedJob = w->act_normaz->isEnabled();
        w->act_normaz->trigger();
    });
    EXPECT_FALSE(enabledOnClosedJob);
    EXPECT_TRUE(edited.isEmpty());
}

// "Alkatrész kiadás" opens the parts issue of the repair order on its current job, the
// window's own lock standing for it.
TEST_F(WorkformJobPageTest, ThePartsIssueOpensForTheCurrentJobUnderTheWindowsLock)
{
    login();
    seedWorkform(12642, site(), 4, {4}, 42);
    TWorkformPartsMoveArgs seen;
    int calls = 0;
    TSlotOverride<TPartsServices::OpenWorkformPartsMoveFn> move(TPartsServices::OpenWorkformPartsMoveSlot(),
                                                               [&](TWorkformPartsMoveArgs &args) {
                                                                   ++calls;
                                                                   // Copied, because the checks run after the call has
                                                                   // ended.
                                                                   seen = args;
                                                                   return false;
                                                               });
    open(12642, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        ASSERT_TRUE(w->btn_workmove->isEnabled());
        QTest::mouseClick(w->btn_workmove, Qt::LeftButton);
    });
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(seen.workOrderId, 12642);
    EXPECT_EQ(seen.jobId, 126421);
    // The window already holds the lock on the order it has open, so the parts issue is told not
    // to count on taking one itself.
    EXPECT_TRUE(seen.alreadyLocked);
}

