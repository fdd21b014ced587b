#include "invoicing/core/cardterminalprotocol.h"

#include <QHash>

namespace qiro::invoicing {

namespace {

struct TCodeText
{
    int code;
    const char *text;
};

QString TextOf(const TCodeText *begin, const TCodeText *end, int code)
{
    for (const TCodeText *entry = begin; entry != end; ++entry)
        if (entry->code == code)
            return QString::fromUtf8(entry->text);
    return QString();
}

const TCodeText kResultTexts[] = {
    {0, "Schváleno / OK"},
    {100, "Zamítnuto / neúspěšné – obecné"},
    {117, "Zamítnuto / špatný PIN"},
    {190, "Storno v pořádku (ve skutečnosti kód úspěchu pochází z transakce, která se neúspěšně neuskutečnila, ale "
          "stornování je v pořádku)"},
    {193, "MAC Chyba"},
    {194, "Karta odmítnuta"},
    {197, "Transakce přerušena, nebyl uveden žádný konkrétní důvod"},
    {198, "Online selhalo"},
    {199, "Neúspěšné (nepovoleno a další)"},
    {1000, "Obecná chyba (souvisí s Bplus)"},
    {1001, "Terminál blokován"},
    {1002, "Zrušeno uživatelem"},
    {1003, "Nepovoleno (Transakce / operace)"},
    {1004, "Nepodporovaná karta"},
    {1005, "Platnost karty vypršela"},
    {1006, "Chyba obrácení"},
    {1007, "Technický obrat"},
    {1008, "Zrušení podpisu (pouze obsluhovaný a místní tisk)"},
    {1009, "Chyba obrácení podpisu"},
    {1010, "Časový limit transakce"},
    {1011, "Zrušeno obchodníkem – na bezobslužných terminálech zákazníka"},
    {1012, "Karta nebyla vložena"},
    {1013, "chyba offline dávky"},
    {1014, "Příliš vysoká částka"},
    {1017, "Připojení selhalo – nelze se připojit k hostiteli / Chyba online (podobná chybě 198)"},
    {1018, "TCP blokováno – TCP není (zatím) k dispozici – link out nebo DHCP timeout"},
    {1019, "Vyúčtování selhalo – Transakci nelze provést – Poslední vyúčtování se nezdařilo"},
    {1020, "Dávka plná – Nelze provést transakci, dávka je plná – není místo pro další."},
    {1021, "Neplatná stopa 2 – selhání přejetí karty"},
    {1022, "Offline odmítnuto"},
    {1023, "Přerušeno na základě požadavku z pokladny – požadavek na přerušení"},
    {8000, "Použitá karta – požadavek na zrušení nelze"},
    {8001, "Čekání na kartu – opět možné zrušení požadavku."},
    {9999, "Poškozená zpráva (neúplná nebo neplatná) / NAK"},
};

const TCodeText kTransactionTypes[] = {
    {0, "NORMAL PURCHASE (Sale)"},
    {4, "MERCHANDISE RETURN (Refund)"},
    {8, "PURCHASE WITH CASHBACK"},
    {10, "REVERSAL"},
    {17, "Preauthorization"},
    {18, "Completion"},
    {60, "CLOSE TOTALS"},
    {65, "SUBTOTALS"},
    {80, "GET APP INFO"},
    {81, "ABORT REQUEST"},
    {82, "GET LAST TRANS RESPONSE"},
    {83, "GET LAST CLOSE BATCH RSP"},
    {84, "SEND OFFLINE TRANSACTIONS"},
    {85, "PERFORM TMS (MAINTENANCE)"},
    {86, "DEEP SLEEP"},
    {87, "GET VIRTUAL ID "},
    {95, "HANDSHAKE"},
};

const TCodeText kLibraryErrors[] = {
    {0, "Úspěch, nedošlo k žádné chybě"},
    {-1, "Žádné vstupní parametry"},
    {-2, "Knihovna nebyla nalezena nebo ji nelze načíst"},
    {-203, "komunikační kanál nelze otevřít / inicializovat"},
    {-300, "Neočekávaná chyba, chyba, kterou DLL neočekává ani s ní není zacházeno"},
    {-500, "Interní chyba aplikace, chyba, kterou DLL nemůže zpracovat"},
    {-3, "Dialog zpětného volání a tisku nejsou registrovány"},
    {-10, "Obecná chyba - není blíže specifikována"},
    {-50, "Rozhraní aplikace nebylo inicializováno"},
    {-51, "Údaje o aplikaci nejsou k dispozici"},
    {-52, "Data aplikace nejsou platná"},
    {-53, "Chybné nebo neodpovídající vstupní parametry - chybí povinná data"},
    {-70, "Chyba značky stromu TLV"},
    {-71, "GPE_APP_TAG_FORMAT_ERR"},
    {-72, "GPE_APP_TAG_NOT_FOUND"},
    {-73, "GPE_APP_TAG_UNKNOWN_ERR"},
    {-100, "Proces transakce byl přerušen"},
    {-108, "Probíhá transakce nebo je terminál zaneprázdněn"},
};

struct TResponseText
{
    int code;
    const char *english, *czech;
};
const TResponseText kResponses[] = {
    {-1, "Transaction started", "Čekám na terminál ..."},
    {0, "Transaction approved", "Schváleno"},
    {1, "Transaction approved", "Schváleno"},
    {10, "Transaction approved for a partial amount", "Schváleno částečně"},
    {50, "Transaction declined (On the host, by the processing, timeout, etc.)", "Odmítnuto"},
    {51, "Unable to connect with Central Systems", "Chyba spojení"},
    {53, "A response from the Central System was not delivered", "Chyba odpovědi"},
    {55, "Decline by chip card without authorization", "Karta zamítnuta"},
    {56, "Declined by Authorization system (online transaction)", "Chyba autorizace"},
    {60, "Transaction was cancelled by the operator", "Zrušeno operátorem"},
    {61, "Transaction was cancelled by the customer", "Zrušeno zákazníkem"},
    {62, "Customer rejected transaction due to amount", "Částka odmítnuta"},
    {63, "Processing exceeded the designated time limit", "Vypršel limit"},
    {70, "Transaction was not cancelled", "Transakce nebyla zrušena"},
    {71, "Currency not supported (Multicurrency)", "Nepodporovaná měna"},
    {100, "Transaction not supported or not allowed", "Transakce nepovolena"},
    {101, "Invalid card", "Neplatná karta"},
    {107, "Error in MAC", "Chybná MAC"},
};

// Hundredths of |amount| as digits (rounded to the hundredth).
QString Hundredths(const Decimal &amount)
{
    const Decimal cents = (amount.Abs() * Decimal(100)).Rounded(0);
    return cents.ToString(0);
}

int WholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

Decimal HundredthsValue(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? Decimal(value) / Decimal(100) : Decimal();
}

} // namespace

const QList<TCardCurrency> &CardCurrencies()
{
    static const QList<TCardCurrency> currencies{{"CZK", 203}, {"EUR", 978}, {"HUF", 348}};
    return currencies;
}

int CardCurrencyCode(const QString &name)
{
    for (const TCardCurrency &currency : CardCurrencies())
        if (name.compare(QLatin1String(currency.name), Qt::CaseInsensitive) == 0)
            return currency.code;
    return 0;
}

QString CardAmountText(const Decimal &amount)
{
    return Hundredths(amount);
}

QString CardRequestIdText(int counter)
{
    return QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0'));
}

QString CardTotalsSumText(const Decimal &sum)
{
    return (sum.Sign() < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QStringLiteral("%1").arg(Hundredths(sum), 18, QLatin1Char('0'));
}

QStringList CardPaymentFields(const Decimal &amount, const Decimal &cashback, int currencyCode, const QString &invoice)
{
    const bool refund = amount.Sign() <= 0;
    const bool withCashback = !refund && cashback.Sign() > 0;
    QStringList fields{QStringLiteral("B") + CardAmountText(amount),
                       withCashback ? QStringLiteral("C") + CardAmountText(cashback) : QStringLiteral("C0"),
                       QStringLiteral("E%1").arg(currencyCode)};
    if (!invoice.isEmpty())
        fields << QStringLiteral("S") + invoice;
    fields << (refund ? QStringLiteral("T04") : withCashback ? QStringLiteral("T08") : QStringLiteral("T00"));
    return fields;
}

QStringList CardReversalFields(const Decimal &amount, const QString &hostSequence, const QString &approvalCode)
{
    QStringList fields{QStringLiteral("B") + CardAmountText(amount), QStringLiteral("T10")};
    if (!hostSequence.isEmpty())
        fields << QStringLiteral("h") + hostSequence;
    if (!approvalCode.isEmpty())
        fields << QStringLiteral("F") + approvalCode;
    return fields;
}

QByteArray CardTerminalFrame(const QStringList &fields, int requestId, const QDateTime &time)
{
    const QByteArray data = fields.join(QLatin1Char(bplus::FS)).toLatin1();
    QByteArray header = "B102TID01234";
    header += time.toString(QStringLiteral("yyMMddHHmmss")).toLatin1();
    header += "0004";
    header += QStringLiteral("%1").arg(data.size() + 1, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    header += "A5A5";
    header += "0000";
    header += CardRequestIdText(requestId).toLatin1();
    QByteArray frame;
    frame += bplus::STX;
    frame += header;
    frame += bplus::FS;
    frame += data;
    frame += bplus::ETX;
    return frame;
}

QString TCardTerminalMessage::field(QChar letter) const
{
    for (const QString &piece : pieces)
        if (!piece.isEmpty() && piece.at(0) == letter)
            return piece.mid(1);
    return QString();
}

bool TCardTerminalMessage::hasField(QChar letter) const
{
    for (const QString &piece : pieces)
        if (!piece.isEmpty() && piece.at(0) == letter)
            return true;
    return false;
}

QStringList TCardTerminalMessage::headerLines() const
{
    static const struct
    {
        int from, length;
        const char *label;
    } fields[] = {{0, 2, "Message type B0  : "}, {2, 2, "Protocol Version : "}, {4, 8, "Pos ID           : "},
                  {12, 12, "Transac.DateTime : "}, {24, 4, "Flag             : "}, {28, 4, "Optional Data Len: "},
                  {32, 4, "Standard CRC16   : "}, {36, 4, "Response code    : "}, {40, 4, "Request ID       : "}};
    QStringList lines;
    for (const auto &f : fields)
        lines << QString::fromLatin1(f.label) + header.mid(f.from, f.length);
    return lines;
}

TCardTerminalMessage ParseCardTerminalMessage(const QByteArray &frame)
{
    TCardTerminalMessage message;
    QByteArray body = frame;
    if (body.startsWith(bplus::STX))
        body.remove(0, 1);
    if (body.endsWith(bplus::ETX))
        body.chop(1);
    if (body.size() < bplus::HeaderLength)
        return message;
    // The terminal's texts are single bytes; Latin-1 keeps each byte one character.
    const QString text = QString::fromLatin1(body);
    message.header = text.left(bplus::HeaderLength);
    message.responseCode = WholeNumber(message.header.mid(36, 4));
    message.pieces = text.mid(bplus::HeaderLength).split(QLatin1Char(bplus::FS));
    message.valid = true;
    return message;
}

QList<TCardTerminalReader::Event> TCardTerminalReader::feed(const QByteArray &bytes)
{
    QList<Event> events;
    for (const char byte : bytes) {
        if (m_message.isEmpty()) {
            if (byte == bplus::STX)
                m_message += byte;
            else
                events.append(Event{byte, {}, false});
            continue;
        }
        m_message += byte;
        if (byte == bplus::ETX) {
            events.append(Event{0, m_message, false});
            m_message.clear();
        } else if (m_message.size() > bplus::MaxMessageLength) {
            events.append(Event{0, {}, true});
            m_message.clear();
        }
    }
    return events;
}

TCardBatchTotals ParseCardBatchTotals(const QString &value)
{
    TCardBatchTotals totals;
    totals.shift = value.mid(0, 3);
    totals.batch = value.mid(3, 3);
    totals.debits = WholeNumber(value.mid(6, 4));
    totals.debitSum = HundredthsValue(value.mid(11, 18));
    totals.credits = WholeNumber(value.mid(29, 4));
    totals.creditSum = HundredthsValue(value.mid(34, 18));
    totals.adjustments = WholeNumber(value.mid(52, 4));
    totals.adjustmentSum = HundredthsValue(value.mid(57, 18));
    return totals;
}

QString CardTerminalResultText(int code)
{
    return TextOf(std::begin(kResultTexts), std::end(kResultTexts), code);
}

QString CardTransactionTypeName(int type)
{
    return TextOf(std::begin(kTransactionTypes), std::end(kTransactionTypes), type);
}

QString CardLibraryErrorText(int code)
{
    return TextOf(std::begin(kLibraryErrors), std::end(kLibraryErrors), code);
}

QString CardResponseText(int code, bool czech)
{
    for (const TResponseText &r : kResponses)
        if (r.code == code)
            return QString::fromUtf8(czech ? r.czech : r.english);
    return QString();
}

QString CardPanInputText(const QString &value)
{
    static const QHash<QChar, QString> kinds{{u'C', QStringLiteral("magnetic stripe")},
                                             {u'K', QStringLiteral("Keyboard")},
                                             {u'L', QStringLiteral("Contact-less card")},
                                             {u'S', QStringLiteral("ICC with contacts")}};
    return value.isEmpty() ? QString() : kinds.value(value.at(0));
}

QString CardPinUseText(const QString &value)
{
    if (value.startsWith(u'0'))
        return QStringLiteral("no PIN used");
    if (value.startsWith(u'1'))
        return QStringLiteral("PIN entered");
    return QString();
}

QString CardLogLine(const QString &line, const QDateTime &time)
{
    static const struct
    {
        char byte;
        const char *name;
    } names[] = {{bplus::FS, "<FS>"},   {bplus::STX, "<STX>"}, {bplus::ACK, "<ACK>"},
                 {bplus::ETX, "<ETX>"}, {bplus::SYN, "<SYN>"}, {bplus::CAN, "<CAN>"}};
    QString text = line;
    for (const auto &n : names)
        text.replace(QChar(n.byte), QLatin1String(n.name));
    return time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz")) + QLatin1Char(' ') + text;
}

QString MaskCardNumber(const QString &pan)
{
    const QString trimmed = pan.trimmed();
    if (trimmed.size() <= 4)
        return QString(trimmed.size(), u'*');
    return QString(trimmed.size() - 4, u'*') + trimmed.right(4);
}

QString MaskCardExpiry(const QString &expiry)
{
    return QString(expiry.trimmed().size(), u'*');
}

QString MaskedCardFrame(const QByteArray &frame)
{
    QString text = QString::fromLatin1(frame);
    const bool ended = text.endsWith(QLatin1Char(bplus::ETX));
    if (ended)
        text.chop(1);
    const QString end = ended ? QString(QLatin1Char(bplus::ETX)) : QString();
    const int dataStart = text.indexOf(QLatin1Char(bplus::FS));
    if (dataStart < 0)
        return text + end;
    QStringList pieces = text.mid(dataStart).split(QLatin1Char(bplus::FS));
    for (QString &piece : pieces) {
        if (piece.startsWith(u'P'))
            piece = QLatin1Char('P') + MaskCardNumber(piece.mid(1));
        else if (piece.startsWith(u'Q'))
            piece = QLatin1Char('Q') + MaskCardExpiry(piece.mid(1));
    }
    return text.left(dataStart) + pieces.join(QLatin1Char(bplus::FS)) + end;
}

} // namespace qiro::invoicing
