/*
 * Takes bank statement files out of an account's import folder, has them turned into stored
 * statements and gets those ready for entry. The two pick-up loops share one shape: list the
 * files, have each one read, file it by the outcome, then prepare the resulting head ids. One loop
 * sends the decoded text in the call itself, the other uploads the file and names it to a server
 * reader. The spreadsheet path starts from cells already in memory and stores head and items
 * through the record writers. The loops show an exception and return false, while the spreadsheet
 * path lets it reach the caller.
 */
#include "finance/ebank/ebankpickup.h"

#include "base/cp1250.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/exception.h"
#include "controls/zmessagedlg.h"
#include "finance/core/ebanksheetstatement.h"
#include "finance/ebank/ebankimport.h"
#include "finance/ebank/ebankrecords.h"
#include "finance/ebank/ebanktexts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "parts/common/partsservices.h"
#include "rpc/servercopy.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTextStream>

// Nothing is taken from the procedure's result: a refusal shows itself only as an exception, which
// both pick-up loops catch and turn into a false return.
void PrepareEbankStatementForEntry(int headId)
{
    qiro::masterdata::RunRegisterProc(QStringLiteral("ebank_to_temp"),
                                      {{QStringLiteral("pEbank_head_id"), headId},
                                       {QStringLiteral("pAkt_user_id"), Tdata_mod::Instance()->LoggedUserData().id}});
}

// The local pick-up does not ask this itself. It would send format 9 as 7, so the path has to be
// chosen before the call.
bool IsLocalStatementFormat(int formatId)
{
    return formatId == 7 || formatId == 14 || formatId == 16;
}

// Lists plain files only, sorted by name, so the files are handled in name order. Extension "xml"
// gives the pattern "*.xml", an empty one gives "*.*". The searches follow each other without a
// pause, and with `tries` at zero or below the result is empty.
QStringList FindStatementFiles(const QString &folder, const QString &extension, int tries)
{
    const QDir dir(folder);
    const QStringList pattern{QStringLiteral("*.") + (extension.isEmpty() ? QStringLiteral("*") : extension)};
    for (int i = 0; i < tries; ++i) {
        const QStringList names = dir.entryList(pattern, QDir::Files, QDir::Name);
        if (!names.isEmpty()) {
            QStringList paths;
            for (const QString &name : names)
                paths << dir.filePath(name);
            return paths;
        }
    }
    return {};
}

bool FileStatementFile(const QString &path, const QString &importFolder, const QString &subFolder)
{
    const QDir target(QDir(importFolder).filePath(subFolder));
    // A folder that exists already is fine for mkpath. Its result is not looked at: a folder that
    // could not be made shows up as a failed copy.
    QDir().mkpath(target.path());
    // The name is the folder listing's own: no separator can lead it elsewhere.
    const QString copy = target.filePath(QFileInfo(path).fileName());
    // QFile::copy does not overwrite, so a file of the same name from an earlier pick-up has to go
    // first.
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        AppMessageDlg(EbankText(2002129, "A FILE másolása nem sikerült:") + u' ' + copy, mtError, mbOK);
        return false;
    }
    // The source is deleted only once the copy exists. When this delete fails, the file is in both
    // places and the false return tells the caller so.
    if (!QFile::remove(path)) {
        AppMessageDlg(EbankText(2002128, "A FILE törlése nem sikerült:") + u' ' + path, mtError, mbOK);
        return false;
    }
    return true;
}

// The "error" sub-folder is not created here, so the file has to be moved there by
// FileStatementFile first. For "a.xml" the note is "a.xml.hiba.txt"; a later refusal under the
// same name replaces the text, and a note that cannot be opened is passed over silently.
void WriteStatementRefusal(const QString &importFolder, const QString &fileName, const QString &reason)
{
    // Beside the refused file, under its listing's own name.
    QFile note(QDir(QDir(importFolder).filePath(QStringLiteral("error")))
                   .filePath(QFileInfo(fileName).fileName() + QStringLiteral(".hiba.txt")));
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        QTextStream(&note) << reason << '\n';
}

