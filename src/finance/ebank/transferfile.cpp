/*
 * Turns a transfer batch into the order file a bank takes, in the folder the request names. The
 * format id picks one of two routes: a server job that leaves the file on the server to be copied
 * down, or a server call that returns the text to be written here. Either way the batch header is
 * set to "y" before the work and to "f" once the file is in place, so a failure in between leaves
 * it at "y". Failures are shown to the user here, and the caller gets just true or false.
 */
#include "finance/ebank/transferfile.h"

#include "base/cp1250.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "controls/zmessagedlg.h"
#include "finance/ebank/ebanktexts.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QDir>
#include <QFile>

// An empty result is a valid answer, not an error: it sends WriteTransferOrderFile down the route
// where the server returns the file's text. Format 7 gives "cib_bank_write" and so a server job,
// while format 8 falls to the default.
QString TransferFileWriterOf(int formatId)
{
    switch (formatId) {
    case 2: return QStringLiteral("kb_best_bank_write");
    case 3: return QStringLiteral("abo_internal_write");
    case 7: return QStringLiteral("cib_bank_write");
    case 9: return QStringLiteral("unicredit_bank_write");
    case 11: return QStringLiteral("budapest_bank_write");
    case 12: return QStringLiteral("cz_uni_bank_write");
    case 13: return QStringLiteral("csob_txt_bank_write");
    case 14: return QStringLiteral("raif_bank_write");
    default: return QString();
    }
}

// Strips the dots from the date, so "2024.05.07" with "txt" gives "20240507.txt". The extension
// comes without its dot. Nothing of the batch id goes in, so two batches of one date and extension
// share a name.
QString TransferFileNameOfDate(const QString &dateText, const QString &extension)
{
    return QString(dateText).remove(u'.') + u'.' + extension;
}

namespace {

// A file name of the server's reply: a plain name, never a way into another folder.
bool tfPlainName(const QString &name)
{
    // The test for ".." is on the whole text, so a name like "a..b" is refused too.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

// Replaces a file of the same name. The name shown in the error is passed apart from the path, so
// a failed backup is reported under the main file's name.
bool tfWrite(const QString &path, const QString &text, const QString &shownName)
{
    QFile file(path);
    // write gives -1 on error, hence the test against zero rather than for a non-zero count.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(UnicodeToCp1250(text)) >= 0) {
        file.close();
        return true;
    }
    AppMessageDlg(FormatB(EbankText(1012466, "A %s fájl mentése sikertelen.%bError %s with message %s."),
                          QVariantList{shownName, QStringLiteral("EFCreateError"), file.errorString()}),
                  mtError, mbOK, mbOK, EbankText(-112, "Hiba"));
    return false;
}

} // namespace

// True means that the file was made and the header reached "f".
bool WriteTransferOrderFile(QWidget *owner, const TTransferFileRequest &r)
{
    // "f" is the state set by the last step below, so a finished batch is turned away without a
    // message and before any server call.
    if (r.flag == QLatin1String("f"))
        return false;
    // The empty text needs its own test, because QDir takes an empty path as the current
    // directory, which exists.
    if (r.folder.isEmpty() || !QDir(r.folder).exists()) {
        AppMessageDlg(EbankMissingFolderText(r.folder), mtWarning, mbOK);
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm->GetAppSession();
    try {
        session->Call(QStringLiteral("financial.EBankHeaderUpdate"), {r.headId, QStringLiteral("y")});
        const QString writer = TransferFileWriterOf(r.formatId);
        if (!writer.isEmpty()) {
            // This one name serves three times: in the job, in the server's output folder and in
            // the target folder. It is checked before the job starts, so a refused name costs no
            // server work.
            const QString name = TransferFileNameOfDate(r.dateText, r.extension);
            if (!tfPlainName(name)) {
                AppMessageDlg(FormatB(EbankText(9980061, "A fájlnév nem megengedett: %s"), QVariantList{name}),
                              mtError, mbOK);
                return false;
            }
            QVariant job, options;
            JsonNewObject(job);
            JsonNewObject(options);
            JsonPut(options, QStringLiteral("bank_head_id"), QString::number(r.headId));
            JsonPut(job, QStringLiteral("file_name"), name);
            JsonPut(job, QStringLiteral("file_format_head_id"), writer);
            JsonPut(job, QStringLiteral("file_format_version"), 0);
            JsonPut(job, QStringLiteral("options"), options);
            JsonPut(job, QStringLiteral("brand_id"), dm->CurrentBrandId());
            JsonPut(job, QStringLiteral("site_id"), dm->CurrentSiteId());
            JsonPut(job, QStringLiteral("terminal_id"), dm->TerminalRecord().terminal_id);
            JsonPut(job, QStringLiteral("user_id"), dm->LoggedUserData().id);
            QVariant first;
            // The reply is a list whose first item is the job's id.
            JsonGetItem(session->Call(QStringLiteral("expimp.uni_expimp_ext"), {job}), 0, first);
            TServerJobWait wait;
            wait.owner = owner;
            wait.jobId = first.toString();
            TPartsServices::ShowServerJobResult(wait);
            // A job that did not finish made no file: the batch stays in writing.
            if (wait.status != QLatin1String("finished")) {
                AppMessageDlg(EbankText(2000014, "A kivonat feldolgozása nem sikerült! "), mtError, mbOK);
                return false;
            }
            session->GetCopy()->ReadFromServer(QStringLiteral("expimp/output/") + name, QDir(r.folder).filePath(name));
        } else {
            const QVariant reply = session->Call(QStringLiteral("financial.EBankExportProcess"),
                                                 {QString::number(r.headId), r.technicalSign});
            const QString text = JsonReadStr(reply, QStringLiteral("FILE"));
            const QString fileName = JsonReadStr(reply, QStringLiteral("FILENAME"));
            // Both the text and its name are needed; when either is empty the server's own log is
            // added to the message.
            if (text.isEmpty() || fileName.isEmpty()) {
                AppMessageDlg(EbankText(2000014, "A kivonat feldolgozása nem sikerült! ") + QStringLiteral("\n\r") +
                                  JsonReadStr(reply, QStringLiteral("EBANK_LOG")),
                              mtError, mbOK);
                return false;
            }
            const QString name = fileName + u'.' + r.extension;
            if (!tfPlainName(fileName)) {
                AppMessageDlg(FormatB(EbankText(9980061, "A fájlnév nem megengedett: %s"), QVariantList{name}),
                              mtError, mbOK);
                return false;
            }
            const QString path = QDir(r.folder).filePath(name);
            if (!tfWrite(path, text, name))
                return false;
            // The optional second copy gets the same text under the full name plus ".backup", such
            // as "orders.txt.backup". If it fails, the main file is already written but the header
            // stays at "y".
            if (dm->GetSysParamFlag(QStringLiteral("ebank_export_backup_file")) &&
                !tfWrite(path + QStringLiteral(".backup"), text, name))
                return false;
        }
        // Has to stay last: once the header is "f", the check at the top refuses to make the file
        // again.
        session->Call(QStringLiteral("financial.EBankHeaderUpdate"), {r.headId, QStringLiteral("f")});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    AppMessageDlg(EbankText(4000925, "A bank részére a fájl elkészült!"), mtInformation, mbOK);
    return true;
}
