/*
 * Turns exchange-rate text into rows and sends them to the server, one stored-procedure call per
 * row. Two readers, one per format, fill the same row type and share the strict number parser, so
 * a bad cell ends the import instead of being skipped. The import functions hold the complete list
 * before the first call is made. Building the address, downloading and writing the file are
 * separate steps that share no state with the readers and meet them through a file name.
 */
#include "masterdata/rates/rateimport.h"

#include "base/advutils.h"
#include "base/cp1250.h"
#include "base/params.h"
#include "rpc/httpclient.h"
#include "rpc/rpcdataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QUrl>

#include <unistd.h>

namespace qiro::masterdata {

namespace {

double riNumber(const QString &text)
{
    QLocale c = QLocale::c();
    // Without this option the C locale takes "," as a thousands mark and "1,234" would pass as
    // 1234; now it raises, as does an empty cell.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok)
        throw ERateImportError(QStringLiteral("'%1' is not a valid floating point value").arg(text.trimmed()));
    return value;
}

QDate riDate(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw ERateImportError(QStringLiteral("'%1' is not a valid date").arg(text.trimmed()));
    return date;
}

bool riIsDataLine(const QString &line)
{
    // The length test comes first because at() must stay within the string. Just the separators of
    // "05.01.2024|" are checked here; riDate judges the digits.
    return line.size() > 20 && line.at(2) == u'.' && line.at(5) == u'.' && line.at(10) == u'|';
}

QStringList riCells(QString line)
{
    // "a|b" and "a|b|" both give two cells. Empty cells in between are kept, since a cell's
    // position ties it to its column.
    if (!line.endsWith(u'|'))
        line += u'|';
    QStringList cells = line.split(u'|');
    cells.removeLast(); // after the final "|"
    return cells;
}

QString riReadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ERateImportError(file.errorString());
    return DecodeUtf8OrCp1250(file.readAll());
}

} // namespace

bool ReadCzRateText(const QString &text, QList<TRateImportRow> &rows)
{
    rows.clear();
    struct Column
    {
        QString code;
        double unit = 1;
    };
    QList<Column> header;
    QStringList collected;
    bool headerSeen = false;
    // Converts the collected lines with the header now in force: cell 0 is the day, cell i belongs
    // to header column i. A cell beyond the header gets a default Column instead of an
    // out-of-range read.
    const auto flush = [&] {
        for (const QString &line : std::as_const(collected)) {
            const QStringList cells = riCells(line);
            const QDate day = riDate(cells.first());
            for (int i = 1; i < cells.size(); ++i) {
                const Column column = header.value(i);
                rows.append({column.code, day, column.unit, riNumber(cells.at(i))});
            }
        }
        collected.clear();
    };
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        if (line.startsWith(QLatin1String("Datum|"))) {
            // The collected lines belong to the previous header, so they must be converted before
            // it is cleared.
            if (headerSeen)
                flush();
            headerSeen = true;
            header.clear();
            for (const QString &cell : riCells(line)) {
                const int blank = cell.indexOf(u' ');
                // "100 HUF" gives unit 100 and code "HUF". "Datum" has no blank and becomes an
                // empty column that keeps the indexes aligned with the data cells.
                header.append(blank < 0 ? Column{QString(), 1}
                                        : Column{cell.mid(blank + 1).trimmed(), riNumber(cell.left(blank))});
            }
        } else if (headerSeen && riIsDataLine(line)) {
            collected.append(line);
        }
    }
    if (!headerSeen)
        return false;
    flush();
    return true;
}

QList<TRateImportRow> ReadSkRateText(const QString &text)
{
    QList<TRateImportRow> rows;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        // The "\r" is already cut off; otherwise a 60-character line with a CR LF end would count
        // 61 and be skipped.
        if (line.size() != 60 || !line.startsWith(QLatin1String("11 ")))
            continue;
        // "20240105" at offset 48 gives 2024, 1 and 5. toInt() returns 0 for text that is no
        // number, and a zero year, month or day makes the date invalid.
        const QDate day(line.mid(48, 4).toInt(), line.mid(52, 2).toInt(), line.mid(54, 2).toInt());
        if (!day.isValid())
            throw ERateImportError(QStringLiteral("'%1' is not a valid date").arg(line.mid(48, 8)));
        rows.append({line.mid(35, 3).trimmed(), day, riNumber(line.mid(30, 4)), riNumber(line.mid(40, 7))});
    }
    return rows;
}

