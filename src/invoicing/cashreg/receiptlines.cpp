#include "invoicing/cashreg/receiptlines.h"

#include "base/formatsettings.h"
#include "base/langtext.h"

#include <cmath>

namespace qiro::invoicing {

namespace {

const QString kEsc = QStringLiteral("\x1b");

TReceiptCommand rcLine(const QString &text)
{
    return {TReceiptCommand::Line, text, QString()};
}

TReceiptCommand rcDll(const QString &command, const QString &parameter)
{
    return {TReceiptCommand::Dll, command, parameter};
}

TReceiptCommand rcText(const QString &text)
{
    return {TReceiptCommand::Text, text, QString()};
}

// printf's fixed form with a point.
QString rcFixed(double value, int width, int decimals)
{
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

QString rcF(double value)
{
    return ReceiptFloatText(value);
}

// The VAT level of a rate: 'A', 'B', 'C' or 0 for none.
QChar rcLevel(const TReceiptSettings &s, double rate)
{
    const auto same = [rate](int r) { return std::fabs(rate - r) < 0.001; };
    if (same(s.rateA))
        return u'A';
    if (same(s.rateB))
        return u'B';
    if (same(s.rateC))
        return u'C';
    return QChar();
}

// The level's code from a table of four (A, B, C, none with VAT 0); empty otherwise.
QString rcCode(QChar level, double vat, const char *a, const char *b, const char *c, const char *none)
{
    if (level == u'A')
        return QString::fromUtf8(a);
    if (level == u'B')
        return QString::fromUtf8(b);
    if (level == u'C')
        return QString::fromUtf8(c);
    return vat == 0 ? QString::fromUtf8(none) : QString();
}

QString rcFit23(const QString &text)
{
    return text.left(23).leftJustified(23, u' ');
}

} // namespace

double TReceiptVoucher::CashPart() const
{
    return std::round((amount - cardAmount) * 100) / 100;
}

QString ReceiptFloatText(double value)
{
    QString text = QString::number(value, 'g', 15);
    const QChar separator = TFormatSettings::Current().DecimalSeparator;
    if (separator != u'.')
        text.replace(u'.', separator);
    return text;
}

QString PadUnit(const QString &unit, int minimumLength)
{
    return (unit.isEmpty() ? QStringLiteral("ks") : unit).leftJustified(minimumLength, u' ');
}

TReceiptCommands InvoiceItemCommands(const TReceiptSettings &s, const TReceiptVoucher &v,
                                     const TReceiptInvoiceItem &item, int &counter)
{
    const QChar level = rcLevel(s, item.taxRate);
    const bool positive = v.amount >= 0;
    const bool creditLine = item.netto < 0;
    switch (s.type) {
    case 1: {
        const QString code = creditLine ? rcCode(level, item.vat, "4", "5", "6", "8")
                                        : rcCode(level, item.vat, "1", "2", "3", "7");
        const QString second = rcFit23(rcFixed(item.quantity, 8, 3) + u' ' + PadUnit(item.unit, 2) +
                                       QStringLiteral(" x ") + rcFixed(item.price, 6, 2));
        return {rcLine(item.name), rcLine(second + kEsc + code + (positive ? u'B' : u'A') + QStringLiteral("   ") +
                                          rcFixed(item.withVat, 6, 2) + QStringLiteral(" EUR"))};
    }
    case 6: {
        const QString code =
            creditLine ? rcCode(level, item.vat, "4", "5", "", "6") : rcCode(level, item.vat, "1", "2", "", "3");
        QString second = rcFit23(QStringLiteral("^Q") + rcF(item.quantity) + QStringLiteral("^k") +
                                 PadUnit(item.unit, 2) + QStringLiteral(" x ^J") + rcF(item.price) +
                                 QStringLiteral("^k"));
        if (!v.uidStorno.isEmpty())
            second += QStringLiteral("^R") + v.uidStorno + QStringLiteral("^k");
        return {rcLine(QStringLiteral("^D") + item.name + QStringLiteral("^k")),
                rcLine(second + kEsc + code + (positive ? QStringLiteral("NNN") : QStringLiteral("ANN")) +
                       QStringLiteral("   ") + rcFixed(item.withVat, 6, 2) + QStringLiteral(" EUR"))};
    }
    case 2:
        return {rcDll(positive ? QStringLiteral("printRecItem") : QStringLiteral("printRecItemRefund"),
                      QStringList{item.name, rcF(std::fabs(item.withVat)), rcF(std::fabs(item.quantity)),
                                  rcCode(level, item.vat, "1", "2", "3", "4"), rcF(std::fabs(item.price)), item.unit,
                                  QString(), QString()}
                          .join(u'\t'))};
    case 3: {
        ++counter;
        const bool discount = positive ? creditLine : !creditLine;
        QString cmd = positive ? (creditLine ? QStringLiteral("itemDiscount:") : QStringLiteral("ItemSale:"))
                               : (creditLine ? QStringLiteral("ItemReturn:") : QStringLiteral("itemDiscount:"));
        cmd += QString::number(counter) + u',' + item.name.left(40) + u',';
        if (discount)
            cmd += positive ? QStringLiteral("0,") : QStringLiteral("1,");
        cmd += rcF(std::fabs(item.withVat)) + u',';
        cmd += level.isNull() ? (item.vat == 0 ? QStringLiteral("C") : QString()) : QString(level);
        if (!discount)
            cmd += u',' + item.quantityText + u',' + rcF(std::fabs(item.price)) + u',' + item.unit;
        return {rcLine(cmd)};
    }
    case 4:
        return {rcLine(QStringLiteral("S,1,______,_,__;") + item.name + u';' + item.priceText + u';' +
                       item.quantityText + QStringLiteral(";1;1;") + rcCode(level, item.vat, "1", "2", "3", "3") +
                       QStringLiteral(";0;0;") + item.unit + u';')};
    default:
        return {};
    }
}

TReceiptCommands CashItemCommands(const TReceiptSettings &s, const TReceiptVoucher &v, const TReceiptCashItem &item,
                                  int &counter)
{
    const bool positive = item.value >= 0;
    const QString value = QStringLiteral("   ") + rcFixed(item.value, 6, 2) + QStringLiteral(" EUR");
    switch (s.type) {
    case 1: {
        TReceiptCommands out{rcLine(item.name)};
        if (s.printCustomerName)
            out << rcLine(v.customerName);
        out << rcLine(QString(23, u' ') + kEsc + (positive ? QStringLiteral("0") : QStringLiteral("9A")) + value);
        return out;
    }
    case 6:
        return {rcLine(item.jogc + QStringLiteral(" ^I") + item.filingPrefix + QStringLiteral("^k")),
                rcLine(QString(23, u' ') + kEsc + (positive ? QStringLiteral("0NNN") : QStringLiteral("9ANN")) + value)};
    case 2: {
        QString parameter = QStringList{item.name, rcF(std::fabs(item.value)), QStringLiteral("1"),
                                        QStringLiteral("6"), QString(), QString(), QString(), QString()}
                                .join(u'\t');
        if (s.printCustomerName)
            parameter += v.customerName;
        return {rcDll(v.amount >= 0 ? QStringLiteral("printRecItem") : QStringLiteral("printRecItemRefund"),
                      parameter)};
    }
    case 3:
        ++counter;
        return {rcLine((v.amount >= 0 ? QStringLiteral("ItemSale:") : QStringLiteral("ItemReturn:")) +
                       QString::number(counter) + u',' + item.name.left(40) + u',' + rcF(std::fabs(item.value)) +
                       QStringLiteral(",A,1,1,ks"))};
    case 4: {
        TReceiptCommands out{rcText(item.name), rcText(v.customerName)};
        if (s.printCustomerName)
            out << rcText(v.customerName);
        return out;
    }
    default:
        return {};
    }
}

TReceiptCommands OpeningCommands(const TReceiptSettings &s, const TReceiptVoucher &v, int &counter)
{
    const double cash = v.CashPart(), card = v.cardAmount;
    TReceiptCommands out;
    const auto recCash = [&] {
        if (cash != 0)
            out << rcDll(QStringLiteral("printRecCash"), rcF(std::fabs(cash)) + QStringLiteral("\t1"));
        if (card != 0)
            out << rcDll(QStringLiteral("printRecCash"), rcF(std::fabs(card)) + QStringLiteral("\t2"));
    };
    if (v.Incoming() && v.Documented()) {
        const bool invoice = v.invoiceId != 0;
        switch (s.type) {
        case 1:
            out << rcLine(kEsc + (invoice ? u'b' : u'B'));
            break;
        case 6:
            out << rcLine(kEsc + (invoice ? QStringLiteral("b^t") : QStringLiteral("B^t")));
            break;
        case 2:
            out << rcDll(QStringLiteral("beginFiscalReceipt"),
                         (invoice ? (v.amount >= 0 ? QStringLiteral("1") : QStringLiteral("2")) : QStringLiteral("5")) +
                             u'\t' + v.voucherNumber);
            break;
        case 3:
            out << rcLine(invoice ? QStringLiteral("paragonbegin:0,0,0,0,0,0,") : QStringLiteral("paragonbegin:0,9,0,0,0,0,"));
            break;
        default:
            break;
        }
        return out;
    }
    if (v.Incoming()) { // a deposit into the cash desk
        switch (s.type) {
        case 1:
            out << rcLine(kEsc + u'V');
            break;
        case 6:
            out << rcLine(kEsc + QStringLiteral("V^t"));
            break;
        case 4:
            out << rcLine(QStringLiteral("I,1,______,_,__;0;") + rcF(v.amount) + QStringLiteral(";;;;"));
            break;
        case 2:
            out << rcDll(QStringLiteral("beginFiscalReceipt"), QStringLiteral("3\t") + v.voucherNumber);
            recCash();
            break;
        case 3:
            out << rcLine(QStringLiteral("paragonbegin:0,5,0,0,0,0,"));
            if (card != 0)
                out << rcLine(QStringLiteral("depositeInDrawer:1,Vklad Karta,0,") + rcF(card) + QStringLiteral(",1"));
            if (cash != 0)
                out << rcLine(QStringLiteral("depositeInDrawer:2,Vklad,0,") + rcF(cash) + QStringLiteral(",16"));
            break;
        default:
            break;
        }
        return out;
    }
    switch (s.type) { // a withdrawal
    case 1:
        out << rcLine(kEsc + u'v');
        break;
    case 6:
        out << rcLine(kEsc + QStringLiteral("v^t"));
        break;
    case 4:
        out << rcLine(QStringLiteral("I,1,______,_,__;1;") + rcF(v.amount) + QStringLiteral(";;;;"));
        break;
    case 2:
        out << rcDll(QStringLiteral("beginFiscalReceipt"), QStringLiteral("4\t") + v.voucherNumber);
        recCash();
        break;
    case 3:
        out << rcLine(QStringLiteral("paragonbegin:0,5,0,0,0,0,"));
        if (card != 0) {
            ++counter;
            out << rcLine(QStringLiteral("depositeInDrawer:1,Výber Karta,") + QString::number(counter) + u',' +
                          rcF(card) + QStringLiteral(",1"));
        }
        if (cash != 0) {
            ++counter;
            out << rcLine(QStringLiteral("depositeInDrawer:") + QString::number(counter) + QStringLiteral(",Výber,1,") +
                          rcF(cash) + QStringLiteral(",16"));
        }
        break;
    default:
        break;
    }
    return out;
}

TReceiptCommands TotalCommands(const TReceiptSettings &s, const TReceiptVoucher &v)
{
    if (s.type == 1)
        return {rcLine(kEsc + u'k' + rcF(v.amount) + QStringLiteral(" EUR"))};
    if (s.type == 6)
        return {rcLine(kEsc + u'k' + rcF(v.amount))};
    return {};
}

TReceiptCommands PaymentCommands(const TReceiptSettings &s, const TReceiptVoucher &v, int &counter)
{
    const double cash = v.CashPart(), card = v.cardAmount;
    const bool outgoing = !v.Incoming();
    TReceiptCommands out;
    if ((s.type == 1 || s.type == 6) && (s.paytypeOnPrint || outgoing || !v.Documented())) {
        const double sign = s.type == 6 && outgoing ? -1 : 1;
        if (cash != 0)
            out << rcLine(kEsc + QStringLiteral("P1") + rcF(cash * sign));
        if (card != 0)
            out << rcLine(kEsc + QStringLiteral("P2") + rcF(card * sign));
        if (s.type == 6 && (outgoing || !v.Documented()))
            out << rcLine(kEsc + u'k' + rcF(v.amount * (outgoing ? -1 : 1)));
    }
    const bool inDocumented = v.Incoming() && v.Documented();
    if (s.type == 2 && inDocumented) {
        const auto total = [&](double paid, const QString &name) {
            out << rcDll(QStringLiteral("printRecTotal"),
                         rcF(v.amount) + u'\t' + rcF(paid) + u'\t' + name + QStringLiteral("\t\t"));
        };
        if (cash != 0)
            total(v.amount >= 0 ? v.amount - card : 0, s.cashName);
        if (card != 0)
            total(v.amount >= 0 ? card : 0, s.cardName);
    }
    if (s.type == 3 && inDocumented) {
        if (card != 0) {
            ++counter;
            out << rcLine(QStringLiteral("Payment:") + QString::number(counter) + QStringLiteral(",1,") +
                          rcF(std::fabs(v.amount)) + u',' + rcF(std::fabs(card)) + QStringLiteral(",0,Karta"));
        }
        if (cash != 0) {
            ++counter;
            out << rcLine(QStringLiteral("Payment:") + QString::number(counter) + QStringLiteral(",16,") +
                          rcF(std::fabs(v.amount)) + u',' + rcF(std::fabs(cash)) + QStringLiteral(",0,Hotovosť"));
        }
    }
    if (s.type == 4) {
        if (cash != 0)
            out << rcLine(QStringLiteral("T,1,______,_,__;1;") + rcF(cash) + QStringLiteral(";;;;"));
        if (card != 0)
            out << rcLine(QStringLiteral("T,1,______,_,__;2;") + rcF(card) + QStringLiteral(";;;;"));
    }
    return out;
}

TReceiptCommands FooterCommands(const TReceiptSettings &s, const TReceiptVoucher &v,
                                const QString &firstCashItemName)
{
    TReceiptCommands out;
    if (!v.Documented() || (s.type == 3 && !v.Incoming()))
        return out;
    const auto labelled = [&](int id, const char *label, const QString &value) {
        if (!value.isEmpty())
            out << rcText(GetLangText(id, QString::fromUtf8(label)) + u' ' + value);
    };
    out << rcText(GetLangText(2002230, QStringLiteral("Belső biz.száma")) + u' ' + v.voucherNumber);
    labelled(2002231, "Eredeti bizonylat", v.origVoucherNumber);
    labelled(2003029, "Penztárba küldő száma:", v.senderNumber);
    labelled(2003031, "Rendelés szám  :", v.orderNumber);
    labelled(2003030, "Munkalap szám  :", v.workformNumber);
    if (s.printCarData) {
        labelled(2003032, "Rendszám  :", v.plate);
        labelled(2003033, "Alvázsám :", v.vin);
        if (!v.carText.isEmpty())
            out << rcText(v.carText);
    }
    if (s.printUserName)
        out << rcText(GetLangText(2003034, QStringLiteral("Kiálította  :")) + u' ' + v.userName);
    if (s.printUserCode)
        out << rcText(v.userCode);
    if (s.printDelegate && !v.delegate.isEmpty())
        out << rcText(QString()) << rcText(v.delegate);
    if (!v.Incoming()) {
        out << rcText(firstCashItemName);
        for (int i = 0; i < 5; ++i)
            out << rcText(QString());
    }
    return out;
}

TReceiptCommands ClosingCommands(const TReceiptSettings &s)
{
    switch (s.type) {
    case 1:
    case 6:
        return {rcLine(kEsc + u'e')};
    case 2:
        return {rcDll(QStringLiteral("endFiscalReceipt"), QStringLiteral("1"))};
    case 3:
        return {rcLine(QStringLiteral("paragonend:0,0"))};
    default:
        return {};
    }
}

TReceiptCommands CopyCommands(int type, const QString &date, const QString &receiptNumber)
{
    switch (type) {
    case 1:
        return {rcLine(kEsc + QStringLiteral("CB") + date + receiptNumber)};
    case 6:
        return {rcLine(kEsc + u'C' + receiptNumber + QStringLiteral("CR") + kEsc + u'e')};
    case 2:
        return {rcDll(QStringLiteral("printDuplicateReceipt"), QString())};
    default:
        return {};
    }
}

} // namespace qiro::invoicing
