/*
 * Keeps attached files as zip archives in a central folder and their records in the database.
 * PackAttachmentFile zips a file with a description into a temporary archive, copies it to the
 * folder and fills the card's name and sizes; WriteAttachmentRecord then checks the card,
 * including that the archive exists, and saves it, so packing has to come first. Going the other
 * way, attUnpack copies an archive to the temporary folder and extracts the named entry, for both
 * opening and saving. Folder paths are stored in one form and translated by MapAttachmentDir just
 * before files are touched. The rest supplies the shared list query, marks records deleted or
 * restored, counts attachments and shows progress.
 */
#include "masterdata/attachments/attachmentstore.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zfileutil.h"
#include "controls/zmessagedlg.h"
#include "framework/filehelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantMap>

#include <zip.h>

#include <memory>

namespace {

constexpr int attMsgNotFound = 2204381;
constexpr int attMsgNoFolder = 2204382;

// Separate from the message box below because attUnpack also puts this text inside a zip error
// message.
QString attNotFoundText(const QString &path)
{
    return FormatB(GetLangText(attMsgNotFound, QStringLiteral("A(z) \"%s\" nevű fájl nem található!")), {path});
}

void attShowNotFound(const QString &path)
{
    AppMessageDlg(attNotFoundText(path), mtError, mbOK);
}

void attShowNoFolder(const QString &folder)
{
    AppMessageDlg(FormatB(GetLangText(attMsgNoFolder,
                                      QStringLiteral("A(z) \"%s\" nevű könyvtár létrehozása sikertelen!")),
                          {folder}),
                  mtError, mbOK);
}

// Adds a slash only where it is lacking. An empty folder would become "/", the root, so test for
// empty before using the result.
QString attWithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A GUID names the archive: only letters, digits, braces and hyphens, so that the
// name stays in its folder.
bool attPlainGuid(const QString &guid)
{
    if (guid.isEmpty())
        return false;
    // isLetterOrNumber also accepts accented and non-Latin letters, so the code below 128 is
    // required as well. Dots and slashes fail, which means "../x" is refused. The extension is put
    // through the same test when unpacking.
    for (const QChar c : guid)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'{' && c != u'}')
            return false;
    return true;
}

// "{A1-B2}" with "zip" gives "{A1-B2}.zip". Both parts are expected to have passed attPlainGuid.
QString attArchiveName(const QString &guid, const QString &ext)
{
    return guid + u'.' + ext;
}

