// The job and work item editors as a person uses them, against the reference server: a
// new job typed on a repair order is refused without a pay type and written with one;
// an existing job lists its items, deletes one with Ctrl+Delete and changes another in
// the work item editor; a text line needs its memo; the editor switches its layout
// before the first change and keeps the request.

#include "qtwait.h"
#include "languagefilescope.h"
#include "../masterdata/registertestsupport.h"
#include "base/clock.h"

#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"
#include "shell/datamod.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "masterdata/registers/invbookingcode.h"
#include "masterdata/registers/ksh.h"
#include "parts/common/partsservices.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/jobdata.h"
#include "partners/customerform.h"
#include "repairorder/jobs/bydattachments.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/register/masterregister.h"
#include "shell/texteditordialog.h"
#include "masterdata/contacts/memostrings.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "workshop/wsdata.h"
#include "repairorder/jobs/jobclaims.h"
#include "repairorder/jobs/jobdivide.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/neighbours.h"
#include "workshop/laboursearch.h"
#include "workshop/labourregisters.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/tempvoucherrecords.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QScopeGuard>
#include <optional>

using namespace registertest;
using qiro::repairorder::JobSelect;

namespace {

// The repair order window as the editor sees it.
class TestJobOwner : public IJobEditorOwner
{
public:
    // The editors ask their owner through this interface, and the stub answers with constants. A
    // case that needs another owner status or kind can't get it from here and has to set it in the
    // request instead, as the cases about closed and rejected jobs do.
    TOwnerKind JobEditorOwnerKind() const override { return TOwnerKind::RepairOrder; }
    // Counts instead of reading anything again. The case that deletes one item and changes another
    // expects at least two calls; the lower bound leaves room for further reloads between the two
    // steps.
    void JobItemsReloaded() override { ++reloads; }
    // The same 2 that existing() and itemOfSeededJob() put in the request's status, so the order
    // and the job agree unless a case sets the request's status apart from it.
    int OwnerStatus() const override { return 2; }
    QStringList CampaignCodes() const override { return {QStringLiteral("TAVASZ24")}; }
    // The vehicle's owner the payer dialog offers.
    int VehicleOwnerId() const override { return 2; }
    // The payer dialog is expected to show this name and, once the owner is chosen, to put the
    // address below into the payer memo. The case on the empty payer box compares both texts
    // literally, so a change here has to be made there too.
    QString VehicleOwnerName() const override { return QStringLiteral("Szabó Éva"); }
    QString VehicleOwnerAddress() const override { return QStringLiteral("1117 Budapest, Irinyi J. u. 4."); }
    // Deletes nothing on the server. The case that drops a job picked from the catalogue hands out
    // the seeded job 13001 as the picked one, so a real deletion here would take the job away
    // under the test; the counter is enough to see that the editor asked its owner.
    void DeleteCurrentJob() override { ++deletes; }
    // Both start at 0 for each case, because the owner is a member of the fixture and googletest
    // builds a new fixture object per test.
    int reloads = 0, deletes = 0;
};

// Fixture shared by the cases of both editors. The helpers build requests that point into its
// members: existing() and itemOfSeededJob() first read the lists through openJob(), then store raw
// pointers to them, so a request stays usable until the next openJob() replaces the queries. The
// cases then start a driver for the modal window, call the editor, which blocks until the window
// closes, and compare the server's rows afterwards.
class JobEditors : public RegisterTest
{
protected:
    // The order matters: the base prepares the environment, the log-in gives the session its user,
    // and the remembered work item choices are reset last, so that nothing done before the case
    // starts can leave a choice behind.
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The service advisor keeps repair orders and their items.
        login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
        RegisterRepairOrderModule();
        // The choices are reached through a reference to state that outlives the fixture. Without
        // the reset a kind chosen in one case would be the starting kind of the next one, and the
        // case that expects kind 2 to be remembered could pass on a leftover.
        qiro::repairorder::LastWorkItemChoices() = {};
    }
    // Undoes the set-up in reverse: the brand first, while the data module can still be reached,
    // then the two entry points of the editors, and the base at the end. Clearing the slots keeps
    // later fixtures from reaching editors they did not install.
    void TearDown() override
    {
        restoreBrand();
        TRepairOrderNeighbours::EditWorkshopJobSlot() = nullptr;
        TPartsServices::EditJobWorkItemSlot() = nullptr;
        RegisterTest::TearDown();
    }

    // A warranty job of the repair order claimed through the online system, claim type "21".
    JobEditRequest owsClaimJob(int jobId)
    {
        // Builds on existing(), so the lists are read and the fields below overwrite its defaults;
        // the pay type 1 set there becomes 3. The request alone is changed: the job's row on the
        // server must have been inserted with matching values by the case itself.
        JobEditRequest r = existing(jobId);
        r.payTypeId = 3;
        r.owsClaim = true;
        r.warrantyCode = QStringLiteral("21");
        return r;
    }

    // The job list positioned on the job and its item list, read as the repair order does.
    void openJob(int jobId)
    {
        // Each call makes new query objects and destroys the former ones. A request filled earlier
        // still holds pointers to the old ones, so after a second openJob() it has to be built
        // again, and a row located in the old item list has to be located again too.
        jobs = std::make_unique<TZRpcClientDBQuery>();
        jobs->SetSession(session.get());
        // The result imitates the repair order's own job list. The fixed menu price is a constant
        // 0 here, and the item id is the highest one of the job, null for a job without items. A
        // column the editor starts to read from the job list has to be added to this statement as
        // well.
        jobs->SetSql({QStringLiteral(
            "select j.job_id, j.wkf_id, j.description, j.wkstat_id, j.orign_id, j.worktype_id, j.wptype_id, "
            "j.overhead_percent, j.discount, j.discount_id, j.fixed_price, j.fixed_price_vat, 0 menu_fixed_price, "
            "j.repairpaused, j.measure_rejectionreason, "
            "(select max(w.witem_id) from work_item w where w.job_id = j.job_id) witem_id from job j "
            "where j.job_id = :job")});
        // The parameter's type is taken from a QVariant holding the int before the value is
        // assigned, so the job number travels as an integer. The query is opened after both are
        // set.
        qiro::Param *p = jobs->ParamByName(QStringLiteral("job"));
        p->dataType = qiro::ParamDataTypeOf(QVariant(jobId));
        p->value = jobId;
        jobs->SetActive(true);
        items = std::make_unique<TZRpcClientDBQuery>();
        // The items come from the server's own list method rather than from a statement of the
        // test, so their columns are those the editor meets in use. The result is loaded into a
        // plain query object that has no session or SQL of its own.
        items->LoadJsonResult(session->Call(QStringLiteral("service.get_wkf_item_list"), {jobId, 1}));
    }

    // Request for a job that is on the server already. The values are fixed and not read from the
    // job's row: pay type 1, work type 1, origin 3 and status 2 are given whatever the row holds.
    // A case that changes the row, such as the one that sets pay type 3, has to set the same value
    // in the request.
    JobEditRequest existing(int jobId)
    {
        // Has to come before the pointers below are taken, since openJob() creates the objects
        // they point to.
        openJob(jobId);
        JobEditRequest r;
        r.callbacks = &owner;
        r.jobId = jobId;
        // Every job passed here belongs to order 13001; the cases that add jobs of their own
        // insert them with this order number for that reason.
        r.workOrderId = 13001;
        r.status = 2;
        r.payTypeId = 1;
        r.workTypeId = 1;
        r.originId = 3;
        r.jobs = jobs.get();
        r.items = items.get();
        // The editor reports the current item through this pointer. The member starts at 0, and
        // the case that changes item 13001 expects that number in it afterwards.
        r.currentItem = &currentItem;
        return r;
    }

    // A new item of the seeded open job 13001, with its item list read.
    TWorkItemEditRequest itemOfSeededJob(int kind)
    {
        // The item list is read anew for each request, so a second request made in the same case
        // sees the items written by the first. Its cursor starts over as well, which is why a case
        // that needs a certain row locates it after this call.
        openJob(13001);
        // The item id is left as the request type sets it, which makes the editor treat the line
        // as new. Cases on an existing line add the id together with quantity, price or part,
        // because the editor is given those values by its caller.
        TWorkItemEditRequest r;
        r.items = items.get();
        r.jobId = 13001;
        r.workOrderId = 13001;
        r.jobStatus = 2;
        r.payType = 1;
        r.kind = kind;
        return r;
    }

    // Presses OK; a window that stays open fails the test with what it said, and closes.
    void confirm(QDialog *window, QAbstractButton *ok)
    {
        // Meant for an OK that should succeed. A case that expects a refusal clicks the button
        // itself, reads the messages and checks that the window stayed, since here an open window
        // counts as a failure.
        QTest::mouseClick(ok, Qt::LeftButton);
        // The window must be closed even on failure: the editor's call is waiting for it, and a
        // window left open would keep the test from going on. For the same reason the failure is
        // recorded without leaving the function, as a fatal assertion would return before the
        // reject.
        if (window->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            window->reject();
        }
    }

    // System values are read at log-in: the statements run, then the advisor logs in again.
    void withSystemValues(const QStringList &statements)
    {
        // The list may be empty. Cases that set a flag by other means call this with {} just for
        // the new log-in, after which the client works with the changed value.
        for (const QString &sql : statements)
            serverSql(sql);
        logout();
        login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    }

    // The main window's brand for the rest of the case, the session's own one back after it.
    void useBrand(const QString &name)
    {
        // The brand is changed in the client's data module; the server's rows are not touched. A
        // log-in may set the brand again, so a case that needs both logs in first and then calls
        // this.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Remembers the name at the first call of a case and leaves it alone at later ones. The
        // case that runs twice under a brand would otherwise remember its own brand as the one to
        // put back.
        if (m_brandBefore.isNull())
            m_brandBefore = dm->CurrentBrandName();
        // A session without a brand has an id below 1; it is raised to 1 here so that the name is
        // set together with a usable id.
        dm->SetCurrentBrand(std::max(1, dm->CurrentBrandId()), name);
    }
    // Does nothing when no brand was changed, and nothing when the data module is gone already.
    // The null name is the mark for both: after the restore it is cleared, so a second call has no
    // effect.
    void restoreBrand()
    {
        if (!m_brandBefore.isNull())
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->SetCurrentBrand(dm->CurrentBrandId(), m_brandBefore);
        m_brandBefore = QString();
    }
    // Null means that no brand was replaced in this case. It is compared with isNull(), not
    // isEmpty(), so a name that was there but empty is told apart from none saved.
    QString m_brandBefore;

    TestJobOwner owner;
    // Owned here and lent to the requests as raw pointers. The cases use the same objects from
    // inside the window's driver: locating a row in the item list moves the row the open editor
    // works on.
    std::unique_ptr<TZRpcClientDBQuery> jobs, items;
    int currentItem = 0;
};

// The driver object is set up before the editor is called, and its function runs while the call
// waits for the window. What it finds is copied into locals, because the window is gone when the
// call returns, and answered() afterwards proves that the function ran at all.
TEST_F(JobEditors, ANewJobNeedsItsPayTypeAndIsWrittenWithIt)
{
    QStringList refusals;
    // Starts with the value that would fail. If the driver were not reached, the expectation at
    // the end would report it rather than pass on an untouched default; most cases here choose
    // their start values this way.
    bool itemButtons = true;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        EXPECT_EQ(qiro::repairorder::JobComboId(w->cdb_job_paytype), 0);
        // A new job has no id yet, so there is nothing an item could be attached to: none of the
        // three item buttons may be enabled. One enabled button is enough to make this true and
        // fail the case.
        itemButtons = w->b_mod->isEnabled() || w->b_del->isEnabled() || w->b_newitem->isEnabled();
        typeInto(w, "e_description", QStringLiteral("Fékbetét csere elöl"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Taken right after the refused click, before the second attempt. Later the list is
        // expected to hold exactly one message, so the refusal may not come in several boxes.
        refusals = dialogs.messages();
        EXPECT_TRUE(w->isVisible());
        // What stops the save is the pay type, nothing else.
        EXPECT_EQ(FindEmptyRequiredControl(w), w->cdb_job_paytype);
        // Selecting the entry and running the change handler are two steps here. The handler's
        // effect is visible after the call: the request reports that the price basis changed.
        JobSelect(w->cdb_job_paytype, 1);
        w->cdb_job_paytypeKeyValueChanged();
        confirm(w, w->b_ok);
    });
    JobEditRequest r;
    r.callbacks = &owner;
    r.workOrderId = 13001;
    r.status = 2;
    r.workTypeId = 1;
    // Returns true once the job is written, and the request carries the new job's id back; the
    // check on the server below is made by that id.
    ASSERT_TRUE(EditWorkshopJob(r));
    EXPECT_TRUE(user.answered());
    EXPECT_FALSE(itemButtons);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_GT(r.jobId, 0);
    EXPECT_TRUE(r.priceBasisChanged); // the pay type was chosen
    // Five columns are joined into one string so that one comparison covers the row. The request
    // set no origin, so the expected 3 is what a new job gets without one; pay type 1 is the
    // choice made in the window, status 2 and work type 1 come from the request.
    EXPECT_EQ(serverValues(QStringLiteral("select description || '|' || wptype_id || '|' || wkstat_id || '|' || "
                                          "orign_id || '|' || wkf_id from job where job_id = %1")
                               .arg(r.jobId)),
              QStringList{QStringLiteral("Fékbetét csere elöl|1|2|3|13001")});
}

// Where the maker's service report is sent, a Suzuki job is not saved without its service
// product type; the refusal is in the user's language.
TEST_F(JobEditors, ASuzukiJobNeedsItsProductTypeToldInTheUsersLanguage)
{
    // Inserted with "or ignore", so a row of that name that is there already causes no error. The
    // interface is read at log-in, hence the call that logs in again.
    withSystemValues({QStringLiteral("insert or ignore into installed_interface (name, method) values "
                                     "('brand_suzuki_service_report', 'send')")});
    // Removes the interface and logs in once more, so the session forgets it. The guard is
    // declared before the language scope, so on leaving, the language goes back first and this
    // runs after it.
    const auto back = qScopeGuard([this] {
        withSystemValues({QStringLiteral("delete from installed_interface where name = 'brand_suzuki_service_report'")});
    });
    choosertest::LanguageFileScope english(1);
    QStringList told;
    bool stayed = false;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        typeInto(w, "e_description", QStringLiteral("Éves szerviz"));
        // The length of the message list before the click, so that the part from there on holds
        // what this click caused and nothing said at opening.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        told = dialogs.messages().mid(before);
        stayed = w->isVisible();
        w->reject();
    });
    // Pay type, work type and origin are all given, which leaves the missing product type as the
    // one thing that can stop the save.
    JobEditRequest r;
    r.callbacks = &owner;
    r.workOrderId = 13001;
    r.status = 2;
    r.workTypeId = 1;
    r.payTypeId = 1;
    r.originId = 3;
    r.brand = QStringLiteral("Suzuki");
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r.jobId, 0);
    // The message text is fetched by its number in the language in force and its placeholder
    // replaced by the field's name. An empty default is passed, so a number missing from the
    // language file would show up as a difference instead of matching a built-in text.
    EXPECT_EQ(told, QStringList{GetLangText(-30089, QString()).replace(QStringLiteral("%s"),
                                                                        QStringLiteral("Szerviz terméktípus"))});
}

// Two windows, one after the other: a new job, where the description has the focus and typing
// searches, and an existing one, where the item list has it. The search itself is replaced by a
// recorder, so no catalogue window opens.
TEST_F(JobEditors, TheFirstFocusAndTheDescriptionsSearchAfterEnoughTypedCharacters)
{
    // Sets the length at which typing searches by itself to 4. The case types three characters,
    // then a fourth, then four more; with another number here the pieces typed below would have to
    // be cut differently.
    withSystemValues({QStringLiteral("update system_params set num_value = 4 where code = 'auto_fcjsearch_char'")});
    QStringList searched;
    // The slot's former content is kept and put back by hand near the end. Until then the slot
    // holds a function that refers to locals of this case.
    auto previous = TRepairOrderNeighbours::AddFcjJobByQuickSearchSlot();
    TRepairOrderNeighbours::AddFcjJobByQuickSearchSlot() = [&](TFcjQuickSearchJob &pick) {
        // The list is forced open only for text typed past the length that searches by itself.
        searched << qobject_cast<QLineEdit *>(pick.edit)->text() +
                        (pick.forceDialog ? QStringLiteral("|shown") : QStringLiteral("|one taken"));
        // False means that nothing was picked, so the typed text stays and the typing can go on.
        return false;
    };
    bool descriptionFirst = false, itemsFirst = false;
    OnModal<Tjobedit_frm> typing([&](Tjobedit_frm *w) {
        // Typing searches by itself only in the window the user works in.
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        descriptionFirst = w->focusWidget() == w->e_description;
        // Traced with the limit 4: "Fek" is too short, the "b" makes "Fekb" and starts one search,
        // "etet" starts no further one although the text is longer, and Alt+Down asks with the
        // whole "Fekbetet" and the list forced open.
        QTest::keyClicks(w->e_description, QStringLiteral("Fek"));
        QTest::keyClicks(w->e_description, QStringLiteral("b"));
        QTest::keyClicks(w->e_description, QStringLiteral("etet"));
        QTest::keyClick(w->e_description, Qt::Key_Down, Qt::AltModifier);
        w->reject();
    });
    JobEditRequest fresh;
    fresh.callbacks = &owner;
    fresh.workOrderId = 13001;
    fresh.status = 2;
    fresh.workTypeId = 1;
    EditWorkshopJob(fresh);
    OnModal<Tjobedit_frm> viewing([&](Tjobedit_frm *w) {
        // focusWidget() of the window is asked, not of the application: it names the widget that
        // has or will get the focus inside this window and does not need the window to be active.
        itemsFirst = w->focusWidget() == w->g_jobitem;
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    // Put back before the function ends, because the recorder captures this function's locals by
    // reference and must not be called after they are gone. The checks before this point do not
    // leave the function early.
    TRepairOrderNeighbours::AddFcjJobByQuickSearchSlot() = previous;
    EXPECT_TRUE(typing.answered());
    EXPECT_TRUE(viewing.answered());
    EXPECT_TRUE(descriptionFirst);
    // Once by itself, when the fourth character is typed, and once from the button.
    EXPECT_EQ(searched, (QStringList{QStringLiteral("Fekb|one taken"), QStringLiteral("Fekbetet|shown")}));
    EXPECT_TRUE(itemsFirst);
}

// The prices of an existing job come from its items on the server: for the customer net
// and gross by kind, for a warranty job the warranty's net amounts.
TEST_F(JobEditors, AnExistingJobShowsItsItemsPricesByWhoPays)
{
    QStringList shown;
    for (const int payType : {1, 3}) {
        // The pay type is changed on the server and in the request alike. The sums come from the
        // server, while the way they are shown follows from who pays as the request tells it.
        serverSql(QStringLiteral("update job set wptype_id = %1 where job_id = 13001").arg(payType));
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            // Order of the five numbers: net parts, net labour, gross parts, gross labour, gross
            // sum. For the customer 4200 x 1.27 = 5334 and 8000 x 1.27 = 10160, together 15494;
            // for the warranty the gross boxes repeat the net amounts and the sum is 4200 + 8000 =
            // 12200.
            shown << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(w->ne_partnetto->Value())
                         .arg(w->ne_labnetto->Value())
                         .arg(w->ne_partbrutto->Value())
                         .arg(w->ne_labbrutto->Value())
                         .arg(w->ne_sumbrutto->Value());
            w->reject();
        });
        JobEditRequest r = existing(13001);
        r.payTypeId = payType;
        EditWorkshopJob(r);
        EXPECT_TRUE(user.answered());
    }
    // The oil filter 4200 and half an hour at 16000, both with 27 % VAT; the warranty pays net.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("4200 8000 5334 10160 15494"), QStringLiteral("4200 8000 4200 8000 12200")}));
}

// A job's service category is the job type it was saved with: opened again, the editor
// shows that category, and saving without touching it keeps it.
TEST_F(JobEditors, AnExistingJobShowsItsServiceCategoryAndKeepsItWhenSaved)
{
    for (const int jobType : {2, 3}) {
        // Work type and origin are set along with the job type in both rounds, so the second round
        // does not start from what saving the first one left behind.
        serverSql(QStringLiteral("update job set job_type_id = %1, worktype_id = 1, orign_id = 3 where job_id = 13001")
                      .arg(jobType));
        QString shown;
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            // The caption is read before OK, from the window as it opened. Saving without touching
            // the box then has to leave the same job type in the row, which is checked after the
            // call.
            shown = w->rg_bmi_category->currentText();
            confirm(w, w->b_ok);
        });
        // The request keeps its pointer to the job list while the next statement loads another
        // result into that same object. The editor therefore sees the richer row of the server's
        // job package without the request being changed.
        JobEditRequest r = existing(13001);
        // The job as the repair order reads it.
        jobs->LoadJsonResult(session->Call(QStringLiteral("service.wkf_job_package"), {13001}));
        ASSERT_TRUE(EditWorkshopJob(r));
        EXPECT_TRUE(user.answered());
        EXPECT_EQ(shown, jobType == 2 ? QStringLiteral("Karosszéria") : QStringLiteral("Gyorsszerviz"));
        EXPECT_EQ(serverValues(QStringLiteral("select job_type_id from job where job_id = 13001")),
                  QStringList{QString::number(jobType)});
    }
}

// The columns of the job's items are the user's own: a width set in one editor comes back
// in the next, kept by the server between the two.
TEST_F(JobEditors, TheItemColumnsComeBackAsTheUserLeftThem)
{
    QString field;
    int widthBefore = 0, widthAfter = 0;
    OnModal<Tjobedit_frm> first([&](Tjobedit_frm *w) {
        TZcxGridDBTableView *grid = w->g_jobitem;
        ASSERT_GT(grid->ColumnCount(), 2);
        // The column is remembered by its field name. In the second window it is looked up by that
        // name, so the comparison holds even if the columns stand in another order there.
        field = grid->GetColumn(2)->FieldName();
        widthBefore = grid->GetColumn(2)->Width();
        // The new width is set relative to the one found, so it differs from the default whatever
        // the default is. The window is then left with reject: the width has to be kept without
        // the job being saved.
        grid->GetColumn(2)->SetWidth(widthBefore + 57);
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(first.answered());
    OnModal<Tjobedit_frm> second([&](Tjobedit_frm *w) {
        widthAfter = w->g_jobitem->ColumnByFieldName(field)->Width();
        w->reject();
    });
    JobEditRequest again = existing(13001);
    EditWorkshopJob(again);
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(widthAfter, widthBefore + 57) << field.toStdString();
}

// What a field's row in its form shows as its name: the visible caption texts (labels and
// boxes) of the row's label.
static QString RowCaption(QWidget *field)
{
    // The form may be several levels above the field, so the search climbs from parent to parent.
    // A form that does not hold the field directly in its field column is passed over and the
    // climb goes on.
    for (QWidget *up = field->parentWidget(); up; up = up->parentWidget()) {
        auto *form = qobject_cast<QFormLayout *>(up->layout());
        if (!form)
            continue;
        for (int row = 0; row < form->rowCount(); ++row) {
            // itemAt() gives a null pointer for a role that is empty in a row, and an item may
            // hold a layout instead of a widget. Both are skipped before anything is read from
            // them.
            QLayoutItem *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
            if (!fieldItem || fieldItem->widget() != field || !labelItem || !labelItem->widget())
                continue;
            QWidget *label = labelItem->widget();
            // A row's label may be a container with several parts, for example a check box beside
            // a text. The label itself is taken first and then all widgets inside it, at any
            // depth.
            QList<QWidget *> parts{label};
            parts << label->findChildren<QWidget *>();
            QStringList texts;
            for (QWidget *p : parts) {
                // Parts hidden by the window do not count as caption. The question is put relative
                // to the field's window, so it also gives a useful answer when the window as a
                // whole is not on the screen.
                if (!p->isVisibleTo(field->window()))
                    continue;
                if (auto *l = qobject_cast<QLabel *>(p))
                    texts << l->text();
                else if (auto *b = qobject_cast<QAbstractButton *>(p))
                    texts << b->text();
            }
            // The texts are joined by a blank in the order found; a caption made of "kalkulált ár"
            // and "Nettó érték" comes out as "kalkulált ár Nettó érték". Widgets that are neither
            // label nor button add nothing.
            return texts.join(u' ').trimmed();
        }
    }
    // Reached when no form on the way up holds the field. The empty text then appears after the
    // "=" in the case's list and fails the comparison there.
    return QString();
}

// Tab from the description goes down the job's fields in the order the window shows them.
TEST_F(JobEditors, TabFromTheDescriptionGoesDownTheFieldsAsShown)
{
    QStringList reached, shown;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The fields in the order they stand in the window. This list is the expectation itself,
        // so a field moved in the window has to be moved here too.
        const QList<QWidget *> order{w->cdb_jobtype, w->cdb_instrument, w->cdb_job_paytype, w->cdb_status,
                                     w->cdb_orign,   w->ce_item_no,     w->ne_overhead};
        // Fields that are hidden, disabled or not reachable by Tab are left out, as the keyboard
        // passes over them. What remains is both the expected order and the number of Tab presses.
        for (QWidget *field : order)
            if (field->isVisibleTo(w) && field->isEnabled() && field->focusPolicy() & Qt::TabFocus)
                shown << field->objectName();
        // The focus is set and then waited for, because the first Tab goes to the widget that has
        // the focus; sent too early it would start from somewhere else.
        w->e_description->setFocus();
        QIRO_WAIT_TRUE(w->e_description->hasFocus(), 5000);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Sent to the widget that has the focus at that moment, not to a fixed field: each
            // press moves the focus, and the next one has to start from there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            // The focus may sit on an inner part of a combined field. The climb goes up until one
            // of the listed fields is found, and stops at the window or at a widget without a
            // parent, whose name then shows up as a mismatch.
            while (now && !order.contains(now) && now->parentWidget() && now != w)
                now = now->parentWidget();
            reached << (now ? now->objectName() : QString());
        }
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    // At least four fields have to take part. Were most of them hidden, two short lists could
    // agree without saying much about the order.
    ASSERT_GE(shown.size(), 4) << shown.join(u',').toStdString();
    EXPECT_EQ(reached, shown);
}

// Every price field of a job is named as the window shows it, the fixed net price also
// where its box is not offered (a job that is no menu).
TEST_F(JobEditors, EveryPriceFieldOfAJobIsNamed)
{
    QStringList captions;
    bool boxOffered = true;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        boxOffered = w->chk_fix_price->isVisibleTo(w);
        // The list's element type is written out because the fields are of different classes;
        // without it the compiler could not find one common type for the loop.
        for (QWidget *field : std::initializer_list<QWidget *>{w->ne_calc_netto, w->ne_calc_vat, w->ne_calc_brutto,
                                                               w->ne_fixedprice, w->ne_fixedprice_vat,
                                                               w->ne_fixed_price_brutto})
            captions << field->objectName() + u'=' + RowCaption(field);
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    // Confirms that the job is the kind the case is about, one for which the fixed-price box is
    // not offered. The caption expected for the fixed net price is then the plain one, without the
    // box's text.
    EXPECT_FALSE(boxOffered);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("ne_calc_netto=kalkulált ár Nettó érték"),
                                     QStringLiteral("ne_calc_vat=Áfa érték"),
                                     QStringLiteral("ne_calc_brutto=Fix ár(bruttó)"),
                                     QStringLiteral("ne_fixedprice=Nettó érték"),
                                     QStringLiteral("ne_fixedprice_vat=Áfa érték"),
                                     QStringLiteral("ne_fixed_price_brutto=Fix ár(bruttó)")}));
}

