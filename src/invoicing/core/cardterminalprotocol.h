#pragma once
// The card terminal's wire rules that need no window: the framed messages of the TCP
// terminal protocol (header, data fields, amounts in hundredths), the reader that cuts the
// byte stream into control characters and whole messages (a message that never ends is
// dropped at a bounded size), the parsed reply with its fields and batch totals, the texts
// of the result codes, and the log lines (control characters by name, card numbers and
// expiry dates masked). Amounts are exact decimals (base/decimal.h).

#include "base/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::invoicing {

namespace bplus {
constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, DLE = 0x10, NAK = 0x15, SYN = 0x16, CAN = 0x18,
               FS = 0x1C;
constexpr int HeaderLength = 44;
// A message longer than this without its ETX is no message of the terminal.
constexpr int MaxMessageLength = 8192;
} // namespace bplus

// The currencies a card is charged in, with their ISO 4217 numeric codes.
struct TCardCurrency
{
    const char *name;
    int code;
};
const QList<TCardCurrency> &CardCurrencies();
// 0 for a currency the terminal does not know.
int CardCurrencyCode(const QString &name);

// |amount| in hundredths without sign in the shortest form: 1234.56 gives "123456".
QString CardAmountText(const Decimal &amount);
// The request id of the header: at least 4 digits with leading zeros.
QString CardRequestIdText(int counter);
// A close-totals sum of the library road: the sign and |sum| in hundredths as 18 digits.
QString CardTotalsSumText(const Decimal &sum);

// The data fields of a payment: a sale (amount above 0), a sale with cashback (amount and
// cashback above 0) or a refund (amount not above 0); the invoice number only when given.
QStringList CardPaymentFields(const Decimal &amount, const Decimal &cashback, int currencyCode, const QString &invoice);
// A reversal of |amount| with the host's sequence id and approval code when known.
QStringList CardReversalFields(const Decimal &amount, const QString &hostSequence, const QString &approvalCode);
// The whole frame: STX, the 44-character header, FS, the fields joined by FS, ETX.
QByteArray CardTerminalFrame(const QStringList &fields, int requestId, const QDateTime &time);

// A message of the terminal, cut at its header and split at FS.
struct TCardTerminalMessage
{
    bool valid = false;
    QString header;
    int responseCode = 0;
    // The pieces after the header, the empty one before the first FS included.
    QStringList pieces;
    // The value of the first field of this letter; empty when there is none.
    QString field(QChar letter) const;
    bool hasField(QChar letter) const;
    // The labelled header fields, one line each.
    QStringList headerLines() const;
};
// The frame from STX to ETX (both included); invalid when it is shorter than its header.
TCardTerminalMessage ParseCardTerminalMessage(const QByteArray &frame);

// Cuts the terminal's byte stream: single control bytes outside a message, and whole
// messages from STX to ETX, however the bytes arrive.
class TCardTerminalReader
{
public:
    struct Event
    {
        // 0 for a message or a dropped one, else the byte received outside a message.
        char byte = 0;
        QByteArray message;
        bool dropped = false;
    };
    QList<Event> feed(const QByteArray &bytes);
    bool inMessage() const { return !m_message.isEmpty(); }

private:
    QByteArray m_message;
};

// The batch totals of field "m".
struct TCardBatchTotals
{
    QString shift, batch;
    int debits = 0, credits = 0, adjustments = 0;
    Decimal debitSum, creditSum, adjustmentSum;
};
TCardBatchTotals ParseCardBatchTotals(const QString &value);

// The terminal's result codes (Czech text), empty for an unknown code.
QString CardTerminalResultText(int code);
// The name of a transaction type ("T" field).
QString CardTransactionTypeName(int type);
// The library's error codes (Czech text) and the transaction response codes (English for
// the log, Czech for the result line).
QString CardLibraryErrorText(int code);
QString CardResponseText(int code, bool czech);
// The meaning of the PAN input method ("M") and PIN use ("N") fields.
QString CardPanInputText(const QString &value);
QString CardPinUseText(const QString &value);

// A log line: control characters by name (<STX>, <FS>, ...), prefixed by the time.
QString CardLogLine(const QString &line, const QDateTime &time);
// A card number shown by its last four digits only, an expiry date not at all.
QString MaskCardNumber(const QString &pan);
QString MaskCardExpiry(const QString &expiry);
// A frame as the log may hold it: the values of the card number and expiry fields masked.
QString MaskedCardFrame(const QByteArray &frame);

} // namespace qiro::invoicing
