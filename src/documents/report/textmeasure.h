#pragma once
// Text measuring of the report engine. Layout texts are measured as the layouts were
// designed: at 96 dots per inch, one line being the font's height; line breaks of the
// text count as lines. The measurer is an interface so that the arithmetic that rests
// on it (offsets, wrapping, page breaks) can be checked with fixed metrics.

#include <QFont>
#include <QString>
#include <QStringList>

namespace qiro::report {

class TTextMeasurer
{
public:
    virtual ~TTextMeasurer() = default;
    // The height of one line in units.
    virtual double LineHeight(const QFont &font) const = 0;
    // The advance width of one line (no line breaks) in units.
    virtual double TextWidth(const QFont &font, const QString &line) const = 0;
};

// QFontMetricsF on a 96-dpi image: the same numbers on every screen and printer.
class TQtTextMeasurer : public TTextMeasurer
{
public:
    double LineHeight(const QFont &font) const override;
    double TextWidth(const QFont &font, const QString &line) const override;
};

// The process-wide measurer the renderer and the editor use (the Qt one unless a
// test put another in place); SetTextMeasurer returns the previous one.
const TTextMeasurer &CurrentTextMeasurer();
const TTextMeasurer *SetTextMeasurer(const TTextMeasurer *measurer);

// The lines of a text: split at CR LF, CR or LF; an empty text is one empty line.
QStringList TextLines(const QString &text);
// One line's height (rounded to whole units) times the number of lines.
int TextBlockHeight(const TTextMeasurer &m, const QFont &font, const QString &text);
// The width of the widest line, rounded to whole units.
int WidestLineWidth(const TTextMeasurer &m, const QFont &font, const QString &text);
// Word wrap into a box of the width: words go on a line while they fit; a word wider
// than the box is broken by characters; existing line breaks stay. The wrapped text
// joins the lines by "\n"; the height is one line's height times the lines.
void WrapLabelText(const TTextMeasurer &m, const QFont &font, const QString &text, int width,
                   QString &wrapped, int &height);

} // namespace qiro::report