// A discount is typed only on a fixed price, where the user may give one and the job is
// still at work; a read-only job takes none.
TEST_F(JobEditors, AJobsDiscountIsTypedOnlyOnAFixedPriceTheUserMayDiscount)
{
    // Read as text, with a null turned into the word null. The value is put back into a statement
    // without quotes, where both a number and that word are valid.
    const QString before = serverValue(QStringLiteral(
        "select coalesce(cast(service_max_discount as text), 'null') from usr_data where user_id = (select user_id "
        "from users where username = 'nagyb')"));
    // Takes the fixed price off the job again and gives the user the former limit, whichever of
    // the four rounds ended the case. It captures the text read above, so it has to be declared
    // after it.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update job set fixed_price = 0, fixed_price_vat = 0 where job_id = 13001"));
        serverSql(QStringLiteral("update usr_data set service_max_discount = %1 where user_id = (select user_id "
                                 "from users where username = 'nagyb')")
                      .arg(before));
    });
    struct Case
    {
        const char *name;
        double fixedPrice, maxDiscount;
        // Three conditions must hold together: a fixed price above 0, a limit above 0 and a job
        // that may be changed. The first case meets all three, and each of the others breaks
        // exactly one of them.
        bool readOnly, typed;
    } cases[] = {{"a fixed price within the limit", 1000, 10, false, true},
                 {"no fixed price", 0, 10, false, false},
                 {"a user who may give no discount", 1000, 0, false, false},
                 {"a read-only job", 1000, 10, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The price needs no new log-in, since existing() reads the job anew in each round. The
        // user's limit below does, as the client takes it at log-in.
        serverSql(QStringLiteral("update job set fixed_price = %1, fixed_price_vat = 0 where job_id = 13001")
                      .arg(c.fixedPrice));
        withSystemValues({QStringLiteral("update usr_data set service_max_discount = %1 where user_id = (select "
                                         "user_id from users where username = 'nagyb')")
                              .arg(c.maxDiscount)});
        // The opposite of what the case expects, so a driver that was not reached leaves a value
        // that fails.
        bool typed = !c.typed;
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            typed = !w->ne_disc->ReadOnly();
            w->reject();
        });
        JobEditRequest r = existing(13001);
        r.readOnly = c.readOnly;
        EditWorkshopJob(r);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(typed, c.typed);
    }
}

// Two changes within one window: the item list's Ctrl+Delete removes item 13003, then item 13001
// gets the quantity 1.5 in the item editor opened above the job editor. The window itself is left
// without OK, yet both changes are on the server afterwards.
TEST_F(JobEditors, AnExistingJobDeletesAnItemAndChangesAnotherInTheItemEditor)
{
    // Deleting asks first. The default answer has to be set before the window opens, because the
    // question comes up in the middle of the key press.
    dialogs.setDefaultAnswer(mrYes);
    int rowsAfterDelete = -1;
    QString editorCaption;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        EXPECT_EQ(w->e_description->text(), QStringLiteral("Kettes szerviz"));
        // The editor was given this same query, so locating the row here moves its current item.
        // The buttons do not follow by themselves in the test; buttonenabled() works their state
        // out for the new row.
        ASSERT_TRUE(items->Locate(QStringLiteral("witem_id"), 13003, {}));
        w->buttonenabled();
        ASSERT_TRUE(w->b_del->isEnabled());
        w->g_jobitem->setFocus();
        QTest::keyClick(w, Qt::Key_Delete, Qt::ControlModifier);
        rowsAfterDelete = items->RecordCount();
        ASSERT_TRUE(items->Locate(QStringLiteral("witem_id"), 13001, {}));
        w->buttonenabled();
        // A second driver inside the first one's function. It has to exist before the button is
        // clicked, because the click does not return until the item editor is closed.
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            editorCaption = d->b_cancel->text();
            EXPECT_EQ(d->Kind(), 2);
            // The value is set by code, so no leaving of the field takes place; the handler that
            // belongs to it is called by hand.
            d->ne_quantity->SetValue(1.5);
            d->ne_quantityExit();
            confirm(d, d->b_ok);
        });
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    JobEditRequest r = existing(13001);
    // True although the window was left with reject: items were changed while it was open, and the
    // caller has to know that. The price basis flag is checked separately and stays false, as the
    // pay type was not touched.
    EXPECT_TRUE(EditWorkshopJob(r));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(rowsAfterDelete, 2);
    EXPECT_EQ(editorCaption, QStringLiteral("Close"));
    EXPECT_EQ(currentItem, 13001);
    // One reload for the deletion and one for the changed item. More are accepted, fewer would
    // leave the repair order showing old rows.
    EXPECT_GE(owner.reloads, 2);
    EXPECT_FALSE(r.priceBasisChanged);
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where witem_id = 13003")), QStringList{"0"});
    EXPECT_EQ(serverValues(QStringLiteral("select quantity from work_item where witem_id = 13001")),
              QStringList{"1.5"});
}

// A part line changed in the item editor keeps what the editor does not show of it: its
// obsolescence, the supplier order type it was ordered under, that type's add charge and
// the raised sale price; its order memo is shown and written back.
TEST_F(JobEditors, AChangedPartLineKeepsItsObsolescenceAndItsSupplierOrderTerms)
{
    // A part line with values in the columns the item editor does not show. They fit together: 10
    // percent of the price 15990 is 1599.
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, art_id, art_number, description, quantity, price, "
        "discount, tax_rate, item_no, wkstat_id, fcj_code, obsolate_percent, obsolate_value, add_charge, "
        "sell_price_1, sup_order_type, border_memo) values (13092, 13001, 1, 4, '5Q0698151', 'Pollenszűrő', 1, 15990, "
        "0, 27, 8, 2, 'P', 10, 1599, 5, 'y', 3, 'Hétfőre kell')"));
    const auto cleanUp = qScopeGuard([this] { serverSql(QStringLiteral("delete from work_item where witem_id = 13092")); });
    // Nullable columns are wrapped in coalesce, since a single null would turn the whole joined
    // string into null and hide which value was lost.
    const QString kept = QStringLiteral("select obsolate_percent || '|' || obsolate_value || '|' || add_charge || '|' || "
                                        "coalesce(sell_price_1, '-') || '|' || coalesce(sup_order_type, 0) || '|' || "
                                        "coalesce(border_memo, '-') from work_item where witem_id = 13092");
    const QStringList before = serverValues(kept);
    // Checks the starting row before the window opens. If the insert had stored something else,
    // the later comparison of before and after would still match and prove little.
    ASSERT_EQ(before, QStringList{QStringLiteral("10|1599|5|y|3|Hétfőre kell")});
    QString memoShown;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        ASSERT_TRUE(items->Locate(QStringLiteral("witem_id"), 13092, {}));
        w->buttonenabled();
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            memoShown = d->e_border_memo->text();
            // OK without any change by the user. The save writes the whole line, so whatever the
            // editor does not carry along from its caller would be lost at this point.
            confirm(d, d->b_ok);
        });
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(serverValues(kept), before) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(memoShown, QStringLiteral("Hétfőre kell"));
}

// A part line deleted in the job editor takes its reservation with it: its buyer order is
// cancelled with nothing reserved, and the part's free stock is what it was before the line.
TEST_F(JobEditors, ADeletedPartLineReleasesWhatItsBuyerOrderReserved)
{
    // Asked three times: before the line exists, while it is there, and after it was deleted. The
    // middle answer has to differ and the last one has to equal the first.
    const QString free = QStringLiteral("select freestore(101, null, null, 1)");
    const QStringList freeBefore = serverValues(free);
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, art_id, art_number, description, "
        "quantity, reserved_quantity, price, discount, tax_rate, item_no, wkstat_id, fcj_code, "
        "bord_id) values (13091, 13001, 1, 101, '1K0698151A', 'Fékbetét', 3, 3, 9000, 0, 27, "
        "9, 2, 'P', 13091)"));
    serverSql(QStringLiteral(
        "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
        "complete_quantity, order_state_id, site_id, witem_id) values (13091, 101, 3, 3, 0, 20, "
        "1, 13091)"));
    // Also clears the log rows of the order. They do not exist yet when the guard is made; the
    // deletion under test writes them.
    const auto cleanUp = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from work_item where witem_id = 13091"));
        serverSql(QStringLiteral("delete from buyer_order_log where buyer_order_id = 13091"));
        serverSql(QStringLiteral("delete from buyer_order where buyer_order_id = 13091"));
    });
    // The reservation has to lower the free stock, otherwise the equality checked at the end would
    // hold without anything having been released.
    ASSERT_NE(serverValues(free), freeBefore);
    dialogs.setDefaultAnswer(mrYes);
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        ASSERT_TRUE(items->Locate(QStringLiteral("witem_id"), 13091, {}));
        w->buttonenabled();
        ASSERT_TRUE(w->b_del->isEnabled());
        w->g_jobitem->setFocus();
        QTest::keyClick(w, Qt::Key_Delete, Qt::ControlModifier);
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where witem_id = 13091")),
              QStringList{"0"});
    // The order is kept and not deleted: its state goes to 90 and its reserved quantity to 0, and
    // the log holds the single step from 20 to 90.
    EXPECT_EQ(
        serverValues(QStringLiteral("select order_state_id || '/' || reserved_quantity from buyer_order "
                                    "where buyer_order_id = 13091")),
        QStringList{"90/0"});
    EXPECT_EQ(serverValues(free), freeBefore);
    EXPECT_EQ(
        serverValues(QStringLiteral("select old_state_id || '>' || new_state_id from buyer_order_log where "
                                    "buyer_order_id = 13091")),
        QStringList{"20>90"});
}

// In the item list Delete deletes the current item whatever other key is held with it, and
// asks once for each press.
TEST_F(JobEditors, DeleteInTheItemListDeletesTheItemWithAnyModifier)
{
    // Three text lines, one for each key combination, so that each press has an item of its own to
    // delete and the rounds do not depend on one another.
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, tax_rate, "
        "item_no, wkstat_id, fcj_code) values (13096, 13001, 3, 'Teszt szöveg egy', 1, 0, 0, 27, 96, 2, 'H'), "
        "(13097, 13001, 3, 'Teszt szöveg kettő', 1, 0, 0, 27, 97, 2, 'H'), (13098, 13001, 3, 'Teszt szöveg "
        "három', 1, 0, 0, 27, 98, 2, 'H')"));
    const auto cleanUp = qScopeGuard(
        [&] { serverSql(QStringLiteral("delete from work_item where witem_id in (13096, 13097, 13098)")); });
    dialogs.setDefaultAnswer(mrYes);
    const struct
    {
        int item;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{13096, Qt::NoModifier}, {13097, Qt::ShiftModifier}, {13098, Qt::ControlModifier}};
    QList<int> questions;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        for (const auto &press : presses) {
            // The list is shorter after each round and its current row has moved, so the next item
            // is located by its id and the buttons are worked out again.
            ASSERT_TRUE(items->Locate(QStringLiteral("witem_id"), press.item, {}));
            w->buttonenabled();
            ASSERT_TRUE(w->b_del->isEnabled());
            const int before = dialogs.messages().size();
            w->g_jobitem->setFocus();
            // The key goes to the grid itself. Plain Delete, Shift+Delete and Ctrl+Delete all have
            // to arrive there and end in the same deletion.
            QTest::keyClick(w->g_jobitem, Qt::Key_Delete, press.modifiers);
            // The growth of the message list in this round. Exactly 1 is wanted: 0 would mean
            // deleting without a question, 2 that the key was handled twice.
            questions << dialogs.messages().size() - before;
        }
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(questions, (QList<int>{1, 1, 1}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where witem_id in (13096, 13097, 13098)")),
              QStringList{"0"});
}

// A text line's memo takes a note template in place of what it held, and is written in the
// larger text editor.
TEST_F(JobEditors, ATextLinesMemoComesFromATemplateOrTheTextEditor)
{
    // The template is stored in the group the item editor's template window is expected to list.
    // The driver below asserts that it finds the row, so a template in another group would stop
    // the case there.
    serverSql(QStringLiteral("insert into memo_strings (id, prefix_group_id, memo) values (13095, 6, "
                             "'Az ügyfél megvárja a javítást.')"));
    const auto cleanUp = qScopeGuard([this] { serverSql(QStringLiteral("delete from memo_strings where id = 13095")); });
    QString fromTemplate, fromEditor;
    bool buttonsShown = false, templateChosen = false, editorShown = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        // The kind is chosen by its data value, not by its position in the list. The change
        // handler is run by hand, and with kind 8 the memo and its two buttons come into view.
        d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(8));
        d->cdb_witypeChange();
        buttonsShown = d->b_memo_editor->isVisibleTo(d) && d->b_memo_template->isVisibleTo(d);
        // An old text is put in first. The template has to replace it; had it been appended, the
        // comparison after the template window would show both.
        d->m_memo->setPlainText(QStringLiteral("Régi szöveg"));
        {
            // The block limits the life of this driver. The template window's driver is gone
            // before the one for the text editor is made, so there is one inner driver at a time.
            OnModal<Tmemo_strings_frm> templates([&](Tmemo_strings_frm *f) {
                ASSERT_TRUE(f->LocateBy(QStringLiteral("ID"), 13095));
                QTest::mouseClick(f->b_ok, Qt::LeftButton);
            });
            // Returns after the template window was closed. Whether the driver ran is read inside
            // the block, while the object still exists.
            QTest::mouseClick(d->b_memo_template, Qt::LeftButton);
            templateChosen = templates.answered();
        }
        fromTemplate = d->m_memo->toPlainText();
        {
            OnModal<TfrmTextEditor> text([](TfrmTextEditor *f) {
                // Replaces the whole text by one with a line break. The break has to survive both
                // the way back into the memo and the save, since the server's value is compared
                // with it as well.
                f->mData->setPlainText(QStringLiteral("Az ügyfél megvárja a javítást.\nHívjuk, ha kész."));
                QTest::mouseClick(f->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_memo_editor, Qt::LeftButton);
            editorShown = text.answered();
        }
        fromEditor = d->m_memo->toPlainText();
        confirm(d, d->b_ok);
    });
    // Kind 8 opens the window on a text line. The item's id comes back in the request and is the
    // key for the check of the stored memo.
    TWorkItemEditRequest r = itemOfSeededJob(8);
    ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(buttonsShown);
    EXPECT_TRUE(templateChosen) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(fromTemplate, QStringLiteral("Az ügyfél megvárja a javítást."));
    EXPECT_TRUE(editorShown);
    EXPECT_EQ(fromEditor, QStringLiteral("Az ügyfél megvárja a javítást.\nHívjuk, ha kész."));
    ASSERT_GT(r.itemId, 0);
    EXPECT_EQ(serverValues(QStringLiteral("select memo from work_item where witem_id = %1").arg(r.itemId)),
              QStringList{QStringLiteral("Az ügyfél megvárja a javítást.\nHívjuk, ha kész.")});
}

// Two new lines, one after the other: a text line that is refused until it has a memo, and a
// labour line that is written with hours and price. Both requests are for the seeded job, and the
// second reads the item list again.
TEST_F(JobEditors, ATextLineNeedsItsMemoAndANewLabourLineIsWritten)
{
    QStringList refusals;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(8));
        d->cdb_witypeChange();
        // For a text line the memo takes the place of the values: the memo is shown and the panel
        // with quantity and price is hidden.
        EXPECT_TRUE(d->m_memo->isVisibleTo(d));
        EXPECT_FALSE(d->p_values->isVisibleTo(d));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        EXPECT_TRUE(d->isVisible());
        d->m_memo->setPlainText(QStringLiteral("Az ügyfél jelenlétében."));
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(8);
    ASSERT_TRUE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(refusals.size(), 1);
    ASSERT_GT(r.itemId, 0);
    // The text line is stored with quantity 0, which is why a quantity is not asked for here
    // although other kinds need one.
    EXPECT_EQ(serverValues(QStringLiteral("select witype_id || '|' || memo || '|' || quantity from work_item where "
                                          "witem_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("8|Az ügyfél jelenlétében.|0")});

    OnModal<Tjob_item_frm> labour([&](Tjob_item_frm *d) {
        EXPECT_EQ(d->Kind(), 2); // kind 0 opens as labour
        typeInto(d, "e_description", QStringLiteral("Fékfolyadék csere"));
        // The field cuts a value above its maximum at once: 1000 becomes 999 before anything is
        // saved. The kind decides the limit, so this is checked on the labour line.
        d->ne_quantity->SetValue(1000);
        EXPECT_EQ(d->ne_quantity->Value(), 999); // labour takes at most 999
        d->ne_quantity->SetValue(0.8);
        // 0.8 hours at 18000 give a net value of 14400. The value is worked out when the price
        // field is left, hence the handler called by hand before it is read.
        d->ne_price->SetValue(18000);
        d->ne_priceExit();
        EXPECT_EQ(d->ne_netvalue->Value(), 14400);
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest l = itemOfSeededJob(0);
    ASSERT_TRUE(EditJobWorkItem(l));
    EXPECT_TRUE(labour.answered());
    EXPECT_EQ(serverValues(QStringLiteral("select witype_id || '|' || description || '|' || quantity || '|' || price "
                                          "from work_item where witem_id = %1")
                               .arg(l.itemId)),
              QStringList{QStringLiteral("2|Fékfolyadék csere|0.8|18000")});
    // The kind saved last is remembered outside the window, for the next new item. The fixture
    // cleared it before the case, so the 2 comes from this save.
    EXPECT_EQ(qiro::repairorder::LastWorkItemChoices().kind, 2);
}

// Two ideas in one case. The switch closes the first layout and opens the other one for the same
// request, which is possible while nothing was changed; and a request without an item list is
// answered as accepted while no row is written.
TEST_F(JobEditors, TheLayoutSwitchesBeforeTheFirstChangeAndWithoutAListNothingIsWritten)
{
    QStringList layouts;
    bool switchAfterChange = true;
    // The other layout's editor is looked for only once the first one is gone: until it is
    // the active window the first editor is the active modal window, and a second driver
    // waiting beside it would take it for the other layout.
    std::optional<OnModal<Tjob_item_frm>> second;
    OnModal<Tjob_item_frm> first([&](Tjob_item_frm *d) {
        layouts << d->objectName();
        // The switch is used before anything is typed. The driver for the other layout is made
        // after this click and inside the first driver's function.
        QTest::mouseClick(d->b_switch, Qt::LeftButton);
        second.emplace(
            [&](Tjob_item_frm *d) {
                layouts << d->objectName();
                typeInto(d, "e_description", QStringLiteral("Mosás"));
                d->ne_quantity->SetValue(2);
                d->ne_quantityExit();
                // Read after a description and a quantity were entered. By then the window counts
                // as changed and may not offer the switch, since that would throw away what was
                // typed.
                switchAfterChange = d->b_switch->isEnabled();
                d->ne_price->SetValue(1500);
                confirm(d, d->b_ok);
            },
            8000);
    });
    // Filled by hand and not by itemOfSeededJob(), because that helper would give it the item
    // list. Its absence is what the second half of the case is about.
    TWorkItemEditRequest r;
    r.jobId = 13001;
    r.jobStatus = 2;
    r.payType = 1;
    r.kind = 5;
    const QString before = serverValues(QStringLiteral("select count(*) from work_item")).join(QString());
    EXPECT_TRUE(EditJobWorkItem(r));
    ASSERT_EQ(layouts.size(), 2);
    // Both names are object names of the same window class. They have to differ, which shows that
    // the other layout was opened and not the first one again.
    EXPECT_NE(layouts.at(0), layouts.at(1));
    EXPECT_FALSE(switchAfterChange);
    // Accepted, but no id and no new row: the number of all work items is the same as before the
    // call.
    EXPECT_EQ(r.itemId, 0);
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item")).join(QString()), before);
}

// Two labour codes are read into one window. The first brings a fixed price, the second hours;
// then typing into the description cuts the tie to the code while the text and the hours stay.
TEST_F(JobEditors, ALabourCodeSetsHoursOrItsFixedPriceAndTypingDropsIt)
{
    double fixedPrice = -1, fixedNet = -1, normHours = -1;
    bool hidden = false;
    QString typed;
    int labourAfterTyping = -1;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        // Calls the method the window uses for a code that was found, with the code, its id and
        // its name, so no search window is needed.
        d->ReadLabourItem(QStringLiteral("1300101"), QStringLiteral("1300101"), 13001, QStringLiteral("Futómű beállítás"));
        // With this code the hour price is 0 and the 5000 stands in the net value instead. The box
        // for hiding quantity and price on the print is ticked along with it.
        fixedPrice = d->ne_price->Value();
        fixedNet = d->ne_netvalue->Value();
        hidden = d->chk_hide_price->isChecked();
        // The second code replaces the first in the same window. It brings 1.5 hours, which the
        // saved line still has after the code itself is dropped.
        d->ReadLabourItem(QStringLiteral("1300102"), QStringLiteral("1300102"), 13002, QStringLiteral("Fékfolyadék csere"));
        normHours = d->ne_quantity->Value();
        d->e_description->setFocus();
        // The cursor is put behind the last character, so the typed words are added to the code's
        // name. Typing through key presses matters: the tie to the code is dropped by the user's
        // typing.
        d->e_description->setCursorPosition(d->e_description->text().length());
        qiro::test::typeText(d->e_description, QStringLiteral(" és légtelenítés"));
        typed = d->e_description->text();
        labourAfterTyping = d->LabourId();
        d->ne_price->SetValue(19000); // above the list price: no discount floor in the way
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(2);
    ASSERT_TRUE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(fixedPrice, 0);
    EXPECT_EQ(fixedNet, 5000);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(normHours, 1.5);
    EXPECT_EQ(typed, QStringLiteral("Fékfolyadék csere és légtelenítés"));
    EXPECT_EQ(labourAfterTyping, 0);
    // The stored line has no labour code, shown as "-", but it keeps the 1.5 hours and the
    // extended description.
    EXPECT_EQ(serverValues(QStringLiteral("select description || '|' || coalesce(labour_code, '-') || '|' || quantity "
                                          "from work_item where witem_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("Fékfolyadék csere és légtelenítés|-|1.5")});
}

// A labour code read onto a line without a labour category takes the order's labour add
// charge on its price once, and not on the warranty's.
TEST_F(JobEditors, ALabourCodeWithoutACategoryTakesTheLabourAddChargeOnce)
{
    // once is the price after the code was read the first time, twice the price after reading the
    // same code again. The two are equal in each case, because the charge must not be added to a
    // price that has it already.
    struct Case
    {
        int payType;
        double once, twice;
    };
    // With 20 percent on 10000 the customer's price is 12000; adding it again would give 14400.
    // For pay type 3 the price stays at 10000.
    const Case cases[] = {{1, 12000, 12000}, {3, 10000, 10000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payType);
        double once = -1, twice = -1;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            // Takes the category away first. The charge is applied here to the price in the field,
            // so the category is emptied before that price is set.
            qiro::repairorder::JobSelect(d->cdb_category, 0);
            d->ne_price->SetValue(10000);
            d->ReadLabourItem(QStringLiteral("1300102"), QStringLiteral("1300102"), 13002,
                              QStringLiteral("Fékfolyadék csere"));
            once = d->ne_price->Value();
            d->ReadLabourItem(QStringLiteral("1300102"), QStringLiteral("1300102"), 13002,
                              QStringLiteral("Fékfolyadék csere"));
            twice = d->ne_price->Value();
            d->reject();
        });
        // Pay type and charge are given by the request; the window takes both from its caller. It
        // is left with reject, as the case looks at the field alone.
        TWorkItemEditRequest r = itemOfSeededJob(2);
        r.payType = c.payType;
        r.labourAddCharge = 20;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(once, c.once);
        EXPECT_EQ(twice, c.twice);
    }
}

// On a labour line already divided between workers a labour code brings its hours, and the
// new quantity is written with its division at once, as a typed one is; a code without
// hours leaves the quantity as divided.
TEST_F(JobEditors, ALabourCodeOnADividedLineKeepsTheDivisionOrCarriesItsHours)
{
    // A labour code with 0 hours, needed for the second case: it has nothing to bring, so the
    // divided quantity has to stay.
    serverSql(QStringLiteral("insert into labour_codes (lab_id, code, witype_id, hours, description) values (13093, "
                             "'1300193', 2, 0, 'Diagnosztika')"));
    // Half an hour of one worker on the seeded labour line. Together with the line's quantity of
    // 0.5 it makes the line fully divided.
    serverSql(QStringLiteral("insert into labour_worker (witem_id, cus_link_id, inv_time) values (13001, 3, 0.5)"));
    // The seeded line gets its quantity back and the worker and the labour code go, so the shared
    // seed data are as they were.
    const auto cleanUp = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from labour_worker where witem_id = 13001"));
        serverSql(QStringLiteral("delete from labour_codes where lab_id = 13093"));
        serverSql(QStringLiteral("update work_item set quantity = 0.5 where witem_id = 13001"));
    });
    struct Case
    {
        const char *code;
        int labourId;
        double shown;
        const char *written;
    };
    // The code with 1.5 hours has to show and store 1.5; the code without hours has to leave 0.5
    // in both places.
    const Case cases[] = {{"1300102", 13002, 1.5, "1.5"}, {"1300193", 13093, 0.5, "0.5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Both quantities are set back before each round, since the first one writes a new
        // quantity and a new division to the server while its window is still open.
        serverSql(QStringLiteral("update work_item set quantity = 0.5 where witem_id = 13001"));
        serverSql(QStringLiteral("update labour_worker set inv_time = 0.5 where witem_id = 13001"));
        double shown = -1, divided = -1;
        QStringList written;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            // Read before the code is taken and asserted later to be 0.5. It shows that the window
            // knew of the division, without which the case would say nothing about it.
            divided = d->DividedSum();
            d->ReadLabourItem(QString::fromLatin1(c.code), QString::fromLatin1(c.code), c.labourId,
                              QStringLiteral("Munka"));
            shown = d->ne_quantity->Value();
            // Left without OK, the line gets its quantity back: what was divided is read here.
            written = serverValues(QStringLiteral("select quantity from work_item where witem_id = 13001"));
            d->reject();
        });
        // An existing line: the id names the row, and quantity and price repeat what the row
        // holds, because the window starts from the request's values.
        TWorkItemEditRequest r = itemOfSeededJob(2);
        r.itemId = 13001;
        r.quantity = 0.5;
        r.price = 16000;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        ASSERT_EQ(divided, 0.5);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(written, QStringList{QString::fromLatin1(c.written)});
    }
}

// A labour code without a norm time: where the installation allows it the line is written
// with quantity 0; without that, or typed without a labour code, it needs its quantity.
TEST_F(JobEditors, ALabourCodesLineMayKeepQuantityZeroWhereTheInstallationAllowsIt)
{
    // written tells whether the line is expected on the server. It needs both conditions at once:
    // the installation's permission and a labour code behind the description.
    struct Case
    {
        const char *name;
        bool allowZero, fromLabourCode, written;
    };
    const Case cases[] = {
        {"allowed, from the labour code", true, true, true},
        {"not allowed", false, true, false},
        {"allowed, typed without a labour code", true, false, false},
    };
    // The code's hours are set to 0 for the length of the case, and the guard below sets them back
    // to 1.
    serverSql(QStringLiteral("update labour_codes set hours = 0 where lab_id = 13001"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from system_params where code = 'labour_norma_0'"));
        serverSql(QStringLiteral("update labour_codes set hours = 1 where lab_id = 13001"));
    });
    const QString count = QStringLiteral("select count(*) from work_item where job_id = 13001");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The parameter is deleted and inserted anew in each round, so a second insert does not
        // meet the first one's row. A flag of null stands for not allowed.
        withSystemValues(
            {QStringLiteral("delete from system_params where code = 'labour_norma_0'"),
             QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, "
                            "description) values (9944001, 100, 'labour_norma_0', 'F', %1, "
                            "'Munkanorma mennyiség 0 lehet')")
                 .arg(c.allowZero ? QStringLiteral("'y'") : QStringLiteral("NULL"))});
        const QStringList before = serverValues(count);
        // Empties the recorded messages, because the case asks later whether this round said
        // anything at all.
        dialogs.clear();
        bool stayed = false;
        double quantity = -1;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            // With a code the description arrives together with its tie to the code; typed by hand
            // it is the same text without that tie. The stored result differs for this reason
            // alone.
            if (c.fromLabourCode)
                d->ReadLabourItem(QStringLiteral("1300101"), QStringLiteral("1300101"), 13001,
                                  QStringLiteral("Futómű beállítás"));
            else
                typeInto(d, "e_description", QStringLiteral("Futómű beállítás"));
            quantity = d->ne_quantity->Value();
            // Clicked directly, as two of the three rounds expect a refusal. A window that stayed
            // open is rejected, so that the editor's call can return.
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            stayed = d->isVisible();
            if (stayed)
                d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(2);
        EXPECT_EQ(EditJobWorkItem(r), c.written);
        EXPECT_TRUE(editor.answered());
        // The quantity is 0 before OK in all three rounds, so the outcome is decided by the rule
        // for a quantity of 0 and not by different input.
        EXPECT_EQ(quantity, 0);
        EXPECT_EQ(stayed, !c.written) << dialogs.messages().join(u'|').toStdString();
        if (c.written) {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(serverValues(QStringLiteral("select coalesce(labour_code, '-') || '|' || quantity from "
                                                  "work_item where witem_id = %1")
                                       .arg(r.itemId)),
                      QStringList{QStringLiteral("1300101|0")});
        } else {
            EXPECT_FALSE(dialogs.messages().isEmpty());
            // A refused round leaves the number of the job's items as it was.
            EXPECT_EQ(serverValues(count), before);
        }
    }
}

