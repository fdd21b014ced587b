// A job's productive times and the productive-times calendar against the reference server:
// a repair order, job and workers of this case; the list with its delete and release that
// leave booked times alone, the free times attached in batches, the choose mode's lists, and
// the calendar with its pick list, show without the right, and its settings dialog.
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zcalendar.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/prodidoshow.h"
#include "frontoffice/scheduling/prodtimeitem.h"
#include "frontoffice/scheduling/prodtimescalendar.h"
#include "frontoffice/scheduling/selectschitem.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

using scheduletest::ScheduleSuite;

namespace {

// Tests the productive times of a job, first in their list and then in the calendar, on one fixed
// set of workers, vehicle, order and labour line. The fixture creates that base set when it is
// missing, and empties the workers' times and roster before and after each test. A test seeds its
// times with seed() or its own insert, opens a window the way the program does, through the repair
// order's slot or a menu command, and acts inside a modal handler. Results are read from the open
// window, from the server and from the request object handed back.
constexpr int kPtJob = 15801, kPtWorkform = 15801, kPtGroup = 15703, kPtWorker = 157031, kPtOther = 157032;
constexpr qint64 kFreeBase = 1580000000; // ten-digit ids of this case's free times

// Holds the list's helpers and the base data. The calendar tests derive from it, so they get the
// same setup and cleanup.
class JobProductiveTimes : public ScheduleSuite
{
protected:
    // The login comes before the seeding, which needs the session's site for the workers. The
    // cleanup comes last, after the base rows are sure to exist.
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        login(QStringLiteral("PRODTIME_MODIFY,EMPLOYERS_VIEW,WORKFORM_VIEW,"));
        RegisterFrontOfficeModule();
        // The group stands for the whole base set: if it is there, the rest is taken to be there
        // too. A new base row therefore has to go inside this block, and a database that already
        // has the group will not get it.
        if (serverValue(QStringLiteral("select count(*) from custype where custype_id = %1").arg(kPtGroup)) ==
            u"0") {
            serverSql(QStringLiteral(
                          "insert into custype (custype_id, code, description, custype_code, standard_flag) "
                          "values (%1, 'T159', 'Produktív próbacsoport', 159, 'D')")
                          .arg(kPtGroup));
            // Raised before use, so the two links get 157031 and 157032, the same numbers as the
            // workers.
            int link = 157030;
            for (const auto &[id, name] :
                 {std::pair{kPtWorker, "Produktív Pál"}, {kPtOther, "Produktív Rita"}}) {
                serverSql(QStringLiteral(
                              "insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, position, "
                              "enabled) values (%1, 1, '%2', upper('%2'), 'Autószerelő', 'y')")
                              .arg(id)
                              .arg(QString::fromUtf8(name)));
                // The worker belongs to the session's site.
                serverSql(QStringLiteral("insert into cus_link_site (cus_link_id, site_id) values (%1, %2)")
                              .arg(id)
                              .arg(dm->CurrentSiteId()));
                serverSql(QStringLiteral(
                              "insert into custype_link (custype_link_id, cus_link_id, custype_id) values "
                              "(%1, %2, %3)")
                              .arg(++link)
                              .arg(id)
                              .arg(kPtGroup));
            }
            serverSql(
                QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (%1, 'PRT-158', "
                               "'VINPRT15801')")
                    .arg(kPtWorkform));
            serverSql(QStringLiteral(
                          "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial) values "
                          "(%1, %1, 'MUN', 2031, 158)")
                          .arg(kPtWorkform));
            // The chain runs from the order to the job, from the job to its labour line and from
            // there to the worker. Job, line and worker entry share the number 15801.
            serverSql(
                QStringLiteral("insert into job (job_id, wkf_id, description) values (%1, %2, 'Fékjavítás')")
                    .arg(kPtJob)
                    .arg(kPtWorkform));
            serverSql(
                QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description) values "
                               "(%1, %1, 2, 'Fék munkadíj')")
                    .arg(kPtJob));
            // This is the entry that seed() points to when it makes a time booked.
            serverSql(
                QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id) values "
                               "(%1, %1, %2)")
                    .arg(kPtJob)
                    .arg(kPtWorker));
        }
        // Run here as well as in TearDown, so times left by a run that was broken off do not get
        // into the first test's lists.
        clean();
    }
    void TearDown() override
    {
        // Cleans before the base class takes down what it set up, as the deletes still need the
        // server.
        clean();
        ScheduleSuite::TearDown();
    }
    static void clean()
    {
        // Deletes by worker and not by id, so times and roster rows made through the windows go
        // too, and a new test needs no cleanup of its own.
        serverSql(QStringLiteral("delete from productive_times where cus_link_id in (%1, %2)")
                      .arg(kPtWorker)
                      .arg(kPtOther));
        serverSql(QStringLiteral("delete from worker_schedule where cus_link_id in (%1, %2)")
                      .arg(kPtWorker)
                      .arg(kPtOther));
    }

    // A time of this case (job 0: free; booked: on the labour line of the case).
    static void seed(qint64 id, int worker, int job, const QString &from, const QString &to,
                     bool booked = false, double hours = 1)
    {
        // The id is used again in the description, so time 158201 is called "Idő 158201" and can
        // be recognised in lists and dialogs. Job and labour line become a literal null, as an
        // empty text in their place would break the statement.
        serverSql(
            QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, "
                           "description, labour_worker_id) values (%1, %2, %3, '%4', '%5', %6, 'Idő %1', %7)")
                .arg(id)
                .arg(worker)
                .arg(job > 0 ? QString::number(job) : QStringLiteral("null"), from, to)
                .arg(hours)
                .arg(booked ? QString::number(kPtJob) : QStringLiteral("null")));
    }

    // Reads the ids from the dataset and sorts them, so the comparisons do not depend on the order
    // of the list. A double holds whole numbers of ten digits exactly.
    static QList<qint64> ids(Tprodido_show_frm *w)
    {
        QList<qint64> out;
        TZRpcClientDBQuery *q = w->Data();
        for (int r = 0; r < q->RecordCount(); ++r)
            out << qint64(q->ValueAt(r, q->FieldByName(QStringLiteral("PT_ID"))).toDouble());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Selects the rows whose time is one of the ids.
    static void selectIds(Tprodido_show_frm *w, const std::function<bool(qint64)> &take)
    {
        TZRpcClientDBQuery *q = w->Data();
        // The old selection is dropped first, because each matching row is then added to what is
        // selected.
        w->tv->ClearSelection();
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            // Turns the view's row into the record's place in the dataset. A negative place has no
            // record behind it and is passed over.
            const int position = w->tv->RowPosition(row);
            if (position >= 0 &&
                take(qint64(q->ValueAt(position, q->FieldByName(QStringLiteral("PT_ID"))).toDouble())))
                w->tv->selectionModel()->select(w->tv->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // A request for the plain list of the job's times. The choose mode is switched on by the test
    // that needs it.
    TJobProductiveTimes listRequest() const
    {
        TJobProductiveTimes r;
        r.jobId = kPtJob;
        r.workOrderId = kPtWorkform;
        r.jobDescription = QStringLiteral("Fékjavítás");
        r.workOrderText = QStringLiteral("MUN/2031/158 - PRT-158");
        r.vin = QStringLiteral("VINPRT15801");
        return r;
    }
};

TEST_F(JobProductiveTimes, TheListDeletesAndReleasesOnlyTheUnbookedTimes)
{
    // Three times of the same job: a free one, a booked one, and a free one of the other worker
    // that also has a roster entry.
    seed(158101, kPtWorker, kPtJob, QStringLiteral("2031-05-05 08:00:00"),
         QStringLiteral("2031-05-05 10:00:00"));
    seed(158102, kPtWorker, kPtJob, QStringLiteral("2031-05-05 10:00:00"),
         QStringLiteral("2031-05-05 11:00:00"), true);
    seed(158103, kPtOther, kPtJob, QStringLiteral("2031-05-06 08:00:00"),
         QStringLiteral("2031-05-06 09:00:00"));
    // Tied to time 158103 by pt_id, so that the release can be seen to undo the tie.
    serverSql(QStringLiteral(
                  "insert into worker_schedule (wschd_id, cus_link_id, w_start, w_end, job_id, pt_id, guid) "
                  "values (158103, %1, '2031-05-06 08:00:00', '2031-05-06 09:00:00', %2, 158103, 'T-158103')")
                  .arg(kPtOther)
                  .arg(kPtJob));
    bool shown = false;
    choosertest::OnModal<Tprodido_show_frm> drive([&](Tprodido_show_frm *w) {
        shown = true;
        EXPECT_TRUE(w->pnl_job->isVisible());
        EXPECT_EQ(w->e_job->text(), QStringLiteral("Fékjavítás"));
        EXPECT_TRUE(w->b_new->isVisible() && w->b_del->isVisible() && w->b_release->isVisible() &&
                    w->b_free->isVisible());
        EXPECT_FALSE(w->b_ok->isVisible());
        ASSERT_EQ(ids(w), (QList<qint64>{158101, 158102, 158103}));
        // The footer adds the stored hours, 1 + 1 + 1 = 3, and not the spans, which would give 4.
        // The decimal comma is replaced so that the user's number format does not matter.
        EXPECT_EQ(
            w->tv->FooterText(w->tv->ColumnByFieldName(QStringLiteral("HOURS"))->Index()).replace(u',', u'.'),
            QStringLiteral("3.000"));
        // Delete the first two: the booked one is named and stays.
        selectIds(w, [](qint64 id) { return id == 158101 || id == 158102; });
        // Messages are counted from here, so earlier ones do not disturb the check of exactly two:
        // the question and the refusal.
        const int before = int(dialogs.messages().size());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        const QStringList shownMessages = dialogs.messages().mid(before);
        ASSERT_EQ(shownMessages.size(), 2) << shownMessages.join(u'|').toStdString();
        // The refusal names the labour line the time is booked on, which is how the user learns
        // why it stayed.
        EXPECT_TRUE(shownMessages.last().contains(QStringLiteral("Fék munkadíj")))
            << shownMessages.last().toStdString();
        // A delete marks the row with "Y" and keeps it in the table. The unmarked booked row reads
        // as "-" through nvl.
        EXPECT_EQ(serverValue(
                      QStringLiteral("select nvl(deleted, '-') from productive_times where pt_id = 158101")),
                  QStringLiteral("Y"));
        EXPECT_EQ(serverValue(
                      QStringLiteral("select nvl(deleted, '-') from productive_times where pt_id = 158102")),
                  QStringLiteral("-"));
        // The list has been read again after the delete, so the selection below works on two rows.
        EXPECT_EQ(ids(w), (QList<qint64>{158102, 158103}));

        // Release the other two: the booked one again named, the free one leaves the job
        // and its roster entry.
        selectIds(w, [](qint64) { return true; });
        QTest::mouseClick(w->b_release, Qt::LeftButton);
        // The release keeps the time and empties its job; nvl turns that into 0.
        EXPECT_EQ(
            serverValue(QStringLiteral("select nvl(job_id, 0) from productive_times where pt_id = 158103")),
            QStringLiteral("0"));
        // The roster row stays as well and loses just its tie to the time.
        EXPECT_EQ(
            serverValue(QStringLiteral("select nvl(pt_id, 0) from worker_schedule where wschd_id = 158103")),
            QStringLiteral("0"));
        EXPECT_EQ(serverValue(QStringLiteral("select job_id from productive_times where pt_id = 158102")),
                  QString::number(kPtJob));
        // A time without a job no longer belongs in this list, so the booked one is left.
        EXPECT_EQ(ids(w), QList<qint64>{158102});
        w->reject();
    });
    TJobProductiveTimes request = listRequest();
    // Returns false after the window is rejected, even though times were deleted and released in
    // it. The caller cannot tell from this value whether anything changed.
    EXPECT_FALSE(TRepairOrderNeighbours::ShowJobProductiveTimes(request));
    EXPECT_TRUE(shown && drive.answered());
}

TEST_F(JobProductiveTimes, FiveHundredFreeTimesAreAttachedInBatchesBelowTwoThousandCharacters)
{
    const QString from = QStringLiteral("2031-05-07 08:00:00"), to = QStringLiteral("2031-05-07 08:10:00");
    QStringList values;
    // The rows are gathered into one insert, since five hundred single statements would each go to
    // the server. They have a null job, which makes them free times.
    for (int i = 0; i < 500; ++i)
        values << QStringLiteral("(%1, %2, null, '%3', '%4', 0.17, 'Szabad %1')")
                      .arg(kFreeBase + i)
                      .arg(kPtWorker)
                      .arg(from, to);
    serverSql(
        QStringLiteral(
            "insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, description) "
            "values ") +
        values.join(u','));
    bool chose = false;
    choosertest::OnModal<Tprodido_show_frm> drive([&](Tprodido_show_frm *w) {
        // The free times open in a second window of the same class on top of the first. The inner
        // handler is set up from within the outer one, when the first window is already taken, so
        // each handler gets its own.
        choosertest::OnModal<Tprodido_show_frm> free([&](Tprodido_show_frm *f) {
            chose = true;
            EXPECT_FALSE(f->pnl_job->isVisible());
            EXPECT_TRUE(f->b_ok->isVisible());
            selectIds(f, [](qint64 id) { return id >= kFreeBase && id < kFreeBase + 500; });
            QTest::mouseClick(f->b_ok, Qt::LeftButton);
        });
        // Called without using the result, ahead of the click, so that the requests read further
        // down are those of attaching the times.
        s_server->requests(true);
        QTest::mouseClick(w->b_free, Qt::LeftButton);
        EXPECT_TRUE(free.answered());
        // Counted in the first window after the second has closed, so its list must have been
        // refreshed.
        EXPECT_EQ(ids(w).size(), 500) << "the job's times read again";
        w->reject();
    });
    TJobProductiveTimes request = listRequest();
    TRepairOrderNeighbours::ShowJobProductiveTimes(request);
    EXPECT_TRUE(chose && drive.answered());
    QList<int> batches;
    for (const QJsonArray &p :
         qiro::test::paramsOf(s_server->requests(true), QStringLiteral("db.execute_procedure"))) {
        // Other procedures may be called in the same span; they are passed over. Names are
        // compared without regard to case, here and for the parameter.
        if (p.at(0).toString().compare(QLatin1String("write_job_to_prodtimes"), Qt::CaseInsensitive) != 0)
            continue;
        for (const QJsonValue &v : p.at(1).toArray())
            if (v.toObject()
                    .value(QStringLiteral("name"))
                    .toString()
                    .compare(QLatin1String("pt_ids"), Qt::CaseInsensitive) == 0) {
                const QString text = v.toObject().value(QStringLiteral("value")).toString();
                // The id list goes as one text, and each batch must stay under the limit of 2000
                // characters.
                EXPECT_LT(text.size(), 2000);
                batches << int(text.split(u',').size());
            }
    }
    // 181 ids of ten digits with 180 commas make 1990 characters, while 182 would make 2001. Two
    // full batches take 362 ids and leave 138. Ids of another length would change these numbers.
    EXPECT_EQ(batches, (QList<int>{181, 181, 138}));
    // Counted on the server too, as correct batches alone do not show that each was carried out.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from productive_times where job_id = %1 and pt_id >= %2")
                        .arg(kPtJob)
                        .arg(kFreeBase)),
        QStringLiteral("500"));
}

