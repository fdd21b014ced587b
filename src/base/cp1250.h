#pragma once
// Windows-1250, the Central European single-byte code page of older workstations
// and of files they wrote. Files we read are UTF-8, else Windows-1250.

#include <QByteArray>
#include <QString>

// Every byte maps to one character; bytes the code page leaves unassigned map to
// the C1 control of the same value, so a decode and encode give the bytes back.
QString Cp1250ToUnicode(const QByteArray &bytes);

// Characters the code page cannot hold become `replacement`.
QByteArray UnicodeToCp1250(const QString &text, char replacement = '?');

// True when every character of the text can be written in Windows-1250.
bool IsCp1250Representable(const QString &text);

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const QByteArray &bytes);

// The text of a file or message: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), else Windows-1250.
QString DecodeUtf8OrCp1250(const QByteArray &bytes);