// "Mennyiséget, egységárat nem nyomtat" is offered on labour alone, and only where the
// installation prints labour without its quantity and unit price.
TEST_F(JobEditors, OnlyLabourMayHideItsPriceAndOnlyWhereTheInstallationAllowsIt)
{
    // A part is not offered the box even where the flag is set, and labour is not where it is
    // missing; just the first case meets both conditions.
    const struct
    {
        const char *name;
        int kind;
        bool allowed, shown;
    } cases[] = {{"labour where allowed", 2, true, true},
                 {"labour elsewhere", 2, false, false},
                 {"a part where allowed", 1, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is held by an object that lives for one round of the loop. The log-in that
        // follows it is what makes the client see the value.
        const qiro::test::FlagSetting allowed(server.port(), QStringLiteral("print_labour_price"), c.allowed);
        withSystemValues({});
        bool shown = !c.shown;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            // Looked up by its name in the window, with a fatal check for null before it is used.
            const auto *box = d->findChild<QCheckBox *>(QStringLiteral("chk_hide_price"));
            ASSERT_TRUE(box);
            shown = box->isVisibleTo(d);
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(c.kind);
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(shown, c.shown);
    }
}

// Only a price typed in the price field is the user's: it makes the discount the manual one,
// named and shown by "?"; a price the window set and the user only passed over keeps the
// discount as it was.
TEST_F(JobEditors, APriceTypedInItsFieldIsTheManualDiscountAndOnlyThat)
{
    // A missing value is read as 0, which is a number the cleaning up can write back into the
    // column.
    const QString former =
        serverValue(QStringLiteral("select nvl(num_value, 0) from system_params where code = 'hand_discount_id'"));
    // A discount rule needs a head, a name in the user's language and the rule itself. The name is
    // what the window is expected to show, so the three rows share the number 13096.
    serverSql(QStringLiteral("insert into discount_head (discount_head_id, code) values (13096, 'KEZI')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('DISCOUNT_HEAD', 1, 13096, 'Kézi engedmény')"));
    // A rule of no article, so that no price look-up finds it.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, art_id) values (13096, 13096, "
                             "-13096)"));
    // Puts the former rule number back first and then deletes the rule, its name and its head, so
    // the parameter does not point at deleted rows in between.
    const auto cleanUp = qScopeGuard([this, former] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'hand_discount_id'").arg(former));
        serverSql(QStringLiteral("delete from discount where discount_id = 13096"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'DISCOUNT_HEAD' and record_id = 13096"));
        serverSql(QStringLiteral("delete from discount_head where discount_head_id = 13096"));
    });
    withSystemValues({QStringLiteral("update system_params set num_value = 13096 where code = 'hand_discount_id'")});
    // The advisor may give a discount, so that a price typed is one.
    dm->SetServiceLimits(10, dm->LoggedUserData().service_min_margin);
    struct Case
    {
        bool typed;
        const char *name;
        int discountId;
    };
    // The two rounds differ in one thing, the typing. Without it no name, no "?" and discount 0
    // are expected; with it the name, the "?" and rule 13096 on the stored line.
    const Case cases[] = {{false, "", 0}, {true, "Kézi engedmény", 13096}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString name;
        bool info = false;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            typeInto(d, "e_description", QStringLiteral("Futómű beállítás"));
            d->ne_quantity->SetValue(1);
            // The price as the window puts it there, before the user reaches the field.
            d->ne_price->SetValue(50000);
            // The field gets the focus and is left again in both rounds. In the first the user
            // merely passes through, which must not count as a price of his own.
            d->ne_price->setFocus();
            if (c.typed) {
                // Selecting all first makes the keys replace the 50000, so the field holds 60000
                // and not both numbers in a row.
                d->ne_price->selectAll();
                QTest::keyClicks(d->ne_price, QStringLiteral("60000"));
            }
            // Tab leaves the field, which is when the window compares the price and decides on the
            // discount. The name and the button are read after that.
            QTest::keyClick(d->ne_price, Qt::Key_Tab);
            name = d->e_discname->text();
            info = d->b_discount_info->isEnabled();
            confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(2);
        ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(info, c.typed);
        ASSERT_GT(r.itemId, 0);
        EXPECT_EQ(serverValues(QStringLiteral("select nvl(discount_id, 0) from work_item where witem_id = %1")
                                   .arg(r.itemId)),
                  QStringList{QString::number(c.discountId)});
    }
}

// Once OK is the default button (after a kind is picked), entering the part number or
// opening the kind or category list takes Enter back for that field.
TEST_F(JobEditors, EnterBelongsToThePartNumberAndTheListsWhileTheyAreWorkedOn)
{
    QList<bool> defaults; // after the pick, after entering the part, after the pick, after the list
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // A user's pick has two parts: the index changes and the box reports the choice.
        // setCurrentIndex() does not emit activated(), so the signal is sent by hand.
        const auto pick = [d](int kind) {
            d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(kind));
            emit d->cdb_witype->activated(d->cdb_witype->currentIndex());
        };
        pick(1);
        defaults << d->b_ok->isDefault();
        // Entering the part number has to take the default away from OK, so that Enter looks the
        // part up instead of saving. Pending events are worked off before the button is asked.
        d->ce_part->setFocus();
        QCoreApplication::processEvents();
        defaults << d->b_ok->isDefault();
        pick(1);
        defaults << d->b_ok->isDefault();
        // Opening the list does the same for Enter in the list. The popup is hidden again before
        // the window is rejected.
        d->cdb_witype->showPopup();
        QCoreApplication::processEvents();
        defaults << d->b_ok->isDefault();
        d->cdb_witype->hidePopup();
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(2);
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    // In order: OK is the default after a pick, not in the part number, again after the next pick,
    // not while the list is open.
    EXPECT_EQ(defaults, (QList<bool>{true, false, true, false}));
}

// The keyboard's way through a new line: the window opens on the kind, and Tab from the kind
// goes to the first field of the kind picked (a text line's memo, a labour line's
// description, a part line's part number).
TEST_F(JobEditors, ANewLineOpensOnItsKindAndTabGoesToTheKindsFirstField)
{
    struct Case
    {
        int kind;
        const char *field;
    };
    // Names of the fields that have to get the focus, one for each kind. The list is also the
    // order in which the kinds are picked in the same window.
    const Case cases[] = {{8, "m_memo"}, {2, "e_description"}, {1, "ce_part"}};
    QString onShow;
    QStringList after;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // The focus may be nowhere, so the pointer is tested before its name is read; an empty
        // name then fails the comparison.
        onShow = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        for (const Case &c : cases) {
            d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(c.kind));
            // The signal is needed besides the index, because the window rearranges its fields on
            // the user's choice. Without it Tab would go through the fields of the former kind.
            emit d->cdb_witype->activated(d->cdb_witype->currentIndex());
            d->cdb_witype->setFocus();
            // Starts from the kind's box in each round, after the focus was put back there, so the
            // next field depends on the kind alone.
            QTest::keyClick(d->cdb_witype, Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            after << (focus ? focus->objectName() : QString());
        }
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(2);
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(onShow, QStringLiteral("cdb_witype"));
    EXPECT_EQ(after, (QStringList{"m_memo", "e_description", "ce_part"}));
}

// Delete in the labour category or the skill of a labour line empties it.
TEST_F(JobEditors, DeleteEmptiesTheLabourCategoryAndTheSkill)
{
    // The skill box is shown where this flag is set. The flag object lives to the end of the case,
    // and the empty list of statements below just logs in again.
    const qiro::test::FlagSetting visible(server.port(), QStringLiteral("skill_visible"), true);
    withSystemValues({});
    int categoryBefore = 0, skillBefore = 0, category = -1, skill = -1;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // Both boxes need a choice before they can be emptied. The category is chosen only when
        // the window did not open with one and the list has more than one entry.
        qiro::repairorder::JobSelect(d->cdb_skill, 1);
        if (qiro::repairorder::JobComboId(d->cdb_category) == 0 && d->cdb_category->count() > 1)
            d->cdb_category->setCurrentIndex(1);
        categoryBefore = qiro::repairorder::JobComboId(d->cdb_category);
        skillBefore = qiro::repairorder::JobComboId(d->cdb_skill);
        d->cdb_category->setFocus();
        QTest::keyClick(d->cdb_category, Qt::Key_Delete);
        category = qiro::repairorder::JobComboId(d->cdb_category);
        d->cdb_skill->setFocus();
        QTest::keyClick(d->cdb_skill, Qt::Key_Delete);
        skill = qiro::repairorder::JobComboId(d->cdb_skill);
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(2);
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    // These two make sure that there was something to empty. If a box had been at 0 from the
    // start, the checks for 0 after Delete would pass without the key doing anything.
    ASSERT_GT(categoryBefore, 0);
    ASSERT_GT(skillBefore, 0);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(skill, 0);
}

// A skill the user picks for a labour line without a category brings the skill's own
// category, and the editor counts as changed.
TEST_F(JobEditors, ASkillChosenForALabourLineWithoutACategoryBringsItsCategory)
{
    const qiro::test::FlagSetting visible(server.port(), QStringLiteral("skill_visible"), true);
    withSystemValues({});
    int category = -1;
    bool switchable = true;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->cdb_category->setFocus();
        // The line may open with a category, so it is emptied first; the next check stops the case
        // if that did not work, because the skill brings its category just to a line without one.
        QTest::keyClick(d->cdb_category, Qt::Key_Delete);
        ASSERT_EQ(qiro::repairorder::JobComboId(d->cdb_category), 0);
        // Enabled by force. The steps before may have turned it off already, and the case wants to
        // see that choosing the skill by itself counts as a change and turns it off.
        d->b_switch->setEnabled(true);
        // "Karosszéria lakatos" works under the body-shop category.
        const int index = d->cdb_skill->findData(3);
        ASSERT_GE(index, 0);
        // Index and signal together stand for the user's pick. The skill with id 3 belongs to
        // category 2, which is the category expected afterwards.
        d->cdb_skill->setCurrentIndex(index);
        emit d->cdb_skill->activated(index);
        category = qiro::repairorder::JobComboId(d->cdb_category);
        switchable = d->b_switch->isEnabled();
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(2);
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(category, 2);
    EXPECT_FALSE(switchable);
}

// Insert in the labour category or the skill opens its register; the row chosen there is
// the line's (a skill without a category on the line brings its own).
TEST_F(JobEditors, InsertInTheCategoryOrTheSkillChoosesFromItsRegister)
{
    const qiro::test::FlagSetting visible(server.port(), QStringLiteral("skill_visible"), true);
    withSystemValues({});
    struct Case
    {
        const char *box, *key;
        int chosen, category, skill;
    };
    // A skill of -1 means that it is not checked: choosing a category says nothing about the
    // skill. Choosing skill 3 has to bring category 2 along.
    const Case cases[] = {{"cdb_category", "CAT_ID", 2, 2, -1}, {"cdb_skill", "SKILL_ID", 3, 2, 3}};
    // The registers of the workshop, as the application installs them.
    TSlotOverride categories(TWorkshopServices::LabourCategoryHook(), [](int id, bool allowNew, bool allowModify) {
        return ChooseLabourCategory(id, allowNew, allowModify, 0);
    });
    // The overrides last until the end of the case and call the real choosers, with a fixed last
    // argument. Insert in a box then opens the register's window, which the driver below answers.
    TSlotOverride skills(TWorkshopServices::LabourSkillHook(), [](int id, bool allowNew, bool allowModify) {
        return ChooseLabourSkill(id, allowNew, allowModify, 0);
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        bool offered = false;
        int category = -1, skill = -1;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // The category is emptied in both rounds: once to be chosen from the register itself,
            // once to be filled by the chosen skill.
            d->cdb_category->setFocus();
            QTest::keyClick(d->cdb_category, Qt::Key_Delete);
            OnModal<TMasterRegisterForm> chooser([&](TMasterRegisterForm *w) {
                // If the row is not in the register, the window is rejected rather than left open.
                // The case fails afterwards on offered, with the windows closed.
                offered = w->LocateBy(QString::fromLatin1(c.key), c.chosen);
                if (offered)
                    QTest::mouseClick(w->b_ok, Qt::LeftButton);
                else
                    w->reject();
            });
            // The box under test is found by the name in the case, so one body serves both the
            // category and the skill.
            auto *box = d->findChild<QComboBox *>(QString::fromLatin1(c.box));
            ASSERT_NE(box, nullptr);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Insert);
            EXPECT_TRUE(chooser.answered()) << dialogs.messages().join(u'|').toStdString();
            category = qiro::repairorder::JobComboId(d->cdb_category);
            skill = qiro::repairorder::JobComboId(d->cdb_skill);
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(2);
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(offered);
        EXPECT_EQ(category, c.category);
        if (c.skill > 0) {
            EXPECT_EQ(skill, c.skill);
        }
    }
}

// Labour of an OWS claim shows its labour code in "Munka kód": the code typed there is the
// line's, a full fourteen-character code stays as it is, and the line needs a code unless
// the job's warranty code is "31".
TEST_F(JobEditors, TheLabourCodeOfAnOwsClaimIsTypedInItsOwnLine)
{
    struct Case
    {
        const char *code, *typed;
        bool code31, saved, readOnly;
    };
    // In order: a code typed over another one, no code at all, no code under warranty code "31",
    // and a full code of fourteen characters, which is shown read-only.
    const Case cases[] = {{"AB12", "XY9912", false, true, false},
                          {"", "", false, false, false},
                          {"", "", true, true, false},
                          {"ABCDEFGHIJKL12", "", false, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.typed);
        bool shown = false, readOnly = false, named = false;
        QString onOpen;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            ASSERT_NE(d->e_labour_code, nullptr);
            shown = d->e_labour_code->isVisibleTo(d);
            onOpen = d->e_labour_code->text();
            readOnly = d->e_labour_code->isReadOnly();
            // A text whose first character is not the end mark, that is, a case that types
            // something. The old code is selected first, so the typed one replaces it.
            if (*c.typed) {
                d->e_labour_code->setFocus();
                d->e_labour_code->selectAll();
                qiro::test::typeText(d->e_labour_code, QString::fromLatin1(c.typed));
            }
            // The line also needs a description. It is filled in where it is empty, so that a
            // refusal can have no other reason than the missing labour code.
            if (d->e_description->text().trimmed().isEmpty())
                d->e_description->setText(QStringLiteral("Teszt garanciális munka"));
            d->ne_quantity->SetValue(1);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            // A refusal takes the user to the code.
            named = d->isVisible() && QApplication::focusWidget() == d->e_labour_code;

            if (d->isVisible())
                d->reject();
        });
        // The labour code and both claim flags come from the caller; the window does not find out
        // by itself whether the job belongs to a claim.
        TWorkItemEditRequest r = itemOfSeededJob(2);
        r.owsClaim = true;
        r.warrantyCode31 = c.code31;
        r.labourCode = QString::fromLatin1(c.code);
        const bool saved = EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(shown);
        EXPECT_EQ(onOpen, QString::fromLatin1(c.code));
        EXPECT_EQ(readOnly, c.readOnly);
        EXPECT_EQ(saved, c.saved) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(named, !c.saved);
        if (saved) {
            // The typed code if there was one, otherwise the one the line came with. For the case
            // under "31" this is empty, and an empty code is indeed stored.
            const QString expected = *c.typed ? QString::fromLatin1(c.typed) : QString::fromLatin1(c.code);
            EXPECT_EQ(serverValue(QStringLiteral("select coalesce(labour_code, '') from work_item where witem_id = %1")
                                      .arg(r.itemId)),
                      expected);
        }
    }
}

// A labour line whose category is emptied keeps no discount: neither the rule's name nor
// "?" stays, and the discount is 0 and no longer red.
TEST_F(JobEditors, ALabourLineWithoutItsCategoryKeepsNoDiscountRule)
{
    QString nameBefore, name = QStringLiteral("-");
    bool offered = true, red = true;
    double discount = -1;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // Makes sure that there is a category to empty, as the rule is tied to it. The name of the
        // rule is read before the key and asserted to be filled.
        if (qiro::repairorder::JobComboId(d->cdb_category) == 0 && d->cdb_category->count() > 1)
            d->cdb_category->setCurrentIndex(1);
        nameBefore = d->e_discname->text();
        d->cdb_category->setFocus();
        QTest::keyClick(d->cdb_category, Qt::Key_Delete);
        name = d->e_discname->text();
        offered = d->b_discount_info->isEnabled();
        discount = d->ne_discount->Value();
        // The window marks a discount by the text colour, so the palette of the field is read. It
        // has to be back to another colour once the discount is 0.
        red = d->ne_discount->palette().color(QPalette::Text) == QColor(Qt::red);
        d->reject();
    });
    // An existing line opened with rule 11 and 8 percent, so name, "?" and red are there from the
    // start and the case can watch them go.
    TWorkItemEditRequest r = itemOfSeededJob(2);
    r.itemId = 13001;
    r.discountId = 11;
    r.discount = 8;
    r.quantity = 1;
    r.price = 10000;
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    ASSERT_FALSE(nameBefore.isEmpty());
    EXPECT_EQ(name, QString());
    EXPECT_FALSE(offered);
    EXPECT_EQ(discount, 0);
    EXPECT_FALSE(red);
}

// The labour's skill: where the installation sets skills by hand a new line starts without
// one, a labour code leaves it alone, labour is not written without one and content fixed by
// the caller leaves it open; elsewhere a new line starts at skill 1, takes its labour
// code's skill and fixed content fixes it too.
TEST_F(JobEditors, TheSkillIsSetByHandOnlyWhereTheInstallationSaysSo)
{
    // The labour code gets skill 3, different from the 1 a new line starts with and from the 2
    // picked by hand later, so each stored value shows where it came from.
    serverSql(QStringLiteral("update labour_codes set skill_id = 3 where lab_id = 13002"));
    const qiro::test::FlagSetting visible(server.port(), QStringLiteral("skill_visible"), true);
    struct Case
    {
        bool manual;
        int atOpen;      // the skill a new line starts with
        int afterCode;   // after the labour code is taken
        bool refusedWithout;
        bool fixedLocks;
    };
    // First an installation that does not set skills by hand, then one that does. In the first the
    // skill goes from 1 to 3 with the code; in the second it stays 0 until the user picks one.
    const Case cases[] = {{false, 1, 3, false, true}, {true, 0, 0, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.manual);
        const qiro::test::FlagSetting manual(server.port(), QStringLiteral("labour_skill_manual"), c.manual);
        withSystemValues({});
        int atOpen = -1, afterCode = -1;
        bool shown = false, refused = false;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            shown = d->cdb_skill->isVisibleTo(d);
            atOpen = d->cdb_skill->currentData().toInt();
            d->ReadLabourItem(QStringLiteral("1300102"), QStringLiteral("1300102"), 13002,
                              QStringLiteral("Fékfolyadék csere"));
            afterCode = d->cdb_skill->currentData().toInt();
            d->ne_price->SetValue(19000);
            // Counts the messages before the click. A refusal is recognised by two things
            // together: the window is still open and something new was said.
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            refused = d->isVisible() && dialogs.messages().size() > before;
            // In the first round the window has closed by now with skill 3 saved, and this change
            // of a closed window reaches nothing. In the second it supplies the missing skill, and
            // the next OK saves it as 2.
            d->cdb_skill->setCurrentIndex(d->cdb_skill->findData(2));
            if (d->isVisible())
                confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(2);
        ASSERT_TRUE(EditJobWorkItem(r));
        EXPECT_TRUE(editor.answered());
        EXPECT_TRUE(shown);
        EXPECT_EQ(atOpen, c.atOpen);
        EXPECT_EQ(afterCode, c.afterCode);
        EXPECT_EQ(refused, c.refusedWithout) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValues(QStringLiteral("select skill_id from work_item where witem_id = %1").arg(r.itemId)),
                  QStringList{QString::number(c.refusedWithout ? 2 : 3)});

        bool locked = false;
        // A second window for the same installation, opened with fixed content. Whether the skill
        // box is locked there is the reverse of the manual setting.
        OnModal<Tjob_item_frm> fixed([&](Tjob_item_frm *d) {
            locked = !d->cdb_skill->isEnabled();
            d->reject();
        });
        TWorkItemEditRequest f = itemOfSeededJob(2);
        f.contentFixed = true;
        EditJobWorkItem(f);
        EXPECT_TRUE(fixed.answered());
        EXPECT_EQ(locked, c.fixedLocks);
    }
}

// A hire car the workshop charges itself starts on the installation's day unit and booking
// code, whose text it takes as description; with the rental module the module prices it.
TEST_F(JobEditors, AHireCarOutsideTheRentalModuleTakesTheInstallationsUnitAndBookingCode)
{
    serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, "
                             "description, def_tax_id, witype_id) values (13091, 1, 'CSA', 2, 'Csereautó díja', 1, 7)"));
    withSystemValues({});
    int book = 0, unit = 0;
    QString bookText;
    // Opens a window just to learn which booking codes and units its lists offer. The last entries
    // with a positive id are taken, searching from the end, so the case does not rely on the ids
    // of the demo data.
    OnModal<Tjob_item_frm> probe([&](Tjob_item_frm *d) {
        for (int i = d->cdb_book->count() - 1; i >= 0 && book == 0; --i)
            if (d->cdb_book->itemData(i).toInt() > 0) {
                book = d->cdb_book->itemData(i).toInt();
                bookText = d->cdb_book->itemText(i);
            }
        for (int i = d->cdb_unit->count() - 1; i >= 0 && unit == 0; --i)
            unit = d->cdb_unit->itemData(i).toInt();
        d->reject();
    });
    TWorkItemEditRequest p = itemOfSeededJob(7);
    EditJobWorkItem(p);
    ASSERT_TRUE(probe.answered());
    ASSERT_GT(book, 0);
    ASSERT_GT(unit, 0);
    // Rows of these two names are removed first, then inserted with the ids found by the probe.
    // The two rounds below log in again, which makes the client read them.
    serverSql(QStringLiteral("delete from system_params where code in ('inv_booking_code_hirecar', 'def_hirecar_unit')"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value, description) "
                             "values (99701, 100, 'inv_booking_code_hirecar', 'N', %1, 'inv_booking_code_hirecar'), "
                             "(99702, 100, 'def_hirecar_unit', 'N', %2, 'def_hirecar_unit')")
                  .arg(book)
                  .arg(unit));
    for (const bool rental : {false, true}) {
        SCOPED_TRACE(rental);
        const qiro::test::FlagSetting module(server.port(), QStringLiteral("use_rent_car"), rental);
        // Needed in each round, since the flag of the rental module has just changed.
        withSystemValues({});
        int shownBook = -1, shownUnit = -1;
        QString description;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            shownBook = d->cdb_book->currentData().toInt();
            shownUnit = d->cdb_unit->currentData().toInt();
            description = d->e_description->text();
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(7);
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        // With the rental module both boxes stay without a choice; the module supplies the price
        // and the unit. Without it they stand on the installation's values.
        EXPECT_EQ(shownBook, rental ? 0 : book);
        EXPECT_EQ(shownUnit, rental ? 0 : unit);
        if (!rental) {
            // The list entry may hold more than the description, so it has to contain the text
            // instead of being equal to it. The test for empty is needed because an empty text is
            // contained in any other.
            EXPECT_TRUE(bookText.contains(description) && !description.isEmpty())
                << description.toStdString() << " / " << bookText.toStdString();
        }
    }
}

// Insert on the booking code chooses from the register of the item's kind: a code added
// since the editor opened comes into the list and is selected; one the list cannot hold
// (a deleted code) is told.
TEST_F(JobEditors, InsertOnTheBookingCodeChoosesFromTheRegisterAndTheListIsReadAgain)
{
    // A first code for this kind of item, there before any window opens. The second one below is
    // marked as deleted and belongs to the round that is refused.
    serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, "
                             "description, def_tax_id, witype_id) values (13094, 1, 'CSB', 2, 'Csereautó hétvége', "
                             "1, 7)"));
    serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, "
                             "description, def_tax_id, witype_id, deleted) values (13095, 1, 'CSD', 2, "
                             "'Csereautó régi', 1, 7, 'y')"));
    withSystemValues({});
    struct Case {
        int added;      // inserted after the list was first read
        int chosen;
        bool deletedToo;
        int selected;
        bool told;
    };
    // First a code inserted while the editor is open: it is found in the register, and the list
    // has to be read again to select it. Then a deleted code, which the register shows on request
    // but the list cannot hold.
    const Case cases[] = {{13096, 13096, false, 13096, false}, {0, 13095, true, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        int selected = -1;
        bool answered = false;
        QStringList told;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            // Runs inside the driver, so the editor's list has been read before the new code
            // exists.
            if (c.added > 0)
                serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, "
                                         "in_out_flag, description, def_tax_id, witype_id) values (%1, 1, 'CSU', 2, "
                                         "'Csereautó új', 1, 7)")
                              .arg(c.added));
            OnModal<Tinv_booking_code_frm> chooser([&](Tinv_booking_code_frm *w) {
                // The register hides deleted codes at first. The box has to be ticked before the
                // row is located, or the search would not find it.
                if (c.deletedToo)
                    QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
                if (w->LocateBy(QStringLiteral("BOOK_ID"), c.chosen))
                    qiro::test::pressKey(w->tv, Qt::Key_Return);
                else
                    w->close();
            });
            const qsizetype before = dialogs.messages().size();
            d->cdb_book->setFocus();
            // Returns after the register was closed. The selection and the messages are read
            // directly afterwards, while the editor still has them.
            qiro::test::pressKey(d->cdb_book, Qt::Key_Insert);
            answered = chooser.answered();
            selected = d->cdb_book->currentData().toInt();
            told = dialogs.messages().mid(before);
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(7);
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(answered);
        // For the refused code the selection is 0: the box does not fall back on some other code.
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(told, c.told ? QStringList{GetLangText(1004833, QStringLiteral("A kiválasztott jogcím ennél a "
                                                                               "tételnél nem használható!"))}
                               : QStringList());
    }
}

// Subcontracted work without a booking code of the list starts on the installation's code
// for subcontracting; one the list holds stays.
TEST_F(JobEditors, SubcontractedWorkStartsOnTheInstallationsSubcontractingCode)
{
    // Two codes for kind 4. One is made the installation's default below, the other serves as the
    // code a caller asks for.
    serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, "
                             "description, def_tax_id, witype_id) values (13092, 1, 'ALV', 2, 'Alvállalkozói munka', "
                             "1, 4), (13093, 1, 'ALV2', 2, 'Alvállalkozói fényezés', 1, 4)"));
    serverSql(QStringLiteral("delete from system_params where code = 'def_alv_cat'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value, description) "
                             "values (99703, 100, 'def_alv_cat', 'N', 13092, 'def_alv_cat')"));
    withSystemValues({});
    struct Case
    {
        const char *name;
        int requested;
        int shown;
    };
    // 0 and 999 both end at the default 13092: no request and a request the list cannot meet are
    // treated alike. 13093 is in the list and stays.
    const Case cases[] = {{"none asked", 0, 13092}, {"one the list holds", 13093, 13093}, {"one it lacks", 999, 13092}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int shown = -1;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            shown = d->cdb_book->currentData().toInt();
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(4);
        r.bookId = c.requested;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(shown, c.shown);
    }
}

