// The technician efficiency report: the statements the filters build, and the window
// against the reference server with a worker group of this case: the summary, the
// monthly breakdown of one worker and the items of a period.
#include "../frontoffice/schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "base/numbertext.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/wefficiencysql.h"
#include "serviceadmin/timereg/wefficiency.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QLabel>
#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

using namespace qiro::serviceadmin;

namespace {

// No server is involved: the statement comes back as a list of lines, and every filter writes into
// lines with fixed indexes (22, 26, 27, 40, 41, 43 and 44 here). A line added to or taken out of
// the statement above one of these shifts the rest, and the checks then read the wrong line.
TEST(EfficiencyStatement, TheFiltersFillTheMarkerLines)
{
    // The cases pin the precedence of the filters, zero meaning not chosen. With {7, 2, 3, 4} only
    // worker 7 reaches the statement; with {0, 0, 3, 4} skill 3 wins and group 4 leaves no
    // condition on the group; group 4 counts only when it stands alone, as in {0, 0, 0, 4}.
    const struct
    {
        TEfficiencyFilter filter;
        const char *from, *prod, *w3, *w2, *w1;
    } cases[] = {
        {{7, 2, 3, 4}, "", "and p.cus_link_id = 7", "", "and t.worktype_id is not null", "and cl.cus_link_id = 7"},
        {{0, 2, 0, 0}, "", "is_cus_link_site(p.cus_link_id, 2) is not null and (p.site_id is null or p.site_id = 2)",
         "is_cus_link_site(tl.cus_link_id, 2) is not null", "and t.worktype_id is not null", "cus_link_validity_dates"},
        {{0, 0, 3, 4}, ",cus_link c", "c.skill_id = 3 and p.cus_link_id = c.cus_link_id", "",
         "and t.worktype_id is not null", "and cl.skill_id = 3"},
        {{0, 0, 0, 4}, ",custype_link cl,cus_link c", "cl.custype_id = 4", "", "and t.custype_id = 4",
         "cus_link_validity_dates"},
        {{}, "", "", "", "and t.worktype_id is not null", "cus_link_validity_dates"},
    };
    for (const auto &c : cases) {
        const QStringList sql = EfficiencySummarySql(c.filter);
        // Names the failing case by its four ids, such as 0/2/0/0, because the loop runs all of
        // them inside one test.
        const std::string label = std::to_string(c.filter.worker) + '/' + std::to_string(c.filter.site) + '/' +
                                  std::to_string(c.filter.skill) + '/' + std::to_string(c.filter.group);
        EXPECT_EQ(sql.at(22).trimmed(), QLatin1String(c.from)) << label;
        EXPECT_TRUE(sql.at(27).contains(QLatin1String(c.prod))) << label << ' ' << sql.at(27).toStdString();
        EXPECT_TRUE(sql.at(40).contains(QLatin1String(c.w3))) << label;
        EXPECT_EQ(sql.at(43).trimmed(), QLatin1String(c.w2)) << label;
        EXPECT_TRUE(sql.at(44).contains(QLatin1String(c.w1))) << label;
        EXPECT_TRUE(sql.at(26).contains(QStringLiteral("witem_divide"))) << label;
        EXPECT_EQ(sql.at(41).trimmed(), QStringLiteral("AND tl.deleted IS NULL")) << label;
    }
    // Setting a flag removes a restriction, so its line becomes blank. The blank line stays in the
    // list, which keeps the later indexes valid.
    TEfficiencyFilter all;
    all.notInvoicedToo = true;
    all.deletedLinksToo = true;
    const QStringList sql = EfficiencySummarySql(all);
    EXPECT_TRUE(sql.at(26).isEmpty() && sql.at(41).isEmpty());
    EXPECT_TRUE(EfficiencyDetailsSql(false).join(u' ').contains(QStringLiteral("witem_divide")));
    EXPECT_FALSE(EfficiencyDetailsSql(true).join(u' ').contains(QStringLiteral("witem_divide")));
    EXPECT_TRUE(EfficiencyItemsSql(false).at(10).contains(QStringLiteral("witem_divide")));
    EXPECT_TRUE(EfficiencyItemsSql(true).at(10).isEmpty());
}

// EfficiencyPeriod turns the two dates of the window into the moments the queries compare with.
// The ends are treated differently: a missing start gets a replacement, a missing end stays an
// invalid date.
TEST(EfficiencyStatement, AnEmptyStartIsTheFirstClosingDateAndAnEmptyEndStaysOpen)
{
    const QDate close(2020, 1, 31);
    TEfficiencyPeriod p = EfficiencyPeriod(QDate(), QDate(), close);
    EXPECT_EQ(p.from, QDateTime(close, QTime(0, 0)));
    EXPECT_FALSE(p.to.isValid());
    p = EfficiencyPeriod(QDate(2031, 1, 1), QDate(2031, 1, 31), close);
    EXPECT_EQ(p.from, QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
    // The end is moved to the last minute of its day, 23:59. Were it left at midnight, work done
    // on 31 January at 08:00 would fall outside a period that ends on that day.
    EXPECT_EQ(p.to.date(), QDate(2031, 1, 31));
    EXPECT_EQ(p.to.time().hour(), 23);
    EXPECT_EQ(p.to.time().minute(), 59);
}

// Fixed ids that serve as keys in several tables. A worker's id is also the key of the
// custype_link, validity and schedule rows, and kJob is also the key of the work item, the
// labour_worker row and the first productive time, so later statements can address any of them
// directly.
constexpr int kGroup = 25104, kAnna = 251041, kBela = 251042, kJob = 2510401;

// Fixture of the window cases. The group, its workers and their work are inserted once and stay
// for the following cases, so a case that changes one of these rows has to put it back.
class EfficiencyWindow : public scheduletest::ScheduleSuite
{
protected:
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        login(QStringLiteral("SERVICE_INF,"));
        // The report's periods are written under the service information right, which the
        // demo's service advisor does not hold: it is given for the case and taken back.
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, 'service_inf')"));
        RegisterServiceAdminModule();
        // The rows are seeded only when the group is not there yet; a second insert would meet the
        // same keys. Whatever TearDown takes back, such as the user right, must therefore be given
        // above this return.
        if (serverValue(QStringLiteral("select count(*) from custype where custype_id = %1").arg(kGroup)) != u"0")
            return;
        // A group without a work type: listed because it is chosen.
        serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) values "
                                 "(%1, 'T104', 'Hatékonysági próbacsoport', 252, 'D')")
                      .arg(kGroup));
        // Both workers get the same set of rows; only the working day differs. The last digit is 0
        // for Anna and 1 for the other, giving 2031-01-20 and 2031-01-21, each from 08:00 to
        // 16:00.
        for (const auto &[id, name] : {std::pair{kAnna, "Hatékony Anna"}, {kBela, "Jelenlévő Béla"}}) {
            serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, enabled) values "
                                     "(%1, 1, '%2', upper('%2'), 'y')")
                          .arg(id)
                          .arg(QString::fromUtf8(name)));
            serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (%1, %1, %2)")
                          .arg(id)
                          .arg(kGroup));
            // The validity begins a year before the reported dates and has no end, so both workers
            // count as valid through the whole of the tested period.
            serverSql(QStringLiteral("insert into cus_link_validity_dates (validity_id, cus_link_id, valid_from) values "
                                     "(%1, %1, '2030-01-01 00:00:00')")
                          .arg(id));
            // A working day of eight hours each.
            serverSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, description, w_start, "
                                     "w_end) values (%1, %1, 1, 'Munkaidő', '2031-01-2%2 08:00:00', '2031-01-2%2 "
                                     "16:00:00')")
                          .arg(id)
                          .arg(id == kAnna ? 0 : 1));
        }
        // Anna worked on one divided job in January (2 h) and February (4 h); 6 h of it
        // were invoiced.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, "
                                 "wptype_id, site_id) values (251040, 12002, 'MU', 2031, 251040, '2031-01-20 07:30:00', 9, "
                                 "1, %1)")
                      .arg(dm->CurrentSiteId()));
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status) values (%1, 251040, 'Vezérlés "
                                 "csere', 9)")
                      .arg(kJob));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price) values "
                                 "(%1, %1, 2, 'Vezérlés csere munkadíj', 6, 12000)")
                      .arg(kJob));
        // This row makes the item a divided one. The statement is limited to witem_divide unless
        // uninvoiced work is asked for, and the cases search with that box off.
        serverSql(QStringLiteral("insert into witem_divide (witem_id, invitem_id) values (%1, 1)").arg(kJob));
        // The invoiced time is stored once for the whole item, not by month. It equals the 2 + 4
        // productive hours inserted next, which is why the invoiced to productive ratio comes out
        // as 100 %.
        serverSql(QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) values "
                                 "(%1, %1, %2, 6)")
                      .arg(kJob)
                      .arg(kAnna));
        // Two stretches of the same job in different months: they make two rows of the monthly
        // breakdown while the summary adds them up. The second takes the key kJob + 1.
        serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values "
                                 "(%1, %2, %1, '2031-01-20 08:00:00', '2031-01-20 10:00:00', 2), (%1 + 1, %2, %1, "
                                 "'2031-02-10 08:00:00', '2031-02-10 12:00:00', 4)")
                      .arg(kJob)
                      .arg(kAnna));
    }
    // Runs after each case, so the right is gone even though the seeded rows stay. It is deleted
    // before the base class takes its own part down.
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'service_inf'"));
        ScheduleSuite::TearDown();
    }

    // Reads a field of any row as a number. A null value also reads as 0, so a check against 0
    // accepts both.
    static double value(TZRpcClientDBQuery *q, int row, const char *field)
    {
        return q->ValueAt(row, q->FieldByName(QLatin1String(field))).toDouble();
    }

    // Finds a worker's row without relying on the order of the result. Active is tested before
    // each read of the count, and a closed query gives -1 just like a worker who is not listed.
    static int rowOf(TZRpcClientDBQuery *q, int worker)
    {
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            if (int(value(q, r, "CUS_LINK_ID")) == worker)
                return r;
        return -1;
    }
};

