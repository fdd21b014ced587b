// The media efficiency report against the reference server: the costs per medium and
// month with the negotiations, test drives (counted in the negotiation's month) and
// contracts the medium brought, a cost series per cost row, and the results chart of
// all negotiations.

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbarchart.h"
#include "controls/zdateintervaledit.h"
#include "controls/zgrid.h"
#include "crm/mediareport.h"
#include "rpc/memtable.h"

#include <QTest>

using shelltest::CrmServerSuite;

namespace {

class MediaReport : public CrmServerSuite
{
protected:
    struct Row
    {
        QString name, month;
        double cost;
        int visitors, drives, contracts;
    };
    static QString month(int back)
    {
        return qiro::ClockToday().addMonths(-back).toString(QStringLiteral("yyyy.MM"));
    }
    QList<Row> rows(TZMemTable *t) const
    {
        QList<Row> out;
        for (int r = 0; r < t->RecordCount(); ++r) {
            const auto v = [&](const char *f) { return t->ValueAt(r, t->FieldByName(QString::fromLatin1(f))); };
            out << Row{v("data_str").toString(), v("dd").toString(), v("cost").toDouble(), v("visitors").toInt(),
                       v("testdrive").toInt(), v("contracts").toInt()};
        }
        return out;
    }
    static const Row *find(const QList<Row> &rows, const QString &name, const QString &month)
    {
        for (const Row &r : rows)
            if (r.name == name && r.month == month)
                return &r;
        return nullptr;
    }
};

TEST_F(MediaReport, SetsEachMediumsCostsAgainstWhatItBroughtMonthByMonth)
{
    login();
    Tmedia_report_frm window;
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.cost_date->SetIntervalType(itPrev365Day);
    const QList<Row> got = rows(window.m_cost());
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(window.tv->RowCount(), got.size());

    // Internet two months back: a cost and one negotiation whose test drive took place
    // a month later but counts here.
    const Row *internet = find(got, QStringLiteral("Internet"), month(2));
    ASSERT_TRUE(internet);
    EXPECT_EQ(internet->cost, 120000);
    EXPECT_EQ(internet->visitors, 1);
    EXPECT_EQ(internet->drives, 1);
    // Last month: a negotiation with a drive, and the own site's contract; no cost.
    const Row *internetLast = find(got, QStringLiteral("Internet"), month(1));
    ASSERT_TRUE(internetLast);
    EXPECT_EQ(internetLast->cost, 0);
    EXPECT_EQ(internetLast->visitors, 1);
    EXPECT_EQ(internetLast->drives, 1);
    EXPECT_EQ(internetLast->contracts, 1);
    // The newspaper's second link is deleted: last month only its cost.
    const Row *paper = find(got, QStringLiteral("Újsághirdetés"), month(1));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->cost, 240000);
    EXPECT_EQ(paper->visitors, 0);

    // One cost series entry per cost row.
    ASSERT_TRUE(window.cost_chart->Drawn());
    EXPECT_EQ(window.cost_chart->Sets().size(), got.size());
    // The results count every negotiation of last month, linked or not (the three of the
    // media demo, beside any other demo negotiation that falls into that month), and only
    // the live test drives.
    const QDate lastMonth = qiro::ClockToday().addMonths(-1);
    const int otherNegotiations =
        serverRow(QStringLiteral("select count(*) from ncar_bid where bid_id not in (3, 4, 5) and "
                                 "substr(create_date, 1, 7) = '%1'")
                      .arg(lastMonth.toString(QStringLiteral("yyyy-MM"))))
            .at(0)
            .toInt();
    ASSERT_EQ(window.event_chart->Sets().size(), 3);
    const TZMemTable *events = window.m_chart_event();
    int last = -1;
    for (int r = 0; r < events->RecordCount(); ++r)
        if (events->ValueAt(r, events->FieldByName(QStringLiteral("dd"))).toString() == month(1))
            last = r;
    ASSERT_GE(last, 0);
    EXPECT_EQ(events->ValueAt(last, events->FieldByName(QStringLiteral("visitors"))).toInt(), 3 + otherNegotiations);
    EXPECT_EQ(events->ValueAt(last, events->FieldByName(QStringLiteral("testdrive"))).toInt(), 1);

    // A period without data leaves the grid and the cost chart empty.
    window.cost_date->SetFromDate(qiro::ToDateTime(QDate(2001, 1, 1)));
    window.cost_date->SetToDate(qiro::ToDateTime(QDate(2001, 12, 31)));
    window.re_fresh();
    EXPECT_EQ(window.tv->RowCount(), 0);
    EXPECT_TRUE(window.cost_chart->Sets().isEmpty());
}

} // namespace
