// The band-report engine: measuring arithmetic with fixed metrics, pagination of
// bands, faulty bands, the PDF it writes (text positions read back with pdftotext),
// the rich-text reader and QR bitmaps.

#include "documentstestsupport.h"

#include "documents/report/bandreport.h"
#include "documents/report/qrbitmap.h"
#include "documents/report/reportexport.h"
#include "documents/report/reportunits.h"
#include "documents/report/rtfreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cmath>

using namespace qiro::report;
using doctest::FixedMeasurer;
using doctest::MeasurerScope;

namespace {

// A report over a list of bands.
struct BandSource
{
    QList<TBand> bands;
    int next = 0;
    int calls = 0;
    void attach(TZBandReport &r)
    {
        r.BeforePrint = [this] { next = 0; };
        r.NeedData = [this](TBand &b) {
            ++calls;
            if (next >= bands.size())
                return false;
            b = bands.at(next++);
            return true;
        };
    }
};

TBand textBand(int height, const QString &text, int left = 0, bool newPage = false)
{
    TBand b;
    b.height = height;
    b.forceNewPage = newPage;
    TBandElement e;
    e.kind = TBandElement::Text;
    e.rect = QRect(left, 0, 300, height);
    e.text = text;
    e.font = QFont(QStringLiteral("Liberation Sans"));
    e.font.setPointSize(10);
    b.elements << e;
    return b;
}

} // namespace

TEST(TextMeasureTest, BlockHeightWidestLineAndWrapUseTheMeasurer)
{
    const FixedMeasurer m(16, 7);
    const QFont f;
    EXPECT_EQ(TextBlockHeight(m, f, QStringLiteral("one")), 16);
    EXPECT_EQ(TextBlockHeight(m, f, QStringLiteral("one\r\ntwo\nthree")), 48);
    EXPECT_EQ(WidestLineWidth(m, f, QStringLiteral("ab\nabcd\nabc")), 28);
    struct Case
    {
        QString text;
        int width;
        QString wrapped;
        int height;
    } cases[] = {
        {QStringLiteral("aaa bbb ccc"), 49, QStringLiteral("aaa bbb\nccc"), 32},
        {QStringLiteral("aaa bbb ccc"), 21, QStringLiteral("aaa\nbbb\nccc"), 48},
        {QStringLiteral("abcdefghij"), 28, QStringLiteral("abcd\nefgh\nij"), 48},
        {QStringLiteral("x\ny"), 100, QStringLiteral("x\ny"), 32},
    };
    for (const Case &c : cases) {
        QString wrapped;
        int height = 0;
        WrapLabelText(m, f, c.text, c.width, wrapped, height);
        EXPECT_EQ(wrapped, c.wrapped) << c.text.toStdString();
        EXPECT_EQ(height, c.height) << c.text.toStdString();
    }
}

TEST(BandReportTest, BandsFillPagesAndBreakWhereTheyNoLongerFitOrAsk)
{
    const double body = PrintableRectUnits().height();
    TZBandReport report;
    BandSource source;
    // 10 bands of 100 fill the first page's 1084 units; the 11th starts page 2; a
    // forced break starts page 3; a forced break on an empty page adds none.
    for (int i = 0; i < 11; ++i)
        source.bands << textBand(100, QStringLiteral("row%1").arg(i));
    source.bands << textBand(50, QStringLiteral("forced"), 0, true);
    source.attach(report);
    report.Prepare();
    ASSERT_GT(body, 1000);
    ASSERT_LT(body, 1100);
    EXPECT_EQ(report.PageCount(), 3);
    ASSERT_EQ(report.Items().size(), 12);
    EXPECT_EQ(report.Items().at(9).page, 0);
    EXPECT_EQ(report.Items().at(10).page, 1);
    EXPECT_NEAR(report.Items().at(10).rect.top(), PrintableRectUnits().top(), 0.01);
    EXPECT_EQ(report.Items().at(11).page, 2);
    EXPECT_NEAR(report.Items().at(1).rect.top(), PrintableRectUnits().top() + 100, 0.01);
    EXPECT_TRUE(report.Warnings().isEmpty());
    // Recorded once: a second use does not ask for data again.
    const int calls = source.calls;
    report.Prepare();
    EXPECT_EQ(source.calls, calls);
}

