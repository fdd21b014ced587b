// The repair order's head details against the reference server: every reception and Ford
// page control the advisor changes marks the head changed (so Close offers to save it),
// while the window filling them does not; the mirrored controls follow each other.

#include "workformfixture.h"

#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zgrid.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/texteditordialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QAbstractButton>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QTimeEdit>

using namespace workformtest;
using qiro::repairorder::WfDateTime;
using qiro::repairorder::WfHasDate;

namespace {

// Fixture for every suite of the page: the later suites are only aliases of it, so each test logs
// in, seeds an order of its own number with seedOrder() and passes a callback to open() that works
// on the window. What the callback finds is copied into locals and checked after open() returns.
class WorkformHeadMarksTest : public WorkformSuite
{
protected:
    // The suite's own set-up runs first, then the repair order module is registered, so it is
    // there before any test logs in or opens an order.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // A repair order of this case on a vehicle of its own, under the given prefix.
    void seedOrder(int id, const QString &prefix = QStringLiteral("MU"))
    {
        // The car takes the order's number as its key, and arg() fills every %1, so order 42801
        // gets car 42801 with the plate HM-42801. No two tests share a vehicle, and the row exists
        // before the order is pointed at it.
        serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner) values (%1, "
                                 "'HMARK%1ABCDEFGH', 'HM-%1', 2, 2)")
                      .arg(id));
        // The remainder keeps the last three digits of the order's number, 42809 giving 809, so it
        // differs between these orders as long as their last three digits do. The update handed
        // over as the last argument ties the order to the car above and to its advisor and prefix.
        seedWorkform(id, site(), 4, {4}, id % 1000,
                     QStringLiteral("update workform set car_id = %1, advisor = 3, export_type = 1, wkf_prefix = "
                                    "'%2' where wkf_id = %1")
                         .arg(id)
                         .arg(prefix));
    }

    // Changes the control as the advisor would: a box toggled with the space bar, a field
    // typed into, a list moved on by one entry. The names that do not mark the head are
    // returned.
    static QStringList unmarked(Tworkform_frm *w, const QStringList &names)
    {
        // Collects a line for each name that fails, so one run tells all the controls that miss
        // and not just the first. An empty list means that every name was found, could be operated
        // and marked the head.
        QStringList out;
        for (const QString &name : names) {
            // Looked up by object name, so a renamed or removed control is reported as missing
            // instead of being passed over.
            auto *control = w->findChild<QWidget *>(name);
            if (!control) {
                out << name + QStringLiteral(" (missing)");
                continue;
            }
            // The order's state may leave the control disabled, and a disabled widget takes no key
            // presses; here only the marking counts, not whether this order would allow the
            // change.
            control->setEnabled(true);
            // Cleared before each control: a mark left by the previous one would otherwise count
            // for this one too.
            w->State().baseDataChanged = false;
            if (auto *box = qobject_cast<QCheckBox *>(control)) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
                // A read-only field ignores typing, so both locks are lifted before the key is
                // sent: Qt's own read-only state here, and the soft one below where the field has
                // it.
                edit->setReadOnly(false);
                // TZControlBehavior is reached by a cast across from the line edit; a field that
                // does not carry it gives null and simply has no soft lock to lift.
                if (auto *z = dynamic_cast<TZControlBehavior *>(edit))
                    z->SetSoftDisabled(false);
                edit->setFocus();
                // With the whole text selected the 7 replaces it instead of being appended, so a
                // field that is already full still takes the key.
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("7"));
            } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
                combo->setFocus();
                // Steps to the next entry and from the last one back to the first: with three
                // entries index 1 becomes 2, and 2 becomes 0. An empty selection, index -1,
                // becomes 0. The list needs two entries to change once one is selected.
                combo->setCurrentIndex(combo->currentIndex() + 1 < combo->count() ? combo->currentIndex() + 1 : 0);
            } else if (auto *lookup = qobject_cast<TZDBLookupControl *>(control)) {
                // The new key must differ from the present one or nothing would change: 3 becomes
                // 4, and any other value, an empty one included, becomes 3.
                lookup->SetKeyValue(lookup->KeyValue().toInt() == 3 ? 4 : 3);
            } else {
                // A control of a kind this helper cannot operate is reported, so a new kind in the
                // lists has to get a branch here first.
                out << name + QStringLiteral(" (kind)");
                continue;
            }
            // Read straight after the change, so the head has to be marked by the control's own
            // signal and not later, at closing or saving.
            if (!w->State().baseDataChanged)
                out << name;
        }
        return out;
    }
};

