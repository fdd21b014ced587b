/*
 * Lays out the bands of a report on pages, records each page as a picture and plays the pictures
 * back on a screen image, a paged device or a PDF. Prepare does the work in two passes: it pulls
 * bands through NeedData and gives each a page, column and height, then draws them once the page
 * count is known. Print and ExportPdf call Prepare themselves, while Page, PageCount, RenderPage
 * and PageImage read whatever the last Prepare left. The result is kept until Invalidate, so a
 * change to the report needs that call before it shows.
 */
#include "documents/report/bandreport.h"

#include "base/logger.h"
#include "documents/report/reportunits.h"
#include "documents/report/rtfreader.h"
#include "documents/report/textmeasure.h"

#include <algorithm>
#include <memory>
#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QFileInfo>
#include <QTextDocument>

#include <cmath>

namespace qiro::report {

namespace {

QRect bandNonNegative(QRect r)
{
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

// Draws the sides as filled strips inside the rectangle, because a pen stroke would lie half
// outside it and be cut by the clip. The thickness is capped at the smaller side: a frame of 5 on
// an element 3 units high is drawn 3 thick. A negative width counts by its absolute value.
void bandDrawFrame(QPainter &p, const QRectF &r, const TBandElement &e)
{
    const int w = std::abs(e.frameWidth);
    if (w == 0 || !(e.frameTop || e.frameBottom || e.frameLeft || e.frameRight))
        return;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(e.frameColor);
    const double fw = std::min<double>(w, std::min(r.width(), r.height()));
    if (e.frameTop)
        p.drawRect(QRectF(r.left(), r.top(), r.width(), fw));
    if (e.frameBottom)
        p.drawRect(QRectF(r.left(), r.bottom() - fw, r.width(), fw));
    if (e.frameLeft)
        p.drawRect(QRectF(r.left(), r.top(), fw, r.height()));
    if (e.frameRight)
        p.drawRect(QRectF(r.right() - fw, r.top(), fw, r.height()));
    p.restore();
}

} // namespace

TZBandReport::TZBandReport() = default;
TZBandReport::~TZBandReport() = default;

void TZBandReport::warn(const QString &text)
{
    m_warnings << text;
    if (Logger)
        Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("TZBandReport"), text);
}

// The old pages stay readable until the next Prepare clears them.
void TZBandReport::Invalidate()
{
    m_prepared = false;
}

int TZBandReport::PageCount() const
{
    return int(m_pages.size());
}

// The index must lie within PageCount, as at() does no recovery; RenderPage is the call that
// tolerates a wrong index.
const QPicture &TZBandReport::Page(int index) const
{
    return m_pages.at(index);
}

QSizeF TZBandReport::PageSize() const
{
    // An explicit size in millimetres is taken as it stands, so Landscape has no effect on it.
    if (PageSizeMm)
        return QSizeF(MmToUnits(PageSizeMm->width()), MmToUnits(PageSizeMm->height()));
    const QSizeF page = PageSizeUnits();
    return Landscape ? page.transposed() : page;
}

QPageLayout TZBandReport::DevicePageLayout() const
{
    if (!PageSizeMm)
        return QPageLayout(QPageSize(QPageSize::A4), Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    // The device's size is given upright; a page wider than long is fed turned.
    const QSizeF mm = *PageSizeMm;
    // A page of 297 x 210 mm becomes an upright 210 x 297 mm size with landscape orientation,
    // which gives the device the same extent as PageSize.
    const bool wide = mm.width() > mm.height();
    const QSizeF upright = wide ? mm.transposed() : mm;
    // ExactMatch keeps an unusual size as given; Qt's default matching could replace it by a
    // standard size close to it.
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QRectF TZBandReport::PrintableRect() const
{
    // The ready-made rectangle holds for the upright default page alone. Any own margins, size or
    // orientation makes it necessary to derive the rectangle from PageSize, where margins wider
    // than the page give an extent of 0 instead of a negative one.
    if (!MarginsMm && !Landscape && !PageSizeMm)
        return PrintableRectUnits();
    const QSizeF page = PageSize();
    const QMarginsF mm = MarginsMm.value_or(QMarginsF(MarginLeftMm, MarginTopMm, MarginRightMm, MarginBottomMm));
    const double left = MmToUnits(mm.left());
    const double top = MmToUnits(mm.top());
    return QRectF(left, top, std::max(0.0, page.width() - left - MmToUnits(mm.right())),
                  std::max(0.0, page.height() - top - MmToUnits(mm.bottom())));
}

void TZBandReport::Prepare()
{
    // BeforePrint and NeedData run once per preparation, not once per output, so printing a
    // prepared report again replays the same pages.
    if (m_prepared)
        return;
    m_pages.clear();
    m_items.clear();
    m_warnings.clear();
    if (BeforePrint)
        BeforePrint();
    const QRectF printable = PrintableRect();
    double headerHeight = 0;
    if (PageHeader) {
        TBand probe;
        PageHeader(probe, 0, 1);
        headerHeight = std::clamp<double>(probe.height, 0, printable.height());
    }
    const QRectF body(printable.left(), printable.top() + headerHeight, printable.width(),
                      printable.height() - headerHeight);

    // First pass: every band and the page, column and position it takes.
    struct Placed
    {
        TBand band;
        int page = 0;
        double x = 0;
        double y = 0;
    };
    QList<Placed> placed;
    int pages = 0;
    double y = 0;
    const int columns = std::max(1, Columns);
    const double columnSpace = columns > 1 ? std::max(0.0, MmToUnits(ColumnSpaceMm)) : 0.0;
    // With a body 1000 wide, 3 columns and a space of 20, each column is (1000 - 40) / 3 = 320
    // wide and they start at 0, 340 and 680.
    const double columnWidth = std::max(0.0, (body.width() - (columns - 1) * columnSpace) / columns);
    int column = 0;
    // Rounding of millimetre layouts to units, not a real overflow.
    constexpr double fitTolerance = 0.5;
    std::optional<TBand> repeated;
    while (NeedData) {
        // Repeated bands are entries of the list too and count towards this limit, which also ends
        // a NeedData that never returns false.
        if (placed.size() >= MaxBands) {
            warn(QStringLiteral("report stopped after %1 bands").arg(MaxBands));
            break;
        }
        TBand band;
        if (!NeedData(band))
            break;
        if (band.height < 0) {
            warn(QStringLiteral("band with negative height %1 drawn with height 0").arg(band.height));
            band.height = 0;
        }
        // A band taller than the body does not overflow at the top of a column, so it is placed
        // there and cut off instead of being pushed on from page to page.
        const bool columnHasBands = pages > 0 && y > 0;
        const bool pageHasBands = columnHasBands || column > 0;
        // With a body of 999.7 and y at 600, a band of 400 ends at 1000 and still fits, as the
        // limit is 1000.2; a band of 401 overflows.
        const bool overflows = columnHasBands && y + band.height > body.height() + fitTolerance;
        // An overflow goes to the next column first; a forced page break skips the columns that
        // are left.
        if (overflows && !band.forceNewPage && column + 1 < columns) {
            ++column;
            y = 0;
        } else if (pages == 0 || (band.forceNewPage && pageHasBands) || overflows) {
            if (pages >= MaxPages) {
                warn(QStringLiteral("report stopped after %1 pages").arg(MaxPages));
                break;
            }
            ++pages;
            y = 0;
            column = 0;
            // The repeated band opens the first column of each later page and pushes y down by its
            // height. A band that is itself a repeating one takes its place, otherwise two
            // headings would stand one above the other.
            if (repeated && pages > 1 && !band.repeatOnNewPage) {
                placed.append({*repeated, pages - 1, 0, 0});
                y = repeated->height;
            }
        }
        // Copied before the band is moved into the list below, and replaced by each later band
        // with the same mark.
        if (band.repeatOnNewPage)
            repeated = band;
        if (band.height > body.height() + fitTolerance)
            warn(QStringLiteral("band of height %1 is taller than the page and is cut off").arg(band.height));
        placed.append({std::move(band), pages - 1, column * (columnWidth + columnSpace), y});
        // The height is read back from the list because the local band has been moved from.
        y += placed.last().band.height;
    }
    if (pages == 0 && PrintIfEmpty)
        pages = 1;

    // Second pass: the pages drawn, the page count known.
    std::unique_ptr<QPainter> painter;
    auto newPage = [&]() {
        // The painter must end before the list grows, since appending may move the picture it is
        // still recording into.
        if (painter)
            painter->end();
        m_pages.append(QPicture());
        painter = std::make_unique<QPainter>(&m_pages.last());
        painter->setRenderHint(QPainter::TextAntialiasing);
        // The page's extent, so that every page plays at the same place.
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::NoBrush);
        const QSizeF page = PageSize();
        painter->drawRect(QRectF(0, 0, page.width(), page.height()));
        if (PageHeader) {
            const int index = int(m_pages.size()) - 1;
            TBand header;
            PageHeader(header, index, pages);
            // The height measured in advance wins over what this call returned, so the header
            // cannot run into the body, whose top is already fixed.
            header.height = int(headerHeight);
            drawBand(*painter, header, printable.topLeft(),
                     QRectF(printable.topLeft(), QSizeF(printable.width(), headerHeight)), index, pages);
        }
    };
    for (const Placed &b : std::as_const(placed)) {
        // Page numbers never fall along the list, so a finished page is not needed again and one
        // open painter is enough.
        while (m_pages.size() <= b.page)
            newPage();
        const QPointF origin(body.left() + b.x, body.top() + b.y);
        const double width = columns > 1 ? columnWidth : body.width();
        const QRectF clip =
            QRectF(origin, QSizeF(width, std::min<double>(b.band.height, body.height() + fitTolerance - b.y)));
        drawBand(*painter, b.band, origin, clip, b.page, pages);
    }
    // Reached with a page still to make when no band came and PrintIfEmpty asked for one blank
    // page.
    while (m_pages.size() < pages)
        newPage();
    if (painter)
        painter->end();
    m_prepared = true;
}

void TZBandReport::drawBand(QPainter &painter, const TBand &band, const QPointF &origin, const QRectF &clip, int page,
                            int pageCount)
{
    // The painter's font and pen carry over from band to band: a page records a font
    // once, not once per text (the recorded pages are played again for every output).
    painter.setClipRect(clip);
    // White is not filled, as the paper is taken to be white; this keeps the recorded page
    // smaller.
    if (band.color.alpha() > 0 && band.color != QColor(Qt::white))
        painter.fillRect(clip, band.color);
    for (const TBandElement &e : band.elements)
        drawElement(painter, e, origin, clip, page, pageCount);
    painter.setClipping(false);
}

void TZBandReport::drawElement(QPainter &painter, const TBandElement &source, const QPointF &origin,
                               const QRectF &bandClip, int page, int pageCount)
{
    // Works on a copy, so the total put in for the token and the corrected size do not reach the
    // caller's band.
    TBandElement e = source;
    if (e.kind == TBandElement::Text && e.text.contains(PageTotalToken))
        e.text.replace(PageTotalToken, QString::number(pageCount));
    if (e.rect.width() < 0 || e.rect.height() < 0) {
        warn(QStringLiteral("element with negative size %1 x %2 drawn with size 0")
                 .arg(e.rect.width())
                 .arg(e.rect.height()));
        e.rect = bandNonNegative(e.rect);
    }
    const QRectF r = QRectF(e.rect).translated(origin);
    TReportItem item;
    item.page = page;
    item.kind = e.kind;
    item.rect = r;
    // Texts, the bulk of a report, set only what they change; the other kinds keep
    // their state changes to themselves.
    const bool keepState = e.kind != TBandElement::Text;
    if (keepState)
        painter.save();
    switch (e.kind) {
    case TBandElement::Line: {
        QPen pen(e.frameColor.isValid() ? e.frameColor : QColor(Qt::black));
        // Qt draws a pen of width 0 as a hairline one device pixel wide at any scale, so a line of
        // width 0 remains visible.
        pen.setWidthF(std::max(0, e.penWidth));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // The pen lies below (right of) the line's position, as thick as it is.
        const double half = pen.widthF() / 2.0;
        if (e.horizontal)
            painter.drawLine(QPointF(r.left(), r.top() + half), QPointF(r.left() + r.width(), r.top() + half));
        else
            painter.drawLine(QPointF(r.left() + half, r.top()), QPointF(r.left() + half, r.top() + r.height()));
        break;
    }
    case TBandElement::Picture:
        if (e.background.alpha() > 0)
            painter.fillRect(r, e.background);
        if (!e.picture.isNull() && r.width() > 0 && r.height() > 0)
            painter.drawImage(r, e.picture);
        bandDrawFrame(painter, r, e);
        break;
    case TBandElement::RichText: {
        painter.setClipRect(r, Qt::IntersectClip);
        if (e.rtf) {
            QTextDocument doc;
            // Qt's default document margin would shift the text inward and narrow its lines.
            doc.setDocumentMargin(0);
            const TRtfReadResult read = ReadRtfIntoDocument(*e.rtf, doc);
            // What was read before the error is still drawn; the warning tells that the rest is
            // absent.
            if (!read.complete)
                warn(QStringLiteral("rich text read up to an error: %1").arg(read.error));
            doc.setTextWidth(r.width());
            painter.translate(r.topLeft());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = QRectF(0, 0, r.width(), r.height());
            doc.documentLayout()->draw(&painter, ctx);
            // The frame below is given in page coordinates, so the shift for the document has to
            // be undone first.
            painter.translate(-r.topLeft());
            item.text = doc.toPlainText();
        }
        bandDrawFrame(painter, r, e);
        break;
    }
    case TBandElement::Text: {
        if (e.background.alpha() > 0)
            painter.fillRect(r, e.background);
        // Replaces the clip instead of saving the painter's state; the band's clip is set again at
        // the end of this case, or the next text would be cut to this one's rectangle.
        painter.setClipRect(bandClip.intersected(r));
        if (painter.font() != e.font)
            painter.setFont(e.font);
        if (painter.pen() != QPen(e.textColor))
            painter.setPen(e.textColor);
        const TTextMeasurer &m = CurrentTextMeasurer();
        const double lineHeight = std::lround(m.LineHeight(e.font));
        const int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip |
                          (e.alignment == 1   ? Qt::AlignRight
                           : e.alignment == 2 ? Qt::AlignHCenter
                                              : Qt::AlignLeft);
        const QStringList lines = TextLines(e.text);
        for (int n = 0; n < lines.size(); ++n) {
            const double top = r.top() + n * lineHeight;
            // With lines of 14 in a rectangle 30 high, tops at 0, 14 and 28 are drawn, the third
            // cut by the clip, and the one at 42 ends the loop. The first line is tried even in a
            // rectangle without height.
            if (top >= r.bottom() && n > 0)
                break;
            painter.drawText(QRectF(r.left(), top, r.width(), lineHeight), flags, lines.at(n));
        }
        item.text = e.text;
        bandDrawFrame(painter, r, e);
        painter.setClipRect(bandClip);
        break;
    }
    }
    if (keepState)
        painter.restore();
    // Items are kept in drawing order with their place on the page, page headers included; lines
    // and pictures carry an empty text.
    m_items.append(item);
}

void TZBandReport::RenderPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= m_pages.size())
        return;
    painter.drawPicture(0, 0, m_pages.at(index));
}

