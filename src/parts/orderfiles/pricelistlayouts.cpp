/*
 * Cuts one line of a manufacturer's price list into named, typed values and decides whether the
 * line is sent, skipped or logged. Fixed-width makes go through the position cutters and separated
 * ones through split, and prices sent as numbers pass through ParseListNumber, which turns
 * unreadable text into 0. LocateIvecoColumns has to run on the header before IvecoLine, and
 * ParseLayoutLines on the layout file before LayoutLine, because the resulting positions are input
 * to the line step. Nothing is remembered between lines: the caller holds the columns, the layout
 * and the choices.
 */
#include "parts/orderfiles/pricelistlayouts.h"

#include "base/cp1250.h"

#include <QHash>
#include <algorithm>
#include <QStringList>

namespace qiro::parts {

namespace {

// This helper and the three below set the field type beside the QVariant, so the declared type and
// the content of a value agree.
TPriceListValue text(const char *name, const QString &value)
{
    return {QString::fromLatin1(name), ftString, value};
}
TPriceListValue number(const char *name, double value)
{
    return {QString::fromLatin1(name), ftFloat, value};
}
TPriceListValue integer(const char *name, int value)
{
    return {QString::fromLatin1(name), ftInteger, value};
}
// An invalid QVariant stands for a null parameter; the type still travels with it.
TPriceListValue null(const char *name, TFieldType type = ftString)
{
    return {QString::fromLatin1(name), type, QVariant()};
}

TPriceListLine send(QList<TPriceListValue> values)
{
    TPriceListLine line;
    line.outcome = TPriceListLine::Send;
    // The list came in by value, so moving it avoids a second copy.
    line.values = std::move(values);
    return line;
}
TPriceListLine logged(const QString &message)
{
    TPriceListLine line;
    line.outcome = TPriceListLine::Log;
    line.message = message;
    return line;
}

// Trimming has to follow the cut: trimming the whole line first would shift the positions.
QString trimmedAt(const QString &line, int first, int last)
{
    return CutPositions(line, first, last).trimmed();
}

// Prices written with a point or a comma: the point becomes the comma, the comma is the mark.
double commaOrPoint(const QString &text)
{
    // Both 12.50 and 12,50 give 12.5. A text with both marks, such as 1.234,50, becomes 1,234,50,
    // does not parse and gives 0.
    return ParseListNumber(QString(text).replace(u'.', u','), u',');
}

// The byte counterpart of CutPositions, with the same limits. Iveco columns are measured on the
// raw header bytes, so the lines are cut by bytes too.
QByteArray cutBytes(const QByteArray &line, int first, int last)
{
    if (first < 1)
        first = 1;
    if (last < first || first > line.size())
        return QByteArray();
    return line.mid(first - 1, last - first + 1);
}

} // namespace

// Returns the first value with this name. An unknown name gives the same invalid QVariant as a
// null parameter, so the result cannot tell the two apart.
QVariant TPriceListLine::value(const QString &name) const
{
    for (const TPriceListValue &v : values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.value;
    return QVariant();
}

// With ABCDEF, positions 2 to 4 become mid(1, 3) and give BCD; 5 to 9 give EF, since mid stops at
// the end of the text.
QString CutPositions(const QString &line, int first, int last)
{
    if (first < 1)
        first = 1;
    // For positions 0 to 0, first has just been raised to 1, so last lies below it and the result
    // is empty.
    if (last < first || first > line.size())
        return QString();
    return line.mid(first - 1, last - first + 1);
}

// A real zero and an unreadable text both come back as 0, so callers that test the price treat
// them alike.
double ParseListNumber(const QString &text, QChar decimalMark)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Only the given mark separates decimals: the other one makes the text no number.
    const QChar other = decimalMark == u',' ? u'.' : u',';
    // Without this test, 1.234 under a comma mark would pass the replacement below unchanged and
    // be read as a little over one.
    if (t.contains(other))
        return 0;
    t.replace(decimalMark, u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value : 0;
}

QByteArray IvecoDescriptionBytes(const QByteArray &cp852)
{
    static const QHash<uchar, uchar> map = {
        {0xA0, 0xE1}, {0xB5, 0xC1}, {0x82, 0xE9}, {0x90, 0xC9}, {0xA1, 0xED}, {0xD6, 0xCD},
        {0xA2, 0xF3}, {0xE0, 0xD3}, {0x94, 0xF6}, {0x99, 0xD6}, {0x8B, 0xF4}, {0x8A, 0xD4},
        {0xA3, 0xFA}, {0xE9, 0xDA}, {0x81, 0xFC}, {0x9A, 0xDC}, {0xFB, 0xFB}, {0xEB, 0xDB},
    };
    QByteArray out = cp852;
    // The cast to uchar matters where char is signed: bytes from 0x80 up would otherwise be
    // negative. Each byte is looked up once, so a replaced byte is not mapped a second time.
    for (char &c : out)
        c = char(map.value(uchar(c), uchar(c)));
    return out;
}

// Collects the closed columns of the header first, then picks the wanted ones in a fixed order. In
// |PART_NR|DESCHUN| the search starts at index 1 and finds the bar at index 8, so PART_NR gets
// first 2 and last 8.
QList<TIvecoColumn> LocateIvecoColumns(const QByteArray &header, QString *missing)
{
    QList<TIvecoColumn> found;
    int start = 1; // 0-based index of the character after the opening "|"
    while (start < header.size()) {
        const int bar = header.indexOf('|', start);
        // Text after the last bar has no closing bar and does not count as a column.
        if (bar < 0)
            break;
        // The 0-based index of the closing bar equals the 1-based position of the character before
        // it, so last needs no correction while first needs the added 1.
        found << TIvecoColumn{Cp1250ToUnicode(header.mid(start, bar - start)).trimmed(), start + 1, bar};
        start = bar + 1;
    }
    static const char *const wanted[] = {"PART_NR",   "DESCHUN", "Netto", "Cost",
                                         "Retail",    "Subdealer", "VIP", "CLASS_CODE"};
    QList<TIvecoColumn> columns;
    for (const char *name : wanted) {
        const QString n = QString::fromLatin1(name);
        // If a name occurs twice in the header, the leftmost column is taken.
        auto it = std::find_if(found.cbegin(), found.cend(), [&n](const TIvecoColumn &c) {
            return c.name.compare(n, Qt::CaseInsensitive) == 0;
        });
        if (it == found.cend()) {
            if (missing)
                *missing = QStringLiteral("A \"%1\" mezo nem létezik az import adatfájlban! ").arg(n);
            return {};
        }
        // Stores the wanted spelling instead of the header's, because IvecoLine compares names
        // with regard to case.
        columns << TIvecoColumn{n, it->first, it->last};
    }
    // An empty message tells the caller that the search succeeded.
    if (missing)
        missing->clear();
    return columns;
}

TPriceListLine IvecoLine(const QByteArray &line, const QList<TIvecoColumn> &columns, const TPriceListChoices &choices)
{
    const auto column = [&](const char *name) {
        for (const TIvecoColumn &c : columns)
            if (c.name == QLatin1String(name))
                return cutBytes(line, c.first, c.last);
        // A name that is not in the list gives no bytes, which become an empty text or the number
        // 0.
        return QByteArray();
    };
    const auto textOf = [&](const char *name) { return Cp1250ToUnicode(column(name)).trimmed(); };
    const auto numberOf = [&](const char *name) { return ParseListNumber(textOf(name), u'.'); };
    // The description is remapped on its raw bytes before decoding; the other columns are decoded
    // directly. The currency and the rate come from the choices, the same for each line of a run.
    return send({
        text("cikkszam", textOf("PART_NR")),
        text("cikknev", Cp1250ToUnicode(IvecoDescriptionBytes(column("DESCHUN"))).trimmed()),
        text("cikkcsoport", textOf("CLASS_CODE")),
        number("eladar", numberOf("Retail")),
        number("dealer_ar", numberOf("Subdealer")),
        number("vip_ar", numberOf("VIP")),
        number("beszar", numberOf("Cost")),
        integer("pcurrency_id", choices.currencyId),
        number("rate", choices.rate),
    });
}

// The texts are sent as cut, blanks included, and the price goes as text without being parsed.
TPriceListLine FiatLine(const QString &line)
{
    // The margin field: its second character, else its first, unless a blank or "N".
    const QString padded = line.leftJustified(44, u' ');
    // The padding to 44 characters makes indexes 40 and 41 valid on a short line.
    const QChar second = padded.at(41), first = padded.at(40);
    // For the four characters "AB  " the code is B, for "A   " it is A. With "N   " neither
    // character qualifies, so the whole four-character field is sent.
    const QString margin = second != u' ' && second != u'N'  ? QString(second)
                           : first != u' ' && first != u'N' ? QString(first)
                                                            : padded.mid(40, 4);
    return send({
        text("cikkszam", CutPositions(line, 6, 15)),
        text("cikknev", CutPositions(line, 52, 76)),
        text("cikkcsoport", QString()),
        text("VTSZ", QString()),
        text("menny_egyseg", QString()),
        text("pafasz", QString()),
        text("eladar", CutPositions(line, 16, 26)),
        text("margin_code", margin),
    });
}

TPriceListLine MercedesLine(const QString &line)
{
    QString replacement;
    // The replacement part starts at position 81, so a line of 80 characters or fewer sends it
    // empty.
    if (line.size() > 80) {
        replacement = line.mid(80);
        // A 0 at position 80 drops the first two characters of the tail: 12A 345 becomes A 345,
        // and A_345 after the blanks are replaced.
        if (line.at(79) == u'0')
            replacement = replacement.mid(2);
        replacement.replace(u' ', u'_');
    }
    return send({
        text("pmakekod", trimmedAt(line, 1, 1)),
        text("cikkszam", trimmedAt(line, 2, 19)),
        text("cikknev", trimmedAt(line, 20, 37)),
        number("eladar", commaOrPoint(CutPositions(line, 38, 49))),
        text("pmargin", trimmedAt(line, 50, 50)),
        number("minq", commaOrPoint(CutPositions(line, 53, 58))),
        text("pmarketing_code", trimmedAt(line, 59, 64)),
        text("partgroup", CutPositions(line, 76, 77)),
        text("pReplFinish", replacement),
        null("pksh_number"),
    });
}

TPriceListLine MitsubishiLine(const QString &line)
{
    const QString part = trimmedAt(line, 4, 13);
    // A default-constructed line has the outcome Skip, so a line without a part number leaves no
    // log entry.
    if (part.isEmpty())
        return {};
    return send({
        text("cikkszam", part),
        text("cikknev", trimmedAt(line, 24, 48)),
        null("cikkcsoport"),
        number("eladar", commaOrPoint(CutPositions(line, 83, 96))),
    });
}

TPriceListLine PeugeotLine(const QString &line, const TPriceListChoices &choices)
{
    // These prices accept the comma alone: 12,50 gives 12.5, while 12.50 gives 0. The part group
    // is the window's choice, not a field of the line.
    return send({
        text("cikkszam", trimmedAt(line, 35, 52)),
        text("cikknev", trimmedAt(line, 53, 67)),
        number("beszar", ParseListNumber(CutPositions(line, 89, 99), u',')),
        number("eladar", ParseListNumber(CutPositions(line, 100, 110), u',')),
        text("pReplFinish", trimmedAt(line, 123, 136)),
        text("PMARGIN", trimmedAt(line, 157, 158)),
        text("pindex_code", trimmedAt(line, 179, 182)),
        text("pmarketing_code", trimmedAt(line, 192, 196)),
        integer("partgroup", choices.artgroupId),
    });
}

TPriceListLine NissanLine(const QString &line)
{
    QStringList fields = line.split(u'|');
    // Runs before the checks below, so a field of blanks counts as empty.
    for (QString &f : fields)
        f = f.replace(u'\'', u'"').replace(u'_', u'-').trimmed();
    // Numbers the fields from 1. QStringList::value gives an empty text past the end, so a short
    // line fails the checks below instead of reading out of range.
    const auto field = [&fields](int n) { return fields.value(n - 1); };
    if (field(1).isEmpty())
        return logged(QStringLiteral("Nincs cikkszám!"));
    if (field(5).isEmpty())
        return logged(QStringLiteral("Nincs megnevezés!"));
    if (field(7).isEmpty())
        return logged(QStringLiteral("Nincs eladási ár!"));
    // Field 2 serves as both the article group and the margin group, and field 4 is not sent. The
    // prices stay text.
    return send({
        text("cikkszam", field(1)),
        text("cikkcsoport", field(2)),
        text("arrescsoport", field(2)),
        text("elozo_cikkszam", field(3)),
        text("cikknev", field(5)),
        text("cikknev_eng", field(6)),
        text("eladar", field(7)),
        text("normal_beszar", field(8)),
        text("surgos_beszar", field(9)),
    });
}

// A separated line without the fields that carry the part and its price is refused
// instead of being sent with empty values.
static QString tooFewFields(int count)
{
    return QStringLiteral("Túl kevés mező a sorban (%1)!").arg(count);
}

TPriceListLine HyundaiLine(const QString &line)
{
    QStringList fields = line.split(u';');
    for (QString &f : fields)
        f = f.trimmed();
    // An empty line splits into one empty field, so it is logged with the count 1. The check also
    // makes at(0) to at(2) valid.
    if (fields.size() < 3)
        return logged(tooFewFields(int(fields.size())));
    // An unreadable price becomes 0 and the line is still sent; a negative one skips it. The
    // fourth field is optional and gives 0 when absent.
    const double price = ParseListNumber(fields.at(2), u'.');
    if (price < 0)
        return {};
    return send({
        text("cikkszam", fields.at(0)),
        text("cikknev", fields.at(1)),
        number("eladar", price),
        number("marginvalue", ParseListNumber(fields.value(3), u'.')),
    });
}

TPriceListLine ChryslerLine(const QString &line, const TPriceListChoices &choices)
{
    QStringList fields = line.split(u'\t');
    for (QString &f : fields)
        f = f.trimmed();
    if (fields.size() < 3)
        return logged(tooFewFields(int(fields.size())));
    // The first comma and the first point of the original text both become the decimal mark.
    QString priceText = fields.at(2);
    const int comma = priceText.indexOf(u',');
    const int point = priceText.indexOf(u'.');
    if (comma >= 0)
        priceText[comma] = u'.';
    if (point >= 0)
        priceText[point] = u'.';
    // Removes ordinary and no-break spaces used between thousands: 1 234,50 has become 1 234.50
    // above and now reads as 1234.5.
    priceText.remove(u' ').remove(QChar(0xA0));
    const double price = ParseListNumber(priceText, u'.');
    // Unlike HyundaiLine, a price of 0 skips the line too, and with it each price that did not
    // parse.
    if (price <= 0)
        return {};
    // Blanks in the part number become underscores. The fourth field is passed over; the fifth and
    // sixth may be absent and are then empty.
    return send({
        text("cikkszam", QString(fields.at(0)).replace(u' ', u'_')),
        text("cikknev", fields.at(1)),
        number("eladar", price),
        text("pmargin", fields.value(4)),
        text("pmarketing_code", fields.value(5)),
        number("rate", choices.rate),
    });
}

// The order is a contract with LayoutLine, which reads the fields by index: Pr_Grp is index 2 for
// Volvo but index 3 for Kia. Changing one means changing the other.
QStringList LayoutFieldNames(TLayoutMake make)
{
    if (make == TLayoutMake::Volvo)
        return {QStringLiteral("Part_Id"),     QStringLiteral("Description"),     QStringLiteral("Pr_Grp"),
                QStringLiteral("Gross_Price"), QStringLiteral("Net_Stock_Price"), QStringLiteral("Net_Daily_Price")};
    return {QStringLiteral("Part_Id"), QStringLiteral("Description"), QStringLiteral("Gross_Price"),
            QStringLiteral("Pr_Grp")};
}

// Stops at the first bad line, and fields then holds the ones read before it, so the list is
// usable only after true. Lines beyond the expected number are ignored.
bool ParseLayoutLines(TLayoutMake make, const QList<QString> &lines, QList<TLayoutField> *fields, QString *message)
{
    const QStringList names = LayoutFieldNames(make);
    fields->clear();
    for (int i = 0; i < names.size(); ++i) {
        // A missing line reads as empty, has no "=" and is refused below.
        const QString line = lines.value(i);
        const QString refused = QStringLiteral("Hibás ini sor: %1 %2").arg(names.at(i), line);
        const int eq = line.indexOf(u'=');
        const int comma = line.indexOf(u',', eq + 1);
        if (eq < 0 || comma < 0) {
            *message = refused;
            return false;
        }
        const QString name = line.left(eq).trimmed();
        const QString firstText = line.mid(eq + 1, comma - eq - 1).trimmed();
        const QString lastText = line.mid(comma + 1).trimmed();
        // Kia names must match in case as well. Volvo names are not compared, and the stored name
        // is the expected one for both makes.
        if (make == TLayoutMake::Kia && name != names.at(i)) {
            *message = refused;
            return false;
        }
        if (firstText.isEmpty() || lastText.isEmpty()) {
            *message = refused;
            return false;
        }
        bool ok = false;
        const int first = firstText.toInt(&ok);
        if (!ok) {
            *message = QStringLiteral("'%1' is not a valid integer value").arg(firstText);
            return false;
        }
        const int last = lastText.toInt(&ok);
        if (!ok) {
            *message = QStringLiteral("'%1' is not a valid integer value").arg(lastText);
            return false;
        }
        // A first of 0 is exempt from the order check, so "0, 0" is accepted and later cuts an
        // empty field. Otherwise last must be greater: "7, 7" is refused, while "0, 1" takes the
        // first character.
        if (first < 0 || last < 0 || (first != 0 && first >= last)) {
            *message = refused;
            return false;
        }
        *fields << TLayoutField{names.at(i), first, last};
    }
    return true;
}

QString LayoutFileName(const QString &priceListFile)
{
    // The mark is looked for in the file's own name, never in a folder's.
    const int dot = priceListFile.lastIndexOf(u'.');
    // Both separators are checked, so for lists.v2/kia the dot lies before the folder mark and the
    // result is empty, while kia.new.txt gives kia.new.ini.
    const int folder = qMax(priceListFile.lastIndexOf(u'/'), priceListFile.lastIndexOf(u'\\'));
    if (dot < 0 || dot < folder)
        return QString();
    return priceListFile.left(dot + 1) + QStringLiteral("ini");
}

TPriceListLine LayoutLine(TLayoutMake make, const QString &line, const QList<TLayoutField> &fields,
                          const TPriceListChoices &choices)
{
    // An index outside the list gives a default field with positions 0 to 0, hence an empty text
    // or the price 0.
    const auto cut = [&](int index) {
        const TLayoutField f = fields.value(index);
        return CutPositions(line, f.first, f.last);
    };
    // Volvo prices accept the comma alone, while the Kia price below takes a comma or a point.
    if (make == TLayoutMake::Volvo)
        return send({
            text("cikkszam", cut(0).trimmed()),
            text("cikknev", cut(1).trimmed()),
            text("cikkcsoport", cut(2).trimmed()),
            number("eladar", ParseListNumber(cut(3), u',')),
            number("beszar", ParseListNumber(cut(4), u',')),
            number("beszar_1", ParseListNumber(cut(5), u',')),
            integer("pcurrency_id", choices.currencyId),
            number("rate", choices.rate),
        });
    return send({
        text("cikkszam", cut(0).trimmed()),
        text("cikknev", cut(1).trimmed()),
        number("eladar", commaOrPoint(cut(2))),
        text("arrescsoport", cut(3).trimmed()),
    });
}

} // namespace qiro::parts