// Copies a file so that the target appears complete or not at all: the bytes go to a
// temporary name beside it, which then takes the target's name (replacing it).
bool attCopyReplacing(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file in the target's folder and leaves an existing target as
    // it is until commit.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    char buffer[65536];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        // A negative count is a read error and zero is the end of the file. Treating both as the
        // end would commit a shortened copy.
        if (got < 0) {
            *error = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        // A short write, such as on a full disk, counts as a failure, and the partial temporary
        // file is dropped.
        if (out.write(buffer, got) != got) {
            *error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    // The rename happens here, so this can still fail after every byte was written; before this
    // point the target has not changed.
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

// The format has to take four values in this order: source path, target path, error number and
// error text.
void attShowCopyError(const QString &format, const QString &source, const QString &target, const QString &error)
{
    AppMessageDlg(FormatB(GetLangText(-1, format), {source, target, errno, error}), mtError, mbOK, mbOK,
                  GetLangText(-112, QStringLiteral("Error")));
}

// Called by libzip while the archive is being written, with progress from 0.0 to 1.0. The status
// pointer is the one given at registration, so the dialog must outlive zip_close.
void attZipProgress(zip_t *, double progress, void *status)
{
    static_cast<Tattachment_status *>(status)->ZipProgress(progress * 100.0);
}

// The names an entry may have been written under: UTF-8, or one of the code pages
// older archives were written with.
QStringList attEntryNames(const QByteArray &raw)
{
    QStringList names{QString::fromUtf8(raw)};
    // A code page that this Qt build has no codec for gives an invalid decoder and is skipped. The
    // result then holds fewer candidates, but the UTF-8 reading is present in every case.
    for (const char *codec : {"windows-1250", "IBM852"}) {
        QStringDecoder decoder(codec);
        if (decoder.isValid())
            names << decoder.decode(raw);
    }
    return names;
}

// Shows the dialog without blocking. The events are processed once so that it is painted before
// the long zip work starts. The caller holds the returned pointer for as long as the dialog should
// stay, because destroying it closes it.
std::unique_ptr<Tattachment_status> attShowStatus(QWidget *owner, int topId, const QString &top,
                                                  const QString &fileName)
{
    auto status = std::make_unique<Tattachment_status>(owner);
    status->ProgressLabelTop->setText(GetLangText(topId, top));
    status->ProgressLabelBottom->setText(FormatB(GetLangText(2204499, QStringLiteral("Fájl: %s")), {fileName}));
    status->ProgressBar->setVisible(true);
    status->show();
    QApplication::processEvents();
    return status;
}

QString attTimeText(const QDateTime &t)
{
    // Without an am/pm mark, hh counts 24 hours, so two in the afternoon is written as 14:00.
    return t.toString(QStringLiteral("yyyy.MM.dd hh:mm"));
}

// Copies the stored archive to the temporary folder and unpacks the entry of that name
// into the target folder; the extracted file's path, or empty (after the message).
QString attUnpack(QWidget *owner, const QString &guid, const QString &dir, const QString &name, const QString &ext,
                  const QString *targetDir)
{
    const QString plainName = PlainFileName(name);
    // The GUID and the extension make up the archive's path and the plain name the target's path,
    // so these are checked before any path is built. The message shows the name as it was given.
    if (!attPlainGuid(guid) || !attPlainGuid(ext) || plainName.isEmpty()) {
        attShowNotFound(name);
        return QString();
    }
    const QString source = attWithSlash(AttachmentLocalDir(dir)) + attArchiveName(guid, ext);
    const QString temp = GetTempDirectory();
    // The archive name is appended directly, so GetTempDirectory has to return a path that ends in
    // a separator.
    const QString localCopy = temp + attArchiveName(guid, ext);
    QString error;
    if (!attCopyReplacing(source, localCopy, &error)) {
        attShowCopyError(QStringLiteral("Error while copy file (%s) to the local filesystem (%s).%bSystem error "
                                        "code: %d, message: %s."),
                         source, localCopy, error);
        return QString();
    }
    // The copy serves this unpacking only (the stored archive stays where it is kept).
    const bool ownCopy = QFileInfo(source).absoluteFilePath() != QFileInfo(localCopy).absoluteFilePath();
    // Runs on each return from here on, so no exit needs its own clean-up. When the attachment
    // folder is the temporary folder itself, both paths are the same and removing the copy would
    // delete the stored archive.
    const auto dropCopy = qScopeGuard([&] {
        if (ownCopy)
            QFile::remove(localCopy);
    });
    if (!QFileInfo::exists(localCopy)) {
        attShowNotFound(localCopy);
        return QString();
    }
    // A null pointer means the temporary folder, while an empty string makes the user choose one.
    // Cancelling that choice ends the call with an empty result and no message.
    QString folder = targetDir ? *targetDir : temp;
    if (folder.isEmpty() && !BrowseDirectory(folder, QString()))
        return QString();
    if (folder.isEmpty())
        return QString();
    const QString target = attWithSlash(folder) + plainName;
    // Shown only after the folder has been chosen, so it does not sit on the screen beside the
    // folder dialog.
    auto status = attShowStatus(owner, 2204501, QStringLiteral("Kicsomagolás folyamatban, kérem várjon ..."), name);
    int zipError = 0;
    zip_t *zip = zip_open(QFile::encodeName(localCopy).constData(), ZIP_RDONLY, &zipError);
    if (!zip) {
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("Error %s with message %s")),
                              {QStringLiteral("EZipError"), attNotFoundText(localCopy)}),
                      mtError, mbOK);
        return QString();
    }
    // Entries lie at the archive's root: the name's file part is what is looked for.
    const QString wanted = plainName.toUpper();
    QString written;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count && written.isEmpty(); ++i) {
        // The raw flag returns the name's bytes unconverted. Without it libzip would guess an
        // encoding and convert, and attEntryNames could no longer try its own code pages.
        const char *raw = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        // The whole entry name is compared, ignoring case, so an entry "docs/a.pdf" does not match
        // "a.pdf". The description entry content.nfo is passed over unless it is the name wanted.
        if (!raw || !attEntryNames(QByteArray(raw)).contains(wanted, Qt::CaseInsensitive))
            continue;
        QString reason;
        // A limit of 0 means the size is not restricted. The first entry that matches ends the
        // loop.
        if (ExtractZipEntry(zip, i, target, 0, reason)) {
            written = target;
        } else {
            zip_discard(zip);
            AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("Error %s with message %s")),
                                  {QStringLiteral("EZipError"), reason}),
                          mtError, mbOK);
            return QString();
        }
    }
    // Nothing was changed, so the archive is released without being written. It has to be closed
    // before the guard above removes the file.
    zip_discard(zip);
    return written;
}

} // namespace