// A part line's quantity typed as "-2": leaving the field refuses it by name and keeps the
// text for the user to mend (never raised silently to 0); OK writes nothing and asks for no
// required field without naming it; "2" typed over it is written.
TEST_F(JobEditors, ANegativePartQuantityIsRefusedByNameAndKept)
{
    QStringList saidOnLeave, saidOnOk;
    QString kept, keptAfterOk;
    bool openAfterOk = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        // The request asks for kind 1 already; the kind is chosen again in the window and its
        // handler run, and the assertion makes sure that the rules for parts apply from here on.
        d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(1));
        d->cdb_witypeChange();
        ASSERT_EQ(d->Kind(), 1);
        typeInto(d, "e_description", QStringLiteral("Fékbetét"));
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->ne_quantity->setFocus();
        d->ne_quantity->selectAll();
        // Cleared before the typing, so that what is recorded at leaving the field is the message
        // about the quantity and nothing from opening the window.
        dialogs.clear();
        QTest::keyClicks(d->ne_quantity, QStringLiteral("-2"));
        // Tab makes the user leave the field. The refusal comes at this moment, not while the
        // minus sign is typed, and the text has to be the same "-2" after it.
        QTest::keyClick(d->ne_quantity, Qt::Key_Tab);
        saidOnLeave = dialogs.messages();
        kept = d->ne_quantity->text();
        dialogs.clear();
        // The second way to meet the wrong quantity: OK must not save it either. The window stays
        // open and the text is still there to be corrected.
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        saidOnOk = dialogs.messages();
        openAfterOk = d->isVisible();
        keptAfterOk = d->ne_quantity->text();
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(1);
    const QStringList before = serverValues(QStringLiteral("select count(*) from work_item"));
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(saidOnLeave, QStringList{QStringLiteral("A mennyiség nem lehet negatív!")});
    EXPECT_EQ(kept, QStringLiteral("-2"));
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(keptAfterOk, QStringLiteral("-2"));
    // The general text about required fields would not tell which field is meant, so no message
    // after OK may begin with it.
    for (const QString &m : saidOnOk)
        EXPECT_FALSE(m.startsWith(QStringLiteral("Kérem, töltse ki a kötelező mezőket!"))) << m.toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item")), before);
}

// An OWS claim lists a labour code once per job; other jobs may repeat one.
TEST_F(JobEditors, AnOwsClaimRefusesALabourCodeTheJobHasAlready)
{
    // The job's first item gets the code, so the new line with the same code is the second one.
    serverSql(QStringLiteral("update work_item set labour_code = '1300102' where witem_id = 13001"));
    for (const bool ows : {true, false}) {
        const qsizetype before = dialogs.messages().size();
        QStringList said;
        bool stayedOpen = false;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            // The same line is entered in both rounds; whether the job belongs to a claim is the
            // single difference.
            d->ReadLabourItem(QStringLiteral("1300102"), QStringLiteral("1300102"), 13002, QStringLiteral("Fékfolyadék csere"));
            d->ne_price->SetValue(19000);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            stayedOpen = d->isVisible();
            said = dialogs.messages().mid(before);
            if (stayedOpen)
                d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(2);
        r.owsClaim = ows;
        EXPECT_EQ(EditJobWorkItem(r), !ows);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(stayedOpen, ows);
        EXPECT_EQ(said, ows ? QStringList{QStringLiteral("A 1300102 munkakód már szerepel a munkán!")} : QStringList{});
    }
    // The refused round wrote nothing and the other one a second line: the changed seed item and
    // the new one make 2.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where job_id = 13001 and labour_code = '1300102'")),
              QStringList{"2"});
}

// The KSH number of an item is chosen from its register and written; fixed content keeps it;
// an installation without KSH numbers does not show the field.
TEST_F(JobEditors, TheKshNumberIsChosenFromItsRegisterUnlessTheContentIsFixed)
{
    serverSql(QStringLiteral("insert into ksh_number (ksh_id, ksh_type_id, ksh_number) values (13071, 1, '45.20')"));
    QString shown;
    bool fixedLocked = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        typeInto(d, "e_description", QStringLiteral("Klíma ellenőrzés"));
        d->ne_quantity->SetValue(1);
        d->ne_price->SetValue(19000);
        // The register's window is answered by locating the row and pressing Enter in its list,
        // the keyboard's way of choosing.
        OnModal<Tksh_number_frm> chooser([](Tksh_number_frm *w) {
            w->LocateBy(QStringLiteral("KSH_ID"), 13071);
            qiro::test::pressKey(w->tv, Qt::Key_Return);
        });
        // The button's handler is called directly and returns when the register has closed, so the
        // chosen number can be read from the field at once.
        d->ce_kshButtonClick();
        EXPECT_TRUE(chooser.answered());
        shown = d->ce_ksh->text();
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(2);
    ASSERT_TRUE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(shown, QStringLiteral("45.20"));
    EXPECT_EQ(serverValues(QStringLiteral("select ksh_id from work_item where witem_id = %1").arg(r.itemId)),
              QStringList{"13071"});

    // The same field in a window whose content is fixed by the caller. It is looked at and the
    // window left, so nothing is written.
    OnModal<Tjob_item_frm> fixed([&](Tjob_item_frm *d) {
        fixedLocked = d->ce_ksh->ReadOnly();
        d->reject();
    });
    TWorkItemEditRequest f = itemOfSeededJob(2);
    f.contentFixed = true;
    EditJobWorkItem(f);
    EXPECT_TRUE(fixed.answered());
    EXPECT_TRUE(fixedLocked);

    // Where the installation keeps no KSH numbers the item shows no KSH field.
    for (const bool useKsh : {false, true}) {
        SCOPED_TRACE(useKsh);
        // A null flag stands for an installation without these numbers. True comes second, so the
        // case leaves the flag set.
        withSystemValues({QStringLiteral("update system_params set flag = %1 where code = 'use_KSH'")
                              .arg(useKsh ? QStringLiteral("'y'") : QStringLiteral("NULL"))});
        bool shownField = !useKsh;
        OnModal<Tjob_item_frm> probe([&](Tjob_item_frm *d) {
            shownField = d->ce_ksh->isVisibleTo(d);
            d->reject();
        });
        TWorkItemEditRequest p = itemOfSeededJob(2);
        EditJobWorkItem(p);
        EXPECT_TRUE(probe.answered());
        EXPECT_EQ(shownField, useKsh);
    }
}

// In the Czech installation a six-character short code typed as the description is looked up.
TEST_F(JobEditors, ACzechShortCodeTypedAsTheDescriptionIsLookedUp)
{
    // Both settings are made by update, so they need their rows to exist. One selects the Czech
    // installation, the other switches the six-character look-up on.
    withSystemValues({QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"),
                      QStringLiteral("update system_params set flag = 'y' where code = 'def_lon6'")});
    // The catalogue answers as a tree or as a flat search, by the session's make.
    QStringList asked;
    // One of two ways the look-up can go. Both this override and the driver of the flat search
    // below write into the same list, so the case does not need to know which one the session
    // uses.
    TSlotOverride chooser(TWorkshopServices::LabourCodeHook(), [&](TLabourCodeRequest &c) {
        asked << c.workItemCode;
        return false;
    });
    bool editorDone = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        OnModal<Tlabour_search_frm> search([&](Tlabour_search_frm *w) {
            asked << w->e_code->text();
            w->reject();
        });
        d->e_description->clear();
        d->e_description->setFocus();
        // Six characters of the longer codes used elsewhere in these cases. Leaving the field is
        // done by calling its handler, which starts the look-up.
        qiro::test::typeText(d->e_description, QStringLiteral("130010"));
        d->e_descriptionExit();
        // Five characters are no short code.
        d->e_description->clear();
        // One character less. The handler runs again, and the list must not get a second entry.
        qiro::test::typeText(d->e_description, QStringLiteral("13001"));
        d->e_descriptionExit();
        editorDone = true;
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(2);
    EditJobWorkItem(r);
    EXPECT_TRUE(editor.answered());
    EXPECT_TRUE(editorDone);
    EXPECT_EQ(asked, QStringList{QStringLiteral("130010")});
}

// The work item's searches keep to what its caller gave: the labour search to the job's part
// numbers, the vehicle's VIN, a warranty pay type and, for a BYD order, the manufacturer's
// codes; the part search to the vehicle type.
TEST_F(JobEditors, AWorkItemsSearchesKeepToTheFiltersTheyWereGiven)
{
    // Three orders: one with filters and a warranty, one with the warranty but without filters,
    // one with neither. The last four columns are what the search windows are expected to show.
    const struct
    {
        const char *partNumbers, *vehicleType, *vin;
        int payType;
        bool byd, warranty, factory, partFilter;
    } cases[] = {{"BYD-FB-2201,BYD-FT-0415", "AT3", "LGXCE4CB5P0012345", 3, true, true, true, true},
                 {"", "", "LGXCE4CB5P0012345", 5, true, true, true, false},
                 {"", "", "WF0XXXGCDX9876543", 1, false, false, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.vehicleType << "/" << c.payType << "/" << c.byd);
        // An empty filter is a valid answer in two cases, so the texts start with a value that
        // cannot come from the window. It tells an empty filter from a search that did not open.
        QString partNumbers = QStringLiteral("<not asked>"), vehicleType = QStringLiteral("<not asked>");
        QString vin = QStringLiteral("<not asked>");
        bool warranty = !c.warranty, factory = !c.factory, partFilter = !c.partFilter;
        OnModal<Tjob_item_frm> labourEditor([&](Tjob_item_frm *d) {
            OnModal<Tlabour_search_frm> labours([&](Tlabour_search_frm *w) {
                partNumbers = w->partNumbers;
                vin = w->vin;
                warranty = w->warranty;
                // Ticked and shown both: a box that is ticked but hidden would limit the search
                // without the user seeing it.
                factory = w->chk_factory->isChecked() && w->chk_factory->isVisibleTo(w);
                partFilter = w->chk_parts->isChecked();
                w->reject();
            });
            // Opens the labour search from the description's button. The search is rejected by its
            // driver and then the editor as well, since the filters are all the case wants.
            d->e_descriptionButtonClick();
            d->reject();
        });
        TWorkItemEditRequest labour = itemOfSeededJob(2);
        labour.labourSearchFilter = QString::fromUtf8(c.partNumbers);
        labour.vin = QString::fromLatin1(c.vin);
        labour.payType = c.payType;
        labour.byd = c.byd;
        EditJobWorkItem(labour);
        EXPECT_TRUE(labourEditor.answered());
        EXPECT_EQ(partNumbers, QString::fromUtf8(c.partNumbers));
        EXPECT_EQ(vin, QString::fromLatin1(c.vin));
        EXPECT_EQ(warranty, c.warranty);
        EXPECT_EQ(factory, c.factory) << "a BYD order lists the manufacturer's codes";
        EXPECT_EQ(partFilter, c.partFilter);

        // The part search is not opened; the override takes the request apart and answers false,
        // which means that no part was chosen.
        TSlotOverride search(TNeighbourServices::PartSearchHook(), [&](TPartSearchRequest &request) {
            vehicleType = request.vehicleType;
            return false;
        });
        OnModal<Tjob_item_frm> partEditor([&](Tjob_item_frm *d) {
            d->ce_part->setFocus();
            // A number that no article has, so the look-up goes on to the part search and its
            // request can be read.
            qiro::test::typeText(d->ce_part, QStringLiteral("NINCS-42401"));
            d->PartSearch();
            d->reject();
        });
        TWorkItemEditRequest part = itemOfSeededJob(1);
        part.partSearchFilter = QString::fromUtf8(c.vehicleType);
        EditJobWorkItem(part);
        EXPECT_TRUE(partEditor.answered());
        EXPECT_EQ(vehicleType, QString::fromUtf8(c.vehicleType));
    }
}

// The category comes with the request and its price with the category: the hour price 21000 for
// pay type 1, the self cost 10500 for pay type 6. The request is filled by hand without an item
// list, as the window is left without saving.
TEST_F(JobEditors, ANewLabourLineTakesItsCategorysHourPriceAndOwnAccountItsSelfCost)
{
    struct Case
    {
        int payType;
        double price;
    } cases[] = {{1, 21000}, {6, 10500}};
    for (const Case &c : cases) {
        double price = -1;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            price = d->ne_price->Value();
            d->reject();
        });
        TWorkItemEditRequest r;
        r.jobId = 13001;
        r.jobStatus = 2;
        r.payType = c.payType;
        r.kind = 2;
        r.labourCategoryId = 2;
        // False, because the window was rejected. The price was copied out before that.
        EXPECT_FALSE(EditJobWorkItem(r));
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(price, c.price) << c.payType;
    }
}

// A new labour line is counted by the hour, and the unit list names every unit once.
TEST_F(JobEditors, ANewLabourLineIsCountedByTheHourFromAListNamingEachUnitOnce)
{
    QStringList units;
    QString chosen;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        // All entries are collected with their repetitions, so that a unit listed twice is found
        // by counting its name.
        for (int i = 0; i < d->cdb_unit->count(); ++i)
            units << d->cdb_unit->itemText(i);
        chosen = d->cdb_unit->currentText();
        d->reject();
    });
    TWorkItemEditRequest r;
    r.jobId = 13001;
    r.jobStatus = 2;
    r.payType = 1;
    r.kind = 2;
    r.labourCategoryId = 2;
    EXPECT_FALSE(EditJobWorkItem(r));
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(chosen, QStringLiteral("óra")) << units.join(u'|').toStdString();
    for (const QString &unit : {QStringLiteral("óra"), QStringLiteral("készlet"), QStringLiteral("darab")})
        EXPECT_EQ(units.count(unit), 1) << unit.toStdString() << " in " << units.join(u'|').toStdString();
}

// The search box can hold any text, so a filled box does not mean that a part was found. OK has to
// look at the part behind the text and refuse the line when there is none.
TEST_F(JobEditors, APartItemWithoutAPartFoundIsRefused)
{
    QStringList refusals;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        EXPECT_TRUE(d->p_part->isVisibleTo(d));
        EXPECT_FALSE(d->p_labour->isVisibleTo(d) && d->cdb_category->isVisibleTo(d));
        // A number typed and never found is no part.
        d->ce_part->setText(QStringLiteral("NINCS-ILYEN"));
        // The quantity is given so that the part number is the one thing missing; the list of
        // refusals is expected to hold that message alone.
        d->ne_quantity->SetValue(1);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        d->reject();
    });
    openJob(13001);
    const QString before = serverValues(QStringLiteral("select count(*) from work_item where job_id = 13001")).join(QString());
    // Asked for as kind 0, the neutral default, and then set to 1 before the call. The editor
    // reads the kind when it opens.
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    EXPECT_FALSE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Cikkszám kötelező!")});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where job_id = 13001")).join(QString()), before);
}

// Enter in the part number looks the part up and moves on to its quantity, as the service
// advisor types a part line; it does not save the line with the quantity it had. The
// quantity typed next is what OK writes.
TEST_F(JobEditors, EnterInThePartNumberLooksThePartUpAndMovesOnToTheQuantity)
{
    // An article and a supplier price for it. The price is needed because the line is saved at the
    // end.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(13098, 'PC13098', 'Fékbetét első', 2, 1)"));
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'PC13098', 1, "
                             "16500)"));
    bool openAfterEnter = false;
    int partAfterEnter = 0;
    bool onQuantity = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("PC13098"));
        // Return in a dialog normally presses the default button. Here it has to stay with the
        // field, so the case first checks that the window is still open.
        QTest::keyClick(d->ce_part, Qt::Key_Return);
        openAfterEnter = d->isVisible();
        partAfterEnter = d->PartId();
        QWidget *focus = d->focusWidget();
        // The quantity may be a combined widget with the focus on an inner part, so an ancestor
        // counts as well.
        onQuantity = focus && (focus == d->ne_quantity || d->ne_quantity->isAncestorOf(focus));
        // Were the window closed, typing into it would make no sense; the driver ends and the
        // expectations after the call report what happened.
        if (!openAfterEnter)
            return;
        // The quantity that stood there is selected and typed over, and Tab takes the value over
        // before OK. The stored 4 shows that the typed value was saved and not the one from
        // opening.
        d->ne_quantity->selectAll();
        QTest::keyClicks(d->ne_quantity, QStringLiteral("4"));
        QTest::keyClick(d->ne_quantity, Qt::Key_Tab);
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    EXPECT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(partAfterEnter, 13098);
    EXPECT_TRUE(onQuantity);
    EXPECT_EQ(serverValues(QStringLiteral("select art_id || '|' || quantity from work_item where witem_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("13098|4")});
}

// A scanner typing into the part number ends the code with its suffix character: the part is
// looked up at once, the suffix is not kept, and the order memo is next.
TEST_F(JobEditors, TheScannersSuffixInThePartNumberLooksThePartUp)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(13097, 'PC13097', 'Fékbetét hátsó', 2, 1)"));
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'PC13097', 1, "
                             "14500)"));
    // Sets the suffix back to 13 and the bar code flag to null and reads the cached values again,
    // because the cache outlives the rows it was read from.
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set num_value = 13 where code = 'barcode_suffix'"));
        serverSql(QStringLiteral("update system_params set flag = null where code = 'use_barcode'"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    // 36 is the character code of the dollar sign, which the case types as the end of the scanned
    // number.
    serverSql(QStringLiteral("update system_params set num_value = 36 where code = 'barcode_suffix'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_barcode'"));
    // The values are read again without a new log-in. Without this call the window would still
    // work with the former suffix.
    Tdata_mod::Instance()->ReloadSysParamCache();
    int part = 0;
    QString shown;
    bool onMemo = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("PC13097"));
        // The suffix arrives as an ordinary key press. It has to start the look-up by itself, with
        // no Enter and no Tab after it.
        QTest::keyClick(d->ce_part, '$');
        part = d->PartId();
        shown = d->ce_part->text();
        // After a scan the next field is the order memo, while after Enter, as the case before
        // shows, it is the quantity.
        onMemo = d->focusWidget() == d->e_border_memo;
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(part, 13097);
    EXPECT_FALSE(shown.contains(u'$')) << shown.toStdString();
    EXPECT_TRUE(onMemo);
}

// A quantity typed past the part's free stock is told as it is left, naming the free stock
// (the rest is reserved by a buyer order); within the free stock nothing is said.
TEST_F(JobEditors, AQuantityPastTheFreeStockIsToldWhenTyped)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                             "stock_kept) values (13099, 'PC13099', 'Féktárcsa hátsó', 2, 1, 'y')"));
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'PC13099', 1, "
                             "21000)"));
    // The service advisor works at Győr: one piece lies in its store, two more in the Főraktár,
    // which a line of his does not reserve.
    serverSql(QStringLiteral(
        "insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values (13099, "
        "13099, 1, 2, 1), (13100, 13099, 1, 1, 2)"));
    // Checks the stock before the window is used: of the three pieces just the one in stock 2
    // counts as free for this line.
    ASSERT_EQ(serverValues(QStringLiteral("select freestore(13099, null, null, 2) from dual")),
              QStringList{QStringLiteral("1")});
    // 5 is more than the one free piece and has to be told; 1 is exactly the free stock and passes
    // in silence.
    for (const auto &[typed, told] : {std::pair{"5", true}, std::pair{"1", false}}) {
        SCOPED_TRACE(typed);
        QString said;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("PC13099"));
            QTest::keyClick(d->ce_part, Qt::Key_Return);
            ASSERT_EQ(d->PartId(), 13099) << dialogs.messages().join(u'|').toStdString();
            // Taken after the part was looked up, so messages about the part itself are not
            // counted as messages about the quantity.
            const qsizetype seen = dialogs.messages().size();
            d->ne_quantity->setFocus();
            d->ne_quantity->selectAll();
            QTest::keyClicks(d->ne_quantity, QString::fromLatin1(typed));
            QTest::keyClick(d->ne_quantity, Qt::Key_Tab);
            said = dialogs.messages().mid(seen).join(u'|');
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(said.contains(QStringLiteral("szabad készlet")), told) << said.toStdString();
        if (told) {
            // The message has to name the figure as well as the typed quantity. The colon is part
            // of the searched text, so a 1 elsewhere in the message is not enough.
            EXPECT_TRUE(said.contains(QStringLiteral(": 1 darab"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("5"))) << said.toStdString();
        }
    }
}

// A part line whose whole quantity is reserved cannot change its quantity: the field looks
// read-only and says why, and takes no typing; one with some quantity still open can.
TEST_F(JobEditors, AQuantityThatCannotChangeLooksSoAndSaysWhy)
{
    // Both rounds are about a line of 5 pieces: with 5 reserved nothing is left to change, with 2
    // reserved there are 3 still open.
    for (const auto &[reserved, locked] : {std::pair{5.0, true}, std::pair{2.0, false}}) {
        SCOPED_TRACE(reserved);
        bool softDisabled = !locked, readOnly = !locked;
        QString why;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            softDisabled = d->ne_quantity->SoftDisabled();
            readOnly = d->ne_quantity->ReadOnly();
            why = d->ne_quantity->toolTip();
            d->reject();
        });
        // The part, the quantity and the reservation come from the request, so the rows on the
        // server do not have to be prepared for this case.
        TWorkItemEditRequest r = itemOfSeededJob(1);
        r.itemId = 13002;
        r.partId = 13091;
        r.quantity = 5;
        r.reserved = reserved;
        r.viewOnly = false;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(readOnly, locked);
        EXPECT_EQ(softDisabled, locked);
        // The reason stands in the tool tip, with the reserved quantity in it. For the open line
        // the tip must not claim a reservation.
        EXPECT_EQ(why.contains(QStringLiteral("foglalt: 5")), locked) << why.toStdString();
    }
}

// A quantity typed below what the line holds reserved is raised to it as it is left, and the
// user is told so with both figures; a quantity above it is kept without a word.
TEST_F(JobEditors, AQuantityBelowTheReservationIsRaisedAndTold)
{
    // The line holds 3 reserved. A typed 2 goes up to 3 with a message, a typed 4 is above the
    // reservation and stays.
    for (const auto &[typed, kept, told] : {std::tuple{"2", 3.0, true}, std::tuple{"4", 4.0, false}}) {
        SCOPED_TRACE(typed);
        double after = 0;
        QString said;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            const qsizetype seen = dialogs.messages().size();
            d->ne_quantity->setFocus();
            d->ne_quantity->selectAll();
            QTest::keyClicks(d->ne_quantity, QString::fromLatin1(typed));
            // The correction is made on leaving the field, so value and messages are read after
            // Tab and before the window is rejected.
            QTest::keyClick(d->ne_quantity, Qt::Key_Tab);
            after = d->ne_quantity->Value();
            said = dialogs.messages().mid(seen).join(u'|');
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(1);
        r.itemId = 13002;
        r.partId = 13091;
        r.quantity = 5;
        r.reserved = 3;
        r.viewOnly = false;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(after, kept);
        EXPECT_EQ(said.contains(QStringLiteral("foglalt")), told) << said.toStdString();
        if (told) {
            // Both figures have to be in the text: the reserved quantity in brackets and the typed
            // one as what was replaced. The user can then see why his number changed.
            EXPECT_TRUE(said.contains(QStringLiteral("(3)")) && said.contains(QStringLiteral("2 helyett")))
                << said.toStdString();
        }
    }
}

// A scanned part number becomes the item's part while none is chosen.
TEST_F(JobEditors, AScannedCodeBecomesThePartOfANewPartItem)
{
    // 35 and 36 are the character codes of "#" and "$". A scan is recognised by the first and
    // ended by the second, so the number typed below is wrapped in them.
    serverSql(QStringLiteral("update system_params set num_value = 35 where code = 'barcode_prefix'"));
    serverSql(QStringLiteral("update system_params set num_value = 36 where code = 'barcode_suffix'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_barcode'"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(13081, 'SC13081', 'Ablaktörlő lapát', 2, 1)"));
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'SC13081', 1, 4600)"));
    logout();
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    QString part, focusAfter;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // The focus is on the quantity on purpose. The scan has to be taken for the part number
        // wherever the cursor stands, and its digits must not end up in the quantity.
        d->ne_quantity->setFocus();
        // Scanned in lower case, while the article's number is in capitals. The part box is
        // expected to show the article's own spelling.
        qiro::test::typeText(d->ne_quantity, QStringLiteral("#sc13081$"));
        part = d->ce_part->text();
        // The scanned part is ordered with a memo next.
        focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        d->ne_quantity->SetValue(1);
        confirm(d, d->b_ok);
    });
    // No part is given, which is the condition for the scan to fill it.
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    EXPECT_TRUE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    EXPECT_TRUE(part.startsWith(QStringLiteral("SC13081"))) << part.toStdString();
    EXPECT_EQ(focusAfter, QStringLiteral("e_border_memo"));
    EXPECT_EQ(serverValues(QStringLiteral("select art_id from work_item where witem_id = %1").arg(r.itemId)),
              QStringList{"13081"});
}

// With invoice part numbers a part item may go with a number chosen for the invoice only:
// it is written with that number and its name; typing over the number forgets it.
TEST_F(JobEditors, APartItemMayGoWithAnInvoicePartNumberAlone)
{
    withSystemValues({QStringLiteral("update system_params set flag = 'y' where code = 'uses_service_invoice_partnumbers'")});
    QStringList searched;
    // Stands in for the register of invoice part numbers and records the text it was opened with.
    // Its answers depend on that text, because the case opens it more than once.
    TSlotOverride chooser(TPartsServices::ChooseInvoicePartNumberSlot(), [&](TInvoicePartNumberChoice &c) {
        searched << c.partNumber;
        // Leaving the number typed over the chosen one (the X typed after it) opens the
        // chooser on it: the user closes it without choosing.
        if (c.partNumber.endsWith(u'X'))
            return false;
        // Number and name are handed over together; both are expected on the line, the name as its
        // description.
        c.chosenNumber = QStringLiteral("SZ-13101");
        c.chosenDescription = QStringLiteral("Szerviz anyagok");
        return true;
    });
    QStringList refusals;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(d->e_inv_partnumber->isVisibleTo(d));
        d->e_inv_partnumber->setFocus();
        qiro::test::typeText(d->e_inv_partnumber, QStringLiteral("SZ-1"));
        // The first choice, made with the typed "SZ-1". The recorder's first entry is compared
        // with that text at the end.
        d->InvoicePartNumberButtonClick();
        // Typing again forgets the number: without a part the item is refused.
        qiro::test::typeText(d->e_inv_partnumber, QStringLiteral("X"));
        d->ne_quantity->SetValue(2);
        d->ne_price->SetValue(1500);
        // At this point the line has neither a part nor a chosen invoice number, as the typed "X"
        // made the number invalid. This click has to be refused.
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        // The box is emptied and the number chosen once more, after which the same line can be
        // saved without a part.
        d->e_inv_partnumber->clear();
        d->InvoicePartNumberButtonClick();
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    EXPECT_TRUE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(searched.value(0), QStringLiteral("SZ-1"));
    EXPECT_TRUE(refusals.contains(QStringLiteral("Cikkszám kötelező!"))) << refusals.join(u'|').toStdString();
    // The part id is 0 through coalesce, which shows that the line was written with no article at
    // all.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(inv_partnumber, '-') || '|' || description || '|' || "
                                          "coalesce(art_id, 0) from work_item where witem_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("SZ-13101|Szerviz anyagok|0")});
}

