#pragma once
// The import of the national bank's exchange-rate files: the block format of Czech
// installations ("Datum|" header lines, "dd.mm.yyyy|" data lines), the fixed-column
// format of Slovak ones, the daily file's address built from a day, the download and
// the sending of every rate read to the server's IMPORT_RATE.
//
// A file is read whole before anything is sent: a file of the wrong shape, or a cell
// that is not a number or a date, sends nothing. Numbers and dates are read with the
// import's own settings ("." decimals, "dd.mm.yyyy"); nothing process-wide changes.

#include "base/exception.h"

#include <QDate>
#include <QList>
#include <QString>

class TZRpcClientDBSession;

QIRO_DECLARE_EXCEPTION(ERateImportError, Exception)

namespace qiro::masterdata {

struct TRateImportRow
{
    QString code; // ISO code
    QDate date;
    double unit = 1; // the amount the rate is quoted for (read, not sent)
    double value = 0;
};

// The rows of a block-format text; false when it has no header line (no rows then).
// A cell that is not a number, or a date that is not valid, raises ERateImportError.
bool ReadCzRateText(const QString &text, QList<TRateImportRow> &rows);
// The rows of the fixed-column lines (exactly 60 characters, beginning with "11 ").
QList<TRateImportRow> ReadSkRateText(const QString &text);

// The address of a day's file: "RRRR" becomes the year, then "RR" its last two
// digits, "MM" the month and "DD" the day (two digits each), in any letter case.
QString ExpandRateUrl(const QString &url, const QDate &day);

// Sends IMPORT_RATE for every row, in order; a server error stops and raises (the
// rows sent before it stay stored).
void SendRateRows(TZRpcClientDBSession *session, const QList<TRateImportRow> &rows);
// The file read and sent: false when it has no header line (nothing is sent).
bool ImportCzRateFile(const QString &fileName, TZRpcClientDBSession *session);
// Always true once the matching lines are sent (none is no error).
bool ImportSkRateFile(const QString &fileName, TZRpcClientDBSession *session);

// The body at the address (http or https only). A refused address or a status other
// than 2xx raises ERateImportError; network errors raise as the transport reports them.
QByteArray FetchRateFile(const QString &url);
// Writes the body to the file as a whole (a failed write leaves the file as it was).
void WriteRateFile(const QString &fileName, const QByteArray &body);

// The user's own temporary folder (created 0700; refused when another user owns it),
// with a trailing "/".
QString PrivateTempFolder();

} // namespace qiro::masterdata
