// The bar chart: what it keeps, that the chart module draws it, and how a missing module
// or function is reported.

#include "base/programmodule.h"
#include "base/formatsettings.h"
#include "controls/zbarchart.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Pixels of exactly this colour in what the chart shows.
int bcPixelsOf(QWidget *widget, QColor colour)
{
    // RGB32 has no transparency, so every pixel read back is opaque and can equal an opaque colour
    // exactly. Blended pixels, such as smoothed edges, don't match and aren't counted.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == colour)
                ++count;
    return count;
}

TEST(BarChart, KeepsWhatItShowsAndTheModuleDrawsIt)
{
    const QColor red(255, 0, 0);
    TZBarChart chart;
    chart.resize(480, 320);
    chart.SetTitle(QStringLiteral("Eredmények"));
    chart.SetLegend(false);
    // Canvas() is used from here on, so a chart that isn't drawn ends the test instead of failing
    // further down.
    ASSERT_TRUE(chart.Drawn()) << "the chart module was not found";
    ASSERT_TRUE(chart.Canvas()->inherits("QGraphicsView"));
    chart.show();
    // This zero is the baseline: red counted later can come only from the bars, not from the
    // title, axes or background.
    EXPECT_EQ(bcPixelsOf(chart.Canvas(), red), 0);

    // Set while the chart is already visible, so the new bars must reach a canvas that has been
    // shown. The second series has an invalid colour, which leaves the choice to the chart; only
    // the first is looked for by colour.
    chart.SetBars({QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("már")},
                  {{.label = QStringLiteral("Látogatók"), .values = {3, 5, 8}, .color = red},
                   {.label = QStringLiteral("Szerződések"), .values = {1, 0, 2}, .color = {}}},
                  QStringLiteral("db"));
    EXPECT_EQ(chart.Title(), QStringLiteral("Eredmények"));
    EXPECT_FALSE(chart.LegendVisible());
    EXPECT_EQ(chart.Categories(),
              (QStringList{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("már")}));
    ASSERT_EQ(chart.Sets().size(), 2);
    EXPECT_EQ(chart.Sets().at(0).values, (QList<double>{3, 5, 8}));
    EXPECT_EQ(chart.Sets().at(1).label, QStringLiteral("Szerződések"));
    EXPECT_EQ(chart.ValueTitle(), QStringLiteral("db"));
    // The red series is drawn as bars.
    EXPECT_GT(bcPixelsOf(chart.Canvas(), red), 200);

    // Emptied, the chart draws no bar; the title stays.
    chart.Clear();
    EXPECT_TRUE(chart.Sets().isEmpty());
    EXPECT_TRUE(chart.Categories().isEmpty());
    EXPECT_EQ(chart.Title(), QStringLiteral("Eredmények"));
    EXPECT_EQ(bcPixelsOf(chart.Canvas(), red), 0);
}

// The value axis shows its figures grouped in the user's separators, not as raw numbers.
TEST(BarChart, TheValueAxisShowsGroupedFigures)
{
    TZBarChart chart;
    chart.resize(480, 320);
    ASSERT_TRUE(chart.Drawn()) << "the chart module was not found";
    chart.SetBars({QStringLiteral("jan"), QStringLiteral("feb")},
                  {{.label = QStringLiteral("Forgalom"), .values = {120000, 240000}, .color = {}}}, QStringLiteral("Ft"));
    chart.show();
    auto *view = qobject_cast<QGraphicsView *>(chart.Canvas());
    ASSERT_NE(view, nullptr);
    QStringList labels;
    // items() lists the scene flat, children included, so axis labels are found however deeply
    // they are nested. Category names and titles come along too, hence the pattern below.
    for (QGraphicsItem *item : view->scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            labels << text->toPlainText();
    // The scene's plain text turns a no-break space into a blank.
    QChar group = TFormatSettings::Current().ThousandSeparator;
    if (group == QChar(0x00A0))
        group = u' ';
    // Matches one to three digits followed by at least one separator and three digits: with a
    // blank, "120 000" matches while "0" and "120000" don't. The separator is escaped because it
    // may have a meaning of its own in a pattern.
    const QRegularExpression grouped(
        QStringLiteral("^\\d{1,3}(%1\\d{3})+$").arg(QRegularExpression::escape(QString(group))));
    EXPECT_GE(labels.filter(grouped).size(), 2) << labels.join(u'|').toStdString();
    for (const QString &label : std::as_const(labels))
        EXPECT_FALSE(label.contains(QStringLiteral(".0"))) << label.toStdString();
}

TEST(ProgramModule, IsLookedForBesideTheExecutableThenInTheBuildsModulesFolder)
{
    // The order is part of the contract: the executable's own folder comes first.
    const QStringList folders = ProgramModuleFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders.at(0), QDir(QApplication::applicationDirPath()).canonicalPath());
    // cleanPath resolves the dots in the text alone, so the folder needn't exist: from
    // /b/tests/controls it gives /b/modules.
    EXPECT_EQ(folders.at(1), QDir::cleanPath(folders.at(0) + QStringLiteral("/../../modules")));
}

TEST(ProgramModule, AMissingModuleOrFunctionIsNamedInTheError)
{
    struct Case
    {
        QString module;
        const char *function;
        // Text the error must contain: the library's file name when the module can't be loaded,
        // the function's name when the module loads but lacks it.
        QString named;
    };
    const Case cases[] = {
        {QStringLiteral("qiro_no_such_module"), "Anything", QStringLiteral("libqiro_no_such_module.so")},
        {QStringLiteral(QIRO_CHARTS_MODULE), "NoSuchFunction", QStringLiteral("NoSuchFunction")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(ProgramModuleFunction(c.module, c.function, &error), nullptr) << c.function;
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
        // Asked again, the same answer (the module is tried once).
        QString again;
        EXPECT_EQ(ProgramModuleFunction(c.module, c.function, &again), nullptr);
        EXPECT_EQ(again, error);
    }
    QString error;
    // Comes after the failed lookup in the same module, so one unknown name must not stop later
    // functions from being found there.
    EXPECT_NE(ProgramModuleFunction(QStringLiteral(QIRO_CHARTS_MODULE), QIRO_CREATE_BAR_CHART_PANEL, &error),
              nullptr)
        << error.toStdString();
}

} // namespace