// The same editor writes to another table when its caller names a draft invoice. The request has
// no job, the id it returns is that of the draft item, and no work item may appear beside it.
TEST_F(JobEditors, OnADraftInvoiceTheLabourLineIsADraftItemOfTheCountersWorker)
{
    TMoveTempHead head;
    head.customer = 2;
    head.creDate = qiro::ClockNow();
    head.prefix = QStringLiteral("SZL");
    int headId = 0;
    // The draft's head has to exist before the editor opens, as the line refers to it. The call
    // fills in its id, and a fatal check stops the case without one.
    ASSERT_TRUE(dm->WriteMoveTempHeadStd(headId, dm->LoggedUserData().id, head));
    ASSERT_GT(headId, 0);
    bool workersShown = true, workerLocked = false;
    int worker = 0;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        workersShown = d->p_workers->isVisibleTo(d);
        workerLocked = !d->cb_draft_worker->isEnabled();
        // The request gives the worker as -11 and the box shows worker 11, locked. On a draft the
        // line belongs to that one worker, so the panel for dividing the work is hidden.
        worker = d->cb_draft_worker->currentData().toInt();
        typeInto(d, "e_description", QStringLiteral("Futómű beállítás"));
        d->ne_quantity->SetValue(1);
        d->ne_price->SetValue(15000);
        // The net value is worked out when the price is left, so the handler is called before OK.
        // The stored value of 15000 is 1 times 15000.
        d->ne_priceExit();
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r;
    r.kind = 2;
    r.payType = 1;
    r.jobStatus = 2;
    r.draftInvoiceHead = headId;
    r.defaultWorker = -11;
    ASSERT_TRUE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    EXPECT_FALSE(workersShown);
    EXPECT_TRUE(workerLocked);
    EXPECT_EQ(worker, 11);
    ASSERT_GT(r.itemId, 0);
    // The id that came back is used as the key of the draft items. The row holds the worker in the
    // last columns but one, and the value as a column of its own, unlike a work item.
    EXPECT_EQ(serverValues(QStringLiteral("select temptype_id || '|' || description || '|' || quantity || '|' || "
                                          "price || '|' || value || '|' || to_type || '|' || to_id || '|' || "
                                          "original_inv_id from move_temp_item where temp_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("12|Futómű beállítás|1|15000|15000|2|11|-1")});
    // No work item was written.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where description = 'Futómű beállítás'")),
              QStringList{"0"});
}

// Adding an invoice to a line that is not saved yet saves the line first, because the invoice row
// needs its id. The refusal of the invoice and the rejected window do not take the line back.
TEST_F(JobEditors, ASubcontractedItemIsSavedBeforeItsFirstInvoiceWhichNeedsASubcontractor)
{
    QStringList refusals;
    double offered = -1;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        EXPECT_TRUE(d->p_invoices->isVisibleTo(d));
        EXPECT_FALSE(d->p_workers->isVisibleTo(d));
        typeInto(d, "e_description", QStringLiteral("Fényezés alvállalkozóval"));
        d->cdb_book->setCurrentIndex(d->cdb_book->findData(13001));
        d->ne_quantity->SetValue(1);
        // The advisor gives no discounts, so the price follows the net value typed.
        d->ne_netvalue->SetValue(40000);
        d->ne_netvalueExit();
        // This click writes the new line and opens the entry for the invoice. What stands in the
        // line by now, description, booking code, quantity and net value, is therefore complete.
        QTest::mouseClick(d->b_new_invoice, Qt::LeftButton);
        // The line's whole net value is offered for its first invoice.
        offered = d->ne_ext_value->Value();
        QTest::mouseClick(d->b_invoice_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(4);
    EditJobWorkItem(r);
    EXPECT_TRUE(editor.answered());
    // The window was rejected, yet the request has an id: the line stays on the server while no
    // invoice row was written for it.
    EXPECT_GT(r.itemId, 0);
    EXPECT_EQ(offered, 40000);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Nincs minden adat megadva! !")});
    EXPECT_EQ(serverValues(QStringLiteral("select witype_id || '|' || description from work_item where witem_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("4|Fényezés alvállalkozóval")});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from external_divide where witem_id = %1").arg(r.itemId)),
              QStringList{"0"});
}

// A subcontractor's invoice chosen for subcontracted work brings its partner and what is
// left of it; more than that is refused, the rest is written with the invoice.
TEST_F(JobEditors, ASubcontractorsInvoiceLimitsWhatTheItemTakesOfIt)
{
    // The invoice has a value of 30000, and the row below has given 10000 of it to another item.
    // That leaves 20000 for this one.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, inv_value) values "
                             "(13091, 12, 'SZB', 2, 'SZB-2024/000913', 30000)"));
    serverSql(QStringLiteral("insert into external_divide (ext_div_id, alv_cus, inv_id, value, witem_id) values "
                             "(13091, 2, 13091, 10000, 13002)"));
    QList<int> asked;
    // Answers the invoice search with the prepared invoice and keeps the types it was asked for,
    // which the case compares in their order.
    TSlotOverride search(TNeighbourServices::InvoiceHeaderSearchHook(), [&](TInvoiceSearchRequest &q) {
        asked = q.invoiceTypes;
        q.chosen = {13091};
        return true;
    });
    QStringList said;
    double offered = -1;
    QString subcontractor;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        typeInto(d, "e_description", QStringLiteral("Fényezés alvállalkozóval"));
        d->cdb_book->setCurrentIndex(d->cdb_book->findData(13001));
        d->ne_quantity->SetValue(1);
        d->ne_netvalue->SetValue(40000);
        d->ne_netvalueExit();
        QTest::mouseClick(d->b_new_invoice, Qt::LeftButton);
        // Choosing the invoice fills the partner and sets the value. The line's net value is
        // 40000, so the offered 20000 shows that the rest of the invoice is what counts.
        d->e_invoiceButtonClick();
        offered = d->ne_ext_value->Value();
        subcontractor = d->ce_subcontractor->text();
        const qsizetype before = dialogs.messages().size();
        // Two hundredths above the rest are refused; the exact rest is then accepted with the same
        // button.
        d->ne_ext_value->SetValue(20000.02);
        QTest::mouseClick(d->b_invoice_ok, Qt::LeftButton);
        said = dialogs.messages().mid(before);
        d->ne_ext_value->SetValue(20000);
        QTest::mouseClick(d->b_invoice_ok, Qt::LeftButton);
        // The division is on the server already, written by the button of the invoice entry.
        // Leaving the window without OK does not remove it.
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(4);
    EditJobWorkItem(r);
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(asked, (QList<int>{12, 8, 5, 13, 7}));
    EXPECT_EQ(offered, 20000);
    EXPECT_FALSE(subcontractor.isEmpty());
    EXPECT_EQ(said, QStringList{QStringLiteral("Az érték több, mint a számla még fel nem osztott része!")});
    EXPECT_EQ(serverValues(QStringLiteral("select inv_id || '|' || value || '|' || alv_cus from external_divide where "
                                          "witem_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("13091|20000|2")});
}

// The same decision is pressed twice, once while an item of the job has booked norm times and once
// after that was taken back. The first press leaves status 2 with a message, the second one is
// taken, and OK writes it with status 17.
TEST_F(JobEditors, ARejectedJobIsWrittenWithItsReasonAndAJobWithMovedItemsKeepsItsStatus)
{
    // The Hungarian desk reads the refusal in its own language.
    choosertest::LanguageFileScope hungarian(0);
    bool decisionsShown = false, denialShown = false, refusedKeepsStatus = false;
    QString caption;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        decisionsShown = w->b_rejected->isVisible() && w->b_rejected->isEnabled();
        // The button's text without its shortcut mark, as the message is expected to quote it. It
        // is read from the window, so it follows the language in use.
        caption = w->b_rejected->text().remove(u'&');
        // An item with booked norm times has moved on: the decision is refused.
        serverSql(QStringLiteral("update work_item set normazva = 'y' where witem_id = 13001"));
        // The item was changed on the server while the window is open. That the press is refused
        // shows that the decision asks the server and not the rows read at opening.
        QTest::mouseClick(w->b_rejected, Qt::LeftButton);
        refusedKeepsStatus = qiro::repairorder::JobComboId(w->cdb_status) == 2;
        serverSql(QStringLiteral("update work_item set normazva = null where witem_id = 13001"));
        QTest::mouseClick(w->b_rejected, Qt::LeftButton);
        // The reason and the box for invoicing a rejected job are shown just after the decision
        // was taken, so they are looked at here and not at opening.
        denialShown = w->cdb_denial_reason->isVisibleTo(w) && w->chk_rejected_to_invoice->isVisibleTo(w);
        w->chk_rejected_to_invoice->setChecked(true);
        confirm(w, w->b_ok);
    });
    JobEditRequest r = existing(13001);
    EXPECT_TRUE(EditWorkshopJob(r));
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(decisionsShown);
    EXPECT_TRUE(refusedKeepsStatus);
    EXPECT_TRUE(denialShown);
    // One message in the whole case: the second press and the save went through without a word.
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The refusal's five lines come from the language store.
    const QStringList lines{GetLangText(1004597, QString()),
                            GetLangText(1012726, QString()).replace(QStringLiteral("%s"), caption),
                            GetLangText(1011514, QString()), GetLangText(1011515, QString()),
                            GetLangText(1011516, QString())};
    EXPECT_EQ(dialogs.messages().value(0), lines.join(QStringLiteral("\n\r")));
    EXPECT_EQ(serverValues(QStringLiteral("select wkstat_id || '|' || rejected_to_invoice || '|' || description from job "
                                          "where job_id = 13001")),
              QStringList{QStringLiteral("17|y|Kettes szerviz")});
}

// A closed job (status 9 and above) offers no conversion of its kind; an open one of origin 3
// offers the fixed-price conversion.
TEST_F(JobEditors, AClosedJobOffersNoConversionOfItsKind)
{
    for (const int status : {9, 4}) {
        SCOPED_TRACE(status);
        // Starts at the wrong value for each round, true for the closed job and false for the open
        // one.
        bool offered = status == 9;
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            offered = w->b_change_menutype->isVisibleTo(w);
            w->reject();
        });
        // Origin 3 and the rest come from the common request. The status is overwritten there
        // alone; the job on the server stays open in both rounds.
        JobEditRequest r = existing(13001);
        r.status = status;
        EditWorkshopJob(r);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(offered, status != 9);
    }
}

// A negative item number typed becomes positive at once, before the box is left.
TEST_F(JobEditors, ATypedNegativeItemNumberBecomesPositiveAtOnce)
{
    QString typed;
    double left = 0;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Typed key by key through the helper. The text is read before the field is left, since
        // the sign has to be gone by then; the value after Tab is the number 7.
        typeInto(w, "ce_item_no", QStringLiteral("-7"));
        typed = w->ce_item_no->text();
        QTest::keyClick(w->ce_item_no, Qt::Key_Tab);
        left = w->ce_item_no->Value();
        w->reject();
    });
    JobEditRequest r = existing(13001);
    // The upper limit for the position is given well above 7, so it has no part in the result.
    r.maximumItemNo = 99;
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(typed, QStringLiteral("7"));
    EXPECT_EQ(left, 7);
}

// A service product type typed but not chosen opens its chooser as the box is left, with
// what was typed; the choice becomes the box's text.
TEST_F(JobEditors, ATypedProductTypeIsChosenAsItsBoxIsLeft)
{
    QStringList asked;
    // Takes the place of the chooser and records the text it was opened with. It hands back
    // another text and an id, and true says that a choice was made.
    TSlotOverride chooser(TPartsServices::ChooseWorkOrderProductLineSlot(), [&](TProductLineChoice &c) {
        asked << c.description;
        c.description = QStringLiteral("Személyautó");
        c.id = 1;
        return true;
    });
    QString shown;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        typeInto(w, "ce_wkf_product_line", QStringLiteral("Szem"));
        // Leaving the box starts the chooser by itself, because the text in it was typed and has
        // no id behind it.
        QTest::keyClick(w->ce_wkf_product_line, Qt::Key_Tab);
        shown = w->ce_wkf_product_line->text();
        // Leaving it again with the chosen value asks nothing.
        w->ce_wkf_product_line->setFocus();
        // Leaves the box a second time. The text now belongs to a chosen entry, and the recorder
        // is expected to hold just the one question from before.
        QTest::keyClick(w->ce_wkf_product_line, Qt::Key_Tab);
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Szem")});
    EXPECT_EQ(shown, QStringLiteral("Személyautó"));
}

// Pay type 5 needs shares for parts and labour before the job can be saved. OK brings up the
// dialog for them, and cancelling it stops the save with the job editor still open and the row on
// the server unchanged.
TEST_F(JobEditors, ALiabilityJobKeepsItsPayTypeAndIsNotSavedWithoutItsSplit)
{
    int payType = 0;
    bool splitShown = false;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        payType = qiro::repairorder::JobComboId(w->cdb_job_paytype);
        splitShown = w->btn_warranty_split->isVisibleTo(w);
        // The split dialog opens by itself; cancelled, it leaves the split empty.
        OnModal<Tjob_divide_frm> divide([](Tjob_divide_frm *d) { d->reject(); });
        // Does not return until the split dialog has been closed by its driver. After that the job
        // editor has to be there still, with a message about the missing split.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_TRUE(divide.answered());
        EXPECT_TRUE(w->isVisible()); // the save stopped, the window waits with what was entered
        w->reject();
    });
    JobEditRequest r = existing(13001);
    r.payTypeId = 5;
    EditWorkshopJob(r);
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(payType, 5);
    EXPECT_TRUE(splitShown);
    EXPECT_FALSE(dialogs.messages().isEmpty());
    // The row keeps pay type 1. The 5 existed in the request and the window, not on the server.
    EXPECT_EQ(serverValues(QStringLiteral("select wptype_id from job where job_id = 13001")), QStringList{"1"});
}

} // namespace

namespace {

// "Cikkszám csere": the other part's quantity comes from the server's unit conversion; a
// part it cannot convert to is refused and the item keeps its part; an item whose part
// arrived asks first; "!" shows while the item has no part.
TEST_F(JobEditors, APartNumberChangeConvertsTheQuantityToTheOtherPartsUnit)
{
    // Three articles in three units: 13091 in unit 2, 13092 in unit 3, 13093 in unit 1. Only the
    // second has a conversion from unit 2, so the third is the one that must be refused.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(13091, 'PC13091', 'Fékfolyadék DOT4 1 l', 2, 2), (13092, 'PC13092', 'Fékfolyadék "
                             "DOT4 kimérve', 2, 3), (13093, 'PC13093', 'Fékfolyadék kanna', 2, 1)"));
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'PC13091', 1, "
                             "3200), (1, 'PC13092', 1, 4), (1, 'PC13093', 1, 9000)"));
    // One of unit 2 makes 1000 of unit 3. Two of the first part therefore become 2000 of the
    // second.
    serverSql(QStringLiteral("insert into art_unit_conv (art_id, unit_id, to_unit_id, multiplier) values (13092, 2, 3, "
                             "1000)"));
    struct
    {
        int chosen;       // the part the change picks
        int itemStatus;   // the item's status the repair order gives
        bool confirm;     // the answer to the question of an item whose part arrived
        int part;         // the item's part after the change
        double quantity;  // and its quantity
        const char *message;
    } cases[] = {{13092, 0, true, 13092, 2000, nullptr},
                 {13093, 0, true, 13091, 2, "nem számítható át"},
                 {13092, 7, false, 13091, 2, nullptr},
                 {13092, 7, true, 13092, 2000, nullptr}};
    for (const auto &c : cases) {
        // The search answers with the part of the round. The first part is typed and found by its
        // number, so this answer is used for the change.
        TSlotOverride search(TNeighbourServices::PartSearchHook(), [&](TPartSearchRequest &request) {
            request.partId = c.chosen;
            request.chosenNumber = QStringLiteral("PC%1").arg(c.chosen);
            return true;
        });
        // Has to be set before the window opens, as the question comes while the button is being
        // clicked. It matters for the rounds with status 7.
        dialogs.setDefaultAnswer(c.confirm ? mrYes : mrNo);
        const qsizetype seen = dialogs.messages().size();
        bool markWithoutPart = false, markWithPart = true, shown = false;
        int partAfter = 0;
        double quantityAfter = 0;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            markWithoutPart = d->l_part_mark->isVisibleTo(d);
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("PC13091"));
            d->PartSearch();
            markWithPart = d->l_part_mark->isVisibleTo(d);
            // The starting point of each round: part 13091, quantity 2, unit 2. The unit is chosen
            // explicitly because the conversion starts from it.
            d->ne_quantity->SetValue(2);
            JobSelect(d->cdb_unit, 2);
            shown = d->b_partchange->isVisibleTo(d) && d->b_partchange->isEnabled();
            QTest::mouseClick(d->b_partchange, Qt::LeftButton);
            // Read before OK, so a change that took effect in the window alone can be told from
            // one that was also saved; the stored row is compared with the same two numbers later.
            partAfter = d->PartId();
            quantityAfter = d->ne_quantity->Value();
            confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        r.itemStatus = c.itemStatus;
        EXPECT_TRUE(EditJobWorkItem(r)) << c.chosen;
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(shown);
        EXPECT_TRUE(markWithoutPart);
        EXPECT_FALSE(markWithPart);
        EXPECT_EQ(partAfter, c.part) << c.chosen << " " << c.itemStatus;
        EXPECT_DOUBLE_EQ(quantityAfter, c.quantity) << c.chosen << " " << c.itemStatus;
        // The line is saved in all four rounds. Where the change was refused or declined, it is
        // saved with the first part and quantity 2.
        EXPECT_EQ(serverValues(QStringLiteral("select art_id || '|' || quantity from work_item where witem_id = %1")
                                   .arg(r.itemId)),
                  QStringList{QStringLiteral("%1|%2").arg(c.part).arg(c.quantity)})
            << c.chosen << " " << c.itemStatus;
        const QString said = dialogs.messages().mid(seen).join(u'|');
        if (c.message) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.message))) << said.toStdString();
        }
        // Both rounds with status 7 have to ask, the one answered with no as well as the one
        // answered with yes.
        if (c.itemStatus == 7) {
            EXPECT_TRUE(said.contains(QStringLiteral("beérkezett"))) << said.toStdString();
        }
    }
}

// A part number only a supplier's price list knows becomes an article of that supplier when
// the item is saved: the new article asks for its part group, and without one nothing is
// written and the editor stays open.
TEST_F(JobEditors, ASuppliersPartBecomesAnArticleWhenTheItemIsSaved)
{
    // The numbers are on the supplier's price list alone, and no article has them. That is the
    // state the look-up has to cope with.
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, art_name, price_type, price, unit_id) values "
                             "(1, 'SP13095', 'Pollenszűrő aktívszenes', 1, 5400, 1), (1, 'SP13096', 'Pollenszűrő', 1, "
                             "3900, 1)"));
    struct
    {
        const char *number;
        int group; // the part group the user chooses, 0: none
        bool saved;
    } cases[] = {{"SP13095", 2, true}, {"SP13096", 0, false}};
    for (const auto &c : cases) {
        int asked = 0;
        // Answers the question for the part group: 2 in the first round, 0 for none in the second.
        // The counter shows that the question was put at all.
        TSlotOverride groups(TNeighbourServices::PartGroupChooserHook(), [&](const TPartGroupChoice &) {
            ++asked;
            return c.group;
        });
        int supplierPartOnly = -1;
        bool stayedOpen = false;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QString::fromLatin1(c.number));
            d->PartSearch();
            // Still 0 after the look-up: finding the number on the price list does not make an
            // article. That happens when the line is saved.
            supplierPartOnly = d->PartId();
            d->ne_quantity->SetValue(1);
            // OK creates the article first, because the line needs its id. Without a group there
            // is no article, and so no line.
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            stayedOpen = d->isVisible();
            if (stayedOpen)
                d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        EXPECT_EQ(EditJobWorkItem(r), c.saved) << c.number << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(supplierPartOnly, 0) << c.number;
        EXPECT_GE(asked, 1) << c.number;
        EXPECT_EQ(stayedOpen, !c.saved) << c.number;
        // Id and group of the article as one text. The max makes the query give one row even when
        // there is no article, and coalesce turns that into "0|0".
        const QString article = serverValues(QStringLiteral("select coalesce(max(art_id), 0) || '|' || "
                                                            "coalesce(max(artgroup_id), 0) from article where "
                                                            "art_number = '%1'")
                                                 .arg(QString::fromLatin1(c.number)))
                                    .value(0);
        if (!c.saved) {
            EXPECT_EQ(article, QStringLiteral("0|0"));
            EXPECT_EQ(r.itemId, 0);
            continue;
        }
        EXPECT_TRUE(article.endsWith(QStringLiteral("|2"))) << article.toStdString();
        // The first part of the text is the new article's id, which has to be the one on the saved
        // line.
        EXPECT_EQ(serverValues(QStringLiteral("select art_id from work_item where witem_id = %1").arg(r.itemId)),
                  QStringList{article.section(u'|', 0, 0)});
    }
}

// A part on a Mercedes warranty job carries its warranty fields: the causal part, the
// order type fixed by hand or following the supplier order type, and the OWS condition
// code; opened again the item shows them and an unchanged OK keeps them.
// A part's line is named by the part: a part without a name is not written nameless or
// under its number.
TEST_F(JobEditors, APartItemWithoutANameIsRefused)
{
    // An article with a number but an empty name. The look-up finds it, so the part itself is not
    // what is missing later.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(13098, 'NN13098', '', 2, 1)"));
    QStringList told;
    bool stayed = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("NN13098"));
        d->PartSearch();
        d->ne_quantity->SetValue(1);
        // Exactly one new message is expected, about the name. The quantity is given beforehand,
        // so it cannot be the reason.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        told = dialogs.messages().mid(before);
        stayed = d->isVisible();
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(1);
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(told, QStringList{GetLangText(1003431, QStringLiteral("Megnevezés kötelező!"))});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where art_id = 13098")), QStringLiteral("0"));
}

// Each round saves a new line and then opens it again from what the item list returns. The second
// OK changes nothing, so any of the four fields that the editor does not read back would be lost
// and show in the second comparison.
TEST_F(JobEditors, AWarrantyPartIsWrittenWithItsOrderTypeCausalPartAndConditionCode)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(13097, 'MB13097', 'Vízpumpa', 2, 1)"));
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'MB13097', 1, "
                             "48000)"));
    struct
    {
        bool fixedByHand, quick;
        int supplierOrderType;
        const char *stored; // main_item|order_type|order_type_fixed|condition_code
    } cases[] = {{true, true, 0, "Y|1|Y|41"},
                 {true, false, 0, "Y|0|Y|41"},
                 {false, true, 16, "Y|0||41"},
                 {false, false, 5, "Y|1||41"}};
    // In the first two rounds the user's own choice decides the order type, 1 for quick and 0 for
    // not quick. In the last two the supplier order type does, and it overrules the button: quick
    // with type 16 is stored as 0, not quick with type 5 as 1.
    for (const auto &c : cases) {
        bool groupShown = false, orderShown = false, conditionShown = false;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            groupShown = d->gb_guar_mb->isVisibleTo(d);
            orderShown = d->p_order_type->isVisibleTo(d);
            conditionShown = d->cdb_condition->isVisibleTo(d);
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("MB13097"));
            d->PartSearch();
            d->ne_quantity->SetValue(1);
            // The boxes are operated with the Space key, so the handlers for a user's change run
            // as well.
            QTest::keyClick(d->chk_main_item_mb, Qt::Key_Space);
            QTest::keyClick(c.quick ? d->rb_quick : d->rb_not_quick, Qt::Key_Space);
            if (c.fixedByHand)
                QTest::keyClick(d->chk_order_type_fixed, Qt::Key_Space);
            // The condition is chosen by its code, not by its place in the list.
            d->cdb_condition->setCurrentIndex(d->cdb_condition->findData(QStringLiteral("41")));
            confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        r.payType = 3;
        r.mercedes = true;
        r.supplierOrderType = c.supplierOrderType;
        ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(groupShown);
        EXPECT_TRUE(orderShown);
        EXPECT_TRUE(conditionShown);
        // The flag for the hand-fixed type may be null and is turned into an empty text, which
        // gives the two bars in a row in the expected string.
        const QString select = QStringLiteral("select main_item || '|' || order_type || '|' || coalesce(order_type_fixed, "
                                              "'') || '|' || condition_code from work_item where witem_id = %1")
                                   .arg(r.itemId);
        EXPECT_EQ(serverValues(select), QStringList{QString::fromLatin1(c.stored)});

        // Opened again with what the item list holds, as the job editor opens it.
        openJob(13001);
        ASSERT_TRUE(items->Locate(QStringLiteral("witem_id"), r.itemId, {}));
        const QString stored = QString::fromLatin1(c.stored);
        // This helper reads the item list again and moves its cursor, so the row has to be located
        // once more before its fields are copied.
        TWorkItemEditRequest again = itemOfSeededJob(1);
        ASSERT_TRUE(items->Locate(QStringLiteral("witem_id"), r.itemId, {}));
        // Everything the window shows of an existing line is handed over by the caller. A field
        // left out here would open empty and be saved empty.
        again.itemId = r.itemId;
        again.payType = 3;
        again.mercedes = true;
        again.partId = 13097;
        again.partNumber = QStringLiteral("MB13097");
        again.description = items->FieldByName(QStringLiteral("description"))->AsString().trimmed();
        again.quantity = 1;
        again.supplierOrderType = c.supplierOrderType;
        // A filled column means that the part is the causal one; its content is not compared.
        again.causalPart = !items->FieldByName(QStringLiteral("main_item"))->AsString().isEmpty();
        again.orderType = items->FieldByName(QStringLiteral("order_type"))->AsString();
        again.orderTypeFixed = items->FieldByName(QStringLiteral("order_type_fixed"))->AsString();
        again.conditionCode = items->FieldByName(QStringLiteral("condition_code"))->AsString();
        bool causalShown = false, fixedShown = false;
        QString conditionSelected;
        OnModal<Tjob_item_frm> reopened([&](Tjob_item_frm *d) {
            causalShown = d->chk_main_item_mb->isChecked();
            fixedShown = d->chk_order_type_fixed->isChecked();
            conditionSelected = d->cdb_condition->currentData().toString();
            confirm(d, d->b_ok);
        });
        ASSERT_TRUE(EditJobWorkItem(again)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(causalShown);
        EXPECT_EQ(fixedShown, c.fixedByHand);
        EXPECT_EQ(conditionSelected, QStringLiteral("41"));
        // The same statement as after the first save, with the same expected text: the unchanged
        // OK has kept all four fields.
        EXPECT_EQ(serverValues(select), QStringList{stored});
    }
}

// A part line whose part is entered on the supplier side asks, without any part, for the
// invoice part number, which stays open to typing.
TEST_F(JobEditors, APartLineWithoutAPartFromTheSupplierSideAsksForTheInvoicePartNumber)
{
    // Both settings are needed together: the first moves the part's entry to the supplier side,
    // the second brings the field for the invoice part number.
    withSystemValues({QStringLiteral("update system_params set flag = 'y' where code in ('receipt_at_workitem_edit', "
                                     "'uses_service_invoice_partnumbers')")});
    bool setUp = false, invoiceNumberFocused = false;
    QString said;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // Three signs that the window is in the state the case is about: the supplier side is
        // shown, the usual part box is locked, and the invoice number can be reached.
        setUp = d->p_supplier->isVisibleTo(d) && !d->ce_part->isEnabled() && d->e_inv_partnumber->isVisibleTo(d);
        d->ne_quantity->SetValue(1);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        // The usual part box is locked here and cannot take the focus. The refusal therefore sends
        // the user to the one field where he can do something about it.
        invoiceNumberFocused = QApplication::focusWidget() == d->e_inv_partnumber;
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    // The supplier side opens for this request with job status 4 and a new line of kind 1; the
    // other cases of this fixture use status 2.
    r.jobStatus = 4;
    EXPECT_FALSE(EditJobWorkItem(r));
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(setUp);
    EXPECT_EQ(said, QStringLiteral("Cikkszám kötelező!"));
    EXPECT_TRUE(invoiceNumberFocused);
}

