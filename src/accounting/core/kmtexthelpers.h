#pragma once
// The accounting module's conversions of dates, numbers and short texts. Accounting windows
// hand dates to each other as "YYYY.MM.DD." (four-digit year, two-digit month and day, each
// followed by a point); these helpers make and read such texts. Qt Core only.

#include <QDate>
#include <QDateTime>
#include <QString>

// "YYYY.MM.DD." (eleven characters); empty for an invalid date.
QString KMDateToStr(const QDateTime &date);
QString KMDateToStr(const QDate &date);
// The date of a text: "dd.MM.yyyy" order when the short date format is exactly that,
// else year, month, day at characters 1-4, 6-7, 9-10. Blank texts and texts that name no
// real day (2024.02.30.) give an invalid date, never a neighbouring one. An empty
// shortDateFormat means the program's current one.
QDate KMStrToDate(const QString &text, const QString &shortDateFormat = QString());
// A partly typed date completed on the right: year "" -> "1997", "2" -> "2000",
// "24" -> "2400"; month and day "" or "0" -> "01", "3" -> "30".
QString KMNormalizeDateStr(const QString &text);
// The normalised date's year with "01.01." / "12.31.".
QString KMYearFirstDayStr(const QString &text);
QString KMYearLastDayStr(const QString &text);
// Nothing but blanks, points and colons.
bool KMIsBlankDate(const QString &text);
struct TKMShortDateParts
{
    QString year, month, day, time;
};
// Year (characters 1-4), month (6-7), day (9-10) and time (13-17, after the blank).
TKMShortDateParts KMSplitShortDate(const QString &text);
// The whole number after removing blanks; 0 when empty or not a number.
int KMShortStrToInt(const QString &text);
// The number after removing blanks and the thousand separator (the program's current one
// unless given); either decimal separator reads. 0 when empty or not a number.
double KMShortStrToFloat(const QString &text, QChar thousandSeparator = QChar());
// Two decimals with thousand separators, in the program's number format.
QString KMFloatToShortStr(double value);
QString KMDeleteChars(const QString &text, const QString &characters);
QString KMReplaceChar(const QString &text, QChar oldChar, QChar newChar);
// Padded on the left to length, or its first length characters when not shorter.
QString KMPadLeft(const QString &text, int length, QChar fill);
QString KMTrimLeftShort(const QString &text);
QString KMTrimRightShort(const QString &text);
QString KMTrimShort(const QString &text);
QString StripChar(QChar c, const QString &text);
// The separator inserted after every n characters counted from the left while whole
// groups remain: ("123456", 3) -> "12-34-56" with the separator inserted at positions n,
// 2n, ... of the growing text.
QString InsertSeparatorEvery(QChar separator, const QString &text, int n);

// Bracket slow queries without changing the cursor (the pair that shows the wait cursor
// is KMSetWaitCursor / KMRestoreCursor).
int KMBeginWait();
void KMEndWait(int handle);