// Every number shown on the base data page is named: the cell before it in its grid holds
// a visible caption (a label, or the box that the number belongs to).
TEST_F(WorkformHeadMarksTest, EveryNumberOfTheBaseDataIsNamed)
{
    login();
    seedOrder(42809);
    QStringList unnamed;
    int seen = 0;
    open(42809, true, [&](Tworkform_frm *w) {
        // The page has to be in front: the children of a tab page that is not current are hidden,
        // and the visibility test below would skip every number.
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        for (TZCustomNumEdit *e : w->ts_basedata->findChildren<TZCustomNumEdit *>()) {
            if (!e->isVisibleTo(w))
                continue;
            ++seen;
            QString caption;
            // Only the grid that is the parent's own layout is searched. A number in another kind
            // of layout, or in a layout nested inside the grid, gets -1 for its place, keeps an
            // empty caption and is listed as unnamed.
            auto *grid = qobject_cast<QGridLayout *>(e->parentWidget()->layout());
            const int at = grid ? grid->indexOf(e) : -1;
            if (at >= 0) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(at, &row, &column, &rows, &columns);
                // Walks left from the number's cell and passes over empty cells and hidden
                // widgets. With the number in column 3, a hidden box in column 2 and a label in
                // column 1, the label names it.
                for (int c = column - 1; c >= 0 && caption.isEmpty(); --c) {
                    QLayoutItem *item = grid->itemAtPosition(row, c);
                    QWidget *before = item ? item->widget() : nullptr;
                    if (!before || !before->isVisibleTo(w))
                        continue;
                    if (auto *l = qobject_cast<QLabel *>(before))
                        caption = l->text();
                    else if (auto *b = qobject_cast<QAbstractButton *>(before))
                        caption = b->text();
                    // The first visible widget to the left decides, whatever it is: a number
                    // standing right after another field gets no caption, even if a label stands
                    // further left.
                    break;
                }
            }
            if (caption.trimmed().isEmpty())
                unnamed << e->objectName();
        }
    });
    ASSERT_TRUE(m_shown);
    // Guards against passing on nothing: if no number were visible, the list of unnamed ones would
    // be empty as well.
    EXPECT_GT(seen, 5);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u',').toStdString();
}

