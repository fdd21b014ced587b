/*
 * Converts lines or rows of manufacturers' billing data into TPriceListLine results with named
 * values. A converter starts from a default result and returns it unchanged for input it passes
 * over; Send comes with the values, and Log with a message for text lines of the wrong brand or
 * with too few fields. The input is fixed-width text, semicolon-separated text or sheet cells, the
 * last read by column index. For Dealis sheets LocateDealisColumns has to run first, because
 * DealisBillingRow reads through the column list it returns.
 */
#include "parts/core/billingdatalines.h"

#include "base/langtext.h"

namespace qiro::parts {

namespace {

TPriceListValue textValue(const char *name, const QString &value)
{
    return {QString::fromLatin1(name), ftString, value};
}

// `length` characters from the 1-based position, trimmed.
QString cut(const QString &line, int position, int length)
{
    // The end position is inclusive: position 26 with length 10 covers 26 to 35.
    return CutPositions(line, position, position + length - 1).trimmed();
}

} // namespace

TPriceListLine PeugeotBillingLine(const QString &line, QChar brandLetter, const QString &brandName, int siteId)
{
    TPriceListLine out;
    if (!line.startsWith(u'1'))
        return out;
    // The size test comes first so that at(4), the fifth character, exists. The letter is compared
    // without regard to case.
    if (line.size() < 5 || line.at(4).toUpper() != brandLetter.toUpper()) {
        out.outcome = TPriceListLine::Log;
        // The text marks its gap with "%s", which QString::arg does not fill, hence the replace.
        out.message = GetLangText(1012073, QStringLiteral("Nem %s márkájú az importálandó adat!"))
                          .replace(QLatin1String("%s"), brandName);
        return out;
    }
    QString finis = cut(line, 89, 18);
    // Exactly four zeros are dropped, and only when all four are there: "00001234" becomes "1234",
    // "00000123" becomes "0123" and "000123" stays.
    if (finis.startsWith(QLatin1String("0000")))
        finis.remove(0, 4);
    out.outcome = TPriceListLine::Send;
    out.values = {textValue("pINVOICE_NUMBER", cut(line, 26, 10)),
                  textValue("pORDER_REFERENCE_NUM", cut(line, 57, 10)),
                  textValue("pSHIPMENT_NOTE_NUM", cut(line, 67, 10)),
                  textValue("pFINISCODE", finis),
                  textValue("partname", cut(line, 107, 25)),
                  textValue("pINVOICED_QUANTITY", cut(line, 156, 6)),
                  textValue("pINVOICE_DATE", cut(line, 197, 8)),
                  textValue("psellprice", cut(line, 213, 8)),
                  textValue("p_NET_value", cut(line, 221, 10)),
                  {QStringLiteral("psite"), ftInteger, siteId}};
    return out;
}

QString MercedesBillingReference(const QString &line)
{
    const QStringList f = line.split(u';');
    // value() gives empty text for a missing field, so a short line is no error here: "a;b" yields
    // "b" and a trailing space.
    return f.value(1) + u' ' + f.value(4);
}

TPriceListLine MercedesBillingLine(const QString &line)
{
    TPriceListLine out;
    const QStringList f = line.split(u';');
    // The at() calls below reach index 24, so MercedesBillingFields must not fall below 25.
    if (f.size() < MercedesBillingFields) {
        out.outcome = TPriceListLine::Log;
        out.message = GetLangText(9512001, QStringLiteral("Kevés mező a sorban: %1 (legalább %2 kell)!"))
                          .arg(f.size())
                          .arg(MercedesBillingFields);
        return out;
    }
    QString date = f.at(2);
    // A date written yyyy-mm-dd goes out as yyyymmdd. The other fields are passed on untrimmed.
    date.remove(u'-');
    out.outcome = TPriceListLine::Send;
    out.values = {textValue("pdealer_code", f.at(0)),
                  textValue("pINVOICE_NUMBER", f.at(1)),
                  textValue("pINVOICE_DATE", date),
                  textValue("pline_reference", f.at(4)),
                  textValue("pFINISCODE", f.at(7)),
                  textValue("partname", f.at(8)),
                  textValue("pINVOICED_QUANTITY", f.at(9)),
                  textValue("psellprice", f.at(10)),
                  textValue("pUNIT_NET_PRICE", f.at(12)),
                  textValue("pmargin", f.at(16)),
                  textValue("pORDER_REFERENCE_NUM", f.at(22)),
                  textValue("preplacement_finis", f.at(24))};
    return out;
}

QString SuzukiBillingHeadingProblem(const QString &a2, const QString &d5, const QString &h5, const QString &l5)
{
    struct Heading
    {
        // Refers to the caller's string, so the table must not outlive this call.
        const QString &cell;
        const char *hungarian, *english;
        int textId;
        const char *message;
    };
    const Heading headings[] = {
        {a2, "Szállítólevél szám", "Delivery Nr.", 1012667, "Szállítólevélszám nem található az A2 cellában"},
        {d5, "Alkatrész/Szöveg szám", "Parts/Text Number", 1012668, "Cikkszámok nem találhatóak"},
        {h5, "Menny.", "QTY", 1012669, "Cikk mennyiségek nem találhatóak"},
        {l5, "Eladási ár", "Selling Price", 1012670, "Cikk árak nem találhatóak"},
    };
    // The first cell that matches neither language decides the message, in table order; an empty
    // result means that all four headings match. The Hungarian texts hold accented letters and so
    // are read as UTF-8.
    for (const Heading &h : headings) {
        const QString cell = h.cell.trimmed();
        if (cell != QString::fromUtf8(h.hungarian) && cell != QLatin1String(h.english))
            return GetLangText(h.textId, QString::fromUtf8(h.message));
    }
    return {};
}

TPriceListLine SuzukiBillingRow(const QStringList &cells, const QString &invoice, const QString &date, int siteId)
{
    TPriceListLine out;
    // Columns count from 0, so 3, 7 and 11 are the sheet's D, H and L, whose headings
    // SuzukiBillingHeadingProblem checks. A row that is too short gives empty text instead of
    // failing.
    const auto cell = [&cells](int column) { return cells.value(column).trimmed(); };
    // A row without a code in column D is passed over.
    if (cell(3).isEmpty())
        return out;
    out.outcome = TPriceListLine::Send;
    out.values = {textValue("pINVOICE_NUMBER", invoice.trimmed()),
                  textValue("pINVOICE_DATE", date.trimmed()),
                  textValue("pORDER_REFERENCE_NUM", cell(2)),
                  textValue("pFINISCODE", cell(3)),
                  textValue("partname", cell(4)),
                  textValue("pINVOICED_QUANTITY", cell(7)),
                  textValue("psell_price", cell(8)),
                  textValue("pmargin", cell(9)),
                  textValue("pUNIT_NET_PRICE", cell(11)),
                  {QStringLiteral("psite"), ftInteger, siteId}};
    return out;
}

TPriceListLine HyundaiBillingRow(const QStringList &cells, bool czech)
{
    TPriceListLine out;
    const auto cell = [&cells](int column) { return cells.value(column).trimmed(); };
    if (cell(0).isEmpty())
        return out;
    out.outcome = TPriceListLine::Send;
    // Column 1 fills both the invoice and the shipment note number. The Czech layout differs here
    // only in quantity and net price, each one column further right.
    out.values = {textValue("pINVOICE_NUMBER", cell(1)),
                  textValue("pSHIPMENT_NOTE_NUM", cell(1)),
                  textValue("pFINISCODE", cell(3)),
                  textValue("pINVOICE_DATE", cell(4)),
                  textValue("pORDER_REFERENCE_NUM", cell(7)),
                  textValue("pINVOICED_QUANTITY", cell(czech ? 10 : 9)),
                  textValue("pNET_PRICE", cell(czech ? 12 : 11)),
                  {QStringLiteral("pREPLACEMENT_FINIS"), ftString, QVariant()},
                  {QStringLiteral("pSTATUS"), ftString, QVariant()}};
    return out;
}

QStringList DealisBillingHeadings()
{
    // The order is a contract with DealisBillingRow, which reads the values by their index in this
    // list. The sheet itself may have its columns in any order.
    return {QStringLiteral("Status"),           QStringLiteral("PB_Invoice_Date"),
            QStringLiteral("PB_Invoice_no"),    QStringLiteral("FINIS Code"),
            QStringLiteral("Original Finis Code"), QStringLiteral("Quantity Shipped"),
            QStringLiteral("Price per Unit"),   QStringLiteral("Cust Order Reference")};
}

QList<int> LocateDealisColumns(const QStringList &sheetHeadings, QString *missing)
{
    QList<int> columns;
    for (const QString &wanted : DealisBillingHeadings()) {
        // The match is exact, including case and spaces; of two equal headings the first counts.
        const int at = int(sheetHeadings.indexOf(wanted));
        if (at < 0) {
            // Only the first missing heading is named. The empty list returned then makes
            // DealisBillingRow pass over every row.
            if (missing)
                *missing = QStringLiteral("Header '") + wanted + QStringLiteral("' not found !");
            return {};
        }
        columns << at;
    }
    return columns;
}

QString DealisStatus(const QString &status)
{
    // Two Romanian words are mapped to the English status, so " sosit" gives "ARRIVED"; any other
    // text comes back trimmed and in upper case.
    const QString upper = status.trimmed().toUpper();
    if (upper == QLatin1String("SOSIT"))
        return QStringLiteral("ARRIVED");
    if (upper == QLatin1String("COLECTAT"))
        return QStringLiteral("PICKED");
    return upper;
}

TPriceListLine DealisBillingRow(const QStringList &cells, const QList<int> &columns, int siteId)
{
    TPriceListLine out;
    // Keeps columns.at() in range for the heading indexes 0 to 7.
    if (columns.size() != DealisBillingHeadings().size())
        return out;
    const auto cell = [&](int heading) { return cells.value(columns.at(heading)).trimmed(); };
    const QString status = DealisStatus(cell(0));
    // Tested after the mapping, so rows marked SOSIT or COLECTAT are sent as well.
    if (status != QLatin1String("ARRIVED") && status != QLatin1String("DEPARTED") && status != QLatin1String("PICKED"))
        return out;
    const QString finis = cell(3);
    // Goes out as the replacement only where it differs from the FINIS code; if the two are equal,
    // the replacement is empty.
    const QString original = cell(4);
    out.outcome = TPriceListLine::Send;
    out.values = {textValue("pSTATUS", status),
                  textValue("pINVOICE_DATE", cell(1)),
                  textValue("pINVOICE_NUMBER", cell(2)),
                  textValue("pSHIPMENT_NOTE_NUM", cell(2)),
                  textValue("pFINISCODE", finis),
                  textValue("pREPLACEMENT_FINIS", original == finis ? QString() : original),
                  textValue("pINVOICED_QUANTITY", cell(5)),
                  textValue("pUNIT_NET_PRICE", cell(6)),
                  textValue("pORDER_REFERENCE_NUM", cell(7)),
                  {QStringLiteral("psite"), ftInteger, siteId}};
    return out;
}

} // namespace qiro::parts
