#pragma once
// QR codes of layouts through libqrencode: error correction level L, one pixel per
// module, set modules black and every other pixel white, the quiet zone around.

#include <QImage>
#include <QString>

namespace qiro::report {

// Encoding selectors (the small integers layouts store): 0 automatic, 1 numeric,
// 2 alphanumeric, 3 ISO-8859-1 bytes, 4 UTF-8 without BOM, 5 UTF-8 with BOM.
// A quiet zone outside 0..100 is taken as 4 modules. Null for an empty text or a text
// the encoder refuses (too long, or not of the chosen kind).
QImage MakeQRBitmap(const QString &text, int encoding, int quietZone);

} // namespace qiro::report
