// The job search: its statement keeps every typed value a parameter and puts the state,
// the quick-search words and the number range where they belong; the main menu's
// "Elutasított munkák" lists rejected jobs only, "&Szűrés" narrows the loaded rows, and
// typing searches only once a word is complete.

#include "../masterdata/registertestsupport.h"
#include "qtwait.h"

#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/jobsearch1sql.h"
#include "repairorder/jobs/jobsearch1.h"
#include "repairorder/jobs/laborname.h"
#include "repairorder/neighbours.h"
#include "partners/customerform.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace registertest;
using namespace qiro::repairorder;

namespace {

// Like the lookup in the job rules' tests, an absent name gives a marker text, so a condition that
// was not built can be told from one bound to an empty value.
QVariant js1Param(const TJobSearch1Sql &sql, const QString &name)
{
    for (const auto &p : sql.params)
        if (p.first == name)
            return p.second;
    return QStringLiteral("<absent>");
}

TEST(JobSearch1Sql, ValuesAreParametersAndStatesPickTheirConditions)
{
    TJobSearch1Filter f;
    // The double blank must not produce an empty word: only w1 and w2 are bound, and w3 stays
    // absent. The apostrophe has to survive unchanged in the bound value.
    f.quickSearch = QStringLiteral("O'Brien  fék");
    // Text that would close a quoted literal if it were pasted into the statement. It must be
    // missing from the SQL and come back whole as the parameter "own".
    f.ownOrderNo = QStringLiteral("X' or 1=1 --");
    TJobSearch1Sql s = BuildJobSearch1Sql(f);
    EXPECT_FALSE(s.sql.contains(QStringLiteral("O'Brien")));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("1=1")));
    EXPECT_EQ(js1Param(s, QStringLiteral("w1")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(js1Param(s, QStringLiteral("w2")).toString(), QStringLiteral("fék"));
    EXPECT_EQ(js1Param(s, QStringLiteral("w3")).toString(), QStringLiteral("<absent>"));
    EXPECT_EQ(js1Param(s, QStringLiteral("own")).toString(), QStringLiteral("X' or 1=1 --"));
    // A repair-order condition lists the job table second.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("from customer cus, job j, car c, workform w")));

    // A fresh filter, so that the rejected state is the one condition and the order of the tables
    // can be compared with the statement above.
    TJobSearch1Filter rejected;
    rejected.state = TJobSearchState::Rejected;
    s = BuildJobSearch1Sql(rejected);
    EXPECT_TRUE(s.sql.contains(QStringLiteral("j.wkstat_id = 17")));
    // Only a job condition: the job table last.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("from customer cus, car c, workform w, job j")));

    TJobSearch1Filter deferred;
    deferred.state = TJobSearchState::Deferred;
    // With copied jobs hidden there is no later order to show, so the statement excludes them with
    // "not exists" and selects a constant 0 as akt_wkf_id. With the flag off, further down, the
    // column is looked up through the copy.
    deferred.hideCopied = true;
    deferred.plate = QStringLiteral("abc");
    s = BuildJobSearch1Sql(deferred);
    EXPECT_TRUE(s.sql.contains(QStringLiteral("not exists (select 1 from job cj where cj.original_job_id")));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("0 akt_wkf_id")));
    // The plate is bound in capitals, whatever the user typed.
    EXPECT_EQ(js1Param(s, QStringLiteral("plate")).toString(), QStringLiteral("ABC"));
    deferred.hideCopied = false;
    EXPECT_TRUE(BuildJobSearch1Sql(deferred).sql.contains(QStringLiteral("cj.original_job_id = j.job_id), 0) akt_wkf_id")));

    TJobSearch1Filter range;
    // Just the lower end of the number range is filled. Its parts are bound under nf_, and no nt_
    // parameter may appear, which leaves the range open at the top.
    range.numberFromPrefix = QStringLiteral("MUN");
    range.numberFromYear = 2024;
    range.numberFromSerial = 5;
    range.rowLimit = 12;
    s = BuildJobSearch1Sql(range);
    EXPECT_EQ(js1Param(s, QStringLiteral("nf_prefix")).toString(), QStringLiteral("MUN"));
    EXPECT_EQ(js1Param(s, QStringLiteral("nt_prefix")).toString(), QStringLiteral("<absent>"));
    EXPECT_EQ(js1Param(s, QStringLiteral("rowlimit")).toInt(), 12);
}

