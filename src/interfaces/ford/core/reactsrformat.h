#pragma once
// The byte-level rules of the REACT sales-report files: the ISO-8859-2 stream the
// interchange announces, the cutting of the segment stream into 80-character lines, the
// fixed-width record fields, the interchange references and the checks of the site's
// dealer data before a run. Qt Core only.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::ford {

// The text as ISO-8859-2; a character the code page lacks becomes "?" and is counted.
QByteArray ToIso88592(const QString &text, int *lost = nullptr);
// The text with each character ISO-8859-2 lacks as "?": what the file can hold, before the
// service characters are made safe (a "?" left for the writer would release the next one).
QString Iso88592Text(const QString &text);
// The stream cut into lines of 80 characters, each followed by CR LF; the rest after the
// last full line is a last, shorter line with its CR LF.
QString CutIntoEdifactLines(const QString &stream, int width = 80);
// The reference after a stored one: number + 1 (1 for -1), left-padded with "0" to 5.
QString FormatNextReactReference(int number);

// One record of the fixed-width file: its type in columns 1-3, blanks up to its length,
// the fields placed at their columns (numbered from 1) and cut to their widths.
class TReactFixedRecord
{
public:
    TReactFixedRecord(int type, int length);
    // Left-aligned and cut; a field 40 wide takes at most 35 characters.
    void Text(int column, int width, const QString &value);
    // The text, or "#" when it is empty.
    void TextOrHash(int column, int width, const QString &value);
    // Right-aligned, padded with "0" on the left, cut to its first characters.
    void Digits(int column, int width, const QString &value);
    // The value times 100 rounded to a whole number (half to even), the digits of its
    // absolute value zero-padded to the width, "-" over the first character when
    // negative. A value whose digits do not fit is cut to its leading digits and
    // reported through the return value (false).
    bool Amount(int column, int width, double value);
    // Upper case without Hungarian accents, as the records are sent.
    QString Finished() const;
    int Type() const { return m_type; }

private:
    void place(int column, int width, const QString &value);
    int m_type;
    QString m_text;
};

// A dealer's codes as the site data holds them.
struct TReactDealerCodes
{
    QString country, code5, suffix, full;
};

// The site data one run needs and the checks of it.
struct TReactSiteData
{
    QString iln, reference;
    TReactDealerCodes own, main;
};

// The messages of every failing check, in the window's order; empty when all pass.
// The texts are the language file's (ids 2204777, 2204778, 2204858, 2204772, 2204859,
// 2204773), filled with their lengths.
QStringList CheckReactSiteData(const TReactSiteData &data);

} // namespace qiro::ford
