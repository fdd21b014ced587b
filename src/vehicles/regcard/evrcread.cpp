/*
 * Builds the card commands and reads the registration file through a caller-supplied Transmit
 * function. ReadImage selects the application, then the file, reads the header, lets DataSize work
 * out the file's extent from it, and then fetches the file from offset 0 in chunks. The order
 * matters because the read commands name no file and act on the one selected before. Failures come
 * back as an empty image or -1.
 */
#include "vehicles/regcard/evrcread.h"

#include <algorithm>

namespace evrc {

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// Stores the reason if the caller wants one. The result is false, so a bool function can return it
// directly, while DataSize follows it with a comma and -1.
bool fail(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

} // namespace

QByteArray SelectApplicationCommand()
{
    return bytes({0x00, 0xA4, 0x04, 0x00, 0x0B, 0xA0, 0x00, 0x00, 0x04, 0x56, 0x45, 0x56, 0x52, 0x2D, 0x30, 0x31});
}

QByteArray SelectFileCommand()
{
    return bytes({0x00, 0xA4, 0x02, 0x04, 0x02, 0xD0, 0x01});
}

QByteArray ReadBinaryCommand(int offset, int count)
{
    return bytes({0x00, 0xB0, (offset >> 8) & 0xFF, offset & 0xFF, count & 0xFF});
}

int DataSize(const QByteArray &header, QString *why)
{
    if (header.size() < kHeaderSize)
        return fail(why, QStringLiteral("The card's header is too short.")), -1;
    const auto at = [&](int i) { return int(uchar(header.at(i))); };
    if (at(0) != 0x78)
        return fail(why, QStringLiteral("The card holds no registration data (header byte %1).")
                             .arg(at(0), 2, 16, QLatin1Char('0'))
                             .toUpper()),
               -1;
    int p = at(1) + 3;
    if (p >= kHeaderSize)
        return fail(why, QStringLiteral("The length of the registration data lies outside the header.")), -1;
    int lengthBytes = 1;
    if (at(p) & 0x80) {
        lengthBytes = at(p) & 0x7F;
        ++p;
        // More than three length bytes could not fit the image anyway; none is no length.
        if (lengthBytes < 1 || lengthBytes > 3 || p + lengthBytes > kHeaderSize)
            return fail(why, QStringLiteral("The length of the registration data lies outside the header.")), -1;
    }
    qint64 length = 0;
    for (int i = 0; i < lengthBytes; ++i)
        length = length * 256 + at(p + i);
    // Example: at(1) = 8 gives p = 11; a byte 0x82 there means two length bytes and moves p to 12;
    // 01 F4 is 500, so the size is 500 + 12 + 2 = 514.
    const qint64 size = length + p + 2;
    if (size + 1 > kImageSize)
        return fail(why, QStringLiteral("The card announces more data (%1 bytes) than can be read.").arg(size + 1)),
               -1;
    return int(size);
}

QByteArray ReadImage(const Transmit &transmit, QString *why)
{
    QByteArray response;
    // A response must be exactly the data asked for and the two status bytes.
    const auto read = [&](const QByteArray &command, int dataSize) {
        response.clear();
        // The reason stays untouched when transmit itself fails; reporting that is left to the
        // transmit function.
        if (!transmit(command, response))
            return false;
        if (response.size() != dataSize + 2)
            return fail(why, QStringLiteral("The card answered %1 bytes instead of %2.")
                                 .arg(response.size())
                                 .arg(dataSize + 2));
        return true;
    };
    if (!read(SelectApplicationCommand(), 0) || !read(SelectFileCommand(), 0) ||
        !read(ReadBinaryCommand(0, kHeaderSize), kHeaderSize))
        return {};
    const int size = DataSize(response.left(kHeaderSize), why);
    if (size < 0)
        return {};
    QByteArray image(size + 1, '\0');
    // A size of 70 takes reads of 32, 32 and 6 bytes at offsets 0, 32 and 64. The last copy writes
    // 7 bytes, ending at index 70, the last of the 71 allocated.
    for (int offset = 0; offset < size;) {
        const int chunk = qMin(size - offset, kHeaderSize);
        if (!read(ReadBinaryCommand(offset, chunk), chunk))
            return {};
        // The chunk's data and its first status byte; the next chunk overwrites the latter.
        std::copy_n(response.constData(), chunk + 1, image.data() + offset);
        offset += chunk;
    }
    return image;
}

QString HexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

} // namespace evrc
