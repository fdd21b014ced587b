#pragma once
// The reading of an electronic vehicle registration certificate, apart from the card
// service: the card commands, the size of the registration data taken from the file's
// header, and the chunked reading of the file into its image. Everything the card says
// about lengths is checked against what was actually received and what the image holds.

#include <QByteArray>
#include <QString>

#include <functional>

namespace evrc {

// The registration-certificate application and its registration-data file.
QByteArray SelectApplicationCommand();
QByteArray SelectFileCommand();
// READ BINARY of count (1..255) bytes from offset (0..65535).
QByteArray ReadBinaryCommand(int offset, int count);

constexpr int kHeaderSize = 32;
constexpr int kResponseBufferSize = 261;
constexpr int kImageSize = 65001;

// The data size S of the file's header (the result reaches offset S inclusive), or -1
// with the reason when the header is not of a registration card or its length fields
// lie outside the header or announce more than the image holds.
int DataSize(const QByteArray &header, QString *why = nullptr);

// Sends one command; false when the service call failed. The response holds the data and
// the two status bytes.
using Transmit = std::function<bool(const QByteArray &command, QByteArray &response)>;

// Reads the registration data: the two selections, the header and the file in chunks of
// at most 32 bytes. The image from offset 0 to S inclusive (the last byte being the
// first status byte of the final read), or empty with the reason.
QByteArray ReadImage(const Transmit &transmit, QString *why = nullptr);

// Two upper-case hexadecimal digits per byte, no separators.
QString HexText(const QByteArray &bytes);

} // namespace evrc
