/*
 * Turns a batch of bank transfers into the bytes of one bank file, in a format picked by its
 * writer name. WriteTransferFile refuses an empty batch, then finds the name in a fixed table and
 * hands the batch to that format's function. The text formats build one string with shared helpers
 * that cut, pad, strip and quote fields, and encode it as the last step; the XML format writes its
 * bytes directly. Amounts stay whole hundredths until a field is written, so no floating point is
 * involved. A failure is an empty result together with a text in the error parameter. Nothing is
 * kept between calls but the table.
 */
#include "transferfiles.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QXmlStreamWriter>

#include <functional>

namespace qiro::server {

namespace {

// Ends each line of the text formats, whatever the platform; the XML format does not use it.
const QString kCrLf = QStringLiteral("\r\n");

// A text cut to its field and filled with blanks on the right.
QString tfLeft(const QString &value, int width)
{
    // Both steps are needed: left() shortens a long value and leftJustified() fills a short one,
    // so the result has exactly the given width and the fields after it keep their columns.
    return value.left(width).leftJustified(width, u' ');
}

// A number filled with zeros on the left (an amount never loses a digit: a longer one
// keeps its length and the bank refuses the line).
QString tfZeros(qint64 value, int width)
{
    // rightJustified() does not cut unless told to, so 7 in width 6 gives 000007, while 1234567 in
    // width 6 stays seven digits long.
    return QString::number(value).rightJustified(width, u'0');
}

// Whole forints of an amount in fillér.
qint64 tfWhole(qint64 cents)
{
    // Integer division drops the remainder towards zero, so half a forint is added first, away
    // from zero: 149 becomes 199 and gives 1, 150 becomes 200 and gives 2, -150 gives -2.
    return (cents + (cents >= 0 ? 50 : -50)) / 100;
}

// 1500,00 for 150000 hundredths.
QString tfDecimal(qint64 cents, QChar separator)
{
    // The sign is taken apart because the whole part of a small negative amount is 0 and would
    // lose it: -5 gives "-0,05". The remainder is filled to two digits, or 1505 would read 15,5.
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 a = qAbs(cents);
    return sign + QString::number(a / 100) + separator + QString::number(a % 100).rightJustified(2, u'0');
}

// Keeps the digits of a value and drops the rest, such as hyphens, blanks and letters; a value
// without digits gives an empty text.
QString tfDigits(const QString &value)
{
    QString out;
    for (const QChar c : value)
        if (c.isDigit())
            out += c;
    return out;
}

// A Czech account "prefix-number/bank": the number part and the bank's code.
void tfCzechAccount(const QString &account, QString &number, QString &bank)
{
    // Both outputs are overwritten. "123456/0800" gives the number 123456 and the bank 0800; the
    // last slash divides them. Without a slash the whole text is the number and the bank stays
    // empty.
    const QString trimmed = account.trimmed();
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    number = tfDigits(slash < 0 ? trimmed : trimmed.left(slash));
    bank = slash < 0 ? QString() : tfDigits(trimmed.mid(slash + 1)).left(4);
}

// A text field of a separated line: separators and line ends become blanks.
QString tfField(const QString &value, QChar separator)
{
    // Each unwanted character is replaced by one blank, not removed, so words on two lines do not
    // run together. These formats have no quoting, so a separator left in a name would shift the
    // fields after it.
    QString out = value;
    for (QChar &c : out)
        if (c == separator || c == u'\r' || c == u'\n')
            c = u' ';
    return out.trimmed();
}

// A quoted field of a comma-separated line.
QString tfQuoted(const QString &value)
{
    // Quotes inside the value are doubled before the outer ones are added; the other order would
    // double the outer ones too. Commas may stay, since the quotes protect them.
    QString out = value;
    out.replace(u'\r', u' ').replace(u'\n', u' ').replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// The fixed formats count their widths in characters before this step. That holds in the file
// because ISO-8859-2 and Windows-1250 use one byte a character; a multi-byte encoding would shift
// the columns after an accented letter.
QByteArray tfEncode(const QString &text, const char *codePage)
{
    QStringEncoder encode(codePage);
    return encode(text);
}

// Sums the exact hundredths without rounding. tfGiro can't use it, because its trailer must add up
// the rounded amounts.
qint64 tfTotal(const TransferBatch &batch)
{
    qint64 total = 0;
    for (const TransferOrder &o : batch.orders)
        total += o.cents;
    return total;
}

// Hungarian clearing (GIRO) group transfer: records of 174 characters, "01" head, "02"
// one transfer each, "03" trailer; whole forints; ISO-8859-2.
QByteArray tfGiro(const TransferBatch &b, QString &error)
{
    // The currencies are checked before anything is built, so one foreign order refuses the whole
    // batch and no partial file comes out.
    for (const TransferOrder &o : b.orders)
        if (o.currency != QLatin1String("HUF")) {
            error =
                QStringLiteral("A csoportos átutalás csak forintban lehet: %1 %2").arg(o.account, o.currency);
            return QByteArray();
        }
    // The fields of a transfer record take 171 characters (2+6+10+24+24+35+70); this fills them,
    // and the shorter head and trailer, to 174 before the line end.
    const auto record = [](const QString &r) { return tfLeft(r, 174) + kCrLf; };
    QString out = record(QStringLiteral("01ATUTAL0A") + tfLeft(b.sender, 13) + b.date.toString(u"yyyyMMdd") +
                         QStringLiteral("0001") + tfLeft(tfDigits(b.ownAccount), 24));
    qint64 total = 0;
    int seq = 0;
    for (const TransferOrder &o : b.orders) {
        // Adds the same rounded amount the record shows, so the trailer matches its lines: two
        // orders of 150 fillér are written as 2 and 2 with a total of 4, while rounding their sum
        // of 300 would give 3.
        total += tfWhole(o.cents);
        out += record(QStringLiteral("02") + tfZeros(++seq, 6) + tfZeros(tfWhole(o.cents), 10) +
                      tfLeft(tfDigits(o.account), 24) + tfLeft(o.reference, 24) + tfLeft(o.name, 35) +
                      tfLeft(o.memo, 70));
    }
    // After the loop seq is the number of the last record, which is also the count of transfers.
    out += record(QStringLiteral("03") + tfZeros(seq, 6) + tfZeros(total, 16));
    return tfEncode(out, "ISO-8859-2");
}

// ISO 20022 credit transfer initiation (pain.001.001.03), UTF-8.
QByteArray tfPain(const TransferBatch &b, QString &)
{
    // The error parameter is unnamed because this format refuses nothing itself; it is there so
    // that all the writers share one signature. The elements follow the order the schema
    // prescribes, so moving one can make the document invalid. QXmlStreamWriter escapes the names
    // and memos.
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Document"));
    // Must directly follow the start of Document, while its tag is still open, so that the
    // declaration lands on it and covers the elements inside.
    x.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.03"));
    x.writeStartElement(QStringLiteral("CstmrCdtTrfInitn"));
    x.writeStartElement(QStringLiteral("GrpHdr"));
    // Built from the batch's id alone, so writing the same batch again gives the same message id.
    x.writeTextElement(QStringLiteral("MsgId"), QStringLiteral("QIRO-%1").arg(b.headId));
    // Midnight of the batch's day, not the clock's time, so the file depends only on the batch.
    x.writeTextElement(QStringLiteral("CreDtTm"), b.date.startOfDay().toString(Qt::ISODate));
    x.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(b.orders.size()));
    x.writeTextElement(QStringLiteral("CtrlSum"), tfDecimal(tfTotal(b), u'.'));
    x.writeStartElement(QStringLiteral("InitgPty"));
    x.writeTextElement(QStringLiteral("Nm"), b.ownName);
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("PmtInf"));
    x.writeTextElement(QStringLiteral("PmtInfId"), QStringLiteral("QIRO-%1-1").arg(b.headId));
    x.writeTextElement(QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
    x.writeTextElement(QStringLiteral("ReqdExctnDt"), b.date.toString(Qt::ISODate));
    x.writeStartElement(QStringLiteral("Dbtr"));
    x.writeTextElement(QStringLiteral("Nm"), b.ownName);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("DbtrAcct"));
    x.writeStartElement(QStringLiteral("Id"));
    // The schema allows one kind of account id here: the IBAN if the batch has one, otherwise the
    // digits of the plain account number under Othr.
    if (!b.ownIban.isEmpty()) {
        x.writeTextElement(QStringLiteral("IBAN"), b.ownIban);
    } else {
        x.writeStartElement(QStringLiteral("Othr"));
        x.writeTextElement(QStringLiteral("Id"), tfDigits(b.ownAccount));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    // All transfers go into the one PmtInf block and share its debtor and execution day.
    for (const TransferOrder &o : b.orders) {
        x.writeStartElement(QStringLiteral("CdtTrfTxInf"));
        x.writeStartElement(QStringLiteral("PmtId"));
        // The element is mandatory and may not be empty; NOTPROVIDED is the standard's customary
        // value when there is no reference.
        x.writeTextElement(QStringLiteral("EndToEndId"),
                           o.reference.isEmpty() ? QStringLiteral("NOTPROVIDED") : o.reference);
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("Amt"));
        x.writeStartElement(QStringLiteral("InstdAmt"));
        x.writeAttribute(QStringLiteral("Ccy"), o.currency);
        x.writeCharacters(tfDecimal(o.cents, u'.'));
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("Cdtr"));
        x.writeTextElement(QStringLiteral("Nm"), o.name);
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("CdtrAcct"));
        x.writeStartElement(QStringLiteral("Id"));
        x.writeStartElement(QStringLiteral("Othr"));
        x.writeTextElement(QStringLiteral("Id"), tfDigits(o.account));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("RmtInf"));
        x.writeTextElement(QStringLiteral("Ustrd"), o.memo);
        x.writeEndElement();
        x.writeEndElement();
    }
    // Closes PmtInf, CstmrCdtTrfInitn and Document, in that order.
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// The Hungarian online bank's import sheet: a head line, then one transfer a line,
// separated by ";", amounts with a decimal comma; Windows-1250.
QByteArray tfSemicolonSheet(const TransferBatch &b, QString &)
{
    QString out = QStringLiteral("Terhelendő számla;Kedvezményezett neve;Kedvezményezett számlaszáma;Összeg;"
                                 "Devizanem;Értéknap;Közlemény") +
                  kCrLf;
    // The values must keep the order of the head line's columns. The decimal comma is no conflict,
    // as fields are divided by semicolons. An empty memo still leaves its place in the line.
    for (const TransferOrder &o : b.orders)
        out += QStringList{tfField(b.ownAccount, u';'),
                           tfField(o.name, u';'),
                           tfField(o.account, u';'),
                           tfDecimal(o.cents, u','),
                           o.currency,
                           b.date.toString(u"yyyy.MM.dd."),
                           tfField(o.memo, u';')}
                   .join(u';') +
               kCrLf;
    return tfEncode(out, "windows-1250");
}

