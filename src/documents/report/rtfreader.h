#pragma once
// A small reader of rich text (RTF) into a QTextDocument: what layout texts use
// (paragraphs, bold, italic, underline, strike-out, font size, font and colour
// tables, paragraph alignment, tabs, "\'hh" code-page characters and "\uN"
// characters). Unknown control words are ignored and ignorable destinations ("\*")
// skipped. Malformed input never raises: a closing brace without an open group ends
// the reading, and what was read up to there stays in the document.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace qiro::report {

struct TRtfReadResult
{
    bool complete = true; // false when the text ended at an error
    QString error;        // what stopped the reading
};

// Replaces the document's content with the rich text.
TRtfReadResult ReadRtfIntoDocument(const QByteArray &rtf, QTextDocument &document);

} // namespace qiro::report
