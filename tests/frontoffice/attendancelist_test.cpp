// The attendance list: the requests its filters make, and the window against the reference
// server with a worker group of this case: the monthly summary and its type columns, the
// whole-day column without a half-day time, the entries page with a multi-row delete, and
// the calendar of a month with its day marks and the rules of its double click and "New".
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/attendanceitem.h"
#include "frontoffice/scheduling/attendancelist.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

using scheduletest::ScheduleSuite;

namespace {

// Checks the two request builders as plain JSON, then drives the real window modally against the
// reference server. The fixture creates one group with two workers once and keeps them, while
// their schedule rows are wiped before and after each case. A window case seeds its rows first,
// then passes its steps to openList, which opens the window through a menu command, runs the steps
// inside the modal loop and closes it. Expected figures are worked out from the seeded times, so
// changing a seed means changing the results below it.
constexpr int kListGroup = 15702, kListAnna = 157021, kListBela = 157022;

// Fills one filter step by step and reads the JSON after each step. No server or login is
// involved, so this is a plain TEST outside the fixture.
TEST(AttendanceListRequests, CarryTheFiltersAsTheServerTakesThem)
{
    TAttendanceFilter f;
    f.from = QDate(2031, 1, 1);
    f.to = QDate(2031, 1, 31);
    f.group = 7;
    f.start = QTime(7, 20);
    f.half = QTime(12, 0);
    f.end = QTime(16, 40);
    f.lunchMinutes = 45;
    QJsonObject doc = AttendanceRegisterRequest(f);
    EXPECT_EQ(doc.value(QStringLiteral("date_from")).toString(), QStringLiteral("2031.01.01"));
    EXPECT_EQ(doc.value(QStringLiteral("date_to")).toString(), QStringLiteral("2031.01.31"));
    EXPECT_EQ(doc.value(QStringLiteral("worker_type")).toInt(), 7);
    EXPECT_FALSE(doc.contains(QStringLiteral("worker")));
    // Times travel as decimal hours with two digits: 07:20 is 7 + 20/60 = 7.333, sent as 7.33.
    // 16:40 is 16.667 and must become 16.67, which tells rounding from cutting off. The lunch goes
    // from minutes to hours the same way, 45 / 60 = 0.75.
    EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("wt_start")).toDouble(), 7.33);
    EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("wt_half")).toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("wt_end")).toDouble(), 16.67);
    EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("wt_lunch")).toDouble(), 0.75);
    EXPECT_FALSE(doc.contains(QStringLiteral("wall_types")) || doc.contains(QStringLiteral("wall_workers")));
    EXPECT_FALSE(doc.contains(QStringLiteral("wsubcontractors"))) << "grayed: no key";

    // Only the two definite states are listed. The third one is the filter's initial state, which
    // was checked just above, before anything assigned the field.
    struct
    {
        int state;
        const char *value;
    } const subs[] = {{Qt::Checked, "y"}, {Qt::Unchecked, "n"}};
    for (const auto &s : subs) {
        f.subcontractors = s.state;
        EXPECT_EQ(AttendanceRegisterRequest(f).value(QStringLiteral("wsubcontractors")).toString(),
                  QLatin1String(s.value));
    }
    // The group is still 7 at this point, so the request has both to choose from and must let the
    // worker win.
    f.worker = 42;
    f.allTypes = f.allWorkers = true;
    f.from = QDate();
    doc = AttendanceRegisterRequest(f);
    EXPECT_EQ(doc.value(QStringLiteral("worker")).toInt(), 42);
    EXPECT_FALSE(doc.contains(QStringLiteral("worker_type"))) << "the worker, or else the group";
    EXPECT_EQ(doc.value(QStringLiteral("date_from")).toString(), QString())
        << "an empty editor sends an empty text";
    EXPECT_EQ(doc.value(QStringLiteral("wall_types")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("wall_workers")).toString(), QStringLiteral("y"));

    // The two builders treat an empty date differently: the register request keeps the key with an
    // empty text, while this one leaves the key out.
    const QJsonObject items = AttendanceItemsRequest(42, QDate(), QDate(2031, 2, 3), true);
    EXPECT_FALSE(items.contains(QStringLiteral("date_from"))) << "absent when empty";
    EXPECT_EQ(items.value(QStringLiteral("date_to")).toString(), QStringLiteral("2031.02.03"));
    EXPECT_EQ(items.value(QStringLiteral("all_types")).toString(), QStringLiteral("y"));
    EXPECT_FALSE(AttendanceItemsRequest(42, QDate(), QDate(), false).contains(QStringLiteral("all_types")));
    // Day and month carry no leading zero. The calendar headers and the captions of the printed
    // matrix are expected in the same form.
    EXPECT_EQ(AttendanceDayCaption(QDate(2031, 1, 5)), QStringLiteral("5.1."));
    EXPECT_EQ(AttendanceDayCaption(QDate(2031, 11, 25)), QStringLiteral("25.11."));
}

