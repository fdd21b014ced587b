#pragma once
// Texts of the accounting data module that need no server: the description of a document
// that reached accounting incompletely, and the close-date check and its message.
// Qt Core only.

#include <QDateTime>
#include <QString>

// The message for an incompletely transferred document of kind S, P, B, L, E or G with
// the server's error index 1 to 16; any other kind leaves text unchanged. An index
// outside 1..16 gives an empty problem text.
void BuildDocumentDescription(QChar kind, int errorCode, const QString &number, QString &text,
                              const QString &code);

// 7 when the date lies before the close date of kind 7, else 6 before that of kind 6,
// else 0; a null date gives 0. Close dates are the end of their day, so the closing day
// itself is closed.
int KMCloseDateKind(const QDateTime &date, const QDateTime &close7, const QDateTime &close6);
// The three-line close-date message of kind 5, 6 or 7; empty for other kinds.
QString KMCloseDateMessage(int kind, const QDateTime &closeDate, const QDateTime &date);
// A close day as the close date compared with: its last millisecond.
QDateTime KMEndOfDay(const QDate &day);