// Writes one entry to target, which appears complete or not at all. The archive stays open and
// remains the caller's to close. A maxSize of 0 or less sets no limit; on failure error holds a
// text and the result is false.
bool ExtractZipEntry(struct zip *zip, qint64 index, const QString &target, qint64 maxSize, QString &error)
{
    zip_file_t *entry = zip_fopen_index(zip, zip_uint64_t(index), 0);
    QSaveFile out(target);
    // The order matters: with no entry to read, the target is not even opened.
    bool ok = entry && out.open(QIODevice::WriteOnly);
    qint64 total = 0;
    char buffer[65536];
    while (ok) {
        const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        total += got;
        // The size is tested before the block is written. With a limit of 100000 and a larger
        // entry, a first block of 65536 bytes is written, a second full one brings the total to
        // 131072 and stops the loop, and the target keeps its old content.
        ok = (maxSize <= 0 || total <= maxSize) && out.write(buffer, got) == got;
    }
    // Closed after a failure too, but not when opening the entry had already failed.
    if (entry)
        zip_fclose(entry);
    if (ok && out.commit())
        return true;
    out.cancelWriting();
    error = out.errorString().isEmpty() ? QString::fromUtf8(zip_strerror(zip)) : out.errorString();
    return false;
}

// Integer keys count when positive and text keys when not blank. WriteAttachmentRecord uses the
// same tests to choose the keys it sends, so a card that passes here is saved with at least one
// owner.
bool TAttachmentCard::HasOwner() const
{
    return cusId > 0 || !ugkId.trimmed().isEmpty() || !hgkId.trimmed().isEmpty() || carId > 0 || wkfId > 0
           || invId > 0 || artId > 0 || docketingId > 0 || vhcNegotiationId > 0 || voucherId > 0 || faContractId > 0;
}

// Builds the text of content.nfo in three ini-style sections: the attachment, the user and the
// system. The file name is passed separately because PackAttachmentFile sets card.fileName only
// once everything has succeeded.
QString AttachmentContentInfo(const TAttachmentCard &card, const QString &archiveFileName,
                              const TAttachmentWriterInfo &writer)
{
    QStringList lines{QStringLiteral("[AttachmentInfo]")};
    // Card values that are empty leave out their whole line. The user and system lines further
    // down are written even when empty.
    const auto add = [&lines](const char *key, const QString &value) {
        if (!value.isEmpty())
            lines << QLatin1String(key) + u'=' + value;
    };
    add("AttachmentType", card.typeName);
    add("Customer", card.customer);
    add("AttachmentGUID", card.guid);
    add("AttachmentMemo", card.memo);
    add("AttachmentDirecory", card.dir); // the key as readers of older archives expect it
    add("AttachmentFileName", archiveFileName);
    add("VinNumber", card.vinNumber);
    add("LicensePlateNumber", card.licPlateNum);
    add("Model", card.model);
    add("Cikk", card.article);
    add("NcarOrderNo", card.ugkOrderNo);
    add("UcarOrderNo", card.hgkOrderNo);
    add("WorkformNo", card.wkfNumber);
    add("InvoiceNo", card.invNumber);
    add("DocketingNo", card.docketingNumber);
    add("NegotiationNo", card.negotiationNumber);
    // The empty string becomes a blank line between two sections.
    lines << QString() << QStringLiteral("[UserInfo]");
    lines << QStringLiteral("ModifyUserLoginName=") + writer.loginName;
    lines << QStringLiteral("ModifyUserDisplayName=") + writer.displayName;
    lines << QString() << QStringLiteral("[SystemInfo]");
    lines << QStringLiteral("SystemServerDate=") + writer.serverDate;
    lines << QStringLiteral("SystemClientDate=") + writer.clientDate;
    // Passing the three values in one arg call replaces them in a single pass, so a "%2" inside a
    // server name is kept as text. Server "srv", host "h1" and jail "z2" give "SystemName=srv
    // (h1:z2)".
    lines << QStringLiteral("SystemName=%1 (%2:%3)").arg(writer.serverName, writer.osHost, writer.jail);
    lines << QStringLiteral("SystemDescription=") + writer.systemDescription;
    lines << QStringLiteral("SystemVersion=") + writer.systemVersion;
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Collects who is writing and on which system. Server and client time are both taken, in the same
// format, so a difference between the two clocks can be read from the archive.
TAttachmentWriterInfo CurrentAttachmentWriter()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TSystemData &system = dm->SystemData();
    TAttachmentWriterInfo w;
    w.loginName = dm->LoggedUserData().username;
    w.displayName = dm->LoggedUserData().displayname;
    w.serverDate = attTimeText(dm->GetServerDateTime());
    w.clientDate = attTimeText(qiro::ClockNow());
    w.serverName = system.server_name;
    w.osHost = system.os_host;
    w.jail = system.os_zjail;
    w.systemDescription = system.qiro_system_desc;
    w.systemVersion = system.qiro_system_vers;
    return w;
}