// The "|"-separated transfer list: HDR with the sender, the day, the count and the total,
// TRN one transfer each, END with the count; ISO-8859-2.
QByteArray tfPipeList(const TransferBatch &b, QString &)
{
    QString out =
        QStringList{
            QStringLiteral("HDR"),        tfField(b.sender, u'|'),          tfDigits(b.ownAccount),
            b.date.toString(u"yyyyMMdd"), QString::number(b.orders.size()), tfDecimal(tfTotal(b), u'.')}
            .join(u'|') +
        kCrLf;
    int seq = 0;
    // The list is evaluated from left to right and join() keeps empty fields, so a missing
    // reference leaves "||" and the memo stays in its column.
    for (const TransferOrder &o : b.orders)
        out += QStringList{QStringLiteral("TRN"),      QString::number(++seq),   tfDigits(o.account),
                           tfField(o.name, u'|'),      tfDecimal(o.cents, u'.'), o.currency,
                           tfField(o.reference, u'|'), tfField(o.memo, u'|')}
                   .join(u'|') +
               kCrLf;
    // seq has counted the written lines, so it equals the count given in HDR.
    out += QStringLiteral("END|%1").arg(seq) + kCrLf;
    return tfEncode(out, "ISO-8859-2");
}

// The Czech bank's fixed records: "HI" head, "01" one transfer each (amount in hellers),
// "TI" trailer with the count and the total; Windows-1250.
QByteArray tfBest(const TransferBatch &b, QString &)
{
    QString own, ownBank;
    tfCzechAccount(b.ownAccount, own, ownBank);
    QString out = QStringLiteral("HIBEST") + b.date.toString(u"yyyyMMdd") + tfLeft(b.sender, 10) + kCrLf;
    int seq = 0;
    for (const TransferOrder &o : b.orders) {
        QString number, bank;
        tfCzechAccount(o.account, number, bank);
        // The amount goes out in hundredths, unrounded: 1500.00 is 000000000150000. The reference
        // is cut to ten digits before it becomes a number, so it fits its field: "2024/15" gives
        // 0000202415, and an empty one ten zeros. With all fields at their widths a record has 267
        // characters before the line end.
        out += QStringLiteral("01") + tfZeros(++seq, 6) + b.date.toString(u"yyyyMMdd") +
               tfZeros(o.cents, 15) + tfLeft(o.currency, 3) + tfLeft(own + u'/' + ownBank, 24) +
               tfLeft(number + u'/' + bank, 24) + tfZeros(tfDigits(o.reference).left(10).toLongLong(), 10) +
               tfLeft(o.name, 35) + tfLeft(o.memo, 140) + kCrLf;
    }
    // The count and the exact sum of the amounts above; the sum needs no rounding because the
    // records carry hundredths too.
    out += QStringLiteral("TI") + tfZeros(seq, 6) + tfZeros(tfTotal(b), 18) + kCrLf;
    return tfEncode(out, "windows-1250");
}

