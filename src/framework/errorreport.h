#pragma once
// Error reports without a window: the values every report carries, the report file
// that keeps a report until it was delivered, the mail body, the documents of
// "trevix.insert_tvx" and the private folder of reports still to be sent.
//
// The report file is a little-endian value stream: "TPF0", then tagged values
// (0x06 short text, 0x0C long text, 0x14 UTF-8 text, 0x02/0x03/0x04 integers of 8, 16
// and 32 bits, 0x08/0x09 false/true) and, after a true, a bitmap file image. Reading
// checks every length against what is left of the file, so a damaged or planted file
// is refused instead of read past its end.

#include "base/exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class TZRpcClientDBSession;

// A report file whose contents do not follow the layout.
QIRO_DECLARE_EXCEPTION(EReportFileError, Exception)

namespace qiro {

// The line of 60 '-' that separates the sections of the report information.
QString ReportSeparator();

// What the error-report module knows of the user, site, workstation and session.
struct TvxReportValues
{
    QString Project;
    QString SmtpHost;
    int SmtpPort = 0;
    QString SmtpUser;
    QString SenderUserID, SenderUserLoginName, SenderUserDisplayName, SenderUserEmail;
    QString SystemLangIsoCode, SessionBrand;
    QString AppName, ServerName, ServerLocation, ServerBaseUrl, BackendName, BackendUser, QiroSystemDesc,
        QiroSystemVers, QiroSystemType;
    QString SiteId = QStringLiteral("UNKNOWN"), SiteCode = QStringLiteral("UNKNOWN"),
            SiteName = QStringLiteral("UNKNOWN"), SiteCity = QStringLiteral("UNKNOWN"),
            SitePostcode = QStringLiteral("UNKNOWN"), SiteAddress = QStringLiteral("UNKNOWN");
    QString SiteEmail, SitePhone, SiteFax, SiteVatNumber, SiteVatNumberEu, SiteCorporateNumber, SiteOpeningHours;
    QString ComputerDomain, ComputerName, ComputerIP;
    QString UserID, UserLoginName, UserDisplayName, UserEmail, UserPhone, UserSqlText;
    QString SupportText;
    QString TicketCreateDate;
    QString UserLoginServerDate, UserLoginClientDate;
};

// One report as the file keeps it.
struct TvxReport
{
    QString User, Email, Phone, Comment;
    QPoint ErrorPos;
    QPoint PanelPos;
    // The values of the report file (the 24 texts after the points).
    TvxReportValues Values;
    // The report information, one entry a line.
    QStringList Info;
    // A bitmap file image ("BM..."); empty without a picture.
    QByteArray Picture;
};

// Copies the values a report file keeps (the 24 texts); the mail and sender settings stay.
void AssignReportFileValues(TvxReportValues &to, const TvxReportValues &from);

// The report file's bytes, and the report read back from them (EReportFileError when
// they do not follow the layout).
QByteArray EncodeReportFile(const TvxReport &report);
TvxReport DecodeReportFile(const QByteArray &bytes);
// The same on a file; reading a file that cannot be opened raises EReportFileError too.
void WriteReportFile(const QString &fileName, const TvxReport &report);
TvxReport ReadReportFile(const QString &fileName);

// "YYYY.MM.DD HH:MM:SS".
QString ReportDateText(const QDateTime &when);

// The mail body (`BuildReportBody`): lines joined by CR LF.
QString BuildReportBody(const TvxReportValues &values, const QString &comment, const QStringList &info,
                        QPoint errorPos, QPoint panelPos, const QDateTime &sent);

// The five documents of "trevix.insert_tvx": site, user, sender, computer, ticket.
QVariantList BuildInsertTvxParams(const TvxReportValues &values, const QString &user, const QString &email,
                                  const QString &phone, const QString &comment, const QStringList &info,
                                  const QByteArray &pictureFile, QPoint errorPos, QPoint panelPos);

// Calls "trevix.insert_tvx" on session; when the server answers with an error whose
// message holds "URLERROR" (any case), the call goes to reportUrl through a session of
// its own. Other errors reach the caller.
void SendReportRpc(TZRpcClientDBSession *session, const QString &reportUrl, const QVariantList &params);

// The folder of reports not yet sent: "<title> Offile Error Riports" under dataFolder,
// created with mode 0700 and kept so. Raises EOSError when it cannot be made private to
// this user (an existing folder of another owner, or a link, is refused).
QString EnsurePrivateReportFolder(const QString &dataFolder, const QString &title);
// "Error riport {GUID}.dat" in folder.
QString NewReportFileName(const QString &folder);
// The report files of the folder, by name.
QStringList PendingReportFiles(const QString &folder);

} // namespace qiro
