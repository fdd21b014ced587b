/*
 * Turns report criteria into the search document of one of the four report kinds, and names from
 * the importer into local file names. NcarReportSearchDocument passes a single QVariant through
 * small put helpers, each adding its group of keys, and the report kind decides which groups go
 * in. Dates reach the document through ReportDateText, so it holds formatted text and no date
 * values. The two name functions stand apart from the search and share bareName.
 */
#include "interfaces/core/yrcncarreportdocs.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"

#include <QFileInfo>

namespace qiro::interfaces {

QString ReportDateText(const QDateTime &value)
{
    // The importer reads the dates in the short date format it is sent: a time only
    // where there is one, and an empty date as the zero day.
    const QDateTime moment = value.isValid() ? value : QDateTime(ZeroDay(), QTime(0, 0));
    const TFormatSettings fs = TFormatSettings::Current();
    QString format = fs.ShortDateFormat;
    // Midnight counts as having no time: 08:30 adds the long time after a blank, 00:00 leaves the
    // date alone. The zero day is set to midnight above, so it gets no time either.
    if (moment.time() != QTime(0, 0))
        format += QLatin1Char(' ') + fs.LongTimeFormat;
    return FormatDateText(moment, format, fs);
}

QString ReportDateText(const QDate &day)
{
    // A valid day becomes midnight, which the other overload prints without a time. An invalid day
    // goes on as an invalid moment, so the zero day is chosen in one place only.
    return ReportDateText(day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime());
}

namespace {

QString flag(bool ticked)
{
    return ticked ? QStringLiteral("y") : QString();
}

// Both dates are written even when notGiven is set; the flag travels beside them and doesn't
// replace them. A null chk means that the range has no such box, and then no key is written for
// it.
void putRange(QVariant &d, const char *from, const char *to, const char *chk, const TYrcReportRange &r)
{
    JsonPut(d, QLatin1String(from), ReportDateText(r.from));
    JsonPut(d, QLatin1String(to), ReportDateText(r.to));
    if (chk)
        JsonPut(d, QLatin1String(chk), flag(r.notGiven));
}

void putDealer(QVariant &d, const TYrcNcarReportCriteria &c)
{
    // On the importer's side the chosen dealer goes in as it stands, so a null QVariant reaches
    // the document as null. Otherwise the connection's own customer is used, and pcus_id equals
    // premote_cus_id.
    JsonPut(d, QStringLiteral("pcus_id"), c.importer ? c.customerId : QVariant(c.remoteCustomerId));
    JsonPut(d, QStringLiteral("premote_cus_id"), c.remoteCustomerId);
    JsonPut(d, QStringLiteral("premote_usr_id"), c.remoteUserId);
    JsonPut(d, QStringLiteral("premote_is_imp"), c.importer ? QStringLiteral("y") : QStringLiteral("n"));
}

void putProgrammes(QVariant &d)
{
    JsonPut(d, QStringLiteral("pprog_showroom"), GetLangText(2205090, QStringLiteral("Showroom")));
    JsonPut(d, QStringLiteral("pprog_demo"), GetLangText(2205091, QStringLiteral("Demo")));
    JsonPut(d, QStringLiteral("pprog_exchg"), GetLangText(2205092, QStringLiteral("Csere")));
}

void putLegalForms(QVariant &d)
{
    JsonPut(d, QStringLiteral("pcustype_fo"), GetLangText(4000175, QStringLiteral("Magánszemély")));
    JsonPut(d, QStringLiteral("pcustype_fop"), GetLangText(4000173, QStringLiteral("Egyéni vállalkozó")));
    JsonPut(d, QStringLiteral("pcustype_po"), GetLangText(4000174, QStringLiteral("Társas vállalkozás")));
}

} // namespace

QVariant NcarReportSearchDocument(TYrcReportKind kind, const TYrcNcarReportCriteria &c,
                                  const QString &shortDateFormat)
{
    QVariant d;
    JsonNewObject(d);
    // Expected sales leave early: their document has no date range, no psort_date_format and no
    // legal forms, but two captions of its own.
    if (kind == TYrcReportKind::Expected) {
        JsonPut(d, QStringLiteral("porder_no"), c.orderNo);
        JsonPut(d, QStringLiteral("pvin"), c.vin);
        putDealer(d, c);
        putProgrammes(d);
        JsonPut(d, QStringLiteral("pon_stock"), QStringLiteral("Sklad"));
        JsonPut(d, QStringLiteral("pcontacted"), QStringLiteral("Zmluvné"));
        return d;
    }
    putRange(d, "pfrom_date", "pto_date", nullptr, c.invoiced);
    JsonPut(d, QStringLiteral("psort_date_format"), shortDateFormat);
    if (kind == TYrcReportKind::Documents) {
        // Only the documents list asks for the sending range. Sell and SellCC both take the other
        // branch and differ only in pvehicle_type further down.
        putRange(d, "psend_from", "psend_to", "psend_chk", c.sent);
    } else {
        putRange(d, "pretail_from", "pretail_to", "pretail_chk", c.retail);
        putRange(d, "preport_from", "preport_to", "preport_chk", c.closed);
        putRange(d, "pfinalized_from", "pfinalized_to", "pfinalized_chk", c.finalized);
    }
    JsonPut(d, QStringLiteral("porder_no"), c.orderNo);
    JsonPut(d, QStringLiteral("pvin"), c.vin);
    putDealer(d, c);
    putLegalForms(d);
    putProgrammes(d);
    if (kind == TYrcReportKind::Sell)
        JsonPut(d, QStringLiteral("pvehicle_type"), c.vehicleType);
    if (kind == TYrcReportKind::Documents)
        JsonPut(d, QStringLiteral("byItem"), QStringLiteral("n"));
    return d;
}

namespace {

// The last part of a name from the importer: no folder, no "." or ".." of its own.
QString bareName(const QString &name)
{
    // Backslashes are turned first because QFileInfo doesn't split at them on every platform:
    // "a\b.pdf" gives "b.pdf", and a name ending in a separator gives an empty text. Null
    // characters go before the comparison with "." and "..", so that one between two dots can't
    // hide the match.
    QString n = QFileInfo(QString(name).replace(u'\\', u'/')).fileName();
    n.remove(QChar(u'\0'));
    return n == QLatin1String(".") || n == QLatin1String("..") ? QString() : n;
}

} // namespace

QString NcarDocumentOpenName(const QString &fileGuid, const QString &extension)
{
    // The extension is reduced before it is joined. With "x/pdf" the result is "<GUID>.pdf";
    // joined first, the cut at the last separator would drop the GUID and leave "pdf".
    const QString ext = bareName(extension);
    return bareName(ext.isEmpty() ? fileGuid : fileGuid + u'.' + ext);
}

QString NcarDocumentExportName(const QString &vin, int position, const QString &fileName)
{
    const QString name = bareName(fileName);
    // Only the part from the last dot counts: "scan.tar.gz" at position 2 gives "<VIN>_2.gz". A
    // name without a dot gives no extension.
    const int dot = name.lastIndexOf(u'.');
    return bareName(
        QStringLiteral("%1_%2%3").arg(vin).arg(position).arg(dot >= 0 ? name.mid(dot) : QString()));
}

} // namespace qiro::interfaces
