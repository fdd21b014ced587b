// libqrencode, loaded when a report first prints a QR code (see base/ondemandlibrary.h).

#include "base/ondemandlibrary.h"

#include <qrencode.h>

// The lines below cover the seven libqrencode functions that qrbitmap.cpp calls, with the
// signatures of qrencode.h. Where a function returns a value, the last argument is libqrencode's
// own failure result: nullptr for a pointer, -1 for QRinput_append. qrEncodeWith and MakeQRBitmap
// already test for these results, so an entry with another value there would slip past their
// checks.
QIRO_ONDEMAND_LIBRARY(QrEncodeLibrary, "libqrencode.so.4")

QIRO_ONDEMAND_FORWARD(QrEncodeLibrary, QRinput *, QRinput_new2, (int version, QRecLevel level),
                      (version, level), nullptr)
QIRO_ONDEMAND_FORWARD(QrEncodeLibrary, int, QRinput_append,
                      (QRinput * input, QRencodeMode mode, int size, const unsigned char *data),
                      (input, mode, size, data), -1)
QIRO_ONDEMAND_FORWARD_VOID(QrEncodeLibrary, QRinput_free, (QRinput * input), (input))
QIRO_ONDEMAND_FORWARD(QrEncodeLibrary, QRcode *, QRcode_encodeInput, (QRinput * input), (input), nullptr)
QIRO_ONDEMAND_FORWARD(QrEncodeLibrary, QRcode *, QRcode_encodeString,
                      (const char *string, int version, QRecLevel level, QRencodeMode hint,
                       int casesensitive),
                      (string, version, level, hint, casesensitive), nullptr)
QIRO_ONDEMAND_FORWARD(QrEncodeLibrary, QRcode *, QRcode_encodeData,
                      (int size, const unsigned char *data, int version, QRecLevel level),
                      (size, data, version, level), nullptr)
QIRO_ONDEMAND_FORWARD_VOID(QrEncodeLibrary, QRcode_free, (QRcode * qrcode), (qrcode))