// Gives the one select used for both the list and a single card. The caller has to set :langid,
// and :pid as well when card is true, plus the parameters its own conditions name. Those
// conditions may use the aliases defined here, such as att. The frame reads the result by column
// name, so a renamed column has to be changed there too.
QStringList AttachmentListSql(const QStringList &conditions, bool card)
{
    // The joins are left joins because an attachment usually has only some of the owners; an inner
    // join would drop the rows lacking one. vehicle_order is joined twice, once for each kind of
    // deal.
    QStringList sql{
        QStringLiteral("select att.*,"),
        QStringLiteral("       PARAMSNAME('ATTACHMENT_TYPE', :langid, att.ATTACHMENT_TYPE_ID) ATTACHMENT_TYPE_DESC,"),
        QStringLiteral("       GET_USER_NAME(att.MODIFY_USER_ID) MODIFY_USER_NAME,"),
        QStringLiteral("       cus.CUS_NAME, cus.CUS_CODE,"),
        QStringLiteral("       ugk.OWN_ORDER_NUMBER UGK_OWN_ORDER_NUMBER, hgk.OWN_ORDER_NUMBER HGK_OWN_ORDER_NUMBER,"),
        QStringLiteral("       car.VIN_NUMBER, car.LIC_PLATE_NUM, car.CARTYPE_DESC,"),
        QStringLiteral("       PREFIX_STR(wkf.WKF_PREFIX, wkf.WKF_YEAR, wkf.WKF_SERIAL) WKF_NUMBER,"),
        QStringLiteral("       inv.FILING_PREFIX INV_FILING_PREFIX,"),
        QStringLiteral("       PREFIX_STR(dkt.FILING_PREFIX, dkt.FILING_YEAR, dkt.FILING_SERIAL) DKT_FILING_PREFIX,"),
        QStringLiteral("       neg.SERIAL_NUMBER NEG_FILING_PREFIX,"),
        card ? QStringLiteral("       artname(:langid, att.ART_ID) ARTNAME, art.ART_NUMBER,")
             : QStringLiteral("       art.ART_NUMBER,"),
        QStringLiteral("       PREFIX_STR(vou.VOUCHER_PREFIX, vou.VOUCHER_YEAR, vou.VOUCHER_SERIAL) STOCK_VOUCHER,"),
        QStringLiteral("       ren.CONTRACT_NUMBER"),
        QStringLiteral("  from ATTACHMENT att"),
        QStringLiteral("  left join ARTICLE art on art.ART_ID = att.ART_ID"),
        QStringLiteral("  left join CUSTOMER cus on cus.CUS_ID = att.CUS_ID"),
        QStringLiteral("  left join vehicle_order ugk on ugk.BASIC_DATA_ID = att.UGK_ID"),
        QStringLiteral("  left join vehicle_order hgk on hgk.BASIC_DATA_ID = att.HGK_ID"),
        QStringLiteral("  left join CAR car on car.CAR_ID = att.CAR_ID"),
        QStringLiteral("  left join WORKFORM wkf on wkf.WKF_ID = att.WKF_ID"),
        QStringLiteral("  left join INVOICE inv on inv.INV_ID = att.INV_ID"),
        QStringLiteral("  left join DOCKETING dkt on dkt.DOCKETING_ID = att.DOCKETING_ID"),
        QStringLiteral("  left join VHC_NEGOTIATION neg on neg.ID = att.VHC_NEGOTIATION_ID"),
        QStringLiteral("  left join VOUCHER vou on vou.VOUCHER_ID = att.VOUCHER_ID"),
        QStringLiteral("  left join FA_CONTRACT ren on ren.CONTRACT_ID = att.FA_CONTRACT_ID"),
        QStringLiteral(" where 1 = 1"),
    };
    if (card)
        sql << QStringLiteral("   and att.attachment_id = :pid");
    // Added before the ordering, since they continue the where clause; each line therefore has to
    // begin with "and".
    sql << conditions;
    if (!card)
        sql << QStringLiteral(" order by cus.CUS_NAME, att.MODIFY_DATE");
    return sql;
}

