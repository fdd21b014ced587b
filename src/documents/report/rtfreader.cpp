/*
 * Reads RTF in one pass over its bytes and builds the text in a QTextDocument through a cursor.
 * Braces save and restore the formatting state, control words change it, and plain bytes gather in
 * a buffer. The buffer is decoded from code page 1250 and inserted with the state in force, so it
 * has to be flushed before that state changes. The state's destination decides whether bytes
 * become text, a font name, a colour entry or nothing.
 */
#include "documents/report/rtfreader.h"

#include "base/cp1250.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>

namespace qiro::report {

namespace {

// What a group inherits and gives back: an opening brace saves a copy and the matching closing
// brace restores it. The font and colour tables live in the reader instead, because they must
// outlast the group that defines them.
struct RtfState
{
    bool bold = false, italic = false, underline = false, strike = false;
    // RTF counts font sizes in half points, so 24 is 12 pt.
    int halfPoints = 24;
    // No font chosen yet; -1 is never a key of the font table, so no family is set on the text.
    int font = -1;
    int color = 0;
    Qt::Alignment align = Qt::AlignLeft;
    int skipAfterUnicode = 1;
    enum Destination { Text, Skip, FontTable, ColorTable } destination = Text;
};

class RtfReader
{
public:
    RtfReader(const QByteArray &rtf, QTextDocument &doc) : m_in(rtf), m_doc(doc), m_cursor(&doc) {}

    TRtfReadResult run()
    {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        // Entry 0 for a text without a colour table; a colour table replaces the list.
        m_colors << QColor(Qt::black);
        TRtfReadResult result;
        while (m_pos < m_in.size()) {
            const char c = m_in.at(m_pos);
            if (c == '{') {
                ++m_pos;
                // Text before the brace belongs to the outer state, so it goes out before the
                // group can change anything.
                flush();
                m_stack.append(m_state);
                // Stays true over line breaks until the first control word or byte, because "\*"
                // counts only at the start of a group.
                m_groupStart = true;
                continue;
            }
            if (c == '}') {
                ++m_pos;
                flush();
                if (m_stack.isEmpty()) {
                    result.complete = false;
                    result.error = QStringLiteral("closing brace without an open group at %1").arg(m_pos - 1);
                    break;
                }
                endGroup();
                continue;
            }
            if (c == '\\') {
                controlWord();
                m_groupStart = false;
                continue;
            }
            ++m_pos;
            // Bare line breaks in the source are only layout of the file; paragraphs come from
            // control words.
            if (c == '\r' || c == '\n')
                continue;
            m_groupStart = false;
            addByte(c);
        }
        flush();
        return result;
    }

private:
    // Handles a font name that its group closes without a semicolon; this has to happen while the
    // closing group's destination is still known.
    void endGroup()
    {
        const RtfState inner = m_state;
        if (inner.destination == RtfState::FontTable && !m_fontName.isEmpty())
            storeFontName();
        m_state = m_stack.takeLast();
        // The table's entries are groups of their own inside the table group.
        if (m_state.destination == RtfState::FontTable && inner.destination == RtfState::FontTable)
            storeFontName();
    }

    // Files the gathered name under the last "\f" number. An empty name or a missing number stores
    // nothing, so calling it again after the semicolon has already stored the name does no harm.
    void storeFontName()
    {
        QString name = m_fontName.trimmed();
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        if (m_fontNumber >= 0 && !name.isEmpty())
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
    }

