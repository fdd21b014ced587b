#pragma once
// The files an outside accounting package imports from an export: the standard
// semicolon files with their fixed headers, the Visual FoxPro tables of one package,
// the sectioned text files of another and the plain line files of the rest. Text files
// are Windows-1250 with CR LF after every line, exactly as the server formatted the
// lines; a file of the same name is overwritten.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qiro::finance {

// The header lines of the standard package's document, partner and vehicle files.
QString UctDocumentHeader();
QString UctPartnerHeader();
QString UctVinHeader();

// A Visual FoxPro table: the 904-byte header for the records (at most 65,535), each
// record padded with blanks to 248 characters (a longer one is written as it is), and
// the end-of-file byte.
QByteArray UctUnisoftTable(const QStringList &records);

// The lines of a sectioned export file of the given section ("SRO" or "SRS"), written
// at `now`.
QStringList UctSectionedLines(const QStringList &lines, const QString &section, qint64 exportId,
                              const QDateTime &now);

// The vehicle file's line of a VIN: the VIN, ";" and the first 50 characters of the
// vehicle's type description.
QString UctVinLine(const QString &vin, const QString &typeDescription);

// Writes text lines (Windows-1250, CR LF after each) or bytes to a file; raises
// qiro::EInOutError naming the file when it cannot be written.
void UctWriteLines(const QString &fileName, const QStringList &lines);
void UctWriteBytes(const QString &fileName, const QByteArray &bytes);

// Where a file of an export goes: the folder parameter's value with the name appended.
// The name comes from the server; one that would leave the folder (a path separator or
// "..") raises qiro::EInOutError.
QString UctExportFilePath(const QString &folder, const QString &name);

} // namespace qiro::finance