// Replaces the start of a stored path according to a map of the form "prefix=mount;prefix=mount".
// With "S:\docs=/mnt/docs;S:\docs\old=/mnt/old", the path "s:\docs\old\7" becomes "/mnt/old/7",
// because the longest matching prefix wins whatever the order of the pairs.
QString MapAttachmentDir(const QString &storedDir, const QString &pathMap)
{
    QString best;
    QString mount;
    // Brings stored paths, prefixes and mounts to one form: forward slashes and no slash at the
    // end, except that a lone "/" is kept.
    const auto normal = [](QString path) {
        path.replace(u'\\', u'/');
        while (path.endsWith(u'/') && path.size() > 1)
            path.chop(1);
        return path;
    };
    const QString dir = normal(storedDir.trimmed());
    for (const QString &pair : pathMap.split(u';', Qt::SkipEmptyParts)) {
        // Pairs with no equals sign or nothing before it are skipped. The first equals sign splits
        // the pair, so the mount itself may contain one.
        const qsizetype eq = pair.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString prefix = normal(pair.left(eq).trimmed());
        // The prefix must be the whole path or be followed by a slash, so "S:/docs" does not match
        // "S:/docs2". Case is ignored.
        const bool matches = dir.compare(prefix, Qt::CaseInsensitive) == 0
                             || (dir.startsWith(prefix + u'/', Qt::CaseInsensitive));
        // Strictly longer, so of two equal prefixes the first pair is kept.
        if (matches && prefix.size() > best.size()) {
            best = prefix;
            mount = normal(pair.mid(eq + 1).trimmed());
        }
    }
    // With no match the path is still returned in its normal form, with forward slashes, not
    // exactly as stored.
    if (best.isEmpty())
        return dir;
    // The rest of the path starts with its slash, or is empty when the prefix was the whole path,
    // so the two parts join without a separator.
    return mount + dir.mid(best.size());
}

// Use this wherever files are touched. Records and cards keep the stored form of the path, so the
// mapped one should not be written back to them.
QString AttachmentLocalDir(const QString &storedDir)
{
    const QString map = Tdata_mod::Instance()->ProfileReadString(QStringLiteral("attachment"),
                                                                 QStringLiteral("path_map"), QString());
    return MapAttachmentDir(storedDir, map);
}

// Returns the folder in its stored form, or an empty text when the parameter is not set. It still
// needs AttachmentLocalDir before file access.
QString AttachmentServerDir()
{
    return Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("attachment_server_dir")).trimmed();
}

bool CheckAttachmentServerDir()
{
    const QString dir = AttachmentServerDir();
    if (dir.isEmpty()) {
        Tdata_mod::Instance()->ShowSysParamNotSet(QStringLiteral("attachment_server_dir"));
        return false;
    }
    // The test is made on the mapped path, while the message names the stored one, which is the
    // value of the system parameter.
    if (!QFileInfo(AttachmentLocalDir(dir)).isDir()) {
        AppMessageDlg(FormatB(GetLangText(2204505, QStringLiteral("A Dokumentumkezelő rendszer(mellékletek) központi "
                                                                  "mappája (\"%s\") nem található, kérem értesítse a "
                                                                  "rendszergazdát!")),
                              {dir}),
                      mtError, mbOK);
        return false;
    }
    return true;
}