TEST_F(JobProductiveTimes, ChooseModeGivesTheChosenTimesAndCancelLeavesTheListsAlone)
{
    // An unbooked time, a booked one and one without a job. The differing hours, 1.5 and 0.75,
    // make it visible if the results were mixed up.
    seed(158201, kPtWorker, kPtJob, QStringLiteral("2031-05-08 08:00:00"),
         QStringLiteral("2031-05-08 09:30:00"), false, 1.5);
    seed(158202, kPtWorker, kPtJob, QStringLiteral("2031-05-08 10:00:00"),
         QStringLiteral("2031-05-08 11:00:00"), true);
    seed(158203, kPtOther, 0, QStringLiteral("2031-05-08 12:00:00"), QStringLiteral("2031-05-08 12:45:00"),
         false, 0.75);
    TJobProductiveTimes request = listRequest();
    request.choose = true;
    // Filled beforehand with values that the list cannot supply, so a cancel that cleared or
    // replaced them would be seen.
    request.chosen = {7};
    request.workers = {QStringLiteral("előző")};
    {
        choosertest::OnModal<Tprodido_show_frm> cancel([&](Tprodido_show_frm *w) {
            EXPECT_EQ(ids(w), QList<qint64>{158201}) << "the repair order's unbooked times";
            EXPECT_TRUE(w->chk_free->isVisible());
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        EXPECT_FALSE(TRepairOrderNeighbours::ShowJobProductiveTimes(request));
        EXPECT_TRUE(cancel.answered());
    }
    EXPECT_EQ(request.chosen, QList<int>{7});
    EXPECT_EQ(request.workers, QStringList{QStringLiteral("előző")});
    {
        choosertest::OnModal<Tprodido_show_frm> choose([&](Tprodido_show_frm *w) {
            // The click goes near the left edge, where the box is drawn. The middle of a wide
            // check box can lie outside the part that reacts to the mouse.
            QTest::mouseClick(w->chk_free, Qt::LeftButton, {}, QPoint(8, w->chk_free->height() / 2));
            EXPECT_TRUE(ids(w).contains(158203)) << "free times too";
            selectIds(w, [](qint64 id) { return id == 158201 || id == 158203; });
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(TRepairOrderNeighbours::ShowJobProductiveTimes(request));
        EXPECT_TRUE(choose.answered());
    }
    // The choice replaces the earlier contents: the 7 is gone and not kept in front.
    EXPECT_EQ(request.chosen, (QList<int>{158201, 158203}));
    // Workers, descriptions and hours run in step with the chosen ids, so one index stands for the
    // same time in all four lists.
    EXPECT_EQ(request.workers,
              (QStringList{QStringLiteral("Produktív Pál"), QStringLiteral("Produktív Rita")}));
    EXPECT_EQ(request.descriptions,
              (QStringList{QStringLiteral("Idő 158201"), QStringLiteral("Idő 158203")}));
    EXPECT_EQ(request.hours, (QList<double>{1.5, 0.75}));

    // An empty list: nothing to delete, change, release or choose.
    serverSql(QStringLiteral("update productive_times set deleted = 'Y' where pt_id in (158201, 158202)"));
    choosertest::OnModal<Tprodido_show_frm> empty([&](Tprodido_show_frm *w) {
        // Time 158203 still exists but has no job, so it stays out of the list until free times
        // are asked for. With no row, all four buttons must be disabled.
        EXPECT_FALSE(w->b_ok->isEnabled() || w->b_del->isEnabled() || w->b_mod->isEnabled() ||
                     w->b_release->isEnabled());
        w->reject();
    });
    TRepairOrderNeighbours::ShowJobProductiveTimes(request);
    EXPECT_TRUE(empty.answered());
}

// Adds what is needed to steer the calendar window: going to a day, finding a worker's column and
// clicking at a time of day.
class ProductiveTimesCalendar : public JobProductiveTimes
{
protected:
    // Picks the worker group and then the day through the window's own date dialog. The group
    // decides which workers get a column, so this has to come before columnOf and clickCell.
    static void showDay(Tschedule_productive_times_frm *w, const QDate &day)
    {
        w->dbcb_worker_group->SetKeyValue(kPtGroup);
        // Handled as a plain QDialog whose fields are found by name, so the names must match those
        // the dialog gives them.
        choosertest::OnModal<QDialog> go([&](QDialog *d) {
            d->findChild<QDateEdit *>(QStringLiteral("de_date"))->setDate(day);
            auto *views = d->findChild<QComboBox *>(QStringLiteral("cb_view"));
            views->setCurrentIndex(views->findData(int(vtCustom)));
            QTest::mouseClick(d->findChild<QAbstractButton *>(QStringLiteral("b_ok")), Qt::LeftButton);
        });
        QTest::mouseClick(w->bGoToDate, Qt::LeftButton);
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_TRUE(go.answered());
    }
    // Gives the column whose header ID is the worker's number, or -1 when the worker is not shown.
    static int columnOf(Tschedule_productive_times_frm *w, int worker)
    {
        for (int c = 0; c < w->cal->HeaderCount(); ++c)
            if (w->cal->Headers(c)->ID == QString::number(worker))
                return c;
        return -1;
    }
    static void clickCell(Tschedule_productive_times_frm *w, int column, const QTime &at)
    {
        const int row = w->cal->RowOfTime(at);
        // Scrolled into view first: a cell outside the viewport has no place where the mouse could
        // hit it.
        w->cal->scrollTo(w->cal->model()->index(row, column));
        QTest::mouseClick(w->cal->viewport(), Qt::LeftButton, {},
                          w->cal->visualRect(w->cal->model()->index(row, column)).center());
    }
    // Opens the calendar as the menu does, hands the window to the action and closes it afterwards
    // unless the action already did. Without that closing click a calendar left open would keep
    // Run from returning.
    void openCalendar(const std::function<void(Tschedule_productive_times_frm *)> &action)
    {
        bool shown = false;
        choosertest::OnModal<Tschedule_productive_times_frm> drive([&](Tschedule_productive_times_frm *w) {
            shown = true;
            action(w);
            if (w->isVisible())
                QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        TMenuCommand command;
        // The window's class name is given both on its own and inside the ShowModal text of the
        // call.
        command.calls.append(TMenuCall{QStringLiteral("Tschedule_productive_times_frm"),
                                       {},
                                       QString(),
                                       QStringLiteral("ShowModal(Tschedule_productive_times_frm)")});
        TModuleOpeners::Run(nullptr, command);
        EXPECT_TRUE(shown && drive.answered());
    }
    const QDate day{2031, 5, 13};
};

TEST_F(ProductiveTimesCalendar, ShowsTheGroupsTimesAsksBetweenTwoAndShowsWithoutTheRight)
{
    // The first two times overlap from 10:00 to 11:00. The third starts the evening before and
    // runs until 07:00 on the day shown, and the fourth lies three days earlier.
    seed(158301, kPtWorker, kPtJob, QStringLiteral("2031-05-13 09:00:00"),
         QStringLiteral("2031-05-13 11:00:00"));
    seed(158302, kPtWorker, 0, QStringLiteral("2031-05-13 10:00:00"), QStringLiteral("2031-05-13 12:00:00"));
    seed(158303, kPtOther, 0, QStringLiteral("2031-05-12 22:00:00"), QStringLiteral("2031-05-13 07:00:00"));
    seed(158304, kPtOther, 0, QStringLiteral("2031-05-10 08:00:00"), QStringLiteral("2031-05-10 09:00:00"));
    openCalendar([&](Tschedule_productive_times_frm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Produktív idők naptára"));
        showDay(w, day);
        // The group has two workers, so two columns, also before it is known which of them has
        // times.
        ASSERT_EQ(w->cal->HeaderCount(), 2);
        QStringList shown;
        for (int i = 0; i < w->cal->ItemCount(); ++i)
            shown << w->cal->Items(i)->ID;
        // Sorted, as the calendar's order of items is not what is tested.
        shown.sort();
        EXPECT_EQ(shown,
                  (QStringList{QStringLiteral("158301"), QStringLiteral("158302"), QStringLiteral("158303")}))
            << "the evening before is read, earlier days are not";
        const int pal = columnOf(w, kPtWorker);
        // Nothing lies at 14:00 for this worker, so a new time can be made there but nothing
        // changed or deleted.
        clickCell(w, pal, QTime(14, 0));
        EXPECT_FALSE(w->b_mod->isEnabled() || w->b_del->isEnabled());
        EXPECT_TRUE(w->b_new->isEnabled());

        // 10:30 falls into both overlapping times, so the calendar has to ask which one is meant.
        clickCell(w, pal, QTime(10, 30));
        QStringList lines;
        choosertest::OnModal<Tselect_sch_item_frm> pick([&](Tselect_sch_item_frm *p) {
            for (int i = 0; i < p->lb_items->count(); ++i)
                lines << p->lb_items->item(i)->text();
            // Row 1 is the second line, time 158302. The default first line would not show that
            // the choice is followed.
            p->lb_items->setCurrentRow(1);
            QTest::mouseClick(p->b_ok, Qt::LeftButton);
        });
        // Queued before the key is pressed, since the choice and the question are both dealt with
        // before keyClick returns.
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->cal, Qt::Key_Delete);
        EXPECT_TRUE(pick.answered());
        EXPECT_EQ(lines, (QStringList{QStringLiteral("Idő 158301 09:00 2031.05.13 - 11:00 2031.05.13"),
                                      QStringLiteral("Idő 158302 10:00 2031.05.13 - 12:00 2031.05.13")}));
        // The chosen time has its deleted mark and the other one in the same cell has none.
        EXPECT_EQ(serverValue(
                      QStringLiteral("select nvl(deleted, '-') from productive_times where pt_id = 158302")),
                  QStringLiteral("Y"));
        EXPECT_EQ(serverValue(
                      QStringLiteral("select nvl(deleted, '-') from productive_times where pt_id = 158301")),
                  QStringLiteral("-"));

        // Without the right Enter still shows the time, read-only.
        SetUserRights(QStringLiteral("EMPLOYERS_VIEW,WORKFORM_VIEW,"));
        // At 09:30 there is just time 158301, so Enter opens it without a pick list.
        clickCell(w, pal, QTime(9, 30));
        bool viewed = false;
        choosertest::OnModal<Tschedule_productive_times_item_frm> view(
            [&](Tschedule_productive_times_item_frm *d) {
                viewed = true;
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Produktív idő megtekintése"));
                // The whole edit panel is disabled, while its fields still show the time's data.
                EXPECT_FALSE(d->pnl_edit->isEnabled());
                EXPECT_EQ(d->ce_job->text(), QStringLiteral("Idő 158301"));
                d->reject();
            });
        QTest::keyClick(w->cal, Qt::Key_Return);
        EXPECT_TRUE(viewed && view.answered());
        // Ctrl+Enter asks for a change. No handler waits for a window here, so the refusal has to
        // come as a message, seen by the count going up.
        const int before = int(dialogs.messages().size());
        QTest::keyClick(w->cal, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_GT(dialogs.messages().size(), before) << "modify needs the right";
    });
}

// Changes the settings while the calendar is open and reads the new values from the same window,
// so they must take effect without opening it again.
TEST_F(ProductiveTimesCalendar, TheSettingsDialogChangesTheOpenWindowsGrid)
{
    openCalendar([&](Tschedule_productive_times_frm *w) {
        showDay(w, day);
        bool edited = false;
        choosertest::OnModal<Tcalsetup_frm> settings([&](Tcalsetup_frm *d) {
            edited = true;
            EXPECT_EQ(d->cb_first_day->count(), 6);
            EXPECT_EQ(d->se_time_scale->minimum(), 10);
            EXPECT_EQ(d->se_time_scale->maximum(), 120);
            // The boxes run from Monday at 0 to Sunday at 6, which differs from Qt's day numbers,
            // where Monday is 1.
            EXPECT_TRUE(d->chk_days.at(0)->isChecked()) << "Monday is a working day";
            EXPECT_FALSE(d->chk_days.at(6)->isChecked()) << "Sunday is not";
            d->se_time_scale->setValue(30);
            d->te_begin->setTime(QTime(7, 0));
            // Monday starts as a working day, so taking the tick away must turn it into a free
            // day.
            d->chk_days.at(0)->setChecked(false);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        // Returns after the settings dialog has closed, so the calendar can be checked straight
        // away.
        w->EditSettings();
        EXPECT_TRUE(edited && settings.answered());
        EXPECT_EQ(w->cal->TimeScale(), 30);
        EXPECT_EQ(w->cal->WorkTimeBegin(), QTime(7, 0));
        // The calendar keeps the days that are not worked, the reverse of the dialog's ticks; the
        // unticked Monday must therefore be in this set.
        EXPECT_TRUE(w->cal->Weekends().contains(Qt::Monday));
        // Half an hour apart at a scale of 30 minutes is one row, which shows that the rows were
        // laid out anew and not just the setting stored.
        EXPECT_EQ(w->cal->RowOfTime(QTime(7, 30)) - w->cal->RowOfTime(QTime(7, 0)), 1)
            << "rows of half an hour";
    });
}

} // namespace