TEST_F(WorkformHeadMarksTest, EveryReceptionControlTheAdvisorChangesMarksTheHead)
{
    login();
    seedOrder(42801);
    QStringList missed;
    // Starts as true, so the check below fails if the callback ends before the flag is read.
    bool markedByReading = true;
    open(42801, true, [&](Tworkform_frm *w) {
        // An ASSERT inside the callback returns from the callback only, and the test goes on after
        // open(). The locals therefore start with values that fail the checks wherever that is
        // possible.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // Read before unmarked() touches anything: at this point only the window filling its own
        // controls could have set the flag.
        markedByReading = w->State().baseDataChanged;
        missed = unmarked(w, {"chk_return_part",
                              "chk_hire_car",
                              "chk_supplyTo_home",
                              "e_demage",
                              "chk_elozetes_vizsgalat",
                              "chk_extra_guar",
                              "chk_ism_javitas",
                              "ce_kmno",
                              "ce_fuel_q",
                              "chk_plusjob",
                              "chk_vhc_licence",
                              "chk_servicebook",
                              "ce_engine_hours",
                              "e_overhead",
                              "dbc_responsible_worker",
                              "chk_waiter_indicator",
                              "chk_assistance_supply_0",
                              "chk_high_voltage",
                              "chk_ageing_discount",
                              "e_serv_int_vou_multiplayer",
                              "e_csere_rendszam",
                              "chk_pdi",
                              "chk_fenyezes",
                              "chk_jotallas",
                              "chk_meltanyossag",
                              "e_prev_partchange_km",
                              "e_parkplace"});
        // The last control changed leaves the head marked. The flag is taken back and No is set as
        // the answer to whatever is still asked, so closing the window neither waits for an answer
        // nor saves these changes.
        w->State().baseDataChanged = false;
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_FALSE(markedByReading) << "reading the order changes nothing";
    EXPECT_TRUE(missed.isEmpty()) << missed.join(u',').toStdString();
}

// A claim, approval or damage number longer than the order keeps is told and cut; the head
// is marked changed.
TEST_F(WorkformHeadMarksTest, ALongClaimNumberIsToldAndCut)
{
    login();
    seedOrder(42804);
    QStringList kept;
    QList<qsizetype> told;
    bool marked = false;
    open(42804, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // The same round for the claim, the approval and the damage number. Each is unlocked
        // first, since an order of this kind may keep them closed, and the flag is cleared so that
        // the mark comes from the paste.
        for (TZEdit *edit : {w->e_guarrequest, w->e_guarconfirm, w->e_demageno}) {
            edit->setEnabled(true);
            edit->setReadOnly(false);
            edit->SetSoftDisabled(false);
            w->State().baseDataChanged = false;
            edit->setFocus();
            edit->selectAll();
            // Messages are counted as a difference because the list keeps growing through the
            // test: one paste has to add exactly one, neither none nor one for each character.
            const qsizetype before = dialogs.messages().size();
            // Pasted: the whole number arrives at once.
            edit->insert(QStringLiteral("GAR-2026-0001-ABCDEFGHIJKLMNOPQRSTUV"));
            told << dialogs.messages().size() - before;
            kept << edit->text();
            marked = w->State().baseDataChanged;
        }
        w->State().baseDataChanged = false;
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(told, (QList<qsizetype>{1, 1, 1}));
    // The pasted number has 36 characters and the order keeps 30: the 14 of GAR-2026-0001- and the
    // 16 letters from A to P. The last six, QRSTUV, are cut.
    for (const QString &text : kept)
        EXPECT_EQ(text, QStringLiteral("GAR-2026-0001-ABCDEFGHIJKLMNOP"));
    EXPECT_TRUE(marked);
    EXPECT_TRUE(dialogs.messages().contains(
        qiro::repairorder::WfText(1012845, "A megadott szöveg hosszabb a megengedettnél, a vége levágásra kerül!")));
}

TEST_F(WorkformHeadMarksTest, EveryFordPageControlMarksTheHeadAndTheMirrorsFollow)
{
    login();
    // The prefix is set up as a Ford one before the order is seeded with it; the order's prefix is
    // what brings up the Ford pages checked below.
    seedFordPrefix(42802, QStringLiteral("FMK"));
    seedOrder(42802, QStringLiteral("FMK"));
    QStringList missed;
    QString confirmBase, confirmGuarantee, overheadBase;
    bool owsBase = false;
    open(42802, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // Without the Ford pages in front the rest would work on hidden controls, so the callback
        // stops here if they are not shown.
        ASSERT_TRUE(w->pg_ford_data->isVisible());
        // These are the Ford pages' own controls, most of them named like the reception's with _1
        // or _f added. Each has to mark the head by itself, whether or not its counterpart does.
        missed = unmarked(w, {"chk_return_part_1", "chk_hire_car_1", "chk_supplyTo_home_1",
                              "chk_elozetes_vizsgalat_1", "chk_ism_javitas_1", "ce_kmno_1",
                              "ce_fuel_q_1", "e_demageno_1", "chk_servicebook_1",
                              "chk_assistance_supply", "e_guarconfirm_1", "chk_vhc_licence_1",
                              "ce_engine_hours_1", "e_overhead_1", "chk_waiter_indicator_1",
                              "e_guarrequest_f", "e_guarconfirm_f", "chk_extra_guar_1",
                              "chk_ows_1"});
        // The repair approval typed on the guarantee page is the reception's too.
        w->pg_ford_data->setCurrentWidget(w->ts_guarantee);
        // The selection drops what the round above typed here, so the field ends up holding
        // exactly ENG-42802.
        w->e_guarconfirm_f->setFocus();
        w->e_guarconfirm_f->selectAll();
        QTest::keyClicks(w->e_guarconfirm_f, QStringLiteral("ENG-42802"));
        // Nothing is typed into these two fields: they are read to see that the approval arrived
        // on the reception page and on the other Ford page.
        confirmBase = w->e_guarconfirm->text();
        confirmGuarantee = w->e_guarconfirm_1->text();
        w->pg_ford_data->setCurrentWidget(w->ts_workformdata_ford);
        w->e_overhead_1->setFocus();
        w->e_overhead_1->selectAll();
        QTest::keyClicks(w->e_overhead_1, QStringLiteral("15"));
        overheadBase = w->e_overhead->text();
        w->chk_ows_1->setEnabled(true);
        // The starting state is remembered because the round above may have left the box either
        // way.
        const bool before = w->chk_ows->isChecked();
        w->chk_ows_1->setFocus();
        QTest::keyClick(w->chk_ows_1, Qt::Key_Space);
        // Both halves are needed: two boxes that never moved would also be equal, and a reception
        // box that changed could still differ from the Ford one. Starting unchecked, both must end
        // checked.
        owsBase = w->chk_ows->isChecked() != before && w->chk_ows->isChecked() == w->chk_ows_1->isChecked();
        w->State().baseDataChanged = false;
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(missed.isEmpty()) << missed.join(u',').toStdString();
    EXPECT_EQ(confirmBase, QStringLiteral("ENG-42802"));
    EXPECT_EQ(confirmGuarantee, QStringLiteral("ENG-42802"));
    // Only the beginning is compared, as the number field may write decimals or a unit after the
    // 15.
    EXPECT_TRUE(overheadBase.startsWith(QStringLiteral("15"))) << overheadBase.toStdString();
    EXPECT_TRUE(owsBase) << "the Ford page's OWS box sets the reception's";
}

} // namespace

namespace {

using WorkformPartKeyTest = WorkformHeadMarksTest;

// The main window's part search key on the invoices page: the current invoice line's
// article where it is a part line, an empty search on a labour line.
TEST_F(WorkformPartKeyTest, ThePartSearchKeyOnTheInvoicesPageTakesTheInvoicesPartLine)
{
    login();
    // Seeded directly, not through seedOrder(), because that one fixes the values at 4 where this
    // order needs 12. The 803 follows the same rule of the last three digits.
    seedWorkform(42803, site(), 12, {12}, 803);
    // The amounts agree with the two lines below: 4000 and 6000 make the net 10000, their taxes of
    // 1080 and 1620 make 2700, and together they give the 12700 to pay.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, wkf_id, to_pay, inv_value, wptype_id) values (42803, 1, 'MU', 2, "
                             "'MU-2026/42803', '2026-12-18 00:00:00', '2026-12-18 00:00:00', 42803, 12700, 10000, "
                             "1)"));
    // The two lines differ in what the key depends on: 42804 has an article, while 42805 has a
    // null art_id although its art_number is filled.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, "
                             "art_name, quantity, price, netto, tax_rate, tax_value) values (42804, 42803, 1, 1, "
                             "42804, 'T-OLAJ-42803', 'Olajszűrő', 1, 4000, 4000, 27, 1080), (42805, 42803, 1, 2, "
                             "null, 'L-42803', 'Munkadíj', 1, 6000, 6000, 27, 1620)"));
    // Set up before the window opens, so that both key presses inside the callback are caught; the
    // searches gather in its list in the order they were made.
    TPartSearchKey key(session.get(), dm.get());
    ASSERT_TRUE(key.ready());
    open(42803, false, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        // The invoice has to be the current one first, since the lines looked up next are those of
        // the current invoice. The line's invitem_id appears in that dataset as TEMP_ID.
        ASSERT_TRUE(w->q_invoices->Locate(QStringLiteral("INV_ID"), 42803, 0));
        ASSERT_TRUE(w->q_invitem->Locate(QStringLiteral("TEMP_ID"), 42804, 0))
            << "the invoice's lines are shown";
        w->gr_invitems->setFocus();
        TPartSearchKey::press(w->gr_invitems);
        ASSERT_TRUE(w->q_invitem->Locate(QStringLiteral("TEMP_ID"), 42805, 0));
        TPartSearchKey::press(w->gr_invitems);
    });
    ASSERT_TRUE(m_shown);
    // The labour line gives an empty search and not its own number L-42803: the key must not
    // search for a labour number among the parts, nor repeat the part searched before.
    EXPECT_EQ(key.searched, (QStringList{QStringLiteral("T-OLAJ-42803"), QString()}));
}

} // namespace