// Archives sourceFile under the card's GUID in the folder card.dir. The name and sizes on the card
// change only after the archive is in place; the GUID is set earlier and stays on the card even
// when a later step fails. Failures are shown to the user before false is returned.
bool PackAttachmentFile(QWidget *owner, TAttachmentCard &card, const QString &sourceFile)
{
    const QFileInfo source(sourceFile);
    if (!source.isFile() || !source.isReadable()) {
        attShowNotFound(sourceFile);
        return false;
    }
    // Permissions alone do not prove that a file can be opened, for example when another program
    // has locked it. Trying it here stops before a GUID is requested or a folder made.
    QFile probe(sourceFile);
    if (!probe.open(QIODevice::ReadOnly)) {
        attShowNotFound(sourceFile);
        return false;
    }
    probe.close();
    // A card that already has a GUID keeps it, so packing again replaces its archive instead of
    // leaving a second one. A new GUID is requested from the server only for a card without one.
    if (card.guid.trimmed().isEmpty())
        Tdata_mod::Instance()->GetServerGuid(card.guid);
    card.guid = card.guid.trimmed();
    if (!attPlainGuid(card.guid)) {
        attShowNotFound(card.guid);
        return false;
    }
    const QString archiveName = attArchiveName(card.guid, QStringLiteral("zip"));
    const QString tempArchive = GetTempDirectory() + archiveName;
    const QString centralDir = AttachmentLocalDir(card.dir);
    const QString centralArchive = attWithSlash(centralDir) + archiveName;
    const QString fileName = source.fileName();
    const QByteArray info = AttachmentContentInfo(card, fileName, CurrentAttachmentWriter()).toUtf8();

    // mkdir makes only the last level of the path. If the parent is missing too, the folder still
    // does not exist and the next test reports it.
    if (!QFileInfo(centralDir).isDir())
        QDir().mkdir(centralDir);
    if (centralDir.isEmpty() || !QFileInfo(centralDir).isDir()) {
        attShowNoFolder(centralDir);
        return false;
    }
    {
        // The enclosing block ends the dialog's life before the copy to the central folder begins.
        auto status = attShowStatus(owner, 2204500, QStringLiteral("Tömörítés folyamatban, kérem várjon ..."),
                                    fileName);
        int zipError = 0;
        // Truncating discards an archive of the same name left in the temporary folder; otherwise
        // its old entries would be kept beside the new ones.
        zip_t *zip = zip_open(QFile::encodeName(tempArchive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
        bool ok = zip != nullptr;
        if (ok) {
            // The step of 0.01 limits the calls to about one for each percent.
            zip_register_progress_callback_with_state(zip, 0.01, attZipProgress, nullptr, status.get());
            // A start of 0 and a length of -1 take the whole file. libzip reads it only when the
            // archive is closed, so the source has to stay in place until then.
            zip_source_t *file = zip_source_file(zip, QFile::encodeName(sourceFile).constData(), 0, -1);
            ok = file && zip_file_add(zip, fileName.toUtf8().constData(), file, ZIP_FL_ENC_UTF_8) >= 0;
            // A successful zip_file_add takes over the source, and freeing it afterwards would
            // free it twice. Only a source that was not accepted is still ours to free; the same
            // holds for the description below.
            if (!ok && file)
                zip_source_free(file);
            // The description is kept in memory until the archive is closed.
            zip_source_t *nfo = ok ? zip_source_buffer(zip, info.constData(), zip_uint64_t(info.size()), 0) : nullptr;
            ok = ok && nfo && zip_file_add(zip, "content.nfo", nfo, ZIP_FL_ENC_UTF_8) >= 0;
            if (!ok && nfo)
                zip_source_free(nfo);
            QString reason;
            // Compression and writing happen in zip_close, so this is where a full disk or a
            // vanished source shows up. On success it also frees the archive; on failure the
            // archive stays allocated and has to be discarded.
            if (ok && zip_close(zip) != 0) {
                reason = QString::fromUtf8(zip_strerror(zip));
                zip_discard(zip);
                ok = false;
            } else if (!ok) {
                // The error text belongs to the archive object, so it is copied before the
                // discard.
                reason = QString::fromUtf8(zip_strerror(zip));
                zip_discard(zip);
            }
            if (!ok) {
                QFile::remove(tempArchive);
                AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("Error %s with message %s")),
                                      {QStringLiteral("EZipError"), reason}),
                              mtError, mbOK);
                return false;
            }
        } else {
            attShowNotFound(tempArchive);
            return false;
        }
    }
    QString error;
    // Copying through attCopyReplacing means an earlier archive of this GUID is replaced only by a
    // complete new one, and survives if the copy fails.
    if (!attCopyReplacing(tempArchive, centralArchive, &error)) {
        QFile::remove(tempArchive);
        attShowCopyError(QStringLiteral("Error while copy file from local filesystem to (%s) to the central drive "
                                        "(%s).%bSystem error code: %d, message: %s."),
                         tempArchive, centralArchive, error);
        return false;
    }
    QFile::remove(tempArchive);
    // The packed size is measured on the central copy, the one that is kept.
    card.oriSize = GetFileSize64(sourceFile);
    card.zipSize = GetFileSize64(centralArchive);
    card.fileName = fileName;
    return true;
}

// Extracts to the temporary folder and opens the result with the application registered for it.
// The extracted file is left there, since the viewer may still be reading it after this returns.
void OpenAttachmentFile(QWidget *owner, const QString &guid, const QString &dir, const QString &name,
                        const QString &ext)
{
    const QString temp = GetTempDirectory();
    const QString file = attUnpack(owner, guid, dir, name, ext, &temp);
    if (!file.isEmpty())
        qiro::OpenUrl(QUrl::fromLocalFile(file));
}

// An empty targetDir asks the user for a folder. Cancelling that question returns false just as an
// error does, so the caller cannot tell the two apart.
bool ExtractAttachmentFile(QWidget *owner, const QString &guid, const QString &dir, const QString &name,
                           const QString &ext, const QString &targetDir)
{
    return !attUnpack(owner, guid, dir, name, ext, &targetDir).isEmpty();
}

// Tests in a fixed order: type, file, archive on disk, owner. It stops at the first failure, so
// the user sees one message at a time and the returned value names the matching problem.
TAttachmentCheck CheckAttachmentCard(const TAttachmentCard &card)
{
    if (card.typeId <= 0) {
        AppMessageDlg(GetLangText(2204378, QStringLiteral("Melléklet típusa kötelező !")), mtError, mbOK);
        return TAttachmentCheck::NoType;
    }
    if (card.fileName.trimmed().isEmpty() || card.guid.trimmed().isEmpty() || !attPlainGuid(card.guid.trimmed())) {
        AppMessageDlg(GetLangText(2204380, QStringLiteral("Melléklet kötelező !")), mtError, mbOK);
        return TAttachmentCheck::NoFile;
    }
    // Looks for the archive itself, so a card whose file was chosen but not yet packed is refused.
    // The extension is always zip, as in PackAttachmentFile.
    const QString archive = attWithSlash(AttachmentLocalDir(card.dir)) + attArchiveName(card.guid.trimmed(),
                                                                                         QStringLiteral("zip"));
    if (!QFileInfo::exists(archive)) {
        attShowNotFound(archive);
        return TAttachmentCheck::ArchiveMissing;
    }
    if (!card.HasOwner()) {
        AppMessageDlg(GetLangText(2205993, QStringLiteral("Állítsa be, hogy a csatolmány mihez tartozik!")), mtError,
                      mbOK);
        return TAttachmentCheck::NoOwner;
    }
    return TAttachmentCheck::Ok;
}

