// The LED display frames without a display: widths, padding, the identification, the
// trailing filler, and the bytes a frame becomes on the wire.
#include "frontoffice/core/queuedisplay.h"

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

namespace {

TDisplayLayout layout(int idLen, int ticketLen, int placeLen, int ticketLen2)
{
    TDisplayLayout l;
    l.startChar = QStringLiteral("#");
    l.emptyChar = QStringLiteral("-");
    l.idLen = idLen;
    l.ticketLen = ticketLen;
    l.placeLen = placeLen;
    l.ticketLen2 = ticketLen2;
    return l;
}

} // namespace

TEST(QueueDisplayFrame, FieldsAreRightAlignedInTheirWidthsAndALongerValueIsSentWhole)
{
    const struct
    {
        const char *ident, *ticket, *place;
        TDisplayLayout layout;
        const char *frame;
    } cases[] = {
        {"7", "12", "3", layout(2, 4, 2, 0), "#-7--12-3"},
        {"7", "12", "3", layout(0, 4, 2, 0), "#--12-3"},
        {"7", "12", "3", layout(2, 4, 2, 5), "#-7--12-3---"},
        {"7", "12", "3", layout(0, 0, 0, 0), "#123"},
        {"7", "12345", "123", layout(1, 4, 2, 0), "#712345123"},
        // The blank frame keeps the identification and pads the full widths.
        {"7", "", "", layout(2, 4, 2, 1), "#-7-------"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildDisplayText(QString::fromUtf8(c.ident), QString::fromUtf8(c.ticket), QString::fromUtf8(c.place),
                                   c.layout),
                  QString::fromUtf8(c.frame))
            << c.frame;
}

TEST(QueueDisplayFrame, TheWireBytesAreInTheSystemsCodePageWithACarriageReturnAsCrLf)
{
    EXPECT_EQ(DisplayFrameBytes(QStringLiteral("#A1\r2")), QByteArray("#A1\r\n2"));
    EXPECT_EQ(DisplayFrameBytes(QStringLiteral("Ő")), QByteArray("\xD5")) << "code page 1250";
}