    // Reads one control, from the backslash to its end: either a single symbol, or letters with an
    // optional signed number and one optional space.
    void controlWord()
    {
        ++m_pos; // the backslash
        if (m_pos >= m_in.size())
            return;
        const char c = m_in.at(m_pos);
        // The cast matters: isalpha is undefined for the negative values that bytes above 0x7F
        // have in a signed char.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            switch (c) {
            case '\'': {
                const QByteArray hex = m_in.mid(m_pos, 2);
                m_pos += 2;
                bool ok = false;
                const int value = hex.toInt(&ok, 16);
                if (ok)
                    addByte(char(value));
                // The byte joins the same buffer as plain text, so "\'e1" is decoded together with
                // its neighbours; digits that are not hex add nothing.
                break;
            }
            case '*':
                if (m_groupStart)
                    m_state.destination = RtfState::Skip;
                break;
            case '~':
                addText(QString(QChar(0xA0)));
                break;
            case '\\':
            case '{':
            case '}':
                addByte(c);
                break;
            case '\n':
            case '\r':
                // A backslash before a line break means a paragraph. With CR LF the CR makes it,
                // and the main loop then drops the LF.
                paragraph();
                break;
            default:
                break;
            }
            return;
        }
        const int start = m_pos;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in.at(m_pos))))
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        const int numberStart = m_pos;
        if (m_pos < m_in.size() && (m_in.at(m_pos) == '-' || std::isdigit(static_cast<unsigned char>(m_in.at(m_pos))))) {
            ++m_pos;
            while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in.at(m_pos))))
                ++m_pos;
            // A lone minus or a number too large for int leaves hasParam false, and the word then
            // counts as having no number.
            param = m_in.mid(numberStart, m_pos - numberStart).toInt(&hasParam);
        }
        // One space ends the control word and is not text; a second space would be.
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos;
        apply(word, hasParam, param);
    }

    // Destination words are tested first, then the table being read takes its own words, and only
    // text reaches the formatting below. A skipped group therefore changes neither the text nor
    // its format.
    void apply(const QByteArray &w, bool hasParam, int p)
    {
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool on = !hasParam || p != 0;
        if (w == "fonttbl") {
            m_state.destination = RtfState::FontTable;
            return;
        }
        if (w == "colortbl") {
            m_state.destination = RtfState::ColorTable;
            // The table's own entries follow from index 0. In "\colortbl;\red255...;" the first
            // semicolon makes entry 0 and the red becomes entry 1.
            m_colors.clear();
            m_red = m_green = m_blue = 0;
            return;
        }
        if (w == "stylesheet" || w == "info" || w == "pict" || w == "header" || w == "footer" ||
            w == "headerl" || w == "headerr" || w == "footerl" || w == "footerr" || w == "object" ||
            w == "listtable" || w == "listoverridetable" || w == "generator") {
            // Groups inside inherit the skipping with the copied state, and it ends when the
            // closing brace restores the outer state.
            m_state.destination = RtfState::Skip;
            return;
        }
        if (m_state.destination == RtfState::ColorTable) {
            if (w == "red")
                m_red = p;
            else if (w == "green")
                m_green = p;
            else if (w == "blue")
                m_blue = p;
            return;
        }
        if (m_state.destination == RtfState::FontTable) {
            if (w == "f") {
                m_fontNumber = p;
                m_fontName.clear();
            }
            return;
        }
        if (m_state.destination == RtfState::Skip)
            return;
        flushIfFormatChanges(w);
        if (w == "par" || w == "line")
            paragraph();
        else if (w == "tab")
            addText(QStringLiteral("\t"));
        else if (w == "b")
            m_state.bold = on;
        else if (w == "i")
            m_state.italic = on;
        else if (w == "ul")
            m_state.underline = on;
        else if (w == "ulnone")
            m_state.underline = false;
        else if (w == "strike")
            m_state.strike = on;
        else if (w == "fs" && hasParam && p > 0)
            m_state.halfPoints = p;
        else if (w == "f" && hasParam)
            m_state.font = p;
        else if (w == "cf" && hasParam)
            m_state.color = p;
        else if (w == "plain") {
            // Resets the character format but keeps the font number and the paragraph's alignment.
            m_state.bold = m_state.italic = m_state.underline = m_state.strike = false;
            m_state.halfPoints = 24;
            m_state.color = 0;
        } else if (w == "pard")
            m_state.align = Qt::AlignLeft;
        else if (w == "ql")
            m_state.align = Qt::AlignLeft;
        else if (w == "qr")
            m_state.align = Qt::AlignRight;
        else if (w == "qc")
            m_state.align = Qt::AlignHCenter;
        else if (w == "qj")
            m_state.align = Qt::AlignJustify;
        else if (w == "uc" && hasParam)
            m_state.skipAfterUnicode = std::max(0, p);
        else if (w == "u" && hasParam) {
            // The number is a signed 16-bit value: 1234 is U+04D2, and -1279 becomes 64257,
            // U+FB01.
            addText(QString(QChar(char16_t(p < 0 ? p + 65536 : p))));
            skipFallback();
        }
        // Every other control word is ignored.
    }

    // Characters after "\uN" stand in for readers without Unicode.
    void skipFallback()
    {
        int n = m_state.skipAfterUnicode;
        while (n > 0 && m_pos < m_in.size()) {
            const char c = m_in.at(m_pos);
            if (c == '{' || c == '}')
                break;
            // A "\'hh" counts as one character though it takes four bytes. Near the end this can
            // step past the input, which the loops' position checks allow for.
            if (c == '\\' && m_pos + 1 < m_in.size() && m_in.at(m_pos + 1) == '\'')
                m_pos += 4;
            else
                ++m_pos;
            --n;
        }
    }

    // Flushes before every word that reaches the formatting, whichever it is, so earlier bytes
    // keep the old format.
    void flushIfFormatChanges(const QByteArray &) { flush(); }

    // Sends one byte to the current destination. In the tables a semicolon ends an entry; in a
    // colour table other bytes are ignored, since the values come from control words.
    void addByte(char c)
    {
        if (m_state.destination == RtfState::FontTable) {
            if (c == ';')
                storeFontName();
            else
                m_fontName += QChar::fromLatin1(c);
            return;
        }
        if (m_state.destination == RtfState::ColorTable) {
            if (c == ';') {
                m_colors << QColor(m_red, m_green, m_blue);
                m_red = m_green = m_blue = 0;
            }
            return;
        }
        if (m_state.destination != RtfState::Text)
            return;
        m_bytes.append(c);
    }

    void addText(const QString &text)
    {
        if (m_state.destination != RtfState::Text)
            return;
        // Buffered bytes come earlier in the source, so they must be inserted before this text.
        flush();
        insert(text);
    }

    void flush()
    {
        if (m_bytes.isEmpty())
            return;
        const QString text = Cp1250ToUnicode(m_bytes);
        m_bytes.clear();
        insert(text);
    }

    // Inserts with a format built afresh from the state, so nothing carries over from the text
    // before it.
    void insert(const QString &text)
    {
        QTextCharFormat f;
        f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_state.italic);
        f.setFontUnderline(m_state.underline);
        f.setFontStrikeOut(m_state.strike);
        f.setFontPointSize(m_state.halfPoints / 2.0);
        if (m_fonts.contains(m_state.font))
            f.setFontFamilies({m_fonts.value(m_state.font)});
        // Colour 0 and numbers outside the table set no colour, and the text keeps the document's
        // default.
        if (m_state.color > 0 && m_state.color < m_colors.size())
            f.setForeground(m_colors.at(m_state.color));
        // Alignment is put on the block when text arrives, so "\qc" works even though it follows
        // the "\par" that opened the block.
        QTextBlockFormat b = m_cursor.blockFormat();
        if (b.alignment() != m_state.align) {
            b.setAlignment(m_state.align);
            m_cursor.setBlockFormat(b);
        }
        m_cursor.insertText(text, f);
    }

    void paragraph()
    {
        if (m_state.destination != RtfState::Text)
            return;
        flush();
        QTextBlockFormat b;
        b.setAlignment(m_state.align);
        m_cursor.insertBlock(b);
    }

    // Only a reference is held, so the bytes must outlive the reader.
    const QByteArray &m_in;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    int m_pos = 0;
    RtfState m_state;
    QList<RtfState> m_stack;
    bool m_groupStart = false;
    QByteArray m_bytes;
    QHash<int, QString> m_fonts;
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
};

} // namespace

TRtfReadResult ReadRtfIntoDocument(const QByteArray &rtf, QTextDocument &document)
{
    RtfReader reader(rtf, document);
    return reader.run();
}

} // namespace qiro::report
