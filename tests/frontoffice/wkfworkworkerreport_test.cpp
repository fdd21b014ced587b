// The service performance report against the reference server: a repair order of this
// case opened and invoiced in April 2031 with labour, a part, a planned entry and a
// productive time of its mechanic, read by one search into both lists.
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/wkfworkworkerreport.h"
#include "rpc/rpcdataset.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QTabWidget>
#include <QTest>

namespace {

// A repair order with known figures is seeded, then the report window is driven as a user would:
// opened by a menu command, searched, its two lists read, its View button pressed and its date
// ranges changed. SetUp writes the rows under fixed ids, and the test finds them again by the
// order id in the datasets behind the two lists. The server's journal shows which calls a click
// caused, and an overridden slot catches the request to open a repair order. The numbers expected
// in the lists follow from the seeded quantities, prices and times, so the two must change
// together.
constexpr int kWkf = 251280, kJob = 2512801;

class PerformanceReport : public scheduletest::ScheduleSuite
{
protected:
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        login(QStringLiteral("SCHEDULERS_VIEW,"));
        RegisterFrontOfficeModule();
        // The whole seed hangs on the repair order's row: once that is in the database, nothing
        // below runs. A changed seed value therefore takes effect only after the old rows are
        // gone.
        if (serverValue(QStringLiteral("select count(*) from workform where wkf_id = %1").arg(kWkf)) != u"0")
            return;
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, "
                                 "wptype_id, site_id, advisor) values (%1, 12002, 'MU', 2031, 128, '2031-04-10 08:00:00', 12, "
                                 "1, %2, 3)")
                      .arg(kWkf)
                      .arg(dm->CurrentSiteId()));
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status) values (%1, %2, 'Fékjavítás', 12)")
                      .arg(kJob)
                      .arg(kWkf));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount) "
                                 "values (%1, %1, 2, 'Fékjavítás munkadíj', 2, 10000, 0)")
                      .arg(kJob));
        // The server works out the id of this item, 2512801 + 1 = 2512802, because the labour item
        // above already uses 2512801. The 3000 is the part's cost, set against its price of 5000.
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, "
                                 "refence_supl_price) values (%1 + 1, %1, 1, 'Fékbetét', 1, 5000, 0, 3000)")
                      .arg(kJob));
        // Link 6 is the same worker in the labour, the productive time and the planned entry, so
        // all three meet in one row of the worker list.
        serverSql(QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) values (%1, "
                                 "%1, 6, 2)")
                      .arg(kJob));
        serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values (%1, "
                                 "6, %1, '2031-04-10 09:00:00', '2031-04-10 10:30:00', 1.5)")
                      .arg(kJob));
        // Planned from 9 to 11, which gives the 2 scheduled hours; the productive time above runs
        // only from 9:00 to 10:30, so the two columns can't be mixed up unnoticed.
        seedEntry(kJob, 6, QDate(2031, 4, 10), 9, 11, QStringLiteral(", type_id, job_id|, 1, %1").arg(kJob));
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                                 "perform_date, wkf_id) values (%1, 1, 'SZSZ', 2, 'SZSZ-2031/000128', '2031-04-12 10:00:00', "
                                 "'2031-04-12 00:00:00', %2)")
                      .arg(kJob)
                      .arg(kWkf));
    }

    // Gives the record position in the dataset, not the row shown in the grid, and -1 when the
    // list is closed or lacks the order. Active() is tested before the records are counted.
    static int rowOf(TZRpcClientDBDataset *rows)
    {
        for (int r = 0; rows->Active() && r < rows->RecordCount(); ++r)
            if (rows->ValueAt(r, rows->FieldByName(QStringLiteral("WKF_ID"))).toInt() == kWkf)
                return r;
        return -1;
    }

    // Takes the row as it is, so callers first assert that rowOf did not give -1.
    static double value(TZRpcClientDBDataset *rows, int row, const char *field)
    {
        return rows->ValueAt(row, rows->FieldByName(QLatin1String(field))).toDouble();
    }

    // An invalid QDate becomes 0, which is how the test clears a box.
    static void setDay(TZDateEdit *edit, const QDate &day) { edit->SetDate(day.isValid() ? qiro::ToDateTime(day) : 0); }
};

