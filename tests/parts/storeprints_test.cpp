// The store's printed forms: where a label's lines sit for its height, which grid rows
// become labels, the package list's sort column and its location-first layout, and the
// labels laid out on the page from the rows the server gives.

#include "processlocalescope.h"

#include "base/formatsettings.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "parts/core/storelabels.h"
#include "parts/store/print/storeprints.h"
#include "rpc/memtable.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>

using namespace qiro::parts;

namespace {

std::unique_ptr<TZMemTable> table(const QStringList &fields, const QList<QVariantList> &rows)
{
    auto t = std::make_unique<TZMemTable>();
    for (const QString &f : fields)
        t->AddField(f, ftString, 100);
    t->Open();
    for (const QVariantList &r : rows)
        t->AppendRecord(r);
    return t;
}

TEST(StorePrints, LabelGeometry)
{
    struct Case
    {
        int height, spacing, barcode, number, name, location;
    } cases[] = {
        {157, 10, 21, 68, 98, 128},
        {121, 4, 9, 50, 74, 98},
        {120, 3, 7, 47, 70, 93},
        {40, 3, 7, 47, 70, 93},
    };
    for (const Case &k : cases) {
        const TLabelGeometry g = LabelGeometry(k.height);
        EXPECT_EQ(g.spacing, k.spacing) << k.height;
        EXPECT_EQ(g.barcodeTop, k.barcode) << k.height;
        EXPECT_EQ(g.numberTop, k.number) << k.height;
        EXPECT_EQ(g.nameTop, k.name) << k.height;
        EXPECT_EQ(g.locationTop, k.location) << k.height;
    }
    EXPECT_EQ(LabelHeight(1100, 7), 157);
    EXPECT_EQ(LabelHeight(1100, 0), 0);
}

TEST(StorePrints, GridRowsBecomeLabels)
{
    QList<TLabelGridRow> rows(1001,
                              TLabelGridRow{QStringLiteral("5"), QStringLiteral("2"), QString(), QString()});
    EXPECT_EQ(CollectLabelRows(rows, {true, false, false}).refusal, 1008805);
    rows.removeLast();
    const TLabelLists thousand = CollectLabelRows(rows, {true, true, false});
    EXPECT_EQ(thousand.refusal, 0);
    EXPECT_EQ(thousand.artIds.size(), 1000);

    const QList<TLabelGridRow> mixed = {
        {QStringLiteral("7"), QStringLiteral("2.6"), QString(), QStringLiteral("3")},
        {QString(), QStringLiteral("4"), QString(), QStringLiteral("3")},
        {QStringLiteral("0"), QStringLiteral("4"), QString(), QStringLiteral("3")},
        {QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("y"), QStringLiteral("4")}};
    const TLabelLists grouped = CollectLabelRows(mixed, {true, true, true});
    EXPECT_EQ(grouped.artIds, QStringList({QStringLiteral("7"), QStringLiteral("8")}));
    // A grouped row prints one label whatever its quantity; the others their rounded quantity.
    EXPECT_EQ(grouped.quantities, QStringList({QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(grouped.stockIds, QStringList({QStringLiteral("3"), QStringLiteral("4")}));
    // Without a grouped column every row prints one.
    EXPECT_EQ(CollectLabelRows(mixed, {true, false, false}).quantities,
              QStringList({QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(CollectLabelRows(mixed.mid(1, 2), {true, true, true}).refusal, 1004865);
}

TEST(StorePrints, PackageListSortAndLayout)
{
    struct Case
    {
        QVariant setting;
        int column;
    } cases[] = {{QVariant(), 0}, {QStringLiteral(""), 0}, {0, 0}, {-1, 0}, {1, 1}, {2, 2}, {5, 5}, {9, 5}};
    for (const Case &k : cases)
        EXPECT_EQ(PackageListSortColumn(k.setting), k.column) << k.setting.toString().toStdString();
    EXPECT_TRUE(PackageListItemsSql(2).last().endsWith(QStringLiteral("order by 2")));

    const auto items =
        table({QStringLiteral("art_number"), QStringLiteral("location"), QStringLiteral("artname"),
               QStringLiteral("unitname"), QStringLiteral("quantity")},
              {{QStringLiteral("W712"), QStringLiteral("B-03-11"), QStringLiteral("Olajszűrő"),
                QStringLiteral("db"), QStringLiteral("2")}});
    const auto xOf = [](qiro::report::TZBandReport &r, const QString &text) {
        for (const qiro::report::TReportItem &i : r.Items())
            if (i.text == text)
                return i.rect.x();
        return -1.0;
    };
    for (int setting : {1, 2}) {
        const auto head = table({QStringLiteral("csomag_lista"), QStringLiteral("cus_name")},
                                {{QString::number(setting), QStringLiteral("Kovács Autó Kft.")}});
        const std::unique_ptr<qiro::report::TZBandReport> report =
            BuildPackageListReport(head.get(), items.get());
        report->Prepare();
        ASSERT_GE(xOf(*report, QStringLiteral("W712")), 0);
        ASSERT_GE(xOf(*report, QStringLiteral("B-03-11")), 0);
        EXPECT_EQ(xOf(*report, QStringLiteral("B-03-11")) < xOf(*report, QStringLiteral("W712")),
                  setting == 2);
        EXPECT_GE(xOf(*report, QStringLiteral("Kovács Autó Kft.")), 0);
    }
}

TEST(StorePrints, LabelsFillTheSheetRowByRow)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 7; ++i)
        rows << QVariantList{QStringLiteral("AB%1").arg(i), QStringLiteral("AB%1").arg(i),
                             QStringLiteral("Betét"), QStringLiteral("A-0%1").arg(i)};
    const auto labels = table({QStringLiteral("barcode"), QStringLiteral("art_number"),
                               QStringLiteral("artname"), QStringLiteral("location")},
                              rows);
    // Three labels a row, two rows a page: seven labels take two pages.
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildBarcodeLabelReport(labels.get(), 3, 2);
    report->Prepare();
    EXPECT_EQ(report->PageCount(), 2);
    int pictures = 0;
    QList<double> firstRowX;
    for (const qiro::report::TReportItem &i : report->Items()) {
        if (i.kind == qiro::report::TBandElement::Picture)
            ++pictures;
        if (i.text.startsWith(QLatin1String("AB")) && i.page == 0 && firstRowX.size() < 3)
            firstRowX << i.rect.x();
    }
    EXPECT_EQ(pictures, 7);
    ASSERT_EQ(firstRowX.size(), 3);
    EXPECT_LT(firstRowX.at(0), firstRowX.at(1));
    EXPECT_LT(firstRowX.at(1), firstRowX.at(2));
}

// The labels print on the sheet the label stock comes on: its page is the sheet's size
// (A4's sides where the sheet gives none), the rows share its length, and the device is
// handed that page, fed turned when it is wider than long.
TEST(StorePrints, LabelsPrintOnTheirOwnSheetSize)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 5; ++i)
        rows << QVariantList{QStringLiteral("CD%1").arg(i), QStringLiteral("CD%1").arg(i), QStringLiteral("Szűrő"),
                             QStringLiteral("B-0%1").arg(i)};
    const auto labels = table({QStringLiteral("barcode"), QStringLiteral("art_number"), QStringLiteral("artname"),
                               QStringLiteral("location")},
                              rows);
    struct Case
    {
        QSizeF sheet, page;
        int rowsPerPage, pages;
        bool turned;
    };
    const Case cases[] = {
        {QSizeF(100, 60), QSizeF(100, 60), 2, 3, true},
        {QSizeF(70, 148), QSizeF(70, 148), 4, 2, false},
        {QSizeF(0, 0), QSizeF(210, 297), 8, 1, false},
        {QSizeF(105, 0), QSizeF(105, 297), 8, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheet.width() << "x" << c.sheet.height());
        const std::unique_ptr<qiro::report::TZBandReport> report =
            BuildBarcodeLabelReport(labels.get(), 1, c.rowsPerPage, c.sheet);
        report->Prepare();
        EXPECT_EQ(report->PageCount(), c.pages);
        EXPECT_NEAR(report->PageSize().width(), qiro::report::MmToUnits(c.page.width()), 0.01);
        EXPECT_NEAR(report->PageSize().height(), qiro::report::MmToUnits(c.page.height()), 0.01);
        const QPageLayout device = report->DevicePageLayout();
        const QSizeF fed = device.pageSize().size(QPageSize::Millimeter);
        EXPECT_NEAR(fed.width(), c.turned ? c.page.height() : c.page.width(), 0.1);
        EXPECT_NEAR(fed.height(), c.turned ? c.page.width() : c.page.height(), 0.1);
        EXPECT_EQ(device.orientation() == QPageLayout::Landscape, c.turned);
        // Every label lies on its page; the rows of a page share its length.
        QList<double> tops;
        for (const qiro::report::TReportItem &i : report->Items()) {
            EXPECT_LE(i.rect.right(), report->PageSize().width() + 0.5) << i.text.toStdString();
            EXPECT_LE(i.rect.bottom(), report->PageSize().height() + 0.5) << i.text.toStdString();
            if (i.page == 0 && i.text.startsWith(QLatin1String("CD")))
                tops << i.rect.top();
        }
        ASSERT_EQ(tops.size(), std::min(c.rowsPerPage, 5));
        if (tops.size() > 1) {
            EXPECT_NEAR(tops.at(1) - tops.at(0), int(report->PageSize().height()) / c.rowsPerPage, 1.0);
        }
    }
}

} // namespace

// A print follows the session's formats, never the machine's locale: the exchange part's
// return tag shows its voucher's day and its fee as the session writes them on a machine
// of each locale the program runs under.
TEST(StorePrints, TheReturnTagReadsTheSameOnEveryMachine)
{
    const TFormatSettings saved = TFormatSettings::Current();
    TFormatSettings::SetCurrent(TFormatSettings{});
    const auto restore = qScopeGuard([&saved] { TFormatSettings::SetCurrent(saved); });
    for (const char *machine : qiro::test::kMachineLocales) {
        SCOPED_TRACE(machine);
        const qiro::test::ProcessLocaleScope locale(machine);
        ASSERT_TRUE(locale.ok()) << "the machine lacks " << machine;
        const std::unique_ptr<qiro::report::TZBandReport> report =
            BuildReturnTagReport(QDate(2026, 3, 5), QStringLiteral("BV-2026/000017"), QStringLiteral("SZ-2026/000042"),
                                 QStringLiteral("W712"), QStringLiteral("Olajszűrő"), QStringLiteral("EC-17"), 12345.5);
        report->Prepare();
        QStringList texts;
        for (const qiro::report::TReportItem &i : report->Items())
            texts << QString(i.text).replace(QChar(0x00A0), u' ');
        EXPECT_TRUE(texts.contains(QStringLiteral("2026.03.05."))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [](const QString &t) { return t.startsWith(QStringLiteral("12 345,50")); }))
            << texts.join(u'|').toStdString();
    }
}