// Checks the card, sends it to the server and releases its lock. When failed is given it is set in
// either case, to Ok on success.
bool WriteAttachmentRecord(TAttachmentCard &card, TAttachmentCheck *failed)
{
    const TAttachmentCheck check = CheckAttachmentCard(card);
    if (failed)
        *failed = check;
    // Returning here leaves the record locked, so the user can correct the card and save it again.
    if (check != TAttachmentCheck::Ok)
        return false;
    qiro::NamedValueDocument doc;
    // The id is sent only for an existing record. Without it the server's answer is taken as the
    // id of the new one, a few lines below.
    if (card.id > 0)
        doc.add(QStringLiteral("ATTACHMENT_ID"), card.id);
    doc.add(QStringLiteral("ATTACHMENT_TYPE_ID"), card.typeId);
    doc.add(QStringLiteral("ATTACHMENT_GUID"), card.guid.trimmed());
    doc.add(QStringLiteral("ATTACHMENT_DIR"), card.dir);
    doc.add(QStringLiteral("ATTACHMENT_EXT"), QStringLiteral("zip"));
    doc.add(QStringLiteral("ATTACHMENT_NAME"), card.fileName.trimmed());
    doc.add(QStringLiteral("ATTACHMENT_MEMO"), card.memo);
    doc.add(QStringLiteral("ATTACHMENT_ORI_SIZE"), card.oriSize);
    doc.add(QStringLiteral("ATTACHMENT_ZIP_SIZE"), card.zipSize);
    // Keys that are zero or negative are left out of the document instead of being sent as 0.
    const auto key = [&doc](const char *name, int value) {
        if (value > 0)
            doc.add(QLatin1String(name), value);
    };
    key("CUS_ID", card.cusId);
    if (!card.ugkId.trimmed().isEmpty())
        doc.add(QStringLiteral("UGK_ID"), card.ugkId.trimmed());
    if (!card.hgkId.trimmed().isEmpty())
        doc.add(QStringLiteral("HGK_ID"), card.hgkId.trimmed());
    key("CAR_ID", card.carId);
    key("WKF_ID", card.wkfId);
    key("INV_ID", card.invId);
    key("ART_ID", card.artId);
    key("DOCKETING_ID", card.docketingId);
    key("VHC_NEGOTIATION_ID", card.vhcNegotiationId);
    key("VOUCHER_ID", card.voucherId);
    key("FA_CONTRACT_ID", card.faContractId);
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant id =
        dm->GetAppSession()->Call(QStringLiteral("CustomDataInterface.write_attachment"), {QVariant(doc)});
    if (card.id <= 0)
        card.id = id.toInt();
    // Comes after the id has been filled in, so a new record is released under its real id.
    dm->UnlockRecord(QStringLiteral("ATTACHMENT"), card.id);
    return true;
}

// Marks a record as deleted or takes the mark off; neither the row nor the archive is removed. It
// returns false when the right is missing, the user declines or the record is locked elsewhere. A
// database error is passed on as an exception, so callers need a handler.
bool DeleteOrRestoreAttachment(int id, const QString &fileName, bool deleted)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (id <= 0 || !dm->CheckRight(QStringLiteral("attachment_delete")))
        return false;
    const QString question =
        deleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    // Locked only after the user has agreed, so the record is not held while the question is open.
    if (!dm->LockRecord(QStringLiteral("ATTACHMENT"), id,
                        FormatB(GetLangText(2204376, QStringLiteral("Melléklet zárolás: \"%s\"")), {fileName}),
                        GetLangText(2204377, QStringLiteral("A kiválasztott mellékletet más szerkeszti !"))))
        return false;
    // The query is shared through the data module, so its text is emptied on both the normal and
    // the failing path.
    TZRpcClientDBQuery *q = dm->qryCommon();
    try {
        q->SetSql({QStringLiteral("BEGIN"), QStringLiteral("   UPDATE attachment                "),
                   QStringLiteral("   SET    DELETED       = :pdeleted "),
                   QStringLiteral("   WHERE  attachment_id = :pid;     "), QStringLiteral("COMMIT;   "),
                   QStringLiteral("END;      ")});
        // Restoring writes a null that still has the string type, and marking writes "y". The list
        // treats a null field as not deleted.
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pdeleted"),
                                           deleted ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("y")));
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pid"), id);
        q->ExecSQL();
    } catch (...) {
        q->SetSql({});
        // Without this an error would leave the record locked; the exception then goes on to the
        // caller.
        dm->UnlockRecord(QStringLiteral("ATTACHMENT"), id);
        throw;
    }
    q->SetSql({});
    dm->UnlockRecord(QStringLiteral("ATTACHMENT"), id);
    return true;
}

