#pragma once
// The commands of a fiscal receipt per register type, without a device: the opening, the
// invoice and cash item lines, the payment, the free-text footer, the closing and the
// copy of a printed receipt. The receipt printing sends them through the driver; the
// tests read them as they are.
//
// Numbers: "float text" is the shortest general form with the program's decimal
// separator; the fixed "%8.3f" and "%6.2f" columns of type 1 use a point, as the
// register's display does.

#include <QList>
#include <QString>

namespace qiro::invoicing {

struct TReceiptCommand
{
    enum Kind
    {
        Line, // a line of the command file
        Dll,  // a named command of the device library with its parameter
        Text  // a free text line (the driver's PrintTextLine)
    };
    Kind kind = Line;
    QString text;      // the line, the command name or the text
    QString parameter; // the library command's parameter

    bool operator==(const TReceiptCommand &o) const = default;
};
using TReceiptCommands = QList<TReceiptCommand>;

// What the receipt needs of its cash document.
struct TReceiptVoucher
{
    double amount = 0; // negative for refunds
    double cardAmount = 0;
    int invoiceId = 0;
    QString customerAccount;
    QString direction; // "J" in, "T" out
    QString voucherNumber, origVoucherNumber, customerName, userName, userCode, senderNumber, workformNumber,
        orderNumber, plate, vin, carText, delegate, uidStorno;

    bool Incoming() const { return direction != QLatin1String("T"); }
    bool Documented() const { return invoiceId != 0 || !customerAccount.isEmpty(); }
    // The amount less the card amount, rounded to 2 decimals.
    double CashPart() const;
};

struct TReceiptInvoiceItem
{
    double netto = 0, vat = 0, withVat = 0, price = 0, quantity = 0, taxRate = 0;
    QString quantityText, priceText; // as the fields give them
    QString unit, name;
};

struct TReceiptCashItem
{
    QString name, jogc, filingPrefix;
    double value = 0;
};

// The register's settings that shape the lines.
struct TReceiptSettings
{
    int type = 1;
    int rateA = 0, rateB = 0, rateC = 0;
    bool printCustomerName = false, paytypeOnPrint = false, printCarData = false, printUserName = false,
         printUserCode = false, printDelegate = false;
    QString cashName, cardName;
};

QString ReceiptFloatText(double value);
// The unit ("ks" when empty) padded with blanks to the minimum length.
QString PadUnit(const QString &unit, int minimumLength);

// The lines of one item; counter is the type 3 line counter.
TReceiptCommands InvoiceItemCommands(const TReceiptSettings &s, const TReceiptVoucher &v,
                                     const TReceiptInvoiceItem &item, int &counter);
TReceiptCommands CashItemCommands(const TReceiptSettings &s, const TReceiptVoucher &v, const TReceiptCashItem &item,
                                  int &counter);
// The opening before the items (incoming and documented) or the whole body of a deposit
// or withdrawal.
TReceiptCommands OpeningCommands(const TReceiptSettings &s, const TReceiptVoucher &v, int &counter);
// The total line after the items of an incoming documented receipt.
TReceiptCommands TotalCommands(const TReceiptSettings &s, const TReceiptVoucher &v);
TReceiptCommands PaymentCommands(const TReceiptSettings &s, const TReceiptVoucher &v, int &counter);
// firstCashItemName: the NAME of the first cash item (outgoing documents print it).
TReceiptCommands FooterCommands(const TReceiptSettings &s, const TReceiptVoucher &v,
                                const QString &firstCashItemName);
TReceiptCommands ClosingCommands(const TReceiptSettings &s);
// The copy of an already printed receipt (types 1, 2 and 6); date as yyyymmdd.
TReceiptCommands CopyCommands(int type, const QString &date, const QString &receiptNumber);

} // namespace qiro::invoicing