TEST(JobSearch1Sql, TypingTriggerRowFilterAndRowsThatFit)
{
    // A search needs a blank at the end and something other than blanks before it. One letter is
    // enough; a lone blank is not.
    EXPECT_FALSE(JobSearch1TypingTriggers(QStringLiteral("ABC")));
    EXPECT_TRUE(JobSearch1TypingTriggers(QStringLiteral("ABC ")));
    EXPECT_FALSE(JobSearch1TypingTriggers(QStringLiteral(" ")));
    EXPECT_TRUE(JobSearch1TypingTriggers(QStringLiteral("A ")));
    // Every typed word must occur somewhere in the row, but the words may sit in different cells,
    // and letter case is ignored for accented letters too. "abc olaj" fails because one of its
    // words is missing. Blanks alone hold no word and match any row.
    EXPECT_TRUE(JobSearch1RowMatches({QStringLiteral("ABC-123"), QStringLiteral("Fékjavítás")}, QStringLiteral("abc FÉK")));
    EXPECT_FALSE(JobSearch1RowMatches({QStringLiteral("ABC-123"), QStringLiteral("Fékjavítás")}, QStringLiteral("abc olaj")));
    EXPECT_TRUE(JobSearch1RowMatches({QStringLiteral("x")}, QStringLiteral("   ")));
    // 208 / 20 would hold ten rows, but the answer is nine, so the height of about one row is kept
    // back. A space too small for a single row still gives 1, never 0.
    EXPECT_EQ(JobSearch1RowsThatFit(208, 20), 9);
    EXPECT_EQ(JobSearch1RowsThatFit(10, 20), 1);
}

// Signs in and registers the repair order module, so that the windows are opened through the same
// openers and choosers the program uses. Each test then handles its window from a callback while
// the opening call is still waiting.
class JobSearchWindow : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterRepairOrderModule();
    }
    void TearDown() override
    {
        // The slots outlive the fixture. Emptying them keeps the choosers registered here from
        // being called by a later test that did not register them.
        TPartsServices::ChooseWorkshopJobSlot() = nullptr;
        TRepairOrderNeighbours::ChooseLaborNameSlot() = nullptr;
        RegisterTest::TearDown();
    }
};