TEST_F(PerformanceReport, OneSearchFillsBothListsAndViewOpensTheWorkersRepairOrder)
{
    QList<TWorkformOpenRequest> opened;
    TSlotOverride open(TNeighbourServices::OpenWorkformSlot(), [&opened](TWorkformOpenRequest &r) {
        opened << r;
        return false;
    });
    bool shown = false;
    // The lambda is set up before the menu command at the end opens the window, so its body runs
    // during TModuleOpeners::Run and not here.
    choosertest::OnModal<Tworkform_work_worker_report_frm> drive([&](Tworkform_work_worker_report_frm *w) {
        shown = true;
        setDay(w->de_cre_date_from, QDate(2031, 4, 1));
        setDay(w->de_cre_date_to, QDate(2031, 4, 30));
        // The journal starts just before the click, so that only the search's own calls are
        // counted.
        s_server->journal(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const QList<QJsonArray> calls = qiro::test::paramsOf(
            s_server->requests(true), QStringLiteral("WorkformWorkWorkerReportInterface.WorkformWorkWorkerReport"));
        // A failed ASSERT in here leaves the lambda only; the checks after Run still follow.
        ASSERT_EQ(calls.size(), 1);
        const QJsonObject doc = calls.first().at(0).toObject();
        EXPECT_EQ(doc.value(QStringLiteral("pcre_date_from")).toString(), QStringLiteral("2031.04.01."));
        EXPECT_EQ(doc.value(QStringLiteral("pinv_date_to")).toString(), QString()) << "an empty box is an empty text";
        EXPECT_EQ(doc.value(QStringLiteral("psort_date_format")).toString(), QStringLiteral("yyyy.mm.dd."));

        const int row = rowOf(w->Wkfs());
        ASSERT_GE(row, 0);
        // Labour is 2 x 10000 = 20000 and the part 1 x 5000, together 25000. The part cost 3000,
        // so its profit is 2000, and the gross profit is 20000 + 2000 = 22000.
        const struct
        {
            const char *field;
            double value;
        } figures[] = {{"SCHEDULED_TIME", 2},  {"PRODUKTIVE_TIME", 1.5}, {"LAB_QUNTITY", 2},   {"INV_VALUE", 25000},
                       {"INV_LAB", 20000},     {"ELABE_PART", 3000},     {"INV_PART", 5000},   {"PART_PROFIT", 2000},
                       {"INV_OTHER", 0},       {"GROSS_PROFIT", 22000}};
        for (const auto &f : figures)
            EXPECT_DOUBLE_EQ(value(w->Wkfs(), row, f.field), f.value) << f.field;
        EXPECT_EQ(w->Wkfs()->ValueAt(row, w->Wkfs()->FieldByName(QStringLiteral("ADVICE_USR_NAME"))).toString(),
                  QStringLiteral("Nagy Béla"));
        // The worker list is a dataset of its own, so the order's position has to be looked up
        // again and may differ from the one in the first list.
        const int worker = rowOf(w->Workers());
        ASSERT_GE(worker, 0);
        EXPECT_EQ(w->Workers()->ValueAt(worker, w->Workers()->FieldByName(QStringLiteral("WORKER_USR_NAME"))).toString(),
                  QStringLiteral("Szabó István"));
        EXPECT_DOUBLE_EQ(value(w->Workers(), worker, "PRODUKTIVE_TIME"), 1.5);
        EXPECT_DOUBLE_EQ(value(w->Workers(), worker, "INV_LAB"), 20000);

        // Switching tabs reads nothing; View on the worker tab opens the worker row's order.
        w->pc_main->setCurrentIndex(1);
        // The grid focuses by its own row index, so the record position is converted first.
        w->tv_workers->SetFocusedRowIndex(w->tv_workers->Engine().indexOfPosition(worker));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        // The journal was emptied when the search's calls were read, so this covers both the tab
        // switch and the click on View.
        EXPECT_TRUE(s_server->requests(true).isEmpty());
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().workOrderId, kWkf);

        // Invoiced in another month: not listed.
        setDay(w->de_cre_date_from, QDate());
        setDay(w->de_cre_date_to, QDate());
        setDay(w->de_inv_date_from, QDate(2031, 5, 1));
        setDay(w->de_inv_date_to, QDate(2031, 5, 31));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // A closed list would give -1 as well; the next search, which has to find the order again,
        // shows that the dates made the difference.
        EXPECT_EQ(rowOf(w->Wkfs()), -1);
        // Both ends are the invoice's own day. The invoice was created at 10:00, so an upper end
        // taken as midnight of April 12 would lose it if compared with that time.
        setDay(w->de_inv_date_from, QDate(2031, 4, 12));
        setDay(w->de_inv_date_to, QDate(2031, 4, 12));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_GE(rowOf(w->Wkfs()), 0) << "invoiced on the last day of the range";
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_workform_work_worker_report"), {}, QString(),
                                   QStringLiteral("Open_workform_work_worker_report")});
    TModuleOpeners::Run(nullptr, command);
    // Without these flags the test would pass even if the menu command opened no window, since the
    // checks inside the lambda would never run.
    EXPECT_TRUE(shown && drive.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