namespace {

using WorkformMemoEditorTest = WorkformHeadMarksTest;

// Alt+Down opens the large editor under the field's own caption: the damages field takes
// the text back on one line and marks the head, a memo tab's memo is named by its tab.
TEST_F(WorkformMemoEditorTest, AltDownEditsTheFieldUnderItsCaption)
{
    login();
    seedOrder(42806);
    QStringList titles;
    QString damages;
    bool marked = false;
    open(42806, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->State().baseDataChanged = false;
        {
            // The handler has to exist before the key is pressed: the editor is modal, so the key
            // press does not return until the handler has closed it. The block ends this handler
            // before the next one is set up.
            choosertest::OnModal<TfrmTextEditor> editor([&](TfrmTextEditor *e) {
                titles << e->windowTitle();
                // The line break is put in on purpose: the damages field holds a single line, so
                // the text has to come back with a space in its place.
                e->mData->setPlainText(QStringLiteral("Bal első sárvédő\nkarcos"));
                QTest::mouseClick(e->btnOk, Qt::LeftButton);
            });
            w->e_demage->setFocus();
            QTest::keyClick(w->e_demage, Qt::Key_Down, Qt::AltModifier);
            EXPECT_TRUE(editor.answered());
        }
        damages = w->e_demage->text();
        // Read before the second editor opens, so the mark can only come from the damages text.
        marked = w->State().baseDataChanged;
        {
            choosertest::OnModal<TfrmTextEditor> editor([&](TfrmTextEditor *e) {
                titles << e->windowTitle();
                // Cancelled, as only the title matters here; the memo keeps its text.
                QTest::mouseClick(e->btnCancel, Qt::LeftButton);
            });
            // The memo's tab is brought to the front first, because a memo on a hidden tab cannot
            // take the focus and the title is expected from this tab.
            w->Pagectrl_memo->setCurrentWidget(w->ts_service_memo);
            w->mServiceMemo->setFocus();
            QTest::keyClick(w->mServiceMemo, Qt::Key_Down, Qt::AltModifier);
            EXPECT_TRUE(editor.answered());
        }
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Sérülések"), QStringLiteral("Szervize megjegyzése")}));
    EXPECT_EQ(damages, QStringLiteral("Bal első sárvédő karcos"));
    EXPECT_TRUE(marked);
}

} // namespace

namespace {

using WorkformNewItemTest = WorkformHeadMarksTest;

// "New item" with the item list focused: only on a job ordered on the order (origin 3 or
// 4) that is still open, and never while the site keeps one job per order and the order
// has one.
TEST_F(WorkformNewItemTest, NewItemFollowsTheJobsOriginStatusAndTheOneJobSetting)
{
    // The first two orders are the ones that allow a new item. Origins 1 and 6 fail on the origin
    // and status 9 on the job being closed, while the last order would pass on both and is stopped
    // by the one-job setting alone.
    const struct
    {
        int id, origin, jobStatus;
        bool oneJob, enabled;
    } cases[] = {{42810, 3, 4, false, true}, {42811, 4, 8, false, true}, {42812, 1, 4, false, false},
                 {42813, 6, 4, false, false}, {42814, 3, 9, false, false}, {42815, 3, 4, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        if (c.oneJob)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                     "(42816, 100, 'workform_1_job', 'F', 'y')"));
        // The destructor runs at the end of each pass, also when an ASSERT leaves the test early,
        // so the setting of the last case cannot reach other tests. In the passes that insert no
        // row the delete finds nothing.
        struct TCleanUp
        {
            ~TCleanUp() { serverSql(QStringLiteral("delete from system_params where param_id = 42816")); }
        } cleanUp;
        login();
        seedOrder(c.id);
        // Written after seeding, which creates the job, and before the window opens and reads it.
        serverSql(QStringLiteral("update job set orign_id = %1, job_status = %2 where wkf_id = %3")
                      .arg(c.origin)
                      .arg(c.jobStatus)
                      .arg(c.id));
        // The item flag starts as true and the job flag as false, the opposite of what the
        // stopping cases and the allowing ones expect of them.
        bool onJobs = false, onItems = true;
        QString caption;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            // The one button serves both lists and follows the focus, so its state is read right
            // after each list takes it; the caption is read while the item list has it.
            w->g_job->setFocus();
            onJobs = w->btn_new->isEnabled();
            w->g_jobitem->setFocus();
            onItems = w->btn_new->isEnabled();
            caption = w->btn_new->text();
            dialogs.setDefaultAnswer(mrNo);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(onItems, c.enabled);
        EXPECT_EQ(onJobs, !c.oneJob) << "a new job, unless the order keeps its one job";
        EXPECT_EQ(caption, QStringLiteral("Új tétel"));
    }
}

} // namespace

