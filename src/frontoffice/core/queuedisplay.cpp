/*
 * Builds a display frame as text by padding and joining its fields, then turns that text into the
 * bytes to send.
 */
#include "frontoffice/core/queuedisplay.h"

#include "base/cp1250.h"

namespace qiro::frontoffice {

namespace {

QString pad(const QString &emptyChar, qsizetype count)
{
    // The count is negative when a value is longer than its width; then nothing is added and
    // nothing is cut.
    return count > 0 ? emptyChar.repeated(count) : QString();
}

} // namespace

QString BuildDisplayText(const QString &ident, const QString &ticket, const QString &place,
                         const TDisplayLayout &layout)
{
    QString frame = layout.startChar;
    if (layout.idLen > 0)
        frame += pad(layout.emptyChar, layout.idLen - ident.size()) + ident;
    if (layout.ticketLen > 0)
        frame += pad(layout.emptyChar, layout.ticketLen - ticket.size());
    frame += ticket;
    if (layout.placeLen > 0)
        frame += pad(layout.emptyChar, layout.placeLen - place.size());
    frame += place;
    // Only padding is added here, not the ticket again: width 4 with ticket "A12" adds one padding
    // character.
    if (layout.ticketLen2 > 0)
        frame += pad(layout.emptyChar, layout.ticketLen2 - ticket.size());
    return frame;
}

QByteArray DisplayFrameBytes(const QString &frame)
{
    QByteArray bytes = UnicodeToCp1250(frame);
    // Every carriage return gains a line feed, so the frame should hold bare ones.
    bytes.replace("\r", "\r\n");
    return bytes;
}

} // namespace qiro::frontoffice