TEST(BandReportTest, ColumnsFillDownwardsThenAcrossThenTheNextPage)
{
    // A 100 x 100 mm sheet without margins, two columns 10 mm apart (45 mm wide each):
    // bands of 40 mm, the third ending exactly at the foot (a millimetre layout that
    // rounds to units a little over the page) still fits.
    TZBandReport report;
    report.PageSizeMm = QSizeF(100, 100);
    report.MarginsMm = QMarginsF(0, 0, 0, 0);
    report.Columns = 2;
    report.ColumnSpaceMm = 10;
    const int band40 = int(std::lround(MmToUnits(40)));
    const int band20 = int(std::lround(MmToUnits(100)) - 2 * band40);
    BandSource source;
    for (int i = 0; i < 7; ++i)
        source.bands << textBand(i % 3 == 2 ? band20 : band40, QStringLiteral("label%1").arg(i));
    source.bands << textBand(band40, QStringLiteral("forced"), 0, true);
    source.attach(report);
    report.Prepare();
    ASSERT_EQ(report.Items().size(), 8);
    EXPECT_GT(band20 + 2 * band40, MmToUnits(100));
    struct Expected
    {
        int page;
        double leftMm, topMm;
    };
    const Expected expected[] = {{0, 0, 0},  {0, 0, 40}, {0, 0, 80}, {0, 55, 0},
                                 {0, 55, 40}, {0, 55, 80}, {1, 0, 0}, {2, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        const TReportItem &item = report.Items().at(i);
        EXPECT_EQ(item.page, expected[i].page) << i;
        EXPECT_NEAR(item.rect.left(), MmToUnits(expected[i].leftMm), 0.01) << i;
        EXPECT_NEAR(item.rect.top(), std::lround(MmToUnits(expected[i].topMm)), 1.0) << i;
    }
    EXPECT_EQ(report.PageCount(), 3);
    EXPECT_TRUE(report.Warnings().isEmpty()) << report.Warnings().join(u'|').toStdString();
}

TEST(BandReportTest, FaultyBandsAreDrawnWithWhatCanBeDrawnAndTheReportEnds)
{
    TZBandReport report;
    BandSource source;
    TBand negative = textBand(-40, QStringLiteral("neg"));
    negative.elements[0].rect = QRect(0, 0, -10, -5);
    source.bands << negative << textBand(3000, QStringLiteral("tall")) << textBand(20, QStringLiteral("after"));
    source.attach(report);
    report.Prepare();
    EXPECT_EQ(report.PageCount(), 2);
    EXPECT_EQ(report.Warnings().size(), 3) << report.Warnings().join(u'|').toStdString();
    // A source that never ends stops at the page limit.
    TZBandReport endless;
    endless.MaxPages = 5;
    endless.NeedData = [](TBand &b) {
        b = textBand(500, QStringLiteral("again"));
        return true;
    };
    endless.Prepare();
    EXPECT_EQ(endless.PageCount(), 5);
    EXPECT_TRUE(endless.Warnings().last().contains(QStringLiteral("stopped")));
    // No band at all still prints one empty page.
    TZBandReport empty;
    empty.NeedData = [](TBand &) { return false; };
    empty.Prepare();
    EXPECT_EQ(empty.PageCount(), 1);
}

TEST(BandReportTest, PageTotalIsKnownOnEveryPageAndTheEngineBreaksCount)
{
    TZBandReport report;
    BandSource source;
    // 12 bands of 100: the engine breaks after 10, so the total is 2 on both pages.
    for (int i = 0; i < 12; ++i)
        source.bands << textBand(100, QStringLiteral("%1 / ").arg(i) + PageTotalToken);
    source.attach(report);
    report.Prepare();
    ASSERT_EQ(report.PageCount(), 2);
    ASSERT_EQ(report.Items().size(), 12);
    EXPECT_EQ(report.Items().first().text, QStringLiteral("0 / 2"));
    EXPECT_EQ(report.Items().last().text, QStringLiteral("11 / 2"));
    EXPECT_EQ(report.Items().last().page, 1);
    // A source of bands that take no room ends at the band limit, not never.
    TZBandReport flat;
    flat.MaxBands = 50;
    flat.NeedData = [](TBand &b) {
        b.height = 0;
        return true;
    };
    flat.Prepare();
    EXPECT_EQ(flat.PageCount(), 1);
    EXPECT_TRUE(flat.Warnings().last().contains(QStringLiteral("50 bands")));
}

TEST(BandReportTest, AFramedTextLongerThanItsBoxIsCutAtTheBox)
{
    // Layout texts do not grow: a label's box is its size on paper, frame and all, and
    // what does not fit is cut there (the row engine wraps texts that may be long).
    TZBandReport report;
    BandSource source;
    TBand band = textBand(30, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 10);
    TBandElement &e = band.elements[0];
    e.rect = QRect(10, 5, 80, 20);
    e.frameWidth = 1;
    e.frameTop = e.frameBottom = e.frameLeft = e.frameRight = true;
    source.bands << band;
    source.attach(report);
    report.Prepare();
    const QImage page = report.PageImage(0, 1.0);
    const QPointF origin = PrintableRectUnits().topLeft();
    auto darkIn = [&](const QRect &r) {
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    const int ox = int(std::lround(origin.x())), oy = int(std::lround(origin.y()));
    EXPECT_GT(darkIn(QRect(ox + 12, oy + 8, 74, 14)), 20);              // the text inside the frame
    EXPECT_GT(darkIn(QRect(ox + 10, oy + 5, 80, 1)), 60);               // the frame's top side
    EXPECT_EQ(darkIn(QRect(ox + 92, oy + 5, 300, 20)), 0);              // nothing past the box
    EXPECT_EQ(report.Items().first().text, band.elements.first().text); // the whole text is kept
}

TEST(BandReportTest, PdfTextLandsWhereTheBandsPutIt)
{
    QTemporaryDir dir;
    TZBandReport report;
    BandSource source;
    source.bands << textBand(40, QStringLiteral("Alpha")) << textBand(40, QStringLiteral("Beta"), 200);
    source.bands << textBand(20, QStringLiteral("Gamma"), 0, true);
    source.attach(report);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf));
    const QList<doctest::PdfWord> words = doctest::PdfWords(pdf);
    const auto *alpha = doctest::FindWord(words, QStringLiteral("Alpha"));
    const auto *beta = doctest::FindWord(words, QStringLiteral("Beta"));
    const auto *gamma = doctest::FindWord(words, QStringLiteral("Gamma"));
    ASSERT_TRUE(alpha && beta && gamma) << words.size();
    // Units are 1/96 inch, PDF points 1/72: a unit is 0.75 point.
    const QRectF body = PrintableRectUnits();
    EXPECT_NEAR(alpha->box.left(), body.left() * 0.75, 1.5);
    EXPECT_NEAR(beta->box.left(), (body.left() + 200) * 0.75, 1.5);
    EXPECT_NEAR(beta->box.top() - alpha->box.top(), 40 * 0.75, 1.0);
    EXPECT_EQ(alpha->page, 0);
    EXPECT_EQ(gamma->page, 1);
    // A 10-point face is about 10 points high in the PDF whatever the device.
    EXPECT_NEAR(alpha->box.height(), 11.5, 2.0);
}