namespace {

using WorkformOkLabelsTest = WorkformHeadMarksTest;

// A click on the vehicle's make, model, equipment, design or type caption, or on the
// head's make, saves the order as OK does; where OK may not be pressed it saves nothing.
TEST_F(WorkformOkLabelsTest, TheVehicleCaptionsSaveTheOrderAsOkDoes)
{
    login();
    seedOrder(42820);
    QStringList captions;
    int saves = 0;
    bool readOnlySaved = true, otherCaptionSaved = true;
    open(42820, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        ASSERT_TRUE(w->b_ok1->isEnabled());
        // The casts give the list one common type, since the fields are of different classes.
        // Their names do not tell the captions: TType, for one, stands beside Felszereltség.
        for (QWidget *field : {static_cast<QWidget *>(w->TBrand), static_cast<QWidget *>(w->TType),
                               static_cast<QWidget *>(w->TModel), static_cast<QWidget *>(w->TDesign),
                               static_cast<QWidget *>(w->dbc_fcj_model), static_cast<QWidget *>(w->e_show_brand)}) {
            QLabel *label = w->LabelOf(field);
            ASSERT_TRUE(label) << field->objectName().toStdString();
            captions << label->text();
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            // Called for its effect: it takes away the documents gathered so far, so the count
            // after the click holds only what that click saved.
            savedDocuments();
            QTest::mouseClick(label, Qt::LeftButton);
            saves += int(savedDocuments().size());
        }
        // Any other caption is only a caption.
        savedDocuments();
        QTest::mouseClick(w->LabelOf(w->eb_motorserial), Qt::LeftButton);
        otherCaptionSaved = !savedDocuments().isEmpty();
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    // One document for each of the six captions. The messages are printed on failure because a
    // refused save would have told its reason there.
    EXPECT_EQ(saves, 6) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(otherCaptionSaved);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Gyártmány"), QStringLiteral("Felszereltség"),
                                     QStringLiteral("Modell"), QStringLiteral("Kivitel"),
                                     QStringLiteral("FCJ jármű tipus"), QStringLiteral("Gyártmány")}));
    // The same order again, now opened only for viewing: the caption that saved it a moment ago
    // must do nothing.
    open(42820, false, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        savedDocuments();
        QTest::mouseClick(w->LabelOf(w->TModel), Qt::LeftButton);
        readOnlySaved = !savedDocuments().isEmpty();
    });
    EXPECT_FALSE(readOnlySaved) << "an order only viewed is not saved";
}

} // namespace

