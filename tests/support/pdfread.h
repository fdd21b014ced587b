#pragma once
// Reading a printed PDF back in tests, through poppler's pdftotext: the text as the tool
// lays it out (whole or per page), and the words with their boxes in the order the PDF
// draws them. Every test that checks a print by its words reads it through here.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace qiro::test {

// The text of the PDF as pdftotext -layout lays it out; pages end with a form feed.
// Empty when the file cannot be read.
QString PdfLayoutText(const QString &pdfFile);
// The same text split into its pages (no empty page after the last form feed).
QStringList PdfPages(const QString &pdfFile);
// The laid-out text with its runs of white space made single blanks.
QString PdfText(const QString &pdfFile);
// The text in the order pdftotext reads it without a layout (a block after the other).
QString PdfReadingText(const QString &pdfFile);

struct PdfWord
{
    int page = 0; // 0-based
    QRectF box;   // PDF points from the page's top-left corner
    QString text;
};
// The words of the PDF (pdftotext -bbox) in the order the PDF draws them; empty when
// the tool fails.
QList<PdfWord> PdfWords(const QString &pdfFile);
// The first word with that text, or null.
const PdfWord *FindWord(const QList<PdfWord> &words, const QString &text);
// The words joined by single blanks: a field the layout wraps reads as one text, its
// words in their order.
QString PdfWordText(const QString &pdfFile);

// A run of words on one printed line close enough to be one field of the layout ("125 000,00
// HUF", "Időszakos karbantartás"): words further apart than a third of their height belong
// to different fields.
struct PdfCell
{
    int page = 0;
    QRectF box;
    QString text;
};
// The cells of the words, in reading order: page by page, line by line, left to right.
QList<PdfCell> PdfCells(const QList<PdfWord> &words);
// Whether two cells stand on the same printed line.
bool SameLine(const PdfCell &a, const PdfCell &b);
// The amount a cell shows ("-1 234,56 EUR", "12 500", "1.234,5"): the grouping blanks and
// the currency left out, the last comma or point the decimal sign. False when the cell
// starts with no figure.
bool PdfAmount(const QString &text, double &value);

// What keeps a printed page from being read: every word lies inside the page (a size in
// points), and each expected text stands whole as a word or words in a row, none of them
// higher than maxHeight points (a text drawn many times the size asked is cut or unread).
// Empty when the page reads.
QStringList PdfPageFaults(const QString &pdfFile, const QSizeF &page, const QStringList &expected, double maxHeight);

// A page of the PDF as pdftoppm draws it in grey, at so many pixels an inch (0 to 255 a
// pixel, row by row from the top); empty when the tool fails.
struct PdfPageImage
{
    int width = 0, height = 0;
    double pixelsPerPoint = 1;
    QByteArray gray;
    int at(int x, int y) const { return quint8(gray.at(qsizetype(y) * width + x)); }
};
PdfPageImage PdfPageGray(const QString &pdfFile, int page, int dpi = 100);
// Of the pixel rows within a box (PDF points), the largest share of dark pixels in one
// row: a text's rows stay well below 1, a bar drawn through it comes near 1.
double PdfDarkestRowShare(const PdfPageImage &image, const QRectF &box);

} // namespace qiro::test