// ABO (the Czech clearing format): UHL1 head, an accounting file of payment orders (1501)
// with one group of the ordering account, an item line per transfer, group and file ends.
QByteArray tfAbo(const TransferBatch &b, QString &)
{
    QString own, ownBank;
    tfCzechAccount(b.ownAccount, own, ownBank);
    const QString day = b.date.toString(u"ddMMyy");
    QString out = QStringLiteral("UHL1") + day + tfLeft(b.ownName, 20) +
                  tfZeros(tfDigits(b.sender).toLongLong(), 10) + QStringLiteral("001999000000000000") + kCrLf;
    out += QStringLiteral("1 1501 001000 ") + tfZeros(ownBank.toLongLong(), 4) + kCrLf;
    // The group line carries the ordering account and the total of all items, so it is written
    // before them and takes the sum from tfTotal rather than from the loop.
    out += QStringLiteral("2 %1 %2 %3").arg(own, QString::number(tfTotal(b)), day) + kCrLf;
    for (const TransferOrder &o : b.orders) {
        QString number, bank;
        tfCzechAccount(o.account, number, bank);
        // The bank's code is followed by the constant symbol, the specific symbol and the message.
        out += QStringList{number,
                           QString::number(o.cents),
                           tfZeros(tfDigits(o.reference).left(10).toLongLong(), 10),
                           tfZeros(bank.toLongLong(), 4) + QStringLiteral("0000"),
                           QStringLiteral("0"),
                           QStringLiteral("AV:") + tfField(o.memo, u'\n').left(35)}
                   .join(u' ') +
               kCrLf;
    }
    // The inner group is closed before the file around it.
    out += QStringLiteral("3 +") + kCrLf + QStringLiteral("5 +") + kCrLf;
    return tfEncode(out, "windows-1250");
}

