/*
 * Reads printed PDF files back through the command line tools pdftotext and pdftoppm, so that
 * tests can check what stands on the page. Text comes either as plain strings or as words with
 * their boxes in points, with pages counted from 0; lines, cells and page faults are worked out
 * from those words. A page can also be rendered to gray pixels, and its pixelsPerPoint ties the
 * word boxes to that image. A tool that fails gives an empty result and no error of its own.
 */
#include "pdfread.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <QXmlStreamReader>

namespace qiro::test {

namespace {

// A tool that cannot start, takes over 30 seconds, crashes or ends with an error gives empty
// bytes, which callers cannot tell from a file without text. The "-" that callers pass last sends
// the text to standard output.
QByteArray prRun(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

} // namespace

QString PdfLayoutText(const QString &pdfFile)
{
    return QString::fromUtf8(prRun({QStringLiteral("-layout"), pdfFile, QStringLiteral("-")}));
}

QString PdfReadingText(const QString &pdfFile)
{
    return QString::fromUtf8(prRun({pdfFile, QStringLiteral("-")}));
}

QStringList PdfPages(const QString &pdfFile)
{
    // pdftotext closes each page with a form feed, so two pages split into three pieces, the last
    // one empty. Only that one is dropped; a blank page before it still counts.
    QStringList pages = PdfLayoutText(pdfFile).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfText(const QString &pdfFile)
{
    // Line breaks, form feeds and runs of spaces become single spaces, so a phrase is found even
    // where it wraps.
    return PdfLayoutText(pdfFile).simplified();
}

QList<PdfWord> PdfWords(const QString &pdfFile)
{
    QList<PdfWord> words;
    QXmlStreamReader xml(prRun({QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")}));
    // Starts below 0 so that the first page element makes it 0.
    int page = -1;
    // atEnd() is also true after a parse error, so empty or broken output ends the loop with the
    // words read so far.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            PdfWord w;
            w.page = page;
            const double x0 = a.value(QStringLiteral("xMin")).toDouble(), y0 = a.value(QStringLiteral("yMin")).toDouble();
            w.box = QRectF(x0, y0, a.value(QStringLiteral("xMax")).toDouble() - x0,
                           a.value(QStringLiteral("yMax")).toDouble() - y0);
            // Moves the reader on to the word's end tag, which is why the attributes are taken
            // before it.
            w.text = xml.readElementText();
            words.append(w);
        }
    }
    return words;
}

const PdfWord *FindWord(const QList<PdfWord> &words, const QString &text)
{
    // The match is exact and the first one wins. The pointer leads into the caller's list, which
    // must outlive it unchanged.
    for (const PdfWord &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

QString PdfWordText(const QString &pdfFile)
{
    QStringList out;
    for (const PdfWord &w : PdfWords(pdfFile))
        out << w.text;
    return out.join(QLatin1Char(' '));
}

bool SameLine(const PdfCell &a, const PdfCell &b)
{
    // With heights 10 and 8 the middles must be less than 4 points apart.
    return a.page == b.page && std::abs(a.box.center().y() - b.box.center().y()) < std::min(a.box.height(), b.box.height()) / 2;
}

QList<PdfCell> PdfCells(const QList<PdfWord> &words)
{
    // Sorted by height on the page first, as the tool's own order need not follow the printed
    // lines.
    QList<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord &a, const PdfWord &b) {
        return a.page != b.page ? a.page < b.page : a.box.center().y() < b.box.center().y();
    });
    // Lines: words whose middles lie within half a word's height of the line's first.
    QList<QList<PdfWord>> lines;
    for (const PdfWord &w : sorted) {
        if (!lines.isEmpty()) {
            // Compared with the line's first word, not its latest, so that small steps cannot
            // chain separate lines together. For words 10 high with middles at 100, 104 and 108,
            // the second joins the first and the third opens a new line.
            const PdfWord &first = lines.last().first();
            if (first.page == w.page &&
                std::abs(first.box.center().y() - w.box.center().y()) < std::min(first.box.height(), w.box.height()) / 2) {
                lines.last() << w;
                continue;
            }
        }
        lines << QList<PdfWord>{w};
    }
    QList<PdfCell> cells;
    for (QList<PdfWord> &line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        for (int i = 0; i < line.size(); ++i) {
            const PdfWord &w = line.at(i);
            // A gap under a third of the word's height is a space within a cell: at height 12 a
            // gap of 3 joins and one of 5 starts a new cell. The test on i keeps a line's first
            // word from joining the previous line's last cell.
            if (i > 0 && w.box.left() - cells.last().box.right() < w.box.height() / 3) {
                cells.last().text += QLatin1Char(' ') + w.text;
                // The box grows with the text, so the next gap is measured from the cell's new
                // right edge.
                cells.last().box = cells.last().box.united(w.box);
            } else {
                cells << PdfCell{w.page, w.box, w.text};
            }
        }
    }
    return cells;
}

bool PdfAmount(const QString &text, double &value)
{
    // The figure must open the text; what follows it, such as a currency, is ignored. Without a
    // figure value is left untouched.
    static const QRegularExpression figure(QStringLiteral("^\\s*(-?\\d[\\d \\x{00A0}\\x{202F}.,]*)"));
    const QRegularExpressionMatch m = figure.match(text);
    if (!m.hasMatch())
        return false;
    QString digits = m.captured(1).trimmed();
    digits.remove(QRegularExpression(QStringLiteral("[ \\x{00A0}\\x{202F}]")));
    // The last comma or dot is taken as the decimal sign and earlier ones as grouping: "1.234,5
    // Ft" gives 1234.5. A single separator therefore counts as decimal too, so "18.000" reads as
    // 18.
    const qsizetype sign = std::max(digits.lastIndexOf(QLatin1Char(',')), digits.lastIndexOf(QLatin1Char('.')));
    QString whole = sign < 0 ? digits : digits.left(sign);
    const QString fraction = sign < 0 ? QString() : digits.mid(sign + 1);
    whole.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    bool ok = false;
    value = (whole + QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("0") : fraction)).toDouble(&ok);
    return ok;
}

QStringList PdfPageFaults(const QString &pdfFile, const QSizeF &page, const QStringList &expected, double maxHeight)
{
    const QList<PdfWord> words = PdfWords(pdfFile);
    // Reported as a fault of its own, so that a failed tool or an empty page does not pass when
    // nothing is expected.
    if (words.isEmpty())
        return {QStringLiteral("no text on the page")};
    QStringList faults;
    for (const PdfWord &w : words)
        if (w.box.left() < 0 || w.box.top() < 0 || w.box.right() > page.width() || w.box.bottom() > page.height())
            faults << QStringLiteral("\"%1\" outside the page (%2, %3 to %4, %5)")
                          .arg(w.text)
                          .arg(w.box.left())
                          .arg(w.box.top())
                          .arg(w.box.right())
                          .arg(w.box.bottom());
    for (const QString &text : expected) {
        const QStringList tokens = text.split(u' ', Qt::SkipEmptyParts);
        qsizetype found = -1;
        // Looks for the tokens as neighbouring words on one page, each equal in full, so a word
        // cut short in print does not match. The search stops at the first place found, and only
        // there are the heights measured.
        for (qsizetype i = 0; found < 0 && i + tokens.size() <= words.size(); ++i) {
            bool all = true;
            for (qsizetype t = 0; all && t < tokens.size(); ++t)
                all = words.at(i + t).text == tokens.at(t) && words.at(i + t).page == words.at(i).page;
            if (all)
                found = i;
        }
        if (found < 0) {
            faults << QStringLiteral("\"%1\" not printed whole").arg(text);
            continue;
        }
        for (qsizetype t = 0; t < tokens.size(); ++t)
            if (words.at(found + t).box.height() > maxHeight)
                faults << QStringLiteral("\"%1\" %2 points high").arg(text).arg(words.at(found + t).box.height());
    }
    return faults;
}

PdfPageImage PdfPageGray(const QString &pdfFile, int page, int dpi)
{
    PdfPageImage image;
    QProcess p;
    // The tool counts pages from 1, so page 0 is asked for as first and last page 1. With no
    // output name given, the image comes on standard output.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                         QString::number(page + 1), pdfFile});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return image;
    // A binary PGM: "P5", the width, the height and the largest value, then the pixels.
    const QByteArray data = p.readAllStandardOutput();
    QList<QByteArray> fields;
    qsizetype i = 0;
    // Stops after four fields, because the bytes behind them are pixels and not text.
    while (fields.size() < 4 && i < data.size()) {
        while (i < data.size() && QChar::isSpace(uchar(data.at(i))))
            ++i;
        const qsizetype start = i;
        while (i < data.size() && !QChar::isSpace(uchar(data.at(i))))
            ++i;
        fields << data.mid(start, i - start);
    }
    if (fields.size() < 4 || fields.at(0) != "P5")
        return image;
    image.width = fields.at(1).toInt();
    image.height = fields.at(2).toInt();
    // i stands on the single whitespace byte after the largest value. Just that byte is skipped,
    // as the first pixel may itself have the value of a space.
    image.gray = data.mid(i + 1, qsizetype(image.width) * image.height);
    // Cut-off data gives a fresh empty image, since width and height are already filled in here.
    if (image.gray.size() != qsizetype(image.width) * image.height)
        return PdfPageImage();
    // A point is 1/72 inch, so 144 dpi makes 2 pixels per point.
    image.pixelsPerPoint = dpi / 72.0;
    return image;
}

double PdfDarkestRowShare(const PdfPageImage &image, const QRectF &box)
{
    // Left and top round down, right and bottom up, so partly covered pixels count: at 2 pixels
    // per point, 10.3 to 20.2 becomes columns 20 up to but not including 41. The limits also clip
    // the box to the image.
    const int left = std::max(0, int(box.left() * image.pixelsPerPoint));
    const int right = std::min(image.width, int(std::ceil(box.right() * image.pixelsPerPoint)));
    const int top = std::max(0, int(box.top() * image.pixelsPerPoint));
    const int bottom = std::min(image.height, int(std::ceil(box.bottom() * image.pixelsPerPoint)));
    double darkest = 0;
    // A box without width skips the loop, which avoids dividing by zero below, and gives 0.
    for (int y = top; y < bottom && right > left; ++y) {
        int dark = 0;
        for (int x = left; x < right; ++x)
            dark += image.at(x, y) < 128 ? 1 : 0;
        // The share is taken row by row and the largest kept, so a rule drawn across the whole box
        // gives 1 however thin it is, while letters with gaps between them stay below that.
        darkest = std::max(darkest, double(dark) / (right - left));
    }
    return darkest;
}

} // namespace qiro::test