QImage TZBandReport::PageImage(int index, double zoom) const
{
    const QSizeF page = PageSize() * zoom;
    QImage image(page.toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come first. An index out of range then
    // yields a blank white page.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(zoom, zoom);
    RenderPage(p, index);
    return image;
}

bool TZBandReport::Print(QPagedPaintDevice &device, int deviceDpi, QString *error)
{
    Prepare();
    bool ok = true;
    QPainter painter;
    // FromPage and ToPage count from 1 and 0 leaves that end open. Pages 2 to 4 give first = 1 and
    // last = 4, so the indexes 1, 2 and 3 are printed.
    const int first = qMax(0, FromPage - 1);
    const int last = ToPage > 0 ? qMin(int(m_pages.size()), ToPage) : int(m_pages.size());
    if (first >= last && (FromPage > 0 || ToPage > 0)) {
        ok = false;
        if (error)
            *error = QStringLiteral("no page of the report lies in the range %1-%2").arg(FromPage).arg(ToPage);
    } else if (!painter.begin(&device)) {
        ok = false;
        if (error)
            *error = QStringLiteral("the output device could not be opened");
    } else {
        const double scale = double(deviceDpi) / UnitsPerInch;
        for (int i = first; i < last; ++i) {
            // Opening the painter has already begun the first sheet, so newPage is called between
            // pages and not before the first.
            if (i > first && !device.newPage()) {
                ok = false;
                if (error)
                    *error = QStringLiteral("a new page could not be started");
                break;
            }
            painter.save();
            painter.scale(scale, scale);
            RenderPage(painter, i);
            painter.restore();
        }
        // An earlier error keeps its message; a failure at the end is reported just when all went
        // well before.
        if (!painter.end() && ok) {
            ok = false;
            if (error)
                *error = QStringLiteral("the output could not be finished");
        }
    }
    // Runs after a failure too, so a handler cannot take the call as proof that pages came out.
    if (AfterPrint)
        AfterPrint();
    return ok;
}

bool TZBandReport::ExportPdf(const QString &fileName, QString *error)
{
    Prepare();
    bool ok = false;
    {
        QPdfWriter writer(fileName);
        writer.setCreator(QStringLiteral("Qiro"));
        writer.setPageLayout(DevicePageLayout());
        writer.setResolution(int(UnitsPerInch));
        // The resolution equals the report's units per inch, so Print's scale comes to 1 when that
        // number is whole. Both places must change together.
        ok = Print(writer, int(UnitsPerInch), error);
    }
    // Checked after the writer has gone out of scope, when nothing of the file can still be
    // pending in it.
    if (ok && !QFileInfo::exists(fileName)) {
        ok = false;
        if (error)
            *error = QStringLiteral("the file %1 was not written").arg(fileName);
    }
    return ok;
}

TBandElement TextElement(const QRect &rect, const QString &text, int points, bool bold, int alignment)
{
    TBandElement e;
    e.rect = rect;
    e.text = text;
    e.font = QFont(QStringLiteral("Liberation Sans"));
    e.font.setPointSize(points);
    e.font.setBold(bold);
    e.alignment = alignment;
    return e;
}

void SetReportBands(TZBandReport &report, QList<TBand> bands)
{
    // The list and the position are shared with the callbacks, which may outlive this call and are
    // copied along with their std::function.
    auto shared = std::make_shared<const QList<TBand>>(std::move(bands));
    auto next = std::make_shared<int>(0);
    // Without this reset a second Prepare after Invalidate would start at the end of the list and
    // produce no bands.
    report.BeforePrint = [next] { *next = 0; };
    report.NeedData = [shared, next](TBand &band) {
        if (*next >= shared->size())
            return false;
        band = shared->at((*next)++);
        return true;
    };
}

} // namespace qiro::report