// Lets a stored function count the attachments for the given values. Blank texts and zero numbers
// are passed as null: with cusId 5 and nothing else, pCUS_ID is the only input that carries a
// value.
int GetAttachmentCount(const QString &attachmentName, const QString &attachmentMemo, int cusId, const QString &ugkId,
                       const QString &hgkId, int carId, int wkfId, int invId, int docketingId, int vhcNegotiationId,
                       TZRpcClientDBSession *session)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(session ? session : Tdata_mod::Instance()->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("GET_ATTACHMENT_COUNT"));
    const auto text = [&sp](const char *name, const QString &value) {
        const QString n = QLatin1String(name);
        // Trimming serves only the test for blank; a text that is not blank is passed on with its
        // spaces.
        const QVariant v = value.trimmed().isEmpty() ? QVariant() : QVariant(value);
        sp.ParamByName(n) = {n, ftString, qiro::ParamType::Input, v};
    };
    const auto number = [&sp](const char *name, int value) {
        const QString n = QLatin1String(name);
        sp.ParamByName(n) = {n, ftInteger, qiro::ParamType::Input, value == 0 ? QVariant() : QVariant(value)};
    };
    text("pATTACHMENT_NAME", attachmentName);
    text("pATTACHMENT_MEMO", attachmentMemo);
    number("pCUS_ID", cusId);
    text("pUGK_ID", ugkId);
    text("pHGK_ID", hgkId);
    number("pCAR_ID", carId);
    number("pWKF_ID", wkfId);
    number("pINV_ID", invId);
    number("pDOCKETING_ID", docketingId);
    number("pVHC_NEGOTIATION_ID", vhcNegotiationId);
    // The function's return value comes back through this output parameter, so it has to be set up
    // before ExecProc.
    sp.ParamByName(QStringLiteral("Result")) = {QStringLiteral("Result"), ftInteger, qiro::ParamType::Output,
                                                QVariant()};
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("Result")).value.toInt();
}

// Builds a small window with two labels and a bar. The dashes are placeholders that attShowStatus
// replaces before the window is shown.
Tattachment_status::Tattachment_status(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("attachment_status"));
    setWindowTitle(QApplication::applicationDisplayName());
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *panel = new QWidget(scroll);
    panel->setObjectName(QStringLiteral("ProgressPanel"));
    auto *layout = new QVBoxLayout(panel);
    ProgressLabelTop = new QLabel(QStringLiteral("---"), panel);
    ProgressLabelTop->setObjectName(QStringLiteral("ProgressLabelTop"));
    ProgressLabelBottom = new QLabel(QStringLiteral("---"), panel);
    ProgressLabelBottom->setObjectName(QStringLiteral("ProgressLabelBottom"));
    ProgressBar = new QProgressBar(panel);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Matches the percentages that ZipProgress receives.
    ProgressBar->setRange(0, 100);
    layout->addWidget(ProgressLabelTop);
    layout->addWidget(ProgressLabelBottom);
    layout->addWidget(ProgressBar);
    scroll->setWidget(panel);
    outer->addWidget(scroll);
    resize(420, 140);
}

void Tattachment_status::ZipProgress(double percent)
{
    // Adding 0.5 before cutting off the decimals rounds to the nearest whole number, so 49.6 shows
    // as 50. The upper limit is read from the bar because SetProgress may have changed the range.
    ProgressBar->setValue(qBound(0, int(percent + 0.5), ProgressBar->maximum()));
}

// Kinds 0 and 3 start a new run with value as its total, kind 1 moves the bar to value, and other
// kinds are ignored. A start therefore has to come before the first move.
void Tattachment_status::SetProgress(int kind, qint64 value)
{
    if (kind == 0 || kind == 3) {
        // QProgressBar counts in int, so larger values are capped. A total of 3000000000 becomes
        // 2147483647, and the bar is full once the position reaches that number. A total of 0
        // gives Qt's busy display without a percentage.
        ProgressBar->setRange(0, int(qMin<qint64>(value, INT_MAX)));
        ProgressBar->setValue(0);
    } else if (kind == 1) {
        ProgressBar->setValue(int(qMin<qint64>(value, INT_MAX)));
    }
}
