// The weekly stock-management workbook: the report week and the previous month by the
// day it opens, a model's vehicles counted into its column, the deals without a first
// contract told before writing, and the workbook read back from the file-based package.

#include "../base/testlanguagesource.h"
#include "../vehicles/vhcsalesfixture.h"

#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "office/ovapi.h"
#include "office/ovproviders.h"
#include "office/ovworkbook.h"
#include "shell/datamod.h"
#include "vehiclesales/vehiclereports/ncarreportforecastxls.h"
#include "widgets/widgettestsupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using qiro::vehiclesales::TWeeklyPeriod;
using vhcsalestest::VhcSalesSuite;

namespace {

// Calls the two date functions directly, with fixed opening days, so neither a database nor a
// window is needed and the result does not depend on the day the test runs.
TEST(NcarWeeklyStock, TheWeekIsTheLastMondayToSaturdayAndThePreviousMonthEndsAtTheFirstOfTheMonth)
{
    using qiro::vehiclesales::WeeklyPreviousMonth;
    using qiro::vehiclesales::WeeklyStockWeek;
    // Each row is an opening day with the Monday and Saturday expected for it. The Saturday must
    // lie strictly before the opening day: Saturday 18 May gives 11 May, while Sunday 19 May
    // already gives 18 May. The last row crosses a year's end.
    const struct
    {
        QDate opened, from, to;
    } weeks[] = {{QDate(2024, 5, 15), QDate(2024, 5, 6), QDate(2024, 5, 11)},   // Wednesday
                 {QDate(2024, 5, 18), QDate(2024, 5, 6), QDate(2024, 5, 11)},   // Saturday: a week back
                 {QDate(2024, 5, 19), QDate(2024, 5, 13), QDate(2024, 5, 18)},  // Sunday
                 {QDate(2024, 1, 2), QDate(2023, 12, 25), QDate(2023, 12, 30)}};
    for (const auto &w : weeks) {
        const TWeeklyPeriod p = WeeklyStockWeek(w.opened);
        EXPECT_EQ(p.from, w.from) << w.opened.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(p.to, w.to) << w.opened.toString(Qt::ISODate).toStdString();
    }
    // January must roll back into December of the year before. The period's end is the first day
    // of the opening month, not the last day of the previous one.
    const TWeeklyPeriod january = WeeklyPreviousMonth(QDate(2024, 1, 10));
    EXPECT_EQ(january.from, QDate(2023, 12, 1));
    EXPECT_EQ(january.to, QDate(2024, 1, 1));
    const TWeeklyPeriod may = WeeklyPreviousMonth(QDate(2024, 5, 6));
    EXPECT_EQ(may.from, QDate(2024, 4, 1));
    EXPECT_EQ(may.to, QDate(2024, 5, 1));
}

TEST(NcarWeeklyStock, AVehicleCountsByItsFactoryStatusFirstContractAndCustomerStatus)
{
    using qiro::vehiclesales::CountWeeklyVehicle;
    const TWeeklyPeriod week{QDate(2024, 5, 6), QDate(2024, 5, 11)};
    const TWeeklyPeriod month{QDate(2024, 4, 1), QDate(2024, 5, 1)};
    // One set of counters collects all five calls, so the expectations below are totals over the
    // five vehicles and not the result of a single call.
    qiro::vehiclesales::TWeeklyCounts c;
    const auto at = [](int m, int d, int h = 0) { return QDateTime(QDate(2024, m, d), QTime(h, 0)); };
    // The blanks around the status must not stop it from matching. With no contract date and
    // customer status 0, this vehicle adds to customs and free only.
    CountWeeklyVehicle(c, QStringLiteral(" ZOLL "), QDateTime(), 0, week, month);
    CountWeeklyVehicle(c, QStringLiteral("SPEDITION"), at(5, 11), 3, week, month);       // the week's last midnight
    // The week ends at the midnight that starts its last day, so 11 May 00:00 counts and 11 May
    // 10:00 does not. That is why week is 1 although both calls carry the same date.
    CountWeeklyVehicle(c, QStringLiteral("MANUFACTURED"), at(5, 11, 10), 3, week, month); // later that day
    CountWeeklyVehicle(c, QStringLiteral("DEALER"), at(4, 1), 4, week, month);
    CountWeeklyVehicle(c, QStringLiteral("DEALER"), at(5, 1), 4, week, month); // the month's end is exclusive
    EXPECT_EQ(c.customs, 1);
    EXPECT_EQ(c.transport, 1);
    EXPECT_EQ(c.production, 1);
    EXPECT_EQ(c.previousMonth, 1);
    EXPECT_EQ(c.week, 1);
    // Only the two vehicles with customer status 3 count here; the two with status 4 do not.
    EXPECT_EQ(c.contracted, 2);
    EXPECT_EQ(c.free, 1);
}

class NcarWeeklyStockTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        RegisterOfficePackages();
        m_previousOpen = GridOpenFileHook();
        // The written file's path is recorded instead of being opened on the desktop. The lambda
        // holds this fixture's address, so it must not stay installed after the test.
        GridOpenFileHook() = [this](const QString &file) { opened << file; };
        const QList<QPair<int, const char *>> texts{{1008090, "Megnézi?"}, {1008091, "Folytatja?"},
                                                    {1008649, "Összesen"}, {1008650, "Előző hét"},
                                                    {1008651, "Megjegyzés"}};
        // Each text goes into the first language slot, which is the one made active below. The
        // second test searches the messages for these exact words.
        for (const auto &t : texts)
            m_language.Put(t.first, {QString::fromUtf8(t.second), QString()});
        m_language.SetActiveLanguage(0);
    }
    void TearDown() override
    {
        GridOpenFileHook() = m_previousOpen;
        VhcSalesSuite::TearDown();
    }
    // Inserts one new vehicle of the test model. A factory of 0 and an invalid date both become
    // NULL, which is how a vehicle without a factory status or first contract is seeded.
    static void seedVehicle(int id, int factory, int status, const QDateTime &firstContract)
    {
        // The marker for the id occurs three times and one arg call fills them all. In a Qt date
        // format a doubled quote yields one quote, so a valid date arrives already quoted for SQL
        // while NULL stays bare.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, model_id, site_id, customer_status, factory_status_id, "
                                 "first_contract_date) values (%1, '%1', 'T-WK-%1', 'new', 1, 17451, 1, %2, %3, %4)")
                      .arg(id)
                      .arg(status)
                      .arg(factory ? QString::number(factory) : QStringLiteral("NULL"))
                      .arg(firstContract.isValid()
                               ? firstContract.toString(QStringLiteral("''yyyy-MM-dd HH:mm:ss''"))
                               : QStringLiteral("NULL")));
    }
    // Static, so a scope guard can call it without the fixture. New vehicle ids must stay within
    // 174510 to 174519, or their rows outlive the test.
    static void dropAll()
    {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 174510 and 174519"));
        serverSql(QStringLiteral("delete from ncar_model where model_id = 17451"));
        serverSql(QStringLiteral("delete from dot where print_dot_id = 17451"));
    }
    void seedTemplate()
    {
        // The package is declared before the book so that it is destroyed after it.
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        QDir(s_server->filesDir()).mkpath(QStringLiteral("dot"));
        // The file name must equal the sablon_id in the row inserted below; the readable name in
        // file_name is a separate value.
        book->SaveDoc(QDir(s_server->filesDir()).filePath(QStringLiteral("dot/T-DOT-17451")));
        book->CloseDoc(false);
        serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                                 "sablon_type, brand_id, sablon_id, file_name, aktiv, user_id) values (17451, "
                                 "'ncar_tab_forecast', 1, 2, 2, 1, 1, 'T-DOT-17451', 'heti.ots', 'y', 1)"));
    }

    QStringList opened;