// The Czech online bank's import sheet: quoted fields separated by commas, amounts with a
// decimal comma; Windows-1250.
QByteArray tfCommaSheet(const TransferBatch &b, QString &)
{
    QString own, ownBank;
    tfCzechAccount(b.ownAccount, own, ownBank);
    QString out =
        QStringLiteral("\"Datum splatnosti\",\"Z účtu\",\"Na účet\",\"Kód banky\",\"Částka\",\"Měna\","
                       "\"Variabilní symbol\",\"Název příjemce\",\"Zpráva pro příjemce\"") +
        kCrLf;
    for (const TransferOrder &o : b.orders) {
        QString number, bank;
        tfCzechAccount(o.account, number, bank);
        // Every value is quoted, including the amount, whose decimal comma would otherwise split
        // it into two fields. The reference is cut to ten digits but not filled with zeros, so an
        // empty one stays "".
        out += QStringList{tfQuoted(b.date.toString(u"dd.MM.yyyy")),
                           tfQuoted(own),
                           tfQuoted(number),
                           tfQuoted(bank),
                           tfQuoted(tfDecimal(o.cents, u',')),
                           tfQuoted(o.currency),
                           tfQuoted(tfDigits(o.reference).left(10)),
                           tfQuoted(o.name),
                           tfQuoted(o.memo)}
                   .join(u',') +
               kCrLf;
    }
    return tfEncode(out, "windows-1250");
}

