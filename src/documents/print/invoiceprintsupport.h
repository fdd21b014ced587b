#pragma once
// What the parts of an invoice's print share: the messages and questions of the run, the
// texts of the installation, the invoice's own formats of money and dates, the bank it
// names and the file names made from its number.

#include <QString>

class QVariant;
class TInvoicePrintData;

namespace qiro::invoiceprint {

// What a field the layout names but the invoice does not have prints.
extern const QString ipErr;

// A text parameter of the installation; empty without a session.
QString ipSysText(const char *code);
// Logged as the print's warning and shown.
void ipMessage(const QString &text);
// A yes-or-no question; no without a window to ask in.
bool ipAsk(const QString &text);
// A text of the "INVOICE_HEADERS" master data in one language; the default when the
// installation has no translation of it.
QString ipHeaderIn(int id, int language, const QString &defaultText);
// The installation's own language, counted from 1.
int ipDefaultLanguage();
// An amount and a date in the invoice's formats; a number as the layouts print it.
QString ipMoney(const TInvoicePrintData &d, double value, int decimals);
QString ipDate(const TInvoicePrintData &d, const QVariant &v);
QString ipNumberText(double v);
// The text without the character at its end, however often it stands there.
QString ipTrimTrailing(QString text, QChar c);
// The bank account and bank the invoice names: its own, else the site's default.
QString ipBankAccount(const TInvoicePrintData &d);
QString ipBankName(const TInvoicePrintData &d);
// A file name made from an invoice number: no path separators.
QString ipLocalName(const QString &number);
// Only the file-name part of a name the server gives.
QString ipPlainName(const QString &name);

} // namespace qiro::invoiceprint
