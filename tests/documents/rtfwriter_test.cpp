// Rich text written by the RTF writer and read back by the reader: text with the code
// page's accents, characters outside it, the markup a note can carry, and the bytes
// themselves (code page escapes, Unicode escapes).

#include "documents/report/rtfreader.h"
#include "documents/report/rtfwriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qiro::report;

namespace {

struct RtfwRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Stays invalid when the text sets no colour of its own, which is different from an explicit
    // black.
    QColor color;
};

// The runs of text of each paragraph with their marks.
QList<QList<RtfwRun>> RtfwRuns(const QTextDocument &doc)
{
    QList<QList<RtfwRun>> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QList<RtfwRun> runs;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A fragment is a stretch of text with one character format, so a new run starts where
            // the format changes. Weights above Bold also count as bold.
            const QTextCharFormat f = it.fragment().charFormat();
            // Without the property check a run with no colour would read as black, the colour of a
            // default brush.
            runs.push_back({it.fragment().text(), f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline(),
                            f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor()});
        }
        // An empty paragraph adds an empty list, so the outer index stays equal to the block
        // number.
        out << runs;
    }
    return out;
}

} // namespace

TEST(RtfWriter, TextAndMarksComeBackThroughTheReader)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italicRed;
    italicRed.setFontItalic(true);
    italicRed.setForeground(QColor(200, 0, 0));
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    c.insertText(QStringLiteral("Ügyfél: "), plain);
    c.insertText(QStringLiteral("Árvíztűrő tükörfúrógép"), bold);
    c.insertText(QStringLiteral(" {ár}\\ 100 €\t"), plain);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("Visszahívás 日本"), italicRed);
    // The explicit default format ends the centring; insertBlock() without one would carry the
    // alignment of the paragraph above.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("aláhúzva"), underline);

    const QByteArray rtf = WriteRtfFromDocument(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
    EXPECT_TRUE(rtf.contains("\\'fb")) << "ű is a code page character: " << rtf.constData();
    // U+65E5 is 26085 in decimal; the question mark is the one-character substitute for readers
    // that know no Unicode escapes.
    EXPECT_TRUE(rtf.contains("\\u26085?")) << "日 is not";
    EXPECT_TRUE(rtf.contains("\\{\\'e1r\\}\\\\")) << "braces and the backslash escaped";
    // The cast matters where char is signed: a raw 0xE1 would be negative there and pass the
    // comparison.
    for (const char byte : rtf)
        EXPECT_LT(static_cast<uchar>(byte), 0x80) << "the output is 7-bit";

    QTextDocument back;
    const TRtfReadResult read = ReadRtfIntoDocument(rtf, back);
    EXPECT_TRUE(read.complete) << read.error.toStdString();
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    const auto runs = RtfwRuns(back);
    // ASSERT ends the test here, since the lines below index the paragraphs.
    ASSERT_EQ(runs.size(), 3);
    // Plain, bold and plain again: the bold name must split the line in exactly two places.
    ASSERT_EQ(runs[0].size(), 3);
    EXPECT_FALSE(runs[0][0].bold);
    EXPECT_TRUE(runs[0][1].bold);
    EXPECT_EQ(runs[0][1].text, QStringLiteral("Árvíztűrő tükörfúrógép"));
    EXPECT_TRUE(runs[1][0].italic);
    EXPECT_EQ(runs[1][0].color, QColor(200, 0, 0));
    EXPECT_TRUE(runs[2][0].underline);
    // The second block is the centred one; the mask drops the vertical alignment bits.
    EXPECT_EQ(back.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Written again, the text is the same bytes: nothing drifts with each save.
    EXPECT_EQ(WriteRtfFromDocument(back), rtf);
}

TEST(RtfWriter, RichTextFromElsewhereKeepsItsTextThroughOurOutput)
{
    const QByteArray foreign = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\*\\generator x;}"
                               "\\viewkind4\\uc1\\pard\\f0\\fs20 K\\'e9rem h\\'edvjon vissza\\par "
                               "\\b Hat\\'e1rid\\u337?\\b0 : p\\'e9ntek\\par}";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtfIntoDocument(foreign, doc).complete);
    const QString text = doc.toPlainText();
    // The closing \par opens an empty last paragraph, hence the final newline.
    EXPECT_EQ(text, QStringLiteral("Kérem hívjon vissza\nHatáridő: péntek\n"));
    QTextDocument back;
    ASSERT_TRUE(ReadRtfIntoDocument(WriteRtfFromDocument(doc), back).complete);
    EXPECT_EQ(back.toPlainText(), text);
}

TEST(RtfWriter, AnEmptyDocumentIsAValidShortText)
{
    QTextDocument doc;
    const QByteArray rtf = WriteRtfFromDocument(doc);
    QTextDocument back;
    ASSERT_TRUE(ReadRtfIntoDocument(rtf, back).complete);
    EXPECT_TRUE(back.toPlainText().isEmpty());
    // Bounds the fixed header and font data written even when there is no text.
    EXPECT_LT(rtf.size(), 200);
}
