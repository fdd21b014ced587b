#pragma once
// The house format routine: the platform's Format language with "%b"/"%B" as a
// line break (CR LF). Arguments are typed by the QVariant they travel in:
//   int, short, signed/unsigned char         32-bit integer     (d u x, '*')
//   uint, long, qint64, ulong, quint64       64-bit integer     (d u x, '*')
//   double, float                            floating value     (e f g n m)
//   QString                                  wide string        (s)
//   QByteArray (UTF-8), char                 8-bit string/char  (s)
//   void* (QVariant::fromValue), nullptr     pointer            (p)
//   an invalid QVariant, QDate and the rest  variant            (s, as its text)
//   bool, QChar, QObject*                    accepted by no directive
// Errors raise EConvertError.

#include <QString>
#include <QVariant>

// Without arguments nothing is interpreted: only "%b" (lower case) becomes CR LF.
QString AdvFormat(const QString &format);
QString AdvFormat(const QString &format, const QVariantList &args);

// Formats into buffer, writing at most room characters; returns how many were written.
qsizetype AdvFormatBuf(QChar *buffer, qsizetype room, const QChar *format, qsizetype formatLength,
                       const QVariantList &args);

// The control library's name for the same routine.
QString FormatB(const QString &format);
QString FormatB(const QString &format, const QVariantList &args);
