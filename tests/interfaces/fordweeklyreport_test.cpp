// The weekly service report on the reference server: the week rules of its dates, the
// eight rows of the repair orders the test seeded in a week of its own, and the refusal
// without a brand.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/weekly/fordweeklyreport.h"
#include "shell/moduleopeners.h"

#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;
using namespace qiro::ford;

// Checks the two calculations the window relies on, without opening it.
TEST(WeeklyReportRules, MondayAndShare)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so this lands on the Wednesday of the
    // current week whatever today is; on a Saturday it goes back 3 days.
    const QDate wednesday = qiro::ClockToday().addDays(3 - qiro::ClockToday().dayOfWeek());
    EXPECT_EQ(WeeklyReportMonday(wednesday), wednesday.addDays(-2));
    const QDate sunday = wednesday.addDays(4);
    // Sunday belongs to the week that follows it, so its Monday is the next day and not six days
    // earlier.
    EXPECT_EQ(WeeklyReportMonday(sunday), sunday.addDays(1));
    // The first argument is the whole and the second the part. A whole of zero is answered with a
    // plain 0 in place of a division, and a part of zero gives the same text without decimals or
    // percent sign.
    EXPECT_EQ(WeeklyReportShare(0, 3), QStringLiteral("0"));
    EXPECT_EQ(WeeklyReportShare(4, 0), QStringLiteral("0"));
    EXPECT_EQ(WeeklyReportShare(4, 1), QStringLiteral("25,00 %"));
}

// Seeds four repair orders in one old week and offers helpers that read the window's rows and
// dates. The expected report values all follow from the two inserts in SetUp.
class WeeklyReportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // A week of this test's own, long past: its Monday.
        monday = WeeklyReportMonday(qiro::ClockToday().addDays(-3000));
        // Needs the login above, as the brand is that of the session.
        const int brand = dm->CurrentBrandId();
        const QString day = monday.addDays(2).toString(QStringLiteral("yyyy-MM-dd 09:00:00"));
        // All four orders fall on the Wednesday of the week. Two of them have an adv_book_id,
        // which gives the 2 booked customers and the 50,00 % share.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date, cre_date, brand_id, site_id, "
                                 "adv_book_id) values (40691, 21, '%1', '%1', %2, 1, 5), (40692, 21, '%1', '%1', %2, 1, "
                                 "null), (40693, 21, '%1', '%1', %2, 1, null), (40694, 21, '%1', '%1', %2, 1, 7)")
                      .arg(day)
                      .arg(brand));
        serverSql(QStringLiteral("insert into service_week_labour (wkf_id, pay_kind, hours, parts_net) values "
                                 "(40691, 'P', 2, 10000), (40692, 'W', 1, 5000), (40693, 'I', 3, 0)"));
    }
    QStringList rows(Tford_weekly_report_frm *w)
    {
        QStringList out;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            out << w->tv->CellText(r, 0) + u'|' + w->tv->CellText(r, 1);
        return out;
    }
    // Drops the time of day, so the comparisons are between days only.
    QDate date(TZDateEdit *e) { return qiro::ToQDateTime(e->Date()).date(); }
    QDate monday;
};

TEST_F(WeeklyReportTest, WeekRulesRowsAndBrand)
{
    bool shown = false;
    // The handler is set up before the window is opened at the end of the test, since the opening
    // call does not return until the window is closed.
    OnModal<Tford_weekly_report_frm> user([&](Tford_weekly_report_frm *w) {
        shown = true;
        // Opened on the previous week.
        const QDate base = date(w->dattol);
        EXPECT_EQ(base.dayOfWeek(), 1);
        EXPECT_EQ(date(w->datig), base.addDays(6));
        EXPECT_LT(base, qiro::ClockToday());
        // The up-down moves from that base by weeks.
        w->ZUpDown1->setValue(1);
        // The value counts weeks from the opening Monday and not from the date shown. After 1, the
        // value -1 therefore gives the week from base - 7 to base - 1.
        EXPECT_EQ(date(w->dattol), base.addDays(7));
        w->ZUpDown1->setValue(-1);
        EXPECT_EQ(date(w->datig), base.addDays(-1));
        // A Wednesday gives its week; a Sunday the next one.
        w->dattol->SetDate(qiro::ToDateTime(monday.addDays(2)));
        // Setting the first date moves it to its Monday and carries the last date along, six days
        // later.
        EXPECT_EQ(date(w->dattol), monday);
        EXPECT_EQ(date(w->datig), monday.addDays(6));
        w->dattol->SetDate(qiro::ToDateTime(monday.addDays(-1)));
        EXPECT_EQ(date(w->dattol), monday);
        // The brand of the list the session's site offers.
        TDataSet *brands = w->dbc_brand->ListSource() ? w->dbc_brand->ListSource()->DataSet() : nullptr;
        ASSERT_TRUE(brands && brands->Active() && !brands->IsEmpty());
        brands->First();
        const int brand = brands->FieldByName(QStringLiteral("BRAND_ID"))->AsInteger();
        // The first brand of the list need not be the one the orders were seeded with, so they are
        // moved to it before the search.
        serverSql(QStringLiteral("update workform set brand_id = %1 where wkf_id between 40691 and 40694").arg(brand));
        w->dbc_brand->SetKeyValue(brand);
        dialogs.clear();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // The parts row is 10000 and 5000 over two, 7500,00, and not over all four orders.
        EXPECT_EQ(rows(w), (QStringList{QStringLiteral("Bejelentkezett ügyfelek|4"),
                                        QStringLiteral("Előjegyzett ügyfelek|2"),
                                        QStringLiteral("Előjegyzett ügyfelek aránya|50,00 %"),
                                        QStringLiteral("Számlázott munkaóra|2"), QStringLiteral("Garanciális munkaóra|1"),
                                        QStringLiteral("Belső munkaóra|3"),
                                        // "#0.00" with the desk's decimal separator, as the share row.
                                        QStringLiteral("Eladott munkaóra / munkalap|1,50"),
                                        QStringLiteral("Eladott alkatrész (nettó) / munkalap|7500,00")}));
        // The week after has none of them.
        w->dattol->SetDate(qiro::ToDateTime(monday.addDays(7)));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // An empty week still gives its rows, with zeros. The share is the plain 0 of a zero
        // whole, as in the rule test above.
        EXPECT_EQ(rows(w).value(0), QStringLiteral("Bejelentkezett ügyfelek|0"));
        EXPECT_EQ(rows(w).value(2), QStringLiteral("Előjegyzett ügyfelek aránya|0"));
        // Without a brand nothing is asked.
        w->dbc_brand->SetKeyValue(QVariant());
        dialogs.clear();
        // Empties the record of sent calls, so the check below sees only what this last click
        // sends.
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(0), GetLangText(2204421, QStringLiteral("Kérem válasszon márkát!")));
        EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")).isEmpty());
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_weekly_report"), {}, QStringLiteral("interfaces")));
    // Without this check a window that never appeared would let the test pass, as the expectations
    // stand inside the handler.
    EXPECT_TRUE(shown);
}

} // namespace
