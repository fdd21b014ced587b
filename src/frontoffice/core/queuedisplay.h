#pragma once
// The frames of the reception's LED displays: a start character, then the display's
// identification, the ticket and the place, each right-aligned in its width with the
// display's padding character, and a trailing filler counted against the ticket. A value
// longer than its width is sent whole; a width of 0 pads nothing (and for the
// identification, sends none).

#include <QByteArray>
#include <QChar>
#include <QString>

namespace qiro::frontoffice {

struct TDisplayLayout
{
    QString startChar, emptyChar;
    int idLen = 0, ticketLen = 0, placeLen = 0, ticketLen2 = 0;
};

QString BuildDisplayText(const QString &ident, const QString &ticket, const QString &place,
                         const TDisplayLayout &layout);

// The bytes that reach the display: the frame in the system's code page, a carriage return
// sent as CR LF (as a terminal client sends it).
QByteArray DisplayFrameBytes(const QString &frame);

} // namespace qiro::frontoffice
