#pragma once
// File names handed to the application server's converters: an output name keeps its
// letters as the Windows-1250 bytes written "=XX" (two upper-case hexadecimal digits) for
// every byte of 128 or more; an uploaded file's name is made plain ASCII (accents dropped,
// anything else outside ASCII a "?").

#include <QString>

QString EscapeHighBytes(const QString &text);
QString ToAsciiFileName(const QString &name);