TEST(BandReportTest, ExportsWriteTheTextsOfThePages)
{
    QTemporaryDir dir;
    TZBandReport report;
    BandSource source;
    source.bands << textBand(20, QStringLiteral("Első <sor>")) << textBand(20, QStringLiteral("Második"));
    source.attach(report);
    ASSERT_TRUE(ExportReportHtml(report, dir.filePath(QStringLiteral("a.html"))));
    ASSERT_TRUE(ExportReportXls(report, dir.filePath(QStringLiteral("a.xls"))));
    ASSERT_TRUE(ExportReportXml(report, dir.filePath(QStringLiteral("a.xml"))));
    auto read = [&](const char *name) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    EXPECT_TRUE(read("a.html").contains(QStringLiteral("Első &lt;sor&gt;")));
    EXPECT_TRUE(read("a.xls").contains(QStringLiteral("<Data ss:Type=\"String\">Második</Data>")));
    EXPECT_TRUE(read("a.xml").contains(QStringLiteral("pages=\"1\"")));
    EXPECT_FALSE(ExportReportXml(report, dir.filePath(QStringLiteral("missing/folder/a.xml"))));
}

TEST(RtfReaderTest, ReadsTextFormatsAndStopsAtAnUnbalancedBrace)
{
    struct Case
    {
        QByteArray rtf;
        QString text;
        bool complete;
    } cases[] = {
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Hello \b world\b0\par Second})", QStringLiteral("Hello world\nSecond"), true},
        {R"({\rtf1 caf\'e9 \u337?r\'e1 {\*\unknowndest hidden} \foo visible})", QString::fromUtf8("café őrá  visible"), true},
        {R"({\rtf1 one}} two)", QStringLiteral("one"), false},
        {R"({\rtf1 {\b open group never closed)", QStringLiteral("open group never closed"), true},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 red\tab x})", QStringLiteral("red\tx"), true},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        const TRtfReadResult r = ReadRtfIntoDocument(c.rtf, doc);
        EXPECT_EQ(doc.toPlainText(), c.text) << c.rtf.constData();
        EXPECT_EQ(r.complete, c.complete) << c.rtf.constData();
    }
    QTextDocument doc;
    ReadRtfIntoDocument(R"({\rtf1{\colortbl;\red255\green0\blue0;}\qc\cf1\b Red})", doc);
    const QTextBlock block = doc.firstBlock();
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat f = block.begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
}

TEST(QrBitmapTest, OnePixelPerModuleWithTheQuietZone)
{
    const QImage a = MakeQRBitmap(QStringLiteral("HELLO"), 0, 4);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.width(), 21 + 8); // version 1 is 21 modules
    EXPECT_EQ(a.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(a.pixel(4, 4), qRgb(0, 0, 0)); // finder pattern corner
    EXPECT_EQ(MakeQRBitmap(QStringLiteral("HELLO"), 0, 200).width(), 21 + 8); // out of range: 4
    EXPECT_EQ(MakeQRBitmap(QStringLiteral("HELLO"), 0, 0).width(), 21);
    EXPECT_TRUE(MakeQRBitmap(QString(), 0, 4).isNull());
    EXPECT_TRUE(MakeQRBitmap(QStringLiteral("12AB"), 1, 4).isNull()); // not numeric
    EXPECT_FALSE(MakeQRBitmap(QStringLiteral("12345"), 1, 4).isNull());
}