// Fixture of the window cases. It owns the group and its two workers on the server, and its
// helpers are the only code here that writes schedule rows directly. Cases must keep to these two
// workers, because clean() looks at nobody else.
class AttendanceList : public ScheduleSuite
{
protected:
    // The base set-up and the login come first, because the workers made below are tied to the
    // site that dm reports for the session.
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        login(QStringLiteral("ATTANDANCE_MODIFY,SCHEDULERS_VIEW,EMPLOYERS_VIEW,"));
        RegisterFrontOfficeModule();
        // The group row stands for all the master data: if it is found, the workers and their
        // links are taken to be there too. TearDown leaves them in place, so an edit to the
        // inserts below has no effect on a server that already holds the group.
        if (serverValue(
                QStringLiteral("select count(*) from custype where custype_id = %1").arg(kListGroup)) ==
            u"0") {
            serverSql(QStringLiteral(
                          "insert into custype (custype_id, code, description, custype_code, standard_flag) "
                          "values (%1, 'T158', 'Jelenlét lista próba', 158, 'D')")
                          .arg(kListGroup));
            // Raised before each use, so the link rows get 157021 and 157022. These equal the
            // worker ids but go into another table's key.
            int link = 157020;
            for (const auto &[id, name] : {std::pair{kListAnna, "Listás Anna"}, {kListBela, "Listás Béla"}}) {
                serverSql(QStringLiteral(
                              "insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, position, "
                              "enabled) values (%1, 1, '%2', upper('%2'), 'Autószerelő', 'y')")
                              .arg(id)
                              .arg(QString::fromUtf8(name)));
                // The worker belongs to the session's site.
                serverSql(QStringLiteral("insert into cus_link_site (cus_link_id, site_id) values (%1, %2)")
                              .arg(id)
                              .arg(dm->CurrentSiteId()));
                // Puts the worker into the group. The cases that filter by kListGroup alone find
                // Anna and Béla through this row.
                serverSql(QStringLiteral(
                              "insert into custype_link (custype_link_id, cus_link_id, custype_id) values "
                              "(%1, %2, %3)")
                              .arg(++link)
                              .arg(id)
                              .arg(kListGroup));
            }
            // Béla works for a subcontractor.
            serverSql(QStringLiteral("update cus_link set subcontractor = 'Y' where cus_link_id = %1")
                          .arg(kListBela));
        }
        // Also run before the case, so that rows left by a run which stopped before its TearDown
        // cannot add to the hours and counts expected here.
        clean();
    }
    // The rows go before the base fixture is taken down, while the server connection it set up can
    // still be used.
    void TearDown() override
    {
        clean();
        ScheduleSuite::TearDown();
    }
    // Deletes by worker and not by id, so rows entered through the window would go as well. It
    // removes the rows for good, including those the window has only marked as deleted.
    static void clean()
    {
        serverSql(QStringLiteral("delete from worker_schedule where cus_link_id in (%1, %2)")
                      .arg(kListAnna)
                      .arg(kListBela));
    }

    // Inserts one entry with a fixed id, and the guid is built from that id, for example T-157501.
    // The numbers are filled in first and the three texts in a single arg() call, so a percent
    // sign in the description is not taken for a placeholder. The description is put between
    // quotes as it is and must not contain an apostrophe.
    static void seed(int id, int worker, const QDateTime &from, const QDateTime &to, int type,
                     const char *description)
    {
        serverSql(
            QStringLiteral(
                "insert into worker_schedule (wschd_id, cus_link_id, type_id, description, w_start, w_end, "
                "guid) values (%1, %2, %3, '%4', '%5', '%6', 'T-%1')")
                .arg(id)
                .arg(worker)
                .arg(type)
                .arg(QString::fromUtf8(description), from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }

    // Opens the list and runs the action on it. The modal handler has to exist before Run, because
    // Run does not return until the window is closed. An ASSERT that fails inside the action
    // leaves only that lambda, so the closing click still follows and the case cannot hang on an
    // open window.
    void openList(const std::function<void(Tattandance_register_list_frm *)> &action)
    {
        bool shown = false;
        choosertest::OnModal<Tattandance_register_list_frm> drive([&](Tattandance_register_list_frm *w) {
            shown = true;
            action(w);
            // The action may have closed the window itself, and then there is no button left to
            // click.
            if (w->isVisible())
                QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        // The command is put together by hand in the form of a menu entry, so the window is found
        // by its name and is never constructed here.
        TMenuCommand command;
        command.calls.append(TMenuCall{QStringLiteral("Tattandance_register_list_frm"),
                                       {},
                                       QString(),
                                       QStringLiteral("ShowModal(Tattandance_register_list_frm)")});
        TModuleOpeners::Run(nullptr, command);
        EXPECT_TRUE(shown && drive.answered());
    }

    // The group of this case and a period.
    static void filter(Tattandance_register_list_frm *w, const QDate &from, const QDate &to)
    {
        w->cb_worktype->SetKeyValue(kListGroup);
        w->de_from->SetDate(qiro::ToDateTime(from));
        w->de_to->SetDate(qiro::ToDateTime(to));
    }

    // The monthly rows as "name|date|first in|am|pm|last out" of the rows with a date.
    static QStringList monthlyRows(Tattandance_register_list_frm *w, const QStringList &extra = {})
    {
        // Walks every record of the monthly dataset by index and joins the fields with bars, so
        // one string comparison covers a whole row.
        TZRpcClientDBQuery *q = w->MonthlyData();
        QStringList rows;
        for (int r = 0; r < q->RecordCount(); ++r) {
            QStringList cells;
            // The day's total, APM, stands between the afternoon and the last-out cell. DAT is cut
            // to ten characters, which keeps 2031-01-14 and drops any time part.
            for (const char *f : {"CUS_LINK_NAME", "DAT", "FIRST_IN", "AM", "PM", "APM", "LAST_OUT"})
                cells << q->ValueAt(r, q->FieldByName(QLatin1String(f)))
                             .toString()
                             .left(f == QByteArray("DAT") ? 10 : 40);
            // Extra fields are added uncut at the end. A type without hours on that day gives an
            // empty cell, so a row can end in a bare bar, as in "8|".
            for (const QString &f : extra)
                cells << q->ValueAt(r, q->FieldByName(f)).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // A Tuesday in the filtered month. In the calendar it is column 14, since column 0 holds the
    // worker and day n stands in column n.
    const QDate day{2031, 1, 14};
};

// Searches twice in the same window, first with a half-day time and then without one, so the
// second search also shows what is rebuilt and what must not pile up.
TEST_F(AttendanceList, TheMonthlySummaryGivesHalvesTypesAndWithoutHalfDayTheWholeDay)
{
    // Starts half an hour before the work start that is set below. The early part must not count
    // as hours, although the first-in cell still shows 07:00.
    seed(157501, kListAnna, QDateTime(day, QTime(7, 0)), QDateTime(day, QTime(15, 30)), 1, "Munkaidő");
    seed(157502, kListAnna, QDateTime(day.addDays(1), QTime(8, 0)), QDateTime(day.addDays(1), QTime(16, 0)),
         2, "Szabadság");
    openList([&](Tattandance_register_list_frm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Jelenlét lista"));
        EXPECT_EQ(w->dtp_lunch->text(), QStringLiteral("30 Min"));
        EXPECT_TRUE(w->b_search->isEnabled());
        filter(w, QDate(2031, 1, 1), QDate(2031, 1, 31));
        w->dtp_wt_start->setTime(QTime(7, 30));
        w->dtp_wt_half->setTime(QTime(12, 0));
        w->dtp_wt_end->setTime(QTime(16, 0));
        w->chk_all_types->setChecked(true);
        // The result of this call is thrown away: it clears what opening the window has already
        // sent, so the list read after the click holds this one search.
        s_server->requests(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const QList<QJsonArray> sent =
            qiro::test::paramsOf(s_server->requests(true), QStringLiteral("service.get_attendance_register"));
        ASSERT_EQ(sent.size(), 1);
        const QJsonObject doc = sent.first().at(0).toObject();
        EXPECT_EQ(doc.value(QStringLiteral("worker_type")).toInt(), kListGroup);
        // The lunch editor was not touched, so its initial 30 minutes arrive as 30 / 60 = 0.5.
        EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("wt_lunch")).toDouble(), 0.5);
        EXPECT_EQ(doc.value(QStringLiteral("wall_types")).toString(), QStringLiteral("y"));
        // 7:30-12:00 in the morning, 12:00-15:30 less the lunch in the afternoon; the second
        // day clipped to the work-time end.
        EXPECT_EQ(monthlyRows(w, {QStringLiteral("TYPE_1"), QStringLiteral("TYPE_2")}),
                  (QStringList{QStringLiteral("Listás Anna|2031-01-14|07:00|4.5|3|7.5|15:30|8|"),
                               QStringLiteral("Listás Anna|2031-01-15|08:00|4|3.5|7.5|16:00||8")}));
        EXPECT_FALSE(w->b_search->isEnabled()) << "closed until a filter changes";
        EXPECT_TRUE(w->b_print->isEnabled() && w->b_xls->isEnabled());
        TZcxGridDBColumn *type2 = w->tv_monthly->ColumnByFieldName(QStringLiteral("TYPE_2"));
        ASSERT_NE(type2, nullptr) << "a column per attendance type of the result";
        EXPECT_EQ(type2->Caption(), QStringLiteral("Szabadság"));
        EXPECT_TRUE(w->tv_monthly->ColumnByFieldName(QStringLiteral("PM"))->Visible());

        // Without a half-day time the first hours column shows the whole day's hours.
        w->dtp_wt_half->setTime(QTime(0, 0));
        // Changing a filter opens the search button again. Without this the next click would do
        // nothing and the old columns would stay.
        EXPECT_TRUE(w->b_search->isEnabled());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_FALSE(w->tv_monthly->ColumnByFieldName(QStringLiteral("PM"))->Visible());
        TZcxGridDBColumn *whole = w->tv_monthly->ColumnByFieldName(QStringLiteral("APM"));
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->Caption(), QStringLiteral("Időtartam"));
        // Counted by name prefix over all columns. The second search returns the same two types,
        // so columns added without removing the old ones would give 4.
        int typeColumns = 0;
        for (int c = 0; c < w->tv_monthly->ColumnCount(); ++c)
            typeColumns +=
                w->tv_monthly->GetColumn(c)->FieldName().startsWith(QLatin1String("TYPE_")) ? 1 : 0;
        EXPECT_EQ(typeColumns, 2) << "the type columns made again, not added twice";
        // Only the start and the end of the title are checked, which leaves the wording between
        // the period and the group open.
        EXPECT_TRUE(w->ReportTitle().startsWith(QStringLiteral("Dátum: ")));
        EXPECT_TRUE(w->ReportTitle().endsWith(QStringLiteral("Dolgozó csoport: Jelenlét lista próba")))
            << w->ReportTitle().toStdString();
    });
}

// Béla's entry lies on the same day in the same group. It must stay out of the list, and it must
// come through the delete untouched.
TEST_F(AttendanceList, TheItemsPageListsTheEntriesAndDeletesTheSelectedRows)
{
    seed(157601, kListAnna, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(12, 0)), 1, "Délelőtt");
    seed(157602, kListAnna, QDateTime(day, QTime(13, 0)), QDateTime(day, QTime(15, 0)), 3, "Orvos");
    seed(157603, kListBela, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(16, 0)), 1, "Egész nap");
    openList([&](Tattandance_register_list_frm *w) {
        filter(w, QDate(2031, 1, 1), QDate(2031, 1, 31));
        w->chk_all_types->setChecked(true);
        w->cb_worker->SetKeyValue(kListAnna);
        // Nobody clicks search here: switching the page is what loads the entries, so the filters
        // have to be set before this line.
        w->pc_main->setCurrentIndex(Tattandance_register_list_frm::pgItems);
        EXPECT_EQ(w->b_details->text(), QStringLiteral("New"));
        EXPECT_TRUE(w->b_mod->isVisible() && w->b_del->isVisible());
        TZRpcClientDBQuery *items = w->ItemsData();
        ASSERT_EQ(items->RecordCount(), 2) << "the chosen worker's entries";
        // The footer adds up 08:00 to 12:00 and 13:00 to 15:00, 4 + 2 = 6. The comma is replaced
        // because the decimal sign depends on the locale.
        EXPECT_EQ(w->tv_items->FooterText(w->tv_items->ColumnByFieldName(QStringLiteral("HOURS"))->Index())
                      .replace(u',', u'.'),
                  QStringLiteral("6.00"));
        w->tv_items->SelectAll();
        // Queued ahead of the click, since the question comes up while the click is still being
        // handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        // Deleting only marks the rows, so they are still on the server and can be counted by
        // their flag.
        EXPECT_EQ(serverValue(QStringLiteral(
                      "select count(*) from worker_schedule where deleted = 'Y' and wschd_id in "
                      "(157601, 157602)")),
                  QStringLiteral("2"));
        // The flag of an untouched row is null, and nvl turns that into a dash that can be
        // compared.
        EXPECT_EQ(serverValue(QStringLiteral(
                      "select nvl(deleted, '-') from worker_schedule where wschd_id = 157603")),
                  QStringLiteral("-"));
        // The pointer fetched before the delete is still used: the window refills the same
        // dataset.
        EXPECT_EQ(items->RecordCount(), 0) << "read again";
        EXPECT_FALSE(w->b_del->isEnabled() || w->b_mod->isEnabled());
    });
}

// One long pass through the calendar page. The steps build on each other: the rows shown, the
// current page and the selection carry over from one to the next.
TEST_F(AttendanceList, TheCalendarOfJanuaryMarksTheDaysAndGuardsItsDoubleClickAndNew)
{
    seed(157701, kListAnna, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(12, 0)), 1, "Munkaidő");
    seed(157702, kListAnna, QDateTime(day, QTime(12, 0)), QDateTime(day, QTime(14, 0)), 2, "Szabadság");
    seed(157703, kListBela, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(16, 30)), 1, "Munkaidő");
    openList([&](Tattandance_register_list_frm *w) {
        filter(w, QDate(2031, 1, 1), QDate(2031, 1, 31));
        w->pc_main->setCurrentIndex(Tattandance_register_list_frm::pgCalendar);
        QTableWidget *cal = w->tv_calendar;
        ASSERT_EQ(cal->columnCount(), 32) << "the worker and 31 days";
        EXPECT_EQ(cal->horizontalHeaderItem(1)->text(), QStringLiteral("1.1."));
        EXPECT_EQ(cal->horizontalHeaderItem(31)->text(), QStringLiteral("31.1."));
        EXPECT_TRUE(cal->horizontalHeaderItem(4)->font().bold()) << "4 January 2031 is a Saturday";
        ASSERT_EQ(cal->rowCount(), 2);
        EXPECT_EQ(cal->item(0, 0)->text(), QStringLiteral("Listás Anna"));
        // Anna has 08:00 to 12:00 of type 1 and 12:00 to 14:00 of type 2. The later entry,
        // Szabadság, gives the S, and 4 + 2 gives the 6.
        EXPECT_EQ(cal->item(0, 14)->text(), QStringLiteral("S 6"))
            << "the day's last entry's first letter and the day's total";
        EXPECT_EQ(cal->item(0, 14)->data(Tattandance_register_list_frm::crTotal).toInt(), 6);
        EXPECT_TRUE(cal->item(0, 13)->data(Tattandance_register_list_frm::crEntry).toString().isEmpty());
        // Béla's 08:00 to 16:30 spans 8.5 hours, and the cell shows the whole number 8.
        EXPECT_EQ(cal->item(1, 14)->text(), QStringLiteral("M 8"));

        // Printing: the matrix of the shown calendar, landscape, with the report title.
        TGridExportPrintArgs printed;
        // Swaps in a handler that only keeps the arguments, so nothing is really printed. It holds
        // a reference to the local variable, so the previous handler is put back right after the
        // click, before an ASSERT can leave this lambda.
        const GridExportPrintHandler previous =
            SetGridExportPrintHandler([&printed](const TGridExportPrintArgs &args) { printed = args; });
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        SetGridExportPrintHandler(previous);
        auto *matrix = qobject_cast<TZcxGrid *>(printed.control);
        ASSERT_NE(matrix, nullptr) << "a grid the export can read";
        EXPECT_EQ(printed.orientation, 0);
        auto *view = qobject_cast<TZcxGridDBTableView *>(matrix->ActiveView());
        ASSERT_NE(view, nullptr);
        // The fields are numbered like the calendar columns, so MATRIX_14 is 14 January and
        // MATRIX_31 is the last day of the month.
        ASSERT_NE(view->ColumnByFieldName(QStringLiteral("MATRIX_31")), nullptr);
        EXPECT_EQ(view->ColumnByFieldName(QStringLiteral("MATRIX_14"))->Caption(), QStringLiteral("14.1."));
        TDataSet *data = view->DataSet();
        ASSERT_EQ(data->RecordCount(), 2);
        EXPECT_EQ(data->ValueAt(0, data->FieldByName(QStringLiteral("MATRIX_14"))).toString(),
                  QStringLiteral("S 6"));

        // Two entries on the day: the double click sends to the items page.
        const int before = int(dialogs.messages().size());
        // The signal is emitted directly instead of moving the mouse to the cell. Only messages
        // added after the count taken above are compared, as the list keeps growing.
        emit cal->cellDoubleClicked(0, 14);
        EXPECT_EQ(dialogs.messages().mid(before),
                  QStringList{QStringLiteral("There is more items, please use Items page")});

        // "New" over two rows, and over days that do not touch.
        w->pc_main->setCurrentIndex(Tattandance_register_list_frm::pgCalendar);
        cal->clearSelection();
        // The range takes top, left, bottom, right: rows 0 and 1, days 3 and 4. The days touch, so
        // the two rows alone are what is refused.
        cal->setRangeSelected(QTableWidgetSelectionRange(0, 3, 1, 4), true);
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nem választhat ki több sort egyszerre!"));
        cal->clearSelection();
        cal->setRangeSelected(QTableWidgetSelectionRange(0, 3, 0, 4), true);
        // Adds to the selection above instead of replacing it: days 3 to 4 and 7 to 8 of one row,
        // with 5 and 6 missing between them.
        cal->setRangeSelected(QTableWidgetSelectionRange(0, 7, 0, 8), true);
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nem jó intervallum!"));

        // Subcontractors only: Béla alone.
        w->chk_subcontractors->setCheckState(Qt::Checked);
        // The check box reloads the calendar by itself, without a search click. Row 0 now means
        // Béla, and the selection below relies on that.
        ASSERT_EQ(cal->rowCount(), 1);
        EXPECT_EQ(cal->item(0, 0)->text(), QStringLiteral("Listás Béla"));

        // New over three days of one worker: the entry dialog from the first day's work start.
        cal->clearSelection();
        cal->setRangeSelected(QTableWidgetSelectionRange(0, 20, 0, 22), true);
        // The work times of the filter become the times of the new entry, so they are set just
        // before the click.
        w->dtp_wt_start->setTime(QTime(7, 0));
        w->dtp_wt_end->setTime(QTime(15, 0));
        bool edited = false;
        // A second modal handler inside the first one, again set up before the click that opens
        // the dialog. The dialog is rejected, so nothing is saved, and the flag proves that its
        // checks really ran.
        choosertest::OnModal<Tschedule_attendance_register_item_frm> edit(
            [&](Tschedule_attendance_register_item_frm *d) {
                edited = true;
                EXPECT_EQ(d->de_from->date(), QDate(2031, 1, 20));
                EXPECT_EQ(d->te_from->time(), QTime(7, 0));
                EXPECT_EQ(d->de_to->date(), QDate(2031, 1, 22));
                EXPECT_EQ(d->te_to->time(), QTime(15, 0));
                d->reject();
            });
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        EXPECT_TRUE(edited && edit.answered());
    });
}

} // namespace