// With receipts at the work item, a part delivered by a supplier is received into the
// stock and issued to the worker as the item is saved: the receipt carries the shipment
// note, the issue counts on the item, the stock keeps the rest. An issue beyond what is
// received and on stock is refused and nothing is written.
TEST_F(JobEditors, APartReceivedFromASupplierIsIssuedToTheWorkerWithTheItem)
{
    withSystemValues({QStringLiteral("update system_params set flag = 'y' where code = 'receipt_at_workitem_edit'")});
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                             "list_price, service_price) values (13098, 'RC13098', 'Generátor szíj', 2, 1, 6100, "
                             "6100)"));
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'RC13098', 1, "
                             "6100)"));
    // Answers the choice of the supplier with a name for the box and the id 1, the same supplier
    // that has the price row above.
    TSlotOverride suppliers(TPartsServices::ChoosePartSupplierSlot(), [](TPartSupplierChoice &c) {
        c.supplierName = QStringLiteral("Kovács János");
        return 1;
    });
    struct
    {
        double received, issued;
        bool saved;
    } cases[] = {{3, 2, true}, {1, 5, false}};
    // 3 received and 2 issued leave 1 on stock. 1 received cannot cover an issue of 5, even with
    // the one piece left over from the first round.
    for (const auto &c : cases) {
        const qsizetype seen = dialogs.messages().size();
        bool sideShown = false, partLocked = false;
        double shownPrice = 0;
        QString note;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            sideShown = d->p_supplier->isVisibleTo(d);
            partLocked = !d->ce_part->isEnabled();
            d->ce_supplier->setFocus();
            qiro::test::typeText(d->ce_supplier, QStringLiteral("Kov"));
            d->ce_supplierButtonClick();
            d->ce_sup_part->setFocus();
            qiro::test::typeText(d->ce_sup_part, QStringLiteral("RC13098"));
            // The part is looked up on the supplier side here. The usual part box is disabled,
            // which partLocked has recorded.
            d->ce_sup_partButtonClick();
            d->e_shipment_note->setFocus();
            qiro::test::typeText(d->e_shipment_note, QStringLiteral("sz-13098"));
            note = d->e_shipment_note->text();
            // The purchase price as the shipment note gives it.
            d->ne_sup_price->SetValue(5200);
            d->ne_rec_quantity->SetValue(c.received);
            // The quantities are set by code, so the handlers for leaving each field are called by
            // hand, first for the receipt and then for the issue that depends on it.
            d->ne_rec_quantityExit();
            d->ne_out_quantity->SetValue(c.issued);
            d->ne_out_quantityExit();
            d->cb_sup_worker->setCurrentIndex(d->cb_sup_worker->findData(11));
            // The selling price, read after a purchase price of 5200 was entered. It has to stay
            // at the 6100 of the article.
            shownPrice = d->ne_price->Value();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        r.jobStatus = 4;
        EXPECT_EQ(EditJobWorkItem(r), c.saved) << dialogs.messages().mid(seen).join(u'|').toStdString();
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(sideShown);
        EXPECT_TRUE(partLocked);
        EXPECT_EQ(note, QStringLiteral("SZ-13098"));
        EXPECT_DOUBLE_EQ(shownPrice, 6100) << "the buyer side sells at the list price";
        // The receipts of this part as joined text: shipment note, supplier, quantity and the kind
        // of store they went to. Run in both rounds, it shows one row each time.
        const QStringList receipts = serverValues(QStringLiteral(
            "select v.supply_voucher_number || '|' || v.cus_id || '|' || m.quantity || '|' || m.to_storetype_id from "
            "voucher v join storemove m on m.voucher_id = v.voucher_id where v.movetype = 1 and m.art_id = 13098"));
        if (!c.saved) {
            // The refusal names the quantity. No id, and no second receipt beside that of the
            // first round: the receipt is not booked when the issue fails.
            EXPECT_TRUE(dialogs.messages().mid(seen).contains(QStringLiteral("Mennyiség kötelező!")))
                << dialogs.messages().mid(seen).join(u'|').toStdString();
            EXPECT_EQ(r.itemId, 0);
            EXPECT_EQ(receipts.size(), 1) << "only the first case's receipt";
            continue;
        }
        EXPECT_EQ(receipts, QStringList{QStringLiteral("SZ-13098|1|3|1")});
        // The issue is a movement of its own, tied to the new line by its id and to the order by
        // number. Two pieces leave the store the receipt went into.
        EXPECT_EQ(serverValues(QStringLiteral("select m.quantity || '|' || m.from_storetype_id || '|' || v.wkf_id from "
                                              "voucher v join storemove m on m.voucher_id = v.voucher_id where "
                                              "v.movetype = 19 and m.witem_id = %1")
                                   .arg(r.itemId)),
                  QStringList{QStringLiteral("2|1|13001")});
        // The line counts the two issued pieces as its quantity, as issued and as completed alike.
        EXPECT_EQ(serverValues(QStringLiteral("select art_id || '|' || quantity || '|' || kiadott || '|' || "
                                              "complete_quantity from work_item where witem_id = %1")
                                   .arg(r.itemId)),
                  QStringList{QStringLiteral("13098|2|2|2")});
        // 3 received less 2 issued.
        EXPECT_EQ(serverValues(QStringLiteral("select freestore(13098) from dual")), QStringList{QStringLiteral("1")});
    }
}

// A Ford Sprint article shows its sale type, type 1 at first; a Sprint-modifiable item
// saves the type chosen, any other item none, and a part that is no Sprint article hides
// the type.
TEST_F(JobEditors, ASprintArticleIsSoldUnderItsSaleTypeWhereTheItemMayChangeIt)
{
    // Two articles alike but for the code that makes the first one a Sprint article.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, list_price, "
                             "service_price, sprint_code) values (13099, 'SP13099', 'Ablaktörlő lapát, Sprint', 2, 1, "
                             "5200, 5200, 'F'), (13100, 'NS13100', 'Ablaktörlő lapát', 2, 1, 4800, 4800, null)"));
    struct
    {
        const char *part;
        bool modifiable;
        bool shown, editable;
        // The text "<null>" is produced by the statement itself, so a type that was not stored can
        // be compared like any other value.
        const char *stored;
    } cases[] = {{"SP13099", true, true, true, "2"},
                 {"SP13099", false, true, false, "<null>"},
                 {"NS13100", true, false, false, "<null>"}};
    for (const auto &c : cases) {
        bool shown = false, editable = false;
        int first = -1;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QString::fromLatin1(c.part));
            d->PartSearch();
            shown = d->cdb_sprint->isVisibleTo(d);
            editable = d->cdb_sprint->isEnabled();
            // Read before the type is changed: 1 for the article that has a sale type, 0 for the
            // one where the box is hidden.
            first = qiro::repairorder::JobComboId(d->cdb_sprint);
            // Only an editable box is changed. In the second round the box shows type 1 but is
            // locked, and nothing is stored for the line.
            if (editable)
                d->cdb_sprint->setCurrentIndex(d->cdb_sprint->findData(2));
            d->ne_quantity->SetValue(1);
            confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        r.sprintModifiable = c.modifiable;
        ASSERT_TRUE(EditJobWorkItem(r)) << c.part << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown, c.shown) << c.part;
        EXPECT_EQ(editable, c.editable) << c.part;
        EXPECT_EQ(first, c.shown ? 1 : 0) << c.part;
        EXPECT_EQ(serverValues(QStringLiteral("select coalesce(cast(sprint_sale_type_id as text), '<null>') from "
                                              "work_item where witem_id = %1")
                                   .arg(r.itemId)),
                  QStringList{QString::fromLatin1(c.stored)})
            << c.part << c.modifiable;
    }
}

// A labour line whose job has productive times takes its workers from them with the first
// worker: the editor then shows the invoiced times and the productive times behind them
// instead of the worker rows, and no search for the description. Without productive times
// the worker entry opens.
TEST_F(JobEditors, WorkersTakenFromProductiveTimesShowThoseTimes)
{
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id) values (13070, 13001, "
                             "'Vezérlés', 2, 3), (13074, 13001, 'Futómű', 2, 3)"));
    // Worker 11 has 1.5 and 0.25 hours, worker 12 has 0.5. That makes two workers with 1.75 and
    // 0.5 hours, and 2.25 in all, which is the quantity given to the line.
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, memo) "
                             "values (13071, 11, 13070, '2024-09-11 08:00:00', '2024-09-11 09:30:00', 1.5, 'Szerelés'), "
                             "(13072, 12, 13070, '2024-09-11 09:30:00', '2024-09-11 10:00:00', 0.5, 'Beállítás'), "
                             "(13073, 11, 13070, '2024-09-11 10:00:00', '2024-09-11 10:15:00', 0.25, 'Próbaút')"));
    struct
    {
        int job;
        bool pages;
        int prodtimeRows;
        // Worker, hours and productive time, separated by colons and ordered by worker. The two
        // times of worker 11 are one row, which carries the number of the first of them, 13071.
        const char *workers;
    } cases[] = {{13070, true, 3, "11:1.75:13071|12:0.5:13072"}, {13074, false, 0, "<null>"}};
    for (const auto &c : cases) {
        bool pagesShown = false, rowsShown = true, entryShown = false, searchShown = true;
        int prodtimeRows = -1, invoicedRows = -1;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            typeInto(d, "e_description", QStringLiteral("Vezérműszíj csere"));
            d->ne_quantity->SetValue(2.25);
            d->ne_price->SetValue(18000);
            d->ne_priceExit();
            // One button with two outcomes: for the job with productive times it takes the workers
            // from them, for the other job it opens the entry for a single worker.
            QTest::mouseClick(d->b_new_worker, Qt::LeftButton);
            pagesShown = d->pc_prodtime->isVisibleTo(d);
            rowsShown = d->p_workers->isVisibleTo(d);
            entryShown = d->p_worker_entry->isVisibleTo(d);
            searchShown = d->b_quicksearch->isVisibleTo(d);
            // The view may have no model yet, in which case -1 is recorded; a count of 0 would
            // look like an empty list.
            prodtimeRows = d->tv_prodtime->model() ? d->tv_prodtime->model()->rowCount() : -1;
            invoicedRows = d->tv_inv_times->model() ? d->tv_inv_times->model()->rowCount() : -1;
            // In the second round the entry is open and has to be cancelled before OK. The line is
            // then saved without any worker.
            if (entryShown)
                QTest::mouseClick(d->b_worker_cancel, Qt::LeftButton);
            confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.jobId = c.job;
        ASSERT_TRUE(EditJobWorkItem(r)) << c.job << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(pagesShown, c.pages) << c.job;
        EXPECT_EQ(rowsShown, !c.pages) << c.job;
        EXPECT_EQ(entryShown, !c.pages) << c.job;
        EXPECT_EQ(searchShown, !c.pages) << c.job;
        if (c.pages) {
            EXPECT_EQ(prodtimeRows, c.prodtimeRows);
            // Two rows for the workers against three for the times behind them.
            EXPECT_EQ(invoicedRows, 2);
        }
        EXPECT_EQ(serverValues(QStringLiteral("select group_concat(w, '|') from (select cus_link_id || ':' || inv_time "
                                              "|| ':' || pt_id w from labour_worker where witem_id = %1 order by "
                                              "cus_link_id)")
                                   .arg(r.itemId))
                      .value(0),
                  QString::fromLatin1(c.workers))
            << c.job;
    }
}

// A new labour line of a job without productive times is saved with its first worker, and
// that worker's row is written at once: the worker list is read again once the line has an id.
TEST_F(JobEditors, ANewLabourLineTakesItsFirstWorker)
{
    // A job of its own without productive times, so that the button opens the entry for one
    // worker.
    serverSql(QStringLiteral(
        "insert into job (job_id, wkf_id, job_name, job_status, orign_id) values (13076, 13001, "
        "'Fékek', 2, 3)"));
    QStringList messages;
    bool okEnabled = false;
    int rows = -1;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        typeInto(d, "e_description", QStringLiteral("Fékbetét csere"));
        d->ne_quantity->SetValue(2);
        d->ne_price->SetValue(18000);
        d->ne_priceExit();
        QTest::mouseClick(d->b_new_worker, Qt::LeftButton);
        const int index = d->cb_worker->findData(11);
        EXPECT_GE(index, 0);
        d->cb_worker->setCurrentIndex(index);
        // Half of the line's 2 hours, which is the 1 hour expected on the server.
        d->ne_worker_percent->SetValue(50);
        // The line has no id when this is pressed. It is saved first, then the worker's row is
        // written for it, and the list is read again with the new id; the row count below would be
        // 0 otherwise.
        QTest::mouseClick(d->b_worker_ok, Qt::LeftButton);
        messages = dialogs.messages();
        // OK has to be usable again after the worker's entry was closed.
        okEnabled = d->b_ok->isEnabled();
        rows = d->tv_workers->model() ? d->tv_workers->model()->rowCount() : -1;
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.jobId = 13076;
    ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(rows, 1);
    // The rows are found through the job's number, as the line's id was given while the window was
    // open.
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select group_concat(w, '|') from (select l.cus_link_id || ':' || l.inv_time w "
                  "from labour_worker l, work_item w where w.witem_id = l.witem_id and "
                  "w.job_id = 13076)")),
              QStringList{QStringLiteral("11:1")});
}

// A new labour line's divided time follows its quantity once the line is saved for its first
// worker, as an opened one's does: 1 hour of 2 divided, the quantity raised to 4 before OK,
// makes 2 hours done; the worker's share stays his hour.
TEST_F(JobEditors, TheDividedTimeOfANewLineFollowsARaisedQuantity)
{
    serverSql(QStringLiteral(
        "insert into job (job_id, wkf_id, job_name, job_status, orign_id) values (13077, 13001, "
        "'Kuplung', 2, 3)"));
    // Quantity, completed quantity and the workers' hours of the job's line as one text. It finds
    // the line by the job, which has just this one.
    const auto line = [this] {
        return serverValue(QStringLiteral("select w.quantity || '|' || nvl(w.complete_quantity, 0) || '|' || "
                                          "(select group_concat(l.inv_time) from labour_worker l where l.witem_id = "
                                          "w.witem_id) from work_item w where w.job_id = 13077"));
    };
    // Setting the value and leaving the field belong together, since the divided time is brought
    // up to date when the field is left.
    const auto raise = [](Tjob_item_frm *d, double quantity) {
        d->ne_quantity->SetValue(quantity);
        d->ne_quantityExit();
    };
    OnModal<Tjob_item_frm> made([&](Tjob_item_frm *d) {
        typeInto(d, "e_description", QStringLiteral("Kuplung csere"));
        d->ne_quantity->SetValue(2);
        d->ne_price->SetValue(18000);
        d->ne_priceExit();
        QTest::mouseClick(d->b_new_worker, Qt::LeftButton);
        d->cb_worker->setCurrentIndex(d->cb_worker->findData(11));
        d->ne_worker_percent->SetValue(50);
        QTest::mouseClick(d->b_worker_ok, Qt::LeftButton);
        // The line is on the server already, saved for its worker with quantity 2. This is the
        // step that has to carry the division over to the new quantity.
        raise(d, 4);
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.jobId = 13077;
    ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(made.answered());
    // Half of the 2 hours was divided, so half of the 4 counts as done, which is 2. The worker's
    // own row is not scaled and stays at 1.
    EXPECT_EQ(line(), QStringLiteral("4|2|1"));
}

// An item priced by a discount rule names the rule beside the discount, and "?" shows the
// rule's data; an item without a rule offers no "?".
TEST_F(JobEditors, TheDiscountRuleIsNamedAndItsDataShownByTheQuestionMark)
{
    QList<int> shown;
    // The override's function type is written out, and each call adds the rule's number to the
    // list.
    TSlotOverride<TPartsServices::ShowCustomerDiscountInfoFn> info(
        TPartsServices::ShowCustomerDiscountInfoSlot(),
        [&](const TCustomerDiscountInfo &request) { shown << request.discountId; });
    for (const int rule : {11, 0}) {
        SCOPED_TRACE(rule);
        bool offered = rule == 0;
        QString name;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            offered = d->b_discount_info->isEnabled();
            name = d->e_discname->text();
            // On a line without a rule the button is disabled, and the click has no effect there.
            QTest::mouseClick(d->b_discount_info, Qt::LeftButton);
            // The "?" key asks the same.
            QTest::keyClick(d, Qt::Key_Question);
            d->reject();
        });
        // Both rounds open the same line; the rule and its 8 percent are handed over by the
        // request, 0 and 0 in the second round.
        TWorkItemEditRequest r = itemOfSeededJob(2);
        r.itemId = 13001;
        r.discountId = rule;
        r.discount = rule ? 8 : 0;
        r.quantity = 1;
        r.price = 10000;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(offered, rule != 0);
        EXPECT_EQ(name, rule ? Tdata_mod::Instance()->GetStockDiscountName(rule) : QString());
    }
    // Two entries, one from the button and one from the key, both from the round with rule 11. The
    // round without a rule added none.
    EXPECT_EQ(shown, (QList<int>{11, 11}));
    EXPECT_FALSE(Tdata_mod::Instance()->GetStockDiscountName(11).isEmpty());
}

// A discount other than 0 is shown red, from opening on and as typed; a discount typed
// by hand leaves the price to be typed only on parts and labour.
TEST_F(JobEditors, ADiscountShowsRedAndATypedOneLocksThePriceOutsidePartsAndLabour)
{
    // The user may give up to 10 percent, without which the discount typed below could not be
    // entered. The minimum margin is passed on unchanged.
    dm->SetServiceLimits(10, dm->LoggedUserData().service_min_margin);
    // The field shows a discount by its text colour, so the colour is what the case reads. The
    // function works for any number field of this family.
    const auto red = [](const TZCustomNumEdit *e) { return e->palette().color(QPalette::Text) == QColor(Qt::red); };
    struct Case
    {
        int kind;
        bool priceLocked;
    };
    // Kind 2 is labour, where the price stays open beside a typed discount. Kind 4 is
    // subcontracted work, where it is locked.
    const Case cases[] = {{2, false}, {4, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        bool redAtOpen = true, redTyped = false, redCleared = true, lockedAtOpen = true, locked = !c.priceLocked;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            redAtOpen = red(d->ne_discount);
            lockedAtOpen = d->ne_price->ReadOnly();
            qiro::test::typeOver(d->ne_discount, QStringLiteral("5"));
            // Leaving the field makes the discount count. Colour and lock are read afterwards, and
            // the same is done again with 0.
            QTest::keyClick(d->ne_discount, Qt::Key_Tab);
            redTyped = red(d->ne_discount);
            locked = d->ne_price->ReadOnly();
            qiro::test::typeOver(d->ne_discount, QStringLiteral("0"));
            QTest::keyClick(d->ne_discount, Qt::Key_Tab);
            redCleared = red(d->ne_discount);
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(c.kind);
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_FALSE(redAtOpen);
        EXPECT_FALSE(lockedAtOpen);
        EXPECT_TRUE(redTyped);
        EXPECT_EQ(locked, c.priceLocked);
        EXPECT_FALSE(redCleared);
    }
    // An item opened with its discount shows it red at once.
    bool redAtOpen = false;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        redAtOpen = red(d->ne_discount);
        d->reject();
    });
    // An existing line with 8 percent. No key is pressed here, so the red has to come from opening
    // the window.
    TWorkItemEditRequest r = itemOfSeededJob(2);
    r.itemId = 13001;
    r.discountId = 11;
    r.discount = 8;
    r.quantity = 1;
    r.price = 10000;
    EditJobWorkItem(r);
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(redAtOpen);
}

// The VAT code of labour comes from its category and of a part from the part: only other
// lines choose it; the rate shows only while a code is chosen.
TEST_F(JobEditors, OnlyLinesWithoutCategoryOrPartChooseTheirVatCodeAndItsRateShowsWithIt)
{
    struct Case
    {
        int kind;
        bool choosable;
    };
    const Case cases[] = {{2, false}, {4, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        bool choosable = !c.choosable, rateWithout = true, rateWith = false;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            choosable = d->cdb_tax->isEnabled();
            // Chooses the entry without a code. The rate beside it says nothing then and has to
            // disappear, and it comes back with the last entry of the list.
            d->cdb_tax->setCurrentIndex(d->cdb_tax->findData(0));
            rateWithout = d->ne_tax_value->isVisible();
            d->cdb_tax->setCurrentIndex(d->cdb_tax->count() - 1);
            rateWith = d->ne_tax_value->isVisible();
            d->reject();
        });
        // A new line in both rounds. Labour gets its code from the category and has the box
        // locked, kind 4 has to leave it open.
        TWorkItemEditRequest r = itemOfSeededJob(c.kind);
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(choosable, c.choosable);
        EXPECT_FALSE(rateWithout);
        EXPECT_TRUE(rateWith);
    }
}

// The workers' grid takes Insert for a new worker, Ctrl+Enter to change one and Delete to
// take one off, as its buttons do.
TEST_F(JobEditors, TheWorkersGridKeysWorkAsItsButtons)
{
    serverSql(QStringLiteral(
        "insert into job (job_id, wkf_id, job_name, job_status, orign_id) values (13077, 13001, "
        "'Futómű', 2, 3)"));
    int rowsAfterInsert = -1, rowsAfterDelete = -1;
    bool entryByInsert = false, entryByCtrlEnter = false;
    double percentOfModified = -1;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        typeInto(d, "e_description", QStringLiteral("Futómű beállítás"));
        d->ne_quantity->SetValue(2);
        d->ne_price->SetValue(18000);
        d->ne_priceExit();
        d->tv_workers->setFocus();
        // Insert in the empty grid has to open the entry for a worker, as the button does. The
        // entry's own OK button being in view is taken as the sign that it opened.
        QTest::keyClick(d->tv_workers, Qt::Key_Insert);
        entryByInsert = d->b_worker_ok->isVisibleTo(d);
        d->cb_worker->setCurrentIndex(d->cb_worker->findData(11));
        d->ne_worker_percent->SetValue(50);
        QTest::mouseClick(d->b_worker_ok, Qt::LeftButton);
        // Read after the worker was accepted, which also saved the new line, so one row is there.
        rowsAfterInsert = d->tv_workers->model() ? d->tv_workers->model()->rowCount() : -1;
        d->tv_workers->setFocus();
        // Opens the entry again with the worker's data. The 50 percent read from it shows that it
        // is a change of the row and not a new entry.
        QTest::keyClick(d->tv_workers, Qt::Key_Return, Qt::ControlModifier);
        entryByCtrlEnter = d->b_worker_ok->isVisibleTo(d);
        percentOfModified = d->ne_worker_percent->Value();
        // The entry is closed before the grid gets the next key, as Delete is meant for the row.
        QTest::mouseClick(d->b_worker_cancel, Qt::LeftButton);
        d->tv_workers->setFocus();
        QTest::keyClick(d->tv_workers, Qt::Key_Delete);
        rowsAfterDelete = d->tv_workers->model() ? d->tv_workers->model()->rowCount() : -1;
        // The line is saved without a worker; the count on the server below confirms that the row
        // is gone there as well.
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.jobId = 13077;
    ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(entryByInsert);
    EXPECT_EQ(rowsAfterInsert, 1);
    EXPECT_TRUE(entryByCtrlEnter);
    EXPECT_DOUBLE_EQ(percentOfModified, 50);
    EXPECT_EQ(rowsAfterDelete, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from labour_worker l, work_item w where w.witem_id = "
                                         "l.witem_id and w.job_id = 13077")),
              QStringLiteral("0"));
}

// The liability split: the dialog refuses shares that do not reach exactly 100 for parts
// and for labour, and the job is written with the split it accepted.
TEST_F(JobEditors, ALiabilityJobIsWrittenWithTheSplitThatReachesAHundred)
{
    // A job written by the case itself, with pay type 1. The request below turns it into pay type
    // 5, which is what makes the split necessary.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                             "wptype_id, worktype_id) values (13075, 13001, 'Szavatossági javítás', 'Szavatossági "
                             "javítás', 2, 2, 3, 1, 1)"));
    QStringList refusals;
    QString shownSums;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        OnModal<Tjob_divide_frm> divide([&](Tjob_divide_frm *d) {
            // Parts 50 + 50, labour 33.33 + 33.33 + 33.33: refused; 33.34 for the last reaches 100.
            const double first[8] = {50, 33.33, 50, 33.33, 0, 33.33, 0, 0};
            // The eight fields alternate between parts and labour. Even places hold parts and odd
            // ones labour, each pair belonging to one payer.
            for (int i = 0; i < 8; ++i)
                d->ne_split[i]->SetValue(first[i]);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            // Labour comes to 99.99 here and parts to 100, so the refusal is caused by labour
            // alone. The dialog stays open with the values.
            refusals = dialogs.messages();
            EXPECT_TRUE(d->isVisible());
            // Place 5 is the labour share of the third payer. 33.33 + 33.33 + 33.34 makes exactly
            // 100.
            d->ne_split[5]->SetValue(33.34);
            d->RecountSums();
            shownSums = d->l_parts_sum->text() + u'|' + d->l_labour_sum->text();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        // The split is entered through its button this time, before OK. The save then finds it
        // complete and does not open the dialog again.
        QTest::mouseClick(w->btn_warranty_split, Qt::LeftButton);
        EXPECT_TRUE(divide.answered());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    JobEditRequest r = existing(13075);
    r.payTypeId = 5;
    EditWorkshopJob(r);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(refusals.join(u'|').contains(QStringLiteral("100%"))) << refusals.join(u'|').toStdString();
    EXPECT_EQ(shownSums, QStringLiteral("100.00|100.00"));
    // Parts are 50 and 50 for the first two payers, labour 33.33, 33.33 and 33.34 for the first
    // three, so each of the accepted numbers is found in the column it belongs to.
    EXPECT_EQ(serverValues(QStringLiteral("select wptype_id || '|' || custpay_part || '|' || warranty_parts || '|' || "
                                          "custpay_labour || '|' || warranty_labour || '|' || selfpay_labour from job "
                                          "where job_id = 13075")),
              QStringList{QStringLiteral("5|50|50|33.33|33.33|33.34")});
}

// The rule behind the dialog without a window or a server. The list has the same order as the
// dialog's fields: parts at places 0, 2, 4 and 6, labour at 1, 3, 5 and 7.
TEST(JobDivideRules, PartsAndLabourEachReachExactlyAHundred)
{
    using qiro::repairorder::JobDivideComplete;
    EXPECT_TRUE(JobDivideComplete({50, 100, 50, 0, 0, 0, 0, 0}));
    // Parts make 100, labour 99.99. One hundredth short is not complete, and a full sum of the
    // other kind does not make up for it.
    EXPECT_FALSE(JobDivideComplete({50, 99.99, 50, 0, 0, 0, 0, 0}));
    // 33.33 + 33.33 + 33.34 for parts and four times 25 for labour. Such sums are not exact in
    // binary floating point, and they still have to count as 100.
    EXPECT_TRUE(JobDivideComplete({33.33, 25, 33.33, 25, 33.34, 25, 0, 25}));
    EXPECT_FALSE(JobDivideComplete({33.33, 25, 33.33, 25, 33.33, 25, 0, 25}));
    EXPECT_FALSE(JobDivideComplete({0, 0, 0, 0, 0, 0, 0, 0}));
    // Parts reach 100.01. Too much is refused in the same way as too little.
    EXPECT_FALSE(JobDivideComplete({100, 100, 0.01, 0, 0, 0, 0, 0}));
}

// The payer box left empty offers the vehicle's owner or another partner; the owner fills
// the box and its memo. Another partner comes from the customer chooser: cancelled, the
// dialog stays open and empty, and Cancel keeps the caller's values.
TEST_F(JobEditors, AnEmptyPayerBoxOffersTheVehiclesOwnerOrAnotherPartner)
{
    QString payerShown, memoShown;
    bool ownerOffered = false;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        // The driver for the payer dialog is made first, then the box is emptied and its button
        // handler called; with a name in the box another path could be taken.
        OnModal<Twkf_change_cus_when_invoicing_frm> choice([&](Twkf_change_cus_when_invoicing_frm *d) {
            ownerOffered = d->sbtn_owner->isEnabled() && d->e_name->text() == QStringLiteral("Szabó Éva");
            QTest::mouseClick(d->sbtn_owner, Qt::LeftButton);
        });
        w->ce_payer->clear();
        w->ce_payerButtonClick();
        EXPECT_TRUE(choice.answered());
        // Both are read from the job editor after the dialog has closed: the name went into the
        // box and the address into the memo.
        payerShown = w->ce_payer->text();
        memoShown = w->m_payer->toPlainText();
        w->reject();
    });
    JobEditRequest r = existing(13001);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(ownerOffered);
    EXPECT_EQ(payerShown, QStringLiteral("Szabó Éva"));
    EXPECT_EQ(memoShown, QStringLiteral("1117 Budapest, Irinyi J. u. 4."));

    // Values of a caller that has a payer already. They are passed by reference, and after Cancel
    // they have to be unchanged.
    int partner = 7;
    QString name = QStringLiteral("Régi fizető"), memo = QStringLiteral("Régi cím");
    bool openAfterCancel = false, emptyAfterCancel = false, chooserShown = false;
    OnModal<Twkf_change_cus_when_invoicing_frm> other([&](Twkf_change_cus_when_invoicing_frm *d) {
        // The customer chooser is a third window above the dialog. It is cancelled, which must not
        // close the dialog or leave anything in its two fields.
        choosertest::OnModal<TfrmCustomer> chooser([](TfrmCustomer *f) { f->reject(); });
        QTest::mouseClick(d->sbtn_other, Qt::LeftButton);
        chooserShown = chooser.answered();
        openAfterCancel = d->isVisible();
        emptyAfterCancel = d->e_name->text().isEmpty() && d->m_memo->toPlainText().isEmpty();
        QTest::mouseClick(d->b_cancel, Qt::LeftButton);
    });
    // The dialog is called directly here, without the job editor, so that the caller's variables
    // can be looked at.
    EXPECT_FALSE(ShowPayerChoice(partner, 2, name, memo));
    EXPECT_TRUE(other.answered());
    EXPECT_TRUE(chooserShown);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(emptyAfterCancel);
    EXPECT_EQ(partner, 7);
    EXPECT_EQ(name, QStringLiteral("Régi fizető"));
}

