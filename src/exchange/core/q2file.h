#pragma once
// The dealer-data export file: a seven-line header, named sections of TAB-separated
// rows and a closing checksum line, written as Windows-1250 bytes with CR LF after
// every line. Numbers and dates have fixed texts that never follow the process locale,
// since the receiving organisation reads the files the same way on every workstation.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qiro::exchange {

// A line as it goes into the file: line feeds dropped, carriage returns as "|".
QString Q2PrepareLine(const QString &line);
// The unsigned byte sum of the line's Windows-1250 form.
quint32 Q2LineByteSum(const QString &preparedLine);

// One file being built. The checksum covers every line written through WriteLine since
// the last header and wraps around at 32 bits.
class TQ2Writer
{
public:
    QString exportId;
    QString site;
    QString fileName;
    // The customer of the last "[ADDRESS]" section of this file (0 = none).
    qint64 lastAddressCustomer = 0;

    void WriteLine(const QString &line);
    // Starts a file: the checksum returns to 0 and the seven header lines follow,
    // dated with the server's date.
    void WriteHeader(const QDate &serverDate);
    // A whole section: name line, column line, the rows and "[END]".
    void WriteSection(const QString &name, const QStringList &columns,
                      const QList<QStringList> &rows);
    qint32 Checksum() const { return static_cast<qint32>(checksum_); }
    // Appends the checksum line (not counted) and hands the lines over; the writer is
    // then empty for the next file.
    QStringList Finish();
    const QStringList &Lines() const { return lines_; }

private:
    QStringList lines_;
    quint32 checksum_ = 0;
};

// General form with up to `maxSignificant` digits, "," as the decimal separator, no
// grouping and no trailing zeros; scientific ("1,5E20", "1E-6") when the value is
// below 0.00001 in magnitude or has more than 15 integer digits.
QString Q2Number(double value, int maxSignificant = 15);
// "YYYY.MM.DD".
QString Q2Date(const QDate &date);
// "YYYY.MM.DD", with " hh:mm:ss" when the time of day is not midnight.
QString Q2DateTime(const QDateTime &value);
// The id of a master-data file: the server's date followed by the time of day in
// ten-thousandths of a day, rounded half to even (12:00 gives "…5000").
QString Q2ExportId(const QDateTime &serverNow);
// A file's base name from its kind's prefix and an identifying text. Invoices, internal
// vouchers, bank statements and store vouchers turn their first "/" into "_", customer
// and worker files every "." and the vehicle cost-of-sales files their "/".
QString Q2FileBaseName(const QString &prefix, const QString &ident);
// The bytes of the file: Windows-1250, CR LF after every line, the last one included.
QByteArray Q2FileBytes(const QStringList &lines);
// The text handed to the file writer: every line followed by CR LF.
QString Q2FileText(const QStringList &lines);
// The lines of such a text again (the trailing CR LF makes no empty line).
QStringList Q2FileLines(const QString &text);

} // namespace qiro::exchange