TEST_F(EfficiencyWindow, TheSummaryTheMonthlyBreakdownAndTheItemsOfAWorker)
{
    // The checks live in a callback that runs only when the window opens. Without this flag the
    // test would pass if it never did.
    bool shown = false;
    // The driver has to exist before the menu command runs, because the modal window holds up the
    // caller until the callback closes it.
    choosertest::OnModal<Tworker_efficiency_frm> drive([&](Tworker_efficiency_frm *w) {
        shown = true;
        // The month view must be the starting choice: the breakdown opened further down is read as
        // months without clicking a button first.
        EXPECT_TRUE(w->rbtn_monthView->isChecked());
        // The window's own captions.
        QStringList labels;
        for (const QLabel *l : w->pnl_filter->findChildren<QLabel *>())
            labels << l->text();
        for (const char *caption : {"Produktív idők dátuma", "Worker group", "Skill", "Worker", "Site"})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;
        EXPECT_EQ((QStringList{w->rbtn_dayView->text(), w->rbtn_weekView->text(), w->rbtn_monthView->text()}),
                  (QStringList{QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")}));
        QStringList summary;
        for (int i = 0; i < w->tv->ColumnCount(); ++i)
            summary << w->tv->GetColumn(i)->Caption();
        EXPECT_EQ(summary, (QStringList{QStringLiteral("Employee"), QStringLiteral("Full time"),
                                        QStringLiteral("Productive time"), QStringLiteral("Invoiced time"),
                                        QStringLiteral("Prod/Full %"), QStringLiteral("Inv/Full %"),
                                        QStringLiteral("Inv/Prod %")}));
        EXPECT_EQ(w->tv_weekly->ColumnByFieldName(QStringLiteral("PRODTIME_SAT"))->Caption(), QStringLiteral("szombat"));
        EXPECT_EQ(w->tv_weekly->ColumnByFieldName(QStringLiteral("HOURS"))->Caption(), QStringLiteral("Productive time"));
        EXPECT_EQ(w->tv_detail->ColumnByFieldName(QStringLiteral("WPTYPE"))->Caption(), QStringLiteral("Work paytype"));
        EXPECT_EQ(w->tv_detail->ColumnByFieldName(QStringLiteral("INV_TIME"))->Caption(), QStringLiteral("Invoiced time"));
        EXPECT_EQ(w->chk_by_paytype->text(), QStringLiteral("By work paytype"));
        // January and February 2031 take in both working days and both productive times, and end
        // on the last day of a month.
        w->de_from->SetDate(qiro::ToDateTime(QDate(2031, 1, 1)));
        w->de_to->SetDate(qiro::ToDateTime(QDate(2031, 2, 28)));
        // With the site emptied, the group is the one choice that narrows the workers.
        w->dbc_site->SetKeyValue(QVariant());
        w->cb_worktype->SetKeyValue(kGroup);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        TZRpcClientDBQuery *sum = w->q_sum();
        ASSERT_TRUE(sum->Active());
        EXPECT_EQ(sum->RecordCount(), 2) << "both workers of the group, though it has no work type";
        const int anna = rowOf(sum, kAnna), bela = rowOf(sum, kBela);
        // Stops here when a worker is missing, since -1 would otherwise be used as a row number in
        // the reads below.
        ASSERT_TRUE(anna >= 0 && bela >= 0);
        // Anna has one scheduled day of 8 hours and 2 + 4 = 6 productive hours, so productive to
        // full time is 6 / 8 = 75 % and invoiced to productive time 6 / 6 = 100 %.
        EXPECT_DOUBLE_EQ(value(sum, anna, "BASE_WORKTIME"), 8);
        EXPECT_DOUBLE_EQ(value(sum, anna, "HOURS"), 6);
        EXPECT_DOUBLE_EQ(value(sum, anna, "INV_TIME"), 6);
        EXPECT_DOUBLE_EQ(value(sum, anna, "PROD_FULL"), 75);
        EXPECT_DOUBLE_EQ(value(sum, anna, "INV_PROD"), 100);
        EXPECT_DOUBLE_EQ(value(sum, bela, "BASE_WORKTIME"), 8);
        EXPECT_DOUBLE_EQ(value(sum, bela, "HOURS"), 0) << "attendance without productive time";
        EXPECT_DOUBLE_EQ(value(sum, bela, "INV_TIME"), 0);
        // After a search the button stays off until a filter changes, so an enabled search button
        // means that the grid no longer matches the filters.
        EXPECT_FALSE(w->b_search->isEnabled());
        EXPECT_TRUE(w->b_print->isEnabled() && w->b_xls->isEnabled());
        // The footer sums the hours of both workers.
        const auto footer = [](TZcxGridDBTableView *view, const char *field) {
            // Gives an empty text when the view has no footer or no such column. The comparison
            // with a formatted number then fails, with no access through a null column.
            TZcxGridDBColumn *column = view->ColumnByFieldName(QLatin1String(field));
            return view->OptionsView.Footer && column ? view->FooterText(column->Index()) : QString();
        };
        const QString hoursFormat = QStringLiteral(",##0.00;-,##0.00");
        // 8 + 8 hours of attendance; the productive hours below are 6 + 0. Both expected texts go
        // through the same formatter as the format string, so the separators need not be written
        // out.
        EXPECT_EQ(footer(w->tv, "BASE_WORKTIME"), FormatNumberText(hoursFormat, 16));
        EXPECT_EQ(footer(w->tv, "HOURS"), FormatNumberText(hoursFormat, 6));

        // A changed filter empties the summary until it is searched again.
        QTest::mouseClick(w->chk_nemszamlazott, Qt::LeftButton);
        EXPECT_FALSE(sum->Active());
        EXPECT_TRUE(w->b_search->isEnabled());
        // The second click puts the box back, so the repeated search runs with the filters of the
        // first one and the row looked up next is there again.
        QTest::mouseClick(w->chk_nemszamlazott, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);

        // Anna's months: the invoiced time split by the hours of each month.
        w->tv->SetFocusedRowIndex(w->tv->Engine().indexOfPosition(rowOf(sum, kAnna)));
        // The button works on the focused summary row, so the focus must be set first. The record
        // row is converted to a grid position because the grid may order its rows differently from
        // the query.
        QTest::mouseClick(w->btn_details, Qt::LeftButton);
        ASSERT_TRUE(w->pnl_details->isVisible());
        // The filters are locked while the details are open, which keeps the breakdown in step
        // with the summary it was opened from.
        EXPECT_FALSE(w->cb_worktype->isEnabled());
        EXPECT_EQ(w->lbl_worker_name->text(), QStringLiteral("Hatékony Anna"));
        TZRpcClientDBQuery *months = w->q_details();
        ASSERT_TRUE(months->Active());
        ASSERT_EQ(months->RecordCount(), 2);
        // The item's 6 invoiced hours are shared out by productive time: January gets 6 x 2 / 6 =
        // 2 and February 6 x 4 / 6 = 4. The 8 hours of attendance belong to January, the month of
        // the scheduled day.
        EXPECT_DOUBLE_EQ(value(months, 0, "HOURS"), 2);
        EXPECT_DOUBLE_EQ(value(months, 0, "INV_TIME"), 2);
        EXPECT_DOUBLE_EQ(value(months, 0, "BASE_WORKTIME"), 8);
        EXPECT_DOUBLE_EQ(value(months, 1, "HOURS"), 4);
        EXPECT_DOUBLE_EQ(value(months, 1, "INV_TIME"), 4);
        // 20 January 2031 is a Monday, so neither weekend column may hold any of the two hours.
        EXPECT_DOUBLE_EQ(value(months, 0, "PRODTIME_SAT") + value(months, 0, "PRODTIME_SUN"), 0);
        EXPECT_EQ(footer(w->tv_weekly, "HOURS"), FormatNumberText(hoursFormat, 6));

        // The items of January.
        w->tv_weekly->SetFocusedRowIndex(0);
        // The same button goes one level deeper each time: from the summary to the periods, and
        // from a focused period to its items.
        QTest::mouseClick(w->btn_details, Qt::LeftButton);
        EXPECT_EQ(w->pc_details->currentIndex(), 1);
        TZRpcClientDBQuery *items = w->q_items();
        ASSERT_TRUE(items->Active());
        ASSERT_EQ(items->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(value(items, 0, "PRODTIME"), 2);
        EXPECT_DOUBLE_EQ(value(items, 0, "INV_TIME"), 2);
        // Looks for the serial alone, so the check does not depend on how prefix and year are
        // written around it.
        EXPECT_TRUE(items->ValueAt(0, items->FieldByName(QStringLiteral("WKF"))).toString().contains(QStringLiteral("251040")));

        // By weeks: one period per week with productive time or not.
        QTest::mouseClick(w->btn_return, Qt::LeftButton);
        EXPECT_EQ(w->pc_details->currentIndex(), 0);
        QTest::mouseClick(w->rbtn_weekView, Qt::LeftButton);
        // The 59 days from 1 January to 28 February make more than eight weeks, though Anna worked
        // in only two of them. A count of 8 or more shows that weeks without productive time are
        // listed too.
        EXPECT_GE(months->RecordCount(), 8);
        // Return also goes level by level: the first click left the items, this one closes the
        // details and unlocks the filters.
        QTest::mouseClick(w->btn_return, Qt::LeftButton);
        EXPECT_FALSE(w->pnl_details->isVisible());
        EXPECT_TRUE(w->cb_worktype->isEnabled());
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // The window is opened through a menu command, as a user would open it, so the registration of
    // its opener is tested along with it.
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Tworker_efficiency_frm"), {}, QString(),
                                   QStringLiteral("ShowModal(Tworker_efficiency_frm)")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(shown && drive.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

// An open period end (the to-date cleared) reaches the server as no date: the summary
// lists everything from the from-date, with no query error.
TEST_F(EfficiencyWindow, AClearedToDateListsTheSummaryToTheEnd)
{
    bool shown = false;
    // Both results start at values that cannot pass, so a query that stays closed is reported by
    // the checks after the window has gone.
    int rows = -1;
    double annaHours = -1;
    choosertest::OnModal<Tworker_efficiency_frm> drive([&](Tworker_efficiency_frm *w) {
        shown = true;
        w->de_from->SetDate(qiro::ToDateTime(QDate(2031, 1, 1)));
        w->de_to->SetDate(NoDate);
        w->dbc_site->SetKeyValue(QVariant());
        w->cb_worktype->SetKeyValue(kGroup);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        TZRpcClientDBQuery *sum = w->q_sum();
        // A plain condition instead of an assertion: the callback must go on to the close button
        // even when the query failed.
        if (sum->Active()) {
            rows = sum->RecordCount();
            if (const int anna = rowOf(sum, kAnna); anna >= 0)
                annaHours = value(sum, anna, "HOURS");
        }
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Tworker_efficiency_frm"), {}, QString(),
                                   QStringLiteral("ShowModal(Tworker_efficiency_frm)")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(shown && drive.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 2);
    EXPECT_DOUBLE_EQ(annaHours, 6);
}

// A worker whose membership of the chosen group is deleted is listed only when asked for,
// and then with the hours worked for the group, not with none.
TEST_F(EfficiencyWindow, AFormerMemberOfTheChosenGroupKeepsHisHours)
{
    serverSql(QStringLiteral("update custype_link set deleted = 'y' where custype_link_id = %1").arg(kAnna));
    // The group's rows are seeded once for all cases, so the deletion mark must go even when an
    // assertion ends this case early.
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("update custype_link set deleted = null where custype_link_id = %1").arg(kAnna));
    });
    // Each start value is the opposite of what is expected, so a callback that never ran makes the
    // checks at the end fail.
    int liveRow = 0, formerRow = -1;
    double formerHours = -1;
    choosertest::OnModal<Tworker_efficiency_frm> drive([&](Tworker_efficiency_frm *w) {
        w->de_from->SetDate(qiro::ToDateTime(QDate(2031, 1, 1)));
        w->de_to->SetDate(qiro::ToDateTime(QDate(2031, 2, 28)));
        w->dbc_site->SetKeyValue(QVariant());
        w->cb_worktype->SetKeyValue(kGroup);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        TZRpcClientDBQuery *sum = w->q_sum();
        // A closed query counts as row 0 here, not as -1. Otherwise a failed search would look
        // like the expected absence of the worker.
        liveRow = sum->Active() ? rowOf(sum, kAnna) : 0;
        QTest::mouseClick(w->chk_del_link, Qt::LeftButton);
        // Changing the box empties the summary, so the second search is needed before the row can
        // be looked up again.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        if (sum->Active()) {
            formerRow = rowOf(sum, kAnna);
            if (formerRow >= 0)
                formerHours = value(sum, formerRow, "HOURS");
        }
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Tworker_efficiency_frm"), {}, QString(),
                                   QStringLiteral("ShowModal(Tworker_efficiency_frm)")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(drive.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(liveRow, -1) << "not listed without the former members";
    EXPECT_GE(formerRow, 0);
    EXPECT_DOUBLE_EQ(formerHours, 6);
}
