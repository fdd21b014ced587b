#pragma once
// Small conversions shared by the whole program: flags to the database's "Y"/"y"
// texts, fixed-width and padded texts, splitting and joining, dates to and from the
// texts of the server and of the user interface, values of RPC results with
// defaults, and the comparison of dotted version texts. No state; any thread.
//
// A date-time of 0 ("no date") is a null QDateTime (or the zero day 1899-12-30 at
// midnight, which old day-count values give).

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// Flags, choices and small texts
QString BoolToYFlag(bool flag);
QString BoolToLowerYFlag(bool flag);
// The deleted and similar flags the server stores: "y" for true, empty for false (never "n").
inline QString YesFlagText(bool flag) { return BoolToLowerYFlag(flag); }
QString RegisteredMark(bool flag);
QString IfThenStr(bool condition, const QString &a, const QString &b);
// The text (trimmed when asked), or a single blank when that is empty.
QString NonEmptyStr(const QString &text, bool trim);
double NonZeroFloat(double value, bool minusOneForZero);
int NonZeroInt(int value, bool minusOneForZero);
bool IsAllDigits(const QString &text);
QChar FirstCharUpper(const QString &text, QChar defaultChar);
// position from 1; both characters compared upper-cased (a to z).
bool CharAtIs(const QString &text, int position, QChar c);
QString LeftChars(const QString &text, int count);
QString TwoDigits(int value);
QString PadLeftZeros(const QString &text, int length);
// Cut to the width (keeping the end with padLeft, else the start), then filled up
// with the fill character in front (padLeft) or at the end.
QString FixWidth(const QString &text, QChar fill, int width, bool padLeft);
// InsertEvery('-', "12345678", 4) gives "123-456-78".
QString InsertEvery(QChar c, const QString &text, int n);
QString TrimTrailingChar(const QString &text, QChar c);
// With mask, the last character and every second one before it become '#'.
QString MaskAlternateChars(const QString &text, bool mask);
QString JoinNonEmpty(const QString &a, const QString &b, const QString &separator);
QString JoinFourLines(const QString &a, const QString &b, const QString &c, const QString &d);
// Nothing when list is null. A trailing separator adds no empty item; two adjacent
// separators add one.
void SplitToStrings(const QString &text, QStringList *list, const QString &separator);
QStringList SplitToNewList(const QString &text, const QString &separator);
int IndexOfString(const QString &text, const QStringList &items);
// 0 for a blank text; a text that is no integer gives 0 when quiet, else EConvertError.
int StrToIntSafe(const QString &text, bool quiet);

// Bytes and code pages. Texts become bytes in Windows-1250, the program's code page.
QChar HexDigit(int value);
QString ByteToHex(quint8 value);
// Every byte of 0x80 or more as "=" and two upper-case hexadecimal digits.
QString EncodeHighBytes(const QString &text);
// Accented letters lose their accents; other characters without an ASCII form become '?'.
QString ToUsAscii(const QString &text);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
QString NewGuidString();
// \uXXXX escapes decoded, then every "u'" replaced by "'".
QString DecodeServerText(const QString &text);

// Dates
// In the process-wide short date format; empty for no date.
QString DateText(const QDateTime &value);
// Empty when either is 0; "MM.DD" for the country code "HU" (with the process-wide
// date separator), "DD.MM" for any other country.
QString MonthDayText(int month, int day, const QString &countryCode);
// " " for no date, "" for a date before the zero day, else "yyyy-mm-dd hh:nn:ss".
QString DateTimeToIsoText(const QDateTime &value);
QVariant DateToIsoVariant(const QDateTime &value);
QVariant DateTimeToIsoVariant(const QDateTime &value);
// "yyyymmdd"; a null date when a part does not convert or the year is 1.
QDate YyyymmddToDate(const QString &text);
// The Hungarian defaults with the formats and separator replaced when given
// (non-empty, non-null); EConvertError when the text is no date.
QDate StrToDateFmt(const QString &text, const QString &shortDateFormat, QChar dateSeparator,
                   const QString &longDateFormat);

// Values of RPC results (the blank rule and the readers of the named-value documents).
bool VarIsBlank(const QVariant &value);
QString VarToStrDefault(const QVariant &value, const QString &defaultValue);
int VarToIntDefault(const QVariant &value, int defaultValue);
double VarToFloatDefault(const QVariant &value, double defaultValue);
QDateTime VarToDateTimeDefault(const QVariant &value, const QDateTime &defaultValue);
bool VarToBoolDefault(const QVariant &value, bool defaultValue);
// The value's text read as a date and time in the given format and separators; the
// default when blank or when it does not convert.
QDateTime VarToDateFmt(const QVariant &value, const QString &format, QChar dateSeparator, QChar timeSeparator,
                       const QDateTime &defaultValue);

// Versions of four dot-separated parts. EConvertError for fewer than three parts or
// a first, second or third part that is not an integer.
bool VersionIsGreater(const QString &v, const QString &w);
