/*
 * Measures report text with Qt's font metrics on a fixed image device and derives line counts,
 * block heights and word wrap from it. The free functions take the measurer as a parameter and
 * reach font metrics only through its two methods, so fixed metrics can replace Qt's. They share
 * TextLines for splitting and tmWholeUnits for rounding, which keeps the height of a measured text
 * and of a wrapped one in step.
 */
#include "documents/report/textmeasure.h"

#include "documents/report/reportunits.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <QRegularExpression>

#include <cmath>

namespace qiro::report {

namespace {

// Qt's metrics of a font depend on the device; this image is the 96-dpi device.
const QImage &tmMeasureDevice()
{
    // At 96 units to the inch this gives 3780 dots per metre, rounded from 3779.5.
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(UnitsPerInch / MmPerInch * 1000.0));
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return image;
}

// Null means the Qt measurer. The pointer is not owned, so a measurer put here must outlive its
// use.
const TTextMeasurer *g_tmMeasurer = nullptr;

int tmWholeUnits(double v)
{
    return int(std::lround(v));
}

} // namespace

double TQtTextMeasurer::LineHeight(const QFont &font) const
{
    return QFontMetricsF(font, &tmMeasureDevice()).height();
}

double TQtTextMeasurer::TextWidth(const QFont &font, const QString &line) const
{
    return QFontMetricsF(font, &tmMeasureDevice()).horizontalAdvance(line);
}

const TTextMeasurer &CurrentTextMeasurer()
{
    static const TQtTextMeasurer qtMeasurer;
    return g_tmMeasurer ? *g_tmMeasurer : qtMeasurer;
}

const TTextMeasurer *SetTextMeasurer(const TTextMeasurer *measurer)
{
    const TTextMeasurer *previous = g_tmMeasurer;
    g_tmMeasurer = measurer;
    return previous;
}

QStringList TextLines(const QString &text)
{
    // CR LF stands first so that it counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

int TextBlockHeight(const TTextMeasurer &m, const QFont &font, const QString &text)
{
    // The line height is rounded before it is multiplied: 14.4 on three lines gives 42, not 43.
    return tmWholeUnits(m.LineHeight(font)) * int(TextLines(text).size());
}

int WidestLineWidth(const TTextMeasurer &m, const QFont &font, const QString &text)
{
    double widest = 0;
    for (const QString &line : TextLines(text))
        widest = std::max(widest, m.TextWidth(font, line));
    return tmWholeUnits(widest);
}

void WrapLabelText(const TTextMeasurer &m, const QFont &font, const QString &text, int width, QString &wrapped,
                   int &height)
{
    // With room for five characters, "ab cdefgh" becomes the three lines "ab", "cdefg" and "h".
    QStringList out;
    auto fits = [&](const QString &s) { return m.TextWidth(font, s) <= width; };
    for (const QString &paragraph : TextLines(text)) {
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line = word;
            // A word wider than the box is broken where it must be.
            while (!line.isEmpty() && !fits(line)) {
                // At least one character is taken even where none fits, so the loop ends for a
                // width of zero too.
                int n = 1;
                while (n < line.size() && fits(line.left(n + 1)))
                    ++n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    wrapped = out.join(QLatin1Char('\n'));
    height = tmWholeUnits(m.LineHeight(font)) * int(out.size());
}

} // namespace qiro::report
