#pragma once
// The writer beside the RTF reader: a QTextDocument as rich text that the reader (and
// word processors) read back: paragraphs with their alignment, bold, italic,
// underline, strike-out, font, size and colour of the text. Characters of the
// Windows-1250 code page are written as "\'hh", any other as "\uN?"; line breaks
// inside a paragraph become "\line", tabs "\tab". Tables, images and lists are
// written as their text.

#include <QByteArray>

class QTextDocument;

namespace qiro::report {

QByteArray WriteRtfFromDocument(const QTextDocument &document);

} // namespace qiro::report
