// The CRM data module's sales statistics, sales plan and media costs against the
// reference server (the done demo task of three days ago is the only fact).

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"

using shelltest::CrmServerSuite;

namespace {

// Runs the CRM data module's sales reports and sales writes in a logged-in session, then checks
// the filled memory tables or the rows stored on the server. The report test relies on the demo
// facts alone, so the writing test passes the tables it fills to keepRows before it logs in.
// Values are read by row and field name, which keeps the checks independent of column order.
class CrmSales : public CrmServerSuite
{
protected:
    static QVariant cell(TZMemTable &rows, int row, const QString &field)
    {
        return rows.ValueAt(row, rows.FieldByName(field));
    }
};

TEST_F(CrmSales, TheMonthTableHasTheSelectedLinesAndTheUserTableTheUsersWithFigures)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    const QDate factDay = qiro::ClockToday().addDays(-3); // the done demo task
    // The year comes from the fact's own day, not from today: on 2 January the fact lies on 30
    // December, and the statistics must cover the year before.
    const QDate year(factDay.year(), 1, 1);
    TZMemTable months, users;
    crm->LoadSalesStatistics(&months, nullptr, 0, year.addYears(-1), year, factDay, 0, QStringLiteral("2"), 100,
                             {false, false, true, false, false, false, false, false});
    ASSERT_EQ(months.RecordCount(), 1);
    // Only the third flag is set and the row's y is 3, so y is the one-based position of the flag.
    // Below, flags two and four give two rows, the first with y 2.
    EXPECT_EQ(cell(months, 0, QStringLiteral("y")).toInt(), 3);
    EXPECT_EQ(cell(months, 0, QStringLiteral("q_%1").arg(factDay.month())).toInt(), 1);

    // The plan line sums every business line at 50 %; line 4 counts category 5 only.
    crm->LoadSalesStatistics(&months, nullptr, 0, year.addYears(-1), QDate(2026, 1, 1), factDay, 1,
                             QStringLiteral("2"), 50, {false, true, false, true, false, false, false, false});
    ASSERT_EQ(months.RecordCount(), 2);
    EXPECT_EQ(cell(months, 0, QStringLiteral("y")).toInt(), 2);
    EXPECT_EQ(cell(months, 0, QStringLiteral("q_1")).toInt(), 25); // round(5) + round(20)
    EXPECT_EQ(cell(months, 1, QStringLiteral("q_%1").arg(factDay.month())).toInt(), 0);

    // Either table may be null: the calls above fill only the months, this one only the users.
    crm->LoadSalesStatistics(nullptr, &users, 0, year.addYears(-1), year, factDay, 0, QString(), 100,
                             {true, true, true, true, true, true, true, true});
    ASSERT_EQ(users.RecordCount(), 1);
    EXPECT_EQ(cell(users, 0, QStringLiteral("usr_id")).toInt(), 2);
    EXPECT_EQ(cell(users, 0, QStringLiteral("fact")).toInt(), 1);
    EXPECT_EQ(cell(users, 0, QStringLiteral("tasktype_1")).toInt(), 1);
}

TEST_F(CrmSales, APlanAndTheUsersSharesAreWrittenAndMediaCostsListedByDate)
{
    // The plan and the share written here would list their user beside the demo's facts.
    keepRows(QStringLiteral("sales_plan"));
    keepRows(QStringLiteral("sales_usr_divide"));
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    TZMemTable shares;
    shares.FieldDefs().Add(QStringLiteral("usr_id"), ftInteger);
    shares.FieldDefs().Add(QStringLiteral("prev_year"), ftFloat);
    shares.FieldDefs().Add(QStringLiteral("quota"), ftFloat);
    shares.Open();
    // Values follow the order in which the fields were added: user 3, previous year 4, quota 25.
    // The stored row is read back as quota, then prev_fact, hence 25 and 4.
    shares.AppendRecord({3, 4.0, 25.0});
    crm->WriteSalesPlan(&shares, 2, 0, QDate(2027, 1, 1), QDate(2027, 1, 1), QDate(2026, 1, 1),
                        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The first and the last month together show that the twelve values are not shifted by a
    // column.
    EXPECT_EQ(serverRow(QStringLiteral("select q_1, q_12 from sales_plan where period like '2027%' and agazat_id = 2")),
              (QJsonArray{1, 12}));
    EXPECT_EQ(serverRow(QStringLiteral("select quota, prev_fact from sales_usr_divide where usr_id = 3 and period "
                                       "like '2027%'")),
              (QJsonArray{25, 4}));

    // An id of 0 asks for a new row, and the call puts the new id into the same variable.
    int id = 0;
    crm->WriteMediaCost(id, 3, QStringLiteral("Ajánlói program"), qiro::ClockToday().addDays(30), 50000, false);
    ASSERT_GT(id, 0);
    TZMemTable costs;
    crm->LoadMediaCosts(&costs, nullptr);
    ASSERT_EQ(costs.RecordCount(), 1) << "only the planned ones";
    EXPECT_EQ(cell(costs, 0, QStringLiteral("id")).toInt(), id);
    int again = id;
    // With the last argument true the cost is removed, so the name, date and amount can stay
    // empty. The list falls from one row to none.
    crm->WriteMediaCost(again, 3, QString(), QDate(), 0, true);
    crm->LoadMediaCosts(&costs, nullptr);
    EXPECT_EQ(costs.RecordCount(), 0);
}

} // namespace
