/*
 * Turns a text into a QR picture: the selector decides how the text is handed to libqrencode, and
 * the module grid that comes back is copied into an image, one pixel per module. A null code from
 * the encoding step is logged and becomes a null image.
 */
#include "documents/report/qrbitmap.h"

#include "base/logger.h"

#include <qrencode.h>

#include <memory>

namespace qiro::report {

namespace {

// The code is allocated by libqrencode, so it has to go back through QRcode_free, not delete.
struct QrCodeFree
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

QRcode *qrEncodeWith(const QString &text, int encoding)
{
    switch (encoding) {
    case 1:
    case 2: {
        const QByteArray latin = text.toLatin1();
        const QRencodeMode mode = encoding == 1 ? QR_MODE_NUM : QR_MODE_AN;
        // Version 0 lets the library take the smallest symbol that holds the data. The input and
        // the code are separate allocations, so the input is freed here on success and on failure,
        // while the caller owns the code.
        QRinput *input = QRinput_new2(0, QR_ECLEVEL_L);
        if (!input)
            return nullptr;
        QRcode *code = nullptr;
        if (QRinput_append(input, mode, int(latin.size()), reinterpret_cast<const unsigned char *>(latin.constData())) == 0)
            code = QRcode_encodeInput(input);
        QRinput_free(input);
        return code;
    }
    case 3: {
        const QByteArray latin = text.toLatin1();
        return QRcode_encodeData(int(latin.size()), reinterpret_cast<const unsigned char *>(latin.constData()), 0,
                                 QR_ECLEVEL_L);
    }
    case 4:
    case 5: {
        QByteArray utf8 = text.toUtf8();
        if (encoding == 5)
            utf8.prepend("\xEF\xBB\xBF");
        return QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0,
                                 QR_ECLEVEL_L);
    }
    // The last argument keeps small letters as they are; with 0 the library would turn them into
    // capitals.
    default: {
        const QByteArray utf8 = text.toUtf8();
        return QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    }
    }
}

} // namespace

QImage MakeQRBitmap(const QString &text, int encoding, int quietZone)
{
    if (text.isEmpty())
        return QImage();
    if (quietZone < 0 || quietZone > 100)
        quietZone = 4;
    std::unique_ptr<QRcode, QrCodeFree> code(qrEncodeWith(text, encoding));
    if (!code) {
        if (Logger)
            Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("MakeQRBitmap"),
                                  QStringLiteral("QR code not made for a text of %1 characters (encoding %2)")
                                      .arg(text.size())
                                      .arg(encoding));
        return QImage();
    }
    // The quiet zone counts on both sides: 21 modules with a zone of 4 make 29 pixels.
    const int size = code->width + 2 * quietZone;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a module byte is its colour; the other bits are the library's
            // own flags.
            if (code->data[y * code->width + x] & 1)
                image.setPixel(x + quietZone, y + quietZone, qRgb(0, 0, 0));
        }
    }
    return image;
}

} // namespace qiro::report