namespace {

using WorkformScheduleTest = WorkformHeadMarksTest;

// A changed arrival or completion is offered for saving, and the jobs' deadlines still
// decide the end of work: the arrival's day plus the largest deadline.
TEST_F(WorkformScheduleTest, AChangedDateKeepsTheEndOfWorkTheJobsDeadlinesGive)
{
    login();
    seedOrder(42830);
    serverSql(QStringLiteral("update workform set arrdate = '2026-12-15 08:00:00' where wkf_id = 42830"));
    // The half counts as half a day: the arrival's day, the 15th, plus 2 days and 0.5 gives the
    // 17th at 12:00. The arrival's hour, 08:00, does not enter into it.
    serverSql(QStringLiteral("update job set deadline_days = 2, deadline_hours = 0.5 where wkf_id = 42830"));
    QDateTime opened, afterCompletion, afterArrival;
    bool flagged = false;
    open(42830, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        opened = WfDateTime(w->de_closedate, w->dtp_closedate);
        // Cleared after the opening value is read, so that only the change of the completion date
        // can set it.
        w->State().unsavedDateChange = false;
        // A date far from the computed one, so it would be plain to see if it stayed. The flag
        // must be set, yet the jobs' deadlines put the 17th of December back.
        w->de_closedate->SetDate(qiro::ToDateTime(QDate(2027, 1, 10)));
        afterCompletion = WfDateTime(w->de_closedate, w->dtp_closedate);
        flagged = w->State().unsavedDateChange;
        // Moving the arrival by five days moves the end by five: the 20th plus two and a half days
        // is the 22nd at 12:00.
        w->de_car_arrived->SetDate(qiro::ToDateTime(QDate(2026, 12, 20)));
        afterArrival = WfDateTime(w->de_closedate, w->dtp_closedate);
        w->State().unsavedDateChange = false;
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(opened, QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    EXPECT_TRUE(flagged);
    EXPECT_EQ(afterCompletion, QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    EXPECT_EQ(afterArrival, QDateTime(QDate(2026, 12, 22), QTime(12, 0))) << "the end follows the arrival";
}

} // namespace

namespace {

using WorkformMemoTabsTest = WorkformHeadMarksTest;

// The red pixels painted in the tab of that index.
int redPixelsOfTab(QTabBar *tabs, int index)
{
    // The bar is painted into an image and judged by its pixels, as the colour is applied in
    // drawing. The tab's rectangle is cut to the image, since a tab may reach beyond the bar and
    // reading a pixel outside is an error.
    const QImage image = tabs->grab().toImage();
    const QRect area = tabs->tabRect(index).intersected(image.rect());
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A strong red only: (255, 0, 0) counts, while a dark (128, 0, 0) or a pale (200, 100,
            // 100) does not, so a greyish or softened edge of a letter is left out.
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    return red;
}

// A memo tab is drawn with its caption in red while its memo holds text.
TEST_F(WorkformMemoTabsTest, TheTabOfAMemoWithTextIsDrawnHighlighted)
{
    login();
    seedOrder(42840);
    // No count of pixels can be -1, so a value never read fails both the checks for zero and those
    // for more than zero.
    int complaintBefore = -1, complaintAfter = -1, serviceBefore = -1, serviceAfter = -1;
    open(42840, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        QTabBar *tabs = w->Pagectrl_memo->tabBar();
        // Tab 0 is the customer's memo and tab 1 the service's. The order comes with the first
        // filled and the second empty, so the test turns both around and sees the colour both go
        // and appear.
        complaintBefore = redPixelsOfTab(tabs, 0);
        serviceBefore = redPixelsOfTab(tabs, 1);
        w->mCustomerMemo->setFocus();
        w->mCustomerMemo->selectAll();
        QTest::keyClick(w->mCustomerMemo, Qt::Key_Delete);
        w->Pagectrl_memo->setCurrentWidget(w->ts_service_memo);
        w->mServiceMemo->setFocus();
        QTest::keyClicks(w->mServiceMemo, QStringLiteral("Fekfolyadek csere"));
        complaintAfter = redPixelsOfTab(tabs, 0);
        serviceAfter = redPixelsOfTab(tabs, 1);
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_GT(complaintBefore, 0) << "the order came with a complaint";
    EXPECT_EQ(serviceBefore, 0);
    EXPECT_EQ(complaintAfter, 0) << "the complaint was cleared";
    EXPECT_GT(serviceAfter, 0);
}

} // namespace

namespace {

using WorkformOtherDataAnswersTest = WorkformHeadMarksTest;

// A box or choice pressed from the keyboard: where the mouse lands on a wide one is the
// layout's.
void pressKey(QWidget *button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

// The satisfaction answers as the other data send them ("Nem" an empty text, "No answer"
// "n"), and the odometer sending choice written where the site sends odometers.
TEST_F(WorkformOtherDataAnswersTest, TheAnswersAndTheOdometerChoiceAsSent)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values "
                             "('RPZV_EHISTORY_INTERFACE_NAME', 'rpc')"));
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                             "'disable_rpzv_send_wkf_odometer')"));
    // Stands outside the loop, so the interface and the right hold for both orders and are taken
    // back once, after the last or at an early return.
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from installed_interface where name = 'RPZV_EHISTORY_INTERFACE_NAME'"));
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = "
                                     "'disable_rpzv_send_wkf_odometer'"));
        }
    } cleanUp;
    // The answer and odometer numbers are button positions. The first order sends an empty text
    // for the answer at 1 and stores y for choice 0; the second sends n for the answer at 2 and
    // stores nothing for choice 1, which serverValue() gives as <null>.
    const struct
    {
        int id, answer, odometer;
        const char *satisfied, *stored;
    } cases[] = {{42850, 1, 0, "", "y"}, {42851, 2, 1, "n", "<null>"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        login();
        seedOrder(c.id);
        bool choiceShown = false;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_marketing);
            choiceShown = w->rgp_disable_rpzv_send_wkf_odometer->isVisible();
            // The call-back is checked first, because the satisfaction answer belongs to it:
            // taking the check away clears the answer, as the next test shows.
            pressKey(w->cb_cus_callbacked);
            ASSERT_TRUE(w->cb_cus_callbacked->isChecked());
            pressKey(w->rgrp_cus_satisfied->Buttons().at(c.answer));
            ASSERT_EQ(w->rgrp_cus_satisfied->ItemIndex(), c.answer);
            pressKey(w->rgp_disable_rpzv_send_wkf_odometer->Buttons().at(c.odometer));
            savedDocuments();
            QTest::mouseClick(w->b_ok_OtherData, Qt::LeftButton);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_TRUE(choiceShown);
        const QList<QJsonObject> docs = savedDocuments();
        ASSERT_EQ(docs.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(docs.first().value(QStringLiteral("customer_satisfied")).toString(),
                  QString::fromLatin1(c.satisfied));
        // A missing key would also read as an empty text above, so the first order's empty answer
        // proves something only together with this check that the key was sent.
        EXPECT_TRUE(docs.first().contains(QStringLiteral("customer_satisfied")));
        // The odometer choice is read from the order's row and not from the document, so it has to
        // have been written by the time the save is done.
        EXPECT_EQ(serverValue(QStringLiteral("select disable_rpzv_send_wkf_odometer from workform where wkf_id = %1")
                                  .arg(c.id)),
                  QString::fromLatin1(c.stored));
    }
}

