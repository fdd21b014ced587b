#pragma once
// Our band-report engine. A report asks its data source for one band at a time (the
// need-data callback fills a band: height, colour, a new-page flag and positioned
// elements) and stacks the bands on A4 pages inside the margins. The pages are
// recorded once, one QPicture per page, and then played to the preview, a printer
// (QPrinter, through CUPS) and PDF (QPdfWriter) at their own resolutions. Beside the
// pictures the report keeps the list of what it drew with page positions, which the
// exporters and the tests read.
//
// The pages are laid out before anything is drawn: every band is asked for first and
// given its page, then the bands are drawn. So the number of pages is known while the
// first page is recorded, and a text may name it: PageTotalToken in a text element
// becomes the report's page count wherever it is drawn.
//
// Layouts in millimetres reach the page's foot up to a fraction of a unit: a band
// that overshoots the printable height by less than half a unit still fits.
//
// Faulty input never hangs or crashes the report: negative sizes count as 0, a band
// taller than a page is drawn clipped on a page of its own, and the report stops
// after MaxPages pages or MaxBands bands; each such case leaves a warning (and a log
// line).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPicture>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPagedPaintDevice;

namespace qiro::report {

// Stands in a text element for the total number of pages of the report.
inline const QString PageTotalToken = QStringLiteral("\u001Fpages\u001F");

struct TBandElement
{
    enum Kind
    {
        Text,
        Line,
        Picture,
        RichText
    };
    Kind kind = Text;
    QRect rect; // relative to the band's top-left corner, in units
    // Text: drawn line by line from the top of rect, clipped to it.
    QString text;
    QFont font;
    QColor textColor = Qt::black;
    int alignment = 0; // 0 left, 1 right, 2 centred
    QColor background = Qt::transparent;
    // Frame sides, drawn inside rect.
    int frameWidth = 0;
    bool frameTop = false, frameBottom = false, frameLeft = false, frameRight = false;
    QColor frameColor = Qt::black;
    // Line: from the top-left corner, horizontal or vertical, penWidth thick.
    int penWidth = 1;
    bool horizontal = true;
    // Picture: stretched into rect.
    QImage picture;
    // Rich text: its RTF source.
    std::shared_ptr<const QByteArray> rtf;
};

// A text element in the lists' font (Liberation Sans) at the size given.
TBandElement TextElement(const QRect &rect, const QString &text, int points = 8, bool bold = false, int alignment = 0);

struct TBand
{
    int height = 0;
    QColor color = Qt::white;
    bool forceNewPage = false;
    // A head band (a list's column captions): drawn again at the top of every later
    // page, under the page header, until another such band takes its place.
    bool repeatOnNewPage = false;
    QList<TBandElement> elements;
};

// One drawn element as the report placed it.
struct TReportItem
{
    int page = 0; // 0-based
    TBandElement::Kind kind = TBandElement::Text;
    QRectF rect; // page units (the page's top-left corner is 0,0)
    QString text;
};

class TZBandReport
{
public:
    TZBandReport();
    ~TZBandReport();
    TZBandReport(const TZBandReport &) = delete;
    TZBandReport &operator=(const TZBandReport &) = delete;

    // Fills the band and returns true while there are bands.
    std::function<bool(TBand &band)> NeedData;
    std::function<void()> BeforePrint;
    // After each print or export run; the report's Tag tells the run.
    std::function<void()> AfterPrint;

    // A band drawn at the top of every page above the others, filled knowing the
    // page (0-based) and the page count; its height is the same on every page.
    std::function<void(TBand &band, int page, int pageCount)> PageHeader;

    int Tag = 0;
    // The name a print job carries on the printer's queue.
    QString Title;
    bool PrintIfEmpty = true;
    int MaxPages = 5000;
    int MaxBands = 1000000;
    // Page set-up: A4 portrait with the engine's margins unless set.
    bool Landscape = false;
    std::optional<QMarginsF> MarginsMm;
    // A page of its own size (labels), width and height as the page lies; Landscape
    // then only tells the device which way to feed it.
    std::optional<QSizeF> PageSizeMm;
    // Printed on both sides of the sheet (a document with a back page); otherwise the
    // printer's own setting stays.
    bool Duplex = false;
    // Label sheets: the printable width split into columns with a space between them;
    // bands fill a column downwards, then the next one, then the next page.
    int Columns = 1;
    double ColumnSpaceMm = 0;
    // The pages a print (and a PDF) takes, counted from 1; 0 means from the first or to
    // the last page. A caller printing a range sets them for that print only.
    int FromPage = 0;
    int ToPage = 0;

    // The page for printers and PDF writers: A4 or the page of its own size.
    QPageLayout DevicePageLayout() const;

    // The page and its printable area in units, by the page set-up.
    QSizeF PageSize() const;
    QRectF PrintableRect() const;

    // Records the pages (once; Invalidate makes the next use record them again).
    void Prepare();
    void Invalidate();
    bool Prepared() const { return m_prepared; }

    int PageCount() const;
    const QPicture &Page(int index) const;
    const QList<TReportItem> &Items() const { return m_items; }
    const QStringList &Warnings() const { return m_warnings; }

    // Plays the page with the painter's unit being one layout unit.
    void RenderPage(QPainter &painter, int index) const;
    // The page as an image, zoom 1 being 96 dots per inch.
    QImage PageImage(int index, double zoom) const;

    // Prints every page (recording them first when needed); error gets the reason on
    // failure. AfterPrint runs after the attempt.
    bool Print(QPagedPaintDevice &device, int deviceDpi, QString *error = nullptr);
    bool ExportPdf(const QString &fileName, QString *error = nullptr);

private:
    void warn(const QString &text);
    void drawBand(QPainter &painter, const TBand &band, const QPointF &origin, const QRectF &clip, int page,
                  int pageCount);
    void drawElement(QPainter &painter, const TBandElement &e, const QPointF &origin, const QRectF &bandClip, int page,
                     int pageCount);

    bool m_prepared = false;
    QList<QPicture> m_pages;
    QList<TReportItem> m_items;
    QStringList m_warnings;
};

// Feeds a report from bands made beforehand, from the first again on every run.
void SetReportBands(TZBandReport &report, QList<TBand> bands);

} // namespace qiro::report