private:
    std::function<void(const QString &)> m_previousOpen;
    TestLanguageSource m_language;
};

TEST_F(NcarWeeklyStockTest, TheModelsColumnCountsItsVehiclesAfterTheDealsWithoutFirstContractAreTold)
{
    // Runs at scope exit, so the rows are removed even when one of the ASSERT lines leaves the
    // test early.
    const auto cleanup = qScopeGuard([] { dropAll(); });
    seedTemplate();
    serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model, fajta, stat_sorszam) values "
                             "(17451, 1, 'Heti Teszt', '1', -5)"));
    login();
    TWeeklyPeriod week, month;
    QString fromText, toText, written;
    bool siteTicked = false;
    qsizetype questions = 0;
    // The handler must be in place before the window is opened further down, since it does its
    // work while that call is still running. The answered check there proves that it ran.
    OnModal<Tncar_report_forecast_xls_frm> user([&](Tncar_report_forecast_xls_frm *w) {
        // The periods depend on today's date, so they are taken from the window and the vehicles
        // are dated relative to them. This is why the seeding happens in here and not before the
        // window opens.
        week = w->week;
        month = w->previousMonth;
        // The database's own site, ticked and not to be changed.
        siteTicked = !w->CB_Site_Search->isEnabled() && CheckComboSelectedKeys(w->CB_Site_Search) == QStringList{"1"};
        const auto at = [](QDate d, int h = 0) { return QDateTime(d, QTime(h, 0)); };
        seedVehicle(174511, 6, 0, QDateTime());            // at customs, free
        seedVehicle(174512, 5, 3, at(week.to));             // in transport, contracted at the week's end
        seedVehicle(174513, 4, 3, at(week.to, 10));         // in production, contracted later that day
        // The fourth day of last month can never fall into the report week, whose Monday lies at
        // most 12 days before the opening day.
        seedVehicle(174514, 2, 4, at(month.from.addDays(3))); // last month
        seedVehicle(174515, 2, 4, at(month.to));            // the first of this month: not last month
        seedVehicle(174516, 2, 2, QDateTime());             // pre-contracted without a first contract
        fromText = w->deDateFrom->text();
        toText = w->deDateTo->text();
        w->Provider->SetOfficeKind(ovWorkbookFile);
        const qsizetype before = dialogs.messages().size();
        // Answers are used in the order queued, so both must be set before the click: the first
        // declines the list, the second goes on to the report.
        dialogs.answerNext(mrNo);  // not the list
        dialogs.answerNext(mrYes); // but the report
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        questions = dialogs.messages().size() - before;
        written = w->documentPath;
        // The window may have closed itself after writing. If it has not, it must be closed here,
        // or the opening call would not return.
        if (w->isVisible())
            w->reject();
    });
    ShowWeeklyStockReport();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(siteTicked) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(questions, 2) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(written.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(opened, QStringList{written});
    EXPECT_EQ(week.to.dayOfWeek(), 6);
    EXPECT_EQ(week.from, week.to.addDays(-5));

    TWorkbookPackage package;
    std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
    book->OpenDoc(written);
    const auto cell = [&](int c, int r) { return book->GetCellValue(c, r).toString(); };
    Tdata_mod *dm = Tdata_mod::Instance();
    EXPECT_EQ(cell(1, 2), dm->OwnSiteData().name);
    EXPECT_FALSE(cell(4, 2).isEmpty());
    EXPECT_EQ(cell(10, 2), QString::number(week.from.month()));
    EXPECT_EQ(cell(13, 2), fromText);
    EXPECT_EQ(cell(16, 2), toText);
    int column = 2, last = 2;
    // Walks the heading row to its first empty cell, so last ends on the final heading. If the
    // model is missing, column keeps its start value and the ASSERT below stops the test.
    for (int c = 2; c < 200 && !cell(c, 4).isEmpty(); ++c) {
        if (cell(c, 4) == QStringLiteral("Heti Teszt"))
            column = c;
        last = c;
    }
    ASSERT_EQ(cell(column, 4), QStringLiteral("Heti Teszt"));
    QStringList counts;
    for (int r = 5; r <= 15; ++r)
        counts << cell(column, r);
    // The vehicle dated the first of this month may also fall into the report week. Opened on 5
    // June 2024, the week is 27 May to 1 June, so 1 June counts and the result is 2. Opened on 15
    // May, 1 May lies before the week and the result is 1.
    const QString weekCount = month.to >= week.from && month.to <= week.to ? QStringLiteral("2") : QStringLiteral("1");
    EXPECT_EQ(counts, (QStringList{QString(), QString(), QString(), "1", "1", "1", QString(), "1", weekCount, "2", "1"}));
    // The three closing columns follow the last model.
    EXPECT_EQ((QStringList{cell(last - 2, 4), cell(last - 1, 4), cell(last, 4)}),
              (QStringList{QStringLiteral("Összesen"), QStringLiteral("Előző hét"), QStringLiteral("Megjegyzés")}));
    book->CloseDoc(false);

    // A new from date moves the to date a week on; declining to go on writes nothing.
    opened.clear();
    QDate movedTo;
    QString second;
    OnModal<Tncar_report_forecast_xls_frm> again([&](Tncar_report_forecast_xls_frm *w) {
        w->Provider->SetOfficeKind(ovWorkbookFile);
        // Setting the from date by hand moves the to date seven days on, 5 May to 12 May, unlike
        // the opening week, which spans Monday to Saturday.
        w->deDateFrom->SetDate(qiro::ToDateTime(QDate(2031, 5, 5)));
        movedTo = qiro::ToQDateTime(w->deDateTo->Date()).date();
        dialogs.answerNext(mrNo);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        second = w->documentPath;
        if (w->isVisible())
            w->reject();
    });
    ShowWeeklyStockReport();
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(movedTo, QDate(2031, 5, 12));
    EXPECT_TRUE(second.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(NcarWeeklyStockTest, WithoutItsTemplateTheReportAsksNothingAboutDealsWithoutFirstContract)
{
    const auto cleanup = qScopeGuard([] { dropAll(); });
    seedVehicle(174517, 2, 2, QDateTime()); // pre-contracted without a first contract
    login();
    QStringList asked;
    bool stillOpen = false;
    // Starts non-empty, so the later check for an empty path passes only if the handler ran and
    // copied the window's own value.
    QString written = QStringLiteral("x");
    OnModal<Tncar_report_forecast_xls_frm> user([&](Tncar_report_forecast_xls_frm *w) {
        w->Provider->SetOfficeKind(ovWorkbookFile);
        const qsizetype before = dialogs.messages().size();
        // Were the deals told, these answers would go on to the workbook.
        dialogs.answerNext(mrNo);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Keeps only the messages raised by the click, leaving out those from login or from
        // opening the window.
        asked = dialogs.messages().mid(before);
        written = w->documentPath;
        // Read before the reject below, which would hide the window and make the check
        // meaningless.
        stillOpen = w->isVisible();
        if (w->isVisible())
            w->reject();
    });
    ShowWeeklyStockReport();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(asked.contains(QStringLiteral("Megnézi?"))) << asked.join(u'|').toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("Folytatja?"))) << asked.join(u'|').toStdString();
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