// Unchecking the call-back takes the answer and the date back, and the invoice note goes
// with them.
TEST_F(WorkformOtherDataAnswersTest, UncheckingTheCallBackClearsTheAnswerTheDateAndTheNote)
{
    login();
    seedOrder(42852);
    bool noteOff = false, dateGone = false;
    int answer = 0;
    // Starts with a text, so an early return from the callback cannot pass for a cleared note.
    QString note = QStringLiteral("-");
    open(42852, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_marketing);
        pressKey(w->cb_cus_callbacked);
        pressKey(w->rgrp_cus_satisfied->Buttons().at(0));
        ASSERT_EQ(w->rgrp_cus_satisfied->ItemIndex(), 0);
        w->m_user_notes->setFocus();
        QTest::keyClicks(w->m_user_notes, QStringLiteral("Visszahivva"));
        // Makes sure there is a note to lose: if the typing had been refused, the empty note at
        // the end would prove nothing.
        ASSERT_FALSE(w->m_user_notes->toPlainText().isEmpty());
        // The second press on the same box unchecks it; the answer, the date and the note are read
        // right after, without saving.
        pressKey(w->cb_cus_callbacked);
        answer = w->rgrp_cus_satisfied->ItemIndex();
        dateGone = !WfHasDate(w->de_callback_date);
        noteOff = w->m_user_notes->SoftDisabled();
        note = w->m_user_notes->toPlainText();
    });
    ASSERT_TRUE(m_shown);
    // No button is selected. The answer chosen before was at position 0, so a reset to 0 would not
    // count as cleared.
    EXPECT_EQ(answer, -1);
    EXPECT_TRUE(dateGone);
    EXPECT_TRUE(noteOff);
    EXPECT_TRUE(note.isEmpty()) << note.toStdString();
}

} // namespace

