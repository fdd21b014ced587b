/*
 * Writes a QTextDocument as RTF in two passes over its fragments. The first gathers the fonts and
 * colours in use, because their tables stand in the header before the text. The second writes each
 * block as a paragraph and each fragment as a group that refers to the tables by number, so both
 * passes must work out a fragment's family and colour in the same way.
 */
#include "documents/report/rtfwriter.h"

#include "base/cp1250.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace qiro::report {

namespace {

// The order of the tests matters: tabs and line breaks are caught before the branch that drops
// control characters. The space after a word such as "\tab " ends it, so letters that follow are
// not read as part of its name.
void RtfwEscapeText(QByteArray &out, const QString &text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028 || u == '\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            continue; // other control characters carry nothing to keep
        } else if (IsCp1250Representable(QString(ch))) {
            // A code-page character takes exactly two hex digits, hence the padding.
            out += "\\'" + QByteArray::number(static_cast<uchar>(UnicodeToCp1250(QString(ch)).at(0)), 16).rightJustified(2, '0');
        } else {
            // The number is written as signed 16 bits, so U+FB01 becomes -1279. The question mark
            // is the one substitute character that readers skip by default.
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
}

} // namespace

QByteArray WriteRtfFromDocument(const QTextDocument &document)
{
    // Fonts and colours used, in order of first use (colour 0 is "automatic").
    QStringList fonts{document.defaultFont().family()};
    QList<QColor> colors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString family = f.fontFamilies().toStringList().value(0, f.font().family());
            if (!family.isEmpty() && !fonts.contains(family))
                fonts << family;
            // Text without a colour of its own is left out here and gets no "\cf" below, so it
            // stays automatic.
            if (f.hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor c = f.foreground().color();
                if (!colors.contains(c))
                    colors << c;
            }
        }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fcharset238 ";
        RtfwEscapeText(out, fonts.at(i));
        out += ";}";
    }
    // The lone semicolon is the empty entry 0, so the first gathered colour is number 1.
    out += "}{\\colortbl;";
    for (const QColor &c : std::as_const(colors))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    out += "}\n";

    // A font set in pixels has a point size of -1; 12 pt is used then.
    const qreal defaultSize = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12.0;
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The mark goes between paragraphs only; one after the last would read back as an extra
        // empty paragraph.
        if (!first)
            out += "\\par\n";
        first = false;
        // Clears the alignment left by the previous paragraph.
        out += "\\pard";
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out += "\\qc";
        else if (align & Qt::AlignRight)
            out += "\\qr";
        else if (align & Qt::AlignJustify)
            out += "\\qj";
        else
            out += "\\ql";
        out += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            // The group ends bold, colour and the rest with the fragment, so nothing has to be
            // switched off.
            out += '{';
            const QString family = f.fontFamilies().toStringList().value(0, f.font().family());
            // A family missing from the list gives -1, which is raised to 0, the document's
            // default font.
            out += "\\f" + QByteArray::number(std::max<qsizetype>(0, fonts.indexOf(family)));
            const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize;
            // Sizes are in half points: 10.5 pt becomes "\fs21".
            out += "\\fs" + QByteArray::number(static_cast<int>(std::lround(size * 2)));
            if (f.fontWeight() >= QFont::Bold)
                out += "\\b";
            if (f.fontItalic())
                out += "\\i";
            if (f.fontUnderline())
                out += "\\ul";
            if (f.fontStrikeOut())
                out += "\\strike";
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                out += "\\cf" + QByteArray::number(colors.indexOf(f.foreground().color()) + 1);
            // Ends the last control word, so the text's first letters or digits are not taken into
            // it.
            out += ' ';
            RtfwEscapeText(out, fragment.text());
            out += '}';
        }
    }
    out += "}";
    return out;
}

} // namespace qiro::report