// The list window may be null; the log label and the refresh are then left out. True does not mean
// that every file was read: an empty folder and files refused with no head id also end in true.
// Only a missing folder or an exception gives false.
bool PickUpLocalStatements(QWidget *, Tebank_import_frm *list, int formatId, const QString &importFolder,
                           const QString &extension)
{
    if (importFolder.isEmpty() || !QDir(importFolder).exists()) {
        AppMessageDlg(EbankMissingFolderText(importFolder), mtWarning, mbOK);
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool testSystem = dm->GetSysParamFlag(QStringLiteral("istestsys"));
    // Formats 14 and 16 go to the server under their own number, anything else as 7.
    const int sent = formatId == 14 || formatId == 16 ? formatId : 7;
    for (const QString &path : FindStatementFiles(importFolder, extension)) {
        QFile file(path);
        // A file that cannot be opened is passed over without a message and stays in the folder
        // for a later pick-up.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = DecodeUtf8OrCp1250(file.readAll());
        file.close();
        // Brings Windows and Unix line ends to one form: "a\r\nb\r\n" splits into "a\r", "b\r" and
        // an empty piece, and what is sent is "a\nb".
        QStringList lines = text.split(u'\n');
        for (QString &line : lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
        // Only the single empty piece behind the last line break is dropped. A blank line before
        // it is still sent, so "a\n\n" becomes "a\n".
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        if (list)
            list->l_log->setText(EbankText(4000927, "A banktól a kivonat feldolgozása elindult! "));
        int headId = 0;
        try {
            const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("financial.EBankImportProcess"),
                                                             {sent, lines.join(u'\n')});
            bool ok = false;
            // Read through a string, so the id may arrive as text or as a number. A missing or
            // unreadable id ends as 0, and from here on anything below 1 counts as not read.
            headId = JsonReadVar(reply, QStringLiteral("EBANK_HEAD_ID")).toString().toInt(&ok);
            if (!ok)
                headId = 0;
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(list, e);
            return false;
        }
        if (headId < 1 && list)
            list->l_log->setText(EbankText(4000928, "A kivonat feldolgozása nem sikerült! "));
        // The log is truncated for each file, so after several files it names the last one.
        if (testSystem) {
            // A test system keeps its files where they are and says which one it read.
            QFile log(QDir(importFolder).filePath(QStringLiteral("log.txt")));
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                QTextStream(&log) << FormatB(EbankText(1001173, "A(z) \"%s\" file a teszt adatbázisba bedolgozódott! "),
                                             QVariantList{path})
                                  << '\n';
        } else {
            // The note is written only when the file has really been moved and there is no head
            // id. With head id 25 the file goes to "log" without a note, with 0 it goes to "error"
            // with one. A failed move does not hold back the preparation below.
            if (FileStatementFile(path, importFolder, headId > 0 ? QStringLiteral("log") : QStringLiteral("error")) &&
                headId < 1)
                WriteStatementRefusal(importFolder, QFileInfo(path).fileName(),
                                      EbankText(4000928, "A kivonat feldolgozása nem sikerült! "));
        }
        // Runs after the filing. If the preparation is refused, the loop ends and the files not
        // yet reached wait in the folder.
        if (headId > 0) {
            try {
                PrepareEbankStatementForEntry(headId);
            } catch (const std::exception &e) {
                qiro::masterdata::ShowRegisterError(list, e);
                return false;
            }
        }
        if (list)
            list->RefreshList();
    }
    return true;
}

// The names go to the server as the job's "file_format_head_id". An empty answer also means "no
// reader" to IsServerStatementFormat, so a case added here widens that test too.
QString StatementReaderOf(int formatId)
{
    switch (formatId) {
    case 9: return QStringLiteral("unicredit_bank_read");
    case 17: return QStringLiteral("erste_bank_read");
    case 4: return QStringLiteral("elektra_bank_read");
    case 1: return QStringLiteral("abo_bank_read");
    case 2: return QStringLiteral("kb_best_bank_read");
    case 3: return QStringLiteral("abo_internal_read");
    case 13: return QStringLiteral("csob_txt_bank_read");
    case 12: return QStringLiteral("cz_uni_bank_read");
    default: return QString();
    }
}

// Formats 10 and 11 are named outright because they have no reader name. Format 9 passes through
// its reader, while 7 has none and fails.
bool IsServerStatementFormat(int formatId)
{
    return formatId == 10 || formatId == 11 || !StatementReaderOf(formatId).isEmpty();
}

namespace {

// One uploaded file read by the server: the XML calls answer a number, the readers run as a
// job. A file the server refuses gets the reason told and kept beside it in the error folder.
bool ebReadOnServer(QWidget *owner, int formatId, const QString &name, QString &reason)
{
    // The result says whether the file was read; `reason` is separate and must come in empty. It
    // can still be empty on false, and the caller then files the file without a note.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (formatId == 10 || formatId == 11) {
        const QString method = formatId == 10 ? QStringLiteral("SepaXMLStatement.processSepaXMLStatement")
                                              : QStringLiteral("Bp_bankXMLStatement.processBp_bankXMLStatement");
        const int answer =
            dm->GetAppSession()->Call(method, {name, formatId, dm->CurrentBrandId(), dm->LoggedUserData().id}).toInt();
        // Only 1 means read. The answers -3 (statement exists already) and -2 (unknown bank) have
        // their own texts; any other, such as 0, gets the general one.
        if (answer == -3)
            reason = FormatB(EbankText(2060265, "A \"%s\" file kivonat márt létezik !"), QVariantList{name});
        else if (answer == -2)
            reason = FormatB(EbankText(9980060, "A \"%s\" file nem ismert bankhoz tartozik !"), QVariantList{name});
        else if (answer != 1)
            reason = FormatB(EbankText(0, "A(z) \"%s\" fájlban a szerver nem talált általa olvasható bankkivonatot: a "
                                          "fájl formátumát a szerver nem ismeri. A fájl az error könyvtárba került."),
                             QVariantList{name});
        if (!reason.isEmpty())
            AppMessageDlg(reason, mtWarning, mbOK);
        return answer == 1;
    }
    // The remaining formats run as a job described by one JSON object. The uploaded file is
    // referred to by its bare name.
    QVariant job;
    JsonNewObject(job);
    JsonPut(job, QStringLiteral("file_name"), name);
    JsonPut(job, QStringLiteral("file_format_head_id"), StatementReaderOf(formatId));
    JsonPut(job, QStringLiteral("file_format_version"), 1);
    QVariant options;
    JsonNewObject(options);
    JsonPut(job, QStringLiteral("options"), options);
    JsonPut(job, QStringLiteral("brand_id"), dm->CurrentBrandId());
    JsonPut(job, QStringLiteral("site_id"), dm->OwnSiteId());
    JsonPut(job, QStringLiteral("terminal_id"), dm->TerminalRecord().terminal_id);
    JsonPut(job, QStringLiteral("user_id"), dm->LoggedUserData().id);
    const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("expimp.uni_expimp_ext"), {job});
    // The reply's first element is the job id. Without one there is nothing to wait for, so the
    // file counts as not read and no reason is given.
    QVariant first;
    JsonGetItem(reply, 0, first);
    TServerJobWait wait;
    wait.owner = owner;
    wait.jobId = first.toString();
    if (wait.jobId.isEmpty())
        return false;
    // The status is read from `wait` after this call, so the call has to come before the test
    // below. Only "finished" counts as read.
    TPartsServices::ShowServerJobResult(wait);
    // The job's window has told the user; the reason stays with the file.
    if (wait.status != QLatin1String("finished"))
        reason = FormatB(EbankText(0, "A(z) \"%s\" fájlt a szerver nem olvasta be kivonatként (a feladat állapota: %s)."),
                         QVariantList{name, wait.status});
    return wait.status == QLatin1String("finished");
}

} // namespace