// The Czech bank's text orders: one fixed line per transfer (day, accounts, bank code,
// amount with a decimal point, currency, symbols, name, message); Windows-1250.
QByteArray tfFixedLines(const TransferBatch &b, QString &)
{
    QString own, ownBank;
    tfCzechAccount(b.ownAccount, own, ownBank);
    QString out;
    for (const TransferOrder &o : b.orders) {
        QString number, bank;
        tfCzechAccount(o.account, number, bank);
        // There is no head or trailer, so each line repeats the day and the ordering account.
        // Accounts are filled as text, without a conversion to a number. The amount is filled with
        // blanks: 150000 gives eight blanks and 1500.00. The widths add up to 269 characters.
        out += b.date.toString(u"ddMMyyyy") + own.rightJustified(20, u'0') + number.rightJustified(20, u'0') +
               bank.rightJustified(4, u'0') + tfDecimal(o.cents, u'.').rightJustified(15, u' ') +
               tfLeft(o.currency, 3) + tfDigits(o.reference).left(10).rightJustified(10, u'0') +
               QStringLiteral("0000") + QStringLiteral("0000000000") + tfLeft(o.name, 35) +
               tfLeft(o.memo, 140) + kCrLf;
    }
    return tfEncode(out, "windows-1250");
}

using TfWriter = std::function<QByteArray(const TransferBatch &, QString &)>;

// The one list of formats: both public functions read it, so a new format needs only its function
// and a row here. The names are the keys callers pass, so renaming one breaks those callers. The
// table is built on the first call and lives until the program ends, which keeps the returned
// reference valid.
const QList<std::pair<QString, TfWriter>> &tfWriters()
{
    static const QList<std::pair<QString, TfWriter>> writers{
        {QStringLiteral("kb_best_bank_write"), tfBest},
        {QStringLiteral("abo_internal_write"), tfAbo},
        {QStringLiteral("cib_bank_write"), tfGiro},
        {QStringLiteral("unicredit_bank_write"), tfSemicolonSheet},
        {QStringLiteral("budapest_bank_write"), tfPain},
        {QStringLiteral("cz_uni_bank_write"), tfCommaSheet},
        {QStringLiteral("csob_txt_bank_write"), tfFixedLines},
        {QStringLiteral("raif_bank_write"), tfPipeList},
    };
    return writers;
}

} // namespace

// Gives the names WriteTransferFile accepts, in the order of the table.
QStringList TransferFileWriters()
{
    QStringList names;
    for (const auto &w : tfWriters())
        names << w.first;
    return names;
}

// Callers should judge success by the error text, which is cleared first so that a message from an
// earlier call can't remain.
QByteArray WriteTransferFile(const QString &writer, const TransferBatch &batch, QString &error)
{
    error.clear();
    // Refused here for all formats, so no writer has to handle a batch without orders.
    if (batch.orders.isEmpty()) {
        error = QStringLiteral("A csomagnak nincs tétele: %1").arg(batch.headId);
        return QByteArray();
    }
    // The name must match exactly, including case. The writer's result is returned as it is, with
    // any error it set itself.
    for (const auto &w : tfWriters())
        if (w.first == writer)
            return w.second(batch, error);
    error = QStringLiteral("Ismeretlen banki formátum: %1").arg(writer);
    return QByteArray();
}

} // namespace qiro::server