QString ExpandRateUrl(const QString &url, const QDate &day)
{
    QString out = url;
    // The four-letter mark must go first: replacing "RR" earlier would turn "RRRR" into "2424" for
    // 2024. For 5 January 2024 "RRMMDD" becomes "240105".
    out.replace(QStringLiteral("RRRR"), QString::number(day.year()), Qt::CaseInsensitive);
    out.replace(QStringLiteral("RR"), QStringLiteral("%1").arg(day.year() % 100, 2, 10, QLatin1Char('0')),
                Qt::CaseInsensitive);
    out.replace(QStringLiteral("MM"), QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')),
                Qt::CaseInsensitive);
    out.replace(QStringLiteral("DD"), QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0')),
                Qt::CaseInsensitive);
    return out;
}

void SendRateRows(TZRpcClientDBSession *session, const QList<TRateImportRow> &rows)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(session);
    sp.SetStoredProcName(QStringLiteral("IMPORT_RATE"));
    for (const TRateImportRow &row : rows) {
        // Each row starts with an empty parameter list, so no value of the previous row is carried
        // over.
        sp.Params().clear();
        const auto in = [&sp](const QString &name, TFieldType type, const QVariant &value) {
            sp.ParamByName(name) = {name, type, qiro::ParamType::Input, value};
        };
        in(QStringLiteral("pRATE_CODE"), ftString, row.code);
        in(QStringLiteral("pRATE_DATE"), ftDateTime, QDateTime(row.date, QTime(0, 0)));
        // The one rate read fills all three prices, as quoted and not divided by the unit: 6.5 for
        // "100 HUF" is sent as 6.5.
        in(QStringLiteral("pcentral_price"), ftFloat, row.value);
        in(QStringLiteral("pacount_price"), ftFloat, row.value);
        in(QStringLiteral("pvat_price"), ftFloat, row.value);
        sp.ExecProc();
    }
}

bool ImportCzRateFile(const QString &fileName, TZRpcClientDBSession *session)
{
    QList<TRateImportRow> rows;
    if (!ReadCzRateText(riReadFile(fileName), rows))
        return false;
    SendRateRows(session, rows);
    return true;
}

bool ImportSkRateFile(const QString &fileName, TZRpcClientDBSession *session)
{
    // The reader runs to its end as an argument, so a bad line raises before the first row is
    // sent.
    SendRateRows(session, ReadSkRateText(riReadFile(fileName)));
    return true;
}

QByteArray FetchRateFile(const QString &url)
{
    // Strict mode makes a malformed address invalid instead of letting QUrl repair it.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw ERateImportError(QStringLiteral("Only http and https addresses can be downloaded: %1").arg(url));
    qiro::HttpClient http;
    http.setConnectTimeout(30);
    http.setStallTimeout(60);
    const qiro::HttpResponse response = http.get(address.toEncoded());
    if (response.status < 200 || response.status > 299)
        throw ERateImportError(
            QStringLiteral("HTTP %1 %2").arg(response.status).arg(QString::fromLatin1(response.reason)));
    return response.body;
}

void WriteRateFile(const QString &fileName, const QByteArray &body)
{
    QSaveFile file(fileName);
    // The order matters: commit() is reached only after a complete write, and it is what replaces
    // the target. Without it QSaveFile drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        throw ERateImportError(file.errorString());
}

QString PrivateTempFolder()
{
    // The qualifier is needed: the bare name would call this function again without end. An empty
    // result from the base function is turned into an exception here, so callers need no check of
    // their own.
    const QString folder = qiro::PrivateTempFolder();
    if (folder.isEmpty())
        throw ERateImportError(QStringLiteral("The folder %1/qiro-%2 cannot be made private to this user")
                                   .arg(QDir::tempPath())
                                   .arg(::getuid()));
    return folder;
}

} // namespace qiro::masterdata