namespace {

using WorkformXentryMarkTest = WorkformHeadMarksTest;

// Reading the jobs again asks the diagnostic system's interface whether the order waits
// for its synchronisation; the button shows it.
TEST_F(WorkformXentryMarkTest, TheJobsReadAgainShowWhetherTheOrderWaitsForItsSynchronisation)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesXentryDmsInterface', "
                             "'get_need_sync')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesXentryDmsInterface'"));
        }
    } cleanUp;
    login();
    seedOrder(42860);
    // With this identifier on the order the XENTRY panel is expected to be visible, which the
    // callback checks first.
    serverSql(QStringLiteral("update workform set xentry_id = 'X-42860' where wkf_id = 42860"));
    bool waiting = false, done = true;
    int asked = 0;
    open(42860, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_TRUE(w->p_xentry->isVisible());
        // The synchronisation button as a Mercedes order with XENTRY documents shows it.
        w->b_start_EPC->show();
        // Empties the record of requests, so what the opening of the window asked is not counted
        // among the two questions below.
        s_server->requests(true);
        // Changed on the server behind the open window: the window can learn of it only by asking
        // again, which reading the jobs does.
        serverSql(QStringLiteral("update workform set need_sync = 'y' where wkf_id = 42860"));
        w->RefreshWorkformJobs(QVariant(), false, false, true);
        // Bold type is the mark of a waiting order. It is read after each of the two readings, so
        // it has to be taken off again as well as put on.
        waiting = w->b_start_EPC->font().bold();
        serverSql(QStringLiteral("update workform set need_sync = null where wkf_id = 42860"));
        w->RefreshWorkformJobs(QVariant(), false, false, true);
        done = w->b_start_EPC->font().bold();
        asked = int(qiro::test::paramsOf(s_server->requests(true),
                                         QStringLiteral("MercedesXentryDmsInterface.get_need_sync"))
                        .size());
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(done);
}

} // namespace

namespace {

using WorkformJobsReadTest = WorkformHeadMarksTest;

// Jobs read again while the warranty page is in front are shown on the jobs page.
TEST_F(WorkformJobsReadTest, JobsReadAgainOnTheWarrantyPageShowTheJobsPage)
{
    login();
    seedOrder(42870);
    // The pages are kept as plain pointers and only compared after the window has closed; nothing
    // may be called through them there.
    QWidget *before = nullptr, *after = nullptr, *guarantee = nullptr, *jobs = nullptr;
    open(42870, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The warranty page as an order claimed from the maker shows it.
        w->PageControl1->setTabVisible(w->PageControl1->indexOf(w->ts_guar), true);
        w->PageControl1->setCurrentWidget(w->ts_guar);
        // Shows that the warranty page really was in front. Had the tab stayed hidden, the jobs
        // page could have been the current one all along and the last check would pass without any
        // switch.
        before = w->PageControl1->currentWidget();
        w->RefreshWorkformJobs(QVariant(), false, false, true);
        after = w->PageControl1->currentWidget();
        guarantee = w->ts_guar;
        jobs = w->ts_jobs;
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(before, guarantee);
    EXPECT_EQ(after, jobs);
}

} // namespace
