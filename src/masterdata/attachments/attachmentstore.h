#pragma once
// The attachment store: an attachment is a row of the server's ATTACHMENT table and a
// ZIP archive "<GUID>.zip" in a central folder every workstation reaches. The archive
// holds the attached file and "content.nfo", the description of the attachment. The
// routines here pack a file into the store, open or extract a stored file, write,
// delete and restore the row, and count the attachments of a record; the attachment
// windows offer them to the user.
//
// The central folder is stored as the server's parameter names it (often a Windows
// share path); each terminal maps such a path onto a local mount point through its
// profile (section "attachment", key "path_map": "prefix=mount point" pairs separated
// by ';'). Names from the row or the archive never lead outside their folder, and an
// archive reaches the central folder under a temporary name that is then renamed.

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;
class TZRpcClientDBSession;

// The values of one attachment card: the row's fields and what "content.nfo" shows of
// its owners.
struct TAttachmentCard
{
    int id = 0;
    int typeId = 0;
    QString typeName;
    QString guid;
    QString dir; // the central folder as stored on the row
    QString fileName;
    QString memo;
    qint64 oriSize = 0;
    qint64 zipSize = 0;
    int cusId = 0;
    QString customer;
    QString ugkId, ugkOrderNo;
    QString hgkId, hgkOrderNo;
    int carId = 0;
    QString vinNumber, licPlateNum, model;
    int wkfId = 0;
    QString wkfNumber;
    int invId = 0;
    QString invNumber;
    int artId = 0;
    QString article;
    int docketingId = 0;
    QString docketingNumber;
    int vhcNegotiationId = 0;
    QString negotiationNumber;
    int voucherId = 0;
    int faContractId = 0;

    bool HasOwner() const;
};

// What "content.nfo" says of the writer and the system.
struct TAttachmentWriterInfo
{
    QString loginName, displayName;
    QString serverDate, clientDate; // "yyyy.MM.dd hh:mm"
    QString serverName, osHost, jail;
    QString systemDescription, systemVersion;
};

// The text of "content.nfo" (CR LF lines); a line of the first section only when its
// value is not empty. `archiveFileName` is the attached file's name without its path.
QString AttachmentContentInfo(const TAttachmentCard &card, const QString &archiveFileName,
                              const TAttachmentWriterInfo &writer);
// The session's writer and system data, with the server's and the workstation's time.
TAttachmentWriterInfo CurrentAttachmentWriter();

// The list query of the attachment windows: every attachment column, the type's name
// (ATTACHMENT_TYPE_DESC, language :langid), the writer's name and each owner's number,
// ordered by customer and time; `conditions` are lines of "and ..." with their own
// named parameters. With `card`: the one row of :pid, with ARTNAME (article number and
// name) besides the article number.
QStringList AttachmentListSql(const QStringList &conditions, bool card = false);

// The local path of a stored central folder: the terminal's mapping applied (the
// longest matching prefix, letter case ignored, '\' turned into '/').
QString AttachmentLocalDir(const QString &storedDir);
// The same, with a mapping given as the profile keeps it.
QString MapAttachmentDir(const QString &storedDir, const QString &pathMap);
// The central folder that new archives go to (the system parameter, as stored).
QString AttachmentServerDir();
// The check made when an attachment window opens: the parameter is set and its folder
// exists (else the message, false).
bool CheckAttachmentServerDir();

// Packs the file into "<card GUID>.zip" of the card's central folder (a new GUID from
// the server when the card has none) and sets the card's GUID, file name and sizes;
// the row is not written. False (after the message) when the file is missing or
// unreadable, or the folder or the archive cannot be made.
bool PackAttachmentFile(QWidget *owner, TAttachmentCard &card, const QString &sourceFile);

// Copies Dir/Guid.Ext into the temporary folder, unpacks the entry called Name (letter
// case ignored) there and opens it with the desktop's program for its type.
void OpenAttachmentFile(QWidget *owner, const QString &guid, const QString &dir, const QString &name,
                        const QString &ext);
// The same copy, then the entry into targetDir (an empty one is asked for); nothing is
// opened. True when the file was written.
bool ExtractAttachmentFile(QWidget *owner, const QString &guid, const QString &dir, const QString &name,
                           const QString &ext, const QString &targetDir);

// The checks of a card before it is written, in their order.
enum class TAttachmentCheck
{
    Ok,
    NoType,         // "Melléklet típusa kötelező !"
    NoFile,         // "Melléklet kötelező !"
    ArchiveMissing, // the central archive does not exist
    NoOwner         // "Állítsa be, hogy a csatolmány mihez tartozik!"
};
// Shows the message of the first failed check.
TAttachmentCheck CheckAttachmentCard(const TAttachmentCard &card);
// Checks the card and sends it to the server (CustomDataInterface.write_attachment);
// a new row's id becomes the card's id; the row's lock is released. `failed` gets the
// check that refused it. Server errors are raised.
bool WriteAttachmentRecord(TAttachmentCard &card, TAttachmentCheck *failed = nullptr);

// Deletes a live row or restores a deleted one after the question, under the row's
// lock (released in any case). Needs the right attachment_delete. True when done.
bool DeleteOrRestoreAttachment(int id, const QString &fileName, bool deleted);

// The live attachments of the keys given (an empty text or a 0 key is no condition).
int GetAttachmentCount(const QString &attachmentName, const QString &attachmentMemo, int cusId,
                       const QString &ugkId, const QString &hgkId, int carId, int wkfId, int invId,
                       int docketingId, int vhcNegotiationId, TZRpcClientDBSession *session = nullptr);

// Writes the archive's entry of that index to the target (whole or not at all; at most
// maxSize bytes, 0 for no limit). False with the reason otherwise.
bool ExtractZipEntry(struct zip *zip, qint64 index, const QString &target, qint64 maxSize, QString &error);

// The progress window of packing and unpacking.
class Tattachment_status : public QDialog
{
    Q_OBJECT
public:
    explicit Tattachment_status(QWidget *owner = nullptr);

    QLabel *ProgressLabelTop = nullptr;
    QLabel *ProgressLabelBottom = nullptr;
    QProgressBar *ProgressBar = nullptr;

    // The archive's total percentage.
    void ZipProgress(double percent);
    // kind 0 or 3: range 0..value and position 0; kind 1: position value; 2: nothing.
    void SetProgress(int kind, qint64 value);
};
