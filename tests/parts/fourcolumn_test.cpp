// The four-column stock list: a header line per article group, four articles a line,
// the next group from the first slot again, and what a line prints for a zero price or
// stock.

#include "base/clock.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "documents/report/bandreport.h"
#include "parts/core/fourcolumn.h"
#include "parts/store/print/fourcolumnlist.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qiro::parts;

namespace {

QList<TFourColumnRow> group(const QString &name, int count, double price = 100, double q = 1)
{
    QList<TFourColumnRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({name, name + QString::number(i), price, q});
    return rows;
}

TEST(FourColumnList, PacksFourToALineUnderEachGroup)
{
    const QList<TFourColumnLine> lines =
        PackFourColumns(group(QStringLiteral("FEK"), 4) + group(QStringLiteral("SZU"), 5));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.at(0).isHeader());
    EXPECT_EQ(lines.at(0).art[0], QStringLiteral("FEK"));
    EXPECT_EQ(lines.at(1).art[3], QStringLiteral("FEK4"));
    EXPECT_TRUE(lines.at(2).isHeader());
    EXPECT_EQ(lines.at(3).art[0], QStringLiteral("SZU1"));
    // The fifth article alone in slot 1 of a second line.
    EXPECT_EQ(lines.at(4).art[0], QStringLiteral("SZU5"));
    EXPECT_TRUE(lines.at(4).art[1].isEmpty());
    EXPECT_EQ(lines.at(4).q[0], 1);
    EXPECT_TRUE(PackFourColumns({}).isEmpty());
}

TEST(FourColumnList, ZeroPriceOrStockIsLeftBlank)
{
    QList<TFourColumnRow> rows = {{QStringLiteral("OLAJ"), QStringLiteral("G052"), 0, 3},
                                  {QStringLiteral("OLAJ"), QStringLiteral("G053"), 2500, 0}};
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildFourColumnReport(PackFourColumns(rows));
    report->Prepare();
    QStringList texts;
    for (const qiro::report::TReportItem &i : report->Items())
        texts << i.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("G052")));
    EXPECT_TRUE(texts.contains(QStringLiteral("G053")));
    // The price and the stock in the session's number format, the day in its date format,
    // whatever the machine's locale.
    EXPECT_EQ(texts.count(qiro::AmountText(2500, 2)), 1) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.count(qiro::AmountText(3, 2)), 1) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Nyomtatás dátuma ") + qiro::ShortDateText(qiro::ClockToday())))
        << texts.join(u'|').toStdString();
    // No zero printed for the missing price and stock.
    EXPECT_TRUE(texts.filter(QRegularExpression(QStringLiteral("^0[.,]00$"))).isEmpty())
        << texts.join(u'|').toStdString();
    // An empty result prints the page header alone.
    const std::unique_ptr<qiro::report::TZBandReport> empty = BuildFourColumnReport({});
    empty->Prepare();
    EXPECT_EQ(empty->PageCount(), 1);
}

} // namespace
