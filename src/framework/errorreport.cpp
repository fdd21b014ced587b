/*
 * Stores error reports in a tagged binary file, reads them back, and prepares and sends them as
 * mail text or remote call. EncodeReportFile and DecodeReportFile walk the same sequence of
 * values, and both take the order of the value texts from fileTexts, so a change to one side needs
 * the same change to the other. For a report kept on disk, EnsurePrivateReportFolder gives the
 * folder, NewReportFileName the path and WriteReportFile the contents; PendingReportFiles later
 * lists the files for ReadReportFile. For sending, BuildInsertTvxParams makes the arguments that
 * SendReportRpc passes on.
 */
#include "framework/errorreport.h"

#include "base/advutils.h"
#include "base/cp1250.h"
#include "base/jsondoc.h"
#include "base/rpcmessage.h"
#include "rpc/rpcsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qiro {

namespace {

// Each value in the file begins with one of these bytes, which tells the reader the type and the
// size of the length or number after it. Changing a value makes stored reports unreadable.
enum : quint8
{
    TagInt8 = 0x02,
    TagInt16 = 0x03,
    TagInt32 = 0x04,
    TagShortText = 0x06,
    TagFalse = 0x08,
    TagTrue = 0x09,
    TagLongText = 0x0C,
    TagUtf8Text = 0x14,
};

const QByteArray Signature("TPF0");
const QString CrLf = QStringLiteral("\r\n");

// The 24 texts after the points, in file order.
QList<QString TvxReportValues::*> fileTexts()
{
    // This order is part of the file format: the texts carry no names, so a moved or inserted
    // entry would put the values of stored reports into the wrong members. The SenderUser values
    // are not in the list, so they are neither stored nor copied by AssignReportFileValues.
    return {&TvxReportValues::TicketCreateDate,  &TvxReportValues::Project,
            &TvxReportValues::ComputerDomain,    &TvxReportValues::ComputerName,
            &TvxReportValues::ComputerIP,        &TvxReportValues::UserID,
            &TvxReportValues::UserLoginName,     &TvxReportValues::UserDisplayName,
            &TvxReportValues::UserEmail,         &TvxReportValues::UserPhone,
            &TvxReportValues::UserSqlText,       &TvxReportValues::SiteId,
            &TvxReportValues::SiteCode,          &TvxReportValues::SiteName,
            &TvxReportValues::SiteCity,          &TvxReportValues::SitePostcode,
            &TvxReportValues::SiteAddress,       &TvxReportValues::SiteEmail,
            &TvxReportValues::SitePhone,         &TvxReportValues::SiteFax,
            &TvxReportValues::SiteVatNumber,     &TvxReportValues::SiteVatNumberEu,
            &TvxReportValues::SiteCorporateNumber, &TvxReportValues::SiteOpeningHours};
}

void putLE(QByteArray &out, quint32 value, int bytes)
{
    // The lowest byte goes first: 300 in two bytes becomes 0x2C, 0x01.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void writeText(QByteArray &out, const QString &text)
{
    // The short and long forms are read back as Windows-1250, which agrees with Latin-1 for ASCII.
    // Any character above 0x7F therefore sends the whole text to the UTF-8 form.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() > 0x7F) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        out.append(char(TagUtf8Text));
        // The length counts the encoded bytes, not the characters, because the reader takes that
        // many bytes.
        putLE(out, quint32(utf8.size()), 4);
        out.append(utf8);
    } else if (text.size() <= 255) {
        // 255 is the largest length its single byte can hold; a text of 256 characters takes the
        // long form with a four-byte length.
        out.append(char(TagShortText));
        out.append(char(text.size()));
        out.append(text.toLatin1());
    } else {
        out.append(char(TagLongText));
        putLE(out, quint32(text.size()), 4);
        out.append(text.toLatin1());
    }
}

void writeInteger(QByteArray &out, int value)
{
    // The smallest form that holds the value is chosen. -2 is written as the single byte 0xFE, and
    // the reader's cast to qint8 restores the sign.
    if (value >= -128 && value <= 127) {
        out.append(char(TagInt8));
        putLE(out, quint32(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        out.append(char(TagInt16));
        putLE(out, quint32(value), 2);
    } else {
        out.append(char(TagInt32));
        putLE(out, quint32(value), 4);
    }
}

// Walks the bytes of a report from front to back. Everything it hands out passes through take(),
// which checks the bounds, and every failure is an EReportFileError that names the value being
// read. It keeps a reference to the bytes, so they must outlive it.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    qsizetype remaining() const { return m_bytes.size() - m_pos; }

    QByteArray take(qint64 count, const char *what)
    {
        // The count comes from the file. Comparing it with the rest, instead of adding it to the
        // position, cannot overflow; the position moves only after the test.
        if (count < 0 || count > remaining())
            fail(QStringLiteral("%1 runs past the end of the file").arg(QLatin1String(what)));
        const QByteArray part = m_bytes.mid(m_pos, qsizetype(count));
        m_pos += qsizetype(count);
        return part;
    }
    quint32 unsignedLE(int bytes, const char *what)
    {
        const QByteArray raw = take(bytes, what);
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= quint32(quint8(raw[i])) << (8 * i);
        return value;
    }
    quint8 tag(const char *what) { return quint8(take(1, what)[0]); }

    QString text(const char *what)
    {
        switch (tag(what)) {
        case TagShortText:
            return Cp1250ToUnicode(take(unsignedLE(1, what), what));
        case TagLongText:
            // A stored length above the range of qint32 becomes negative here, and take() refuses
            // it.
            return Cp1250ToUnicode(take(qint32(unsignedLE(4, what)), what));
        case TagUtf8Text: {
            const QByteArray raw = take(qint32(unsignedLE(4, what)), what);
            // Checked first because fromUtf8 would put replacement characters in place of bad
            // bytes without reporting them.
            if (!IsValidUtf8(raw))
                fail(QStringLiteral("%1 is not valid UTF-8").arg(QLatin1String(what)));
            return QString::fromUtf8(raw);
        }
        default:
            fail(QStringLiteral("%1: a text was expected").arg(QLatin1String(what)));
        }
    }
    int integer(const char *what)
    {
        switch (tag(what)) {
        case TagInt8:
            return qint8(unsignedLE(1, what));
        case TagInt16:
            return qint16(unsignedLE(2, what));
        case TagInt32:
            return qint32(unsignedLE(4, what));
        default:
            fail(QStringLiteral("%1: an integer was expected").arg(QLatin1String(what)));
        }
    }
    bool boolean(const char *what)
    {
        switch (tag(what)) {
        case TagFalse:
            return false;
        case TagTrue:
            return true;
        default:
            fail(QStringLiteral("%1: a Boolean was expected").arg(QLatin1String(what)));
        }
    }
    // The file stores no length for the picture; it comes from the bitmap's own header, where
    // bytes 2 to 5 hold the file size. The header is looked at without moving the position, so
    // that take() returns the picture from its first byte.
    QByteArray bitmap()
    {
        // 54 bytes are the bitmap's file header of 14 and the common info header of 40; with
        // fewer, the size field could lie beyond the data.
        if (remaining() < 54 || m_bytes.mid(m_pos, 2) != "BM")
            fail(QStringLiteral("The picture is no bitmap"));
        quint32 size = 0;
        for (int i = 0; i < 4; ++i)
            size |= quint32(quint8(m_bytes[m_pos + 2 + i])) << (8 * i);
        if (size < 54 || size > quint32(remaining()))
            fail(QStringLiteral("The picture runs past the end of the file"));
        return take(size, "picture");
    }

    // Being noreturn, it lets the default branches above end without returning a value.
    [[noreturn]] static void fail(const QString &why)
    {
        throw EReportFileError(QStringLiteral("Invalid error report file: %1").arg(why));
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

QString joinedInfo(const QStringList &info)
{
    QString text;
    // Every line gets its line end, the last one too; splitInfo counts on that.
    for (const QString &line : info)
        text += line + CrLf;
    return text;
}

QStringList splitInfo(const QString &text)
{
    QStringList lines = text.split(CrLf);
    // Only the empty piece behind the last line end is dropped, so empty lines within the
    // information survive: "a" and "" are joined to "a", two line ends, and split into "a" and ""
    // again. An empty text gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString pointText(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

} // namespace

QString ReportSeparator()
{
    return QString(60, u'-');
}

// Copies just the texts the file holds, so the sender's values in the target stay as they are.
void AssignReportFileValues(TvxReportValues &to, const TvxReportValues &from)
{
    for (QString TvxReportValues::*field : fileTexts())
        to.*field = from.*field;
}

QByteArray EncodeReportFile(const TvxReport &report)
{
    QByteArray out = Signature;
    // The four texts about the sender come first, without names, in the order in which
    // DecodeReportFile reads them.
    for (const QString *text : {&report.User, &report.Email, &report.Phone, &report.Comment})
        writeText(out, *text);
    for (int value : {report.ErrorPos.x(), report.ErrorPos.y(), report.PanelPos.x(), report.PanelPos.y()})
        writeInteger(out, value);
    for (QString TvxReportValues::*field : fileTexts())
        writeText(out, report.Values.*field);
    writeText(out, joinedInfo(report.Info));
    if (report.Picture.isEmpty()) {
        out.append(char(TagFalse));
    } else {
        out.append(char(TagTrue));
        // The picture is appended without a length, so it must be a complete bitmap file whose
        // header states its size; otherwise the report cannot be read back.
        out.append(report.Picture);
    }
    return out;
}

TvxReport DecodeReportFile(const QByteArray &bytes)
{
    Reader in(bytes);
    // A file of fewer than 4 bytes already fails in take(), with the message for running past the
    // end.
    if (in.take(4, "signature") != Signature)
        Reader::fail(QStringLiteral("the signature is missing"));
    TvxReport report;
    report.User = in.text("user");
    report.Email = in.text("e-mail");
    report.Phone = in.text("phone");
    report.Comment = in.text("comment");
    report.ErrorPos.setX(in.integer("error point"));
    report.ErrorPos.setY(in.integer("error point"));
    report.PanelPos.setX(in.integer("panel position"));
    report.PanelPos.setY(in.integer("panel position"));
    for (QString TvxReportValues::*field : fileTexts())
        report.Values.*field = in.text("value");
    report.Info = splitInfo(in.text("report information"));
    if (in.boolean("picture flag"))
        report.Picture = in.bitmap();
    return report;
}

void WriteReportFile(const QString &fileName, const TvxReport &report)
{
    // The data goes to a temporary file that takes the final name only at commit(). A failure
    // before that leaves no half-written report for PendingReportFiles to find.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EOSError(errno, file.errorString());
    // The rights are narrowed before any content is written, so the report's personal data does
    // not lie in a file that others may read.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = EncodeReportFile(report);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EOSError(errno, file.errorString());
}

TvxReport ReadReportFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReportFileError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    return DecodeReportFile(file.readAll());
}

QString ReportDateText(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

QString BuildReportBody(const TvxReportValues &v, const QString &comment, const QStringList &info,
                        QPoint errorPos, QPoint panelPos, const QDateTime &sent)
{
    QStringList lines;
    // A comment appears twice, here as plain text ahead of the block and again under "@PROBLEM:";
    // an empty one leaves only an empty line there.
    if (!comment.isEmpty())
        lines << comment << QString();
    lines << QStringLiteral("@BODY");
    // The computer's three values appear under two spellings of their keys each. The sender's
    // name, login and e-mail come from the SenderUser members, apart from the "@USER_" lines.
    const QList<QPair<const char *, QString>> keys{
        {"@TICKET_CREATE_DATE:", v.TicketCreateDate},
        {"@PROJECT:", v.Project},
        {"@DISPLAYNAME:", v.SenderUserDisplayName},
        {"@LOGINNAME:", v.SenderUserLoginName},
        {"@EMAILID:", v.SenderUserEmail},
        {"@DOMAIN:", v.ComputerDomain},
        {"@COMPUTERNAME:", v.ComputerName},
        {"@COMPUTERIP:", v.ComputerIP},
        {"@COMPUTER_DOMAIN:", v.ComputerDomain},
        {"@COMPUTER_NAME:", v.ComputerName},
        {"@COMPUTER_IP:", v.ComputerIP},
        {"@USER_ID:", v.UserID},
        {"@USER_LOGIN_NAME:", v.UserLoginName},
        {"@USER_DISPLAY_NAME:", v.UserDisplayName},
        {"@USER_EMAIL:", v.UserEmail},
        {"@USER_PHONE:", v.UserPhone},
        {"@USER_SQL:", v.UserSqlText},
        {"@SITE_ID:", v.SiteId},
        {"@SITE_CODE:", v.SiteCode},
        {"@SITE_NAME:", v.SiteName},
        {"@SITE_CITY:", v.SiteCity},
        {"@SITE_POSTCODE:", v.SitePostcode},
        {"@SITE_ADDRESS:", v.SiteAddress},
        {"@SITE_EMAIL:", v.SiteEmail},
        {"@SITE_PHONE:", v.SitePhone},
        {"@SITE_FAX:", v.SiteFax},
        {"@SITE_VAT_NUMBER:", v.SiteVatNumber},
        {"@SITE_VAT_NUMBER_EU:", v.SiteVatNumberEu},
        {"@SITE_CORPORATE_NUMBER:", v.SiteCorporateNumber},
        {"@SITE_OPENING_HOURS:", v.SiteOpeningHours},
        {"@ERRORPOS:", pointText(errorPos)},
        {"@PANELPOS:", pointText(panelPos)},
        {"@DATE:", sent.toString(QStringLiteral("yyyy.MM.dd"))},
        {"@TIME:", sent.toString(QStringLiteral("HH:mm:ss"))},
    };
    for (const auto &[key, value] : keys)
        lines << QLatin1String(key) + value;
    lines << QStringLiteral("@PROBLEM:") << comment;
    // Each information line becomes a line of its own up to "@BODYEND", which has no line end
    // after it.
    lines << QStringLiteral("@DEBUG:") << info;
    lines << QStringLiteral("@BODYEND");
    return lines.join(CrLf);
}

QVariantList BuildInsertTvxParams(const TvxReportValues &v, const QString &user, const QString &email,
                                  const QString &phone, const QString &comment, const QStringList &info,
                                  const QByteArray &pictureFile, QPoint errorPos, QPoint panelPos)
{
    // Packs named values into one document, which then travels as a single call argument.
    auto document = [](const QList<QPair<const char *, QVariant>> &members) {
        NamedValueDocument doc;
        for (const auto &[name, value] : members)
            doc.add(QLatin1String(name), value);
        return QVariant(doc);
    };
    // The call takes five documents by position: site, user, sender, computer and the report
    // itself. The order therefore matters, while within a document the names identify the values.
    // In the sender document only the login name comes from v; name, e-mail and phone are the
    // arguments.
    return {
        document({{"code", v.SiteCode},
                  {"id", v.SiteId},
                  {"name", v.SiteName},
                  {"city", v.SiteCity},
                  {"postcode", v.SitePostcode},
                  {"address", v.SiteAddress},
                  {"email", v.SiteEmail},
                  {"phone", v.SitePhone},
                  {"fax", v.SiteFax},
                  {"vat_number", v.SiteVatNumber},
                  {"vat_number_eu", v.SiteVatNumberEu},
                  {"corporate_number", v.SiteCorporateNumber},
                  {"opening_hours", v.SiteOpeningHours}}),
        document({{"id", v.UserID},
                  {"login_name", v.UserLoginName},
                  {"display_name", v.UserDisplayName},
                  {"email", v.UserEmail},
                  {"phone", v.UserPhone},
                  {"sql_text", v.UserSqlText}}),
        document({{"login_name", v.SenderUserLoginName},
                  {"display_name", user},
                  {"email", email},
                  {"phone", phone}}),
        document({{"ip", v.ComputerIP}, {"name", v.ComputerName}, {"domain", v.ComputerDomain}}),
        document({{"project", v.Project},
                  {"create_date", v.TicketCreateDate},
                  {"comment", comment},
                  {"datas", joinedInfo(info)},
                  {"screenshot", QString::fromLatin1(pictureFile.toBase64())},
                  {"arrow_x", errorPos.x()},
                  {"arrow_y", errorPos.y()},
                  {"panel_x", panelPos.x()},
                  {"panel_y", panelPos.y()}}),
    };
}

// Tries the given session first and opens one of its own to reportUrl only when the error text
// contains "URLERROR" in any case. All other errors go on to the caller, as do those of the second
// attempt.
void SendReportRpc(TZRpcClientDBSession *session, const QString &reportUrl, const QVariantList &params)
{
    const QString method = QStringLiteral("trevix.insert_tvx");
    try {
        // Thrown inside the try, but its text lacks the marker tested below, so a null session
        // ends in this error and not in the second attempt.
        if (!session)
            throw EZClientError(QStringLiteral("There is no session to send the error report through"));
        session->Call(method, params);
    } catch (const EZClientError &e) {
        if (!e.Message().toUpper().contains(QLatin1String("URLERROR")))
            throw;
        // The local session lives only for this one call; the caller's session is left as it is.
        TZRpcClientDBSession reportSession;
        reportSession.SetServerUrl(reportUrl);
        reportSession.Connect();
        reportSession.Call(method, params);
    }
}

QString EnsurePrivateReportFolder(const QString &dataFolder, const QString &title)
{
    // The spelling is the folder's name on disk: with another one, reports already stored would
    // not be found. trimmed() removes the leading blank that an empty title would leave.
    const QString name = QStringLiteral("%1 Offile Error Riports").arg(title).trimmed();
    const QString folder = QDir(dataFolder).filePath(name);
    const QByteArray path = QFile::encodeName(folder);
    if (!qiro::ForcePrivateDirectories(dataFolder))
        throw EOSError(errno, QStringLiteral("Cannot create the folder \"%1\"").arg(dataFolder));
    // An existing folder is no error here, but nothing is known about it yet; the checks below
    // decide whether it is used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw EOSError(errno, QStringLiteral("Cannot create the folder \"%1\"").arg(folder));
    struct stat st = {};
    // lstat() does not follow a link, so a link is seen as such and fails the directory test even
    // when it points to a folder.
    if (::lstat(path.constData(), &st) != 0)
        throw EOSError(errno, QStringLiteral("Cannot read the folder \"%1\"").arg(folder));
    // A link or another user's folder could have been planted to read or feed our reports.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw EOSError(EPERM, QStringLiteral("The error report folder \"%1\" is not a folder of this user")
                                  .arg(folder));
    // This comes after the ownership test because chmod() follows links. It narrows a folder that
    // existed with wider rights, and restores bits the process's umask took from a new one.
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        throw EOSError(errno, QStringLiteral("Cannot protect the folder \"%1\"").arg(folder));
    return folder;
}

QString NewReportFileName(const QString &folder)
{
    // The random identifier keeps reports from overwriting one another. Prefix and extension have
    // to fit the pattern in PendingReportFiles, or the report is stored but not listed.
    return QDir(folder).filePath(QStringLiteral("Error riport %1.dat")
                                     .arg(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()));
}

QStringList PendingReportFiles(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    // Links are left out, and a missing folder gives an empty list. Sorting by name gives a
    // repeatable order, not the order of creation, since the names hold random identifiers.
    for (const QFileInfo &info :
         dir.entryInfoList({QStringLiteral("Error riport *.dat")}, QDir::Files | QDir::NoSymLinks, QDir::Name))
        files << info.absoluteFilePath();
    return files;
}

} // namespace qiro