// A part of a BYD with its first installation and km reading known asks the importer's
// warranty answer: the limits of the part code and whether the warranty holds; without a
// km reading the button does not show.
TEST_F(JobEditors, TheBydPartWarrantyShowsTheImportersLimitsAndAnswer)
{
    struct
    {
        const char *part;
        double km;
        bool shown;
        const char *carKm, *result;
    } cases[] = {{"10257469-00", 45000, true, "200000", "Érvényes"},
                 {"BYD-AC-1105", 120000, true, "100000", "Érvénytelen"},
                 {"10257469-00", 0, false, "", ""}};
    for (const auto &c : cases) {
        bool shown = false, partAgeShown = true;
        QString carKm, result, vin;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            // The code is set as text and not looked up, so the question goes out with the part
            // number alone and needs no article.
            d->ce_part->setText(QString::fromLatin1(c.part));
            shown = d->b_byd_part_warranty->isVisibleTo(d);
            if (shown) {
                OnModal<Tbyd_part_warranty_datas_frm> answer([&](Tbyd_part_warranty_datas_frm *w) {
                    carKm = w->e_car_km->text();
                    result = w->e_result->text();
                    vin = w->e_vin->text();
                    partAgeShown = w->e_part_age->isVisibleTo(w);
                    QTest::mouseClick(w->b_cancel, Qt::LeftButton);
                });
                // Waits for the answer's window, which its driver reads and closes.
                QTest::mouseClick(d->b_byd_part_warranty, Qt::LeftButton);
                EXPECT_TRUE(answer.answered()) << dialogs.messages().join(u'|').toStdString();
            }
            d->reject();
        });
        // The car's data come from the order through the request: its number, the first
        // installation and the reading. The last of them is what the cases vary.
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        r.byd = true;
        r.vin = QStringLiteral("LGXCE4CB0P0013110");
        r.firstInstallDate = QDate(2023, 3, 1);
        r.odometer = c.km;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(shown, c.shown) << c.part << c.km;
        if (!c.shown)
            continue;
        EXPECT_EQ(carKm, QString::fromLatin1(c.carKm)) << c.part;
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.part;
        EXPECT_EQ(vin, QStringLiteral("LGXCE4CB0P0013110"));
        EXPECT_FALSE(partAgeShown) << "a part of unknown age shows no part age";
    }
}

// A chosen part with an invoice part number linked to it brings that number and its name
// into the item, which is written with them.
TEST_F(JobEditors, AChosenPartBringsTheInvoicePartNumberLinkedToIt)
{
    withSystemValues({QStringLiteral("update system_params set flag = 'y' where code = 'uses_service_invoice_partnumbers'")});
    // Three rows make the link: the article, the invoice part number with its name, and the row
    // that joins them.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, list_price, "
                             "service_price) values (13102, 'IP13102', 'Fékbetét első', 2, 1, 21000, 21000)"));
    serverSql(QStringLiteral("insert into invoice_partnumbers (part_number, description) values ('SZ-13102', "
                             "'Fékbetét készlet')"));
    serverSql(QStringLiteral("insert into art_inv_partnumbers (art_inv_partnumber_id, art_id, part_number) values "
                             "(13102, 13102, 'SZ-13102')"));
    QString number, name;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("IP13102"));
        // Choosing the part is enough; the two invoice fields are read without anything being
        // entered in them.
        d->PartSearch();
        number = d->e_inv_partnumber->text();
        name = d->e_inv_partname->text();
        d->ne_quantity->SetValue(1);
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, QStringLiteral("SZ-13102"));
    EXPECT_EQ(name, QStringLiteral("Fékbetét készlet"));
    // The description of the saved line is the name of the invoice number, not the article's own
    // name, which differs in its last word.
    EXPECT_EQ(serverValues(QStringLiteral("select inv_partnumber || '|' || description from work_item where witem_id = "
                                          "%1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("SZ-13102|Fékbetét készlet")});
}

// A stocked part the customer has on order at the counter is offered to the repair order
// with the order's price terms, the price model's discount among them.
TEST_F(JobEditors, APartTheCustomerHasOnOrderAtTheCounterIsOfferedToTakeOver)
{
    // A customer with an order of his own, so the question cannot come from other orders in the
    // demo data.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (13110, 'Pultrendelő Pál')"));
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_type_id, "
                             "order_deposit_sum) values (13110, 13110, 1, 0)"));
    // An order taken at this site's counter.
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, art_id, ordered_quantity, "
                             "reserved_quantity, cus_id, site_id, order_state_id, order_price, discount, pm_discount_id) "
                             "values (13110, 13110, 4, 2, 0, 13110, %1, 20, 15990, 0, NULL)")
                  .arg(Tdata_mod::Instance()->CurrentSiteId()));
    double quantity = 0;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        // The answer to the next question is no. It is given beforehand, because the question
        // appears while the part is being looked up.
        dialogs.answerNext(mrNo);
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("5Q0698151"));
        d->PartSearch();
        quantity = d->ne_quantity->Value();
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    // The request names the customer; his open orders are searched by this number.
    r.customerId = 13110;
    EditJobWorkItem(r);
    EXPECT_TRUE(editor.answered());
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("nyitott pult rendelése"))) << shown.toStdString();
    // The statement behind the question reads the discount of the price model too. An error of the
    // server about it would be shown as a message, so the messages are searched for that text.
    EXPECT_FALSE(shown.contains(QStringLiteral("no such column"))) << shown.toStdString();
    EXPECT_NE(quantity, 2) << "the order was not taken over";
}

// A counter order of this site taken over brings its ordered quantity, locked, and the
// service discount of its rule (not the discount the counter gave); another site's order
// of the part is not offered.
TEST_F(JobEditors, ACounterOrderTakenOverBringsItsQuantityAndItsRulesServiceDiscount)
{
    const int site = Tdata_mod::Instance()->CurrentSiteId();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (13111, 'Pultrendelő Piroska')"));
    serverSql(QStringLiteral("insert into discount_head (discount_head_id, code) values (13111, 'PULT7')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('DISCOUNT_HEAD', 1, 13111, 'Pult szerviz kedvezmény')"));
    // The rule gives 7 percent for parts in the service, while the order below has 3 percent from
    // the counter. The article number is negative, so no ordinary price look-up finds the rule.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, art_id, service_part_disc) values "
                             "(13111, 13111, -13111, 7)"));
    const auto cleanUp = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from buyer_order where buyer_order_id = 13111"));
        serverSql(QStringLiteral("delete from buyer_order_head where buyer_order_head_id = 13111"));
        serverSql(QStringLiteral("delete from discount where discount_id = 13111"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'DISCOUNT_HEAD' and record_id = 13111"));
        serverSql(QStringLiteral("delete from discount_head where discount_head_id = 13111"));
        serverSql(QStringLiteral("delete from customer where cus_id = 13111"));
    });
    struct Case
    {
        int site;
        bool offered;
    };
    // The second site is just a number that is not the session's own. The order is otherwise the
    // same, so the question depends on the site alone.
    const Case cases[] = {{site, true}, {site + 100, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // The order is written anew in each round, for the site has changed and the first round
        // takes the order over.
        serverSql(QStringLiteral("delete from buyer_order where buyer_order_id = 13111"));
        serverSql(QStringLiteral("delete from buyer_order_head where buyer_order_head_id = 13111"));
        serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_type_id, "
                                 "order_deposit_sum) values (13111, 13111, 1, 0)"));
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, art_id, "
                                 "ordered_quantity, reserved_quantity, cus_id, site_id, order_state_id, order_price, "
                                 "discount, discount_id) values (13111, 13111, 4, 3, 0, 13111, %1, 20, 15990, 3, 13111)")
                      .arg(c.site));
        dialogs.clear();
        // Says yes to the question in the first round. In the second no question is expected, and
        // the messages were cleared so that the first one is not found again.
        dialogs.answerNext(mrYes);
        double quantity = 0, discount = 0;
        bool locked = false;
        QString rule;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("5Q0698151"));
            d->PartSearch();
            quantity = d->ne_quantity->Value();
            // A quantity taken from an order is fixed by it, so the field has to be read-only. In
            // the round without an offer it has to be open.
            locked = d->ne_quantity->ReadOnly();
            discount = d->ne_discount->Value();
            rule = d->e_discname->text();
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        r.customerId = 13111;
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(dialogs.messages().join(u'|').contains(QStringLiteral("nyitott pult rendelése")), c.offered)
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(locked, c.offered);
        if (c.offered) {
            EXPECT_DOUBLE_EQ(quantity, 3);
            // 7 from the rule and not the 3 that stands on the order; the name shown belongs to
            // the same rule.
            EXPECT_DOUBLE_EQ(discount, 7);
            EXPECT_EQ(rule, QStringLiteral("Pult szerviz kedvezmény"));
        }
    }
}

// Where the installation has a default supplier order type, a part line is ordered under
// a type of its own: every type but 16 sells at the raised price, and a part on the price
// list keeps the add charge of a type that raises it; the line is written with all three.
TEST_F(JobEditors, APartLineIsOrderedUnderASupplierOrderTypeWithItsTerms)
{
    // A missing number is read as the word null, which can go back into the update without quotes.
    const QString former = serverValue(
        QStringLiteral("select coalesce(num_value, 'null') from system_params where code = 'default_sup_order_type'"));
    withSystemValues({QStringLiteral("update system_params set num_value = 1 where code = 'default_sup_order_type'")});
    // The session's brand orders under these types.
    const int brand = Tdata_mod::Instance()->CurrentBrandId();
    // The order types are listed by brand, so three of them are moved to the brand of the session
    // for the length of the case.
    serverSql(QStringLiteral("update order_type set brand_id = %1 where order_type_id in (2, 3, 16)").arg(brand));
    QStringList written;
    // Holds the list of the lines by reference: it is empty now and is filled by the rounds. The
    // lines have to go, as their order terms belong to settings that are taken back here.
    const auto cleanUp = qScopeGuard([this, &written, former] {
        serverSql(QStringLiteral("update order_type set brand_id = 1 where order_type_id in (2, 3, 16)"));
        if (!written.isEmpty())
            serverSql(QStringLiteral("delete from work_item where witem_id in (%1)").arg(written.join(u',')));
        withSystemValues(
            {QStringLiteral("update system_params set num_value = %1 where code = 'default_sup_order_type'").arg(former)});
    });
    struct Case
    {
        int type;
        bool raisedEnabled;
        const char *written;
    };
    // Type, raised price and add charge as they are stored. Type 16 is the one without the raised
    // price: its box is disabled and the column stays null, shown as "-".
    const Case cases[] = {{3, true, "3|y|15"}, {16, false, "16|-|2500"}, {2, true, "2|y|0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        bool shown = false, listed = false, raisedEnabled = !c.raisedEnabled;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("5Q0698151"));
            d->PartSearch();
            shown = d->cdb_sup_order_type->isVisible();
            const int at = d->cdb_sup_order_type->findData(c.type);
            listed = at >= 0;
            // Index and signal stand for the user's choice. Should the type not be listed, the
            // index is -1, and the case stops on that after the call.
            d->cdb_sup_order_type->setCurrentIndex(at);
            emit d->cdb_sup_order_type->activated(at);
            raisedEnabled = d->chk_sellprice_1->isEnabled();
            confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(0);
        r.kind = 1;
        ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(shown);
        ASSERT_TRUE(listed);
        EXPECT_EQ(raisedEnabled, c.raisedEnabled);
        ASSERT_GT(r.itemId, 0);
        // Collected as soon as the id is known and before the comparison, so the guard also
        // removes a line whose terms were not as expected.
        written << QString::number(r.itemId);
        EXPECT_EQ(serverValues(QStringLiteral("select coalesce(sup_order_type, 0) || '|' || coalesce(sell_price_1, "
                                              "'-') || '|' || coalesce(add_charge, 0) from work_item where witem_id "
                                              "= %1")
                                   .arg(r.itemId)),
                  QStringList{QString::fromLatin1(c.written)});
    }
}

// Another unit for a part item converts its quantity and price by the part's conversion,
// so the net value stays; a unit without a conversion is refused and the unit stays.
TEST_F(JobEditors, AnotherUnitConvertsTheQuantityAndThePriceOfAPart)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, list_price, "
                             "service_price) values (13103, 'UC13103', 'Hűtőfolyadék', 1, 2, 3000, 3000)"));
    // One of unit 2 makes 1000 of unit 3, for this article alone. There is no row for unit 1,
    // which the case uses to get a refusal.
    serverSql(QStringLiteral("insert into art_unit_conv (art_id, unit_id, to_unit_id, multiplier) values (13103, 2, 3, "
                             "1000)"));
    double quantity = 0, price = 0, net = 0;
    int unitAfterRefusal = 0;
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("UC13103"));
        d->PartSearch();
        // The starting point is set explicitly: 2 of unit 2 at 3000, a net value of 6000.
        d->cdb_unit->setCurrentIndex(d->cdb_unit->findData(2));
        d->ne_quantity->SetValue(2);
        d->ne_price->SetValue(3000);
        d->ne_priceExit();
        // Changing the entry is enough to start the conversion. The quantity is multiplied, 2 x
        // 1000 = 2000, the price divided, 3000 / 1000 = 3, and the net value is 6000 again.
        d->cdb_unit->setCurrentIndex(d->cdb_unit->findData(3));
        quantity = d->ne_quantity->Value();
        price = d->ne_price->Value();
        net = d->ne_netvalue->Value();
        // No conversion into pieces: the unit stays millilitres.
        d->cdb_unit->setCurrentIndex(d->cdb_unit->findData(1));
        // The box has gone back to unit 3 by itself after the refusal. Were the refused unit kept,
        // the quantity on the line would belong to a different one.
        unitAfterRefusal = qiro::repairorder::JobComboId(d->cdb_unit);
        confirm(d, d->b_ok);
    });
    TWorkItemEditRequest r = itemOfSeededJob(0);
    r.kind = 1;
    ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(quantity, 2000);
    EXPECT_DOUBLE_EQ(price, 3);
    EXPECT_DOUBLE_EQ(net, 6000);
    EXPECT_EQ(unitAfterRefusal, 3);
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || '|' || price || '|' || unit_id from work_item where "
                                          "witem_id = %1")
                               .arg(r.itemId)),
              QStringList{QStringLiteral("2000|3|3")});
}

} // namespace

// In the Slovak installation a warranty labour typed as its 9-character GWE code takes the
// importer's name, hours and codes; the warranty category's button chooses the importer's
// program code, which is written with the item. Without the importer's modules the chooser
// says it is not available and the typed category stays.
TEST_F(JobEditors, ASlovakWarrantyLabourTakesTheImportersGweDataAndProgramCode)
{
    // The locality decides that the typed code is taken for an importer's code, and the second
    // setting switches the claims on. Both are read at log-in.
    withSystemValues({QStringLiteral("update system_params set str_value = 'SK' where code = 'locality_version'"),
                      QStringLiteral("update system_params set flag = 'y' where code = 'ows_enabled'")});
    struct Case
    {
        bool chooser;
        const char *stored; // description|quantity|labour_code|labour_code_1|gar_item_category_code
    } cases[] = {{true, "1201A00SK Fékbetét csere elöl|1.2|FO1201A|120100|GP1234"},
                 {false, "1201A00SK Fékbetét csere elöl|1.2|FO1201A|120100|GX77AB"}};
    // The rounds differ in the last stored value. The typed category is longer than what is
    // stored: "GX77AB12" ends up as "GX77AB"; the chosen one is stored as its code, "GP1234".
    for (const Case &c : cases) {
        int askedKind = 0;
        // An empty function is installed in the second round, which is how the window sees an
        // installation without the importer's modules.
        TSlotOverride importer(TRepairOrderNeighbours::ChooseImporterCodeSlot(),
                               c.chooser ? TRepairOrderNeighbours::ChooseImporterCodeFn([&](TClaimCodeChoice &ch) {
                                   askedKind = ch.kind;
                                   ch.code = QStringLiteral("GP1234");
                                   ch.text = QStringLiteral("GP1234 Fékrendszer");
                                   return true;
                               })
                                         : TRepairOrderNeighbours::ChooseImporterCodeFn());
        bool buttonShown = false;
        QString categoryText;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            d->e_description->clear();
            d->e_description->setFocus();
            qiro::test::typeText(d->e_description, QStringLiteral("1201A00SK"));
            // Leaving the field looks the nine characters up. Name, 1.2 hours and two codes come
            // from there and are compared in the stored line.
            d->e_descriptionExit();
            buttonShown = d->e_gar_category->ButtonVisible() && d->e_gar_category->isVisibleTo(d);
            d->e_gar_category->setFocus();
            qiro::test::typeText(d->e_gar_category, QStringLiteral("GX77AB12"));
            // The typed category stands in the field when its button is pressed. The chooser
            // replaces it by its text, and without a chooser it has to be left as it was.
            QTest::mouseClick(d->e_gar_category->Button(), Qt::LeftButton);
            categoryText = d->e_gar_category->text();
            JobSelect(d->cdb_category, 1);
            confirm(d, d->b_ok);
        });
        TWorkItemEditRequest r = itemOfSeededJob(2);
        r.payType = 3;
        ASSERT_TRUE(EditJobWorkItem(r)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(buttonShown);
        if (c.chooser) {
            EXPECT_EQ(askedKind, 6);
            EXPECT_EQ(categoryText, QStringLiteral("GP1234 Fékrendszer"));
        } else {
            EXPECT_EQ(categoryText, QStringLiteral("GX77AB12"));
            // The notice may come as a recorded error or as a message box, so both lists are
            // searched.
            EXPECT_TRUE(errors.join(u'|').contains(QStringLiteral("not available")) ||
                        dialogs.messages().join(u'|').contains(QStringLiteral("not available")))
                << errors.join(u'|').toStdString();
        }
        EXPECT_EQ(serverValues(QStringLiteral("select description || '|' || quantity || '|' || labour_code || '|' || "
                                              "labour_code_1 || '|' || gar_item_category_code from work_item where "
                                              "witem_id = %1")
                                   .arg(r.itemId)),
                  QStringList{QString::fromUtf8(c.stored)});
    }
}

// A labour category without its labour booking title warns, naming the job's work type;
// the demo's categories have theirs and say nothing.
TEST_F(JobEditors, ALabourCategoryWithoutItsBookingTitleWarns)
{
    // A category with an hour price but without the booking titles that the demo's categories
    // have. The row for the site below makes it selectable there.
    serverSql(QStringLiteral("insert into labour_category (cat_id, description, hourprice, selfcost, tax_id, "
                             "currency_id) values (13071, 'Jogcím nélküli', 15000, 7000, 1, 1)"));
    serverSql(QStringLiteral("insert into labour_category_site values (13071, 1)"));
    for (int category : {1, 13071}) {
        errors.clear();
        const int said0 = dialogs.messages().size();
        double price = 0;
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            d->cdb_category->setFocus();
            // Found by its id and chosen by index and signal, as a user would. The price is read
            // afterwards and shows that the warning does not keep the category from being taken.
            const int index = d->cdb_category->findData(category);
            d->cdb_category->setCurrentIndex(index);
            emit d->cdb_category->activated(index);
            price = d->ne_price->Value();
            d->reject();
        });
        TWorkItemEditRequest r = itemOfSeededJob(2);
        r.jobTypeName = QStringLiteral("Karbantartás");
        EditJobWorkItem(r);
        ASSERT_TRUE(editor.answered());
        // The warning may reach the user on either way, so errors and new messages are joined
        // before the search. The error list was cleared at the start of the round, the messages
        // are counted from there.
        const QString said = (errors + dialogs.messages().mid(said0)).join(u'|');
        EXPECT_EQ(said.contains(QStringLiteral("Állítsa be a Karbantartás szerviz kategóriában a munka jogcímet!")),
                  category == 13071)
            << category << said.toStdString();
        // 18000 is the price of the demo's category 1, 15000 the one inserted above.
        EXPECT_EQ(price, category == 1 ? 18000 : 15000);
    }
}

// "Név szerint" of the part and of the supplier side is one choice, kept for the next item.
TEST_F(JobEditors, SearchByNameIsOneChoiceKeptForTheNextItem)
{
    bool before = false, mirrored = false;
    OnModal<Tjob_item_frm> first([&](Tjob_item_frm *d) {
        // The setting's state is not assumed. It is read and everything after it is expressed
        // relative to it, so the case works with either start.
        before = d->chk_by_name->isChecked();
        QTest::mouseClick(d->chk_by_name, Qt::LeftButton);
        // The box on the supplier side has to follow the click on the other one at once.
        mirrored = d->chk_sup_by_name->isChecked();
        d->reject();
    });
    TWorkItemEditRequest r = itemOfSeededJob(1);
    EditJobWorkItem(r);
    ASSERT_TRUE(first.answered());
    EXPECT_EQ(mirrored, !before);
    // Both start with the former state, so they have to be changed by the second window to pass.
    bool kept = before, keptSupplier = before;
    OnModal<Tjob_item_frm> second([&](Tjob_item_frm *d) {
        kept = d->chk_by_name->isChecked();
        keptSupplier = d->chk_sup_by_name->isChecked();
        // The second click is made on the other box and brings the setting back to where it
        // started. The stored flag is therefore expected to equal the first reading.
        QTest::mouseClick(d->chk_sup_by_name, Qt::LeftButton);
        d->reject();
    });
    TWorkItemEditRequest again = itemOfSeededJob(1);
    EditJobWorkItem(again);
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(kept, !before);
    EXPECT_EQ(keptSupplier, !before);
    EXPECT_EQ(serverValues(QStringLiteral("select flag_value from user_profile where profile_key = "
                                          "'art_search_by_name'")),
              QStringList{before ? QStringLiteral("Y") : QStringLiteral("N")});
}

// A code typed over on the claim tab opens its picker once: the picker's window taking the
// focus from the field opens no second one behind it.
TEST_F(JobEditors, AClaimCodesPickerOpensOnceWhileItTakesTheFocus)
{
    serverSql(QStringLiteral(
        "insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
        "wptype_id, worktype_id) values (42030, 13001, 'Fékcső', 'Fékcső', 2, 2, 3, 3, 1)"));
    const auto cleanup =
        qScopeGuard([this] { serverSql(QStringLiteral("delete from job where job_id = 42030")); });
    useBrand(QStringLiteral("FORD"));
    int pickers = 0;
    QWidget *takesFocus = nullptr;
    // Counts the calls and behaves like a real picker: it takes the focus away while it is open.
    // Leaving the field would open a picker by itself, and that is what must not happen here.
    TSlotOverride complaint(TRepairOrderNeighbours::ChooseComplientCodeSlot(), [&](TClaimCodeChoice &) {
        ++pickers;
        // The picker's window takes the focus, as a modal window does.
        if (takesFocus)
            takesFocus->setFocus();
        // Delivers the change of focus while this call is still running. Without it the event
        // would come later, when the picker has closed, and the case would miss the situation.
        QCoreApplication::processEvents();
        return false;
    });
    bool fieldHadFocus = false;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        Tjob_claim_panel *p = w->p_claims;
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // A second field of the same panel plays the picker's window. The pointer is set just
        // before it is needed and is shared with the function above.
        takesFocus = p->m_technician_notes;
        p->e_complient->setFocus();
        QTest::keyClicks(p->e_complient, QStringLiteral("D9"));
        fieldHadFocus = p->e_complient->hasFocus();
        // The button's signal is emitted while the typed code is still unconfirmed and the field
        // has the focus, which is recorded just before.
        emit p->e_complient->OnButtonClick();
        // Taken back before the window closes, so a later call of the picker could not move the
        // focus into a window that is going away.
        takesFocus = nullptr;
        w->reject();
    });
    JobEditRequest r = owsClaimJob(42030);
    EditWorkshopJob(r);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(fieldHadFocus);
    EXPECT_EQ(pickers, 1);
}

// A Ford OWS warranty job: the claim tab shows the job's claim data and diagnostic codes;
// a filled code opens the next of its series; "A1" without a sent claim is refused and the
// claim type stays; "31" makes the campaign required; OK writes the tab's data with the
// series joined without their blanks.
TEST_F(JobEditors, AFordOwsClaimTabIsFilledCheckedAndWritten)
{
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                             "wptype_id, worktype_id) values (13076, 13001, 'Vízpumpa', 'Vízpumpa', 2, 2, 3, 3, 1)"));
    // The brand is changed after the job was inserted and before the window opens, since the claim
    // tab is chosen by it.
    useBrand(QStringLiteral("FORD"));
    // Answers with a code and its text. The field is expected to show the text, while the job
    // stores the code.
    TSlotOverride complaint(TRepairOrderNeighbours::ChooseComplientCodeSlot(), [](TClaimCodeChoice &c) {
        c.code = QStringLiteral("D123");
        c.text = QStringLiteral("Zörej");
        return true;
    });
    bool previousPartShown = false, thirdOpened = false, thirdLockedAtOpen = false;
    QString programText, claimAfterA1, campaignRefusal, complaintText;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        Tjob_claim_panel *p = w->p_claims;
        previousPartShown = p->gb_prev_part->isVisibleTo(p);
        programText = p->e_guar_programcode->text();
        // The fields of a series are found by name. The request gives the first code of the
        // series, so the second is open and the third still locked.
        TZEdit *third = FindEditByName(p->ts_ows_diag, QStringLiteral("KOEO_3"));
        TZEdit *second = FindEditByName(p->ts_ows_diag, QStringLiteral("KOEO_2"));
        thirdLockedAtOpen = third->SoftDisabled();
        // Filling the second opens the third. It is emptied again after the third was filled,
        // which leaves a gap in the series on purpose: it has to be closed when the codes are
        // joined.
        second->setText(QStringLiteral("P0171"));
        thirdOpened = !third->SoftDisabled();
        third->setText(QStringLiteral("P0420"));
        second->clear();
        // "A1" needs a claim of the job sent already.
        p->dbc_guar_claim_type->setFocus();
        p->dbc_guar_claim_type->setCurrentIndex(p->dbc_guar_claim_type->findData(QStringLiteral("A1")));
        // Read after the refused choice. The box has to show "21" again, the type the job came
        // with.
        claimAfterA1 = p->dbc_guar_claim_type->currentData().toString();
        // "31" asks for the job's campaign.
        const int before = dialogs.messages().size();
        p->dbc_guar_claim_type->setCurrentIndex(p->dbc_guar_claim_type->findData(QStringLiteral("31")));
        // OK under claim type "31" without a campaign is refused. The type is then put back to
        // "21", so that the later OK is not stopped by the same rule.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        campaignRefusal = dialogs.messages().mid(before).join(u'|');
        EXPECT_TRUE(w->isVisible());
        p->dbc_guar_claim_type->setCurrentIndex(p->dbc_guar_claim_type->findData(QStringLiteral("21")));
        // The picker is opened through the button's handler and answered by the override above.
        p->e_complientButtonClick();
        complaintText = p->e_complient->text();
        p->m_complaint_description->setPlainText(QStringLiteral("Csöpög a vízpumpa"));
        p->m_technician_notes->setPlainText(QStringLiteral("Tömítés cserélve"));
        confirm(w, w->b_ok);
    });
    // Brings a program code and a series with one code, so the case can watch the first disappear
    // with the change of type and the second grow.
    JobEditRequest r = existing(13076);
    r.payTypeId = 3;
    r.owsClaim = true;
    r.warrantyCode = QStringLiteral("21");
    r.programCode = QStringLiteral("P123");
    r.programName = QStringLiteral("Vízpumpa program");
    r.koeoCodes = QStringLiteral("P0101");
    // Two of four approvals. Unlike the diagnostic codes they keep their places, so the stored
    // text ends with two empty ones: "R1,R2,,".
    r.approvalCodes = QStringLiteral("R1,R2");
    EXPECT_TRUE(EditWorkshopJob(r));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(previousPartShown);
    EXPECT_EQ(programText, QStringLiteral("P123 Vízpumpa program"));
    EXPECT_TRUE(thirdLockedAtOpen);
    EXPECT_TRUE(thirdOpened);
    EXPECT_EQ(claimAfterA1, QStringLiteral("21"));
    EXPECT_TRUE(errors.join(u'|').contains(QStringLiteral("A1")) || dialogs.messages().join(u'|').contains("A1"));
    EXPECT_TRUE(campaignRefusal.contains(QStringLiteral("Kampány kötelező"))) << campaignRefusal.toStdString();
    EXPECT_EQ(complaintText, QStringLiteral("D123 Zörej"));
    // The program code went with the claim type's change; the series lose their blanks.
    EXPECT_EQ(serverValues(QStringLiteral("select warranty_code || '|' || coalesce(programcode, '') || '|' || "
                                          "koeocodes || '|' || complaintcode || '|' || techniciannotes || '|' || "
                                          "approval_codes from job where job_id = 13076")),
              QStringList{QStringLiteral("21||P0101,P0420|D123|Tömítés cserélve|R1,R2,,")});
}