bool PickUpServerStatements(QWidget *owner, Tebank_import_frm *list, int formatId, const QString &importFolder,
                            const QString &extension)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Checked before anything is uploaded or moved; a single parameter at zero is enough to stop
    // the whole pick-up.
    for (const char *param : {"ebank_jogc_egyeb_be", "ebank_jogc_egyeb_ki", "ebank_jogc_szalito_j",
                              "ebank_jogc_szalito_sz", "ebank_jogc_vevo_j", "ebank_jogc_vevo_sz"})
        if (dm->GetSysParamInt(QLatin1String(param)) == 0) {
            AppMessageDlg(EbankText(1010694, "Az elektronikus bankkivonat jogcím paraméterei nincsenek beállítva!"),
                          mtWarning, mbOK);
            return false;
        }
    if (importFolder.isEmpty() || !QDir(importFolder).exists()) {
        AppMessageDlg(EbankMissingFolderText(importFolder), mtWarning, mbOK);
        return false;
    }
    // The folder is listed once, before the first file, so files arriving during the loop wait for
    // the next pick-up.
    for (const QString &path : FindStatementFiles(importFolder, extension)) {
        const QString name = QFileInfo(path).fileName();
        bool read = false;
        // Declared inside the loop so that it starts empty for each file; a reason left from the
        // previous one would be taken for this one's.
        QString reason;
        try {
            // The upload comes first, because the reading calls are given only the name. If it
            // throws, the file has not been moved and stays in the import folder.
            dm->GetAppSession()->GetCopy()->WriteToServer(path, QStringLiteral("expimp/input/"), name);
            read = ebReadOnServer(owner, formatId, name, reason);
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(list, e);
            return false;
        }
        // A file not read does not end the loop, so the final result can still be true.
        if (!read) {
            if (FileStatementFile(path, importFolder, QStringLiteral("error")) && !reason.isEmpty())
                WriteStatementRefusal(importFolder, name, reason);
            continue;
        }
        FileStatementFile(path, importFolder, QStringLiteral("log"));
        // The head ids come from the list window's rows, so without a window nothing is prepared.
        if (!list)
            continue;
        list->RefreshList();
        // Every statement the server has read for the account is prepared, not only this one.
        QList<int> imported;
        TZRpcClientDBDataset *rows = list->q_statements();
        const TField *type = rows->Active() ? rows->FindField(QStringLiteral("record_type")) : nullptr;
        const TField *head = rows->Active() ? rows->FindField(QStringLiteral("head_id")) : nullptr;
        // Takes the head ids of the rows with record type 1 only. With the dataset closed or a
        // field missing the pointers are null and the list stays empty. The ids are copied out
        // first, so the preparation does not walk the rows.
        for (int p = 0; type && head && p < rows->RecordCount(); ++p)
            if (rows->ValueAt(p, type).toInt() == 1)
                imported << rows->ValueAt(p, head).toInt();
        try {
            for (int id : imported)
                PrepareEbankStatementForEntry(id);
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(list, e);
            // Ids ahead of the failing one have been prepared already, so the list is refreshed on
            // this way out too.
            list->RefreshList();
            return false;
        }
        list->RefreshList();
    }
    return true;
}

