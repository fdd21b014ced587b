#pragma once
// The partner's outside registers: the web look-ups of the Slovak company register and
// company-finance site (their addresses are installation settings), and the Czech
// register's answer about an unreliable VAT payer, read into the check button's image
// and hint.

#include <QString>
#include <QUrl>
#include <QVariant>

namespace qiro::partners {

// The company register's search by ICO ("hladaj_ico.asp?ICO=") or, without one, by name
// ("hladaj_subjekt.asp?OBMENO="); the value encoded as a query value with spaces as
// "+". Invalid without ICO and name, or when the base is no http(s) address.
QUrl SlovakRegisterUrl(const QString &base, const QString &ico, const QString &name);
// The finance site's page of the ICO (spaces removed, as a path) or its search by name
// ("Hladaj?query="). Invalid as above.
QUrl FinstatUrl(const QString &base, const QString &ico, const QString &name);

// What the Czech unreliable-payer answer shows: the image index (-1: unchanged) and the
// hint (empty: unchanged).
struct TCzVatPayerStatus
{
    int image = -1;
    QString hint;
};
TCzVatPayerStatus CzVatPayerStatus(const QVariant &reply);

// Opens a web page with the desktop's browser: only an http or https address (one
// without a scheme is taken as http); anything else (a file, a share, a program) is
// refused with a message. False when the address was refused.
bool OpenWebAddress(const QString &text);

// The mailto address of the card's e-mail field, its ";" separators as ",": the stored
// text stays the recipients (a "?" or "#" in it cannot add a subject, copy or attachment).
// Invalid when the text is empty or holds a line break or another control character.
QUrl MailtoUrl(const QString &addresses);
// Opens the desktop's mail program on the addresses; refuses, with a message, what
// MailtoUrl refuses. False when nothing was opened.
bool OpenMailto(const QString &addresses);

} // namespace qiro::partners