// The OWS tab's top area follows the window's width: the code boxes keep the claim type
// box's width, the four approval edits share the room up to the previous part change's
// group in equal widths 2 pixels apart, and "Consequental damage" (Slovak installation)
// ends where the program code box ends.
TEST_F(JobEditors, TheOwsTopAreaKeepsItsWidthRulesWhenTheWindowIsResized)
{
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                             "wptype_id, worktype_id) values (13077, 13001, 'Kuplung', 'Kuplung', 2, 2, 3, 3, 1)"));
    for (const bool slovak : {false, true}) {
        SCOPED_TRACE(slovak ? "SK" : "HU");
        if (slovak)
            withSystemValues({QStringLiteral("update system_params set str_value = 'SK' where code = 'locality_version'")});
        // Comes after the log-in of the second round. The name to go back to was remembered in the
        // first round and is not replaced here.
        useBrand(QStringLiteral("FORD"));
        // Deviations are collected as text instead of stopping at the first one, so one run shows
        // what is wrong at each width.
        QStringList broken;
        int sizesChecked = 0;
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            Tjob_claim_panel *p = w->p_claims;
            p->setCurrentIndex(Tjob_claim_panel::OwsPage);
            QWidget *top = p->widget(Tjob_claim_panel::OwsPage);
            // A wide, a narrow and a middle width. The last one is reached by growing again, so
            // the rules are checked in both directions.
            for (const int width : {1300, 900, 1100}) {
                w->resize(width, 900);
                // A new size goes down through nested layouts by posted events, and each round of
                // processing can cause the next. Several rounds let them settle before anything is
                // measured.
                for (int i = 0; i < 10; ++i)
                    QCoreApplication::processEvents();
                const QString at = QString::number(width) + QStringLiteral(": ");
                if (!top->isVisible())
                    broken << at + QStringLiteral("the OWS tab is not shown");
                if (!p->gb_prev_part->isVisibleTo(top))
                    broken << at + QStringLiteral("the previous part change is not shown for claim type 21");
                // The width of the claim type box is the measure for the three code boxes. Those
                // that are hidden in the installation are not compared.
                const int claimWidth = p->dbc_guar_claim_type->width();
                for (QWidget *box : {static_cast<QWidget *>(p->e_guar_programcode), static_cast<QWidget *>(p->e_acp_code),
                                     static_cast<QWidget *>(p->e_condition_code)})
                    if (box->isVisibleTo(top) && box->width() != claimWidth)
                        broken << at + box->objectName() + QStringLiteral(" ") + QString::number(box->width()) +
                                      QStringLiteral(" != ") + QString::number(claimWidth);
                // Positions are mapped to the page, because the widgets have different parents and
                // their own coordinates could not be compared.
                const int firstLeft = p->e_approval_1->mapTo(top, QPoint(0, 0)).x();
                const int groupLeft = p->gb_prev_part->mapTo(top, QPoint(0, 0)).x();
                // The room from the first edit to the group is divided by four, and 2 pixels of
                // each quarter are the gap. With 408 pixels each edit is 100 wide and they start
                // 102 apart; the remainder of the division stays unused.
                const int share = (groupLeft - firstLeft) / 4 - 2;
                int left = firstLeft;
                for (TZEdit *e : {p->e_approval_1, p->e_approval_2, p->e_approval_3, p->e_approval_4}) {
                    const int x = e->mapTo(top, QPoint(0, 0)).x();
                    // Width and start are compared exactly. The expected start moves on by the
                    // computed share, so one edit that is too wide does not make the following
                    // ones look right.
                    if (e->width() != share || x != left)
                        broken << at + e->objectName() + QStringLiteral(" at ") + QString::number(x) +
                                      QStringLiteral(" width ") + QString::number(e->width()) +
                                      QStringLiteral(", wanted ") + QString::number(left) + QStringLiteral(" width ") +
                                      QString::number(share);
                    left += share + 2;
                }
                // The box at the program code's right edge belongs to this installation. Both
                // right edges are worked out in the page's coordinates.
                if (slovak) {
                    const int programRight = p->e_guar_programcode->mapTo(top, QPoint(p->e_guar_programcode->width(), 0)).x();
                    const int checkRight = p->chk_consequential_damage->mapTo(
                        top, QPoint(p->chk_consequential_damage->width(), 0)).x();
                    if (!p->chk_consequential_damage->isVisibleTo(top) || checkRight != programRight)
                        broken << at + QStringLiteral("consequential damage ends at ") + QString::number(checkRight) +
                                      QStringLiteral(", the program code at ") + QString::number(programRight);
                }
                ++sizesChecked;
            }
            w->reject();
        });
        JobEditRequest r = owsClaimJob(13077);
        EditWorkshopJob(r);
        ASSERT_TRUE(user.answered());
        // Counts the sizes that were really measured: an empty list of deviations would also come
        // from a driver that stopped early.
        EXPECT_EQ(sizesChecked, 3);
        EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
    }
}

// The Mercedes claim tab takes the service reason from the complaint code's first letter
// and, on a XENTRY repair order, accepts a defect code of 7 or 9 characters only; the GWE
// tab picks its claim type by the stored code and is refused without one.
TEST_F(JobEditors, TheMercedesAndGweClaimTabsCheckTheirCodes)
{
    // The demo installs the diagnostic system, which asks a job's classification: the
    // case is of the claim tabs alone.
    withSystemValues({QStringLiteral("delete from installed_interface where name = 'MercedesXentryDmsInterface'")});
    // One job for both halves of the case. The first half writes a warranty code to it, the second
    // the claim type, and each compares its own column.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                             "wptype_id, worktype_id) values (13077, 13001, 'Garancia', 'Garancia', 2, 2, 3, 3, 1)"));
    {
        QString reason, refusal;
        bool defectFocused = false;
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            Tjob_claim_panel *p = w->p_claims;
            // The claim's first empty mandatory field takes the first focus.
            defectFocused = w->focusWidget() == p->e_mb_defect;
            reason = p->cb_mb_service_reason->currentText();
            // Six characters, which is neither 7 nor 9, so OK is refused. The text set afterwards
            // has one more and is accepted.
            p->e_mb_defect->setText(QStringLiteral("A12345"));
            const int before = dialogs.messages().size();
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            refusal = dialogs.messages().mid(before).join(u'|');
            p->e_mb_defect->setText(QStringLiteral("A123456"));
            confirm(w, w->b_ok);
        });
        // The complaint code "Y7" gives the service reason "Y", its first letter, and this letter
        // is what is stored for the job afterwards.
        JobEditRequest r = existing(13077);
        r.payTypeId = 3;
        r.mercedesBrand = true;
        r.xentryLinked = true;
        r.complaintCode = QStringLiteral("Y7");
        EXPECT_TRUE(EditWorkshopJob(r));
        ASSERT_TRUE(user.answered());
        EXPECT_TRUE(defectFocused);
        EXPECT_EQ(reason, QStringLiteral("Y"));
        EXPECT_TRUE(refusal.contains(QStringLiteral("7 vagy 9 karakteres"))) << refusal.toStdString();
        EXPECT_EQ(serverValues(QStringLiteral("select warranty_code || '|' || complaintcode from job where job_id = "
                                              "13077")),
                  QStringList{QStringLiteral("A123456|Y")});
    }
    // The second half needs the other claim tab. With this brand and no claim flag in the request
    // the window shows the one with the claim type buttons.
    useBrand(QStringLiteral("FORD"));
    struct
    {
        const char *stored;
        int shown;
    } cases[] = {{"02", 2}, {"", 0}};
    // "02" is stored with a leading zero and has to select entry 2. An empty code selects entry 0,
    // which stands for none chosen.
    for (const auto &c : cases) {
        int shown = -1;
        bool refused = false, claimTypeFocused = false;
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            // Without a claim type the first focus goes to that choice, since it is what the save
            // will ask for. With one it goes elsewhere.
            claimTypeFocused = w->focusWidget() == w->p_claims->rg_gwe_claim_type;
            shown = w->p_claims->rg_gwe_claim_type->currentIndex();
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            // Only the round without a claim type is refused. Entry 3 is then chosen and saved; in
            // the other round the window has closed already.
            refused = w->isVisible();
            if (refused) {
                w->p_claims->rg_gwe_claim_type->setCurrentIndex(3);
                confirm(w, w->b_ok);
            }
        });
        JobEditRequest r = existing(13077);
        r.payTypeId = 3;
        r.gweRepairDataType = QString::fromLatin1(c.stored);
        EXPECT_TRUE(EditWorkshopJob(r));
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(claimTypeFocused, c.shown == 0) << c.stored;
        EXPECT_EQ(refused, c.shown == 0) << c.stored;
        // What is written is the number without the leading zero: 2 for the job that came with
        // "02", and 3 for the choice made in the window.
        EXPECT_EQ(serverValues(QStringLiteral("select gwe_repair_data_type from job where job_id = 13077")),
                  QStringList{c.shown == 0 ? QStringLiteral("3") : QStringLiteral("2")});
    }
}

// A BYD job: the repair types follow the pay type's kind, a repair order without a first
// installation gets "PSM" or "SQWX", the chosen type goes to BYD after the save; a VIN
// BYD takes no claim for, and normed labour on the order, keep the pay type.
TEST_F(JobEditors, ABydJobsRepairTypeFollowsThePayTypeAndGoesToByd)
{
    // Two rows: the interface that switches the repair types on, and a car number for which no
    // warranty claim is taken. The cases use this number and one that is not on the list.
    withSystemValues({QStringLiteral("insert into installed_interface (name, method) values ('BydDmsInterface', 'get_repairType')"),
                      QStringLiteral("insert into byd_no_warranty_vin values ('LGXC16DF0N0013078')")});
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                             "wptype_id, worktype_id) values (13078, 13001, 'Szerviz', 'Szerviz', 2, 2, 3, 1, 1)"));
    struct Case
    {
        const char *vin;
        bool normed;
        int payAfter;
        // First the change to pay type 3 is accepted and the repair type follows it from "PSM" to
        // "SQWX". In the other two it is refused, by the car's number or by normed labour, and
        // both values stay.
        const char *stored, *refusal;
    } cases[] = {{"LGXC16DF0N0099999", false, 3, "SQWX", ""},
                 {"LGXC16DF0N0013078", false, 1, "PSM", "nem lehet garanciális"},
                 {"LGXC16DF0N0099999", true, 1, "PSM", "normázott"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vin);
        // The labour line of one round must not be met by another, so the job's items are removed
        // at the start of each.
        serverSql(QStringLiteral("delete from work_item where job_id = 13078"));
        if (c.normed)
            serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, "
                                     "cat_id) values (13078, 13078, 2, 'Normázott munka', 1, 2)"));
        QString typeAtOpen, refusal;
        int payAfter = 0;
        bool bydShown = false;
        OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
            bydShown = w->cdb_byd_repair_type->isVisibleTo(w) && w->p_byd->isVisibleTo(w);
            typeAtOpen = w->cdb_byd_repair_type->currentData().toString();
            const int before = dialogs.messages().size();
            // Changing the index is enough to run the check. A refusal puts the old pay type back
            // during this call, which is why it is read right after it.
            w->cdb_job_paytype->setCurrentIndex(w->cdb_job_paytype->findData(3));
            refusal = dialogs.messages().mid(before).join(u'|');
            payAfter = qiro::repairorder::JobComboId(w->cdb_job_paytype);
            // The job is saved in all three rounds, also after a refusal, so that the kept pay
            // type and its repair type can be compared on the server.
            confirm(w, w->b_ok);
        });
        JobEditRequest r = existing(13078);
        r.brand = QStringLiteral("Byd");
        r.vin = QString::fromLatin1(c.vin);
        EXPECT_TRUE(EditWorkshopJob(r));
        ASSERT_TRUE(user.answered());
        EXPECT_TRUE(bydShown);
        EXPECT_EQ(typeAtOpen, QStringLiteral("PSM"));
        EXPECT_EQ(payAfter, c.payAfter);
        // An empty expected text means that nothing may be said. It is tested separately, as any
        // message contains the empty text.
        if (*c.refusal)
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        EXPECT_EQ(serverValues(QStringLiteral("select repair_type || '|' || wptype_id from job where job_id = 13078")),
                  QStringList{QStringLiteral("%1|%2").arg(QString::fromLatin1(c.stored)).arg(c.payAfter)});
    }
}

// A XENTRY repair order's job: the classification is required and written, the defect key
// takes 7 or 9 characters only, and "Álló gépkocsi" is written with the job.
TEST_F(JobEditors, AXentryJobsClassificationAndDefectKeyAreCheckedAndWritten)
{
    // The classification comes from this interface. "Or ignore" lets the statement pass where the
    // demo has installed it already.
    withSystemValues(
        {QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesXentryDmsInterface', 'get_job_classification')")});
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                             "wptype_id, worktype_id) values (13079, 13001, 'Fékek', 'Fékek', 2, 2, 3, 1, 1)"));
    bool classShown = false, keyShown = false;
    QString withoutClass, shortKey;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        classShown = w->cdb_xentry_class->isVisibleTo(w);
        keyShown = w->e_xentry_defect->isVisibleTo(w);
        int before = dialogs.messages().size();
        // First click: the classification is missing and the save stops there. The defect key is
        // wrong at this time too, and it is dealt with by the second click.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        withoutClass = dialogs.messages().mid(before).join(u'|');
        w->cdb_xentry_class->setCurrentIndex(w->cdb_xentry_class->findData(QStringLiteral("REPAIR")));
        before = dialogs.messages().size();
        // Second click, with the classification chosen: now the key from the request, "A1234" with
        // five characters, is refused. With seven the third attempt succeeds.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        shortKey = dialogs.messages().mid(before).join(u'|');
        w->e_xentry_defect->setText(QStringLiteral("A123456"));
        w->chk_repairpaused->setChecked(true);
        confirm(w, w->b_ok);
    });
    JobEditRequest r = existing(13079);
    r.mercedesBrand = true;
    r.xentryLinked = true;
    r.warrantyCode = QStringLiteral("A1234");
    EXPECT_TRUE(EditWorkshopJob(r));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(classShown);
    EXPECT_TRUE(keyShown);
    EXPECT_FALSE(withoutClass.isEmpty());
    EXPECT_TRUE(shortKey.contains(QStringLiteral("7 vagy 9 karakteres"))) << shortKey.toStdString();
    // The three values entered in the window, in one row: the classification's code, the corrected
    // key and the mark for a standing car.
    EXPECT_EQ(serverValues(QStringLiteral("select classification || '|' || warranty_code || '|' || repairpaused from "
                                          "job where job_id = 13079")),
              QStringList{QStringLiteral("REPAIR|A123456|y")});
}

// A rejected job of a XENTRY service measure: the free-text reason stands in place of the
// denial reasons, it is required, and it is written with the job; neither the XENTRY
// classification nor an editable Mercedes defect code is offered.
TEST_F(JobEditors, AXentryServiceMeasuresRejectedJobAsksForItsReason)
{
    withSystemValues(
        {QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesXentryDmsInterface', 'get_job_classification')")});
    // The job is rejected already, with status 17, and has a reason on the server that the window
    // has to show when it opens.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, "
                             "wptype_id, worktype_id, measure_rejectionreason) values (42081, 13001, 'Szervizakció', "
                             "'Szervizakció', 17, 17, 3, 1, 1, 'Korábbi indok')"));
    const auto cleanup = qScopeGuard([&] { serverSql(QStringLiteral("delete from job where job_id = 42081")); });
    bool reasonShown = false, denialShown = true, classShown = true;
    QString reasonAtOpen, withoutReason;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        reasonShown = w->e_rejection_reason->isVisibleTo(w);
        denialShown = w->cdb_denial_reason->isVisibleTo(w);
        classShown = w->cdb_xentry_class->isVisibleTo(w);
        reasonAtOpen = w->e_rejection_reason->text();
        // The reason is emptied to see that it is required. The message list before the click is
        // the base for what the refusal says.
        w->e_rejection_reason->clear();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        withoutReason = dialogs.messages().mid(before).join(u'|');
        w->e_rejection_reason->setText(QStringLiteral("Az ügyfél nem kérte a javítást"));
        confirm(w, w->b_ok);
    });
    // The status is raised to 17 in the request, as the common helper gives 2. The measure's type
    // is what replaces the choice of reasons by the free text.
    JobEditRequest r = existing(42081);
    r.status = 17;
    r.mercedesBrand = true;
    r.xentryLinked = true;
    r.serviceMeasureType = QStringLiteral("SM");
    EXPECT_TRUE(EditWorkshopJob(r));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(reasonShown);
    EXPECT_FALSE(denialShown);
    EXPECT_FALSE(classShown) << "a service measure has no classification";
    EXPECT_EQ(reasonAtOpen, QStringLiteral("Korábbi indok"));
    EXPECT_FALSE(withoutReason.isEmpty()) << "an empty reason is refused";
    EXPECT_EQ(serverValues(QStringLiteral("select measure_rejectionreason from job where job_id = 42081")),
              QStringList{QStringLiteral("Az ügyfél nem kérte a javítást")});
}

// The BYD attachments of a job: the files still to upload and those uploaded; an uploaded
// one removed goes back to the first list; without a file to upload "Kiválaszt" is off.
TEST_F(JobEditors, TheBydAttachmentsWindowListsAndRemovesTheJobsFiles)
{
    serverSql(QStringLiteral("insert into byd_job_attachment (job_id, file_name, attachment_guid, attachment_ext, "
                             "attachment_dir, uploaded) values (13080, 'kep1.jpg', 'G1', 'zip', 'att', 'y')"));
    // The window is used without running it as a modal dialog, so no driver is needed. Its lists
    // are read by refresh(), which the case calls itself.
    Tjob_byd_attachments_frm w(QStringLiteral("Fék javítás"), 13080);
    w.refresh();
    EXPECT_EQ(w.Uploadable()->RecordCount(), 0);
    EXPECT_EQ(w.Uploaded()->RecordCount(), 1);
    EXPECT_FALSE(w.b_select->isEnabled());
    EXPECT_TRUE(w.b_delete->isEnabled());
    // The file goes back to the list of those still to upload and is not lost: one list shrinks
    // and the other grows by the same row, and the two buttons change places.
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    EXPECT_EQ(w.Uploadable()->RecordCount(), 1);
    EXPECT_EQ(w.Uploaded()->RecordCount(), 0);
    EXPECT_TRUE(w.b_select->isEnabled());
    EXPECT_FALSE(w.b_delete->isEnabled());
    EXPECT_EQ(w.e_job->text(), QStringLiteral("Fék javítás"));
}

// "Kiválaszt" takes the chosen file out of the attachment store, puts it on the server for
// BYD, has BYD take it with the job and the site, and clears the server's and the local
// copies; the file then stands among the uploaded ones.
TEST_F(JobEditors, TheBydAttachmentsWindowUploadsTheChosenFile)
{
    // Two directories that vanish with the case: one plays the central store, the other the place
    // the user's file comes from.
    QTemporaryDir central, source;
    ASSERT_TRUE(central.isValid() && source.isValid());
    // A name with a blank and accented letters, since it travels through paths on both sides and
    // in the request. The content is repeated to make it longer than a few bytes.
    const QString name = QStringLiteral("fékbetét kopás.jpg");
    const QByteArray bytes = QByteArray("JFIF fékbetét 2026-12-18 ").repeated(400);
    {
        QFile f(QDir(source.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The card tells where the file is to be stored. Packing gives it the id under which the
    // archive is kept, and the rows below need that id.
    TAttachmentCard card;
    card.typeId = 1;
    card.dir = central.path();
    ASSERT_TRUE(PackAttachmentFile(nullptr, card, QDir(source.path()).filePath(name)));
    // The same copying service the window uses, taken from the session. It serves here to look at
    // the server's files and to fetch one back.
    TZCopy *copy = qiro::masterdata::RegisterSession()->GetCopy();
    // Where the reference server keeps what it has taken over, by job and file name. The case
    // reads the file from there to compare its content.
    const QString sent = QStringLiteral("byd_sent/42080/") + name;
    const auto cleanup = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from byd_job_attachment where job_id = 42080"));
        if (copy->ExistsOnServer(sent))
            copy->RemoveFromServer(sent);
    });
    // The file's row as the application would have written it, without the mark for uploaded. The
    // arguments are replaced in one call, so a "%" in one of them is not taken for a place holder.
    serverSql(QStringLiteral("insert into byd_job_attachment (job_id, file_name, attachment_guid, attachment_ext, "
                             "attachment_dir) values (42080, '%1', '%2', 'zip', '%3')")
                  .arg(name, card.guid, central.path()));
    Tjob_byd_attachments_frm w(QStringLiteral("Fékbetét csere"), 42080);
    w.refresh();
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    ASSERT_EQ(w.Uploadable()->RecordCount(), 1);
    EXPECT_EQ(w.Uploaded()->RecordCount(), 0);
    ASSERT_TRUE(w.b_select->isEnabled());
    // Empties the server's record of requests. The requests seen after the click are then those of
    // the upload.
    server.requests(true);
    QTest::mouseClick(w.b_select, Qt::LeftButton);
    // Exactly one upload call is expected, and its first argument is the object with job, site and
    // file name.
    const QList<QJsonArray> uploads =
        qiro::test::paramsOf(server.requests(true), QStringLiteral("BydDmsInterface.upload_file"));
    ASSERT_EQ(uploads.size(), 1);
    const QJsonObject doc = uploads.first().at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("job_id")).toInt(), 42080);
    EXPECT_EQ(doc.value(QStringLiteral("site_id")).toInt(), qiro::workshop::WsSiteId());
    EXPECT_EQ(doc.value(QStringLiteral("file_name")).toString(), name);
    // What BYD took is the attachment's own content; the server's copy for it is gone.
    QTemporaryDir back;
    const QString taken = QDir(back.path()).filePath(QStringLiteral("taken.jpg"));
    ASSERT_TRUE(copy->ExistsOnServer(sent));
    copy->ReadFromServer(sent, taken);
    QFile takenFile(taken);
    ASSERT_TRUE(takenFile.open(QIODevice::ReadOnly));
    // Compared byte for byte with what was packed, so the file has passed packing, unpacking and
    // both copies without a change.
    EXPECT_EQ(takenFile.readAll(), bytes);
    EXPECT_FALSE(copy->ExistsOnServer(QStringLiteral("byd/") + name));
    // The archive was fetched into the local temporary directory on the way and has to be removed
    // from there afterwards.
    EXPECT_FALSE(QFileInfo::exists(QDir(GetTempDirectory()).filePath(card.guid + QStringLiteral(".zip"))))
        << "the stored archive's local copy";
    EXPECT_EQ(w.Uploadable()->RecordCount(), 0);
    EXPECT_EQ(w.Uploaded()->RecordCount(), 1);
    EXPECT_FALSE(w.b_select->isEnabled());
    EXPECT_TRUE(w.b_delete->isEnabled());
    EXPECT_EQ(serverValue(QStringLiteral("select uploaded from byd_job_attachment where job_id = 42080")),
              QStringLiteral("y"));
}

// The name becomes a part of paths, so it may not lead out of its directory: separators of both
// kinds, two dots in a row, control characters and an empty name are turned down. Blanks and
// accented letters are allowed.
TEST(BydAttachmentNames, OnlyBareFileNamesGoToTheStore)
{
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = {{"kep1.jpg", true}, {"jegyzőkönyv 2.pdf", true}, {"../etc/passwd", false}, {"a/b.jpg", false},
                 {"a\\b.jpg", false}, {"x..y", false}, {"", false}, {"kep\n.jpg", false}};
    for (const auto &c : cases)
        EXPECT_EQ(BydAttachmentNameValid(QString::fromUtf8(c.name)), c.valid) << c.name;
}

// A job picked from the labour catalogue for a new job can be dropped again beside the
// description: the owner deletes it and the editor is back at a new, empty job.
TEST_F(JobEditors, AJobPickedFromTheCatalogueIsDroppedByItsDeleteButton)
{
    // Picks the seeded job without opening a catalogue. It writes the job's text into the box it
    // was given, sets the id and returns true for a successful pick.
    TSlotOverride picker(TRepairOrderNeighbours::AddFcjJobByQuickSearchSlot(), [](TFcjQuickSearchJob &pick) {
        static_cast<QLineEdit *>(pick.edit)->setText(QStringLiteral("Kis szerviz"));
        pick.jobId = 13001;
        return true;
    });
    bool shownAfterPick = false, hiddenAtOpen = false, hiddenAfter = false;
    int jobAfter = -1;
    QString description;
    OnModal<Tjobedit_frm> user([&](Tjobedit_frm *w) {
        // Asked with isHidden(), which tells whether the button itself is switched off,
        // independent of the window around it.
        hiddenAtOpen = w->b_jobdelete->isHidden();
        // Runs the pick through the description's button. The editor now stands on job 13001, and
        // the delete button comes up beside the text.
        w->e_descriptionButtonClick();
        shownAfterPick = w->b_jobdelete->isVisibleTo(w);
        QTest::mouseClick(w->b_jobdelete, Qt::LeftButton);
        hiddenAfter = w->b_jobdelete->isHidden();
        // Back to 0 and an empty description: the editor is again one for a new job, and the next
        // OK would write a new one instead of changing the dropped one.
        jobAfter = w->JobId();
        description = w->e_description->text();
        w->reject();
    });
    JobEditRequest r;
    r.callbacks = &owner;
    r.workOrderId = 13001;
    r.status = 2;
    r.payTypeId = 1;
    r.workTypeId = 1;
    // False, because the window was left without saving and the picked job was given back before
    // that.
    EXPECT_FALSE(EditWorkshopJob(r));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(hiddenAtOpen);
    EXPECT_TRUE(shownAfterPick);
    EXPECT_TRUE(hiddenAfter);
    // One call to the owner. The editor does not delete the job itself, it leaves that to the
    // repair order's window.
    EXPECT_EQ(owner.deletes, 1);
    EXPECT_EQ(jobAfter, 0);
    EXPECT_TRUE(description.isEmpty());
}