namespace {

// The steps build on each other: head, items, move, preparation. An exception from a save leaves
// before the move, so the workbook stays in place.
void esStoreSheetStatement(const TEbankSheetStatement &s, const QString &fileName, const QString &importFolder,
                           const QString &accountNumber, int bankId)
{
    // Nothing found is not an error: the call ends silently and the file stays. A fault met while
    // reading is thrown instead.
    if (!s.found)
        return;
    if (!s.error.isEmpty())
        throw Exception(s.error);
    // Without a valid date the day stays unset, and the record writers then send null.
    const QDateTime day = s.date.isValid() ? s.date.startOfDay() : QDateTime();
    TeBankStatementHead head;
    head.bankId = bankId;
    head.clientAccountNumber = accountNumber;
    head.statementNumber = s.number;
    head.openDate = head.statementDate = day;
    // Has to come before the items: the save puts the server's id into the head, and each item
    // carries it.
    head.Save();
    const int headId = head.headId;
    // One item object for the rows: what a row does not set stays as the last one left it.
    TeBankStatementItem item;
    for (const TEbankSheetItem &row : s.items) {
        item.headId = headId;
        item.accountingCode = row.accountingCode;
        item.accountingValue = row.accountingValue;
        item.originalValue = row.originalValue;
        item.originalCurrCode = row.originalCurrency;
        item.variableSymbol = row.variableSymbol;
        item.memo1 = row.memo;
        item.valutaDate = day;
        item.Save();
    }
    // The workbook is read: it goes among the read ones (a failed move is only said).
    const QDir target(QDir(importFolder).filePath(QStringLiteral("naimportovane")));
    QDir().mkpath(target.path());
    const QString copy = target.filePath(QFileInfo(fileName).fileName());
    // If the old copy cannot be deleted, the copy below fails as well, since it does not
    // overwrite, and the workbook stays where it was.
    if (QFile::exists(copy) && !QFile::remove(copy))
        AppMessageDlg(EbankText(2002128, "A FILE törlése nem sikerült:") + u' ' + copy, mtWarning, mbOK);
    if (!QFile::copy(fileName, copy))
        AppMessageDlg(EbankText(2002129, "A FILE másolása nem sikerült:") + u' ' + copy, mtWarning, mbOK);
    else if (!QFile::remove(fileName))
        AppMessageDlg(EbankText(2002128, "A FILE törlése nem sikerült:") + u' ' + fileName, mtWarning, mbOK);
    // Reached even when the move failed, as the statement is stored by then.
    qiro::masterdata::RunRegisterProc(QStringLiteral("ebank_to_temp_from_symbols"),
                                      {{QStringLiteral("pEbank_head_id"), headId},
                                       {QStringLiteral("pAkt_user_id"), Tdata_mod::Instance()->LoggedUserData().id}});
}

} // namespace

// The reader gets the bare name, so the folder's path cannot be taken for part of it; the full
// path is kept for the move.
void ImportExcelStatementByFileName(const QString &fileName, const QString &importFolder,
                                    const QList<QStringList> &cells, const QString &accountNumber, int bankId)
{
    esStoreSheetStatement(ReadEbankStatementByFileName(QFileInfo(fileName).fileName(), cells), fileName,
                          importFolder, accountNumber, bankId);
}

// Here the cells alone decide what is stored, and the file name serves only the move.
void ImportExcelStatementBySheetHeader(const QString &fileName, const QString &importFolder,
                                       const QList<QStringList> &cells, const QString &accountNumber, int bankId)
{
    esStoreSheetStatement(ReadEbankStatementBySheetHeader(cells), fileName, importFolder, accountNumber, bankId);
}
