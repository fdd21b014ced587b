/*
 * Turns database rows into printable cards that carry a name, a Code 39 barcode and the barcode's
 * text. The code passes through three forms: a string of narrow and wide elements, an image, and a
 * picture element of a report band. The rows are copied when the report is built, but the bands
 * are filled later, as the report asks for them through NeedData. A counter shared with
 * BeforePrint tells NeedData which card comes next.
 */
#include "documents/output/workerbarcodes.h"

#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "rpc/dataset.h"

#include <QFont>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace {

// Bar, space, bar ... (nine elements), 1 for a wide one.
const QHash<QChar, const char *> &wbPatterns()
{
    // Built on the first call and kept. Each sign has three wide elements among its nine, so at
    // widths 3 and 1 every character takes 3*3 + 6*1 = 15 pixels.
    static const QHash<QChar, const char *> table = {
        {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"}, {u'4', "000110001"},
        {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"}, {u'8', "100100100"}, {u'9', "001100100"},
        {u'A', "100001001"}, {u'B', "001001001"}, {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"},
        {u'F', "001011000"}, {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
        {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"}, {u'O', "100010010"},
        {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"}, {u'S', "001000110"}, {u'T', "000010110"},
        {u'U', "110000001"}, {u'V', "011000001"}, {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"},
        {u'Z', "011010000"}, {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'*', "010010100"},
        {u'$', "010101000"}, {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"}};
    return table;
}

// Millimetres in the report's units (96 per inch).
int wbMm(double mm)
{
    // Rounds to the nearest unit: 30.4 mm gives 114.9, so 115.
    return int(std::lround(mm / 25.4 * 96));
}

} // namespace

QString Code39Elements(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // Small letters are encoded as their capitals, since the table holds capitals alone.
        const auto it = wbPatterns().constFind(text.at(i).toUpper());
        // One character without a sign empties the whole result, so a shortened code is never
        // drawn.
        if (it == wbPatterns().constEnd())
            return QString();
        // The gap stands between characters and not after the last one, so n characters give 10n -
        // 1 elements.
        if (i > 0)
            out += QLatin1Char('n');
        for (const char *p = it.value(); *p; ++p)
            out += *p == '1' ? QLatin1Char('w') : QLatin1Char('n');
    }
    return out;
}

QImage Code39Image(const QString &text, int height)
{
    const QString elements = Code39Elements(text);
    if (elements.isEmpty() || height <= 0)
        return QImage();
    // The width must be known before the image is made: "*A*" has three characters and two gaps,
    // 3*15 + 2 = 47 pixels.
    int width = 0;
    for (QChar e : elements)
        width += e == QLatin1Char('w') ? 3 : 1;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    int x = 0;
    for (int i = 0; i < elements.size(); ++i) {
        const int w = elements.at(i) == QLatin1Char('w') ? 3 : 1;
        // Inside a character bars and spaces alternate from a bar; the tenth element is
        // the narrow space between characters.
        const int k = i % 10;
        const bool bar = k != 9 && k % 2 == 0;
        if (bar)
            p.fillRect(x, 0, w, height, Qt::black);
        x += w;
    }
    return image;
}

std::unique_ptr<qiro::report::TZBandReport> BuildWorkerBarcodeReport(TDataSet *rows)
{
    return BuildBarcodeCardReport(rows, QStringLiteral("NAME"), QStringLiteral("CUS_LINK_ID"), QStringLiteral("WRK"));
}

std::unique_ptr<qiro::report::TZBandReport> BuildBarcodeCardReport(TDataSet *rows, const QString &nameField,
                                                                   const QString &idField, const QString &prefix)
{
    struct Card
    {
        QString name, id;
    };
    QList<Card> cards;
    // A null or closed dataset gives a report without cards; a field that is not found gives cards
    // with that text empty.
    if (rows && rows->Active()) {
        const TField *name = rows->FindField(nameField);
        const TField *id = rows->FindField(idField);
        for (int r = 0; r < rows->RecordCount(); ++r)
            cards.append({name ? rows->ValueAt(r, name).toString() : QString(),
                          id ? rows->ValueAt(r, id).toString().trimmed() : QString()});
    }
    auto report = std::make_unique<qiro::report::TZBandReport>();
    report->MarginsMm = QMarginsF(10, 10, 10, 10);
    report->PrintIfEmpty = true;
    const int width = int(report->PrintableRect().width());
    // The callbacks run after this function has returned, so the counter lives on the heap and
    // both hold it. Rewinding it in BeforePrint lets a further run start again at the first card.
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [cards, next, width, prefix](qiro::report::TBand &band) {
        if (*next >= cards.size())
            return false;
        const Card &c = cards.at((*next)++);
        band.height = wbMm(30.4);
        band.color = Qt::white;
        qiro::report::TBandElement line;
        line.kind = qiro::report::TBandElement::Line;
        line.rect = QRect(0, 0, width, 1);
        band.elements << line;
        qiro::report::TBandElement name;
        QFont nameFont(QStringLiteral("Liberation Sans"));
        nameFont.setPointSize(14);
        nameFont.setBold(true);
        nameFont.setItalic(true);
        name.rect = QRect(0, wbMm(1.5), width, wbMm(7));
        name.text = c.name;
        name.font = nameFont;
        name.alignment = 2;
        band.elements << name;
        // The asterisks are the start and stop signs of Code 39; they go into the bars but not
        // into the text printed below.
        const QString code = QLatin1Char('*') + prefix + c.id + QLatin1Char('*');
        const QImage bars = Code39Image(code, 40);
        // An id with a character Code 39 lacks still gets its card, with name and text but no
        // bars.
        if (!bars.isNull()) {
            qiro::report::TBandElement barcode;
            barcode.kind = qiro::report::TBandElement::Picture;
            // Two units per module where the band has room: "*WRK57*" is 7*15 + 6 = 111 pixels, so
            // 222 units wide. A longer code is limited to the band's width.
            const int barWidth = std::min(width, bars.width() * 2);
            barcode.rect = QRect((width - barWidth) / 2, wbMm(9.5), barWidth, wbMm(13));
            barcode.picture = bars;
            band.elements << barcode;
        }
        qiro::report::TBandElement text;
        QFont textFont(QStringLiteral("Liberation Sans"));
        textFont.setPointSize(10);
        text.rect = QRect(0, wbMm(23.5), width, wbMm(5));
        text.text = prefix + c.id;
        text.font = textFont;
        text.alignment = 2;
        band.elements << text;
        return true;
    };
    return report;
}

void PrintWorkerBarcodeList(QObject *owner, TDataSet *rows)
{
    // The report is owned here and lent to the print call as a plain pointer.
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildWorkerBarcodeReport(rows);
    PrintQuickReportNoExport(owner, report.get(), true);
}