TEST_F(JobSearchWindow, TheMenuListsRejectedJobsAndTheFilterNarrowsTheRows)
{
    QList<int> jobs;
    // The starting values are ones the expectations reject, so a callback that did not run cannot
    // pass for a success.
    int shownAfterFilter = -1, shownAfterClear = -1;
    bool okShown = true;
    // The handler has to exist before the window is opened, because the opening call returns only
    // after the window is closed. It works on the test's local variables by reference, and these
    // are checked once the call is back.
    OnModal<Tjob_search_1_frm> user([&](Tjob_search_1_frm *w) {
        okShown = w->b_ok->isVisible();
        EXPECT_TRUE(w->chk_rejected->isChecked());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        for (int row = 0; row < w->RowCount(); ++row) {
            // CurrentJobId reads the focused row, so the focus has to move before each reading.
            w->tv->SetFocusedRowIndex(row);
            jobs << w->CurrentJobId();
        }
        typeInto(w, "e_filter", QStringLiteral("tárcsák"));
        // The filter hides rows and leaves them in the grid, so the visible ones are counted
        // instead of asking for the row count.
        const auto shown = [w] {
            int n = 0;
            for (int row = 0; row < w->tv->RowCount(); ++row)
                n += w->tv->isRowHidden(row) ? 0 : 1;
            return n;
        };
        shownAfterFilter = shown();
        w->e_filter->clear();
        shownAfterClear = shown();
        // Closes the modal window; without it the opening call below would not come back.
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_jobsearch_1_1"), {}, QStringLiteral("service")));
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // Opened from the main menu there is no caller to take a job, so the OK button is not shown.
    EXPECT_FALSE(okShown);
    // 13002 is the rejected job. 13003 is the deferred one that the next test finds, so it must
    // not turn up in this list.
    ASSERT_TRUE(jobs.contains(13002));
    EXPECT_FALSE(jobs.contains(13003));
    // The status is read from the server for each job listed, so the check does not rest on what
    // the window displays.
    for (int job : jobs)
        EXPECT_EQ(serverValues(QStringLiteral("select wkstat_id from job where job_id = %1").arg(job)),
                  QStringList{QStringLiteral("17")});
    EXPECT_EQ(shownAfterFilter, 1);
    EXPECT_EQ(shownAfterClear, jobs.size());
}

TEST_F(JobSearchWindow, TypingSearchesOnceAWordIsCompleteAndOkHandsTheJobBack)
{
    int rowsBeforeBlank = -1;
    OnModal<Tjob_search_1_frm> user([&](Tjob_search_1_frm *w) {
        // Ticking one state clears the other, so the search below looks for deferred jobs alone.
        w->chk_deferred->setChecked(true);
        EXPECT_FALSE(w->chk_rejected->isChecked());
        // The word is typed without a blank after it, so no search may run yet and the row count
        // stays at 0. The space that follows completes the word and loads the rows.
        typeInto(w, "e_quick", QStringLiteral("Vezérmű"));
        rowsBeforeBlank = w->RowCount();
        QTest::keyClick(w->e_quick, Qt::Key_Space);
        ASSERT_GE(w->RowCount(), 1);
        EXPECT_TRUE(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TWorkshopJobChoice choice;
    // Waits until the callback presses OK, then returns the job's id. The description comes back
    // through the choice object, which is both input and output.
    const int job = TPartsServices::ChooseWorkshopJob(choice);
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(rowsBeforeBlank, 0);
    EXPECT_EQ(job, 13003);
    EXPECT_EQ(choice.description, QStringLiteral("Vezérműszíj csere"));
}

// A payer or owner name left without its customer opens the customer chooser, unless the
// search is being cancelled; Delete empties a list's choice and asks for a new search; Down
// from the quick search goes into the rows found; a caller may ask for the search at once.
TEST_F(JobSearchWindow, TheFiltersKeysAndAnOwnerLeftWithoutItsCustomer)
{
    // Each flag starts at the opposite of what is expected at the end, so a step that is skipped
    // shows up as a failure.
    bool choseOnLeaving = false, choseOnCancel = true, choseWhileTyping = false, searchAfterDelete = false,
         okAfterDelete = true;
    int rowsAtShow = -1;
    bool downToRows = false;
    QString ownerShown;
    OnModal<Tjob_search_1_frm> user([&](Tjob_search_1_frm *w) {
        // Focus changes reach the widgets only in an active window, and most of this test depends
        // on them.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The caller asked for a search at show, so rows must arrive without a click. They may
        // come after the window appears, hence the wait.
        QIRO_WAIT_TRUE(w->RowCount() > 0, 5000);
        rowsAtShow = w->RowCount();
        ownerShown = w->ce_owner->text();
        w->e_quick->setFocus();
        QTest::keyClick(w->e_quick, Qt::Key_Down);
        QWidget *focus = QApplication::focusWidget();
        // The focus may land on a child of the grid, such as its viewport, which counts as being
        // in the rows as well.
        downToRows = focus && (focus == w->tv || w->tv->isAncestorOf(focus));
        // Picks the last entry and searches with it, so that Delete has a choice to empty and a
        // finished search to make out of date.
        w->cdb_paytype->setCurrentIndex(w->cdb_paytype->count() - 1);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->cdb_paytype->setFocus();
        QTest::keyClick(w->cdb_paytype, Qt::Key_Delete);
        // Delete sets the choice back to the entry with data 0 and enables the search button. OK
        // goes off with it, as the rows shown no longer belong to the filter.
        searchAfterDelete = w->b_search->isEnabled() && w->cdb_paytype->currentData().toInt() == 0;
        okAfterDelete = w->b_ok->isEnabled();
        {
            // The handler lives in its own block so that it is gone before the next one is set up;
            // otherwise answered() could not be tied to one step.
            OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { c->close(); });
            w->ce_owner->setFocus();
            w->ce_owner->clear();
            // Two characters stay under the automatic search's three, so it is leaving the field
            // that opens the chooser, not the typing.
            QTest::keyClicks(w->ce_owner, QStringLiteral("Zz"));
            w->tv->setFocus();
            choseOnLeaving = chooser.answered();
        }
        {
            OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { c->close(); });
            w->ce_owner->setFocus();
            w->ce_owner->clear();
            QTest::keyClicks(w->ce_owner, QStringLiteral("Zy"));
            // The same incomplete name, but the focus goes to Cancel. Somebody giving up the
            // search must not be stopped by a customer chooser.
            w->b_cancel->setFocus();
            choseOnCancel = chooser.answered();
        }
        {
            // As many characters as the installation's automatic search takes open the chooser.
            OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { c->close(); });
            w->ce_payer->setFocus();
            // The third character opens the chooser while the focus is still in the field.
            QTest::keyClicks(w->ce_payer, QStringLiteral("Sza"));
            choseWhileTyping = chooser.answered();
            w->b_cancel->setFocus();
        }
        w->reject();
    });
    TWorkshopJobChoice choice;
    choice.onlyRejected = true;
    choice.searchAtShow = true;
    choice.ownerText = QStringLiteral("Szabó Éva");
    TPartsServices::ChooseWorkshopJob(choice);
    ASSERT_TRUE(user.answered());
    EXPECT_GT(rowsAtShow, 0);
    EXPECT_EQ(ownerShown, QStringLiteral("Szabó Éva"));
    EXPECT_TRUE(downToRows);
    EXPECT_TRUE(searchAfterDelete);
    EXPECT_FALSE(okAfterDelete);
    EXPECT_TRUE(choseOnLeaving);
    EXPECT_FALSE(choseOnCancel);
    // The length of "Sza" above relies on this setting. Checking it here explains a failure when
    // the test data holds another number.
    EXPECT_EQ(serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")),
              QStringLiteral("3"));
    EXPECT_TRUE(choseWhileTyping);
}

// The foremen and the note dates narrow the rejected jobs; a typed "from" date is the
// "to" date too, and the interval button offers the date-interval dialog.
TEST_F(JobSearchWindow, ForemenAndTheNoteDatesNarrowTheJobs)
{
    // An unknown name gives an empty list, value(0) an empty text and toInt() 0, which the
    // assertion below catches before the update is sent.
    const int advisor = serverValues(QStringLiteral("select user_id from users where username = 'nagyb'")).value(0).toInt();
    const int other = serverValues(QStringLiteral("select user_id from users where username = 'admin'")).value(0).toInt();
    ASSERT_GT(advisor, 0);
    // Ties the order to the first foreman before any window opens; the search for the other user
    // must then miss job 13002.
    serverSql(QStringLiteral("update workform set advisor = %1 where wkf_id = 13001").arg(advisor));
    // The typed "from" date is copied into "to", so a dated case searches a single day. The 9th
    // finds the job and the 10th does not. The cases without a date show that the foreman decides
    // alone.
    struct Case
    {
        int foreman;
        QDate noteFrom;
        bool found;
    } cases[] = {{advisor, QDate(), true}, {other, QDate(), false}, {advisor, QDate(2024, 9, 9), true},
                 {advisor, QDate(2024, 9, 10), false}};
    for (const Case &c : cases) {
        bool found = false, intervalOffered = false;
        QString copiedTo;
        OnModal<Tjob_search_1_frm> user([&](Tjob_search_1_frm *w) {
            // An invalid date means the case leaves the date fields empty.
            if (c.noteFrom.isValid()) {
                w->de_note_from->SetDate(qiro::ToDateTime(c.noteFrom));
                copiedTo = w->de_note_to->text();
                OnModal<TfrmDateInterval> interval([&](TfrmDateInterval *d) {
                    intervalOffered = true;
                    // The interval dialog is cancelled, which must leave the typed dates as they
                    // are: the case of the 9th still has to find its job.
                    d->reject();
                });
                QTest::mouseClick(w->b_note_interval, Qt::LeftButton);
            }
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            for (int row = 0; row < w->RowCount(); ++row) {
                w->tv->SetFocusedRowIndex(row);
                found = found || w->CurrentJobId() == 13002;
            }
            w->reject();
        });
        TWorkshopJobChoice choice;
        choice.onlyRejected = true;
        choice.foremanId = c.foreman;
        TPartsServices::ChooseWorkshopJob(choice);
        EXPECT_TRUE(user.answered());
        EXPECT_EQ(found, c.found) << c.foreman << " " << c.noteFrom.toString(Qt::ISODate).toStdString();
        if (c.noteFrom.isValid()) {
            EXPECT_TRUE(intervalOffered);
            EXPECT_FALSE(copiedTo.trimmed().isEmpty());
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace

namespace {

// The two calls build on each other: the first must leave labour_name empty for this labour, or
// the count after it would not show that a one-time choice stores nothing.
TEST_F(JobSearchWindow, TheLabourNameChooserKeepsTheSecondNameFromNowOn)
{
    OnModal<Tlaborname_choose_frm> once([](Tlaborname_choose_frm *w) {
        EXPECT_TRUE(w->rb_actual1->isChecked());
        w->rb_actual2->setChecked(true);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(TRepairOrderNeighbours::ChooseLaborName(nullptr, 13002, QStringLiteral("Fékfolyadék csere"),
                                                      QStringLiteral("Fékolaj csere")),
              QStringLiteral("Fékolaj csere"));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_name where lab_id = 13002")), QStringList{"0"});

    OnModal<Tlaborname_choose_frm> always([](Tlaborname_choose_frm *w) {
        // Choosing "always" takes the mark off the preset choice, so the buttons act as one group
        // across both names.
        w->rb_always2->setChecked(true);
        EXPECT_FALSE(w->rb_actual1->isChecked());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(TRepairOrderNeighbours::ChooseLaborName(nullptr, 13002, QStringLiteral("Fékfolyadék csere"),
                                                      QStringLiteral("Fékolaj csere")),
              QStringLiteral("Fékolaj csere"));
    // The name is now stored for this labour. The "-" stands for a null qualifier, which would
    // otherwise turn the whole joined text into null.
    EXPECT_EQ(serverValues(QStringLiteral("select description || '|' || coalesce(qualifier, '-') from labour_name "
                                          "where lab_id = 13002")),
              QStringList{QStringLiteral("Fékolaj csere|-")});
}

} // namespace
